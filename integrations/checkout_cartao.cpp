/*
 * Keeps one process-wide maker of card checkouts and gives each run its own checkout.
 * criaCheckoutCartao tries the stored maker first and falls back to an object whose calls return a
 * failure text.
 */
#include "integrations/checkout_cartao.h"

namespace integracao {
namespace {

// Without a client nothing reaches the checkout: each call is a failure that says so.
class CheckoutSemServico : public ICheckoutCartao {
public:
    QString CapturarTransacao(const QString&, QString&) override { return semCliente(); }
    QString ConsultarPagamentoCheckoutOrderNumber(const QString&, QString&) override { return semCliente(); }

private:
    static QString semCliente() {
        return QString::fromUtf8("Integração Vendas Cartão: nenhum cliente do checkout de cartão está instalado; "
                                 "nada foi consultado nem capturado.");
    }
};

// Built on first use, so a client may register even during static initialisation.
CriadorCheckoutCartao& criadorAtual() {
    static CriadorCheckoutCartao c;
    return c;
}

}  // namespace

void defineCheckoutCartao(CriadorCheckoutCartao criador) { criadorAtual() = std::move(criador); }

std::unique_ptr<ICheckoutCartao> criaCheckoutCartao(hostdb::Session& session) {
    if (criadorAtual()) {
        // A maker that answers null also leads to the fallback, so the result is never null.
        if (auto c = criadorAtual()(session)) return c;
    }
    return std::make_unique<CheckoutSemServico>();
}

}  // namespace integracao
