// The SMP port type against the loopback fake: what the insert puts on the
// wire (namespaces by declaring contract, entry names, unset fields absent,
// the nil marker, the action, the token masked in the copy), the answers read
// back, the replies that are not answers, and values outside their types.

#include "integrations/monitoring_apisul/apisul_log.h"

#include "tests/fakes/apisul.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QTcpServer>

namespace {

using integracao::apisul::ISMP;
using integracao::apisul::Objeto;
using integracao::apisul::obterServicoSMP;

QString u8(const char* s) { return QString::fromUtf8(s); }

// The two contract namespaces differ in their last segment: the insert's argument and its list
// entries are expected in kModelo, the look-up's argument and its AnoSMP in kChamada.
const QString kModelo = u8("http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo");
const QString kChamada = u8("http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Chamada");

// A request with one vehicle and one point holding one load. Its fields are set out of the
// contract's order on purpose of the first test: DataInicioViagem is defined before CNPJEmbarcador
// and Veiculos filled before Pontos, yet the body must have them the other way round.
Objeto smp() {
    Objeto s(u8("SMPModeloIntegracao"));
    s.define(u8("DataInicioViagem"), u8("2024-05-02T00:00:00.000-03:00"));
    s.define(u8("IdTipoOperacao"), 2);
    s.define(u8("CNPJEmbarcador"), u8("45678902000110"));
    // A null value still counts as set: the field goes out as an element with the nil attribute,
    // whereas Rastreadores, which is not touched here, must be absent from the body.
    s.define(u8("Observacao"), QVariant());  // nil
    Objeto v(u8("VeiculoModeloIntegracao"));
    v.define(u8("Placa"), u8("SKA2E80")).define(u8("Autonomo"), true).define(u8("IdTipoFaturamento"), 2);
    s.lista(u8("Veiculos")).append(v);
    Objeto p(u8("SMPPontoModeloIntegracao"));
    p.define(u8("Identificador"), u8("208001")).define(u8("IdTipoPontoSMP"), 2);
    Objeto c(u8("SMPPontoCargaModeloIntegracao"));
    c.define(u8("ValorCarga"), u8("27570.75"));
    // The load goes into the point before the point goes into the request, so the point is
    // complete when it is appended.
    p.lista(u8("Cargas")).append(c);
    s.lista(u8("Pontos")).append(p);
    return s;
}

// The elements of that local name, in document order.
void junta(const QDomElement& e, const QString& nome, QList<QDomElement>& l) {
    // Testing the element before its children gives document order, and the root itself can match.
    // Local names exist just for documents parsed with namespace processing; without it nothing
    // would be found.
    if (e.localName() == nome) l << e;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) junta(c, nome, l);
}
// Callers take value(0) of the result: on an empty list that is a null element with empty text, so
// a missing element fails its expectation instead of crashing.
QList<QDomElement> todos(const QDomDocument& d, const QString& nome) {
    QList<QDomElement> l;
    junta(d.documentElement(), nome, l);
    return l;
}

// A new fixture, and so a new fake and an empty copy, serves each test; modes and messages set in
// one test do not reach the next.
class SMP : public ::testing::Test {
protected:
    // Builds a new service on the fake's address at each call. The hook holds this fixture, so the
    // service must not outlive it; the tests use it as a temporary inside one statement.
    std::unique_ptr<ISMP> servico() {
        auto s = obterServicoSMP(false, fake.url());
        // Kept short so that the fake's slow mode ends in an error after a quarter of a second.
        s->timeoutMs = 250;
        // Holds the text handed over for the latest call, with the token already masked; the
        // insert test compares it with the body the fake received.
        s->OnBeforeExecute = [this](const QString& t) { copia = t; };
        return s;
    }
    fakes::Apisul fake;
    QString copia;
};

TEST_F(SMP, TheInsertWritesSetFieldsOnlyInTheirDeclaringNamespacesAndReadsTheAnswer) {
    fake.sucessos = {{1, u8("SMP incluída")}, {2, u8("Rota calculada")}};
    fake.avisos = {{30, u8("Motorista sem foto")}};
    const Objeto r = servico()->InsereSMP(208080, smp());

    EXPECT_TRUE(r.valor(u8("TransacaoOk")).toBool());
    EXPECT_EQ(r.valor(u8("NumeroSMP")).toInt(), 12345);
    EXPECT_EQ(r.valor(u8("AnoSMP")).toInt(), 2024);
    // The list comes back as a pointer, so null is ruled out with an assertion before the next
    // lines dereference it.
    ASSERT_NE(r.listaDefinida(u8("MensagensSucesso")), nullptr);
    EXPECT_EQ(r.listaDefinida(u8("MensagensSucesso"))->size(), 2);
    EXPECT_EQ(r.listaDefinida(u8("MensagensAviso"))->first().valor(u8("Mensagem")).toString(), u8("Motorista sem foto"));

    ASSERT_EQ(fake.server().requests().size(), 1);
    const auto& pedido = fake.server().last();
    // The quotes are part of the header's value, hence the escaped pair inside the literal.
    EXPECT_EQ(pedido.header("SOAPAction"), "\"http://tempuri.org/ISMP/InsereSMP\"");
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("text/xml; charset=utf-8"));
    QDomDocument d;
    ASSERT_TRUE(d.setContent(pedido.body, true));
    const QDomElement op = todos(d, u8("InsereSMP")).value(0);
    EXPECT_EQ(op.namespaceURI(), u8("http://tempuri.org/"));
    EXPECT_EQ(todos(d, u8("token")).value(0).namespaceURI(), u8("http://tempuri.org/"));
    EXPECT_EQ(todos(d, u8("token")).value(0).text(), u8("208080"));
    const QDomElement s = todos(d, u8("smp")).value(0);
    EXPECT_EQ(s.namespaceURI(), kModelo);

    // Only what was set, in the contract's order.
    QStringList campos;
    for (QDomElement e = s.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) campos << e.localName();
    EXPECT_EQ(campos, (QStringList{"CNPJEmbarcador", "DataInicioViagem", "IdTipoOperacao", "Observacao", "Pontos",
                                   "Veiculos"}));
    // A list that was not filled leaves no element at all, not even an empty one.
    EXPECT_TRUE(todos(d, u8("Rastreadores")).isEmpty());
    EXPECT_TRUE(todos(d, u8("Motoristas")).isEmpty());
    const QDomElement obs = todos(d, u8("Observacao")).value(0);
    EXPECT_EQ(obs.attributeNS(u8("http://www.w3.org/2001/XMLSchema-instance"), u8("nil")), u8("true"));
    EXPECT_EQ(todos(d, u8("DataInicioViagem")).value(0).text(), u8("2024-05-02T00:00:00.000-03:00"));

    // Lists hold entries named after their contract, in its namespace.
    const QDomElement ponto = todos(d, u8("SMPPontoModeloIntegracao")).value(0);
    EXPECT_EQ(ponto.namespaceURI(), kModelo);
    EXPECT_EQ(ponto.parentNode().toElement().localName(), u8("Pontos"));
    EXPECT_EQ(todos(d, u8("SMPPontoCargaModeloIntegracao")).value(0).parentNode().toElement().localName(), u8("Cargas"));
    EXPECT_EQ(todos(d, u8("ValorCarga")).value(0).text(), u8("27570.75"));
    EXPECT_EQ(todos(d, u8("VeiculoModeloIntegracao")).size(), 1);
    EXPECT_EQ(todos(d, u8("Autonomo")).value(0).text(), u8("true"));

    // The copy is the text sent but for the token.
    QString enviado = QString::fromUtf8(pedido.body);
    // replace() changes enviado in place and returns it, so the equality shows that masking
    // altered the token and nothing else. The pattern includes the angle brackets to hit a whole
    // element text; the point's 208001 stays as it is.
    EXPECT_EQ(copia, enviado.replace(u8(">208080<"), u8(">****<")));
    EXPECT_FALSE(copia.contains(u8("208080")));
}

TEST_F(SMP, QueriesAndCancellationsNameTheRequestByNumberAndYearOnly) {
    Objeto busca(u8("BuscaSMPModeloIntegracao"));
    busca.define(u8("NumeroSMP"), 12345).define(u8("AnoSMP"), 2024);
    const Objeto r = servico()->BuscaSMP(208080, busca);
    ASSERT_NE(r.objeto(u8("SMP")), nullptr);
    EXPECT_EQ(r.objeto(u8("SMP"))->valor(u8("Status")).toString(), u8("Em Monitoramento"));
    QDomDocument d;
    ASSERT_TRUE(d.setContent(fake.server().last().body, true));
    const QDomElement arg = todos(d, u8("buscaSMPModeloIntegracao")).value(0);
    EXPECT_EQ(arg.namespaceURI(), kChamada);
    // Two children for the two fields defined: the rest of the contract is left out, not sent
    // empty.
    EXPECT_EQ(arg.childNodes().size(), 2);
    EXPECT_EQ(todos(d, u8("AnoSMP")).value(0).namespaceURI(), kChamada);

    Objeto cancela(u8("CancelaSMPModeloIntegracao"));
    cancela.define(u8("NumeroSMP"), 12345).define(u8("AnoSMP"), 2024);
    // The transaction can succeed without the cancellation taking place, so callers have to read
    // SMPCancelada as well as TransacaoOk.
    fake.cancelada = false;
    const Objeto c = servico()->CancelaSMP(208080, cancela);
    EXPECT_TRUE(c.valor(u8("TransacaoOk")).toBool());
    // A missing field would also read as false through toBool(); this check proves the service's
    // false was really received.
    EXPECT_TRUE(c.definido(u8("SMPCancelada")));
    EXPECT_FALSE(c.valor(u8("SMPCancelada")).toBool());
    EXPECT_EQ(fake.server().last().header("SOAPAction"), "\"http://tempuri.org/ISMP/CancelaSMP\"");
}

// A refusal comes back as a normal object with TransacaoOk false and a list of errors. Nothing is
// thrown, unlike the replies of the next test.
TEST_F(SMP, ARefusalIsAnAnswerWithItsErrors) {
    const Objeto r = servico()->InsereSMP(1, smp());  // another token
    EXPECT_FALSE(r.valor(u8("TransacaoOk")).toBool());
    const QList<Objeto>* erros = r.listaDefinida(u8("MensagensErro"));
    ASSERT_NE(erros, nullptr);
    ASSERT_EQ(erros->size(), 1);
    EXPECT_EQ(erros->first().valor(u8("Codigo")).toInt(), 12);
    // Checked with isNull() because toInt() would turn a missing number into 0.
    EXPECT_TRUE(r.valor(u8("NumeroSMP")).isNull());
}

TEST_F(SMP, RepliesThatAreNotTheAnswerRaise) {
    // Each mode must raise, and trecho is a piece of text the exception's message has to contain,
    // such as the name of the result element that was not there.
    const struct {
        fakes::Apisul::Modo modo;
        const char* trecho;
    } casos[] = {
        {fakes::Apisul::Modo::Falha, "Erro interno ao processar a SMP"},
        {fakes::Apisul::Modo::NaoXml, ""},
        {fakes::Apisul::Modo::Vazio, ""},
        {fakes::Apisul::Modo::SemResultado, "InsereSMPResult"},
        {fakes::Apisul::Modo::Lento, ""},
    };
    for (const auto& c : casos) {
        fake.modo = c.modo;
        try {
            servico()->InsereSMP(208080, smp());
            // Records the failure and goes on, so the remaining modes are still tried.
            ADD_FAILURE() << "no error, mode " << int(c.modo);
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u8(c.trecho))) << e.what();
        }
    }
    // Listening without a port number takes a free one; closing the server then leaves an address
    // that refuses connections. The port is read before close(), while the server still knows it.
    QTcpServer fechado;
    fechado.listen(QHostAddress::LocalHost);
    const QString url = QStringLiteral("http://127.0.0.1:%1/x.svc").arg(fechado.serverPort());
    fechado.close();
    EXPECT_THROW(obterServicoSMP(false, url)->InsereSMP(208080, smp()), std::exception);
}

// Two kinds of error are kept apart: a value that does not fit its field is a runtime_error, while
// an unknown name or a nil where none is allowed is a logic_error. All are raised by define() or
// the constructor, before anything is sent.
TEST(SMPContratos, ValuesOutsideTheirTypesAndUnknownNamesAreRefused) {
    Objeto v(u8("VeiculoModeloIntegracao"));
    // One past the largest unsigned byte, 255; the 40000 below is likewise above a short's 32767.
    EXPECT_THROW(v.define(u8("IdTipoFaturamento"), 256), std::runtime_error);  // unsigned byte
    EXPECT_THROW(v.define(u8("IdTipoClassificacao"), 40000), std::runtime_error);  // short
    EXPECT_THROW(v.define(u8("IdTipoClassificacao"), QVariant()), std::logic_error);  // not nillable
    EXPECT_THROW(v.define(u8("Inexistente"), 1), std::logic_error);
    Objeto c(u8("SMPPontoCargaModeloIntegracao"));
    // A decimal comma is refused, not converted: numbers given as text need a point.
    EXPECT_THROW(c.define(u8("ValorCarga"), u8("12,50")), std::runtime_error);
    // The sum is not the double nearest to 0.3, so writing 0.3 would change the value. The text
    // keeps the 17 digits needed to read the same double back.
    c.define(u8("ValorCarga"), 0.1 + 0.2);
    EXPECT_EQ(c.valor(u8("ValorCarga")).toString(), u8("0.30000000000000004"));
    EXPECT_THROW(Objeto(u8("Inexistente")), std::logic_error);
    // Inherited fields come first and keep their own namespace.
    const auto* r = integracao::apisul::tipo(u8("RetornoInsereSMP"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->campos.front().nome, u8("MensagensErro"));
    EXPECT_TRUE(r->campo(u8("MensagensErro"))->ns.endsWith(u8("/ApisulLog.Modelo.Retorno")));
    EXPECT_TRUE(r->campo(u8("NumeroSMP"))->ns.endsWith(u8("/ApisulLog.Integracao.Modelo.Retorno")));
    EXPECT_NE(integracao::apisul::tipo(u8("ArrayOfRetornoMensagem")), nullptr);
}

TEST(SMPContratos, AnAnswerWithAValueOfAnotherTypeRaises) {
    // An element is its name, its text and its children. The text "talvez" is no boolean and must
    // raise instead of being read as false.
    net::soap::Element e{u8("InsereSMPResult"), {}, {{u8("TransacaoOk"), u8("talvez"), {}}}};
    EXPECT_THROW(integracao::apisul::leObjeto(e, u8("RetornoInsereSMP")), std::runtime_error);
    // A number followed by a letter is refused whole; the leading 12 is not taken.
    e.children = {{u8("NumeroSMP"), u8("12a"), {}}};
    EXPECT_THROW(integracao::apisul::leObjeto(e, u8("RetornoInsereSMP")), std::runtime_error);
}

// An empty address fails when the service is created, before any call, and the message has to name
// the place where the address is set. An address with another scheme, such as ftp, fails at the
// same point.
TEST(SMPContratos, NoAddressIsBuiltIn) {
    try {
        obterServicoSMP(false, QString());
        FAIL() << "an empty address was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u8("Console de Integração"))) << e.what();
    }
    EXPECT_THROW(obterServicoSMP(false, u8("ftp://x/y")), std::runtime_error);
}

}  // namespace
