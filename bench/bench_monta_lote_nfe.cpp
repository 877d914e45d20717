// The manager console's NF-e batch put together: 50 typed notes of 30 items
// each stamped in processing (mode and reason), checked, re-read and written
// as TX2 from their tag queries; nothing is sent.
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/nfe/manager/envio_nfe_manager.h"
#include "edoc/nfe/tx2/montar_tx2_nfe.h"
#include "edoc/nfe/tx2/registro_nfe_tx2.h"

#include "bench/bench_support.h"
#include "bench/notas_tx2.h"

#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

constexpr int kNotasLote = 50;
constexpr int kItensNota = 30;

void BM_MontaLoteNFe(benchmark::State& state) {
    QTemporaryDir dir;
    auto session = sessaoDemoNFe(dir);
    // The copies are taken as base + 1 to base + 50; the selection, the reset and the final count
    // all rely on that.
    const int base = copiaNotasDemoTX2(*session, 300000, kNotasLote, kItensNota);
    BenchDataModule module(session.get());

    edoc::tx2::ConsoleTX2 ctx;
    ctx.rotuloAmbiente = QString::fromUtf8("Homologação");
    edoc::tx2::MontadorTX2NFe montador(ctx);
    long instrucoesTX2 = 0;
    edoc::manager::ConsoleEnvio console;
    // Called back by the batch for each note: it builds the TX2, hands the access key back through
    // the reference and returns the lines. It captures the assembler and the counter by reference,
    // so both must outlive the sender.
    console.montarTX2 = [&](double id, QString& chave) {
        TNFe nfe;
        nfe.id_nota = int(id);
        montador.montarTX2NFe(nfe);
        instrucoesTX2 += montador.instrucoes();
        chave = nfe.chave_acesso;
        return nfe.NFe;
    };
    // A fixed contingency mode, 5, with its reason below. The final count looks for this same
    // number in FORMA_EMISSAO, so change them together.
    console.modoAtual = [] { return TFormaEmissao{5, QStringLiteral("FS-DA"), {}}; };
    console.motivoContingencia = [] { return QStringLiteral("Falha de energia"); };
    edoc::manager::ClienteManager cliente(session->path());
    edoc::manager::EnvioNFeManager envio(*session, cliente, console);

    std::vector<edoc::manager::NotaLote> selecao;
    for (int n = 1; n <= kNotasLote; ++n) {
        edoc::manager::NotaLote nota;
        nota.id_nota_fiscal = base + n;
        selecao.push_back(nota);
    }
    long lotes = 0, instrucoes = 0, linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The batch leaves the notes in state P with mode 5. Putting back D and 1 gives every
        // round the same work and keeps the final count from passing on an earlier round's stamps;
        // the clock is stopped meanwhile.
        session->execute("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL > :b",
                         {{"b", base}});
        // Cleared per round because its value is added to the running total after each batch;
        // otherwise earlier rounds would be counted again.
        instrucoesTX2 = 0;
        state.ResumeTiming();
        QStringList lote;
        envio.montarLoteNFe(selecao, lote);
        // Two separate counts: the statements of the batch itself and those of the TX2 assembly,
        // collected by the callback.
        instrucoes += envio.instrucoes() + instrucoesTX2;
        linhas = lote.size();
        ++lotes;
    }
    const int emProcessamento =
        session->scalar("SELECT COUNT(*) FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL > :b AND SITUACAO = 'P' "
                        "AND FORMA_EMISSAO = 5", {{"b", base}}).toInt();
    if (emProcessamento != kNotasLote) state.SkipWithError("not every note stamped");
    state.counters["notes"] = emProcessamento;
    state.counters["tx2_lines"] = double(linhas);
    // Divided by rounds, then by notes: 3,000 statements in 3 rounds would give 20 per note. The
    // lower bound of 1 avoids dividing by zero.
    state.counters["statements_per_note"] = double(instrucoes) / double(std::max(1L, lotes)) / kNotasLote;
}
BENCHMARK(BM_MontaLoteNFe)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

// The TX2 of the demo settlement's entry note read as its record reads it
// (kind FE), given 30 species items, assembled 50 times: the header and items
// from the business tables behind the tag queries.
void BM_MontaTX2NFeAcerto(benchmark::State& state) {
    QTemporaryDir dir;
    auto session = sessaoDemoNFe(dir);
    const QVariant nota = session->scalar("SELECT SEQUENCIAL_NOTA FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2602");
    // Starts at 2 because the note already has one item, so 29 inserts make 30. The check after
    // the loop depends on that total.
    for (int i = 2; i <= kItensNota; ++i)
        session->execute("INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, "
                         "ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, "
                         "QUANTIDADE_CABECAS, SITUACAO_TRIBUTARIA_ICMS) VALUES (:id, :n, 1, 1, 3100, 3100, 'CB', 1, '51')",
                         {{"id", 950000 + i}, {"n", nota}});
    BenchDataModule module(session.get());
    edoc::tx2::ConsoleTX2 ctx;
    ctx.rotuloAmbiente = QString::fromUtf8("Homologação");
    edoc::tx2::MontadorTX2NFe montador(ctx);
    long instrucoes = 0, montagens = 0;
    qsizetype itens = 0;
    for (auto _ : state) {
        for (int n = 0; n < kNotasLote; ++n) {
            TNFe nfe;
            nfe.id_nota = 2602;
            montador.montarTX2NFe(nfe);
            instrucoes += montador.instrucoes();
            // Counts the item commands in the text just built. It is overwritten each time, so the
            // check after the loop sees the last assembly.
            itens = nfe.NFe.count(QStringLiteral("INCLUIRITEM"));
            ++montagens;
        }
    }
    // Of that, the record's reading alone.
    QElapsedTimer relogio;
    // Timed by hand after the loop so that it adds nothing to the benchmark's own time. It covers
    // 50 readings, the same number of notes as one round, so the two can be compared.
    relogio.start();
    for (int n = 0; n < kNotasLote; ++n) edoc::tx2::registroDaNota(*session, 2602);
    state.counters["record_ms"] = double(relogio.elapsed());
    if (itens != kItensNota) state.SkipWithError("the record's items did not reach the TX2");
    state.counters["notes"] = kNotasLote;
    state.counters["items"] = double(itens);
    // Here the divisor already counts single assemblies over all rounds, so there is no further
    // division by the notes of a batch.
    state.counters["statements_per_note"] = double(instrucoes) / double(std::max(1L, montagens));
}
BENCHMARK(BM_MontaTX2NFeAcerto)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
