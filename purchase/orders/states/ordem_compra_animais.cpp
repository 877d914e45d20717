#include "purchase/orders/states/ordem_compra_animais.h"

#include "framework/routines/fiscal_lookups.h"
#include "integrations/conexao.h"

#include <hostdb/hostdb.h>

#include <QJsonArray>

#include <stdexcept>

namespace purchase {

namespace {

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

const char* const kItens = R"(SELECT I.ID_RACA id_raca, E.CODIGO_MATERIAL_RECEBIMENTO codigo_produto,
       I.QUANTIDADE quantidade, I.PESO_MEDIO media_peso, I.VALOR_ARROBA valor_unitario,
       ROUND(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE, 2) valor_total
  FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I
  JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO
 WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO)";

std::unique_ptr<hostdb::Statement> abre(hostdb::Session& s, const char* sql, double id) {
    auto q = s.prepare(QString::fromUtf8(sql));
    q->bind("ID_ORDEM_COMPRA_GADO", id);
    q->execute();
    return q;
}

// A fixed-point column: NUMBER(p,s) with a scale.
bool decimal(const hostdb::ColumnInfo& c) { return c.declType.startsWith(QLatin1String("NUMBER")) && c.scale > 0; }

}  // namespace

QJsonObject linhaOrdemJson(const hostdb::Statement& q) {
    QJsonObject o;
    for (int i = 0; i < q.columnCount(); ++i) {
        const hostdb::ColumnInfo& c = q.column(i);
        const QVariant v = q.value(i);
        QJsonValue j;
        if (c.type == hostdb::ColumnType::Date) {
            j = v.isNull() ? QJsonValue() : QJsonValue(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        } else if (decimal(c)) {
            j = v.isNull() ? QJsonValue() : QJsonValue(v.toDouble());
        } else if (c.type == hostdb::ColumnType::Integer || c.type == hostdb::ColumnType::Float ||
                   c.declType.startsWith(QLatin1String("NUMBER"))) {
            j = v.isNull() ? 0.0 : v.toDouble();
        } else {
            j = v.isNull() ? QString() : v.toString();
        }
        o.insert(c.name.toLower(), j);
    }
    return o;
}

QJsonObject TOrdemCompraAnimais::Documento(const QString& AId_OrdemCompraAnimais, const QString& AOperacao) {
    bool ok = false;
    double id = AId_OrdemCompraAnimais.trimmed().toDouble(&ok);
    if (!ok) id = 0;
    auto dados = abre(session_, kDados, id);
    if (!dados->next()) throw std::runtime_error("Ordem de Compra Animais não foi encontrada, Verifique.");
    QJsonObject ordem = linhaOrdemJson(*dados);
    auto lista = [&](const char* sql) {
        auto q = abre(session_, sql, id);
        QJsonArray a;
        while (q->next()) a.append(linhaOrdemJson(*q));
        return a;
    };
    const QJsonArray formas = lista(kFormas);
    if (!formas.isEmpty()) ordem.insert(QStringLiteral("forma_pagamento"), formas);
    const QJsonArray itens = lista(kItens);
    if (!itens.isEmpty()) ordem.insert(QStringLiteral("itens"), itens);
    QJsonObject doc = integracao::TConexao::RetornaHeadJson(QString::fromUtf8(kRecursoOrdemCompraAnimais),
                                                            integracao::TConexao::RetornaOperacao(AOperacao),
                                                            AId_OrdemCompraAnimais);
    doc.insert(QStringLiteral("dados"), ordem);
    return doc;
}

void TOrdemCompraAnimais::Post_OrdemCompraAnimais(const QString& AId_OrdemCompraAnimais, const QString& AOperacao,
                                                  QString& AResultado, const QString& AJsonRetorno) {
    const QString recurso = QString::fromUtf8(kRecursoOrdemCompraAnimais);
    try {
        integracao::TConexao conexao(session_);
        if (!conexao.RecursoHabilitado(integracao::kApiWebhooks, recurso)) {
            AResultado = QStringLiteral("OK");
            return;
        }
        const QJsonObject doc = Documento(AId_OrdemCompraAnimais, AOperacao);
        int status = 0;
        // Always a POST; the document's operation tells an undone approval.
        AResultado = conexao.RequestJson(integracao::kApiWebhooks, QStringLiteral("I"),
                                         conexao.RetornaNomeServico(integracao::kApiWebhooks, recurso),
                                         AId_OrdemCompraAnimais, doc, status, AOperacao, AJsonRetorno);
    } catch (const hostdb::Error& e) {
        AResultado = e.message();
    } catch (const std::exception& e) {
        AResultado = QString::fromUtf8(e.what());
    }
}

void NotificaWebhookOrdemCompra(hostdb::Session& session, const QString& AId, const QString& AOperacao) {
    if (!RecursoIntegracaoHabilitado(QString::fromUtf8(integracao::kApiWebhooks),
                                     QString::fromUtf8(kRecursoOrdemCompraAnimais)))
        return;
    QString resultado;
    TOrdemCompraAnimais(session).Post_OrdemCompraAnimais(AId, AOperacao, resultado, QStringLiteral("N"));
    if (resultado != QLatin1String("OK"))
        throw std::runtime_error((QStringLiteral("Erro ao comunicar com o WebHooks \r") + resultado).toStdString());
}

}  // namespace purchase
