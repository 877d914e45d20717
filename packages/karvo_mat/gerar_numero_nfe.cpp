// KARVO_MAT.GERAR_NUMERO_NFE: the next electronic-note number of a company.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// GERAR_NUMERO_NFE(company, kind [, series [, species]]): one more than the
// last number handed out for the company and kind ('NE' entry notes, 'NS'
// outgoing, 'NSP' rural-producer outgoing, 'NFS' service notes), as text; a
// series (and species) given counts apart. The number is kept in
// KARVO_MAT.NUMERACAO_NFE and never handed out twice.
QVariant gerarNumeroNfe(CallContext& ctx) {
    const QVariant company = packages::numberArg(ctx.arg(0));
    QString kind = packages::textArg(ctx.arg(1)).trimmed().toUpper();
    if (company.isNull() || kind.isEmpty())
        raiseApplicationError(20001, QStringLiteral("GERAR_NUMERO_NFE: empresa e tipo de nota são obrigatórios"));
    const QString serie = ctx.args.size() > 2 ? packages::textArg(ctx.arg(2)).trimmed() : QString();
    const QString especie = ctx.args.size() > 3 ? packages::textArg(ctx.arg(3)).trimmed().toUpper() : QString();
    if (!serie.isEmpty() || !especie.isEmpty()) kind += QLatin1Char(':') + serie + QLatin1Char(':') + especie;
    const Params key{{QStringLiteral("E"), company}, {QStringLiteral("T"), kind}};
    const int changed = ctx.session.execute(
        QStringLiteral("UPDATE KARVO_MAT.NUMERACAO_NFE SET ULTIMO_NUMERO = ULTIMO_NUMERO + 1 "
                       "WHERE CODIGO_EMPRESA = :E AND TIPO = :T"),
        key);
    if (changed == 0)
        ctx.session.execute(QStringLiteral("INSERT INTO KARVO_MAT.NUMERACAO_NFE (CODIGO_EMPRESA, TIPO, ULTIMO_NUMERO) "
                                           "VALUES (:E, :T, 1)"),
                            key);
    return ctx.session
        .scalar(
            QStringLiteral("SELECT ULTIMO_NUMERO FROM KARVO_MAT.NUMERACAO_NFE WHERE CODIGO_EMPRESA = :E AND TIPO = :T"),
            key)
        .toString();
}

}  // namespace

namespace packages::karvo_mat {

void registraGerarNumeroNfe() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_MAT.GERAR_NUMERO_NFE"), true, 2, 4, {}, gerarNumeroNfe},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
