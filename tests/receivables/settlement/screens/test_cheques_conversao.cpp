/*
 * Drives the settlement form through its two longer receipts, payment by cheque (type 12) and
 * conversion into new titles (type 16), and checks the rows they leave in the database. The
 * dialogs are modal and nested: a click does not return until the dialog it opened has closed, so
 * the expected dialog or message is queued before that click. The callback given to expectModal
 * then plays the user inside the dialog, queuing the next one in the same way. Checks on the
 * tables written after the outer click therefore see the finished receipt. Two tests use a
 * pseudo-terminal as the cheque reader's serial port.
 */
#include "tests/receivables/settlement/liquidacao_fixture.h"
#include "tests/support/pty_pair.h"
#include "receivables/settlement/cheques/configuracao_porta.h"

#include "receivables/settlement/cheques/recebimento_titulo_cheque.h"
#include "receivables/settlement/cheques/recebimento_titulo_cheque_detalhe.h"
#include "receivables/settlement/conversion/recebimento_titulo_conversao.h"
#include "receivables/settlement/conversion/recebimento_titulo_conversao_detalhe.h"
#include "receivables/settlement/recebimento_titulo.h"

#include "framework/routines/utilities.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <serial/porta_serial.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

#include <QApplication>
#include <QElapsedTimer>

namespace {

// Runs the event loop until `pronto` holds (the reader's bytes arrive as
// events), at most three seconds.
template <class F>
bool espera(F pronto) {
    QElapsedTimer t;
    t.start();
    // The condition is asked before the first wait, so one that already holds returns at once. The
    // time is looked at between passes, so a slow event handler can run past the limit.
    while (!pronto() && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // Asked once more here because the last pass may have met the condition just as the time ran
    // out. A false result is left to the caller's EXPECT_TRUE.
    return pronto();
}

// Keeps the one form of a test and the steps the tests share. A test calls abre once: it
// overwrites f without freeing a form that is already open.
class Tela : public liquidacao_test::LiquidacaoTest {
protected:
    void SetUp() override {
        LiquidacaoTest::SetUp();
        // The reader starts switched off for every test here, so the editors are typed by hand
        // unless leitorSerial turns it on again.
        exec("UPDATE KARVO.CONFIG_KARVO SET UTILIZA_LEITOR_CHEQUE = 0");
    }
    void TearDown() override {
        // The form is created without an owner, so it is freed here, before the base class takes
        // down what the form was working on. f is still null when a test stops before abre.
        if (f) f->Free();
        f = nullptr;
        LiquidacaoTest::TearDown();
    }
    // The titles of client 93102 listed, those named marked, the type typed.
    void abre(const char* tipo, QStringList titulos) {
        f = TForm::Create<TF_Recebimento_Titulo>(nullptr);
        f->Show();
        // Setting a value from code is followed by a direct call of the control's own handler,
        // which is how the form learns of the choice. The client typed below is read when
        // Edit2Exit runs, and the list is fetched by b_executa after that.
        f->ComboBox1->setItemIndex(2);
        f->ComboBox1Change(f->ComboBox1);
        f->Edit2->setText("93102");
        f->Edit2Exit(f->Edit2);
        f->Edit_Mes->setText("0");
        f->b_executa->Click();
        f->Edit3->setText(tipo);
        f->Edit3Exit(f->Edit3);
        for (const QString& t : titulos) {
            // Locate puts the cursor on the title and the next line marks the row under the
            // cursor, so the two stay together. A missing title ends abre alone, not the test that
            // called it, and leaves the later titles unmarked.
            ASSERT_TRUE(f->Q_Titulo_Aberto->Locate("NUMERO_TITULO", t));
            f->DBGrid3->SelectedRows.setCurrentRowSelected(true);
        }
    }
    // The workstation's serial cheque reader on `porta`, at 9600 8N1.
    void leitorSerial(const QString& porta) {
        // The flag and the parameter row go together: the flag undoes what SetUp set, and the row
        // gives the port and its settings. Both tests with a reader call this before abre.
        exec("UPDATE KARVO.CONFIG_KARVO SET UTILIZA_LEITOR_CHEQUE = 1");
        // The row belongs to one company and one workstation, whose name is bound in upper case.
        // TIPO_LEITOR 'S' goes with a serial port here.
        exec("INSERT INTO KARVO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, "
             "    BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR, TIPO_LEITOR) "
             "VALUES (1, :E, :P, 9600, 8, 1, 'Nenhum', 'Nenhum', 'S')",
             {{"E", NomeEstacao().toUpper()}, {"P", porta}});
    }
    static void clica(TSpeedButton* b) {
        ui::guarded(b, [b] { b->Click(); });
    }
    // A cheque typed in its editor.
    void digitaCheque(TF_Recebimento_Titulo_Cheque_Detalhe& d, const QVariant& valor, int numero) {
        TDataSet* c = d.MainTable;
        c->FieldByName("CODIGO_BANCO")->setValue(237);
        c->FieldByName("CODIGO_AGENCIA")->setValue("1234");
        c->FieldByName("NUMERO_CONTA")->setValue("567890");
        c->FieldByName("NUMERO_CHEQUE")->setValue(numero);
        // A null value leaves the amount the editor proposed. The tests pass {} to accept the
        // proposal, as with 300,00 for three titles, and a number to replace it, as with 60 and
        // 40.
        if (!valor.isNull()) c->FieldByName("VALOR")->setValue(valor);
        const QDateTime vence(hostdb::clock::today().addDays(30), QTime(0, 0));
        c->FieldByName("VENCIMENTO_ORIGINAL")->setValue(vence);
        c->FieldByName("VENCIMENTO")->setValue(vence);
        // Saving is the last step, so checks on the editor's proposed values have to come before
        // the call to digitaCheque.
        clica(d.B_Grava);
    }
    int recebimentos(const char* numero) {
        // Counts receipt rows by the title's key, which chave finds from its printed number.
        // Several cheques for one title still count as one receipt; the link table holds the
        // cheques.
        return conta("SELECT COUNT(*) FROM KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     {{"T", chave(numero)}});
    }
    TF_Recebimento_Titulo* f = nullptr;
};

// Three titles paid by one cheque: the first cheque comes with the net
// total, "Adiciona" is disabled after it, OK writes a receipt per title each
// linked to the cheque and the titles leave the list.
TEST_F(Tela, ThreeTitlesOneCheque) {
    abre("12", {"LQ-12801", "LQ-12802", "LQ-12803"});
    QVariant cheque;
    // The callback runs inside the click on b_baixar below. It captures by reference, which holds
    // because cheque and the fixture outlive that click.
    expect().expectModal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& c) {
        EXPECT_EQ(c.DBText1->Caption(), "300,00");
        EXPECT_EQ(c.Edit3->Text(), "45678");
        EXPECT_TRUE(c.SpeedButton1->isEnabled());
        expect().expectModal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe& d) {
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR")->AsFloat(), 300.0);
            EXPECT_EQ(d.MainTable->FieldByName("CODIGO_CLIENTE")->AsInteger(), 93102);
            // The key is kept before the cheque is saved, while the editor is open on it. It is
            // needed after both dialogs have closed, to find the links and the cheque's species.
            cheque = d.MainTable->FieldByName("SEQUENCIAL_CHEQUE_PRE")->Value();
            digitaCheque(d, {}, 101);
        });
        clica(c.SpeedButton1);
        // The cheque of 300,00 covers the whole total, so there is nothing left to add. With 60 of
        // 100 in the next test the same button stays enabled.
        EXPECT_FALSE(c.SpeedButton1->isEnabled());
        EXPECT_EQ(c.lbTotalCheque->Caption(), "300,00");
        clica(c.B_OK);
    });
    clica(f->b_baixar);
    expect().verify();
    for (const char* n : {"LQ-12801", "LQ-12802", "LQ-12803"}) {
        EXPECT_EQ(recebimentos(n), 1) << n;
        // The last part is the type typed in abre and the first is what was settled: 100 for each
        // of the three titles, which together make the 300,00 of the cheque.
        EXPECT_EQ(estado(n), "100|baixado|12") << n;
    }
    // One cheque with three links, one for each receipt counted above. A single receipt for the
    // whole sum would fail here and in the loop.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = :C", {{"C", cheque}}), 3);
    EXPECT_EQ(scalar("SELECT CODIGO_ESPECIE FROM KARVO_FIN.V_CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :C", {{"C", cheque}}).toString(),
              "CHQ");
    EXPECT_FALSE(f->Q_Titulo_Aberto->Locate("NUMERO_TITULO", "LQ-12801"));
}

// One title and two cheques: the second starts empty; unequal totals are
// refused; OK then writes one receipt with two links.
TEST_F(Tela, OneTitleTwoCheques) {
    abre("12", {"LQ-12801"});
    expect().expectModal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& c) {
        expect().expectModal<TF_Recebimento_Titulo_Cheque_Detalhe>(
            [&](TF_Recebimento_Titulo_Cheque_Detalhe& d) { digitaCheque(d, 60, 201); });
        clica(c.SpeedButton1);
        // After 60 of the 100 due, another cheque may still be added.
        EXPECT_TRUE(c.SpeedButton1->isEnabled());
        // Here 60 stands against 100, so OK is refused and the dialog stays open. The callback
        // goes on in the same dialog to add the missing cheque.
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("não podem ser diferentes"));
        clica(c.B_OK);
        expect().expectModal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe& d) {
            // The remaining 40 is not proposed: the net total comes with the first cheque, and
            // later ones start at zero. The amount is therefore typed, and 60 + 40 = 100 lets the
            // second OK through.
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR")->AsFloat(), 0.0);
            digitaCheque(d, 40, 202);
        });
        clica(c.SpeedButton1);
        clica(c.B_OK);
    });
    clica(f->b_baixar);
    expect().verify();
    EXPECT_EQ(recebimentos("LQ-12801"), 1);
    // The links are reached through their receipt, since the title's key is on the receipt row.
    // One receipt with two links gives 2.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.LINK_RECEBIMENTO_CHEQUE L, KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE R "
                    " WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE AND R.SEQUENCIAL_TITULO_RECEBER = :T",
                    {{"T", chave("LQ-12801")}}),
              2);
    EXPECT_EQ(estado("LQ-12801"), "100|baixado|12");
}

// Cancel removes the cheques this receipt saved and its work rows; nothing
// is settled.
TEST_F(Tela, CancelRemovesTheNewCheques) {
    abre("12", {"LQ-12802"});
    // The count is taken before the form saves anything and later compared with itself, so cheques
    // that the test data already holds do not matter.
    const int antes = conta("SELECT COUNT(*) FROM KARVO_FIN.CHEQUE_PRE");
    expect().expectModal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& c) {
        expect().expectModal<TF_Recebimento_Titulo_Cheque_Detalhe>(
            [&](TF_Recebimento_Titulo_Cheque_Detalhe& d) { digitaCheque(d, {}, 301); });
        clica(c.SpeedButton1);
        // The editor saves the cheque at once, before OK on the receipt. Cancel therefore has a
        // stored row to delete, not just an unsaved edit to drop.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.CHEQUE_PRE"), antes + 1);
        clica(c.B_Cancela);
    });
    clica(f->b_baixar);
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.CHEQUE_PRE"), antes);
    // The count has no filter, so a work row left behind by the cancelled receipt would show,
    // whichever title it was for.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM WORK_RECEBIMENTO"), 0);
    EXPECT_EQ(estado("LQ-12802"), "0|aberto|");
}

// A packet written into the workstation's reader fills bank, agency, cheque
// number and account while the editor is the active window; a malformed one
// keeps them; the typed 29-character line is refused while inserting.
TEST_F(Tela, TheSerialReaderFillsTheCheque) {
    karvo_test::Pty pty;
    // Without a pseudo-terminal there is no port to open, and the test stops here instead of
    // failing later on the reader.
    ASSERT_FALSE(pty.nome().isEmpty());
    leitorSerial(pty.nome());
    abre("12", {"LQ-12803"});
    expect().expectModal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& c) {
        expect().expectModal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe& d) {
            TDataSet* q = d.MainTable;
            EXPECT_TRUE(d.ComPort1->Conectada());
            EXPECT_TRUE(d.DBEdit1->ReadOnly());
            EXPECT_TRUE(d.B_CodigoBarra->isEnabled());
            d.activateWindow();
            // The editor takes packets while it is the active window. Qt is told so directly, as a
            // test run may have no window manager to answer activateWindow.
            QApplication::setActiveWindow(&d);
            // The packet is sent in two pieces with noise in front. The reader has to drop what
            // comes before the start bytes, 0x02 and '<', and join the pieces up to ':' and 0x03.
            pty.envia(QByteArray("ruido\x02<2371234", 14));
            pty.envia(QByteArray("5<0018765432>123456789012:\x03", 28));
            EXPECT_TRUE(espera([&] { return !q->FieldByName("CODIGO_BARRA")->AsString().isEmpty(); }));
            // The inner '<' and '>' are dropped, leaving 30 characters. The fields checked below
            // are cut from them: characters 1 to 3 give bank 237, 4 to 7 agency 1234, 12 to 17
            // cheque 876543 and 24 to 29 account 678901.
            EXPECT_EQ(q->FieldByName("CODIGO_BARRA")->AsString(), "237123450018765432123456789012");
            EXPECT_EQ(q->FieldByName("CODIGO_BANCO")->AsInteger(), 237);
            EXPECT_EQ(q->FieldByName("BANCO")->AsString(), "Banco Bradesco S.A.");
            EXPECT_EQ(q->FieldByName("CODIGO_AGENCIA")->AsString(), "1234");
            EXPECT_EQ(q->FieldByName("NUMERO_CHEQUE")->AsInteger(), 876543);
            EXPECT_EQ(q->FieldByName("NUMERO_CONTA")->AsString(), "678901");
            // Queued before the packet is sent, because the message comes out of the event loop
            // while espera is waiting. The 'X' among the digits is what makes this packet
            // malformed.
            expect().expect(ui::Prompt::Error, "Erro na leitura do cheque!");
            pty.envia(QByteArray("\x02<2X71234500187654321234567890:\x03", 33));
            EXPECT_TRUE(espera([&] { return expect().done(); }));
            // The bank from the good packet is still there, so a refused one has not half-filled
            // the cheque.
            EXPECT_EQ(q->FieldByName("CODIGO_BANCO")->AsInteger(), 237);
            // Typed into the line box: 29 characters are refused while inserting.
            d.B_CodigoBarra->Click();
            // One character short of the 30 that a full packet gives. Leaving the field is what
            // sets off the check, so the exit handler is called by hand.
            d.DBEdit4->setText("23712345001876543212345678901");
            expect().expect(ui::Prompt::Error, QString::fromUtf8("Quantidade de caracteres inválida"));
            ui::guarded(&d, [&] { d.DBEdit4Exit(d.DBEdit4); });
            // The insert is dropped before the editor closes, so no half-filled cheque is left
            // pending in the dataset.
            q->Cancel();
            d.ModalResult = mrCancel;
        });
        clica(c.SpeedButton1);
        clica(c.B_Cancela);
    });
    clica(f->b_baixar);
    expect().verify();
}

// "Configurar" shows the port's settings, reopens the port with those
// confirmed, and leaves them as they were on Cancel.
TEST_F(Tela, ConfigurarSetsUpThePortAndOpensItAgain) {
    karvo_test::Pty pty;
    ASSERT_FALSE(pty.nome().isEmpty());
    leitorSerial(pty.nome());
    abre("12", {"LQ-12803"});
    expect().expectModal<TF_Recebimento_Titulo_Cheque>([&](TF_Recebimento_Titulo_Cheque& c) {
        expect().expectModal<TF_Recebimento_Titulo_Cheque_Detalhe>([&](TF_Recebimento_Titulo_Cheque_Detalhe& d) {
            ASSERT_TRUE(d.B_Porta->isVisibleTo(&d));
            ASSERT_TRUE(d.ComPort1->Conectada());
            expect().expectModal<TF_ConfiguracaoPorta>([&](TF_ConfiguracaoPorta& p) {
                // These are the values leitorSerial wrote for this workstation, so the dialog is
                // showing the settings the port was opened with.
                EXPECT_EQ(p.cbPorta->Text(), pty.nome());
                EXPECT_EQ(p.cbVelocidade->Text(), "9600");
                EXPECT_EQ(p.cbBitsDados->Text(), "8");
                EXPECT_EQ(p.cbParidade->Text(), "Nenhum");
                EXPECT_EQ(p.cbFluxo->Text(), "Nenhum");
                // The first of three rounds: 19200 is confirmed with SpeedButton2 and the port
                // must be open again at that speed.
                p.cbVelocidade->setText("19200");
                p.SpeedButton2->click();
            });
            clica(d.B_Porta);
            EXPECT_TRUE(d.ComPort1->Conectada()) << d.ComPort1->Erro().toStdString();
            EXPECT_EQ(d.ComPort1->Atual().velocidade, 19200);
            // The settings dialog is about the line and not the packet frame. Reopening the port
            // must carry the start bytes over, or later packets would no longer be recognised.
            EXPECT_EQ(d.ComPort1->Atual().inicio, QByteArray("\x02<")) << "the packets keep their frame";
            expect().expectModal<TF_ConfiguracaoPorta>([&](TF_ConfiguracaoPorta& p) {
                // The second round leaves by SpeedButton1, so 2400 must not reach the port, which
                // stays open at the 19200 of the first round.
                p.cbVelocidade->setText("2400");
                p.SpeedButton1->click();
            });
            clica(d.B_Porta);
            EXPECT_TRUE(d.ComPort1->Conectada());
            EXPECT_EQ(d.ComPort1->Atual().velocidade, 19200);
            // A setting the device refuses leaves the reader off, without a box.
            expect().expectModal<TF_ConfiguracaoPorta>([&](TF_ConfiguracaoPorta& p) {
                // One and a half stop bits with the 8 data bits already set is the combination
                // that is refused. The port ends up closed and the lamp's hint tells the user.
                p.cbBitsParada->setText("1.5");
                p.SpeedButton2->click();
            });
            clica(d.B_Porta);
            EXPECT_FALSE(d.ComPort1->Conectada());
            EXPECT_EQ(d.ComLed1->toolTip(), "Leitor Desativado");
            d.MainTable->Cancel();
            d.ModalResult = mrCancel;
        });
        clica(c.SpeedButton1);
        clica(c.B_Cancela);
    });
    clica(f->b_baixar);
    expect().verify();
}

// Conversion of 300,00: new titles proposed at 300,00 and then 200,00 after
// one of 100,00; 299,99 in total is refused; OK settles the origins and the
// conversion is listed on "Títulos Liquidados", where "Im&prime" shows its notes.
TEST_F(Tela, ConversionIntoPromissoryNotes) {
    abre("16", {"LQ-12801", "LQ-12802", "LQ-12803"});
    const QDateTime vence(hostdb::clock::today().addDays(60), QTime(0, 0));
    expect().expectModal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao& c) {
        EXPECT_EQ(c.DBText1->Caption(), "300,00");
        EXPECT_TRUE(c.lbCliente->Caption().startsWith("93102 - "));
        // Adds one note: proposto is the amount the editor must offer and valor the one typed over
        // it. The offer is what is still missing from the total, so 300 comes first and 300 - 100
        // = 200 next.
        auto novo = [&](double proposto, double valor) {
            // The two amounts are copied into the callback, so it does not rely on the arguments
            // of novo still being there when it runs.
            expect().expectModal<TF_Recebimento_Titulo_Conversao_Detalhe>([&, proposto, valor](TF_Recebimento_Titulo_Conversao_Detalhe& d) {
                TDataSet* t = d.MainTable;
                EXPECT_DOUBLE_EQ(t->FieldByName("VALOR")->AsFloat(), proposto);
                EXPECT_EQ(t->FieldByName("CODIGO_ESPECIE")->AsString(), "NPR");
                EXPECT_EQ(t->FieldByName("NUMERO_TITULO_BANCO")->AsString(), ".");
                t->FieldByName("VALOR")->setValue(valor);
                t->FieldByName("DATA_VENCIMENTO_ORIGINAL")->setValue(vence);
                t->FieldByName("DATA_VENCIMENTO")->setValue(vence);
                clica(d.B_Grava);
            });
            clica(c.b_adiciona);
        };
        novo(300, 100);
        // One cent short on purpose: 100 + 199,99 = 299,99 against 300,00, so the comparison has
        // to be exact to the cent.
        novo(200, 199.99);
        EXPECT_EQ(c.lbTotalTitulo->Caption(), "299,99");
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Títulos(s) não podem ser diferentes"));
        clica(c.B_OK);
        expect().expectModal<TF_Recebimento_Titulo_Conversao_Detalhe>([&](TF_Recebimento_Titulo_Conversao_Detalhe& d) {
            // The row changed is the 199,99 one: 100 + 200 = 300 is accepted, while changing the
            // first note to 200 would give 399,99 and be refused again.
            d.MainTable->FieldByName("VALOR")->setValue(200);
            clica(d.B_Grava);
        });
        clica(c.b_modifica);
        clica(c.B_OK);
    });
    clica(f->b_baixar);
    expect().verify();
    for (const char* n : {"LQ-12801", "LQ-12802", "LQ-12803"}) EXPECT_EQ(estado(n), "100|baixado|16") << n;
    // Counts the client's open NPR titles. The three origins are settled, so the two notes of 100
    // and 200 are what is left.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.ESPECIE_TITULO E "
                    " WHERE E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO AND E.CODIGO_ESPECIE = 'NPR' "
                    "   AND T.CODIGO_CLIENTE = 93102 AND T.DATA_BAIXA IS NULL"),
              2);

    f->PageControl1->setActivePage(f->TabSheet2);
    // The period reaches thirty days to either side of today, so that today's conversion falls
    // inside it.
    f->AdrockDateTimeEdit1->setDate(hostdb::clock::today().addDays(-30));
    f->AdrockDateTimeEdit2->setDate(hostdb::clock::today().addDays(30));
    f->PageControl1Change(f->PageControl1);
    f->SpeedButton1Click(f->SpeedButton1);
    ASSERT_TRUE(f->Q_Baixa->Locate("ESPECIE", "CONV."));
    EXPECT_DOUBLE_EQ(f->Q_Baixa->FieldByName("VALOR")->AsFloat(), 300.0);
    EXPECT_TRUE(f->B_Imprime->isVisibleTo(f));
    QString previa;
    // The preview is expected through its base type, so the callback gets a TForm and the real
    // type has to be found out separately.
    expect().expectModal("TForm", [&](TForm& p) {
        // typeid on the reference gives the form's actual class at run time. It is stored while
        // the form still exists and compared after it has closed.
        previa = ui::typeName(typeid(p));
        p.ModalResult = mrCancel;
    });
    clica(f->B_Imprime);
    expect().verify();
    EXPECT_EQ(previa, "TF_Preview");
}

}  // namespace
