// Storing rules, numbering and deletion of manual outgoing notes on the demo plant.
#include "invoices/rules/nota_avulsa_regras.h"

#include "packages/karvo_mat/nota_entrada_regras.h"
#include "tests/support/fault_harness.h"
#include "tests/support/demo_fixture.h"

#include <QDate>

namespace {

using namespace invoices;

// Checks the rules for storing, numbering and deleting notes without any form: what a form would
// know, such as visible panels or the company chosen, is passed in a ContextoNota. A test builds a
// complete new note or reads a stored one, changes a few fields, lets a ValidarCategoria call
// propose species, series and number where numbering matters, and then saves with GravaNota.
// Refusals come back as RecusaNota exceptions, which recusa() turns into text. Sibling sessions
// play a second user, and the fault harness checks that a save or a deletion leaves no partial
// result.
class NotaAvulsa : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // The same company that nova() puts on the note; the category checks compare against the
        // note's company.
        ctx.empresaEscolhida = 1;
    }

    // A new sale note of company 1 to the client in the state, complete.
    NotaLinha nova(int seq = 7700) {
        NotaLinha n;
        // Tells the save to insert; a line read by armazenada() does not set it and is saved as an
        // update.
        n.insercao = true;
        const QDate hoje = QDate(2026, 12, 1);
        // Complete enough to be stored as it stands, so a test that changes one field knows which
        // rule answered. Tests that store several of these notes give each its own key and, where
        // the number matters to them, its own number.
        n.valores = {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"CODIGO_EMPRESA", 1},       {"ORIGEM", "M"},
                     {"DATA_EMISSAO", hoje},         {"DATA_SAIDA", hoje},         {"TOTAL_PRODUTOS", 100.0},
                     {"VALOR_TOTAL", 100.0},         {"CODIGO_INDICE", 1},         {"CODIGO_CLIENTE", 7601},
                     {"SEQUENCIAL_CATEGORIA_PEDIDO", 7601}, {"ESPECIE", "NF"},     {"SERIE", "1"},
                     {"NOTA_SAIDA", 9001},           {"TIPO_FRETE", "C"},          {"NOTA_MANUAL", 0}};
        return n;
    }
    // The message of the refusal a save meets, empty when it passes; the
    // note is not stored after a refusal.
    QString recusa(NotaLinha n, const ContextoNota& c) {
        // The note came in by value, so whatever the save fills in stays in this copy and the
        // caller can try the same note again. An exception other than RecusaNota is not caught and
        // fails the test.
        try {
            GravaNota(*session, n, c);
            return {};
        } catch (const RecusaNota& r) {
            // Only a new note can be checked by its absence; a stored one has its row before and
            // after the refusal.
            if (n.insercao) {
                EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S",
                                {{"S", n.v("SEQUENCIAL_NOTA_SAIDA")}}),
                          0);
            }
            // A refusal must also end the transaction it began, or the next save on this session
            // would start inside it.
            EXPECT_FALSE(session->inTransaction());
            // A titled refusal reads as title, colon and message, as in "Cliente bloqueado: Não é
            // possível..."; one without a title is the message alone.
            return (r.titulo.isEmpty() ? QString() : r.titulo + ": ") + r.mensagem;
        }
    }
    NotaLinha armazenada(const QVariant& seq) {
        NotaLinha n;
        auto q = session->prepare("SELECT * FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S");
        q->bind("S", seq);
        q->execute();
        EXPECT_TRUE(q->next());
        // Keys go in upper case because the rules and the tests ask for columns by their
        // upper-case names.
        for (int i = 0; i < q->columnCount(); ++i) n.valores.insert(q->column(i).name.toUpper(), q->value(i));
        // The row as stored is kept beside the values, so a field set afterwards differs from its
        // old value and counts as changed.
        n.antigos = n.valores;
        return n;
    }

    // Starting context of each test. The category check writes its NF-e proposal into the context
    // it is given, so tests that follow several notes at once work on copies.
    ContextoNota ctx;
};

TEST_F(NotaAvulsa, RefusesAnIncompleteOrForbiddenNoteAndStoresNothing) {
    struct Caso {
        const char* nome;
        // Receives the context as well as the note, because some fields are required only while
        // their panel is shown.
        std::function<void(NotaLinha&, ContextoNota&)> muda;
        QString mensagem;
    };
    const Caso casos[] = {
        {"sem emissão", [](NotaLinha& n, ContextoNota&) { n.set("DATA_EMISSAO", {}); },
         "É necessário informar a Data de Emissão da Nota! Por favor, verifique!"},
        {"sem saída", [](NotaLinha& n, ContextoNota&) { n.set("DATA_SAIDA", {}); },
         "É necessário informar a Data de Saída da Nota! Por favor, verifique!"},
        {"sem total", [](NotaLinha& n, ContextoNota&) { n.set("TOTAL_PRODUTOS", {}); },
         "É necessário informar o Total dos Produtos! Por favor, verifique!"},
        {"sem moeda", [](NotaLinha& n, ContextoNota&) { n.set("CODIGO_INDICE", {}); },
         "É necessário informar a Moeda! Por favor, verifique!"},
        {"sem categoria", [](NotaLinha& n, ContextoNota&) { n.set("SEQUENCIAL_CATEGORIA_PEDIDO", {}); },
         "Categoria não encontrada ou não permitida para a Empresa da Nota!"},
        {"categoria de outra empresa", [](NotaLinha& n, ContextoNota&) { n.set("SEQUENCIAL_CATEGORIA_PEDIDO", 7610); },
         "Categoria não encontrada ou não permitida para a Empresa da Nota!"},
        {"categoria sem nota avulsa", [](NotaLinha& n, ContextoNota&) { n.set("SEQUENCIAL_CATEGORIA_PEDIDO", 7612); },
         "Categoria informada não permite fazer nota avulsa."},
        {"categoria desativada", [](NotaLinha& n, ContextoNota&) { n.set("SEQUENCIAL_CATEGORIA_PEDIDO", 7611); },
         "Atenção: Atenção! Esta categoria está desativada!"},
        {"cliente bloqueado", [](NotaLinha& n, ContextoNota&) { n.set("CODIGO_CLIENTE", 7604); },
         "Cliente bloqueado: Não é possível realizar esta operação com um cliente bloqueado."},
        {"cliente inativo", [](NotaLinha& n, ContextoNota&) { n.set("CODIGO_CLIENTE", 7605); },
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"pedido inexistente", [](NotaLinha& n, ContextoNota&) { n.set("NUMERO_PEDIDO", "x' OR '1'='1"); },
         "Pedido inexistente!"},
        {"exportação sem porto",
         [](NotaLinha& n, ContextoNota& c) {
             // An export category by itself does not ask for the port; the shipping panel has to
             // be visible too.
             n.set("SEQUENCIAL_CATEGORIA_PEDIDO", 7607);
             c.painelEmbarque = true;
         },
         "Categoria informada define que se trata de uma nota de Exportação, portanto é obrigatório informar o Porto "
         "Embarque da aba transportes! Por favor verifique!"},
        {"complemento sem nota referenciada",
         [](NotaLinha& n, ContextoNota& c) {
             // The same pairing as for the port: the category calls for a referenced note and the
             // panel for it is on show.
             n.set("SEQUENCIAL_CATEGORIA_PEDIDO", 7602);
             c.painelNotaReferencia = true;
         },
         "Nota Referencia deve ser informada."},
        {"cupom sem equipamento", [](NotaLinha&, ContextoNota& c) { c.painelCupomFiscal = true; },
         "ATENÇÃO: É necessário informar o Equipamento ECF. Por favor verifique!"},
        {"cupom zero",
         [](NotaLinha& n, ContextoNota& c) {
             // The coupon checks run in order: equipment, number, date. The equipment is filled in
             // here so that the number is reached, and 0 counts as no number.
             c.painelCupomFiscal = true;
             n.set("CODIGO_PDV", "ECF01");
             n.set("NUMERO_CUPOM_FISCAL", 0);
         },
         "ATENÇÃO: É necessário informar o Número do Cupom Fiscal. Por favor verifique!"},
        {"cupom sem data",
         [](NotaLinha& n, ContextoNota& c) {
             c.painelCupomFiscal = true;
             // The mask of an untouched date field, with blanks between the slashes, counts as no
             // date. Equipment and number are filled in so that this check is the one reached.
             c.textoDataCupom = "  /  /    ";
             n.set("CODIGO_PDV", "ECF01");
             n.set("NUMERO_CUPOM_FISCAL", 55);
         },
         "ATENÇÃO: É necessário informar a Data de Emissão do Cupom Fiscal. Por favor verifique!"},
    };
    for (const Caso& c : casos) {
        // Note and context are made anew for each case, so a change made for one does not carry
        // over to the next.
        NotaLinha n = nova();
        ContextoNota k = ctx;
        c.muda(n, k);
        EXPECT_EQ(recusa(n, k), c.mensagem) << c.nome;
    }
    // A client blocked once and released since passes.
    NotaLinha liberado = nova();
    // Uses key 7700 and number 9001 like the cases above, which works because none of them was
    // stored.
    liberado.set("CODIGO_CLIENTE", 7602);
    EXPECT_EQ(recusa(liberado, ctx), "");
}

TEST_F(NotaAvulsa, RuralProducerSeriesLiesBetween920And969) {
    ContextoNota k = ctx;
    // The range check is tried with this flag set together with the category 7604 given to each
    // note below.
    k.vCategoria = 1;
    const struct {
        const char* serie;
        // Both limits belong to the range: 920 and 969 pass while 919 and 970 do not. An empty
        // series passes as well, but one that is not a number, such as "9A", is refused.
        bool aceita;
    } casos[] = {{"919", false}, {"920", true}, {"969", true}, {"970", false}, {"", true}, {"9A", false}};
    int seq = 7800;
    for (const auto& c : casos) {
        NotaLinha n = nova(++seq);
        n.set("SEQUENCIAL_CATEGORIA_PEDIDO", 7604);
        n.set("SERIE", c.serie);
        // Accepted notes are really stored, so each case needs its own number as well as its own
        // key.
        n.set("NOTA_SAIDA", seq);
        EXPECT_EQ(recusa(n, k).isEmpty(), c.aceita) << c.serie;
    }
    // The keys are raised before use, from 7801 on, so 7802 is the second case. The accepted
    // series must be stored as typed.
    EXPECT_EQ(scalar("SELECT SERIE FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7802").toString(), "920");
}

TEST_F(NotaAvulsa, CompletesPurposeStateAndManualPrintOnSave) {
    // Hidden purpose: '1', or '3' for an ICMS transfer; shown: empty becomes '2', '3' stays.
    const struct {
        // Whether the user could see the field decides who wins: a hidden "2" is overwritten with
        // "1", or "3" for a transfer, while a visible "3" is kept and only an empty value is
        // filled in.
        bool visivel;
        double transferencia;
        QVariant antes;
        const char* depois;
    } casos[] = {{false, 0, "2", "1"}, {false, 1, "1", "3"}, {true, 0, {}, "2"}, {true, 0, "3", "3"}};
    int seq = 7900;
    for (const auto& c : casos) {
        NotaLinha n = nova(++seq);
        n.set("NOTA_SAIDA", seq);
        n.set("FINALIDADE_EMISSAO", c.antes);
        ContextoNota k = ctx;
        k.finalidadeVisivel = c.visivel;
        k.nfeTransferenciaIcms = c.transferencia;
        GravaNota(*session, n, k);
        // Read back from the table, since the value that counts is the one stored and not the one
        // left in the note line.
        EXPECT_EQ(scalar("SELECT FINALIDADE_EMISSAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S",
                         {{"S", seq}})
                      .toString(),
                  c.depois);
    }
    // The stored UF is the recipient's, so that the nature checks read it.
    NotaLinha fora = nova(7950);
    // This client is in GO, and nova() sets no UF, so the state read back below can only have come
    // from the client.
    fora.set("CODIGO_CLIENTE", 7602);
    fora.set("NOTA_MANUAL", 1);
    // A coupon number of 0 means there is no coupon, and the save stores it as null.
    fora.set("NUMERO_CUPOM_FISCAL", 0);
    GravaNota(*session, fora, ctx);
    const NotaLinha lida = armazenada(7950);
    EXPECT_EQ(lida.v("UF").toString(), "GO");
    EXPECT_EQ(lida.v("SITUACAO").toString(), "I") << "printed by hand";
    EXPECT_TRUE(lida.v("NUMERO_CUPOM_FISCAL").isNull());
    // Not set by nova() either: the save stores an empty extension as 0.
    EXPECT_EQ(lida.v("PRORROGACAO_VENCIMENTO").toInt(), 0);
}

TEST_F(NotaAvulsa, AStoredNoteKeepsItsStoredNumber) {
    NotaLinha n = armazenada(7601);
    // The typed number must be ignored. The note is an update, so the save goes back to the stored
    // 4101 instead of writing 1 or taking a new number.
    n.set("NOTA_SAIDA", 1);
    GravaNota(*session, n, ctx);
    EXPECT_EQ(scalar("SELECT NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7601").toInt(), 4101);
}

// A changed total removes the note's titles; a settled title or a typed
// instruction refuses the save, and whatever went before is undone.
TEST_F(NotaAvulsa, AChangedTotalRemovesTheTitlesUnlessOneIsSettledOrInstructed) {
    // Adds a title and ties it to note 7601. The settlement date is SQL text put into the
    // statement, which lets a caller pass either NULL or a TO_DATE expression; the key is bound.
    auto titulo = [&](int t, const char* baixa) {
        session->execute(QStringLiteral("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                                        "VALOR, DATA_BAIXA) VALUES (:T, 1, 50, %1)")
                             .arg(baixa),
                         {{"T", t}});
        session->execute("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                         "SEQUENCIAL_NOTA_SAIDA) VALUES (:T, 7601)",
                         {{"T", t}});
    };
    auto instrucao = [&](int id, int t, const char* origem) {
        session->execute("INSERT INTO KARVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
                         "ORIGEM) VALUES (:I, :T, :O)",
                         {{"I", id}, {"T", t}, {"O", origem}});
    };
    titulo(77001, "NULL");
    titulo(77002, "NULL");
    // The two origins are the point of the test: an instruction of origin 'A' goes away with its
    // title, while one of origin 'M' blocks the change.
    instrucao(1, 77001, "A");
    instrucao(2, 77002, "M");
    NotaLinha n = armazenada(7601);
    // Differs from the stored total, which is what makes the save turn to the titles at all.
    n.set("VALOR_TOTAL", 3300.0);
    EXPECT_EQ(recusa(n, ctx), "A Atualização do valor do Titulo não será permitida, pois existem instruções "
                              "cadastras para este Título");
    const QString instrucoes = "SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER IN (77001, 77002)";
    EXPECT_EQ(conta(instrucoes), 2) << "the first title's deletion is undone";

    // Takes the blocking instruction away, so the refusal that follows can only be due to the
    // settled title added next.
    session->execute("DELETE FROM KARVO_FIN.INSTRUCAO_TITULO WHERE ORIGEM = 'M'");
    titulo(77003, "TO_DATE('30/11/2026', 'DD/MM/YYYY')");
    EXPECT_EQ(recusa(n, ctx), "A Atualização do valor do Titulo não será permitida, pois existem títulos Baixados "
                              "para esta Nota");
    // The link goes before the title it refers to. With the settled title gone, the same edited
    // note can be saved.
    session->execute("DELETE FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 77003");
    session->execute("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 77003");

    // Names the tables the save touches: the note, its titles, their instructions and the links
    // between them.
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_FIN.TITULO_RECEBER", "KARVO_FIN.INSTRUCAO_TITULO",
                                          "KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER"});
    h.check = [&](const karvo_test::FaultRun& r) {
        // A run that was made to fail has no result to compare; these expectations hold for a
        // completed save only.
        if (r.failed) return;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (77001, 77002)"),
                  0);
        EXPECT_EQ(conta(instrucoes), 0);
        EXPECT_EQ(scalar("SELECT VALOR_TOTAL FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7601").toDouble(),
                  3300.0);
    };
    h.run([&] {
        // The save writes into the line it is given, so each run takes its own copy and starts
        // from the same edited note.
        NotaLinha m = n;
        GravaNota(*session, m, ctx);
    });
}

TEST_F(NotaAvulsa, FreeNumbersCountOutgoingAndOwnEntryNotesAndSkipSixZeros) {
    // No note of that species and series: the first number is 1.
    NotaLinha n = nova();
    // The category brings its own species and series, which replace the NF and 1 set by nova(),
    // and the number 9001 gives way to the first free one.
    n.set("SEQUENCIAL_CATEGORIA_PEDIDO", 7608);
    ValidarCategoria_SemValidacao(*session, n, ctx);
    EXPECT_EQ(n.v("ESPECIE").toString(), "ROM");
    EXPECT_EQ(n.v("SERIE").toString(), "X");
    EXPECT_EQ(n.v("NOTA_SAIDA").toDouble(), 1);

    // The proposal on leaving species or series.
    n.set("ESPECIE", "NF");
    n.set("SERIE", "1");
    // Species and series equal the shown ones passed in, so the shown number 4101 is returned and
    // no free number is looked for.
    EXPECT_EQ(SugereNumeroNota(*session, n, "1", "NF", 4101), 4101) << "back to the shown ones";
    n.set("SERIE", "7");
    EXPECT_EQ(SugereNumeroNota(*session, n, "1", "NF", 4101), 1);
    // The highest number is now 999999. The next, 1000000, ends in six zeros and is passed over,
    // so 1000001 is proposed.
    session->execute("UPDATE KARVO_MAT.NOTA_SAIDA SET SERIE = '7', NOTA_SAIDA = 999999 WHERE SEQUENCIAL_NOTA_SAIDA = 7603");
    EXPECT_EQ(SugereNumeroNota(*session, n, "1", "NF", 4101), 1000001);
    session->execute("INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
                     "ESPECIE, ORIGEM) VALUES (77001, 1, 1999999, '7', 'NF', 'X')");
    EXPECT_EQ(SugereNumeroNota(*session, n, "1", "NF", 4101), 1000001) << "entry notes of another origin do not count";
    // With origin 'F' the entry note counts: its 1999999 is above the outgoing 999999, and 2000000
    // is passed over in turn, which gives 2000001.
    session->execute("UPDATE KARVO_MAT.NOTA_ENTRADA SET ORIGEM = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 77001");
    EXPECT_EQ(SugereNumeroNota(*session, n, "1", "NF", 4101), 2000001);
}

TEST_F(NotaAvulsa, NumberingFromTheCategory) {
    // A frigorífico takes the parameters' series; CALCULO_FATURAMENTO METODO_A numbers by the key.
    NotaLinha n = nova(7777);
    // The number 9001 typed into the note is replaced too: under this method the note's own key,
    // 7777, becomes its number.
    ValidarCategoria_ComValidacao(*session, n, ctx);
    EXPECT_EQ(n.v("ESPECIE").toString(), "NF");
    EXPECT_EQ(n.v("SERIE").toString(), "1");
    EXPECT_EQ(n.v("NOTA_SAIDA").toInt(), 7777);
    // Without a series in the parameters the numbering is refused.
    session->execute("UPDATE KARVO_VEN.PARAMETROS SET SERIE = NULL WHERE CODIGO_EMPRESA = 1");
    // The parameters are the only source of the series for this category, so without it there is
    // nothing to number by. The series is put back afterwards because the following steps need it.
    EXPECT_THROW(ValidarCategoria_ComValidacao(*session, n, ctx), RecusaNota);
    session->execute("UPDATE KARVO_VEN.PARAMETROS SET SERIE = '1' WHERE CODIGO_EMPRESA = 1");
    // Controlled numbering: the next free number of the parameters' species and series.
    session->execute("UPDATE KARVO.CONFIG_KARVO SET CALCULO_FATURAMENTO = 'METODO_B'");
    session->execute("UPDATE KARVO_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    ValidarCategoria_ComValidacao(*session, n, ctx);
    // The expected number is worked out from the entry notes with origin D or F, not written down,
    // so it follows the demo data. Outgoing and entry notes share one sequence, and the higher of
    // the two decides.
    EXPECT_EQ(n.v("NOTA_SAIDA").toInt(),
              scalar("SELECT MAX(NOTA_ENTRADA) FROM KARVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 1 AND SERIE = '1' "
                     "AND UPPER(ESPECIE) = 'NF' AND ORIGEM IN ('D','F')")
                      .toInt() + 1)
        << "the company's own entry notes of NF 1 lie above its outgoing 4106";
    // A category with its own series.
    n.set("SEQUENCIAL_CATEGORIA_PEDIDO", 7609);
    ValidarCategoria_ComValidacao(*session, n, ctx);
    EXPECT_EQ(n.v("ESPECIE").toString(), "NFe");
    EXPECT_EQ(n.v("SERIE").toString(), "5");
    // Asserted before use, because reading an absent proposal would be undefined behaviour.
    ASSERT_TRUE(ctx.propostaNFe.has_value());
    EXPECT_EQ(ctx.propostaNFe->serie, "5");
}

// The category exit only proposes the NF-e number; the save takes it from
// GERAR_NUMERO_NFE, so two sessions never store one number and an
// abandoned note leaves no gap.
TEST_F(NotaAvulsa, NfeNumbersAreTakenInsideTheSaveOnly) {
    // Switches on NF-e numbering, under which the number comes from a counter of its own and not
    // from the highest stored note.
    ctx.utilizaNfe = 1;
    ctx.tipoAmbiente = 1;
    NotaLinha a = nova(7001), b = nova(7002);
    // Each note has its own context because the proposal is kept there and the save reads it back.
    ContextoNota ka = ctx, kb = ctx;
    ValidarCategoria_ComValidacao(*session, a, ka);
    ValidarCategoria_ComValidacao(*session, b, kb);
    EXPECT_EQ(a.v("NOTA_SAIDA").toInt(), 1);
    EXPECT_EQ(b.v("NOTA_SAIDA").toInt(), 1) << "a proposal reserves nothing";
    // Goes through the category check but is never saved. Had the check used up a number, the
    // saves below would not get 1 and 2.
    NotaLinha abandonada = nova(7003);
    ContextoNota kc = ctx;
    ValidarCategoria_ComValidacao(*session, abandonada, kc);

    auto outra = session->openSibling();
    // The note proposed second is saved first and from another session, so it takes 1. The other
    // one still carries a proposal of 1 and has to be given 2 at its own save.
    GravaNota(*outra, b, kb);
    GravaNota(*session, a, ka);
    EXPECT_EQ(b.v("NOTA_SAIDA").toInt(), 1);
    EXPECT_EQ(a.v("NOTA_SAIDA").toInt(), 2);
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT NOTA_SAIDA) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (7001, 7002)"),
              2);
    // A rural-producer category counts apart.
    NotaLinha r = nova(7004);
    r.set("SEQUENCIAL_CATEGORIA_PEDIDO", 7604);
    ContextoNota kr = ctx;
    kr.nfeProdutorRural = 1;
    ValidarCategoria_ComValidacao(*session, r, kr);
    // The proposal names a different numbering type, which is why this note begins at 1 although
    // the ordinary one has already reached 2.
    EXPECT_EQ(kr.propostaNFe->tipo, "NSP");
    EXPECT_EQ(r.v("NOTA_SAIDA").toInt(), 1);
}

// Free numbers too are taken again under the write lock: a second session
// that stored the proposed number first pushes this one to the next.
TEST_F(NotaAvulsa, AFreeNumberStoredMeanwhileByAnotherSessionGivesWay) {
    // Leaves the method that numbers by key and turns on controlled numbering, so that both notes
    // compete for the same free number.
    session->execute("UPDATE KARVO.CONFIG_KARVO SET CALCULO_FATURAMENTO = 'METODO_B'");
    session->execute("UPDATE KARVO_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    NotaLinha a = nova(7001), b = nova(7002);
    ContextoNota ka = ctx, kb = ctx;
    ValidarCategoria_ComValidacao(*session, a, ka);
    ValidarCategoria_ComValidacao(*session, b, kb);
    // The rest of the test means something only if both were offered the same number, so it stops
    // here otherwise.
    ASSERT_EQ(a.v("NOTA_SAIDA"), b.v("NOTA_SAIDA"));
    auto outra = session->openSibling();
    GravaNota(*outra, b, kb);
    // Proposed before the other note was stored and saved after it, so the number has to be worked
    // out again and comes out one higher.
    GravaNota(*session, a, ka);
    EXPECT_EQ(a.v("NOTA_SAIDA").toInt(), b.v("NOTA_SAIDA").toInt() + 1);
}

TEST_F(NotaAvulsa, TheSaveIsWholeOrNothing) {
    ctx.utilizaNfe = 1;
    ctx.tipoAmbiente = 1;
    // The number counter is listed beside the note, since the two have to be stored or undone
    // together.
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_MAT.NUMERACAO_NFE"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        // Whatever failed before, the note gets number 1: a failed save must not have used up a
        // number.
        EXPECT_EQ(scalar("SELECT NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7001").toInt(), 1);
    };
    h.run([&] {
        // Built inside the run, so that no number or proposal from an earlier run is carried into
        // this one.
        NotaLinha n = nova(7001);
        ContextoNota k = ctx;
        ValidarCategoria_ComValidacao(*session, n, k);
        GravaNota(*session, n, k);
    });
}

TEST_F(NotaAvulsa, DeleteRefusesItemsAndTitlesAndTakesEverythingElse) {
    session->execute("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA) "
                     "VALUES (77001, 7601)");
    try {
        ExcluiNotaAvulsa(*session, 7601);
        // Reached only if the deletion went through without a refusal.
        ADD_FAILURE();
    } catch (const RecusaNota& r) {
        EXPECT_EQ(r.mensagem, "Atenção. A nota possui item(ns), é necessário excluir ele(s) primeiro e depois excluir a "
                              "nota.");
    }
    session->execute("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR) "
                     "VALUES (77001, 1, 10)");
    // Attached to 7603 and not to 7601, whose items would be refused first and hide the check on
    // titles.
    session->execute("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                     "SEQUENCIAL_NOTA_SAIDA) VALUES (77001, 7603)");
    try {
        ExcluiNotaAvulsa(*session, 7603);
        ADD_FAILURE();
    } catch (const RecusaNota& r) {
        EXPECT_EQ(r.mensagem, "Atenção. A nota possui Título(s) a Receber, é necessário excluir ele(s) primeiro e "
                              "depois excluir a nota.");
    }
    // The situation is derived and not just read: 7602 reads "D" because of its divergences. Note
    // 7601 still answers "P" after its refused deletion.
    EXPECT_EQ(SituacaoNota(*session, 7602), "D");
    EXPECT_EQ(SituacaoNota(*session, 7601), "P");
    // Gives 7602 a document row besides its divergences, so the deletion has dependent rows in two
    // tables to clear along with the note.
    session->execute("INSERT INTO KARVO_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, "
                     "CHAVE_ACESSO) VALUES (1, 7602, '51261211222333000181550010000041021000041020')");
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_MAT.NOTA_SAIDA_DIVERGENCIA",
                                          "KARVO_MAT.NOTA_SAIDA_DOCUMENTOS"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        // The dependent rows must go with the note, since a divergence left behind would refer to
        // a note that no longer exists.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = 7602"), 0);
    };
    h.run([&] { ExcluiNotaAvulsa(*session, 7602); });
}

}  // namespace

namespace {

// The titles of a manual note: one per instalment, split to the cent.
TEST_F(NotaAvulsa, TitlesFollowTheInstalmentsWithTheRestOnTheLast) {
    session->execute("BEGIN KARVO_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(7601); END;");
    // Subtracting the issue date from the due date gives the term in days, so the check does not
    // depend on the note's actual date. Ordering by due date puts the instalments in sequence.
    auto q = session->prepare("SELECT T.VALOR, T.DATA_VENCIMENTO - N.DATA_EMISSAO, T.NUMERO_TITULO "
                              "FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
                              "KARVO_MAT.NOTA_SAIDA N WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                              "AND N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_NOTA_SAIDA = 7601 "
                              "ORDER BY T.DATA_VENCIMENTO");
    q->execute();
    QStringList linhas;
    while (q->next())
        linhas << QStringLiteral("%1 %2 %3").arg(q->value(0).toDouble()).arg(q->value(1).toInt()).arg(q->value(2).toString());
    // The three titles add up to 3250. A third is 1083.333..., cut to 1083.33 for the first two,
    // and the last takes what remains: 3250 - 2166.66 = 1083.34. Terms run 30, 60 and 90 days, and
    // each title number is the note's number with the instalment's.
    EXPECT_EQ(linhas.join(" | "), "1083.33 30 4101/1 | 1083.33 60 4101/2 | 1083.34 90 4101/3");
}

}  // namespace
