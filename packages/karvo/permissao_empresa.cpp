// KARVO.PERMISSAO_EMPRESA: the companies a user may work with.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// PERMISSAO_EMPRESA(company): 1 when the session's user may use the company,
// else 0. The schema owner may use every existing company; any other user
// the companies granted in KARVO.USUARIO_EMPRESA. Null or an unknown company
// gives 0.
QVariant permissaoEmpresa(CallContext& ctx) {
    const QVariant company = packages::numberArg(ctx.arg(0));
    if (company.isNull()) return 0;
    const QString user = ctx.session.user();
    const QVariant found =
        user == QLatin1String("KARVO")
            ? ctx.session.scalar(
                  QStringLiteral("SELECT 1 FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                  {{QStringLiteral("CODIGO_EMPRESA"), company}})
            : ctx.session.scalar(QStringLiteral("SELECT 1 FROM KARVO.USUARIO_EMPRESA U, KARVO_FIS.EMPRESA E "
                                                "WHERE U.USERNAME = :USERNAME AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA "
                                                "AND E.CODIGO_EMPRESA = U.CODIGO_EMPRESA"),
                                 {{QStringLiteral("USERNAME"), user}, {QStringLiteral("CODIGO_EMPRESA"), company}});
    return found.isNull() ? 0 : 1;
}

}  // namespace

namespace packages::karvo {

void registraPermissaoEmpresa() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.PERMISSAO_EMPRESA"), true, 1, 1, {}, permissaoEmpresa},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
