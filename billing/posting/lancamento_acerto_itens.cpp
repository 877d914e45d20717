/*
 * Turns the price rows of a settlement's slaughter lots into the item lines of its entry note. One
 * path computes a line per species and unit, passing its rows through gross-up, returns, expenses,
 * ICMS and Funrural before the occurrences are spread. The other groups the rows by species, unit
 * price and unit and leaves those charges out. Both read prices through precos and returned
 * animals through devolucoes, which hand rows to grouping code that merges equal keys. The note's
 * unit and the weight type in ContextoItens decide which rows count and whether quantities are
 * kilos or heads.
 */
#include "billing/posting/lancamento_acerto_itens.h"

#include "billing/posting/acerto_valores.h"

#include "billing/posting/valorizacao_acerto.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace billing {

namespace {

// The value as the shortest decimal that prints it back (x * 100 of 1.005 is
// 100.49999999999999; this gives 100.5).
double decimal(double x) { return QString::number(x, 'g', 15).toDouble(); }

}  // namespace

// Cuts toward zero, so -1.239 at 2 places gives -1.23. The product goes through decimal first
// because binary noise could lose a unit: 0.29 * 100 is 28.999999999999996, which a bare trunc
// would turn into 0.28 instead of 0.29.
double Trunca(double valor, int casas) {
    const double escala = std::pow(10.0, casas);
    return std::trunc(decimal(valor * escala)) / escala;
}

namespace {

// The filter on the lot column `coluna`: the settlement's lots and the given lot.
QString dosLotes(const char* coluna) {
    // A query that uses this text must bind both ID_LOTE_ABATE and ID_ACERTO. As a single OR
    // filter it counts a lot once even when it is both linked to the settlement and passed in.
    return QStringLiteral(
               "(%1 = :ID_LOTE_ABATE OR %1 IN "
               "(SELECT ID_LOTE_ABATE FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :ID_ACERTO))")
        .arg(QLatin1String(coluna));
}

// One price row in memory, its null numbers already read as 0. tipoPeso is matched against M or V,
// and graxaria is also false for a row without a typification.
struct Preco {
    qint64 lote = 0;
    QVariant especie;
    QString descricao;
    QString tipoPeso;
    bool graxaria = false;
    double quantidade = 0, quantidadeAcerto = 0, pesoLiquido = 0, valorUnitario = 0;
};

// The price rows (PESO > 0) of the settlement's lots and of the given lot,
// by lot and species.
std::vector<Preco> precos(hostdb::Session& session, double idAcerto, double idLote) {
    // The order by lot and species matters: Q_CalculaItensNota finds its groups by walking
    // adjacent rows. The left joins keep price rows that have no typification or species record,
    // while a null PESO fails the filter and drops the row.
    auto q = session.prepare(
        QStringLiteral(
            "SELECT /*PRG# 3321*/ P.ID_LOTE_ABATE, P.ID_ESPECIE_GADO_NOTA, E.DESCRICAO, P.TIPO_PESO, NVL(T.GRAXARIA, 0), "
            "NVL(P.QUANTIDADE, 0), NVL(P.QUANTIDADE_ACERTO, 0), NVL(P.PESO_LIQUIDO, 0), NVL(P.VALOR_UNITARIO, 0) "
            "FROM KARVO_PEC.LOTE_ABATE_PRECO P "
            "LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO "
            "LEFT JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO_NOTA "
            "WHERE P.PESO > 0 AND ") +
        dosLotes("P.ID_LOTE_ABATE") +
        QLatin1String(" ORDER BY P.ID_LOTE_ABATE, P.ID_ESPECIE_GADO_NOTA, P.ID_LOTE_ABATE_PRECO"));
    q->bind(QStringLiteral("ID_LOTE_ABATE"), idLote);
    q->bind(QStringLiteral("ID_ACERTO"), idAcerto);
    q->execute();
    std::vector<Preco> out;
    while (q->next()) {
        Preco p;
        p.lote = q->value(0).toLongLong();
        p.especie = q->value(1);
        p.descricao = q->value(2).toString();
        p.tipoPeso = q->value(3).toString();
        p.graxaria = numero(q->value(4)) == 1;
        p.quantidade = numero(q->value(5));
        p.quantidadeAcerto = numero(q->value(6));
        p.pesoLiquido = numero(q->value(7));
        p.valorUnitario = numero(q->value(8));
        out.push_back(std::move(p));
    }
    return out;
}

// Working row between the steps. The unit is part of its identity, so kilos and heads of one
// species are not added together.
struct Linha {
    QVariant especie;
    QString descricao;
    QString unidade;
    double quantidade = 0;
    double valor = 0;  // the row's subtotal
};

// Adds a row to the group of its species and unit, keeping the order of first sight.
void soma(std::vector<Linha>& grupos, const Linha& l) {
    // The description stays that of the first row seen; later rows add just quantity and value.
    for (Linha& g : grupos)
        if (g.especie == l.especie && g.unidade == l.unidade) {
            g.quantidade += l.quantidade;
            g.valor += l.valor;
            return;
        }
    grupos.push_back(l);
}

// The returned animals of a natural-person settlement, when the company adds
// them to the note.
void devolucoes(hostdb::Session& session, double idAcerto, const ContextoItens& ctx,
                const std::function<void(const QVariant&, const QString&, double, double, double)>& linha) {
    // Unless both flags are set, nothing is queried and the callback does not run, so the caller
    // gets no return lines.
    if (!(ctx.pessoaFisica && ctx.somaDevolucao)) return;
    auto q = session.prepare(QStringLiteral(
        "SELECT /*PRG# 3321*/ D.ID_ESPECIE_GADO, E.DESCRICAO, NVL(D.QUANTIDADE, 0), NVL(D.VALOR_UNITARIO, 0) "
        "FROM KARVO_PEC.ACERTO_DEVOLUCAO D LEFT JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = D.ID_ESPECIE_GADO "
        "WHERE D.ID_ACERTO = :ID_ACERTO ORDER BY D.ID_ACERTO_DEVOLUCAO"));
    q->bind(QStringLiteral("ID_ACERTO"), idAcerto);
    q->execute();
    while (q->next())
        linha(q->value(0), q->value(1).toString(), numero(q->value(2)), numero(q->value(3)),
              numero(q->value(2)) * numero(q->value(3)));
}

// The by-product heads of the lots, males under the lot's male by-product
// species and females under the female one. By the kilo on live weight each
// count loses half a head per carcass side of a by-product typification; a
// side without its own typification takes the carcass's.
void graxaria(hostdb::Session& session, const ParametrosItensNota& p, bool descontaLados,
              const std::function<void(const QVariant&, const QString&, double)>& linha) {
    // Each lot gives one result row with two triples of species, description and head count:
    // columns 0 to 2 for males and 3 to 5 for females. Column 6 counts by-product sides, since
    // COUNT skips the nulls left where a join finds no typification with GRAXARIA = 1.
    auto q = session.prepare(
        QStringLiteral(
            "SELECT /*PRG# 3321*/ L.ID_ESPECIE_GADO_GRAXA_BOI, EB.DESCRICAO, L.QTDE_GRAXA_BOI, "
            "L.ID_ESPECIE_GADO_GRAXA_VACA, EV.DESCRICAO, L.QTDE_GRAXA_VACA, "
            "(SELECT COUNT(TA.ID_TIPIFICACAO_GADO) + COUNT(TB.ID_TIPIFICACAO_GADO) FROM KARVO_PEC.CARCACA_PESAGEM CP "
            "LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO TA ON TA.ID_TIPIFICACAO_GADO = CP.ID_TIPIFICACAO_GADO "
            "AND TA.GRAXARIA = 1 "
            "LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO TB ON TB.ID_TIPIFICACAO_GADO = "
            "NVL(CP.ID_TIPIFICACAO_GADO_B, CP.ID_TIPIFICACAO_GADO) AND TB.GRAXARIA = 1 "
            "WHERE CP.ID_LOTE_ABATE = L.ID_LOTE_ABATE) "
            "FROM KARVO_PEC.LOTE_ABATE L "
            "LEFT JOIN KARVO_PEC.ESPECIE_GADO EB ON EB.ID_ESPECIE_GADO = L.ID_ESPECIE_GADO_GRAXA_BOI "
            "LEFT JOIN KARVO_PEC.ESPECIE_GADO EV ON EV.ID_ESPECIE_GADO = L.ID_ESPECIE_GADO_GRAXA_VACA "
            "WHERE ") +
        dosLotes("L.ID_LOTE_ABATE") + QLatin1String(" ORDER BY L.ID_LOTE_ABATE"));
    q->bind(QStringLiteral("ID_LOTE_ABATE"), p.ID_LOTE_ABATE);
    q->bind(QStringLiteral("ID_ACERTO"), p.ID_ACERTO);
    q->execute();
    while (q->next()) {
        // Four by-product sides take off 2 heads, so a count of 5 becomes 3. A count of 1 is held
        // at 0 and yields no line.
        const double desconto = descontaLados ? 0.5 * numero(q->value(6)) : 0;
        for (int col : {0, 3}) {
            const double qtd = std::max(0.0, numero(q->value(col + 2)) - desconto);
            if (!q->value(col).isNull() && qtd > 0) linha(q->value(col), q->value(col + 1).toString(), qtd);
        }
    }
}

}  // namespace

// The numbered steps depend on their order: shares are taken from the rounded lot values,
// head-count lines join after the charges so that they bear none, and occurrences come last
// because they need the final quantities.
std::vector<ItemNota> Q_CalculaItensNota(hostdb::Session& session, const ParametrosItensNota& p,
                                         const ContextoItens& ctx) {
    const bool porKg = ctx.unidadeNota == QLatin1String("KG");
    const QString tipo = ctx.pesoMorto ? QStringLiteral("M") : QStringLiteral("V");

    // 1. One row per lot and species.
    std::vector<Linha> lotes;
    const std::vector<Preco> rows = precos(session, p.ID_ACERTO, p.ID_LOTE_ABATE);
    bool devolucaoDeduzida = false;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        double qtd = 0, abatida = 0, valor = 0, graxa = 0;
        // Consumes one run of rows with the same lot and species; j ends on the first row of the
        // next run, where the outer loop resumes.
        while (j < rows.size() && rows[j].lote == rows[i].lote && rows[j].especie == rows[i].especie) {
            const Preco& r = rows[j++];
            // Must come before the weight-type filter: on live weight tipo is V, and the M rows
            // counted here would otherwise be skipped.
            if (r.tipoPeso == QLatin1String("M") && r.graxaria) graxa += r.quantidadeAcerto;
            if (r.tipoPeso != tipo) continue;
            // Under porArroba the price is per 15 kilos, so 300 kg at 250 gives 250 * 300 / 15 =
            // 5000.
            valor += r.valorUnitario * r.pesoLiquido / (ctx.porArroba ? 15.0 : 1.0);
            if (porKg) {
                qtd += r.pesoLiquido;
            } else if (!r.graxaria) {
                // By-product rows have added their value above but add no heads here; their heads
                // enter in step 5 with value 0.
                qtd += r.quantidadeAcerto;
                abatida += r.quantidade;
            }
        }
        if (porKg) {
            if (!ctx.pesoMorto) qtd -= graxa;
            // Making both figures equal keeps kilo notes out of the difference branch below,
            // whatever SITUACAO says.
            abatida = qtd;
        }
        // Grosses the value up so that taking Funrural off later returns the agreed amount: with
        // no ICMS and a rate of 1.5, 985 becomes 985 * 100 / 98.5 = 1000, and 1.5% of that brings
        // it back to 985. The test for a rate below 100 prevents a division by zero.
        if (ctx.funruralLivre && p.ALIQUOTA_FUNRURAL < 100) {
            const double icms = (p.UF != QLatin1String("SP") && ctx.imprimeDespesas) ? p.ADIANTAMENTO_ICMS : 0;
            valor = (valor + icms) * 100 / (100 - p.ALIQUOTA_FUNRURAL) - icms;
        }
        // The settlement's returns are deducted once, from its first row.
        if (!devolucaoDeduzida) {
            // Placed after the gross-up, so the returned value comes off unscaled.
            valor -= ctx.valorDevolucao;
            devolucaoDeduzida = true;
        }
        double unitario = 0;
        // Here the counted quantity stands; otherwise the line takes the difference, so 100 and 60
        // give 40. Either way the value is kept and the unit price is 0 when no quantity remains,
        // which avoids dividing by zero.
        if (p.SITUACAO == 1 || qtd == abatida) {
            unitario = qtd != 0 ? valor / qtd : 0;
        } else {
            qtd = abatida - qtd;
            unitario = qtd != 0 ? valor / qtd : 0;
        }
        // The unit is the same for all these rows, so soma folds lots of one species together and
        // lotes ends with one row per species.
        if (qtd != 0) soma(lotes, {rows[i].especie, rows[i].descricao, ctx.unidadeNota, qtd, unitario * qtd});
        i = j;
    }

    // 2. Per species; 3. expenses and ICMS shares; 4. Funrural and ICMS.
    double total = 0;
    // Values are rounded before they are totalled, so the shares below are fractions of exactly
    // the amounts they apply to.
    for (Linha& l : lotes) {
        l.valor = Arredonda(2, l.valor);
        total += l.valor;
    }
    const bool rateiaIcms = ctx.imprimeDespesas && ctx.regiaoUf != QLatin1String("DE");
    std::vector<Linha> grupos;
    // Each row is copied, so the charges change neither lotes nor the total behind the shares.
    for (Linha l : lotes) {
        const double parte = total != 0 ? l.valor / total : 0;
        const double icms = rateiaIcms ? Arredonda(2, p.ADIANTAMENTO_ICMS * parte) : 0;
        l.valor -= p.DESPESA * parte;
        // The base is the value after expenses plus the ICMS share, even if that share is not
        // added to the item. For 1000 with expenses of 20, ICMS of 50 and a rate of 1.5, it takes
        // 1.5% of 1030, or 15.45, leaving 964.55; ratearIcms then makes it 1014.55.
        if (p.DESTACA_FUNRURAL == 0) l.valor -= (l.valor + icms) * p.ALIQUOTA_FUNRURAL / 100;
        if (ctx.ratearIcms) l.valor += icms;
        soma(grupos, l);
    }

    // 5. Returns, by-product heads, dead and emergency-slaughtered animals, by heads.
    const QString cb = QStringLiteral("CB");
    // Step 5 lines are in CB. On a KG note they stand apart from the kilo line of their species;
    // on a CB note they merge with it, and heads of value 0 then lower its unit price. The
    // return's own unit price is ignored because step 6 derives one from subtotal and quantity.
    devolucoes(session, p.ID_ACERTO, ctx,
               [&](const QVariant& especie, const QString& descricao, double qtd, double, double valor) {
                   soma(grupos, {especie, descricao, cb, qtd, valor});
               });
    graxaria(session, p, porKg && !ctx.pesoMorto, [&](const QVariant& especie, const QString& descricao, double qtd) {
        soma(grupos, {especie, descricao, cb, qtd, 0});
    });
    {
        // Sums dead and emergency animals per species over the pens of the lots. They enter with
        // value 0, so they can form items with a quantity and no amount.
        auto q = session.prepare(
            QStringLiteral(
                "SELECT /*PRG# 3321*/ I.ID_ESPECIE_GADO, E.DESCRICAO, "
                "SUM(NVL(C.QUANTIDADE_MORTO, 0) + NVL(C.QUANTIDADE_EMERGENCIA, 0)) "
                "FROM KARVO_PEC.LOTE_ABATE_CURRAL C "
                "JOIN KARVO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO "
                "LEFT JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
                "WHERE ") +
            dosLotes("C.ID_LOTE_ABATE") +
            QLatin1String(" GROUP BY I.ID_ESPECIE_GADO, E.DESCRICAO "
                          "HAVING SUM(NVL(C.QUANTIDADE_MORTO, 0) + NVL(C.QUANTIDADE_EMERGENCIA, 0)) > 0 ORDER BY 1"));
        q->bind(QStringLiteral("ID_LOTE_ABATE"), p.ID_LOTE_ABATE);
        q->bind(QStringLiteral("ID_ACERTO"), p.ID_ACERTO);
        q->execute();
        while (q->next()) soma(grupos, {q->value(0), q->value(1).toString(), cb, numero(q->value(2)), 0});
    }

    // 6. Final grouping; 7. the debit occurrences spread by quantity.
    std::vector<ItemNota> out;
    double quantidadeTotal = 0;
    for (const Linha& g : grupos) {
        // Dropping empty groups also protects the division by quantity below.
        if (g.quantidade == 0) continue;
        ItemNota it;
        it.ESPECIE = g.especie;
        it.ESPECIE_GADO = g.descricao;
        it.UNIDADE_MEDIDA_NOTA_ENTRADA = g.unidade;
        it.QUANTIDADE = g.quantidade;
        it.SUBTOTAL = Arredonda(2, g.valor);
        it.VALOR_UNITARIO = Trunca(it.SUBTOTAL / it.QUANTIDADE, 10);
        quantidadeTotal += it.QUANTIDADE;
        out.push_back(it);
    }
    const double vo = p.VALOR_OCORRENCIA;
    double outras = 0;
    std::vector<double> partes(out.size(), 0);
    // Starts at the second item because the first takes whatever rounding leaves, so the parts add
    // up to vo. With vo = 100 and three equal quantities, the others get 0.33 * 100 = 33 each and
    // the first gets 34.
    for (size_t i = 1; i < out.size(); ++i) {
        partes[i] = vo * Arredonda(2, out[i].QUANTIDADE / quantidadeTotal);
        outras += partes[i];
    }
    if (!out.empty()) partes[0] = vo - outras;
    for (size_t i = 0; i < out.size(); ++i) {
        ItemNota& it = out[i];
        // Occurrences change the subtotal, so the unit price is worked out again, to 3 places.
        // Without them the earlier price is just shortened from 10 places to 6.
        if (vo != 0) {
            it.SUBTOTAL -= partes[i];
            it.VALOR_UNITARIO = Arredonda(3, it.SUBTOTAL / it.QUANTIDADE);
        } else {
            it.VALOR_UNITARIO = Arredonda(6, it.VALOR_UNITARIO);
        }
    }
    return out;
}

std::vector<ItemNota> Q_CalculaItensNotaValorUnitario(hostdb::Session& session, double ID_ACERTO, double ID_LOTE_ABATE,
                                                      const ContextoItens& ctx) {
    // Keeps the unrounded sum next to the item, so rounding happens once per group: two rows of
    // 10.004 give 20.01, not 20.00.
    struct Grupo {
        ItemNota item;
        double valor = 0;
    };
    std::vector<Grupo> grupos;
    // Prices are compared exactly, so any difference in unit price opens a separate item.
    auto junta = [&](const QVariant& especie, const QString& descricao, double unitario, const QString& unidade,
                     double valor, double quantidade, double cabecas) {
        for (Grupo& g : grupos)
            if (g.item.ESPECIE == especie && g.item.VALOR_UNITARIO == unitario &&
                g.item.UNIDADE_MEDIDA_NOTA_ENTRADA == unidade) {
                g.valor += valor;
                g.item.QUANTIDADE += quantidade;
                g.item.QUANTIDADE_CABECAS += qint64(cabecas);
                return;
            }
        Grupo g;
        g.item.ESPECIE = especie;
        g.item.ESPECIE_GADO = descricao;
        g.item.VALOR_UNITARIO = unitario;
        g.item.UNIDADE_MEDIDA_NOTA_ENTRADA = unidade;
        g.item.QUANTIDADE = quantidade;
        g.item.QUANTIDADE_CABECAS = qint64(cabecas);
        g.valor = valor;
        grupos.push_back(g);
    };
    // For a note in another unit the price rows are not read, and the result holds at most the
    // returned animals.
    if (ctx.unidadeNota == QLatin1String("KG")) {
        const QString tipo = ctx.pesoMorto ? QStringLiteral("M") : QStringLiteral("V");
        for (const Preco& r : precos(session, ID_ACERTO, ID_LOTE_ABATE)) {
            // By-product rows are left out on dead weight but kept on live weight.
            if (r.tipoPeso != tipo || (ctx.pesoMorto && r.graxaria)) continue;
            // Under porArroba the item keeps the price per arroba beside a quantity in kilos, so
            // its subtotal is not their plain product: 300 kg at 250 is 5000.
            junta(r.especie, r.descricao, r.valorUnitario, ctx.unidadeNota,
                  r.valorUnitario * r.pesoLiquido / (ctx.porArroba ? 15.0 : 1.0), r.pesoLiquido, r.quantidade);
        }
    }
    devolucoes(session, ID_ACERTO, ctx,
               [&](const QVariant& especie, const QString& descricao, double qtd, double unitario, double valor) {
                   junta(especie, descricao, unitario, ctx.unidadeNota, valor, qtd, qtd);
               });
    std::vector<ItemNota> out;
    for (Grupo& g : grupos) {
        g.item.SUBTOTAL = Arredonda(2, g.valor);
        out.push_back(g.item);
    }
    return out;
}

}  // namespace billing
