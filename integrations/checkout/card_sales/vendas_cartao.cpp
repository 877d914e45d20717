/*
 * Takes a batch of invoices through a card checkout, one order at a time, and reports progress to
 * the caller's console. Both public functions hand a step to percorre, which reads the sales,
 * creates one checkout client on the same session and runs the step for each sale. A step signals
 * failure by throwing; the loop turns that into a red line, hands the note back to processing and
 * moves on. The list of notes has to be in KARVO.CLAUSULA_IN before either function is called.
 */
#include "integrations/checkout/card_sales/vendas_cartao.h"

#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"
#include "integrations/checkout_cartao.h"

#include <data/data.h>
#include <data/format.h>

#include <QDateTime>

#include <stdexcept>
#include <vector>

namespace edoc::vendas_cartao {

// Reads the notes listed under CHAVE 1. The joins are inner, so a note without an outgoing note,
// an order or a billing type drops out silently.
const char* const kVendasCartao =
    "SELECT NF.ID_NOTA_FISCAL, NF.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO, P.SEQUENCIAL_PEDIDO,\n"
    "       EC.TIPO_INTEGRACAO_API, NF.VALOR_TOTAL\n"
    "  FROM KARVO_NFE.NOTA_FISCAL NF\n"
    "  JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
    " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1)\n"
    "   AND NF.SITUACAO = 'A'\n"
    "   AND EC.TIPO = 'CT'\n"
    "   AND EC.TIPO_INTEGRACAO_API = '1'\n"
    " ORDER BY NF.ID_NOTA_FISCAL";

// The newest event comes first, with the higher id winning between equal dates, because
// verificaPreAutorizacao reads only the first row. The status texts must stay in step with
// descricaoStatusCartao.
const char* const kHistoricoTransacaoCartao =
    "SELECT H.VIGENCIA_AUTORIZACAO, H.VALOR, H.STATUS,\n"
    "       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado',\n"
    "              6, 'Não Finalizado', 7, 'Autorizado', 'Chargeback') DESCRICAO_STATUS,\n"
    "       H.LINK, H.MOTIVO, H.BANDEIRA, H.CODIGO_AUTORIZACAO, H.DATA\n"
    "  FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO H\n"
    " WHERE H.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
    "   AND H.OPERACAO = 'F'\n"
    " ORDER BY H.DATA DESC, H.ID_HISTORICO_TRANSACAO_CARTAO DESC";

// Any number outside 1 to 7, 0 included, reads "Chargeback", just as the DECODE above does.
QString descricaoStatusCartao(int status) {
    switch (status) {
    case 1: return QStringLiteral("Pendente");
    case 2: return QStringLiteral("Pago");
    case 3: return QStringLiteral("Negado");
    case 4: return QStringLiteral("Expirado");
    case 5: return QStringLiteral("Cancelado");
    case 6: return QString::fromUtf8("Não Finalizado");
    case 7: return QStringLiteral("Autorizado");
    default: return QStringLiteral("Chargeback");
    }
}

namespace {

struct VendaCartao {
    double id_nota_fiscal;
    QString documento;
    QString sequencial_pedido;
    double valor_total;
};

// Read whole before the checkout runs: the client writes on the connection.
std::vector<VendaCartao> vendasCartao(hostdb::Session*& sessao) {
    auto q = routines::consulta({QString::fromUtf8(kVendasCartao)});
    q->Open();
    // The caller uses this session after the query object is gone, so it relies on the session
    // outliving the query.
    sessao = &q->session();
    std::vector<VendaCartao> vendas;
    // The order number is written without exponent or decimals: 1234567 stays "1234567", where the
    // default format would give "1.23457e+06".
    for (; !q->Eof(); q->Next())
        vendas.push_back({q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(),
                          q->FieldByName(QStringLiteral("DOCUMENTO"))->AsString(),
                          QString::number(q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(), 'f', 0),
                          q->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()});
    return vendas;
}

const QColor kPreto{0, 0, 0};
const QColor kVerde{0, 128, 0};
const QColor kVermelho{255, 0, 0};

// The note back to processing and its failure in red; the loop goes on.
void falha(const ConsoleVendasCartao& c, const VendaCartao& v, const QString& mensagem) {
    // This runs inside percorre's catch block, so an exception from the callback is dropped: it
    // would otherwise end the loop and the original message would not be logged.
    try {
        if (c.setarNFeProcessamento) c.setarNFeProcessamento(v.id_nota_fiscal);
    } catch (const std::exception&) {
    }
    c.log(TraduzMensagemErro(mensagem), kVermelho);
}

// Reads the text as UTF-8, matching the toStdString used when the steps throw, so accents survive
// the round trip.
QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The pre-authorisation against the order's last billing event; empty when it holds.
QString verificaPreAutorizacao(const VendaCartao& v) {
    auto h = routines::consulta({QString::fromUtf8(kHistoricoTransacaoCartao)});
    h->ParamByName(QStringLiteral("sequencial_pedido"))->setAsFloat(v.sequencial_pedido.toDouble());
    h->Open();
    // An order without billing events has nothing to contradict it and passes.
    if (h->Eof()) return {};
    const QString prefixo = QString::fromUtf8("A Pré Autorização do Cartão de Crédito do Pedido ") + v.sequencial_pedido;
    const TField* vigencia = h->FieldByName(QStringLiteral("VIGENCIA_AUTORIZACAO"));
    // A null validity counts as not expired. Expiry is tested before status and amount, and the
    // first problem found is the one reported.
    if (!vigencia->IsNull() && vigencia->AsDateTime() < DataHoraServidor()) return prefixo + " expirou!";
    const int status = h->FieldByName(QStringLiteral("STATUS"))->AsInteger();
    // Only 2 (Pago) and 7 (Autorizado) are accepted.
    if (status != 2 && status != 7)
        return prefixo + QString::fromUtf8(" está com status (") +
               h->FieldByName(QStringLiteral("DESCRICAO_STATUS"))->AsString() + ")";
    // With 100.10 authorised, a note of 100.10 compares 10010 with 10010 and passes, while 100.11
    // gives 10011 and is refused.
    const double autorizado = h->FieldByName(QStringLiteral("VALOR"))->AsFloat();
    // Compared to the cent, as both values are stored.
    if (qRound64(v.valor_total * 100) > qRound64(autorizado * 100))
        return QStringLiteral("O Valor da Nota Fiscal (") + FormatFloat(QStringLiteral("#,##0.00"), v.valor_total) +
               QString::fromUtf8(") ultrapassa o valor Pré Autorizado no Cartão de Crédito (") +
               FormatFloat(QStringLiteral("#,##0.00"), autorizado) + ")";
    return {};
}

// An exception from passo affects its own sale alone. One from the query or from creating the
// checkout client lies outside the try and reaches the caller. With no sales, no client is
// created.
template <class Passo>
void percorre(const ConsoleVendasCartao& c, const char* linha, Passo passo) {
    hostdb::Session* sessao = nullptr;
    const std::vector<VendaCartao> vendas = vendasCartao(sessao);
    if (vendas.empty()) return;
    const std::unique_ptr<integracao::ICheckoutCartao> checkout = integracao::criaCheckoutCartao(*sessao);
    for (const VendaCartao& v : vendas) {
        try {
            c.log(QString::fromUtf8(linha) + v.documento, kPreto);
            passo(*checkout, v);
        } catch (const std::exception& e) {
            falha(c, v, texto(e));
        }
    }
}

}  // namespace

void capturarVendasCartao(const ConsoleVendasCartao& c) {
    percorre(c, "Integração Vendas Cartão - Atualizando valor da transação ...",
             [&c](integracao::ICheckoutCartao& checkout, const VendaCartao& v) {
                 QString retorno;
                 const QString resultado = checkout.CapturarTransacao(v.sequencial_pedido, retorno);
                 // Throwing hands the service's text to percorre, which resets the note and logs
                 // it in red.
                 if (resultado != u"OK") throw std::runtime_error(resultado.toStdString());
                 c.log(QString::fromUtf8("Integração Vendas Cartão - Transação OK"), kVerde);
             });
}

void consultarVendasCartao(const ConsoleVendasCartao& c) {
    percorre(c, "Integração Vendas Cartão - Consultando Pagamento ...",
             [&c](integracao::ICheckoutCartao& checkout, const VendaCartao& v) {
                 QString retorno;
                 const QString resultado = checkout.ConsultarPagamentoCheckoutOrderNumber(v.sequencial_pedido, retorno);
                 if (resultado != u"OK") throw std::runtime_error(resultado.toStdString());
                 // Checked after the consultation because the client writes on the same
                 // connection, and the latest billing event may just have changed.
                 const QString problema = verificaPreAutorizacao(v);
                 if (problema.isEmpty()) return;
                 // The problem is reported here without throwing, so its text is logged as it
                 // stands and does not pass through TraduzMensagemErro.
                 if (c.setarNFeProcessamento) c.setarNFeProcessamento(v.id_nota_fiscal);
                 c.log(problema, kVermelho);
             });
}

}  // namespace edoc::vendas_cartao
