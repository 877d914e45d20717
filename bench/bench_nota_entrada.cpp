// The entry-note list over company 1 with 60,000 notes (two thirds
// automatic, each with 2 items and 3 tax rows), company 2 with 20,000 and
// 5,000 suppliers: showing the list, each filter's reload beside the same
// statement walked raw, ordering by "Fornecedor", and the supplier look-up's
// "Iniciado" search.
#include "entry_notes/list/nota_entrada.h"
#include "entry_notes/list/nota_entrada_sql.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/dbgrid.h>

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Measures the entry-note list and the supplier search against one large generated database. Notas
// fills that database when notas() is first called, which each benchmark does ahead of its timed
// loop, and the benchmarks then share it and its session. Those that drive the form put a
// BenchDataModule on the session, act on TF_NotaEntrada through its controls and read a screenful
// through leTela. The raw variant runs the list's SQL straight on the session with the same filter
// numbers, so the gap between the two shows what the form adds.
const int kFornecedores = benchTamanho(5000, 200);
const int kNotasEmpresa1 = benchTamanho(60000, 2000);
const int kNotasEmpresa2 = benchTamanho(20000, 600);

struct Notas {
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;

    Notas() {
        hostdb::OpenOptions o;
        o.demo = true;
        session = hostdb::Session::open(dir.filePath("karvo.db"), o);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        auto st = [&](const char* sql) { return session->prepare(QString::fromUtf8(sql)); };
        // :id fills two columns from one binding. The supplier below takes the same id, so the
        // look-up's join on ID_ENTIDADE finds one entity for each generated supplier.
        auto entidade = st(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, ATIVA) "
            "VALUES (:id, :id, :nome, 'J', 1)");
        auto fornecedor = st(
            "INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC) "
            "VALUES (:id, :id, :nome, :cgc)");
        auto nota = st(
            "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
            "ORIGEM, CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, SITUACAO, CONFERIDA, "
            "CODIGO_INDICE, SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (:id, :e, :id, '1', 'NFE', 'F', :f, "
            "TRUNC(SYSDATE) - :d, TRUNC(SYSDATE) - :d, 1500, 1500, :sit, 'N', 1, 101)");
        // Two such rows of 10 * 75 = 750 add up to the note's 1500, and so do two ITEM_NOTA rows.
        auto especie = st(
            "INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, "
            "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (:id, :n, 1, 10, 75, 750)");
        auto item = st(
            "INSERT INTO KARVO_MAT.ITEM_NOTA (SEQUENCIAL_ITEM_NOTA, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, QUANTIDADE, "
            "VALOR_UNITARIO, VALOR_TOTAL) VALUES (:id, :n, 'Serviço', 1, 750, 750)");
        auto imposto = st(
            "INSERT INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
            "CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES (:id, :n, :t, 1500, 1, 15)");
        // Clears the former row's bindings first, so a value left out of p cannot carry over from
        // the row before.
        auto run = [](hostdb::Statement& s, const hostdb::Params& p) {
            s.clearBindings();
            for (const auto& [k, v] : p) s.bind(k, v);
            s.execute();
        };
        const char* nomes[] = {"Agropecuária", "Comercial", "Transportes", "Posto", "Fazenda"};
        session->begin();
        for (int i = 0; i < kFornecedores; ++i) {
            const int id = 500000 + i;
            const QString nome = QStringLiteral("%1 %2 Ltda").arg(QString::fromUtf8(nomes[i % 5])).arg(i);
            run(*entidade, {{"id", id}, {"nome", nome}});
            run(*fornecedor, {{"id", id}, {"nome", nome}, {"cgc", QString::number(10000000000000LL + i)}});
        }
        for (int i = 0; i < kNotasEmpresa1 + kNotasEmpresa2; ++i) {
            const int id = 1000000 + i;
            const int empresa = i < kNotasEmpresa1 ? 1 : 2;
            // Cancelled is tested first: i = 4850 is a multiple of both 50 and 97 and becomes 'C'.
            // At full size company 1 gets 1200 'C' and 606 'R' notes.
            const QString situacao = i % 50 == 0 ? "C" : (i % 97 == 0 ? "R" : "F");
            run(*nota, {{"id", id}, {"e", empresa}, {"f", 500000 + i % kFornecedores}, {"d", i % 730},
                        {"sit", situacao}});
            const bool automatica = i % 3 != 0;
            // Multiplying the note's id leaves room for its rows: note 1000000 takes 2000000 and
            // 2000001, and the next starts at 2000002. The tax rows do the same by threes.
            for (int k = 0; k < 2; ++k) run(automatica ? *especie : *item, {{"id", 2 * id + k}, {"n", id}});
            const int tipos[] = {1, 7, 5};
            for (int k = 0; k < 3; ++k) run(*imposto, {{"id", 3 * id + k}, {"n", id}, {"t", tipos[k]}});
        }
        session->commit();
        // After the commit, so the planner's statistics describe the full tables.
        session->execute("ANALYZE");
    }
};

Notas& notas() {
    static Notas n;
    return n;
}

// The first screen of rows as the grid paints them.
void leTela(TF_NotaEntrada& f) {
    QApplication::processEvents();
    benchmark::DoNotOptimize(f.DBGrid1->RowValue(0, "RAZAO_SOCIAL_FORNECEDOR"));
    // A filter may leave fewer than 30 rows, hence the Eof test. First puts the cursor back, so
    // the next round starts from the top.
    for (int i = 0; i < 30 && !f.MainTable->Eof(); ++i) f.MainTable->Next();
    f.MainTable->First();
}

void BM_NotaEntradaShow(benchmark::State& state) {
    BenchDataModule module(notas().session.get());
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // A new form each round, so creation counts as well as showing; freeing it does not.
        auto* f = TForm::Create<TF_NotaEntrada>(nullptr);
        f->Show();
        leTela(*f);
        state.PauseTiming();
        f->Free();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NotaEntradaShow)->Unit(benchmark::kMillisecond);

// i must be 0 to 3, as DenseRange gives it. The order is that of the filtros array in the raw
// benchmark, so equal numbers compare equal filters.
QRadioButton* filtro(TF_NotaEntrada& f, int i) {
    QRadioButton* r[] = {f.RadioButton1, f.RadioButton2, f.RadioButton3, f.RbDenegadas};
    return r[i];
}

// Reload by filter: 0 "Serviço", 1 "Automática", 2 "Canceladas", 3 "Denegadas".
void BM_NotaEntradaFiltro(benchmark::State& state) {
    BenchDataModule module(notas().session.get());
    auto* f = TForm::Create<TF_NotaEntrada>(nullptr);
    f->Show();
    // setChecked emits no clicked signal, unlike the click() used for the ordering below; the
    // reload being timed is B_Localiza's.
    filtro(*f, int(state.range(0)))->setChecked(true);
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        f->B_Localiza->Click();
        leTela(*f);
    }
    f->Free();
}
BENCHMARK(BM_NotaEntradaFiltro)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same statement on the session, its first 30 rows read.
void BM_NotaEntradaFiltroRaw(benchmark::State& state) {
    hostdb::Session& s = *notas().session;
    const char* filtros[] = {"WHERE AUTOMATICA = 0 AND SITUACAO NOT IN ('C','R')",
                             "WHERE AUTOMATICA = 1 AND SITUACAO NOT IN ('C','R')", " WHERE SITUACAO = 'C'",
                             " WHERE SITUACAO = 'R'"};
    QString sql = QString::fromUtf8(entry_notes::sql::kMainTable);
    // If the marker were missing from kMainTable, replace would change nothing and the four cases
    // would all time the unfiltered list.
    sql.replace("/*FILTRO*/", filtros[state.range(0)]);
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        auto q = s.prepare(sql);
        q->bind("CODIGO_EMPRESA", 1);
        q->execute();
        // Up to 31 rows, as many as leTela passes over: the first and the 30 that its Next calls
        // reach.
        for (int i = 0; i < 31 && q->next(); ++i) benchmark::DoNotOptimize(q->value(3));
    }
}
BENCHMARK(BM_NotaEntradaFiltroRaw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A click on the "Fornecedor" title of the automatic notes.
void BM_NotaEntradaOrdemFornecedor(benchmark::State& state) {
    BenchDataModule module(notas().session.get());
    auto* f = TForm::Create<TF_NotaEntrada>(nullptr);
    f->Show();
    f->RadioButton2->click();
    TColumn* fornecedor = f->DBGrid1->Columns.Items(3);
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        f->CliqueTitulo(fornecedor);
        leTela(*f);
    }
    f->Free();
}
BENCHMARK(BM_NotaEntradaOrdemFornecedor)->Unit(benchmark::kMillisecond);

// The supplier look-up's word search: "Razão Social" "Iniciado" by "COMERCIAL 12",
// as the search dialog runs it over the look-up's list.
void BM_PesquisaFornecedorIniciado(benchmark::State& state) {
    BenchDataModule module(notas().session.get());
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().setText(QString::fromUtf8(
        "SELECT * FROM (SELECT F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CGC\", "
        "E.NOME \"Fantasia\" FROM KARVO_MAT.FORNECEDOR F, KARVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE)\n"
        "/* Clausula WHERE */\nWHERE Upper(\"Razão Social\") LIKE :PESQUISA_VALOR\n/* Clausula ORDER BY */\n"
        "ORDER BY \"Razão Social\""));
    int linhas = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        q.Close();
        // In capitals because the statement compares Upper of the name. Every fifth generated
        // supplier is a "Comercial", so at full size 22 of them fit: numbers 121, 126 and the
        // twenty from 1201 to 1296.
        q.ParamByName("PESQUISA_VALOR")->setAsString("COMERCIAL 12%");
        q.Open();
        // Restarted each round, so the counter shows one search and not their sum.
        linhas = 0;
        for (; !q.Eof() && linhas < 30; q.Next()) ++linhas;
    }
    state.counters["rows"] = linhas;
}
BENCHMARK(BM_PesquisaFornecedorIniciado)->Unit(benchmark::kMillisecond);

}  // namespace
