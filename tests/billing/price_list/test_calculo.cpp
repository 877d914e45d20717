// The recalculation screen on the demo's open settlement of order 1 (22 oxen
// and 8 cows of one lot, company 1 in MT with the Funrural on the note, the
// rancher a natural person), opened from its item dialog.

#include "billing/list/faturamento_entrada_atalhos.h"
#include "framework/logins/login_faturamento.h"
#include "billing/price_list/acrescimo_pauta.h"
#include "billing/price_list/calculo_detalhe_acerto_forma_pagamento.h"
#include "billing/price_list/calculo_faturamento_entrada.h"
#include "billing/price_list/conjunto_valores.h"
#include "billing/price_list/r_calculo_faturamento_entrada.h"

#include "tests/billing/settlement/item_demo_fixture.h"

#include <QProcess>
#include <QRadioButton>

namespace {

using billing::recalc::Decimal;
using billing_test::ItemDemoTest;

// Parses from text so expected amounts are exact decimals and never pass through a binary double.
Decimal d(const char* t) { return Decimal::parse(QString::fromLatin1(t)); }

// Each test queues the modal or prompt it expects with expect() before the action that raises it,
// and ends by asking the script to verify that the queue was met. Database changes a screen must
// see when it opens are made before abreCalculo.
class Calculo : public ItemDemoTest {
protected:
    void SetUp() override {
        ItemDemoTest::SetUp();
        // A fixed draw: 150 / 10000 + 2.25.
        billing::setGeradorAleatorio([](int) { return 150; });
        exec("UPDATE KARVO_PEC.PARAMETROS SET UTILIZA_ALIQUOTA_DESCONTO = 0 WHERE CODIGO_EMPRESA = 1");
    }
    void TearDown() override {
        // The generator is set through a free function and would outlive the fixture, so an empty
        // function takes the fixed draw out again before the base tears down.
        billing::setGeradorAleatorio({});
        ItemDemoTest::TearDown();
    }
    // Opens the screen from the item dialog and drives it.
    void abreCalculo(const std::function<void(TF_CalculoFaturamentoEntrada&)>& drive,
                     const std::function<void(TF_ItemFaturamentoDetalhe&)>& depois = {}) {
        abreItem([&](TF_ItemFaturamentoDetalhe& item) {
            // Queued before the screen is opened below, because a modal screen blocks its caller
            // until it closes. The handler runs the test's steps and then leaves through B_Sair,
            // so drive must not close the screen itself.
            expect().expectModal<TF_CalculoFaturamentoEntrada>([&](TF_CalculoFaturamentoEntrada& c) {
                drive(c);
                c.B_Sair->Click();
            });
            billing::telas().CalculoFaturamentoEntrada(&item);
            // Runs after the recalculation screen has closed, while the item dialog is still open.
            // An omitted depois is an empty function and is skipped.
            if (depois) depois(item);
        });
    }
    // What the write-back changes, read back.
    QString gravado() {
        // One string for the settlement totals, the note totals, the number of payment lines and
        // the note's lines, so a test can prove that nothing was written by comparing it before
        // and after. A NULL column concatenates as empty text and still leaves its separators.
        QStringList out;
        for (const char* sql :
             {"SELECT VALOR_BRUTO || ';' || VALOR_LIQUIDO || ';' || VALOR_FUNRURAL FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A",
              "SELECT VALOR_TOTAL || ';' || TOTAL_PRODUTOS FROM KARVO_MAT.NOTA_ENTRADA N, KARVO_PEC.ACERTO A "
              "WHERE A.ID_ACERTO = :A AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA",
              "SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A"})
            out << scalar(sql, {{"A", idAcerto()}}).toString();
        return out.join(' ') + ' ' + linhas();
    }
};

TEST_F(Calculo, CtrlFOfTheShortcutsOpensItOnTheCurrentLotBehindTheSettlementLogin) {
    abreItem([&](TF_ItemFaturamentoDetalhe& item) {
        expect().expectModal<TF_LoginFaturamento>([](TF_LoginFaturamento& l) {
            l.Edit1->setText(billing_test::kUsuario);
            l.Edit2->setText(billing_test::kSenha);
            l.B_Ok->click();
        });
        item.Atalhos1->Click();
        TF_FaturamentoEntradaAtalhos* atalhos = lista->F_FaturamentoEntradaAtalhos;
        ASSERT_TRUE(atalhos->btnRecalcularAcerto->isEnabled());
        const double lote = item.Q_LotesAbatidos->FieldByName("ID_LOTE_ABATE")->AsFloat();
        // Starts at 0 so that a screen which never opens fails the comparison with the lot below.
        double aberto = 0;
        expect().expectModal<TF_CalculoFaturamentoEntrada>([&](TF_CalculoFaturamentoEntrada& c) {
            aberto = c.lote;
            c.B_Sair->Click();
        });
        atalhos->RecalcularAcerto1->Click();
        EXPECT_EQ(aberto, lote);
        // The shortcuts window is not modal and stays up beside the dialog, so the test hides it
        // itself.
        atalhos->Hide();
    });
    script->verify();
}

TEST_F(Calculo, ValuesTheLotAndWritesTheEmbeddingWithItsPromissoryLine) {
    abreCalculo(
        [&](TF_CalculoFaturamentoEntrada& c) {
            EXPECT_DOUBLE_EQ(c.ValorCalc(), 2.265);
            // An assertion rather than an expectation, since the rows are indexed right after it.
            ASSERT_EQ(c.valoresPauta().size(), 2u);
            const auto& boi = c.valoresPauta()[0];
            EXPECT_EQ(boi.quantidade, d("22"));
            EXPECT_EQ(boi.valor, d("5250"));
            EXPECT_EQ(boi.aliquotaFunrural, d("2.265"));
            // 22 × 5,250.00 + 8 × 4,150.00 = 148,700.00, no ICMS in the rancher's own state.
            EXPECT_EQ(boi.subtotal, d("148700"));
            // The product is 3,368.055, so truncation gives 3,368.05 where rounding half up would
            // give 3,368.06. The first row carries the figures of the whole lot, not just those of
            // the oxen.
            EXPECT_EQ(boi.valorFunrural, d("3368.05"));  // trunc2(148,700.00 × 2.265 %)
            // 6,293.4 kg × 21.40 / 15 + 1,918.4 kg × 19.80 / 15, less the Funrural.
            EXPECT_EQ(boi.totalRomaneio, d("11510.87") - d("3368.05"));
            EXPECT_EQ(c.Q_ValoresPauta->FieldByName("ALIQUOTA FUNRURAL")->DisplayText(), "2,2650");

            // No percentage: nothing runs.
            c.CheckBox1->setChecked(true);
            // setChecked does not emit clicked, so the handler is called by hand.
            c.CheckBox1Click(c.CheckBox1);
            EXPECT_TRUE(c.SpeedButton1->isEnabled());
            expect().expect(ui::Prompt::Error, "Digite o Percentual!");
            c.SpeedButton1Click(c.SpeedButton1);
            EXPECT_TRUE(c.calculado().empty());
            // The embedding written before a run: refused, nothing written.
            const QString antes = gravado();
            expect().expect(ui::Prompt::Warning, QString::fromUtf8("Execute o cálculo"));
            clica(c.SpeedButton2, [&] { c.SpeedButton2Click(c.SpeedButton2); });
            EXPECT_EQ(gravado(), antes);

            c.NumEdit1->setValue(10);
            c.Executa1->Click();
            ASSERT_EQ(c.calculado().size(), 2u);
            const auto& e = c.calculado()[0];
            // Ten percent of the difference, cut to two places and not rounded.
            EXPECT_EQ(e.aEmbutir, trunc2(boi.diferenca * d("10") / d("100")));
            // boi.totalRomaneio already has its Funrural taken off, so the check starts again from
            // the gross 11,510.87 and deducts the Funrural of the calculated row, which may
            // differ.
            EXPECT_EQ(e.np, (d("11510.87") - e.valorFunrural) - e.totalLiquido);
            // Copied as values, because e refers into the calculated rows and these figures are
            // still needed after the write-back.
            const Decimal liquido = e.totalLiquido, np = e.np;

            expect().expectModal<TF_CalculoDetalheAcertoFormaPagamento>([&](TF_CalculoDetalheAcertoFormaPagamento& l) {
                TQuery* q = c.Q_AcertoFormaPagamento;
                // The payment line arrives already filled with the promissory amount, rounded to
                // two places, and with its situation set.
                EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), round2(np).toDouble());
                EXPECT_EQ(q->FieldByName("SITUACAO_PAGAMENTO")->AsString(), "R");
                q->FieldByName("CODIGO_FORMA_PAGAMENTO")->setValue(30);
                // Setting the field from code moves no focus, so the exit handler is called
                // directly.
                l.DBEdit1Exit(l.DBEdit1);
                q->FieldByName("CODIGO_EMPENHO")->setValue(504);
                l.B_Grava->Click();
            });
            clica(c.SpeedButton2, [&] { c.SpeedButton2Click(c.SpeedButton2); });
            EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_LIQUIDO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A",
                                    {{"A", idAcerto()}})
                                 .toDouble(),
                             round2(liquido).toDouble());
            // The note's two lines of 50 % share the new net value.
            const double metade = round2((round2(liquido) - d("0")) * d("50") / d("100")).toDouble();
            // Only the text before the first space is compared, which is the first line as
            // percentage and value. The fixed format keeps trailing zeros, so 500.5 reads 500.50.
            EXPECT_EQ(linhas().left(linhas().indexOf(' ')), "50.00:" + QString::number(metade, 'f', 2));
            EXPECT_EQ(c.Q_AcertoFormaPagamento->RecordCount(), 1);
            EXPECT_TRUE(c.SpeedButton8->isEnabled());
        },
        [&](TF_ItemFaturamentoDetalhe& item) {
            // Closing read the settlement again and left it in edit, so the
            // dialog's next step posts the new values.
            TQuery* a = item.cabecalho().Q_Acerto;
            EXPECT_EQ(a->State(), dsEdit);
            const double recalculado =
                scalar("SELECT VALOR_LIQUIDO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", idAcerto()}}).toDouble();
            EXPECT_DOUBLE_EQ(a->FieldByName("VALOR_LIQUIDO")->AsFloat(), recalculado);
            // A lot step posts the row as it is now: the recalculated values stay.
            clica(&item, [&] {
                // Post puts the row in the update cache, ApplyUpdates sends it to the database,
                // CommitUpdates clears the cache and Edit returns to the state the dialog works
                // in. A row still holding the old values would overwrite the recalculated ones
                // here.
                a->Post();
                a->ApplyUpdates();
                a->CommitUpdates();
                a->Edit();
            });
            EXPECT_DOUBLE_EQ(
                scalar("SELECT VALOR_LIQUIDO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", idAcerto()}}).toDouble(),
                recalculado);
        });
    script->verify();
}

TEST_F(Calculo, AdditionsOfTodayEnableTheirWriteAndTwoOfOneSpeciesWriteNothing) {
    // Starts from an empty table, so the write button is disabled and the list opens without rows.
    exec("DELETE FROM KARVO_PEC.ACRESCIMO_PAUTA");
    abreCalculo([&](TF_CalculoFaturamentoEntrada& c) {
        EXPECT_FALSE(c.SpeedButton7->isEnabled());
        expect().expectModal<TF_AcrescimoPauta>([&](TF_AcrescimoPauta& l) {
            EXPECT_TRUE(l.MainTable->IsEmpty());
            exec("INSERT INTO KARVO_PEC.ACRESCIMO_PAUTA (ID_ACRESCIMO_PAUTA, ID_ESPECIE_GADO, DATA, VALOR_ACRESCIMO) "
                 "VALUES (KARVO_PEC.SQ_ACRESCIMO_PAUTA.NEXTVAL, 1, SYSDATE, 10)");
            // The row was inserted behind the open list, which shows it only after searching
            // again.
            l.B_LocalizaClick(l.B_Localiza);
            EXPECT_EQ(l.MainTable->RecordCount(), 1);
            l.B_Sair->Click();
        });
        c.SpeedButton6Click(c.SpeedButton6);
        EXPECT_TRUE(c.SpeedButton7->isEnabled()) << "the addition counts as soon as the list closes";

        // A second addition for species 1 on the same day, so a subquery meant to return one row
        // finds two and the database raises the error expected below.
        exec("INSERT INTO KARVO_PEC.ACRESCIMO_PAUTA (ID_ACRESCIMO_PAUTA, ID_ESPECIE_GADO, DATA, VALOR_ACRESCIMO) "
             "VALUES (KARVO_PEC.SQ_ACRESCIMO_PAUTA.NEXTVAL, 1, SYSDATE, 12)");
        const QString antes = gravado();
        expect().expect(ui::Prompt::Error, "ORA-01427");
        clica(c.SpeedButton7, [&] { c.SpeedButton7Click(c.SpeedButton7); });
        EXPECT_EQ(gravado(), antes);
    });
    script->verify();
}

TEST_F(Calculo, AClosedSettlementIsNotWrittenAndALegalPersonPaysNoFunrural) {
    // Both updates come before the screen opens, so it already finds the settlement closed and the
    // rancher a legal person.
    exec("UPDATE KARVO_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ORDEM_COMPRA_GADO = 1");
    exec("UPDATE KARVO_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J' WHERE CODIGO_ENTIDADE = 1001");
    abreCalculo([&](TF_CalculoFaturamentoEntrada& c) {
        for (QWidget* w : std::initializer_list<QWidget*>{c.SpeedButton2, c.SpeedButton4, c.SpeedButton6,
                                                          c.SpeedButton7, c.CheckBox1})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        ASSERT_FALSE(c.valoresPauta().empty());
        // Zero even though the fixed draw would give a natural person 2.265.
        EXPECT_TRUE(c.valoresPauta()[0].aliquotaFunrural.isZero());
        EXPECT_TRUE(c.valoresPauta()[0].valorFunrural.isZero());
        // The order's scope counts every lot of the order.
        c.RadioButton1->setChecked(true);
        c.RadioButton1Click();
        // Still 22 oxen, because the order has a single lot and both scopes cover the same
        // animals.
        EXPECT_EQ(c.valoresPauta()[0].quantidade, d("22"));
    });
    script->verify();
}

// Needs the pdftotext program on the path; the final dash sends the text to standard output. If it
// cannot be started the result is empty and the text checks fail.
QString pdfTexto(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Calculo, PromissoryNotesPrintEachLineTwiceNewestFirst) {
    const double a = idAcerto();
    // The later date is inserted second, so printing in insertion order would fail the
    // newest-first check.
    for (const char* linha : {"(9901, :A, 30, 9, TO_DATE('05/04/2027', 'DD/MM/YYYY'), 1500, 504, 'R')",
                              // Without a commitment: not listed, printed.
                              "(9902, :A, 30, 9, TO_DATE('21/05/2027', 'DD/MM/YYYY'), 250.5, NULL, 'R')"})
        exec(QString("INSERT INTO KARVO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, "
                     "CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO, DATA, VALOR, CODIGO_EMPENHO, "
                     "SITUACAO_PAGAMENTO) VALUES ") +
                 linha,
             {{"A", a}});
    auto* f = TForm::Create<TF_RCalculoFaturamentoEntrada>(nullptr);
    f->IdAcerto = a;
    f->Empresa = 1;
    f->Show();
    // An issuer of another type: the message, and the print signs with it.
    expect().expect(ui::Prompt::Information, QString::fromUtf8("não é um funcionário válido"));
    f->NumEdit1->setValue(1001);
    f->NumEdit1Exit(f->NumEdit1);
    script->verify();
    const QString pdf = dir.file("np.pdf");
    f->Printer.setOutputFormat(QPrinter::PdfFormat);
    f->Printer.setOutputFileName(pdf);
    // The same button is tried twice: cancelling the printer dialog must leave no file, and
    // accepting it must then produce one.
    expect().expect(ui::Prompt::Printer, "", mrCancel);
    f->B_Imprime->Click();
    script->verify();
    EXPECT_FALSE(QFile::exists(pdf));
    expect().expect(ui::Prompt::Printer, "", mrOk);
    f->B_Imprime->Click();
    script->verify();
    // Collapses the padding and line breaks of the layout output, so phrases can be matched with
    // single spaces.
    const QString texto = pdfTexto(pdf).simplified();
    // Two lines with two copies each: the second-copy mark appears once per line, the
    // non-negotiable mark twice.
    EXPECT_EQ(texto.count(QString::fromUtf8("2ª Via")), 2);
    EXPECT_EQ(texto.count(QString::fromUtf8("Não Negociável")), 4);
    const int maio = texto.indexOf("Vinte e Um dia(s) do mes de MAIO");
    const int abril = texto.indexOf("Cinco dia(s) do mes de ABRIL");
    EXPECT_GE(maio, 0) << texto.toStdString();
    // Also fails when the April note is absent, since its index would be -1 and the May one was
    // checked to be at least 0.
    EXPECT_GT(abril, maio) << "the newest line first";
    EXPECT_TRUE(texto.contains("(MIL E QUINHENTOS REAIS)"));
    EXPECT_TRUE(texto.contains("(DUZENTOS E CINQUENTA REAIS E CINQUENTA CENTAVOS)")) << texto.toStdString();
    f->Free();
}

}  // namespace
