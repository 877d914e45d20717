/*
 * Values the heads of a settlement by the state's price list and compares them with the romaneio
 * value. LeBase reads the lots and condenses them into groups by species and ICMS rate;
 * ValoresPauta and Calculo then work on that Base without touching the database. Both return one
 * row per group, in the order of the groups, and repeat the set's totals in each row. Where a
 * figure is cut to cents affects the result, so the order of cuts and sums must be kept.
 * ValorRomaneio supplies a value the caller can pass on in Entradas.
 */
#include "billing/recalculation/valoracao_pauta.h"

#include <map>
#include <tuple>

namespace billing::recalc {

namespace {

// The lots come from table rows and not from a bind, so these must be in place before a query by
// lots runs; with none, it matches nothing.
const QString kLotesDaLista = QStringLiteral("(SELECT CI.NUMERO FROM KARVO.CLAUSULA_IN CI WHERE CI.CHAVE = 0)");

// The text expects the alias LA in the query around it, and has a placeholder just in the order
// case.
QString filtroLotes(const Escopo& e) {
    return e.porOrdem ? QStringLiteral("LA.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO")
                      : "LA.ID_LOTE_ABATE IN " + kLotesDaLista;
}

// Must match the placeholders in LeBase's text: the order id appears there when working by order,
// the entity id when working by lots.
hostdb::Params parametros(const Entradas& e) {
    hostdb::Params p{{"UF", e.uf}};
    if (e.escopo.porOrdem)
        p.emplace_back("ID_ORDEM_COMPRA_GADO", e.escopo.idOrdem);
    else
        p.emplace_back("ID_ENTIDADE", e.escopo.idEntidade);
    return p;
}

// The Funrural reduction of a row total (the three cases of the company's
// state and the settlement state's region).
Decimal reduz(const Decimal& total0, const Decimal& icms, int n, const Grupo& g, const Entradas& e,
              const QString& regiao) {
    const Decimal& f = e.aliquotaFunrural;
    // For a company in SP the reduction applies just to region DE, and the set's ICMS is shared
    // over its n rows. Total 1000, ICMS 120, two rows, rate 1.5: 1000 - 1060 × 1.5 / 100 = 984.10.
    if (g.ufEmpresa == QLatin1String("SP")) {
        if (regiao != QLatin1String("DE") || e.destacaFunrural == 1) return total0;
        return total0 - ((total0 + icms / Decimal(n)) * f) / Decimal(100);
    }
    // For other states the whole ICMS joins each row's base: with the same figures, 1000 - 1120 ×
    // 1.5 / 100 = 983.20.
    if (e.destacaFunrural == 1) return total0;
    return total0 - ((total0 + icms) * f) / Decimal(100);
}

// Tells whether reduz changes the total under the same conditions; the two must be altered
// together, or ValoresPauta would show a unit price that doesn't belong to its total.
bool reduzido(const Grupo& g, const Entradas& e, const QString& regiao) {
    if (g.ufEmpresa == QLatin1String("SP")) return regiao == QLatin1String("DE") && e.destacaFunrural != 1;
    return e.destacaFunrural != 1;
}

// u = p − p × i / 100
Decimal liquidoIcms(const Grupo& g) { return g.valor - g.valor * g.aliquotaIcms / Decimal(100); }

// Σ (p × q − u × q): the ICMS of the set, before the cut.
Decimal icmsDoConjunto(const Base& b) {
    Decimal s;
    // Example: 10 heads at 200 with a rate of 12 give 2000 - 1760 = 240.
    for (const Grupo& g : b.grupos) s += g.valor * g.quantidade - liquidoIcms(g) * g.quantidade;
    return s;
}

}  // namespace

// Needs no state or price list: it sums weight × price / 15 over the price rows in scope and takes
// off the purchase advance, so the result may be negative.
std::optional<Decimal> ValorRomaneio(hostdb::Session& session, const Escopo& escopo,
                                     const Decimal& adiantamentoCompra) {
    auto q = session.prepare("SELECT /*3294*/ LP.PESO_LIQUIDO, LP.VALOR_UNITARIO\n"
                             "  FROM KARVO_PEC.LOTE_ABATE_PRECO LP, KARVO_PEC.LOTE_ABATE LA\n"
                             " WHERE LA.ID_LOTE_ABATE = LP.ID_LOTE_ABATE AND " +
                             filtroLotes(escopo));
    if (escopo.porOrdem) q->bind("ID_ORDEM_COMPRA_GADO", escopo.idOrdem);
    q->execute();
    bool algum = false;
    Decimal r0;
    while (q->next()) {
        algum = true;
        // Rounded row by row: three rows of 10 × 1 / 15 give 3 × 0.67 = 2.01, where rounding the
        // sum would give 2.00.
        r0 += round2(Decimal::of(q->value(0)) * Decimal::of(q->value(1)) / Decimal(15));
    }
    // No price rows is told apart from a value of zero; a row with null weight or price still
    // counts as a row.
    if (!algum) return std::nullopt;
    return r0 - adiantamentoCompra;
}

Base LeBase(hostdb::Session& session, const Entradas& e, bool comAcrescimo) {
    // Working by lots narrows the producer notes to one entity and keeps the lots apart in the
    // first grouping.
    const bool porLote = !e.escopo.porOrdem;
    // Each lot price row joined with its price-list rows in the state and the
    // ICMS rates of the producer notes whose ranch lies in the state.
    const QString sql =
        "SELECT /*3294*/ LP.ID_ESPECIE_GADO_NOTA, EG.DESCRICAO, NVL(O.FUNRURAL_LIVRE, 0) FUNRURAL_LIVRE,\n"
        "       PA.VALOR, ICM.ALIQUOTA_ICMS, EMP.UF UF_EMPRESA, LA.ID_LOTE_ABATE,\n"
        "       NVL(LP.QUANTIDADE, 0) QUANTIDADE, NVL(LP.QUANTIDADE_ACERTO, 0) QUANTIDADE_ACERTO\n"
        "  FROM KARVO_PEC.LOTE_ABATE_PRECO LP, KARVO_PEC.LOTE_ABATE LA, KARVO_PEC.ORDEM_COMPRA_GADO O,\n"
        "       KARVO_FIS.EMPRESA EMP, KARVO_PEC.ESPECIE_GADO EG, KARVO_PEC.PAUTA_COMPRA_GADO PA,\n"
        "       (SELECT DISTINCT N.ID_ORDEM_COMPRA_GADO, N.ALIQUOTA_ICMS, CID.UF\n"
        "          FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N, KARVO_PEC.PROPRIEDADE_RURAL PR, KARVO_FIN.CEP CE,\n"
        "               KARVO_FIN.CIDADE CID\n"
        "         WHERE PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL AND CE.CEP = PR.CEP\n"
        "           AND CID.CODIGO_CIDADE = CE.CODIGO_CIDADE AND CID.UF = :UF\n"
        "           AND EXISTS (SELECT 1 FROM KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR I\n"
        "                        WHERE I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR)" +
        QString(porLote ? "\n           AND N.ID_ENTIDADE = :ID_ENTIDADE" : "") +
        ") ICM\n"
        " WHERE LA.ID_LOTE_ABATE = LP.ID_LOTE_ABATE AND O.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO\n"
        "   AND EMP.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND EG.ID_ESPECIE_GADO = LP.ID_ESPECIE_GADO_NOTA\n"
        "   AND PA.ID_ESPECIE_GADO = LP.ESPECIE_PAUTA AND PA.UF = :UF\n"
        "   AND ICM.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO AND " +
        filtroLotes(e.escopo) +
        "\n ORDER BY LP.ID_ESPECIE_GADO_NOTA, ICM.ALIQUOTA_ICMS, PA.VALOR";
    auto q = session.prepare(sql);
    for (const auto& [nome, valor] : parametros(e)) q->bind(nome, valor);
    q->execute();

    // Step 1: the groups by species, price-list value, ICMS rate (and lot).
    using ChaveGrupo = std::tuple<double, QString, int, QString, QString, QString, double>;
    // A group as first read, with its heads summed apart in q.
    struct Soma {
        Grupo g;
        Decimal q;
    };
    // The map finds a group; `ordem` keeps the query's order, which the map would lose because its
    // keys hold prices as text ("100" sorts before "95").
    std::map<ChaveGrupo, Soma> grupos;
    std::vector<ChaveGrupo> ordem;
    Base b;
    while (q->next()) {
        Grupo g;
        g.idEspecie = q->value(0);
        g.descricao = q->value(1).toString();
        g.funruralLivre = q->value(2).toInt();
        g.valor = Decimal::of(q->value(3));
        g.aliquotaIcms = Decimal::of(q->value(4));
        g.ufEmpresa = q->value(5).toString();
        const Decimal quantidade = Decimal::of(q->value(7)), acertada = Decimal::of(q->value(8));
        // Settled heads are summed whatever the situation, because Calculo spreads the embedded
        // amount over them.
        b.cabecas += acertada;
        // toString gives the shortest form, so equal values make equal keys. When working by order
        // the lot part is 0 and the lots merge.
        const ChaveGrupo chave{g.idEspecie.toDouble(), g.descricao,    g.funruralLivre, g.valor.toString(),
                               g.aliquotaIcms.toString(), g.ufEmpresa, porLote ? q->value(6).toDouble() : 0.0};
        auto [it, novo] = grupos.try_emplace(chave, Soma{g, {}});
        if (novo) ordem.push_back(chave);
        // Of 50 heads with 30 settled, situation 1 takes the 30 and any other takes the 20 left.
        it->second.q += e.situacao == 1 ? acertada : quantidade - acertada;
    }
    q.reset();

    // The day's additions per species; two of one species fail as a
    // single-row subquery would.
    std::map<double, std::vector<Decimal>> acrescimos;
    if (comAcrescimo && e.data) {
        // Compares by day, so the time of day in either date doesn't matter.
        auto a = session.prepare("SELECT /*3294*/ ID_ESPECIE_GADO, VALOR_ACRESCIMO FROM KARVO_PEC.ACRESCIMO_PAUTA\n"
                                 " WHERE TO_CHAR(DATA, 'DD/MM/YYYY') = TO_CHAR(:DATA, 'DD/MM/YYYY')");
        a->bind("DATA", *e.data);
        a->execute();
        while (a->next()) acrescimos[a->value(0).toDouble()].push_back(Decimal::of(a->value(1)));
    }

    // Step 2: groups with heads, summed by species and ICMS rate; the value
    // is the mean of the price-list values of the groups summed into the row.
    using ChaveLinha = std::tuple<double, QString, int, QString, QString>;
    // Collects the price-list values and their count beside the group, for the mean taken once all
    // groups are in.
    struct Linha {
        Grupo g;
        Decimal somaValores;
        int grupos = 0;
    };
    std::map<ChaveLinha, Linha> linhas;
    std::vector<ChaveLinha> ordemLinhas;
    for (const ChaveGrupo& c : ordem) {
        const Soma& s = grupos.at(c);
        // Skipped before the mean is taken: with prices 100 and 110, the second without heads, the
        // mean is 100 and not 105.
        if (s.q.isZero()) continue;
        // Leaves out the price and the lot, so groups that differ just in these fall into one row.
        const ChaveLinha chave{std::get<0>(c), std::get<1>(c), std::get<2>(c), std::get<4>(c), std::get<5>(c)};
        auto [it, novo] = linhas.try_emplace(chave, Linha{s.g, {}, 0});
        if (novo) {
            it->second.g.quantidade = Decimal();
            ordemLinhas.push_back(chave);
        }
        it->second.g.quantidade += s.q;
        it->second.somaValores += s.g.valor;
        ++it->second.grupos;
    }
    for (const ChaveLinha& c : ordemLinhas) {
        Linha& l = linhas.at(c);
        // A plain mean, not weighted by heads: 100 for 10 heads and 110 for 30 give 105, not
        // 107.5.
        l.g.valor = l.somaValores / Decimal(l.grupos);
        if (comAcrescimo) {
            const auto a = acrescimos.find(std::get<0>(c));
            if (a != acrescimos.end()) {
                // Checked here and not while reading, so a repeated addition fails only if its
                // species is in the set.
                if (a->second.size() > 1)
                    throw hostdb::Error(1427, QStringLiteral("single-row subquery returns more than one row"));
                l.g.acrescimo = a->second.front();
            }
        }
        b.grupos.push_back(l.g);
    }
    b.regiao = session
                   .scalar("SELECT /*3294*/ CODIGO_REGIAO_UF FROM KARVO_MAT.ESTADO WHERE UF = :UF", {{"UF", e.uf}})
                   .toString();
    return b;
}

// Works in two passes: the first values each row and adds up the sums, the second gives every row
// the set's totals, which aren't known until the first ends. An empty base gives an empty set.
std::vector<LinhaPauta> ValoresPauta(const Base& b, const Entradas& e) {
    std::vector<LinhaPauta> r;
    const int n = int(b.grupos.size());
    if (n == 0) return r;
    const Decimal icms = trunc2(icmsDoConjunto(b));
    const Decimal& f = e.aliquotaFunrural;
    Decimal somaTotal0, somaTotal;
    for (const Grupo& g : b.grupos) {
        LinhaPauta l;
        l.idEspecie = g.idEspecie;
        l.descricao = g.descricao;
        l.quantidade = g.quantidade;
        l.valor = g.valor;
        l.aliquotaIcms = g.aliquotaIcms;
        // Cut per head, before the heads multiply it: 176 plus an addition of 1.555 becomes
        // 177.55.
        const Decimal apurado0 = trunc2(liquidoIcms(g) + g.acrescimo);
        l.valorTotal0 = apurado0 * g.quantidade;
        l.valorTotal = reduz(l.valorTotal0, icms, n, g, e, b.regiao);
        // A reduced row gets its unit price back from the total, cut to cents, so price × heads
        // may fall short: 984.10 over 7 heads gives 140.58, or 984.06.
        l.valorApurado = reduzido(g, e, b.regiao) ? trunc2(l.valorTotal / g.quantidade) : apurado0;
        somaTotal0 += l.valorTotal0;
        somaTotal += l.valorTotal;
        r.push_back(l);
    }
    // F is worked on the totals before reduction, N below on the reduced ones. When
    // destacaFunrural is 1 nothing was reduced and both are equal.
    const Decimal F = trunc2(((somaTotal0 + icms) * f) / Decimal(100));
    const Decimal subtotal = somaTotal + icms;
    const Decimal N = trunc2(((somaTotal + icms) * f) / Decimal(100));
    // Taken off here just when reduz left the rows whole, so that the Funrural isn't deducted
    // twice.
    const Decimal totalLiquido = subtotal - (e.destacaFunrural == 1 ? N : Decimal()) - e.adiantamento;
    for (std::size_t k = 0; k < r.size(); ++k) {
        LinhaPauta& l = r[k];
        // The first pass pushed one row per group, so index k means the same group in both.
        const Grupo& g = b.grupos[k];
        const bool spForaDe = g.ufEmpresa == QLatin1String("SP") && b.regiao != QLatin1String("DE");
        // X serves the difference alone. For an SP company outside region DE it is N even if
        // destacaFunrural isn't 1, unlike the deduction in totalLiquido.
        const Decimal X = spForaDe ? N : (e.destacaFunrural == 1 ? N : Decimal());
        l.valorIcms = icms;
        l.aliquotaFunrural = f;
        l.adiantamento = e.adiantamento;
        l.valorFunrural = F;
        l.subtotal = subtotal;
        l.totalLiquido = totalLiquido;
        l.totalRomaneio = g.funruralLivre == 0 ? e.valorRomaneio - F : e.valorRomaneio;
        // With funruralLivre 0, F comes off the romaneio and the reduced subtotal is compared;
        // otherwise the romaneio stays whole and is compared with the unreduced totals.
        l.diferenca = g.funruralLivre == 0 ? (e.valorRomaneio - F) - (subtotal - X - e.adiantamento)
                                           : e.valorRomaneio - ((somaTotal0 + icms) - X - e.adiantamento);
    }
    return r;
}

// Spreads a percentage of the difference over the heads and values the groups with it. Like
// ValoresPauta, it needs a second pass for the totals.
std::vector<LinhaCalculo> Calculo(const Base& b, const Entradas& e) {
    std::vector<LinhaCalculo> r;
    const int n = int(b.grupos.size());
    if (n == 0) return r;
    const Decimal H = b.cabecas;
    const Decimal& f = e.aliquotaFunrural;
    // Example: 50 percent of a difference of 1000 is 500, which over 40 settled heads is 12.50
    // each.
    const Decimal ee = e.embutir * e.diferenca / Decimal(100);
    const Decimal porCabeca = ee / H;  // ORA-01476 when no head is settled
    const Decimal icmsBruto = icmsDoConjunto(b);
    const Decimal icms = trunc2(icmsBruto);
    Decimal produtos;
    for (const Grupo& g : b.grupos) produtos += porCabeca * g.quantidade + liquidoIcms(g) * g.quantidade;
    const Decimal produtosNf = trunc2(produtos);
    // Uses the uncut products and ICMS; the cut figures are for the rows.
    const Decimal F = trunc2(((produtos + icmsBruto) * f) / Decimal(100));
    Decimal somaEmbutido;
    for (const Grupo& g : b.grupos) {
        LinhaCalculo l;
        l.idEspecie = g.idEspecie;
        l.descricao = g.descricao;
        l.totalCabecas = H;
        l.quantidade = g.quantidade;
        l.valorUnitarioPauta = g.valor;
        l.aliquotaIcms = g.aliquotaIcms;
        l.aliquotaFunrural = f;
        l.valorIcms = icms;
        // Cut after multiplying, unlike ValoresPauta: 33.33 less 12 percent is 29.3304, so 100
        // heads give 2933.04 and not 2933.00.
        const Decimal total0 = trunc2(liquidoIcms(g) * g.quantidade);
        l.valorTotal = reduz(total0, icms, n, g, e, b.regiao);
        l.aEmbutir = trunc2(ee);
        l.embutirPorCabeca = trunc2(porCabeca);
        // The amount per head is cut first, so a little may stay unembedded: 500 over 30 heads is
        // 16.66 each, 499.80 in all.
        const Decimal embutido0 = trunc2(porCabeca) * g.quantidade + total0;
        const Decimal T = reduz(embutido0, icms, n, g, e, b.regiao);
        l.valorUnitarioEmbutido = trunc2(T / g.quantidade);
        // Recomputed from the cut unit price, so price × heads matches the total that DoCalculo
        // passes on for each item.
        l.valorTotalEmbutido = l.valorUnitarioEmbutido * g.quantidade;
        l.valorProdutosNf = produtosNf;
        l.valorFunrural = F;
        l.adiantamento = e.adiantamento;
        somaEmbutido += l.valorTotalEmbutido;
        r.push_back(l);
    }
    const Decimal subtotal = somaEmbutido + icms;
    const Decimal totalLiquido = subtotal - (e.destacaFunrural == 1 ? F : Decimal()) - e.adiantamento;
    for (std::size_t k = 0; k < r.size(); ++k) {
        LinhaCalculo& l = r[k];
        l.subtotal = subtotal;
        l.totalLiquido = totalLiquido;
        // F leaves the romaneio side just for groups with funruralLivre 0, so rows of one set may
        // differ here.
        l.np = b.grupos[k].funruralLivre == 0 ? (e.valorRomaneio - F) - totalLiquido : e.valorRomaneio - totalLiquido;
    }
    return r;
}

std::vector<QVariant> LotesAbatidos(hostdb::Session& session, const QVariant& idAcerto) {
    // EXISTS tests for receipts without joining them, so several receipts of an order don't repeat
    // its lots.
    auto q = session.prepare(
        "SELECT /*3294*/ DISTINCT AL.ID_LOTE_ABATE\n"
        "  FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.LOTE_ABATE LA\n"
        " WHERE AL.ID_ACERTO = :ID_ACERTO AND LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND LA.SITUACAO_LOTE = 'C'\n"
        "   AND EXISTS (SELECT 1 FROM KARVO_PEC.RECEBIMENTO_GADO R WHERE R.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO)\n"
        "   AND EXISTS (SELECT 1 FROM KARVO_PEC.CARCACA_PESAGEM C)\n"
        " ORDER BY AL.ID_LOTE_ABATE");
    q->bind("ID_ACERTO", idAcerto);
    q->execute();
    // Stays empty when no lot qualifies; otherwise it follows the query's order by lot id.
    std::vector<QVariant> lotes;
    while (q->next()) lotes.push_back(q->value(0));
    return lotes;
}

}  // namespace billing::recalc
