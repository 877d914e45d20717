// What the slip selection calls: KARVO_FIN.PARCELA (a title's instalment),
// KARVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE (the beneficiary code as the
// remittance writes it) and KARVO.RETIRA_ESPACOS.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// PARCELA(titulo): the digits after the last "/" of the title number,
// three wide ("001" when it has none); Null for an unknown title.
QVariant parcela(CallContext& c) {
    const QVariant numero = c.session.scalar(
        QStringLiteral("SELECT NUMERO_TITULO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
        {{QStringLiteral("T"), c.arg(0)}});
    if (numero.isNull()) return {};
    const QString t = numero.toString();
    const int barra = t.lastIndexOf(QLatin1Char('/'));
    QString digitos;
    if (barra >= 0)
        for (const QChar ch : t.mid(barra + 1))
            if (ch.isDigit()) digitos += ch;
    if (digitos.isEmpty()) digitos = QStringLiteral("1");
    return digitos.rightJustified(3, QLatin1Char('0'));
}

// FORMATA_CODIGO_CEDENTE(banco, codigo): the code without blanks; Null stays Null.
QVariant formataCodigoCedente(CallContext& c) {
    QString t = packages::textArg(c.arg(1));
    t.remove(QLatin1Char(' '));
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// RETIRA_ESPACOS(texto): the text without its blanks.
QVariant retiraEspacos(CallContext& c) {
    QString t = packages::textArg(c.arg(0));
    t.remove(QLatin1Char(' '));
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

namespace packages::karvo_fin {

void registraBoletosGeracao() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PARCELA"), true, 1, 1, {}, parcela},
        {QStringLiteral("KARVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE"), true, 2, 2, {}, formataCodigoCedente},
        {QStringLiteral("KARVO.RETIRA_ESPACOS"), true, 1, 1, {}, retiraEspacos},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
