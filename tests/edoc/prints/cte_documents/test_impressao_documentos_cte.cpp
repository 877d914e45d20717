// The documents of selected CT-e on the demo plant: which kinds each CT-e
// has, the authorisation check before anything prints, the contract and
// declaration report models filled per CT-e and printed on the current
// printer or previewed (a detail query following its master's row), the
// console's freight letter and fuelling after them, a CT-e that cannot be put
// in the selection list, and a declaration kept as a text model.
#include "edoc/prints/cte_documents/impressao_documentos_cte.h"

#include "framework/reports/preview.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/files.h"
#include "tests/edoc/prints/models/fixture_modelos.h"
#include "tests/support/texto_pdf.h"

#include <data/data.h>
#include <report/current_printer.h>
#include <report/page.h>
#include <report/preview_widget.h>
#include <ui/controls.h>

#include <QFile>

namespace {

class DocumentosCTe : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // the tests' database user is one of the transport documents' group
        exec("INSERT INTO KARVO.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (16201, USER)");
        report::currentPrinter().reset();
    }
    void TearDown() override {
        if (form) form->Free();
        report::currentPrinter().reset();
        DemoTest::TearDown();
    }
    // The screen over the CT-e, shown as the console shows it; `console`:
    // with the console's freight letter and fuelling.
    TF_eDocImpressaoDocumentos& abre(const QList<double>& ctes, bool console = true) {
        LimpaClausulaIn(16);
        for (double id : ctes) InsereClausulaIn(16, id);
        form = TForm::Create<TF_eDocImpressaoDocumentos>(nullptr);
        if (console) {
            form->console.imprimeCartaFrete = [this](bool imprimir) {
                pedidos << QStringLiteral("carta %1").arg(imprimir);
                pdfAntesDaCarta = QFile::exists(pdf());
            };
            form->console.previewAbastecimentoViagem = [this](bool imprimir) { pedidos << QStringLiteral("abastecimento %1").arg(imprimir); };
        }
        form->Printer.setOutputFormat(QPrinter::PdfFormat);
        form->Printer.setOutputFileName(pdf());
        form->FormShow(form);
        return *form;
    }
    // The kinds of the listed documents, "ID_CTE:TIPO" in the list's order.
    QStringList documentos() {
        QStringList out;
        TQuery* q = form->ppQ_Reports;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName("ID_CTE")->AsString() + ':' + q->FieldByName("TIPO")->AsString();
        return out;
    }
    QString caixas() {
        QString s;
        for (TCheckBox* c : {form->chkContrato, form->chkDeclaracao, form->chkCartaFrete, form->chkAbastecimento})
            s += c->isEnabled() ? (c->Checked() ? 'X' : 'o') : '-';
        return s;
    }
    QString pdf() { return dir.file("documentos.pdf"); }
    QString textoImpresso() {
        QFile f(pdf());
        return f.open(QIODevice::ReadOnly) ? karvo_test::textoPdf(f.readAll()) : QString();
    }
    void apenas(std::initializer_list<TCheckBox*> marcadas) {
        for (TCheckBox* c : {form->chkContrato, form->chkDeclaracao, form->chkCartaFrete, form->chkAbastecimento})
            c->setChecked(std::find(marcadas.begin(), marcadas.end(), c) != marcadas.end());
    }

    TF_eDocImpressaoDocumentos* form = nullptr;
    QStringList pedidos;
    bool pdfAntesDaCarta = false;
};

TEST_F(DocumentosCTe, TheBoxesFollowTheKindsOfTheSelectedCTe) {
    const struct {
        QList<double> ctes;
        bool console;
        const char* documentos;
        const char* caixas;  // contract, declaration, freight letter, fuelling: X ticked, - disabled
    } casos[] = {
        // the subcontracted trip's authorised CT-e with a freight letter and two fuellings; one in contingency
        {{16201, 16203}, true, "16201:AB|16201:AB|16201:CA|16201:CO|16201:DE|16203:DE", "XXXX"},
        {{16201}, false, "16201:AB|16201:AB|16201:CA|16201:CO|16201:DE", "XX--"},
        {{16203}, true, "16203:DE", "-X--"},
        // 205 is replaced by the substitute 204: only the substitute's declaration
        {{16204, 16205}, true, "16204:DE", "-X--"},
        {{16202}, true, "16202:DE", "-X--"},
    };
    for (const auto& c : casos) {
        abre(c.ctes, c.console);
        EXPECT_EQ(documentos().join('|'), c.documentos);
        EXPECT_EQ(caixas(), c.caixas) << c.documentos;
        form->Free();
        form = nullptr;
    }
}

TEST_F(DocumentosCTe, TheContractNeedsASubcontractedTripAnOutsideCarrierAndTheUsersGroup) {
    const struct {
        const char* mudanca;
        const char* desfaz;  // null: the change stays for the cases after it
        const char* documentos;
    } casos[] = {
        {"UPDATE KARVO_FIS.CTE_VIAGEM SET SUBCONTRATACAO = 0 WHERE ID_CTE_VIAGEM = 16201",
         "UPDATE KARVO_FIS.CTE_VIAGEM SET SUBCONTRATACAO = 1 WHERE ID_CTE_VIAGEM = 16201", "16201:AB|16201:AB|16201:CA|16201:DE"},
        {"UPDATE KARVO_FIS.CTE SET TIPO_CTE = 1 WHERE ID_CTE = 16201", "UPDATE KARVO_FIS.CTE SET TIPO_CTE = 0 WHERE ID_CTE = 16201",
         "16201:AB|16201:AB"},
        // a carrier whose document is not a company's stays an outside carrier
        {"INSERT INTO KARVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
         "SELECT 16201, NOME, ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 124002",
         nullptr, "16201:AB|16201:AB|16201:CA|16201:CO|16201:DE"},
        // the subcontracted carrier is the company itself: no contract, no freight letter
        {"UPDATE KARVO_VEN.ENTIDADE SET CPF_CNPJ = (SELECT CGC FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1) "
         "WHERE CODIGO_ENTIDADE = 124002",
         "UPDATE KARVO_VEN.ENTIDADE SET CPF_CNPJ = '33.444.555/0001-81' WHERE CODIGO_ENTIDADE = 124002",
         "16201:AB|16201:AB|16201:DE"},
        {"DELETE FROM KARVO.GRUPO_DOCUMENTO_USUARIO WHERE ID_GRUPO_DOCUMENTO = 16201", nullptr,
         "16201:AB|16201:AB|16201:CA"},
    };
    for (const auto& c : casos) {
        exec(QString::fromUtf8(c.mudanca));
        abre({16201});
        EXPECT_EQ(documentos().join('|'), c.documentos) << c.mudanca;
        form->Free();
        form = nullptr;
        if (c.desfaz) exec(QString::fromUtf8(c.desfaz));
    }
}

TEST_F(DocumentosCTe, ACTeNotAuthorisedInNormalEmissionStopsEverything) {
    TF_eDocImpressaoDocumentos& f = abre({16201, 16202});
    expect().expect(ui::Prompt::Warning, "O CT-e 202 Não esta com situação Autorizada! Por favor Verifique.");
    f.B_Imprime->click();
    expect().verify();
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(pedidos.isEmpty());

    f.chkContrato->setChecked(false);
    f.chkDeclaracao->setChecked(false);
    f.chkCartaFrete->setChecked(false);
    f.chkAbastecimento->setChecked(false);
    expect().expect(ui::Prompt::Warning, "É Necessário Informar um Tipo de Documento!");
    f.B_Visualiza->click();
    expect().verify();
}

TEST_F(DocumentosCTe, APrintRunPrintsEachDocumentOnTheCurrentPrinterThenAsksTheConsole) {
    // In contingency, not yet authorised: printed.
    TF_eDocImpressaoDocumentos& f = abre({16203});
    expect().expect(ui::Prompt::Box, "Processo Concluído!", IDOK);
    f.B_Imprime->click();
    expect().verify();
    const QString declaracao = textoImpresso();
    EXPECT_TRUE(declaracao.contains("DECLARAÇÃO")) << declaracao.toStdString();
    EXPECT_TRUE(declaracao.contains("203"));
    EXPECT_TRUE(declaracao.contains("Distribuidora de Carnes Paulista"));
    form->Free();
    form = nullptr;
    QFile::remove(pdf());

    // The contract alone, then the console's freight letter and fuelling.
    abre({16201});
    apenas({form->chkContrato, form->chkCartaFrete, form->chkAbastecimento});
    expect().expect(ui::Prompt::Box, "Processo Concluído!", IDOK);
    form->B_Imprime->click();
    expect().verify();
    const QString contrato = textoImpresso();
    for (const char* t : {"CONTRATO DE PRESTAÇÃO DE SERVIÇO DE TRANSPORTE", "201", "Transportes Serra Azul", "6.240,00"})
        EXPECT_TRUE(contrato.contains(QString::fromUtf8(t))) << t << "\n" << contrato.toStdString();
    EXPECT_EQ(pedidos, QStringList({"carta 1", "abastecimento 1"}));
    EXPECT_TRUE(pdfAntesDaCarta) << "the documents come before the freight letter";
}

TEST_F(DocumentosCTe, ViewingPreviewsTheReportModelsAndOnlyTheFreightLetterAsksOnlyTheConsole) {
    TF_eDocImpressaoDocumentos& f = abre({16201});
    apenas({f.chkContrato});
    QStringList vistos;
    expect()
        .expectModal<TF_Preview>([&](TF_Preview& p) {
            vistos << p.ppViewer1->pages()->pages.at(0).texts().join(' ');
            p.ModalResult = mrCancel;
        })
        .expect(ui::Prompt::Box, "Processo Concluído!", IDOK);
    f.B_Visualiza->click();
    expect().verify();
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_TRUE(vistos[0].contains("CONTRATO")) << vistos[0].toStdString();
    EXPECT_TRUE(pedidos.isEmpty());

    apenas({f.chkCartaFrete});
    expect().expect(ui::Prompt::Box, "Processo Concluído!", IDOK);
    f.B_Visualiza->click();
    expect().verify();
    EXPECT_EQ(pedidos, QStringList({"carta 0"}));
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(DocumentosCTe, ADetailQueryFollowsItsMastersRow) {
    // The contract lists the CT-e's freight letters from a query whose master is the CT-e's.
    exec("UPDATE KARVO.MODELO_DOCUMENTO_QUERY SET COMANDO_SQL = 'SELECT C.ID_CTE, C.NUMERO_DOCUMENTO FROM KARVO_FIS.CTE C "
         "WHERE C.ID_CTE IN (SELECT CI.NUMERO FROM KARVO.CLAUSULA_IN CI WHERE CI.CHAVE = 17)' WHERE ID_MODELO_DOCUMENTO_QUERY = 16201");
    exec("INSERT INTO KARVO.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL, "
         "ID_QUERY_MASTER, PESQUISA) VALUES (16209, 16201, 'CARTA', 'SELECT CF.VALOR_SUBCONTRATACAO FROM KARVO_FIS.CTE_CARTA_FRETE CF "
         "WHERE CF.ID_CTE = :ID_CTE', 16201, 0)");
    exec("UPDATE KARVO.MODELO_DOCUMENTO SET MODELO = :m WHERE ID_MODELO_DOCUMENTO = 16201",
         {{"m", QStringLiteral(R"({"pipeline": "CTE", "detail": {"height": 20, "elements": [
               {"kind": "field", "name": "Cte", "x": 0, "y": 0, "width": 40, "height": 5, "field": "NUMERO_DOCUMENTO"},
               {"kind": "subreport", "name": "Cartas", "x": 0, "y": 6, "width": 100, "height": 5,
                "section": {"pipeline": "CARTA", "detail": {"height": 5, "elements": [
                  {"kind": "field", "name": "Valor", "x": 0, "y": 0, "width": 40, "height": 5,
                   "field": "VALOR_SUBCONTRATACAO", "format": "#,0.00"}]}}}]}})")}});
    TF_eDocImpressaoDocumentos& f = abre({16201});
    apenas({f.chkContrato});
    expect().expect(ui::Prompt::Box, "Processo Concluído!", IDOK);
    f.B_Imprime->click();
    expect().verify();
    const QString impresso = textoImpresso();
    EXPECT_TRUE(impresso.contains("201")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("4.800,00")) << impresso.toStdString();
}

TEST_F(DocumentosCTe, ACTeThatCannotBeSelectedIsSkippedAndTheOthersGoOn) {
    TF_eDocImpressaoDocumentos& f = abre({16201});
    apenas({f.chkContrato, f.chkDeclaracao});
    expect()
        .expect(ui::Prompt::Box, "Problemas ao buscar o modelo. Verifique o cadastro de modelos!", IDOK)
        .expect(ui::Prompt::Box, "Processo Concluído!", IDOK);
    session->failStatement(1, hostdb::Error(20999, QStringLiteral("falha injetada")));
    f.B_Imprime->click();
    session->clearFaults();
    expect().verify();
    EXPECT_EQ(f.cont, 1) << "the contract skipped, the declaration printed";
    EXPECT_TRUE(textoImpresso().contains("DECLARAÇÃO"));
}

// A declaration kept as a text model: one filled document per CT-e, from the
// model file named after the CT-e, opened for viewing or printed one copy each.
class DocumentosTextoCTe : public DocumentosCTe {
protected:
    void SetUp() override {
        DocumentosCTe::SetUp();
        fakes.nasConfiguracoes(session->path());
        anterior = routines::setShellService(std::make_unique<karvo_test::ShellGravado>(abertos));
        exec("UPDATE KARVO.MODELO_DOCUMENTO SET TIPO = 'D', NOME_ARQUIVO = 'declaracao.odt', MODELO = :m "
             "WHERE ID_MODELO_DOCUMENTO = 16202",
             {{"m", karvo_test::odtDeTeste({"Declaramos o transporte do CT-e &lt;&lt;NUMERO_DOCUMENTO&gt;&gt;."})}});
        exec("UPDATE KARVO.MODELO_DOCUMENTO_QUERY SET COMANDO_SQL = 'SELECT C.NUMERO_DOCUMENTO FROM KARVO_FIS.CTE C "
             "WHERE C.ID_CTE IN (SELECT CI.NUMERO FROM KARVO.CLAUSULA_IN CI WHERE CI.CHAVE = 17)' WHERE ID_MODELO_DOCUMENTO_QUERY = 16202");
    }
    void TearDown() override {
        if (form) form->Free();
        form = nullptr;
        routines::setShellService(std::move(anterior));
        DocumentosCTe::TearDown();
    }
    karvo_test::FakesImpressao fakes;
    QStringList abertos;
    std::unique_ptr<routines::ShellService> anterior;
};

TEST_F(DocumentosTextoCTe, ViewingLeavesOneFilledDocumentPerCTeOpen) {
    TF_eDocImpressaoDocumentos& f = abre({16201, 16203, 16204});
    EXPECT_EQ(f.Software, "OPENOFFICE");
    apenas({f.chkDeclaracao});
    expect().expect(ui::Prompt::Box, "Processo Concluído!", IDOK);
    f.B_Visualiza->click();
    expect().verify();
    EXPECT_EQ(f.cont, 3);
    ASSERT_EQ(abertos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString numero = QString::number(QList<int>{201, 203, 204}[i]);
        const QByteArray conteudo = karvo_test::membro(abertos[i], "content.xml");
        EXPECT_TRUE(conteudo.contains("CT-e " + numero.toUtf8() + ".")) << conteudo.toStdString();
    }
    for (const char* id : {"16201", "16203", "16204"})
        EXPECT_TRUE(QFile::exists(f.DiretorioTemp() + "declaracao.odt-" + id)) << "the model file of CT-e " << id;
}

TEST_F(DocumentosTextoCTe, PrintingSendsOneCopyOfEachWithoutADialog) {
    TF_eDocImpressaoDocumentos& f = abre({16201, 16203});
    f.Documentos().impressora().espera = [](int) {};
    report::currentPrinter().setInstalledPrinters(QStringList{"Epson LX-300"});
    apenas({f.chkDeclaracao});
    expect().expect(ui::Prompt::Box, "Processo Concluído!", IDOK);
    f.B_Imprime->click();
    expect().verify();
    EXPECT_EQ(f.cont, 2);
    EXPECT_TRUE(abertos.isEmpty());
    const QStringList lp = fakes.lp();
    ASSERT_FALSE(lp.isEmpty());
    EXPECT_EQ(lp.mid(lp.indexOf("-n"), 2), (QStringList{"-n", "1"}));
    EXPECT_EQ(lp.mid(lp.indexOf("-d"), 2), (QStringList{"-d", "Epson LX-300"})) << lp.join(' ').toStdString();
}

}  // namespace
