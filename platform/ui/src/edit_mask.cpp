#include "ui/edit_mask.h"

#include <QStringList>

namespace ui {

EditMask::EditMask(const QString& editMask) {
    const QStringList parts = editMask.split(QLatin1Char(';'));
    const QString mask = parts.value(0);
    if (mask.isEmpty()) return;
    if (parts.size() > 1) saveLiterals_ = parts.at(1).trimmed() != QLatin1String("0");
    if (parts.size() > 2 && !parts.at(2).isEmpty()) blank_ = parts.at(2).at(0);
    static const QString qtMeta = QStringLiteral("AaNnXx90Dd#HhBb><!\\{}[]");
    QString out;
    auto data = [&](QChar c) {
        out += c;
        literal_.push_back(false);
    };
    auto lit = [&](QChar c) {
        if (qtMeta.contains(c)) out += QLatin1Char('\\');
        out += c;
        literal_.push_back(true);
    };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case '!':  // leading blanks trimmed: nothing to show
            break;
        case '>':
            out += QLatin1Char('>');
            break;
        case '<':
            if (i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('>')) {
                out += QLatin1Char('!');
                ++i;
            } else {
                out += QLatin1Char('<');
            }
            break;
        case '\\':
            if (i + 1 < mask.size()) lit(mask.at(++i));
            break;
        case 'L': data(QLatin1Char('A')); break;
        case 'l': data(QLatin1Char('a')); break;
        case 'A': data(QLatin1Char('N')); break;
        case 'a': data(QLatin1Char('n')); break;
        case 'C': data(QLatin1Char('X')); break;
        case 'c': data(QLatin1Char('x')); break;
        case '0': data(QLatin1Char('9')); break;
        case '9': data(QLatin1Char('0')); break;
        case '#': data(QLatin1Char('#')); break;
        case '_': lit(QLatin1Char(' ')); break;
        default: lit(c); break;
        }
    }
    inputMask_ = out + QLatin1Char(';') + blank_;
}

QString EditMask::fieldText(const QString& displayText) const {
    QString out;
    bool typed = false;
    for (qsizetype i = 0; i < displayText.size(); ++i) {
        const bool isLiteral = size_t(i) < literal_.size() && literal_[size_t(i)];
        const QChar c = displayText.at(i);
        if (isLiteral) {
            if (saveLiterals_) out += c;
            continue;
        }
        if (c == blank_ || c.isSpace()) {
            out += QLatin1Char(' ');
        } else {
            out += c;
            typed = true;
        }
    }
    if (!typed) return {};
    while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
    return out;
}

}  // namespace ui
