#pragma once
// Internals of the translator: the token tree and the rewriting passes.

#include "dialect.h"
#include "tokenizer.h"

#include <QVarLengthArray>

#include <map>
#include <utility>
#include <vector>

namespace hostdb::dialect::detail {

// A token, or a parenthesised group of nodes.
struct Node {
    Token tok;  // the token; for a group its "("
    std::vector<Node> kids;
    bool group = false;
    bool closed = true;  // group: has its ")"
    bool closeSpace = false;  // group: blanks before the ")"

    template <size_t N>
    bool isWord(const char (&w)[N]) const {
        return !group && tok.isWord(w);
    }
    template <size_t N>
    bool isOp(const char (&op)[N]) const {
        return !group && tok.isOp(op);
    }
    bool isType(Token::Type t) const { return !group && tok.type == t; }
};
using Nodes = std::vector<Node>;
// Parts of a dotted name, viewing the texts of the nodes.
using NameParts = QVarLengthArray<QStringView, 4>;

// Moves the tokens into the tree.
Nodes buildTree(std::vector<Token>& tokens);

// One translation: parameter numbering and the rewriting of SQL text.
class Translator {
public:
    explicit Translator(const QString& source) : src_(source) {}

    std::vector<QString> params;  // ?N is params[N-1]
    bool ddl = false;  // DEFAULT SYSDATE becomes a strftime default

    // Generic rewriting of a run of nodes: names, parameters, literals,
    // operators, routine calls, subqueries. Keeps the first node's leading
    // blank when `lead`.
    QString run(const Nodes& v, size_t from, size_t to, bool lead = true, bool queryFirst = true);
    void run(QString& out, const Nodes& v, size_t from, size_t to, bool lead, bool queryFirst);
    // A query (WITH, set operators, ROWNUM limits, (+) joins); no leading blank.
    QString query(const Nodes& v, size_t from, size_t to);
    QString param(const QString& name);
    void param(QString& out, const QString& name);
    // An object name (table, view, index) as stored: "KARVO.T" quoted.
    QString objectName(const Nodes& v, size_t& i, QString* plain = nullptr) const;

    const QString& source() const { return src_; }

    // Block and statement errors with a position.
    [[noreturn]] void plsError(const Token& at, const QString& text) const;

private:
    QString select(const Nodes& v, size_t from, size_t to, bool compound);
    void aliasTables(const Nodes& v, size_t from, size_t to);
    void segment(QString& out, const Nodes& v, size_t& i, size_t to, size_t from);
    void comparison(QString& out, const Nodes& v, size_t left, size_t& i, size_t to, size_t from, qsizetype mark);
    void operand(QString& out, const Nodes& v, size_t& i, size_t to, size_t from);
    void chain(QString& out, const Nodes& v, size_t& i, size_t to, size_t from);
    void groupText(QString& out, const Node& g);
    void plain(QString& out, const Node& n);

    // Recursion of groups, CASE and signs, bounded by kMaxNesting.
    struct Depth {
        explicit Depth(int& d) : d_(d) {
            if (++d_ > 2 * kMaxNesting) {
                --d_;
                throw nestingTooDeep();
            }
        }
        ~Depth() { --d_; }
        int& d_;
    };
    int depth_ = 0;

    const QString& src_;
    std::map<QString, int> index_;
    std::map<const Node*, QString> aliases_;  // last node of a table name -> alias to write after it
};

bool isQueryStart(const Nodes& v, size_t i, size_t to);
// Parts of a dotted name starting at v[i] (words upper case, quoted as written);
// advances i past it. `star` accepts a final ".*".
NameParts nameParts(const Nodes& v, size_t& i, size_t to, bool star = false);
int countArgs(const Node& group);
// Top-level comma-separated ranges of a node list.
std::vector<std::pair<size_t, size_t>> splitCommas(const Nodes& v, size_t from, size_t to);

// Blocks (translator_block.cpp).
void translateBlock(const QString& sql, const Nodes& v, Translation& tr);

}  // namespace hostdb::dialect::detail
