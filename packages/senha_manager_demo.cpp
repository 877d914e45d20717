// The demo's document-manager password of companies 2 and 3, of 1 and 1860 and
// of company 1's point of sale: the setting KARVO_DEMO_EDOC_SENHA (default "demo"),
// stored encrypted under the new database's secret key, as a real
// installation stores it.
#include "secrets/secret.h"
#include "hostdb/demo.h"
#include "hostdb/hostdb.h"

namespace {

// Sets the password of the rows `onde` picks in `tabela`; a database of other
// scripts, without the table or its columns, is left alone.
void gravaSenha(hostdb::Session& session, const QString& dbPath, const QString& tabela, const QString& onde) {
    QVariant linhas;
    try {
        linhas = session.scalar("SELECT COUNT(*) FROM " + tabela + " WHERE " + onde);
    } catch (const hostdb::Error& e) {
        if (e.code() == 942 || e.code() == 904) return;
        throw;
    }
    if (linhas.toInt() == 0) return;
    const QString senha = qEnvironmentVariableIsSet("KARVO_DEMO_EDOC_SENHA")
                              ? qEnvironmentVariable("KARVO_DEMO_EDOC_SENHA")
                              : QStringLiteral("demo");
    session.execute("UPDATE " + tabela + " SET EDOC_SENHA = :s WHERE " + onde,
                    {{"s", edoc::encryptSecret(edoc::secretKey(dbPath), senha)}});
}

void gravaSenhaManagerDemo(hostdb::Session& session, const QString& dbPath, const QString&) {
    gravaSenha(session, dbPath, "KARVO_NFE.PARAMETROS", "MENSAGEIRO = 'M' AND EDOC_HOST IS NOT NULL");
    // Company 1 reaches the manager for its service invoices and its registers' SATs; the logistics
    // branch 1860, on the component, has it for the manager console.
    gravaSenha(session, dbPath, "KARVO_NFE.PARAMETROS", "CODIGO_EMPRESA IN (1, 1860) AND EDOC_HOST IS NOT NULL");
    gravaSenha(session, dbPath, "KARVO_PDV.PARAMETROS", "EDOC_HOST IS NOT NULL");
}

const bool registrado = [] {
    hostdb::registerDemoStep(gravaSenhaManagerDemo);
    return true;
}();

}  // namespace
