// The note editor's items and taxes on the demo plant: a description item
// typed in its dialog, the note's values and its regenerated taxes, a refused
// item that writes nothing, other taxes typed by hand, and a settlement note
// opened and closed unsaved.
#include "tests/entry_notes/notas_fixture.h"
#include "tests/support/fault_harness.h"

#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/items/nota_entrada_detalhe_item.h"
#include "entry_notes/list/nota_entrada.h"
#include "entry_notes/taxes/dialogs/nota_entrada_detalhe_tributacao.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>

#include <QRadioButton>

#include <functional>

namespace notas_test {
namespace {

// Drives the note list, the note editor and its item and tax dialogs through their datasets and
// handlers, then compares the tables with literal rows. The fixture owns one list form, mirrored
// in the global F_NotaEntrada. A test opens the list, locates a note and hands a callback to
// edita, which runs it inside the modal editor. Nested dialogs work the same way: the expectation
// is registered first, then the call that opens the dialog blocks until the callback has finished.
// Database checks come after edita returns, when the editor is closed.
class Itens : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        exec("UPDATE KARVO.CONFIG_KARVO SET METODO_PIS_COFINS = 'METODO_B'");
        // Note 5004's supplier is the demo's inactive one.
        exec("UPDATE KARVO_VEN.ENTIDADE SET ATIVA = 1 WHERE CODIGO_ENTIDADE = 3102");
    }
    void abreLista(bool automatica = false) {
        lista = F_NotaEntrada = TForm::Create<TF_NotaEntrada>(nullptr);
        lista->Show();
        if (automatica) lista->RadioButton2->click();
    }
    // Clears both pointers after freeing, so a second call does nothing to the form. The
    // all-or-nothing test relies on this, since it closes the list between runs and TearDown
    // closes it again.
    void fechaLista() {
        if (lista) lista->Free();
        lista = nullptr;
        F_NotaEntrada = nullptr;
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down.
        fechaLista();
        NotasTest::TearDown();
    }
    // Opens the current note in the editor and runs drive inside it. The list must already stand
    // on the wanted note, so callers locate it first.
    void edita(const std::function<void(TF_NotaEntradaDetalhe&)>& drive) {
        expect().expectModal<TF_NotaEntradaDetalhe>([drive](TF_NotaEntradaDetalhe& d) {
            drive(d);
            // A drive that saves may already have closed the editor; one that only looks leaves it
            // open, and the modal call would not return until it is closed.
            if (d.isVisible()) d.Close();
        });
        // The edit button is passed as the sender to the handler named for the new button, and the
        // note located in the list opens with its existing items.
        lista->B_NovoClick(lista->B_Altera);
        expect().verify();
    }
    // Types a taxed item in "KG" (by weight) with its PIS/COFINS data.
    static void digitaItem(TF_NotaEntradaDetalheItem& f, const char* unidade, double aliquotaIcms) {
        // Values go straight into the dataset, so no control loses focus and the exit handlers
        // have to be called by hand after the fields they depend on.
        TQuery* q = f.MainTable;
        q->FieldByName("DESCRICAO")->setValue(QString::fromUtf8("Ureia pecuária"));
        q->FieldByName("CODIGO_UNIDADE_MEDIDA")->setValue(unidade);
        f.UnidadeExit();
        // Weight and quantity differ on purpose: by weight the total is 40 × 3.333 = 133.32, by
        // quantity it would be 2 × 3.333 = 6.666.
        q->FieldByName("PESO")->setValue(40);
        q->FieldByName("QUANTIDADE")->setValue(2);
        q->FieldByName("VALOR_UNITARIO")->setValue(3.333);
        q->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->setValue("000");
        f.SituacaoIcmsExit();
        q->FieldByName("ALIQUOTA_ICMS")->setValue(aliquotaIcms);
        f.ValorUnitarioExit();
        q->FieldByName("SITUACAO_TRIBUTARIA_IPI")->setValue("49");
        f.SituacaoIpiExit();
        q->FieldByName("SITUACAO_TRIBUTARIA_PIS")->setValue("50");
        f.SituacaoPisExit();
        q->FieldByName("ALIQUOTA_PERCENTUAL_PIS")->setValue(1.65);
        // The flag picks the tax: false for PIS, true for COFINS. The COFINS situation is never
        // typed here, because it is expected to follow the one given for PIS.
        f.AliquotaPisExit(false);
        q->FieldByName("ALIQUOTA_PERCENTUAL_COFINS")->setValue(7.6);
        f.AliquotaPisExit(true);
        q->FieldByName("CODIGO_CLASSIFICACAO_FISCAL")->setValue("25010090");
        f.ClassificacaoExit();
    }

    TF_NotaEntrada* lista = nullptr;
};

// Note 5004 holds salt by weight (500 kg × 0.50) and its freight by quantity
// (1 × 60); a new item in "KG" is totalled by weight, the note follows.
TEST_F(Itens, ADescriptionItemTotalsTheNoteAndRegeneratesItsTaxes) {
    const QVariant n = nota(5004);
    // Changed before the list opens, so that the form reads the new state with the note.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET UF = 'GO' WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}});
    abreLista();
    ASSERT_TRUE(lista->MainTable->Locate("NOTA_ENTRADA", 5004, {}));
    edita([&](TF_NotaEntradaDetalhe& d) {
        EXPECT_TRUE(d.SpeedButton13->isEnabled());
        EXPECT_EQ(d.Q_ItemNota->RecordCount(), 2);
        expect().expectModal<TF_NotaEntradaDetalheItem>([](TF_NotaEntradaDetalheItem& f) {
            // These defaults are read before digitaItem, which overwrites the tax situation and
            // the PIS value.
            EXPECT_EQ(f.MainTable->FieldByName("CODIGO_BASE_CREDITO_PISCOFINS")->AsInteger(), 2);
            EXPECT_EQ(f.MainTable->FieldByName("CODIGO_TIPO_CREDITO_PISCOFINS")->AsInteger(), 6);
            EXPECT_EQ(f.MainTable->FieldByName("VALOR_PIS_NFE")->AsFloat(), 0);
            EXPECT_EQ(f.MainTable->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "041")
                << "a note of another UF: the outside-state nature's situation";
            digitaItem(f, "KG", 12);
            EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("Valor Total")->AsFloat(), 133.32) << "by weight";
            // The field still holds 2.19978 here; the saved row is compared further down as 2.2.
            EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_PIS_NFE")->AsFloat(), 133.32 * 1.65 / 100)
                << "shown as computed";
            f.B_GravaClick(f.B_Grava);
        });
        d.SpeedButton13Click(d.SpeedButton13);
        // The open note already follows the new item before it is saved: 250 + 60 + 133.32 =
        // 443.32, and 500 + 40 = 540 for the weight.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("TOTAL_PRODUTOS")->AsFloat(), 443.32);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("PESO_BRUTO")->AsFloat(), 540);
        d.B_GravaClick(d.B_Grava);
    });
    // Sorting by unit and then total fixes the row order. PIS is 133.32 × 1.65% = 2.19978, stored
    // as 2.2, and COFINS is 133.32 × 7.6% = 10.13232, stored as 10.13. The last column only tells
    // whether a fiscal classification was found, so the test does not depend on its id.
    EXPECT_EQ(linhas("SELECT CODIGO_UNIDADE_MEDIDA, VALOR_TOTAL_ITEM, VALOR_PIS_NFE, VALOR_COFINS_NFE, "
                     "SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_COFINS, NVL2(ID_CLASSIFICACAO_FISCAL, 'ncm', '-') "
                     "FROM KARVO_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY 1, 2",
                     {{"N", n}}),
              "KG:133.32:2.2:10.13:50:133.32:ncm KG:250:0:0:70:250:ncm UN:60:0:0:70:60:-")
        << "money to the cent; COFINS follows PIS";
    EXPECT_EQ(linhas("SELECT TOTAL_PRODUTOS, VALOR_TOTAL, DESPESAS_ACESSORIAS, PESO_BRUTO, PESO_LIQUIDO "
                     "FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                     {{"N", n}}),
              "443.32:443.32:0:540:540");
    // One row is expected for three items, as only the typed one carries a rate: 133.32 × 12% =
    // 15.9984, stored as 16.
    EXPECT_EQ(linhas("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO "
                     "FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                     {{"N", n}}),
              "1:2101:133.32:12:16")
        << "the ICMS row regenerated from the taxed item";
}

// The description grid's pop-up entries press the page's buttons, only while
// these are enabled.
TEST_F(Itens, PopUpEntriesPressThePagesButtonsWhileTheyAreEnabled) {
    abreLista();
    ASSERT_TRUE(lista->MainTable->Locate("NOTA_ENTRADA", 5004, {}));
    edita([&](TF_NotaEntradaDetalhe& d) {
        TMenuItem* adiciona = d.Adiciona1;
        EXPECT_EQ(adiciona->ShortCut(), ShortCut(Qt::Key_Insert, Qt::NoModifier));
        EXPECT_EQ(d.Exclui1->ShortCut(), ShortCut(Qt::Key_Delete, Qt::ControlModifier));
        bool aberto = false;
        expect().expectModal<TF_NotaEntradaDetalheItem>([&](TF_NotaEntradaDetalheItem& f) {
            aberto = f.MainTable->State() == dsInsert;
            // Dropping the pending insert first leaves nothing to ask about on closing; no
            // question is expected here.
            f.MainTable->Cancel();
            f.ModalResult = mrCancel;
        });
        adiciona->Click();
        EXPECT_TRUE(aberto) << "a new item in its dialog";
        // The menu entry itself stays untouched; only the button is disabled, and no second dialog
        // is registered for the click that follows.
        d.SpeedButton13->setEnabled(false);
        adiciona->Click();  // nothing opens
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                     {{"N", nota(5004)}})
                  .toInt(),
              2);
}

// A taxed situation without a rate is refused before anything is written,
// and so is an item missing its PIS/COFINS data; the item stays in edit.
TEST_F(Itens, ARefusedItemWritesNothing) {
    abreLista();
    const QVariant n = nota(5004);
    ASSERT_TRUE(lista->MainTable->Locate("NOTA_ENTRADA", 5004, {}));
    edita([&](TF_NotaEntradaDetalhe& d) {
        expect().expectModal<TF_NotaEntradaDetalheItem>([this](TF_NotaEntradaDetalheItem& f) {
            // Situation 000 with a rate of 0 is the refused combination; the rest of the item is
            // filled in so that the rate is the first thing to fail.
            digitaItem(f, "UN", 0);
            expect().expect(ui::Prompt::Error,
                            QString::fromUtf8("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"));
            EXPECT_THROW(f.B_GravaClick(f.B_Grava), EAbort);
            // Still inserting after the abort means that the typed values survive and can be
            // corrected in the same dialog.
            EXPECT_EQ(f.MainTable->State(), dsInsert);
            // The rate is put right so that the second save gets past the first check and reaches
            // the one for the missing PIS/COFINS field.
            f.MainTable->FieldByName("ALIQUOTA_ICMS")->setValue(12);
            f.MainTable->FieldByName("CRED_PRESUMIDO_PISCOFINS")->Clear();
            expect().expect(ui::Prompt::Error,
                            QString::fromUtf8("É necessário informar o Crédito Presumido Pis/Cofins no Detalhes do "
                                              "Item da Nota de Entrada na Aba Pis/Cofins ! "));
            EXPECT_THROW(f.B_GravaClick(f.B_Grava), EAbort);
            EXPECT_EQ(f.MainTable->State(), dsInsert);
            // The item is still pending, so closing asks a question. After the answer No the note
            // keeps its two items, as counted at the end.
            expect().expect(ui::Prompt::Question, {}, mrNo);
            f.Close();
        });
        d.SpeedButton13Click(d.SpeedButton13);
    });
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}}), 2);
}

// Saving an item in its dialog is all or nothing.
TEST_F(Itens, SavingAnItemIsAllOrNothing) {
    const QVariant n = nota(5004);
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ITEM_DESCRICAO_NOTA"});
    h.onwards = false;
    TF_NotaEntradaDetalhe* editor = nullptr;
    // Each run starts with a new script and a newly opened list, so no unmet expectation or
    // half-edited dataset carries over from the run before.
    h.reset = [&] {
        script.reset();
        // A read that fails shows its own message; only the clean run must show none.
        const bool limpo = h.runs().empty();
        script = std::make_unique<ui::testing::Script>([limpo](const QString& m) {
            if (limpo) ADD_FAILURE() << m.toStdString();
        });
        fechaLista();
        abreLista();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.n == 0) {
            // The note's two stored items plus the typed one.
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                            {{"N", n}}),
                      3);
        }
    };
    h.run([&] {
        ASSERT_TRUE(lista->MainTable->Locate("NOTA_ENTRADA", 5004, {}));
        // Carries a failure out of the nested modal callbacks, so that both dialogs can close in
        // order before the harness sees it.
        std::exception_ptr erro;
        edita([&](TF_NotaEntradaDetalhe& d) {
            editor = &d;
            expect().expectModal<TF_NotaEntradaDetalheItem>([&](TF_NotaEntradaDetalheItem& f) {
                digitaItem(f, "KG", 12);
                try {
                    f.B_GravaClick(f.B_Grava);
                } catch (...) {
                    erro = std::current_exception();
                    // Without this the item dialog would stay open after a failed save and its
                    // modal call would not return.
                    f.Close();
                }
            });
            try {
                d.SpeedButton13Click(d.SpeedButton13);
            } catch (...) {
                // The first failure is kept, because a later one may only be a consequence of it.
                if (!erro) erro = std::current_exception();
            }
        });
        // Rethrown only once edita has closed the editor, which lets the harness count the run as
        // failed.
        if (erro) std::rethrow_exception(erro);
    });
    (void)editor;
}

// Other taxes typed by hand: Funrural takes the note total as base, IRRF
// keeps its typed value; rows typed by hand carry the origin 'M'.
TEST_F(Itens, OtherTaxesTypedByHand) {
    abreLista();
    const QVariant n = nota(5004);
    ASSERT_TRUE(lista->MainTable->Locate("NOTA_ENTRADA", 5004, {}));
    edita([&](TF_NotaEntradaDetalhe& d) {
        EXPECT_TRUE(d.SpeedButton20->isEnabled());
        // Type 7 gets a rate and type 5 a fixed value. The 0.0 given for type 7 is not used, since
        // only type 5 types its value.
        for (auto [tipo, aliquota, valor] : {std::tuple{7, 1.5, 0.0}, {5, 0.0, 42.5}}) {
            expect().expectModal<TF_NotaEntradaDetalheOutraTributacao>([&](TF_NotaEntradaDetalheOutraTributacao& f) {
                f.MainTable->FieldByName("CODIGO_TIPO_IMPOSTO")->setValue(tipo);
                // Run after the type is set and before the rate, as leaving the field would do for
                // a user.
                f.DBEdit4Exit();
                f.MainTable->FieldByName("ALIQUOTA")->setValue(aliquota);
                f.ValorExit();
                if (tipo == 5) {
                    EXPECT_TRUE(f.DBEdit3->isEnabled()) << "the value is typed";
                    f.MainTable->FieldByName("IMPOSTO_CREDITADO")->setValue(valor);
                }
                f.B_GravaClick(f.B_Grava);
            });
            d.SpeedButton20Click(d.SpeedButton20);
        }
        EXPECT_EQ(d.Q_Outra_Tributacao->RecordCount(), 2);
        // After the second save the current row is the one just added, type 5.
        EXPECT_EQ(d.Q_Outra_Tributacao->FieldByName("nome_imposto")->AsString(), "IRRF");
    });
    // Type 7 is computed on the products of 250 + 60 = 310, so 310 × 1.5% = 4.65. Type 5 keeps
    // base and rate at 0 with the typed 42.5.
    EXPECT_EQ(linhas("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, "
                     "ORIGEM FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY 1",
                     {{"N", n}}),
              "5:1:0:0:42.5:M 7:1:310:1.5:4.65:M");
}

// A posted settlement note opened and closed unsaved keeps the posting's
// values; its Funrural shows among the other taxes.
TEST_F(Itens, ASettlementNoteClosedUnsavedKeepsItsValues) {
    abreLista(true);
    ASSERT_FALSE(lista->MainTable->IsEmpty());
    // The first settlement note listed will do, so its key is read from the row instead of being
    // looked up by number.
    const QVariant n = lista->MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
    const QString sql =
        "SELECT TOTAL_PRODUTOS, VALOR_TOTAL, DESPESAS_ACESSORIAS, PESO_BRUTO FROM KARVO_MAT.NOTA_ENTRADA "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = :N";
    // Taken before the editor opens; the same query afterwards must give the same text, whatever
    // the demo's figures are.
    const QString antes = linhas(sql, {{"N", n}});
    edita([&](TF_NotaEntradaDetalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet4);
        bool funrural = false;
        for (d.Q_Outra_Tributacao->First(); !d.Q_Outra_Tributacao->Eof(); d.Q_Outra_Tributacao->Next())
            funrural = funrural || d.Q_Outra_Tributacao->FieldByName("nome_imposto")->AsString() == "FUNRURAL";
        // A shown row is required only when the note has a type 7 tax stored; a note without one
        // passes too.
        EXPECT_TRUE(funrural || conta("SELECT COUNT(*) FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE "
                                      "SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_TIPO_IMPOSTO = 7",
                                      {{"N", n}}) == 0);
        d.PageControl1->setActivePage(d.TabSheet3);
    });
    EXPECT_EQ(linhas(sql, {{"N", n}}), antes);
}

}  // namespace
}  // namespace notas_test
