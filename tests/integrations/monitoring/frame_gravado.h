// The trip-monitoring frame that keeps the lines it logged, with their colour.
#pragma once

#include "integrations/monitoring/monitoramento_viagens.h"

#include <QColor>
#include <QStringList>

#include <vector>

namespace monitoramento_teste {

// Replaces the frame's escreveMemo with one that stores each line and its colour in linhas, in the
// order written and without calling the base. em filters that list by exact colour, while memo
// reads the base's own memoRetorno.
struct Linha {
    QString texto;
    QColor cor;
};

class Frame : public integracao::monitoramento::FrameMonitoramentoViagens {
public:
    using FrameMonitoramentoViagens::FrameMonitoramentoViagens;
    std::vector<Linha> linhas;
    QStringList em(const QColor& cor) const {
        QStringList v;
        for (const Linha& l : linhas)
            if (l.cor == cor) v << l.texto;
        return v;
    }
    QString memo() const { return memoRetorno(); }

protected:
    void escreveMemo(const QString& texto, const QColor& cor) override { linhas.push_back({texto, cor}); }
};

}  // namespace monitoramento_teste
