// The order detail's monitoring buttons with the installed client against
// the loopback service: a new request is stored, its refresh writes the
// answer and the monitoring number, a farm without CAR sends nothing, and a
// service that refuses leaves a warning and a "Falha" log row without the
// password.

#include "tests/purchase/orders/estados_demo.h"

#include "integrations/niceplanet/nice_planet_api.h"
#include "purchase/orders/monitoring/monitoramento_ordem.h"
#include "purchase/orders/monitoring/prioridade_monitoramento.h"
#include "tests/fakes/niceplanet.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>

#include <QTcpServer>

namespace {

using purchase::MonitoramentoOrdem;

// Drives the order detail's monitoring buttons while the integration settings point at a fake
// server on the loopback address. SetUp() swaps the client factory, writes the fake's address and
// encrypted password to the database and empties the monitoring table; TearDown() puts the earlier
// factory back. The tests open order 21 with abre(), queue the answer to the priority dialog with
// solicita(), and then call the button's handler, which opens that dialog while it runs. The
// outcome is read from the stored rows, the queries on screen and the integration log.
class MonitoramentoServico : public purchase_test::EstadosDemo {
protected:
    void SetUp() override {
        EstadosDemo::SetUp();
        // The factory is set through a free function, so it would outlive this fixture; the
        // returned value is kept for TearDown().
        anterior = purchase::setFabricaNicePlanet({});
        integracao::niceplanet::instala();
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        s.setValue(integracao::niceplanet::kCaSetting, fakes::NicePlanet::caFile());
        s.setValue(integracao::kTimeoutSetting, 500);
        // The password column holds a value encrypted with the Base64 key of this same settings
        // file, so the fake's password is encrypted with it before it is stored.
        const QByteArray key = QByteArray::fromBase64(s.value(edoc::kSecretKeySetting).toByteArray());
        session->execute("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :U, SENHA = :S WHERE NOME = 'SMGEO'",
                         {{"U", servico.baseUrl().toString()}, {"S", edoc::encryptSecret(key, servico.senha)}});
        // The tests count rows, once without a WHERE, so the table has to start empty.
        session->execute("DELETE FROM KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO");
    }
    void TearDown() override {
        purchase::setFabricaNicePlanet(anterior);
        EstadosDemo::TearDown();
    }
    MonitoramentoOrdem& abre() { return *MonitoramentoOrdem::de(mostra(2, 21)); }
    // Queues the answer and returns; the dialog opens during the next button handler, so this has
    // to come before it. Index 1 is the urgent choice, which the first test finds in the request
    // as "prioridade":"1".
    void solicita(bool urgente) {
        script->expectModal<TF_OrdemCompraDetalhePrioridadeMonitoramento>(
            [urgente](TF_OrdemCompraDetalhePrioridadeMonitoramento& p) {
                EXPECT_EQ(p.B_Sair->text(), "&Cancelar");
                EXPECT_FALSE(p.pnlPropriedade->isVisibleTo(&p)) << "one farm only";
                EXPECT_EQ(p.cmbPropriedade->KeyValue().toInt(), 1);
                p.rdgPrioridade->setItemIndex(urgente ? 1 : 0);
                p.edtObservacao->setText("Conferir embargo");
                p.btnSolicitar->click();
            });
    }

    purchase::FabricaNicePlanet anterior;
    fakes::NicePlanet servico;
};

TEST_F(MonitoramentoServico, ARequestIsStoredAndItsRefreshWritesTheAnswer) {
    MonitoramentoOrdem& m = abre();
    solicita(true);
    script->expect(ui::Prompt::Information, "Operação realizada com sucesso!");
    m.btnIntegracaoNicePlanetClick(m.bNovaSolicitacao);
    const QByteArray corpo = servico.server().last().body;
    // The body is compared as raw text, so the order of the two keys and the absence of spaces
    // count as well.
    EXPECT_TRUE(corpo.contains(R"("prioridade":"1","observacoes":"Conferir embargo")")) << corpo.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_ORDEM_COMPRA_GADO = 21 "
                    "AND ID_SOLICITACAO = '901' AND SITUACAO_SOLICITACAO = 0 AND DESCRICAO_SOLICITACAO = 'Em Aberto'"),
              1);
    // An assertion that stops the test, because the last check reads a field from this query's
    // current row.
    ASSERT_EQ(m.Q_OrdemCompraMonitoramento->RecordCount(), 1);

    script->expect(ui::Prompt::Information, "Operação realizada com sucesso!");
    m.btnAtualizaSolicitacaoClick(nullptr);
    auto q = session->prepare(
        "SELECT DESCRICAO_SOLICITACAO, DESCRICAO_MONITORAMENTO, DATA_CONCLUSAO, ID_MONITORAMENTO, LINK_PDF_RESULTADO "
        "FROM KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_ORDEM_COMPRA_GADO = 21");
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString(), "Respondida");
    EXPECT_EQ(q->value(1).toString(), "Alerta");
    // With the format spelled out, a swap of day and month would show: 5 March gives 05/03/2024,
    // not 03/05/2024.
    EXPECT_EQ(q->value(2).toDateTime().toString("dd/MM/yyyy HH:mm:ss"), "05/03/2024 14:07:09");
    EXPECT_EQ(q->value(3).toLongLong(), 5501);
    EXPECT_EQ(q->value(4).toString(), "https://relatorios.local/5501.pdf");
    // The number also has to reach the current row of the order list, not just the monitoring
    // table.
    EXPECT_EQ(lista->MainTable->FieldByName("NUMERO_MONITORAMENTO_TAC")->AsString(), "5501");
    EXPECT_EQ(m.Q_OrdemCompraMonitoramento->FieldByName(QString::fromUtf8("Situação Monitoramento"))->AsString(),
              "Alerta");
}

TEST_F(MonitoramentoServico, AFarmWithoutCarOrAServiceThatRefusesStoresNothing) {
    session->execute("UPDATE KARVO_PEC.PROPRIEDADE_RURAL SET NUMERO_CAR = NULL WHERE ID_PROPRIEDADE_RURAL = 1");
    MonitoramentoOrdem& m = abre();
    solicita(false);
    script->expect(ui::Prompt::Warning, "É Necessário informar o número do car");
    // A missing CAR ends the handler with EAbort after the warning, whereas the refused connection
    // further down returns normally, so that later call is not wrapped.
    EXPECT_THROW(m.btnIntegracaoNicePlanetClick(m.bNovaSolicitacao), EAbort);
    EXPECT_TRUE(servico.server().requests().isEmpty()) << "nothing sent";

    session->execute("UPDATE KARVO_PEC.PROPRIEDADE_RURAL SET NUMERO_CAR = 'MT-1' WHERE ID_PROPRIEDADE_RURAL = 1");
    // Listening and then closing yields a local port that refuses connections. The port is read
    // before close(), since serverPort() returns 0 once the server no longer listens.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    // The detail has been open since abre(), so the next request has to read the address from the
    // database again.
    session->execute("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :U WHERE NOME = 'SMGEO'",
                     {{"U", QString("https://127.0.0.1:%1").arg(fechado.serverPort())}});
    fechado.close();
    solicita(false);
    script->expect(ui::Prompt::Warning, "Autenticação SMGEO - Conexão recusada");
    m.btnIntegracaoNicePlanetClick(m.bNovaSolicitacao);
    // Without a WHERE this covers both attempts: neither the missing CAR nor the refused
    // connection may leave a row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO"), 0);
    // The highest id comes first, so scalar() returns the newest log row. Joining the three
    // columns lets one string answer for the state, the message and the JSON sent.
    const QString log = session
                            ->scalar("SELECT SITUACAO || '|' || MENSAGEM_RETORNO || '|' || JSON_ENVIO FROM "
                                     "KARVO_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG DESC")
                            .toString();
    EXPECT_TRUE(log.startsWith("Falha|Autenticação SMGEO - Conexão recusada")) << log.toStdString();
    EXPECT_FALSE(log.contains(servico.senha));
}

}  // namespace
