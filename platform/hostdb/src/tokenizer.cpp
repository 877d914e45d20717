#include "tokenizer.h"

#include "hostdb/hostdb.h"

#include <QSet>

#include <string_view>

namespace hostdb::dialect {
namespace {

// Words that end an operand: keywords of the statements we rewrite. Other
// words are names (columns, functions, aliases).
const QSet<QString>& keywords() {
    static const QSet<QString> k = [] {
        QSet<QString> s;
        for (const char* w :
             {"SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "IN", "IS", "LIKE", "BETWEEN",
              "EXISTS", "AS", "ON", "JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "FULL", "CROSS",
              "NATURAL", "USING", "GROUP", "BY", "HAVING", "ORDER", "ASC", "DESC", "NULLS",
              "UNION", "ALL", "INTERSECT", "MINUS", "EXCEPT", "DISTINCT", "UNIQUE", "WHEN",
              "THEN", "ELSE", "END", "SET", "VALUES", "INTO", "INSERT", "UPDATE", "DELETE",
              "MERGE", "ESCAPE", "PRIOR", "CONNECT", "START", "WITH", "FOR", "NOWAIT", "OF",
              "OVER", "PARTITION", "ANY", "SOME", "CREATE", "DROP", "ALTER", "TABLE", "INDEX",
              "VIEW", "DEFAULT", "PRIMARY", "KEY", "FOREIGN", "REFERENCES", "CONSTRAINT",
              "CHECK", "COLLATE", "LIMIT", "OFFSET", "CASCADE", "ADD", "COLUMN", "MODIFY"})
            s.insert(QLatin1String(w));
        return s;
    }();
    return k;
}

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Upper case, with a fast path for ASCII words.
QString upper(const QChar* p, qsizetype n) {
    QString out(n, Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = p[k].unicode();
        if (c >= 0x80) return QString(p, n).toUpper();
        o[k] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
    }
    return out;
}

[[noreturn]] void unterminated() { throw Error(1756, QStringLiteral("quoted string not properly terminated")); }

}  // namespace

std::vector<Token> tokenize(const QString& sql) {
    std::vector<Token> out;
    tokenize(sql, out);
    return out;
}

void tokenize(const QString& sql, std::vector<Token>& out) {
    out.clear();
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
            space = true;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype e = sql.indexOf(QLatin1String("*/"), i + 2);
            if (e < 0) unterminated();
            i = e + 2;
            space = true;
            continue;
        }
        Token t;
        t.pos = i;
        t.space = space;
        space = false;
        if (c == u'\'') {
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n) unterminated();
                if (s[j] == u'\'') {
                    if (j + 1 < n && s[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            t.type = Token::String;
            t.text = sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'"') {
            qsizetype j = i + 1;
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
            t.text = upper(s + i, j - i);
            t.reserved = keywords().contains(t.text);
            i = j;
        } else if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(s[i + 1]))) {
            qsizetype j = i;
            while (j < n && isDigit(s[j])) ++j;
            if (j < n && s[j] == u'.' && !(j + 1 < n && s[j + 1] == u'.')) {
                ++j;
                while (j < n && isDigit(s[j])) ++j;
            }
            if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
                if (k < n && isDigit(s[k])) {
                    while (k < n && isDigit(s[k])) ++k;
                    j = k;
                }
            }
            t.type = Token::Number;
            t.text = sql.mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && (isWordChar(s[i + 1]))) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(s[j])) ++j;
            t.type = Token::Param;
            t.text = upper(s + i + 1, j - i - 1);
            i = j;
        } else if (c == u'(') {
            // "(+)" with optional blanks inside.
            qsizetype j = i + 1;
            while (j < n && s[j].isSpace()) ++j;
            if (j < n && s[j] == u'+') {
                qsizetype k = j + 1;
                while (k < n && s[k].isSpace()) ++k;
                if (k < n && s[k] == u')') {
                    t.type = Token::OuterJoin;
                    t.text = QStringLiteral("(+)");
                    i = k + 1;
                    out.push_back(std::move(t));
                    continue;
                }
            }
            static const QString open = QStringLiteral("(");
            t.type = Token::Op;
            t.text = open;
            ++i;
        } else {
            // Operators share static texts: no allocation per token.
            static const char* const two[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>", "::", "**"};
            static const std::vector<QString> twoText = [] {
                std::vector<QString> v;
                for (const char* op : two) v.push_back(QString::fromLatin1(op == std::string_view("^=") ? "<>" : op));
                return v;
            }();
            static const std::vector<QString> oneText = [] {
                std::vector<QString> v;
                for (int k = 0; k < 128; ++k) v.push_back(QString(QChar(k)));
                return v;
            }();
            t.type = Token::Op;
            int found = -1;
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
                t.text = c.unicode() < 128 ? oneText[c.unicode()] : QString(c);
                ++i;
            }
        }
        out.push_back(std::move(t));
    }
}

QString stringValue(const Token& t) {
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
