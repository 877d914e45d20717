#pragma once
// "Recebimento Título": the work rows of a bank settlement go through one bank
// movement (origin "R") and one bank receipt per title; the account, history,
// species, document and date are confirmed or changed, single lines adjusted
// or dropped.

#include "framework/forms/filter.h"

#include <QVariant>

class TDateEdit;
class TDBGrid;
class TEdit;
class TF_Recebimento_Titulo_Banco_Detalhe;
class TLabel;

class TF_Recebimento_Titulo_Banco : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Banco() override;

    TDBGrid* DBGrid1;
    TSpeedButton* b_modifica;
    TSpeedButton* b_exclui;
    TEdit* Edit3;  // "Conta"
    TSpeedButton* b_conta;
    TLabel* Label_NomeConta;
    TLabel* Label_Banco;
    TLabel* Label_Agencia;
    TEdit* Edit5;  // "Histórico"
    TSpeedButton* b_historico;
    TLabel* Label_Historico;
    TEdit* Edit6;  // "Espécie"
    TSpeedButton* b_especie;
    TEdit* Edit7;  // "Documento"
    TDateEdit* DateEdit1;
    TLabel* Label9;  // "Total"
    TLabel* Label14;
    TF_Recebimento_Titulo_Banco_Detalhe* Detalhe;

    QString operacao;

    void FormShow(QObject* Sender) override;
    // The checks; `avisa` false when code runs them (no message).
    bool Edit3Exit(QObject* Sender, bool avisa = true);
    void Edit5Exit(QObject* Sender, bool avisa = false);
    bool Edit7Exit(QObject* Sender);
    void b_contaClick(QObject* Sender);
    void b_historicoClick(QObject* Sender);
    void b_especieClick(QObject* Sender);
    void b_modificaClick(QObject* Sender);
    void b_excluiClick(QObject* Sender);
    void B_OKClick(QObject* Sender) override;
    void B_CancelaClick(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;

private:
    void totaliza();
    QVariant tipoBaixa() const;
    QString condicaoLocal(const char* alias) const;

    double seq_conta = 0;
    double seq_movimento_bancario = 0;
    bool geraDocSequencial_ = false;
    bool empresaLocal_ = false;
    bool transacaoAntes_ = false;
};

extern TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco;
