// The posting of a settlement: the new entry note with its items, taxes and
// link, the rewrite of a note, the payment lines and their adjustment to the
// titles, and what a failure at any step leaves behind.
#include "billing_fixture.h"
#include "lancamento_fixture.h"

#include <lancamento_acerto_itens.h>

#include <hostdb/routines.h>

namespace billing_test {
namespace {

using lancamento_test::Cenario;

class Lancamento : public BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        c = std::make_unique<Cenario>(*session, module->Database1);
    }
    void TearDown() override {
        c.reset();
        BillingTest::TearDown();
    }
    double n(const QString& sql, const hostdb::Params& p = {}) { return scalar(sql, p).toDouble(); }
    // The rows of a query as text: columns joined by ':', rows by ' '.
    QString linhas(const QString& sql, const hostdb::Params& p = {}) {
        auto q = session->prepare(sql);
        for (const auto& [nome, valor] : p) q->bind(nome, valor);
        q->execute();
        QStringList out;
        while (q->next()) {
            QStringList cols;
            for (int i = 0; i < q->columnCount(); ++i) {
                const QVariant v = q->value(i);
                if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
                    cols << v.toDate().toString("dd/MM/yyyy");
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                    cols << QString::number(v.toDouble(), 'g', 15);
                else
                    cols << v.toString();
            }
            out << cols.join(':');
        }
        return out.join(' ');
    }
    // Two species on one whole lot: 3000 kg of Boi at 10.50, 1500 kg of Vaca at 9.80.
    double loteDuasEspecies() { return c->lote({{1, 10, 3000, 10.5}, {2, 6, 1500, 9.8}}); }
    void tresParcelas() {
        c->formaPagamento(1, 33.33);
        c->formaPagamento(30, 33.33);
        c->formaPagamento(60, 33.34);
    }
    double notaDo(double acerto) {
        return n("SELECT NVL(SEQUENCIAL_NOTA_ENTRADA, 0) FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", {{"a", acerto}});
    }
    // Rows that hang on a note that does not exist, or on this settlement without its note.
    double orfaos(double acerto) {
        return n("SELECT (SELECT COUNT(*) FROM KARVO_PEC.ITEM_ESPECIE_NOTA I WHERE NOT EXISTS (SELECT 1 FROM "
                 "KARVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA)) + "
                 "(SELECT COUNT(*) FROM KARVO_MAT.TRIBUTACAO_ENTRADA T WHERE NOT EXISTS (SELECT 1 FROM "
                 "KARVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA)) + "
                 "(SELECT COUNT(*) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA A WHERE NOT EXISTS (SELECT 1 FROM "
                 "KARVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA)) + "
                 "(SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL AND "
                 "NOT EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = "
                 "T.SEQUENCIAL_NOTA_ENTRADA)) + "
                 "(SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.ID_ACERTO = :a AND NOT EXISTS "
                 "(SELECT 1 FROM KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = F.ID_ACERTO AND "
                 "A.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA)) + "
                 "(SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA N WHERE N.ORIGEM = 'F' AND NOT EXISTS (SELECT 1 FROM "
                 "KARVO_PEC.ACERTO A WHERE A.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)) FROM DUAL",
                 {{"a", acerto}});
    }
    std::unique_ptr<Cenario> c;
};

TEST_F(Lancamento, ANewSettlementBecomesItsNoteWithItemsTaxesAndPaymentLines) {
    const double lote = loteDuasEspecies();
    tresParcelas();
    Cenario::Valores v;
    v.liquido = 100.01;
    const double acerto = c->novo(v);
    c->campos.NumeroLote = lote;
    c->campos.gerando_acerto = true;
    c->grava();

    const double nota = notaDo(acerto);
    ASSERT_GT(nota, 0);
    EXPECT_EQ(c->campos.nota_entrada, nota);
    EXPECT_EQ(c->campos.situacao_acerto, "A");
    EXPECT_FALSE(c->campos.gerando_acerto);
    EXPECT_EQ(c->campos.NumeroLote, 0);
    // The company's own numbering without a series of its own: the number is the key.
    EXPECT_EQ(n("SELECT NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}}),
              nota);
    EXPECT_EQ(linhas("SELECT SERIE, ESPECIE, ORIGEM, CONFERIDA, SITUACAO, UF, DATA_EMISSAO, CODIGO_FORNECEDOR, "
                     "SEQUENCIAL_CATEGORIA_ENTRADA, FORMA_PGTO_SEFAZ FROM KARVO_MAT.NOTA_ENTRADA "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                     {{"n", nota}}),
              "1:NF:F:N:F:MT:18/12/2026:501:10:15");
    // Funrural as a discount (DESTACA_FUNRURAL_NOTA 1): products 46200 + 693, discount 693; ICMS aliquot
    // from outside the company's state.
    EXPECT_EQ(n("SELECT VALOR_TOTAL FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}}),
              46200);
    EXPECT_EQ(n("SELECT TOTAL_PRODUTOS FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}}),
              46893);
    EXPECT_EQ(n("SELECT DESCONTOS FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}}), 693);
    EXPECT_EQ(n("SELECT ALIQUOTA_ICMS FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}}), 12);

    EXPECT_EQ(linhas("SELECT ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA "
                     "FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY ID_ESPECIE_GADO",
                     {{"n", nota}}),
              "1:3000:10.5:31500:KG 2:1500:9.8:14700:KG");
    // The taxes of the items: ICMS and Funrural at the settlement's aliquot.
    EXPECT_EQ(n("SELECT IMPOSTO_CREDITADO FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n "
                "AND CODIGO_TIPO_IMPOSTO = 20",
                {{"n", nota}}),
              693);
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}}),
              2);

    // 33.33 %, 33.33 % and 33.34 % of 100.01, each to the cent, due by the billing date plus the form's days.
    EXPECT_EQ(linhas("SELECT CODIGO_FORMA_PAGAMENTO, VALOR, DATA, CODIGO_EMPENHO, SITUACAO_PAGAMENTO FROM "
                     "KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :a AND SEQUENCIAL_NOTA_ENTRADA = :n "
                     "ORDER BY ID_ACERTO_FORMA_PAGAMENTO",
                     {{"a", acerto}, {"n", nota}}),
              "1:33.33:18/12/2026:701:C 30:33.33:17/01/2027:702:C 60:33.34:16/02/2027:702:C");
    EXPECT_EQ(c->campos.acerto_forma_pagamento,
              n("SELECT MAX(ID_ACERTO_FORMA_PAGAMENTO) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO"));

    // Once titles exist for the lines, the next save puts the remainder (100.01 - 100.00) on the
    // line of the smallest title.
    for (int titulo : {903, 901, 902}) {
        exec("INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA) "
             "VALUES (:t, 1, 0, :n)",
             {{"t", titulo}, {"n", nota}});
        exec("UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET SEQUENCIAL_TITULO_PAGAR = :t WHERE ID_ACERTO_FORMA_PAGAMENTO = "
             "(SELECT MIN(ID_ACERTO_FORMA_PAGAMENTO) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :a "
             "AND SEQUENCIAL_TITULO_PAGAR IS NULL)",
             {{"t", titulo}, {"a", acerto}});
    }
    c->Q_Acerto->Edit();
    c->grava();
    EXPECT_EQ(linhas("SELECT SEQUENCIAL_TITULO_PAGAR, VALOR FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO "
                     "WHERE ID_ACERTO = :a ORDER BY SEQUENCIAL_TITULO_PAGAR",
                     {{"a", acerto}}),
              "901:33.34 902:33.34 903:33.33");
    EXPECT_EQ(orfaos(acerto), 0);
}

}  // namespace
}  // namespace billing_test
