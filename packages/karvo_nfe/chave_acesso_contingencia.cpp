// KARVO_NFE.CHAVE_ACESSO_CONTINGENCIA: the 36-digit code printed under the
// bar code of a note issued on security paper.
#include "documento_fiscal.h"
#include "package_args.h"
#include "registro.h"

#include <QDate>

#include <cmath>

namespace hostdb {
namespace {

using packages::digitos;
using packages::modulo11;
using packages::numberArg;
using packages::ufIbge;

// CHAVE_ACESSO_CONTINGENCIA(id_nota_fiscal): the issuer's state, the emission
// form, the issuer's CNPJ, the total in cents on 14 digits, 1 or 2 for own
// ICMS and for ICMS ST present or not, the emission day and the modulo-11
// digit. Null when the note does not exist.
QVariant chaveAcessoContingencia(CallContext& c) {
    const QVariant id = numberArg(c.arg(0));
    if (id.isNull()) return {};
    auto st = c.session.prepare(QStringLiteral(
        "SELECT N.EMIT_UF, NVL(N.FORMA_EMISSAO, 1), N.EMIT_CNPJ, NVL(N.VALOR_TOTAL, 0), NVL(N.VALOR_ICMS, 0), "
        "NVL(N.VALOR_ICMS_ST, 0), N.DATA_EMISSAO FROM KARVO_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = :id"));
    st->bind(QStringLiteral("id"), id);
    st->execute();
    if (!st->next()) return {};
    const qint64 centavos = std::llround(st->value(3).toDouble() * 100);
    const QString corpo = QString::number(ufIbge(st->value(0).toString())).rightJustified(2, QLatin1Char('0')) +
                          QString::number(st->value(1).toInt()).right(1) +
                          digitos(st->value(2).toString()).rightJustified(14, QLatin1Char('0')).right(14) +
                          QString::number(centavos).rightJustified(14, QLatin1Char('0')).right(14) +
                          (st->value(4).toDouble() > 0 ? QStringLiteral("1") : QStringLiteral("2")) +
                          (st->value(5).toDouble() > 0 ? QStringLiteral("1") : QStringLiteral("2")) +
                          st->value(6).toDate().toString(QStringLiteral("dd"));
    return corpo + modulo11(corpo);
}

}  // namespace

namespace packages::karvo_nfe {

void registraChaveAcessoContingencia() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_NFE.CHAVE_ACESSO_CONTINGENCIA"), true, 1, 1, {}, chaveAcessoContingencia},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_nfe
}  // namespace hostdb
