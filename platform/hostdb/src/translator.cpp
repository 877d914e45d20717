// Oracle SQL -> SQLite SQL over a token tree.
#include "translator_impl.h"

#include "hostdb/routines.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>
#include <unordered_map>

namespace hostdb::dialect {

using detail::Node;
using detail::Nodes;
using detail::Translator;

namespace {

const QSet<QString>& schemas() {
    static const QSet<QString> s = {
        QStringLiteral("KARVO"),     QStringLiteral("KARVO_PEC"), QStringLiteral("KARVO_MAT"),
        QStringLiteral("KARVO_FIN"), QStringLiteral("KARVO_FIS"), QStringLiteral("KARVO_VEN"),
        QStringLiteral("KARVO_NFE"), QStringLiteral("KARVO_GER"), QStringLiteral("KARVO_RH"),
        QStringLiteral("KARVO_PCP"), QStringLiteral("KARVO_PDV"), QStringLiteral("KARVO_FRO"),
        QStringLiteral("KARVO_AGR"), QStringLiteral("KARVO_ACAD"), QStringLiteral("SYS")};
    return s;
}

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

bool isKeyword(const QString& w) { return keywords().contains(w); }

bool isBinaryOp(const Node& n) {
    if (n.group || n.tok.type != Token::Op) return false;
    const QString& t = n.tok.text;
    return t == u"+" || t == u"-" || t == u"||" || t == u"*" || t == u"/";
}

QString lead(const Node& n) { return n.tok.space ? QStringLiteral(" ") : QString(); }

bool operandStart(const Nodes& v, size_t i, size_t to);

bool unaryStart(const Nodes& v, size_t i, size_t to) {
    return i + 1 < to && (v[i].isOp("-") || v[i].isOp("+")) && operandStart(v, i + 1, to);
}

bool operandStart(const Nodes& v, size_t i, size_t to) {
    if (i >= to) return false;
    const Node& n = v[i];
    if (n.group) return true;
    switch (n.tok.type) {
    case Token::Number:
    case Token::String:
    case Token::Param:
    case Token::Quoted:
        return true;
    case Token::Word:
        return n.tok.text == u"CASE" || n.tok.text == u"NULL" || !isKeyword(n.tok.text);
    case Token::Op:
        return unaryStart(v, i, to);
    default:
        return false;
    }
}

// Index of the END closing the CASE at v[i], or `to`.
size_t caseEnd(const Nodes& v, size_t i, size_t to) {
    int depth = 0;
    for (size_t j = i; j < to; ++j) {
        if (v[j].isWord("CASE")) ++depth;
        else if (v[j].isWord("END") && --depth == 0) return j;
    }
    return to;
}

QString joinParts(const std::vector<QString>& parts, size_t from, size_t to) {
    QString s;
    for (size_t k = from; k < to; ++k) {
        if (k > from) s += u'.';
        s += parts[k];
    }
    return s;
}

bool isPlainWord(const QString& part) {
    if (part.isEmpty() || !(part[0].isLetter() || part[0] == u'_')) return false;
    for (QChar c : part)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#') || c.isLower()) return false;
    return true;
}

QString partText(const QString& part) { return isPlainWord(part) || part == u"*" ? part : quoteName(part); }

QString dateLiteral(const Token& t) {
    const QString v = stringValue(t).trimmed();
    QDate d = QDate::fromString(v, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = QDate::fromString(v, QStringLiteral("yyyy-M-d"));
    if (!d.isValid()) throw Error(1861, QStringLiteral("literal does not match format string"));
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1String(" 00:00:00'");
}

// A copy of the nodes without (+) markers.
Nodes withoutOuterJoin(const Nodes& v, size_t from, size_t to) {
    Nodes out;
    out.reserve(to - from);
    for (size_t k = from; k < to; ++k)
        if (!v[k].isType(Token::OuterJoin)) out.push_back(v[k]);
    return out;
}

// ORDER BY items of a wrapped query: qualifiers dropped (A.X -> X).
Nodes unqualified(const Nodes& v, size_t from, size_t to) {
    Nodes out;
    for (size_t k = from; k < to; ++k) {
        const Node& n = v[k];
        if (!n.group && (n.tok.type == Token::Word || n.tok.type == Token::Quoted)) {
            size_t j = k;
            while (j + 2 < to && v[j + 1].isOp(".") &&
                   (v[j + 2].isType(Token::Word) || v[j + 2].isType(Token::Quoted)))
                j += 2;
            // The column keeps the blank of its qualifier.
            Node col = v[j];
            col.tok.space = n.tok.space;
            out.push_back(col);
            k = j;
            continue;
        }
        out.push_back(n);
    }
    return out;
}

struct Range {
    size_t from, to;
};

// Top-level AND conjuncts; a single range when OR appears at the top level.
std::vector<Range> conjuncts(const Nodes& v, size_t from, size_t to) {
    std::vector<Range> out;
    size_t start = from;
    bool between = false;
    int caseDepth = 0;
    for (size_t j = from; j < to; ++j) {
        const Node& n = v[j];
        if (n.group || n.tok.type != Token::Word) continue;
        if (n.tok.text == u"CASE") ++caseDepth;
        else if (n.tok.text == u"END" && caseDepth > 0) --caseDepth;
        if (caseDepth > 0) continue;
        if (n.tok.text == u"OR") return {{from, to}};
        if (n.tok.text == u"BETWEEN") {
            between = true;
        } else if (n.tok.text == u"AND") {
            if (between) {
                between = false;
            } else {
                out.push_back({start, j});
                start = j + 1;
            }
        }
    }
    out.push_back({start, to});
    return out;
}

bool hasTopLevel(const Nodes& v, size_t from, size_t to, Token::Type type, const char* word = nullptr) {
    for (size_t j = from; j < to; ++j)
        if (!v[j].group && v[j].tok.type == type && (!word || v[j].tok.text == QLatin1String(word)))
            return true;
    return false;
}

// An item of a FROM list: its translated text and the names it answers to.
struct FromItem {
    Range range;
    QString text;
    QString alias;      // upper case, empty when none
    QString name;       // full table name as written (upper case), empty for a subquery
    QString lastPart;
    QString refName;    // what the query uses to qualify its columns, translated
    bool matches(const QString& q) const {
        if (!alias.isEmpty()) return alias == q;
        return !name.isEmpty() && (name == q || lastPart == q);
    }
};

}  // namespace

bool isSchema(const QString& upperName) { return schemas().contains(upperName); }

QString storedName(const QString& schema, const QString& name) {
    return schema + QLatin1Char('.') + name;
}

namespace detail {

Nodes buildTree(const std::vector<Token>& tokens) {
    Nodes root;
    std::vector<Nodes*> stack{&root};
    std::vector<Node*> open;
    for (const Token& t : tokens) {
        if (t.type == Token::Op && t.text == u"(") {
            Node g;
            g.tok = t;
            g.group = true;
            g.closed = false;
            stack.back()->push_back(std::move(g));
            Node* gp = &stack.back()->back();
            open.push_back(gp);
            stack.push_back(&gp->kids);
        } else if (t.type == Token::Op && t.text == u")" && !open.empty()) {
            open.back()->closed = true;
            open.back()->closeSpace = t.space;
            open.pop_back();
            stack.pop_back();
        } else {
            Node n;
            n.tok = t;
            stack.back()->push_back(std::move(n));
        }
    }
    return root;
}

bool isQueryStart(const Nodes& v, size_t i, size_t to) {
    if (i >= to || v[i].group || v[i].tok.type != Token::Word) return false;
    if (v[i].tok.text == u"SELECT") return true;
    // WITH name AS ( or WITH name ( cols ) AS
    return v[i].tok.text == u"WITH" && i + 2 < to &&
           (v[i + 1].isType(Token::Word) || v[i + 1].isType(Token::Quoted)) &&
           (v[i + 2].isWord("AS") || v[i + 2].group);
}

std::vector<QString> nameParts(const Nodes& v, size_t& i, size_t to, bool star) {
    std::vector<QString> parts;
    parts.push_back(v[i].tok.text);
    ++i;
    while (i + 1 < to && v[i].isOp(".") &&
           (v[i + 1].isType(Token::Word) || v[i + 1].isType(Token::Quoted) ||
            (star && v[i + 1].isOp("*")))) {
        parts.push_back(v[i + 1].tok.text);
        i += 2;
        if (parts.back() == u"*") break;
    }
    return parts;
}

int countArgs(const Node& group) {
    if (group.kids.empty()) return 0;
    return int(splitCommas(group.kids, 0, group.kids.size()).size());
}

std::vector<std::pair<size_t, size_t>> splitCommas(const Nodes& v, size_t from, size_t to) {
    std::vector<std::pair<size_t, size_t>> out;
    size_t start = from;
    for (size_t j = from; j < to; ++j) {
        if (v[j].isOp(",")) {
            out.emplace_back(start, j);
            start = j + 1;
        }
    }
    out.emplace_back(start, to);
    return out;
}

void Translator::plsError(const Token& at, const QString& text) const {
    int line = 1, column = 1;
    lineColumn(src_, at.pos, line, column);
    throw Error(6550, QStringLiteral("line %1, column %2:\n%3").arg(line).arg(column).arg(text));
}

QString Translator::param(const QString& name) {
    auto it = index_.find(name);
    if (it == index_.end()) {
        params.push_back(name);
        it = index_.emplace(name, int(params.size())).first;
    }
    return QLatin1Char('?') + QString::number(it->second);
}

QString Translator::objectName(const Nodes& v, size_t& i, QString* plain) const {
    const std::vector<QString> parts = nameParts(v, i, v.size());
    if (parts.size() >= 2 && isSchema(parts[0])) {
        if (parts[0] == u"SYS" && parts[1] == u"DUAL") {
            if (plain) *plain = QStringLiteral("DUAL");
            return QStringLiteral("DUAL");
        }
        const QString stored = storedName(parts[0], parts[1]);
        if (plain) *plain = stored;
        QString s = quoteName(stored);
        for (size_t k = 2; k < parts.size(); ++k) s += u'.' + partText(parts[k]);
        return s;
    }
    QString s;
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k) s += u'.';
        s += partText(parts[k]);
    }
    if (plain) *plain = joinParts(parts, 0, parts.size());
    return s;
}

QString Translator::plain(const Node& n) {
    if (n.group) return groupText(n);
    switch (n.tok.type) {
    case Token::Quoted:
        return quoteName(n.tok.text);
    case Token::String:
        return n.tok.isEmptyString() ? QStringLiteral("NULL") : n.tok.text;
    case Token::Param:
        return param(n.tok.text);
    case Token::Word:
        if (n.tok.text == u"MINUS") return QStringLiteral("EXCEPT");
        return n.tok.text;
    default:
        return n.tok.text;
    }
}

QString Translator::groupText(const Node& g) {
    QString inner = isQueryStart(g.kids, 0, g.kids.size())
                        ? lead(g.kids[0]) + query(g.kids, 0, g.kids.size())
                        : run(g.kids, 0, g.kids.size());
    QString s = QStringLiteral("(") + inner;
    if (g.closed) s += (g.closeSpace ? QStringLiteral(" )") : QStringLiteral(")"));
    return s;
}

QString Translator::run(const Nodes& v, size_t from, size_t to, bool keepLead, bool queryFirst) {
    QString out;
    size_t i = from;
    while (i < to) {
        const Node& n = v[i];
        const QString sp = (i == from && !keepLead) ? QString() : lead(n);
        if ((queryFirst || i > from) && isQueryStart(v, i, to)) {
            out += sp + query(v, i, to);
            break;
        }
        if (operandStart(v, i, to)) {
            out += sp + segment(v, i, to, from);
            continue;
        }
        out += sp + plain(n);
        ++i;
    }
    return out;
}

// operand (op operand)*, with * and / binding tighter than + - ||.
QString Translator::segment(const Nodes& v, size_t& i, size_t to, size_t from) {
    std::vector<QString> operands{operand(v, i, to, from)};
    std::vector<QString> ops;
    while (i + 1 < to && isBinaryOp(v[i]) && operandStart(v, i + 1, to)) {
        ops.push_back(v[i].tok.text);
        ++i;
        operands.push_back(operand(v, i, to, from));
    }
    if (ops.empty()) return operands[0];
    // Multiplicative terms first.
    std::vector<QString> terms{operands[0]};
    std::vector<QString> addOps;
    for (size_t k = 0; k < ops.size(); ++k) {
        const QString& op = ops[k];
        if (op == u"*" || op == u"/") {
            const char* fn = op == u"*" ? "ora_mul(" : "ora_div(";
            terms.back() = QLatin1String(fn) + terms.back() + QLatin1String(", ") + operands[k + 1] + u')';
        } else {
            addOps.push_back(op);
            terms.push_back(operands[k + 1]);
        }
    }
    QString acc = terms[0];
    for (size_t k = 0; k < addOps.size(); ++k) {
        const QString& op = addOps[k];
        const char* fn = op == u"+" ? "ora_add(" : op == u"-" ? "ora_sub(" : "ora_concat(";
        acc = QLatin1String(fn) + acc + QLatin1String(", ") + terms[k + 1] + u')';
    }
    return acc;
}

QString Translator::operand(const Nodes& v, size_t& i, size_t to, size_t from) {
    const Node& n = v[i];
    if (n.group) {
        ++i;
        return groupText(n);
    }
    switch (n.tok.type) {
    case Token::Op: {  // unary sign
        ++i;
        const QString x = operand(v, i, to, from);
        return n.tok.text + (x.startsWith(u'-') || x.startsWith(u'+') ? QStringLiteral(" ") : QString()) + x;
    }
    case Token::Number:
        ++i;
        return n.tok.text;
    case Token::String:
        ++i;
        return n.tok.isEmptyString() ? QStringLiteral("NULL") : n.tok.text;
    case Token::Param:
        ++i;
        return param(n.tok.text);
    case Token::Word:
        if (n.tok.text == u"CASE") {
            const size_t e = caseEnd(v, i, to);
            QString s = QStringLiteral("CASE") + run(v, i + 1, e);
            if (e < to) s += lead(v[e]) + QStringLiteral("END");
            i = e < to ? e + 1 : to;
            return s;
        }
        if (n.tok.text == u"DATE" && i + 1 < to && v[i + 1].isType(Token::String)) {
            i += 2;
            return dateLiteral(v[i - 1].tok);
        }
        return chain(v, i, to, from);
    default:
        return chain(v, i, to, from);
    }
}

QString Translator::chain(const Nodes& v, size_t& i, size_t to, size_t from) {
    const Node& first = v[i];
    const bool objectContext =
        i > from && v[i - 1].isType(Token::Word) &&
        (v[i - 1].tok.text == u"INTO" || v[i - 1].tok.text == u"TABLE" ||
         v[i - 1].tok.text == u"REFERENCES" || v[i - 1].tok.text == u"VIEW" ||
         v[i - 1].tok.text == u"INDEX" || v[i - 1].tok.text == u"ON");
    size_t j = i;
    std::vector<QString> parts = nameParts(v, j, to, true);
    const bool quotedFirst = first.tok.type == Token::Quoted;

    if (parts.size() == 1 && !quotedFirst) {
        const QString& w = parts[0];
        const bool call = j < to && v[j].group;
        if (!call) {
            if (w == u"SYSDATE") {
                i = j;
                return ddl ? QStringLiteral("(strftime('%Y-%m-%d %H:%M:%S','now','localtime'))")
                           : QStringLiteral("karvo_sysdate()");
            }
            if (w == u"USER") {
                i = j;
                return QStringLiteral("karvo_user()");
            }
            if (w == u"UID") {
                i = j;
                return QStringLiteral("karvo_uid()");
            }
            if (w == u"ROWNUM") {
                i = j;
                return QStringLiteral("ROW_NUMBER() OVER ()");
            }
        }
    }

    const QString last = parts.back();
    if (parts.size() >= 2 && (last == u"NEXTVAL" || last == u"CURRVAL") && v[j - 1].isType(Token::Word)) {
        i = j;
        const char* fn = last == u"NEXTVAL" ? "karvo_nextval(" : "karvo_currval(";
        return QLatin1String(fn) + quoteString(joinParts(parts, 0, parts.size() - 1)) + u')';
    }

    const bool call = j < to && v[j].group && !objectContext;
    if (parts.size() >= 2 && last != u"*") {
        const QString full = joinParts(parts, 0, parts.size());
        if (const Routine* r = findRoutine(full)) {
            const int n = call ? countArgs(v[j]) : 0;
            if (n < r->minArgs || (r->maxArgs >= 0 && n > r->maxArgs))
                throw Error(6553, QStringLiteral("PLS-306: wrong number or types of arguments in call to '%1'")
                                      .arg(last));
            QString s = QLatin1String("karvo_call(") + quoteString(r->name);
            if (call) {
                const QString args = run(v[j].kids, 0, v[j].kids.size(), false);
                if (!args.isEmpty()) s += QLatin1String(", ") + args;
                ++j;
            }
            i = j;
            return s + u')';
        }
        if (call && isSchema(parts[0])) {
            QString quoted;
            for (const QString& p : parts) {
                if (!quoted.isEmpty()) quoted += u'.';
                quoted += quoteName(p);
            }
            throw Error(904, quoted + QStringLiteral(": invalid identifier"));
        }
    }

    QString s;
    if (parts.size() >= 2 && isSchema(parts[0])) {
        size_t k = i;
        s = objectName(v, k);
        i = j;
    } else {
        for (size_t k = 0; k < parts.size(); ++k) {
            if (k) s += u'.';
            s += v[i + 2 * k].tok.type == Token::Quoted ? quoteName(parts[k]) : parts[k];
        }
        i = j;
    }
    if (i < to && v[i].group) {
        s += lead(v[i]) + groupText(v[i]);
        ++i;
        // Analytic functions: f(...) OVER (...)
        if (i + 1 < to && v[i].isWord("OVER") && v[i + 1].group) {
            s += lead(v[i]) + QStringLiteral("OVER") + lead(v[i + 1]) + groupText(v[i + 1]);
            i += 2;
        }
    }
    return s;
}

QString Translator::query(const Nodes& v, size_t from, size_t to) {
    QString out;
    size_t i = from;
    if (v[i].isWord("WITH")) {
        out += QStringLiteral("WITH");
        ++i;
        while (i < to && !v[i].isWord("SELECT")) {
            out += lead(v[i]) + plain(v[i]);
            ++i;
        }
        if (i < to) out += lead(v[i]);
    }
    // Set operators split the query into levels.
    std::vector<Range> parts;
    std::vector<QString> seps;
    size_t start = i;
    for (size_t j = i; j < to; ++j) {
        const Node& n = v[j];
        if (n.group || n.tok.type != Token::Word) continue;
        const QString& w = n.tok.text;
        if (w == u"UNION" || w == u"INTERSECT" || w == u"MINUS" || w == u"EXCEPT") {
            parts.push_back({start, j});
            QString sep = lead(n) + (w == u"MINUS" ? QStringLiteral("EXCEPT") : w);
            if (j + 1 < to && v[j + 1].isWord("ALL")) {
                sep += lead(v[j + 1]) + QStringLiteral("ALL");
                ++j;
            }
            seps.push_back(sep);
            start = j + 1;
        }
    }
    parts.push_back({start, to});
    const bool compound = parts.size() > 1;
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k) out += seps[k - 1] + (parts[k].from < to ? lead(v[parts[k].from]) : QString());
        out += select(v, parts[k].from, parts[k].to, compound);
    }
    return out;
}

// One query level.
QString Translator::select(const Nodes& v, size_t from, size_t to, bool compound) {
    if (from >= to) return {};
    if (!v[from].isWord("SELECT")) return run(v, from, to, false);
    const auto whole = [&] { return run(v, from, to, false, false); };

    size_t fromAt = to, whereAt = to, afterWhere = to, orderAt = to;
    bool grouped = false;
    for (size_t j = from + 1; j < to; ++j) {
        const Node& n = v[j];
        if (n.group || n.tok.type != Token::Word) continue;
        const QString& w = n.tok.text;
        if (w == u"FROM" && fromAt == to) fromAt = j;
        else if (w == u"WHERE" && whereAt == to && fromAt != to) whereAt = j;
        else if (whereAt != to && afterWhere == to &&
                 ((w == u"GROUP" || w == u"ORDER" || w == u"CONNECT") ||
                  (w == u"START" && j + 1 < to && v[j + 1].isWord("WITH")) ||
                  (w == u"FOR" && j + 1 < to && v[j + 1].isWord("UPDATE"))))
            afterWhere = j;
        if ((w == u"GROUP" || w == u"HAVING") && fromAt != to) grouped = true;
        if (w == u"ORDER" && j + 1 < to && v[j + 1].isWord("BY")) orderAt = j;
    }
    if (whereAt == to) return whole();
    // Nothing to restructure: the generic rewriting keeps the text as written.
    const bool rownum = hasTopLevel(v, whereAt + 1, afterWhere, Token::Word, "ROWNUM");
    const bool outer = hasTopLevel(v, whereAt + 1, afterWhere, Token::OuterJoin);
    if (!rownum && !outer) return whole();

    QString limit;
    std::vector<Range> rest;
    std::vector<std::pair<Range, size_t>> outerConds;   // conjunct, FROM item
    std::vector<FromItem> items;

    if (outer) {
        bool joins = false;
        for (size_t j = fromAt + 1; j < whereAt; ++j)
            if (v[j].isWord("JOIN")) joins = true;
        if (!joins) {
            for (auto [a, b] : splitCommas(v, fromAt + 1, whereAt)) {
                FromItem it;
                it.range = {a, b};
                it.text = run(v, a, b, false);
                size_t k = a;
                if (k < b && (v[k].isType(Token::Word) || v[k].isType(Token::Quoted))) {
                    const std::vector<QString> p = nameParts(v, k, b);
                    it.name = joinParts(p, 0, p.size());
                    it.lastPart = p.back();
                } else if (k < b) {
                    ++k;
                }
                if (k < b && v[k].isWord("AS")) ++k;
                if (k < b && (v[k].isType(Token::Word) || v[k].isType(Token::Quoted))) it.alias = v[k].tok.text;
                items.push_back(std::move(it));
            }
        }
    }

    for (const Range& c : conjuncts(v, whereAt + 1, afterWhere)) {
        const size_t len = c.to - c.from;
        if (len == 3 && v[c.from].isWord("ROWNUM") && !v[c.from + 1].group &&
            (v[c.from + 2].isType(Token::Number) || v[c.from + 2].isType(Token::Param))) {
            const QString& op = v[c.from + 1].tok.text;
            const Node& val = v[c.from + 2];
            const bool num = val.tok.type == Token::Number;
            QString n;
            if (op == u"<=") {
                n = num ? val.tok.text : param(val.tok.text);
            } else if (op == u"<") {
                n = num ? QString::number(qint64(std::ceil(val.tok.text.toDouble())) - 1)
                        : QStringLiteral("(%1) - 1").arg(param(val.tok.text));
            } else if (op == u"=" && num) {
                n = val.tok.text.toDouble() == 1 ? QStringLiteral("1") : QStringLiteral("0");
            }
            if (!n.isEmpty() && limit.isEmpty()) {
                limit = n;
                continue;
            }
        }
        if (!items.empty() && hasTopLevel(v, c.from, c.to, Token::OuterJoin)) {
            size_t target = items.size();
            for (size_t k = c.from; k < c.to; ++k) {
                if (!v[k].isType(Token::OuterJoin)) continue;
                // The column before the marker: qualifier.column
                std::vector<QString> rev;
                size_t m = k;
                while (m > c.from && (v[m - 1].isType(Token::Word) || v[m - 1].isType(Token::Quoted))) {
                    rev.push_back(v[m - 1].tok.text);
                    if (m - 1 > c.from && v[m - 2].isOp(".")) m -= 2;
                    else break;
                }
                if (rev.size() < 2)
                    throw Error(904, QStringLiteral("column of an outer join (+) must be qualified by its table"));
                std::reverse(rev.begin(), rev.end());
                const QString q = joinParts(rev, 0, rev.size() - 1);
                size_t found = items.size();
                for (size_t t = 0; t < items.size(); ++t)
                    if (items[t].matches(q)) found = t;
                if (found == items.size())
                    throw Error(904, quoteName(q) + QStringLiteral(": invalid identifier"));
                if (target != items.size() && target != found)
                    throw Error(1468, QStringLiteral("a predicate may reference only one outer-joined table"));
                target = found;
            }
            outerConds.push_back({c, target});
            continue;
        }
        rest.push_back(c);
    }

    const QString selectText = run(v, from, fromAt, false, false);
    QString fromText;
    size_t fromItems = 1;
    if (!outerConds.empty()) {
        std::vector<char> isOuter(items.size(), 0);
        std::map<size_t, QStringList> conds;
        std::map<size_t, QSet<size_t>> deps;
        for (auto& [c, t] : outerConds) {
            isOuter[t] = 1;
            const Nodes plainNodes = withoutOuterJoin(v, c.from, c.to);
            conds[t].append(run(plainNodes, 0, plainNodes.size(), false));
        }
        // An outer table whose condition names another outer table joins after it.
        for (auto& [c, t] : outerConds) {
            for (size_t k = c.from; k + 1 < c.to; ++k) {
                if (!(v[k].isType(Token::Word) || v[k].isType(Token::Quoted)) || !v[k + 1].isOp(".")) continue;
                for (size_t o = 0; o < items.size(); ++o)
                    if (o != t && isOuter[o] && items[o].matches(v[k].tok.text)) deps[t].insert(o);
            }
        }
        QStringList inner;
        for (size_t t = 0; t < items.size(); ++t)
            if (!isOuter[t]) inner.append(items[t].text);
        fromText = lead(v[fromAt]) + QStringLiteral("FROM ") + inner.join(QStringLiteral(", "));
        std::vector<char> done(items.size(), 0);
        for (size_t pass = 0; pass < items.size(); ++pass) {
            for (size_t t = 0; t < items.size(); ++t) {
                if (!isOuter[t] || done[t]) continue;
                bool ready = true;
                for (size_t d : deps[t])
                    if (!done[d]) ready = false;
                if (!ready && pass + 1 < items.size()) continue;
                done[t] = 1;
                fromText += QStringLiteral(" LEFT JOIN ") + items[t].text + QStringLiteral(" ON (") +
                            conds[t].join(QStringLiteral(" AND ")) + u')';
            }
        }
        fromItems = items.size();
    } else {
        fromText = lead(v[fromAt]) + run(v, fromAt, whereAt, false);
        fromItems = splitCommas(v, fromAt + 1, whereAt).size();
        for (size_t j = fromAt + 1; j < whereAt; ++j)
            if (v[j].isWord("JOIN")) fromItems = 2;
    }
    QStringList restText;
    for (const Range& c : rest) {
        if (outerConds.empty() || !hasTopLevel(v, c.from, c.to, Token::OuterJoin)) {
            restText.append(run(v, c.from, c.to, false));
        }
    }
    const QString whereText =
        restText.isEmpty() ? QString() : QStringLiteral(" WHERE ") + restText.join(QStringLiteral(" AND "));
    const QString tail = afterWhere < to ? run(v, afterWhere, to) : QString();

    if (limit.isEmpty()) return selectText + fromText + whereText + tail;

    bool aggregate = false;
    for (size_t j = from + 1; j + 1 < fromAt; ++j) {
        if (v[j].isType(Token::Word) && v[j + 1].group &&
            (v[j].tok.text == u"COUNT" || v[j].tok.text == u"SUM" || v[j].tok.text == u"MIN" ||
             v[j].tok.text == u"MAX" || v[j].tok.text == u"AVG"))
            aggregate = true;
    }
    const bool distinct = from + 1 < to && (v[from + 1].isWord("DISTINCT") || v[from + 1].isWord("UNIQUE"));
    const bool ordered = orderAt != to;
    // "OFFSET 0" keeps SQLite from flattening the limited subquery into the
    // sorted or grouped outer query, which would move the limit after them.
    QString text;
    if (!(ordered || grouped || distinct || aggregate)) {
        text = selectText + fromText + whereText + tail + QStringLiteral(" LIMIT ") + limit;
    } else if (fromItems == 1 && outerConds.empty()) {
        // ROWNUM counts rows before sorting and grouping: limit the table itself.
        const size_t a = fromAt + 1;
        size_t k = a;
        QString ref;
        if (k < whereAt && (v[k].isType(Token::Word) || v[k].isType(Token::Quoted))) {
            size_t kk = k;
            ref = objectName(v, kk);
            k = kk;
        } else if (k < whereAt) {
            ++k;
        }
        if (k < whereAt && v[k].isWord("AS")) ++k;
        if (k < whereAt && (v[k].isType(Token::Word) || v[k].isType(Token::Quoted)))
            ref = v[k].tok.type == Token::Quoted ? quoteName(v[k].tok.text) : v[k].tok.text;
        if (ref.isEmpty()) ref = QStringLiteral("ROWNUM_LIMITED");
        text = selectText + lead(v[fromAt]) + QStringLiteral("FROM (SELECT * FROM ") + run(v, a, whereAt, false) +
               whereText + QStringLiteral(" LIMIT ") + limit + QStringLiteral(" OFFSET 0) ") + ref + tail;
    } else if (ordered && !grouped && !distinct && !aggregate) {
        const QString beforeOrder = afterWhere < orderAt ? run(v, afterWhere, orderAt) : QString();
        const Nodes order = unqualified(v, orderAt, to);
        text = QStringLiteral("SELECT * FROM (") + selectText + fromText + whereText + beforeOrder +
               QStringLiteral(" LIMIT ") + limit + QStringLiteral(" OFFSET 0)") + run(order, 0, order.size());
    } else {
        text = selectText + fromText + whereText + tail + QStringLiteral(" LIMIT ") + limit;
    }
    if (compound) text = QStringLiteral("SELECT * FROM (") + text + u')';
    return text;
}

}  // namespace detail
}  // namespace hostdb::dialect
