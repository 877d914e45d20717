// The delivery receipts of a shipment: 200 notes of 27 items laid out as
// receipt pages of 13 items with their totals (target: under 2 s).
#include "edoc/prints/receipts/comprovantes.h"
#include "framework/routines/clausula_in.h"

#include <hostdb/hostdb.h>
#include <report/page.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Times the layout of a shipment's delivery receipts from a database filled just before. preenche
// writes the company, its parameters, the notes and their items in one transaction; comprovantes
// then lists the note ids and has a single report object open and lay out the whole set in each
// timed pass. The two benchmarks differ only in the sizes they hand to comprovantes. Data and note
// list are made once, outside the timing.
void preenche(hostdb::Session& s, int notas, int itens) {
    s.execute("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorífico', 'MT')");
    s.execute("INSERT INTO KARVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_RECIBO_PGTO_ENTREGA) VALUES (1, 1)");
    s.begin();
    auto saida = s.prepare("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                           "ESPECIE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO) VALUES (:i, 1, :i, '1', 'NFE', :i, 1)");
    auto nota = s.prepare("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, SITUACAO, "
                          "FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, TIPO_DOCUMENTO, DEST_NOME, "
                          "DEST_CNPJ) VALUES (:i, :i, 'A', 1, 1, :i, '1', 'NFE', 1, :n, '03.111.222/0001-70')");
    auto item = s.prepare("INSERT INTO KARVO_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
                          "DESCRICAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO) VALUES (:id, :n, :k, 'P1', 'CARNE BOVINA', "
                          ":u, :q, 21.35)");
    for (int i = 1; i <= notas; ++i) {
        saida->bind("i", i);
        saida->execute();
        nota->bind("i", i);
        nota->bind("n", QStringLiteral("CLIENTE %1 ALIMENTOS LTDA").arg(i));
        nota->execute();
        for (int k = 1; k <= itens; ++k) {
            // Note times 100 plus item: with 27 items note 1 ends at 127 and note 2 starts at 201.
            // Above 100 items a note would run into the ids of the next one.
            item->bind("id", i * 100 + k);
            item->bind("n", i);
            item->bind("k", k);
            item->bind("u", k % 3 ? QStringLiteral("KG") : QStringLiteral("CX"));
            item->bind("q", 10 + k * 1.5);
            item->execute();
        }
    }
    saida.reset();
    nota.reset();
    item.reset();
    s.commit();
}

// Locals go in reverse order: the report and the module before the session they work on, and the
// session before the directory holding its file.
void comprovantes(benchmark::State& state, int notas, int itens) {
    QTemporaryDir dir;
    auto session = hostdb::Session::open(dir.filePath("karvo.db"));
    preenche(*session, notas, itens);
    BenchDataModule module(session.get());
    // List 1 gets the ids 1 to notas, the same numbers preenche gave the notes, so both loops must
    // keep the same range.
    LimpaClausulaIn(1);
    for (int i = 1; i <= notas; ++i) InsereClausulaIn(1, i);
    edoc::comprovantes::RelatorioComprovante r;
    int paginas = 0;
    for (auto _ : state) {
        // The report object is reused, so list 13 is emptied before each opening with 13 and no
        // pass starts from entries of the one before.
        LimpaClausulaIn(13);
        r.abre(13, 1);
        paginas = r.layOut().pageCount();
    }
    state.counters["pages"] = paginas;
}

void BM_Comprovantes(benchmark::State& state) { comprovantes(state, 200, 27); }
BENCHMARK(BM_Comprovantes)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

// 50 notes of 40 items laid out (target: under 2 s).
void BM_DeliveryReceipts(benchmark::State& state) { comprovantes(state, 50, 40); }
BENCHMARK(BM_DeliveryReceipts)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
