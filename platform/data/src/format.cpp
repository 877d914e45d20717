#include "data/format.h"

#include "data/types.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

const QChar kDecimal = QLatin1Char(',');
const QChar kThousands = QLatin1Char('.');

// |value| as 15 significant decimal digits and the exponent of the first
// digit: value = 0.d1d2...d15 * 10^(exp + 1).
struct Digits {
    char digits[32];  // no point; 15 but for a value that is not finite
    int size = 15;
    int exp = 0;
};

Digits significantDigits(double value) {
    const double a = std::fabs(value);
    Digits d;
    // The shortest text that reads back as a normal double: with 15 digits
    // or fewer it is the value rounded to 15 digits (it lies within a tenth
    // of the 15th digit's unit), found without the exact conversion.
    if (a >= std::numeric_limits<double>::min() && a <= std::numeric_limits<double>::max()) {
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
        const char* e = std::find(buf, r.ptr, 'e');
        if (r.ec == std::errc() && e != r.ptr) {
            int n = 0;
            for (const char* c = buf; c < e && n <= 15; ++c)
                if (*c != '.') {
                    if (n < 15) d.digits[n] = *c;
                    ++n;
                }
            if (n <= 15) {
                std::fill(d.digits + n, d.digits + 15, '0');
                std::from_chars(e[1] == '+' ? e + 2 : e + 1, r.ptr, d.exp);
                return d;
            }
        }
    }
    // "d.dddddddddddddde+XX"
    const QString s = QString::number(a, 'e', 14);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    const QByteArray digits = (s.left(1) + s.mid(2, e - 2)).toLatin1();
    d.size = int(std::min<qsizetype>(digits.size(), sizeof d.digits));
    std::copy(digits.constData(), digits.constData() + d.size, d.digits);
    d.exp = s.mid(e + 1).toInt();
    return d;
}

// Rounds |value| half away from zero to `decimals` places on its
// significant digits; gives the integer digits (no leading zeros, empty for
// zero) and exactly `decimals` fraction digits.
void roundedParts(double value, int decimals, QString& intPart, QString& fracPart) {
    intPart.clear();
    fracPart.clear();
    if (value == 0) {
        fracPart = QString(decimals, QLatin1Char('0'));
        return;
    }
    const Digits d = significantDigits(value);
    // Position (in digit units) of the decimal point within d.digits.
    const int point = d.exp + 1;
    const int keep = point + decimals;  // digits to keep
    if (keep < 0) {
        fracPart = QString(decimals, QLatin1Char('0'));
        return;
    }
    std::string digits;
    int lead = point;  // integer digits at the front of `digits`
    if (keep < d.size) {
        digits.assign(d.digits, size_t(keep));
        if (d.digits[keep] >= '5') {
            int i = keep - 1;
            while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++lead;
            }
        }
        // digits now holds the number scaled so that `lead` digits are integer.
        if (lead <= 0) {
            digits.insert(0, size_t(-lead), '0');
            lead = 0;
        }
        if (int(digits.size()) < lead + decimals) digits.resize(size_t(lead + decimals), '0');
    } else {
        digits.assign(d.digits, size_t(d.size));
        if (int(digits.size()) < keep) digits.resize(size_t(keep), '0');
        if (point <= 0) {
            digits.insert(0, size_t(-point), '0');
            lead = 0;
        }
    }
    const int inteiro = std::min(lead, int(digits.size()));
    int zeros = 0;
    while (zeros < inteiro && digits[size_t(zeros)] == '0') ++zeros;
    intPart = QString::fromLatin1(digits.data() + zeros, inteiro - zeros);
    fracPart = QString::fromLatin1(digits.data() + inteiro, std::min<int>(decimals, int(digits.size()) - inteiro));
}

QStringList splitSections(const QString& format) {
    QStringList sections;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';') && sections.size() < 2) {
            sections << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    sections << cur;
    return sections;
}

struct Section {
    enum Kind { Digit0, DigitHash, Point, Literal, Exponent };
    struct Item {
        Kind kind;
        QString text;  // Literal text; Exponent: "+" or "-"
        int expDigits = 0;  // Exponent: minimum exponent digits
    };
    std::vector<Item> items;
    bool grouping = false;
    bool scientific = false;
    int intPlaceholders = 0, minInt = 0, decimals = 0, minDecimals = 0;
};

Section parseSection(const QString& s) {
    Section sec;
    bool afterPoint = false;
    int firstZero = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            const bool zero = c == QLatin1Char('0');
            sec.items.push_back({zero ? Section::Digit0 : Section::DigitHash, {}});
            if (afterPoint) {
                ++sec.decimals;
                if (zero) sec.minDecimals = sec.decimals;
            } else {
                if (zero && firstZero < 0) firstZero = sec.intPlaceholders;
                ++sec.intPlaceholders;
            }
        } else if (c == QLatin1Char('.')) {
            if (afterPoint) continue;
            afterPoint = true;
            sec.items.push_back({Section::Point, {}});
        } else if (c == QLatin1Char(',')) {
            sec.grouping = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < s.size() &&
                   (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-')) && !sec.scientific) {
            Section::Item item{Section::Exponent, QString(s[i + 1])};
            item.text.prepend(c);
            i += 2;
            while (i < s.size() && s[i] == QLatin1Char('0')) {
                ++item.expDigits;
                ++i;
            }
            --i;
            sec.scientific = true;
            sec.items.push_back(item);
            afterPoint = true;  // digits after the exponent are not placeholders
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = s.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? s.size() : close;
            sec.items.push_back({Section::Literal, s.mid(i + 1, end - i - 1)});
            i = end;
        } else {
            sec.items.push_back({Section::Literal, QString(c)});
        }
    }
    sec.minInt = firstZero < 0 ? 0 : sec.intPlaceholders - firstZero;
    return sec;
}

// |value| rounded to a number of decimals, as roundedParts gives it.
struct Partes {
    int decimals = -1;  // -1: not computed
    QString intPart, fracPart;
};

QString render(const Section& sec, double absValue, const Partes& partes) {
    QString intDigits, fracDigits;
    int exponent = 0;
    if (!sec.scientific && partes.decimals == sec.decimals) {
        intDigits = partes.intPart;
        fracDigits = partes.fracPart;
    } else if (sec.scientific) {
        const int lead = std::max(1, sec.intPlaceholders);
        if (absValue != 0) {
            exponent = significantDigits(absValue).exp - (lead - 1);
            roundedParts(absValue / std::pow(10.0, exponent), sec.decimals, intDigits, fracDigits);
            if (intDigits.size() > lead) {  // 9.99 rounded up to 10.0
                ++exponent;
                roundedParts(absValue / std::pow(10.0, exponent), sec.decimals, intDigits, fracDigits);
            }
        } else {
            fracDigits = QString(sec.decimals, QLatin1Char('0'));
        }
    } else {
        roundedParts(absValue, sec.decimals, intDigits, fracDigits);
    }
    while (fracDigits.size() > sec.minDecimals && fracDigits.endsWith(QLatin1Char('0'))) fracDigits.chop(1);
    if (intDigits.size() < sec.minInt) intDigits = intDigits.rightJustified(sec.minInt, QLatin1Char('0'));

    // Integer digits go right-aligned onto the integer placeholders; the
    // first placeholder takes any excess digits.
    const int n = int(intDigits.size());
    const int excess = n - sec.intPlaceholders;
    int placeholder = 0;  // integer placeholders seen
    int fracIndex = 0;
    bool afterPoint = false;
    QString out;
    out.reserve(n + fracDigits.size() + qsizetype(sec.items.size()) + 8);
    auto emitDigit = [&](int pos) {  // pos: index into intDigits
        out += intDigits.at(pos);
        const int fromRight = n - 1 - pos;
        if (sec.grouping && fromRight > 0 && fromRight % 3 == 0) out += kThousands;
    };
    for (const auto& item : sec.items) {
        switch (item.kind) {
        case Section::Digit0:
        case Section::DigitHash:
            if (!afterPoint) {
                if (placeholder == 0)
                    for (int p = 0; p < excess; ++p) emitDigit(p);
                const int pos = placeholder + excess;
                if (pos >= 0 && pos < n) emitDigit(pos);
                ++placeholder;
            } else {
                if (fracIndex < fracDigits.size()) out += fracDigits.at(fracIndex);
                ++fracIndex;
            }
            break;
        case Section::Point:
            if (sec.intPlaceholders == 0)
                for (int p = 0; p < n; ++p) emitDigit(p);
            afterPoint = true;
            if (!fracDigits.isEmpty()) out += kDecimal;
            break;
        case Section::Exponent: {
            QString digits = QString::number(std::abs(exponent)).rightJustified(item.expDigits, QLatin1Char('0'));
            QString sign = exponent < 0 ? QStringLiteral("-")
                                        : (item.text[1] == QLatin1Char('+') ? QStringLiteral("+") : QString());
            out += item.text[0] + sign + digits;
            afterPoint = true;
            break;
        }
        case Section::Literal:
            out += item.text;
            break;
        }
    }
    return out;
}

// Keeps the rounded parts it computes in `partes`.
bool isZeroAt(double absValue, const Section& sec, Partes& partes) {
    if (absValue == 0) return true;
    if (sec.scientific) return false;
    QString& i = partes.intPart;
    QString& f = partes.fracPart;
    roundedParts(absValue, sec.decimals, i, f);
    partes.decimals = sec.decimals;
    return i.isEmpty() &&
           std::none_of(f.cbegin(), f.cend(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
}

}  // namespace

namespace {

// A mask's sections (positive; negative; zero) as written and parsed.
struct Mascara {
    QStringList textos;
    std::vector<Section> secoes;
};

// Masks are few and reused: each is parsed once a thread.
const Mascara& mascara(const QString& format) {
    thread_local QHash<QString, Mascara> cache;
    const auto it = cache.constFind(format);
    if (it != cache.cend()) return *it;
    if (cache.size() >= 512) cache.clear();
    Mascara m;
    m.textos = splitSections(format);
    for (const QString& t : m.textos) m.secoes.push_back(parseSection(t));
    return *cache.insert(format, std::move(m));
}

}  // namespace

QString FormatFloat(const QString& format, double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (format.isEmpty()) return data::floatToStr(value);
    const Mascara& m = mascara(format);
    const QStringList& sections = m.textos;
    const double absValue = std::fabs(value);
    const bool negative = value < 0;
    qsizetype text = 0;
    bool sign = negative;
    if (negative && sections.size() > 1 && !sections[1].isEmpty()) {
        text = 1;
        sign = false;
    }
    const Section* sec = &m.secoes[size_t(text)];
    Partes partes;
    if (isZeroAt(absValue, *sec, partes)) {
        sign = false;
        if (sections.size() > 2 && !sections[2].isEmpty())
            sec = &m.secoes[2];
        else if (sections[text] != sections[0])
            sec = &m.secoes[0];
    }
    const QString out = render(*sec, absValue, partes);
    return sign ? QStringLiteral("-") + out : out;
}

namespace {

const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
const char* const kLongMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                   "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kShortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kLongDays[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                 "quinta-feira", "sexta-feira",   "sábado"};

QString two(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

int countRun(const QString& f, qsizetype i, QChar c) {
    int n = 0;
    while (i + n < f.size() && f[i + n].toLower() == c) ++n;
    return n;
}

}  // namespace

QString FormatDateTime(const QString& format, const QDateTime& value) {
    if (!value.isValid()) return {};
    const QDate date = value.date();
    const QTime time = value.time();
    if (format.isEmpty() || format.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0)
        return data::dateTimeToStr(value);
    const bool hasAmPm = format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                         format.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    QString out;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = format.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (format.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            i += 3;
            continue;
        }
        int n = 1;
        switch (lc.toLatin1()) {
        case 'd':
            n = countRun(format, i, QLatin1Char('d'));
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += two(date.day());
            else if (n == 3)
                out += QString::fromUtf8(kShortDays[date.dayOfWeek() % 7]);
            else if (n == 4)
                out += QString::fromUtf8(kLongDays[date.dayOfWeek() % 7]);
            else
                out += date.toString(QStringLiteral("dd/MM/yyyy"));
            lastWasHour = false;
            break;
        case 'm':
            n = countRun(format, i, QLatin1Char('m'));
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            } else if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += two(date.month());
            else if (n == 3)
                out += QString::fromUtf8(kShortMonths[date.month() - 1]);
            else
                out += QString::fromUtf8(kLongMonths[date.month() - 1]);
            lastWasHour = false;
            break;
        case 'y':
            n = countRun(format, i, QLatin1Char('y'));
            out += n <= 2 ? two(date.year() % 100) : QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            lastWasHour = false;
            break;
        case 'h': {
            n = countRun(format, i, QLatin1Char('h'));
            int h = time.hour();
            if (hasAmPm) h = h % 12 == 0 ? 12 : h % 12;
            out += n == 1 ? QString::number(h) : two(h);
            lastWasHour = true;
            break;
        }
        case 'n':
            n = countRun(format, i, QLatin1Char('n'));
            out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            lastWasHour = false;
            break;
        case 's':
            n = countRun(format, i, QLatin1Char('s'));
            out += n == 1 ? QString::number(time.second()) : two(time.second());
            lastWasHour = false;
            break;
        case 'z':
            n = countRun(format, i, QLatin1Char('z'));
            out += n >= 3 ? QString::number(time.msec()).rightJustified(3, QLatin1Char('0'))
                          : QString::number(time.msec());
            lastWasHour = false;
            break;
        case 't':
            n = countRun(format, i, QLatin1Char('t'));
            out += time.toString(n == 1 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
            lastWasHour = false;
            break;
        case 'c':
            out += data::dateTimeToStr(value);
            lastWasHour = false;
            break;
        default:
            out += c;
            if (c != QLatin1Char(':') && c != QLatin1Char(' ')) lastWasHour = false;
            break;
        }
        i += n;
    }
    return out;
}

namespace data {

QString floatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0) return QStringLiteral("0");
    const Digits d = significantDigits(value);
    QString digits = QString::fromLatin1(d.digits, d.size);
    while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    if (d.exp >= 15 || std::fabs(value) < 0.00001) {
        QString mant = digits.left(1);
        if (digits.size() > 1) mant += kDecimal + digits.mid(1);
        return sign + mant + QLatin1Char('E') + QString::number(d.exp);
    }
    const int point = d.exp + 1;
    QString intPart, frac;
    if (point <= 0) {
        intPart = QStringLiteral("0");
        frac = QString(-point, QLatin1Char('0')) + digits;
    } else {
        intPart = digits.left(point).leftJustified(point, QLatin1Char('0'));
        frac = digits.mid(point);
    }
    return sign + intPart + (frac.isEmpty() ? QString() : kDecimal + frac);
}

QString dateTimeToStr(const QDateTime& value) {
    if (!value.isValid()) return {};
    QString s = value.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.time() != QTime(0, 0)) s += value.time().toString(QStringLiteral(" HH:mm:ss"));
    return s;
}

bool tryStrToFloat(const QString& text, double& value) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    QString plain;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        if (s[i] == QLatin1Char('-')) plain += QLatin1Char('-');
        ++i;
    }
    // Integer digits with optional well-formed thousands groups.
    int groupLen = 0, intDigits = 0;
    bool grouped = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit()) {
            plain += c;
            ++groupLen;
            ++intDigits;
        } else if (c == kThousands) {
            if (groupLen == 0 || (grouped ? groupLen != 3 : groupLen > 3)) return false;
            grouped = true;
            groupLen = 0;
        } else {
            break;
        }
    }
    if (grouped && groupLen != 3) return false;
    int fracDigits = 0;
    if (i < s.size() && s[i] == kDecimal) {
        plain += QLatin1Char('.');
        for (++i; i < s.size() && s[i].isDigit(); ++i) {
            plain += s[i];
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0) return false;
    if (i < s.size() && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e'))) {
        plain += QLatin1Char('e');
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) plain += s[i++];
        int expDigits = 0;
        for (; i < s.size() && s[i].isDigit(); ++i, ++expDigits) plain += s[i];
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    bool ok = false;
    value = plain.toDouble(&ok);
    return ok;
}

bool tryStrToInt(const QString& text, qint64& value) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return false;
    bool ok = false;
    value = s.toLongLong(&ok);
    return ok;
}

bool tryStrToDateTime(const QString& text, QDateTime& value) {
    const QString s = text.trimmed();
    static const QRegularExpression br(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2}))?)?$)"));
    int y, m, d;
    QRegularExpressionMatch mt = br.match(s);
    if (mt.hasMatch()) {
        d = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        y = mt.captured(3).toInt();
        if (mt.captured(3).size() == 2) y += y < 50 ? 2000 : 1900;
    } else {
        mt = iso.match(s);
        if (!mt.hasMatch()) return false;
        y = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        d = mt.captured(3).toInt();
    }
    const QDate date(y, m, d);
    if (!date.isValid()) return false;
    QTime time(0, 0);
    if (!mt.captured(4).isEmpty()) {
        time = QTime(mt.captured(4).toInt(), mt.captured(5).toInt(), mt.captured(6).toInt());
        if (!time.isValid()) return false;
    }
    value = QDateTime(date, time);
    return true;
}

namespace {
const QDateTime& serialBase() {
    static const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    return base;
}
}  // namespace

bool isNullValue(const QVariant& value) {
    if (value.isNull()) return true;
    if (value.typeId() == QMetaType::QString) return value.toString().isEmpty();
    return false;
}

QString variantToString(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return floatToStr(value.toDouble());
    case QMetaType::QDateTime:
        return dateTimeToStr(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

double variantToFloat(const QVariant& value) {
    if (value.isNull()) return 0;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString s = value.toString();
        if (s.trimmed().isEmpty()) return 0;
        double v;
        if (!tryStrToFloat(s, v))
            throw EDatabaseError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
        return v;
    }
    case QMetaType::QDateTime:
        return double(serialBase().msecsTo(value.toDateTime())) / 86400000.0;
    case QMetaType::QDate:
        return double(serialBase().date().daysTo(value.toDate()));
    default:
        return value.toDouble();
    }
}

qint64 variantToInt(const QVariant& value) {
    if (value.isNull()) return 0;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString s = value.toString();
        if (s.trimmed().isEmpty()) return 0;
        qint64 v;
        if (!tryStrToInt(s, v)) throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(s));
        return v;
    }
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return std::llround(variantToFloat(value));
    default:
        return value.toLongLong();
    }
}

QDateTime variantToDateTime(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString: {
        const QString s = value.toString();
        if (s.trimmed().isEmpty()) return {};
        QDateTime dt;
        if (!tryStrToDateTime(s, dt)) throw EDatabaseError(QStringLiteral("'%1' is not a valid date and time").arg(s));
        return dt;
    }
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return serialBase().addMSecs(qint64(std::llround(value.toDouble() * 86400000.0)));
    default:
        throw EDatabaseError(QStringLiteral("'%1' is not a valid date and time").arg(value.toString()));
    }
}

bool variantToBool(const QVariant& value) {
    if (value.isNull()) return false;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString s = value.toString();
        return !s.isEmpty() && QStringLiteral("TtYy").contains(s[0]);
    }
    case QMetaType::Bool:
        return value.toBool();
    default:
        return value.toDouble() != 0;
    }
}

}  // namespace data
