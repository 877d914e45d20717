#pragma once
// How new databases are made, and the demo login.
//
// What the schema and demo scripts make (see OpenOptions in hostdb.h) is kept
// as a template in the template folder (KARVO_HOSTDB_TEMPLATE_DIR, else the
// build tree's hostdb-templates; set empty, none) and copied for the next
// database made from the same scripts (and, for a demo, on the same day); each
// copy gets a role password, a demo password and settings of its own.

#include "hostdb/hostdb.h"

namespace hostdb {

// The user that the demo data makes (with every demo company) and its
// password, given when a demo database is made: the setting
// KARVO_DEMO_PASSWORD, "demo" when unset.
HOSTDB_API QString demoUser();
HOSTDB_API QString demoPassword();

}  // namespace hostdb
