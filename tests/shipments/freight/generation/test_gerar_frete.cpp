// Freight generated from a shipment's notes on the demo plant: weights,
// the orders' automatic freight, the observations and gerar_frete.
#include "shipments/freight/generation/gerar_frete_regras.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

namespace {

using namespace shipments;

// manual() hands out a complete request that a test may bend one field at a time, and bills()
// gives the count that shows whether GerarFrete wrote anything or left no trace.
class GerarFreteTest : public karvo_test::DemoTest {
protected:
    // Shipment 8811: 88111 (1000 kg, client 7601), 88112 (500 kg, 7602),
    // 88113 (cancelled).
    DadosGeracaoFrete manual() {
        // The live notes weigh 1000 + 500 = 1500 kg, the same as considerar_peso, so each bill's
        // freight weight equals its own notes' weight. At 100,00 a tonne that gives 100,00 and
        // 50,00 before the toll.
        DadosGeracaoFrete d;
        d.sequencial_romaneio = 8811;
        d.id_entidade_remetente = RemetentePadrao(*session, 1);
        d.id_preco_frete = 1;  // 100,00 a tonne, toll 25,00
        d.id_natureza_carga = 1;
        d.quem_paga = 0;
        d.observacao = "CARGA REFRIGERADA";
        d.transportadora = "1";
        d.considerar_peso = 1500;
        d.valor_frete = 100;
        d.peso_nota = 1500;
        d.tipo_frete = 1;
        return d;
    }
    // Counts the bills of all companies, demo ones included, so a test compares it with a count
    // taken beforehand and not with a fixed number.
    int bills() { return conta("SELECT COUNT(*) FROM KARVO_PEC.FRETE_CTRC"); }
};

TEST_F(GerarFreteTest, NoteWeightsLeaveOutCancelledNotes) {
    double peso = 0;
    // Note 88113 is read like the others and must add 0: 1000 + 500 + 0 = 1500. A cancelled note
    // is no error here.
    for (int n : {88111, 88112, 88113}) peso += LePesoNota(*session, n).PESO_NOTA;
    EXPECT_DOUBLE_EQ(peso, 1500);
    EXPECT_DOUBLE_EQ(LePesoNota(*session, 88111).QTDE_ITENS, 50);
    EXPECT_DOUBLE_EQ(LePesoNota(*session, 88113).QTDE_ITENS, 0);
    EXPECT_FALSE(CalculaFreteAutomatico(*session, 1));
    EXPECT_TRUE(CalculaFreteAutomatico(*session, 2));
}

TEST_F(GerarFreteTest, OrdersGrossWeightAddsTaresUnlessTheProductIsCco) {
    // LeFreteAutomatico reads the orders placed in list 0, so the list is emptied first, or
    // leftover entries would change the totals and QTDE_PEDIDOS.
    LimpaLista(*session, 0);
    InsereLista(*session, 0, 8813);
    FreteAutomatico f = LeFreteAutomatico(*session, 8812);
    ASSERT_EQ(f.QTDE_PEDIDOS, 1);
    // 100 + 5 (the batch's tare), 50 + 4 × (0,2 × 10 + 0,5 + 0,1).
    EXPECT_DOUBLE_EQ(f.PESO_BRUTO_TOTAL, 165.4);
    EXPECT_DOUBLE_EQ(f.VALOR_FRETE_TOTAL, 350);
    EXPECT_EQ(f.SEQUENCIAL_TRANSPORTADORA.toInt(), 2);
    EXPECT_EQ(f.pedidos[0].CLIENTE, "Curtume Cuiabano Ltda");

    // A batch without a total tare takes one box's tare.
    exec("UPDATE KARVO_PCP.LOTE_ENTRADA SET TARA_TOTAL = 0");
    // One box's tare is 0,2 × 10 + 0,5 + 0,1 = 2,6. It replaces the batch's 5, while the four
    // boxes still give 50 + 4 × 2,6 = 60,4, so the order comes to 163.
    EXPECT_DOUBLE_EQ(PesoBrutoPedido(*session, 8813), 100 + 2.6 + 60.4);
    exec("UPDATE KARVO_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO = 8811");
    EXPECT_DOUBLE_EQ(PesoBrutoPedido(*session, 8813), 150);
    // Missing figures count 0; an order outside list 0 is not read.
    exec("UPDATE KARVO_VEN.PRODUTO SET TIPO_CLASSIFICACAO = NULL, ID_EMBALAGEM = NULL, EMBALAGEM_INDIVIDUAL = NULL");
    // Without packaging the 2,0 and the 0,5 fall away and 0,1 a box remains: 100,1 + 50,4 = 150,5.
    // A null classification is treated like a product that is not CCO.
    EXPECT_DOUBLE_EQ(PesoBrutoPedido(*session, 8813), 100 + 0.1 + 50 + 4 * 0.1);
    LimpaLista(*session, 0);
    EXPECT_EQ(LeFreteAutomatico(*session, 8812).QTDE_PEDIDOS, 0);
}

TEST_F(GerarFreteTest, SenderAndObservations) {
    // A company without a default sender, such as 99 below, gives a null variant and no exception,
    // so isNull() has to be tested before the sender is read.
    const QVariant remetente = RemetentePadrao(*session, 1);
    ASSERT_FALSE(remetente.isNull());
    EXPECT_EQ(LeRemetente(*session, remetente).NOME, "Frigorífico Vale Verde Ltda - Frota");
    EXPECT_TRUE(RemetentePadrao(*session, 99).isNull());

    EXPECT_EQ(ObservacaoPadrao(*session, 1), "MERCADORIA TRANSPORTADA SOB REFRIGERACAO");
    EXPECT_THROW(ObservacaoPadrao(*session, 3), RecusaFreteCTRC);

    EXPECT_EQ(ObservacaoTransporte(*session, "OBS. ", "1", 8811),
              "OBS. TRANSPORTE SUBCONTRATADO COM Transportes Cerrado Ltda, PROPRIETARIA DO VEICULO MARCA VOLVO, "
              "PLACA QBC2E45, UF MT");
    // An empty or "0" carrier counts as not given, while "2" and "999" are given but not accepted,
    // hence two messages. The trailing space belongs to the compared text.
    struct Caso {
        const char* transportadora;
        const char* mensagem;
    } casos[] = {{"", "Informe a Transportadora!"},
                 {"0", "Informe a Transportadora!"},
                 {"2", "Observação não permitida para esta Transportadora! "},
                 {"999", "Observação não permitida para esta Transportadora! "}};
    for (const Caso& c : casos) {
        try {
            ObservacaoTransporte(*session, "", c.transportadora, 8811);
            ADD_FAILURE() << c.transportadora;
        } catch (const RecusaFreteCTRC& r) {
            EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.transportadora;
        }
    }
}

// One pending bill per recipient, with the passed data, NOTAS_MANIFESTO and
// the transported notes; all or nothing.
TEST_F(GerarFreteTest, GeneratesOnePendingBillPerRecipientAsOne) {
    const int antes = bills();
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.FRETE_CTRC", "KARVO_PEC.FRETE_CTRC_NOTA"});
    h.sample = [](int n) { return n % 6 == 1; };  // the body has many points; every sixth fails in turn
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) {
            // A failure after the first recipient's bill must take that bill back too, so the
            // count may not move at all.
            EXPECT_EQ(bills(), antes);
            return;
        }
        ASSERT_EQ(bills(), antes + 2);
        // NOTAS_MANIFESTO tells the generated bills from the demo ones, except bill 11, which is
        // left out by its id. Ordering by number puts client 7601's bill first, and the value
        // indexes below follow the column order.
        auto q = session->prepare(
            "SELECT NUMERO_CTRC, SITUACAO, PESO_FRETE, VALOR_SUBTOTAL, VALOR_PEDAGIO, VALOR_TOTAL, NOTAS_MANIFESTO, QUEMPAGA, "
            "TIPO_PRECO, TRANSPORTADORA, PLACA, MARCA_VEICULO, OBSERVACAO, "
            "(SELECT COUNT(*) FROM KARVO_PEC.FRETE_CTRC_NOTA N WHERE N.ID_FRETE_CTRC = F.ID_FRETE_CTRC) "
            "FROM KARVO_PEC.FRETE_CTRC F WHERE NOTAS_MANIFESTO IS NOT NULL AND ID_FRETE_CTRC <> 11 ORDER BY NUMERO_CTRC");
        q->execute();
        ASSERT_TRUE(q->next());
        EXPECT_EQ(q->value(0).toInt(), 104);  // company 1 numbers apart: 101 to 103 exist
        EXPECT_EQ(q->value(1).toString(), "P");
        EXPECT_DOUBLE_EQ(q->value(2).toDouble(), 1000);
        EXPECT_DOUBLE_EQ(q->value(3).toDouble(), 100);
        EXPECT_DOUBLE_EQ(q->value(4).toDouble(), 25);
        EXPECT_DOUBLE_EQ(q->value(5).toDouble(), 125);
        EXPECT_EQ(q->value(6).toString(), "5201");  // the cancelled 5203 is left out
        EXPECT_EQ(q->value(7).toInt(), 0);
        EXPECT_EQ(q->value(8).toInt(), 1);
        EXPECT_EQ(q->value(9).toInt(), 1);
        EXPECT_EQ(q->value(10).toString(), "QBC2E45");
        EXPECT_EQ(q->value(11).toString(), "VOLVO");
        EXPECT_EQ(q->value(12).toString(), "CARGA REFRIGERADA");
        EXPECT_EQ(q->value(13).toInt(), 1);
        ASSERT_TRUE(q->next());
        EXPECT_EQ(q->value(0).toInt(), 105);
        EXPECT_DOUBLE_EQ(q->value(2).toDouble(), 500);
        EXPECT_DOUBLE_EQ(q->value(3).toDouble(), 50);
        EXPECT_EQ(q->value(6).toString(), "5202");
    };
    // The cancelled note is passed on purpose: GerarFrete itself has to leave it out.
    h.run([&] { GerarFrete(*session, {88111, 88112, 88113}, manual()); });
}

TEST_F(GerarFreteTest, SharesTheWeightToConsiderAndTheAutomaticTotal) {
    // Two notes of one recipient make one bill.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 7601 WHERE SEQUENCIAL_NOTA_SAIDA = 88112");
    DadosGeracaoFrete d = manual();
    d.considerar_peso = 1200;
    // Zero means that no price was chosen, and it is stored as null.
    d.id_preco_frete = 0;
    GerarFrete(*session, {88111, 88112}, d);
    EXPECT_EQ(scalar("SELECT NOTAS_MANIFESTO FROM KARVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 104 AND CODIGO_EMPRESA = 1")
                  .toString(),
              "5201,5202");
    EXPECT_DOUBLE_EQ(
        scalar("SELECT PESO_FRETE FROM KARVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 104 AND CODIGO_EMPRESA = 1").toDouble(),
        1200);
    EXPECT_TRUE(scalar("SELECT ID_PRECO_FRETE FROM KARVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 104 AND CODIGO_EMPRESA = 1")
                    .isNull());

    // Company 2 computes automatically: valor_frete is the total, shared by weight.
    exec("UPDATE KARVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 7602 WHERE SEQUENCIAL_NOTA_SAIDA = 88112");
    // The notes go before their bill, because the subquery finds them through it. Removing bill
    // 104 also frees its number, so the next run gives 104 and 105 again.
    exec(
        "DELETE FROM KARVO_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC IN (SELECT ID_FRETE_CTRC FROM KARVO_PEC.FRETE_CTRC "
        "WHERE NUMERO_CTRC = 104 AND CODIGO_EMPRESA = 1)");
    exec("DELETE FROM KARVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 104 AND CODIGO_EMPRESA = 1");
    d.considerar_peso = 1500;
    d.valor_frete = 100;  // 66,67 and 33,33
    GerarFrete(*session, {88111, 88112}, d);
    // The rounded shares, 100 × 1000 / 1500 and 100 × 500 / 1500, must still add up to the total
    // without losing a cent.
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(VALOR_SUBTOTAL) FROM KARVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC IN (104, 105) "
                            "AND CODIGO_EMPRESA = 1")
                         .toDouble(),
                     100);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT VALOR_SUBTOTAL FROM KARVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 104 AND CODIGO_EMPRESA = 1")
            .toDouble(),
        66.67);
}

TEST_F(GerarFreteTest, RefusalsWriteNothing) {
    const int antes = bills();
    // A blank carrier is refused like an empty one or "0". RecusaFreteCTRC is the rules' own
    // refusal, while the cases further down surface as database errors.
    for (const char* t : {"", "0", " "}) {
        DadosGeracaoFrete d = manual();
        d.transportadora = t;
        EXPECT_THROW(GerarFrete(*session, {88111}, d), RecusaFreteCTRC);
    }
    // Only cancelled notes, an unknown shipment, a sender without a city: the
    // database refuses and nothing stays, not even the selection.
    DadosGeracaoFrete d = manual();
    EXPECT_THROW(GerarFrete(*session, {88113}, d), hostdb::Error);
    d.sequencial_romaneio = 9999;
    EXPECT_THROW(GerarFrete(*session, {88111}, d), hostdb::Error);
    // Starts from a fresh request, or the unknown shipment 9999 would still be in it and hide the
    // sender's case.
    d = manual();
    exec("UPDATE KARVO_VEN.ENTIDADE SET CIDADE = 'Nenhures' WHERE ID_ENTIDADE = :E", {{"E", d.id_entidade_remetente}});
    EXPECT_THROW(GerarFrete(*session, {88111, 88112}, d), hostdb::Error);
    // Checked once after all the refusals: each call must have undone its writes and ended its own
    // transaction.
    EXPECT_EQ(bills(), antes);
    EXPECT_FALSE(session->inTransaction());
}

}  // namespace
