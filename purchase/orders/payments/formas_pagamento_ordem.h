#pragma once
// The payment forms of an order in the order detail: adding and deleting,
// the payment condition and title species typed into the grid, the due-date
// rule, the checks of a saved row, the instalment and available cash of each
// row, the daily purchase authority's editing rule and the cash dialog.

#include <QObject>
#include <QString>
#include <QVariant>

class TDataSet;
class TF_OrdemCompraDetalhe;
class TSpeedButton;

namespace purchase {

class FormasPagamentoOrdem : public QObject {
    Q_OBJECT
public:
    explicit FormasPagamentoOrdem(TF_OrdemCompraDetalhe& detalhe);
    static FormasPagamentoOrdem* de(TF_OrdemCompraDetalhe& detalhe);

    TSpeedButton* btnDisponibilidadeCaixa;  // "Disponibilidade de Caixa"
    // "Percentual" of the current row when the focus last moved between
    // columns; the save's sum check no longer relies on it.
    double percentualLembrado = 0;

    void SpeedButton15Click(QObject* Sender);
    void SpeedButton16Click(QObject* Sender);
    void btnDisponibilidadeCaixaClick(QObject* Sender);
    // A condition chosen (searched or typed) for the current row.
    void escolheCondicao(const QVariant& codigo, bool pesquisada);
    // A species code typed for the current row; false after its warning.
    bool escolheEspecie(const QString& codigo);
    // The search buttons of "Código" and "Espécie" (also F3 in those cells).
    void pesquisaCondicao();
    void pesquisaEspecie();
    // The checks of leaving a column (its field name); false after a refusal.
    bool saiColuna(const QString& campo);
    void Q_Forma_PagamentoBeforePost(TDataSet* DataSet);
    void Q_Forma_PagamentoAfterPost(TDataSet* DataSet);
    void AtualizaCaixaDisponivel();
    void AtualizaParcelasFormaPagamento();
    void AtivaAlcadaCompra();
    // Whether the company works with the daily purchase authority.
    bool alcada() const;

private:
    QVariant campo(const char* nome) const;
    QVariant ordem(const char* nome) const;
    QVariant empresaLinha() const;
    void abre();
    void aplicaColunas();

    TF_OrdemCompraDetalhe& d_;
    int colunaAnterior_ = -1;
};

}  // namespace purchase
