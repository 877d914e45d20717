// KARVO_FIN.PKG_TIPO_BAIXA: who and which accounts may use a settlement type.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// KARVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(tipo): 1 when the acting user
// was granted the settlement type (KARVO_FIN.TIPO_BAIXA_USUARIO), else 0.
QVariant permissaoUsuario(CallContext& c) {
    return c.session
                       .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.TIPO_BAIXA_USUARIO "
                                              " WHERE CODIGO_TIPO_BAIXA = :B AND UPPER(USUARIO) = USER"),
                               {{QStringLiteral("B"), packages::textArg(c.arg(0)).trimmed()}})
                       .toInt() > 0
               ? 1
               : 0;
}

// PERMISSAO_CONTA_CORRENTE(tipo, conta): 1 when the account was granted to
// the type (KARVO_FIN.TIPO_BAIXA_CONTA_CORRENTE) or is its default account.
QVariant permissaoContaCorrente(CallContext& c) {
    const Params p{{QStringLiteral("B"), packages::textArg(c.arg(0)).trimmed()},
                   {QStringLiteral("C"), packages::numberArg(c.arg(1))}};
    return c.session
                       .scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM KARVO_FIN.TIPO_BAIXA_CONTA_CORRENTE "
                                              "          WHERE CODIGO_TIPO_BAIXA = :B AND SEQUENCIAL_CONTA_CORRENTE = :C) + "
                                              "       (SELECT COUNT(*) FROM KARVO_FIN.TIPO_BAIXA "
                                              "          WHERE CODIGO_TIPO_BAIXA = :B AND SEQUENCIAL_CONTA_CORRENTE = :C) "
                                              "  FROM DUAL"),
                               p)
                       .toInt() > 0
               ? 1
               : 0;
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgTipoBaixa() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO"), true, 1, 1, {}, permissaoUsuario},
        {QStringLiteral("KARVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE"), true, 2, 2, {}, permissaoContaCorrente},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
