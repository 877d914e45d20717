/*
 * Writes the state of a CT-e row through one database session, with fixed UPDATE statements and
 * two stored packages. The setters nest three layers: escreve turns a database error into
 * ErroSituacaoCTe, emModoReplicacao switches replication mode around an update, and bloco begins,
 * commits or rolls back. setarSituacaoCTe picks the setter from the status letter of a parsed
 * return. validaRetornoCancelamentoCTe and gravarXmlCTe open no block here, so their updates join
 * whatever transaction the caller holds on the session.
 */
#include "edoc/cte/records/situacoes_cte.h"

#include <hostdb/hostdb.h>

#include <cmath>

namespace edoc::cte {

namespace {

using Parametros = std::vector<std::pair<QString, QVariant>>;

// Ids travel as double but are bound as integers; rounding to the nearest keeps 1233.9999999 as
// 1234, where truncation would address row 1233.
QVariant chave(double id) { return QVariant(qlonglong(std::llround(id))); }

QString mascara() { return QString::fromLatin1(kMascaraData); }

// Must wrap bloco, not sit inside it: the rollback has then run before the text is composed. An
// exception not derived from std::exception passes through unchanged.
template <typename F>
void escreve(const char* linha, bool quebra, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        throw ErroSituacaoCTe(QString::fromUtf8(linha) + (quebra ? QStringLiteral("\r") : QString()) +
                              QString::fromUtf8(e.what()));
    }
}

}  // namespace

// One block: its statements, then the commit; rolled back on any failure.
void SituacoesCTe::bloco(const std::function<void()>& corpo) {
    // begin stands outside the try, so a failed begin triggers no rollback.
    s_.begin();
    try {
        corpo();
        // A failing commit is rolled back like a failing statement, and the bare throw keeps the
        // original exception for escreve to read.
        s_.commit();
    } catch (...) {
        s_.rollback();
        throw;
    }
}

// Mode on, update committed in its own block, mode off. If the last call fails, the update is
// already committed and the handler tries the switch-off once more.
void SituacoesCTe::emModoReplicacao(const QString& sql, const Parametros& params) {
    try {
        s_.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
        bloco([&] { s_.execute(sql, params); });
        s_.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
    } catch (...) {
        // An error while switching off is dropped here, so the caller receives the first failure
        // and not this one.
        try {
            s_.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        } catch (...) {
        }
        throw;
    }
}

// The status letter is pasted into the PL/SQL text, so it must be a fixed literal such as "G" or
// "C"; the id is bound. Runs in its own transaction.
void SituacoesCTe::cancelarNoBanco(double id, const char* situacao) {
    bloco([&] {
        s_.execute(QStringLiteral("BEGIN KARVO_FIS.PKG_CTE.CANCELAR_CTE(:id_cte, SYSDATE, '%1'); END;")
                       .arg(QLatin1String(situacao)),
                   {{QStringLiteral("id_cte"), chave(id)}});
    });
}

void SituacoesCTe::setarSituacaoCTeProcessamento(double id) {
    escreve("Problemas ao setar a CTe em processamento", true, [&] {
        bloco([&] {
            s_.execute(QStringLiteral("UPDATE KARVO_FIS.CTE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) "
                                      "WHERE ID_CTE = :id_cte"),
                       {{QStringLiteral("id_cte"), chave(id)}});
        });
    });
}

// Also puts the emission form back to 1, so a form chosen earlier through setarFormaEmissaoCTe
// does not survive the return to typing.
void SituacoesCTe::setarSituacaoCTeDigitacao(double id) {
    escreve("Problemas ao setar a CTe em digitação", true, [&] {
        bloco([&] {
            s_.execute(QStringLiteral("UPDATE KARVO_FIS.CTE SET SITUACAO = 'D', FORMA_EMISSAO = 1 "
                                      "WHERE ID_CTE = :id_cte"),
                       {{QStringLiteral("id_cte"), chave(id)}});
        });
    });
}

void SituacoesCTe::setarSituacaoCTeAutorizado(const TRetornoManager& r) {
    // A return with another status leaves silently, without touching the row or raising.
    if (r.situacao != QLatin1String("A")) return;
    escreve("Problemas ao setar a CTe para Autorizada", true, [&] {
        bloco([&] {
            s_.execute(QStringLiteral("UPDATE KARVO_FIS.CTE SET SITUACAO = 'A', "
                                      "DATA_AUTORIZACAO = TO_DATE(:data_autorizacao, '%1'), "
                                      "NUMERO_PROTOCOLO = :numero_protocolo WHERE ID_CTE = :id_cte")
                           .arg(mascara()),
                       {{QStringLiteral("data_autorizacao"), r.dataAutorizacao},
                        {QStringLiteral("numero_protocolo"), r.protocolo},
                        {QStringLiteral("id_cte"), chave(r.id_documento)}});
        });
    });
}

void SituacoesCTe::setarSituacaoCTeDenegado(double id) {
    escreve("Problemas ao setar a CTe para Denegada", true, [&] {
        // This update is committed before cancelarNoBanco opens its own block; if that second step
        // fails, the error is raised with 'G' already stored.
        emModoReplicacao(QStringLiteral("UPDATE KARVO_FIS.CTE SET SITUACAO = 'G' WHERE ID_CTE = :id_cte"),
                         {{QStringLiteral("id_cte"), chave(id)}});
        cancelarNoBanco(id, "G");
    });
}

void SituacoesCTe::setarSituacaoCTeCancelado(double id, const QString&, const QString& tipo,
                                             const QStringList* pXmlCancelamento, const QString& pDataCancelamento) {
    // A null pointer and an empty list both end as an empty string, which is bound as Null so that
    // NVL keeps the XML already stored.
    const QString xml = pXmlCancelamento ? pXmlCancelamento->join(QStringLiteral("\r\n")) : QString();
    escreve("Problemas ao setar a CTe Cancelado", true, [&] {
        emModoReplicacao(QStringLiteral("UPDATE KARVO_FIS.CTE SET SITUACAO = 'C', "
                                        "XML_CANCELAMENTO = NVL(:xml_cancelamento, XML_CANCELAMENTO), "
                                        "DATA_CANCELAMENTO = TO_DATE(:data_cancelamento, '%1') WHERE ID_CTE = :id_cte")
                             .arg(mascara()),
                         {{QStringLiteral("xml_cancelamento"), xml.isEmpty() ? QVariant() : QVariant(xml)},
                          {QStringLiteral("data_cancelamento"), pDataCancelamento},
                          {QStringLiteral("id_cte"), chave(id)}});
        // Runs after the 'C' is committed. setarSituacaoCTe passes "R"; with another type just the
        // row changes.
        if (tipo == QLatin1String("R")) cancelarNoBanco(id, "C");
    });
}

QString SituacoesCTe::validaRetornoCancelamentoCTe(const QString& protocolo, const QString& codigo,
                                                   const QString& mensagem, const QString& justificativa, double id,
                                                   const QString& data) {
    // The error carries the message alone, with no fixed line, because this method does not go
    // through escreve; a database error likewise leaves as it came.
    if (codigo != QLatin1String("101") && codigo != QLatin1String("135")) throw ErroSituacaoCTe(mensagem);
    s_.execute(QStringLiteral("UPDATE KARVO_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = :numero_protocolo, "
                              "JUSTIFICATIVA_CANCELAMENTO = :justificativa, USUARIO_CANCELAMENTO = TRIM(USER), "
                              "DATA_CANCELAMENTO = TO_DATE(:data_cancelamento, '%1'), SITUACAO = 'C' "
                              "WHERE ID_CTE = :id_cte")
                   .arg(mascara()),
               {{QStringLiteral("numero_protocolo"), protocolo},
                {QStringLiteral("justificativa"), justificativa},
                {QStringLiteral("data_cancelamento"), data},
                {QStringLiteral("id_cte"), chave(id)}});
    if (log_) {
        log_(QString(), CorLog::Verde);
        log_(mensagem, CorLog::Verde);
    }
    return codigo;
}

void SituacoesCTe::setarFormaEmissaoCTe(TCTe& cte, const TFormaEmissao& forma, const QString& motivo,
                                        const QDateTime& dataServidor) {
    // Set before the write, so the description stays changed in memory even when the update fails.
    cte.descricaoFormaEmissao = forma.descricao;
    // No carriage return is asked for: the fixed line already ends in "! " and the database text
    // follows on the same line.
    escreve("Problemas ao setar a forma de Emissão do CTe! ", false, [&] {
        bloco([&] {
            s_.execute(
                QStringLiteral(
                    "UPDATE KARVO_FIS.CTE C SET "
                    "C.CONTINGENCIA_DATA = CASE WHEN :p_forma_emissao <> 5 THEN NULL ELSE :p_data_contingencia END, "
                    "C.CONTINGENCIA_JUSTIFICATIVA = CASE WHEN :p_forma_emissao <> 5 THEN NULL ELSE :p_justificativa END, "
                    "C.FORMA_EMISSAO = :p_forma_emissao WHERE C.ID_CTE = :p_id_cte"),
                {{QStringLiteral("p_forma_emissao"), forma.codigo},
                 {QStringLiteral("p_data_contingencia"), dataServidor},
                 {QStringLiteral("p_justificativa"), motivo},
                 {QStringLiteral("p_id_cte"), chave(cte.id_cte)}});
        });
    });
}

// "A" is tested again inside setarSituacaoCTeAutorizado. A "D" without permiteDigitacao, or a
// letter not listed, writes nothing and raises nothing.
void SituacoesCTe::setarSituacaoCTe(const TRetornoManager& r, bool permiteDigitacao) {
    const QString& s = r.situacao;
    if (s == QLatin1String("A"))
        setarSituacaoCTeAutorizado(r);
    else if (s == QLatin1String("G"))
        setarSituacaoCTeDenegado(r.id_documento);
    else if (s == QLatin1String("C"))
        setarSituacaoCTeCancelado(r.id_documento, r.chaveAcesso, QStringLiteral("R"), &r.XML, r.dataCancelamento);
    else if (s == QLatin1String("P"))
        setarSituacaoCTeProcessamento(r.id_documento);
    else if (s == QLatin1String("D") && permiteDigitacao)
        setarSituacaoCTeDigitacao(r.id_documento);
}

void SituacoesCTe::gravarXmlCTe(const QStringList& xml, double id) {
    const QString texto = xml.join(QStringLiteral("\r\n"));
    // Leaving here keeps the XML already stored, both for an empty list and for a list holding one
    // empty line.
    if (texto.isEmpty()) return;
    escreve("Problemas ao setar o XML no CTe!", true, [&] {
        s_.execute(QStringLiteral("UPDATE KARVO_FIS.CTE SET ARQUIVO_CTE = :xml WHERE ID_CTE = :id_cte"),
                   {{QStringLiteral("xml"), texto}, {QStringLiteral("id_cte"), chave(id)}});
    });
}

}  // namespace edoc::cte
