/*
 * Asks for a path and a format, then hands the lent query or report to the export methods of a
 * print form. The caller sets the query and report before showing the dialog. FormCreate makes a
 * TF_Print_Form5 just for its export methods, B_SalvarClick calls them through the global
 * F_Print_Form5, and FormDestroy frees it.
 */
#include "framework/reports/relatorio_exportar.h"

#include "framework/reports/print_form.h"

#include "framework/forms/base_layout.h"
#include <ui/dialogs.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QGridLayout>

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TF_Consult_Form5(owner) {
    setObjectName("F_RelatorioExportar");
    setCaption("Exportar");
    resize(560, 170);
    // The inherited consultation buttons have no use here and are hidden rather than removed, so
    // base code that refers to them still finds them.
    for (TSpeedButton* b : {B_Localiza, b_detalhe, b_imprime, b_grafico}) b->setVisible(false);
    B_Salvar = fw::speedButton(ToolBar1, "B_Salvar", "&Salvar", QStyle::SP_DialogSaveButton);
    ToolBar1->moveControl(B_Salvar, 0);
    B_Salvar->OnClick = [this](QObject* s) { B_SalvarClick(s); };

    auto* body = new TPanel(this);
    body->setObjectName("Panel_Dados");
    body->setBevelOuter(bvNone);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    L_Caminho = new TLabel(body, "Caminho");
    L_Caminho->setObjectName("L_Caminho");
    E_Caminho = new TEdit(body);
    E_Caminho->setObjectName("E_Caminho");
    L_Caminho->setFocusControl(E_Caminho);
    B_Arquivo = new TSpeedButton(body);
    B_Arquivo->setObjectName("B_Arquivo");
    B_Arquivo->setGlyph(style()->standardIcon(QStyle::SP_DirOpenIcon));
    B_Arquivo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    B_Arquivo->OnClick = [this](QObject* s) { B_ArquivoClick(s); };
    L_Formato = new TLabel(body, "Formato");
    L_Formato->setObjectName("L_Formato");
    CB_Formato = new TComboBox(body);
    CB_Formato->setObjectName("CB_Formato");
    // B_SalvarClick compares the chosen text with "PDF" and treats anything else as a spreadsheet,
    // and FormShow selects index 0. Renaming or reordering these items changes both.
    CB_Formato->setItems({"Excel", "PDF"});
    L_Formato->setFocusControl(CB_Formato);
    grid->addWidget(L_Caminho, 0, 0);
    grid->addWidget(E_Caminho, 0, 1);
    grid->addWidget(B_Arquivo, 0, 2);
    grid->addWidget(L_Formato, 1, 0);
    grid->addWidget(CB_Formato, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    fw::layoutOf(this)->addWidget(body, 1);

    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->setObjectName("SaveDialog1");
    SaveDialog1->DefaultExt = "xlsx";

    siLang_F_RelatorioExportar = fw::translator(this, "siLang_F_RelatorioExportar");
    TsiLang* t = siLang_F_RelatorioExportar;
    t->Caption(objectName(), "Exportar", "Exportar", "Export");
    fw::caption(t, "B_Salvar", {"&Salvar", "&Guardar", "&Save"});
    t->Hint("B_Salvar", "Salvar", "Guardar", "Save");
    t->Hint("B_Arquivo", "Selecionar o arquivo", "Seleccionar el archivo", "Choose the file");
    fw::caption(t, "L_Caminho", {"Caminho", "Ruta", "Path"});
    fw::caption(t, "L_Formato", {"Formato", "Formato", "Format"});
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::FormCreate(QObject* Sender) {
    TF_Consult_Form5::FormCreate(Sender);
    // This instance has no owner and is not shown by this form; it lives until FormDestroy.
    F_Print_Form5 = TForm::Create<TF_Print_Form5>(nullptr);
}

void TF_RelatorioExportar::FormDestroy(QObject* Sender) {
    TF_Consult_Form5::FormDestroy(Sender);
    if (F_Print_Form5) {
        F_Print_Form5->Free();
        // Cleared after the free so that the global does not keep pointing at a deleted form.
        F_Print_Form5 = nullptr;
    }
}

void TF_RelatorioExportar::FormShow(QObject* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    CB_Formato->setItemIndex(0);
}

void TF_RelatorioExportar::B_ArquivoClick(QObject*) {
    if (SaveDialog1->Execute()) E_Caminho->setText(SaveDialog1->FileName);
}

void TF_RelatorioExportar::B_SalvarClick(QObject* Sender) {
    // The inherited step runs before the path is read, so it also runs when the path turns out to
    // be empty.
    B_LocalizaClick(Sender);
    const QString caminho = E_Caminho->Text().trimmed();
    // The path is trimmed first, so one made only of spaces counts as missing; the focus returns
    // to the field for another try.
    if (caminho.isEmpty()) {
        MessageDlg(QString::fromUtf8("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                   mtInformation, mbOK);
        setActiveControl(E_Caminho);
        return;
    }
    if (CB_Formato->Text() == "PDF") {
        // Without a report the click ends quietly, as it does below for a spreadsheet without a
        // query, so a caller may supply just one of them. For a PDF, "lista" becomes "lista.pdf"
        // and "lista.PDF" stays.
        if (!ppRelatorio) return;
        // A name already ending in .pdf is taken as it is.
        const QString arquivo = caminho.endsWith(".pdf", Qt::CaseInsensitive) ? caminho : caminho + ".pdf";
        F_Print_Form5->exportar_pdf(*ppRelatorio, arquivo);
    } else {
        if (!Q_Registro) return;
        F_Print_Form5->exportar_excel2(Q_Registro, caminho);
    }
}
