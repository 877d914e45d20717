// A text document model over a root query of 200 rows: filling every
// document (BM_ModeloTexto), and beside it the run's one conversion to PDF
// (BM_ModeloTextoConversao: the office suite's converter when installed,
// else the tests' recording converter, so the number is of a stand-in).
#include "edoc/prints/models/modelos_documento.h"
#include "edoc/prints/models/odt.h"

#include <data/data.h>
#include <hostdb/hostdb.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Builds the template in memory as a three-entry zip. Each of the 40 paragraphs holds three tags,
// and NOME is cut in two by a text:span (NO inside one text run, ME inside the next), so a filler
// that looks for whole tags in single runs would miss it.
QByteArray modeloOdt() {
    const QByteArray ns =
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";
    QByteArray corpo;
    for (int i = 0; i < 40; ++i)
        corpo += "<text:p>Cliente &lt;&lt;NO<text:span>ME&gt;&gt;</text:span> de &lt;&lt;CIDADE&gt;&gt;, c\xC3\xB3" "digo "
                 "&lt;&lt;CODIGO&gt;&gt;: texto da cl\xC3\xA1usula " +
                 QByteArray::number(i) + ".</text:p>";
    // The mimetype entry comes first, as the OpenDocument package format asks. NOME appears once
    // more in styles.xml, so filling has to reach that part as well as the body.
    return modelos::gravaZip(
        {{"mimetype", "application/vnd.oasis.opendocument.text"},
         {"content.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content " + ns +
                             "><office:body><office:text>" + corpo + "</office:text></office:body></office:document-content>"},
         {"styles.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles " + ns +
                            "><text:p>&lt;&lt;NOME&gt;&gt;</text:p></office:document-styles>"}});
}

// The directory is declared before the session, so it is destroyed after it: the database file is
// closed before its folder is removed.
struct Base {
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    Base() {
        session = hostdb::Session::open(dir.filePath("karvo.db"));
        session->begin();
        // The 200 rows are what both benchmarks check their results against. Each name carries an
        // ampersand and angle brackets, as in "Cliente & Filhos <7>", so a value must be escaped
        // before it goes into the XML.
        for (int i = 1; i <= 200; ++i)
            session->execute("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CIDADE, UF) VALUES (:I, :I, :N, 'Rio Verde', 'GO')",
                             {{"I", i}, {"N", QStringLiteral("Cliente & Filhos <%1>").arg(i)}});
        session->execute("INSERT INTO KARVO.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, MODELO) VALUES (1, 'Carta', 'D', 'carta.odt', :M)",
                         {{"M", modeloOdt()}});
        // The query's name is the key the benchmark passes to consulta(), and its column aliases
        // are the tag names in the template. Renaming one side alone breaks the match.
        session->execute("INSERT INTO KARVO.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL) VALUES (1, 1, 'CLIENTES',"
                         " 'SELECT CODIGO_ENTIDADE AS CODIGO, NOME, CIDADE FROM KARVO_VEN.ENTIDADE ORDER BY CODIGO_ENTIDADE')");
        session->commit();
    }
};

// Filled on the first call and then shared by both benchmarks, so the set-up is paid once per
// process.
Base& base() {
    static Base b;
    return b;
}

// Reads the template row through a TQuery bound by database name, not through a session argument.
// Both callers hold a BenchDataModule over the base's session before they call it.
modelos::ModeloDocumento modelo() {
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().setText("SELECT * FROM KARVO.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = 1");
    q.Open();
    return modelos::modeloDoRegistro(q);
}

// Takes the first of the two names found on the PATH. The fallback path is returned without a
// check, which is why the caller tests that it is executable.
QString conversor() {
    for (const char* p : {"soffice", "libreoffice"})
        if (const QString s = QStandardPaths::findExecutable(p); !s.isEmpty()) return s;
    return QCoreApplication::applicationDirPath() + "/../tests/fakes/karvo-fake-conversor";
}

void BM_ModeloTexto(benchmark::State& state) {
    BenchDataModule module(base().session.get());
    QObject dono;
    modelos::ConsultasModelo consultas(&dono);
    consultas.CriaConsultasModelo(1);
    const modelos::ModeloDocumento m = modelo();
    modelos::DocumentosTexto textos{modelos::Configuracao{}};
    for (auto _ : state) {
        // Closed first so that no round starts from the dataset the previous one left open.
        consultas.consulta("CLIENTES")->Close();
        const QStringList docs = textos.PreencheDocumento(m, consultas);
        if (docs.size() != 200) state.SkipWithError("expected 200 documents");
        textos.FechaEditorTexto();
    }
    // One document per row, so the rate reads as documents per second.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ModeloTexto)->Unit(benchmark::kMillisecond);

void BM_ModeloTextoConversao(benchmark::State& state) {
    BenchDataModule module(base().session.get());
    QObject dono;
    modelos::ConsultasModelo consultas(&dono);
    consultas.CriaConsultasModelo(1);
    modelos::Configuracao c;
    c.conversor = conversor();
    if (!QFileInfo(c.conversor).isExecutable()) {
        state.SkipWithError("no converter");
        return;
    }
    modelos::DocumentosTexto textos(c);
    // Filled once, outside the loop, so the time covers the conversion alone.
    const QStringList docs = textos.PreencheDocumento(modelo(), consultas);
    int n = 0;
    for (auto _ : state) {
        // Every round writes to a folder of its own (pdf1, pdf2 and so on), so PDFs of an earlier
        // round cannot mix with this one's.
        const QStringList pdfs = modelos::Conversor(c).converte(docs, "pdf", textos.pasta().subpasta(QString("pdf%1").arg(++n)));
        if (pdfs.size() != 200) state.SkipWithError("expected 200 PDFs");
    }
    // The label records which converter ran, since times of different converters are not
    // comparable.
    state.SetLabel(QFileInfo(c.conversor).fileName().toStdString());
}
BENCHMARK(BM_ModeloTextoConversao)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
