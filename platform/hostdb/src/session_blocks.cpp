// BEGIN ... END; blocks: the translator's steps run as routine calls on this
// session, atomically as one statement.
#include "session_impl.h"

#include "hostdb/routines.h"

namespace hostdb {

using namespace detail;
using dialect::BlockStep;

namespace {

Error plsError(const QString& text) { return Error(6550, QStringLiteral("line 1, column 7:\n") + text); }

struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

}  // namespace

void Statement::Impl::runBlock() {
    Session::Impl& s = session();
    sqlite3* db = conn->db;
    const QString savepoint = QStringLiteral("karvo_block_%1").arg(s.blockDepth);
    DepthGuard blockGuard(s.blockDepth);

    auto set = [&](const QString& name, const QVariant& v) {
        QString n = name.toUpper();
        if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
        outs[n] = v;
        if (const int idx = indexOf(n); idx >= 0) values[size_t(idx)] = v;
    };
    auto input = [&](const dialect::Arg& a) -> QVariant {
        if (a.isParam) {
            const int idx = indexOf(a.param);
            return idx >= 0 ? values[size_t(idx)] : QVariant();
        }
        const QByteArray sql = (QStringLiteral("SELECT ") + a.exprSql).toUtf8();
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
        QVariant v;
        if (rc == SQLITE_OK) {
            bindAll(st, a.exprParams);
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                v = fromSqliteValue(sqlite3_column_value(st, 0));
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        if (rc != SQLITE_OK) {
            Error e = mapSqliteError(db, rc, dialect::Kind::Query, QString::fromUtf8(sql));
            sqlite3_finalize(st);
            throw e;
        }
        sqlite3_finalize(st);
        return v;
    };
    auto call = [&](const BlockStep& step) -> QVariant {
        if (step.routine.isEmpty()) return step.args.empty() ? QVariant() : input(step.args[0]);
        QString link;
        const Routine* r = findRoutine(dialect::unlinkedName(step.routine, &link));
        if (!r) throw plsError(QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(step.routine));
        const int n = int(step.args.size());
        if (n < r->minArgs || (r->maxArgs >= 0 && n > r->maxArgs))
            throw plsError(
                QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(step.routine));
        const bool assign = step.type == BlockStep::Assign;
        if (assign && !r->isFunction)
            throw plsError(
                QStringLiteral("PLS-00222: no function with name '%1' exists in this scope").arg(step.routine));
        if (!assign && r->isFunction)
            throw plsError(QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(step.routine));
        auto mode = [&](size_t i) { return i < r->modes.size() ? r->modes[i] : ParamMode::In; };
        std::vector<QVariant> args;
        args.reserve(step.args.size());
        for (size_t i = 0; i < step.args.size(); ++i)
            args.push_back(mode(i) == ParamMode::Out ? QVariant() : input(step.args[i]));
        QVariant result;
        {
            if (!link.isEmpty()) s.checkLink(link);
            CallContext ctx{*s.self, args, link};
            DepthGuard routineGuard(s.routineDepth);
            result = r->body(ctx);
        }
        for (size_t i = 0; i < step.args.size() && i < args.size(); ++i)
            if (mode(i) != ParamMode::In && step.args[i].isParam) set(step.args[i].param, args[i]);
        return result;
    };

    exec(db, QStringLiteral("SAVEPOINT ") + savepoint);
    try {
        for (const BlockStep& step : tr->steps) {
            switch (step.type) {
            case BlockStep::Null:
                break;
            case BlockStep::Commit:
                s.self->commit();
                break;
            case BlockStep::Rollback:
                s.self->rollback();
                break;
            case BlockStep::Call:
                call(step);
                break;
            case BlockStep::Assign:
                set(step.target, call(step));
                break;
            }
            // A COMMIT or ROLLBACK ended the transaction: the rest of the block is
            // atomic on its own.
            if (sqlite3_get_autocommit(db)) exec(db, QStringLiteral("SAVEPOINT ") + savepoint);
        }
        exec(db, QStringLiteral("RELEASE ") + savepoint);
    } catch (...) {
        if (!sqlite3_get_autocommit(db)) {
            const QByteArray undo = QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(savepoint).toUtf8();
            sqlite3_exec(db, undo.constData(), nullptr, nullptr, nullptr);
        }
        s.syncTransactionState();
        throw;
    }
    s.syncTransactionState();
}

}  // namespace hostdb
