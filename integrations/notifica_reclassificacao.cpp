#include "integrations/notifica_reclassificacao.h"

#include "integrations/conexao.h"
#include "integrations/reclassificacao.h"

#include <stdexcept>

namespace integracao {

void notificarReclassificacao(hostdb::Session& session, const QString& id, const QString& operacao) {
    const QString resultado =
        TReclassificacao(session).Post_Reclassificacao(id, operacao, QStringLiteral("FAT"), QStringLiteral("N"));
    if (resultado == u"OK") return;
    throw std::runtime_error(
        (QString::fromUtf8("Erro ao comunicar com o WebHooks ") + QChar('\r') + textoFalha(resultado)).toStdString());
}

}  // namespace integracao
