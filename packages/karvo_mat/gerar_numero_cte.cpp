// KARVO_MAT.GERAR_NUMERO_CTE: the next CT-e number of a company.
#include "package_args.h"
#include "registro.h"

#include <algorithm>

namespace hostdb {
namespace {

// GERAR_NUMERO_CTE(company): one more than the higher of the last CT-e
// number handed out for the company and its highest bill number; kept in
// KARVO_MAT.NUMERACAO_NFE under 'CTE' and never handed out twice.
QVariant gerarNumeroCte(CallContext& ctx) {
    const QVariant empresa = packages::numberArg(ctx.arg(0));
    if (empresa.isNull()) raiseApplicationError(20001, QStringLiteral("GERAR_NUMERO_CTE: empresa é obrigatória"));
    const Params e{{QStringLiteral("E"), empresa}};
    const qlonglong maior = ctx.session
                                .scalar(QStringLiteral("SELECT NVL(MAX(NUMERO_CTRC), 0) FROM KARVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :E"), e)
                                .toLongLong();
    const QVariant ultimo = ctx.session.scalar(
        QStringLiteral("SELECT ULTIMO_NUMERO FROM KARVO_MAT.NUMERACAO_NFE WHERE CODIGO_EMPRESA = :E AND TIPO = 'CTE'"), e);
    const qlonglong proximo = std::max(maior, ultimo.isNull() ? 0 : ultimo.toLongLong()) + 1;
    const Params n{{QStringLiteral("E"), empresa}, {QStringLiteral("N"), proximo}};
    if (ultimo.isNull())
        ctx.session.execute(QStringLiteral("INSERT INTO KARVO_MAT.NUMERACAO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) VALUES (:E, 'CTE', :N)"), n);
    else
        ctx.session.execute(QStringLiteral("UPDATE KARVO_MAT.NUMERACAO_NFE SET ULTIMO_NUMERO = :N WHERE CODIGO_EMPRESA = :E AND TIPO = 'CTE'"), n);
    return proximo;
}

}  // namespace

namespace packages::karvo_mat {

void registraGerarNumeroCte() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_MAT.GERAR_NUMERO_CTE"), true, 1, 1, {}, gerarNumeroCte},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
