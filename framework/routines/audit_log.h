#pragma once
// The audit trail KARVO.LOG_KARVO.

#include <QString>

// Library-wide audit switch: off at start-up, turned on when the first list
// screen is created, never turned off.
extern bool LogAuditoriaLigado;

// Writes one audit row (user, server time, form, action, text) when the
// configuration's ativa_log_auditoria is 0, the user is not the schema owner
// KARVO and the switch is on. The row is written on a session of its own, so
// that the caller's open transaction is neither committed nor needed; a
// failing insert is swallowed.
void RegistraLogAuditoria(const QString& log, const QString& acao, const QString& form);

// Every form may print.
bool PermiteImprimir(const QString& form);
