#pragma once
// Numbers as the numeric edits show and read them (decimal comma).

#include <QString>
#include <QVariant>

namespace ui {

// Plain text for editing: "1234,5" (decimals trailing zeros kept to `decimals`).
QString editNumber(double value, int decimals);
// Display text: the display format when one is set, else grouped with `decimals`.
QString displayNumber(double value, const QString& displayFormat, int decimals);
// Typed text to a value: empty gives Null; thousands dots are ignored; throws
// std::runtime_error on a text that is no number.
QVariant parseNumber(const QString& text);

}  // namespace ui
