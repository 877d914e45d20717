#pragma once
// The advances page of the order detail: adding, changing and deleting an
// order's advances through their dialog, the checks and registry account of
// a saved advance, the refusal to delete one whose title is settled, the
// advance's payable title and the page's totals.

#include <QObject>
#include <QString>

class TDataSet;
class TDataSource;
class TDBEdit;
class TF_OrdemCompraAdiantamento;
class TF_OrdemCompraDetalhe;
class TQuery;
class TSpeedButton;

namespace purchase {

// True unless the entity registers that bank, agency and account as inactive.
bool ValidaContaFavorecido(const QString& agencia, const QString& conta, double banco, double entidade);

class AdiantamentosOrdem : public QObject {
    Q_OBJECT
public:
    enum Acao { Novo, Altera, Exclui };

    explicit AdiantamentosOrdem(TF_OrdemCompraDetalhe& detalhe);
    ~AdiantamentosOrdem() override;
    static AdiantamentosOrdem* de(TF_OrdemCompraDetalhe& detalhe);

    TSpeedButton* SpeedButton18;  // "Inclui Adiantamento na Ordem de Compra"
    TSpeedButton* SpeedButton19;  // "Altera Adiantamento da Ordem de Compra"
    TSpeedButton* SpeedButton20;  // "Exclui Adiantamento da Ordem de Compra"
    TSpeedButton* SpeedButton7;  // "Gera Título" / "Modifica Título"
    TQuery* Q_Total_Adiantamento;
    TDataSource* DS_Total_Adiantamento;
    TDBEdit* DBEditTotalAdiantamento;  // "Valor Total"
    TDBEdit* DBEditDeducao;  // "Dedução no Acerto"
    TF_OrdemCompraAdiantamento* F_Adiantamento;

    // New, change or delete of the current advance, as the three buttons do.
    void SpeedButton18Click(Acao acao);
    // A new payable title for the current advance, or its title for change.
    void SpeedButton7Click(QObject* Sender);
    void Q_AdiantamentoAfterInsert(TDataSet* DataSet);
    void Q_AdiantamentoBeforePost(TDataSet* DataSet);
    void Q_AdiantamentoAfterPost(TDataSet* DataSet);
    void Q_AdiantamentoBeforeDelete(TDataSet* DataSet);
    void Q_AdiantamentoAfterScroll(TDataSet* DataSet);

private:
    // The totals reopened and the new, change and delete buttons by the order's state.
    void ativaBotoes();
    TF_OrdemCompraDetalhe& d_;
};

}  // namespace purchase
