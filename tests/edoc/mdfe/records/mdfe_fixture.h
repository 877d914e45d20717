/*
 * Sets up the MDF-e work against a fake manager at a local address, so that tests drive the real
 * client, record builder and engine over the demo database. SetUp builds these in the order of
 * their dependence and the engine last, since it takes the other two and the console. The
 * console's callbacks write to lists or read members of the fixture, which is how a test sees
 * messages and changes settings. Selections pass through a shared list in the database, so a new
 * one replaces the last.
 */
#pragma once
// Company 2's demo manifests over the stateful fake manager: the client set
// up for the plant, the record builder and the work with a log of its lines.
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/mdfe/manager/envio_mdfe.h"
#include "edoc/mdfe/records/registro_mdfe.h"
#include "edoc/mdfe/records/selecao_mdfe.h"
#include "edoc/mdfe/records/situacoes_mdfe.h"
#include "secrets/secret.h"
#include "framework/routines/clausula_in.h"

#include "tests/fakes/document_manager.h"
#include "tests/support/demo_fixture.h"

namespace karvo_test {

// The demo's manifests: 1781 P, 1782 A, 1783 C, 1784 E, 1785 G, 1786 to 1789 D.
constexpr int kProcessamento = 178001, kAutorizada = 178002, kCancelada = 178003, kEncerrada = 178004,
              kDenegada = 178005, kCompleta = 178006, kDigitacao2 = 178007, kDigitacao3 = 178008, kBloqueada = 178009;

class MDFeTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // Package state lives in the database session, so the company is set once, before anything
        // else here runs.
        exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(2); END;");
        manager.mdfe();
        cliente = std::make_unique<edoc::manager::ClienteManager>(session->path());
        configura();
        montador = std::make_unique<edoc::mdfe::MontadorTX2MDFe>(
            *session, [this](const QString& g) { return edoc::decryptSecret(edoc::secretKey(session->path()), g); });
        console.log = [this](const QString& t, edoc::mdfe::CorLog c) {
            // The colour becomes a prefix, "!" for red and "+" for green, so that one list of
            // strings can hold both colour and text.
            logs << (c == edoc::mdfe::CorLog::Vermelho ? "!" + t : c == edoc::mdfe::CorLog::Verde ? "+" + t : t);
        };
        console.formaEmissao = [this] { return modo; };
        console.dataServidor = [] { return QDateTime(QDate(2026, 12, 28), QTime(9, 30)); };
        console.numeracaoAutomatica = [this] { return automatica; };
        console.configurarManager = [this](const QVariant&) { configura(); };
        console.aviso = [this](const QString& t) { avisos << t; };
        console.erro = [this](const QString& t) { erros << t; };
        motor = std::make_unique<edoc::mdfe::MDFeManager>(*session, *cliente, *montador, console);
    }
    // Uses whichever client is current, so a test that replaces the client calls it again.
    void configura() {
        cliente->configurar({"127.0.0.1", manager.baseUrl().port(), "RIOCLARO", "edoc",
                             edoc::encryptSecret(edoc::secretKey(session->path()), "s3nha"), "|", "44555666000181"});
    }
    QString chave(int id) {
        return scalar("SELECT CHAVE_ACESSO FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", id}}).toString();
    }
    QString situacao(int id) {
        return scalar("SELECT SITUACAO_MDFE FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", id}}).toString();
    }
    // The ticked manifests, as the tab hands them over.
    std::vector<edoc::mdfe::MDFeSelecionado> seleciona(std::initializer_list<int> ids) {
        // Emptied first, so ids from an earlier call do not stay selected; with no ids the list is
        // left empty.
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, double(id));
        return edoc::mdfe::lerSelecao(*session);
    }

    // Members are destroyed in reverse order, so the engine goes before the builder and client it
    // was built on, and the fake manager goes after them.
    fakes::DocumentManager manager;
    std::unique_ptr<edoc::manager::ClienteManager> cliente;
    std::unique_ptr<edoc::mdfe::MontadorTX2MDFe> montador;
    std::unique_ptr<edoc::mdfe::MDFeManager> motor;
    edoc::mdfe::ConsoleMDFe console;
    TFormaEmissao modo{1, "NORMAL", {}};
    bool automatica = false;
    QStringList logs, avisos, erros;
};

}  // namespace karvo_test
