// The manual-note list over 20,000 notes of one company in the period, 2,000
// of them with divergences: its showing up to the rows on screen with the
// boxes ticked at design, and "* Divergente" alone.
#include "invoices/list/nota_avulsa.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

void preenche(hostdb::Session& s, int notas) {
    // The rows before begin() run outside the explicit transaction; the bulk of the data goes
    // inside it.
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    exec("INSERT INTO KARVO.CONFIG_KARVO (ID_CONFIG_KARVO, MOEDA_NACIONAL) VALUES (1, 1)");
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, CODIGO_INDICE) "
         "VALUES (1, 'Frigorífico', 'MT', 'Cuiabá', 1)");
    exec("INSERT INTO KARVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
    exec("INSERT INTO KARVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, 1, 2)");
    exec("INSERT INTO KARVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, OPERACAO, "
         "PERMITE_NOTA_AVULSA) VALUES (1, 'Venda', 1, 'V', 1)");
    s.begin();
    for (int i = 1; i <= 500; ++i) {
        // Entity and client use the same id, which is what joins the name to the client code on
        // the notes.
        exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (:i, :i, :n, 1)",
             {{"i", i}, {"n", QStringLiteral("CLIENTE %1 ALIMENTOS LTDA").arg(i)}});
        exec("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, UF) VALUES (:i, :i, 'MT')", {{"i", i}});
    }
    // Prepared once for the 20,000 rows. :K is both the key and the note number.
    auto ins = s.prepare(
        "INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ORIGEM, NOTA_SAIDA, ESPECIE, SERIE, "
        "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_INDICE, TOTAL_PRODUTOS, "
        "VALOR_TOTAL, SITUACAO, OBSERVACOES_CORPO) VALUES (:K, 1, 'M', :K, 'NF', '1', TRUNC(SYSDATE) - :D, "
        "TRUNC(SYSDATE) - :D, :C, 1, 1, :V, :V, :S, 'Sebo bovino industrial')");
    auto div = s.prepare("INSERT INTO KARVO_MAT.NOTA_SAIDA_DIVERGENCIA (ID_NOTA_SAIDA_DIVERGENCIA, "
                         "SEQUENCIAL_NOTA_SAIDA, DESCRICAO, VALOR_A, VALOR_B) VALUES (:K, :K, 'Total', 1, 2)");
    for (int i = 1; i <= notas; ++i) {
        ins->bind("K", i);
        // Issue dates run from today back to 29 days ago.
        ins->bind("D", i % 30);
        ins->bind("C", 1 + i % 500);
        // Totals from 100 to 1,096, repeating every 997 notes, so the rows do not all show the
        // same value.
        ins->bind("V", 100 + i % 997);
        // Open, closed and issued notes; every tenth open one has a divergence.
        ins->bind("S", i % 3 == 0 ? QVariant("G") : i % 3 == 1 ? QVariant() : QVariant("I"));
        ins->execute();
        if (i % 10 == 1) {
            div->bind("K", i);
            div->execute();
        }
    }
    // The statements are released before the commit, so neither is still held on the session when
    // the transaction ends.
    ins.reset();
    div.reset();
    s.commit();
}

// Sets up in a fixed order: database, rows, current company, data module, then the form that works
// on them. Each benchmark builds its own, outside the timed loop.
struct Lista {
    Lista() {
        session = hostdb::Session::open(dir.filePath("karvo.db"));
        preenche(*session, 20000);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        module = std::make_unique<BenchDataModule>(session.get());
        f = TForm::Create<TF_Nota_Avulsa>(nullptr);
    }
    // The form is a raw pointer, freed here by hand. The members go afterwards in reverse order,
    // so module, session and directory still exist while the form is being destroyed.
    ~Lista() { f->Free(); }
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<BenchDataModule> module;
    TF_Nota_Avulsa* f = nullptr;
};

void BM_NotaAvulsaShow(benchmark::State& state) {
    Lista l;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        l.f->Show();
        // Handles the events queued by the show, so that their work falls inside the measured
        // time.
        QApplication::processEvents();
        state.PauseTiming();
        // Hidden with the clock stopped, so the next round is a real showing and not a call on a
        // visible form.
        l.f->Hide();
        state.ResumeTiming();
    }
    state.counters["rows"] = l.f->Q_Nota_Saida->RecordCount();
}
BENCHMARK(BM_NotaAvulsaShow)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

void BM_NotaAvulsaDivergentes(benchmark::State& state) {
    Lista l;
    l.f->Show();
    // Clears the other five boxes so that the divergence box is the only one of the six left
    // ticked.
    for (TCheckBox* c : {l.f->CkbAbertas, l.f->CkbEmEmissao, l.f->CkbEmitidas, l.f->CkbCanceladas, l.f->CkbDenegadas})
        c->setChecked(false);
    l.f->CkbDivergentes->setChecked(true);
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // Calls the search button's handler directly, so each round measures the search and the
        // events that follow it, not a simulated click.
        l.f->B_LocalizaClick(nullptr);
        QApplication::processEvents();
    }
    // Rows found by the last search, to be read against the 2,000 notes given a divergence.
    state.counters["rows"] = l.f->Q_Nota_Saida->RecordCount();
}
BENCHMARK(BM_NotaAvulsaDivergentes)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

}  // namespace
