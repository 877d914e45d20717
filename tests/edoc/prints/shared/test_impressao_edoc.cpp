// The prints' shared rules: printable states, the names of written files,
// the final message, the DACTE as a PDF, the manager's PDF downloads against
// the fake manager (good, exception, refusal, stall, garbage, another origin,
// not a PDF), and the CT-e conference queries by hand figures.
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/prints/shared/conferencia.h"
#include "edoc/cte/print/dacte.h"
#include "edoc/prints/shared/impressao_edoc.h"
#include "secrets/secret.h"

#include "tests/edoc/prints/shared/xml_documentos.h"
#include "tests/fakes/document_manager.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/texto_pdf.h"

#include <hostdb/clock.h>
#include <report/devices.h>
#include <report/page.h>

#include <QFile>
#include <QSettings>

using namespace edoc::impressao;

namespace {

// The 44 digits hold, among others, the month 2612, the issuer 11222333000181, model 57, series
// 001 and number 000000101, so a document built from this key is given the number 101.
const QString kChaveCTe = "51261211222333000181570010000001011000001010";

// The rules differ by kind of document, so each row gives one situation and form with the answer
// expected from all four: D in form 4 is printable as an NF-e, a CT-e and an MDF-e, but not as a
// CT-e preview.
TEST(ImpressaoEdoc, PrintableStates) {
    const struct {
        const char* situacao;
        int forma;
        bool nfe, cte, previewCTe, mdfe;
    } casos[] = {
        {"A", 1, true, true, true, true},     // authorised
        {"C", 1, false, true, true, true},    // cancelled: a CT-e or MDF-e prints, an NF-e goes to the conference
        {"D", 1, false, false, false, false},  // typing in the normal form
        {"P", 1, false, false, false, false},  // processing
        {"D", 5, true, true, true, true},     // typing in FS-DA
        {"D", 4, true, true, false, true},    // typing in EPEC: the CT-e preview wants FS-DA
        {"E", 1, false, false, false, true},  // closed MDF-e
    };
    // EXPECT lets the loop go on after a mismatch, and the situation and form in the message tell
    // which row failed.
    for (const auto& c : casos) {
        const QString s = c.situacao;
        EXPECT_EQ(imprimivelNFe(s, c.forma), c.nfe) << c.situacao << c.forma;
        EXPECT_EQ(imprimivelCTe(s, c.forma), c.cte) << c.situacao << c.forma;
        EXPECT_EQ(imprimivelPreviewCTe(s, c.forma), c.previewCTe) << c.situacao << c.forma;
        EXPECT_EQ(imprimivelMDFe(s, c.forma), c.mdfe) << c.situacao << c.forma;
    }
}

TEST(ImpressaoEdoc, WrittenNamesStayInTheirFolder) {
    // Only the digits survive: dots, slashes and letters go, and 4312 is left. A plain key passes
    // unchanged. An input without a digit leaves no name at all, so it throws.
    EXPECT_EQ(arquivoPdf("/tmp/x/", "../../etc/passwd4312"), "/tmp/x/4312.pdf");
    EXPECT_EQ(arquivoPdf("/tmp/x/", kChaveCTe), "/tmp/x/" + kChaveCTe + ".pdf");
    EXPECT_THROW(arquivoPdf("/tmp/x/", "../.."), ErroImpressao);
    EXPECT_EQ(nomeXmlImportado("../../home/u/NFe5126.zip"), "NFe5126.zip.xml");
    EXPECT_EQ(nomeXmlImportado("C:\\dfe\\..\\lote\\NFe99"), "NFe99.xml");
    // Characters a file name can't carry are dropped, not replaced, which gives abcd. When nothing
    // usable is left, as with two dots, the name falls back to documento.xml.
    EXPECT_EQ(nomeXmlImportado("a:b*c?\"d"), "abcd.xml");
    EXPECT_EQ(nomeXmlImportado(".."), "documento.xml");
    EXPECT_EQ(nomeXmlImportado(""), "documento.xml");
    // nomeArquivoJuntado takes no time, so the clock is fixed first. The hour 9:05:07 shows that
    // each part is padded to two digits: 28122026, then 090507.
    hostdb::clock::Fixed relogio(QDateTime(QDate(2026, 12, 28), QTime(9, 5, 7)));
    EXPECT_EQ(nomeArquivoJuntado("Danfe"), "Danfe28122026090507.pdf");
}

// The arguments are the documents skipped for their situation, whether anything was printed, and
// the documents whose print was refused. Among these cases aviso is false just where both lists
// are empty and something was printed.
TEST(ImpressaoEdoc, FinalMessage) {
    // With nothing listed and nothing printed the situation's text still comes out, and the empty
    // list leaves two spaces after "Documentos".
    auto m = mensagemFinal({}, false);
    EXPECT_TRUE(m.aviso);
    EXPECT_EQ(m.texto, QString::fromUtf8("Os Documentos  não serão impressos pois não se encontram Autorizados, "
                                         "Cancelados ou Denegados!"));
    m = mensagemFinal({"101", "102"}, true);
    EXPECT_TRUE(m.aviso);
    EXPECT_TRUE(m.texto.startsWith("Os Documentos 101, 102 não"));
    EXPECT_TRUE(m.texto.endsWith("\rOS outros Documentos Selecionados foram impressos!"));
    // Refused prints have their own line, not the situation's.
    m = mensagemFinal({}, false, {"101", "102"});
    EXPECT_TRUE(m.aviso);
    EXPECT_EQ(m.texto, QString::fromUtf8("Os Documentos 101, 102 não foram impressos: a impressão foi recusada. "
                                         "Verifique a mensagem em vermelho no campo Progresso!"));
    // The parts are joined by a bare \r, so three parts are expected here: the situation's line
    // comes first and the refusal's follows a \r.
    m = mensagemFinal({"103"}, true, {"101"});
    EXPECT_EQ(m.texto.split('\r').size(), 3);
    EXPECT_TRUE(m.texto.startsWith(QString::fromUtf8("Os Documentos 103 não serão impressos")));
    EXPECT_TRUE(m.texto.contains(QString::fromUtf8("\rOs Documentos 101 não foram impressos")));
    m = mensagemFinal({}, true);
    EXPECT_FALSE(m.aviso);
    EXPECT_EQ(m.texto, QString::fromUtf8("Documentos impressos na impressora padrão!"));
}

TEST(ImpressaoEdoc, TheDacteCarriesTheKeyTheComponentsAndTheDocuments) {
    karvo_test::TempFolder dir;
    const QString pdf = dir.file("dacte.pdf");
    ExportarDACTEParaPDF(karvo_test::xmlCTeAutorizado(kChaveCTe, 101), pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString t = karvo_test::textoPdf(f.readAll());
    // The strings are looked for as printed, not as the XML has them: the key in groups of four,
    // 4500.00 as 4.500,00. The last one is the key of the NF-e being carried, expected unbroken.
    for (const char* esperado : {"DACTE", "5126 1211 2223 3300 0181 5700 1000 0001 0110 0000 1010", "Frete Peso", "4.500,00",
                                 "151260000099999", "Rondonopolis - MT", "51261211222333000181550010000045121000045129"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // Input that is no CT-e, or that declares an entity of its own, has to end in ErroDacte.
    EXPECT_THROW(layoutDacte("<nada/>"), ErroDacte);
    EXPECT_THROW(layoutDacte("<!DOCTYPE x [<!ENTITY a \"b\">]><cteProc>&a;</cteProc>"), ErroDacte);
}

// The manager's print address, then the PDF at it.
class DownloadManager : public ::testing::Test {
protected:
    // The order matters: the session gives the path that the settings file, the client and the
    // password's key all depend on, and the client is pointed at the port the fake reports.
    void SetUp() override {
        hostdb::OpenOptions o;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        session = hostdb::Session::open(dir.file("karvo.db"), o);
        // The temporary QSettings is destroyed at the end of this statement, which writes the
        // value to disk before the client is built.
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
            .setValue(edoc::manager::kTimeoutSetting, 500);
        manager.impressoes();
        cliente = std::make_unique<edoc::manager::ClienteManager>(session->path());
        cliente->configurar({"127.0.0.1", manager.baseUrl().port(), "G", "u",
                             edoc::encryptSecret(edoc::secretKey(session->path()), "s"), "|", "11222333000181"});
    }
    // Turns the outcome into text, "ok" or the exception's message, so that good and failing
    // downloads can be compared in the same way.
    QString baixa() {
        try {
            baixarPdfManager(*cliente, "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + kChaveCTe + "&url=1&ModoImpressao=PDF",
                             destino());
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return "ok";
    }
    QString destino() const { return dir.file("nota.pdf"); }
    // Members are destroyed in reverse order: the client goes first, then the fake and the
    // session, and the folder holding the database last. Keep dir above the others.
    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    fakes::DocumentManager manager;
    std::unique_ptr<edoc::manager::ClienteManager> cliente;
};

TEST_F(DownloadManager, OnlyAPdfFromTheManagersOwnOriginIsWritten) {
    EXPECT_EQ(baixa(), "ok");
    QFile f(destino());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(karvo_test::textoPdf(f.readAll()).contains("Documento " + kChaveCTe));
    f.close();
    // The good download's file must go, or the check below that a failure leaves no file would
    // find this one.
    QFile::remove(destino());
    using F = fakes::DocumentManager::FalhaImpressao;
    const struct {
        F falha;
        const char* mensagem;
        // 0 means the download has to stop before it asks for the PDF. NaoPdf gets as far as one
        // request, because there the address is accepted and only the content is wrong.
        int baixados;  // PDF requests the fake saw
    } casos[] = {
        {F::Excecao, "EDocException", 0},
        {F::Recusa, "500", 0},
        {F::Demora, "", 0},
        {F::Lixo, "recusado", 0},
        {F::OutraOrigem, "recusado", 0},
        {F::NaoPdf, "não devolveu um PDF", 1},
    };
    for (const auto& c : casos) {
        manager.falhaImpressao = c.falha;
        // The same fake serves all rows, so its counter starts again for each.
        manager.pdfsBaixados = 0;
        const QString r = baixa();
        EXPECT_NE(r, "ok") << int(c.falha);
        EXPECT_TRUE(r.contains(QString::fromUtf8(c.mensagem))) << int(c.falha) << ": " << r.toStdString();
        EXPECT_EQ(manager.pdfsBaixados, c.baixados) << int(c.falha);
        // A failed download must leave nothing at the destination, not even the bytes that were
        // refused.
        EXPECT_FALSE(QFile::exists(destino())) << int(c.falha);
    }
}

// The CT-e conference queries on the demo's CT-e.
class ConsultasDacte : public karvo_test::DemoTest {
protected:
    // Picks the row named TARIFA from the service query. The result is null both when that row has
    // a null value and when there is no such row, so isNull() covers the two.
    QVariant tarifa(int idCte) {
        auto q = session->prepare(QString::fromUtf8(kServicoDacte));
        q->bind("ID_CTE", idCte);
        q->execute();
        QVariant v;
        while (q->next())
            if (q->value(0).toString() == "TARIFA") v = q->value(1);
        return v;
    }
    // Adds one cargo line. The measure type is fixed to PESO, so the unit and the quantity are
    // what the tests vary.
    void carga(int id, int idCte, const char* unidade, double quantidade) {
        exec("INSERT INTO KARVO_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, UNIDADE, TIPO_MEDIDA, QUANTIDADE) "
             "VALUES (:id, :cte, :u, 'PESO', :q)",
             {{"id", id}, {"cte", idCte}, {"u", unidade}, {"q", quantidade}});
    }
};

TEST_F(ConsultasDacte, TheTariffRowByHandFigures) {
    // CT-e 124002 gets components of 1000 and 200 (total 1200).
    exec("DELETE FROM KARVO_FIS.CTE_SERVICO_COMPONENTE WHERE ID_CTE = 124002");
    // The demo's own cargo lines would enter the division, so the figures start from none.
    exec("DELETE FROM KARVO_FIS.CTE_CARGA WHERE ID_CTE = 124002");
    exec("INSERT INTO KARVO_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO, ID_CTE, ID_CTE_COMPONENTE_TRANSPORTE, VALOR) "
         "VALUES (91, 124002, 12401, 1000)");
    exec("INSERT INTO KARVO_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO, ID_CTE, ID_CTE_COMPONENTE_TRANSPORTE, VALOR) "
         "VALUES (92, 124002, 12402, 200)");
    EXPECT_TRUE(tarifa(124002).isNull()) << "no cargo of units 01 or 02";
    // Unit 03 takes no part in the tariff: the result stays null instead of 1200 / 40 = 30.
    carga(91, 124002, "03", 40);
    EXPECT_TRUE(tarifa(124002).isNull()) << "units only";
    carga(92, 124002, "01", 8000);  // 8 thousand kg: 1200 / 8 = 150
    carga(93, 124002, "01", 4000);  // the unit's lines add up: 1200 / 12 = 100
    EXPECT_DOUBLE_EQ(tarifa(124002).toDouble(), 100);
    carga(94, 124002, "02", 3);  // 1200 / 3 t = 400
    // Each unit gives its own quotient and the quotients are added: 100 for unit 01 plus 400 for
    // unit 02.
    EXPECT_DOUBLE_EQ(tarifa(124002).toDouble(), 500);
    // The line stays and only its quantity becomes 0, so the query must get past a division by
    // zero and keep the 100 of unit 01.
    exec("UPDATE KARVO_FIS.CTE_CARGA SET QUANTIDADE = 0 WHERE ID_CTE_CARGA = 94");
    EXPECT_DOUBLE_EQ(tarifa(124002).toDouble(), 100) << "a unit of quantity 0 adds 0";
    // The components come first, each with unit '01' and tariff 0.
    auto q = session->prepare(QString::fromUtf8(kServicoDacte));
    q->bind("ID_CTE", 124002);
    q->execute();
    QStringList linhas;
    while (q->next()) linhas << q->value(0).toString() + "=" + q->value(1).toString() + "/" + q->value(3).toString();
    // The order of the rows is part of the check. TARIFA has no unit, so nothing follows its
    // slash, and its 100 comes from unit 01 alone, as unit 02 is now at 0.
    EXPECT_EQ(linhas, QStringList({"Frete Peso=1000/01", QString::fromUtf8("Pedágio e Taxas Rodoviárias=200/01"), "TARIFA=100/"}));
}

TEST_F(ConsultasDacte, DocumentsAreKeysOrSeriesAndNumber) {
    auto q = session->prepare(QString::fromUtf8(kDocDacte));
    q->bind("ID_CTE", 124001);
    q->execute();
    ASSERT_TRUE(q->next());
    // An electronic note is shown by its key and its number in nine digits; the same 000004512
    // stands inside the key.
    EXPECT_EQ(q->value(0).toString(), "CHAVE: 51261211222333000181550010000045121000045129 NF 000004512");
    EXPECT_EQ(q->value(1).toString(), "NFe");
    EXPECT_FALSE(q->next());
    // A CT-e's documents are of one kind: the paper note is another CT-e's.
    q->bind("ID_CTE", 124005);
    q->execute();
    ASSERT_TRUE(q->next());
    // A paper note has no key, so the first column is null and the note is identified by the
    // issuer's CNPJ and by series/number.
    EXPECT_TRUE(q->value(0).isNull());
    EXPECT_EQ(q->value(1).toString(), "NF");
    EXPECT_EQ(q->value(2).toString(), "11222333000181");
    EXPECT_EQ(q->value(3).toString(), "1/8812");
    EXPECT_FALSE(q->next());
}

// Every authorised CT-e of the demo with an access key carries an XML its
// DACTE is drawn from, with its own key and number.
TEST_F(ConsultasDacte, TheDemosAuthorisedCTeCarryTheirXml) {
    auto q = session->prepare("SELECT ID_CTE, CHAVE_ACESSO, NUMERO_DOCUMENTO, ARQUIVO_CTE FROM KARVO_FIS.CTE "
                              "WHERE SITUACAO = 'A' AND LENGTH(CHAVE_ACESSO) = 44 ORDER BY ID_CTE");
    q->execute();
    int n = 0;
    while (q->next()) {
        ++n;
        const QString id = q->value(0).toString();
        // ASSERT leaves the test here, since the layout below can't be drawn from an empty XML.
        ASSERT_FALSE(q->value(3).toString().isEmpty()) << "CT-e " << id.toStdString();
        report::Layout l;
        ASSERT_NO_THROW(l = layoutDacte(q->value(3).toString())) << "CT-e " << id.toStdString();
        // Guards the access to pages[0] that follows.
        ASSERT_GT(l.pageCount(), 0);
        const QString texto = l.pages[0].texts().join(' ');
        EXPECT_TRUE(texto.contains(q->value(2).toString())) << "CT-e " << id.toStdString();
        // The key is printed in groups, so the spaces are taken out before the search. remove()
        // changes the string it is called on, hence the copy.
        EXPECT_TRUE(QString(texto).remove(' ').contains(q->value(1).toString())) << "CT-e " << id.toStdString();
    }
    // Without a minimum count the test would pass on a query that returns no rows.
    EXPECT_GT(n, 5);
}

}  // namespace
