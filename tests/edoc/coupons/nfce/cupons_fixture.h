/*
 * Gives the coupon tests a working point of sale without a screen or a real manager. The fixture
 * connects the global library to the demo session, points the stored manager port at the fake and
 * then builds the CuponsPDV with the recording console. A test still calls configura() before its
 * first operation, and afterwards reads the outcome from the coupon row, the fake's requests, the
 * tape and the console's lists.
 */
#pragma once
// The demo's point of sale (company 1, terminal 3 unless said) on the fake
// manager, with a console that records what it would show.

#include "edoc/coupons/nfce/cupons_pdv.h"
#include "edoc/coupons/nfce/global_library.h"

#include "tests/fakes/document_manager.h"
#include "tests/support/demo_fixture.h"

#include <functional>
#include <memory>

namespace karvo_test {

using namespace edoc::pdv;

inline QString u8(const char* s) { return QString::fromUtf8(s); }

// What the console would show, in order.
struct ConsoleGravado : InterfaceConsolePDV {
    void erro(const QString& t) override { mensagens << "erro:" + t; }
    void informacao(const QString& t) override { mensagens << "info:" + t; }
    void aviso(const QString& t) override { mensagens << "aviso:" + t; }
    // The question is recorded and answered No unless the test has set resposta to true.
    bool confirmar(const QString& t) override {
        mensagens << "pergunta:" + t;
        return resposta;
    }
    bool abrirArquivo(const QString& caminho) override {
        abertos << caminho;
        return true;
    }
    void definirAmbiente(const QString& t) override { ambienteDefinido = t; }
    void selecionarModoFSDA() override { ++fsda; }
    QString ambiente() override { return rotuloAmbiente; }
    // Red lines get a prefix of their own; the other colours share "log:".
    void exibirLog(const QString& t, CorFita cor) override {
        mensagens << QString(cor == CorFita::Vermelho ? "log vermelho:" : "log:") + t;
    }
    void limparProgresso() override { ++limpezas; }
    bool imprimirArquivo(const QString& caminho) override {
        impressos << caminho;
        return true;
    }
    QString rotuloAmbiente;
    QStringList impressos;
    int limpezas = 0;
    QStringList mensagens, abertos;
    bool resposta = false;
    QString ambienteDefinido;
    int fsda = 0;
};

// The demo's point of sale (company 1) on the fake manager.
class CuponsPdv : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        global = std::make_unique<TGlobal_Library>();
        global->conectar(session.get());
        manager.pontoDeVenda();
        // Has to come before the configuration is loaded, since the fake's port changes from run
        // to run.
        exec("UPDATE KARVO_PDV.PARAMETROS SET EDOC_PORTA = :p", {{"p", manager.baseUrl().port()}});
        pdv = std::make_unique<CuponsPDV>(*session, *global->sessao(), session->path(), &console);
    }
    void TearDown() override {
        // The reverse of SetUp: pdv was built on the session that global supplies, so it is
        // released first.
        pdv.reset();
        global.reset();
        DemoTest::TearDown();
    }
    void configura(TOrigemEnvio_Log origem = TOrigemEnvio_Log::oePDV, double terminal = 3) {
        pdv->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, terminal, origem);
    }
    QString chave(int cupom) {
        return scalar("SELECT CHAVE_ACESSO FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :c", {{"c", cupom}}).toString();
    }
    QString situacao(int cupom) {
        return scalar("SELECT SITUACAO FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :c", {{"c", cupom}}).toString();
    }
    // Gives the text of the exception, or "no failure", so comparing it with an expected message
    // also fails when nothing was thrown.
    QString falha(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return "no failure";
    }

    std::unique_ptr<TGlobal_Library> global;
    fakes::DocumentManager manager;
    ConsoleGravado console;
    FitaTexto fita;
    std::unique_ptr<CuponsPDV> pdv;
};

}  // namespace karvo_test
