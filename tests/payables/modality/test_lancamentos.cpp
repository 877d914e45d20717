// Launch forms chosen on the modality form of the demo plant: the code and
// caption stored, the defaults and clearings of a choice, the messages, the
// database-driven Banrisul page, the INSS payment code and the FGTS box.
#include "tests/payables/modality/modalidade_fixture.h"

#include <ui/dbcontrols.h>

namespace titulos_test {
namespace {

class Lancamentos : public Escolhas {
protected:
    // Finds the tab by its object name and reads its own visible flag, so a tab can be checked
    // without being the one in front. The name must exist on the form, as the result is used
    // without a test.
    static bool abaVisivel(Forma& f, const char* aba) { return f.findChild<TTabSheet*>(aba)->TabVisible(); }
};

// The choice is followed from the form to the database. Saving ends the dialog, so no Close is
// called after it, and the table is read only once the editor has closed too.
TEST_F(Lancamentos, BradescoIpvaIsStoredWithItsTab) {
    noEditor("PE-9001", [&](Editor&, payables::modalidade::PaginaModalidade& p) {
        ASSERT_TRUE(naLinha(p, 150));
        expect().expectModal<Forma>([&](Forma& f) {
            EXPECT_EQ(f.PaginaVisivel()->objectName(), "TabBradescoCNAB240");
            escolhe(f, "DBCBFormaLancamentoBradesco", "Tributo - IPVA\t");
            EXPECT_EQ(campo(f, "MODALIDADE_PAGAMENTO"), "25");
            EXPECT_TRUE(abaVisivel(f, "TabIpvaBradeco"));
            EXPECT_FALSE(abaVisivel(f, "TabCreditoCCBradesco"));
            f.B_Grava->Click();
        });
        p.SpeedButton2->Click();
    });
    expect().verify();
    // The length is read as well because the end of the text cannot be seen: "Tributo - IPVA" has
    // 14 characters, and the stored 15 show that the tab is kept.
    EXPECT_EQ(scalar("SELECT MODALIDADE_PAGAMENTO || '|' || LENGTH(DESCRICAO_MODALIDADE) FROM "
                     "KARVO_FIN.TITULO_PAGAR_MODALIDADE WHERE VALOR = 150")
                  .toString(),
              "25|15");
    EXPECT_EQ(scalar("SELECT DESCRICAO_MODALIDADE FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE WHERE VALOR = 150").toString(),
              "Tributo - IPVA\t");
}

// Both banks are tried on one new row. Changing the paying bank switches the page, and a choice on
// the new page works on whatever the earlier one left in the row.
TEST_F(Lancamentos, RealDarfSimplesAndHsbcOtherBanksTitles) {
    novaLinha([&](Forma& f) {
        pagador(f, 356);
        ASSERT_EQ(f.PaginaVisivel()->objectName(), "TabReal");
        // The name has to be there first; otherwise finding it empty after the choice would prove
        // nothing.
        EXPECT_FALSE(campo(f, "RAZAO_SOCIAL_FAVORECIDO").isEmpty()) << "the supplier's name, defaulted";
        escolhe(f, "dbFormaLancamentoReal", "Tributo - DARF Simples");
        EXPECT_EQ(campo(f, "MODALIDADE_PAGAMENTO"), "18");
        // The choice brings its own defaults for the purpose and the revenue code, and takes away
        // the payee's name that was filled in with the row.
        EXPECT_EQ(campo(f, "FINALIDADE_DOC"), "22");
        EXPECT_EQ(campo(f, "CODIGO_RECEITA_TRIBUTO"), "6106");
        EXPECT_TRUE(f.MainTable->FieldByName("RAZAO_SOCIAL_FAVORECIDO")->IsNull());
        EXPECT_TRUE(abaVisivel(f, "TabTributoReal"));

        pagador(f, 399);
        ASSERT_EQ(f.PaginaVisivel()->objectName(), "TabHSBC");
        // The supplier's bank is made equal to the paying bank 399. Titles held at other banks
        // cannot be at that one, so the choice clears it, whereas 237 further down is kept.
        f.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->setValue(399);
        escolhe(f, "DBComboBox2", "Liquidação de Títulos em Carteira em outros Bancos");
        EXPECT_EQ(campo(f, "MODALIDADE_PAGAMENTO"), "31");
        EXPECT_TRUE(f.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull());
        EXPECT_TRUE(abaVisivel(f, "TabSheet2"));
        f.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->setValue(237);
        escolhe(f, "DBComboBox2", "Liquidação de Títulos em Carteira em outros Bancos");
        EXPECT_EQ(campo(f, "CODIGO_BANCO_FORNECEDOR"), "237") << "another bank stays";
    });
}

// The supplier's account is at bank 237 while bank 33 pays. The choice is not refused: the user
// gets a message and the row's bank is changed to 33.
TEST_F(Lancamentos, SantanderCreditNeedsAnAccountAtTheBank) {
    novaLinha([&](Forma& f) {
        pagador(f, 33);
        ASSERT_EQ(f.PaginaVisivel()->objectName(), "TabSantander");
        ASSERT_EQ(campo(f, "CODIGO_BANCO_FORNECEDOR"), "237");
        // Announced for one message only. The second choice at the end has no expectation of its
        // own, because by then the row is already at bank 33.
        expect().expect(ui::Prompt::Box, QString::fromUtf8("possua uma conta no Banco Santander"));
        escolhe(f, "dbFormaLancamentoSantander", "Crédito em Conta Corrente");
        expect().verify();
        EXPECT_EQ(campo(f, "CODIGO_BANCO_FORNECEDOR"), "33");
        EXPECT_EQ(campo(f, "CODIGO_COMPENSACAO"), "000");
        // The caption is read from the latest prompt seen, so it must be checked before anything
        // else can show one.
        EXPECT_EQ(script->seen().last().caption, QString::fromUtf8(".:: Somente Transferência Bancária ::."));
        // At bank 33 now: no message.
        escolhe(f, "dbFormaLancamentoSantander", "Crédito em Conta Corrente");
    });
}

// The key type decides what a PIX choice does to the row. With "05" the account stays and
// identifies the payee; with "02" the account and its bank are cleared and the key takes their
// place.
TEST_F(Lancamentos, BanrisulPixByBankDataKeepsTheAccount) {
    novaLinha([&](Forma& f) {
        pagador(f, 41);
        ASSERT_EQ(f.PaginaVisivel()->objectName(), "tabBanrisul");
        auto* combo = f.findChild<TDBLookupComboBox*>("cmbBanrisulModalidade");
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->count(), 14) << "Banrisul's launch forms from the database";
        const int pix = combo->findText(QString::fromUtf8("Transferências via PIX"));
        // Set before the choice, because the launch form's handler reads the key type to decide
        // whether the account is kept.
        f.MainTable->FieldByName("TIPO_CHAVE")->setValue("05");
        escolhe(combo, pix);
        EXPECT_EQ(campo(f, "MODALIDADE_PAGAMENTO"), "45");
        EXPECT_EQ(campo(f, "DESCRICAO_MODALIDADE"), QString::fromUtf8("Transferências via PIX"));
        EXPECT_EQ(campo(f, "CODIGO_COMPENSACAO"), "009");
        EXPECT_EQ(campo(f, "CONTA_CORRENTE_FORNECEDOR"), "88120");
        EXPECT_EQ(campo(f, "TIPO_CHAVE"), "05");
        EXPECT_TRUE(abaVisivel(f, "tabBanrisulContaCorrente"));
        EXPECT_TRUE(f.findChild<QWidget*>("pnlBanrisulPix")->isEnabled());

        f.MainTable->FieldByName("TIPO_CHAVE")->setValue("02");
        // With the key empty, the choice fills in the supplier's own key, and the key type stays
        // the one just set.
        f.MainTable->FieldByName("CHAVE_PIX")->Clear();
        escolhe(combo, pix);
        EXPECT_TRUE(f.MainTable->FieldByName("CONTA_CORRENTE_FORNECEDOR")->IsNull());
        EXPECT_TRUE(f.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull());
        EXPECT_EQ(campo(f, "CHAVE_PIX"), "financeiro@postorodovia.com.br") << "the supplier's key";
        EXPECT_EQ(campo(f, "TIPO_CHAVE"), "02");

        // The PIX clearing house on another launch form is refused, the key cleared.
        escolhe(combo, combo->findText("DOC/TED"));
        EXPECT_EQ(campo(f, "CODIGO_COMPENSACAO"), "700");
        auto* camara = f.findChild<TDBRadioGroup*>("rgpBanrisulCamaraCompensacao");
        // The fixed clearing house is closed to the user; the next launch form has to open it
        // again before another one can be picked.
        EXPECT_FALSE(camara->isEnabled()) << "DOC/TED fixes the clearing house";
        escolhe(combo, combo->findText(QString::fromUtf8("Crédito em Conta Corrente")));
        // A click on a disabled button does nothing in Qt, so the group must be open or the
        // expected message could not appear.
        ASSERT_TRUE(camara->isEnabled());
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Somente é permitido PIX"));
        camara->button(2)->click();
        expect().verify();
        EXPECT_TRUE(f.MainTable->FieldByName("CHAVE_PIX")->IsNull());
    });
}

// The first half looks up payment codes on an existing Bradesco row and drops the changes; the
// second half follows the FGTS box on a new row, first at bank 356 and then at Sicoob.
TEST_F(Lancamentos, InssPaymentCodeAndFgts) {
    noEditor("PE-9001", [&](Editor&, payables::modalidade::PaginaModalidade& p) {
        ASSERT_TRUE(naLinha(p, 150));
        expect().expectModal<Forma>([&](Forma& f) {
            escolhe(f, "DBCBFormaLancamentoBradesco", "Tributo - DARF Normal\t");
            ASSERT_TRUE(abaVisivel(f, "TabTributoBradesco"));
            // isHidden() asks for the panel's own state. It does not depend on whether the page
            // around it is on the screen.
            EXPECT_FALSE(f.findChild<QWidget*>("pnlCodigoPagamentoBradesco")->isHidden());
            auto* codigo = f.findChild<TDBEdit*>("dbtCodigoPagamentoBradesco");
            TField* c = f.MainTable->FieldByName("CODIGO_PARAMETRO_PAG_INSS");
            c->setValue(2100);
            // The handler is called directly after the value is set; it looks the code up and
            // writes the description and the id into the row.
            f.CodigoPagamentoInssExit(codigo);
            EXPECT_EQ(campo(f, "DESCRICAO_PARAMETRO_PAG_INSS"), "Empresas em Geral CNPJ");
            EXPECT_EQ(campo(f, "ID_PARAMETRO_PAGAMENTO_INSS"), "1");
            // The row still holds the result for 2100, so an unchanged description shows that 0
            // starts no lookup and clears nothing.
            c->setValue(0);
            f.CodigoPagamentoInssExit(codigo);
            EXPECT_EQ(campo(f, "DESCRICAO_PARAMETRO_PAG_INSS"), "Empresas em Geral CNPJ") << "0 does nothing";
            c->setValue(9999);
            expect().expect(ui::Prompt::Error, QString::fromUtf8("Código de Pagamento não localizado!"));
            // An unknown code gives a message but does not abort. The typed 9999 stays for the
            // user to correct, while the id and description of the earlier code are removed so
            // they cannot be stored with it.
            f.CodigoPagamentoInssExit(codigo);
            expect().verify();
            EXPECT_EQ(campo(f, "CODIGO_PARAMETRO_PAG_INSS"), "9999");
            EXPECT_TRUE(f.MainTable->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->IsNull());
            EXPECT_TRUE(f.MainTable->FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->IsNull());
            f.MainTable->Cancel();
            f.Close();
        });
        p.SpeedButton2->Click();
    });
    expect().verify();

    novaLinha([&](Forma& f) {
        pagador(f, 356);
        escolhe(f, "dbFormaLancamentoReal", "Pagamento de Contas e Tributos com Código de Barras");
        ASSERT_TRUE(abaVisivel(f, "TabDupBancariaReal"));
        EXPECT_FALSE(abaVisivel(f, "TabTributoReal"));
        EXPECT_EQ(campo(f, "FINALIDADE_DOC"), "98");
        // Starts from "1" so that the change to "2" by the tick can be seen.
        f.MainTable->FieldByName("TIPO_CONTRIBUINTE")->setValue("1");
        auto* fgts = f.findChild<TDBCheckBox*>("ckPagFGTSReal");
        // The click toggles the box: the first one ticks it, sets the contributor type and shows
        // the tax tab beside the bills tab.
        fgts->click();
        EXPECT_EQ(campo(f, "PAGAMENTO_FGTS"), "1");
        EXPECT_EQ(campo(f, "TIPO_CONTRIBUINTE"), "2");
        EXPECT_TRUE(abaVisivel(f, "TabTributoReal")) << "the FGTS data";
        // Put back to "1" before unticking; had it stayed "2", a handler that wrote "2" again
        // would go unnoticed.
        f.MainTable->FieldByName("TIPO_CONTRIBUINTE")->setValue("1");
        fgts->click();
        EXPECT_EQ(campo(f, "PAGAMENTO_FGTS"), "0");
        EXPECT_EQ(campo(f, "TIPO_CONTRIBUINTE"), "1") << "unticking leaves it";

        // Sicoob's bills page: the box writes the row at once.
        pagador(f, 756);
        auto* combo = f.findChild<TDBLookupComboBox*>("DBLkC_ModalidadeSicoob");
        escolhe(combo, combo->findText("Pagamento de Contas e Tributos com Código de Barras"));
        ASSERT_TRUE(abaVisivel(f, "TbSContasTributosComCodigoBarrasSicoob"));
        // The column is read straight after the click, without leaving the box or saving, so the
        // tick itself has to write it.
        f.findChild<TDBCheckBox*>("CkBPgtoFGTSSicoob")->click();
        EXPECT_EQ(campo(f, "PAGAMENTO_FGTS"), "1");
    });
}

}  // namespace
}  // namespace titulos_test
