// "&Reabertura": a settled title continued by a new one that the detail
// saves (or drops when the user does not), and a number grown past its
// column refused by the save; the read-only opening of one title.
#include "tests/receivables/titles/titulos_receber_fixture.h"

#include "framework/forms/detail_grid_base.h"

#include <ui/dbcontrols.h>

namespace receber_test {
namespace {

// Fixture for the reopening tests: it places the list on a settled title, whose row the button
// then works on, and counts titles by number.
class Reabertura : public TitulosReceberTest {
protected:
    // The list on the settled titles, on the given one.
    void liquidados(const QString& numero) {
        abre();
        estados(false, true, false);
        f->B_Pesquisa->Click();
        // The located row is the one that b_reabertura continues. A failed ASSERT leaves only this
        // helper, not the test.
        ASSERT_TRUE(q().Locate("NUMERO_TITULO", numero, {}));
    }
    int titulos(const QString& numero) {
        return conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :N", {{"N", numero}});
    }
};

TEST_F(Reabertura, ASettledTitleContinuesAsANewTitleOnceSaved) {
    liquidados("RD-6603");
    const QVariant antiga = chave("RD-6603");
    EXPECT_TRUE(f->b_reabertura->isEnabled());
    expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // The detail opens on a pending insert, so the new title exists only in the dataset until
        // B_Grava posts it.
        EXPECT_EQ(e.MainTable->State(), dsInsert);
        EXPECT_EQ(e.DBEdit1->Text(), "RD-6603-1");
        EXPECT_EQ(titulos("RD-6603-1"), 0);  // nothing until the save
        e.B_Grava->Click();
    });
    f->b_reabertura->Click();
    expect().verify();
    // The new row is compared as one joined text. It is issued and reopened on the same day,
    // points to the key of the old title, and keeps its client, value and due date. TO_CHAR(VALOR)
    // has no format, so the point in 980.4 depends on the session's number settings.
    EXPECT_EQ(scalar("SELECT ORIGEM || '|' || TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') || '|' || "
                     "TO_CHAR(DATA_REABERTURA, 'DD/MM/YYYY') || '|' || SEQUENCIAL_TITULO_ANTERIOR || '|' || "
                     "TO_CHAR(VALOR) || '|' || CODIGO_CLIENTE || '|' || USUARIO_REABERTURA || '|' || "
                     "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'RD-6603-1'")
                  .toString(),
              "D|16/12/2026|16/12/2026|" + antiga.toString() + "|980.4|5001|" + QString::number(session->uid()) + "|" +
                  scalar("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = "
                         "'RD-6603'")
                      .toString());
    // The old title stays settled, with its receipt unchanged.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'RD-6603' AND DATA_BAIXA IS NOT "
                    "NULL AND VALOR_RECEBIDO = 980.4"),
              1);
}

TEST_F(Reabertura, LeavingTheDetailWithoutSavingLeavesNoTitle) {
    liquidados("RD-6603");
    const int antes = conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER");
    expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // Closing with the insert pending raises this question, so it is registered before Close.
        // Answering no drops the new title.
        expect().expect(ui::Prompt::Question, "Dados alterados", mrNo);
        e.Close();
    });
    f->b_reabertura->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER"), antes);
    // The list's own dataset must not be left in an insert or edit.
    EXPECT_EQ(q().State(), dsBrowse);
}

TEST_F(Reabertura, ANumberGrownPastItsColumnIsRefusedAndNothingIsWritten) {
    // This number has 19 characters: 7 for RD-6603 and 12 for six times "-1". The next "-1" makes
    // 21, one past the column's 20.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'RD-6603-1-1-1-1-1-1' WHERE NUMERO_TITULO = 'RD-6603'");
    liquidados("RD-6603-1-1-1-1-1-1");
    const int antes = conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER");
    expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        expect().expect(ui::Prompt::Error, QString::fromUtf8("\"RD-6603-1-1-1-1-1-1-1\" excede o tamanho da coluna "
                                                             "NUMERO_TITULO (20 caracteres)"));
        EXPECT_ANY_THROW(e.Grava());
        // The refused save leaves the insert pending, so closing still asks about the changed
        // data.
        expect().expect(ui::Prompt::Question, "Dados alterados", mrNo);
        e.Close();
    });
    f->b_reabertura->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER"), antes);
}

TEST_F(Reabertura, TheReadOnlyOpeningLocksEveryControlAndReleasesTheList) {
    // Stands for the calling window. Any list form left among its children after the call was not
    // released.
    QWidget dono;
    expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_EQ(e.DBEdit1->Text(), "IN-8006");
        for (TDBEdit* c : e.findChildren<TDBEdit*>()) {
            if (c->window() != &e) continue;  // the instruction dialog's
            // Either way of locking counts: a field may be disabled, or enabled but read-only.
            EXPECT_TRUE(!c->isEnabled() || c->ReadOnly()) << c->objectName().toStdString();
        }
        for (TSpeedButton* b : {e.b_cliente, e.b_banco, e.B_Novo, e.B_Grava, e.b_add_instrucao, e.b_del_instrucao})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(e.AdrockDBRadioGroup1->isEnabled());
        EXPECT_TRUE(e.B_Sair->isEnabled());
        EXPECT_FALSE(e.Novo1->isVisible());
        EXPECT_FALSE(e.Grava1->isVisible());
        EXPECT_FALSE(e.b_parcela->isVisible());
        e.B_Sair->Click();
    });
    abrirTituloReceberConsulta(&dono, 1, 8006);
    expect().verify();
    // The list form exists only while the detail is open: afterwards the global pointer is null
    // again and the owner has no such child.
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
    EXPECT_TRUE(dono.findChildren<TF_Titulo_Receber_Novo*>().isEmpty());
    // An error on the way released it all the same.
    expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe&) {
        // Thrown while the detail is showing, this must reach the caller, and the list form must
        // be released on that path as well.
        throw std::runtime_error("falha ao mostrar");
    });
    EXPECT_THROW(abrirTituloReceberConsulta(&dono, 1, 8006), std::runtime_error);
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
    EXPECT_TRUE(dono.findChildren<TF_Titulo_Receber_Novo*>().isEmpty());
}

}  // namespace
}  // namespace receber_test
