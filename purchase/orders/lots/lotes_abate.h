#pragma once
// The order detail's slaughter lots ("Lotes Abate", tab "Acerto"): the lots
// with their price rows, the totals panel, the lot's settlement observation
// and EU flag, the price-change mode under the login confirmation with its
// column rules, the recalculation and checks of a price row, the lot
// buttons and the guards other pages call.

#include "purchase/orders/lots/lote_abate_calculo.h"

#include <QObject>
#include <QVariant>

#include <functional>

class QAction;
class QLabel;
class TCheckBox;
class TDataSet;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TF_OrdemCompraDetalhe;
class TMenuItem;
class TQuery;
class TSpeedButton;

namespace purchase {

// The billing login (TF_LoginFaturamento) that the generator's toggle asks
// for; another one may stand in for it (empty: the billing login again).
void setLoginFaturamento(std::function<bool(QWidget* owner)> login);
bool loginFaturamento(QWidget* owner);

// Posts the lots' and the lot prices' edits in progress and writes what they
// hold pending, before a screen that reads them from the database opens.
void gravaLotesPendentes(TF_OrdemCompraDetalhe& detalhe);

class LotesAbate : public QObject {
    Q_OBJECT
public:
    explicit LotesAbate(TF_OrdemCompraDetalhe& detalhe);
    static LotesAbate* de(TF_OrdemCompraDetalhe& detalhe);

    TSpeedButton* SpeedButton1;  // "Altera Preços do Lote"
    TSpeedButton* SpeedButton2;  // "Gera Pesagem das Carcaças", hidden
    TSpeedButton* SpeedButton4;  // "Alterar Classificação"
    TSpeedButton* SpeedButton5;  // "Imprimir Acerto"
    TSpeedButton* SpeedButton39;  // "Cadastrar Escala de Abate"
    TSpeedButton* b_LiberaFaturamento;
    TSpeedButton* btnCancelaLote;
    TSpeedButton* btnRetornaLote;
    TCheckBox* cbxReciboUnico;  // "Imprimir recibo único"
    TMenuItem* Visualizar1;  // "Visualizar Tudo"
    TDBMemo* DBMemoObservacoesAcerto;
    TDBCheckBox* DBCheckHabilitadoUE;
    TDBEdit* DBEditValorComissao;
    QLabel* lblFunrural;  // the order's funrural rate
    TQuery* Q_TotalLoteAbatePreco;
    TotaisLote totais;
    double peso_inicial = 0;
    double id_lote_abate = 0;  // the lot chosen for the settlement print
    bool liberado_faturamento = false;

    // Focusing a lot: prices, sums, totals and buttons.
    void cxGrid2DBTableView1FocusedRecordChanged();
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void Visualizar1Click(QObject* Sender);
    void Q_LoteAbatePrecoBeforePost(TDataSet* DataSet);
    void Q_LoteAbatePrecoAfterPost(TDataSet* DataSet);
    void Q_LoteAbatePrecoAfterScroll(TDataSet* DataSet);
    void Q_LoteAbateAfterPost(TDataSet* DataSet);
    void AtualizaPesoLiquido();
    // On show: the totals panel by the bonus programme and the funrural
    // print, and the order's funrural rate.
    void mostra();
    // The detail's outer page changed: price-change mode ends.
    void desligaAlteracaoPrecos();

    bool LancarLoteAbatePreco(double idOrdemCompra);
    double pesoAbateArroba();
    void HabilitaValorComissao(bool habilita);
    // The lot sums (Q_TotalLoteAbatePreco) and the totals panel, reloaded.
    void recarregaTotais();
    // The look-up of a price-grid column ("CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO").
    void pesquisaPreco(const QString& coluna);
    // The pick lists of "Espécie Pauta" and "Espécie Nota" for the order.
    void carregaListasEspecie();

private:
    void regraBotoesLote();
    void AtivaBotoesLote();
    void aplicaColunasEntrada();
    void aplicaColunasMovimento();
    void editavel(const char* campo, bool on);
    void recalculaLinha(bool peso);
    void ligaCampos(TDataSet* d);
    void recarregaPrecos();
    void mostraTotais();
    QVariant campo(const char* nome) const;
    QVariant lote(const char* nome) const;
    double parametro(const char* coluna) const;
    double parametroCompra(const char* coluna) const;
    QString textoCompra(const char* coluna) const;
    bool morto() const;
    TF_OrdemCompraDetalhe& d_;
    bool recalculando_ = false;
    bool marcarItens_ = false;
    QVariant motivo_;
    std::vector<std::pair<const char*, QLabel*>> valores_;
    std::vector<std::pair<const char*, QLabel*>> percentuais_;
};

}  // namespace purchase
