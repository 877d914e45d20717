// The Ravex trip on the demo shipment 202001 (two orders, two authorised
// notes of three items, one note with a CT-e): the send stores every id and
// resumes where it stopped, the cancellation empties them, and each fault of
// the peer gives its red line and stores nothing.

#include "tests/integrations/monitoring_ravex/ravex_teste.h"

#include "tests/support/fault_harness.h"

#include <QTcpServer>

namespace {

using namespace ravex_teste;

// Two sends run on the same shipment. The first starts without stored ids and posts each piece;
// the second uses a new frame, which must find those ids in the tables and post nothing.
TEST_F(RavexTest, SendStoresTheTripDeliveriesNotesAndItemsThenASecondSendOnlyHighlights) {
    auto f = tela();
    EXPECT_EQ(f->caption(), QString::fromUtf8("Integração Monioramento de Viagem - Ravex"));
    f->btn_EnviaClick();
    EXPECT_TRUE(f->em(kVermelho).isEmpty()) << f->memo().toStdString();
    EXPECT_TRUE(f->vViagemFaturada);
    EXPECT_EQ(f->em(kVerde).last(), QString::fromUtf8("Notas Fiscal Concluída"));

    const QStringList ids = idsViagem();
    // The ids come as trip, two deliveries, two notes and three items: 1 + 2 + 2 + 3 = 8. The size
    // is asserted because the lines below index into the list.
    ASSERT_EQ(ids.size(), 8);
    for (const QString& id : ids) EXPECT_TRUE(id.startsWith("RX-")) << ids.join(' ').toStdString();
    // A set drops duplicates, so eight distinct values show that no id was written to two rows.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 8);

    // The token, then the trip, the deliveries (by loading order, descending), the notes and their items.
    const auto token = ravex.recebidas(fakes::Ravex::kAuth);
    // The token request is checked by itself because ordem() does not list it. One token serves
    // the whole send.
    ASSERT_EQ(token.size(), 1);
    EXPECT_EQ(token[0].body, "password=demo&username=karvo.ravex&grant_type=password");
    const QString viagem = ids[0], entrega1 = ids[1], entrega2 = ids[2], nota1 = ids[3], nota2 = ids[4];
    // Parents come before children because each path carries the ids above it: a delivery needs
    // the trip id, a note needs its delivery id, an item needs both. Both deliveries are posted
    // before the first note, and each note is followed at once by its own items, two for the first
    // note and one for the second. The trip and each delivery are looked up before they are
    // posted; notes and items are posted directly.
    EXPECT_EQ(ravex.ordem(),
              (QStringList{"GET /api/viagem-faturada/identificador/202001", "POST /api/viagem-faturada",
                           "GET /api/viagem-faturada/" + viagem + "/entrega/ponto-referencia/88101",
                           "POST /api/viagem-faturada/" + viagem + "/entrega",
                           "GET /api/viagem-faturada/" + viagem + "/entrega/ponto-referencia/88102",
                           "POST /api/viagem-faturada/" + viagem + "/entrega",
                           "POST /api/viagem-faturada/" + viagem + "/entrega/" + entrega1 + "/nota-fiscal",
                           "POST /api/viagem-faturada/" + viagem + "/entrega/" + entrega1 + "/nota-fiscal/" + nota1 +
                               "/item",
                           "POST /api/viagem-faturada/" + viagem + "/entrega/" + entrega1 + "/nota-fiscal/" + nota1 +
                               "/item",
                           "POST /api/viagem-faturada/" + viagem + "/entrega/" + entrega2 + "/nota-fiscal",
                           "POST /api/viagem-faturada/" + viagem + "/entrega/" + entrega2 + "/nota-fiscal/" + nota2 +
                               "/item"}));

    // The trip's members in the table's order, weights with a point, the distance as the dataset writes it.
    const auto trip = ravex.recebidas(fakes::Ravex::kViagem, "POST");
    ASSERT_EQ(trip.size(), 1);
    // The list is compared in sequence, so a missing, renamed, added or moved member fails the
    // test.
    EXPECT_EQ(membros(trip[0]),
              (QStringList{"identificador", "estimativaInicio", "estimativaFim", "temperaturaMinima",
                           "temperaturaMaxima", "produto", "observacoes", "tipo", "pesoBrutoTotal", "pesoLiquidoTotal",
                           "valor", "numeroOrdemCarregamento", "kmEstimado", "quantidadeCaixas", "possuiOrdemEspecial",
                           "divisaoEmpresarial", "computarIndicador", "origemId", "destinoId", "tabelaFreteId",
                           "motoristaId", "embarcadorId", "unidadeId", "cooperativaId", "transportadoraId",
                           "veiculoId", "viagemPlanejadaId", "projetoId"}));
    const QJsonObject t = corpo(trip[0]);
    // Numbers travel as strings without trailing zeros, so 1210 has no decimals and 42496.3 has
    // one. The distance differs from them by keeping its comma.
    EXPECT_EQ(t["pesoBrutoTotal"].toString(), "1234.5");
    EXPECT_EQ(t["pesoLiquidoTotal"].toString(), "1210");
    EXPECT_EQ(t["valor"].toString(), "42496.3");
    EXPECT_EQ(t["kmEstimado"].toString(), "10,5");
    EXPECT_EQ(t["tipo"].toString(), "DIS");
    EXPECT_EQ(t["embarcadorId"].toString(), "4402");
    EXPECT_EQ(t["unidadeId"].toString(), "7310");
    // This member must be a real JSON boolean, unlike the neighbouring values, which are strings.
    EXPECT_TRUE(t["possuiOrdemEspecial"].isBool());
    // Only the shape of the timestamp is checked: date, T, time, three digits of milliseconds and
    // a closing Z.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$")
                    .match(t["estimativaInicio"].toString())
                    .hasMatch())
        << t["estimativaInicio"].toString().toStdString();

    // The CT-e goes only with the note of the order that has one.
    const auto notas = ravex.recebidas(fakes::Ravex::kNotas, "POST");
    // Notes arrive in the order they were posted, so index 0 is the note without a CT-e and index
    // 1 the one that has it.
    ASSERT_EQ(notas.size(), 2);
    EXPECT_FALSE(corpo(notas[0]).contains("numeroCte"));
    EXPECT_EQ(corpo(notas[1])["numeroCte"].toString(), "2020");
    EXPECT_EQ(corpo(notas[1])["valorCte"].toString(), "17497.9");
    EXPECT_TRUE(corpo(notas[1])["dataEmissaoCte"].toString().endsWith("T06:00:00.000Z"));
    // The order number member holds the delivery id Ravex returned for that order, not the order's
    // own key in the database.
    EXPECT_EQ(corpo(notas[1])["numeroPedido"].toString(), entrega2);
    const auto entregas = ravex.recebidas(fakes::Ravex::kEntregas, "POST");
    EXPECT_EQ(corpo(entregas[0])["pesoBruto"].toString(), "734.5");
    EXPECT_EQ(corpo(entregas[0])["cidade"].toString(), QString::fromUtf8("Barra do Garças/MT"));
    EXPECT_EQ(corpo(entregas[0])["tipoCliente"].toString(), "Supermercado");
    EXPECT_TRUE(corpo(entregas[0])["dataEstimadaInicioEntrega"].isNull());
    EXPECT_EQ(corpo(entregas[0])["sequencia"].toString(), "1");

    // Log rows: one per success, keyed as each request keys it.
    const auto l = logs();
    QStringList recursos;
    for (const Log& r : l) recursos << r.recurso;
    // Nine rows are one for the token and eight for the posts. The three look-ups of the first
    // send leave no row.
    EXPECT_EQ(recursos, (QStringList{"Authenticate", "enviarViagemFaturada", "enviarEntregas", "enviarEntregas",
                                     "enviarNotasFiscais", "enviarItensNotasFiscais", "enviarItensNotasFiscais",
                                     "enviarNotasFiscais", "enviarItensNotasFiscais"}));
    EXPECT_EQ(l[1].identificador, QString::fromUtf8("Confirmação de Envio de Viagem Faturada Concluído INCLUSÃO"));
    // The two delivery rows share a resource name, so the key is what tells them apart.
    EXPECT_EQ(l[2].chave, "202001");
    EXPECT_EQ(l[3].chave, "202002");
    EXPECT_EQ(l[4].chave, "202001");
    // Neither the logged request nor the logged answer may hold the token, and this covers the row
    // of the authentication itself.
    for (const Log& r : l) EXPECT_FALSE((r.envio + r.retorno).contains(ravex.token)) << r.retorno.toStdString();

    // A second send registers nothing: the look-ups, and the highlight lines.
    ravex.server().clearRequests();
    // The recorded requests are cleared and a new frame is made, so both the request list and the
    // memo below belong to the second send alone.
    auto g = tela();
    g->btn_EnviaClick();
    // Only posts are ruled out, since the second send may still make its look-ups.
    EXPECT_TRUE(ravex.ordem().filter(QRegularExpression("^POST ")).isEmpty()) << ravex.ordem().join('\n').toStdString();
    EXPECT_TRUE(g->em(kVermelho).isEmpty());
    EXPECT_TRUE(g->em(kDestaque).contains(QString::fromUtf8("Viagem já está integrado com Ravex")));
    EXPECT_TRUE(g->em(kDestaque).contains(QString::fromUtf8("Nota Fiscal Documento: 20202 Série: 1 já está integrado com Ravex")));
    EXPECT_TRUE(g->em(kDestaque).contains(QString::fromUtf8("Item Nota Fiscal: 202003 já está integrado com Ravex")));
    EXPECT_EQ(idsViagem(), ids);
}

TEST_F(RavexTest, ASendResumesWithTheFirstMissingPieceAndNamesTheNotesOwnDelivery) {
    // The trip and the first note with one item are at Ravex already.
    exec("UPDATE KARVO_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = 'V-9' WHERE SEQUENCIAL_ROMANEIO = 202001");
    // Only order 202001 gets a delivery, and below only its note and that note's first item get
    // ids. Four pieces stay missing: the second delivery, the first note's second item, the second
    // note and that note's item.
    exec("UPDATE KARVO_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = 'E-1' WHERE SEQUENCIAL_PEDIDO = 202001");
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = 'N-1' WHERE ID_NOTA_FISCAL = 202001");
    exec("UPDATE KARVO_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = 'I-1' WHERE ID_ITEM_NOTA = 202001");
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_TRUE(f->em(kVermelho).isEmpty()) << f->memo().toStdString();
    const QStringList ids = idsViagem();
    // Ids that were already stored must come through the send unchanged.
    EXPECT_EQ(ids.mid(0, 2), (QStringList{"V-9", "E-1"}));
    EXPECT_EQ(ids[3], "N-1");
    EXPECT_EQ(ids[5], "I-1");
    EXPECT_TRUE(ravex.recebidas(fakes::Ravex::kViagem, "POST").isEmpty());
    const QString entrega2 = ids[2];
    // One post for each of the four missing pieces, and none for the four that were seeded.
    EXPECT_EQ(ravex.ordem().filter(QRegularExpression("^POST ")).size(), 4) << ravex.ordem().join('\n').toStdString();
    // The first note's missing item on that note's own delivery; the second
    // note and its item on the second order's delivery.
    const auto itens = ravex.recebidas(fakes::Ravex::kItensNota, "POST");
    ASSERT_EQ(itens.size(), 2);
    // When this item is posted, the last delivery registered is already the second one. The path
    // must therefore take E-1 from the note's own order, and not the id most recently received.
    EXPECT_EQ(itens[0].path, "/api/viagem-faturada/V-9/entrega/E-1/nota-fiscal/N-1/item");
    EXPECT_EQ(itens[1].path, "/api/viagem-faturada/V-9/entrega/" + entrega2 + "/nota-fiscal/" + ids[4] + "/item");
}

TEST_F(RavexTest, CancelEmptiesEveryIdOfTheShipmentOnlyWhenRavexAccepts) {
    auto f = tela();
    f->btn_EnviaClick();
    ASSERT_TRUE(f->em(kVermelho).isEmpty()) << f->memo().toStdString();
    // The trip id is read now because the accepted cancellation empties it, and the path check
    // below still needs it.
    const QString viagem = idsViagem()[0];

    // The refusal comes first so that one test shows both sides: the ids survive it, and the same
    // frame can cancel again afterwards.
    ravex.responde("PUT", fakes::Ravex::kCancelarViagem, fakes::Ravex::falha("Viagem em rota"));
    f->btnCancelaClick();
    // A refusal is shown as the raw answer body, with no text of the screen's own around it.
    EXPECT_EQ(f->em(kVermelho).last(), QString::fromUtf8(R"({"success":false,"data":null,"message":"Viagem em rota"})"));
    for (const QString& id : idsViagem()) EXPECT_FALSE(id.isEmpty());

    ravex.responde("PUT", fakes::Ravex::kCancelarViagem, fakes::Ravex::json(R"({"success":true,"data":"ok"})"));
    f->btnCancelaClick();
    for (const QString& id : idsViagem()) EXPECT_TRUE(id.isEmpty());
    const auto cancel = ravex.recebidas(fakes::Ravex::kCancelarViagem, "PUT");
    // The refused attempt is recorded too, so index 1 is the accepted one.
    ASSERT_EQ(cancel.size(), 2);
    EXPECT_EQ(cancel[1].path, "/api/viagem-faturada/" + viagem + "/cancelar");
    EXPECT_EQ(cancel[1].body, R"({"motivoId":20020})");
    EXPECT_EQ(f->em(kVerde).last(), QString::fromUtf8("Viagem Faturada cancelada com sucesso"));
    EXPECT_EQ(logs().back().identificador, QString::fromUtf8("Cancelamento Viagem Faturada Concluído INCLUSÃO"));
}

TEST_F(RavexTest, TheCancellationEmptiesTheIdsWholeOrNotAtAll) {
    const QStringList antes{"V-9", "E-1", "E-2", "N-1", "N-2", "I-1", "I-2", "I-3"};
    karvo_test::FaultHarness h(*session, {"KARVO_VEN.ROMANEIO", "KARVO_VEN.PEDIDO", "KARVO_NFE.NOTA_FISCAL",
                                          "KARVO_NFE.ITEM_NOTA"});
    std::unique_ptr<Frame> f;
    // Each run needs all eight ids in place, since an earlier run may have emptied them. The
    // suffix is the key less 202000, so order 202002 gets E-2 and item 202003 gets I-3. The new
    // frame gives each run an empty memo, which the check below relies on.
    h.reset = [&] {
        exec("UPDATE KARVO_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = 'V-9' WHERE SEQUENCIAL_ROMANEIO = 202001");
        exec("UPDATE KARVO_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = 'E-' || (SEQUENCIAL_PEDIDO - 202000) "
             " WHERE SEQUENCIAL_PEDIDO IN (202001, 202002)");
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = 'N-' || (ID_NOTA_FISCAL - 202000) "
             " WHERE ID_NOTA_FISCAL IN (202001, 202002)");
        exec("UPDATE KARVO_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = 'I-' || (ID_ITEM_NOTA - 202000) "
             " WHERE ID_ITEM_NOTA IN (202001, 202002, 202003)");
        f = tela();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // The ids lie in four tables, so a fault on one of the updates must leave them all filled
        // or all emptied, never a mixture.
        EXPECT_TRUE(r.whole || r.none) << r.n;
        if (r.none) {
            // The green line may not claim a cancellation that changed nothing.
            EXPECT_FALSE(f->em(kVerde).contains(QString::fromUtf8("Viagem Faturada cancelada com sucesso")));
        }
    };
    h.armLater = true;
    h.run([&] {
        // Arming only around the click keeps the set-up and the reading of the ids out of the
        // faults' reach.
        h.arm();
        f->btnCancelaClick();
        h.disarm();
        // The click returns no result, so ids that remain are turned into an exception to mark the
        // run as failed.
        if (!idsViagem().join("").isEmpty()) throw std::runtime_error("not emptied");
    });
}

// Each fault of the trip registration: its red line, the error flag, no id.
TEST_F(RavexTest, EachFaultOfTheTripRegistrationGivesItsRedLineAndStoresNothing) {
    // The texts follow two patterns. A JSON object with success false and an unreadable body are
    // shown as received, while the other non-empty texts carry the screen's own prefix. The stall
    // and cut cases hold a success body, so it is the delivery of the answer that fails there, not
    // its content.
    struct Caso {
        const char* nome;
        fakes::Answer resposta;
        const char* linha;  // the red line begins so
    } casos[] = {
        {"success false", fakes::Ravex::falha("Identificador duplicado"),
         R"({"success":false,"data":null,"message":"Identificador duplicado"})"},
        {"not an object", fakes::Ravex::json("[1,2]"), "Atenção! Falha no Envio de Viagem Faturada - [1,2], verique"},
        {"server error", fakes::Ravex::json(R"({"message":"boom"})", 500),
         R"(Atenção! Falha no Envio de Viagem Faturada - {"message":"boom"}, verique)"},
        {"garbage", fakes::Ravex::json("<html>oops</html>"), "<html>oops</html>"},
        {"empty", fakes::Ravex::json(""), ""},
        {"stall", fakes::Answer{200, {}, R"({"success":true,"data":"late"})", 1000},
         "Atenção! Falha no Envio de Viagem Faturada - Tempo limite esgotado"},
        {"cut", fakes::Answer{200, {}, R"({"success":true,"data":"RX-77"})", 0, 10},
         "Atenção! Falha no Envio de Viagem Faturada - "},
    };
    // The cases share one database. An id stored by one of them would make the next skip its post,
    // so each case depends on the one before having stored nothing.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ravex.responde("POST", fakes::Ravex::kViagem, c.resposta);
        // A new frame per case makes the first red line belong to this case.
        auto f = tela();
        f->btn_EnviaClick();
        EXPECT_FALSE(f->vViagemFaturada);
        EXPECT_TRUE(f->vErro);
        ASSERT_FALSE(f->em(kVermelho).isEmpty()) << f->memo().toStdString();
        const QString linha = QString::fromUtf8(c.linha);
        // Every string starts with an empty one, so the empty case needs a check of its own: the
        // red line must exist and hold no text.
        EXPECT_TRUE(linha.isEmpty() ? f->em(kVermelho).first().isEmpty() : f->em(kVermelho).first().startsWith(linha))
            << f->em(kVermelho).first().toStdString();
        EXPECT_TRUE(
            valor("SELECT ID_VIAGEM_MONITORAMENTO FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 202001").isNull());
        // Requests add up over the loop, so this also shows that no earlier case went on to the
        // deliveries.
        EXPECT_TRUE(ravex.recebidas(fakes::Ravex::kEntregas, "POST").isEmpty());
    }
}

TEST_F(RavexTest, AFailedNoteStopsTheWalkAndKeepsWhatWasStoredBefore) {
    // Only the note post is refused; the trip and the deliveries before it are accepted.
    ravex.responde("POST", fakes::Ravex::kNotas, fakes::Ravex::falha("Nota rejeitada"));
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_FALSE(f->vViagemFaturada);
    EXPECT_EQ(f->em(kVermelho).last(),
              QString::fromUtf8("Atenção! Falha no Envio de Notas Fiscais - "
                                R"({"success":false,"data":null,"message":"Nota rejeitada"})"
                                ", verique no console de integração"));
    const QStringList ids = idsViagem();
    // Indexes 0 to 2 are the trip and its deliveries, stored before the failure. Indexes 3 to 7
    // are the notes and items, including the second note, which was never tried.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ids[i].isEmpty()) << "the trip and deliveries stay";
    for (int i = 3; i < 8; ++i) EXPECT_TRUE(ids[i].isEmpty());
    EXPECT_EQ(ravex.recebidas(fakes::Ravex::kNotas, "POST").size(), 1) << "the walk ends at the failed note";
}

TEST_F(RavexTest, AShipmentWithoutATripSendsNothing) {
    // One return row, for outgoing note 202002, is enough to leave the whole shipment without a
    // trip, although it has two notes.
    exec("INSERT INTO KARVO_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (202001, 202002)");
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_FALSE(f->vViagemFaturada);
    // The whole list is compared, so this must be the only red line.
    EXPECT_EQ(f->em(kVermelho), QStringList{QString::fromUtf8(
                                    "Atenção! Romaneio 202001 sem viagem a integrar: cancelado, de transbordo ou com "
                                    "nota devolvida")});
    // The send stops before the first look-up, not just before the first post.
    EXPECT_TRUE(ravex.ordem().isEmpty());
}

TEST_F(RavexTest, ARefusedPeerOrAMissingResourceEndsTheSendWithoutRequests) {
    // Listening without a port number lets the system pick a free one, and closing the server
    // makes connections to it be refused. The port has to be read before close(), because
    // afterwards serverPort() gives 0.
    QTcpServer fechado;
    fechado.listen(QHostAddress::LocalHost);
    aponta(QStringLiteral("http://127.0.0.1:%1").arg(fechado.serverPort()));
    fechado.close();
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_FALSE(f->vViagemFaturada);
    ASSERT_FALSE(f->em(kVermelho).isEmpty());
    EXPECT_TRUE(f->em(kVermelho).first().startsWith("Erro ao executar ")) << f->memo().toStdString();

    // The address goes back to the fake peer, so what fails next comes from the deleted resource
    // row and not from the connection.
    aponta(ravex.baseUrl().toString());
    exec("DELETE KARVO_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 202003");
    auto g = tela();
    g->btn_EnviaClick();
    EXPECT_FALSE(g->vViagemFaturada);
    // The missing login is reported but does not end the send at once: the trip's resource is
    // still looked at and gives the second line.
    EXPECT_EQ(g->em(kVermelho),
              (QStringList{QString::fromUtf8("Atenção, recurso login não parametrizado no Console de Integração"),
                           QString::fromUtf8("Atenção, recurso enviarViagemFaturada não parametrizado na API 2020, "
                                             "verifique no console de Integração.")}));
    EXPECT_TRUE(ravex.recebidas(fakes::Ravex::kViagem, "POST").isEmpty());
}

}  // namespace

namespace {

using namespace ravex_teste;

// A write that fails half-way keeps what was stored before it, stores no id
// Ravex did not give, and says so in red (a failed note item leaves the error
// flag as it was); the next press completes the trip.
TEST_F(RavexTest, AFailingWriteOfTheSendIsShownAndTheNextPressCompletesTheTrip) {
    karvo_test::FaultHarness h(*session, {"KARVO_VEN.ROMANEIO", "KARVO_VEN.PEDIDO", "KARVO_NFE.NOTA_FISCAL",
                                          "KARVO_NFE.ITEM_NOTA"});
    std::unique_ptr<Frame> f;
    // Unlike the cancellation test, no ids are seeded, because the send has to obtain them itself.
    h.reset = [&] { f = tela(); };
    h.onwards = false;
    // A send makes many writes, so only every fifth position is tried: 1, 6, 11 and so on.
    h.sample = [](int n) { return n % 5 == 1; };
    // Ids left by an interrupted send are accepted for every run, because the next send resumes
    // from them.
    h.toldLeftover = [](const karvo_test::FaultRun&) { return true; };
    h.check = [&](const karvo_test::FaultRun& r) {
        // Run 0 must store the complete trip, so there is nothing to resume and the check ends
        // here.
        if (r.n == 0) {
            EXPECT_TRUE(r.whole);
            return;
        }
        const QStringList ids = idsViagem();
        // Each id is either missing or one the fake peer gave; a half-made or invented value
        // fails.
        for (const QString& id : ids) EXPECT_TRUE(id.isEmpty() || id.startsWith("RX-")) << id.toStdString();
        // In Qt an empty string equals a null one, so this finds a missing id in either form.
        if (ids.contains(QString())) {
            EXPECT_FALSE(f->em(kVermelho).isEmpty()) << r.n;
            // The second press uses a new frame, so it can only go by what the tables hold. It
            // runs after disarm(), and has to fill every gap the fault left.
            auto g = tela();
            g->btn_EnviaClick();
            EXPECT_FALSE(idsViagem().contains(QString())) << r.n << g->memo().toStdString();
        }
    };
    h.armLater = true;
    h.run([&] {
        h.arm();
        f->btn_EnviaClick();
        h.disarm();
        // The send reports its failures in the memo and may return normally, so a missing id is
        // thrown as an error to mark the run as failed.
        if (idsViagem().contains(QString())) throw std::runtime_error("incomplete");
    });
}

}  // namespace
