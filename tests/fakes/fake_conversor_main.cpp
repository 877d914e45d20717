// karvo-fake-conversor: a recording stand-in for the office suite's headless
// converter. "--version" answers a line; "--convert-to pdf|odt --outdir DIR
// FILES..." writes DIR/<name>.pdf with the text of each ODT's paragraphs
// (content.xml, then styles.xml), or copies each file to DIR/<name>.odt.
// Each run appends its arguments, tab-separated, to $KARVO_FAKE_CONVERSOR_DIR/runs.
// $KARVO_FAKE_CONVERSOR_MODO: "recusa" fails with a message, "trava" never
// answers, "lixo" writes outputs that are not of the asked format.

#include "edoc/prints/models/odt.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

// Collects the text of text:p and text:h elements, one entry per outermost element. A paragraph
// nested in another, as in a text box, joins the outer entry instead of making its own. Malformed
// XML ends the loop, so the paragraphs closed before the error are still returned.
QStringList paragrafos(const QByteArray& xml) {
    QStringList out;
    QXmlStreamReader r(xml);
    QString atual;
    int profundidade = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto n = r.qualifiedName();
            if (n == QLatin1String("text:p") || n == QLatin1String("text:h")) {
                if (profundidade++ == 0) atual.clear();
            } else if (n == QLatin1String("text:s")) {
                atual += QLatin1Char(' ');
            } else if (n == QLatin1String("text:tab")) {
                atual += QLatin1Char('\t');
            }
        } else if (r.isEndElement()) {
            const auto n = r.qualifiedName();
            // The && short-circuits, so the depth falls on the end of a paragraph or heading and
            // not on the end of a span inside it.
            if ((n == QLatin1String("text:p") || n == QLatin1String("text:h")) && --profundidade == 0) out << atual;
        } else if (r.isCharacters() && profundidade > 0) {
            atual += r.text();
        }
    }
    return out;
}

bool escrevePdf(const QString& origem, const QString& destino) {
    QFile f(origem);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QStringList linhas;
    // Body paragraphs are put in front and those of styles.xml behind, so the body comes first
    // whichever member the zip holds first.
    for (const auto& [nome, dados] : modelos::leZip(f.readAll()))
        if (nome == QLatin1String("content.xml")) linhas = paragrafos(dados) + linhas;
        else if (nome == QLatin1String("styles.xml")) linhas += paragrafos(dados);
    QPdfWriter pdf(destino);
    // At 72 dpi one unit is one point: baselines fall at 60, 78, 96 and so on, 18 points apart.
    pdf.setResolution(72);
    QPainter p(&pdf);
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPointSize(11);
    p.setFont(fonte);
    int y = 60;
    for (const QString& l : linhas) {
        p.drawText(50, y, l);
        y += 18;
    }
    // Finishes the PDF, and gives false when painting could not begin, as with a destination that
    // cannot be opened.
    return p.end();
}

// The same zip under the ODT type.
bool escreveOdt(const QString& origem, const QString& destino) {
    QFile f(origem);
    if (!f.open(QIODevice::ReadOnly)) return false;
    auto membros = modelos::leZip(f.readAll());
    // The reference changes the member in place, so the order stays as read; ODF expects mimetype
    // to be the first member.
    for (auto& [nome, dados] : membros)
        if (nome == QLatin1String("mimetype")) dados = "application/vnd.oasis.opendocument.text";
    QFile o(destino);
    return o.open(QIODevice::WriteOnly) && o.write(modelos::gravaZip(membros)) > 0;
}

}  // namespace

// The run is logged before any mode acts, so one that hangs or refuses is recorded too. Both of
// these modes also apply to --version, which otherwise answers before any GUI setup. No
// application object exists yet, hence the arguments come straight from argv.
int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (const QString dir = qEnvironmentVariable("KARVO_FAKE_CONVERSOR_DIR"); !dir.isEmpty()) {
        QFile runs(dir + QStringLiteral("/runs"));
        if (runs.open(QIODevice::Append)) runs.write(args.join(QLatin1Char('\t')).toUtf8() + '\n');
    }
    const QString modo = qEnvironmentVariable("KARVO_FAKE_CONVERSOR_MODO");
    if (modo == QLatin1String("trava"))
        for (;;) QThread::sleep(3600);
    if (modo == QLatin1String("recusa")) {
        std::fputs("Error: source file could not be loaded\n", stderr);
        return 1;
    }
    if (args.contains(QStringLiteral("--version"))) {
        std::puts("KarvoFake Office 1.0 (conversor de teste)");
        return 0;
    }
    const qsizetype ic = args.indexOf(QStringLiteral("--convert-to"));
    const qsizetype io = args.indexOf(QStringLiteral("--outdir"));
    // Each option needs a value after it. With "--convert-to pdf --outdir out a.odt", ic is 0, io
    // is 2 and the file is at index 4.
    if (ic < 0 || io < 0 || ic + 1 >= args.size() || io + 1 >= args.size()) {
        std::fputs("uso: --convert-to pdf|odt --outdir PASTA ARQUIVOS...\n", stderr);
        return 2;
    }
    const QString formato = args[ic + 1], pasta = args[io + 1];
    // QGuiApplication picks its platform when constructed, so the variables must be set before it.
    // Values the caller gave are kept; offscreen lets the fonts and painter work without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", pasta.toLocal8Bit());
    QGuiApplication app(argc, argv);
    QStringList arquivos;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (i == ic || i == ic + 1 || i == io || i == io + 1 || args[i].startsWith(QLatin1Char('-'))) continue;
        arquivos << args[i];
    }
    int codigo = 0;
    for (const QString& a : arquivos) {
        // completeBaseName drops just the last suffix: "nota.v2.odt" becomes "nota.v2.pdf". Inputs
        // with the same base name from different folders share one destination, and the later one
        // overwrites it.
        const QString destino = pasta + QLatin1Char('/') + QFileInfo(a).completeBaseName() + QLatin1Char('.') + formato;
        if (modo == QLatin1String("lixo")) {
            QFile o(destino);
            // The length is explicit because the data starts with a NUL, where a C string would
            // end. This mode leaves the exit code at 0, so the caller sees success with unusable
            // output.
            if (o.open(QIODevice::WriteOnly)) o.write("\x00\x13garbage", 9);
            continue;
        }
        try {
            // A failed file sets the exit code to 1 and the loop goes on, so the other outputs are
            // still written.
            if (formato == QLatin1String("pdf") ? !escrevePdf(a, destino) : !escreveOdt(a, destino)) codigo = 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Error: %s\n", e.what());
            codigo = 1;
        }
    }
    return codigo;
}
