/*
 * Keeps one process-wide table of routines under upper-cased names, so lookups ignore case. A
 * mutex guards the map, but findRoutine returns a pointer used after the lock is released. Entries
 * are not erased, so it stays valid, though registering a name again overwrites the routine behind
 * it.
 */
#include "hostdb/routines.h"

#include <map>
#include <mutex>

namespace hostdb {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<QString, Routine> routines;  // node-based: pointers stay valid
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void registerRoutine(Routine routine) {
    routine.name = routine.name.toUpper();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.routines.insert_or_assign(routine.name, std::move(routine));
}

const Routine* findRoutine(const QString& fullName) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.routines.find(fullName.toUpper());
    return it == r.routines.end() ? nullptr : &it->second;
}

std::vector<QString> routineNames() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<QString> names;
    names.reserve(r.routines.size());
    for (const auto& [name, routine] : r.routines) names.push_back(name);
    return names;
}

// Takes either sign: -20001 and 20001 both raise error 20001.
void raiseApplicationError(int code, const QString& text) { throw Error(code < 0 ? -code : code, text); }

}  // namespace hostdb
