// KARVO_PEC.PKG_ACERTO: what the settlement list asks of a settlement and of
// its order, and the database's last check before an order's documents are
// issued. The package's other routines: pkg_acerto_fundos.cpp,
// pkg_acerto_notas_fiscais.cpp, pkg_acerto_valor_devolucao.cpp.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

// CONCATENA_NOTA_ENTRADA_ACERTO(settlement): the numbers of the settlement's
// entry note and complement note, "7010 / 7011"; Null without notes.
QVariant concatenaNotaEntradaAcerto(CallContext& ctx) {
    const QVariant acerto = packages::numberArg(ctx.arg(0));
    if (acerto.isNull()) return {};
    return packages::joinColumn(
        ctx.session,
        QStringLiteral("SELECT N.NOTA_ENTRADA FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_ENTRADA N "
                       " WHERE A.ID_ACERTO = :ID_ACERTO "
                       "   AND N.SEQUENCIAL_NOTA_ENTRADA IN (A.SEQUENCIAL_NOTA_ENTRADA, A.SEQUENCIAL_NOTA_COMPLEMENTO) "
                       "   AND N.NOTA_ENTRADA IS NOT NULL "
                       " ORDER BY DECODE(N.SEQUENCIAL_NOTA_ENTRADA, A.SEQUENCIAL_NOTA_ENTRADA, 0, 1)"),
        {{QStringLiteral("ID_ACERTO"), acerto}}, QStringLiteral(" / "));
}

// A company parameter of KARVO_PEC.PARAMETROS for the company of an order, 0
// when the order or the parameter is missing.
QVariant parametroDaOrdem(CallContext& ctx, const char* coluna) {
    const QVariant ordem = packages::numberArg(ctx.arg(0));
    if (ordem.isNull()) return 0;
    const QVariant v = ctx.session.scalar(
        QStringLiteral("SELECT NVL(P.%1, 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO C, KARVO_PEC.PARAMETROS P "
                       " WHERE P.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND C.ID_ORDEM_COMPRA_GADO = :ID")
            .arg(QLatin1String(coluna)),
        {{QStringLiteral("ID"), ordem}});
    return v.isNull() ? QVariant(0) : v;
}

// IMPRIME_DESPESAS_ACESSORIAS(order): 1 when the ICMS of origin belongs to the
// note as accessory expenses (the company's IMPRIME_DESPESAS_ACESSORIAS_OC).
QVariant imprimeDespesasAcessorias(CallContext& ctx) { return parametroDaOrdem(ctx, "IMPRIME_DESPESAS_ACESSORIAS_OC"); }

// TFSA_UTILIZA(order): 1 when the order pays the TFSA fee (the company's
// TFSA_UTILIZA).
QVariant tfsaUtiliza(CallContext& ctx) { return parametroDaOrdem(ctx, "TFSA_UTILIZA"); }

// VALIDA_ACERTO(p_id_ordem_compra_gado): the database keeps no rule of its
// own beyond those the screens run; every order passes.
QVariant validaAcerto(CallContext&) { return {}; }

const Registrar registrar{
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.VALIDA_ACERTO"), false, 1, 1, {}, validaAcerto},
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.CONCATENA_NOTA_ENTRADA_ACERTO"), true, 1, 1, {}, concatenaNotaEntradaAcerto},
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.IMPRIME_DESPESAS_ACESSORIAS"), true, 1, 1, {}, imprimeDespesasAcessorias},
    {QStringLiteral("KARVO_PEC.PKG_ACERTO.TFSA_UTILIZA"), true, 1, 1, {}, tfsaUtiliza},
};

}  // namespace
}  // namespace hostdb
