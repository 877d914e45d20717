#include "integrations/log/log_integracao.h"

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextEdit>

namespace integracao {

void AdicionaLogIntegracao(QTextEdit* painel, const QString& texto, const QColor& cor) {
    if (!painel) return;
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    QTextCursor cursor(painel->document());
    cursor.movePosition(QTextCursor::End);
    if (!painel->document()->isEmpty()) cursor.insertBlock();
    cursor.insertText(texto, formato);
    painel->setTextCursor(cursor);
    painel->ensureCursorVisible();
    if (painel->isVisible() && painel->isEnabled() && painel->focusPolicy() != Qt::NoFocus) painel->setFocus();
    painel->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace integracao
