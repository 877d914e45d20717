// A coupon sent, re-sent and cancelled as a CF-e through the SAT class, with
// the coupon's processing state, the tape in colours and the cancellation's
// record.
#include "edoc/coupons/nfce/cupons_pdv.h"

#include "edoc/coupons/sat/sat.h"
#include "edoc/coupons/nfce/auxiliares_pdv.h"

#include <stdexcept>

namespace edoc::pdv {

namespace {

using aux::chave;
using aux::falha;
using aux::kTraco;
using aux::texto;

}  // namespace

// Each call makes a new TSAT, whose constructor throws while another TSAT is alive or when a
// required parameter is missing. A caller has to let one go before it asks for the next.
std::unique_ptr<TSAT> CuponsPDV::criarSAT(double idCupom) {
    return std::make_unique<TSAT>(idCupom, FtipoConexao, compartilhada_, pdv_, dbPath_);
}

// A std::exception raised inside the try does not reach the caller: its text goes to
// descricaoRetorno and to the tape. One raised by criarSAT or marcarCupomProcessamento does,
// because both run before the try.
TRetornoManager CuponsPDV::EnviarCFeSAT(double id_Cupom, FitaCupom* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                                        TTipoEnvioNFCe TipoEnvio) {
    auto log = [&](const QString& l) { RegistrarLogNFCe(l, mmFita, id_Cupom); };
    TRetornoManager resultado;
    const std::unique_ptr<TSAT> sat = criarSAT(id_Cupom);
    TNFCe cfe;
    cfe.id_NFCe = id_Cupom;
    cfe.TipoEnvio = TipoEnvio;
    log(QString());
    log(kTraco);
    log(QString::fromUtf8("Início do Envio da CFe ao SAT"));
    log(QStringLiteral(" "));
    // Marked after criarSAT, so a coupon refused for missing SAT parameters is not left in
    // processing.
    marcarCupomProcessamento(id_Cupom);
    try {
        const QVariant existe = pdv_.scalar(QStringLiteral("SELECT MAX(T.ID_CUPOM) EXISTE FROM KARVO_PDV.CUPOM_ITEM T"
                                                           " WHERE T.ID_CUPOM = :P_ID_CUPOM AND T.ICMS_CST = '900'"),
                                            {{"P_ID_CUPOM", chave(id_Cupom)}});
        log(QStringLiteral("   Enviando arquivo..."));
        if (!parametrosAbertos_) abreParametrosNFCe(empresaParametros_, pdvParametros_);
        // MAX without GROUP BY gives one row even when nothing matches, so a null means that no
        // item has CST 900 and passes 0; otherwise 1 is passed.
        resultado = sat->enviarCFESat(existe.isNull() ? 0 : 1, cfe, parametrosNFCe_, mmFita);
        log(QStringLiteral("   Aguardando retorno do SAT..."));
        log(QStringLiteral("   Processando retorno do SAT..."));
        const QString& s = resultado.situacao;
        // "A" is green. "R" and "C" are green too unless the emission form's code is 1, and
        // whatever else comes back is red: "R" with code 2 prints green, with code 1 red.
        if (s == u"A") {
            estilo(mmFita, CorFita::Verde, true);
            log(QStringLiteral("   Autorizado o uso da CFe"));
        } else if (FormaEmissaoSelecionada.codigo == 1 || (s != u"R" && s != u"C")) {
            estilo(mmFita, CorFita::Vermelho, true);
            log(QStringLiteral("   ") + resultado.descricaoRetorno);
        } else {
            estilo(mmFita, CorFita::Verde, true);
            log(QStringLiteral("   ") + resultado.descricaoRetorno);
        }
        estilo(mmFita, CorFita::Preto, false);
    } catch (const std::exception& e) {
        // Writing to the tape can throw as well; that second failure is dropped so that the method
        // still returns its result.
        try {
            const QString erro = texto(e);
            resultado.descricaoRetorno = erro;
            estilo(mmFita, CorFita::Vermelho, true);
            log(QStringLiteral("   ") + erro);
        } catch (...) {
        }
    }
    // Repeated for the path through the catch, which leaves the tape red.
    estilo(mmFita, CorFita::Preto, false);
    log(QStringLiteral(" "));
    log(QString::fromUtf8("Término do Envio da CFe ao SAT"));
    log(kTraco);
    return resultado;
}

bool CuponsPDV::ReenviarCFe(double idCupom, FitaCupom* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                            const QString& UserName, TTipoEnvioNFCe TipoEnvio) {
    (void)UserName;
    (void)TipoEnvio;
    auto log = [&](const QString& l) { RegistrarLogNFCe(l, mmFita, idCupom); };
    // Read before the query, because ConsultarCFeSAT writes the new state to the coupon and the
    // old one is compared below.
    const QVariantMap cupom = abrirCupom(idCupom);
    TRetornoManager r;
    try {
        // Kept inside the try so that this TSAT is destroyed before EnviarCFeSAT creates its own;
        // if it were still alive, the second one would be refused.
        const std::unique_ptr<TSAT> sat = criarSAT(idCupom);
        r = sat->ConsultarCFeSAT();
    } catch (const TRegistroNaoEncontrado&) {
        r = TRetornoManager();
    } catch (const std::exception& e) {
        // Only a coupon unknown to the SAT goes on to be sent. Another failed query leaves its
        // outcome open, so the method ends here without sending.
        falha(texto(e));
    }
    const QString situacao = cupom.value("SITUACAO").toString();
    if (r.situacao == u"A" || r.situacao == u"C") {
        log(QString::fromUtf8("Atualização realizada!"));
        log(r.descricaoRetorno);
        // The coupon is opened again only when the query brought a state other than the one read
        // at the start.
        if (situacao != r.situacao) abrirCupom(idCupom);
        return true;
    }
    if (situacao == u"P") marcarCupomDigitacao(idCupom);
    // The console's own sending, when one is set, takes the place of the direct one; after either,
    // the answer is read from r.
    if (envioCFeConsole) envioCFeConsole(idCupom, mmFita, FormaEmissaoSelecionada, TTipoEnvioNFCe::TeCFE, r);
    else r = EnviarCFeSAT(idCupom, mmFita, FormaEmissaoSelecionada, TTipoEnvioNFCe::TeCFE);
    return r.situacao == u"A";
}

void CuponsPDV::CancelarCFe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa,
                            FitaCupom* mmFita, const QString& UserName, TTipoEnvioNFCe TipoEnvio) {
    (void)TipoEnvio;
    auto log = [&](const QString& l) { RegistrarLogNFCe(l, mmFita, id_Cupom); };
    const std::unique_ptr<TSAT> sat = criarSAT(id_Cupom);
    log(kTraco);
    log(QStringLiteral("Cancelando CFe..."));
    bool abortar = false;
    const QVariantMap cupom = abrirCancelamentoCupom(id_Cupom);
    // The state comes from the coupon's record, not from the SAT. Outside "A" nothing is posted
    // and abortar stays false, so the method ends normally after the notice.
    if (cupom.value("SITUACAO").toString() != u"A") {
        console_->aviso(
            QString::fromUtf8("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"));
        estilo(mmFita, CorFita::Preto, false);
    } else {
        abortar = cancelarConfirmando(id_Cupom, mmFita, QStringLiteral("CFe"), Justificativa, UserName, [&] {
            // Counts as confirmed only with situacao "C", which CancelarCFESAT sets for status
            // 07000; the SAT's text goes along in both cases.
            const TRetornoManager m = sat->CancelarCFESAT(chave_Acesso, QStringLiteral("Cancelamento da CFe."));
            return Confirmacao{m.situacao == u"C", m.descricaoRetorno, chave_Acesso, std::nullopt};
        });
        estilo(mmFita, CorFita::Preto, false);
    }
    log(kTraco);
    // Thrown last, so that the colour is reset and the closing rule is on the tape first.
    if (abortar) throw AbortoSilencioso();
}

}  // namespace edoc::pdv
