// The note editor on the demo plant: a new service note's defaults and
// number, the save with its taxes in one transaction, the supplier and
// read-only rules, and the taxation routines the save runs.
#include "tests/entry_notes/notas_fixture.h"
#include "tests/support/fault_harness.h"

#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/list/nota_entrada.h"
#include "packages/karvo_mat/nota_entrada_regras.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace notas_test {
namespace {

// The whole text is compared, both when the supplier field is left and when an existing note is
// opened.
const QString kInativo =
    QString::fromUtf8("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades!");

// Drives the editor the way a user reaches it: from the list, through its buttons, as a modal
// form. A test calls abreLista() first, because edita() and vaiPara() work on that list. What
// happens inside the editor is handed over as a function, since the call does not return until the
// form has closed.
class Editor : public NotasTest {
protected:
    void abreLista() {
        lista = TForm::Create<TF_NotaEntrada>(nullptr);
        // The global pointer is set before the list is shown and cleared again in fechaLista(), so
        // it does not outlive the form.
        F_NotaEntrada = lista;
        lista->Show();
    }
    void fechaLista() {
        // May be called with no list open, so TearDown can run it after any test.
        if (lista) lista->Free();
        lista = nullptr;
        F_NotaEntrada = nullptr;
    }
    void TearDown() override {
        // The list goes before the base fixture is taken down.
        fechaLista();
        NotasTest::TearDown();
    }
    // Opens the editor on the list's current note (or a new one) and runs `drive` in it.
    void edita(bool novo, const std::function<void(TF_NotaEntradaDetalhe&)>& drive) {
        // The expectation has to stand before the click, because the click returns only after the
        // modal form has ended.
        expect().expectModal<TF_NotaEntradaDetalhe>([drive](TF_NotaEntradaDetalhe& d) {
            drive(d);
            // The function may already have closed the form, for instance by saving; this closes
            // it where it is still open.
            if (d.isVisible()) d.Close();
        });
        // One handler serves both buttons, and the sender decides between a new note and a change
        // of the current one.
        lista->B_NovoClick(novo ? lista->B_Novo : lista->B_Altera);
        expect().verify();
    }
    // Every open query of the list and the editor read to its end, so that
    // no read of this session holds the file while another one writes.
    void leTudo(QObject* form) {
        for (TQuery* q : form->findChildren<TQuery*>())
            if (q->State() == dsBrowse) {
                // Last() makes the query read all its rows; the bookmark then brings it back to
                // the row the test had chosen.
                const TBookmark b = q->GetBookmark();
                q->Last();
                q->GotoBookmark(b);
            }
    }
    // ASSERT_TRUE leaves this function and not the test: when the note is missing the failure is
    // recorded and the caller goes on with the row it had.
    void vaiPara(int numero) { ASSERT_TRUE(lista->MainTable->Locate("NOTA_ENTRADA", numero, {})); }
    // Columns are joined by a colon and rows by a blank, so one text compares a whole result. A
    // NULL becomes an empty text, as between the two colons in "1:M::0:0:0".
    QString linha(const QString& sql, const hostdb::Params& p = {}) {
        auto q = session->prepare(sql);
        for (const auto& [k, v] : p) q->bind(k, v);
        q->execute();
        QStringList out;
        while (q->next()) {
            QStringList l;
            for (int i = 0; i < q->columnCount(); ++i) l << q->value(i).toString();
            out << l.join(':');
        }
        return out.join(' ');
    }

    TF_NotaEntrada* lista = nullptr;
};

TEST_F(Editor, ANewServiceNoteGetsItsDefaultsAndTheProposedNumber) {
    abreLista();
    EXPECT_TRUE(lista->B_Novo->isEnabled());
    // Read before the editor opens, to compare with the number the editor shows. Proposing does
    // not reserve it; that comes with the save.
    const double proposta = entry_notes::ProximoNumeroNF(*session, 1);
    QVariant chave;
    edita(true, [&](TF_NotaEntradaDetalhe& d) {
        EXPECT_EQ(d.DBEdit25->text(), QString::number(proposta));
        EXPECT_FALSE(d.somente_leitura);
        d.MainTable->FieldByName("CODIGO_FORNECEDOR")->setValue(93101);
        // Setting the field from code does not leave the control, so its exit handler is called by
        // hand; it looks the supplier up and fills in the name.
        d.DBEdit1Exit();
        EXPECT_EQ(d.MainTable->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "Auto Posto Rodovia Ltda");
        // Taken inside the editor, because the form is not available once edita() returns. The new
        // row has its key before it is saved.
        chave = d.MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
        d.B_GravaClick(d.B_Grava);
    });
    // The dates are turned into words and the password into its mere presence, so the expected
    // text holds on any day and for any password.
    EXPECT_EQ(linha("SELECT NOTA_ENTRADA, ESPECIE, SERIE, CODIGO_FORNECEDOR, ORIGEM, CONFERIDA, SITUACAO, "
                    "CODIGO_INDICE, TIPO_FRETE, SEQUENCIAL_CATEGORIA_ENTRADA, ACERTO_PESSOA_JURIDICA, "
                    "IMPRESSAO_BASE_ICMS, TOTAL_PRODUTOS, VALOR_TOTAL, OBSERVACOES, "
                    "DECODE(DATA_EMISSAO, TRUNC(SYSDATE), 'hoje', 'outro dia'), "
                    "DECODE(DATA_ENTRADA, TRUNC(SYSDATE), 'hoje', 'outro dia'), NVL2(SENHA, 'senha', '-') "
                    "FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                    {{"N", chave}}),
              QString::number(proposta) +
                  ":NFE:1:93101:F:N:F:1:F:101:0:0:0:0:Mercadoria recebida conforme pedido.:hoje:hoje:senha");
    EXPECT_EQ(conta("SELECT ULTIMO_NUMERO FROM KARVO_MAT.NUMERACAO_NOTA_ENTRADA WHERE CODIGO_EMPRESA = 1 "
                    "AND CHAVE = 'P:1'"),
              int(proposta))
        << "the number is reserved with the save";
    // The list is searched anew before the note is looked for in it.
    lista->B_Localiza->Click();
    EXPECT_TRUE(lista->MainTable->Locate("SEQUENCIAL_NOTA_ENTRADA", chave, {})) << "the list shows the new note";
}

// A settlement posted by another session between the proposal and the save
// takes the proposed number: the note gets the next one; a typed number of a
// legal-person settlement stays as typed.
TEST_F(Editor, TheSaveTakesTheNextNumberWhenAnotherSessionTookTheProposedOne) {
    abreLista();
    leTudo(lista);
    QVariant chave;
    double proposta = 0;
    edita(true, [&](TF_NotaEntradaDetalhe& d) {
        proposta = d.MainTable->FieldByName("NOTA_ENTRADA")->AsFloat();
        // The editor has opened queries of its own; they too must be read to the end before the
        // other session writes.
        leTudo(&d);
        // A second session on the same database reserves the number and commits while the editor
        // is open, so the save finds the proposal already taken.
        auto outra = session->openSibling();
        outra->begin();
        entry_notes::ReservaNumero(*outra, 1, "NFE", "1", proposta);
        outra->commit();
        d.MainTable->FieldByName("CODIGO_FORNECEDOR")->setValue(93101);
        chave = d.MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
        d.B_GravaClick(d.B_Grava);
    });
    EXPECT_EQ(scalar("SELECT NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                     {{"N", chave}})
                  .toDouble(),
              proposta + 1);

    edita(true, [&](TF_NotaEntradaDetalhe& d) {
        // With this flag set, the number typed on the next line is kept, though it is the very one
        // the other session has used.
        d.MainTable->FieldByName("ACERTO_PESSOA_JURIDICA")->setValue(1);
        d.MainTable->FieldByName("NOTA_ENTRADA")->setValue(proposta);  // the rancher's company's number
        d.MainTable->FieldByName("CODIGO_FORNECEDOR")->setValue(91001);
        chave = d.MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
        d.B_GravaClick(d.B_Grava);
    });
    EXPECT_EQ(scalar("SELECT NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                     {{"N", chave}})
                  .toDouble(),
              proposta);
}

// The save writes the header and its ICMS/IPI rows in one transaction: a
// fault at any statement leaves the note, its taxes and the numbering as
// they were, and the editor open on the note as typed.
TEST_F(Editor, TheSaveIsAllOrNothing) {
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_ENTRADA", "KARVO_MAT.TRIBUTACAO_ENTRADA",
                                          "KARVO_MAT.NUMERACAO_NOTA_ENTRADA"});
    h.reset = [&] {
        // A fault before the editor shows leaves its expectation unmet.
        script.reset();
        script = std::make_unique<ui::testing::Script>([](const QString& m) {
            // Only the report of an expectation that did not happen is let pass; any other
            // complaint of the script fails the test.
            if (!m.contains("did not happen")) ADD_FAILURE() << m.toStdString();
        });
        // The list is opened again so that no row or state of the failed run reaches the next.
        fechaLista();
        abreLista();
    };
    // gravando tells a fault during the save from one while the list or the editor was still
    // opening. Only after the first kind can the editor be expected to stay open with the typed
    // text.
    bool aberto = false, gravando = false;
    QString digitado;
    h.check = [&](const karvo_test::FaultRun& r) {
        // In this run the taxes must have been written: 12 per cent of 1850.40 is 222.048, stored
        // as 222.05.
        if (r.n == 0) {
            EXPECT_EQ(linha("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                            "IMPOSTO_CREDITADO FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                            {{"N", nota(5001)}}),
                      "1:2101:1850.4:12:222.05")
                << "a note without a UF of its own or of a property: the outside-state nature";
        }
        if (r.failed && gravando) {
            EXPECT_TRUE(aberto) << "a failed save keeps the editor open";
            EXPECT_EQ(digitado, QString::fromUtf8("Óleo diesel e arla")) << "the note keeps what was typed";
        }
    };
    h.run([&] {
        // The harness runs this function many times, so the flag has to start anew each time.
        gravando = false;
        vaiPara(5001);
        // The error is kept and thrown again after the editor has closed. Inside, the form's state
        // can still be read; outside, the harness learns that the run failed.
        std::exception_ptr erro;
        edita(false, [&](TF_NotaEntradaDetalhe& d) {
            d.MainTable->Edit();
            d.MainTable->FieldByName("OBSERVACOES")->setValue(QString::fromUtf8("Óleo diesel e arla"));
            gravando = true;
            try {
                d.B_GravaClick(d.B_Grava);
            } catch (...) {
                erro = std::current_exception();
            }
            // Read before edita() closes the form, after which it would be hidden in any case.
            aberto = d.isVisible();
            digitado = d.MainTable->FieldByName("OBSERVACOES")->AsString();
        });
        if (erro) std::rethrow_exception(erro);
    });
    EXPECT_GT(h.failures(), 0);
}

TEST_F(Editor, AnInactiveSupplierIsRefusedOnLeavingTheFieldAndOnOpening) {
    abreLista();
    edita(true, [&](TF_NotaEntradaDetalhe& d) {
        d.MainTable->FieldByName("CODIGO_FORNECEDOR")->setValue(93102);
        expect().expect(ui::Prompt::Error, kInativo);
        EXPECT_THROW(d.DBEdit1Exit(), EAbort);
    });
    vaiPara(5004);  // a note of that supplier
    bool editou = false;
    // edita() is not used here, since the click itself has to throw. The flag stays false as long
    // as the script inside the form is not reached.
    expect().expectModal<TF_NotaEntradaDetalhe>([&](TF_NotaEntradaDetalhe& d) {
        editou = true;
        d.Close();
    });
    expect().expect(ui::Prompt::Error, kInativo);
    EXPECT_THROW(lista->B_NovoClick(lista->B_Altera), EAbort);
    expect().verify();
    EXPECT_FALSE(editou) << "the show stops before the note can be edited";
    EXPECT_EQ(F_NotaEntradaDetalhe, nullptr) << "the editor is released";
}

// With the net total switch on and no items, the values typed in the header
// make the note's total as each field is left, and the save stores them.
TEST_F(Editor, TypedValuesMakeTheNoteTotal) {
    exec("UPDATE KARVO.CONFIG_KARVO SET VALOR_LIQUIDO_TOTAL_NOTA = 1");
    abreLista();
    QVariant chave;
    edita(true, [&](TF_NotaEntradaDetalhe& d) {
        EXPECT_FALSE(d.findChild<QWidget*>("B_Imprime")) << "the note print lives on the list";
        EXPECT_FALSE(d.findChild<QWidget*>("B_Frete"));
        d.MainTable->FieldByName("CODIGO_FORNECEDOR")->setValue(93101);
        // Focus moves between controls only in an active window, and the total depends on the
        // fields being left.
        QApplication::setActiveWindow(&d);
        // Types as a user would: enter the field, replace its text, move on. It is the move to the
        // next control that stores the value and works out the total.
        auto digita = [&](TDBEdit* e, const char* texto, QWidget* proximo) {
            d.setActiveControl(e);
            e->selectAll();
            QTest::keyClicks(e, texto);
            d.setActiveControl(proximo);
        };
        digita(d.DBEdit5, "1000,00", d.DBEdit6);
        digita(d.DBEdit6, "50,00", d.DBEdit7);
        digita(d.DBEdit7, "20,00", d.DBEdit8);
        // 1000 of products less 50 of discount plus 20 of freight.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 970.0);
        chave = d.MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
        d.B_GravaClick(d.B_Grava);
    });
    EXPECT_EQ(linha("SELECT TOTAL_PRODUTOS, DESCONTOS, FRETE, VALOR_TOTAL FROM KARVO_MAT.NOTA_ENTRADA "
                    "WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                    {{"N", chave}}),
              "1000:50:20:970");

    lista->MainTable->Locate("SEQUENCIAL_NOTA_ENTRADA", chave, {});
    edita(false, [&](TF_NotaEntradaDetalhe& d) {
        QApplication::setActiveWindow(&d);
        d.setActiveControl(d.DBEdit5);
        d.DBEdit5->selectAll();
        QTest::keyClicks(d.DBEdit5, "0");
        d.setActiveControl(d.DBEdit6);
        // The discount of 50 and the freight of 20 are still there; without this rule the total
        // would be -30. The change is not saved.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 0.0) << "no products, no total";
    });
}

// Read-only: the note of a closed settlement, a printed service note, a
// cancelled one; an open settlement's note stays editable.
TEST_F(Editor, ClosedSettlementsAndPrintedOrCancelledNotesOpenReadOnly) {
    abreLista();
    // Each note is looked for under the list filter that shows it, so the filter is part of the
    // case. Every filter with an editable note also has a read-only one, which shows that the
    // filter alone does not decide.
    struct Caso {
        QRadioButton* filtro;
        int numero;
        bool leitura;
    } casos[] = {{lista->RadioButton1, 5002, true}, {lista->RadioButton1, 5001, false},
                 {lista->RadioButton2, 7020, true}, {lista->RadioButton2, 7010, false},
                 {lista->RadioButton3, 5005, true}};
    for (const Caso& c : casos) {
        c.filtro->click();
        vaiPara(c.numero);
        edita(false, [&](TF_NotaEntradaDetalhe& d) {
            EXPECT_EQ(d.somente_leitura, c.leitura) << c.numero;
            EXPECT_EQ(d.B_Grava->isEnabled(), !c.leitura) << c.numero;
            EXPECT_EQ(d.DBEdit1->isReadOnly(), c.leitura) << c.numero;
            EXPECT_TRUE(d.B_Sair->isEnabled());
            // The filter decides which of the two tabs is shown, whether or not the note is
            // read-only.
            EXPECT_EQ(d.TabSheet2->TabVisible(), c.filtro == lista->RadioButton1);
            EXPECT_EQ(d.TabSheet6->TabVisible(), c.filtro != lista->RadioButton1);
        });
    }
    lista->RadioButton2->click();
    EXPECT_FALSE(lista->B_Novo->isEnabled()) << "automatic notes are made by settlements";
}

TEST_F(Editor, AFailedCheckKeepsTheRowAsTypedAndWritesNothing) {
    abreLista();
    // 101 is the category a new note gets by default, so the save meets the inactive one without
    // any being typed.
    exec("UPDATE KARVO_MAT.CATEGORIA_NOTA_ENTRADA SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 101");
    const int antes = conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA");
    edita(true, [&](TF_NotaEntradaDetalhe& d) {
        d.MainTable->FieldByName("CODIGO_FORNECEDOR")->setValue(93101);
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Categoria de Entrada informada não está ativa!"));
        EXPECT_THROW(d.B_GravaClick(d.B_Grava), EAbort);
        // Still an insert: the refused save keeps the row, which can be corrected and saved again.
        EXPECT_EQ(d.MainTable->State(), dsInsert);
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 93101);
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA"), antes);
    // The refusal comes before a number is reserved, so the series has no numbering row yet.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NUMERACAO_NOTA_ENTRADA WHERE CHAVE = 'P:1'"), 0);
}

// The service notes' ICMS/IPI rows come from their description items, one
// row per tax and aliquot, under the nature the note's UF decides.
TEST_F(Editor, ServiceNoteTaxesFollowTheItemsAndTheNature) {
    const QVariant n = nota(5004);
    // The note's own item has a value of 310, which gives 21.70 of ICMS at 7 per cent and 15.50 of
    // IPI at 5. The item added next has no IPI aliquot and so yields a single row: 12 per cent of
    // 100.05 is 12.006, stored as 12.01.
    exec("UPDATE KARVO_PEC.ITEM_DESCRICAO_NOTA SET ALIQUOTA_ICMS = 7, ALIQUOTA_IPI = 5 WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
         {{"N", n}});
    exec("INSERT INTO KARVO_PEC.ITEM_DESCRICAO_NOTA (ID_ITEM_DESCRICAO_NOTA, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, "
         "VALOR_TOTAL_ITEM, ALIQUOTA_ICMS) VALUES (KARVO_PEC.SQ_ITEM_DESCRICAO_NOTA.NEXTVAL, :N, 'Frete', 100.05, 12)",
         {{"N", n}});
    // A row typed by hand stays.
    exec("INSERT INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
         "CODIGO_TIPO_IMPOSTO, ORIGEM) VALUES (KARVO_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :N, 1, 'M')",
         {{"N", n}});
    auto gera = [&] {
        exec("BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA(:N, 1); END;", {{"N", n}});
        // Sorted by origin, then tax, then aliquot, so the generated rows, 'A', come before the
        // typed one, 'M'.
        return linha("SELECT CODIGO_TIPO_IMPOSTO, ORIGEM, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                     "IMPOSTO_CREDITADO FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                     "ORDER BY 2, 1, 5",
                     {{"N", n}});
    };
    // The state on the note decides the nature: MT gives 1101 and GO, further down, 2101, with the
    // same bases and taxes.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET UF = 'MT' WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}});
    EXPECT_EQ(gera(), "1:A:1101:310:7:21.7 1:A:1101:100.05:12:12.01 2:A:1101:310:5:15.5 1:M::0:0:0");
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET UF = 'GO' WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}});
    EXPECT_EQ(gera(), "1:A:2101:310:7:21.7 1:A:2101:100.05:12:12.01 2:A:2101:310:5:15.5 1:M::0:0:0")
        << "run again, the generated rows are replaced, not added";
}

}  // namespace
}  // namespace notas_test
