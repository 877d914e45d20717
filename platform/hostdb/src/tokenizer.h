#pragma once
// Tokens of Oracle SQL for the translator. Blanks and comments are not kept:
// a token only remembers whether any came before it.

#include <QString>

#include <vector>

namespace hostdb::dialect {

struct Token {
    enum Type {
        Word,       // unquoted identifier or keyword; text upper case
        Quoted,     // "identifier": text as written, without the quotes
        String,     // 'literal': text is the literal as written, quotes included
        Number,     // as written
        Param,      // :NAME or :1; text is the upper-case name
        Op,         // operator or punctuation: ( ) , ; . || <= := ...
        OuterJoin,  // (+)
    };
    Type type = Op;
    QString text;
    qsizetype pos = 0;       // offset in the source text
    bool space = false;      // blanks or a comment precede it

    bool isWord(const char* upper) const { return type == Word && text == QLatin1String(upper); }
    bool isOp(const char* op) const { return type == Op && text == QLatin1String(op); }
    bool isEmptyString() const { return type == String && text.size() == 2; }
};

// Splits SQL into tokens. Throws hostdb::Error(1756) for an unterminated
// literal, quoted identifier or comment.
std::vector<Token> tokenize(const QString& sql);

// The value of a string literal token ('it''s' -> it's).
QString stringValue(const Token& t);
// Writes a value as an SQL string literal.
QString quoteString(const QString& value);
// Writes a name as an SQL quoted identifier.
QString quoteName(const QString& name);

// 1-based line and column of an offset, for PL/SQL-style messages.
void lineColumn(const QString& sql, qsizetype pos, int& line, int& column);

}  // namespace hostdb::dialect
