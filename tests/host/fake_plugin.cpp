// A plug-in that records what the host hands it, one line per fact, in the
// file named by KARVO_FAKE_PLUGIN_LOG. KARVO_FAKE_PLUGIN_FAIL=DBSync makes
// DBSync throw. Built without LibExit when FAKE_WITHOUT_LIBEXIT is defined.
#include <host/plugin_abi.h>
#include <hostdb/hostdb.h>

#include <QFile>
#include <QTextStream>

#include <stdexcept>

namespace {

void log(const QString& line) {
    QFile file(qEnvironmentVariable("KARVO_FAKE_PLUGIN_LOG"));
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream(&file) << line << '\n';
}

}  // namespace

KARVO_PLUGIN_EXPORT void DBSync(void*, hostdb::Session* handle, void*) {
    log("DBSync");
    if (qEnvironmentVariable("KARVO_FAKE_PLUGIN_FAIL") == "DBSync") throw std::runtime_error("ORA-03113: lost");
    auto rows = handle->prepare("SELECT NAME, C_VALUE FROM KARVO.KARVO_SESSION ORDER BY N_VALUE");
    rows->execute();
    while (rows->next()) log("row " + rows->value(0).toString() + "=" + rows->value(1).toString());
    log("user " + handle->user());
    log("company " + handle->scalar("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL").toString());
}

KARVO_PLUGIN_EXPORT void Ex_F_Faturamento(void*, unsigned char modal) {
    log(QString("Ex_F_Faturamento %1").arg(modal));
}

#ifndef FAKE_WITHOUT_LIBEXIT
KARVO_PLUGIN_EXPORT void LibExit() { log("LibExit"); }
#endif
