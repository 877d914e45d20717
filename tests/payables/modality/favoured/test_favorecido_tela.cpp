// The modality form of the demo plant: a slip page's bank bringing its default
// bar-code type, the Citibank branch, the supplier update refused by its
// login or by the key, and the bar-code reader on a pseudo-terminal.
#include "tests/payables/modality/modalidade_fixture.h"
#include "tests/support/pty_pair.h"

#include "framework/search/pesquisa_global.h"
#include "payables/banks/banco.h"
#include "payables/modality/slips/boletos.h"
#include "framework/logins/login_ordem_compra.h"

#include <serial/porta_serial.h>
#include <ui/dbcontrols.h>

#include <QApplication>
#include <QTest>

namespace titulos_test {
namespace {

// The 44 digits the reader test sends and then awaits. One constant serves both ends, so the text
// compared can't drift from the bytes written to the terminal.
const QString kBB = "00192987600001234560000001234567890123456718";

using karvo_test::Pty;

// Adds nothing to Escolhas. The empty class gives these tests a suite name of their own, while the
// form helpers and the demo data come from the base.
class Favorecido : public Escolhas {};

// The exit handler compares the row's bank with NovoCodBanco. The first exit sees 1 against 237
// and writes type 11; the second sees 1 against 1 and leaves the 99 alone.
TEST_F(Favorecido, SlipBankBringsItsDefaultTypeOnlyWhenChanged) {
    novaLinha([&](Forma& f) {
        pagador(f, 1);
        escolhe(f, "dbFormaLancamento", "Liquidação de Títulos do próprio Banco");
        auto* banco = f.findChild<TDBEdit*>("dbtCodBancoFornBB");
        ASSERT_NE(banco, nullptr);
        // Presets the remembered bank to one that differs from the row's. With 1 here the first
        // exit would count as unchanged and propose no type.
        f.NovoCodBanco = 237;
        f.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->setValue(1);
        // The handler is called directly, so the result does not depend on which control holds the
        // focus.
        banco->OnExit(banco);
        EXPECT_EQ(campo(f, "ID_TIPO_CODBAR"), "11");
        EXPECT_EQ(f.NovoCodBanco.toInt(), 1);
        EXPECT_FALSE(f.findChild<TLabel*>("lblTipoCodBarBB")->Caption().isEmpty());
        EXPECT_FALSE(campo(f, "BANCO_CREDITO").isEmpty());
        // A type set by hand stays when the bank is left unchanged.
        f.MainTable->FieldByName("ID_TIPO_CODBAR")->setValue(99);
        // NovoCodBanco now equals the row's bank, because the first exit stored it. This is the
        // only difference from the call above.
        banco->OnExit(banco);
        EXPECT_EQ(campo(f, "ID_TIPO_CODBAR"), "99");
    });
}

TEST_F(Favorecido, SlipBankSearchRunsTheSlipRuleOnlyForAChosenBank) {
    // The search window is reached through a global pointer, so it has to exist before any search
    // is clicked. It lives for the whole test and is freed at the end.
    F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(nullptr);
    // The expected type is read from the demo data instead of being written here as a number. Zero
    // means that the bank has no default, so the assertion below keeps the later comparison from
    // passing on nothing.
    const qint64 padrao = payables::modalidade::TipoCodBarPadraoBanco(*session, 33);
    ASSERT_GT(padrao, 0) << "the demo gives Santander a default bar-code type";
    novaLinha([&](Forma& f) {
        pagador(f, 1);
        escolhe(f, "dbFormaLancamento", "Liquidação de Títulos do próprio Banco");
        auto* banco = f.findChild<TDBEdit*>("dbtCodBancoFornBB");
        auto* nome = f.findChild<TLabel*>("lblBancoForn");
        ASSERT_TRUE(banco && nome && f.findChild<TSpeedButton*>("psqBancoBB"));
        // Bank 1 with no type is the state the cancel must preserve. Type 11, the default of bank
        // 1, would appear if the cancel ran the slip rule.
        f.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->setValue(1);
        f.MainTable->FieldByName("ID_TIPO_CODBAR")->Clear();
        // F3 clicks the search; a cancel leaves the row without a type.
        expect().expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& p) { p.B_Cancela->Click(); });
        int f3 = Qt::Key_F3;
        // Calls the key handler itself with F3. The modal answer is registered first, because the
        // window opens and closes inside this call.
        banco->OnKeyDown(banco, f3, Qt::NoModifier);
        expect().verify();
        EXPECT_EQ(campo(f, "CODIGO_BANCO_FORNECEDOR"), "1");
        EXPECT_TRUE(f.MainTable->FieldByName("ID_TIPO_CODBAR")->IsNull());
        // A bank chosen: its name, its default type, and the bank remembered.
        expect().expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& p) {
            p.E_Pesquisa->setText("Santander");
            p.Pesquisar();
            // The search must narrow to one record, or B_OK could bring back a bank other than 33.
            ASSERT_EQ(p.Query->RecordCount(), 1);
            p.B_OK->Click();
        });
        f.findChild<TSpeedButton*>("psqBancoBB")->Click();
        expect().verify();
        EXPECT_EQ(campo(f, "CODIGO_BANCO_FORNECEDOR"), "33");
        EXPECT_EQ(nome->Caption(), "Banco Santander (Brasil) S.A.");
        // The field's text is turned into a number to match the type of padrao.
        EXPECT_EQ(campo(f, "ID_TIPO_CODBAR").toLongLong(), padrao);
        EXPECT_EQ(f.NovoCodBanco.toInt(), 33);
        // The page's "Cadastrar Bancos" opens the registry.
        auto* cadastro = f.findChild<TSpeedButton*>("cadBanco");
        ASSERT_NE(cadastro, nullptr);
        EXPECT_EQ(cadastro->toolTip(), "Cadastrar Bancos");
        expect().expectModal<TF_Banco>([](TF_Banco& b) { b.Close(); });
        cadastro->Click();
        expect().verify();
        // Closing the registry must also reset its global pointer, so that no later opening meets
        // a window already gone.
        EXPECT_EQ(F_Banco, nullptr) << "released";
    });
    // A failed assertion inside the form's lambda returns from that lambda alone, so this release
    // is still reached. The pointer is then cleared, since it would otherwise dangle into the next
    // test.
    F_PesquisaGlobal->Free();
    F_PesquisaGlobal = nullptr;
}

// The Bradesco Pag-For DOC and DDA and the HSBC credit banks: F3 opens the
// bank search, the chosen bank and its name reach the row; the DDA detail
// shows for a bank other than Bradesco.
TEST_F(Favorecido, PagForAndHsbcAccountBanksAreSearchedFromTheirFields) {
    // Gives bank 237 the Pag-For layout, which is what brings up TabBradesco below. Without it the
    // same payer shows TabBradescoCNAB240, as the PIX key test expects.
    exec("UPDATE KARVO_FIN.BANCO SET LEIAUTE_PAGFOR = 'PAG-FOR' WHERE CODIGO_BANCO = 237");
    F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(nullptr);
    // Only registers the answer; the window opens later, at the key press. The name is therefore
    // captured by value, since the helper has already returned when the answer runs.
    const auto escolheBanco = [&](const char* nome) {
        expect().expectModal<TF_PesquisaGlobal>([nome](TF_PesquisaGlobal& p) {
            p.E_Pesquisa->setText(QString::fromUtf8(nome));
            p.Pesquisar();
            ASSERT_EQ(p.Query->RecordCount(), 1) << nome;
            p.B_OK->Click();
        });
    };
    novaLinha([&](Forma& f) {
        pagador(f, 237);
        ASSERT_EQ(f.PaginaVisivel()->objectName(), "TabBradesco");
        escolhe(f, "DBComboBox1", "Rastreamento de Titulo (DDA)");
        auto* painel = f.findChild<QWidget*>("Panel14");
        // One row for each search: the edit that gets F3, the text searched, the code and name
        // expected, and whether the DDA panel shows. The order matters, because the last row
        // leaves bank 237 for the cancel check after the loop.
        const struct {
            const char* edit;
            const char* banco;
            const char* codigo;
            const char* nome;
            bool detalheDda;
        } casos[] = {{"DBEdit26", "Santander", "33", "Banco Santander (Brasil) S.A.", false},
                     {"DBEdit6", "HSBC", "399", "HSBC Bank Brasil S.A.", false},
                     {"DBEdit115", "Santander", "33", "Banco Santander (Brasil) S.A.", true},
                     {"DBEdit115", "Bradesco", "237", "Banco Bradesco S.A.", false}};
        for (const auto& c : casos) {
            auto* e = f.findChild<TDBEdit*>(c.edit);
            ASSERT_NE(e, nullptr) << c.edit;
            // Clears the name left by the previous case, so the check below can pass only if this
            // search wrote it.
            f.MainTable->FieldByName("BANCO_CREDITO")->Clear();
            escolheBanco(c.banco);
            // Sends a real key event to the widget, so the link from the edit to its handler is
            // tested too, not just the handler.
            QTest::keyClick(e, Qt::Key_F3);
            expect().verify();
            EXPECT_EQ(campo(f, "CODIGO_BANCO_FORNECEDOR"), c.codigo) << c.edit;
            EXPECT_EQ(campo(f, "BANCO_CREDITO"), QString::fromUtf8(c.nome)) << c.edit;
            // The panel belongs to the DDA edit, so detalheDda is ignored for the other two.
            // Asking for visibility relative to the parent gives the panel's own state, whatever
            // its ancestors are doing: bank 33 shows it, bank 237 hides it.
            if (QLatin1String(c.edit) == QLatin1String("DBEdit115")) {
                EXPECT_EQ(painel->isVisibleTo(painel->parentWidget()), c.detalheDda) << c.banco;
            }
        }
        // A cancelled search changes nothing.
        expect().expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& p) { p.B_Cancela->Click(); });
        f.findChild<TSpeedButton*>("SpeedButton8")->Click();
        expect().verify();
        // 237 is the bank of the last case in the table; reordering the cases changes this value.
        EXPECT_EQ(campo(f, "CODIGO_BANCO_FORNECEDOR"), "237");
    });
    F_PesquisaGlobal->Free();
    F_PesquisaGlobal = nullptr;
}

// Leaving the HSBC account type proposes the suppliers' purpose; leaving the
// DDA one proposes a DOC while its document type shows; typed values stay.
TEST_F(Favorecido, AccountTypeGroupsProposeTheirDefaults) {
    exec("UPDATE KARVO_FIN.BANCO SET LEIAUTE_PAGFOR = 'PAG-FOR' WHERE CODIGO_BANCO = 237");
    novaLinha([&](Forma& f) {
        auto* hsbc = f.findChild<TDBRadioGroup*>("AdrockDBRadioGroup6");
        auto* dda = f.findChild<TDBRadioGroup*>("cxDBRadioGroup10");
        auto* documento = f.findChild<TDBRadioGroup*>("cxDBRadioGroup18");
        ASSERT_TRUE(hsbc && dda && documento);
        // Each pair holds the value before and after the exit: an empty purpose becomes 20, a
        // typed 22 stays 22.
        for (const auto& [antes, depois] : {std::pair{"", "20"}, {"22", "22"}}) {
            f.MainTable->FieldByName("FINALIDADE_DOC")->setValue(QString::fromUtf8(antes));
            hsbc->OnExit(hsbc);
            EXPECT_EQ(campo(f, "FINALIDADE_DOC"), depois);
        }
        pagador(f, 237);
        escolhe(f, "DBComboBox1", "Rastreamento de Titulo (DDA)");
        // The DDA group proposes a document type only while this control shows, so the loop below
        // would prove nothing if it were hidden.
        ASSERT_TRUE(documento->isVisible());
        // The same two cases for the document type: empty becomes 01, and 03 stays.
        for (const auto& [antes, depois] : {std::pair{"", "01"}, {"03", "03"}}) {
            f.MainTable->FieldByName("TIPO_DOCUMENTO")->setValue(QString::fromUtf8(antes));
            dda->OnExit(dda);
            EXPECT_EQ(campo(f, "TIPO_DOCUMENTO"), depois);
        }
        // This launch form hides the document type. The field is emptied again so that a wrong
        // proposal would be seen.
        escolhe(f, "DBComboBox1", "Crédito Conta Corrente");
        f.MainTable->FieldByName("TIPO_DOCUMENTO")->Clear();
        dda->OnExit(dda);
        EXPECT_TRUE(f.MainTable->FieldByName("TIPO_DOCUMENTO")->IsNull()) << "the document type is not shown";
    });
}

// "&Grava" tests a PIX transfer's key as the row holds it, also while it is
// still being typed: a malformed key is refused and nothing is written.
TEST_F(Favorecido, AMalformedPixKeyIsRefusedByTheSave) {
    // Taken before the form opens and compared after it closes, so the test does not depend on how
    // many rows the demo title has.
    const int antes = linhas("PE-9001");
    novaLinha([&](Forma& f) {
        pagador(f, 237);
        ASSERT_EQ(f.PaginaVisivel()->objectName(), "TabBradescoCNAB240");
        // Code 45 is the PIX transfer, and key type 02 is the one checked as an e-mail. Both are
        // needed for the save to reach the e-mail rule.
        f.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->setValue("45");
        f.MainTable->FieldByName("TIPO_CHAVE")->setValue("02");
        f.MainTable->FieldByName("CHAVE_PIX")->Clear();
        auto* chave = f.findChild<TDBMemo*>("DBM_chave_pix");
        // The memo needs the focus so that the typed text is still in the control, not yet passed
        // to the row by leaving it. The save has to pick it up from there.
        QApplication::setActiveWindow(&f);
        f.setActiveControl(chave);
        // The text has no @ sign, so it fails as an e-mail address although it is a plausible host
        // name.
        QTest::keyClicks(chave, "financeiro.postorodovia.com.br");
        expect().expect(ui::Prompt::Error,
                        QString::fromUtf8("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
        // The message comes first, then EAbort leaves the handler, which stops the save before
        // anything is written.
        EXPECT_THROW(f.B_GravaClick(f.B_Grava), EAbort);
        expect().verify();
        EXPECT_TRUE(f.isVisible()) << "the form stays open";
        // The row is still being inserted, so the user can correct the key and save again without
        // retyping the rest.
        EXPECT_EQ(f.MainTable->State(), dsInsert);
    });
    EXPECT_EQ(linhas("PE-9001"), antes);
}

TEST_F(Favorecido, CitibankBranchShowsItsName) {
    novaLinha([&](Forma& f) {
        auto* filial = f.findChild<TDBEdit*>("dbeFilialCitiBank");
        ASSERT_NE(filial, nullptr);
        f.MainTable->FieldByName("CODIGO_FILIAL")->setValue("010");
        // The value was set on the row, not typed into the edit, so the handler has to look the
        // branch up from the field.
        filial->OnExit(filial);
        EXPECT_EQ(f.findChild<TLabel*>("lblFilialCitiBank")->Caption(), "CURITUBA");
        f.MainTable->FieldByName("CODIGO_FILIAL")->setValue("099");
        filial->OnExit(filial);
        // An unknown branch must empty the label. The previous name, CURITUBA, would otherwise
        // stand beside code 099.
        EXPECT_EQ(f.findChild<TLabel*>("lblFilialCitiBank")->Caption(), "");
    });
}

TEST_F(Favorecido, SupplierUpdateRefusedChangesNothing) {
    // Joins the bank, account and PIX key into one string, so a single comparison shows whether
    // either refusal changed any of them.
    const auto dados = [&] {
        return scalar("SELECT CODIGO_BANCO || '|' || CONTA_CORRENTE_FORNECEDOR || '|' || TIPO_CHAVE || '|' || CHAVE_PIX "
                      "FROM KARVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 93101")
            .toString();
    };
    const QString antes = dados();
    // The pattern covers each action that begins with this word, and the count is compared with
    // itself later, so audit rows already present do no harm.
    const int logs = scalar("SELECT COUNT(*) FROM KARVO.LOG_KARVO WHERE ACTION LIKE 'ATUALIZA %'").toInt();
    const QString pergunta = QString::fromUtf8("Confirma a atualização dos dados referente \r a banco, agência e "
                                               "conta-corrente no cadastro do fornecedor?");
    novaLinha([&](Forma& f) {
        EXPECT_TRUE(f.B_AtualizaCadForn->isEnabled());
        EXPECT_TRUE(f.B_Leitor->isEnabled());
        // A changed account and a cancelled login.
        f.MainTable->FieldByName("CONTA_CORRENTE_FORNECEDOR")->setValue("55555");
        // The handler asks first and wants a login only when the data differ. The changed account
        // is what makes the login window appear; cancelling it ends the click without an
        // exception.
        expect().expect(ui::Prompt::Information, pergunta, mrYes);
        expect().expectModal<TF_LoginOrdemCompra>([](TF_LoginOrdemCompra& l) { l.B_Cancel->Click(); });
        f.B_AtualizaCadForn->Click();
        expect().verify();
        // Itaú PIX with a 12-digit CPF key: the key message, then the warning.
        pagador(f, 341);
        f.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->setValue("45");
        f.MainTable->FieldByName("TIPO_CHAVE")->setValue("03");
        // Twelve digits fit neither a CPF, which has 11, nor a CNPJ, which has 14.
        f.MainTable->FieldByName("CHAVE_PIX")->setValue("123456789012");
        expect().expect(ui::Prompt::Information, pergunta, mrYes);
        expect().expect(ui::Prompt::Error,
                        QString::fromUtf8("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Não foi possível atualizar os dados no cad. do forncedor!"));
        // No login window is expected here: the key is tested after the confirmation and before
        // the login, and the refusal ends in EAbort.
        EXPECT_THROW(f.B_AtualizaCadForn->Click(), EAbort);
        expect().verify();
    });
    // Checked once for both refusals, after the form has closed, so a late write on closing would
    // show as well.
    EXPECT_EQ(dados(), antes);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.LOG_KARVO WHERE ACTION LIKE 'ATUALIZA %'").toInt(), logs);
}

TEST_F(Favorecido, TheProvenPasswordWritesTheAccountAfterItsAuditRow) {
    const QString usuario = QStringLiteral("TESOUREIRO");
    const QString senha = QStringLiteral("boleto-3");
    // The login window proves the password against the database, so the user has to exist there
    // with a known one.
    hostdb::createUser(*session, usuario, senha);
    const auto dados = [&] {
        return scalar("SELECT CODIGO_BANCO || '|' || CODIGO_AGENCIA || '-' || DIGITO_AGENCIA || '|' || "
                      "CONTA_CORRENTE_FORNECEDOR || '-' || DIGITO_CONTA_CORRENTE FROM KARVO_MAT.FORNECEDOR "
                      "WHERE CODIGO_FORNECEDOR = 93101")
            .toString();
    };
    const auto logs = [&] { return conta("SELECT COUNT(*) FROM KARVO.LOG_KARVO WHERE ACTION = 'ATUALIZA CONTA'"); };
    // The starting account is asserted because the rest builds on it: the check after the wrong
    // password and the old values expected in the audit text.
    ASSERT_EQ(dados(), "237|1520-7|88120-3");
    const QString pergunta = QString::fromUtf8("Confirma a atualização dos dados referente \r a banco, agência e "
                                               "conta-corrente no cadastro do fornecedor?");
    // Registers one login attempt. The password is captured by value, as the parameter is gone
    // when the window opens; the user name outlives it and is taken by reference.
    const auto login = [&](const QString& s) {
        expect().expectModal<TF_LoginOrdemCompra>([&, s](TF_LoginOrdemCompra& l) {
            l.Edit1->setText(usuario);
            l.Edit2->setText(s);
            l.B_Ok->click();
            // After a refused password the window stays open, and the form's click would not
            // return until it closes.
            if (!l.conectou) l.B_Cancel->click();
        });
    };
    novaLinha([&](Forma& f) {
        f.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->setValue(341);
        f.MainTable->FieldByName("CODIGO_AGENCIA_FORNECEDOR")->setValue("0912");
        f.MainTable->FieldByName("DIGITO_AGENCIA_FORNECEDOR")->setValue("4");
        f.MainTable->FieldByName("CONTA_CORRENTE_FORNECEDOR")->setValue("45120");
        f.MainTable->FieldByName("DIGITO_CONTA_FORNECEDOR")->setValue("6");
        // A wrong password is refused; given up, nothing is written.
        expect().expect(ui::Prompt::Information, pergunta, mrYes);
        login("errada");
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Senha e usuário não combinam !"));
        f.B_AtualizaCadForn->Click();
        expect().verify();
        EXPECT_EQ(dados(), "237|1520-7|88120-3");
        // A failed attempt leaves no audit row either, so the count at the end can be exactly one.
        EXPECT_EQ(logs(), 0);
        // The right one: the audit row, then the account.
        expect().expect(ui::Prompt::Information, pergunta, mrYes);
        login(senha);
        expect().expect(ui::Prompt::Warning, "Dados atualizados!");
        f.B_AtualizaCadForn->Click();
        expect().verify();
        EXPECT_EQ(dados(), "341|0912-4|45120-6");
        // Unchanged data ask for nothing more.
        expect().expect(ui::Prompt::Information, pergunta, mrYes);
        // The supplier now holds the row's values, so the question is the only prompt: no login,
        // no notice and no second audit row.
        f.B_AtualizaCadForn->Click();
        expect().verify();
    });
    // Three clicks have run, with a wrong password, the right one and unchanged data, and only the
    // second may leave a row.
    ASSERT_EQ(logs(), 1);
    auto q = session->prepare("SELECT USUARIO, FORM, OBSERVACAO FROM KARVO.LOG_KARVO WHERE ACTION = 'ATUALIZA CONTA'");
    q->execute();
    ASSERT_TRUE(q->next());
    // The audit row names the user who typed the password in the login window.
    EXPECT_EQ(q->value(0).toString(), usuario);
    EXPECT_EQ(q->value(1).toString(), "F_Titulo_Pagar_Detalhe_Modalidade");
    const QString obs = q->value(2).toString();
    // The text must carry the old and the new account, 237 with 88120 and 341 with 45120, so that
    // a change can be traced back from the log alone.
    for (const char* parte : {"Fornecedor 93101", "antes: CODIGO_BANCO=237", "CONTA_CORRENTE_FORNECEDOR=88120",
                              "depois: CODIGO_BANCO=341", "CONTA_CORRENTE_FORNECEDOR=45120", "DIGITO_CONTA_CORRENTE=6"})
        EXPECT_TRUE(obs.contains(QLatin1String(parte))) << parte << " in " << obs.toStdString();
}

TEST_F(Favorecido, ReaderFillsTheSlipFieldOfTheRowsBank) {
    // Declared outside the form's lambda so that the terminal outlives the port opened on it.
    Pty pty;
    ASSERT_FALSE(pty.nome().isEmpty());
    novaLinha([&](Forma& f) {
        pagador(f, 1);
        escolhe(f, "dbFormaLancamento", "Liquidação de Títulos do próprio Banco");
        // Takes the place of asking the user for the port settings: it names the terminal and
        // turns flow control off. Returning true accepts the settings.
        f.ConfiguraPorta = [&](QWidget*, serial::Configuracao& c) {
            c.porta = pty.nome();
            c.fluxo = serial::Fluxo::Nenhum;
            return true;
        };
        f.B_Leitor->Click();
        ASSERT_TRUE(f.ComPortLeitor->Conectada());
        EXPECT_EQ(f.findChild<TLabel*>("lblCodBarBrasil")->Caption(), "Leitor CodBar ativado");
        auto* entrada = f.findChild<TEdit*>("edtCodBarBB");
        // The code arrives with spaces around it and its line end split over two writes. The entry
        // must still get the bare digits, once.
        pty.envia(("  " + kBB + " \r").toLatin1());
        pty.envia("\n");
        // The bytes come in through the event loop, so the check polls for up to three seconds
        // instead of comparing at once.
        QTRY_COMPARE_WITH_TIMEOUT(entrada->Text(), kBB, 3000);
        EXPECT_TRUE(f.MainTable->FieldByName("CODIGO_BARRA_BOLETO")->IsNull()) << "the row waits for Enter";
        // A bank with no reader target.
        f.MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->setValue(104);
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"));
        pty.envia("123\r\n");
        // Waits until the prompt has come, since the reading is handled some time after the write.
        QTRY_VERIFY_WITH_TIMEOUT(expect().done(), 3000);
        // The refused reading, 123, must not replace the code already in the entry.
        EXPECT_EQ(entrada->Text(), kBB);
        // A port that does not exist: nothing said, the lamps go out.
        f.ConfiguraPorta = [](QWidget*, serial::Configuracao& c) {
            // The settings are accepted, so it is the opening of the port that fails here, not the
            // choice of it.
            c.porta = "/dev/nao-existe";
            return true;
        };
        f.B_Leitor->Click();
        // The earlier connection to the terminal must be gone too, not kept because the new port
        // failed.
        EXPECT_FALSE(f.ComPortLeitor->Conectada());
        EXPECT_EQ(f.findChild<TLabel*>("lblCodBarBrasil")->Caption(), "Leitor CodBar desativado");
    });
}

}  // namespace
}  // namespace titulos_test
