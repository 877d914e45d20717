// karvo-fake-checkout's command line: its options declared on a parser and
// applied to a CheckoutCartao, so that tests set the checkout up as the
// program does.
#pragma once

#include <QString>

class QCommandLineParser;

namespace fakes {

class CheckoutCartao;

// The demo's checkout address is this port of 127.0.0.1.
inline constexpr quint16 kPortaCheckoutDemo = 18801;

void declaraOpcoesCheckout(QCommandLineParser& parser);
// Scripts the orders and failures the parsed options name; the text of the
// first value it does not know, empty when all were applied.
QString aplicaOpcoesCheckout(const QCommandLineParser& parser, CheckoutCartao& checkout);

}  // namespace fakes
