// Oracle SQL -> SQLite SQL over a token tree.
#include "translator_impl.h"

#include "hostdb/routines.h"

#include <QDate>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace hostdb::dialect {

using detail::Node;
using detail::Nodes;
using detail::Translator;

namespace {

bool isSchemaName(QStringView name) {
    // The list is expanded from schemas.def, so a schema is added there and not here.
    static const char* const kSchemas[] = {
#define KARVO_SCHEMA(name) name,
#include "schemas.def"
#undef KARVO_SCHEMA
    };
    // A quick rejection before the loop. A schema name shorter than 3 or longer than 10 characters
    // would never be recognized without changing these bounds.
    if (name.size() < 3 || name.size() > 10) return false;
    for (const char* s : kSchemas)
        if (name == QLatin1String(s)) return true;
    return false;
}

// The operators that segment() folds into calls. Comparison operators are left out on purpose;
// they end a segment and are handled by comparison().
bool isBinaryOp(const Node& n) {
    if (n.group || n.tok.type != Token::Op) return false;
    const QString& t = n.tok.text;
    return is(t, "+") || is(t, "-") || is(t, "||") || is(t, "*") || is(t, "/");
}

// Blanks and comments are not kept as tokens, so a single blank stands for whatever came before
// the node.
QString lead(const Node& n) { return n.tok.space ? QStringLiteral(" ") : QString(); }

// Tells whether a value can begin at v[i]. run(), segment() and comparison() rely on it before
// they call operand(), which does not check again.
bool operandStart(const Nodes& v, size_t i, size_t to) {
    // A run of signs before the operand, walked without recursion.
    while (i + 1 < to && (v[i].isOp("-") || v[i].isOp("+"))) ++i;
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
        // A reserved word such as FROM or AND ends an expression, while any other word may be a
        // column, a function or CASE.
        return !n.tok.reserved;
    default:
        return false;
    }
}

// Index of the END closing the CASE at v[i], or `to`.
size_t caseEnd(const Nodes& v, size_t i, size_t to) {
    // The depth counts nested CASE words, so the END of an inner CASE does not close the outer
    // one. Those inside parentheses sit in child nodes and are not seen.
    int depth = 0;
    for (size_t j = i; j < to; ++j) {
        if (v[j].isWord("CASE"))
            ++depth;
        else if (v[j].isWord("END") && --depth == 0)
            return j;
    }
    return to;
}

QString joinParts(const detail::NameParts& parts, qsizetype from, qsizetype to) {
    QString s;
    for (qsizetype k = from; k < to; ++k) {
        if (k > from) s += u'.';
        s += parts[k];
    }
    return s;
}

bool isPlainWord(QStringView part) {
    if (part.isEmpty() || !(part[0].isLetter() || part[0] == u'_')) return false;
    // A lower-case letter makes the name need quotes, because Oracle raises unquoted names to
    // upper case. "Valor Total" keeps its quotes, while a quoted "VALOR" can be written bare.
    for (QChar c : part)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#') || c.isLower()) return false;
    return true;
}

QString partText(QStringView part) {
    return isPlainWord(part) || is(part, "*") ? part.toString() : quoteName(part.toString());
}

QString dateLiteral(const Token& t) {
    const QString v = stringValue(t).trimmed();
    QDate d = QDate::fromString(v, QStringLiteral("yyyy-MM-dd"));
    // The second format accepts single digits: DATE '2024-3-5' becomes '2024-03-05 00:00:00', the
    // padded form, so that dates compare correctly as text.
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
            // Follows the dots to the last part, so A.B.C gives C. The table aliases in front are
            // not visible outside the subquery that wraps the query.
            while (j + 2 < to && v[j + 1].isOp(".") && (v[j + 2].isType(Token::Word) || v[j + 2].isType(Token::Quoted)))
                j += 2;
            // The column keeps the blank of its qualifier.
            Node col = v[j];
            col.tok.space = n.tok.space;
            out.push_back(col);
            // Jumps to the column already written; the loop's increment then moves past it.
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
    // The first AND after BETWEEN belongs to it. "A BETWEEN 1 AND 2 AND B = 3" splits only at the
    // second AND and gives two ranges.
    bool between = false;
    int caseDepth = 0;
    for (size_t j = from; j < to; ++j) {
        const Node& n = v[j];
        if (n.group || n.tok.type != Token::Word) continue;
        if (is(n.tok.text, "CASE"))
            ++caseDepth;
        else if (is(n.tok.text, "END") && caseDepth > 0)
            --caseDepth;
        // AND and OR inside a CASE belong to its conditions and must not split the WHERE clause.
        if (caseDepth > 0) continue;
        // With an OR at this level no part can be taken out on its own, so the ranges collected so
        // far are dropped and the whole condition comes back as one.
        if (is(n.tok.text, "OR")) return {{from, to}};
        if (is(n.tok.text, "BETWEEN")) {
            between = true;
        } else if (is(n.tok.text, "AND")) {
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
    // Looks only at the nodes of this level; what stands inside parentheses does not count.
    for (size_t j = from; j < to; ++j)
        if (!v[j].group && v[j].tok.type == type && (!word || v[j].tok.text == QLatin1String(word))) return true;
    return false;
}

// An item of a FROM list: its translated text and the names it answers to.
struct FromItem {
    Range range;
    QString text;
    QString alias;  // upper case, empty when none
    QString name;  // full table name as written (upper case), empty for a subquery
    QString lastPart;
    QString refName;  // what the query uses to qualify its columns, translated
    bool matches(const QString& q) const {
        // A table KARVO.T with alias X answers to X, KARVO.T and T. The comparison is exact, so
        // the qualifier must have the same case as the token texts.
        return (!alias.isEmpty() && alias == q) || (!name.isEmpty() && (name == q || lastPart == q));
    }
};

}  // namespace

bool isSchema(const QString& upperName) { return isSchemaName(upperName); }

Error nestingTooDeep() { return Error(6550, QStringLiteral("PLS-00123: program too large (parse tree too deep)")); }

// A schema table is stored under one name that contains the dot. quoteName() then keeps SQLite
// from reading the schema part as a database name.
QString storedName(const QString& schema, const QString& name) { return schema + QLatin1Char('.') + name; }

QString linkedName(const QString& link, const QString& name) { return link + QLatin1Char('@') + name; }

QString unlinkedName(const QString& name, QString* link) {
    // An @ in the first position does not count as a link, so such a name comes back whole with an
    // empty link.
    const qsizetype at = name.indexOf(QLatin1Char('@'));
    if (link) *link = at > 0 ? name.left(at) : QString();
    return at > 0 ? name.mid(at + 1) : name;
}

namespace detail {

Nodes buildTree(std::vector<Token>& tokens) {
    // First the number of direct children of every level, so that each
    // vector is allocated once.
    thread_local std::vector<int> counts;  // by index of the "(" token; root last
    thread_local std::vector<size_t> levels;
    // The extra last element counts the children of the root, which has no "(" token. The buffers
    // are kept per thread to reuse their memory, so assign() has to reset them on each call.
    counts.assign(tokens.size() + 1, 0);
    levels.assign(1, tokens.size());
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        // A ")" without a partner is counted as an ordinary child of the root, just as the second
        // pass stores it.
        if (t.type == Token::Op && is(t.text, ")") && levels.size() > 1) {
            levels.pop_back();
            continue;
        }
        ++counts[levels.back()];
        if (t.type == Token::Op && is(t.text, "(")) {
            levels.push_back(k);
            // Checked in the flat first pass, before any nested node is built, so excessive
            // nesting is refused before recursive code can meet it.
            if (levels.size() > size_t(kMaxNesting)) throw nestingTooDeep();
        }
    }
    Nodes root;
    root.reserve(size_t(counts[tokens.size()]));
    // The raw pointers in both stacks stay valid because new nodes go only to the innermost open
    // group, so a vector does not grow while one of its groups is open.
    std::vector<Nodes*> stack{&root};
    std::vector<Node*> open;
    for (size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (t.type == Token::Op && is(t.text, "(")) {
            Node& g = stack.back()->emplace_back();
            // Tokens are moved into the tree, so the caller's vector holds emptied texts
            // afterwards.
            g.tok = std::move(t);
            g.group = true;
            // Stays false when the text ends before the ")", and groupText() then writes no
            // closing parenthesis either.
            g.closed = false;
            g.kids.reserve(size_t(counts[k]));
            open.push_back(&g);
            stack.push_back(&g.kids);
        } else if (t.type == Token::Op && is(t.text, ")") && !open.empty()) {
            open.back()->closed = true;
            open.back()->closeSpace = t.space;
            open.pop_back();
            stack.pop_back();
        } else {
            stack.back()->emplace_back().tok = std::move(t);
        }
    }
    return root;
}

// WITH must be followed by a name and then AS or a group. The START WITH ID = 1 of a hierarchical
// query therefore does not look like a new query.
bool isQueryStart(const Nodes& v, size_t i, size_t to) {
    if (i >= to || v[i].group || v[i].tok.type != Token::Word) return false;
    if (is(v[i].tok.text, "SELECT")) return true;
    // WITH name AS ( or WITH name ( cols ) AS
    return is(v[i].tok.text, "WITH") && i + 2 < to &&
           (v[i + 1].isType(Token::Word) || v[i + 1].isType(Token::Quoted)) &&
           (v[i + 2].isWord("AS") || v[i + 2].group);
}

// Reads a dotted name that starts at v[i], which must be a name token, and leaves i on the first
// node after it. A trailing dot with no name behind it is not consumed.
NameParts nameParts(const Nodes& v, size_t& i, size_t to, bool star) {
    NameParts parts;
    parts.push_back(v[i].tok.text);
    ++i;
    while (i + 1 < to && v[i].isOp(".") &&
           (v[i + 1].isType(Token::Word) || v[i + 1].isType(Token::Quoted) || (star && v[i + 1].isOp("*")))) {
        parts.push_back(v[i + 1].tok.text);
        i += 2;
        // A star ends the name, so T.* gives the parts T and *.
        if (parts.back() == QLatin1String("*")) break;
    }
    return parts;
}

int countArgs(const Node& group) {
    // splitCommas() returns one empty range for an empty list, which would count F() as having one
    // argument.
    if (group.kids.empty()) return 0;
    return int(splitCommas(group.kids, 0, group.kids.size()).size());
}

std::vector<std::pair<size_t, size_t>> splitCommas(const Nodes& v, size_t from, size_t to) {
    std::vector<std::pair<size_t, size_t>> out;
    size_t start = from;
    for (size_t j = from; j < to; ++j) {
        // Commas of nested calls lie in child nodes, so the arguments of F(A, G(B, C)) split into
        // two ranges. The result always has at least one range.
        if (v[j].isOp(",")) {
            out.emplace_back(start, j);
            start = j + 1;
        }
    }
    out.emplace_back(start, to);
    return out;
}

// Does not return: it turns the token's offset into a line and column of the source and throws.
void Translator::plsError(const Token& at, const QString& text) const {
    int line = 1, column = 1;
    lineColumn(src_, at.pos, line, column);
    throw Error(6550, QStringLiteral("line %1, column %2:\n%3").arg(line).arg(column).arg(text));
}

QString Translator::param(const QString& name) {
    QString s;
    param(s, name);
    return s;
}

void Translator::param(QString& out, const QString& name) {
    // One name keeps one number however often it occurs: ":A + :B + :A" uses ?1, ?2 and ?1. Number
    // n belongs to params[n - 1].
    auto it = index_.find(name);
    if (it == index_.end()) {
        // The name may be a view of the SQL text, and params can be read after that text is gone,
        // so a deep copy is stored.
        params.push_back(owned(name));
        it = index_.emplace(name, int(params.size())).first;
    }
    out += u'?';
    out += QString::number(it->second);
}

// Writes the name at v[i] for use as a table and moves i past it. `plain`, when given, receives
// the same name without quotes.
QString Translator::objectName(const Nodes& v, size_t& i, QString* plain) const {
    const NameParts parts = nameParts(v, i, v.size());
    if (parts.size() >= 2 && isSchemaName(parts[0])) {
        // SYS.DUAL has no stored counterpart with a schema, so only DUAL is written.
        if (is(parts[0], "SYS") && is(parts[1], "DUAL")) {
            if (plain) *plain = QStringLiteral("DUAL");
            return QStringLiteral("DUAL");
        }
        const QString stored = storedName(parts[0].toString(), parts[1].toString());
        if (plain) *plain = stored;
        QString s = quoteName(stored);
        // Parts after the table stay separate identifiers: KARVO.T.COL gives "KARVO.T".COL.
        for (qsizetype k = 2; k < parts.size(); ++k) s += u'.' + partText(parts[k]);
        return s;
    }
    QString s;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (k) s += u'.';
        s += partText(parts[k]);
    }
    if (plain) *plain = joinParts(parts, 0, parts.size());
    return s;
}

// Writes one node without looking at its neighbours. run() uses it for whatever does not start an
// operand, such as keywords, commas and comparison operators.
void Translator::plain(QString& out, const Node& n) {
    if (n.group) return groupText(out, n);
    switch (n.tok.type) {
    case Token::Quoted:
        out += quoteName(n.tok.text);
        return;
    case Token::String:
        // Oracle reads '' as NULL, while SQLite has a real empty string, so the literal is
        // replaced.
        out += n.tok.isEmptyString() ? QStringLiteral("NULL") : n.tok.text;
        return;
    case Token::Param:
        return param(out, n.tok.text);
    case Token::Word:
        out += is(n.tok.text, "MINUS") ? QStringLiteral("EXCEPT") : n.tok.text;
        return;
    default:
        out += n.tok.text;
    }
}

void Translator::groupText(QString& out, const Node& g) {
    const Depth depth(depth_);
    out += u'(';
    if (isQueryStart(g.kids, 0, g.kids.size())) {
        // query() writes no blank before its first word, so the one after the parenthesis is added
        // here.
        if (g.kids[0].tok.space) out += u' ';
        out += query(g.kids, 0, g.kids.size());
    } else {
        run(out, g.kids, 0, g.kids.size(), true, true);
    }
    if (g.closed) out += g.closeSpace ? QLatin1String(" )") : QLatin1String(")");
}

QString Translator::run(const Nodes& v, size_t from, size_t to, bool keepLead, bool queryFirst) {
    QString out;
    out.reserve(qsizetype(to - from) * 8);
    run(out, v, from, to, keepLead, queryFirst);
    return out;
}

// The general rewriting loop. A nested query goes to query(), an expression to segment() and then
// comparison(), and any other node is copied by plain(). Both calls move i forward themselves.
void Translator::run(QString& out, const Nodes& v, size_t from, size_t to, bool keepLead, bool queryFirst) {
    size_t i = from;
    while (i < to) {
        const Node& n = v[i];
        if (n.tok.space && (i > from || keepLead)) out += u' ';
        // select() passes queryFirst as false for a range that begins with its own SELECT.
        // Otherwise run() would call query(), which calls select() again without end.
        if ((queryFirst || i > from) && isQueryStart(v, i, to)) {
            out += query(v, i, to);
            break;
        }
        if (operandStart(v, i, to)) {
            const size_t left = i;
            // Marks where the left operand begins in the output, so that comparison() can cut it
            // out again and wrap it in a call.
            const qsizetype mark = out.size();
            segment(out, v, i, to, from);
            comparison(out, v, left, i, to, from, mark);
            continue;
        }
        plain(out, n);
        ++i;
    }
}

namespace {

bool isComparison(const Node& n) {
    if (n.group || n.tok.type != Token::Op) return false;
    const QString& t = n.tok.text;
    return is(t, "=") || is(t, "<>") || is(t, "!=") || is(t, "^=") || is(t, "<") || is(t, ">") || is(t, "<=") ||
           is(t, ">=");
}

// What an operand of a comparison is, as far as the text tells.
enum class OperandKind { Text, Param, Number, Column, QuotedColumn, Expression };

// Judges the source nodes and not the translated text. The range must not be empty.
OperandKind operandKind(const Nodes& v, size_t from, size_t to) {
    const Node& n = v[from];
    // An empty literal stands for NULL and is not Text; it drops through to Expression.
    if (to == from + 1 && n.isType(Token::String) && !n.tok.isEmptyString()) return OperandKind::Text;
    if (to == from + 1 && n.isType(Token::Param)) return OperandKind::Param;
    if ((to == from + 1 && n.isType(Token::Number)) ||
        (to == from + 2 && (n.isOp("-") || n.isOp("+")) && v[from + 1].isType(Token::Number)))
        return OperandKind::Number;
    // A (dotted) column name: SQLite converts a value compared with it by its affinity.
    if (n.isWord("SYSDATE")) return OperandKind::Expression;
    // Even positions must hold names and odd ones dots, as in S.T.COL. Anything else, such as a
    // call or a CASE, makes it an expression.
    for (size_t k = from; k < to; ++k) {
        const bool name = v[k].isType(Token::Word) || v[k].isType(Token::Quoted);
        if ((k - from) % 2 == 0 ? !name : !v[k].isOp(".")) return OperandKind::Expression;
    }
    // An even number of nodes means that the range ends in a dot, so it is no complete name.
    if ((to - from) % 2 == 0) return OperandKind::Expression;
    return v[to - 1].isType(Token::Quoted) ? OperandKind::QuotedColumn : OperandKind::Column;
}

// A text literal that may be a date in the session's format ("25/12/2024",
// "25-12-2024 10:30"): compared with a column, it may meet a DATE column.
bool dateLike(const Node& n) {
    if (!n.isType(Token::String)) return false;
    const QString t = stringValue(n.tok).trimmed();
    // Text already in the stored date form compares correctly as it is and needs no conversion.
    if (t.size() < 6 || t.size() > 22 || values::isDateText(t)) return false;
    int digits = 0, separators = 0;
    for (QChar c : t) {
        if (c.isDigit())
            ++digits;
        else if (c == u'/' || c == u'-' || c == u'.')
            ++separators;
        else if (c != u' ' && c != u':')
            return false;
    }
    // "25/12/2024" has two separators and eight digits and qualifies. "12345.67" has one separator
    // and does not.
    return separators >= 2 && digits >= 4 && t.front().isDigit();
}

bool literal(OperandKind k) { return k == OperandKind::Text || k == OperandKind::Param; }
bool computed(OperandKind k) { return k == OperandKind::Number || k == OperandKind::Expression; }

}  // namespace

// A comparison of a text literal or parameter with a number or an expression
// (neither of which has an affinity in SQLite, so SQLite would compare them
// as unlike types) runs through ora_cmp, which converts as Oracle does:
// "1 = '1'" becomes "ora_cmp(1, '1') = 0". The left operand is out[mark..]
// and ends at v[i]. A comparison with a column is left to SQLite's affinity
// (numeric for NUMBER columns), but for a literal that may be a date and for
// a parameter against a quoted name, which is mostly the alias of a computed
// column of a subquery (the filter dialogs' "Valor Total" >= :FILTRO_1).
void Translator::comparison(QString& out, const Nodes& v, size_t left, size_t& i, size_t to, size_t from,
                            qsizetype mark) {
    // Does nothing unless v[i] is a comparison operator with an operand after it, so run() can
    // call this after each segment.
    if (!(i + 1 < to && isComparison(v[i]) && operandStart(v, i + 1, to))) return;
    const OperandKind l = operandKind(v, left, i);
    const size_t r = i + 1;
    size_t end = r;
    QString right;
    // True when the right side is a single node that no arithmetic follows. In "'1' || X" the
    // literal is only part of the operand.
    const bool loneRight = !(r + 2 < to && isBinaryOp(v[r + 1]) && operandStart(v, r + 2, to));
    if (l == OperandKind::Column || l == OperandKind::QuotedColumn) {
        // "SET col = '01/02/2024'" is an assignment.
        const bool assignment = left > 0 && (v[left - 1].isWord("SET") || v[left - 1].isOp(","));
        const bool param = l == OperandKind::QuotedColumn && v[r].isType(Token::Param);
        // Returning here leaves i on the operator, and run() goes on to write the comparison
        // unchanged.
        if (assignment || !(loneRight && (dateLike(v[r]) || param))) return;
        segment(right, v, end, to, from);
    } else if (computed(l)) {
        // Only a lone literal or parameter on the right.
        if (!(v[r].isType(Token::String) || v[r].isType(Token::Param)) || !loneRight) return;
        segment(right, v, end, to, from);
        // A lone '' passes the token test above but means NULL, so it is left as a plain
        // comparison.
        if (!literal(operandKind(v, r, end))) return;
    } else {
        // The left side is a text literal or parameter. The right side has to be translated to
        // find its end; if it is then dropped, run() translates it again and its parameters get
        // the same numbers, since param() looks them up by name.
        segment(right, v, end, to, from);
        const OperandKind k = operandKind(v, r, end);
        const bool column = k == OperandKind::Column || k == OperandKind::QuotedColumn;
        // Wraps when the right side is a number or expression, when a date-like literal meets a
        // column, or when a parameter meets a quoted name. These mirror the cases with the column
        // on the left.
        if (!computed(k) && !(column && l == OperandKind::Text && dateLike(v[left])) &&
            !(k == OperandKind::QuotedColumn && l == OperandKind::Param))
            return;
    }
    const QString leftText = out.mid(mark);
    out.truncate(mark);
    out += QLatin1String("ora_cmp(");
    out += leftText;
    out += QLatin1String(", ");
    out += right;
    out += u')';
    if (v[i].tok.space) out += u' ';
    // The operator moves behind the call and is applied to the sign of the result: "1 < '2'"
    // becomes "ora_cmp(1, '2') < 0".
    out += v[i].tok.text;
    out += QLatin1String(" 0");
    // Only now is the right operand consumed. The early returns above must leave i and out
    // untouched.
    i = end;
}

// operand (op operand)*, with * and / binding tighter than + - ||.
void Translator::segment(QString& out, const Nodes& v, size_t& i, size_t to, size_t from) {
    const qsizetype mark = out.size();
    operand(out, v, i, to, from);
    // A lone operand is already in its final place, so the common case builds no lists.
    if (!(i + 1 < to && isBinaryOp(v[i]) && operandStart(v, i + 1, to))) return;
    QVarLengthArray<QString, 8> operands;
    QVarLengthArray<QChar, 8> ops;  // + - | * /
    // The first operand was written directly to the output and is taken back to become an
    // argument.
    operands.push_back(out.mid(mark));
    out.truncate(mark);
    while (i + 1 < to && isBinaryOp(v[i]) && operandStart(v, i + 1, to)) {
        // One character is enough to tell the operators apart; "||" is kept as a single bar.
        ops.push_back(v[i].tok.text[0]);
        ++i;
        QString s;
        operand(s, v, i, to, from);
        operands.push_back(std::move(s));
    }
    // Terms of * and /, joined by + - ||; all left-associative. A run of one
    // level is one call (ora_add(a, b, c), ora_chain('+-|', a, b, c)), in
    // calls of at most kChainArgs operands, so that long chains stay flat.
    constexpr qsizetype kChainArgs = 100;
    const auto fn = [](QChar op) {
        switch (op.unicode()) {
        case u'+':
            return QLatin1String("ora_add(");
        case u'-':
            return QLatin1String("ora_sub(");
        case u'*':
            return QLatin1String("ora_mul(");
        case u'/':
            return QLatin1String("ora_div(");
        default:
            return QLatin1String("ora_concat(");
        }
    };
    // item(0..n) joined by opBefore(k), the operator before item(k).
    const auto chainCall = [&](QString& dst, qsizetype n, const auto& item, const auto& opBefore) {
        // With one item the loop does not run, and the item is written without a call around it.
        QString acc = item(0);
        for (qsizetype k = 1; k < n;) {
            // The accumulated text takes one of the argument places, so a call adds at most 99 new
            // operands.
            const qsizetype last = std::min(n, k + kChainArgs - 1);
            bool same = true;
            for (qsizetype m = k + 1; m < last; ++m) same = same && opBefore(m) == opBefore(k);
            QString call;
            if (same) {
                call += fn(opBefore(k));
            } else {
                // Mixed operators of one level go into a string in order: "A - B + C" becomes
                // ora_chain('-+', A, B, C).
                call += QLatin1String("ora_chain('");
                for (qsizetype m = k; m < last; ++m) call += opBefore(m);
                call += QLatin1String("', ");
            }
            call += acc;
            for (; k < last; ++k) {
                call += QLatin1String(", ");
                call += item(k);
            }
            call += u')';
            // The finished call becomes the first argument of the next one, which keeps evaluation
            // from left to right across the limit.
            acc = std::move(call);
        }
        dst += acc;
    };
    const auto multiplicative = [](QChar op) { return op == u'*' || op == u'/'; };
    // Index of the first operand of each additive term. For "A + B * C - D" these are 0, 1 and 3,
    // and the result is ora_chain('+-', A, ora_mul(B, C), D).
    QVarLengthArray<qsizetype, 8> starts{0};
    for (qsizetype k = 0; k < ops.size(); ++k)
        if (!multiplicative(ops[k])) starts.push_back(k + 1);
    const auto term = [&](qsizetype t) {  // the t-th additive term
        const qsizetype first = starts[t];
        // A term ends just before the next one starts; the last term runs to the last operand.
        const qsizetype last = t + 1 < starts.size() ? starts[t + 1] - 1 : operands.size() - 1;
        QString s;
        chainCall(
            s, last - first + 1, [&](qsizetype k) { return operands[first + k]; },
            [&](qsizetype k) { return ops[first + k - 1]; });
        return s;
    };
    // The operator before term t sits one place before that term's first operand.
    chainCall(out, starts.size(), term, [&](qsizetype t) { return ops[starts[t] - 1]; });
}

// Translates one operand and leaves i after it. The caller must have checked operandStart(), since
// the unary case reads the next node without testing the range.
void Translator::operand(QString& out, const Nodes& v, size_t& i, size_t to, size_t from) {
    const Depth depth(depth_);
    const Node& n = v[i];
    if (n.group) {
        ++i;
        return groupText(out, n);
    }
    switch (n.tok.type) {
    case Token::Op: {  // unary sign
        ++i;
        out += n.tok.text;
        // Two minus signs in a row would begin a comment in SQLite, so "- -5" must keep a blank
        // between them.
        if (v[i].isOp("-") || v[i].isOp("+") || (v[i].isType(Token::Number) && v[i].tok.text.startsWith(u'-')))
            out += u' ';
        return operand(out, v, i, to, from);
    }
    case Token::Number:
        ++i;
        out += n.tok.text;
        return;
    case Token::String:
        ++i;
        out += n.tok.isEmptyString() ? QStringLiteral("NULL") : n.tok.text;
        return;
    case Token::Param:
        ++i;
        return param(out, n.tok.text);
    case Token::Word:
        if (is(n.tok.text, "CASE")) {
            // Gives `to` when there is no END. The rest of the range is then translated as the
            // body, and no END is written.
            const size_t e = caseEnd(v, i, to);
            out += QLatin1String("CASE");
            // The body goes through run(), so comparisons and arithmetic in the WHEN, THEN and
            // ELSE parts are rewritten as well.
            run(out, v, i + 1, e, true, true);
            if (e < to) out += v[e].tok.space ? QLatin1String(" END") : QLatin1String("END");
            i = e < to ? e + 1 : to;
            return;
        }
        // Only DATE followed by a string is a literal; otherwise DATE is treated as a name.
        if (is(n.tok.text, "DATE") && i + 1 < to && v[i + 1].isType(Token::String)) {
            i += 2;
            out += dateLiteral(v[i - 1].tok);
            return;
        }
        return chain(out, v, i, to, from);
    default:
        return chain(out, v, i, to, from);
    }
}

// Translates an operand that starts with a name: a pseudocolumn, a sequence, a routine call, a
// built-in function, a table or a column. The cases are tried in that order, and those that match
// completely return early with i moved past what they used.
void Translator::chain(QString& out, const Nodes& v, size_t& i, size_t to, size_t from) {
    const Node& first = v[i];
    // After one of these words the name is an object, and a parenthesis after it holds columns and
    // not arguments, as in INSERT INTO KARVO.T (A, B). The word is looked for only inside the
    // range being translated.
    const bool objectContext = i > from && v[i - 1].isType(Token::Word) &&
                               (is(v[i - 1].tok.text, "INTO") || is(v[i - 1].tok.text, "TABLE") ||
                                is(v[i - 1].tok.text, "REFERENCES") || is(v[i - 1].tok.text, "VIEW") ||
                                is(v[i - 1].tok.text, "INDEX") || is(v[i - 1].tok.text, "ON") ||
                                is(v[i - 1].tok.text, "FROM") || is(v[i - 1].tok.text, "JOIN") ||
                                is(v[i - 1].tok.text, "UPDATE"));
    size_t j = i;
    const NameParts parts = nameParts(v, j, to, true);
    // A quoted "SYSDATE" or "USER" is an ordinary identifier and must not be replaced.
    const bool quotedFirst = first.tok.type == Token::Quoted;

    // The session's zone is the one clock's offset.
    if (parts.size() == 1 && !quotedFirst && !(j < to && v[j].group) && is(parts[0], "SESSIONTIMEZONE")) {
        i = j;
        out += QLatin1String("karvo_sessiontimezone()");
        return;
    }
    // Pseudocolumns stand alone. With a qualifier or an argument list the same word is a column or
    // a function.
    if (parts.size() == 1 && !quotedFirst && !(j < to && v[j].group)) {
        const QStringView w = parts[0];
        const char* special = nullptr;
        // A column default reads the program's clock as well, as an expression.
        if (is(w, "SYSDATE"))
            special = ddl ? "(karvo_sysdate())" : "karvo_sysdate()";
        else if (is(w, "USER"))
            special = "karvo_user()";
        else if (is(w, "UID"))
            special = "karvo_uid()";
        else if (is(w, "ROWNUM"))
            special = "ROW_NUMBER() OVER ()";
        if (special) {
            i = j;
            out += QLatin1String(special);
            return;
        }
    }

    // LISTAGG([DISTINCT] x [, sep]) [WITHIN GROUP (ORDER BY k [ASC|DESC])]:
    // karvo_listagg(x, sep, distinct, k, descending), which sorts as it joins.
    if (parts.size() == 1 && !quotedFirst && is(parts[0], "LISTAGG") && j < to && v[j].group) {
        const Nodes& k = v[j].kids;
        const bool distinct = !k.empty() && k[0].isWord("DISTINCT");
        // DISTINCT is skipped, so that it does not become part of the first argument.
        const auto args = splitCommas(k, distinct ? 1 : 0, k.size());
        if (k.empty() || args.size() > 2) throw Error(909, QStringLiteral("invalid number of arguments"));
        // Kept in its own string because it can be written twice: as the value, and as the sort
        // key when there is no WITHIN GROUP.
        QString valor;
        run(valor, k, args[0].first, args[0].second, false, true);
        out += QLatin1String("karvo_listagg(") + valor + QLatin1String(", ");
        if (args.size() == 2) run(out, k, args[1].first, args[1].second, false, true);
        else out += QLatin1String("''");
        out += distinct ? QLatin1String(", 1, ") : QLatin1String(", 0, ");
        i = j + 1;
        bool desc = false;
        if (i + 2 < to && v[i].isWord("WITHIN") && v[i + 1].isWord("GROUP") && v[i + 2].group) {
            const Nodes& o = v[i + 2].kids;
            size_t a = 0, b = o.size();
            if (b >= 2 && o[0].isWord("ORDER") && o[1].isWord("BY")) a = 2;
            // The direction word is cut off the end of the key. LISTAGG(N, ',') WITHIN GROUP
            // (ORDER BY K DESC) becomes karvo_listagg(N, ',', 0, K, 1).
            if (b > a && (o[b - 1].isWord("DESC") || o[b - 1].isWord("ASC"))) desc = o[--b].isWord("DESC");
            // The function has a single argument for the key, so an empty ORDER BY or one with
            // several keys is refused.
            if (b <= a || splitCommas(o, a, b).size() != 1)
                throw Error(30491, QStringLiteral("missing ORDER BY clause"));
            run(out, o, a, b, false, true);
            i += 3;
        } else {
            out += valor;
        }
        out += desc ? QLatin1String(", 1)") : QLatin1String(", 0)");
        return;
    }

    const QStringView last = parts.back();
    // The last part must be unquoted, as a quoted "NEXTVAL" is a column. KARVO.SEQ.NEXTVAL becomes
    // karvo_nextval('KARVO.SEQ').
    if (parts.size() >= 2 && (is(last, "NEXTVAL") || is(last, "CURRVAL")) && v[j - 1].isType(Token::Word)) {
        i = j;
        out += is(last, "NEXTVAL") ? QLatin1String("karvo_nextval(") : QLatin1String("karvo_currval(");
        out += quoteString(joinParts(parts, 0, parts.size() - 1));
        out += u')';
        return;
    }

    const bool call = j < to && v[j].group && !objectContext;
    // A routine call inside SQL: karvo_call('NAME', args...), checked for its number of arguments.
    auto callRoutine = [&](const Routine* r, const QString& link) {
        const int n = call ? countArgs(v[j]) : 0;
        // A negative maxArgs means there is no upper limit. A routine named without parentheses
        // counts as called with no arguments.
        if (n < r->minArgs || (r->maxArgs >= 0 && n > r->maxArgs))
            throw Error(6553, QStringLiteral("PLS-306: wrong number or types of arguments in call to '%1'").arg(last));
        out += QLatin1String("karvo_call(");
        out += quoteString(link.isEmpty() ? r->name : linkedName(link, r->name));
        if (call) {
            if (!v[j].kids.empty()) {
                out += QLatin1String(", ");
                run(out, v[j].kids, 0, v[j].kids.size(), false, true);
            }
            // Steps over the argument list, so that i ends after the whole call.
            ++j;
        }
        i = j;
        out += u')';
    };
    // A routine over a database link: called by its linked name.
    if (parts.size() == 1 && !objectContext && v[i].isType(Token::Quoted) && parts[0].contains(u'@')) {
        QString link;
        // A linked name that is no known routine falls through and is written as a quoted
        // identifier.
        if (const Routine* r = findRoutine(unlinkedName(parts[0].toString(), &link))) return callRoutine(r, link);
    }
    // Routines are registered under schema-qualified names; where a table is
    // named, a table of the same name as a function (KARVO_FIN.VALOR_INDICE) is meant.
    if (parts.size() >= 2 && !objectContext && !is(last, "*") && isSchemaName(parts[0])) {
        const QString full = joinParts(parts, 0, parts.size());
        if (const Routine* r = findRoutine(full)) return callRoutine(r, {});
        // With arguments the name can only be a routine, so an unknown one is an error. Without
        // them it may still be a table or a column and is handled below.
        if (call) {
            QString quoted;
            for (QStringView p : parts) {
                if (!quoted.isEmpty()) quoted += u'.';
                quoted += quoteName(p.toString());
            }
            throw Error(904, quoted + QStringLiteral(": invalid identifier"));
        }
    }

    if (parts.size() >= 3 && isSchemaName(parts[0]) && !is(parts[0], "SYS")) {
        // SCHEMA.TABLE.COLUMN: the table answers to its bare name (see aliasTables).
        for (qsizetype k = 1; k < parts.size(); ++k) {
            if (k > 1) out += u'.';
            out += partText(parts[k]);
        }
    } else if (parts.size() >= 2 && isSchemaName(parts[0])) {
        // objectName() moves its index, so it gets a copy; i is set from j at the end.
        size_t k = i;
        out += objectName(v, k);
        if (!aliases_.empty()) {
            // Aliases are keyed by the address of the name's last node, so the tree must stay in
            // place between aliasTables() and this lookup. Copied nodes do not match.
            const auto a = aliases_.find(&v[j - 1]);
            if (a != aliases_.end()) {
                out += u' ';
                out += a->second;
            }
        }
    } else {
        for (qsizetype k = 0; k < parts.size(); ++k) {
            if (k) out += u'.';
            // Parts lie two nodes apart, with a dot between them. Names quoted in the source stay
            // quoted here, even where they would not need it.
            if (v[i + 2 * k].tok.type == Token::Quoted)
                out += quoteName(parts[k].toString());
            else
                out += parts[k];
        }
    }
    i = j;
    // A group after the name holds the arguments of a built-in function or the columns of a table,
    // and is translated recursively.
    if (i < to && v[i].group) {
        if (v[i].tok.space) out += u' ';
        groupText(out, v[i]);
        ++i;
        // Analytic functions: f(...) OVER (...)
        if (i + 1 < to && v[i].isWord("OVER") && v[i + 1].group) {
            out += v[i].tok.space ? QLatin1String(" OVER") : QLatin1String("OVER");
            if (v[i + 1].tok.space) out += u' ';
            groupText(out, v[i + 1]);
            i += 2;
        }
    }
}
QString Translator::query(const Nodes& v, size_t from, size_t to) {
    QString out;
    size_t i = from;
    if (v[i].isWord("WITH")) {
        out += QStringLiteral("WITH");
        ++i;
        // The names in the WITH list are copied as they stand, while their bodies are groups,
        // which groupText() translates as queries.
        while (i < to && !v[i].isWord("SELECT")) {
            out += lead(v[i]);
            plain(out, v[i]);
            ++i;
        }
        if (i < to) out += lead(v[i]);
    }
    // Set operators split the query into levels.
    std::vector<Range> parts;
    // seps[k] stands between parts[k] and parts[k + 1], so there is one separator fewer than there
    // are parts.
    std::vector<QString> seps;
    size_t start = i;
    for (size_t j = i; j < to; ++j) {
        const Node& n = v[j];
        if (n.group || n.tok.type != Token::Word) continue;
        const QString& w = n.tok.text;
        // Set operators inside parentheses lie in child nodes and are dealt with when that group
        // is translated.
        if (is(w, "UNION") || is(w, "INTERSECT") || is(w, "MINUS") || is(w, "EXCEPT")) {
            parts.push_back({start, j});
            QString sep = lead(n) + (is(w, "MINUS") ? QStringLiteral("EXCEPT") : w);
            // ALL joins the separator; otherwise it would become the first word of the next level
            // and hide its SELECT.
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
        // select() writes no blank before its first word, so the blank in front of that level is
        // added with the separator.
        if (k) out += seps[k - 1] + (parts[k].from < to ? lead(v[parts[k].from]) : QString());
        out += select(v, parts[k].from, parts[k].to, compound);
    }
    return out;
}

// SQLite knows a stored table only by its whole name ("KARVO.T"), where
// Oracle also accepts the bare name (T.COL). A schema table without an alias
// in the FROM list of a level gets its bare name as alias when written out.
void Translator::aliasTables(const Nodes& v, size_t from, size_t to) {
    size_t fromAt = to;
    for (size_t j = from; j < to; ++j)
        if (v[j].isWord("FROM")) {
            fromAt = j;
            break;
        }
    if (fromAt == to) return;
    size_t end = fromAt + 1;
    // The list ends at the first keyword that can follow it. Later words would otherwise be
    // examined as tables.
    while (end < to && !(v[end].isWord("WHERE") || v[end].isWord("GROUP") || v[end].isWord("ORDER") ||
                         v[end].isWord("HAVING") || v[end].isWord("CONNECT") || v[end].isWord("START") ||
                         v[end].isWord("UNION") || v[end].isWord("INTERSECT") || v[end].isWord("MINUS") ||
                         v[end].isWord("EXCEPT") || v[end].isWord("FOR") || v[end].isWord("LIMIT")))
        ++end;
    QVarLengthArray<QStringView, 8> bare;
    for (size_t p = fromAt + 1; p + 2 < end; ++p) {
        // A table can stand at the start of the list, after a comma or after JOIN.
        const bool itemStart = p == fromAt + 1 || v[p - 1].isOp(",") || v[p - 1].isWord("JOIN");
        if (!itemStart || !v[p].isType(Token::Word) || !isSchemaName(v[p].tok.text) || !v[p + 1].isOp(".") ||
            !v[p + 2].isType(Token::Word) || is(v[p].tok.text, "SYS"))
            continue;
        const size_t e = p + 3;
        // A name followed by a parenthesis is a call, and one with a further dot has more parts
        // than schema and table. Neither gets an alias.
        if (e < to && (v[e].group || v[e].isOp("."))) continue;
        // Reserved words such as ON or LEFT go on with the join, so they do not count as an alias.
        const bool aliased = e < end && (v[e].isWord("AS") || v[e].isType(Token::Quoted) ||
                                         (v[e].isType(Token::Word) && !v[e].tok.reserved));
        const QString& name = v[p + 2].tok.text;
        // When two schemas in one list hold a table of the same name, only the first gets the bare
        // alias, as two equal aliases would be ambiguous.
        if (aliased || bare.contains(QStringView(name))) continue;
        bare.push_back(name);
        aliases_.emplace(&v[p + 2], name);
    }
}

// One query level.
QString Translator::select(const Nodes& v, size_t from, size_t to, bool compound) {
    if (from >= to) return {};
    // A level of a compound query can also be a parenthesized query, which run() handles.
    if (!v[from].isWord("SELECT")) return run(v, from, to, false);
    // Must come before the first run(), because chain() reads the aliases as it writes the tables.
    aliasTables(v, from, to);
    const auto whole = [&] { return run(v, from, to, false, false); };

    // A position equal to `to` means that the clause is absent. The words are searched at this
    // level only, so clauses of subqueries do not interfere.
    size_t fromAt = to, whereAt = to, afterWhere = to, orderAt = to;
    bool grouped = false;
    for (size_t j = from + 1; j < to; ++j) {
        const Node& n = v[j];
        if (n.group || n.tok.type != Token::Word) continue;
        const QString& w = n.tok.text;
        if (is(w, "FROM") && fromAt == to)
            fromAt = j;
        else if (is(w, "WHERE") && whereAt == to && fromAt != to)
            whereAt = j;
        else if (whereAt != to && afterWhere == to &&
                 ((is(w, "GROUP") || is(w, "ORDER") || is(w, "CONNECT")) ||
                  (is(w, "START") && j + 1 < to && v[j + 1].isWord("WITH")) ||
                  (is(w, "FOR") && j + 1 < to && v[j + 1].isWord("UPDATE"))))
            afterWhere = j;
        if ((is(w, "GROUP") || is(w, "HAVING")) && fromAt != to) grouped = true;
        if (is(w, "ORDER") && j + 1 < to && v[j + 1].isWord("BY")) orderAt = j;
    }
    // Without a WHERE there is no condition that limits rows or marks an outer join.
    if (whereAt == to) return whole();
    // Nothing to restructure: the generic rewriting keeps the text as written.
    const bool rownum = hasTopLevel(v, whereAt + 1, afterWhere, Token::Word, "ROWNUM");
    const bool outer = hasTopLevel(v, whereAt + 1, afterWhere, Token::OuterJoin);
    if (!rownum && !outer) return whole();

    QString limit;
    std::vector<Range> rest;
    std::vector<std::pair<Range, size_t>> outerConds;  // conjunct, FROM item
    std::vector<FromItem> items;

    if (outer) {
        bool joins = false;
        for (size_t j = fromAt + 1; j < whereAt; ++j)
            if (v[j].isWord("JOIN")) joins = true;
        if (!joins) {
            // One item per comma, in source order. outerConds refers to them by index, so the
            // order must not change afterwards.
            for (auto [a, b] : splitCommas(v, fromAt + 1, whereAt)) {
                FromItem it;
                it.range = {a, b};
                it.text = run(v, a, b, false);
                size_t k = a;
                if (k < b && (v[k].isType(Token::Word) || v[k].isType(Token::Quoted))) {
                    const NameParts p = nameParts(v, k, b);
                    it.name = joinParts(p, 0, p.size());
                    it.lastPart = p.back().toString();
                } else if (k < b) {
                    // A subquery is a single group node; its alias, if any, comes next.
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
        // Only the plain form "ROWNUM op value" of exactly three nodes is taken as a limit.
        if (len == 3 && v[c.from].isWord("ROWNUM") && !v[c.from + 1].group &&
            (v[c.from + 2].isType(Token::Number) || v[c.from + 2].isType(Token::Param))) {
            const QString& op = v[c.from + 1].tok.text;
            const Node& val = v[c.from + 2];
            const bool num = val.tok.type == Token::Number;
            QString n;
            if (is(op, "<=")) {
                n = num ? val.tok.text : param(val.tok.text);
            } else if (is(op, "<")) {
                // Rounding up first handles fractions: ROWNUM < 10 gives 9 rows and ROWNUM < 2.5
                // gives 2. The value of a parameter is not known yet, so SQLite does the
                // subtraction.
                n = num ? QString::number(qint64(std::ceil(val.tok.text.toDouble())) - 1)
                        : QStringLiteral("(%1) - 1").arg(param(val.tok.text));
            } else if (is(op, "=") && num) {
                // In Oracle ROWNUM = 1 yields the first row, while any other number can never
                // match, because the count does not get past 1.
                n = val.tok.text.toDouble() == 1 ? QStringLiteral("1") : QStringLiteral("0");
            }
            if (!n.isEmpty() && limit.isEmpty()) {
                limit = n;
                // The condition has become the limit, so it must not go to the WHERE text as well.
                continue;
            }
        }
        if (!items.empty() && hasTopLevel(v, c.from, c.to, Token::OuterJoin)) {
            // An index equal to items.size() means that no table has been found yet.
            size_t target = items.size();
            for (size_t k = c.from; k < c.to; ++k) {
                if (!v[k].isType(Token::OuterJoin)) continue;
                // The column before the marker: qualifier.column
                NameParts rev;
                // Walks backwards from the marker. For A.COL(+) it collects COL and then A, and
                // the reversal below restores the written order.
                size_t m = k;
                while (m > c.from && (v[m - 1].isType(Token::Word) || v[m - 1].isType(Token::Quoted))) {
                    rev.push_back(v[m - 1].tok.text);
                    if (m - 1 > c.from && v[m - 2].isOp("."))
                        m -= 2;
                    else
                        break;
                }
                // Without a qualifier there is no way to tell which table the marker makes
                // optional.
                if (rev.size() < 2)
                    throw Error(904, QStringLiteral("column of an outer join (+) must be qualified by its table"));
                std::reverse(rev.begin(), rev.end());
                const QString q = joinParts(rev, 0, rev.size() - 1);
                size_t found = items.size();
                for (size_t t = 0; t < items.size(); ++t)
                    if (items[t].matches(q)) found = t;
                if (found == items.size()) throw Error(904, quoteName(q) + QStringLiteral(": invalid identifier"));
                // A condition may carry several markers, but all of them must name the same table,
                // since the condition goes into that table's ON clause.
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
        // Several marked conditions on one table are joined by AND into a single ON clause.
        std::map<size_t, QStringList> conds;
        std::map<size_t, QSet<size_t>> deps;
        for (auto& [c, t] : outerConds) {
            isOuter[t] = 1;
            // The (+) markers are not SQLite syntax and are removed before the condition is
            // translated.
            const Nodes plainNodes = withoutOuterJoin(v, c.from, c.to);
            conds[t].append(run(plainNodes, 0, plainNodes.size(), false));
        }
        // An outer table whose condition names another outer table joins after it.
        for (auto& [c, t] : outerConds) {
            for (size_t k = c.from; k + 1 < c.to; ++k) {
                if (!(v[k].isType(Token::Word) || v[k].isType(Token::Quoted)) || !v[k + 1].isOp(".")) continue;
                // Only qualifiers that name another optional table count. The mandatory tables are
                // written first and are visible to each join.
                for (size_t o = 0; o < items.size(); ++o)
                    if (o != t && isOuter[o] && items[o].matches(v[k].tok.text)) deps[t].insert(o);
            }
        }
        QStringList inner;
        for (size_t t = 0; t < items.size(); ++t)
            if (!isOuter[t]) inner.append(items[t].text);
        // "FROM A, B WHERE A.ID = B.ID(+)" becomes "FROM A LEFT JOIN B ON (A.ID = B.ID)".
        fromText = lead(v[fromAt]) + QStringLiteral("FROM ") + inner.join(QStringLiteral(", "));
        std::vector<char> done(items.size(), 0);
        // Each pass adds the tables whose dependencies are already written. In a chain at least
        // one table is added per pass, so as many passes as tables are enough.
        for (size_t pass = 0; pass < items.size(); ++pass) {
            for (size_t t = 0; t < items.size(); ++t) {
                if (!isOuter[t] || done[t]) continue;
                bool ready = true;
                for (size_t d : deps[t])
                    if (!done[d]) ready = false;
                // Tables that depend on each other would never become ready. The last pass writes
                // them anyway, so that none is lost.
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
        // The exact number does not matter; 2 only says that there is more than one table.
        for (size_t j = fromAt + 1; j < whereAt; ++j)
            if (v[j].isWord("JOIN")) fromItems = 2;
    }
    QStringList restText;
    for (const Range& c : rest) {
        if (outerConds.empty() || !hasTopLevel(v, c.from, c.to, Token::OuterJoin)) {
            restText.append(run(v, c.from, c.to, false));
        }
    }
    // When the ROWNUM limit and the join conditions were the whole clause, no WHERE is written at
    // all.
    const QString whereText = restText.isEmpty() ? QString()
                                                 : QStringLiteral(" WHERE ") + restText.join(QStringLiteral(" AND "));
    const QString tail = afterWhere < to ? run(v, afterWhere, to) : QString();

    if (limit.isEmpty()) return selectText + fromText + whereText + tail;

    bool aggregate = false;
    for (size_t j = from + 1; j + 1 < fromAt; ++j) {
        if (v[j].isType(Token::Word) && v[j + 1].group &&
            (is(v[j].tok.text, "COUNT") || is(v[j].tok.text, "SUM") || is(v[j].tok.text, "MIN") ||
             is(v[j].tok.text, "MAX") || is(v[j].tok.text, "AVG")))
            aggregate = true;
    }
    const bool distinct = from + 1 < to && (v[from + 1].isWord("DISTINCT") || v[from + 1].isWord("UNIQUE"));
    const bool ordered = orderAt != to;
    // "OFFSET 0" keeps SQLite from flattening the limited subquery into the
    // sorted or grouped outer query, which would move the limit after them.
    QString text;
    // With no sorting, grouping or aggregate, the limit can stand at the end: WHERE ROWNUM <= 5
    // simply becomes LIMIT 5.
    if (!(ordered || grouped || distinct || aggregate)) {
        text = selectText + fromText + whereText + tail + QStringLiteral(" LIMIT ") + limit;
    } else if (fromItems == 1 && outerConds.empty()) {
        // ROWNUM counts rows before sorting and grouping: limit the table itself.
        const size_t a = fromAt + 1;
        size_t k = a;
        // The name the limited subquery must carry, so that qualified columns in the rest of the
        // query still resolve.
        QString ref;
        if (k < whereAt && (v[k].isType(Token::Word) || v[k].isType(Token::Quoted))) {
            size_t kk = k;
            ref = objectName(v, kk);
            const auto a = aliases_.find(&v[kk - 1]);
            // The table was given its bare name by aliasTables(), and columns refer to it by that
            // name.
            if (a != aliases_.end()) ref = a->second;
            k = kk;
        } else if (k < whereAt) {
            // Steps over a subquery, which is one group node.
            ++k;
        }
        if (k < whereAt && v[k].isWord("AS")) ++k;
        if (k < whereAt && (v[k].isType(Token::Word) || v[k].isType(Token::Quoted)))
            ref = v[k].tok.type == Token::Quoted ? quoteName(v[k].tok.text) : v[k].tok.text;
        // An unnamed subquery leaves nothing to refer to, so any unused name will do.
        if (ref.isEmpty()) ref = QStringLiteral("ROWNUM_LIMITED");
        // SELECT A FROM KARVO.T WHERE ROWNUM <= 5 ORDER BY A becomes SELECT A FROM (SELECT * FROM
        // "KARVO.T" T LIMIT 5 OFFSET 0) T ORDER BY A. The remaining conditions go inside, before
        // the limit, since ROWNUM counts only rows that pass them.
        text = selectText + lead(v[fromAt]) + QStringLiteral("FROM (SELECT * FROM ") + run(v, a, whereAt, false) +
               whereText + QStringLiteral(" LIMIT ") + limit + QStringLiteral(" OFFSET 0) ") + ref + tail;
    } else if (ordered && !grouped && !distinct && !aggregate) {
        const QString beforeOrder = afterWhere < orderAt ? run(v, afterWhere, orderAt) : QString();
        // The sort moves outside the wrapped query, where only its result columns are visible, so
        // the table qualifiers are removed.
        const Nodes order = unqualified(v, orderAt, to);
        text = QStringLiteral("SELECT * FROM (") + selectText + fromText + whereText + beforeOrder +
               QStringLiteral(" LIMIT ") + limit + QStringLiteral(" OFFSET 0)") + run(order, 0, order.size());
    } else {
        text = selectText + fromText + whereText + tail + QStringLiteral(" LIMIT ") + limit;
    }
    // SQLite allows LIMIT only after the last SELECT of a compound query, so a limited level is
    // wrapped in a subquery of its own.
    if (compound) text = QStringLiteral("SELECT * FROM (") + text + u')';
    return text;
}

}  // namespace detail
}  // namespace hostdb::dialect
