/*
 * Values a cattle settlement from the price rows of its slaughter lots and writes the resulting
 * amounts into the settlement row. ValorizaAcerto drives the work: it settles the Funrural aliquot
 * first, then the item count, the sub-totals, the bonuses and last the totals, because each step
 * feeds the next through plain input structs. The helpers in the unnamed namespace turn SQL rows
 * into per-species lines and share no state beyond the session. Valuing only reads;
 * GravaValorizacao fills the dataset fields afterwards, and AtualizaLoteIntegral updates the
 * whole-lot flag that a valuation reads.
 */
#include "billing/posting/valorizacao_acerto.h"

#include "billing/posting/acerto_valores.h"

#include <data/data.h>
#include <hostdb/routines.h>

#include <QString>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace billing {

// With VR 1.005 and two decimals the product is 100.49999999999999 in binary; printed with 15
// digits it reads 100.5, rounds to 101 and gives 1.01. Rounding the raw product would give 1.00.
// Negative values mirror this, so -1.005 gives -1.01.
double Arredonda(quint8 casas, double VR) {
    const double escala = std::pow(10.0, casas);
    // As in Redonda: 15 significant digits keep the decimal value, so a
    // product like 2.675 * 100 is a half.
    const double x = QString::number(VR * escala, 'g', 15).toDouble();
    return std::round(x) / escala;
}

namespace {

using hostdb::Params;


const QString kNatural = QStringLiteral("F");

// The weight type, the Funrural flag and the purchase unit of the order a
// lot belongs to.
struct Ordem {
    // Stays false when the lot is not found or its order does not match the join; callers then
    // skip the price rows and keep their sums at zero.
    bool existe = false;
    QString tipo_peso;  // 'V' live, 'M' dead weight
    int funrural_livre = 0;
    bool arroba = false;
};

// Both joins are inner, so a lot without an order gives no row. A null or zero PESO_MORTO reads as
// live weight and anything else as dead weight, the same rule QuantidadeItens applies in its own
// SQL; the two must stay alike or the item count and the lines would cover different rows.
Ordem ordemDoLote(hostdb::Session& session, const QVariant& codigoEmpresa, double idLoteAbate) {
    Ordem o;
    auto q = session.prepare(
        QStringLiteral("SELECT DECODE(NVL(O.PESO_MORTO, 0), 0, 'V', 'M'), NVL(O.FUNRURAL_LIVRE, 0), "
                       "KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:CODIGO_EMPRESA) "
                       "FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ORDEM_COMPRA_GADO O "
                       "WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"));
    q->bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q->bind(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    q->execute();
    if (!q->next()) return o;
    o.existe = true;
    o.tipo_peso = q->value(0).toString();
    o.funrural_livre = int(numero(q->value(1)));
    o.arroba = q->value(2).toString() == QLatin1String("@");
    return o;
}

// A price row's species: the species on the note, else the species of its
// weighing classification.
const char* const kEspecie = "NVL(LP.ID_ESPECIE_GADO_NOTA, CP.ID_ESPECIE_GADO)";

// The price rows in scope, per lot and species (and unit price when asked):
// slaughtered and settled heads and the value (unit price by net weight).
struct Linha {
    double lote = 0;
    QVariant especie;
    double quantidade = 0;
    double quantidade_acerto = 0;
    double valor = 0;
};

// AcertoMaisLote takes the lots already in the settlement plus the given lot, which need not be
// linked to it yet. SoLote takes the given lot alone.
enum class Escopo { AcertoMaisLote, SoLote };

// The weight type and the arroba rule come from the given lot's order and apply to the other lots
// of the settlement too. A lot that is both the given one and already linked counts once, since
// the scope is an OR over the same rows and not a union.
std::vector<Linha> linhas(hostdb::Session& session, const Ordem& ordem, double idAcerto, double idLoteAbate,
                          Escopo escopo, bool porValorUnitario, bool pesoPositivo) {
    const QString especie = QString::fromLatin1(kEspecie);
    QString sql = QStringLiteral(
                      "SELECT LP.ID_LOTE_ABATE, %1, SUM(NVL(LP.QUANTIDADE, 0)), SUM(NVL(LP.QUANTIDADE_ACERTO, 0)), "
                      "SUM(NVL(LP.VALOR_UNITARIO, 0) * NVL(LP.PESO_LIQUIDO, 0)) "
                      "FROM KARVO_PEC.LOTE_ABATE_PRECO LP "
                      "LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CP "
                      "ON CP.ID_CLASSIFICACAO_PESAGEM = LP.ID_CLASSIFICACAO_PESAGEM "
                      "WHERE LP.TIPO_PESO = :TIPO_PESO ")
                      .arg(especie);
    // A null PESO fails this comparison as well, so rows without a weight drop out together with
    // those at zero.
    if (pesoPositivo) sql += QStringLiteral("AND LP.PESO > 0 ");
    if (escopo == Escopo::SoLote)
        sql += QStringLiteral("AND LP.ID_LOTE_ABATE = :ID_LOTE_ABATE ");
    else
        sql += QStringLiteral(
            "AND (LP.ID_LOTE_ABATE = :ID_LOTE_ABATE OR LP.ID_LOTE_ABATE IN "
            "(SELECT AL.ID_LOTE_ABATE FROM KARVO_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = :ID_ACERTO)) ");
    // The species expression has to be the same text as in the SELECT list, or the database
    // rejects the grouping. That is why both places are filled from one constant.
    sql += QStringLiteral("GROUP BY LP.ID_LOTE_ABATE, %1").arg(especie);
    // With the unit price in the grouping, one lot and species can return several lines, so
    // callers that need a figure per species must add them up again.
    if (porValorUnitario) sql += QStringLiteral(", LP.VALOR_UNITARIO");
    sql += QStringLiteral(" ORDER BY 1, 2");
    if (porValorUnitario) sql += QStringLiteral(", LP.VALOR_UNITARIO");

    auto q = session.prepare(sql);
    q->bind(QStringLiteral("TIPO_PESO"), ordem.tipo_peso);
    q->bind(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    // The ID_ACERTO placeholder exists only in the wider scope's SQL, so the bind follows the same
    // condition.
    if (escopo == Escopo::AcertoMaisLote) q->bind(QStringLiteral("ID_ACERTO"), idAcerto);
    q->execute();
    std::vector<Linha> r;
    while (q->next()) {
        Linha l;
        l.lote = numero(q->value(0));
        l.especie = q->value(1);
        l.quantidade = numero(q->value(2));
        l.quantidade_acerto = numero(q->value(3));
        l.valor = numero(q->value(4));
        // The price is per arroba while the weight is in kilograms: 300 kg at 150 sums to 45000,
        // and dividing by 15 gives 3000.
        if (ordem.arroba) l.valor /= 15;
        r.push_back(l);
    }
    return r;
}

// Lets the bonus sub-total tell a lot that is just being added from one already linked to the
// settlement.
bool acertoTemLote(hostdb::Session& session, double idAcerto, double idLoteAbate) {
    return numero(session.scalar(
               QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_LOTE "
                              "WHERE ID_ACERTO = :ID_ACERTO AND ID_LOTE_ABATE = :ID_LOTE_ABATE"),
               {{QStringLiteral("ID_ACERTO"), idAcerto}, {QStringLiteral("ID_LOTE_ABATE"), idLoteAbate}})) > 0;
}

// The region of the ranch's state; no row: the state is unknown and no
// price row is in scope.
bool regiaoDoEstado(hostdb::Session& session, const QString& uf, QString& regiao) {
    auto q = session.prepare(QStringLiteral("SELECT CODIGO_REGIAO_UF FROM KARVO_MAT.ESTADO WHERE UF = :UF"));
    q->bind(QStringLiteral("UF"), uf);
    q->execute();
    if (!q->next()) return false;
    regiao = q->value(0).toString();
    return true;
}

// Returns of a natural-person settlement that add to the note.
void somaDevolucoes(hostdb::Session& session, const EntradaSubTotal& e, SubTotalAcerto& r) {
    // Adds onto the figures already in r, so callers must have set the sub-total before the call.
    // Both conditions are needed: a settlement of a legal person, or a company that does not add
    // returns, leaves r untouched.
    if (e.acerto_pessoa_juridica != 0 || e.soma_devolucao_nota_entrada != 1) return;
    auto q = session.prepare(QStringLiteral(
        "SELECT NVL(SUM(NVL(QUANTIDADE, 0) * NVL(VALOR_UNITARIO, 0)), 0), NVL(SUM(NVL(QUANTIDADE, 0)), 0) "
        "FROM KARVO_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :ID_ACERTO"));
    q->bind(QStringLiteral("ID_ACERTO"), e.id_acerto);
    q->execute();
    if (!q->next()) return;
    r.SUBTOTAL_NOTA += numero(q->value(0));
    r.quantidade_cabecas_lote += numero(q->value(1));
    r.quantidade_cabecas_nota += numero(q->value(1));
}

// The per-species valuation: each line's heads on the note, its value after
// the expenses share, and the ICMS advance spread over the N lines.
struct LinhaValorada {
    double cabecas_nota = 0;
    double valor = 0;  // T'
    double adiantamento = 0;  // Y
};

// Returns one entry per input line in the same order, because callers walk both vectors with one
// index. It works in two passes: the first finds each line's value and their sum, the second needs
// that sum to share out the expenses.
std::vector<LinhaValorada> valoraPorEspecie(const std::vector<Linha>& ls, const Ordem& ordem, const EntradaSubTotal& e,
                                            const QString& regiao) {
    const double A = e.aliquota;
    // The advance takes part only when the accessory expenses belong to the note; otherwise it is
    // zero in the gross-up and in the spread alike.
    const double Xl = e.imprime_despesas_acessorias != 0 ? e.adiantamento_icms : 0;
    std::vector<LinhaValorada> r;
    std::vector<double> T;
    double somaT = 0;
    for (const Linha& l : ls) {
        double V = l.valor;
        // An order free of Funrural has its price grossed up by the aliquot. For SP, 9770 at 2.3
        // becomes 9770 / 97.7 * 100 = 10000. Elsewhere the advance joins the base: 9670 with an
        // advance of 100 gives 10000 - 100 = 9900. With an aliquot of 0, which AliquotaFunrural
        // returns for such an order, both forms leave the value as it was. The aliquot must not be
        // 100, as it would divide by zero.
        if (ordem.funrural_livre == 1) {
            if (e.uf == QLatin1String("SP"))
                V = V / (100 - A) * 100;
            else
                V = (V + Xl) / (100 - A) * 100 - Xl;
        }
        // A whole lot puts its settled heads on the note, any other lot the slaughtered heads less
        // the settled ones: 20 slaughtered and 12 settled give 12 or 8.
        const double qa = l.quantidade, qc = l.quantidade_acerto;
        const double H = e.situacao == 1 ? qc : qa - qc;
        // Value per head. It stays zero when no head is settled, or when a lot that is not whole
        // has no heads left over, which also keeps the divisions from a zero divisor.
        double U = 0;
        if (qc != 0) {
            if (e.situacao == 1)
                U = V / qc;
            else if (qa - qc != 0)
                U = V / (qa - qc);
        }
        // Multiplying the heads back gives the line's full value, or zero where the value per head
        // stayed zero. The head count therefore decides whether a line counts, not how much of its
        // value does.
        T.push_back(H * U);
        somaT += H * U;
        LinhaValorada v;
        v.cabecas_nota = H;
        r.push_back(v);
    }
    // A zero sum is replaced by 1 so the share below can be divided. Otherwise expenses follow
    // value: lines of 6000 and 4000 with expenses of 500 lose 300 and 200, leaving 5700 and 3800.
    const double base = somaT == 0 ? 1 : somaT;
    // The advance is split evenly by item, not by value: 300 over 3 items adds 100 to each line.
    // Region DE gets none, and a count of zero is caught here before the division.
    const double Y = regiao == QLatin1String("DE") || e.quantidade_item == 0 ? 0 : Xl / e.quantidade_item;
    for (size_t i = 0; i < r.size(); ++i) {
        r[i].valor = T[i] - (T[i] / base) * e.despesa;
        r[i].adiantamento = Y;
    }
    return r;
}

struct ProdutorNotas {
    bool existe = false;
    QVariant aliquota_icms;
    double valor_icms = 0;
    double valor_icms_frete = 0;
};

// The order's producer notes (only the settlement's when idAcerto is not 0):
// the first note's ICMS aliquot and the ICMS sums.
ProdutorNotas notasProdutor(hostdb::Session& session, double idOrdem, double idAcerto) {
    ProdutorNotas r;
    QString sql = QStringLiteral(
        "SELECT ALIQUOTA_ICMS, NVL(VALOR_ICMS, 0), NVL(VALOR_ICMS_FRETE_REC_ORIGEM, 0) "
        "FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ");
    // This condition and the one on the bind below must stay the same, as the placeholder is in
    // the SQL only when a settlement is given.
    if (idAcerto != 0) sql += QStringLiteral("AND ID_ACERTO = :ID_ACERTO ");
    sql += QStringLiteral("ORDER BY ID_NOTA_FISCAL_PRODUTOR");
    auto q = session.prepare(sql);
    q->bind(QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdem);
    if (idAcerto != 0) q->bind(QStringLiteral("ID_ACERTO"), idAcerto);
    q->execute();
    while (q->next()) {
        // The flag is tested before it is set, so the aliquot comes from the note with the lowest
        // id while the sums run over the rest. The column has no NVL, so a null aliquot stays
        // null.
        if (!r.existe) r.aliquota_icms = q->value(0);
        r.existe = true;
        r.valor_icms += numero(q->value(1));
        r.valor_icms_frete += numero(q->value(2));
    }
    return r;
}

// "Valor Bruto" of the totals: L's value per note species, rounded.
double valorBrutoLote(hostdb::Session& session, const QVariant& codigoEmpresa, double idLoteAbate) {
    const Ordem ordem = ordemDoLote(session, codigoEmpresa, idLoteAbate);
    if (!ordem.existe) return 0;
    std::map<QString, double> porEspecie;
    // The settlement id can be 0 because SoLote never binds it. The weight filter is off here,
    // unlike in the sub-totals, so rows with a null or zero PESO still count through their net
    // weight.
    for (const Linha& l : linhas(session, ordem, 0, idLoteAbate, Escopo::SoLote, false, false))
        porEspecie[l.especie.toString()] += l.valor;
    double total = 0;
    // Rounding comes before adding: two species at 10.004 each give 20.00, whereas rounding their
    // sum of 20.008 would give 20.01.
    for (const auto& [especie, valor] : porEspecie) total += Arredonda(2, valor);
    return total;
}

}  // namespace

ParametrosValorizacao LeParametrosValorizacao(hostdb::Session& session, const QVariant& codigoEmpresa,
                                              double idOrdemCompraGado) {
    // Naming a routine the database does not have would make the whole statement fail, so its
    // presence is checked before the SQL text is chosen. Only that variant holds the order's
    // placeholder, hence the conditional bind further down.
    const bool rotina = hostdb::findRoutine(QStringLiteral("KARVO_PEC.PKG_ACERTO.IMPRIME_DESPESAS_ACESSORIAS"));
    const QString imprime =
        rotina ? QStringLiteral("NVL(KARVO_PEC.PKG_ACERTO.IMPRIME_DESPESAS_ACESSORIAS(:ID_ORDEM_COMPRA_GADO), 0)")
               : QStringLiteral("NVL(P.IMPRIME_DESPESAS_ACESSORIAS_OC, 0)");
    auto q = session.prepare(
        QStringLiteral("SELECT NVL(P.UTILIZA_ALIQUOTA_DESCONTO, 0), NVL(P.AGRUPAR_ITENS_VALOR_UNITARIO, 0), "
                       "NVL(P.SOMA_DEVOLUCAO_NOTA_ENTRADA, 0), NVL(P.GERA_ICMS_NFP, 0), "
                       "NVL((SELECT PO.PROGRAMA_BONUS FROM KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO PO "
                       "WHERE PO.CODIGO_EMPRESA = P.CODIGO_EMPRESA), 0), "
                       "NVL(P.DESCONTAR_FUNDEPEC, 0), NVL(P.ALIQUOTA_FUNDEPEC, 0), %1 "
                       "FROM KARVO_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")
            .arg(imprime));
    q->bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    if (rotina) q->bind(QStringLiteral("ID_ORDEM_COMPRA_GADO"), idOrdemCompraGado);
    q->execute();
    ParametrosValorizacao p;
    if (!q->next()) return p;
    // The indexes follow the order of the SELECT list, with the accessory-expense expression last;
    // a new column in the middle shifts those after it.
    p.utiliza_aliquota_desconto = int(numero(q->value(0)));
    p.agrupar_itens_valor_unitario = int(numero(q->value(1)));
    p.soma_devolucao_nota_entrada = int(numero(q->value(2)));
    p.gera_icms_nfp = int(numero(q->value(3)));
    p.programa_bonus = int(numero(q->value(4)));
    p.descontar_fundepec = int(numero(q->value(5)));
    p.aliquota_fundepec = numero(q->value(6));
    p.imprime_despesas_acessorias = int(numero(q->value(7)));
    return p;
}

// The company's rule wins over the kind of entity. Without that rule anyone but a natural person
// gets 0. On a new settlement a drawn 0 gives 2.25, 200 gives 2.27 and 399 gives 2.2899.
double AliquotaFunrural(int utilizaAliquotaDesconto, const std::function<double()>& aliquotaBusca,
                        const QString& tipoEntidade, const QString& situacaoAcerto, bool utilizarAliquota23,
                        double ValorRandomico, double aliquotaAcerto, int funruralLivre) {
    double A = 0;
    if (utilizaAliquotaDesconto != 0) {
        A = aliquotaBusca();
    } else if (tipoEntidade == kNatural) {
        if (situacaoAcerto == QLatin1String("N"))
            A = utilizarAliquota23 ? 2.3 : ValorRandomico / 10000 + 2.25;
        else
            A = aliquotaAcerto;
    }
    // Placed after the choice so that it overrides whichever branch ran; the lookup is still
    // called for a free order when the company uses its own rule.
    if (funruralLivre == 1) A = 0;
    return A;
}

// Uses the same species expression as the price lines, so a pair here means the same as a line
// there. The weight type is taken from each lot's own order, and a null species counts as one
// species of its lot, since DISTINCT treats nulls as equal.
double QuantidadeItens(hostdb::Session& session, double idAcerto, double idLoteAbate) {
    auto q = session.prepare(
        QStringLiteral("SELECT DISTINCT LP.ID_LOTE_ABATE, %1 "
                       "FROM KARVO_PEC.LOTE_ABATE_PRECO LP "
                       "LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CP "
                       "ON CP.ID_CLASSIFICACAO_PESAGEM = LP.ID_CLASSIFICACAO_PESAGEM, "
                       "KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ORDEM_COMPRA_GADO O "
                       "WHERE L.ID_LOTE_ABATE = LP.ID_LOTE_ABATE "
                       "AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                       "AND LP.TIPO_PESO = DECODE(NVL(O.PESO_MORTO, 0), 0, 'V', 'M') "
                       "AND (LP.ID_LOTE_ABATE = :ID_LOTE_ABATE OR LP.ID_LOTE_ABATE IN "
                       "(SELECT AL.ID_LOTE_ABATE FROM KARVO_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = :ID_ACERTO))")
            .arg(QString::fromLatin1(kEspecie)));
    q->bind(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    q->bind(QStringLiteral("ID_ACERTO"), idAcerto);
    q->execute();
    double n = 0;
    while (q->next()) ++n;
    return n;
}

// Always reports a row. When the order or the state is not found the lines contribute nothing, yet
// returns and the incentive are still added. The grouping parameter picks between values
// apportioned per species and plain values per unit price.
SubTotalAcerto CalculaSubTotal(hostdb::Session& session, const EntradaSubTotal& e) {
    SubTotalAcerto r;
    r.existe = true;
    const Ordem ordem = ordemDoLote(session, e.codigo_empresa, e.id_lote_abate);
    QString regiao;
    double soma = 0, somaSemAdianta = 0, funrural = 0;
    if (ordem.existe && regiaoDoEstado(session, e.uf, regiao)) {
        // A free order has no Funrural taken off here, whatever aliquot the input carries.
        const double F = ordem.funrural_livre == 1 ? 0 : e.aliquota;
        if (e.agrupar_itens_valor_unitario == 0) {
            const auto ls = linhas(session, ordem, e.id_acerto, e.id_lote_abate, Escopo::AcertoMaisLote, false, true);
            const auto vs = valoraPorEspecie(ls, ordem, e, regiao);
            double somaSemFunrural = 0;
            for (size_t i = 0; i < ls.size(); ++i) {
                // With a value of 1000, an advance of 50 and 2.3 percent, the base is 1050: the
                // note gets 1025.85, the sum without the advance 977.00 and the sum before
                // Funrural 1050.00.
                const double base = vs[i].valor + vs[i].adiantamento;
                soma += Arredonda(2, base - base * F / 100);
                somaSemAdianta += Arredonda(2, vs[i].valor - vs[i].valor * F / 100);
                somaSemFunrural += Arredonda(2, base);
                r.quantidade_cabecas_lote += ls[i].quantidade;
                r.quantidade_cabecas_nota += vs[i].cabecas_nota;
            }
            // Taken as the difference of the two rounded sums, 24.15 in that example, so that note
            // and Funrural add up to the gross exactly. Rounding the deduction on its own could
            // leave them a cent apart.
            funrural = somaSemFunrural - soma;
        } else {
            // Per unit price: values rounded per lot, species and price,
            // the Funrural per lot and species, nothing apportioned.
            const auto ls = linhas(session, ordem, e.id_acerto, e.id_lote_abate, Escopo::AcertoMaisLote, true, true);
            std::map<std::pair<double, QString>, double> porLoteEspecie;
            double total = 0;
            for (const Linha& l : ls) {
                // Rounded before it is merged by lot and species. Prices giving 100.00 and 200.00
                // for one species at 2.3 percent yield a Funrural of 6.90 and a sum of 293.10.
                const double v = Arredonda(2, l.valor);
                porLoteEspecie[{l.lote, l.especie.toString()}] += v;
                total += v;
                r.quantidade_cabecas_lote += l.quantidade;
                r.quantidade_cabecas_nota += l.quantidade_acerto;
            }
            double totalFunrural = 0;
            for (const auto& [chave, valor] : porLoteEspecie) totalFunrural += F / 100 * valor;
            funrural = Arredonda(2, totalFunrural);
            soma = total - funrural;
            // No advance enters in this mode, so both sums are the same.
            somaSemAdianta = soma;
        }
    }
    r.SUBTOTAL_NOTA = soma;
    r.subtotalSemAdianta = somaSemAdianta;
    r.FUNRURAL = funrural;
    somaDevolucoes(session, e, r);
    // Added after the Funrural was worked out, so the incentive is not reduced by it, and added to
    // both sums because the totals start from one or the other depending on the state.
    r.SUBTOTAL_NOTA += e.valor_incentivo;
    r.subtotalSemAdianta += e.valor_incentivo;
    r.VALOR_INCENTIVO = e.valor_incentivo;
    return r;
}

// Values the given lot alone, and only while it is not yet linked to the settlement; for a linked
// lot the lines are skipped and only returns can remain. It always works per species, whatever the
// grouping parameter says, and leaves out the incentive.
SubTotalAcerto CalculaSubTotalBonus(hostdb::Session& session, const EntradaSubTotal& e) {
    SubTotalAcerto r;
    r.existe = true;
    const Ordem ordem = ordemDoLote(session, e.codigo_empresa, e.id_lote_abate);
    QString regiao;
    if (ordem.existe && !acertoTemLote(session, e.id_acerto, e.id_lote_abate) &&
        regiaoDoEstado(session, e.uf, regiao)) {
        const double F = ordem.funrural_livre == 1 ? 0 : e.aliquota;
        const auto ls = linhas(session, ordem, e.id_acerto, e.id_lote_abate, Escopo::SoLote, false, true);
        const auto vs = valoraPorEspecie(ls, ordem, e, regiao);
        for (size_t i = 0; i < ls.size(); ++i) {
            // The advance raises the base of the Funrural but is not itself part of the sum: 1000
            // with an advance of 50 at 2.3 percent gives 1000 - 24.15 = 975.85.
            r.SUBTOTAL_NOTA += Arredonda(2, vs[i].valor - (vs[i].valor + vs[i].adiantamento) * F / 100);
            r.quantidade_cabecas_lote += ls[i].quantidade;
            r.quantidade_cabecas_nota += vs[i].cabecas_nota;
        }
    }
    somaDevolucoes(session, e, r);
    // Copied after the returns were added, so both figures carry them.
    r.subtotalSemAdianta = r.SUBTOTAL_NOTA;
    return r;
}

// Only the first row is read, so the ordering matters: a bonus record that has an entry for this
// lot comes before one without, and the lowest id decides among equals. A missing lot returns
// zeros and skips the settlement's stored bonuses too.
BonusLote Bonus(hostdb::Session& session, double idAcerto, double idLoteAbate, double valorBrutoNota) {
    BonusLote r;
    auto q = session.prepare(QStringLiteral(
        "SELECT NVL(O.PARTICIPA_PROGRAMA_BONUS, 0), NVL(L.HABILITADO_UE, 0), NVL(B.BONUS_FIDELIDADE, 0), "
        "NVL(BL.BONUS_UE, 0), NVL(BL.BONUS_PESO, 0), NVL(BL.BONUS_ACABAMENTO, 0), NVL(BL.BONUS_IDADE, 0) "
        "FROM KARVO_PEC.LOTE_ABATE L "
        "JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "LEFT JOIN KARVO_PEC.BONUS_PECUARISTA B ON B.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO "
        "LEFT JOIN KARVO_PEC.BONUS_PECUARISTA_LOTE BL "
        "ON BL.ID_BONUS_PECUARISTA = B.ID_BONUS_PECUARISTA AND BL.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
        "WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE "
        "ORDER BY CASE WHEN BL.ID_BONUS_PECUARISTA_LOTE IS NULL THEN 1 ELSE 0 END, B.ID_BONUS_PECUARISTA"));
    q->bind(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
    q->execute();
    if (!q->next()) return r;
    r.existe = true;
    const double P = valorBrutoNota;
    // Without participation the amounts and percentages of this lot stay zero, but the stored
    // bonuses below are still added.
    if (numero(q->value(0)) == 1) {
        const bool ue = numero(q->value(1)) == 1;
        const double fidelidade = numero(q->value(2)), bonusUe = numero(q->value(3));
        const double peso = numero(q->value(4)), acabamento = numero(q->value(5)), idade = numero(q->value(6));
        // Each part is rounded before adding. On 10000 with loyalty 1 and UE 0.5, an enabled lot
        // gets 100.00 + 50.00 = 150.00 and a percentage of 1.5; one that is not enabled gets
        // 100.00 and 1.
        r.BONUS_FIDELIDADE = Arredonda(2, P * fidelidade / 100) + (ue ? Arredonda(2, P * bonusUe / 100) : 0);
        r.BONUS_QUALIDADE = Arredonda(2, P * peso / 100) + Arredonda(2, P * acabamento / 100) +
                            Arredonda(2, P * idade / 100);
        r.PERC_BONUS_FIDELIDADE = fidelidade + (ue ? bonusUe : 0);
        r.PERC_BONUS_QUALIDADE = peso + acabamento + idade;
    }
    q.reset();
    const double outros = numero(
        session.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :ID_ACERTO "
                                      "AND ID_LOTE_ABATE <> :ID_LOTE_ABATE"),
                       {{QStringLiteral("ID_ACERTO"), idAcerto}, {QStringLiteral("ID_LOTE_ABATE"), idLoteAbate}}));
    // Other lots in the settlement mean its row may already hold bonus amounts, so these are added
    // to the new lot's. The percentages are left alone and describe this lot only.
    if (outros > 0) {
        auto a = session.prepare(
            QStringLiteral("SELECT NVL(VALOR_BONUS_FIDELIDADE, 0), NVL(VALOR_BONUS_QUALIDADE, 0) FROM KARVO_PEC.ACERTO "
                           "WHERE ID_ACERTO = :ID_ACERTO"));
        a->bind(QStringLiteral("ID_ACERTO"), idAcerto);
        a->execute();
        if (a->next()) {
            r.BONUS_FIDELIDADE += numero(a->value(0));
            r.BONUS_QUALIDADE += numero(a->value(1));
        }
    }
    return r;
}

// Totals for a ranch in the company's own state. Passing 0 to the note search takes in the order's
// notes whatever their settlement; without a single note the result stays zero with existe false.
TotaisAcerto CalculaAcerto(hostdb::Session& session, const EntradaTotais& e) {
    TotaisAcerto r;
    const ProdutorNotas notas = notasProdutor(session, e.id_ordem_compra_gado, 0);
    if (!notas.existe) return r;
    r.existe = true;
    r.aliquota_icms = notas.aliquota_icms;
    const bool icms = e.fora_do_estado == 1 && e.imprime_despesas_acessorias != 0;
    r.icms_origem = icms ? notas.valor_icms : 0;
    const double icmsFrete = icms ? notas.valor_icms_frete : 0;
    r.valor_bruto = valorBrutoLote(session, e.codigo_empresa, e.id_lote_abate) + e.valor_incentivo;
    r.subtotal = e.subtotal_nota + e.valor_incentivo + r.icms_origem + icmsFrete;
    r.subtotal_nota = e.subtotal_nota + e.valor_incentivo;
    r.adiantamentos = e.adiantamento;
    // Reported but not subtracted in the net total, because the incoming sub-total already has the
    // Funrural taken off.
    r.desconto = e.funrural;
    r.total_liquido = r.subtotal_nota + e.valor_incentivo + r.icms_origem + e.bonus_fidelidade + e.bonus_qualidade;
    return r;
}

// The incoming sub-total already includes the advance, so no ICMS is added here and subtotal
// equals subtotal_nota. The producer notes serve only to decide whether there is a result and to
// supply the aliquot.
TotaisAcerto ForaDoEstado(hostdb::Session& session, const EntradaTotais& e) {
    TotaisAcerto r;
    const ProdutorNotas notas = notasProdutor(session, e.id_ordem_compra_gado, e.id_acerto);
    if (!notas.existe) return r;
    r.existe = true;
    r.aliquota_icms = notas.aliquota_icms;
    r.valor_bruto = valorBrutoLote(session, e.codigo_empresa, e.id_lote_abate);
    r.subtotal = e.subtotal_nota;
    r.subtotal_nota = e.subtotal_nota;
    r.adiantamentos = e.adiantamento;
    r.desconto = e.funrural;
    r.total_liquido = e.subtotal_nota + e.bonus_fidelidade + e.bonus_qualidade;
    return r;
}

// If the lot does not exist, the sub-totals and bonuses stay zero but the totals still run, and
// their gross value is zero as well. The order of the steps matters: the lot's flag and the item
// count must be known before the sub-total input is filled, and the bonuses need the bonus
// sub-total.
ResultadoValorizacao ValorizaAcerto(hostdb::Session& session, const EntradaValorizacao& e) {
    ResultadoValorizacao r;
    const ParametrosValorizacao& p = e.parametros;

    const int funruralLivre = int(
        numero(session.scalar(QStringLiteral("SELECT NVL(FUNRURAL_LIVRE, 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                                             "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
                              {{QStringLiteral("ID_ORDEM_COMPRA_GADO"), e.id_ordem_compra_gado}})));
    const double A = AliquotaFunrural(
        p.utiliza_aliquota_desconto,
        [&] { return BuscaAliquotaFunrural(session, e.codigo_empresa, e.codigo_entidade); }, e.tipo_entidade,
        e.situacao_acerto, e.utilizar_aliquota_23, e.ValorRandomico, e.aliquota_acerto, funruralLivre);
    r.ValorCalculado = A;

    // The lot's state and the number of items.
    bool existeLote = false;
    {
        auto q = session.prepare(QStringLiteral(
            "SELECT ID_LOTE_ABATE, INTEGRAL FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"));
        q->bind(QStringLiteral("ID_LOTE_ABATE"), e.id_lote_abate);
        q->execute();
        if (q->next()) {
            existeLote = true;
            r.integral = int(numero(q->value(1)));
        }
    }
    r.quantidade_itens = QuantidadeItens(session, e.id_acerto, e.id_lote_abate);
    r.fora_do_estado = e.uf_propriedade != e.uf_empresa;

    double freteIcms = 0;
    if (existeLote) {
        EntradaSubTotal s;
        s.codigo_empresa = e.codigo_empresa;
        s.id_acerto = e.id_acerto;
        s.id_lote_abate = e.id_lote_abate;
        s.aliquota = A;
        // Any stored flag other than 1 is treated as a lot settled in part.
        s.situacao = r.integral == 1 ? 1 : 0;
        s.despesa = e.desconto_pf;
        s.uf = e.uf_propriedade;
        s.adiantamento_icms = e.adiantamento;
        s.quantidade_item = r.quantidade_itens;
        s.valor_incentivo = e.valor_incentivo;
        s.agrupar_itens_valor_unitario = p.agrupar_itens_valor_unitario;
        s.imprime_despesas_acessorias = p.imprime_despesas_acessorias;
        s.acerto_pessoa_juridica = e.acerto_pessoa_juridica;
        s.soma_devolucao_nota_entrada = p.soma_devolucao_nota_entrada;
        if (r.fora_do_estado) {
            // Out of state the ICMS advance is the ICMS of the settlement's
            // producer notes.
            const ProdutorNotas notas = notasProdutor(session, e.id_ordem_compra_gado, e.id_acerto);
            // Replaces the header's advance set above. The freight part is kept apart as well,
            // because it has a column of its own in the settlement row.
            s.adiantamento_icms = notas.valor_icms + notas.valor_icms_frete;
            r.despesas_acessorias = notas.valor_icms;
            freteIcms = notas.valor_icms_frete;
        }
        r.adiantamento_icms = s.adiantamento_icms;
        r.subTotal = CalculaSubTotal(session, s);
        if (p.programa_bonus == 1) {
            // The bonus sub-total works with the header's advance even out of state, so the value
            // replaced above is put back before the call.
            s.adiantamento_icms = e.adiantamento;
            r.subTotalBonus = CalculaSubTotalBonus(session, s);
            r.bonus = Bonus(session, e.id_acerto, e.id_lote_abate, r.subTotalBonus.SUBTOTAL_NOTA);
        }
    }

    EntradaTotais t;
    t.codigo_empresa = e.codigo_empresa;
    t.id_ordem_compra_gado = e.id_ordem_compra_gado;
    t.id_lote_abate = e.id_lote_abate;
    t.aliquota = A;
    t.funrural = r.subTotal.FUNRURAL;
    t.adiantamento = e.adiantamento + e.adiantamento_compra;
    t.bonus_fidelidade = r.bonus.BONUS_FIDELIDADE;
    t.bonus_qualidade = r.bonus.BONUS_QUALIDADE;
    t.imprime_despesas_acessorias = p.imprime_despesas_acessorias;
    if (r.fora_do_estado) {
        // An id of 0 widens the search to the order's notes in general; it narrows to this
        // settlement only when the company generates ICMS on producer notes and the settlement is
        // not of a legal person.
        t.id_acerto = p.gera_icms_nfp == 1 && e.acerto_pessoa_juridica == 0 ? e.id_acerto : 0;
        t.subtotal_nota = r.subTotal.SUBTOTAL_NOTA;
        r.totais = ForaDoEstado(session, t);
    } else {
        t.id_acerto = e.id_acerto;
        // The sub-total passed on the next line already contains the incentive, so passing it here
        // again would count it twice.
        t.valor_incentivo = 0;
        t.subtotal_nota = r.subTotal.subtotalSemAdianta;
        t.fora_do_estado = 0;
        r.totais = CalculaAcerto(session, t);
        // With fora_do_estado at 0 the totals carry no ICMS of origin, so this and the freight
        // part end up as zero for a ranch in the company's state.
        r.despesas_acessorias = r.totais.icms_origem;
        freteIcms = 0;
    }
    r.valor_bruto = r.totais.valor_bruto;
    r.subtotal_nota = r.totais.subtotal_nota;
    r.subtotal = r.totais.subtotal;
    r.desconto = r.totais.desconto;
    r.adiantamento = r.totais.adiantamentos;
    r.bonus_fidelidade = t.bonus_fidelidade;
    r.bonus_qualidade = t.bonus_qualidade;
    r.aliquota_funrural = A;
    // Either flag is enough to take the advances off, and they are the ICMS and the purchase
    // advance together: a net of 10000 with advances of 300 and 700 becomes 9000.
    r.total_liquido = e.deduz_acerto_final != 0 || e.deduz_adiantamento != 0 ? r.totais.total_liquido - r.adiantamento
                                                                             : r.totais.total_liquido;
    r.perc_bonus_fidelidade = r.bonus.PERC_BONUS_FIDELIDADE;
    r.perc_bonus_qualidade = r.bonus.PERC_BONUS_QUALIDADE;

    // The VALOR_BRUTO column takes the subtotal, not the working value valor_bruto, which is the
    // lot's gross before deductions. The two names differ only in case, so take care when editing.
    r.VALOR_BRUTO = r.subtotal;
    r.VALOR_LIQUIDO = r.total_liquido;
    r.ICMS_ORIGEM = r.despesas_acessorias;
    r.ICMS_ORIGEM_FRETE = freteIcms;
    r.ALIQUOTA_FUNRURAL = A;
    r.VALOR_FUNRURAL = r.desconto;
    r.VALOR_ADIANTAMENTO = r.adiantamento;
    r.ADIANTAMENTO_COMPRA = e.adiantamento_compra;
    r.VALOR_DESPESAS = e.desconto_pf;
    r.VALOR_BONUS_FIDELIDADE = r.bonus_fidelidade;
    r.VALOR_BONUS_QUALIDADE = r.bonus_qualidade;
    // These two columns hold percentages; the amounts in money go to the VALOR_BONUS columns
    // above.
    r.BONUS_FIDELIDADE = r.perc_bonus_fidelidade;
    r.BONUS_QUALIDADE = r.perc_bonus_qualidade;
    r.VALOR_INCENTIVO = e.valor_incentivo;
    // Otherwise the variant stays null, which tells GravaValorizacao to leave the column
    // untouched.
    if (p.descontar_fundepec == 1) r.ALIQUOTA_FUNDEPEC = p.aliquota_fundepec;
    return r;
}

// Sets fields only and neither opens the edit nor posts it; both are up to the caller. A new
// result column needs an entry in this list to reach the row.
void GravaValorizacao(TQuery* Q_Acerto, const ResultadoValorizacao& r) {
    const std::pair<const char*, double> colunas[] = {
        {"VALOR_BRUTO", r.VALOR_BRUTO},
        {"VALOR_LIQUIDO", r.VALOR_LIQUIDO},
        {"ICMS_ORIGEM", r.ICMS_ORIGEM},
        {"ICMS_ORIGEM_FRETE", r.ICMS_ORIGEM_FRETE},
        {"ALIQUOTA_FUNRURAL", r.ALIQUOTA_FUNRURAL},
        {"VALOR_FUNRURAL", r.VALOR_FUNRURAL},
        {"VALOR_ADIANTAMENTO", r.VALOR_ADIANTAMENTO},
        {"ADIANTAMENTO_COMPRA", r.ADIANTAMENTO_COMPRA},
        {"VALOR_DESPESAS", r.VALOR_DESPESAS},
        {"VALOR_BONUS_FIDELIDADE", r.VALOR_BONUS_FIDELIDADE},
        {"VALOR_BONUS_QUALIDADE", r.VALOR_BONUS_QUALIDADE},
        {"BONUS_FIDELIDADE", r.BONUS_FIDELIDADE},
        {"BONUS_QUALIDADE", r.BONUS_QUALIDADE},
        {"VALOR_INCENTIVO", r.VALOR_INCENTIVO},
    };
    for (const auto& [coluna, valor] : colunas) Q_Acerto->FieldByName(QString::fromLatin1(coluna))->setAsFloat(valor);
    if (!r.ALIQUOTA_FUNDEPEC.isNull())
        Q_Acerto->FieldByName(QStringLiteral("ALIQUOTA_FUNDEPEC"))->setAsFloat(r.ALIQUOTA_FUNDEPEC.toDouble());
}

// Looks at the price row with the lowest id and no other, so 20 slaughtered against 12 settled
// there gives 0 even if later rows match. ValorizaAcerto reads the stored flag, so a change made
// here shows in the next valuation and not in one already computed.
int AtualizaLoteIntegral(hostdb::Session& session, double idLoteAbate) {
    int integral = 1;
    {
        auto q = session.prepare(
            QStringLiteral("SELECT NVL(QUANTIDADE, 0), NVL(QUANTIDADE_ACERTO, 0) FROM KARVO_PEC.LOTE_ABATE_PRECO "
                           "WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE ORDER BY ID_LOTE_ABATE_PRECO"));
        q->bind(QStringLiteral("ID_LOTE_ABATE"), idLoteAbate);
        q->execute();
        if (q->next() && numero(q->value(0)) != numero(q->value(1))) integral = 0;
    }
    session.execute(
        QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET INTEGRAL = :INTEGRAL WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        {{QStringLiteral("INTEGRAL"), integral}, {QStringLiteral("ID_LOTE_ABATE"), idLoteAbate}});
    return integral;
}

}  // namespace billing
