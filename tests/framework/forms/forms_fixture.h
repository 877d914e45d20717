#pragma once
// A new host database with the real schema, the data module's "Data_Base"
// attached to it, a product table for the sample screens and the scripted
// message and modal services.

#include "tests/support/host_fixture.h"

#include "framework/data_module/data_module_library.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/form.h>
#include <ui/testing/script.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace forms_test {

class FormsTest : public karvo_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        exec(
            "CREATE TABLE PRODUTO (CODIGO NUMBER(6) NOT NULL PRIMARY KEY, DESCRICAO VARCHAR2(40), "
            "UNIDADE VARCHAR2(3), PRECO NUMBER(15,2), ATIVO VARCHAR2(1), OBS VARCHAR2(400))");
        exec("CREATE TABLE PRODUTO_HISTORICO (CODIGO NUMBER(6), OPERACAO NUMBER(1))");
    }
    void TearDown() override { HostTest::TearDown(); }

    void addProduct(int codigo, const QString& descricao, double preco, const QString& obs = {}) {
        exec("INSERT INTO PRODUTO VALUES (:c, :d, 'KG', :p, 'S', :o)",
             {{"c", codigo}, {"d", descricao}, {"p", preco}, {"o", obs}});
    }

    // Logs the session in as a user whose rights on the screen are the flags given.
    void loginWithRights(bool noInsert, bool noUpdate, bool noDelete) {
        hostdb::createUser(*session, "OPERADOR", "senha-de-teste");
        // The screens tell the database their name when they read their rights.
        for (const char* tela : {"F_Produtos", "F_ProdutoDetalhe"})
            exec(
                "INSERT INTO KARVO.PERMISSAO_TELA (USERNAME, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE) "
                "VALUES ('OPERADOR', :tela, :i, :u, :d)",
                {{"tela", QString(tela)}, {"i", int(noInsert)}, {"u", int(noUpdate)}, {"d", int(noDelete)}});
        session->login("OPERADOR", "senha-de-teste");
    }
};

// Shows a form and makes it the active window, so that focus and keys work.
inline void activate(TForm& form) {
    if (!form.isVisible()) form.Show();
    QApplication::setActiveWindow(&form);
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form, 1000);
}

inline void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}

// Frees a form at the end of a scope.
template <class F>
struct Owned {
    F* form;
    explicit Owned(F* f) : form(f) {}
    ~Owned() {
        if (form) form->Free();
    }
    F* operator->() const { return form; }
    F& operator*() const { return *form; }
};

}  // namespace forms_test

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
