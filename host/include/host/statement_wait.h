#pragma once
// The wait of a long statement: a dialog that shows it and cancels it.

class QProgressDialog;

namespace host {

// Installs, for every session of the process, the dialog that a statement
// running past 0,7 s shows ("Aguarde: consultando o banco de dados…", with
// "Cancelar"); the dialog is application-modal while it shows, so that only
// its button takes input. Installed by the host programs' start-up (not by a
// plug-in, whose code could be unloaded while the handler is still called).
void installStatementWait(int afterMs = 700);
// The dialog while a statement waits (tests press its button); null otherwise.
QProgressDialog* statementWaitDialog();

}  // namespace host
