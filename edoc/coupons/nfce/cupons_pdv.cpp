/*
 * Carries coupons through their dealings with the manager over HTTP (status, consult, resolve,
 * discard, XML, emission mode, e-mail) and writes the outcome to the KARVO_PDV tables.
 * setarParametrosEDocNFCe comes before the manager calls: it swaps in the configured client and
 * sets the delimiter and the log origin used later. A consult by key fills a TRetornoManager, and
 * aplicarSituacaoCupom turns its status into writes on the coupon. Situation writes go through
 * bloco, which commits them. Failures travel as std::runtime_error with a readable text, which
 * some methods show on the console instead of raising.
 */
#include "edoc/coupons/nfce/cupons_pdv.h"

#include "edoc/manager_client/retornos_manager.h"
#include "edoc/coupons/nfce/auxiliares_pdv.h"
#include "edoc/coupons/nfce/leitores_pdv.h"
#include "edoc/shared/substituicao_caracteres.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <cstdlib>
#include <stdexcept>

namespace edoc::pdv {

namespace {

const QString kTraco = QStringLiteral("----------------------------------------");

QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

// toStdString yields UTF-8 and texto reads UTF-8 back, so accented messages survive the trip
// through std::runtime_error.
[[noreturn]] void falha(const QString& t) { throw std::runtime_error(t.toStdString()); }

// Encodes the UTF-8 bytes of the text; the result is plain ASCII, so fromLatin1 loses nothing.
// "a&b c" becomes "a%26b%20c".
QString codifica(const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); }

// A Real written as a plain number ("3", "12.5").
QString numero(double v) { return QString::number(v, 'g', 15); }

// Ids travel through the class as double but are bound as 64-bit integers; the cast drops a
// fraction, so 1234.0 is bound as 1234.
QVariant chave(double v) { return QVariant(qlonglong(v)); }

// Q_Parametros_NFCe_DBE as the point of sale defines it.
const char* const kParametrosNFCeDBE =
    "SELECT P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, P.EDOC_SERIE_SCAN,"
    "       P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, P.VERSAO_XML_NFCE, P.VERSAO_XML,"
    "       KARVO_PDV.SO_NUMERO(E.CGC) CNPJ, P.IMPRESSORAS_EDOC, PDV.NFCE_IMPRESSORA, PDV.FORMA_IMPRESSAO,"
    "       PDV.SERIE_NOTA, VE.SERIE SERIE_NFE, PDV.CONTINGENCIA_FORMA,"
    "       DECODE(NVL(PDV.TIPO_EMISSAO_CONTINGENCIA,0),0,9,PDV.TIPO_EMISSAO_CONTINGENCIA) TIPO_EMISSAO_CONTINGENCIA,"
    "       COALESCE(PDV.CONTINGENCIA_MOTIVO,'Contingência OFFLINE configurada automaticamente pelo sistema')"
    " CONTINGENCIA_MOTIVO"
    "  FROM KARVO_PDV.PARAMETROS P, KARVO_PDV.EMPRESA E, KARVO_PDV.PDV PDV, KARVO_PDV.PARAMETROS_VENDA VE"
    " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND PDV.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    "   AND VE.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
    "   AND (PDV.SEQUENCIAL_PDV =:SEQUENCIAL_PDV OR :SEQUENCIAL_PDV = 0)"
    " ORDER BY PDV.SEQUENCIAL_PDV";

// The company's own parameters on the shared connection (the console's Q_Parametros).
const char* const kParametrosBDE =
    "SELECT P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, P.EDOC_SERIE_SCAN,"
    "       P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR, KARVO.SO_NUMERO(E.CGC) CNPJ, P.IMPRESSORAS_EDOC"
    "  FROM KARVO_NFE.PARAMETROS P, KARVO_FIS.EMPRESA E"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA";

// The SQL constants are read as UTF-8 because one of them holds an accented default text that goes
// into the result.
QVariantMap primeiraLinha(hostdb::Session& s, const char* sql, const hostdb::Params& params) {
    return aux::primeiraLinha(s, QString::fromUtf8(sql), params);
}

// A block of our own: the writes and their commit, all or nothing; inside a
// transaction someone else opened, the commit ends it as the block's would.
template <typename F>
void bloco(hostdb::Session& s, F&& corpo) {
    // Noted before begin, because afterwards a transaction is open in either case. On failure only
    // a transaction started here is rolled back; one opened by the caller is left for the caller
    // to end.
    const bool proprio = !s.inTransaction();
    s.begin();
    try {
        corpo();
        s.commit();
    } catch (...) {
        if (proprio && s.inTransaction()) s.rollback();
        throw;
    }
}

// The formats run from the longest to the shortest and each must match the whole text: a value
// without seconds fails the first and is read by the second, and a bare date gives midnight. When
// none fits, the invalid date returned is the caller's signal.
QDateTime dataManager(const QString& t) {
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t.trimmed(), QLatin1String(f));
        if (d.isValid()) return d;
    }
    return {};
}

}  // namespace

// True means the reply carried the expired-certificate notice and the user has been told. Callers
// then skip validating and parsing that reply.
bool InterfaceConsolePDV::verificarCertificadoVencido(const QString& retorno) {
    const QString aviso = edoc::manager::avisoCertificadoVencido(retorno);
    if (aviso.isEmpty()) return false;
    this->aviso(aviso);
    return true;
}

// A null console falls back to the object's own padrao_, so console_ can be used without a test.
// The client made here has no host or credentials yet; setarParametrosEDocNFCe replaces it.
CuponsPDV::CuponsPDV(hostdb::Session& compartilhada, hostdb::Session& pdv, const QString& dbPath,
                     InterfaceConsolePDV* console)
    : compartilhada_(compartilhada),
      pdv_(pdv),
      dbPath_(dbPath),
      console_(console ? console : &padrao_),
      manager_(std::make_unique<edoc::manager::ClienteManager>(dbPath)) {}

// The XML folder stays: a viewer may still be reading the file it opened.
// The recovered XML files carry the buyer's data: their folder goes with the object.
CuponsPDV::~CuponsPDV() {
    // The test matters: QDir takes an empty path as the current directory, so an object that never
    // saved an XML would otherwise delete the program's working folder.
    if (!pastaXml_.isEmpty()) QDir(pastaXml_).removeRecursively();
}

// The path segment of the manager's address. Every kind other than teNFCE goes to "nfe".
QString CuponsPDV::kindPath(TTipoEnvioNFCe tipo) const {
    return tipo == TTipoEnvioNFCe::teNFCE ? QStringLiteral("nfce") : QStringLiteral("nfe");
}

void CuponsPDV::validaException(const QString& retorno) const {
    edoc::manager::validaException(retorno, delimitador_);
}

// ---- Manager set-up and status --------------------------------------------

QVariantMap CuponsPDV::abreParametrosNFCe(int empresa, double sequencialPdv) {
    // Company and terminal are remembered so that methods which find the parameters unopened can
    // open them later for the same pair.
    empresaParametros_ = empresa;
    pdvParametros_ = sequencialPdv;
    // Terminal 0 switches off the terminal filter in the statement; the row used is then the
    // company's terminal with the lowest SEQUENCIAL_PDV.
    parametrosNFCe_ = primeiraLinha(pdv_, kParametrosNFCeDBE,
                                    {{"CODIGO_EMPRESA", empresa}, {"SEQUENCIAL_PDV", chave(sequencialPdv)}});
    // Set even when no row came back, so the methods that open the parameters on demand do not
    // repeat the query; calling this method again reloads them.
    parametrosAbertos_ = true;
    return parametrosNFCe_;
}

void CuponsPDV::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                        TOrigemEnvio_Log Origem_Envio_log) {
    FtipoConexao = tipoConexao;
    // The tcBDE branch reads the company's row on the shared connection and leaves parametrosNFCe_
    // as it was. The other branch goes through abreParametrosNFCe and so refreshes that cache as
    // well.
    const QVariantMap p = tipoConexao == TTipoConexao::tcBDE
                              ? primeiraLinha(compartilhada_, kParametrosBDE, {{"CODIGO_EMPRESA", empresa}})
                              : abreParametrosNFCe(empresa, Sequencial_PDV);
    // Without a parameter row the method ends quietly: client, address, delimiter and log origin
    // keep their former values.
    if (p.isEmpty()) return;
    const struct {
        const char* coluna;
        const char* mensagem;
    } obrigatorios[] = {{"EDOC_HOST", "Atenção! Host não configurado!"},
                        {"EDOC_PORTA", "Atenção! Porta não configurada!"},
                        {"EDOC_GRUPO", "Atenção! Grupo não configurado!"},
                        {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
                        {"EDOC_SENHA", "Atenção! Senha não configurada!"},
                        {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}};
    // Checked in table order, so the user hears of the first missing setting only; one made of
    // blanks counts as missing. The CNPJ is not in the table and may be empty.
    for (const auto& o : obrigatorios) {
        const QString v = p.value(QLatin1String(o.coluna)).toString();
        // A line break would end the cookie's header: refused as not configured.
        if (v.trimmed().isEmpty() || v.contains(u'\r') || v.contains(u'\n')) falha(QString::fromUtf8(o.mensagem));
    }
    edoc::manager::ParametrosManager pm;
    pm.host = p.value("EDOC_HOST");
    pm.porta = p.value("EDOC_PORTA");
    pm.grupo = p.value("EDOC_GRUPO");
    pm.usuario = p.value("EDOC_USUARIO");
    pm.senha = p.value("EDOC_SENHA");
    pm.delimitador = p.value("EDOC_DELIMITADOR");
    pm.cnpj = p.value("CNPJ");
    // A new client, kept only when the whole set-up holds: a refusal leaves
    // the former address and cookie.
    auto novo = std::make_unique<edoc::manager::ClienteManager>(dbPath_);
    novo->configurar(pm);
    manager_ = std::move(novo);
    // Address and delimiter are read back from the client just installed, so the copies held here
    // agree with what it uses.
    serverUrl_ = manager_->ServerURL();
    delimitador_ = manager_->delimitador();
    // Set last, after everything that can raise. RegistrarLogNFCe uses it to decide whether a log
    // line also goes to the database.
    fOrigemEnvioNota = Origem_Envio_log;
}

// A status call whose failure is written on the tape before it is raised again.
template <typename F>
TStatusNFCe statusNaFita(FitaCupom* mmFita, F&& consulta) {
    try {
        return consulta();
    } catch (const std::exception& e) {
        const QString t = texto(e);
        if (mmFita) mmFita->adicionarLinha(QStringLiteral("   ") + t);
        // Raised anew as std::runtime_error with the same text, so callers cannot rely on the type
        // of the first exception.
        falha(t);
    }
}

TStatusNFCe CuponsPDV::ConsultarStatusNFCe(FitaCupom* mmFita) {
    return statusNaFita(mmFita, [&] {
        // Coupon id 0 keeps RegistrarLogNFCe from updating a coupon row: a status belongs to no
        // coupon, so its lines go to the tape alone.
        RegistrarLogNFCe(QString::fromUtf8("Consultando Status do Serviço..."), mmFita, 0);
        const QString r = manager_->get(QStringLiteral("/ManagerAPIWeb/nfce/status"));
        // Has to pass before parsing, so that a reply it refuses is not turned into a status.
        edoc::manager::exigeStatus(r);
        const TStatusNFCe s = ValidarStatusNFCe(r);
        RegistrarLogNFCe(QStringLiteral("   ") + r, mmFita, 0);
        return s;
    });
}

TStatusNFCe CuponsPDV::ConsultarStatusNFe(FitaCupom* mmFita) {
    return statusNaFita(mmFita, [&] {
        TStatusNFCe s;
        const QString r = manager_->get(QStringLiteral("/ManagerAPIWeb/nfe/status"));
        // With an expired certificate s stays as constructed and nothing is raised: the user has
        // already seen the notice, and the raw reply still goes to the tape.
        if (!console_->verificarCertificadoVencido(r)) {
            validaException(r);
            edoc::manager::exigeStatus(r);
            s = ValidarStatusNFeParametros(r);
        }
        RegistrarLogNFCe(QStringLiteral("   ") + r, mmFita, 0);
        return s;
    });
}

void CuponsPDV::CarregarMotivosContingenciaNFCe(QStringList& Combo) {
    if (!parametrosAbertos_) abreParametrosNFCe(empresaParametros_, pdvParametros_);
    // Appends to the list it is given without clearing it, so a caller that refills the same list
    // must empty it first.
    Combo << motivosContingencia(parametrosNFCe_.value("EDOC_MOTIVOS_CONTINGENCIA").toString());
}

// ---- Coupon log and situation writes --------------------------------------

void CuponsPDV::RegistrarLogNFCe(const QString& Ocorrencia, FitaCupom* mmFita, double idCupom) {
    // "Gravar" is a command, not a message: it forces the database write whatever the log origin,
    // and it is not added to the tape.
    const bool gravar = Ocorrencia == u"Gravar";
    if (fOrigemEnvioNota == TOrigemEnvio_Log::oePDV || fOrigemEnvioNota == TOrigemEnvio_Log::oeThreadEnvio || gravar) {
        try {
            QString conteudo = mmFita ? mmFita->conteudo() : QStringLiteral("   ");
            if (idCupom > 0) {
                // From this origin a forced write must not wipe the log kept by the sale, so the
                // stored text goes in front: "A" stored and "B" on the tape give "A", a line
                // break, "B". In the other cases the tape's content replaces the column.
                if (fOrigemEnvioNota == TOrigemEnvio_Log::oeGerenciadoreDOC && gravar) {
                    const QString anterior =
                        pdv_.scalar(QStringLiteral(" SELECT LOG_OPERACAO_VENDA    FROM KARVO_PDV.CUPOM      WHERE "
                                                   "ID_CUPOM = :P_ID_CUPOM "),
                                    {{"P_ID_CUPOM", chave(idCupom)}})
                            .toString();
                    if (!anterior.isEmpty()) conteudo = anterior + u'\n' + conteudo;
                }
                // The text as it stands: the database holds Unicode.
                if (mmFita)
                    pdv_.execute(QStringLiteral(" UPDATE KARVO_PDV.CUPOM     SET LOG_OPERACAO_VENDA = :P_DESCRICAO_LOG "
                                                "  WHERE KARVO_PDV.CUPOM.ID_CUPOM = :P_ID_CUPOM "),
                                 {{"P_DESCRICAO_LOG", conteudo}, {"P_ID_CUPOM", chave(idCupom)}});
                else
                    pdv_.execute(QStringLiteral(" UPDATE KARVO_PDV.CUPOM     SET LOG_OPERACAO_ENVIO = :P_DESCRICAO_LOG "
                                                "  WHERE KARVO_PDV.CUPOM.ID_CUPOM = :P_ID_CUPOM "),
                                 {{"P_DESCRICAO_LOG", Ocorrencia}, {"P_ID_CUPOM", chave(idCupom)}});
            }
        } catch (const std::exception& e) {
            // A failed log write is raised, not swallowed, so it stops the operation being logged.
            // Code that must go on regardless has to catch it, as the Fim guard in ResolverNFCe
            // does.
            falha(QStringLiteral("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") + texto(e));
        }
    }
    // Adds its own three spaces; a caller that passes a text already indented by three gets a line
    // indented by six, which sets details under their step.
    if (mmFita && !gravar) mmFita->adicionarLinha(QStringLiteral("   ") + Ocorrencia);
}

// The common write behind the marcarCupom methods for P, D and G. It commits through bloco, so
// calling it inside an open transaction also commits that transaction's earlier writes. The text
// in erro is put before the database's message.
void CuponsPDV::escreveSituacao(double idCupom, const QString& situacao, const QString& erro) {
    try {
        bloco(pdv_, [&] {
            pdv_.execute(QStringLiteral("UPDATE KARVO_PDV.CUPOM SET SITUACAO = :SITUACAO WHERE ID_CUPOM = :ID_CUPOM"),
                         {{"SITUACAO", situacao}, {"ID_CUPOM", chave(idCupom)}});
        });
    } catch (const std::exception& e) {
        falha(erro + texto(e));
    }
}

void CuponsPDV::marcarCupomProcessamento(double idCupom) {
    escreveSituacao(idCupom, QStringLiteral("P"),
                    QString::fromUtf8("Problemas ao setar a situação da NFCe para Em Processamento!\r"));
}

void CuponsPDV::marcarCupomDigitacao(double idCupom) {
    escreveSituacao(idCupom, QStringLiteral("D"), QString::fromUtf8("Problemas ao setar a situação da NFCe para Digitação\r"));
}

void CuponsPDV::marcarCupomDenegado(double idCupom) {
    escreveSituacao(idCupom, QStringLiteral("G"), QString::fromUtf8("Problemas ao setar a situação da NFCe para Denegada!\r"));
}

void CuponsPDV::marcarCupomAutorizado(const TRetornoManager& r) {
    const QString prefixo = QString::fromUtf8("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ");
    // Stands in when the manager gives no authorisation date. A date that is present but
    // unreadable raises before anything is written, so a wrong date is not quietly replaced by the
    // current time.
    QDateTime data = hostdb::clock::now();
    if (!r.dataAutorizacao.trimmed().isEmpty()) {
        data = dataManager(r.dataAutorizacao);
        if (!data.isValid()) falha(prefixo + QStringLiteral("'") + r.dataAutorizacao + QStringLiteral("' is not a valid date and time"));
    }
    try {
        // Status, protocol, date and key go in one UPDATE, so the coupon cannot be left as "A"
        // without them. The row is found by r.id_documento, so the reply must have been read with
        // the coupon's id.
        bloco(pdv_, [&] {
            pdv_.execute(QStringLiteral("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'A', NUMERO_PROTOCOLO = :PROTOCOLO,"
                                        " DATA_AUTORIZACAO = :DATA, CHAVE_ACESSO = :CHAVE WHERE ID_CUPOM = :ID_CUPOM"),
                         {{"PROTOCOLO", r.protocolo},
                          {"DATA", data},
                          {"CHAVE", r.chaveAcesso},
                          {"ID_CUPOM", chave(r.id_documento)}});
        });
    } catch (const std::exception& e) {
        falha(prefixo + texto(e));
    }
}

// Maps the consulted status to the coupon's own letter. A status outside these branches, "C" for
// instance, changes nothing here.
void CuponsPDV::aplicarSituacaoCupom(const TRetornoManager& r, FitaCupom* mmFita, TTipoEnvioNFCe TipoEnvio) {
    const QString& s = r.situacao;
    if (s == u"A") {
        marcarCupomAutorizado(r);
    } else if (s == u"G") {
        // A denied coupon has its protocol, date and key stored too, so the authorised write runs
        // first and "G" then replaces its "A". In the reverse order the coupon would end up as
        // authorised.
        marcarCupomAutorizado(r);
        marcarCupomDenegado(r.id_documento);
    } else if (s == u"P") {
        marcarCupomProcessamento(r.id_documento);
    } else if (s == u"D") {
        // The discard at the manager comes before the local write: if it raises, the coupon keeps
        // its status and is not reopened for typing while the manager still holds the document.
        DescartarNFCe(r.id_documento, r.chaveAcesso, mmFita, TipoEnvio);
        marcarCupomDigitacao(r.id_documento);
    } else if (s == u"R" || s == u"ENVIADA" || s == u"RECEBIDA" || s == u"REGISTRADA" || s.isEmpty()) {
        // Rejected, merely sent or received, and unknown to the manager (empty status) all end the
        // same way: the coupon returns to "D", without a discard.
        marcarCupomDigitacao(r.id_documento);
    }
}

// ---- Consult, resolve, discard, XML ----------------------------------------

TRetornoManager CuponsPDV::ConsultarNFCe(double id_Cupom, const QString& chave_Acesso, FitaCupom* mmFita,
                                         TTipoEnvioNFCe TipoEnvio) {
    RegistrarLogNFCe(kTraco, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Consultando NFCe..."), mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("   Aguardando retorno da SEFAZ..."), mmFita, 0);
    TRetornoManager r;
    // The coupon's id is passed only to be carried in the result. This method logs to the tape and
    // returns what was found; it does not change the coupon's status, which is left to
    // aplicarSituacaoCupom.
    consultarAutorizacaoPorChave(chave_Acesso, TipoEnvio != TTipoEnvioNFCe::teNFCE, r, id_Cupom);
    RegistrarLogNFCe(QStringLiteral("   ") + r.descricaoRetorno, mmFita, 0);
    RegistrarLogNFCe(QString::fromUtf8("Término da Consulta."), mmFita, 0);
    RegistrarLogNFCe(kTraco, mmFita, 0);
    return r;
}

QString CuponsPDV::ResolverNFCe(double id_cupom, const QString& chave_Acesso, FitaCupom* mmFita,
                                TTipoEnvioNFCe TipoEnvio) {
    QString resultado;
    const QString tipo = TipoEnvio == TTipoEnvioNFCe::teNFCE ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    // Writes the closing rule on every way out, the early return and exceptions included. Its own
    // errors are swallowed because an exception leaving a destructor would end the program.
    struct Fim {
        CuponsPDV* c;
        FitaCupom* f;
        ~Fim() {
            try {
                c->RegistrarLogNFCe(kTraco, f, 0);
            } catch (...) {
            }
        }
    } fim{this, mmFita};
    RegistrarLogNFCe(kTraco, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Consultando a ") + tipo + QStringLiteral("..."), mmFita, 0);
    TRetornoManager r;
    // Outside the try on purpose of the flow below: if this first consult fails, the error reaches
    // the caller and the coupon is neither discarded nor marked.
    consultarAutorizacaoPorChave(chave_Acesso, TipoEnvio != TTipoEnvioNFCe::teNFCE, r, id_cupom);
    try {
        const QString& s = r.situacao;
        // Only these four statuses are still pending at the manager's side and can be resolved.
        // With another one the method returns an empty text and leaves the coupon as it is.
        if (s != u"P" && s != u"REGISTRADA" && s != u"ENVIADA" && s != u"RECEBIDA") {
            RegistrarLogNFCe(QStringLiteral("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou "
                                            "Recebido podem ser resolvidos!"),
                             mmFita, 0);
            return resultado;
        }
        RegistrarLogNFCe(QStringLiteral("Resolvendo..."), mmFita, 0);
        console_->processarMensagens();
        const QString q = resolverNoManager(chave_Acesso, TipoEnvio);
        console_->processarMensagens();
        // Kept before validation, so the caller receives the manager's reply even when
        // validaException raises on it and the handler below takes over.
        resultado = ReplaceCaracteres(q);
        validaException(q);
        // Consulted again because resolving may have changed the status; r is overwritten, and the
        // coupon is updated from the new answer, not from the one that allowed the resolve.
        consultarAutorizacaoPorChave(chave_Acesso, TipoEnvio != TTipoEnvioNFCe::teNFCE, r, id_cupom);
        aplicarSituacaoCupom(r, mmFita, TipoEnvio);
        RegistrarLogNFCe(r.descricaoRetorno, mmFita, 0);
    } catch (const std::exception& e) {
        const QString t = texto(e);
        RegistrarLogNFCe(QStringLiteral("   ") + t, mmFita, 0);
        // Leaves a mark for the caller, who gets no exception from here: it tells a manager in
        // stand-by from other failures. It is set again on each failure, to false when the text
        // does not match.
        exceptionStandBy = t.contains(QLatin1String("EspdManNFCeStandByException"), Qt::CaseInsensitive);
        // Three failures skip the discard: handle not found, manager in contingency, and stand-by.
        // After another error the document is discarded at the manager before the coupon is
        // reopened.
        if (!t.contains(QLatin1String("EspdManNFCeHandleNotFoundException")) &&
            !t.contains(QString::fromUtf8("O ManagerEdoc está em modo de contingência")) &&
            !t.contains(QLatin1String("EspdManNFCeStandByException")))
            DescartarNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
        // Reached after the discard or when it was skipped. If DescartarNFCe itself raises, the
        // exception leaves from there and the coupon keeps its status.
        marcarCupomDigitacao(id_cupom);
    }
    return resultado;
}

QString CuponsPDV::resolverNoManager(const QString& chave, TTipoEnvioNFCe tipo) {
    return manager_->post(QStringLiteral("/ManagerAPIWeb/") + kindPath(tipo) + QStringLiteral("/resolve"),
                          {QStringLiteral("chaveNota=") + codifica(chave)});
}

// Transport errors and error replies alike come out under one prefix, so the caller sees that the
// discard was the step that failed. A normal return carries a reply that has passed
// validaException.
QString CuponsPDV::descartarNoManager(const QString& chave, TTipoEnvioNFCe tipo) {
    try {
        const QString r = manager_->post(QStringLiteral("/ManagerAPIWeb/") + kindPath(tipo) + QStringLiteral("/descarta"),
                                         {QStringLiteral("chaveNota=") + codifica(chave)});
        validaException(r);
        return r;
    } catch (const std::exception& e) {
        falha(QStringLiteral("Problemas ao descartar no Manager e-Doc! ") + texto(e));
    }
}

void CuponsPDV::DescartarNFCe(double id_cupom, const QString& chave_Acesso, FitaCupom* mmFita, TTipoEnvioNFCe TipoEnvio) {
    const QString tipo = TipoEnvio == TTipoEnvioNFCe::teNFCE ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    // Unlike the consult, this passes the real coupon id, so with a point-of-sale or
    // sending-thread origin these lines also update the coupon's stored log.
    RegistrarLogNFCe(kTraco, mmFita, id_cupom);
    RegistrarLogNFCe(QStringLiteral("   Descartando ") + tipo + QStringLiteral("..."), mmFita, id_cupom);
    const QString r = descartarNoManager(chave_Acesso, TipoEnvio);
    RegistrarLogNFCe(QStringLiteral("   ") + r, mmFita, id_cupom);
    validaException(r);
    RegistrarLogNFCe(kTraco, mmFita, id_cupom);
}

QByteArray CuponsPDV::xmlAutorizadoBruto(const QString& chave, TTipoEnvioNFCe tipo) {
    const bool nfce = tipo == TTipoEnvioNFCe::teNFCE;
    // Asks for the recipient's XML of the key, filtered to authorised documents and sorted by
    // handle from the highest down. The reply is taken as raw bytes so that the XML keeps the
    // encoding it was sent in.
    const QByteArray b = manager_->getBruto(
        QStringLiteral("/ManagerAPIWeb/") + kindPath(tipo) + QStringLiteral("/consulta?&Campos=xmldestinatario&Visao=") +
        (nfce ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe")) + QStringLiteral("&Filtro=chave=") +
        codifica(chave) + QStringLiteral("+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle desc"));
    // The decoded text serves this check alone; what is returned comes from the original bytes,
    // with the CDATA wrapping removed.
    validaException(edoc::manager::decodificaResposta(b, {}));
    return removerCDATA(b);
}

QString CuponsPDV::consultarXmlAutorizado(const QString& chave, TTipoEnvioNFCe tipo) {
    return edoc::manager::decodificaResposta(xmlAutorizadoBruto(chave, tipo), {});
}

// Returns the path of the saved file, or an empty text when there is no key, the key has the wrong
// form or the manager has no XML for it. A file that cannot be written raises instead.
QString CuponsPDV::RecuperarXMLNFCe(const QString& chave_acesso, FitaCupom* mmFita, double id_Cupom,
                                    TTipoEnvioNFCe TipoEnvio) {
    if (chave_acesso.trimmed().isEmpty()) return {};
    RegistrarLogNFCe(kTraco, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Recuperando o xml..."), mmFita, 0);
    QString arquivo;
    // Only a key of 44 digits names the file.
    static const QRegularExpression kChave(QStringLiteral("^[0-9]{44}$"));
    QByteArray xml;
    // A key of another form sends no request; xml stays empty and the tape gets the "could not
    // recover" line.
    if (kChave.match(chave_acesso).hasMatch()) xml = xmlAutorizadoBruto(chave_acesso, TipoEnvio);
    if (!xml.trimmed().isEmpty()) {
        // Made at the first recovery and reused by later ones of the same object, until the
        // destructor removes it.
        if (pastaXml_.isEmpty()) {
            // A folder of this program's own, readable by its user alone.
            const QString base = QDir::temp().filePath(QStringLiteral("karvo-pdv-XXXXXX"));
            // mkdtemp replaces the six X in place, so it needs a writable byte buffer in the file
            // system's encoding; the real name is read back from that buffer afterwards.
            QByteArray modelo = QFile::encodeName(base);
            if (!mkdtemp(modelo.data())) falha(QString::fromUtf8("Não foi possível criar a pasta temporária do xml."));
            pastaXml_ = QFile::decodeName(modelo);
        }
        arquivo = QDir(pastaXml_).filePath(chave_acesso + QStringLiteral(".xml"));
        // QSaveFile writes to a temporary file and puts it in place at commit, so a failed or
        // short write leaves no half XML under the final name, and an earlier copy stays intact.
        QSaveFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size() || !f.commit())
            falha(QString::fromUtf8("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + f.errorString());
        RegistrarLogNFCe(QStringLiteral("   Arquivo xml gerado em: ") + arquivo, mmFita, 0);
        if (console_->confirmar(QString::fromUtf8("Deseja visualizar o arquivo XML referente ao cupom nº ") +
                                numero(id_Cupom) + QStringLiteral("?")))
            console_->abrirArquivo(arquivo);
    } else {
        RegistrarLogNFCe(QString::fromUtf8("  Não foi possível recuperar o xml."), mmFita, 0);
    }
    RegistrarLogNFCe(kTraco, mmFita, 0);
    return arquivo;
}

// ---- Reply reading and look-ups --------------------------------------------

TRetornoManager CuponsPDV::lerRetornoConsultaCupom(const QString& retorno, double id_documento) {
    // The full qualification is needed: the bare name would find this member, not the free
    // function. The look-up of the status wording goes in as a callback, so the parser itself
    // needs no database session.
    return edoc::pdv::lerRetornoConsultaCupom(retorno, delimitador_, id_documento,
                                              [this](const QString& s) { return descricaoSituacaoCupom(s); });
}

TRetornoManager CuponsPDV::processarRetornoNFCe(const QString&, const QString& retorno, double id_documento, bool nfe,
                                                const QString& modo) {
    return edoc::pdv::processarRetornoNFCe(retorno, delimitador_, id_documento, nfe, modo,
                                           [this](const QString& s) { return descricaoSituacaoCupom(s); });
}

void CuponsPDV::adicionarCamposTX2FD(QStringList& lista, const hostdb::Statement& consulta) const {
    const int n = consulta.columnCount();
    // Stops one short, so the query's last column is never written: four columns give three
    // fields, and a single column gives none. Statements passed here must end with a column that
    // is not meant for the list.
    for (int i = 0; i + 1 < n; ++i) {
        const QVariant v = consulta.value(i);
        // A null column gives no line at all, while an empty text still gives "NAME=".
        if (v.isNull()) continue;
        QStringList partes;
        // Each field must stay on one line, so line breaks become spaces: "Rua A\r\n  Sala 2"
        // gives "Rua A Sala 2". "\r\n" comes first in the pattern so that it counts as one break,
        // not two.
        for (const QString& l : v.toString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) partes << l.trimmed();
        lista << consulta.column(i).name + u'=' + partes.join(u' ').trimmed();
    }
}

// Reads the point-of-sale session, while empresaDaNota reads the shared one. In both, a null
// answer turns into 0, which callers can take as no company found.
double CuponsPDV::empresaDoCupom(double idCupom) {
    return pdv_.scalar(QStringLiteral("SELECT CODIGO_EMPRESA FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :CUPOM"),
                       {{"CUPOM", chave(idCupom)}})
        .toDouble();
}

double CuponsPDV::empresaDaNota(double idNota) {
    return compartilhada_
        .scalar(QStringLiteral("SELECT CODIGO_EMPRESA FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA"),
                {{"NOTA", chave(idNota)}})
        .toDouble();
}

QString CuponsPDV::descricaoSituacaoCupom(const QString& situacao) {
    try {
        return pdv_
            .scalar(QStringLiteral("SELECT SUBSTR(KARVO_PDV.DESCRICAO_SITUACAO(:SITUACAO),1,100) DESCRICAO_SITUACAO"
                                   "  FROM DUAL"),
                    {{"SITUACAO", situacao}})
            .toString();
    } catch (const std::exception& e) {
        // A failed look-up costs only the wording: the user is warned and an empty text returned,
        // so the reading of the manager's reply goes on.
        console_->aviso(QString::fromUtf8("Ocorreu o seguinte erro ao buscar a situação da NFCe:") + texto(e));
        return {};
    }
}

QString CuponsPDV::modeloDocumentoCupom(double idCupom) {
    return pdv_
        .scalar(QStringLiteral("SELECT M.CODIGO FROM KARVO_PDV.CUPOM C, KARVO_PDV.MODELO_DOCUMENTO_EFD M"
                               " WHERE M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD AND C.ID_CUPOM = :CUPOM"),
                {{"CUPOM", chave(idCupom)}})
        .toString();
}

// ---- Emission modes and manager status -------------------------------------

bool CuponsPDV::verificarManagerAtivoNFCe() {
    // Active means that the reply does not contain "EXCEPTION", in any case of letters. An error
    // raised by the request itself is not caught here and goes to the caller instead of giving
    // false.
    return !manager_->get(QStringLiteral("/ManagerAPIWeb/nfce/modo")).toUpper().contains(QLatin1String("EXCEPTION"));
}

QString CuponsPDV::ConsultaFormaEmissaoNFCE() { return manager_->get(QStringLiteral("/ManagerAPIWeb/nfce/modo?GetConfig=1")); }

QString CuponsPDV::ConsultaFormaEmissaoNFE() { return manager_->get(QStringLiteral("/ManagerAPIWeb/nfe/modo?GetConfig=1")); }

void CuponsPDV::SetarModoManagerNFCe(const QString& modo) {
    try {
        const QString r = manager_->get(QStringLiteral("/ManagerAPIWeb/nfce/modo?modo=") + codifica(modoManagerNFCe(modo)));
        validaException(r);
    } catch (const std::exception& e) {
        // The failure is shown and not raised, so the caller gets no sign that the mode stayed as
        // it was.
        console_->erro(QStringLiteral("Problemas ao alterar Modo!\r") + texto(e));
    }
}

void CuponsPDV::AlterarModoNFeParametros(const QString& modo) {
    if (modo.isEmpty()) return;
    try {
        const QString r = manager_->get(QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=") + codifica(modoManagerNFe(modo)));
        // Must come before the messages below, so that success is announced only for a reply that
        // passed the check.
        validaException(r);
        if (modo.toUpper() == u"NORMAL")
            console_->informacao(QString::fromUtf8("Modo de Emissão alterado com sucesso para ") + modo);
        else
            console_->informacao(QString::fromUtf8("Modo de Emissão alterado com sucesso para Contingência ") + modo +
                                 u'\r');
    } catch (const std::exception& e) {
        console_->erro(QStringLiteral("Problemas ao alterar Modo!\r") + texto(e));
    }
}

QString CuponsPDV::ConsultarStatusNFeParametros() {
    const QString r = manager_->get(QStringLiteral("/ManagerAPIWeb/nfe/status"));
    // An empty result means the user has already been shown the expired-certificate notice; other
    // error replies raise in the next step.
    if (console_->verificarCertificadoVencido(r)) return {};
    validaException(r);
    return r;
}

QString CuponsPDV::retornaModoCTe() {
    const QString r = manager_->get(QStringLiteral("/ManagerAPIWeb/cte/modo?getconfig"));
    validaException(r);
    const QString u = r.toUpper();
    // Without FSDA in the reply the mode is "NORMAL" and the console is left untouched;
    // environment and mode are set on it only in contingency.
    if (!u.contains(QLatin1String("MODOOPERACAO=FSDA"))) return QStringLiteral("NORMAL");
    const qsizetype i = u.indexOf(QLatin1String("AMBIENTE="));
    // "AMBIENTE=" has nine characters, so i + 9 is the one right after it: "AMBIENTE=2" gives '2',
    // Homologação. A missing field, a reply ending at the "=" or another character gives Produção.
    // The size test keeps the index inside the text.
    const QChar c = i >= 0 && i + 9 < r.size() ? r.at(i + 9) : QChar();
    console_->definirAmbiente(c == u'2' ? QString::fromUtf8("Homologação") : QString::fromUtf8("Produção"));
    console_->selecionarModoFSDA();
    return QStringLiteral("CONTINGENCIA");
}

void CuponsPDV::AtualizarTipoEmissaoPDVs(const QString& TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
                                         const QString& Motivo_Contingencia, const QDateTime& Data_Contingencia) {
    hostdb::Session& s = sessao(TipoConexao);
    // A date on or before the platform's day zero (30/12/1899) counts as none.
    const bool semData = !Data_Contingencia.isValid() || Data_Contingencia <= QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    bloco(s, [&] {
        // Changes every active terminal of the company, not just the one in use. The date is
        // passed as text in the form given below, for FORMAT_DATE_PDV to convert, and as null when
        // there is none.
        s.execute(QStringLiteral("UPDATE KARVO_PDV.PDV SET TIPO_EMISSAO = :TIPO_EMISSAO,"
                                 " CONTINGENCIA_DATA = KARVO_PDV.FORMAT_DATE_PDV(:DATA_CONTINGENCIA),"
                                 " CONTINGENCIA_MOTIVO = :MOTIVO"
                                 " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ATIVO = 1"),
                  {{"TIPO_EMISSAO", TipoEmissao},
                   {"DATA_CONTINGENCIA",
                    semData ? QVariant() : QVariant(Data_Contingencia.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))},
                   {"MOTIVO", Motivo_Contingencia},
                   {"CODIGO_EMPRESA", chave(Codigo_Empresa)}});
    });
}

void CuponsPDV::InserirLogTipoEmissao(double SequencialPDV, const QString& TipoEmissao, double IdUsuario,
                                      double CodigoEmpresa, const QString& Motivo, const QString& Usuario,
                                      const QString& ContingenciaForma, TTipoConexao TipoConexao) {
    hostdb::Session& s = sessao(TipoConexao);
    bloco(s, [&] {
        // The logged date is the one stored in the terminal at this moment, or SYSDATE when it has
        // none. To log the date of a new contingency, AtualizarTipoEmissaoPDVs therefore has to
        // run first. Inactive terminals and those not ONLINE get no log row.
        auto terminais = s.prepare(QStringLiteral(
            "SELECT SEQUENCIAL_PDV, NVL(CONTINGENCIA_DATA, SYSDATE) FROM KARVO_PDV.PDV"
            " WHERE ATIVO = 1 AND MODO_INTEGRACAO = 'ONLINE' AND CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY SEQUENCIAL_PDV"));
        terminais->bind("CODIGO_EMPRESA", chave(CodigoEmpresa));
        terminais->execute();
        // The terminals are read out in full before the first insert, so no insert runs between
        // two fetches of the query.
        std::vector<std::pair<QVariant, QVariant>> linhas;
        while (terminais->next()) linhas.emplace_back(terminais->value(0), terminais->value(1));
        for (const auto& [pdv, data] : linhas) {
            // The terminal that made the change keeps the reason as given. The others name it: if
            // terminal 3 changed the mode, the row of terminal 5 says that PDV 3 altered it,
            // followed by the reason, the whole cut to 256 characters.
            const QString motivo =
                pdv.toDouble() == SequencialPDV
                    ? Motivo
                    : (QString::fromUtf8("Tipo Emissão Alterado pelo PDV:  ") + numero(SequencialPDV) +
                       QStringLiteral(" Motivo: ") + Motivo)
                          .left(256);
            // All rows belong to the one block, so a failing insert undoes the rows already
            // written for the other terminals when the block opened the transaction.
            s.execute(QStringLiteral("INSERT INTO KARVO_PDV.PDV_LOG_TIPO_EMISSAO (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV,"
                                     " DATA, MOTIVO, TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA)"
                                     " VALUES (KARVO_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL, :SEQUENCIAL_PDV, :DATA, :MOTIVO,"
                                     " :TIPO_EMISSAO, :USUARIO, :ID_USUARIO, :CONTINGENCIA_FORMA)"),
                      {{"SEQUENCIAL_PDV", pdv},
                       {"DATA", data},
                       {"MOTIVO", motivo},
                       {"TIPO_EMISSAO", TipoEmissao},
                       {"USUARIO", Usuario},
                       {"ID_USUARIO", chave(IdUsuario)},
                       {"CONTINGENCIA_FORMA", ContingenciaForma}});
        }
    });
}

// ---- Console checks and calls by key ---------------------------------------

bool CuponsPDV::cteComTituloRecebido(double id_cte) {
    // The query yields 1 for a title of the CT-e with an amount received and no row otherwise, so
    // a non-null answer is the yes.
    return !compartilhada_
                .scalar(QStringLiteral("select 1 from KARVO_FIS.CTE_TITULO_RECEBER ctr where ctr.id_cte = :id_cte"
                                       " and KARVO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(ctr.sequencial_titulo_receber) > 0"),
                        {{"id_cte", chave(id_cte)}})
                .isNull();
}

bool CuponsPDV::VerificaBO(double AID_NFe) {
    return !compartilhada_
                .scalar(QStringLiteral(" SELECT 1 FROM KARVO_MAT.NOTA_SAIDA n, KARVO_VEN.BOLETIM_OCORRENCIA_DEV_ITEM b"
                                       " WHERE n.sequencial_pedido = b.sequencial_pedido AND n.id_nota_fiscal = :ID_NFe"),
                        {{"ID_NFe", chave(AID_NFe)}})
                .isNull();
}

bool CuponsPDV::semTitulosEmAberto() {
    // The first column is enough: a null answer means that no open title was found. The notes to
    // test are the rows of KARVO.CLAUSULA_IN under CHAVE 9, so they must be there before the call;
    // with none, the result is true.
    return compartilhada_
        .scalar(QStringLiteral("SELECT t.sequencial_titulo_receber, t.data_baixa FROM KARVO_FIN.TITULO_RECEBER t,"
                               " KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER r"
                               " WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber AND t.data_baixa IS NULL"
                               " AND r.sequencial_nota_saida IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 9)"))
        .isNull();
}

// The one consult by key behind the consult, resolve and cancel operations. It does not call
// validaException, so a caller has to look at the status and texts in retorno.
void CuponsPDV::consultarAutorizacaoPorChave(const QString& chave, bool nfe, TRetornoManager& retorno,
                                             double id_documento) {
    const QString campos = QStringLiteral(
        "?limite=1&Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,"
        "serie,nprotcanc,xmldestinatario&Visao=");
    const QString r = manager_->get(QStringLiteral("/ManagerAPIWeb/") + (nfe ? QStringLiteral("nfe") : QStringLiteral("nfce")) +
                                    QStringLiteral("/consulta") + campos +
                                    (nfe ? QStringLiteral("TspdNFe") : QStringLiteral("TspdNFCe")) +
                                    QStringLiteral("&Filtro=chave=") + codifica(chave));
    // Replaces the caller's whole record, so a text or protocol from an earlier reply must be
    // copied before this call.
    retorno = lerRetornoConsultaCupom(r, id_documento);
    // With no status in the reply, the description is built from the raw text, so the user still
    // gets something to read.
    if (retorno.situacao.isEmpty()) retorno.descricaoRetorno = semSituacaoCupom(r);
    // For codes 100 and 150 the description is replaced by the authorisation text, built from the
    // fields just read. The description is compared too, since it may hold the bare "100".
    if (retorno.descricaoRetorno == u"100" || retorno.codigoRetorno == u"100" || retorno.codigoRetorno == u"150")
        retorno.descricaoRetorno = textoAutorizacao(retorno, nfe);
}

void CuponsPDV::enviarEmailPorChave(const QString& email, const QString& chave, QString& retorno, bool nfe) {
    // Both entries form one list with a line break after each, and the list is encoded as a whole
    // below: "=" becomes %3D and each break %0D%0A, so it travels as a single value, unlike the
    // other forms, where only the values are encoded.
    const QString lista = QStringLiteral("EmailDestinatario=") + email + QStringLiteral("\r\nChaveNota=") + chave +
                          QStringLiteral("\r\n");
    // The reply is handed back as received, without a check for an error text; that is left to the
    // caller.
    retorno = manager_->post(QStringLiteral("/ManagerAPIWeb/") + (nfe ? QStringLiteral("nfe") : QStringLiteral("nfce")) +
                                 QStringLiteral("/email"),
                             {codifica(lista)});
}

}  // namespace edoc::pdv
