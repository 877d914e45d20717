#pragma once
// A text in words laid on two label lines of a note: wrapped as a memo of the
// label's width and font wraps it, the text followed by " *" filler, each
// line then followed by more filler and cut where its label ends, so that
// the label shows asterisks to its end.

#include <QFont>
#include <QString>
#include <QStringList>

namespace promissoria {

// The first two lines of `texto` + " *" x 300 wrapped at `larguraMemo` mm in
// `fonte`, each + " *" x 80 and cut to the width of its label (`largura1`,
// `largura2`, mm).
QStringList DuasLinhas(const QString& texto, const QFont& fonte, double larguraMemo, double largura1, double largura2);

// The width of a text in millimetres, in `fonte` as printed.
double LarguraMm(const QString& texto, const QFont& fonte);

// The longest start of `texto` that fits `larguraMm` in `fonte` as printed.
QString Corta(const QString& texto, const QFont& fonte, double larguraMm);

}  // namespace promissoria
