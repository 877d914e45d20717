#pragma once
// The demo database (schema and demo data), the data module's "Data_Base"
// attached to it with company 1 current, a database user for the settlement
// login, and the scripted message and modal services.

#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include "framework/data_module/data_module_library.h"
#include "billing/list/faturamento_entrada.h"
#include "billing/list/telas_faturamento.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/form.h>
#include <ui/testing/script.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace billing_test {

inline const QString kUsuario = QStringLiteral("FATURISTA");
inline const QString kSenha = QStringLiteral("boi-gordo-7");

class BillingTest : public ::testing::Test {
protected:
    // The seed files and the billing demo plant, without the demo data that
    // other screens add on top of it (all of it when demoCompleto is set).
    bool demoCompleto = false;
    QString demoFolder() {
        const QDir source(karvo_test::sourcePath("/platform/hostdb/demo"));
        const QString target = dir.file("demo");
        QDir().mkpath(target);
        for (const QString& f : source.entryList({"*.sql"}, QDir::Files))
            if (demoCompleto || f.startsWith('0') || f == QLatin1String("100_karvo_pec.sql"))
                QFile::copy(source.filePath(f), target + '/' + f);
        return target;
    }

    void SetUp() override {
        hostdb::OpenOptions o;
        o.demo = true;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        o.demoDir = demoFolder();
        session = hostdb::Session::open(dir.file("karvo.db"), o);
        hostdb::createUser(*session, kUsuario, kSenha);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        module = std::make_unique<TDataModule_Library>();
        DataModule_Library = module.get();
        module->Database1->attachHandle(session.get());
    }
    void TearDown() override {
        if (lista) lista->Free();
        lista = nullptr;
        F_FaturamentoEntrada = nullptr;
        billing::telas() = {};
        script.reset();
        module.reset();
        DataModule_Library = nullptr;
        session.reset();
    }

    QVariant scalar(const QString& sql, const hostdb::Params& params = {}) { return session->scalar(sql, params); }
    void exec(const QString& sql, const hostdb::Params& params = {}) { session->execute(sql, params); }

    ui::testing::Script& expect() {
        if (!script) script = std::make_unique<ui::testing::Script>();
        return *script;
    }

    // The list, shown and active.
    TF_FaturamentoEntrada& abreLista() {
        lista = TForm::Create<TF_FaturamentoEntrada>(nullptr);
        F_FaturamentoEntrada = lista;
        lista->Show();
        QApplication::setActiveWindow(lista);
        lista->activateWindow();
        (void)QTest::qWaitForWindowActive(lista, 1000);
        return *lista;
    }

    // The ids of the listed orders, in list order; the cursor goes back to the first.
    QList<int> ordens() const {
        QList<int> out;
        TQuery* q = lista->MainTable;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName(QStringLiteral("Número Ordem Compra"))->AsInteger();
        q->First();
        return out;
    }
    // The id of the demo order whose farm and slaughter day are given.
    int ordem(const QString& fazenda, int diasAbate = 0, int empresa = 1) {
        return scalar(
                   "SELECT MIN(C.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO C, KARVO_PEC.PROPRIEDADE_RURAL P "
                   "WHERE P.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL AND P.DESCRICAO = :f "
                   "AND C.DATA_ABATE = TRUNC(SYSDATE) + :d AND C.CODIGO_EMPRESA = :e",
                   {{"f", fazenda}, {"d", diasAbate}, {"e", empresa}})
            .toInt();
    }
    bool vaiPara(int id) { return lista->MainTable->Locate(QStringLiteral("Número Ordem Compra"), id); }

    hostdb::clock::Fixed relogio;  // one "today" for the whole test, midnight or not
    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<ui::testing::Script> script;
    TF_FaturamentoEntrada* lista = nullptr;
};

// A key typed in a control of a shown form, as the user types it: the form
// active, the control focused.
inline void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* window = w->window();
    if (!window->isVisible()) window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 1000);
    w->setFocus();
    QTest::keyClick(w, key, mods);
}

}  // namespace billing_test

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
