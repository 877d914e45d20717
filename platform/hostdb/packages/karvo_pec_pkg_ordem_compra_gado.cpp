// KARVO_PEC.PKG_ORDEM_COMPRA_GADO and KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO:
// the description of an order state and the purchase unit of a company.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

// DESCRICAO_SITUACAO(state): the word for an order state code; Null for Null,
// the code itself for a code it does not know.
QVariant descricaoSituacao(CallContext& ctx) {
    const QString code = packages::textArg(ctx.arg(0)).trimmed().toUpper();
    if (code.isEmpty()) return {};
    static const std::pair<const char*, const char*> kWords[] = {
        {"PE", "Pendente"}, {"FE", "Fechada"},   {"RE", "Recebida"},
        {"AC", "Calculada"}, {"AP", "Aprovada"}, {"CA", "Cancelada"},
    };
    for (const auto& [c, word] : kWords)
        if (code == QLatin1String(c)) return QString::fromUtf8(word);
    return code;
}

// UNIDADE_COMPRA(company): '@' when the company buys by the arroba
// (UNIDADE_COMPRA 'A' or '@' of KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO), else
// the stored code; 'K' (kilogram) for a company without parameters.
QVariant unidadeCompra(CallContext& ctx) {
    const QVariant company = packages::numberArg(ctx.arg(0));
    if (company.isNull()) return QStringLiteral("K");
    const QString unit = ctx.session
                             .scalar(QStringLiteral("SELECT UNIDADE_COMPRA FROM KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                                                    "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                     {{QStringLiteral("CODIGO_EMPRESA"), company}})
                             .toString()
                             .trimmed()
                             .toUpper();
    if (unit.isEmpty()) return QStringLiteral("K");
    if (unit == QLatin1String("A") || unit == QLatin1String("@")) return QStringLiteral("@");
    return unit;
}

const Registrar registrar{
    {QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO"), true, 1, 1, {}, descricaoSituacao},
    {QStringLiteral("KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA"), true, 1, 1, {}, unidadeCompra},
};

}  // namespace
}  // namespace hostdb
