/*
 * Writes a manifest's situation, form of emission and files to KARVO_FIS.MDFE, and logs the
 * outcome of a transmission. The writes share three layers: escreve puts a readable line before an
 * error, bloco supplies a transaction when the caller has none, and emModoReplicacao also switches
 * the session's replication mode around the statement. Cancelling and denying go through that last
 * layer; the other writes use bloco directly. Storing the TX2 text is the exception to the error
 * handling, as its failures are not reported.
 */
#include "edoc/mdfe/records/situacoes_mdfe.h"

#include <hostdb/hostdb.h>

#include <cmath>

namespace edoc::mdfe {

namespace {

using Parametros = std::vector<std::pair<QString, QVariant>>;

// Ids travel as double; rounding to a 64-bit integer binds a whole number, so 1234.0 goes out as
// 1234.
QVariant chave(double id) { return QVariant(qlonglong(std::llround(id))); }

QString mascara() { return QString::fromLatin1(kMascaraData); }

// Rethrows a std::exception as ErroMDFe with `linha` in front of its text; anything else passes
// through unchanged. It wraps bloco from outside, so a rollback made there is done before the
// error is reworded.
template <typename F>
void escreve(const char* linha, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        throw ErroMDFe(QString::fromUtf8(linha) + QString::fromUtf8(e.what()));
    }
}

}  // namespace

// Inside the caller's transaction the statements wait for its commit.
void SituacoesMDFe::bloco(const std::function<void()>& corpo) {
    // Joining an open transaction means neither commit nor rollback happens here: an error goes up
    // and the caller decides the fate of its earlier statements.
    if (s_.inTransaction()) {
        corpo();
        return;
    }
    // The commit sits inside the try, so a failing commit is rolled back too before the error goes
    // on.
    s_.begin();
    try {
        corpo();
        s_.commit();
    } catch (...) {
        s_.rollback();
        throw;
    }
}

// The mode must be switched off on the failure path as well, or later statements of the session
// would still run under it. When bloco owns the transaction, its commit comes before the switch
// off.
void SituacoesMDFe::emModoReplicacao(const QString& sql, const Parametros& params) {
    try {
        s_.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
        bloco([&] { s_.execute(sql, params); });
        s_.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
    } catch (...) {
        // An error while switching off is swallowed so that the original one is what the caller
        // receives.
        try {
            s_.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        } catch (...) {
        }
        throw;
    }
}

void SituacoesMDFe::setarSituacaoMDFeProcessamento(double id) {
    escreve("Problemas ao setar a MDFe em processamento\r", [&] {
        bloco([&] {
            s_.execute(QStringLiteral("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'P', USUARIO_TRANSMISSAO = TRIM(USER) "
                                      "WHERE ID_MDFE = :id_mdfe"),
                       {{QStringLiteral("id_mdfe"), chave(id)}});
        });
    });
}

// A result in any situation other than A is ignored without error, so the caller can pass every
// result. The date mask is put into the SQL text by arg, while the values are bound;
// r.dataAutorizacao must be text in that mask.
void SituacoesMDFe::setarSituacaoMDFeAutorizado(const TRetornoManager& r) {
    if (r.situacao != u"A") return;
    escreve("Problemas ao setar a MDFe para Autorizada\r", [&] {
        bloco([&] {
            s_.execute(QStringLiteral("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'A', "
                                      "DATA_AUTORIZACAO = TO_DATE(:DATA_AUTORIZACAO, '%1'), "
                                      "NUMERO_PROTOCOLO = :NUMERO_PROTOCOLO WHERE ID_MDFE = :ID_MDFE")
                           .arg(mascara()),
                       {{QStringLiteral("DATA_AUTORIZACAO"), r.dataAutorizacao},
                        {QStringLiteral("NUMERO_PROTOCOLO"), r.protocolo},
                        {QStringLiteral("ID_MDFE"), chave(r.id_documento)}});
        });
    });
}

// An empty `xml` is bound as null, and the NVL then keeps the cancellation XML already stored.
// `data` must follow the mask written in this statement, not kMascaraData.
void SituacoesMDFe::setarSituacaoMDFeCancelado(double id, const QVariant& xml, const QString& data) {
    escreve("Problemas ao setar a MDFe Cancelado\r", [&] {
        emModoReplicacao(QStringLiteral("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'C', USUARIO_CANCELAMENTO = USER, "
                                        "XML_CANCELAMENTO = NVL(:XML_CANCELAMENTO, XML_CANCELAMENTO), "
                                        "DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') "
                                        "WHERE ID_MDFE = :ID_MDFE"),
                         {{QStringLiteral("XML_CANCELAMENTO"), xml.toString().isEmpty() ? QVariant() : xml},
                          {QStringLiteral("DATA_CANCELAMENTO"), data},
                          {QStringLiteral("ID_MDFE"), chave(id)}});
    });
}

void SituacoesMDFe::setarSituacaoMDFeDenegado(double id) {
    escreve("Problemas ao setar a MDFe para Denegada\r", [&] {
        emModoReplicacao(QStringLiteral("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'G' WHERE ID_MDFE = :ID_MDFE"),
                         {{QStringLiteral("ID_MDFE"), chave(id)}});
    });
}

// Also puts the form of emission back to 1, so a manifest returned to typing does not keep the
// contingency form 2.
void SituacoesMDFe::setarSituacaoMDFeDigitacao(double id) {
    escreve("Problemas ao setar a MDFe em digitação\r", [&] {
        bloco([&] {
            s_.execute(QStringLiteral("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 1 "
                                      "WHERE ID_MDFE = :ID_MDFE"),
                       {{QStringLiteral("ID_MDFE"), chave(id)}});
        });
    });
}

// Mirror of the authorisation write: results not in situation E are ignored, and the closing date
// and protocol go to their own columns, leaving those of the authorisation intact.
void SituacoesMDFe::setarSituacaoMDFeEncerrado(const TRetornoManager& r) {
    if (r.situacao != u"E") return;
    escreve("Problemas ao setar a MDFe para Encerrada\r", [&] {
        bloco([&] {
            s_.execute(QStringLiteral("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'E', "
                                      "DATA_ENCERRAMENTO = TO_DATE(:DATA_ENCERRAMENTO, '%1'), "
                                      "NUMERO_PROTOCOLO_ENCERRAMENTO = :NUMERO_PROTOCOLO, USUARIO_ENCERRAMENTO = USER "
                                      "WHERE ID_MDFE = :ID_MDFE")
                           .arg(mascara()),
                       {{QStringLiteral("DATA_ENCERRAMENTO"), r.dataEncerramento},
                        {QStringLiteral("NUMERO_PROTOCOLO"), r.protocoloEncerramento},
                        {QStringLiteral("ID_MDFE"), chave(r.id_documento)}});
        });
    });
}

// Form 2 is contingency and stores `agora` with the reason. Any other form binds null to both
// columns, clearing what an earlier contingency left. The description is set on `mdfe` before the
// write, so it stays changed even if the update fails.
void SituacoesMDFe::setarFormaEmissaoMDFe(TMDFe& mdfe, const TFormaEmissao& forma, const QDateTime& agora) {
    mdfe.descricaoFormaEmissao = forma.descricao;
    const bool contingencia = forma.codigo == 2;
    escreve("Problemas ao setar a forma de Emissão do MDFe! ", [&] {
        bloco([&] {
            s_.execute(QStringLiteral("UPDATE KARVO_FIS.MDFE M SET M.CONTINGENCIA_DATA = :p_data_contingencia, "
                                      "M.CONTINGENCIA_JUSTIFICATIVA = :p_justificativa, "
                                      "M.FORMA_EMISSAO = :p_forma_emissao WHERE M.ID_MDFE = :p_id_mdfe"),
                       {{QStringLiteral("p_data_contingencia"), contingencia ? QVariant(agora) : QVariant()},
                        {QStringLiteral("p_justificativa"),
                         contingencia ? QVariant(forma.MotivoContingencia) : QVariant()},
                        {QStringLiteral("p_forma_emissao"), forma.codigo},
                        {QStringLiteral("p_id_mdfe"), mdfe.id_mdfe}});
        });
    });
}

// An empty text returns early, so it cannot overwrite an XML already stored.
void SituacoesMDFe::gravarXmlMDFe(double id, const QString& xml) {
    if (xml.isEmpty()) return;
    escreve("Problemas ao setar o XML no MDFe!\r", [&] {
        bloco([&] {
            s_.execute(QStringLiteral("UPDATE KARVO_FIS.MDFE SET ARQUIVO_MDFE = :XML WHERE ID_MDFE = :ID_MDFE"),
                       {{QStringLiteral("XML"), xml}, {QStringLiteral("ID_MDFE"), chave(id)}});
        });
    });
}

// The lines are joined with CRLF into one text. A std::exception is dropped, so a failure to store
// the text does not stop the caller, who is not told of it.
void SituacoesMDFe::gravarTX2MDFe(const TMDFe& mdfe) {
    try {
        bloco([&] {
            s_.execute(QStringLiteral("UPDATE KARVO_FIS.MDFE SET ARQUIVO_TX2 = :TX2 WHERE ID_MDFE = :ID_MDFE"),
                       {{QStringLiteral("TX2"), mdfe.MDFe.join(QStringLiteral("\r\n"))},
                        {QStringLiteral("ID_MDFE"), mdfe.id_mdfe}});
        });
    } catch (const std::exception&) {
    }
}

// Does nothing without a log function. Contingency in situation P and cancellation are logged
// green without the return code; otherwise P is red, like D and G. Number 57, code " 12 " and
// description "ok" give "MDFe: 57 : Resultado: 12  ok".
void exibirResultadoMDFe(const TRetornoManager& r, const LogMDFe& log) {
    if (!log) return;
    const QString inicio = QStringLiteral("MDFe: ") + r.numero_documento + QStringLiteral(" : Resultado: ");
    const QString& s = r.situacao;
    if ((s == u"P" && r.descricaoFormaEmissao == u"CONTINGENCIA") || s == u"C") {
        log(inicio + r.descricaoRetorno, CorLog::Verde);
        return;
    }
    const QString linha = inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno;
    if (s == u"P" || s == u"D" || s == u"G")
        log(linha, CorLog::Vermelho);
    else if (s == u"A" || s == u"E")
        log(linha, CorLog::Verde);
    else
        log(linha, CorLog::Preto);
}

}  // namespace edoc::mdfe
