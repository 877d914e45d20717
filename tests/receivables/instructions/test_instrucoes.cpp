// A receivable title's bank instructions: the checks of a row and of its
// deletion, the complement read as a number, the abatement an instruction
// gives its title; on the detail of IN-8006 (a discount lock in a remittance
// and two abatements of 50,00 and 25,00): the tab's buttons, the deletion
// order, and an abatement added whole or not at all.
#include "tests/receivables/titles/titulos_receber_fixture.h"
#include "tests/support/fault_harness.h"

#include "receivables/instructions/regras_instrucao.h"
#include "receivables/instructions/titulo_receber_novo_detalhe_instrucao.h"

#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

namespace receber_test {
namespace {

using receivables::Recusa;

// The tests work on title 8006, whose abatement starts at 75,00 from instructions 802 and 803.
// Some call the rule functions on a query made by instrucoes, where the row under the cursor is
// the one judged; others go through detalhe, which opens the real detail form from the list and
// runs the test's body inside it. What the form shows is compared with what abatimento reads from
// the database. The fault tests use corridas to start every run without a form left open by the
// last one.
class Instrucoes : public TitulosReceberTest {
protected:
    // The title's instructions as the detail reads them.
    std::unique_ptr<TQuery> instrucoes(int titulo) {
        // The query has no owner, so the unique_ptr alone frees it. The tests edit its rows to
        // build cases and never apply them, which is why it works with cached updates.
        auto q = std::make_unique<TQuery>(nullptr);
        q->setDatabaseName("Data_Base");
        q->SQL().setText(QString::fromUtf8(receivables::sql::kInstrucoesTitulo));
        q->setCachedUpdates(true);
        // The parameter has to be set before Open, which runs the query with it.
        q->ParamByName("SEQUENCIAL")->setValue(titulo);
        q->Open();
        return q;
    }
    // Reads the stored column, not the form, so a screen that was refreshed without a write, or
    // the reverse, shows up as a difference.
    double abatimento(int titulo) {
        return scalar("SELECT ABATIMENTO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                      {{"T", titulo}})
            .toDouble();
    }
    // Every run after the clean one answers what the failure asks.
    void corridas(karvo_test::FaultHarness& h) {
        // The counter lives in the lambda and starts at zero for each harness. The first call
        // leaves no script, so the clean run has to meet its expected prompts exactly; later calls
        // install one whose handler does nothing.
        h.reset = [this, corrida = 0]() mutable {
            // The old script is destroyed before the new one is built. Assigning over it would
            // build the second while the first still exists.
            script.reset();
            if (corrida++ > 0) script = std::make_unique<ui::testing::Script>([](const QString&) {});
            // A run broken by a fault can leave the list form open. Setting the pointer to null
            // keeps the next reset from freeing it twice.
            if (f) f->Free();
            f = nullptr;
        };
    }
    // The detail of IN-8006 on its instruction tab.
    void detalhe(const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& body) {
        abre();
        q().Close();
        q().ParamByName("CHAVE")->setValue(8006);
        q().Open();
        // The expectation is registered before the click, because the click does not return until
        // the detail has closed; body runs while it is open.
        expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            e.PageControl1->setActivePage(e.TabSheet5);
            body(e);
        });
        f->B_Altera->Click();
    }
};

TEST_F(Instrucoes, ComplementAsANumber) {
    const struct {
        const char* texto;
        std::optional<double> valor;
    } casos[] = {{"50,00", 50}, {"1.234,56", 1234.56}, {"1234.5", 1234.5}, {" R$ 7,5 ", 7.5},
                 {"-3,00", -3},  {"", std::nullopt},   {"5 dias", std::nullopt}, {"1,2,3", std::nullopt},
                 {".", std::nullopt}};
    for (const auto& c : casos) EXPECT_EQ(receivables::ValorComplemento(c.texto), c.valor) << c.texto;
}

TEST_F(Instrucoes, RowChecksInTheirOrder) {
    auto i = instrucoes(8006);
    ASSERT_EQ(i->RecordCount(), 3);
    // Title-changing instructions go newest first; a financial return's is kept.
    ASSERT_TRUE(i->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", 802, {}));
    // The check judges the row the query stands on, so a Locate comes before it. 802 is refused
    // because 803 is a newer abatement on the same title; 803 itself may go.
    auto r = receivables::VerificaExclusaoInstrucao(*session, *i);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->mensagem.startsWith(QString::fromUtf8("Exclusão Não Permitida!")));
    ASSERT_TRUE(i->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", 803, {}));
    EXPECT_FALSE(receivables::VerificaExclusaoInstrucao(*session, *i));
    ASSERT_TRUE(i->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", 801, {}));
    EXPECT_FALSE(receivables::VerificaExclusaoInstrucao(*session, *i));  // no title change: any order
    // Row 801 has just passed, so the refusal that follows can come only from the return number
    // set here.
    i->Edit();
    i->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->setValue(5);
    r = receivables::VerificaExclusaoInstrucao(*session, *i);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->mensagem.contains(QString::fromUtf8("devolução financeira")));

    // The post: a code, a type the user may use and that is not a species change, a complement.
    i->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->setValue(QVariant());
    i->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->setValue(QVariant());
    r = receivables::VerificaInstrucao(*session, *i, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->campo, "CODIGO_INSTRUCAO_COBRANCA");
    i->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->setValue(8);
    // Code 8 is the species change. The refusal sends the user to the instructions screen, where
    // an account is chosen with it.
    r = receivables::VerificaInstrucao(*session, *i, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->titulo, QString::fromUtf8(".:: Atenção ::."));
    EXPECT_TRUE(r->mensagem.endsWith(QString::fromUtf8("-> \"Cadastro de Instruções\"")));
    i->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->setValue(6);
    i->FieldByName("COMPLEMENTO")->setValue(QVariant());
    i->FieldByName("OBSERVACAO")->setValue("visto");
    // The last argument says whether a complement is demanded: the same row with a null complement
    // is refused with true and accepted with false.
    r = receivables::VerificaInstrucao(*session, *i, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->campo, "COMPLEMENTO");
    // The check also writes to the row: it copies the observation to the display field even on a
    // call that refuses, so the query must be in edit state.
    EXPECT_EQ(i->FieldByName("OBSERVACAO_MOSTRAR")->AsString(), "visto");
    EXPECT_FALSE(receivables::VerificaInstrucao(*session, *i, false));
    // The row was accepted just before, so the missing right is the one thing that can refuse it
    // now. USER is the connected Oracle user, the name shown in the message.
    exec("DELETE FROM KARVO_FIN.INSTRUCAO_COBRANCA_USUARIO WHERE CODIGO_INSTRUCAO_COBRANCA = 6 AND USUARIO = USER");
    r = receivables::VerificaInstrucao(*session, *i, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, QString::fromUtf8("Operação não permitida! Usuário: \"KARVO\", não tem permissão na instrução "
                                             "de cobrança: \"Protestar\".  Por favor, verifique"));
}

TEST_F(Instrucoes, WhoMayDeleteAndWhichButtonsARowAllows) {
    // An empty result means the deletion is allowed; a Recusa carries the reason.
    EXPECT_FALSE(receivables::DireitoExcluirInstrucao(*session, 2));
    exec("DELETE FROM KARVO_FIN.INSTRUCAO_COBRANCA_USUARIO WHERE CODIGO_INSTRUCAO_COBRANCA = 2 AND USUARIO = USER");
    auto r = receivables::DireitoExcluirInstrucao(*session, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, QString::fromUtf8("Operação não permitida! Usuário: \"KARVO\", não tem permissão na "
                                             "instrução de cobrança.  Por favor, verifique!"));
    // A cleared flag and a missing employee row are refused alike. The update has to come first,
    // since the second statement deletes the row it changes.
    for (const char* sql : {"UPDATE KARVO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 0 WHERE USERNAME = 'KARVO'",
                            "DELETE FROM KARVO_RH.FUNCIONARIO WHERE USERNAME = 'KARVO'"}) {
        exec(sql);
        r = receivables::DireitoExcluirInstrucao(*session, 6);
        ASSERT_TRUE(r) << sql;
        EXPECT_EQ(r->mensagem, QString::fromUtf8("Usuário não possui permissão para excluir a Instrução !"));
    }

    // In a remittance or back from the bank: no deletion; approved and needing approval: no change.
    exec("INSERT INTO KARVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_INSTRUCAO_RECEBER, "
         "SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, DATA_CRIACAO, SITUACAO_APROVACAO) "
         "VALUES (900, 900, 8006, 1, SYSDATE, 'A')");
    // Opened after the insert, so that row 900 is among those read.
    auto i = instrucoes(8006);
    const struct {
        int chave;
        bool aprovacao, consulta, exclui, modifica;
    } casos[] = {{801, false, false, false, true}, {802, false, false, true, true}, {802, false, true, false, true},
                 {900, true, false, true, false},  {900, false, false, true, true}};
    for (const auto& c : casos) {
        ASSERT_TRUE(i->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", c.chave, {}));
        // The flags are passed in the opposite order to their declaration in the table above:
        // consultation first, then approval.
        const auto b = receivables::EstadoBotoesInstrucao(*i, c.consulta, c.aprovacao);
        EXPECT_EQ(b.exclui, c.exclui) << c.chave << c.consulta;
        EXPECT_EQ(b.modifica, c.modifica) << c.chave << c.aprovacao;
    }
}

TEST_F(Instrucoes, AnAbatementMovesTheTitleAndItsDeletionTakesItBack) {
    const struct {
        int codigo;
        const char* complemento;
        bool exclusao;
        // The cases build on each other from 75: code 2 adds 10,50 for 85.5 and its deletion
        // returns to 75; code 3 takes 25 off for 50 and its deletion gives it back. Codes 6 and 4
        // leave the title alone, so their texts need not be numbers.
        double depois;
    } casos[] = {{2, "10,50", false, 85.5}, {2, "10,50", true, 75}, {3, "25,00", false, 50},
                 {3, "25", true, 75},       {6, "5 dias", false, 75}, {4, ".", false, 75}};
    for (const auto& c : casos) {
        receivables::AplicaEfeitoInstrucao(*session, 8006, c.codigo, c.complemento, c.exclusao);
        EXPECT_DOUBLE_EQ(abatimento(8006), c.depois) << c.codigo << c.complemento << c.exclusao;
    }
    // For an abatement code, text that is not a number is an error and the title keeps its 75.
    EXPECT_THROW(receivables::AplicaEfeitoInstrucao(*session, 8006, 2, "vinte", false), std::runtime_error);
    EXPECT_DOUBLE_EQ(abatimento(8006), 75);
}

TEST_F(Instrucoes, TheTabOfATitleWithADiscountLockAndTwoAbatements) {
    detalhe([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // The 'T' instruction locks the discount and its date at once.
        EXPECT_FALSE(e.DBEdit7->isEnabled());
        EXPECT_FALSE(e.DBDateEdit4->isEnabled());
        EXPECT_EQ(e.Txt_Abatimento->Text(), "75,00");
        ASSERT_EQ(e.Q_Instrucao->RecordCount(), 3);
        e.Q_Instrucao->First();
        EXPECT_FALSE(e.b_del_instrucao->isEnabled());  // in remittance 125
        EXPECT_FALSE(e.Exclui2->isEnabled());
        // The older abatement waits for the newer one; a refusal keeps the row.
        e.Q_Instrucao->Next();
        EXPECT_TRUE(e.b_del_instrucao->isEnabled());
        // The prompts are queued in the order they appear: the question comes first and the
        // refusal only after the yes.
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Exclusão Não Permitida!"));
        EXPECT_ANY_THROW(e.b_del_instrucao->Click());  // the silent abort after the message
        // The stored rows and the rows on screen are counted separately, as a refused deletion
        // could leave the table whole and still drop the line from the grid.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 8006"), 3);
        EXPECT_EQ(e.Q_Instrucao->RecordCount(), 3);
        ASSERT_TRUE(e.Q_Instrucao->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", 803, {}));
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        e.b_del_instrucao->Click();
        EXPECT_EQ(e.Q_Instrucao->RecordCount(), 2);
        // Instruction 803 was worth 25,00, so 75 falls to 50. The form has to show the new
        // abatement and the updated value without being opened again.
        EXPECT_DOUBLE_EQ(abatimento(8006), 50);
        EXPECT_EQ(e.Txt_Abatimento->Text(), "50,00");
        EXPECT_EQ(e.Txt_ValorAtualizado->Text(), "1.950,00");
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 43"), 0);
        e.Close();
    });
    // Verified after the detail has closed, since the detail is itself one of the expected
    // windows.
    expect().verify();
}

TEST_F(Instrucoes, AnAbatementAddedIsWrittenWithItsTitleChangeWholeOrNotAtAll) {
    // Both tables are under fault because one save writes both: the instruction row and the
    // abatement of its title.
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.INSTRUCAO_TITULO", "KARVO_FIN.TITULO_RECEBER"});
    h.armLater = true;  // the faults fall in the save of the instruction
    corridas(h);
    // A failure after the commit (reading the tab again) leaves the change whole.
    h.check = [&](const karvo_test::FaultRun& r) {
        const int n = conta("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 8006");
        // The row count tells which state to expect: four instructions go with 95, three with 75.
        // A count and an abatement from different states mean that half of the change was stored.
        EXPECT_DOUBLE_EQ(abatimento(8006), n == 4 ? 95 : 75) << r.error.toStdString();
        if (!r.failed) {
            EXPECT_EQ(n, 4);
        }
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 43"), 0);
    };
    h.run([&] {
        detalhe([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            expect().expectModal<TF_Titulo_Receber_Novo_Detalhe_Instrucao>([&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& i) {
                EXPECT_FALSE(i.AdrockDBDateTimeEdit1->isEnabled());
                i.MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->setValue(2);
                // Leaving the code field is what looks the instruction up; the description is
                // filled by this handler.
                i.DBEdit1Exit(i.DBEdit1);
                EXPECT_EQ(i.MainTable->FieldByName("DESCRICAO")->AsString(), QString::fromUtf8("Concessão de abatimento"));
                i.MainTable->FieldByName("COMPLEMENTO")->setValue("20,00");
                // Armed just before the save, so that opening the two forms is not part of the
                // failing work.
                h.arm();
                try {
                    i.Grava();
                } catch (...) {
                    // Disarmed on the failing path too, and the exception is passed on so that the
                    // run still ends with it.
                    h.disarm();
                    throw;
                }
                h.disarm();
                i.Close();
            });
            e.b_add_instrucaoClick(e.b_add_instrucao);
            // The row shows the stored title at once.
            EXPECT_EQ(e.Txt_Abatimento->Text(), "95,00");
            EXPECT_EQ(e.Q_Instrucao->RecordCount(), 4);
            e.Close();
        });
    });
    // Guards the test itself: if no fault had ever struck, the checks above would pass without
    // proving anything.
    EXPECT_GT(h.failures(), 0);
}

TEST_F(Instrucoes, AnAbatementDeletedIsTakenBackWholeOrNotAtAll) {
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.INSTRUCAO_TITULO", "KARVO_FIN.TITULO_RECEBER"});
    h.armLater = true;
    // The deletion, then the tab read again: every point of the first, a third of the rest.
    h.sample = [](int n) { return n <= 12 || n % 3 == 0; };
    corridas(h);
    h.check = [&](const karvo_test::FaultRun& r) {
        const int n = conta("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 8006");
        // Two rows left go with 50, three with 75; the same pairing as for the added abatement, in
        // the other direction.
        EXPECT_DOUBLE_EQ(abatimento(8006), n == 2 ? 50 : 75) << r.error.toStdString();
        if (!r.failed) {
            EXPECT_EQ(n, 2);
        }
    };
    h.run([&] {
        detalhe([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            // 803 is the newest abatement, the one the deletion order lets go.
            ASSERT_TRUE(e.Q_Instrucao->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", 803, {}));
            expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
            h.arm();
            try {
                e.b_del_instrucaoClick(e.b_del_instrucao);
            } catch (...) {
                h.disarm();
                throw;
            }
            h.disarm();
            EXPECT_EQ(e.Txt_Abatimento->Text(), "50,00");
            e.Close();
        });
    });
    EXPECT_GT(h.failures(), 0);
}

TEST_F(Instrucoes, TheDialogRefusesCodesItDoesNotOfferAndSetsUpTheComplement) {
    detalhe([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        expect().expectModal<TF_Titulo_Receber_Novo_Detalhe_Instrucao>([&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& i) {
            TField* codigo = i.MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA");
            codigo->setValue(9);  // a bank's own code, not offered here
            expect().expect(ui::Prompt::Error, QString::fromUtf8("A instrução de cobrança informada não é válida."));
            i.DBEdit1Exit(i.DBEdit1);
            codigo->setValue(4);  // no typed complement
            i.DBEdit1Exit(i.DBEdit1);
            // An instruction that takes no typed complement gets "." and a read-only field, so the
            // complement is never empty.
            EXPECT_EQ(i.MainTable->FieldByName("COMPLEMENTO")->AsString(), ".");
            EXPECT_TRUE(i.DBEdit2->ReadOnly());
            codigo->setValue(5);  // a date
            i.DBEdit1Exit(i.DBEdit1);
            EXPECT_EQ(i.MainTable->FieldByName("COMPLEMENTO")->EditMask(), "99/99/0000");
            EXPECT_TRUE(i.complementoPedido());
            codigo->setValue(QVariant());
            i.DBEdit1Exit(i.DBEdit1);
            // An emptied code also empties the complement; nothing of the earlier codes stays in
            // the row.
            EXPECT_TRUE(i.MainTable->FieldByName("COMPLEMENTO")->IsNull());
            // A species change is entered with the instructions screen.
            codigo->setValue(8);
            i.DBEdit1Exit(i.DBEdit1);
            expect().expect(ui::Prompt::Box, QString::fromUtf8("Cadastro de Instruções"));
            // Leaving the field accepts code 8 without a word; the refusal comes when the row is
            // saved. The dialog stays open after it, so the row is cancelled before the close.
            EXPECT_THROW(i.Grava(), std::exception);
            i.Cancela();
            i.Close();
        });
        e.b_add_instrucaoClick(e.b_add_instrucao);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 8006"), 3);
        // Changing an instruction opens only its observation.
        e.Q_Instrucao->Last();
        expect().expectModal<TF_Titulo_Receber_Novo_Detalhe_Instrucao>([&](TF_Titulo_Receber_Novo_Detalhe_Instrucao& i) {
            // With the code and the complement closed, the effect on the title cannot change after
            // the instruction was given.
            EXPECT_FALSE(i.DBEdit1->isEnabled());
            EXPECT_FALSE(i.DBEdit2->isEnabled());
            EXPECT_TRUE(i.DBMemo1->isEnabled());
            i.MainTable->FieldByName("OBSERVACAO")->setValue("Cliente avisado");
            i.Grava();
            i.Close();
        });
        e.b_mod_InstrucaoClick(e.b_mod_Instrucao);
        EXPECT_EQ(scalar("SELECT OBSERVACAO FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 803")
                      .toString(),
                  "Cliente avisado");
        // Saving a changed observation must not apply the 25,00 of this instruction a second time.
        EXPECT_DOUBLE_EQ(abatimento(8006), 75);
        e.Close();
    });
    expect().verify();
}

}  // namespace
}  // namespace receber_test
