// Rounding of money values, the numbering of entry notes (alone and with two
// sessions numbering at once), the Funrural rules and the value of a
// settlement's notes and its lots in closed slaughter maps.
#include "tests/billing/billing_fixture.h"

#include "billing/posting/acerto_valores.h"

#include <QThread>

#include <thread>

namespace billing_test {
namespace {

// Pins down how ties are rounded: a value exactly halfway between two neighbours goes to the one
// whose last digit is even, for negative values too.
TEST(Redonda, HalvesGoToTheEvenNeighbour) {
    struct Caso {
        quint8 casas;
        double vr, esperado;
    };
    // 0.125 lies between 0.12 and 0.13 and goes to 0.12, while 0.375 goes to 0.38. 1.015 and 2.675
    // are stored in binary a little below the tie, yet they must round as the decimal ties they
    // look like, to 1.02 and 2.68. 0.1251 is past the tie and goes up.
    const Caso casos[] = {
        {2, 0.125, 0.12}, {2, 0.375, 0.38},  {2, -0.125, -0.12},
        {2, 1.005, 1.00}, {2, 1.015, 1.02},  {2, 2.675, 2.68},
        {2, 10.0, 10.0},  {2, 0.1251, 0.13}, {2, 1234567.895, 1234567.90},
        {0, 2.5, 2.0},
    };
    // The count of decimals is a quint8, which a stream would print as a character, hence the
    // int() in the failure text.
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(billing::Redonda(c.casas, c.vr), c.esperado) << c.vr << " a " << int(c.casas) << " casas";
}

// Fixture for the numbering tests: company 1 has its own series '1' and the raw-material series
// '2' of species 'NFe', and starts without entry notes.
class Numeracao : public BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        // With the table empty, the highest number of a series is the one a test inserts. Outgoing
        // notes are not cleared, so the raw-material tests rely on the base data having none that
        // counts in series '2'.
        exec("DELETE FROM KARVO_MAT.NOTA_ENTRADA");
        exec("UPDATE KARVO_PEC.PARAMETROS SET SERIE = '1' WHERE CODIGO_EMPRESA = 1");
        exec(
            "UPDATE KARVO_VEN.PARAMETROS SET SERIE_MATERIA_PRIMA = '2', ESPECIE_MATERIA_PRIMA = 'NFe' "
            "WHERE CODIGO_EMPRESA = 1");
    }
    // Sets the four parameters that choose between the numberings. The calculation method is
    // written without a WHERE, so it holds for all companies; the other three are company 1's.
    void parametros(const QString& calculo, int controla, int nfe, int ambiente) {
        exec("UPDATE KARVO.CONFIG_KARVO SET CALCULO_FATURAMENTO = :c", {{"c", calculo}});
        exec(
            "UPDATE KARVO_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = :c, UTILIZA_NFE = :n, IDENTIFICACAO_AMBIENTE_NFE = :a "
            "WHERE CODIGO_EMPRESA = 1",
            {{"c", controla}, {"n", nfe}, {"a", ambiente}});
    }
    // Writes a bare entry note with a key from the sequence. A null `s` means the fixture's own
    // session.
    void notaEntrada(int numero, const QString& serie, const QString& especie, const QString& origem, int empresa = 1,
                     hostdb::Session* s = nullptr) {
        (s ? *s : *session)
            .execute(
                "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
                "ESPECIE, ORIGEM) VALUES (KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL, :e, :n, :s, :esp, :o)",
                {{"e", empresa}, {"n", numero}, {"s", serie}, {"esp", especie}, {"o", origem}});
    }
    void notaSaida(int numero, const QString& serie, const QString& especie) {
        exec(
            "INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) "
            "VALUES (KARVO_MAT.SQ_NOTA_SAIDA.NEXTVAL, 1, :n, :s, :esp)",
            {{"n", numero}, {"s", serie}, {"esp", especie}});
    }
    // Notes of every kind around both numberings: company 1's series '1'
    // entry notes reach 7, the raw-material series '2' reaches 120 through
    // an outgoing note; notes of other origins and companies do not count.
    void notasDeTodoTipo() {
        // For series '1' the notes 7 and 5 count (origins F and D), while 900 has origin O and 800
        // belongs to company 2. The next number is therefore 8.
        notaEntrada(7, "1", "NFP", "F");
        notaEntrada(5, "1", "NFP", "D");
        notaEntrada(900, "1", "NFP", "O");
        notaEntrada(800, "1", "NFP", "F", 2);
        // For series '2' the species is matched without regard to case: 'nfe' 110 and the outgoing
        // 'NFE' 120 both count. Origin O, series '3' and species 'NF' drop out, so the next number
        // is 121.
        notaEntrada(110, "2", "nfe", "F");
        notaEntrada(700, "2", "NFe", "O");
        notaEntrada(600, "3", "NFe", "F");
        notaSaida(120, "2", "NFE");
        notaSaida(400, "2", "NF");
    }
    // Asks for company 1's next number. This is not a plain read: the number is reserved, so a
    // second call gives the following one even when no note was written.
    double proximo(hostdb::Session* s = nullptr) { return billing::ProximoNumeroNF(s ? *s : *session, 1); }
};

TEST_F(Numeracao, ChoosesTheNumberingByTheCompanysParameters) {
    struct Caso {
        const char* nome;
        QString calculo;
        int controla, nfe, ambiente;
        double esperado;
    };
    // Expected 8 is series '1' and 121 is series '2'. METODO_C without electronic notes keeps
    // series '1' even under control, whereas METODO_A goes to series '2' as soon as control is on.
    // A UTILIZA_NFE of 2 leads to series '2' even with homologation, METODO_C and no control.
    const Caso casos[] = {
        {"homologation, METODO_C, no control: the company's series", "METODO_C", 0, 1, 2, 8},
        {"no electronic notes, METODO_C: the company's series", "METODO_C", 1, 0, 0, 8},
        {"no electronic notes, no control: the company's series", "METODO_A", 0, 0, 0, 8},
        {"numbering controlled: the raw-material series", "METODO_A", 1, 0, 0, 121},
        {"homologation with control: the raw-material series", "METODO_A", 1, 1, 2, 121},
        {"electronic notes of another kind: the raw-material series", "METODO_C", 0, 2, 2, 121},
    };
    notasDeTodoTipo();
    for (const Caso& c : casos) {
        // Numbers handed out stay reserved in this table. Without the delete, the second case
        // would get 9 instead of 8.
        exec("DELETE FROM KARVO_MAT.NUMERACAO_NOTA_ENTRADA");
        parametros(c.calculo, c.controla, c.nfe, c.ambiente);
        EXPECT_EQ(proximo(), c.esperado) << c.nome;
    }
}

TEST_F(Numeracao, FirstNoteOfASeriesIsOne) {
    parametros("METODO_A", 0, 0, 0);
    EXPECT_EQ(proximo(), 1);
    // Switching control on moves to series '2'. Getting 1 again shows that the reservation just
    // made in series '1' does not count there.
    parametros("METODO_A", 1, 0, 0);
    EXPECT_EQ(proximo(), 1);
}

// With UTILIZA_NFE 1 and environment 1 the existing notes play no part: numbering starts at 1
// although they reach 7 and 120.
TEST_F(Numeracao, ProductionTakesTheElectronicNoteNumber) {
    notasDeTodoTipo();
    parametros("METODO_C", 0, 1, 1);
    EXPECT_EQ(proximo(), 1);
    EXPECT_EQ(proximo(), 2);
    // Called directly with 2 as its first argument, the routine starts at 1: the two numbers taken
    // for company 1 have not moved this count.
    EXPECT_EQ(scalar("SELECT KARVO_MAT.GERAR_NUMERO_NFE(2, 'NE') FROM DUAL").toString(), "1");
}

TEST_F(Numeracao, NumberHandedOutIsNotHandedOutAgain) {
    notasDeTodoTipo();
    parametros("METODO_A", 0, 0, 0);
    // A second session on the same database, so that reservations must be visible across sessions
    // and not just within one.
    auto outra = session->openSibling();
    // Neither session has written its note yet.
    EXPECT_EQ(proximo(), 8);
    // The other session sees the reservation of 8 although no note carries that number.
    EXPECT_EQ(proximo(outra.get()), 9);
    EXPECT_EQ(proximo(), 10);
    // A note written past the reservations moves the numbering on.
    notaEntrada(20, "1", "NFP", "F");
    // The written note 20 is higher than the last reservation, 10, so numbering goes on from 20.
    EXPECT_EQ(proximo(outra.get()), 21);
}

TEST_F(Numeracao, SecondSessionWaitsForTheFirstsNote) {
    notasDeTodoTipo();
    parametros("METODO_A", 1, 0, 0);
    auto outra = session->openSibling();

    // The first session numbers inside its posting transaction, as the
    // posting engine does, and holds the lock while it writes the note.
    session->begin();
    // Taken inside the open transaction, so the numbering stays locked until the commit below.
    const double primeiro = proximo();
    double segundo = 0;
    QString erro;
    // The second session asks for its number on another thread because the call blocks until the
    // first commits; on this thread it would never return.
    std::thread concorrente([&] {
        // An exception that left the thread function would end the whole test program, so the
        // error is kept as text and checked after the join.
        try {
            segundo = proximo(outra.get());
        } catch (const hostdb::Error& e) {
            erro = e.message();
        }
    });
    // Gives the thread time to run into the lock. The result does not hang on it: a thread that
    // starts late finds note 121 committed and still gets 122.
    QThread::msleep(300);
    notaEntrada(int(primeiro), "2", "NFe", "F");
    session->commit();
    // `segundo` and `erro` are written by the thread, so they may be read only after the join.
    concorrente.join();

    // A lock error or timeout in the second session shows up here with its message.
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(primeiro, 121);
    EXPECT_EQ(segundo, 122);
}

// The reservation belongs to the caller's transaction: after the rollback the same number is
// handed out again, leaving no gap.
TEST_F(Numeracao, RolledBackNumberingFreesItsNumber) {
    parametros("METODO_A", 0, 0, 0);
    session->begin();
    EXPECT_EQ(proximo(), 1);
    session->rollback();
    EXPECT_EQ(proximo(), 1);
}

class Funrural : public BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        exec(
            "UPDATE KARVO_PEC.PARAMETROS SET FUNRURAL_PESSOA_FISICA = 1.5, FUNRURAL_PESSOA_JURIDICA = 2.05 "
            "WHERE CODIGO_EMPRESA = 1");
    }
    // A rancher with code `codigo`, of legal type `tipo`; no PECUARISTA row
    // when `pecuarista` is false.
    void pecuarista(int codigo, const QString& tipo, const QVariant& destaca, const QVariant& incidencia,
                    const QVariant& aliquota, bool comLinha = true) {
        // The code serves as both ID_ENTIDADE and CODIGO_ENTIDADE, so tests can pass the same
        // number wherever a rancher is asked for. Null variants are stored as NULL.
        exec(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE) "
            "VALUES (:c, :c, 'Pecuarista de teste', :t)",
            {{"c", codigo}, {"t", tipo}});
        // `comLinha` false leaves an entity without a PECUARISTA row, which the rules treat
        // differently from a row whose columns are NULL.
        if (comLinha)
            exec(
                "INSERT INTO KARVO_PEC.PECUARISTA (ID_ENTIDADE, DESTACA_FUNRURAL, INCIDENCIA_FUNRURAL, ALIQUOTA_FUNRURAL) "
                "VALUES (:c, :d, :i, :a)",
                {{"c", codigo}, {"d", destaca}, {"i", incidencia}, {"a", aliquota}});
    }
    void destacaEmpresa(const QVariant& v) {
        exec("UPDATE KARVO_PEC.PARAMETROS SET DESTACA_FUNRURAL_NOTA = :v WHERE CODIGO_EMPRESA = 1", {{"v", v}});
    }
};

TEST_F(Funrural, DisplayRuleIsTheCompanysUnlessLeftToTheRancher) {
    pecuarista(990001, "F", 2, QVariant(), QVariant());
    pecuarista(990002, "F", QVariant(), QVariant(), QVariant());
    pecuarista(990003, "F", QVariant(), QVariant(), QVariant(), false);
    struct Caso {
        QVariant empresa;
        int entidade, esperado;
    };
    // Company values 1 and 2 win over the rancher's 2. Values 0, -1 and NULL pass the choice on:
    // 990001 gives its own 2 and 990002, whose rule is NULL, gives 0.
    const Caso casos[] = {
        {1, 990001, 1},   {2, 990001, 2},  // the company decides
        {0, 990001, 2},   {-1, 990001, 2}, {QVariant(), 990001, 2},  // the rancher decides
        {0, 990002, 0},  // a rancher without a rule shows nothing
        {-1, 990003, -1},  // without a rancher row: the company's value
    };
    for (const Caso& c : casos) {
        destacaEmpresa(c.empresa);
        EXPECT_EQ(billing::VerificaDestacaFunrural(*session, 1, c.entidade), c.esperado)
            << c.empresa.toString().toStdString() << " / " << c.entidade;
    }
}

TEST_F(Funrural, AliquotFollowsTheLegalTypeOrTheRanchersOwn) {
    // The 9.0 must not come out: a rancher's own aliquot is used only with incidence 'P'. Type F
    // gives 1.5, and type J with incidence 'R' gives 2.05.
    pecuarista(990011, "F", QVariant(), QVariant(), 9.0);
    pecuarista(990012, "J", QVariant(), "R", 9.0);
    pecuarista(990013, "F", QVariant(), "P", 0.2);
    pecuarista(990014, "J", QVariant(), "P", QVariant());
    pecuarista(990015, "F", QVariant(), QVariant(), QVariant(), false);
    EXPECT_DOUBLE_EQ(billing::BuscaAliquotaFunrural(*session, 1, 990011), 1.5);
    EXPECT_DOUBLE_EQ(billing::BuscaAliquotaFunrural(*session, 1, 990012), 2.05);
    EXPECT_DOUBLE_EQ(billing::BuscaAliquotaFunrural(*session, 1, 990013), 0.2);
    // Incidence 'P' without an own aliquot gives 0; it does not fall back to the company's 2.05.
    EXPECT_DOUBLE_EQ(billing::BuscaAliquotaFunrural(*session, 1, 990014), 0.0);
    // Without a PECUARISTA row the result is also 0, although the legal type alone would point to
    // 1.5.
    EXPECT_DOUBLE_EQ(billing::BuscaAliquotaFunrural(*session, 1, 990015), 0.0);
}

class NotasPessoaJuridica : public BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        // Settlement 990100 hangs on the lowest purchase order of the base data; which order it is
        // makes no difference to these tests.
        exec(
            "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) "
            "SELECT 990100, MIN(ID_ORDEM_COMPRA_GADO), 1 FROM KARVO_PEC.ORDEM_COMPRA_GADO");
    }
    // A note of the settlement worth `valor`, whose electronic note has
    // `situacao`; without an electronic note when `situacao` is Null.
    void nota(int n, double valor, const QVariant& situacao) {
        // `n` is the key of all three rows. The electronic note is written first because the entry
        // note refers to it, and the entry note before the settlement's link.
        if (!situacao.isNull())
            exec("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (:n, :s)",
                 {{"n", n}, {"s", situacao}});
        exec(
            "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL) "
            "VALUES (:n, 1, :nf)",
            {{"n", n}, {"nf", situacao.isNull() ? QVariant() : QVariant(n)}});
        exec(
            "INSERT INTO KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, VALOR) "
            "VALUES (:n, 990100, :n, :v)",
            {{"n", n}, {"v", valor}});
    }
};

TEST_F(NotasPessoaJuridica, SumsTheValidNotesOnly) {
    // A settlement without notes gives 0, not NULL.
    EXPECT_EQ(billing::TotalNotasPessoaJuridica(*session, 990100), 0.0);
    nota(990201, 1000.10, "A");
    nota(990202, 250.25, "E");
    nota(990203, 5000, "C");
    nota(990204, 7000, "G");
    nota(990205, 80, QVariant());
    // Situations A and E count: 1000.10 + 250.25 = 1250.35. C, G and the note without an
    // electronic note stay out.
    EXPECT_DOUBLE_EQ(billing::TotalNotasPessoaJuridica(*session, 990100), 1250.35);
}

// -300 + 100 = -200, which is reported as 0 rather than as a negative total.
TEST_F(NotasPessoaJuridica, NotPositiveTotalIsZero) {
    nota(990211, -300, "A");
    nota(990212, 100, "A");
    EXPECT_EQ(billing::TotalNotasPessoaJuridica(*session, 990100), 0.0);
}

class ApuracaoFechada : public BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        // The lot needs a date because `mapa` computes the map's day from it; a NULL date would
        // give a NULL day that matches nothing.
        lote = scalar("SELECT MIN(ID_LOTE_ABATE) FROM KARVO_PEC.LOTE_ABATE WHERE DATA IS NOT NULL").toInt();
        exec(
            "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) "
            "SELECT 990300, ID_ORDEM_COMPRA_GADO, 1 FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :l",
            {{"l", lote}});
        // A second settlement on the same purchase order but without a link to the lot, to show
        // that the lot link counts and not the order.
        exec(
            "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) "
            "SELECT 990301, ID_ORDEM_COMPRA_GADO, 1 FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :l",
            {{"l", lote}});
        exec("INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (990300, 990300, :l)",
             {{"l", lote}});
    }
    // A slaughter map of the lot's day plus `dias`, counting the lot.
    void mapa(int dias, const QVariant& fechamento, const QString& situacao) {
        // The map's day is worked out in SQL from the lot's own date, so the tests hold whatever
        // date the base data has.
        exec(
            "INSERT INTO KARVO_PCP.SIGSIF_APURACAO_ABATE (ID_APURACAO_ABATE, CODIGO_EMPRESA, DATA_ABATE, "
            "FECHAMENTO_DATA, SITUACAO) SELECT KARVO_PCP.SQ_SIGSIF_APURACAO_ABATE.NEXTVAL, 1, DATA + :d, "
            ":f, :s FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :l",
            {{"d", dias}, {"f", fechamento}, {"s", situacao}, {"l", lote}});
        // CURRVAL is the key that the insert above has just drawn in this session, so the two
        // statements must stay together and in this order.
        exec(
            "INSERT INTO KARVO_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_APURACAO_ABATE_LOTE, ID_APURACAO_ABATE, "
            "ID_LOTE_ABATE) VALUES (KARVO_PCP.SQ_SIGSIF_APURACAO_ABATE_LOTE.NEXTVAL, "
            "KARVO_PCP.SQ_SIGSIF_APURACAO_ABATE.CURRVAL, :l)",
            {{"l", lote}});
    }
    // Set in SetUp; the lot that settlement 990300 and the maps share.
    int lote = 0;
};

TEST_F(ApuracaoFechada, OnlyAClosedMapOfTheSlaughterDayCounts) {
    const QDate fechado = hostdb::clock::today();
    struct Caso {
        const char* nome;
        int dias;
        QVariant fechamento;
        QString situacao;
        bool esperado;
    };
    // One map counts when three things hold together: same day, situation 'F' and a closing date.
    // Each failing case breaks just one of them.
    const Caso casos[] = {
        {"closed map of the day", 0, fechado, "F", true},
        {"map of the day still open", 0, fechado, "A", false},
        {"map of the day without a closing date", 0, QVariant(), "F", false},
        {"closed map of another day", 1, fechado, "F", false},
    };
    EXPECT_FALSE(billing::LotesApuracaoFechada(*session, 990300)) << "no map";
    for (const Caso& c : casos) {
        // Leaves one map per case, so an earlier closed map cannot decide a later one. The links
        // go first because they refer to the maps.
        exec("DELETE FROM KARVO_PCP.SIGSIF_APURACAO_ABATE_LOTE");
        exec("DELETE FROM KARVO_PCP.SIGSIF_APURACAO_ABATE");
        mapa(c.dias, c.fechamento, c.situacao);
        EXPECT_EQ(billing::LotesApuracaoFechada(*session, 990300), c.esperado) << c.nome;
        // A settlement without that lot is never held by the map.
        EXPECT_FALSE(billing::LotesApuracaoFechada(*session, 990301)) << c.nome;
    }
}

}  // namespace
}  // namespace billing_test
