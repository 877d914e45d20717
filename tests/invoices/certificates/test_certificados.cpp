// Certificates and guides of a printed manual note: the page geometry of the
// configured routine as one table, RemoveChar, the dialog's showing and
// refusals, a certificate of demo note 4181 written to a text file, a
// routine that cannot be found, and the totals blocks on an open job.
#include "tests/support/demo_fixture.h"

#include "invoices/certificates/rel_nota_avulsa_certificado_sanitario.h"

#include "edoc/consoles/shared/criacao_console.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <textprint/rdprint.h>
#include <textprint/rdprint_setup.h>
#include <ui/controls.h>

#include <QFile>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

using certificados::Documento;
using certificados::Geometria;

TEST(Certificados, GeometryByTheConfiguredRoutine) {
    // The four numbers are lines, columns, lines per inch and characters per inch. A zero leaves
    // that setting as it was: {44, 0, 0, 0} changes the number of lines and nothing else, which
    // the tests of the dialog rely on.
    const struct {
        Documento d;
        const char* rotina;
        bool comestivel;
        Geometria g;
    } casos[] = {
        {Documento::Guia, "ex_ImpressaoGuiaTransitoCravunt", false, {48, 133, 6, 17}},
        {Documento::Guia, "  ex_ImpressaoGuiaTransitoCravunt ", false, {48, 133, 6, 17}},  // trimmed
        {Documento::Guia, "ex_impressaoguiatransitocravunt", false, {44, 136, 0, 0}},   // case counts
        {Documento::Guia, "ex_impressao_guia_transito_kestrum_para", false, {51, 136, 0, 0}},
        {Documento::Guia, "ex_impressao_guia_transito_dovanel_orvenda", false, {57, 155, 8, 20}},
        {Documento::Guia, "ex_impressao_guia_transito_fennbrok", false, {44, 136, 6, 20}},
        {Documento::Guia, "ex_impressao_guia_transito_drosmet", false, {64, 160, 8, 17}},
        {Documento::Guia, "ex_impressao_guia_transito_zentabo_pomerwid", false, {48, 136, 0, 0}},
        {Documento::Guia, "ex_impressao_guia_transito_tolvame_beef", true, {63, 140, 8, 17}},
        {Documento::Guia, "ex_impressao_guia_transito_tolvame_beef", false, {44, 136, 6, 17}},
        {Documento::Guia, "ex_impressao_guia_transito_wexmora", true, {44, 136, 6, 17}},
        {Documento::Guia, "unknown", false, {44, 136, 0, 0}},
        {Documento::Guia, "", false, {44, 136, 0, 0}},
        {Documento::Certificado, "ex_ImpressaoCertificadoSanitarioCravunt", false, {48, 133, 6, 17}},
        {Documento::Certificado, "ex_impressao_certificado_sanitario_valquern", false, {51, 0, 0, 0}},
        {Documento::Certificado, "ex_impressao_certificado_sanitario_dovanel_lusmir", false, {57, 155, 8, 20}},
        {Documento::Certificado, "ex_impressao_certificado_sanitario_kofrun", false, {64, 133, 8, 17}},
        {Documento::Certificado, "ex_impressao_certificado_sanitario_wexmora", false, {48, 136, 6, 17}},
        {Documento::Certificado, "ex_impressao_guia_transito_drosmet", false, {44, 0, 0, 0}},  // a guide's name
        {Documento::Certificado, "unknown", false, {44, 0, 0, 0}},
    };
    for (const auto& c : casos) {
        const Geometria g = certificados::GeometriaRotina(c.d, c.rotina, c.comestivel);
        // All four values are compared together, so one failure shows the whole geometry. The
        // routine and the kind of document are added because the same name can give different
        // results for a guide and a certificate.
        EXPECT_EQ(std::tuple(g.linhas, g.colunas, g.lpp, g.cpi), std::tuple(c.g.linhas, c.g.colunas, c.g.lpp, c.g.cpi))
            << c.rotina << (c.d == Documento::Guia ? " (guide)" : " (certificate)");
    }
    // Tells whether the caller has to find out if the goods are edible before asking for the
    // geometry. The guide that appears twice in the table above shows the effect: 63 lines of 140
    // columns with the flag, 44 of 136 without it.
    EXPECT_TRUE(certificados::DependeComestivel("ex_impressao_guia_transito_wexmora"));
    EXPECT_FALSE(certificados::DependeComestivel("ex_impressao_guia_transito_drosmet"));
}

TEST(Certificados, RemoveCharKeepsTheLength) {
    // Each carriage return or line feed becomes one blank, so positions do not shift. Just the
    // first part of the text is treated, as long as the trimmed text: "a\r\nb" is 4 characters, so
    // the line feed in seventh place stays.
    EXPECT_EQ(certificados::RemoveChar("a\r\nb  \n"), "a  b  \n");
    // The trimmed length is 1, but it is counted from the start of the untrimmed text, so it
    // covers the leading line feed.
    EXPECT_EQ(certificados::RemoveChar("\nx"), " x");  // within the trimmed length from the start
    EXPECT_EQ(certificados::RemoveChar(""), "");
}

// Fixture that owns one dialog at a time through f. A test that opens a second one must free the
// first itself, because abre() simply overwrites the pointer.
class CertificadoDialogo : public karvo_test::DemoTest {
protected:
    void TearDown() override {
        // The dialog is freed before the base class tears down the demo session that its queries
        // work on.
        if (f) f->Free();
        f = nullptr;
        karvo_test::DemoTest::TearDown();
    }
    // The note is set before Show. The default 10801 is the key of the demo note numbered 4181,
    // which is why the pages are searched for 4181.
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& abre(int nota = 10801) {
        f = TForm::Create<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(nullptr);
        f->sequencialNotaSaida = nota;
        f->Show();
        return *f;
    }
    // Prints to a text file and answers its lines.
    QStringList imprime(int tipo) {
        const QString arquivo = dir.file("certificado.txt");
        // The printer setup is modal and opens inside the click below, so its handler has to be
        // queued first. Otherwise nothing would choose the text file and close the window.
        expect().expectModal<TF_RDprintSetup>([arquivo](TF_RDprintSetup& s) {
            s.rgDestino->setItemIndex(int(textprint::Destino::ArquivoTexto));
            s.edtArquivo->setText(arquivo);
            s.B_OK->Click();
        });
        f->rgTipoDocumento->setItemIndex(tipo);
        // One handler serves both buttons and receives the pressed one as its argument, here the
        // one for printing.
        f->B_VisualizaClick(f->B_Imprime);
        expect().verify();
        QFile file(arquivo);
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList l = QString::fromUtf8(file.readAll()).split("\r\n");
        // The file ends with a line break, so splitting leaves one empty piece at the end.
        // Dropping it makes the size of the list equal the number of printed lines.
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    // The text of a line from a column (1-based), as the file has it.
    static QString em(const QStringList& linhas, int linha, int coluna, int tamanho) {
        // A line beyond the end of the list gives an empty string, so a page that is too short
        // fails the comparison without reading outside the list.
        return linhas.value(linha - 1).mid(coluna - 1, tamanho);
    }
    // The dialog with its job open on the note's first row, for the totals blocks.
    textprint::TextPages& job() {
        // Stands in for the print run, so that one totals block can be tested alone. The sums and
        // the first consignee, which the blocks read, are set by hand, and the query is left open
        // on its first row.
        abre();
        f->Q_Relatorio->ParamByName("NOTA_SAIDA")->setValue(10801);
        f->Q_Relatorio->Open();
        f->Total_Peso = 1234.5;
        f->Total_Quantidade = 12.5;
        f->Consignatario_Ini = f->Q_Relatorio->FieldByName("CONSIGNATARIO")->AsString();
        // 64 lines and 160 columns are the largest values in the geometry table, so the client
        // layouts fit on this page. The size has to be set before the job is opened. Whoever calls
        // this must discard the job afterwards.
        f->RDprint1->TamanhoQteLinhas = 64;
        f->RDprint1->TamanhoQteColunas = 160;
        f->RDprint1->Abrir();
        return *f->RDprint1;
    }
    // The clock stands at 16 December 2026, so the printed day "16" and year "2026" can be
    // compared as constants.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    TF_Rel_Nota_Avulsa_Certificado_Inspecao* f = nullptr;
};

TEST_F(CertificadoDialogo, ShowsTheCompanysParametersAndRefusesWhatCannotPrint) {
    abre();
    EXPECT_EQ(f->edSerie->Text(), "1");
    EXPECT_EQ(f->edGrau1->Text(), "0");
    EXPECT_EQ(f->edGrau2->Text(), "GRAUS");
    EXPECT_EQ(f->edVias->Text(), "3");
    EXPECT_EQ(f->AdrockDateTimeEdit3->time(), QTime(0, 0));
    EXPECT_TRUE(f->EdtSif->isVisible());
    // No kind of document is chosen at first, and the dialog asks for one instead of assuming a
    // default.
    EXPECT_EQ(f->rgTipoDocumento->ItemIndex(), -1);
    expect().expect(ui::Prompt::Information, "Informe o tipo de Documento para imprimir!");
    f->B_VisualizaClick(f->B_Visualiza);
    expect().verify();
    f->Free();
    // Not printed ('I'), or no note at all: nothing prints.
    exec("UPDATE KARVO_VEN.PARAMETROS SET INFORMAR_NUMERO_SIF = 0 WHERE CODIGO_EMPRESA = 1");
    abre(7601);
    // The parameter was changed before the dialog opened, and it decides whether the SIF field is
    // shown.
    EXPECT_FALSE(f->EdtSif->isVisible());
    f->rgTipoDocumento->setItemIndex(1);
    expect().expect(ui::Prompt::Error, QString::fromUtf8("Não há produtos para imprimir!"));
    f->B_VisualizaClick(f->B_Visualiza);
    expect().verify();
    // The kind of document is still chosen from the step before, so the missing note is the one
    // thing left to refuse.
    f->sequencialNotaSaida = QVariant();
    expect().expect(ui::Prompt::Error, "Nenhuma nota fiscal escolhida");
    f->B_VisualizaClick(f->B_Visualiza);
    expect().verify();
    EXPECT_FALSE(f->RDprint1->Aberto());
}

TEST_F(CertificadoDialogo, TheCertificateOfNote4181GoesToATextFile) {
    abre();
    f->edMeioTransporte->setText(QString::fromUtf8("Caminhão baú"));
    f->edNumeroLacre->setText("L-77");
    f->AdrockDateTimeEdit3->setTime(QTime(14, 30));
    // Type 1 is the certificate and type 0 the guide, which is printed further down from the same
    // dialog.
    const QStringList l = imprime(1);
    ASSERT_EQ(l.size(), 44);  // an unknown-to-the-table routine: 44 lines of the design's 142 columns
    EXPECT_EQ(f->RDprint1->TamanhoQteColunas, 142);
    EXPECT_EQ(f->RDprint1->cpi(), 17);
    EXPECT_FALSE(f->RDprint1->Aberto());
    // Three product lines (the two alcatra items grouped), accents removed.
    EXPECT_EQ(em(l, 12, 3, 32), "CARNE BOVINA RESFRIADA - ALCATRA");
    EXPECT_EQ(em(l, 12, 66, 6), "CAIXAS");
    EXPECT_EQ(em(l, 14, 3, 22), "Sebo bovino industrial");
    // The general block, billing method other than "METODO_C".
    EXPECT_EQ(em(l, 23, 32, 4), "4181");
    EXPECT_EQ(em(l, 23, 60, 1), "1");
    // Numbers are right-aligned in a fixed width with a dot for thousands and a comma for
    // decimals: the weight 1234.5 fills 15 places with three decimals, the quantity 12.5 fills 10
    // places with two.
    EXPECT_EQ(em(l, 23, 76, 15), "      1.234,500");
    EXPECT_EQ(em(l, 23, 97, 10), "     12,50");
    // The two temperature fields are joined, here with the defaults that the dialog showed on
    // opening, "0" and "GRAUS".
    EXPECT_EQ(em(l, 23, 113, 7), "0 GRAUS");
    EXPECT_EQ(em(l, 26, 95, 21), "Curtume Cuiabano Ltda");
    // The text was typed as "Caminhão baú". Accents are replaced by plain letters of the same
    // length, so the columns after it stay in place.
    EXPECT_EQ(em(l, 29, 35, 12), "Caminhao bau");
    EXPECT_EQ(em(l, 29, 96, 11), "Cuiaba - MT");
    EXPECT_EQ(em(l, 30, 47, 5), "14:30");
    EXPECT_EQ(em(l, 30, 100, 4), "L-77");
    EXPECT_EQ(em(l, 31, 87, 2), "03");
    EXPECT_EQ(em(l, 34, 94, 2), "16");
    EXPECT_EQ(em(l, 34, 135, 4), "2026");
    EXPECT_FALSE(l.join('\n').contains("DIVERSOS"));

    // The plug-in's guide routine prints on 48 lines of 133 columns at 6/17.
    const QStringList g = imprime(0);
    EXPECT_EQ(g.size(), 48);
    EXPECT_EQ(f->RDprint1->TamanhoQteColunas, 133);
    EXPECT_EQ(f->RDprint1->cpi(), 17);
    EXPECT_EQ(f->RDprint1->TamanhoQteLPP, textprint::Espacamento::Seis);
    EXPECT_EQ(em(g, 10, 3, 32), "CARNE BOVINA RESFRIADA - ALCATRA");
    EXPECT_EQ(em(g, 23, 32, 4), "4181");
    // Every field inside the 133 columns: the year ends on the last one.
    for (int i = 0; i < g.size(); ++i) EXPECT_LE(g[i].size(), 133) << "line " << i + 1;
    // The certificate has the year in columns 135 to 138, which would not fit on 133 columns. The
    // guide therefore prints it in 130 to 133, with the day still in column 94.
    EXPECT_EQ(em(g, 34, 130, 4), "2026");
    EXPECT_EQ(em(g, 34, 94, 2), "16");
}

TEST_F(CertificadoDialogo, ARoutineThatIsNotFoundLeavesNoJobOpen) {
    exec("UPDATE KARVO.CONFIG_KARVO SET IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_outra', "
         "IMPRIME_CERTIFICADO_INSPECAO = ' '");
    abre();
    f->rgTipoDocumento->setItemIndex(0);
    // The exception is caught by hand so that its text can be compared as well as its type.
    try {
        f->B_VisualizaClick(f->B_Imprime);
        ADD_FAILURE() << "the guide printed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Não foi possível executar a impressão da(s) guia(s) de transito!"));
    }
    EXPECT_FALSE(f->RDprint1->Aberto());
    // The geometry is applied before the routine is looked up, so it stays on the printer
    // component even though nothing was printed.
    EXPECT_EQ(f->RDprint1->TamanhoQteLinhas, 44);  // an unknown guide
    EXPECT_EQ(f->RDprint1->TamanhoQteColunas, 136);
    f->rgTipoDocumento->setItemIndex(1);
    EXPECT_THROW(f->B_VisualizaClick(f->B_Imprime), std::runtime_error);
    EXPECT_FALSE(f->RDprint1->Aberto());
    EXPECT_EQ(f->RDprint1->TamanhoQteLinhas, 44);  // an unknown certificate sets only the lines
    // The 136 columns are left over from the guide tried before, because the certificate's entry
    // has a zero there. The order of the two attempts matters for this check.
    EXPECT_EQ(f->RDprint1->TamanhoQteColunas, 136);
    // The next print is clean.
    exec("UPDATE KARVO.CONFIG_KARVO SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario'");
    // The same dialog is used without being opened again, so the routine's name must be read from
    // the configuration at each print.
    EXPECT_EQ(imprime(1).size(), 44);
}

TEST_F(CertificadoDialogo, TotalsBlocksByLayout) {
    // "METODO_C", the issuing company's data, and consignee and destination both various.
    exec("UPDATE KARVO.CONFIG_KARVO SET CALCULO_FATURAMENTO = 'METODO_C'");
    exec("UPDATE KARVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1 WHERE CODIGO_EMPRESA = 1");
    textprint::TextPages& p = job();
    f->edMeioTransporte->setText("Truck");
    f->ImprimeDiversos = true;
    f->ImprimeTotaisCertificadoSanitario();
    EXPECT_EQ(p.textoEm(1, 23, 24), "4181");
    // textoLinha gives the whole line and mid counts from 0, so 65 is column 66. The other billing
    // method, tested with the text file, has the weight at column 76.
    EXPECT_EQ(p.textoLinha(1, 23).mid(65, 15), "      1.234,500");
    EXPECT_EQ(p.textoEm(1, 26, 31).left(11), QString::fromUtf8("Rondonopoli"));
    EXPECT_EQ(p.textoEm(1, 27, 89), "DIVERSOS");
    EXPECT_EQ(p.textoEm(1, 29, 96), "DIVERSOS");
    EXPECT_EQ(p.textoEm(1, 29, 39), "Rodoviario - Truck");
    EXPECT_EQ(p.textoEm(1, 28, 47), "S.I.F.");
    f->RDprint1->Descartar();

    // The client layouts' lines.
    exec("UPDATE KARVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0 WHERE CODIGO_EMPRESA = 1");
    // Plain functions rather than member pointers: GCC's sanitizers reported a
    // read outside the form on a call through a member pointer to these
    // (non-virtual) routines.
    using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
    // Each entry pairs a totals block with the line that must hold the note number and the line
    // that must hold the date. Lambdas without captures convert to these plain function pointers.
    const struct {
        void (*operacao)(F&);
        int linhaNotas, linhaData;
    } layouts[] = {
        {[](F& d) { d.ImprimeTotaisCertificadoSanitarioDrosmet(); }, 38, 51},
        {[](F& d) { d.ImprimeTotaisGuiaTransitoDrosmet(); }, 38, 51},
        {[](F& d) { d.ImprimeTotaisGuiaTransitoZentabo(); }, 23, 32},
        {[](F& d) { d.ImprimeTotaisGuiaTransitoZentaboPomerwid(); }, 24, 34},
        {[](F& d) { d.ImprimeTotaisGuiaTransitoYelbrant(); }, 24, 35},
    };
    for (const auto& c : layouts) {
        // A new dialog and a new job are made for each layout, so flags and page contents from one
        // cannot satisfy the checks of the next. The first pass also frees the dialog used above.
        f->Free();
        textprint::TextPages& j = job();
        c.operacao(*f);
        EXPECT_TRUE(j.textoLinha(1, c.linhaNotas).contains("4181")) << c.linhaNotas;
        EXPECT_TRUE(j.textoLinha(1, c.linhaData).contains(c.linhaNotas == 24 && c.linhaData == 35 ? "2026" : "16"))
            << c.linhaData;
        f->RDprint1->Descartar();
    }
}

TEST_F(CertificadoDialogo, DiversosIsDecidedOnTheFirstCall) {
    job();
    f->Consignatario_Ini = "A";
    f->Destino_Ini = "B";
    f->VerificaDiversos();
    EXPECT_TRUE(f->ImprimeDiversos);
    f->Consignatario_Ini = f->Consignatario_Fim;
    f->Destino_Ini = f->Destino_Fim;
    // The first and last values now agree, so a new comparison would answer false. The flag stays
    // true because ChecouDiversos makes later calls keep the first result.
    f->VerificaDiversos();
    EXPECT_TRUE(f->ImprimeDiversos);  // already decided
    EXPECT_TRUE(f->ChecouDiversos);
    f->RDprint1->Descartar();
}

TEST_F(CertificadoDialogo, TheConsolesOpenTheDialogOnEachNFesNote) {
    exec("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, SITUACAO) VALUES (108011, 10801, 'A')");
    exec("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, SITUACAO) VALUES (108012, 7604, 'A')");
    // An empty hook means that no printing of certificates is registered. The console then informs
    // the user and opens no dialog.
    edoc::defineImpressaoCertificado({});
    expect().expect(ui::Prompt::Information, QString::fromUtf8(edoc::kImpressaoCertificadoIndisponivel));
    edoc::imprimeCertificados(nullptr, {108011});
    expect().verify();
    certificados::registraImpressaoConsoles();
    QVariantList notas;
    // One modal dialog is expected per note. Each handler records the note it was opened for and
    // leaves, which lets the loop in the console go on to the next.
    for (int i = 0; i < 2; ++i)
        expect().expectModal<TF_Rel_Nota_Avulsa_Certificado_Inspecao>([&](TF_Rel_Nota_Avulsa_Certificado_Inspecao& d) {
            notas << d.sequencialNotaSaida;
            d.B_Sair->Click();
        });
    edoc::imprimeCertificados(nullptr, {108011, 108012});
    expect().verify();
    // The console passes on the key of the outgoing note, not the NF-e id it was given: 108011
    // leads to 10801 and 108012 to 7604, in the order of the list.
    EXPECT_EQ(notas, QVariantList({10801, 7604}));
    // The hook outlives this test, so it is emptied again for the tests that follow.
    edoc::defineImpressaoCertificado({});
}

}  // namespace
