// The component console's prints and previews: DANFE and DACTE of printable
// documents (direct, or gathered into one PDF), the manager's NFS-e prints,
// the conference reports of documents not yet printable, the imported
// document of the entry-note screen, the report events and the key's copy menu.
#include "edoc/consoles/component/edoc_nativo.h"

#include "edoc/consoles/shared/aba_mdfe.h"
#include "edoc/consoles/shared/impressao_layout.h"
#include "edoc/consoles/shared/painel_console.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/mdfe/component/componente_mdfe.h"
#include "edoc/nfe/print/danfe.h"
#include "edoc/prints/shared/conferencia.h"
#include "edoc/cte/print/dacte.h"
#include "edoc/prints/shared/impressao_edoc.h"
#include "edoc/prints/document_print/imprime_documento.h"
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
#include <ui/dbcontrols.h>
#include <ui/dialogs.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QSaveFile>

using edoc::impressao::arquivoPdf;
using edoc::impressao::ErroImpressao;
using edoc::impressao::pastaTemporaria;

namespace {

// Shown where a selection query comes back empty: in the NF-e branch of imprimeFacade and in the
// CT-e, NF-e and NFS-e previews, each of which then returns before any report is built.
const char* const kNenhumSelecionado = "Nenhum Documento Selecionado para ser Impresso!";

// A row whose ARQUIVO_XML is still null is filtered out here, so tratarDocumentoImportado can take
// an empty result as "the document's XML has not arrived yet" and needs no second test on the
// field.
const char* const kXMLMDeExportados = R"(/*9038*/
SELECT M.CHAVE, M.ARQUIVO_ZIP_NOME, M.ARQUIVO_XML
  FROM KARVO_FIS.MDE_XMLNFE M
 WHERE M.ARQUIVO_XML IS NOT NULL AND M.CHAVE = :chave)";

// The NFS-e of the NFS-e tab's selection (key 1).
const char* const kNFSeSelecionada = R"(/*9038*/
SELECT N.ID_NOTA_FISCAL, N.SERIE, N.NUMERO_DOCUMENTO, N.SITUACAO, N.FORMA_EMISSAO, N.CHAVE_ACESSO_NFE CHAVE_ACESSO,
       NVL(PV.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA
  FROM KARVO_NFE.NOTA_FISCAL N
  LEFT JOIN KARVO_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = N.CODIGO_EMPRESA
 WHERE N.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 1)
 ORDER BY N.SERIE, N.NUMERO_DOCUMENTO)";

QString texto(TQuery* q, const char* campo) { return q->FieldByName(QLatin1String(campo))->AsString(); }
int inteiro(TQuery* q, const char* campo) { return q->FieldByName(QLatin1String(campo))->AsInteger(); }

// The buttons come back when the command ends, also on failure.
struct Reabilita {
    TF_eDoc_Nativo& f;
    // Runs on return, Abort and exception alike. The previews put the object in an inner block, so
    // the buttons come back after the PDFs are opened and are disabled again for the conference
    // report that may follow.
    ~Reabilita() { f.habilitarBotoes(true, false); }
};

// Closing first is what makes the new value count: the open result belongs to the old parameter.
// The report events use this to move a detail query (items, invoices, services) along with the
// master row being printed.
void reabre(TQuery* q, const char* parametro, const QVariant& valor) {
    q->Close();
    q->ParamByName(QLatin1String(parametro))->setValue(valor);
    q->Open();
}

// `numeros` are the documents left unprinted and `falhas` those whose joined PDF the printer did
// not take. The text and the choice between warning and information come from
// edoc::impressao::mensagemFinal; the qualified name keeps this from calling itself.
void mensagemFinal(const QStringList& numeros, bool algoImpresso, const QStringList& falhas = {}) {
    const auto m = edoc::impressao::mensagemFinal(numeros, algoImpresso, falhas);
    MessageDlg(m.texto, m.aviso ? mtWarning : mtInformation, mbOK);
}

bool importado(TF_eDoc_Nativo& f) {
    // temLinhas comes first so that the flag is read only when there is a row. Both the row's flag
    // and the calling screen must match: an imported note seen from another screen follows the
    // ordinary tab path.
    return edoc::temLinhas(f.Q_NotasDestinadas) && f.Q_NotasDestinadas->FieldByName("Importada")->AsInteger() == 1 &&
           f.vIdentificador == QLatin1String("Ex_F_Nota_Entrada_Novo");
}

// The manager's NFS-e print path of a note, as the print and preview ask it.
QString caminhoNFSe(TF_eDoc_Nativo& f, TQuery* q) {
    // The query must carry NUMERO_DOCUMENTO, SERIE and CHAVE_ACESSO, which is why kNFSeSelecionada
    // renames CHAVE_ACESSO_NFE. The city is sent empty while Q_Parametros is closed. Callers
    // append the output mode: nfseBaixada adds "&url=1" to get a PDF, imprimeFacade adds the
    // printer name and "&Url=0".
    return QStringLiteral("/ManagerAPIWeb/nfse/imprime?NomeCidade=") +
           CodificaURL(f.Q_Parametros->Active() ? texto(f.Q_Parametros, "cidade") : QString()) +
           QStringLiteral("&NumRPS=") + CodificaURL(texto(q, "NUMERO_DOCUMENTO")) + QStringLiteral("&SerieRPS=") +
           CodificaURL(texto(q, "SERIE")) + QStringLiteral("&ChaveNota=") + CodificaURL(texto(q, "CHAVE_ACESSO"));
}

// The DANFE of the current note exported to its PDF; the file's name.
QString danfeExportada(TF_eDoc_Nativo& f, TQuery* q) {
    const QString arquivo = arquivoPdf(pastaTemporaria(), texto(q, "CHAVE_ACESSO"));
    // Failure comes as an exception, which ends the caller's loop, so a returned name stands for a
    // finished export and can go straight into the list that is joined later.
    edoc::nfe::ExportarDanfe(QStringLiteral("1"), texto(q, "ARQUIVO_NFE"),
                             QDir(f.spdNFe->DiretorioTemplates).filePath(QStringLiteral("Danfe/retrato.rtm")), 1, arquivo);
    return arquivo;
}

// The manager's PDF of the current NFS-e; without the manager the command ends.
QString nfseBaixada(TF_eDoc_Nativo& f, TQuery* q) {
    edoc::manager::ClienteManager* m = f.managerImpressao();
    // managerImpressao has already logged the reason, so Abort ends the batch with no second
    // message: the callers' catch (...) blocks swallow it. Documents not yet reached in the loop
    // are not requested.
    if (!m) Abort();
    const QString arquivo = arquivoPdf(pastaTemporaria(), texto(q, "NUMERO_DOCUMENTO"));
    edoc::impressao::baixarPdfManager(*m, caminhoNFSe(f, q) + QStringLiteral("&url=1"), arquivo);
    return arquivo;
}

// The DAMDFE of the current manifest, written by the component and sent to
// the default printer.
void imprimirMDFe(TF_eDoc_Nativo& f, TQuery* q) {
    // Printing goes through a file: the component exports the stored XML to a PDF and
    // ImprimeArquivo sends that on. ImprimeArquivo reports failure by its return value, so it is
    // turned into an exception here to let imprimeSelecao know that this manifest did not print.
    const QString arquivo = arquivoPdf(pastaTemporaria(), texto(q, "CHAVE_ACESSO"));
    f.componenteMDFe().ExportarMDFe(texto(q, "ARQUIVO_MDFE"), QString(), arquivo, 1);
    if (!ImprimeArquivo(arquivo, &f)) throw ErroImpressao(QString::fromUtf8("O DAMDFE não pôde ser enviado à impressora"));
}

}  // namespace

// Must run before the print and preview commands are used: it creates the queries they open, sets
// the mostrarRelatorio function they call and builds the impressaoLayout behind btnImprimeNota.
void TF_eDoc_Nativo::montarImpressao() {
    // The target is a reference to the pointer, so the member itself is assigned; passed by value,
    // the Q_ members would stay unset.
    auto q = [this](TQuery*& alvo, const char* nome, const char* sql) { alvo = edoc::consultaConsole(this, nome, sql); };
    q(Q_DanfeConferencia, "Q_DanfeConferencia", edoc::impressao::kDanfeConferencia);
    q(Q_DanfeConferenciaItem, "Q_DanfeConferenciaItem", edoc::impressao::kDanfeConferenciaItem);
    q(Q_DacteConferencia, "Q_DacteConferencia", edoc::impressao::kDacteConferencia);
    q(Q_DocDacte, "Q_DocDacte", edoc::impressao::kDocDacte);
    q(Q_ServicoDacte, "Q_ServicoDacte", edoc::impressao::kServicoDacte);
    q(Q_DanfeConferenciaNFSe, "Q_DanfeConferenciaNFSe", edoc::impressao::kDanfeConferenciaNFSe);
    q(Q_DanfeConferenciaFatura, "Q_DanfeConferenciaFatura", edoc::impressao::kDanfeConferenciaFatura);
    q(Q_XMLMDeExportados, "Q_XMLMDeExportados", kXMLMDeExportados);
    q(Q_NFSeSelecionada, "Q_NFSeSelecionada", kNFSeSelecionada);
    // Tied to the opening because previewCTe opens this query up to twice, for automatic and then
    // for manual CT-es, and each opening needs its fields formatted again.
    Q_DacteConferencia->AfterOpen = [this](TDataSet* d) { Q_DacteConferenciaAfterOpen(d); };
    SalvarXMLDFe = new TSaveDialog(this);
    SalvarXMLDFe->setObjectName(QStringLiteral("SalvarXMLDFe"));
    ppChaveAcesso = new TPopupMenu(this);
    ppChaveAcesso->setObjectName(QStringLiteral("ppChaveAcesso"));
    CopiarChaveAcesso1 = new TMenuItem(ppChaveAcesso, QStringLiteral("Copiar Chave Acesso"));
    CopiarChaveAcesso1->setObjectName(QStringLiteral("CopiarChaveAcesso1"));
    CopiarChaveAcesso1->OnClick = [this](QObject* s) { CopiarChaveAcesso1Click(s); };
    // The key of the NF-e tab opens the menu with either button.
    if (auto* chave = findChild<QWidget*>(QStringLiteral("DBEditChaveAcesso"))) {
        // Without this policy Qt would show the edit's own context menu and never emit
        // customContextMenuRequested. The null sender is fine, since DBText4Click ignores its
        // argument.
        chave->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(chave, &QWidget::customContextMenuRequested, this, [this] { DBText4Click(nullptr); });
    }
    // Single exit for the conference reports: `tela` true opens the preview, false writes a PDF
    // and prints it. A printer refusal is thrown with the reason from MotivoFalhaImpressao.
    mostrarRelatorio = [this](report::Document& d, bool tela) {
        if (tela) {
            PreviewRelatorio(d);
            return;
        }
        // The name is appended with no separator, so pastaTemporaria() has to end in one. It is
        // also fixed, so a later report in the same folder replaces this one.
        const QString arquivo = pastaTemporaria() + QStringLiteral("Conferencia.pdf");
        report::writePdf(d.layOut(), arquivo);
        if (!ImprimeArquivo(arquivo, this)) throw ErroImpressao(QString::fromUtf8("O relatório não pôde ser impresso") + QStringLiteral(": ") + MotivoFalhaImpressao());
    };
    // The company join adds RAZAO_SOCIAL to the sales parameters. The same query serves the
    // commitment term and is handed to the cancellation dialog that cancelarMDFes opens.
    q(Q_ParametrosVendas, "Q_ParametrosVendas",
      "SELECT P.*, E.RAZAO_SOCIAL FROM KARVO_VEN.PARAMETROS P, KARVO_FIS.EMPRESA E\n"
      " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    defineComando(btnTermoCompromisso, [this] { btnTermoCompromissoClick(btnTermoCompromisso); });
    btnTermoCompromisso->setEnabled(true);
    // The panel collects callbacks into this console and is then moved into ImpressaoLayout.
    // Anything the layout needs has to be set before that move, as `painel` is left empty-handed
    // afterwards.
    edoc::ConsoleImpressao painel = edoc::consoleImpressao(*this);
    painel.Q_UsuarioPreferencias = Q_UsuarioPreferencias;
    painel.remarcarSelecionados = [this](TQuery* q) { remarcarSelecionados(q); };
    // The cancellation's database side and its dialog's answers (edoc_nativo_cancelamento.cpp).
    painel.cancelamentoConfirmado = [this] { return estadoCancelamento.confirmado; };
    painel.cancelarNFeBanco = [this](double id, const QVariant& data) { cancelarNFeBanco(id, data); };
    painel.verificaSelecaoCancelamento = [this] {
        verificaSelecaoCancelamento(selecionarNFe());
        return true;
    };
    painel.gerenciaCancelamento = [this](int imprime) { return cancelarImpressas(imprime); };
    // Has to exist before btnImprimeNota can be clicked, because the command bound on the next
    // line dereferences it with no null test.
    impressaoLayout = std::make_unique<edoc::ImpressaoLayout>(std::move(painel));
    defineComando(btnImprimeNota, [this] { impressaoLayout->btnImprimeNotaClick(); });
    defineComando(btnImprime, [this] { imprimeFacade(); });
    defineComando(btnPreview, [this] { previewFacade(); });
    btnImprime->setEnabled(true);
    btnPreview->setEnabled(true);
}

// Returns a client owned by cupons(), so callers must not delete it, or null when it cannot be
// configured. The reason is logged in red here and exceptions are caught, so a null test is all a
// caller needs. A client already configured is returned as it is, without choosing a company
// again.
edoc::manager::ClienteManager* TF_eDoc_Nativo::managerImpressao() {
    try {
        edoc::pdv::CuponsPDV& c = cupons();
        if (!c.manager().configurado()) {
            // The company of the current row wins, then the console's own if above zero, then the
            // session's. With 3 in the row and 1 in the console the result is 3; with a null
            // field, 0 in the console and 2 in the session it is 2.
            int empresa = estado.vCodigoEmpresa > 0 ? estado.vCodigoEmpresa : EmpresaAtual().toInt();
            if (TQuery* atual = datasetAtual())
                if (TField* e = atual->FindField(QStringLiteral("CODIGO_EMPRESA")); e && !e->IsNull()) empresa = e->AsInteger();
            c.setarParametrosEDocNFCe(empresa, TTipoConexao::tcBDE, 0, TOrigemEnvio_Log::oeGerenciadoreDOC);
        }
        // Tested again because setting the parameters may end without an exception and still leave
        // the client unconfigured.
        if (c.manager().configurado()) return &c.manager();
        exibirLog(QString::fromUtf8("Manager eDoc não configurado para a empresa: nada foi pedido ao Manager."), clRed);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8("Manager eDoc não configurado: ") + QString::fromUtf8(e.what()), clRed);
    }
    return nullptr;
}

// ---------------------------------------------------------------- print

void TF_eDoc_Nativo::imprimeFacade() {
    // The imported document is tested before the tabs and acts on the current row of
    // Q_NotasDestinadas, not on a ticked selection. It returns before the buttons are disabled, so
    // this path does not touch them.
    if (importado(*this)) {
        // vTipo tells tratarDocumentoImportado which of its branches to take. It is a member that
        // keeps its last value, so it has to be set before each call.
        vTipo = QStringLiteral("Imprimir");
        try {
            tratarDocumentoImportado(Q_NotasDestinadas);
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), clRed);
        }
        return;
    }
    habilitarBotoes(false, false);
    Reabilita reabilita{*this};
    if (abaCTeAtiva()) {
        // The CT-e and MDF-e branches share imprimeSelecao, which gets the selection, the test for
        // a printable row, the field with the document number and the action for one row. The CT-e
        // goes to the printer chosen in the console, the MDF-e to the default one.
        edoc::impressao::imprimeSelecao(selecionarCTe(), edoc::impressao::imprimivelLinhaCTe, "numero_documento",
                                        [this](TQuery* q) {
                                            edoc::impressao::ImprimirDACTE(texto(q, "arquivo_cte"),
                                                                           impressoraEdocSelecionada());
                                        });
        return;
    }
    if (PageControl1->ActivePage() == TabSheetMDFe) {
        edoc::impressao::imprimeSelecao(abaMDFe_->selecionarMDFe(), edoc::impressao::imprimivelLinhaMDFe, "NUMERO_MDFE",
                                        [this](TQuery* q) { imprimirMDFe(*this, q); });
        return;
    }

    // NF-e: every error ends the branch silently; what printed stays printed.
    try {
        // Key 5 collects the ids that need a conference document instead of a direct print.
        // Without this clearing, ids left by an earlier command would mix with those of this one.
        LimpaClausulaIn(5);
        TQuery* q = selecionarNFe();
        if (q->IsEmpty()) {
            MessageDlg(QString::fromUtf8(kNenhumSelecionado), mtWarning, mbOK);
            return;
        }
        // Decides for the whole loop whether a printable row is handled as NFS-e through the
        // manager or as NF-e through the local DANFE, judged by whether the NFS-e tab is visible,
        // not by which page is active.
        const bool nfse = TabSheetNFSe->TabVisible();
        QStringList naoImpressos, falhas;
        bool algo = false;
        q->First();
        // Read on the first row and applied to the whole selection. If the first note has 1, later
        // notes with 0 also go into the joined PDF; if it has 0, each note is printed on its own.
        if (inteiro(q, "IMPRIME_DOCUMENTO_PDF") != 0) {
            QStringList arquivos, numeros;
            for (; !q->Eof(); q->Next()) {
                const bool imprimivel = edoc::impressao::imprimivelNFe(texto(q, "SITUACAO"), inteiro(q, "FORMA_EMISSAO"));
                if (imprimivel) {
                    arquivos << (nfse ? nfseBaixada(*this, q) : danfeExportada(*this, q));
                    numeros << texto(q, "NUMERO_DOCUMENTO");
                } else {
                    // Here an unprintable note goes to key 5 and not to naoImpressos, which stays
                    // empty in this branch.
                    InsereClausulaIn(5, q->FieldByName("ID_NOTA_FISCAL")->AsFloat());
                }
            }
            if (!arquivos.isEmpty()) {
                // The joined PDF is one print job, so it succeeds or fails as a whole. If notes
                // 10, 11 and 12 were joined and the printer refuses the file, `falhas` gets all
                // three numbers and `algo` stays false.
                if (ImprimeArquivo(edoc::impressao::juntarPdfs(arquivos, QStringLiteral("Danfe")), this)) {
                    algo = true;
                } else {
                    exibirLog(QString::fromUtf8("Os documentos não foram impressos: ") + MotivoFalhaImpressao(), clRed);
                    falhas << numeros;
                }
            }
        } else {
            for (; !q->Eof(); q->Next()) {
                const bool imprimivel = edoc::impressao::imprimivelNFe(texto(q, "SITUACAO"), inteiro(q, "FORMA_EMISSAO"));
                if (imprimivel && !nfse) {
                    edoc::impressao::ImprimirDanfe(QStringLiteral("1"), texto(q, "ARQUIVO_NFE"), impressoraEdocSelecionada());
                    algo = true;
                } else if (imprimivel) {
                    edoc::manager::ClienteManager* m = managerImpressao();
                    if (!m) Abort();
                    // The manager prints this one itself: Url=0 and the printer's name in the
                    // request replace the PDF download. Its reply is checked before the note
                    // counts as printed.
                    validaException(m->get(caminhoNFSe(*this, q) + QStringLiteral("&Impressora=") +
                                           CodificaURL(impressoraEdocSelecionada()) +
                                           QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")));
                    algo = true;
                } else if (texto(q, "SITUACAO") == QLatin1String("C") && inteiro(q, "NFE_TARJA_CANCELADA") == 1) {
                    // A cancelled note whose company has NFE_TARJA_CANCELADA set to 1 counts as
                    // printed, because its conference DANFE is dealt with after the message. With
                    // 0 it falls to the next branch and is listed as not printed.
                    InsereClausulaIn(5, q->FieldByName("ID_NOTA_FISCAL")->AsFloat());
                    algo = true;
                } else {
                    naoImpressos << texto(q, "NUMERO_DOCUMENTO");
                }
            }
        }
        mensagemFinal(naoImpressos, algo, falhas);
        // The conference DANFE of a cancelled note, printed.
        if (!q->IsEmpty() && texto(q, "SITUACAO") == QLatin1String("C") && inteiro(q, "NFE_TARJA_CANCELADA") == 1) {
            // Opened again only now, after the loop has finished writing ids to key 5; a result
            // left open from before would not reflect this selection.
            Q_DanfeConferencia->Close();
            Q_DanfeConferencia->Open();
            if (!Q_DanfeConferencia->IsEmpty()) {
                habilitarBotoes(false, false);
                // The pipelines are local and the report reads its rows through them, so printing
                // has to finish inside this block. The callback passed below reopens the item
                // query for the note id the report hands it.
                report::DataSetPipeline notas(*Q_DanfeConferencia), itens(*Q_DanfeConferenciaItem);
                Relatorio = edoc::impressao::relatorioDanfeConferencia(
                    notas, itens, [this](const QVariant& id) { reabre(Q_DanfeConferenciaItem, "id_nota_fiscal", id); });
                Relatorio->element(QStringLiteral("ppLabel75")).text = QStringLiteral("Documento");
                Relatorio->element(QStringLiteral("ppLabel76")).text = QStringLiteral(" ");
                Relatorio->element(QStringLiteral("ppLabel77")).text = QStringLiteral("Cancelado");
                mostrarRelatorio(*Relatorio, false);
            }
        }
    } catch (...) {
    }
}

// ---------------------------------------------------------------- preview

void TF_eDoc_Nativo::previewFacade() {
    // The imported document is tested first here too, and the NF-e preview is the fallback for
    // pages not named above it. Errors that the single previews let through, such as one raised
    // while a report is laid out, end up in the red log line.
    try {
        if (importado(*this)) {
            vTipo = QStringLiteral("Visualizar");
            tratarDocumentoImportado(Q_NotasDestinadas);
        } else if (abaCTeAtiva()) {
            previewCTe();
        } else if (PageControl1->ActivePage() == TabSheetMDFe) {
            previewMDFe();
        } else if (PageControl1->ActivePage() == TabSheetNFSe) {
            previewNFSe();
        } else {
            previewNFe();
        }
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

void TF_eDoc_Nativo::previewCTe() {
    // Works in two stages. Printable CT-es are exported and opened as one PDF; the rest are split
    // between key 25 (manual) and key 5 (automatic) and shown in conference reports. With two
    // printable, two automatic and one manual, the user gets the joined PDF, then a report on two,
    // then a report on one.
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    habilitarBotoes(false, false);
    // Declared outside the block because the second stage reads them. Flags raised before an error
    // in the loop keep their value, so the reports still come for the rows already sorted.
    bool automaticas = false, manuais = false;
    {
        Reabilita reabilita{*this};
        try {
            TQuery* q = selecionarCTe();
            if (q->IsEmpty()) {
                MessageDlg(QString::fromUtf8(kNenhumSelecionado), mtWarning, mbOK);
                return;
            }
            QStringList arquivos;
            for (q->First(); !q->Eof(); q->Next()) {
                if (edoc::impressao::imprimivelPreviewCTe(texto(q, "situacao"), inteiro(q, "forma_emissao"))) {
                    const QString arquivo = arquivoPdf(pastaTemporaria(), texto(q, "chave_acesso"));
                    edoc::impressao::ExportarDACTEParaPDF(texto(q, "arquivo_cte"), arquivo);
                    arquivos << arquivo;
                } else if (inteiro(q, "documento_manual") != 0) {
                    InsereClausulaIn(25, q->FieldByName("id_cte")->AsFloat());
                    manuais = true;
                } else {
                    InsereClausulaIn(5, q->FieldByName("id_cte")->AsFloat());
                    automaticas = true;
                }
            }
            if (!arquivos.isEmpty())
                AbreArquivo(edoc::impressao::juntarPdfs(arquivos, QStringLiteral("Dactes")), this);
        } catch (...) {
        }
    }
    // Automatic first, then manual, one at a time: both reports read the same Q_DacteConferencia,
    // which is reopened with the other value of :manual in between. The flag spares a query for a
    // kind that was not selected.
    for (const bool manual : {false, true}) {
        if (!(manual ? manuais : automaticas)) continue;
        reabre(Q_DacteConferencia, "manual", manual ? 1 : 0);
        if (Q_DacteConferencia->IsEmpty()) continue;
        // ppHeaderBand1BeforePrint counts upwards from here, so without the reset the manual
        // report would go on from the last page number of the automatic one.
        contadorPaginaDacte = 0;
        report::DataSetPipeline ctes(*Q_DacteConferencia), docs(*Q_DocDacte), servicos(*Q_ServicoDacte);
        // A reference to the member that owns this kind of report, so the assignment below
        // replaces the previous report of that kind and leaves the other alone.
        std::unique_ptr<report::Document>& r = manual ? ppRCT : DacteConferencia;
        r = edoc::impressao::relatorioDacteConferencia(ctes, docs, servicos, manual);
        // The result of findBand is used unchecked, so both layouts, manual and automatic, must
        // keep bands with these two names.
        r->findBand(QStringLiteral("ppHeaderBand1"))->beforePrint = [this](report::Band& b) { ppHeaderBand1BeforePrint(b); };
        r->findBand(QStringLiteral("ppDetailBand6"))->beforePrint = [this](report::Band& b) { ppDetailBand6BeforePrint(b); };
        if (manual) {
            report::Document& d = *r;
            // The logo is placed as the report starts, and only the manual layout needs it here.
            // `d` refers to the document held by the member, which outlives the callback stored
            // inside it.
            d.beforePrint = [this, &d](report::Document&) { carregarLogoRelatorio(d.find(QStringLiteral("ppImage4"))); };
        }
        habilitarBotoes(false, false);
        Reabilita reabilita{*this};
        mostrarRelatorio(*r, true);
    }
}

void TF_eDoc_Nativo::previewNFe() {
    LimpaClausulaIn(5);
    habilitarBotoes(false, false);
    // Kept outside the block because the conference stage reads the note's situation from it. It
    // stays null if the selection itself fails, which the test after the block relies on.
    TQuery* q = nullptr;
    {
        Reabilita reabilita{*this};
        QStringList sDanfes;
        try {
            q = selecionarNFe();
            if (q->IsEmpty()) {
                MessageDlg(QString::fromUtf8(kNenhumSelecionado), mtWarning, mbOK);
                return;
            }
            exibirLog(QString::fromUtf8("Buscando documentos eletrônicos..."), clBlack);
            const bool nfse = TabSheetNFSe->TabVisible();
            for (q->First(); !q->Eof(); q->Next()) {
                const bool imprimivel = edoc::impressao::imprimivelNFe(texto(q, "SITUACAO"), inteiro(q, "FORMA_EMISSAO"));
                if (imprimivel && !nfse) {
                    exibirLog(QStringLiteral("Realizando download da NF-e ") + texto(q, "NUMERO_DOCUMENTO") +
                                  QStringLiteral(" ..."),
                              clBlack);
                    sDanfes << danfeExportada(*this, q);
                } else if (imprimivel) {
                    exibirLog(QStringLiteral("Realizando download da NFS-e ") + texto(q, "NUMERO_DOCUMENTO") +
                                  QStringLiteral(" ..."),
                              clBlack);
                    sDanfes << nfseBaixada(*this, q);
                } else {
                    InsereClausulaIn(5, q->FieldByName("ID_NOTA_FISCAL")->AsFloat());
                }
                // Lets the progress lines appear while the loop holds the main thread. The
                // operation buttons are disabled at this point, so the events handled here cannot
                // start another command through them.
                Application.ProcessMessages();
            }
            if (!sDanfes.isEmpty()) {
                exibirLog(QString::fromUtf8("Donwload realizado com sucesso, abrindo arquivo ..."), clBlack);
                AbreArquivo(edoc::impressao::juntarPdfs(sDanfes, QStringLiteral("Danfe")), this);
            }
        } catch (const ErroImpressao& e) {
            // An ErroImpressao carries a text for the user and is logged. Other errors, including
            // the Abort raised when there is no manager, end the loop without a message, and the
            // conference stage below is still tried.
            exibirLog(e.mensagem(), clRed);
        } catch (...) {
        }
    }
    if (!q || !q->Active() || q->IsEmpty()) return;
    Q_DanfeConferencia->Close();
    Q_DanfeConferencia->Open();
    if (Q_DanfeConferencia->IsEmpty()) return;
    const bool cancelada = texto(q, "SITUACAO") == QLatin1String("C");
    // A cancelled note with the flag at 0 stops with a warning. With 1 the report goes ahead and
    // its labels read "Documento Cancelado"; a note that is not cancelled reads "Documento para
    // Conferência".
    if (cancelada && inteiro(q, "NFE_TARJA_CANCELADA") == 0) {
        MessageDlg(QString::fromUtf8("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
                   mtWarning, mbOK);
        return;
    }
    report::DataSetPipeline notas(*Q_DanfeConferencia), itens(*Q_DanfeConferenciaItem);
    Relatorio = edoc::impressao::relatorioDanfeConferencia(
        notas, itens, [this](const QVariant& id) { reabre(Q_DanfeConferenciaItem, "id_nota_fiscal", id); });
    habilitarBotoes(false, false);
    Reabilita reabilita{*this};
    Relatorio->element(QStringLiteral("ppLabel75")).text = QStringLiteral("Documento");
    Relatorio->element(QStringLiteral("ppLabel76")).text = cancelada ? QStringLiteral(" ") : QStringLiteral("para");
    Relatorio->element(QStringLiteral("ppLabel77")).text =
        cancelada ? QStringLiteral("Cancelado") : QString::fromUtf8("Conferência");
    mostrarRelatorio(*Relatorio, true);
}

void TF_eDoc_Nativo::previewNFSe() {
    LimpaClausulaIn(5);
    habilitarBotoes(false, false);
    {
        Reabilita reabilita{*this};
        try {
            // Called for its effect, not its result: the selection lands under key 1, from which
            // Q_NFSeSelecionada reads, so it has to come before the query is opened.
            selecionarNFe();
            Q_NFSeSelecionada->Close();
            Q_NFSeSelecionada->Open();
            TQuery* q = Q_NFSeSelecionada;
            if (q->IsEmpty()) {
                MessageDlg(QString::fromUtf8(kNenhumSelecionado), mtWarning, mbOK);
                return;
            }
            const bool nfse = TabSheetNFSe->TabVisible();
            QStringList arquivos;
            for (q->First(); !q->Eof(); q->Next()) {
                if (!edoc::impressao::imprimivelNFe(texto(q, "SITUACAO"), inteiro(q, "FORMA_EMISSAO"))) {
                    InsereClausulaIn(5, q->FieldByName("ID_NOTA_FISCAL")->AsFloat());
                    continue;
                }
                if (nfse) {
                    arquivos << nfseBaixada(*this, q);
                } else {
                    edoc::manager::ClienteManager* m = managerImpressao();
                    if (!m) Abort();
                    const QString arquivo = arquivoPdf(pastaTemporaria(), texto(q, "CHAVE_ACESSO"));
                    // With the NFS-e tab hidden the row is asked for as an NF-e, found by its
                    // access key, and ModoImpressao=PDF requests a file instead of a print.
                    edoc::impressao::baixarPdfManager(*m,
                                                      QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") +
                                                          CodificaURL(texto(q, "CHAVE_ACESSO")) +
                                                          QStringLiteral("&url=1&ModoImpressao=PDF"),
                                                      arquivo);
                    arquivos << arquivo;
                }
            }
            if (!arquivos.isEmpty())
                AbreArquivo(edoc::impressao::juntarPdfs(arquivos, QStringLiteral("Danfe")), this);
        } catch (const ErroImpressao& e) {
            exibirLog(e.mensagem(), clRed);
        } catch (...) {
        }
    }
    Q_DanfeConferenciaNFSe->Close();
    Q_DanfeConferenciaNFSe->Open();
    if (Q_DanfeConferenciaNFSe->IsEmpty()) return;
    // The loop above may have failed before opening the selection, so Active is tested before its
    // fields are read. The cancelled-stamp flag comes from the selection, the situation from the
    // conference row.
    if (Q_NFSeSelecionada->Active() && !Q_NFSeSelecionada->IsEmpty() &&
        inteiro(Q_NFSeSelecionada, "NFE_TARJA_CANCELADA") == 0 &&
        texto(Q_DanfeConferenciaNFSe, "SITUACAO") == QLatin1String("C")) {
        MessageDlg(QString::fromUtf8("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
                   mtWarning, mbOK);
        return;
    }
    report::DataSetPipeline notas(*Q_DanfeConferenciaNFSe), faturas(*Q_DanfeConferenciaFatura),
        itens(*Q_DanfeConferenciaItem);
    RelatorioNFSe = edoc::impressao::relatorioNFSe(notas, faturas, itens);
    report::Document& r = *RelatorioNFSe;
    r.beforePrint = [this, &r](report::Document&) { carregarLogoRelatorio(r.find(QStringLiteral("ppImage5"))); };
    // Invoices and items are not linked to the note by the pipelines, so each is reopened for the
    // current ID_NOTA just before the band that starts it is printed. Without this the bands would
    // show the rows of whichever note was opened last.
    r.findBand(QStringLiteral("ppGroupHeaderBand9"))->beforePrint = [this](report::Band&) {
        reabre(Q_DanfeConferenciaFatura, "id_nota_fiscal", Q_DanfeConferenciaNFSe->FieldByName("ID_NOTA")->Value());
    };
    r.findBand(QStringLiteral("ppDetailBand19"))->beforePrint = [this](report::Band&) {
        reabre(Q_DanfeConferenciaItem, "id_nota_fiscal", Q_DanfeConferenciaNFSe->FieldByName("ID_NOTA")->Value());
    };
    habilitarBotoes(false, false);
    Reabilita reabilita{*this};
    mostrarRelatorio(r, true);
}

// ---------------------------------------------------------------- imported documents

void TF_eDoc_Nativo::tratarDocumentoImportado(TQuery* Q_Notas) {
    // Expects the query on the document's row and vTipo already set. "Exportar" works from the XML
    // stored in the database and returns before the manager is needed; "Visualizar" and "Imprimir"
    // both go through the manager.
    RichProgresso->clear();
    const QString chave = texto(Q_Notas, "CHAVE_ACESSO");
    if (vTipo == QLatin1String("Exportar")) {
        reabre(Q_XMLMDeExportados, "chave", chave);
        if (Q_XMLMDeExportados->IsEmpty()) {
            exibirLog(QString::fromUtf8("Documento eletrônico ainda não disponibilizado pela Sefaz..."), clRed);
            return;
        }
        SalvarXMLDFe->Filter = QStringLiteral("Xml Files (.xml)|.xml");
        SalvarXMLDFe->FileName = edoc::impressao::nomeXmlImportado(texto(Q_XMLMDeExportados, "arquivo_zip_nome"));
        // Kept before the dialog runs, because Execute can change FileName. If the suggested name
        // is a.xml and the user picks the folder docs and types b.xml, the file is written as
        // docs/a.xml.
        const QString nome = SalvarXMLDFe->FileName;
        if (!SalvarXMLDFe->Execute()) return;
        // The name stays the document's own: the dialog chooses the folder.
        const QString destino = QDir(QFileInfo(SalvarXMLDFe->FileName).absolutePath()).filePath(nome);
        // QSaveFile writes to a temporary file and replaces the target on commit, so a failed or
        // short write leaves a file already there untouched. The tests run in order: commit is
        // tried only once the full byte count was written.
        QSaveFile f(destino);
        const QByteArray xml = texto(Q_XMLMDeExportados, "arquivo_xml").toUtf8();
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
            throw ErroImpressao(QString::fromUtf8("Não foi possível gravar ") + destino);
        exibirLog(QString::fromUtf8("Documento eletrônico salvo na pasta selecionada..."), clGreen);
        return;
    }
    // Compared in upper case, so "nfe" and "NFe" both match. Another kind of document ends here
    // with no message, before the manager is contacted.
    const QString modelo = texto(Q_Notas, "ESPECIE").toUpper();
    const bool nfe = modelo == QLatin1String("NFE"), cte = modelo == QLatin1String("CTE");
    if (!nfe && !cte) return;
    exibirLog(QString::fromUtf8("Buscando documento eletrônico..."), clBlack);
    exibirLog((nfe ? QStringLiteral("Realizando download da NF-e ") : QStringLiteral("Realizando download da CT-e ")) +
                  texto(Q_Notas, "nota_entrada") + QStringLiteral(" ..."),
              clBlack);
    edoc::manager::ClienteManager* m = managerImpressao();
    if (!m) return;
    const QString k = CodificaURL(chave);
    if (vTipo == QLatin1String("Visualizar")) {
        const QString resposta =
            m->get(nfe ? QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + k + QStringLiteral("&url=1&ModoImpressao=PDF")
                       : QStringLiteral("/ManagerAPIWeb/cte/imprime?ChaveNota=") + k + QStringLiteral("&url=1"));
        // The manager reports errors in the body of its reply, so the text has to be inspected
        // before it is used. Without an error the reply is the address from which the PDF is
        // fetched.
        if (resposta.toUpper().contains(QLatin1String("EXCEPTION"))) {
            exibirLog(resposta, clRed);
            return;
        }
        const QString arquivo = arquivoPdf(pastaTemporaria(), chave);
        try {
            edoc::impressao::baixarPdfEndereco(*m, resposta, arquivo);
        } catch (const ErroImpressao& e) {
            exibirLog(e.mensagem(), clRed);
            return;
        }
        exibirLog(QString::fromUtf8("Donwload realizado com sucesso, abrindo arquivo ..."), clGreen);
        AbreArquivo(edoc::impressao::juntarPdfs({arquivo}, nfe ? QStringLiteral("Danfe") : QStringLiteral("Dactes")),
                    this);
    } else if (vTipo == QLatin1String("Imprimir")) {
        // The NF-e request names the printer chosen in the console; the CT-e request sends
        // Impressora empty and leaves the choice to the manager. The two also differ in the Url
        // value, so they cannot share one suffix.
        const QString resposta = m->get(
            nfe ? QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + k + QStringLiteral("&Impressora=") +
                      CodificaURL(impressoraEdocSelecionada()) +
                      QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")
                : QStringLiteral("/ManagerAPIWeb/cte/imprime?ChaveNota=") + k +
                      QStringLiteral("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1"));
        if (resposta.toUpper().contains(QLatin1String("EXCEPTION"))) {
            exibirLog(resposta, clRed);
            return;
        }
        MessageDlg(QString::fromUtf8("Documento impresso na impressora padrão!"), mtInformation, mbOK);
    }
}

// ---------------------------------------------------------------- report events

void TF_eDoc_Nativo::carregarLogoRelatorio(report::Element* imagem) {
    // Callers pass the result of find() straight in, so a layout without the image arrives here as
    // null and is skipped, as is a hidden image.
    if (!imagem || !imagem->visible) return;
    auto it = logos_.find(imagem->name);
    // The logo is kept per element name, so a header printed on many pages loads it once. A failed
    // load is stored as a null image too, so it is not tried again on the next page and the
    // element keeps what it had.
    if (it == logos_.end()) {
        QImage logo;
        try {
            logo = LogotipoEmpresa();
        } catch (...) {
        }
        it = logos_.insert(imagem->name, logo);
    }
    if (!it->isNull()) imagem->image = *it;
}

void TF_eDoc_Nativo::ppHeaderBand1BeforePrint(report::Band& Sender) {
    carregarLogoRelatorio(Sender.find(QStringLiteral("ppImageDacte")));
    // The documents and services of the CT-e are opened from the header, before the bands that
    // list them are printed. The counter is raised before use, so after the reset to 0 in
    // previewCTe the first header is numbered 1.
    const QVariant id = Q_DacteConferencia->FieldByName("ID_CTE")->Value();
    reabre(Q_DocDacte, "ID_CTE", id);
    reabre(Q_ServicoDacte, "ID_CTE", id);
    edoc::impressao::numerarPaginaDacte(Sender, ++contadorPaginaDacte);
}

void TF_eDoc_Nativo::ppDetailBand6BeforePrint(report::Band& Sender) {
    // Runs for each document line: a null NF-e key tells the helper that the document is not
    // identified by an NF-e, which decides how the band is shown.
    edoc::impressao::mostrarDocumentoDacte(Sender, Q_DocDacte->FieldByName("NFE_CHAVE_ACESSO")->IsNull());
}

void TF_eDoc_Nativo::Q_DacteConferenciaAfterOpen(TDataSet* DataSet) {
    edoc::impressao::formatarDacteConferencia(*DataSet);
}

// ---------------------------------------------------------------- copy actions

void TF_eDoc_Nativo::CopiarChaveAcesso1Click(QObject*) {
    // With Q_NFe closed or empty the clipboard keeps its content, instead of being overwritten
    // with an empty key.
    if (!edoc::temLinhas(Q_NFe)) return;
    QApplication::clipboard()->setText(Q_NFe->FieldByName("CHAVE_ACESSO")->AsString());
}

void TF_eDoc_Nativo::DBText4Click(QObject*) { ppChaveAcesso->Popup(QCursor::pos()); }

// ---------------------------------------------------------------- commitment term

void TF_eDoc_Nativo::btnTermoCompromissoClick(QObject*) {
    // The selection is passed as a function, so imprimeTermoCompromisso decides when it runs;
    // nothing is selected by the click itself.
    edoc::imprimeTermoCompromisso(Q_ParametrosVendas, "CODIGO_EMPRESA", datasetAtual(), [this] { selecionarNFeRomaneio(); });
}
