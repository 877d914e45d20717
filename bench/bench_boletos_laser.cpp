// Laser printing of a shipment's slips: 500 open titles of one note at
// Banco do Brasil, each numbered at the bank (committed), filled and written
// as a PDF that goes to the printer. Every iteration numbers them anew.
#include "receivables/slips_print/nota_faturada_detalhe_impressao.h"

#include "bench/bench_support.h"

#include "framework/routines/files.h"

#include <hostdb/hostdb.h>
#include <ui/controls.h>

#include <benchmark/benchmark.h>

namespace {

// Times the laser-print button over the slips of one shipment without reaching a printer. A silent
// shell service takes the place of the current one and reports success for whatever it is told to
// open or print. The benchmark copies one demo title until there are enough, then each pass resets
// the bank numbers and prints from a fresh form. The previous shell service is put back at the
// end.
class ShellMudo : public routines::ShellService {
public:
    bool open(const QString&) override { return true; }
    bool print(const QString&) override { return true; }
};

constexpr int kTitulos = 500;

void BM_BoletosLaser(benchmark::State& state) {
    QTemporaryDir dir;
    hostdb::OpenOptions o;
    o.demo = true;
    auto session = hostdb::Session::open(dir.filePath("karvo.db"), o);
    hostdb::Session& s = *session;
    s.execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    s.execute("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
    BenchDataModule module(session.get());
    auto anterior = routines::setShellService(std::make_unique<ShellMudo>());
    s.begin();
    // Starts at 1 because demo title 1720001 is the first of the 500; 499 copies are added.
    for (int i = 1; i < kTitulos; ++i) {
        const hostdb::Params p{{"T", 1730000 + i}};
        // Due date and value vary with the key: title 1730003 falls due 3 days after the model and
        // is worth 8 more, since 1730003 leaves 3 when divided by 40 and 8 by 97.
        s.execute("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                  "CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO, "
                  "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, NUMERO_TITULO_BANCO) "
                  "SELECT :T, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA, "
                  "SEQUENCIAL_CONTA_CORRENTE, 'BL-' || :T, DATA_EMISSAO, DATA_VENCIMENTO + MOD(:T, 40), VALOR + MOD(:T, 97), "
                  "MULTA, MORA_DIARIA, 'A', '.' FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1720001",
                  p);
        s.execute("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                  "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                  "VALUES (KARVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :T, 17201, 17201)",
                  p);
    }
    s.commit();
    int impressos = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        state.PauseTiming();
        // Undoes the numbering of the pass before, so every pass has all titles to number again.
        // This and the opening of the form are not timed.
        s.execute("UPDATE KARVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.' WHERE CODIGO_BANCO = 1 "
                  "AND SEQUENCIAL_TITULO_RECEBER >= 1720001");
        TF_Nota_Faturada_Detalhe_Impressao f;
        f.Empresa = 1;
        f.AbreRomaneio(1720);
        f.FormShow(&f);
        f.CurrencyEdit1->setValue(1);
        state.ResumeTiming();
        f.B_ImpressaoLaserClick(f.B_ImpressaoLaser);
        impressos = int(f.BoletosImpressos.size());
    }
    // impressos holds the count of the last pass. A smaller batch would show a shorter time, so a
    // mismatch marks the run as failed.
    if (impressos != kTitulos) state.SkipWithError("not every title printed");
    state.counters["slips"] = impressos;
    routines::setShellService(std::move(anterior));
}
BENCHMARK(BM_BoletosLaser)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(1))->Repetitions(benchVezes(3));

}  // namespace
