/*
 * Declares the options of a fake document manager and applies them by installing route groups,
 * default outcomes and failures on it. The order of the calls matters, since route groups may
 * overlap: the point of sale's routes come before the CT-e ones. Send failures, per-route failures
 * and print failures follow the routes, and the coupon settings come last, only with --pdv. Kinds
 * of stall set here share one delay, demoraMs. An error returns at once, with what was applied
 * before it still in place.
 */
#include "tests/fakes/opcoes_manager.h"

#include "tests/fakes/document_manager.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace fakes {

namespace {

// A stall longer than the client's 30-second limit.
constexpr int kDemoraMs = 60000;

using FE = DocumentManager::FalhaEnvio;

// An outcome "WORD:CSTAT:REASON" (the reason may hold colons).
template <typename Doc>
void defineDesfecho(const QString& valor, Doc& d) {
    // WORD:100:a:b splits into four parts; the first two fill situacao and cstat, and mid(2)
    // joined again gives the reason a:b. Parts left out become empty strings, since value() does
    // not fail past the end.
    const QStringList p = valor.split(u':');
    d.situacao = p.value(0);
    d.cstat = p.value(1);
    d.xmotivo = p.mid(2).join(u':');
    // The same word goes to the resolve, so a document resolved later agrees with the outcome of
    // its send.
    d.resolveSituacao = p.value(0);
}

}  // namespace

void declaraOpcoesManager(QCommandLineParser& parser) {
    parser.addPositionalArgument("script", "routes to add, one a line");
    // Entries without a value name are plain switches. Only nfe-delimitador has a default, so the
    // other options read as empty when absent, and the code that applies them either tests isSet
    // or counts on that empty text.
    parser.addOptions({
        {"pdv", "the coupon routes"},
        {"modo", "the mode the coupon statuses answer", "MODE"},
        {"resolve-excecao", "every coupon resolve fails with this exception", "NAME"},
        {"nfe", "the NF-e batch routes, their cancels, XML and e-mails"},
        {"nfe-desfecho", "every NF-e's outcome", "WORD:CSTAT:REASON"},
        {"nfe-delimitador", "the NF-e replies' delimiter", "D", "|"},
        {"nfe-falha", "the NF-e sends fail: excecao, demora, lixo or recusa", "FALHA"},
        {"cte", "the CT-e routes: status, modo, envia, consulta, resolve, descarta, xml, cancela, email, imprime"},
        {"cte-desfecho", "every CT-e's outcome", "WORD:CSTAT:REASON"},
        {"cte-falha", "the CT-e sends fail: excecao, demora, lixo (each keeps the text) or recusa", "FALHA"},
        {"mdfe-falha", "the MDF-e sends fail: excecao, demora, lixo (each keeps the text) or recusa", "FALHA"},
        {"falha", "that route fails, whatever it serves (repeatable): excecao, recusa, demora or lixo",
         "SUBPATH=FALHA"},
        {"impressoes", "the print routes: PDFs served on its own origin, prints answered OK"},
        {"impressao-falha", "the prints fail: outra-origem, nao-pdf, excecao, recusa, lixo or demora", "FALHA"},
        {"cupom-desfecho", "every sent coupon's outcome", "WORD:CSTAT:REASON"},
        {"cupom", "what the manager knows of a coupon's key", "KEY=WORD"},
        {"cupom-falha", "excecao, demora, lixo, recusa or vazia", "FALHA"},
        {"cancela-falha", "the coupons' cancels: rejeita, autorizado, excecao, demora, lixo or recusa", "FALHA"},
        {"inutiliza-resposta", "homologada, rejeicao or excecao", "RESPOSTA"},
        {"sat", "the routes of a register's SAT"},
        {"sat-status", "the status the SAT's sends answer", "STATUS"},
        {"sat-cancela-status", "the status the SAT's cancels answer", "STATUS"},
        {"nfse-registro", "each NFS-e batch and e-mail, decoded, appended", "FILE"},
    });
}

QString aplicaOpcoesManager(const QCommandLineParser& parser, DocumentManager& manager) {
    // A send's failure: the kinds of FalhaEnvio, and "recusa" as a 500 of its route.
    auto falhaEnvio = [&](const char* opcao, const QString& rota, FE& falha) -> QString {
        // An absent option is no error and leaves the manager's failure as it was.
        if (!parser.isSet(opcao)) return {};
        const QString v = parser.value(opcao);
        static const QMap<QString, FE> tipos = {{"excecao", FE::Excecao}, {"demora", FE::Demora}, {"lixo", FE::Lixo}};
        if (v == u"recusa") {
            // A refusal is kept in the table of failures per route, under this rota, and falha
            // stays untouched.
            manager.falhasRota[rota] = DocumentManager::FalhaRota::Recusa;
            return {};
        }
        // value() on an unknown word would return a default-constructed kind, so the word is
        // checked first and handed back as the error.
        if (!tipos.contains(v)) return QStringLiteral("--%1 %2").arg(QLatin1String(opcao), v);
        falha = tipos.value(v);
        if (falha == FE::Demora) manager.demoraMs = kDemoraMs;
        return {};
    };

    // The two status options are read only together with --sat; without it they have no effect.
    if (parser.isSet("sat")) {
        manager.sat();
        if (parser.isSet("sat-status")) manager.statEnvioSat = parser.value("sat-status");
        if (parser.isSet("sat-cancela-status")) manager.statCancelamentoSat = parser.value("sat-cancela-status");
    }
    // These three groups are installed whatever the options say.
    manager.emOperacao();
    manager.mdfe();
    manager.nfse();
    if (parser.isSet("nfse-registro"))
        manager.registroNFSe = [arquivo = parser.value("nfse-registro")](const QString& rota, const QString& texto) {
            // Opened anew for each batch and appended to, so entries from earlier batches and runs
            // stay. If it cannot be opened, the entry is dropped without a word.
            QFile f(arquivo);
            if (!f.open(QIODevice::Append)) return;
            f.write(("--- nfse/" + rota + "\n" + texto + "\n").toUtf8());
        };
    const bool pdv = parser.isSet("pdv");
    if (pdv) {
        manager.pontoDeVenda();
        // Both entries of modoStatus get the same mode; without the option they keep the manager's
        // own.
        if (parser.isSet("modo")) manager.modoStatus[0] = manager.modoStatus[1] = parser.value("modo");
        // Assigned without a test: when the option is absent this is the empty string.
        manager.resolveExcecaoPadrao = parser.value("resolve-excecao");
    }
    const bool nfe = parser.isSet("nfe"), cte = parser.isSet("cte");
    if (nfe) {
        if (parser.isSet("nfe-desfecho")) defineDesfecho(parser.value("nfe-desfecho"), manager.padraoNFe);
        manager.nfe(parser.value("nfe-delimitador"));
    }
    // After the point of sale's routes, whose "cte/*" only reads the CT-e mode.
    if (cte) {
        if (parser.isSet("cte-desfecho")) defineDesfecho(parser.value("cte-desfecho"), manager.padraoCTe);
        manager.cte();
    }
    // NF-e and CT-e share the cancel routes, so the call is made once even with both options.
    if (nfe || cte) manager.cancelamentos();
    // --cte brings the print routes along, since its own list of routes includes imprime.
    if (parser.isSet("impressoes") || cte) manager.impressoes();
    // Each row ties an option to its send route and to the manager's failure field. The field is
    // held by pointer so that the loop writes to the manager and not to a copy; the route matters
    // only for recusa.
    for (const auto& [opcao, rota, falha] :
         {std::tuple<const char*, QString, FE*>{"nfe-falha", "nfe/envia", &manager.falhaEnvio},
          {"cte-falha", "cte/envia", &manager.falhaEnvioCTe},
          {"mdfe-falha", "mdfe/envia", &manager.falhaEnvioMDFe}})
        if (const QString erro = falhaEnvio(opcao, rota, *falha); !erro.isEmpty()) return erro;
    // A value looks like cte/envia=lixo; defineFalha takes it apart and reports whether it knew
    // it.
    for (const QString& f : parser.values("falha"))
        if (!manager.defineFalha(f)) return QStringLiteral("--falha ") + f;
    // Looks at the whole table after the loop, so one stalling route among several is enough to
    // raise the shared delay.
    if (manager.falhasRota.values().contains(DocumentManager::FalhaRota::Demora)) manager.demoraMs = kDemoraMs;

    using FI = DocumentManager::FalhaImpressao;
    static const QMap<QString, FI> impressao = {{"outra-origem", FI::OutraOrigem}, {"nao-pdf", FI::NaoPdf},
                                                {"excecao", FI::Excecao},         {"recusa", FI::Recusa},
                                                {"lixo", FI::Lixo},               {"demora", FI::Demora}};
    if (parser.isSet("impressao-falha")) {
        // Tested before the lookup for the same reason as the sends: an unknown word has to come
        // back as an error, not as a default kind.
        if (!impressao.contains(parser.value("impressao-falha")))
            return QStringLiteral("--impressao-falha ") + parser.value("impressao-falha");
        manager.falhaImpressao = impressao.value(parser.value("impressao-falha"));
    }
    // From here on everything concerns coupons, so without --pdv options such as cupom and
    // cupom-falha are not read.
    if (!pdv) return {};

    using FC = DocumentManager::FalhaCancelaCupom;
    using RI = DocumentManager::RespostaInutiliza;
    // Without the option the lookup key is an empty string, which the map does not hold, so the
    // result is Nenhuma.
    manager.falhaCancelaCupom =
        QMap<QString, FC>{{"rejeita", FC::Rejeita}, {"autorizado", FC::ContinuaAutorizado}, {"excecao", FC::Excecao},
                          {"demora", FC::Demora},   {"lixo", FC::Lixo},                  {"recusa", FC::Recusa}}
            .value(parser.value("cancela-falha"), FC::Nenhuma);
    if (manager.falhaCancelaCupom == FC::Demora) manager.demoraMs = kDemoraMs;
    // homologada needs no entry, because the fallback already gives it.
    manager.respostaInutilizaCupom =
        QMap<QString, RI>{{"rejeicao", RI::Rejeicao}, {"excecao", RI::Excecao}}.value(parser.value("inutiliza-resposta"),
                                                                                     RI::Homologada);
    // Prints each coupon form received, a line for the path and one for each field. It captures
    // nothing, so it can outlive this call, and the flush lets a process reading the output see a
    // form as soon as it is written.
    manager.aoReceberFormularioCupom = [](const QString& caminho, const DocumentManager::Formulario& f) {
        QTextStream out(stdout);
        out << "POST " << caminho << '\n';
        for (const auto& [k, v] : f) out << "  " << k << '=' << v << '\n';
        out.flush();
    };
    manager.cancelamentosCupom();
    manager.cupons();
    if (parser.isSet("cupom-desfecho")) {
        const QStringList p = parser.value("cupom-desfecho").split(u':');
        // Split like the other outcomes, the reason keeping its colons; the fourth member is left
        // empty.
        manager.desfechoCupom = {p.value(0), p.value(1), p.mid(2).join(u':'), {}};
    }
    for (const QString& c : parser.values("cupom")) {
        // Holds a reference, so the assignments below change the manager's own record. The key is
        // the text before the first equals sign and the word everything after it; with no equals
        // sign the word is empty.
        DocumentManager::Cupom& k = manager.cupom(c.section(u'=', 0, 0));
        k.situacao = c.section(u'=', 1);
        // Only an authorised coupon gets a protocol and a time; with another word these fields are
        // left alone.
        if (k.situacao == u"AUTORIZADA") {
            k.cstat = QStringLiteral("100");
            k.xmotivo = QStringLiteral("Autorizado o uso da NFC-e");
            // Takes the last 12 characters of the key after 151: a key ending in 000000012345
            // gives 151000000012345, 15 digits. The same key therefore gives the same protocol on
            // each run.
            k.protocolo = QStringLiteral("151") + c.section(u'=', 0, 0).right(12);
            k.dtAutorizacao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
    }
    const QString f = parser.value("cupom-falha");
    if (f == u"excecao") manager.falhaEnvioCupom = FE::Excecao;
    if (f == u"demora") {
        manager.falhaEnvioCupom = FE::Demora;
        manager.demoraMs = kDemoraMs;
    }
    if (f == u"lixo") manager.falhaEnvioCupom = FE::Lixo;
    // These two are flags of their own, not kinds of FalhaEnvio. They are assigned in either case,
    // so another word, or no option, sets both to false.
    manager.recusaEnvioCupom = f == u"recusa";
    manager.consultaVaziaCupom = f == u"vazia";
    return {};
}

}  // namespace fakes
