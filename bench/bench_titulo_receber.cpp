// The receivable-title list over 20,000 titles (8,000 open, half of them
// overdue; 4,000 related to a note): its showing up to the rows on screen
// ("Abertos"), and a "Favorecido" "Contendo" search.
#include "receivables/titles/list/titulo_receber_novo.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

// Writes `titulos` titles, of which the first `abertos` are open and the rest settled, along with
// the customers, notes and settings they refer to. Keys are fixed, so the database must be empty.
void preenche(hostdb::Session& s, int titulos, int abertos) {
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    exec("INSERT INTO KARVO.CONFIG_KARVO (ID_CONFIG_KARVO, MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1) VALUES (1, 1, 2)");
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico', 1)");
    exec("INSERT INTO KARVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
    exec("INSERT INTO KARVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (1, 'DUP', 'Duplicata')");
    exec("INSERT INTO KARVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')");
    exec("INSERT INTO KARVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
         "TIPO_EMPENHO_FINANCEIRO) VALUES (1, 'Vendas', 1, 1, 1)");
    exec("INSERT INTO KARVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'Carteira', 'CA')");
    exec("INSERT INTO KARVO_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA) VALUES (1, 1)");
    // The user sees every title.
    exec("INSERT INTO KARVO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_RECEBER) VALUES (1, USER, 1)");
    s.begin();
    for (int i = 1; i <= 500; ++i)
        exec("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (:i, :n)",
             {{"i", i}, {"n", QStringLiteral("CLIENTE %1 ALIMENTOS LTDA").arg(i)}});
    for (int i = 1; i <= 2000; ++i)
        exec("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) "
             "VALUES (:i, 1, :i, '1', 'NFE')",
             {{"i", i}});
    // Both inserts are prepared once and bound anew for each row, which spares parsing the same
    // text thousands of times.
    auto ins = s.prepare(
        "INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, "
        "ID_ESPECIE_COBRANCA, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, VALOR_RECEBIDO, "
        "DATA_BAIXA, MULTA, MORA_DIARIA) "
        "VALUES (:K, 1, 1, :N, :C, 1, 1, 'F', 1, 1, TRUNC(SYSDATE) - 60, TRUNC(SYSDATE) + :D, TRUNC(SYSDATE) + :D, "
        ":V, :R, :B, 2, 0.5)");
    auto rel = s.prepare("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                         "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (:K, :K, :N)");
    for (int i = 1; i <= titulos; ++i) {
        const bool aberto = i <= abertos;
        ins->bind("K", i);
        ins->bind("N", QStringLiteral("NF-%1/1").arg(i));
        ins->bind("C", 1 + i % 500);
        // Odd titles fall due between 14 days ago and 30 days ahead (i = 1 gives 29, i = 89 gives
        // -14), even ones between 28 days ago and today (i = 2 gives -2, i = 30 gives 0).
        ins->bind("D", i % 2 ? 30 - i % 45 : -(i % 30));
        ins->bind("V", 100 + i % 997);
        // A settled title has received exactly its value, so this expression must stay the same as
        // the one for V.
        ins->bind("R", aberto ? 0 : 100 + i % 997);
        // An empty QVariant leaves the settlement date null on open titles; settled ones carry
        // yesterday's.
        ins->bind("B", aberto ? QVariant() : QVariant(QDateTime::currentDateTime().addDays(-1)));
        ins->execute();
        // Every fifth title is tied to a note, 4,000 of 20,000. As i is a multiple of 5, 1 + i %
        // 2000 hits only the notes 1, 6, 11 and so on: 400 notes with ten titles each.
        if (i % 5 == 0) {
            rel->bind("K", i);
            rel->bind("N", 1 + i % 2000);
            rel->execute();
        }
    }
    ins.reset();
    rel.reset();
    s.commit();
}

// The filled database, the data module and the list form that both benchmarks start from. The
// order of the members matters: the destructor frees the form first, then the module detaches, the
// session closes and the folder goes last.
struct Lista {
    explicit Lista(int titulos = benchTamanho(20000, 1000), int abertos = benchTamanho(8000, 400)) {
        session = hostdb::Session::open(dir.filePath("karvo.db"));
        preenche(*session, titulos, abertos);
        module = std::make_unique<BenchDataModule>(session.get());
        f = TForm::Create<TF_Titulo_Receber_Novo>(nullptr);
    }
    ~Lista() { f->Free(); }
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<BenchDataModule> module;
    TF_Titulo_Receber_Novo* f = nullptr;
};

// Times the showing together with the events it posts. Hiding is left out of the time but is
// needed, as a form that is already visible would have nothing to show in the next pass.
void BM_TituloReceberShow(benchmark::State& state) {
    Lista l;
    quint64 comandos = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        const quint64 antes = l.session->statementCount();
        l.f->Show();
        QApplication::processEvents();
        comandos = l.session->statementCount() - antes;
        state.PauseTiming();
        l.f->Hide();
        state.ResumeTiming();
    }
    state.counters["statements"] = double(comandos);
    // A flag, not a count: 1 when the list holds any row. It avoids fetching the remaining rows
    // just to count them.
    state.counters["open_rows"] = l.f->Q_Titulo_Receber->IsEmpty() ? 0 : 1;
}
BENCHMARK(BM_TituloReceberShow)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

void BM_TituloReceberFavorecido(benchmark::State& state) {
    Lista l;
    l.f->Show();
    l.f->CheckBox_Vencidos->setChecked(true);
    l.f->ComboBox1->setItemIndex(4);  // "Favorecido"
    // The change handler is called by hand after the index is set, and the operator is chosen only
    // afterwards, so that nothing the handler does can undo that choice.
    l.f->ComboBox1Change(l.f->ComboBox1);
    l.f->ComboBox2->setItemIndex(0);  // "Contendo"
    // With case ignored, this text is found in customers 7 and 70 to 79, eleven of the 500. At
    // full size each has 40 titles, 16 of them open.
    l.f->Word_Search->setText("cliente 7");
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // Clicking the button takes the same way as a user's search; the events that follow count
        // as well.
        l.f->B_Pesquisa->Click();
        QApplication::processEvents();
    }
    state.counters["first_rows"] = l.f->Q_Titulo_Receber->IsEmpty() ? 0 : 1;
}
BENCHMARK(BM_TituloReceberFavorecido)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

}  // namespace
