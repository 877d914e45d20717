/*
 * Compiles a filter text into a tree and tests a dataset's active record against it. The parser
 * pulls one token at a time from the lexer and builds nodes by recursive descent, with OR binding
 * loosest, then AND, then NOT, then a single comparison. The filter keeps just the root of the
 * tree, so a malformed text is reported on construction and accepts() walks finished nodes.
 * Evaluation looks fields up by name on each call and leaves the tree unchanged, so one filter
 * serves record after record.
 */
#include "dataset_filter.h"

#include "data/dataset.h"
#include "data/format.h"
#include "rows.h"

namespace data {

// The kind decides which members count: And, Or and Compare use both children, Not and IsNull use
// left alone, and Field and Literal are leaves.
struct Filter::Node {
    enum Kind { And, Or, Not, Compare, IsNull, Field, Literal } kind;
    QString op;  // Compare: = <> < <= > >=
    bool negate = false;  // IsNull: IS NOT NULL
    QString name;  // Field
    QVariant value;  // Literal (Null for NULL)
    std::unique_ptr<Node> left, right;
};

namespace {

using Node = Filter::Node;

struct Tok {
    enum Type { End, Word, Name, String, Number, Op, LParen, RParen } type = End;
    QString text;
};

class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) {}
    Tok next() {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
        if (pos_ >= s_.size()) return {};
        const QChar c = s_[pos_];
        if (c == QLatin1Char('(')) return ++pos_, Tok{Tok::LParen, QStringLiteral("(")};
        if (c == QLatin1Char(')')) return ++pos_, Tok{Tok::RParen, QStringLiteral(")")};
        if (c == QLatin1Char('\'')) return quoted(QLatin1Char('\''), Tok::String);
        if (c == QLatin1Char('"')) return quoted(QLatin1Char('"'), Tok::Name);
        if (c == QLatin1Char('[')) {
            const qsizetype end = s_.indexOf(QLatin1Char(']'), pos_);
            if (end < 0) fail();
            Tok t{Tok::Name, s_.mid(pos_ + 1, end - pos_ - 1)};
            pos_ = end + 1;
            return t;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && pos_ + 1 < s_.size() && s_[pos_ + 1].isDigit())) {
            const qsizetype start = pos_;
            while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.'))) ++pos_;
            return {Tok::Number, s_.mid(start, pos_ - start)};
        }
        // Words may contain points, so TABLE.FIELD is one token. Keywords are not told apart here;
        // isWord() does that later.
        if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = pos_;
            while (pos_ < s_.size() &&
                   (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('_') || s_[pos_] == QLatin1Char('.')))
                ++pos_;
            return {Tok::Word, s_.mid(start, pos_ - start)};
        }
        // Two-character operators come first: were "<" tried before "<=", the "=" would be left
        // over and operand() would reject it.
        for (const char* op : {"<>", "<=", ">=", "!=", "=", "<", ">"}) {
            const QLatin1String o(op);
            if (QStringView(s_).mid(pos_).startsWith(o)) {
                pos_ += o.size();
                return {Tok::Op, o == QLatin1String("!=") ? QStringLiteral("<>") : QString(o)};
            }
        }
        fail();
    }
    [[noreturn]] void fail() const { throw EDatabaseError(QStringLiteral("Invalid filter expression: %1").arg(s_)); }

private:
    Tok quoted(QChar q, Tok::Type type) {
        QString text;
        ++pos_;
        for (;;) {
            if (pos_ >= s_.size()) fail();
            if (s_[pos_] == q) {
                // A doubled quote stands for one quote inside the text: 'd''água' gives d'água. A
                // lone one ends it.
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == q) {
                    text += q;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            text += s_[pos_++];
        }
        return {type, text};
    }
    // A reference, not a copy, so the string must outlive the lexer.
    const QString& s_;
    qsizetype pos_ = 0;
};

// Keeps one token of lookahead: tok_ is the first token not yet consumed, and each parsing method
// leaves it just past what it read.
class Parser {
public:
    explicit Parser(const QString& s) : lex_(s) { tok_ = lex_.next(); }
    std::unique_ptr<Node> parse() {
        auto n = orExpr();
        if (tok_.type != Tok::End) lex_.fail();
        return n;
    }

private:
    bool isWord(const char* w) const {
        // Only unquoted words match, so a field named like a keyword can be written in brackets or
        // double quotes.
        return tok_.type == Tok::Word && tok_.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    void advance() { tok_ = lex_.next(); }
    static std::unique_ptr<Node> make(Node::Kind k, std::unique_ptr<Node> l = {}, std::unique_ptr<Node> r = {}) {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }
    std::unique_ptr<Node> orExpr() {
        auto n = andExpr();
        while (isWord("or")) {
            advance();
            // Wrapping the tree built so far makes the operator left-associative. A = 1 or B = 2
            // and C = 3 becomes Or(A = 1, And(B = 2, C = 3)), because andExpr() takes the whole
            // AND chain first.
            n = make(Node::Or, std::move(n), andExpr());
        }
        return n;
    }
    std::unique_ptr<Node> andExpr() {
        auto n = notExpr();
        while (isWord("and")) {
            advance();
            n = make(Node::And, std::move(n), notExpr());
        }
        return n;
    }
    std::unique_ptr<Node> notExpr() {
        if (isWord("not")) {
            advance();
            // NOT covers a single comparison or parenthesised group: not A = 1 and B = 2 is
            // And(Not(A = 1), B = 2).
            return make(Node::Not, notExpr());
        }
        return comparison();
    }
    std::unique_ptr<Node> comparison() {
        if (tok_.type == Tok::LParen) {
            advance();
            auto n = orExpr();
            if (tok_.type != Tok::RParen) lex_.fail();
            advance();
            return n;
        }
        auto left = operand();
        if (isWord("is")) {
            advance();
            auto n = make(Node::IsNull, std::move(left));
            if (isWord("not")) {
                n->negate = true;
                advance();
            }
            if (!isWord("null")) lex_.fail();
            advance();
            return n;
        }
        if (tok_.type != Tok::Op) lex_.fail();
        const QString op = tok_.text;
        advance();
        auto n = make(Node::Compare, std::move(left), operand());
        n->op = op;
        return n;
    }
    std::unique_ptr<Node> operand() {
        auto n = std::make_unique<Node>();
        switch (tok_.type) {
        case Tok::String:
            n->kind = Node::Literal;
            n->value = tok_.text;
            break;
        case Tok::Number: {
            n->kind = Node::Literal;
            bool ok = false;
            const double v = tok_.text.toDouble(&ok);
            if (!ok) lex_.fail();
            n->value = v;
            break;
        }
        case Tok::Name:
            n->kind = Node::Field;
            n->name = tok_.text;
            break;
        case Tok::Word:
            if (isWord("null")) {
                n->kind = Node::Literal;
            } else if (isWord("true") || isWord("false")) {
                n->kind = Node::Literal;
                n->value = isWord("true");
            } else {
                n->kind = Node::Field;
                n->name = tok_.text;
            }
            break;
        default:
            lex_.fail();
        }
        advance();
        return n;
    }
    Lexer lex_;
    Tok tok_;
};

struct Operand {
    QVariant value;
    const TField* field = nullptr;
    // True just for quoted text in the expression; it enables the trailing "*" and keeps two plain
    // values from being compared as numbers.
    bool literalText = false;
};

Operand evalOperand(const Node& n, const TDataSet& ds) {
    if (n.kind == Node::Field) {
        const TField* f = ds.FieldByName(n.name);
        return {f->Value(), f, false};
    }
    return {n.value, nullptr, n.value.typeId() == QMetaType::QString};
}

bool isNumberType(TFieldType t) {
    return t == ftSmallint || t == ftInteger || t == ftLargeint || t == ftFloat || t == ftCurrency || t == ftBCD ||
           t == ftBoolean;
}
bool isDateType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }

int compareValues(const Operand& a, const Operand& b, TFilterOptions options, bool& partialMatch, bool& comparable) {
    partialMatch = false;
    comparable = true;
    // A field's type, the left one's first, governs the comparison, so the other side is converted
    // to it: '1,5' against a float field compares as 1.5.
    const TFieldType t = a.field ? a.field->DataType() : (b.field ? b.field->DataType() : ftUnknown);
    try {
        if (isNumberType(t) || (!a.literalText && !b.literalText && a.value.typeId() != QMetaType::QString &&
                                b.value.typeId() != QMetaType::QString && !isDateType(t))) {
            const double x = variantToFloat(a.value), y = variantToFloat(b.value);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (isDateType(t)) {
            const QDateTime x = variantToDateTime(a.value), y = variantToDateTime(b.value);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    } catch (const EDatabaseError&) {
        // Text that does not convert, such as 'abc' against an integer field, makes the comparison
        // false under every operator, "<>" included.
        comparable = false;
        return 0;
    }
    QString x = variantToString(a.value), y = variantToString(b.value);
    const Qt::CaseSensitivity cs = (options & foCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Only a literal on the right acts as a prefix. 'AB*' is cut to AB and ABC gives 0, that is
    // equal; a text that does not match cannot compare equal to the prefix, so "<>" holds for it.
    if (!(options & foNoPartialCompare) && b.literalText && y.endsWith(QLatin1Char('*'))) {
        y.chop(1);
        partialMatch = x.startsWith(y, cs);
        return partialMatch ? 0 : x.compare(y, cs);
    }
    return x.compare(y, cs);
}

// Results are two-valued: a comparison that fails on Null is plain false, so NOT turns it into
// true. AND and OR skip the right side once the left one decides.
bool eval(const Node& n, const TDataSet& ds, TFilterOptions options) {
    switch (n.kind) {
    case Node::And:
        return eval(*n.left, ds, options) && eval(*n.right, ds, options);
    case Node::Or:
        return eval(*n.left, ds, options) || eval(*n.right, ds, options);
    case Node::Not:
        return !eval(*n.left, ds, options);
    case Node::IsNull: {
        const bool null = isNullValue(evalOperand(*n.left, ds).value);
        return n.negate ? !null : null;
    }
    case Node::Compare: {
        const Operand a = evalOperand(*n.left, ds), b = evalOperand(*n.right, ds);
        const bool an = isNullValue(a.value), bn = isNullValue(b.value);
        if (an || bn) {
            // "FIELD = NULL" and "FIELD <> NULL" test for Null; any other
            // comparison with a Null value fails, as in SQL.
            const bool nullLiteral = (n.left->kind == Node::Literal && an) || (n.right->kind == Node::Literal && bn);
            if (!nullLiteral) return false;
            if (n.op == QLatin1String("=")) return an && bn;
            if (n.op == QLatin1String("<>")) return an != bn;
            return false;
        }
        bool partial = false, comparable = true;
        const int c = compareValues(a, b, options, partial, comparable);
        if (!comparable) return false;
        if (n.op == QLatin1String("=")) return c == 0;
        if (n.op == QLatin1String("<>")) return c != 0;
        if (n.op == QLatin1String("<")) return c < 0;
        if (n.op == QLatin1String("<=")) return c <= 0;
        if (n.op == QLatin1String(">")) return c > 0;
        return c >= 0;
    }
    case Node::Field:
        return variantToBool(evalOperand(n, ds).value);
    case Node::Literal:
        return variantToBool(n.value);
    }
    return false;
}

}  // namespace

// The parser is a temporary that ends with this initialiser, while the text it refers to is still
// alive; just the tree is kept.
Filter::Filter(const QString& expression) : root_(Parser(expression).parse()) {}

// Defined here because unique_ptr needs the complete Node to delete it, and the header only
// declares that type.
Filter::~Filter() = default;

bool Filter::accepts(const TDataSet& dataSet, TFilterOptions options) const { return eval(*root_, dataSet, options); }

}  // namespace data
