#pragma once
// The card sales of the authorised NF-e of selection key 1 whose order pays
// by card through the checkout (collection species 'CT', integration kind 1):
// after a send the payment is captured; before it, the pre-authorisation is
// checked against the order's last billing card event. A note whose check
// fails goes back to processing; each failure is one red log line and the
// next note follows. No widgets: the console gives its log and its setter.

#include <QColor>
#include <QString>

#include <functional>

namespace edoc::vendas_cartao {

struct ConsoleVendasCartao {
    std::function<void(const QString& linha, const QColor& cor)> log;
    std::function<void(double id_nota_fiscal)> setarNFeProcessamento;
};

// The card-sale notes of key 1, as the checks walk them.
extern const char* const kVendasCartao;
// The order's card events of the billing, newest first (parameter sequencial_pedido).
extern const char* const kHistoricoTransacaoCartao;
// 'Pendente' ... 'Chargeback' for a checkout status.
QString descricaoStatusCartao(int status);

void capturarVendasCartao(const ConsoleVendasCartao& console);
void consultarVendasCartao(const ConsoleVendasCartao& console);

}  // namespace edoc::vendas_cartao
