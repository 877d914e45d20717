// BEGIN ... END; blocks: routine calls, assignments, COMMIT, ROLLBACK, NULL.
#include "translator_impl.h"

#include "hostdb/routines.h"

#include <set>

namespace hostdb::dialect::detail {
namespace {

// Checks a BEGIN ... END block and turns it into an ordered list of steps in a Translation.
// translateBlock() finds the closing END and cuts the body at top-level semicolons; statement()
// picks the step type for one piece, call() matches a routine against the registry, and argument()
// translates one value. Parameter names from all steps collect in the Translation in order of
// first use. Errors go through plsError(), which does not return, so code after such a call may
// rely on the check having passed.
bool isName(const Node& n) { return n.isType(Token::Word) || n.isType(Token::Quoted); }

// Keeps references to the statement text and the Translation, so both must outlive it. `err`
// serves to raise positioned errors; expressions get a Translator of their own in argument().
struct BlockParser {
    BlockParser(const QString& s, Translation& t) : sql(s), tr(t), err(s) {}
    const QString& sql;
    Translation& tr;
    Translator err;
    std::set<QString> seen;

    // `seen` keeps tr.params free of duplicates without disturbing its order: a block that uses
    // :a, :b and :a again lists a, then b.
    void addParam(const QString& name) {
        if (seen.insert(name).second) tr.params.push_back(owned(name));
    }

    [[noreturn]] void refuse(const Node& at) {
        const QString sym = at.group ? QStringLiteral("(") : at.tok.text;
        err.plsError(at.tok, QStringLiteral("PLS-00103: Encountered the symbol \"%1\": only routine calls, "
                                            ":x := routine(...), COMMIT, ROLLBACK and NULL are run in blocks "
                                            "(control flow, declarations and SQL belong in C++ steps)")
                                 .arg(sym));
    }

    Arg argument(const Nodes& v, size_t a, size_t b) {
        Arg arg;
        // A lone parameter stays a reference by name, not an expression, because an OUT argument
        // needs somewhere to write back.
        if (b == a + 1 && v[a].isType(Token::Param)) {
            arg.isParam = true;
            arg.param = owned(v[a].tok.text);
            addParam(arg.param);
            return arg;
        }
        // A fresh Translator per argument restarts the ?N numbering. In `p(:a, :b + 1)` the second
        // argument has its own ?1, bound to b through exprParams, while tr.params lists both a and
        // b.
        Translator t(sql);
        arg.exprSql = t.run(v, a, b, false);
        arg.exprParams = t.params;
        for (const QString& p : t.params) addParam(p);
        return arg;
    }

    // routine [(args)] over v[a, b): fills routine and args of `step`.
    bool call(const Nodes& v, size_t a, size_t b, BlockStep& step, bool mustExist) {
        if (a >= b || !isName(v[a])) return false;
        size_t k = a;
        const NameParts parts = nameParts(v, k, b);
        const Node* args = nullptr;
        if (k < b && v[k].group) args = &v[k++];
        // Something follows the name or its argument list, as in `f(1) + 2`, so this is no plain
        // call. An assignment then treats the range as an expression.
        if (k != b) return false;
        QString full;
        for (QStringView p : parts) {
            if (!full.isEmpty()) full += u'.';
            full += p;
        }
        QString link;
        const Routine* r = findRoutine(unlinkedName(full, &link));
        if (!r) {
            // Assignments pass mustExist = false, since an unknown name there may simply be part
            // of an SQL expression.
            if (!mustExist) return false;
            err.plsError(v[a].tok, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(full));
        }
        // The lookup ran without the link; the step gets the registry's spelling of the name with
        // the link put back.
        step.routine = link.isEmpty() ? r->name : linkedName(link, r->name);
        const int n = args ? countArgs(*args) : 0;
        // A negative maxArgs means no upper limit. With minArgs 1 and maxArgs 2, calls with 0 or 3
        // arguments are refused.
        if (n < r->minArgs || (r->maxArgs >= 0 && n > r->maxArgs))
            err.plsError(
                v[a].tok,
                QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(parts.back()));
        if (args && n > 0) {
            int pos = 0;
            for (auto [x, y] : splitCommas(args->kids, 0, args->kids.size())) {
                // An empty slot between commas is reported at the opening parenthesis, as it has
                // no node of its own.
                if (x == y) refuse(*args);
                Arg arg = argument(args->kids, x, y);
                // Arguments beyond the declared modes count as In, so `modes` may be shorter than
                // the argument list.
                const ParamMode mode = size_t(pos) < r->modes.size() ? r->modes[size_t(pos)] : ParamMode::In;
                if (mode != ParamMode::In && !arg.isParam)
                    err.plsError(args->kids[x].tok,
                                 QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target")
                                     .arg(arg.exprSql));
                step.args.push_back(std::move(arg));
                ++pos;
            }
        }
        return true;
    }

    // Handles the nodes [a, b), which must not be empty: v[a] is read at once.
    void statement(const Nodes& v, size_t a, size_t b) {
        BlockStep step;
        const Node& head = v[a];
        if (b == a + 1 && head.isWord("NULL")) {
            step.type = BlockStep::Null;
        } else if (head.isWord("COMMIT") && (b == a + 1 || (b == a + 2 && v[a + 1].isWord("WORK")))) {
            step.type = BlockStep::Commit;
        } else if (head.isWord("ROLLBACK") && (b == a + 1 || (b == a + 2 && v[a + 1].isWord("WORK")))) {
            step.type = BlockStep::Rollback;
        } else if (head.isType(Token::Param) && a + 2 < b && v[a + 1].isOp(":=")) {
            step.type = BlockStep::Assign;
            step.target = owned(head.tok.text);
            // The target is registered before the right-hand side, so `:x := f(:y)` lists x ahead
            // of y.
            addParam(step.target);
            // call() returns false before it has touched `step`, so the fallback below can still
            // add the whole right-hand side as one argument.
            if (!call(v, a + 2, b, step, false)) {
                // A dotted name of a known schema must be a routine.
                if (isName(v[a + 2]) && isSchema(v[a + 2].tok.text) && a + 3 < b && v[a + 3].isOp(".")) {
                    size_t k = a + 2;
                    const NameParts parts = nameParts(v, k, b);
                    QString full;
                    for (QStringView p : parts) {
                        if (!full.isEmpty()) full += u'.';
                        full += p;
                    }
                    err.plsError(v[a + 2].tok, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(full));
                }
                step.args.push_back(argument(v, a + 2, b));
            }
        } else if (isName(head) && !head.isWord("IF") && !head.isWord("LOOP") && !head.isWord("FOR") &&
                   !head.isWord("WHILE") && !head.isWord("DECLARE") && !head.isWord("BEGIN") &&
                   !head.isWord("EXCEPTION") && !head.isWord("SELECT") && !head.isWord("CASE") &&
                   !head.isWord("INSERT") && !head.isWord("UPDATE") && !head.isWord("DELETE") &&
                   !head.isWord("MERGE") && !head.isWord("RAISE") && !head.isWord("RETURN") && !head.isWord("EXIT") &&
                   !head.isWord("GOTO") && !head.isWord("OPEN") && !head.isWord("FETCH") && !head.isWord("CLOSE") &&
                   !head.isWord("EXECUTE") && !head.isWord("END") && !head.isWord("ELSE") && !head.isWord("ELSIF") &&
                   !head.isWord("WHEN")) {
            // The words excluded above would pass as names; keeping them out sends control flow
            // and SQL to refuse() instead of a routine lookup.
            step.type = BlockStep::Call;
            size_t k = a;
            const NameParts parts = nameParts(v, k, b);
            if (k < b && v[k].isOp(":=") && parts.size() >= 3) {
                // A package variable: its package registers a one-argument
                // procedure under the variable's full name that stores it.
                QString full;
                for (QStringView p : parts) {
                    if (!full.isEmpty()) full += u'.';
                    full += p;
                }
                const Routine* r = findRoutine(full);
                // The routine must be a procedure that can take exactly one argument: minArgs at
                // most 1, and maxArgs at least 1 or unlimited.
                if (!r || r->isFunction || r->minArgs > 1 || (r->maxArgs >= 0 && r->maxArgs < 1))
                    err.plsError(v[a].tok, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(full));
                step.routine = r->name;
                step.args.push_back(argument(v, k + 1, b));
                tr.steps.push_back(std::move(step));
                return;
            }
            if (k < b && v[k].group) ++k;
            // Checked before call(), so that the message points at the node that does not fit.
            if (k != b) refuse(v[k]);
            // With the shape already checked and mustExist set, this either fills the step or
            // raises an error, so its result is not needed.
            call(v, a, b, step, true);
        } else {
            refuse(head);
        }
        tr.steps.push_back(std::move(step));
    }
};

}  // namespace

void translateBlock(const QString& sql, const Nodes& v, Translation& tr) {
    tr.kind = Kind::Block;
    BlockParser p(sql, tr);
    // DECLARE blocks are sent here as well and are refused at their first word.
    if (v.empty() || !v[0].isWord("BEGIN")) p.refuse(v.empty() ? Node{} : v[0]);
    // The block ends at its last END [name] [;].
    size_t end = v.size();
    while (end > 1 && (v[end - 1].isOp(";") || v[end - 1].isOp("/"))) --end;
    // v.size() stands for "no END found". The trimming above stops at 1, so v[end - 1] exists even
    // for a lone BEGIN.
    size_t endAt = v.size();
    if (end >= 2 && v[end - 1].isWord("END"))
        endAt = end - 1;
    else if (end >= 3 && v[end - 2].isWord("END") && v[end - 1].isType(Token::Word))
        endAt = end - 2;
    if (endAt == v.size())
        p.err.plsError(v[end - 1].tok, QStringLiteral("PLS-00103: Encountered the symbol \"end-of-file\" when "
                                                      "expecting one of the following: END"));
    size_t start = 1;
    // endAt counts as a terminator too. For `BEGIN p; END;` endAt is 3: the semicolon at 2 yields
    // statement(1, 2), and at 3 nothing is left over.
    for (size_t k = 1; k <= endAt; ++k) {
        if (k == endAt || v[k].isOp(";")) {
            if (k > start)
                p.statement(v, start, k);
            else if (k < endAt)
                p.refuse(v[k]);
            start = k + 1;
        }
    }
}

}  // namespace hostdb::dialect::detail
