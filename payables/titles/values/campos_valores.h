#pragma once
// The amounts of the payable-title editor: the net value today, the fine,
// interest and discount fields as the user leaves them, the currency with its
// day quote and the exchange-closing panel.

#include "packages/karvo_fin/valor_liquido.h"

#include <QObject>

class TDataSet;
class TDBDateEdit;
class TDBEdit;
class TF_Titulo_Pagar_Detalhe;
class TGroupBox;

namespace payables {
// The amounts of the row as the net-value rule reads them.
ValoresTitulo ValoresDoRegistro(TDataSet& titulo);
}  // namespace payables

class TValoresTitulo : public QObject {
    Q_OBJECT
public:
    explicit TValoresTitulo(TF_Titulo_Pagar_Detalhe& editor);

    TGroupBox* pnlFechamentoCambio;
    TDBDateEdit* DBDateEdit_FechamentoCambio;
    TDBEdit* DBEdit_ValorFechamentoCambio;

    // The net value today of the row.
    double ValorLiquidoAtual();
    void Calcula_Valor_Liquido();
    void AtualizaPainelCambio();
    // The showing set-up: the day quote's visibility and the exchange panel.
    void AoMostrar();

    void JurosMultaExit();
    void JurosMoraExit();
    void ValorJurosExit();
    void DescontoDiarioExit();
    void DescontoExit();
    void TipoDescontoExit();
    void DataDescontoExit();
    void TaxaBoletoExit();
    void VencimentoExit();
    void VencimentoOriginalExit();
    void ValorExit();
    void IndiceExit();

private:
    bool editando() const;
    void visibilidadeCotacaoDia(bool calcula);
    TF_Titulo_Pagar_Detalhe& e_;
};
