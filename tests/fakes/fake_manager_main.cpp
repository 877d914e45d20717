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
// coupons' consults answer nothing; --impressao-falha
// outra-origem|nao-pdf|excecao|recusa|lixo|demora makes the prints answer an
// address on another host, a page that is no PDF, an exception, a 500,
// garbage or nothing for a minute.
//
// --nfe serves the NF-e batches (envia, consulta by batch and key, resolve,
// descarta, xml, modo) and authorises every note; --nfe-desfecho
// WORD:CSTAT:REASON gives every note that outcome instead (e.g.
// "REJEITADA:539:Rejeicao: CNPJ invalido"); --nfe-delimitador D its delimiter.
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

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTcpServer>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument("script", "routes to add, one a line");
    parser.addHelpOption();
    const QCommandLineOption pdv("pdv", "the coupon routes");
    const QCommandLineOption modo("modo", "the mode the statuses answer", "MODE");
    const QCommandLineOption excecao("resolve-excecao", "every resolve fails with this exception", "NAME");
    const QCommandLineOption nfe("nfe", "the NF-e batch routes");
    const QCommandLineOption desfecho("nfe-desfecho", "every NF-e's outcome", "WORD:CSTAT:REASON");
    const QCommandLineOption delim("nfe-delimitador", "the NF-e replies' delimiter", "D", "|");
    const QCommandLineOption impressoes("impressoes", "the print routes: PDFs served on its own origin, prints answered OK");
    parser.addOption(nfe);
    parser.addOption(impressoes);
    parser.addOption(desfecho);
    parser.addOption(delim);
    parser.addOption(pdv);
    parser.addOption(modo);
    parser.addOption(excecao);
    const QCommandLineOption cupomDesfecho("cupom-desfecho", "every sent coupon's outcome", "WORD:CSTAT:REASON");
    const QCommandLineOption cupom("cupom", "what the manager knows of a coupon's key", "KEY=WORD");
    const QCommandLineOption cupomFalha("cupom-falha", "excecao, demora, lixo, recusa or vazia", "FALHA");
    parser.addOption(cupomDesfecho);
    parser.addOption(cupom);
    parser.addOption(cupomFalha);
    const QCommandLineOption impressaoFalha("impressao-falha", "outra-origem, nao-pdf, excecao, recusa, lixo or demora",
                                            "FALHA");
    parser.addOption(impressaoFalha);
    const QCommandLineOption cancelaFalha("cancela-falha", "rejeita, autorizado, excecao, demora, lixo or recusa", "FALHA");
    const QCommandLineOption inutilizaResposta("inutiliza-resposta", "homologada, rejeicao or excecao", "RESPOSTA");
    parser.addOption(cancelaFalha);
    parser.addOption(inutilizaResposta);
    const QCommandLineOption sat("sat", "the routes of a register's SAT");
    const QCommandLineOption satStatus("sat-status", "the status the SAT's sends answer", "STATUS");
    parser.addOption(sat);
    parser.addOption(satStatus);
    const QCommandLineOption satCancela("sat-cancela-status", "the status the SAT's cancels answer", "STATUS");
    parser.addOption(satCancela);
    const QCommandLineOption nfseRegistro("nfse-registro", "each NFS-e batch and e-mail, decoded, appended", "FILE");
    parser.addOption(nfseRegistro);
    parser.process(app);
    fakes::DocumentManager manager;
    if (parser.isSet(sat)) {
        manager.sat();
        if (parser.isSet(satStatus)) manager.statEnvioSat = parser.value(satStatus);
        if (parser.isSet(satCancela)) manager.statCancelamentoSat = parser.value(satCancela);
    }
    manager.emOperacao();
    manager.mdfe();
    manager.nfse();
    if (parser.isSet(nfseRegistro))
        manager.registroNFSe = [arquivo = parser.value(nfseRegistro)](const QString& rota, const QString& texto) {
            QFile f(arquivo);
            if (!f.open(QIODevice::Append)) return;
            f.write(("--- nfse/" + rota + "\n" + texto + "\n").toUtf8());
        };
    if (parser.isSet(pdv)) {
        manager.pontoDeVenda();
        if (parser.isSet(modo)) manager.modoStatus[0] = manager.modoStatus[1] = parser.value(modo);
        manager.resolveExcecaoPadrao = parser.value(excecao);
    }
    if (parser.isSet(nfe)) {
        if (parser.isSet(desfecho)) {
            const QStringList p = parser.value(desfecho).split(u':');
            manager.padraoNFe.situacao = p.value(0);
            manager.padraoNFe.cstat = p.value(1);
            manager.padraoNFe.xmotivo = p.mid(2).join(u':');
            manager.padraoNFe.resolveSituacao = p.value(0);
        }
        manager.nfe(parser.value(delim));
    }
    if (parser.isSet(impressoes)) manager.impressoes();
    if (parser.isSet(pdv)) {
        using FC = fakes::DocumentManager::FalhaCancelaCupom;
        using RI = fakes::DocumentManager::RespostaInutiliza;
        manager.falhaCancelaCupom =
            QMap<QString, FC>{{"rejeita", FC::Rejeita}, {"autorizado", FC::ContinuaAutorizado}, {"excecao", FC::Excecao},
                              {"demora", FC::Demora},   {"lixo", FC::Lixo},                  {"recusa", FC::Recusa}}
                .value(parser.value(cancelaFalha), FC::Nenhuma);
        if (manager.falhaCancelaCupom == FC::Demora) manager.demoraMs = 60000;
        manager.respostaInutilizaCupom = QMap<QString, RI>{{"rejeicao", RI::Rejeicao}, {"excecao", RI::Excecao}}.value(
            parser.value(inutilizaResposta), RI::Homologada);
        manager.aoReceberFormularioCupom = [](const QString& caminho, const fakes::DocumentManager::Formulario& f) {
            QTextStream out(stdout);
            out << "POST " << caminho << '\n';
            for (const auto& [k, v] : f) out << "  " << k << '=' << v << '\n';
            out.flush();
        };
        manager.cancelamentosCupom();
        manager.cupons();
        if (parser.isSet(cupomDesfecho)) {
            const QStringList p = parser.value(cupomDesfecho).split(u':');
            manager.desfechoCupom = {p.value(0), p.value(1), p.mid(2).join(u':'), {}};
        }
        for (const QString& c : parser.values(cupom)) {
            fakes::DocumentManager::Cupom& k = manager.cupom(c.section(u'=', 0, 0));
            k.situacao = c.section(u'=', 1);
            if (k.situacao == u"AUTORIZADA") {
                k.cstat = QStringLiteral("100");
                k.xmotivo = QStringLiteral("Autorizado o uso da NFC-e");
                k.protocolo = QStringLiteral("151") + c.section(u'=', 0, 0).right(12);
                k.dtAutorizacao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            }
        }
        const QString f = parser.value(cupomFalha);
        if (f == u"excecao") manager.falhaEnvioCupom = fakes::DocumentManager::FalhaEnvio::Excecao;
        if (f == u"demora") {
            manager.falhaEnvioCupom = fakes::DocumentManager::FalhaEnvio::Demora;
            manager.demoraMs = 60000;
        }
        if (f == u"lixo") manager.falhaEnvioCupom = fakes::DocumentManager::FalhaEnvio::Lixo;
        manager.recusaEnvioCupom = f == u"recusa";
        manager.consultaVaziaCupom = f == u"vazia";
        using FI = fakes::DocumentManager::FalhaImpressao;
        const QMap<QString, FI> impressao = {{"outra-origem", FI::OutraOrigem}, {"nao-pdf", FI::NaoPdf},
                                             {"excecao", FI::Excecao},         {"recusa", FI::Recusa},
                                             {"lixo", FI::Lixo},               {"demora", FI::Demora}};
        manager.falhaImpressao = impressao.value(parser.value(impressaoFalha), FI::Nenhuma);
    }
    QTextStream err(stderr);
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
