/*
 * Runs an order's payment-link and card operations against the checkout service and records the
 * outcome on the order and in its card event history. The public methods all pass through executa,
 * which reads the order into a Pedido, builds address and body, ensures a token, sends the request
 * and hands over to the grava function of that operation. Those functions change the order and add
 * the event row in one bloco transaction. Failures travel as exceptions up to executa, which
 * returns their message; "OK" is the text of success. The history feeds back: the last event's
 * value is the ceiling of a later capture or void.
 */
#include "integrations/checkout/cielo_checkout.h"

#include "secrets/secret.h"
#include "packages/karvo_ven/peso_item_pedido.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <net/json.h>
#include <net/json_busca.h>

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>
#include <stdexcept>

namespace integracao::checkout {

namespace {

QString texto(const char* s) { return QString::fromUtf8(s); }

// A failure whose message is the operation's result.
struct Falha : std::runtime_error {
    // The message is held as UTF-8 bytes, which is how executa reads what() back, so accented text
    // survives the trip through std::runtime_error.
    explicit Falha(const QString& m) : std::runtime_error(m.toStdString()) {}
    explicit Falha(const char* m) : std::runtime_error(m) {}
};

// 360 hours, that is 15 days or 1,296,000 seconds: the term given to a link when the reply has no
// expiry, and to the payment events counted from now or from their finish time.
constexpr qint64 kVigenciaSegundos = 360LL * 3600;

using Operacao = TCieloCheckout::Operacao;

// What tells one operation from another towards the connection. The pointers are to string
// literals, so copies of this struct stay valid for the whole run.
struct DadosOperacao {
    const char* recurso;  // also the log resource
    const char* letra;  // method and log label
};

// The resource name decides whether the operation is enabled and which service address it gets, so
// each must match the name configured for the API. The switch has no default, which lets a
// compiler warn when an Operacao is added without its row here.
DadosOperacao dados(Operacao op) {
    switch (op) {
    case Operacao::CriarLink: return {"CriarLinkPagamento", "I"};
    case Operacao::AtualizarLink: return {"AtualizarLinkPagamento", "U"};
    case Operacao::ConsultarLink: return {"ConsultarLinkPagamento", "G"};
    case Operacao::ExcluirLink: return {"ExcluirLinkPagamento", "D"};
    case Operacao::PagamentoIDLink: return {"ConsultarPagamentoIDLink", "G"};
    case Operacao::PagamentoOrderNumber: return {"ConsultarPagamentoCheckoutOrderNumber", "G"};
    case Operacao::Capturar: return {"CapturarTransacao", "U"};
    case Operacao::Cancelar: return {"CancelarTransacao", "U"};
    }
    return {"", ""};
}

// The order as the operations read it (TPedido); amounts in cents and the
// weight in grams, as digit strings.
struct Pedido {
    // Text as the database gives it; an empty string stands for null. idLink is needed by the link
    // operations and orderNumber by the payment query that uses it, and executa stops with a
    // message when the one it needs is empty.
    QString numero, idLink, orderNumber, cartaoSituacao, tipoIntegracao, idApi;
    // valorEnviado is the value of the order's latest card event and valorTotalNota the sum of its
    // receivable titles. enderecoValor compares the two to decide what a capture or void asks for.
    QString valorTotal, valorEnviado, valorTotalNota, peso, descricaoProdutos;
};

// lePedido reads these columns by position, 0 to 8, so a new column goes at the end or the indexes
// there move with it. The latest event is the one with the highest id; with no event, or one
// without a value, VALOR_ENVIADO is 0. TOTAL_TITULOS has no NVL on purpose of its reader, which
// tells null from zero. The left join keeps an order without a collection species, whose empty
// integration kind executa then refuses.
const char* const kPedido =
    "SELECT P.NUMERO_PEDIDO, TRIM(P.ID_LINK), TRIM(P.ORDER_NUMBER_LINK), P.CARTAO_SITUACAO,\n"
    "       TRIM(EC.TIPO_INTEGRACAO_API), EC.ID_INTEGRACAO_API,\n"
    "       NVL(KARVO_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL,\n"
    "       NVL((SELECT H.VALOR FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO H\n"
    "             WHERE H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(X.ID_HISTORICO_TRANSACAO_CARTAO)\n"
    "                                                       FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO X\n"
    "                                                      WHERE X.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0)\n"
    "           VALOR_ENVIADO,\n"
    "       (SELECT SUM(T.VALOR) FROM KARVO_FIN.TITULO_RECEBER T\n"
    "         WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
    "                                                 FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    "                                                WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)) TOTAL_TITULOS\n"
    "  FROM KARVO_VEN.PEDIDO P\n"
    "  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// Null becomes an empty string and not "0", so an absent id stays distinguishable from a number.
QString inteiro(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

// Text that is no finite number, such as "abc" or "nan", gives 0, and the order lookup then runs
// with that key.
double numeroId(const QString& id) {
    bool ok = false;
    const double d = id.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

// Throws when the order does not exist, so callers always hold a row that was read. Two queries
// build the result: the order with its totals, then its items for weight and description.
Pedido lePedido(hostdb::Session& s, double sequencial) {
    auto q = s.prepare(QString::fromUtf8(kPedido));
    q->bind(QStringLiteral("SEQUENCIAL_PEDIDO"), sequencial);
    q->execute();
    if (!q->next()) throw Falha("Pedido não foi encontrado, Verifique.");
    Pedido p;
    p.numero = inteiro(q->value(0));
    p.idLink = q->value(1).toString();
    p.orderNumber = q->value(2).toString();
    p.cartaoSituacao = q->value(3).toString();
    p.tipoIntegracao = q->value(4).toString();
    p.idApi = inteiro(q->value(5));
    p.valorTotal = valorCentavos(q->value(6).toDouble());
    const double enviado = q->value(7).toDouble();
    p.valorEnviado = valorCentavos(enviado);
    // An order without titles takes the sent value as its invoiced total. The two are then equal,
    // and enderecoValor neither refuses the operation nor adds an amount.
    p.valorTotalNota = valorCentavos(q->value(8).isNull() ? enviado : q->value(8).toDouble());
    // The first query is released before the second one is prepared on the same session.
    q.reset();

    // The items' weight and the description the buyer reads on the link.
    auto i = s.prepare(QStringLiteral("SELECT PR.DESCRICAO, %1, %2 FROM KARVO_VEN.ITEM_PEDIDO I "
                                      "  LEFT JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                                      " WHERE I.SEQUENCIAL_PEDIDO = :P ORDER BY I.SEQUENCIAL_ITEM_PEDIDO")
                           .arg(hostdb::packages::karvo_ven::PesoItemPedido(),
                                hostdb::packages::karvo_ven::ValorItemPedido()));
    i->bind(QStringLiteral("P"), sequencial);
    i->execute();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    double peso = 0;
    QString descricao;
    while (i->next()) {
        const double kg = i->value(1).toDouble();
        peso += kg;
        // The name is padded or cut to exactly 20 characters. An item "AREIA" of 1.25 kg and 10
        // reais reads "AREIA", 15 spaces, then " - 1,250(KG) - R$ 10,00|", with Brazilian
        // separators whatever the machine's locale.
        descricao += i->value(0).toString().leftJustified(20, QLatin1Char(' '), true) + QStringLiteral(" - ") +
                     br.toString(kg, 'f', 3) + QStringLiteral("(KG) - ") + QStringLiteral("R$ ") +
                     br.toString(i->value(2).toDouble(), 'f', 2) + QLatin1Char('|');
    }
    p.peso = pesoGramas(peso);
    // The cut falls on the whole text, so the last item of a long order may end in the middle.
    p.descricaoProdutos = descricao.left(512);
    return p;
}

// Whether the order's link authorisation still holds, by the database's clock.
bool autorizacaoVigente(hostdb::Session& s, double sequencial) {
    // Looks at the 'A' events only and takes the latest expiry, with the delivery date standing in
    // for an event that has none. With no 'A' event MAX is null, the comparison is not true and
    // the answer is false; an expiry equal to SYSDATE still holds.
    return s
               .scalar(QStringLiteral(
                           "SELECT CASE WHEN MAX(NVL(H.VIGENCIA_AUTORIZACAO, P.DATA_ENTREGA)) >= SYSDATE THEN 1 "
                           "ELSE 0 END FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO H "
                           "  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = H.SEQUENCIAL_PEDIDO "
                           " WHERE H.SEQUENCIAL_PEDIDO = :P AND H.OPERACAO = 'A'"),
                       {{QStringLiteral("P"), sequencial}})
               .toInt() == 1;
}

// The body sent for creating and for updating a link; showDescription goes only with a creation.
// Price and weight are sent as digit strings, in cents and grams: 12.50 reais is "1250".
net::Json documentoLink(const Pedido& p, bool criacao) {
    net::Json d = net::Json::object();
    d["Type"] = "Asset";
    d["name"] = ("Pedido (" + p.numero + ")").toStdString();
    d["description"] = p.descricaoProdutos.toStdString();
    if (criacao) d["showDescription"] = "true";
    d["price"] = p.valorTotal.toStdString();
    d["weight"] = p.peso.toStdString();
    d["shipping"] = net::Json{{"type", "Free"}};
    d["SoftDescriptor"] = ("Pedido" + p.numero).toStdString();
    return d;
}

// The bearer token of the API, renewed when it has expired or `renova` says
// the service refused it (the new one is stored encrypted and committed at once).
void garanteToken(TValdraneCheckoutConn& conn, const QString& idApi, const QString& chave, bool renova = false) {
    // The token is written through the connection's own session, the same one the operation uses
    // afterwards.
    hostdb::Session& s = conn.FDConnection();
    const QVariant validade =
        s.scalar(QStringLiteral("SELECT VALIDADE_TOKEN FROM KARVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :id"),
                 {{QStringLiteral("id"), idApi.toLongLong()}});
    const QDateTime agora = hostdb::clock::now();
    // A null expiry counts as expired. With `renova` the stored expiry is ignored, because the
    // service has already answered 401 to a token that still looked valid here.
    if (!renova && !validade.isNull() && agora < validade.toDateTime()) return;
    try {
        if (!conn.RecursoHabilitado(idApi, QStringLiteral("Token")))
            throw Falha("Falha ao gerar o Token de Autenticação.");
        int status = 0;
        QString retorno;
        // The token request authenticates with BASIC, unlike the operations, which use OAUTH2 and
        // so depend on this step having been done.
        const QString r = conn.RequestJson(idApi, QStringLiteral("I"),
                                           conn.RetornaNomeServico(idApi, QStringLiteral("Token")), QString(), chave,
                                           net::Json::object(), QString(), status, retorno, QStringLiteral("I"),
                                           TAutenticacao::BASIC, false, true);
        if (r != u"OK" || status < 200 || status > 299) throw Falha("Falha ao gerar o Token de Autenticação.");
        const net::Json doc = net::parse(retorno);
        const QString token = net::memberText(doc, "access_token");
        bool ok = false;
        const qint64 expira = net::memberText(doc, "expires_in").toLongLong(&ok);
        // A reply without a token or with an unreadable lifetime is a failure, so the row is not
        // overwritten with half a result.
        if (token.isEmpty() || !ok) throw Falha("Falha ao gerar o Token de Autenticação.");
        s.execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_API SET TOKEN = :t, VALIDADE_TOKEN = :v "
                                 " WHERE ID_INTEGRACAO_API = :id"),
                  {{QStringLiteral("t"), edoc::encryptSecret(edoc::secretKey(s.path()), token)},
                   {QStringLiteral("v"), agora.addSecs(expira)},
                   {QStringLiteral("id"), idApi.toLongLong()}});
        if (s.inTransaction()) s.commit();
    } catch (const std::exception&) {
        // Whatever went wrong above, the caller sees this one message; the more specific texts
        // thrown inside the block end here.
        throw Falha("Falha ao gerar novo token.");
    }
}

// A member of the reply as text: a string as it stands, a number as written,
// "" when absent or null.
QString textoMembro(const net::Json& doc, std::initializer_list<net::Passo> caminho) {
    // The path may mix member names and array positions, as in orders, 0, payment, status. A
    // number comes back through dump, so 1250 gives "1250" and can go on to reais like a quoted
    // one.
    const net::Json* v = net::membro(doc, caminho);
    if (!v || v->is_null()) return {};
    return v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString::fromStdString(v->dump());
}

// Gives back a JSON object or throws, so the functions that record a reply can look up members
// without checking the root. It also catches the case of a disabled resource, where nothing was
// sent and the reply text is still empty.
net::Json leRetorno(const QString& retorno) {
    if (retorno.trimmed().isEmpty()) throw Falha("Retorno da API vazio. Por favor verifique.");
    net::Json doc = net::parse(retorno);
    if (!doc.is_object()) throw Falha("Retorno da API inválido. Por favor verifique.");
    return doc;
}

// Cents of the service in reais; Null for an empty text.
QVariant reais(const QString& centavos) {
    if (centavos.trimmed().isEmpty()) return {};
    bool ok = false;
    const double c = centavos.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(c)) throw Falha(texto("Valor inválido no retorno da API: ") + centavos);
    // Rounded to whole cents before the division: "12345" and "12345.4" both give 123.45. Text
    // that is not a finite number throws instead of becoming zero.
    return std::round(c) / 100.0;
}

// Turns a service time into local time. Empty text gives a null value, while text that is present
// but unreadable throws, so a bad date stops the recording before anything is written.
QVariant dataServico(const QString& t, bool utc) {
    if (t.trimmed().isEmpty()) return {};
    QDateTime d = QDateTime::fromString(t.trimmed(), Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(t.trimmed(), Qt::ISODate);
    if (!d.isValid()) throw Falha(texto("Data inválida no retorno da API: ") + t);
    // Without an offset of its own, a time read as UTC.
    static const QRegularExpression fuso(QStringLiteral("[T ]\\d\\d:\\d\\d(:\\d\\d([.,]\\d+)?)?(Z|[+-]\\d\\d(:?\\d\\d)?)$"));
    // An explicit Z or offset wins over `utc`. The pattern wants the offset right after a time, so
    // the hyphens of the date are not mistaken for one. "T12:00:00" read as UTC on a machine at
    // -03:00 ends as 09:00 local; with `utc` false it stays 12:00.
    if (utc && !fuso.match(t.trimmed()).hasMatch()) d = QDateTime(d.date(), d.time(), Qt::UTC);
    return d.toLocalTime();
}

// One block on the module's connection, committed at once; with
// `replicacao` the replication mode is on while it runs and off on every path.
template <class F>
void bloco(hostdb::Session& s, bool replicacao, F grava) {
    // Tries twice and reports the outcome by its return value instead of throwing, so that it can
    // also run inside the catch below without replacing the error being handled.
    const auto desliga = [&s] {
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            try {
                s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
                return true;
            } catch (const std::exception&) {
            }
        }
        return false;
    };
    try {
        // The mode is switched on before the transaction begins. If this call itself fails, the
        // catch finds no transaction of ours to roll back but still tries to switch the mode off.
        if (replicacao) s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
        s.begin();
        grava();
        s.commit();
    } catch (...) {
        if (s.inTransaction()) s.rollback();
        // Its result is ignored here, since the first error is the one the caller needs to see.
        if (replicacao) desliga();
        throw;
    }
    // At this point the data is already committed; the exception tells that the connection stayed
    // in replication mode, not that the writes were lost.
    if (replicacao && !desliga())
        throw Falha("Não foi possível desligar o modo de replicação da conexão do checkout.");
}

const char* const kHistorico =
    "INSERT INTO KARVO_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO,\n"
    "    DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO, LINK_PREAUTORIZACAO)\n"
    "VALUES (KARVO_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :pedido, :operacao, :data, :evento, :vigencia, :valor,\n"
    "    :status, :bandeira, :autorizacao, :link)";

// One row of the card event history. A QVariant left empty means the event has no such value. The
// field order matters, because callers fill the struct by position.
struct Evento {
    QString operacao;
    QVariant evento, vigencia, valor;
    int status = 0;
    QVariant bandeira, autorizacao, link;
};

// Adds a row and never changes an earlier one. It opens no transaction, so it is called inside
// bloco, next to the order's update. `agora` comes from the caller so that both writes carry the
// same moment.
void historico(hostdb::Session& s, double pedido, const Evento& e, const QDateTime& agora) {
    s.execute(QString::fromUtf8(kHistorico), {{QStringLiteral("pedido"), pedido},
                                              {QStringLiteral("operacao"), e.operacao},
                                              {QStringLiteral("data"), agora},
                                              {QStringLiteral("evento"), e.evento},
                                              {QStringLiteral("vigencia"), e.vigencia},
                                              {QStringLiteral("valor"), e.valor},
                                              {QStringLiteral("status"), e.status},
                                              {QStringLiteral("bandeira"), e.bandeira},
                                              {QStringLiteral("autorizacao"), e.autorizacao},
                                              {QStringLiteral("link"), e.link}});
}

// Records the reply to a creation, an update or a query of a link, since executa sends all three
// here. All members are converted before bloco opens, so a bad price or date leaves the order as
// it was.
void gravaLinkCriado(hostdb::Session& s, double pedido, const QString& retorno) {
    const net::Json doc = leRetorno(retorno);
    const QString id = textoMembro(doc, {"id"});
    const QString url = textoMembro(doc, {"shortUrl"});
    const QVariant valor = reais(textoMembro(doc, {"price"}));
    const QDateTime agora = hostdb::clock::now();
    const QVariant expira = dataServico(textoMembro(doc, {"expirationDate"}), true);
    bloco(s, false, [&] {
        s.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET ID_LINK = :id, URL_LINK = :url, SITUACAO = 'E', "
                                 "CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = :pedido"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("url"), url}, {QStringLiteral("pedido"), pedido}});
        // Event 'A' is the one autorizacaoVigente looks for, and its expiry is what that check
        // compares. The service's expirationDate is used when given, otherwise 15 days from now.
        // Status 1 is the code codigoStatusPagamento gives for pending.
        historico(s, pedido,
                  {QStringLiteral("A"), agora, expira.isNull() ? QVariant(agora.addSecs(kVigenciaSegundos)) : expira,
                   valor, 1, {}, {}, url},
                  agora);
        // Runs inside the same transaction, after the link is on the order: if it fails, the link
        // and the event are rolled back too.
        s.execute(QStringLiteral("BEGIN KARVO_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:pedido); END;"),
                  {{QStringLiteral("pedido"), pedido}});
    });
}

// Takes no reply text, as an "OK" from the service is all it needs. With ID_LINK null, later
// operations on the link stop in executa until a new one is recorded.
void gravaLinkExcluido(hostdb::Session& s, double pedido) {
    const QDateTime agora = hostdb::clock::now();
    bloco(s, false, [&] {
        s.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = 'C' "
                                 "WHERE SEQUENCIAL_PEDIDO = :pedido"),
                  {{QStringLiteral("pedido"), pedido}});
        historico(s, pedido, {QStringLiteral("C"), agora, {}, {}, 5, {}, {}, {}}, agora);
    });
}

void gravaPagamentoLink(hostdb::Session& s, double pedido, const QString& retorno) {
    const net::Json doc = leRetorno(retorno);
    const net::Json* ordens = net::membro(doc, {"orders"});
    // No order under the link means nobody has paid yet. Nothing is written and the operation
    // still ends as "OK".
    if (!ordens || !ordens->is_array() || ordens->empty()) return;
    const QString orderNumber = textoMembro(doc, {"orders", 0, "orderNumber"});
    const QVariant criado = dataServico(textoMembro(doc, {"orders", 0, "payment", "createdDate"}), false);
    // The service sends the status here as a word, which is mapped to a number; only the first
    // order of the link is read.
    const int status = codigoStatusPagamento(textoMembro(doc, {"orders", 0, "payment", "status"}));
    const QVariant valor = reais(textoMembro(doc, {"orders", 0, "payment", "price"}));
    const char* situacao;
    const char* cartao;
    const char* operacao;
    // Paid (2) and authorised (7) approve the order, denied (3) cancels it with card situation
    // 'R', and expired, cancelled and charged back cancel it with 'C'. Pending, unfinished and
    // unknown texts return before any write, so asking again while the buyer is still paying adds
    // no events.
    switch (status) {
    case 2:
    case 7: situacao = "A", cartao = "A", operacao = "P"; break;
    case 3: situacao = "C", cartao = "R", operacao = "C"; break;
    case 4:
    case 5:
    case 8: situacao = "C", cartao = "C", operacao = "C"; break;
    default: return;
    }
    const QDateTime agora = hostdb::clock::now();
    // The only block here that runs with replication mode on.
    bloco(s, true, [&] {
        // NVL keeps the order number already stored when the reply brings none.
        s.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET ORDER_NUMBER_LINK = NVL(:numero, ORDER_NUMBER_LINK), "
                                 "SITUACAO = :situacao, CARTAO_SITUACAO = :cartao, DATA_ALTERACAO = :agora "
                                 "WHERE SEQUENCIAL_PEDIDO = :pedido"),
                  {{QStringLiteral("numero"), orderNumber.isEmpty() ? QVariant() : QVariant(orderNumber)},
                   {QStringLiteral("situacao"), texto(situacao)},
                   {QStringLiteral("cartao"), texto(cartao)},
                   {QStringLiteral("agora"), agora},
                   {QStringLiteral("pedido"), pedido}});
        historico(s, pedido,
                  {texto(operacao), criado, agora.addSecs(kVigenciaSegundos), valor, status, {}, {}, {}}, agora);
    });
}

// Differs from the query by link in that it updates only the card situation, leaves SITUACAO alone
// and also keeps brand and authorisation code.
void gravaPagamentoOrderNumber(hostdb::Session& s, double pedido, const Pedido& p, const QString& retorno) {
    const net::Json doc = leRetorno(retorno);
    const net::Json* itens = net::membro(doc, {"cart", "items"});
    // A cart without items gives no value: the event is kept without one.
    QVariant valor;
    if (itens && itens->is_array() && !itens->empty()) {
        const QString unitario = textoMembro(doc, {"cart", "items", 0, "unitPrice"});
        // Items present but without a unit price give 0, unlike an empty cart, which leaves the
        // value null. Only the first item is read.
        valor = reais(unitario.isEmpty() ? QStringLiteral("0") : unitario);
    }
    const QVariant criado = dataServico(textoMembro(doc, {"payment", "createdDate"}), false);
    const QVariant finalizado = dataServico(textoMembro(doc, {"payment", "finishedDate"}), false);
    const int status = codigoStatusPagamento(textoMembro(doc, {"payment", "status"}));
    const QString autorizacao = textoMembro(doc, {"payment", "authorizationCode"});
    const QString bandeira = textoMembro(doc, {"payment", "brand"});
    const char* cartao;
    const char* operacao;
    switch (status) {
    case 2:
    case 7: cartao = "A", operacao = "F"; break;
    case 3: cartao = "R", operacao = "C"; break;
    case 4:
    case 5:
    case 8: cartao = "C", operacao = "C"; break;
    default: return;
    }
    const QDateTime agora = hostdb::clock::now();
    bloco(s, false, [&] {
        // The update is skipped when the order already has this situation, but the event is
        // recorded each time.
        if (p.cartaoSituacao != texto(cartao))
            s.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET CARTAO_SITUACAO = :cartao WHERE SEQUENCIAL_PEDIDO = :pedido"),
                      {{QStringLiteral("cartao"), texto(cartao)}, {QStringLiteral("pedido"), pedido}});
        historico(s, pedido,
                  {texto(operacao), criado,
                   finalizado.isNull() ? QVariant() : QVariant(finalizado.toDateTime().addSecs(kVigenciaSegundos)),
                   valor, status, bandeira.isEmpty() ? QVariant() : QVariant(bandeira),
                   autorizacao.isEmpty() ? QVariant() : QVariant(autorizacao), {}},
                  agora);
    });
}

// Shared by capture and void, whose replies carry the status as a number and not as a word. A
// missing or non-numeric status throws.
void gravaCapturaOuCancelamento(hostdb::Session& s, double pedido, const Pedido& p, const QString& retorno,
                                bool captura) {
    const net::Json doc = leRetorno(retorno);
    const QString texto_status = textoMembro(doc, {"status"});
    bool ok = false;
    const int status = texto_status.toInt(&ok);
    if (!ok) throw Falha(texto("Status inválido no retorno da API: ") + texto_status);
    // A capture succeeds only with 2 or 7. The other known codes become an error with their
    // reason, and neither the order nor the history is touched. A void has no such test: any
    // status from 1 to 8 is recorded.
    if (captura) {
        const char* motivo = nullptr;
        switch (status) {
        case 1:
        case 6: motivo = "Transação em processamento"; break;
        case 3: motivo = "Transação não autorizada"; break;
        case 4: motivo = "Transação expirada"; break;
        case 5: motivo = "Transação cancelada pelo logista"; break;
        case 8: motivo = "Transação cancelada pelo cliente"; break;
        default: break;
        }
        if (motivo) throw Falha(texto("Erro ao capturar a transação: ") + texto(motivo));
    }
    // A code outside the known range leaves the database unchanged without being an error.
    if (status < 1 || status > 8) return;
    const QDateTime agora = hostdb::clock::now();
    bloco(s, false, [&] {
        s.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET CARTAO_SITUACAO = :cartao WHERE SEQUENCIAL_PEDIDO = :pedido"),
                  {{QStringLiteral("cartao"), captura ? QStringLiteral("A") : QStringLiteral("C")},
                   {QStringLiteral("pedido"), pedido}});
        // The value recorded is the invoiced total, the same figure enderecoValor asked for:
        // "9550" becomes 95.50. Event 'V' marks a capture and 'C' a void.
        historico(s, pedido,
                  {captura ? QStringLiteral("V") : QStringLiteral("C"), agora, {}, reais(p.valorTotalNota), status,
                   {}, {}, {}},
                  agora);
    });
}

// An id the service gave, as one segment of the address.
QString segmento(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

// The capture's and the void's address after the order number: the invoiced
// total when it differs from what was sent; refused when it is larger.
QString enderecoValor(const Pedido& p, const char* acao) {
    // Compared as integers, because the digit strings can have leading zeros. Sent 100.00 and
    // invoiced 95.50 are 10000 and 9550, giving "/capture?amount=9550" after the order number;
    // with equal values the amount is left out.
    const qint64 enviado = p.valorEnviado.toLongLong();
    const qint64 nota = p.valorTotalNota.toLongLong();
    if (enviado < nota)
        throw Falha("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, "
                    "Verifique.");
    QString endereco = segmento(p.orderNumber) + QLatin1Char('/') + QLatin1String(acao);
    if (enviado != nota) endereco += QStringLiteral("?amount=") + p.valorTotalNota;
    return endereco;
}

// Searches depth first: a key's own name is tested before its contents, and its contents before
// the next key. In {"a":{"Status":1},"status":2} the name "status" finds 1. Of an array only the
// first element is searched. The pointer returned points into `doc`, which must outlive it.
const net::Json* campoSemCaixa(const net::Json& doc, const QString& nome) {
    if (doc.is_object()) {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (QString::fromStdString(it.key()).compare(nome, Qt::CaseInsensitive) == 0) return &*it;
            if (const net::Json* achado = campoSemCaixa(*it, nome)) return achado;
        }
    } else if (doc.is_array() && !doc.empty()) {
        return campoSemCaixa(doc.front(), nome);
    }
    return nullptr;
}

}  // namespace

// Accepts the Portuguese and English words for the same state and ignores the case of a to z:
// "Paid" becomes "PAID" and gives 2. Text not in the table gives 0, which the recording functions
// treat as nothing to record.
int codigoStatusPagamento(const QString& status) {
    QString t = status;
    for (QChar& c : t)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    static const std::pair<const char*, int> tabela[] = {
        {"PENDENTE", 1}, {"PENDING", 1},      {"PAGO", 2},      {"PAID", 2},       {"NEGADO", 3},
        {"DENIED", 3},   {"EXPIRADO", 4},     {"EXPIRED", 4},   {"CANCELADO", 5},  {"CANCELED", 5},
        {"ANULADO", 5},  {"VOIDED", 5},       {"NÃO FINALIZADO", 6}, {"NOT FINISHED", 6}, {"AUTORIZADO", 7},
        {"AUTHORIZED", 7}, {"CHARGEBACK", 8},
    };
    for (const auto& [nome, codigo] : tabela)
        if (t == QString::fromUtf8(nome)) return codigo;
    return 0;
}

// Formats with two decimals and drops the separator: 12.5 is "12.50" and then "1250". Values below
// one real keep their leading zero, so 0.5 gives "050".
QString valorCentavos(double reais) {
    return QString::number(reais, 'f', 2).remove(QLatin1Char('.')).remove(QLatin1Char(','));
}

// Three decimals here, as a kilo has 1000 grams: 1.25 gives "1250".
QString pesoGramas(double quilos) {
    return QString::number(quilos, 'f', 3).remove(QLatin1Char('.')).remove(QLatin1Char(','));
}

// Never throws for bad JSON: unreadable text, an absent field and a null one all give an empty
// string, so the caller cannot tell them apart.
QString getCamposJsonString(const QString& json, const QString& value) {
    try {
        const net::Json doc = net::parse(json);
        if (doc.is_discarded()) return {};
        const net::Json* v = campoSemCaixa(doc, value);
        if (!v || v->is_null()) return {};
        return v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString::fromStdString(v->dump());
    } catch (const std::exception&) {
        return {};
    }
}

// The session is kept by reference and used whenever an operation runs, so it must outlive this
// object. Each operation gets a connection object of its own over it.
TCieloCheckout::TCieloCheckout(hostdb::Session& shared)
    : criador_([&shared] { return std::make_unique<TValdraneCheckoutConn>(&shared); }) {}

TCieloCheckout::TCieloCheckout(CriadorConexao criador) : criador_(std::move(criador)) {}

// The one path of all operations: read and check the order, build the request, send it, then
// record the reply. Returns "OK" or the message of what stopped it; std::exception does not leave
// this function. AJsonRetorno is cleared first, so it never shows a previous call's reply.
QString TCieloCheckout::executa(Operacao op, const QString& AIdPedido, QString& AJsonRetorno) {
    AJsonRetorno.clear();
    const DadosOperacao d = dados(op);
    const QString recurso = texto(d.recurso);
    const QString letra = texto(d.letra);
    try {
        const std::unique_ptr<TValdraneCheckoutConn> conn = criador_();
        hostdb::Session& s = conn->FDConnection();
        const double sequencial = numeroId(AIdPedido);
        // Must come before lePedido, so that the order is read after this update. The block
        // commits by itself, so its effect remains even when a later step fails.
        if (op == Operacao::CriarLink && !AIdPedido.isEmpty() && AIdPedido != u"0")
            s.execute(QStringLiteral("BEGIN KARVO_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO(:p); COMMIT; END;"),
                      {{QStringLiteral("p"), sequencial}});
        const Pedido p = lePedido(s, sequencial);
        if (p.tipoIntegracao != u"1")
            throw Falha("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");

        QString parametro;
        net::Json corpo = net::Json::object();
        // Passed on to RequestJson. Only the payment query by link turns the check on and brings
        // the real answer of autorizacaoVigente; the others go with these defaults.
        bool verifica = false, vigente = true;
        switch (op) {
        case Operacao::CriarLink: corpo = documentoLink(p, true); break;
        case Operacao::AtualizarLink:
        case Operacao::ConsultarLink:
        case Operacao::ExcluirLink:
        case Operacao::PagamentoIDLink:
            if (p.idLink.isEmpty()) throw Falha("ID Link Checkout Cielo não localizado, Verifique.");
            parametro = segmento(p.idLink) + (op == Operacao::PagamentoIDLink ? QStringLiteral("/payments") : QString());
            if (op == Operacao::AtualizarLink) corpo = documentoLink(p, false);
            if (op == Operacao::PagamentoIDLink) {
                verifica = true;
                vigente = autorizacaoVigente(s, sequencial);
            }
            break;
        case Operacao::PagamentoOrderNumber:
            if (p.orderNumber.isEmpty()) throw Falha("Order Number Link não gerado para o pedido, Verifique.");
            parametro = segmento(p.orderNumber);
            break;
        case Operacao::Capturar: parametro = enderecoValor(p, "capture"); break;
        case Operacao::Cancelar:
            // The value check comes first, so an order that is both over the sent value and
            // already cancelled gets the message about the value.
            parametro = enderecoValor(p, "void");
            if (p.cartaoSituacao == u"C")
                throw Falha("A Transação já está cancelado no sistema Cielo, Verifique.");
            break;
        }

        QString resultado = QStringLiteral("OK");
        // When the resource is disabled, nothing is sent and the result stays "OK" with an empty
        // reply. Apart from the link's deletion, handled below, the recording step then fails in
        // leRetorno, so no operation passes as done.
        if (conn->RecursoHabilitado(p.idApi, recurso)) {
            const QString servico = conn->RetornaNomeServico(p.idApi, recurso);
            int status = 0;
            const auto envia = [&] {
                // Reset before each try, so the 401 of a first request cannot be read as the
                // answer of the second.
                status = 0;
                return conn->RequestJson(p.idApi, letra, servico, recurso, AIdPedido, corpo, parametro, status,
                                         AJsonRetorno, letra, TAutenticacao::OAUTH2, verifica, vigente);
            };
            garanteToken(*conn, p.idApi, AIdPedido);
            resultado = envia();
            // A token the service no longer takes (revoked, or expired before
            // its stored expiry): a new one, and the request once more, which
            // the service refused without doing it.
            if (status == 401) {
                garanteToken(*conn, p.idApi, AIdPedido, true);
                // Repeated once only; if this one is refused as well, its result is final.
                resultado = envia();
            }
        } else if (op == Operacao::ExcluirLink) {
            // Clearing the link here would leave it payable at the service.
            return texto("Recurso ExcluirLinkPagamento não habilitado para a API %1: o link de pagamento do "
                         "pedido não foi excluído no Checkout Cielo, Verifique.")
                .arg(p.idApi);
        }
        // The connection's own message goes back unchanged, and nothing is recorded for a request
        // that did not succeed.
        if (resultado != u"OK") return resultado;

        // The service has already answered when these run. An exception here becomes the returned
        // message and rolls back the local writes, but does not undo what the service did.
        switch (op) {
        case Operacao::CriarLink:
        case Operacao::AtualizarLink:
        case Operacao::ConsultarLink: gravaLinkCriado(s, sequencial, AJsonRetorno); break;
        case Operacao::ExcluirLink: gravaLinkExcluido(s, sequencial); break;
        case Operacao::PagamentoIDLink: gravaPagamentoLink(s, sequencial, AJsonRetorno); break;
        case Operacao::PagamentoOrderNumber: gravaPagamentoOrderNumber(s, sequencial, p, AJsonRetorno); break;
        case Operacao::Capturar: gravaCapturaOuCancelamento(s, sequencial, p, AJsonRetorno, true); break;
        case Operacao::Cancelar: gravaCapturaOuCancelamento(s, sequencial, p, AJsonRetorno, false); break;
        }
        return resultado;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// This method and those below only choose the Operacao. AIdPedido is the order's SEQUENCIAL_PEDIDO
// as text, not its number, and AJsonRetorno receives the raw reply.
QString TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Operacao::CriarLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Operacao::AtualizarLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Operacao::ConsultarLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Operacao::ExcluirLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Operacao::PagamentoIDLink, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Operacao::PagamentoOrderNumber, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Operacao::Capturar, AIdPedido, AJsonRetorno);
}
QString TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno) {
    return executa(Operacao::Cancelar, AIdPedido, AJsonRetorno);
}

// Registers how a checkout object is made from a session, so callers can get one without naming
// this class. The session handed in must outlive the object made from it.
void instala() {
    defineCheckoutCartao([](hostdb::Session& s) { return std::make_unique<TCieloCheckout>(s); });
}

}  // namespace integracao::checkout
