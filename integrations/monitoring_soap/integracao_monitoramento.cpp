/*
 * Sends a shipment to a trip-monitoring SOAP service as a nested trip object, or cancels it there,
 * and can store the outcome on the shipment's row. Both operations read the company's parameters,
 * pass a gate, set up the service, decrypt the password and make the call; only sending first
 * builds the trip from the database. The reply is rendered as readable XML, and its id becomes the
 * code from which the write-back derives a status. Standard exceptions raised after the gate
 * become message text, while those from reading the parameters reach the caller. An adapter class
 * exposes both operations through a registered client.
 */
#include "integrations/monitoring_soap/integracao_monitoramento.h"

#include "secrets/secret.h"
#include "integrations/clientes/clientes_integracao.h"
#include "integrations/conexao.h"
#include "integrations/falha.h"

#include <hostdb/hostdb.h>
#include <net/http.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QXmlStreamWriter>

#include <cmath>

namespace integracao::monitoramento_soap {

using ravex::Objeto;

namespace {

// The defaults describe a company without a parameter row: utiliza stays 0, so portao refuses the
// route. The password is held here as stored, still encrypted, until senhaDecifrada turns it into
// plain text.
struct Parametros {
    int utiliza = 0;
    QString layout, url, usuario, senha, codigoCancelamento;
};

// One query for every parameter the route reads; a database error here is
// the caller's to report.
Parametros leParametros(hostdb::Session& s, int empresa) {
    auto q = s.prepare(QStringLiteral(
        "SELECT /*9038*/ UTILIZA_MONITORAMENTO_VIAGEM, WEB_SERVICE_HOST, WEB_SERVICE_URL, WEB_SERVICE_USUARIO, "
        "WEB_SERVICE_SENHA, CAMINHO_EXPORTACAO_XML, CODIGO_CANCELAMENTO, TIPO_MONITORAMENTO, LAYOUT_INTEGRACAO "
        "FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q->bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q->execute();
    Parametros p;
    if (!q->next()) return p;
    // Values are read by position in the select list. Positions 1, 5 and 7 (host, export path and
    // monitoring type) are selected but not used, so removing one of them from the query would
    // shift the indices after it.
    p.utiliza = q->value(0).toInt();
    // Only the URL is trimmed, so a URL made of blanks counts as missing in portao, whereas a user
    // or password made of blanks passes.
    p.url = q->value(2).toString().trimmed();
    p.usuario = q->value(3).toString();
    p.senha = q->value(4).toString();
    p.codigoCancelamento = q->value(6).toString();
    p.layout = q->value(8).toString();
    return p;
}

// Steps 2 and 3 of both operations: false when the route does not run, with
// the message of a missing parameter.
bool portao(const Parametros& p, QString& mensagem) {
    // A company that does not use this route gets false with no message, which lets the caller
    // tell "not applicable" from a parameter that is missing.
    if (p.utiliza != 1 || p.layout != QLatin1String("R")) return false;
    if (p.url.isEmpty())
        mensagem = u8("URL do webservice não está parametrizado!");
    else if (p.usuario.isEmpty())
        mensagem = u8("O Usuário do webservice não está parametrizado!");
    else if (p.senha.isEmpty())
        mensagem = u8("A Senha do webservice não está parametrizado!");
    // The result is read from the message, so it must come in empty: leftover text would stop the
    // route even with every parameter set. Both operations clear it just before the call.
    return mensagem.isEmpty();
}

// Builds the service for the company's URL and sets its time and reply-size limits before any call
// is made. The namespace is replaced only when the settings file holds a non-blank one; otherwise
// the one set by obterServicoViagem stays.
std::unique_ptr<ravex::SiviraFullWebServiceSoap> servico(hostdb::Session& s, const Parametros& p) {
    auto ws = ravex::obterServicoViagem(false, p.url);
    const QSettings cfg(hostdb::settingsPath(s.path()), QSettings::IniFormat);
    const QString ns = cfg.value(QString::fromLatin1(kNamespaceSetting)).toString().trimmed();
    if (!ns.isEmpty()) ws->ns = ns;
    ws->timeoutMs = limiteIntegracaoMs(s.path());
    ws->maxReplyBytes = limiteRespostaBytes(s.path());
    return ws;
}

// Turns any standard exception of the decryption into one Falha that points the user to the
// encryption key; the text of the original error is dropped. Both operations call it inside their
// try block, so the failure ends in their message.
QString senhaDecifrada(hostdb::Session& s, const Parametros& p) {
    try {
        return edoc::decryptSecret(edoc::secretKey(s.path()), p.senha);
    } catch (const std::exception&) {
        throw Falha(
            u8("Não foi possível decifrar a senha do webservice de monitoramento: verifique a chave de "
               "criptografia das configurações."));
    }
}

// An id of 77 with the text "OK" gives "77 - OK".
QString mensagemRetorno(const ravex::Retorno& r) { return QString::number(r.Id) + QStringLiteral(" - ") + r.Mensagem; }

// Puts the reply into the same generic object as a trip, so that GeraXMLServico can write either
// one from its field list.
Objeto objetoRetorno(const ravex::Retorno& r) {
    Objeto o(u8("Retorno"));
    o.inteiro(u8("Id"), r.Id).texto(u8("Mensagem"), r.Mensagem).texto(u8("Identificador"), r.Identificador);
    return o;
}

// ---------------------------------------------------------------- the trip

// A database date-time as the UTC instant of the same reading.
QDateTime utc(const QVariant& v) {
    const QDateTime d = v.toDateTime();
    // A NULL or unreadable date becomes an invalid one; callers test isValid before they compare
    // or write it.
    if (!d.isValid()) return {};
    // Relabels rather than converts: 14:30 from the database stays 14:30, now marked as UTC, where
    // toUTC() would shift it by the local offset. The toUTC() in escreveCampo then changes
    // nothing.
    return QDateTime(d.date(), d.time(), Qt::UTC);
}

// NULL counts as 0, so weights and values can be summed without a test at each use.
double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// Rounds to the nearest whole number, halves away from zero, instead of cutting off: 2.5 gives 3
// and -2.5 gives -3. NULL gives 0.
qint64 inteiro(const QVariant& v) { return v.isNull() ? 0 : qint64(std::llround(v.toDouble())); }
QString texto(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) return ravex::decimalCurto(v.toDouble());
    return v.toString();
}

// The pattern "0.0": one decimal place, half away from zero.
QString umaCasa(double v) {
    // The tiny nudge makes up for binary fractions that fall just short of a half. A sum meant to
    // be 2.25 but held as 2.2499999999999996 scales to about 22.499999999999996; the nudge lifts
    // it over 22.5, so it rounds to 23 and prints as "2.3". Negative values are nudged downwards
    // to mirror this.
    const double r = std::round(v * 10.0 + (v >= 0 ? 1e-9 : -1e-9)) / 10.0;
    return QString::number(r, 'f', 1);
}

// The shipments whose invoices travel under key :K: the shipment itself,
// unless it was split by transshipment, and its transshipment parts.
const char* const kConjunto =
    "(SELECT RS.SEQUENCIAL_ROMANEIO FROM KARVO_VEN.ROMANEIO RS "
    "  WHERE (RS.SEQUENCIAL_ROMANEIO = :K AND NVL(RS.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0) "
    "     OR (RS.SEQUENCIAL_ROMANEIO_MESTRE = :K AND NVL(RS.TRANSBORDO_CARGA, 0) = 1))";

// Puts the shipment subquery in place of %1, so the SQL passed in must hold no other percent sign
// followed by a digit. The caller still has to bind K. For a split shipment 500 the subquery
// leaves out 500 itself and returns the parts that name 500 as their master and are flagged as
// transshipment.
QString comConjunto(const char* sql) { return QString::fromUtf8(sql).arg(QString::fromLatin1(kConjunto)); }

// MontaViagem reads these columns by position, h[0] to h[12], so the order of the select list is
// part of the contract. Driver, the driver's entity and weighing are outer joins: a shipment
// without them still yields its row, with NULL in the name, phone or weight.
const char* const kCabecalho = R"(SELECT /*9038*/ R.SEQUENCIAL_ROMANEIO, E.CGC, R.SEQUENCIAL_TRANSPORTADORA,
       CI.CODIGO_MUNICIPIO_IBGE, R.SEQUENCIAL_REGIAO_VENDA, RV.NOME, PA.TEMPERATURA_MINIMA, PA.TEMPERATURA_MAXIMA,
       F.NOME, R.PLACA_VEICULO, EN.FONE, PA.TIPO_MONITORAMENTO, PE.PESO_BRUTO
  FROM KARVO_VEN.ROMANEIO R
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  JOIN KARVO_FIN.CEP C ON C.CEP = E.CEP
  JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = C.CODIGO_CIDADE
  JOIN KARVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA
  JOIN KARVO_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN KARVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE
  LEFT JOIN KARVO_PEC.PESAGEM PE ON PE.ID_PESAGEM = R.ID_PESAGEM
 WHERE R.SEQUENCIAL_ROMANEIO = :K)";

// One row per point: by delivery place, else by client; the greatest value of each group.
const char* const kEntregas = R"(SELECT /*9038*/ MAX(P.ORDEM_CARREGAMENTO) ORDEM_CARREGAMENTO,
       NVL(P.SEQUENCIAL_LOCAL_ENTREGA, 0) SEQUENCIAL_LOCAL_ENTREGA, MAX(P.CODIGO_CLIENTE) CODIGO_CLIENTE,
       MAX(CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.CGC ELSE LE.CODIGO_LOCAL END) CODIGO,
       MAX(CL.RAZAO_SOCIAL) RAZAO_SOCIAL,
       MAX(NVL(CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.LATITUDE ELSE LE.LATITUDE END, 0)) LATITUDE,
       MAX(NVL(CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.LONGITUDE ELSE LE.LONGITUDE END, 0)) LONGITUDE,
       MAX(NVL(P.DATA_ENTREGA, N.DATA_SAIDA)) DATA_ENTREGA,
       MAX(CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.ENDERECO || ' ' || CL.NUMERO
                ELSE LE.ENDERECO || ' ' || LE.NUMERO END) ENDERECO,
       MAX(CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.BAIRRO ELSE LE.BAIRRO END) BAIRRO,
       MAX(CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.CIDADE ELSE LE.CIDADE END) CIDADE
  FROM KARVO_MAT.NOTA_SAIDA N
  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
  JOIN KARVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN KARVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
 WHERE P.SEQUENCIAL_ROMANEIO IN %1 AND N.SITUACAO = 'I'
 GROUP BY CASE WHEN P.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN 'C' || P.CODIGO_CLIENTE
               ELSE TO_CHAR(P.SEQUENCIAL_LOCAL_ENTREGA) END, NVL(P.SEQUENCIAL_LOCAL_ENTREGA, 0)
 ORDER BY 1, 2, 3)";

// The point's invoices: those whose order has a sales agent.
const char* const kNotas = R"(SELECT /*9038*/ N.SEQUENCIAL_NOTA_SAIDA, P.ORDEM_CARREGAMENTO, N.NOTA_SAIDA, N.SERIE,
       CL.RAZAO_SOCIAL, NVL(P.DATA_ENTREGA, N.DATA_SAIDA) DATA_ENTREGA, N.PESO_BRUTO, N.PESO_LIQUIDO,
       N.VALOR_TOTAL, N.OBSERVACOES_CORPO || ' ' || N.OBSERVACOES_ADICIONAIS OBSERVACOES, P.CODIGO_REPRESENTANTE,
       RP.RAZAO_SOCIAL NOME_REPRESENTANTE, RP.FONE, RP.E_MAIL
  FROM KARVO_MAT.NOTA_SAIDA N
  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
  JOIN KARVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN KARVO_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
 WHERE N.SITUACAO = 'I' AND N.SEQUENCIAL_ROMANEIO IN %1
   AND NVL(P.SEQUENCIAL_LOCAL_ENTREGA, 0) = :LOCAL
   AND (:LOCAL <> 0 OR P.CODIGO_CLIENTE = :CLIENTE)
 ORDER BY P.ORDEM_CARREGAMENTO, N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA)";

// The invoice's product lines with the batch figures of the product's items in
// the invoice's order (W, G, T1, T2, the earliest dates and how many items).
const char* const kItens = R"(SELECT /*9038*/ PR.CODIGO_PRODUTO, PR.DESCRICAO, U.DESCRICAO UNIDADE, I.QUANTIDADE,
       I.VALOR_UNITARIO, I.PESO, B.W, B.G, B.T1, B.T2, B.VALIDADE, B.PRODUCAO, B.VALIDADE - SYSDATE DIAS,
       NVL(B.ITENS, 0) ITENS
  FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I
  JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
  JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  LEFT JOIN KARVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = NVL(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA)
  LEFT JOIN (SELECT IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO, COUNT(DISTINCT IP.SEQUENCIAL_ITEM_PEDIDO) ITENS,
                    SUM(NVL(L.PESO, 0)) W,
                    SUM(CASE WHEN IP.MODO_EMBARQUE = 'B' THEN IP.QUANTIDADE_PESO_BRUTO
                             WHEN NVL(PP.TIPO_CLASSIFICACAO, ' ') = 'CCO' THEN NVL(IP.QUANTIDADE_PESO, 0)
                             ELSE NVL(IP.QUANTIDADE_PESO, 0) + (NVL(PP.EMBALAGEM_INDIVIDUAL, 0) *
                                  NVL(PP.QUANTIDADE_EMBALAGEM, 0) + NVL(EM.PESO, 0) + NVL(PP.TARA_PRODUCAO, 0)) *
                                  IP.QUANTIDADE_FATURAR END) G,
                    SUM(LE.TARA_TOTAL) T1,
                    SUM(NVL(LE.QUANTIDADE, 0) * NVL(PP.EMBALAGEM_INDIVIDUAL, 0) + NVL(EM.PESO, 0) +
                        NVL(PP.EMBALAGEM_COLETIVA, 0)) T2,
                    MIN(LE.DATA_VALIDADE) VALIDADE, MIN(LE.DATA_PRODUCAO) PRODUCAO
               FROM KARVO_VEN.ITEM_PEDIDO IP
               JOIN KARVO_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
               LEFT JOIN KARVO_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = PP.ID_EMBALAGEM
               LEFT JOIN KARVO_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
               LEFT JOIN KARVO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA
              WHERE IP.SEQUENCIAL_PEDIDO = (SELECT NO.SEQUENCIAL_PEDIDO FROM KARVO_MAT.NOTA_SAIDA NO
                                             WHERE NO.SEQUENCIAL_NOTA_SAIDA = :NOTA)
              GROUP BY IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO) B
         ON B.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND B.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA
 ORDER BY I.ID_ITEM_SAIDA_PRODUTO)";

// A row copied out of its statement, so it stays usable after the statement is reset or run again.
// The index is not checked and must lie within the select list of the query that produced the row.
struct Linha {
    std::vector<QVariant> v;
    const QVariant& operator[](int i) const { return v[size_t(i)]; }
};

// Runs a statement whose parameters are already bound and reads it to the end, keeping the row
// order. Taking all rows at once lets MontaViagem rebind the same statement on the next turn of a
// loop while it still walks through earlier rows.
std::vector<Linha> linhas(hostdb::Statement& q) {
    q.execute();
    std::vector<Linha> r;
    while (q.next()) {
        Linha l;
        for (int i = 0; i < q.columnCount(); ++i) l.v.push_back(q.value(i));
        r.push_back(std::move(l));
    }
    return r;
}

// Builds one product line from a row of kItens; the indices follow that query's select list. The
// caller supplies the sequence number.
Objeto item(const Linha& l, int sequencia) {
    Objeto it(u8("Item"));
    it.inteiro(u8("Sequencia"), sequencia);
    it.texto(u8("Codigo"), texto(l[0])).texto(u8("Descricao"), texto(l[1])).texto(u8("Unidade"), texto(l[2]));
    it.decimal(u8("Quantidade"), numero(l[3])).decimal(u8("ValorUnitario"), numero(l[4]));
    it.decimal(u8("PesoUnitario"), numero(l[5])).decimal(u8("PesoTotalLiquido"), numero(l[5]));
    // The count is 0 when the outer join found no order item for the product. The batch figures
    // are then ignored: the gross weight stays 0, both dates are left unset and the days of
    // validity are 0.
    const bool comItens = inteiro(l[13]) > 0;
    double bruto = 0;
    if (comItens) {
        const double w = numero(l[6]);
        // Without batch weight the gross weight is G, worked out from the order items. With batch
        // weight it is that weight plus a tare, T1 if present and T2 otherwise. For w = 100, T1
        // NULL and T2 = 4 the result is 104; for w = 0 and G = 98 it is 98.
        bruto = w == 0 ? numero(l[7]) : (l[8].isNull() ? numero(l[9]) : numero(l[8])) + w;
    }
    it.decimal(u8("PesoTotalBruto"), bruto);
    it.decimal(u8("PesoLiquidoUnitario"), 0.0).decimal(u8("CubagemUnitaria"), 0.0);
    it.texto(u8("Lote"), QStringLiteral(" "));
    // A missing date leaves the field unset instead of filling in a substitute.
    if (comItens && !l[10].isNull()) it.dataHora(u8("ValidoAte"), utc(l[10]));
    if (comItens && !l[11].isNull()) it.dataHora(u8("FabricadoEm"), utc(l[11]));
    // The difference of two database dates is in days with a fraction, which is cut towards zero:
    // 10.7 gives 10, -0.5 gives 0 and -1.5 gives -1.
    it.inteiro(u8("DiasValidade"), comItens && !l[12].isNull() ? qint64(std::trunc(l[12].toDouble())) : 0);
    return it;
}

}  // namespace

// Reads the header, then the delivery points, then the invoices of each point and the product
// lines of each invoice. Totals are built from the inside out: invoices add up to the point,
// points to the trip. It catches nothing, so a database error ends the build and reaches the
// calling operation.
Objeto MontaViagem(hostdb::Session& s, double romaneio) {
    Objeto viagem(u8("Viagem"));
    // The shipment number comes as a double; rounding keeps a value such as 202000.9999999 at
    // 202001, where a plain cast would give 202000.
    const qint64 chave = qint64(std::llround(romaneio));
    auto cab = s.prepare(QString::fromUtf8(kCabecalho));
    cab->bind(QStringLiteral("K"), chave);
    const std::vector<Linha> cabecalho = linhas(*cab);
    // The rows are already copied, so the statement can go before the next one is prepared.
    cab.reset();
    // No header row (no sales region, company city or parameters): a trip with nothing filled.
    if (cabecalho.empty()) return viagem;
    const Linha& h = cabecalho.front();
    viagem.texto(u8("Identificador"), QString::number(inteiro(h[0])));
    viagem.inteiro(u8("IdCliente"), 0).inteiro(u8("IdEmbarcador"), 0).inteiro(u8("IdUnidade"), 0);
    viagem.texto(u8("CNPJUnidade"), texto(h[1]));
    viagem.inteiro(u8("IdCooperativa"), 0).inteiro(u8("IdTransportadora"), inteiro(h[2]));
    viagem.texto(u8("CodigoOrigem"), texto(h[3])).texto(u8("Origem"), QStringLiteral(" "));
    viagem.texto(u8("CodigoDestino"), h[4].isNull() ? QString() : QString::number(inteiro(h[4])));
    viagem.texto(u8("Destino"), texto(h[5]));
    // The limits are sent as whole degrees, rounded with halves away from zero: -18.5 becomes -19.
    viagem.inteiro(u8("TemperaturaMinima"), inteiro(h[6])).inteiro(u8("TemperaturaMaxima"), inteiro(h[7]));
    viagem.texto(u8("Produto"), QStringLiteral(" ")).texto(u8("Observacoes"), QStringLiteral(" "));
    viagem.texto(u8("Motorista"), texto(h[8])).texto(u8("Placa"), texto(h[9]));
    viagem.texto(u8("FoneMotorista"), texto(h[10])).texto(u8("Tipo"), texto(h[11]));
    viagem.decimal(u8("Peso"), numero(h[12]));
    viagem.decimal(u8("Cubagem"), 0.0).inteiro(u8("ViagemPrioritaria"), 0);

    // The query groups by delivery place, or by client where an order has none. The client key
    // carries a "C" prefix, so client 7 ("C7") and place 7 ("7") stay separate points. Points
    // without a place return 0 in column 1, and the invoice query relies on that 0.
    auto qe = s.prepare(comConjunto(kEntregas));
    qe->bind(QStringLiteral("K"), chave);
    const std::vector<Linha> pontos = linhas(*qe);
    qe.reset();
    // Every point carries the latest delivery date of the trip's orders.
    QDateTime estimativa;
    // This needs a pass of its own because the first point written already carries the maximum
    // over the whole list. Points dated the 3rd, 5th and 4th of a month all get the 5th; points
    // without a date are skipped.
    for (const Linha& p : pontos) {
        const QDateTime d = utc(p[7]);
        if (d.isValid() && (!estimativa.isValid() || d > estimativa)) estimativa = d;
    }

    // Both statements are prepared once, outside the loops, and run again with new values: this
    // one for each point, the next for each invoice.
    auto qn = s.prepare(comConjunto(kNotas));
    auto qi = s.prepare(QString::fromUtf8(kItens));
    QList<Objeto>& entregas = viagem.lista(u8("Entregas"));
    entregas.reserve(qsizetype(pontos.size()));
    double valorViagem = 0;
    QDateTime inicio, fim;
    for (const Linha& p : pontos) {
        Objeto entrega(u8("Entrega"));
        entrega.inteiro(u8("Sequencia"), inteiro(p[0]));
        entrega.texto(u8("Codigo"), texto(p[3])).texto(u8("Referencia"), texto(p[4]));
        entrega.decimal(u8("Latitude"), numero(p[5])).decimal(u8("Longitude"), numero(p[6]));
        // With no valid date on any point, the estimate fields are left unset on the deliveries;
        // only the trip itself falls back to a fixed date at the end.
        if (estimativa.isValid())
            entrega.dataHora(u8("EstimativaInicio"), estimativa).dataHora(u8("EstimativaFim"), estimativa);
        entrega.decimal(u8("Cubagem"), 0.0);
        entrega.texto(u8("Endereco"), texto(p[8])).texto(u8("Bairro"), texto(p[9])).texto(u8("Cidade"), texto(p[10]));

        qn->clearBindings();
        qn->bind(QStringLiteral("K"), chave);
        // A place other than 0 selects the invoices by place alone, whatever their client, so a
        // place shared by two clients gets the invoices of both. Place 0 makes the query compare
        // the client instead.
        qn->bind(QStringLiteral("LOCAL"), inteiro(p[1]));
        qn->bind(QStringLiteral("CLIENTE"), p[2]);
        const std::vector<Linha> notas = linhas(*qn);
        // Invoices carry the latest date among the invoices of their own point, not the trip-wide
        // estimate used for the delivery. As there, start and end get the same value.
        QDateTime estimativaNotas;
        for (const Linha& n : notas) {
            const QDateTime d = utc(n[5]);
            if (d.isValid() && (!estimativaNotas.isValid() || d > estimativaNotas)) estimativaNotas = d;
        }
        QList<Objeto>& nfs = entrega.lista(u8("NotasFiscais"));
        nfs.reserve(qsizetype(notas.size()));
        // A point for which the invoice query returns nothing is still sent, with an empty invoice
        // list and "0.0" for weight and value.
        double peso = 0, valor = 0;
        for (const Linha& n : notas) {
            Objeto nf(u8("NotaFiscal"));
            nf.inteiro(u8("Sequencia"), inteiro(n[1]));
            nf.texto(u8("Numero"), texto(n[2]));
            // The series is stored as text but sent as a number: " 1 " becomes 1, and a series
            // that is not a whole number becomes 0.
            nf.inteiro(u8("Serie"), n[3].toString().trimmed().toLongLong());
            nf.texto(u8("TipoOperacao"), QStringLiteral("E")).texto(u8("Referencia"), texto(n[4]));
            if (estimativaNotas.isValid())
                nf.dataHora(u8("EstimativaInicio"), estimativaNotas).dataHora(u8("EstimativaFim"), estimativaNotas);
            nf.decimal(u8("Peso"), numero(n[6])).decimal(u8("PesoLiquido"), numero(n[7]));
            nf.decimal(u8("Cubagem"), 0.0).decimal(u8("Valor"), numero(n[8]));
            nf.texto(u8("Observacoes"), texto(n[9]));
            nf.texto(u8("CodigoVendedor"), texto(n[10]));
            // The query brings contact data for the sales agent only, so the promoter, supervisor
            // and manager fields are sent as a single space rather than left unset.
            for (const char* campo : {"CodigoPromotor", "CodigoSupervisor", "CodigoGerente", "NomeSupervisor",
                                      "FoneSupervisor", "EmailSupervisor", "NomePromotor", "FonePromotor",
                                      "EmailPromotor", "NomeGerente", "FoneGerente", "EmailGerente"})
                nf.texto(u8(campo), QStringLiteral(" "));
            nf.texto(u8("NomeVendedor"), texto(n[11])).texto(u8("FoneVendedor"), texto(n[12]));
            nf.texto(u8("EmailVendedor"), texto(n[13]));
            nf.inteiro(u8("DivisaoEmpresarial"), 1);

            qi->clearBindings();
            // The invoice id serves twice in the query: it selects the product lines and finds the
            // order whose batch figures are joined. Those figures are grouped by order and
            // product, so two lines of the same product on one invoice show the same batch
            // figures.
            qi->bind(QStringLiteral("NOTA"), n[0]);
            const std::vector<Linha> itens = linhas(*qi);
            QList<Objeto>& lista = nf.lista(u8("Itens"));
            lista.reserve(qsizetype(itens.size()));
            // Restarts for every invoice and is raised before use, so the lines count from 1 in
            // the order of the query.
            int sequencia = 0;
            for (const Linha& l : itens) lista.append(item(l, ++sequencia));

            // Adds the unrounded column values; rounding waits until the point is complete.
            peso += numero(n[6]);
            valor += numero(n[8]);
            nfs.append(std::move(nf));
        }
        // The trip adds up unrounded point values, so its total can differ from the sum of the
        // printed ones. Two points of 10.04 print "10.0" each, but the trip's 20.08 prints "20.1".
        valorViagem += valor;
        entrega.decimal(u8("Peso"), umaCasa(peso)).decimal(u8("Valor"), umaCasa(valor));
        // Every point has the same estimate, so the start and end of the trip come out equal. Both
        // stay invalid when there are no points or none of them has a date.
        if (estimativa.isValid()) {
            if (!inicio.isValid() || estimativa < inicio) inicio = estimativa;
            if (!fim.isValid() || estimativa > fim) fim = estimativa;
        }
        entregas.append(std::move(entrega));
    }
    viagem.decimal(u8("Valor"), umaCasa(valorViagem));
    // With no point the estimates are the zero date.
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    // The fallback also applies when there are points but no valid date among them. Unlike the
    // deliveries, the trip has both estimates set whenever a header row was found.
    viagem.dataHora(u8("EstimativaInicio"), inicio.isValid() ? inicio : zero);
    viagem.dataHora(u8("EstimativaFim"), fim.isValid() ? fim : zero);
    return viagem;
}

// ---------------------------------------------------------------- the stored copies

namespace {

const QString kSoapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QString nomeServico(TServico s) {
    return s == TServico::ImportarViagem ? QStringLiteral("ImportarViagem") : QStringLiteral("CancelarViagem");
}

// Declared ahead because the two functions call each other: a list field calls serializa for its
// elements, and serializa calls escreveCampo for each field. The recursion goes from deliveries to
// invoices to product lines.
void serializa(QXmlStreamWriter& w, const Objeto& o, const QString& nome, bool ehLista);

// The readable value of a field, in the copy's own format.
void escreveCampo(QXmlStreamWriter& w, const Objeto& o, const ravex::Campo& c) {
    const QVariant v = o.valor(c.nome);
    switch (c.tipo) {
    case ravex::TipoCampo::Texto:
        w.writeTextElement(c.nome, v.toString());
        break;
    case ravex::TipoCampo::Int:
    case ravex::TipoCampo::Short:
    case ravex::TipoCampo::Byte:
        // A field without a value is written as 0 here, whereas an unset decimal or date below
        // gives an empty element.
        w.writeTextElement(c.nome, QString::number(v.toLongLong()));
        break;
    case ravex::TipoCampo::Bool:
        // Capitalised words for a human reader; XML Schema booleans are lower case, so this text
        // is not in the form of a typed message.
        w.writeTextElement(c.nome, v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        break;
    case ravex::TipoCampo::Decimal:
        w.writeTextElement(c.nome, v.isNull() ? QString() : v.toString());
        break;
    case ravex::TipoCampo::DataHora:
        // The database's reading, as the message carries it.
        w.writeTextElement(
            c.nome, v.isNull() ? QString() : v.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        break;
    case ravex::TipoCampo::Lista: {
        w.writeStartElement(c.nome);
        // Only these three lists are followed into their elements. A list with another name, or
        // one that was never set, is written as an empty element.
        const bool aninhada = c.nome == u"Entregas" || c.nome == u"NotasFiscais" || c.nome == u"Itens";
        if (const QList<Objeto>* l = o.listaDefinida(c.nome); l && aninhada)
            for (const Objeto& e : *l) serializa(w, e, e.tipo().nome, true);
        w.writeEndElement();
        break;
    }
    // Fields of these types leave no element at all in the copy.
    case ravex::TipoCampo::Objeto:
    case ravex::TipoCampo::Xml:
        break;
    }
}

void serializa(QXmlStreamWriter& w, const Objeto& o, const QString& nome, bool) {
    w.writeStartElement(nome);
    for (const ravex::Campo& c : o.tipo().campos) escreveCampo(w, o, c);
    w.writeEndElement();
}

}  // namespace

// Writes a readable copy of a request or reply inside a SOAP envelope and returns it, also saving
// it when a file name is given. The copy is not what goes over the wire: the service receives the
// object itself.
QString GeraXMLServico(const Objeto& objeto, const QString& login, const QString& ns, TipoXML tipo, TServico servico,
                       const QString& arquivo) {
    // Written as UTF-8 bytes, so the declaration names its encoding.
    QByteArray texto;
    QXmlStreamWriter w(&texto);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeNamespace(kSoapEnv, QStringLiteral("soap"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xsd"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    w.writeStartElement(kSoapEnv, QStringLiteral("Envelope"));
    w.writeStartElement(QStringLiteral("Body"));
    // A reply to ImportarViagem is written under "ImportarViagemResponse".
    const QString operacao = nomeServico(servico) + (tipo == TipoXML::Retorno ? QStringLiteral("Response") : QString());
    w.writeStartElement(operacao);
    // Makes the service's namespace the default from the operation element inwards; the elements
    // below that belong to no namespace must therefore reset it with an empty one.
    w.writeDefaultNamespace(ns);
    if (tipo == TipoXML::Envio) {
        // The login in no namespace; the password never reaches the copy.
        w.writeStartElement(QStringLiteral("Login"));
        w.writeDefaultNamespace(QString());
        w.writeCharacters(login);
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("Senha"));
        w.writeDefaultNamespace(QString());
        w.writeEndElement();
    }
    w.writeStartElement(tipo == TipoXML::Retorno ? operacao : objeto.tipo().nome);
    w.writeDefaultNamespace(QString());
    // The outer object's fields are written directly rather than through serializa, because its
    // element needs the namespace reset and, for a reply, another name.
    for (const ravex::Campo& c : objeto.tipo().campos) escreveCampo(w, objeto, c);
    // The four closing calls end, in order, the object, the operation, the body and the envelope.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    if (!arquivo.isEmpty()) {
        const QFileInfo fi(arquivo);
        // The directory is not created. If it is missing or the file cannot be opened, nothing is
        // saved and no error is raised; the caller still gets the text.
        if (QDir(fi.path()).exists()) {
            // A path ending in a slash has no file name and gets the fixed one: "out/" becomes
            // "out/XMLEnvioViagem.xml". A file already there is overwritten.
            const QString destino = fi.fileName().isEmpty() ? fi.path() + QStringLiteral("/XMLEnvioViagem.xml")
                                                            : arquivo;
            QFile f(destino);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(texto);
        }
    }
    return QString::fromUtf8(texto);
}

// ---------------------------------------------------------------- write-backs

namespace {

// Takes time and user from the database session, so the stamps do not depend on the clock or login
// of the workstation.
std::pair<QDateTime, QString> agoraEUsuario(hostdb::Session& s) {
    auto q = s.prepare(QStringLiteral("SELECT SYSDATE, USER FROM DUAL"));
    q->execute();
    if (!q->next()) return {};
    return {q->value(0).toDateTime(), q->value(1).toString()};
}

// A null that keeps its type, so that a date, number or text parameter is still bound as such when
// it has no value.
QVariant nulo(QMetaType::Type t) { return QVariant(QMetaType(t)); }

}  // namespace

void GravaEnvioMonitoramento(hostdb::Session& s, const QString& xmlEnvio, const QString& xmlRetorno, int codigo,
                             double romaneio) {
    // Starts from the outcome "not accepted": status P with no date, user or protocol. Only a
    // positive code changes that, so 77 stores status A and protocol 77, while 0 or -1 stores P
    // and NULLs.
    QVariant status = QStringLiteral("P"), data = nulo(QMetaType::QDateTime), usuario = nulo(QMetaType::QString),
             protocolo = nulo(QMetaType::LongLong);
    if (codigo > 0) {
        const auto [agora, user] = agoraEUsuario(s);
        status = QStringLiteral("A");
        data = agora;
        usuario = user;
        protocolo = qint64(codigo);
    }
    // Every column is written each time, so a refused repeat also clears the stamp and protocol of
    // an earlier accepted send. Both XML copies are stored whatever the code.
    s.execute(QStringLiteral("UPDATE KARVO_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :XML_ENVIO, "
                             "XML_RETORNO_MONITORAMENTO = :XML_RETORNO, STATUS_MONITORAMENTO = :STATUS, "
                             "DATA_ENVIO_MONITORAMENTO = :DATA, USUARIO_ENVIO_MONITORAMENTO = :USUARIO, "
                             "PROTOCOLO_ENVIO_MONI = :PROTOCOLO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
              {{"XML_ENVIO", xmlEnvio},
               {"XML_RETORNO", xmlRetorno},
               {"STATUS", status},
               {"DATA", data},
               {"USUARIO", usuario},
               {"PROTOCOLO", protocolo},
               {"ROMANEIO", qint64(std::llround(romaneio))}});
}

void GravaCancelamentoMonitoramento(hostdb::Session& s, int codigo, double romaneio) {
    // Only a positive code gives status C with date and user; for any other code the three columns
    // are written as NULL. The send stamp, the protocol and the XML copies are not touched here.
    QVariant status = nulo(QMetaType::QString), data = nulo(QMetaType::QDateTime), usuario = nulo(QMetaType::QString);
    if (codigo > 0) {
        const auto [agora, user] = agoraEUsuario(s);
        status = QStringLiteral("C");
        data = agora;
        usuario = user;
    }
    s.execute(QStringLiteral("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :STATUS, "
                             "DATA_CANCELAMENTO_MONI = :DATA, USUARIO_CANCELAMENTO_MONI = :USUARIO "
                             "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
              {{"STATUS", status}, {"DATA", data}, {"USUARIO", usuario}, {"ROMANEIO", qint64(std::llround(romaneio))}});
}

// ---------------------------------------------------------------- the operations

void EnviaViagemMonitoramento(hostdb::Session& s, QString& xmlEnvio, QString& xmlRetorno, int& codigo,
                              QString& mensagem, bool gravar, double romaneio, int empresa) {
    // The message writes its numbers with '.' by itself; no number format of
    // the plug-in is changed for it.
    const Parametros p = leParametros(s, empresa);
    // Set before the gate, so a route that does not run returns -1. The two XML arguments are not
    // cleared and keep the caller's text if the work stops before they are assigned.
    codigo = -1;
    mensagem.clear();
    if (!portao(p, mensagem)) return;
    try {
        auto ws = servico(s, p);
        const QString senha = senhaDecifrada(s, p);
        const Objeto viagem = MontaViagem(s, romaneio);
        // Made before the call, so the caller has the request copy even when the service cannot be
        // reached. The password is not passed in.
        xmlEnvio = GeraXMLServico(viagem, p.usuario, p.url, TipoXML::Envio, TServico::ImportarViagem);
        const ravex::Retorno r = ws->ImportarViagem(p.usuario, senha, viagem);
        xmlRetorno = GeraXMLServico(objetoRetorno(r), p.usuario, p.url, TipoXML::Retorno, TServico::ImportarViagem);
        // Stays at -1 if anything before this point throws, the call included.
        codigo = int(r.Id);
        mensagem = mensagemRetorno(r);
        // Runs only once a reply has arrived; a failed call leaves the row as it was. If this
        // write throws, the code already holds the service's id, but the message is replaced by
        // the error text.
        if (gravar) GravaEnvioMonitoramento(s, xmlEnvio, xmlRetorno, codigo, romaneio);
    } catch (const std::exception& e) {
        mensagem = u8("Falha no envio do XML. Erro: ") + integracao::mensagem(e);
    }
}

// Follows the same path as sending, but builds no trip and keeps no copy of the request. The trip
// is named by the service's id, the identifier and the company's tax number, together with the
// cancellation code from the parameters.
void CancelaViagemMonitoramento(hostdb::Session& s, qint64 idViagem, const QString& identificador, const QString& cnpj,
                                QString& mensagem, bool gravar, int& codigo, QString& xmlRetorno, int empresa) {
    const Parametros p = leParametros(s, empresa);
    codigo = -1;
    mensagem.clear();
    if (!portao(p, mensagem)) return;
    try {
        auto ws = servico(s, p);
        const QString senha = senhaDecifrada(s, p);
        const ravex::Retorno r = ws->CancelarViagem(p.usuario, senha, idViagem, identificador, cnpj,
                                                    p.codigoCancelamento);
        xmlRetorno = GeraXMLServico(objetoRetorno(r), p.usuario, p.url, TipoXML::Retorno, TServico::CancelarViagem);
        codigo = int(r.Id);
        mensagem = mensagemRetorno(r);
        // The identifier doubles as the key of the row to update, so it has to be the shipment
        // number as text: " 202001 " is trimmed and read as 202001.
        if (gravar) GravaCancelamentoMonitoramento(s, codigo, identificador.trimmed().toDouble());
    } catch (const std::exception& e) {
        mensagem = u8("Falha no envio do XML. Erro: ") + integracao::mensagem(e);
    }
}

namespace {

// A stateless adapter that makes the two free functions available through the client interface.
class ClienteSoap final : public ClienteMonitoramentoSoap {
public:
    void EnviaViagemMonitoramento(hostdb::Session& s, QString& xmlEnvio, QString& xmlRetorno, int& codigo,
                                  QString& mensagem, bool gravar, double romaneio, int empresa) override {
        // The namespace qualifier is needed: inside the class the bare name would find this method
        // and not the free function.
        monitoramento_soap::EnviaViagemMonitoramento(s, xmlEnvio, xmlRetorno, codigo, mensagem, gravar, romaneio,
                                                     empresa);
    }
    void CancelaViagemMonitoramento(hostdb::Session& s, qint64 protocolo, const QString& romaneio, const QString& cnpj,
                                    QString& mensagem, bool gravar, int& codigo, QString& xmlRetorno,
                                    int empresa) override {
        // The protocol goes in as the service's trip id and the shipment number as the identifier,
        // which the write-back then uses as its row key.
        monitoramento_soap::CancelaViagemMonitoramento(s, protocolo, romaneio, cnpj, mensagem, gravar, codigo,
                                                       xmlRetorno, empresa);
    }
};

}  // namespace

// Hands ownership of a new adapter to the registration function. Nothing else here creates one.
void instala() { registraClienteMonitoramentoSoap(std::make_unique<ClienteSoap>()); }

}  // namespace integracao::monitoramento_soap
