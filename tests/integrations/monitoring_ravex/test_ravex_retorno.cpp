// The route planner's import and route cancellation on the demo's
// route-planner company (2060, API 2060) against the Ravex fake: routes
// become shipments with their orders linked, the refusals of an order, the
// repeated period, the faults of the peer, the transaction cut under the
// fault harness, a second session storing the same route, and the
// cancellation of a route and its orders.

#include "tests/integrations/monitoring_ravex/ravex_teste.h"

#include "secrets/secret.h"
#include "tests/fakes/ravex_retorno.h"
#include "tests/support/fault_harness.h"

#include <hostdb/clock.h>

#include <QTcpServer>

namespace {

using fakes::PedidoRota;
using fakes::Ravex;
using fakes::RavexRoteirizador;
using fakes::RotaPlanejada;
using integracao::monitoramento::kDestaque;
using integracao::monitoramento::kVerde;
using integracao::monitoramento::kVermelho;
using ravex_teste::Frame;

// The expected lines carry accents, so their literals are decoded as UTF-8 before they are
// compared with the form's texts.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The period's start as the demo's registry keeps it.
const QDateTime kPonteiro(QDate(2026, 12, 28), QTime(6, 0));
// The clock stands 27 h 30 min 15 s after kPonteiro, more than a day, so a period that ends one
// day after its start can be told from one that ends now.
const QDateTime kAgora(QDate(2026, 12, 29), QTime(9, 30, 15));

// Two routes of two orders each: trucks 2060 and 2061, the second order of
// the first route without its loading order.
const std::vector<RotaPlanejada> kDuasRotas = {
    {"R-9001", "QBR 4E21", 12500, {{206001, 1}, {206002, std::nullopt}}},
    {"R-9002", "RAX7C03", 8300, {{206003, 1}, {206004, 2}}},
};

// The route planner's company 2060, its API on the same fake.
class Retorno : public ravex_teste::RavexTest {
protected:
    // The base runs first, since the session and the fake used below are its members. The two
    // updates then give the API the fake's address and password, and the resource a known start of
    // the period, on which each expected date rests.
    void SetUp() override {
        RavexTest::SetUp();
        aponta(ravex.baseUrl().toString());
        // The password is stored encrypted under the key of this session's path and is the one the
        // fake holds. A test that swaps in another fake must copy ravex.senha to it, or the stored
        // password no longer matches.
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET SENHA = :s WHERE ID_INTEGRACAO_API = 2060",
             {{"s", edoc::encryptSecret(edoc::secretKey(session->path()), ravex.senha)}});
        exec("UPDATE KARVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :p WHERE ID_INTEGRACAO_RECURSO = 206002",
             {{"p", kPonteiro}});
    }

    // Changes the stored address only. The tests call it before they build the form, so that the
    // form and its requests meet the new peer from the start.
    void aponta(const QString& url) {
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 2060", {{"u", url}});
    }
    // Gives an address that refuses connections: listen without a port lets the system pick a free
    // one, the number is read while the server is up, and the server closes when it goes out of
    // scope on return.
    static QString fechada() {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        return QStringLiteral("http://127.0.0.1:%1").arg(s.serverPort());
    }
    // Builds a new form on each call, with the company set before FormShow. Tests that press twice
    // build a second form, so the lines of the first press do not mix with those of the second.
    std::unique_ptr<Frame> tela() {
        auto f = std::make_unique<Frame>(*session);
        f->vCodigoEmpresa = 2060;
        f->FormShow();
        return f;
    }
    // Returned as a QVariant so that a test can tell an empty pointer, compared with QVariant(),
    // from a date.
    QVariant ponteiro() {
        return scalar(
            "SELECT PONTEIRO_INTEGRACAO FROM KARVO_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 206002");
    }
    // The shipment of a route, 0 when none.
    double romaneio(const char* rota) {
        // MAX gives a row even when no shipment matches, and NVL turns its null into 0. Two
        // shipments of one route would show only the higher number here, so duplicates are looked
        // for with rotasImportadas instead.
        return scalar("SELECT NVL(MAX(SEQUENCIAL_ROMANEIO), 0) FROM KARVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :r",
                      {{"r", QString::fromLatin1(rota)}})
            .toDouble();
    }
    QVariant romaneioDoPedido(double pedido) {
        return scalar("SELECT SEQUENCIAL_ROMANEIO FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", {{"p", pedido}});
    }
    // Counts over the whole table, whatever the company or the route, so a second shipment for one
    // route raises the count too.
    int rotasImportadas() {
        return conta("SELECT COUNT(*) FROM KARVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX IS NOT NULL");
    }
    // The log rows of the import and the cancellation, without the token's.
    std::vector<ravex_teste::Log> logs() {
        // The qualified call is needed: this method hides the base's logs(), and an unqualified
        // call would call itself without end. Positions such as l[4] in the tests count after the
        // token's rows are dropped.
        std::vector<ravex_teste::Log> v;
        for (const ravex_teste::Log& l : RavexTest::logs())
            if (l.recurso != QLatin1String("Authenticate")) v.push_back(l);
        return v;
    }
    // Keeps the order of logs(), so last() is the latest row that does not belong to the token.
    QStringList identificadores() {
        QStringList v;
        for (const auto& l : logs()) v << l.identificador;
        return v;
    }
    // Every order linked by the import points at a stored shipment, and has
    // its return row under that shipment's return row.
    void semPedidoOrfao() {
        // Looks at all linked orders, the demo's own included, so a test that deletes shipments
        // must first unlink their orders.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO IS NOT NULL "
                        "   AND NOT EXISTS (SELECT 1 FROM KARVO_VEN.ROMANEIO R "
                        "                    WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO)"),
                  0);
        // Starts from the return rows: each one must find an order of the same number whose
        // shipment carries the same return id. A row written without its link, or under another
        // shipment's return, is counted.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO RP "
                        " WHERE NOT EXISTS (SELECT 1 FROM KARVO_VEN.ROMANEIO R JOIN KARVO_VEN.PEDIDO P "
                        "                     ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
                        "                    WHERE R.ID_RETORNO_ROTEIRIZADOR = RP.ID_RETORNO_ROTEIRIZADOR "
                        "                      AND P.SEQUENCIAL_PEDIDO = RP.SEQUENCIAL_PEDIDO)"),
                  0);
        // The third link of the chain: an imported shipment must have the return header it names.
        // Shipments without a route id are left aside, as they did not come from the planner.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ROMANEIO R WHERE R.ID_INTEGRACAO_RAVEX IS NOT NULL "
                        "   AND NOT EXISTS (SELECT 1 FROM KARVO_VEN.RETORNO_ROTEIRIZADOR RR "
                        "                    WHERE RR.ID_RETORNO_ROTEIRIZADOR = R.ID_RETORNO_ROTEIRIZADOR)"),
                  0);
    }

    // Built on the base's fake, which exists by then as bases are constructed before members.
    // Routes planned through it are served at the address that SetUp stored.
    RavexRoteirizador roteirizador{ravex};
};

// ---------------------------------------------------------------- the import

TEST_F(Retorno, TwoRoutesBecomeTwoShipmentsWithTheirOrdersAndTheSamePeriodAgainImportsNothingNew) {
    // Pins the clock, as the shipment's date and the moved pointer are compared with kAgora to the
    // second.
    hostdb::clock::Fixed relogio(kAgora);
    roteirizador.planeja(kDuasRotas);
    auto f = tela();
    f->btnProcessaRetornoClick();
    EXPECT_TRUE(f->em(kVermelho).isEmpty()) << f->memoRetorno().toStdString();
    EXPECT_EQ(f->em(kVerde),
              (QStringList{u8("Roteirização id: R-9001 concluída..."), u8("Roteirização id: R-9002 concluída...")}));

    // The period from the last import to a day later, local times written with Z.
    const auto lista = ravex.recebidas(QString::fromLatin1(RavexRoteirizador::kRotas));
    ASSERT_EQ(lista.size(), 1);
    // The end is counted from the start and not from the clock: 28 December 06:00 plus one day
    // gives 29 December 06:00, although the pinned time is 09:30:15.
    EXPECT_EQ(lista[0].queryValue("pDataInicial"), "2026-12-28T06:00:00.000Z");
    EXPECT_EQ(lista[0].queryValue("pDataFinal"), "2026-12-29T06:00:00.000Z");
    EXPECT_EQ(lista[0].header("Authorization"), "Bearer " + ravex.token.toUtf8());

    // The import chooses the shipment numbers, so they are read back by route id and used in the
    // expectations below.
    const double r1 = romaneio("R-9001"), r2 = romaneio("R-9002");
    // Stops here on 0, since the queries below would then look for a shipment that does not exist.
    ASSERT_NE(r1, 0);
    ASSERT_NE(r2, 0);
    auto q = session->prepare(
        "SELECT R.KM_FINAL, R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, R.CODIGO_VEICULO, R.CODIGO_EMPRESA, "
        "       R.CODIGO_MODALIDADE_FRETE, R.TIPO_TRANSPORTE, R.LIBERADO, R.FRETE, R.LOCAL_EXPEDICAO, R.USUARIO_VISTO, "
        "       R.DATA, RR.NOME_ARQUIVO, RR.SITUACAO, RR.CODIGO_EMPRESA "
        "  FROM KARVO_VEN.ROMANEIO R JOIN KARVO_VEN.RETORNO_ROTEIRIZADOR RR "
        "    ON RR.ID_RETORNO_ROTEIRIZADOR = R.ID_RETORNO_ROTEIRIZADOR "
        " WHERE R.SEQUENCIAL_ROMANEIO = :r");
    q->bind("r", r1);
    q->execute();
    ASSERT_TRUE(q->next());
    // The plan's 12500 is stored as 12.5, a division by 1000, in both distance columns; the second
    // route's 8300 gives 8.3 below.
    EXPECT_DOUBLE_EQ(q->value(0).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(q->value(1).toDouble(), 12.5);
    EXPECT_EQ(q->value(2).toInt(), 2060) << "the plate's blank is ignored against the stored hyphen";
    EXPECT_EQ(q->value(3).toInt(), 2060);
    EXPECT_EQ(q->value(4).toInt(), 1) << "the company's default freight modality";
    EXPECT_EQ(q->value(5).toString(), "PR");
    EXPECT_EQ(q->value(6).toInt(), 1);
    EXPECT_EQ(q->value(7).toString(), "E");
    EXPECT_EQ(q->value(8).toString(), "L");
    EXPECT_EQ(q->value(9).toString(), session->user());
    EXPECT_EQ(q->value(10).toDateTime(), kAgora);
    EXPECT_EQ(q->value(11).toString(), u8("Retorno Integração RAVEX"));
    EXPECT_EQ(q->value(12).toString(), "F");
    EXPECT_EQ(q->value(13).toInt(), 2060);
    q.reset();
    EXPECT_EQ(
        scalar("SELECT CODIGO_VEICULO FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r", {{"r", r2}}).toInt(),
        2061);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT KM_FINAL FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r", {{"r", r2}}).toDouble(), 8.3);

    // Each order linked, the loading order carried over a null.
    struct Vinculo {
        double pedido, romaneio;
        const char* placa;
        // The loading order expected in the return row. 206002 has none in kDuasRotas and takes
        // the 1 of 206001 before it, while 206004 keeps its own 2.
        int ordem;
    } vinculos[] = {{206001, r1, "QBR 4E21", 1},
                    {206002, r1, "QBR 4E21", 1},
                    {206003, r2, "RAX7C03", 1},
                    {206004, r2, "RAX7C03", 2}};
    for (const Vinculo& v : vinculos) {
        SCOPED_TRACE(v.pedido);
        EXPECT_EQ(romaneioDoPedido(v.pedido).toDouble(), v.romaneio);
        EXPECT_EQ(scalar("SELECT USUARIO_INCLUSAO_ROMANEIO FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p",
                         {{"p", v.pedido}})
                      .toString(),
                  session->user());
        // The join goes through the return id shared with the shipment, so a row for the right
        // order under the wrong route's return is not found and the ASSERT below fails.
        auto rp = session->prepare(
            "SELECT RP.PLACA, RP.ORDEM_CARREGAMENTO, RP.CODIGO_EMPRESA FROM KARVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO RP "
            "  JOIN KARVO_VEN.ROMANEIO R ON R.ID_RETORNO_ROTEIRIZADOR = RP.ID_RETORNO_ROTEIRIZADOR "
            " WHERE RP.SEQUENCIAL_PEDIDO = :p AND R.SEQUENCIAL_ROMANEIO = :r");
        rp->bind("p", v.pedido);
        rp->bind("r", v.romaneio);
        rp->execute();
        ASSERT_TRUE(rp->next());
        // The return row keeps the plate as the planner wrote it, blank included, although the
        // vehicle was found under another spelling.
        EXPECT_EQ(rp->value(0).toString(), QString::fromLatin1(v.placa));
        EXPECT_EQ(rp->value(1).toInt(), v.ordem);
        EXPECT_EQ(rp->value(2).toInt(), 2060);
    }
    semPedidoOrfao();

    // The log: one row per linked order, keyed by the items' first id, then the summary.
    const auto l = logs();
    // Four linked orders give four rows and the import adds one summary, hence five, with the
    // summary at index 4. The summary bears the id of the last route handled, R-9002.
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0].recurso, "obterItensRota");
    EXPECT_EQ(l[0].identificador, u8("Atualização de Ítens Rotas Concluído INCLUSÃO"));
    EXPECT_EQ(l[0].chave, "R-9001-1");
    EXPECT_EQ(l[4].recurso, "obterRotas");
    EXPECT_EQ(l[4].identificador, u8("Roteirização id: R-9002 concluída... INCLUSÃO"));
    EXPECT_EQ(l[4].situacao, u8("Integração Concluida"));
    EXPECT_EQ(ponteiro().toDateTime(), kAgora) << "a complete import moves the period to now";

    // The same period again: no second shipment for either route.
    exec("UPDATE KARVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :p WHERE ID_INTEGRACAO_RECURSO = 206002",
         {{"p", kPonteiro}});
    // The pointer had to be set back first: the import above moved it to kAgora, and this press
    // would have asked for another period.
    auto g = tela();
    g->btnProcessaRetornoClick();
    EXPECT_EQ(rotasImportadas(), 2);
    EXPECT_TRUE(g->em(kVermelho).isEmpty()) << g->memoRetorno().toStdString();
    // The lines must name the numbers stored by the first press, which shows that the existing
    // shipments were found. Format 'f' with no decimals keeps a large number from being written
    // with an exponent.
    EXPECT_EQ(g->em(kDestaque),
              (QStringList{u8("Roteirização id: R-9001 já importada no Romaneio ") + QString::number(r1, 'f', 0),
                           u8("Roteirização id: R-9002 já importada no Romaneio ") + QString::number(r2, 'f', 0)}));
    // The fake's record covers both presses: two item requests came from the first one, so a total
    // of 2 means that the second added none.
    EXPECT_EQ(ravex.recebidas(QString::fromLatin1(RavexRoteirizador::kItens)).size(), 2)
        << "no items are asked for an imported route";
    // An import that finds nothing new is still complete, so the pointer moves again.
    EXPECT_EQ(ponteiro().toDateTime(), kAgora);
}

// Covers two things in turn: the freight modality set on the form, and a list without routes. The
// second part starts from the shipment stored by the first, hence the count of 1 at the end.
TEST_F(Retorno, TheOpenersDefaultFreightWinsAndAnEmptyListMovesThePeriod) {
    hostdb::clock::Fixed relogio(kAgora);
    roteirizador.planeja({kDuasRotas[0]});
    auto f = tela();
    // Set after the form is shown and before the press. The value differs from the company's
    // default, which is 1 in the test above, so the stored 9 can come only from here.
    f->vFretePadrao = QStringLiteral("9");
    f->btnProcessaRetornoClick();
    EXPECT_EQ(
        scalar("SELECT CODIGO_MODALIDADE_FRETE FROM KARVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = 'R-9001'").toInt(),
        9);

    exec("UPDATE KARVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :p WHERE ID_INTEGRACAO_RECURSO = 206002",
         {{"p", kPonteiro}});
    // The planner now answers with no routes, and the pointer has just been set back, so its move
    // to kAgora below is the work of this second press.
    roteirizador.planeja({});
    auto g = tela();
    g->btnProcessaRetornoClick();
    EXPECT_EQ(g->em(kDestaque), QStringList{u8("Nenhuma Roteirização Disponível...")});
    EXPECT_TRUE(g->em(kVermelho).isEmpty());
    // With no route handled the id in the summary is empty, which leaves the two blanks in the
    // expected text.
    EXPECT_EQ(identificadores().last(), u8("Roteirização id:  concluída... INCLUSÃO"));
    EXPECT_EQ(ponteiro().toDateTime(), kAgora);
    EXPECT_EQ(rotasImportadas(), 1);
}

TEST_F(Retorno, ARefusedOrderIsLeftOutWhileTheOthersAreLinked) {
    // One order that the import must not link, with the line it gives and whether the import goes
    // on afterwards. Each case runs on the same middle position of a route of three.
    struct Caso {
        const char* nome;
        double pedido;
        QString vermelha;  // empty: the shipment's number ends it
        // True only for the cancelled order, which is skipped as if the import were complete. The
        // other refusals end the import after the current route and keep the period.
        bool ponteiroMove;
    } casos[] = {
        {"of another company", 206007, u8("Pedido não é da empresa corrente"), false},
        {"in a shipment already", 206005, u8("Pedido já está vinculado a um romaneio"), false},
        {"cancelled", 206006, {}, true},
        {"unknown", 999999, u8("Pedido não é da empresa corrente"), false},
    };
    hostdb::clock::Fixed relogio(kAgora);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Returns the tables to their state before the import: first the orders are unlinked, then
        // shipments, return rows and return headers are deleted. Without it the next case would
        // find R-7001 already imported. 206005 is left out, as its case needs the link it has.
        exec(
            "UPDATE KARVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO IN (206001, 206003, 206004)");
        // Deletes only shipments with a route id, so those that did not come from the planner, and
        // the orders linked to them, stay as they are.
        exec("DELETE FROM KARVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX IS NOT NULL");
        exec("DELETE FROM KARVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO");
        exec("DELETE FROM KARVO_VEN.RETORNO_ROTEIRIZADOR");
        exec("UPDATE KARVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :p WHERE ID_INTEGRACAO_RECURSO = 206002",
             {{"p", kPonteiro}});
        // A route of three orders, the refused one second; a second route behind it.
        roteirizador.planeja({{"R-7001", "QBR-4E21", 4000, {{206001, 1}, {c.pedido, 2}, {206003, 3}}},
                              {"R-7002", "RAX7C03", 900, {{206004, 1}}}});
        auto f = tela();
        f->btnProcessaRetornoClick();
        // Read after the press, because the refusal of the cancelled order ends with this number
        // and cannot be written in the table of cases.
        const double r = romaneio("R-7001");
        ASSERT_NE(r, 0) << "the route's shipment is stored";
        // The orders on both sides of the refused one are linked: a refusal passes over its order
        // and does not stop the loop over the route's orders.
        EXPECT_EQ(romaneioDoPedido(206001).toDouble(), r);
        EXPECT_EQ(romaneioDoPedido(206003).toDouble(), r);
        // Compared with r and not with null, since 206005 is still in the shipment it had before.
        EXPECT_NE(romaneioDoPedido(c.pedido).toDouble(), r);
        const QString refusal = c.vermelha.isEmpty() ? u8("O Pedido 206006 está cancelado e não será vinculado ao "
                                                          "Romaneio ") +
                                                           QString::number(r, 'f', 0)
                                                     : c.vermelha;
        // The list is compared whole, so the refusal is the single red line; no line of a failed
        // route update may follow it.
        EXPECT_EQ(f->em(kVermelho), QStringList{refusal});
        const QStringList ids = identificadores();
        // The log differs by case: a cancelled order is logged with its own red text, the others
        // with the pending text. Both end in the same suffix.
        EXPECT_TRUE(ids.contains((c.vermelha.isEmpty() ? refusal : u8("Atualização de Ítens Rotas Pendente")) +
                                 u8(" INCLUSÃO")))
            << ids.join(" | ").toStdString();
        // R-7002 tells whether the loop over the routes went on: it is stored after a cancelled
        // order and absent after the other refusals.
        if (c.ponteiroMove) {
            EXPECT_EQ(ponteiro().toDateTime(), kAgora);
            EXPECT_NE(romaneio("R-7002"), 0);
        } else {
            EXPECT_EQ(ponteiro().toDateTime(), kPonteiro) << "an import that ended early keeps the period";
            EXPECT_EQ(romaneio("R-7002"), 0) << "the import ends after the route";
        }
        semPedidoOrfao();
    }
}

TEST_F(Retorno, APlateWithoutActiveVehicleStoresTheInconsistencyAndStopsAfterTheRoutesBefore) {
    // Only the truck of the second route is made inactive, so the first route is stored before the
    // failure and has to survive it.
    exec("UPDATE KARVO_FRO.EQUIPAMENTO SET ATIVO_INATIVO = 'I' WHERE CODIGO_EQUIPAMENTO = 2061");
    roteirizador.planeja(kDuasRotas);
    auto f = tela();
    f->btnProcessaRetornoClick();
    EXPECT_NE(romaneio("R-9001"), 0);
    EXPECT_EQ(romaneio("R-9002"), 0);
    EXPECT_EQ(romaneioDoPedido(206003), QVariant());
    // Two lines in this order: the vehicle check reports first, then the route update that it
    // stopped reports its own failure.
    EXPECT_EQ(f->em(kVermelho), (QStringList{u8("Atenção! Veículo não cadastrado, verifique no console de integração"),
                                             u8("Atenção! Falha na Atualização de Rotas")}));
    auto q = session->prepare(
        "SELECT DESCRICAO_INCONSISTENCIA, PLACA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO "
        "  FROM KARVO_VEN.RETORNO_ROTEIRIZADOR_INCONSIS");
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString(), u8("Veículo não cadastrado."));
    EXPECT_EQ(q->value(1).toString(), "RAX7C03");
    EXPECT_EQ(q->value(2).toInt(), 2060);
    // The row names a shipment number above that of R-9001 although R-9002 has no shipment: the
    // number was taken before the plate was refused.
    EXPECT_GT(q->value(3).toDouble(), romaneio("R-9001"));
    // Exactly one row; a route that fails on its plate does not report the inconsistency twice.
    EXPECT_FALSE(q->next());
    q.reset();
    EXPECT_EQ(ponteiro().toDateTime(), kPonteiro);
    semPedidoOrfao();
}

// Without a start there is no period to ask for, so the import must stop before the list request.
// Its red line names the resource and the API, so that the user knows which pointer to fill in.
TEST_F(Retorno, AnEmptyPeriodPointerSendsAndWritesNothing) {
    exec("UPDATE KARVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = NULL WHERE ID_INTEGRACAO_RECURSO = 206002");
    roteirizador.planeja(kDuasRotas);
    auto f = tela();
    f->btnProcessaRetornoClick();
    EXPECT_EQ(f->em(kVermelho),
              QStringList{u8("Atenção, o recurso obterRotas da API 2060 não tem a data da última importação "
                             "(ponteiro de integração), informe-a no console de Integração.")});
    EXPECT_TRUE(ravex.recebidas(QString::fromLatin1(RavexRoteirizador::kRotas)).isEmpty());
    EXPECT_EQ(rotasImportadas(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.RETORNO_ROTEIRIZADOR"), 0);
    // The pointer stays null. Moving it to now would skip the routes of the unknown period without
    // a word.
    EXPECT_EQ(ponteiro(), QVariant());
}

TEST_F(Retorno, EachFaultOfThePeerRollsBackAndKeepsThePeriod) {
    // One faulty answer put in place of a good one. All cases must end alike, with nothing stored,
    // the period kept and no open transaction.
    struct Caso {
        const char* nome;
        const char* caminho;  // the list, or the first route's items
        fakes::Answer resposta;
        // True when the fault is in the items: the list was read well by then, and a red line of
        // the items comes before that of the routes.
        bool itens;
    };
    // A good list, used as the body of the late answer, so that the delay alone can make that case
    // fail.
    const QByteArray lista = RavexRoteirizador::lista(kDuasRotas);
    const Caso casos[] = {
        {"list not a success", RavexRoteirizador::kRotas, Ravex::falha("sem acesso"), false},
        {"list not an object", RavexRoteirizador::kRotas, Ravex::json("[1,2]"), false},
        {"list garbage", RavexRoteirizador::kRotas, Ravex::json("<html>502</html>"), false},
        {"list without its array", RavexRoteirizador::kRotas, Ravex::json(R"({"success":true,"data":"R-1"})"), false},
        {"list with a route without id", RavexRoteirizador::kRotas,
         Ravex::json(R"({"success":true,"data":[{"veiculo":{"Placa":"QBR4E21"}}]})"), false},
        {"list 500", RavexRoteirizador::kRotas, Ravex::json("{}", 500), false},
        {"list past the time-out", RavexRoteirizador::kRotas, fakes::Answer{200, {}, lista, 1500}, false},
        {"items not a success", "/api/roteirizacao/rota/R-9001/itens", Ravex::falha("rota inexistente"), true},
        {"items past the time-out", "/api/roteirizacao/rota/R-9001/itens",
         fakes::Answer{200, {}, RavexRoteirizador::itens(kDuasRotas[0]), 1500}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fake of its own for each case, so that an answer replaced in one case does not reach
        // the next.
        Ravex servico;
        RavexRoteirizador planejador(servico);
        // SetUp stored the password of the base's fake, so this one takes the same; with another
        // the login would fail and the fault under test would not be reached.
        servico.senha = ravex.senha;
        planejador.planeja(kDuasRotas);
        // Comes after planeja, so that the faulty answer takes the place of the planned one on its
        // path while the rest of the plan stays good.
        servico.responde("GET", QString::fromLatin1(c.caminho), c.resposta);
        aponta(servico.baseUrl().toString());
        auto f = tela();
        f->btnProcessaRetornoClick();
        // Holds for the items' faults too: a route whose items did not arrive leaves neither
        // shipment nor return header.
        EXPECT_EQ(rotasImportadas(), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.RETORNO_ROTEIRIZADOR"), 0);
        EXPECT_EQ(romaneioDoPedido(206001), QVariant());
        EXPECT_EQ(ponteiro().toDateTime(), kPonteiro);
        const QStringList vermelhas = f->em(kVermelho);
        ASSERT_FALSE(vermelhas.isEmpty());
        EXPECT_EQ(vermelhas.last(), u8("Atenção! Falha na Atualização de Rotas"));
        if (c.itens) {
            // Exactly two lines, checked before vermelhas[0] is read as the items' own line, which
            // ends with the details of the fault.
            ASSERT_EQ(vermelhas.size(), 2);
            EXPECT_TRUE(vermelhas[0].startsWith(u8("Atenção! Falha na Atualização de Ítens Rotas - ")))
                << vermelhas[0].toStdString();
        }
        EXPECT_TRUE(f->vErro);
        EXPECT_EQ(f->vIdentificador, u8("Atualização de Rotas Pendente"));
        // A transaction left open here would take in the next case's statements and could keep
        // locks.
        EXPECT_FALSE(session->inTransaction());
    }
    // A refused connection.
    aponta(fechada());
    // Without a stored token the press has to log in first, so the closed port is met before the
    // list. The text of the red line is left open for that reason; only its presence is checked.
    exec("UPDATE KARVO_MAT.INTEGRACAO_API SET TOKEN = NULL, VALIDADE_TOKEN = NULL WHERE ID_INTEGRACAO_API = 2060");
    auto f = tela();
    f->btnProcessaRetornoClick();
    EXPECT_FALSE(f->em(kVermelho).isEmpty());
    EXPECT_EQ(rotasImportadas(), 0);
    EXPECT_EQ(ponteiro().toDateTime(), kPonteiro);
}

TEST_F(Retorno, EachUnitOfARouteIsWholeOrAbsentUnderFaults) {
    roteirizador.planeja({{"R-5001", "QBR-4E21", 12500, {{206001, 1}, {206002, 2}}}});
    karvo_test::FaultHarness h(*session, {"KARVO_VEN.ROMANEIO", "KARVO_VEN.RETORNO_ROTEIRIZADOR",
                                          "KARVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO", "KARVO_VEN.PEDIDO"});
    // Shared by the lambdas below, which hold it by reference: reset puts a new form in it, the
    // run works on that form, and toldLeftover reads its lines.
    std::unique_ptr<Frame> f;
    integracao::monitoramento::ravex::RotaRavex rota;
    // The import stops at its first failing statement, so a fault that stays
    // on from there adds nothing to a single one.
    h.onwards = false;
    h.reset = [&] { f = tela(); };
    // A run that failed after the route was stored names its shipment, and
    // leaves only whole units: the route with the orders linked before the fault.
    h.toldLeftover = [&](const karvo_test::FaultRun&) {
        // Tells the harness whether rows left by a failed run are acceptable. With no shipment
        // there is no leftover to explain, so 0 answers false at once.
        const double r = romaneio("R-5001");
        if (r == 0) return false;
        // The colon and the blank close the number, so that a shipment 12 is not found inside a
        // line about shipment 123.
        const QString nome = u8("Romaneio ") + QString::number(r, 'f', 0) + u8(": ");
        bool disse = false;
        for (const QString& v : f->em(kVermelho)) disse = disse || v.contains(nome);
        const int ligados = conta("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r", {{"r", r}});
        const int linhas = conta(
            "SELECT COUNT(*) FROM KARVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO RP "
            "  JOIN KARVO_VEN.ROMANEIO R ON R.ID_RETORNO_ROTEIRIZADOR = RP.ID_RETORNO_ROTEIRIZADOR "
            " WHERE R.SEQUENCIAL_ROMANEIO = :r",
            {{"r", r}});
        // A link and its return row form one unit, so their counts must agree. A fault in the
        // second order leaves 1 and 1, which is accepted; 1 and 0 would be half a unit, and 2 the
        // whole route.
        return disse && ligados == linhas && ligados < 2;
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // Checked after each run, whether it failed or not. A failed run that left nothing must
        // show no shipment, and a run without failure must have linked both orders.
        semPedidoOrfao();
        if (r.failed && r.none) {
            EXPECT_EQ(romaneio("R-5001"), 0);
        }
        if (!r.failed) {
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r",
                            {{"r", romaneio("R-5001")}}),
                      2);
        }
    };
    const int pontos = h.run([&] {
        // Takes the steps of the import directly, without the button: clear the error, name the
        // action, log in, then fetch the routes.
        f->vErro = false;
        f->actionButton = QStringLiteral("Processa Retorno");
        ASSERT_TRUE(f->Autenticacao(2060, QStringLiteral("Authenticate")));
        rota.obterRotas(*f, 2060, QStringLiteral("obterRotas"));
    });
    // A lower bound on the places where a fault was set, so the test cannot pass because the
    // harness met hardly any statement.
    EXPECT_GT(pontos, 8);
    // Both kinds of failure must have occurred, one that left nothing and one that left whole
    // units. Otherwise the checks above could pass without having been put to use.
    EXPECT_TRUE(std::any_of(h.runs().begin(), h.runs().end(),
                            [](const karvo_test::FaultRun& r) { return r.none && r.failed; }));
    EXPECT_TRUE(std::any_of(h.runs().begin(), h.runs().end(), [](const karvo_test::FaultRun& r) { return r.leftover; }))
        << "a fault after the route was stored leaves the route with the orders linked before";
}

TEST_F(Retorno, ARouteStoredByAnotherSessionMeanwhileIsNotStoredTwice) {
    roteirizador.planeja({kDuasRotas[0]});
    auto outra = session->openSibling();
    // While this import waits for the route's items, another import stores the same route.
    ravex.responde("GET", QStringLiteral("/api/roteirizacao/rota/R-9001/itens"), [&](const fakes::RecordedRequest&) {
        // Runs inside the fake's answer, so these rows appear after the import has found the route
        // new, as items are asked for only then, and before it stores the route. The return header
        // goes in first because the shipment names it.
        outra->execute(
            "INSERT INTO KARVO_VEN.RETORNO_ROTEIRIZADOR (ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA) "
            "VALUES (206099, 2060)");
        outra->execute(
            "INSERT INTO KARVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, ID_INTEGRACAO_RAVEX, "
            "ID_RETORNO_ROTEIRIZADOR) VALUES (206099, 2060, 'R-9001', 206099)");
        // The items are good, so the import goes on and the failure can come only from the route
        // that is already stored.
        return Ravex::json(RavexRoteirizador::itens(kDuasRotas[0]));
    });
    auto f = tela();
    f->btnProcessaRetornoClick();
    EXPECT_EQ(rotasImportadas(), 1);
    // 206099 is the number given by the other session: its shipment is the one that remains.
    EXPECT_EQ(romaneio("R-9001"), 206099);
    EXPECT_EQ(romaneioDoPedido(206001), QVariant()) << "no order follows the route that was not stored";
    EXPECT_EQ(f->em(kVermelho).last(), u8("Atenção! Falha na Atualização de Rotas"));
    EXPECT_EQ(ponteiro().toDateTime(), kPonteiro);
    semPedidoOrfao();
}

// ---------------------------------------------------------------- the cancellation

TEST_F(Retorno, AnAcceptedCancellationLogsTheRouteAndItsOrdersByTheReturnId) {
    auto f = tela();
    // The id is set on the form by hand; no route is imported first, and both paths and log keys
    // below are built from 4711.
    f->vidRetornoRoteirizador = 4711;
    f->btnCancelaRotaClick();
    EXPECT_TRUE(f->em(kVermelho).isEmpty()) << f->memoRetorno().toStdString();
    EXPECT_EQ(f->em(kVerde), QStringList{u8("Roteirização Cancelada com sucesso...")});
    // The route is cancelled before its orders, and each request puts the id in its path, so the
    // body is an empty object.
    EXPECT_EQ(ravex.ordem(), (QStringList{"PUT /api/roteirizacao/rota/4711/cancelar",
                                          "PUT /api/roteirizacao/rota/4711/pedidos/cancelar"}));
    EXPECT_EQ(ravex.server().last().body, "{}");
    const auto l = logs();
    ASSERT_EQ(l.size(), 2u);
    // The rows come in the reverse order of the requests: the orders' row is written first, and
    // the route's closes the whole operation.
    EXPECT_EQ(l[0].recurso, "cancelarPedido");
    EXPECT_EQ(l[0].identificador, u8("Pedidos cancelados INCLUSÃO"));
    EXPECT_EQ(l[1].recurso, "cancelarRota");
    EXPECT_EQ(l[1].identificador, u8("Rota cancelada INCLUSÃO"));
    for (const auto& r : l) {
        EXPECT_EQ(r.chave, "4711");
        EXPECT_EQ(r.situacao, u8("Integração Concluida"));
    }
}

TEST_F(Retorno, ARefusedCancellationShowsItsRedLinesAndLogsNothingOfItsOwn) {
    // The orders are cancelled only after the route was accepted, so a refused route gives 1 red
    // line and 0 order requests, while refused orders give 2 lines and 1 request.
    struct Caso {
        const char* nome;
        const char* caminho;
        fakes::Answer resposta;
        int vermelhas;
        int pedidosPedidos;  // requests of the orders' cancellation
    } casos[] = {
        {"route refused", RavexRoteirizador::kCancelarRota, Ravex::falha("rota em viagem"), 1, 0},
        {"route not an object", RavexRoteirizador::kCancelarRota, Ravex::json("[]"), 1, 0},
        {"orders refused", RavexRoteirizador::kCancelarPedidos, Ravex::falha("pedido faturado"), 2, 1},
        {"orders past the time-out", RavexRoteirizador::kCancelarPedidos,
         fakes::Answer{200, {}, R"({"success":true,"data":"x"})", 1500}, 2, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Ravex servico;
        RavexRoteirizador planejador(servico);
        servico.senha = ravex.senha;
        servico.responde("PUT", QString::fromLatin1(c.caminho), c.resposta);
        aponta(servico.baseUrl().toString());
        // Empties the log, so the check at the end of the case sees only the rows of this press.
        exec("DELETE FROM KARVO_MAT.INTEGRACAO_LOG");
        auto f = tela();
        f->vidRetornoRoteirizador = 4711;
        f->btnCancelaRotaClick();
        const QStringList vermelhas = f->em(kVermelho);
        ASSERT_EQ(vermelhas.size(), c.vermelhas) << f->memoRetorno().toStdString();
        // The route's failure is the last line in each case, even when the orders were refused, as
        // their failure makes the whole cancellation fail.
        EXPECT_TRUE(vermelhas.last().startsWith(u8("Atenção! Falha no Cancelamento da Roteirização - ")));
        if (c.vermelhas == 2) {
            EXPECT_TRUE(vermelhas[0].startsWith(u8("Atenção! Falha no Cancelamento dos Pedidos da Roteirização - ")));
        }
        EXPECT_TRUE(f->em(kVerde).isEmpty());
        EXPECT_EQ(servico.recebidas(QString::fromLatin1(RavexRoteirizador::kCancelarPedidos)).size(), c.pedidosPedidos);
        EXPECT_EQ(f->vIdentificador, u8("Cancelamento da Roteirização Pendente"));
        // The log may hold rows, but none may say that the integration was concluded.
        for (const auto& l : logs()) EXPECT_NE(l.situacao, u8("Integração Concluida"));
    }
    // No route given: nothing is sent.
    aponta(ravex.baseUrl().toString());
    auto f = tela();
    // Cleared after the form is shown, so that the list checked below holds only what the press
    // itself sends.
    ravex.server().clearRequests();
    f->btnCancelaRotaClick();
    EXPECT_EQ(f->em(kVermelho).last(), u8("Atenção! Nenhuma roteirização informada para o cancelamento."));
    EXPECT_TRUE(ravex.ordem().isEmpty());
}

}  // namespace
