// The shipments handed to trip monitoring and traceability after a send or
// a cancellation, through the registered clients.
#include "shipments/after_send/integracoes_romaneio.h"

#include "integrations/clientes/clientes_integracao.h"

#include <hostdb/hostdb.h>

#include <algorithm>

namespace edoc::romaneio {

namespace {

// Shipment columns shared by both monitoring queries; %1 the shipments' filter.
const char* const kRomaneios = R"(/*9038*/
SELECT %2,
       CASE WHEN NVL(R.TRANSBORDO_CARGA, 0) = 1 THEN R.SEQUENCIAL_ROMANEIO_MESTRE ELSE R.SEQUENCIAL_ROMANEIO END
       SEQUENCIAL_ROMANEIO,
       R.POSSUI_ROMANEIO_TRANSBORDO,
       (SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
           AND NVL(S.SITUACAO, 'G') = 'G') POSSUI_NOTA_PENDENTES,
       (SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
           AND NVL(S.SITUACAO, 'G') = 'I') POSSUI_NOTA_APROVADAS,
       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO, R.PROTOCOLO_ENVIO_MONI
  FROM KARVO_VEN.ROMANEIO R
  %1
 ORDER BY R.SEQUENCIAL_ROMANEIO)";

// One row of kRomaneios. For a transshipment part, romaneio holds the master's key while the
// counts and the status are still the part's own; porViagem brings them together.
struct Romaneio {
    int utiliza = 0;
    double romaneio = 0;
    int pendentes = 0, aprovadas = 0;
    QString status;
    QVariant protocolo;
};

std::vector<Romaneio> romaneios(hostdb::Session& s, const QString& utiliza, const QString& filtro) {
    // The two-argument arg() fills both places in one pass: filtro goes to %1 and utiliza to %2,
    // although %2 comes first in the text.
    auto q = s.prepare(QString::fromUtf8(kRomaneios).arg(filtro, utiliza));
    q->execute();
    std::vector<Romaneio> r;
    // Column 2 is skipped. The pending count takes in notes without a situation, as the query
    // reads null as 'G'.
    while (q->next())
        r.push_back({int(q->value(0).toLongLong()), q->value(1).toDouble(), int(q->value(3).toLongLong()),
                     int(q->value(4).toLongLong()), q->value(5).toString(), q->value(6)});
    return r;
}

QString numero(double v) { return QString::number(v, 'f', 0); }

// A status read as a number, 0 when it is not one.
bool statusZero(const QString& status) {
    // Text that is not a number gives false: "0" and " 0.0 " pass, while "P" and an empty status
    // do not.
    bool ok = false;
    const double v = status.trimmed().toDouble(&ok);
    return ok && v == 0;
}

const QString kSemMonitoramento = QString::fromUtf8("Integração de monitoramento de viagens não disponível nesta instalação.");

}  // namespace

// The shipments are filtered by the parameters of their own company; codigoEmpresa is only handed
// on to the client. Key 14 must be filled by the caller beforehand.
void IntegracoesRomaneio::enviarMonitoramentoViagens(int codigoEmpresa) {
    const auto lista = romaneios(
        s_, QStringLiteral("NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA"),
        QStringLiteral("JOIN KARVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
                       "WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 14) "
                       "AND NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) = 1 AND P.LAYOUT_INTEGRACAO IN ('T', 'A')"));
    if (lista.empty()) return;
    log(QString::fromUtf8("Iniciando Integração"), Cor::Preto);
    for (const Romaneio& r : lista) {
        // A shipment goes only when none of its notes is pending and its status is 'P', which also
        // stands for null, or a numeric zero.
        if (r.utiliza != 1 || r.pendentes > 0 || !(r.status == QLatin1String("P") || statusZero(r.status))) continue;
        log(QStringLiteral(" "), Cor::Preto);
        // The try is inside the loop, so a failed shipment is logged and the next one still goes.
        // A missing client is thrown into the same handler, and so is reported for each shipment.
        try {
            integracao::ClienteMonitoramento* cliente = integracao::clienteMonitoramento();
            if (!cliente) throw std::runtime_error(kSemMonitoramento.toStdString());
            QString memo;
            // Starts false, so a client that returns without setting it is logged as an error.
            bool faturada = false;
            cliente->IntegraViagem(s_, codigoEmpresa, r.romaneio, memo, faturada);
            if (faturada) {
                log(QString::fromUtf8("Envio da Integração Concluída!"), Cor::Verde);
                log(memo, Cor::Verde);
            } else {
                log(QStringLiteral("Erro: ") + memo, Cor::Vermelho);
            }
        } catch (const std::exception& e) {
            log(QString::fromUtf8("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: ") +
                    numero(r.romaneio) + QStringLiteral(". Erro: ") + QString::fromUtf8(e.what()),
                Cor::Vermelho);
        }
    }
}

namespace {
// The left join keeps shipments without a carrier in the result. They read as not using
// monitoring, yet their note counts still enter the trip they belong to.
const char* const kFiltroXML =
    "LEFT JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
    "WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT S.SEQUENCIAL_ROMANEIO FROM KARVO_MAT.NOTA_SAIDA S "
    "JOIN KARVO_NFE.NOTA_FISCAL N ON N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA "
    "WHERE N.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 1))";
const char* const kUtilizaXML = "NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0) UTILIZA_SISTEMA_MONITORAMENTO";

// One row per trip: the transshipment parts of a master are merged under its
// key (their invoice counts added), with the master's own status and
// protocol, where the outcome is written; so a trip is sent or cancelled
// once, and not again once it was.
std::vector<Romaneio> porViagem(hostdb::Session& s, const std::vector<Romaneio>& lista) {
    std::vector<Romaneio> viagens;
    for (const Romaneio& r : lista) {
        auto it = std::find_if(viagens.begin(), viagens.end(),
                               [&](const Romaneio& v) { return v.romaneio == r.romaneio; });
        if (it == viagens.end()) {
            viagens.push_back(r);
            continue;
        }
        // One part that uses monitoring is enough for the trip, but the pending notes of every
        // listed part hold it back. Parts with (uses 0, pending 2, approved 1) and (1, 0, 3) merge
        // into (1, 2, 4), which is not sent because of the two pending notes.
        it->utiliza = std::max(it->utiliza, r.utiliza);
        it->pendentes += r.pendentes;
        it->aprovadas += r.aprovadas;
    }
    // Prepared once and bound again for each trip.
    auto q = s.prepare(QStringLiteral("SELECT NVL(STATUS_MONITORAMENTO, 'P'), PROTOCOLO_ENVIO_MONI "
                                      "FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"));
    for (Romaneio& v : viagens) {
        q->bind(QStringLiteral("R"), v.romaneio);
        q->execute();
        // Without a row for the key, the trip keeps the status and protocol of its first part.
        if (!q->next()) continue;
        v.status = q->value(0).toString();
        v.protocolo = q->value(1);
    }
    return viagens;
}
}  // namespace

int IntegracoesRomaneio::enviarXMLMonitoramentoViagem(int codigoEmpresa) {
    int enviados = 0;
    for (const Romaneio& r :
         porViagem(s_, romaneios(s_, QString::fromUtf8(kUtilizaXML), QString::fromUtf8(kFiltroXML)))) {
        // Stricter than enviarMonitoramentoViagens: a status of "0" does not pass here, only 'P'
        // or null.
        if (r.utiliza != 1 || r.pendentes > 0 || r.status != QLatin1String("P")) continue;
        // Counted before the call, so a send that fails counts too. A result of 0 therefore means
        // that no trip was ready, which is what enviarMonitoramentoSelecionadas tells the clerk.
        ++enviados;
        try {
            log(QStringLiteral(" "), Cor::Preto);
            log(QString::fromUtf8("Iniciando o envio do XML da Viagem... Romaneio: ") + numero(r.romaneio), Cor::Preto);
            integracao::ClienteMonitoramentoSoap* cliente = integracao::clienteMonitoramentoSoap();
            if (!cliente) throw std::runtime_error(kSemMonitoramento.toStdString());
            QString envio, retorno, mensagem;
            // Success needs a code above zero; -1 makes a client that leaves it untouched count as
            // an error.
            int codigo = -1;
            cliente->EnviaViagemMonitoramento(s_, envio, retorno, codigo, mensagem, true, r.romaneio, codigoEmpresa);
            if (codigo <= 0) {
                log(QStringLiteral("Erro: ") + mensagem, Cor::Vermelho);
            } else {
                log(QString::fromUtf8("Envio do XML Concluído!"), Cor::Verde);
                log(mensagem, Cor::Verde);
            }
        } catch (const std::exception& e) {
            log(QString::fromUtf8("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + numero(r.romaneio) +
                    QStringLiteral(". Erro: ") + QString::fromUtf8(e.what()),
                Cor::Vermelho);
        }
    }
    return enviados;
}

void enviarMonitoramentoSelecionadas(IntegracoesRomaneio& integracoes, TQuery* notas, int codigoEmpresa,
                                     const std::function<void(const QString&)>& aviso) {
    // Tells an empty selection apart from one whose shipments are not ready, as the send would
    // answer 0 for both.
    if (notasSelecionadas(notas).empty()) {
        aviso(QString::fromUtf8("Atenção! Selecione uma nota para prosseguir! "));
        return;
    }
    // Failed sends do not bring up this notice, as they are counted; their errors appear only in
    // the log.
    if (integracoes.enviarXMLMonitoramentoViagem(codigoEmpresa) == 0)
        aviso(QString::fromUtf8("Nenhum XML de Viagem foi enviado para o Monitoramento: nenhum romaneio das notas "
                                "selecionadas está pronto (transportadora que utiliza o monitoramento, todas as notas "
                                "emitidas e viagem ainda não enviada)."));
}

void IntegracoesRomaneio::cancelarXMLMonitoramentoViagem(int codigoEmpresa) {
    for (const Romaneio& r :
         porViagem(s_, romaneios(s_, QString::fromUtf8(kUtilizaXML), QString::fromUtf8(kFiltroXML)))) {
        // A trip is cancelled only when no note of its listed parts is pending or still in 'I',
        // and its status is 'A' or 'M'. With two notes, one cancelled and one still in 'I',
        // aprovadas is 1 and the trip stays.
        if (r.utiliza != 1 || r.pendentes > 0 || r.aprovadas > 0 ||
            !(r.status == QLatin1String("A") || r.status == QLatin1String("M")))
            continue;
        try {
            log(QString(), Cor::Preto);
            log(QString::fromUtf8("Iniciando o cancelamento da Integração da Viagem..."), Cor::Preto);
            integracao::ClienteMonitoramentoSoap* cliente = integracao::clienteMonitoramentoSoap();
            if (!cliente) throw std::runtime_error(kSemMonitoramento.toStdString());
            QString mensagem, retorno;
            int codigo = -1;
            // The service gets the protocol that porViagem read from the trip's own row, which for
            // a transshipment is the master's; a null protocol is passed as 0.
            cliente->CancelaViagemMonitoramento(s_, r.protocolo.toLongLong(), numero(r.romaneio), QString(), mensagem,
                                                true, codigo, retorno, codigoEmpresa);
            if (codigo <= 0) {
                log(QStringLiteral("Erro: ") + mensagem, Cor::Vermelho);
            } else {
                log(QString::fromUtf8("Integração Viagem Cancelada! ") + mensagem, Cor::Verde);
                log(mensagem, Cor::Verde);
            }
        } catch (const std::exception& e) {
            log(QString::fromUtf8("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + numero(r.romaneio) +
                    QStringLiteral(". Erro: ") + QString::fromUtf8(e.what()),
                Cor::Vermelho);
        }
    }
}

// The first two sends work on the notes of key 1 and the last on the shipments of key 14, so the
// caller must have filled both keys. Each send handles its failures per shipment, so one failing
// there does not keep the next from starting.
void IntegracoesRomaneio::enviarIntegracoesTransporte(int codigoEmpresa, bool utilizaSistemaMonitoramento,
                                                      bool utilizaIntegracaoSafeTrace) {
    if (utilizaSistemaMonitoramento) enviarXMLMonitoramentoViagem(codigoEmpresa);
    if (utilizaIntegracaoSafeTrace) enviarXMLSafeTrace(codigoEmpresa);
    auto q = s_.prepare(QStringLiteral("SELECT NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0), LAYOUT_INTEGRACAO "
                                       "FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e"));
    q->bind(QStringLiteral("e"), codigoEmpresa);
    q->execute();
    // next() comes first, so a company without parameters counts as not using the screen and no
    // value is read. A flag of 1 with layout 'T' goes on; with layout 'Z' it does not.
    const bool viagens = q->next() && q->value(0).toInt() == 1 &&
                         (q->value(1).toString() == QLatin1String("T") || q->value(1).toString() == QLatin1String("A"));
    // Releases the query before the send runs its own on the same session.
    q.reset();
    if (viagens) enviarMonitoramentoViagens(codigoEmpresa);
}

void IntegracoesRomaneio::enviarXMLSafeTrace(int codigoEmpresa) {
    // DISTINCT gives one send per shipment, however many of its notes are in key 1. One note in
    // 'I' for a customer with ATIVO_SAFE_TRACE set is enough to include the shipment.
    auto q = s_.prepare(QStringLiteral(
        "SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO FROM KARVO_MAT.NOTA_SAIDA NS "
        "JOIN KARVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
        "JOIN KARVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
        "WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 1) "
        "AND NS.SITUACAO = 'I' AND NVL(CL.ATIVO_SAFE_TRACE, 0) = 1 AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL "
        "ORDER BY 1"));
    q->execute();
    // The keys are collected first so that the query is released before the client works on the
    // same session.
    std::vector<double> lista;
    while (q->next()) lista.push_back(q->value(0).toDouble());
    q.reset();
    for (double romaneio : lista) {
        log(QStringLiteral(" "), Cor::Preto);
        log(QString::fromUtf8("Iniciando o envio do XML da Safe Trace... Romaneio: ") + numero(romaneio), Cor::Preto);
        integracao::ClienteRastreabilidade* cliente = integracao::clienteRastreabilidade();
        if (!cliente) {
            log(QString::fromUtf8("Integração de rastreabilidade não disponível nesta instalação."), Cor::Vermelho);
            continue;
        }
        try {
            cliente->EnviaRastreabilidadeSafeTrace(s_, true, romaneio, codigoEmpresa);
            // The client returns nothing that is checked here, so success means that it did not
            // throw.
            log(QString::fromUtf8("Envio do XML Concluído!"), Cor::Verde);
        } catch (const std::exception&) {
            // The client has recorded the failure in the shipment and told its recipient.
        }
    }
}

}  // namespace edoc::romaneio
