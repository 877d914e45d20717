#pragma once
// "Nota Fiscal de Saída Manual": the manual outgoing notes (ORIGEM 'M') of a
// company in a period, filtered by the situation boxes, each row in its
// situation's colour. The hub the note's forms read through F_Nota_Avulsa.

#include "framework/forms/entry_grid2.h"
#include "framework/forms/list_screen.h"

class TCheckBox;
class TDataSource;
class TDateEdit;
class TDBLookupComboBox;
class TQuery;

class TCF_Nota_Avulsa : public fw::ListScreen<TF_EntryGrid2> {
    Q_OBJECT
public:
    explicit TCF_Nota_Avulsa(QWidget* owner = nullptr);

    TQuery* Q_Nota_Saida;
    TDataSource* DS_Nota_Saida;
    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TDBLookupComboBox* combo_empresas;
    TDateEdit* ADTDataInicial;
    TDateEdit* ADTDataFinal;
    TCheckBox* CkbAbertas;
    TCheckBox* CkbDivergentes;
    TCheckBox* CkbEmEmissao;
    TCheckBox* CkbEmitidas;
    TCheckBox* CkbCanceladas;
    TCheckBox* CkbDenegadas;
    TSpeedButton* B_Localiza;
    TSpeedButton* b_eDoc;
    TMenuItem* Localiza1;
    TMenuItem* eDoc1;
};

class TF_Nota_Avulsa : public TCF_Nota_Avulsa {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa(QWidget* owner = nullptr);
    ~TF_Nota_Avulsa() override;

    // The current company's NF-e use and environment, read on show (0 before).
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    double Incide_ISS = 0;

    void FormShow(QObject* Sender) override;
    void Q_Nota_SaidaBeforeOpen(TDataSet* DataSet);
    void Q_Nota_SaidaAfterScroll(TDataSet* DataSet);
    void B_LocalizaClick(QObject* Sender);

    // The situation box of a situation code ('P', 'D', 'G', 'I', 'C', 'R').
    TCheckBox* caixaDaSituacao(const QString& situacao) const;

private:
    void semDetalhe();
};

// The list while it lives; forms of the manual note read it.
extern TF_Nota_Avulsa* F_Nota_Avulsa;

// While the shipment-notes list it holds lives, an invoiced-note detail exists
// list checks before it accepts titles of origin 'F').
bool DetalheNotaFaturadaExiste();
