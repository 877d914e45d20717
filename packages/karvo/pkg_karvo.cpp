// KARVO.PKG_KARVO: the session's current company, screen and acting user,
// and the rights of the user on the current screen.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

const QString kPrograma = QStringLiteral("PKG_KARVO.PROGRAMA");
const QString kUsuario = QStringLiteral("PKG_KARVO.USUARIO");

// SET_EMPRESA(company): the current company of the session; Null clears it.
QVariant setEmpresa(CallContext& ctx) {
    ctx.session.state().company = packages::numberArg(ctx.arg(0));
    return {};
}

QVariant getEmpresa(CallContext& ctx) { return ctx.session.state().company; }

// SET_PROGRAMA(form name): the screen the user works on, compared without
// regard to case and surrounding blanks; Null or blank clears it.
QVariant setPrograma(CallContext& ctx) {
    const QString name = packages::textArg(ctx.arg(0)).trimmed().toUpper();
    auto& vars = ctx.session.state().vars;
    if (name.isEmpty())
        vars.erase(kPrograma);
    else
        vars[kPrograma] = name;
    return {};
}

// SET_USUARIO(user): the user that the following routines act for; kept in
// the session for them, nothing else changes.
QVariant setUsuario(CallContext& ctx) {
    const QString user = packages::textArg(ctx.arg(0)).trimmed().toUpper();
    auto& vars = ctx.session.state().vars;
    if (user.isEmpty())
        vars.erase(kUsuario);
    else
        vars[kUsuario] = user;
    return {};
}

// Rights on the current screen: the column of KARVO.PERMISSAO_TELA for the
// session's user and screen, 1 when denied. No screen set or no row: 0.
QVariant denied(CallContext& ctx, const char* column) {
    const auto& vars = ctx.session.state().vars;
    const auto it = vars.find(kPrograma);
    if (it == vars.end()) return 0;
    const QVariant v = ctx.session.scalar(
        QStringLiteral(
            "SELECT %1 FROM KARVO.PERMISSAO_TELA WHERE USERNAME = :USERNAME AND UPPER(TRIM(PROGRAMA)) = :PROGRAMA")
            .arg(QLatin1String(column)),
        {{QStringLiteral("USERNAME"), ctx.session.user()}, {QStringLiteral("PROGRAMA"), it->second}});
    return v.isNull() || v.toDouble() == 0 ? 0 : 1;
}

}  // namespace

namespace packages::karvo {

void registraPkgKarvo() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.PKG_KARVO.SET_EMPRESA"), false, 1, 1, {}, setEmpresa},
        {QStringLiteral("KARVO.PKG_KARVO.GET_EMPRESA"), true, 0, 0, {}, getEmpresa},
        {QStringLiteral("KARVO.PKG_KARVO.SET_PROGRAMA"), false, 1, 1, {}, setPrograma},
        {QStringLiteral("KARVO.PKG_KARVO.SET_USUARIO"), false, 1, 1, {}, setUsuario},
        {QStringLiteral("KARVO.PKG_KARVO.GET_NO_INSERT"),
         true,
         0,
         0,
         {},
         [](CallContext& ctx) { return denied(ctx, "NO_INSERT"); }},
        {QStringLiteral("KARVO.PKG_KARVO.GET_NO_UPDATE"),
         true,
         0,
         0,
         {},
         [](CallContext& ctx) { return denied(ctx, "NO_UPDATE"); }},
        {QStringLiteral("KARVO.PKG_KARVO.GET_NO_DELETE"),
         true,
         0,
         0,
         {},
         [](CallContext& ctx) { return denied(ctx, "NO_DELETE"); }},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
