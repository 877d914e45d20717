/*
 * Provides two generations of report parameter screens, whose preview and print clicks pass
 * through a shared guard against re-entry. The constructors bind the buttons to virtual handlers;
 * FormCreate then swaps the bindings of these two for wrappers, so a click reaches the screen's
 * handler through runWrapped. The export methods copy a query's titles and rows into a Planilha,
 * written in the format the file's extension selects, or lay a report out and write it as PDF. The
 * two sheet exporters share percorre but differ in how they type a value and in who sees an error.
 */
#include "framework/reports/print_form.h"

#include "framework/reports/cursor_parado.h"
#include "framework/reports/preview.h"
#include "framework/reports/relatorio_exportar.h"

#include "framework/routines/audit_log.h"
#include "framework/routines/files.h"
#include "framework/routines/spreadsheet.h"

#include <data/data.h>
#include <report/devices.h>
#include <report/document.h>
#include <ui/dialogs.h>
#include <ui/enter.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QFileInfo>

// Starts null. TF_RelatorioExportar fills it in its FormCreate and clears it in its FormDestroy.
TF_Print_Form5* F_Print_Form5 = nullptr;

namespace fw {

// Must run once per form, after the screen has set its OnClick handlers: whatever is bound at this
// moment is kept as the handler to call. A second call would keep the wrapper itself, which would
// then meet its own flag and abort each click. An OnClick assigned later replaces the wrapper and
// loses the guard.
void PrintButtons::wrapButtons(TForm& form, TSpeedButton* visualiza, TSpeedButton* imprime) {
    EventoVisualizaFilho = visualiza->OnClick;
    EventoImprimeFilho = imprime->OnClick;
    visualiza->OnClick = [this, &form](QObject* s) { runWrapped(form, EventoVisualizaFilho, s); };
    imprime->OnClick = [this, &form](QObject* s) { runWrapped(form, EventoImprimeFilho, s); };
    BotaoClicado = false;
}

void PrintButtons::runWrapped(TForm& form, const TNotifyEvent& handler, QObject* sender) {
    // The active control is cleared before the handler runs, so no field of the form is still the
    // active one while the report reads its parameters.
    form.setActiveControl(nullptr);
    // A click that arrives while a handler is still running ends here. Clear does not exist yet at
    // this point, so the flag of the running report stays set.
    if (BotaoClicado) Abort();
    BotaoClicado = true;
    // Resets the flag on every way out, also when the handler throws; otherwise one failed report
    // would leave both buttons dead.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{BotaoClicado};
    ui::fire(handler, sender);
}

}  // namespace fw

namespace {

// Asks before an existing file is replaced; false keeps it.
bool podeGravar(const QString& caminho) {
    if (!QFileInfo::exists(caminho)) return true;
    // Any answer other than Yes counts as a refusal, and the callers then return without writing
    // or showing a message.
    return MessageDlg(
               QString::fromUtf8("O Arquivo informado já existe. ") + "\n" + "Deseja sobrescrever o arquivo existente?",
               mtWarning, mbYes | mbNo) == mrYes;
}

void gravaPlanilha(const QString& caminho, const routines::Planilha& planilha) {
    // Only the last extension counts, in any case: "dados.v2.XLS" is written as xls, while
    // "dados.xlsx" and a name without extension go to the xlsx writer. The path itself is passed
    // on unchanged.
    if (QFileInfo(caminho).suffix().compare("xls", Qt::CaseInsensitive) == 0)
        routines::gravaXls(caminho, planilha);
    else
        routines::gravaXlsx(caminho, planilha);
}

// Walks every row of the query from the first.
template <class Row>
void percorre(TQuery& query, Row row) {
    // A closed query gives no rows rather than an error, so the sheet then holds at most its
    // titles.
    if (!query.Active()) return;
    // Must outlive the loop: it guards the query's cursor, which the walk moves, and its
    // destructor also runs if a row throws.
    fw::CursorParado parado(&query);
    for (query.First(); !query.Eof(); query.Next()) row();
}

// Types a cell by the field's declared type, so numbers and dates reach the sheet as such and
// other types as their display text. A null gives an empty QVariant, which keeps a missing amount
// distinct from 0.
QVariant valorTipado(const TField& f) {
    if (f.IsNull()) return {};
    switch (f.DataType()) {
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return f.AsFloat();
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return f.AsInteger();
    case ftDate:
    case ftDateTime:
        return f.AsDateTime();
    default:
        return f.DisplayText();
    }
}

// Types a cell by what its text looks like, whatever the field's declared type. The number test
// comes first, so a text that both tests accept becomes a number; one that neither accepts stays
// text.
QVariant valorDoTexto(const TField& f) {
    if (f.IsNull()) return {};
    const QString text = f.AsString();
    double number = 0;
    if (data::tryStrToFloat(text, number)) return number;
    QDateTime date;
    if (data::tryStrToDateTime(text, date)) return date;
    return text;
}

// The caption, the print dialog and the buttons both generations have, with
// the screen's own ones between "&Imprime" and "&Sair".
template <class Form, class Extra>
void montaBotoes(Form* f, Extra extra) {
    f->setCaption("Relatorio");
    f->KeyPreview = true;
    f->B_Visualiza = fw::speedButton(f->ToolBar1, "B_Visualiza", "&Visualiza", QStyle::SP_FileDialogContentsView);
    f->B_Imprime = fw::speedButton(f->ToolBar1, "B_Imprime", "&Imprime", QStyle::SP_FileIcon);
    extra();
    f->B_Sair = fw::speedButton(f->ToolBar1, "B_Sair", "&Sair", QStyle::SP_DialogCloseButton);
    f->PrintDialog1 = new TPrintDialog(f);
    f->PrintDialog1->setObjectName("PrintDialog1");
    // The lambdas call virtual methods at click time, when the screen is fully built, so a
    // screen's override is reached although the binding is made in the base constructor.
    f->B_Visualiza->OnClick = [f](QObject* s) { f->B_VisualizaClick(s); };
    f->B_Imprime->OnClick = [f](QObject* s) { f->B_ImprimeClick(s); };
    f->B_Sair->OnClick = [f](QObject* s) { f->B_SairClick(s); };
}

}  // namespace

// ---- generation 5

TF_Print_Form5::TF_Print_Form5(QWidget* owner) : TF_Global_Form5(owner) {
    setObjectName("F_Print_Form5");
    montaBotoes(this, [this] {
        B_Exportar = fw::speedButton(ToolBar1, "B_Exportar", "E&xportar", QStyle::SP_DialogSaveButton);
        B_Envia = fw::speedButton(ToolBar1, "B_Envia", "&Envia", QStyle::SP_ArrowForward);
    });

    siLang_F_Print_Form5 = fw::translator(this, "siLang_F_Print_Form5");
    TsiLang* t = siLang_F_Print_Form5;
    // Texts are given in the order Portuguese, Spanish, English, and are looked up by object name,
    // so a renamed control needs its entry renamed too.
    t->Caption(objectName(), "Relatorio", "Informe", "Report");
    fw::caption(t, "B_Visualiza", fw::texts::Visualiza);
    fw::caption(t, "B_Imprime", fw::texts::Imprime);
    fw::caption(t, "B_Exportar", {"E&xportar", "E&xportar", "E&xport"});
    fw::caption(t, "B_Envia", {"&Envia", "&Envía", "S&end"});
    fw::caption(t, "B_Sair", fw::texts::Sair);
}

void TF_Print_Form5::FormCreate(QObject*) {
    Application.ProcessMessages();
    // Done here and not in the constructor, so that handlers a derived screen binds in its own
    // constructor are the ones wrapped. A screen that overrides FormCreate must call this one to
    // keep the guard.
    wrapButtons(*this, B_Visualiza, B_Imprime);
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& Key) {
    ui::EnterAsTab(*this, Key, ui::EnterGridColumns | ui::EnterMemoKeeps);
}

// Empty on purpose of design: a screen produces its report by overriding these two or by binding
// its own OnClick before FormCreate.
void TF_Print_Form5::B_VisualizaClick(QObject*) {}
void TF_Print_Form5::B_ImprimeClick(QObject*) {}
void TF_Print_Form5::B_ConfiguraClick(QObject*) { PrintDialog1->Execute(); }
void TF_Print_Form5::B_SairClick(QObject*) { Close(); }
void TF_Print_Form5::ToolButton6Click(QObject*) { Close(); }

void TF_Print_Form5::Preview(QObject*, report::Document& Report) { PreviewRelatorio(Report); }

void TF_Print_Form5::exportar_relatorio(TQuery* Query, report::Document* Report, int TotalColunas) {
    // The dialog has no owner, so it is freed here both after a normal close and before an
    // exception is passed on. The query and the report are only lent to it and must live until
    // ShowModal returns.
    auto* dialog = TForm::Create<TF_RelatorioExportar>(nullptr);
    try {
        dialog->Q_Registro = Query;
        dialog->ppRelatorio = Report;
        dialog->NumeroTotalColunas = TotalColunas;
        dialog->ShowModal();
    } catch (...) {
        dialog->Free();
        throw;
    }
    dialog->Free();
}

void TF_Print_Form5::exportar_pdf(report::Document& Report, const QString& Caminho) {
    if (!podeGravar(Caminho)) return;
    // The report is laid out afresh for the file, so it needs no earlier preview. An exception
    // leaves before the success message.
    report::writePdf(Report.layOut(), Caminho);
    ShowMessage(QString::fromUtf8("Relatório exportado com sucesso"));
}

// Exports every field, typed by valorTipado. Errors from reading the rows and from writing the
// file end in the same message and skip the offer to open the sheet, so callers see no
// std::exception from that part.
void TF_Print_Form5::exportar_excel2(TQuery* Query, const QString& Caminho) {
    try {
        routines::Planilha planilha;
        planilha.nome = QString::fromUtf8("Relatório");
        for (int c = 0; c < Query->FieldCount(); ++c) planilha.titulos << Query->Fields(c)->DisplayName();
        percorre(*Query, [&] {
            QVariantList linha;
            for (int c = 0; c < Query->FieldCount(); ++c) linha << valorTipado(*Query->Fields(c));
            planilha.linhas.push_back(std::move(linha));
        });
        gravaPlanilha(Caminho, planilha);
    } catch (const std::exception&) {
        MessageDlg("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.",
                   mtInformation, mbOK);
        return;
    }
    if (Application.MessageBox(QString::fromUtf8("Exportação concluída! ") + "\n" + "Deseja visualizar a planilha?",
                               QString::fromUtf8(".:: Processo Concluído ::."), MB_YESNO | MB_ICONQUESTION) == IDYES)
        AbrePlanilha(Caminho);
}

void TF_Print_Form5::exportar_excel(TQuery* Query, const QString& Caminho, int TotalColunas) {
    if (!podeGravar(Caminho)) return;
    // Caps the request at the fields there are: with 12 fields, 5 gives 5 columns, 20 gives 12,
    // and 0 or a negative number gives all 12.
    const int colunas = TotalColunas > 0 ? std::min(TotalColunas, Query->FieldCount()) : Query->FieldCount();
    routines::Planilha planilha;
    for (int c = 0; c < colunas; ++c) planilha.titulos << Query->Fields(c)->DisplayName();
    {
        // The inner block ends the hourglass before the message is shown. Unlike in
        // exportar_excel2, an exception from reading or writing goes on to the caller.
        ui::Hourglass hourglass;
        percorre(*Query, [&] {
            QVariantList linha;
            for (int c = 0; c < colunas; ++c) linha << valorDoTexto(*Query->Fields(c));
            planilha.linhas.push_back(std::move(linha));
        });
        gravaPlanilha(Caminho, planilha);
    }
    ShowMessage(QString::fromUtf8("Relatório exportado com sucesso"));
}

void TF_Print_Form5::AbrePlanilha(const QString& Caminho) {
    bool aberto = false;
    try {
        // A false result and an exception lead to the same warning, so a sheet that cannot be
        // opened does not make the finished export look failed.
        aberto = AbreArquivo(Caminho, this);
    } catch (const std::exception&) {
        aberto = false;
    }
    if (!aberto)
        Application.MessageBox(QString::fromUtf8("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.") + "\n" +
                                   QString::fromUtf8("Verifique se algum destes softwares estão instalado!"),
                               QString::fromUtf8(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
}

// ---- generation 2

TF_Print_Form::TF_Print_Form(QWidget* owner) : TF_Global_Form(owner) {
    setObjectName("F_Print_Form");
    montaBotoes(this, [] {});

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    // Each item is given the button it stands for, so montaBotoes has to run before the menu is
    // built.
    Visualiza1 = fw::menuItemFor(PopupMenu1, "Visualiza1", "&Visualiza", "Ctrl+L", B_Visualiza);
    Imprime1 = fw::menuItemFor(PopupMenu1, "Imprime1", "&Imprime", "Ctrl+P", B_Imprime);
    Sair1 = fw::menuItemFor(PopupMenu1, "Sair1", "&Sair", "Esc", B_Sair);
    setPopupMenu(PopupMenu1);

    siLang_F_Print_Form = fw::translator(this, "siLang_F_Print_Form");
    TsiLang* t = siLang_F_Print_Form;
    t->Caption(objectName(), "Relatorio", "Informe", "Report");
    for (const char* name : {"B_Visualiza", "Visualiza1"}) fw::caption(t, name, fw::texts::Visualiza);
    for (const char* name : {"B_Imprime", "Imprime1"}) fw::caption(t, name, fw::texts::Imprime);
    for (const char* name : {"B_Sair", "Sair1"}) fw::caption(t, name, fw::texts::Sair);
}

void TF_Print_Form::FormCreate(QObject*) {
    Application.ProcessMessages();
    wrapButtons(*this, B_Visualiza, B_Imprime);
}

void TF_Print_Form::FormShow(QObject*) {
    // One permission, looked up under the form's own name, governs both buttons, because the
    // preview can print too. A screen that overrides FormShow must call this one to keep the
    // check.
    const bool pode = PermiteImprimir(Name());
    B_Imprime->setEnabled(pode);
    B_Visualiza->setEnabled(pode);
}

void TF_Print_Form::FormKeyPress(QObject*, QChar& Key) { ui::EnterAsTab(*this, Key, ui::EnterGridColumns); }

void TF_Print_Form::B_VisualizaClick(QObject*) {}
void TF_Print_Form::B_ImprimeClick(QObject*) {}
void TF_Print_Form::B_ConfiguraClick(QObject*) { PrintDialog1->Execute(); }
void TF_Print_Form::B_SairClick(QObject*) { Close(); }
