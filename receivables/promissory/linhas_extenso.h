#pragma once
// A text in words laid on two label lines of a note: wrapped at the label's
// width in its font, the text followed by " *" filler, each line then
// followed by more filler so that the label shows asterisks to its end.

#include <QFont>
#include <QString>
#include <QStringList>

namespace promissoria {

// The first two lines of `texto` + " *" x 300 wrapped at `larguraMm` in
// `fonte` (a word wider than the line is broken), each + " *" x 80.
QStringList DuasLinhas(const QString& texto, const QFont& fonte, double larguraMm);

// The width of a text in millimetres, in `fonte` as printed.
double LarguraMm(const QString& texto, const QFont& fonte);

}  // namespace promissoria
