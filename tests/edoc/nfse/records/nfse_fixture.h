#pragma once
// The demo's service notes over the stateful fake manager: the client set up
// for a company, the work with a log of its lines.
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/nfse/manager/envio_nfse.h"
#include "edoc/nfse/records/registro_nfse.h"
#include "secrets/secret.h"
#include "framework/routines/clausula_in.h"

#include "tests/fakes/document_manager.h"
#include "tests/support/demo_fixture.h"

namespace karvo_test {

// Company 1 (generic layout): 196001 no titles, 196002 one title, 196003 two,
// 196004 two titles and two items; company 1960 (Quarvel) the same from 196005.
constexpr int kSemTitulo = 196001, kUmTitulo = 196002, kDoisTitulos = 196003, kDoisItens = 196004;
constexpr int kQuarvel = 196005, kQuarvelUmTitulo = 196006, kQuarvelDoisTitulos = 196007,
              kQuarvelDoisItens = 196008;

class NFSeTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        manager.nfse();
        // The demo's notes are dated from its creation day: fixed here.
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET DATA_EMISSAO = TO_DATE('28/12/2026', 'DD/MM/YYYY') "
             "WHERE ID_NOTA_FISCAL BETWEEN 196001 AND 196008");
        exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('28/12/2026', 'DD/MM/YYYY') + "
             "(TRUNC(DATA_VENCIMENTO) - TRUNC(DATA_EMISSAO)) WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 196001 AND 196099");
        cliente = std::make_unique<edoc::manager::ClienteManager>(session->path());
        cliente->configurar({"127.0.0.1", manager.baseUrl().port(), "VALEVERDE", "edoc",
                             edoc::encryptSecret(edoc::secretKey(session->path()), "s3nha"), "|", "11222333000181"});
        empresa(1);
    }
    // The work for the company's city and CNPJ.
    void empresa(int codigo) {
        console.log = [this](const QString& t, edoc::nfse::CorLog c) {
            logs << (c == edoc::nfse::CorLog::Vermelho ? "!" + t : c == edoc::nfse::CorLog::Verde ? "+" + t : t);
        };
        console.informarChave = [this](const QString& n) { chaves << n; };
        console.remarcar = [this] { ++remarcacoes; };
        console.cidade = scalar("SELECT CIDADE FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :c", {{"c", codigo}}).toString();
        console.cnpj =
            scalar("SELECT KARVO.SO_NUMERO(CGC) FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :c", {{"c", codigo}}).toString();
        motor = std::make_unique<edoc::nfse::NFSeManager>(*session, *cliente, console);
    }
    std::vector<edoc::nfse::NFSeSelecionada> seleciona(std::initializer_list<int> ids) {
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, double(id));
        return edoc::nfse::lerSelecao(*session);
    }
    // The takers' entity ids, by their codes 19601 (two billing addresses) and 19602.
    double entidade(int codigo) {
        return scalar("SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :c", {{"c", codigo}}).toDouble();
    }
    QString situacao(int id) {
        return scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :i", {{"i", id}}).toString();
    }
    QStringList tx2(int id) {
        TNFe n;
        n.id_nota = id;
        motor->registro().gerarNFSe(n, console.cidade);
        return n.NFe;
    }

    fakes::DocumentManager manager;
    std::unique_ptr<edoc::manager::ClienteManager> cliente;
    std::unique_ptr<edoc::nfse::NFSeManager> motor;
    edoc::nfse::ConsoleNFSe console;
    QStringList logs, chaves;
    int remarcacoes = 0;
};

}  // namespace karvo_test
