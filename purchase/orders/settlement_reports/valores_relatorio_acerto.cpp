/*
 * Works out the figures of a settlement statement straight from the database: lots, weights,
 * funrural, state funds, taxes, bonuses, advance and net value. valoresAcertoA is the main path;
 * it reads the statement's rows, sums them, and adds to the same result the amounts that the
 * smaller functions find for each lot or for the order. Those functions hold no state and take the
 * session as an argument, so they can also be called alone. Cancelled settlements are left out
 * throughout. The order of steps in valoresAcertoA matters, because the bonuses need the funrural
 * and the net value needs everything before it.
 */
#include "purchase/orders/settlement_reports/valores_relatorio_acerto.h"

#include "purchase/orders/lots/lote_abate_calculo.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_a_sql.h"

#include <hostdb/hostdb.h>

#include <QDateTime>
#include <QStringList>

#include <map>
#include <set>

namespace purchase::acerto {

namespace {

// A null, such as the result of a query without a row, counts as 0, so the sums below need no null
// checks.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The statement's lots, for :O and :F.
const char* const kLotes =
    "(SELECT LS.ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE LS WHERE LS.ID_ORDEM_COMPRA_GADO = :O "
    "AND (:F = 0 OR LS.ID_LOTE_ABATE IN (SELECT CI.NUMERO FROM KARVO.CLAUSULA_IN CI WHERE CI.CHAVE = 1)))";

// The entry notes of settlement A: its own note and the notes listed for
// it, complement notes left out.
const char* const kNotasDoAcerto =
    "(N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA OR N.SEQUENCIAL_NOTA_ENTRADA IN "
    "(SELECT NF.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF WHERE NF.ID_ACERTO = A.ID_ACERTO "
    "AND NVL(NF.TIPO_NOTA, ' ') <> 'C' AND NF.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL))";

// Joins up to four fragments, which lets the shared conditions kLotes and kNotasDoAcerto be set
// into a longer statement. Their parameters and aliases come with them: kLotes needs :O and :F
// bound, and kNotasDoAcerto expects N and A to exist.
QString sql(const char* a, const char* b = "", const char* c = "", const char* d = "") {
    return QString::fromUtf8(a) + QString::fromUtf8(b) + QString::fromUtf8(c) + QString::fromUtf8(d);
}

// True when the company buys by the arroba. Callers then treat unit prices as being per 15 kg
// instead of per kg.
bool arrobaDaOrdem(hostdb::Session& s, const QVariant& ordem) {
    return s.scalar("SELECT KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(O.CODIGO_EMPRESA) "
                    "FROM KARVO_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = :O",
                    {{"O", ordem}})
               .toString() == QLatin1String("@");
}

// The state funds from the price table of the ranch's state: Σ table value ×
// heads of the rows given by `linhas` (aliases P for the row, its species in
// ESP, its heads in QTD) × the company's rate.
double pautaVezesCabecas(hostdb::Session& s, const QString& linhas, const char* aliquota, const hostdb::Params& p) {
    // A row of 20 heads with a table value of 10 and a rate of 1.5 gives 10 × 20 × 1.5 / 100 = 3.
    // A missing ranch, city or price does not fail; it only adds 0. The rate's column name goes
    // into the SQL text, so it must be a constant of the code and never user input. Both markers
    // are filled in one call, so the text of the rows is not scanned for markers again. The result
    // is not rounded.
    return num(s.scalar(
        QStringLiteral("SELECT NVL(SUM(NVL(PA.VALOR, 0) * X.QTD * NVL(PAR.%1, 0) / 100), 0) FROM (%2) X "
                       "JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = X.LOTE "
                       "JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                       "LEFT JOIN KARVO_PEC.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
                       "LEFT JOIN KARVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
                       "LEFT JOIN KARVO_FIN.CEP CE ON CE.CEP = PR.CEP "
                       "LEFT JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE "
                       "LEFT JOIN KARVO_PEC.PAUTA_COMPRA_GADO PA ON PA.UF = CI.UF AND PA.ID_ESPECIE_GADO = X.ESP")
            .arg(QString::fromLatin1(aliquota), linhas),
        p));
}

}  // namespace

// Sorted by key, so front() is the lot with the lowest key, which valoresAcertoA uses as the
// statement's main lot. With the filter on, only lots listed under key 1 remain, and the result
// may be empty.
std::vector<QVariant> lotesSelecionados(hostdb::Session& s, const QVariant& ordem, bool filtraLote) {
    std::vector<QVariant> r;
    auto q = s.prepare(sql("SELECT LS.ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE LS WHERE LS.ID_LOTE_ABATE IN ", kLotes,
                           " ORDER BY LS.ID_LOTE_ABATE"));
    q->bind("O", ordem);
    q->bind("F", filtraLote ? 1 : 0);
    q->execute();
    while (q->next()) r.push_back(q->value(0));
    return r;
}

double adiantamento(hostdb::Session& s, const ParametrosAcerto& p) {
    // An informed advance wins even when it is 0. Otherwise the recorded advances of the whole
    // order are summed, whatever the lot filter says.
    if (p.informaAdto) return p.valorAdiantamento;
    return num(s.scalar("SELECT NVL(SUM(NVL(VALOR_ADIANTAMENTO, 0)), 0) FROM KARVO_PEC.ACERTO "
                        "WHERE ID_ORDEM_COMPRA_GADO = :O AND NVL(CANCELADO, 0) = 0",
                        {{"O", p.ordem}}));
}

// The entity's main address comes first, followed by those of type 'PE' in key order. The
// semicolon is added together with the main one, so main plus two others gives "main;x;y", main
// alone gives "main;", and no address at all gives an empty string.
QString emailsPecuarista(hostdb::Session& s, const QVariant& idEntidade) {
    QString r;
    const QString principal =
        s.scalar("SELECT TRIM(E_MAIL) FROM KARVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :E", {{"E", idEntidade}})
            .toString()
            .trimmed();
    if (!principal.isEmpty()) r = principal + ';';
    auto q = s.prepare(
        "SELECT TRIM(EMAIL) FROM KARVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :E AND TIPO_MAIL = 'PE' "
        "AND TRIM(EMAIL) IS NOT NULL ORDER BY ID_ENTIDADE_EMAIL");
    q->bind("E", idEntidade);
    q->execute();
    QStringList outros;
    while (q->next()) outros << q->value(0).toString();
    return r + outros.join(';');
}

// Sums net weight × unit price over the lot's price rows that have heads. A price per arroba is
// divided by 15 because the weight is in kg: 3000 kg at 300 gives 3000 × 300 / 15 = 60000. Only
// rows of the order's kind of weight count: 'M' when PESO_MORTO is 1 or null, else 'V', and a row
// without a kind counts as 'M'. The result is not rounded.
double valorLote(hostdb::Session& s, const QVariant& lote) {
    return num(s.scalar(
        "SELECT NVL(SUM(NVL(P.PESO_LIQUIDO, 0) * NVL(P.VALOR_UNITARIO, 0) / "
        "DECODE(KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(O.CODIGO_EMPRESA), '@', 15, 1)), 0) "
        "FROM KARVO_PEC.LOTE_ABATE_PRECO P, KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ORDEM_COMPRA_GADO O "
        "WHERE P.ID_LOTE_ABATE = :L AND L.ID_LOTE_ABATE = P.ID_LOTE_ABATE "
        "AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND NVL(P.QUANTIDADE, 0) > 0 "
        "AND NVL(P.TIPO_PESO, 'M') = DECODE(NVL(O.PESO_MORTO, 1), 1, 'M', 'V')",
        {{"L", lote}}));
}

namespace {
// The lot's settlements that are not cancelled and carry a funrural value.
struct AcertoFunrural {
    QVariant id;
    // The value is the one recorded for the whole settlement, which may cover several lots, and
    // the rate is a percentage. funruralAcertoLote uses the rate to split the value among the
    // lots.
    double valor = 0, aliquota = 0;
};
std::vector<AcertoFunrural> acertosComFunrural(hostdb::Session& s, const QVariant& lote) {
    std::vector<AcertoFunrural> r;
    auto q = s.prepare(
        "SELECT A.ID_ACERTO, NVL(A.VALOR_FUNRURAL, 0), NVL(A.ALIQUOTA_FUNRURAL, 0) FROM KARVO_PEC.ACERTO A, "
        "KARVO_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE = :L AND A.ID_ACERTO = AL.ID_ACERTO "
        "AND NVL(A.CANCELADO, 0) = 0 AND NVL(A.VALOR_FUNRURAL, 0) > 0 ORDER BY A.ID_ACERTO");
    q->bind("L", lote);
    q->execute();
    while (q->next()) r.push_back({q->value(0), q->value(1).toDouble(), q->value(2).toDouble()});
    return r;
}
}  // namespace

// Uses the same list as funruralAcertoLote, so true means that the share there comes from at least
// one settlement.
bool temFunruralAcerto(hostdb::Session& s, const QVariant& lote) { return !acertosComFunrural(s, lote).empty(); }

// The lot's share in a settlement is its value at the settlement's rate, rounded to cents. Rounded
// shares may not add up to the recorded value, so with comDiferenca the settlement's first lot
// also takes the difference. Three lots worth 2222 at 1.5% get 33.33 each, 99.99 in all; with
// 100.00 recorded, the first lot gets 33.34.
double funruralAcertoLote(hostdb::Session& s, const QVariant& lote, bool comDiferenca) {
    double total = 0;
    for (const AcertoFunrural& a : acertosComFunrural(s, lote)) {
        total += roundSql(valorLote(s, lote) * a.aliquota / 100.0, 2);
        if (!comDiferenca) continue;
        std::vector<QVariant> lotes;
        auto q = s.prepare("SELECT DISTINCT ID_LOTE_ABATE FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A "
                           "ORDER BY ID_LOTE_ABATE");
        q->bind("A", a.id);
        q->execute();
        while (q->next()) lotes.push_back(q->value(0));
        // Only the lot with the lowest key in the settlement goes on to the difference. Were each
        // lot to take it, a statement with several lots would count it several times.
        if (lotes.empty() || num(lotes.front()) != num(lote)) continue;
        double partes = 0;
        // The shares are rounded one by one exactly as in the sum above, since the difference must
        // be measured against the amounts the lots really receive.
        for (const QVariant& l : lotes) partes += roundSql(valorLote(s, l) * a.aliquota / 100.0, 2);
        total += a.valor - partes;
    }
    return roundSql(total, 2);
}

// Whether a settlement exists is asked of the whole order, not of this lot. Once the order has
// one, a lot that belongs to no settlement gets 0 for the funds, because each query below goes
// through ACERTO_LOTE.
FundosLote fundosLote(hostdb::Session& s, const QVariant& lote, bool pautaAntesDoAcerto, bool somenteNotasValidas) {
    FundosLote f;
    const hostdb::Params pl{{"L", lote}};
    const bool temAcerto =
        num(s.scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO A, KARVO_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = :L "
                     "AND A.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND NVL(A.CANCELADO, 0) = 0",
                     pl)) > 0;
    if (!temAcerto) {
        // Before any settlement the caller chooses between no funds at all and an estimate from
        // the price table.
        if (!pautaAntesDoAcerto) return f;
        // The estimate takes the heads of the lot's price rows, filtered by kind of weight as in
        // valorLote, and prefers the species set for the price table to the one on the note. Only
        // two funds are estimated; fundesa depends on a value held in the settlement.
        const QString linhas = QStringLiteral(
            "SELECT P.ID_LOTE_ABATE LOTE, NVL(P.ESPECIE_PAUTA, P.ID_ESPECIE_GADO_NOTA) ESP, NVL(P.QUANTIDADE, 0) QTD "
            "FROM KARVO_PEC.LOTE_ABATE_PRECO P, KARVO_PEC.LOTE_ABATE L2, KARVO_PEC.ORDEM_COMPRA_GADO O2 "
            "WHERE P.ID_LOTE_ABATE = :L AND L2.ID_LOTE_ABATE = P.ID_LOTE_ABATE "
            "AND O2.ID_ORDEM_COMPRA_GADO = L2.ID_ORDEM_COMPRA_GADO AND NVL(P.QUANTIDADE, 0) > 0 "
            "AND NVL(P.TIPO_PESO, 'M') = DECODE(NVL(O2.PESO_MORTO, 1), 1, 'M', 'V')");
        f.fundepec = pautaVezesCabecas(s, linhas, "ALIQUOTA_FUNDEPEC", pl);
        f.fundeinfra = pautaVezesCabecas(s, linhas, "ALIQUOTA_FUNDEINFRA", pl);
        return f;
    }
    // The species items of the lot's settlements' notes.
    const QString situacao =
        somenteNotasValidas ? QStringLiteral(" AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')") : QString();
    // Shared by the direct sum and the fallback below, so both see the same items. An item without
    // a lot is given to the lowest lot of its settlement; that way it enters the statement once
    // instead of once per lot.
    const QString itens =
        QStringLiteral("FROM KARVO_PEC.ITEM_ESPECIE_NOTA IT, KARVO_MAT.NOTA_ENTRADA N, KARVO_PEC.ACERTO A, "
                       "KARVO_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE = :L AND A.ID_ACERTO = AL.ID_ACERTO "
                       "AND NVL(A.CANCELADO, 0) = 0 AND %1 AND IT.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
                       "AND NVL(IT.ID_LOTE_ABATE, (SELECT MIN(X.ID_LOTE_ABATE) FROM KARVO_PEC.ACERTO_LOTE X "
                       "WHERE X.ID_ACERTO = A.ID_ACERTO)) = :L%2")
            .arg(QString::fromLatin1(kNotasDoAcerto), situacao);
    // Both funds go through the same steps with their own columns. The pointer tells which field
    // of f receives the result.
    for (auto [destino, valorItem, aliquota] :
         {std::tuple{&f.fundepec, "VALOR_UNIT_PAUTA_FUNDEPEC", "ALIQUOTA_FUNDEPEC"},
          std::tuple{&f.fundeinfra, "VALOR_UNIT_PAUTA_FUNDEINFRA", "ALIQUOTA_FUNDEINFRA"}}) {
        // The first attempt uses the unit value stored on the note's item and the settlement's own
        // rate. The heads come from QUANTIDADE_CABECAS, or from QUANTIDADE when that is null.
        const QString col = QString::fromLatin1(valorItem), ali = QString::fromLatin1(aliquota);
        *destino = num(s.scalar(QStringLiteral("SELECT NVL(SUM(NVL(IT.%1, 0) * NVL(IT.QUANTIDADE_CABECAS, "
                                               "IT.QUANTIDADE) * NVL(A.%2, 0) / 100), 0) %3")
                                    .arg(col, ali, itens),
                                pl));
        // The price table and the company's rate come in only when the whole sum is 0. One item
        // with a stored value is enough to keep the sum from the notes, even if other items have
        // none.
        if (*destino == 0)
            *destino = pautaVezesCabecas(
                s,
                QStringLiteral("SELECT AL.ID_LOTE_ABATE LOTE, IT.ID_ESPECIE_GADO ESP, "
                               "NVL(IT.QUANTIDADE_CABECAS, IT.QUANTIDADE) QTD %1")
                    .arg(itens),
                aliquota, pl);
    }
    // Charged per head and not by percentage: 40 heads at 1.25 give 50.00. It is the only one of
    // the three funds rounded here.
    f.fundesa = roundSql(
        num(s.scalar("SELECT NVL(SUM(NVL(L.QUANTIDADE, 0) * NVL(A.VALOR_FUNDESA_CABECA, 0)), 0) "
                     "FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ACERTO A, KARVO_PEC.ACERTO_LOTE AL "
                     "WHERE L.ID_LOTE_ABATE = :L AND AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
                     "AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0",
                     pl)),
        2);
    return f;
}

// Fills the figures of statement A for the order and its selected lots. Most amounts follow the
// lot filter, but the TFSA discount, commission, freight, GTA and recorded advances are taken for
// the whole order.
ValoresAcertoA valoresAcertoA(hostdb::Session& s, const ParametrosAcerto& p) {
    ValoresAcertoA v;
    const QVariant ordem = p.ordem;
    // For the statements that contain kLotes, which needs both names. Those about the order alone
    // bind just :O.
    const hostdb::Params po{{"O", ordem}, {"F", p.filtraLote ? 1 : 0}};
    v.arroba = arrobaDaOrdem(s, ordem);
    // The column name becomes part of the SQL, so only fixed names may be passed. An order that is
    // not found reads as 0.
    auto ordemNum = [&](const char* coluna) {
        return num(s.scalar(QStringLiteral("SELECT NVL(%1, 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                                           "WHERE ID_ORDEM_COMPRA_GADO = :O")
                                .arg(QString::fromLatin1(coluna)),
                            {{"O", ordem}}));
    };
    // MAX yields one row even when the company has no parameters, so a missing row reads as 0 and
    // the option as off.
    auto parametro = [&](const char* tabela, const char* coluna) {
        return num(s.scalar(QStringLiteral("SELECT NVL(MAX(P.%2), 0) FROM %1 P, KARVO_PEC.ORDEM_COMPRA_GADO O "
                                           "WHERE O.ID_ORDEM_COMPRA_GADO = :O AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA")
                                .arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna)),
                            {{"O", ordem}}));
    };
    v.IMPRIME_INSS = parametro("KARVO_PEC.PARAMETROS", "IMPRIME_INSS") == 1;
    v.PROGRAMA_BONUS = parametro("KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO", "PROGRAMA_BONUS") == 1;
    const bool freteComissaoGta = parametro("KARVO_PEC.PARAMETROS", "IMPR_FRETE_COMISS_DESPESA_GTA") == 1;
    const bool funruralLivre = ordemNum("FUNRURAL_LIVRE") == 1;
    // Both are required: the company must run the programme and the order must take part in it.
    const bool bonus = v.PROGRAMA_BONUS && ordemNum("PARTICIPA_PROGRAMA_BONUS") == 1;

    // The rows of each lot.
    struct Linha {
        QVariant lote;
        double quantidade, pesoLiquido, total;
    };
    std::vector<Linha> linhas;
    {
        // The rows are read by position, so a change in the column order of kLinhasPorLote must be
        // repeated in the indexes below. The arroba flag bound here was found above.
        auto q = s.prepare(QString::fromUtf8(sql::acerto_a::kLinhasPorLote));
        q->bind("ID_ORDEM_COMPRA_GADO", ordem);
        q->bind("FILTRA_LOTE_ABATE", p.filtraLote ? 1 : 0);
        q->bind("GRAXARIA", p.graxaria ? 1 : 0);
        q->bind("ARROBA", v.arroba ? 1 : 0);
        q->execute();
        while (q->next()) {
            // ID_LOTE_ABATE, then the statement's columns (heads 9, net 11, total 13).
            Linha l{q->value(0), num(q->value(9)), num(q->value(11)), num(q->value(13))};
            linhas.push_back(l);
        }
    }
    double soma = 0;
    for (const Linha& l : linhas) {
        v.QUANTIDADE_TOTAL += l.quantidade;
        v.PESO_LIQUIDO_TOTAL += l.pesoLiquido;
        soma += l.total;
    }
    // The raw totals are summed first and rounded once, to four places, so the rounding of single
    // rows does not build up.
    v.TOTAL_GERAL = roundSql(soma, 4);
    // Skipped at zero weight to avoid dividing by it. The average returns to the unit of purchase:
    // 60000 / 3000 kg is 20 per kg, or 300 per arroba after × 15.
    if (v.PESO_LIQUIDO_TOTAL != 0)
        v.VALOR_UNITARIO_MEDIO = roundSql(v.TOTAL_GERAL / v.PESO_LIQUIDO_TOTAL * (v.arroba ? 15 : 1), 4);

    // Header data of the selected lots.
    const std::vector<QVariant> lotes = lotesSelecionados(s, ordem, p.filtraLote);
    {
        // Ordered by lot number because the numbers are printed in this order. The vector above is
        // ordered by key, so its first lot need not be the first number shown.
        auto q = s.prepare(sql("SELECT LS.ID_LOTE_ABATE, LS.NUMERO_LOTE, LS.DATA_INICIO, LS.OBSERVACOES_ACERTO "
                               "FROM KARVO_PEC.LOTE_ABATE LS WHERE LS.ID_LOTE_ABATE IN ",
                               kLotes, " ORDER BY LS.NUMERO_LOTE, LS.ID_LOTE_ABATE"));
        q->bind("O", ordem);
        q->bind("F", p.filtraLote ? 1 : 0);
        q->execute();
        QStringList numeros, observacoes;
        QDateTime inicio;
        while (q->next()) {
            numeros << q->value(1).toString();
            const QDateTime d = q->value(2).toDateTime();
            // Keeps the earliest valid start among the lots; if none has one, the date stays
            // unset.
            if (d.isValid() && (!inicio.isValid() || d < inicio)) inicio = d;
            const QString o = q->value(3).toString().trimmed();
            // The same remark on several lots is printed once, and blank ones are dropped.
            if (!o.isEmpty() && !observacoes.contains(o)) observacoes << o;
        }
        v.NUMERO_LOTE = numeros.join(',');
        v.OBSERVACOES_ACERTO = observacoes.join('\n');
        if (inicio.isValid()) v.DATA_INICIO = inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (!lotes.empty()) v.ID_LOTE_ABATE = lotes.front();
    v.E_MAIL_PECUARISTA = emailsPecuarista(
        s, s.scalar("SELECT ID_ENTIDADE_PROPRIETARIO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                    {{"O", ordem}}));

    // Funrural: each lot's settlement share, else its rows at the screen's rate.
    const double aliquota = funruralLivre ? 0.0 : p.aliquotaFunrural;
    // Remembers the lots whose funrural came from a settlement, so that the row loop below does
    // not charge them again. A free order zeroes only the screen's rate; values already recorded
    // in a settlement still count.
    std::set<double> comAcerto;
    for (const QVariant& l : lotes)
        if (temFunruralAcerto(s, l)) {
            comAcerto.insert(num(l));
            // The difference is included, so the shares of a settlement whose lots are all
            // selected add up to its recorded value. If its first lot is filtered out, the
            // difference is left out as well.
            v.FUNRURAL_LOTES += funruralAcertoLote(s, l, true);
        }
    // Gives the funrural of a single row, needed only for the bonus base. A lot with a settlement
    // uses the highest rate among its settlements, since the recorded value is not split by row.
    auto funruralLinha = [&](const Linha& l) {
        if (comAcerto.count(num(l.lote))) {
            const double a = num(s.scalar("SELECT NVL(MAX(A.ALIQUOTA_FUNRURAL), 0) FROM KARVO_PEC.ACERTO A, "
                                          "KARVO_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE = :L "
                                          "AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0",
                                          {{"L", l.lote}}));
            return roundSql(l.total * a / 100.0, 2);
        }
        return roundSql(l.total * aliquota / 100.0, 2);
    };
    // Here the lots without a settlement value add their rows at the screen's rate, each rounded
    // to cents.
    for (const Linha& l : linhas)
        if (!comAcerto.count(num(l.lote))) v.FUNRURAL_LOTES += roundSql(l.total * aliquota / 100.0, 2);
    v.FUNRURAL_LOTES = roundSql(v.FUNRURAL_LOTES, 2);
    // Takes the largest discount among the order's notes and does not sum them, so the same
    // discount repeated on several notes comes off once.
    v.DESCONTO_TFSA = num(s.scalar(sql("SELECT NVL(MAX(NVL(N.DESCONTO_TFSA, 0)), 0) FROM KARVO_MAT.NOTA_ENTRADA N, "
                                       "KARVO_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = :O "
                                       "AND NVL(A.CANCELADO, 0) = 0 AND ",
                                       kNotasDoAcerto),
                                   {{"O", ordem}}));
    // This total is for display. The net value at the end uses its two parts separately, because
    // the funrural depends on IMPRIME_INSS and the discount does not.
    v.VALOR_FUNRURAL = v.FUNRURAL_LOTES + v.DESCONTO_TFSA;

    // State funds of the lots.
    for (const QVariant& l : lotes) {
        // The arguments ask for the price-table estimate while the order has no settlement, and
        // for the notes to count whatever their SITUACAO.
        const FundosLote f = fundosLote(s, l, true, false);
        v.VALOR_FUNDEPEC += f.fundepec;
        v.VALOR_FUNDEINFRA += f.fundeinfra;
        v.VALOR_FUNDESA += f.fundesa;
    }

    // Expenses and withheld taxes of the lots' settlements.
    const QString acertosDosLotes =
        sql("A.ID_ACERTO IN (SELECT AL.ID_ACERTO FROM KARVO_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE IN ", kLotes,
            ") AND NVL(A.CANCELADO, 0) = 0");
    // The settlements are chosen with IN, not by a join with their lots, so one that covers three
    // selected lots adds its expenses once. It adds them in full even when only one of its lots is
    // selected.
    v.DESPESAS = num(s.scalar("SELECT NVL(SUM(NVL(A.VALOR_DESPESAS, 0)), 0) FROM KARVO_PEC.ACERTO A WHERE " +
                                  acertosDosLotes,
                              po));
    // The same query runs for each tax with its own type code. The parameters are copied on each
    // pass, so :T is added to a fresh list and po stays unchanged. The notes are also picked with
    // IN, which counts a tax row once.
    for (auto [destino, tipo] : {std::pair{&v.VALOR_IRRF, 5}, std::pair{&v.VALOR_CSLL, 11}}) {
        hostdb::Params pt = po;
        pt.emplace_back("T", tipo);
        *destino = num(s.scalar(
            "SELECT NVL(SUM(NVL(TE.IMPOSTO_CREDITADO, 0)), 0) FROM KARVO_MAT.TRIBUTACAO_ENTRADA TE "
            "WHERE TE.CODIGO_TIPO_IMPOSTO = :T AND NVL(TE.CODIGO_TIPO_TRIBUTACAO, 1) = 1 "
            "AND TE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT N.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA N, "
            "KARVO_PEC.ACERTO A WHERE " +
                acertosDosLotes + " AND " + QString::fromLatin1(kNotasDoAcerto) + ")",
            pt));
    }

    // Bonus programme: per row of each lot.
    v.PERC_BONUS_FIDELIDADE =
        num(s.scalar("SELECT NVL(MAX(BONUS_FIDELIDADE), 0) FROM KARVO_PEC.BONUS_PECUARISTA "
                     "WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", ordem}}));
    std::map<double, std::pair<double, double>> percLote;  // lot: UE, quality
    // Tells for each lot whether the UE bonus applies. Like percLote it is keyed by the lot's
    // number, and it has an entry for each selected lot before the rows are read.
    std::map<double, bool> ue;
    for (const QVariant& l : lotes) {
        // Both columns are MAX without grouping, so one row comes back even for a lot without
        // bonus data. That is why the result of next() is not tested.
        auto q = s.prepare(
            "SELECT NVL(MAX(B.BONUS_UE), 0), NVL(MAX(NVL(B.BONUS_PESO, 0) + NVL(B.BONUS_ACABAMENTO, 0) + "
            "NVL(B.BONUS_IDADE, 0)), 0) FROM KARVO_PEC.BONUS_PECUARISTA_LOTE B WHERE B.ID_LOTE_ABATE = :L");
        q->bind("L", l);
        q->execute();
        q->next();
        percLote[num(l)] = {q->value(0).toDouble(), q->value(1).toDouble()};
        // The lot's own setting goes before the ranch's, and with neither the lot does not
        // qualify. The outer join keeps the lot when the order has no ranch.
        ue[num(l)] = num(s.scalar("SELECT NVL(L.HABILITADO_UE, NVL(PR.HABILITADO_UE, 0)) FROM KARVO_PEC.LOTE_ABATE L, "
                                  "KARVO_PEC.ORDEM_COMPRA_GADO O, KARVO_PEC.PROPRIEDADE_RURAL PR "
                                  "WHERE L.ID_LOTE_ABATE = :L AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                                  "AND PR.ID_PROPRIEDADE_RURAL(+) = O.ID_PROPRIEDADE_RURAL",
                                  {{"L", l}})) == 1;
    }
    // The statement has room for one pair of percentages and shows the first lot's. The amounts
    // below use those of each row's own lot.
    if (!lotes.empty()) {
        v.PERC_BONUS_UE = percLote[num(lotes.front())].first;
        v.PERC_BONUS_QUALIDADE = percLote[num(lotes.front())].second;
    }
    if (bonus)
        for (const Linha& l : linhas) {
            // The bonus is worked out on the row's total, less its funrural when that is deducted
            // on the statement. A row of 10000 at 1.5% leaves 9850, and a 2% bonus on it is
            // 197.00. Each bonus is rounded per row before being added.
            const double base = l.total - (v.IMPRIME_INSS ? funruralLinha(l) : 0.0);
            const auto [pUe, pQualidade] = percLote[num(l.lote)];
            v.BONUS_FIDELIDADE += roundSql(base * v.PERC_BONUS_FIDELIDADE / 100.0, 2);
            if (ue[num(l.lote)]) v.BONUS_UE += roundSql(base * pUe / 100.0, 2);
            v.BONUS_QUALIDADE += roundSql(base * pQualidade / 100.0, 2);
        }

    // Commission, freight and GTA.
    if (freteComissaoGta) {
        // Balance of the entity's account for one kind of operation: credits add, debits subtract,
        // and entries already billed are left out. The caller's condition says which documents
        // count. It is placed in parentheses so that an OR inside it cannot escape the other
        // filters, and it may use :O, which is bound here.
        auto contaCorrente = [&](const char* tipo, int tipoEntidade, const QString& documentos) {
            return num(s.scalar(
                QStringLiteral("SELECT NVL(SUM(DECODE(CC.DEBITO_CREDITO, 'C', 1, 'D', -1, 0) * NVL(CC.VALOR, 0)), 0) "
                               "FROM KARVO_VEN.CONTA_CORRENTE_ENTIDADE CC WHERE CC.CODIGO_TIPO_ENTIDADE = :TE "
                               "AND NVL(CC.FATURADO, 0) = 0 AND CC.CODIGO_OPERACAO IN (SELECT EC.CODIGO_OPERACAO "
                               "FROM KARVO_FIN.ESPECIE_COMISSAO EC WHERE EC.TIPO = :TIPO) AND (%1)")
                    .arg(documentos),
                {{"O", ordem}, {"TE", tipoEntidade}, {"TIPO", QString::fromLatin1(tipo)}}));
        };
        const QString acertosDaOrdem = QStringLiteral(
            "SELECT A.ID_ACERTO FROM KARVO_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = :O AND NVL(A.CANCELADO, 0) = 0");
        v.VALOR_COMISSAO = contaCorrente("CG", 10, "CC.ID_ACERTO IN (" + acertosDaOrdem + ")");
        // Freight may be tied to a cattle receipt or to an entry note of the settlement. Both
        // tests stand in one condition, so an entry that meets both is counted once.
        v.VALOR_FRETE = contaCorrente(
            "FG", 7,
            QStringLiteral("CC.ID_RECEBIMENTO_GADO IN (SELECT R.ID_RECEBIMENTO_GADO FROM KARVO_PEC.RECEBIMENTO_GADO R "
                           "WHERE R.ID_ORDEM_COMPRA_GADO = :O) OR CC.SEQUENCIAL_NOTA_ENTRADA IN "
                           "(SELECT N.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA N, KARVO_PEC.ACERTO A "
                           "WHERE A.ID_ORDEM_COMPRA_GADO = :O AND NVL(A.CANCELADO, 0) = 0 AND ") +
                QString::fromLatin1(kNotasDoAcerto) + ")");
        // Covers the receipts of the whole order, with no regard to the lot filter.
        v.VALOR_GTA = num(s.scalar("SELECT NVL(SUM(NVL(G.VALOR_GTA, 0)), 0) FROM KARVO_PEC.GTA G, "
                                   "KARVO_PEC.RECEBIMENTO_GADO R WHERE R.ID_ORDEM_COMPRA_GADO = :O "
                                   "AND G.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO",
                                   {{"O", ordem}}));
    }

    v.VALOR_ADIANTAMENTO = adiantamento(s, p);
    // The net value: the lots' funrural (the TFSA discount apart, once).
    const double antes = v.TOTAL_GERAL - v.DESPESAS - v.VALOR_ADIANTAMENTO - (v.IMPRIME_INSS ? v.FUNRURAL_LOTES : 0.0) -
                         v.VALOR_IRRF - v.VALOR_CSLL + v.BONUS_FIDELIDADE + v.BONUS_UE + v.BONUS_QUALIDADE +
                         v.VALOR_COMISSAO + v.VALOR_FRETE + v.VALOR_GTA - v.DESCONTO_TFSA;
    // The state funds come off after the rounding to cents. With a total of 60000, funrural of 900
    // deducted and an advance of 5000, the rounded part is 54100; funds of 300 leave 53800.
    // Commission and freight were added with their own sign, so a debit balance lowers the net
    // value.
    v.VALOR_TOTAL_GERAL = roundSql(antes, 2) - v.VALOR_FUNDEPEC - v.VALOR_FUNDESA - v.VALOR_FUNDEINFRA;
    return v;
}

}  // namespace purchase::acerto
