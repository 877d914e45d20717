// A payable title's defaults, checks and the list's search pieces, on the
// list's own query as the openers drive it (unshown).
#include "tests/payables/titulos_fixture.h"
#include "tests/support/fault_harness.h"

#include "payables/titles/list/titulo_pagar.h"
#include "payables/titles/rules/titulo_pagar_regras.h"

#include <data/data.h>
#include <ui/dbcontrols.h>

#include <stdexcept>

namespace titulos_test {
namespace {

using payables::Pesquisa;

// The flags are read in the order aberto, liquidado, vencido, and the table covers all eight
// combinations. Ticking all three boxes gives the same result as ticking none: no state block is
// added.
TEST(Pesquisa, StateBoxesChooseTheBlocks) {
    struct Caso {
        bool a, l, v;
        QStringList blocos;
    };
    const Caso casos[] = {{true, false, false, {"CRITERIO-A", "CRITERIO-B"}},
                          {true, true, false, {"CRITERIO-F"}},
                          {true, false, true, {"CRITERIO-A"}},
                          {false, true, false, {"CRITERIO-D"}},
                          {false, true, true, {"CRITERIO-C"}},
                          {false, false, true, {"CRITERIO-A", "CRITERIO-C"}},
                          {true, true, true, {}},
                          {false, false, false, {}}};
    for (const Caso& c : casos) {
        Pesquisa p;
        p.aberto = c.a, p.liquidado = c.l, p.vencido = c.v;
        // CRITERIO-U2 leads the list whatever the boxes say. The comparison is of whole lists, so
        // a right set of blocks in another order fails too.
        EXPECT_EQ(payables::BlocosDaPesquisa(p, false), QStringList{"CRITERIO-U2"} + c.blocos)
            << c.a << c.l << c.v;
    }
    Pesquisa p;
    p.chave = 7;
    p.empresa = 2;
    p.pagfor = true;
    p.campo = 9;
    p.texto = "10";
    // Only this call passes true as the second argument, and only here is CRITERIO-U expected. The
    // search field 9 brings in CRITERIO-09, so a block's number has to follow the value of campo.
    EXPECT_EQ(payables::BlocosDaPesquisa(p, true),
              QStringList({"CRITERIO-U", "CRITERIO-U2", "CRITERIO-E", "CRITERIO-R", "CRITERIO-01", "CRITERIO-09"}))
        << "a key replaces the state blocks";
}

TEST(Pesquisa, OperatorsReplaceOnlyTheBlocksEquals) {
    // The text has three equals signs: one outside any marked block, one in CRITERIO-09 and one in
    // CRITERIO-00. A replacement that strayed beyond the (I) and (F) markers of its own block
    // would alter one of the other two.
    const QString sql = "SELECT 1 FROM T WHERE A = :A\n/*CRITERIO-09(I)*/ AND T.VALOR = :VALOR /*CRITERIO-09(F)*/\n"
                        "/*CRITERIO-00(I)*/ AND T.N = :N /*CRITERIO-00(F)*/";
    const QString menor = payables::AplicaOperadorCriterio(sql, "CRITERIO-09", "<=");
    EXPECT_TRUE(menor.contains("T.VALOR <= :VALOR"));
    EXPECT_TRUE(menor.contains("A = :A")) << "other lines keep their '='";
    EXPECT_TRUE(menor.contains("T.N = :N"));
    // Contendo turns into LIKE with an ESCAPE clause. The clause has to be there because
    // ValorDaPesquisa puts a backslash before each typed % and _, which LIKE would otherwise not
    // read as an escape.
    EXPECT_TRUE(payables::AplicaOperadorCriterio(sql, "CRITERIO-00", "Contendo").contains("T.N LIKE :N ESCAPE"));
    EXPECT_EQ(payables::Operadores(9).first(), "=");
    EXPECT_EQ(payables::Operadores(0).first(), "Contendo");
}

TEST(Pesquisa, ValuesAreBoundAsDataAndBadOnesRefused) {
    Pesquisa p;
    p.campo = 0;
    p.operador = "Contendo";
    // The outer blanks are trimmed, the letters raised to capitals, % and _ escaped, and the whole
    // wrapped in % for Contendo. The quote is not doubled, since the value is bound and not pasted
    // into the SQL.
    p.texto = " 50%_o'x ";
    EXPECT_EQ(payables::ValorDaPesquisa(p).second.toString(), "%50\\%\\_O'X%") << "wildcards typed are data";
    p.operador = "Iniciado";
    // With caixa at 2 the typed letters keep their case, and Iniciado adds a wildcard at the end
    // only, so "ab" becomes "ab%".
    p.caixa = 2;
    p.texto = "ab";
    EXPECT_EQ(payables::ValorDaPesquisa(p).second.toString(), "ab%");
    p.campo = 9;
    p.operador = "<=";
    // The dot groups thousands and the comma marks decimals, so this reads as 1500.5 and not as
    // 1.5.
    p.texto = "1.500,50";
    EXPECT_DOUBLE_EQ(payables::ValorDaPesquisa(p).second.toDouble(), 1500.5);
    p.texto = "dez";
    EXPECT_THROW(payables::ValorDaPesquisa(p), std::invalid_argument);
    p.campo = 7;
    // The text has the right shape but February has no 31st day, so the value must be checked
    // against the calendar and not just by pattern.
    p.texto = "31/02/2026";
    EXPECT_THROW(payables::ValorDaPesquisa(p), std::invalid_argument);
    p.campo = 1;
    // The text starts with a valid digit, so a conversion that stopped at the first bad character
    // would accept it as 1. The whole text has to be a number.
    p.texto = "1 OR 1=1";
    EXPECT_THROW(payables::ValorDaPesquisa(p), std::invalid_argument);
}

TEST(NumeroTitulo, SignsAndAccentedVowelsAreReplaced) {
    // Each character is replaced by exactly one, so the length stays the same. The vowel ã loses
    // its accent and $ becomes a dot, while the consonants ç and Ñ are kept as typed.
    EXPECT_EQ(payables::LimpaNumeroTitulo(QString::fromUtf8("Ação$1")), QString::fromUtf8("Açao.1"));
    EXPECT_EQ(payables::LimpaNumeroTitulo(QString::fromUtf8("ÑÉ@ü~º")), QString::fromUtf8("ÑE.u.."));
}

// Runs the rules against the real list form's query, positioned on key 1. Tests insert or edit a
// row, read the outcome through v() and verifica(), and cancel without posting, so the row in hand
// is dropped before the next one starts.
class Regras : public TitulosTest {
protected:
    void SetUp() override {
        TitulosTest::SetUp();
        lista = TForm::Create<TF_Titulo_Pagar>(nullptr);
        F_Titulo_Pagar = lista;
        lista->Q_Empresa->Open();
        // Key 0 is the <Todas> entry, the starting point for the company default; a test that
        // needs a chosen company sets another key before it inserts.
        lista->Combo_Empresa->setKeyValue(0);
        // A new CHAVE takes effect only when the query is opened again, hence the close before the
        // parameter is set.
        q().Close();
        q().ParamByName("CHAVE")->setValue(1);
        q().Open();
    }
    void TearDown() override {
        // The form was created without an owner, so nothing else frees it. It goes before the base
        // class's TearDown, in the reverse order of SetUp, and the global is then cleared so that
        // it does not point at a freed form in the next test.
        lista->Free();
        F_Titulo_Pagar = nullptr;
        TitulosTest::TearDown();
    }
    TQuery& q() { return *lista->Q_TituloPagar; }
    QVariant v(const char* c) { return q().FieldByName(c)->Value(); }
    void poe(const char* c, const QVariant& x) { q().FieldByName(c)->setValue(x); }
    // A new title with what the checks need.
    void novo() {
        // Insert itself fills the defaults, such as ORIGEM "D" and the kind of title, and the
        // lines below add just what has no usable default. The row is left in insert state, so the
        // caller has to cancel it.
        q().Insert();
        poe("NUMERO_TITULO", "T-1");
        poe("CODIGO_FORNECEDOR", 93101);
        poe("RAZAO_SOCIAL_FORNECEDOR", "Auto Posto Rodovia Ltda");
        poe("VALOR", 100);
        poe("DATA_VENCIMENTO", QDateTime(hostdb::clock::today().addDays(10), QTime()));
    }
    // An empty result means the title is accepted. The check is not read-only: it may rewrite
    // fields of the current row, as happens with ABATIMENTO and TIPO_DESCONTO.
    std::optional<payables::Recusa> verifica(bool alterando = false) {
        payables::ContextoGravacao c;
        c.alterando = alterando;
        return payables::VerificaTitulo(*session, q(), c, hostdb::clock::today());
    }
    TF_Titulo_Pagar* lista = nullptr;
};

TEST_F(Regras, DefaultsOfANewTitle) {
    // Reading NEXTVAL uses up a number, so the insert right after it must receive the following
    // one. Another draw from the sequence in between would break the comparison.
    const QVariant proxima = scalar("SELECT KARVO_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL");
    q().Insert();
    EXPECT_EQ(v("SEQUENCIAL_TITULO_PAGAR").toLongLong(), proxima.toLongLong() + 1) << "the key from the sequence";
    EXPECT_EQ(v("CODIGO_EMPRESA").toInt(), 1) << "<Todas> takes the current company";
    EXPECT_EQ(v("CODIGO_EMPRESA_LOCAL").toInt(), 1);
    EXPECT_EQ(v("ORIGEM").toString(), "D");
    EXPECT_EQ(v("MODALIDADE_PAGAMENTO").toString(), "00");
    EXPECT_EQ(v("CODIGO_ESPECIE").toString(), "DUP");
    EXPECT_EQ(v("DESC_TIPO_DESCONTO").toString(), "%");
    EXPECT_EQ(v("CODIGO_INDICE").toInt(), 1);
    EXPECT_EQ(v("USUARIO_CRIACAO").toString(), "KARVO");
    EXPECT_EQ(q().FieldByName("DATA_EMISSAO")->AsDateTime().date(), hostdb::clock::today());
    EXPECT_EQ(v("VALOR").toDouble(), 0.0);
    q().Cancel();

    // A chosen company is taken; the collection place stays the current company's.
    lista->Combo_Empresa->setKeyValue(2);
    exec("DELETE FROM KARVO_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = 'KARVO' AND ID_ESPECIE_TITULO = 10");
    q().Insert();
    EXPECT_EQ(v("CODIGO_EMPRESA").toInt(), 2);
    EXPECT_EQ(v("CODIGO_EMPRESA_LOCAL").toInt(), 1);
    EXPECT_EQ(v("CODIGO_ESPECIE").toString(), "TIT") << "without DUP, TIT comes next";
    q().Cancel();

    // With no kinds left for the user the default stays null, and novo() does not set one, so the
    // check has to refuse the title and name that field.
    exec("DELETE FROM KARVO_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = 'KARVO'");
    novo();
    EXPECT_TRUE(v("CODIGO_ESPECIE").isNull());
    const auto r = verifica();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->campo, "CODIGO_ESPECIE");
    q().Cancel();
}

// One row is carried through the whole test: each step cures the last refusal and provokes the
// next. The order of the steps matters, since an earlier failure would hide a later one.
TEST_F(Regras, ChecksRefuseInTheirOrder) {
    novo();
    EXPECT_FALSE(verifica()) << "a complete title passes";
    poe("RAZAO_SOCIAL_FORNECEDOR", QVariant());
    // The result is an optional, so it has to be known to hold a refusal before its message is
    // read; ASSERT ends the test here instead of dereferencing an empty one.
    ASSERT_TRUE(verifica());
    EXPECT_EQ(verifica()->mensagem, "Fornecedor inexistente ou inativo!");
    poe("CODIGO_FORNECEDOR", 93102);
    // Any text will do as the name, because the previous check only wants it filled. This lets the
    // row get as far as the check on the supplier's entity.
    poe("RAZAO_SOCIAL_FORNECEDOR", "x");
    ASSERT_TRUE(verifica());
    EXPECT_TRUE(verifica()->mensagem.contains("inativado")) << "its entity is inactive";
    poe("CODIGO_FORNECEDOR", 93101);
    poe("RAZAO_SOCIAL_FORNECEDOR", "x");
    poe("DESCONTO", 5);
    ASSERT_TRUE(verifica());
    EXPECT_EQ(verifica()->campo, "DATA_DESCONTO");
    poe("DATA_DESCONTO", QDateTime(hostdb::clock::today(), QTime()));
    poe("ABATIMENTO", 40);
    // The sign shown to the user is translated by the check into the stored type, "$" giving "V".
    // The rebate of 40 drops to 0 because this unsaved title has no occurrences to sum.
    poe("DESC_TIPO_DESCONTO", "$");
    EXPECT_FALSE(verifica());
    EXPECT_EQ(v("ABATIMENTO").toDouble(), 0.0) << "typed rebates give way to the occurrences' sum";
    EXPECT_EQ(v("TIPO_DESCONTO").toString(), "V");
    poe("ORIGEM", "T");
    ASSERT_TRUE(verifica());
    EXPECT_EQ(verifica()->mensagem, QString::fromUtf8("É necessário informar o contrato !"));
    poe("ID_CONTRATO", 1);
    // Contract 1 is accepted for supplier 93101 below, so changing the supplier alone is enough to
    // provoke the mismatch.
    poe("CODIGO_FORNECEDOR", 91001);
    ASSERT_TRUE(verifica());
    EXPECT_EQ(verifica()->mensagem, QString::fromUtf8("Este contrato não pertence a este fornecedor !"));
    poe("CODIGO_FORNECEDOR", 93101);
    EXPECT_FALSE(verifica());
    // ORIGEM is still "T" and the contract is emptied again, the same state that was refused
    // above; only the exchange contract makes the difference.
    poe("ID_CONTRATO_CAMBIO", 3);
    poe("ID_CONTRATO", QVariant());
    EXPECT_FALSE(verifica()) << "an exchange contract skips the contract checks";
    q().Cancel();
}

TEST_F(Regras, EmissionWindowOfManualTitles) {
    struct Caso {
        int dias;
        bool aceita;
    };
    // Both edges are tested from each side: today and five days back are accepted, six days back
    // and tomorrow are not.
    for (const Caso c : {Caso{0, true}, Caso{-5, true}, Caso{-6, false}, Caso{1, false}}) {
        novo();
        poe("DATA_EMISSAO", QDateTime(hostdb::clock::today().addDays(c.dias), QTime()));
        const auto r = verifica();
        EXPECT_EQ(!r, c.aceita) << c.dias;
        if (r) {
            EXPECT_TRUE(r->mensagem.startsWith(QString::fromUtf8("Data de Emissão não permitida!")));
        }
        // The same row and date are tried again with only the origin changed, so even the two
        // refused dates must now pass. The first check ran with the default origin "D".
        poe("ORIGEM", "P");
        EXPECT_FALSE(verifica()) << "other origins are not checked";
        q().Cancel();
    }
}

TEST_F(Regras, FavouredPartyOfAnApprovedTitleStays) {
    const QVariant chave = titulo("PF-6001");
    q().Close();
    q().ParamByName("CHAVE")->setValue(chave);
    q().Open();
    ASSERT_FALSE(q().IsEmpty());
    q().Edit();
    poe("CODIGO_FAVORECIDO", 93102);
    const auto r = verifica(true);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->mensagem.startsWith(QString::fromUtf8("Atenção! O Favorecido não pode ser alterado")));
    poe("CODIGO_FAVORECIDO", QVariant());
    EXPECT_FALSE(verifica(true)) << "clearing it is allowed";
    q().Cancel();
}

TEST_F(Regras, DeletionRulesByOriginAndApproval) {
    auto abre = [&](const char* numero) {
        q().Close();
        q().ParamByName("CHAVE")->setValue(titulo(numero));
        q().Open();
    };
    abre("OC-0901/1");
    ASSERT_TRUE(payables::VerificaExclusao(*session, q(), true));
    EXPECT_FALSE(payables::VerificaExclusao(*session, q(), false)) << "openers that never show the list may";
    abre("CP-1003");
    ASSERT_TRUE(payables::VerificaExclusao(*session, q(), false));
    EXPECT_EQ(payables::VerificaExclusao(*session, q(), false)->mensagem,
              QString::fromUtf8("Atenção! Não é permitido excluir um título já aprovado!"));
    abre("CP-1002");
    EXPECT_TRUE(payables::VerificaExclusao(*session, q(), false)->mensagem.contains("vistado"));
    abre("CP-1004");
    EXPECT_TRUE(payables::VerificaExclusao(*session, q(), false)->mensagem.contains("reprovado"));
    abre("CP-1001");
    // This title passes even with the flag set to true, the setting under which the first title
    // was refused.
    EXPECT_FALSE(payables::VerificaExclusao(*session, q(), true));
}

TEST_F(Regras, ChequeMarkingIsOneStatementAllOrNothing) {
    QList<qint64> chaves;
    for (const char* n : {"CP-1001", "CP-1002", "PV-2001"}) chaves << titulo(n).toLongLong();
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_PAGAR", "KARVO.CLAUSULA_IN"});
    // The count is checked only after runs that did not fail. It comes to 4 because one title is
    // already marked in the demo data besides the three given here.
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE PEDIDO_CHEQUE = 1"), 4)
            << "the three and the demo's own";
    };
    h.run([&] { payables::MarcaPedidoCheque(*session, chaves); });

    // More than a thousand keys go through the selection list alike.
    QList<qint64> muitas;
    // Oracle refuses a literal IN list of more than 1,000 items, and this makes 1,501 keys. The
    // real title comes last, so a list cut short at a thousand would leave it unmarked.
    for (qint64 k = 100000; k < 101500; ++k) muitas << k;
    muitas << titulo("CT-3001").toLongLong();
    payables::MarcaPedidoCheque(*session, muitas);
    EXPECT_EQ(conta("SELECT PEDIDO_CHEQUE FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'CT-3001'"), 1);
}

TEST_F(Regras, StandInValuesOfATitle) {
    const QVariant hoje = QDateTime(hostdb::clock::today(), QTime());
    // The function's name is put into the text because an identifier cannot be bound; the title
    // and the day are bound as usual.
    auto valor = [&](const char* f, const char* numero) {
        return scalar(QString("SELECT KARVO_FIN.PKG_TITULO_PAGAR.%1(:T, :H) FROM DUAL").arg(f),
                      {{"T", titulo(numero)}, {"H", hoje}})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(valor("VALOR_LIQUIDADO", "CP-1004"), 2000);
    EXPECT_DOUBLE_EQ(valor("VALOR_ABERTO", "CP-1004"), 3000);
    EXPECT_DOUBLE_EQ(valor("VALOR_ABERTO", "CP-1003"), 0) << "paid";
    // Five days late at 1.15 a day.
    EXPECT_DOUBLE_EQ(valor("VALOR_ATUALIZADO", "CP-1002"), 2306.25);
    // The reversal is stored with a positive amount and ESTORNO set to 1, so it is the flag that
    // makes it count against the payments: 2000 - 500 = 1500.
    exec("INSERT INTO KARVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, ESTORNO) "
         "VALUES (900, :T, TRUNC(SYSDATE), 500, 1)",
         {{"T", titulo("CP-1004")}});
    EXPECT_DOUBLE_EQ(valor("VALOR_LIQUIDADO", "CP-1004"), 1500) << "a reversal gives back";
}

}  // namespace
}  // namespace titulos_test
