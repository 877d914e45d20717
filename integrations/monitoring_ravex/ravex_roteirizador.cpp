// The route planner's registrations at Ravex: of an order (client type,
// state, city, client, products, the order and its items) and of a vehicle
// (fleet type, carrier look-up, vehicle).
#include "integrations/monitoring_ravex/ravex.h"

#include <hostdb/hostdb.h>
#include <net/json.h>
#include <ui/guard.h>

#include <cmath>

namespace integracao::monitoramento::ravex {

namespace {

// The literals in this file hold accented letters as UTF-8 bytes, so fromUtf8 is what turns them
// into correct characters on screen and in the log. A new message with such letters has to pass
// through here too.
QString u8(const char* s) { return QString::fromUtf8(s); }

net::Json str(const QString& s) { return net::jsonText(s); }

// The keys are held as double. Format 'f' with no decimals writes them in full, so 1234567 becomes
// "1234567", where QString's default format would give "1.23457e+06" and spoil the identifier.
QString numero(double d) { return QString::number(d, 'f', 0); }

// The kilograms of the order's items per product, lowest product code first.
const char* const kPeso = R"(
SELECT PR.CODIGO_PRODUTO, PR.QUANTIDADE_CAIXA,
       ROUND(SUM(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 AND UPPER(NVL(I.MODO_EMBARQUE, ' ')) <> 'B'
                      THEN CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN I.QUANTIDADE ELSE I.QUANTIDADE_PESO END
                      WHEN UPPER(I.TIPO_UNIDADE_MEDIDA) = 'U'
                      THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))
                      ELSE I.QUANTIDADE END), 2) PESO_BRUTO,
       0 VOLUME
  FROM KARVO_VEN.ITEM_PEDIDO I
  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
  LEFT JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE P.CODIGO_EMPRESA = :empresa
   AND I.SEQUENCIAL_PEDIDO = :pedido
 GROUP BY PR.CODIGO_PRODUTO, PR.QUANTIDADE_CAIXA
 ORDER BY PR.CODIGO_PRODUTO)";

// A failed registration: the failure state, the red line with the reply (the
// error when none came), the error flag.
void falhaRegistro(FrameMonitoramentoViagens& f, const std::exception& e, const QString& recurso,
                   const QString& corpo, const QString& identificador, const QString& prefixo,
                   const QString& sufixo) {
    // A status of 0 stands for no reply, and then the exception's own text is shown. With a status
    // such as 400 the peer's reply text takes its place, because it says more than the exception.
    const QString resposta = f.ultimaResposta.status ? f.ultimaResposta.texto : QString::fromUtf8(e.what());
    // Prefix, reply and suffix are joined with no separator, so the callers' prefixes end in " - "
    // and the suffix brings its own comma.
    f.Falha(f.ultimaResposta.status, recurso, corpo, identificador, prefixo + resposta + sufixo);
}

// Raw UTF-8 bytes, so the callers wrap it in u8() before handing it to falhaRegistro as the
// suffix.
const char* const kVerifique = ", verifique no console de integração";

}  // namespace

// Registers the client type and keeps the id Ravex returns on the TIPO_CLIENTE row. True does not
// prove that an id was stored: a refused reply also ends in true. An exception is recorded by
// falhaRegistro and then turned into EAbort, which stops the caller's sequence.
bool RotaRavex::enviarGrupoReferencia(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    f.exibirLog(u8("Enviando Tipo de Cliente..."), kPreto);
    const RegistroIntegracao r = registroOuPara(f, AIdAPI, ARecurso, u8("enviarGrupoReferencia"));
    // Declared outside the try so that the handler can still record the body. It stays empty when
    // the failure comes before net::dump.
    QString corpo;
    try {
        // The routing screen's description of its current order's client type, else the type's own.
        QString nome = f.vDescricaoTipoCliente;
        // A description made only of blanks counts as missing, hence the trimmed() test. The value
        // itself is sent untrimmed.
        if (nome.trimmed().isEmpty()) nome = texto(primeira(Q_Pedido)["DESCRICAO_TIPO_CLIENTE"]);
        net::Json j = net::Json::object();
        j["nome"] = str(nome);
        corpo = net::dump(j);
        // The id known before this request. It is read ahead of the UPDATE and goes into the
        // integration log as the identifier, beside the reply that carries the new one.
        const QString anterior = texto(primeira(Q_ValidaClienteRavex)["TIPO_CLIENTE_INTEGRACAO_RAVEX"]);
        const RespostaRavex resp = requisita(f, "POST", r.recurso, corpo);
        // Success without an id in data is treated like a refusal, since there would be nothing to
        // store. The method then leaves without touching the table, the status or the integration
        // log.
        if (!resp.sucesso || resp.data.isEmpty()) return true;
        f.vStatusCode = resp.status;
        // The row is chosen by the member vSequencialTipoCliente, while the name came from the
        // screen or from Q_Pedido. The caller has to set the member to the same client type
        // beforehand, or the id lands on another row.
        f.sessao().execute(QStringLiteral("UPDATE KARVO_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = :id "
                                          " WHERE SEQUENCIAL_TIPO_CLIENTE = :t"),
                           {{"id", resp.data}, {"t", vSequencialTipoCliente}});
        f.exibirLog(u8("Tipo de Cliente enviado com sucesso..."), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, u8("Confirmação de Envio do Grupo de Referência Concluído"), resp.texto,
                             corpo, anterior, resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        // This handler stands ahead of the one for std::exception, so an abort travels on
        // unchanged and is not recorded as a failed registration.
        throw;
    } catch (const std::exception& e) {
        falhaRegistro(f, e, u8("enviarGrupoReferencia"), corpo, u8("Envio de Grupo de Referência Pendente"),
                      u8("Atenção! Falha no Envio do Grupo de Referência - "), u8(kVerifique));
    }
    // Reached only after falhaRegistro has recorded the failure, since the paths inside the try
    // return or throw.
    throw EAbort();
}

// Announces the search and leaves the work to obterLocal. The announcement comes before the
// registration check, so it appears even when the resource has no registration.
bool RotaRavex::ObterEstado(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    f.exibirLog(u8("Buscando Estado..."), kPreto);
    return obterLocal(f, AIdAPI, ARecurso, false);
}

// Has no announcement of its own: obterLocal writes it for the city, and only once the
// registration has been found.
bool RotaRavex::ObterCidade(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    return obterLocal(f, AIdAPI, ARecurso, true);
}

// Shared look-up of a state or a city: it builds the URL from the order, asks Ravex and writes the
// id found to the client or to the delivery place. It returns false without a registration or
// after an exception, and true both when the place was found and when it was not.
bool RotaRavex::obterLocal(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso, bool cidade) {
    const QString nome = cidade ? u8("ObterCidade") : u8("ObterEstado");
    const RegistroIntegracao r = f.ParametrosIntegracao(AIdAPI, ARecurso);
    if (semCadastro(f, r, AIdAPI, ARecurso, nome)) return false;
    if (cidade) f.exibirLog(u8("Buscando Cidade..."), kPreto);
    const QString corpo = QStringLiteral("{}");
    try {
        const Linha& p = primeira(Q_Pedido);
        // The city search needs the state's Ravex id from the order row, so the state must be
        // resolved first and Q_Pedido read again before the city is asked for; nothing here
        // refreshes that row. For a state, a resource ending in :sigla/:pais and an order with UF
        // SP give SP/Brasil.
        const QString url =
            cidade ? substitui(substitui(r.recurso, QStringLiteral(":estadoId"), texto(p["ID_UF_RAVEX"])),
                               QStringLiteral(":nome"), texto(p["CIDADE"]))
                   : substitui(substitui(r.recurso, QStringLiteral(":sigla"), texto(p["UF"])), QStringLiteral(":pais"),
                               QStringLiteral("Brasil"));
        const RespostaRavex resp = requisita(f, "GET", url, corpo);
        // The look-ups by GET in this file take the identifier from resp.id, whereas the
        // registrations by POST take it from resp.data. Mixing them up would make a good reply
        // look empty.
        if (!resp.sucesso || resp.id.isEmpty()) {
            f.exibirLog(cidade ? u8("Cidade não encontrada") : u8("Estado não encontrada"), kDestaque);
            // Not finding the place is an answer, not a failure: the id column keeps what it had
            // and the caller goes on.
            return true;
        }
        f.vStatusCode = resp.status;
        // A column name cannot be a bind parameter, so it is joined into the SQL text. It must
        // stay one of these two fixed names; the values themselves are bound.
        const QString coluna = cidade ? QStringLiteral("ID_CIDADE_RAVEX") : QStringLiteral("ID_UF_RAVEX");
        // Decides whose address the id belongs to. A row marked localEntrega with a
        // SEQUENCIAL_LOCAL_ENTREGA updates that delivery place. With another mark, or with the key
        // empty, the id goes to the client, so the client's own city is not overwritten by that of
        // a delivery place.
        if (p["IDENTIFICAUF"].toString() == QLatin1String("localEntrega") && !vazio(p["SEQUENCIAL_LOCAL_ENTREGA"]))
            f.sessao().execute(QStringLiteral("UPDATE KARVO_FIN.LOCAL_ENTREGA SET ") + coluna +
                                   QStringLiteral(" = :id WHERE SEQUENCIAL_LOCAL_ENTREGA = :l"),
                               {{"id", resp.id}, {"l", p["SEQUENCIAL_LOCAL_ENTREGA"]}});
        else
            f.sessao().execute(QStringLiteral("UPDATE KARVO_FIN.CLIENTE SET ") + coluna +
                                   QStringLiteral(" = :id WHERE CODIGO_CLIENTE = :c"),
                               {{"id", resp.id}, {"c", p["CODIGO_CLIENTE"]}});
        f.exibirLog(cidade ? u8("Cidade encontrado com sucesso...") : u8("Estado encontrado com sucesso..."), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, nome, resp.texto, corpo, texto(p["SEQUENCIAL_PEDIDO"]), resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRegistro(f, e, nome, corpo, u8("Localiza ") + nome + u8(" Pendente"),
                      u8("Atenção! Falha no ") + nome + u8(" - "), u8(kVerifique));
    }
    // After a recorded exception the look-up reports false instead of aborting, which leaves it to
    // the caller whether to go on.
    return false;
}

// Registers the order's client as a reference point. The row must already carry the city's Ravex
// id, so ObterCidade comes first and Q_Pedido has to be read again after it. Every failure ends in
// EAbort, so a caller that gets control back has a stored id.
bool RotaRavex::enviarPontoReferencia(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    f.exibirLog(u8("Enviando Ponto de Referencia..."), kPreto);
    const RegistroIntegracao r = registroOuPara(f, AIdAPI, ARecurso, u8("enviarPontoReferencia"));
    QString corpo;
    try {
        const Linha& p = primeira(Q_Pedido);
        // Checked before the body is built, so no request goes out for a client whose city is
        // unknown to Ravex.
        if (vazio(p["ID_CIDADE_RAVEX"])) {
            f.exibirLog(u8("cidadeId não encontrada, verifique se a cidade informada do cliente possui cadastro na "
                           "plataforma Ravex e envie novamente."),
                        kVermelho);
            // Leaves through the EAbort handler below, so the red line above is the only trace:
            // falhaRegistro is not called and no pending entry comes from here.
            throw EAbort();
        }
        net::Json j = net::Json::object();
        j["codigo"] = str(texto(p["CODIGO_CLIENTE"]));
        j["tipoPessoa"] = "F";
        j["cnPjCpf"] = str(texto(p["CGC"]));
        j["numeroIdentificacao"] = str(texto(p["INSCRICAO_ESTADUAL"]));
        j["nome"] = str(texto(p["RAZAO_SOCIAL"]));
        j["telefone"] = str(texto(p["TELEFONE"]));
        j["email"] = str(texto(p["E_MAIL"]));
        j["contato"] = str(texto(p["E_MAIL"]));
        j["endereco"] = str(texto(p["ENDERECO"]));
        j["complemento"] = "";
        j["bairro"] = str(texto(p["BAIRRO"]));
        j["cep"] = str(texto(p["CEP"]));
        j["latitude"] = str(texto(p["LATITUDE"]));
        j["longitude"] = str(texto(p["LONGITUDE"]));
        // Taken from the order row, not from enviarGrupoReferencia's reply, so a group registered
        // a moment ago counts only once Q_Pedido has been read again.
        j["grupoReferenciaId"] = str(texto(p["GRUPOREFERENCIAID"]));
        j["cidadeId"] = str(texto(p["ID_CIDADE_RAVEX"]));
        corpo = net::dump(j);
        const RespostaRavex resp = requisita(f, "POST", r.recurso, corpo);
        // A refusal is turned into an exception so that it shares the handler for broken requests,
        // with the same red line and pending entry. toStdString writes UTF-8, which matches the
        // fromUtf8 in falhaRegistro.
        if (!resp.sucesso || resp.data.isEmpty()) throw std::runtime_error(resp.texto.toStdString());
        f.vStatusCode = resp.status;
        // The body describes the client of Q_Pedido, but the row is picked by vCodigoCliente. Both
        // must name the same client.
        f.sessao().execute(
            QStringLiteral("UPDATE KARVO_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_CLIENTE = :c"),
            {{"id", resp.data}, {"c", vCodigoCliente}});
        f.exibirLog(u8("Ponto de Referência enviado com sucesso..."), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, u8("Envio de Ponto de Referência Concluído"), resp.texto, corpo, resp.data,
                             resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRegistro(f, e, u8("enviarPontoReferencia"), corpo, u8("Envio de Ponto de Referência Pendente"),
                      u8("Atenção! Falha no Envio do Ponto de Referência - "), u8(kVerifique));
    }
    throw EAbort();
}

// Registers the product of the first row of Q_ItemPedido and keeps its id under
// vSequencialProduto, so the caller has to position both on the same product. A failure is
// recorded and gives false; it does not abort, unlike the client's registration.
bool RotaRavex::enviarProdutos(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    f.exibirLog(u8("Enviando Produto: ") + numero(vSequencialProduto), kPreto);
    const RegistroIntegracao r = registroOuPara(f, AIdAPI, ARecurso, u8("enviarProdutos"));
    QString corpo;
    try {
        const Linha& i = primeira(Q_ItemPedido);
        net::Json j = net::Json::object();
        j["codigo"] = str(texto(i["CODIGO_PRODUTO"]));
        j["descricao"] = str(texto(i["DESCRICAO"]));
        j["unidade"] = str(texto(i["UNIDADE_MEDIDA_INDEA"]));
        j["pesoLiquido"] = str(texto(i["PESO_LIQUIDO"]));
        j["pesoBruto"] = str(texto(i["PESO_BRUTO"]));
        corpo = net::dump(j);
        const RespostaRavex resp = requisita(f, "POST", r.recurso, corpo);
        if (!resp.sucesso || resp.data.isEmpty()) throw std::runtime_error(resp.texto.toStdString());
        f.vStatusCode = resp.status;
        f.sessao().execute(QStringLiteral("UPDATE KARVO_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = :id "
                                          " WHERE SEQUENCIAL_PRODUTO = :p"),
                           {{"id", resp.data}, {"p", vSequencialProduto}});
        f.exibirLog(u8("Produto: ") + numero(vSequencialProduto) + u8(" enviado com sucesso!"), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, u8("Envio de Produto Concluído"), resp.texto, corpo,
                             numero(vSequencialProduto), resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRegistro(f, e, u8("enviarProdutos"), corpo, u8("Envio de Produto Pendente"),
                      u8("Atenção! Falha no Envio do Produto - "), u8(kVerifique));
    }
    return false;
}

// Registers the order with a weight worked out from its items. The client's reference point comes
// from the order row, so it must be registered and the row read again beforehand. A failure is
// recorded and gives false.
bool RotaRavex::enviarPedido(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    f.exibirLog(u8("Enviando Pedido"), kPreto);
    // Items already shipped in a mode other than B count their QUANTIDADE_PESO, or QUANTIDADE when
    // that is zero or null. Otherwise, pieces (unit U) are multiplied by an average weight: 10
    // pieces with no stock average and a PESO_LIQUIDO of 2.5 weigh 25. Other units count as
    // kilograms already. The NVL around the mode matters, because in Oracle a null compared with
    // 'B' is never true.
    Q_Peso = consulta(f.sessao(), QString::fromUtf8(kPeso),
                      {{"empresa", f.vCodigoEmpresa}, {"pedido", vSequencialPedido}});
    const RegistroIntegracao r = registroOuPara(f, AIdAPI, ARecurso, u8("enviarPedido"));
    QString corpo;
    try {
        // The order's weight: the sum over its products.
        double peso = 0;
        // With no rows, as for an order of another company, the loop does not run and the weight
        // is sent as "0.00".
        for (const Linha& l : Q_Peso) peso += l["PESO_BRUTO"].toDouble();
        // Adding doubles leaves residues: 0.1 + 0.2 gives 0.30000000000000004, which times 100
        // rounds to 30 and is sent as "0.30". The fixed two decimals also keep exponents out of
        // the text.
        const QString pesoTexto = QString::number(std::round(peso * 100) / 100, 'f', 2);
        const Linha& p = primeira(Q_Pedido);
        net::Json j = net::Json::object();
        j["numero"] = str(texto(p["SEQUENCIAL_PEDIDO"]));
        j["estimativaEntrega"] = str(dataIso(p["DATA_ENTREGA"]));
        j["dataPedido"] = str(dataIso(p["DATA_EMISSAO"]));
        j["pesoBruto"] = str(pesoTexto);
        // The items yield a single weight, so the same figure fills both the gross and the net
        // member.
        j["pesoLiquido"] = str(pesoTexto);
        j["valorPedido"] = str(ponto(p["VALOR"]));
        j["observacoes"] = str(texto(p["OBSERVACAO"]));
        j["unidadeId"] = str(texto(f.id_empresa_ravex));
        j["pontoReferenciaId"] = str(texto(p["PONTOREFERENCIAID"]));
        corpo = net::dump(j);
        const RespostaRavex resp = requisita(f, "POST", r.recurso, corpo);
        if (!resp.sucesso || resp.data.isEmpty()) throw std::runtime_error(resp.texto.toStdString());
        f.vStatusCode = resp.status;
        // Stored under vSequencialPedido, the key that also selected the weights; it has to match
        // the order in Q_Pedido.
        f.sessao().execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = :id "
                                          " WHERE SEQUENCIAL_PEDIDO = :p"),
                           {{"id", resp.data}, {"p", vSequencialPedido}});
        f.GravaLogIntegracao(ARecurso, 0, u8("Confirmação de Envio do Pedido Concluído"), resp.texto, corpo, resp.data,
                             resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRegistro(f, e, u8("enviarPedido"), corpo, u8("Envio de Pedido Pendente"),
                      u8("Atenção! Falha no Envio do Pedido - "), u8(", verique no console de integração"));
    }
    return false;
}

// Adds one item to an order that Ravex already knows. The order's id goes into the URL and the
// product's into the body, both from the first row of Q_ItemPedido, so enviarPedido and
// enviarProdutos must have succeeded and the row been read again since.
bool RotaRavex::enviarItensPedido(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    f.exibirLog(u8("Enviando Item: ") + numero(vSequencialItemPedido), kPreto);
    const RegistroIntegracao r = registroOuPara(f, AIdAPI, ARecurso, u8("enviarItensPedido"));
    QString corpo;
    try {
        const Linha& i = primeira(Q_ItemPedido);
        net::Json j = net::Json::object();
        j["quantidade"] = str(texto(i["QUANTIDADE"]));
        j["valorUnitario"] = str(ponto(i["VALOR_UNITARIO"]));
        j["produtoId"] = str(texto(i["PROD_INTEGRACAO_RAVEX"]));
        corpo = net::dump(j);
        const QString url =
            substitui(r.recurso, QStringLiteral(":id_pedido"), texto(i["PED_INTEGRACAO_RAVEX"]));
        const RespostaRavex resp = requisita(f, "POST", url, corpo);
        // A refusal gives false directly, without falhaRegistro, so this method itself writes no
        // red line or pending entry for it. An exception takes the recorded path but ends in false
        // as well.
        if (!resp.sucesso || resp.data.isEmpty()) return false;
        f.vStatusCode = resp.status;
        f.sessao().execute(QStringLiteral("UPDATE KARVO_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = :id "
                                          " WHERE SEQUENCIAL_ITEM_PEDIDO = :i"),
                           {{"id", resp.data}, {"i", vSequencialItemPedido}});
        f.exibirLog(u8("Itens do Pedido: ") + numero(vSequencialItemPedido) + u8(" enviado com sucesso..."), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, u8("Confirmação de Envio de Itens do Pedido Concluído"), resp.texto, corpo,
                             numero(vSequencialItemPedido), resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRegistro(f, e, u8("enviarItensPedido"), corpo, u8("Envio de Itens do Pedido Pendente"),
                      u8("Atenção! Falha no Envio de Itens do Pedido - "), u8(kVerifique));
    }
    return false;
}

// Registers the fleet type that the vehicle will refer to. Since the vehicle cannot be described
// without it, a failure is recorded and then aborts the sequence.
bool RotaRavex::enviarTipoVeiculo(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    f.exibirLog(u8("Enviando Tipo Veículo..."), kPreto);
    const RegistroIntegracao r = registroOuPara(f, AIdAPI, ARecurso, u8("enviarTipoVeiculo"));
    QString corpo;
    try {
        const Linha& t = primeira(Q_TipoVeiculo);
        net::Json j = net::Json::object();
        j["nome"] = str(texto(t["NOME"]));
        j["peso"] = str(texto(t["PESO"]));
        j["cubagem"] = str(texto(t["CUBAGEM"]));
        j["tara"] = str(texto(t["TARA"]));
        j["descricao"] = "";
        j["ehCavalo"] = false;
        corpo = net::dump(j);
        const RespostaRavex resp = requisita(f, "POST", r.recurso, corpo);
        if (!resp.sucesso || resp.data.isEmpty()) throw std::runtime_error(resp.texto.toStdString());
        f.vStatusCode = resp.status;
        // The key comes from the row that filled the body, so description and id cannot drift
        // apart here.
        f.sessao().execute(QStringLiteral("UPDATE KARVO_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = :id "
                                          " WHERE CODIGO_TIPO = :t"),
                           {{"id", resp.data}, {"t", t["CODIGO_TIPO"]}});
        f.exibirLog(u8("Tipo Veículo enviado com sucesso..."), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, u8("Envio de Tipo Veículo Concluído"), resp.texto, corpo,
                             texto(t["CODIGO_TIPO"]), resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRegistro(f, e, u8("enviarTipoVeiculo"), corpo, u8("Envio de Tipo Veículo Pendente"),
                      u8("Atenção! Falha no Envio do Tipo Veículo - "), u8(kVerifique));
    }
    throw EAbort();
}

// Asks Ravex for the carrier by its CNPJ_CPF. The answer is given in f.vExisteTransportadora and
// not in the return value, which is true whether or not the carrier exists. Only a failed request
// aborts.
bool RotaRavex::localizarTransportadora(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    f.exibirLog(u8("Localizando Transportadora..."), kPreto);
    const RegistroIntegracao r = registroOuPara(f, AIdAPI, ARecurso, u8("localizarTransportadora"));
    const QString corpo = QStringLiteral("{}");
    try {
        // The document number comes from Q_TipoVeiculo and the owner's key below from Q_Veiculo,
        // so both queries must be open on the same vehicle.
        const RespostaRavex resp =
            requisita(f, "GET", seguidoDe(r.recurso, texto(primeira(Q_TipoVeiculo)["CNPJ_CPF"])), corpo);
        if (!resp.sucesso || resp.id.isEmpty()) {
            // Set explicitly, so that a carrier found for an earlier vehicle does not leave the
            // flag at true.
            f.vExisteTransportadora = false;
            return true;
        }
        f.vStatusCode = resp.status;
        f.vExisteTransportadora = true;
        // Kept in a variable because the UPDATE and the log entry both need the same owner key.
        const QVariant proprietario = primeira(Q_Veiculo)["CODIGO_PROPRIETARIO"];
        f.sessao().execute(QStringLiteral("UPDATE KARVO_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = :id "
                                          " WHERE CODIGO_PROPRIETARIO = :p"),
                           {{"id", resp.id}, {"p", proprietario}});
        f.exibirLog(u8("Atualização Transportadora enviado com sucesso..."), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, resp.id, resp.texto, corpo, texto(proprietario), resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRegistro(f, e, u8("localizarTransportadora"), corpo, u8("Consulta de Transportadora Pendente"),
                      u8("Atenção! Falha na Consulta da Transportadora - "), u8(kVerifique));
    }
    throw EAbort();
}

// Registers the vehicle, the last link of its chain: the ids of the carrier and of the fleet type
// are read from Q_Veiculo, so both must be stored and the row read again before this call. A
// failure is recorded and aborts.
bool RotaRavex::enviarVeiculoRavex(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    f.exibirLog(u8("Enviando Veículo"), kPreto);
    const RegistroIntegracao r = registroOuPara(f, AIdAPI, ARecurso, u8("enviarVeiculoRavex"));
    QString corpo;
    try {
        const Linha& v = primeira(Q_Veiculo);
        net::Json j = net::Json::object();
        j["transportadoraId"] = str(texto(v["TRANSPORTADORID"]));
        j["tipoVeiculoId"] = str(texto(v["TIPOVEICULOID"]));
        j["frota"] = str(texto(v["FROTA"]));
        j["placa"] = str(texto(v["PLACA"]));
        j["peso"] = str(ponto(v["PESO"]));
        j["cubagem"] = str(texto(v["CUBAGEM"]));
        j["tara"] = str(ponto(v["TARA"]));
        j["eixos"] = str(texto(v["TIPO_RODADO"]));
        j["spot"] = false;
        j["estrangeiro"] = false;
        corpo = net::dump(j);
        const RespostaRavex resp = requisita(f, "POST", r.recurso, corpo);
        if (!resp.sucesso || resp.data.isEmpty()) throw std::runtime_error(resp.texto.toStdString());
        f.vStatusCode = resp.status;
        f.sessao().execute(QStringLiteral("UPDATE KARVO_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = :id "
                                          " WHERE CODIGO_EQUIPAMENTO = :e"),
                           {{"id", resp.data}, {"e", v["CODIGO_EQUIPAMENTO"]}});
        f.exibirLog(u8("Veículo enviado com sucesso..."), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, resp.data, resp.texto, corpo, texto(v["CODIGO_EQUIPAMENTO"]), resp.status,
                             AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhaRegistro(f, e, u8("enviarVeiculoRavex"), corpo, u8("Envio de Veículo Pendente"),
                      u8("Atenção! Falha no Envio do Veículo - "), u8(kVerifique));
    }
    throw EAbort();
}

}  // namespace integracao::monitoramento::ravex
