// The freight-bill screens on the demo bills: the list's filter and edit
// mode, a new bill typed in the detail, printing with the titles dialog,
// the preview, the CT-e release, the transported notes' model, and the
// shipment notes list opening its bills.
#include "shipments/freight/screens/frete_ctrc_nota.h"
#include "shipments/freight/screens/fretes_ctrc.h"
#include "shipments/freight/screens/fretes_ctrc_detalhe.h"
#include "shipments/freight/screens/fretes_ctrc_titulo.h"
#include "shipments/notes/list/nota_faturada.h"
#include "shipments/notes/list/nota_faturada_dialogos.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <textprint/rdprint_setup.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QFile>
#include <QTest>

namespace {

using namespace shipments;

// Holds the list form under test, which is driven by clicks and by calling its handlers. A modal
// dialog blocks the call that opens it, so its answers are queued with expect() beforehand, and
// verify() afterwards makes sure they were used.
class TelasFretes : public karvo_test::DemoTest {
protected:
    void TearDown() override {
        // Tests that open no list leave the pointer null. The form is closed and freed before
        // DemoTest::TearDown, so it is gone by the time the base fixture is taken down.
        if (lista) {
            lista->FormDestroy(lista);
            lista->Free();
        }
        lista = nullptr;
        DemoTest::TearDown();
    }
    // The company's bills of today in every situation.
    void abre(int empresa) {
        // The company, the period and the situation boxes are set before FormShow, so that the
        // first filling of the list already uses them.
        lista = TForm::Create<TF_Fretes_CTRC>(nullptr);
        lista->editar_frete = 1;
        lista->Q_Empresa->Open();
        lista->DBLookupComboBox1->setKeyValue(empresa);
        lista->AdrockDateTimeEdit1->setDate(hostdb::clock::today());
        lista->AdrockDateTimeEdit2->setDate(hostdb::clock::today());
        for (TCheckBox* c : {lista->cbPendentes, lista->cbImpressos, lista->cbCancelados}) c->setChecked(true);
        lista->FormShow(lista);
    }
    void seleciona(std::initializer_list<int> ids) {
        // Replaces any earlier selection. Locate moves the cursor and the mark goes on the current
        // row, so the two belong together for each id. A failed ASSERT_TRUE leaves only this
        // helper, not the calling test.
        lista->DBGrid1->SelectedRows.Clear();
        for (int id : ids) {
            ASSERT_TRUE(lista->Q_Fretes->Locate("ID_FRETE_CTRC", id, {})) << id;
            lista->DBGrid1->SelectedRows.setCurrentRowSelected(true);
        }
    }
    QStringList numeros() {
        // Walks the dataset and leaves it past the last row, so a test that looks at the row's
        // buttons afterwards has to Locate first.
        QStringList r;
        for (lista->Q_Fretes->First(); !lista->Q_Fretes->Eof(); lista->Q_Fretes->Next())
            r << lista->Q_Fretes->FieldByName("NUMERO_CTRC")->AsString();
        return r;
    }
    QString situacao(int id) {
        return scalar("SELECT SITUACAO FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :I", {{"I", id}}).toString();
    }
    TF_Fretes_CTRC* lista = nullptr;
};

TEST_F(TelasFretes, TheSituationBoxesFilterAndTheEditModeKeepsTheShipment) {
    abre(1);
    EXPECT_EQ(numeros(), (QStringList{"101", "102", "103"}));
    EXPECT_FALSE(lista->b_liberar_emissao->isVisibleTo(lista)) << "company 1 has no CT-e";
    // setChecked changes a box without refiltering; the click on the third box refreshes the list,
    // with all three then off.
    lista->cbPendentes->setChecked(false);
    lista->cbImpressos->setChecked(false);
    lista->cbCancelados->click();  // unchecks and refreshes
    EXPECT_FALSE(lista->cbCancelados->Checked());
    EXPECT_TRUE(lista->Q_Fretes->IsEmpty());
    lista->cbImpressos->click();
    EXPECT_EQ(numeros(), QStringList{"102"});
    // Row states: a printed bill cancels and goes back, a pending one prints and deletes.
    ASSERT_TRUE(lista->Q_Fretes->Locate("ID_FRETE_CTRC", 12, {}));
    EXPECT_TRUE(lista->B_Cancela->isEnabled());
    EXPECT_TRUE(lista->B_Libera->isEnabled());
    EXPECT_FALSE(lista->B_Print->isEnabled());
    EXPECT_FALSE(lista->B_Exclui->isEnabled());
    EXPECT_TRUE(lista->SpeedButton1->isEnabled());
    EXPECT_TRUE(lista->SpeedButton2->isEnabled());

    // The shipment's bills only.
    lista->Free();
    lista = TForm::Create<TF_Fretes_CTRC>(nullptr);
    lista->editar_frete = 1;
    // The SQL of Q_Fretes takes an outer WHERE at its end. The parameter can be given its value
    // only once this line is there.
    lista->Q_Fretes->SQL().Add("WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ");
    lista->Q_Fretes->ParamByName("SEQUENCIAL_ROMANEIO")->setValue(8802.0);
    lista->Q_Empresa->Open();
    lista->DBLookupComboBox1->setKeyValue(2);
    lista->AdrockDateTimeEdit1->setDate(hostdb::clock::today());
    lista->AdrockDateTimeEdit2->setDate(hostdb::clock::today());
    for (TCheckBox* c : {lista->cbPendentes, lista->cbImpressos, lista->cbCancelados}) c->setChecked(true);
    lista->FormShow(lista);
    EXPECT_EQ(numeros(), (QStringList{"2001", "2002"}));
    EXPECT_TRUE(lista->b_liberar_emissao->isVisibleTo(lista));
    EXPECT_FALSE(lista->B_Visualiza->isEnabled()) << "CT-e in production";
}

// A new bill: its defaults, the freight composition and the number taken
// again at the save when another session took the shown one.
TEST_F(TelasFretes, ANewBillComposesItsFreightAndTakesTheNextNumberAtTheSave) {
    abre(1);
    // The dialog edits the list's own dataset, so the test reads and writes the new bill's fields
    // through Q_Fretes.
    expect().expectModal<TF_Fretes_CTRC_Detalhe>([this](TF_Fretes_CTRC_Detalhe& d) {
        TDataSet* q = lista->Q_Fretes;
        EXPECT_EQ(q->FieldByName("NUMERO_CTRC")->AsInteger(), 104);
        EXPECT_EQ(q->FieldByName("SERIE")->AsString(), "U");
        EXPECT_EQ(d.RG_TipoFrete->Value(), "3") << "Sebo";
        EXPECT_EQ(d.RG_Frete->Value(), "0") << "Pago";
        EXPECT_EQ(q->FieldByName("SITUACAO_CTE")->AsString(), "D");
        q->FieldByName("PESO_FRETE")->setValue(1500);
        q->FieldByName("ID_PRECO_FRETE")->setValue(1);
        // Setting a field moves no focus, so the enter and exit handlers are called by hand here
        // and below.
        d.PrecoEnter();
        d.PrecoExit();
        d.SubtotalEnter();
        // 1500 kg × 100,00 / 1000 = 150.
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_SUBTOTAL")->AsFloat(), 150.0);
        q->FieldByName("ID_PRECO_FRETE")->setValue(5);
        d.PrecoExit();
        EXPECT_EQ(d.RG_TipoFrete->Value(), "2") << "Farinha";
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_PEDAGIO")->AsFloat(), 38.5) << "a new price brings its toll";
        // The toll is typed after the price, because leaving the price writes the price's own toll
        // over it.
        q->FieldByName("VALOR_PEDAGIO")->setValue(25);
        d.Calcula_Total();
        // 150 of freight and 25 of toll. The tax below is 12% of 175, which is 21, and 175 + 21 =
        // 196.
        EXPECT_DOUBLE_EQ(q->FieldByName("BASE_CALCULO")->AsFloat(), 175.0);
        q->FieldByName("ALIQUOTA")->setValue(12);
        d.AliquotaExit();
        d.Calcula_Total();
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL")->AsFloat(), 196.0) << "the taker pays the ICMS";
        // The party is looked up by its code, since the bill stores the id. Leaving the field then
        // copies the party's data, such as its state, into the bill.
        q->FieldByName("ID_ENTIDADE_REMETENTE")
            ->setValue(scalar("SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 100002"));
        d.RemetenteExit();
        q->FieldByName("ID_ENTIDADE_DESTINATARIO")
            ->setValue(scalar("SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 100003"));
        d.DestinatarioExit();
        EXPECT_EQ(q->FieldByName("UF_DESTINATARIO")->AsString(), "MT");
        EXPECT_FALSE(d.campo("CIDADE_DESTINATARIO")->ReadOnly()) << "a recipient of type 'E' keeps the copy editable";
        q->FieldByName("ID_NATUREZA_CARGA")->setValue(2);
        // Has to come after the two parties, because the operation code is picked by the states
        // the cargo travels between.
        d.NaturezaCargaExit();
        EXPECT_EQ(q->FieldByName("CODIGO_NATUREZA_OPERACAO")->AsInteger(), 5353) << "MT to MT";
        for (const char* c : {"ID_CIDADE_COLETA", "ID_CIDADE_ENTREGA"}) q->FieldByName(c)->setValue(1);
        // Another clerk saves a bill with the shown number meanwhile.
        exec(
            "INSERT INTO KARVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, NUMERO_CTRC, CODIGO_EMPRESA, DATA_EMISSAO) "
            "VALUES (900, 104, 1, TRUNC(SYSDATE))");
        d.B_Grava->Click();
    });
    lista->B_Novo->Click();
    expect().verify();
    // TIPO_PRECO 2 is the type that price 5 brought in, replacing the initial 3.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = 1 AND NUMERO_CTRC = 105 "
                    "AND SITUACAO = 'P' AND VALOR_TOTAL = 196 AND TIPO_PRECO = 2 AND LIBERADO = 0"),
              1);
}

// The ICMS computed on leaving the rate shows, in the field, the cents the save writes.
TEST_F(TelasFretes, TheIcmsShownIsTheRoundedValueTheSaveWrites) {
    abre(1);
    QString mostrado;
    expect().expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe& d) {
        // The handlers run on real focus changes here. Qt delivers focus only within an active
        // window, so the dialog is shown and activated first; otherwise leaving the rate would
        // compute nothing.
        if (!d.isVisible()) d.Show();
        QApplication::setActiveWindow(&d);
        d.activateWindow();
        (void)QTest::qWaitForWindowActive(&d, 1000);
        TDataSet* q = lista->Q_Fretes;
        q->FieldByName("VALOR_SUBTOTAL")->setValue(175);
        d.Calcula_Total();
        TDBEdit* aliquota = d.campo("ALIQUOTA");
        // A field on a hidden tab page cannot take the focus, so every tab sheet above it is
        // brought to the front.
        for (QWidget* w = aliquota; w; w = w->parentWidget())
            if (auto* aba = qobject_cast<TTabSheet*>(w)) d.PageControl1->setActivePage(aba);
        aliquota->setFocus();
        aliquota->selectAll();
        QTest::keyClicks(aliquota, "8,798");  // 175,00 x 8,798% = 15,3965
        // Moving the focus fires the exit of ALIQUOTA, which computes the ICMS. While VALOR_ICMS
        // has the focus it shows the plain 15,4; leaving it brings back the two decimals.
        d.campo("VALOR_ICMS")->setFocus();
        EXPECT_EQ(d.campo("VALOR_ICMS")->text(), "15,4") << "what the clerk edits";
        d.campo("VALOR_TOTAL")->setFocus();
        // The dataset too holds the rounded value and not 15,3965, so what is shown and what is
        // saved cannot drift apart.
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_ICMS")->AsFloat(), 15.40);
        mostrado = d.campo("VALOR_ICMS")->text();
        for (const char* c : {"ID_CIDADE_COLETA", "ID_CIDADE_ENTREGA"}) q->FieldByName(c)->setValue(1);
        // The ids are written straight into the fields, so no exit handler copies the state or
        // picks the operation code, and both are set by hand.
        q->FieldByName("ID_ENTIDADE_REMETENTE")->setValue(23);
        q->FieldByName("ID_ENTIDADE_DESTINATARIO")->setValue(25);
        q->FieldByName("UF_DESTINATARIO")->setValue("MT");
        q->FieldByName("ID_NATUREZA_CARGA")->setValue(2);
        q->FieldByName("CODIGO_NATUREZA_OPERACAO")->setValue(5353);
        d.B_Grava->Click();
    });
    lista->B_Novo->Click();
    expect().verify();
    EXPECT_EQ(mostrado, "15,40");
    EXPECT_EQ(scalar("SELECT VALOR_ICMS FROM KARVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = 1 AND NUMERO_CTRC = 104")
                  .toDouble(),
              15.40);
}

// The save of a new bill, with its number taken again, and the deletion of a
// pending bill are whole or nothing.
TEST_F(TelasFretes, SavingANewBillAndDeletingAPendingOneAreWholeOrNothing) {
    abre(1);
    {
        karvo_test::FaultHarness h(*session, {"KARVO_PEC.FRETE_CTRC"});
        // With armLater the harness holds its failures back until arm(), which leaves the opening
        // of the dialog and its defaults undisturbed.
        h.armLater = true;
        h.reset = [&] { lista->FiltrarTipo(); };
        h.check = [&](const karvo_test::FaultRun& r) {
            EXPECT_FALSE(session->inTransaction());
            // An update left cached after a failure would go out with the next save.
            EXPECT_FALSE(lista->Q_Fretes->UpdatesPending());
            if (r.failed) return;
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = 1 AND NUMERO_CTRC = 104"),
                      1);
        };
        h.run([&] {
            // The body runs once for each failure point, and each run needs a dialog answer of its
            // own, so it makes a local script instead of using the fixture's expect().
            ui::testing::Script s([](const QString&) {});
            s.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe& d) {
                TDataSet* q = lista->Q_Fretes;
                q->FieldByName("ID_ENTIDADE_REMETENTE")->setValue(23);
                q->FieldByName("ID_ENTIDADE_DESTINATARIO")->setValue(25);
                q->FieldByName("UF_DESTINATARIO")->setValue("MT");
                q->FieldByName("ID_NATUREZA_CARGA")->setValue(2);
                q->FieldByName("CODIGO_NATUREZA_OPERACAO")->setValue(5353);
                for (const char* c : {"ID_CIDADE_COLETA", "ID_CIDADE_ENTREGA"}) q->FieldByName(c)->setValue(1);
                h.arm();
                try {
                    // Grava() is called directly instead of through the button, so that its
                    // exception arrives here.
                    d.Grava();
                } catch (...) {
                    // Disarmed first, so that Cancela() can drop the edit without an injected
                    // failure. The modal result closes the dialog, and the rethrow tells the
                    // harness that the run failed.
                    h.disarm();
                    d.Cancela();
                    d.ModalResult = mrCancel;
                    throw;
                }
                h.disarm();
                d.ModalResult = mrOk;
            });
            lista->B_Novo->Click();
        });
    }
    {
        karvo_test::FaultHarness x(*session, {"KARVO_PEC.FRETE_CTRC"});
        x.armLater = true;
        // FiltrarTipo rereads the rows, so bill 11 has to be located and marked again for the
        // deletion.
        x.reset = [&] {
            lista->FiltrarTipo();
            seleciona({11});
        };
        x.check = [&](const karvo_test::FaultRun& r) {
            EXPECT_FALSE(session->inTransaction());
            if (r.failed) return;
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 11"), 0);
        };
        x.run([&] {
            ui::testing::Script s([](const QString&) {});
            s.expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
            x.arm();
            lista->ExcluirFretes();
            x.disarm();
        });
    }
}

TEST_F(TelasFretes, AnExistingBillKeepsItsTollAndABillWithoutSenderIsNotSaved) {
    abre(1);
    ASSERT_TRUE(lista->Q_Fretes->Locate("ID_FRETE_CTRC", 11, {}));
    expect()
        .expectModal<TF_Fretes_CTRC_Detalhe>([this](TF_Fretes_CTRC_Detalhe& d) {
            TDataSet* q = lista->Q_Fretes;
            EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_PEDAGIO")->AsFloat(), 25.0) << "showing keeps the toll";
            EXPECT_EQ(d.Lb_Preco->Caption(), "RONDONOPOLIS - CUIABA");
            EXPECT_EQ(d.Lb_Remetente->Caption(), "Frigorífico Rio Claro S.A.");
            // With 93 characters already typed the default observation no longer fits, so
            // ObservacaoPadrao shows its message.
            q->FieldByName("OBSERVACAO")->setValue(QString(93, QChar('a')));
            d.ObservacaoPadrao();
            q->FieldByName("ID_ENTIDADE_REMETENTE")->setValue(QVariant());
            // EAbort ends the click without closing the dialog: the prompt has already told the
            // user what is missing, and the edit can go on.
            EXPECT_THROW(d.B_Grava->Click(), EAbort);
            EXPECT_TRUE(d.isVisible()) << "the bill stays in edit";
            // Leaving with changes asks what to do with them. The answer is no, so they are
            // discarded and the stored sender remains.
            d.B_Sair->Click();
        })
        .expect(ui::Prompt::Message, "Não há espaço suficiente para colar a Observação padrão!!!")
        .expect(ui::Prompt::Information, "O campo Entidade do Remetente não foi informado!")
        .expect(ui::Prompt::Question, "Dados alterados", mrNo);
    lista->B_Altera->Click();
    expect().verify();
    EXPECT_FALSE(scalar("SELECT ID_ENTIDADE_REMETENTE FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 11").isNull());
}

// The group-company bill: Cancel stops the print; OK writes its payable
// title and 'I' and prints the page to the file chosen.
TEST_F(TelasFretes, PrintingAGroupCompanyBillAsksForItsTitles) {
    abre(1);
    seleciona({11});
    expect()
        .expectModal<TF_Fretes_CTRC_Titulo>([](TF_Fretes_CTRC_Titulo& f) {
            EXPECT_EQ(f.GroupBox1->Caption(), "Nota de Entrada");
            EXPECT_FALSE(f.GroupBox2->isVisible());
            // Cancelling must stop the print before anything is written, so the bill stays 'P' and
            // can be printed again below.
            f.B_Cancela->Click();
        })
        .expect(ui::Prompt::Information, "Processo Cancelado!\nO frete não será impresso.");
    lista->B_Print->Click();
    expect().verify();
    EXPECT_EQ(situacao(11), "P");

    // 400 characters exceed the 390 that are printed. The insurer is cleared next, so that no text
    // of its own joins the observation and the count of Z stays exact.
    exec("UPDATE KARVO_PEC.FRETE_CTRC SET OBSERVACAO = :O WHERE ID_FRETE_CTRC = 11", {{"O", QString(400, QChar('Z'))}});
    exec("UPDATE KARVO_PEC.FRETE_CTRC SET SEGURADORA = NULL, NUMERO_RNTRC = NULL WHERE ID_FRETE_CTRC = 11");
    lista->FiltrarTipo();
    seleciona({11});
    const QString arquivo = dir.file("ctrc.txt");
    expect()
        .expectModal<TF_Fretes_CTRC_Titulo>([](TF_Fretes_CTRC_Titulo& f) {
            EXPECT_EQ(f.Edit1->Text(), "10") << "the cargo nature fixes the cost object";
            EXPECT_TRUE(f.Edit1->ReadOnly());
            f.B_OK->Click();
        })
        .expectModal<TF_RDprintSetup>([arquivo](TF_RDprintSetup& f) {
            f.rgDestino->setItemIndex(int(textprint::Destino::ArquivoTexto));
            f.edtArquivo->setText(arquivo);
            f.B_OK->Click();
        });
    lista->B_Print->Click();
    expect().verify();
    EXPECT_EQ(situacao(11), "I");
    // Joining through SEQUENCIAL_TITULO_PAGAR proves that the bill points at its title, and not
    // just that such a title exists.
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR T JOIN KARVO_PEC.FRETE_CTRC F "
              "ON F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR WHERE F.ID_FRETE_CTRC = 11 AND T.VALOR = 196"),
        1);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    // Lines are read by index up to 45, so a shorter page has to stop the test here.
    ASSERT_GE(linhas.size(), 46);
    EXPECT_EQ(linhas[21].mid(14, 1), "X") << "paid: line 22, column 15";
    EXPECT_EQ(linhas[39].mid(58).trimmed(), QString(54, QChar('Z')));
    EXPECT_EQ(linhas[45].mid(56).trimmed(), QString(56, QChar('Z')));
    EXPECT_EQ(linhas.join("").count('Z'), 390);
}

TEST_F(TelasFretes, ThePreviewChangesNothingAndCannotPrint) {
    abre(1);
    seleciona({11});
    expect().expectModal<TF_RDprintPreview>([](TF_RDprintPreview& f) {
        // A preview writes neither the title nor the 'I', so printing from it would put out a page
        // for a bill still pending.
        EXPECT_FALSE(f.B_Imprime->isEnabled());
        f.B_Sair->Click();
    });
    lista->B_Visualiza->Click();
    expect().verify();
    EXPECT_EQ(situacao(11), "P");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN "
                    "(SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.FRETE_CTRC)"),
              0);
    // A print routine named in the configuration is not among the plug-in's own.
    exec("UPDATE KARVO.CONFIG_KARVO SET IMPRIME_CTRC = ' ImprimeCTRCCliente '");
    seleciona({11});
    // The configured name matches no known routine, so the preview ends with this error and the
    // bill stays as it was.
    expect().expect(ui::Prompt::Error,
                    "Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes "
                    "Rodoviário de Cargas!");
    lista->B_Visualiza->Click();
    expect().verify();
    EXPECT_EQ(situacao(11), "P");
}

TEST_F(TelasFretes, TheCteReleaseNeedsNotesAndAnAuthorisedBillStaysReleased) {
    abre(2);
    seleciona({22});
    // Bill 22 has no transported notes, and that check comes before the release, so LIBERADO stays
    // 0.
    expect().expect(ui::Prompt::Error, "não há notas transportadas cadastradas!");
    lista->b_liberar_emissao->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT LIBERADO FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 22"), 0);

    seleciona({21});
    // One button serves both directions: its caption follows the selected bill, and 21 is already
    // released.
    EXPECT_EQ(lista->b_liberar_emissao->Caption(), "Libera&r p/ Alteração");
    // The clerk confirms first and is refused afterwards, because the bill is already authorised.
    expect()
        .expect(ui::Prompt::Question, "Deseja Liberar o Frete para alteração ???", mrYes)
        .expect(ui::Prompt::Error, "Não é possível Alterar o CTRC, pois o CTRC já está autorizado!");
    lista->b_liberar_emissao->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT LIBERADO FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 21"), 1);
}

// Bill 21 carries an NF-e: a model 1A note is refused and the dialog stays open.
TEST_F(TelasFretes, ANoteOfAnotherModelIsRefused) {
    abre(2);
    ASSERT_TRUE(lista->Q_Fretes->Locate("ID_FRETE_CTRC", 21, {}));
    // The detail is created without being shown, just for its notes dataset and its note dialog.
    // The list behind it must already stand on bill 21.
    auto* d = TForm::Create<TF_Fretes_CTRC_Detalhe>(lista);
    d->AbreNotas();
    ASSERT_EQ(d->Q_FreteCTRCNota->RecordCount(), 1);
    EXPECT_EQ(d->Q_FreteCTRCNota->FieldByName("MODELO_DESCRICAO")->AsString(), "NFe");
    expect()
        .expectModal<TF_Frete_CTRC_Nota>([](TF_Frete_CTRC_Nota& f) {
            TDataSet* n = f.DS_FreteCTRCNota->DataSet();
            EXPECT_EQ(n->FieldByName("MODELO_NF")->AsString(), "55") << "a new note starts as an own NF-e";
            EXPECT_EQ(n->FieldByName("NOTA_FISCAL_PROPRIA")->AsInteger(), 1);
            n->FieldByName("NUMERO_DOCUMENTO")->setValue(77);
            n->FieldByName("MODELO_NF")->setValue("1A");
            // Setting the field does not fire the control's change, so the handler is called by
            // hand. The typed number belonged to the former model and is dropped.
            f.EspecieChange();
            EXPECT_TRUE(n->FieldByName("NUMERO_DOCUMENTO")->IsNull()) << "switching the model clears what was typed";
            EXPECT_TRUE(f.Panel_1A->isVisible());
            EXPECT_THROW(f.B_Grava->Click(), EAbort);
            EXPECT_TRUE(f.isVisible());
            f.B_Sair->Click();
        })
        .expect(ui::Prompt::Error, "pois já existe(m) nota(s) cadastras com a espécie NFe!")
        .expect(ui::Prompt::Question, "Dados alterados", mrNo);
    d->F_Frete_CTRC_Nota->NovoRegistro(d->Q_FreteCTRCNota);
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = 21"), 1);
    d->Free();
}

TEST_F(TelasFretes, AddingANoteToANewBillSavesTheBillFirst) {
    abre(1);
    expect()
        .expectModal<TF_Fretes_CTRC_Detalhe>([](TF_Fretes_CTRC_Detalhe& d) {
            // A note row refers to its bill, so the bill has to be saved first. The missing sender
            // stops that save, and with it the note.
            EXPECT_THROW(d.B_AdicionaNota->Click(), EAbort) << "a bill without parties is not saved";
            d.B_Sair->Click();
        })
        .expect(ui::Prompt::Information, "O campo Entidade do Remetente não foi informado!")
        .expect(ui::Prompt::Question, "Dados alterados", mrNo);
    lista->B_Novo->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = 1"), 3);
}

TEST_F(TelasFretes, TheTitlesDialogRefusesAPastDueDateAndShowsOnlyTheReceivableForAnOutsidePayer) {
    abre(1);
    seleciona({12});
    // The dialog is opened here without the printing that otherwise leads to it, so the list's
    // titulos and decisao, which it works on, are filled first.
    lista->titulos = DadosTitulosIniciais();
    lista->decisao = DecideTitulos(*session, 12);
    ASSERT_TRUE(lista->decisao.terceiros);
    expect()
        .expectModal<TF_Fretes_CTRC_Titulo>([](TF_Fretes_CTRC_Titulo& f) {
            EXPECT_FALSE(f.GroupBox1->isVisible());
            EXPECT_TRUE(f.GroupBox2->isVisible());
            EXPECT_EQ(f.Edit3->Text(), "1") << "the company's charge species";
            EXPECT_EQ(f.Lb_Edit4->Caption(), "Receitas Financeiras") << "a sender outside region 'DE'";
            // Both dates go through VencimentoExit, but a single message is queued: today passes
            // and yesterday is refused.
            f.Vencimento_Receber->setDate(hostdb::clock::today());
            f.VencimentoExit(f.Vencimento_Receber);
            f.Vencimento_Receber->setDate(hostdb::clock::today().addDays(-1));
            f.VencimentoExit(f.Vencimento_Receber);
            f.B_OK->Click();
        })
        .expect(ui::Prompt::Information, "Data Inválida para o Vencimento");
    auto* f = TForm::Create<TF_Fretes_CTRC_Titulo>(lista);
    f->ShowModal();
    f->Free();
    expect().verify();
    // The dialog hands its values back through the list's titulos.
    EXPECT_EQ(lista->titulos.especie_cobranca_receber, "1");
}

// The notes list offers "CTRC" once every live note has a bill, and opens them.
TEST_F(TelasFretes, TheShipmentNotesOpenTheirBills) {
    // The notes form takes its shipment from the shared context, which is therefore set before the
    // form is created.
    DefineContexto(LeContextoRomaneio(*session, 8802));
    auto* notas = TForm::Create<TF_Nota_Faturada>(nullptr);
    notas->FormShow(notas);
    EXPECT_EQ(notas->B_Gerar_CTRC->Caption(), "CTRC");
    EXPECT_TRUE(notas->B_Gerar_CTRC->isEnabled());
    notas->DBGrid1->SelectedRows.setCurrentRowSelected(true);
    QStringList vistos;
    expect()
        .expectModal<TF_Nota_Faturada_CTRC>([](TF_Nota_Faturada_CTRC& f) {
            EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
            EXPECT_TRUE(f.RadioGroup1->button(1)->isEnabled());
            f.SpeedButton2->Click();
        })
        .expectModal<TF_Fretes_CTRC>([&vistos](TF_Fretes_CTRC& f) {
            for (f.Q_Fretes->First(); !f.Q_Fretes->Eof(); f.Q_Fretes->Next())
                vistos << f.Q_Fretes->FieldByName("NUMERO_CTRC")->AsString();
            f.B_Sair->Click();
        });
    notas->B_Gerar_CTRC->Click();
    expect().verify();
    EXPECT_EQ(vistos, (QStringList{"2001", "2002"}));
    notas->FormDestroy(notas);
    notas->Free();

    // The first context is cleared before shipment 8801 takes its place. It is cleared again at
    // the end, because it outlives the form and would reach whatever runs next.
    LimpaContexto();
    DefineContexto(LeContextoRomaneio(*session, 8801));
    notas = TForm::Create<TF_Nota_Faturada>(nullptr);
    notas->FormShow(notas);
    // Here at least one live note still has no bill, so the button offers to generate.
    EXPECT_EQ(notas->B_Gerar_CTRC->Caption(), "Gerar CTRC");
    EXPECT_TRUE(notas->B_Gerar_CTRC->isEnabled());
    notas->FormDestroy(notas);
    notas->Free();
    LimpaContexto();
}

}  // namespace
