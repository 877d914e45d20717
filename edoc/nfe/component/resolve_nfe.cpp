#include "edoc/nfe/component/resolve_nfe.h"

#include "edoc/shared/retornos_sefaz.h"

#include <hostdb/hostdb.h>

#include <QDir>
#include <QFile>

namespace edoc::nfe {

ResolveNFe::ResolveNFe(hostdb::Session& s, ComponenteNFe& componente, TransmissaoNFe& transmissao,
                       ConsoleResolve console)
    : s_(s), componente_(componente), transmissao_(transmissao), console_(std::move(console)) {}

void ResolveNFe::log(const QString& t, CorLog c) const {
    if (console_.log) console_.log(t, c);
}

void ResolveNFe::gravarXml(double id, const QString& chave) {
    const QString atual =
        s_.scalar(QStringLiteral("SELECT ARQUIVO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                  {{QStringLiteral("ID"), id}})
            .toString();
    if (!atual.isEmpty() || chave.isEmpty()) return;
    QFile f(QDir(componente_.DiretorioXmlDestinatario()).filePath(chave + QStringLiteral("-nfe.xml")));
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
    transmissao_.notas().gravarXmlNFe(id, QString::fromUtf8(f.readAll()));
}

TRetornoManager ResolveNFe::consultarNFe(const QString& chave, double id) {
    const QString resposta = componente_.ConsultarNF(chave);
    TRetornoManager sefaz;
    try {
        lerRetornoDocumento(resposta, sefaz);
    } catch (const std::exception&) {
        // Not XML: the status, protocol, key and reason between their markers.
        sefaz = TRetornoManager{};
        sefaz.situacao = extrairEntreMarcas(resposta, QStringLiteral("<cStat"), QStringLiteral("</cStat"));
        sefaz.protocolo = extrairEntreMarcas(resposta, QStringLiteral("<nProt"), QStringLiteral("</nProt"));
        sefaz.chaveAcesso = extrairEntreMarcas(resposta, QStringLiteral("<chNFe"), QStringLiteral("</chNFe"));
        sefaz.descricaoSituacao = extrairEntreMarcas(resposta, QStringLiteral("<xMotivo"), QStringLiteral("</xMotivo"));
        for (QString* campo : {&sefaz.situacao, &sefaz.protocolo, &sefaz.chaveAcesso, &sefaz.descricaoSituacao})
            if (campo->startsWith(QLatin1Char('>'))) campo->remove(0, 1);
    }
    if (sefaz.chaveAcesso.isEmpty()) sefaz.chaveAcesso = chave;
    TRetornoManager r;
    montarRetornoDocumento(sefaz, id,
                           [this](const QString& letra) { return transmissao_.notas().descricaoSituacao(letra); }, r);
    return r;
}

TRetornoManager ResolveNFe::resolverNFe(double id, const QString& chave, TRetornoManager retorno) {
    try {
        const QString sit = retorno.situacao.toUpper();
        if (sit == QLatin1String("P") || sit.isEmpty() || sit == QLatin1String("REGISTRADA") ||
            sit == QLatin1String("ENVIADA") || sit == QLatin1String("RECEBIDA")) {
            log(QString::fromUtf8("Setando parâmetros ..."));
            log(QStringLiteral("Resolvendo NFe..."));
            TRetornoManager sefaz = retorno;
            sefaz.situacao = retorno.codigoRetorno;
            sefaz.descricaoSituacao = retorno.descricaoRetorno;
            if (sefaz.chaveAcesso.isEmpty()) sefaz.chaveAcesso = chave;
            TRetornoManager completo;
            transmissao_.processarRetornoManager(id, sefaz, console_.modoAtual ? console_.modoAtual() : QString(),
                                                 completo);
            retorno = completo;
        }
        log(QStringLiteral("Processando retorno..."));
        transmissao_.aplicarRetornoNFe(retorno, false);
        log(QStringLiteral("NFe ") + retorno.numero_documento + QStringLiteral(" - ") + retorno.codigoRetorno +
                QStringLiteral(" - ") + retorno.descricaoRetorno,
            retorno.situacao == QLatin1String("A") ? CorLog::Verde : CorLog::Vermelho);
    } catch (const std::exception& e) {
        log(QString::fromUtf8(e.what()), CorLog::Vermelho);
    }
    return retorno;
}

bool ResolveNFe::resolverLote(const std::vector<NotaResolve>& notas) {
    const NotaResolve& atual = notas.front();
    if (atual.numero_recibo.isEmpty() || atual.situacao != QLatin1String("P")) return false;
    bool confirmado = false;
    try {
        auto q = s_.prepare(QStringLiteral(
            "SELECT count(1)over() qtde_nfe, numero_recibo, chave_acesso_nfe chave_acesso, id_nota_fiscal, situacao, "
            "arquivo_nfe, numero_documento FROM KARVO_NFE.NOTA_FISCAL WHERE NUMERO_RECIBO = :P_RECIBO"));
        q->bind(QStringLiteral("P_RECIBO"), atual.numero_recibo);
        q->execute();
        std::vector<NotaResolve> doRecibo;
        int quantidade = 0;
        while (q->next()) {
            quantidade = q->value(0).toInt();
            doRecibo.push_back({q->value(3).toDouble(), q->value(2).toString(), q->value(4).toString(),
                                q->value(1).toString(), q->value(5).toString(), q->value(6).toString()});
        }
        q.reset();
        if (quantidade <= 1) return false;
        TRetornoRecibo recibo;
        lerRetornoLote(componente_.ConsultarRecibo(atual.numero_recibo), quantidade, recibo);
        if (recibo.cStat != QLatin1String("104")) return false;
        if (!console_.confirmar || !console_.confirmar(QString::fromUtf8(
                                       "Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?")))
            return false;
        confirmado = true;
        for (const TRetornoManager& protocolo : recibo.protNFe) {
            for (const NotaResolve& n : doRecibo) {
                if (n.chave_acesso != protocolo.chaveAcesso || n.situacao != QLatin1String("P")) continue;
                TRetornoManager r;
                montarRetornoDocumento(
                    protocolo, n.id_nota_fiscal,
                    [this](const QString& letra) { return transmissao_.notas().descricaoSituacao(letra); }, r);
                resolverNFe(n.id_nota_fiscal, n.chave_acesso, r);
                gravarXml(n.id_nota_fiscal, n.chave_acesso);
            }
        }
    } catch (const std::exception&) {
        // Silent: before the user agreed the notes go one by one.
    }
    return confirmado;
}

bool ResolveNFe::resolverNFeFacade(const std::vector<NotaResolve>& notas) {
    if (console_.limparLog) console_.limparLog();
    if (console_.modoNormal && !console_.modoNormal()) {
        if (console_.aviso) console_.aviso(QString::fromUtf8("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        return false;
    }
    const bool lote = !notas.empty() && resolverLote(notas);
    if (!lote) {
        if (console_.validarSelecao && !console_.validarSelecao()) return false;
        try {
            for (const NotaResolve& n : notas) {
                if (!n.chave_acesso.trimmed().isEmpty()) {
                    log(QStringLiteral("Consultando NFe ..."));
                    const TRetornoManager r = consultarNFe(n.chave_acesso, n.id_nota_fiscal);
                    resolverNFe(n.id_nota_fiscal, n.chave_acesso, r);
                    gravarXml(n.id_nota_fiscal, n.chave_acesso);
                } else {
                    log(QStringLiteral("Resolvendo NFe..."));
                    transmissao_.notas().setarNFeDigitacao(n.id_nota_fiscal);
                    log(QStringLiteral("NFe Resolvida!!"));
                }
                log(QString());
            }
        } catch (const std::exception& e) {
            if (console_.remarcar) console_.remarcar();
            log(QString::fromUtf8(e.what()), CorLog::Vermelho);
        }
    }
    try {
        if (console_.remarcar) console_.remarcar();
    } catch (const std::exception& e) {
        log(QString::fromUtf8(e.what()), CorLog::Vermelho);
    }
    return true;
}

}  // namespace edoc::nfe
