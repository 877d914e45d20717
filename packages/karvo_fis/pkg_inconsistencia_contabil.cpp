// KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL: inconsistencies found by the online
// accounting. The routine that finds them registers them in the session and
// then fails with a text holding CTB_ONLINE; the rollback that follows keeps
// them, since they live in the session, not in a table. The error handler
// then writes them out for the user's list and clears them.
#include "registro.h"

#include <QVariantList>
#include <QVariantMap>

namespace hostdb {
namespace {

const QString kPendentes = QStringLiteral("PKG_INCONSISTENCIA_CONTABIL.PENDENTES");
const QStringList kColumns = {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA"),
                              QStringLiteral("CHAVE"),          QStringLiteral("ESPECIE"),
                              QStringLiteral("DOCUMENTO"),      QStringLiteral("DESCRICAO_ERRO")};

// REGISTRA_INCONSISTENCIA(company, date, key, species, document, description).
QVariant registraInconsistencia(CallContext& ctx) {
    QVariantMap row;
    for (qsizetype i = 0; i < kColumns.size(); ++i) row.insert(kColumns[i], ctx.arg(size_t(i)));
    auto& pending = ctx.session.state().vars[kPendentes];
    QVariantList list = pending.toList();
    list.append(row);
    pending = list;
    return {};
}

// GRAVA_INCONSISTENCIA: inserts the registered inconsistencies into
// KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO and forgets them.
QVariant grava(CallContext& ctx) {
    auto& vars = ctx.session.state().vars;
    const auto it = vars.find(kPendentes);
    if (it == vars.end()) return {};
    const QVariantList list = it->second.toList();
    const QString sql = QStringLiteral("INSERT INTO KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO (%1) VALUES (:%2)")
                            .arg(kColumns.join(QStringLiteral(", ")), kColumns.join(QStringLiteral(", :")));
    for (const QVariant& v : list) {
        const QVariantMap row = v.toMap();
        Params params;
        for (const QString& c : kColumns) params.emplace_back(c, row.value(c));
        ctx.session.execute(sql, params);
    }
    vars.erase(kPendentes);
    return {};
}

// ZERA_INCONSISTENCIA: forgets the registered inconsistencies.
QVariant zera(CallContext& ctx) {
    ctx.session.state().vars.erase(kPendentes);
    return {};
}

}  // namespace

namespace packages::karvo_fis {

void registraPkgInconsistenciaContabil() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA"),
         false,
         6,
         6,
         {},
         registraInconsistencia},
        {QStringLiteral("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), false, 0, 0, {}, grava},
        {QStringLiteral("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), false, 0, 0, {}, zera},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
