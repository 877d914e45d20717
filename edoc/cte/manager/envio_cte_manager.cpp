/*
 * Sends CT-e through the document manager's web service and writes what comes back on their rows.
 * Sending and resolving meet on one path: the manager's delimited line is read into a
 * TRetornoManager, which atualizarSituacaoCTe then applies, the XML first and the situation after.
 * A CT-e is set in processing before its text is built and posted, so a failure in between leaves
 * it there for resolverCTe. The console's callbacks and settings are read at the moment of use,
 * and the rows are changed through situacoes_.
 */
#include "edoc/cte/manager/envio_cte_manager.h"

#include "edoc/cte/records/registro_cte.h"
#include "edoc/cte/records/situacoes_cte.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/manager_client/retornos_manager.h"
#include "edoc/cte/tx2/montar_tx2_cte.h"
#include "edoc/nfe/manager/envio_nfe_manager.h"
#include "framework/routines/utilities.h"

#include <hostdb/hostdb.h>

#include <cmath>

namespace edoc::manager {


namespace {

using Cor = edoc::cte::CorLog;

QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

// enviarLote finds the key of a reply line with segundoCampo, so `chave` must stay the second name
// of this list. The lot's number is appended to the text, which therefore has to end in `lote=`.
const QString kCamposLote = QStringLiteral(
    "/ManagerAPIWeb/cte/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,"
    "dtAutorizacao,nct,serie,nprotcanc,xmlcteautorizado&Visao=TspdCTe&Filtro=lote=");

// The reply's lines, one CT-e each.
QStringList linhas(const QString& resposta) {
    // CRLF is folded to LF first, so replies with either ending split alike. A blank reply gives
    // an empty list; a caller that wants one line takes value(0) and gets an empty text.
    QStringList r;
    for (const QString& l : QString(resposta).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n'))
        if (!l.trimmed().isEmpty()) r << l;
    return r;
}

// The text between the first and the second delimiter.
QString segundoCampo(const QString& linha, const QString& delimitador) {
    // With "|" as delimiter, "11|22|100" gives "22". "11|22", which has no second delimiter, gives
    // "22" too, and "11" gives an empty text, which enviarLote matches to no CT-e.
    const qsizetype a = linha.indexOf(delimitador);
    if (a < 0) return {};
    const qsizetype b = linha.indexOf(delimitador, a + delimitador.size());
    return (b < 0 ? linha.mid(a + delimitador.size()) : linha.mid(a + delimitador.size(), b - a - delimitador.size()))
        .trimmed();
}

}  // namespace

EnvioCTeManager::EnvioCTeManager(hostdb::Session& s, ClienteManager& manager, MontadorTX2CTe& montador,
                                 ConsoleCTe console)
    : s_(s), manager_(manager), montador_(montador), console_(std::move(console)) {
    // The initialiser list moved `console` into console_, so the log has to come from the member
    // and not from the parameter.
    situacoes_ = std::make_unique<edoc::cte::SituacoesCTe>(s_, console_.log);
}

// Defined here and not in the header, where SituacoesCTe is just declared: the unique_ptr needs
// the complete type to delete it.
EnvioCTeManager::~EnvioCTeManager() = default;

void EnvioCTeManager::log(const QString& t, Cor c) const {
    if (console_.log) console_.log(t, c);
}

void EnvioCTeManager::exibirRetorno(const TRetornoManager& r) const { edoc::cte::exibirResultadoCTe(r, console_.log); }

// formaEmissao is called without a test, so the console has to supply it: an empty std::function
// throws std::bad_function_call. The other two may be missing; the reason is then an empty text
// and the date comes from this machine's clock.
void EnvioCTeManager::setarFormaEmissao(TCTe& cte) {
    situacoes_->setarFormaEmissaoCTe(cte, console_.formaEmissao(),
                                     console_.motivoContingencia ? console_.motivoContingencia() : QString(),
                                     console_.dataServidor ? console_.dataServidor() : QDateTime::currentDateTime());
}

// Works on a fresh TCTe that holds just the id. Exceptions are dropped because the callers stand
// in a catch block, with the first failure still to be logged. Ids travel as double, hence the
// rounding: 41.9999999 becomes 42, where a plain cast would give 41.
void EnvioCTeManager::reescreverForma(double id_cte) {
    try {
        TCTe cte;
        cte.id_cte = int(std::llround(id_cte));
        setarFormaEmissao(cte);
    } catch (const std::exception&) {
    }
}

// The road is chosen by exact text: " 4.00 " is trimmed and goes one by one, while "4.0" or an
// empty setting goes as a batch. The catch turns a std::exception from any step into ErroEnvioCTe
// with the same message; the refusal for automatic numbering passes through it too.
void EnvioCTeManager::enviarCTe(const std::vector<CTeEnvio>& selecao, TRetornoManager& retorno) {
    try {
        if (console_.numeracaoAutomatica && console_.numeracaoAutomatica())
            throw ErroEnvioCTe(QString::fromUtf8("Atenção! Operação não permitida!\r    O ducumento CT-e está com "
                                                 "numeração\r      automática ativa no ManagerEdoc."));
        // Every CT-e's hash code before any is stamped in processing.
        for (const CTeEnvio& c : selecao) montador_.codigoCSRT(c.id_cte);
        if (console_.versaoCteModal.trimmed() != u"4.00")
            enviarLote(selecao, retorno);
        else
            enviarUmPorUm(selecao, retorno);
    } catch (const std::exception& e) {
        throw ErroEnvioCTe(texto(e));
    }
}

// The batch is a single post, so an error reply to it or to the consult leaves the method with no
// outcome applied and the added CT-e still in processing. Once the consult is read, each line
// stands alone: a failure rewrites that CT-e's mode, is logged in red, and the next line follows.
// `retorno` ends with the last line interpreted.
void EnvioCTeManager::enviarLote(const std::vector<CTeEnvio>& selecao, TRetornoManager& retorno) {
    log(QString::fromUtf8("Montando lote de envio CTe..."));
    QStringList envio;
    const double lote = montador_.adicionarLoteCTe(envio, console_.versaoCteModal);
    envio << QStringLiteral("Formato=tx2");
    bool algum = false;
    for (const CTeEnvio& c : selecao) {
        // Refused before its row is touched, a CT-e keeps its situation and the others still go.
        if (console_.validarCamposCTe && !console_.validarCamposCTe(c.numero_documento, c.id_cte)) continue;
        TCTe cte;
        cte.id_cte = int(std::llround(c.id_cte));
        // The mode is set before the text is built, because montarTX2CTe works on this same `cte`;
        // the finished text is then read from cte.CTe.
        setarFormaEmissao(cte);
        situacoes_->setarSituacaoCTeProcessamento(c.id_cte);
        montador_.montarTX2CTe(cte);
        envio << cte.CTe;
        algum = true;
        log(QStringLiteral("CTe ") + c.numero_documento + QStringLiteral(" adicionado ao lote."));
    }
    if (algum) log(QString::fromUtf8("Enviando Lote...aguardando retorno da SEFAZ"));
    const QString resposta = manager_.post(QStringLiteral("/ManagerAPIWeb/cte/envia"),
                                           {QStringLiteral("arquivo=") + CodificaURL(envio.join(QStringLiteral("\r\n")))});
    validaException(resposta, console_.delimitador);
    // The cast keeps the number in plain digits: QString::number of a double has six significant
    // digits by default and would write 1234567 as 1.23457e+06.
    const QString consulta = manager_.get(kCamposLote + QString::number(qint64(lote)));
    validaException(consulta, console_.delimitador);
    // The selection as the database holds it now.
    QList<QPair<double, QString>> chaves;
    for (const CTeEnvio& c : selecao) {
        auto q = s_.prepare(QStringLiteral("SELECT CHAVE_ACESSO FROM KARVO_FIS.CTE WHERE ID_CTE = :id_cte"));
        q->bind(QStringLiteral("id_cte"), qlonglong(std::llround(c.id_cte)));
        q->execute();
        // A CT-e whose row is not found falls back on the selection's key. One with an empty key
        // stays in the list but matches nothing, as the comparison below asks for a non-empty key.
        chaves.append({c.id_cte, q->next() ? q->value(0).toString().trimmed() : c.chave_acesso.trimmed()});
    }
    const QString modo = console_.formaEmissao().descricao;
    for (const QString& linha : linhas(consulta)) {
        const QString chave = segundoCampo(linha, console_.delimitador);
        // -1 stands for no match, so a reply line whose key is not in the selection is skipped.
        // Should two entries share a key, the later one is taken.
        double id = -1;
        for (const auto& [i, k] : chaves)
            if (!chave.isEmpty() && k == chave) id = i;
        if (id < 0) continue;
        try {
            interpretarRetornoEnvio(id, chave, retorno, false, modo, linha);
            atualizarSituacaoCTe(retorno, false);
            exibirRetorno(retorno);
        } catch (const std::exception& e) {
            reescreverForma(id);
            log(texto(e), Cor::Vermelho);
        }
    }
}

// Each CT-e is built, posted and consulted before the next is touched. An error reply or a failed
// consult raises out of the loop, so those after it are not sent; a failure while applying an
// authorised result is logged and the loop goes on.
void EnvioCTeManager::enviarUmPorUm(const std::vector<CTeEnvio>& selecao, TRetornoManager& retorno) {
    for (const CTeEnvio& c : selecao) {
        TCTe cte;
        cte.id_cte = int(std::llround(c.id_cte));
        cte.chave_acesso = c.chave_acesso;
        // A CT-e the checks refused stays in typing with its red lines: the
        // manager could only refuse a text without it.
        if (console_.validarCamposCTe && !console_.validarCamposCTe(c.numero_documento, c.id_cte)) continue;
        QStringList envio{QStringLiteral("Formato=tx2")};
        setarFormaEmissao(cte);
        situacoes_->setarSituacaoCTeProcessamento(c.id_cte);
        montador_.montarTX2CTe(cte);
        envio << cte.CTe;
        log(QStringLiteral("CTe ") + c.numero_documento + QStringLiteral(" enviado a SEFAZ."));
        log(QStringLiteral("CTe ") + c.numero_documento + QStringLiteral(" aguardando retorno da SEFAZ"));
        const QString resposta = manager_.post(
            QStringLiteral("/ManagerAPIWeb/cte/envia"),
            {QStringLiteral("arquivo=") + CodificaURL(envio.join(QStringLiteral("\r\n")))});
        validaException(resposta, console_.delimitador);
        consultarCTe(cte.chave_acesso, retorno, c.id_cte);
        if (retorno.situacao != u"A") {
            // Left in processing for the resolve; its outcome is said.
            if (retorno.numero_documento.isEmpty()) retorno.numero_documento = c.numero_documento;
            // The lambda drops the colour the display asks for, so the whole outcome appears in
            // red. Neither the XML nor the situation is written on this branch.
            edoc::cte::exibirResultadoCTe(retorno, [this](const QString& t, Cor) { log(t, Cor::Vermelho); });
            continue;
        }
        try {
            atualizarSituacaoCTe(retorno, false);
            exibirRetorno(retorno);
            log(QString());
        } catch (const std::exception& e) {
            reescreverForma(c.id_cte);
            log(texto(e), Cor::Vermelho);
        }
    }
}

// Reads a single line, as limite=1 asks for. A reply without lines reaches the reader as an empty
// text, since value(0) does not fail on an empty list.
void EnvioCTeManager::consultarCTe(const QString& chave, TRetornoManager& retorno, double id_cte) {
    const QString resposta = manager_.get(
        QStringLiteral("/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,"
                       "emailtomador,dtCancelamento,dtAutorizacao,numero,serie&Filtro=chave=") +
        chave);
    // An error reply is no consult line: its message is the failure.
    validaException(resposta, console_.delimitador);
    lerRetornoConsulta(linhas(resposta).value(0), console_.delimitador, id_cte, AbaRetorno::CTe,
                       console_.descricaoSituacao, retorno);
}

// Reading into `lido` keeps the previous CT-e's outcome in `retorno` from mixing with this one. If
// the reading fails, what was read so far and the id still reach the caller through `retorno`
// before the exception. With `consultar` the outcome comes from a new consult by key, and
// `resposta` serves just to recognise the contingency.
void EnvioCTeManager::interpretarRetornoEnvio(double id, const QString& chave, TRetornoManager& retorno,
                                              bool consultar, const QString& modo, const QString& resposta) {
    const bool reconhecida = contingenciaReconhecida(modo, resposta);
    TRetornoManager lido;
    try {
        if (consultar)
            consultarCTe(chave, lido, id);
        else
            lerRetornoConsulta(resposta, console_.delimitador, id, AbaRetorno::CTe, console_.descricaoSituacao, lido);
    } catch (const std::exception& e) {
        retorno = lido;
        retorno.id_documento = id;
        throw ErroEnvioCTe(QString::fromUtf8("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") +
                           texto(e));
    }
    // What the outcome carries; the batch's own fields stay empty.
    retorno = lido;
    retorno.id_documento = id;
    retorno.recibo.clear();
    retorno.formaEmissao.clear();
    retorno.modeloDocumento.clear();
    retorno.dataEncerramento.clear();
    retorno.protocoloEncerramento.clear();
    retorno.retorno_completo.clear();
    retorno.XML.clear();
    // Past this point the situation becomes "P" whatever the line said, so atualizarSituacaoCTe
    // puts the CT-e in processing again.
    if (!reconhecida) return;
    retorno.codigoRetorno = modo == u"FS-DA" || modo == u"CONTINGENCIA" ? QStringLiteral("999") : QStringLiteral("124");
    retorno.situacao = QStringLiteral("P");
    retorno.descricaoSituacao = QStringLiteral("Processamento");
    retorno.descricaoRetorno = modo == u"CONTINGENCIA" ? QString::fromUtf8("MDFe emitido em Contingência")
                                                       : QString::fromUtf8("NFe emitida em Contingência ") + modo;
    retorno.descricaoFormaEmissao = modo;
}

// If storing the XML raises, the situation stays as it was. A letter not tested here, or "D"
// without `descartar`, changes no situation. With "D" the discard comes before the return to
// typing, so a refused discard does not reopen a CT-e the manager still holds.
void EnvioCTeManager::atualizarSituacaoCTe(const TRetornoManager& r, bool descartar) {
    gravarXmlCTe(r);
    const QString& s = r.situacao;
    if (s == u"A") {
        situacoes_->setarSituacaoCTeAutorizado(r);
    } else if (s == u"G") {
        situacoes_->setarSituacaoCTeDenegado(r.id_documento);
    } else if (s == u"C") {
        situacoes_->setarSituacaoCTeCancelado(r.id_documento, r.chaveAcesso, QStringLiteral("R"), nullptr,
                                              r.dataCancelamento);
    } else if (s == u"P") {
        situacoes_->setarSituacaoCTeProcessamento(r.id_documento);
    } else if (s == u"D" && descartar) {
        descartarCTe(r.chaveAcesso);
        situacoes_->setarSituacaoCTeDigitacao(r.id_documento);
    }
}

// The stem matches both "encontrado" and "encontrada", so a key the manager does not know counts
// as discarded.
void EnvioCTeManager::descartarCTe(const QString& chave) {
    try {
        const QString resposta =
            manager_.post(QStringLiteral("/ManagerAPIWeb/cte/descarta"), {QStringLiteral("chaveNota=") + CodificaURL(chave)});
        validaException(resposta, console_.delimitador);
    } catch (const std::exception& e) {
        if (texto(e).contains(QString::fromUtf8("não foi encontrad"))) return;
        throw ErroEnvioCTe(QString::fromUtf8("Problemas ao descartar CTe do Manager e-Doc!") + texto(e));
    }
}

// The XML that came with the outcome is preferred, and the manager is asked when there is none. A
// failed request stores nothing and raises nothing, so the caller can still write the situation.
void EnvioCTeManager::gravarXmlCTe(const TRetornoManager& r) {
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = manager_.get(QStringLiteral("/ManagerAPIWeb/cte/xml?ChaveNota=") + r.chaveAcesso);
        } catch (const std::exception&) {
            xml.clear();
        }
    }
    // Two blanks are not empty: an error reply passes the next test and the row receives blanks,
    // not the error's text.
    if (ehRetornoErro(xml)) xml = QStringLiteral("  ");
    if (xml.isEmpty()) return;
    situacoes_->gravarXmlCTe(QStringList{xml}, r.id_documento);
}

// Consults first, because the CT-e may have been settled meanwhile: with "A" no resolve request is
// made and the authorisation is applied at once. The pending situations go through the resolve
// request, whose result is read by a second consult.
void EnvioCTeManager::resolverCTe(double id_cte, const QString& chave, TRetornoManager& retorno) {
    try {
        log(QStringLiteral("Consultando CTe ..."));
        consultarCTe(chave, retorno, id_cte);
        const QString s = retorno.situacao;
        const bool pendente = s == u"P" || s.isEmpty() || s == u"REGISTRADA" || s == u"ENVIADA" || s == u"REJEITADA";
        if (!pendente) {
            if (retorno.descricaoRetorno.isEmpty())
                retorno.descricaoRetorno = QString::fromUtf8("CTe Resolvido, faça as correções e transmita novamente");
        } else {
            log(QString::fromUtf8("Setando parâmetros ..."));
            log(QString::fromUtf8("Resolvendo CTe..."));
            QString resposta;
            try {
                resposta = manager_.post(QStringLiteral("/ManagerAPIWeb/cte/resolve"),
                                         {QStringLiteral("chaveNota=") + CodificaURL(chave)});
                // With the service paralysed the method ends before the row is written, so the
                // CT-e can be resolved later.
                if (console_.servicoParalisado && console_.servicoParalisado(resposta)) return;
                validaException(resposta, console_.delimitador);
            } catch (const std::exception& e) {
                // With this exception's name in the message the discard is skipped and the CT-e
                // goes straight back to typing. Otherwise the discard comes first; if it raises,
                // the row is not set to typing and the discard's message is the one logged.
                if (!texto(e).contains(QLatin1String("EspdManCTeHandleNotFoundException"))) descartarCTe(chave);
                situacoes_->setarSituacaoCTeDigitacao(id_cte);
                throw;
            }
            interpretarRetornoEnvio(id_cte, chave, retorno, true, QString(), resposta);
        }
        log(QString::fromUtf8("Processando retorno..."));
        atualizarSituacaoCTe(retorno, true);
        exibirRetorno(retorno);
    } catch (const std::exception& e) {
        log(texto(e), Cor::Vermelho);
    }
}

}  // namespace edoc::manager
