#pragma once
// The progress pane of an integration run: one coloured line at a time.

#include <QColor>
#include <QString>

class QTextEdit;

namespace integracao {

// Adds `texto` as a new line in `cor` (bold unless black), focuses the pane
// when it can take the focus, repaints it and lets pending events run.
void AdicionaLogIntegracao(QTextEdit* painel, const QString& texto, const QColor& cor);

}  // namespace integracao
