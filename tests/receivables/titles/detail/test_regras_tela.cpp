// The editing rules as the detail shows them on stored demo titles: an
// invoiced title, a typed one for a user without the right, a title with a
// receipt, a title of a shipment, a typed title already approved.
#include "tests/receivables/titles/titulos_receber_fixture.h"

#include <ui/dbcontrols.h>

namespace receber_test {
namespace {

class RegrasTela : public TitulosReceberTest {
protected:
    void abreTitulo(const char* numero, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& body) {
        if (!f) abre();
        q().Close();
        q().ParamByName("CHAVE")->setValue(chave(numero));
        q().Open();
        expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            body(e);
            e.Close();
        });
        f->B_Altera->Click();
        expect().verify();
    }
    static bool aberto(QWidget* w) {
        auto* e = qobject_cast<ui::CustomEdit*>(w);
        return w->isEnabled() && (!e || !e->ReadOnly());
    }
};

TEST_F(RegrasTela, WhatEachStoredTitleLeavesOpen) {
    abreTitulo("RD-6601", [&](TF_Titulo_Receber_Novo_Detalhe& e) {  // invoiced
        EXPECT_TRUE(aberto(e.DBEdit27));
        for (QWidget* w : std::initializer_list<QWidget*>{e.DBEdit1, e.DBEdit2, e.b_cliente, e.DBEdit16, e.DBEdit3,
                                                           e.DBEdit4, e.DBEdit13, e.DBDateEdit_Vencimento,
                                                           e.AdrockDBDateTimeEdit2})
            EXPECT_FALSE(aberto(w)) << w->objectName().toStdString();
    });
    exec("UPDATE KARVO_RH.FUNCIONARIO SET ALTERAR_TITULO = 0 WHERE USERNAME = 'KARVO'");
    abreTitulo("MN-6606", [&](TF_Titulo_Receber_Novo_Detalhe& e) {  // typed, in editing
        for (QWidget* w : std::initializer_list<QWidget*>{e.DBEdit4, e.DBEdit2, e.DBEdit8, e.DBDateEdit_Vencimento})
            EXPECT_FALSE(aberto(w)) << w->objectName().toStdString();
        EXPECT_TRUE(aberto(e.DBEdit12));
        EXPECT_TRUE(aberto(e.DBEdit7));  // no discount lock
    });
    exec("UPDATE KARVO_RH.FUNCIONARIO SET ALTERAR_TITULO = 1 WHERE USERNAME = 'KARVO'");
    abreTitulo("MN-8005", [&](TF_Titulo_Receber_Novo_Detalhe& e) {  // a receipt of 300,00
        EXPECT_FALSE(aberto(e.DBEdit13));
        EXPECT_FALSE(e.b_indice->isEnabled());
        EXPECT_TRUE(aberto(e.DBEdit4));
    });
    abreTitulo("RM-8004", [&](TF_Titulo_Receber_Novo_Detalhe& e) {  // of a shipment
        for (QWidget* w : std::initializer_list<QWidget*>{e.AdrockDBRadioGroup1, e.DBEdit2, e.DBEdit11, e.b_Local,
                                                           e.DBEdit30, e.b_empresa})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    });
    exec("UPDATE KARVO_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 0 WHERE CODIGO_EMPRESA = 1");
    abreTitulo("MN-6608", [&](TF_Titulo_Receber_Novo_Detalhe& e) {  // typed and approved: locked
        for (QWidget* w : std::initializer_list<QWidget*>{e.DBEdit1, e.DBEdit2, e.DBEdit16, e.DBEdit13})
            EXPECT_FALSE(aberto(w)) << w->objectName().toStdString();
        EXPECT_TRUE(aberto(e.DBEdit3));  // the commitment of a typed title without mandatory approval
        EXPECT_TRUE(aberto(e.DBEdit27));
    });
}

}  // namespace
}  // namespace receber_test
