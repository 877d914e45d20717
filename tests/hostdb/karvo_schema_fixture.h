#pragma once
// A new database built from the real schema (and, on request, the demo data)
// of platform/hostdb.
#include "hostdb/hostdb.h"
#include "tests/hostdb/session_fixture.h"  // oraError
#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include <gtest/gtest.h>

namespace karvo_test {

class KarvoSchemaTest : public ::testing::Test {
protected:
    TempFolder tmp;
    QString dbPath = tmp.file("karvo.db");

    std::unique_ptr<hostdb::Session> open(bool demo = false) {
        hostdb::OpenOptions o;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        o.demoDir = karvo_test::sourcePath("/platform/hostdb/demo");
        o.demo = demo;
        return hostdb::Session::open(dbPath, o);
    }

    // A sibling session logged in as a new database user.
    std::unique_ptr<hostdb::Session> openAs(hostdb::Session& owner, const QString& user) {
        hostdb::createUser(owner, user, QStringLiteral("senha-%1").arg(user));
        auto s = owner.openSibling();
        s->login(user, QStringLiteral("senha-%1").arg(user));
        return s;
    }
};

}  // namespace karvo_test
