#pragma once
// The CT-e being handled, and the log the CT-e work writes to.

#include <QString>
#include <QStringList>

#include <functional>

struct TCTe {
    int id_cte = 0;
    QStringList CTe;  // the TX2 sections, once built
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

namespace edoc::cte {

enum class CorLog { Preto, Verde, Vermelho };
// One line of the console's log; black lines are plain, the others bold.
using LogCTe = std::function<void(const QString& texto, CorLog cor)>;

}  // namespace edoc::cte
