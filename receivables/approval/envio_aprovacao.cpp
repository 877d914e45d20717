/*
 * Decides from a title's one-letter situation what the approval action offers, how the situation
 * is painted and whether a change is refused, then writes the change. The envia flag means the
 * same in the button, the question and the update: true sends, false returns to editing. The
 * update tests neither settlement nor the current situation, so the refusal has to be asked for
 * before it runs.
 */
#include "receivables/approval/envio_aprovacao.h"

namespace receivables {

bool MostraEnvioAprovacao(int obrigAprovacao, int manual, int itemOrigem) {
    return obrigAprovacao == 1 && manual == 1 && itemOrigem == 0;
}

BotaoAprovacao BotaoDaSituacao(const QString& situacao) {
    // Only an exact 'P' offers sending; every other situation offers the return to editing.
    if (situacao == "P")
        return {QString::fromUtf8("Enviar Aprovação"), QString::fromUtf8("Enviar Título para Aprovação"), true};
    return {QString::fromUtf8("Retornar Edição"), QString::fromUtf8("Retornar Enviar Título Edição"), false};
}

BandaAprovacao BandaDaSituacao(const QString& situacao) {
    const QString aprovacao = QString::fromUtf8("Aprovação");
    if (situacao == "N") return {aprovacao, QColor(Qt::black), QColor(Qt::yellow)};
    if (situacao == "A") return {aprovacao, QColor(Qt::white), QColor(0, 158, 15)};
    if (situacao == "R") return {QString::fromUtf8("Reprovação"), QColor(Qt::white), QColor(Qt::red)};
    return {aprovacao, QColor(Qt::white), QColor(43, 120, 228)};
}

std::optional<QString> RecusaEnvioAprovacao(const QVariant& dataBaixa, const QString& situacao) {
    // Settlement is tested first, so a settled title still in 'N' gets the settlement message.
    if (!dataBaixa.isNull()) return QString::fromUtf8("Operação não permitida! O Título já foi baixado.");
    if (situacao == "N")
        return QString::fromUtf8(
            "Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de Aprovação "
            "para Reabrir e realizar novas alterações!.");
    return std::nullopt;
}

QString PerguntaEnvioAprovacao(bool envia, const QString& situacao) {
    // An approved title gets this question whatever envia says.
    if (situacao == "A") return QString::fromUtf8("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?");
    return QString::fromUtf8("Deseja ") +
           (envia ? QString::fromUtf8("Enviar para Aprovação") : QString::fromUtf8("Retornar para Edição")) +
           QString::fromUtf8(" o Título à Receber?");
}

void GravaSituacaoAprovacao(hostdb::Session& s, const QVariant& chave, bool envia) {
    s.begin();
    try {
        // Approver and date are cleared in both directions, so an earlier approval can't stay
        // beside the new situation.
        s.execute("UPDATE KARVO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :S, DATA_APROVACAO = NULL, "
                  "       USUARIO_APROVACAO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                  {{"S", envia ? QStringLiteral("N") : QStringLiteral("P")}, {"T", chave}});
        s.commit();
    } catch (...) {
        // The change is undone before the error goes on to the caller, so no transaction stays
        // open.
        s.rollback();
        throw;
    }
}

}  // namespace receivables
