#pragma once
// Stored routines of the host database, written in C++ and registered by their
// full name ("KARVO.PKG_KARVO.SET_EMPRESA"). Functions are callable inside SQL
// and blocks; procedures from blocks. The host database has none of its own:
// the routines live in the layer above it (packages/, one folder per schema,
// libkarvo_packages.so), registered when that library loads.

#include "hostdb/hostdb.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace hostdb {

enum class ParamMode { In, Out, InOut };

struct CallContext {
    Session& session;
    // Arguments in call order; OUT and IN OUT arguments are written back.
    std::vector<QVariant>& args;
    // The database link the routine was called over (name@LINK), empty when local:
    // its statements name the link's objects with over() and its state is the link's.
    QString link = QString();
    QVariant arg(size_t i) const { return i < args.size() ? args[i] : QVariant(); }
    // "NAME" or "NAME@LINK" as the call was made.
    QString over(const QString& name) const { return link.isEmpty() ? name : name + QLatin1Char('@') + link; }
};

using RoutineBody = std::function<QVariant(CallContext&)>;

struct Routine {
    QString name;  // full name, upper case
    bool isFunction = false;  // callable inside SQL, returns a value
    int minArgs = 0;
    int maxArgs = 0;  // -1: any number
    std::vector<ParamMode> modes;  // per position; missing positions are In
    RoutineBody body;
};

HOSTDB_API void registerRoutine(Routine routine);
HOSTDB_API const Routine* findRoutine(const QString& fullName);
// The full names of every registered routine, in order.
HOSTDB_API std::vector<QString> routineNames();

// Raises an application error from a routine (RAISE_APPLICATION_ERROR).
[[noreturn]] HOSTDB_API void raiseApplicationError(int code, const QString& text);

struct Registrar {
    explicit Registrar(std::initializer_list<Routine> routines) {
        for (const auto& r : routines) registerRoutine(r);
    }
};

}  // namespace hostdb
