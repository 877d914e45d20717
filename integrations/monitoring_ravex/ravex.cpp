/*
 * Sends shipments, orders and vehicles to the trip-monitoring service as chains of requests, each
 * step taken only where the database holds no id from the service yet. The queries fill the
 * route's Q_ lists, the sequence methods test the ids in them, and the request methods work from
 * those same lists and the vSequencial fields, so both must be set before a call. Lists are read
 * again between steps so that later tests see what earlier steps stored. A step that returns false
 * ends its sequence at once, while f.vErro is a softer mark that Envia checks between its stages.
 */
#include "integrations/monitoring_ravex/ravex.h"

#include "packages/karvo_ven/peso_item_pedido.h"

#include <hostdb/hostdb.h>
#include <net/json.h>
#include <ui/guard.h>

#include <QLocale>
#include <QUrl>

#include <stdexcept>

namespace integracao::monitoramento::ravex {

namespace {

// The log and failure texts carry accents, so the literals are read as UTF-8 bytes rather than
// left to a default conversion.
QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// The factory builds a new RotaRavex on each call, so lists and current ids are not shared between
// two routes. The letter has to match the one openQuerys compares with layout_integracao, or the
// route would run with empty lists.
void instala() {
    registraRota(QChar('X'), [] { return std::make_unique<RotaRavex>(); });
}

// ---------------------------------------------------------------- helpers

Linhas consulta(hostdb::Session& s, const QString& sql, const hostdb::Params& params) {
    // Copies the whole result into memory before returning, so no cursor stays open while the
    // requests run and the rows can be walked more than once. Columns are stored under the names
    // the query reports, which is why the aliases in the SQL texts below are part of the contract
    // with the readers.
    auto q = s.prepare(sql);
    for (const auto& [nome, valor] : params) q->bind(nome, valor);
    q->execute();
    Linhas linhas;
    while (q->next()) {
        Linha l;
        for (int i = 0; i < q->columnCount(); ++i) l.define(q->column(i).name, q->value(i));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// Lets a caller read columns without testing for an empty result, by handing out one shared row
// without columns. Otherwise the reference points into the list passed in, so that list must
// outlive it: do not pass a temporary, nor refill the list while the reference is in use.
const Linha& primeira(const Linhas& l) {
    static const Linha nenhuma;
    return l.empty() ? nenhuma : l.front();
}

// Null becomes an empty string. Floating values are written with the fewest digits that still
// identify them and a decimal comma, never an exponent: 12.5 gives "12,5" and 1500.0 gives "1500".
// This form suits logs and keys; numbers that need a decimal point go through ponto.
QString texto(const QVariant& v) {
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QString t = QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
        return t.replace(u'.', u',');
    }
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        return v.toString();
    }
}

// Works on the finished text, so it turns every comma into a point, also in a value that was a
// string to begin with: "12,5" gives "12.5". Use it for numbers only.
QString ponto(const QVariant& v) { return texto(v).replace(u',', u'.'); }

// Null and unreadable values both come back empty, so a caller cannot tell them apart. A value
// that does not convert directly is tried once more as ISO text, and a plain date gets midnight as
// its time.
QString dataIso(const QVariant& v) {
    if (v.isNull()) return {};
    QDateTime d = v.toDateTime();
    if (!d.isValid()) d = QDateTime::fromString(v.toString(), Qt::ISODate);
    if (!d.isValid()) return {};
    return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

// The value is percent-encoded before it goes in, so a slash or a space in it cannot change the
// shape of the address: "12/A" becomes "12%2FA". Every occurrence of the marker is replaced, and
// the caller's url is untouched because it is passed by value.
QString substitui(QString url, const QString& marcador, const QString& valor) {
    return url.replace(marcador, QString::fromLatin1(QUrl::toPercentEncoding(valor)));
}

// The encoding covers the added value only; url must already be in its final form.
QString seguidoDe(const QString& url, const QString& valor) {
    return url + QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

RespostaRavex requisita(FrameMonitoramentoViagens& f, const QByteArray& metodo, const QString& url,
                        const QString& corpo) {
    const auto resp = f.Executa(metodo, url, corpo.toUtf8());
    const net::Json doc = net::parse(resp.texto);
    // JSON that parses but is not an object, such as a bare list or string, is raised as an
    // exception with the body as its message. Text that is not JSON does not throw here and goes
    // on to the success test.
    if (!doc.is_discarded() && !doc.is_object()) throw std::runtime_error(resp.texto.toStdString());
    RespostaRavex r;
    r.status = resp.status;
    r.texto = resp.texto;
    // Both conditions are needed: a 200 whose body lacks success true counts as a refusal, and so
    // does any other status, even one in the 2xx range.
    r.sucesso = resp.status == 200 && getCamposJsonString(resp.texto, QStringLiteral("success")) == QLatin1String("true");
    r.data = getCamposJsonString(resp.texto, QStringLiteral("data"));
    r.id = getCamposJsonString(resp.texto, QStringLiteral("id"));
    return r;
}

// The stopping variant of the registration check: it returns a usable record or leaves by
// exception, so code after the call need not test the record. The failure is logged first because
// the EAbort thrown here carries no text of its own.
RegistroIntegracao registroOuPara(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso,
                                  const QString& rotulo) {
    RegistroIntegracao r = f.ParametrosIntegracao(AIdAPI, ARecurso);
    if (!r.encontrado || r.usuario.isNull() || r.senha.isNull()) {
        f.Falha(999, rotulo, {}, u8("Autenticação Pendente"),
                u8("Atenção, recurso login não parametrizado no Console de Integração"));
        throw EAbort();
    }
    return r;
}

// Meant for a catch block. If the service answered, its body is reported; if the status is still
// 0, there was no answer and the exception's text is used instead. Both the stored request body
// and the log line pass through semSegredos, so keep that call when changing either. With
// marcaErro the run is flagged through vErro, which Envia tests before going on to its next stage.
void falhaRequisicao(FrameMonitoramentoViagens& f, const std::exception& e, const QString& corpo,
                     const QString& prefixo, const QString& sufixo, bool marcaErro) {
    const QString resposta = f.ultimaResposta.status ? f.ultimaResposta.texto : QString::fromUtf8(e.what());
    f.vStatusCode = f.ultimaResposta.status;
    f.vJsonEnvio = f.semSegredos(corpo);
    f.exibirLog(f.semSegredos(prefixo + resposta + sufixo), kVermelho);
    if (marcaErro) f.vErro = true;
}

// The variant that does not throw: it logs what is missing and returns true when the step cannot
// run. A record that was not found logs two failures, the login and the resource, while one found
// without user or password logs only the first.
bool RotaRavex::semCadastro(FrameMonitoramentoViagens& f, const RegistroIntegracao& r, double AIdAPI,
                            const QString& ARecurso, const QString& rotulo) {
    bool falhou = false;
    if (!r.encontrado || r.usuario.isNull() || r.senha.isNull()) {
        f.Falha(999, rotulo, {}, u8("Autenticação Pendente"),
                u8("Atenção, recurso login não parametrizado no Console de Integração"));
        falhou = true;
    }
    if (!r.encontrado) {
        f.Falha(999, rotulo, {}, u8("Recurso Pendente"),
                u8("Atenção, recurso ") + ARecurso + u8(" não parametrizado na API ") +
                    QString::number(AIdAPI, 'f', 0) + u8(", verifique no console de Integração."));
    }
    return falhou;
}

// ---------------------------------------------------------------- queries

namespace {

// The note totals are separate subqueries, so several notes cannot multiply the trip row; without
// notes they are null. Passing 0 as :empresa switches the company filter off. A cancelled
// shipment, a transshipment or one with a returned note yields no row, which Envia takes as
// nothing to send. A missing monitoring id is turned into '0', the value Envia tests for.
const char* const kViagemFaturada = R"(
SELECT R.SEQUENCIAL_ROMANEIO IDENTIFICADOR, R.DATA_SAIDA ESTIMATIVAINICIO, R.DATA_SAIDA + 1 ESTIMATIVAFIM,
       0 TEMPERATURAMINIMA, 0 TEMPERATURAMAXIMA, 'DIS' TIPO,
       (SELECT SUM(NS.PESO_BRUTO) FROM KARVO_MAT.NOTA_SAIDA NS
         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) PESOBRUTOTOTAL,
       (SELECT SUM(NS.PESO_LIQUIDO) FROM KARVO_MAT.NOTA_SAIDA NS
         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) PESOLIQUIDOTOTAL,
       (SELECT SUM(NS.VALOR_TOTAL) FROM KARVO_MAT.NOTA_SAIDA NS
         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) VALOR,
       (SELECT SUM(NS.QUANTIDADE_VOLUMES) FROM KARVO_MAT.NOTA_SAIDA NS
         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) QUANTIDADECAIXAS,
       R.KM_FINAL KMESTIMADO, 0 DIVISAOEMPRESARIAL, 0 ORIGEMID, 0 DESTINOID,
       0 TABELAFRETEID, 0 MOTORISTAID, PA.ID_EMBARCADOR_RAVEX, PA.ID_EMPRESA_RAVEX UNIDADEID,
       PR.ID_INTEGRACAO_RAVEX COOPERATIVAID, PR.ID_INTEGRACAO_RAVEX TRANSPORTADORAID,
       EQ.ID_INTEGRACAO_RAVEX VEICULOID, 0 VIAGEMPLANEJADAID, 0 PROJETOID,
       NVL(R.ID_VIAGEM_MONITORAMENTO, '0') ID_MONITORAMENTO
  FROM KARVO_VEN.ROMANEIO R
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN KARVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
  LEFT JOIN KARVO_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = EQ.CODIGO_PROPRIETARIO
  LEFT JOIN KARVO_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA
 WHERE R.SEQUENCIAL_ROMANEIO = :romaneio
   AND (:empresa = 0 OR R.CODIGO_EMPRESA = :empresa)
   AND NVL(R.TRANSBORDO_CARGA, 0) = 0
   AND NVL(R.SITUACAO, ' ') <> 'C'
   AND NOT EXISTS (SELECT 1 FROM KARVO_VEN.PEDIDO P
                     JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                     JOIN KARVO_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
                    WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO))";

// The delivery place's city and state where it has one, else the client's.
const char* const kEntregas = R"(
SELECT 1 QUANTIDADEESTIMADANOTASFISCAIS,
       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN NVL(LE.LATITUDE, CL.LATITUDE)
            ELSE CL.LATITUDE END LATITUDE,
       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN NVL(LE.LONGITUDE, CL.LONGITUDE)
            ELSE CL.LONGITUDE END LONGITUDE,
       NULL DATAESTIMADAINICIOENTREGA, NULL DATAESTIMADAFIMENTREGA, NULL AGENDAMENTODATAHORA,
       (SELECT SUM(NS.PESO_BRUTO) FROM KARVO_MAT.NOTA_SAIDA NS
         WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO_BRUTO,
       (SELECT SUM(NS.PESO_LIQUIDO) FROM KARVO_MAT.NOTA_SAIDA NS
         WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO_LIQUIDO,
       0 CUBAGEM, TC.DESCRICAO TIPOCLIENTE,
       NVL(NVL(LE.CIDADE, LC.NOME), CL.CIDADE) || '/' || NVL(LC.UF, CL.UF) CIDADE,
       NVL(LE.BAIRRO, CL.BAIRRO) BAIRRO, CL.ID_INTEGRACAO_RAVEX PONTOREFERENCIAID,
       P.SEQUENCIAL_PEDIDO, P.ID_ENTREGA_MONITORAMENTO
  FROM KARVO_VEN.PEDIDO P
  JOIN KARVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
  LEFT JOIN KARVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN KARVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
  LEFT JOIN KARVO_FIN.CIDADE LC ON LC.CODIGO_CIDADE = LE.CODIGO_CIDADE
  LEFT JOIN KARVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = CL.SEQUENCIAL_TIPO_CLIENTE
 WHERE P.SEQUENCIAL_ROMANEIO = :romaneio
   AND (:empresa = 0 OR R.CODIGO_EMPRESA = :empresa)
   AND NVL(R.SITUACAO, ' ') <> 'C'
 ORDER BY NVL(P.ORDEM_CARREGAMENTO, 0) DESC, P.SEQUENCIAL_PEDIDO)";

// The authorised e-documents of the shipment's outgoing notes, with the
// authorised CT-e of the note's order where there is one.
const char* const kNotasFiscais = R"(
SELECT 1 SEQUENCIA, 'E' TIPOOCORRENCIA, NF.NUMERO_DOCUMENTO NUMERO, NF.SERIE,
       SUM(NF.PESO_BRUTO) PESOBRUTO, SUM(NF.PESO_LIQUIDO) PESOLIQUIDO, SUM(NF.VALOR_TOTAL) VALOR,
       SUM(NF.VOLUMES_QUANTIDADE) QUANTIDADECAIXAS, C.NUMERO_DOCUMENTO NUMEROCTE, C.DATA_EMISSAO DATAEMISSAOCTE,
       NVL(C.VALOR_TOTAL_CARGA, 0) VALORCTE, PA.ID_EMBARCADOR_RAVEX REMETENDEID,
       SUM(NF.VOLUMES_QUANTIDADE) QUANTIDADEESTIMADAITENS, R.ID_VIAGEM_MONITORAMENTO, NS.SEQUENCIAL_NOTA_SAIDA,
       P.ID_ENTREGA_MONITORAMENTO NUMEROPEDIDO, NF.ID_INTEGRACAO_MONITORAMENTO ID_MONITORAMENTO_NOTA,
       NF.ID_NOTA_FISCAL
  FROM KARVO_VEN.ROMANEIO R
  JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
                         AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
  JOIN KARVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND NF.SITUACAO = 'A'
  LEFT JOIN KARVO_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN (SELECT VP.SEQUENCIAL_PEDIDO, MAX(CT.ID_CTE) ID_CTE
               FROM KARVO_FIS.CTE_VIAGEM_PEDIDO VP
               JOIN KARVO_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
               JOIN KARVO_FIS.CTE CT ON CT.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO AND CT.SITUACAO = 'A'
              GROUP BY VP.SEQUENCIAL_PEDIDO) CV ON CV.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  LEFT JOIN KARVO_FIS.CTE C ON C.ID_CTE = CV.ID_CTE
 WHERE R.SEQUENCIAL_ROMANEIO = :romaneio
   AND (:empresa = 0 OR R.CODIGO_EMPRESA = :empresa)
   AND NVL(R.SITUACAO, ' ') <> 'C'
 GROUP BY NF.NUMERO_DOCUMENTO, NF.SERIE, C.NUMERO_DOCUMENTO, C.DATA_EMISSAO, C.VALOR_TOTAL_CARGA,
          PA.ID_EMBARCADOR_RAVEX, R.ID_VIAGEM_MONITORAMENTO, NS.SEQUENCIAL_NOTA_SAIDA, P.ID_ENTREGA_MONITORAMENTO,
          NF.ID_INTEGRACAO_MONITORAMENTO, NF.ID_NOTA_FISCAL
 ORDER BY NF.NUMERO_DOCUMENTO, NF.SERIE, NF.ID_NOTA_FISCAL)";

// For items in KG the quantity already is the weight; for other units the gross weight is quantity
// times the product's weight, so 12 units of 2.5 give 30. The join to PRODUTO is an inner one, so
// an item whose code is not registered there does not appear in the result.
const char* const kItensNotasFiscais = R"(
SELECT I.ID_ITEM_NOTA, I.CODIGO_PRODUTO REFERENCIAITEM, I.DESCRICAO DESCRICAOITEM, I.UNIDADE,
       I.VALOR_UNITARIO VALORUNITARIO, I.QUANTIDADE_VOLUMES QUANTIDADE,
       CASE WHEN UPPER(I.UNIDADE) = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE * PR.PESO_BRUTO END PESOBRUTO,
       CASE WHEN UPPER(I.UNIDADE) = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE * PR.PESO_BRUTO END PESOLIQUIDO,
       I.ID_INTEGRACAO_MONITORAMENTO, I.ID_NOTA_FISCAL, PR.ID_INTEGRACAO_RAVEX PRODUTOID
  FROM KARVO_NFE.ITEM_NOTA I
  JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
  JOIN KARVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
  JOIN KARVO_VEN.PRODUTO PR ON PR.CODIGO_PRODUTO = I.CODIGO_PRODUTO
 WHERE I.ID_NOTA_FISCAL = :nota
   AND R.SEQUENCIAL_ROMANEIO = :romaneio
   AND (:empresa = 0 OR R.CODIGO_EMPRESA = :empresa)
   AND NVL(R.SITUACAO, ' ') <> 'C'
 ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_NOTA)";

// The order with the client the goods go to and its delivery place; the
// state, the city and their ids are the place's when the place has a state.
const char* const kPedido = R"(
SELECT P.SEQUENCIAL_PEDIDO, P.DATA_ENTREGA, P.DATA_EMISSAO,
       (SELECT SUM(%1) FROM KARVO_VEN.ITEM_PEDIDO I
          LEFT JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR,
       P.OBSERVACAO, CL.CODIGO_CLIENTE, CL.CGC, CL.INSCRICAO_ESTADUAL, CL.RAZAO_SOCIAL, CL.E_MAIL, CL.CONTATO,
       KARVO_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(CL.ID_ENTIDADE) TELEFONE,
       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL
            THEN LE.ENDERECO || CASE WHEN LE.NUMERO IS NOT NULL THEN ', ' || LE.NUMERO END
            ELSE CL.ENDERECO || CASE WHEN CL.NUMERO IS NOT NULL THEN ', ' || CL.NUMERO END END ENDERECO,
       NVL(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.BAIRRO ELSE CL.BAIRRO END, ' ') BAIRRO,
       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.CEP ELSE CL.CEP END CEP,
       NVL(NVL(LE.LONGITUDE, CL.LONGITUDE), 0) LONGITUDE, NVL(NVL(LE.LATITUDE, CL.LATITUDE), 0) LATITUDE,
       CASE WHEN LC.UF IS NOT NULL THEN LC.UF ELSE CL.UF END UF,
       CASE WHEN LC.UF IS NOT NULL THEN NVL(LE.CIDADE, LC.NOME) ELSE CL.CIDADE END CIDADE,
       CASE WHEN LC.UF IS NOT NULL THEN LE.ID_CIDADE_RAVEX ELSE CL.ID_CIDADE_RAVEX END ID_CIDADE_RAVEX,
       CASE WHEN LC.UF IS NOT NULL THEN LE.ID_UF_RAVEX ELSE CL.ID_UF_RAVEX END ID_UF_RAVEX,
       CASE WHEN LC.UF IS NOT NULL THEN 'localEntrega' ELSE 'cliente' END IDENTIFICAUF,
       P.SEQUENCIAL_LOCAL_ENTREGA, TC.ID_INTEGRACAO_RAVEX GRUPOREFERENCIAID,
       CL.ID_INTEGRACAO_RAVEX PONTOREFERENCIAID, P.ID_INTEGRACAO_RAVEX PED_INTEGRACAO_RAVEX,
       TC.DESCRICAO DESCRICAO_TIPO_CLIENTE
  FROM KARVO_VEN.PEDIDO P
  JOIN KARVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)
  JOIN KARVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = CL.SEQUENCIAL_TIPO_CLIENTE
  LEFT JOIN KARVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
  LEFT JOIN KARVO_FIN.CIDADE LC ON LC.CODIGO_CIDADE = LE.CODIGO_CIDADE
 WHERE P.CODIGO_EMPRESA = :empresa
   AND P.SEQUENCIAL_PEDIDO = :pedido)";

// The left join keeps a client whose type is missing, with a null type id. The client code comes
// from kPedido, so it is the one the goods go to when the order names a separate client for that.
const char* const kValidaClienteRavex = R"(
SELECT CL.CODIGO_CLIENTE, CL.SEQUENCIAL_TIPO_CLIENTE, CL.ID_INTEGRACAO_RAVEX CLIENTE_INTEGRACAO_RAVEX,
       TC.ID_INTEGRACAO_RAVEX TIPO_CLIENTE_INTEGRACAO_RAVEX
  FROM KARVO_FIN.CLIENTE CL
  LEFT JOIN KARVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = CL.SEQUENCIAL_TIPO_CLIENTE
 WHERE CL.CODIGO_CLIENTE = :cliente)";

// TOTAL_REGISTRO counts the order's items in their own table, without the join to PRODUTO that the
// rows must pass. It can therefore exceed the number of rows, and EnviaPedido compares the two
// before it records the order as integrated.
const char* const kItemPedido = R"(
SELECT I.QUANTIDADE, I.VALOR_UNITARIO, I.SEQUENCIAL_ITEM_PEDIDO, I.ID_INTEGRACAO_RAVEX ITEM_INTEGRACAO_RAVEX,
       P.ID_INTEGRACAO_RAVEX PED_INTEGRACAO_RAVEX, PR.ID_INTEGRACAO_RAVEX PROD_INTEGRACAO_RAVEX,
       PR.CODIGO_PRODUTO, PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, PR.UNIDADE_MEDIDA_INDEA, PR.PESO_BRUTO,
       PR.PESO_LIQUIDO,
       (SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO X WHERE X.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) TOTAL_REGISTRO
  FROM KARVO_VEN.ITEM_PEDIDO I
  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
  JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE P.CODIGO_EMPRESA = :empresa
   AND I.SEQUENCIAL_PEDIDO = :pedido
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO)";

// The fleet type's capacity: weight in kilograms, cubage in cubic metres.
const char* const kTipoVeiculo = R"(
SELECT PR.CNPJ_CPF, PR.ID_INTEGRACAO_RAVEX TRANSPORTADORID, TF.ID_INTEGRACAO_RAVEX TIPOVEICULOID,
       V.NUMERO_PATRIMONIO FROTA, V.NUMERO_PLACA, TF.CAPACIDADE_KG PESO, TF.CAPACIDADE_M3 CUBAGEM,
       (SELECT MAX(X.TARA_KG) FROM KARVO_FRO.V_EQUIPAMENTO X WHERE X.CODIGO_TIPO = TF.CODIGO_TIPO) TARA,
       TF.CODIGO_TIPO, PR.DESCRICAO NOME, PR.CODIGO_PROPRIETARIO, TF.ID_INTEGRACAO_RAVEX
  FROM KARVO_FRO.V_EQUIPAMENTO V
  JOIN KARVO_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = V.CODIGO_PROPRIETARIO
  JOIN KARVO_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = V.CODIGO_TIPO
 WHERE V.CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO)";

// Unlike kTipoVeiculo, which takes the highest tare among vehicles of the type, this one reads the
// vehicle's own. TIPO_RODADO is reduced to two values: 2 and 5 give 2, and anything else, null
// included, gives 3. A vehicle without its owner or fleet type yields no row.
const char* const kVeiculo = R"(
SELECT PR.ID_INTEGRACAO_RAVEX TRANSPORTADORID, TF.ID_INTEGRACAO_RAVEX TIPOVEICULOID, V.NUMERO_PATRIMONIO FROTA,
       V.NUMERO_PLACA PLACA, TF.CAPACIDADE_KG PESO, TF.CAPACIDADE_M3 CUBAGEM, V.TARA_KG TARA,
       CASE WHEN V.TIPO_RODADO IN (2, 5) THEN 2 ELSE 3 END TIPO_RODADO, PR.ID_INTEGRACAO_RAVEX,
       PR.CODIGO_PROPRIETARIO, PR.CNPJ_CPF, V.CODIGO_EQUIPAMENTO, V.ID_INTEGRACAO_RAVEX EQUIPAMENTOID
  FROM KARVO_FRO.V_EQUIPAMENTO V
  JOIN KARVO_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = V.CODIGO_PROPRIETARIO
  JOIN KARVO_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = V.CODIGO_TIPO
 WHERE V.CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO)";

}  // namespace

// Fills the lists of one process and leaves the others as they were. Under another layout it
// returns without touching anything, so the lists then keep their former content. The order
// process binds vSequencialPedido, which the caller must set first.
void RotaRavex::openQuerys(FrameMonitoramentoViagens& f, const QString& vProcesso) {
    if (f.layout_integracao != QLatin1String("X")) return;
    hostdb::Session& s = f.sessao();
    if (vProcesso == QLatin1String("EnviaPedidoRavex")) {
        Q_Pedido = consulta(s, QString::fromUtf8(kPedido).arg(hostdb::packages::karvo_ven::ValorItemPedido()),
                            {{"empresa", f.vCodigoEmpresa}, {"pedido", vSequencialPedido}});
        for (Linha& l : Q_Pedido) {
            // Digits only: the telephone's first 20, the postal code's first 10.
            const auto digitos = [](const QVariant& v, int n) {
                QString d;
                for (QChar c : v.toString())
                    if (c.isDigit()) d += c;
                // The cut comes after the filter, so punctuation does not use up the length:
                // "78.000-000" gives all eight digits.
                return d.left(n);
            };
            l.define(QStringLiteral("TELEFONE"), digitos(l["TELEFONE"], 20));
            l.define(QStringLiteral("CEP"), digitos(l["CEP"], 10));
        }
        // Without an order the code is bound as null, which equals nothing in SQL, so the client
        // list comes back empty and both codes become 0. With an order there is a client row too,
        // since kPedido joins the client with an inner join; EnviaPedido relies on this when it
        // calls front().
        const QVariant cliente = Q_Pedido.empty() ? QVariant() : Q_Pedido.front()["CODIGO_CLIENTE"];
        Q_ValidaClienteRavex = consulta(s, QString::fromUtf8(kValidaClienteRavex), {{"cliente", cliente}});
        vCodigoCliente = Q_ValidaClienteRavex.empty() ? 0 : Q_ValidaClienteRavex.front()["CODIGO_CLIENTE"].toDouble();
        vSequencialTipoCliente =
            Q_ValidaClienteRavex.empty() ? 0 : Q_ValidaClienteRavex.front()["SEQUENCIAL_TIPO_CLIENTE"].toDouble();
    } else if (vProcesso == QLatin1String("MonitoramentoRavex")) {
        const hostdb::Params p{{"romaneio", f.vSequencialRomaneio}, {"empresa", f.vCodigoEmpresa}};
        Q_ViagemFaturada = consulta(s, QString::fromUtf8(kViagemFaturada), p);
        Q_Entregas = consulta(s, QString::fromUtf8(kEntregas), p);
        // Numbers the deliveries from 1 in query order, which is descending loading order: with
        // loading positions 1, 2 and 3, the order loaded third gets SEQUENCIA 1. The number is
        // stored in the row, so it survives when Envia narrows the list to a single delivery.
        int n = 0;
        for (Linha& l : Q_Entregas) l.define(QStringLiteral("SEQUENCIA"), ++n);
        Q_NotasFiscais = consulta(s, QString::fromUtf8(kNotasFiscais), p);
    }
}

// Binds vSequencialNota, so the note must be chosen before the call. Items are numbered over the
// full list, registered ones included; a pending third item keeps the number 3 even when it is
// sent alone.
void RotaRavex::abreItensNotasFiscais(FrameMonitoramentoViagens& f) {
    Q_ItensNotasFiscais = consulta(
        f.sessao(), QString::fromUtf8(kItensNotasFiscais),
        {{"nota", vSequencialNota}, {"romaneio", f.vSequencialRomaneio}, {"empresa", f.vCodigoEmpresa}});
    int n = 0;
    for (Linha& l : Q_ItensNotasFiscais) {
        ++n;
        l.define(QStringLiteral("SEQUENCIA"), n);
        l.define(QStringLiteral("PRIORIDADE"), n);
    }
}

// Reads the items of the order in vSequencialPedido. EnviaPedido calls it twice, before the
// products and again before the items, because the rows also carry the ids of the product and the
// order.
void RotaRavex::abreItemPedido(FrameMonitoramentoViagens& f) {
    Q_ItemPedido = consulta(f.sessao(), QString::fromUtf8(kItemPedido),
                            {{"empresa", f.vCodigoEmpresa}, {"pedido", vSequencialPedido}});
}

void RotaRavex::CarregaDados(FrameMonitoramentoViagens& f) { openQuerys(f, QStringLiteral("MonitoramentoRavex")); }

// ---------------------------------------------------------------- sequences

bool RotaRavex::Envia(FrameMonitoramentoViagens& f, double AIdAPI) {
    // Goes through trip, deliveries and notes in that order. The result is false only where a step
    // returned false or there was no trip to send; a run stopped by vErro returns true, so callers
    // who need to know about such an error must look at the flag.
    openQuerys(f, QStringLiteral("MonitoramentoRavex"));
    if (Q_ViagemFaturada.empty()) {
        // A trip of empty members would be registered.
        f.Falha(999, u8("localizarViagemFaturadaIdentificador"), {}, u8("Viagem Faturada Pendente"),
                u8("Atenção! Romaneio ") + f.chave() +
                    u8(" sem viagem a integrar: cancelado, de transbordo ou com nota devolvida"));
        return false;
    }
    if (!localizarViagemFaturadaIdentificador(f, AIdAPI, u8("localizarViagemFaturadaIdentificador"))) return false;
    // The id is read after the look-up and not before it, and the list is tested for rows again
    // because the look-up ran in between. Null, empty and "0" all mean that the trip has yet to be
    // registered; the "0" comes from the query's NVL.
    const QVariant idMonitoramento = Q_ViagemFaturada.empty() ? QVariant() : Q_ViagemFaturada.front()["ID_MONITORAMENTO"];
    if (vazio(idMonitoramento) || texto(idMonitoramento) == QLatin1String("0")) {
        if (!enviarViagemFaturada(f, AIdAPI, u8("enviarViagemFaturada"))) return false;
    } else {
        f.exibirLog(u8("Viagem já está integrado com Ravex"), kDestaque);
    }
    if (f.vErro) return true;

    openQuerys(f, QStringLiteral("MonitoramentoRavex"));
    // The walk needs its own copy: Q_Entregas is replaced by a single row inside the loop, and
    // assigning to a vector that is being iterated would invalidate the iterators.
    const Linhas entregas = Q_Entregas;
    for (const Linha& e : entregas) {
        vSequencialPedido = e["SEQUENCIAL_PEDIDO"].toDouble();
        const QString pedido = QString::number(vSequencialPedido, 'f', 0);
        f.exibirLog(u8("Localizando Entrega: ") + pedido, kPreto);
        if (!localizarEntrega(f, AIdAPI, u8("localizarEntrega"))) return false;
        f.exibirLog(u8("Enviando Entrega"), kPreto);
        // An error marked during the look-up skips the send of this delivery but not the walk
        // itself. If the flag is still set after the loop, the test there ends the run before any
        // note is sent.
        if (!vazio(e["ID_ENTREGA_MONITORAMENTO"]) || f.vErro) {
            f.exibirLog(vSequencialPedido == 0 ? u8("Entrega já está integrado com Ravex")
                                               : u8("Entrega do pedido: ") + pedido + u8(" já está integrado com Ravex"),
                        kDestaque);
            continue;
        }
        f.exibirLog(u8("Entrega do pedido: ") + pedido, kPreto);
        // The delivery the request reads is the one walked.
        Q_Entregas = {e};
        const bool ok = enviarEntrega(f, AIdAPI, u8("enviarEntregas"));
        // The full list is put back before the result is tested, so a failed request does not
        // leave the route holding one delivery.
        Q_Entregas = entregas;
        if (!ok) return false;
    }
    if (f.vErro) return true;

    // The note rows carry the trip's and the delivery's monitoring ids, so they have to be read
    // after those two stages, or the notes would go out with the ids as they stood at the start.
    openQuerys(f, QStringLiteral("MonitoramentoRavex"));
    f.exibirLog(u8("Enviando Notas Fiscais"), kPreto);
    // An index is used because the send refills Q_NotasFiscais in mid-walk; the size is tested
    // afresh on each pass, and the current note is copied since a reference would not survive the
    // refill. Going back to the second note can bring a registered one round again, and those of
    // its items that have an id are then only logged.
    for (std::size_t i = 0; i < Q_NotasFiscais.size();) {
        const Linha nota = Q_NotasFiscais[i];
        const QString documento =
            u8("Nota Fiscal Documento: ") + texto(nota["NUMERO"]) + u8(" Série: ") + texto(nota["SERIE"]);
        // Must be set before the branches: abreItensNotasFiscais binds this field to pick the
        // note's items.
        vSequencialNota = nota["ID_NOTA_FISCAL"].toDouble();
        if (vazio(nota["ID_MONITORAMENTO_NOTA"])) {
            f.exibirLog(documento, kPreto);
            if (!enviarNotasFiscais(f, AIdAPI, u8("enviarNotasFiscais"))) return false;
            // The request read the notes again: the walk goes on from the second.
            i = 1;
            continue;
        }
        f.exibirLog(documento + u8(" já está integrado com Ravex"), kDestaque);
        // A registered note can still have items without an id, for instance when an earlier run
        // stopped partway, so its items are checked one by one instead of the note being passed
        // over.
        abreItensNotasFiscais(f);
        f.exibirLog(u8("Verificando Itens Pendentes de Nota Fiscal Integrada"), kPreto);
        const Linhas itens = Q_ItensNotasFiscais;
        for (std::size_t j = 0; j < itens.size(); ++j) {
            const QString item = texto(itens[j]["ID_ITEM_NOTA"]);
            if (!vazio(itens[j]["ID_INTEGRACAO_MONITORAMENTO"])) {
                f.exibirLog(u8("Item Nota Fiscal: ") + item + u8(" já está integrado com Ravex"), kDestaque);
                continue;
            }
            vSequencialItemNota = itens[j]["ID_ITEM_NOTA"].toDouble();
            f.exibirLog(u8("Item Nota Fiscal: ") + item, kPreto);
            // The list is narrowed to the item being sent and restored straight after, as with the
            // deliveries. The index walk runs over the copy, so neither assignment affects it.
            Q_ItensNotasFiscais = {itens[j]};
            const bool ok = enviarItensNotasFiscais(f, AIdAPI, u8("enviarItensNotasFiscais"));
            Q_ItensNotasFiscais = itens;
            if (!ok) return false;
        }
        ++i;
    }
    f.exibirLog(u8("Notas Fiscal Concluída"), kVerde);
    return true;
}

// This route has nothing to do here and answers success without sending a request.
bool RotaRavex::Resolve(FrameMonitoramentoViagens&, double) { return true; }

bool RotaRavex::Cancela(FrameMonitoramentoViagens& f, double AIdAPI) {
    return cancelarViagemFaturada(f, AIdAPI, u8("cancelarViagemFaturada"));
}

bool RotaRavex::EnviaPedido(FrameMonitoramentoViagens& f, double AIdAPI) {
    // The orders come from the numbers stored in CLAUSULA_IN under key 1, so they have to be there
    // before the call; with none, the method returns true having done nothing. Orders are handled
    // one at a time, and the first failure leaves the remaining ones unsent.
    const Linhas pedidos =
        consulta(f.sessao(), QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO FROM KARVO_VEN.PEDIDO P "
                                            " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C "
                                            "                                WHERE C.CHAVE = 1) "
                                            " ORDER BY P.SEQUENCIAL_PEDIDO"));
    for (const Linha& p : pedidos) {
        vSequencialPedido = p["SEQUENCIAL_PEDIDO"].toDouble();
        const QString pedido = QString::number(vSequencialPedido, 'f', 0);
        f.exibirLog(u8("Integrando Pedido ") + pedido + u8("..."), kPreto);
        openQuerys(f, QStringLiteral("EnviaPedidoRavex"));
        if (Q_Pedido.empty()) {
            // Without its client and client type there is nothing to register.
            f.Falha(999, u8("enviarPedido"), {}, u8("Envio de Pedido Pendente"),
                    u8("Atenção! Pedido ") + pedido +
                        u8(" não encontrado na empresa, ou seu cliente sem tipo de cliente, verifique o cadastro"));
            return false;
        }
        // The order of the steps follows what each record refers to: client type, state and city,
        // client, products, the order, and then its items. Moving one forward would send it before
        // the ids it depends on are known.
        if (vazio(Q_ValidaClienteRavex.front()["TIPO_CLIENTE_INTEGRACAO_RAVEX"]) &&
            !enviarGrupoReferencia(f, AIdAPI, u8("enviarGrupoReferencia")))
            return false;

        openQuerys(f, QStringLiteral("EnviaPedidoRavex"));
        // A city id already present skips both look-ups, even if the state id is empty. Otherwise
        // the state comes first and the rows are read again, so the second city test works on
        // current data and ObterCidade runs only if the city is still without an id.
        if (vazio(Q_Pedido.front()["ID_CIDADE_RAVEX"])) {
            if (vazio(Q_Pedido.front()["ID_UF_RAVEX"])) {
                if (!ObterEstado(f, AIdAPI, u8("obterEstado"))) return false;
                openQuerys(f, QStringLiteral("EnviaPedidoRavex"));
            }
            if (vazio(Q_Pedido.front()["ID_CIDADE_RAVEX"]) && !ObterCidade(f, AIdAPI, u8("obterCidade"))) return false;
        } else {
            f.exibirLog(u8("Cidade e Estado já parametrizados..."), kPreto);
        }

        if (vazio(Q_ValidaClienteRavex.front()["CLIENTE_INTEGRACAO_RAVEX"])) {
            // Read again because the state and city steps may have stored ids since the last read,
            // and the client's registration should start from rows that include them.
            openQuerys(f, QStringLiteral("EnviaPedidoRavex"));
            if (!enviarPontoReferencia(f, AIdAPI, u8("enviarPontoReferencia"))) return false;
        }

        abreItemPedido(f);
        const Linhas itens = Q_ItemPedido;
        for (const Linha& item : itens) {
            if (!vazio(item["PROD_INTEGRACAO_RAVEX"])) continue;
            vSequencialProduto = item["SEQUENCIAL_PRODUTO"].toDouble();
            // A product of several items is registered once.
            const QVariant registrado = f.sessao().scalar(
                QStringLiteral("SELECT ID_INTEGRACAO_RAVEX FROM KARVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :p"),
                {{"p", vSequencialProduto}});
            // The rows in itens were read before the walk, so they still show no id for a product
            // sent a moment ago. If items 1 and 3 share a product, only this fresh read of the
            // table stops item 3 from sending it a second time.
            if (!vazio(registrado)) continue;
            Q_ItemPedido = {item};
            const bool ok = enviarProdutos(f, AIdAPI, u8("enviarProdutos"));
            Q_ItemPedido = itens;
            if (!ok) return false;
        }

        openQuerys(f, QStringLiteral("EnviaPedidoRavex"));
        // An order that already has its id is not sent again, but its items are still checked
        // below, so a run that broke off after the order can be completed later.
        if (vazio(Q_Pedido.front()["PED_INTEGRACAO_RAVEX"]) && !enviarPedido(f, AIdAPI, u8("enviarPedido")))
            return false;

        abreItemPedido(f);
        const Linhas itensPedido = Q_ItemPedido;
        // Counts items that had an id already as well as those sent now; a failed send leaves the
        // method before the count.
        int contados = 0;
        for (const Linha& item : itensPedido) {
            if (vazio(item["ITEM_INTEGRACAO_RAVEX"])) {
                vSequencialItemPedido = item["SEQUENCIAL_ITEM_PEDIDO"].toDouble();
                Q_ItemPedido = {item};
                const bool ok = enviarItensPedido(f, AIdAPI, u8("enviarItensPedido"));
                Q_ItemPedido = itensPedido;
                if (!ok) return false;
            }
            ++contados;
        }
        const int total = itensPedido.empty() ? 0 : itensPedido.front()["TOTAL_REGISTRO"].toInt();
        // The order is recorded only when every item in the table was covered. With five items,
        // one of them lacking its product, the walk counts 4 against a total of 5 and no record is
        // written. With no rows at all both sides are 0 and the order counts as complete.
        if (contados == total) {
            hostdb::Session& s = f.sessao();
            const Linhas integracao = consulta(
                s, QStringLiteral("SELECT ID_PEDIDO_INTEGRACAO, SITUACAO_INTEGRACAO FROM KARVO_VEN.PEDIDO_INTEGRACAO "
                                  " WHERE SEQUENCIAL_PEDIDO = :p ORDER BY ID_PEDIDO_INTEGRACAO"),
                {{"p", vSequencialPedido}});
            // Looks only at the record with the lowest id. None means an insert, a status other
            // than 'E' an update, and 'E' is left alone, so repeating a finished order adds no
            // second row.
            if (integracao.empty()) {
                s.execute(QStringLiteral("INSERT INTO KARVO_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, "
                                         "SEQUENCIAL_PEDIDO, SITUACAO_PEDIDO, SITUACAO_INTEGRACAO, NOME_ARQUIVO) "
                                         "VALUES (KARVO_VEN.SQ_PEDIDO_INTEGRACAO.NEXTVAL, :p, 'F', 'E', 'API')"),
                          {{"p", vSequencialPedido}});
            } else if (integracao.front()["SITUACAO_INTEGRACAO"].toString() != QLatin1String("E")) {
                s.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO_INTEGRACAO SET SITUACAO_INTEGRACAO = 'E' "
                                         " WHERE ID_PEDIDO_INTEGRACAO = :id"),
                          {{"id", integracao.front()["ID_PEDIDO_INTEGRACAO"]}});
            }
            f.exibirLog(u8("Pedido ") + pedido + u8(" integrado com sucesso..."), kVerde);
        }
        f.exibirLog(QString(36, u'.'), kPreto);
    }
    return true;
}

bool RotaRavex::EnviaCarga(FrameMonitoramentoViagens& f, double AIdAPI) {
    // The same parameter serves all the vehicle queries below, so the fleet type, owner and
    // vehicle belong to one piece of equipment.
    const hostdb::Params equipamento{{"CODIGO_EQUIPAMENTO", f.vCodigoEquipamento}};
    Q_TipoVeiculo = consulta(f.sessao(), QString::fromUtf8(kTipoVeiculo), equipamento);
    if (Q_TipoVeiculo.empty()) {
        // No vehicle handed over, or one without its owner or fleet type.
        f.Falha(999, u8("enviarTipoVeiculo"), {}, u8("Veículo não encontrado"),
                u8("Atenção! Veículo ") + texto(f.vCodigoEquipamento) +
                    u8(" não encontrado, ou sem proprietário ou tipo de frota, verifique o cadastro"));
        return false;
    }
    if (vazio(Q_TipoVeiculo.front()["ID_INTEGRACAO_RAVEX"]) &&
        !enviarTipoVeiculo(f, AIdAPI, u8("enviarTipoVeiculo")))
        return false;

    // Read after the fleet type was handled, because the row includes the type's id at the service
    // as TIPOVEICULOID.
    Q_Veiculo = consulta(f.sessao(), QString::fromUtf8(kVeiculo), equipamento);
    // Cleared before the look-up, so that a true left by an earlier run cannot pass for a carrier
    // found now.
    f.vExisteTransportadora = false;
    if (Q_Veiculo.empty()) return true;
    const bool temDocumento = !vazio(Q_Veiculo.front()["CNPJ_CPF"]);
    if (temDocumento) {
        Q_TipoVeiculo = consulta(f.sessao(), QString::fromUtf8(kTipoVeiculo), equipamento);
        if (!localizarTransportadora(f, AIdAPI, u8("localizarTransportadora"))) return false;
        if (!f.vExisteTransportadora) f.exibirLog(u8("Transportadora não localizada"), kDestaque);
    }
    // A vehicle that already has its id ends here with success. The carrier look-up above has
    // still run for it, if its owner has a document.
    if (!vazio(Q_Veiculo.front()["EQUIPAMENTOID"])) return true;
    // The vehicle goes with the carrier's id at Ravex: the one just found, or
    // the stored one of an owner without a document.
    Q_Veiculo = consulta(f.sessao(), QString::fromUtf8(kVeiculo), equipamento);
    // With a document only the look-up decides: an owner not found there blocks the send even if a
    // carrier id is stored. Without one, the stored TRANSPORTADORID is the sole evidence.
    const bool conhecida = temDocumento ? f.vExisteTransportadora : !vazio(Q_Veiculo.front()["TRANSPORTADORID"]);
    if (!conhecida) {
        // For an owner with a document this message was logged right after the look-up, so it is
        // written here only in the other case. An unknown carrier is not treated as a failure: the
        // method returns true and the vehicle is not sent.
        if (!temDocumento) f.exibirLog(u8("Transportadora não localizada"), kDestaque);
        return true;
    }
    return enviarVeiculoRavex(f, AIdAPI, u8("enviarVeiculo"));
}

}  // namespace integracao::monitoramento::ravex
