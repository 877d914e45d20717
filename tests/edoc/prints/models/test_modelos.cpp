// The datasets of a model's stored queries, the text models filled from them
// and the report models over them, on the demo plant's models.

#include "tests/edoc/prints/models/fixture_modelos.h"
#include "tests/support/texto_pdf.h"

#include "edoc/prints/models/modelos_documento.h"
#include "edoc/prints/models/relatorio_modelo.h"

#include <data/data.h>
#include <report/document.h>
#include <report/page.h>

#include <gtest/gtest.h>

#include <QFileInfo>

#include <memory>

namespace {

// Runs models stored in the demo database through dataset creation, text filling, printing and
// report layout. A test reads a model record, has its queries turned into datasets owned by
// `dono`, and passes both to `DocumentosTexto` or `RelatorioModelo`. Parameters must be changed
// between those two steps, because the filling or opening that follows uses their current values.
// Tests that need a special model insert their own rows, numbered from 90, so they don't collide
// with the demo models 1 and 2. The table test at the end checks `atribuiValor` alone, on
// parameters without a query.
class Modelos : public karvo_test::DemoTest {
protected:
    modelos::ModeloDocumento modelo(double id) {
        TQuery q;
        q.setDatabaseName("Data_Base");
        q.SQL().setText("SELECT * FROM KARVO.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = :ID");
        q.ParamByName("ID")->setAsFloat(id);
        q.Open();
        return modelos::modeloDoRegistro(q);
    }
    // The model's datasets with the parameters' defaults, as the screen makes them.
    void cria(double id) {
        // The callback binds parameters by model id alone, so it ignores which stored query it was
        // handed. Tests that want other values overwrite them after this call.
        consultas.CriaConsultasModelo(id, [id](TQuery& q, const modelos::ConsultaModelo&) { modelos::ligaParametrosModelo(q, id); });
    }
    // A text model of the test's own, in the demo user's folder.
    void novoModelo(int id, const char* nomeArquivo, const QByteArray& arquivo) {
        // A null `nomeArquivo` becomes an invalid QVariant and is stored as SQL NULL, which
        // differs from an empty name. TIPO 'D' marks the row as a text model; the report tests
        // below insert 'R'.
        exec("INSERT INTO KARVO.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, MODELO, ID_GRUPO_DOCUMENTO_PASTA)"
             " VALUES (:ID, 'Teste', 'D', :N, :M, 1)",
             {{"ID", id}, {"N", nomeArquivo ? QVariant(QString::fromUtf8(nomeArquivo)) : QVariant()}, {"M", arquivo}});
    }
    // Leaving `master` out stores NULL and makes a root query, whose rows produce documents.
    // Passing the id of another query makes this one its detail.
    void novaConsulta(int id, int modelo, const char* nome, const char* sql, QVariant master = {}) {
        exec("INSERT INTO KARVO.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL, ID_QUERY_MASTER, PESQUISA)"
             " VALUES (:ID, :MOD, :N, :S, :MA, 0)",
             {{"ID", id}, {"MOD", modelo}, {"N", nome}, {"S", sql}, {"MA", master}});
    }

    // Declared before `consultas`, which holds a pointer to it: members are destroyed in reverse
    // order, so the owner outlives the datasets' manager.
    QObject dono;
    modelos::ConsultasModelo consultas{&dono};
    // Its constructor sets the environment before the test body runs, so converter and spooler
    // processes started by a test inherit it.
    karvo_test::FakesImpressao fakes;
};

TEST_F(Modelos, DatasetsAreMadeAndFoundByNameAndGoAgain) {
    cria(1);
    // look-up queries make no dataset
    ASSERT_NE(consultas.consulta("CLIENTES"), nullptr);
    // The component name carries a prefix, while look-ups by `consulta` and `fonte` use the bare
    // stored name.
    EXPECT_EQ(consultas.consulta("CLIENTES")->objectName(), "RBqry_CLIENTES");
    EXPECT_EQ(consultas.fonte("CLIENTES")->DataSet(), consultas.consulta("CLIENTES"));
    EXPECT_EQ(consultas.consulta("CIDADES"), nullptr);
    // typed and given their defaults
    TQuery* q = consultas.consulta("CLIENTES");
    EXPECT_EQ(q->ParamByName("CIDADE")->AsString(), "Rio Verde");
    EXPECT_EQ(q->ParamByName("VALOR")->DataType(), ftFloat);
    EXPECT_DOUBLE_EQ(q->ParamByName("VALOR")->AsFloat(), 1500);
    EXPECT_EQ(q->ParamByName("DATA_EMISSAO")->DataType(), ftDateTime);
    consultas.LiberaConsultasModelo(1);
    EXPECT_EQ(consultas.consulta("CLIENTES"), nullptr);
    EXPECT_EQ(consultas.fonte("CLIENTES"), nullptr);
    consultas.LiberaConsultasModelo(1);  // nothing left to take: no harm
    cria(1);  // built again without meeting the old names
    // Counts what `dono` really owns. If the release had only forgotten the first query without
    // deleting it, two would be found here.
    EXPECT_EQ(dono.findChildren<TQuery*>().size(), 1);
}

TEST_F(Modelos, OneDocumentPerRootRowFilledFromTheRowsFields) {
    cria(1);
    // Replaces the default date with a fixed one so the expected text is stable. CIDADE keeps its
    // default, Rio Verde, which decides how many rows and so how many documents come out.
    consultas.consulta("CLIENTES")->ParamByName("DATA_EMISSAO")->setAsDateTime(QDateTime(QDate(2026, 12, 28), QTime(0, 0)));
    modelos::DocumentosTexto textos(fakes.configuracao());
    const QStringList docs = textos.PreencheDocumento(modelo(1), consultas);
    // the three customers of Rio Verde
    ASSERT_EQ(docs.size(), 3);
    const QString conteudo = QString::fromUtf8(karvo_test::membro(docs[0], "content.xml"));
    // the lower-case alias fills the upper-case placeholder, split over runs and used twice
    EXPECT_TRUE(conteudo.contains(QStringLiteral("Carta a Luiza Helena Martins"))) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains(QStringLiteral("Prezado(a) Luiza Helena Martins,")));
    EXPECT_TRUE(conteudo.contains(QStringLiteral("R$ 1500 com vencimento em 28/12/2026")));
    EXPECT_TRUE(conteudo.contains(QStringLiteral("Atenciosamente, Frigorífico Vale Verde Ltda")));
    // The footer text lives in styles.xml, so this fails if only content.xml is filled.
    EXPECT_TRUE(QString::fromUtf8(karvo_test::membro(docs[0], "styles.xml")).contains(QStringLiteral("Carta emitida para Luiza Helena Martins")));
    // Inside the XML an unfilled `<<` is written escaped, so the escaped form is the one to look
    // for.
    EXPECT_FALSE(conteudo.contains(QStringLiteral("&lt;&lt;")));
    for (const QString& d : docs) EXPECT_TRUE(d.startsWith(textos.pasta().caminho() + "/carta_cobranca-")) << d.toStdString();
    textos.FechaEditorTexto();
    // Closing the editor removes the run's files, so everything that reads them has to come before
    // it.
    for (const QString& d : docs) EXPECT_FALSE(QFileInfo::exists(d));
}

TEST_F(Modelos, SeveralRootQueriesMakeOneSetInOrderAndDetailsFillNothing) {
    novoModelo(90, "raizes.odt", karvo_test::odtDeTeste({"&lt;&lt;X&gt;&gt;"}));
    novaConsulta(90, 90, "PRIMEIRA", "SELECT 'um' AS X FROM DUAL UNION ALL SELECT 'dois' FROM DUAL");
    novaConsulta(91, 90, "SEGUNDA", "SELECT 'três' AS X FROM DUAL");
    // The last argument is the id of PRIMEIRA, which makes this a detail. The two rows of PRIMEIRA
    // plus the one of SEGUNDA give three documents; counting the detail as well would give four.
    novaConsulta(92, 90, "DETALHE", "SELECT 'detalhe' AS X FROM DUAL", 90);
    cria(90);
    modelos::DocumentosTexto textos(fakes.configuracao());
    const QStringList docs = textos.PreencheDocumento(modelo(90), consultas);
    ASSERT_EQ(docs.size(), 3);
    QStringList textosDocs;
    // Cuts out the only paragraph: the first `section` keeps what follows the opening tag, the
    // second what precedes the closing one, so `<text:p>um</text:p>` yields `um`.
    for (const QString& d : docs) textosDocs << QString::fromUtf8(karvo_test::membro(d, "content.xml")).section("<text:p>", 1).section("</text:p>", 0, 0);
    EXPECT_EQ(textosDocs, (QStringList{"um", "dois", QStringLiteral("três")}));
}

TEST_F(Modelos, ModelWithoutRootQueryGivesTheModelItself) {
    const QByteArray odt = karvo_test::odtDeTeste({"fixo &lt;&lt;X&gt;&gt;"});
    novoModelo(91, "fixo.odt", odt);
    modelos::DocumentosTexto textos(fakes.configuracao());
    // No dataset was created, so there is no row to fill from.
    const QStringList docs = textos.PreencheDocumento(modelo(91), consultas);
    ASSERT_EQ(docs.size(), 1);
    QFile f(docs[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares bytes, not text: the placeholder stays as it is and the package isn't even
    // repacked.
    EXPECT_EQ(f.readAll(), odt);
}

TEST_F(Modelos, ModelsThatCannotBeWrittenFailBeforeWritingAnything) {
    novoModelo(92, nullptr, karvo_test::odtDeTeste({"x"}));
    novoModelo(93, "../..", karvo_test::odtDeTeste({"x"}));
    novoModelo(94, "vazio.odt", {});
    modelos::DocumentosTexto textos(fakes.configuracao());
    // Model 92 has no file name, 93 has one that leaves nothing once reduced to its last part, and
    // 94 has no content.
    for (double id : {92.0, 93.0, 94.0}) EXPECT_THROW(textos.PreencheDocumento(modelo(id), consultas), modelos::ErroModelo) << id;
    EXPECT_TRUE(QDir(textos.pasta().caminho()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(textos.documentos().isEmpty());
}

TEST_F(Modelos, AWordModelIsConvertedToOdtFirst) {
    // what the fake converter turns into ODT: the same zip under the ODT type
    novoModelo(95, "contrato.docx", karvo_test::odtDeTeste({"Contrato de &lt;&lt;X&gt;&gt;"}, {}, "application/vnd.openxmlformats"));
    novaConsulta(95, 95, "C", "SELECT 'Ana' AS X FROM DUAL");
    cria(95);
    modelos::DocumentosTexto textos(fakes.configuracao());
    const QStringList docs = textos.PreencheDocumento(modelo(95), consultas);
    ASSERT_EQ(docs.size(), 1);
    EXPECT_TRUE(karvo_test::membro(docs[0], "content.xml").contains("Contrato de Ana"));
    // One root row still means a single converter start, made on the model before it is filled.
    ASSERT_EQ(fakes.conversoes().size(), 1);
    EXPECT_TRUE(fakes.conversoes()[0].contains("odt"));
    EXPECT_TRUE(fakes.conversoes()[0].last().endsWith("/contrato.docx"));
}

TEST_F(Modelos, PrintingARunConvertsItsDocumentsOnceAndSendsThemToTheQueue) {
    novoModelo(98, "aviso.odt", karvo_test::odtDeTeste({"Aviso a &lt;&lt;NOME&gt;&gt;"}));
    // The alias is lower case against an upper-case placeholder, and the last value holds
    // characters that XML must escape.
    novaConsulta(98, 98, "AVISO",
                 "SELECT 'Ana' AS nome FROM DUAL UNION ALL SELECT 'Bia' FROM DUAL UNION ALL SELECT 'Ação & <Cia>' FROM DUAL");
    cria(98);
    modelos::DocumentosTexto textos(fakes.configuracao());
    int esperas = 0;
    // Replaces the real pause, so the test counts waits instead of sleeping.
    textos.impressora().espera = [&](int) { ++esperas; };
    ASSERT_EQ(textos.PreencheDocumento(modelo(98), consultas).size(), 3);
    EXPECT_TRUE(textos.ImprimeDocumentos("Laser", 0, "Teste"));
    // The queue is empty from the start, yet one wait is expected: the pause comes before the
    // queue is asked.
    EXPECT_EQ(esperas, 1);
    ASSERT_EQ(fakes.conversoes().size(), 1);  // one start for the whole run
    const QStringList lp = fakes.lp();
    // Six option words (`-d Laser -n 1 -t Teste`) and three PDF paths, so index 8 is the third
    // document.
    ASSERT_EQ(lp.size(), 9);
    EXPECT_EQ(lp.mid(0, 4), (QStringList{"-d", "Laser", "-n", "1"}));  // zero copies print one
    QFile f(lp[8]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(karvo_test::textoPdf(f.readAll()).contains(QStringLiteral("Aviso a Ação & <Cia>")));
}

TEST_F(Modelos, ReportModelLaysItsTemplateOverThePipelines) {
    cria(2);
    // Has to be set before `abreDados`, since a query takes its parameters when it opens.
    consultas.consulta("ENTIDADES")->ParamByName("UF")->setAsString("MT");
    modelos::RelatorioModelo relatorio;
    relatorio.carrega(modelo(2), consultas);
    relatorio.abreDados();
    ASSERT_NE(relatorio.CurrentReport(), nullptr);
    const report::Layout l = relatorio.CurrentReport()->layOut();
    ASSERT_GE(l.pageCount(), 1);
    const QStringList t = l.pages[0].texts();
    EXPECT_TRUE(t.contains(QStringLiteral("Relação de clientes por estado")));
    EXPECT_TRUE(t.contains(QStringLiteral("João Batista Moreira")));
    EXPECT_FALSE(t.contains(QStringLiteral("Maria Aparecida Lopes")));  // GO
    EXPECT_TRUE(t.contains("MT"));
}

TEST_F(Modelos, ReportTemplateNamingAnUnknownDatasetIsRefused) {
    exec("INSERT INTO KARVO.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, MODELO, ID_GRUPO_DOCUMENTO_PASTA)"
         " VALUES (96, 'Sem dados', 'R', :M, 1)",
         {{"M", QByteArray(R"({"pipeline": "NENHUMA", "detail": {"height": 5}})")}});
    exec("INSERT INTO KARVO.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, MODELO, ID_GRUPO_DOCUMENTO_PASTA)"
         " VALUES (97, 'Quebrado', 'R', 'isto não é JSON', 1)");
    modelos::RelatorioModelo relatorio;
    // Model 96 is valid JSON but names a pipeline for which `consultas` holds no dataset; model 97
    // isn't JSON at all. Both must be refused by `carrega`, before data is opened or a page laid
    // out.
    EXPECT_THROW(relatorio.carrega(modelo(96), consultas), report::Error);
    EXPECT_THROW(relatorio.carrega(modelo(97), consultas), report::Error);
}

}  // namespace

namespace {

// With a comma present, dots are thousands separators: "1.500,25" gives 1500.25. Without one the
// dot is the decimal mark: "2500.5" gives 2500.5. A blank number becomes null, unreadable text is
// kept as text, and a bare date becomes midnight of that day.
TEST(AtribuiValor, NumbersAndDatesAreReadAsTheirParameterAsks) {
    struct Caso {
        TFieldType tipo;
        QVariant entrada;
        QVariant esperado;
    } casos[] = {
        {ftFloat, "2500,00", 2500.0},
        {ftFloat, "1.500,25", 1500.25},
        {ftFloat, "2500.5", 2500.5},
        {ftFloat, " ", QVariant()},
        {ftFloat, "abc", "abc"},
        {ftDateTime, "28/12/2026", QDateTime(QDate(2026, 12, 28), QTime(0, 0))},
        {ftDateTime, QDate(2026, 1, 2), QDateTime(QDate(2026, 1, 2), QTime(0, 0))},
        {ftString, "Rio Verde", "Rio Verde"},
    };
    // The type of the expected value picks the comparison. "abc" goes to an ftFloat parameter but
    // is expected as a string, so it skips the numeric branch and ends in the text one.
    for (const auto& c : casos) {
        TParam p("X", c.tipo);
        modelos::atribuiValor(p, c.entrada);
        if (c.esperado.isNull()) EXPECT_TRUE(p.IsNull()) << c.entrada.toString().toStdString();
        else if (c.tipo == ftFloat && c.esperado.typeId() == QMetaType::Double) EXPECT_DOUBLE_EQ(p.AsFloat(), c.esperado.toDouble()) << c.entrada.toString().toStdString();
        else if (c.tipo == ftDateTime) EXPECT_EQ(p.AsDateTime(), c.esperado.toDateTime());
        else EXPECT_EQ(p.AsString(), c.esperado.toString());
    }
}

}  // namespace
