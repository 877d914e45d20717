// The advances of an order: a new advance's defaults, its checks and the
// registry account it leaves, the refusal once a settlement deducts
// advances, deleting one whose title is settled, saving as a whole, the
// ICMS advance's own value, and the commitment and account pickers.

#include "tests/purchase/orders/estados_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/advances/adiantamentos_ordem.h"
#include "purchase/orders/advances/ordem_compra_adiantamento.h"
#include "purchase/orders/advances/relatorio_adiantamento.h"

#include "framework/reports/preview.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"

#include <report/document.h>
#include <report/page.h>

#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>

namespace {

using purchase::AdiantamentosOrdem;

// Drives the advances of order 3601 through the page's own button handlers and then checks the
// rows and totals they leave behind. Calling pagina() opens the order; q() reads the advance
// dataset of that open screen, so it comes second. A test queues on the script the dialog it
// expects, with the steps to take inside it, and then the prompts or searches raised from that
// dialog, in the order they appear. The handler called afterwards runs the queued steps, and
// verify() checks the queue before the database is counted. The save under injected faults skips
// the button and calls the dialog's Grava directly.
class Adiantamentos : public purchase_test::EstadosDemo {
protected:
    // The page belongs to the detail screen just opened, so a reference kept from here must not be
    // used after detalhe is reset.
    AdiantamentosOrdem& pagina() {
        TF_OrdemCompraDetalhe& d = mostra(1, 3601);
        return *AdiantamentosOrdem::de(d);
    }
    // Goes through detalhe and therefore needs a screen opened by pagina() first.
    TQuery* q() { return detalhe->Q_Adiantamento; }
    // The payee's account typed into the dialog.
    static void conta(TF_OrdemCompraAdiantamento& f, const char* agencia, const char* numero) {
        // Sets value, type and bank as well as agency and number, so that the advance is complete
        // and a test can then spoil a single field. The bank is fixed at 237; a case for another
        // bank has to overwrite it after this call.
        TQuery* a = f.MainTable;
        a->FieldByName("Valor")->setValue(1500);
        a->FieldByName("Tipo")->setValue("COMPRA");
        a->FieldByName("Banco")->setValue(237);
        a->FieldByName("Agência")->setValue(QString::fromUtf8(agencia));
        a->FieldByName("Conta Corrente")->setValue(QString::fromUtf8(numero));
    }
    // Counts rows in the database and not in the grid, so an advance that was appended but not
    // posted does not count. The query runs through the inherited conta, which the static conta of
    // this class would hide without the using-declaration below.
    int advances() {
        return conta("SELECT COUNT(*) FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 3601");
    }
    using OrdemDemo::conta;
};

// Follows one advance from its prefilled dialog to the saved row, the new registry account and the
// page totals.
TEST_F(Adiantamentos, ANewAdvanceIsPrefilledAndRegistersItsAccount) {
    AdiantamentosOrdem& p = pagina();
    ASSERT_TRUE(p.SpeedButton18->isEnabled());
    // Taken before the click, so the later check measures the one added row and does not depend on
    // how many advances the demo data hold.
    const int antes = advances();
    // The payee's document is expected to be that of the order's owner, so it is read through
    // ID_ENTIDADE_PROPRIETARIO and not from the dialog under test.
    const QString documento =
        session->scalar("SELECT E.CPF_CNPJ FROM KARVO_VEN.ENTIDADE E JOIN KARVO_PEC.ORDEM_COMPRA_GADO O "
                        "ON O.ID_ENTIDADE_PROPRIETARIO = E.ID_ENTIDADE WHERE O.ID_ORDEM_COMPRA_GADO = 3601")
            .toString();
    // The steps run while the click below is still inside the modal dialog. The defaults must be
    // compared before conta() overwrites some of the fields.
    script->expectModal<TF_OrdemCompraAdiantamento>([&](TF_OrdemCompraAdiantamento& f) {
        TQuery* a = f.MainTable;
        EXPECT_EQ(a->FieldByName("Favorecido")->AsString(), lista->MainTable->FieldByName("Pecuarista")->AsString());
        EXPECT_EQ(a->FieldByName("CNPJ_CPF_FAVORECIDO")->AsString(), documento);
        EXPECT_EQ(a->FieldByName("Data Pagamento")->Value().toDate(), hostdb::clock::today());
        EXPECT_EQ(a->FieldByName("TIPO_CONTA")->AsString(), "1") << "a current account";
        EXPECT_EQ(a->FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString(), "J") << "a legal person";
        EXPECT_TRUE(f.DBCheckDeduzir->isChecked()) << "deducted from the settlement";
        EXPECT_EQ(a->FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1);
        EXPECT_FALSE(a->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString().isEmpty());
        EXPECT_EQ(f.LabelCnpjCpf->Caption(), "CNPJ");
        conta(f, "5566", "778899");
        // Picks the first title species of the list; the query after the save requires
        // SEQUENCIAL_ESPECIE_TITULO to be filled.
        f.cbEspecieTitulo->setItemIndex(0);
        f.B_Grava->click();
    });
    // The question is raised because 237/5566/778899 is not yet in the owner's registry. Answering
    // yes is what creates the row counted below.
    script->expect(ui::Prompt::Question, "Deseja incluir no cadastro de contas correntes?", mrYes);
    p.SpeedButton18Click(AdiantamentosOrdem::Novo);
    script->verify();
    EXPECT_EQ(advances(), antes + 1);
    // Exactly one active row must exist for entity 1, and it carries the type COMPRA that conta()
    // gave the advance.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 1 AND CODIGO_BANCO = 237 "
                    "AND AGENCIA = '5566' AND CONTA = '778899' AND ATIVA = 1 AND TIPO = 'COMPRA'"),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 3601 "
                    "AND AGENCIA = '5566' AND DEDUZ_ACERTO_FINAL = 1 AND SEQUENCIAL_ESPECIE_TITULO IS NOT NULL"),
              1);
    // The totals: all advances, and those deducted.
    EXPECT_DOUBLE_EQ(p.Q_Total_Adiantamento->FieldByName("Valor Total")->AsFloat(), 5000 + 800 + 1500);
    // The demo advance of 800 is not deducted: all advances give 5000 + 800 + 1500 = 7300, while
    // the deducted ones give 5000 + 1500 = 6500.
    EXPECT_DOUBLE_EQ(p.Q_Total_Adiantamento->FieldByName("TOTAL SIM")->AsFloat(), 5000 + 1500);
}

// Each case starts from a complete advance and breaks one thing, so the prompt that appears can be
// traced to that one field.
TEST_F(Adiantamentos, TheSavedAdvanceIsChecked) {
    AdiantamentosOrdem& p = pagina();
    struct Caso {
        const char* nome;
        std::function<void(TQuery*)> prepara;
        ui::Prompt tipo;
        const char* mensagem;
    };
    // The kind of prompt is part of each case, because a missing agency on an ICMS advance is
    // reported as an Error while the other cases give a Warning. The trailing blanks belong to the
    // expected texts.
    const std::vector<Caso> casos = {
        {"unknown bank", [](TQuery* a) { a->FieldByName("Banco")->setValue(9876); }, ui::Prompt::Warning,
         "ATENÇÃO: Banco Inexistente ou não informado! "},
        {"no payee", [](TQuery* a) { a->FieldByName("Favorecido")->setValue(QVariant()); }, ui::Prompt::Warning,
         "ATENÇÃO: Nome do Favorecido não informado! "},
        {"no account", [](TQuery* a) { a->FieldByName("Conta Corrente")->setValue(QVariant()); }, ui::Prompt::Warning,
         "ATENÇÃO: Conta Corrente do Favorecido não informada! "},
        {"ICMS without agency",
         [](TQuery* a) {
             // The type has to change together with the agency: it is the ICMS COMPRA type that
             // leads to this message about the payee's data as a whole.
             a->FieldByName("Tipo")->setValue("ICMS COMPRA");
             a->FieldByName("Agência")->setValue(QVariant());
         },
         ui::Prompt::Error, "Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos "
                            "corretamente! "},
    };
    const int antes = advances();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        script->expectModal<TF_OrdemCompraAdiantamento>([&](TF_OrdemCompraAdiantamento& f) {
            // The order matters: conta() would refill the field if it ran after the case's own
            // change.
            conta(f, "5566", "778899");
            c.prepara(f.MainTable);
            f.B_Grava->click();
            EXPECT_TRUE(f.isVisible()) << "the dialog stays open on the advance";
            // The refused advance is still being inserted, so it is cancelled before the dialog
            // closes; otherwise the next case would start with a pending record.
            f.MainTable->Cancel();
            f.ModalResult = mrCancel;
        });
        // Queued after the dialog because the prompt is raised by the save click inside it.
        script->expect(c.tipo, QString::fromUtf8(c.mensagem));
        p.SpeedButton18Click(AdiantamentosOrdem::Novo);
        script->verify();
    }
    EXPECT_EQ(advances(), antes);
    // An account the registry holds as inactive is refused before anything is posted.
    script->expectModal<TF_OrdemCompraAdiantamento>([&](TF_OrdemCompraAdiantamento& f) {
        // conta() sets bank 237, so the bank is replaced afterwards to reach 1/9999/88888, the
        // account the registry holds as inactive.
        conta(f, "9999", "88888");
        f.MainTable->FieldByName("Banco")->setValue(1);
        f.B_Grava->click();
        f.MainTable->Cancel();
        f.ModalResult = mrCancel;
    });
    script->expect(ui::Prompt::Box, "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor!");
    p.SpeedButton18Click(AdiantamentosOrdem::Novo);
    script->verify();
    EXPECT_EQ(advances(), antes);
}

// Uses one settlement to show three outcomes: a new advance is refused, a changed one is refused,
// and a deletion goes through.
TEST_F(Adiantamentos, ASettlementWithAdvancesStopsAddingAndChangingButNotDeleting) {
    // The settlement is not cancelled and carries an advance value of 5000. It is inserted before
    // the page opens, so the screen works with it from the start.
    session->execute(
        "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, VALOR_ADIANTAMENTO, CANCELADO) "
        "VALUES (99001, 3601, 5000, 0)");
    AdiantamentosOrdem& p = pagina();
    const char* recusa =
        "ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou modificar "
        "Adiantamento(s)! ";
    // The advance itself is complete, which leaves the settlement as the reason for the refusal.
    script->expectModal<TF_OrdemCompraAdiantamento>([&](TF_OrdemCompraAdiantamento& f) {
        conta(f, "5566", "778899");
        f.B_Grava->click();
        f.MainTable->Cancel();
        f.ModalResult = mrCancel;
    });
    script->expect(ui::Prompt::Warning, QString::fromUtf8(recusa));
    p.SpeedButton18Click(AdiantamentosOrdem::Novo);
    // The change opens the advance the grid stands on, so the row is located again after the
    // abandoned insert.
    ASSERT_TRUE(q()->Locate("Tipo", "COMPRA"));
    script->expectModal<TF_OrdemCompraAdiantamento>([&](TF_OrdemCompraAdiantamento& f) {
        f.MainTable->FieldByName("Valor")->setValue(5100);
        f.B_Grava->click();
        f.MainTable->Cancel();
        f.ModalResult = mrCancel;
    });
    script->expect(ui::Prompt::Warning, QString::fromUtf8(recusa));
    p.SpeedButton18Click(AdiantamentosOrdem::Altera);
    script->verify();
    // Both refusals must leave the two demo advances alone, and the attempted 5100 must not
    // replace the stored 5000.
    EXPECT_EQ(advances(), 2);
    EXPECT_EQ(conta("SELECT VALOR FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 3601 "
                    "AND TIPO = 'COMPRA'"),
              5000);

    // Deleting the advance with an open title: the title stays in accounts payable.
    ASSERT_TRUE(q()->Locate("Tipo", "COMPRA"));
    // The key has to be read before the deletion, since the row that holds it is gone afterwards.
    const int titulo = q()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    script->expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    p.SpeedButton18Click(AdiantamentosOrdem::Exclui);
    EXPECT_EQ(advances(), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", titulo}}),
              1);
}

// The freight advance is the one with a settled title. The user's yes to the question is not
// enough to delete it: a box naming the title's key follows and the row stays.
TEST_F(Adiantamentos, AnAdvanceWithASettledTitleIsNotDeleted) {
    AdiantamentosOrdem& p = pagina();
    ASSERT_TRUE(q()->Locate("Tipo", "FRETE"));
    // Kept as text because it becomes part of the expected box message.
    const QString chave = q()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();
    script->expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    script->expect(ui::Prompt::Box, "Titulo a Pagar Chave: " + chave);
    // The refusal may leave the handler as an EAbort, which is accepted here; another exception
    // type would still fail the test. What counts is the prompts and the unchanged row count.
    try {
        p.SpeedButton18Click(AdiantamentosOrdem::Exclui);
    } catch (const EAbort&) {
    }
    script->verify();
    EXPECT_EQ(advances(), 2);
    // The advance still has its title, so the button goes on offering to change it and not to
    // generate one.
    EXPECT_EQ(p.SpeedButton7->toolTip(), "Modifica Título");
}

// Checks the print in two ways: the report is laid out directly to read its texts, and the print
// button is clicked to see that the preview opens.
TEST_F(Adiantamentos, ThePrintOfAnAdvanceHoldsItsLabelsAndTheUser) {
    AdiantamentosOrdem& p = pagina();
    ASSERT_TRUE(q()->Locate("Tipo", "COMPRA"));
    QStringList textos;
    script->expectModal<TF_OrdemCompraAdiantamento>([&](TF_OrdemCompraAdiantamento& f) {
        EXPECT_TRUE(f.B_Imprimir->isEnabled()) << "an advance being changed prints";
        EXPECT_FALSE(f.DBEditLocal->isEnabled());
        // Built from the open dialog and the order list, because the report reads the advance from
        // the form passed to it. The texts are copied out, as the layout ends with this block.
        report::Document doc;
        purchase::relatorioAdiantamento(doc, f, lista->MainTable);
        const report::Layout l = doc.layOut();
        // A failed ASSERT leaves only this lambda, not the test, so textos would stay empty and
        // the label checks below would fail as well.
        ASSERT_EQ(l.pages.size(), 1u);
        textos = l.pages[0].texts();
        f.B_Imprimir->click();
        // Printing must neither post nor cancel the change in progress.
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        f.ModalResult = mrCancel;
    });
    script->expectModal<TF_Preview>([](TF_Preview& v) { v.ModalResult = mrCancel; });
    p.SpeedButton18Click(AdiantamentosOrdem::Altera);
    script->verify();
    // Joining the texts allows a label to be found inside a longer text, such as "756 - " in front
    // of the bank's name.
    const QString tudo = textos.join('\n');
    for (const char* rotulo :
         {"Adiantamento Ordem Compra Matéria-Prima", "Adiantamento da Ordem de Compra: 3601", "Assessor Pecuário:",
          "Pecuarista:", "Propriedade:", "Data Pagamentoto:", "Tipo:", "Valor:", "Espécie Título:", "Conta Contábil:",
          "Local:", "Favorecido", "Nome:", "Banco:", "Agência:", "Dígito:", "Conta:", "CNPJ/CPF:",
          "KARVO - Sistemas Corporativos", "Emissão", "5.000,00", "Maria José Moreira", "756 - "})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(rotulo))) << rotulo;
    // Searches the list and not the joined text, so the user name must be a whole text of its own
    // on the page.
    EXPECT_TRUE(textos.contains(session->scalar("SELECT USER FROM DUAL").toString())) << "the footer names the user";
}

// Runs the save with the harness watching the two tables it writes, the advance and the account
// registry. Each run begins with fresh screens and the same typed advance.
TEST_F(Adiantamentos, SavingAnAdvanceAndItsAccountIsWholeOrNothing) {
    karvo_test::FaultHarness h(*session,
                               {"KARVO_PEC.ADIANTAMENTO_COMPRA_GADO", "KARVO_FIN.CONTA_CORRENTE_ENTIDADE"});
    // Set anew by each reset, because the screens and the page with them are released after a run.
    // The lambda passed to run captures it by reference and so sees the current page.
    AdiantamentosOrdem* p = nullptr;
    h.reset = [&] {
        // The old script goes before a new one is made, so an expectation that a failed run never
        // reached is not carried into the next.
        script.reset();
        script = std::make_unique<ui::testing::Script>([](const QString&) {});
        script->expect(ui::Prompt::Question, "Deseja incluir no cadastro de contas correntes?", mrYes);
        p = &pagina();
        // Calling Grava directly skips the button that would open the dialog, so the new record
        // and the dialog's table have to be set up by hand.
        q()->Append();
        p->F_Adiantamento->MainTable = q();
        conta(*p->F_Adiantamento, "5566", "778899");
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // A run without failure adds one advance to the two of the demo data.
        if (!r.failed) {
            EXPECT_EQ(advances(), 3);
        }
        // Nothing of the screens stays open while the database is put back.
        detalhe.reset();
        // The global pointer does not own the screen; it is cleared by hand so that nothing
        // reaches the released form through it.
        F_OrdemCompraDetalhe = nullptr;
        lista.reset();
        F_OrdemCompra = nullptr;
    };
    EXPECT_GT(h.run([&] { p->F_Adiantamento->Grava(); }), 2);
}

// Leaving the type field fills value and commitment while the value is empty; once a value is
// typed, a second exit must change neither of them.
TEST_F(Adiantamentos, AnIcmsAdvanceWithoutValueTakesTheOrdersIcmsAndItsCommitment) {
    AdiantamentosOrdem& p = pagina();
    script->expectModal<TF_OrdemCompraAdiantamento>([&](TF_OrdemCompraAdiantamento& f) {
        TQuery* a = f.MainTable;
        a->FieldByName("Tipo")->setValue("ICMS COMPRA");
        // Setting the field from code does not move the focus, so the exit handler is called
        // directly.
        f.DBComboTipoExit(nullptr);
        // 10 heads at the state's list price of 5.250,00 and its 12% rate.
        EXPECT_DOUBLE_EQ(a->FieldByName("Valor")->AsFloat(), 6300);
        // The list value of 10 heads is 52,500.00 and 12% of it gives the 6,300.00 above;
        // commitment 505 and its description come with it.
        EXPECT_EQ(a->FieldByName("CODIGO_EMPENHO")->AsInteger(), 505);
        EXPECT_EQ(a->FieldByName("DESCRICAO_EMPENHO")->AsString(),
                  QString::fromUtf8("Adiantamento de ICMS sobre Compra de Gado"));
        // A value typed stays.
        a->FieldByName("Valor")->setValue(100);
        // A commitment other than 505 is entered on purpose, so that an exit step filling it again
        // would show.
        a->FieldByName("CODIGO_EMPENHO")->setValue(501);
        f.DBComboTipoExit(nullptr);
        EXPECT_DOUBLE_EQ(a->FieldByName("Valor")->AsFloat(), 100);
        EXPECT_EQ(a->FieldByName("CODIGO_EMPENHO")->AsInteger(), 501);
        a->Cancel();
        f.ModalResult = mrCancel;
    });
    p.SpeedButton18Click(AdiantamentosOrdem::Novo);
    script->verify();
    // Asks the database function itself with an order number that has no items, where the ICMS
    // value has to be 0.
    EXPECT_EQ(session->scalar("SELECT KARVO_PEC.PKG_ADIANTAMENTO_COMPRA_GADO.VALOR_ADIANTAMENTO_ICMS(987654) FROM DUAL")
                  .toDouble(),
              0)
        << "an order without items";
}

// The search runs inside the advance dialog: the picked commitment must reach the advance, and the
// list must leave out what the user or the company may not use.
TEST_F(Adiantamentos, TheCommitmentSearchListsTheUsersCommitmentsOfTheCompany) {
    // Another company's commitment and an inactive one stay out.
    session->execute("INSERT INTO KARVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO) "
                     "VALUES (4998, 'Inativo', 40, 0)");
    // Only the company separates this commitment from a permitted one: it is linked to company 2,
    // while 4998 is linked to company 1 but inactive. Each row thus tests one condition, and both
    // share cost object 10.
    session->execute("INSERT INTO KARVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) "
                     "VALUES (4999, 'Da empresa 2', 40)");
    session->execute("INSERT INTO KARVO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) "
                     "VALUES (4998, 1, 10)");
    session->execute("INSERT INTO KARVO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) "
                     "VALUES (4999, 2, 10)");
    AdiantamentosOrdem& p = pagina();
    QList<int> codigos;
    script->expectModal<TF_OrdemCompraAdiantamento>([&](TF_OrdemCompraAdiantamento& f) {
        EXPECT_TRUE(f.SpeedButton1->isEnabled());
        // The search is modal, so the choice is already in the advance when the click returns.
        f.SpeedButton1->click();
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_EMPENHO")->AsInteger(), 4002);
        EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO_EMPENHO")->AsString(), QString::fromUtf8("Material de Escritório"));
        f.MainTable->Cancel();
        f.ModalResult = mrCancel;
    });
    script->expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& g) {
        // Walks the whole list before choosing, since the checks at the end need the absent keys
        // as well. Locate then moves the cursor back to the row that OK takes.
        for (g.Query->First(); !g.Query->Eof(); g.Query->Next())
            codigos << g.Query->FieldByName(QString::fromUtf8("Código Empenho"))->AsInteger();
        ASSERT_TRUE(g.Query->Locate(QString::fromUtf8("Código Empenho"), 4002, {}));
        g.B_OK->Click();
    });
    p.SpeedButton18Click(AdiantamentosOrdem::Novo);
    script->verify();
    for (int c : {4001, 4002}) EXPECT_TRUE(codigos.contains(c)) << c;
    EXPECT_FALSE(codigos.contains(4998)) << "inactive";
    EXPECT_FALSE(codigos.contains(4999)) << "another company's";
    EXPECT_FALSE(codigos.contains(501)) << "not among the user's cost objects";
}

// One account is picked and copied field by field into the advance; the rest of the list is
// checked for its owner.
TEST_F(Adiantamentos, TheAccountPickerListsOnlyTheOwnersAccounts) {
    // An active account of the owner, one of another rancher; the inactive one stays out.
    session->execute("INSERT INTO KARVO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                     "CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_CONTA, NOME, ATIVA, "
                     "TIPO_PESSOA_FAVORECIDO) VALUES (9101, 1, 237, '1212', '3', '343434', '5', 2, 'Filho Moreira', 1, 'F')");
    // Active like the other new account, so only its owner, entity 2, can keep it out of the list.
    session->execute("INSERT INTO KARVO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                     "CODIGO_BANCO, AGENCIA, CONTA, TIPO_CONTA, NOME, ATIVA) VALUES (9102, 2, 237, '7777', '777777', 1, "
                     "'Outro', 1)");
    // The inserted account has no document of its own, so the advance is expected to show the one
    // of entity 1.
    const QString documento = session->scalar("SELECT CPF_CNPJ FROM KARVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 1").toString();
    AdiantamentosOrdem& p = pagina();
    QStringList contas;
    QList<int> donos;
    script->expectModal<TF_OrdemCompraAdiantamento>([&](TF_OrdemCompraAdiantamento& f) {
        f.SpeedButton3->click();
        TQuery* a = f.MainTable;
        EXPECT_EQ(a->FieldByName("Banco")->AsInteger(), 237);
        // The account row holds only the bank's code, so a filled name shows that the lookup ran
        // after the copy.
        EXPECT_FALSE(a->FieldByName("Nome Banco")->AsString().isEmpty()) << "the bank's exit step ran";
        EXPECT_EQ(a->FieldByName(QString::fromUtf8("Agência"))->AsString(), "1212");
        EXPECT_EQ(a->FieldByName("DIGITO_AGENCIA")->AsString(), "3");
        EXPECT_EQ(a->FieldByName("Conta Corrente")->AsString(), "343434");
        EXPECT_EQ(a->FieldByName("DIGITO_CONTA_CORRENTE")->AsString(), "5");
        EXPECT_EQ(a->FieldByName("TIPO_CONTA")->AsString(), "2");
        EXPECT_EQ(a->FieldByName("Favorecido")->AsString(), "Filho Moreira");
        EXPECT_EQ(a->FieldByName("CNPJ_CPF_FAVORECIDO")->AsString(), documento) << "the owner's document";
        // The picked account belongs to a natural person ('F'), which is why the field takes the
        // CPF mask.
        EXPECT_EQ(a->FieldByName("CNPJ_CPF_FAVORECIDO")->EditMask(), RetornaConfiguracao("MASCARA_CPF").toString());
        a->Cancel();
        f.ModalResult = mrCancel;
    });
    script->expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& g) {
        for (g.Query->First(); !g.Query->Eof(); g.Query->Next()) {
            contas << g.Query->FieldByName("Conta")->AsString();
            // The owner is collected for each row, so that the last check covers accounts this
            // test does not name.
            donos << g.Query->FieldByName(QString::fromUtf8("Código Favorecido"))->AsInteger();
        }
        ASSERT_TRUE(g.Query->Locate("Conta", "343434", {}));
        g.B_OK->Click();
    });
    p.SpeedButton18Click(AdiantamentosOrdem::Novo);
    script->verify();
    // The supplier record keeps an account outside the registry table; the picker is expected to
    // list it too.
    const QString fornecedor =
        session->scalar("SELECT CONTA_CORRENTE_FORNECEDOR FROM KARVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1").toString();
    EXPECT_TRUE(contas.contains("343434"));
    EXPECT_TRUE(contas.contains(fornecedor)) << "the supplier's bank data";
    EXPECT_FALSE(contas.contains("88888")) << "inactive";
    EXPECT_FALSE(contas.contains("777777")) << "another rancher's";
    // Holds when each listed row belongs to entity 1. The accounts found above make sure that the
    // list is not empty.
    EXPECT_EQ(donos.count(1), donos.size());
}

}  // namespace
