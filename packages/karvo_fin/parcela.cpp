// KARVO_FIN.PARCELA: the instalment of a receivable title as its slip prints it.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// PARCELA(titulo): the digits after the last "/" of the title number, three
// wide ("001" when it has none); Null for an unknown title.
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

}  // namespace

namespace packages::karvo_fin {

void registraParcela() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PARCELA"), true, 1, 1, {}, parcela},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
