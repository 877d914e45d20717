#pragma once
// Tokens of Oracle SQL for the translator. Blanks and comments are not kept:
// a token only remembers whether any came before it.

#include <QString>

#include <vector>

namespace hostdb::dialect {

// s == w, checking the length and the first character before the text.
template <size_t N>
inline bool is(const QString& s, const char (&w)[N]) {
    static_assert(N > 1);
    return s.size() == qsizetype(N - 1) && s[0] == QLatin1Char(w[0]) && s == QLatin1String(w, N - 1);
}

template <size_t N>
inline bool is(QStringView s, const char (&w)[N]) {
    static_assert(N > 1);
    return s.size() == qsizetype(N - 1) && s[0] == QLatin1Char(w[0]) && s == QLatin1String(w, N - 1);
}

struct Token {
    enum Type : quint8 {
        Word,  // unquoted identifier or keyword; text upper case
        Quoted,  // "identifier": text as written, without the quotes
        String,  // 'literal': text is the literal as written, quotes included
        Number,  // as written
        Param,  // :NAME or :1; text is the upper-case name
        Op,  // operator or punctuation: ( ) , ; . || <= := ...
        OuterJoin,  // (+)
    };
    // Small on purpose: a long statement has thousands of them.
    QString text;
    qint32 pos = 0;  // offset in the source text
    Type type = Op;
    bool space = false;  // blanks or a comment precede it
    bool reserved = false;  // Word: a keyword that ends an operand (FROM, AND, WHEN, ...)

    template <size_t N>
    bool isWord(const char (&upper)[N]) const {
        return type == Word && is(text, upper);
    }
    template <size_t N>
    bool isOp(const char (&op)[N]) const {
        return type == Op && is(text, op);
    }
    bool isEmptyString() const { return type == String && text.size() == 2; }
};

// Splits SQL into tokens. Throws hostdb::Error: ORA-01756 for an unterminated
// literal or quoted identifier, ORA-01742 for an unterminated comment,
// ORA-01426 for a number literal beyond Oracle's range.
std::vector<Token> tokenize(const QString& sql);
// The same into `out` (cleared first), so that a caller can reuse its memory.
// With `upperSql` (sql with ASCII letters in upper case, same length) token
// texts view `sql` and `upperSql` instead of owning copies: both must outlive
// the tokens, and a text kept beyond them must be detached (see owned()).
void tokenize(const QString& sql, std::vector<Token>& out, const QString* upperSql = nullptr);

// A deep copy of a text that may view a source (fromRawData).
inline QString owned(const QString& s) {
    QString c = s;
    c.detach();
    return c;
}

// The value of a string literal token ('it''s' -> it's).
QString stringValue(const Token& t);
// Writes a value as an SQL string literal.
QString quoteString(const QString& value);
// Writes a name as an SQL quoted identifier.
QString quoteName(const QString& name);

// 1-based line and column of an offset, for PL/SQL-style messages.
void lineColumn(const QString& sql, qsizetype pos, int& line, int& column);

}  // namespace hostdb::dialect
