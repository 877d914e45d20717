/*
 * Builds SOAP replies by hand for requests reaching a loopback HTTP server. The constructor
 * installs a gate that hands each request to one function, which checks method and path, runs the
 * test's hook, checks the SOAPAction and then follows the chosen mode. The modes for faults and
 * odd bodies answer at once; the others share one path that decides on refusal and adds the fields
 * of the operation. The public settings are read anew for each request, so a test can change them
 * between calls.
 */
#include "tests/fakes/apisul.h"

#include "tests/fakes/monitoramento_soap.h"

#include <QXmlStreamReader>

namespace fakes {

namespace {

const QByteArray kServico = "http://tempuri.org/";
const QByteArray kContratos = "http://schemas.datacontract.org/2004/07/";

// The body goes in as it is, so texts that come from settings or requests must pass through escapa
// first.
QByteArray envelope(const QByteArray& corpo) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + corpo +
           "</s:Body></s:Envelope>";
}

QByteArray escapa(const QString& t) { return t.toHtmlEscaped().toUtf8(); }

// An empty list still writes its element, with nothing in it. The prefix b is declared by the
// Result element around it.
QByteArray mensagens(const char* lista, const QList<Apisul::Mensagem>& ms) {
    QByteArray x = QByteArray("<b:") + lista + ">";
    for (const auto& [codigo, texto] : ms)
        x += "<b:RetornoMensagem><b:Codigo>" + QByteArray::number(codigo) + "</b:Codigo><b:Mensagem>" +
             escapa(texto) + "</b:Mensagem></b:RetornoMensagem>";
    return x + "</b:" + lista + ">";
}

}  // namespace

Apisul::Apisul() {
    // The gate keeps a pointer to this object, which must therefore stay in place while the server
    // can answer.
    server_.setGate([this](const RecordedRequest& r) { return responde(r); });
}

QString Apisul::url() const { return server_.baseUrl().toString() + path(); }

QString Apisul::operacao(const RecordedRequest& r) { return MonitoramentoSoap::operacao(r); }

// A missing element, an empty one and a body that cannot be parsed all give an empty text.
QString Apisul::elemento(const RecordedRequest& r, const QString& nome) {
    QXmlStreamReader x(r.body);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == nome) return x.readElementText();
    return {};
}

std::optional<Answer> Apisul::responde(const RecordedRequest& r) const {
    const QList<Header> xml{{"Content-Type", "text/xml; charset=utf-8"}};
    if (r.method != "POST" || r.path != path()) return Answer{404, {}, "not found"};
    // The hook runs before modo and the other settings are read, so what it changes already
    // applies to this request.
    if (aoReceber) aoReceber(r);
    const QByteArray op = operacao(r).toUtf8();
    // The header value must carry its double quotes and name the same operation as the body.
    if (r.header("SOAPAction") != '"' + kServico + "ISMP/" + op + '"')
        return Answer{500, xml,
                      envelope("<s:Fault><faultcode>s:Client</faultcode><faultstring>The message with Action '" +
                               r.header("SOAPAction") + "' cannot be processed</faultstring></s:Fault>")};
    switch (modo) {
    case Modo::Falha:
        return Answer{500, xml,
                      envelope("<s:Fault><faultcode>s:Server</faultcode><faultstring>Erro interno ao processar a "
                               "SMP</faultstring></s:Fault>")};
    case Modo::NaoXml:
        // The status is 200, but the open tags and the bare ampersand make the body unreadable as
        // XML.
        return Answer{200, {{"Content-Type", "text/html"}}, "<html><body>Servico indisponivel & fora do ar"};
    case Modo::Vazio:
        return Answer{200, xml, {}};
    case Modo::SemResultado:
        return Answer{200, xml, envelope("<" + op + "Response xmlns=\"" + kServico + "\"/>")};
    default:
        break;
    }
    // Tokens are compared as text, so a request without one is refused like a wrong one.
    const bool recusa = modo == Modo::Recusa || elemento(r, QStringLiteral("token")) != QString::number(token);
    QByteArray resultado = mensagens("MensagensErro", recusa ? erros : QList<Mensagem>{}) + "<b:TransacaoOk>" +
                           (recusa ? "false" : "true") + "</b:TransacaoOk>";
    QByteArray ns = kContratos + "ApisulLog.Integracao.Modelo.Retorno";
    if (op == "InsereSMP") {
        resultado += mensagens("MensagensAviso", recusa ? QList<Mensagem>{} : avisos) +
                     mensagens("MensagensSucesso", recusa ? QList<Mensagem>{} : sucessos);
        // IdSMP is the number with a 9 in front, 12345 giving 912345, so mixing up the two fields
        // shows.
        if (!recusa)
            resultado += "<a:AnoSMP>" + QByteArray::number(ano) + "</a:AnoSMP><a:IdSMP>9" +
                         QByteArray::number(numero) + "</a:IdSMP><a:NumeroSMP>" + QByteArray::number(numero) +
                         "</a:NumeroSMP>";
    } else if (op == "BuscaSMP") {
        // Year and number are echoed from the request, not taken from the settings.
        if (!recusa)
            resultado += "<a:SMP xmlns:c=\"" + kContratos + "ApisulLog.Integracao.Modelo\"><c:AnoSMP>" +
                         escapa(elemento(r, QStringLiteral("AnoSMP"))) + "</c:AnoSMP><c:NumeroSMP>" +
                         escapa(elemento(r, QStringLiteral("NumeroSMP"))) + "</c:NumeroSMP><c:Status>" +
                         escapa(status) + "</c:Status></a:SMP>";
    } else if (op == "CancelaSMP") {
        // With cancelada false the transaction still succeeds, which lets a test tell "not
        // cancelled" from a refusal.
        resultado += QByteArray("<a:SMPCancelada>") + (cancelada && !recusa ? "true" : "false") + "</a:SMPCancelada>";
    }
    Answer a{200, xml,
             envelope("<" + op + "Response xmlns=\"" + kServico + "\"><" + op + "Result xmlns:a=\"" + ns +
                      "\" xmlns:b=\"" + kContratos + "ApisulLog.Modelo.Retorno\" "
                      "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" +
                      resultado + "</" + op + "Result></" + op + "Response>")};
    // The late answer is otherwise the normal, complete one.
    if (modo == Modo::Lento) a.delayMs = atrasoMs;
    return a;
}

}  // namespace fakes
