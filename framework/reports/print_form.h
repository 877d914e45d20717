#pragma once
// Report screen bases: a parameter form with "&Visualiza" and "&Imprime".
// The base wraps the screen's handlers of the two buttons so that a click
// while a report is being produced is ignored. Generation 5 adds the preview,
// export of a query to a spreadsheet and of a report to PDF, and opening the
// exported sheet.

#include "framework/forms/global_form.h"

class TPrintDialog;
class TQuery;
class TsiLang;

namespace report {
class Document;
}

namespace fw {
// The click wrapper of both generations.
class PrintButtons {
public:
    bool BotaoClicado = false;  // a report is being produced
    TNotifyEvent EventoVisualizaFilho;
    TNotifyEvent EventoImprimeFilho;

protected:
    // Keeps the handlers bound to the buttons and binds the wrappers instead.
    void wrapButtons(TForm& form, TSpeedButton* visualiza, TSpeedButton* imprime);
    void runWrapped(TForm& form, const TNotifyEvent& handler, QObject* sender);
};
}  // namespace fw

class TF_Print_Form5 : public TF_Global_Form5, public fw::PrintButtons {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* owner = nullptr);

    TSpeedButton* B_Visualiza;
    TSpeedButton* B_Imprime;
    TSpeedButton* B_Exportar;  // bound by screens
    TSpeedButton* B_Envia;  // bound by screens
    TSpeedButton* B_Sair;
    TPrintDialog* PrintDialog1;
    TsiLang* siLang_F_Print_Form5;

    // Set and used by screens.
    TQuery* MainTable = nullptr;
    report::Document* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    QString caminho;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void B_ConfiguraClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    virtual void ToolButton6Click(QObject* Sender);

    // The framework's preview of the report.
    void Preview(QObject* Sender, report::Document& Report);
    // The "Exportar" dialog over the query and the report.
    void exportar_relatorio(TQuery* Query, report::Document* Report, int TotalColunas);
    // The report as a PDF file, asking before overwriting one.
    void exportar_pdf(report::Document& Report, const QString& Caminho);
    // The query's rows as a sheet (.xls by that extension, .xlsx otherwise),
    // then offers to open it.
    void exportar_excel2(TQuery* Query, const QString& Caminho);
    // The query's first TotalColunas columns (0: all), each value a number or
    // a date when its text reads as one, asking before overwriting a file.
    void exportar_excel(TQuery* Query, const QString& Caminho, int TotalColunas);
    // Opens a sheet with the desktop's spreadsheet program.
    void AbrePlanilha(const QString& Caminho);
};

class TF_Print_Form : public TF_Global_Form, public fw::PrintButtons {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* owner = nullptr);

    TSpeedButton* B_Visualiza;
    TSpeedButton* B_Imprime;
    TSpeedButton* B_Sair;
    TPrintDialog* PrintDialog1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Visualiza1;
    TMenuItem* Imprime1;
    TMenuItem* Sair1;
    TsiLang* siLang_F_Print_Form;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void B_ConfiguraClick(QObject* Sender);
    void B_SairClick(QObject* Sender) override;
};

extern TF_Print_Form5* F_Print_Form5;
