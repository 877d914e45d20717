// Stand-alone routines of schema KARVO: session NLS settings and the
// companies a user may work with.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

// SET_NLS_PARAMETERS: the Brazilian conventions of the installation. Dates
// convert as DD/MM/YYYY; numbers use the decimal comma and the group dot
// (NLS_NUMERIC_CHARACTERS ',.': the D and G of number formats, and text
// conversions).
QVariant setNlsParameters(CallContext& ctx) {
    auto& state = ctx.session.state();
    state.nlsDateFormat = QStringLiteral("DD/MM/YYYY");
    state.nlsNumericChars = QStringLiteral(",.");
    return {};
}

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

const Registrar registrar{
    {QStringLiteral("KARVO.SET_NLS_PARAMETERS"), false, 0, 0, {}, setNlsParameters},
    {QStringLiteral("KARVO.PERMISSAO_EMPRESA"), true, 1, 1, {}, permissaoEmpresa},
};

}  // namespace
}  // namespace hostdb
