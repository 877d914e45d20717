// KARVO_MAT.PKG_INTEGRACAO_LOG: the call log of the outside integrations,
// written in a transaction of its own so that it stays whatever the caller's
// transaction does.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// INSERIR_LOG(p_id_integracao_recurso, p_identificador, p_chave, p_situacao,
// p_jsonenvio, p_jsonretorno, p_mensagemretorno, p_resolve_pendencia,
// p_id_valdraneapi_contingencia): one log row. With p_resolve_pendencia 1 the
// row stays pending; an earlier pending row of the same resource, identifier
// and key is resolved by it.
QVariant inserirLog(CallContext& c) {
    const QVariant recurso = packages::numberArg(c.arg(0));
    const QVariant resolve = packages::numberArg(c.arg(7));
    packages::emTransacaoPropria(c.session, [&](Session& s) {
        const QVariant id = s.scalar(QStringLiteral("SELECT KARVO_MAT.SQ_INTEGRACAO_LOG.NEXTVAL FROM DUAL"));
        const Params chave{
            {"R", recurso}, {"I", packages::textArg(c.arg(1))}, {"C", packages::textArg(c.arg(2))}, {"ID", id}};
        s.execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_LOG SET ID_RESOLVE_INTEGRACAO = :ID, "
                                 "RESOLVE_INTEGRACAO = 0 WHERE ID_INTEGRACAO_RECURSO = :R AND IDENTIFICADOR = :I "
                                 "AND CHAVE = :C AND RESOLVE_INTEGRACAO = 1"),
                  chave);
        s.execute(QStringLiteral("INSERT INTO KARVO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, "
                                 "TIMESTAMP_LOG, IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, "
                                 "MENSAGEM_RETORNO, RESOLVE_INTEGRACAO) VALUES (:ID, :R, SYSDATE, :I, :C, :S, :E, "
                                 ":RET, :M, NVL(:P, 0))"),
                  {{"ID", id},
                   {"R", recurso},
                   {"I", packages::textArg(c.arg(1))},
                   {"C", packages::textArg(c.arg(2))},
                   {"S", packages::textArg(c.arg(3))},
                   {"E", packages::textArg(c.arg(4))},
                   {"RET", packages::textArg(c.arg(5))},
                   {"M", packages::textArg(c.arg(6))},
                   {"P", resolve}});
    });
    return {};
}

}  // namespace

namespace packages::karvo_mat {

void registraPkgIntegracaoLog() {
    const Routine rotinas[] = {
        {"KARVO_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG", false, 9, 9, {}, inserirLog},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
