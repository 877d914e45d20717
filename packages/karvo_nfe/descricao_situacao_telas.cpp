// KARVO_NFE.DESCRICAO_SITUACAO_TELAS: the legend of the notes grids, a text
// and a colour name per document situation.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// DESCRICAO_SITUACAO_TELAS(SITUACAO in out, COR_LABEL out): 'D' typed and not
// issued, 'I' with divergences, 'E' being issued, 'A' authorised, 'C'
// cancelled, 'R' denied; any other code keeps its text and is black.
QVariant descricaoSituacaoTelas(CallContext& ctx) {
    static const struct {
        const char* codigo;
        const char* texto;
        const char* cor;
    } kSituacoes[] = {
        {"D", "* Não Emitidas", "clBlack"},
        {"I", "* Divergentes", "clMaroon"},
        {"E", "* Em Emissão", "clBlue"},
        {"A", "* Emitidas", "clGreen"},
        {"C", "* Canceladas", "clRed"},
        {"R", "* Denegadas", "clPurple"},
    };
    const QString codigo = packages::textArg(ctx.arg(0)).trimmed().toUpper();
    if (ctx.args.size() < 2) ctx.args.resize(2);
    ctx.args[1] = QStringLiteral("clBlack");
    for (const auto& s : kSituacoes)
        if (codigo == QLatin1String(s.codigo)) {
            ctx.args[0] = QString::fromUtf8(s.texto);
            ctx.args[1] = QString::fromUtf8(s.cor);
        }
    return {};
}

}  // namespace

namespace packages::karvo_nfe {

void registraDescricaoSituacaoTelas() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_NFE.DESCRICAO_SITUACAO_TELAS"),
         false,
         2,
         2,
         {ParamMode::InOut, ParamMode::Out},
         descricaoSituacaoTelas},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_nfe
}  // namespace hostdb
