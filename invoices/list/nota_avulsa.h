#pragma once
// "Nota Fiscal de Saída Manual": the manual outgoing notes (ORIGEM 'M') of a
// company in a period, filtered by the situation boxes, each row in its
// situation's colour. The hub the note's forms read through F_Nota_Avulsa.

#include "framework/forms/entry_grid2.h"
#include "framework/forms/list_screen.h"
#include "invoices/rules/nota_avulsa_regras.h"

class TCheckBox;
class TDataSource;
class TDateEdit;
class TDBLookupComboBox;
class TQuery;
class TUpdateSQL;
class TF_Nota_Avulsa_Detalhe;

class TCF_Nota_Avulsa : public fw::ListScreen<TF_EntryGrid2> {
    Q_OBJECT
public:
    explicit TCF_Nota_Avulsa(QWidget* owner = nullptr);

    TQuery* Q_Nota_Saida;
    TUpdateSQL* Upd_Nota_Saida;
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

    // The detail, made and freed with the list (also in F_Nota_Avulsa_Detalhe).
    TF_Nota_Avulsa_Detalhe* Detalhe = nullptr;
    // What the category exit proposed; the save takes it for real.
    invoices::ContextoNota Contexto;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void Q_Nota_SaidaBeforeOpen(TDataSet* DataSet);
    void Q_Nota_SaidaAfterScroll(TDataSet* DataSet);
    void Q_Nota_SaidaAfterInsert(TDataSet* DataSet);
    void Q_Nota_SaidaBeforePost(TDataSet* DataSet);
    void Q_Nota_SaidaAfterPost(TDataSet* DataSet);
    void B_LocalizaClick(QObject* Sender);
    void B_NovoClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void b_eDocClick(QObject* Sender);

    // Species, series and number of the current row from its category.
    void ValidarCategoria_ComValidacao();
    void ValidarCategoria_SemValidacao();

    // The situation box of a situation code ('P', 'D', 'G', 'I', 'C', 'R').
    TCheckBox* caixaDaSituacao(const QString& situacao) const;

private:
    // The row as the rules read it, and their changes written back.
    invoices::NotaLinha linha() const;
    void devolve(const invoices::NotaLinha& nota);
    // Shows a refusal as the rules describe it and aborts.
    [[noreturn]] void recusa(const invoices::RecusaNota& r);
    void popupsDoDetalhe(bool habilita, bool grava);
};

// The list while it lives; forms of the manual note read it.
extern TF_Nota_Avulsa* F_Nota_Avulsa;

// While the shipment-notes list it holds lives, an invoiced-note detail
// exists (what the receivables list checks before it accepts titles of origin 'F').
bool DetalheNotaFaturadaExiste();
