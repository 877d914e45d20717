// The risk-management route of the trip-monitoring frame on the demo's
// company 2080 (shipment 208001: a truck, a driver, three orders of two
// delivery clients; shipment 208002: a reference without a year) against the
// loopback SMP fake: the send, the look-up and the cancellation with their
// columns, lines and log rows, the refusals, the faulty replies, the
// references the buttons refuse, and a send under the fault harness.

#include "integrations/monitoring_apisul/apisul_smp.h"

#include "integrations/clientes/clientes_integracao.h"
#include "shell/services/monitoring/instalacao.h"
#include "integrations/monitoring/integracao_monitoramento_viagens.h"

#include "integrations/conexao.h"
#include "tests/fakes/apisul.h"
#include "tests/integrations/monitoring/frame_gravado.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <QDomDocument>
#include <QSettings>
#include <QTcpServer>
#include <QTextEdit>

#include <ui/controls.h>

namespace {

using integracao::monitoramento::kPreto;
using integracao::monitoramento::kVerde;
using integracao::monitoramento::kVermelho;

QString u8(const char* s) { return QString::fromUtf8(s); }

// The other colours come from the monitoring unit. Blue marks the service's warnings and the
// notice that a shipment has no SMP yet.
const QColor kAzul{0, 0, 255};

using monitoramento_teste::Frame;

// One log row. Despite the JSON in the column names, envio holds the SOAP text of the request and
// retorno the lines of the screen's memo.
struct Log {
    QString identificador, situacao, envio, retorno;
};

class Apisul : public karvo_test::DemoTest {
protected:
    // The base class goes first because it opens the session whose path locates the settings file.
    // The timeout and the address are in place before a test opens a screen.
    void SetUp() override {
        DemoTest::SetUp();
        integracao::apisul::instala();
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        s.setValue(integracao::kTimeoutSetting, 250);
        // Writes the timeout to the file at once, so that a reader opening the same file finds it.
        s.sync();
        aponta(fake.server().baseUrl().toString());
    }
    // Changes the service's address in the registry row of API 2080. Tests call it again before
    // tela() to try an empty or a refusing address.
    void aponta(const QString& url) {
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 2080", {{"u", url}});
    }
    // The company and the shipment are set before FormShow(), which works from them. Each call
    // gives a new frame with no lines from an earlier one.
    std::unique_ptr<Frame> tela(double romaneio = 208001) {
        auto f = std::make_unique<Frame>(*session);
        f->vCodigoEmpresa = 2080;
        f->vSequencialRomaneio = romaneio;
        f->FormShow();
        return f;
    }
    // The status and the SMP reference, in that order. A NULL column reads as an empty string, so
    // a shipment without an SMP gives "0" and "".
    QStringList romaneio(double r = 208001) {
        auto q = session->prepare("SELECT STATUS_MONITORAMENTO, ID_INTEGRACAO_APISUL FROM KARVO_VEN.ROMANEIO "
                                  "WHERE SEQUENCIAL_ROMANEIO = :r");
        q->bind("r", r);
        q->execute();
        q->next();
        return {q->value(0).toString(), q->value(1).toString()};
    }
    // Rows of this API for shipment 208001, oldest first, so l[0] is the first one written; rows
    // for shipment 208002 are left out.
    std::vector<Log> logs() {
        std::vector<Log> v;
        auto q = session->prepare(
            "SELECT L.IDENTIFICADOR, L.SITUACAO, L.JSON_ENVIO, L.JSON_RETORNO FROM KARVO_MAT.INTEGRACAO_LOG L "
            "JOIN KARVO_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO "
            "WHERE R.ID_INTEGRACAO_API = 2080 AND L.CHAVE = '208001' ORDER BY L.ID_INTEGRACAO_LOG");
        q->execute();
        while (q->next())
            v.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                         q->value(3).toString()});
        return v;
    }
    // The token must not appear in the sent or the returned text of the logged rows.
    void semToken() {
        for (const Log& l : logs())
            EXPECT_FALSE((l.envio + l.retorno).contains(u8("208080"))) << l.envio.toStdString();
    }

    fakes::Apisul fake;
};

void junta(const QDomElement& e, const QString& nome, QList<QDomElement>& l) {
    if (e.localName() == nome) l << e;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) junta(c, nome, l);
}
QList<QDomElement> todos(const QDomDocument& d, const char* nome) {
    QList<QDomElement> l;
    junta(d.documentElement(), u8(nome), l);
    return l;
}

TEST_F(Apisul, SendStoresTheReferenceAndTheSuccessCodeFromTheShipmentsOwnData) {
    fake.sucessos = {{3, u8("SMP incluída com sucesso")}};
    fake.avisos = {{40, u8("Veículo sem rastreador homologado")}};
    auto f = tela();
    EXPECT_EQ(f->caption(), u8("Integração Monioramento de Viagem - ApisulLog"));
    EXPECT_EQ(f->vIdApi, 2080);
    f->btn_EnviaClick();

    // The status is the code of the success message, 3 here, and the reference is the SMP's number
    // and year joined by a slash.
    EXPECT_EQ(romaneio(), (QStringList{"3", "12345/2024"}));
    EXPECT_TRUE(f->vViagemFaturada) << f->memoRetorno().toStdString();
    EXPECT_TRUE(f->em(kVermelho).isEmpty()) << f->memoRetorno().toStdString();
    // The service's own messages come first; the screen adds its closing line once the reference
    // is stored.
    EXPECT_EQ(f->em(kVerde), (QStringList{u8("Código: 3 - SMP incluída com sucesso"), u8("SMP Inserido")}));
    EXPECT_EQ(f->em(kAzul), QStringList{u8("Código: 40 - Veículo sem rastreador homologado")});
    EXPECT_TRUE(f->em(kPreto).contains(u8("Enviando Romaneio:208001")));

    ASSERT_EQ(fake.server().requests().size(), 1);
    QDomDocument d;
    ASSERT_TRUE(d.setContent(fake.server().last().body, true));
    EXPECT_EQ(todos(d, "token").value(0).text(), u8("208080"));
    // The trip starts today at midnight with a fixed -03:00 offset, whatever the time zone of the
    // machine.
    EXPECT_EQ(todos(d, "DataInicioViagem").value(0).text(),
              QDate::currentDate().toString(u8("yyyy-MM-dd")) + u8("T00:00:00.000-03:00"));
    EXPECT_EQ(todos(d, "IdTipoOperacao").value(0).text(), u8("2"));
    // The two company numbers are expected in different forms, the shipper's with punctuation and
    // the carrier's as digits alone. Normalising the first would fail here.
    EXPECT_EQ(todos(d, "CNPJEmbarcador").value(0).text(), u8("45.678.902/0001-10"));
    EXPECT_EQ(todos(d, "CNPJTransportadora").value(0).text(), u8("56789012000100"));
    EXPECT_EQ(todos(d, "Observacao").value(0).text(), u8("Carga refrigerada a 0 grau"));
    EXPECT_TRUE(todos(d, "Rastreadores").isEmpty());

    const auto veiculos = todos(d, "VeiculoModeloIntegracao");
    ASSERT_EQ(veiculos.size(), 1);
    // Looks at direct children alone, so a field of the same name deeper in the tree cannot be
    // taken for the vehicle's.
    EXPECT_EQ(veiculos[0].firstChildElement(u8("Placa")).text(), u8("SKA2E80"));
    EXPECT_EQ(veiculos[0].firstChildElement(u8("TipoVeiculo")).text(), u8("CARRETA FRIGORIFICA"));
    EXPECT_EQ(veiculos[0].firstChildElement(u8("EmitenteCNPJ")).text(), u8("56789012000100"));
    const auto motoristas = todos(d, "MotoristaModeloIntegracao");
    ASSERT_EQ(motoristas.size(), 1);
    EXPECT_EQ(motoristas[0].firstChildElement(u8("Nome")).text(), u8("Edson Ferreira Lima"));
    EXPECT_EQ(motoristas[0].firstChildElement(u8("NumeroDocumento")).text(), u8("11144477735"));
    EXPECT_EQ(motoristas[0].firstChildElement(u8("IdTipoDocumento")).text(), u8("1"));

    // Two clients, two points, each with the value of its own billed orders
    // (the second's cancelled note left out) and the number once in its address.
    const auto pontos = todos(d, "SMPPontoModeloIntegracao");
    ASSERT_EQ(pontos.size(), 2);
    const auto campo = [](const QDomElement& p, const char* n) { return p.firstChildElement(u8(n)).text(); };
    EXPECT_EQ(campo(pontos[0], "Identificador"), u8("208001"));
    EXPECT_EQ(campo(pontos[0], "Endereco"), u8("Avenida T-9,1450"));
    EXPECT_EQ(campo(pontos[0], "Cidade"), u8("Goiânia"));
    EXPECT_EQ(campo(pontos[0], "Estado"), u8("GO"));
    EXPECT_EQ(campo(pontos[0], "CEP"), u8("74230010"));
    EXPECT_EQ(campo(pontos[0], "Pais"), u8("BR"));
    EXPECT_EQ(campo(pontos[0], "TempoPermanencia"), u8("1"));
    EXPECT_EQ(campo(pontos[0], "IdTipoPontoSMP"), u8("2"));
    EXPECT_EQ(campo(pontos[1], "Identificador"), u8("208002"));
    EXPECT_EQ(campo(pontos[1], "Endereco"), u8("Rua da Armazenagem,300"));
    EXPECT_EQ(campo(pontos[1], "CEP"), u8("38402330"));
    // Collected over the whole document, in its order: two loads for two points, so cargas[0]
    // belongs to the first point and cargas[1] to the second.
    const auto cargas = todos(d, "SMPPontoCargaModeloIntegracao");
    ASSERT_EQ(cargas.size(), 2);
    EXPECT_EQ(campo(cargas[0], "ValorCarga"), u8("27570.75"));
    // Whole amounts keep their two decimals.
    EXPECT_EQ(campo(cargas[1], "ValorCarga"), u8("23775.00"));
    EXPECT_EQ(campo(cargas[0], "Projeto"), u8("DEMAIS PERCURSOS"));
    EXPECT_EQ(campo(cargas[1], "TipoCarga"), u8("DIVERSOS"));

    const auto l = logs();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].identificador, u8("InsereSMP INCLUSÃO"));
    EXPECT_EQ(l[0].situacao, u8("Integração Concluida"));
    // The row stores the same text the screen keeps in its request memo, which is the masked copy
    // and not the body sent.
    EXPECT_EQ(l[0].envio, f->mmRequest());
    // Accepts the token element with or without a namespace prefix, since both forms say the same
    // in XML.
    EXPECT_TRUE(l[0].envio.contains(u8("<token>****</token>")) || l[0].envio.contains(u8(">****</")))
        << l[0].envio.toStdString();
    EXPECT_EQ(l[0].retorno, f->memoRetorno());
    semToken();
}

// The status is written once for each message, so codes 1 and 2 in turn leave 2. The three green
// lines are the two messages and the closing "SMP Inserido".
TEST_F(Apisul, EachSuccessMessageUpdatesTheShipmentAndTheLastCodeStays) {
    fake.sucessos = {{1, u8("SMP incluída")}, {2, u8("Rota vinculada")}};
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_EQ(romaneio(), (QStringList{"2", "12345/2024"}));
    EXPECT_EQ(f->em(kVerde).size(), 3);
}

// The reference does not depend on a message: the status stays at 0 while 12345/2024 is stored.
// The stored reference is also what stops the second send.
TEST_F(Apisul, WithoutASuccessMessageTheReferenceIsKeptAllTheSame) {
    fake.sucessos.clear();
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_EQ(romaneio(), (QStringList{"0", "12345/2024"}));
    // A second send is refused: the service is not asked twice.
    f->btn_EnviaClick();
    EXPECT_EQ(fake.server().requests().size(), 1);
    EXPECT_TRUE(f->em(kVerde).contains(u8("Romaneio já possui SMP")));
}

// The other session writes while the fake is handling the request, that is, after the screen found
// the shipment free and before it stores the answer. The write must therefore check the row again,
// not rely on the earlier reading.
TEST_F(Apisul, AnSMPAnotherSessionStoredDuringTheSendIsKeptAndTheNewOneReported) {
    auto outra = session->openSibling();
    fake.aoReceber = [&](const fakes::RecordedRequest&) {
        outra->execute("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '7', ID_INTEGRACAO_APISUL = '99999/2024' "
                       "WHERE SEQUENCIAL_ROMANEIO = 208001");
    };
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_EQ(romaneio(), (QStringList{"7", "99999/2024"}));
    EXPECT_FALSE(f->vViagemFaturada);
    ASSERT_FALSE(f->em(kVermelho).isEmpty());
    // The SMP now exists at the service without a shipment pointing to it, so its number has to be
    // shown to the user.
    EXPECT_TRUE(f->em(kVermelho)[0].contains(u8("a SMP 12345/2024 não foi vinculada"))) << f->memoRetorno().toStdString();
    EXPECT_FALSE(f->em(kVerde).contains(u8("SMP Inserido")));
}

// A refusal is an answer, so it leaves one log row marked as pending with the client, and one red
// line for each error. Failed calls, below, are marked as pending with the server and logged
// twice.
TEST_F(Apisul, ARefusedTransactionLogsItsErrorsAndStoresNothing) {
    fake.modo = fakes::Apisul::Modo::Recusa;
    fake.erros = {{12, u8("Placa não cadastrada")}, {13, u8("CNPJ da transportadora inválido")}};
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_EQ(romaneio(), (QStringList{"0", ""}));
    EXPECT_FALSE(f->vViagemFaturada);
    EXPECT_EQ(f->em(kVermelho), (QStringList{u8("Código: 12 - Mensagem: Placa não cadastrada"),
                                             u8("Código: 13 - Mensagem: CNPJ da transportadora inválido")}));
    const auto l = logs();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].situacao, u8("Integração Pendente (Cliente)"));
    EXPECT_EQ(l[0].retorno, f->memoRetorno());
}

// The last case keeps the fake in order but points the screen at a closed port. It has to stay
// last, because the address is not set back inside the loop.
TEST_F(Apisul, AFailedCallIsLoggedTwiceAndStoresNothing) {
    const struct {
        fakes::Apisul::Modo modo;
        bool recusado;
    } casos[] = {
        {fakes::Apisul::Modo::Falha, false},  {fakes::Apisul::Modo::NaoXml, false},
        {fakes::Apisul::Modo::Vazio, false},  {fakes::Apisul::Modo::SemResultado, false},
        {fakes::Apisul::Modo::Lento, false},  {fakes::Apisul::Modo::Ok, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.modo));
        // The log would otherwise add up over the cases and the count of two rows would fail from
        // the second case on.
        exec("DELETE FROM KARVO_MAT.INTEGRACAO_LOG");
        fake.modo = c.modo;
        if (c.recusado) {
            // The server is destroyed at the end of this block, so the port is closed again before
            // the screen sends.
            QTcpServer fechado;
            fechado.listen(QHostAddress::LocalHost);
            aponta(QStringLiteral("http://127.0.0.1:%1").arg(fechado.serverPort()));
        }
        auto f = tela();
        f->btn_EnviaClick();
        EXPECT_EQ(romaneio(), (QStringList{"0", ""}));
        EXPECT_FALSE(f->vViagemFaturada);
        const QStringList vermelhas = f->em(kVermelho);
        // The first line gives the cause, the second comes from the abort that follows it.
        ASSERT_EQ(vermelhas.size(), 2) << f->memoRetorno().toStdString();
        EXPECT_TRUE(vermelhas[0].startsWith(u8("Erro: "))) << vermelhas[0].toStdString();
        EXPECT_EQ(vermelhas[1], u8("Erro: Operation aborted"));
        const auto l = logs();
        ASSERT_EQ(l.size(), 2u);
        for (const Log& r : l) {
            EXPECT_EQ(r.situacao, u8("Integração Pendente (Servidor)"));
            EXPECT_EQ(r.envio, f->mmRequest());
        }
        // The first row was written before the second line was added, so it holds the cause alone.
        EXPECT_EQ(l[0].retorno, vermelhas[0]);
        semToken();
    }
}

// The missing address is found before anything goes out: the fake sees no request, the shipment is
// unchanged and the message names what is missing.
TEST_F(Apisul, AnEmptyRegistryAddressSendsNothingAndSaysWhy) {
    aponta(QString());
    exec("UPDATE KARVO_MAT.INTEGRACAO_RECURSO SET STORED_PROCEDURE = NULL WHERE ID_INTEGRACAO_RECURSO = 208001");
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_TRUE(fake.server().requests().isEmpty());
    ASSERT_FALSE(f->em(kVermelho).isEmpty());
    EXPECT_TRUE(f->em(kVermelho)[0].contains(u8("Endereço do serviço SMP não informado"))) << f->memoRetorno().toStdString();
    EXPECT_EQ(romaneio(), (QStringList{"0", ""}));
}

// The stored text "12345" is enough for the send to refuse a second SMP. The look-up and the
// cancellation need both number and year, so they treat the same text as no SMP. None of the three
// clicks reaches the service.
TEST_F(Apisul, AReferenceWithoutAYearHasAnSMPForTheSendButNoneForTheOthers) {
    auto f = tela(208002);
    f->btn_EnviaClick();
    EXPECT_TRUE(f->em(kVerde).contains(u8("Romaneio já possui SMP")));
    f->btnCorrigeClick();
    f->btnCancelaClick();
    EXPECT_EQ(f->em(kAzul), (QStringList{u8("Romaneio não possui SMP, necessita ser enviado"),
                                         u8("Romaneio não possui SMP, necessita ser enviado")}));
    EXPECT_TRUE(fake.server().requests().isEmpty());
    EXPECT_EQ(romaneio(208002), (QStringList{"0", "12345"}));
}

TEST_F(Apisul, ResolveShowsTheStatusAndCancelEmptiesBothColumns) {
    // Puts the shipment in the state after a send, before the screen is opened on it.
    exec("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1', ID_INTEGRACAO_APISUL = '12345/2024' "
         "WHERE SEQUENCIAL_ROMANEIO = 208001");
    auto f = tela();
    f->btnCorrigeClick();
    EXPECT_EQ(f->em(kVerde), QStringList{u8("Em Monitoramento")});
    QDomDocument d;
    ASSERT_TRUE(d.setContent(fake.server().last().body, true));
    // The stored "12345/2024" is split at the slash into the two fields of the query.
    EXPECT_EQ(todos(d, "NumeroSMP").value(0).text(), u8("12345"));
    EXPECT_EQ(todos(d, "AnoSMP").value(0).text(), u8("2024"));

    // Not cancelled at the service: nothing shown, nothing written.
    fake.cancelada = false;
    // Counted after the look-up, so that the difference is what the refused cancellation adds.
    const size_t antes = f->linhas.size();
    f->btnCancelaClick();
    EXPECT_EQ(romaneio(), (QStringList{"1", "12345/2024"}));
    EXPECT_EQ(f->linhas.size(), antes + 2);  // the authentication's and the cancellation's black lines
    fake.cancelada = true;
    f->btnCancelaClick();
    EXPECT_EQ(romaneio(), (QStringList{"0", ""}));
    EXPECT_EQ(f->em(kVerde).last(), u8("Cancelamento SMP Concluído"));

    QStringList ids;
    for (const Log& l : logs()) ids << l.identificador + u8(" / ") + l.situacao;
    // Three calls but two rows: the cancellation the service did not carry out leaves none.
    EXPECT_EQ(ids, (QStringList{u8("BuscaSMP INCLUSÃO / Integração Concluida"),
                                u8("CancelamentoSMP INCLUSÃO / Integração Concluida")}));
    semToken();
}

TEST_F(Apisul, AFailedLookUpOrCancellationStopsAfterItsLine) {
    exec("UPDATE KARVO_VEN.ROMANEIO SET ID_INTEGRACAO_APISUL = '12345/2024' WHERE SEQUENCIAL_ROMANEIO = 208001");
    fake.modo = fakes::Apisul::Modo::Falha;
    auto f = tela();
    f->btnCorrigeClick();
    f->btnCancelaClick();
    // One red line for each button, whereas a failed send shows two.
    EXPECT_EQ(f->em(kVermelho).size(), 2);
    // The buttons log the stop in black.
    EXPECT_EQ(f->em(kPreto).filter(u8("Operation aborted")).size(), 2);
    QStringList situacoes;
    for (const Log& l : logs()) situacoes << l.identificador + u8(" / ") + l.situacao;
    // The same fault is classed differently: pending with the server for the look-up, with the
    // client for the cancellation.
    EXPECT_TRUE(situacoes.contains(u8("BuscaSMP INCLUSÃO / Integração Pendente (Servidor)")));
    EXPECT_TRUE(situacoes.contains(u8("CancelamentoSMP INCLUSÃO / Integração Pendente (Cliente)")));
    // The reference survives a failed cancellation, so the user can try again.
    EXPECT_EQ(romaneio(), (QStringList{"0", "12345/2024"}));
}

// The column is expected to hold an encrypted token. Plain text there fails while the token is
// being read, before a request is built, and shows one red line instead of the two of a failed
// call.
TEST_F(Apisul, AnUnreadableTokenIsAClearErrorAndSendsNothing) {
    exec("UPDATE KARVO_MAT.INTEGRACAO_API SET TOKEN = 'não cifrado' WHERE ID_INTEGRACAO_API = 2080");
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_TRUE(fake.server().requests().isEmpty());
    ASSERT_EQ(f->em(kVermelho).size(), 1);
    EXPECT_TRUE(f->em(kVermelho)[0].startsWith(u8("Erro: "))) << f->memoRetorno().toStdString();
}

TEST_F(Apisul, ASendOrCancellationUnderFaultsLeavesTheShipmentWholeOrUntouched) {
    // Declared outside the block because the harness callbacks hold it by reference. Each reset
    // replaces it, so the check reads the lines of the latest run and not of an earlier one.
    std::unique_ptr<Frame> f;
    {
        karvo_test::FaultHarness h(*session, {"KARVO_VEN.ROMANEIO"});
        h.reset = [&] { f = tela(); };
        h.check = [&](const karvo_test::FaultRun& r) {
            if (r.n == 0) {
                EXPECT_TRUE(r.whole);
                return;
            }
            // Either both columns were written or neither: a status without its reference, or the
            // reverse, is the state this forbids.
            EXPECT_TRUE(r.whole || r.none);
            // A failed write never shows as inserted.
            if (r.none) {
                EXPECT_FALSE(f->em(kVerde).contains(u8("SMP Inserido")));
            }
        };
        h.run([&] {
            // The click turns errors into lines on the screen and does not throw. The run
            // therefore reads the shipment back and throws itself, or the harness would take a
            // failed send for a good one.
            f->btn_EnviaClick();
            if (romaneio().value(1) != u8("12345/2024")) throw std::runtime_error("not stored");
        });
    }

    // The cancellation: both columns emptied together or not at all.
    exec("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1', ID_INTEGRACAO_APISUL = '12345/2024' "
         "WHERE SEQUENCIAL_ROMANEIO = 208001");
    karvo_test::FaultHarness c(*session, {"KARVO_VEN.ROMANEIO"});
    c.reset = [&] { f = tela(); };
    c.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_TRUE(r.whole || r.none);
        if (r.none) {
            EXPECT_FALSE(f->em(kVerde).contains(u8("Cancelamento SMP Concluído")));
        }
    };
    c.run([&] {
        f->btnCancelaClick();
        // Compares both columns, because a cancellation that empties just one of them is not
        // complete.
        if (romaneio() != QStringList{"0", ""}) throw std::runtime_error("not cancelled");
    });
}

// Two ways to the same send: first through the registered client, which shows no screen and
// returns the memo and the billed flag through its arguments, then through the real form.
TEST_F(Apisul, TheConsolesSendTheUnseenScreenAndItsHiddenMemoKeepsTheRequest) {
    integracao::monitoramento::instala();
    integracao::ClienteMonitoramento* cliente = integracao::clienteMonitoramento();
    ASSERT_NE(cliente, nullptr);
    QString memo;
    bool faturada = false;
    cliente->IntegraViagem(*session, 2080, 208001, memo, faturada);
    EXPECT_TRUE(faturada) << memo.toStdString();
    EXPECT_TRUE(memo.contains(u8("SMP Inserido")));
    EXPECT_EQ(romaneio(), (QStringList{"1", "12345/2024"}));
    // The registration is global; clearing it keeps this client from reaching later tests.
    integracao::registraClienteMonitoramento(nullptr);

    auto* tela = TForm::Create<TF_IntegracaoMonitoramentoViagens>(nullptr);
    // The form has no owner, so this guard frees it when the test ends, by an early return or an
    // exception too.
    struct Libera {
        TF_IntegracaoMonitoramentoViagens* f;
        ~Libera() { f->Free(); }
    } libera{tela};
    // The first half stored a reference, and with it the second send would be refused.
    exec("UPDATE KARVO_VEN.ROMANEIO SET ID_INTEGRACAO_APISUL = NULL WHERE SEQUENCIAL_ROMANEIO = 208001");
    tela->vCodigoEmpresa = 2080;
    tela->vSequencialRomaneio = 208001;
    tela->Show();
    EXPECT_EQ(tela->windowTitle(), u8("Integração Monioramento de Viagem - ApisulLog"));
    tela->btn_Envia->Click();
    // The memo is hidden yet filled; the request must be readable there, with the token masked.
    EXPECT_FALSE(tela->mmRequest->isVisible());
    EXPECT_TRUE(tela->mmRequest->toPlainText().contains(u8("SMPPontoModeloIntegracao")));
    EXPECT_FALSE(tela->mmRequest->toPlainText().contains(u8("208080")));
    EXPECT_TRUE(tela->memoRetorno->toPlainText().contains(u8("SMP Inserido")));
}

}  // namespace
