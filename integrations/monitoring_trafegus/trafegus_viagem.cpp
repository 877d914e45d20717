// The trip at Trafegus: the document of the shipment with its origin,
// delivery places, destination, freight bills and notes; its insert, its
// confirmation and its cancellation, each moving the shipment's status.
#include "integrations/monitoring_trafegus/trafegus.h"

#include "integrations/monitoring_trafegus/trafegus_comum.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <net/json.h>
#include <ui/guard.h>

namespace integracao::trafegus {

using monitoramento::getCamposJsonString;
using monitoramento::kVerde;
using monitoramento::kVermelho;

namespace {

// The trip document reads the first column of each row, so the plate has to stay first. The inner
// join means a shipment without a vehicle gives an empty list.
const char* const kVeiculoTrafegus = R"(SELECT EQ.PLACA placa, EQ.UF_PLACA
  FROM KARVO_VEN.ROMANEIO R
  JOIN KARVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
 WHERE R.SEQUENCIAL_ROMANEIO = :romaneio AND R.CODIGO_EMPRESA = :empresa)";

// As with the vehicle, the first column is the one sent: the driver's document, not the name.
const char* const kMotoristaTrafegus = R"(SELECT EN.CPF_CNPJ cpf_moto, EN.NOME
  FROM KARVO_VEN.ROMANEIO R
  JOIN KARVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE
 WHERE R.SEQUENCIAL_ROMANEIO = :romaneio AND R.CODIGO_EMPRESA = :empresa)";

// The plant, and the coordinates of its own client row.
const char* const kOrigemEmpresaTrafegus = R"(SELECT E.NOME_FANTASIA, E.ENDERECO, E.CEP, E.NUMERO, E.BAIRRO, E.CIDADE, E.UF,
       CL.LATITUDE refe_latitude, CL.LONGITUDE refe_longitude, CL.CODIGO_CLIENTE
  FROM KARVO_FIS.EMPRESA E
  LEFT JOIN KARVO_FIN.CLIENTE CL ON CL.CGC = E.CGC
 WHERE E.CODIGO_EMPRESA = :empresa
 ORDER BY CL.CODIGO_CLIENTE)";

// The orders' delivery clients with the place's address when the order has
// one, else the client's; foreign ones ('EX') left out; by loading order.
const char* const kLocalEntregaTrafegus = R"(SELECT DISTINCT CL.CODIGO_CLIENTE, CL.NOME_FANTAZIA,
       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.ENDERECO ELSE LE.ENDERECO END ENDERECO,
       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.NUMERO ELSE LE.NUMERO END NUMERO,
       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.BAIRRO ELSE LE.BAIRRO END BAIRRO,
       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.CEP ELSE LE.CEP END CEP,
       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.LATITUDE ELSE LE.LATITUDE END LATITUDE,
       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.LONGITUDE ELSE LE.LONGITUDE END LONGITUDE,
       NVL(CI.NOME, CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.CIDADE ELSE LE.CIDADE END) MUNICIPIO,
       NVL(CI.UF, CL.UF) ESTADO, CL.CGC, CI.CODIGO_MUNICIPIO_IBGE, P.ORDEM_CARREGAMENTO
  FROM KARVO_VEN.PEDIDO P
  JOIN KARVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)
  LEFT JOIN KARVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
  LEFT JOIN KARVO_FIN.CIDADE CI
         ON CI.CODIGO_CIDADE = CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.CODIGO_CIDADE ELSE LE.CODIGO_CIDADE END
 WHERE P.SEQUENCIAL_ROMANEIO = :romaneio
   AND P.CODIGO_EMPRESA = :empresa
   AND UPPER(NVL(NVL(CI.UF, CL.UF), ' ')) <> 'EX'
 ORDER BY P.ORDEM_CARREGAMENTO, CL.CODIGO_CLIENTE)";

// The authorised freight bills of the shipment's notes of one client.
const char* const kConhecimentosTrafegus = R"(SELECT DISTINCT C.ID_CTE, C.NUMERO_DOCUMENTO,
       C.VALOR_PREST_SERVICO_TOTAL VALOR_PRESTACAO_SERVICO_TOTAL
  FROM KARVO_FIS.CTE C
  JOIN KARVO_FIS.CTE_VIAGEM_PEDIDO VP
    ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO OR VP.ID_CTE = C.ID_CTE
  JOIN KARVO_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
  JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = VP.SEQUENCIAL_PEDIDO
 WHERE C.SITUACAO = 'A'
   AND N.SEQUENCIAL_ROMANEIO = :romaneio
   AND N.CODIGO_EMPRESA = :empresa
   AND N.CODIGO_CLIENTE = :cliente
 ORDER BY C.NUMERO_DOCUMENTO, C.ID_CTE)";

// The first authorised freight bill of the shipment's notes, by loading order.
const char* const kConhecimentoUltimaEntregaTrafegus = R"(SELECT C.ID_CTE, C.NUMERO_DOCUMENTO,
       C.VALOR_PREST_SERVICO_TOTAL VALOR_PRESTACAO_SERVICO_TOTAL
  FROM KARVO_FIS.CTE C
  JOIN KARVO_FIS.CTE_VIAGEM_PEDIDO VP
    ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO OR VP.ID_CTE = C.ID_CTE
  JOIN KARVO_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
  JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = VP.SEQUENCIAL_PEDIDO
  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
 WHERE C.SITUACAO = 'A'
   AND N.SEQUENCIAL_ROMANEIO = :romaneio
   AND N.CODIGO_EMPRESA = :empresa
 ORDER BY P.ORDEM_CARREGAMENTO, C.NUMERO_DOCUMENTO, C.ID_CTE)";

// The shipment's notes of the company that a freight bill carries.
const char* const kNFeConhecimentosTrafegus = R"(SELECT NF.NUMERO_DOCUMENTO vnfi_numero, N.SEQUENCIAL_PEDIDO vnfi_pedido,
       NF.VALOR_TOTAL vnfi_valor
  FROM KARVO_FIS.CTE C
  JOIN KARVO_FIS.CTE_VIAGEM_PEDIDO VP
    ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO OR VP.ID_CTE = C.ID_CTE
  JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = VP.SEQUENCIAL_PEDIDO
  JOIN KARVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
 WHERE C.ID_CTE = :cte
   AND N.SEQUENCIAL_ROMANEIO = :romaneio
   AND N.CODIGO_EMPRESA = :empresa
 ORDER BY NF.NUMERO_DOCUMENTO)";

// The status ids sent here are the service's own. They differ from the numbers given to
// GravaStatus for the shipment: confirming sends 1 and stores 2, cancelling sends 2 and stores 3.
const char* const kCorpoEfetivacao = R"( {"status_viagem": {"id_novo_status": 1}})";
const char* const kCorpoCancelamento = R"( {"status_viagem": {"id_novo_status": 2}})";

// Turns a postal code such as "01310-100" into "01310100"; a text without digits gives an empty
// string.
QString somenteDigitos(const QString& s) {
    QString d;
    for (const QChar c : s)
        if (c.isDigit()) d += c;
    return d;
}

// Reads the delivery places in loading order; DocumentoViagem relies on that order when it takes
// the first as the destination. The loading order is part of the DISTINCT row, so two orders with
// the same client, address and loading order give one place, while a different loading order gives
// two.
std::vector<LocalTrafegus> locaisEntrega(FrameMonitoramentoViagens& f) {
    std::vector<LocalTrafegus> v;
    auto q = f.sessao().prepare(QString::fromUtf8(kLocalEntregaTrafegus));
    q->bind(QStringLiteral("romaneio"), f.vSequencialRomaneio);
    q->bind(QStringLiteral("empresa"), f.vCodigoEmpresa);
    q->execute();
    while (q->next()) {
        LocalTrafegus l;
        // Columns are read by position, so the SELECT list and these indexes must change together.
        // The client code is kept as a QVariant because it is bound again to find the client's
        // freight bills.
        l.CODIGO_CLIENTE = q->value(0);
        l.NOME_FANTASIA = nomeFantasia(q->value(1).toString());
        l.ENDERECO = q->value(2).toString();  // the street alone; the places add the number
        l.NUMERO = q->value(3).toString();
        l.BAIRRO = q->value(4).toString().left(30);
        l.CEP = somenteDigitos(q->value(5).toString());
        // Cut to ten characters, sign and point included: "-23.5505199" becomes "-23.550519".
        l.LATITUDE = texto(q->value(6)).left(10);
        l.LONGITUDE = texto(q->value(7)).left(10);
        l.MUNICIPIO = q->value(8).toString().left(30);
        l.ESTADO = q->value(9).toString();
        // Without its punctuation a company number such as "12.345.678/0001-95" is exactly the 14
        // characters allowed: "12345678000195".
        l.CNPJ = q->value(10).toString().remove(u'.').remove(u'/').remove(u'-').left(14);
        l.CODIGO_MUNICIPIO_IBGE = texto(q->value(11));
        v.push_back(l);
    }
    return v;
}

}  // namespace

// Writes one place in the shape shared by origin, deliveries and destination. Every value is a
// string, and the members without data are sent as empty strings rather than left out. It cuts and
// checks nothing, so the caller must prepare the street first.
net::Json RotaTrafegus::local(const LocalTrafegus& l, bool comCodigoIbge) const {
    net::Json o = net::Json::object();
    o["vloc_descricao"] = l.NOME_FANTASIA.toStdString();
    o["logradouro"] = l.ENDERECO.toStdString();
    o["complemento"] = "";
    o["cep"] = l.CEP.toStdString();
    o["numero"] = l.NUMERO.toStdString();
    o["bairro"] = l.BAIRRO.toStdString();
    // One member carries two kinds of value: the IBGE code for deliveries and destination, the
    // city's name for the origin, whose query fetches no code.
    o["cida_descricao_ibge"] = (comCodigoIbge ? l.CODIGO_MUNICIPIO_IBGE : l.MUNICIPIO).toStdString();
    o["sigla_estado"] = l.ESTADO.toStdString();
    o["pais"] = "";
    o["refe_latitude"] = l.LATITUDE.toStdString();
    o["refe_longitude"] = l.LONGITUDE.toStdString();
    return o;
}

// Lists the freight bills of a query together with their notes. The query must return the bill's
// id, number and value in that order, and params must hold a value for each of its named
// parameters. No row gives an empty array, which the callers use to leave the member out.
net::Json RotaTrafegus::conhecimentos(FrameMonitoramentoViagens& f, const QString& sql, const hostdb::Params& params) {
    net::Json lista = net::Json::array();
    auto q = f.sessao().prepare(sql);
    for (const auto& [nome, valor] : params) q->bind(nome, valor);
    q->execute();
    while (q->next()) {
        net::Json c = net::Json::object();
        c["vlco_numero"] = texto(q->value(1)).toStdString();
        c["vlco_valor"] = texto(q->value(2)).toStdString();
        net::Json notas = net::Json::array();
        // One further query per bill. The shipment and company are bound as well as the bill, so
        // notes of the same bill that belong to another shipment stay out.
        auto n = f.sessao().prepare(QString::fromUtf8(kNFeConhecimentosTrafegus));
        n->bind(QStringLiteral("cte"), q->value(0));
        n->bind(QStringLiteral("romaneio"), f.vSequencialRomaneio);
        n->bind(QStringLiteral("empresa"), f.vCodigoEmpresa);
        n->execute();
        while (n->next()) {
            net::Json nota = net::Json::object();
            nota["vnfi_numero"] = texto(n->value(0)).toStdString();
            nota["vnfi_pedido"] = texto(n->value(1)).toStdString();
            nota["vnfi_valor"] = texto(n->value(2)).toStdString();
            notas.push_back(nota);
        }
        // Set even when the bill has no notes of this shipment; the member is then an empty array.
        c["notas_fiscais"] = notas;
        lista.push_back(c);
    }
    return lista;
}

// Builds the document from the trip rows in viagens, one entry per row. It does not call
// abreViagem, so the rows must be open already; with none the result is just an empty "viagem"
// array. Vehicle, driver, places and bills are read from the database on each call, and the
// route's coordinates come from f.romaneio.
QString RotaTrafegus::DocumentoViagem(FrameMonitoramentoViagens& f) {
    // The names match the :romaneio and :empresa parameters of the vehicle, driver and destination
    // bill queries, which all take these same two values.
    const hostdb::Params chave{{"romaneio", f.vSequencialRomaneio}, {"empresa", f.vCodigoEmpresa}};
    // Makes one single-member object per row from its first column, such as [{"placa":
    // "ABC1D23"}].
    const auto lista = [&](const char* sql, const char* membro) {
        net::Json a = net::Json::array();
        auto q = f.sessao().prepare(QString::fromUtf8(sql));
        for (const auto& [nome, valor] : chave) q->bind(nome, valor);
        q->execute();
        while (q->next()) {
            net::Json o = net::Json::object();
            o[membro] = texto(q->value(0)).toStdString();
            a.push_back(o);
        }
        return a;
    };

    LocalTrafegus origem;
    {
        auto q = f.sessao().prepare(QString::fromUtf8(kOrigemEmpresaTrafegus));
        q->bind(QStringLiteral("empresa"), f.vCodigoEmpresa);
        q->execute();
        // The join can match several client rows of the plant. Only the first is taken, the one
        // with the lowest client code. If the company has no row, the origin goes out with empty
        // strings.
        if (q->next()) {
            origem.NOME_FANTASIA = q->value(0).toString();
            origem.ENDERECO = q->value(1).toString();
            origem.CEP = q->value(2).toString();
            origem.NUMERO = q->value(3).toString();
            origem.BAIRRO = q->value(4).toString();
            origem.MUNICIPIO = q->value(5).toString();
            origem.ESTADO = q->value(6).toString();
            origem.LATITUDE = texto(q->value(7));
            origem.LONGITUDE = texto(q->value(8));
        }
    }
    // Read once and shared by every trip row, since the places depend on the shipment and not on
    // the row.
    const std::vector<LocalTrafegus> entregas = locaisEntrega(f);
    // Taken once, so the planned start and end of every row count from the same instant.
    const QDateTime agora = hostdb::clock::now();

    net::Json viagem = net::Json::array();
    for (const ViagemTrafegus& v : viagens) {
        net::Json o = net::Json::object();
        o["viag_codigo_externo"] = v.viag_codigo_externo.toStdString();
        o["viag_ttra_codigo"] = v.viag_ttra_codigo.toStdString();
        o["viag_pgpg_codigo"] = v.viag_pgpg_codigo.toStdString();
        o["documento_transportador"] = v.DOCUMENTO_TRANSPORTADOR.toStdString();
        // Two decimals with a point, whatever the locale writes.
        o["viag_valor_carga"] = QString::number(v.viag_valor_carga, 'f', 2).replace(u',', u'.').toStdString();
        o["veiculos"] = lista(kVeiculoTrafegus, "placa");
        o["motoristas"] = lista(kMotoristaTrafegus, "cpf_moto");
        // The start is 600 seconds, ten minutes, from now and the end 24 hours from now. A
        // document built at 08:00 gives 08:10 and 08:00 of the next day, a window of 23 hours 50
        // minutes.
        o["viag_previsao_inicio"] = dataIso(agora.addSecs(600)).toStdString();
        o["viag_previsao_fim"] = dataIso(agora.addSecs(24 * 3600)).toStdString();
        o["coordenadas"] = f.romaneio.polyline_roteirizador.toStdString();
        o["origem"] = local(origem, false);

        net::Json locais = net::Json::array();
        for (const LocalTrafegus& e : entregas) {
            // Works on a copy because the destination below needs the street as it was read,
            // without the number appended.
            LocalTrafegus l = e;
            l.ENDERECO = enderecoEntrega(e.ENDERECO, e.NUMERO);
            net::Json lo = local(l, true);
            net::Json c = conhecimentos(f, QString::fromUtf8(kConhecimentosTrafegus),
                                        {{"romaneio", f.vSequencialRomaneio},
                                         {"empresa", f.vCodigoEmpresa},
                                         {"cliente", e.CODIGO_CLIENTE}});
            // The member is left out, not sent as an empty array, when the client has no
            // authorised bill.
            if (!c.empty()) lo["conhecimentos"] = c;
            locais.push_back(lo);
        }
        o["locais"] = locais;

        // The destination: the first delivery in loading order, its street without the number.
        LocalTrafegus destino = entregas.empty() ? LocalTrafegus{} : entregas.front();
        destino.ENDERECO = destino.ENDERECO.trimmed();
        net::Json d = local(destino, true);
        // The query returns the bills of the whole shipment by loading order, whatever the client;
        // the first one is kept for the destination.
        net::Json c = conhecimentos(f, QString::fromUtf8(kConhecimentoUltimaEntregaTrafegus), chave);
        if (!c.empty()) d["conhecimentos"] = net::Json::array({c.front()});
        o["destino"] = d;
        viagem.push_back(o);
    }
    net::Json doc = net::Json::object();
    doc["viagem"] = viagem;
    // Text that is not valid UTF-8 is replaced instead of making the dump raise, and accented
    // letters stay as they are rather than becoming escapes.
    return QString::fromStdString(doc.dump(2, ' ', false, net::Json::error_handler_t::replace));
}

// Builds the document, posts it and stores the trip code from the reply. True covers both an
// accepted and a refused trip; a refusal shows in f.vErro and f.vMsgRetorno. The document and the
// error text are declared before the try block because the failure report uses them.
bool RotaTrafegus::InserirViagem(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const QString identificador = u8("InserirViagem Romaneio: ") + f.chave();
    QString documento;
    QString erros;
    try {
        const monitoramento::RegistroIntegracao r = f.Preambulo(u8("Enviando Viagem"), AIdAPI, ARecurso, ARecurso);
        f.CarregaDadosRomaneio();  // the shipment and the trip header as they stand now
        // Comes after the shipment has been loaded again, since the route's coordinates are taken
        // from that data.
        documento = DocumentoViagem(f);
        f.vMsgRetorno.clear();
        const auto resp = executaTrafegus(f, "POST", r.recurso, documento.toUtf8());
        const net::Json doc = net::parse(resp.texto);
        if (!doc.is_object()) throw erro(resp.texto);
        // The first of the two members that is an array gives the error text; "mensagem" wins when
        // both are.
        for (const char* membro : {"mensagem", "error"}) {
            const auto it = doc.find(membro);
            if (it != doc.end() && it->is_array()) {
                erros = net::dump(*it);
                break;
            }
        }
        // A refusal of the service never passes for an insert, whatever its body holds.
        const QString codigo = resp.status < 400 ? getCamposJsonString(resp.texto, u8("cod_viagem")) : QString();
        // Covers a status of 400 or more and a success reply without "cod_viagem" alike. A reply
        // of 422 that still holds a code ends up here, and the shipment's status and trip code are
        // not written.
        if (codigo.isEmpty()) {
            f.exibirLog(erros.isEmpty() ? resp.texto : erros, kVermelho);
            f.vErro = true;
            f.vMsgRetorno = u8("Falha");
            f.GravaLogIntegracao(ARecurso, 0, identificador, resp.texto, documento, f.chave(), 999, AIdAPI);
            return true;
        }
        f.vStatusCode = resp.status;
        // Status and trip code go in one statement, so the shipment is not marked as inserted
        // without the code that confirming and cancelling need.
        f.sessao().execute(QStringLiteral("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1', "
                                          "ID_VIAGEM_TRAFEGUS = :viagem WHERE SEQUENCIAL_ROMANEIO = :romaneio"),
                           {{"viagem", codigo}, {"romaneio", f.vSequencialRomaneio}});
        f.exibirLog(u8("Viagem enviado com sucesso!"), kVerde);
        f.vMsgRetorno = u8("Sucesso");
        // Holds from here on unless the confirmation fails; AtualizarViagem sets it back to false
        // both on a refusal and on an exception.
        f.vViagemFaturada = true;
        f.GravaLogIntegracao(ARecurso, 0, identificador, resp.texto, documento, f.chave(), resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        f.vMsgRetorno = u8("Falha");
        f.Falha(f.ultimaResposta.status, u8("InserirViagem"), documento, identificador,
                u8("Atenção! Falha no Envio de Viagem - ") + (erros.isEmpty() ? resposta(f, e) : erros));
        // The exception itself goes up after the report, whereas AtualizarViagem ends in EAbort.
        throw;
    }
}

namespace {

// The address of a trip request: every ":id_viagem" as the stored trip code.
QString comViagem(const QString& recurso, const FrameMonitoramentoViagens& f) {
    // QString::replace changes the string in place, so it works on a copy. With trip code 123,
    // "viagem/:id_viagem" becomes "viagem/123".
    QString url = recurso;
    return url.replace(QStringLiteral(":id_viagem"),
                       QString::fromLatin1(QUrl::toPercentEncoding(texto(f.romaneio.id_viagem_trafegus))));
}

// The trip's new status sent for the shipment's stored trip code; raises
// unless a JSON object comes back.
FrameMonitoramentoViagens::Resposta novoStatus(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso,
                                               const char* passo, const char* rotulo, const QString& corpo) {
    const monitoramento::RegistroIntegracao r = f.Preambulo(u8(passo), AIdAPI, ARecurso, u8(rotulo));
    // Needed before the address is built: InserirViagem writes the new trip code to the database,
    // not to f.romaneio, so without this reload the address could carry an old or empty code.
    f.CarregaDadosRomaneio();
    const auto resp = executaTrafegus(f, "PUT", comViagem(r.recurso, f), corpo.toUtf8());
    // Raises before the callers look at the status, so even a 201 without a JSON object counts as
    // a failure.
    if (!net::parse(resp.texto).is_object()) throw erro(resp.texto);
    return resp;
}

}  // namespace

// Confirms the trip whose code the shipment holds. It returns true for a confirmed and for a
// refused trip, the latter marked by f.vErro, and raises EAbort after an exception has been
// reported.
bool RotaTrafegus::AtualizarViagem(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const QString corpo = u8(kCorpoEfetivacao);
    try {
        f.vMsgRetorno.clear();
        const auto resp = novoStatus(f, AIdAPI, ARecurso, "Efetivando Viagem", "AtualizarViagem", corpo);
        // Exactly 201 confirms; a 200 is treated as a refusal too.
        if (resp.status != 201) {
            // Not confirmed: the trip stays scheduled for Resolve, and the send is not a success.
            f.vStatusCode = resp.status;
            f.vViagemFaturada = false;
            f.exibirLog(resp.texto, kVermelho);
            f.vMsgRetorno = u8("Falha");
            f.vErro = true;
            f.GravaLogIntegracao(ARecurso, 0, u8("Efetivando viagem"), resp.texto, corpo, f.chave(), resp.status,
                                 AIdAPI);
            return true;
        }
        f.vStatusCode = 201;
        // Written only after the service has answered 201. If the write raises, the handler below
        // sets the failure word and clears vViagemFaturada.
        f.GravaStatus(2);
        f.exibirLog(u8("Viagem Efetivada com sucesso!"), kVerde);
        f.vMsgRetorno = u8("Sucesso");
        f.GravaLogIntegracao(ARecurso, 0, u8("Efetivando viagem"), resp.texto, corpo, f.chave(), 201, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        f.vMsgRetorno = u8("Falha");
        // Same reset as on a refusal, so an earlier insert does not leave the send looking
        // complete.
        f.vViagemFaturada = false;
        f.Falha(f.ultimaResposta.status, u8("AtualizarViagem"), corpo, u8("Efetivando viagem Pendente"),
                u8("Atenção! Falha na efetivação da viagem - ") + resposta(f, e));
    }
    // Falha has already told the user, so EAbort stops the sequence and the std::exception
    // handlers in the callers' style pass it by.
    throw EAbort();
}

// Cancels the trip whose code the shipment holds. Unlike the confirmation, it leaves f.vErro and
// f.vMsgRetorno alone, and an exception gives false after the report instead of EAbort. True does
// not prove a cancellation; f.vStatusCode is 201 only when the service accepted it.
bool RotaTrafegus::CancelarViagem(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const QString corpo = u8(kCorpoCancelamento);
    try {
        const auto resp = novoStatus(f, AIdAPI, ARecurso, "CancelarViagem", "CancelarViagem", corpo);
        // A refusal is shown in red and its status kept, but it writes no log row here and leaves
        // the shipment's status as it was.
        if (resp.status != 201) {
            f.vStatusCode = resp.status;
            f.exibirLog(resp.texto, kVermelho);
            return true;
        }
        f.vStatusCode = 201;
        // Comes after the 201 check, so the shipment is marked as cancelled once the service has
        // agreed, not before.
        f.GravaStatus(3);
        f.exibirLog(u8("Viagem Cancelada com sucesso!"), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, u8("Cancelamento viagem"), resp.texto, corpo, f.chave(), 201, AIdAPI);
        return true;
    } catch (const EAbort&) {
        // An EAbort still passes through, so false is returned just for the other exceptions.
        throw;
    } catch (const std::exception& e) {
        f.Falha(f.ultimaResposta.status, u8("CancelarViagem"), corpo, u8("Cancelamento viagem Pendente"),
                u8("Atenção! Falha no cancelamento da viagem - ") + resposta(f, e) +
                    u8(", verique no console de integração"));
    }
    return false;
}

}  // namespace integracao::trafegus
