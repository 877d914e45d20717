#pragma once
// The price rules of an order's items, without widgets: the price status
// against the price table or the daily quota, the agent's commission per
// species, the items' add rule for approved orders and the funrural discount
// of a lot-price row.

#include <QString>
#include <QVariant>

#include <optional>

namespace hostdb {
class Session;
}

namespace purchase {

// Status code → text; an unknown or empty code reads as "Ok" only when 'O'.
QString descricaoSituacaoItem(const QString& situacao);

// Against the price table: 'PO' up to the base, 'DM' up to base + margin,
// else 'AM'. Prices compare in tenths of a thousandth, as they are stored.
QString situacaoPrecoTabela(double valor, double base, double margem);

struct EntradaCota {
    QString forma;  // the item's payment form: 'VI' cash, 'PR' term
    double valor = 0;  // the item's unit price
    bool temCota = false;
    double cotaVista = 0, cotaPrazo = 0;  // the quota's cash and term prices
    std::optional<double> liberado;  // the release in force
    QString formaLiberacao;  // its form
    bool rigida = false;  // method 'G': a price above the allowed one is refused
};
struct ResultadoCota {
    QString situacao;  // 'O', 'L' or 'A'
    QString recusa;  // not empty: the hard quota refuses with this text
};
ResultadoCota situacaoPrecoCota(const EntradaCota& e);

// The agent's commission setting.
struct TComissaoEspecie {
    int idEspecieComissao = 0;  // the commission type
    int utiliza = 0;  // 1: a percentage per species
    int permite_alterar_aliquota = 0;
};
TComissaoEspecie ComissaoEspecie(hostdb::Session& s, const QString& codigoAssessor);
// The type's rate of the species; raises when it is not registered.
double aliquotaComissaoEspecie(hostdb::Session& s, int idTipoComissao, int idEspecie);

// Items may be added to an approved or received order.
bool habilitaBotaoInclui(const QString& situacao, double validarCotaOc, double validarEspecieNegociadaOc);

// The funrural discount of a lot-price row: TOTAL × the rancher's rate
// (2.3% when none) while the company types it on the order and the order's
// funrural is not free; the row's current value otherwise.
double valorDescontoFunrural(bool digitaFunrural, bool funruralLivre, double aliquota, double total,
                             const QVariant& valorAtual);

}  // namespace purchase
