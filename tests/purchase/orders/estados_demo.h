#pragma once
// The order list and detail on a new demo database with a user who confirms
// the login, the approval of company 1 in use, and the integration API
// pointed at a loopback webhook.

#include "tests/fakes/http_server.h"
#include "tests/purchase/ordem_demo.h"

#include "secrets/secret.h"
#include "integrations/conexao.h"
#include "framework/logins/login_ordem_compra.h"

#include <ui/controls.h>

#include <QSettings>

namespace purchase_test {

inline const QString kSenha = QStringLiteral("boi-gordo-7");

class EstadosDemo : public OrdemDemo {
protected:
    void SetUp() override {
        OrdemDemo::SetUp();
        for (const char* u : {"APROVADOR", "COMPRADOR"}) hostdb::createUser(*session, u, kSenha);
        session->execute("INSERT INTO KARVO_PEC.PERMISSAO_APROVACAO (CODIGO_EMPRESA, USUARIO) VALUES (1, 'APROVADOR')");
        session->execute("DELETE FROM KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE");
    }
    // The next login confirmation answered as `usuario`.
    void confirma(const QString& usuario) {
        script->expectModal<TF_LoginOrdemCompra>([usuario](TF_LoginOrdemCompra& l) {
            l.Edit1->setText(usuario);
            l.Edit2->setText(kSenha);
            l.B_Ok->click();
        });
    }
    // The webhook resource enabled at the fake server, with a short time-out.
    void webhook() {
        const QByteArray key = QByteArray::fromBase64(
            QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
                .value(edoc::kSecretKeySetting)
                .toByteArray());
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
            .setValue(integracao::kTimeoutSetting, 1500);
        session->execute(
            "UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u, USUARIO = 'erp', SENHA = :s "
            "WHERE UPPER(NOME) = 'VALDRANEWEBHOOKS'",
            {{"u", server.baseUrl().toString()}, {"s", edoc::encryptSecret(key, "segredo")}});
        session->execute(
            "INSERT INTO KARVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
            "STORED_PROCEDURE) SELECT KARVO_MAT.SQ_INTEGRACAO_RECURSO.NEXTVAL, ID_INTEGRACAO_API, 'OrdemCompraAnimais', "
            "'ordem-compra' FROM KARVO_MAT.INTEGRACAO_API WHERE UPPER(NOME) = 'VALDRANEWEBHOOKS'");
    }
    QString situacao(int id) {
        return session
            ->scalar("SELECT SITUACAO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :I", {{"I", id}})
            .toString();
    }

    fakes::HttpServer server;
};

}  // namespace purchase_test
