#include "integrations/checkout_cartao.h"

namespace integracao {
namespace {

class CheckoutSemServico : public ICheckoutCartao {
public:
    QString CapturarTransacao(const QString&, QString&) override { return QStringLiteral("OK"); }
    QString ConsultarPagamentoCheckoutOrderNumber(const QString&, QString&) override { return QStringLiteral("OK"); }
};

CriadorCheckoutCartao& criadorAtual() {
    static CriadorCheckoutCartao c;
    return c;
}

}  // namespace

void defineCheckoutCartao(CriadorCheckoutCartao criador) { criadorAtual() = std::move(criador); }

std::unique_ptr<ICheckoutCartao> criaCheckoutCartao(hostdb::Session& session) {
    if (criadorAtual()) {
        if (auto c = criadorAtual()(session)) return c;
    }
    return std::make_unique<CheckoutSemServico>();
}

}  // namespace integracao
