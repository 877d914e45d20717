#include "edoc/shared/log_retorno.h"

#include <hostdb/hostdb.h>

#include <exception>

namespace edoc::romaneio {

void Registra_Log_Retorno(hostdb::Session& s, const QString& form, const QString& action, const QString& observacao) {
    try {
        s.execute(QStringLiteral("INSERT INTO KARVO.LOG_KARVO (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                                 "VALUES (USER, SYSDATE, :form, :action, :observacao)"),
                  {{QStringLiteral("form"), form}, {QStringLiteral("action"), action},
                   {QStringLiteral("observacao"), observacao}});
    } catch (const std::exception&) {
        // The log never fails its caller.
    }
}

}  // namespace edoc::romaneio
