/*
 * Lays out text for fixed-width forms; text too long for its column overflows when
 * right-justified.
 */
#include "shipments/notes/print/textos_impressao.h"

#include <QIODevice>

namespace shipments {

QString RetZero(const QString& texto, int largura) { return texto.rightJustified(largura, QLatin1Char('0')); }

QString RetRec(const QString& texto, int largura) { return texto.rightJustified(largura, QLatin1Char(' ')); }

QString RetSpace(const QString& texto, int largura) {
    // A negative width counts as 0 and gives an empty text.
    return texto.leftJustified(qMax(largura, 0), QLatin1Char(' '), true);
}

void pula_linha(QIODevice& F, int num) {
    for (int i = 0; i < num; ++i) F.write("\r\n");
}

}  // namespace shipments
