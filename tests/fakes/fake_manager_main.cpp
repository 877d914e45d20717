// karvo-fake-manager: a document manager on loopback for trying the console
// by hand. Without a script it answers as a manager in operation (status,
// mode, certificate expiry); a script file adds routes, one a line:
//
//   METHOD SUBPATH STATUS DELAY_MS TEXT      e.g.  GET nfe/status 200 0 AMBIENTE=Produção|\r\nMODOATUAL=FSDA|...
//
// ("\r" and "\n" in TEXT stand for the control characters; "#" starts a
// comment). Prints its port and serves until killed.
//
// --pdv adds the point of sale's coupon routes (status, modo, consulta,
// resolve, descarta, email; a state per key); --modo MODE is the mode both
// statuses answer; --resolve-excecao NAME makes every resolve fail with it.
//
// With --pdv the coupons' sends, consults, prints (PDFs on its own address,
// or printed itself), printmanager and e-mails are served too:
// --cupom-desfecho WORD:CSTAT:REASON is every sent coupon's outcome (e.g.
// "REGISTRADA:999:Registrada em contingencia"), --cupom KEY=WORD what the
// manager already knows of a key (AUTORIZADA, CANCELADA, ...), and
// --cupom-falha excecao|demora|lixo|recusa|vazia makes the sends fail (an
// exception, a stall of a minute, bytes that mean nothing, a 500) or the
// coupons' consults answer nothing.
//
// --impressao-falha outra-origem|nao-pdf|excecao|recusa|lixo|demora makes
// every print (NF-e, CT-e, MDF-e, NFS-e, coupons) answer an address on another
// host, a page that is no PDF, an exception, a 500, garbage or nothing for a minute.
//
// --nfe serves the NF-e batches (envia, consulta by batch and key, resolve,
// descarta, xml, modo), their cancels and e-mails, and authorises every note;
// --nfe-desfecho WORD:CSTAT:REASON gives every note that outcome instead (e.g.
// "REJEITADA:539:Rejeicao: CNPJ invalido"); --nfe-delimitador D its delimiter;
// --nfe-falha excecao|demora|lixo|recusa makes the sends fail.
//
// --cte serves the CT-e (status, modo, envia by batch or one a request,
// consulta, resolve, descarta, xml, cancela, email and imprime, PDFs on its
// own address) and authorises every CT-e; --cte-desfecho WORD:CSTAT:REASON
// gives each that outcome instead; --cte-falha excecao|demora|lixo|recusa
// makes the sends fail (the first three once the manager kept the text).
// --mdfe-falha does the same for the MDF-e sends.
//
// --falha SUBPATH=excecao|recusa|demora|lixo (repeatable) makes one route
// fail whatever it serves: an exception reply, a 500, nothing for a minute
// or garbage; e.g. --falha cte/status=demora --falha mdfe/encerra=recusa.
//
// With --pdv the coupons' cancels and number voidings are served too, each
// form printed as it was decoded: --cancela-falha
// rejeita|autorizado|excecao|demora|lixo|recusa makes a cancel answer a
// rejection, answer success while the consult still finds it authorised, an
// exception, nothing for a minute, garbage or a 500; --inutiliza-resposta
// homologada|rejeicao|excecao is every voiding's reply.
//
// The MDF-e routes are always served (a state per key, every manifest authorised).
// So are the NFS-e routes (a state per note, every note authorised);
// --nfse-registro FILE appends each NFS-e batch and e-mail request, decoded.
//
// --sat serves instead a register's SAT: CF-e sends, offline consults,
// cancels and prints (every CF-e authorised); --sat-status STATUS is what the
// sends answer (e.g. 06001, a refusal), --sat-cancela-status STATUS what its
// cancels answer (07000 cancels; e.g. 07001, a refusal).
#include "tests/fakes/document_manager.h"
#include "tests/fakes/opcoes_manager.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    fakes::declaraOpcoesManager(parser);
    parser.process(app);
    fakes::DocumentManager manager;
    QTextStream err(stderr);
    if (const QString erro = fakes::aplicaOpcoesManager(parser, manager); !erro.isEmpty()) {
        err << "unknown value: " << erro << Qt::endl;
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        QFile f(parser.positionalArguments().first());
        if (!f.open(QIODevice::ReadOnly)) {
            err << "cannot read " << f.fileName() << Qt::endl;
            return 2;
        }
        int n = 0;
        while (!f.atEnd()) {
            ++n;
            const QString linha = QString::fromUtf8(f.readLine()).trimmed();
            if (linha.isEmpty() || linha.startsWith(u'#')) continue;
            const QStringList p = linha.split(u' ');
            bool okStatus = false, okDelay = false;
            const int status = p.value(2).toInt(&okStatus);
            const int delay = p.value(3).toInt(&okDelay);
            if (p.size() < 4 || !okStatus || !okDelay) {
                err << "line " << n << ": METHOD SUBPATH STATUS DELAY_MS TEXT" << Qt::endl;
                return 2;
            }
            QString texto = linha.section(u' ', 4);
            texto.replace(QLatin1String("\\r"), QLatin1String("\r")).replace(QLatin1String("\\n"), QLatin1String("\n"));
            manager.answer(p[0].toLatin1(), p[1], fakes::Answer{status, {}, texto.toUtf8(), delay});
        }
    }
    QTextStream(stdout) << "manager_port=" << manager.baseUrl().port() << Qt::endl;
    return app.exec();
}
