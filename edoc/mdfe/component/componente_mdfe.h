#pragma once
// The MDF-e component as the component console uses it: the TX2 record
// converted to the MDF-e 3.00 XML (the accents of CaracteresRemoverAcentos
// taken off), signed, sent synchronously, queried by its key, cancelled and
// closed by events; the authorised XML left in DiretorioXmlDestinatario as
// key + "-mdfe.xml"; the DAMDFE exported as PDF; the XML and the DAMDFE
// mailed over the component's e-mail settings.

#include "edoc/cte/component/componente_cte.h"

#include <QDateTime>
#include <QString>

#include <stdexcept>

namespace dfe {
class TspdMDFe;
}

namespace edoc::mdfe {

class ErroComponenteMDFe : public std::runtime_error {
public:
    explicit ErroComponenteMDFe(const QString& m) : std::runtime_error(m.toStdString()) {}
};

// The accented Portuguese letters (acute, grave, circumflex, diaeresis and
// tilde vowels, ç, in both cases) and the ordinal signs.
QString caracteresRemoverAcentosPadrao();
// `texto` with each of `caracteres` replaced by its plain letter.
QString removerAcentos(const QString& texto, const QString& caracteres);

// The text after "Formato=tx2": one MDF-e 3.00 element, unsigned. A line
// that is no field of the layout, or frames that do not close, raise
// edoc::nfe::ErroConversao naming the line.
QString converterTX2MDFe(const QString& tx2);

struct DAMDFESettings {
    int QtdeCopias = 1;
    QString LineDelimiter = QStringLiteral("|");
    bool ImprimirComposicaoCarga = false;
    bool ImprimirUFsPercurso = false;
};

class ComponenteMDFe {
public:
    virtual ~ComponenteMDFe() = default;
    virtual QString ConverterTx2ParaXml(const QString& aTx2) = 0;
    virtual QString AssinarMDFe(const QString& aXmlMDFe) = 0;
    virtual QString EnviarMDFeSincrono(const QString& aXmlMDFe) = 0;
    virtual QString ConsultarMDFe(const QString& aChaveMDFe) = 0;
    virtual QString CancelarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo,
                                 const QString& aJustificativa, const QString& aDHEvento,
                                 const QString& aSequenciaEvento, const QString& aFusoHorario) = 0;
    virtual QString EncerrarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo, const QString& aDHEvento,
                                 const QString& aSequenciaEvento, const QString& aDataEncerramento,
                                 const QString& aCodUFEncerramento, const QString& aCodMunicipioEncerramento,
                                 const QString& aFusoHorario, const QString& aEncPorTerceiro) = 0;
    // Kind 1 writes the DAMDFE of the XML (an MDF-e or its mdfeProc) as a PDF
    // to `arquivo`; `modelo` names no layout of ours and is ignored.
    virtual void ExportarMDFe(const QString& aXml, const QString& modelo, const QString& arquivo, int tipo) = 0;
    // The XML file and the further attachment to `aEmailDestinatario` over
    // EmailSettings; failures raise.
    virtual void EnviaEmailXMLMDFe(const QString& aArquivoXML, const QString& aOutros,
                                   const QString& aEmailDestinatario) = 0;
    virtual QString DiretorioXmlDestinatario() const = 0;

    edoc::cte::EmailSettings EmailSettings;
    DAMDFESettings DAMDFE;
    QString CaracteresRemoverAcentos = caracteresRemoverAcentosPadrao();
};

class ComponenteMDFeDfe : public ComponenteMDFe {
public:
    explicit ComponenteMDFeDfe(dfe::TspdMDFe& spd) : spd_(spd) {}

    QString ConverterTx2ParaXml(const QString& aTx2) override;
    QString AssinarMDFe(const QString& aXmlMDFe) override;
    QString EnviarMDFeSincrono(const QString& aXmlMDFe) override;
    QString ConsultarMDFe(const QString& aChaveMDFe) override;
    QString CancelarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo, const QString& aJustificativa,
                         const QString& aDHEvento, const QString& aSequenciaEvento,
                         const QString& aFusoHorario) override;
    QString EncerrarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo, const QString& aDHEvento,
                         const QString& aSequenciaEvento, const QString& aDataEncerramento,
                         const QString& aCodUFEncerramento, const QString& aCodMunicipioEncerramento,
                         const QString& aFusoHorario, const QString& aEncPorTerceiro) override;
    void ExportarMDFe(const QString& aXml, const QString& modelo, const QString& arquivo, int tipo) override;
    void EnviaEmailXMLMDFe(const QString& aArquivoXML, const QString& aOutros,
                           const QString& aEmailDestinatario) override;
    QString DiretorioXmlDestinatario() const override;

    QString caFile;  // extra CA certificates of the mail server
    int timeoutMs = 30000;

private:
    dfe::TspdMDFe& spd_;
};

}  // namespace edoc::mdfe
