// The product list and its editor driven as a user would: new, change, save,
// delete, the close question and a user without rights, in both generations.
#include "tests/framework/forms/forms_fixture.h"
#include "tests/framework/forms/sample_screens.h"

namespace forms_test {
namespace {

class FormsScreens : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        addProduct(1, "Alcatra", 39.9);
        addProduct(2, "Cupim", 29.5);
    }
    QString descricao(int codigo) {
        return scalar("SELECT DESCRICAO FROM PRODUTO WHERE CODIGO = :c", {{"c", codigo}}).toString();
    }
    int products() { return scalar("SELECT COUNT(*) FROM PRODUTO").toInt(); }
};

// Types into the focused control and moves on with Enter.
void enter(const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) e->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), text);
    press(Qt::Key_Return);
}

TEST_F(FormsScreens, Gen5ListNewChangeDelete) {
    Owned<TF_Produtos5> f(TForm::Create<TF_Produtos5>(nullptr));
    activate(*f);
    ASSERT_EQ(f->MainTable->RecordCount(), 2);

    // New: Insert key, typed field by field with Enter, saved with Ctrl+S.
    expect().expectModal<TF_ProdutoDetalhe5>([&](TF_ProdutoDetalhe5& d) {
        activate(d);
        enter("3");
        enter("Picanha");
        EXPECT_EQ(QApplication::focusWidget(), d.EdUnidade);
        enter("KG");
        enter("69,90");
        EXPECT_EQ(QApplication::focusWidget(), d.CbAtivo);
        QTest::keyClick(d.CbAtivo, Qt::Key_Space);
        press(Qt::Key_S, Qt::ControlModifier);
    });
    f->DBGrid1->setFocus();
    press(Qt::Key_Insert);
    EXPECT_EQ(descricao(3), "Picanha");
    EXPECT_EQ(scalar("SELECT PRECO || ATIVO || UNIDADE FROM PRODUTO WHERE CODIGO = 3").toString(), "69.9SKG");
    EXPECT_EQ(f->MainTable->RecordCount(), 3);

    // Change: a double click on the row, closed with Esc and saved on Yes.
    ASSERT_TRUE(f->MainTable->Locate("CODIGO", 2));
    expect().expectModal<TF_ProdutoDetalhe5>([&](TF_ProdutoDetalhe5& d) {
        activate(d);
        EXPECT_EQ(d.EdDescricao->text(), "Cupim");
        d.EdDescricao->setFocus();
        d.EdDescricao->selectAll();
        QTest::keyClicks(d.EdDescricao, "Cupim casqueado");
        expect().expect(ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrYes);
        press(Qt::Key_Escape);
    });
    const QRect row = f->DBGrid1->visualRect(f->DBGrid1->model()->index(f->MainTable->RecNo() - 1, 1));
    QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(descricao(2), "Cupim casqueado");
    EXPECT_EQ(f->MainTable->FieldByName("DESCRICAO")->AsString(), "Cupim casqueado");

    // Delete: Ctrl+Del on the list asks first.
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    activate(*f);
    f->DBGrid1->setFocus();
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(descricao(2), "");
    EXPECT_EQ(products(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM PRODUTO_HISTORICO").toInt(), 3) << "insert, update and delete";
}

TEST_F(FormsScreens, Gen2ListNewChangeDelete) {
    Owned<TF_Produtos2> f(TForm::Create<TF_Produtos2>(nullptr));
    activate(*f);
    expect().expectModal<TF_ProdutoDetalhe2>([&](TF_ProdutoDetalhe2& d) {
        activate(d);
        d.EdCodigo->setFocus();
        enter("5");
        enter("Fraldinha");
        d.B_Grava->click();
    });
    f->B_Novo->click();
    EXPECT_EQ(descricao(5), "Fraldinha");

    ASSERT_TRUE(f->MainTable->Locate("CODIGO", 1));
    expect().expectModal<TF_ProdutoDetalhe2>([&](TF_ProdutoDetalhe2& d) {
        activate(d);
        d.EdDescricao->setFocus();
        d.EdDescricao->selectAll();
        QTest::keyClicks(d.EdDescricao, "Alcatra completa");
        // Cancel keeps the editor; No drops the change.
        expect().expect(ui::Prompt::Question, "Dados alterados", mrCancel);
        d.B_Sair->click();
        ASSERT_TRUE(d.isVisible());
        expect().expect(ui::Prompt::Question, "Dados alterados", mrNo);
        d.B_Sair->click();
    });
    f->B_Altera->click();
    EXPECT_EQ(descricao(1), "Alcatra");
    EXPECT_EQ(f->MainTable->FieldByName("DESCRICAO")->AsString(), "Alcatra");

    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrNo);
    f->B_Exclui->click();
    EXPECT_EQ(products(), 3);
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    f->B_Exclui->click();
    EXPECT_EQ(products(), 2);
}

TEST_F(FormsScreens, AUserWithoutRightsOnlyLooks) {
    loginWithRights(true, true, true);
    Owned<TF_Produtos2> f(TForm::Create<TF_Produtos2>(nullptr));
    activate(*f);
    EXPECT_EQ(f->B_Altera->Caption(), "&Visualiza");
    EXPECT_FALSE(f->B_Novo->isEnabled());
    EXPECT_FALSE(f->B_Exclui->isEnabled());
    expect().expectModal<TF_ProdutoDetalhe2>([&](TF_ProdutoDetalhe2& d) {
        activate(d);
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_FALSE(d.Grava1->isEnabled());
        d.EdDescricao->setFocus();
        QTest::keyClicks(d.EdDescricao, " alterada");
        press(Qt::Key_S, Qt::ControlModifier);  // the menu item is disabled: nothing
        press(Qt::Key_Escape);  // nothing asked
    });
    f->B_Altera->click();
    EXPECT_EQ(descricao(1), "Alcatra");

    // A screen that calls the delete anyway is refused by the editor itself.
    expect().expect(ui::Prompt::Box, "sem permissão para excluir", IDOK);
    ui::guarded([&] { f->B_Exclui->Click(); });
    EXPECT_EQ(products(), 2);
}

TEST_F(FormsScreens, CaptionsFollowTheLanguageOfTheDataModule) {
    Owned<TF_Produtos5> f(TForm::Create<TF_Produtos5>(nullptr));
    activate(*f);
    struct Case {
        int language;
        QStringList buttons;
        QString title, grava;
    } cases[] = {
        {langSpanish, {"&Nuevo", "&Modifica", "&Elimina", "&Salir"}, "Descripción", "&Graba"},
        {langEnglish, {"&New", "&Edit", "&Delete", "E&xit"}, "Description", "&Save"},
        {langPortuguese, {"&Novo", "&Altera", "&Exclui", "&Sair"}, "Descrição", "&Grava"},
    };
    for (const Case& c : cases) {
        module->siLangDispatcher_Main->setActiveLanguage(c.language);
        EXPECT_EQ(
            (QStringList{f->B_Novo->Caption(), f->B_Altera->Caption(), f->B_Exclui->Caption(), f->B_Sair->Caption()}),
            c.buttons);
        EXPECT_EQ(f->DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), c.title);
        EXPECT_EQ(f->Detalhe->B_Grava->Caption(), c.grava);
        EXPECT_EQ(f->Novo1->Caption(), c.buttons[0]);
    }
}

}  // namespace
}  // namespace forms_test
