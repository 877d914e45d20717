/*
 * Drives a console's print and cancel buttons through callbacks, so the console decides how notes
 * are selected, confirmed, printed and cancelled. A print click validates the selection, reads the
 * form's paper size once, asks for one number, then for each note rebuilds the data pipelines,
 * loads the template, prints and marks the note. The queries and the pipeline table are shared by
 * all notes of a run, so one note's data must be removed before the next is prepared. Cancelling
 * has two entries: the buttons run the console's own cancellation, while a single note is
 * cancelled inside a database transaction.
 */
#include "edoc/consoles/shared/impressao_layout.h"

#include "edoc/consoles/shared/painel_console.h"
#include "edoc/dialogs/valida_numero_nota.h"
#include "edoc/shared/diretorio_temp.h"
#include "edoc/prints/layouts/dados_nota_layout.h"
#include "edoc/prints/layouts/layout_nota_fiscal.h"
#include "framework/routines/files.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <report/current_printer.h>
#include <report/dataset_pipeline.h>
#include <report/devices.h>
#include <report/document.h>
#include <report/template.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QRegularExpression>

#include <stdexcept>

namespace edoc {

namespace {

// Yields at most the layout row asked for; imprimirNotasLayout takes the template from its LAYOUT
// and the document title from its DESCRICAO.
const char* const kReports = R"(/*9038*/
SELECT * FROM KARVO_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT_NOTA_FISCAL)";

// NVL supplies the database's current time for a note without a cancellation date, and
// cancelarNotaImpressa hands that value on as the date of the cancellation.
const char* const kCancelamento = R"(/*9038*/
SELECT N.CHAVE_ACESSO_NFE chave_acesso, N.ID_NOTA_FISCAL id_nota_fiscal, N.NUMERO_DOCUMENTO numero_documento,
       N.SERIE serie, N.SITUACAO situacao, N.JUSTIFICATIVA_CANCELAMENTO justificativa_cancelamento,
       N.DATA_EMISSAO data_emissao, NVL(N.DATA_CANCELAMENTO, SYSDATE) data_cancelamento_nfe
  FROM KARVO_NFE.NOTA_FISCAL N
 WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal)";

// A parameter takes effect only at the next opening, so the query is closed first and opened again
// with the new value.
void reabre(TQuery* q, const char* parametro, const QVariant& valor) {
    q->Close();
    q->ParamByName(QLatin1String(parametro))->setValue(valor);
    q->Open();
}

void aviso(const char* texto) { MessageDlg(QString::fromUtf8(texto), mtWarning, mbOK); }

// The default print: the laid-out pages as a PDF through the shell's print.
void imprimirPdf(report::Document& d, const QString&) {
    const QString pasta = GetNomeDiretorioTemp();
    if (pasta.isEmpty()) throw std::runtime_error("a pasta temporária dos documentos não está disponível");
    // Only unaccented letters, digits, underscore and hyphen survive, because the title becomes
    // part of a file name and a slash in it would change the path. A title "Modelo A4 (2/3)" gives
    // "NotaModeloA423.pdf".
    QString nome = d.title;
    nome.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z_-]")));
    const QString arquivo = pasta + QStringLiteral("Nota") + nome + QStringLiteral(".pdf");
    report::writePdf(d.layOut(), arquivo);
    // Throwing here matters to the caller: imprimirNotasLayout marks a note as printed only after
    // the print callback returns normally.
    if (!ImprimeArquivo(arquivo))
        throw std::runtime_error((QString::fromUtf8("a nota não pôde ser enviada à impressora") + QStringLiteral(": ") + MotivoFalhaImpressao()).toStdString());
}

// "Formulário de Confirmação": OK only once the user typed `numero`.
bool confirmaNumeroNota(QObject* dono, const QString& numero) {
    auto* f = TForm::Create<TF_eDocValidaNumeroNota>(qobject_cast<QWidget*>(dono));
    // Frees the dialog when the function ends, after the modal result has been compared and also
    // when ShowModal throws.
    struct Libera {
        TF_eDocValidaNumeroNota* f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->v_numero_nota = numero.toDouble();
    return f->ShowModal() == mrOk;
}

}  // namespace

// toInt turns a missing or non-numeric setting into 0, which makes the answer false.
bool paisComFormularios() { return RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860; }

// The callbacks are moved into the member, so the body must read `console` and not the emptied
// parameter `c`. Defaults fill in only the callbacks the console left unset, and buttons it does
// not have are skipped.
ImpressaoLayout::ImpressaoLayout(ConsoleImpressao c) : console(std::move(c)) {
    ppQ_Reports = edoc::consultaConsole(console.dono, "ppQ_Reports", kReports);
    Q_NotaFiscal = edoc::consultaConsole(console.dono, "Q_NotaFiscal", sqlNotaFiscalLayout());
    Q_ItemNota = edoc::consultaConsole(console.dono, "Q_ItemNota", sqlItemNotaLayout());
    Q_cancelamento = edoc::consultaConsole(console.dono, "Q_cancelamento", kCancelamento);
    // Opening or moving the note query reloads its items through this handler;
    // prepararDadosNotaLayout counts on it.
    Q_NotaFiscal->AfterScroll = [this](TDataSet* d) { Q_NotaFiscalAfterScroll(d); };
    if (!console.imprimir) console.imprimir = imprimirPdf;
    // This pipeline stays for the object's whole life; removerDadosNotaLayout drops only the two
    // belonging to a note.
    pipelines_.insert(QStringLiteral("pp_Reports"), std::make_shared<report::DataSetPipeline>(*ppQ_Reports));
    if (!console.confirmarNumero)
        console.confirmarNumero = [dono = console.dono](const QString& numero) { return confirmaNumeroNota(dono, numero); };
    // The click handlers hold `this`, so the object has to live as long as the buttons can be
    // clicked.
    if (console.btnImprimeNota) console.btnImprimeNota->OnClick = [this](QObject*) { btnImprimeNotaClick(); };
    if (console.BtnCancelaIntegral) console.BtnCancelaIntegral->OnClick = [this](QObject*) { BtnCancelaIntegralClick(); };
    if (console.BtnCancelaFormulario)
        console.BtnCancelaFormulario->OnClick = [this](QObject*) { BtnCancelaFormularioClick(); };
}

// Defined here because the header only forward-declares report::Document, and unique_ptr needs the
// complete type to destroy it.
ImpressaoLayout::~ImpressaoLayout() = default;

// An unknown name gives a null pointer, since value() returns an empty shared_ptr for a missing
// key.
report::DataPipeline* ImpressaoLayout::pipeline(const QString& nome) const { return pipelines_.value(nome).get(); }

void ImpressaoLayout::btnImprimeNotaClick() { imprimirNotasLayout(console.selecionarNFe()); }

// Accepts 1 to 50 notes that are all in situation 'D'. An empty selection does not return at once:
// the situation query still runs, so a second warning can follow the first.
bool ImpressaoLayout::validarSelecaoImpressao() {
    TQuery* sel = console.Q_NFeSelecionada;
    // A query that is absent or closed counts as an empty selection.
    const int quantidade = sel && sel->Active() ? sel->RecordCount() : 0;
    bool ok = true;
    if (quantidade == 0) {
        aviso("Atenção! Selecione uma nota para prosseguir! ");
        ok = false;
    }
    if (quantidade >= 51) {
        aviso("Atenção! Envio não permitido, selecione no máximo 50 Notas");
        return false;
    }
    // Counts the notes listed under key 1 of CLAUSULA_IN that are not in 'D', so one such note
    // refuses the whole batch. NVL makes a null situation count as well; a plain comparison with
    // null would let it through.
    auto q = routines::consulta({QStringLiteral("SELECT COUNT(1) FROM KARVO_NFE.NOTA_FISCAL N"),
                                 QStringLiteral(" WHERE N.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 1)"),
                                 QStringLiteral("   AND NVL(N.SITUACAO, ' ') <> 'D'")});
    q->Open();
    if (q->Fields(0)->AsInteger() > 0) {
        aviso("Atenção! Somente é permitido imprimir Notas em Digitação!");
        return false;
    }
    return ok;
}

void ImpressaoLayout::AtribuiPropriedadesImpressora() {
    // The "Custom" form of 18 by 18 cm on the current printer; its paper is
    // the print job's page (without a printer the template's own page).
    TF_LayoutNotaFiscal* layouts = TForm::Create<TF_LayoutNotaFiscal>(qobject_cast<QWidget*>(console.dono));
    struct Libera {
        TF_LayoutNotaFiscal* f;
        ~Libera() { f->Free(); }
    } libera{layouts};
    layouts->SetCustomForm(QStringLiteral("Custom"), 18, 18);
    // The paper is read after SetCustomForm so that it reflects the form just set. Zero in both
    // sizes tells imprimirNotasLayout to leave the template's page alone.
    const auto papel = report::currentPrinter().paperSize();
    larguraFormulario = papel ? papel->width() : 0;
    alturaFormulario = papel ? papel->height() : 0;
}

// Each note starts from an empty document; assigning the new one destroys the previous note's.
void ImpressaoLayout::CriaNovoReport() { CurrentReport = std::make_unique<report::Document>(); }

// Must run before prepararDadosNotaLayout is called again: inserting under an existing key
// replaces the stored pointer without deleting the old data source.
void ImpressaoLayout::removerDadosNotaLayout() {
    for (const char* nome : {"RBpp_NotaFiscal", "RBpp_ItemNota"}) pipelines_.remove(QLatin1String(nome));
    for (TDataSource* ds : std::as_const(fontes_)) delete ds;
    fontes_.clear();
}

void ImpressaoLayout::prepararDadosNotaLayout(double idNota) {
    // The items follow the note (its scroll reopens them with this parameter).
    Q_ItemNota->Close();
    // The item parameter is set before the note query opens, because that opening can fire the
    // scroll handler, which opens the items at once. In the other order they would be read for the
    // previous note.
    Q_ItemNota->ParamByName(QStringLiteral("id_nota_fiscal"))->setValue(idNota);
    reabre(Q_NotaFiscal, "id_nota_fiscal", idNota);
    // Covers the case where opening the note did not trigger the scroll handler.
    if (!Q_ItemNota->Active()) Q_ItemNota->Open();
    for (auto [fonte, pipe, q] : {std::tuple{"DS_NotaFiscal", "RBpp_NotaFiscal", Q_NotaFiscal},
                                  std::tuple{"DS_ItemNota", "RBpp_ItemNota", Q_ItemNota}}) {
        auto* ds = new TDataSource(console.dono);
        ds->setObjectName(QLatin1String(fonte));
        ds->setDataSet(q);
        fontes_.insert(QLatin1String(fonte), ds);
        pipelines_.insert(QLatin1String(pipe), std::make_shared<report::DataSetPipeline>(*q));
    }
}

void ImpressaoLayout::Q_NotaFiscalAfterScroll(TDataSet*) {
    Q_ItemNota->Close();
    Q_ItemNota->Open();
}

// Moves the note to 'A', the only situation cancelarNotaImpressa accepts. A failure is thrown
// again with a readable heading and ends the print run.
void ImpressaoLayout::marcarNotaImpressa(double idNota) {
    try {
        auto q = routines::consulta({QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A'"),
                                     QStringLiteral(" WHERE ID_NOTA_FISCAL = :id_nota_fiscal")});
        q->ParamByName(QStringLiteral("id_nota_fiscal"))->setValue(idNota);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw std::runtime_error((QString::fromUtf8("Problemas ao setar a situação da Nota para Impressa! ") +
                                  QStringLiteral("\r") + QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}

void ImpressaoLayout::imprimirNotasLayout(TQuery* selecao) {
    if (!validarSelecaoImpressao()) return;
    try {
        // Done once for the batch, so every note of the run gets the same page size.
        AtribuiPropriedadesImpressora();
        selecao->First();
        // Only the first note's number is asked for: with ten notes selected the user confirms
        // once. A refusal prints nothing and goes straight to the re-ticking at the end.
        if (console.confirmarNumero && console.confirmarNumero(selecao->FieldByName("numero_documento")->AsString())) {
            for (selecao->First(); !selecao->Eof(); selecao->Next()) {
                const double id = selecao->FieldByName("id_nota_fiscal")->AsFloat();
                CriaNovoReport();
                const QString impressora = console.Q_UsuarioPreferencias && console.Q_UsuarioPreferencias->Active()
                                               ? console.Q_UsuarioPreferencias->FieldByName("IMPRESSORA")->AsString().trimmed()
                                               : QString();
                // The old pipelines go first, then the new ones are registered, and only then is
                // the template loaded, since loadTemplate looks its pipelines up by name.
                removerDadosNotaLayout();
                prepararDadosNotaLayout(id);
                const QVariant layout = Q_NotaFiscal->FieldByName("ID_LAYOUT_NOTA_FISCAL")->Value();
                reabre(ppQ_Reports, "ID_LAYOUT_NOTA_FISCAL", layout);
                // A null or zero layout id and an id without a row are the same case: the category
                // has no usable layout.
                if (layout.isNull() || layout.toDouble() == 0 || ppQ_Reports->IsEmpty()) {
                    MessageDlg(QString::fromUtf8("Layout não cadastrado na Categoria ") +
                                   Q_NotaFiscal->FieldByName("desc_categoria")->AsString() +
                                   QString::fromUtf8("! Por favor, verifique!"),
                               mtError, mbOK);
                    // Leaves through the EAbort handler, which logs nothing because the user has
                    // already seen the message. The remaining notes are not printed.
                    Abort();
                }
                report::loadTemplate(*CurrentReport, ppQ_Reports->FieldByName("LAYOUT")->AsString().toUtf8(),
                                     [this](const QString& nome) { return pipeline(nome); });
                CurrentReport->title = ppQ_Reports->FieldByName("DESCRICAO")->AsString();
                // The form's paper overrides the template's page only when both sizes are known,
                // so it has to come after the template is loaded.
                if (larguraFormulario > 0 && alturaFormulario > 0) {
                    CurrentReport->page.width = larguraFormulario;
                    CurrentReport->page.height = alturaFormulario;
                    CurrentReport->page.orientation = report::Orientation::Portrait;
                }
                console.imprimir(*CurrentReport, impressora);
                // Marked one by one after printing: if the third of five notes fails, the first
                // two keep 'A' and the last three keep their situation.
                marcarNotaImpressa(id);
            }
        }
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // Not raised again; what printed keeps its mark.
        if (console.exibirLog) console.exibirLog(QString::fromUtf8(e.what()), clRed);
    }
    // Reached after success, a refused number or a caught failure, but not when the validation
    // turned the selection down.
    if (console.remarcarSelecionados) console.remarcarSelecionados(selecao);
}

// With (true, false) everything allowed is enabled, with (false, false) nothing is, and with
// (false, true) only the two document buttons are. The form cancellation also needs the Romaneio
// tab to be the active page.
void ImpressaoLayout::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException) {
    const bool cancela = bool(console.gerenciaCancelamento);
    if (console.BtnCancelaIntegral) console.BtnCancelaIntegral->setEnabled(habilitar && cancela);
    if (console.btnDocumentosPy) console.btnDocumentosPy->setEnabled(habilitar || habilitarCasoException);
    if (console.btnComprovantePy) console.btnComprovantePy->setEnabled(habilitar || habilitarCasoException);
    if (console.BtnCancelaFormulario)
        console.BtnCancelaFormulario->setEnabled(habilitar && cancela && console.PageControl1 &&
                                                 console.PageControl1->ActivePage() == console.TabSheetRomaneio);
}

void ImpressaoLayout::cancelarImpressao(int pImprime) {
    // Enables the controls again on every way out, including the early returns and exceptions, so
    // no path has to remember it.
    struct Reabilita {
        ImpressaoLayout* f;
        ~Reabilita() { f->habilitaControlesImpressao(true, false); }
    } reabilita{this};
    try {
        if (console.verificaSelecaoCancelamento && !console.verificaSelecaoCancelamento()) return;
        if (MessageDlg(QString::fromUtf8("Deseja realmente Cancelar esta(s) Nota(s)?"), mtConfirmation, mbYes | mbNo) !=
            mrYes)
            return;
        if (!console.gerenciaCancelamento) return;
        habilitaControlesImpressao(false, false);
        const bool confirmado = console.gerenciaCancelamento(pImprime);
        if (confirmado && console.TabSheetNFe && console.TabSheetNFe->TabVisible()) {
            if (console.GroupCancelamento) {
                console.GroupCancelamento->setVisible(true);
                console.GroupCancelamento->setFixedHeight(50);
            }
            if (console.PnlProtocolo) console.PnlProtocolo->setVisible(false);
        }
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // A failed run may have disturbed the ticks, so the selection is marked again before the
        // error goes to the log in red, after an empty line.
        if (console.remarcarSelecionados) console.remarcarSelecionados(console.Q_NFeSelecionada);
        if (console.exibirLog) {
            console.exibirLog(QString(), clRed);
            console.exibirLog(QString::fromUtf8(e.what()), clRed);
        }
    }
}

void ImpressaoLayout::cancelarNotaImpressa(double idNota) {
    reabre(Q_cancelamento, "id_nota_fiscal", idNota);
    if (Q_cancelamento->FieldByName("situacao")->AsString() != QLatin1String("A")) {
        aviso("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!");
        return;
    }
    ultimaRespostaCancelamento.clear();
    TDatabase* db = Q_cancelamento->Database();
    try {
        // Without the callback, or when it answers false, nothing is cancelled and no message
        // appears.
        if (console.cancelamentoConfirmado && console.cancelamentoConfirmado()) {
            // A transaction already open is joined rather than started anew, and the commit below
            // ends it too.
            if (!db->InTransaction()) db->StartTransaction();
            if (console.cancelarNFeBanco)
                console.cancelarNFeBanco(idNota, Q_cancelamento->FieldByName("data_cancelamento_nfe")->Value());
            if (db->InTransaction()) db->Commit();
        }
    } catch (const std::exception&) {
        // The caller receives this general text instead of the original error. The dialog appears
        // only for a company with forms, while the rollback and the exception happen for every
        // company.
        const QString texto = QString::fromUtf8("Ocorreu um erro durante o cancelamento da Nota.") + QStringLiteral("\r") +
                              QString::fromUtf8("Verifique a mensagem destacada em vermelho no campo ") +
                              QStringLiteral("\"\"Progresso\"\" !");
        if (paisComFormularios()) MessageDlg(texto, mtError, mbOK);
        if (db->InTransaction()) db->Rollback();
        throw std::runtime_error(texto.toStdString());
    }
}

}  // namespace edoc
