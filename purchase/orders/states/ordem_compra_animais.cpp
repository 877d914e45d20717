/*
 * Turns a cattle purchase order into a JSON document and posts it to the webhook API. Documento
 * runs three queries on the caller's session, and linhaOrdemJson turns their rows into objects
 * whose keys are the lower-cased column aliases. NotificaWebhookOrdemCompra does everything in one
 * call, while EnviaWebhookOrdemCompra sends a document built earlier. Inside, failures travel as
 * text with "OK" meaning success, and falhaWebhook turns any other text into an exception.
 */
#include "purchase/orders/states/ordem_compra_animais.h"

#include "framework/routines/fiscal_lookups.h"
#include "integrations/conexao.h"

#include <hostdb/hostdb.h>


#include <stdexcept>

namespace purchase {

namespace {

// The aliases become the document's keys, so renaming one changes what is sent. PARAMETROS is an
// inner join: an order whose company has no row there counts as not found, while a missing owner
// or destination only leaves its columns empty. The monitoring join takes the newest row that has
// an ID_MONITORAMENTO, which keeps the result at one monitoring row per order.
const char* const kDados = R"(SELECT C.CODIGO_EMPRESA codigo_empresa, TO_CHAR(C.ID_ORDEM_COMPRA_GADO) documento,
       E.CPF_CNPJ cnpj, C.ID_PROPRIEDADE_RURAL id_propriedade_rural, C.DATA_EMISSAO data_emissao,
       C.DATA_EMBARQUE data_embarque, C.DATA_ABATE data_abate, C.TIPO_ABATE tipo_abate,
       NVL(C.RASTREADO, 0) rastreado, D.ID_DESTINO_ABATE id_procedencia, C.PESO_MORTO peso_morto,
       C.PESAR_BALANCA pesar_balancao, C.FUNRURAL_LIVRE funrural_livre, M.ID_MONITORAMENTO id_monitoramento
  FROM KARVO_PEC.ORDEM_COMPRA_GADO C
  JOIN KARVO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO
  LEFT JOIN KARVO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = C.ID_DESTINO_ABATE
  LEFT JOIN KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO M ON M.ID_ORDEM_COMPRA_MONITORAMENTO =
       (SELECT MAX(N.ID_ORDEM_COMPRA_MONITORAMENTO) FROM KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO N
         WHERE N.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO AND N.ID_MONITORAMENTO IS NOT NULL)
 WHERE C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)";

const char* const kFormas = R"(SELECT F.CODIGO_FORMA_PAGAMENTO codigo_forma_pagamento,
       F.SEQUENCIAL_ESPECIE_TITULO codigo_especie_titulo, F.DATA data_pagamento, F.PORCENTAGEM porcentagem
  FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F
 WHERE F.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)";

// An item whose species has no ESPECIE_GADO row is left out by the inner join. The total is
// rounded once, after multiplying by the quantity: 15.55 * 300.33 * 10 gives 46701.32, whereas
// rounding per head first would give 46701.30.
const char* const kItens = R"(SELECT I.ID_RACA id_raca, E.CODIGO_MATERIAL_RECEBIMENTO codigo_produto,
       I.QUANTIDADE quantidade, I.PESO_MEDIO media_peso, I.VALOR_ARROBA valor_unitario,
       ROUND(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE, 2) valor_total
  FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I
  JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
 WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO)";

// Returns the statement already executed but before its first row, so the caller must call next()
// before reading values.
std::unique_ptr<hostdb::Statement> abre(hostdb::Session& s, const char* sql, double id) {
    auto q = s.prepare(QString::fromUtf8(sql));
    q->bind("ID_ORDEM_COMPRA_GADO", id);
    q->execute();
    return q;
}

// A fixed-point column: NUMBER(p,s) with a scale.
bool decimal(const hostdb::ColumnInfo& c) { return c.declType.startsWith(QLatin1String("NUMBER")) && c.scale > 0; }

}  // namespace

net::Json linhaOrdemJson(const hostdb::Statement& q) {
    net::Json o = net::Json::object();
    for (int i = 0; i < q.columnCount(); ++i) {
        const hostdb::ColumnInfo& c = q.column(i);
        const QVariant v = q.value(i);
        net::Json j;
        if (c.type == hostdb::ColumnType::Date) {
            j = v.isNull() ? net::Json() : net::jsonText(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        } else if (decimal(c)) {
            // Tested before the general number case: an empty NUMBER(10,2) must give null here,
            // while an empty NUMBER(10) falls through to the next branch and gives 0.
            j = v.isNull() ? net::Json() : net::jsonNumber(v.toDouble());
        } else if (c.type == hostdb::ColumnType::Integer || c.type == hostdb::ColumnType::Float ||
                   c.declType.startsWith(QLatin1String("NUMBER"))) {
            j = net::jsonNumber(v.isNull() ? 0.0 : v.toDouble());
        } else {
            j = net::jsonText(v.isNull() ? QString() : v.toString());
        }
        // Two columns with the same name would share one key and the later value would win, so the
        // aliases of a query must differ.
        o[c.name.toLower().toStdString()] = std::move(j);
    }
    return o;
}

net::Json TOrdemCompraAnimais::Documento(const QString& AId_OrdemCompraAnimais, const QString& AOperacao) {
    bool ok = false;
    // Text that is not a number is looked up as order 0, so it normally ends in the not-found
    // error below rather than in a conversion error.
    double id = AId_OrdemCompraAnimais.trimmed().toDouble(&ok);
    if (!ok) id = 0;
    auto dados = abre(session_, kDados, id);
    if (!dados->next()) throw std::runtime_error("Ordem de Compra Animais não foi encontrada, Verifique.");
    net::Json ordem = linhaOrdemJson(*dados);
    auto lista = [&](const char* sql) {
        auto q = abre(session_, sql, id);
        net::Json a = net::Json::array();
        while (q->next()) a.push_back(linhaOrdemJson(*q));
        return a;
    };
    net::Json formas = lista(kFormas);
    // With no rows the key is left out of the document altogether, not sent as an empty array; the
    // items follow the same rule.
    if (!formas.empty()) ordem["forma_pagamento"] = std::move(formas);
    net::Json itens = lista(kItens);
    if (!itens.empty()) ordem["itens"] = std::move(itens);
    net::Json doc = integracao::TConexao::RetornaHeadJson(QString::fromUtf8(kRecursoOrdemCompraAnimais),
                                                          integracao::TConexao::RetornaOperacao(AOperacao),
                                                          AId_OrdemCompraAnimais);
    doc["dados"] = std::move(ordem);
    return doc;
}

namespace {

// A database error carries its message as a QString already; the text of other exceptions is read
// as UTF-8.
QString textoDe(const std::exception& e) {
    if (const auto* h = dynamic_cast<const hostdb::Error*>(&e)) return h->message();
    return QString::fromUtf8(e.what());
}

QString envia(hostdb::Session& session, const QString& id, const QString& operacao, const net::Json& doc,
              const QString& AJsonRetorno) {
    integracao::TConexao conexao(session);
    int status = 0;
    // Always a POST; the document's operation tells an undone approval.
    return conexao.RequestJson(integracao::kApiWebhooks, QStringLiteral("I"),
                               conexao.RetornaNomeServico(integracao::kApiWebhooks,
                                                          QString::fromUtf8(kRecursoOrdemCompraAnimais)),
                               id, doc, status, operacao, AJsonRetorno);
}

// The comparison is exact, so an empty result also counts as a failure.
void falhaWebhook(const QString& resultado) {
    if (resultado != QLatin1String("OK"))
        throw std::runtime_error(
            (QStringLiteral("Erro ao comunicar com o WebHooks \r") + integracao::textoFalha(resultado)).toStdString());
}

}  // namespace

void TOrdemCompraAnimais::Post_OrdemCompraAnimais(const QString& AId_OrdemCompraAnimais, const QString& AOperacao,
                                                  QString& AResultado, const QString& AJsonRetorno) {
    const QString recurso = QString::fromUtf8(kRecursoOrdemCompraAnimais);
    try {
        {
            // The inner block ends this connection object before envia creates its own on the same
            // session.
            integracao::TConexao conexao(session_);
            if (!conexao.RecursoHabilitado(integracao::kApiWebhooks, recurso)) {
                AResultado = QStringLiteral("OK");
                return;
            }
        }
        // Documento is evaluated inside the try, so an order that is not found comes back in
        // AResultado like a failed post.
        AResultado = envia(session_, AId_OrdemCompraAnimais, AOperacao, Documento(AId_OrdemCompraAnimais, AOperacao),
                           AJsonRetorno);
    } catch (const std::exception& e) {
        AResultado = textoDe(e);
    }
}

void NotificaWebhookOrdemCompra(hostdb::Session& session, const QString& AId, const QString& AOperacao) {
    if (!WebhookOrdemCompraHabilitado()) return;
    QString resultado;
    TOrdemCompraAnimais(session).Post_OrdemCompraAnimais(AId, AOperacao, resultado, QStringLiteral("N"));
    falhaWebhook(resultado);
}

bool WebhookOrdemCompraHabilitado() {
    return RecursoIntegracaoHabilitado(QString::fromUtf8(integracao::kApiWebhooks),
                                       QString::fromUtf8(kRecursoOrdemCompraAnimais));
}

// Does not check whether the resource is enabled: the caller asks WebhookOrdemCompraHabilitado
// first. An exception while sending is caught as text, so that it is raised with the same prefix
// as a refusal.
void EnviaWebhookOrdemCompra(hostdb::Session& session, const QString& AId, const QString& AOperacao,
                             const net::Json& documento) {
    QString resultado;
    try {
        resultado = envia(session, AId, AOperacao, documento, QStringLiteral("N"));
    } catch (const std::exception& e) {
        resultado = textoDe(e);
    }
    falhaWebhook(resultado);
}

}  // namespace purchase
