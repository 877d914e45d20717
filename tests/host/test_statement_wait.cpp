// The wait dialog of a long statement: shown while it runs, its "Cancelar"
// ends the statement, gone when it ends.
#include "host/statement_wait.h"
#include "tests/support/temp_db.h"

#include <hostdb/hostdb.h>
#include <hostdb/wait.h>

#include <QAbstractButton>
#include <QApplication>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

TEST(StatementWait, TheDialogShowsTheWaitAndItsCancelEndsTheStatement) {
    karvo_test::TempFolder pasta;
    auto s = hostdb::Session::open(pasta.file("espera.db"));
    host::installStatementWait(0);
    bool visto = false;
    QString rotulo;
    // Runs while the dialog pumps the events of the waiting statement.
    QTimer::singleShot(0, [&] {
        QProgressDialog* d = host::statementWaitDialog();
        visto = d && d->isVisible() && d->windowModality() == Qt::ApplicationModal;
        if (!d) return;
        rotulo = d->labelText();
        d->findChild<QAbstractButton*>()->click();
    });
    try {
        s->scalar("WITH RECURSIVE R(N) AS (SELECT 1 FROM DUAL UNION ALL SELECT N + 1 FROM R) SELECT COUNT(*) FROM R");
        ADD_FAILURE() << "not cancelled";
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 1013) << e.what();
    }
    hostdb::setLongStatementHandler({});
    EXPECT_TRUE(visto);
    EXPECT_TRUE(rotulo.contains("Consultando o banco de dados")) << rotulo.toStdString();
    EXPECT_EQ(host::statementWaitDialog(), nullptr) << "gone with the statement";
    EXPECT_EQ(s->scalar("SELECT 3 FROM DUAL").toInt(), 3);
}

// The wait is painted on its window while the statement still runs: its
// Cancelar is clicked only once the dialog was exposed and painted, so a
// wait that never paints runs on to the statement's limit instead.
TEST(StatementWait, TheDialogIsPaintedWhileTheStatementRuns) {
    karvo_test::TempFolder pasta;
    auto s = hostdb::Session::open(pasta.file("espera.db"));
    s->setStatementTimeLimit(5000);
    host::installStatementWait(0);
    struct Pinturas : QObject {
        bool pintado = false;
        bool eventFilter(QObject* o, QEvent* e) override {
            QProgressDialog* d = host::statementWaitDialog();
            if (e->type() == QEvent::Paint && d && o == d && d->windowHandle() && d->windowHandle()->isExposed())
                pintado = true;
            return false;
        }
    } pinturas;
    qApp->installEventFilter(&pinturas);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QProgressDialog* d = host::statementWaitDialog(); d && pinturas.pintado)
            d->findChild<QAbstractButton*>()->click();
    });
    vigia.start(0);
    try {
        s->scalar("WITH RECURSIVE R(N) AS (SELECT 1 FROM DUAL UNION ALL SELECT N + 1 FROM R) SELECT COUNT(*) FROM R");
        ADD_FAILURE() << "not cancelled";
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 1013) << "the wait was never painted: " << e.what();
    }
    vigia.stop();
    qApp->removeEventFilter(&pinturas);
    hostdb::setLongStatementHandler({});
}

// A save behind another session's open write: the dialog says it waits for
// that write, and its Cancelar gives the save up.
TEST(StatementWait, ASaveBehindAnotherWriteIsToldAndCancelled) {
    karvo_test::TempFolder pasta;
    auto dono = hostdb::Session::open(pasta.file("espera.db"));
    dono->execute("CREATE TABLE KARVO.ESPERA (ID NUMBER(5))");
    auto s = dono->openSibling();
    dono->begin();
    dono->execute("INSERT INTO KARVO.ESPERA (ID) VALUES (1)");
    host::installStatementWait(0);
    QString rotulo;
    QTimer::singleShot(0, [&] {
        QProgressDialog* d = host::statementWaitDialog();
        if (!d) return;
        rotulo = d->labelText();
        d->findChild<QAbstractButton*>()->click();
    });
    try {
        s->execute("INSERT INTO KARVO.ESPERA (ID) VALUES (2)");
        ADD_FAILURE() << "not cancelled";
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 1013) << e.what();
    }
    hostdb::setLongStatementHandler({});
    EXPECT_TRUE(rotulo.contains(QString::fromUtf8("Aguardando outro usuário concluir uma gravação"))) << rotulo.toStdString();
    dono->commit();
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM KARVO.ESPERA").toInt(), 1);
}
