/*
 * Turns dataset rows into HTTP exchanges with the slip service and writes the outcome back to the
 * database. Each public operation takes the shared session, builds a Cliente from the settings
 * file and works on the caller's dataset, whose current row supplies the environment and the
 * assignor header of a request. Registering yields an integration id that is stored on the title.
 * Downloading and printing start from that id: they consult the slip, request a print, receive a
 * protocol, pause, and fetch the PDF by that protocol. Failures travel as exceptions, and the
 * registering and downloading loops log them before passing them on.
 */
#include "integrations/bank_slips/plug_boleto.h"

#include "secrets/secret.h"
#include "framework/routines/files.h"
#include "integrations/bank_slips/de_dados_para_json.h"
#include "integrations/bank_slips/fmx_utils.h"
#include "integrations/bank_slips/servicos_plug_boleto.h"
#include "integrations/conexao.h"
#include "integrations/falha.h"
#include "receivables/slips/gb_titulo.h"
#include "receivables/slips_generation/armazenamento_boleto.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <net/http.h>
#include <net/json_busca.h>
#include <ui/services.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTextEdit>
#include <QTimer>

#include <stdexcept>

namespace integracao::boletos {

namespace {

// A PDF may hold the slips of many titles.
constexpr qint64 kMaximoPdf = 64LL * 1024 * 1024;

// Looks the connection up by name on each call, so an operation started while the database is
// closed stops here with a message instead of using a null handle. The caller gets a reference to
// the component's own session and does not own it.
hostdb::Session& sessao() {
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!db || !db->Handle()) falha(u8("Conexão \"Data_Base\" não disponível para o serviço de boletos."));
    return *db->Handle();
}

// A missing column reads as an empty string, so datasets with different column lists can share
// this code. Where a missing column needs its own treatment, as in servicos and troca, the caller
// asks FindField first.
QString campoTexto(const TDataSet& d, const char* nome) {
    const TField* f = d.FindField(QLatin1String(nome));
    return f ? f->AsString() : QString();
}

// What the exchanges of one operation share: the addresses, the settings and
// the identification headers of the dataset's current row.
class Cliente {
public:
    // Reads the whole configuration up front, so a missing mandatory key ends the operation before
    // any request is sent. The four hosts, both registration numbers and the token are mandatory;
    // the pause and the CA file are optional.
    explicit Cliente(hostdb::Session& s) : s_(s) {
        const QString caminho = hostdb::settingsPath(s.path());
        const QSettings cfg(caminho, QSettings::IniFormat);
        // The value is trimmed before the test, so a key holding only spaces counts as missing.
        // The message names the key to be filled in.
        auto exigido = [&](const char* chave) {
            const QString v = cfg.value(QLatin1String(chave)).toString().trimmed();
            if (v.isEmpty())
                falha(u8("Serviço de boletos (PlugBoleto) não configurado: falta a configuração ") +
                      QLatin1String(chave) + u8("."));
            return v;
        };
        // The order must follow the members of ServidoresPlugBoleto: production, production
        // collection, homologation, homologation collection. All four are strings, so a swap would
        // compile and send requests to the wrong host.
        servidores_ = {exigido(kServidorSetting), exigido(kServidorCobrancaSetting),
                       exigido(kServidorHomologacaoSetting), exigido(kServidorCobrancaHomologacaoSetting)};
        cnpjSh_ = exigido(kCnpjShSetting);
        cnpjCedente_ = exigido(kCnpjCedenteSetting);
        const QString token = exigido(kTokenShSetting);
        try {
            tokenSh_ = edoc::decryptSecret(edoc::secretKey(s.path()), token);
        } catch (const std::exception&) {
            // The message names the setting and leaves out the text of the caught exception.
            falha(u8("Não foi possível abrir o token do serviço de boletos (configuração ") +
                  QLatin1String(kTokenShSetting) + u8(")."));
        }
        // Text that is not a number converts to 0, which espera treats as no pause; the default of
        // 100 applies when the key is absent.
        espera_ = cfg.value(QLatin1String(kEsperaSetting), 100).toInt();
        timeoutMs_ = limiteIntegracaoMs(s.path());
        maximoResposta_ = limiteRespostaBytes(s.path());
        const QString ca = cfg.value(QLatin1String(kCaSetting)).toString();
        // Without a configured path, or when the file cannot be opened, cas_ stays empty and the
        // requests carry no extra certificates.
        if (!ca.isEmpty()) {
            QFile f(ca);
            if (f.open(QIODevice::ReadOnly)) cas_ = QSslCertificate::fromData(f.readAll());
        }
    }

    hostdb::Session& s() { return s_; }

    // The environment and the assignor of the dataset's current row.
    TServicosPlugBoleto servicos(const TDataSet& d) const {
        // Production has to be chosen explicitly: a row whose conta_homologada is anything but
        // "1", or a dataset without that column, goes to the homologation hosts.
        TServicosPlugBoleto e(servidores_);
        e.SetProducao(d.FindField(QStringLiteral("conta_homologada")) ? campoTexto(d, "conta_homologada") : u8("0"));
        return e;
    }

    // Sends one request and returns whatever HTTP answer arrives, error statuses included, because
    // the registering loop interprets 400 and 403 itself. Failures of the exchange itself, such as
    // a timeout or a refused connection, end in falha. A maximo of 0 means the configured reply
    // limit; the PDF download passes its own.
    net::Response troca(const TDataSet& d, const QByteArray& metodo, const QUrl& url, const QByteArray& corpo = {},
                        qint64 maximo = 0) const {
        net::Request r;
        r.method = metodo;
        r.url = url;
        r.body = corpo;
        r.timeoutMs = timeoutMs_;
        r.maxReplyBytes = maximo > 0 ? maximo : maximoResposta_;
        r.caCertificates = cas_;
        // The row's CNPJ column decides the assignor; the configured number serves datasets that
        // have no such column.
        const QString cedente = d.FindField(QStringLiteral("CNPJ")) ? campoTexto(d, "CNPJ") : cnpjCedente_;
        r.headers = {{"Content-Type", "application/json"},
                     {"cnpj-sh", cnpjSh_.toUtf8()},
                     {"token-sh", tokenSh_.toUtf8()},
                     {"cnpj-cedente", cedente.toUtf8()}};
        net::HttpClient cliente;
        net::Response resp = cliente.send(r);
        if (!resp.ok() && resp.error != net::ErrorKind::HttpStatus) {
            const QString destino = net::shownUrl(url);
            // The cases carry no break because falha does not return. If it ever did, a timeout
            // would run on into the messages below it.
            switch (resp.error) {
            case net::ErrorKind::Timeout:
                falha(u8("Tempo limite esgotado ao comunicar com ") + destino);
            case net::ErrorKind::ConnectionRefused:
                falha(u8("Conexão recusada por ") + destino);
            default:
                falha(u8("Falha de comunicação com ") + destino + u8(": ") + resp.errorText);
            }
        }
        return resp;
    }

    // The exchange that must succeed: an error status fails with its body.
    QByteArray exige(const TDataSet& d, const QByteArray& metodo, const QUrl& url, const QByteArray& corpo = {},
                     qint64 maximo = 0) const {
        const net::Response r = troca(d, metodo, url, corpo, maximo);
        // The status is filled in first, then address and body together in a single pass, so a
        // sequence such as "%1" inside the service's reply is left as it is. The body goes into
        // the message because it holds the service's own explanation.
        if (!r.ok())
            falha(u8("O serviço de boletos respondeu %1 a %2: %3")
                      .arg(r.status)
                      .arg(net::shownUrl(url), QString::fromUtf8(r.body)));
        return r.body;
    }

    // Gives the service time to produce the PDF between the print request and its download. The
    // local event loop keeps timers and repainting alive, while user input is held back so that no
    // click starts another operation in the middle of the caller's loop. Zero or a negative value
    // returns at once.
    void espera() const {
        if (espera_ <= 0) return;
        QEventLoop laco;
        QTimer::singleShot(espera_, &laco, &QEventLoop::quit);
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    }

private:
    // Held by reference, so the session must outlive this object.
    hostdb::Session& s_;
    ServidoresPlugBoleto servidores_;
    QString cnpjSh_, tokenSh_, cnpjCedente_;
    // The constructor replaces this value and the two below it with the configured ones.
    int espera_ = 100;
    int timeoutMs_ = 30000;
    qint64 maximoResposta_ = 0;
    QList<QSslCertificate> cas_;
};

// Appends the ids as the single query parameter named by chave. Commas stay unencoded because they
// separate the ids, while other special characters are escaped: "A1,B 2" becomes "A1,B%202".
QUrl consulta(const QString& endereco, const char* chave, const QString& ids) {
    QUrl u(endereco);
    u.setQuery(QLatin1String(chave) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(ids, ",")));
    return u;
}

// The reply as an object, its \u escapes turned back first.
net::Json objeto(const QString& texto) {
    const net::Json j = net::parse(TFMXUtils::ReplaceHexToString(texto));
    // Only a JSON object passes; an array at the top level is refused too. The message quotes at
    // most the first 200 characters, so a long error page does not fill the dialog.
    if (!j.is_object())
        falha(u8("Resposta inválida do serviço de boletos: ") +
              (texto.trimmed().isEmpty() ? u8("(vazia)") : texto.left(200)));
    return j;
}

// A null pointer and a JSON null both give an empty string, so the result of net::membro can be
// passed in unchecked. Values that are not strings are serialised, so an id sent as the number 123
// becomes "123".
QString texto(const net::Json* v) {
    if (!v || v->is_null()) return {};
    return v->is_string() ? QString::fromStdString(v->get<std::string>()) : net::dump(*v);
}

// The print protocol of a PDF request's reply.
QString protocolo(const QString& resposta) {
    const net::Json j = objeto(resposta);
    const net::Json* dados = net::membro(j, {"_dados"});
    // In a print reply _dados has to be an object, unlike in a consultation reply, where the same
    // key is read as an array.
    if (!dados || !dados->is_object()) falha(u8("Atenção boleto não processado! Objeto _dados não encontrado"));
    const QString p = texto(net::membro(*dados, {"protocolo"})).trimmed();
    if (p.isEmpty()) falha(u8("Atenção boleto não processado! Protocolo de impressão não encontrado"));
    return p;
}

// Appends the protocol to an address that already ends in a slash. It is percent-encoded so that a
// slash inside it cannot add a path segment. The larger reply limit is needed because the PDF may
// cover many titles.
QByteArray pdf(const Cliente& c, const TDataSet& d, const TServicosPlugBoleto& e, const QString& protocolo) {
    const QByteArray bytes = c.exige(
        d, "GET", QUrl(e.ProtocoloPDF() + QString::fromLatin1(QUrl::toPercentEncoding(protocolo))), {}, kMaximoPdf);
    // A successful status does not prove that a PDF came back. Without this test a JSON or text
    // reply would be stored or printed as a slip.
    if (!bytes.startsWith("%PDF-")) falha(u8("O serviço de boletos não devolveu um PDF para o protocolo ") + protocolo);
    return bytes;
}

// Never fails the caller.
void gravaLog(hostdb::Session& s, const QVariant& titulo, const QString& envio, const QString& retorno,
              const QString& resultado, const QString& msg) {
    // Exceptions of every type are dropped because this also runs inside the callers' catch
    // blocks, where a new exception would take the place of the one about to be rethrown.
    try {
        s.execute(QStringLiteral("BEGIN karvo_fin.pkg_historico_plugboleto.inserir_log(:p_sequencial_titulo_receber, "
                                 ":p_json, :p_json_retorno, :p_resultado, :p_mensagem); END;"),
                  {{QStringLiteral("p_sequencial_titulo_receber"), titulo},
                   {QStringLiteral("p_json"), envio},
                   {QStringLiteral("p_json_retorno"), retorno},
                   {QStringLiteral("p_resultado"), resultado},
                   {QStringLiteral("p_mensagem"), msg}});
    } catch (...) {
    }
}

// Appends one paragraph at the end of the pane. Black text is written in normal weight and every
// other colour in bold.
void escrevePainel(QTextEdit* painel, const QString& t, const QColor& cor) {
    QTextCharFormat f;
    f.setForeground(cor);
    f.setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    QTextCursor cursor(painel->document());
    cursor.movePosition(QTextCursor::End);
    // A new block is opened only when there is text already, so the first message does not follow
    // a blank line.
    if (!painel->document()->isEmpty()) cursor.insertBlock();
    cursor.insertText(t, f);
    if (painel->isEnabled() && painel->isVisible()) painel->setFocus();
}

// Asks the table and not the dataset, whose rows may be older. A null id and a blank one both come
// back empty, which callers read as not registered.
QString registrado(hostdb::Session& s, const QVariant& titulo) {
    const QVariant id = s.scalar(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO FROM KARVO_FIN.TITULO_RECEBER "
                                                "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                                 {{QStringLiteral("T"), titulo}});
    return data::isNullValue(id) ? QString() : data::variantToString(id).trimmed();
}

// Stores the service's id and the account's TIPO_REMESSA in one UPDATE, so the two change
// together. The account comes from the dataset when its column is there and filled, otherwise from
// the title's own record. If both are null the subquery finds no account and TIPO_REMESSA becomes
// null.
void registra(hostdb::Session& s, const TDataSet& d, const QVariant& titulo, const QString& id) {
    QVariant conta = d.FindField(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))
                         ? d.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value()
                         : QVariant();
    if (data::isNullValue(conta))
        conta = s.scalar(QStringLiteral("SELECT SEQ_CONTA_CORRENTE_DEFAULT FROM KARVO_FIN.TITULO_RECEBER "
                                        "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                         {{QStringLiteral("T"), titulo}});
    s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = :ID, "
                             "TIPO_REMESSA = (SELECT CT.TIPO_REMESSA FROM KARVO_FIN.CONTA_CORRENTE CT "
                             "                 WHERE CT.SEQUENCIAL_CONTA_CORRENTE = :CONTA) "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
              {{QStringLiteral("ID"), id}, {QStringLiteral("CONTA"), conta}, {QStringLiteral("T"), titulo}});
}

// Writes the PDF to a file, reads it back and inserts the content as a new row for the title. The
// file name combines the day and the integration id: id "X9" gives pb_dd-MM-yyyy_X9.pdf with the
// day filled in, before NomeArquivoSeguro is applied.
void armazena(hostdb::Session& s, const TDataSet& d, const QVariant& titulo, const QString& id, const QByteArray& bytes,
              const QString& sistemaOrigem, const QString& justificativa) {
    const QString nome = receivables::slips::NomeArquivoSeguro(
        u8("pb_") + hostdb::clock::today().toString(QStringLiteral("dd-MM-yyyy")) + u8("_") + id + u8(".pdf"));
    const QString caminho = receivables::slips::EscreveArquivoBoleto(nome, bytes);
    // Removes the file on every way out, the failures below included. It is declared before f so
    // that it is destroyed after it, when the file is closed and can be deleted.
    struct Apaga {
        QString c;
        ~Apaga() { QFile::remove(c); }
    } apaga{caminho};
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        falha(u8("Não foi possível ler o boleto ") + caminho + u8(": ") + f.errorString());
    const QByteArray conteudo = f.readAll();
    f.close();
    // "FINANCEIRO" is stored as M and "GESTAO_VENDAS" as A; another system name leaves the origin
    // empty.
    const QString origem = sistemaOrigem == QLatin1String("FINANCEIRO")      ? u8("M")
                           : sistemaOrigem == QLatin1String("GESTAO_VENDAS") ? u8("A")
                                                                             : QString();
    try {
        s.execute(
            QStringLiteral("INSERT INTO KARVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
                           "SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, "
                           "ORIGEM, VALOR_BOLETO, JUSTIFICATIVA) VALUES (KARVO_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, "
                           ":T, :NOME, :PDF, USER, SYSDATE, :ORIGEM, :VALOR, :JUSTIFICATIVA)"),
            {{QStringLiteral("T"), titulo},
             {QStringLiteral("NOME"), nome},
             {QStringLiteral("PDF"), conteudo},
             {QStringLiteral("ORIGEM"), origem},
             {QStringLiteral("VALOR"),
              d.FindField(QStringLiteral("VALOR")) ? d.FieldByName(QStringLiteral("VALOR"))->Value() : QVariant()},
             {QStringLiteral("JUSTIFICATIVA"), justificativa}});
    } catch (const std::exception& e) {
        // A failed insert is shown in a dialog and not rethrown, so the caller's loop carries on.
        MessageDlg(mensagem(e), mtError, mbOK);
    }
}

bool temBoletoArmazenado(hostdb::Session& s, const QVariant& titulo) {
    return receivables::slips::existeBoletoGerado(s, titulo.toDouble());
}

}  // namespace

// Posts each title in a request of its own, although the address takes a batch, so that every
// title sent has its own status, id and log entry. Messages are collected during the loop and
// delivered after it. An exception is logged for its title and ends the run.
void IncluiBoletosPlugBoleto(TDataSet& titulos, TDataSet& observacaoBanco, QTextEdit* painel) {
    hostdb::Session& s = sessao();
    const Cliente c(s);
    const net::Json documentos = net::parse(net::dump(DocumentosTitulo(s, titulos, observacaoBanco)));
    if (!documentos.is_array()) falha(u8("Documentos dos títulos inválidos."));
    QStringList erros, sucessos;
    titulos.First();
    // Elements and rows are paired by position, so DocumentosTitulo must yield one element per row
    // in row order. The loop stops at whichever runs out first.
    for (const net::Json& elemento : documentos) {
        if (titulos.Eof()) break;
        // The destructor moves to the next row however the body ends. The two continue statements
        // below depend on it: without it a skipped title would shift all later elements onto the
        // wrong rows.
        struct Avanca {
            TDataSet& d;
            ~Avanca() { d.Next(); }
        } avanca{titulos};
        // The dataset's own id is tested first, which saves a query for titles already seen as
        // registered.
        if (!campoTexto(titulos, "ID_INTEGRACAO_PLUGBOLETO").trimmed().isEmpty()) continue;
        const QVariant titulo = titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
        // Another session may have registered it since the dataset was read.
        if (!registrado(s, titulo).isEmpty()) continue;
        const QString nosso = campoTexto(titulos, "NUMERO_TITULO_BANCO");
        // Declared outside the try so that the catch block can log whatever was filled in by then;
        // a failure before the answer leaves retorno empty.
        QString envio, retorno, resultado, msg;
        try {
            envio = TFMXUtils::ReplaceHexToString(u8("[") + net::dump(elemento) + u8("]"));
            // Uses troca and not exige because error statuses are handled below, title by title.
            const net::Response r = c.troca(titulos, "POST", QUrl(c.servicos(titulos).IncluiServicoBoleto()),
                                            envio.toUtf8());
            retorno = QString::fromUtf8(r.body);
            if (r.ok() && r.status == 200) {
                const net::Json j = objeto(retorno);
                // A 200 may still carry a refusal, which the service reports under _falha instead
                // of _sucesso. Reading entry 0 is enough because one document was sent.
                const net::Json* lista = net::membro(j, {"_dados", "_sucesso"});
                if (lista && lista->is_array() && !lista->empty()) {
                    registra(s, titulos, titulo, texto(net::membro(*lista, {0, "idintegracao"})));
                    msg = u8("Boleto com título nosso número ") + nosso + u8(" foi incluído.");
                    sucessos << msg;
                    resultado = u8("Sucesso");
                } else {
                    // A refusal can come with an id too. The id is then stored, so later runs skip
                    // the title, and the error goes to the log alone. Without an id the error also
                    // joins the list shown to the user.
                    const QString id =
                        texto(net::membro(j, {"_dados", "_falha", 0, "_dados", "idintegracao"})).trimmed();
                    const net::Json* e = net::membro(j, {"_dados", "_falha", 0, "_erro", "erros"});
                    // The errors are shown as their JSON text without braces: {"campo":"x"} reads
                    // "campo":"x".
                    QString erro = TFMXUtils::ReplaceHexToString(e ? net::dump(*e) : QString());
                    erro.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
                    if (!id.isEmpty())
                        registra(s, titulos, titulo, id);
                    else
                        erros << u8("Ocorreu um erro: ") + erro;
                    resultado = u8("Erro");
                    msg = erro;
                }
            } else if (!r.ok()) {
                // With a pane the hint is queued until the end of the run; without one a dialog
                // shows it at once and the loop goes on.
                if (r.status == 400) {
                    if (painel)
                        erros
                            << u8("Boleto com o título nosso número ") + nosso + u8(" não foi incluído. ")
                            << u8("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio "
                                  "Número. Campos Obrigatórios. ");
                    else
                        MessageDlg(
                            u8(" Boleto ") + nosso +
                                u8(" não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou "
                                   "Cedente Convenio Número. Campos Obrigatórios."),
                            mtWarning, mbOK);
                } else if (r.status == 403) {
                    if (painel)
                        erros << u8("Boleto com título nosso número ") + nosso + u8(" não foi incluído. ")
                              << u8("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
                    else
                        MessageDlg(u8(" Boleto ") + nosso +
                                       u8(" não Gerado, Número do Banco, Conta e/ou Dígito Verificador "
                                          "Inválidos. "),
                                   mtWarning, mbOK);
                }
                resultado = u8("Erro");
                msg = retorno;
            }
        } catch (const std::exception& e) {
            // The log call after the try is not reached on this path, so the title is logged here,
            // with the exception's text as the message.
            gravaLog(s, titulo, envio, retorno, u8("Erro"), mensagem(e));
            throw;
        }
        gravaLog(s, titulo, envio, retorno, resultado, msg);
    }
    // Errors are listed before successes. Without a pane the successes are not shown, and the
    // collected errors are raised as one message only now, after the loop has finished.
    if (painel) {
        for (const QString& l : erros) escrevePainel(painel, l, Qt::red);
        for (const QString& l : sucessos) escrevePainel(painel, l, QColor(0, 128, 0));
    } else if (!erros.isEmpty()) {
        falha(erros.join(QLatin1Char('\n')));
    }
}

// Handles the registered titles one by one, each with its own print request and protocol. The
// first failure is logged and rethrown, so the titles after it are not handled. For an origem
// other than the two tested below, the PDF is fetched and checked but not stored.
void BaixaBoletosPlugBoleto(TDataSet& titulos, const QString& sistemaOrigem, const QString& justificativa,
                            const QString& origem) {
    hostdb::Session& s = sessao();
    const Cliente c(s);
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        const QString id = campoTexto(titulos, "ID_INTEGRACAO_PLUGBOLETO").trimmed();
        if (id.isEmpty()) continue;
        const QVariant titulo = titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
        const TServicosPlugBoleto e = c.servicos(titulos);
        const QUrl endereco = consulta(e.ConsultaBoleto(), "IdIntegracao", id);
        // The consultation address is what the log records as the request, also when a later step
        // fails.
        const QString envio = endereco.toString();
        QString retorno, msg;
        try {
            // retorno is reused for the consultation and the print reply, so the log holds the
            // latest one received.
            retorno = QString::fromUtf8(c.exige(titulos, "GET", endereco));
            const net::Json* dados = nullptr;
            const net::Json j = objeto(retorno);
            dados = net::membro(j, {"_dados"});
            // An empty array says that the consultation found no slip for this id. There is
            // nothing to print, so the title is logged as a success and passed over.
            if (dados && dados->is_array() && dados->empty()) {
                gravaLog(s, titulo, envio, retorno, u8("Sucesso"), msg);
                continue;
            }
            retorno = QString::fromUtf8(c.exige(titulos, "POST", QUrl(e.SolicitandoPDF()),
                                                net::dump(SolicitacaoImpressao(titulos, {id})).toUtf8()));
            // The state is searched for as plain text, wherever in the reply it stands.
            if (retorno.contains(QLatin1String("FALHA"))) {
                const net::Json situacao = objeto(
                    QString::fromUtf8(c.exige(titulos, "GET", consulta(e.ConsultaBoleto(), "idIntegracao", id))));
                // The reason is read before the slip is discarded, while the service still has it.
                // The falha below then leads to the catch block, which logs the reason and ends
                // the run.
                const QString motivo = texto(net::membro(situacao, {"_dados", 0, "motivo"}));
                DescartaBoletoPlugBoleto(titulos, id);
                MessageDlg(u8("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."),
                           mtWarning, mbOK);
                falha(u8("Boleto ") + id + u8(" em situação de Falha: ") + motivo);
            }
            // A print still in progress is no error: the note goes to the log and the flow
            // continues to the pause and the download, where pdf() fails if no PDF is returned.
            if (retorno.contains(QLatin1String("PROCESSANDO"))) msg = u8("Impressão em processamento");
            const QString p = protocolo(retorno);
            c.espera();
            const QByteArray bytes = pdf(c, titulos, e, p);
            // The stored-slip query runs only for "E-DOC"; "TITULOS_RECEBER" adds a new row on
            // each call.
            if (origem == QLatin1String("TITULOS_RECEBER") ||
                (origem == QLatin1String("E-DOC") && !temBoletoArmazenado(s, titulo)))
                armazena(s, titulos, titulo, id, bytes, sistemaOrigem, justificativa);
        } catch (const std::exception& ex) {
            gravaLog(s, titulo, envio, retorno, u8("Erro"), mensagem(ex));
            throw;
        }
        gravaLog(s, titulo, envio, retorno, u8("Sucesso"), msg);
    }
}

QString ImprimeBoletosPlugBoleto(TDataSet& titulos, const QString& acao, const QString& pasta, QTextEdit* painel) {
    hostdb::Session& s = sessao();
    const Cliente c(s);
    // The file name is fixed, so runs that use the same folder write to the same file.
    const QString arquivo = QDir(pasta.isEmpty() ? receivables::slips::PastaBoletos() : pasta)
                                .filePath(QLatin1String(kNomeArquivoImpressao));
    // Reopening reads the rows again. Ids stored by registra go to the table and not to this
    // dataset, so they would be missed otherwise.
    titulos.Close();
    titulos.Open();
    QStringList ids;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        const QString id = campoTexto(titulos, "ID_INTEGRACAO_PLUGBOLETO").trimmed();
        if (!id.isEmpty()) ids << id;
    }
    // The loop left the dataset past its last row. The first row now supplies the environment and
    // the assignor for the whole batch, so the titles of one call have to share them.
    titulos.First();
    // With a pane the notice is written in red and the caller returns an empty path. Without one
    // falha throws, and the return after the call is not reached.
    const auto nadaAImprimir = [painel](const QString& aviso) {
        if (!painel) falha(aviso);
        escrevePainel(painel, aviso, Qt::red);
    };
    // Titles the service refused have no id: nothing to ask it for.
    if (ids.isEmpty()) {
        nadaAImprimir(u8("Não foi possível solicitar os Boletos: nenhum título tem boleto registrado no serviço."));
        return {};
    }
    const TServicosPlugBoleto e = c.servicos(titulos);
    const net::Json j = objeto(QString::fromUtf8(
        c.exige(titulos, "GET", consulta(e.ConsultaBoleto(), "IdIntegracao", ids.join(QLatin1Char(','))))));
    const net::Json* dados = net::membro(j, {"_dados"});
    // Only ids the service confirms go into the print request: if A, B and C are asked for and A
    // and C come back, the PDF is requested for those two.
    QStringList doServico;
    if (dados && dados->is_array())
        for (const net::Json& b : *dados) {
            const QString id = texto(net::membro(b, {"idintegracao"})).trimmed();
            if (!id.isEmpty()) doServico << id;
        }
    if (doServico.isEmpty()) {
        nadaAImprimir(u8("Não foi possível solicitar os Boletos"));
        return {};
    }
    const QString p = protocolo(QString::fromUtf8(c.exige(
        titulos, "POST", QUrl(e.SolicitandoPDF()), net::dump(SolicitacaoImpressao(titulos, doServico)).toUtf8())));
    c.espera();
    // The PDF is fetched and checked before the write begins, so a failed download leaves an
    // existing file untouched.
    receivables::slips::EscreveArquivoPrivado(arquivo, pdf(c, titulos, e, p));
    routines::ShellService& shell = routines::shell();
    // Another acao value just leaves the file in the folder. The shell is called only when the
    // action matches, since the comparison comes first.
    if (acao == QLatin1String("Print") && !shell.print(arquivo))
        falha(u8("Não foi possível imprimir o arquivo ") + arquivo);
    else if (acao == QLatin1String("Open") && !shell.open(arquivo))
        falha(u8("Não foi possível abrir o arquivo ") + arquivo);
    return arquivo;
}

// Sends the id as a JSON array of one, so "X9" goes out as ["X9"]. The dataset must stand on the
// slip's title, whose row picks the host and the assignor. Of the reply, only its being a JSON
// object is checked.
void DescartaBoletoPlugBoleto(TDataSet& titulos, const QString& idIntegracao) {
    hostdb::Session& s = sessao();
    const Cliente c(s);
    net::Json lista = net::Json::array();
    lista.push_back(net::jsonText(idIntegracao));
    const QString corpo = TFMXUtils::ReplaceHexToString(net::dump(lista));
    objeto(
        QString::fromUtf8(c.exige(titulos, "POST", QUrl(c.servicos(titulos).DescartaServicoBoleto()), corpo.toUtf8())));
}

}  // namespace integracao::boletos
