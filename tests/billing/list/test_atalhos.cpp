// The list's buttons and keys: the settlement header and the other screens
// of later forms, the carcass view, the shortcuts behind the settlement
// login, and the login itself.
#include "tests/billing/billing_fixture.h"

#include "billing/list/consulta_carcacas.h"
#include "billing/list/faturamento_entrada_atalhos.h"
#include "billing/list/faturamento_pesquisa.h"
#include "framework/logins/login_faturamento.h"
#include "billing/real_settlement/faturamento_detalhe_situacao.h"

#include <ui/guard.h>

#include <stdexcept>

namespace billing_test {
namespace {

// The shortcuts window is reached through the list, so a test has to call abreLista before it uses
// atalhos().
class Atalhos : public BillingTest {
protected:
    TF_FaturamentoEntradaAtalhos& atalhos() { return *lista->F_FaturamentoEntradaAtalhos; }
    // The settlement login answered with a user and password.
    void login(const QString& usuario, const QString& senha) {
        // The answer is queued before the key that opens the login is pressed. User and password
        // are captured by value because the handler runs after this function has returned.
        expect().expectModal<TF_LoginFaturamento>([usuario, senha](TF_LoginFaturamento& l) {
            l.Edit1->setText(usuario);
            l.Edit2->setText(senha);
            l.B_Ok->click();
        });
    }
};

TEST_F(Atalhos, ScreensNotBuiltYetKeepTheirButtonsDisabled) {
    TF_FaturamentoEntrada& f = abreLista();
    ASSERT_TRUE(vaiPara(ordem("Fazenda Boa Vista")));
    EXPECT_TRUE(f.B_Altera->isEnabled()) << "the settlement header is linked in";
    EXPECT_TRUE(f.Altera1->isEnabled());
    EXPECT_TRUE(atalhos().btnVisualizaTodos->isEnabled());
    // The buttons are held as plain QWidget pointers, which is enough to ask for the state and the
    // object name.
    for (QWidget* b : std::initializer_list<QWidget*>{atalhos().btnInsereAcertoReal, atalhos().btnRecalcularAcerto,
                                                      atalhos().btnVisualizaAliquota})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Shown directly, so no settlement login comes between the test and the keys.
    atalhos().Show();
    // A disabled button does not by itself switch off a key handled by the window, so the keys are
    // tried as well and must bring up nothing.
    for (Qt::Key k : {Qt::Key_F, Qt::Key_A}) press(atalhos().btnVisualizaTodos, k, Qt::ControlModifier);
    EXPECT_TRUE(expect().seen().isEmpty());
    // Ctrl+R opens the real settlements whatever the button.
    expect().expectModal<TF_FaturamentoDetalheSituacao>([](TF_FaturamentoDetalheSituacao& v) { v.B_Sair->Click(); });
    press(atalhos().btnVisualizaTodos, Qt::Key_R, Qt::ControlModifier);
    script->verify();
}

TEST_F(Atalhos, DetalheOpensTheSettlementHeaderOfOrdersWithNotesAndSearchesAgain) {
    int aberturas = 0;
    bool falha = false;
    // The opener is replaced by a counter, so the test sees how often the header would open
    // without working the real screen. With falha set it throws, standing for a header that ends
    // in an error.
    billing::telas().FaturamentoDetalhe = [&] {
        ++aberturas;
        if (falha) throw std::runtime_error("Erro ao gravar o acerto");
    };
    TF_FaturamentoEntrada& f = abreLista();
    ASSERT_TRUE(vaiPara(ordem("Fazenda Santa Luzia")));
    EXPECT_TRUE(f.B_Altera->isEnabled());
    EXPECT_TRUE(f.Altera1->isEnabled());
    // The grid's double click and the button lead to the same opener; the first is tried here, the
    // second in the failing case below.
    f.DBGrid1->OnDblClick(f.DBGrid1);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(f.MainTable->RecNo(), 1) << "searched again, back on the first order";

    falha = true;
    ASSERT_TRUE(vaiPara(ordem("Fazenda Santa Luzia")));
    // The order's status changes in the database while the list still shows the old rows. The
    // order can disappear from the list only through a new search, which is how the search after
    // the failure is proved.
    exec("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'AC' WHERE ID_ORDEM_COMPRA_GADO = :id",
         {{"id", ordem("Fazenda Santa Luzia")}});
    expect().expect(ui::Prompt::Error, "Erro ao gravar o acerto");
    // guarded catches what the click lets through and shows it as the expected error prompt, so
    // the exception does not end the test.
    ui::guarded([&] { f.B_Altera->Click(); });
    script->verify();
    EXPECT_EQ(aberturas, 2);
    EXPECT_FALSE(ordens().contains(ordem("Fazenda Santa Luzia"))) << "the failure searched again too";

    // An order without producer notes, listed by "Visualizar Todos", never opens it.
    f.CheckBox1->setChecked(true);
    // Ticking the box alone is not relied on: the search is run again so the list includes orders
    // without notes.
    f.F_FaturamentoPesquisa->SpeedButton1Click(nullptr);
    ASSERT_TRUE(vaiPara(ordem("Fazenda Água Limpa")));
    EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_OC")->AsString(), "R");
    EXPECT_FALSE(f.B_Altera->isEnabled());
    f.DBGrid1->OnDblClick(f.DBGrid1);
    f.B_Altera->Click();
    // Still 2: neither the double click nor the disabled button reached the opener.
    EXPECT_EQ(aberturas, 2);
}

// The print button and its menu item follow the current order: both are off for one without
// classified carcasses, and the button is on for one with eight.
TEST_F(Atalhos, CarcassViewShowsTheClassifiedCarcassesOfTheOrder) {
    TF_FaturamentoEntrada& f = abreLista();
    ASSERT_TRUE(vaiPara(ordem("Sítio Bela Vista")));
    EXPECT_FALSE(f.B_Print->isEnabled()) << "no classified carcass";
    EXPECT_FALSE(f.Imprime1->isEnabled());
    const int id = ordem("Fazenda Boa Vista");
    ASSERT_TRUE(vaiPara(id));
    EXPECT_TRUE(f.B_Print->isEnabled());
    expect().expectModal<TF_ConsultaCarcacas>([&](TF_ConsultaCarcacas& v) {
        EXPECT_EQ(v.Caption(), "Consulta Classificação das Carcaças");
        TQuery* q = v.Q_Carcacas;
        ASSERT_TRUE(q->Active());
        EXPECT_EQ(q->RecordCount(), 8);
        q->First();
        EXPECT_EQ(q->FieldByName("Espécie")->AsString(), "Boi");
        // The expected number is the order's key times 100 plus 1, padded with zeros to at least
        // four digits: key 1 gives 0101, key 12 gives 1201.
        EXPECT_EQ(q->FieldByName("Número Carcaça1")->DisplayText(), QString("%1").arg(id * 100 + 1, 4, 10, QChar('0')));
        // The total is a sum of floating-point weights, so it is compared within a tolerance.
        EXPECT_NEAR(q->FieldByName("Total")->AsFloat(),
                    q->FieldByName("Peso")->AsFloat() + q->FieldByName("Peso2")->AsFloat(), 1e-9);
        EXPECT_EQ(q->FieldByName("Peso")->DisplayText(), "139,8");
        EXPECT_EQ(q->FieldByName("Classificação")->AsString(), "Boi Gordo");
        EXPECT_EQ(q->FieldByName("Tipificação")->AsString(), "Macho Castrado");
        v.B_Sair->Click();
    });
    f.B_Print->Click();
    script->verify();
}

// The wrong password is tried first, while the window is still hidden; after a good login its
// visibility would prove nothing.
TEST_F(Atalhos, TheListsAtalhosAsksForTheSettlementLogin) {
    TF_FaturamentoEntrada& f = abreLista();
    login(kUsuario, "senha-errada");
    press(f.DBGrid1, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    script->verify();
    EXPECT_FALSE(atalhos().isVisible()) << "a wrong password opens nothing";
    // The answered login window is not counted in seen(), so zero means that no message followed
    // the refusal.
    EXPECT_EQ(script->seen().size(), 0) << "and shows no message";

    login(kUsuario, kSenha);
    press(f.DBGrid1, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    script->verify();
    EXPECT_TRUE(atalhos().isVisible());
    // The parameters query has to be open with one row once the window is up.
    EXPECT_TRUE(atalhos().Q_Parametros->Active());
    EXPECT_EQ(atalhos().Q_Parametros->RecordCount(), 1);
    EXPECT_EQ(atalhos().btnVisualizaAliquota->Caption(), "Visualiza &Alíquota Funrural");
    EXPECT_EQ(atalhos().CheckBox1->Caption(), "&Utilizar 2.3 para a Alíquota Funrural");
}

TEST_F(Atalhos, TheSearchWindowsHiddenAtalhosAsksForTheLoginToo) {
    abreLista();
    TF_FaturamentoPesquisa& j = *lista->F_FaturamentoPesquisa;
    // The search window is brought up with the list's own button first, since the key is pressed
    // in one of its fields.
    lista->B_Pesquisa_Principal->Click();
    login(kUsuario, "outra");
    press(j.NumEdit6, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    script->verify();
    EXPECT_FALSE(atalhos().isVisible());
    login(kUsuario, kSenha);
    press(j.NumEdit6, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    script->verify();
    EXPECT_TRUE(atalhos().isVisible());
}

// The key and the button toggle the same box and search at once: Ctrl+T ticks it and brings the
// order in, the click unticks it and takes the order out again.
TEST_F(Atalhos, VisualizaTodosShowsOrdersWithoutNotesAndEverySettlement) {
    abreLista();
    const int semNotas = ordem("Fazenda Água Limpa");
    EXPECT_FALSE(ordens().contains(semNotas));
    atalhos().Show();
    press(atalhos().btnVisualizaTodos, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(lista->CheckBox1->Checked());
    ASSERT_TRUE(ordens().contains(semNotas));
    ASSERT_TRUE(vaiPara(semNotas));
    // Its real settlement (without note) counts while everything is shown.
    EXPECT_GT(lista->MainTable->FieldByName("Valor Total Acerto")->AsFloat(), 0);
    atalhos().btnVisualizaTodos->click();
    EXPECT_FALSE(lista->CheckBox1->Checked());
    EXPECT_FALSE(ordens().contains(semNotas));
}

// The window is created without a modal loop and its handlers are called directly, so its fields
// and its second connection can be examined after each attempt.
TEST_F(Atalhos, LoginProvesThePasswordOfTheTypedUser) {
    QWidget owner;
    auto* l = TForm::Create<TF_LoginFaturamento>(&owner);
    l->FormActivate(l);
    EXPECT_EQ(l->Edit1->text(), "KARVO") << "the database user";
    l->Edit1->setText(kUsuario.toLower());
    l->Edit2->setFocus();
    // Sent as key events, as a user would type, so the field's own change to capitals is
    // exercised.
    QTest::keyClicks(l->Edit2, "BOI-gordo-7");
    EXPECT_EQ(l->Edit2->text(), kSenha) << "letters typed in lower case";
    EXPECT_EQ(l->Edit2->echoMode(), QLineEdit::Password);
    l->B_OkClick(nullptr);
    EXPECT_TRUE(l->conectou);
    // The name is kept as typed, in lower case, while the user id and the connection below are
    // those of the database's own spelling.
    EXPECT_EQ(l->current_user, kUsuario.toLower());
    EXPECT_EQ(l->codigo_user, scalar("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = :u", {{"u", kUsuario}}).toInt());
    ASSERT_TRUE(l->Database_Login->Connected());
    EXPECT_EQ(l->Database_Login->Handle()->user(), kUsuario) << "the second connection is the typed user's";
    // The password must not stay readable in the connection's parameters after the login.
    EXPECT_TRUE(l->Database_Login->Params().Values("PASSWORD").isEmpty());

    // A second attempt in the same window: a failed one has to reset conectou, or the earlier
    // success would still count.
    l->Edit2->setText("errada");
    l->B_OkClick(nullptr);
    EXPECT_FALSE(l->conectou);
    // Cancelling closes the second connection, whatever the attempts before it left open.
    l->B_CancelClick(nullptr);
    EXPECT_FALSE(l->Database_Login->Connected());
    l->Free();
}

TEST_F(Atalhos, LoginWaitsOutsideItsContent) {
    expect().expectModal<TF_LoginFaturamento>([](TF_LoginFaturamento& l) {
        // QRect built from two points includes both corners, so the visible part is 200 wide (200
        // to 399) and 19 high (182 to 200).
        EXPECT_EQ(l.mask().boundingRect(), QRect(QPoint(200, 182), QPoint(399, 200)));
        l.B_Cancel->click();
    });
    QWidget owner;
    EXPECT_FALSE(billing::loginFaturamento(&owner));
    script->verify();
    // The global pointer has to be null again after the call, so no later code can reach a closed
    // window through it.
    EXPECT_EQ(F_LoginFaturamento, nullptr);
}

}  // namespace
}  // namespace billing_test
