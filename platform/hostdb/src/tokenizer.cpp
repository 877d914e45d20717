/*
 * Splits Oracle SQL into a flat token list in one left-to-right pass and provides the quoting and
 * position helpers that go with it. The scanner tests the current character for each token kind in
 * turn, so blanks, comments and longer forms are tried before single-character operators. Known
 * words and ASCII operators take their text from static tables built on first use, which makes
 * copying a token cheap. Other texts are either owned or views of the caller's two source strings,
 * depending on whether a matching upper-case copy was passed. Malformed input leaves through an
 * exception.
 */
#include "tokenizer.h"

#include "hostdb/hostdb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace hostdb::dialect {
namespace {

// A word of up to 10 ASCII letters, digits and underscores packed 6 bits a
// character (upper case); 0 for any other.
quint64 packWord(const QChar* p, qsizetype n) {
    // Ten characters of 6 bits take 60 bits, the most that fit in the 64-bit key. A longer word
    // added to the tables below would get key 0 and never be found.
    if (n > 10) return 0;
    quint64 key = 0;
    for (qsizetype k = 0; k < n; ++k) {
        char16_t c = p[k].unicode();
        if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
        quint64 code;
        if (c >= u'A' && c <= u'Z')
            code = c - u'A' + 1;
        else if (c >= u'0' && c <= u'9')
            code = c - u'0' + 27;
        else if (c == u'_')
            code = 37;
        else
            return 0;
        // Character codes start at 1, so words of different lengths cannot share a key. "AS" packs
        // to 1 * 64 + 19 = 83.
        key = key << 6 | code;
    }
    return key;
}

// Words that end an operand: keywords of the statements we rewrite. Other
// words are names (columns, functions, aliases).
const char* const kReserved[] = {
    "SELECT",  "FROM",   "WHERE",     "AND",     "OR",        "NOT",     "IN",         "IS",         "LIKE",
    "BETWEEN", "EXISTS", "AS",        "ON",      "JOIN",      "LEFT",    "RIGHT",      "INNER",      "OUTER",
    "FULL",    "CROSS",  "NATURAL",   "USING",   "GROUP",     "BY",      "HAVING",     "ORDER",      "ASC",
    "DESC",    "NULLS",  "UNION",     "ALL",     "INTERSECT", "MINUS",   "EXCEPT",     "DISTINCT",   "UNIQUE",
    "WHEN",    "THEN",   "ELSE",      "END",     "SET",       "VALUES",  "INTO",       "INSERT",     "UPDATE",
    "DELETE",  "MERGE",  "ESCAPE",    "PRIOR",   "CONNECT",   "START",   "WITH",       "FOR",        "NOWAIT",
    "OF",      "OVER",   "PARTITION", "ANY",     "SOME",      "CREATE",  "DROP",       "ALTER",      "TABLE",
    "INDEX",   "VIEW",   "DEFAULT",   "PRIMARY", "KEY",       "FOREIGN", "REFERENCES", "CONSTRAINT", "CHECK",
    "COLLATE", "LIMIT",  "OFFSET",    "CASCADE", "ADD",       "COLUMN",  "MODIFY"};
// Frequent names whose text is shared rather than allocated per token.
const char* const kFrequent[] = {
    "NULL",    "CASE",  "NVL",  "NVL2",   "DECODE",   "TO_CHAR", "TO_DATE",  "TO_NUMBER", "SYSDATE", "USER",
    "COUNT",   "SUM",   "MIN",  "MAX",    "AVG",      "TRUNC",   "ROUND",    "SUBSTR",    "INSTR",   "LENGTH",
    "UPPER",   "LOWER", "TRIM", "LPAD",   "RPAD",     "REPLACE", "COALESCE", "DUAL",      "ROWNUM",  "NEXTVAL",
    "CURRVAL", "KARVO", "DATE", "NUMBER", "VARCHAR2", "CHAR",    "COMMIT",   "ROLLBACK",  "BEGIN"};

// One entry of the sorted lookup table. The text points into static storage, so it stays valid
// after a token has been copied elsewhere.
struct KnownWord {
    quint64 key;
    bool reserved;
    QString text;  // over static data
};

const std::vector<KnownWord>& knownWords() {
    static std::vector<std::u16string> storage;
    static const std::vector<KnownWord> words = [] {
        std::vector<KnownWord> v;
        // The raw-data strings below point at characters inside these elements. Without the full
        // reserve, growth would move the elements, and short strings that keep their characters
        // inline would leave dangling pointers.
        storage.reserve(std::size(kReserved) + std::size(kFrequent));
        const auto add = [&](const char* w, bool reserved) {
            storage.emplace_back(w, w + std::strlen(w));
            const QChar* p = reinterpret_cast<const QChar*>(storage.back().data());
            const auto n = qsizetype(storage.back().size());
            v.push_back({packWord(p, n), reserved, QString::fromRawData(p, n)});
        };
        for (const char* w : kReserved) add(w, true);
        for (const char* w : kFrequent) add(w, false);
        // knownWord() finds keys by binary search, so the order by key is required.
        std::sort(v.begin(), v.end(), [](const KnownWord& a, const KnownWord& b) { return a.key < b.key; });
        return v;
    }();
    return words;
}

const KnownWord* knownWord(const QChar* p, qsizetype n) {
    const quint64 key = packWord(p, n);
    // Key 0 stands for a word that cannot be packed, such as one with a $ or a non-ASCII letter,
    // and ends the lookup early.
    if (!key) return nullptr;
    const auto& k = knownWords();
    auto it = std::lower_bound(k.begin(), k.end(), key, [](const KnownWord& a, quint64 b) { return a.key < b; });
    // The returned pointer stays valid because the table is static and never changes after it is
    // built.
    return it != k.end() && it->key == key ? &*it : nullptr;
}

inline bool isAsciiLetter(char16_t u) { return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'); }
inline bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
inline bool isWordStart(QChar c) {
    const char16_t u = c.unicode();
    return u < 128 ? isAsciiLetter(u) || u == u'_' : c.isLetter();
}
inline bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    // $ and # may continue a word but not start one, which isWordStart() enforces.
    if (u < 128) return isAsciiLetter(u) || (u >= u'0' && u <= u'9') || u == u'_' || u == u'$' || u == u'#';
    return c.isLetterOrNumber();
}

// Texts of operators over static data: copies share it without reference counting.
const QString& opText(char16_t c) {
    static char16_t chars[128];
    static const std::vector<QString> texts = [] {
        std::vector<QString> v;
        for (int k = 0; k < 128; ++k) {
            chars[k] = char16_t(k);
            v.push_back(QString::fromRawData(reinterpret_cast<const QChar*>(chars + k), 1));
        }
        return v;
    }();
    return texts[c];
}

// Upper case, with a fast path for ASCII words.
QString upper(const QChar* p, qsizetype n) {
    QString out(n, Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = p[k].unicode();
        // One non-ASCII character sends the whole word to QString, because full case mapping can
        // change the length ("ß" becomes "SS") and would not fit the buffer sized above.
        if (c >= 0x80) return QString(p, n).toUpper();
        o[k] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
    }
    return out;
}

// A literal beyond the range of Oracle's NUMBER is an error, not infinity.
void checkNumberRange(const QChar* p, qsizetype n) {
    const QByteArray b = QString(p, n).toLatin1();
    // 1E126 is rejected and 9.9E125 passes. An exponent too large even for a double makes strtod()
    // return infinity, which fails the same test.
    if (std::fabs(std::strtod(b.constData(), nullptr)) >= 1e126) throw Error(1426, QStringLiteral("numeric overflow"));
}

[[noreturn]] void unterminated() { throw Error(1756, QStringLiteral("quoted string not properly terminated")); }

}  // namespace

std::vector<Token> tokenize(const QString& sql) {
    std::vector<Token> out;
    // Without an upper-case copy the token texts do not depend on `sql`, so the result may outlive
    // it.
    tokenize(sql, out, nullptr);
    return out;
}

void tokenize(const QString& sql, std::vector<Token>& out, const QString* upperSql) {
    // Views are used only when both strings have the same length, since one offset has to address
    // the same word in both.
    const QChar* up = upperSql && upperSql->size() == sql.size() ? upperSql->constData() : nullptr;
    // A view of the source, or an owned copy.
    const auto source = [&](qsizetype from, qsizetype len) {
        return up ? QString::fromRawData(sql.constData() + from, len) : sql.mid(from, len);
    };
    const auto upperWord = [&](qsizetype from, qsizetype len) {
        if (up) {
            bool ascii = true;
            // upperSql has only its ASCII letters raised, so a word with any other character goes
            // through upper() and gets a text of its own.
            for (qsizetype k = from; k < from + len && ascii; ++k) ascii = sql.constData()[k].unicode() < 128;
            if (ascii) return QString::fromRawData(up + from, len);
        }
        return upper(sql.constData() + from, len);
    };
    out.clear();
    // A guess of one token per three characters, to avoid most reallocations.
    out.reserve(size_t(sql.size() / 3) + 4);
    const qsizetype n = sql.size();
    const QChar* s = sql.constData();
    qsizetype i = 0;
    bool space = false;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            space = true;
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
            // The newline that ended the loop is left in place and is skipped as a blank on the
            // next turn.
            space = true;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype e = sql.indexOf(QLatin1String("*/"), i + 2);
            if (e < 0) throw Error(1742, QStringLiteral("comment not terminated properly"));
            i = e + 2;
            space = true;
            continue;
        }
        Token t;
        t.pos = qint32(i);
        t.space = space;
        // The flag has been handed to this token. Blanks found from here on belong to the next
        // one.
        space = false;
        if (c == u'\'') {
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n) unterminated();
                if (s[j] == u'\'') {
                    // A doubled quote is part of the literal and is kept as written, so 'it''s' is
                    // one token of seven characters. stringValue() undoes the doubling.
                    if (j + 1 < n && s[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            t.type = Token::String;
            t.text = source(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'"') {
            qsizetype j = i + 1;
            // Built character by character because doubled quotes collapse to one. The text is
            // therefore always owned, even when other tokens are views.
            QString name;
            for (;;) {
                if (j >= n) unterminated();
                if (s[j] == u'"') {
                    if (j + 1 < n && s[j + 1] == u'"') {
                        name += u'"';
                        j += 2;
                        continue;
                    }
                    break;
                }
                name += s[j++];
            }
            t.type = Token::Quoted;
            t.text = name;
            i = j + 1;
        } else if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(s[j])) ++j;
            t.type = Token::Word;
            // Reserved words get their flag here. The parser later uses it to tell where an
            // operand ends.
            if (const KnownWord* k = knownWord(s + i, j - i)) {
                t.text = k->text;
                t.reserved = k->reserved;
            } else {
                t.text = upperWord(i, j - i);
            }
            i = j;
        } else if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(s[i + 1]))) {
            qsizetype j = i;
            while (j < n && isDigit(s[j])) ++j;
            // A dot followed by a second dot is left alone, so "1..10" gives the number 1, two dot
            // operators and the number 10.
            if (j < n && s[j] == u'.' && !(j + 1 < n && s[j + 1] == u'.')) {
                ++j;
                while (j < n && isDigit(s[j])) ++j;
            }
            bool exponent = false;
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
                // The exponent counts only when digits follow. "1E+5" is one number, while "1E" is
                // the number 1 followed by the word E.
                if (k < n && isDigit(s[k])) {
                    while (k < n && isDigit(s[k])) ++k;
                    j = k;
                    exponent = true;
                }
            }
            // A literal without an exponent and of at most 100 characters stays below 1e100, so
            // the conversion to double is skipped for ordinary numbers.
            if (exponent || j - i > 100) checkNumberRange(s + i, j - i);
            t.type = Token::Number;
            t.text = source(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && (isWordChar(s[i + 1]))) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(s[j])) ++j;
            t.type = Token::Param;
            // The colon is left out of the text, and digits count as word characters, so ":1"
            // gives the name "1".
            t.text = upperWord(i + 1, j - i - 1);
            i = j;
        } else if (c == u'(') {
            // "(+)" with optional blanks inside.
            qsizetype j = i + 1;
            while (j < n && s[j].isSpace()) ++j;
            if (j < n && s[j] == u'+') {
                qsizetype k = j + 1;
                while (k < n && s[k].isSpace()) ++k;
                // Only a plus sign alone between parentheses is the marker. "(+5)" falls through
                // to an ordinary opening parenthesis, and scanning resumes right after it.
                if (k < n && s[k] == u')') {
                    t.type = Token::OuterJoin;
                    t.text = QStringLiteral("(+)");
                    i = k + 1;
                    out.push_back(std::move(t));
                    continue;
                }
            }
            t.type = Token::Op;
            t.text = opText(u'(');
            ++i;
        } else {
            // Operators share static texts: no allocation per token.
            static const char* const two[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", "::", "**"};
            // Holds the text written for the operator at the same index of two[], two characters
            // each, so both lists must keep the same order. "^=" becomes "<>" here; the others
            // keep their spelling.
            static const char16_t twoChars[] = u"||<=>=<>!=<>:==>::**";
            static const std::vector<QString> twoText = [] {
                std::vector<QString> v;
                for (int k = 0; k < 10; ++k)
                    v.push_back(QString::fromRawData(reinterpret_cast<const QChar*>(twoChars + 2 * k), 2));
                return v;
            }();
            t.type = Token::Op;
            int found = -1;
            // Pairs are tried before single characters, otherwise "<=" would split into "<" and
            // "=".
            if (i + 1 < n) {
                for (int k = 0; k < 10; ++k) {
                    if (c == QLatin1Char(two[k][0]) && s[i + 1] == QLatin1Char(two[k][1])) {
                        found = k;
                        break;
                    }
                }
            }
            if (found >= 0) {
                t.text = twoText[size_t(found)];
                i += 2;
            } else {
                // opText() covers only ASCII. Any other character that fits no rule still becomes
                // an operator token, with a string of its own.
                t.text = c.unicode() < 128 ? opText(c.unicode()) : QString(c);
                ++i;
            }
        }
        out.push_back(std::move(t));
    }
}

QString stringValue(const Token& t) {
    // Expects the text of a String token, with both quotes still in place. The literal '' gives an
    // empty string.
    QString v = t.text.mid(1, t.text.size() - 2);
    v.replace(QLatin1String("''"), QLatin1String("'"));
    return v;
}

QString quoteString(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString quoteName(const QString& name) {
    QString v = name;
    // Doubling embedded quotes keeps the name a single identifier. A dot inside needs no care:
    // KARVO.T becomes "KARVO.T", one name and not two.
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

void lineColumn(const QString& sql, qsizetype pos, int& line, int& column) {
    line = 1;
    column = 1;
    for (qsizetype i = 0; i < pos && i < sql.size(); ++i) {
        if (sql[i] == u'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

}  // namespace hostdb::dialect
