// The notes of a settlement as the header lists them, and the checks before
// an order's documents are issued.
#include "billing/closing/documentos_acerto.h"

#include "hostdb/hostdb.h"
#include "tests/support/temp_db.h"

#include <gtest/gtest.h>

namespace {

// Runs the settlement's note listing and its pre-issue checks against a fresh temporary database.
// SetUp writes one order with one settlement, and the helpers add notes, their electronic
// documents and the rows that tie notes to the settlement. Tests then adjust those rows with
// updates that have no where clause, which works because there is a single settlement and a single
// parameter row. Expected amounts follow from the figures in SetUp, so changing one there shifts
// the results of several tests.
class DocumentosAcertoTest : public ::testing::Test {
protected:
    // Settlement 1 names entry note 100 as its own, but that note is not created here; a test that
    // needs it calls entrada(100, ...). The amounts 15 and 5 differ so that the sums further down
    // show which of the two was added.
    void SetUp() override {
        session = hostdb::Session::open(folder.file("notas.db"));
        exec(
            "insert into KARVO_PEC.ORDEM_COMPRA_GADO (id_ordem_compra_gado, codigo_empresa, valor_total) "
            "values (10, 1, 2000)");
        exec("insert into KARVO_PEC.PARAMETROS (codigo_empresa) values (1)");
        exec(
            "insert into KARVO_MAT.CATEGORIA_NOTA_ENTRADA (sequencial_categoria_entrada, descricao, visibilidade, "
            "codigo_modelo) values (101, 'Compra de Gado', 'F', '55')");
        exec(
            "insert into KARVO_PEC.ACERTO (id_acerto, id_ordem_compra_gado, codigo_empresa, encerrado, valor_bruto, "
            "valor_liquido, valor_funrural, valor_fundeinfra, sequencial_nota_entrada, acerto_pessoa_juridica) "
            "values (1, 10, 1, 0, 1000, 900, 15, 5, 100, 0)");
    }
    void exec(const QString& sql, const hostdb::Params& p = {}) { session->execute(sql, p); }
    // An entry note with its electronic document (none when situacaoNfe is empty).
    void entrada(int seq, int numero, const QString& situacao, const QString& situacaoNfe, double valor = 1000,
                 const QVariant& complementaDe = {}) {
        // The document's id is derived from the note's: entry note 101 gets 9101, while saida()
        // adds 8000, so 201 gets 8201. The two ranges keep a note and its document apart without a
        // counter. complementaDe takes the number of the other note, not its sequence, and the
        // series is filled in along with it or left null.
        exec(
            "insert into KARVO_MAT.NOTA_ENTRADA (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, "
            "especie, situacao, valor_total, sequencial_categoria_entrada, id_nota_fiscal, nota_complemento, "
            "serie_complemento, usuario_criacao, data_criacao) values (:s, 1, :n, '1', 'NFE', :sit, :v, 101, :nf, "
            ":c, :sc, 'DEMO', TO_DATE('2024-03-05 09:30', 'YYYY-MM-DD HH24:MI'))",
            {{"s", seq},
             {"n", numero},
             {"sit", situacao},
             {"v", valor},
             {"nf", situacaoNfe.isEmpty() ? QVariant() : QVariant(seq + 9000)},
             {"c", complementaDe},
             {"sc", complementaDe.isNull() ? QVariant() : QVariant("1")}});
        if (!situacaoNfe.isEmpty())
            exec(
                "insert into KARVO_NFE.NOTA_FISCAL (id_nota_fiscal, situacao, forma_emissao, emitente) "
                "values (:id, :s, 1, 0)",
                {{"id", seq + 9000}, {"s", situacaoNfe}});
    }
    void saida(int seq, int numero, const QString& situacao, const QString& situacaoNfe) {
        exec(
            "insert into KARVO_MAT.NOTA_SAIDA (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, "
            "situacao, valor_total) values (:s, 1, :n, '2', 'NFE', :sit, 50)",
            {{"s", seq}, {"n", numero}, {"sit", situacao}});
        // For outgoing notes the link runs the other way: the document carries
        // sequencial_nota_saida, whereas an entry note carries id_nota_fiscal itself.
        if (!situacaoNfe.isEmpty())
            exec(
                "insert into KARVO_NFE.NOTA_FISCAL (id_nota_fiscal, sequencial_nota_saida, situacao, emitente) "
                "values (:id, :s, :sit, 0)",
                {{"id", seq + 8000}, {"s", seq}, {"sit", situacaoNfe}});
    }
    void notaDoAcerto(int id, int seq, double valor) {
        exec(
            "insert into KARVO_PEC.ACERTO_NOTA_FISCAL (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada, "
            "valor) values (:id, 1, :s, :v)",
            {{"id", id}, {"s", seq}, {"v", valor}});
    }
    struct Linha {
        QString es, tipo, nota, situacao, descricao;
    };
    // Columns are read by position, with the state in 14 and its wording in 7, so a change to the
    // select list of kExibeNF must be followed here and in the test that reads the query directly.
    std::vector<Linha> notas() {
        auto q = session->prepare(QString::fromUtf8(billing::kExibeNF));
        q->bind("id_acerto", 1);
        q->execute();
        std::vector<Linha> out;
        while (q->next())
            out.push_back({q->value(1).toString(), q->value(2).toString(), q->value(6).toString(),
                           q->value(14).toString(), q->value(7).toString()});
        return out;
    }

    karvo_test::TempFolder folder;
    std::unique_ptr<hostdb::Session> session;
};

TEST_F(DocumentosAcertoTest, NotesComeFromTheSevenSourcesInOrder) {
    // Without typed notes the settlement's own note stands for them.
    entrada(100, 500, "F", "");
    ASSERT_EQ(notas().size(), 1u);
    EXPECT_EQ(notas()[0].situacao, "A") << "a finished entry note without a document counts as issued";

    saida(200, 60, "I", "");  // return outgoing note, printed
    saida(201, 61, "N", "C");  // kept outgoing note
    entrada(300, 70, "R", "");  // return entry note, refused
    entrada(101, 501, "N", "G");  // typed note, named twice (producer note and own row)
    entrada(102, 502, "N", "");  // kept entry note
    // No row ties this note to the settlement. It can be listed only through its reference to
    // number 501, series 1, which is the typed note 101.
    entrada(103, 503, "N", "A", 80, 501);  // complement of 501
    exec("update KARVO_PEC.ACERTO set seq_nota_saida_devolucao = 200, seq_nota_entrada_devolucao = 300");
    exec("insert into KARVO_PEC.ACERTO_NOTA_CANCELADA (id_acerto_nota_cancelada, id_acerto, sequencial_nota_saida) "
         "values (1, 1, 201)");
    exec("insert into KARVO_PEC.ACERTO_NOTA_CANCELADA (id_acerto_nota_cancelada, id_acerto, sequencial_nota_entrada) "
         "values (2, 1, 102)");
    // Two rows name note 101, yet the expected list has 501 once: the second row must not produce
    // a second line.
    notaDoAcerto(1, 101, 600);
    notaDoAcerto(2, 101, 0);

    const std::vector<Linha> l = notas();
    const Linha esperado[] = {
        {"S", "D", "60", "A", "Impressa"},  // own state I mapped to A
        {"S", "D", "61", "X", "Cancelada"},  // kept: always X, the document's word
        {"E", "D", "70", "G", "Recusada"},  // own state R mapped to G
        {"E", "F", "501", "G", "Denegada"},  // the document's state; the own note 500 is not listed
        {"E", "F", "502", "X", "Digitada"},
        {"E", "C", "503", "A", "Autorizada"},
    };
    // The size is asserted, not just expected, because the loop indexes esperado by the length of
    // l and a longer result would read past its end.
    ASSERT_EQ(l.size(), std::size(esperado));
    for (size_t i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].es, esperado[i].es);
        EXPECT_EQ(l[i].tipo, esperado[i].tipo);
        EXPECT_EQ(l[i].nota, esperado[i].nota);
        EXPECT_EQ(l[i].situacao, esperado[i].situacao);
        EXPECT_EQ(l[i].descricao, esperado[i].descricao);
    }
}

TEST_F(DocumentosAcertoTest, NotesOfAnotherIssuerShowNoState) {
    entrada(101, 501, "N", "A");
    notaDoAcerto(1, 101, 1000);
    // The helpers write every document with emitente 0, so the issuer is switched after the
    // insert.
    exec("update KARVO_NFE.NOTA_FISCAL set emitente = 1");
    // The query is run directly because notas() drops the columns checked here: 0, 3, 8 and 13.
    auto q = session->prepare(QString::fromUtf8(billing::kExibeNF));
    q->bind("id_acerto", 1);
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString(), "Terceiro");
    EXPECT_TRUE(q->value(7).isNull()) << "no state word for another issuer's note";
    EXPECT_TRUE(q->value(8).isNull());
    EXPECT_EQ(q->value(3).toString(), "55") << "the category's model without one of the document";
    // This column joins usuario_criacao and data_criacao of the entry note, reformatted from
    // 2024-03-05 09:30.
    EXPECT_EQ(q->value(13).toString(), "DEMO 05/03/2024 09:30");
}

TEST_F(DocumentosAcertoTest, SuggestedComplementIsTheGapToTheTypedNotes) {
    EXPECT_EQ(billing::ValorSugeridoComplementoEncerramento(*session, 1), 0) << "no typed notes";
    entrada(101, 501, "N", "A");
    entrada(102, 502, "N", "C");  // cancelled document: not counted
    notaDoAcerto(1, 101, 900);
    // The 5000 is large so that counting the cancelled note could not go unnoticed: 5900 - 1000 -
    // 40 would give 4860 instead of 140.
    notaDoAcerto(2, 102, 5000);
    exec("insert into KARVO_PEC.ACERTO_DEVOLUCAO (id_acerto_devolucao, id_acerto, valor_total) values (1, 1, 40)");
    struct Case {
        int destaca, fundeinfra;
        double esperado;
    } const cases[] = {
        {0, 0, 140},  // |900 - 1000 - 40|
        {2, 0, 155},  // funrural added to the note total
        {0, 1, 145},
        {2, 1, 160},
    };
    // The typed 900 stays fixed while the amount to reach grows. With both settings on it is 1000
    // + 15 + 5 + 40 = 1060, and 1060 - 900 gives 160. The result is a positive gap although the
    // typed notes fall short.
    for (const Case& c : cases) {
        exec("update KARVO_PEC.PARAMETROS set destaca_funrural_nota = :d, descontar_fundeinfra = :f",
             {{"d", c.destaca}, {"f", c.fundeinfra}});
        EXPECT_DOUBLE_EQ(billing::ValorSugeridoComplementoEncerramento(*session, 1), c.esperado)
            << c.destaca << "/" << c.fundeinfra;
    }
    exec("update KARVO_PEC.ACERTO set acerto_pessoa_juridica = 1");
    // The settings of the last case are still in force, so the gap is 160 and the order's
    // settlement is reported.
    EXPECT_EQ(billing::AcertosPessoaJuridicaDivergentes(*session, 10), std::vector<double>{1});
    exec("update KARVO_PEC.ACERTO_NOTA_FISCAL set valor = 1040 where id_acerto_nota_fiscal = 1");
    // Both settings must go back to 0 for the sums to meet. Left at 2 and 1, the target would be
    // 1060 and the new 1040 would still be 20 short, so the settlement would stay on the list.
    exec("update KARVO_PEC.PARAMETROS set destaca_funrural_nota = 0, descontar_fundeinfra = 0");
    EXPECT_TRUE(billing::AcertosPessoaJuridicaDivergentes(*session, 10).empty()) << "1040 - 1000 - 40 is 0";
}

TEST_F(DocumentosAcertoTest, AdvancesMustBeDeductedWhenTheCompanyRequiresIt) {
    // This is the note SetUp's settlement points to. The deduction at the end is booked on it, and
    // so counts for this settlement.
    entrada(100, 500, "N", "");
    exec(
        "insert into KARVO_PEC.ADIANTAMENTO_COMPRA_GADO (id_adiantamento_compra_gado, id_ordem_compra_gado, valor) "
        "values (1, 10, 300)");
    EXPECT_TRUE(billing::AdiantamentosNaoDescontados(*session, 10, 1, 900).isEmpty()) << "not required";
    exec("update KARVO_PEC.PARAMETROS set obrigatorio_desc_adiantamento = 1");
    EXPECT_TRUE(billing::AdiantamentosNaoDescontados(*session, 10, 1, 900).contains("Adiantamentos"));
    // The same undeducted advance no longer matters once the last argument is 0.
    EXPECT_TRUE(billing::AdiantamentosNaoDescontados(*session, 10, 1, 0).isEmpty()) << "nothing left to pay";
    // Deducted on the settlement's note under the purchase commitment.
    exec(
        "insert into KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (id_adiantamento_nota_entrada, sequencial_nota_entrada, "
        "codigo_empenho, id_adiantamento_compra_gado, valor) values (1, 100, NULL, 1, 300)");
    // The deduction of 300 covers the whole advance, so the call that complained above now returns
    // nothing. A partial deduction is not covered here.
    EXPECT_TRUE(billing::AdiantamentosNaoDescontados(*session, 10, 1, 900).isEmpty());
}

}  // namespace
