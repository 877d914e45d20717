// KARVO_FIN.PKG_HISTORICO_PLUGBOLETO: the history of the titles the bank-slip
// service handled, written in a transaction of its own so that it stays
// whatever the caller's transaction does.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// INSERIR_LOG(p_sequencial_titulo_receber, p_json, p_json_retorno,
// p_resultado, p_mensagem): one row, stamped with the caller's user and the
// database's date and time.
QVariant inserirLog(CallContext& c) {
    const QVariant usuario = c.session.scalar(QStringLiteral("SELECT USER FROM DUAL"));
    packages::emTransacaoPropria(c.session, [&](Session& s) {
        s.execute(
            QStringLiteral("INSERT INTO KARVO_FIN.HISTORICO_PLUGBOLETO (ID_HISTORICO_PLUGBOLETO, "
                           "SEQUENCIAL_TITULO_RECEBER, DATA_HISTORICO, USUARIO, JSON_ENVIO, JSON_RETORNO, RESULTADO, "
                           "MENSAGEM) VALUES (KARVO_FIN.SQ_HISTORICO_PLUGBOLETO.NEXTVAL, :T, SYSDATE, :U, :E, :R, "
                           ":RES, :M)"),
            {{"T", packages::numberArg(c.arg(0))},
             {"U", usuario},
             {"E", packages::textArg(c.arg(1))},
             {"R", packages::textArg(c.arg(2))},
             {"RES", packages::textArg(c.arg(3))},
             {"M", packages::textArg(c.arg(4))}});
    });
    return {};
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgHistoricoPlugBoleto() {
    const Routine rotinas[] = {
        {"KARVO_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG", false, 5, 5, {}, inserirLog},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
