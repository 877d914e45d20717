// KARVO_PEC.PKG_ORDEM_COMPRA_GADO: the description of an order state.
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
        {"PE", "Pendente"},  {"FE", "Fechada"},  {"RE", "Recebida"},
        {"AC", "Calculada"}, {"AP", "Aprovada"}, {"CA", "Cancelada"},
    };
    for (const auto& [c, word] : kWords)
        if (code == QLatin1String(c)) return QString::fromUtf8(word);
    return code;
}

const Registrar registrar{
    {QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO"), true, 1, 1, {}, descricaoSituacao},
};

}  // namespace
}  // namespace hostdb
