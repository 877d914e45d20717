#pragma once
// The settlement header over the demo plant: the billing list shown on the
// first search, the header created for one of its orders as the list's
// "&Detalhe" creates it, shown without a modal loop so a test can work it.

#include "tests/billing/billing_fixture.h"

#include "billing/settlement/faturamento_detalhe.h"
#include "billing/settlement/item_faturamento_detalhe.h"

#include <ui/services.h>

namespace billing_test {

class DetalheTest : public BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        exec("UPDATE KARVO.CONFIG_KARVO SET EMPENHO_A_VISTA = '10', EMPENHO_A_PRAZO = '20'");
        for (int e : {10, 20})
            exec(
                "INSERT INTO KARVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) SELECT :E, 'Compra de Gado' FROM DUAL "
                "WHERE NOT EXISTS (SELECT 1 FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :E)",
                {{"E", e}});
        // The entry categories of cattle billing; 1 the company's on credit.
        exec(
            "INSERT INTO KARVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, VISIBILIDADE,"
            " IMPRIME_NOTA_DEVOLUCAO, FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ)"
            " VALUES (1, 'Compra de Gado a Prazo', 'F', 1, '15', NULL)");
        exec(
            "INSERT INTO KARVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, VISIBILIDADE,"
            " IMPRIME_NOTA_DEVOLUCAO, FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ)"
            " VALUES (2, 'Compra de Gado - Outros', 'F', 1, '99', 'Permuta')");
        exec(
            "INSERT INTO KARVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, VISIBILIDADE,"
            " IMPRIME_NOTA_DEVOLUCAO) VALUES (3, 'Devolução sem nota', 'F', 0)");
        exec(
            "INSERT INTO KARVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, VISIBILIDADE,"
            " IMPRIME_NOTA_DEVOLUCAO) VALUES (4, 'Compra de Material', 'M', 1)");
        exec("UPDATE KARVO_PEC.PARAMETROS SET CATEGORIA_A_PRAZO = 1 WHERE CODIGO_EMPRESA = 1");
    }
    void TearDown() override {
        fecha();
        BillingTest::TearDown();
    }

    // The header on the list's order of that farm.
    TF_FaturamentoDetalhe& abreDetalhe(const QString& fazenda) {
        if (!lista) abreLista();
        EXPECT_TRUE(vaiPara(ordem(fazenda))) << fazenda.toStdString();
        detalhe = TForm::Create<TF_FaturamentoDetalhe>(nullptr);
        F_FaturamentoDetalhe = detalhe;
        detalhe->Show();
        return *detalhe;
    }
    void fecha() {
        if (!detalhe) return;
        detalhe->OnCloseQuery = nullptr;
        detalhe->Free();
        detalhe = nullptr;
        F_FaturamentoDetalhe = nullptr;
    }

    // A settlement of the order with its entry note, linked as the
    // settlement's note; returns the settlement's key.
    int acertoComNota(int ordemCompra, int numeroNota, const QString& situacao = "N", int encerrado = 0) {
        const int nota = scalar("SELECT KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL").toInt();
        exec(
            "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
            " DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, SITUACAO, ORIGEM, FORMA_PGTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ)"
            " VALUES (:s, 1, :n, '1', 'NFE', TRUNC(SYSDATE), TRUNC(SYSDATE), 1000, :sit, 'F', '15', NULL)",
            {{"s", nota}, {"n", numeroNota}, {"sit", situacao}});
        const int id = scalar("SELECT KARVO_PEC.SQ_ACERTO.NEXTVAL FROM DUAL").toInt();
        exec(
            "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA, SITUACAO_ACERTO,"
            " ENCERRADO, CANCELADO, VALOR_BRUTO, VALOR_LIQUIDO, SEQUENCIAL_NOTA_ENTRADA, USUARIO)"
            " VALUES (:id, :o, 1, TRUNC(SYSDATE), 'C', :e, 0, 1000, 980, :s, 'MARCOS')",
            {{"id", id}, {"o", ordemCompra}, {"e", encerrado}, {"s", nota}});
        exec(
            "INSERT INTO KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA,"
            " TIPO_NOTA) VALUES (KARVO_PEC.SQ_ACERTO_NOTA_FISCAL.NEXTVAL, :id, :s, 'F')",
            {{"id", id}, {"s", nota}});
        return id;
    }

    TF_FaturamentoDetalhe* detalhe = nullptr;
};

}  // namespace billing_test
