#pragma once
// The settlement price per arroba of male cattle of an order bought under a
// raw-material contract: the average of the contract's price indicators over
// a window of working days ending the day before slaughter, weighted against
// the hedge contracts applied to the order by the arrobas each covers, with
// the contract's term adjustment and funrural surcharge. No widgets.

#include <QDate>
#include <QString>
#include <QVariant>

namespace hostdb {
class Session;
}

namespace purchase {

// The approved contract of the company that covers the property and whose
// validity holds the slaughter date (the first by id); all 0 when none.
struct ContratoVigente {
    bool achado = false;
    QVariant id;
    double diasMediaIndicadores = 0, ajustePrecoMachoAprazo = 0, acrescimoPercentualFunrural = 0;
    QString tpAjustePrecoMachoAprazo;
};
ContratoVigente contratoVigente(hostdb::Session& s, const QVariant& empresa, const QVariant& propriedade,
                                const QVariant& dataAbate);

// The averaging window F..L: L the day before slaughter, F as many calendar
// days before slaughter as the contract averages, moved back a day at a time
// while the company counts fewer working days in F..L than the order needs,
// but never more than 366 days before slaughter.
struct Janela {
    QDate inicio, fim;
};
Janela janelaIndicadores(hostdb::Session& s, const QVariant& empresa, const QDate& abate, double diasContrato,
                         double diasOrdem);

// The plain average of the male and female values of the contract's
// indicators in the window; 0 when there is no movement.
double mediaIndicadoresMacho(hostdb::Session& s, const QVariant& contrato, const Janela& j);

// Σ PESO_UTILIZADO and Σ(VALOR_ARROBA_LIBERADO × PESO_UTILIZADO) of the hedge rows of an order.
struct Hedge {
    double peso = 0, valorPeso = 0;
};
Hedge hedgeDaOrdem(hostdb::Session& s, const QVariant& ordem);

struct EntradaPrecoContratual {
    double mediaIndicadores = 0, pesoAbateArroba = 0;
    Hedge hedge;
    ContratoVigente contrato;
    bool formaSelecionadaAVista = false;
};
struct PrecoContratual {
    double media_indicadores = 0, PESO_APLICADO_INDICADORES = 0, PESO_APLICADO_CONTRATO = 0, MEDIA_HEDGE = 0,
           VALOR_BASE_MACHO = 0, AJUSTE_MACHO_PRAZO = 0, PERCENTUAL_ACRESCIMO_FUNRURAL = 0, VALOR_FAT_ACERTO = 0;
    QString TIPO_AJUSTE_MACHO_PRAZO;
};
// Unrounded, as the settlement reads it.
PrecoContratual calculaPrecoContratual(const EntradaPrecoContratual& e);

}  // namespace purchase
