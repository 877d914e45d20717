#pragma once
// "Nota Fiscal de Entrada": the entry notes of one company by kind (service
// or automatic, the notes settlements post) and situation (cancelled,
// denied); opens the editor on a note and cancels the selected notes.

#include "framework/forms/entry_grid5.h"

#include <ui/dbgrid.h>

class QRadioButton;
class TCheckBox;
class TDBGrid;
class TDBLookupComboBox;
class TImpressaoNotaEntrada;

// The colour a listed note is written in (selection aside).
QColor CorDaNota(const QVariant& automatica, const QString& situacao);

class TF_NotaEntrada : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_NotaEntrada(QWidget* owner = nullptr);
    ~TF_NotaEntrada() override;

    TDBLookupComboBox* DBLookupComboBox1;
    QRadioButton* RadioButton1;  // "Serviço"
    QRadioButton* RadioButton2;  // "Automática"
    QRadioButton* RadioButton3;  // "Canceladas"
    QRadioButton* RbDenegadas;  // "Denegadas"
    TCheckBox* CheckBox1;  // "Imprimir Somente Espelho"
    TSpeedButton* SpeedButton2;  // "&Cancela Nota"
    TDBGrid* DBGrid1;
    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TQuery* Q_Parametros;
    TQuery* Q_BacMainTable;

    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    int plano_contas_unificado = 0;
    double num_nota = 0;
    double numero_nota = 0;  // the note being printed
    QString tipo_nota;

    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender);
    void MainTableAfterInsert(TDataSet* DataSet);
    void MainTableBeforePost(TDataSet* DataSet);
    // The number for a new note of the chosen company.
    double ProximoNumeroNF();
    // Adjusts the editor's cost object to the account of the budget item.
    void verifica_conta_contabil(double codigo_empenho);
    TQuery* Q_ContaContabil;
    void SpeedButton2Click(QObject* Sender);
    void MainTableAfterScroll(TDataSet* DataSet);
    void DBGrid1DrawColumnCell(QObject* Sender, int Row, TColumn* Column, TGridDrawState State, TCellStyle& Style);
    void RadioClick();

    // Print and freight export of the selected notes, and the print datasets.
    TImpressaoNotaEntrada* Impressao;
    void B_PrintClick(QObject* Sender) override;
    void B_Pesquisa_PrincipalClick(QObject* Sender);
    int VerificaDestacaFunrural();

    // The filter replacing "/*FILTRO*/" for the chosen radio button.
    QString Filtro() const;
    // The company chosen in the box.
    QVariant Empresa() const;
};

extern TF_NotaEntrada* F_NotaEntrada;
