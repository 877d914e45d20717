#pragma once
// The demo plant with its document models, a private folder per test, and
// the recording converter and spooler of tests/fakes named in the settings.

#include "tests/support/demo_fixture.h"
#include "tests/support/paths.h"

#include "edoc/prints/models/odt.h"
#include "edoc/prints/models/programas.h"
#include "framework/routines/files.h"

#include <hostdb/hostdb.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace karvo_test {

// A small ODT whose content.xml holds the paragraphs (XML as written) and
// whose styles.xml holds `rodape`.
inline QByteArray odtDeTeste(const QStringList& paragrafos, const QString& rodape = {},
                             const QByteArray& mimetype = "application/vnd.oasis.opendocument.text") {
    const QByteArray ns =
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";
    QByteArray corpo;
    for (const QString& p : paragrafos) corpo += "<text:p>" + p.toUtf8() + "</text:p>";
    return modelos::gravaZip(
        {{QStringLiteral("mimetype"), mimetype},
         {QStringLiteral("content.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content " + ns +
                                             "><office:body><office:text>" + corpo +
                                             "</office:text></office:body></office:document-content>"},
         {QStringLiteral("styles.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles " + ns +
                                            "><office:master-styles><style:master-page style:name=\"Standard\"><style:footer><text:p>" +
                                            rodape.toUtf8() + "</text:p></style:footer></style:master-page></office:master-styles></office:document-styles>"},
         {QStringLiteral("META-INF/manifest.xml"), "<manifest/>"}});
}

// The text of a member of a zip file.
inline QByteArray membro(const QString& arquivo, const QString& nome) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    for (const auto& [n, d] : modelos::leZip(f.readAll()))
        if (n == nome) return d;
    return {};
}

// The fake converter and spooler: what they were given is read back.
class FakesImpressao {
public:
    FakesImpressao() {
        qputenv("KARVO_FAKE_CONVERSOR_DIR", dir_.path().toLocal8Bit());
        qunsetenv("KARVO_FAKE_CONVERSOR_MODO");
        qputenv("KARVO_FAKE_LP_DIR", dir_.path().toLocal8Bit());
        qunsetenv("KARVO_FAKE_LP_FAIL");
        qunsetenv("KARVO_FAKE_LP_SLEEP");
        qputenv("KARVO_FAKE_LPSTAT_JOBS", fila().toLocal8Bit());
    }
    ~FakesImpressao() {
        for (const char* v : {"KARVO_FAKE_CONVERSOR_DIR", "KARVO_FAKE_CONVERSOR_MODO", "KARVO_FAKE_LP_DIR", "KARVO_FAKE_LP_FAIL",
                              "KARVO_FAKE_LPSTAT_JOBS"})
            qunsetenv(v);
    }
    modelos::Configuracao configuracao() const {
        modelos::Configuracao c;
        c.conversor = binaryPath("/tests/fakes/karvo-fake-conversor");
        c.lp = sourcePath("/tests/fakes/lp");
        c.lpstat = sourcePath("/tests/fakes/fake_lpstat");
        c.conversorTimeoutMs = 30000;
        c.versaoTimeoutMs = 30000;
        return c;
    }
    // Names the fakes in the settings of the database at `db`.
    void nasConfiguracoes(const QString& db) const {
        const modelos::Configuracao c = configuracao();
        QSettings s(hostdb::settingsPath(db), QSettings::IniFormat);
        s.setValue(modelos::kConversorSetting, c.conversor);
        s.setValue(modelos::kLpSetting, c.lp);
        s.setValue(modelos::kLpstatSetting, c.lpstat);
        s.sync();
    }
    void modo(const char* m) { qputenv("KARVO_FAKE_CONVERSOR_MODO", m); }
    void lpFalha(const char* m) { qputenv("KARVO_FAKE_LP_FAIL", m); }
    // The converter's starts, each its arguments.
    QList<QStringList> conversoes() const {
        QList<QStringList> out;
        QFile f(dir_.filePath("runs"));
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty()) out << QString::fromUtf8(l).split(QLatin1Char('\t'));
        return out;
    }
    QStringList lp() const {
        QFile f(dir_.filePath("args"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString fila() const { return dir_.filePath("fila"); }
    // The jobs lpstat reports from now on.
    void trabalhos(int n) {
        QFile f(fila());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        for (int i = 0; i < n; ++i) f.write(QByteArray("fila-") + QByteArray::number(i + 1) + " demo 1024\n");
    }

private:
    QTemporaryDir dir_;
};

// A shell that records the files it was asked to open and prints nothing.
class ShellGravado : public routines::ShellService {
public:
    explicit ShellGravado(QStringList& abertos) : abertos_(abertos) {}
    bool open(const QString& path) override {
        abertos_ << path;
        return true;
    }
    bool print(const QString&) override { return false; }

private:
    QStringList& abertos_;
};

}  // namespace karvo_test
