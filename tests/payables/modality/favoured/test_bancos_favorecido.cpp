// The favoured bank's name, a slip page's default bar-code type, the Citibank
// branch, and the supplier's account or key written back only behind its
// audit row.
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include "payables/modality/favoured/bancos_favorecido.h"

#include <hostdb/hostdb.h>

#include <gtest/gtest.h>

namespace {

namespace pm = payables::modalidade;

// Checks the lookups and rules for the favoured bank, then the audited update of supplier 93102.
// The lookups and rules only read and compare. The update takes two sessions, one for the supplier
// and a sibling for the audit row, and the last two tests inject faults into one and then the
// other. They show that a failed supplier update leaves the old account and that a failed audit
// insert leaves the supplier unchanged.
class BancosFavorecido : public karvo_test::DemoTest {
protected:
    // Seven columns in one string: sections 0 to 4 are the account, the last two the PIX key type
    // and key. Tests compare only the part they write.
    QString conta() {
        return scalar("SELECT CODIGO_BANCO || '|' || CODIGO_AGENCIA || '|' || DIGITO_AGENCIA || '|' || "
                      "CONTA_CORRENTE_FORNECEDOR || '|' || DIGITO_CONTA_CORRENTE || '|' || TIPO_CHAVE || '|' || CHAVE_PIX "
                      "FROM KARVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 93102")
            .toString();
    }
    int auditorias() { return scalar("SELECT COUNT(*) FROM KARVO.LOG_KARVO").toInt(); }
};

TEST_F(BancosFavorecido, NameOfTheBank) {
    EXPECT_FALSE(pm::NomeBancoFavorecido(*session, 1).isNull());
    EXPECT_TRUE(pm::NomeBancoFavorecido(*session, 999).isNull());
    EXPECT_TRUE(pm::NomeBancoFavorecido(*session, QVariant()).isNull());
    // Text that is not a number gives a null name, the same answer as an unknown or missing code.
    EXPECT_TRUE(pm::NomeBancoFavorecido(*session, "1 OR 1=1").isNull()) << "a code that is no number";
}

TEST_F(BancosFavorecido, SlipBankDerivesTheDefaultTypeOnlyWhenItChanges) {
    // A new bank with a default: the type and the last seen bank follow.
    pm::BancoBoleto r = pm::RegraBancoBoleto(*session, "1", 1, 237, 5);
    EXPECT_FALSE(r.inalterado);
    // Bank 1 has 11 as its default, which replaces the row's 5 because the last seen bank was 237.
    EXPECT_EQ(r.idTipoCodBar.toLongLong(), 11);
    EXPECT_EQ(r.novoCodBanco.toInt(), 1);
    // Left again unchanged: a type set by hand stays.
    r = pm::RegraBancoBoleto(*session, "1", 1, 1, 7);
    // The last seen bank is 1 as well, so the hand-set 7 is not replaced by 11.
    EXPECT_TRUE(r.inalterado);
    EXPECT_EQ(r.idTipoCodBar.toLongLong(), 7);
    // Same bank but the row has no type yet: derived.
    r = pm::RegraBancoBoleto(*session, "1", "1", 1, QVariant());
    // The bank arrives as text here and as a number above; both count as bank 1. The missing type
    // alone is enough to derive it again.
    EXPECT_FALSE(r.inalterado);
    EXPECT_EQ(r.idTipoCodBar.toLongLong(), 11);
    // A bank without a default keeps the row's type.
    r = pm::RegraBancoBoleto(*session, "422", 422, 1, 11);
    EXPECT_EQ(r.idTipoCodBar.toLongLong(), 11);
    // The last seen bank moves on to 422 even though no type was derived for it.
    EXPECT_EQ(r.novoCodBanco.toInt(), 422);
}

TEST_F(BancosFavorecido, CitibankBranch) {
    // The list is itself a query: the code is looked up in its first column and the second is the
    // answer.
    const QString lista = "SELECT '001' \"Código\", 'SAO PAULO' \"Filial\" FROM DUAL "
                          "UNION ALL SELECT '010', 'CURITUBA' FROM DUAL";
    EXPECT_EQ(pm::FilialCitibank(*session, lista, "010"), "CURITUBA");
    // A code without a match gives an empty text, not an error; an empty code does the same.
    EXPECT_EQ(pm::FilialCitibank(*session, lista, "099"), "");
    EXPECT_EQ(pm::FilialCitibank(*session, lista, "' OR '1'='1"), "");
    EXPECT_EQ(pm::FilialCitibank(*session, lista, ""), "");
}

TEST_F(BancosFavorecido, WhichDataTheUpdateWrites) {
    // Bank and code decide together: 341 writes the key for 45 but the account for 41.
    EXPECT_TRUE(pm::AtualizaChavePix(341, "45"));
    EXPECT_TRUE(pm::AtualizaChavePix(637, "47"));
    EXPECT_FALSE(pm::AtualizaChavePix(1, "45")) << "Banco do Brasil writes the account";
    EXPECT_FALSE(pm::AtualizaChavePix(341, "41"));
    // The last argument picks the data: false for the account, true for the PIX key. The
    // supplier's columns and the title row's differ in name, which is why the row is built by hand
    // below.
    const QVariantMap atuais = pm::DadosAtuaisFornecedor(*session, 93102, false);
    QVariantMap linha{{"CODIGO_BANCO_FORNECEDOR", atuais.value("CODIGO_BANCO")},
                      {"CODIGO_AGENCIA_FORNECEDOR", atuais.value("CODIGO_AGENCIA")},
                      {"DIGITO_AGENCIA_FORNECEDOR", atuais.value("DIGITO_AGENCIA")},
                      {"CONTA_CORRENTE_FORNECEDOR", atuais.value("CONTA_CORRENTE_FORNECEDOR")},
                      {"DIGITO_CONTA_FORNECEDOR", atuais.value("DIGITO_CONTA_CORRENTE")}};
    EXPECT_FALSE(pm::DadosFornecedorMudam(atuais, pm::DadosNovosFornecedor(linha, false)));
    // One changed digit is enough to count as a change.
    linha["DIGITO_CONTA_FORNECEDOR"] = "Z";
    EXPECT_TRUE(pm::DadosFornecedorMudam(atuais, pm::DadosNovosFornecedor(linha, false)));
}

TEST_F(BancosFavorecido, AccountWrittenBehindItsAuditRow) {
    const QString antes = conta();
    const int logs = auditorias();
    const QVariantMap linha{{"CODIGO_BANCO_FORNECEDOR", 41},   {"CODIGO_AGENCIA_FORNECEDOR", "0123"},
                            {"DIGITO_AGENCIA_FORNECEDOR", "4"}, {"CONTA_CORRENTE_FORNECEDOR", "0098765"},
                            {"DIGITO_CONTA_FORNECEDOR", "X"}};
    // The audit row goes through a session of its own, so undoing the supplier's update need not
    // remove it.
    auto auditoria = session->openSibling();
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.FORNECEDOR"});
    // A broken run may leave its audit row behind; deleting it lets a whole run be counted as
    // exactly logs + 1.
    h.reset = [&] { exec("DELETE FROM KARVO.LOG_KARVO WHERE FORM = 'TESTE'"); };
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_EQ(conta().section('|', 0, 4), r.whole ? "41|0123|4|0098765|X" : antes.section('|', 0, 4));
        // The count is checked only here, since a failed supplier update may still have its audit
        // row.
        if (r.whole) {
            EXPECT_EQ(auditorias(), logs + 1);
        }
    };
    h.run([&] {
        pm::AtualizaFornecedorAuditado(*session, *auditoria, "COMPRADOR", "TESTE", 93102, linha, false);
    });
    EXPECT_GT(h.failures(), 0);
    exec("DELETE FROM KARVO.LOG_KARVO WHERE FORM = 'TESTE'");
    // The harness has left bank 41 on the supplier. Going back to 1 gives the log an old value
    // that differs from the new one.
    exec("UPDATE KARVO_MAT.FORNECEDOR SET CODIGO_BANCO = 1 WHERE CODIGO_FORNECEDOR = 93102");
    pm::AtualizaFornecedorAuditado(*session, *auditoria, "COMPRADOR", "TESTE", 93102, linha, false);
    const QString log = scalar("SELECT USUARIO || ' ' || OBSERVACAO FROM KARVO.LOG_KARVO WHERE FORM = 'TESTE'").toString();
    EXPECT_TRUE(log.startsWith("COMPRADOR Fornecedor 93102; antes: CODIGO_BANCO=")) << log.toStdString();
    EXPECT_TRUE(log.contains("depois: CODIGO_BANCO=41, CODIGO_AGENCIA=0123")) << log.toStdString();
}

TEST_F(BancosFavorecido, NoAuditRowNoUpdate) {
    const QString antes = conta();
    auto auditoria = session->openSibling();
    // Every failure of the audit insert leaves the supplier as it was.
    const QVariant tipo = scalar("SELECT TIPO_CHAVE FROM KARVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 93102");
    const QVariant chave = scalar("SELECT CHAVE_PIX FROM KARVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 93102");
    // The faults now strike the sibling session and the audit table, not the supplier.
    karvo_test::FaultHarness h(*auditoria, {"KARVO.LOG_KARVO"});
    // A run that goes through changes the key, so type and key are put back for the next one to
    // start from the same row.
    h.reset = [&] {
        exec("UPDATE KARVO_MAT.FORNECEDOR SET TIPO_CHAVE = :t, CHAVE_PIX = :c WHERE CODIGO_FORNECEDOR = 93102",
             {{"t", tipo}, {"c", chave}});
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // Whole runs are not compared here; the last call of this test checks the written key.
        if (!r.whole) {
            EXPECT_EQ(conta(), antes);
        }
    };
    h.run([&] {
        pm::AtualizaFornecedorAuditado(*session, *auditoria, "COMPRADOR", "TESTE", 93102,
                                       {{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "ABC"}}, true);
    });
    EXPECT_GT(h.failures(), 0);
    // An unknown supplier ends in an exception, not in a quiet update of no rows.
    EXPECT_ANY_THROW(pm::AtualizaFornecedorAuditado(*session, *auditoria, "COMPRADOR", "TESTE", 999999,
                                                    {{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "ABC"}}, true))
        << "no such supplier";
    pm::AtualizaFornecedorAuditado(*session, *auditoria, "COMPRADOR", "TESTE", 93102,
                                   {{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "ABC-1"}}, true);
    // "ABC-1" differs from the harness's "ABC", so a key left by an earlier run cannot satisfy
    // this check.
    EXPECT_TRUE(conta().endsWith("|04|ABC-1")) << conta().toStdString();
}

}  // namespace
