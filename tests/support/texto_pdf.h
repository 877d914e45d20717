#pragma once
// The text of a PDF's bytes through pdftotext, laid out as on the page.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace karvo_test {

inline QString textoPdf(const QByteArray& pdf) {
    QTemporaryDir d;
    QFile f(d.filePath("x.pdf"));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(pdf);
    f.close();
    QProcess p;
    p.start("pdftotext", {"-layout", f.fileName(), "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace karvo_test
