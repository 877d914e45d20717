#pragma once
// The receipt of an advance on a cattle purchase order: one A4 page, two
// copies, in which the rancher declares to have received the advance.

#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

namespace hostdb {
class Session;
}
namespace report {
class Document;
}

// What the receipt prints.
struct DadosRecibo {
    QString empresa, filial, endereco, cidade, fone, cgc, inscricao;
    QImage logo;
    double valor = 0;
    QString valorTexto;  // as the order detail shows it
    QString pecuarista, inscricaoPecuarista, uf, propriedade, cidadePecuarista, cpfCnpj, emissao;
};

// The company, the order's rancher and its issue date by their keys, with the
// advance's amount.
DadosRecibo LeDadosRecibo(hostdb::Session& s, const QVariant& empresa, const QVariant& ordem, double valor,
                          const QString& valorTexto);

// The layout: a page header with the first copy's head, a title band with its
// body, and a detail band with the second copy.
class TCF_RFaturamentoEntradaReciboRelatorio {
public:
    TCF_RFaturamentoEntradaReciboRelatorio();
    virtual ~TCF_RFaturamentoEntradaReciboRelatorio();
    std::unique_ptr<report::Document> QuickRep;
};

class TF_RAdiantamentoRecibo : public TCF_RFaturamentoEntradaReciboRelatorio {
public:
    explicit TF_RAdiantamentoRecibo(const DadosRecibo& dados);

    void QuickRepBeforePrint();
    void QRBand1BeforePrint();
    void QRBand3BeforePrint();
    // The logo of the current company, once per report.
    void LoadLogoTipo();

    DadosRecibo dados;

private:
    bool logoLido_ = false;
};

// Previews the receipt of the advance `valor` of the order, also freeing it when the preview fails.
void ImprimeReciboAdiantamento(const QVariant& empresa, const QVariant& ordem, double valor, const QString& valorTexto);
