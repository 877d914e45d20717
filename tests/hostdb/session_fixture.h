/*
 * Gives the session tests a throwaway database: each test's own temporary folder gets the tiny
 * schema as a file, and a session is opened on that folder. SetUp writes the schema but opens
 * nothing, so a derived fixture can add schema files or change the options before it calls open.
 * oraError turns an expected database error into a value whose code and text the test compares.
 */
#pragma once
// A new database on a tiny schema of its own, for the session tests.
#include "hostdb/hostdb.h"
#include "tests/support/temp_db.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace karvo_test {

inline const char* kTinySchema = R"(
CREATE TABLE KARVO.PESSOA (
    ID NUMBER(10) NOT NULL,
    NOME VARCHAR2(40),
    SALARIO NUMBER(15,2),
    NASCIMENTO DATE,
    FOTO BLOB,
    CONSTRAINT PK_PESSOA PRIMARY KEY (ID),
    CONSTRAINT CK_PESSOA_SALARIO CHECK (SALARIO >= 0)
);
CREATE TABLE KARVO.PEDIDO (
    ID NUMBER(10) NOT NULL,
    ID_PESSOA NUMBER(10),
    CONSTRAINT PK_PEDIDO PRIMARY KEY (ID),
    CONSTRAINT FK_PEDIDO_PESSOA FOREIGN KEY (ID_PESSOA) REFERENCES KARVO.PESSOA (ID)
);
CREATE TABLE KARVO.LOG_TESTE ( -- autonomous
    ID NUMBER(10),
    TEXTO VARCHAR2(100)
);
CREATE INDEX KARVO.IX_LOG_TESTE ON KARVO.LOG_TESTE (ID);
CREATE SEQUENCE KARVO.SQ_PESSOA START WITH 10 INCREMENT BY 5;
CREATE GLOBAL TEMPORARY TABLE KARVO.TMP_TRABALHO (
    ID NUMBER(10),
    TEXTO VARCHAR2(20)
) ON COMMIT PRESERVE ROWS;
)";

// Throws unless `f` throws hostdb::Error; returns it.
template <typename F>
hostdb::Error oraError(F&& f) {
    try {
        f();
    } catch (const hostdb::Error& e) {
        return e;
    }
    // A call that raises nothing fails the test here, and the code 0 returned lets the caller's
    // own comparison run on instead of throwing.
    ADD_FAILURE() << "no error raised";
    return hostdb::Error(0, QString());
}

class SessionTest : public ::testing::Test {
protected:
    TempFolder tmp;
    QString dbPath = tmp.file("karvo.db");
    hostdb::OpenOptions options;

    void SetUp() override {
        QDir().mkpath(tmp.file("schema"));
        options.schemaDir = tmp.file("schema");
        writeSchema("010_tiny.sql", kTinySchema);
    }

    // The assertion returns from this method only, so a caller's SetUp goes on after a failed
    // write.
    void writeSchema(const QString& name, const QString& text) {
        QFile f(tmp.file("schema/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

    std::unique_ptr<hostdb::Session> open() { return hostdb::Session::open(dbPath, options); }
};

}  // namespace karvo_test
