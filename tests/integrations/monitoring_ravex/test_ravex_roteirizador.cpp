// The route planner's registrations on the demo: the order 202003 of a client
// without any Ravex id, the vehicle 202001 of 27000 kg and 90 m³ whose owner
// has a document; and the four checks the route import applies.

#include "tests/integrations/monitoring_ravex/ravex_teste.h"

#include <ui/guard.h>

#include <ostream>

namespace {

using namespace ravex_teste;
using integracao::monitoramento::ravex::RotaRavex;

// Adds the two things the order tests share, the press for a list of orders and the reading of an
// order's integration state. The vehicle tests build the form themselves and set its vehicle.
class Roteirizador : public RavexTest {
protected:
    // The orders reach the form through the rows of key 1 in CLAUSULA_IN and not as arguments. The
    // rows of an earlier call are deleted first, or its orders would be sent again. The form is
    // returned after the press, so its lines can be read.
    std::unique_ptr<Frame> pedidos(std::initializer_list<double> lista = {202003}) {
        exec("DELETE KARVO.CLAUSULA_IN WHERE CHAVE = 1");
        for (double p : lista) exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :p)", {{"p", p}});
        auto f = tela();
        f->btnEnviaPedidosClick();
        return f;
    }
    // Gives an empty text when there is no state to read; the table of faults uses that for an
    // order that never got its integration row.
    QString situacaoIntegracao(double pedido = 202003) {
        return valor("SELECT SITUACAO_INTEGRACAO FROM KARVO_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = :p",
                     {{"p", pedido}})
            .toString();
    }
};

TEST_F(Roteirizador, TheOrderSendRegistersEachMissingPieceInOrderAndMarksTheOrder) {
    auto f = pedidos();
    EXPECT_TRUE(f->em(kVermelho).isEmpty()) << f->memo().toStdString();
    const QStringList ordem = ravex.ordem();
    // Nine requests: group, state, city and point, two products, the order and its two items. An
    // ASSERT, because the slices and the indexes below rely on the count.
    ASSERT_EQ(ordem.size(), 9) << ordem.join(QChar(10)).toStdString() << f->memo().toStdString();
    EXPECT_EQ(ordem.mid(0, 4), (QStringList{"POST /api/grupo-referencia", "GET /api/pais/Brasil/estado/MT",
                                             QString::fromUtf8("GET /api/estado/51/cidade/Barra do Garças"),
                                             "POST /api/ponto-referencia"}));
    // The fake numbers its registrations in turn: group RX-1, point RX-2, products RX-3 and RX-4,
    // order RX-5. The items must therefore go under RX-5; the lookups of state and city take no
    // number.
    EXPECT_EQ(ordem.mid(4), (QStringList{"POST /api/produto", "POST /api/produto", "POST /api/pedido",
                                         "POST /api/pedido/RX-5/item", "POST /api/pedido/RX-5/item"}));
    // The city is one path segment.
    const auto cidade = ravex.recebidas(fakes::Ravex::kCidade);
    ASSERT_EQ(cidade.size(), 1);
    // The raw path shows the encoding: the blanks become %20 and the ç its two UTF-8 bytes,
    // %C3%A7. The decoded path in the list above would not show a wrong encoding.
    EXPECT_EQ(cidade[0].rawPath, "/api/estado/51/cidade/Barra%20do%20Gar%C3%A7as");

    // What the planner got: the type's name, the point with the ids just found, the order's weight.
    EXPECT_EQ(corpo(ravex.recebidas(fakes::Ravex::kGrupoReferencia)[0])["nome"].toString(), QString::fromUtf8("Açougue"));
    const QJsonObject ponto = corpo(ravex.recebidas(fakes::Ravex::kPontoReferencia)[0]);
    // The city id comes from the lookup and the group id from the first registration, so both
    // answers had to be read before the point could be sent.
    EXPECT_EQ(ponto["cidadeId"].toString(), "5101803");
    EXPECT_EQ(ponto["grupoReferenciaId"].toString(), "RX-1");
    EXPECT_EQ(ponto["telefone"].toString(), "66999112020");
    EXPECT_EQ(ponto["endereco"].toString(), "Rua Waldir Rabelo, 310");
    EXPECT_EQ(ponto["cep"].toString(), "78600050");
    const auto pedido = ravex.recebidas(fakes::Ravex::kPedido, "POST");
    ASSERT_EQ(pedido.size(), 1);
    // Compared as a list, so the order of the members counts as well as their names.
    EXPECT_EQ(membros(pedido[0]), (QStringList{"numero", "estimativaEntrega", "dataPedido", "pesoBruto", "pesoLiquido",
                                               "valorPedido", "observacoes", "unidadeId", "pontoReferenciaId"}));
    EXPECT_EQ(corpo(pedido[0])["pesoBruto"].toString(), "230.50") << "the sum over the order's products";
    EXPECT_EQ(corpo(pedido[0])["pesoLiquido"].toString(), "230.50");
    EXPECT_EQ(corpo(pedido[0])["valorPedido"].toString(), "6309.66");
    EXPECT_EQ(corpo(pedido[0])["pontoReferenciaId"].toString(), "RX-2");
    // Only the time is checked, since the date is not pinned in this test.
    EXPECT_TRUE(corpo(pedido[0])["estimativaEntrega"].toString().endsWith("T08:00:00.000Z"));
    const auto itens = ravex.recebidas(fakes::Ravex::kItensPedido);
    EXPECT_EQ(corpo(itens[0])["produtoId"].toString(), "RX-3");
    // Numbers go as text, and not all in one form: the quantity has a decimal comma, the unit
    // price in the same body a point.
    EXPECT_EQ(corpo(itens[1])["quantidade"].toString(), "80,5");
    EXPECT_EQ(corpo(itens[1])["valorUnitario"].toString(), "35.71");

    // Every id where the Part keeps it.
    EXPECT_EQ(valor("SELECT ID_INTEGRACAO_RAVEX FROM KARVO_FIN.TIPO_CLIENTE WHERE SEQUENCIAL_TIPO_CLIENTE = 202002")
                  .toString(),
              "RX-1");
    // Joins the three ids in one text, so one query checks the state, the city and the point; a
    // missing one would leave its place empty.
    EXPECT_EQ(valor("SELECT ID_UF_RAVEX || '/' || ID_CIDADE_RAVEX || '/' || ID_INTEGRACAO_RAVEX FROM KARVO_FIN.CLIENTE "
                    " WHERE CODIGO_CLIENTE = 202003")
                  .toString(),
              "51/5101803/RX-2");
    EXPECT_EQ(valor("SELECT ID_INTEGRACAO_RAVEX FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 202003").toString(),
              "RX-5");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 202003 "
                    "   AND ID_INTEGRACAO_RAVEX IS NOT NULL")
                  .toInt(),
              2);
    EXPECT_EQ(situacaoIntegracao(), "E");
    // The two columns are joined: the file name API and the order's situation F.
    EXPECT_EQ(valor("SELECT NOME_ARQUIVO || SITUACAO_PEDIDO FROM KARVO_VEN.PEDIDO_INTEGRACAO "
                    " WHERE SEQUENCIAL_PEDIDO = 202003")
                  .toString(),
              "APIF");
    EXPECT_TRUE(f->em(kVerde).contains(QString::fromUtf8("Pedido 202003 integrado com sucesso...")));
    EXPECT_EQ(f->linhas.back().texto, QString(36, u'.'));

    // Again: nothing to send, the row stays one.
    ravex.server().clearRequests();
    // All ids are stored by now, so each step finds its piece registered and is passed over. The
    // order is still reported as integrated, and its row is reused.
    auto g = pedidos();
    EXPECT_TRUE(ravex.ordem().isEmpty()) << ravex.ordem().join('\n').toStdString();
    EXPECT_TRUE(g->em(kPreto).contains(QString::fromUtf8("Cidade e Estado já parametrizados...")));
    EXPECT_TRUE(g->em(kVerde).contains(QString::fromUtf8("Pedido 202003 integrado com sucesso...")));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = 202003").toInt(), 1);
}

// An order with a delivery place is located by that place and not by its client. The refused item
// then shows where a press stops and what the next one takes up.
TEST_F(Roteirizador, ADeliveryPlaceWithAStateTakesTheIdsAndAFailedItemLeavesTheOrderOpen) {
    // The city's code is any one of MT, but the name is fixed as Cuiabá, so the lookup below shows
    // which of the two addresses was used.
    exec("INSERT INTO KARVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, BAIRRO, "
         "CODIGO_CIDADE, CIDADE) SELECT 202001, 202003, 'Rua Goiás', '12', 'Centro', CODIGO_CIDADE, 'Cuiabá' "
         "  FROM KARVO_FIN.CIDADE WHERE UF = 'MT' AND ROWNUM = 1");
    exec("UPDATE KARVO_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 202001 WHERE SEQUENCIAL_PEDIDO = 202003");
    // The pending row exists before the press, so the P read afterwards shows that the row was
    // left as it was, not that it was never written.
    exec("INSERT INTO KARVO_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, SITUACAO_PEDIDO, "
         "SITUACAO_INTEGRACAO, NOME_ARQUIVO) VALUES (KARVO_VEN.SQ_PEDIDO_INTEGRACAO.NEXTVAL, 202003, 'F', 'P', 'API')");
    ravex.responde("POST", fakes::Ravex::kItensPedido, fakes::Ravex::falha("Produto inválido"));
    auto f = pedidos();
    EXPECT_EQ(valor("SELECT ID_UF_RAVEX || '/' || ID_CIDADE_RAVEX FROM KARVO_FIN.LOCAL_ENTREGA "
                    " WHERE SEQUENCIAL_LOCAL_ENTREGA = 202001")
                  .toString(),
              "51/5101803");
    // The client keeps no state id: what was found for the delivery place is stored there only.
    EXPECT_TRUE(valor("SELECT ID_UF_RAVEX FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 202003").isNull());
    EXPECT_EQ(ravex.recebidas(fakes::Ravex::kCidade)[0].path, QString::fromUtf8("/api/estado/51/cidade/Cuiabá"));
    // The item refused: no line of its own, the order stays pending and what was registered stays.
    EXPECT_EQ(ravex.recebidas(fakes::Ravex::kItensPedido).size(), 1);
    EXPECT_EQ(situacaoIntegracao(), "P");
    EXPECT_FALSE(f->em(kVerde).contains(QString::fromUtf8("Pedido 202003 integrado com sucesso...")));
    // The order's own id is kept although its items failed. The next press relies on it to avoid
    // registering the order twice.
    EXPECT_FALSE(valor("SELECT ID_INTEGRACAO_RAVEX FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 202003").isNull());

    // The next press sends only the items.
    ravex.responde("POST", fakes::Ravex::kItensPedido, fakes::Ravex::sucesso("IT-1"));
    ravex.server().clearRequests();
    auto g = pedidos();
    // Two requests, one for each item; group, point, products and order are found by their stored
    // ids.
    EXPECT_EQ(ravex.ordem().size(), 2) << ravex.ordem().join('\n').toStdString();
    EXPECT_EQ(situacaoIntegracao(), "E");
}

// One faulty answer in the order send and how far the press gets with it. The counts are those of
// an order whose full run takes nine requests.
struct FalhaRegistro {
    const char* nome;
    const char* caminho;
    const char* metodo;
    fakes::Answer resposta;
    const char* linha;  // the red line begins so; empty: none
    // Places the fault in the sequence: 1 stops at the group, 4 at the point, 5 at the first
    // product, 7 at the order after two products; 9 is a full run.
    int enviados;  // requests after the token
    bool erro;
    // E after a full run, empty when the press stopped before the order had its integration row.
    const char* situacao;  // of the order's integration row
};

// Named in the test list by its case, not by its bytes.
void PrintTo(const FalhaRegistro& c, std::ostream* os) { *os << c.nome; }

// Runs the same press once for each row of the table, each on a newly set up fixture, so one fault
// leaves nothing behind for the next.
class FalhasRegistro : public Roteirizador, public ::testing::WithParamInterface<FalhaRegistro> {};

TEST_P(FalhasRegistro, EachRegistrationFaultGivesItsLineAndItsEnd) {
    const FalhaRegistro& c = GetParam();
    // Replaces a single answer before the press; the other paths keep their good ones, so the stop
    // is due to this fault alone.
    ravex.responde(QByteArray(c.metodo), QString::fromLatin1(c.caminho), c.resposta);
    auto f = pedidos();
    EXPECT_EQ(f->vErro, c.erro) << f->memo().toStdString();
    const QString linha = QString::fromUtf8(c.linha);
    if (linha.isEmpty()) {
        EXPECT_TRUE(f->em(kVermelho).isEmpty()) << f->memo().toStdString();
    } else {
        // An ASSERT, since first() on an empty list must not be reached.
        ASSERT_FALSE(f->em(kVermelho).isEmpty());
        EXPECT_TRUE(f->em(kVermelho).first().startsWith(linha)) << f->em(kVermelho).first().toStdString();
    }
    EXPECT_EQ(ravex.ordem().size(), c.enviados) << ravex.ordem().join(QChar(10)).toStdString();
    EXPECT_EQ(situacaoIntegracao(), QString::fromLatin1(c.situacao));
}

// Two kinds of fault: a refusal of the group or the state is passed over, with no red line and all
// nine requests sent, while an unreadable or late answer, or a refused point or product, ends the
// press with an error.
INSTANTIATE_TEST_SUITE_P(
    Ravex, FalhasRegistro,
    ::testing::Values(
        // A refused group or an unknown state go on without their id.
        FalhaRegistro{"group refused", fakes::Ravex::kGrupoReferencia, "POST", fakes::Ravex::falha("x"), "", 9, false,
                      "E"},
        FalhaRegistro{"group not an object", fakes::Ravex::kGrupoReferencia, "POST", fakes::Ravex::json("[]"),
                      "Atenção! Falha no Envio do Grupo de Referência - [], verifique", 1, true, ""},
        FalhaRegistro{"state not found", fakes::Ravex::kEstado, "GET", fakes::Ravex::falha("x"), "", 9, false, "E"},
        FalhaRegistro{"state stalls", fakes::Ravex::kEstado, "GET", fakes::Answer{200, {}, "{}", 1000},
                      "Atenção! Falha no ObterEstado - Tempo limite esgotado", 2, true, ""},
        FalhaRegistro{"point refused", fakes::Ravex::kPontoReferencia, "POST", fakes::Ravex::falha("cnpj"),
                      "Atenção! Falha no Envio do Ponto de Referência - {\"success\":false", 4, true, ""},
        FalhaRegistro{"product refused", fakes::Ravex::kProduto, "POST", fakes::Ravex::falha("x", 400),
                      "Atenção! Falha no Envio do Produto - ", 5, true, ""},
        FalhaRegistro{"order garbage", fakes::Ravex::kPedido, "POST", fakes::Ravex::json("nope"),
                      "Atenção! Falha no Envio do Pedido - nope, verique", 7, true, ""}),
    [](const ::testing::TestParamInfo<FalhaRegistro>& i) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the blanks
        // are replaced: "state not found" becomes state_not_found. The cases must use no other
        // signs and stay distinct.
        std::string n = i.param.nome;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(Roteirizador, AClientWithoutACityIdStopsBeforeThePoint) {
    ravex.responde("GET", fakes::Ravex::kCidade, fakes::Ravex::falha("Cidade desconhecida"));
    auto f = pedidos();
    // The refused lookup is shown as a highlighted notice; the red line comes from the missing
    // city id, which the point needs.
    EXPECT_TRUE(f->em(kDestaque).contains(QString::fromUtf8("Cidade não encontrada")));
    EXPECT_EQ(f->em(kVermelho), QStringList{QString::fromUtf8(
                                    "cidadeId não encontrada, verifique se a cidade informada do cliente possui "
                                    "cadastro na plataforma Ravex e envie novamente.")});
    EXPECT_TRUE(ravex.recebidas(fakes::Ravex::kPontoReferencia).isEmpty());
    // The state found before the failure stays stored, so what was learned is not lost when the
    // press stops.
    EXPECT_EQ(valor("SELECT ID_UF_RAVEX FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 202003").toString(), "51");
}

TEST_F(Roteirizador, TheVehicleSendRegistersTheFleetTypeTheCarrierAndTheVehicle) {
    auto f = tela();
    // The vehicle is handed over on the form, before the press; the list of orders plays no part
    // here.
    f->vCodigoEquipamento = 202001;
    f->btnEnviaCargaClick();
    EXPECT_TRUE(f->em(kVermelho).isEmpty()) << f->memo().toStdString();
    EXPECT_EQ(ravex.ordem(), (QStringList{"POST /api/tipo-veiculo", "GET /api/transportadora/documento/12.345.678/0001-95",
                                          "POST /api/veiculo"}));
    // The slash in the owner's document is sent as %2F. Left as it is, it would split the document
    // into two path segments; the decoded path above cannot show the difference.
    EXPECT_EQ(ravex.recebidas(fakes::Ravex::kTransportadora)[0].rawPath,
              "/api/transportadora/documento/12.345.678%2F0001-95");
    const QJsonObject tipo = corpo(ravex.recebidas(fakes::Ravex::kTipoVeiculo)[0]);
    // The type is registered with the figures of the vehicle itself, so weight and volume appear
    // again in the vehicle's body below.
    EXPECT_EQ(tipo["peso"].toString(), "27000");
    EXPECT_EQ(tipo["cubagem"].toString(), "90");
    EXPECT_EQ(tipo["tara"].toString(), "15500");
    const auto veiculo = ravex.recebidas(fakes::Ravex::kVeiculo);
    EXPECT_EQ(membros(veiculo[0]), (QStringList{"transportadoraId", "tipoVeiculoId", "frota", "placa", "peso",
                                                "cubagem", "tara", "eixos", "spot", "estrangeiro"}));
    const QJsonObject v = corpo(veiculo[0]);
    EXPECT_EQ(v["peso"].toString(), "27000");
    EXPECT_EQ(v["cubagem"].toString(), "90");
    EXPECT_EQ(v["transportadoraId"].toString(), "TR-88") << "the carrier just found";
    // The type is the first registration and takes RX-1, the vehicle the second and takes RX-2.
    // The carrier is only looked up, so its TR-88 is outside that numbering.
    EXPECT_EQ(v["tipoVeiculoId"].toString(), "RX-1");
    EXPECT_EQ(v["placa"].toString(), "QRX-2A20");
    EXPECT_EQ(v["eixos"].toString(), "3");
    EXPECT_EQ(valor("SELECT ID_INTEGRACAO_RAVEX FROM KARVO_FRO.PROPRIETARIO WHERE CODIGO_PROPRIETARIO = 202001")
                  .toString(),
              "TR-88");
    EXPECT_EQ(valor("SELECT ID_INTEGRACAO_RAVEX FROM KARVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 202001")
                  .toString(),
              "RX-2");
    EXPECT_EQ(logs().back().identificador, QString::fromUtf8("RX-2 INCLUSÃO"));

    // Registered: only the carrier is looked up again.
    ravex.server().clearRequests();
    // Type and vehicle are passed over by their stored ids. The carrier's id is stored too, yet it
    // is asked for again, hence one request and not none.
    auto g = tela();
    g->vCodigoEquipamento = 202001;
    g->btnEnviaCargaClick();
    EXPECT_EQ(ravex.ordem().size(), 1);
}

TEST_F(Roteirizador, AVehicleWithoutOwnerOrNoneHandedOverSendsNothing) {
    // The owner stays empty for both passes: the first has a vehicle without an owner, the second
    // no vehicle at all. Both must stop before the first request.
    exec("UPDATE KARVO_FRO.EQUIPAMENTO SET CODIGO_PROPRIETARIO = NULL WHERE CODIGO_EQUIPAMENTO = 202001");
    for (const QVariant& codigo : {QVariant(202001), QVariant()}) {
        auto f = tela();
        f->vCodigoEquipamento = codigo;
        f->btnEnviaCargaClick();
        EXPECT_TRUE(ravex.ordem().isEmpty());
        ASSERT_FALSE(f->em(kVermelho).isEmpty());
        EXPECT_TRUE(f->em(kVermelho).first().startsWith(QString::fromUtf8("Atenção! Veículo ")));
    }
}

TEST_F(Roteirizador, AnUnknownCarrierRegistersNoVehicle) {
    ravex.responde("GET", fakes::Ravex::kTransportadora, fakes::Ravex::falha("Transportadora não encontrada"));
    auto f = tela();
    f->vCodigoEquipamento = 202001;
    f->btnEnviaCargaClick();
    // An unknown carrier is an answer and not a fault: the flag stays false, the notice is
    // highlighted, no red line appears and the vehicle is not sent.
    EXPECT_FALSE(f->vExisteTransportadora);
    EXPECT_TRUE(f->em(kDestaque).contains(QString::fromUtf8("Transportadora não localizada")));
    EXPECT_TRUE(ravex.recebidas(fakes::Ravex::kVeiculo).isEmpty());
    EXPECT_TRUE(valor("SELECT ID_INTEGRACAO_RAVEX FROM KARVO_FRO.PROPRIETARIO WHERE CODIGO_PROPRIETARIO = 202001")
                    .isNull());
    EXPECT_TRUE(f->em(kVermelho).isEmpty());
}

TEST_F(Roteirizador, TheImportsChecksReportTheOrderAndTheVehicle) {
    // Two orders that differ in their situation, C and R. Both must count as cancelled in the
    // cases below.
    exec("INSERT INTO KARVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, DATA_EMISSAO, SITUACAO) "
         "VALUES (202009, 2020, 202009, SYSDATE, 'C')");
    exec("INSERT INTO KARVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, DATA_EMISSAO, SITUACAO) "
         "VALUES (202010, 2020, 202010, SYSDATE, 'R')");
    auto f = tela();
    RotaRavex rota;
    // The expected answer of each of the three order checks. 999999 does not exist and counts as
    // another company's order, so an unknown number is refused by the first check and passes the
    // other two.
    struct Caso {
        double pedido;
        bool outra, vinculado, cancelado;
    } casos[] = {
        {202003, false, false, false}, {202001, false, true, false}, {184001, true, false, false},
        {999999, true, false, false},  {202009, false, false, true}, {202010, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        // One form serves all cases, so the lines are cleared to leave only those of this order.
        f->linhas.clear();
        EXPECT_EQ(rota.PedidoOutraEmpresa(*f, 2020, c.pedido), c.outra);
        EXPECT_EQ(rota.PedidoVinculadoRomaneio(*f, 2020, c.pedido), c.vinculado);
        // 202001 is not looked for among the shipments by this test; it is the number that the
        // refusal has to quote.
        EXPECT_EQ(rota.PedidoCancelado(*f, 2020, c.pedido, 202001), c.cancelado);
        QStringList esperado;
        if (c.outra) esperado << QString::fromUtf8("Pedido não é da empresa corrente");
        if (c.vinculado) esperado << QString::fromUtf8("Pedido já está vinculado a um romaneio");
        if (c.cancelado)
            esperado << QString::fromUtf8("O Pedido %1 está cancelado e não será vinculado ao Romaneio 202001")
                            .arg(c.pedido, 0, 'f', 0);
        EXPECT_EQ(f->em(kVermelho), esperado);
    }

    // The plate without its separators; an inactive vehicle does not count.
    for (const char* placa : {"QRX-2A20", "QRX 2A20", "QRX2A20"})
        EXPECT_EQ(rota.ValidaVeiculoRoteirizador(*f, QString::fromLatin1(placa), 2020, 202001).toInt(), 202001) << placa;
    // The same vehicle that was just found under three spellings is made inactive, so only its
    // state can cause the refusal.
    exec("UPDATE KARVO_FRO.EQUIPAMENTO SET ATIVO_INATIVO = 'I' WHERE CODIGO_EQUIPAMENTO = 202001");
    f->linhas.clear();
    // Stands for the import's own transaction, with a change still pending when the check fails.
    session->begin();
    exec("UPDATE KARVO_VEN.PEDIDO SET OBSERVACAO = 'na importação' WHERE SEQUENCIAL_PEDIDO = 202003");
    // The check does not return an empty value for an unknown vehicle; it throws, so the caller
    // cannot go on with the route.
    EXPECT_THROW(rota.ValidaVeiculoRoteirizador(*f, "QRX2A20", 2020, 202005), EAbort);
    EXPECT_FALSE(session->inTransaction()) << "the import's transaction is committed with the inconsistency";
    EXPECT_EQ(f->em(kVermelho),
              QStringList{QString::fromUtf8("Atenção! Veículo não cadastrado, verifique no console de integração")});
    // The row holds the shipment number that was passed in and the plate as given; the order is 0,
    // as the fault belongs to the whole route.
    EXPECT_EQ(valor("SELECT SEQUENCIAL_ROMANEIO || '|' || DESCRICAO_INCONSISTENCIA || '|' || CODIGO_EMPRESA || '|' || "
                    "SEQUENCIAL_PEDIDO || '|' || PLACA FROM KARVO_VEN.RETORNO_ROTEIRIZADOR_INCONSIS")
                  .toString(),
              QString::fromUtf8("202005|Veículo não cadastrado.|2020|0|QRX2A20"));
    // The change made before the failure is still there, so the transaction was committed and not
    // rolled back. A caller must not count on undoing its earlier work after this exception.
    EXPECT_EQ(valor("SELECT OBSERVACAO FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 202003").toString(),
              QString::fromUtf8("na importação"));
}

}  // namespace
