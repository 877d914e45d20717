/*
 * Adds audit rows behind a chain of tests: configuration value, user, switch and database handle.
 * The first test that fails ends the call silently, as a failing insert does, so callers cannot
 * tell whether a row was written.
 */
#include "framework/routines/audit_log.h"

#include "framework/routines/u_karvo_lookups.h"

#include "data/database.h"
#include "hostdb/hostdb.h"

bool LogAuditoriaLigado = false;

void RegistraLogAuditoria(const QString& log, const QString& acao, const QString& form) {
    const QVariant ativa = RetornaConfiguracao(QStringLiteral("ativa_log_auditoria"));
    bool numero = false;
    if (ativa.isNull() || ativa.toDouble(&numero) != 0 || !numero) return;
    const QString usuario = UsuarioAtual();
    if (usuario == QLatin1String("KARVO")) return;
    if (!LogAuditoriaLigado) return;

    try {
        TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
        if (!db || !db->Handle()) return;
        // Outside a transaction the statement commits by itself.
        auto propria = db->Handle()->openSibling();
        propria->execute(QStringLiteral("insert into KARVO.LOG_KARVO (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                                        "values (:usuario, sysdate, :form, :action, :log)"),
                         {{QStringLiteral("usuario"), usuario},
                          {QStringLiteral("form"), form},
                          {QStringLiteral("action"), acao},
                          {QStringLiteral("log"), log}});
    } catch (...) {
    }
}

bool PermiteImprimir(const QString&) { return true; }
