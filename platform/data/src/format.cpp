/*
 * Converts numbers, dates and QVariant values to text and back, with a decimal comma, points
 * between thousands and day-first dates. Finite numbers are first reduced to at most 15 decimal
 * digits, and rounding works on those digits instead of the binary value. FormatFloat() takes its
 * parsed mask from a cache kept per thread, picks a section by sign and zero, and hands it to
 * render(). The variant functions choose a conversion by the stored type and throw EDatabaseError
 * on text they cannot read, with wording set by one language number shared by the whole process.
 */
#include "data/format.h"
#include "data/messages.h"

#include "data/types.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <array>
#include <charconv>
#include <atomic>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Output marks are fixed, whatever the system locale. In a mask the roles are written the other
// way round: "." places the decimal mark and "," asks for grouping, so "#,##0.00" shows 1234.5 as
// 1.234,50.
const QChar kDecimal = QLatin1Char(',');
const QChar kThousands = QLatin1Char('.');

// |value| as 15 significant decimal digits and the exponent of the first
// digit: value = 0.d1d2...d15 * 10^(exp + 1).
struct Digits {
    char digits[32];  // no point; 15 but for a value that is not finite
    int size = 15;
    // For 1234.5 the digits are 12345 padded with zeros and exp is 3.
    int exp = 0;
};

// Tries three ways in turn: a scaled integer, the shortest text from to_chars(), and last Qt's
// rounding to 15 digits. 0.1 + 0.2 falls through to the last one, which turns 0.30000000000000004
// into 3 followed by zeros, with exp -1. Callers handle zero themselves.
Digits significantDigits(double value) {
    const double a = std::fabs(value);
    Digits d;
    // Most values are a decimal m * 10^-p of few digits: scaled by powers of
    // ten (exact up to 10^22) into an integer below 10^15 that divides back
    // to the value itself. Below 10^15 no other decimal of as many places
    // reads back as it, so these are the digits of the shortest text.
    if (a > 0 && a < 1e15) {
        static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        for (int p = 0; p < int(std::size(kPotencias)); ++p) {
            const double x = a * kPotencias[p];
            if (x >= 1e15) break;
            const double m = std::nearbyint(x);
            // For 0.05, p = 0 and p = 1 round to 0 and are passed over; p = 2 gives m = 5, and 5 /
            // 100 is the value again, so exp becomes 1 - 1 - 2 = -2.
            if (m == 0 || m / kPotencias[p] != a) continue;
            const auto r = std::to_chars(d.digits, d.digits + sizeof d.digits, static_cast<unsigned long long>(m));
            const int n = int(r.ptr - d.digits);
            std::fill(d.digits + n, d.digits + 15, '0');
            d.exp = n - 1 - p;
            return d;
        }
    }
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
                // from_chars() does not accept a leading plus, so it is skipped; a minus is left
                // in place.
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

// |value| rounded: its digits, and views into them of the integer digits
// (no leading zeros, empty for zero) and of exactly `decimals` fraction
// digits. Neither copied nor moved once filled (the views point into it).
struct Arredondado {
    std::string digitos;
    std::string_view inteiro, fracao;
    Arredondado() = default;
    Arredondado(const Arredondado&) = delete;
    Arredondado& operator=(const Arredondado&) = delete;
};

// Rounds |value| half away from zero to `decimals` places on its
// significant digits.
void roundedParts(double value, int decimals, Arredondado& r) {
    std::string& digits = r.digitos;
    r.inteiro = r.fracao = {};
    const Digits d = value == 0 ? Digits{} : significantDigits(value);
    // Position (in digit units) of the decimal point within d.digits.
    const int point = d.exp + 1;
    // Rounding looks at the decimal digits, so 1.005 at two places goes up to 1.01 although its
    // binary value lies slightly below: point is 1, keep is 3, and the digit at index 3 is 5.
    const int keep = point + decimals;  // digits to keep
    // A negative keep means the first digit lies at least two places past the last one kept, so
    // the result is zero: 0.004 at one place has point -2 and keep -1. A keep of 0 can still round
    // up, as 0.05 does to 0.1.
    if (value == 0 || keep < 0) {
        digits.assign(size_t(std::max(decimals, 0)), '0');
        r.fracao = digits;
        return;
    }
    int lead = point;  // integer digits at the front of `digits`
    if (keep < d.size) {
        digits.assign(d.digits, size_t(keep));
        if (d.digits[keep] >= '5') {
            // Carries through nines. 9.99 at one place keeps 99, both turn to 0, and a 1 goes in
            // front: 100 with lead raised from 1 to 2, which reads as 10.0.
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
            // Puts in the zeros between the point and the first digit: 0.0012 at three places
            // keeps 1 with lead -2 and becomes 001.
            digits.insert(0, size_t(-lead), '0');
            lead = 0;
        }
        if (int(digits.size()) < lead + decimals) digits.resize(size_t(lead + decimals), '0');
    } else {
        // At least as many digits are asked for as there are, so nothing is rounded and zeros fill
        // the rest.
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
    // The views are taken last, because inserting or resizing can move the string's storage.
    const std::string_view todos(digits);
    r.inteiro = todos.substr(size_t(zeros), size_t(inteiro - zeros));
    r.fracao = todos.substr(size_t(inteiro), size_t(std::max(0, std::min<int>(decimals, int(digits.size()) - inteiro))));
}

// Quote characters stay in the section text, since parseSection() needs them to find literals, and
// a ";" between them does not split. After two splits any further ";" stays in the third section
// as a literal.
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
    // For example, "#,##0.00#" gives intPlaceholders 4, minInt 1, decimals 3 and minDecimals 2.
    int intPlaceholders = 0, minInt = 0, decimals = 0, minDecimals = 0;
    int literais = 0;  // characters the literals and the exponent can take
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
                // The last 0 after the point sets the minimum, so ".#0" asks for two places.
                if (zero) sec.minDecimals = sec.decimals;
            } else {
                // The first 0 sets the minimum, and each placeholder after it counts as well:
                // "0##" needs three digits.
                if (zero && firstZero < 0) firstZero = sec.intPlaceholders;
                ++sec.intPlaceholders;
            }
        } else if (c == QLatin1Char('.')) {
            if (afterPoint) continue;
            afterPoint = true;
            sec.items.push_back({Section::Point, {}});
        } else if (c == QLatin1Char(',')) {
            // One comma anywhere in the section groups the whole integer part.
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
            // A quote left open runs to the end of the section.
            const qsizetype end = close < 0 ? s.size() : close;
            sec.items.push_back({Section::Literal, s.mid(i + 1, end - i - 1)});
            i = end;
        } else {
            sec.items.push_back({Section::Literal, QString(c)});
        }
    }
    sec.minInt = firstZero < 0 ? 0 : sec.intPlaceholders - firstZero;
    // Reserves room for an exponent: letter, sign and ten digits, as many as an int can have, or
    // more zeros if the mask asks for them.
    for (const auto& item : sec.items)
        if (item.kind == Section::Literal)
            sec.literais += int(item.text.size());
        else if (item.kind == Section::Exponent)
            sec.literais += 2 + std::max(item.expDigits, 10);
    return sec;
}

// |value| rounded to a number of decimals, as roundedParts gives it.
struct Partes {
    int decimals = -1;  // -1: not computed
    Arredondado valor;
};

// `sign`: a minus goes first.
QString render(const Section& sec, double absValue, const Partes& partes, bool sign) {
    Arredondado proprio;
    const Arredondado* a = &partes.valor;
    int exponent = 0;
    // isZeroAt() already rounded to this precision, so its result is used as it is.
    if (!sec.scientific && partes.decimals == sec.decimals) {
    } else if (sec.scientific) {
        a = &proprio;
        const int lead = std::max(1, sec.intPlaceholders);
        if (absValue != 0) {
            // Scales the value to leave lead integer digits. With "0.00E+00", 1234.5 has exponent
            // 3, is rounded as 1.2345 to 1.23 and comes out as 1,23E+03.
            exponent = significantDigits(absValue).exp - (lead - 1);
            roundedParts(absValue / std::pow(10.0, exponent), sec.decimals, proprio);
            if (int(proprio.inteiro.size()) > lead) {  // 9.99 rounded up to 10.0
                ++exponent;
                roundedParts(absValue / std::pow(10.0, exponent), sec.decimals, proprio);
            }
        } else {
            roundedParts(0, sec.decimals, proprio);
        }
    } else {
        a = &proprio;
        roundedParts(absValue, sec.decimals, proprio);
    }
    const std::string_view inteiro = a->inteiro;
    // Trailing zeros beyond the mask's minimum go: "0.0#" shows 1.5 as 1,5, not 1,50.
    std::string_view fracDigits = a->fracao;
    while (int(fracDigits.size()) > sec.minDecimals && fracDigits.back() == '0') fracDigits.remove_suffix(1);
    // Leading zeros up to the mask's minimum of integer digits.
    const int zeros = std::max(0, sec.minInt - int(inteiro.size()));

    // Integer digits go right-aligned onto the integer placeholders; the
    // first placeholder takes any excess digits.
    const int n = zeros + int(inteiro.size());
    // With "0.00" and 1234.5, excess is 3, and the first placeholder writes 123 before its own 4.
    // With "#,##0" and 5, excess is -3, so the first three placeholders write nothing.
    const int excess = n - sec.intPlaceholders;
    int placeholder = 0;  // integer placeholders seen
    int fracIndex = 0;
    bool afterPoint = false;
    // Written in place: a sign, the digits with their separators, a decimal
    // point and the literals are all it can hold.
    QString out(1 + n + n / 3 + qsizetype(fracDigits.size()) + 1 + sec.literais, Qt::Uninitialized);
    // Writes through w are not checked against the end of the buffer. Anything new that a section
    // can write has to be counted in the size above or in literais.
    QChar* w = out.data();
    if (sign) *w++ = QLatin1Char('-');
    auto emitDigit = [&](int pos) {  // pos: index into the zeros and the integer digits
        *w++ = QLatin1Char(pos < zeros ? '0' : inteiro[size_t(pos - zeros)]);
        const int fromRight = n - 1 - pos;
        // A separator follows a digit when the count of digits to its right is a multiple of
        // three, which leaves none after the last.
        if (sec.grouping && fromRight > 0 && fromRight % 3 == 0) *w++ = kThousands;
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
                if (fracIndex < int(fracDigits.size())) *w++ = QLatin1Char(fracDigits[size_t(fracIndex)]);
                ++fracIndex;
            }
            break;
        case Section::Point:
            // A mask such as ".00" has no integer placeholder, so the integer digits are written
            // here: 12.5 gives 12,50.
            if (sec.intPlaceholders == 0)
                for (int p = 0; p < n; ++p) emitDigit(p);
            afterPoint = true;
            // No mark is written if no fraction digits are left: "0.##" shows 2 as 2.
            if (!fracDigits.empty()) *w++ = kDecimal;
            break;
        case Section::Exponent: {
            QString digits = QString::number(std::abs(exponent)).rightJustified(item.expDigits, QLatin1Char('0'));
            // The minus of a negative exponent is written for both forms; a plus appears just for
            // "E+".
            const QString expSign = exponent < 0 ? QStringLiteral("-")
                                           : (item.text[1] == QLatin1Char('+') ? QStringLiteral("+") : QString());
            const QString e = item.text[0] + expSign + digits;
            w = std::copy(e.cbegin(), e.cend(), w);
            afterPoint = true;
            break;
        }
        case Section::Literal:
            w = std::copy(item.text.cbegin(), item.text.cend(), w);
            break;
        }
    }
    out.truncate(w - out.constData());
    return out;
}

// Keeps the rounded parts it computes in `partes`.
bool isZeroAt(double absValue, const Section& sec, Partes& partes) {
    // A value that rounds to zero at the section's precision counts as zero too, which keeps
    // -0.001 under "0.00" from showing as -0,00.
    if (absValue == 0) return true;
    if (sec.scientific) return false;
    roundedParts(absValue, sec.decimals, partes.valor);
    partes.decimals = sec.decimals;
    const std::string_view f = partes.valor.fracao;
    // Leading zeros were stripped by roundedParts(), so an integer part of zero is empty.
    return partes.valor.inteiro.empty() && std::none_of(f.cbegin(), f.cend(), [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace

namespace {

// A mask's sections (positive; negative; zero) as written and parsed.
struct Mascara {
    QStringList textos;
    std::vector<Section> secoes;
};

// Masks are few and reused: each is parsed once a thread. The last ones
// used are also known by their text's storage, kept alive (and so
// unchanged) by the copies here: a mask passed again as the same string is
// found without hashing it.
const Mascara& mascara(const QString& format) {
    struct Recente {
        QString texto;
        std::shared_ptr<const Mascara> mascara;
    };
    thread_local QHash<QString, std::shared_ptr<const Mascara>> cache;
    thread_local std::array<Recente, 8> recentes;
    thread_local size_t proxima = 0;
    for (const Recente& r : recentes)
        if (r.mascara && r.texto.constData() == format.constData() && r.texto.size() == format.size())
            return *r.mascara;
    auto it = cache.constFind(format);
    if (it == cache.cend()) {
        // Caps the cache at 512 masks. Those in recentes survive the clearing through their
        // shared_ptr.
        if (cache.size() >= 512) cache.clear();
        auto m = std::make_shared<Mascara>();
        m->textos = splitSections(format);
        for (const QString& t : m->textos) m->secoes.push_back(parseSection(t));
        it = cache.insert(format, std::move(m));
    }
    // The eight slots are filled in turn, so the oldest entry goes first. The returned reference
    // is valid while its slot keeps the mask, so it has to be used before others are looked up.
    Recente& r = recentes[proxima++ % recentes.size()];
    r = {format, *it};
    return *r.mascara;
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
    // A non-empty second section shows negatives by itself, so the minus is dropped: "0.00;(0.00)"
    // shows -5 as (5,00). With one section the same value is -5,00.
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
        // Zero takes the third section if there is one. Otherwise a negative that rounded to zero
        // returns to the first: under "0.00;(0.00)", -0.001 shows as 0,00.
        if (sections.size() > 2 && !sections[2].isEmpty())
            sec = &m.secoes[2];
        else if (sections[text] != sections[0])
            sec = &m.secoes[0];
    }
    return render(*sec, absValue, partes, sign);
}

namespace {

const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
const char* const kLongMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                   "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
// Sunday comes first: Qt numbers Monday to Sunday 1 to 7, and the remainder by 7 turns Sunday into
// 0.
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
    // Decided before the loop, since an hour is written before a marker further on in the mask is
    // reached.
    const bool hasAmPm = format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                         format.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    QString out;
    // Tells minutes from months: an "m" or "mm" after an hour is minutes, with colons, spaces and
    // quoted text allowed between. "hh:mm dd/mm" at 14:05 on 9 March gives 14:05 09/03.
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
        // Tested before the single letters, or the "m" would be read as a month.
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
            // On the 12-hour clock hours 0 and 12 both show as 12, and 13 as 1.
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

namespace {
// Atomic, so it can be set while other threads build messages. Values run from 1 to 3 and index
// the text tables less one.
std::atomic<int> idiomaMensagens{1};
}  // namespace

// Any other number falls back to 1, which keeps the table indexes in range.
void setMessageLanguage(int language) { idiomaMensagens = language >= 1 && language <= 3 ? language : 1; }
int messageLanguage() { return idiomaMensagens; }

QString conversionMessage(Conversao kind, const QString& text, const QString& field) {
    // The columns are indexed by int(kind), so their order has to match the enumerators of
    // Conversao, and the rows follow the language number.
    static const char* const textos[3][4] = {
        {"'%1' não é um valor inteiro válido", "'%1' não é um valor numérico válido", "'%1' não é uma data e hora válida",
         "'%1' não é uma data válida"},
        {"'%1' no es un valor entero válido", "'%1' no es un valor numérico válido", "'%1' no es una fecha y hora válida",
         "'%1' no es una fecha válida"},
        {"'%1' is not a valid integer value", "'%1' is not a valid floating point value", "'%1' is not a valid date and time",
         "'%1' is not a valid date"}};
    const QString m = QString::fromUtf8(textos[idiomaMensagens - 1][int(kind)]).arg(text);
    // The field part is appended after arg() has run, so a "%1" inside the value's text is not
    // replaced.
    return field.isEmpty() ? m : m + forField(field);
}

QString forField(const QString& field) {
    static const char* const campo[3] = {" para o campo '%1'", " para el campo '%1'", " for field '%1'"};
    return QString::fromUtf8(campo[idiomaMensagens - 1]).arg(field);
}

QString floatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0) return QStringLiteral("0");
    const Digits d = significantDigits(value);
    QString digits = QString::fromLatin1(d.digits, d.size);
    while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    // Very large and very small values take an exponent: 1e15 gives 1E15 and 0.000005 gives 5E-6,
    // while 0.00002 stays 0,00002.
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
    // Midnight is left out, so a pure date has no time; milliseconds are not written.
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
            // The first group has one to three digits and each later one exactly three: 1.234,5 is
            // read as 1234.5, while 1234.567 and 12.34.567 are refused. The check after the loop
            // covers the last group, so 1.5 is refused too.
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
    // Digits are needed on at least one side of the comma, so ",5" passes and "," does not.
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
    // Takes plain digits with an optional sign: separators, decimals and values beyond 64 bits
    // fail.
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
        // Two-digit years pivot at 50: 49 becomes 2049 and 50 becomes 1950.
        if (mt.captured(3).size() == 2) y += y < 50 ? 2000 : 1900;
    } else {
        mt = iso.match(s);
        if (!mt.hasMatch()) return false;
        y = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        d = mt.captured(3).toInt();
    }
    const QDate date(y, m, d);
    // Refuses days that match the pattern but do not exist, such as 31/02.
    if (!date.isValid()) return false;
    QTime time(0, 0);
    // Both patterns keep the time in groups 4 to 6, so this serves either. Missing seconds are an
    // empty capture, which toInt() turns into 0.
    if (!mt.captured(4).isEmpty()) {
        time = QTime(mt.captured(4).toInt(), mt.captured(5).toInt(), mt.captured(6).toInt());
        if (!time.isValid()) return false;
    }
    value = QDateTime(date, time);
    return true;
}

namespace {
// Day zero of dates stored as numbers: 1 is 31/12/1899, and the fraction is the time of day.
const QDateTime& serialBase() {
    static const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    return base;
}
}  // namespace

bool isNullValue(const QVariant& value) {
    if (value.isNull()) return true;
    // Text of spaces is not null here, though the numeric conversions read it as 0.
    if (value.typeId() == QMetaType::QString) return value.toString().isEmpty();
    return false;
}

QString variantToString(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Goes through floatToStr() to get the decimal comma, so that tryStrToFloat() can read it.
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
        // Blank text counts as zero, as null does; other text has to parse or an error is thrown.
        if (s.trimmed().isEmpty()) return 0;
        double v;
        if (!tryStrToFloat(s, v))
            throw EDatabaseError(conversionMessage(Conversao::Numero, s));
        return v;
    }
    case QMetaType::QDateTime:
        // Milliseconds since the base divided by those in a day: 02/01/1900 12:00 gives 3.5.
        return double(serialBase().msecsTo(value.toDateTime())) / 86400000.0;
    case QMetaType::QDate:
        return double(serialBase().date().daysTo(value.toDate()));
    // The column types: read directly, not through the generic conversion.
    case QMetaType::Double:
        return *static_cast<const double*>(value.constData());
    case QMetaType::LongLong:
        return double(*static_cast<const qlonglong*>(value.constData()));
    case QMetaType::Int:
        return double(*static_cast<const int*>(value.constData()));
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
        // Text must be a whole number: "2,6" throws, while a stored double 2.6 rounds to 3.
        if (!tryStrToInt(s, v)) throw EDatabaseError(conversionMessage(Conversao::Inteiro, s));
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
        // Blank text gives an invalid date, not an error.
        if (s.trimmed().isEmpty()) return {};
        QDateTime dt;
        if (!tryStrToDateTime(s, dt)) throw EDatabaseError(conversionMessage(Conversao::DataHora, s));
        return dt;
    }
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        // Turns days into milliseconds, so 0.5 is noon of 30/12/1899; rounding absorbs the small
        // error of the product.
        return serialBase().addMSecs(qint64(std::llround(value.toDouble() * 86400000.0)));
    default:
        throw EDatabaseError(conversionMessage(Conversao::DataHora, value.toString()));
    }
}

bool variantToBool(const QVariant& value) {
    if (value.isNull()) return false;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString s = value.toString();
        // Text is judged by its first letter, T or Y in either case, so "True" from
        // variantToString() reads back as true. The text "1" is false, although the number 1 is
        // true.
        return !s.isEmpty() && QStringLiteral("TtYy").contains(s[0]);
    }
    case QMetaType::Bool:
        return value.toBool();
    default:
        return value.toDouble() != 0;
    }
}

}  // namespace data
