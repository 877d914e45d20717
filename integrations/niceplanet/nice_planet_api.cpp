/*
 * Talks over HTTP to an external service that registers ranchers, properties, links, files and
 * fiscal documents, and that monitors a property for a cattle purchase order. An online operation
 * obtains a token, finds the endpoint of a named resource in the database, sends JSON or a
 * multipart form, interprets the reply and records the exchange in the integration log. The chosen
 * endpoint and resource id live in FServicoHost and FServicoIdRecurso, which selecionarRecurso
 * overwrites; since the login selects its own resource, an operation has to select its resource
 * after logging in and write its log row before selecting another. The insert and edit methods
 * only describe their resource and leave the work to registrar, while the offline lookups read ids
 * already stored locally.
 */
#include "integrations/niceplanet/nice_planet_api.h"

#include "secrets/secret.h"
#include "integrations/conexao.h"
#include "integrations/falha.h"

#include <hostdb/hostdb.h>
#include <net/http.h>
#include <net/json.h>
#include <ui/services.h>

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSettings>
#include <QUuid>

#include <stdexcept>

namespace integracao::niceplanet {

namespace {

// These texts reach the log row as they stand. registrar and obterMonitoramento record a failure
// as kFalha, the login and the lookups as kFalhaExecucao, so a search for failed rows has to match
// both.
const char* const kExecutada = "Executada";
const char* const kFalha = "Falha";
const char* const kFalhaExecucao = "Falha na Execução";
const char* const kSucesso = "Operação realizada com sucesso!";
// Completed with the order id to form the log identifier: order 42 gives "Ordem Compra Gado - 42".
const char* const kIdentificadorOC = "Ordem Compra Gado - ";

QByteArray nomeMetodo(tMetodo m) {
    switch (m) {
    case tMetodo::POST:
        return "POST";
    case tMetodo::PUT:
        return "PUT";
    default:
        return "GET";
    }
}

// A member as text (any JSON type), "" when absent or Null.
QString membro(const net::Json& o, const char* nome) { return net::memberText(o, nome); }
// Accepts the forms in which a flag may arrive: true, a number other than 0, or the text "true" in
// any case. The text "1" counts as false, and so does an absent or null member.
bool verdadeiro(const net::Json& o, const char* nome) {
    if (!o.is_object() || !o.contains(nome)) return false;
    const net::Json& v = o.at(nome);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return QString::fromStdString(v.get<std::string>()).compare("true", Qt::CaseInsensitive) == 0;
    return false;
}
// Gives a null value for anything but an object, lists and unreadable text included, so callers
// need only one test. An empty object "{}" is still an object and passes.
net::Json objeto(const QString& texto) {
    net::Json j = net::parse(texto);
    return j.is_object() ? j : net::Json();
}
// The first element of a list reply; a discarded value when there is none.
net::Json primeiro(const QString& texto) {
    // Only the front element is looked at: if it is not an object the result is discarded even
    // when later elements are. Callers therefore test is_discarded, not is_null as with objeto.
    const net::Json j = net::parse(texto);
    if (j.is_array() && !j.empty() && j.front().is_object()) return j.front();
    return net::Json(net::Json::value_t::discarded);
}

// The log keeps no secret: the password sent and the token received are masked.
QString semSegredos(const QString& texto) {
    net::Json j = net::parse(texto);
    // Text that is not a JSON object, such as "idSolicitacao: 15" or a list, goes to the log
    // unchanged.
    if (!j.is_object()) return texto;
    bool mudou = false;
    for (const char* nome : {"senha", "X-Token", "token"}) {
        if (j.contains(nome)) {
            j[nome] = "****";
            mudou = true;
        }
    }
    // Without a masked member the original text is returned, so the log keeps the spacing and
    // member order of the exchange instead of a rewritten form.
    return mudou ? net::dump(j) : texto;
}

// Codes of the request's progress. An unknown code gives an empty description; obterMonitoramento
// replaces a blank code with "0" before it asks on its success path.
QString descricaoSolicitacao(const QString& c) {
    if (c == QLatin1String("0")) return u8("Em Aberto");
    if (c == QLatin1String("1")) return u8("Em Análise");
    if (c == QLatin1String("2")) return u8("Respondida");
    if (c == QLatin1String("3")) return u8("Dados Insuficientes");
    return {};
}
// Codes of the monitoring result, which share their digits with the request codes but not their
// meaning: "3" is Bloqueado here and Dados Insuficientes there, so the two functions can't stand
// in for each other.
QString descricaoMonitoramento(const QString& c) {
    if (c == QLatin1String("0")) return u8("Em Aberto");
    if (c == QLatin1String("1")) return u8("Liberado");
    if (c == QLatin1String("2")) return u8("Alerta");
    if (c == QLatin1String("3")) return u8("Bloqueado");
    return {};
}

// "yyyy-mm-dd hh:mm:ss" as a date and time; invalid when blank or not a date.
QDateTime dataISO(const QString& texto) {
    // The text is first turned into day/month/year order, so both parses below use that order and
    // not the ISO one.
    const QString t = tNicePlanetAPI::converterDataISO(texto);
    if (t.isEmpty()) return {};
    QDateTime d = QDateTime::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // A date without a time fails the first format; its first ten characters are then read alone
    // and the time becomes midnight. "2024-03-05" ends as 05/03/2024 00:00.
    if (!d.isValid()) d = QDateTime(QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    return d.isValid() ? d : QDateTime();
}

}  // namespace

// Describes what differs between the insert and edit operations that registrar runs. recurso is
// the name looked up in the database; prefixo starts the log key and identificador the log
// identifier. recurso and prefixo are read with fromLatin1, so they have to stay plain ASCII.
struct tNicePlanetAPI::Registro {
    const char* recurso;
    tMetodo metodo;
    // Chooses the multipart form of requisicaoArquivo over a plain JSON body.
    bool upload;
    const char* prefixo;
    const char* identificador;
    // Decides how the reply is read. Cadastro accepts an error that brings the existing record in
    // "dados", Arquivo also takes a url, Documento drops text after the last brace, and Alteracao
    // keeps the caller's id because none is read from the reply.
    enum Tipo { Cadastro, Arquivo, Documento, Alteracao } tipo;
};

tNicePlanetAPI::tNicePlanetAPI(hostdb::Session& dataBase) : FDataBase(dataBase) {
    // Id 0 loads the default row, found by name, so host and credentials have values before a
    // resource is selected.
    carregarConfiguracaoAPI(0);
    // A resource counts when its API, or the principal API that this one points to, is the lowest
    // NICEPLANET_ID_API in the order parameters. MIN keeps the subquery to one value, which the
    // equality needs.
    SQLBuscaRecurso = QStringLiteral(
        "SELECT IR.ID_INTEGRACAO_RECURSO, IR.ID_INTEGRACAO_API, IR.STORED_PROCEDURE "
        "  FROM KARVO_MAT.INTEGRACAO_RECURSO IR, KARVO_MAT.INTEGRACAO_API IA "
        " WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API "
        "   AND NVL(IA.ID_INTEGRACAO_API_PRINCIPAL, IA.ID_INTEGRACAO_API) = "
        "       (SELECT MIN(NICEPLANET_ID_API) FROM KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO) "
        "   AND UPPER(IR.NOME_RECURSO) = UPPER(:NOME)");
    // Prepared once and run again by selecionarRecurso with a new NOME each time.
    QBuscaRecurso = FDataBase.prepare(SQLBuscaRecurso);
}

tNicePlanetAPI::~tNicePlanetAPI() = default;

void tNicePlanetAPI::carregarConfiguracaoAPI(qint64 id) {
    auto q = FDataBase.prepare(
        id != 0 ? QStringLiteral("SELECT URL, USUARIO, SENHA, DOMINIO FROM KARVO_MAT.INTEGRACAO_API "
                                 "WHERE ID_INTEGRACAO_API = :ID")
                : QStringLiteral("SELECT URL, USUARIO, SENHA, DOMINIO FROM KARVO_MAT.INTEGRACAO_API "
                                 "WHERE NOME = 'SMGEO'"));
    // The text for id 0 has no :ID placeholder, so the bind has to follow the same condition as
    // the choice of statement.
    if (id != 0) q->bind("ID", id);
    q->execute();
    // Without a matching row the host, user, password and domain loaded earlier stay in place.
    if (!q->next()) return;
    FHost = q->value(0).toString();
    FUsuario = q->value(1).toString();
    FSenha = q->value(2).toString();
    FDominio = q->value(3).toString();
}

// Points the object at a named resource: on success it replaces the credentials, FServicoIdRecurso
// and FServicoHost together. When the name isn't found these keep their earlier values, and the
// method either raises or returns false.
bool tNicePlanetAPI::selecionarRecurso(const QString& nome) {
    QBuscaRecurso->bind("NOME", nome);
    QBuscaRecurso->execute();
    if (QBuscaRecurso->next()) {
        const qint64 recurso = QBuscaRecurso->value(0).toLongLong();
        const qint64 api = QBuscaRecurso->value(1).toLongLong();
        const QString caminho = QBuscaRecurso->value(2).toString();
        // The resource may belong to a secondary API row with its own host and user, so that row
        // is loaded first; the URL below is built from the FHost it sets.
        carregarConfiguracaoAPI(api);
        FServicoIdRecurso = recurso;
        // Host and path are joined without a separator, so the slash between them has to come from
        // one of the two stored values.
        FServicoHost = FHost + caminho;
        return true;
    }
    // A missing resource is raised as an error only where the SMGEO integration exists in the
    // database; without that row the method quietly returns false.
    if (!FDataBase.scalar(QStringLiteral("SELECT 1 FROM KARVO_MAT.INTEGRACAO_API WHERE UPPER(NOME) = 'SMGEO'"))
             .isNull())
        falha(u8("Recurso ") + nome + u8(" não parametrizado na ValdraneAPI! Por farvor verifique"));
    return false;
}

namespace {

// No exchange took place: refused, time-out, TLS, no reply.
struct FalhaTransporte : Falha {
    using Falha::Falha;
};

// One exchange; a transport failure raises its text. An error status with a body hands the body back: the
// service explains its refusals there.
QString troca(hostdb::Session& db, net::Request r) {
    // Time-out, reply limit, plain-HTTP permission and certificate file are looked up for each
    // exchange and not held in the object.
    const QSettings s(hostdb::settingsPath(db.path()), QSettings::IniFormat);
    r.timeoutMs = limiteIntegracaoMs(db.path());
    r.maxReplyBytes = limiteRespostaBytes(db.path());
    r.service = QStringLiteral("SMGEO");
    r.plainCredentials = s.value(QLatin1String(kPlainHttpSetting), false).toBool();
    const QString ca = s.value(kCaSetting).toString();
    if (!ca.isEmpty()) {
        QFile f(ca);
        // fromData is called without a format and so expects PEM text.
        if (f.open(QIODevice::ReadOnly)) r.caCertificates = QSslCertificate::fromData(f.readAll());
    }
    net::HttpClient cliente;
    const net::Response resp = cliente.send(r);
    // An error status with a blank body fails this test and ends in the default branch, which
    // raises the client's own error text.
    if (resp.ok() || (resp.error == net::ErrorKind::HttpStatus && !resp.body.trimmed().isEmpty()))
        return QString::fromUtf8(resp.body);
    const QString destino = net::shownUrl(r.url);
    switch (resp.error) {
    case net::ErrorKind::Timeout:
        // The first arg fills %1 with seconds, so 1500 ms reads "1.5 s". The last two values go in
        // through one call, which keeps a percent sequence inside the URL from being taken for a
        // placeholder.
        throw FalhaTransporte(u8("Tempo limite esgotado (%1 s, configuração %2) ao comunicar com %3")
                                  .arg(r.timeoutMs / 1000.0)
                                  .arg(QString::fromLatin1(kTimeoutSetting), destino));
    case net::ErrorKind::ConnectionRefused:
        throw FalhaTransporte(u8("Conexão recusada por ") + destino);
    case net::ErrorKind::Insecure:
        throw FalhaTransporte(resp.errorText + u8(" (configuração %1)").arg(QLatin1String(kPlainHttpSetting)));
    default:
        throw FalhaTransporte(resp.errorText);
    }
}

}  // namespace

// Sends one JSON request. retorno is assigned only when troca returns, so after a transport
// failure it still holds what the caller put there; the error handlers rely on finding it empty.
void tNicePlanetAPI::requisicaoJSON(const QString& endereco, const QString& json, QString& retorno, tMetodo metodo,
                                    const QString& token) {
    net::Request r;
    r.method = nomeMetodo(metodo);
    r.url = QUrl(endereco);
    r.headers = {{"Content-Type", "application/json"}};
    // The login passes an empty token and so goes out without this header.
    if (!token.isEmpty()) r.headers.append({"X-Token", token.toUtf8()});
    // For a GET the json argument is ignored; callers put the id into the URL instead.
    if (metodo != tMetodo::GET) {
        r.body = json.toUtf8();
        // The login's body carries the password.
        const net::Json o = objeto(json);
        // The flag follows the content, not the caller: a body with a top-level "senha" member
        // sets it.
        r.credentialInBody = o.is_object() && o.contains("senha");
    }
    retorno = troca(FDataBase, r);
}

// Turns a flat JSON object into a form: each member becomes a text field, except the one called
// "file", which holds the path of a local file whose content is sent.
void tNicePlanetAPI::requisicaoArquivo(const QString& endereco, const QString& json, QString& retorno,
                                       tMetodo metodo, const QString& token) {
    if (json.trimmed().isEmpty()) falha(u8("JSON de Envio está vazio."));
    const net::Json o = objeto(json);
    if (o.is_null()) falha(u8("JSON de Envio inválido."));
    net::Request r;
    r.url = QUrl(endereco);
    if (!token.isEmpty()) r.headers.append({"X-Token", token.toUtf8()});
    if (metodo == tMetodo::GET) {
        r.method = "GET";
    } else {
        // The random part is 32 hexadecimal digits, which makes it practically impossible for the
        // boundary to occur inside the file's bytes and cut the form short.
        const QByteArray fronteira = "----karvo" + QUuid::createUuid().toByteArray(QUuid::Id128);
        QByteArray corpo;
        auto parte = [&](const QByteArray& cabecalho, const QByteArray& conteudo) {
            // Multipart syntax is strict here: two hyphens before the boundary, CRLF line ends,
            // and an empty line between a part's headers and its content.
            corpo += "--" + fronteira + "\r\n" + cabecalho + "\r\n\r\n" + conteudo + "\r\n";
        };
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString nome = QString::fromStdString(it.key());
            // The path of the local file is not sent as a text field; it only serves to open the
            // file further down.
            if (nome.toUpper() == QLatin1String("FILE")) continue;
            parte("Content-Disposition: form-data; name=\"" + nome.toUtf8() + "\"", membro(o, it.key().c_str()).toUtf8());
        }
        const QString caminho = membro(o, "file");
        QFile arquivo(caminho);
        if (!caminho.isEmpty() && arquivo.open(QIODevice::ReadOnly)) {
            // MatchExtension judges by the file name alone, without reading the content; an
            // unknown extension gives application/octet-stream.
            const QByteArray mime = QMimeDatabase().mimeTypeForFile(caminho, QMimeDatabase::MatchExtension).name().toUtf8();
            parte("Content-Disposition: form-data; name=\"file\"; filename=\"" +
                      QFileInfo(caminho).fileName().toUtf8() + "\"\r\nContent-Type: " + mime,
                  arquivo.readAll());
        }
        // The two hyphens after the boundary mark the end of the form; without them a receiver
        // would wait for another part.
        corpo += "--" + fronteira + "--\r\n";
        // The form goes out as POST for whatever method other than GET was asked for.
        r.method = "POST";
        r.headers.append({"Content-Type", "multipart/form-data; boundary=" + fronteira});
        r.body = corpo;
    }
    retorno = troca(FDataBase, r);
}

// Writes one row through the database's log procedure. The key comes from the chave argument;
// resultado.chave is not read.
void tNicePlanetAPI::registrarLogIntegracao(const QString& chave, const QString& identificador,
                                            const TResultado& resultado, qint64 idRecurso) {
    auto q = FDataBase.prepare(QStringLiteral(
        "BEGIN KARVO_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG(:p_id_integracao_recurso, :p_identificador, :p_chave, "
        ":p_situacao, :p_jsonenvio, :p_jsonretorno, :p_mensagemretorno, :p_resolve_pendencia, "
        ":p_id_valdraneapi_contingencia); END;"));
    q->bind("p_id_integracao_recurso", idRecurso);
    q->bind("p_identificador", identificador);
    q->bind("p_chave", chave);
    q->bind("p_situacao", resultado.situacaoIntegracao);
    // Both texts are masked here, at the point of writing, so callers hand over the raw exchange
    // and their own copy keeps the token they still need.
    q->bind("p_jsonenvio", semSegredos(resultado.jsonEnvio));
    q->bind("p_jsonretorno", semSegredos(resultado.jsonRetorno));
    q->bind("p_mensagemretorno", resultado.mensagemRetorno);
    q->bind("p_resolve_pendencia", 0);
    q->bind("p_id_valdraneapi_contingencia", 0);
    q->execute();
}

// Completes and writes the log of a request that got no reply. FServicoIdRecurso must still be
// that of the failed request, so call it before selecting another resource.
void tNicePlanetAPI::falhaNaExecucao(const QString& chave, const QString& id_ordem_compra_gado, TResultado& log,
                                     const QString& mensagem) {
    log.situacaoIntegracao = u8(kFalhaExecucao);
    log.mensagemRetorno = mensagem;
    // A reply already received is kept; otherwise the error is stored as JSON so that the reply
    // column isn't blank.
    if (log.jsonRetorno.isEmpty()) log.jsonRetorno = jsonErro(mensagem);
    if (FServicoIdRecurso != 0)
        registrarLogIntegracao(chave, u8(kIdentificadorOC) + id_ordem_compra_gado, log, FServicoIdRecurso);
}

QString tNicePlanetAPI::converterDataISO(const QString& data) {
    if (data.trimmed().isEmpty()) return {};
    // Works by position, without checking the separators. "2024-03-05 14:20:00" gives "05", "03"
    // and "2024", and the nine characters from position 10 bring the space along with the time:
    // "05/03/2024 14:20:00".
    return data.mid(8, 2) + u'/' + data.mid(5, 2) + u'/' + data.mid(0, 4) + data.mid(10, 9);
}

int tNicePlanetAPI::posicaoUltimoCaractere(const QString& texto, QChar caractere) {
    // Counts from 1, so 0 means not found: in "ab}" the brace gives 3. That number is also the
    // length of the text up to and including the character.
    return int(texto.lastIndexOf(caractere)) + 1;
}

// Drops whatever follows the last closing brace, so {"insert_id":7}xyz becomes {"insert_id":7}.
// Text without a brace comes back whole.
QString tNicePlanetAPI::extrairAteUltimaChave(const QString& texto) {
    const int p = posicaoUltimoCaractere(texto, u'}');
    return p > 0 ? texto.left(p) : texto;
}

QString tNicePlanetAPI::jsonErro(const QString& mensagem) {
    net::Json o = net::Json::object();
    // Building the object instead of joining strings lets quotes and line breaks in the message be
    // escaped properly.
    o["Erro"] = mensagem.toStdString();
    return net::dump(o);
}

// Logs in and returns the token. A refusal by the service does not raise: it comes back as an
// empty token with the reason in smessage, which callers have to test. Transport and configuration
// failures do raise.
TAutenticacao tNicePlanetAPI::autenticacao(const QString& chave, const QString& prefixo) {
    TAutenticacao a;
    try {
        // Replaces the endpoint and credentials held by the object, which is why callers select
        // their own resource only after this method returns.
        selecionarRecurso(QStringLiteral("autenticacao"));
        QString senha;
        // The stored password is encrypted; an empty one isn't decrypted and is sent as an empty
        // text.
        if (!FSenha.isEmpty()) {
            try {
                senha = edoc::decryptSecret(edoc::secretKey(FDataBase.path()), FSenha);
            } catch (const std::exception&) {
                // Replaces the decryption error with one that tells the user which setting to
                // check. The outer handler then adds the login prefix to it.
                falha(u8("Não foi possível decifrar a senha da integração SMGEO: verifique a chave de criptografia "
                         "das configurações."));
            }
        }
        net::Json envio = net::Json::object();
        envio["email"] = FUsuario.toStdString();
        envio["senha"] = senha.toStdString();
        envio["dominio"] = FDominio.toStdString();
        a.jsonEnviado = net::dump(envio);
        requisicaoJSON(FServicoHost, a.jsonEnviado, a.jsonRetorno, tMetodo::POST, {});
        const net::Json r = objeto(a.jsonRetorno);
        TResultado log;
        log.jsonEnvio = a.jsonEnviado;
        log.jsonRetorno = a.jsonRetorno;
        // Success is judged by a non-empty token in the body, since troca also hands back the
        // bodies of error statuses.
        if (r.is_object() && r.contains("X-Token") && !membro(r, "X-Token").isEmpty()) {
            a.status = u8("Autenticado");
            a.token = membro(r, "X-Token");
            log.situacaoIntegracao = u8(kExecutada);
        } else {
            a.smessage = membro(r, "message");
            if (a.smessage.isEmpty()) a.smessage = u8("O serviço não devolveu o token de acesso.");
            log.situacaoIntegracao = u8(kFalhaExecucao);
            log.mensagemRetorno = a.smessage;
        }
        // For prefix "OC" and order 42 the key is "OC 42", while the identifier on the next line
        // is "OC - 42".
        log.chave = prefixo + u' ' + chave;
        if (FServicoIdRecurso != 0) registrarLogIntegracao(log.chave, prefixo + u8(" - ") + chave, log, FServicoIdRecurso);
    } catch (const FalhaTransporte& e) {
        // Raised again with the same type, so the lookups still recognise a transport failure.
        // This handler has to stand before the general one, which would also catch it and lose
        // that distinction.
        throw FalhaTransporte(u8("Autenticação SMGEO - ") + mensagem(e));
    } catch (const std::exception& e) {
        falha(u8("Autenticação SMGEO - ") + mensagem(e));
    }
    return a;
}

// Finds the service's id for a rancher by CPF. Check idPecuarista for the result: a refused login,
// a lost connection and an unknown rancher all come back with it empty.
TPecuarista tNicePlanetAPI::listarPecuarista(const QString& cpf, const QString& id_ordem_compra_gado) {
    TPecuarista p;
    if (cpf.isEmpty()) {
        p.status = u8("CPF não Informado");
        return p;
    }
    // Declared outside the try so that the handler can tell from jsonEnvio how far the call got.
    TResultado log;
    try {
        const TAutenticacao a = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
        if (a.token.isEmpty()) {
            p.status = a.smessage;
            return p;
        }
        selecionarRecurso(QStringLiteral("pecuarista"));
        net::Json envio = net::Json::object();
        envio["cpf"] = cpf.toStdString();
        log.jsonEnvio = net::dump(envio);
        requisicaoJSON(FServicoHost, log.jsonEnvio, log.jsonRetorno, tMetodo::POST, a.token);
    } catch (const FalhaTransporte& e) {
        p.status = mensagem(e);
        // The authentication's own failure leaves no entry, as without a token.
        if (!log.jsonEnvio.isEmpty()) falhaNaExecucao(u8("OC ") + id_ordem_compra_gado, id_ordem_compra_gado, log, p.status);
        return p;
    }
    const net::Json lista = net::parse(log.jsonRetorno);
    // The reply has three forms: a bare false for an unknown rancher, a list with the record, or
    // an object with a message. The bare false is recognised from the text, before the list test.
    if (log.jsonRetorno.trimmed().toUpper() == QLatin1String("FALSE")) {
        log.situacaoIntegracao = u8(kFalhaExecucao);
        log.mensagemRetorno = u8("Pecuarista não localizado!");
    } else if (lista.is_array()) {
        const net::Json um = primeiro(log.jsonRetorno);
        // An empty list leaves the id blank but is still logged as executed, because the service
        // did answer.
        if (!um.is_discarded()) {
            p.idPecuarista = membro(um, "id");
            p.status = membro(um, "status");
        }
        log.situacaoIntegracao = u8(kExecutada);
    } else {
        p.status = u8("Listar Pecuarista - ") + membro(lista, "message") + u8(" - CPF: ") + cpf;
        log.situacaoIntegracao = u8(kFalhaExecucao);
    }
    if (FServicoIdRecurso != 0)
        registrarLogIntegracao(u8("OC ") + id_ordem_compra_gado, u8(kIdentificadorOC) + id_ordem_compra_gado, log,
                               FServicoIdRecurso);
    return p;
}

// Finds a property by its CAR and then its rancher, first by the owner's document and, failing
// that, through the links registered for the property. A token passed in saves the first login.
TPropriedade tNicePlanetAPI::listarPropriedade(const QString& car, const QString& id_ordem_compra_gado,
                                               const QString& tokenMonitoramento) {
    TPropriedade p;
    QString token = tokenMonitoramento;
    TResultado log;
    const QString chave = u8("OC ") + id_ordem_compra_gado;
    try {
        if (token.isEmpty()) {
            const TAutenticacao a = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
            if (a.token.isEmpty()) {
                p.status = a.smessage;
                return p;
            }
            token = a.token;
        }
        selecionarRecurso(QStringLiteral("propriedade"));
        net::Json envio = net::Json::object();
        envio["car"] = car.toStdString();
        log.jsonEnvio = net::dump(envio);
        requisicaoJSON(FServicoHost, log.jsonEnvio, log.jsonRetorno, tMetodo::POST, token);
    } catch (const FalhaTransporte& e) {
        p.status = mensagem(e);
        if (!log.jsonEnvio.isEmpty()) falhaNaExecucao(chave, id_ordem_compra_gado, log, p.status);
        return p;
    }
    // Unlike the rancher lookup, an unknown property is raised to the caller and not returned as a
    // blank id.
    if (log.jsonRetorno.trimmed().toUpper() == QLatin1String("FALSE")) {
        p.jsonEnvio = log.jsonEnvio;
        p.jsonRetorno = log.jsonRetorno;
        falha(u8("Propriedade não encontrada para o car ") + car + u8("! Por forvor verifique"));
    }
    const net::Json um = primeiro(log.jsonRetorno);
    if (!um.is_discarded()) {
        p.idPropriedade = membro(um, "id");
        p.status = membro(um, "status");
    }
    log.situacaoIntegracao = u8(kExecutada);
    const QString identificador = u8(kIdentificadorOC) + id_ordem_compra_gado;
    // Has to be written before listarPecuarista is called, because that call logs in and selects
    // resources of its own, changing FServicoIdRecurso.
    if (FServicoIdRecurso != 0) registrarLogIntegracao(chave, identificador, log, FServicoIdRecurso);
    // Takes the owner's document from PECUARISTA and falls back to ENTIDADE. The row must join the
    // order's owner to a property with this CAR; without one the text is empty, listarPecuarista
    // returns without a request, and the search goes on through the links.
    const QString documento =
        FDataBase
            .scalar(QStringLiteral(
                        "SELECT CASE WHEN LENGTH(KARVO.SO_NUMERO(NVL(PC.CPF_CNPJ, E.CPF_CNPJ))) > 14 "
                        "            THEN KARVO.FORMATA_CNPJ(KARVO.SO_NUMERO(NVL(PC.CPF_CNPJ, E.CPF_CNPJ))) "
                        "            ELSE KARVO.FORMATA_CPF(KARVO.SO_NUMERO(NVL(PC.CPF_CNPJ, E.CPF_CNPJ))) END "
                        "  FROM KARVO_PEC.ORDEM_COMPRA_GADO O "
                        "  JOIN KARVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
                        "  JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
                        "  LEFT JOIN KARVO_PEC.PECUARISTA PC ON PC.ID_ENTIDADE = E.ID_ENTIDADE "
                        " WHERE O.ID_ORDEM_COMPRA_GADO = :OC AND PR.NUMERO_CAR = :CAR"),
                    {{"OC", id_ordem_compra_gado}, {"CAR", car}})
            .toString();
    p.pecuarista = listarPecuarista(documento, id_ordem_compra_gado);
    if (p.pecuarista.idPecuarista.isEmpty()) {
        selecionarRecurso(QStringLiteral("vinculos"));
        // This GET carries no body, so the property id travels in the path. The change lasts only
        // until the next selecionarRecurso, which rebuilds FServicoHost.
        FServicoHost += u'/' + p.idPropriedade;
        TResultado v;
        // Nothing is sent as JSON; the path suffix is stored so that the log shows what was asked.
        v.jsonEnvio = u'/' + p.idPropriedade;
        try {
            requisicaoJSON(FServicoHost, {}, v.jsonRetorno, tMetodo::GET, token);
        } catch (const FalhaTransporte& e) {
            // The property already found is still returned; only the rancher's status tells of the
            // failure.
            p.pecuarista.status = mensagem(e);
            falhaNaExecucao(chave, id_ordem_compra_gado, v, p.pecuarista.status);
            return p;
        }
        const net::Json lista = net::parse(v.jsonRetorno);
        if (lista.is_array()) {
            for (const net::Json& e : lista) {
                // membro turns both ids into text, so a numeric 15 in the reply matches a stored
                // "15". The first matching link wins.
                if (e.is_object() && membro(e, "propriedade") == p.idPropriedade) {
                    p.pecuarista.idPecuarista = membro(e, "pecuarista");
                    break;
                }
            }
        }
        // Only a blank reply is logged as a failure; a list without a link for this property still
        // counts as executed.
        v.situacaoIntegracao = u8(v.jsonRetorno.trimmed().isEmpty() ? kFalhaExecucao : kExecutada);
        if (FServicoIdRecurso != 0) registrarLogIntegracao(chave, identificador, v, FServicoIdRecurso);
    }
    return p;
}

// Reads the rancher's service id from the local tables, without a request or a log row.
TPecuarista tNicePlanetAPI::listarPecuaristaOffline(const QString& id_ordem_compra_gado,
                                                    const QString& id_propriedade_rural) {
    TPecuarista p;
    // Text that isn't a number converts to 0 instead of raising.
    const hostdb::Params ids{{"OC", id_ordem_compra_gado.toLongLong()}, {"PR", id_propriedade_rural.toLongLong()}};
    // The owner of the order has precedence; the owner of the property is tried only when that
    // gives null. MAX makes each subquery return exactly one value even if several ranchers match
    // or none does.
    p.idPecuarista = FDataBase
                         .scalar(QStringLiteral(
                                     "SELECT NVL((SELECT MAX(PC.ID_INTEGRACAO) FROM KARVO_PEC.PECUARISTA PC "
                                     "              JOIN KARVO_PEC.ORDEM_COMPRA_GADO O "
                                     "                ON O.ID_ENTIDADE_PROPRIETARIO = PC.ID_ENTIDADE "
                                     "             WHERE O.ID_ORDEM_COMPRA_GADO = :OC AND PC.ID_INTEGRACAO IS NOT NULL), "
                                     "           (SELECT MAX(PC.ID_INTEGRACAO) FROM KARVO_PEC.PECUARISTA PC "
                                     "              JOIN KARVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_ENTIDADE = PC.ID_ENTIDADE "
                                     "             WHERE PR.ID_PROPRIEDADE_RURAL = :PR AND PC.ID_INTEGRACAO IS NOT NULL)) "
                                     "  FROM DUAL"),
                                 ids)
                         .toString();
    if (p.idPecuarista.isEmpty()) p.status = u8("Pecuarista não encontrado para este domínio!");
    return p;
}

// Reads the stored ids of the property and its rancher. Each part has its own status, so a
// property can be found while its rancher isn't.
TPropriedade tNicePlanetAPI::listarPropriedadeOffline(const QString& id_ordem_compra_gado,
                                                      const QString& id_propriedade_rural) {
    TPropriedade p;
    auto q = FDataBase.prepare(QStringLiteral(
        "SELECT CODIGO_FAZENDA_INTEGRACAO, ID_INTEGRACAO_VINCULO, ORDEM FROM ("
        "SELECT PR.CODIGO_FAZENDA_INTEGRACAO, PR.ID_INTEGRACAO_VINCULO, 1 ORDEM FROM KARVO_PEC.PROPRIEDADE_RURAL PR "
        "  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_PROPRIEDADE_RURAL = PR.ID_PROPRIEDADE_RURAL "
        " WHERE O.ID_ORDEM_COMPRA_GADO = :OC AND PR.CODIGO_FAZENDA_INTEGRACAO IS NOT NULL "
        "UNION ALL "
        "SELECT PR.CODIGO_FAZENDA_INTEGRACAO, PR.ID_INTEGRACAO_VINCULO, 2 FROM KARVO_PEC.PROPRIEDADE_RURAL PR "
        " WHERE PR.ID_PROPRIEDADE_RURAL = :PR AND PR.CODIGO_FAZENDA_INTEGRACAO IS NOT NULL) ORDER BY ORDEM"));
    q->bind("OC", id_ordem_compra_gado.toLongLong());
    q->bind("PR", id_propriedade_rural.toLongLong());
    q->execute();
    if (q->next()) {
        p.idPropriedade = q->value(0).toString();
        p.idVinculo = q->value(1).toString();
    } else {
        p.status = u8("Propriedade Rural não encontrado para este domínio!");
    }
    p.pecuarista = listarPecuaristaOffline(id_ordem_compra_gado, id_propriedade_rural);
    return p;
}

// Without idSolicitacao it places a new monitoring request; with one it reads the state of that
// request and then its monitoring result. Failures in these steps are not raised: they end in the
// fields of the result, in the log and, if asked for, in a message box.
TMonitoramento tNicePlanetAPI::obterMonitoramento(const QString& car, const QString& unidade_origem,
                                                  const QString& id_ordem_compra_gado, const QString& idSolicitacao,
                                                  bool exibirMensagem, const QString& prioridade,
                                                  const QString& observacao, const QString& id_propriedade_rural) {
    TMonitoramento m;
    TResultado log;
    const bool nova = idSolicitacao.isEmpty();
    try {
        if (car.isEmpty()) {
            m.idSolicitacao.clear();
            falha(u8("Monitoramento Propriedade Rural - CAR não Informado"));
        }
        const TAutenticacao a = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
        if (a.token.isEmpty()) {
            m.idSolicitacao.clear();
            // Copies the login's exchange into this log, because the operation has no exchange of
            // its own yet.
            log.jsonEnvio = a.jsonEnviado;
            log.jsonRetorno = a.jsonRetorno;
            falha(a.smessage);
        }
        if (nova) {
            // A new request relies on ids already stored locally and doesn't look them up at the
            // service; property and rancher are both required.
            const TPropriedade p = listarPropriedadeOffline(id_ordem_compra_gado, id_propriedade_rural);
            if (p.idPropriedade.isEmpty()) falha(p.status);
            if (p.pecuarista.idPecuarista.isEmpty()) falha(u8("Vínculo não localizado para a propriedade CAR ") + car);
            selecionarRecurso(QStringLiteral("solicitacao"));
            net::Json envio = net::Json::object();
            envio["pecuarista"] = p.pecuarista.idPecuarista.toStdString();
            envio["propriedade"] = p.idPropriedade.toStdString();
            envio["unidade_origem"] = unidade_origem.toStdString();
            envio["prioridade"] = prioridade.toStdString();
            envio["observacoes"] = observacao.toStdString();
            log.jsonEnvio = net::dump(envio);
            requisicaoJSON(FServicoHost, log.jsonEnvio, log.jsonRetorno, tMetodo::POST, a.token);
            // An error status may also arrive here as a normal body, so the reply's shape and its
            // error flag are both checked before a field is used.
            const net::Json r = objeto(log.jsonRetorno);
            if (r.is_null()) falha(u8("Resposta inválida do serviço de monitoramento."));
            if (verdadeiro(r, "error")) {
                m.smessage = membro(r, "message");
                falha(m.smessage);
            }
            m.status_solicitacao = membro(r, "status_solicitacao");
            m.idSolicitacao = membro(r, "insert_id").trimmed();
            // Without the request's number nothing was placed that could be followed up.
            if (m.idSolicitacao.isEmpty() || m.idSolicitacao == QLatin1String("0"))
                falha(u8("O serviço de monitoramento não confirmou a solicitação: a resposta não traz o número "
                         "da solicitação."));
            // A blank date leaves the field at its default.
            if (!membro(r, "data_solicitacao").trimmed().isEmpty())
                m.data_solicitacao = dataISO(membro(r, "data_solicitacao"));
            if (!membro(r, "data_conclusao").trimmed().isEmpty()) m.data_conclusao = dataISO(membro(r, "data_conclusao"));
            m.status_servico = membro(r, "status");
        } else {
            selecionarRecurso(QStringLiteral("solicitacao_consulta"));
            // The consultation makes two requests to two resources, so the first has its own log
            // record; log is kept for the second one.
            TResultado consulta;
            consulta.jsonEnvio = u8("idSolicitacao: ") + idSolicitacao;
            requisicaoJSON(FServicoHost + u'/' + idSolicitacao, {}, consulta.jsonRetorno, tMetodo::GET, a.token);
            const net::Json s = primeiro(consulta.jsonRetorno);
            if (s.is_discarded()) {
                // A reply that isn't a list may be an object explaining the refusal; its message
                // is preferred to the general text.
                const net::Json r = objeto(consulta.jsonRetorno);
                const QString msg = membro(r, "message");
                falha(msg.isEmpty() ? u8("Solicitação não localizada!") : msg);
            }
            m.status_servico = membro(s, "status");
            m.status_solicitacao = membro(s, "status_solicitacao");
            m.parecer = membro(s, "parecer");
            if (!membro(s, "data_conclusao").trimmed().isEmpty()) m.data_conclusao = dataISO(membro(s, "data_conclusao"));
            m.idSolicitacao = idSolicitacao;
            consulta.situacaoIntegracao = u8(kExecutada);
            consulta.mensagemRetorno = u8(kSucesso);
            // Logged now, because the next selection replaces FServicoIdRecurso and the row would
            // land on the wrong resource.
            if (FServicoIdRecurso != 0)
                registrarLogIntegracao(consulta.jsonEnvio, u8(kIdentificadorOC) + id_ordem_compra_gado, consulta,
                                       FServicoIdRecurso);

            selecionarRecurso(QStringLiteral("monitoramento"));
            log.jsonEnvio = u8("idSolicitacao: ") + idSolicitacao;
            requisicaoJSON(FServicoHost + u'/' + idSolicitacao, {}, log.jsonRetorno, tMetodo::GET, a.token);
            const net::Json mon = primeiro(log.jsonRetorno);
            if (mon.is_discarded()) {
                m.status_monitoramento = QStringLiteral("0");
                // Request code "3" means insufficient data, and the opinion then explains why
                // there is no monitoring, so it serves as the error text.
                if (m.status_solicitacao == QLatin1String("3") && !m.parecer.isEmpty()) falha(m.parecer);
                falha(u8("Monitoramento não localizado!"));
            }
            m.status_monitoramento = membro(mon, "situacao");
            m.monitoramento = membro(mon, "id");
            m.bioma = membro(mon, "biomas");
            m.latitude = membro(mon, "latitude");
            m.longitude = membro(mon, "longitude");
            m.coordenadas_alteradas = membro(mon, "coordenadas_alteradas");
            m.tipo_monitoramento = membro(mon, "tipo_monitoramento");
            m.data_monitoramento = dataISO(membro(mon, "data_monitoramento"));
            m.analista = membro(mon, "analista");
            m.anotacoes = membro(mon, "anotacoes");
            m.status = membro(mon, "status");
            m.latitudeDecimal = membro(mon, "latitudeDecimal");
            m.longitudeDecimal = membro(mon, "longitudeDecimal");
            m.id_smba = membro(mon, "id_smba");
            m.nao_teve_comercializacao = membro(mon, "nao_teve_comercializacao");
            m.data_cadastro_partida = dataISO(membro(mon, "data_cadastro_partida"));
            m.user_alteracao_partida = membro(mon, "user_alteracao_partida");
            m.blockChainHash = membro(mon, "blockChainHash");
            m.analise_cartografica_complemento = membro(mon, "analise_cartografica_complemento");
            m.analise_cartografica_parecer = membro(mon, "analise_cartografica_parecer");
            // Removes backslashes left over from escaped slashes: a\/b becomes a/b.
            m.pdf = membro(mon, "PDF").remove(u'\\');
            // The monitoring's opinion replaces the one read from the request only if the member
            // is present.
            if (mon.contains("parecer")) m.parecer = membro(mon, "parecer");
            m.status_monitoramento_descricao = descricaoMonitoramento(m.status_monitoramento);
        }
        // A blank code is treated as "0", so the description reads Em Aberto instead of staying
        // empty.
        if (m.status_solicitacao.isEmpty()) m.status_solicitacao = QStringLiteral("0");
        m.status_solicitacao_descricao = descricaoSolicitacao(m.status_solicitacao);
        if (!nova) log.jsonEnvio = u8("idSolicitacao: ") + idSolicitacao;
        log.situacaoIntegracao = u8(kExecutada);
        log.mensagemRetorno = u8(kSucesso);
        if (exibirMensagem) MessageDlg(u8(kSucesso), mtInformation, mbOK);
    } catch (const std::exception& e) {
        const QString msg = mensagem(e);
        m.status_servico = msg;
        m.smessage = msg;
        m.status_monitoramento = QStringLiteral("0");
        m.status_monitoramento_descricao = descricaoMonitoramento(m.status_monitoramento);
        // A failed new request gets code "3" and no number, so nothing can be followed up by
        // mistake. For an existing request, what was read before the failure stays.
        if (nova) {
            m.status_solicitacao = QStringLiteral("3");
            m.idSolicitacao.clear();
        }
        m.status_solicitacao_descricao = descricaoSolicitacao(m.status_solicitacao);
        log.situacaoIntegracao = u8(kFalha);
        log.mensagemRetorno = msg;
        if (exibirMensagem) MessageDlg(msg, mtWarning, mbOK);
    }
    // Runs after success and failure alike. The key is the request number when one is known, for
    // example "idSolicitacao: 88", and otherwise the order, "OC 42".
    if (FServicoIdRecurso != 0)
        registrarLogIntegracao(m.idSolicitacao.isEmpty() ? u8("OC ") + id_ordem_compra_gado
                                                         : u8("idSolicitacao: ") + m.idSolicitacao,
                               u8(kIdentificadorOC) + id_ordem_compra_gado, log, FServicoIdRecurso);
    return m;
}

// Common path of the insert and edit methods: log in, select the resource, send, read the reply,
// log. A failure in these steps comes back as a Desfecho with an empty id and the reason in
// status; jsonRetorno then holds the reply or, without one, the error as JSON.
tNicePlanetAPI::Desfecho tNicePlanetAPI::registrar(const Registro& r, const QString& id, const QString& jsonEnvio,
                                                   QString& jsonRetorno) {
    Desfecho d;
    TResultado log;
    log.jsonEnvio = jsonEnvio;
    jsonRetorno.clear();
    try {
        if (jsonEnvio.isEmpty()) falha(u8("JSON de Envio está vazio."));
        const TAutenticacao a = autenticacao(id, QString::fromLatin1(r.prefixo));
        if (a.token.isEmpty()) {
            // The log and the caller get the login's exchange, since that is where the operation
            // stopped.
            log.jsonEnvio = a.jsonEnviado;
            jsonRetorno = a.jsonRetorno;
            falha(a.smessage);
        }
        // Set after the login because the reply to an edit isn't read for an id; the handler below
        // clears it again if the edit fails.
        if (r.tipo == Registro::Alteracao) d.id = id;
        if (!id.isEmpty()) {
            selecionarRecurso(QString::fromLatin1(r.recurso));
            if (r.upload)
                requisicaoArquivo(FServicoHost, jsonEnvio, jsonRetorno, r.metodo, a.token);
            else
                requisicaoJSON(FServicoHost, jsonEnvio, jsonRetorno, r.metodo, a.token);
            // Only the text to be parsed is shortened; jsonRetorno keeps the full reply for the
            // caller and the log.
            const QString texto = r.tipo == Registro::Documento || QLatin1String(r.recurso) == QLatin1String("nfe_editar")
                                      ? extrairAteUltimaChave(jsonRetorno)
                                      : jsonRetorno;
            const net::Json o = objeto(texto);
            if (o.is_null()) falha(u8("Resposta inválida do serviço: ") + texto.left(200));
            // For a registration, "dados" means the record is already there, so the error flag is
            // ignored and its id adopted. {"error":true,"dados":[{"id":9,"status":"1"}]} gives id
            // "9" and status "1".
            const bool jaExiste = r.tipo == Registro::Cadastro && o.contains("dados");
            if (verdadeiro(o, "error") && !jaExiste) falha(membro(o, "message"));
            switch (r.tipo) {
            case Registro::Cadastro:
                if (jaExiste) {
                    const net::Json& dados = o.at("dados");
                    if (dados.is_array() && !dados.empty()) {
                        d.id = membro(dados.front(), "id");
                        d.status = membro(dados.front(), "status");
                    }
                } else {
                    d.id = membro(o, "insert_id");
                }
                break;
            case Registro::Arquivo: {
                // The id and url may sit inside a "dados" object or at the top level; the
                // reference picks whichever applies without copying.
                const net::Json& fonte = o.contains("dados") && o.at("dados").is_object() ? o.at("dados") : o;
                d.id = membro(fonte, "insert_id");
                d.url = membro(fonte, "url").remove(u'\\');
                break;
            }
            case Registro::Documento:
                d.id = membro(o, "insert_id");
                break;
            case Registro::Alteracao:
                break;
            }
        }
        log.situacaoIntegracao = u8(kExecutada);
        log.mensagemRetorno = u8(kSucesso);
    } catch (const std::exception& e) {
        // Throws away values set before the failure, including the id of an edit, so a non-empty
        // id means that the operation went through.
        d = {};
        d.status = mensagem(e);
        log.situacaoIntegracao = u8(kFalha);
        log.mensagemRetorno = d.status;
        if (jsonRetorno.isEmpty()) jsonRetorno = jsonErro(d.status);
    }
    // Copied after the handler, so the log also gets the error JSON made there.
    log.jsonRetorno = jsonRetorno;
    if (FServicoIdRecurso != 0)
        registrarLogIntegracao(QString::fromLatin1(r.prefixo) + u' ' + id, u8(r.identificador) + id, log,
                               FServicoIdRecurso);
    return d;
}

namespace {
using R = tNicePlanetAPI::Registro;
}

// id is the caller's own key, used for the login and the log, whereas the returned id comes from
// the service. status stays empty on success unless the rancher already existed or the operation
// failed.
TPecuarista tNicePlanetAPI::inserirPecuarista(const QString& id, const QString& j, QString& ret) {
    const Desfecho d = registrar({"pecuarista_novo", tMetodo::POST, false, "PEC", "Pecuarista - ", R::Cadastro}, id, j, ret);
    return {d.id, d.status};
}
// Returns the id it was given when the edit succeeds. registrar doesn't add that id to the URL or
// the body, so the JSON itself has to name the record to change.
TPecuarista tNicePlanetAPI::alterarPecuarista(const QString& id, const QString& j, QString& ret) {
    const Desfecho d =
        registrar({"pecuarista_editar", tMetodo::PUT, false, "PEC", "Pecuarista - ", R::Alteracao}, id, j, ret);
    return {d.id, d.status};
}
TPropriedade tNicePlanetAPI::inserirPropriedade(const QString& id, const QString& j, QString& ret) {
    const Desfecho d =
        registrar({"propriedade_nova", tMetodo::POST, false, "PRO", "Propriedade - ", R::Cadastro}, id, j, ret);
    // Filled by name because the type also carries a rancher, which stays blank here.
    TPropriedade p;
    p.idPropriedade = d.id;
    p.status = d.status;
    return p;
}
TPropriedade tNicePlanetAPI::alterarPropriedade(const QString& id, const QString& j, QString& ret) {
    const Desfecho d =
        registrar({"propriedade_editar", tMetodo::PUT, false, "PRO", "Propriedade - ", R::Alteracao}, id, j, ret);
    TPropriedade p;
    p.idPropriedade = d.id;
    p.status = d.status;
    return p;
}
// Goes through Cadastro, so registering a link that already exists returns its id instead of an
// error.
TVinculo tNicePlanetAPI::inserirVinculo(const QString& id, const QString& j, QString& ret) {
    const Desfecho d = registrar({"vinculo_novo", tMetodo::POST, false, "VCL", "Vinculo - ", R::Cadastro}, id, j, ret);
    return {d.id, d.status};
}
TVinculo tNicePlanetAPI::alterarVinculo(const QString& id, const QString& j, QString& ret) {
    const Desfecho d = registrar({"vinculo_editar", tMetodo::PUT, false, "VCL", "Vinculo - ", R::Alteracao}, id, j, ret);
    return {d.id, d.status};
}
// The JSON describes a form here: its "file" member is the path of a local file, which has to be
// readable when the call is made.
TArquivo tNicePlanetAPI::inserirArquivoPecuarista(const QString& id, const QString& j, QString& ret) {
    const Desfecho d = registrar(
        {"pecuarista_files_novo", tMetodo::POST, true, "APC", "Arquivo Pecuarista - ", R::Arquivo}, id, j, ret);
    return {d.id, d.url, d.status};
}
// Sends only JSON, not the file again. The url comes back empty, because it isn't read from the
// reply to an edit.
TArquivo tNicePlanetAPI::alterarArquivoPecuarista(const QString& id, const QString& j, QString& ret) {
    const Desfecho d = registrar(
        {"pecuarista_files_editar", tMetodo::PUT, false, "APC", "Arquivo Pecuarista - ", R::Alteracao}, id, j, ret);
    return {d.id, d.url, d.status};
}
// As a form upload it returns the url of the stored file along with its id.
TArquivo tNicePlanetAPI::inserirArquivoPropriedade(const QString& id, const QString& j, QString& ret) {
    const Desfecho d = registrar(
        {"propriedade_files_novo", tMetodo::POST, true, "APR", "Arquivo Propriedade - ", R::Arquivo}, id, j, ret);
    return {d.id, d.url, d.status};
}
TArquivo tNicePlanetAPI::alterarArquivoPropriedade(const QString& id, const QString& j, QString& ret) {
    const Desfecho d = registrar(
        {"propriedade_files_editar", tMetodo::PUT, false, "APR", "Arquivo Proprietario - ", R::Alteracao}, id, j, ret);
    return {d.id, d.url, d.status};
}
// As a Documento, the reply is cut after its last brace before parsing, and an error flag is a
// failure even if "dados" is present.
TNFe tNicePlanetAPI::inserirNFe(const QString& id, const QString& j, QString& ret) {
    const Desfecho d = registrar({"nfe_nova", tMetodo::POST, false, "NFe", "NFe - ", R::Documento}, id, j, ret);
    return {d.id, d.status};
}
// registrar recognises this resource by its name to cut the reply after the last brace, so
// renaming it here needs the same change there.
TNFe tNicePlanetAPI::alterarNFe(const QString& id, const QString& j, QString& ret) {
    const Desfecho d = registrar({"nfe_editar", tMetodo::PUT, false, "NFe", "NFe - ", R::Alteracao}, id, j, ret);
    return {d.id, d.status};
}
TGTA tNicePlanetAPI::inserirGTA(const QString& id, const QString& j, QString& ret) {
    const Desfecho d = registrar({"gta_nova", tMetodo::POST, false, "GTA", "GTA - ", R::Documento}, id, j, ret);
    return {d.id, d.status};
}

// Hands the purchase module a factory, so it can create this client through its own interface.
// Each object made has its own settings, prepared query and selected resource; the constructor
// already queries the database, so the session must be usable by then.
void instala() {
    purchase::setFabricaNicePlanet(
        [](hostdb::Session& db) -> std::unique_ptr<purchase::tNicePlanetAPI> { return std::make_unique<tNicePlanetAPI>(db); });
}

}  // namespace integracao::niceplanet
