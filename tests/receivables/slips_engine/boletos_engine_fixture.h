#pragma once
// The demo plant with the engine's demo notes and titles, the desktop's
// shell replaced by a recorder, and the engine made once per test.

#include "tests/support/demo_fixture.h"
#include "tests/support/texto_pdf.h"

#include "framework/routines/clausula_in.h"
#include "framework/routines/files.h"
#include "tests/support/shell_recorder.h"
#include "receivables/slips_engine/edoc_impressao_boleto.h"

#include <hostdb/clock.h>

#include <QFile>

namespace boletos_engine_test {

using Shell = karvo_test::ShellRecorder;

class EngineTest : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        exec("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
        // The demo's Bradesco range is near its end and warns: not here.
        exec("UPDATE KARVO_FIN.CONTA_CORRENTE SET FLAG_MENSAGEM = 0, NOSSO_NUMERO_FIM = 9999999 WHERE CODIGO_BANCO = 237");
        expect();  // an unexpected prompt or form fails the test
        anterior = routines::setShellService(std::make_unique<Shell>(shell));
    }
    void TearDown() override {
        routines::setShellService(std::move(anterior));
        engine.reset();
        DemoTest::TearDown();
    }
    TF_eDocImpressaoBoleto& novo() {
        engine = std::make_unique<TF_eDocImpressaoBoleto>();
        return *engine;
    }
    void titulos(std::initializer_list<double> chaves) {
        LimpaClausulaIn(10);
        for (double c : chaves) InsereClausulaIn(10, c);
    }
    void notas(std::initializer_list<double> chaves) {
        LimpaClausulaIn(9);
        for (double c : chaves) InsereClausulaIn(9, c);
    }
    int slips(double titulo) {
        return conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     {{"T", titulo}});
    }
    int outbox() { return conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO WHERE TABELA = 'KARVO_FIN.TITULO_RECEBER'"); }
    QStringList printed() const { return shell.filter("print "); }

    QStringList shell;
    std::unique_ptr<routines::ShellService> anterior;
    std::unique_ptr<TF_eDocImpressaoBoleto> engine;
    hostdb::clock::Fixed agora{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};
};

}  // namespace boletos_engine_test
