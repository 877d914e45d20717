// The print actions of the invoiced-notes list on the demo farm-input
// shipment: the note run (print routine, first form, NF-e list, document
// without fiscal value), duplicates, the loading order and the agronomic
// prescriptions.
#include "shipments/notes/list/nota_faturada.h"
#include "shipments/notes/print/impressao_notas_regras.h"
#include "shipments/notes/print/impressao_nota_faturada.h"
#include "shipments/notes/print/relatorios_nota_faturada.h"
#include "shipments/prescriptions/receituario_regras.h"
#include "shipments/prescriptions/receituarios.h"

#include "framework/reports/preview.h"
#include "framework/routines/clausula_in.h"
#include "framework/search/pesquisa_global.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"
#include "tests/support/texto_pdf.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <report/page.h>
#include <textprint/rdprint_setup.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace {

using namespace shipments;

// The same number is spelled out in the SQL of situacoes() and several tests, so pointing the
// fixture at another shipment means changing those statements too.
constexpr int kRomaneio = 17401;

// Each test scripts the dialogs and prompts it expects with expect(), clicks a button handler of
// the list directly, then calls verify(). Where prompts follow one another, they are scripted in
// the order in which they open.
class ImpressaoNotas : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // The look-up form is a global that the list's prescription run opens for the agronomist,
        // so it has to exist before a button is clicked. TearDown clears the pointer so that it
        // does not dangle into the next test.
        F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(nullptr);
    }
    void TearDown() override {
        // The list is null when a test never called abre(), as with the tests of the issuing
        // routine alone, or when the test destroyed it itself and reset the pointer.
        if (lista) {
            lista->FormDestroy(lista);
            lista->Free();
        }
        // The context set by abre() lives outside the fixture, so without this call it would still
        // name this shipment after the test has ended.
        LimpaContexto();
        F_PesquisaGlobal->Free();
        F_PesquisaGlobal = nullptr;
        DemoTest::TearDown();
    }
    // The session company's NF-e parameters and the form control, then the list.
    void abre(int utilizaNfe, int ambiente, int controla = 0) {
        // The parameters are written before the context is read and the list created, so that
        // nothing reads the old values. Calling exec() for them after abre() would test a list
        // that may have been set up under the previous ones.
        exec("UPDATE KARVO_VEN.PARAMETROS SET UTILIZA_NFE = :U, IDENTIFICACAO_AMBIENTE_NFE = :A WHERE CODIGO_EMPRESA = 1",
             {{"U", utilizaNfe}, {"A", ambiente}});
        exec("UPDATE KARVO.CONFIG_KARVO SET CONTROLA_FORMULARIO = :C", {{"C", controla}});
        DefineContexto(LeContextoRomaneio(*session, kRomaneio));
        lista = TForm::Create<TF_Nota_Faturada>(nullptr);
        lista->FormShow(lista);
        // This stands in for the NF-e generation and only records the hand-over. Just the first
        // count entries of nronf are notes of the run, hence mid(0, count). The list nfe grows
        // over successive runs, while inicial keeps the last value alone.
        lista->GeraNFe = [this](QList<int>& nronf, int count, double nfini) {
            nfe << nronf.mid(0, count);
            ++geracoes;
            inicial = nfini;
        };
    }
    // Selecting works through the cursor: Locate moves to the note and the grid then marks the
    // current row, which leaves the cursor on the last note given. A failed ASSERT leaves only
    // this helper, so the calling test carries on with a partial selection.
    void seleciona(std::initializer_list<int> notas) {
        lista->DBGrid1->SelectedRows.Clear();
        for (int n : notas) {
            ASSERT_TRUE(lista->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", n, {})) << n;
            lista->DBGrid1->SelectedRows.setCurrentRowSelected(true);
        }
    }
    // The situations come back as one string with a letter per note in key order. "IIGI" therefore
    // means that 17403 is 'G' and that 17401, 17402 and 17404 are 'I'.
    QString situacoes() {
        return scalar("SELECT LISTAGG(SITUACAO, '') WITHIN GROUP (ORDER BY SEQUENCIAL_NOTA_SAIDA) FROM KARVO_MAT.NOTA_SAIDA "
                      "WHERE SEQUENCIAL_ROMANEIO = 17401")
            .toString();
    }
    // Reads back the note keys an action stored for its print queries. The tests find the loading
    // order's notes under key 0 and the duplicates' under key 1. Sorting makes the comparison
    // independent of the order of insertion.
    QList<int> chave(int c) {
        QList<int> out;
        auto q = session->prepare("SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = :C ORDER BY NUMERO");
        q->bind("C", c);
        q->execute();
        while (q->next()) out << q->value(0).toInt();
        return out;
    }
    TF_Nota_Faturada* lista = nullptr;
    QList<int> nfe;
    int geracoes = 0;
    double inicial = 0;
};

// A note of each living and dead situation, no NF-e, no routine configured:
// only the generated note is handed on and nothing changes its situation.
TEST_F(ImpressaoNotas, WithoutARoutineTheRunFailsAndOnlyLiveNotesAreHandedOn) {
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 17401");
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'R' WHERE SEQUENCIAL_NOTA_SAIDA = 17402");
    // Configuring this name does not make the run succeed: it still ends with the error prompt
    // expected at the end of the test.
    exec("UPDATE KARVO.CONFIG_KARVO SET IMPRIME_NOTA_SAIDA = 'imprime_nota_saida_laser'");
    abre(0, 2);
    // Taken after the two updates above, so the closing comparison shows what the run did and not
    // what the test prepared.
    const QString antes = situacoes();
    // The button's state follows the current row, not the selection, so moving the cursor is
    // enough to switch it off and on again.
    ASSERT_TRUE(lista->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", 17401, {}));
    EXPECT_FALSE(lista->B_Nota_Fiscal->isEnabled()) << "a cancelled note";
    ASSERT_TRUE(lista->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", 17403, {}));
    EXPECT_TRUE(lista->B_Nota_Fiscal->isEnabled());

    // The cursor still stands on 17403, a note that could be printed, but a current row does not
    // count as a selection.
    lista->DBGrid1->SelectedRows.Clear();
    expect().expect(ui::Prompt::Information, "É necessário selecionar a(s) nota(s)");
    lista->B_Nota_FiscalClick(lista);
    expect().verify();

    // The live note stands between the two dead ones, so dropping only the first or the last entry
    // would not give the expected "17403". The filtered list is already in clausula_in when the
    // print itself fails.
    seleciona({17401, 17403, 17402});
    expect().expect(ui::Prompt::Error, "Não foi possível executar a impressão da(s) nota(s)!");
    lista->B_Nota_FiscalClick(lista);
    expect().verify();
    EXPECT_EQ(lista->clausula_in, "17403");
    EXPECT_TRUE(chave(0).isEmpty()) << "an AGRI company's keys go to clausula_in only";
    // With UTILIZA_NFE at 0 the generation hook must not be reached at all.
    EXPECT_EQ(geracoes, 0);
    EXPECT_EQ(situacoes(), antes);
}

// With form control the proposal is the company's last printed number plus
// one; another number asks first; a cancelled or invalid first form prints
// nothing.
TEST_F(ImpressaoNotas, TheFirstFormProposesTheNextNumberAndCancellingPrintsNothing) {
    abre(0, 2, 1);
    seleciona({17403});
    // Each run reloads the list, and the selection with it.
    auto digita = [this](const QString& numero, bool ok) {
        seleciona({17403});
        // The handler runs while the number dialog is open. The proposal is 1251 in all four runs,
        // because none of them prints anything that would move it on.
        expect().expectModal<TF_Numero_Nota>([numero, ok](TF_Numero_Nota& d) {
            EXPECT_EQ(d.NumEdit1->text(), "1251");
            d.NumEdit1->setText(numero);
            ok ? d.B_OK->Click() : d.B_Cancela->Click();
        });
    };
    // Cancelling must bring no further prompt, which verify() confirms. The proposed number is
    // nevertheless left in v_numero_aux.
    digita("1251", false);
    lista->B_Nota_FiscalClick(lista);
    expect().verify();
    EXPECT_EQ(lista->v_numero_aux, 1251);

    // Text that is no number passes the dialog's OK and is refused afterwards with a warning,
    // which ends the run.
    digita("abc", true);
    expect().expect(ui::Prompt::Warning, "Número Inválido!");
    lista->B_Nota_FiscalClick(lista);
    expect().verify();

    // 1300 differs from the proposed 1251, so the user is asked to confirm it. Answering No stops
    // the run, yet the typed number stays in numero_nota_inicial.
    digita("1300", true);
    expect().expect(ui::Prompt::Information, "A última Nota de Saída impressa foi a 1251\nConfirma a Impressão da Nota de "
                                             "número: 1300?",
                    mrNo);
    lista->B_Nota_FiscalClick(lista);
    expect().verify();
    EXPECT_EQ(lista->numero_nota_inicial, 1300);

    // Answering Yes takes the run past the number check to the printing, where it ends with the
    // same error as a run without form control.
    digita("1300", true);
    expect()
        .expect(ui::Prompt::Information, "Confirma a Impressão da Nota de número: 1300?", mrYes)
        .expect(ui::Prompt::Error, "Não foi possível executar a impressão da(s) nota(s)!");
    lista->B_Nota_FiscalClick(lista);
    expect().verify();
    // The third letter belongs to 17403, the selected note: it is still 'G' after four runs that
    // printed nothing.
    EXPECT_EQ(situacoes(), "IIGI");
}

// NF-e in production: a normal note goes to the NF-e list; the note of the
// category without fiscal value is previewed and becomes 'I' only once the
// report reached a PDF file.
TEST_F(ImpressaoNotas, ProductionHandsNormalNotesOnAndPrintsTheDocumentWithoutFiscalValue) {
    // Both selected notes start as 'G', so a later 'I' on 17404 can only come from the print.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 17404");
    abre(1, 1);
    seleciona({17403, 17404});
    expect().expectModal<TF_Preview>([](TF_Preview& f) { f.Close(); });
    lista->B_Nota_FiscalClick(lista);
    expect().verify();
    // Only 17403 is handed over; 17404 goes to the preview instead. With form control off no first
    // number is asked for, and the hook receives -1 as its starting number.
    EXPECT_EQ(nfe, QList<int>{17403});
    EXPECT_EQ(inicial, -1);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 17404").toString(), "G")
        << "a preview closed unprinted marks nothing";

    const QString pdf = dir.file("documento.pdf");
    seleciona({17403, 17404});
    // The save prompt opens from the click inside the preview's handler, so it is scripted after
    // the preview although it is answered while the preview is still open.
    expect()
        .expectModal<TF_Preview>([](TF_Preview& f) {
            f.B_Salva->Click();
            f.Close();
        })
        .expectFile(ui::Prompt::SaveFile, QString::fromUtf8("Salvar relatório"), pdf);
    lista->B_Nota_FiscalClick(lista);
    expect().verify();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = karvo_test::textoPdf(f.readAll());
    // The document prints the number padded to eight digits, so note 1254 is searched for as
    // "00001254".
    EXPECT_TRUE(texto.contains("00001254")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("DOCUMENTO SEM VALOR FISCAL"));
    EXPECT_FALSE(texto.contains("00001253")) << "only the category that issues it";
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 17404").toString(), "I");
    // The hand-over stub writes nothing to the database, so 17403 must remain 'G'. An 'I' here
    // would mean that the marking reached a note that was not on the printed document.
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 17403").toString(), "G");
}

// More notes than one NF-e run takes: refused, naming the limit, before
// anything is numbered.
TEST_F(ImpressaoNotas, MoreThan200NotesForOneNfeRunAreRefused) {
    // These 200 notes join the shipment's own four, so selecting them all gives 204, above the
    // limit of 200. The keys run from 174100 to 174299 and stay clear of the demo notes.
    for (int i = 0; i < 200; ++i)
        exec("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, NOTA_SAIDA, SERIE, "
             "ESPECIE, SITUACAO, VALOR_TOTAL, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO) "
             "VALUES (:K, 1741, 17403, :N, '1', 'NF', 'G', 10, 'F', 93102, 17401, 17401)",
             {{"K", 174100 + i}, {"N", 5000 + i}});
    // Form control is on here, yet no number dialog is scripted: the limit has to be checked
    // before the first number is asked for.
    abre(1, 2, 1);
    lista->B_Seleciona_TodosClick(lista);
    expect().expect(ui::Prompt::Warning, "no máximo 200 notas");
    lista->B_Nota_FiscalClick(lista);
    expect().verify();
    EXPECT_EQ(geracoes, 0);
}

// Duplicates leave their keys both in the table under key 1 and in clausula_in, whereas the note
// run above fills only the string. Both are written before the print fails, so they can be checked
// although no duplicate is printed.
TEST_F(ImpressaoNotas, DuplicatesNeedASelectionAndFillTheSelectionLists) {
    abre(0, 2);
    lista->DBGrid1->SelectedRows.Clear();
    expect().expect(ui::Prompt::Information, "É necessário selecionar a(s) duplicata(s) !");
    lista->B_DuplicataClick(lista);
    expect().verify();
    seleciona({17401, 17402});
    expect().expect(ui::Prompt::Error, "Não foi possível executar a impressão da(s) duplicata(s)!");
    lista->B_DuplicataClick(lista);
    expect().verify();
    EXPECT_EQ(chave(1), (QList<int>{17401, 17402}));
    EXPECT_EQ(lista->clausula_in, "17401,17402");
}

// The loading order of the AGRI shipment: its live notes, the date in words
// and the company's logo.
TEST_F(ImpressaoNotas, TheLoadingOrderShowsTheShipmentsNotesTheDateInWordsAndTheLogo) {
    // A small picture is encoded to PNG in memory and stored as the company's logo. QBuffer writes
    // straight into the byte array, so png is complete once save() returns.
    QImage logotipo(40, 20, QImage::Format_RGB32);
    logotipo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    logotipo.save(&b, "PNG");
    exec("UPDATE KARVO_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1", {{"L", png}});
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 17402");
    abre(0, 2);
    // isVisibleTo() asks whether the button would show if the list did, so the check does not
    // depend on a real window being on screen.
    EXPECT_TRUE(lista->B_Ordem_Entrega->isVisibleTo(lista));
    expect().expectModal<TF_Preview>([](TF_Preview& f) { f.Close(); });
    lista->B_Ordem_EntregaClick(lista);
    expect().verify();
    // The cancelled 17402 is left out of the stored keys. No selection is made in this test: the
    // loading order takes the shipment's notes by itself.
    EXPECT_EQ(chave(0), (QList<int>{17401, 17403, 17404}));

    // The report is built again by hand to inspect its content, and the test passes it neither
    // shipment nor notes. It relies on what the click left behind and must therefore come after
    // it.
    TRP_Ordem_Carregamento r;
    r.Q_Ordem_Carregamento->Open();
    const report::Layout l = r.LayOut();
    QString texto;
    bool logo = false;
    for (const report::Page& p : l.pages)
        for (const report::PageItem& i : p.items) {
            // Items are separated by a line break, so a searched text has to lie within a single
            // item and cannot match across two neighbours.
            texto += i.text + '\n';
            // An image item alone is not enough: its picture must also have been decoded,
            // otherwise an empty frame would pass for the logo.
            if (i.kind == report::PageItem::Kind::Image && !l.imageOf(i).isNull()) logo = true;
        }
    const QDate hoje = hostdb::clock::today();
    EXPECT_TRUE(texto.contains(TRP_Ordem_Carregamento::DataPorExtenso("Rondonópolis", hoje))) << texto.toStdString();
    // The check above uses the report's own date helper and would pass even if that helper were
    // wrong. This one looks for the day independently: on the 7th it searches for "7 de ".
    EXPECT_TRUE(texto.contains(QString::number(hoje.day()) + " de ")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Fazenda") || texto.contains("Rodovia MT-130, km 42"));
    EXPECT_TRUE(texto.contains("10 VOL. LOTE(S): AZ2611, AZ2614")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("1252")) << "a cancelled note is not loaded";
    EXPECT_TRUE(logo);

    // The list stays open while its notes are cancelled underneath it. The next click must see the
    // new situation, inform the user and open no preview.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 17401");
    expect().expect(ui::Prompt::Information, "Não há ordens de entrega a serem impressas !");
    lista->B_Ordem_EntregaClick(lista);
    expect().verify();
}

// Two printed notes without prescriptions: the agronomist is asked once and
// signs both; the product without culture is named; the print goes to a
// text file with 11 of the 12 handling lines from line 26.
TEST_F(ImpressaoNotas, PrescriptionsAskTheAgronomistOnceAndPrintOnTheForm) {
    // Twelve numbered lines are one more than the form takes, so the print shows both where the
    // block starts and where it is cut.
    QStringList manejo;
    for (int i = 1; i <= 12; ++i) manejo << QString("LINHA DE MANEJO %1").arg(i);
    exec("UPDATE KARVO_AGR.RECEITUARIO SET MANEJO = :M WHERE ID_RECEITUARIO = 17401", {{"M", manejo.join('\n')}});
    abre(0, 2);
    ASSERT_TRUE(lista->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", 17401, {}));
    EXPECT_TRUE(lista->B_Receituario->isVisibleTo(lista));
    // Note 17402 is selected first on purpose: the print below still has to begin with note 1251.
    seleciona({17402, 17401});
    const QString arquivo = dir.file("receitas.txt");
    int agronomos = 0;
    expect()
        .expect(ui::Prompt::Information, "As receitas para os produtos 17404 não foram geradas")
        .expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
            ++agronomos;
            ASSERT_TRUE(d.Query->Locate("Nome", "Marina Tavares Lopes", {}));
            // The failed Locate must leave the cursor on the agronomist found before, because OK
            // takes the current row. The final count by registration 17401 would expose a moved
            // cursor.
            EXPECT_FALSE(d.Query->Locate("Nome", "Otávio Ribeiro Campos", {})) << "a closed registration cannot sign";
            d.B_OK->Click();
        })
        .expectModal<TF_Receituarios>([&](TF_Receituarios& r) {
            // Note 17401 brings two prescriptions, for its herbicide and its fungicide, and 17402
            // brings the third.
            EXPECT_EQ(r.Q_ReceituarioB->RecordCount(), 3);
            r.B_Seleciona_TodosClick(&r);
            // Printing opens the printer setup while this list is still open, which is why the
            // setup is scripted after it.
            r.B_ImprimirClick(&r);
            r.Close();
        })
        .expectModal<TF_RDprintSetup>([&](TF_RDprintSetup& s) {
            s.rgDestino->setItemIndex(int(textprint::Destino::ArquivoTexto));
            s.edtArquivo->setText(arquivo);
            s.B_OK->Click();
        });
    lista->B_ReceituarioClick(lista);
    expect().verify();
    EXPECT_EQ(agronomos, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_AGR.EMISSAO_RECEITUARIO WHERE ID_AGRONOMO_ART = 17401"), 3);

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n");
    ASSERT_GE(linhas.size(), 3 * 66);
    // Ordered by note and number: the herbicide of note 1251 first.
    EXPECT_TRUE(linhas[7].contains("Comercial Agro Fértil Ltda")) << linhas[7].toStdString();
    EXPECT_TRUE(linhas[9].mid(59).startsWith("Nota Fiscal Nr. 1251"));
    EXPECT_TRUE(linhas[10].contains("Fazenda Santa Luzia / Rodovia MT-130, km 42 - Rondonópolis"));
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(linhas[24 + i].mid(4).trimmed(), manejo[i - 1]) << i;
    EXPECT_FALSE(linhas[36].contains("LINHA DE MANEJO 12"));
    EXPECT_TRUE(linhas[51].contains("Marina Tavares Lopes"));

    // Issued already: no agronomist asked, listed again.
    expect().expectModal<TF_Receituarios>([](TF_Receituarios& r) {
        EXPECT_EQ(r.Q_ReceituarioB->RecordCount(), 3);
        r.Close();
    });
    seleciona({17401, 17402});
    lista->B_ReceituarioClick(lista);
    expect().verify();
}

// A cancelled look-up passes the note over and asks again for the next;
// a cancelled note is neither issued nor listed.
TEST_F(ImpressaoNotas, ACancelledLookUpOrACancelledNoteIssuesNothing) {
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 17402");
    abre(0, 2);
    seleciona({17402, 17401});
    expect()
        .expect(ui::Prompt::Information, "não possuem culturas")
        .expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& d) { d.B_Cancela->Click(); })
        .expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& d) {
            ASSERT_TRUE(d.Query->Locate("Nome", "Marina Tavares Lopes", {}));
            d.B_OK->Click();
        })
        .expectModal<TF_Receituarios>([](TF_Receituarios& r) {
            // The list opens even with nothing in it. Printing from it then brings the message
            // scripted last, since that prompt is raised from inside this handler.
            EXPECT_EQ(r.Q_ReceituarioB->RecordCount(), 0);
            r.B_ImprimirClick(&r);
            r.Close();
        })
        .expect(ui::Prompt::Information, "É necessário selecionar o(s) receituario(s) !");
    lista->B_ReceituarioClick(lista);
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_AGR.EMISSAO_RECEITUARIO"), 0);
}

// The second argument caps the number of lines, not their length. The 300-character line is cut
// into positions 0 to 124 and 125 to 249, and the rest is dropped. The 'b' at 125 and the 'c' at
// 250 mark the first character after each cut, and "y" shows that the following line survives.
TEST(Receituario, TextLinesKeepElevenOrThirteenAndSplitLongOnesAt125) {
    QStringList doze;
    for (int i = 0; i < 12; ++i) doze << QString::number(i);
    EXPECT_EQ(LinhasTexto(doze.join("\r\n"), 11).size(), 11);
    const QString longa = QString(300, 'a').replace(125, 1, 'b').replace(250, 1, 'c');
    const QStringList l = LinhasTexto("x\n" + longa + "\ny", 13);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[1].size(), 125);
    EXPECT_EQ(l[2].size(), 125);
    EXPECT_TRUE(l[2].startsWith('b'));
    EXPECT_FALSE(l[2].contains('c')) << "past 250 is dropped";
    EXPECT_EQ(l[3], "y");
    // The boundary itself: 125 characters still fit on one line, and the 126th opens a second.
    EXPECT_EQ(LinhasTexto(QString(125, 'z'), 13).size(), 1);
    EXPECT_EQ(LinhasTexto(QString(126, 'z'), 13).size(), 2);
    EXPECT_TRUE(LinhasTexto({}, 13).isEmpty());
}

// The issuing routine: one prescription per item with a culture, once;
// a closed registration refuses before anything is written.
TEST_F(ImpressaoNotas, IssuingNeedsAnOpenRegistrationAndIssuesEachItemOnce) {
    // A plain throw check would accept any failure. Catching the exception lets the test verify
    // that the refusal is about the open registration.
    try {
        EmiteReceituario(*session, 17402, 17401);
        ADD_FAILURE() << "a closed registration signs nothing";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("ART aberta")) << e.what();
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_AGR.EMISSAO_RECEITUARIO"), 0);
    EmiteReceituario(*session, 17401, 17401);
    // The repeated call must neither fail nor add rows: the count stays at 2.
    EmiteReceituario(*session, 17401, 17401);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_AGR.EMISSAO_RECEITUARIO"), 2) << "herbicide and fungicide, not fertiliser";
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT NUMERO_RECEITA) FROM KARVO_AGR.EMISSAO_RECEITUARIO"), 2);
}

}  // namespace

namespace {

// A note's prescriptions and the documents' situation are written all or
// nothing.
TEST_F(ImpressaoNotas, IssuingAndMarkingTheDocumentsAreWholeOrNothing) {
    {
        // The harness repeats the action with failures and watches the given table. A failed run
        // must leave no trace, and one that went through must show the whole effect. The inner
        // block ends this harness before the data for the second one is prepared.
        karvo_test::FaultHarness h(*session, {"KARVO_AGR.EMISSAO_RECEITUARIO"});
        h.check = [](const karvo_test::FaultRun& r) { EXPECT_TRUE(r.failed ? r.none : r.whole) << r.n; };
        h.run([&] { EmiteReceituario(*session, 17401, 17401); });
    }
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_ROMANEIO = 17401");
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 7608 WHERE SEQUENCIAL_NOTA_SAIDA = 17403");
    // MarcaDocumentosImpressos receives only the session, so the notes to mark are taken from the
    // rows under key 0. Note 17401 is stored there although its category does not qualify.
    exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 17403)");
    exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 17404)");
    exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 17401)");
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA"});
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_TRUE(r.failed ? r.none : r.whole) << r.n;
        if (!r.failed) {
            // Notes 17403 and 17404 are marked. Note 17401 has a key but another category, and
            // 17402 has no key, so both remain 'G'.
            EXPECT_EQ(situacoes(), "GGII");
        }
    };
    h.run([&] { MarcaDocumentosImpressos(*session); });
}

}  // namespace

namespace {

// A FRIG order whose note differs from its titles asks before the run goes
// on; with the lock parameter it only informs and stops.
TEST_F(ImpressaoNotas, AnOrderDifferingFromItsTitlesStopsTheRunUnlessConfirmed) {
    // abre() is tied to company 1 and kRomaneio, so this test writes its parameters and builds its
    // list itself, for shipment 8802 of company 2.
    exec("UPDATE KARVO_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KARVO.CONFIG_KARVO SET CONTROLA_FORMULARIO = 0");
    for (int trava : {0, 1}) {
        exec("UPDATE KARVO_VEN.PARAMETROS SET TRAVAR_FAT_VALOR_DIVERGENTE = :T WHERE CODIGO_EMPRESA = 2", {{"T", trava}});
        DefineContexto(LeContextoRomaneio(*session, 8802, 2));
        lista = TForm::Create<TF_Nota_Faturada>(nullptr);
        lista->FormShow(lista);
        ASSERT_EQ(lista->Q_Nota_Fiscal->FieldByName("CODIGO_PAIS")->AsString(), "55") << "the demo company is Brazilian";
        seleciona({88011});
        expect().expectModal<TF_Faturamento_Mensagem>([trava](TF_Faturamento_Mensagem& m) {
            // The order's 9,000.00 differs from the title's 15,000.00. Without the lock the text
            // ends in a question and offers both buttons; with it the question and the Yes button
            // are gone and the other button reads "&Sair".
            EXPECT_TRUE(m.Label1->Caption().startsWith("O Valor do Pedido 8806 (R$ 9.000,00) não confere"));
            EXPECT_EQ(m.Label2->Caption(), trava ? "com o valor do Título (R$ 15.000,00)!"
                                                 : "com o valor do Título (R$ 15.000,00)! Deseja continuar?");
            EXPECT_EQ(m.B_Sim->isVisibleTo(&m), trava == 0);
            EXPECT_EQ(m.B_Nao->Caption(), trava ? "&Sair" : "&Não");
            m.B_NaoClick(&m);
        });
        lista->B_Nota_FiscalClick(lista);
        expect().verify();
        // Only the unlocked case can be confirmed. The run then goes on until it meets the print
        // error, which proves that it got past the value check.
        if (trava == 0) {
            seleciona({88011});
            expect()
                .expectModal<TF_Faturamento_Mensagem>([](TF_Faturamento_Mensagem& m) { m.B_SimClick(&m); })
                .expect(ui::Prompt::Error, "Não foi possível executar a impressão da(s) nota(s)!");
            lista->B_Nota_FiscalClick(lista);
            expect().verify();
        }
        // Each pass needs a list of its own, created after the parameter was changed. The pointer
        // is reset so that TearDown does not destroy the last list a second time.
        lista->FormDestroy(lista);
        lista->Free();
        lista = nullptr;
    }
}

}  // namespace
