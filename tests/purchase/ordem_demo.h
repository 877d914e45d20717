/*
 * Opens a fresh demo database in a temporary folder for each test and brings the order list and
 * its detail up on one order. The detail has no query of its own here: it works on the list's
 * MainTable, already in edit state when it is shown. The forms and the data module are also
 * published through globals, which TearDown clears as it takes the objects down from the detail
 * back to the session.
 */
#pragma once
// The order detail on a new demo database, as billing prepares it: the list
// loaded with one order of a company, the detail shown on its record.

#include "tests/purchase/lista_ordens.h"
#include "tests/support/temp_db.h"

#include "framework/data_module/data_module_library.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/testing/script.h>

#include <gtest/gtest.h>

#include <QDateTime>

#include <memory>

namespace purchase_test {

class OrdemDemo : public ::testing::Test {
protected:
    void SetUp() override {
        hostdb::OpenOptions o;
        o.demo = true;
        session = hostdb::Session::open(dir.file("karvo.db"), o);
        script = std::make_unique<ui::testing::Script>();
        module = std::make_unique<TDataModule_Library>();
        DataModule_Library = module.get();
        module->Database1->attachHandle(session.get());
    }
    // The detail uses the list's query, and the module's database is attached to the session, so
    // each object goes before the one it depends on.
    void TearDown() override {
        detalhe.reset();
        F_OrdemCompraDetalhe = nullptr;
        lista.reset();
        F_OrdemCompra = nullptr;
        script.reset();
        module.reset();
        DataModule_Library = nullptr;
        session.reset();
    }
    // MIN over no rows is null, so an order that does not exist comes back as 0 and not as an
    // error.
    int ordem(int empresa, const char* situacao) {
        return session
            ->scalar("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE SITUACAO = :S "
                     "AND CODIGO_EMPRESA = :E",
                     {{"S", situacao}, {"E", empresa}})
            .toInt();
    }
    // The list on one order of the company; the detail shown on it.
    TF_OrdemCompraDetalhe& mostra(int empresa, int id, QChar modo = u'O') {
        // The company is made current in the session before the list is created and its queries
        // run.
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:E); END;", {{"E", empresa}});
        lista.reset(new TF_OrdemCompra(nullptr));
        F_OrdemCompra = lista.get();
        lista->Q_Empresa->Open();
        lista->Q_Empresa->Locate("CODIGO_EMPRESA", empresa);
        lista->AbreParametros(empresa);
        abreOrdem(*lista, id, empresa);
        TQuery* m = lista->MainTable;
        EXPECT_FALSE(m->IsEmpty());
        lista->form = modo;
        detalhe.reset(new TF_OrdemCompraDetalhe(nullptr));
        F_OrdemCompraDetalhe = detalhe.get();
        detalhe->MainTable = m;
        m->Edit();
        detalhe->FormShow(detalhe.get());
        return *detalhe;
    }
    int conta(const QString& sql, const hostdb::Params& p = {}) { return session->scalar(sql, p).toInt(); }

    // Declared before the session, so the folder is removed last even if TearDown is not reached.
    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<ui::testing::Script> script;
    std::unique_ptr<TF_OrdemCompra> lista;
    std::unique_ptr<TF_OrdemCompraDetalhe> detalhe;
};

}  // namespace purchase_test
