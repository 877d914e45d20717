#pragma once
// The card-payment checkout of a sales order whose collection kind pays
// through the checkout service (integration kind 1): its payment link, the
// payment read by link or by the checkout's order number, the capture of the
// invoiced amount and the void. Each operation opens a checkout connection of
// its own, keeps the API's bearer token fresh in the integration registry,
// records what the service answered on the order and in its card history
// (one block committed at once), and answers "OK" or the failure's text: no
// operation raises.

#include "integrations/checkout_cartao.h"
#include "integrations/checkout_conn.h"

#include <QString>

#include <functional>
#include <memory>

namespace hostdb {
class Session;
}

namespace integracao::checkout {

// The payment status code of a status text of the service, only ASCII letters
// upper-cased (1 pending ... 8 chargeback); 0 for any other text.
int codigoStatusPagamento(const QString& status);

// Amounts travel in cents and weights in grams: formatted with two (three)
// decimals and stripped of every "." and ",".
QString valorCentavos(double reais);
QString pesoGramas(double quilos);

// The value of the first member named `value` (without regard to case) of a
// JSON text, depth first, an array searched in its first element only; empty
// when there is none or the text is not JSON.
QString getCamposJsonString(const QString& json, const QString& value);

class TCieloCheckout final : public ICheckoutCartao {
public:
    using CriadorConexao = std::function<std::unique_ptr<TValdraneCheckoutConn>()>;

    // A checkout connection beside `shared` for every operation.
    explicit TCieloCheckout(hostdb::Session& shared);
    // The connection each operation works on.
    explicit TCieloCheckout(CriadorConexao criador);

    QString CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno) override;
    QString CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno) override;
    QString CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno);

    enum class Operacao {
        CriarLink,
        AtualizarLink,
        ConsultarLink,
        ExcluirLink,
        PagamentoIDLink,
        PagamentoOrderNumber,
        Capturar,
        Cancelar
    };

private:
    QString executa(Operacao op, const QString& AIdPedido, QString& AJsonRetorno);

    CriadorConexao criador_;
};

// Puts the checkout behind the consoles' card calls.
void instala();

}  // namespace integracao::checkout
