// An order slaughtered on behalf of its rancher ('T') saves only when a
// warehouse with an address holds stock for that rancher; a failing look-up
// is an error, not a missing warehouse.

#include "tests/purchase/ordem_demo.h"

#include <ui/controls.h>
#include <ui/guard.h>

namespace {

using purchase_test::OrdemDemo;

class OrdemTerceiro : public OrdemDemo {
protected:
    // The demo's third-party order of company 2 (Agropecuária Santa Luzia).
    TF_OrdemCompraDetalhe& abre() {
        id = conta("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE TIPO_ABATE = 'T'");
        session->execute("DELETE FROM KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE");
        return mostra(2, id);
    }
    // Changes the observation and clicks the detail's save.
    void salva(TF_OrdemCompraDetalhe& d, const QString& texto) {
        TQuery* m = d.MainTable;
        if (m->State() != dsEdit) m->Edit();
        m->FieldByName(QString::fromUtf8("Observação"))->setValue(texto);
        ui::guarded(d.B_Grava, [&] { d.B_Grava->Click(); });
    }
    QString observacao() {
        return session
            ->scalar("SELECT NVL(OBSERVACAO, '-') FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", id}})
            .toString();
    }
    int id = 0;
};

TEST_F(OrdemTerceiro, SavedWithTheRanchersWarehouseAndRefusedWithout) {
    TF_OrdemCompraDetalhe& d = abre();
    ASSERT_EQ(d.MainTable->FieldByName("TIPO_ABATE")->AsString(), "T");
    ASSERT_EQ(d.MainTable->FieldByName(QString::fromUtf8("Código Pecuarista"))->AsInteger(), 1003);
    salva(d, QString::fromUtf8("Abate para o pecuarista"));
    script->verify();
    EXPECT_EQ(observacao(), QString::fromUtf8("Abate para o pecuarista"));

    // Without an address, or holding own stock only, the rancher has none.
    const struct {
        const char* tira;
        const char* volta;
    } casos[] = {
        {"UPDATE KARVO_MAT.ENDERECO_ALMOXARIFADO SET CODIGO_ALMOXARIFADO = 1 WHERE CODIGO_ALMOXARIFADO = 2",
         "UPDATE KARVO_MAT.ENDERECO_ALMOXARIFADO SET CODIGO_ALMOXARIFADO = 2 WHERE ID_ENDERECO_ALMOXARIFADO = 3"},
        {"UPDATE KARVO_MAT.ALMOXARIFADO SET TERCEIROS = 1 WHERE CODIGO_ALMOXARIFADO = 2",
         "UPDATE KARVO_MAT.ALMOXARIFADO SET TERCEIROS = 2 WHERE CODIGO_ALMOXARIFADO = 2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tira);
        session->execute(c.tira);
        script->expect(
            ui::Prompt::Warning,
            QString::fromUtf8("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o "
                              "Pecuarista 1003 - Agropecuária Santa Luzia Ltda"));
        salva(d, "recusada");
        script->verify();
        EXPECT_EQ(observacao(), QString::fromUtf8("Abate para o pecuarista"));
        EXPECT_EQ(d.MainTable->State(), dsEdit) << "the record stays in edit";
        session->execute(c.volta);
    }
    salva(d, "de novo");
    EXPECT_EQ(observacao(), "de novo");
}

TEST_F(OrdemTerceiro, AFailingWarehouseLookUpIsAnError) {
    TF_OrdemCompraDetalhe& d = abre();
    session->execute("DROP VIEW KARVO_MAT.V_ALMOXARIFADO");
    TQuery* m = d.MainTable;
    m->FieldByName(QString::fromUtf8("Observação"))->setValue("sem armazém");
    EXPECT_THROW(F_OrdemCompra->validarOCTerceiro(), hostdb::Error);
    m->Cancel();
}

}  // namespace
