// Dates as text "YYYY-MM-DD HH:MM:SS".
#include "dialect.h"

namespace hostdb::values {
namespace {

// Widening to char16_t lets one template serve 8-bit and UTF-16 text. A negative char wraps to a
// large value and so counts as no digit.
template <typename Char>
inline int digit(Char c) {
    const auto u = static_cast<char16_t>(c);
    return (u >= u'0' && u <= u'9') ? int(u - u'0') : -1;
}

// Reads `n` digits at s[at]; -1 when one is not a digit.
template <typename Char>
inline int number(const Char* s, int at, int n) {
    int v = 0;
    for (int k = 0; k < n; ++k) {
        const int d = digit(s[at + k]);
        if (d < 0) return -1;
        v = v * 10 + d;
    }
    return v;
}

// The size test comes first, so every fixed index below is in bounds. A -1 from number() fails the
// range checks, and year 0000 is refused too. The outputs may be partly filled on failure; use
// them only after true.
template <typename Char>
bool parse(const Char* s, qsizetype size, int& y, int& mo, int& d, int& h, int& mi, int& se) {
    if (size != 19) return false;
    if (s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return false;
    y = number(s, 0, 4);
    mo = number(s, 5, 2);
    d = number(s, 8, 2);
    h = number(s, 11, 2);
    mi = number(s, 14, 2);
    se = number(s, 17, 2);
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // mo is already known to be 1 to 12, so the index is valid. 1900-02-29 is refused (divisible
    // by 100 but not 400), while 2000-02-29 passes.
    return d <= days[mo - 1] + (mo == 2 && leap ? 1 : 0);
}

bool parse(const QString& text, int& y, int& mo, int& d, int& h, int& mi, int& se) {
    return parse(reinterpret_cast<const char16_t*>(text.constData()), text.size(), y, mo, d, h, mi, se);
}

// Writes from the last digit backwards, padding with zeros: v = 7, n = 2 gives "07". v must not be
// negative, and digits beyond n are dropped.
inline void put(char16_t* p, int v, int n) {
    for (int k = n - 1; k >= 0; --k) {
        p[k] = char16_t(u'0' + v % 10);
        v /= 10;
    }
}

}  // namespace

// An invalid date gives a null string. The buffer starts uninitialized, so the fields and
// separators must together fill all 19 characters. Milliseconds are dropped.
QString dateToText(const QDateTime& dt) {
    if (!dt.isValid()) return {};
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString s(19, Qt::Uninitialized);
    auto* p = reinterpret_cast<char16_t*>(s.data());
    const int y = d.year();
    put(p, y < 0 ? 0 : y % 10000, 4);
    p[4] = u'-';
    put(p + 5, d.month(), 2);
    p[7] = u'-';
    put(p + 8, d.day(), 2);
    p[10] = u' ';
    put(p + 11, t.hour(), 2);
    p[13] = u':';
    put(p + 14, t.minute(), 2);
    p[16] = u':';
    put(p + 17, t.second(), 2);
    return s;
}

bool isDateText(const QString& s) {
    int y, mo, d, h, mi, se;
    return parse(s, y, mo, d, h, mi, se);
}

// Works on the raw bytes without building a QString; the length decides, so no terminating zero is
// needed.
bool isDateText(const char* p, int bytes) {
    int y, mo, d, h, mi, se;
    return parse(p, bytes, y, mo, d, h, mi, se);
}

// Text that fails parse() gives an invalid QDateTime, which dateToText turns back into a null
// string.
QDateTime textToDate(const QString& s) {
    int y, mo, d, h, mi, se;
    if (!parse(s, y, mo, d, h, mi, se)) return {};
    return QDateTime(QDate(y, mo, d), QTime(h, mi, se));
}

QDateTime textToDate(const char* p, int bytes) {
    int y, mo, d, h, mi, se;
    if (!parse(p, bytes, y, mo, d, h, mi, se)) return {};
    return QDateTime(QDate(y, mo, d), QTime(h, mi, se));
}

}  // namespace hostdb::values
