/*
 * Reads SQL just far enough to find parameters, the table of a simple select, the kind of a
 * statement and the parts of an update. All scanning goes through skipOpaque, so that quoted text
 * and comments are not taken for syntax. Scanner yields tokens for singleTable and isDml, while
 * Cursor also gives positions, which splitUpdate needs to cut the text. A shape that is not
 * recognised gives an empty name or false, never an error, and the caller chooses what to do.
 */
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
    // The index must lie inside the text; callers test it before they call.
    const QChar c = s[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype j = i + 1;
        while (j < s.size()) {
            if (s[j] == c) {
                // A doubled quote belongs to the text, so 'it''s' is skipped as one literal.
                if (j + 1 < s.size() && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        // A quote that is never closed takes the rest of the text.
        return s.size();
    }
    if (c == QLatin1Char('-') && i + 1 < s.size() && s[i + 1] == QLatin1Char('-')) {
        const qsizetype nl = s.indexOf(QLatin1Char('\n'), i);
        // The line break itself is left to the caller, who copies it or skips it as space.
        return nl < 0 ? s.size() : nl;
    }
    if (c == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
        const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? s.size() : end + 2;
    }
    return i;
}

struct Token {
    // End is the default, so an empty Token marks the end of the text.
    enum Type { End, Word, Punct } type = End;
    QString text;  // Word: upper case
};

class Scanner {
public:
    // Only a reference is kept: the string must outlive the scanner.
    explicit Scanner(const QString& s) : s_(s) {}
    Token next() {
        for (;;) {
            while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
            if (pos_ >= s_.size()) return {};
            const qsizetype after = skipOpaque(s_, pos_);
            if (after == pos_) break;
            // Quoted names are words; literals and comments are skipped.
            if (s_[pos_] == QLatin1Char('"')) {
                // Keeps its quotes and its case, so a column named "FROM" in quotes is never
                // mistaken for the keyword.
                Token t{Token::Word, s_.mid(pos_, after - pos_)};
                pos_ = after;
                return t;
            }
            if (s_[pos_] == QLatin1Char('\'')) {
                pos_ = after;
                // The literal shrinks to one punctuation token, so its content cannot pass for a
                // word.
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

// Collects parameter names in order of first appearance, ignoring case: "A = :X OR B = :x" gives
// the single name X. The text is copied unchanged except for double colons.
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
            // A doubled colon stands for one literal colon, and the word behind it is not a
            // parameter.
            if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char(':')) {
                out.text += QLatin1Char(':');
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < sql.size() && isWordChar(sql[j])) ++j;
            // A colon without a word behind it, as in ":=", is copied like any other character.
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
    // Counts parentheses so that the FROM of a subquery in the select list is passed over.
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
    // Any word that is no keyword is taken as an alias and skipped. A join word or a comma stays
    // in t and ends at the last return, so two tables give an empty result.
    if (t.type == Token::Word && !ends.contains(t.text) && !notSimple.contains(t.text)) t = sc.next();  // alias
    if (t.type == Token::End) return table;
    if (t.type == Token::Word && ends.contains(t.text)) {
        // The rest may not join or group at the top level.
        depth = 0;
        // Only the first five entries of notSimple, GROUP to INTERSECT, count here, and only
        // outside parentheses.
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

// Looks at the first token alone, after any leading comments.
bool isDml(const QString& sql) {
    Scanner sc(sql);
    const Token t = sc.next();
    return t.type == Token::Word && (t.text == QLatin1String("INSERT") || t.text == QLatin1String("UPDATE") ||
                                     t.text == QLatin1String("DELETE"));
}

namespace {
// The next word at depth 0 from i (skipping literals and comments), with its start.
struct Cursor {
    // Only a reference, so the text must outlive the cursor. After a call, i stands just behind
    // the word or comma returned.
    const QString& s;
    qsizetype i = 0;
    int depth = 0;
    // Advances to the next top-level word or comma; returns its start, or -1 at the end.
    qsizetype next(QString& word) {
        while (i < s.size()) {
            // Quoted names are passed over here as well, unlike in Scanner.
            const qsizetype after = skipOpaque(s, i);
            if (after != i) {
                i = after;
                continue;
            }
            const QChar c = s[i];
            // Depth hides what stands in parentheses: the comma in NVL(:X, 0) does not separate
            // two assignments.
            if (c == QLatin1Char('(')) {
                ++depth;
                ++i;
            } else if (c == QLatin1Char(')')) {
                --depth;
                ++i;
            } else if (c == QLatin1Char(':') || (!isWordChar(c) && c != QLatin1Char(','))) {
                // A parameter name is not a word of the statement.
                ++i;
                // Skips the name as well, or a parameter called :SET would be read as the keyword.
                if (c == QLatin1Char(':'))
                    while (i < s.size() && isWordChar(s[i])) ++i;
            } else if (c == QLatin1Char(',')) {
                ++i;
                if (depth == 0) {
                    word = QStringLiteral(",");
                    return i - 1;
                }
            } else {
                const qsizetype start = i;
                while (i < s.size() && isWordChar(s[i])) ++i;
                if (depth == 0) {
                    word = s.mid(start, i - start).toUpper();
                    return start;
                }
            }
        }
        return -1;
    }
};
}  // namespace

// Cuts "UPDATE T SET A = :A, B = NVL(:B, 0) WHERE ID = :OLD_ID" into the head "UPDATE T", the
// items A and B with their parameters, and the condition "ID = :OLD_ID". After false, out may be
// partly filled and must not be used.
bool splitUpdate(const QString& sql, UpdateText& out) {
    out = {};
    Cursor c{sql};
    QString w;
    if (c.next(w) < 0 || w != QLatin1String("UPDATE")) return false;
    qsizetype set = -1;
    for (qsizetype at = c.next(w); at >= 0; at = c.next(w))
        if (w == QLatin1String("SET")) {
            set = at;
            break;
        } else if (w == QLatin1String(",")) {
            // A comma before SET means more than one table.
            return false;
        }
    if (set < 0) return false;
    out.head = sql.left(set).trimmed();
    qsizetype itemStart = c.i;
    auto addItem = [&](qsizetype end) {
        const QString text = sql.mid(itemStart, end - itemStart).trimmed();
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        if (eq <= 0) return false;
        const QString column = text.left(eq).trimmed();
        // Accepts plain or dotted names only: "(A, B) = (SELECT ...)" and quoted columns are
        // refused, so such a statement runs as written.
        for (QChar ch : column)
            if (!isWordChar(ch) && ch != QLatin1Char('.')) return false;
        out.items.push_back({column.toUpper(), text, parseSql(text.mid(eq + 1)).names});
        return true;
    };
    for (qsizetype at = c.next(w);; at = c.next(w)) {
        // Without a WHERE the last assignment ends with the text and the condition stays empty.
        if (at < 0) return addItem(sql.size());
        if (w == QLatin1String(",")) {
            if (!addItem(at)) return false;
            itemStart = c.i;
        } else if (w == QLatin1String("WHERE")) {
            if (!addItem(at)) return false;
            out.condition = sql.mid(c.i).trimmed();
            // The condition is scanned to its end because a RETURNING clause behind it would
            // otherwise be taken as part of it.
            for (at = c.next(w); at >= 0; at = c.next(w))
                if (w == QLatin1String("RETURNING")) return false;
            return !out.condition.isEmpty();
        } else if (w == QLatin1String("RETURNING")) {
            return false;
        }
    }
}

}  // namespace data
