#pragma once
// "Exportar": saves a report screen's query as a spreadsheet or its report as
// a PDF file, through the print base's export routines.

#include "framework/forms/consult_form.h"

class TQuery;
class TSaveDialog;
class TsiLang;

namespace report {
class Document;
}

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);
    ~TF_RelatorioExportar() override;

    TQuery* Q_Registro = nullptr;  // the data for a spreadsheet
    report::Document* ppRelatorio = nullptr;  // the report for a PDF
    int NumeroTotalColunas = 0;  // set by the caller, not used here

    TLabel* L_Caminho;
    TEdit* E_Caminho;
    TSpeedButton* B_Arquivo;
    TLabel* L_Formato;
    TComboBox* CB_Formato;
    TSpeedButton* B_Salvar;
    TSaveDialog* SaveDialog1;
    TsiLang* siLang_F_RelatorioExportar;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    virtual void B_ArquivoClick(QObject* Sender);
    virtual void B_SalvarClick(QObject* Sender);
};
