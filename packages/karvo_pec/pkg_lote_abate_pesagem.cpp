// Routines of the slaughter lots' weighings and prices: a weight class's
// value discount, the currency symbol, the lot's rendering heads, the typification bonus, the release
// and closing of a lot's weighing and the live-weight price rows of a lot.
#include "package_args.h"

#include "hostdb/hostdb.h"
#include "hostdb/routines.h"

#include <cmath>

namespace hostdb {
namespace {

using packages::numberArg;

const QString kGerar = QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS");

bool gerando(Session& s) {
    auto it = s.state().vars.find(kGerar);
    return it != s.state().vars.end() && it->second.toInt() == 1;
}

// VALOR_DESCONTO_POR_INDICE(class, index): the class's value discount, kept
// in the order's currency; 0 when the class has none.
QVariant valorDescontoPorIndice(CallContext& c) {
    const QVariant v = c.session.scalar(
        "SELECT NVL(VALOR_DESCONTO, 0) FROM KARVO_PEC.CLASSIFICACAO_PESAGEM WHERE ID_CLASSIFICACAO_PESAGEM = :C",
        {{"C", numberArg(c.arg(0))}});
    return v.isNull() ? QVariant(0) : v;
}

// CIFRA_MOEDA(index): the currency symbol of the index; Null when unknown.
QVariant cifraMoeda(CallContext& c) {
    return c.session.scalar("SELECT CIFRA FROM KARVO_FIN.INDICE WHERE CODIGO_INDICE = :I", {{"I", numberArg(c.arg(0))}});
}

// ATUALIZA_BONUS_TIPIFICACAO(lot, company): the bonus of a lot-price row
// follows its typification; no typification carries a bonus in this
// database, so the rows keep the bonus they have.
QVariant atualizaBonusTipificacao(CallContext&) { return {}; }

// The negotiated price of the order's item of a species; Null when none.
QVariant precoItem(Session& s, const QVariant& lote, const QVariant& especie) {
    return s.scalar(
        "SELECT MIN(I.VALOR_ARROBA) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I, KARVO_PEC.LOTE_ABATE L "
        "WHERE L.ID_LOTE_ABATE = :L AND I.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND I.ID_ESPECIE_GADO = :E",
        {{"L", lote}, {"E", especie}});
}

// LIBERAR_PESAGEM(lot, company): the lot's weighings are released for the
// entry note. While the session generates lot prices (g_gerar_registros 1)
// the lot's dead-weight rows are rebuilt from them: one row per weight
// class, typification and quality, heads counted and both halves summed;
// a row that already exists keeps its prices, species and discounts, a new
// one takes the negotiated price of the order's item of the class's species.
// Rows no weighing falls into any more keep their prices with no heads and no
// weight (rows without heads are not shown); condemnation rows stay.
QVariant liberarPesagem(CallContext& c) {
    Session& s = c.session;
    const QVariant lote = numberArg(c.arg(0));
    s.execute("UPDATE KARVO_PEC.CARCACA_PESAGEM SET LIBERADO_ENTRADA = 1 WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    if (!gerando(s)) return {};
    struct Grupo {
        QVariant classe, tipificacao, qualidade, especie;
        int cabecas;
        double peso;
    };
    std::vector<Grupo> grupos;
    {
        auto q = s.prepare(
            "SELECT C.ID_CLASSIFICACAO_PESAGEM, C.ID_TIPIFICACAO_GADO, C.ID_QUALIDADE_CARCACA, "
            "MIN(NVL(K.ID_ESPECIE_GADO, C.ID_ESPECIE_GADO)), COUNT(*), SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) "
            "FROM KARVO_PEC.CARCACA_PESAGEM C "
            "LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM K ON K.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
            "WHERE C.ID_LOTE_ABATE = :L "
            "GROUP BY C.ID_CLASSIFICACAO_PESAGEM, C.ID_TIPIFICACAO_GADO, C.ID_QUALIDADE_CARCACA "
            "ORDER BY 1, 2, 3");
        q->bind("L", lote);
        q->execute();
        while (q->next())
            grupos.push_back({q->value(0), q->value(1), q->value(2), q->value(3), q->value(4).toInt(),
                              q->value(5).toDouble()});
    }
    const QString chave = QStringLiteral(
        "ID_LOTE_ABATE = :L AND NVL(TIPO_PESO, 'M') = 'M' AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL "
        "AND NVL(ID_CLASSIFICACAO_PESAGEM, -1) = NVL(:C, -1) AND NVL(ID_TIPIFICACAO_GADO, -1) = NVL(:T, -1) "
        "AND NVL(ID_QUALIDADE_CARCACA, -1) = NVL(:Q, -1)");
    s.execute(
        "UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = 0, QUANTIDADE_ACERTO = 0, PESO = 0, PESO_LIQUIDO = 0 "
        "WHERE ID_LOTE_ABATE = :L AND NVL(TIPO_PESO, 'M') = 'M' AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL",
        {{"L", lote}});
    for (const Grupo& g : grupos) {
        const Params p{{"L", lote}, {"C", g.classe}, {"T", g.tipificacao}, {"Q", g.qualidade},
                       {"N", g.cabecas}, {"P", g.peso}};
        const QVariant id = s.scalar("SELECT MIN(ID_LOTE_ABATE_PRECO) FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE " + chave, p);
        if (!id.isNull()) {
            s.execute(
                "UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = :N, QUANTIDADE_ACERTO = :N, PESO = :P, "
                "PESO_LIQUIDO = ROUND(:P - :P * NVL(DESCONTO, 0) / 100 - NVL(DESCONTO_PESO, 0), 3) "
                "WHERE ID_LOTE_ABATE_PRECO = :ID",
                {{"N", g.cabecas}, {"P", g.peso}, {"ID", id}});
            continue;
        }
        const QVariant preco = precoItem(s, lote, g.especie);
        s.execute(
            "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, "
            "ESPECIE_PAUTA, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, TIPO_PESO, QUANTIDADE, "
            "QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, VALOR_UNITARIO, VALOR_UNITARIO_ORIGINAL, DESCONTO) VALUES "
            "(KARVO_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL, :L, :E, :E, :C, :T, :Q, 'M', :N, :N, :P, :P, NVL(:V, 0), :V, 0)",
            {{"L", lote}, {"E", g.especie}, {"C", g.classe}, {"T", g.tipificacao}, {"Q", g.qualidade},
             {"N", g.cabecas}, {"P", g.peso}, {"V", preco}});
    }
    return {};
}

// ENCERRAR_PESAGEM(lot, company): the lot's weighing is closed now by the
// session's user; a lot closed already keeps its closing.
QVariant encerrarPesagem(CallContext& c) {
    c.session.execute(
        "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = SYSDATE, USUARIO_ENCERRAMENTO = :U "
        "WHERE ID_LOTE_ABATE = :L AND DATA_ENCERRAMENTO IS NULL",
        {{"L", numberArg(c.arg(0))}, {"U", c.session.user()}});
    return {};
}

// GERAR_LOTE_ABATE_PRECO_LOTE(lot): the lot's live-weight rows from its farm
// weight. Condemnation rows keep their heads and weight; the rest of the lot
// is one row per species: its heads are the lot's weighings of the species
// (without weighings, the lot's pen heads shared in the proportion of the
// order's items, or the items' heads when the lot has no pen either), less
// the condemned ones. The rest of the farm weight is shared by heads (to the
// gram, the last row takes what is left), the negotiated yield is the rows'
// yield (100 when empty) and the net weight the weight at that yield less the
// row's weight discount. An existing row of the species keeps its prices,
// discounts and note species; rows of species the lot no longer has lose
// their heads.
QVariant gerarLoteAbatePrecoLote(CallContext& c) {
    Session& s = c.session;
    const QVariant lote = numberArg(c.arg(0));
    const QVariant rendimento =
        s.scalar("SELECT NVL(RENDIMENTO_NEGOCIADO, 100) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                 {{"L", lote}});
    const double pesoFazenda =
        s.scalar("SELECT NVL(PESO_FAZENDA, 0) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}})
            .toDouble() -
        s.scalar("SELECT NVL(SUM(PESO), 0) FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L AND TIPO_PESO = 'V' "
                 "AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NOT NULL",
                 {{"L", lote}})
            .toDouble();
    struct Item {
        QVariant especie, preco;
        int cabecas;
    };
    std::vector<Item> itens;
    auto le = [&](const QString& sql) {
        itens.clear();
        auto q = s.prepare(sql);
        q->bind("L", lote);
        q->execute();
        while (q->next()) itens.push_back({q->value(0), q->value(2), q->value(1).toInt()});
    };
    le("SELECT C.ID_ESPECIE_GADO, COUNT(*), (SELECT MIN(I.VALOR_ARROBA) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I, "
       "KARVO_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = :L AND I.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
       "AND I.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO) FROM KARVO_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = :L "
       "GROUP BY C.ID_ESPECIE_GADO ORDER BY C.ID_ESPECIE_GADO");
    if (itens.empty()) {
        le("SELECT I.ID_ESPECIE_GADO, SUM(NVL(I.QUANTIDADE, 0)), MIN(I.VALOR_ARROBA) "
           "FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I, KARVO_PEC.LOTE_ABATE L "
           "WHERE L.ID_LOTE_ABATE = :L AND I.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
           "GROUP BY I.ID_ESPECIE_GADO ORDER BY I.ID_ESPECIE_GADO");
        const int currais =
            s.scalar("SELECT NVL(SUM(QUANTIDADE), 0) FROM KARVO_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :L",
                     {{"L", lote}})
                .toInt();
        int soma = 0;
        for (const Item& it : itens) soma += it.cabecas;
        if (currais > 0 && soma > 0) {
            int resto = currais;
            for (size_t i = 0; i < itens.size(); ++i) {
                const int n = i + 1 == itens.size() ? resto : int(std::lround(double(currais) * itens[i].cabecas / soma));
                itens[i].cabecas = n;
                resto -= n;
            }
        }
    }
    int total = 0;
    for (Item& it : itens) {
        it.cabecas -= s.scalar("SELECT NVL(SUM(P.QUANTIDADE), 0) FROM KARVO_PEC.LOTE_ABATE_PRECO P "
                               "LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = "
                               "P.ID_CLASSIFICACAO_PESAGEM WHERE P.ID_LOTE_ABATE = :L AND P.TIPO_PESO = 'V' "
                               "AND P.ID_LOTE_ABATE_PRECO_CONDENACAO IS NOT NULL "
                               "AND NVL(C.ID_ESPECIE_GADO, P.ID_ESPECIE_GADO_NOTA) = :E",
                               {{"L", lote}, {"E", it.especie}})
                          .toInt();
        total += std::max(it.cabecas, 0);
    }
    s.execute(
        "UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = 0, QUANTIDADE_ACERTO = 0, PESO = 0, PESO_LIQUIDO = 0 "
        "WHERE ID_LOTE_ABATE = :L AND TIPO_PESO = 'V' AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL",
        {{"L", lote}});
    double restante = pesoFazenda;
    for (size_t i = 0; i < itens.size(); ++i) {
        const Item& it = itens[i];
        if (it.cabecas <= 0) continue;
        const double peso = i + 1 == itens.size() || total == 0
                                ? restante
                                : std::round(pesoFazenda * it.cabecas / total * 1000.0) / 1000.0;
        restante -= peso;
        const QVariant classe = s.scalar(
            "SELECT MIN(C.ID_CLASSIFICACAO_PESAGEM) FROM KARVO_PEC.CLASSIFICACAO_PESAGEM C, KARVO_PEC.LOTE_ABATE L, "
            "KARVO_PEC.ORDEM_COMPRA_GADO O WHERE L.ID_LOTE_ABATE = :L AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
            "AND C.ID_ESPECIE_GADO = :E AND NVL(C.ATIVO, 1) = 1 AND NVL(C.CODIGO_EMPRESA, O.CODIGO_EMPRESA) = O.CODIGO_EMPRESA",
            {{"L", lote}, {"E", it.especie}});
        const QVariant id = s.scalar(
            "SELECT MIN(P.ID_LOTE_ABATE_PRECO) FROM KARVO_PEC.LOTE_ABATE_PRECO P "
            "LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM "
            "WHERE P.ID_LOTE_ABATE = :L AND P.TIPO_PESO = 'V' AND P.ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL "
            "AND NVL(C.ID_ESPECIE_GADO, P.ID_ESPECIE_GADO_NOTA) = :E",
            {{"L", lote}, {"E", it.especie}});
        const Params p{{"N", it.cabecas}, {"P", peso}, {"R", rendimento}};
        if (!id.isNull()) {
            Params u = p;
            u.emplace_back("ID", id);
            s.execute(
                "UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = :N, QUANTIDADE_ACERTO = :N, PESO = :P, "
                "PERCENTUAL_APROVEITAMENTO = :R, PESO_LIQUIDO = ROUND((:P - :P * NVL(DESCONTO, 0) / 100) * :R / 100 "
                "- NVL(DESCONTO_PESO, 0), 3) WHERE ID_LOTE_ABATE_PRECO = :ID",
                u);
            continue;
        }
        Params n = p;
        for (auto& kv : Params{{"L", lote}, {"E", it.especie}, {"C", classe}, {"V", it.preco}}) n.push_back(kv);
        s.execute(
            "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, "
            "ESPECIE_PAUTA, ID_CLASSIFICACAO_PESAGEM, TIPO_PESO, QUANTIDADE, QUANTIDADE_ACERTO, PESO, DESCONTO, "
            "DESCONTO_PESO, PERCENTUAL_APROVEITAMENTO, PESO_LIQUIDO, VALOR_UNITARIO, VALOR_UNITARIO_ORIGINAL) VALUES "
            "(KARVO_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL, :L, :E, :E, :C, 'V', :N, :N, :P, 0, 0, :R, ROUND(:P * :R / 100, 3), "
            "NVL(:V, 0), :V)",
            n);
    }
    return {};
}

// QUANTIDADE_GRAXARIA(lot): the lot's heads sent to the rendering plant,
// oxen and cows together.
QVariant quantidadeGraxaria(CallContext& c) {
    const QVariant v = c.session.scalar(
        "SELECT NVL(QTDE_GRAXA_BOI, 0) + NVL(QTDE_GRAXA_VACA, 0) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
        {{"L", numberArg(c.arg(0))}});
    return v.isNull() ? QVariant(0) : v;
}

const Registrar registrar{
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.QUANTIDADE_GRAXARIA"), true, 1, 1, {}, quantidadeGraxaria},
    {QStringLiteral("KARVO_PEC.PKG_CLASSIFICACAO_PESAGEM.VALOR_DESCONTO_POR_INDICE"), true, 2, 2, {},
     valorDescontoPorIndice},
    {QStringLiteral("KARVO_FIN.PKG_INDICE.CIFRA_MOEDA"), true, 1, 1, {}, cifraMoeda},
    {QStringLiteral("KARVO_PEC.PKG_CARCACA_PESAGEM.ATUALIZA_BONUS_TIPIFICACAO"), false, 2, 2, {},
     atualizaBonusTipificacao},
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.LIBERAR_PESAGEM"), false, 2, 2, {}, liberarPesagem},
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.ENCERRAR_PESAGEM"), false, 2, 2, {}, encerrarPesagem},
    {QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.GERAR_LOTE_ABATE_PRECO_LOTE"), false, 1, 1, {},
     gerarLoteAbatePrecoLote},
};

}  // namespace
}  // namespace hostdb
