#include "sql_text.h"

#include <QStringList>

namespace data {
namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Skips a literal, quoted name or comment starting at i; returns the index
// after it, or i when there is none.
qsizetype skipOpaque(const QString& s, qsizetype i) {
    const QChar c = s[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype j = i + 1;
        while (j < s.size()) {
            if (s[j] == c) {
                if (j + 1 < s.size() && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return s.size();
    }
    if (c == QLatin1Char('-') && i + 1 < s.size() && s[i + 1] == QLatin1Char('-')) {
        const qsizetype nl = s.indexOf(QLatin1Char('\n'), i);
        return nl < 0 ? s.size() : nl;
    }
    if (c == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
        const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? s.size() : end + 2;
    }
    return i;
}

struct Token {
    enum Type { End, Word, Punct } type = End;
    QString text;  // Word: upper case
};

class Scanner {
public:
    explicit Scanner(const QString& s) : s_(s) {}
    Token next() {
        for (;;) {
            while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
            if (pos_ >= s_.size()) return {};
            const qsizetype after = skipOpaque(s_, pos_);
            if (after == pos_) break;
            // Quoted names are words; literals and comments are skipped.
            if (s_[pos_] == QLatin1Char('"')) {
                Token t{Token::Word, s_.mid(pos_, after - pos_)};
                pos_ = after;
                return t;
            }
            if (s_[pos_] == QLatin1Char('\'')) {
                pos_ = after;
                return {Token::Punct, QStringLiteral("'")};
            }
            pos_ = after;
        }
        if (isWordChar(s_[pos_])) {
            const qsizetype start = pos_;
            while (pos_ < s_.size() && isWordChar(s_[pos_])) ++pos_;
            return {Token::Word, s_.mid(start, pos_ - start).toUpper()};
        }
        return {Token::Punct, QString(s_[pos_++])};
    }

private:
    const QString& s_;
    qsizetype pos_ = 0;
};

}  // namespace

ParsedSql parseSql(const QString& sql) {
    ParsedSql out;
    out.text.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype after = skipOpaque(sql, i);
        if (after != i) {
            out.text += QStringView(sql).mid(i, after - i);
            i = after;
            continue;
        }
        const QChar c = sql[i];
        if (c == QLatin1Char(':')) {
            if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char(':')) {
                out.text += QLatin1Char(':');
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < sql.size() && isWordChar(sql[j])) ++j;
            if (j > i + 1) {
                const QString name = sql.mid(i + 1, j - i - 1);
                bool seen = false;
                for (const QString& n : out.names)
                    if (n.compare(name, Qt::CaseInsensitive) == 0) seen = true;
                if (!seen) out.names.push_back(name);
                out.text += QStringView(sql).mid(i, j - i);
                i = j;
                continue;
            }
        }
        out.text += c;
        ++i;
    }
    return out;
}

QString singleTable(const QString& sql) {
    Scanner sc(sql);
    Token t = sc.next();
    if (t.type != Token::Word || t.text != QLatin1String("SELECT")) return {};
    int depth = 0;
    for (t = sc.next(); t.type != Token::End; t = sc.next()) {
        if (t.type == Token::Punct && t.text == QLatin1String("("))
            ++depth;
        else if (t.type == Token::Punct && t.text == QLatin1String(")"))
            --depth;
        else if (depth == 0 && t.type == Token::Word && t.text == QLatin1String("DISTINCT"))
            return {};
        else if (depth == 0 && t.type == Token::Word && t.text == QLatin1String("FROM"))
            break;
    }
    if (t.type == Token::End) return {};
    QString table;
    t = sc.next();
    if (t.type != Token::Word) return {};
    table = t.text;
    for (t = sc.next(); t.type == Token::Punct && t.text == QLatin1String(".");) {
        Token part = sc.next();
        if (part.type != Token::Word) return {};
        table += QLatin1Char('.') + part.text;
        t = sc.next();
    }
    static const QStringList ends = {QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("FOR")};
    static const QStringList notSimple = {
        QStringLiteral("GROUP"),     QStringLiteral("HAVING"), QStringLiteral("UNION"), QStringLiteral("MINUS"),
        QStringLiteral("INTERSECT"), QStringLiteral("JOIN"),   QStringLiteral("LEFT"),  QStringLiteral("RIGHT"),
        QStringLiteral("INNER"),     QStringLiteral("FULL"),   QStringLiteral("CROSS"), QStringLiteral("NATURAL"),
        QStringLiteral("CONNECT"),   QStringLiteral("START")};
    if (t.type == Token::Word && !ends.contains(t.text) && !notSimple.contains(t.text)) t = sc.next();  // alias
    if (t.type == Token::End) return table;
    if (t.type == Token::Word && ends.contains(t.text)) {
        // The rest may not join or group at the top level.
        depth = 0;
        for (t = sc.next(); t.type != Token::End; t = sc.next()) {
            if (t.type == Token::Punct && t.text == QLatin1String("("))
                ++depth;
            else if (t.type == Token::Punct && t.text == QLatin1String(")"))
                --depth;
            else if (depth == 0 && t.type == Token::Word && notSimple.mid(0, 5).contains(t.text))
                return {};
        }
        return table;
    }
    return {};
}

bool isDml(const QString& sql) {
    Scanner sc(sql);
    const Token t = sc.next();
    return t.type == Token::Word && (t.text == QLatin1String("INSERT") || t.text == QLatin1String("UPDATE") ||
                                     t.text == QLatin1String("DELETE"));
}

}  // namespace data
