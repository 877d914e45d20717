/*
 * Talks to the document manager over HTTP for one company at a time. The constructor reads the
 * limits and authorities from the database's settings; configurar then checks the company's
 * parameters and builds the address and the login cookie that each request carries. get and post
 * go through envia, which decodes the reply by its Content-Type, while getBruto takes the bytes
 * straight from enviaBruto. A request before configurar, or after limpar, throws, because the
 * empty address marks the client as not configured. Failures the code detects are raised as
 * ErroManager.
 */
#include "edoc/manager_client/cliente_manager.h"

#include "edoc/manager_client/endereco_manager.h"
#include "secrets/secret.h"

#include <hostdb/hostdb.h>
#include <net/http.h>

#include <QSettings>
#include <QStringDecoder>
#include <QUrl>

namespace edoc::manager {

namespace {

// Windows-1252 in 0x80..0x9F; the rest is Latin-1.
QString deWindows1252(const QByteArray& b) {
    static const char16_t k80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(b.size());
    for (char c : b) {
        // Plain char may be signed, and a byte such as 0x85 would then be negative and miss the
        // range test; as unsigned it gives index 5 of the table.
        const auto u = static_cast<unsigned char>(c);
        out += (u >= 0x80 && u < 0xA0) ? QChar(k80[u - 0x80]) : QChar(u);
    }
    return out;
}

// The charset parameter in lower case and without quotes, or empty when there is none: `text/html;
// Charset="UTF-8"` gives `utf-8`. The first such parameter wins.
QString charsetDe(const QByteArray& contentType) {
    for (const QByteArray& parte : contentType.split(';')) {
        const QByteArray p = parte.trimmed();
        if (p.toLower().startsWith("charset=")) {
            QByteArray v = p.mid(8).trimmed();
            // The size test keeps a lone quote from counting as an opening and closing pair.
            if (v.startsWith('"') && v.endsWith('"') && v.size() >= 2) v = v.mid(1, v.size() - 2);
            return QString::fromLatin1(v).toLower();
        }
    }
    return {};
}

// The value becomes part of one Cookie header line, where a line break would start another header
// and ";" would end the cookie early. The message names the parameter but does not show its value.
QString valorSemQuebra(const char* nome, const QVariant& v) {
    const QString s = v.toString();
    if (s.contains(u'\r') || s.contains(u'\n') || s.contains(u';'))
        throw ErroManager(QString::fromUtf8("Atenção! O parâmetro %1 do Manager eDoc contém quebra de linha ou \";\".")
                              .arg(QLatin1String(nome)));
    return s;
}

}  // namespace

QString decodificaResposta(const QByteArray& corpo, const QByteArray& contentType) {
    const QString charset = charsetDe(contentType);
    // A declared UTF-8 is taken at its word: invalid bytes become U+FFFD, which respostaIlegivel
    // later recognises, and there is no second try as Windows-1252.
    if (charset == u"utf-8" || charset == u"utf8") return QString::fromUtf8(corpo);
    if (charset == u"windows-1252" || charset == u"cp1252") return deWindows1252(corpo);
    if (charset == u"iso-8859-1" || charset == u"latin1" || charset == u"us-ascii") return QString::fromLatin1(corpo);
    if (!charset.isEmpty()) {
        // A charset name Qt does not know, or bytes that do not fit it, fall through to the guess
        // below instead of failing.
        QStringDecoder d(charset.toLatin1().constData());
        if (d.isValid()) {
            // decode does its work only when converted to QString, so hasError has a meaning only
            // after this line.
            const QString s = d.decode(corpo);
            if (!d.hasError()) return s;
        }
    }
    // UTF-8 is tried first because it can be disproved, while Windows-1252 accepts every byte.
    // "ação" in Windows-1252 holds 0xE7 0xE3, which is no UTF-8 sequence, so it is decoded as
    // Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString s = utf8.decode(corpo);
    return utf8.hasError() ? deWindows1252(corpo) : s;
}

// The settings are read once, here; a later change reaches only clients created after it.
ClienteManager::ClienteManager(const QString& dbPath) : dbPath_(dbPath), http_(std::make_unique<net::HttpClient>()) {
    const QSettings s(hostdb::settingsPath(dbPath), QSettings::IniFormat);
    bool ok = false;
    const int t = s.value(kTimeoutSetting).toInt(&ok);
    // A missing, non-numeric, zero or negative value keeps the default of 30000 ms; the reply
    // limit below follows the same rule.
    if (ok && t > 0) timeoutMs_ = t;
    const QString ca = s.value(kCaSetting).toString();
    if (!ca.isEmpty()) cas_ = QSslCertificate::fromPath(ca, QSsl::Pem);
    plainHttp_ = s.value(kPlainHttpSetting, false).toBool();
    const qint64 max = s.value(kMaxReplySetting).toLongLong(&ok);
    if (ok && max > 0) maxReplyBytes_ = max;
}

ClienteManager::~ClienteManager() = default;

void ClienteManager::limpar() {
    serverUrl_.clear();
    delimitador_.clear();
    // Overwritten before it is cleared, since clear alone would let the buffer go with the
    // password still in it.
    cookie_.fill('\0');
    cookie_.clear();
}

void ClienteManager::configurar(const ParametrosManager& p) {
    // Done before any check, so a throw further down leaves the client unconfigured instead of
    // still logged in as the previous company.
    limpar();
    // The order of this table decides which message appears when several parameters are missing.
    // The CNPJ is not in it, so an empty one passes and goes into the cookie as "cnpj=".
    const struct {
        const QVariant& valor;
        const char* mensagem;
    } obrigatorios[] = {{p.host, "Atenção! Host não configurado!"},       {p.porta, "Atenção! Porta não configurada!"},
                        {p.grupo, "Atenção! Grupo não configurado!"},     {p.usuario, "Atenção! Usuario não configurado!"},
                        {p.senha, "Atenção! Senha não configurada!"},     {p.delimitador, "Atenção! Delimitador não configurado!"}};
    for (const auto& o : obrigatorios)
        if (o.valor.isNull() || o.valor.toString().isEmpty()) throw ErroManager(QString::fromUtf8(o.mensagem));
    const QString cnpj = valorSemQuebra("CNPJ", p.cnpj);
    const QString grupo = valorSemQuebra("edoc_grupo", p.grupo);
    const QString usuario = valorSemQuebra("edoc_usuario", p.usuario);
    QString senha;
    try {
        senha = decryptSecret(secretKey(dbPath_), p.senha.toString());
    } catch (const std::exception&) {
        // The cause is replaced by a fixed text, so nothing of the decryption error reaches the
        // message.
        throw ErroManager(QString::fromUtf8("Atenção! A senha do Manager eDoc (edoc_senha) não pôde ser lida."));
    }
    // The same test as valorSemQuebra, but here the plain password is overwritten before the
    // throw.
    if (senha.contains(u'\r') || senha.contains(u'\n') || senha.contains(u';')) {
        senha.fill(u'\0');
        throw ErroManager(
            QString::fromUtf8("Atenção! O parâmetro edoc_senha do Manager eDoc contém quebra de linha ou \";\"."));
    }
    const QString url = enderecoManager(p.host.toString(), p.porta);
    if (!QUrl(url, QUrl::StrictMode).isValid() || QUrl(url).host().isEmpty())
        throw ErroManager(QString::fromUtf8("Atenção! Host do Manager eDoc inválido: ") + net::shownUrl(url));
    // The members are set only from here on, after the last check. A cookie that is not empty is
    // what configurado() reports.
    cookie_ = ("ManagerAPIWeb=cnpj=" + cnpj + "&grupo=" + grupo + "&usuario=" + usuario + "&senha=" + senha + ";")
                  .toUtf8();
    senha.fill(u'\0');
    serverUrl_ = url;
    delimitador_ = p.delimitador.toString();
}

QString ClienteManager::get(const QString& caminho) { return envia("GET", caminho, {}); }

// Nothing is escaped here: {"a=1", "b=2"} goes out as "a=1&b=2", so a value holding "&" or "="
// must come already encoded.
QString ClienteManager::post(const QString& caminho, const QStringList& campos) {
    return envia("POST", caminho, campos.join(u'&').toUtf8());
}

// Passes no place for the Content-Type, as the bytes are not decoded.
QByteArray ClienteManager::getBruto(const QString& caminho) { return enviaBruto("GET", caminho, {}, nullptr); }

QString ClienteManager::envia(const QByteArray& metodo, const QString& caminho, const QByteArray& corpo) {
    QByteArray contentType;
    const QByteArray corpoResposta = enviaBruto(metodo, caminho, corpo, &contentType);
    return decodificaResposta(corpoResposta, contentType);
}

QByteArray ClienteManager::enviaBruto(const QByteArray& metodo, const QString& caminho, const QByteArray& corpo,
                                      QByteArray* contentType) {
    // Only the part before "?" goes into the message, so the query's values stay out of it.
    const QString rota = caminho.section(u'?', 0, 0);
    if (serverUrl_.isEmpty())
        throw ErroManager(QString::fromUtf8("Manager eDoc não configurado (") + rota + u')');
    net::Request r;
    r.method = metodo;
    // Plain joining: `caminho` must begin with "/", or its text would run into the port.
    r.url = QUrl(serverUrl_ + caminho, QUrl::TolerantMode);
    r.service = QStringLiteral("Manager eDoc");
    r.timeoutMs = timeoutMs_;
    r.caCertificates = cas_;
    r.plainCredentials = plainHttp_;
    r.maxReplyBytes = maxReplyBytes_;
    r.headers = {{"Cookie", cookie_},
                 {"Content-Language", "pt-br"},
                 {"Content-Encoding", "UFT-8"},
                 {"Accept", "*/*"},
                 {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    if (metodo == "POST")
        r.headers.append(net::Header("Content-Type", "application/x-www-form-urlencoded"));
    else
        r.headers.append(net::Header("Content-Type", "text/html"));
    r.body = corpo;
    const net::Response resp = http_->send(r);
    // These two errors come before the general test so that their messages can name the setting
    // that governs them.
    if (resp.error == net::ErrorKind::Insecure)
        throw ErroManager(resp.errorText + QString::fromUtf8(" (configuração %1)").arg(QLatin1String(kPlainHttpSetting)));
    if (resp.error == net::ErrorKind::TooLarge)
        throw ErroManager(resp.errorText + QString::fromUtf8(" (configuração %1)").arg(QLatin1String(kMaxReplySetting)));
    if (!resp.ok()) throw ErroManager(resp.errorText);
    // Set only on success; on a throw the caller's variable stays as it was.
    if (contentType) *contentType = resp.header("Content-Type");
    return resp.body;
}

}  // namespace edoc::manager
