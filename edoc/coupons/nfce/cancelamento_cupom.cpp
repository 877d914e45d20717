// The cancellation of an authorised coupon at the manager, recorded in the
// coupon inside one transaction, and the voiding of unused coupon numbers.
#include "edoc/coupons/nfce/cupons_pdv.h"

#include "edoc/coupons/nfce/auxiliares_pdv.h"
#include "edoc/manager_client/retornos_manager.h"

#include <QRegularExpression>

namespace edoc::pdv {

namespace {

using aux::chave;
using aux::codifica;
using aux::falha;
using aux::kTraco;
using aux::texto;

bool soDigitos(const QString& t) {
    // The pattern needs at least one digit, so an empty series or number is refused by
    // inutilizarNoManager just like one with letters.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(t).hasMatch();
}

}  // namespace

// Loads the coupon's row and keeps it with its id, so that the send and the protocol write can
// reuse it without a second query. When no row is found the map is empty but the id is still
// remembered, which is why gravarProtocoloCancelamentoCupom also tests for an empty map.
QVariantMap CuponsPDV::abrirCancelamentoCupom(double idCupom) {
    const QVariantMap m = aux::primeiraLinha(pdv_,
                                             QStringLiteral("SELECT CANCELAMENTO_DATA, SITUACAO, CANCELAMENTO_MOTIVO,"
                                                            " NUMERO_CUPOM, DATA_EMISSAO, CHAVE_ACESSO, ID_CUPOM"
                                                            "  FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"),
                                             {{"P_ID_CUPOM", chave(idCupom)}});
    cancelamentoAtual_ = m;
    idCancelamentoAtual_ = idCupom;
    return m;
}

// Counts the closings of the coupon's own terminal dated at or after the coupon's creation. A
// coupon created at 10:00 with a closing at 18:00 gives true; a closing at 09:00 of the same day
// does not count.
bool CuponsPDV::caixaFechadoCupom(double idCupom) {
    return pdv_
               .scalar(QStringLiteral("SELECT COUNT(1) FECHAMENTO"
                                      "  FROM KARVO_PDV.FECHAMENTO F, KARVO_PDV.CUPOM C"
                                      " WHERE F.DATA_FECHAMENTO >= C.CRIACAO_DATA"
                                      "   AND F.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV"
                                      "   AND C.ID_CUPOM = :ID_CUPOM"),
                       {{"ID_CUPOM", chave(idCupom)}})
               .toInt() > 0;
}

TRetornoManager CuponsPDV::cancelarNoManager(const QString&, const QString& justificativa, TTipoEnvioNFCe tipo,
                                             double idCupom) {
    // The key sent is the coupon row's, not the one given.
    if (idCancelamentoAtual_ != idCupom) abrirCancelamentoCupom(idCupom);
    // The CNPJ and the group of the form come from these parameters, so they are opened here when
    // no earlier call has done it, with the company and terminal last remembered.
    if (!parametrosAbertos_) abreParametrosNFCe(empresaParametros_, pdvParametros_);
    // Each value percent-encoded (the manager decodes them): a "&" or "=" in
    // the reason stays text instead of adding or replacing a field.
    const QStringList campos = {
        QStringLiteral("ChaveNota=") + codifica(cancelamentoAtual_.value("CHAVE_ACESSO").toString()) +
            QStringLiteral("&Justificativa=") + codifica(justificativa),
        QStringLiteral("CNPJ=") + codifica(parametrosNFCe_.value("CNPJ").toString()),
        QStringLiteral("Grupo=") + codifica(parametrosNFCe_.value("EDOC_GRUPO").toString())};
    const QString caminho = QStringLiteral("/ManagerAPIWeb/") + kindPath(tipo) + QStringLiteral("/cancela");
    const QString r = manager_->post(caminho, campos);
    // Runs before the reply is parsed, so that a reply it raises on is not read as a cancellation
    // result.
    validaException(r);
    TRetornoManager lido = lerRetornoCancelamentoNFCe(r);
    // Unreadable: the consult that follows decides, the red line says why.
    if (edoc::manager::respostaIlegivel(r))
        lido.descricaoRetorno =
            edoc::manager::textoRespostaIlegivel(QStringLiteral("O Manager eDoc"),
                                                 QStringLiteral("ao cancelamento da ") +
                                                     (tipo == TTipoEnvioNFCe::teNFCE ? QStringLiteral("NFC-e")
                                                                                     : QStringLiteral("NF-e")),
                                                 caminho, r) +
            QStringLiteral(" Nada foi registrado como cancelado.");
    return lido;
}

// Stores the protocol and ends the transaction. Anything written earlier in the same transaction
// becomes permanent here, so a new write that belongs to the cancellation must come before this
// call.
void CuponsPDV::gravarProtocoloCancelamentoCupom(const QString&, const QString& protocolo, double idCupom) {
    if (idCancelamentoAtual_ != idCupom || cancelamentoAtual_.isEmpty()) abrirCancelamentoCupom(idCupom);
    // The block's COMMIT: it commits the cancellation's transaction too.
    pdv_.execute(QStringLiteral(" UPDATE KARVO_PDV.CUPOM      SET KARVO_PDV.CUPOM.CANCELAMENTO_PROTOCOLO ="
                                " :CANCELAMENTO_PROTOCOLO     WHERE KARVO_PDV.CUPOM.ID_CUPOM  = :P_ID_CUPOM"),
                 {{"CANCELAMENTO_PROTOCOLO", protocolo}, {"P_ID_CUPOM", chave(idCupom)}});
    pdv_.commit();
}

// Records the cancellation, with the protocol when there is one. With a protocol the transaction
// is already committed on return; without one it is left open and the caller has to commit it.
void CuponsPDV::registrarCancelamentoConfirmado(double idCupom, const QString& data, const QString& motivo,
                                                const QString& usuario, const QString& chaveCupom,
                                                const std::optional<QString>& protocolo) {
    if (!pdv_.inTransaction()) pdv_.begin();
    // Must precede the protocol: the commit in gravarProtocoloCancelamentoCupom then covers both
    // writes, and an error in either of them leaves neither behind.
    registrarCancelamentoCupom(idCupom, data, motivo, usuario);
    if (protocolo) gravarProtocoloCancelamentoCupom(chaveCupom, *protocolo, idCupom);
}

// Returns true only when an error was caught and shown. A refusal by the manager returns false, as
// success does, because the tape already tells the user; CancelarNFCe turns true into an
// AbortoSilencioso.
bool CuponsPDV::cancelarConfirmando(double idCupom, FitaCupom* mmFita, const QString& documento,
                                    const QString& justificativa, const QString& usuario,
                                    const std::function<Confirmacao()>& pedir) {
    auto log = [&](const QString& l) { RegistrarLogNFCe(l, mmFita, idCupom); };
    try {
        // Tested before pedir, so a coupon whose till is closed never causes a request to the
        // manager. The error goes to the handler below, which shows it and writes it on the tape.
        if (caixaFechadoCupom(idCupom)) falha(QString::fromUtf8("Fechamento de caixa já realizado."));
        const QString data = fDataServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // The peer is asked with no write of ours pending: other sessions
        // write on meanwhile, and a peer that never answers leaves no lock
        // behind. What it confirms is recorded after.
        const Confirmacao c = pedir();
        if (!c.confirmado) {
            estilo(mmFita, CorFita::Vermelho, true);
            log(QStringLiteral("   ") + c.texto);
            if (pdv_.inTransaction()) pdv_.rollback();
        } else {
            registrarCancelamentoConfirmado(idCupom, data, justificativa, usuario, c.chave, c.protocolo);
            estilo(mmFita, CorFita::Verde, true);
            log(QStringLiteral("   Evento Registrado e Vinculado a ") + documento + QStringLiteral("!"));
            // The commit is conditional because the path with a protocol has already committed;
            // only a confirmation without one still has a transaction open at this point.
            if (pdv_.inTransaction()) pdv_.commit();
        }
    } catch (const std::exception& e) {
        const QString erro = texto(e);
        console_->erro(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + erro);
        if (pdv_.inTransaction()) pdv_.rollback();
        estilo(mmFita, CorFita::Vermelho, true);
        log(QStringLiteral("   ") + erro);
        return true;
    }
    return false;
}

// Cancels only a coupon whose stored status is "A"; with another status, or with no row at all,
// the user gets a notice and no request is made. In each case the tape is closed with its rule
// before the method ends or raises.
void CuponsPDV::CancelarNFCe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa,
                             FitaCupom* mmFita, const QString& UserName, TTipoEnvioNFCe TipoEnvio) {
    auto log = [&](const QString& l) { RegistrarLogNFCe(l, mmFita, id_Cupom); };
    const QString tipoTexto = TipoEnvio == TTipoEnvioNFCe::teNFCE ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    log(kTraco);
    log(QStringLiteral("Cancelando ") + tipoTexto + QStringLiteral("..."));
    bool abortar = false;
    const QVariantMap cupom = abrirCancelamentoCupom(id_Cupom);
    if (cupom.value("SITUACAO").toString() != u"A") {
        console_->aviso(QString::fromUtf8("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor "
                                          "eletrônica na situação \"Autorizada\"!"));
    } else {
        abortar = cancelarConfirmando(id_Cupom, mmFita, tipoTexto, Justificativa, UserName, [&] {
            TRetornoManager r = cancelarNoManager(chave_Acesso, Justificativa, TipoEnvio, id_Cupom);
            // The text of the cancellation reply is saved first, because the consult below
            // replaces the whole of r. Without this copy the red line would show the consult's
            // text instead of the manager's answer to the cancellation.
            const QString t = r.descricaoRetorno;
            // For these kinds the outcome rests on a fresh consult by key, not on the cancellation
            // reply. If the reply sounds positive but the consult still gives "A", the coupon is
            // treated as not confirmed.
            if (TipoEnvio == TTipoEnvioNFCe::teNFCE || TipoEnvio == TTipoEnvioNFCe::TeNFE)
                consultarAutorizacaoPorChave(cupom.value("CHAVE_ACESSO").toString(),
                                             TipoEnvio != TTipoEnvioNFCe::teNFCE, r, id_Cupom);
            return Confirmacao{r.situacao == u"C", t, cupom.value("CHAVE_ACESSO").toString(), r.protocoloCancelamento};
        });
    }
    // Puts the tape back to plain black, since the step above may have left it red or green and
    // bold, and the closing rule would take that style.
    estilo(mmFita, CorFita::Preto, false);
    log(kTraco);
    // Raised last, so that the tape is complete before the caller's flow is cut.
    if (abortar) throw AbortoSilencioso();
}

QString CuponsPDV::inutilizarNoManager(const QString& serie, const QString& numeroInicial, const QString& numeroFinal,
                                       const QString& motivo, TTipoEnvioNFCe tipo) {
    // Only digits reach the form: anything else would be another request.
    if (!soDigitos(serie) || !soDigitos(numeroInicial) || !soDigitos(numeroFinal))
        falha(QString::fromUtf8("Atenção! Série e números da inutilização devem conter somente dígitos!"));
    if (!parametrosAbertos_) abreParametrosNFCe(empresaParametros_, pdvParametros_);
    // The year goes as two digits taken from the server's date: 2031 % 100 gives "31", and 2005 %
    // 100 gives 5, padded to "05".
    const QString ano = QString::number(ServerDate().date().year() % 100).rightJustified(2, u'0');
    const std::pair<const char*, QString> valores[] = {{"Ano", ano},
                                                       {"Serie", serie},
                                                       {"NFIni", numeroInicial},
                                                       {"NFFin", numeroFinal},
                                                       {"CNPJ", parametrosNFCe_.value("CNPJ").toString()},
                                                       {"Justificativa", motivo}};
    QStringList campos;
    // A field with an empty value is left out of the form altogether instead of being sent as
    // "Name=". Series and numbers cannot be empty here, so this concerns the CNPJ and the reason.
    for (const auto& [nome, valor] : valores)
        if (!valor.isEmpty()) campos << QLatin1String(nome) + u'=' + codifica(valor);
    return manager_->post(QStringLiteral("/ManagerAPIWeb/") + kindPath(tipo) + QStringLiteral("/inutiliza"), campos);
}

// Sends the request, then parses the reply into r and keeps the raw text beside it. With
// MostrarExcecao the reply is validated last; if that raises, the caller gets the exception and no
// result, otherwise it must judge the outcome from r.
TRetornoManager CuponsPDV::InutilizarNFCe(const QString& Serie, const QString& NotaIni, const QString& NotaFin,
                                          const QString& motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio) {
    const QString x = inutilizarNoManager(Serie, NotaIni, NotaFin, motivo, TipoEnvio);
    TRetornoManager r;
    lerRetornoInutilizacaoNFCe(x, r);
    r.retorno_completo = x;
    if (MostrarExcecao) validarRetornoInutilizacaoNFCe(x);
    return r;
}

}  // namespace edoc::pdv
