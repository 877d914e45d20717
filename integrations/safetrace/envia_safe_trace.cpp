/*
 * Sends the orders of one waybill to the traceability service and records the outcome.
 * EnviaRastreabilidadeSafeTrace reads the company's parameters, then for each order builds the
 * data, stores the documents through GravaXMLSafeTrace if asked, reads the order's document back
 * from its table and posts it with ChamaEnvioXML. What is posted is thus the stored text, not the
 * structure in memory. The first failure ends the loop, marks the waybill 'P', queues a notice and
 * is raised again.
 */
#include "integrations/safetrace/envia_safe_trace.h"

#include "secrets/secret.h"
#include "integrations/conexao.h"
#include "integrations/safetrace/monta_dados_safe_trace.h"

#include <hostdb/hostdb.h>
#include <net/http.h>
#include <ui/services.h>

#include <QFile>
#include <QSettings>

#include <stdexcept>

namespace integracao::safetrace {

namespace {

// Decodes literals that hold accented letters; a Latin-1 conversion would split each of those into
// two characters.
QString u8(const char* s) { return QString::fromUtf8(s); }
// Stores the text as UTF-8, which mensagem below decodes again, so a message can be wrapped
// several times without losing its accents.
struct Falha : std::runtime_error {
    explicit Falha(const QString& m) : std::runtime_error(m.toStdString()) {}
};
QString mensagem(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Settings entry: extra CA certificates (PEM) trusted for the service.
constexpr const char* kCaSetting = "integracao/ca_file";

// The password is held here as stored, still encrypted. autoTexto stays a QVariant so that a null
// id, meaning no template, differs from an id of 0.
struct Parametros {
    QString url, usuario, senha, destinatario;
    QVariant autoTexto;
};

// The stored document of one row replaced, or a new row.
void grava(hostdb::Session& db, const char* tabela, const char* chave, const char* sequencia, const char* coluna,
           qint64 valor, const QString& xml) {
    // Table, column and sequence names can't be bound as parameters and are spliced into the SQL,
    // so pass only literals for them; the values go through binds.
    const QString t = QLatin1String(tabela);
    const hostdb::Params p{{"V", valor}, {"XML", xml}};
    // A row count above zero means the document was replaced. The row then keeps its key, SITUACAO
    // and ENVIADO_MANUAL, so a waybill marked 'P' stays so until a send succeeds.
    if (db.execute(QStringLiteral("UPDATE %1 SET XML_REMESSA = :XML, DATA_GERACAO = SYSDATE, USUARIO_GERACAO = USER "
                                  "WHERE %2 = :V")
                       .arg(t, QLatin1String(coluna)),
                   p) > 0)
        return;
    // Reached only when the update touched no row. For the waybill table %1 is
    // KARVO_VEN.SAFETRACE, %2 ID_SAFETRACE, %3 SEQUENCIAL_ROMANEIO and %4 the sequence that
    // supplies the key.
    db.execute(QStringLiteral("INSERT INTO %1 (%2, %3, XML_REMESSA, DATA_GERACAO, USUARIO_GERACAO, SITUACAO, "
                              "ENVIADO_MANUAL) VALUES (%4.NEXTVAL, :V, :XML, SYSDATE, USER, 'E', 0)")
                   .arg(t, QLatin1String(chave), QLatin1String(coluna), QLatin1String(sequencia)),
               p);
}

// Queues the failure notice as a row for later sending. Its own errors end in a message box and
// are not thrown, so they can't replace the send failure that the caller is about to raise.
void geraNotificacao(hostdb::Session& db, qint64 romaneio, int empresa, const Parametros& par,
                     const QString& ultimaResposta) {
    try {
        QString remetente, assunto, texto;
        QVariant processo;
        if (!par.autoTexto.isNull()) {
            auto q = db.prepare(QStringLiteral(
                "SELECT P.REMETENTE_DEFAULT, A.ID_PROCESSO_NOTIFICACAO, A.ASSUNTO, A.MENSAGEM "
                "  FROM KARVO.AUTO_TEXTO A LEFT JOIN KARVO.PROCESSO_NOTIFICACAO P "
                "    ON P.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO WHERE A.ID_AUTO_TEXTO = :ID"));
            q->bind("ID", par.autoTexto);
            q->execute();
            // The outer join keeps a template that has no process; sender and process are then
            // null while subject and text are still used.
            if (q->next()) {
                remetente = q->value(0).toString();
                processo = q->value(1);
                assunto = q->value(2).toString();
                texto = q->value(3).toString();
            }
        }
        // Covers three cases alike: no template configured, a template id without a row, and a
        // template with an empty text.
        if (texto.isEmpty())
            texto = u8("Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.");
        texto += ultimaResposta;
        // Runs after the choice of text, so the template and the default share the placeholder, in
        // upper or lower case. For waybill 123, "<SEQUENCIAL_ROMANEIO>" becomes "123".
        texto.replace(QStringLiteral("<SEQUENCIAL_ROMANEIO>"), QString::number(romaneio), Qt::CaseInsensitive);
        if (assunto.isEmpty()) assunto = u8("Falha envio/estrutura Integração Safe Trace");
        // The caller has updated or inserted the waybill's row just before, which is why its key
        // can normally be found here; if that step failed for a new waybill, CHAVE is null.
        const QVariant chave = db.scalar(
            QStringLiteral("SELECT ID_SAFETRACE FROM KARVO_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :R"),
            {{"R", romaneio}});
        const QVariant id = db.scalar(QStringLiteral("SELECT KARVO.SQ_NOTIFICACAO.NEXTVAL FROM DUAL"));
        if (id.isNull()) throw Falha(u8("Sequence KARVO.SQ_NOTIFICACAO não existe!"));
        db.execute(QStringLiteral(
                       "INSERT INTO KARVO.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, "
                       "USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, "
                       "CODIGO_EMPRESA) VALUES (:ID, :PROC, TRUNC(SYSDATE), TRIM(USER), 'E', :REM, :DEST, :ASS, "
                       ":MSG, 0, 'KARVO_VEN.SAFETRACE', :CHAVE, :EMP)"),
                   {{"ID", id},
                    {"PROC", processo},
                    {"REM", remetente},
                    {"DEST", par.destinatario},
                    {"ASS", assunto},
                    {"MSG", texto},
                    {"CHAVE", chave},
                    {"EMP", empresa}});
        // Ends whatever transaction is open, and with it the 'P' mark set just before. A caller
        // that had begun its own transaction finds it committed here.
        if (db.inTransaction()) db.commit();
    } catch (const std::exception& e) {
        MessageDlg(u8("Erro ao gerar Notificação. Erro: ") + mensagem(e), mtError, mbOK);
    }
}

}  // namespace

// Works in two phases, first serialising and then storing, so a document that can't be serialised
// leaves both tables untouched.
void GravaXMLSafeTrace(hostdb::Session& db, qint64 sequencialRomaneio, const romaneio& r) {
    QString documentoRomaneio;
    std::vector<QString> documentos;
    try {
        documentoRomaneio = GeraXMLSafeTrace(r);
        // documentos[i] belongs to r.pedidos[i]; the storing loop below relies on this equal order
        // and length.
        for (const pedido& p : r.pedidos) documentos.push_back(GeraXMLSafeTrace(p));
    } catch (const std::exception& e) {
        throw Falha(u8("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ") + mensagem(e));
    }
    // Begins, commits and rolls back only when no transaction was open. Inside a caller's
    // transaction the rows stay pending, and after a throw the caller has to decide about the
    // rollback.
    const bool propria = !db.inTransaction();
    try {
        if (propria) db.begin();
        // The row is found by waybill number, so each call replaces the waybill document stored by
        // the one before; the order documents have a row each.
        grava(db, "KARVO_VEN.SAFETRACE", "ID_SAFETRACE", "KARVO_VEN.SQ_SAFETRACE", "SEQUENCIAL_ROMANEIO",
              sequencialRomaneio, documentoRomaneio);
        for (size_t i = 0; i < r.pedidos.size(); ++i)
            grava(db, "KARVO_VEN.SAFETRACE_PEDIDO", "ID_SAFETRACE_PEDIDO", "KARVO_VEN.SQ_SAFETRACE_PEDIDO",
                  "SEQUENCIAL_PEDIDO", r.pedidos[i].sequencialPedido, documentos[i]);
        if (propria) db.commit();
    } catch (const std::exception& e) {
        if (propria) db.rollback();
        throw Falha(u8("Erro na gravação do XML de Integração Safe Trace ") + mensagem(e));
    }
}

// Sends one document and waits for the reply. Transport and HTTP failures are thrown, but a reply
// that reports a refusal in its text is returned like any other; the caller has to look into it.
QString ChamaEnvioXML(hostdb::Session& db, const QString& url, const QString& xml, const QString& usuario,
                      const QString& senha) {
    net::Request r;
    r.method = "POST";
    r.url = QUrl(url);
    r.headers = {{"Content-Type", "text/xml; charset=UTF-8"}};
    // The bytes must be UTF-8 to agree with the charset in the header above.
    r.body = xml.toUtf8();
    r.user = usuario;
    r.password = senha;
    // Time and reply size are limited by the database's settings, so a service that hangs or
    // answers without end can't hold up the sending forever.
    r.timeoutMs = limiteIntegracaoMs(db.path());
    r.maxReplyBytes = limiteRespostaBytes(db.path());
    const QString ca = QSettings(hostdb::settingsPath(db.path()), QSettings::IniFormat).value(kCaSetting).toString();
    // With no file configured, the request's certificate list is left as the client sets it by
    // default.
    if (!ca.isEmpty()) {
        QFile f(ca);
        if (f.open(QIODevice::ReadOnly)) r.caCertificates = QSslCertificate::fromData(f.readAll());
    }
    net::HttpClient cliente;
    const net::Response resp = cliente.send(r);
    if (!resp.ok()) {
        QString motivo = resp.errorText;
        // A timeout gets a text of its own that names the setting to change. The limit is shown in
        // seconds: 2500 ms reads as "2.5 s".
        if (resp.error == net::ErrorKind::Timeout)
            motivo = u8("tempo limite esgotado (%1 s, configuração %2)")
                         .arg(r.timeoutMs / 1000.0)
                         .arg(QString::fromLatin1(kTimeoutSetting));
        throw Falha(u8("Falha na comunicação com o WebService Safe Trace ") + net::shownUrl(r.url) + u8(": ") + motivo);
    }
    return QString::fromUtf8(resp.body);
}

// With gera false nothing is stored and the documents saved earlier are sent again, though the
// data is still built for each order and an error there still stops the sending.
void EnviaRastreabilidadeSafeTrace(hostdb::Session& db, bool gera, qint64 sequencialRomaneio, int codigoEmpresa) {
    Parametros par;
    {
        auto q = db.prepare(QStringLiteral(
            "SELECT INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE, SENHA_SAFE_TRACE, "
            "DESTINATARIO_SAFE_TRACE, ID_AUTO_TEXTO_SAFE_TRACE FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"));
        q->bind("E", codigoEmpresa);
        q->execute();
        // A company without a parameter row is treated like one with the integration off; this
        // comes before the checks below so that such companies needn't fill in the other
        // parameters.
        if (!q->next() || q->value(0).toInt() != 1) return;
        par.url = q->value(1).toString();
        par.usuario = q->value(2).toString();
        par.senha = q->value(3).toString();
        par.destinatario = q->value(4).toString();
        par.autoTexto = q->value(5);
    }
    // These four checks stand outside the try: a missing parameter is raised directly, without
    // marking the waybill or queuing a notice, which would itself need the recipient.
    if (par.url.isEmpty()) throw Falha(u8("URL do webservice não está parametrizado!"));
    if (par.usuario.isEmpty()) throw Falha(u8("O Usuário do webservice não está parametrizado!"));
    if (par.senha.isEmpty()) throw Falha(u8("A Senha do webservice não está parametrizado!"));
    if (par.destinatario.isEmpty())
        throw Falha(u8("O email do destinatário de Notificação em caso de falha de envio/estrutura não está "
                       "parametrizado!"));
    // Declared outside the try so that the handler can put the service's last answer into the
    // notice.
    QString ultimaResposta;
    try {
        const QString usuario = par.usuario.trimmed();
        QString senha;
        try {
            senha = edoc::decryptSecret(edoc::secretKey(db.path()), par.senha).trimmed();
        } catch (const std::exception&) {
            // The decryption error is replaced by a fixed text that tells the user what to check;
            // the handler below then wraps it like the other failures.
            throw Falha(u8("Não foi possível decifrar a senha do webservice Safe Trace: verifique a chave de "
                           "criptografia das configurações."));
        }
        // Selects by company group, not by client: the head office's CGC, or the client's own when
        // there is none. An order of a branch qualifies when another client with the same head
        // office is active. Its data is built and stored, but the query further down sends it only
        // if its own client is active.
        auto pedidos = db.prepare(QStringLiteral(
            "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO FROM KARVO_VEN.PEDIDO P "
            "  JOIN KARVO_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
            "  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
            " WHERE P.SEQUENCIAL_ROMANEIO = :R AND VP.INTEGRA_SAFE_TRACE = 1 "
            "   AND EXISTS (SELECT 1 FROM KARVO_FIN.CLIENTE A WHERE A.ATIVO_SAFE_TRACE = 1 "
            "                  AND NVL(A.CGC_MATRIZ, A.CGC) = NVL(C.CGC_MATRIZ, C.CGC)) "
            " ORDER BY P.SEQUENCIAL_PEDIDO"));
        pedidos->bind("R", sequencialRomaneio);
        pedidos->execute();
        // The list is read completely and the statement closed before the loop, because the loop
        // runs other statements on the same session and may commit in between.
        std::vector<std::pair<qint64, QString>> ordens;
        while (pedidos->next()) ordens.emplace_back(pedidos->value(0).toLongLong(), pedidos->value(1).toString());
        pedidos.reset();
        for (const auto& [sequencial, numero] : ordens) {
            romaneio r;
            try {
                r = MontaDadosSafeTrace(db, sequencialRomaneio, sequencial);
            } catch (const std::exception& e) {
                throw Falha(u8("Erro na geração dos dados de Integração Safe Trace: ") + mensagem(e));
            }
            if (gera) GravaXMLSafeTrace(db, sequencialRomaneio, r);
            // Only an order whose own client takes part is sent.
            auto doc = db.prepare(QStringLiteral(
                "SELECT SP.XML_REMESSA FROM KARVO_VEN.SAFETRACE_PEDIDO SP "
                "  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = SP.SEQUENCIAL_PEDIDO "
                "  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                " WHERE SP.SEQUENCIAL_PEDIDO = :P AND P.SEQUENCIAL_ROMANEIO = :R AND C.ATIVO_SAFE_TRACE = 1 "
                "   AND SP.XML_REMESSA IS NOT NULL"));
            doc->bind("P", sequencial);
            doc->bind("R", sequencialRomaneio);
            doc->execute();
            QStringList respostas;
            while (doc->next()) respostas << ChamaEnvioXML(db, par.url, doc->value(0).toString(), usuario, senha);
            doc.reset();
            // An order that sent nothing leaves the earlier answer in place, so the notice quotes
            // the last reply actually received.
            if (!respostas.isEmpty()) ultimaResposta = respostas.join(QStringLiteral(", "));
            const QString resposta = respostas.join(QStringLiteral(", "));
            // Upper-casing makes "Falha" and "falha" count too. The test comes after all of the
            // order's documents were sent, and the throw keeps later orders from being sent;
            // earlier ones have already gone out.
            if (resposta.toUpper().contains(QLatin1String("FALHA")))
                throw Falha(resposta + u8(" Pedido: ") + numero);
            // Set after each order that didn't fail, also one with nothing to send. If a later
            // order fails, the handler changes the waybill back to 'P'.
            db.execute(QStringLiteral("UPDATE KARVO_VEN.SAFETRACE SET SITUACAO = 'E', DATA_ENVIO = SYSDATE, "
                                      "USUARIO_ENVIO = USER WHERE SEQUENCIAL_ROMANEIO = :R"),
                       {{"R", sequencialRomaneio}});
        }
    } catch (const std::exception& e) {
        const QString msg = mensagem(e);
        try {
            // A waybill that failed before its first document was stored gets
            // its row all the same, so that it shows as pending.
            const hostdb::Params r{{"R", sequencialRomaneio}};
            // Zero updated rows means that the waybill has no row yet, for example when building
            // the first order's data failed.
            if (db.execute(QStringLiteral("UPDATE KARVO_VEN.SAFETRACE SET SITUACAO = 'P' WHERE SEQUENCIAL_ROMANEIO = :R"),
                           r) == 0)
                db.execute(QStringLiteral("INSERT INTO KARVO_VEN.SAFETRACE (ID_SAFETRACE, SEQUENCIAL_ROMANEIO, "
                                          "DATA_GERACAO, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL) VALUES "
                                          "(KARVO_VEN.SQ_SAFETRACE.NEXTVAL, :R, SYSDATE, USER, 'P', 0)"),
                           r);
        } catch (const std::exception&) {
            // The notice still goes out; the failure below names the cause.
        }
        // The notice comes after the 'P' mark because it looks up the waybill's row for its key,
        // and before the throw, which ends the function.
        geraNotificacao(db, sequencialRomaneio, codigoEmpresa, par, ultimaResposta);
        throw Falha(u8("Falha no envio do XML. Erro: ") + msg);
    }
}

}  // namespace integracao::safetrace
