/*
 * Shows a laid out report in a modal window where the user pages, zooms, prints and, if the caller
 * allows it, saves to PDF. PreviewRelatorio is the way in: it creates the form, passes the save
 * filter, runs Execute and answers whether the report was printed or saved, which the form keeps
 * in saiu_. Buttons, menu items and keys act on ppViewer1, and the viewer's signals bring the page
 * field and the status line up to date, so the current page is held in the viewer alone. The
 * constructor builds the controls, wires them and registers their texts in three languages.
 */
#include "framework/reports/preview.h"

#include "framework/forms/base_layout.h"
#include <report/devices.h>
#include <report/document.h>
#include <report/preview_widget.h>
#include <ui/dialogs.h>
#include <ui/lang.h>

#include <QIntValidator>
#include <QVBoxLayout>

TF_Preview* F_Preview = nullptr;

namespace {

// Indexed by the item position in CB_Zoom: item 4, "25%", gives 25. The two leading zeros hold the
// places of the page-width and whole-page items, which CB_ZoomChange handles as modes before it
// looks here.
const int kZoomPercent[] = {0, 0, 100, 10, 25, 50, 75, 100, 150};

QStringList utf8(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) list << QString::fromUtf8(t);
    return list;
}

}  // namespace

TF_Preview::TF_Preview(QWidget* owner) : TForm(owner) {
    setObjectName("F_Preview");
    setCaption(QString::fromUtf8("Visualização"));
    resize(1000, 720);
    setWindowState(Qt::WindowMaximized);

    fw::buildToolbarFrameInto(this);
    B_Sair = fw::speedButton(ToolBar1, "B_Sair", "&Sair", QStyle::SP_DialogCloseButton);
    B_Imprime = fw::speedButton(ToolBar1, "B_Imprime", "&Imprime", QStyle::SP_FileIcon);
    B_Salva = fw::speedButton(ToolBar1, "B_Salva", "S&alva", QStyle::SP_DialogSaveButton);
    // Stays hidden until PropoeSalvar receives a filter that isn't empty.
    B_Salva->setVisible(false);
    B_Primeira = fw::speedButton(ToolBar1, "B_Primeira", QString(), QStyle::SP_MediaSkipBackward);
    B_Anterior = fw::speedButton(ToolBar1, "B_Anterior", QString(), QStyle::SP_MediaSeekBackward);
    E_Paginacao = new TEdit(ToolBar1);
    E_Paginacao->setObjectName("E_Paginacao");
    // Limits the field to digits but knows nothing of the page count; goToTypedPage deals with
    // numbers outside the report.
    E_Paginacao->setValidator(new QIntValidator(0, 999999, E_Paginacao));
    E_Paginacao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    E_Paginacao->setFixedWidth(60);
    E_Paginacao->setText("1");
    ToolBar1->insertControl(E_Paginacao);
    B_Proxima = fw::speedButton(ToolBar1, "B_Proxima", QString(), QStyle::SP_MediaSeekForward);
    B_Ultima = fw::speedButton(ToolBar1, "B_Ultima", QString(), QStyle::SP_MediaSkipForward);
    CB_Zoom = new TComboBox(ToolBar1);
    CB_Zoom->setObjectName("CB_Zoom");
    CB_Zoom->setMinimumWidth(150);
    CB_Zoom->setItems(
        utf8({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%", "100%", "150%"}));
    ToolBar1->insertControl(CB_Zoom);
    for (QWidget* w : {static_cast<QWidget*>(B_Primeira), static_cast<QWidget*>(B_Anterior),
                       static_cast<QWidget*>(B_Proxima), static_cast<QWidget*>(B_Ultima)})
        static_cast<TSpeedButton*>(w)->setToolButtonStyle(Qt::ToolButtonIconOnly);

    ppViewer1 = new report::PreviewWidget(this);
    ppViewer1->setObjectName("ppViewer1");
    ppViewer1->setDeadSpace(30);
    ppViewer1->setZoomMode(report::PreviewWidget::ZoomMode::PageWidth);
    L_Status = new TLabel(this);
    L_Status->setObjectName("L_Status");
    L_Status->setContentsMargins(6, 3, 6, 3);
    fw::layoutOf(this)->addWidget(ppViewer1, 1);
    fw::layoutOf(this)->addWidget(L_Status);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Imprime1 = fw::menuItemFor(PopupMenu1, "Imprime1", "Imprime", "Ctrl+P", B_Imprime);
    IrPagina1 = fw::menuItem(PopupMenu1, "IrPagina1", "Ir para página ...", "Ctrl+G");
    Zoom1 = fw::menuItem(PopupMenu1, "Zoom1", "Zoom", "Ctrl+Z");
    Sair1 = fw::menuItemFor(PopupMenu1, "Sair1", "Sair", "Esc", B_Sair);
    setPopupMenu(PopupMenu1);

    B_Sair->OnClick = [this](QObject*) { Close(); };
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    B_Salva->OnClick = [this](QObject* s) { B_SalvaClick(s); };
    B_Primeira->OnClick = [this](QObject*) { ppViewer1->firstPage(); };
    B_Anterior->OnClick = [this](QObject*) { ppViewer1->priorPage(); };
    B_Proxima->OnClick = [this](QObject*) { ppViewer1->nextPage(); };
    B_Ultima->OnClick = [this](QObject*) { ppViewer1->lastPage(); };
    // This item and Zoom1 have no button of their own; they just move the focus to the control
    // where the user types or picks.
    IrPagina1->OnClick = [this](QObject*) { setActiveControl(E_Paginacao); };
    Zoom1->OnClick = [this](QObject*) { setActiveControl(CB_Zoom); };
    E_Paginacao->OnEnter = [this](QObject* s) { E_PaginacaoEnter(s); };
    E_Paginacao->OnExit = [this](QObject* s) { E_PaginacaoExit(s); };
    E_Paginacao->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { E_PaginacaoKeyDown(s, k, m); };
    CB_Zoom->OnChange = [this](QObject* s) { CB_ZoomChange(s); };
    // Page changes reach the field from here whether a button, a key or the viewer itself caused
    // them, so the handlers above needn't update it.
    ui::on(ppViewer1, &report::PreviewWidget::pageChanged, this,
           [this](int page) { E_Paginacao->setText(QString::number(page)); });
    // The signal's own text is ignored in favour of the translated one from StatusTexto.
    ui::on(ppViewer1, &report::PreviewWidget::statusChanged, this,
           [this](const QString&) { L_Status->setCaption(StatusTexto()); });

    // Entries find their control by the object name given above, so renaming a control means
    // changing it in both places.
    siLang_F_Preview = fw::translator(this, "siLang_F_Preview");
    TsiLang* t = siLang_F_Preview;
    t->Caption(objectName(), QString::fromUtf8("Visualização"), QString::fromUtf8("Visualización"), "Preview");
    fw::caption(t, "B_Sair", fw::texts::Sair);
    fw::caption(t, "B_Imprime", fw::texts::Imprime);
    t->Hint("B_Sair", "Fechar a janela", "Cerrar la ventana", "Close the window");
    t->Hint("B_Imprime", QString::fromUtf8("Imprimir o relatório"), "Imprimir el informe", "Print the report");
    t->Caption("B_Salva", "S&alva", "&Guarda", "S&ave");
    t->Hint("B_Salva", QString::fromUtf8("Salvar o relatório em arquivo"), "Guardar el informe en un archivo",
            "Save the report to a file");
    // %1 takes the current page and %2 the page count in StatusTexto; each translation must keep
    // both markers with that meaning.
    t->Text("IDS_STATUS", QString::fromUtf8("Página %1 de %2"), QString::fromUtf8("Página %1 de %2"), "Page %1 of %2");
    t->Text("IDS_SALVAR", QString::fromUtf8("Salvar relatório"), "Guardar informe", "Save report");
    t->Hint("B_Primeira", QString::fromUtf8("Primeira página"), QString::fromUtf8("Primera página"), "First page");
    t->Hint("B_Anterior", QString::fromUtf8("Página anterior"), QString::fromUtf8("Página anterior"), "Previous page");
    t->Hint("B_Proxima", QString::fromUtf8("Próxima página"), QString::fromUtf8("Página siguiente"), "Next page");
    t->Hint("B_Ultima", QString::fromUtf8("Última página"), QString::fromUtf8("Última página"), "Last page");
    t->Hint("E_Paginacao", QString::fromUtf8("Ir para a página ..."), QString::fromUtf8("Ir a la página ..."),
            "Go to page ...");
    t->Hint("CB_Zoom", "Zoom", "Zoom", "Zoom");
    // Items must keep the same order in every language, since CB_ZoomChange goes by position and
    // not by text.
    t->Items(
        "CB_Zoom",
        utf8({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%", "100%", "150%"}),
        utf8({"Ancho de Página", "Página Entera", "Tamaño Normal", "10%", "25%", "50%", "75%", "100%", "150%"}),
        utf8({"Page Width", "Whole Page", "Normal Size", "10%", "25%", "50%", "75%", "100%", "150%"}));
    t->Caption("Imprime1", "Imprime", "Imprime", "Print");
    t->Caption("IrPagina1", QString::fromUtf8("Ir para página ..."), QString::fromUtf8("Ir a la página ..."),
               "Go to page ...");
    t->Caption("Zoom1", "Zoom", "Zoom", "Zoom");
    t->Caption("Sair1", "Sair", "Salir", "Exit");
}

TF_Preview::~TF_Preview() {
    // Another preview may have taken over the global meanwhile; it is cleared just when it still
    // points to this form.
    if (F_Preview == this) F_Preview = nullptr;
}

// The document is bound before the window opens because FormShow reads the current page and the
// page count from the viewer.
void TF_Preview::Execute(report::Document& Report) {
    ppViewer1->setDocument(Report);
    ShowModal();
}

// Brings the combo, the viewer and the page field to a matching start; the zoom mode is set
// explicitly beside the combo's index.
void TF_Preview::FormShow(QObject*) {
    executed_ = false;
    CB_Zoom->setItemIndex(0);
    ppViewer1->setZoomMode(report::PreviewWidget::ZoomMode::PageWidth);
    E_Paginacao->setText(QString::number(ppViewer1->currentPage()));
    L_Status->setCaption(StatusTexto());
}

void TF_Preview::PropoeSalvar(const QString& Filtro) {
    filtroSalvar_ = Filtro;
    B_Salva->setVisible(!Filtro.isEmpty());
}

QString TF_Preview::StatusTexto() const {
    const int paginas = ppViewer1->pageCount();
    // Without pages the status line is left blank instead of reading "1 of 0".
    if (paginas == 0) return QString();
    return siLang_F_Preview->GetTextOrDefault("IDS_STATUS").arg(ppViewer1->currentPage()).arg(paginas);
}

void TF_Preview::B_ImprimeClick(QObject*) {
    // A print that answers false leaves saiu_ as it was, so an earlier save still counts.
    if (ppViewer1->print(Printer)) saiu_ = true;
}

void TF_Preview::B_SalvaClick(QObject*) {
    if (filtroSalvar_.isEmpty() || !ppViewer1->pages()) return;
    TSaveDialog dialogo;
    dialogo.Title = siLang_F_Preview->GetTextOrDefault("IDS_SALVAR");
    dialogo.Filter = filtroSalvar_;
    dialogo.DefaultExt = QStringLiteral("pdf");
    if (!dialogo.Execute()) return;
    // The output is PDF whatever filter the caller gave. saiu_ is set after the write, so an
    // exception from it leaves the flag unchanged.
    report::writePdf(*ppViewer1->pages(), dialogo.FileName);
    saiu_ = true;
}

void TF_Preview::E_PaginacaoEnter(QObject*) {
    // The whole report is laid out when it is bound, so page counts and going
    // to a page work from the first focus on.
    executed_ = true;
}

void TF_Preview::E_PaginacaoExit(QObject*) { goToTypedPage(); }

// Enter and leaving the field both end here. The field is rewritten from the viewer even when the
// text is no number: clearing it on page 3 brings back "3".
void TF_Preview::goToTypedPage() {
    bool ok = false;
    const int page = E_Paginacao->text().trimmed().toInt(&ok);
    if (ok) ppViewer1->goToPage(page);
    E_Paginacao->setText(QString::number(ppViewer1->currentPage()));
}

void TF_Preview::E_PaginacaoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
    report::PreviewWidget& v = *ppViewer1;
    // True for Ctrl alone: Ctrl+Shift+End goes to the bottom of the page, not to the last page.
    // The keypad modifier is outside the mask, so Ctrl with the keypad's Home or End still counts.
    const bool ctrl = (Shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        goToTypedPage();
        break;
    case Qt::Key_PageUp:
        // Reading continues across pages: at the top of page 3 this goes to the bottom of page 2,
        // while elsewhere, or on page 1, it scrolls ten steps. Page Down mirrors it.
        if (v.atTop() && v.currentPage() > 1) {
            v.priorPage();
            v.scrollToBottom();
        } else {
            v.scrollSteps(-10);
        }
        break;
    case Qt::Key_PageDown:
        if (v.atBottom() && v.currentPage() < v.pageCount()) {
            v.nextPage();
            v.scrollToTop();
        } else {
            v.scrollSteps(10);
        }
        break;
    case Qt::Key_Home:
        if (ctrl)
            v.firstPage();
        else
            v.scrollToTop();
        break;
    case Qt::Key_End:
        if (ctrl)
            v.lastPage();
        else
            v.scrollToBottom();
        break;
    case Qt::Key_Up:
        v.scrollSteps(-1);
        break;
    case Qt::Key_Down:
        v.scrollSteps(1);
        break;
    case Qt::Key_Left:
        v.scrollStepsHorizontal(-1);
        break;
    case Qt::Key_Right:
        v.scrollStepsHorizontal(1);
        break;
    default:
        // Returns with Key untouched so that digits and editing keys still reach the page field.
        return;
    }
    // Zero marks the key as used, which keeps the arrows, Home and End from also moving the caret
    // in the field.
    Key = 0;
}

void TF_Preview::CB_ZoomChange(QObject*) {
    using Mode = report::PreviewWidget::ZoomMode;
    // An index of -1, with no item chosen, matches no branch and leaves the zoom alone.
    const int index = CB_Zoom->ItemIndex();
    if (index == 0)
        ppViewer1->setZoomMode(Mode::PageWidth);
    else if (index == 1)
        ppViewer1->setZoomMode(Mode::WholePage);
    else if (index > 1 && index < int(std::size(kZoomPercent)))
        ppViewer1->setZoomPercent(kZoomPercent[index]);
    // The scrolling keys are handled by the page field, so the focus returns there after a zoom is
    // picked.
    setActiveControl(E_Paginacao);
}

bool PreviewRelatorio(report::Document& Report, const QString& filtroSalvar) {
    F_Preview = TForm::Create<TF_Preview>(nullptr);
    // A local pointer is kept because the global can be changed by another preview while this one
    // is open.
    TF_Preview* form = F_Preview;
    form->PropoeSalvar(filtroSalvar);
    try {
        form->Execute(Report);
    } catch (...) {
        // Frees the form before passing the exception on; the normal path frees it below.
        form->Free();
        throw;
    }
    // Read before Free, as the answer lives in the form.
    const bool saiu = form->Saiu();
    form->Free();
    return saiu;
}
