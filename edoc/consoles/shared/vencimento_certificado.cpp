/*
 * Asks a caller-supplied function for the certificate's expiry date, has the database count the
 * days left, and turns that count into a text and a colour for two labels. The path builder stands
 * apart, for callers that get the date from the manager.
 */
#include "edoc/consoles/shared/vencimento_certificado.h"

#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <QUrl>

#include <exception>

namespace edoc {

// Both dates are truncated to the day, so an expiry at 23:59 today gives 0 and one at 00:01
// tomorrow gives 1.
int diasParaVencimento(const QString& data) {
    auto q = routines::consulta(
        {"select (trunc (to_date (:data,'DD/MM/YYYY HH24:MI:SS')) - trunc(sysdate)) Dias from dual"});
    q->ParamByName("data")->setValue(data);
    q->Open();
    return q->IsEmpty() ? 0 : int(q->FieldByName("Dias")->AsInteger());
}

AvisoCertificado avaliarDiasCertificado(int dias, int diasNotificacao) {
    // The notice period itself is excluded: with 50, a certificate with 49 days left warns and one
    // with 50 does not. Today and past dates warn whatever the period.
    if (dias > 0 && dias < diasNotificacao)
        return {QStringLiteral("Faltam %1 Dia(s) para vencer o Certificado Digital!").arg(dias), true};
    if (dias == 0) return {QStringLiteral("O Certificado Digital Vence Hoje!"), true};
    if (dias < 0) return {QStringLiteral("O Certificado Digital expirou!"), true};
    return {};
}

QString caminhoVencimentoCertificado(const QString& tipo, const QString& grupo, const QString& cnpj,
                                     const QString& cidade) {
    auto cod = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QString caminho = QStringLiteral("/ManagerAPIWeb/") + tipo + QStringLiteral("/modo?GETVENCIMENTOCERTIFICADO");
    // Only the "nfse" path names the city; for other kinds `cidade` is ignored.
    if (tipo == QLatin1String("nfse")) caminho += QStringLiteral("&nomecidade=") + cod(cidade);
    return caminho + QStringLiteral("&Grupo=") + cod(grupo) + QStringLiteral("&CNPJ=") + cod(cnpj);
}

void verificarVencimentoCertificado(const RotulosCertificado& r, int diasNotificacao,
                                    const std::function<QString()>& dataVencimento, const QString& mensagemFalha) {
    try {
        r.lblInfoCertificado->setText(QString());
        const QString data = dataVencimento();
        if (data.isEmpty()) {
            r.lblInfoCertificado->setText(QString::fromUtf8("Data de Validade do Certificado não encontrada!"));
            return;
        }
        r.lblInfoDataCertificado->setText(data);
        const AvisoCertificado aviso = avaliarDiasCertificado(diasParaVencimento(data), diasNotificacao);
        r.lblInfoCertificado->setText(aviso.texto);
        // EAbort must be caught ahead of the general handler, which would otherwise show a message
        // for it instead of letting it reach the caller.
        if (aviso.vermelho) r.lblInfoDataCertificado->setFontColor(clRed);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageDlg(mensagemFalha + QLatin1Char('\r') + QString::fromUtf8(e.what()), mtError, mbOK);
    }
}

}  // namespace edoc
