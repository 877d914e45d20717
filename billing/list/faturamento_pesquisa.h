#pragma once
// "Pesquisa Ordens de Compra": the criteria window of the billing list. Each
// search rebuilds the list's query and its totals from their texts, binds
// the criteria and opens them.

#include "purchase/cf_ordem_compra_pesquisa.h"

class TF_FaturamentoEntrada;

class TF_FaturamentoPesquisa : public TCF_OrdemCompraPesquisa {
    Q_OBJECT
public:
    // owner: the billing list the window searches for.
    explicit TF_FaturamentoPesquisa(QWidget* owner = nullptr);

    // Entity ids of the agent and the rancher last accepted in the code fields.
    double assessor = 0;
    double proprietario = 0;
    TMenuItem* Atalhos1;  // hidden, Ctrl+Shift+F1
    TsiLang* siLang_F_FaturamentoPesquisa;

    TF_FaturamentoEntrada* Lista() const;
    // What the list does before its first search: the entity types 6 and 5,
    // the species, both dates today.
    void Prepara();

    void FormShow(QObject* Sender) override;
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void NumEdit4Exit(QObject* Sender);
    void NumEdit5Exit(QObject* Sender);
    void CheckBox7Click(QObject* Sender);
    void Atalhos1Click(QObject* Sender);

private:
    // The exit check of a code field against the entity type in the column
    // "Assessor" or "Pecuarista" of Q_Tipo_Entidade.
    void verificaEntidade(TNumEdit* edit, TLabel* nome, double& id, const char* tipo, const QString& recusa);
    void pesquisaEntidade(TNumEdit* edit, const char* tipo);
};
