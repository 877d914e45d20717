/*
 * Starts the external converter and print commands and turns their outcomes into results or
 * ErroModelo. Each start goes through executa, which blocks the calling thread and reports what
 * happened in an Execucao without throwing; the callers decide what counts as failure. Names and
 * time limits come from a Configuracao, read from the database's settings file and copied into
 * Conversor and Impressora. Printing is two separate steps: envia hands files over, and
 * aguardaFila then polls the queue.
 */
#include "edoc/prints/models/programas.h"

#include "edoc/prints/models/erro_modelo.h"

#include <hostdb/hostdb.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <QUrl>

namespace modelos {

namespace {

// Only a positive whole number counts; a missing key, "abc", 0 or -5 gives the default.
int inteiro(const QSettings& s, const char* chave, int padrao) {
    bool ok = false;
    const int v = s.value(QLatin1String(chave)).toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

QString texto(const QSettings& s, const char* chave, const QString& padrao) {
    const QString v = s.value(QLatin1String(chave)).toString().trimmed();
    return v.isEmpty() ? padrao : v;
}

// Prefers the error stream and falls back to normal output, cut to 500 characters so that it fits
// a message.
QString mensagem(const Execucao& e) {
    const QString t = QString::fromLocal8Bit(e.erro.isEmpty() ? e.saida : e.erro).trimmed();
    return t.left(500);
}

}  // namespace

Configuracao configuracao(const QString& dbPath) {
    Configuracao c;
    if (dbPath.isEmpty()) return c;
    const QSettings s(hostdb::settingsPath(dbPath), QSettings::IniFormat);
    c.conversor = texto(s, kConversorSetting, c.conversor);
    c.conversorTimeoutMs = inteiro(s, kConversorTimeoutSetting, c.conversorTimeoutMs);
    c.versaoTimeoutMs = inteiro(s, kVersaoTimeoutSetting, c.versaoTimeoutMs);
    c.lp = texto(s, kLpSetting, c.lp);
    c.lpstat = texto(s, kLpstatSetting, c.lpstat);
    // The setting is in seconds and the field in milliseconds, so the default is divided before
    // and the result multiplied after: 30 gives 30000.
    c.filaEsperaMs = inteiro(s, kFilaEsperaSetting, c.filaEsperaMs / 1000) * 1000;
    return c;
}

Execucao executa(const QString& programa, const QStringList& argumentos, int timeoutMs) {
    Execucao e;
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    // With an empty input, a program that asks a question reads end of file instead of waiting for
    // an answer.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    // Starting is the system's part: a program that is there starts; the
    // time-out is for its answer.
    if (!p.waitForStarted(30000)) {
        e.erro = p.errorString().toLocal8Bit();
        return e;
    }
    e.iniciou = true;
    if (!p.waitForFinished(timeoutMs)) {
        // The second wait collects the killed process. terminou stays false and codigo -1, so ok()
        // is false, while output written so far is kept.
        p.kill();
        p.waitForFinished(5000);
        e.saida = p.readAllStandardOutput();
        e.erro = p.readAllStandardError();
        return e;
    }
    // A program that crashed counts as not finished, even within its time.
    e.terminou = p.exitStatus() == QProcess::NormalExit;
    e.codigo = p.exitCode();
    e.saida = p.readAllStandardOutput();
    e.erro = p.readAllStandardError();
    return e;
}

bool Conversor::responde() const {
    const Execucao e = executa(c_.conversor, {QStringLiteral("--version")}, c_.versaoTimeoutMs);
    return e.ok() && !e.saida.trimmed().isEmpty();
}

QStringList Conversor::converte(const QStringList& arquivos, const QString& formato, const QString& pasta) const {
    if (arquivos.isEmpty()) return {};
    // A profile of the run's own, so that a suite the user has open is not
    // disturbed and two runs do not share one.
    QStringList args{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(pasta + QStringLiteral("/perfil")).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), formato,
                     QStringLiteral("--outdir"), pasta};
    args += arquivos;
    const Execucao e = executa(c_.conversor, args, c_.conversorTimeoutMs);
    if (!e.iniciou)
        throw ErroModelo(QStringLiteral("Não foi possível iniciar o conversor de documentos (%1): %2").arg(c_.conversor, mensagem(e)));
    if (!e.terminou)
        throw ErroModelo(QStringLiteral("O conversor de documentos não respondeu em %1 s.").arg(c_.conversorTimeoutMs / 1000.0));
    if (e.codigo != 0)
        throw ErroModelo(QStringLiteral("O conversor de documentos recusou a conversão: %1").arg(mensagem(e)));
    // An exit code of 0 does not prove that a file was written, so each output is opened and its
    // first bytes compared; an ODT is a zip and starts with "PK".
    const QByteArray assinatura = formato == QLatin1String("pdf") ? QByteArray("%PDF-") : QByteArray("PK");
    QStringList saidas;
    for (const QString& a : arquivos) {
        // Follows the converter's naming: only the last extension is replaced, so "a.b.docx"
        // becomes "a.b.odt". Inputs of one call need different base names, as their outputs share
        // one folder.
        const QString s = pasta + QLatin1Char('/') + QFileInfo(a).completeBaseName() + QLatin1Char('.') + formato;
        QFile f(s);
        if (!f.open(QIODevice::ReadOnly) || !f.read(8).startsWith(assinatura))
            throw ErroModelo(QStringLiteral("O conversor de documentos não gerou %1.").arg(QFileInfo(s).fileName()));
        saidas << s;
    }
    return saidas;
}

int Impressora::TrabalhosNaFila(const QString& impressora) const {
    QStringList args{QStringLiteral("-o")};
    if (!impressora.isEmpty()) args << impressora;
    const Execucao e = executa(c_.lpstat, args, 10000);
    if (!e.ok()) return 0;
    int n = 0;
    // lpstat prints a line per job; the blank piece after the final line break must not count as
    // one.
    for (const QByteArray& linha : e.saida.split('\n'))
        if (!linha.trimmed().isEmpty()) ++n;
    return n;
}

void Impressora::envia(const QStringList& arquivos, const QString& impressora, int copias, const QString& titulo) const {
    // Without file names lp would print its standard input.
    if (arquivos.isEmpty()) return;
    QStringList args;
    if (!impressora.isEmpty()) args << QStringLiteral("-d") << impressora;
    args << QStringLiteral("-n") << QString::number(std::max(1, copias));
    if (!titulo.isEmpty()) args << QStringLiteral("-t") << titulo;
    args += arquivos;
    const Execucao e = executa(c_.lp, args, 60000);
    if (!e.ok())
        throw ErroModelo(QStringLiteral("A impressora não aceitou os documentos: %1")
                             .arg(e.iniciou ? mensagem(e) : QStringLiteral("o programa %1 não foi encontrado").arg(c_.lp)));
}

bool Impressora::aguardaFila(const QString& impressora) const {
    const auto dorme = espera ? espera : [](int ms) { QThread::msleep(ulong(ms)); };
    // The first pause counts towards the limit and gives the spooler time to list the new jobs.
    // Only pauses are added up, not the time lpstat takes. With 500 and 60000 the queue is looked
    // at up to 120 times before the answer is false.
    int esperado = c_.filaIntervaloMs;
    dorme(c_.filaIntervaloMs);
    while (TrabalhosNaFila(impressora) >= 1) {
        if (esperado >= c_.filaEsperaMs) return false;
        dorme(c_.filaIntervaloMs);
        esperado += c_.filaIntervaloMs;
    }
    return true;
}

}  // namespace modelos
