// "Detalhes da Nota Fiscal de Saída Manual" over the list's note dataset on
// the demo plant: a new sale numbered by its category and saved whole, the
// page change that saves and generates the titles once, the refusals that
// keep the note open, the closing question and the locked numbering.
#include "invoices/detail/nota_avulsa_detalhe.h"
#include "invoices/item_form/nota_avulsa_detalhe_item.h"
#include "invoices/list/nota_avulsa.h"
#include "invoices/tax_lines/dialog/nota_avulsa_detalhe_tributacao.h"

#include "tests/invoices/detail/nota_avulsa_detalhe_test.h"
#include "tests/support/fault_harness.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

namespace {

using karvo_test::Detalhe;

TEST_F(Detalhe, ANewSaleTakesItsCategorysNumberAndIsSavedWhole) {
    // The last number used by company 1 for type NS plus one; NVL makes the first proposal 1 when
    // there is no row yet.
    const double proposto =
        scalar("SELECT NVL(MAX(ULTIMO_NUMERO), 0) + 1 FROM KARVO_MAT.NUMERACAO_NFE WHERE CODIGO_EMPRESA = 1 "
               "AND TIPO = 'NS'")
            .toDouble();
    const int antes = conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA");
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_MAT.NUMERACAO_NFE"});
    // Faults wait for arm(), called right before the save click and lifted right after it. Opening
    // the form and typing run undisturbed, so a failure belongs to the save.
    h.armLater = true;
    int corrida = 0;
    // Every run needs a fresh start. The old script is dropped, from the second run on one whose
    // callback ignores its text takes its place, and the list is built again so that no half-typed
    // note of a failed run is left in its dataset.
    h.reset = [&] {
        script.reset();
        if (corrida++ > 0) script = std::make_unique<ui::testing::Script>([](const QString&) {});
        fechaLista();
        abreLista();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // A failed save adds no note at all, a good one exactly one.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA"), antes + (r.failed ? 0 : 1));
        if (r.failed) return;
        // Client and remark pick out the new note. Of the values compared, UF comes with the
        // client and 7601 is the payment condition's key, found from the typed code 306090;
        // neither was typed as such.
        EXPECT_EQ(scalar("SELECT ORIGEM || '|' || ESPECIE || '|' || SERIE || '|' || TO_CHAR(NOTA_SAIDA) || '|' || UF || "
                         "'|' || FINALIDADE_EMISSAO || '|' || TIPO_FRETE || '|' || TO_CHAR(SEQUENCIAL_CONDICAO_PAGAMENTO) "
                         "|| '|' || TO_CHAR(VALOR_TOTAL) FROM KARVO_MAT.NOTA_SAIDA WHERE CODIGO_CLIENTE = 7601 "
                         "AND OBSERVACOES_CORPO = 'Sebo em blocos'")
                      .toString(),
                  QString("M|NF|1|%1|MT|1|C|7601|900").arg(proposto));
    };
    h.run([&] {
        novo([&](TF_Nota_Avulsa_Detalhe& e) {
            EXPECT_EQ(valor(e, "SITUACAO_NOTA").toString(), "P");
            poe(e, "CODIGO_CLIENTE", 7601);
            // Setting a field from code does not move the focus, so the exit handlers, which look
            // up names and keys, are called by hand after each value.
            e.DBEdit1Exit(e.DBEdit1);
            EXPECT_EQ(valor(e, "RAZAO_SOCIAL_CLIENTE").toString(), "Curtume Cuiabano Ltda");
            poe(e, "SEQUENCIAL_CATEGORIA_PEDIDO", 7601);
            e.DBEdit17Exit(e.DBEdit17);
            // Proposed only: nothing of the numbering is taken yet.
            EXPECT_EQ(valor(e, "NOTA_SAIDA").toDouble(), proposto);
            EXPECT_EQ(valor(e, "DESCRICAO_CATEGORIA").toString(), "Venda de Subprodutos");
            // An ordinary sale refers to no other note, so that panel stays away.
            EXPECT_TRUE(e.PainelNotaReferencia->isHidden());
            poe(e, "TOTAL_PRODUTOS", 900);
            poe(e, "VALOR_TOTAL", 900);
            poe(e, "CODIGO_CONDICAO_PAGAMENTO", "306090");
            e.DBEdit11Exit(e.DBEdit11);
            EXPECT_EQ(valor(e, "DESCRICAO_CONDICAO_PAGAMENTO").toString(), "30/60/90 dias");
            poe(e, "OBSERVACOES_CORPO", "Sebo em blocos");
            // From here to disarm() the harness may make the writes fail.
            h.arm();
            e.B_Grava->Click();
            h.disarm();
        });
    });
    EXPECT_GT(h.failures(), 0);
}

// Changing the page is itself a save: it posts the note and goes back to editing. Entering the
// titles page then generates the titles if there are none, so the order of the page changes below
// matters.
TEST_F(Detalhe, LeavingThePageSavesTheNoteAndTheTitlesPageGeneratesThemOnce) {
    altera(4101, [&](TF_Nota_Avulsa_Detalhe& e) {
        EXPECT_EQ(e.MainTable->State(), dsEdit);
        EXPECT_FALSE(e.DBEdit1->ReadOnly()) << "no title yet: the client may change";
        poe(e, "OBSERVACOES_CORPO", "Sebo bovino refinado");
        // No save button is pressed. The remark read back from the table got there through the
        // page change.
        e.PageControl1->setActivePage(e.TabSheet2);
        EXPECT_EQ(e.MainTable->State(), dsEdit) << "saved and back in edit";
        EXPECT_EQ(scalar("SELECT OBSERVACOES_CORPO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7601").toString(),
                  "Sebo bovino refinado");
        e.PageControl1->setActivePage(e.TabSheet4);
        EXPECT_EQ(e.Q_Titulo_Receber->RecordCount(), 3);
        EXPECT_TRUE(e.DBEdit1->ReadOnly()) << "titles lock the client";
        // Leaving and entering again runs the same page change a second time; the count must stay
        // at 3 and not become 6.
        e.PageControl1->setActivePage(e.TabSheet1);
        e.PageControl1->setActivePage(e.TabSheet4);
        EXPECT_EQ(e.Q_Titulo_Receber->RecordCount(), 3) << "entering again generates nothing more";
        e.PageControl1->setActivePage(e.TabSheet6);
        e.Close();
    });
    // Counted in the table too, as the form's dataset alone would not show titles it had not read.
    EXPECT_EQ(titulos(7601), 3);
    // The list stands on the note again, read anew.
    EXPECT_EQ(lista->Q_Nota_Saida->FieldByName("OBSERVACOES_CORPO")->AsString(), "Sebo bovino refinado");
}

// Another session writes note 7601 while its detail is open: the detail's save
// keeps the columns it did not change and refuses, writing nothing, the one
// changed on both sides.
TEST_F(Detalhe, ASaveKeepsOtherSessionsColumnsAndRefusesOneChangedOnBothSides) {
    // Oracle shows a session just what others have committed. Reading through the sibling
    // therefore proves that the detail's save was committed, not merely posted.
    auto outra = session->openSibling();
    auto nota = [&](const char* coluna) {
        return outra
            ->scalar(QStringLiteral("SELECT %1 FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7601").arg(coluna))
            .toString();
    };
    altera(4101, [&](TF_Nota_Avulsa_Detalhe& e) {
        // This runs after the detail has read the note, so the form holds old values of both
        // columns when it saves.
        outra->execute("UPDATE KARVO_MAT.NOTA_SAIDA SET PLACA_VEICULO = 'OUT1A23', MARCA = 'da outra tela' "
                       "WHERE SEQUENCIAL_NOTA_SAIDA = 7601");
        poe(e, "OBSERVACOES_CORPO", "desta tela");
        e.B_Grava->Click();
    });
    EXPECT_EQ(nota("OBSERVACOES_CORPO"), "desta tela");
    // The form's stale plate and brand were not written back: a save sends the columns changed in
    // the form and leaves the rest of the row alone.
    EXPECT_EQ(nota("PLACA_VEICULO"), "OUT1A23");
    EXPECT_EQ(nota("MARCA"), "da outra tela");

    // The same again, except that now both sides change OBSERVACOES_CORPO. MARCA is typed as well,
    // to see that a refusal covers the whole save.
    altera(4101, [&](TF_Nota_Avulsa_Detalhe& e) {
        outra->execute("UPDATE KARVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'da outra tela' "
                       "WHERE SEQUENCIAL_NOTA_SAIDA = 7601");
        poe(e, "OBSERVACOES_CORPO", "de novo desta tela");
        poe(e, "MARCA", "desta tela");
        try {
            e.B_Grava->Click();
            ADD_FAILURE() << "saved over another session's change";
        } catch (const std::exception& x) {
            // The message names the columns concerned, so the user knows which values to compare.
            EXPECT_TRUE(QString::fromUtf8(x.what()).contains(
                QString::fromUtf8("outro usuário depois de lido (OBSERVACOES_CORPO, MARCA)")))
                << x.what();
        }
        EXPECT_EQ(e.MainTable->State(), dsEdit) << "the typed values stay";
        // The refused values are still pending in the form, and the modal call returns once they
        // are dropped and the form is closed.
        desiste(e);
    });
    EXPECT_EQ(nota("OBSERVACOES_CORPO"), "da outra tela");
    // Had the save gone column by column, the typed brand would have been stored although the
    // remark was refused.
    EXPECT_EQ(nota("MARCA"), "da outra tela");
}

// One new note goes through the refusals in turn and keeps its values between them, so a later
// step relies on the client and category set earlier. The prompts are announced before the action
// that raises them.
TEST_F(Detalhe, RefusalsKeepTheNoteOpenAndWriteNothing) {
    const int antes = conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA");
    novo([&](TF_Nota_Avulsa_Detalhe& e) {
        // No client: the page stays.
        expect().expect(ui::Prompt::Information, QString::fromUtf8("Cliente não informado"));
        // The change tries to save, is refused for lack of a client and puts the first page back.
        e.PageControl1->setActivePage(e.TabSheet2);
        EXPECT_EQ(e.PageControl1->ActivePage(), e.TabSheet1);
        // An inactive client is refused at its exit.
        poe(e, "CODIGO_CLIENTE", 7605);
        expect().expect(ui::Prompt::Error, "Esse Cliente encontra-se inativado");
        // EAbort stops the exit after the message has been shown, which holds the user at the
        // client field.
        EXPECT_THROW(e.DBEdit1Exit(e.DBEdit1), EAbort);
        // A blocked client on a sale: the save is refused.
        poe(e, "CODIGO_CLIENTE", 7604);
        // A blocked client passes this exit, unlike an inactive one. The refusal comes at the
        // save, once the sale's category is known.
        e.DBEdit1Exit(e.DBEdit1);
        poe(e, "SEQUENCIAL_CATEGORIA_PEDIDO", 7601);
        e.DBEdit17Exit(e.DBEdit17);
        expect().expect(ui::Prompt::Box, "Cliente bloqueado", IDOK);
        EXPECT_ANY_THROW(e.B_Grava->Click());
        // Still inserting: the note was not posted and can be corrected.
        EXPECT_EQ(e.MainTable->State(), dsInsert);
        // So is a page change, which stays on the body.
        expect().expect(ui::Prompt::Box, "Cliente bloqueado", IDOK);
        // The handler is called directly, as the page control would do after a change.
        EXPECT_ANY_THROW(e.PageControl1->OnChange(e.PageControl1));
        // Unknown weighing and order only tell.
        poe(e, "ID_PESAGEM", 7602);
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Pesagem Balanção informada foi Cancelada"));
        // A cancelled weighing gives a message and empties the field but throws nothing, so typing
        // can go on.
        e.DBEdit15Exit(e.DBEdit15);
        EXPECT_TRUE(valor(e, "ID_PESAGEM").isNull());
        poe(e, "ID_PESAGEM", 7601);
        e.DBEdit15Exit(e.DBEdit15);
        // A valid weighing hands its vehicle's plate to the note.
        EXPECT_EQ(valor(e, "PLACA_VEICULO").toString(), "QBA1C23");
        poe(e, "NUMERO_PEDIDO", 99999);
        expect().expect(ui::Prompt::Error, "Pedido inexistente!");
        e.DBEdit6Exit(e.DBEdit6);
        // An invoiced order is none to link; an open one gives its keys.
        poe(e, "NUMERO_PEDIDO", 58801);
        expect().expect(ui::Prompt::Error, "Pedido inexistente!");
        e.DBEdit6Exit(e.DBEdit6);
        // The number typed, 58801, stays the same and just the order's status changes. The exit
        // that refused it now finds it and fills in its key, 8801.
        exec("UPDATE KARVO_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 8801");
        e.DBEdit6Exit(e.DBEdit6);
        EXPECT_EQ(valor(e, "SEQUENCIAL_PEDIDO").toInt(), 8801);
        desiste(e);
    });
    // Nothing of the note reached the table, neither through the refused saves nor when the form
    // was given up.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA"), antes);
}

// The save button closes the note, and with a collection species but no title it first asks
// whether to generate them. The category can switch both the question and the generation off.
TEST_F(Detalhe, ClosingOffersTitlesUnlessTheCategoryForbidsThem) {
    // The open note with a collection species and no title: Yes generates them.
    altera(4101, [&](TF_Nota_Avulsa_Detalhe& e) {
        poe(e, "ID_ESPECIE_COBRANCA", 1);
        e.DBEdit12Exit(e.DBEdit12);
        EXPECT_EQ(valor(e, "DESCRICAO_ESPECIE_COBRANCA").toString(), "Carteira");
        // The question is answered with Yes, so the generation runs as part of the closing.
        expect().expect(ui::Prompt::Question, QString::fromUtf8("Não existe título gerado para esta nota!"), mrYes);
        e.B_Grava->Click();
    });
    EXPECT_EQ(titulos(7601), 3);
    // The titles have to add up to the note: three equal parts of 3250 would be 1083.33 each and
    // leave a cent over, so the sum is checked as well as the count.
    EXPECT_EQ(scalar("SELECT SUM(T.VALOR) FROM KARVO_FIN.TITULO_RECEBER T JOIN KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                     "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = 7601")
                  .toDouble(),
              3250.0);
    // A category without titles asks nothing and its page generates none.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 7614, SEQUENCIAL_CONDICAO_PAGAMENTO = 7601, "
         "ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 7602");
    // The note was changed behind the list's back. Searching again makes the list read it anew,
    // since the detail works on the list's dataset.
    lista->B_LocalizaClick(nullptr);
    altera(4102, [&](TF_Nota_Avulsa_Detalhe& e) {
        // The value 2 is the setting under which no titles are made: entering their page leaves it
        // empty, and closing raises no question.
        EXPECT_EQ(e.vObrigatorioTituloReceber, 2);
        e.PageControl1->setActivePage(e.TabSheet4);
        EXPECT_EQ(e.Q_Titulo_Receber->RecordCount(), 0);
        e.Close();
    });
    EXPECT_EQ(titulos(7602), 0);
}

// The parameter locks the controls, not the dataset: the test can still set the series through the
// field and ask for a proposal.
TEST_F(Detalhe, ControlledNumberingLocksTheNumberAndTheProposalRestoresTheShownOne) {
    // Set before the detail opens, which is when the form's controls take their state.
    exec("UPDATE KARVO_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    // Another note of series 2 stored meanwhile.
    exec("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ORIGEM, NOTA_SAIDA, ESPECIE, SERIE, "
         "DATA_EMISSAO, DATA_SAIDA, CODIGO_INDICE, TOTAL_PRODUTOS) VALUES (7690, 1, 'M', 999999, 'NF', '2', SYSDATE, "
         "SYSDATE, 1, 0)");
    altera(4101, [&](TF_Nota_Avulsa_Detalhe& e) {
        for (TDBEdit* c : {e.DBEdit2, e.DBEdit4, e.DBEdit5, e.DBEdit8}) EXPECT_TRUE(c->ReadOnly()) << c->objectName().toStdString();
        poe(e, "SERIE", "2");
        // The highest number of series 2 is 999999 and the next would be 1000000. A number ending
        // in six zeros is passed over, which gives 1000001.
        e.SugereNumeroNota(e.DBEdit5);
        EXPECT_EQ(valor(e, "NOTA_SAIDA").toDouble(), 1000001.0) << "six zeros are skipped";
        poe(e, "SERIE", "1");
        // Back on the series the note was opened with, the proposal is its own 4101, not the next
        // free number, so trying another series costs the note nothing.
        e.SugereNumeroNota(e.DBEdit5);
        EXPECT_EQ(valor(e, "NOTA_SAIDA").toDouble(), 4101.0);
        desiste(e);
    });
}

TEST_F(Detalhe, ANoteOfAStockTransferChangesOnlyItsNumberObservationsAndTransport) {
    // One row naming the note in TRANSFERENCIA is enough to make it a transfer's note; nothing in
    // the note itself changes.
    exec("INSERT INTO KARVO_MAT.TRANSFERENCIA (ID_TRANSFERENCIA, SEQUENCIAL_NOTA_SAIDA, DATA) VALUES (1, 7601, SYSDATE)");
    lista->B_LocalizaClick(nullptr);
    altera(4101, [&](TF_Nota_Avulsa_Detalhe& e) {
        // Client, category, DBEdit10 and the total are closed to typing, while the number,
        // volumes, plate and remarks below stay open.
        for (TDBEdit* c : {e.DBEdit1, e.DBEdit17, e.DBEdit10, e.DBEdit_ValorTotal}) EXPECT_TRUE(c->ReadOnly());
        for (TDBEdit* c : {e.DBEdit14, e.DBEdit_Volumes, e.DBEdit_Placa}) EXPECT_FALSE(c->ReadOnly());
        EXPECT_FALSE(e.DBMemo1->ReadOnly());
        // Saving remains possible for the open fields, but a further note cannot be started from
        // here.
        EXPECT_TRUE(e.B_Grava->isEnabled());
        EXPECT_FALSE(e.B_Novo->isEnabled());
        poe(e, "OBSERVACOES_CORPO", "Transferida para a filial");
        e.B_Grava->Click();
    });
    EXPECT_EQ(scalar("SELECT OBSERVACOES_CORPO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7601").toString(),
              "Transferida para a filial");
}

TEST_F(Detalhe, AComplementCategoryShowsTheReferencedNoteAndKeepsAnAdjustment) {
    // Enter and exit are called in pairs, as moving the focus would do. The exit applies the
    // category's defaults when the category was changed in between, and the second pair, without a
    // change, shows that it then leaves the typed values alone.
    altera(4101, [&](TF_Nota_Avulsa_Detalhe& e) {
        e.DBEdit17Enter(e.DBEdit17);
        poe(e, "SEQUENCIAL_CATEGORIA_PEDIDO", 7602);
        e.DBEdit17Exit(e.DBEdit17);
        EXPECT_FALSE(e.PainelNotaReferencia->isHidden());
        EXPECT_TRUE(e.PainelCupomFiscal->isHidden());
        // The form grows to make room for the panel of the referenced note; the rural-producer
        // category below brings it to 660.
        EXPECT_EQ(e.height(), 700);
        EXPECT_EQ(valor(e, "FINALIDADE_EMISSAO").toString(), "2");
        // The reference starts out with the note's own species.
        EXPECT_EQ(valor(e, "ESPECIE_REFERENCIADA").toString(), valor(e, "ESPECIE").toString());
        poe(e, "FINALIDADE_EMISSAO", "3");
        e.DBEdit17Enter(e.DBEdit17);
        e.DBEdit17Exit(e.DBEdit17);
        EXPECT_EQ(valor(e, "FINALIDADE_EMISSAO").toString(), "3") << "an adjustment survives the exit";
        // A rural-producer category takes the parameters' species and series.
        e.DBEdit17Enter(e.DBEdit17);
        poe(e, "SEQUENCIAL_CATEGORIA_PEDIDO", 7604);
        e.DBEdit17Exit(e.DBEdit17);
        EXPECT_EQ(valor(e, "ESPECIE").toString(), "NFe");
        EXPECT_EQ(valor(e, "SERIE").toString(), "920");
        EXPECT_EQ(e.height(), 660);
        desiste(e);
    });
}

}  // namespace

namespace {

// "Itens" and "Tributação" on the open note of series 92 (company 1, MT).
class DetalheItens : public Detalhe {
protected:
    void abre9201(const std::function<void(TF_Nota_Avulsa_Detalhe&)>& body) {
        // Located by the note's key, where altera() goes by its printed number.
        ASSERT_TRUE(lista->Q_Nota_Saida->Locate("SEQUENCIAL_NOTA_SAIDA", 9201));
        expect().expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& e) { body(e); });
        lista->B_Altera->Click();
        expect().verify();
    }
    // Reads the stored value, while valor() reads the form's dataset; comparing both shows whether
    // they are in step. The name is pasted into the SQL, so it must be a plain column name.
    QVariant daNota(const char* c) {
        return scalar(QString("SELECT %1 FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9201").arg(c));
    }
};

TEST_F(DetalheItens, AnAddedItemMovesTheNotesTotalsAndATypedTaxLineIsChecked) {
    abre9201([&](TF_Nota_Avulsa_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabSheet3);
        ASSERT_TRUE(e.B_AdicionaItem->isEnabled());
        expect().expectModal<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item& f) {
            invoices::ItemNotaAvulsa& i = f.item();
            // The detail lends the item form a hook for the length of the modal call. Through it,
            // saving an item brings the note's totals up to date.
            EXPECT_TRUE(bool(i.OnCommit)) << "ItemOnCommit while the add runs";
            EXPECT_EQ(i.item.v("MOTREDADREM").toInt(), 9);
            // The note has one item, so the new one is number 2; it also starts with the products
            // total so far, 3250.
            EXPECT_EQ(i.item.v("CONTADOR").toInt(), 2);
            EXPECT_DOUBLE_EQ(i.valorTotalProdutosNota, 3250);
            // Entering and leaving the code go around the change, so that leaving sees a new
            // product and loads its data.
            i.EntraCodigo();
            i.item.set("CODIGO_PRODUTO", "92011");
            i.SaiCodigo();
            i.item.set("SITUACAO_TRIBUTARIA_PIS", "01");
            // The price applies to the weight: 500 * 3 = 1500, and 3250 + 1500 = 4750. By the
            // quantity it would be 20 * 3 = 60.
            i.item.set("PESO", 500);
            i.item.set("QUANTIDADE", 20);
            i.item.set("VALOR_UNITARIO", 3);
            f.B_GravaClick();
        });
        e.B_AdicionaItem->Click();
        // The item form outlives the modal call and is reached here through its global pointer. A
        // hook left in it would go on calling into this note.
        EXPECT_FALSE(bool(F_Nota_Avulsa_Detalhe_Item->item().OnCommit)) << "the empty hook is back";
        EXPECT_EQ(e.Q_Item_Servico->RecordCount(), 2);
        EXPECT_NEAR(daNota("TOTAL_PRODUTOS").toDouble(), 4750, 1e-6);
        EXPECT_NEAR(valor(e, "TOTAL_PRODUTOS").toDouble(), 4750, 1e-6) << "the note row in step";
        EXPECT_NEAR(valor(e, "VALOR_TOTAL").toDouble(), 4750, 1e-6);
        // A save of the item form made elsewhere recalculates nothing.
        F_Nota_Avulsa_Detalhe_Item->item().item.set("PESO", 900);
        // With the hook empty this save touches the item alone. Recalculated, 900 * 3 would have
        // moved the total to 5950.
        F_Nota_Avulsa_Detalhe_Item->item().Grava();
        EXPECT_NEAR(daNota("TOTAL_PRODUTOS").toDouble(), 4750, 1e-6);

        // The generated line is locked in a company with NF-e.
        e.PageControl1->setActivePage(e.TabSheet5);
        ASSERT_FALSE(e.Q_Tributacao->IsEmpty());
        EXPECT_EQ(e.Q_Tributacao->FieldByName("ORIGEM")->AsString(), "A");
        EXPECT_FALSE(e.B_ModificaTributacao->isEnabled());
        EXPECT_FALSE(e.B_ExcluiTributacao->isEnabled());
        EXPECT_TRUE(e.B_Reprocessar->isVisible());
        // A typed line: COFINS is generated only; IRRF at 12 % on 1.000,05.
        expect().expectModal<TF_Nota_Avulsa_Detalhe_Tributacao>([&](TF_Nota_Avulsa_Detalhe_Tributacao& d) {
            EXPECT_EQ(d.AdrockDBRadioGroup2->ItemIndex(), 0);
            d.DBEdit1->setText("5101");
            d.DBEdit1Exit();
            EXPECT_EQ(d.NOME_NATUREZA_OPERACAO->Text(), d.linha.texto("NOME_NATUREZA_OPERACAO"));
            d.DBEdit3->setText("4");
            // Amounts are typed with a decimal comma. 1000,05 at 12 % is 120.006, which the exit
            // of the rate field rounds to 120,01.
            d.DBEdit4->setText("1000,05");
            d.DBEdit5->setText("12");
            d.DBEdit5Exit();
            EXPECT_EQ(d.DBEdit2->Text(), "120,01");
            expect().expect(ui::Prompt::Error, QString::fromUtf8("não é permitido cadastrar manualmente"));
            // The refusal comes when saving, not when the type is typed, and the dialog stays open
            // so that the type can be corrected.
            EXPECT_THROW(d.B_GravaClick(), EAbort);
            d.DBEdit3->setText("5");
            d.DBEdit3Exit();
            EXPECT_EQ(d.DESCRICAO_TIPO_IMPOSTO->Text(), "IRRF");
            EXPECT_FALSE(d.AdrockDBRadioGroup2->button(3)->isEnabled()) << "no substitution for IRRF";
            d.B_GravaClick();
        });
        e.B_AdicionaTributacao->Click();
        EXPECT_EQ(e.Q_Tributacao->FieldByName("CODIGO_TIPO_IMPOSTO")->AsInteger(), 5);
        EXPECT_NEAR(e.Q_Tributacao->FieldByName("IMPOSTO_DEBITADO")->AsFloat(), 120.01, 1e-9);
        EXPECT_TRUE(e.B_ModificaTributacao->isEnabled()) << "a typed line may change";
        e.B_Grava->Click();
    });
    // An empty ORIGEM marks a typed line, as against the 'A' of a generated one.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9201 "
                    "AND CODIGO_TIPO_IMPOSTO = 5 AND ORIGEM IS NULL"),
              1);
}

// Without NF-e and with the tax lines removed, saving an item asks before it generates them. Both
// changes are made before the note is opened.
TEST_F(DetalheItens, WithoutNFeTheFirstItemAsksAndARefusedSaveWritesNothing) {
    exec("UPDATE KARVO_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    exec("DELETE FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9201");
    const QVariant total = daNota("VALOR_TOTAL");
    abre9201([&](TF_Nota_Avulsa_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabSheet3);
        // A refused save: the message, the form stays, the hook is put back.
        expect().expectModal<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item& f) {
            // The smallest step past the limit of 100 in hundredths.
            f.item().item.set("ICMS_DIFERIDO", 100.01);
            expect().expect(ui::Prompt::Error, QString::fromUtf8("Porcentagem de ICMS Diferido não pode ser maior"));
            EXPECT_THROW(f.B_GravaClick(), EAbort);
            // The refused value is still in the form, so closing it asks about the change; No lets
            // it go without saving.
            expect().expect(ui::Prompt::Question, "Dados alterados", mrNo);
            f.Close();
        });
        e.B_ModificaItem->Click();
        // The hook has to go back after a refused and abandoned edit too, not just after a good
        // save.
        EXPECT_FALSE(bool(F_Nota_Avulsa_Detalhe_Item->item().OnCommit));
        EXPECT_EQ(daNota("VALOR_TOTAL"), total);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE ICMS_DIFERIDO > 100"), 0);
        // The same item saved: the reprocess question, Yes, the lines.
        expect().expectModal<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item& f) {
            f.item().item.set("PESO", 1500);
            expect().expect(ui::Prompt::Information, QString::fromUtf8("O sistema irá reprocessar a Tributação Saída"),
                            mrYes);
            f.B_GravaClick();
        });
        e.B_ModificaItem->Click();
        // The changed weight reaches the note's total through the hook, as an added item does.
        EXPECT_NEAR(daNota("TOTAL_PRODUTOS").toDouble(), 3900, 1e-6);
        e.PageControl1->setActivePage(e.TabSheet5);
        ASSERT_FALSE(e.Q_Tributacao->IsEmpty());
        EXPECT_TRUE(e.B_ModificaTributacao->isEnabled()) << "without NF-e a generated line may change";
        // Deleting the last item: its lines go, so the reprocess question
        // comes again; the header's products stay.
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        // The prompts are announced in the order they come: the deletion first, then the
        // reprocessing, answered with No this time.
        expect().expect(ui::Prompt::Information, QString::fromUtf8("O sistema irá reprocessar a Tributação Saída"),
                        mrNo);
        e.PageControl1->setActivePage(e.TabSheet3);
        e.B_ExcluiItem->Click();
        EXPECT_TRUE(e.Q_Item_Servico->IsEmpty());
        // With no item left there is nothing to modify.
        EXPECT_FALSE(e.B_ModificaItem->isEnabled());
        // A sum over no items would be 0 and wipe the header's 3900, so the recalculation leaves
        // the products total alone when the note is empty.
        EXPECT_NEAR(daNota("TOTAL_PRODUTOS").toDouble(), 3900, 1e-6) << "no items: the header's products stay";
        EXPECT_NEAR(daNota("VALOR_TOTAL").toDouble(), 3900, 1e-6);
        e.B_Grava->Click();
    });
}

}  // namespace
