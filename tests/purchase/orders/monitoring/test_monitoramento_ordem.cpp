// The monitoring requests of an order's farms against a scripted client: the
// TAC number the closing demands, a new request and the refusal of a second
// one while the first has no answer, and the answered consult that writes
// the monitoring number into the order.

#include "tests/purchase/orders/estados_demo.h"

#include "purchase/orders/monitoring/monitoramento_ordem.h"
#include "integrations/clientes/nice_planet_api.h"
#include "purchase/orders/monitoring/prioridade_monitoramento.h"

#include <ui/controls.h>
#include <ui/guard.h>

namespace {

using purchase::MonitoramentoOrdem;
using purchase::TMonitoramento;

// One recorded call, with the arguments the tests compare. An empty request number is kept as no
// value, which is how a new request is told from a consult of an existing one.
struct Chamada {
    QString car, unidade, propriedade, prioridade;
    std::optional<QString> solicitacao;
};

// Answers each call with the next scripted answer and records the call.
class ClienteRoteirizado : public purchase::tNicePlanetAPI {
public:
    // Both vectors belong to the fixture and are held by reference, because the factory's caller
    // owns the client. A test can therefore script answers and read calls without reaching the
    // client, but the vectors must outlive it.
    ClienteRoteirizado(std::vector<TMonitoramento>& respostas, std::vector<Chamada>& chamadas)
        : respostas_(respostas), chamadas_(chamadas) {}
    TMonitoramento obterMonitoramento(const QString& car, const QString& unidade, const QString&,
                                      const QString& solicitacao, bool, const QString& prioridade, const QString&,
                                      const QString& propriedade) override {
        // Recorded before the answers are looked at, so a call that nobody scripted is counted
        // too.
        chamadas_.push_back({car, unidade, propriedade, prioridade,
                             solicitacao.isEmpty() ? std::nullopt : std::optional<QString>(solicitacao)});
        // With no answer left, a default TMonitoramento is returned; otherwise the front one is
        // removed, so an answer serves a single call.
        if (respostas_.empty()) return {};
        TMonitoramento r = respostas_.front();
        respostas_.erase(respostas_.begin());
        return r;
    }

private:
    std::vector<TMonitoramento>& respostas_;
    std::vector<Chamada>& chamadas_;
};

class Monitoramento : public purchase_test::EstadosDemo {
protected:
    void SetUp() override {
        EstadosDemo::SetUp();
        // The factory is replaced before any page is opened, and the former one is kept for
        // TearDown. The lambda captures the fixture, so it must not stay installed after the test.
        anterior = purchase::setFabricaNicePlanet(
            [this](hostdb::Session&) { return std::make_unique<ClienteRoteirizado>(respostas, chamadas); });
        // Gives the farms of company 2's orders a known CAR number, the one the request test
        // expects to be sent.
        session->execute(
            "UPDATE KARVO_PEC.PROPRIEDADE_RURAL SET NUMERO_CAR = 'MT-5100-ABC' WHERE ID_PROPRIEDADE_RURAL "
            "IN (SELECT ID_PROPRIEDADE_RURAL FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 2)");
        pendente = ordem(2, "PE");
    }
    void TearDown() override {
        purchase::setFabricaNicePlanet(anterior);
        EstadosDemo::TearDown();
    }
    MonitoramentoOrdem& abre(int empresa, int id) { return *MonitoramentoOrdem::de(mostra(empresa, id)); }
    // Scripts the priority dialog to send with the second choice. Index 1 then appears as "1" in
    // the call and as 1 in the order.
    void solicita() {
        script->expectModal<TF_OrdemCompraDetalhePrioridadeMonitoramento>(
            [](TF_OrdemCompraDetalhePrioridadeMonitoramento& p) {
                p.rdgPrioridade->setItemIndex(1);
                p.btnSolicitar->click();
            });
    }

    purchase::FabricaNicePlanet anterior;
    std::vector<TMonitoramento> respostas;
    std::vector<Chamada> chamadas;
    int pendente = 0;
};

TEST_F(Monitoramento, TheIntegrationSwitchShowsThePagesAndTheRequestButtons) {
    MonitoramentoOrdem& um = abre(1, 3601);
    EXPECT_FALSE(detalhe->tabMonitoramento->TabVisible());
    EXPECT_FALSE(detalhe->tbPropriedadeRecebimento->TabVisible());
    // isVisibleTo asks whether the panel would show if the form did, so the answer does not depend
    // on the form being on screen.
    EXPECT_FALSE(um.pnlMonitoramentoTAC->isVisibleTo(detalhe.get()));
    MonitoramentoOrdem& dois = abre(2, pendente);
    EXPECT_TRUE(detalhe->tabMonitoramento->TabVisible());
    EXPECT_TRUE(dois.pnlMonitoramentoTAC->isVisibleTo(detalhe.get()));
    EXPECT_EQ(dois.Q_OrdemCompraMonitoramento->RecordCount(), 1) << "the demo's answered request";
    for (TSpeedButton* b :
         {dois.btnIntegracaoNicePlanet, dois.btnSolicitacaoReceb, dois.bNovaSolicitacao, dois.btnAtualizaSolicitacao})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(Monitoramento, ClosingDemandsTheTacNumberWhereTheCompanyAsks) {
    // There is no WHERE, so company 1 gets the demand as well. When its order passes below without
    // a number, the missing integration is the reason and not the parameter.
    session->execute("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET OBRIGAT_NUMERO_MONITORAMENTO = 1");
    MonitoramentoOrdem& m = abre(2, pendente);
    TQuery* t = lista->MainTable;
    EXPECT_TRUE(m.ValidaNumeroMonitoramento(t)) << "the demo order has its number";
    // Blanks alone count as no number.
    t->FieldByName("NUMERO_MONITORAMENTO_TAC")->setValue("   ");
    script->expect(ui::Prompt::Warning, "É necessário informar o campo \"Nº. Monitoramento TAC\"");
    EXPECT_FALSE(m.ValidaNumeroMonitoramento(t));
    // Without the integration nothing is demanded.
    MonitoramentoOrdem& sem = abre(1, 3601);
    lista->MainTable->FieldByName("NUMERO_MONITORAMENTO_TAC")->setValue(QVariant());
    EXPECT_TRUE(sem.ValidaNumeroMonitoramento(lista->MainTable));
}

TEST_F(Monitoramento, ASecondRequestWaitsForTheFirstAnswer) {
    // Without the earlier requests nothing is pending, so the first one can go out.
    session->execute("DELETE FROM KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO");
    MonitoramentoOrdem& m = abre(2, pendente);
    TMonitoramento aberta;
    aberta.idSolicitacao = "S-77";
    aberta.status_solicitacao = "1";
    aberta.status_solicitacao_descricao = "Em Análise";
    aberta.smessage = "Recebida";
    // A single answer is scripted. Its status "1" is stored as SITUACAO_SOLICITACAO 1, the state
    // that blocks the second request below.
    respostas = {aberta};
    solicita();
    m.btnIntegracaoNicePlanetClick(m.bNovaSolicitacao);
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].car, "MT-5100-ABC");
    EXPECT_EQ(chamadas[0].unidade, "FRIG-02");
    EXPECT_EQ(chamadas[0].prioridade, "1");
    EXPECT_FALSE(chamadas[0].solicitacao.has_value()) << "a new request";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_SOLICITACAO = 'S-77' "
                    "AND SITUACAO_SOLICITACAO = 1 AND ID_ORDEM_COMPRA_GADO = :O",
                    {{"O", pendente}}),
              1);
    EXPECT_EQ(lista->MainTable->FieldByName("PRIORIDADE_SOLICITACAO")->AsInteger(), 1);

    // The priority dialog is scripted again because it still opens; the refusal comes afterwards,
    // and the call count stays at 1.
    solicita();
    script->expect(ui::Prompt::Warning, "Operação não permitida! Já existe uma Solicitação Pendente");
    m.btnIntegracaoNicePlanetClick(m.bNovaSolicitacao);
    EXPECT_EQ(chamadas.size(), 1u) << "nothing sent";

    // Cancelling the dialog sends nothing either.
    script->expectModal<TF_OrdemCompraDetalhePrioridadeMonitoramento>(
        [](TF_OrdemCompraDetalhePrioridadeMonitoramento& p) { p.B_Sair->click(); });
    // Leaving the dialog raises EAbort, which ends the click before anything is sent.
    EXPECT_THROW(m.btnIntegracaoNicePlanetClick(m.bNovaSolicitacao), EAbort);
    EXPECT_EQ(chamadas.size(), 1u);
}

TEST_F(Monitoramento, AnAnsweredConsultWritesTheMonitoringNumber) {
    // Puts the stored request back to waiting and, with the next statement, empties the order's
    // number, so the values checked at the end can come from this consult alone.
    session->execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO SET SITUACAO_SOLICITACAO = 1, ID_MONITORAMENTO = NULL");
    session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET NUMERO_MONITORAMENTO_TAC = NULL WHERE CODIGO_EMPRESA = 2");
    MonitoramentoOrdem& m = abre(2, pendente);
    ASSERT_FALSE(m.Q_OrdemCompraMonitoramento->IsEmpty());
    TMonitoramento resposta;
    // The answer carries the id of the stored request, and the consult must send that same id.
    resposta.idSolicitacao = m.Q_OrdemCompraMonitoramento->FieldByName("ID_SOLICITACAO")->AsString();
    resposta.status_solicitacao = "2";
    resposta.status_solicitacao_descricao = "Respondida";
    resposta.monitoramento = "991122";
    resposta.status_monitoramento = "1";
    resposta.status_monitoramento_descricao = "Liberado";
    resposta.data_conclusao = QDateTime(QDate(2026, 12, 18), QTime(10, 30));
    respostas = {resposta};
    m.btnAtualizaSolicitacaoClick(nullptr);
    ASSERT_EQ(chamadas.size(), 1u);
    // A consult goes out with "0" as the property and with the request number filled in, the
    // reverse of a new request, which has no number.
    EXPECT_EQ(chamadas[0].propriedade, "0");
    EXPECT_EQ(chamadas[0].solicitacao.value_or(""), resposta.idSolicitacao);
    EXPECT_EQ(session
                  ->scalar("SELECT NUMERO_MONITORAMENTO_TAC FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                           "WHERE ID_ORDEM_COMPRA_GADO = :O",
                           {{"O", pendente}})
                  .toString(),
              "991122");
    // The status is read through the database package, so the check covers what was stored and not
    // just what the page holds.
    EXPECT_EQ(session
                  ->scalar("SELECT KARVO_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(:O) FROM DUAL",
                           {{"O", pendente}})
                  .toString(),
              "Liberado");
    EXPECT_EQ(m.btnIntegracaoNicePlanet->text(), "Consultar Monitoramento");
}

}  // namespace
