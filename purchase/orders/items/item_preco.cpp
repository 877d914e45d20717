/*
 * Decides an order item's price status, commission settings, add permission and funrural discount.
 * The price rules are pure functions over values the caller supplies, while the commission
 * look-ups query the database session they are given. ComissaoEspecie yields the commission type
 * whose per-species rate aliquotaComissaoEspecie can then fetch.
 */
#include "purchase/orders/items/item_preco.h"

#include <data/format.h>
#include <hostdb/hostdb.h>

#include <cmath>
#include <stdexcept>

namespace purchase {

namespace {

// Rounding to whole ten-thousandths keeps floating-point noise from deciding a comparison:
// 10.00004 and 10 both become 100000, so neither is above the other.
long long emDecimos(double v) { return std::llround(v * 10000.0); }

bool acima(double valor, double limite) { return emDecimos(valor) > emDecimos(limite); }

QString valorTexto(double v) { return FormatFloat("###,###0.00", v); }

}  // namespace

QString descricaoSituacaoItem(const QString& situacao) {
    const QString s = situacao.trimmed();
    if (s == QLatin1String("PO")) return QString::fromUtf8("Preço Ok");
    if (s == QLatin1String("DM")) return QString::fromUtf8("Preço Dentro da Margem");
    if (s == QLatin1String("AM")) return QString::fromUtf8("Preço Acima da Margem");
    if (s.isEmpty() || s == QLatin1String("O")) return QStringLiteral("Ok");
    if (s == QLatin1String("L")) return QStringLiteral("Liberado");
    // Every other code lands here, including the 'A' that situacaoPrecoCota returns.
    return QString::fromUtf8("Ag. Liberação");
}

QString situacaoPrecoTabela(double valor, double base, double margem) {
    if (!acima(valor, base)) return QStringLiteral("PO");
    if (!acima(valor, base + margem)) return QStringLiteral("DM");
    return QStringLiteral("AM");
}

ResultadoCota situacaoPrecoCota(const EntradaCota& e) {
    double av = e.cotaVista, ap = e.cotaPrazo;
    // A release replaces the allowed price of its own form only; any form other than 'VI' replaces
    // the term price.
    if (e.liberado) (e.formaLiberacao == QLatin1String("VI") ? av : ap) = *e.liberado;
    const bool vista = e.forma == QLatin1String("VI");
    const bool prazo = e.forma == QLatin1String("PR");
    // The plain quota, untouched by the release, is what separates 'O' from 'L'. With a cash quota
    // of 300 released to 310, a cash price of 305 passes the limit check yet exceeds 300, so it
    // gets 'L'; 311 gets 'A'.
    const double plana = vista ? e.cotaVista : e.cotaPrazo;
    const auto simples = [&] {
        return ResultadoCota{acima(e.valor, plana) ? QStringLiteral("L") : QStringLiteral("O"), {}};
    };
    if (e.rigida) {
        if (!e.temCota) return {QStringLiteral("A"), QString::fromUtf8("Não existe Cota para esta data! ")};
        if (vista && acima(e.valor, av))
            return {QStringLiteral("A"), QString::fromUtf8("Valor ultrapassa a Cota! O Valor à Vista permitido é ") +
                                             valorTexto(av)};
        if (prazo && acima(e.valor, ap))
            return {QStringLiteral("A"), QString::fromUtf8("Valor ultrapassa a Cota! O Valor à Prazo permitido é ") +
                                             valorTexto(ap)};
        return simples();
    }
    // Without the hard rule the item still gets 'A', but recusa stays empty, so the caller
    // receives no refusal text.
    if (!e.temCota) return {QStringLiteral("A"), {}};
    if ((vista && acima(e.valor, av)) || (prazo && acima(e.valor, ap))) return {QStringLiteral("A"), {}};
    return simples();
}

TComissaoEspecie ComissaoEspecie(hostdb::Session& s, const QString& codigoAssessor) {
    TComissaoEspecie c;
    // A blank code, like an agent without a matching commission type, returns the zeroed defaults
    // rather than raising.
    if (codigoAssessor.trimmed().isEmpty()) return c;
    auto st = s.prepare(
        "SELECT T.ID_TIPO_COMISSAO, T.METODO_CALCULO, T.TIPO_VALOR_PERCENTUAL, NVL(T.ALTERAR_ALIQUOTA_NEGOCIACAO, 0) "
        "FROM KARVO_VEN.ENTIDADE E, KARVO_PEC.ASSESSOR_PECUARIO A, KARVO_PEC.TIPO_COMISSAO T "
        "WHERE E.CODIGO_ENTIDADE = :C AND A.ID_ENTIDADE = E.ID_ENTIDADE AND T.ID_TIPO_COMISSAO = A.ID_TIPO_COMISSAO");
    st->bind("C", codigoAssessor.trimmed());
    st->execute();
    if (!st->next()) return c;
    c.idEspecieComissao = st->value(0).toInt();
    // Both codes must match; the result is stored as 1 or 0.
    c.utiliza = st->value(1).toString() == QLatin1String("P") && st->value(2).toString() == QLatin1String("E");
    c.permite_alterar_aliquota = st->value(3).toInt();
    return c;
}

double aliquotaComissaoEspecie(hostdb::Session& s, int idTipoComissao, int idEspecie) {
    auto st = s.prepare(
        "SELECT ALIQUOTA_COMISSAO FROM KARVO_PEC.TIPO_COMISSAO_ESPECIE WHERE ID_TIPO_COMISSAO = :T "
        "AND ID_ESPECIE_GADO = :E");
    st->bind("T", idTipoComissao);
    st->bind("E", idEspecie);
    st->execute();
    // A missing rate raises instead of counting as zero, which would pass for a real commission of
    // nothing.
    if (!st->next())
        throw std::runtime_error(
            QString::fromUtf8("Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as Espécies "
                              "informadas nos itens no Tipo de Comissão [%1]")
                .arg(idTipoComissao)
                .toStdString());
    return st->value(0).toDouble();
}

bool habilitaBotaoInclui(const QString& situacao, double validarCotaOc, double validarEspecieNegociadaOc) {
    const QString s = situacao.trimmed();
    // Either setting is enough, but it must equal exactly 1.
    return (s == QLatin1String("AP") || s == QLatin1String("RE")) && (validarCotaOc == 1 || validarEspecieNegociadaOc == 1);
}

double valorDescontoFunrural(bool digitaFunrural, bool funruralLivre, double aliquota, double total,
                             const QVariant& valorAtual) {
    // The rate arrives as a percentage: 1.5 on a total of 10000 gives 150, while a zero or
    // negative rate falls back to 0.023 and gives 230.
    const double taxa = aliquota > 0 ? aliquota / 100.0 : 0.023;
    if (digitaFunrural && !funruralLivre) return total * taxa;
    return valorAtual.isNull() ? 0.0 : valorAtual.toDouble();
}

}  // namespace purchase
