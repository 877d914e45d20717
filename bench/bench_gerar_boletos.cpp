// A slip run: 200 titles numbered, filled, written as PDF, stored and merged
// into one PDF for printing; and the merge of 200 stored slips alone (written
// back from the database before the timing).
#include "receivables/slips_engine/edoc_impressao_boleto.h"
#include "receivables/slips_generation/armazenamento_boleto.h"

#include "bench/bench_support.h"

#include "framework/routines/clausula_in.h"
#include "framework/routines/files.h"

#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

namespace {

// Opens and prints nothing.
class ShellMudo : public routines::ShellService {
public:
    // Returning true tells a caller that tests the result that the file was opened, so the run
    // goes on without starting a program.
    bool open(const QString&) override { return true; }
    bool print(const QString&) override { return true; }
};

// Members are destroyed in reverse order: the module goes before the session it points to, and the
// session before the directory that holds its database file. Keep this order when adding a member.
struct Corrida {
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<BenchDataModule> module;
    std::unique_ptr<routines::ShellService> anterior;

    Corrida() {
        hostdb::OpenOptions o;
        o.demo = true;
        session = hostdb::Session::open(dir.filePath("karvo.db"), o);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        session->execute("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
        module = std::make_unique<BenchDataModule>(session.get());
        // setShellService hands back the service it replaces; it is kept so that the destructor
        // can put it back for the benchmarks that follow.
        anterior = routines::setShellService(std::make_unique<ShellMudo>());
        hostdb::Session& s = *session;
        s.execute("UPDATE KARVO_FIN.CONTA_CORRENTE SET FLAG_MENSAGEM = 0, NOSSO_NUMERO_FIM = 9999999 WHERE CODIGO_BANCO = 237");
        s.begin();
        // Each pass copies title 1040001 under a key of its own. With i = 5 the key is 2000005,
        // the number BM-2000005, the due date moves by MOD(2000005, 40) = 5 days and the value
        // grows by 2000005. If the demo data had no title 1040001, the SELECT would give no row
        // and nothing would be inserted.
        for (int i = 0; i < 200; ++i)
            s.execute("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                      "CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO, "
                      "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA, MORA_DIARIA, SITUACAO_APROVACAO) "
                      "SELECT :T, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA, "
                      "SEQUENCIAL_CONTA_CORRENTE, 'BM-' || :T, DATA_EMISSAO, DATA_VENCIMENTO + MOD(:T, 40), VALOR + :T, "
                      "MULTA, MORA_DIARIA, 'A' FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1040001",
                      {{"T", 2000000 + i}});
        s.commit();
        // List 10 is not a member of this struct, so it is emptied before the 200 new keys go in;
        // keys of an earlier run would otherwise join the batch.
        LimpaClausulaIn(10);
        for (int i = 0; i < 200; ++i) InsereClausulaIn(10, double(2000000 + i));
    }
    ~Corrida() { routines::setShellService(std::move(anterior)); }
};

// The data is built inside the function, so each repetition starts from a new database whose 200
// titles have not yet been through a run.
void BM_GerarBoletos(benchmark::State& state) {
    Corrida c;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        TF_eDocImpressaoBoleto e;
        const bool ok = e.GerarBoleto("M", "I", 0, QDate(2026, 12, 28), {}, true, false, false);
        if (!ok) state.SkipWithError("the run did not print");
    }
    state.counters["slips"] = double(c.session->scalar("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_BOLETO").toInt());
}
BENCHMARK(BM_GerarBoletos)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(1))->Repetitions(benchVezes(3));

void BM_JuntarBoletosArmazenados(benchmark::State& state) {
    Corrida c;
    {
        TF_eDocImpressaoBoleto e;
        e.Faturamento = 1;
        e.GerarBoleto("M", "I", 0, QDate(2026, 12, 28), {}, true, false, false);
    }
    QStringList arquivos;
    // The stored slips are loaded in key order, before the timing, so the loop measures the merge
    // and not the reading from the database.
    for (int i = 0; i < 200; ++i) arquivos << receivables::slips::carregarBoleto(*c.session, 2000000 + i);
    TF_eDocImpressaoBoleto e;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state)
        if (!e.ImprimeBoletosGerados(arquivos)) state.SkipWithError("the merge failed");
}
BENCHMARK(BM_JuntarBoletosArmazenados)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(1))->Repetitions(benchVezes(3));

}  // namespace
