// The settlement's financial documents, printed to PDF and read back.
#include "billing/documents/r_faturamento_entrada.h"

#include "tests/billing/billing_fixture.h"

#include <report/devices.h>
#include <ui/controls.h>

#include <QProcess>

namespace {

using billing_test::BillingTest;
using ui::Prompt;

// The "-" sends pdftotext's output to stdout instead of a file, and -layout keeps the columns
// where they stand on the page. If the program cannot be started or writes nothing, the result is
// an empty string, so it is the caller's checks on the text that fail.
QString pdfTexto(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The tests share one demo settlement, looked up in SetUp, and at most one window, held in janela.
// Each test changes rows of that settlement first or between prints, then compares the text of the
// PDF.
class Documentos : public BillingTest {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, which would otherwise work with the flag's earlier
        // value.
        demoCompleto = true;
        BillingTest::SetUp();
        // The settlement is found through its note number, so the tests do not depend on the keys
        // the sequences gave out.
        acerto = scalar("SELECT A.ID_ACERTO FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_ENTRADA N\n"
                        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND N.NOTA_ENTRADA = 7320");
        ordem = scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}});
    }
    void TearDown() override {
        // The window goes before the base is torn down. It is null in a test that opens none, such
        // as the one on amounts in words.
        if (janela) janela->Free();
        BillingTest::TearDown();
    }

    // The window on the demo's settlement of 1,000.00, shown.
    TF_RFaturamentoEntrada& abre(const QVariant& empresa = 1) {
        // The inputs are set between Create and Show because showing already works with them: for
        // company 2 the ICMS warning comes up during Show itself.
        janela = TForm::Create<TF_RFaturamentoEntrada>(nullptr);
        janela->IdAcerto = acerto;
        janela->OrdemCompra = ordem;
        janela->Empresa = empresa;
        janela->Show();
        return *janela;
    }
    // The chosen document as pdftotext reads it, one text per page.
    QStringList imprime(int documento, bool contrato = false) {
        janela->RadioGroup1->setItemIndex(documento);
        // HabilitaBotao brings the controls in line with the chosen document, among them whether
        // cbContrato is visible, so it follows the choice and precedes the setting of the box.
        janela->HabilitaBotao();
        janela->cbContrato->setChecked(contrato);
        report::Layout l;
        // An EXPECT, since googletest's ASSERT macros can be used only in functions that return
        // void and this one returns the pages.
        EXPECT_TRUE(janela->Prepara(l));
        // The counter gives every call its own file, doc1.pdf, then doc2.pdf, so a second print in
        // a test cannot be mistaken for the first.
        const QString pdf = dir.file(QString("doc%1.pdf").arg(++pdfs));
        report::writePdf(l, pdf);
        QStringList paginas = pdfTexto(pdf).split(u'\f');
        // pdftotext closes each page with a form feed, so two pages split into three pieces, the
        // last one blank. Dropping it makes size() the number of pages.
        if (!paginas.isEmpty() && paginas.back().trimmed().isEmpty()) paginas.removeLast();
        // Runs of blanks and line breaks become one space, so a phrase can be searched for whole
        // even where the layout wraps or spreads it.
        for (QString& p : paginas) p = p.simplified();
        return paginas;
    }
    // A snapshot of every column of every row in these tables as one string. Taken before and
    // after printing, two equal strings show that no value was changed and no row added or
    // removed.
    QString tabelas() {
        QString s;
        for (const char* t : {"KARVO_PEC.ACERTO", "KARVO_PEC.ACERTO_FORMA_PAGAMENTO", "KARVO_FIN.TITULO_PAGAR",
                              "KARVO_MAT.NOTA_ENTRADA", "KARVO_PEC.PARAMETROS", "KARVO.CONFIG_KARVO"}) {
            auto st = session->prepare(QString("SELECT * FROM ") + t);
            st->execute();
            while (st->next())
                for (int i = 0; i < st->columnCount(); ++i) s += st->value(i).toString() + u'|';
        }
        return s;
    }

    QVariant acerto, ordem;
    // Null until a window is created; from then on TearDown frees it.
    TF_RFaturamentoEntrada* janela = nullptr;
    int pdfs = 0;
};

// The settlement has three titled lines, 400.00, 300.00 and 300.00. Two copies of each make the
// six "Não Negociável", and the second copies alone make the three "2ª Via".
TEST_F(Documentos, PromissoryNotePrintsEachTitledLineTwiceNewestFirstAndWritesNothing) {
    // Taken before the window opens, so the comparison at the end covers opening it and cancelling
    // as well as printing.
    const QString antes = tabelas();
    auto& f = abre();
    EXPECT_EQ(f.NumEdit1->Value().toInt(), 3001) << "the default issuer";
    EXPECT_EQ(f.Label_NomeEmitente->Caption(), "Paulo Roberto Siqueira");
    EXPECT_FALSE(f.cbContrato->isVisible());

    const QString pdf = dir.file("np.pdf");
    // This test goes through the button and its printer dialog, not through Prepara, so the form's
    // own printer is turned to a PDF file that can be read back.
    f.Printer.setOutputFormat(QPrinter::PdfFormat);
    f.Printer.setOutputFileName(pdf);
    // The cancelled print comes first: after an accepted one the file would exist anyway and its
    // absence could not be checked.
    expect().expect(Prompt::Printer, "", mrCancel);
    f.B_Imprime->Click();
    script->verify();
    EXPECT_FALSE(QFile::exists(pdf)) << "cancelling prints nothing";
    expect().expect(Prompt::Printer, "", mrOk);
    f.B_Imprime->Click();
    script->verify();
    const QString t = pdfTexto(pdf).simplified();
    EXPECT_EQ(t.count(QString::fromUtf8("Não Negociável")), 6) << t.toStdString();
    EXPECT_EQ(t.count(QString::fromUtf8("2ª Via")), 3);
    // indexOf gives the first occurrence, or -1 when there is none. Once the 400 is known to be
    // found, the comparison below also fails if the 300 is missing.
    const int quatrocentos = t.indexOf("(QUATROCENTOS REAIS)"), trezentos = t.indexOf("(TREZENTOS REAIS)");
    ASSERT_GE(quatrocentos, 0) << t.toStdString();
    EXPECT_GT(trezentos, quatrocentos) << "the newest line first";
    // The due date is counted from the database clock's today, so the expected day in words is
    // right on whatever day the test runs.
    const QDate venc = hostdb::clock::today().addDays(83);
    EXPECT_TRUE(t.contains("Aos " + TF_RFaturamentoEntrada::DiaExtenso(venc.day()) + " dia(s) do mes de "))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Emitente: Paulo Roberto Siqueira")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("CNPJ/CPF Nº ")));
    EXPECT_EQ(tabelas(), antes) << "printing writes nothing";
}

// The wording depends on the sum so far against the net value of 1,000.00: 400 and 700 are below
// it and read "parcial", 1,000 reaches it and reads "saldo". The second pass shows that the sum
// starts again from zero; carried over, it would go on from 1,000 at the first line.
TEST_F(Documentos, ReceiptReferenceFollowsTheRunningTotalOnEveryPreview) {
    auto& f = abre();
    const QString nota = "7320 de " + hostdb::clock::today().addDays(-7).toString("dd/MM/yyyy");
    for (int vez = 0; vez < 2; ++vez) {
        const QString t = imprime(2).join(u' ');
        // Both copies of the 400.00 and the first 300.00 are partial, the last line settles the balance.
        EXPECT_EQ(t.count(QString::fromUtf8("pagamento de parcial do total líquido da NFF ") + nota), 4) << vez;
        EXPECT_EQ(t.count(QString::fromUtf8("pagamento de saldo do total líquido da NFF ") + nota), 2) << vez;
        // Newest line first: 400, 300 (parcial), then 300 (saldo), the same on both copies.
        const int saldo = t.indexOf(QString::fromUtf8("saldo do total líquido"));
        // The first "saldo" is compared with the last "parcial", so all four partial receipts must
        // precede both balance ones. Two full sets printed one after the other would fail here.
        EXPECT_GT(saldo, t.lastIndexOf(QString::fromUtf8("parcial do total líquido")));
        EXPECT_EQ(f.valor, 1000.0);
    }
    // Electronic notes in production: NFe.
    exec("UPDATE KARVO_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    // FormShow is called by hand to make the open window take up the changed parameter; the note's
    // label then turns from NFF to NFe.
    f.FormShow(&f);
    EXPECT_TRUE(imprime(2).join(u' ').contains(QString::fromUtf8("parcial do total líquido da NFe ") + nota));
}

// Deleting the two lines of 300 leaves the 400, and the net value is lowered to match. The first
// line then reaches it at once, so the receipt reads neither "parcial" nor "saldo".
TEST_F(Documentos, OneLineEqualToTheNetValueReadsTotalOnBothCopies) {
    exec("DELETE FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A AND VALOR = 300", {{"A", acerto}});
    exec("UPDATE KARVO_PEC.ACERTO SET VALOR_LIQUIDO = 400 WHERE ID_ACERTO = :A", {{"A", acerto}});
    abre();
    EXPECT_EQ(imprime(2).join(u' ').count(QString::fromUtf8("pagamento de total líquido da NFF 7320")), 2);
}

// With the demo's own MODELO_NPR the rural note uses the second model and offers the contract; the
// next test sets 0 and 2, where the box stays hidden.
TEST_F(Documentos, RuralNoteSecondModelWithItsContract) {
    auto& f = abre();
    f.RadioGroup1->setItemIndex(1);
    f.HabilitaBotao();
    EXPECT_TRUE(f.cbContrato->isVisible());
    EXPECT_EQ(imprime(1).size(), 1) << "without the contract: the note only";
    f.cbContrato->setChecked(true);
    report::Layout l;
    ASSERT_TRUE(f.Prepara(l));
    const QString pdf = dir.file("contrato.pdf");
    report::writePdf(l, pdf);
    QStringList p = pdfTexto(pdf).split(u'\f');
    // split returns at least one piece even for an empty text, so back() has an element to look
    // at.
    if (p.back().trimmed().isEmpty()) p.removeLast();
    // An ASSERT, because both pages are indexed right after it.
    ASSERT_EQ(p.size(), 2);
    const QString nota = p[0].simplified(), contrato = p[1].simplified();
    EXPECT_TRUE(nota.contains(QString::fromUtf8("NOTA PROMISSÓRIA RURAL pagaremos à João Batista Moreira"))) << nota.toStdString();
    EXPECT_TRUE(nota.contains("2 (dois) Bovinos para abate conforme Nota(s) Fiscal(is) Fatura")) << nota.toStdString();
    // The note carries the title of one line, the 400, while the contract's page also lists the
    // instalments of 300,00.
    EXPECT_TRUE(nota.contains("quatrocentos reais")) << "the title of the first (newest) line";
    EXPECT_TRUE(contrato.contains("INSTRUMENTO PARTICULAR DE COMPRA E VENDA DE BOVINOS PARA ABATE"));
    EXPECT_TRUE(contrato.contains(QString::fromUtf8("conta corrente nº 45678, agência nº 1234, Banco")))
        << contrato.toStdString();
    EXPECT_TRUE(contrato.contains(QString::fromUtf8("O preço desta compra e venda é R$ 1.000,00 (mil reais)")));
    EXPECT_TRUE(contrato.contains("7320 emitida em:"));
    EXPECT_TRUE(contrato.contains(" - 300,00 / ")) << contrato.toStdString();
    EXPECT_TRUE(contrato.contains("VENDEDOR") && contrato.contains("Testemunhas:"));

    exec("UPDATE KARVO_MAT.FORNECEDOR SET CODIGO_BANCO = NULL, CODIGO_AGENCIA = NULL, "
         "CONTA_CORRENTE_FORNECEDOR = NULL WHERE CODIGO_FORNECEDOR = 91001");
    // The window stays open and FormShow is not called, so this also shows that the supplier's
    // bank data is read at each print. Each of the three missing values gets its own "NÃO
    // INFORMADO".
    const QStringList sem = imprime(1, true);
    ASSERT_EQ(sem.size(), 2);
    EXPECT_TRUE(sem[1].contains(QString::fromUtf8("conta corrente nº NÃO INFORMADO, agência nº NÃO INFORMADO, "
                                                  "Banco NÃO INFORMADO")))
        << sem[1].toStdString();
}

// In the first model the counts go by line: three titled lines give six cattle clauses, two for
// each, and three "Chave:", one for each. The words for 400 after "a quantia de" appear once, as
// one line has that amount.
TEST_F(Documentos, RuralNoteOfTheFirstModelAndTheSecondWithoutContract) {
    exec("UPDATE KARVO_PEC.PARAMETROS SET MODELO_NPR = 0 WHERE CODIGO_EMPRESA = 1");
    auto& f = abre();
    f.RadioGroup1->setItemIndex(1);
    f.HabilitaBotao();
    EXPECT_FALSE(f.cbContrato->isVisible());
    const QString t = imprime(1).join(u' ');
    EXPECT_EQ(t.count("Bovinos para abate conforme Nota(s) Fiscal(is) Fatura"), 6) << t.toStdString();
    EXPECT_EQ(t.count(" - a quantia de (QUATROCENTOS REAIS)"), 1);
    EXPECT_EQ(t.count("Chave:"), 3);
    EXPECT_TRUE(t.contains(QString::fromUtf8("Não tendo sido descontada ou colocada em cobrança")));

    // Model 2 prints the second model, with no contract on offer.
    exec("UPDATE KARVO_PEC.PARAMETROS SET MODELO_NPR = 2 WHERE CODIGO_EMPRESA = 1");
    f.FormShow(&f);
    // The document is chosen again and HabilitaBotao run again after FormShow, so the box's
    // visibility is judged under the new model.
    f.RadioGroup1->setItemIndex(1);
    f.HabilitaBotao();
    EXPECT_FALSE(f.cbContrato->isVisible());
    EXPECT_EQ(imprime(1).size(), 1);
}

TEST_F(Documentos, WithoutAnIcmsGroupTheWarningAndNoDocument) {
    const QString aviso = QString::fromUtf8(
        "Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba Faturamento) para a Empresa2.\n"
        "Para continuar faça a parametrização necessária.");
    // Queued before the window is opened, since the box appears while abre is still in Show.
    expect().expect(Prompt::Box, aviso);
    auto& f = abre(2);
    script->verify();
    expect().expect(Prompt::Box, aviso);
    f.B_Imprime->Click();  // no printer dialog: the print stops after the warning
    script->verify();
}

TEST_F(Documentos, ATransferWithoutItsNatureInformsAndPrintsOn) {
    // Built by hand instead of with abre, because CompraTransferencia has to be set before Show,
    // where the message comes up.
    janela = TForm::Create<TF_RFaturamentoEntrada>(nullptr);
    janela->IdAcerto = acerto;
    janela->OrdemCompra = ordem;
    janela->Empresa = 1;
    janela->CompraTransferencia = 1;
    expect().expect(Prompt::Information, QString::fromUtf8("Atenção! Parametrizar a natureza operação de transferência!"));
    janela->Show();
    script->verify();
    // Unlike the missing ICMS group, which stops the print, the missing nature is information
    // alone.
    EXPECT_FALSE(imprime(0).isEmpty()) << "printing goes on";
}

// 1001 exists as an entity but is not an employee. The exit handler is called directly, since
// setting the value from code does not move the focus out of the field.
TEST_F(Documentos, AnIssuerOfAnotherTypeIsCleared) {
    auto& f = abre();
    expect().expect(Prompt::Information, QString::fromUtf8("O Código selecionado não é um funcionário válido! "));
    f.NumEdit1->setValue(1001);
    f.NumEdit1Exit(f.NumEdit1);
    script->verify();
    EXPECT_EQ(f.NumEdit1->Value().toDouble(), 0);
    EXPECT_TRUE(f.Label_NomeEmitente->Caption().isEmpty());
    // The clearing has to reach the paper too, so a document is printed with the issuer at zero.
    EXPECT_FALSE(imprime(0).join(u' ').contains("Emitente: J")) << "no issuer signs";
}

TEST_F(Documentos, TaxNumbersPrintAsDigitsInTheirMask) {
    // Bare digits, digits with blanks and an already masked number hold the same eleven digits and
    // must print alike. Below, fourteen digits take the company mask instead: 12345679000130
    // becomes 12.345.679/0001-30.
    for (const char* guardado : {"23456789173", "234 567 891 73", "234.567.891-73"}) {
        exec("UPDATE KARVO_VEN.ENTIDADE SET CPF_CNPJ = :C WHERE CODIGO_ENTIDADE = 1001", {{"C", guardado}});
        // The window opens on the first pass and is kept for the others, so each print has to read
        // the stored number afresh.
        if (!janela) abre();
        EXPECT_TRUE(imprime(2).join(u' ').contains("CPF/CNPJ: 234.567.891-73")) << guardado;
    }
    exec("UPDATE KARVO_VEN.ENTIDADE SET CPF_CNPJ = '12345679000130' WHERE CODIGO_ENTIDADE = 1001");
    EXPECT_TRUE(imprime(2).join(u' ').contains("CPF/CNPJ: 12.345.679/0001-30"));
}

// Lines without a title key are left out of the receipts. With none left the layout is still
// prepared, as imprime expects Prepara to return true, but it holds no receipt.
TEST_F(Documentos, ASettlementWithoutTitledLinesPreviewsAnEmptyReport) {
    exec("UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET SEQUENCIAL_TITULO_PAGAR = NULL WHERE ID_ACERTO = :A",
         {{"A", acerto}});
    abre();
    const QStringList t = imprime(2);
    EXPECT_FALSE(t.join(u' ').contains("Recibo"));
}

TEST_F(Documentos, ParaguayPrintsTheHeadOfficeInSpanish) {
    // The country code turns the texts to Spanish, the FILIAL row makes company 2 the head office
    // of company 1, and index 3, put on the note, supplies the currency sign and words.
    exec("UPDATE KARVO.CONFIG_KARVO SET CODIGO_PAIS_EMPRESA = 5860");
    exec("INSERT INTO KARVO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)");
    exec("INSERT INTO KARVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, SIFRAO, MOEDA_SINGULAR, MOEDA_PLURAL, "
         "CENTAVO_SINGULAR, CENTAVO_PLURAL) VALUES (3, 'Guaraní', 'Gs', 'guaraní', 'guaraníes', 'céntimo', 'céntimos')");
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET CODIGO_INDICE = 3 WHERE NOTA_ENTRADA = 7320");
    exec("UPDATE KARVO_PEC.PARAMETROS SET MODELO_NPR = 0 WHERE CODIGO_EMPRESA = 1");
    // DiaExtenso is called before a window exists: the language follows the configuration, not the
    // state of a form.
    EXPECT_EQ(TF_RFaturamentoEntrada::DiaExtenso(13), "Trece");
    EXPECT_EQ(TF_RFaturamentoEntrada::DiaExtenso(31), "Treinta y uno");
    abre();
    const QString razao2 = scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2").toString();
    const QString t = imprime(1).join(u' ');
    EXPECT_TRUE(t.contains("Empresa: " + razao2)) << "the head office of which company 1 is a branch";
    EXPECT_TRUE(t.contains(" dia(s) del mes de ")) << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("(CUATROCIENTOS GUARANÍES)"))) << t.toStdString();
    EXPECT_TRUE(t.contains("Gs 400,00"));
    const QString r = imprime(2).join(u' ');
    EXPECT_TRUE(r.contains(QString::fromUtf8("parcial do total líquido de la factura 7320 de"))) << r.toStdString();
}

// Amounts in words of the database functions, both languages, and the month
// names TO_CHAR gives by its language.
TEST_F(Documentos, AmountsInWordsAndMonthNames) {
    // Index 3 has to exist before the cases that name it. Index 9 is not inserted, and a NULL
    // index is tried too; both fall back to reais or reales.
    exec("INSERT INTO KARVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MOEDA_SINGULAR, MOEDA_PLURAL, CENTAVO_SINGULAR, "
         "CENTAVO_PLURAL) VALUES (3, 'Guaraní', 'guaraní', 'guaraníes', 'céntimo', 'céntimos')");
    // The month cases check the padding to the longest name of the language: nine characters in
    // Portuguese, so MAIO gets five blanks, and ten in Spanish, so MAYO gets six. The appended '|'
    // marks where the blanks end.
    const struct {
        const char* sql;
        const char* esperado;
    } casos[] = {
        {"KARVO.EXTENSO(1500, 1)", "mil e quinhentos reais"},
        {"KARVO.EXTENSO(2.5, NULL)", "dois reais e cinquenta centavos"},
        {"KARVO.EXTENSO(21, 3)", "vinte e um guaraníes"},
        {"KARVO.EXTENSO_ESPANHOL(1, 3)", "un guaraní"},
        {"KARVO.EXTENSO_ESPANHOL(21, 3)", "veintiún guaraníes"},
        {"KARVO.EXTENSO_ESPANHOL(100, 3)", "cien guaraníes"},
        {"KARVO.EXTENSO_ESPANHOL(131.01, 3)", "ciento treinta y un guaraníes con un céntimo"},
        {"KARVO.EXTENSO_ESPANHOL(21500, 3)", "veintiún mil quinientos guaraníes"},
        {"KARVO.EXTENSO_ESPANHOL(1000000, 3)", "un millón de guaraníes"},
        {"KARVO.EXTENSO_ESPANHOL(2716000.5, 3)", "dos millones setecientos dieciséis mil guaraníes con cincuenta céntimos"},
        {"KARVO.EXTENSO_ESPANHOL(2, 9)", "dos reales"},  // an index without words
        {"TO_CHAR(TO_DATE('05/09/2027', 'DD/MM/YYYY'), 'MONTH')", "SETEMBRO "},
        {"TO_CHAR(TO_DATE('05/09/2027', 'DD/MM/YYYY'), 'MONTH', 'NLS_DATE_LANGUAGE=SPANISH')", "SEPTIEMBRE"},
        {"TO_CHAR(TO_DATE('05/05/2027', 'DD/MM/YYYY'), 'MONTH', 'NLS_DATE_LANGUAGE = SPANISH') || '|'", "MAYO      |"},
        {"TO_CHAR(TO_DATE('05/05/2027', 'DD/MM/YYYY'), 'MONTH', 'NLS_DATE_LANGUAGE=PORTUGUESE') || '|'", "MAIO     |"},
    };
    // The expression is joined into the statement because it is SQL to be run, not a value that
    // could be bound; on failure it is also the message that tells which case broke.
    for (const auto& c : casos)
        EXPECT_EQ(scalar(QString("SELECT ") + c.sql + " FROM DUAL").toString(), QString::fromUtf8(c.esperado)) << c.sql;
}

}  // namespace
