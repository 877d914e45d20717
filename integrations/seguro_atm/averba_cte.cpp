/*
 * Sends a CTE's XML to its insurer's service and turns the answer into a TXMLAverbacao. AverbaCTe
 * loads the insurer's settings and the XML with LeDadosAverbacao, decrypts the password, makes the
 * call and hands the answer to LeRetornoAverbacao. Having no insurer or no web service is reported
 * through tipoRetorno, while a missing address, a failed decryption or call and an unreadable
 * answer throw. instala() registers the client through which other code reaches this.
 */
#include "integrations/seguro_atm/averba_cte.h"

#include "integrations/conexao.h"
#include "integrations/seguro_atm/atm_web_svr.h"

#include "secrets/secret.h"

#include <hostdb/hostdb.h>

#include <net/http.h>
#include <net/soap.h>

#include <memory>
#include <stdexcept>

namespace integracao::seguro_atm {

using edoc::seguro::TXMLAverbacao;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Being noreturn, it lets a function end in a call to it without a return statement.
[[noreturn]] void erro(const QString& m) { throw std::runtime_error(m.toStdString()); }

// The first child of that name, without case; null when none.
const net::soap::Element* filho(const net::soap::Element& e, const QString& n) {
    for (const net::soap::Element& f : e.children)
        if (f.name.compare(n, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// The trimmed text at a path of children ("PROTOCOLO/DATA"); empty when absent.
QString texto(const net::soap::Element& e, const QString& caminho) {
    // The walk starts at the element itself and goes down one child per path part. A missing
    // element and an empty one both yield empty text, so callers cannot tell them apart.
    const net::soap::Element* n = &e;
    for (const QString& parte : caminho.split(u'/')) {
        n = filho(*n, parte);
        if (!n) return {};
    }
    return n->text.trimmed();
}

}  // namespace

TEnvioAverbacao LeDadosAverbacao(hostdb::Session& s, double id_cte) {
    // A null SITUACAO_AVERBACAO counts as 'P' and so passes the filter. Several insurance rows may
    // qualify, but only the first is read, which is the one with the lowest ID_CTE_SEGURO.
    auto q = s.prepare(QStringLiteral(
        "SELECT G.UTILIZA_WEB_SERVICE, G.USUARIO_WEB_SERVICE, G.SENHA_WEB_SERVICE, G.CODIGO_ATM, C.ARQUIVO_CTE, "
        "       C.XML_CANCELAMENTO, G.ENDERECO_WEB_SERVICE, G.NOME_SEGURADORA "
        "  FROM KARVO_FIS.CTE C "
        "  JOIN KARVO_FIS.CTE_SEGURO S ON S.ID_CTE = C.ID_CTE "
        "  JOIN KARVO_FIS.SEGURADORA G ON G.ID_SEGURADORA = S.ID_SEGURADORA "
        " WHERE C.ID_CTE = :id AND C.TIPO_CTE = 0 AND S.RESPONSAVEL_SEGURO = 4 "
        "   AND NVL(S.SITUACAO_AVERBACAO, 'P') <> 'C' "
        " ORDER BY S.ID_CTE_SEGURO"));
    q->bind(QStringLiteral("id"), id_cte);
    q->execute();
    TEnvioAverbacao e;
    // With no row, retorno keeps its default instead of the 1 or 0 set below; AverbaCTe tests it
    // for -1 to report that there is no insurer.
    if (!q->next()) return e;
    e.utilizaWebService = q->value(0).toInt() == 1;
    e.usuario = q->value(1).toString();
    e.senha = q->value(2).toString();
    e.codAtm = q->value(3).toString();
    e.xmlCte = q->value(4).toString();
    e.xmlCteCancel = q->value(5).toString();
    e.retorno = e.utilizaWebService ? 1 : 0;
    e.endereco = q->value(6).toString();
    e.seguradora = q->value(7).toString();
    return e;
}

TXMLAverbacao LeRetornoAverbacao(const QString& xml) {
    TXMLAverbacao r;
    r.XML = xml;
    const QString maiusculo = xml.toUpper();
    // The kind of answer is decided on an upper-case copy, so the case of the tags does not
    // matter. AVERBADO is tested before TESTE, and an answer with neither is handled as an error.
    const char* tipo = maiusculo.contains(u8("<AVERBADO>")) ? "AVERBADO"
                       : maiusculo.contains(u8("<TESTE>"))  ? "TESTE"
                                                            : "ERRO";
    net::soap::Element raiz;
    QString motivo;
    if (!net::soap::readDocument(xml, raiz, &motivo))
        erro(u8("A resposta da seguradora não é um XML aceito: ") + motivo);
    const net::soap::Element* no = filho(raiz, u8(tipo));
    if (!no) erro(u8("A resposta da seguradora não traz o nó ") + u8(tipo) + u8(": ") + xml.left(300));
    r.NumDoc = texto(*no, u8("NUMDOC"));
    r.SerieDoc = texto(*no, u8("SERIEDOC"));
    r.FilialDoc = texto(*no, u8("FILIALDOC"));
    r.CNPJEmissor = texto(*no, u8("CNPJEMISSOR"));
    // The same three reads serve two places: an empty base gives "PROTOCOLO/DATA", and
    // "ERRODETALHE/" gives "ERRODETALHE/PROTOCOLO/DATA".
    const auto protocolo = [&](const QString& base) {
        r.DataAverbacao = texto(*no, base + u8("PROTOCOLO/DATA"));
        r.HoraAverbacao = texto(*no, base + u8("PROTOCOLO/HORA"));
        r.ProtocoloAverbacao = texto(*no, base + u8("PROTOCOLO/PROTOCOLONUMERO"));
    };
    // Accepted and test answers finish here, leaving the error fields at their defaults.
    if (qstrcmp(tipo, "ERRO") != 0) {
        protocolo(QString());
        r.tipoRetorno = qstrcmp(tipo, "AVERBADO") == 0 ? edoc::seguro::trAverbado : edoc::seguro::trTeste;
        return r;
    }
    r.CodigoErro = texto(*no, u8("ERRODETALHE/CODIGO"));
    r.ValorEnviado = texto(*no, u8("ERRODETALHE/VALORENVIADO"));
    r.ValorEsperado = texto(*no, u8("ERRODETALHE/VALORESPERADO"));
    r.Limite = texto(*no, u8("ERRODETALHE/LIMITE"));
    r.DescCompletaErro = texto(*no, u8("ERRODETALHE/DESCCOMPLETA"));
    r.tipoRetorno = edoc::seguro::trErroAverbacao;
    // "001": the document was endorsed before; the detail holds its protocol.
    if (r.CodigoErro == u8("001")) {
        protocolo(u8("ERRODETALHE/"));
        // The error code and description read above stay filled, so callers must judge the outcome
        // by tipoRetorno and not by whether CodigoErro is empty.
        r.tipoRetorno = edoc::seguro::trAverbado;
    }
    return r;
}

TXMLAverbacao AverbaCTe(hostdb::Session& s, int operacao, double id_cte) {
    const TEnvioAverbacao envio = LeDadosAverbacao(s, id_cte);
    TXMLAverbacao r;
    // This comes before the checks of address and password, so an insurer that does not use the
    // service needs neither.
    if (!envio.utilizaWebService) {
        r.tipoRetorno = envio.retorno == -1 ? edoc::seguro::trNaoPossuiSeguradora
                                            : edoc::seguro::trNaoUtilizaWebService;
        return r;
    }
    // Any other operation returns the default result without contacting the insurer.
    if (operacao != edoc::seguro::kOperacaoAverbacao && operacao != edoc::seguro::kOperacaoCancelamento) return r;
    const QString xml = operacao == edoc::seguro::kOperacaoAverbacao ? envio.xmlCte : envio.xmlCteCancel;
    // GetATMWebSvrPortType also refuses an empty address, but only here can the message name the
    // insurer whose record has to be completed.
    if (envio.endereco.trimmed().isEmpty())
        erro(u8("A seguradora ") + envio.seguradora +
             u8(" não tem o endereço do serviço de averbação cadastrado: informe-o no cadastro da seguradora."));
    QString senha;
    // An empty stored password is not decrypted and is sent as empty text.
    if (!envio.senha.isEmpty()) {
        try {
            senha = edoc::decryptSecret(edoc::secretKey(s.path()), envio.senha);
        } catch (const std::exception&) {
            erro(u8("Não foi possível decifrar a senha da seguradora ") + envio.seguradora +
                 u8(": verifique a chave de criptografia das configurações."));
        }
    }
    auto servico = GetATMWebSvrPortType(false, envio.endereco);
    // Both limits must be set before averbaCTe, because chama copies them into the call.
    servico->timeoutMs = limiteIntegracaoMs(s.path());
    servico->maxReplyBytes = limiteRespostaBytes(s.path());
    try {
        // The answer is parsed inside the try as well, so a malformed reply is reported with the
        // insurer's name and address just like a failed connection.
        return LeRetornoAverbacao(servico->averbaCTe(envio.usuario, senha, envio.codAtm, xml));
    } catch (const std::exception& e) {
        erro(u8("o serviço de averbação da seguradora ") + envio.seguradora + u8(" (") + net::shownUrl(envio.endereco) +
             u8(") falhou: ") + QString::fromUtf8(e.what()));
    }
}

namespace {

class ClienteATM final : public edoc::seguro::ClienteAverbacao {
public:
    TXMLAverbacao AverbaCTe(hostdb::Session& s, int operacao, double id_cte) override {
        // The qualification is needed: inside the class the plain name finds this method, not the
        // free function.
        return seguro_atm::AverbaCTe(s, operacao, id_cte);
    }
};

}  // namespace

void instala() { edoc::seguro::registraClienteAverbacao(std::make_unique<ClienteATM>()); }

}  // namespace integracao::seguro_atm
