// Laser printing of a shipment's slips: the checks before anything prints,
// the numbers committed before each slip, the range warning, the bank and
// invoicing rules on the printed page, the homologation of every note, the
// run under faults.
#include "tests/receivables/slips_print/impressao_boletos_fixture.h"
#include "tests/support/fault_harness.h"

#include "receivables/slips/mensagem_nosso_numero.h"

#include <data/data.h>
#include <ui/guard.h>

namespace impressao_boletos_test {
namespace {

// Keys of the seeded titles, one for each bank printed below: 1, 104, 237, 341 and 741 in this
// order.
constexpr double bb = 1720001, caixa = 1720002, bradesco = 1720003, itau = 1720004, ribeirao = 1720005;

class LaserTest : public ImpressaoTest {
protected:
    // Puts the bank in the edit before the two handlers run, because printing works on the bank
    // found there. The handlers are called directly, so an exception from them reaches the test.
    void imprime(double codigoBanco) {
        banco(codigoBanco);
        form->CheckBox1Click(form->CheckBox1);
        form->B_ImpressaoLaserClick(form->B_ImpressaoLaser);
    }
    // A title without a number holds ".", not null. The range also takes in 1720010, the title of
    // the manual note, and a null number would not be counted because the comparison is then not
    // true.
    int numerados() {
        return conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 1720001 AND "
                     "1720010 AND NUMERO_TITULO_BANCO <> '.'");
    }
};

TEST_F(LaserTest, EachBankPrintsItsSlipsWithTheirNumbersCommittedFirst) {
    romaneio();
    EXPECT_TRUE(form->B_ImpressaoLaser->isVisibleTo(form.get()));
    // In laser mode the matrix button and the edit for the first slip number are both disabled.
    EXPECT_FALSE(form->b_imprime->isEnabled());
    EXPECT_FALSE(form->boleto_1->isEnabled());
    for (double b : {1.0, 104.0, 237.0, 341.0}) {
        SCOPED_TRACE(b);
        imprime(b);
        // BoletosImpressos covers the last run only and so stays at 1, while printed() adds up
        // over the loop to 4.
        ASSERT_EQ(form->BoletosImpressos.size(), 1);
    }
    EXPECT_EQ(printed().size(), 4);
    for (double t : {bb, caixa, bradesco, itau}) EXPECT_NE(numero(t), ".") << t;
    // No run asked for bank 741, so its title must still be without a number.
    EXPECT_EQ(numero(ribeirao), ".");
    // A reprint keeps the number: the bank registers no second one.
    const QString antes = numero(bb);
    imprime(1);
    EXPECT_EQ(numero(bb), antes);
    // The bank's counter still equals the number of the reprinted slip, so the second run did not
    // advance it.
    EXPECT_EQ(scalar("SELECT NUMERO_BOLETO FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = 1").toInt(), antes.toInt());
}

TEST_F(LaserTest, ChecksStopInOrderBeforeAnythingIsNumberedOrPrinted) {
    struct Caso {
        double banco;
        // When false, the selection is cleared after the form has opened.
        bool seleciona;
        // Run before the form opens. Changes stay in the database for the cases after it, which is
        // why the only case with a statement comes last.
        const char* sql;
        ui::Prompt tipo;
        const char* texto;
    };
    // The order of the checks shows in the second case: bank 0 and an empty selection are both
    // wrong, and the message about the bank wins. With bank 1 the same empty selection gets its
    // own message.
    const Caso casos[] = {
        {0, true, nullptr, ui::Prompt::Error, "Não é possível imprimir os boletos para o banco 000!!!"},
        {0, false, nullptr, ui::Prompt::Error, "Não é possível imprimir os boletos para o banco 000!!!"},
        {1, false, nullptr, ui::Prompt::Box, "Selecione alguma Nota para poder imprimir o boleto!!!"},
        {33, true, nullptr, ui::Prompt::Error, "Não há boletos a serem impressos para este banco!"},
        {1, true,
         "UPDATE KARVO_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 1720001",
         ui::Prompt::Error, "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        if (c.sql) exec(c.sql);
        romaneio();
        banco(c.banco);
        if (!c.seleciona) form->DBGrid1->SelectedRows.Clear();
        expect().expect(c.tipo, QString::fromUtf8(c.texto));
        // Each refusal ends in EAbort after its message, so the expected prompt has to be
        // registered before the click.
        EXPECT_THROW(form->B_ImpressaoLaserClick(form->B_ImpressaoLaser), EAbort);
        expect().verify();
        // Checked after each case, so a number given before a refusal would show up here.
        EXPECT_EQ(numerados(), 0);
        EXPECT_TRUE(printed().isEmpty());
    }
}

TEST_F(LaserTest, EverySelectedNoteIsCheckedForHomologationBeforeAnyPrints) {
    // Note 17202's title moves to Banco do Brasil; its species is not homologated there.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 1, SEQUENCIAL_CONTA_CORRENTE = 2 "
         " WHERE SEQUENCIAL_TITULO_RECEBER = 1720002");
    // Note 17201 alone prints at bank 1, as the first test shows. With the other note in the same
    // run nothing may be numbered, which proves that the check goes over the whole selection
    // before the first slip.
    romaneio();
    expect().expect(ui::Prompt::Box, QString::fromUtf8("Não está homologada a impressão de boleto para a conta"));
    imprime(1);
    expect().verify();
    EXPECT_EQ(numerados(), 0);
    EXPECT_TRUE(printed().isEmpty());
}

TEST_F(LaserTest, TheRangeWarningShowsAndTheSlipStillPrints) {
    romaneio();
    QString mensagem;
    // The callback runs inside imprime(), while the dialog is open, so it must close the dialog
    // itself. The caption is copied out because the form is only at hand during the callback.
    expect().expectModal<TF_MensagemNossoNumero>([&](TF_MensagemNossoNumero& f) {
        mensagem = f.lblMensagem->Caption();
        EXPECT_EQ(f.SeqNumeroConta.toInt(), 17);
        f.B_Sair->Click();
    });
    imprime(741);
    expect().verify();
    EXPECT_TRUE(mensagem.startsWith("A faixa de nosso-número acabou!")) << mensagem.toStdString();
    // The slip takes 101, the last number of the range, and the warning already shows the next
    // one, 102, past the limit.
    EXPECT_TRUE(mensagem.contains(" Atual  -> 102") && mensagem.contains(" Limite -> 101")) << mensagem.toStdString();
    // The warning does not hold the slip back: it is numbered and printed in the same run.
    EXPECT_EQ(numero(ribeirao), "101");
    ASSERT_EQ(form->BoletosImpressos.size(), 1);
    // Laid out as Bradesco, portfolio 19.
    const QString texto = textoImpresso(0);
    EXPECT_TRUE(texto.contains("237-2")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("19/00000000101-")) << texto.toStdString();
}

TEST_F(LaserTest, RangeEndAnswers) {
    romaneio();
    struct Caso {
        // In order: the last number the bank has used, the distance at which the warning starts,
        // and the switch for that early warning.
        int ultimo, distancia, flag;
        bool dialogo, acabou;
    };
    // The range ends at 100 in each case. After 99 one number is left, and the dialog shows even
    // with the switch off. After 100 none is left, the only case that answers true. After 95 five
    // are left, which meets the distance of 5, so the switch decides. After 90 ten are left, too
    // many for a warning.
    const Caso casos[] = {{99, 0, 0, true, false}, {100, 0, 0, true, true}, {95, 5, 1, true, false},
                          {95, 5, 0, false, false}, {90, 5, 1, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.ultimo << " " << c.distancia << " " << c.flag);
        // Both statements set all the values a case depends on, so nothing carries over from the
        // case before.
        exec("UPDATE KARVO_FIN.BANCO SET NUMERO_BOLETO = :U WHERE CODIGO_BANCO = 741", {{"U", c.ultimo}});
        exec("UPDATE KARVO_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 100, QUANTIDADE_RESTA_MSG = :D, FLAG_MENSAGEM = :F "
             " WHERE SEQUENCIAL_CONTA_CORRENTE = 17",
             {{"D", c.distancia}, {"F", c.flag}});
        QString mensagem;
        // Without a dialog no expectation is registered, and mensagem stays empty.
        if (c.dialogo)
            expect().expectModal<TF_MensagemNossoNumero>([&](TF_MensagemNossoNumero& f) {
                mensagem = f.lblMensagem->Caption();
                f.B_Sair->Click();
            });
        // The question is asked directly, without printing, so no number is used up between the
        // cases.
        EXPECT_EQ(form->AcabouFaixaNN(741, 17), c.acabou);
        expect().verify();
        if (c.dialogo && !c.acabou && c.ultimo == 95) {
            EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8("A faixa de nosso-número atual está acabando!!")));
        }
    }
}

TEST_F(LaserTest, ProtestLinesOfMethodBOnThePrintedSlip) {
    // Both updates come before romaneio(), so the form opens with the method and the empty bank
    // remarks in place.
    exec("UPDATE KARVO.CONFIG_KARVO SET CALCULO_FATURAMENTO = 'METODO_B'");
    exec("UPDATE KARVO_FIN.BANCO SET OBSERVACAO_BOLETO = NULL WHERE CODIGO_BANCO IN (1, 237)");
    romaneio();
    imprime(1);  // 300,00
    // One cent separates the two titles: 300,00 at bank 1 gets 20 days, and 300,01 at bank 237
    // gets 05.
    EXPECT_TRUE(textoImpresso(0).contains("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"));
    imprime(237);  // 300,01
    // Index 0 again, because the second run starts its own list of slips.
    const QString texto = textoImpresso(0);
    EXPECT_TRUE(texto.contains("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("(NF: 17203)"));
}

}  // namespace
}  // namespace impressao_boletos_test

// Stands for the manual-invoice list: the form only asks whether one lives.
class TF_Nota_Avulsa : public QWidget {
    Q_OBJECT
};

namespace impressao_boletos_test {
namespace {

TEST_F(LaserTest, ManualModeFindsTheTitleThroughTheNoteAndPrintsItsReceiptLayout) {
    form = std::make_unique<TF_Nota_Faturada_Detalhe_Impressao>();
    // No list is alive yet, so this first form must report the normal mode.
    EXPECT_FALSE(form->ModoAvulsa());
    // The class stands at global scope with its own Q_OBJECT, so its meta-object name is plain
    // TF_Nota_Avulsa with no namespace in front. The object lives to the end of the test, which
    // keeps it there while the form prints.
    auto lista = std::make_unique<TF_Nota_Avulsa>();
    form = std::make_unique<TF_Nota_Faturada_Detalhe_Impressao>();
    ASSERT_TRUE(form->ModoAvulsa());
    form->Empresa = 1;
    // Company first, then the note, then FormShow, which is called by hand because the form is
    // never shown on screen.
    form->AbreNotaAvulsa(17210);
    form->FormShow(form.get());
    ASSERT_EQ(form->Q_Nota->RecordCount(), 1);
    // The test never calls banco() here; the form itself puts 399, the bank of the note's title,
    // in the edit.
    EXPECT_EQ(form->CurrencyEdit1->Value().toInt(), 399);
    form->B_ImpressaoLaserClick(form->B_ImpressaoLaser);
    ASSERT_EQ(form->BoletosImpressos.size(), 1);
    EXPECT_EQ(numero(1720010), "101");
    const QString texto = textoImpresso(0);
    EXPECT_TRUE(texto.contains("Recibo do Pagador - HSBC")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Pague em qualquer agência até o vencimento."));
    // The line break is part of the searched text, so the label only counts where it ends a line.
    EXPECT_FALSE(texto.contains("Autenticação Mecânica\n")) << "the component's own receipt is replaced";
}

// A failing step ends the run: the titles before it keep their numbers and
// their slips; a title is never printed without its number committed.
TEST_F(LaserTest, UnderFaultsNumbersArePrefixesAndEveryPrintedSlipIsNumbered) {
    // Gives bank 1 two titles in one run, the least that can show a stop between slips. The
    // species is moved along with the bank, otherwise the homologation check would refuse the
    // whole selection.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 1, ID_ESPECIE_COBRANCA = 1720, SEQUENCIAL_CONTA_CORRENTE = 2 "
         " WHERE SEQUENCIAL_TITULO_RECEBER = 1720002");
    karvo_test::FaultHarness h(*session, {});
    h.onwards = false;
    // Opens the form anew with bank 1, because the body of the run only presses the button.
    h.reset = [&] {
        shell.clear();
        romaneio();
        banco(1);
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // bb comes first in the run, so a number on the second title without one on the first
        // would mean the order was broken.
        const bool primeiro = numero(bb) != ".", segundo = numero(caixa) != ".";
        EXPECT_FALSE(segundo && !primeiro) << "point " << r.n;
        // No more slips than numbers, and at most one fewer. With both titles numbered, 1 or 2
        // slips may be out; with one numbered, 0 or 1.
        EXPECT_LE(printed().size(), int(primeiro) + int(segundo)) << "point " << r.n;
        // Slips are written in batches; a failure still prints those before it.
        EXPECT_GE(printed().size(), int(primeiro) + int(segundo) - 1) << "point " << r.n;
        // A run without a failure has no such slack: both slips must be there.
        if (!r.failed) {
            EXPECT_EQ(printed().size(), 2);
        }
        // A failed run must not leave its transaction open on the shared session.
        EXPECT_FALSE(session->inTransaction());
    };
    h.run([&] { form->B_ImpressaoLaserClick(form->B_ImpressaoLaser); });
    // Without this the test would also pass if no step had ever failed.
    EXPECT_GT(h.failures(), 0);
}

}  // namespace
}  // namespace impressao_boletos_test

#include "test_impressao_laser.moc"
