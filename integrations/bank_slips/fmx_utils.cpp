#include "integrations/bank_slips/fmx_utils.h"

namespace integracao::boletos {

namespace {

int digitoHex(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
}

}  // namespace

QString TFMXUtils::StringToHex(const QString& S) {
    QString r;
    // Two is a minimum width: a line feed gives "0A", but "€" gives the four digits "20AC".
    for (const QChar c : S) r += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return r;
}

QString TFMXUtils::HexToString(const QString& H) {
    QString r;
    // Reads whole pairs only; an odd last digit is ignored.
    for (qsizetype i = 0; i + 1 < H.size(); i += 2) {
        const int a = digitoHex(H[i]), b = digitoHex(H[i + 1]);
        if (a < 0 || b < 0)
            throw ErroEscape(QStringLiteral("'%1' não é um valor hexadecimal válido").arg(H.mid(i, 2)).toStdString());
        r += QChar(char16_t(a * 16 + b));
    }
    // For the escape digits "0041" the pairs give U+0000 and "A"; dropping the first leaves "A".
    return r.mid(1, 100);
}

QString TFMXUtils::ReplaceHexToString(const QString& H) {
    QString r;
    r.reserve(H.size());
    qsizetype i = 0;
    while (i < H.size()) {
        if (H[i] != QLatin1Char('\\') || i + 1 >= H.size()) {
            r += H[i++];
            continue;
        }
        const QChar proximo = H[i + 1];
        if (proximo == QLatin1Char('u')) {
            const QString digitos = H.mid(i + 2, 4);
            // An escape cut off by the end of the text yields fewer than four characters and is
            // refused too.
            bool hex = digitos.size() == 4;
            for (const QChar c : digitos) hex = hex && digitoHex(c) >= 0;
            if (!hex)
                throw ErroEscape(QStringLiteral("Sequência de escape inválida: \\u%1").arg(digitos).toStdString());
            r += HexToString(digitos);
            i += 6;
        } else {
            r += H[i];
            r += proximo;
            i += 2;
        }
    }
    return r;
}

QString TFMXUtils::ReplaceCommaText(const QString& ALista) {
    QString r = ALista;
    return r.remove(QLatin1Char('"'));
}

QString TFMXUtils::RemoveAcento(const QString& AInputString) {
    QString r;
    r.reserve(AInputString.size());
    for (const QChar c : AInputString) {
        if (c.unicode() < 128) {
            r += c;
            continue;
        }
        // The letter under its marks ("ç" is "c" and a cedilla, "ª" is "a").
        const QString base = QString(c).normalized(QString::NormalizationForm_KD);
        QString ascii;
        for (const QChar b : base)
            if (b.unicode() < 128)
                ascii += b;
            else if (b.category() != QChar::Mark_NonSpacing) {
                ascii.clear();
                break;
            }
        // Just one ASCII letter may remain: "ç" gives "c", while the ligature "ﬁ" splits into two
        // letters and becomes "?".
        r += ascii.size() == 1 ? ascii : QStringLiteral("?");
    }
    return r;
}

}  // namespace integracao::boletos
