/*
 * Drives electronic cargo manifests through the document manager's web API and brings each answer
 * back to the database row. Requests go out through get and post; most replies are checked by
 * validaException, then cut at the console's delimiter or parsed into a TRetornoManager, which
 * setarSituacaoMDFe turns into a change of the row's situation. The batch send, the resolve and
 * the events share one database session, one HTTP client and the console callbacks, which report
 * progress and may be left unset. Events first read the manifest's data with evento, and the
 * manager has to accept them before the outcome is written.
 */
#include "edoc/mdfe/manager/envio_mdfe.h"

#include "edoc/shared/log_retorno.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/manager_client/retornos_manager.h"
#include "edoc/mdfe/records/registro_mdfe.h"
#include "edoc/mdfe/records/situacoes_mdfe.h"

#include <hostdb/hostdb.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace edoc::mdfe {

// Gathers entity ids from four places: recipients of the linked CT-e, recipients of the linked
// invoices, recipients named on the document line itself when it has neither link, and the issuer.
// DISTINCT keeps an address shared by two entities from coming out twice. The :ID_MDFE name stands
// in four spots, and enviarEmailMDFe binds it once by name.
QString sqlDestinatariosMDFe() {
    return QStringLiteral(R"(SELECT DISTINCT EE.EMAIL email
  FROM KARVO_VEN.ENTIDADE_EMAIL EE
 WHERE EE.TIPO_MAIL = 'FA'
   AND EE.ID_ENTIDADE IN (SELECT C.DESTINATARIO_ID_ENTIDADE FROM KARVO_FIS.MDFE_DOCUMENTO D, KARVO_FIS.CTE C
                           WHERE C.ID_CTE = D.ID_CTE AND D.ID_MDFE = :ID_MDFE
                          UNION
                          SELECT N.ID_ENTIDADE_DEST FROM KARVO_FIS.MDFE_DOCUMENTO D, KARVO_NFE.NOTA_FISCAL N
                           WHERE N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL AND D.ID_MDFE = :ID_MDFE
                          UNION
                          SELECT D.DESTINATARIO_ID_ENTIDADE FROM KARVO_FIS.MDFE_DOCUMENTO D
                           WHERE D.ID_MDFE = :ID_MDFE AND D.ID_CTE IS NULL AND D.ID_NOTA_FISCAL IS NULL
                          UNION
                          SELECT M.EMITENTE_ID_ENTIDADE FROM KARVO_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE)
 ORDER BY 1)");
}

namespace {

QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

// toPercentEncoding works on the UTF-8 bytes and yields plain ASCII, so reading it back as Latin-1
// loses nothing. For example "a&b=c" becomes "a%26b%3Dc".
QString codifica(const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); }

// Splits a reply into its non-blank lines, with CRLF and LF treated alike; kept lines are not
// trimmed. "a\r\n\r\nb" gives "a" and "b". An empty reply gives an empty list, which is why
// callers take the first line with value(0): that returns an empty string instead of failing.
QStringList linhas(const QString& resposta) {
    QStringList r;
    // The reply is copied first because replace changes the string it is called on.
    for (const QString& l : QString(resposta).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n'))
        if (!l.trimmed().isEmpty()) r << l;
    return r;
}

// The text before the first delimiter, and the rest after it.
QString corta(QString& resto, const QString& delimitador) {
    // With no delimiter left, the whole remainder is the field and resto becomes empty, so further
    // calls give empty strings instead of failing. Callers that need the full line must pass a
    // copy, since resto is eaten.
    const qsizetype p = resto.indexOf(delimitador);
    if (p < 0) {
        const QString t = resto;
        resto.clear();
        return t;
    }
    // From "77|135|Ok" this returns "77" and leaves "135|Ok". The delimiter's own length is
    // removed, so one of several characters works too.
    const QString t = resto.left(p);
    resto.remove(0, p + delimitador.size());
    return t;
}

const QString kAutorizada = QStringLiteral("\"Autorizada\"!");

// The manifest's event data: the key, the event time with the session's
// zone, the protocol, the closing date and the issuer's state and city.
struct Evento {
    QString situacao, chave, dataHora, protocolo, dataEncerramento, uf, municipio;
};

// The event time is taken from the database clock, not from this machine. An unknown id gives an
// Evento with empty fields; its situation is then not "A", so cancelarMDFe and encerrarMDFe refuse
// it. The closing date falls back to the current day when the row has none.
Evento evento(hostdb::Session& s, double id) {
    auto q = s.prepare(QStringLiteral(
        "SELECT SITUACAO_MDFE, CHAVE_ACESSO, TO_CHAR(SYSDATE, 'YYYY-MM-DD') || 'T' || TO_CHAR(SYSDATE, 'HH24:MI:SS') || "
        "SESSIONTIMEZONE DATA_HORA_EVENTO, NUMERO_PROTOCOLO, TO_CHAR(NVL(DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') "
        "DATA_ENCERRAMENTO_MDFE, EMITENTE_UF_CODIGO_IBGE, EMITENTE_MUNICIPIO_CODIGO "
        "FROM KARVO_FIS.MDFE WHERE ID_MDFE = :ID_MDFE"));
    // Ids travel as double in this class and are rounded to a whole number before being bound.
    q->bind(QStringLiteral("ID_MDFE"), qlonglong(std::llround(id)));
    q->execute();
    Evento e;
    // The values are placed by position: the SELECT's column order must stay the same as the order
    // of Evento's members. The key loses its padding blanks here, as it is sent on as it stands.
    if (q->next())
        e = {q->value(0).toString(), q->value(1).toString().trimmed(), q->value(2).toString(), q->value(3).toString(),
             q->value(4).toString(), q->value(5).toString(), q->value(6).toString()};
    return e;
}

// An event body: its values percent-encoded, so none can add a field.
QString corpo(const std::vector<std::pair<const char*, QString>>& campos) {
    // Fields keep the order given. {"ChaveNota", "35"} and {"Justificativa", "a & b"} make
    // "ChaveNota=35&Justificativa=a%20%26%20b". Only the values are encoded, so the names must be
    // plain literals.
    QStringList l;
    for (const auto& [nome, valor] : campos) l << QLatin1String(nome) + u'=' + codifica(valor);
    return l.join(u'&');
}

}  // namespace

// Guards the requests that join the key to the URL without encoding it; each of them tests the key
// here first. Only the form is tested: the check digit is not computed.
bool chaveValida(const QString& chave) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    return digitos.match(chave).hasMatch();
}

// Reads the reply from left to right, with t shortened after each marker, so the order of the
// steps matters: environment, then mode, then the service text.
// "AMBIENTE=X|MODOATUAL=NORMAL|NORMAL=107 Em uso[Estatística]" gives "X", "NORMAL" and "Em uso".
StatusMDFe lerStatusServicoMDFe(const QString& retorno) {
    StatusMDFe st;
    // Takes its text by value, so t itself keeps its separators for the searches that follow.
    auto limpa = [](QString t) { return t.replace(u'|', u' ').replace(u';', u' ').trimmed(); };
    QString t = retorno;
    qsizetype p = t.indexOf(QLatin1String("AMBIENTE="));
    if (p >= 0) t = t.mid(p + 9);
    // The environment runs up to the next marker, or to the end of the text when that marker is
    // absent.
    st.ambiente = limpa(t.left(t.indexOf(QLatin1String("MODOATUAL")) < 0 ? t.size() : t.indexOf(QLatin1String("MODOATUAL"))));
    p = t.indexOf(QLatin1String("MODOATUAL="));
    if (p >= 0) t = t.mid(p + 10);
    // The mode has no end marker, so it is cut by length: six characters when "NORMAL" is found
    // near the start, in upper or lower case, otherwise twelve.
    st.modo = (t.left(10).toUpper().contains(QLatin1String("NORMAL")) ? t.left(6) : t.left(12)).trimmed();
    // Through the fourth character after "NORMAL=": the status code and its blank go.
    t = t.mid(t.indexOf(QLatin1String("NORMAL=")) + 11);
    // The service text ends where the statistics section starts; without that section the rest of
    // the reply is taken.
    const qsizetype fim = t.indexOf(QString::fromUtf8("[Estatística]"));
    st.sefaz = limpa(fim < 0 ? t : t.left(fim));
    return st;
}

// The aliases are in double quotes so that Oracle keeps their accents and mixed case.
QString sqlPesquisaCondutor() {
    return QStringLiteral(
        "SELECT F.CODIGO_FUNCIONARIO \"Código\", E.CPF_CNPJ \"CPF\", E.NOME \"Nome\" "
        "FROM KARVO_RH.FUNCIONARIO F, KARVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE "
        "AND F.CODIGO_FUNCAO IN (SELECT C.CODIGO_FUNCAO_MOTORISTA FROM KARVO.CONFIG_KARVO C) "
        "ORDER BY F.CODIGO_FUNCIONARIO");
}

// The name on the employee's record wins, and the entity's name fills in when that one is null.
// The entity id stays a QVariant because gravarCondutorMDFe binds it again unchanged.
std::optional<CondutorMDFe> dadosCondutorMDFe(hostdb::Session& s, const QVariant& codigo) {
    auto q = s.prepare(QStringLiteral(
        "SELECT E.ID_ENTIDADE, E.CPF_CNPJ, NVL(F.NOME, E.NOME) NOME FROM KARVO_RH.FUNCIONARIO F, KARVO_VEN.ENTIDADE E "
        "WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND F.CODIGO_FUNCIONARIO = :CODIGO"));
    q->bind(QStringLiteral("CODIGO"), codigo);
    q->execute();
    if (!q->next()) return std::nullopt;
    return CondutorMDFe{q->value(0), q->value(1).toString(), q->value(2).toString()};
}

// The session, the client and the batch builder are held by reference and must outlive this
// object. SituacoesMDFe is built on the same session, so its statements run in whatever
// transaction is open there.
MDFeManager::MDFeManager(hostdb::Session& s, manager::ClienteManager& cliente, MontadorTX2MDFe& montador,
                         ConsoleMDFe console)
    : s_(s),
      cliente_(cliente),
      montador_(montador),
      console_(std::move(console)),
      situacoes_(std::make_unique<SituacoesMDFe>(s)) {}

// Defined here and not in the header, where SituacoesMDFe is only declared: unique_ptr needs the
// complete type to destroy it.
MDFeManager::~MDFeManager() = default;

void MDFeManager::log(const QString& t, CorLog c) const {
    if (console_.log) console_.log(t, c);
}

void MDFeManager::registraRetorno(const QString& t) {
    // Only the first 1800 characters of the text are recorded; the tail of a longer reply is
    // dropped.
    edoc::romaneio::Registra_Log_Retorno(s_, QStringLiteral("F_eDoc"), QStringLiteral("insert"), t.left(1800).trimmed());
}

QString MDFeManager::get(const QString& caminho) { return cliente_.get(caminho); }

QString MDFeManager::post(const QString& caminho, const QStringList& campos) { return cliente_.post(caminho, campos); }

void MDFeManager::validaException(const QString& resposta) const {
    manager::validaException(resposta, console_.delimitador);
}

// Lets a write join a transaction the caller already has open, which then stays open for the
// caller to commit. With none open, it begins one and commits it.
void MDFeManager::transacao(const std::function<void()>& corpo) {
    // Must be read before begin, after which the session would report a transaction in either
    // case.
    const bool propria = !s_.inTransaction();
    if (propria) s_.begin();
    try {
        corpo();
        // The state is tested again because the body may have ended the transaction itself.
        if (propria && s_.inTransaction()) s_.commit();
    } catch (...) {
        // A failure rolls back whatever is open, the caller's transaction included. The exception
        // is passed on, so a caller that catches it must not count on its earlier uncommitted
        // writes.
        if (s_.inTransaction()) s_.rollback();
        throw;
    }
}

// ---------------------------------------------------------------- status, query, mode

QString MDFeManager::statusServico() {
    const QString r = get(QStringLiteral("/ManagerAPIWeb/mdfe/status"));
    return r;
}

// The single query, also used by the resolve, closing and cancellation paths to learn the
// manager's current view. The field order in Campos is what lerRetornoConsulta reads by;
// enviarLoteMDFe pads its own lines to match it.
TRetornoManager MDFeManager::consultarMDFe(const QString& chave, double id) {
    // A null value selects the company's own CNPJ, and this has to happen before the request goes
    // out.
    if (console_.configurarManager) console_.configurarManager(QVariant());
    if (!chaveValida(chave)) throw ErroMDFe(QString::fromUtf8("Chave de acesso inválida: ") + chave);
    const QString resposta = get(
        QStringLiteral("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,"
                       "email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,dtencerramento,nprotenc&Filtro=chave=") +
        chave);
    validaException(resposta);
    TRetornoManager r;
    // Only the first non-blank line is read; an empty reply hands the parser an empty string.
    manager::lerRetornoConsulta(linhas(resposta).value(0), console_.delimitador, id, manager::AbaRetorno::MDFe,
                                console_.descricaoSituacao, r);
    return r;
}

// Whatever fails here, be it the request or a refusal in the reply, leaves as an ErroMDFe with the
// discard named in front of the cause. The key is percent-encoded instead of tested, so its form
// is not a condition.
void MDFeManager::descartarMDFe(const QString& chave) {
    try {
        const QString r =
            post(QStringLiteral("/ManagerAPIWeb/mdfe/descarta"), {QStringLiteral("chaveNota=") + codifica(chave)});
        validaException(r);
    } catch (const std::exception& e) {
        throw ErroMDFe(QString::fromUtf8("Problemas ao descartar MDFe do Manager e-Doc!") + texto(e));
    }
}

QString MDFeManager::alterarModoMDFe(const QString& modo) {
    const QString r = get(QStringLiteral("/ManagerAPIWeb/mdfe/modo?Modo=") + modo);
    validaException(r);
    return manager::textoModo(r, console_.delimitador);
}

// ---------------------------------------------------------------- returns

TRetornoManager MDFeManager::processarRetornoManager(double id, const QString& chave, bool resolve,
                                                     const QString& modo, const QString& resposta) {
    // With resolve set, the manager is queried again and resposta is not looked at; otherwise
    // resposta itself is parsed as a query line.
    TRetornoManager lido;
    if (resolve)
        lido = consultarMDFe(chave, id);
    else
        manager::lerRetornoConsulta(resposta, console_.delimitador, id, manager::AbaRetorno::MDFe,
                                    console_.descricaoSituacao, lido);
    // The result is built field by field, and the id comes from the caller instead of the parsed
    // line. A field added to TRetornoManager stays at its default until it is copied here.
    TRetornoManager r;
    r.id_documento = id;
    r.protocolo = lido.protocolo;
    r.chaveAcesso = lido.chaveAcesso;
    r.digitoChaveAcesso = lido.digitoChaveAcesso;
    r.codigoRetorno = lido.codigoRetorno;
    r.descricaoRetorno = lido.descricaoRetorno;
    r.situacao = lido.situacao;
    r.descricaoSituacao = lido.descricaoSituacao;
    r.eMailEnviado = lido.eMailEnviado;
    r.destinatariosEmail = lido.destinatariosEmail;
    // A mode given by the caller replaces the one that was read. The batch send passes its
    // emission form; the resolve passes an empty string and so keeps what was read.
    r.descricaoFormaEmissao = modo.isEmpty() ? lido.descricaoFormaEmissao : modo;
    r.dataCancelamento = lido.dataCancelamento;
    r.dataAutorizacao = lido.dataAutorizacao;
    r.serie_documento = lido.serie_documento;
    r.numero_documento = lido.numero_documento;
    r.xmlDestinatario = lido.xmlDestinatario;
    r.dataEncerramento = lido.dataEncerramento;
    r.protocoloEncerramento = lido.protocoloEncerramento;
    return r;
}

// Uses the XML already in the return and asks the manager only when there is none and the key is
// well formed. A failure here does not stop the change of situation that follows in
// setarSituacaoMDFe.
void MDFeManager::gravarXmlMDFe(const TRetornoManager& r) {
    QString xml = r.xmlDestinatario;
    try {
        if (xml.isEmpty() && chaveValida(r.chaveAcesso))
            xml = get(QStringLiteral("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave=") +
                      r.chaveAcesso);
        // An error reply is not stored as XML: two blanks take its place. They are not an empty
        // string, so they pass the last test and are written.
        if (manager::ehRetornoErro(xml)) xml = QStringLiteral("  ");
    } catch (const std::exception&) {
        // When the request throws, the text is emptied and the write below is skipped.
        xml.clear();
    }
    if (!xml.isEmpty()) situacoes_->gravarXmlMDFe(r.id_documento, xml);
}

QString MDFeManager::buscarXmlCancelamentoMDFe(const QString& chave) {
    try {
        if (!chaveValida(chave)) return {};
        const QString r = get(QStringLiteral("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao="
                                             "TspdMDFe&Filtro=chave=") +
                              chave);
        validaException(r);
        // The first nine characters of the reply are dropped before the document is looked for.
        const QString resto = r.mid(9);
        const QString fim = QStringLiteral("</procCancMDFe>");
        const qsizetype p = resto.indexOf(fim);
        // Cuts just after the closing tag, leaving out what trails it. Without the tag the result
        // is empty, so a truncated document is not handed on.
        return p < 0 ? QString() : resto.left(p + fim.size());
    } catch (const std::exception&) {
        return {};
    }
}

// Date and XML are extras: if the manager can't supply them, the cancellation is still recorded,
// with an empty date and a null XML.
void MDFeManager::setarSituacaoMDFeCancelado(const QString& chave, double id) {
    QString data;
    try {
        data = consultarMDFe(chave, id).dataCancelamento;
    } catch (const std::exception&) {
    }
    const QString xml = buscarXmlCancelamentoMDFe(chave);
    situacoes_->setarSituacaoMDFeCancelado(id, xml.isEmpty() ? QVariant() : QVariant(xml), data);
}

// Each letter leads to one transition. Another value, or "D" without permission, changes nothing
// beyond the XML. "E" and "A" hand over the whole return, while "C" queries the manager again for
// the cancellation date and document.
void MDFeManager::setarSituacaoMDFe(const TRetornoManager& r, bool permiteDigitacao) {
    gravarXmlMDFe(r);
    const QString& s = r.situacao;
    if (s == u"E")
        situacoes_->setarSituacaoMDFeEncerrado(r);
    else if (s == u"A")
        situacoes_->setarSituacaoMDFeAutorizado(r);
    else if (s == u"G")
        situacoes_->setarSituacaoMDFeDenegado(r.id_documento);
    else if (s == u"C")
        setarSituacaoMDFeCancelado(r.chaveAcesso, r.id_documento);
    else if (s == u"P")
        situacoes_->setarSituacaoMDFeProcessamento(r.id_documento);
    else if (s == u"D" && permiteDigitacao) {
        // The row is handled before the discard, so if the manager refuses the discard, the
        // exception leaves with this call already made.
        situacoes_->setarSituacaoMDFeDigitacao(r.id_documento);
        descartarMDFe(r.chaveAcesso);
    }
}

// ---------------------------------------------------------------- send and resolve

TRetornoManager MDFeManager::enviarLoteMDFe(const std::vector<MDFeSelecionado>& selecao) {
    // Works in three passes: build one text for the whole selection and post it, query each key
    // found in the reply, then match each query line to a selected manifest and apply it. This
    // stays at its defaults when no line could be applied.
    TRetornoManager ultimo;
    // Tested before a batch number is taken or a row is touched, so a refusal leaves nothing
    // behind.
    if (console_.numeracaoAutomatica && console_.numeracaoAutomatica())
        throw ErroMDFe(QString::fromUtf8("Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r"
                                         "      automática ativa no ManagerEdoc."));
    log(QStringLiteral("Montando lote de envio MDFe..."));
    const double lote = montador_.proximoLoteMDFe();
    QStringList lote_texto{QStringLiteral("Formato=tx2")};
    // Read once, so that the whole batch, its results and the error path below work with the same
    // emission form. Without the callback, normal emission is assumed.
    const TFormaEmissao forma = console_.formaEmissao ? console_.formaEmissao() : TFormaEmissao{1, "NORMAL", {}};
    TMDFe mdfe;
    for (const MDFeSelecionado& m : selecao) {
        mdfe.id_mdfe = int(std::llround(m.id_mdfe));
        // The emission form goes into mdfe before the text is built from it, and the one batch
        // number taken above is shared by the whole selection.
        situacoes_->setarFormaEmissaoMDFe(mdfe, forma,
                                          console_.dataServidor ? console_.dataServidor() : QDateTime::currentDateTime());
        // Set before the post, so an exception from the request leaves these calls already made.
        situacoes_->setarSituacaoMDFeProcessamento(m.id_mdfe);
        montador_.montarTX2MDFe(mdfe, lote);
        lote_texto << mdfe.MDFe;
        log(QStringLiteral("MDFe ") + m.numero + QStringLiteral(" adicionado ao lote."));
    }
    log(QString::fromUtf8("Enviando Lote...aguardando retorno da SEFAZ"));
    // The lines are joined with CRLF and encoded as one value, so the breaks travel as %0D%0A
    // inside the single "arquivo" field.
    const QString resposta = post(QStringLiteral("/ManagerAPIWeb/mdfe/envia"),
                                  {QStringLiteral("arquivo=") + codifica(lote_texto.join(QStringLiteral("\r\n")))});
    const QString numero = selecao.empty() ? QString() : selecao.back().numero;
    // Recorded before validaException, which may throw: a refused batch leaves its reply in the
    // log as well. The number shown is that of the last manifest selected.
    registraRetorno(QStringLiteral("Retorno MDFE - ") + numero + QStringLiteral(" - ") + resposta);
    validaException(resposta);
    const QString& d = console_.delimitador;
    QStringList respostas;
    for (const QString& linha : linhas(resposta)) {
        // corta eats its input, so each line is worked on as a copy.
        QString resto = linha;
        if (!linha.contains(QLatin1String("999")) && !linha.toUpper().contains(QString::fromUtf8("CONTINGÊNCIA")))
            corta(resto, d);
        const QString chave = corta(resto, d).trimmed();
        // A line without a key is passed over in silence, and a malformed key is reported in red.
        // Neither is queried, and the remaining lines go on.
        if (chave.isEmpty()) continue;
        if (!chaveValida(chave)) {
            log(QString::fromUtf8("Chave de acesso inválida na resposta do Manager e-Doc: ") + chave, CorLog::Vermelho);
            continue;
        }
        const QString consulta =
            get(QStringLiteral("/ManagerAPIWeb/mdfe/consulta?Campos=nprotenvio,chave,motivo,situacao,envemail,email,"
                               "dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,dtEncerramento,nprotenc,nlote&Filtro="
                               "chave=") +
                chave);
        respostas << linhas(consulta);
        registraRetorno(QStringLiteral("Consulta MDFE - ") + numero + QStringLiteral(" - ") +
                        respostas.join(QStringLiteral("\r\n")));
    }
    const QString modo = forma.descricao;
    for (const QString& linha : respostas) {
        // The query above asks for nprotenvio first and chave second, so one field is dropped to
        // reach the key.
        QString resto = linha;
        corta(resto, d);
        const QString chave = corta(resto, d).trimmed();
        const MDFeSelecionado* achado = nullptr;
        for (const MDFeSelecionado& m : selecao) {
            // The key is read from the row for the comparison, not from the selection's own copy.
            // Blanks are trimmed, since the other side is trimmed too.
            const QString atual =
                s_.scalar(QStringLiteral("SELECT CHAVE_ACESSO FROM KARVO_FIS.MDFE WHERE ID_MDFE = :id"),
                          {{QStringLiteral("id"), qlonglong(std::llround(m.id_mdfe))}})
                    .toString()
                    .trimmed();
            if (!chave.isEmpty() && atual == chave) achado = &m;
        }
        // A line whose key belongs to none of the selected manifests is ignored.
        if (!achado) continue;
        try {
            // The consult after a send answers without the status code: the
            // line is read as the one-key consult, that field left empty.
            QStringList campos = linha.split(d);
            // The single query has cstat in third place and this one does not, so "p|k|motivo|A"
            // becomes "p|k||motivo|A" and the later fields line up. qMin keeps the position within
            // a line of fewer than two fields.
            campos.insert(qMin<qsizetype>(2, campos.size()), QString());
            TRetornoManager r =
                processarRetornoManager(achado->id_mdfe, chave, false, modo, campos.join(d));
            if (r.numero_documento.isEmpty()) r.numero_documento = achado->numero;
            // With false, a "D" return neither reopens nor discards the manifest here; that is
            // left to resolverMDFe.
            setarSituacaoMDFe(r, false);
            exibirResultadoMDFe(r, console_.log);
            // Set only once the return has been applied and shown, so a later failure leaves the
            // last good one in place.
            ultimo = r;
        } catch (const std::exception& e) {
            // One manifest's failure does not stop the others. The emission form is set again on a
            // fresh record, and an error in doing so is swallowed so that the first error is the
            // one logged.
            try {
                TMDFe m;
                m.id_mdfe = int(std::llround(achado->id_mdfe));
                situacoes_->setarFormaEmissaoMDFe(
                    m, forma, console_.dataServidor ? console_.dataServidor() : QDateTime::currentDateTime());
            } catch (const std::exception&) {
            }
            log(texto(e), CorLog::Vermelho);
        }
    }
    return ultimo;
}

// Queries first and asks for a resolve only if the situation is still open, then applies the
// result. Errors end in the outer catch as a red log line, so the caller gets the return as far as
// it was filled and must look at its situation, not wait for an exception.
TRetornoManager MDFeManager::resolverMDFe(double id, const QString& chave) {
    TRetornoManager r;
    try {
        const QString numero =
            s_.scalar(QStringLiteral("SELECT NUMERO_MDFE FROM KARVO_FIS.MDFE WHERE ID_MDFE = :id"),
                      {{QStringLiteral("id"), qlonglong(std::llround(id))}})
                .toString();
        log(QStringLiteral("Consultando MDFe ..."));
        r = consultarMDFe(chave, id);
        // A reference into r: its value changes when r is replaced after the resolve, so it is
        // read only before that.
        const QString& s = r.situacao;
        // Open situations, a blank one included, go to the resolve. Others keep the query's result
        // and receive a default description only if the manager gave none.
        if (s == u"P" || s.isEmpty() || s == u"REGISTRADA" || s == u"ENVIADA" || s == u"REJEITADA") {
            log(QString::fromUtf8("Setando parâmetros ..."));
            log(QStringLiteral("Resolvendo MDFe..."));
            QString resposta;
            try {
                resposta =
                    post(QStringLiteral("/ManagerAPIWeb/mdfe/resolve"), {QStringLiteral("chaveNota=") + codifica(chave)});
                registraRetorno(QStringLiteral("Resolve MDFE - ") + numero + QStringLiteral(" - ") + resposta);
                validaException(resposta);
            } catch (const std::exception& e) {
                // On a refused resolve the manifest goes back to editing and is discarded at the
                // manager, unless the manager said it has no such handle, when there is nothing to
                // discard. The rethrow skips the processing below. If the discard itself fails,
                // its error replaces this one.
                situacoes_->setarSituacaoMDFeDigitacao(id);
                if (!texto(e).contains(QLatin1String("EspdManCTeHandleNotFoundException"))) descartarMDFe(chave);
                throw;
            }
            // The reply was needed only for its validation; with true, the outcome comes from a
            // new query.
            r = processarRetornoManager(id, chave, true, QString(), resposta);
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = QString::fromUtf8("MDFe Resolvido, faça as correções e transmita novamente");
        }
        if (r.numero_documento.isEmpty()) r.numero_documento = numero;
        log(QStringLiteral("Processando retorno..."));
        // With true, a "D" return may reopen the manifest for editing and discard it at the
        // manager.
        setarSituacaoMDFe(r, true);
        exibirResultadoMDFe(r, console_.log);
    } catch (const std::exception& e) {
        log(texto(e), CorLog::Vermelho);
    }
    return r;
}

// ---------------------------------------------------------------- events

bool MDFeManager::cancelarMDFe(double id, const QString& justificativa) {
    // The situation is read from the row at this moment. A refusal shows the warning, if there is
    // a callback, and returns false; failures in the request or the reply are thrown.
    const Evento e = evento(s_, id);
    if (e.situacao != u"A") {
        if (console_.aviso)
            console_.aviso(QString::fromUtf8("Atenção! Somente é permitido cancelar uma MDFe na situação ") + kAutorizada);
        return false;
    }
    situacoes_->setarSituacaoMDFeProcessamento(id);
    log(QStringLiteral("Configurando Cancelamento..."));
    // The manager is asked before the write's transaction opens.
    const QString corpoEvento = corpo({{"ChaveNota", e.chave}, {"Justificativa", justificativa}, {"DHEvento", e.dataHora}});
    log(QStringLiteral("Carregando dados Cancelamento..."));
    log(QStringLiteral("Recebendo Retorno..."));
    const QString r = post(QStringLiteral("/ManagerAPIWeb/mdfe/cancela"), {corpoEvento});
    validaException(r);
    // The transaction covers only the handling of the reply, not the HTTP request. A refused
    // cancellation throws inside it, so it is rolled back and the caller receives the message.
    transacao([&] { validaRetornoCancelamentoMDFe(r, id, justificativa); });
    return true;
}

QString MDFeManager::validaRetornoCancelamentoMDFe(const QString& resposta, double id, const QString& justificativa) {
    // The line holds protocol, code and message in that order: "77|135|Evento registrado" splits
    // into those three. The message is the whole remainder, so delimiters inside it survive.
    QString resto = linhas(resposta).value(0);
    const QString protocolo = corta(resto, console_.delimitador).trimmed();
    const QString codigo = corta(resto, console_.delimitador).trimmed();
    const QString mensagem = resto.trimmed();
    // Anything but 135, an empty reply included, throws before the row is touched. The full reply
    // stands in when there is no message.
    if (codigo != u"135") throw ErroMDFe(mensagem.isEmpty() ? resposta : mensagem);
    // Protocol, justification, user and situation change in one statement, so the row can't be
    // marked cancelled without them. USER is the database login of the session.
    s_.execute(QStringLiteral("UPDATE KARVO_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :p, "
                              "JUSTIFICATIVA_CANCELAMENTO = :j, USUARIO_CANCELAMENTO = TRIM(USER), SITUACAO_MDFE = 'C' "
                              "WHERE ID_MDFE = :id"),
               {{QStringLiteral("p"), protocolo},
                {QStringLiteral("j"), justificativa},
                {QStringLiteral("id"), qlonglong(std::llround(id))}});
    log(QString(), CorLog::Verde);
    log(mensagem, CorLog::Verde);
    return codigo;
}

bool MDFeManager::encerrarMDFe(double id) {
    const Evento e = evento(s_, id);
    if (e.situacao != u"A") {
        if (console_.aviso)
            console_.aviso(QString::fromUtf8("Atenção! Somente é permitido encerrar uma MDFe na situação ") + kAutorizada);
        return false;
    }
    try {
        log(QStringLiteral("Configurando Encerramento..."));
        {
            // The closing place is the issuer's own state and city, and the date is the one evento
            // chose: the row's, or the current day.
            const QString corpoEvento =
                corpo({{"ChaveNota", e.chave},
                       {"DHEvento", e.dataHora},
                       {"NumProtocolo", e.protocolo},
                       {"SequenciaEvento", QStringLiteral("1")},
                       {"DataEncerramento", e.dataEncerramento},
                       {"CodUfEncerramento", e.uf},
                       {"CodMunicipioEncerramento", e.municipio}});
            log(QStringLiteral("Carregando dados Encerramento..."));
            log(QStringLiteral("Recebendo Retorno..."));
            const QString r = post(QStringLiteral("/ManagerAPIWeb/mdfe/encerra"), {corpoEvento});
            validaException(r);
            log(r, CorLog::Vermelho);
            log(QStringLiteral("Processando retorno..."));
        }
        // The event's reply isn't parsed for data; a new query supplies the closing protocol and
        // date that go to the row.
        TRetornoManager r = consultarMDFe(e.chave, id);
        situacoes_->setarSituacaoMDFeEncerrado(r);
        exibirResultadoMDFe(r, console_.log);
    } catch (const std::exception&) {
        if (console_.erro)
            console_.erro(QString::fromUtf8("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem "
                                            "destacada em vermelho no campo \"Progresso\" !"));
        // Undoes a transaction still open on the session, even one begun by the caller, before the
        // exception goes on.
        if (s_.inTransaction()) s_.rollback();
        throw;
    }
    return true;
}

bool MDFeManager::inserirCondutorMDFe(const MDFeSelecionado& m, const CondutorMDFe& c) {
    // Unlike the cancellation and the closing, this tests the situation carried by the selected
    // item, not one read from the row.
    if (m.situacao != u"A") {
        if (console_.aviso)
            console_.aviso(QString::fromUtf8("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na "
                                             "situação ") +
                           kAutorizada);
        return false;
    }
    try {
        log(QString::fromUtf8("Configurando a Inserção do Condutor..."));
        // Read for the event time and the protocol; the key comes from the selection.
        const Evento e = evento(s_, m.id_mdfe);
        const QString corpoEvento = corpo({{"ChaveNota", m.chave_acesso},
                                           {"DHEvento", e.dataHora},
                                           {"NumProtocolo", e.protocolo},
                                           {"SequenciaEvento", QStringLiteral("1")},
                                           {"Documento", QStringLiteral("ICO")},
                                           {"NomeCondutor", c.nome},
                                           {"CPFCondutor", c.cpf}});
        log(QStringLiteral("Carregando dados Condutor..."));
        log(QStringLiteral("Recebendo Retorno..."));
        const QString r = post(QStringLiteral("/ManagerAPIWeb/mdfe/inccond"), {corpoEvento});
        validaException(r);
        // The driver is written only after the manager has accepted the event, so a refusal adds
        // no row here.
        transacao([&] { gravarCondutorMDFe(c, m.id_mdfe); });
    } catch (const std::exception&) {
        // The box tells the user, and the rethrow tells the caller, who should not show the same
        // failure again.
        if (console_.erro)
            console_.erro(QString::fromUtf8("Ocorreu um erro durante a Inserção do Condutor da MDFe ") + m.numero +
                          QString::fromUtf8(".\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !"));
        throw;
    }
    return true;
}

// Plain insert with an id from the sequence. It opens no transaction of its own;
// inserirCondutorMDFe wraps it in transacao.
void MDFeManager::gravarCondutorMDFe(const CondutorMDFe& c, double id) {
    s_.execute(QStringLiteral("INSERT INTO KARVO_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF) "
                              "VALUES (KARVO_FIS.SQ_MDFE_MOTORISTA.NEXTVAL, :id, :e, :n, :c)"),
               {{QStringLiteral("id"), qlonglong(std::llround(id))},
                {QStringLiteral("e"), c.id_entidade},
                {QStringLiteral("n"), c.nome},
                {QStringLiteral("c"), c.cpf}});
}

// ---------------------------------------------------------------- e-mail and export

void MDFeManager::enviarEmailMDFe(const QString& chave, double id, const QString& numero) {
    try {
        log(QStringLiteral("Configurando envio de email..."));
        log(QString::fromUtf8("Carregando parâmetros..."));
        auto q = s_.prepare(sqlDestinatariosMDFe());
        q->bind(QStringLiteral("ID_MDFE"), qlonglong(std::llround(id)));
        q->execute();
        // The addresses are read to the end before the first request, so the query is not being
        // fetched while mails are sent. With none found, no request is made.
        QStringList destinatarios;
        while (q->next()) destinatarios << q->value(0).toString();
        for (const QString& email : destinatarios) {
            const QStringList campos = {
                QStringLiteral("EmailDestinatario=") + email, QStringLiteral("ChaveNota=") + chave,
                QString::fromUtf8("Assunto=Envio de Manifesto Eletrônico de Documentos Fiscais"),
                QString::fromUtf8("Texto=Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais"),
                QStringLiteral("AnexaPDF=1")};
            log(QStringLiteral("Enviando email..."));
            // The fields are joined by CRLF and then encoded together, so their "=" signs and line
            // breaks are encoded too, unlike in corpo, which encodes values alone.
            const QString r = post(QStringLiteral("/ManagerAPIWeb/mdfe/email"), {codifica(campos.join(QStringLiteral("\r\n")))});
            log(QStringLiteral("Recuperando retorno..."));
            // A refusal leaves the loop: the addresses before it have been served, those after it
            // are not tried.
            validaException(r);
            log(r.trimmed() + QStringLiteral("! MDFe: ") + numero + QStringLiteral(" ! Destinatário :") + email,
                CorLog::Verde);
        }
    } catch (const std::exception& e) {
        log(texto(e), CorLog::Vermelho);
    }
}

void MDFeManager::exportarXmlMDFe(const QString& chave, const QString& pasta) {
    try {
        log(QStringLiteral("Recuperando XML"));
        if (!chaveValida(chave)) throw ErroMDFe(QString::fromUtf8("Chave de acesso inválida: ") + chave);
        const QString xml = get(QStringLiteral("/ManagerAPIWeb/mdfe/xml?ChaveNota=") + chave);
        // Checked before the file is opened, so an error reply does not overwrite an earlier
        // export.
        validaException(xml);
        QFile f(QDir(pasta).filePath(chave + QStringLiteral(".xml")));
        // An existing file of that name is replaced. QFile buffers its writes, so a full disk may
        // show up only at flush, which is why that result is tested as well.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml.toUtf8()) < 0 || !f.flush())
            throw ErroMDFe(QString::fromUtf8("Não foi possível gravar o arquivo ") + f.fileName() + QStringLiteral(": ") +
                           f.errorString());
    } catch (const std::exception& e) {
        // The failure is both shown and thrown, and whatever its type was, the caller sees an
        // ErroMDFe with the same text.
        if (console_.erro) console_.erro(QStringLiteral("Problemas ao exportar XML!\r") + texto(e));
        throw ErroMDFe(texto(e));
    }
}

}  // namespace edoc::mdfe
