/*
 * Turns the transfer objects into XML text and formats the weights and numbers they hold. Both
 * GeraXMLSafeTrace overloads go through documento, which has Serializador write the object inside
 * a temporary envelope and then cuts the envelope's tags out of the finished text. Serializador
 * descends by overload: a waybill writes its orders, an order its quarters and then its boxes. The
 * order of the calls is the order of the elements in the document.
 */
#include "integrations/safetrace/transferencia_safe_trace.h"

#include <QXmlStreamWriter>

#include <cmath>
#include <stdexcept>

namespace integracao::safetrace {

namespace {

// Works on a borrowed writer that must outlive it. Each objeto overload closes the element it
// opens, so the caller finds the writer at the same depth as before.
class Serializador {
public:
    explicit Serializador(QXmlStreamWriter& w) : w_(w) {}

    // An empty value still produces its element, without content, so the set of elements does not
    // depend on the data. The writer escapes special characters in the text.
    void texto(const char* nome, const QString& valor) {
        if (valor.isEmpty())
            w_.writeEmptyElement(QLatin1String(nome));
        else
            w_.writeTextElement(QLatin1String(nome), valor);
    }
    // Zero is written as "0" here, whereas numero64 treats zero as no value and leaves the element
    // empty.
    void inteiro(const char* nome, int valor) { w_.writeTextElement(QLatin1String(nome), QString::number(valor)); }
    void numero64(const char* nome, qint64 valor) { texto(nome, valor == 0 ? QString() : QString::number(valor)); }

    void objeto(const loteDesossa& l) {
        w_.writeStartElement(QStringLiteral("loteDesossa"));
        texto("inter", l.inter);
        w_.writeEndElement();
    }
    void objeto(const entrada& e) {
        w_.writeStartElement(QStringLiteral("entrada"));
        inteiro("codigoArquivo", e.codigoArquivo);
        texto("numeroPedido", e.numeroPedido);
        texto("dataAbate", e.dataAbate);
        texto("loteAbate", e.loteAbate);
        texto("sequencialAbateLote", e.sequencialAbateLote);
        texto("sexo", e.sexo);
        texto("idBanda", e.idBanda);
        inteiro("qtdeDentes", e.qtdeDentes);
        texto("acabamento", e.acabamento);
        texto("pesoCarcacaQuente", e.pesoCarcacaQuente);
        texto("dataDesossa", e.dataDesossa);
        texto("loteDesossa", e.loteDesossa);
        texto("nomeQuarto", e.nomeQuarto);
        texto("sifFrigorifico", e.sifFrigorifico);
        texto("razaosocialFrigorifico", e.razaosocialFrigorifico);
        numero64("cnpjFrigorifico", e.cnpjFrigorifico);
        texto("ufFrigorifico", e.ufFrigorifico);
        texto("municipioFrigorifico", e.municipioFrigorifico);
        texto("nomePropriedade", e.nomePropriedade);
        texto("razaoSocialPropriedade", e.razaoSocialPropriedade);
        numero64("cnpjPropriedade", e.cnpjPropriedade);
        texto("ufPropriedade", e.ufPropriedade);
        texto("nirfPropriedade", e.nirfPropriedade);
        texto("municipioPropriedade", e.municipioPropriedade);
        texto("latitudePropriedade", e.latitudePropriedade);
        texto("longitudePropriedade", e.longitudePropriedade);
        texto("CAR", e.CAR);
        texto("codPropriedade", e.codPropriedade);
        texto("nfPropriedade", e.nfPropriedade);
        texto("GTA", e.GTA);
        texto("sifDesossa", e.sifDesossa);
        w_.writeEndElement();
    }
    void objeto(const caixa& c) {
        w_.writeStartElement(QStringLiteral("caixa"));
        inteiro("codigoArquivo", c.codigoArquivo);
        texto("numeroPedido", c.numeroPedido);
        numero64("codigoProduto", c.codigoProduto);
        texto("nomeProduto", c.nomeProduto);
        texto("pesoLiquidoProduto", c.pesoLiquidoProduto);
        texto("idCaixa", c.idCaixa);
        texto("dataDesossa", c.dataDesossa);
        objeto(c.loteDesossa);
        texto("sifFrigorifico", c.sifFrigorifico);
        texto("numeroNota", c.numeroNota);
        texto("palete", c.palete);
        numero64("cnpjDestino", c.cnpjDestino);
        w_.writeEndElement();
    }
    template <class T>
    void lista(const char* nome, const std::vector<T>& itens) {
        // The enclosing element is written even when the vector is empty. The type of the items
        // selects the objeto overload, including those declared further down in the class.
        w_.writeStartElement(QLatin1String(nome));
        for (const T& i : itens) objeto(i);
        w_.writeEndElement();
    }
    void objeto(const pedido& p) {
        w_.writeStartElement(QStringLiteral("pedido"));
        texto("tipoProteina", p.tipoProteina);
        texto("numeroPedido", p.numeroPedido);
        texto("emailRetorno", p.emailRetorno);
        texto("sifFrigorifico", p.sifFrigorifico);
        texto("siglaWebService", p.siglaWebService);
        lista("entradas", p.entradas);
        lista("caixas", p.caixas);
        w_.writeEndElement();
    }
    void objeto(const romaneio& r) {
        w_.writeStartElement(QStringLiteral("romaneio"));
        lista("pedidos", r.pedidos);
        w_.writeEndElement();
    }

private:
    QXmlStreamWriter& w_;
};

// The object under Envelope/Body, then the envelope (and a waybill's own
// element) taken out of the text.
template <class T>
QString documento(const T& objeto) {
    QString texto;
    // Automatic formatting stays off, so neighbouring tags touch. The search strings below depend
    // on that: a line break or indent between the tags would keep them from matching.
    QXmlStreamWriter w(&texto);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("Envelope"));
    w.writeStartElement(QStringLiteral("Body"));
    Serializador(w).objeto(objeto);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // The longer strings must come first. For a waybill they remove envelope and romaneio
    // together, and the shorter pair then finds nothing; for a single order only the shorter pair
    // matches. In the opposite order the romaneio tags would stay behind. Values cannot match by
    // accident, because "<" is escaped in them.
    for (const char* s : {"<Envelope><Body><romaneio>", "</romaneio></Body></Envelope>", "<Envelope><Body>",
                          "</Body></Envelope>"}) {
        const qsizetype at = texto.indexOf(QLatin1String(s));
        if (at >= 0) texto.remove(at, qsizetype(qstrlen(s)));
    }
    return texto;
}

}  // namespace

QString GeraXMLSafeTrace(const romaneio& r) { return documento(r); }
QString GeraXMLSafeTrace(const pedido& p) { return documento(p); }

QString pesoSafeTrace(double peso) {
    // Rounding to whole thousandths before splitting lets the carry reach the integer part: 1.9996
    // becomes 2000 thousandths and prints as "2.000".
    const qint64 milesimos = qint64(std::llround(std::fabs(peso) * 1000.0));
    QString inteiro = QString::number(milesimos / 1000);
    // Inserting from the right keeps the remaining positions valid: "1234567" becomes "1234,567"
    // and then "1,234,567". Three digits or fewer get no separator.
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, u',');
    // The minus is dropped when the value rounds to zero, so -0.0004 prints as "0.000". The
    // fraction is padded to three digits, 5 thousandths giving "005".
    return (peso < 0 && milesimos != 0 ? QStringLiteral("-") : QString()) + inteiro + u'.' +
           QStringLiteral("%1").arg(milesimos % 1000, 3, 10, QLatin1Char('0'));
}

qint64 numeroSafeTrace(const QString& texto, const char* campo) {
    // Punctuation and letters are skipped, so "12.345-6" gives 123456. Leading zeros are lost in
    // the number: "00123" gives 123.
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit()) digitos += c;
    bool ok = false;
    const qint64 n = digitos.toLongLong(&ok);
    // Conversion fails when no digit was found and also when the digits exceed 64 bits. The
    // message quotes the original text and the field, so the bad record can be found.
    if (!ok)
        throw std::runtime_error(
            (QStringLiteral("'%1' não é um número válido para %2").arg(texto, QLatin1String(campo))).toStdString());
    return n;
}

}  // namespace integracao::safetrace
