// String functions with Oracle semantics: positions count characters, the
// empty string is Null, case mapping and LIKE are Unicode-aware.
#include "oracle_functions.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace hostdb::dialect::ora {
namespace {

// Characters as code points, so that positions count characters.
using Chars = QList<uint>;

// Goes through UCS-4 so that a character outside the BMP, two QChars in a QString, is one element
// and takes one position.
Chars chars(sqlite3_value* v) { return text(v).toUcs4(); }
// Takes n characters from index `from`. A negative n, or one that runs past the end, is cut to
// what is left: with 5 characters, from 3 and n 10 give 2. A `from` at or past the end gives an
// empty string and never reads the buffer.
QString fromChars(const Chars& c, qsizetype from = 0, qsizetype n = -1) {
    if (n < 0 || from + n > c.size()) n = c.size() - from;
    return n <= 0 ? QString() : QString::fromUcs4(reinterpret_cast<const char32_t*>(c.constData()) + from, n);
}

// On failure the error is already set as the result of ctx, so a caller must return at once and
// set nothing else. On success out holds what integerPart makes of the number.
bool intArg(sqlite3_context* ctx, sqlite3_value* v, qint64& out) {
    double d;
    if (!toNumber(v, d)) {
        resultError(ctx, 1722, "invalid number");
        return false;
    }
    out = integerPart(d);
    return true;
}

bool anyNull(int n, sqlite3_value** a) {
    for (int i = 0; i < n; ++i)
        if (isNull(a[i])) return true;
    return false;
}

void upper(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    resultText(ctx, text(a[0]).toUpper());
}

void lower(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    resultText(ctx, text(a[0]).toLower());
}

// Lowers the whole text first, so that only the first character of a word has to be raised. A word
// is a run of letters and digits, and anything else ends it: "o'NEIL" gives "O'Neil". A leading
// digit uses up the start, so "3RD" gives "3rd".
void initcap(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    QString s = text(a[0]).toLower();
    bool start = true;
    for (QChar& c : s) {
        if (c.isLetterOrNumber()) {
            if (start) c = c.toUpper();
            start = false;
        } else {
            start = true;
        }
    }
    resultText(ctx, s);
}

template <bool Left>
void pad(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (anyNull(n, a)) return sqlite3_result_null(ctx);
    qint64 len;
    if (!intArg(ctx, a[1], len)) return;
    if (len <= 0) return sqlite3_result_null(ctx);
    // Oracle's longest string: a huge length cannot exhaust the memory.
    len = std::min<qint64>(len, 32767);
    const Chars s = chars(a[0]);
    // A text that is already long enough is cut from its end, for left padding too: lpad('abcde',
    // 3) gives 'abc'.
    if (s.size() >= len) return resultText(ctx, fromChars(s, 0, len));
    const Chars p = n > 2 ? chars(a[2]) : Chars{uint(' ')};
    // The pad text is repeated from its own start and its last copy may be cut. lpad('abc', 8,
    // 'xy') needs 5 characters, so fill becomes 'xyxyx' and the result 'xyxyxabc'. p must not be
    // empty, as the index is taken modulo its size.
    Chars fill;
    fill.reserve(len - s.size());
    while (fill.size() < len - s.size()) fill.append(p[fill.size() % p.size()]);
    resultText(ctx, Left ? fromChars(fill) + fromChars(s) : fromChars(s) + fromChars(fill));
}

// Byte offset of the character `index` (from 0) of valid UTF-8 text.
qsizetype utf8Offset(QByteArrayView s, qint64 index) {
    // Each round steps over one lead byte and then its continuation bytes, those of the form
    // 10xxxxxx. In the bytes 61 C3 A9 62, index 2 gives offset 3. An index past the last character
    // stops at the size of the text.
    qsizetype at = 0;
    for (; index > 0 && at < s.size(); --index)
        do
            ++at;
        while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80);
    return at;
}

// Counts the bytes that begin a character, so continuation bytes add nothing. This agrees with
// utf8Offset only on valid UTF-8.
qint64 utf8Length(QByteArrayView s) {
    qint64 n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void substr(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (anyNull(n, a)) return sqlite3_result_null(ctx);
    // Valid UTF-8 is cut where its characters begin; anything else by its
    // characters as text.
    QByteArrayView bytes;
    const bool utf8 = utf8Text(a[0], bytes);
    const Chars s = utf8 ? Chars() : chars(a[0]);
    const qint64 size = utf8 ? utf8Length(bytes) : s.size();
    // Without a third argument len stays the full size, and the minimum taken below cuts it to
    // what follows start.
    qint64 start, len = size;
    if (!intArg(ctx, a[1], start)) return;
    if (n > 2 && !intArg(ctx, a[2], len)) return;
    if (len < 1) return sqlite3_result_null(ctx);
    if (start == 0) start = 1;
    // A negative start counts from the end: with 'abcde', -2 becomes 5 - 2 + 1 = 4, and the result
    // is 'de'. One that reaches before the first character gives Null and is not moved to 1.
    if (start < 0) {
        start = size + start + 1;
        if (start < 1) return sqlite3_result_null(ctx);
    }
    if (start > size) return sqlite3_result_null(ctx);
    // From here start lies in 1..size, so at least one character is taken. Comparing len with the
    // rest, and not adding it to start, keeps a huge len from overflowing.
    const qint64 take = std::min<qint64>(len, size - start + 1);
    if (utf8) {
        const qsizetype from = utf8Offset(bytes, start - 1);
        // The second offset is counted from `from`, so the bytes before it are not walked again.
        const qsizetype to = from + utf8Offset(bytes.sliced(from), take);
        // bytes is only a view of the argument, so SQLITE_TRANSIENT has SQLite make its own copy.
        return sqlite3_result_text(ctx, bytes.data() + from, int(to - from), SQLITE_TRANSIENT);
    }
    resultText(ctx, fromChars(s, start - 1, take));
}

void instr(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (anyNull(n, a)) return sqlite3_result_null(ctx);
    const Chars s = chars(a[0]), sub = chars(a[1]);
    qint64 start = 1, occurrence = 1;
    if (n > 2 && !intArg(ctx, a[2], start)) return;
    if (n > 3 && !intArg(ctx, a[3], occurrence)) return;
    if (occurrence <= 0) return resultError(ctx, 1428, "argument is out of range");
    if (start == 0) return sqlite3_result_int64(ctx, 0);
    const auto matchAt = [&](qint64 p) {
        if (p < 0 || p + sub.size() > s.size()) return false;
        for (qsizetype k = 0; k < sub.size(); ++k)
            if (s[p + k] != sub[k]) return false;
        return true;
    };
    // Counts matches in the direction of the search. p moves by one character even after a match,
    // so overlapping matches count: the second 'aa' in 'aaa' is at 2. The result is a position
    // from the left, from 1, in both directions, and 0 when there are too few matches.
    qint64 found = 0;
    if (start > 0) {
        for (qint64 p = start - 1; p + sub.size() <= s.size(); ++p)
            if (matchAt(p) && ++found == occurrence) return sqlite3_result_int64(ctx, p + 1);
    } else {
        for (qint64 p = s.size() + start - (sub.size() - 1); p >= 0; --p)
            if (matchAt(p) && ++found == occurrence) return sqlite3_result_int64(ctx, p + 1);
    }
    sqlite3_result_int64(ctx, 0);
}

// A BLOB is measured in bytes, any other value in characters of its text.
void length(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(a[0]) == SQLITE_BLOB) return sqlite3_result_int64(ctx, sqlite3_value_bytes(a[0]));
    sqlite3_result_int64(ctx, chars(a[0]).size());
}

void replace(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    // Texts in valid UTF-8 are replaced byte by byte: a match of the bytes
    // is a match of the characters.
    QByteArrayView s8, from8, to8;
    // A Null search text leaves this path and is handled below. A missing or Null replacement
    // stays here with to8 empty, so that matches are deleted.
    if (utf8Text(a[0], s8) && !isNull(a[1]) && utf8Text(a[1], from8) &&
        (n < 3 || isNull(a[2]) || utf8Text(a[2], to8))) {
        // Most texts hold nothing to replace: they are the result as they are.
        if (!from8.isEmpty() && std::string_view(s8.data(), size_t(s8.size()))
                                        .find(std::string_view(from8.data(), size_t(from8.size()))) == std::string_view::npos)
            return sqlite3_result_value(ctx, a[0]);
        QByteArray r = s8.toByteArray();
        r.replace(from8, to8);
        // Deleting every character, as in replace('aaa', 'a'), must give Null, since the empty
        // string is Null here.
        if (r.isEmpty()) return sqlite3_result_null(ctx);
        return sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
    }
    QString s = text(a[0]);
    // With nothing to search for, the text is returned unchanged and not as Null.
    if (isNull(a[1])) return resultText(ctx, s);
    s.replace(text(a[1]), n > 2 ? text(a[2]) : QString());
    resultText(ctx, s);
}

template <bool Left, bool Right>
void trim(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (anyNull(n, a)) return sqlite3_result_null(ctx);
    const Chars s = chars(a[0]);
    // The second argument is a set of characters, not a prefix or suffix: ltrim('xyxabc', 'xy')
    // gives 'abc'.
    const Chars set = n > 1 ? chars(a[1]) : Chars{uint(' ')};
    qsizetype b = 0, e = s.size();
    if (Left)
        while (b < e && set.contains(s[b])) ++b;
    // Stopping at b matters when every character is in the set: the left pass has then reached the
    // end, and the range stays empty and does not turn negative.
    if (Right)
        while (e > b && set.contains(s[e - 1])) --e;
    resultText(ctx, fromChars(s, b, e - b));
}

void translateFn(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (anyNull(n, a)) return sqlite3_result_null(ctx);
    const Chars s = chars(a[0]), from = chars(a[1]), to = chars(a[2]);
    Chars out;
    out.reserve(s.size());
    for (uint c : s) {
        // indexOf finds the first place, so a character repeated in `from` follows its first
        // mapping. One without a partner in `to` is dropped: translate('abcb', 'bc', 'x') gives
        // 'axx'.
        const qsizetype k = from.indexOf(c);
        if (k < 0)
            out.append(c);
        else if (k < to.size())
            out.append(to[k]);
    }
    resultText(ctx, fromChars(out));
}

void chr(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    qint64 code;
    if (!intArg(ctx, a[0], code)) return;
    // 0x10FFFF is the last Unicode code point; the check also keeps the cast to char32_t from
    // losing bits.
    if (code < 0 || code > 0x10FFFF) return resultError(ctx, 1428, "argument is out of range");
    const char32_t c = char32_t(code);
    resultText(ctx, code == 0 ? QString(QChar(0)) : QString::fromUcs4(&c, 1));
}

// Gives the code point of the first character, also beyond ASCII: 233 for 'é'.
void ascii(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    const Chars s = chars(a[0]);
    sqlite3_result_int64(ctx, s.isEmpty() ? 0 : qint64(s[0]));
}

// Case-sensitive LIKE over characters; `escape` < 0 when none. Greedy with
// one backtracking point: linear in practice, O(n*m) at worst.
bool likeMatch(const Chars& pattern, const Chars& s, qint64 escape) {
    // Both marks lie above the last code point, 0x10FFFF, so no character of a text can equal
    // them. An escaped % or _ can thus stay in p as a plain character.
    constexpr uint kOne = 0xFFFFFFFE, kMany = 0xFFFFFFFF;
    Chars p;
    p.reserve(pattern.size());
    for (qsizetype k = 0; k < pattern.size(); ++k) {
        const uint c = pattern[k];
        // The escape is tested before the wildcards, so the character after it is taken literally,
        // even the escape itself. With escape '!', 'a!%b%' becomes a, %, b, kMany. An escape at
        // the very end has nothing to protect and goes through the tests below.
        if (escape >= 0 && c == uint(escape) && k + 1 < pattern.size())
            p.append(pattern[++k]);
        else if (c == uint('%'))
            p.append(kMany);
        else if (c == uint('_'))
            p.append(kOne);
        else
            p.append(c);
    }
    // star is the place of the last kMany met, and mark the first character of s it does not yet
    // cover. On a mismatch it covers one more and the rest is tried again. With '%ab' on 'aab', b
    // fails against the second a, mark becomes 1, and 'ab' then matches. Earlier kMany need no
    // retry, as the last one can absorb whatever they would.
    qsizetype pi = 0, si = 0, star = -1, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] != kMany && (p[pi] == kOne || p[pi] == s[si])) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == kMany) {
            star = pi++;
            mark = si;
        } else if (star >= 0) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == kMany) ++pi;
    // s is used up here and trailing kMany have matched nothing, so any element left in p means no
    // match.
    return pi == p.size();
}

// like(pattern, value[, escape]): SQLite's argument order for X LIKE Y.
void like(sqlite3_context* ctx, int n, sqlite3_value** a) {
    // A Null on either side gives Null, not 0, so NOT LIKE is not true for it either.
    if (anyNull(n, a)) return sqlite3_result_null(ctx);
    qint64 escape = -1;
    if (n > 2) {
        const Chars e = chars(a[2]);
        if (e.size() != 1) return resultError(ctx, 1425, "escape character must be character string of length 1");
        escape = e[0];
    }
    sqlite3_result_int(ctx, likeMatch(chars(a[0]), chars(a[1]), escape) ? 1 : 0);
}

}  // namespace

// Each argument count is registered on its own, and the callbacks use n to tell which optional
// arguments exist. A new count needs a callback that reads no argument beyond n. The names and
// counts that SQLite has built in are meant to be replaced, and the LIKE operator calls the two
// `like` forms.
void registerStringFunctions(sqlite3* db, SessionState* state) {
    define(db, state, "upper", 1, upper);
    define(db, state, "lower", 1, lower);
    define(db, state, "initcap", 1, initcap);
    define(db, state, "lpad", 2, pad<true>);
    define(db, state, "lpad", 3, pad<true>);
    define(db, state, "rpad", 2, pad<false>);
    define(db, state, "rpad", 3, pad<false>);
    define(db, state, "substr", 2, substr);
    define(db, state, "substr", 3, substr);
    define(db, state, "instr", 2, instr);
    define(db, state, "instr", 3, instr);
    define(db, state, "instr", 4, instr);
    define(db, state, "length", 1, length);
    define(db, state, "replace", 2, replace);
    define(db, state, "replace", 3, replace);
    define(db, state, "trim", 1, trim<true, true>);
    define(db, state, "trim", 2, trim<true, true>);
    define(db, state, "ltrim", 1, trim<true, false>);
    define(db, state, "ltrim", 2, trim<true, false>);
    define(db, state, "rtrim", 1, trim<false, true>);
    define(db, state, "rtrim", 2, trim<false, true>);
    define(db, state, "translate", 3, translateFn);
    define(db, state, "chr", 1, chr);
    define(db, state, "ascii", 1, ascii);
    define(db, state, "like", 2, like);
    define(db, state, "like", 3, like);
}

}  // namespace hostdb::dialect::ora
