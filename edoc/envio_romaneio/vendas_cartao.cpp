// The card pre-authorisations of the selected notes' orders: checked before
// the send, captured after it, through the registered checkout client.
#include "edoc/envio_romaneio/integracoes_romaneio.h"

#include "integrations/clientes/clientes_integracao.h"

#include <hostdb/hostdb.h>

#include <QLocale>

namespace edoc::romaneio {

namespace {

// The note ids are taken from the CLAUSULA_IN rows with CHAVE 1, so those must be filled in before
// either public method runs. vendas() reads the columns by position (0, 1, 2 and 4), so a change
// in their order has to be repeated there.
const char* const kVendasCartao = R"(/*9038*/
SELECT DISTINCT NF.ID_NOTA_FISCAL, NF.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO, NS.SEQUENCIAL_PEDIDO,
       EC.TIPO_INTEGRACAO_API, NF.VALOR_TOTAL
  FROM KARVO_MAT.NOTA_SAIDA NS
  JOIN KARVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
 WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 1)
   AND NF.SITUACAO = 'A' AND EC.TIPO = 'CT' AND EC.TIPO_INTEGRACAO_API = 1
 ORDER BY NF.ID_NOTA_FISCAL)";

// Newest entry first, with the id deciding between equal dates; the caller reads only the first
// row. A status outside 1 to 7, or a null one, is described as 'Chargeback'.
const char* const kHistorico = R"(/*9038*/
SELECT H.VIGENCIA_AUTORIZACAO, H.VALOR, H.STATUS,
       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado', 6, 'Não Finalizado',
              7, 'Autorizado', 'Chargeback') DESCRICAO_STATUS
  FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO H
 WHERE H.OPERACAO = 'F' AND H.SEQUENCIAL_PEDIDO = :sequencial_pedido
 ORDER BY H.DATA DESC, H.ID_HISTORICO_TRANSACAO_CARTAO DESC)";

struct VendaCartao {
    double id = 0;
    QString documento;
    qint64 pedido = 0;
    double total = 0;
};

// Reads everything into memory, so this statement is finished before the callers' loops run
// further ones on the same session.
std::vector<VendaCartao> vendas(hostdb::Session& s) {
    auto q = s.prepare(QString::fromUtf8(kVendasCartao));
    q->execute();
    std::vector<VendaCartao> r;
    while (q->next())
        r.push_back({q->value(0).toDouble(), q->value(1).toString(), q->value(2).toLongLong(), q->value(4).toDouble()});
    return r;
}

// Database errors carry their own message; the text of other exceptions is decoded as UTF-8,
// matching the toStdString() used where they are thrown here.
QString texto(const std::exception& e) {
    if (auto* h = dynamic_cast<const hostdb::Error*>(&e)) return h->message();
    return QString::fromUtf8(e.what());
}

// Brazilian notation with two decimals: 1234.5 becomes "1.234,50".
QString valor(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Throws when no client is registered. Both callers call it inside their try block, so this is
// logged for each note instead of ending the loop.
integracao::ClienteCheckout& checkout() {
    integracao::ClienteCheckout* c = integracao::clienteCheckout();
    if (!c)
        throw std::runtime_error(
            QString::fromUtf8("Integração de pagamento por cartão não disponível nesta instalação.").toStdString());
    return *c;
}

}  // namespace

// Judges each note by itself: a failure is logged in red, its id goes to processamento, and the
// loop moves on to the next note.
void IntegracoesRomaneio::consultarPagamentosCartao() {
    for (const VendaCartao& v : vendas(s_)) {
        const QString pedido = QString::number(v.pedido);
        log(QString::fromUtf8("Integração Vendas Cartão - Consultando Pagamento ...") + v.documento, Cor::Preto);
        try {
            QString json;
            const QString r = checkout().ConsultarPagamentoCheckoutOrderNumber(s_, pedido, json);
            // Anything but "OK" is taken as the error text and handled by the catch below.
            if (r != QLatin1String("OK")) throw std::runtime_error(r.toStdString());
            auto h = s_.prepare(QString::fromUtf8(kHistorico));
            h->bind(QStringLiteral("sequencial_pedido"), v.pedido);
            h->execute();
            const bool tem = h->next();
            // An order without history keeps an invalid date and is therefore reported as expired;
            // the zero status and amount are never judged.
            const QDateTime vigencia = tem ? h->value(0).toDateTime() : QDateTime();
            const double autorizado = tem ? h->value(1).toDouble() : 0;
            const int status = tem ? int(h->value(2).toLongLong()) : 0;
            const QString descricao = tem ? h->value(3).toString() : QString();
            // Releases the history statement before the clock query below may use the session.
            h.reset();
            // c_.agora, when set, replaces the clock; otherwise the database's time decides, not
            // that of the workstation.
            const QDateTime agora = c_.agora ? c_.agora() : s_.scalar(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime();
            const QString prefixo = QString::fromUtf8("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido;
            // Only the first failing test is reported. An authorisation still holds at the exact
            // moment of its expiry, statuses 2 and 7 pass, and a total equal to the authorised
            // amount passes too. With status 7, a valid date, 100.00 authorised and a total of
            // 150.00, only the last message appears.
            if (!vigencia.isValid() || agora > vigencia) {
                processamento(v.id);
                log(prefixo + QStringLiteral(" expirou!"), Cor::Vermelho);
            } else if (status != 2 && status != 7) {
                processamento(v.id);
                log(prefixo + QString::fromUtf8(" está com status (") + descricao + QStringLiteral(")"), Cor::Vermelho);
            } else if (v.total > autorizado) {
                processamento(v.id);
                log(QStringLiteral("O Valor da Nota Fiscal (") + valor(v.total) +
                        QString::fromUtf8(") ultrapassa o valor Pré Autorizado no Cartão de Crédito (") +
                        valor(autorizado) + QStringLiteral(")"),
                    Cor::Vermelho);
            }
        } catch (const std::exception& e) {
            processamento(v.id);
            log(traduz(texto(e)), Cor::Vermelho);
        }
    }
}

// Captures by order number, one call per selected note. A failure is logged and its note id goes
// to processamento, without stopping the notes after it.
void IntegracoesRomaneio::capturarTransacoesCartao() {
    for (const VendaCartao& v : vendas(s_)) {
        log(QString::fromUtf8("Integração Vendas Cartão - Atualizando valor da transação ...") + v.documento,
            Cor::Preto);
        try {
            QString json;
            const QString r = checkout().CapturarTransacao(s_, QString::number(v.pedido), json);
            if (r != QLatin1String("OK")) throw std::runtime_error(r.toStdString());
            log(QString::fromUtf8("Integração Vendas Cartão - Transação OK"), Cor::Verde);
        } catch (const std::exception& e) {
            processamento(v.id);
            log(traduz(texto(e)), Cor::Vermelho);
        }
    }
}

}  // namespace edoc::romaneio
