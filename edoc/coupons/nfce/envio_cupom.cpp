// The send of a coupon as an NFC-e or an NF-e, its re-send, and the coupon's
// writes and readers around them.
#include "edoc/coupons/nfce/cupons_pdv.h"

#include "edoc/coupons/nfce/auxiliares_pdv.h"
#include "edoc/coupons/nfce/leitores_pdv.h"
#include "edoc/manager_client/retornos_manager.h"

#include <hostdb/hostdb.h>

#include <QRegularExpression>
#include <QUrl>

#include <stdexcept>

namespace edoc::pdv {

namespace {

using aux::chave;
using aux::codifica;
using aux::falha;
using aux::kTraco;
using aux::texto;

// The manager's automatic numbering of a kind ("NumeroAutomatico" of its mode configuration).
QString numeroAutomatico(edoc::manager::ClienteManager& m, const QString& tipo) {
    // The key may stand on any line of the configuration, hence the multiline option. A reply
    // holding "NumeroAutomatico=1" gives "1"; one without the key gives an empty string, which the
    // two senders treat as not automatic.
    static const QRegularExpression linha(QStringLiteral("^NumeroAutomatico=(.*)$"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::MultilineOption);
    const QString r = m.get(QStringLiteral("/ManagerAPIWeb/") + tipo + QStringLiteral("/modo?GetConfig=1"));
    const auto achado = linha.match(QString(r).remove(u'\r'));
    return achado.hasMatch() ? achado.captured(1).trimmed() : QString();
}

// The second field of a reply: the text between its first and second delimiter.
QString segundoCampo(const QString& r, const QString& d) {
    // With the delimiter "|", "135|3525|100" gives "3525", which in a consult reply is the access
    // key, because kCamposConsulta asks for chave second. An empty delimiter or a reply without
    // one gives an empty string.
    if (d.isEmpty()) return {};
    return r.section(d, 1, 1);
}

// The tape's line for a send reply that cannot be read; empty for one that can.
QString envioIlegivel(const QString& resposta, const QString& documento, const QString& caminho) {
    // An empty result tells desfechoEnvio to keep the consult's own text on the tape.
    if (!edoc::manager::respostaIlegivel(resposta)) return {};
    return edoc::manager::textoRespostaIlegivel(QStringLiteral("O Manager eDoc"), QStringLiteral("ao envio da ") + documento,
                                                caminho, resposta) +
           QStringLiteral(" Nada foi registrado como enviado.");
}

// The order of these names is a contract. lerRetornoConsultaCupom takes the fields by position and
// segundoCampo takes the second, so moving or inserting a name here means changing both. The XML
// stays last because the reader keeps whatever is left after the twelfth field as the document.
const QString kCamposConsulta = QStringLiteral(
    "&Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario");

}  // namespace

// The tape is optional, so callers pass it on without testing it. The style stays in force for the
// lines that follow, which is why the senders set it back to black.
void CuponsPDV::estilo(FitaCupom* fita, CorFita cor, bool negrito) {
    if (fita) fita->definirEstilo(cor, negrito);
}

// The send's outcome on the tape: authorised, or registered in a contingency
// form, green and printed; anything else red.
void CuponsPDV::desfechoEnvio(const TRetornoManager& r, const TFormaEmissao& forma, FitaCupom* mmFita, double idCupom,
                              const QString& autorizado, const QString& chave, TTipoEnvioNFCe tipo,
                              const QString& envioIlegivel) {
    // Form 1 is the normal one, the only form that needs no contingency reason. A document that is
    // merely registered counts as a success only in the other forms; in form 1 it goes to the tape
    // in red.
    const bool registrado =
        forma.codigo != 1 && (r.situacao == u"R" || r.situacao == u"ENVIADA" || r.situacao == u"REGISTRADA");
    const bool ok = r.situacao == u"A" || registrado;
    estilo(mmFita, ok ? CorFita::Verde : CorFita::Vermelho, true);
    // A red line says the document was not authorised, whatever the text that follows.
    QString linha = r.descricaoRetorno;
    // Code "539" with the text "Recusa" becomes "Não autorizado (código 539): Recusa". When the
    // situation is empty the prefix is left out, since the consult decided nothing and the text
    // already says so.
    if (!ok && !r.situacao.isEmpty())
        linha = QString::fromUtf8("Não autorizado") +
                (r.codigoRetorno.trimmed().isEmpty() ? QString() : QStringLiteral(" (código ") + r.codigoRetorno.trimmed() + u')') +
                QStringLiteral(": ") + r.descricaoRetorno;
    // The consult then says only what the manager holds of a send it may never have read.
    if (!ok && !envioIlegivel.isEmpty()) linha = envioIlegivel;
    RegistrarLogNFCe(r.situacao == u"A" ? autorizado : QStringLiteral("   ") + linha, mmFita, idCupom);
    // Type "I" prints an NFC-e only when FORMA_IMPRESSAO is "L"; for an NF-e it opens the PDF. The
    // outcome line is written first, so a printing failure, which is thrown to the sender, cannot
    // hide it.
    if (ok) ImprimirNFe_NFCeManagerEdoc(QString(), chave, tipo, QStringLiteral("I"));
}

// Loads the coupon's row and also keeps it in cupomAtual_ with its id. Later steps compare
// idCupomAtual_ with the coupon they work on and read the row again only when the two differ.
QVariantMap CuponsPDV::abrirCupom(double idCupom) {
    const QVariantMap m =
        aux::primeiraLinha(pdv_,
                           QStringLiteral("SELECT SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER, TIPO_EMISSAO_NFCE,"
                                          " SITUACAO_CUPOM_IGNORADO FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"),
                           {{"P_ID_CUPOM", chave(idCupom)}});
    cupomAtual_ = m;
    idCupomAtual_ = idCupom;
    return m;
}

// Each kind of document draws from its own sequence. A number drawn is spent even when the send
// then fails, so gaps in the lot numbers are normal.
double CuponsPDV::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) {
    return pdv_
        .scalar(TipoEnvio == TTipoEnvioNFCe::teNFCE ? QStringLiteral("SELECT KARVO_PDV.SQ_NUMERO_LOTE_NFCE.NEXTVAL FROM DUAL")
                                                    : QStringLiteral("SELECT KARVO_PDV.SQ_NUMERO_LOTE_NFE.NEXTVAL FROM DUAL"))
        .toDouble();
}

// Operation "E" (send) accepts only situation "D" and "R" (resolve) only "P". The tests don't stop
// at the first failure: sending a coupon in "P" in a contingency form without a reason shows two
// notices and returns false.
bool CuponsPDV::validarSituacaoCupom(const QVariantMap& cupom, const QString& operacao, const TFormaEmissao& forma) {
    const QString s = cupom.value("SITUACAO").toString();
    bool ok = true;
    if (operacao == u"E" && s != u"D") {
        console_->aviso(QString::fromUtf8("Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão "
                                          "resolver caso tenha NFCe em Processamento."));
        ok = false;
    }
    if (operacao == u"R" && s != u"P") {
        console_->aviso(QString::fromUtf8("Atenção! Somente é permitido resolver NFCe em Processamento!\rUtilize o "
                                          "botão enviar caso tenha NFCe em Digitação."));
        ok = false;
    }
    // Form 1 needs no reason; any other form must carry one, and spaces alone do not count.
    if (operacao == u"E" && forma.codigo != 1 && forma.MotivoContingencia.trimmed().isEmpty()) {
        console_->aviso(QString::fromUtf8("Atenção! Informe o motivo da Contingência para prosseguir! "));
        ok = false;
    }
    return ok;
}

// Sends the coupon as the kind asked for and judges the result from the database. The row is read
// first, and validation works on that snapshot. The emission form and date are written before
// validation, so they stay changed even when the send is refused.
bool CuponsPDV::EnviarNFCe(double idCupom, FitaCupom* mmFita, const TFormaEmissao& forma, TTipoEnvioNFCe TipoEnvio) {
    const QVariantMap cupom = abrirCupom(idCupom);
    // A null form reads as 0 through toInt, so null is tested separately to make sure it gets
    // written. The WHERE clause leaves a coupon that already has an ID_TRANSMITIDO untouched.
    if (cupom.value("TIPO_EMISSAO_NFCE").toInt() != forma.codigo || cupom.value("TIPO_EMISSAO_NFCE").isNull())
        pdv_.execute(QStringLiteral("UPDATE KARVO_PDV.CUPOM    SET TIPO_EMISSAO_NFCE  = :P_ID_EMISSAO_CUPOM WHERE "
                                    "ID_CUPOM = :P_ID_CUPOM   AND NVL(ID_TRANSMITIDO,0) = 0"),
                     {{"P_ID_EMISSAO_CUPOM", forma.codigo}, {"P_ID_CUPOM", chave(idCupom)}});
    atualizarDataEmissaoCupom(idCupom);
    if (!validarSituacaoCupom(cupom, QStringLiteral("E"), forma)) return false;
    TRetornoManager r;
    if (TipoEnvio == TTipoEnvioNFCe::TeNFE) r = enviarCupomComoNFe(idCupom, mmFita, forma, TipoEnvio);
    else if (TipoEnvio == TTipoEnvioNFCe::teNFCE) r = enviarCupomComoNFCe(idCupom, mmFita, forma, TipoEnvio);
    // The senders do not throw what went wrong during the send: they put its text in
    // descricaoRetorno. A text naming an exception ends here as a failure; after any other text
    // the stored situation decides.
    if (r.descricaoRetorno.contains(QLatin1String("Exception"))) return false;
    const QString s = pdv_.scalar(QStringLiteral("SELECT SITUACAO   FROM KARVO_PDV.CUPOM   WHERE ID_CUPOM = :P_ID_CUPOM"),
                                  {{"P_ID_CUPOM", chave(idCupom)}})
                          .toString();
    // True does not mean authorised. "G", the letter given to a denied document, also counts, and
    // in a contingency form the answer is true whatever the situation.
    return s == u"A" || s == u"G" || forma.codigo != 1;
}

// Builds the TX2 text, posts it, then consults the manager by access key; the situation comes from
// that consult and not from the reply to the post. Failures inside the try become red tape text
// and descricaoRetorno, so the caller has to look at the result instead of expecting an exception.
TRetornoManager CuponsPDV::enviarCupomComoNFCe(double idCupom, FitaCupom* mmFita, const TFormaEmissao& forma,
                                               TTipoEnvioNFCe TipoEnvio) {
    TRetornoManager r;
    TNFCe t;
    auto log = [&](const QString& l) { RegistrarLogNFCe(l, mmFita, idCupom); };
    try {
        // Tested before a lot number is drawn or the coupon is marked, so this refusal leaves the
        // coupon's situation as it was.
        if (numeroAutomatico(*manager_, QStringLiteral("nfce")) == u"1")
            falha(QString::fromUtf8("Atenção! Operação não permitida!\r    O ducumento NFC-e está com numeração\r      "
                                    "automática ativa no ManagerEdoc."));
        t.id_NFCe = idCupom;
        t.TipoEnvio = TipoEnvio;
        QStringList L{QStringLiteral("Formato=tx2"),
                      QStringLiteral("NumLote=") + QString::number(qlonglong(GerarNFCeNumeroLote(TTipoEnvioNFCe::teNFCE)))};
        log(QString());
        log(kTraco);
        log(QStringLiteral("Início do Envio da NFCe a SEFAZ"));
        log(QStringLiteral(" "));
        // The mark comes before the build and the post. A send cut off midway then leaves a coupon
        // in processing, which the resolve operation accepts, and not one that looks as if it was
        // never sent. The catch blocks below do not undo the mark.
        marcarCupomProcessamento(idCupom);
        montarTX2NFCe(t);
        L << t.NFCe;
        if (idCupomAtual_ != idCupom) abrirCupom(idCupom);
        const QString chaveCupom = cupomAtual_.value("CHAVE_ACESSO").toString();
        if (!chaveCupom.isEmpty()) {
            // Character 35 of the 44-digit access key is the emission type; before it come state
            // (2), year and month (4), CNPJ (14), model (2), series (3) and number (9), 34 digits
            // in all. A shorter key counts as "0" and adds nothing.
            const QString tipoNaChave = chaveCupom.size() >= 35 ? chaveCupom.mid(34, 1) : QStringLiteral("0");
            // The key was made for form 9 but the send goes in another form, so the manager is
            // told to ignore the mode.
            if (tipoNaChave == u"9" && QString::number(forma.codigo) != u"9") L << QStringLiteral("ignorarmodo=true");
        }
        // The header lines go back into the record, so that the text stored by gravarTX2Cupom is
        // the same list that is posted below.
        t.NFCe = L;
        gravarTX2Cupom(t);
        log(QStringLiteral("   Enviando arquivo..."));
        log(QStringLiteral("   Aguardando retorno da SEFAZ..."));
        const QString caminho = QStringLiteral("/ManagerAPIWeb/nfce/envia");
        const QString P = manager_->post(caminho, {QStringLiteral("arquivo=") + codifica(L.join(QStringLiteral("\r\n")))});
        // The consult is ordered by descending handle and its reader takes fields from the front,
        // so the record with the highest handle is the one read.
        const QString C = manager_->get(QStringLiteral("/ManagerAPIWeb/nfce/consulta?") + kCamposConsulta +
                                        QStringLiteral("&Visao=TspdNFCe&Filtro=chave=") + codifica(chaveCupom) +
                                        QStringLiteral("&Ordem=handle desc"));
        t.chave_acesso = segundoCampo(C, delimitador_);
        log(QStringLiteral("   Processando retorno da SEFAZ..."));
        r = processarRetornoNFCe(t.chave_acesso, C, idCupom, false, forma.descricao);
        // No situation read: the tape says what the consult answered.
        if (r.situacao.isEmpty()) r.descricaoRetorno = semSituacaoCupom(C);
        // The answer is stored before the situation is applied and before validaException can end
        // the send, so a refused coupon still keeps what the manager said about it.
        GravarXMLRetornoSefaz(r.xmlDestinatario, C, idCupom);
        aplicarSituacaoCupom(r, mmFita, TipoEnvio);
        // The reply to the post matters only when the consult shows no authorisation: an
        // authorised document stays authorised whatever P says.
        if (r.situacao != u"A") validaException(P);
        desfechoEnvio(r, forma, mmFita, idCupom, QStringLiteral("   Autorizado o uso da NFCe"), t.chave_acesso,
                      TTipoEnvioNFCe::teNFCE, envioIlegivel(P, QStringLiteral("NFC-e"), caminho));
        estilo(mmFita, CorFita::Preto, false);
    } catch (const AbortoSilencioso&) {
        // The build ended itself, its reason already on the console log.
    } catch (const std::exception& e) {
        // The error text is both shown and returned; EnviarNFCe searches it for "Exception". The
        // standby flag is set on each failure that arrives here, to true or false, from a search
        // that ignores case.
        const QString erro = texto(e);
        estilo(mmFita, CorFita::Vermelho, true);
        r.descricaoRetorno = erro;
        exceptionStandBy = erro.contains(QLatin1String("EspdManNFCeStandByException"), Qt::CaseInsensitive);
        log(QStringLiteral("   ") + erro);
    }
    // The end lines are outside the catch: their failure reaches the caller.
    estilo(mmFita, CorFita::Preto, false);
    log(QStringLiteral(" "));
    log(QString::fromUtf8("Término do Envio da NFCe a SEFAZ"));
    log(kTraco);
    return r;
}

// Follows the same order as the NFC-e send: numbering check, mark, build, post, consult, store,
// apply. It adds no "ignorarmodo" line. The returned record carries only the text of a failure;
// after a send that went through it is empty, and EnviarNFCe finds the outcome in the coupon's
// SITUACAO.
TRetornoManager CuponsPDV::enviarCupomComoNFe(double idCupom, FitaCupom* mmFita, const TFormaEmissao& forma,
                                              TTipoEnvioNFCe TipoEnvio) {
    TRetornoManager resultado;
    auto log = [&](const QString& l) { RegistrarLogNFCe(l, mmFita, idCupom); };
    try {
        console_->limparProgresso();
        if (numeroAutomatico(*manager_, QStringLiteral("nfe")) == u"1")
            falha(QString::fromUtf8("Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      "
                                    "automática ativa no ManagerEdoc."));
        QStringList L{QStringLiteral("Formato=tx2"),
                      QStringLiteral("NumLote=") + QString::number(qlonglong(GerarNFCeNumeroLote(TTipoEnvioNFCe::TeNFE)))};
        log(kTraco);
        log(QStringLiteral("Início do Envio da NFe a SEFAZ"));
        log(QStringLiteral(" "));
        marcarCupomProcessamento(idCupom);
        TNFCe t;
        t.id_NFCe = idCupom;
        t.TipoEnvio = TipoEnvio;
        montarTX2NFCe(t);
        L << t.NFCe;
        t.NFCe = L;
        gravarTX2Cupom(t);
        log(QStringLiteral("   Enviando arquivo..."));
        log(QStringLiteral("   Aguardando retorno da SEFAZ..."));
        const QString caminho = QStringLiteral("/ManagerAPIWeb/nfe/envia");
        const QString P = manager_->post(caminho, {QStringLiteral("arquivo=") + codifica(L.join(QStringLiteral("\r\n")))});
        if (idCupomAtual_ != idCupom) abrirCupom(idCupom);
        // The consult asks the fields in the order its reader takes them (cstat third).
        const QString C = manager_->get(QStringLiteral("/ManagerAPIWeb/nfe/consulta?") + kCamposConsulta +
                                        QStringLiteral("&Visao=TspdNFe&Filtro=chave=") +
                                        codifica(cupomAtual_.value("CHAVE_ACESSO").toString()) +
                                        QStringLiteral("&Ordem=handle desc"));
        const QString chaveEnviada = segundoCampo(C, delimitador_);
        log(QStringLiteral("   Processando retorno da SEFAZ..."));
        TRetornoManager r = processarRetornoNFCe(chaveEnviada, C, idCupom, true, forma.descricao);
        if (r.situacao.isEmpty()) r.descricaoRetorno = semSituacaoCupom(C);
        GravarXMLRetornoSefaz(r.xmlDestinatario, C, idCupom);
        aplicarSituacaoCupom(r, mmFita, TipoEnvio);
        // Both texts are checked together, so an exception reported by either the consult or the
        // post ends the send.
        if (r.situacao != u"A") validaException(r.descricaoRetorno + P);
        if (r.eMailEnviado.trimmed() == u"Sim")
            RegistrarLogNFCe(QStringLiteral("   E-mail enviado para: ") + r.destinatariosEmail, nullptr, 0);
        desfechoEnvio(r, forma, mmFita, idCupom, QStringLiteral("   Autorizado o uso da NFe"), chaveEnviada, TipoEnvio,
                      envioIlegivel(P, QStringLiteral("NF-e"), caminho));
        estilo(mmFita, CorFita::Preto, false);
    } catch (const AbortoSilencioso&) {
    } catch (const std::exception& e) {
        // Reporting has its own guard, so an error while writing to the tape does not replace the
        // original one. descricaoRetorno is filled before the log call and therefore survives such
        // an error.
        try {
            const QString erro = texto(e);
            estilo(mmFita, CorFita::Vermelho, true);
            resultado.descricaoRetorno = erro;
            log(QStringLiteral("   ") + erro);
        } catch (...) {
        }
    }
    estilo(mmFita, CorFita::Preto, false);
    log(QStringLiteral(" "));
    log(QString::fromUtf8("Término do Envio da NFe a SEFAZ"));
    log(kTraco);
    return resultado;
}

// Asks the manager what it holds before doing anything, so that a document already there is
// brought up to date or resolved instead of being sent twice. Only an empty situation leads to a
// new send. A coupon without an access key cannot be looked up and returns false.
bool CuponsPDV::ReenviarNFCe(double idCupom, FitaCupom* mmFita, const TFormaEmissao& forma, const QString& UserName,
                             TTipoEnvioNFCe TipoEnvio, int docPendente) {
    auto log = [&](const QString& l) { RegistrarLogNFCe(l, mmFita, idCupom); };
    const QVariantMap cupom = abrirCupom(idCupom);
    const QString chaveCupom = cupom.value("CHAVE_ACESSO").toString();
    if (chaveCupom.isEmpty()) return false;
    const QString situacao = cupom.value("SITUACAO").toString();
    const bool nfe = TipoEnvio != TTipoEnvioNFCe::teNFCE;
    TRetornoManager r;
    consultarAutorizacaoPorChave(chaveCupom, nfe, r, idCupom);
    // m is a reference, so it changes with every consult that refills r. Each branch below
    // therefore returns by itself and never falls through to the next test.
    const QString& m = r.situacao;
    if (m == u"A") {
        if (situacao != u"A") {
            log(QString::fromUtf8("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da "
                                  "situação no sistema."));
            // marcarCupomAutorizado is given nothing but r, so the coupon's own key is filled in
            // when the consult brought none.
            if (r.chaveAcesso.isEmpty()) r.chaveAcesso = chaveCupom;
            marcarCupomAutorizado(r);
            log(QString::fromUtf8("Atualização realizada!"));
            log(r.descricaoRetorno);
        }
        return true;
    }
    if (m == u"C") {
        log(QString::fromUtf8("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação "
                              "no sistema."));
        if (situacao != u"C") {
            registrarCancelamentoCupom(idCupom, r.dataCancelamento, QStringLiteral("Cancelamento da NFCe"), UserName);
            log(QString::fromUtf8("Atualização realizada!"));
            log(r.descricaoRetorno);
        }
        return false;
    }
    // The manager has the document but no final answer. It is resolved first and consulted again,
    // because r still holds the situation from before; only "A" in the new answer gives true.
    if (m == u"RECEBIDA" || m == u"ENVIADA" || m == u"REGISTRADA" || m == u"P") {
        const QString resposta = ResolverNFCe(idCupom, chaveCupom, mmFita, TipoEnvio);
        if (docPendente == 1) TratarRejeicaoManagerNFCe(resposta, idCupom);
        consultarAutorizacaoPorChave(chaveCupom, nfe, r, idCupom);
        aplicarSituacaoCupom(r, mmFita, TipoEnvio);
        return r.situacao == u"A";
    }
    // Any other situation, such as "D" or "G", is consulted once more and logged. True here means
    // only that the text names no exception.
    if (!m.isEmpty()) {
        consultarAutorizacaoPorChave(chaveCupom, nfe, r, idCupom);
        log(r.descricaoRetorno);
        return !r.descricaoRetorno.toUpper().contains(QLatin1String("EXCEPTION"));
    }
    // From here on the manager reported no situation. EnviarNFCe accepts only "D" and reads the
    // row again, so a coupon left in "P" has to go back to typing first.
    if (situacao == u"P") marcarCupomDigitacao(idCupom);
    // The annulment below needs both the flag "N" and the situation "I". Any other pair, including
    // a null flag, goes to a send, where validation still applies.
    if (cupom.value("SITUACAO_CUPOM_IGNORADO").toString() != u"N" || situacao != u"I")
        return EnviarNFCe(idCupom, mmFita, forma, TipoEnvio);
    try {
        pdv_.execute(QStringLiteral("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'B' WHERE ID_CUPOM = :id_cupom"),
                     {{"id_cupom", chave(idCupom)}});
    } catch (const std::exception& e) {
        falha(QString::fromUtf8("Problemas ao setar a situação da NFCe para Não Transmitido\r") + texto(e));
    }
    log(QString::fromUtf8("Documento Não encontrado. Cupom foi ANULADA"));
    return false;
}

// Stops the offline resolution of a coupon whose reply says the emission time is too late or the
// manager is on standby. The search texts are capitals without accents, so the reply is put in
// capitals first. Other replies change nothing.
void CuponsPDV::TratarRejeicaoManagerNFCe(const QString& retorno, double idCupom) {
    const QString u = retorno.toUpper();
    if (!u.contains(QLatin1String("DATA-HORA DE EMISSAO ATRASADA")) &&
        !u.contains(QLatin1String("ESPDMANNFCESTANDBYEXCEPTION")))
        return;
    pdv_.execute(QStringLiteral("update karvo_pdv.cupom set resolver_contingencia_offline = 0 where "
                                "resolver_contingencia_offline = 1 and id_Cupom = :id_Cupom"),
                 {{"id_Cupom", chave(idCupom)}});
}

// The date moves to the database's current time only within the same month, because the access key
// contains the year and month of emission. A coupon of 31 January sent on 1 February keeps its
// January date. An authorised coupon is not touched.
void CuponsPDV::atualizarDataEmissaoCupom(double idCupom) {
    pdv_.execute(QStringLiteral("UPDATE KARVO_PDV.CUPOM SET DATA_EMISSAO = SYSDATE WHERE ID_CUPOM = :ID_CUPOM"
                                "   AND TO_CHAR(DATA_EMISSAO, 'MMYYYY') = TO_CHAR(SYSDATE, 'MMYYYY')"
                                "   AND DATA_AUTORIZACAO IS NULL"),
                 {{"ID_CUPOM", chave(idCupom)}});
}

// The XML loses its CDATA wrapper while the reply is stored whole. A failed write is thrown again
// with a heading, so inside a send it ends that send.
void CuponsPDV::GravarXMLRetornoSefaz(const QString& xml, const QString& retorno, double id_cupom) {
    try {
        // The texts as they stand: the database holds Unicode.
        pdv_.execute(QStringLiteral("UPDATE KARVO_PDV.CUPOM SET XML_SEFAZ = :XML_SEFAZ, RETORNO_SEFAZ = :RETORNO_SEFAZ"
                                    " WHERE ID_CUPOM = :ID_CUPOM"),
                     {{"XML_SEFAZ", removerCDATA(xml)}, {"RETORNO_SEFAZ", retorno}, {"ID_CUPOM", chave(id_cupom)}});
    } catch (const std::exception& e) {
        falha(QStringLiteral("Ocorreu o seguinte erro ao gravar o XML de retorno: ") + texto(e));
    }
}

// The date arrives as text and must have the form "31/01/2025 14:30:00"; anything TO_DATE rejects
// makes the whole call fail.
void CuponsPDV::registrarCancelamentoCupom(double idCupom, const QString& data, const QString& motivo,
                                           const QString& usuario) {
    try {
        pdv_.execute(QStringLiteral("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'C',"
                                    " CANCELAMENTO_DATA = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:ss'),"
                                    " CANCELAMENTO_MOTIVO = :MOTIVO, CANCELAMENTO_USER = :USUARIO,"
                                    " SITUACAO_WS_OFFLINE = 'P' WHERE ID_CUPOM = :ID_CUPOM"),
                     {{"DATA", data}, {"MOTIVO", motivo}, {"USUARIO", usuario}, {"ID_CUPOM", chave(idCupom)}});
        // The subquery asks only whether an active payment form with code 05 exists. If one does,
        // all receipts of this coupon are set back to not sent.
        pdv_.execute(QStringLiteral("UPDATE KARVO_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 0"
                                    " WHERE ID_CUPOM = :ID_CUPOM AND EXISTS (SELECT 1 FROM KARVO_PDV.FORMA_PAGAMENTO F"
                                    " WHERE F.CODIGO_FORMA_PGTO_SEFAZ = '05' AND F.ATIVO = 1)"),
                     {{"ID_CUPOM", chave(idCupom)}});
    } catch (const std::exception& e) {
        falha(texto(e));
    }
}

// A cancellation reply has the same layout as a voiding reply, so that reader does the splitting;
// the protocol is then moved to the cancellation field and cleared from the ordinary one.
TRetornoManager CuponsPDV::lerRetornoCancelamentoNFCe(const QString& retorno) const {
    TRetornoManager r;
    lerRetornoInutilizacaoNFCe(retorno, r);
    r.protocoloCancelamento = r.protocolo;
    r.protocolo.clear();
    return r;
}

// Splits the reply into protocol, code and description. "135|101|Feito" fills all three;
// "135|Feito" gives a protocol and a description with an empty code; a text without the delimiter
// becomes the description whole. Delimiters after the second stay in the description.
void CuponsPDV::lerRetornoInutilizacaoNFCe(const QString& retorno, TRetornoManager& r) const {
    const QString& d = delimitador_;
    const qsizetype a = d.isEmpty() ? -1 : retorno.indexOf(d);
    const qsizetype b = a < 0 ? -1 : retorno.indexOf(d, a + d.size());
    r.protocolo = a < 0 ? QString() : retorno.left(a);
    r.codigoRetorno = b < 0 ? QString() : retorno.mid(a + d.size(), b - a - d.size());
    r.descricaoRetorno = b >= 0 ? retorno.mid(b + d.size()) : (a >= 0 ? retorno.mid(a + d.size()) : retorno);
}

void CuponsPDV::validarRetornoInutilizacaoNFCe(const QString& retorno) const {
    // 102 is the authority's success code of a voiding: only an exception or a rejection fails.
    const QString u = retorno.toUpper();
    if (!retorno.contains(QLatin1String("EXCEPTION")) && !u.contains(QLatin1String("REJEICAO"))) return;
    QString t = retorno;
    const QString& d = delimitador_;
    // Drops the protocol and the code, so "1|2|Rejeicao: x" is thrown as "Rejeicao: x". Where a
    // delimiter is missing nothing is removed and the text stays as it is.
    for (int k = 0; k < 2 && !d.isEmpty(); ++k) {
        const qsizetype p = t.indexOf(d);
        t.remove(0, p < 0 ? 0 : p + d.size());
    }
    falha(t);
}

// The time comes from the database, so it does not depend on the workstation's clock.
QDateTime CuponsPDV::ServerDate() {
    return pdv_.scalar(QStringLiteral("SELECT SYSDATE Data FROM DUAL")).toDateTime();
}

QDateTime CuponsPDV::fDataServidor() {
    try {
        return ServerDate();
    } catch (const std::exception&) {
        // The database's own message is replaced by this fixed one. falha does not return, which
        // is why no value follows.
        falha(QStringLiteral("Erro ao buscar a Data Servidor"));
    }
}

}  // namespace edoc::pdv
