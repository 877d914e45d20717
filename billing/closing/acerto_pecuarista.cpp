/*
 * Turns one settlement into a JSON envelope and sends it to the webhook API. Documento reads the
 * head, payment lines, fiscal documents and their items in turn, and throws when a required part
 * has no rows. Post_AcertoPecuarista does everything in one call and reports by returned text.
 * PreparaWebhookAcerto and EnviaWebhookAcerto split reading from sending: a WebhookAcerto carries
 * the document or the reason it could not be made, and the send step throws on failure. Both
 * routes check first that the resource is enabled, and both send through envia.
 */
#include "billing/closing/acerto_pecuarista.h"

#include "integrations/conexao.h"

#include <hostdb/hostdb.h>

#include <QDateTime>

#include <stdexcept>

namespace billing {

namespace {

// The same key is used for the enabled check, the service name and the envelope's head, so the
// three stay in step.
const QString kRecurso = QStringLiteral("AcertoPecuarista");

using integracao::linhaJson;
using integracao::linhasJson;

// Returns the statement executed but not yet advanced: a caller that reads values itself must call
// next() first. Parameters are bound by name, once each, even where the SQL repeats the name, as
// kDocumentos does with :id_acerto.
std::unique_ptr<hostdb::Statement> abre(hostdb::Session& s, const QString& sql, const hostdb::Params& p) {
    auto q = s.prepare(sql);
    for (const auto& [k, v] : p) q->bind(k, v);
    q->execute();
    return q;
}

// The column aliases, in lower case, become the JSON keys. The total is the net value plus the
// advance: net 900 and advance 100 give valor_total 1000 and saldo 900. If either is NULL the sum
// is NULL too, which Documento turns into 0. An order without a matching owner still returns its
// row, with a null CNPJ.
const char* const kDados =
    "SELECT O.CODIGO_EMPRESA, A.ID_ACERTO, A.DATA_ACERTO DATA, E.CPF_CNPJ CNPJ,\n"
    "       A.ID_ORDEM_COMPRA_GADO ID_ORDEM_COMPRA, A.VALOR_LIQUIDO + A.ADIANTAMENTO_COMPRA VALOR_TOTAL,\n"
    "       A.ADIANTAMENTO_COMPRA ADIANTAMENTO, A.VALOR_LIQUIDO SALDO\n"
    "  FROM KARVO_PEC.ACERTO A\n"
    "  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
    "  LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
    " WHERE A.ID_ACERTO = :id_acerto";

// Ordered by due date, then by id, so that lines due on the same day keep a stable order.
const char* const kFormaPagamento =
    "SELECT CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO CODIGO_ESPECIE_TITULO, DATA DATA_VENCIMENTO, VALOR\n"
    "  FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO\n"
    " WHERE ID_ACERTO = :id_acerto\n"
    " ORDER BY DATA, ID_ACERTO_FORMA_PAGAMENTO";

// The electronic documents of the settlement in the order of its sources,
// each note once however many rows of the settlement name it; those
// repeating a producer note or a cattle reception of the order are left out.
const char* const kDocumentos =
    "SELECT D.ID_NOTA_FISCAL, D.CODIGO_EMPRESA, D.TIPO, D.DOCUMENTO, D.ESPECIE, D.SERIE, D.CNPJ,\n"
    "       D.DATA_EMISSAO, D.VALOR\n"
    "  FROM (SELECT F.ID_NOTA_FISCAL, F.CODIGO_EMPRESA, F.NUMERO_DOCUMENTO DOCUMENTO, F.ESPECIE, F.SERIE,\n"
    "               F.CNPJ_DESTINATARIO CNPJ, F.DATA_EMISSAO, F.VALOR_TOTAL VALOR, S.ORDEM, S.SEQ,\n"
    "               CASE WHEN S.TIPO <> 'X' THEN S.TIPO\n"
    "                    WHEN INSTR(NVL(F.NATUREZA_OPERACAO, ' '), '1901') > 0\n"
    "                      OR INSTR(NVL(F.NATUREZA_OPERACAO, ' '), '2901') > 0 THEN 'B'\n"
    "                    ELSE S.OUTRO END TIPO\n"
    "          FROM (SELECT 1 ORDEM, A.SEQ_NOTA_SAIDA_DEVOLUCAO SEQ, 'S' ES, 'D' TIPO, 'D' OUTRO\n"
    "                  FROM KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :id_acerto\n"
    "                UNION ALL\n"
    "                SELECT 2, C.SEQUENCIAL_NOTA_SAIDA, 'S', 'D', 'D' FROM KARVO_PEC.ACERTO_NOTA_CANCELADA C\n"
    "                 WHERE C.ID_ACERTO = :id_acerto AND C.SEQUENCIAL_NOTA_SAIDA IS NOT NULL\n"
    "                UNION ALL\n"
    "                SELECT 3, A.SEQ_NOTA_ENTRADA_DEVOLUCAO, 'E', 'D', 'D'\n"
    "                  FROM KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :id_acerto\n"
    "                UNION ALL\n"
    "                SELECT 4, A.SEQUENCIAL_NOTA_ENTRADA, 'E', 'X', 'N' FROM KARVO_PEC.ACERTO A\n"
    "                 WHERE A.ID_ACERTO = :id_acerto\n"
    "                   AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_NOTA_FISCAL X WHERE X.ID_ACERTO = A.ID_ACERTO)\n"
    "                UNION ALL\n"
    "                SELECT DISTINCT 5, X.SEQUENCIAL_NOTA_ENTRADA, 'E', 'X',\n"
    "                       CASE WHEN NVL(A.ACERTO_PESSOA_JURIDICA, 0) = 1 THEN 'C' ELSE 'N' END\n"
    "                  FROM KARVO_PEC.ACERTO_NOTA_FISCAL X JOIN KARVO_PEC.ACERTO A ON A.ID_ACERTO = X.ID_ACERTO\n"
    "                 WHERE X.ID_ACERTO = :id_acerto\n"
    "                UNION ALL\n"
    "                SELECT 6, C.SEQUENCIAL_NOTA_ENTRADA, 'E', 'X', 'N' FROM KARVO_PEC.ACERTO_NOTA_CANCELADA C\n"
    "                 WHERE C.ID_ACERTO = :id_acerto AND C.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL\n"
    "                UNION ALL\n"
    "                SELECT DISTINCT 7, C.SEQUENCIAL_NOTA_ENTRADA, 'E', 'C', 'C'\n"
    "                  FROM KARVO_PEC.ACERTO_NOTA_FISCAL X\n"
    "                  JOIN KARVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA\n"
    "                  JOIN KARVO_MAT.NOTA_ENTRADA C ON C.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "                   AND C.NOTA_COMPLEMENTO = N.NOTA_ENTRADA AND C.SERIE_COMPLEMENTO = N.SERIE\n"
    "                 WHERE X.ID_ACERTO = :id_acerto) S\n"
    "          LEFT JOIN KARVO_MAT.NOTA_ENTRADA NE ON S.ES = 'E' AND NE.SEQUENCIAL_NOTA_ENTRADA = S.SEQ\n"
    "          JOIN KARVO_NFE.NOTA_FISCAL F\n"
    "            ON (S.ES = 'S' AND F.SEQUENCIAL_NOTA_SAIDA = S.SEQ) OR (S.ES = 'E' AND F.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL)\n"
    "         WHERE S.SEQ IS NOT NULL) D\n"
    " WHERE NOT EXISTS (SELECT 1 FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR P, KARVO_PEC.ACERTO A\n"
    "                    WHERE A.ID_ACERTO = :id_acerto AND P.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
    "                      AND P.NUMERO_NOTA = D.DOCUMENTO AND P.SERIE = D.SERIE AND P.ESPECIE = D.ESPECIE)\n"
    "   AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.RECEBIMENTO_GADO R, KARVO_PEC.ACERTO A\n"
    "                    WHERE A.ID_ACERTO = :id_acerto AND R.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
    "                      AND R.NUMERO_NOTA = D.DOCUMENTO AND R.SERIE = D.SERIE AND R.ESPECIE = D.ESPECIE)\n"
    " ORDER BY D.ORDEM, D.SEQ";

// A product code starting with 'E' holds a cattle species id: 'E12' is sent as the receiving
// material of species 12, while '345' is sent as the number 345. The origin columns are filled
// only when the note is linked to another one through NOTA_FISCAL_CCE; ITEM_ORIGEM then keeps the
// code as stored, 'E12' included.
const char* const kItens =
    "SELECT CASE WHEN SUBSTR(I.CODIGO_PRODUTO, 1, 1) = 'E'\n"
    "            THEN (SELECT G.CODIGO_MATERIAL_RECEBIMENTO FROM KARVO_PEC.ESPECIE_GADO G\n"
    "                   WHERE G.ID_ESPECIE_GADO = TO_NUMBER(SUBSTR(I.CODIGO_PRODUTO, 2)))\n"
    "            ELSE TO_NUMBER(I.CODIGO_PRODUTO) END CODIGO_PRODUTO,\n"
    "       I.QUANTIDADE, I.VALOR_UNITARIO, I.TOTAL_ITEM VALOR_TOTAL,\n"
    "       TO_CHAR(O.NUMERO_DOCUMENTO) NF_ORIGEM, O.SERIE SERIE_ORIGEM,\n"
    "       CASE WHEN O.ID_NOTA_FISCAL IS NOT NULL THEN I.CODIGO_PRODUTO END ITEM_ORIGEM\n"
    "  FROM KARVO_NFE.ITEM_NOTA I\n"
    "  LEFT JOIN KARVO_NFE.NOTA_FISCAL_CCE C ON C.ID_NOTA_FISCAL_CCE = I.ID_NOTA_FISCAL\n"
    "  LEFT JOIN KARVO_NFE.NOTA_FISCAL O ON O.ID_NOTA_FISCAL = C.ID_NOTA_FISCAL\n"
    " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal\n"
    " ORDER BY I.ID_ITEM_NOTA";

}  // namespace

net::Json TAcertoPecuarista::Documento(const QString& AId_Acerto, const QString& AOperacao) {
    const QVariant id = AId_Acerto.toDouble();
    const hostdb::Params p{{"id_acerto", id}};
    auto dados = abre(session_, QString::fromUtf8(kDados), p);
    if (!dados->next()) throw std::runtime_error("Acerto não localizado, verifique!");
    net::Json acerto = linhaJson(*dados);
    // The typed values are numbers whatever the expression's type.
    for (const char* k : {"valor_total", "adiantamento", "saldo"})
        if (!acerto[k].is_number()) acerto[k] = 0;

    auto formas = abre(session_, QString::fromUtf8(kFormaPagamento), p);
    net::Json pagamentos = linhasJson(*formas);
    // A settlement without payment lines is refused here, before its documents are queried.
    if (pagamentos.empty()) throw std::runtime_error("Acerto não existe forma de pagamento");
    acerto["forma_pagamento"] = std::move(pagamentos);

    // Sources marked 'X' get type 'B' when the nature of operation contains 1901 or 2901, and
    // otherwise their fallback type. For example, a source 5 note with neither code becomes 'C' if
    // ACERTO_PESSOA_JURIDICA is 1, else 'N'. The settlement's own entry note (source 4) counts
    // only when ACERTO_NOTA_FISCAL has no row for it.
    auto docs = abre(session_, QString::fromUtf8(kDocumentos), p);
    net::Json documentos = net::Json::array();
    while (docs->next()) {
        net::Json d = linhaJson(*docs);
        // Read by position, so ID_NOTA_FISCAL must stay the first column of kDocumentos. It serves
        // only to fetch the items and is removed from the JSON sent.
        const QVariant nota = docs->value(0);
        d.erase("id_nota_fiscal");
        auto itens = abre(session_, QString::fromUtf8(kItens), {{"id_nota_fiscal", nota}});
        d["itens"] = linhasJson(*itens);
        documentos.push_back(std::move(d));
    }
    // Also reached when notes exist but each repeats a producer note or a cattle reception of the
    // order.
    if (documentos.empty()) throw std::runtime_error("Não foi encontrado documento para o acerto informado");
    acerto["documentos"] = std::move(documentos);

    net::Json envelope = integracao::TConexao::RetornaHeadJson(
        kRecurso, integracao::TConexao::RetornaOperacao(AOperacao), AId_Acerto);
    envelope["dados"] = std::move(acerto);
    return envelope;
}

namespace {

QString envia(hostdb::Session& session, const QString& AId_Acerto, const QString& AOperacao,
              const net::Json& envelope, const QString& AJsonRetorno) {
    // The status filled in by the request is dropped; callers judge the outcome by the returned
    // text alone.
    integracao::TConexao conexao(session);
    int status = 0;
    return conexao.RequestJson(integracao::kApiWebhooks, QStringLiteral("I"),
                               conexao.RetornaNomeServico(integracao::kApiWebhooks, kRecurso), AId_Acerto, envelope,
                               status, AOperacao, AJsonRetorno);
}

// Database errors carry their own message; the text of other exceptions is read as UTF-8, which
// keeps the accents of the messages thrown above.
QString textoDe(const std::exception& e) {
    if (const auto* h = dynamic_cast<const hostdb::Error*>(&e)) return h->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

QString TAcertoPecuarista::Post_AcertoPecuarista(const QString& AId_Acerto, const QString& AOperacao,
                                                 const QString& AJsonRetorno) {
    try {
        {
            // The inner block ends this connection object before the document is read; envia
            // creates its own.
            integracao::TConexao conexao(session_);
            if (!conexao.RecursoHabilitado(integracao::kApiWebhooks, kRecurso)) return QStringLiteral("OK");
        }
        // The document is built before envia runs, so a failure to build it sends nothing and
        // returns its text.
        return envia(session_, AId_Acerto, AOperacao, Documento(AId_Acerto, AOperacao), AJsonRetorno);
    } catch (const std::exception& e) {
        return textoDe(e);
    }
}

// A failure of the enabled check goes straight to the caller; only a failure to build the document
// is kept in erro.
WebhookAcerto PreparaWebhookAcerto(hostdb::Session& session, const QString& AId_Acerto, const QString& AOperacao) {
    WebhookAcerto w;
    w.id = AId_Acerto;
    w.operacao = AOperacao;
    {
        integracao::TConexao registro(session);
        w.ativo = registro.RecursoHabilitado(integracao::kApiWebhooks, kRecurso);
    }
    if (!w.ativo) return w;
    try {
        w.documento = TAcertoPecuarista(session).Documento(AId_Acerto, AOperacao);
    } catch (const std::exception& e) {
        w.erro = textoDe(e);
    }
    return w;
}

void EnviaWebhookAcerto(hostdb::Session& session, const WebhookAcerto& w) {
    if (!w.ativo) return;
    // A stored reason skips the request and is reported like a failed send. An empty erro
    // therefore has to mean that documento is ready.
    QString resultado = w.erro;
    if (resultado.isEmpty()) {
        try {
            resultado = envia(session, w.id, w.operacao, w.documento, QStringLiteral("N"));
        } catch (const std::exception& e) {
            resultado = textoDe(e);
        }
    }
    // Only the exact text "OK" counts as success; an empty answer is a failure too.
    if (resultado != QLatin1String("OK"))
        throw std::runtime_error(
            (QStringLiteral("Erro ao comunicar com o WebHooks \n") + integracao::textoFalha(resultado)).toStdString());
}

// Reads and sends without a pause, so a lock the caller already holds lasts through the request.
void EnviaWebhookAcerto(hostdb::Session& session, const QString& AId_Acerto, const QString& AOperacao) {
    EnviaWebhookAcerto(session, PreparaWebhookAcerto(session, AId_Acerto, AOperacao));
}

}  // namespace billing
