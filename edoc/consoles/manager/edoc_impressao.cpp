// The console's prints over the document manager: "Imprime" and "Preview" of
// NF-e, NF-S-e and CT-e (the manager prints, or its PDFs are gathered into one
// file), the conference reports of documents it cannot render, the received
// document of the entry-note screen, the DACTE report events, the delivery
// receipts and stub list, and the freight letters' entry.
#include "edoc/consoles/manager/edoc.h"
#include "edoc/consoles/manager/documentos_console.h"

#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/painel_console.h"
#include "edoc/dialogs/impressao_comprovantes.h"
#include "edoc/prints/receipts/comprovantes.h"
#include "edoc/prints/shared/conferencia.h"
#include "edoc/prints/shared/impressao_edoc.h"
#include "framework/reports/preview.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/files.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/routines/utilities.h"

#include <data/data.h>
#include <report/dataset_pipeline.h>
#include <report/devices.h>
#include <report/document.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dialogs.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using edoc::impressao::arquivoPdf;
using edoc::impressao::ErroImpressao;
using edoc::impressao::pastaTemporaria;

namespace {

const char* const kNenhumSelecionado = "Nenhum Documento Selecionado para ser Impresso!";

QString texto(TQuery* q, const char* campo) { return q->FieldByName(QLatin1String(campo))->AsString(); }
int inteiro(TQuery* q, const char* campo) { return q->FieldByName(QLatin1String(campo))->AsInteger(); }

// Closes before setting the parameter, so a query left open from the previous record runs again
// with the new value instead of keeping its old rows. The report events rely on this to move
// items, instalments, documents and services along with the current note or CT-e.
void reabre(TQuery* q, const char* parametro, const QVariant& valor) {
    q->Close();
    q->ParamByName(QLatin1String(parametro))->setValue(valor);
    q->Open();
}

// The wording and the choice between warning and information are made by the function of the same
// name in edoc::impressao; this wrapper just shows the result. The explicit qualification keeps
// the call from resolving to this function itself.
void mensagemFinal(const QStringList& numeros, bool algoImpresso, const QStringList& falhas = {}) {
    const auto m = edoc::impressao::mensagemFinal(numeros, algoImpresso, falhas);
    MessageDlg(m.texto, m.aviso ? mtWarning : mtInformation, mbOK);
}

QString erroDe(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

// Builds the queries, the save dialog and the callbacks that the print and preview methods use, so
// it has to run before any of them. Nothing is opened here: each query stays closed until a
// command or a report band opens it.
void TF_eDoc::montarImpressao() {
    // The pointer comes in by reference, so the lambda fills the form's own member. The form is
    // passed as owner of each query, and the SQL is decoded as UTF-8.
    auto q = [this](TQuery*& alvo, const char* nome, const char* sql) {
        alvo = new TQuery(this);
        alvo->setObjectName(QLatin1String(nome));
        alvo->setDatabaseName(QStringLiteral("Data_Base"));
        alvo->SQL().setText(QString::fromUtf8(sql));
    };
    using namespace edoc::impressao;
    q(Q_DanfeConferencia, "Q_DanfeConferencia", kDanfeConferencia);
    q(Q_DanfeConferenciaItem, "Q_DanfeConferenciaItem", kDanfeConferenciaItem);
    q(Q_DacteConferencia, "Q_DacteConferencia", kDacteConferencia);
    q(Q_DocDacte, "Q_DocDacte", kDocDacte);
    q(Q_ServicoDacte, "Q_ServicoDacte", kServicoDacte);
    q(Q_DanfeConferenciaNFSe, "Q_DanfeConferenciaNFSe", kDanfeConferenciaNFSe);
    q(Q_DanfeConferenciaFatura, "Q_DanfeConferenciaFatura", kDanfeConferenciaFatura);
    q(Q_XMLMDeExportados, "Q_XMLMDeExportados",
      "SELECT /*PRG# 9051*/ M.CHAVE, M.ARQUIVO_ZIP_NOME, M.ARQUIVO_XML FROM KARVO_FIS.MDE_XMLNFE M\n"
      " WHERE M.ARQUIVO_XML IS NOT NULL AND M.CHAVE = :chave");
    // Takes its notes from key 1 of CLAUSULA_IN, so that key must be filled before the query
    // opens; previewNFSe calls selecionarNFe() first for this reason. The outer join keeps a note
    // whose company has no PARAMETROS row, and NVL then gives it a NFE_TARJA_CANCELADA of 0.
    q(Q_NFSeSelecionada, "Q_NFSeSelecionada",
      "SELECT /*PRG# 9052*/ N.ID_NOTA_FISCAL, N.SERIE, N.NUMERO_DOCUMENTO, N.SITUACAO, N.FORMA_EMISSAO,\n"
      "       N.CHAVE_ACESSO_NFE CHAVE_ACESSO, NVL(PV.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA\n"
      "  FROM KARVO_NFE.NOTA_FISCAL N, KARVO_VEN.PARAMETROS PV\n"
      " WHERE N.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 1)\n"
      "   AND PV.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA\n"
      " ORDER BY N.SERIE, N.NUMERO_DOCUMENTO");
    // Hooked to the open event because previewCTe opens this query up to twice, once per value of
    // "manual", and the formatting has to be applied to each result.
    Q_DacteConferencia->AfterOpen = [this](TDataSet* d) { Q_DacteConferenciaAfterOpen(d); };
    SalvarXMLDFe = new TSaveDialog(this);
    SalvarXMLDFe->setObjectName(QStringLiteral("SalvarXMLDFe"));
    // The common exit of the reports built here: tela true opens the preview window, false writes
    // a PDF and sends it to the printer. Being a callable member, it lets the report methods stay
    // unaware of how the output is produced.
    mostrarRelatorio = [this](report::Document& d, bool tela) {
        if (tela) {
            TF_Preview* p = TForm::Create<TF_Preview>(this);
            // Releases the preview form from a destructor, so it is also released when Execute
            // throws.
            struct Libera {
                TF_Preview* p;
                ~Libera() { p->Release(); }
            } libera{p};
            p->Execute(d);
            return;
        }
        // The report title becomes the file name: simplified() trims it and collapses runs of
        // blanks, then blanks become underscores. A title of "Lista  de  Notas" gives
        // "Lista_de_Notas.pdf". Two reports with the same title therefore share one path in the
        // temporary folder.
        const QString arquivo = pastaTemporaria() + d.title.simplified().replace(u' ', u'_') + QStringLiteral(".pdf");
        report::writePdf(d.layOut(), arquivo);
        // A false return is turned into an exception carrying the print failure reason, so callers
        // of mostrarRelatorio handle a printing failure like any other error.
        if (!ImprimeArquivo(arquivo, this)) throw ErroImpressao(QString::fromUtf8("O relatório não pôde ser impresso") + QStringLiteral(": ") + MotivoFalhaImpressao());
    };
    defineComando(btnImprime, [this] { imprimeFacade(); });
    defineComando(btnPreview, [this] { previewFacade(); });
    // The choice of receipts is held as a callable that answers through its three reference
    // arguments, so the dialog can be replaced without touching the code that asks.
    escolherComprovantes = [this](bool& visualiza, bool& entrega, bool& canhotos) {
        return edoc::escolherComprovantes(this, visualiza, entrega, canhotos);
    };
    defineComando(btnComprovante, [this] { btnComprovanteClick(btnComprovante); });
    defineComando(btnTermoCompromisso, [this] { btnTermoCompromissoClick(btnTermoCompromisso); });
    defineComando(btnComprovantePy, [this] { btnComprovanteClick(btnComprovantePy); });
}

// Looks at the current row of Q_NotasDestinadas, not at the whole list, and also requires the form
// to have been opened under the entry-note identifier. The row test comes first, so IMPORTADA is
// not read from a null, closed or empty query.
bool TF_eDoc::importado() const {
    return temLinhasImpressao(Q_NotasDestinadas) && Q_NotasDestinadas->FieldByName("IMPORTADA")->AsInteger() == 1 &&
           vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo");
}

// The order of the tests matters: a null pointer stops before Active(), and a closed query stops
// before IsEmpty().
bool TF_eDoc::temLinhasImpressao(TQuery* q) { return q && q->Active() && !q->IsEmpty(); }

void TF_eDoc::configurarImpressaoUnidadeTributavel() {
    // The tributary unit of an item is the unit its record sends as such, so
    // only the installation asks for it.
    const bool tributada = NomeInstalacao() == QLatin1String("ZEREZIDIDIV");
    // Sends an explicit 0 as well as 1, so the manager does not keep a mode set by an earlier
    // request. An error here has different effects: imprimeFacade logs it and goes on printing,
    // while previewNFe has the call in the same try as the downloads and skips them.
    validaException(manager().get(QStringLiteral("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=") +
                                  (tributada ? QStringLiteral("1") : QStringLiteral("0"))));
}

// Builds just the part of the request that identifies the note; callers append the output
// parameters, "&url=1" to download or the printer and copy count to print. Each value is
// URL-encoded separately. Without an open, non-empty Q_Parametros the city goes out empty.
QString TF_eDoc::caminhoNFSe(TQuery* q) const {
    return QStringLiteral("/ManagerAPIWeb/nfse/imprime?NomeCidade=") +
           CodificaURL(temLinhasImpressao(Q_Parametros) ? texto(Q_Parametros, "CIDADE") : QString()) +
           QStringLiteral("&NumRPS=") + CodificaURL(texto(q, "NUMERO_DOCUMENTO")) + QStringLiteral("&SerieRPS=") +
           CodificaURL(texto(q, "SERIE")) + QStringLiteral("&ChaveNota=") + CodificaURL(texto(q, "CHAVE_ACESSO"));
}

// The manager's PDF of the current note into the private folder; its path.
QString TF_eDoc::baixarPdfNota(TQuery* q, bool nfse) {
    if (nfse) {
        const QString arquivo = arquivoPdf(pastaTemporaria(), texto(q, "NUMERO_DOCUMENTO"));
        edoc::impressao::baixarPdfManager(manager(), caminhoNFSe(q) + QStringLiteral("&url=1"), arquivo);
        return arquivo;
    }
    // An NF-e file is named by its access key, whereas the NF-S-e above uses the document number.
    // If the download throws, no path is returned, so the callers' lists hold just the files that
    // arrived.
    const QString arquivo = arquivoPdf(pastaTemporaria(), texto(q, "CHAVE_ACESSO"));
    edoc::impressao::baixarPdfManager(manager(),
                                      QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") +
                                          CodificaURL(texto(q, "CHAVE_ACESSO")) +
                                          QStringLiteral("&url=1&ModoImpressao=PDF"),
                                      arquivo);
    return arquivo;
}

// Expects Q_DanfeConferencia to be already open with rows; callers check that first. The cancelada
// flag changes the heading alone, while tela picks preview or printer. Items and instalments need
// not be open, since the group header opens them for each note.
void TF_eDoc::mostraConferenciaNFe(bool cancelada, bool tela) {
    report::DataSetPipeline notas(*Q_DanfeConferencia), itens(*Q_DanfeConferenciaItem),
        faturas(*Q_DanfeConferenciaFatura);
    // The group header reopens the note's items and instalments.
    Relatorio = edoc::impressao::relatorioDanfeConferencia(
        notas, itens,
        [this](const QVariant& id) {
            reabre(Q_DanfeConferenciaItem, "id_nota_fiscal", id);
            reabre(Q_DanfeConferenciaFatura, "id_nota_fiscal", id);
        },
        &faturas);
    // The company's logo, loaded once; a failure leaves the image empty.
    Relatorio->beforePrint = [](report::Document& d) {
        report::Element& logo = d.element(QStringLiteral("ppImageLogo"));
        // Skips the load when the layout hides the logo or the image is already there. A failed
        // load is swallowed so that a missing logo does not stop the report.
        if (!logo.visible || !logo.image.isNull()) return;
        try {
            logo.image = LogotipoEmpresa();
        } catch (...) {
        }
    };
    // The heading is split over three labels that read as one line: "Documento para Conferência"
    // for a live note, or "Documento", a blank and "Cancelado" for a cancelled one.
    Relatorio->element(QStringLiteral("ppLabel75")).text = QStringLiteral("Documento");
    Relatorio->element(QStringLiteral("ppLabel76")).text = cancelada ? QStringLiteral(" ") : QStringLiteral("para");
    Relatorio->element(QStringLiteral("ppLabel77")).text =
        cancelada ? QStringLiteral("Cancelado") : QString::fromUtf8("Conferência");
    habilitarBotoes(false, false);
    Reabilita reabilita{this};
    mostrarRelatorio(*Relatorio, tela);
}

// ---------------------------------------------------------------- print

void TF_eDoc::imprimeFacade() {
    // An imported document of the entry-note screen bypasses the selection and is handled from its
    // current row; vTipo tells processarDocumentoDestinado which action to take. EAbort is dropped
    // silently because the reason has already been shown when it is raised there.
    if (importado()) {
        vTipo = QStringLiteral("Imprimir");
        try {
            processarDocumentoDestinado(Q_NotasDestinadas);
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            exibirLog(erroDe(e), clRed);
        }
        return;
    }
    habilitarBotoes(false, false);
    Reabilita reabilita{this};
    if (PageControl1->ActivePage() == TabSheetMDFe) {
        // The printer is read and encoded once, before the run, so all manifests of the selection
        // go to the same one.
        const QString impressora = CodificaURL(impressoraSelecionada());
        // imprimeSelecao receives the selection, the test for a printable row, the field that
        // names a document in messages, and the action for one row. No catch surrounds it here, so
        // an error that leaves it also leaves imprimeFacade, unlike the notes below, where each
        // failure is caught.
        edoc::impressao::imprimeSelecao(selecionarMDFe(), edoc::impressao::imprimivelLinhaMDFe, "NUMERO_MDFE",
                                        [&](TQuery* q) {
                                            validaException(manager().get(
                                                QStringLiteral("/ManagerAPIWeb/mdfe/imprime?ChaveNota=") +
                                                CodificaURL(texto(q, "CHAVE_ACESSO")) + QStringLiteral("&Impressora=") +
                                                impressora +
                                                QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")));
                                        });
        return;
    }
    if (telaCTeAtiva()) {
        // An error reply stops the run, as the manager answered it.
        edoc::impressao::imprimeSelecao(
            selecionarCTe(), edoc::impressao::imprimivelLinhaCTe, "numero_documento", [this](TQuery* q) {
                // The CT-e request carries an empty printer name, where the MDF-e and note
                // requests send the selected printer.
                validaException(manager().get(QStringLiteral("/ManagerAPIWeb/cte/imprime?ChaveNota=") +
                                              CodificaURL(texto(q, "chave_acesso")) +
                                              QStringLiteral("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1")));
            });
        return;
    }

    // Key 5 collects the ids of documents that are not rendered by the manager. It is emptied
    // before the selection is walked, otherwise ids of an earlier run would be mixed with the
    // current ones.
    LimpaClausulaIn(5);
    TQuery* q = selecionarNFe();
    if (q->IsEmpty()) {
        MessageDlg(QString::fromUtf8(kNenhumSelecionado), mtWarning, mbOK);
        Abort();
    }
    const bool nfse = PageControl1->ActivePage() == TabSheetNFSe;
    QStringList naoImpressos, falhas;
    bool algo = false;
    // A note the manager refuses is left out with the manager's text in red; the others go on.
    auto falhou = [&](TQuery* n, const std::exception& e) {
        exibirLog(QStringLiteral("Documento ") + texto(n, "NUMERO_DOCUMENTO") + QStringLiteral(": ") + erroDe(e), clRed);
        falhas << texto(n, "NUMERO_DOCUMENTO");
    };
    try {
        configurarImpressaoUnidadeTributavel();
    } catch (const std::exception& e) {
        exibirLog(erroDe(e), clRed);
    }
    q->First();
    // The mode is read from the first row alone and holds for the whole selection, which is why
    // First() comes before it. Non-zero gathers PDFs and prints them as one file; zero asks the
    // manager to print note by note.
    if (inteiro(q, "IMPRIME_DOCUMENTO_PDF") != 0) {
        QStringList arquivos, baixados;
        for (; !q->Eof(); q->Next()) {
            if (!edoc::impressao::imprimivelNFe(texto(q, "SITUACAO"), inteiro(q, "FORMA_EMISSAO"))) {
                InsereClausulaIn(5, q->FieldByName("ID_NOTA_FISCAL")->AsFloat());
                continue;
            }
            try {
                // baixados gets the number only after the download has succeeded, so it matches
                // arquivos one to one. A note that throws here goes to falhas through falhou and
                // to neither list.
                arquivos << baixarPdfNota(q, nfse);
                baixados << texto(q, "NUMERO_DOCUMENTO");
            } catch (const std::exception& e) {
                falhou(q, e);
            }
        }
        if (!arquivos.isEmpty()) {
            try {
                // The joined file prints or fails as a whole, so on failure all the downloaded
                // numbers move to falhas. With three notes, one failed download and then a refused
                // print, falhas ends with three entries; had the print worked, it would hold one
                // and algo would be true.
                if (ImprimeArquivo(edoc::impressao::juntarPdfs(arquivos, QStringLiteral("Danfe")), this)) {
                    algo = true;
                } else {
                    exibirLog(QString::fromUtf8("Os documentos não foram impressos: ") + MotivoFalhaImpressao(), clRed);
                    falhas << baixados;
                }
            } catch (const std::exception& e) {
                exibirLog(erroDe(e), clRed);
                falhas << baixados;
            }
        }
    } else {
        const QString impressora = CodificaURL(impressoraSelecionada());
        for (; !q->Eof(); q->Next()) {
            const QString situacao = texto(q, "SITUACAO");
            if (!edoc::impressao::imprimivelNFe(situacao, inteiro(q, "FORMA_EMISSAO"))) {
                // Two outcomes for a note that is not printable. With SITUACAO "C" and
                // NFE_TARJA_CANCELADA 1 its id goes to key 5 and it counts as something printed;
                // otherwise, for instance "C" with 0, its number is listed among the documents not
                // printed.
                if (situacao == u"C" && inteiro(q, "NFE_TARJA_CANCELADA") == 1) {
                    InsereClausulaIn(5, q->FieldByName("ID_NOTA_FISCAL")->AsFloat());
                    algo = true;
                } else {
                    naoImpressos << texto(q, "NUMERO_DOCUMENTO");
                }
                continue;
            }
            // An NF-S-e is addressed by city, number, series and key, an NF-e by its access key
            // alone; the printer parameters appended afterwards are the same for both.
            const QString caminho =
                (nfse ? caminhoNFSe(q)
                      : QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + CodificaURL(texto(q, "CHAVE_ACESSO"))) +
                QStringLiteral("&Impressora=") + impressora +
                QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0");
            try {
                validaException(manager().get(caminho));
                algo = true;
            } catch (const std::exception& e) {
                falhou(q, e);
            }
        }
    }
    mensagemFinal(naoImpressos, algo, falhas);
    // The conference DANFE of a cancelled last note, to the printer.
    q->Last();
    if (texto(q, "SITUACAO") == u"C" && inteiro(q, "NFE_TARJA_CANCELADA") == 1) {
        // Closed and reopened at this point, after the loops have finished filling key 5, so that
        // rows from an earlier run are not reused.
        Q_DanfeConferencia->Close();
        Q_DanfeConferencia->Open();
        if (!Q_DanfeConferencia->IsEmpty()) mostraConferenciaNFe(true, false);
    }
}

void TF_eDoc::btnTermoCompromissoClick(QObject*) {
    // The selection is handed over as a callback, so it runs when the routine calls it, not
    // before. The current dataset, in contrast, is determined right here.
    edoc::imprimeTermoCompromisso(Q_ParametrosVendas, "codigo_empresa", datasetAtual(), [this] { selecionarNFe(); });
}

// ---------------------------------------------------------------- preview

void TF_eDoc::previewFacade() {
    try {
        if (importado()) {
            vTipo = QStringLiteral("Visualizar");
            processarDocumentoDestinado(Q_NotasDestinadas);
        } else if (telaCTeAtiva()) {
            previewCTe();
        } else if (PageControl1->ActivePage() == TabSheetMDFe) {
            previewMDFe();
        } else if (PageControl1->ActivePage() == TabSheetNFSe) {
            previewNFSe();
        } else {
            previewNFe();
        }
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        exibirLog(erroDe(e), clRed);
    }
}

// The manager's DAMDFE of each printable manifest, merged and opened.
void TF_eDoc::previewMDFe() {
    habilitarBotoes(false, false);
    Reabilita reabilita{this};
    // The helper walks the selection and chooses each file path; the lambda supplies just the
    // manager request that fills that path.
    edoc::impressao::previewMDFe(
        selecionarMDFe(),
        [this](TQuery* linha, const QString& arquivo) {
            edoc::impressao::baixarPdfManager(manager(),
                                              QStringLiteral("/ManagerAPIWeb/mdfe/imprime?ChaveNota=") +
                                                  CodificaURL(texto(linha, "CHAVE_ACESSO")) + QStringLiteral("&Url=1"),
                                              arquivo);
        },
        this);
}

// The printable notes of `q` downloaded and opened as one file; the others into key 5.
void TF_eDoc::baixarEAbrir(TQuery* q, bool nfse, bool comLog, const QString& prefixo) {
    QStringList arquivos;
    // Walks the whole dataset from the start and leaves the cursor at the end, so callers that
    // need a particular row afterwards must position it themselves, as previewNFe does with
    // Last().
    for (q->First(); !q->Eof(); q->Next()) {
        if (!edoc::impressao::imprimivelNFe(texto(q, "SITUACAO"), inteiro(q, "FORMA_EMISSAO"))) {
            InsereClausulaIn(5, q->FieldByName("ID_NOTA_FISCAL")->AsFloat());
            continue;
        }
        // comLog silences the progress lines but not the failures, which are logged in either
        // case.
        if (comLog)
            exibirLog((nfse ? QStringLiteral("Realizando download da NFS-e ") : QStringLiteral("Realizando download da NF-e ")) +
                          texto(q, "NUMERO_DOCUMENTO") + QStringLiteral(" ..."),
                      clBlack);
        try {
            arquivos << baixarPdfNota(q, nfse);
        } catch (const std::exception& e) {
            exibirLog(QStringLiteral("Documento ") + texto(q, "NUMERO_DOCUMENTO") + QStringLiteral(": ") + erroDe(e),
                      clRed);
        }
        // Lets the log repaint between downloads. It also delivers pending clicks in the middle of
        // the loop, so callers must have disabled the buttons before coming here, as both do.
        QApplication::processEvents();
    }
    // With no file there is nothing to join or open. This is a normal result when all selected
    // notes went to key 5, and the caller then continues with the conference report.
    if (arquivos.isEmpty()) return;
    if (comLog) exibirLog(QString::fromUtf8("Donwload realizado com sucesso, abrindo arquivo ..."), clBlack);
    AbreArquivo(edoc::impressao::juntarPdfs(arquivos, prefixo), this);
}

// Works in two stages: the manager's PDFs of the printable notes are downloaded and opened, then
// the conference report is shown if its query returns rows. A failure in the first stage is logged
// and does not prevent the second.
void TF_eDoc::previewNFe() {
    LimpaClausulaIn(5);
    // Declared outside the block because the second stage still reads the selection. The block
    // itself ends the guard's scope before mostraConferenciaNFe disables the buttons again with a
    // guard of its own.
    TQuery* q = nullptr;
    {
        habilitarBotoes(false, false);
        Reabilita reabilita{this};
        q = selecionarNFe();
        if (q->IsEmpty()) {
            MessageDlg(QString::fromUtf8(kNenhumSelecionado), mtWarning, mbOK);
            Abort();
        }
        try {
            configurarImpressaoUnidadeTributavel();
            exibirLog(QString::fromUtf8("Buscando documentos eletrônicos..."), clBlack);
            baixarEAbrir(q, false, true, QStringLiteral("Danfe"));
        } catch (const std::exception& e) {
            exibirLog(erroDe(e), clRed);
        }
    }
    Q_DanfeConferencia->Close();
    Q_DanfeConferencia->Open();
    if (Q_DanfeConferencia->IsEmpty()) return;
    q->Last();
    const bool cancelada = texto(q, "SITUACAO") == u"C";
    // The last selected row decides for the whole report. "C" with NFE_TARJA_CANCELADA 0 warns and
    // aborts; "C" with 1 shows the report headed "Cancelado"; any other status shows it headed
    // "para Conferência". PDFs opened in the first stage stay open in all three cases.
    if (cancelada && inteiro(q, "NFE_TARJA_CANCELADA") == 0) {
        MessageDlg(QString::fromUtf8("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
                   mtWarning, mbOK);
        Abort();
    }
    mostraConferenciaNFe(cancelada, true);
}

void TF_eDoc::previewNFSe() {
    LimpaClausulaIn(5);
    {
        habilitarBotoes(false, false);
        Reabilita reabilita{this};
        // Called for its effect on the selection; the returned query is ignored. The rows are read
        // from Q_NFSeSelecionada instead, which must be reopened after this call to see the new
        // selection.
        selecionarNFe();
        Q_NFSeSelecionada->Close();
        Q_NFSeSelecionada->Open();
        if (Q_NFSeSelecionada->IsEmpty()) {
            MessageDlg(QString::fromUtf8(kNenhumSelecionado), mtWarning, mbOK);
            Abort();
        }
        try {
            baixarEAbrir(Q_NFSeSelecionada, true, false, QStringLiteral("Danfe"));
        } catch (const std::exception& e) {
            exibirLog(erroDe(e), clRed);
        }
    }
    Q_DanfeConferenciaNFSe->Close();
    Q_DanfeConferenciaNFSe->Open();
    if (Q_DanfeConferenciaNFSe->IsEmpty()) return;
    // The flag and the status come from different queries: NFE_TARJA_CANCELADA from the selection,
    // where the download loop left its cursor, and SITUACAO from the conference query just opened.
    // A company without parameters counts as 0, so a cancelled note is then refused.
    if (inteiro(Q_NFSeSelecionada, "NFE_TARJA_CANCELADA") == 0 && texto(Q_DanfeConferenciaNFSe, "SITUACAO") == u"C") {
        MessageDlg(QString::fromUtf8("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
                   mtWarning, mbOK);
        Abort();
    }
    report::DataSetPipeline notas(*Q_DanfeConferenciaNFSe), faturas(*Q_DanfeConferenciaFatura),
        itens(*Q_DanfeConferenciaItem);
    RelatorioNFSe = edoc::impressao::relatorioNFSe(notas, faturas, itens);
    report::Document& r = *RelatorioNFSe;
    // Instalments are reopened when the group header prints and items when the detail band prints,
    // both by the ID_NOTA of the row then current. The events have to be attached before the
    // report is shown, or both queries would stay on whatever they held before.
    r.findBand(QStringLiteral("ppGroupHeaderBand9"))->beforePrint = [this](report::Band&) {
        reabre(Q_DanfeConferenciaFatura, "id_nota_fiscal", Q_DanfeConferenciaNFSe->FieldByName("ID_NOTA")->Value());
    };
    r.findBand(QStringLiteral("ppDetailBand19"))->beforePrint = [this](report::Band&) {
        reabre(Q_DanfeConferenciaItem, "id_nota_fiscal", Q_DanfeConferenciaNFSe->FieldByName("ID_NOTA")->Value());
    };
    habilitarBotoes(false, false);
    Reabilita reabilita{this};
    mostrarRelatorio(r, true);
}

// Splits the selection three ways: printable CT-es are downloaded and opened as one file, manual
// ones go to key 25 and the remaining ones to key 5. The two flags remember which groups have
// members, and each such group gets its own conference report afterwards.
void TF_eDoc::previewCTe() {
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    contadorPaginaDacte = 0;
    bool automaticas = false, manuais = false;
    {
        habilitarBotoes(false, false);
        Reabilita reabilita{this};
        TQuery* q = selecionarCTe();
        if (q->IsEmpty()) {
            MessageDlg(QString::fromUtf8(kNenhumSelecionado), mtWarning, mbOK);
            Abort();
        }
        QStringList arquivos;
        for (q->First(); !q->Eof(); q->Next()) {
            // The printable test comes first, so a manual CT-e that passes it is downloaded like
            // any other; documento_manual matters just for those that fail it.
            if (edoc::impressao::imprimivelPreviewCTe(texto(q, "situacao"), inteiro(q, "forma_emissao"))) {
                try {
                    const QString arquivo = arquivoPdf(pastaTemporaria(), texto(q, "chave_acesso"));
                    edoc::impressao::baixarPdfManager(manager(),
                                                      QStringLiteral("/ManagerAPIWeb/cte/imprime?ChaveNota=") +
                                                          CodificaURL(texto(q, "chave_acesso")) + QStringLiteral("&url=1"),
                                                      arquivo);
                    arquivos << arquivo;
                } catch (const std::exception& e) {
                    exibirLog(QStringLiteral("CT-e ") + texto(q, "numero_documento") + QStringLiteral(": ") + erroDe(e),
                              clRed);
                }
            } else if (inteiro(q, "documento_manual") != 0) {
                InsereClausulaIn(25, q->FieldByName("id_cte")->AsFloat());
                manuais = true;
            } else {
                InsereClausulaIn(5, q->FieldByName("id_cte")->AsFloat());
                automaticas = true;
            }
        }
        if (!arquivos.isEmpty()) {
            try {
                AbreArquivo(edoc::impressao::juntarPdfs(arquivos, QStringLiteral("Dactes")), this);
            } catch (const std::exception& e) {
                exibirLog(erroDe(e), clRed);
            }
        }
    }
    // Reset once before the loop and not between the reports, so page numbers run on: if the
    // automatic report prints two page headers, the first header of the manual one gets 3.
    contadorPaginaDacte = 0;
    for (bool manual : {false, true}) {
        if (!(manual ? manuais : automaticas)) continue;
        // The parameter selects automatic (0) or manual (1) documents from the same query. The
        // flag test above avoids running it for an empty group, and the next line skips the report
        // if the query still finds nothing.
        reabre(Q_DacteConferencia, "manual", manual ? 1 : 0);
        if (Q_DacteConferencia->IsEmpty()) continue;
        report::DataSetPipeline ctes(*Q_DacteConferencia), documentos(*Q_DocDacte), servicos(*Q_ServicoDacte);
        auto r = edoc::impressao::relatorioDacteConferencia(ctes, documentos, servicos, manual);
        std::unique_ptr<report::Document>& guardado = manual ? ppRCT : DacteConferencia;
        // The document is kept in a member, one for each kind, so the manual report does not
        // replace the automatic one. Assigning destroys the report left there by a previous
        // preview.
        guardado = std::move(r);
        report::Document& d = *guardado;
        d.findBand(QStringLiteral("ppHeaderBand1"))->beforePrint = [this](report::Band& b) { ppHeaderBand1BeforePrint(b); };
        d.findBand(QStringLiteral("ppDetailBand6"))->beforePrint = [this](report::Band& b) { ppDetailBand6BeforePrint(b); };
        habilitarBotoes(false, false);
        Reabilita reabilita{this};
        mostrarRelatorio(d, true);
    }
}

// ---------------------------------------------------------------- received documents

void TF_eDoc::processarDocumentoDestinado(TQuery* selecao) {
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
    const QString chave = texto(selecao, "CHAVE_ACESSO");
    if (vTipo == QLatin1String("Exportar")) {
        reabre(Q_XMLMDeExportados, "chave", chave);
        if (Q_XMLMDeExportados->IsEmpty()) {
            exibirLog(QString::fromUtf8("Documento eletrônico ainda não disponibilizado pela Sefaz..."), clRed);
            return;
        }
        SalvarXMLDFe->Filter = QStringLiteral("Xml Files (.xml)|.xml");
        const QString nome = edoc::impressao::nomeXmlImportado(texto(Q_XMLMDeExportados, "ARQUIVO_ZIP_NOME"));
        SalvarXMLDFe->FileName = nome;
        // Cancelling the dialog ends the export quietly, with nothing written and nothing logged.
        if (!SalvarXMLDFe->Execute()) return;
        const QString destino = SalvarXMLDFe->FileName;
        QSaveFile f(destino);
        const QByteArray xml = texto(Q_XMLMDeExportados, "ARQUIVO_XML").toUtf8();
        // The steps run in order and stop at the first failure: open, write all the UTF-8 bytes,
        // commit. QSaveFile replaces the target only at commit, so a failed or short write leaves
        // an existing file as it was.
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
            throw ErroImpressao(QString::fromUtf8("Não foi possível gravar ") + destino);
        exibirLog(QString::fromUtf8("Documento eletrônico salvo na pasta selecionada..."), clGreen);
        return;
    }
    const QString especie = texto(selecao, "ESPECIE").toUpper();
    const bool nfe = especie == u"NFE", cte = especie == u"CTE";
    // Kinds other than NFE and CTE, compared in upper case, end here without a message and before
    // the log announces a download.
    if (!nfe && !cte) return;
    exibirLog(QString::fromUtf8("Buscando documento eletrônico..."), clBlack);
    exibirLog((nfe ? QStringLiteral("Realizando download da NF-e ") : QStringLiteral("Realizando download da CT-e ")) +
                  texto(selecao, "NOTA_ENTRADA") + QStringLiteral(" ..."),
              clBlack);
    const QString k = CodificaURL(chave);
    if (vTipo == QLatin1String("Visualizar")) {
        const QString arquivo = arquivoPdf(pastaTemporaria(), chave);
        try {
            edoc::impressao::baixarPdfManager(
                manager(),
                nfe ? QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + k + QStringLiteral("&url=1&ModoImpressao=PDF")
                    : QStringLiteral("/ManagerAPIWeb/cte/imprime?ChaveNota=") + k + QStringLiteral("&url=1"),
                arquivo);
        } catch (const std::exception& e) {
            // The error is logged here and then turned into an abort, which the calling facade
            // swallows, so the user sees it once. Errors from joining or opening the file happen
            // outside this try and are logged by previewFacade.
            exibirLog(erroDe(e), clRed);
            Abort();
        }
        exibirLog(QString::fromUtf8("Donwload realizado com sucesso, abrindo arquivo ..."), clGreen);
        AbreArquivo(edoc::impressao::juntarPdfs({arquivo}, nfe ? QStringLiteral("Danfe") : QStringLiteral("Dactes")), this);
    } else if (vTipo == QLatin1String("Imprimir")) {
        const QString resposta = manager().get(
            nfe ? QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + k + QStringLiteral("&Impressora=") +
                      CodificaURL(impressoraSelecionada()) + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")
                : QStringLiteral("/ManagerAPIWeb/cte/imprime?ChaveNota=") + k +
                      QStringLiteral("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1"));
        // The reply text itself is inspected, in any letter case, and written whole to the log.
        // The success message is reached only when the word is absent.
        if (resposta.toUpper().contains(QLatin1String("EXCEPTION"))) {
            exibirLog(resposta, clRed);
            Abort();
        }
        MessageDlg(QString::fromUtf8("Documento impresso na impressora padrão!"), mtInformation, mbOK);
    }
}

// ---------------------------------------------------------------- DACTE report events

void TF_eDoc::ppHeaderBand1BeforePrint(report::Band& Sender) {
    if (report::Element* img = Sender.find(QStringLiteral("ppImageDacte")); img && img->visible && !logoDacte_) {
        logoDacte_ = true;
        try {
            img->image = LogotipoEmpresa();
        } catch (...) {
        }
    }
    const QVariant id = Q_DacteConferencia->FieldByName("ID_CTE")->Value();
    reabre(Q_DocDacte, "ID_CTE", id);
    reabre(Q_ServicoDacte, "ID_CTE", id);
    edoc::impressao::numerarPaginaDacte(Sender, ++contadorPaginaDacte);
}

void TF_eDoc::ppDetailBand6BeforePrint(report::Band& Sender) {
    // The band's layout depends on whether the current document has an NF-e access key; the null
    // test is passed on and the helper shows the matching elements.
    edoc::impressao::mostrarDocumentoDacte(Sender, Q_DocDacte->FieldByName("NFE_CHAVE_ACESSO")->IsNull());
}

void TF_eDoc::Q_DacteConferenciaAfterOpen(TDataSet* DataSet) {
    edoc::impressao::formatarDacteConferencia(*DataSet);
}

// ---------------------------------------------------------------- receipts and stubs

void TF_eDoc::btnComprovanteClick(QObject*) { edoc::documentos::btnComprovanteClick(*this); }

// Builds a new receipt report on each call and keeps it in a member, so it outlives the call. The
// logo callback is set before abre(), and a false result from abre() ends the call with nothing
// shown.
void TF_eDoc::imprimeComprovante(int linhas, bool Visualiza) {
    comprovante_ = std::make_unique<edoc::comprovantes::RelatorioComprovante>(this);
    comprovante_->logotipo = [] { return LogotipoEmpresa(); };
    TQuery* atual = datasetAtual();
    // FindField is used for the test because it returns null for a missing field, where
    // FieldByName would raise an error. Datasets without CODIGO_EMPRESA, or no dataset at all,
    // fall back to the current company.
    const QVariant empresa = atual && atual->FindField(QStringLiteral("CODIGO_EMPRESA"))
                                 ? atual->FieldByName("CODIGO_EMPRESA")->Value()
                                 : EmpresaAtual();
    if (!comprovante_->abre(linhas, empresa)) return;
    mostrarRelatorio(comprovante_->ppComprovante, Visualiza);
}

// Copies the ids of the selected notes into key 13 before the report opens, emptying it first so
// that an earlier list does not linger. Q_NFeSelecionada must already be open; its cursor is left
// at the end.
void TF_eDoc::imprimeRelacaoCanhotos(bool Visualiza) {
    LimpaClausulaIn(13);
    for (Q_NFeSelecionada->First(); !Q_NFeSelecionada->Eof(); Q_NFeSelecionada->Next())
        InsereClausulaIn(13, Q_NFeSelecionada->FieldByName("ID_NOTA_FISCAL")->AsFloat());
    canhotos_ = std::make_unique<edoc::comprovantes::RelatorioCanhotos>(this);
    if (!canhotos_->abre()) return;
    mostrarRelatorio(canhotos_->ppCanhotos, Visualiza);
}

int TF_eDoc::geraDocSemValidadeFiscal(int id_nota_fiscal) {
    return edoc::comprovantes::geraDocSemValidadeFiscal(id_nota_fiscal);
}

// ---------------------------------------------------------------- freight letters

void TF_eDoc::imprimeCartaFrete(bool p_imprimir) {
    // The letter and its reprint control come with their own work; until then
    // the entry does nothing and its buttons stay disabled.
    if (cartaFrete) cartaFrete(p_imprimir);
}
