/*
 * Appends a coloured line to a text pane and shows it at once, even while the caller keeps the
 * event loop busy; a null pane is ignored.
 */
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
    // A blank line counts too: the pane's first line has no break before it.
    if (painel->property("linhaIntegracao").toBool() || !painel->document()->isEmpty()) cursor.insertBlock();
    painel->setProperty("linhaIntegracao", true);
    cursor.insertText(texto, formato);
    painel->setTextCursor(cursor);
    painel->ensureCursorVisible();
    if (painel->isVisible() && painel->isEnabled() && painel->focusPolicy() != Qt::NoFocus) painel->setFocus();
    painel->repaint();
    // Repaints and timers run here, but clicks and keys stay queued, so the user can't start
    // another action in the middle of a run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace integracao
