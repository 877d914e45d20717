// The Trafegus route of the trip-monitoring frame on the demo's Trafegus
// company (2001, shipment 200001: a tractor, a driver, one assistant, two
// delivery clients of which the interstate one has an authorised CT-e)
// against the loopback fake: the registrations and the trip with their codes,
// statuses and log rows, the document sent, Resolve and Cancela, values kept
// within one path segment, the scripted faults, the writes whole or not at
// all, and the consoles' client.

#include "integrations/monitoring_trafegus/trafegus.h"

#include "secrets/secret.h"
#include "integrations/clientes/clientes_integracao.h"
#include "integrations/conexao.h"
#include "shell/services/monitoring/instalacao.h"
#include "integrations/monitoring/monitoramento_viagens.h"
#include "tests/fakes/trafegus.h"
#include "tests/integrations/monitoring/frame_gravado.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <hostdb/clock.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>

namespace {

using fakes::Trafegus;
using integracao::monitoramento::kVerde;
using integracao::monitoramento::kVermelho;

// The literals hold UTF-8, so accented text has to be decoded as such before it is compared with
// texts from the frame or the database.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The lines of one colour, the empty ones left out.
class Frame : public monitoramento_teste::Frame {
public:
    using monitoramento_teste::Frame::Frame;
    // Hides the base method of the same name, and the qualified call inside keeps it from calling
    // itself. The order of the lines is kept, so value(0) is the first message and last() the
    // newest.
    QStringList em(const QColor& cor) const {
        QStringList v;
        for (const QString& t : monitoramento_teste::Frame::em(cor))
            if (!t.isEmpty()) v << t;
        return v;
    }
};

// One log row as text, with the name of its resource. The order of the members matters, since
// logs() fills them by position from its SELECT.
struct Log {
    QString recurso, identificador, chave, situacao, envio, retorno, mensagem;
};

// Carries the same name as the route's own class, which is why the write test names that one with
// its full namespace. The route is installed and pointed at the fake for each test, and the
// client's registration is removed afterwards.
class RotaTrafegus : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        integracao::trafegus::instala();
        // Short, so that the stalled answer of the fault test runs into the timeout quickly.
        configura(integracao::kTimeoutSetting, 250);
        configura(integracao::trafegus::kXAppSetting, trafegus.xApp);
        aponta(trafegus.baseUrl().toString());
        // Holds a quote and an at sign, so code that puts the password unescaped into a text or an
        // address would send a different one. It is set before the next statement encrypts it, and
        // thus both sides agree.
        trafegus.senha = u8("Tr@f\"s3nh4-2001");
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET SENHA = :s WHERE ID_INTEGRACAO_API = 2001",
             {{"s", edoc::encryptSecret(edoc::secretKey(session->path()), trafegus.senha)}});
    }
    void TearDown() override {
        // The registration is process-wide and would otherwise outlast this fixture's session.
        integracao::registraClienteMonitoramento(nullptr);
        DemoTest::TearDown();
    }

    // An invalid or null value removes the key, which is how a test gets a missing setting.
    void configura(const char* chave, const QVariant& valor) {
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        if (valor.isNull())
            s.remove(QLatin1String(chave));
        else
            s.setValue(QLatin1String(chave), valor);
        // Writes the file out at once, so that the route's next read finds the change.
        s.sync();
    }
    void aponta(const QString& url) {
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 2001", {{"u", url}});
    }
    // Company and shipment have to be set before FormShow, which loads the shipment's data by
    // them. A fresh frame also starts without the messages of earlier sends.
    std::unique_ptr<Frame> tela() {
        auto f = std::make_unique<Frame>(*session);
        f->vCodigoEmpresa = 2001;
        f->vSequencialRomaneio = 200001;
        f->FormShow();
        return f;
    }
    // Read from the table and not from the frame, so the tests see what was really written.
    QString status() {
        return scalar("SELECT STATUS_MONITORAMENTO FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 200001")
            .toString();
    }
    QString viagem() {
        return scalar("SELECT ID_VIAGEM_TRAFEGUS FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 200001").toString();
    }
    // Without a second argument the trip code is bound as null, so defineStatus("0") turns the
    // shipment back into one that was never sent.
    void defineStatus(const char* st, const QVariant& idViagem = {}) {
        exec("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :s, ID_VIAGEM_TRAFEGUS = :v "
             "WHERE SEQUENCIAL_ROMANEIO = 200001",
             {{"s", QString::fromLatin1(st)}, {"v", idViagem}});
    }
    // The codes kept for the vehicle, the driver and the assistant.
    QStringList codigos() {
        // The order is vehicle, driver, assistant, and the tests index it so. A code that is not
        // stored reads as empty text.
        return {scalar("SELECT ID_INTEGRACAO_TRAFEGUS FROM KARVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 2001")
                    .toString(),
                scalar("SELECT ID_MOTORISTA_TRAFEGUS FROM KARVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 2001")
                    .toString(),
                scalar("SELECT ID_MOTORISTA_TRAFEGUS FROM KARVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 2002")
                    .toString()};
    }
    std::vector<Log> logs() {
        std::vector<Log> v;
        // Sorted by the log's id, so back() is the latest row. The join limits the list to the
        // resources of this API.
        auto q = session->prepare(
            "SELECT R.NOME_RECURSO, L.IDENTIFICADOR, L.CHAVE, L.SITUACAO, L.JSON_ENVIO, L.JSON_RETORNO, "
            "L.MENSAGEM_RETORNO FROM KARVO_MAT.INTEGRACAO_LOG L "
            "JOIN KARVO_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO "
            "WHERE R.ID_INTEGRACAO_API = 2001 ORDER BY L.ID_INTEGRACAO_LOG");
        q->execute();
        while (q->next())
            v.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                         q->value(3).toString(), q->value(4).toString(), q->value(5).toString(),
                         q->value(6).toString()});
        return v;
    }
    QStringList identificadores() {
        QStringList v;
        for (const Log& l : logs()) v << l.identificador;
        return v;
    }
    QStringList caminhos() {
        QStringList v;
        // Uses the undecoded path, so percent escapes stay visible in the comparison.
        for (const auto& r : trafegus.server().requests()) v << QString::fromLatin1(r.method + ' ' + r.rawPath);
        return v;
    }

    Trafegus trafegus;
};

// ---------------------------------------------------------------- the helpers

TEST(TrafegusTextos, TheStreetIsCutSoThatStreetAndNumberStayWithinFifty) {
    struct Caso {
        int rua;
        const char* numero;
        int esperado;  // characters of "street,number"
    } casos[] = {
        {48, "1234", 49},  // cut to 44
        {44, "1310", 49},  // fits as it stands
        {45, "1310", 50},  // exactly 50
        {46, "1310", 49},  // one over: cut to 44
        {60, "", 49},
        {10, "S/N", 14},
    };
    for (const Caso& c : casos) {
        const QString rua = QString(c.rua, u'x');
        // Blanks around the street go first. Then 48 + 1 + 4 = 53 is over the limit, so the street
        // is cut to 44, which gives 44 + 1 + 4 = 49. With 45 characters the sum is exactly 50 and
        // nothing is cut.
        const QString r = integracao::trafegus::enderecoEntrega(u8("  ") + rua + u8(" "), QString::fromLatin1(c.numero));
        EXPECT_EQ(r.size(), c.esperado) << c.rua << " " << c.numero;
        EXPECT_TRUE(r.endsWith(u8(",") + QString::fromLatin1(c.numero)));
        EXPECT_LE(r.size(), 50);
    }
    // Accents are dropped and the name is cut to 30 characters. The cut falls right after "DO ",
    // and the trailing blank stays.
    EXPECT_EQ(integracao::trafegus::nomeFantasia(u8("AÇOUGUE SÃO JOÃO E LEITÕES DO PORTO")),
              u8("ACOUGUE SAO JOAO E LEITOES DO "));
    const QString data = integracao::trafegus::dataIso(QDateTime(QDate(2026, 3, 2), QTime(8, 5, 9, 7)));
    // The offset is matched by its form alone, because it depends on the time zone of the machine
    // running the test.
    EXPECT_TRUE(QRegularExpression(R"(^2026-03-02T08:05:09\.007[+-]\d\d:\d\d$)").match(data).hasMatch())
        << data.toStdString();
}

// ---------------------------------------------------------------- the road

TEST_F(RotaTrafegus, TheFirstSendRegistersEverythingInsertsAndConfirmsTheTrip) {
    const QDateTime agora(QDate(2026, 3, 2), QTime(8, 0));
    // Holds the clock at 08:00 for as long as this object lives, so the trip's estimated start and
    // end can be computed exactly below.
    hostdb::clock::Fixed relogio(agora);
    auto f = tela();
    EXPECT_EQ(f->caption(), u8("Integração Monioramento de Viagem - Trafegus"));
    EXPECT_EQ(f->romaneio.placa_veiculo, "QBT2A01");
    EXPECT_EQ(f->romaneio.tipo_rodado, "2") << "a cavalo is the vehicle type 2";
    f->btn_EnviaClick();

    EXPECT_TRUE(f->em(kVermelho).isEmpty()) << f->memoRetorno().toStdString();
    EXPECT_TRUE(f->vViagemFaturada);
    EXPECT_EQ(status(), "2");
    EXPECT_EQ(viagem(), "88017");
    EXPECT_EQ(codigos(), (QStringList{"501", "502", "503"})) << "codes given as numbers are kept as their text";
    // Each of the four parties is looked up and, being unknown to the fresh fake, registered. Only
    // then does the trip follow, and after it the confirmation, whose path needs the code that the
    // insert returned.
    EXPECT_EQ(caminhos(), (QStringList{"GET /ws/veiculo/QBT2A01", "POST /ws/veiculo", "GET /ws/motorista/39053344705",
                                       "POST /ws/motorista", "GET /ws/ajudante/71428793860", "POST /ws/ajudante",
                                       "GET /ws/transportador/56789012000100", "POST /ws/transportador",
                                       "POST /ws/viagem", "PUT /ws/viagem/88017/status"}));
    const auto& pedidos = trafegus.server().requests();
    for (const auto& r : pedidos) {
        EXPECT_EQ(r.header("X-App-Trafegus"), "742");
        EXPECT_EQ(r.header("Content-Type"), "application/json");
    }
    // The indexes follow the list of paths above: 1, 3, 5 and 7 are the registrations, 8 is the
    // trip and 9 its confirmation. Bodies are compared as bytes, so the order of the keys counts
    // too.
    EXPECT_EQ(pedidos[1].body, R"({"veiculo":[{"placa":"QBT2A01","tipo_veiculo":"2"}]})");
    EXPECT_EQ(pedidos[3].body, R"({"motorista":[{"cpf_motorista":"39053344705","nome":"Adriano Lopes Ferreira"}]})");
    EXPECT_EQ(pedidos[5].body, R"({"ajudante":[{"cpf_ajudante":"71428793860","nome":"Marcos Vieira Dias"}]})");
    EXPECT_EQ(pedidos[7].body, u8(R"({"transportador":[{"documento_transportador":"56789012000100","tipo_pessoa":)"
                                  R"("pjur","nome":"Transportes Chapada Ltda","razao_social":"Transportes Chapada Ltda"}]})")
                                   .toUtf8());
    // The leading blank is part of the body. Status 1 confirms a trip; the cancel sends 2 to the
    // same address.
    EXPECT_EQ(pedidos[9].body, R"( {"status_viagem": {"id_novo_status": 1}})");

    // The trip document: indented by two blanks, every value a text.
    const QByteArray corpo = pedidos[8].body;
    // Checked on the raw text, because parsing would lose the indentation and QJsonObject sorts
    // its keys.
    EXPECT_TRUE(corpo.startsWith("{\n  \"viagem\": [\n    {\n      \"viag_codigo_externo\": \"200001\",")) << corpo.data();
    const QJsonObject v = QJsonDocument::fromJson(corpo).object().value("viagem").toArray().at(0).toObject();
    // The exact count catches an additional key that the single checks below would not notice.
    EXPECT_EQ(v.keys().size(), 13);
    EXPECT_EQ(v.value("viag_ttra_codigo").toString(), "2") << "one interstate note";
    EXPECT_EQ(v.value("viag_pgpg_codigo").toString(), "4471");
    EXPECT_EQ(v.value("documento_transportador").toString(), "56789012000100");
    EXPECT_EQ(v.value("viag_valor_carga").toString(), "45230.50");
    // The trip writes the plate with a blank after the letters, while look-up and registration use
    // it without one.
    EXPECT_EQ(v.value("veiculos").toArray().at(0).toObject().value("placa").toString(), "QBT 2A01");
    EXPECT_EQ(v.value("motoristas").toArray().at(0).toObject().value("cpf_moto").toString(), "39053344705");
    const QDateTime inicio = QDateTime::fromString(v.value("viag_previsao_inicio").toString(), Qt::ISODateWithMs);
    const QDateTime fim = QDateTime::fromString(v.value("viag_previsao_fim").toString(), Qt::ISODateWithMs);
    // The start lies 600 seconds after the fixed clock, at 08:10, and the end 24 hours after it.
    // Comparing in UTC makes the check independent of the local zone.
    EXPECT_EQ(inicio.toUTC(), agora.addSecs(600).toUTC()) << v.value("viag_previsao_inicio").toString().toStdString();
    EXPECT_EQ(fim.toUTC(), agora.addSecs(24 * 3600).toUTC());
    EXPECT_EQ(v.value("coordenadas").toString(), "nvv}Bbdn{I~pAs`Bhx@wiA");
    const QJsonObject origem = v.value("origem").toObject();
    EXPECT_EQ(origem.value("vloc_descricao").toString(), "Rio Claro Carnes");
    // The origin fills this field with the city's name, whereas the delivery places below fill the
    // same field with a numeric code.
    EXPECT_EQ(origem.value("cida_descricao_ibge").toString(), u8("Cuiabá"));
    EXPECT_EQ(origem.value("refe_latitude").toString(), "-15.55432109");
    const QJsonArray locais = v.value("locais").toArray();
    // Fatal on a mismatch, as both places are indexed below.
    ASSERT_EQ(locais.size(), 2);
    const QJsonObject primeiro = locais.at(0).toObject();
    EXPECT_EQ(primeiro.value("vloc_descricao").toString(), "ACOUGUE CENTRAL DO PORTO");
    // The street has 44 characters, and with ",1310" the text comes to 49, so it fits without a
    // cut.
    EXPECT_EQ(primeiro.value("logradouro").toString(), u8("Rua Comandante Costa, Depósito de Resfriados,1310"))
        << "the order's delivery place, not the client's address";
    EXPECT_EQ(primeiro.value("cep").toString(), "78020400");
    EXPECT_EQ(primeiro.value("cida_descricao_ibge").toString(), "5103403");
    EXPECT_EQ(primeiro.value("refe_latitude").toString(), "-15.604567");
    // The key is left out altogether; an empty list would pass for a client with bills.
    EXPECT_FALSE(primeiro.contains("conhecimentos")) << "a client without authorised freight bills";
    const QJsonObject segundo = locais.at(1).toObject();
    EXPECT_EQ(segundo.value("vloc_descricao").toString(), "SUPERMERCADO SAO JOAO");
    EXPECT_EQ(segundo.value("sigla_estado").toString(), "GO");
    // The compact text pins the nesting, invoices inside their freight bill, and shows that the
    // amounts are sent as texts. Trailing zeros are dropped here, unlike in viag_valor_carga with
    // its 45230.50.
    EXPECT_EQ(QJsonDocument(segundo.value("conhecimentos").toArray()).toJson(QJsonDocument::Compact),
              R"([{"notas_fiscais":[{"vnfi_numero":"3102","vnfi_pedido":"200002","vnfi_valor":"26780.2"}],)"
              R"("vlco_numero":"5201","vlco_valor":"1380"}])");
    const QJsonObject destino = v.value("destino").toObject();
    // The destination is the same place as the first delivery, but its street comes without the
    // number.
    EXPECT_EQ(destino.value("logradouro").toString(), u8("Rua Comandante Costa, Depósito de Resfriados"));
    EXPECT_EQ(destino.value("conhecimentos").toArray().at(0).toObject().value("vlco_numero").toString(), "5201")
        << "the destination carries the shipment's freight bill";

    const auto l = logs();
    QStringList ids;
    for (const Log& r : l) ids << r.identificador;
    // Ten requests leave seven rows: the look-ups of vehicle, driver and carrier add none when
    // they succeed, while the assistant's look-up is logged.
    EXPECT_EQ(ids, (QStringList{u8("EnviarVeiculo Placa: QBT2A01 INCLUSÃO"), u8("EnviarMotorista Romaneio: 200001 INCLUSÃO"),
                                u8("BuscarAjudante Romaneio:200001 CONSULTA"), u8("EnviarAjudante Romaneio: 200001 INCLUSÃO"),
                                u8("EnviarTransportador Romaneio: 200001 INCLUSÃO"),
                                u8("InserirViagem Romaneio: 200001 INCLUSÃO"), u8("Efetivando viagem INCLUSÃO")}));
    for (const Log& r : l) {
        EXPECT_EQ(r.situacao, u8("Integração Concluida")) << r.identificador.toStdString();
        // Looks for a piece of the password without special characters, so that an escaped copy in
        // the log would be found as well.
        EXPECT_FALSE((r.envio + r.retorno).contains(u8("s3nh4")));
    }
    // The log keeps the document exactly as sent, indentation included.
    EXPECT_EQ(l[5].envio, QString::fromUtf8(corpo));
    EXPECT_EQ(l[5].mensagem, "Sucesso");
    // The driver's row is keyed by the person's entity id and not by the employee code; the
    // carrier's row is keyed by its document number.
    EXPECT_EQ(l[1].chave, scalar("SELECT ID_ENTIDADE FROM KARVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 2001").toString());
    EXPECT_EQ(l[4].chave, "56789012000100");

    // Sent: a second send is refused; once more from 0, every look-up finds its code.
    f->btn_EnviaClick();
    EXPECT_EQ(f->em(kVermelho).value(0), u8("Atenção Viagem Enviada!"));
    // Clears only the record of requests. The fake still knows the parties registered before,
    // which is what lets the look-ups succeed now.
    trafegus.server().clearRequests();
    defineStatus("0");
    f = tela();
    f->btn_EnviaClick();
    EXPECT_EQ(status(), "2");
    EXPECT_EQ(trafegus.recebidas("POST", "/ws/*").size(), 1) << "only the trip is sent again";
    EXPECT_TRUE(f->em(kVerde).contains(u8("Veículo encontrado, iniciando atualização do veículo")));
    EXPECT_TRUE(f->em(kVerde).contains(u8("Transportador encontrado")));
}

TEST_F(RotaTrafegus, AScheduledTripIsConfirmedByResolveAndCancelledByCancela) {
    // The service takes 201 as the confirmation. With 200 the trip stays inserted but unconfirmed,
    // which is status 1.
    trafegus.statusEfetivacao = 200;
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_EQ(status(), "1") << "inserted, not confirmed";
    EXPECT_EQ(viagem(), "88017");
    EXPECT_FALSE(f->vViagemFaturada) << "a trip only scheduled is no success";
    // The answer's text speaks of success, yet it is shown in red: the HTTP status decides, not
    // the body.
    EXPECT_EQ(f->em(kVermelho), QStringList{R"({"status":"Viagem efetivada"})"});
    const Log ultimo = logs().back();
    EXPECT_EQ(ultimo.identificador, u8("Efetivando viagem INCLUSÃO"));
    EXPECT_EQ(ultimo.mensagem, "Falha");

    f = tela();
    // A trip in status 1 must not be inserted a second time. The send only points to the other
    // button, and the count below shows that no further confirmation went out.
    f->btn_EnviaClick();
    EXPECT_EQ(f->em(kVermelho).value(0), u8("Atenção Viagem Agendada, utilize a opção resolve!"));
    EXPECT_EQ(trafegus.recebidas("PUT", Trafegus::kStatus).size(), 1);

    trafegus.statusEfetivacao = 201;
    f->btnCorrigeClick();
    EXPECT_EQ(status(), "2");
    EXPECT_TRUE(f->em(kVerde).contains(u8("Viagem Efetivada com sucesso!")));

    trafegus.statusCancelamento = 400;
    // A refused cancel leaves the status at 2 and shows the service's answer as it came; only the
    // 201 below moves it to 3.
    f->btnCancelaClick();
    EXPECT_EQ(status(), "2");
    EXPECT_EQ(f->em(kVermelho).last(), R"({"status":"Viagem cancelada"})");
    trafegus.statusCancelamento = 201;
    f->btnCancelaClick();
    EXPECT_EQ(status(), "3");
    const auto cancelamentos = trafegus.recebidas("PUT", Trafegus::kStatus);
    EXPECT_EQ(cancelamentos.last().rawPath, "/ws/viagem/88017/status");
    EXPECT_EQ(cancelamentos.last().body, R"( {"status_viagem": {"id_novo_status": 2}})");
    EXPECT_EQ(identificadores().last(), u8("Cancelamento viagem INCLUSÃO"));

    // Status 3 is final for both buttons; each now answers with its own refusal.
    f->btnCancelaClick();
    EXPECT_EQ(f->em(kVermelho).last(), u8("Atenção, Viagem Cancelada"));
    f->btnCorrigeClick();
    EXPECT_EQ(f->em(kVermelho).last(), u8("Atenção Viagem Cancelada"));
}

TEST_F(RotaTrafegus, PlatesAndDocumentsReachTheServiceAsOnePathSegment) {
    // Unescaped, the slash would start another path segment, the question mark a query, and the
    // hash would cut off the rest of the address.
    exec("UPDATE KARVO_VEN.ROMANEIO SET PLACA_VEICULO = 'AB/1?x#2' WHERE SEQUENCIAL_ROMANEIO = 200001");
    // Only the second assistant: the assistant look-up asks the resource's address alone.
    exec("UPDATE KARVO_VEN.ROMANEIO SET CODIGO_ENTREGADOR = NULL, CODIGO_ENTREGADOR2 = 2002 "
         "WHERE SEQUENCIAL_ROMANEIO = 200001");
    auto f = tela();
    f->btn_EnviaClick();
    const auto& pedidos = trafegus.server().requests();
    ASSERT_GE(pedidos.size(), 5);
    // The three characters arrive as %2F, %3F and %23, so the plate stays one segment.
    EXPECT_EQ(pedidos[0].rawPath, "/ws/veiculo/AB%2F1%3Fx%232");
    EXPECT_TRUE(pedidos[0].rawQuery.isEmpty());
    // The escaping belongs to the address only; in the JSON body the plate stands as it is.
    EXPECT_EQ(QJsonDocument::fromJson(pedidos[1].body)["veiculo"][0]["placa"].toString(), "AB/1?x#2");
    EXPECT_EQ(pedidos[4].rawPath, "/ws/ajudante/");
    // The fake has filed the vehicle under the plain plate, so later look-ups by the decoded path
    // can find it.
    EXPECT_EQ(trafegus.veiculos.value(u8("AB/1?x#2")), 501);
}

// ---------------------------------------------------------------- faults

TEST_F(RotaTrafegus, EachFaultEndsInARedLineTheFailureStateAndALogRowAndKeepsTheCodes) {
    // The method and the path select the one request that gets the scripted answer; the fake
    // answers the others normally, so the send reaches exactly that step.
    struct Caso {
        const char* nome;
        QByteArray metodo;
        const char* caminho;
        fakes::Answer resposta;
        const char* vermelha;  // how the first red line begins
        const char* identificador;  // the last log row's
        const char* statusDepois;
    };
    // The cases follow the order of the send. Only the last one ends in status 1, because the trip
    // had already been inserted when its confirmation failed.
    const Caso casos[] = {
        {"vehicle look-up 404", "GET", "/ws/veiculo/*", Trafegus::json("{}", 404), "Atenção! Falha na Busca de Veículo - ",
         "BuscarVeiculo Placa: QBT2A01 INCLUSÃO", "0"},
        {"vehicle look-up garbage", "GET", "/ws/veiculo/*", Trafegus::json("<html>oops"),
         "Atenção! Falha na Busca de Veículo - <html>oops", "BuscarVeiculo Placa: QBT2A01 INCLUSÃO", "0"},
        {"vehicle look-up stalls", "GET", "/ws/veiculo/*", fakes::Answer{200, {}, "{}", 1500},
         "Atenção! Falha na Busca de Veículo - Tempo limite", "BuscarVeiculo Placa: QBT2A01 INCLUSÃO", "0"},
        {"vehicle refused with an error list", "POST", Trafegus::kVeiculo,
         Trafegus::json(R"({"error":["Placa inválida"]})"), "Falha! [\"Placa inválida\"]",
         "EnviarVeiculo Placa: QBT2A01 INCLUSÃO", "0"},
        {"driver registration empty", "POST", Trafegus::kMotorista, Trafegus::json(""),
         "Atenção! Falha no Envio do Motorista - ", "EnviarMotorista Romaneio: 200001 INCLUSÃO", "0"},
        {"carrier look-up 500", "GET", "/ws/transportador/*", Trafegus::json(R"({"error":"down"})", 500),
         "Atenção! Falha na Busca do Transportador - {\"error\":\"down\"}",
         "BuscarTransportador Romaneio: 200001 INCLUSÃO", "0"},
        {"insert refused with a mensagem list", "POST", Trafegus::kViagem,
         Trafegus::json(R"({"mensagem":["PGR inexistente"],"cod_viagem":5})", 422), "[\"PGR inexistente\"]",
         "InserirViagem Romaneio: 200001 INCLUSÃO", "0"},
        {"insert garbage", "POST", Trafegus::kViagem, Trafegus::json("ok"), "Atenção! Falha no Envio de Viagem - ok",
         "InserirViagem Romaneio: 200001 INCLUSÃO", "0"},
        {"confirmation garbage", "PUT", Trafegus::kStatus, Trafegus::json("nada", 201),
         "Atenção! Falha na efetivação da viagem - nada", "Efetivando viagem Pendente INCLUSÃO", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so that the last row read below belongs to this send.
        exec("DELETE FROM KARVO_MAT.INTEGRACAO_LOG");
        // Codes are put in beforehand, so that a failure that wiped them would show.
        exec("UPDATE KARVO_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = 77 WHERE CODIGO_EQUIPAMENTO = 2001");
        exec("UPDATE KARVO_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = 66 WHERE CODIGO_FUNCIONARIO IN (2001, 2002)");
        defineStatus("0");
        // A new fake for each case knows no vehicle, person or carrier and carries no scripted
        // answer over. It takes the same password, since the database still holds that one
        // encrypted.
        Trafegus servico;
        servico.senha = trafegus.senha;
        servico.responde(c.metodo, u8(c.caminho), c.resposta);
        aponta(servico.baseUrl().toString());
        auto f = tela();
        f->btn_EnviaClick();
        EXPECT_EQ(status(), c.statusDepois);
        EXPECT_FALSE(f->vViagemFaturada);
        EXPECT_TRUE(f->vErro);
        const QStringList vermelhas = f->em(kVermelho);
        ASSERT_FALSE(vermelhas.isEmpty());
        // Only the beginning of the first red line is compared, because the wording after it may
        // vary and further lines may follow.
        EXPECT_TRUE(vermelhas.first().startsWith(u8(c.vermelha))) << vermelhas.first().toStdString();
        ASSERT_FALSE(logs().empty());
        const Log ultimo = logs().back();
        EXPECT_EQ(ultimo.identificador, u8(c.identificador));
        EXPECT_NE(ultimo.situacao, u8("Integração Concluida"));
        EXPECT_EQ(ultimo.mensagem, "Falha");
        // Checks only that a code is there: steps before the fault may have replaced the 77 or 66
        // with a code newly given by the fake.
        for (const QString& codigo : codigos()) EXPECT_FALSE(codigo.isEmpty()) << "stored codes stay";
    }
}

TEST_F(RotaTrafegus, ARefusedAssistantRegistrationLetsTheTripGoOn) {
    // The assistant is the one party whose refusal does not stop the send: it leaves a red line
    // and no stored code, and the trip is still inserted and confirmed.
    trafegus.responde("POST", Trafegus::kAjudante, Trafegus::json(R"({"error":"CPF bloqueado"})"));
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_EQ(f->em(kVermelho), QStringList{u8("Falha! CPF bloqueado")});
    EXPECT_EQ(status(), "2");
    EXPECT_TRUE(f->vViagemFaturada);
    EXPECT_TRUE(codigos()[2].isEmpty());
}

TEST_F(RotaTrafegus, AClosedPortAWrongCodeAndAMissingSettingEachStopBeforeAnyChange) {
    {
        QTcpServer fechado;
        fechado.listen(QHostAddress::LocalHost);
        // The port is read while the server still listens, since afterwards it would report 0.
        // Once closed, the address refuses connections at once.
        aponta(QStringLiteral("http://127.0.0.1:%1").arg(fechado.serverPort()));
        fechado.close();
        auto f = tela();
        f->btn_EnviaClick();
        // value(0) gives an empty text when there is no red line, so the check fails with a
        // message and does not crash.
        EXPECT_TRUE(f->em(kVermelho).value(0).startsWith(u8("Atenção! Falha na Busca de Veículo - Conexão recusada")))
            << f->memoRetorno().toStdString();
        EXPECT_EQ(logs().back().situacao, u8("ERRO DESCONHECIDO"));
    }
    aponta(trafegus.baseUrl().toString());
    // The header's code is now wrong while address and password are right, so the refusal can come
    // from nothing else.
    configura(integracao::trafegus::kXAppSetting, u8("999"));
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_EQ(f->em(kVermelho).last(), u8("Acesso não Autorizado, verifique as Credenciais no Cadastro de API"));
    EXPECT_EQ(logs().back().situacao, u8("Integração Pendente (Cliente)"));

    configura(integracao::trafegus::kXAppSetting, {});
    // Drops the requests of the wrong-code run, so that the empty list below speaks for the
    // missing setting alone.
    trafegus.server().clearRequests();
    f = tela();
    f->btn_EnviaClick();
    EXPECT_TRUE(f->em(kVermelho).value(0).contains(u8("X-App-Trafegus não configurado"))) << f->memoRetorno().toStdString();
    EXPECT_TRUE(trafegus.server().requests().isEmpty());
    // Holds for all three stops together: none of them moved the status or stored a code.
    EXPECT_EQ(status(), "0");
    EXPECT_EQ(codigos(), (QStringList{"", "", ""}));
}

// ---------------------------------------------------------------- writes

TEST_F(RotaTrafegus, TheInsertWritesStatusAndTripCodeWholeOrNotAtAll) {
    // Declared outside the block because the harness's callbacks capture it by reference and use
    // it until the harness is gone.
    std::unique_ptr<Frame> f;
    {
        karvo_test::FaultHarness h(*session, {"KARVO_VEN.ROMANEIO"});
        // Called directly and not through the button, so the faults fall within the insert and not
        // within the registrations before it.
        integracao::trafegus::RotaTrafegus rota;
        // InserirViagem works on an authenticated frame with its data loaded. Both are prepared
        // afresh here, outside the step that is made to fail.
        h.reset = [&] {
            f = tela();
            f->Autenticacao(2001, u8("Authenticate"));
            rota.CarregaDados(*f);
        };
        h.check = [&](const karvo_test::FaultRun& r) {
            // Number 0 must come out whole; if it did not, the either-or check for the other
            // numbers would prove little.
            if (r.n == 0) {
                EXPECT_TRUE(r.whole);
                return;
            }
            // Never a status without its trip code, nor a success line for a write that failed.
            EXPECT_TRUE(r.whole || r.none) << r.error.toStdString();
            if (r.none) {
                EXPECT_FALSE(f->em(kVerde).contains(u8("Viagem enviado com sucesso!")));
            }
        };
        // The trip's queries are many points; every third fails in turn, and from each on.
        h.sample = [](int n) { return n % 3 == 1; };
        h.run([&] {
            rota.InserirViagem(*f, 2001, u8("InserirViagem"));
            // InserirViagem can report a failure on the frame without throwing, so the result is
            // read back from the row and turned into the exception the harness expects.
            if (status() != "1" || viagem() != "88017") throw std::runtime_error("not inserted");
        });
    }
}

// ---------------------------------------------------------------- the consoles' client

TEST_F(RotaTrafegus, TheConsolesReadTheOutcomeThroughTheMonitoringClient) {
    integracao::monitoramento::instala();
    integracao::ClienteMonitoramento* cliente = integracao::clienteMonitoramento();
    ASSERT_NE(cliente, nullptr);
    QString memo;
    // Starts as true, so the false expected below must have been written by the client.
    bool faturada = true;
    trafegus.statusEfetivacao = 200;
    cliente->IntegraViagem(*session, 2001, 200001, memo, faturada);
    EXPECT_FALSE(faturada);
    // The memo names the insert as a success even though the trip is unconfirmed; a caller has to
    // go by the flag and not by the text.
    EXPECT_TRUE(memo.contains(u8("Viagem enviado com sucesso!")));
    EXPECT_EQ(status(), "1");
    // Resets only the status and, unlike defineStatus, leaves the old trip code in place; the
    // shipment can be sent again all the same.
    exec("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0' WHERE SEQUENCIAL_ROMANEIO = 200001");
    trafegus.statusEfetivacao = 201;
    cliente->IntegraViagem(*session, 2001, 200001, memo, faturada);
    EXPECT_TRUE(faturada) << memo.toStdString();
    EXPECT_TRUE(memo.contains(u8("Viagem Efetivada com sucesso!")));
    EXPECT_EQ(status(), "2");
}

}  // namespace
