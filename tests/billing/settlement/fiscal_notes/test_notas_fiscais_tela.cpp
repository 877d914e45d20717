// The notes of the demo's open legal-person settlement (order 10) in the item
// dialog and the note editor: a J note from the producer-note search with
// its key checks, a C note with its value limit and species lines, "&Sair"
// after a save ahead of the lines, a failing package call, and deleting.
#include "tests/billing/settlement/item_demo_fixture.h"

#include "billing/settlement/fiscal_notes/item_faturamento_detalhe_notas_fiscais.h"
#include "billing/settlement/fiscal_notes/notas_fiscais_acerto.h"

#include "framework/routines/utilities.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

#include <functional>

namespace {

using Editor = TF_ItemFaturamentoDetalheNotasFiscais;

// Drives the item dialog and the note editor through their own handlers on the demo database, then
// reads the tables back. Each test enters through abreItem, which hands the open dialog to a
// callback; novaNota nests the note editor inside it. Prompts and modal windows are announced with
// expect() before the call that raises them, because the call does not return until they are
// answered. acerto() and conta() are tied to order 10, so tests on order 1 read its settlement
// with scalar() instead. notas() condenses the stored state to one string, compared before and
// after an operation that must leave nothing behind.
class NotasTela : public billing_test::ItemDemoTest {
protected:
    // Opens the dialog for any order and may be called several times in one test. It hides the
    // base method of the same name, hence the qualified call at its end.
    void abreItem(int ordemCompra, const std::function<void(TF_ItemFaturamentoDetalhe&)>& drive) {
        // Listed on the first search, with order 1 (slaughtered today).
        exec("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET DATA_ABATE = (SELECT DATA_ABATE FROM KARVO_PEC.ORDEM_COMPRA_GADO "
             "WHERE ID_ORDEM_COMPRA_GADO = 1) WHERE ID_ORDEM_COMPRA_GADO = :O",
             {{"O", ordemCompra}});
        // A repeated call starts afresh: the list of the call before is freed and its pointer
        // cleared, so that it cannot be freed twice, and a detail still open is closed.
        if (lista) lista->Free();
        lista = nullptr;
        if (detalhe) fecha();
        // The base opener is given only the callback, so the order travels in this member and has
        // to be set first.
        ordemItem = ordemCompra;
        ItemDemoTest::abreItem(drive);
    }

    QVariant acerto() { return scalar("SELECT ID_ACERTO FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 10"); }
    // The settlement id is bound to every statement, also to one that does not name :A, such as
    // the NF-e count in notas(). A null result counts as 0.
    int conta(const QString& sql) { return scalar(sql, {{"A", acerto()}}).toInt(); }
    // Rows, entry notes and NF-e rows of the settlement's typed notes.
    QString notas() {
        // Four counts joined by slashes, the last being the species lines. Entry notes are counted
        // once even if two rows name the same one. The NF-e count covers the whole table, so an
        // NF-e row left without its entry note still changes the string.
        return QString::number(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A")) + "/" +
               QString::number(conta("SELECT COUNT(DISTINCT NE.SEQUENCIAL_NOTA_ENTRADA) FROM KARVO_PEC.ACERTO_NOTA_FISCAL "
                                     "NF, KARVO_MAT.NOTA_ENTRADA NE WHERE NF.ID_ACERTO = :A AND "
                                     "NE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA")) +
               "/" +
               QString::number(conta("SELECT COUNT(*) FROM KARVO_NFE.NOTA_FISCAL")) + "/" +
               QString::number(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_ESPECIE_COMPLEMENTO WHERE ID_ACERTO = :A"));
    }
    // A key of the farm's state and CNPJ for the issue date, series and number.
    QString chave(const QString& cnpj, const QDate& emissao, int serie, int numero) {
        // The state's code is reached from the settlement through its farm, the farm's CEP, the
        // city and the state.
        const QString uf = scalar("SELECT E.CODIGO_ORGAO_SEFAZ FROM KARVO_PEC.ACERTO A, KARVO_PEC.PROPRIEDADE_RURAL P, "
                                  "KARVO_FIN.CEP C, KARVO_FIN.CIDADE CI, KARVO_MAT.ESTADO E WHERE A.ID_ACERTO = :A AND "
                                  "P.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL AND C.CEP = P.CEP AND "
                                  "CI.CODIGO_CIDADE = C.CODIGO_CIDADE AND E.UF = CI.UF",
                                  {{"A", acerto()}})
                               .toString();
        // The parts give 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 = 43 digits, provided the CNPJ comes as 14
        // bare digits. Series 1 becomes 001 and number 2305 becomes 000002305; padding does not
        // shorten a longer value.
        const QString corpo = uf.rightJustified(2, '0') + emissao.toString("yyMM") + cnpj + "55" +
                              QString::number(serie).rightJustified(3, '0') +
                              QString::number(numero).rightJustified(9, '0') + "1" + "12345678";
        // The check digit is worked out over the 43 digits before it and makes the 44th, so a key
        // for another CNPJ still carries a digit that fits.
        return corpo + Modulo11(corpo, 9, false);
    }
    // True while the row is typed but not posted, which is how the tests tell a refused save from
    // one that went through.
    static bool editando(TDataSet& d) { return d.State() == dsEdit || d.State() == dsInsert; }
    // Rows and settings changed by direct SQL do not reach a query that is already open, so it is
    // run again. The cursor does not keep its row, and callers locate theirs afterwards.
    static void reabreNotas(TF_ItemFaturamentoDetalhe& f) {
        f.Q_AcertoNotaFiscal->Close();
        f.Q_AcertoNotaFiscal->Open();
    }
    // The note editor opened by "Inclui NF PJ / NFe", driven, then closed.
    void novaNota(TF_ItemFaturamentoDetalhe& f, const std::function<void(Editor&, TQuery&)>& drive) {
        // Announced before the click, since the click opens the editor modally and the callback
        // runs while it is open.
        expect().expectModal<Editor>([&](Editor& e) {
            drive(e, *e.nota());
            // A save that succeeds has already closed the editor; the exit button is pressed only
            // when the callback left it open, for instance after a refused save.
            if (e.isVisible()) e.B_SairClick(e.B_Sair);
        });
        clica(&f, [&] { f.SpeedButton17->Click(); });
    }
    // Setting the field from code does not fire the radio group's click event, so its handler is
    // called by hand.
    void tipo(Editor& e, const char* t) {
        e.nota()->FieldByName("TIPO_NOTA")->setValue(t);
        e.cxDBRadioTipoNotaClick(e.cxDBRadioTipoNota);
    }
    // A C note of `valor` with its number and series, model 4.
    void complemento(Editor& e, double valor) {
        // The type goes in first because its handler also fills in defaults, such as the category
        // that the C note test reads right after this.
        tipo(e, "C");
        TQuery& n = *e.nota();
        n.FieldByName("NUMERO_NOTA")->setValue(501);
        n.FieldByName("SERIE")->setValue("1");
        n.FieldByName("VALOR")->setValue(valor);
        n.FieldByName("BASE_ICMS")->setValue(valor);
    }
    // One species line of `total` through the line editor.
    void linha(Editor& e, double total) {
        // The line editor works on the note editor's own species query, so the fields are set
        // there and not on the line window.
        expect().expectModal<TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento>(
            [&](TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento& l) {
                TQuery* q = e.Q_AcertoEspecieComplemento;
                q->FieldByName("ID_ESPECIE_GADO")->setValue(1);
                l.DBEditEspecieExit(l.DBEditEspecie);
                q->FieldByName("QUANTIDADE")->setValue(2);
                // Two animals at half the total each: a total of 1000 is typed as 2 x 500, and
                // CalculaValorTotal has to bring it back to 1000 before the line is saved.
                q->FieldByName("VALOR_UNITARIO")->setValue(total / 2);
                l.CalculaValorTotal(q);
                l.B_GravaClick(l.B_Grava);
            });
        // The add button first puts the note itself through its checks and saves it, because the
        // line belongs to a stored note. A note above the limit is therefore refused here, before
        // the line editor opens.
        clica(&e, [&] { e.b_adicionaEspecie->Click(); });
    }
};

// The grid of the settlement's one note, its columns and formats, the
// note number with the company's mask in Paraguay.
TEST_F(NotasTela, TheGridShowsTheNotesTypeStateAndFormats) {
    abreItem(10, [&](TF_ItemFaturamentoDetalhe& f) {
        EXPECT_TRUE(f.GroupBox_NotasPJ->isVisible());
        QStringList titulos;
        // The captions are joined into one string, so a missing, renamed or moved column fails the
        // same comparison.
        for (int i = 0; i < f.DBGrid_NotasPJ->Columns.Count(); ++i)
            titulos << f.DBGrid_NotasPJ->Columns.Items(i)->TitleCaption();
        EXPECT_EQ(titulos.join("|"), QString::fromUtf8("Tipo Nota|Nota Fiscal|Espécie|Série|Situação|% ICMS|Base de "
                                                       "Cálculo|Valor Total"));
        TQuery* q = f.Q_AcertoNotaFiscal;
        ASSERT_EQ(q->RecordCount(), 1) << "the settlement's note once, not again as its own row";
        EXPECT_EQ(q->FieldByName("TIPO_NOTA_DESCRICAO")->AsString(), "Terceiro");
        EXPECT_EQ(q->FieldByName("SITUACAO")->AsString(), QString::fromUtf8("Digitação"));
        EXPECT_EQ(q->FieldByName("VALOR")->DisplayFormat(), "##,###,##0.00");
        EXPECT_EQ(q->FieldByName("BASE_ICMS")->DisplayFormat(), "0.00");
        EXPECT_TRUE(q->FieldByName("NUMERO_NOTA")->EditMask().isEmpty()) << "plain numbers";
        // A company of Paraguay: the company's document-number mask.
        exec("UPDATE KARVO.CONFIG_KARVO SET CODIGO_PAIS_EMPRESA = 5860");
        // The country was changed under an open query, so the mask is looked at after opening it
        // again. The dataset object stays the same, which keeps q usable.
        reabreNotas(f);
        EXPECT_EQ(q->FieldByName("NUMERO_NOTA")->EditMask(), "000000000");
    });
}

// A J note from the producer-note search; model 55 with a key of another
// CNPJ refused with its message; the right key gives series "1" from "001"
// and is written, bound, to the producer note with the model.
TEST_F(NotasTela, AJNoteFromTheSearchWithItsKeyChecked) {
    const QVariant produtor =
        scalar("SELECT ID_NOTA_FISCAL_PRODUTOR FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE NUMERO_NOTA_FISCAL_PRODUTOR = 2305");
    const QDate emissao = scalar("SELECT DATA_EMISSAO FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE "
                                 "ID_NOTA_FISCAL_PRODUTOR = :I",
                                 {{"I", produtor}})
                              .toDate();
    // Both keys have a fitting check digit and share date, series and number. The second can
    // therefore only be refused for its CNPJ.
    const QString certa = chave("12345678000195", emissao, 1, 2305);
    const QString outra = chave("99888777000100", emissao, 1, 2305);
    const QString antes = notas();
    abreItem(10, [&](TF_ItemFaturamentoDetalhe& f) {
        novaNota(f, [&](Editor& e, TQuery& n) {
            EXPECT_EQ(n.FieldByName("TIPO_NOTA")->AsString(), "J");
            EXPECT_TRUE(e.b_NumeroNota->isVisible());
            // The search must offer exactly one note: the producer note already used by the
            // settlement's J row is left out, and B_OK takes the only one listed.
            expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
                EXPECT_EQ(s.Query->RecordCount(), 1) << "the note the settlement does not use yet";
                s.B_OK->Click();
            });
            clica(&e, [&] { e.b_NumeroNota->Click(); });
            EXPECT_EQ(n.FieldByName("ID_NOTA_FISCAL_PRODUTOR")->Value(), produtor);
            EXPECT_EQ(n.FieldByName("NUMERO_NOTA")->Value().toInt(), 2305);
            EXPECT_DOUBLE_EQ(n.FieldByName("VALOR")->Value().toDouble(), 12000);
            n.FieldByName("MODELO_DOCUMENTO_FISCAL")->setValue(5);
            // As with the type, choosing a model from code needs the lookup's close event called
            // by hand; it sets the species and brings up the key panel.
            e.DBLookupComboBox1CloseUp(e.DBLookupComboBox1);
            EXPECT_EQ(n.FieldByName("ESPECIE")->AsString(), "NFe");
            // Asks whether the panel would show inside the editor, whatever the state of the
            // editor window itself.
            EXPECT_TRUE(e.PanelChave->isVisibleTo(&e));

            n.FieldByName("CHAVE_ACESSO")->setValue(certa.left(43) + "0");
            expect().expect(ui::Prompt::Error, QString::fromUtf8("Chave de Acesso Inválida!"));
            clica(&e, [&] { e.DBEdit10ChaveAcessoExit(e.DBEdit10ChaveAcesso); });

            n.FieldByName("CHAVE_ACESSO")->setValue(outra);
            // No prompt is announced for leaving the field: the digit fits, and the CNPJ is
            // compared only on saving, where the next message is expected.
            clica(&e, [&] { e.DBEdit10ChaveAcessoExit(e.DBEdit10ChaveAcesso); });
            expect().expect(ui::Prompt::Error, "O CNPJ: 99888777000100 informado na chave de acesso diverge do "
                                               "CNPJ/CPF cadastrado na Propriedade rural ou Entidade: 12345678000195 !");
            clica(&e, [&] { e.B_GravaClick(e.B_Grava); });
            EXPECT_TRUE(editando(n)) << "refused, still typed";
            // The refusal comes before anything is stored: no note row, entry note, NF-e row or
            // species line has been added.
            EXPECT_EQ(notas(), antes);
            EXPECT_TRUE(scalar("SELECT CHAVE_ACESSO FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR "
                               "= :I",
                               {{"I", produtor}})
                            .isNull())
                << "a refused save leaves the producer note";

            n.FieldByName("CHAVE_ACESSO")->setValue(certa);
            // A wrong series is planted first, so the "1" read below can only have come from the
            // 001 inside the key.
            n.FieldByName("SERIE")->setValue("9");
            clica(&e, [&] { e.DBEdit10ChaveAcessoExit(e.DBEdit10ChaveAcesso); });
            EXPECT_EQ(n.FieldByName("SERIE")->AsString(), "1");
            clica(&e, [&] { e.B_GravaClick(e.B_Grava); });
            EXPECT_FALSE(e.isVisible());
        });
        // The new J row next to the one the settlement already had.
        ASSERT_EQ(f.Q_AcertoNotaFiscal->RecordCount(), 2);
    });
    EXPECT_EQ(scalar("SELECT CHAVE_ACESSO || '/' || MODELO_DOCUMENTO_FISCAL FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR "
                     "WHERE ID_NOTA_FISCAL_PRODUTOR = :I",
                     {{"I", produtor}})
                  .toString(),
              certa + "/5");
    // One join follows the new row to its entry note and on to the NF-e, so the count is 1 only if
    // the whole chain was made, with the right number and the state 'D'.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF, KARVO_MAT.NOTA_ENTRADA NE, "
                    "KARVO_NFE.NOTA_FISCAL NFE WHERE NF.ID_ACERTO = :A AND NF.ID_NOTA_FISCAL_PRODUTOR = "
                    "(SELECT ID_NOTA_FISCAL_PRODUTOR FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE "
                    "NUMERO_NOTA_FISCAL_PRODUTOR = 2305) AND NE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA "
                    "AND NE.NOTA_ENTRADA = 2305 AND NFE.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL AND NFE.SITUACAO = 'D'"),
              1);
    // The Funrural credited on all entry notes of the settlement must add up to the settlement's
    // own amount: a further note shares it out and does not add it a second time.
    EXPECT_NEAR(scalar("SELECT SUM(T.IMPOSTO_CREDITADO) FROM KARVO_MAT.TRIBUTACAO_ENTRADA T WHERE "
                       "T.CODIGO_TIPO_IMPOSTO = 20 AND T.ORIGEM = 'A' AND T.SEQUENCIAL_NOTA_ENTRADA IN (SELECT "
                       "SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A)",
                       {{"A", acerto()}})
                    .toDouble(),
                scalar("SELECT VALOR_FUNRURAL FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto()}}).toDouble(),
                0.001);
}

// A C note: one cent above what is left of the gross value (with the
// Funrural on the note) refused; lines that do not add up refused on save
// and on closing, not through "&Sair", which takes the note saved ahead of
// its lines away again with all that was made for it.
TEST_F(NotasTela, ACNoteWithinTheValueAndItsLines) {
    exec("UPDATE KARVO_PEC.PARAMETROS SET DESTACA_FUNRURAL_NOTA = 2 WHERE CODIGO_EMPRESA = 1");
    const QString antes = notas();
    // The exact limit for a C note under this setting: 2556.18 is accepted below and 2556.19 is
    // refused.
    const double funrural = 2556.18;
    abreItem(10, [&](TF_ItemFaturamentoDetalhe& f) {
        novaNota(f, [&](Editor& e, TQuery& n) {
            complemento(e, funrural + 0.01);
            EXPECT_EQ(n.FieldByName("CATEGORIA_COMPLEMENTO")->Value().toInt(), 105) << "the company's default";
            expect().expect(ui::Prompt::Box, QString::fromUtf8("Atenção! Não existe valor para ser gerado Nota de "
                                                               "Complemento ou Nota Própria!"));
            // The value check is met through the add button, so the refusal also proves that the
            // note was not saved ahead of its lines.
            clica(&e, [&] { e.b_adicionaEspecie->Click(); });
            EXPECT_EQ(notas(), antes);
            n.FieldByName("VALOR")->setValue(funrural);
            // The note is now stored with 2556.18 and has a single line of 1000, a difference that
            // both saving and closing must refuse.
            linha(e, 1000);
            EXPECT_EQ(e.Q_AcertoEspecieComplemento->RecordCount(), 1);
            const QString linhasMsg = QString::fromUtf8("Atenção! O Valor Total da Nota não confere com a soma do "
                                                        "valor total lançado em Espécies que serão complementadas");
            expect().expect(ui::Prompt::Box, linhasMsg);
            clica(&e, [&] { e.B_GravaClick(e.B_Grava); });
            expect().expect(ui::Prompt::Box, linhasMsg);
            // Closing the window runs the same check as the save button, so the message is
            // announced a second time.
            e.Close();
            EXPECT_TRUE(e.isVisible()) << "closing refused too";
            // The exit button is the one way out with lines that do not add up. It raises no
            // message and removes the stored note; the editor is then hidden, so novaNota does not
            // press it again.
            e.B_SairClick(e.B_Sair);
        });
        EXPECT_EQ(f.Q_AcertoNotaFiscal->RecordCount(), 1);
    });
    EXPECT_EQ(notas(), antes) << "a cancelled note leaves nothing";

    // The counterpart in a newly opened dialog: a note of 1000 with one line of 1000 adds up, and
    // the save closes the editor.
    abreItem(10, [&](TF_ItemFaturamentoDetalhe& f) {
        novaNota(f, [&](Editor& e, TQuery&) {
            complemento(e, 1000);
            linha(e, 1000);
            clica(&e, [&] { e.B_GravaClick(e.B_Grava); });
            EXPECT_FALSE(e.isVisible());
        });
        // The new note is the last row of the grid; without the move the description would be read
        // from whichever row is current.
        f.Q_AcertoNotaFiscal->Last();
        EXPECT_EQ(f.Q_AcertoNotaFiscal->FieldByName("TIPO_NOTA_DESCRICAO")->AsString(), "Terceiro Complemento");
    });
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(I.VALOR_TOTAL) FROM KARVO_PEC.ITEM_ESPECIE_NOTA I, "
                            "KARVO_PEC.ACERTO_NOTA_FISCAL NF WHERE NF.ID_ACERTO = :A AND NF.TIPO_NOTA = 'C' AND "
                            "I.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA",
                            {{"A", acerto()}})
                         .toDouble(),
                     1000)
        << "the entry note made again on closing, with its line";
}

// A failure at any point of a note's save (the row, the producer note's
// model, both package calls and what they write, the commit) rolls the whole
// save back and the row stays typed in the editor, not shown as saved; saved
// again it goes through whole.
TEST_F(NotasTela, AFailingSaveLeavesNothingAndTheNoteTyped) {
    const QString antes = notas();
    const QVariant produtor =
        scalar("SELECT ID_NOTA_FISCAL_PRODUTOR FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE NUMERO_NOTA_FISCAL_PRODUTOR = 2305");
    // Read from the table at each call, to follow the producer note's model through the tries: "4"
    // after each failed save and "6" once one succeeds.
    const auto modelo = [&] {
        return scalar("SELECT MODELO_DOCUMENTO_FISCAL FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR "
                      "= :I",
                      {{"I", produtor}})
            .toString();
    };
    abreItem(10, [&](TF_ItemFaturamentoDetalhe& f) {
        novaNota(f, [&](Editor& e, TQuery& n) {
            expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) { s.B_OK->Click(); });
            clica(&e, [&] { e.b_NumeroNota->Click(); });
            // This model gives the species NF, checked at the end, and saves without an access
            // key, so no key check stands in the way of the tries.
            n.FieldByName("MODELO_DOCUMENTO_FISCAL")->setValue(6);
            e.DBLookupComboBox1CloseUp(e.DBLookupComboBox1);
            int falhas = 0;
            // Each pass makes the k-th statement of the save fail, one further than the pass
            // before, until a save runs out of statements to fail. With 12 statements, passes 1 to
            // 12 would fail and pass 13 would succeed. The bound of 400 only keeps the loop from
            // running on.
            for (int k = 1; k < 400; ++k) {
                SCOPED_TRACE(k);
                // Armed when the row is posted, so the checks that run before it do not use up the
                // count. k is copied because the handler stays set after the pass that made it.
                n.AfterPost = [&, k](TDataSet*) { session->failStatement(k, hostdb::Error(20999, "falha injetada")); };
                bool falhou = false;
                try {
                    e.B_GravaClick(e.B_Grava);
                } catch (const std::exception& x) {
                    falhou = true;
                    // Confirms that the save stopped on the injected error and not on another one
                    // that would pass for it.
                    EXPECT_TRUE(QString::fromUtf8(x.what()).contains("falha injetada")) << x.what();
                }
                // Cleared before the checks below, which run statements of their own. In the pass
                // that succeeds the fault was never reached and would otherwise strike one of
                // them.
                session->clearFaults();
                EXPECT_FALSE(session->inTransaction());
                // A save without an error ends the loop, with the editor closed. After a failure
                // the next pass saves the same typed row again, so the retry is tested at every
                // point too.
                if (!falhou) break;
                ++falhas;
                EXPECT_EQ(notas(), antes);
                EXPECT_EQ(modelo(), "4") << "the producer note goes with the save";
                EXPECT_TRUE(editando(n)) << "still typed";
                EXPECT_TRUE(e.isVisible());
            }
            // The handler refers to locals of this callback and must not outlive them.
            n.AfterPost = nullptr;
            // Guards against a loop that proves nothing: if the fault never struck, the first pass
            // would succeed and the checks inside would not have run.
            EXPECT_GT(falhas, 8) << "the row, the producer note, both blocks and their statements, the commit";
            EXPECT_FALSE(e.isVisible());
        });
        EXPECT_EQ(f.Q_AcertoNotaFiscal->RecordCount(), 2);
    });
    EXPECT_EQ(modelo(), "6");
    // Exactly one row after all the failed tries: none of them left a copy behind.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A AND TIPO_NOTA = 'J' AND "
                    "ESPECIE = 'NF' AND SEQUENCIAL_NOTA_ENTRADA IS NOT NULL"),
              1);
}

// Deleting: the J note while its C note is live refused; C first, then J;
// an authorised note refused; a paid title of the note stops it first.
TEST_F(NotasTela, DeletingNotes) {
    // The id is drawn beforehand because the insert, the call that makes the entry note and the
    // lookup after it all need the same one.
    const QVariant c = scalar("SELECT KARVO_PEC.SQ_ACERTO_NOTA_FISCAL.NEXTVAL FROM DUAL");
    exec("INSERT INTO KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, TIPO_NOTA, NUMERO_NOTA, SERIE, "
         "ESPECIE, VALOR, BASE_ICMS, ALIQUOTA_ICMS, DATA_EMISSAO, DATA_ENTRADA, CATEGORIA_COMPLEMENTO) VALUES "
         "(:I, :A, 'C', 77, '1', 'NFP', 300, 0, 0, SYSDATE, SYSDATE, 105)",
         {{"I", c}, {"A", acerto()}});
    // Makes the entry note for the row inserted by hand. Its number is read back afterwards, as
    // the insert leaves it empty.
    billing::GeraNotaAcerto(*session, acerto(), c);
    const QVariant seqC =
        scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :I", {{"I", c}});
    // A title with a payment date on the C note's entry note, which is what must block the
    // deletion below.
    exec("INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA, "
         "DATA_BAIXA) VALUES (9101, 1, 300, :N, SYSDATE)",
         {{"N", seqC}});
    // Sets the state of the NF-e behind the C note directly in the table: 'A' for authorised, and
    // 'D' to make it deletable again.
    const auto nfe = [&](const char* situacao) {
        exec(QString("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = '%1' WHERE ID_NOTA_FISCAL = (SELECT ID_NOTA_FISCAL FROM "
                     "KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N)")
                 .arg(situacao),
             {{"N", seqC}});
    };
    abreItem(10, [&](TF_ItemFaturamentoDetalhe& f) {
        TQuery* q = f.Q_AcertoNotaFiscal;
        ASSERT_EQ(q->RecordCount(), 2);
        // The delete button works on the current row, so each try first moves to the note it is
        // about.
        ASSERT_TRUE(q->Locate("TIPO_NOTA", "J"));
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Atenção! Operação não permitida, primeiro exclua as Notas "
                                                           "Terceiro Complemento ou Própria!"));
        clica(&f, [&] { f.SpeedButton19->Click(); });
        EXPECT_EQ(q->RecordCount(), 2);

        ASSERT_TRUE(q->Locate("TIPO_NOTA", "C"));
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Existem títulos a pagar baixados."));
        clica(&f, [&] { f.SpeedButton19->Click(); });
        EXPECT_EQ(q->RecordCount(), 2) << "a paid title stops it before anything is written";
        // The title has to go before the next try, so that the refusal there can only come from
        // the state of the NF-e.
        exec("DELETE FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 9101");

        nfe("A");
        // The state was changed in the table only. The grid is reopened to see it and the C row
        // located again.
        reabreNotas(f);
        ASSERT_TRUE(q->Locate("TIPO_NOTA", "C"));
        expect().expect(ui::Prompt::Box,
                        QString::fromUtf8("Atenção! Operação não permitida a Nota Fiscal está Autorizada!"));
        clica(&f, [&] { f.SpeedButton19->Click(); });
        EXPECT_EQ(q->RecordCount(), 2);
        nfe("D");
        reabreNotas(f);

        ASSERT_TRUE(q->Locate("TIPO_NOTA", "C"));
        clica(&f, [&] { f.SpeedButton19->Click(); });
        EXPECT_EQ(q->RecordCount(), 1);
        ASSERT_TRUE(q->Locate("TIPO_NOTA", "J"));
        clica(&f, [&] { f.SpeedButton19->Click(); });
        // Still one row, but a different one: with the J row gone, the settlement's own F row is
        // listed in its place.
        ASSERT_EQ(q->RecordCount(), 1) << "the settlement's own note, no longer named by the J row";
        EXPECT_EQ(q->FieldByName("TIPO_NOTA")->AsString(), "F");
    });
    // The number was kept from before the deletion, since the row that pointed to the entry note
    // no longer exists to lead to it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + seqC.toString()), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A AND TIPO_NOTA <> 'F'"), 0);
}

// A natural person's producer notes: linked and unlinked while the
// settlement has no lots, refused once it has; the payment lines of its
// note stay listed.
TEST_F(NotasTela, ANaturalPersonLinksAndUnlinksProducerNotes) {
    const QVariant ordem = 1;
    abreItem(ordem.toInt(), [&](TF_ItemFaturamentoDetalhe& f) {
        EXPECT_FALSE(f.Q_FormaPagamento->IsEmpty()) << "the lines of the settlement's own note";
        ASSERT_FALSE(f.Q_LotesAbatidos->IsEmpty());
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Operação não permitida! \rExistem Lotes Abatidos"));
        clica(&f, [&] { f.SpeedButton18->Click(); });
        // The refusal also turns to the page of the lots that caused it. The two messages differ
        // in one capital letter and each is matched as written.
        EXPECT_EQ(f.PageControl2->ActivePage(), f.TS_LotesAbatidos);
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Operação não permitida! \rExistem Lotes abatidos"));
        clica(&f, [&] { f.SpeedButton20->Click(); });
    });
    // Without lots: one linked and unlinked again.
    const QVariant a = scalar("SELECT ID_ACERTO FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", ordem}});
    // Removing the lots lifts the refusal. Freeing the producer notes as well gives the search
    // something to offer and makes the count of linked notes start at 0.
    exec("DELETE FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", a}});
    exec("UPDATE KARVO_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = NULL WHERE ID_ACERTO = :A", {{"A", a}});
    const auto ligadas = [&] {
        return scalar("SELECT COUNT(*) FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ACERTO = :A", {{"A", a}}).toInt();
    };
    abreItem(ordem.toInt(), [&](TF_ItemFaturamentoDetalhe& f) {
        expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
            ASSERT_FALSE(s.Query->IsEmpty());
            s.B_OK->Click();
        });
        clica(&f, [&] { f.SpeedButton18->Click(); });
        // Linking and unlinking are each checked twice, in the dialog's list and in the table, so
        // a list that was refreshed without a write, or the reverse, is noticed.
        EXPECT_EQ(f.Q_NotaFiscalProdutor->RecordCount(), 1);
        EXPECT_EQ(ligadas(), 1);
        clica(&f, [&] { f.SpeedButton20->Click(); });
        EXPECT_TRUE(f.Q_NotaFiscalProdutor->IsEmpty());
        EXPECT_EQ(ligadas(), 0);
    });
}

// The producer-note search shows the note numbers with the company's
// document-number mask in Paraguay only.
TEST_F(NotasTela, TheProducerNoteSearchMasksTheNumberInParaguay) {
    const QVariant a = scalar("SELECT ID_ACERTO FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 1");
    // Same preparation as in the linking test: with lots present the button would refuse before
    // opening the search.
    exec("DELETE FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", a}});
    exec("UPDATE KARVO_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = NULL WHERE ID_ACERTO = :A", {{"A", a}});
    // The first element is spelled out as a pair and fixes the type, which lets the second be a
    // bare brace list. 1058 expects no mask, 5860 nine zeros.
    for (auto [pais, mascara] : {std::pair{1058, ""}, {5860, "000000000"}}) {
        SCOPED_TRACE(pais);
        exec("UPDATE KARVO.CONFIG_KARVO SET CODIGO_PAIS_EMPRESA = :P", {{"P", pais}});
        // The dialog is opened anew for each country, after the setting has been changed.
        abreItem(1, [&](TF_ItemFaturamentoDetalhe& f) {
            expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
                ASSERT_FALSE(s.Query->IsEmpty());
                TField* nota = s.Query->Fields(0);
                // The column is found by position, so its name is checked too; the two spaces
                // after "Nota" are part of it.
                EXPECT_TRUE(nota->FieldName().startsWith("Nota  ")) << nota->FieldName().toStdString();
                EXPECT_EQ(nota->EditMask(), QString::fromLatin1(mascara));
                // Cancelled so that no note is linked, which leaves the second country the same
                // notes to search.
                s.ModalResult = mrCancel;
            });
            clica(&f, [&] { f.SpeedButton18->Click(); });
            // Checked within the pass, so a search that did not open is reported under its own
            // country.
            script->verify();
        });
    }
}

}  // namespace
