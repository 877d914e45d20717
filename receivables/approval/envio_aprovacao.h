#pragma once
// Sending a manual receivable title for approval and taking it back into
// editing, without widgets: when the action shows, its caption, the
// situation band's colours, the refusals and the committed change.

#include <hostdb/hostdb.h>

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>

namespace receivables {

// Manual titles of origin "Diversos" (the origin group's first item) under a
// company that obliges their approval.
bool MostraEnvioAprovacao(int obrigAprovacao, int manual, int itemOrigem);

struct BotaoAprovacao {
    QString caption, hint;
    bool envia;  // "Enviar Aprovação"; else "Retornar Edição"
};
BotaoAprovacao BotaoDaSituacao(const QString& situacao);

struct BandaAprovacao {
    QString rotulo;
    QColor texto, fundo;
};
// An empty situation is painted as 'P'.
BandaAprovacao BandaDaSituacao(const QString& situacao);

// Why a title cannot be sent or returned: settled, or awaiting approval.
std::optional<QString> RecusaEnvioAprovacao(const QVariant& dataBaixa, const QString& situacao);

// The confirmation asked before sending (envia) or returning.
QString PerguntaEnvioAprovacao(bool envia, const QString& situacao);

// Writes 'N' (envia) or 'P' with approver and approval date cleared, and
// commits.
void GravaSituacaoAprovacao(hostdb::Session& s, const QVariant& chave, bool envia);

inline const QString kFalhaEnvioAprovacao =
    QString::fromUtf8("Falha ao enviar o Título à Receber para Aprovação. Erro: ");

}  // namespace receivables
