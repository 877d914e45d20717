// "Instruções" on the demo: three titles and one dialog, a row removed and
// its title back, the confirmation; the complement kinds; a species change
// and its account; the search, the sort and "Pesquisar e Incluir"; the
// instruction look-up's limit; and the returns mode on order 8001.
#include "tests/support/demo_fixture.h"

#include "receivables/instructions_batch/instrucao_titulo.h"

#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The form under test moves titles between two queries: adding an instruction takes the selected
// rows out of Q_Titulo and puts them in Q_Instrucao, removing one brings the title back, and the
// confirmation writes the list to INSTRUCAO_TITULO and empties it. The tests open it with abre,
// choose a code with instrucao, mark titles with seleciona and queue the answer with dialogo
// before the click that opens the dialog. The helpers all work through f, so they need an open
// form.
class InstrucaoTitulo : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        // The base fixture comes up first and goes down last; the two search forms live in
        // between, in the globals where the look-ups find them.
        karvo_test::DemoTest::SetUp();
        F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal2 = TForm::Create<TF_PesquisaGlobal2>(nullptr);
    }
    void TearDown() override {
        // f is null when a test has freed its form or handed back a borrowed one, so there may be
        // nothing to free.
        if (f) f->Free();
        f = nullptr;
        F_PesquisaGlobal->Free();
        F_PesquisaGlobal2->Free();
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal2 = nullptr;
        karvo_test::DemoTest::TearDown();
    }
    TF_Instrucao_Titulo& abre() {
        f = TForm::Create<TF_Instrucao_Titulo>(nullptr);
        f->Show();
        return *f;
    }
    TQuery& titulos() { return *f->Q_Titulo; }
    TQuery& lista() { return *f->Q_Instrucao; }
    QStringList numeros() {
        QStringList l;
        // Leaves the cursor at the end of the titles, so code that needs a certain row has to
        // locate it again.
        for (titulos().First(); !titulos().Eof(); titulos().Next()) l << titulos().FieldByName("Numero")->AsString();
        return l;
    }
    void instrucao(const QString& codigo) {
        f->Edit_Instrucao->setText(codigo);
        // Setting the text alone checks nothing. The exit handler validates the code and throws
        // EAbort after its message when it refuses.
        f->Edit_InstrucaoExit(f->Edit_Instrucao);
    }
    void seleciona(const QStringList& ns) {
        f->DBGrid1->SelectedRows.Clear();
        for (const QString& n : ns) {
            // A failed ASSERT leaves this helper only; the calling test goes on with the rows
            // marked so far.
            ASSERT_TRUE(titulos().Locate("Numero", n, {})) << n.toStdString();
            // Marks the row under the cursor, which is why each number is located first.
            f->DBGrid1->SelectedRows.setCurrentRowSelected(true);
        }
    }
    // The dialog answered with a complement and an observation.
    void dialogo(const QString& complemento, const QString& observacao = QStringLiteral("visto")) {
        // This only registers the answer; the dialog opens at a later click. The texts are
        // captured by copy because the parameters are gone by then.
        expect().expectModal<TF_Instrucao_Titulo_Detalhe>([=, this](TF_Instrucao_Titulo_Detalhe& d) {
            EXPECT_FALSE(d.AdrockDBDateTimeEdit1->isEnabled());
            // The dialog edits the current row of the list, so writing to the list's fields is the
            // same as typing in it.
            lista().FieldByName("COMPLEMENTO")->setValue(complemento);
            lista().FieldByName("OBSERVACAO")->setValue(observacao);
            d.B_OK->Click();
        });
    }
    QVariant chave(const QString& numero) {
        return scalar("SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :N",
                      {{"N", numero}});
    }
    // Today is held at 16 December 2026 for the whole test, which makes the date written to the
    // list predictable.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    TF_Instrucao_Titulo* f = nullptr;
};

TEST_F(InstrucaoTitulo, ThreeTitlesOneDialogARowRemovedAndTheRestConfirmed) {
    abre();
    // Counted first so that the test depends on three titles leaving, not on how many the demo
    // has.
    const int antes = titulos().RecordCount();
    EXPECT_EQ(f->ComboBox1->Text(), "Favorecido");
    EXPECT_EQ(f->ComboBox2->Text(), "Contendo");
    EXPECT_FALSE(f->b_confirmar->isEnabled());
    instrucao("6");
    EXPECT_EQ(f->Lb_Instrucao->Caption(), "Protestar");
    EXPECT_FALSE(f->Edit_Especie->isEnabled());
    seleciona({"RD-6602", "RD-6613", "MN-6608"});
    dialogo("5 dias");
    f->b_adiciona->Click();
    expect().verify();

    ASSERT_EQ(lista().RecordCount(), 3);
    QStringList listados;
    for (lista().First(); !lista().Eof(); lista().Next()) {
        listados << lista().FieldByName("NUMERO_TITULO")->AsString();
        EXPECT_EQ(lista().FieldByName("COMPLEMENTO")->AsString(), "5 dias");
        EXPECT_EQ(lista().FieldByName("OBSERVACAO")->AsString(), "visto");
        EXPECT_EQ(lista().FieldByName("DATA")->Value().toDateTime().date(), QDate(2026, 12, 16));
        EXPECT_EQ(lista().FieldByName("DESCRICAO_INSTRUCAO")->AsString(), "Protestar");
    }
    // Sorted because the order in which the titles enter the list is not being tested.
    listados.sort();
    EXPECT_EQ(listados, QStringList({"MN-6608", "RD-6602", "RD-6613"}));
    // 2300 + 845.30 + 135.90 = 3281.20; taking out RD-6613 later removes its 845.30 and leaves
    // 2435.90.
    EXPECT_NEAR(f->valor_total, 2300 + 845.30 + 135.90, 1e-6);
    EXPECT_EQ(f->Label6->Caption(), "3281.20");
    EXPECT_EQ(titulos().RecordCount(), antes - 3);
    EXPECT_FALSE(numeros().contains("RD-6613"));
    EXPECT_TRUE(f->b_confirmar->isEnabled());

    // The removed row's title comes back; the total loses its value.
    ASSERT_TRUE(lista().Locate("NUMERO_TITULO", "RD-6613", {}));
    f->b_remove->Click();
    EXPECT_EQ(lista().RecordCount(), 2);
    EXPECT_EQ(f->Label6->Caption(), "2435.90");
    EXPECT_TRUE(numeros().contains("RD-6613"));

    expect().expect(ui::Prompt::Information, QString::fromUtf8("Operação confirmada !"));
    f->b_confirmar->Click();
    expect().verify();
    // The two remaining titles must both have the complement, the observation and the user number
    // of the session, which is Oracle's UID.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO WHERE CODIGO_INSTRUCAO_COBRANCA = 6 "
                    "AND COMPLEMENTO = '5 dias' AND OBSERVACAO = 'visto' AND USUARIO = UID "
                    "AND SEQUENCIAL_TITULO_RECEBER IN (:A, :B)",
                    {{"A", chave("RD-6602")}, {"B", chave("MN-6608")}}),
              2);
    // A title removed before the confirmation must get no instruction at all.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :A",
                    {{"A", chave("RD-6613")}}),
              0);
    // The confirmation returns the form to its starting state, with no code, no total and nothing
    // to confirm or remove.
    EXPECT_TRUE(lista().IsEmpty());
    EXPECT_EQ(f->Edit_Instrucao->Text(), "");
    EXPECT_EQ(f->Label6->Caption(), "0.00");
    EXPECT_FALSE(f->b_confirmar->isEnabled());
    EXPECT_FALSE(f->b_remove->isEnabled());
}

TEST_F(InstrucaoTitulo, TheComplementByItsKind) {
    abre();
    // 'V': "." and read-only.
    instrucao("4");
    seleciona({"RD-6602"});
    expect().expectModal<TF_Instrucao_Titulo_Detalhe>([](TF_Instrucao_Titulo_Detalhe& d) {
        EXPECT_EQ(d.DBEdit1->Text(), ".");
        EXPECT_TRUE(d.DBEdit1->ReadOnly());
        d.B_OK->Click();
    });
    f->b_adiciona->Click();
    expect().verify();
    ASSERT_TRUE(lista().Locate("NUMERO_TITULO", "RD-6602", {}));
    EXPECT_EQ(lista().FieldByName("COMPLEMENTO")->AsString(), ".");

    // 'N': a negative value keeps the dialog open; Cancel drops the row.
    instrucao("2");
    seleciona({"RD-6613"});
    expect().expectModal<TF_Instrucao_Titulo_Detalhe>([this](TF_Instrucao_Titulo_Detalhe& d) {
        lista().FieldByName("COMPLEMENTO")->setValue("-1");
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Não são permitidos valores negativos!"));
        d.B_OK->Click();
        // mrNone means the refused OK did not close the dialog, so the Cancel after it is pressed
        // in the same window.
        EXPECT_EQ(d.ModalResult, mrNone);
        d.B_Cancela->Click();
    });
    f->b_adiciona->Click();
    expect().verify();
    // The cancelled row of RD-6613 is gone while RD-6602, added before it, stays in the list.
    EXPECT_EQ(lista().RecordCount(), 1);
    EXPECT_TRUE(numeros().contains("RD-6613"));

    // 'D': a date that does not exist is refused.
    instrucao("5");
    seleciona({"RD-6613"});
    expect().expectModal<TF_Instrucao_Titulo_Detalhe>([this](TF_Instrucao_Titulo_Detalhe& d) {
        lista().FieldByName("COMPLEMENTO")->setValue("31/02/2027");
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Data inválida. Por favor, verifique!"));
        // February has no 31st, so the first OK is refused; the corrected date goes through in the
        // same dialog.
        d.B_OK->Click();
        lista().FieldByName("COMPLEMENTO")->setValue("28/02/2027");
        d.B_OK->Click();
    });
    f->b_adiciona->Click();
    expect().verify();
    ASSERT_EQ(lista().RecordCount(), 2);
    ASSERT_TRUE(lista().Locate("NUMERO_TITULO", "RD-6613", {}));
    EXPECT_EQ(lista().FieldByName("COMPLEMENTO")->AsString(), "28/02/2027");

    // An unknown code, and one the user may not use.
    expect().expect(ui::Prompt::Error, QString::fromUtf8("Instrução cobrança inválida !"));
    // EAbort is the silent exception: the user has already seen the message and no second one
    // follows.
    EXPECT_THROW(instrucao("77"), EAbort);
    expect().verify();
    EXPECT_EQ(f->Lb_Instrucao->Caption(), "< Nenhum >");
    // The right is withdrawn with the form already open, so the refusal shows that it is read when
    // the code is entered.
    exec("DELETE FROM KARVO_FIN.INSTRUCAO_COBRANCA_USUARIO WHERE CODIGO_INSTRUCAO_COBRANCA = 6 AND USUARIO = USER");
    expect().expect(ui::Prompt::Information,
                    QString::fromUtf8("Operação não permitida! Usuário: \"KARVO\", não tem permissão na instrução de "
                                      "cobrança: \"Protestar\".  Por favor, verifique"));
    EXPECT_THROW(instrucao("6"), EAbort);
    expect().verify();
}

TEST_F(InstrucaoTitulo, ASpeciesChangeNeedsAnAccountOfItsBankAndSetsTheFineAndInterest) {
    abre();
    instrucao("8");
    // The species field opens for the species change; for the protest in the first test it stays
    // closed.
    ASSERT_TRUE(f->Edit_Especie->isEnabled());
    f->Edit_Especie->setText("2");
    f->Edit_EspecieExit(f->Edit_Especie);
    EXPECT_EQ(f->Lb_Especie->Caption(), QString::fromUtf8("Cobrança Registrada Bradesco"));
    ASSERT_TRUE(f->pnlContaCorrente->isVisible());
    f->EdtEmpresaLocal->setText("1");
    f->pesquisarEmpresaLocal(false);  // the search runs again for the local company
    EXPECT_FALSE(f->lblDescricaoEmpresaLocal->Caption().isEmpty());

    // The branch company's account does not serve the head company.
    f->EdtContaCorrente->setText("96010");
    seleciona({"MN-8005"});
    expect().expect(ui::Prompt::Box, QString::fromUtf8("Conta Corrente não cadastrada ou não pertence ao banco"));
    f->b_adiciona->Click();
    expect().verify();
    // The account is checked before anything is added, so a refused one leaves no half-made row in
    // the list.
    EXPECT_TRUE(lista().IsEmpty());

    f->EdtContaCorrente->setText("0403005");
    // MN-8005 is still marked from the refused attempt, so only the account had to be corrected.
    f->b_adiciona->Click();  // no dialog for a species change
    ASSERT_EQ(lista().RecordCount(), 1);
    // A species change has nothing to type: its complement is the code of the new species and its
    // observation a lone ".". The account goes in by its internal key, 5 for the number 0403005.
    EXPECT_EQ(lista().FieldByName("COMPLEMENTO")->AsString(), "2");
    EXPECT_EQ(lista().FieldByName("OBSERVACAO")->AsString(), ".");
    EXPECT_EQ(lista().FieldByName("ID_ESPECIE_COBRANCA")->Value().toInt(), 2);
    EXPECT_EQ(lista().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->Value().toInt(), 5);
    EXPECT_EQ(f->lblDescricaoBanco->Caption().left(6), "237 - ");

    expect().expect(ui::Prompt::Information, QString::fromUtf8("Operação confirmada !"));
    f->b_confirmar->Click();
    expect().verify();
    // Both settings "METODO_A": interest is value x 2 / 100, the fine stays 10.
    EXPECT_DOUBLE_EQ(scalar("SELECT MORA_DIARIA FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'MN-8005'").toDouble(), 20);
    EXPECT_DOUBLE_EQ(scalar("SELECT MULTA FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'MN-8005'").toDouble(), 10);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO WHERE CODIGO_INSTRUCAO_COBRANCA = 8 "
                    "AND SEQ_CONTA_CORRENTE = 5 AND SEQUENCIAL_TITULO_RECEBER = :T",
                    {{"T", chave("MN-8005")}}),
              1);
    // The account panel belongs to the species change and goes away once that is confirmed.
    EXPECT_FALSE(f->pnlContaCorrente->isVisible());
}

TEST_F(InstrucaoTitulo, TheAccountLookUpOffersTheBranchAndItsHeadCompany) {
    abre();
    instrucao("8");
    f->Edit_Especie->setText("2");
    f->Edit_EspecieExit(f->Edit_Especie);
    expect().expect(ui::Prompt::Box, "Informe a Empresa Local!");
    // Without a local company the look-up returns false and no search window opens.
    EXPECT_FALSE(f->selecionarContaCorrente(true));
    expect().verify();
    // Company 2 is the branch. It may use its own accounts and those of the head company, whereas
    // the head company was refused the branch's 96010 in the test before.
    f->EdtEmpresaLocal->setText("2");
    QStringList numeros;
    expect().expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& p) {
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) numeros << p.Query->Fields(0)->AsString();
        // The loop has left the cursor at the end; OK takes the current row, so the account is
        // located first.
        ASSERT_TRUE(p.Query->Locate(QString::fromUtf8("Número"), "96010", {}));
        p.B_OK->Click();
    });
    EXPECT_TRUE(f->selecionarContaCorrente(true));
    expect().verify();
    EXPECT_EQ(numeros, QStringList({"0403005", "17600", "96010"}));
    // The choice is kept as an account object with its key, while the edit shows the number and
    // the label the description.
    EXPECT_EQ(f->contaCorrenteSelecionada->getSequencialContaCorrente(), 9601);
    EXPECT_EQ(f->EdtContaCorrente->Text(), "96010");
    EXPECT_EQ(f->lblDescricaoContaCorrente->Caption(), QString::fromUtf8("Cobrança Bradesco filial"));
}

TEST_F(InstrucaoTitulo, SearchSortAndSearchAndInclude) {
    abre();
    // Fills in the three search fields and runs nothing; the test presses the button itself. A
    // name missing from a combo would give index -1, that is, no choice.
    const auto pesquisa = [&](const QString& coluna, const QString& op, const QString& valor) {
        f->ComboBox1->setItemIndex(f->ComboBox1->Items().indexOf(coluna));
        f->ComboBox2->setItemIndex(f->ComboBox2->Items().indexOf(op));
        f->Word_Search->setText(valor);
    };
    // The titles of closed shipments bound for the bank.
    f->CheckBox2->setChecked(true);
    EXPECT_TRUE(f->cbEspecie->isVisible());
    pesquisa("Favorecido", "Contendo", "");
    f->B_Pesquisa->Click();
    EXPECT_EQ(numeros(), QStringList({"FP-9601"}));
    f->CheckBox1->setChecked(true);  // the period unticks the folders
    EXPECT_FALSE(f->CheckBox2->Checked());
    // Unticked again so that the next searches run with neither the period nor the folders.
    f->CheckBox1->setChecked(false);

    pesquisa("Numero", "Iniciado", "rd-66");
    // With the upper-case option the typed "rd-66" finds numbers that begin with "RD-66".
    f->RadioMaiuscula->setChecked(true);
    f->B_Pesquisa->Click();
    QStringList l = numeros();
    EXPECT_EQ(l.size(), 4);
    for (const QString& n : l) EXPECT_TRUE(n.startsWith("RD-66")) << n.toStdString();
    // A column that is not the list's own is refused before any SQL runs.
    f->ComboBox1->setItems({"Numero\" OR 1=1 --"});
    EXPECT_THROW(f->B_Pesquisa->Click(), std::invalid_argument);
    // The real columns have to come back, because pesquisa looks its column up among these items.
    f->ComboBox1->setItems(receivables::lote::CamposTitulo());

    // The same column twice sorts once.
    pesquisa("Favorecido", "Contendo", "");
    f->B_Pesquisa->Click();
    // The grid makes its columns again on every reopening.
    const auto coluna = [&](const QString& nome) -> TColumn* {
        // The pointer is good only until the titles are reopened. Sorting reopens them, so each
        // use looks the column up again instead of keeping it.
        for (const auto& c : f->DBGrid1->columns())
            if (c->FieldName() == nome) return c.get();
        return nullptr;
    };
    ASSERT_NE(coluna("Numero"), nullptr);
    f->ordenarPorColuna(coluna("Numero"));
    f->ordenarPorColuna(coluna("Numero"));
    // The second sort has to replace the first clause rather than add to it, and the marker
    // comment must not pile up either.
    EXPECT_EQ(f->Q_Titulo->SQL().Text().count("ORDER BY \"Numero\""), 1);
    EXPECT_EQ(f->Q_Titulo->SQL().Text().count("/* Clausula ORDER BY T */"), 1);
    l = numeros();
    QStringList ordenados = l;
    ordenados.sort();
    EXPECT_EQ(l, ordenados);

    // "Pesquisar e Incluir" gathers one title a search and instructs it at once.
    instrucao("6");
    f->RadioIdentico->setChecked(true);
    pesquisa("Numero", "=", "RD-6602");
    // The answer is queued before the button, which searches, adds the title found and opens the
    // dialog in one go.
    dialogo("1");
    f->SpeedButton2->Click();
    pesquisa("Numero", "=", "RD-6613");
    dialogo("2");
    f->SpeedButton2->Click();
    expect().verify();
    EXPECT_EQ(lista().RecordCount(), 2);
    EXPECT_TRUE(titulos().IsEmpty());  // gathered and all listed
    // The keys found by both searches stay in list 0, so the second search adds to the first
    // instead of starting over.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0"), 2);
    EXPECT_FALSE(f->b_adiciona->isEnabled());
}

TEST_F(InstrucaoTitulo, TheInstructionLookUpOffersCodesUpToTheCompanysLimit) {
    // Limit, then the number of codes offered. Zero offers none and 4 offers four, but a null
    // limit is no limit and offers all nine.
    for (const auto& [limite, codigos] : {std::pair{QVariant(0), 0}, std::pair{QVariant(4), 4}, std::pair{QVariant(), 9}}) {
        exec("UPDATE KARVO_FIN.PARAMETROS SET CODIGO_INSTRUCAO_COBRANCA = :L WHERE CODIGO_EMPRESA = 1", {{"L", limite}});
        abre();
        expect().expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& p) {
            EXPECT_EQ(p.Query->RecordCount(), codigos) << limite.toString().toStdString();
            p.B_Cancela->Click();
        });
        f->b_instrucao->Click();
        expect().verify();
        // A new form is opened for each limit. Freeing the old one here keeps abre from
        // overwriting the only pointer to it, and the null tells TearDown that nothing is left.
        f->Free();
        f = nullptr;
    }
}

// In the returns mode the form is opened by InstrucoesDevolucao and not by abre. A test queues the
// modal, works on the form it is given and lets the closing compare the instructed value with the
// total of the return. The tests begin the transaction themselves and roll it back, as a caller of
// that function would own it.
class InstrucaoDevolucao : public InstrucaoTitulo {
protected:
    // Only totalDesconto varies. At 500.40 it matches the instruction made on DV-8007; at 600 it
    // does not, and closing has to ask.
    receivables::lote::ContextoDevolucao integral(double totalDesconto) {
        receivables::lote::ContextoDevolucao d;
        d.sequencialPedido = 8001;
        d.idDevolucao = 8001;
        d.integral = true;
        d.totalDesconto = totalDesconto;
        d.totalDesconto2 = d.totalGeral = 500.40;
        d.instrucaoIntegral = 1;
        return d;
    }
    // Adds the instruction to DV-8007 and confirms it.
    void instrui(TF_Instrucao_Titulo& t, const QString& complemento) {
        // Borrowed so that the helpers of the base class work on this form. It is set back to null
        // at the end, since TearDown would otherwise free a form it does not own.
        f = &t;
        seleciona({"DV-8007"});
        expect().expectModal<TF_Instrucao_Titulo_Detalhe>([&](TF_Instrucao_Titulo_Detalhe& d) {
            // The complement is already filled in when the dialog opens, so OK is enough.
            EXPECT_EQ(d.DBEdit1->Text(), complemento);
            d.B_OK->Click();
        });
        t.b_adiciona->Click();
        expect().expect(ui::Prompt::Information, QString::fromUtf8("Operação confirmada !"));
        t.b_confirmar->Click();
        f = nullptr;
    }
    // Counts the instructions tied to return 8001, which the closing and the rollback are expected
    // to change.
    int ligadas() { return conta("SELECT COUNT(*) FROM KARVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 8001"); }
};

TEST_F(InstrucaoDevolucao, ACoveredIntegralReturnClosesWithoutAQuestion) {
    session->begin();
    expect().expectModal<TF_Instrucao_Titulo>([&](TF_Instrucao_Titulo& t) {
        EXPECT_TRUE(t.devolucao);
        EXPECT_EQ(t.Edit_Instrucao->Text(), "1");  // the integral code
        EXPECT_FALSE(t.B_Pesquisa->isEnabled());
        ASSERT_EQ(t.Q_Titulo->RecordCount(), 1);
        // A species proposes its code: not electronic, the deposit's.
        t.Edit_Especie->setText("1");
        t.Edit_EspecieExit(t.Edit_Especie);
        EXPECT_EQ(t.Edit_Instrucao->Text(), "6");
        t.Edit_Especie->setText("2");
        t.Edit_EspecieExit(t.Edit_Especie);
        EXPECT_EQ(t.Edit_Instrucao->Text(), "1");
        t.Edit_Especie->setText({});
        // Puts the form back as it was before the species were tried, so that the instruction goes
        // in with code 1 and no species or account.
        t.Edit_Especie->setEnabled(false);
        t.pnlContaCorrente->setVisible(false);
        instrui(t, "500,40");
        EXPECT_TRUE(t.Q_Titulo->IsEmpty());  // instructed: out of the list
        // After a confirmation the return's code is proposed again; in the ordinary mode the field
        // is left empty.
        EXPECT_EQ(t.Edit_Instrucao->Text(), "1");
        t.ModalResult = mrCancel;
    });
    receivables::InstrucoesDevolucao(nullptr, integral(500.40));
    expect().verify();
    EXPECT_TRUE(session->inTransaction());  // the opener's to commit
    EXPECT_EQ(ligadas(), 1);
    // If the function had committed anything, the link would survive this rollback and the next
    // count would not be zero.
    session->rollback();
    EXPECT_EQ(ligadas(), 0);
}

TEST_F(InstrucaoDevolucao, NoAtClosingTakesBackOnlyThisOpeningsInstructions) {
    session->begin();
    // The 600,00 comes from totalDesconto. The proposed complement stays at 500,40 in both tests,
    // so it is taken from elsewhere.
    const QString pergunta = QString::fromUtf8("Valor da Instrução (R$ 500,40) não confere com o Valor Total da "
                                               "Devolução (R$ 600,00). Deseja Continuar!");
    expect().expectModal<TF_Instrucao_Titulo>([&](TF_Instrucao_Titulo& t) {
        instrui(t, "500,40");
        expect().expect(ui::Prompt::Information, pergunta, mrNo);
        // Assigning the result is enough to start the closing and its question, so the answer is
        // queued first. After the No the form must still be visible.
        t.ModalResult = mrCancel;
        EXPECT_TRUE(t.Visible());
        EXPECT_EQ(ligadas(), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 8007"),
                  1);  // the older protest stays
        EXPECT_EQ(t.Q_Titulo->RecordCount(), 1);  // the title is back
        // With the instruction taken back the instructed value is 0,00. The total still differs,
        // so the question comes again, and this time the Yes lets the form close.
        expect().expect(ui::Prompt::Information, QString::fromUtf8("(R$ 0,00)"), mrYes);
        t.ModalResult = mrCancel;
    });
    receivables::InstrucoesDevolucao(nullptr, integral(600));
    expect().verify();
    session->rollback();
}

}  // namespace
