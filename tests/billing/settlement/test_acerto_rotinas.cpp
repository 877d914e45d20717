// The checks and look-ups of the settlement header: paid titles, the entry
// category, the SEFAZ payment means, the payment lines against the net
// value, the transfer commitment, the removal of an order's settlements and
// the closing check of unused advances.
#include "tests/billing/billing_fixture.h"

#include "billing/settlement/acerto_rotinas.h"
#include "billing/posting/acerto_valores.h"
#include "tests/support/fault_harness.h"

namespace billing_test {
namespace {

using ui::Prompt;

// Opening of the refusal box. The expected texts below add one row per paid title to it: the title
// key, four spaces, the payment date as dd/MM/yyyy and a line break, so a change to heading or
// spacing breaks the comparisons for both the paid-title check and the removal.
const QString kBaixados = QStringLiteral(
    "Atenção!\n\nO Acerto não pode ser modificado. Existem títulos a pagar baixados.\nChave     Data Baixa\n");

// An order of its own with settlements built piece by piece.
class Rotinas : public BillingTest {
protected:
    // Key of the order that these settlements hang on. Some conditions further down write 990000
    // out as a literal in the SQL, so the two have to change together.
    static constexpr int kOrdem = 990000;
    void SetUp() override {
        // Derived fixtures call their parent's SetUp before adding their own rows, because the
        // settlements and lots they insert carry the key of the order created here.
        BillingTest::SetUp();
        exec("INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) VALUES (:o, 1)",
             {{"o", kOrdem}});
    }
    // A settlement with an entry note of the same key and, when `lote`, one lot.
    void acerto(int id, bool lote = true, const QString& situacao = "C") {
        // The one id becomes the key and the number of the note and, below, the key of the
        // settlement, its note link, its lot and its lot link. A test can therefore address any of
        // these rows by the settlement number.
        exec(
            "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ORIGEM) "
            "VALUES (:n, 1, :n, 'F')",
            {{"n", id}});
        exec(
            "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO_ACERTO, "
            "SEQUENCIAL_NOTA_ENTRADA) VALUES (:a, :o, 1, :s, :a)",
            {{"a", id}, {"o", kOrdem}, {"s", situacao}});
        exec(
            "INSERT INTO KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, "
            "TIPO_NOTA) VALUES (:a, :a, :a, 'J')",
            {{"a", id}});
        // Without the lot the settlement has no ACERTO_LOTE row, the state in which the check of
        // titles against the net value is expected to accept whatever net it is given.
        if (lote) {
            exec(
                "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE) VALUES (:a, :o, :a)",
                {{"a", id}, {"o", kOrdem}});
            exec("INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (:a, :a, :a)",
                 {{"a", id}});
        }
    }
    // A payment line of the settlement with its title of the note.
    void linha(int acerto, int titulo, double valor, const QVariant& baixa = QVariant(), const QString& situacao = "C",
               const QVariant& historicoDev = QVariant()) {
        // The title is tied to the note by the settlement's number, which works because acerto()
        // gives both the same key; call acerto() first. The default null `baixa` leaves the title
        // unpaid.
        exec(
            "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, DATA_BAIXA, "
            "SEQUENCIAL_NOTA_ENTRADA) VALUES (:t, 1, :v, :b, :a)",
            {{"t", titulo}, {"v", valor}, {"b", baixa}, {"a", acerto}});
        // The title key serves as the line key too, so a title number can be used for one line
        // alone. A null `historicoDev` means the payment did not come through a return occurrence.
        exec(
            "INSERT INTO KARVO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, "
            "SEQUENCIAL_TITULO_PAGAR, VALOR, SITUACAO_PAGAMENTO, ID_HISTORICO_OCORRENCIA_DEV) "
            "VALUES (:t, :a, :t, :v, :s, :h)",
            {{"t", titulo}, {"a", acerto}, {"v", valor}, {"s", situacao}, {"h", historicoDev}});
    }
    // The row carries just a code and a value. Whether it counts as a debit or a credit comes from
    // the TIPO of the OCORRENCIA row with that code, which the test has to insert itself.
    void ocorrencia(int acerto, int id, int codigo, double valor) {
        exec(
            "INSERT INTO KARVO_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, CODIGO_OCORRENCIA, VALOR) "
            "VALUES (:i, :a, :c, :v)",
            {{"i", id}, {"a", acerto}, {"c", codigo}, {"v", valor}});
    }
    void devolucao(int acerto, int id, double valor) {
        exec("INSERT INTO KARVO_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, VALOR_TOTAL) VALUES (:i, :a, :v)",
             {{"i", id}, {"a", acerto}, {"v", valor}});
    }
    // The condition is joined in as SQL text with no bound values, so callers write keys as
    // literals.
    int conta(const QString& tabela, const QString& condicao) {
        return scalar("SELECT COUNT(*) FROM " + tabela + " WHERE " + condicao).toInt();
    }
};

TEST_F(Rotinas, PaidTitleOfALineWithoutReturnHistoryBlocksTheSettlement) {
    // Taken from the host clock, so the day is in the past whenever the test runs. The expected
    // text has to format this same variable, as its date cannot be written out.
    const QDate ontem = hostdb::clock::today().addDays(-1);
    acerto(990001);
    linha(990001, 990011, 100);
    EXPECT_FALSE(billing::TituloBaixadoAcerto(*session, 1, 990001)) << "nothing paid";
    // Title 990012 is paid like the two that follow, but its line has return history 77. It must
    // neither block the settlement here nor appear in the list shown later.
    linha(990001, 990012, 100, ontem, "C", 77);
    EXPECT_FALSE(billing::TituloBaixadoAcerto(*session, 1, 990001)) << "paid through a return occurrence";
    // Entered with the higher key first, while the expected text lists 990013 before 990014: the
    // rows of the message do not follow the order of insertion.
    linha(990001, 990014, 50, ontem);
    linha(990001, 990013, 50, QDate(2026, 3, 9));

    // The second argument decides just whether the user is told. With 0 the verdict comes back
    // without a box, and with 1 the same verdict comes with the list of titles.
    EXPECT_TRUE(billing::TituloBaixadoAcerto(*session, 0, 990001)) << "silent";
    expect().expect(Prompt::Box, kBaixados + "990013    09/03/2026\n990014    " + ontem.toString("dd/MM/yyyy") + "\n");
    EXPECT_TRUE(billing::TituloBaixadoAcerto(*session, 1, 990001));
    // Two paid titles, one box: the titles are gathered into a single message, not reported one by
    // one.
    ASSERT_EQ(script->seen().size(), 1);
    EXPECT_EQ(script->seen()[0].caption, "Atenção");
    EXPECT_EQ(script->seen()[0].text,
              kBaixados + "990013    09/03/2026\n990014    " + ontem.toString("dd/MM/yyyy") + "\n");
}

TEST_F(Rotinas, EntryCategoryMustExistAndPrintTheNote) {
    exec(
        "INSERT INTO KARVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, VISIBILIDADE, "
        "IMPRIME_NOTA_DEVOLUCAO) VALUES (990101, 'Compra de gado', 'F', 1)");
    // The print flag is left NULL instead of 0, so the case using 990102 shows that an empty flag
    // counts as not marked.
    exec(
        "INSERT INTO KARVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, VISIBILIDADE, "
        "IMPRIME_NOTA_DEVOLUCAO) VALUES (990102, 'Sem nota', 'F', NULL)");
    const QString informe =
        "Atenção!\nPor Favor Informe uma Categoria de Entrada! (Detalhes do Faturamento de Entrada)";
    const QString valida =
        "Atenção!\nPor Favor Informe uma Categoria de Entrada Válida! (Detalhes do Faturamento de Entrada)";
    // The trailing space belongs to the expected text, which is compared in full.
    const QString imprime =
        "Atenção!\nPor Favor Informe uma Categoria de Entrada Válida! A opção Imprime Nota deve estar Marcada. ";
    struct Caso {
        QVariant categoria;
        QString aviso;  // empty: accepted
    };
    // Null, empty, zero, negative and non-numeric values all count as no category given. 990199 is
    // a proper number without a row, and 990102 has a row that does not print the note. The
    // accepted key is passed as a string, so a numeric text must work as well as a number.
    const Caso casos[] = {
        {QVariant(), informe}, {"", informe},    {"0", informe},    {-3, informe},
        {"abc", informe},      {990199, valida}, {990102, imprime}, {"990101", QString()},
    };
    for (const Caso& c : casos) {
        // A fresh script for each case keeps the boxes of one category out of the checks of the
        // next. In the accepted case `aviso` is empty, so a box with any text would fail the
        // comparison in the loop below.
        ui::testing::Script s;
        if (!c.aviso.isEmpty()) s.expect(Prompt::Box, c.aviso);
        EXPECT_EQ(billing::ValidaCategoriaEntrada(*session, c.categoria), c.aviso.isEmpty())
            << c.categoria.toString().toStdString();
        s.verify();
        for (const auto& r : s.seen()) {
            EXPECT_EQ(r.text, c.aviso);
            EXPECT_EQ(r.caption, "Atenção");
        }
    }
}

// Needs no fixture: the check works on the code and the description alone, without a session.
TEST(ValidaCodFormaPgtoSefaz, OthersNeedADescriptionOfTheirOwn) {
    const QString vazia =
        "Atenção! Quando selecionado o Meio de Pagamento Sefaz igual a 99 - Outros, é necessário "
        "informar a Descrição do Meio de Pagamento na aba NF-e! Por favor, verifique!";
    const QString curta =
        "Atenção! A Descrição do Meio de Pagamento deverá ter no mínimo 2 posições e deverá ser "
        "diferente de \"OUTROS\"! Por favor, verifique!";
    const QString outros =
        "Atenção! A Descrição do Meio de Pagamento deverá ser diferente de \"OUTROS\"! Por favor, verifique!";
    struct Caso {
        QString codigo, descricao;
        QStringList avisos;
    };
    // The description matters just for code 99, which is why 17 passes with a single letter. For
    // 99, two characters are enough ("ok"), one is too short, and both "Outras" and "outros" are
    // refused, so neither letter case nor the feminine form gets round the rule. An empty
    // description gets its own message and not the one about length as well.
    const Caso casos[] = {
        {"01", "", {}},
        {"17", "x", {}},
        {"99", "ok", {}},
        {"99", "Transferência", {}},
        {"99", "x", {curta}},
        {"99", "Outras", {outros}},
        {"99", "outros", {outros}},
        {"99", "", {vazia}},
    };
    for (const Caso& c : casos) {
        ui::testing::Script s;
        for (const QString& a : c.avisos) s.expect(Prompt::Box, a);
        EXPECT_EQ(billing::ValidaCodFormaPgtoSefaz(c.codigo, c.descricao), c.avisos.isEmpty())
            << c.codigo.toStdString() << " " << c.descricao.toStdString();
        s.verify();
        // Stops the test on a wrong count before the loop indexes the boxes by the position of the
        // expected messages.
        ASSERT_EQ(s.seen().size(), c.avisos.size());
        for (int i = 0; i < c.avisos.size(); ++i) EXPECT_EQ(s.seen()[i].text, c.avisos[i]);
    }
}

TEST_F(Rotinas, PaymentMeansOfTheCategoryAndOfTheNote) {
    exec(
        "INSERT INTO KARVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, FORMA_PGTO_SEFAZ, "
        "DESC_MEIO_PAGAMENTO_SEFAZ) VALUES (990201, 'Compra', '99', 'Compensação')");
    acerto(990202);
    // The code is set and the description left empty, so the note's reader must return the one
    // without inventing the other.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET FORMA_PGTO_SEFAZ = '16' WHERE SEQUENCIAL_NOTA_ENTRADA = 990202");
    // Filled with a marker so that the values found afterwards must have been written by the call.
    QString codigo = "x", descricao = "x";
    billing::FormaPgtoSefazCategoria(*session, 990201, codigo, descricao);
    EXPECT_EQ(codigo, "99");
    EXPECT_EQ(descricao, "Compensação");
    // No category 990299 exists. The answer falls back to code 99, and the description must be
    // cleared although it still holds "Compensação" from the call before.
    billing::FormaPgtoSefazCategoria(*session, 990299, codigo, descricao);
    EXPECT_EQ(codigo, "99") << "without the category";
    EXPECT_EQ(descricao, "");
    billing::FormaPgtoSefazNotaEntrada(*session, 990202, codigo, descricao);
    EXPECT_EQ(codigo, "16");
    EXPECT_EQ(descricao, "");
    // The marker is put back because the previous call left the description empty already. A
    // missing note empties both values, unlike a missing category, which gives 99.
    codigo = descricao = "x";
    billing::FormaPgtoSefazNotaEntrada(*session, 990299, codigo, descricao);
    EXPECT_EQ(codigo, "") << "without the note";
    EXPECT_EQ(descricao, "");
}

TEST_F(Rotinas, NextNoteTakesTheRawMaterialSeriesAndSpecies) {
    // The species is configured as 'NFe' while the note inserted below stores 'NFE'. That note
    // must still count as the last of the series, and the result must keep the spelling of the
    // parameter.
    exec(
        "UPDATE KARVO_VEN.PARAMETROS SET SERIE_MATERIA_PRIMA = '7', ESPECIE_MATERIA_PRIMA = 'NFe', "
        "CONTROLA_NUMERACAO_NOTA = 1, UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KARVO.CONFIG_KARVO SET CALCULO_FATURAMENTO = 'METODO_A'");
    exec(
        "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
        "ORIGEM) VALUES (990301, 1, 41, '7', 'NFE', 'F')");
    // Note 41 is the highest of series 7, so the first call gives 42. No note is written before
    // the second call, and it still gives 43: the number is taken when it is asked for, not when
    // the note is saved.
    const billing::TNotaEntrada nota = billing::proximoNumeroNotaEntradaEspecieSerie(*session, 1);
    EXPECT_EQ(nota.numero_nota, 42);
    EXPECT_EQ(nota.serie, "7");
    EXPECT_EQ(nota.especie, "NFe");
    EXPECT_EQ(billing::proximoNumeroNotaEntradaEspecieSerie(*session, 1).numero_nota, 43) << "the number is reserved";
}

// One settlement covered to the cent and one without lots. The tests vary just the net value, the
// category and the state passed in, so the database rows stay the same between checks.
class TitulosPagar : public Rotinas {
protected:
    void SetUp() override {
        Rotinas::SetUp();
        exec("INSERT INTO KARVO_PEC.OCORRENCIA (CODIGO_OCORRENCIA, DESCRICAO, TIPO) VALUES (990401, 'Frete', 'D')");
        exec("INSERT INTO KARVO_PEC.OCORRENCIA (CODIGO_OCORRENCIA, DESCRICAO, TIPO) VALUES (990402, 'Bônus', 'C')");
        // Category 990409 is set not to generate financial lines. The default category of row(),
        // 990408, gets no such entry here, so the comparison of values applies to it.
        exec(
            "INSERT INTO KARVO_PEC.PARAMETROS_NATUREZA_OPERACAO (CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "GERA_FINANCEIRO) VALUES (1, 990409, 0)");
        acerto(990410);
        acerto(990420, false);
        // 1000.30 net: titles 700.10 + 0.10 + 0.10, returns 100, debits 150, Funrural 50; a credit and
        // a line outside the note do not count.
        linha(990410, 990411, 700.10);
        // Amounts such as 0.10 have no exact binary form, so adding them up can drift from the
        // decimal total. With the net at exactly 1000.30 the test fails if such a drift is taken
        // for a missing cent.
        linha(990410, 990412, 0.10);
        linha(990410, 990413, 0.10);
        // This title is tied to the same note as the others, so it is the situation 'R' of its
        // line that must keep it out. Counting its 5000 would let the short case of 1000.31 pass.
        linha(990410, 990414, 5000, QVariant(), "R");
        devolucao(990410, 990415, 100);
        ocorrencia(990410, 990416, 990401, 150);
        // Code 990402 is of type 'C'. Were its 9000 added like the debit of 150, no net used in
        // the short cases would be short.
        ocorrencia(990410, 990417, 990402, 9000);
    }
    // The header values come from this struct and not from the ACERTO row, so the net can change
    // from call to call without an update. The Funrural of 50 is part of the 1000.30 that covers
    // the net.
    billing::AcertoTitulos row(int id, double liquido, const QVariant& categoria = 990408,
                               const QString& situacao = QString()) {
        billing::AcertoTitulos a;
        a.ID_Acerto = id;
        a.situacao = situacao;
        a.valorLiquido = liquido;
        a.valorFunrural = 50;
        a.codigoEmpresa = 1;
        a.categoria = categoria;
        return a;
    }
    const QString kMenor = QStringLiteral("O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!");
};

TEST_F(TitulosPagar, TitlesReturnsDebitsAndFunruralCoverTheNet) {
    EXPECT_TRUE(billing::ValidaValorTitulosPagar(*session, 0, row(990410, 1000.30))) << "exactly covered";
    // 1000.304 rounds to 1000.30 and is covered. Compared unrounded, it would be 0.004 above the
    // titles and refused.
    EXPECT_TRUE(billing::ValidaValorTitulosPagar(*session, 0, row(990410, 1000.304))) << "the net is rounded first";
    // The net of 99999 is far above anything the rows could cover, so acceptance here and in the
    // next two lines can come just from the exemption under test, not from the sum.
    EXPECT_TRUE(billing::ValidaValorTitulosPagar(*session, 0, row(990420, 99999))) << "a settlement without lots";
    // Closed is read from the struct's `situacao`. The stored SITUACAO_ACERTO of 990410 is 'C' as
    // well, yet with the struct's field empty the comparison still takes place, as the next test
    // shows.
    EXPECT_TRUE(billing::ValidaValorTitulosPagar(*session, 0, row(990410, 99999, 990408, "C"))) << "closed";
    EXPECT_TRUE(billing::ValidaValorTitulosPagar(*session, 0, row(990410, 99999, 990409))) << "no financial lines";
    EXPECT_FALSE(script) << "no prompt";
}

TEST_F(TitulosPagar, ShortTitlesWarnOrAskWhetherToGoOn) {
    expect().expect(Prompt::Box, kMenor);
    // One cent over the 1000.30 covered is enough to be short. With mode 0 the box merely informs
    // and the answer is a refusal.
    EXPECT_FALSE(billing::ValidaValorTitulosPagar(*session, 0, row(990410, 1000.31)));
    script->verify();
    EXPECT_EQ(script->seen().last().text, kMenor);
    EXPECT_EQ(script->seen().last().flags, MB_ICONWARNING | MB_OK);

    const QString pergunta = kMenor + "\nDeseja continuar?";
    // The answers are queued in the order of the two calls below: Yes lets the short settlement
    // through, No refuses it. Mode 1 thus leaves to the user what mode 0 refuses outright.
    expect().expect(Prompt::Box, pergunta, IDYES).expect(Prompt::Box, pergunta, IDNO);
    EXPECT_TRUE(billing::ValidaValorTitulosPagar(*session, 1, row(990410, 1000.31)));
    EXPECT_FALSE(billing::ValidaValorTitulosPagar(*session, 1, row(990410, 1000.31)));
    script->verify();
    EXPECT_EQ(script->seen().last().text, pergunta);
    EXPECT_EQ(script->seen().last().flags, MB_ICONWARNING | MB_YESNO);
}

TEST_F(Rotinas, TransferCommitmentBelongsToAnExpenseGroup) {
    exec("INSERT INTO KARVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D')");
    exec("INSERT INTO KARVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'Receitas', 'R')");
    exec("INSERT INTO KARVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (990501, 'T', 1)");
    exec("INSERT INTO KARVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (990502, 'R', 2)");
    exec("INSERT INTO KARVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (990503, 'Sem grupo')");
    const QString verifique = "\nVerique o cadastro de Parâmetro Compra de Gado, Aba Geral.";
    const QString semGrupo = "ATENÇÃO: O Empenho Transferência não Configurado." + verifique;
    const QString outroTipo = "ATENÇÃO: O Empenho Transferência não pertence a um Grupo do Tipo 'D'espesa." + verifique;
    // The boxes are queued in the order of the refused calls: 990599 does not exist and 990503 has
    // no group, and both get the "not configured" text; 990502 has a group, but of type 'R'. The
    // valid 990501 goes first and has no box queued.
    expect().expect(Prompt::Box, semGrupo).expect(Prompt::Box, semGrupo).expect(Prompt::Box, outroTipo);
    EXPECT_TRUE(billing::ValidaEmpenhoTransferencia(*session, 990501));
    EXPECT_FALSE(billing::ValidaEmpenhoTransferencia(*session, 990599));
    EXPECT_FALSE(billing::ValidaEmpenhoTransferencia(*session, 990503));
    EXPECT_FALSE(billing::ValidaEmpenhoTransferencia(*session, 990502));
    script->verify();
    ASSERT_EQ(script->seen().size(), 3);
    EXPECT_EQ(script->seen()[2].text, outroTipo);
}

// Two settlements of one order, each with everything that hangs on it;
// 990610's first title is paid. The order's advance title was deducted on
// 990620's note.
class Exclusao : public Rotinas {
protected:
    void SetUp() override {
        Rotinas::SetUp();
        exec("INSERT INTO KARVO_PEC.OCORRENCIA (CODIGO_OCORRENCIA, DESCRICAO, TIPO) VALUES (990601, 'Frete', 'D')");
        // The keys are offsets from the settlement: +1 and +2 its titles, +3 the occurrence, +4
        // the return, +5 the item, +6 the tax row, +7 the complement note, +8 and +9 that note's
        // title and item. The bases are ten apart and the advance rows start at 990630, so a new
        // row needs an offset that is still free.
        for (int a : {990610, 990620}) {
            acerto(a);
            linha(a, a + 1, 600, a == 990610 ? QVariant(QDate(2026, 11, 30)) : QVariant());
            linha(a, a + 2, 400);
            ocorrencia(a, a + 3, 990601, 10);
            devolucao(a, a + 4, 20);
            exec(
                "INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES (:i, :a)",
                {{"i", a + 5}, {"a", a}});
            exec(
                "INSERT INTO KARVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR) "
                "VALUES (:a, :t)",
                {{"a", a}, {"t", a + 1}});
            exec(
                "INSERT INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                "CODIGO_TIPO_IMPOSTO) VALUES (:i, :a, 7)",
                {{"i", a + 6}, {"a", a}});
            // The complement note with its own title and item.
            exec("INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (:n, 1)",
                 {{"n", a + 7}});
            // This column is the one link from the settlement to its complement note, since
            // ACERTO_NOTA_FISCAL names just the main note. The removal has to go through it to
            // reach the second note.
            exec("UPDATE KARVO_PEC.ACERTO SET SEQUENCIAL_NOTA_COMPLEMENTO = :n WHERE ID_ACERTO = :a",
                 {{"n", a + 7}, {"a", a}});
            // The title of the complement note has no payment line, so it can be found through its
            // note but not through ACERTO_FORMA_PAGAMENTO.
            exec(
                "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, "
                "SEQUENCIAL_NOTA_ENTRADA) VALUES (:t, 1, 80, :n)",
                {{"t", a + 8}, {"n", a + 7}});
            exec(
                "INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES (:i, :n)",
                {{"i", a + 9}, {"n", a + 7}});
        }
        // The advance title points at 990620's note like the ordinary titles do. What tells it
        // apart are the advance and deduction rows below, and the removal must release it instead
        // of deleting it.
        exec(
            "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA) "
            "VALUES (990630, 1, 300, 990620)");
        exec(
            "INSERT INTO KARVO_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, "
            "SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (990631, :o, 990630, 300)",
            {{"o", kOrdem}});
        exec(
            "INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
            "SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (990632, 990620, 990630, 300)");
    }
    // Rows of everything that hangs on a settlement and its two notes.
    QList<int> restos(int a) {
        const QString id = QString::number(a);
        const QString notas = QStringLiteral("SEQUENCIAL_NOTA_ENTRADA IN (%1, %2)").arg(a).arg(a + 7);
        // The expected lists are compared by position, so a new table here means a new number in
        // each of them. Before a removal 990610 gives 3 titles, 990611, 990612 and 990618, and no
        // deduction; 990620 has one deduction and a fourth title, the advance.
        return {conta("KARVO_PEC.ACERTO", "ID_ACERTO = " + id),
                conta("KARVO_PEC.ACERTO_LOTE", "ID_ACERTO = " + id),
                conta("KARVO_PEC.ACERTO_FORMA_PAGAMENTO", "ID_ACERTO = " + id),
                conta("KARVO_PEC.ACERTO_NOTA_FISCAL", "ID_ACERTO = " + id),
                conta("KARVO_PEC.OCORRENCIA_ACERTO", "ID_ACERTO = " + id),
                conta("KARVO_PEC.ACERTO_DEVOLUCAO", "ID_ACERTO = " + id),
                conta("KARVO_MAT.NOTA_ENTRADA", notas),
                conta("KARVO_PEC.ITEM_ESPECIE_NOTA", notas),
                conta("KARVO_MAT.VENCIMENTOS_NOTA", notas),
                conta("KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA", notas),
                conta("KARVO_FIN.TITULO_PAGAR", notas),
                conta("KARVO_MAT.TRIBUTACAO_ENTRADA", notas)};
    }
};

TEST_F(Exclusao, SettlementWithAPaidTitleIsKeptWholeAndTheOthersGo) {
    // Taken before the removal and compared again after it, so a partial deletion in any of the
    // twelve tables shows up. The literal list that follows makes sure the rows were there to
    // begin with.
    const QList<int> pago = restos(990610);
    EXPECT_EQ(pago, (QList<int>{1, 1, 2, 1, 1, 1, 2, 2, 1, 0, 3, 1}));
    expect().expect(Prompt::Box, kBaixados + "990611    30/11/2026\n");

    // The result lists the settlements that were kept, not those removed. A paid title holds back
    // its own settlement and leaves the rest of the order to be deleted.
    EXPECT_EQ(billing::ExcluiAcerto(*session, kOrdem), QList<double>{990610});

    script->verify();
    ASSERT_EQ(script->seen().size(), 1) << "one warning";
    EXPECT_EQ(script->seen()[0].text, kBaixados + "990611    30/11/2026\n");
    EXPECT_EQ(restos(990610), pago) << "nothing of the paid settlement is gone";
    EXPECT_EQ(restos(990620), (QList<int>(12, 0)));
    // restos() finds titles by their note, so a title merely detached from the note would count as
    // zero there too. Counting by title key proves these rows were deleted.
    EXPECT_EQ(conta("KARVO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR IN (990621, 990622, 990628)"), 0)
        << "its titles";
    // NVL turns the empty note into -1, which tells a released title from one still tied to
    // 990620.
    EXPECT_EQ(scalar("SELECT NVL(SEQUENCIAL_NOTA_ENTRADA, -1) FROM KARVO_FIN.TITULO_PAGAR "
                     "WHERE SEQUENCIAL_TITULO_PAGAR = 990630")
                  .toInt(),
              -1)
        << "the advance's title stays, let go of the note";
    EXPECT_FALSE(session->inTransaction()) << "committed";
    // A second session sees just committed rows. The one settlement it finds for the order is
    // 990610, the one that was kept.
    auto outra = session->openSibling();
    EXPECT_EQ(outra->scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 990000").toInt(), 1);
}

TEST_F(Exclusao, PaidTitleOfTheNoteWithAReturnHistoryIsNotDeletedEither) {
    // With a return history on its lines, 990610 passes the paid-title check, as the ASSERT below
    // confirms, and the check alone would let it go. The removal must still hold it back because
    // title 990611 itself is paid.
    exec("UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET ID_HISTORICO_OCORRENCIA_DEV = 5 WHERE ID_ACERTO = 990610");
    ASSERT_FALSE(billing::TituloBaixadoAcerto(*session, 0, 990610));
    const QList<int> pago = restos(990610);
    expect().expect(Prompt::Box, kBaixados + "990611    30/11/2026\n");
    EXPECT_EQ(billing::ExcluiAcerto(*session, kOrdem), QList<double>{990610});
    EXPECT_EQ(restos(990610), pago);
    EXPECT_EQ(conta("KARVO_PEC.ACERTO", "ID_ACERTO = 990620"), 0);
}

TEST_F(Exclusao, AdvanceTitlesDeductedOnTheNoteAreLetGoNotDeleted) {
    // A supplier's advance, paid, deducted on 990620's note.
    exec(
        "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, DATA_BAIXA, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (990635, 1, 50, :d, 990620)",
        {{"d", QDate(2026, 12, 2)}});
    // The deduction row is what marks 990635 as an advance, since it has no
    // ADIANTAMENTO_COMPRA_GADO row as 990630 does. Its payment date must not keep 990620: the sole
    // warning is about 990611.
    exec(
        "INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (990636, 990620, 990635, 50)");
    expect().expect(Prompt::Box, kBaixados + "990611    30/11/2026\n");
    EXPECT_EQ(billing::ExcluiAcerto(*session, kOrdem), QList<double>{990610});
    EXPECT_EQ(conta("KARVO_PEC.ACERTO", "ID_ACERTO = 990620"), 0);
    // Counts rows that still exist and have no note, so both a deleted advance and one left tied
    // to the note would bring the result below 2.
    EXPECT_EQ(conta("KARVO_FIN.TITULO_PAGAR",
                    "SEQUENCIAL_TITULO_PAGAR IN (990630, 990635) "
                    "AND SEQUENCIAL_NOTA_ENTRADA IS NULL"),
              2);
}

TEST_F(Exclusao, PaidTitleOfTheComplementNoteKeepsItsSettlement) {
    // Clears 990611 too, which leaves the complement title 990628 as the one paid title set by the
    // fixture. The outcome is then the reverse of the other tests: 990620 stays and 990610 goes.
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL");
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET DATA_BAIXA = :d WHERE SEQUENCIAL_TITULO_PAGAR = 990628",
         {{"d", QDate(2026, 12, 1)}});
    const QList<int> pago = restos(990620);
    expect().expect(Prompt::Box, kBaixados + "990628    01/12/2026\n");
    EXPECT_EQ(billing::ExcluiAcerto(*session, kOrdem), QList<double>{990620});
    EXPECT_EQ(restos(990620), pago);
    EXPECT_EQ(restos(990610), (QList<int>(12, 0)));
}

TEST_F(Exclusao, AFailingStepUndoesTheWholeRemoval) {
    // With no paid title both settlements are removed in a run without a fault, so the steps of
    // both are exercised and no box comes up.
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL");
    const QList<int> antes10 = restos(990610), antes20 = restos(990620);
    // Each statement in turn: the look-ups, then the steps of both settlements.
    karvo_test::FaultHarness h(
        *session, {"KARVO_PEC.ACERTO", "KARVO_PEC.ACERTO_LOTE", "KARVO_PEC.ACERTO_FORMA_PAGAMENTO",
                   "KARVO_PEC.ACERTO_NOTA_FISCAL", "KARVO_PEC.OCORRENCIA_ACERTO", "KARVO_PEC.ACERTO_DEVOLUCAO",
                   "KARVO_MAT.NOTA_ENTRADA", "KARVO_PEC.ITEM_ESPECIE_NOTA", "KARVO_MAT.VENCIMENTOS_NOTA",
                   "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA", "KARVO_FIN.TITULO_PAGAR", "KARVO_MAT.TRIBUTACAO_ENTRADA"});
    // A failed run must leave both settlements as they were, even if the fault came in the second
    // after the first had been worked through: the removal is one transaction for the whole order.
    // These full rows are also what the next run starts from.
    h.check = [&](const karvo_test::FaultRun& r) {
        if (!r.failed) {
            EXPECT_EQ(restos(990610), (QList<int>(12, 0)));
            return;
        }
        EXPECT_TRUE(r.error.contains("ORA-20999")) << r.error.toStdString();
        EXPECT_EQ(restos(990610), antes10);
        EXPECT_EQ(restos(990620), antes20);
    };
    EXPECT_GT(h.run([&] { billing::ExcluiAcerto(*session, kOrdem); }), 20) << "every step ran";
    // Exactly one run, the one without a fault, may succeed. An error swallowed inside the removal
    // would make the failures fall short of the runs less one.
    EXPECT_EQ(h.failures(), int(h.runs().size()) - 1) << "every fault stops the removal";
}

// Sets up the case in which the question must come up: an advance on the order, deduction
// required, no deduction on a note and no paid title in the way of the removal.
class Adiantamento : public Exclusao {
protected:
    void SetUp() override {
        Exclusao::SetUp();
        exec("UPDATE KARVO_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL");
        exec("UPDATE KARVO_PEC.PARAMETROS SET OBRIGATORIO_DESC_ADIANTAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
        exec("DELETE FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA");
    }
    bool verifica(double bruto = 1000) { return billing::VerificaAdiantamentoAcerto(*session, kOrdem, 1, bruto); }
    const QString kPergunta = QStringLiteral(
        "ATENÇÃO: Esta Ordem de Compra possui Adiantamento e o(s) Acerto(s) não possui(em). Deseja Cancelar?");
};

TEST_F(Adiantamento, PassesWithoutAQuestionWhenNothingIsLeftUndeducted) {
    EXPECT_TRUE(verifica(0)) << "no gross value";
    // A deduction on one of the two settlements' notes is enough to pass, even though 990610 has
    // none. The row names no title, so its presence on the note is what counts.
    exec(
        "INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "VALOR) VALUES (990633, 990620, 300)");
    EXPECT_TRUE(verifica()) << "deducted on a note";
    // Each condition is put back before the next is changed, so every pass has a single cause.
    // Leaving this deduction in place would hide the effect of the parameter tested next.
    exec("DELETE FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA");
    exec("UPDATE KARVO_PEC.PARAMETROS SET OBRIGATORIO_DESC_ADIANTAMENTO = NULL WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(verifica()) << "deduction not required";
    exec("UPDATE KARVO_PEC.PARAMETROS SET OBRIGATORIO_DESC_ADIANTAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    exec("DELETE FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO");
    EXPECT_TRUE(verifica()) << "no advances";
    EXPECT_FALSE(script) << "no prompt";
}

TEST_F(Adiantamento, UndeductedAdvanceAsksAndYesRemovesTheSettlements) {
    expect().expect(Prompt::Box, kPergunta, IDNO);
    EXPECT_FALSE(verifica());
    EXPECT_EQ(conta("KARVO_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 990000"), 2) << "No keeps them";
    expect().expect(Prompt::Box, kPergunta, IDYES);
    // The answer is false after Yes as well as after No, so the caller must not close in either
    // case. The difference lies in the data: No keeps both settlements, Yes removes them and
    // leaves the advance itself.
    EXPECT_FALSE(verifica());
    script->verify();
    EXPECT_EQ(script->seen().last().flags, MB_ICONWARNING | MB_YESNO);
    EXPECT_EQ(conta("KARVO_PEC.ACERTO", "ID_ORDEM_COMPRA_GADO = 990000"), 0);
    EXPECT_EQ(conta("KARVO_PEC.ADIANTAMENTO_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO = 990000"), 1) << "the advance stays";
}

// The whole demo database: the header finds settlements in every state and
// real parameters behind its checks.
class Demonstracao : public BillingTest {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, the same order that the constructor of NotasDevolucao
        // gives, so that the flag is already up while the base prepares the database.
        demoCompleto = true;
        BillingTest::SetUp();
    }
    // The first listed settlement of company 1 matching `condicao`: its order
    // has a producer note and a lot released for billing.
    QVariant listado(const QString& condicao) {
        // MIN yields one row even when nothing matches, and its value is then null, which is how
        // the test notices a missing state. The condition is appended after the last AND and has
        // to use the alias A.
        return session->scalar(
            "SELECT MIN(A.ID_ACERTO) FROM KARVO_PEC.ACERTO A WHERE A.CODIGO_EMPRESA = 1 AND A.SITUACAO_ACERTO = 'C' "
            "AND EXISTS (SELECT 1 FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO) "
            "AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO "
            "AND L.DATA_LIBERACAO_FAT IS NOT NULL) AND " +
            condicao);
    }
};

TEST_F(Demonstracao, OrdersHaveSettlementsInEveryState) {
    const QVariant aberto = listado("A.ENCERRADO = 0 AND A.CANCELADO = 0 AND A.ACERTO_PESSOA_JURIDICA = 0");
    // Cancelled settlements are closed as well, so CANCELADO = 0 is needed here to keep one of
    // them from standing in for a closed one.
    const QVariant encerrado = listado("A.ENCERRADO = 1 AND A.CANCELADO = 0");
    const QVariant cancelado = listado("A.ENCERRADO = 1 AND A.CANCELADO = 1");
    const QVariant juridica = listado("A.ACERTO_PESSOA_JURIDICA = 1");
    for (const QVariant& a : {aberto, encerrado, cancelado, juridica}) ASSERT_FALSE(a.isNull());
    EXPECT_GT(
        session
            ->scalar("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO O WHERE O.SITUACAO = 'RE' "
                     "AND EXISTS (SELECT 1 FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N "
                     "WHERE N.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) "
                     "AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L "
                     "WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND L.DATA_LIBERACAO_FAT IS NOT NULL) "
                     "AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO A "
                     "WHERE A.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)")
            .toInt(),
        0)
        << "an order ready for its first settlement";
    EXPECT_EQ(
        session
            ->scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO A WHERE A.SITUACAO_ACERTO = 'C' AND "
                     "(A.DATA IS NULL OR A.SEQUENCIAL_CATEGORIA_ENTRADA IS NULL OR A.ID_PROPRIEDADE_RURAL IS NULL)")
            .toInt(),
        0)
        << "every settlement has its date, ranch and category";
    // Counts the settlements that listado() would leave out, by negating its producer-note and
    // released-lot conditions. A change to the conditions there has to be made here too.
    EXPECT_EQ(
        session
            ->scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO A WHERE A.SITUACAO_ACERTO = 'C' "
                     "AND (NOT EXISTS (SELECT 1 FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N "
                     "WHERE N.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO) "
                     "OR NOT EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L "
                     "WHERE L.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND L.DATA_LIBERACAO_FAT IS NOT NULL))")
            .toInt(),
        0)
        << "every settlement is listed by the header";
}

TEST_F(Demonstracao, ChecksFindRealParameters) {
    // Stays in place for the whole test with no box expected. The last line checks that none of
    // the calls prompted, so the demo parameters must pass silently.
    ui::testing::Script s;
    const QVariant categoria = session->scalar(
        "SELECT CATEGORIA_A_PRAZO FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(billing::ValidaCategoriaEntrada(*session, categoria));
    QString codigo, descricao;
    billing::FormaPgtoSefazCategoria(*session, categoria, codigo, descricao);
    // Compared by the description the view gives for the code, so the test depends on the meaning
    // of the payment means and not on its number.
    EXPECT_EQ(session->scalar("SELECT DESCRICAO FROM KARVO_FIN.V_MEIO_PAGAMENTO_NFE WHERE CODIGO = :c", {{"c", codigo}})
                  .toString(),
              "Boleto Bancário");
    EXPECT_TRUE(billing::ValidaEmpenhoTransferencia(
        *session,
        session->scalar("SELECT EMPENHO_TRANSFERENCIA FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 1").toDouble()));
    EXPECT_FALSE(session->scalar("SELECT EMPENHO_A_VISTA FROM KARVO.CONFIG_KARVO").isNull());
    EXPECT_FALSE(session->scalar("SELECT EMPENHO_A_PRAZO FROM KARVO.CONFIG_KARVO").isNull());
    // The open settlement of order 8 is covered by its titles; the closed one
    // of order 9 has its title paid.
    auto q = session->prepare(
        "SELECT ID_ACERTO, VALOR_LIQUIDO, VALOR_FUNRURAL, SEQUENCIAL_CATEGORIA_ENTRADA "
        "FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 8");
    q->execute();
    ASSERT_TRUE(q->next());
    // `situacao` is not filled in, so the settlement is not presented as closed, a state that
    // would pass without a look at its titles.
    billing::AcertoTitulos a;
    a.ID_Acerto = q->value(0).toDouble();
    a.valorLiquido = q->value(1).toDouble();
    a.valorFunrural = q->value(2).toDouble();
    a.codigoEmpresa = 1;
    a.categoria = q->value(3);
    EXPECT_TRUE(billing::ValidaValorTitulosPagar(*session, 0, a));
    EXPECT_FALSE(billing::TituloBaixadoAcerto(*session, 0, a.ID_Acerto));
    // The mode is 0 here, so the paid title of order 9 is reported by the return value alone and
    // the script stays empty.
    EXPECT_TRUE(billing::TituloBaixadoAcerto(
        *session, 0,
        session->scalar("SELECT ID_ACERTO FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 9").toDouble()));
    EXPECT_TRUE(s.seen().isEmpty());
}

}  // namespace
}  // namespace billing_test
