/*
 * Plays the insurer's endorsement web service on top of a loopback HttpServer. Both constructors
 * install a gate on the server, and the gate hands the recorded request to responde. That method
 * settles method and path first, then the failure modes, then the operation and the login, and at
 * the end lets documento build the answer from the CT-e sent. The answer is an XML document
 * carried as escaped text inside the SOAP envelope, so a client has to parse twice. The public
 * fields are read when a request is answered, so a test can change them between calls.
 */
#include "tests/fakes/seguradora.h"

#include "tests/fakes/monitoramento_soap.h"

#include <QStringEncoder>
#include <QTcpServer>
#include <QXmlStreamReader>

namespace fakes {

namespace {

// The XML declarations promise ISO-8859-1, so the bytes must keep to it: "já" sent as UTF-8 would
// be read as "jÃ¡".
QByteArray latin1(const QString& s) {
    QStringEncoder e(QStringConverter::Latin1);
    return e.encode(s);
}

QString escapa(const QString& s) { return s.toHtmlEscaped(); }

// corpo goes in as markup, so callers escape the values inside it themselves.
QByteArray envelope(const QString& corpo) {
    return latin1(QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope "
                      "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xmlns:ns1=\"urn:ATMWebSvr\"><SOAP-ENV:Body>") +
                  corpo + QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>"));
}

// The text of the next element of that local name.
QString primeiro(QXmlStreamReader& x, const QString& nome) {
    // atEnd() also turns true on a parse error, so broken XML and a missing element both give an
    // empty string. name() leaves the prefix out.
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == nome) return x.readElementText();
    return {};
}

QString elemento(const QString& xml, const QString& nome) {
    // A fresh reader per call starts at the top again, so fields can be asked for in whatever
    // order.
    QXmlStreamReader x(xml);
    return primeiro(x, nome);
}

}  // namespace

Seguradora::Seguradora() : server_(std::make_unique<HttpServer>()) { liga(); }

Seguradora::Seguradora(const QSslConfiguration& tls) : server_(std::make_unique<HttpServer>(tls)) { liga(); }

void Seguradora::liga() {
    // The gate keeps this, so the object has to stay at its address while the server can still
    // call it.
    server_->setGate([this](const RecordedRequest& r) { return responde(r); });
}

QString Seguradora::url() const { return server_->baseUrl().toString() + path(); }

QString Seguradora::urlRecusada() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    // Read before close(), because a server that no longer listens reports port 0.
    const quint16 porta = s.serverPort();
    s.close();
    return QStringLiteral("http://127.0.0.1:%1%2").arg(porta).arg(path());
}

QString Seguradora::operacao(const RecordedRequest& r) { return MonitoramentoSoap::operacao(r); }

QString Seguradora::argumento(const RecordedRequest& r, const QString& nome) {
    QXmlStreamReader x(r.body);  // honours the declared encoding
    return primeiro(x, nome);
}

QString Seguradora::documento(const QString& xmlCte) const {
    // Each look-up takes the first element of that name in document order; a missing one leaves
    // its node empty and does not fail.
    const QString numero = elemento(xmlCte, QStringLiteral("nCT"));
    const QString serie = elemento(xmlCte, QStringLiteral("serie"));
    const QString cnpj = elemento(xmlCte, QStringLiteral("CNPJ"));
    // One arg() call with several values replaces them in a single pass, so a "%1" inside a value
    // is not expanded.
    const QString doc = QStringLiteral("<NUMDOC>%1</NUMDOC><SERIEDOC>%2</SERIEDOC><FILIALDOC>1</FILIALDOC>"
                                       "<CNPJEMISSOR>%3</CNPJEMISSOR>")
                            .arg(escapa(numero), escapa(serie), escapa(cnpj));
    QString prot = QStringLiteral("<PROTOCOLO>");
    if (!data.isEmpty()) prot += QStringLiteral("<DATA>%1</DATA>").arg(escapa(data));
    prot += QStringLiteral("<HORA>%1</HORA><PROTOCOLONUMERO>%2</PROTOCOLONUMERO></PROTOCOLO>")
                .arg(escapa(hora), escapa(protocolo));
    // extra is inserted as markup: Erro001 passes the protocol node there, Erro nothing. The
    // amounts are the same whatever the code.
    auto erro = [&](const QString& codigo, const QString& desc, const QString& extra) {
        return QStringLiteral("<ERRO>%1<ERRODETALHE><CODIGO>%2</CODIGO><VALORENVIADO>1500000.00</VALORENVIADO>"
                              "<VALORESPERADO>1000000.00</VALORESPERADO><LIMITE>1000000.00</LIMITE>"
                              "<DESCCOMPLETA>%3</DESCCOMPLETA>%4</ERRODETALHE></ERRO>")
            .arg(doc, escapa(codigo), escapa(desc), extra);
    };
    QString no;
    switch (modo) {
    case Modo::Teste:
        no = QStringLiteral("<TESTE>%1%2</TESTE>").arg(doc, prot);
        break;
    case Modo::Erro001:
        no = erro(QStringLiteral("001"), QStringLiteral("Documento já averbado"), prot);
        break;
    case Modo::Erro:
        no = erro(codigoErro, descricaoErro, {});
        break;
    // Averbado and Lento end here. The modes that responde answers by itself would also give
    // AVERBADO when a test calls documento directly.
    default:
        no = QStringLiteral("<AVERBADO>%1%2</AVERBADO>").arg(doc, prot);
        break;
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Retorno>%1</Retorno>").arg(no);
}

std::optional<Answer> Seguradora::responde(const RecordedRequest& r) const {
    const QList<Header> xml{{"Content-Type", "text/xml; charset=ISO-8859-1"}};
    if (r.method != "POST" || r.path != path()) return Answer{404, {}, "not found"};
    // These modes answer before operation and login are looked at, so wrong credentials get the
    // same failure.
    switch (modo) {
    case Modo::Falha:
        return Answer{500, xml,
                      envelope(QStringLiteral("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                                              "<faultstring>Serviço indisponível</faultstring></SOAP-ENV:Fault>"))};
    case Modo::NaoXml:
        // The unclosed tags and the bare ampersand make an XML parser fail although the status is
        // 200.
        return Answer{200, {{"Content-Type", "text/html"}}, "<html><body>Erro interno & fora do ar"};
    case Modo::Vazio:
        return Answer{200, xml, {}};
    case Modo::SemResposta:
        return Answer{200, xml, envelope(QStringLiteral("<ns1:averbaCTeResponse/>"))};
    default:
        break;
    }
    QString doc;
    if (operacao(r) != u"averbaCTe")
        return Answer{500, xml,
                      envelope(QStringLiteral("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode>"
                                              "<faultstring>Operação desconhecida</faultstring></SOAP-ENV:Fault>"))};
    if (argumento(r, QStringLiteral("usuario")) != usuario || argumento(r, QStringLiteral("senha")) != senha ||
        argumento(r, QStringLiteral("codatm")) != codigoAtm) {
        // A refused login is an ordinary 200 answer with code 930 inside, not a SOAP fault.
        doc = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Retorno><ERRO><ERRODETALHE><CODIGO>930</CODIGO>"
            "<DESCCOMPLETA>Usuário, senha ou código ATM inválidos</DESCCOMPLETA></ERRODETALHE></ERRO></Retorno>");
    } else {
        // Reading the argument undoes the escaping it travelled with, so documento receives plain
        // XML.
        doc = documento(argumento(r, QStringLiteral("xmlCTe")));
    }
    Answer a{200, xml,
             envelope(QStringLiteral("<ns1:averbaCTeResponse><Response xsi:type=\"xsd:string\">%1</Response>"
                                     "</ns1:averbaCTeResponse>")
                          .arg(escapa(doc)))};
    // A refused login is delayed as well; the 404 and the unknown operation have already returned
    // without delay.
    if (modo == Modo::Lento) a.delayMs = atrasoMs;
    return a;
}

}  // namespace fakes
