#pragma once
// "Pesquisa Ordem de Compra": the search window of the order list. Each search
// writes the criteria into the parameters of the list's MainTable and of its
// totals and reopens both; the window stays open to refine the search.

#include "purchase/cf_ordem_compra_pesquisa.h"

class TF_OrdemCompra;
class TQuery;

class TF_OrdemCompraPesquisa : public TCF_OrdemCompraPesquisa {
    Q_OBJECT
public:
    // owner: the order list the window searches for.
    explicit TF_OrdemCompraPesquisa(QWidget* owner = nullptr);

    // Entity ids of the agent and of the rancher typed last.
    double assessor = 0;
    double proprietario = 0;

    TF_OrdemCompra* Lista() const;

    void FormShow(QObject* Sender) override;
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void NumEdit4Exit(QObject* Sender);
    void NumEdit5Exit(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    void CheckBox7Click(QObject* Sender);

private:
    void recusa(TNumEdit* edit, TLabel* nome, const char* texto);
    void pesquisaEntidade(TNumEdit* edit, const char* tipo);
    // The other rancher field and its look-up follow whether this one holds a code.
    void liberaOutro(TNumEdit* outro, TSpeedButton* botao, bool liberado);
};

extern TF_OrdemCompraPesquisa* F_OrdemCompraPesquisa;

namespace purchase {
// The list's search button shows its window (created once, owned by the list).
void ligaPesquisa(TF_OrdemCompra& lista, TQuery* totais);
}  // namespace purchase
