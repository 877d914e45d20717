#include "host/statement_wait.h"

#include <hostdb/wait.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

namespace host {

namespace {

QPointer<QProgressDialog> dialog;

void showWait(hostdb::Session& session, int elapsedMs) {
    if (!qApp || QThread::currentThread() != qApp->thread()) return;
    if (elapsedMs < 0) {
        // The statement ended.
        delete dialog.data();
        return;
    }
    if (!dialog) {
        dialog = new QProgressDialog;
        dialog->setObjectName(QStringLiteral("StatementWait"));
        dialog->setWindowTitle(QString::fromUtf8("Aguarde"));
        dialog->setCancelButtonText(QStringLiteral("Cancelar"));
        dialog->setRange(0, 0);
        dialog->setMinimumDuration(0);
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
    }
    // A save behind another clerk's save waits for its lock, not for a query.
    dialog->setLabelText(
        (hostdb::waitingForLock()
             ? QString::fromUtf8("Aguardando outro usuário concluir uma gravação há %1 s…\nCancelar desiste desta gravação.")
             : QString::fromUtf8("Consultando o banco de dados há %1 s…\nCancelar interrompe a consulta."))
            .arg(elapsedMs / 1000));
    QElapsedTimer pump;
    pump.start();
    // Only the dialog takes input: it is modal. The session refuses other
    // statements meanwhile (ORA-00054), so nothing runs inside this one.
    while (pump.elapsed() < 30 && dialog && !dialog->wasCanceled()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (dialog && dialog->wasCanceled()) session.cancel();
}

}  // namespace

void installStatementWait(int afterMs) { hostdb::setLongStatementHandler(showWait, afterMs); }

QProgressDialog* statementWaitDialog() { return dialog.data(); }

}  // namespace host
