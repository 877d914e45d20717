// "&Boleto" of the receivable-title list over 100 checked titles, 60 without
// a slip (made anew) and 40 with one (printed again), the single-slip dialog
// answered once by script.
#include "receivables/slips/titulo_receber_novo_detalhe_boleto.h"
#include "receivables/slips_engine/edoc_impressao_boleto.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include "bench/bench_support.h"

#include "framework/routines/clausula_in.h"
#include "framework/routines/files.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/script.h>

#include <benchmark/benchmark.h>

namespace {

// Answers both calls with success and does nothing, so the slips start no program and a caller
// that tests the result goes on.
class ShellMudo : public routines::ShellService {
public:
    bool open(const QString&) override { return true; }
    bool print(const QString&) override { return true; }
};

// Prepares 100 titles, gives the last 40 a slip through the engine itself, then drives the list
// screen as a user would: search, check, click, answer.
void BM_LoteBoletos(benchmark::State& state) {
    QTemporaryDir dir;
    hostdb::OpenOptions o;
    o.demo = true;
    auto session = hostdb::Session::open(dir.filePath("karvo.db"), o);
    hostdb::Session& s = *session;
    s.execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    s.execute("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
    BenchDataModule module(session.get());
    // The replaced service is kept and put back on the last line of the function. An exit added
    // before that line would leave the silent one in place for later benchmarks.
    auto anterior = routines::setShellService(std::make_unique<ShellMudo>());
    s.execute("UPDATE KARVO_FIN.CONTA_CORRENTE SET FLAG_MENSAGEM = 0, NOSSO_NUMERO_FIM = 9999999 WHERE CODIGO_BANCO = 237");
    s.begin();
    // Copies title 12604 under new keys. With i = 7 the key is 3000007, the number LB-3000007, and
    // both due dates move by MOD(3000007, 40) = 7 days. The LB- prefix later picks the rows to
    // check, and the key range limits the counts.
    for (int i = 0; i < 100; ++i)
        s.execute("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                  "CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO, "
                  "DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, "
                  "ORIGEM, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, CODIGO_EMPENHO) "
                  "SELECT :T, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA, "
                  "SEQUENCIAL_CONTA_CORRENTE, 'LB-' || :T, DATA_EMISSAO, DATA_VENCIMENTO + MOD(:T, 40), "
                  "DATA_VENCIMENTO + MOD(:T, 40), VALOR + :T, MULTA, MORA_DIARIA, 'A', 'F', 10, 1, CODIGO_EMPENHO "
                  "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 12604",
                  {{"T", 3000000 + i}});
    s.commit();
    {
        // 40 of them already have their stored slip.
        TF_eDocImpressaoBoleto e;
        e.Faturamento = 1;
        LimpaClausulaIn(10);
        // Keys 3000060 to 3000099 only, so the first 60 titles reach the timed click without a
        // slip.
        for (int i = 60; i < 100; ++i) InsereClausulaIn(10, double(3000000 + i));
        e.GerarBoleto("M", "N", 0, QDate(2026, 12, 28), {}, true, false, false);
    }
    QString falha;
    // Bradesco's account is in homologation and each new slip says so: those boxes are answered OK.
    int avisos = 0;
    // Messages with the word Homologação are counted; the others are gathered in falha and fail
    // the run. The handler holds references to falha and avisos, so both must be declared before
    // the script and outlive it.
    ui::Script script([&](const QString& m) {
        if (m.contains(QString::fromUtf8("Homologação"))) ++avisos;
        else falha += m + "; ";
    });
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        state.PauseTiming();
        auto* lista = TForm::Create<TF_Titulo_Receber_Novo>(nullptr);
        lista->Show();
        lista->B_Pesquisa->Click();
        TQuery* q = lista->Q_Titulo_Receber;
        // The search may also list titles of the demo data; only those with the prefix are
        // checked. A row must be put in edit state and posted for its mark to stay.
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName("NUMERO_TITULO")->AsString().startsWith("LB-")) {
                q->Edit();
                q->FieldByName("check")->setValue(1);
                q->Post();
            }
        // The answers are queued before the click because the question and the dialog come up
        // while the click is still running, in this order.
        script.expect(ui::Prompt::Question, {}, mrYes);
        script.expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([](TF_Titulo_Receber_Novo_Detalhe_Boleto& d) {
            d.mmJustificativa->setText("Lote de cobrança de dezembro");
            d.B_Imprime->Click();
        });
        state.ResumeTiming();
        // The only step inside the timing: from the click to the return of the whole batch, the
        // scripted answers included.
        lista->b_Boleto->Click();
        state.PauseTiming();
        script.verify();
        lista->Free();
        if (!falha.isEmpty()) {
            // SkipWithError marks the run as failed but does not leave the loop, hence the break.
            // Leaving this way, and not by a return, still reaches the line that restores the
            // shell service.
            state.SkipWithError(falha.toStdString().c_str());
            break;
        }
        state.ResumeTiming();
    }
    // Counts by key from 3000000 up, so slips of other demo titles stay out.
    state.counters["slips"] =
        double(s.scalar("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER >= 3000000").toInt());
    state.counters["inconsistencias"] =
        double(s.scalar("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER >= 3000000")
                   .toInt());
    state.counters["avisos"] = avisos;
    routines::setShellService(std::move(anterior));
}
BENCHMARK(BM_LoteBoletos)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(1));

}  // namespace
