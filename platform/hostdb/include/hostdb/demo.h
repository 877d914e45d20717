#pragma once
// How new databases are made, and the demo login.
//
// What the schema and demo scripts make (see OpenOptions in hostdb.h) is kept
// as a template in the template folder (KARVO_HOSTDB_TEMPLATE_DIR, else the
// build tree's hostdb-templates; set empty, none) and copied for the next
// database made from the same scripts (and, for a demo, on the same day); each
// copy gets a role password, a demo password and settings of its own.

#include "hostdb/hostdb.h"

#include <functional>

namespace hostdb {

// The user that the demo data makes (with every demo company) and its
// password, given when a demo database is made: the setting
// KARVO_DEMO_PASSWORD, "demo" when unset.
HOSTDB_API QString demoUser();
HOSTDB_API QString demoPassword();

// A step every new demo database runs as a copy of its own, after its
// settings file is written (so it may use the secret key there): what must
// differ per database, such as a certificate with a password of its own.
// `cacheFolder` is the template folder (empty when there is none), where a
// step may keep what is slow to make and needs no secrecy per copy.
using DemoStep = std::function<void(Session& session, const QString& dbPath, const QString& cacheFolder)>;
HOSTDB_API void registerDemoStep(DemoStep step);

}  // namespace hostdb
