// karvo-fake-checkout: the card-payment checkout on loopback for walking the
// demo's card orders by hand. It listens at the demo's checkout address
// (127.0.0.1:18801, --porta), takes the store's user and password of the
// demo (--usuario, --senha; the demo's password is KARVO_DEMO_CHECKOUT_SENHA,
// default "demo"), knows the payments of the demo's orders ON-16840 and
// ON-188001 as authorised (--pedido NUMBER:STATUS:CENTS instead), captures
// with status 2 and voids with 5 (--captura-status, --cancela-status), takes
// the token it issues from the start, so that a token the demo kept from an
// earlier run still holds (--token), and
// with --falha recusa|demora|lixo makes every call but the token's answer a
// 503, nothing for a minute, or bytes that are no JSON. Prints its address
// and serves until killed.
#include "tests/fakes/checkout_cartao.h"
#include "tests/fakes/opcoes_checkout.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    fakes::declaraOpcoesCheckout(parser);
    parser.process(app);
    fakes::CheckoutCartao checkout;
    if (const QString erro = fakes::aplicaOpcoesCheckout(parser, checkout); !erro.isEmpty()) {
        QTextStream(stderr) << "cannot apply " << erro << Qt::endl;
        return 2;
    }
    QTextStream(stdout) << checkout.http.baseUrl().toString() << '/' << Qt::endl;
    return app.exec();
}
