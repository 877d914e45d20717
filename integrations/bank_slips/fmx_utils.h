#pragma once
// The text helpers the bank-slip client applies to its documents and to the
// service's replies.

#include <QString>

#include <stdexcept>

namespace integracao::boletos {

// A \u escape that is not four hexadecimal digits.
struct ErroEscape : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TFMXUtils {
public:
    // Each character's code in upper-case hexadecimal, at least two digits.
    static QString StringToHex(const QString& S);
    // Each pair of hexadecimal digits as the character of that code; the
    // result without its first character, at most 100 characters. Throws
    // ErroEscape for a digit that is not hexadecimal.
    static QString HexToString(const QString& H);
    // Every \u escape (backslash, "u", four hexadecimal digits) as
    // HexToString of its digits, each escape once; an escaped backslash
    // ("\\") is not the start of one. Throws ErroEscape naming a bad escape.
    static QString ReplaceHexToString(const QString& H);
    // The text without its double quotes.
    static QString ReplaceCommaText(const QString& ALista);
    // The text in plain ASCII: accented letters lose their accents, any other
    // character outside ASCII becomes "?".
    static QString RemoveAcento(const QString& AInputString);
};

}  // namespace integracao::boletos
