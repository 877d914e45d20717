// The producer invoice of 200 cattle entry notes of 3 species items each on
// the text-file emitter: the file written and the 200 texts stored, with the
// statements the run sends per note.
#include "bench/bench_curto.h"
#include "edoc/nfe/generation/geracao_nfe.h"

#include "framework/routines/utilities.h"

#include <hostdb/hostdb.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the generation of producer invoices for a batch of entry notes and counts the statements
// it sends. Notas prepares a demo database, an output folder and the notes, and keeps their ids;
// the benchmark passes those ids to one generator in each pass. The session's statement counter is
// read before and after the call, so the set-up does not enter the figure. The written file is
// removed between passes with the clock stopped.
constexpr int kNotas = 200;

// Member order matters: the session is destroyed before the directory that holds its database
// file.
struct Notas {
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    nfe::TNronf chaves;

    Notas() {
        hostdb::OpenOptions o;
        o.demo = true;
        session = hostdb::Session::open(dir.filePath("karvo.db"), o);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        QDir().mkpath(dir.filePath("emissor"));
        // The folder lies in the temporary directory, so the generated files disappear with it
        // even when a pass leaves one behind.
        session->execute("UPDATE KARVO_VEN.PARAMETROS SET TIPO_EMISSOR = 2, PASTA_DESTINO_NFE = :p WHERE CODIGO_EMPRESA = 1",
                         {{"p", dir.filePath("emissor")}});
        // The totals of 4,500 must agree with the items below: three of 10 x 150 = 1,500 each. A
        // change to one insert needs the other changed.
        auto nota = session->prepare(
            "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
            "ORIGEM, CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, SITUACAO, CONFERIDA, "
            "CODIGO_INDICE, SEQUENCIAL_CATEGORIA_ENTRADA, TIPO_FRETE, PESO_LIQUIDO, PESO_BRUTO) VALUES (:id, 1, :id, '1', "
            "'NFE', 'F', 91001, TRUNC(SYSDATE), TRUNC(SYSDATE), 4500, 4500, 'N', 'N', 1, 101, 'F', 15000, 15500)");
        auto item = session->prepare(
            "INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, "
            "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CABECAS, CODIGO_NATUREZA_OPERACAO, "
            "SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS) "
            "VALUES (:id, :n, :e, 10, 150, 1500, 'CB', 10, 1101, 51, '03', 73, 73)");
        session->begin();
        for (int i = 0; i < kNotas; ++i) {
            const int id = 700000 + i;
            nota->clearBindings();
            nota->bind("id", id);
            nota->execute();
            for (int k = 0; k < 3; ++k) {
                item->clearBindings();
                // Three ids per note without gaps: note 700000 takes 2100000 to 2100002 and note
                // 700001 starts at 2100003. The factor must equal the number of items per note, or
                // ids would repeat.
                item->bind("id", 3 * id + k);
                item->bind("n", id);
                item->bind("e", k + 1);
                item->execute();
            }
            // Keeps the ids in the order of insertion, for the generator to receive as its
            // selection.
            chaves << id;
        }
        session->commit();
    }
};

void BM_GeraNFe(benchmark::State& state) {
    Notas n;
    nfe::GeradorNFe gerador(*n.session);
    // The generator takes its accent removal as a function, so this is set before the first call
    // to gera.
    gerador.removeAcentos = [](const QString& t) { return RemoveAcentos(t); };
    quint64 comandos = 0;
    int execucoes = 0;
    for (auto _ : state) {
        const quint64 antes = n.session->statementCount();
        const nfe::ResultadoNFe r = gerador.gera(n.chaves, kNotas, "FE", -1, 1);
        comandos += n.session->statementCount() - antes;
        ++execucoes;
        // Fewer notes read than were inserted, or no file name, marks the run as failed, since its
        // time would cover less work.
        if (r.lidas != kNotas || r.arquivo.isEmpty()) state.SkipWithError("not every note was generated");
        state.PauseTiming();
        QFile::remove(r.arquivo);
        // The same generator serves all passes, so what it gathered in this one is emptied before
        // the next.
        gerador.esvaziaConferencia();
        state.ResumeTiming();
    }
    // The conversion to double comes first, so fractions survive: 500 statements in one pass over
    // 200 notes show as 2.5.
    state.counters["statements_per_note"] = double(comandos) / execucoes / kNotas;
}
BENCHMARK(BM_GeraNFe)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
