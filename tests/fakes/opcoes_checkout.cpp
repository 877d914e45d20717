/*
 * Turns command-line options into the state of a fake card checkout: credentials, known orders, a
 * payment link, a failure kind and the port. The same parser must go through declaraOpcoesCheckout
 * before it parses and aplicaOpcoesCheckout after, because the second relies on the defaults the
 * first declares. Values are applied one after another and the first bad one returns at once,
 * leaving the earlier ones in place. The port comes last, so listenOn is reached only when the
 * rest was accepted.
 */
#include "tests/fakes/opcoes_checkout.h"

#include "tests/fakes/checkout_cartao.h"

#include <QCommandLineParser>
#include <QMap>

namespace fakes {

void declaraOpcoesCheckout(QCommandLineParser& parser) {
    // Options with a default give it through value() even when absent from the command line. Only
    // pedido and falha have none, so the code that applies them tests for their absence.
    parser.addOptions({
        {"porta", "the port of 127.0.0.1 it listens on (0: any free one)", "N",
         QString::number(kPortaCheckoutDemo)},
        {"usuario", "the store's user the token request must carry", "USER", CheckoutCartao::kUsuario},
        {"senha", "the store's password the token request must carry", "PASSWORD", "demo"},
        {"pedido",
         "an order the checkout knows (repeatable; default the demo's ON-16840:AUTHORIZED:250000 and "
         "ON-188001:AUTHORIZED:147043): its number, payment status and amount in cents",
         "NUMBER:STATUS:CENTS"},
        {"captura-status", "the numeric status of every capture (2 captured; 3 refused, 4 expired ...)", "N", "2"},
        {"cancela-status", "the numeric status of every void (5 voided by the store)", "N", "5"},
        {"token", "the bearer token it issues, and takes from the start (a token its client kept)", "TOKEN",
         "tk-1880-1"},
        {"falha", "every call but the token's fails: recusa (503), demora (a minute) or lixo (no JSON)", "FALHA"},
    });
}

QString aplicaOpcoesCheckout(const QCommandLineParser& parser, CheckoutCartao& checkout) {
    checkout.usuario = parser.value("usuario");
    checkout.senha = parser.value("senha");
    checkout.proximoToken = parser.value("token");
    // The token is accepted before any token request, so a client that kept it from an earlier run
    // can go on using it.
    checkout.aceitaToken(checkout.proximoToken);
    bool ok = false;
    const int captura = parser.value("captura-status").toInt(&ok);
    if (!ok) return QStringLiteral("--captura-status ") + parser.value("captura-status");
    const int cancela = parser.value("cancela-status").toInt(&ok);
    if (!ok) return QStringLiteral("--cancela-status ") + parser.value("cancela-status");
    QStringList pedidos = parser.values("pedido");
    // The demo orders are a fallback, not a base: a single --pedido leaves both out.
    if (pedidos.isEmpty()) pedidos = {"ON-16840:AUTHORIZED:250000", "ON-188001:AUTHORIZED:147043"};
    for (const QString& p : pedidos) {
        const QStringList c = p.split(u':');
        // value(2) is empty when the part is missing, so the conversion fails and the order is
        // refused. ON-16840:AUTHORIZED:250000 gives three parts and 250000 cents; a fourth part
        // fails the size test. The status word is taken unchecked.
        const qint64 centavos = c.value(2).toLongLong(&ok);
        if (c.size() != 3 || c[0].isEmpty() || !ok) return QStringLiteral("--pedido ") + p;
        checkout.pagamento(c[0], c[1], centavos);
        // The capture and void statuses are single options, so they are set alike on each order.
        checkout.captura(c[0], captura);
        checkout.anulacao(c[0], cancela);
    }
    // The demo's payment link of order 188001.
    checkout.link("lk-188001", "https://pagar.example/lk-188001", 147043);
    checkout.pagamentosLink("lk-188001", "ON-188001", "AUTHORIZED", 147043);
    if (parser.isSet("falha")) {
        using F = CheckoutCartao::Falha;
        static const QMap<QString, F> tipos = {{"recusa", F::Recusa}, {"demora", F::Demora}, {"lixo", F::Lixo}};
        // Checked first because value() on an unknown key would quietly return a
        // default-constructed kind.
        if (!tipos.contains(parser.value("falha"))) return QStringLiteral("--falha ") + parser.value("falha");
        checkout.falha = tipos.value(parser.value("falha"));
    }
    // toUShort also fails above 65535, so a port out of range is reported like a word.
    const quint16 porta = parser.value("porta").toUShort(&ok);
    if (!ok) return QStringLiteral("--porta ") + parser.value("porta");
    // With 0, listenOn is not called and the server keeps the port it has.
    if (porta != 0 && !checkout.http.listenOn(porta)) return QStringLiteral("--porta %1 (in use)").arg(porta);
    return {};
}

}  // namespace fakes
