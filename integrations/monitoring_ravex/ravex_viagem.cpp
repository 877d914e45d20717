// The Ravex requests of the invoiced trip: the trip, its deliveries, notes and
// note items, and the trip's cancellation.
#include "integrations/monitoring_ravex/ravex.h"

#include <hostdb/hostdb.h>
#include <hostdb/transacao.h>
#include <net/json.h>
#include <ui/guard.h>

namespace integracao::monitoramento::ravex {

namespace {

// Needed for the accented messages below, whose literals are UTF-8 bytes.
QString u8(const char* s) { return QString::fromUtf8(s); }

net::Json str(const QString& s) { return net::jsonText(s); }

// Two members of the peer's trip and note, with an escaped letter.
const char* const kPossuiOrdemEsp = "possuiOrdemEspecial";
const char* const kOrdemEsp = "ordemEspecial";

// The note row of the note being sent.
const Linha& notaDe(const Linhas& notas, double idNotaFiscal) {
    // An empty row that outlives the call, so a reference can be returned even when no note
    // matches. The fields of such a row read as empty, and callers get no other sign that the note
    // is missing.
    static const Linha nenhuma;
    // The first match wins. The returned reference points into the given list, so it must not be
    // used after that list has been loaded again.
    for (const Linha& n : notas)
        if (n["ID_NOTA_FISCAL"].toDouble() == idNotaFiscal) return n;
    return nenhuma;
}

}  // namespace

// Looks the trip up by its own identifier. Found or not, the result is true; false means a missing
// registration or a recorded exception. The status and the log entry are set here only when the
// trip was found.
bool RotaRavex::localizarViagemFaturadaIdentificador(FrameMonitoramentoViagens& f, double AIdAPI,
                                                     const QString& ARecurso) {
    f.exibirLog(u8("Localizando Viagem Faturada"), kPreto);
    const RegistroIntegracao r = f.ParametrosIntegracao(AIdAPI, ARecurso);
    if (semCadastro(f, r, AIdAPI, ARecurso, u8("localizarViagemFaturadaIdentificador"))) return false;
    const QString corpo = QStringLiteral("{}");
    try {
        const QString identificador = texto(primeira(Q_ViagemFaturada)["IDENTIFICADOR"]);
        const RespostaRavex resp = requisita(f, "GET", seguidoDe(r.recurso, identificador), corpo);
        if (resp.sucesso) {
            f.vStatusCode = resp.status;
            f.exibirLog(u8("Viagem Faturada encontrada"), kVerde);
            f.GravaLogIntegracao(ARecurso, 0, u8("Localiza Viagem Faturada"), resp.texto, corpo, identificador,
                                 resp.status, AIdAPI);
        } else {
            f.exibirLog(u8("Viagem Faturada não encontrada"), kDestaque);
        }
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRequisicao(f, e, corpo, u8("Atenção! Falha no Localiza Viagem Faturada - "),
                        u8(", verifique no console de integração"), true);
    }
    return false;
}

// Creates the trip at Ravex and keeps its id on the ROMANEIO row, where the deliveries and notes
// depend on it. A refusal returns true with f.vErro set, so the caller has to look at that flag
// and not only at the result.
bool RotaRavex::enviarViagemFaturada(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    f.exibirLog(u8("Enviando Viagem Faturada"), kPreto);
    // The database clock is used instead of the workstation's, so the estimated start does not
    // depend on the machine that sends it.
    const QDateTime inicio = f.sessao().scalar(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime();
    const RegistroIntegracao r = f.ParametrosIntegracao(AIdAPI, ARecurso);
    if (semCadastro(f, r, AIdAPI, ARecurso, u8("enviarViagemFaturada"))) return false;
    QString corpo;
    try {
        const Linha& v = primeira(Q_ViagemFaturada);
        net::Json j = net::Json::object();
        j["identificador"] = str(texto(v["IDENTIFICADOR"]));
        j["estimativaInicio"] = str(dataIso(inicio));
        // The end is simply one day after the start: a trip sent at 14:00 is estimated to finish
        // at 14:00 on the next day.
        j["estimativaFim"] = str(dataIso(inicio.addDays(1)));
        j["temperaturaMinima"] = str(texto(v["TEMPERATURAMINIMA"]));
        j["temperaturaMaxima"] = str(texto(v["TEMPERATURAMAXIMA"]));
        // Members without a value here are still sent, as empty text, so the peer receives the
        // complete set of names.
        j["produto"] = "";
        j["observacoes"] = "";
        j["tipo"] = str(texto(v["TIPO"]));
        j["pesoBrutoTotal"] = str(ponto(v["PESOBRUTOTOTAL"]));
        j["pesoLiquidoTotal"] = str(ponto(v["PESOLIQUIDOTOTAL"]));
        j["valor"] = str(ponto(v["VALOR"]));
        j["numeroOrdemCarregamento"] = "";
        j["kmEstimado"] = str(texto(v["KMESTIMADO"]));
        j["quantidadeCaixas"] = str(texto(v["QUANTIDADECAIXAS"]));
        j[kPossuiOrdemEsp] = false;
        j["divisaoEmpresarial"] = str(texto(v["DIVISAOEMPRESARIAL"]));
        j["computarIndicador"] = true;
        j["origemId"] = str(texto(v["ORIGEMID"]));
        j["destinoId"] = str(texto(v["DESTINOID"]));
        j["tabelaFreteId"] = str(texto(v["TABELAFRETEID"]));
        j["motoristaId"] = str(texto(v["MOTORISTAID"]));
        j["embarcadorId"] = str(texto(v["ID_EMBARCADOR_RAVEX"]));
        j["unidadeId"] = str(texto(v["UNIDADEID"]));
        j["cooperativaId"] = str(texto(v["COOPERATIVAID"]));
        j["transportadoraId"] = str(texto(v["TRANSPORTADORAID"]));
        j["veiculoId"] = str(texto(v["VEICULOID"]));
        j["viagemPlanejadaId"] = str(texto(v["VIAGEMPLANEJADAID"]));
        j["projetoId"] = str(texto(v["PROJETOID"]));
        corpo = net::dump(j);
        const RespostaRavex resp = requisita(f, "POST", r.recurso, corpo);
        // Without an id the trip could not be referred to later, so a success with empty data is
        // handled as a refusal.
        if (!resp.sucesso || resp.data.isEmpty()) {
            f.exibirLog(resp.texto, kVermelho);
            f.vErro = true;
            return true;
        }
        f.vStatusCode = resp.status;
        // Q_ViagemFaturada is not refreshed by this. The delivery requests read ID_MONITORAMENTO
        // from that query, so it has to be opened again before they can use the new trip.
        f.sessao().execute(QStringLiteral("UPDATE KARVO_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = :id "
                                          " WHERE SEQUENCIAL_ROMANEIO = :r"),
                           {{"id", resp.data}, {"r", f.vSequencialRomaneio}});
        f.exibirLog(u8("Viagem Faturada enviada com sucesso"), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, u8("Confirmação de Envio de Viagem Faturada Concluído"), resp.texto, corpo,
                             {}, resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRequisicao(f, e, corpo, u8("Atenção! Falha no Envio de Viagem Faturada - "),
                        u8(", verique no console de integração"), true);
    }
    return false;
}

// Asks whether the delivery of the order in vSequencialPedido exists on the trip. As with the
// trip's look-up, true covers both answers.
bool RotaRavex::localizarEntrega(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const RegistroIntegracao r = f.ParametrosIntegracao(AIdAPI, ARecurso);
    if (semCadastro(f, r, AIdAPI, ARecurso, u8("localizarEntrega"))) return false;
    const QString corpo = QStringLiteral("{}");
    try {
        const Linha* entrega = nullptr;
        // The loop has no break, so with several rows for the same order the last one is used. The
        // pointer stays null when none matches.
        for (const Linha& e : Q_Entregas)
            if (e["SEQUENCIAL_PEDIDO"].toDouble() == vSequencialPedido) entrega = &e;
        QString url = substitui(r.recurso, QStringLiteral(":id_viagem_monitoramento"),
                                texto(primeira(Q_ViagemFaturada)["ID_MONITORAMENTO"]));
        // The test on the pointer avoids reading through null; the placeholder is then replaced by
        // empty text.
        url = substitui(url, QStringLiteral(":id_integracao_ravex_pedido"),
                        entrega ? texto((*entrega)["PONTOREFERENCIAID"]) : QString());
        const RespostaRavex resp = requisita(f, "GET", url, corpo);
        if (resp.sucesso) {
            f.vStatusCode = resp.status;
            f.exibirLog(u8("Entrega encontrada"), kVerde);
            f.GravaLogIntegracao(ARecurso, 0, u8("Localiza Entrega"), resp.texto, corpo,
                                 texto(primeira(Q_ViagemFaturada)["IDENTIFICADOR"]), resp.status, AIdAPI);
        } else {
            f.exibirLog(u8("Entrega não encontrada"), kDestaque);
        }
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRequisicao(f, e, corpo, u8("Atenção! Falha no Localiza Entrega - "),
                        u8(", verifique no console de integração"), true);
    }
    return false;
}

// Adds a delivery to the trip and keeps its id on the order. The trip's id is part of the URL, so
// enviarViagemFaturada must have succeeded and the queries been opened again. A refusal returns
// true with f.vErro set, as for the trip.
bool RotaRavex::enviarEntrega(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const RegistroIntegracao r = f.ParametrosIntegracao(AIdAPI, ARecurso);
    if (semCadastro(f, r, AIdAPI, ARecurso, u8("enviarEntrega"))) return false;
    QString corpo;
    try {
        // The body describes the first row of Q_Entregas, whereas the id is stored under
        // vSequencialPedido. The caller must have both on the same order.
        const Linha& e = primeira(Q_Entregas);
        net::Json j = net::Json::object();
        j["sequencia"] = str(texto(e["SEQUENCIA"]));
        j["quantidadeEstimadaNotasFiscais"] = str(texto(e["QUANTIDADEESTIMADANOTASFISCAIS"]));
        j["latitude"] = str(texto(e["LATITUDE"]));
        j["longitude"] = str(texto(e["LONGITUDE"]));
        // nullptr is written as a JSON null: the member is present and states that there is no
        // date, which differs from the empty text used for the trip.
        j["dataEstimadaInicioEntrega"] = nullptr;
        j["dataEstimadaFimEntrega"] = nullptr;
        j["pesoBruto"] = str(ponto(e["PESO_BRUTO"]));
        j["pesoLiquido"] = str(ponto(e["PESO_LIQUIDO"]));
        j["cubagem"] = 0;
        j["tipoCliente"] = str(texto(e["TIPOCLIENTE"]));
        j["cidade"] = str(texto(e["CIDADE"]));
        j["bairro"] = str(texto(e["BAIRRO"]));
        j["pontoReferenciaId"] = str(texto(e["PONTOREFERENCIAID"]));
        j["agendamentoDataHora"] = nullptr;
        corpo = net::dump(j);
        const QString url = substitui(r.recurso, QStringLiteral(":id_viagem_monitoramento"),
                                      texto(primeira(Q_ViagemFaturada)["ID_MONITORAMENTO"]));
        const RespostaRavex resp = requisita(f, "POST", url, corpo);
        if (!resp.sucesso || resp.data.isEmpty()) {
            f.exibirLog(resp.texto, kVermelho);
            f.vErro = true;
            return true;
        }
        f.vStatusCode = resp.status;
        f.sessao().execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = :id "
                                          " WHERE SEQUENCIAL_PEDIDO = :p"),
                           {{"id", resp.data}, {"p", vSequencialPedido}});
        f.exibirLog(u8("Entrega enviada com sucesso"), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, u8("Confirmação de Envio de Entrega Concluído"), resp.texto, corpo,
                             QString::number(vSequencialPedido, 'f', 0), resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRequisicao(f, e, corpo, u8("Atenção! Falha no Envio de Entrega - "),
                        u8(", verique no console de integração"), true);
    }
    return false;
}

// Works in two stages: it registers the note in vSequencialNota, then sends its items one at a
// time. False means that the note itself failed and no item was tried. Once the note is registered
// the result is true, even if the items stopped halfway.
bool RotaRavex::enviarNotasFiscais(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const RegistroIntegracao r = registroOuPara(f, AIdAPI, ARecurso, u8("enviarNotasFiscais"));
    QString corpo;
    try {
        // This reference into Q_NotasFiscais lives only inside the try, which matters because
        // openQuerys loads the queries again further down.
        const Linha& n = notaDe(Q_NotasFiscais, vSequencialNota);
        net::Json j = net::Json::object();
        j["sequencia"] = str(texto(n["SEQUENCIA"]));
        j["numero"] = str(texto(n["NUMERO"]));
        j["serie"] = str(texto(n["SERIE"]));
        j["tipoOperacao"] = str(texto(n["TIPOOCORRENCIA"]));
        j["estimativaInicio"] = nullptr;
        j["estimativaFim"] = nullptr;
        j["pesoBruto"] = str(ponto(n["PESOBRUTO"]));
        j["pesoLiquido"] = str(ponto(n["PESOLIQUIDO"]));
        j["cubagem"] = 0;
        j["valor"] = str(ponto(n["VALOR"]));
        j["quantidadeCaixas"] = str(ponto(n["QUANTIDADECAIXAS"]));
        j["observacoes"] = nullptr;
        j["numeroOrdem"] = nullptr;
        j[kOrdemEsp] = false;
        // The three CTe members are left out altogether when the note has no CTe number, instead
        // of being sent empty.
        if (!vazio(n["NUMEROCTE"])) {
            j["numeroCte"] = str(texto(n["NUMEROCTE"]));
            j["dataEmissaoCte"] = str(dataIso(n["DATAEMISSAOCTE"]));
            j["valorCte"] = str(ponto(n["VALORCTE"]));
        }
        j["remetenteId"] = str(texto(n["REMETENDEID"]));
        j["quantidadeEstimadaItens"] = str(ponto(n["QUANTIDADEESTIMADAITENS"]));
        j["gerenteId"] = 0;
        j["supervisorId"] = 0;
        j["vendedorId"] = 0;
        j["numeroPedido"] = str(texto(n["NUMEROPEDIDO"]));
        corpo = net::dump(j);
        // The note's own trip and delivery.
        QString url =
            substitui(r.recurso, QStringLiteral(":id_viagem_monitoramento"), texto(n["ID_VIAGEM_MONITORAMENTO"]));
        url = substitui(url, QStringLiteral(":id_entrega_monitoramento"), texto(n["NUMEROPEDIDO"]));
        const RespostaRavex resp = requisita(f, "POST", url, corpo);
        // Unlike the trip and the delivery, a refused note becomes an exception, so it ends in
        // false and its items are not sent.
        if (!resp.sucesso || resp.data.isEmpty()) throw std::runtime_error(resp.texto.toStdString());
        f.vStatusCode = resp.status;
        f.sessao().execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = :id "
                                          " WHERE ID_NOTA_FISCAL = :n"),
                           {{"id", resp.data}, {"n", vSequencialNota}});
        f.exibirLog(u8("Nota Fiscal enviada com sucesso"), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, u8("Confirmação de Envio de Nota Fiscal Concluído"), resp.texto, corpo,
                             QString::number(vSequencialNota, 'f', 0), resp.status, AIdAPI);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRequisicao(f, e, corpo, u8("Atenção! Falha no Envio de Notas Fiscais - "),
                        u8(", verique no console de integração"), false);
        // Returning here keeps the item stage below from running for a note that Ravex does not
        // have.
        return false;
    }

    // The id just stored is needed in the items' URL, which reads ID_MONITORAMENTO_NOTA from
    // Q_NotasFiscais. Without opening the queries again the rows would still show the note as it
    // was before the request.
    openQuerys(f, QStringLiteral("MonitoramentoRavex"));
    abreItensNotasFiscais(f);
    f.exibirLog(u8("Enviando Itens da Nota Fiscal"), kPreto);
    // A copy is walked because the loop replaces Q_ItensNotasFiscais on each pass; iterating over
    // the member itself would leave the loop on destroyed rows.
    const Linhas itens = Q_ItensNotasFiscais;
    for (const Linha& item : itens) {
        const QString id = texto(item["ID_ITEM_NOTA"]);
        // Makes a repeated run continue where the last one ended: of three items with the first
        // already carrying an id, only the second and third are sent, and the first is not
        // duplicated.
        if (!vazio(item["ID_INTEGRACAO_MONITORAMENTO"])) {
            f.exibirLog(u8("Item Nota Fiscal: ") + id + u8(" já está integrado com Ravex"), kDestaque);
            continue;
        }
        // Must be set before the call, since enviarItensNotasFiscais stores the returned id under
        // this key.
        vSequencialItemNota = item["ID_ITEM_NOTA"].toDouble();
        f.exibirLog(u8("Item Nota Fiscal: ") + id, kPreto);
        // enviarItensNotasFiscais takes the first row of the query, so the list is narrowed to the
        // current item. Otherwise each pass would send item one again.
        Q_ItensNotasFiscais = {item};
        const bool ok = enviarItensNotasFiscais(f, AIdAPI, u8("enviarItensNotasFiscais"));
        // Puts the full list back, so code that runs after a pass sees the items of the note and
        // not just one.
        Q_ItensNotasFiscais = itens;
        // Only an exception or a missing result of that kind stops the loop. A refused second item
        // returns true and the third is still sent; if the second throws, the third is not tried.
        // The stored ids let a later run pick up the rest.
        if (!ok) break;
    }
    return true;
}

// Sends the first row of Q_ItensNotasFiscais as an item of the note in vSequencialNota, and stores
// the id under vSequencialItemNota. The caller sets all three. A refusal is shown in red and gives
// true, while an exception is recorded and gives false.
bool RotaRavex::enviarItensNotasFiscais(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const RegistroIntegracao r = registroOuPara(f, AIdAPI, ARecurso, u8("enviarItensNotasFiscais"));
    QString corpo;
    try {
        const Linha& i = primeira(Q_ItensNotasFiscais);
        net::Json j = net::Json::object();
        j["sequencia"] = str(texto(i["SEQUENCIA"]));
        j["referenciaItem"] = str(texto(i["REFERENCIAITEM"]));
        j["descricaoItem"] = str(texto(i["DESCRICAOITEM"]));
        j["unidade"] = str(texto(i["UNIDADE"]));
        j["valorUnitario"] = str(ponto(i["VALORUNITARIO"]));
        j["quantidade"] = str(ponto(i["QUANTIDADE"]));
        j["pesoBruto"] = str(ponto(i["PESOBRUTO"]));
        j["pesoLiquido"] = str(ponto(i["PESOLIQUIDO"]));
        j["prioridade"] = str(texto(i["PRIORIDADE"]));
        j["validoAte"] = nullptr;
        j["dataFabricacao"] = nullptr;
        j["produtoId"] = str(texto(i["PRODUTOID"]));
        corpo = net::dump(j);
        // The note being sent, on its own trip and delivery.
        const Linha& n = notaDe(Q_NotasFiscais, vSequencialNota);
        QString url =
            substitui(r.recurso, QStringLiteral(":id_viagem_monitoramento"), texto(n["ID_VIAGEM_MONITORAMENTO"]));
        url = substitui(url, QStringLiteral(":id_entrega_monitoramento"), texto(n["NUMEROPEDIDO"]));
        // The item hangs below trip, delivery and note, so the URL needs the ids of the whole
        // chain; the note's is the one stored by enviarNotasFiscais.
        url = substitui(url, QStringLiteral(":id_integracao_monitoramento_nota"), texto(n["ID_MONITORAMENTO_NOTA"]));
        const RespostaRavex resp = requisita(f, "POST", url, corpo);
        if (!resp.sucesso || resp.data.isEmpty()) {
            f.exibirLog(resp.texto, kVermelho);
            return true;
        }
        f.vStatusCode = resp.status;
        f.sessao().execute(QStringLiteral("UPDATE KARVO_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = :id "
                                          " WHERE ID_ITEM_NOTA = :i"),
                           {{"id", resp.data}, {"i", vSequencialItemNota}});
        f.exibirLog(u8("Itens da Nota Fiscal enviado com sucesso..."), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, u8("Envio Itens da Nota Fiscal Concluído"), resp.texto, corpo,
                             QString::number(vSequencialItemNota, 'f', 0), resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRequisicao(f, e, corpo, u8("Atenção! Falha no Envio de Itens da Nota Fiscal - "),
                        u8(", verique no console de integração"), false);
    }
    return false;
}

// Cancels the trip at Ravex first and clears the local ids only after it has agreed, so a refused
// cancellation leaves the links to the trip intact. A refusal returns true; a failed request or
// UPDATE is recorded and gives false.
bool RotaRavex::cancelarViagemFaturada(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    f.exibirLog(u8("Cancelando Viagem Faturada"), kPreto);
    // The trip's id goes into the URL, so the queries are opened first to have the stored value
    // and not one left from an earlier trip.
    openQuerys(f, QStringLiteral("MonitoramentoRavex"));
    const RegistroIntegracao r = registroOuPara(f, AIdAPI, ARecurso, u8("cancelarViagemFaturada"));
    const QString corpo = QStringLiteral("{\"motivoId\":20020}");
    try {
        const QString url = substitui(r.recurso, QStringLiteral(":id_viagem_monitoramento"),
                                      texto(primeira(Q_ViagemFaturada)["ID_MONITORAMENTO"]));
        const RespostaRavex resp = requisita(f, "PUT", url, corpo);
        if (!resp.sucesso) {
            // The reply is shown only when it says success is false in its own words. Other
            // unsuccessful replies add no line here.
            if (getCamposJsonString(resp.texto, QStringLiteral("success")) == QLatin1String("false"))
                f.exibirLog(resp.texto, kVermelho);
            return true;
        }
        f.vStatusCode = resp.status;
        // The trip's ids go together: all of them or, on a failure, none.
        hostdb::Session& s = f.sessao();
        // The request is already done at this point; the transaction covers the local updates
        // alone. An exception inside the lambda leaves through emTransacao and reaches the handler
        // below.
        hostdb::emTransacao(s, [&] {
            s.execute(QStringLiteral("UPDATE KARVO_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL "
                                     " WHERE SEQUENCIAL_ROMANEIO = :r"),
                      {{"r", f.vSequencialRomaneio}});
            openQuerys(f, QStringLiteral("MonitoramentoRavex"));
            for (const Linha& e : Q_Entregas)
                s.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL "
                                         " WHERE SEQUENCIAL_PEDIDO = :p"),
                          {{"p", e["SEQUENCIAL_PEDIDO"]}});
            // The loop walks a copy, so loading items or queries for one note cannot pull the list
            // from under it.
            const Linhas notas = Q_NotasFiscais;
            for (const Linha& n : notas) {
                s.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL "
                                         " WHERE ID_NOTA_FISCAL = :n"),
                          {{"n", n["ID_NOTA_FISCAL"]}});
                // Tells abreItensNotasFiscais which note's items to load, so it has to come before
                // that call. The member is left on the last note when the loop ends.
                vSequencialNota = n["ID_NOTA_FISCAL"].toDouble();
                abreItensNotasFiscais(f);
                // Clearing the items is as necessary as clearing the note: enviarNotasFiscais
                // skips an item that still has an id, so one left behind would be missing from the
                // next trip.
                for (const Linha& i : Q_ItensNotasFiscais)
                    s.execute(QStringLiteral("UPDATE KARVO_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = NULL "
                                             " WHERE ID_ITEM_NOTA = :i"),
                              {{"i", i["ID_ITEM_NOTA"]}});
            }
        });
        f.exibirLog(u8("Viagem Faturada cancelada com sucesso"), kVerde);
        // Written after the transaction has ended, so the log reports a cancellation whose local
        // ids are already cleared.
        f.GravaLogIntegracao(ARecurso, 0, u8("Cancelamento Viagem Faturada Concluído"), resp.texto, corpo, {},
                             resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRequisicao(f, e, corpo, u8("Atenção! Falha no Cancelamento da Viagem Faturada - "),
                        u8(", verique no console de integração"), false);
    }
    return false;
}

}  // namespace integracao::monitoramento::ravex
