// A receivable title's history: its receipts from every source, the settled
// sums by currency and the summary panel's layout, the borderô, conversions,
// credit-bureau listing and cancelled settlements of the demo titles.
#include "tests/support/demo_fixture.h"

#include "receivables/history/historico_titulo.h"

namespace {

namespace h = receivables::historico;

// The tests run the module's SQL constants directly and compare each row as one joined string, so
// a whole result set can be written as a string list.
class Historico : public karvo_test::DemoTest {
protected:
    // One line per row: the named columns joined by "|".
    QStringList linhas(const char* sql, const hostdb::Params& p, const QStringList& colunas) {
        auto q = session->prepare(QString::fromUtf8(sql));
        for (auto it = p.begin(); it != p.end(); ++it) q->bind(it->first, it->second);
        q->execute();
        // Names are upper-cased on both sides, so a lookup ignores case. Values are then fetched
        // by position, counted from 0, and the joined text follows the order of the requested
        // columns, not that of the SELECT. Each requested name must exist in the result, since
        // indexOf gives -1 for a missing one.
        QStringList nomes;
        for (int i = 0; i < q->columnCount(); ++i) nomes << q->column(i).name.toUpper();
        QStringList r;
        while (q->next()) {
            QStringList l;
            for (const QString& c : colunas) l << q->value(nomes.indexOf(c.toUpper())).toString();
            r << l.join('|');
        }
        return r;
    }
    QStringList baixas(int titulo) {
        return linhas(h::kSqlBaixa, {{"sequencial", titulo}},
                      {"ESPECIE", "DOCUMENTO", "BANCO", "VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO",
                       "ID_TRANSACAO_LIQUIDACAO", "CIFRA", "SITUACAO", "DESCRICAO_ORIGEM_LANCAMENTO"});
    }
    // Two queries in sequence: the configuration row of the title supplies the two international
    // currencies, which are then bound into the summary query. Both are copied into local
    // variables before the second statement runs.
    QStringList resumo(int titulo) {
        auto q = session->prepare(h::kSqlConfigKarvo);
        q->bind("sequencial_titulo_receber", titulo);
        q->execute();
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // can't be used in a function that returns a list.
        EXPECT_TRUE(q->next());
        const QVariant i1 = q->value(1), i2 = q->value(2);
        return linhas(h::kSqlResumo, {{"sequencial", titulo}, {"moeda_internacional1", i1}, {"moeda_internacional2", i2}},
                      {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"});
    }
};

TEST_F(Historico, OneRowPerSourceOrderedByDate) {
    // Same day: the invoice receipt (bank 0) before the cheque.
    EXPECT_EQ(baixas(6603), (QStringList{"TED|102011|237|495|7.5|2.5|500|10201|R$|Aprovação|Receber",
                                         "FAT|RD-6603|0|180.4|0|0|180.4||R$|Aprovação|Receber",
                                         "PRE|850123|237|300|0|0|300|10202|R$|Aprovação|Receber",
                                         "FAT|RD-6603|0|15|0|0|15||R$|Aguardando Aprovação|Receber"}));
}

// Value and net value are both 1200 on the single row. A title without receipts gives an empty
// list, not a row of blanks.
TEST_F(Historico, DirectSettlementIsOneBaiRowWithTheReceivedValue) {
    EXPECT_EQ(baixas(6615), QStringList{"BAI|RD-6615|0|1200|0|0|1200||R$|Aprovação|Receber"});
    EXPECT_TRUE(baixas(6601).isEmpty());
}

TEST_F(Historico, InvoiceReceiptFromThePayablesAndLongObservation) {
    exec("UPDATE KARVO_FIN.RECEBIMENTO_FATURA SET ORIGEM_LANCAMENTO = 'LTP', OBSERVACAO = RPAD('x', 300, 'x') "
         " WHERE SEQUENCIAL_RECEBIMENTO_FATURA = 10201");
    // Row 1 is the invoice receipt because of the date order checked for this title above. Its
    // 300-character observation comes back cut to 240, and origin 'LTP' turns the description from
    // "Receber" into "Pagar".
    const QStringList r = linhas(h::kSqlBaixa, {{"sequencial", 6603}}, {"ESPECIE", "OBSERVACAO", "DESCRICAO_ORIGEM_LANCAMENTO"});
    EXPECT_EQ(r[1], QString("FAT|") + QString(240, 'x') + "|Pagar");
}

// For title 6603 the sum is 500 + 180.4 + 300 = 980.4, from the net values listed earlier. The
// fourth receipt, 15, is still awaiting approval and stays out.
TEST_F(Historico, SettledSumsByCurrency) {
    // National receipts only.
    EXPECT_EQ(resumo(6603), QStringList{"980.4|0|0|980.4"});
    // A dollar title received in dollars and in euros: the second foreign sum
    // falls back to the euros, the configuration having no second currency.
    EXPECT_EQ(resumo(6604), QStringList{"0|2000|1000|0"});
    // With the foreign account switched on only the receipt currencies count.
    exec("UPDATE KARVO.CONFIG_KARVO SET CONTA_MOEDA_INTERNACIONAL = 1");
    EXPECT_EQ(resumo(6604), QStringList{"0|2000|1000|0"});
    // Moving receipt 10203 to currency 1 takes its 1000 out of the second foreign sum and into the
    // national one, which the last column follows. The 2000 received in dollars stays where it
    // was.
    exec("UPDATE KARVO_FIN.RECEBIMENTO_TITULO SET MOEDA_RECEBIMENTO = 1 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 10203");
    EXPECT_EQ(resumo(6604), QStringList{"1000|2000|0|1000"});
}

// The first receipt gives 100 x 5.12345 = 512.345, rounded to 512.35. Its own net value and
// quotation are consistent with the movement: 512.35 / 5.1235 = 100.
TEST_F(Historico, InvoiceReceiptsOfAForeignTitle) {
    // Through an exchange movement: national part = value x rate, rounded;
    // dollar part = the movement's value. Without: net / quotation.
    exec("INSERT INTO KARVO_FIN.MOVIMENTO_CONTRATO_CAMBIO (ID_MOVIMENTO_CONTRATO_CAMBIO, VALOR, TAXA_CONVERSAO) "
         "VALUES (1, 100, 5.12345)");
    exec("UPDATE KARVO.CONFIG_KARVO SET MOEDA_ESTRANGEIRA1 = NULL");
    exec("INSERT INTO KARVO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
         " VALOR_LIQUIDO, VALOR_COTACAO, ID_MOVIMENTO_CONTRATO_CAMBIO) VALUES (1, 6604, 512.35, 5.1235, 1)");
    exec("INSERT INTO KARVO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
         " VALOR_LIQUIDO, VALOR_COTACAO) VALUES (2, 6604, 250, 5)");
    // A zero quotation must not reach the division, which Oracle would reject with an error that
    // fails the whole summary.
    exec("INSERT INTO KARVO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
         " VALOR_LIQUIDO, VALOR_COTACAO) VALUES (3, 6604, 70, 0)");
    // The title's own receipts, the 2000 and 1000 of the previous test, are removed so that only
    // the three invoice receipts add up.
    exec("DELETE FROM KARVO_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 6604");
    // 512.35 + 250 + 70 national; dollars 100 + 250 / 5 + 70 (no quotation: the net value itself).
    EXPECT_EQ(resumo(6604), QStringList{"832.35|0|0|220"});
}

// With the fourth and fifth symbols empty, the second symbol drives the first foreign line. Once
// either is filled they take over: in the last row the first line is hidden and has no suffix
// although "US$" is still the second symbol. One of them gives 73 and 87, both give 87 and 104.
// The third row shows that a suffix can be set for a line that stays hidden. The final number
// matters too: with the national symbol alone, 1 instead of 0 moves 58 and 74 to 60 and 80.
TEST(LeiauteResumo, ByTheConfigurationsCurrencies) {
    const struct {
        h::Cifras c;
        bool e1, e2;
        const char *s1, *s2;
        int topo, altura;
    } casos[] = {
        {{"R$", "", "", "", "", 0}, false, false, "", "", 58, 74},
        {{"R$", "US$", "", "", "", 0}, true, false, "US$", "", 76, 93},
        {{"R$", "US$", "€", "", "", 2}, true, false, "US$", "€", 76, 93},
        {{"R$", "", "", "", "", 1}, false, false, "", "", 60, 80},
        {{"R$", "US$", "", "US$", "€", 0}, true, true, "US$", "€", 87, 104},
        {{"R$", "US$", "", "US$", "", 1}, true, false, "US$", "", 73, 87},
        {{"R$", "US$", "", "", "€", 0}, false, true, "", "€", 73, 87},
    };
    for (const auto& k : casos) {
        const h::LeiauteResumo l = h::CalculaLeiauteResumo(k.c);
        // The label joins the inputs that tell the rows apart, so a failure can be traced to its
        // row.
        const QString caso = k.c.estrangeira1 + "/" + QString::number(k.c.contaMoedaInternacional) + "/" +
                             k.c.internacional1 + "/" + k.c.internacional2;
        EXPECT_EQ(l.estrangeira1Visivel, k.e1) << caso.toStdString();
        EXPECT_EQ(l.estrangeira2Visivel, k.e2) << caso.toStdString();
        EXPECT_EQ(l.sufixo1, QString::fromUtf8(k.s1)) << caso.toStdString();
        EXPECT_EQ(l.sufixo2, QString::fromUtf8(k.s2)) << caso.toStdString();
        EXPECT_EQ(l.topoRotuloAberto, k.topo) << caso.toStdString();
        EXPECT_EQ(l.altura, k.altura) << caso.toStdString();
    }
    // Same symbols as the second row of the table: the open text sits at 78, two below its label
    // at 76.
    EXPECT_EQ(h::CalculaLeiauteResumo({"R$", "US$", "", "", "", 0}).topoTextoAberto, 78);
    // The trailing space belongs to the result, so an exact comparison elsewhere has to include
    // it.
    EXPECT_EQ(h::ComCifra("Liquidado", "US$"), "Liquidado (US$) ");
}

TEST_F(Historico, DemoCurrencySymbols) {
    // The layout cases type their symbols in; here they are read from the demo database.
    const h::Cifras c = h::LeCifras(*session, 2, 978);
    EXPECT_EQ(c.nacional, "R$");
    EXPECT_EQ(c.estrangeira1, "US$");
    EXPECT_EQ(c.internacional2, QString::fromUtf8("€"));
}

TEST_F(Historico, QuotationOfATitleBeingTyped) {
    // The date comes from the database clock, not the test machine's, and TRUNC drops the time of
    // day.
    const QVariant emissao = scalar("SELECT TRUNC(SYSDATE) - 10 FROM DUAL");
    const hostdb::Params p{{"HOJE", emissao}, {"ORIGEM", "D"}, {"VALOR", 5.1}, {"CODIGO_INDICE", 2}};
    EXPECT_EQ(linhas(h::kSqlCotacao, p, {"VALOR_CAMBIO", "COTACAO_HOJE"}), QStringList{"5.312|5.312"});
    // Only the origin differs from the first set. With 'D' the typed 5.1 gives way to the stored
    // 5.312; with 'F' the typed value stands.
    const hostdb::Params f{{"HOJE", emissao}, {"ORIGEM", "F"}, {"VALOR", 5.1}, {"CODIGO_INDICE", 2}};
    EXPECT_EQ(linhas(h::kSqlCotacao, f, {"VALOR_CAMBIO"}), QStringList{"5.1"});
}

TEST_F(Historico, BorderoNeedsAnExistingPortfolio) {
    const QStringList cols{"SEQUENCIAL_BORDERO", "CARTEIRA", "QTD_TITULOS", "NOME_BANCO", "CONTA_CORRENTE",
                           "PRODUTO_FINANCEIRO", "FACTORING", "VALOR_LIQUIDO"};
    const QStringList r = linhas(h::kSqlBordero, {{"SEQUENCIAL", 10201}, {"SEQUENCIAL_TITULO_RECEBER", 6616}}, cols);
    // The size is asserted first because the checks below index r[0] and would read past an empty
    // list.
    ASSERT_EQ(r.size(), 1);
    // Prefix, middle and suffix are matched separately, which leaves the bank's name and the
    // account details free. The empty field before the final value is the factoring column.
    EXPECT_TRUE(r[0].startsWith("10201|17 Cobrança Simples|1|237 ")) << r[0].toStdString();
    EXPECT_TRUE(r[0].contains("|Agência: ")) << r[0].toStdString();
    EXPECT_TRUE(r[0].endsWith("|1 - Desconto de Duplicatas||2686.52")) << r[0].toStdString();
    // With a portfolio code that has no match the borderô disappears from the result altogether,
    // instead of showing a blank portfolio.
    exec("UPDATE KARVO_FIN.BORDERO SET CODIGO_CARTEIRA = 99 WHERE SEQUENCIAL_BORDERO = 10201");
    EXPECT_TRUE(linhas(h::kSqlBordero, {{"SEQUENCIAL", 10201}, {"SEQUENCIAL_TITULO_RECEBER", 6616}}, cols).isEmpty());
}

TEST_F(Historico, ConversionsOfOriginAndDestination) {
    // The bind is named after the origin, yet either end of the conversion finds it: 6605 is the
    // destination and 6602 the origin, as the two lists below show.
    EXPECT_EQ(linhas(h::kSqlConversao, {{"p_sequencial_titulo_origem", 6605}}, {"SEQUENCIAL_CONVERSAO"}),
              QStringList{"10201"});
    EXPECT_EQ(linhas(h::kSqlConversao, {{"p_sequencial_titulo_origem", 6602}}, {"SEQUENCIAL_CONVERSAO"}),
              QStringList{"10201"});
    // The origin query takes no binds. The conversion number reaches it through this CLAUSULA_IN
    // row, so the insert has to come first, while the destination query receives the same number
    // as a parameter.
    exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (50, 10201)");
    EXPECT_EQ(linhas(h::kSqlOrigem, {}, {"CHAVE", "NUMERO_TITULO"}), QStringList{"6602|RD-6602"});
    EXPECT_EQ(linhas(h::kSqlDestino, {{"sequencial_conversao", 10201}}, {"CHAVE", "NUMERO_TITULO", "VALOR"}),
              QStringList{"6605|RD-6605|3210.55"});
}

TEST_F(Historico, CreditBureauItemAndCancelledSettlements) {
    // Asking for 6613 lists the title itself together with 6602, the lower key first.
    EXPECT_EQ(linhas(h::kSqlOrigemSerasa, {{"SEQUENCIAL_TITULO_RECEBER", 6613}}, {"CHAVE", "NUMERO_TITULO"}),
              (QStringList{"6602|RD-6602", "6613|RD-6613"}));
    EXPECT_EQ(linhas(h::kSqlBoletoSerasa, {{"SEQUENCIAL_TITULO_RECEBER", 6602}}, {"NUMERO_TITULO", "NUMERO_REMESSA"}),
              QStringList{"PF-10201|37"});
    EXPECT_TRUE(linhas(h::kSqlBoletoSerasa, {{"SEQUENCIAL_TITULO_RECEBER", 6601}}, {"NUMERO_TITULO"}).isEmpty());
    // The cancelled value equals the settled sum of the same title, 980.4.
    EXPECT_EQ(linhas(h::kSqlHistCancelamentoBaixa, {{"CHAVE", 6603}}, {"TITULO", "USUARIO", "VALOR"}),
              QStringList{"RD-6603|KARVO|980.4"});
}

}  // namespace
