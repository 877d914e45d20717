#pragma once
// Reading object names in SQLite text that the translator produced (and in
// the CREATE TABLE texts of sqlite_master) with the translator's tokenizer.
// Used to find names, never to rewrite application SQL.

#include "hostdb/hostdb.h"
#include "tokenizer.h"

#include <QString>

#include <vector>

namespace hostdb::detail {

struct SqlToken {
    enum Type { End, Word, Quoted, String, Punct } type = End;
    QString text;  // Word: upper case; Quoted: without quotes; Punct: the operator
    qsizetype begin = 0;  // offset in the text

    bool is(const char* upperWord) const { return type == Word && text == QLatin1String(upperWord); }
    bool isPunct(char c) const { return type == Punct && text.size() == 1 && text[0] == QLatin1Char(c); }
    bool isName() const { return type == Word || type == Quoted; }
};

// A cursor over the translator's tokens of a text; a text it cannot read has none.
class SqlScanner {
public:
    explicit SqlScanner(const QString& sql) {
        try {
            tokens_ = dialect::tokenize(sql);
        } catch (const Error&) {
            tokens_.clear();
        }
    }

    SqlToken next() {
        SqlToken t;
        if (i_ >= tokens_.size()) return t;
        const dialect::Token& k = tokens_[i_++];
        t.text = k.text;
        t.begin = k.pos;
        switch (k.type) {
        case dialect::Token::Quoted:
            t.type = SqlToken::Quoted;
            break;
        case dialect::Token::String:
            t.type = SqlToken::String;
            break;
        case dialect::Token::Op:
        case dialect::Token::OuterJoin:
            t.type = SqlToken::Punct;
            break;
        default:
            t.type = SqlToken::Word;
            break;
        }
        return t;
    }

    size_t pos() const { return i_; }
    void seek(size_t i) { i_ = i; }

private:
    std::vector<dialect::Token> tokens_;
    size_t i_ = 0;
};

// Position of the object name after "CREATE [UNIQUE|TEMP] TABLE|INDEX [IF NOT
// EXISTS]", with the name token; -1 when the text is no such statement.
inline qsizetype createdName(SqlScanner& sc, const char* what, SqlToken& name) {
    SqlToken t = sc.next();
    if (!t.is("CREATE")) return -1;
    t = sc.next();
    while (t.is("UNIQUE") || t.is("TEMP") || t.is("TEMPORARY")) t = sc.next();
    if (!t.is(what)) return -1;
    t = sc.next();
    if (t.is("IF")) {
        sc.next();
        sc.next();
        t = sc.next();
    }
    if (!t.isName()) return -1;
    name = t;
    return t.begin;
}

}  // namespace hostdb::detail
