// The document components from the command line, for checks by hand:
//   KARVO_DFE_SENHA=... karvo-dfe CONFIG.ini CERT.pfx UF status
//   KARVO_DFE_SENHA=... karvo-dfe CONFIG.ini CERT.pfx UF assina DOC.xml
//   KARVO_DFE_SENHA=... karvo-dfe CONFIG.ini CERT.pfx UF envia SERVICO DOC.xml
// The kind (NF-e, CT-e, MDF-e) follows the configuration's file name
// (nfe/cte/mdfe). "envia" signs the document and posts it to the service;
// "envia" of a document already signed (it holds a Signature) posts it as
// it stands. The certificate password comes from KARVO_DFE_SENHA only.
#include "dfe/componentes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

template <class Base>
struct Envio : Base {
    QString envia(const QString& servico, const QString& xml, const QString& dados, const QString& ns) {
        return this->chamar(servico, xml.toUtf8(), dados, ns);
    }
};

int uso() {
    std::fprintf(stderr,
                 "usage: karvo-dfe CONFIG.ini CERT.pfx UF status|assina DOC.xml|envia SERVICO DOC.xml\n"
                 "       (the certificate password in KARVO_DFE_SENHA)\n");
    return 2;
}

QString le(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read " + arquivo).toStdString());
    return QString::fromUtf8(f.readAll());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 5) return uso();
    const QString ini = a[1], nome = QFileInfo(ini).fileName().toLower(), acao = a[4];
    try {
        const auto configura = [&](dfe::TspdComponente& c) {
            c.LoadConfig(ini);
            c.CaminhoCertificado = a[2];
            c.SenhaCertificado = qEnvironmentVariable("KARVO_DFE_SENHA");
            c.UF = a[3];
        };
        // The action on a component of kind C, its signing and its service namespace.
        const auto roda = [&](auto& c, auto status, auto assina, const char* dados, const char* ns) -> std::optional<QString> {
            configura(c);
            if (acao == "status") return (c.*status)();
            if (acao == "assina" && a.size() > 5) return (c.*assina)(le(a[5]));
            if (acao == "envia" && a.size() > 6) {
                const QString doc = le(a[6]);
                return c.envia(a[5], doc.contains("Signature") ? doc : (c.*assina)(doc), dados, QLatin1String(ns) + a[5]);
            }
            return std::nullopt;
        };
        std::optional<QString> saida;
        if (nome.startsWith("cte")) {
            Envio<dfe::TspdCTe> c;
            saida = roda(c, &dfe::TspdCTe::StatusDoServico, &dfe::TspdCTe::AssinarCTe, "cteDadosMsg",
                         "http://www.portalfiscal.inf.br/cte/wsdl/");
        } else if (nome.startsWith("mdfe")) {
            Envio<dfe::TspdMDFe> c;
            saida = roda(c, &dfe::TspdMDFe::StatusDoServicoMDFe, &dfe::TspdMDFe::AssinarMDFe, "mdfeDadosMsg",
                         "http://www.portalfiscal.inf.br/mdfe/wsdl/");
        } else {
            Envio<dfe::TspdNFe> c;
            saida = roda(c, &dfe::TspdNFe::StatusDoServico, &dfe::TspdNFe::AssinarNota, "nfeDadosMsg",
                         "http://www.portalfiscal.inf.br/nfe/wsdl/");
        }
        if (!saida) return uso();
        std::printf("%s\n", saida->toUtf8().constData());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
