// The payable-title list over 50,000 titles (10,000 open): its showing up to
// the rows on screen, a number search "Contendo", and the cheque request of
// 10,000 selected titles (collected, laid out and marked).
#include "payables/titles/list/titulo_pagar.h"
#include "payables/titles/rules/titulo_pagar_regras.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/dataset_pipeline.h>
#include <report/document.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

// Times three uses of the payable-title list: showing it, searching it by number and making the
// cheque request for its titles. preenche writes the set-up rows, the suppliers and the titles;
// Lista opens a database of its own, has it filled and creates the form on it. Each benchmark
// builds its own Lista before the clock starts, so titles marked by the cheque request are not
// seen by the other two. The form is driven through its controls and handlers, and the counters
// come from its query, the session, the report or the table.
void preenche(hostdb::Session& s, int titulos, int abertos) {
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    exec("INSERT INTO KARVO.CONFIG_KARVO (ID_CONFIG_KARVO, MOEDA_NACIONAL, APROVACAO_PAGAMENTO) VALUES (1, 1, 1)");
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico', 1)");
    exec("INSERT INTO KARVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
    exec("INSERT INTO KARVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (1, 'DUP', 'Duplicata')");
    exec("INSERT INTO KARVO_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'KARVO')");
    exec("INSERT INTO KARVO_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA) VALUES (1, 1)");
    s.begin();
    for (int i = 1; i <= 200; ++i)
        exec("INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (:i, :n)",
             {{"i", i}, {"n", QStringLiteral("Fornecedor %1").arg(i)}});
    // :D is used twice, so a title's due date equals its original one.
    auto ins = s.prepare(
        "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, DATA_EMISSAO, "
        "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, DATA_BAIXA, SITUACAO_APROVACAO) "
        "VALUES (:K, 1, 1, :N, :F, 1, 'D', 1, TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) + :D, TRUNC(SYSDATE) + :D, :V, "
        ":B, 'N')");
    for (int i = 1; i <= titulos; ++i) {
        ins->bind("K", i);
        ins->bind("N", QStringLiteral("NF-%1/1").arg(i));
        // i % 200 runs from 0 to 199, so the 1 added keeps to the 200 suppliers above: title 200
        // goes to supplier 1.
        ins->bind("F", 1 + i % 200);
        ins->bind("D", i % 60);
        ins->bind("V", 100 + i % 997);
        // The first titles stay open through a null settlement date; the rest were settled
        // yesterday. At full size, 1 to 10000 are open.
        ins->bind("B", i <= abertos ? QVariant() : QVariant(QDateTime::currentDateTime().addDays(-1)));
        ins->execute();
    }
    ins.reset();
    s.commit();
}

struct Lista {
    explicit Lista(int titulos = benchTamanho(50000, 2000), int abertos = benchTamanho(10000, 400)) {
        session = hostdb::Session::open(dir.filePath("karvo.db"));
        preenche(*session, titulos, abertos);
        module = std::make_unique<BenchDataModule>(session.get());
        f = TForm::Create<TF_Titulo_Pagar>(nullptr);
        F_Titulo_Pagar = f;
    }
    ~Lista() {
        // Runs before the members are destroyed, so the form goes while module and session still
        // exist.
        f->Free();
        F_Titulo_Pagar = nullptr;
    }
    // First declared, last destroyed: the session on the file is gone before the folder is
    // removed.
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<BenchDataModule> module;
    TF_Titulo_Pagar* f = nullptr;
};

void BM_TituloPagarShow(benchmark::State& state) {
    Lista l;
    quint64 comandos = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // Taken anew each round, so the counter gives the statements of the last showing.
        const quint64 antes = l.session->statementCount();
        l.f->Show();
        QApplication::processEvents();
        comandos = l.session->statementCount() - antes;
        state.PauseTiming();
        l.f->Hide();
        state.ResumeTiming();
    }
    state.counters["statements"] = double(comandos);
    // A flag, 1 when the list has a row, not a row count.
    state.counters["open_rows"] = l.f->Q_TituloPagar->IsEmpty() ? 0 : 1;
}
BENCHMARK(BM_TituloPagarShow)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

void BM_TituloPagarSearch(benchmark::State& state) {
    Lista l;
    l.f->Show();
    l.f->CheckBox_Vencidos->setChecked(true);
    l.f->ComboBox1->setItemIndex(0);
    l.f->ComboBox1Change(l.f->ComboBox1);
    l.f->ComboBox2->setItemIndex(0);  // "Contendo"
    // Fits NF-77/1 and NF-1770/1, but not NF-707/1.
    l.f->Word_Search->setText("77");
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        l.f->B_Pesquisa->Click();
        QApplication::processEvents();
    }
    state.counters["first_rows"] = l.f->Q_TituloPagar->IsEmpty() ? 0 : 1;
}
BENCHMARK(BM_TituloPagarSearch)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

void BM_SolicitacaoCheque(benchmark::State& state) {
    Lista l;
    l.f->Show();
    QApplication::processEvents();
    TQuery& q = *l.f->Q_TituloPagar;
    // Selection works on the current row, so the query is walked to mark each title in turn, ahead
    // of the clock.
    for (q.First(); !q.Eof(); q.Next()) l.f->DBGrid1->SelectedRows.setCurrentRowSelected(true);
    int paginas = 0, marcados = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        const QList<qint64> chaves = l.f->ChavesSelecionadas();
        hostdb::Session& s = *l.session;
        // Clears the keys of the round before, or the second round would insert the same ones
        // again on top of them.
        s.execute("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1");
        s.begin();
        auto ins = s.prepare("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :N)");
        for (qint64 k : chaves) {
            ins->bind("N", k);
            ins->execute();
        }
        ins.reset();
        s.commit();
        TQuery r;
        r.setDatabaseName("Data_Base");
        r.SQL().setText(payables::SqlSolicitacaoCheque(1));
        r.Open();
        report::DataSetPipeline dados(r);
        report::Document d;
        MontaSolicitacaoCheque(d, dados);
        paginas = d.layOut().pageCount();
        // Nothing takes the marks off again, so from the second round on the titles are marked
        // already.
        payables::MarcaPedidoCheque(s, chaves);
        marcados = s.scalar("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE PEDIDO_CHEQUE = 1").toInt();
    }
    state.counters["titles"] = marcados;
    state.counters["pages"] = paginas;
}
BENCHMARK(BM_SolicitacaoCheque)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(2));

}  // namespace
