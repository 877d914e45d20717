/*
 * Maps the paying bank, payment form and Bradesco layout to the name of the input that receives a
 * bar-code reading, and lists the lamps shown beside such inputs. It handles names and texts only,
 * so the form has to find the controls itself.
 */
#include "payables/modality/reader/leitor_codbar.h"

namespace payables::modalidade {

QString AlvoLeitor(int banco, const QString& modalidade, const QString& leiautePagfor) {
    // Form "11" has an input of its own at some banks; the comparison is with the exact
    // two-character text.
    const bool contas = modalidade == QLatin1String("11");
    switch (banco) {
    case 1: return QStringLiteral("edtCodBarBB");
    case 33: return contas ? QStringLiteral("edtCodBarraSantanderCtaTriComCodigoBarra") : QStringLiteral("edtCodBarSantander");
    case 41: return contas ? QStringLiteral("EdtCodBarraBanrisulCtaTriComCodigoBarra") : QStringLiteral("edtBanrisulCodBarraTT");
    case 237:
        // Bradesco has three inputs. The layout is tested first: under "CNAB 240" form "11" picks
        // between two of them, and under other layouts the form does not matter.
        if (leiautePagfor == QLatin1String("CNAB 240"))
            return contas ? QStringLiteral("edtCodBarraBradescoCtaTriComCodigoBarra") : QStringLiteral("edtCodBarBradesco");
        return QStringLiteral("ed_Codigo_Barra");
    case 341: return QStringLiteral("edtCodBarItau");
    case 356: return QStringLiteral("edtCodBarReal");
    case 399: return QStringLiteral("edtCodBarHSBC");
    case 409: return QStringLiteral("edtCodBarUnb");
    case 422: return QStringLiteral("edtSafraCodBarraTT");
    case 637: return contas ? QStringLiteral("EdtCodBarraSofisaCtaTriComCodigoBarra") : QStringLiteral("edtSofisaCodBarraTT");
    case 745: return QStringLiteral("edtCodBarCtb");
    case 756: return contas ? QStringLiteral("EdtCodBarraSicoobCtaTriComCodigoBarra") : QStringLiteral("EdtCodBarraSicoob");
    // An empty name tells the caller that there is no input, the case MensagemSemAlvoLeitor is
    // worded for.
    default: return {};
    }
}

QString MensagemSemAlvoLeitor() {
    return QString::fromUtf8("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!");
}

// Trimming removes line ends as well, so "12345\r\n" becomes "12345".
QString TextoLeitura(const QString& pacote) { return pacote.trimmed(); }

const QList<LampadaLeitor>& LampadasLeitor() {
    // Built on the first call and kept, so the returned reference stays valid. Qt compares object
    // names by case, so "edt" and "Edt" must be kept as written.
    static const QList<LampadaLeitor> l = {
        {"ComLed1", "lblCodBarBrd", "ed_Codigo_Barra"},
        {"ComLed2", "lblCodBarHSBC", "edtCodBarHSBC"},
        {"ComLed3", "lblCodBarBrasil", "edtCodBarBB"},
        {"ComLed4", "lblCodBarraReal", "edtCodBarReal"},
        {"ComLed5", "lblCodBarraUnb", "edtCodBarUnb"},
        {"ComLed6", "lblCodBarraCtb", "edtCodBarCtb"},
        {"ComLed7", "lblCodBarraItau", "edtCodBarItau"},
        {"ComLed8", "lblCodBarraSantander", "edtCodBarSantander"},
        {"ComLed9", "Label235", "edtCodBarBradesco"},
        {"ComLed10", "Label263", "edtCodBarraBradescoCtaTriComCodigoBarra"},
        {"ComLed11", "Label269", "edtCodBarraSantanderCtaTriComCodigoBarra"},
        {"ComLed12", "lblSofisaLeitorCodBarraDesativado", "edtSofisaCodBarraTT"},
        {"ComLed13", "lblBanrisulLeitorCodBarraDesativado", "edtBanrisulCodBarraTT"},
        {"ComLed14", "lblSafraLeitorCodBarraDesativado", "edtSafraCodBarraTT"},
        {"ComLedSicoob", "LblCodBarSicoob", "EdtCodBarraSicoob"},
        {"ComLedCtoSicoob", "LblCodBarCtoSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra"}};
    return l;
}

QString LegendaLampada(bool acesa) {
    return acesa ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado");
}

}  // namespace payables::modalidade
