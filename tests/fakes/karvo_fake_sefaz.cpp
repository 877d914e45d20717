// The fake tax authority, run by hand:
//   karvo-fake-sefaz FOLDER [UF] [SCRIPT]
// writes FOLDER/ca.pem and FOLDER/{nfe,cte,mdfe}Config.ini pointing UF's
// services (default MT) at it (the authorised notes', CT-e's and MDF-e's files in FOLDER/xml), keeps each request body as
// FOLDER/requests/N-<service>.envelope.xml, the message out of its envelope
// as FOLDER/requests/N-<service>.xml (what a signature is checked on), and
// answers every service by SCRIPT
// (aceito, rejeitado, malformado, vazio, falha500, lento; default aceito)
// until it is stopped.
#include "tests/fakes/sefaz_falsa.h"

#include <dfe/soap.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // An option (--help, -h, ...) is never taken for the folder.
    if (args.size() < 2 || args[1].startsWith(u'-')) {
        std::fprintf(stderr, "usage: karvo-fake-sefaz FOLDER [UF] [SCRIPT]\n");
        return args.size() >= 2 && (args[1] == u"--help" || args[1] == u"-h") ? 0 : 2;
    }
    const QString pasta = QDir(args[1]).absolutePath();
    QDir().mkpath(pasta + QStringLiteral("/requests"));
    const QString uf = args.value(2, QStringLiteral("MT"));
    const QString nome = args.value(3, QStringLiteral("aceito"));
    using R = fakes::SefazFalsa::Roteiro;
    const QMap<QString, R> roteiros = {{"aceito", R::Aceito},     {"rejeitado", R::Rejeitado}, {"malformado", R::Malformado},
                                       {"vazio", R::Vazio},       {"falha500", R::Falha500},   {"lento", R::Lento}};
    if (!roteiros.contains(nome)) {
        std::fprintf(stderr, "unknown script %s\n", qPrintable(nome));
        return 2;
    }
    fakes::SefazFalsa sefaz(pasta);
    const QStringList nfe = {"NFeStatusServico4", "NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4",
                             "NFeRecepcaoEvento4", "NFeInutilizacao4"},
                      cte = {"CTeStatusServicoV4", "CTeRecepcaoSincV4", "CTeConsultaV4", "CTeRecepcaoEventoV4"},
                      mdfe = {"MDFeStatusServico", "MDFeRecepcaoSinc", "MDFeConsulta", "MDFeRecepcaoEvento"};
    for (const QString& s : nfe + cte + mdfe) sefaz.roteiro(s, roteiros.value(nome), 60000);
    sefaz.escreveIni(pasta + QStringLiteral("/nfeConfig.ini"), uf, nfe);
    {
        // The authorised notes' files (key + "-nfe.xml") beside the settings.
        QSettings ini(pasta + QStringLiteral("/nfeConfig.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Geral/DiretorioXmlDestinatario"), pasta + QStringLiteral("/xml"));
    }
    sefaz.escreveIni(pasta + QStringLiteral("/cteConfig.ini"), uf, cte);
    {
        // The authorised CT-e's files (key + "-cte.xml") there too.
        QSettings ini(pasta + QStringLiteral("/cteConfig.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Geral/DiretorioXmlTomadorServico"), pasta + QStringLiteral("/xml"));
    }
    sefaz.escreveIni(pasta + QStringLiteral("/mdfeConfig.ini"), uf, mdfe);
    {
        // The authorised MDF-e's files (key + "-mdfe.xml") there too.
        QSettings ini(pasta + QStringLiteral("/mdfeConfig.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Geral/DiretorioXmlDestinatario"), pasta + QStringLiteral("/xml"));
    }
    QTextStream out(stdout);
    out << "fake authority at " << sefaz.url(QString()) << " (" << nome << "), settings in " << pasta << Qt::endl;
    int gravados = 0;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {});
    QTimer* t = new QTimer(&app);
    QObject::connect(t, &QTimer::timeout, [&] {
        const auto& reqs = sefaz.requests();
        for (; gravados < reqs.size(); ++gravados) {
            const QString base =
                QStringLiteral("%1/requests/%2-%3").arg(pasta).arg(gravados + 1).arg(reqs[gravados].path.section('/', -1));
            QFile envelope(base + QStringLiteral(".envelope.xml"));
            if (envelope.open(QIODevice::WriteOnly)) envelope.write(reqs[gravados].body);
            try {
                const QByteArray mensagem = dfe::resultadoSoap12(reqs[gravados].body);
                QFile f(base + QStringLiteral(".xml"));
                if (f.open(QIODevice::WriteOnly)) f.write(mensagem);
            } catch (const std::exception&) {
            }
            out << reqs[gravados].method << ' ' << reqs[gravados].path << Qt::endl;
        }
    });
    t->start(200);
    return app.exec();
}
