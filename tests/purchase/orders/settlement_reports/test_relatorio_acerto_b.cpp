// The per-lot settlement statements (layout B and the contract statement) on
// an order of their own: figures against hand computation, the lot list as a
// set, a single receipt, layout 'C' with the producer notes, and the text of
// the statement's PDF.

#include "tests/support/demo_fixture.h"

#include "purchase/orders/settlement_reports/relatorio_acerto_b.h"
#include "purchase/orders/settlement_reports/valores_relatorio_acerto.h"

#include <data/data.h>
#include <report/devices.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace {

using purchase::ParametrosAcerto;
using purchase::RelatorioAcertoB;
using purchase::RelatorioAcertoContrato;

// Order and first lot share the number 9901 but live in different tables, so the lot ids must be
// passed where a lot is meant. SetUp derives lot ids as 9900 plus the lot number, which has to
// stay in step with these constants.
constexpr int kOrdem = 9901;
constexpr int kLote1 = 9901, kLote2 = 9902, kLote3 = 9903;

// Order 9901 of company 1 (rancher and ranch of order 7, state MT), bought by
// carcass weight, three lots:
//   lot 1: 10 hd 3000 kg at 300 (60000) + 5 hd 1350 kg at 290 (26100), and a
//          live-weight row that a carcass-weight order never counts;
//   lot 2: 8 hd 2250 kg at 310 (46500) + a rendering row 1 hd 200 kg at 100 (1333.3333);
//   lot 3: 4 hd 1000 kg at 300 (20000).
class AcertoB : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        // The base fixture must run first, because the order below is copied from a row that has
        // to be in the database already.
        DemoTest::SetUp();
        // INSERT from SELECT takes rancher, adviser and ranch from order 7; if that row were
        // missing, the statement would insert nothing and raise no error, and the lots below would
        // have no order. The price terms are literals: 300 per arroba, 1.5 % funrural increase and
        // a term adjustment of 2 as a percentage ('P').
        exec("INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, TIPO_REGISTRO, SITUACAO, "
             "DATA_ABATE, ID_ENTIDADE_ACESSOR, ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, PESO_MORTO, CODIGO_INDICE, "
             "VALOR_BASE_MACHO, PERCENTUAL_ACRESCIMO_FUNRURAL, AJUSTE_MACHO_PRAZO, TIPO_AJUSTE_MACHO_PRAZO) "
             "SELECT 9901, 1, 'C', 'RE', TO_DATE('10/03/2026', 'DD/MM/YYYY'), ID_ENTIDADE_ACESSOR, "
             "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, 1, 1, 300, 1.5, 2, 'P' "
             "FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7");
        // The two weight classes cover both kinds of discount: class 9901 takes 1 percent, class
        // 9902 takes the fixed amount 5. The contract test needs one row of each.
        exec("INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO, "
             "PESO_INICIAL, PESO_FINAL, TIPO_DESCONTO, PERCENTUAL_DESCONTO, VALOR_DESCONTO) VALUES "
             "(9901, 'Faixa 270-300', 1, 270, 300, 'P', 1, 0)");
        exec("INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO, "
             "PESO_INICIAL, PESO_FINAL, TIPO_DESCONTO, PERCENTUAL_DESCONTO, VALOR_DESCONTO) VALUES "
             "(9902, 'Faixa 240-270', 1, 240, 270, 'V', 0, 5)");
        // Only this typification carries a discount (2 %). 9902 is set apart by GRAXARIA = 1,
        // which is what makes a price row a rendering row, and 9903 is neutral, so rows using it
        // show the other adjustments alone.
        exec("INSERT INTO KARVO_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, GRAXARIA, DESCONTO) "
             "VALUES (9901, 'Tipo Dois', 'T2', 0, 2)");
        exec("INSERT INTO KARVO_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, GRAXARIA, DESCONTO) "
             "VALUES (9902, 'Graxaria', 'GX', 1, 0)");
        exec("INSERT INTO KARVO_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, GRAXARIA, DESCONTO) "
             "VALUES (9903, 'Tipo Zero', 'T0', 0, 0)");
        exec("INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (9901, 'Acabada')");
        exec("INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (9902, 'Magra')");
        exec("INSERT INTO KARVO_PEC.LINHA_ABATE (ID_LINHA_ABATE, DESCRICAO) VALUES (9901, 'Linha Europa')");
        // Head counts belong to the lot and are not summed from its price rows: lot 1 has 15,
        // without the 10 head of its live-weight row, while lot 2 has 9, its rendering head
        // included. The FUNDESA figures depend on these counts.
        for (int l : {1, 2, 3})
            exec("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA, "
                 "QUANTIDADE, OBSERVACOES_ACERTO) VALUES (:I, 9901, :N, :N, TO_DATE('10/03/2026', 'DD/MM/YYYY'), :Q, "
                 "'Lote sem avarias')",
                 {{"I", 9900 + l}, {"N", l}, {"Q", l == 1 ? 15 : l == 2 ? 9 : 4}});
        // The first two rows mirror each other: here the bonus is a value and the habilitation a
        // percentage, in the next row it is the other way round. Swapping either breaks the unit
        // checks of the contract test.
        preco(kLote1, 10, 3000, 300, 9901, 9901, 9901, "'V'", 10, "'P'", 2);
        preco(kLote1, 5, 1350, 290, 9902, 9903, 9902, "'P'", -2, "'V'", 4);
        // Weight type 'V' is all that keeps this row out. Counted by weight like the others it
        // would add 6000 / 15 x 150 = 60000 to lot 1, so a wrong filter shows up at once in the
        // gross value.
        preco(kLote1, 10, 6000, 150, 9901, 9901, 9901, "NULL", 0, "NULL", 0, "V");
        preco(kLote2, 8, 2250, 310, 9901, 9903, 9901);
        preco(kLote2, 1, 200, 100, 9901, 9902, 9902);
        preco(kLote3, 4, 1000, 300, 9901, 9903, 9901);
        // Two halves with different dates, so that the due date on the statement can be told
        // apart: the tests expect the later one, 09/04/2026.
        exec("INSERT INTO KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO, "
             "CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, DATA) VALUES (9901, 9901, 30, 50, TO_DATE('20/03/2026', 'DD/MM/YYYY'))");
        exec("INSERT INTO KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO, "
             "CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, DATA) VALUES (9902, 9901, 30, 50, TO_DATE('09/04/2026', 'DD/MM/YYYY'))");
    }

    // Adds one price row to a lot. tipoBonus and tipoHabil are pasted into the SQL as text, so
    // they must bring their own quotes ("'P'", "'V'") or be the word NULL; tipoPeso is bound as a
    // parameter and comes without quotes.
    void preco(int lote, int qtd, double peso, double unitario, int classe, int tipificacao, int qualidade,
               const char* tipoBonus = "NULL", double bonus = 0, const char* tipoHabil = "NULL", double habil = 0,
               const char* tipoPeso = "M") {
        exec(QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, "
                            "ID_ESPECIE_GADO_NOTA, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, "
                            "TIPO_PESO, QUANTIDADE, PESO, PESO_LIQUIDO, VALOR_UNITARIO, TIPO_VALOR, VALOR_BONUS_DESCONTO, "
                            "TP_ACRESCIMO_HABILITACAO, ACRESCIMO_HABILITACAO, ID_LINHA_ABATE) VALUES "
                            "(KARVO_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL, :L, 1, :C, :T, :Q, :TP, :N, :P, :P, :U, %1, :B, "
                            "%2, :H, 9901)")
                 .arg(QLatin1String(tipoBonus), QLatin1String(tipoHabil)),
             {{"L", lote}, {"C", classe}, {"T", tipificacao}, {"Q", qualidade}, {"TP", QString::fromLatin1(tipoPeso)},
              {"N", qtd}, {"P", peso}, {"U", unitario}, {"B", bonus}, {"H", habil}});
    }

    // Replaces the lot list kept under key 1, which the reports read when they filter by lot. Call
    // it before abre. A lot may be given twice; the rows are stored as they come.
    void lista(std::initializer_list<int> lotes) {
        exec("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1");
        for (int l : lotes) exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :N)", {{"N", l}});
    }

    // A settlement of lots with its entry note in a situation.
    void acerto(int id, std::initializer_list<int> lotes, double funrural, double aliquota, double adto, int cancelado,
                const char* situacaoNota = "N") {
        // The same id serves as the note's sequence, the note's number and the settlement's id, so
        // the first argument of item() is simply the id given here.
        exec("INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
             "SITUACAO) VALUES (:S, 1, :S, '1', :X)",
             {{"S", id}, {"X", QString::fromLatin1(situacaoNota)}});
        // Fund rates are fixed for all settlements: 0.5 % FUNDEPEC, 1 % FUNDEINFRA and 1.25 per
        // head of FUNDESA. The funrural amount and its rate are separate arguments, which lets a
        // test make them disagree.
        exec("INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO_ACERTO, ENCERRADO, "
             "CANCELADO, VALOR_FUNRURAL, ALIQUOTA_FUNRURAL, VALOR_ADIANTAMENTO, SEQUENCIAL_NOTA_ENTRADA, "
             "ALIQUOTA_FUNDEPEC, ALIQUOTA_FUNDEINFRA, VALOR_FUNDESA_CABECA) "
             "VALUES (:A, 9901, 1, 'F', 1, :C, :F, :R, :D, :A, 0.5, 1, 1.25)",
             {{"A", id}, {"C", cancelado}, {"F", funrural}, {"R", aliquota}, {"D", adto}});
        for (int l : lotes)
            exec("INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) "
                 "VALUES (KARVO_PEC.SQ_ACERTO_LOTE.NEXTVAL, :A, :L)",
                 {{"A", id}, {"L", l}});
    }
    // Adds a note item for the heads of one lot. A null FUNDEPEC reference price makes the report
    // fall back on the price table, whereas a null FUNDEINFRA one yields zero.
    void item(int nota, int lote, int cabecas, const QVariant& pautaFundepec, const QVariant& pautaFundeinfra) {
        exec("INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, "
             "QUANTIDADE, QUANTIDADE_CABECAS, ID_LOTE_ABATE, VALOR_UNIT_PAUTA_FUNDEPEC, VALOR_UNIT_PAUTA_FUNDEINFRA) "
             "VALUES (KARVO_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :S, 1, :Q, :Q, :L, :P, :I)",
             {{"S", nota}, {"Q", cabecas}, {"L", lote}, {"P", pautaFundepec}, {"I", pautaFundeinfra}});
    }

    // With informa true the advance is the one passed in adto; with false that value is ignored
    // and the advance comes from the settlement. The 1.5 % rate likewise holds only until a
    // settlement brings its own.
    static ParametrosAcerto parametros(bool filtra, bool unico, bool informa = true, double adto = 1000) {
        ParametrosAcerto p;
        p.ordem = kOrdem;
        p.filtraLote = filtra;
        p.reciboUnico = unico;
        p.informaAdto = informa;
        p.valorAdiantamento = adto;
        p.aliquotaFunrural = 1.5;
        p.layoutAcerto = QStringLiteral("B");
        return p;
    }

    // Statement-level figures of each group, by SEQUENCIA.
    struct Grupo {
        // Counts the detail rows of the group. The figures below belong to the whole statement,
        // not to a row.
        int linhas = 0;
        double bruto = 0, funrural = 0, fundepec = 0, fundesa = 0, fundeinfra = 0, adto = 0, liquido = 0;
        double mediaArroba = 0, mediaUnitario = 0, funruralLote = 0;
        QString lote;
    };
    // Collects the open query by SEQUENCIA, which is 0 for a single receipt. The map creates a
    // zeroed group when indexed with an absent key, so tests assert its size before looking into
    // it.
    static std::map<int, Grupo> grupos(TQuery* q) {
        std::map<int, Grupo> g;
        auto f = [q](const char* c) { return q->FieldByName(QString::fromLatin1(c))->AsFloat(); };
        // Each row overwrites the figures of its group, so the last one read stays; this relies on
        // statement totals being equal in all rows of a group. The loop leaves the query at its
        // end, and a caller must go back with First() before reading fields.
        for (q->First(); !q->Eof(); q->Next()) {
            Grupo& x = g[q->FieldByName("SEQUENCIA")->AsInteger()];
            ++x.linhas;
            x.bruto = f("VALOR_TOTAL_BRUTO");
            x.funrural = f("FUNRURAL");
            x.fundepec = f("VALOR_FUNDEPEC");
            x.fundesa = f("VALOR_FUNDESA");
            x.fundeinfra = f("VALOR_FUNDEINFRA");
            x.adto = f("ADIANTAMENTO");
            x.liquido = f("VALOR_LIQUIDO");
            x.mediaArroba = f("TOTAL_ARROBA");
            x.mediaUnitario = f("MEDIA_VALOR_UNITARIO");
            x.funruralLote = f("VALOR_FUNRURAL");
            x.lote = q->FieldByName("LOTE")->AsString();
        }
        return g;
    }
};

TEST_F(AcertoB, EachListedLotIsOneStatementAndALotListedTwiceCountsOnce) {
    lista({kLote1, kLote2, kLote1});
    RelatorioAcertoB b;
    b.abre(parametros(true, false));
    auto g = grupos(b.Q_RelatorioB);
    ASSERT_EQ(g.size(), 2u);
    // Lot 1: 86100 per arroba (the live-weight row left out), funrural 1.5 %.
    EXPECT_EQ(g[1].linhas, 2);
    EXPECT_EQ(g[1].lote, "1 / 1");
    EXPECT_DOUBLE_EQ(g[1].bruto, 86100);
    EXPECT_DOUBLE_EQ(g[1].funrural, 1291.5);
    EXPECT_DOUBLE_EQ(g[1].adto, 1000);
    // The advance is taken in full from each lot's statement and is not shared out: the 1000 comes
    // off here and again off lot 2 below.
    EXPECT_DOUBLE_EQ(g[1].liquido, 86100 - 1291.5 - 1000);
    EXPECT_DOUBLE_EQ(g[1].mediaArroba, 19.33);  // 4350 kg / 15 hd / 15
    EXPECT_DOUBLE_EQ(g[1].mediaUnitario, 296.8966);  // 86100 / 290 @
    // Lot 2 without its rendering row; no funds before a settlement.
    EXPECT_EQ(g[2].linhas, 1);
    // 2250 kg / 15 = 150 arrobas, at 310 each. The rendering row stays out because graxaria was
    // not asked for.
    EXPECT_DOUBLE_EQ(g[2].bruto, 46500);
    EXPECT_DOUBLE_EQ(g[2].funrural, 697.5);
    EXPECT_DOUBLE_EQ(g[2].fundepec + g[2].fundesa + g[2].fundeinfra, 0);
    EXPECT_DOUBLE_EQ(g[2].liquido, 46500 - 697.5 - 1000);

    // grupos() has run past the last row. The first one is the 10-head row of lot 1: 3000 kg / 15
    // = 200 arrobas, 20 per head, times 300 = 60000.
    b.Q_RelatorioB->First();
    EXPECT_DOUBLE_EQ(b.Q_RelatorioB->FieldByName("ARROBA")->AsFloat(), 200);
    EXPECT_DOUBLE_EQ(b.Q_RelatorioB->FieldByName("ARROBA_MEDIA")->AsFloat(), 20);
    EXPECT_DOUBLE_EQ(b.Q_RelatorioB->FieldByName("VALOR_TOTAL")->AsFloat(), 60000);
    EXPECT_EQ(b.Q_RelatorioB->FieldByName("VENCIMENTO")->AsDateTime().date(), QDate(2026, 4, 9));
    EXPECT_EQ(b.Q_RelatorioB->FieldByName("UF")->AsString(), "MT");
}

// The list is given as lot 2, lot 1 to show that the rows still start with lot 1. In a single
// receipt LOTE is the bare lot number, without the sequence that follows it in per-lot statements.
TEST_F(AcertoB, ASingleReceiptSumsItsLotsWithTheRenderingRowsWhenAsked) {
    lista({kLote2, kLote1});
    RelatorioAcertoB b;
    ParametrosAcerto p = parametros(true, true);
    p.graxaria = true;
    b.abre(p);
    auto g = grupos(b.Q_RelatorioB);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].linhas, 4);
    b.Q_RelatorioB->First();
    EXPECT_EQ(b.Q_RelatorioB->FieldByName("LOTE")->AsString(), "1");
    // The rendering row adds 200 kg / 15 x 100 = 1333.3333, kept to four decimals in the gross
    // value.
    EXPECT_DOUBLE_EQ(g[0].bruto, 86100 + 46500 + 1333.3333);
    // Each lot's funrural rounded, then summed: 1291.50 + 717.50.
    EXPECT_DOUBLE_EQ(g[0].funrural, 1291.5 + 717.5);
    // 133933.3333 - 2009.00 - 1000 = 130924.3333, rounded to cents. The advance comes off once
    // here, since there is only one statement.
    EXPECT_NEAR(g[0].liquido, 130924.33, 1e-6);
}

TEST_F(AcertoB, AfterASettlementTheFunruralIsItsShareAndTheFundsComeFromItsNotes) {
    lista({kLote1, kLote2});
    // The amount 2000 deliberately differs from what the 2 % rate gives over both lots (1722 + 930
    // = 2652), so the test can tell which of the two the report uses.
    acerto(99001, {kLote1, kLote2}, 2000, 2, 500, 0);
    acerto(99002, {kLote1}, 5000, 9, 777, 1);  // cancelled: neither advance nor rate
    acerto(99003, {kLote3}, 0, 0, 0, 0, "C");  // not a lot of the list
    item(99001, kLote1, 10, 50, 20);  // 10 x 50 x 0.5 %, 10 x 20 x 1 %
    item(99001, kLote2, 8, QVariant(), QVariant());  // the price table: 5250 x 8 x 0.08 %
    item(99003, kLote1, 99, 1000, 1000);  // a cancelled note counts nothing
    RelatorioAcertoB b;
    // informa is false, so the default advance of 1000 in the parameters must give way to the
    // settlement's 500.
    b.abre(parametros(true, false, false));
    auto g = grupos(b.Q_RelatorioB);
    ASSERT_EQ(g.size(), 2u);
    // The settlement's rate over each lot, not the difference to its 2000.
    EXPECT_DOUBLE_EQ(g[1].funrural, 1722);
    EXPECT_DOUBLE_EQ(g[2].funrural, 930);
    EXPECT_DOUBLE_EQ(g[1].adto, 500);
    EXPECT_DOUBLE_EQ(g[1].fundepec, 2.5);
    EXPECT_DOUBLE_EQ(g[1].fundeinfra, 2);
    EXPECT_DOUBLE_EQ(g[1].fundesa, 18.75);  // 15 hd x 1.25
    EXPECT_DOUBLE_EQ(g[2].fundepec, 33.6);
    // The null reference price of lot 2 has no fallback for this fund, unlike FUNDEPEC just above.
    EXPECT_DOUBLE_EQ(g[2].fundeinfra, 0);
    EXPECT_DOUBLE_EQ(g[2].fundesa, 11.25);  // 9 hd x 1.25
    EXPECT_DOUBLE_EQ(g[1].liquido, 86100 - 1722 - 2.5 - 18.75 - 500 - 2);
    // 46500 - 930 - 33.60 - 11.25 - 500 = 45025.15; once more the whole advance comes off each
    // lot.
    EXPECT_NEAR(g[2].liquido, 45025.15, 1e-6);
    // The same funds as the statement by weight class reckons them.
    for (auto [lote, grupo] : {std::pair{kLote1, 1}, std::pair{kLote2, 2}}) {
        const purchase::acerto::FundosLote f = purchase::acerto::fundosLote(*session, lote, false, true);
        EXPECT_NEAR(f.fundepec, g[grupo].fundepec, 1e-9);
        EXPECT_NEAR(f.fundeinfra, g[grupo].fundeinfra, 1e-9);
        EXPECT_NEAR(f.fundesa, g[grupo].fundesa, 1e-9);
    }
}

TEST_F(AcertoB, TheContractBuildsEachRowsPriceAndWeighsItsMeansByArrobas) {
    // A second index with its own symbol proves that amounts given as values are labelled with the
    // order's currency symbol and not with a constant "R$".
    exec("INSERT INTO KARVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (9901, 'GUARANI', 'Gs')");
    struct Caso {
        const char* tipoAjuste;
        double ajuste, base, negociado1, acerto1, negociado2, acerto2;
        int indice;
        const char* cifra;
    };
    // base = 300 + 1.5 % + the term adjustment (2 % or 5,00);
    // row 1: + 10,00 bonus + 2 % habilitation, - 1 % class, - 2 % typification;
    // row 2: - 2 % bonus + 4,00 habilitation, - 5,00 class (by index).
    for (const Caso& c : {Caso{"P", 2, 310.5, 326.71, 316.91, 308.29, 303.29, 1, "R$"},
                          Caso{"V", 5, 309.5, 325.69, 315.92, 307.31, 302.31, 9901, "Gs"}}) {
        SCOPED_TRACE(c.tipoAjuste);
        // The order is changed before the report is opened, and each pass builds a new report
        // object, so no figure of the first case can carry over into the second.
        exec("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET TIPO_AJUSTE_MACHO_PRAZO = :T, AJUSTE_MACHO_PRAZO = :A, "
             "CODIGO_INDICE = :I WHERE ID_ORDEM_COMPRA_GADO = 9901",
             {{"T", QString::fromLatin1(c.tipoAjuste)}, {"A", c.ajuste}, {"I", c.indice}});
        lista({kLote1});
        RelatorioAcertoContrato k;
        k.abre(parametros(true, false, true, 0));
        TQuery* q = k.Q_RelatorioContrato;
        ASSERT_EQ(q->RecordCount(), 2);
        // Both helpers read whatever row the query stands on, so the same calls give row 1 before
        // q->Next() and row 2 after it.
        auto f = [q](const char* n) { return q->FieldByName(QString::fromLatin1(n))->AsFloat(); };
        auto s = [q](const char* n) { return q->FieldByName(QString::fromLatin1(n))->AsString(); };
        q->First();
        EXPECT_NEAR(f("VALOR_BASE"), c.base, 1e-9);
        EXPECT_DOUBLE_EQ(f("VALOR_NEGOCIADO"), c.negociado1);
        EXPECT_DOUBLE_EQ(f("VALOR_ACERTO"), c.acerto1);
        EXPECT_DOUBLE_EQ(f("VALOR_TOTAL"), 200 * c.acerto1);
        EXPECT_EQ(s("UNIDADE_BONUS_DESCONTO"), c.cifra);
        EXPECT_EQ(s("UNIDADE_HABILITACAO"), "%");
        EXPECT_EQ(s("UNIDADE_DESCONTO_CLASSE"), "%");
        EXPECT_EQ(s("CLASSIFICACAO"), "Linha Europa");
        EXPECT_EQ(s("FAIXA_PESAGEM"), "Faixa 270-300");
        q->Next();
        EXPECT_DOUBLE_EQ(f("VALOR_NEGOCIADO"), c.negociado2);
        EXPECT_DOUBLE_EQ(f("VALOR_ACERTO"), c.acerto2);
        EXPECT_DOUBLE_EQ(f("DESCONTO_CLASSE"), 5);
        EXPECT_EQ(s("UNIDADE_BONUS_DESCONTO"), "%");
        EXPECT_EQ(s("UNIDADE_HABILITACAO"), c.cifra);
        EXPECT_EQ(s("UNIDADE_DESCONTO_CLASSE"), c.cifra);
        // Means over 200 @ and 90 @.
        const double bonus2 = -c.base * 0.02, habil1 = c.base * 0.02;
        EXPECT_DOUBLE_EQ(f("MEDIA_VALOR_BASE"), std::round(c.base * 100) / 100);
        EXPECT_NEAR(f("MEDIA_BONUS_DESCONTO"), std::round((10 * 200 + bonus2 * 90) / 290 * 100) / 100, 1e-9);
        EXPECT_NEAR(f("MEDIA_HABILITACAO"), std::round((habil1 * 200 + 4 * 90) / 290 * 100) / 100, 1e-9);
        EXPECT_NEAR(f("MEDIA_VALOR_NEGOCIADO"),
                    std::round((c.negociado1 * 200 + c.negociado2 * 90) / 290 * 100) / 100, 1e-9);
        // First case: 63382 + 27296.10 = 90678.10. Funrural is rounded to cents before it is
        // deducted: 1360.17, leaving 89317.93. The advance was opened as 0 and plays no part.
        const double bruto = 200 * c.acerto1 + 90 * c.acerto2;
        EXPECT_NEAR(f("VALOR_TOTAL_BRUTO"), bruto, 1e-6);
        EXPECT_NEAR(f("VALOR_LIQUIDO"), std::round((bruto - std::round(bruto * 1.5) / 100) * 100) / 100, 1e-6);
    }
}

TEST_F(AcertoB, LayoutCTakesEveryLotAndComparesTheStatementWithTheProducerNotes) {
    exec("BEGIN KARVO.SET_NLS_PARAMETERS; END;");  // as the host connects: decimal comma
    // Only lot 1 is listed and filtering is on, yet the expected gross value holds all three lots:
    // layout 'C' passes over the list.
    lista({kLote1});
    // Makes lot 3's sequence differ from its number, so that "3 / 7" and the group key 7 below
    // show which of the two is used where.
    exec("UPDATE KARVO_PEC.LOTE_ABATE SET SEQUENCIA = 7 WHERE ID_LOTE_ABATE = 9903");
    RelatorioAcertoB b;
    ParametrosAcerto p = parametros(true, true);
    p.layoutAcerto = QStringLiteral("C");
    b.abre(p);
    auto g = grupos(b.Q_RelatorioB);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_DOUBLE_EQ(g[0].bruto, 86100 + 46500 + 20000);

    struct Caso {
        std::vector<std::pair<int, double>> notas;
        QStringList textos;
    };
    // The notes of each case stay in the table, so totals build up: 0, 80000, 200000 against a
    // gross of 152600. A positive difference is a "Complemento"; 152600 - 200000 = -47400 prints
    // without its sign as "Devolução". Note 502 goes in before 501 to show that the numbers are
    // sorted.
    for (const Caso& c :
         {Caso{{}, {"Notas Recebidas: ", "Valor Notas Recebidas: ,00",
                    QString::fromUtf8("Complemento / Devolução: 152.600,00 (Complemento)")}},
          Caso{{{502, 30000}, {501, 50000}}, {"Notas Recebidas: 501, 502", "Valor Notas Recebidas: 80.000,00",
                                              QString::fromUtf8("Complemento / Devolução: 72.600,00 (Complemento)")}},
          Caso{{{503, 120000}}, {"Notas Recebidas: 501, 502, 503", "Valor Notas Recebidas: 200.000,00",
                                 QString::fromUtf8("Complemento / Devolução: 47.400,00 (Devolução)")}}}) {
        for (auto [numero, valor] : c.notas)
            exec("INSERT INTO KARVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, NUMERO_NOTA, "
                 "VALOR_TOTAL) VALUES (KARVO_PEC.SQ_NOTA_FISCAL_PRODUTOR.NEXTVAL, 9901, :N, :V)",
                 {{"N", numero}, {"V", valor}});
        // The report is not reopened between cases, so the texts have to read the notes at the
        // moment of the call.
        EXPECT_EQ(b.textosNotasProdutor(g[0].bruto), c.textos);
    }

    // Without a single receipt, one statement per lot of the order, the
    // summaries of each sequence only.
    p.reciboUnico = false;
    b.abre(p);
    g = grupos(b.Q_RelatorioB);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[7].lote, "3 / 7");
    // The argument is the lot's sequence, not its id or number: 7 gives the 4 head of lot 3. Zero
    // stands for the whole statement and brings both qualities.
    b.abreResumoQualidade(7);
    ASSERT_EQ(b.Q_ResumoQualidadeB->RecordCount(), 1);
    EXPECT_EQ(b.Q_ResumoQualidadeB->FieldByName("QUANTIDADE")->AsInteger(), 4);
    b.abreResumoQualidade(0);
    EXPECT_EQ(b.Q_ResumoQualidadeB->RecordCount(), 2);
}

// The summaries: quality (rendering left out), age by its start month, and the
// fetus weighings not reversed.
TEST_F(AcertoB, TheSummariesOfAStatement) {
    lista({kLote1, kLote2});
    RelatorioAcertoB b;
    b.abre(parametros(true, true));
    // Across both lots "Acabada" has 10 + 8 = 18 head and "Magra" 5. The live-weight and rendering
    // rows are left out, otherwise the total would not be 23. The percentage is rounded to a whole
    // number (78.26 becomes 78).
    b.abreResumoQualidade(0);
    TQuery* q = b.Q_ResumoQualidadeB;
    ASSERT_EQ(q->RecordCount(), 2);
    q->First();
    EXPECT_EQ(q->FieldByName("QUALIDADE")->AsString(), "Acabada");
    EXPECT_EQ(q->FieldByName("QUANTIDADE")->AsInteger(), 18);
    EXPECT_DOUBLE_EQ(q->FieldByName("PERCENTUAL")->AsFloat(), 78);  // 18 of 23
    EXPECT_DOUBLE_EQ(q->FieldByName("MEDIA_KG")->AsFloat(), 291.67);  // 5250 / 18
    EXPECT_DOUBLE_EQ(q->FieldByName("MEDIA_ARROBA")->AsFloat(), 19.44);

    // The older age gets the lower id, so an order by id would put it first and fail the check on
    // "24 meses".
    exec("INSERT INTO KARVO_PEC.IDADE (ID_IDADE, DESCRICAO, MES_INICIAL) VALUES (9901, '36 meses', 36)");
    exec("INSERT INTO KARVO_PEC.IDADE (ID_IDADE, DESCRICAO, MES_INICIAL) VALUES (9902, '24 meses', 24)");
    int registro = 99000;
    for (auto [lote, idade, p1, p2] : {std::tuple{kLote1, 9901, 140.0, 150.0}, std::tuple{kLote1, 9902, 130.0, 120.0},
                                       std::tuple{kLote2, 9902, 100.0, 110.0}, std::tuple{kLote3, 9902, 1.0, 1.0}}) {
        // One number identifies both the carcass weighing and its slaughter record, starting at
        // 99001; the sequence is its distance from 99000. The fourth carcass is of lot 3, which is
        // not listed, and must not reach the summary.
        ++registro;
        exec("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2) "
             "VALUES (:R, :L, :A, :B)",
             {{"R", registro}, {"L", lote}, {"A", p1}, {"B", p2}});
        exec("INSERT INTO KARVO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, SEQUENCIA, "
             "ID_IDADE) VALUES (:R, :L, :R, :S, :I)",
             {{"R", registro}, {"L", lote}, {"S", registro - 99000}, {"I", idade}});
    }
    b.abreResumoIdade(0);
    q = b.Q_ResumoIdadeB;
    ASSERT_EQ(q->RecordCount(), 2);
    q->First();
    EXPECT_EQ(q->FieldByName("IDADE")->AsString(), "24 meses");
    EXPECT_EQ(q->FieldByName("QUANTIDADE")->AsInteger(), 2);
    // 130 + 120 + 100 + 110: both weights of each of the two carcasses. The mean is 460 / 2 / 15 =
    // 15.33 arrobas per head.
    EXPECT_DOUBLE_EQ(q->FieldByName("PESO")->AsFloat(), 460);
    EXPECT_DOUBLE_EQ(q->FieldByName("MEDIA_ARROBA")->AsFloat(), 15.33);

    exec("INSERT INTO KARVO_PEC.PESAGEM_FETO (ID_PESAGEM_FETO, ID_REGISTRO_ABATE, PESO, TARA, ESTORNADO) "
         "VALUES (KARVO_PEC.SQ_PESAGEM_FETO.NEXTVAL, 99002, 12.5, 0.8, 0)");
    // This one also belongs to lot 1, so only ESTORNADO = 1 can keep it out of the result.
    exec("INSERT INTO KARVO_PEC.PESAGEM_FETO (ID_PESAGEM_FETO, ID_REGISTRO_ABATE, PESO, TARA, ESTORNADO) "
         "VALUES (KARVO_PEC.SQ_PESAGEM_FETO.NEXTVAL, 99001, 9, 0.5, 1)");
    // Takes the lot's id, unlike the summaries, which take a sequence. The gross weight expected
    // below is weight plus tare: 12.5 + 0.8.
    b.abrePesagemFeto(kLote1);
    ASSERT_EQ(b.Q_PesagemFeto->RecordCount(), 1);
    EXPECT_EQ(b.Q_PesagemFeto->FieldByName("SEQUENCIA")->AsInteger(), 2);
    EXPECT_DOUBLE_EQ(b.Q_PesagemFeto->FieldByName("PESO_BRUTO")->AsFloat(), 13.3);
}

TEST_F(AcertoB, TheRanchersMailsAreItsMainOneAndThoseOfTypePE) {
    const QVariant pecuarista =
        scalar("SELECT ID_ENTIDADE_PROPRIETARIO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 9901");
    lista({kLote3});
    RelatorioAcertoB b;
    // The addresses are a column of the report query, so every change to them needs a new abre.
    // The field is read without First(), which counts on abre leaving the query on a row.
    auto email = [&] {
        b.abre(parametros(true, false));
        return b.Q_RelatorioB->FieldByName("E_MAIL_PECUARISTA")->AsString();
    };
    exec("UPDATE KARVO_VEN.ENTIDADE SET E_MAIL = ' joao@fazenda.example ' WHERE ID_ENTIDADE = :E", {{"E", pecuarista}});
    // Clears the extra addresses first, so the result has only what this test inserts. The main
    // address is trimmed and keeps its semicolon even when nothing follows it.
    exec("DELETE FROM KARVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :E", {{"E", pecuarista}});
    EXPECT_EQ(email(), "joao@fazenda.example;");
    for (auto [id, mail, tipo] : {std::tuple{99901, "a@fazenda.example", "PE"}, std::tuple{99902, "b@x.example", "CO"},
                                  std::tuple{99903, "c@fazenda.example", "PE"}})
        exec("INSERT INTO KARVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
             "VALUES (:I, :E, :M, :T)",
             {{"I", id}, {"E", pecuarista}, {"M", QString::fromLatin1(mail)}, {"T", QString::fromLatin1(tipo)}});
    EXPECT_EQ(email(), "joao@fazenda.example;a@fazenda.example;c@fazenda.example");
    // Without a main address the list starts directly with the first 'PE' one, with no leading
    // semicolon.
    exec("UPDATE KARVO_VEN.ENTIDADE SET E_MAIL = NULL WHERE ID_ENTIDADE = :E", {{"E", pecuarista}});
    EXPECT_EQ(email(), "a@fazenda.example;c@fazenda.example");
    EXPECT_EQ(b.Q_RelatorioB->FieldByName("E_MAIL_COMPRADOR")->AsString(), "compras@valeverde.example");
    EXPECT_EQ(b.Q_RelatorioB->FieldByName("NOME_FANTASIA_EMPRESA")->AsString(), "Vale Verde");
    EXPECT_EQ(b.Q_RelatorioB->FieldByName("DATA_ABATE")->AsString(), "10/03/2026");
}

// Writes the layout to a PDF and returns its text, read by the external program pdftotext, which
// must be on the path. "-" sends the text to standard output and "-layout" keeps the columns in
// place. The folder is deleted on return, so the process has to finish first; if it cannot start,
// the text is empty.
QString textoPdf(const report::Layout& layout) {
    QTemporaryDir d;
    const QString arquivo = d.filePath("acerto.pdf");
    report::writePdf(layout, arquivo);
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(AcertoB, ThePdfOfAStatementShowsItsLotsFiguresAndSummaries) {
    lista({kLote1, kLote2});
    acerto(99001, {kLote1, kLote2}, 2000, 2, 500, 0);
    // With FUNDESA at zero per head, the net value of lot 1 checked below has one deduction less.
    exec("UPDATE KARVO_PEC.ACERTO SET VALOR_FUNDESA_CABECA = 0 WHERE ID_ACERTO = 99001");
    item(99001, kLote1, 10, 50, 20);
    RelatorioAcertoB b;
    ParametrosAcerto p = parametros(true, false, false);
    b.abre(p);
    const report::Layout paginas = b.ppRelatorioB.layOut();
    EXPECT_TRUE(paginas.pages[0].byElement("ppLabelColIDADE").empty()) << "the age column shows only when asked";
    const QString t = textoPdf(paginas);
    for (const char* s : {"Acerto", "Ordem Compra:", "9901", "Lote / Sequencia:", "Totais",
                          "86.100,00", "46.500,00", "1.722,00", "FundePec:", "2,50", "Resumo por Acabamento de Carcaça",
                          "Resumo por Idade do Animal", "Vencimento:", "09/04/2026", "Lote sem avarias",
                          "Karvo - Sistemas Corporativos"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // 86100 - 1722 - 2.50 - 500 - 2.00
    EXPECT_TRUE(t.contains("83.873,50")) << t.toStdString();
    EXPECT_FALSE(t.contains("Notas Recebidas"));

    // Layout 'C' shows the producer notes; FUNDESA takes the funds' title.
    exec("UPDATE KARVO_PEC.ACERTO SET VALOR_FUNDESA_CABECA = 1 WHERE ID_ACERTO = 99001");
    p.layoutAcerto = QStringLiteral("C");
    p.reciboUnico = true;
    p.agruparPorIdade = true;
    // Reopens the same report object with the changed parameters. No producer notes exist for the
    // order in this test, so the whole gross value counts as "Complemento".
    b.abre(p);
    const report::Layout unico = b.ppRelatorioB.layOut();
    EXPECT_FALSE(unico.pages[0].byElement("ppLabelColIDADE").empty());
    const QString c = textoPdf(unico);
    EXPECT_TRUE(c.contains("Notas Recebidas:")) << c.toStdString();
    EXPECT_TRUE(c.contains("(Complemento)"));
    EXPECT_TRUE(c.contains("Fundesa"));
}

// Uses the order as SetUp leaves it, with the 2 % term adjustment and index 1, so the figures are
// those of row 1 in the first case of the price test, here in printed form with a decimal comma.
TEST_F(AcertoB, ThePdfOfTheContractStatementShowsThePriceBuildUp) {
    lista({kLote1});
    RelatorioAcertoContrato k;
    k.abre(parametros(true, false, true, 0));
    const QString t = textoPdf(k.ppRelatorioContrato.layOut());
    for (const char* s : {"Valor Base", "Linha Europa", "310,50",
                          "326,71", "316,91", "R$", "Média Valor Negociado:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

}  // namespace
