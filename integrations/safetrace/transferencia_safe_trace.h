#pragma once
// The traceability document of a shipment: the transfer objects (element
// names are the class and member names), their serialisation and the XML
// documents of a waybill and of one sales order.

#include <QString>

#include <vector>

namespace integracao::safetrace {

struct loteDesossa {
    QString inter;  // the slaughter date of the raw material
};

// One slaughtered half carcass that went into the boxes.
struct entrada {
    int codigoArquivo = 1;
    QString numeroPedido, dataAbate, loteAbate, sequencialAbateLote, sexo, idBanda;
    int qtdeDentes = 0;
    QString acabamento, pesoCarcacaQuente, dataDesossa, loteDesossa, nomeQuarto, sifFrigorifico,
        razaosocialFrigorifico;
    qint64 cnpjFrigorifico = 0;
    QString ufFrigorifico, municipioFrigorifico, nomePropriedade, razaoSocialPropriedade;
    qint64 cnpjPropriedade = 0;
    QString ufPropriedade, nirfPropriedade, municipioPropriedade, latitudePropriedade, longitudePropriedade, CAR,
        codPropriedade, nfPropriedade, GTA, sifDesossa;
};

// One shipped box.
struct caixa {
    int codigoArquivo = 2;
    QString numeroPedido;
    qint64 codigoProduto = 0;
    QString nomeProduto, pesoLiquidoProduto, idCaixa, dataDesossa;
    struct loteDesossa loteDesossa;
    QString sifFrigorifico, numeroNota, palete;
    qint64 cnpjDestino = 0;
};

struct pedido {
    QString tipoProteina, numeroPedido, emailRetorno, sifFrigorifico, siglaWebService;
    std::vector<entrada> entradas;
    std::vector<caixa> caixas;
    qint64 sequencialPedido = 0;  // the order's key; not in the document
};

struct romaneio {
    std::vector<pedido> pedidos;
};

// The document of a waybill: the XML declaration and its `pedidos` element.
QString GeraXMLSafeTrace(const romaneio& r);
// The document of one order: the declaration and one `pedido` element.
QString GeraXMLSafeTrace(const pedido& p);

// A weight as the documents write it: three decimals, "." decimal and ","
// group separator (1234.5 -> "1,234.500").
QString pesoSafeTrace(double peso);
// The digits of a tax number or code as a 64-bit number; throws with `campo`
// when there are none.
qint64 numeroSafeTrace(const QString& texto, const char* campo);

}  // namespace integracao::safetrace
