/*
 * Checks the cheque rules from the reader's packet to the stored receipts. The first tests are
 * pure: they cut packets into fields, turn a settings row into a serial configuration and compare
 * totals. The rest run on the demo database, where the titles to settle are first put into
 * WORK_RECEBIMENTO and the cheques into CHEQUE_PRE, and GravaRecebimentos then joins the two,
 * given only the cheque keys. That write is repeated under a fault harness, so the work rows have
 * to be refilled by its reset.
 */
#include "tests/receivables/settlement/liquidacao_fixture.h"
#include "tests/support/fault_harness.h"

#include "receivables/settlement/cheques/regras_cheque.h"

namespace {

using namespace receivables::cheques;
using liquidacao_test::LiquidacaoTest;

// The reader's packet cut into the cheque's fields; letters where the row
// keeps numbers refuse the whole packet so that nothing is half filled.
TEST(DecodificaPacote, CutsTheLineAtItsPositions) {
    struct Caso {
        const char* nome;
        QString pacote;
        bool lido;
        const char *banco, *agencia, *cheque, *conta, *linha;
    };
    // In the first case the marks go and 30 digits remain: from position 0 the bank 237, from 3
    // the branch 1234, from 11 the cheque 876543 and from 23 the account 678901. The second line
    // ends inside the account, which therefore has only the five digits 67890.
    const Caso casos[] = {
        {"eight digits, <, ten, >, twelve", "23712345<0018765432>123456789012", true, "237", "1234", "876543", "678901",
         "237123450018765432123456789012"},
        {"a 29-character line is taken as it is", "2371234500187654321234567890", true, "237", "1234", "876543", "67890",
         "2371234500187654321234567890"},
        {"question marks and cedillas dropped", "?237Ç1234ç5<0018765432>123456789012:", true, "237", "1234", "876543",
         "678901", "237123450018765432123456789012"},
        {"letters in the bank", "2A712345<0018765432>123456789012", false, "", "", "", "", ""},
        {"letters in the cheque number", "23712345<001876X432>123456789012", false, "", "", "", "", ""},
        {"too short for a cheque number", "2371234", false, "", "", "", "", ""},
        {"empty", "", false, "", "", "", "", ""},
    };
    for (const Caso& c : casos) {
        const auto l = DecodificaPacote(c.pacote);
        ASSERT_EQ(l.has_value(), c.lido) << c.nome;
        // A refused packet has no fields to compare; the empty strings in its row are never read.
        if (!l) continue;
        EXPECT_EQ(l->banco, c.banco) << c.nome;
        EXPECT_EQ(l->agencia, c.agencia) << c.nome;
        EXPECT_EQ(l->cheque, c.cheque) << c.nome;
        EXPECT_EQ(l->conta, c.conta) << c.nome;
        EXPECT_EQ(l->linha, c.linha) << c.nome;
    }
}

TEST(ConfiguracaoLeitor, ValuesOutsideTheListsKeepOrMapAsTheReaderSays) {
    const serial::Configuracao padrao = ConfiguracaoPadrao();
    EXPECT_EQ(padrao.porta, "COM2");
    EXPECT_EQ(padrao.velocidade, 2400);
    EXPECT_EQ(padrao.bitsDados, 7);
    // The byte \x02 is the ASCII start-of-text control and \x03 the end-of-text one; each is
    // paired with a printable mark, < after the first and : before the second.
    EXPECT_EQ(padrao.inicio, QByteArray("\x02<"));
    EXPECT_EQ(padrao.fim, QByteArray(":\x03"));
    auto linha = [](int baud, int dados, double parada, const char* paridade, const char* fluxo) {
        return QVariantMap{{"PORTA_LEITOR", "/dev/ttyUSB0"}, {"BITS_SEGUNDOS_LEITOR", baud}, {"BITS_DADOS_LEITOR", dados},
                           {"BITS_PARADA_LEITOR", parada}, {"PARIDADE_LEITOR", QString::fromUtf8(paridade)},
                           {"CONTROLE_FLUXO_LEITOR", fluxo}};
    };
    serial::Configuracao c = ConfiguracaoLeitor(linha(9600, 8, 1.5, "Ímpar", "Hardware"), padrao);
    EXPECT_EQ(c.porta, "/dev/ttyUSB0");
    EXPECT_EQ(c.velocidade, 9600);
    EXPECT_EQ(c.bitsDados, 8);
    EXPECT_EQ(c.bitsParada, 1.5);
    EXPECT_EQ(c.paridade, serial::Paridade::Impar);
    EXPECT_EQ(c.fluxo, serial::Fluxo::Hardware);
    // The previous configuration is now c, not padrao, which tells keeping from mapping: 1200
    // leaves 9600 and 9 data bits leave 8, but 3 stop bits turn the earlier 1.5 into 2, and an
    // unknown parity turns Impar into Espaco.
    c = ConfiguracaoLeitor(linha(1200, 9, 3, "Qualquer", "Xon"), c);
    EXPECT_EQ(c.velocidade, 9600) << "1200 keeps the previous rate";
    EXPECT_EQ(c.bitsDados, 8);
    EXPECT_EQ(c.bitsParada, 2);
    EXPECT_EQ(c.paridade, serial::Paridade::Espaco);
    EXPECT_EQ(c.fluxo, serial::Fluxo::Hardware);
}

// Both sides are rounded to cents before they are compared: 300.004 becomes 300.00 and is equal,
// 300.006 becomes 300.01 and is not. Binary noise below half a cent therefore does not block a
// settlement.
TEST(TotaisIguais, ComparedAsTwoDecimalTexts) {
    EXPECT_TRUE(TotaisIguais(300.0, 300.004));
    EXPECT_TRUE(TotaisIguais(1234.5, 1234.50));
    EXPECT_FALSE(TotaisIguais(300.0, 299.99));
    EXPECT_FALSE(TotaisIguais(300.0, 300.006));
}

class Cheques : public LiquidacaoTest {
protected:
    // Gross and net share the one bind :V, as the line has no additions or discounts. Type 12 is
    // the settlement type that estado() must report afterwards.
    void linha(const char* numero, double liquido) {
        exec("INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_TITULO_RECEBER, "
             "    CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA) "
             "VALUES (1, 1, :T, 12, :V, :V, 0, 0, 0, 0, TRUNC(SYSDATE))",
             {{"T", chave(numero)}, {"V", liquido}});
    }
    // The key is drawn from the sequence before the insert so that it can be returned; the tests
    // hand these keys to the rules under test.
    QVariant cheque(double valor) {
        const QVariant k = scalar("SELECT KARVO_FIN.SQ_CHEQUE_PRE.NEXTVAL FROM DUAL");
        exec("INSERT INTO KARVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, DATA, VALOR, CODIGO_BANCO, NUMERO_CHEQUE) "
             "VALUES (:K, 1, TRUNC(SYSDATE), :V, 237, 1)",
             {{"K", k}, {"V", valor}});
        return k;
    }
    // CHEQUE_PRE is not listed, because the cheques are entered before the harness starts and are
    // not part of the write being tested.
    const QStringList tabelas{"KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE", "KARVO_FIN.LINK_RECEBIMENTO_CHEQUE",
                              "KARVO_FIN.TITULO_RECEBER"};
};

// Three titles and one cheque: three receipts each linked to it; one title
// and two cheques: one receipt with two links; all or nothing.
TEST_F(Cheques, OneReceiptPerTitleLinkedToEveryCheque) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, double>> linhas;
        std::vector<double> cheques;
        int recebimentos, links;
    };
    // Links are receipts times cheques: 3 x 1 = 3, then 1 x 2 = 2. The cheques add up to the
    // titles in both cases, 300 and 60 + 40 = 100. Both settle LQ-12801 and expect exactly 100
    // received, so the second case relies on nothing of the first staying on the title.
    const Caso casos[] = {
        {"three titles, one cheque", {{"LQ-12801", 100}, {"LQ-12802", 100}, {"LQ-12803", 100}}, {300}, 3, 3},
        {"one title, two cheques", {{"LQ-12801", 100}}, {60, 40}, 1, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QVariantList chaves;
        for (double v : c.cheques) chaves << cheque(v);
        karvo_test::FaultHarness h(*session, tabelas);
        // GravaRecebimentos takes its titles from the work table, so each attempt needs these rows
        // again; the DELETE keeps a repeated reset from doubling them.
        h.reset = [&] {
            exec("DELETE FROM WORK_RECEBIMENTO");
            for (const auto& [numero, valor] : c.linhas) linha(numero, valor);
        };
        h.check = [&](const karvo_test::FaultRun& r) {
            // Every attempt must leave the complete write or no trace of it; the exact rows are
            // checked only for run 0.
            EXPECT_TRUE(r.whole || r.none) << r.n;
            if (r.n != 0) return;
            const QString meus = QStringLiteral("(SELECT ID_RECEBIMENTO_TITULO_CHEQUE FROM KARVO_FIN.LINK_RECEBIMENTO_CHEQUE "
                                                "  WHERE SEQUENCIAL_CHEQUE_PRE IN (:A, :B))");
            // With a single cheque :B repeats the key of :A, which adds nothing to an IN list, so
            // one statement serves both cases. The IN on receipt keys also counts a receipt linked
            // to two cheques once.
            const hostdb::Params p{{"A", chaves[0]}, {"B", chaves.value(1, chaves[0])}};
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE IN " +
                                meus,
                            p),
                      c.recebimentos);
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE IN (:A, :B)", p),
                      c.links);
            for (const auto& [numero, valor] : c.linhas) EXPECT_EQ(estado(numero), "100|baixado|12") << numero;
        };
        h.run([&] { GravaRecebimentos(*session, chaves); });
        EXPECT_FALSE(session->inTransaction());
    }
}

// Cancel deletes the cheques this receipt drew, never a cheque another
// session entered above the same starting key meanwhile.
TEST_F(Cheques, CancelLeavesAnotherSessionsCheques) {
    // Drawn before both cheques as the starting key: the other session's key is above it too, so a
    // delete of everything above this key would take that cheque as well.
    const QVariant ultima = scalar("SELECT KARVO_FIN.SQ_CHEQUE_PRE.NEXTVAL FROM DUAL");
    const QVariant meu = cheque(100);
    auto outra = hostdb::Session::open(dir.file("karvo.db"), {});
    const QVariant dela = outra->scalar("SELECT KARVO_FIN.SQ_CHEQUE_PRE.NEXTVAL FROM DUAL");
    outra->execute("INSERT INTO KARVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_EMPRESA, DATA, VALOR) "
                   "VALUES (:K, 1, TRUNC(SYSDATE), 50)",
                   {{"K", dela}});
    ASSERT_GT(dela.toLongLong(), ultima.toLongLong());
    // Only the listed key may go; the other session then still finds its own cheque.
    ExcluiCheques(*session, {meu});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :K", {{"K", meu}}), 0);
    EXPECT_EQ(outra->scalar("SELECT COUNT(*) FROM KARVO_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :K", {{"K", dela}}).toInt(),
              1);
}

}  // namespace
