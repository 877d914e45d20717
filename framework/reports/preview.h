#pragma once
// The framework's report preview: page navigation, a page-number field, zoom
// steps and printing. The report is laid out once when it is bound; turning
// pages and zooming only repaint.

#include <ui/form.h>

#include <QPrinter>

class TsiLang;

namespace report {
class Document;
class PreviewWidget;
}  // namespace report

class TF_Preview : public TForm {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* owner = nullptr);
    ~TF_Preview() override;

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_Sair;
    TSpeedButton* B_Imprime;
    TSpeedButton* B_Salva;  // shown once a save type is proposed
    TSpeedButton* B_Primeira;
    TSpeedButton* B_Anterior;
    TSpeedButton* B_Proxima;
    TSpeedButton* B_Ultima;
    TEdit* E_Paginacao;
    TComboBox* CB_Zoom;
    report::PreviewWidget* ppViewer1;
    TLabel* L_Status;
    TPopupMenu* PopupMenu1;
    TMenuItem* Imprime1;
    TMenuItem* IrPagina1;
    TMenuItem* Zoom1;
    TMenuItem* Sair1;
    TsiLang* siLang_F_Preview;
    // The printer "&Imprime" prints on (through the print dialog).
    QPrinter Printer;

    // Binds the report (laying it out) and shows the form modally.
    void Execute(report::Document& Report);
    // Offers "&Salva", whose save dialog proposes this type (a platform
    // filter "PDF (*.pdf)|*.pdf"); only PDF files are written.
    void PropoeSalvar(const QString& Filtro);
    // "Página n de m" in the active language; empty without pages.
    QString StatusTexto() const;
    bool Executed() const { return executed_; }
    // The report reached a printer or a PDF file from this preview.
    bool Saiu() const { return saiu_; }

    void FormShow(QObject* Sender) override;
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void B_SalvaClick(QObject* Sender);
    virtual void E_PaginacaoEnter(QObject* Sender);
    virtual void E_PaginacaoExit(QObject* Sender);
    virtual void E_PaginacaoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void CB_ZoomChange(QObject* Sender);

private:
    void goToTypedPage();
    bool executed_ = false;
    bool saiu_ = false;
    QString filtroSalvar_;
};

extern TF_Preview* F_Preview;

// Creates the preview into F_Preview, runs it with the report and frees it,
// also when the preview fails. `filtroSalvar`: the save type it proposes
// (empty: no save). True when the report reached a printer or a PDF file.
bool PreviewRelatorio(report::Document& Report, const QString& filtroSalvar = {});
