#pragma once
// The CT-e component as the component console uses it: the TX2 record
// converted to the CT-e XML of its layout, signed, sent synchronously, queried by its
// key; the authorised XML left in DiretorioXmlTomadorServico as key +
// "-cte.xml"; the DACTE exported as PDF; the payer's mail with the XML and
// the PDF over the component's e-mail settings.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace dfe {
class TspdCTe;
}

namespace edoc::cte {

class ErroComponenteCTe : public std::runtime_error {
public:
    explicit ErroComponenteCTe(const QString& m) : std::runtime_error(m.toStdString()) {}
};

// The text after "Formato=tx2": the CT-e element in the layout its
// versao_2 names (3.00, 4.00, else the older 2.00), unsigned. A line that is
// no field of the layout, frames that do not close, or a group without a
// field it requires raise edoc::nfe::ErroConversao naming the CT-e's number
// and the line or field.
QString converterTX2CTe(const QString& tx2);

struct EmailSettings {
    QString ServidorSmtp;
    int Porta = 25;
    QString EmailRemetente, Usuario, Senha, EmailDestinatario, CC, CCo, Assunto, Mensagem;
};

// A file to attach and its MIME type (empty: the mail layer's default).
struct AnexoEmail {
    QString arquivo;
    QByteArray tipo;
};
// Sends the files over `e` (recipients of EmailDestinatario, CC and CCo,
// ";"-separated); an unusable address, no recipient, a missing file or the
// mail server's refusal raise.
void enviarEmailAnexos(const EmailSettings& e, const QList<AnexoEmail>& anexos, const QString& caFile, int timeoutMs);

class ComponenteCTe {
public:
    virtual ~ComponenteCTe() = default;
    virtual QString GerarXMLporTX2(const QString& tx2) = 0;
    virtual QString AssinarCT(const QString& xml) = 0;
    virtual QString EnviarCTSincrono(const QString& xml) = 0;
    virtual QString ConsultarCT(const QString& chave) = 0;
    virtual QString DiretorioXmlTomadorServico() const = 0;
    virtual void ExportarDACTEParaPDF(const QString& xml, const QString& arquivoPdf) = 0;
    // Sends the two files (and the further attachments) to EmailSettings'
    // recipient; failures raise.
    virtual void EnviarConhecimentoTomadorAnexos(const QString& arquivoXml, const QString& arquivoPdf,
                                                 const QStringList& anexos) = 0;
    EmailSettings emailSettings;
};

class ComponenteCTeDfe : public ComponenteCTe {
public:
    explicit ComponenteCTeDfe(dfe::TspdCTe& spd) : spd_(spd) {}

    QString GerarXMLporTX2(const QString& tx2) override;
    QString AssinarCT(const QString& xml) override;
    QString EnviarCTSincrono(const QString& xml) override;
    QString ConsultarCT(const QString& chave) override;
    QString DiretorioXmlTomadorServico() const override;
    void ExportarDACTEParaPDF(const QString& xml, const QString& arquivoPdf) override;
    void EnviarConhecimentoTomadorAnexos(const QString& arquivoXml, const QString& arquivoPdf,
                                         const QStringList& anexos) override;

    QString caFile;  // extra CA certificates of the mail server
    int timeoutMs = 30000;

private:
    dfe::TspdCTe& spd_;
};

}  // namespace edoc::cte
