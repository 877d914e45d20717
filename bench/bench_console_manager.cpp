// The manager console's select-all on a shipment of 1,000 outgoing notes:
// the reopening of the shipment grid and the tick of each note located by its
// id, the 50-notes question answered No.
#include "edoc/consoles/manager/edoc.h"
#include "framework/routines/clausula_in.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/script.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

// Times the select-all button of the manager console on one large shipment. preenche puts every
// note on shipment 1; the benchmark lists that shipment, opens the form's query and clicks the
// button once per pass, with the answer to its question queued beforehand. Between passes, with
// the clock stopped, the ticks are counted and taken off again, so each pass starts from an
// unticked grid.
void preenche(hostdb::Session& s, int notas) {
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    exec("INSERT INTO KARVO.CONFIG_KARVO (ID_CONFIG_KARVO, CODIGO_PAIS_EMPRESA) VALUES (1, 1058)");
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorífico', 'MT')");
    exec("INSERT INTO KARVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES (1, 1, SYSDATE)");
    s.begin();
    auto saida = s.prepare("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                           "ESPECIE, SEQUENCIAL_ROMANEIO, VALOR_TOTAL, PESO_BRUTO) VALUES (:i, 1, :i, '1', 'NFE', 1, :v, :p)");
    // One :i serves as invoice id, outgoing note and document number, so the two tables join one
    // to one and the note row must exist under the same i.
    auto nota = s.prepare("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, SITUACAO, "
                          "FORMA_EMISSAO, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, VALOR_TOTAL, TIPO_DOCUMENTO, "
                          "DEST_NOME) VALUES (:i, :i, 'D', 1, 1, :i, '1', 'NFE', :v, 1, :n)");
    for (int i = 1; i <= notas; ++i) {
        saida->bind("i", i);
        saida->bind("v", 1000 + i);
        saida->bind("p", 300 + i % 50);
        saida->execute();
        nota->bind("i", i);
        nota->bind("v", 1000 + i);
        // Only 300 names for 1,000 notes, so they repeat: notes 1 and 301 are both CLIENTE 1. Ids
        // stay unique, names do not.
        nota->bind("n", QStringLiteral("CLIENTE %1 ALIMENTOS LTDA").arg(i % 300));
        nota->execute();
    }
    saida.reset();
    nota.reset();
    s.commit();
}

void BM_ConsoleSelectAll(benchmark::State& state) {
    QTemporaryDir dir;
    auto session = hostdb::Session::open(dir.filePath("karvo.db"));
    preenche(*session, 1000);
    BenchDataModule module(session.get());
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 1);
    // A message handed to this callback ends the process, so an unplanned dialog cannot leave the
    // run waiting or pass as a timing.
    ui::Script script([](const QString& m) { qFatal("%s", qPrintable(m)); });
    TF_eDoc* f = TForm::Create<TF_eDoc>(nullptr);
    f->TabSheetOrdemCompra->setTabVisible(false);
    f->PageControl1->setActivePage(f->TabSheetRomaneio);
    f->Q_Romaneio->Open();
    int marcados = 0;
    for (auto _ : state) {
        // One answer is queued per click, so this belongs inside the loop, ahead of the click.
        script.expect(ui::Prompt::Box, QString::fromUtf8("50 primeiras"), IDNO);
        f->b_SelecionarTodosClick(nullptr);
        state.PauseTiming();
        // Started again from zero in each pass, so the counter shows the last pass alone, 1,000
        // when every note is ticked, and not a sum over passes.
        marcados = 0;
        for (f->Q_Romaneio->First(); !f->Q_Romaneio->Eof(); f->Q_Romaneio->Next())
            marcados += f->Q_Romaneio->FieldByName("SEL")->AsInteger();
        f->b_DesmarcarTodosClick(nullptr);
        state.ResumeTiming();
    }
    state.counters["ticked"] = marcados;
    // The form was created without an owner, so it is freed here, while the script, the module and
    // the session still exist.
    f->Free();
}
BENCHMARK(BM_ConsoleSelectAll)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

}  // namespace
