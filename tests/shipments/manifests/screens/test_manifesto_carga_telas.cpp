// The cargo-manifest screens on the demo bill 101: a manifest made from the
// freight-bill list keeps its bill, its number is taken again when another
// session took it, loading twice leaves one item per note, printing marks
// 'I' only once the pages went out, and the row states.
#include "shipments/freight/screens/fretes_ctrc.h"
#include "shipments/manifests/screens/manifesto_carga.h"
#include "shipments/manifests/screens/manifesto_carga_detalhe.h"

#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <textprint/rdprint_setup.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QFile>

namespace {

using namespace shipments;

// Drives the real forms against the demo data. A test opens the list, the freight screen or both,
// and the form pointers stay null for what it did not open.
class TelasManifesto : public karvo_test::DemoTest {
protected:
    void TearDown() override {
        // The forms go before the base class tears down, while what it set up for them still
        // exists. Being members, they are freed even when an ASSERT ends a test early.
        if (lista) lista->Free();
        if (fretes) fretes->Free();
        DemoTest::TearDown();
    }
    void abre() {
        lista = TForm::Create<TF_ManifestoCarga>(nullptr);
        // Printed and cancelled rows must be ticked before FormShow loads the list, because the
        // tests look for manifests again after they have become 'I' or 'C'.
        lista->cbImpressos->setChecked(true);
        lista->cbCancelados->setChecked(true);
        lista->FormShow(lista);
    }
    void abreFretes() {
        fretes = TForm::Create<TF_Fretes_CTRC>(nullptr);
        fretes->editar_frete = 1;
        // The company list is opened before key 1 is chosen from it. Company, both ends of the
        // period and the state boxes are all set before FormShow, which must find bill 11 with
        // them.
        fretes->Q_Empresa->Open();
        fretes->DBLookupComboBox1->setKeyValue(1);
        fretes->AdrockDateTimeEdit1->setDate(hostdb::clock::today());
        fretes->AdrockDateTimeEdit2->setDate(hostdb::clock::today());
        for (TCheckBox* c : {fretes->cbPendentes, fretes->cbImpressos, fretes->cbCancelados}) c->setChecked(true);
        fretes->FormShow(fretes);
        // ASSERT_TRUE returns from the function it stands in, so this helper has to stay void.
        ASSERT_TRUE(fretes->Q_Fretes->Locate("ID_FRETE_CTRC", 11, {}));
        // Moving the cursor to a row does not select it. The buttons work on the selection, as the
        // messages after SelectedRows.Clear() show.
        fretes->DBGrid1->SelectedRows.setCurrentRowSelected(true);
    }
    QString situacao(int id) {
        return scalar("SELECT SITUACAO FROM KARVO_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :ID", {{"ID", id}})
            .toString();
    }
    // The set-up dialog sending the pages to a text file.
    std::function<void(TF_RDprintSetup&)> paraArquivo(const QString& arquivo) {
        // The path is captured by value: the handler runs later, when the dialog opens, and
        // callers pass temporaries that are gone by then.
        return [arquivo](TF_RDprintSetup& f) {
            f.rgDestino->setItemIndex(int(textprint::Destino::ArquivoTexto));
            f.edtArquivo->setText(arquivo);
            f.B_OK->Click();
        };
    }
    TF_ManifestoCarga* lista = nullptr;
    TF_Fretes_CTRC* fretes = nullptr;
};

// "&Manifesto" on bill 101: the new manifest keeps the bill without leaving
// the field; another session took the shown number, so the next is stored.
TEST_F(TelasManifesto, AManifestMadeFromTheBillKeepsItAndANumberOfItsOwn) {
    abreFretes();
    auto outra = session->openSibling();
    // The handler is only queued here. It runs inside the Click further down, once the form opens,
    // and verify() then confirms that it was used; it must be registered before the click.
    expect().expectModal<TF_ManifestoCargaDetalhe>([&](TF_ManifestoCargaDetalhe& f) {
        TDataSet* d = f.DS_MainTable->DataSet();
        EXPECT_EQ(d->FieldByName("NUMERO_MANIFESTO")->AsInteger(), 3) << "the highest of all companies plus 1";
        EXPECT_EQ(d->FieldByName("NUMERO_CTRC")->AsInteger(), 101);
        EXPECT_EQ(d->FieldByName("DATA_EMISSAO")->AsDateTime().date(), hostdb::clock::today());
        // Takes number 3 while the form is already showing it. Saving has to look for the number
        // again and stores 4.
        outra->execute(
            "INSERT INTO KARVO_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, SITUACAO, CODIGO_EMPRESA) "
            "VALUES (900, 3, 'G', 2)");
        // OnKeyPress changes the character it is handed, so 'a' comes back as 'A'. The text set on
        // the field next passes no key handler, yet it is stored as "ABC".
        QChar c('a');
        f.DBMemo_Observacao->OnKeyPress(f.DBMemo_Observacao, c);
        EXPECT_EQ(c, QChar('A'));
        d->FieldByName("OBSERVACAO")->setValue("abc");
        f.B_Grava->Click();
    });
    fretes->SpeedButton1->Click();
    expect().verify();
    // All the conditions sit in one WHERE, so a single wrong column turns the count into 0. The
    // issuing user is among them although the test never sets it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.MANIFESTO_CARGA WHERE NUMERO_MANIFESTO = 4 AND ID_FRETE_CTRC = 11 "
                    "AND SITUACAO = 'G' AND CODIGO_EMPRESA = 1 AND OBSERVACAO = 'ABC' AND USUARIO_EMISSAO IS NOT NULL"),
              1);

    // Without a selection: the Part's messages.
    fretes->DBGrid1->SelectedRows.Clear();
    // The prompts are listed in the order of the clicks: the first button speaks of one or more
    // bills, the second of a single one.
    expect()
        .expect(ui::Prompt::Information, "É necessário selecionar o(s) fretes !")
        .expect(ui::Prompt::Information, "É necessário selecionar o frete !");
    fretes->SpeedButton1->Click();
    fretes->SpeedButton2->Click();
    expect().verify();
}

TEST_F(TelasManifesto, LoadingTheNotesTwiceLeavesOneItemPerNote) {
    abre();
    ASSERT_TRUE(lista->Q_ManifestoCarga->Locate("ID_MANIFESTO_CARGA", 2, {}));
    expect().expectModal<TF_ManifestoCargaDetalhe>([](TF_ManifestoCargaDetalhe& f) {
        EXPECT_EQ(f.Q_Itens->RecordCount(), 0);
        // The second click must add nothing, and the item list must be reloaded by the button
        // itself, since the test reads RecordCount without refreshing.
        f.B_Notas->Click();
        f.B_Notas->Click();
        EXPECT_EQ(f.Q_Itens->RecordCount(), 2);
        f.B_Sair->Click();
    });
    lista->B_Altera->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 2"), 2);

    // A bill without notes: the message, and the manifest stays saved.
    exec("UPDATE KARVO_PEC.FRETE_CTRC SET NOTAS_MANIFESTO = NULL WHERE ID_FRETE_CTRC = 11");
    // The row is looked up again, so the test does not depend on where the closed dialog left the
    // cursor.
    ASSERT_TRUE(lista->Q_ManifestoCarga->Locate("ID_MANIFESTO_CARGA", 2, {}));
    expect()
        .expectModal<TF_ManifestoCargaDetalhe>([](TF_ManifestoCargaDetalhe& f) {
            // B_Grava is never clicked in this handler. B_Notas saves the pending edit before it
            // loads, and the refusal does not undo that save, which is why "NOVA" is found below.
            f.DS_MainTable->DataSet()->FieldByName("OBSERVACAO")->setValue("nova");
            f.B_Notas->Click();
            f.B_Sair->Click();
        })
        .expect(ui::Prompt::Information, "Nenhuma Nota Fiscal Encontrada para o Frete Informado!");
    lista->B_Altera->Click();
    expect().verify();
    EXPECT_EQ(scalar("SELECT OBSERVACAO FROM KARVO_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 2").toString(),
              "NOVA");
}

// Printing writes the pages, then 'I'; a cancelled set-up leaves 'G'.
TEST_F(TelasManifesto, PrintingMarksPrintedOnlyOnceThePagesWentOut) {
    // Gives manifest 2 a note of its own, so the bill's pages hold rows from both manifests.
    exec(
        "INSERT INTO KARVO_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA, VALOR_NOTA, "
        "ID_MANIFESTO_CARGA) VALUES (9, 88004, 8000, 2)");
    abre();
    ASSERT_TRUE(lista->Q_ManifestoCarga->Locate("ID_MANIFESTO_CARGA", 2, {}));
    EXPECT_TRUE(lista->B_Print->isEnabled());
    // Cancelling the set-up sends no page, so the state must still be 'G' afterwards; marking
    // before the dialog would fail here.
    expect().expectModal<TF_RDprintSetup>([](TF_RDprintSetup& f) { f.B_Cancelar->Click(); });
    lista->B_Print->Click();
    expect().verify();
    EXPECT_EQ(situacao(2), "G");

    const QString arquivo = dir.file("manifesto.txt");
    ASSERT_TRUE(lista->Q_ManifestoCarga->Locate("ID_MANIFESTO_CARGA", 2, {}));
    expect().expectModal<TF_RDprintSetup>(paraArquivo(arquivo));
    lista->B_Print->Click();
    expect().verify();
    EXPECT_EQ(situacao(2), "I");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n");
    ASSERT_GE(linhas.size(), 51);
    EXPECT_EQ(linhas[3].mid(150, 6), "000001") << "the first manifest's number heads the page";
    EXPECT_EQ(linhas[8].mid(24, 4), "5100");
    EXPECT_EQ(linhas[10].mid(24, 4), "5104");
    EXPECT_EQ(linhas[44].mid(113, 12), "Rondonópolis");

    // The freight list marks every manifest of the bill once its pages went out.
    exec("UPDATE KARVO_PEC.MANIFESTO_CARGA SET SITUACAO = 'G'");
    abreFretes();
    expect().expectModal<TF_RDprintSetup>([](TF_RDprintSetup& f) { f.B_Cancelar->Click(); });
    fretes->SpeedButton2->Click();
    expect().verify();
    // The UPDATE above put every manifest back to 'G', so a count of 0 shows that the cancelled
    // set-up marked none of them.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.MANIFESTO_CARGA WHERE SITUACAO = 'I'"), 0);
    expect().expectModal<TF_RDprintSetup>(paraArquivo(dir.file("fretes.txt")));
    fretes->SpeedButton2->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.MANIFESTO_CARGA WHERE SITUACAO = 'I'"), 2);

    // A bill without notes on manifests prints nothing and still marks printed.
    exec("DELETE FROM KARVO_PEC.ITEM_MANIFESTO_CARGA");
    exec("UPDATE KARVO_PEC.MANIFESTO_CARGA SET SITUACAO = 'G'");
    // The state was changed by SQL behind the list's back. Without a reload the row would still
    // count as printed, and B_Print is disabled for such a row.
    lista->Atualizar();
    ASSERT_TRUE(lista->Q_ManifestoCarga->Locate("ID_MANIFESTO_CARGA", 2, {}));
    // No dialog is expected this time: with no rows to print the set-up is not opened, and the
    // state changes all the same.
    lista->B_Print->Click();
    EXPECT_EQ(situacao(2), "I");
}

TEST_F(TelasManifesto, RowStatesCancelAndReturn) {
    abre();
    ASSERT_TRUE(lista->Q_ManifestoCarga->Locate("ID_MANIFESTO_CARGA", 1, {}));  // printed
    EXPECT_FALSE(lista->B_Altera->isEnabled());
    EXPECT_FALSE(lista->B_Exclui->isEnabled());
    EXPECT_FALSE(lista->B_Print->isEnabled());
    EXPECT_TRUE(lista->B_Libera->isEnabled());
    EXPECT_TRUE(lista->B_Cancela->isEnabled());
    // The answers are used in this order. The first click gets mrNo and must leave 'I'; the second
    // gets mrYes and cancels.
    expect()
        .expect(ui::Prompt::Question, "Deseja Realmente Cancelar o MANIFESTO ??", mrNo)
        .expect(ui::Prompt::Question, "Deseja Realmente Cancelar o MANIFESTO ??", mrYes);
    lista->B_Cancela->Click();
    EXPECT_EQ(situacao(1), "I");
    ASSERT_TRUE(lista->Q_ManifestoCarga->Locate("ID_MANIFESTO_CARGA", 1, {}));
    lista->B_Cancela->Click();
    expect().verify();
    EXPECT_EQ(situacao(1), "C");
    ASSERT_TRUE(lista->Q_ManifestoCarga->Locate("ID_MANIFESTO_CARGA", 1, {}));
    EXPECT_FALSE(lista->B_Cancela->isEnabled());
    expect().expect(ui::Prompt::Question, "Deseja Voltar o MANIFESTO para a Situação Gerada ??", mrYes);
    lista->B_Libera->Click();
    expect().verify();
    EXPECT_EQ(situacao(1), "G");

    // The boxes: only the generated ones.
    lista->cbImpressos->setChecked(false);
    lista->cbCancelados->setChecked(false);
    lista->Atualizar();
    // Manifest 1 has just returned to 'G' and 2 never left it, so both remain with only cbGeradas
    // ticked.
    EXPECT_EQ(lista->Q_ManifestoCarga->RecordCount(), 2);
    // With every box unticked the list is empty; no choice does not mean no filter.
    lista->cbGeradas->setChecked(false);
    lista->Atualizar();
    EXPECT_TRUE(lista->Q_ManifestoCarga->IsEmpty());
}

}  // namespace
