// The row's favoured account written back into the supplier, whole or not at
// all; an agency or account that is no number changes nothing.
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include "payables/modality/launch_forms/formas_lancamento.h"
#include "payables/modality/slips/boletos.h"

#include <gtest/gtest.h>

namespace {

namespace pm = payables::modalidade;

class Fornecedor : public karvo_test::DemoTest {
protected:
    // Joins the five account columns of supplier 93102 into one string, so a write that changed
    // only some of them can't go unnoticed.
    QString conta() {
        return scalar("SELECT CODIGO_BANCO || '|' || CODIGO_AGENCIA || '|' || DIGITO_AGENCIA || '|' || "
                      "CONTA_CORRENTE_FORNECEDOR || '|' || DIGITO_CONTA_CORRENTE FROM KARVO_MAT.FORNECEDOR "
                      "WHERE CODIGO_FORNECEDOR = 93102")
            .toString();
    }
};

TEST_F(Fornecedor, TheRowsAccountReplacesTheSuppliersWhole) {
    const QString antes = conta();
    // The row's column names differ from the supplier's. Agency and account are text, so their
    // leading zeros must survive.
    const QVariantMap linha{{"CODIGO_BANCO_FORNECEDOR", 41},   {"CODIGO_AGENCIA_FORNECEDOR", "0123"},
                            {"DIGITO_AGENCIA_FORNECEDOR", "4"}, {"CONTA_CORRENTE_FORNECEDOR", "0098765"},
                            {"DIGITO_CONTA_FORNECEDOR", "X"}};
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.FORNECEDOR"});
    // After each run the account is either entirely the new one or exactly the old one; a mixture
    // fails.
    h.check = [&](const karvo_test::FaultRun& r) { EXPECT_EQ(conta(), r.whole ? "41|0123|4|0098765|X" : antes); };
    h.run([&] { pm::AtualizaDadosBancariosFornecedor(*session, 93102, linha); });
    // Without a single failure, the check above would have proved nothing about partial writes.
    EXPECT_GT(h.failures(), 0);

    QVariantMap letras = linha;
    letras["CONTA_CORRENTE_FORNECEDOR"] = "98A65";
    // Moves the bank away from the row's 41, so a write of the bank before the refusal would show.
    exec("UPDATE KARVO_MAT.FORNECEDOR SET CODIGO_BANCO = 1 WHERE CODIGO_FORNECEDOR = 93102");
    const QString depois = conta();
    // The A makes the account no number, while the X as its digit is accepted.
    EXPECT_THROW(pm::AtualizaDadosBancariosFornecedor(*session, 93102, letras), hostdb::Error);
    EXPECT_EQ(conta(), depois);
}

TEST_F(Fornecedor, DefaultBarCodeTypeOfABank) {
    EXPECT_EQ(pm::TipoCodBarPadraoBanco(*session, 1), 11);
    // Zero covers both a bank without types and, below, one whose types include no default.
    EXPECT_EQ(pm::TipoCodBarPadraoBanco(*session, 422), 0) << "no type";
    exec("UPDATE KARVO_FIN.TIPO_CODBAR SET CODIGO_BARRA_PADRAO = 0 WHERE CODIGO_BANCO = 33");
    EXPECT_EQ(pm::TipoCodBarPadraoBanco(*session, 33), 0) << "a type, none the default";
}

}  // namespace
