// Statement kinds, DDL and the translation cache.
#include "translator_impl.h"

#include <QHash>

#include <algorithm>
#include <list>
#include <mutex>
#include <unordered_map>

namespace hostdb::dialect {

using detail::Node;
using detail::Nodes;
using detail::Translator;

namespace {

// Translates one Oracle statement for SQLite and caches the result by its exact text. translate()
// asks the cache first; on a miss translateText() tokenizes, folds link names, builds the node
// tree and picks a handler by the first word. Some handlers rearrange nodes before
// Translator::run() writes the SQL, while those for sequences, links, locks and roles only fill in
// fields of the Translation. Token buffers belong to the thread and are reused, so kept strings
// must be detached; the cache is shared between threads behind a mutex.
bool isName(const Node& n) { return n.isType(Token::Word) || n.isType(Token::Quoted); }

[[noreturn]] void invalidStatement() { throw Error(900, QStringLiteral("invalid SQL statement")); }

// name@LINK: the dotted name before the link becomes the one quoted name
// "LINK@NAME"; a sequence's NEXTVAL or CURRVAL stays after it.
void linkNames(std::vector<Token>& tokens) {
    // Without an "@" the tokens stay where they are and no second vector is built.
    if (std::none_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.isOp("@"); })) return;
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        // The "@" must touch both neighbours: `T@L` is a link, `T @ L` is left alone.
        const bool linked = t.isOp("@") && !t.space && k + 1 < tokens.size() &&
                            tokens[k + 1].type == Token::Word && !tokens[k + 1].space && !out.empty() &&
                            (out.back().type == Token::Word || out.back().type == Token::Quoted);
        if (!linked) {
            out.push_back(std::move(t));
            continue;
        }
        size_t start = out.size() - 1;
        // Steps back over a dot and a name at a time, so for `S.T@L` start moves from T to S.
        while (start >= 2 && out[start - 1].isOp(".") && !out[start - 1].space &&
               (out[start - 2].type == Token::Word || out[start - 2].type == Token::Quoted))
            start -= 2;
        std::vector<Token> suffix;
        size_t end = out.size();
        // `SEQ.NEXTVAL@L` becomes the quoted name "L@SEQ" followed by .NEXTVAL. At least three
        // tokens are required so that a name remains in front of the suffix.
        if (end - start >= 3 && (out.back().isWord("NEXTVAL") || out.back().isWord("CURRVAL"))) {
            suffix = {out[end - 2], out[end - 1]};
            end -= 2;
        }
        QString name;
        // Steps by two to pass over the dots.
        for (size_t m = start; m < end; m += 2) {
            if (!name.isEmpty()) name += u'.';
            name += out[m].text;
        }
        Token q;
        q.type = Token::Quoted;
        // Position and leading blank come from the first token replaced, so errors still point at
        // the start of the name and the spacing is kept.
        q.pos = out[start].pos;
        q.space = out[start].space;
        q.text = linkedName(owned(tokens[k + 1].text), name);
        out.resize(start);
        out.push_back(std::move(q));
        for (Token& x : suffix) out.push_back(std::move(x));
        // Skips the link's name, which is now part of the quoted token.
        ++k;
    }
    tokens = std::move(out);
}

// Makes a word that the statement itself lacks, such as the AS and FROM added by dmlTarget().
Node word(const char* w, bool space = true) {
    Node n;
    n.tok.type = Token::Word;
    n.tok.text = QLatin1String(w);
    n.tok.space = space;
    n.tok.reserved = true;
    return n;
}

// Skips a dotted name at v[i].
size_t skipName(const Nodes& v, size_t i) {
    // Returning i unchanged tells the caller that no name stands there.
    if (i >= v.size() || !isName(v[i])) return i;
    detail::nameParts(v, i, v.size());
    return i;
}

// Storage and state clauses of Oracle DDL that SQLite has no use for.
Nodes withoutStorage(const Nodes& v) {
    static const QSet<QString> bare = {
        QStringLiteral("ENABLE"),     QStringLiteral("VALIDATE"),        QStringLiteral("NOVALIDATE"),
        QStringLiteral("LOGGING"),    QStringLiteral("NOLOGGING"),       QStringLiteral("NOCOMPRESS"),
        QStringLiteral("NOPARALLEL"), QStringLiteral("MONITORING"),      QStringLiteral("NOMONITORING"),
        QStringLiteral("NOCACHE"),    QStringLiteral("ROWDEPENDENCIES"), QStringLiteral("NOROWDEPENDENCIES")};
    // Words that take the following node with them, as in TABLESPACE USERS.
    static const QSet<QString> withValue = {QStringLiteral("TABLESPACE"), QStringLiteral("PCTFREE"),
                                            QStringLiteral("PCTUSED"),    QStringLiteral("INITRANS"),
                                            QStringLiteral("MAXTRANS"),   QStringLiteral("FREELISTS")};
    Nodes out;
    out.reserve(v.size());
    for (size_t k = 0; k < v.size(); ++k) {
        const Node& n = v[k];
        // Groups are cleaned recursively, because storage clauses also occur inside a column list,
        // for instance after a constraint.
        if (n.group) {
            Node g = n;
            g.kids = withoutStorage(n.kids);
            // VARCHAR2(40 CHAR) -> VARCHAR2(40)
            if (g.kids.size() == 2 && g.kids[0].isType(Token::Number) &&
                (g.kids[1].isWord("CHAR") || g.kids[1].isWord("BYTE")))
                g.kids.pop_back();
            out.push_back(std::move(g));
            continue;
        }
        // Quoted names are not Word tokens, so a column written "LOGGING" survives.
        if (n.tok.type == Token::Word) {
            const QString& w = n.tok.text;
            if (bare.contains(w)) continue;
            if (withValue.contains(w) && k + 1 < v.size()) {
                ++k;
                continue;
            }
            if (is(w, "STORAGE") && k + 1 < v.size() && v[k + 1].group) {
                ++k;
                continue;
            }
            // Drops just the pair USING INDEX; a TABLESPACE clause after it is removed by the next
            // turns of the loop.
            if (is(w, "USING") && k + 1 < v.size() && v[k + 1].isWord("INDEX")) {
                ++k;
                continue;
            }
            if (is(w, "COMPUTE") && k + 1 < v.size() && v[k + 1].isWord("STATISTICS")) {
                ++k;
                continue;
            }
            // Removes three nodes, for example SEGMENT CREATION IMMEDIATE: two here and one by the
            // loop's own step.
            if (is(w, "SEGMENT") && k + 2 < v.size() && v[k + 1].isWord("CREATION")) {
                k += 2;
                continue;
            }
            // CASCADE goes only together with CONSTRAINTS, so ON DELETE CASCADE is kept.
            if (is(w, "CASCADE") && k + 1 < v.size() && v[k + 1].isWord("CONSTRAINTS")) {
                ++k;
                continue;
            }
            if (is(w, "PURGE")) continue;
        }
        out.push_back(n);
    }
    return out;
}

// Reads an optional sign and an integer at v[k] and moves k past them. A missing number raises
// 900; a fraction, or a value outside qint64, raises 1722.
qint64 signedNumber(const Nodes& v, size_t& k) {
    bool neg = false;
    if (k < v.size() && (v[k].isOp("-") || v[k].isOp("+"))) {
        neg = v[k].isOp("-");
        ++k;
    }
    if (k >= v.size() || !v[k].isType(Token::Number)) invalidStatement();
    bool ok = false;
    const qint64 n = v[k].tok.text.toLongLong(&ok);
    if (!ok) throw Error(1722, QStringLiteral("invalid number"));
    ++k;
    return neg ? -n : n;
}

// CREATE [PUBLIC] DATABASE LINK name [CONNECT TO ... IDENTIFIED BY ... USING '...']:
// only the name is kept (the link's side lives in this file; no password is stored).
void createLink(const Nodes& v, size_t k, Translation& tr) {
    if (k >= v.size() || !isName(v[k])) invalidStatement();
    tr.kind = Kind::CreateLink;
    tr.object = owned(v[k].tok.text);
}

// Reads the options in whatever order they come; a repeated one overrides the earlier. No SQL is
// written: the result is the name, start and increment, and the last two keep the Translation's
// defaults when not given.
void createSequence(Translator& t, const Nodes& v, size_t k, Translation& tr) {
    tr.kind = Kind::CreateSequence;
    if (k >= v.size() || !isName(v[k])) invalidStatement();
    t.objectName(v, k, &tr.object);
    bool started = false;
    qint64 minValue = 1;
    bool hasMin = false;
    while (k < v.size()) {
        const Node& n = v[k];
        if (n.isWord("START") && k + 1 < v.size() && v[k + 1].isWord("WITH")) {
            k += 2;
            tr.start = signedNumber(v, k);
            started = true;
        } else if (n.isWord("INCREMENT") && k + 1 < v.size() && v[k + 1].isWord("BY")) {
            k += 2;
            tr.increment = signedNumber(v, k);
            if (tr.increment == 0) throw Error(4002, QStringLiteral("INCREMENT must be a nonzero integer"));
        } else if (n.isWord("MINVALUE")) {
            ++k;
            minValue = signedNumber(v, k);
            hasMin = true;
        } else if (n.isWord("MAXVALUE") || n.isWord("CACHE")) {
            ++k;
            // The value is parsed, so that a malformed one is refused, and then ignored.
            signedNumber(v, k);
        } else if (n.isWord("NOMINVALUE") || n.isWord("NOMAXVALUE") || n.isWord("NOCACHE") || n.isWord("CYCLE") ||
                   n.isWord("NOCYCLE") || n.isWord("ORDER") || n.isWord("NOORDER")) {
            // Accepted without effect on the result.
            ++k;
        } else {
            invalidStatement();
        }
    }
    // An ascending sequence without START WITH begins at its MINVALUE: `INCREMENT BY 5 MINVALUE
    // 10` starts at 10. This has to wait until the loop is done, since START WITH or INCREMENT BY
    // may come after MINVALUE.
    if (!started && hasMin && tr.increment > 0) tr.start = minValue;
}

// `all` includes the word CREATE at index 0. The modifiers are passed over in a fixed order until
// k stands on the kind of object; the branches below then decide which modifiers still matter.
void createStatement(Translator& t, const Nodes& all, Translation& tr) {
    size_t k = 1;
    bool replace = false, temporary = false, unique = false;
    if (k + 1 < all.size() && all[k].isWord("OR") && all[k + 1].isWord("REPLACE")) {
        replace = true;
        k += 2;
    }
    if (k + 1 < all.size() && all[k].isWord("GLOBAL") && all[k + 1].isWord("TEMPORARY")) {
        temporary = true;
        k += 2;
    }
    if (k < all.size() && all[k].isWord("UNIQUE")) {
        unique = true;
        ++k;
    }
    if (k < all.size() && (all[k].isWord("FORCE") || all[k].isWord("NOFORCE"))) ++k;
    if (k < all.size() && all[k].isWord("PUBLIC")) ++k;
    if (k >= all.size()) invalidStatement();
    const Node& what = all[k];
    if (what.isWord("DATABASE") && k + 1 < all.size() && all[k + 1].isWord("LINK")) return createLink(all, k + 2, tr);
    if (what.isWord("SEQUENCE")) return createSequence(t, all, k + 1, tr);
    tr.kind = Kind::Ddl;
    if (k + 1 < all.size() && isName(all[k + 1])) {
        // A separate index reads the name, so k stays on the object's kind for the copies made
        // below.
        size_t m = k + 1;
        t.objectName(all, m, &tr.object);
    }
    if (what.isWord("TABLE")) {
        // The copy begins at TABLE, which leaves out CREATE and its modifiers; the right prefix is
        // written in front again below.
        Nodes v = withoutStorage(Nodes(all.begin() + long(k), all.end()));
        if (temporary) {
            tr.kind = Kind::CreateTempTable;
            // ON COMMIT PRESERVE | DELETE ROWS
            for (size_t j = 0; j + 3 < v.size(); ++j) {
                if (v[j].isWord("ON") && v[j + 1].isWord("COMMIT") && v[j + 3].isWord("ROWS")) {
                    // PRESERVE leaves the flag false. The four nodes are then removed, as SQLite
                    // has no ON COMMIT clause and the flag alone carries the choice.
                    tr.deleteOnCommit = v[j + 2].isWord("DELETE");
                    v.erase(v.begin() + long(j), v.begin() + long(j) + 4);
                    break;
                }
            }
        }
        // Has to be set before run(), which consults it when it meets a DEFAULT.
        t.ddl = true;
        // run() keeps the leading blank of TABLE here, which separates it from the prefix.
        tr.sql = (temporary ? QStringLiteral("CREATE TEMP") : QStringLiteral("CREATE")) + t.run(v, 0, v.size());
        return;
    }
    if (what.isWord("INDEX")) {
        Nodes v = withoutStorage(Nodes(all.begin() + long(k), all.end()));
        // UNIQUE was skipped with the other modifiers and must be written back, or the index would
        // accept duplicates.
        tr.sql = (unique ? QStringLiteral("CREATE UNIQUE") : QStringLiteral("CREATE")) + t.run(v, 0, v.size());
        return;
    }
    if (what.isWord("VIEW")) {
        // OR REPLACE travels only as this flag; the SQL below is a plain CREATE VIEW.
        tr.replace = replace;
        // Storage words are not stripped from a view: its body is a query, where such a word could
        // be a column name.
        Nodes v(all.begin() + long(k), all.end());
        // WITH READ ONLY / WITH CHECK OPTION at the end
        if (v.size() >= 3 && v[v.size() - 3].isWord("WITH") &&
            ((v[v.size() - 2].isWord("READ") && v.back().isWord("ONLY")) ||
             (v[v.size() - 2].isWord("CHECK") && v.back().isWord("OPTION"))))
            v.resize(v.size() - 3);
        tr.sql = QStringLiteral("CREATE") + t.run(v, 0, v.size());
        return;
    }
    // Other kinds of object are rewritten whole, with their modifiers.
    tr.sql = t.run(all, 0, all.size(), false);
}

void dropStatement(Translator& t, const Nodes& all, Translation& tr) {
    tr.kind = Kind::Ddl;
    // A sequence yields only its name and no SQL, and nothing may follow the name.
    if (all.size() >= 3 && all[1].isWord("SEQUENCE")) {
        tr.kind = Kind::DropSequence;
        size_t k = 2;
        t.objectName(all, k, &tr.object);
        if (k != all.size()) invalidStatement();
        return;
    }
    if (all.size() >= 3 && isName(all[2])) {
        size_t k = 2;
        t.objectName(all, k, &tr.object);
    }
    // Turns `DROP TABLE T CASCADE CONSTRAINTS PURGE` into `DROP TABLE T`.
    const Nodes v = withoutStorage(all);
    tr.sql = t.run(v, 0, v.size(), false);
}

void alterStatement(Translator& t, const Nodes& all, Translation& tr) {
    tr.kind = Kind::Ddl;
    t.ddl = true;
    // ALTER TABLE name ADD (col type, ...) | ADD col type
    if (all.size() >= 4 && all[1].isWord("TABLE") && isName(all[2])) {
        size_t k = 2;
        const QString name = t.objectName(all, k, &tr.object);
        // ADD followed by a constraint is no new column and takes the general path at the end.
        if (k + 1 < all.size() && all[k].isWord("ADD") && !all[k + 1].isWord("CONSTRAINT") &&
            !all[k + 1].isWord("PRIMARY") && !all[k + 1].isWord("UNIQUE") && !all[k + 1].isWord("FOREIGN") &&
            !all[k + 1].isWord("CHECK")) {
            QStringList parts;
            if (all[k + 1].group && k + 2 == all.size()) {
                const Nodes cols = withoutStorage(all[k + 1].kids);
                // SQLite adds one column per ALTER TABLE, so `ADD (a NUMBER, b DATE)` becomes two
                // statements.
                for (auto [a, b] : detail::splitCommas(cols, 0, cols.size()))
                    parts.append(QStringLiteral("ALTER TABLE ") + name + QStringLiteral(" ADD COLUMN ") +
                                 t.run(cols, a, b, false));
            } else {
                // Without parentheses, everything after ADD is one column definition.
                const Nodes rest = withoutStorage(Nodes(all.begin() + long(k) + 1, all.end()));
                parts.append(QStringLiteral("ALTER TABLE ") + name + QStringLiteral(" ADD COLUMN ") +
                             t.run(rest, 0, rest.size(), false));
            }
            // The SQL may hold several statements here, and all of them have to be run for the
            // change to be complete.
            tr.sql = parts.join(QStringLiteral("; "));
            return;
        }
    }
    tr.sql = t.run(all, 0, all.size(), false);
}

// UPDATE t a SET a.x = ... / DELETE [FROM] t a WHERE ...: SQLite wants
// "AS a" and unqualified SET targets.
Nodes dmlTarget(const Nodes& all) {
    Nodes v;
    v.reserve(all.size() + 2);
    size_t k = 1;
    const bool isDelete = all[0].isWord("DELETE");
    v.push_back(all[0]);
    if (isDelete) {
        if (k < all.size() && all[k].isWord("FROM")) {
            v.push_back(all[k]);
            ++k;
        } else {
            // Oracle lets DELETE omit FROM; SQLite requires it.
            v.push_back(word("FROM"));
        }
    }
    const size_t nameEnd = skipName(all, k);
    // The target is not a plain name, so the rest is copied unchanged.
    if (nameEnd == k) {
        v.insert(v.end(), all.begin() + long(k), all.end());
        return v;
    }
    v.insert(v.end(), all.begin() + long(k), all.begin() + long(nameEnd));
    // Three nodes mean exactly schema, dot and table. Names under SYS get no alias.
    const bool schemaTable = nameEnd == k + 3 && isSchema(all[k].tok.text) && !all[k].isWord("SYS");
    const size_t nameAt = k;
    k = nameEnd;
    // A name right after the table is its alias, unless it is the keyword that starts the next
    // clause.
    if (k < all.size() && isName(all[k]) && !all[k].isWord("WHERE") && !all[k].isWord("SET")) {
        v.push_back(word("AS"));
        v.push_back(all[k]);
        ++k;
    } else if (schemaTable) {
        // As in queries: the table answers to its bare name.
        v.push_back(word("AS"));
        // `UPDATE S.T SET ...` becomes `UPDATE S.T AS T SET ...`, so that T.X elsewhere in the
        // statement still resolves. The blank must be set by hand because the node stood directly
        // after a dot.
        Node alias = all[nameAt + 2];
        alias.tok.space = true;
        alias.tok.reserved = true;
        v.push_back(std::move(alias));
    }
    if (isDelete) {
        v.insert(v.end(), all.begin() + long(k), all.end());
        return v;
    }
    // SET targets: drop qualifiers up to WHERE.
    bool inSet = false, target = false;
    // `target` is true only where a column to assign is expected: after SET and after a comma.
    // Commas inside parentheses sit in a group's kids and are not seen here.
    for (; k < all.size(); ++k) {
        const Node& n = all[k];
        if (n.isWord("SET")) {
            inSet = target = true;
        } else if (n.isWord("WHERE")) {
            inSet = target = false;
        } else if (inSet && n.isOp(",")) {
            target = true;
        } else if (inSet && target) {
            if (isName(n) && k + 2 < all.size() && all[k + 1].isOp(".") && isName(all[k + 2])) {
                size_t last = k + 2;
                while (last + 2 < all.size() && all[last + 1].isOp(".") && isName(all[last + 2])) last += 2;
                // Only the last part of the name is kept, with the blank of the first: `SET a.x =
                // a.y + 1` becomes `SET x = a.y + 1`. The right-hand side keeps its qualifier
                // because `target` is false by then.
                Node col = all[last];
                col.tok.space = n.tok.space;
                v.push_back(col);
                k = last;
                target = false;
                continue;
            }
            // An unqualified column, or a group of columns, also uses up the target position and
            // is copied as it stands.
            target = false;
        }
        v.push_back(n);
    }
    return v;
}

// Produces no SQL, only the table's name and the NOWAIT flag.
void lockStatement(Translator& t, const Nodes& v, Translation& tr) {
    tr.kind = Kind::LockTable;
    size_t k = 2;
    if (v.size() < 3 || !v[1].isWord("TABLE") || !isName(v[2])) invalidStatement();
    t.objectName(v, k, &tr.object);
    if (k >= v.size() || !v[k].isWord("IN")) invalidStatement();
    size_t m = k + 1;
    while (m < v.size() && !v[m].isWord("MODE")) ++m;
    // The words between IN and MODE are not looked at, but there must be at least one.
    if (m == v.size() || m == k + 1) invalidStatement();
    ++m;
    if (m < v.size() && v[m].isWord("NOWAIT")) {
        tr.nowait = true;
        ++m;
    }
    // After MODE nothing but a single NOWAIT is accepted.
    if (m != v.size()) invalidStatement();
}

// SET ROLE role [IDENTIFIED BY password]. Errors never quote the statement.
void setRoleStatement(const QString& sql, const Nodes& v, Translation& tr) {
    tr.kind = Kind::SetRole;
    if (v.size() < 3 || !isName(v[2])) invalidStatement();
    tr.object = owned(v[2].tok.text);
    // A role without a password ends here, with tr.secret untouched.
    if (v.size() == 3) return;
    if (v.size() < 6 || !v[3].isWord("IDENTIFIED") || !v[4].isWord("BY")) invalidStatement();
    const Token& pw = v[5].tok;
    if (pw.type == Token::Quoted) {
        // A quoted password is a single node, so anything after it is an error.
        if (v.size() != 6) invalidStatement();
        tr.secret = owned(pw.text);
        return;
    }
    // An unquoted password is the rest of the statement, one run without blanks
    // (it may begin with a digit, which the tokenizer splits off as a number).
    QString rest = sql.mid(pw.pos).trimmed();
    // This text comes from the statement itself, not from tokens, which keeps the password's
    // letter case. A final semicolon is therefore still in it, although the token list has already
    // lost its own.
    if (rest.endsWith(QLatin1Char(';'))) rest.chop(1);
    for (const QChar c : rest)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('$') && c != QLatin1Char('#'))
            invalidStatement();
    if (rest.isEmpty()) invalidStatement();
    tr.secret = rest;
}

std::shared_ptr<Translation> translateText(const QString& sql) {
    auto tr = std::make_shared<Translation>();
    // Token memory is reused from one translation to the next, and token
    // texts view the statement and its upper-case copy: what goes into the
    // Translation is detached (owned()).
    thread_local std::vector<Token> tokens;
    thread_local QString upperSql;
    // The copy has the same length as the statement, so one position is valid in both.
    upperSql.resize(sql.size());
    {
        const QChar* src = sql.constData();
        QChar* dst = upperSql.data();
        for (qsizetype k = 0; k < sql.size(); ++k) {
            const char16_t c = src[k].unicode();
            // Only a to z are folded, one character for one. A full upper-casing can lengthen text
            // (ß becomes SS) and would shift every later position.
            dst[k] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
        }
    }
    tokenize(sql, tokens, &upperSql);
    if (tokens.empty()) invalidStatement();
    // Works on the flat token list, so it must precede buildTree(). It may also replace the
    // vector's contents, so `first` is taken only afterwards.
    linkNames(tokens);
    const Token& first = tokens.front();
    if (first.type == Token::Word && (is(first.text, "BEGIN") || is(first.text, "DECLARE"))) {
        // Blocks branch off before the semicolon checks below, since semicolons belong inside
        // them.
        detail::translateBlock(sql, detail::buildTree(tokens), *tr);
        return tr;
    }
    while (!tokens.empty() && tokens.back().isOp(";")) tokens.pop_back();
    // The text held nothing but semicolons.
    if (tokens.empty()) invalidStatement();
    // One statement per text: SQLite would run the first and drop the rest.
    for (const Token& t : tokens)
        if (t.isOp(";")) throw Error(911, QStringLiteral("invalid character"));
    // The tokens are moved into the tree, so from here on only the nodes may be read.
    const Nodes v = detail::buildTree(tokens);
    Translator t(sql);
    const Node& head = v.front();
    const QString w = head.isType(Token::Word) ? head.tok.text : QString();
    if (head.group || is(w, "SELECT") || is(w, "WITH")) {
        tr->kind = Kind::Query;
        // A parenthesised statement is a single group node, which run() handles; query() expects
        // the bare SELECT or WITH.
        tr->sql = head.group ? t.run(v, 0, v.size(), false) : t.query(v, 0, v.size());
    } else if (is(w, "INSERT") || is(w, "MERGE")) {
        tr->kind = Kind::Dml;
        tr->sql = t.run(v, 0, v.size(), false);
    } else if (is(w, "UPDATE") || is(w, "DELETE")) {
        tr->kind = Kind::Dml;
        // Held in a local so that the nodes outlive the run: the Translator keeps aliases by node
        // address.
        const Nodes d = dmlTarget(v);
        tr->sql = t.run(d, 0, d.size(), false);
    } else if (is(w, "CREATE")) {
        createStatement(t, v, *tr);
    } else if (is(w, "DROP")) {
        dropStatement(t, v, *tr);
    } else if (is(w, "ALTER")) {
        alterStatement(t, v, *tr);
    } else if (is(w, "COMMENT") && v.size() > 1 && v[1].isWord("ON")) {
        // COMMENT ON is accepted as DDL, but no SQL is written for it.
        tr->kind = Kind::Ddl;
    } else if (is(w, "LOCK")) {
        lockStatement(t, v, *tr);
    } else if (is(w, "SET") && v.size() > 1 && v[1].isWord("ROLE")) {
        setRoleStatement(sql, v, *tr);
        return tr;
    } else if ((is(w, "COMMIT") || is(w, "ROLLBACK")) && (v.size() == 1 || (v.size() == 2 && v[1].isWord("WORK")))) {
        tr->kind = is(w, "COMMIT") ? Kind::Commit : Kind::Rollback;
    } else {
        // Whatever is not recognised goes through the general rewriting and counts as DML.
        tr->kind = Kind::Dml;
        tr->sql = t.run(v, 0, v.size(), false);
    }
    // The runs above numbered their parameters in t.params; taken over whole, the list still
    // matches the ?N in the SQL.
    tr->params = std::move(t.params);
    return tr;
}

// Least recently used translations, by text; bounded in entries and in
// characters held.
class Cache {
public:
    static constexpr size_t kCapacity = 4096;
    // Counts QChars of two bytes, so the texts take up to about 16 MiB.
    static constexpr qsizetype kMaxChars = 8 * 1024 * 1024;

    // The text is hashed once per lookup and once more only when inserted.
    std::shared_ptr<const Translation> find(const QString& sql, size_t hash) {
        std::lock_guard lock(mutex_);
        auto it = locate(sql, hash);
        if (it == map_.end()) return nullptr;
        // Moves the entry to the front. splice() leaves list iterators valid, so map_ needs no
        // update.
        lru_.splice(lru_.begin(), lru_, it->second);
        // The caller shares ownership, so the translation stays alive even if the entry is evicted
        // meanwhile.
        return it->second->tr;
    }
    void insert(const QString& sql, size_t hash, std::shared_ptr<const Translation> tr) {
        // Counts the statement and its SQL; eviction must subtract the same sum, or chars_ would
        // drift.
        const qsizetype cost = sql.size() + tr->sql.size();
        // The limit is 524,288 characters. It also means that eviction stops before reaching the
        // entry just added.
        if (cost > kMaxChars / 16) return;  // huge one-off texts are not kept
        std::lock_guard lock(mutex_);
        // Two threads can miss on the same text and both translate it; the first to insert wins
        // and the other's result is not stored.
        if (locate(sql, hash) != map_.end()) return;
        // The list entry comes first, because the map stores an iterator to it.
        lru_.push_front(Entry{sql, hash, std::move(tr)});
        map_.emplace(hash, lru_.begin());
        chars_ += cost;
        while (lru_.size() > kCapacity || chars_ > kMaxChars) {
            const Entry& old = lru_.back();
            chars_ -= old.sql.size() + old.tr->sql.size();
            // Different texts can share a hash, so the map entry is identified by its list
            // iterator and not by the key alone.
            auto [a, b] = map_.equal_range(old.hash);
            for (; a != b; ++a) {
                if (a->second == std::prev(lru_.end())) {
                    map_.erase(a);
                    break;
                }
            }
            // Comes last: `old` and the iterator compared above both refer to this entry.
            lru_.pop_back();
        }
    }

private:
    struct Entry {
        QString sql;
        size_t hash;
        std::shared_ptr<const Translation> tr;
    };
    using List = std::list<Entry>;
    using Map = std::unordered_multimap<size_t, List::iterator>;

    // The caller must hold mutex_. Equal hashes are not enough, so the full text is compared as
    // well.
    Map::iterator locate(const QString& sql, size_t hash) {
        auto [a, b] = map_.equal_range(hash);
        for (; a != b; ++a)
            if (a->second->sql == sql) return a;
        return map_.end();
    }

    // Guards lru_, map_ and chars_, which have to change together.
    std::mutex mutex_;
    List lru_;
    Map map_;
    // Sum of the costs of the entries now in lru_.
    qsizetype chars_ = 0;
};

Cache& cache() {
    // Created on first use; C++ guarantees that this happens once, even with several threads.
    static Cache c;
    return c;
}

}  // namespace

std::shared_ptr<const Translation> translate(const QString& oracleSql) {
    // Computed once and passed to both find() and insert(), which must be given the same value.
    const size_t hash = qHash(oracleSql);
    if (auto hit = cache().find(oracleSql, hash)) return hit;
    // Runs outside the cache's lock, so a long translation does not hold up other threads. If it
    // throws, nothing is cached and the same text is translated again next time.
    std::shared_ptr<const Translation> tr = translateText(oracleSql);
    // A role password is not kept around in the cache.
    if (tr->kind != Kind::SetRole) cache().insert(oracleSql, hash, tr);
    return tr;
}

}  // namespace hostdb::dialect
