/*
 * Implements the MDF-e component as a thin layer over dfe::TspdMDFe, with the TX2 conversion, PDF
 * export and mailing added around it. A record passes through removerAcentos and then
 * converterTX2MDFe to become unsigned XML, which the caller hands to AssinarMDFe and then to
 * EnviarMDFeSincrono. One accent table feeds both the default character list and the replacement,
 * so the two agree. Mail goes through the CT-e component's routine with a copy of the settings
 * made for the call.
 */
#include "edoc/mdfe/component/componente_mdfe.h"

#include "edoc/mdfe/print/damdfe.h"
#include "edoc/nfe/component/conversor_tx2.h"

#include <dfe/componentes.h>

#include <QFileInfo>

namespace edoc::mdfe {

namespace {

const char* const kLayout300 =
#include "layout_mdfe_300.inc"
    ;

// Each accented letter and ordinal sign with its plain letter.
const char* const kAcentos[][2] = {
    {"á", "a"}, {"à", "a"}, {"â", "a"}, {"ä", "a"}, {"ã", "a"}, {"é", "e"}, {"è", "e"}, {"ê", "e"}, {"ë", "e"},
    {"í", "i"}, {"ì", "i"}, {"î", "i"}, {"ï", "i"}, {"ó", "o"}, {"ò", "o"}, {"ô", "o"}, {"ö", "o"}, {"õ", "o"},
    {"ú", "u"}, {"ù", "u"}, {"û", "u"}, {"ü", "u"}, {"ç", "c"}, {"Á", "A"}, {"À", "A"}, {"Â", "A"}, {"Ä", "A"},
    {"Ã", "A"}, {"É", "E"}, {"È", "E"}, {"Ê", "E"}, {"Ë", "E"}, {"Í", "I"}, {"Ì", "I"}, {"Î", "I"}, {"Ï", "I"},
    {"Ó", "O"}, {"Ò", "O"}, {"Ô", "O"}, {"Ö", "O"}, {"Õ", "O"}, {"Ú", "U"}, {"Ù", "U"}, {"Û", "U"}, {"Ü", "U"},
    {"Ç", "C"}, {"º", "o"}, {"ª", "a"},
};

}  // namespace

QString caracteresRemoverAcentosPadrao() {
    QString s;
    for (const auto& a : kAcentos) s += QString::fromUtf8(a[0]);
    return s;
}

// Walks the table rather than the text, so a character in `caracteres` that has no pair there is
// left as it is, and an empty `caracteres` changes nothing. With only "ç" listed, "Ação" becomes
// "Acão"; with the default list it becomes "Acao".
QString removerAcentos(const QString& texto, const QString& caracteres) {
    QString r = texto;
    for (const auto& a : kAcentos) {
        const QString c = QString::fromUtf8(a[0]);
        if (caracteres.contains(c)) r.replace(c, QLatin1String(a[1]));
    }
    return r;
}

QString converterTX2MDFe(const QString& tx2) {
    // Accents are not taken off here; ConverterTx2ParaXml does that beforehand, over the whole
    // record and with the component's own character list.
    return nfe::converterUmDocumento(tx2, {kLayout300, QStringLiteral("enviMDFe"), QStringLiteral("MDFe"),
                                           QStringLiteral("http://www.portalfiscal.inf.br/mdfe"), QStringLiteral("MDFe"),
                                           QStringLiteral("nMDF_10"), QStringLiteral("MDF-e")});
}

QString ComponenteMDFeDfe::ConverterTx2ParaXml(const QString& aTx2) {
    return converterTX2MDFe(removerAcentos(aTx2, CaracteresRemoverAcentos));
}
QString ComponenteMDFeDfe::AssinarMDFe(const QString& aXmlMDFe) { return spd_.AssinarMDFe(aXmlMDFe); }
QString ComponenteMDFeDfe::EnviarMDFeSincrono(const QString& aXmlMDFe) { return spd_.EnviarMDFeSincrono(aXmlMDFe); }
QString ComponenteMDFeDfe::ConsultarMDFe(const QString& aChaveMDFe) { return spd_.ConsultarMDFe(aChaveMDFe); }

QString ComponenteMDFeDfe::CancelarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo,
                                        const QString& aJustificativa, const QString& aDHEvento,
                                        const QString& aSequenciaEvento, const QString& aFusoHorario) {
    return spd_.CancelarMDFe(aChaveMDFe, aNumProtocolo, aJustificativa, aDHEvento, aSequenciaEvento, aFusoHorario);
}

QString ComponenteMDFeDfe::EncerrarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo,
                                        const QString& aDHEvento, const QString& aSequenciaEvento,
                                        const QString& aDataEncerramento, const QString& aCodUFEncerramento,
                                        const QString& aCodMunicipioEncerramento, const QString& aFusoHorario,
                                        const QString& aEncPorTerceiro) {
    // The arguments are all strings, so the compiler cannot catch a swapped pair when this list is
    // changed.
    return spd_.EncerrarMDFe(aChaveMDFe, aNumProtocolo, aDHEvento, aSequenciaEvento, aDataEncerramento,
                             aCodUFEncerramento, aCodMunicipioEncerramento, aFusoHorario, aEncPorTerceiro);
}

void ComponenteMDFeDfe::ExportarMDFe(const QString& aXml, const QString&, const QString& arquivo, int tipo) {
    // Checked first, so an unsupported kind raises before the export starts.
    if (tipo != 1) throw ErroComponenteMDFe(QStringLiteral("Tipo de exportação do DAMDFE não suportado: %1").arg(tipo));
    exportarDAMDFEParaPDF(aXml, arquivo, DAMDFE.ImprimirUFsPercurso);
}

void ComponenteMDFeDfe::EnviaEmailXMLMDFe(const QString& aArquivoXML, const QString& aOutros,
                                          const QString& aEmailDestinatario) {
    // A copy, so the recipient of this message does not stay in the component's EmailSettings.
    edoc::cte::EmailSettings e = EmailSettings;
    e.EmailDestinatario = aEmailDestinatario;
    QList<edoc::cte::AnexoEmail> anexos{{aArquivoXML, "application/xml"}};
    // A blank `aOutros` sends the XML alone. The type follows the suffix in upper or lower case:
    // "x.PDF" goes as application/pdf, while "x.txt" goes with an empty type.
    if (!aOutros.trimmed().isEmpty())
        anexos.append({aOutros, QFileInfo(aOutros).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0
                                    ? QByteArray("application/pdf")
                                    : QByteArray()});
    edoc::cte::enviarEmailAnexos(e, anexos, caFile, timeoutMs);
}

QString ComponenteMDFeDfe::DiretorioXmlDestinatario() const { return spd_.DiretorioXmlDestinatario; }

}  // namespace edoc::mdfe
