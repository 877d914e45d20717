// Instructions for many titles: a "Favorecido" "Contendo" search over 20,000
// open titles, every row fetched, and a confirmation of 500 instruction rows.
#include "bench/bench_curto.h"
#include "receivables/instructions_batch/instrucoes_lote.h"

#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

namespace lote = receivables::lote;

// Sets up one species, one instruction, 500 clients and the asked number of titles. The directory
// is declared before the session, so the database is closed before its folder is removed.
struct Base {
    explicit Base(int titulos) {
        session = hostdb::Session::open(dir.filePath("karvo.db"));
        auto& s = *session;
        s.execute("INSERT INTO KARVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
                  "VALUES (1, 'DUP', 'Duplicata')");
        // Code 6 is the instruction that BM_InstrucaoConfirma puts on its lines.
        s.execute("INSERT INTO KARVO_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, "
                  "TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (6, 'Protestar', 1, 'C', 0)");
        s.begin();
        for (int i = 1; i <= 500; ++i)
            s.execute("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (:i, :n)",
                      {{"i", i}, {"n", QStringLiteral("CLIENTE %1 ALIMENTOS LTDA").arg(i)}});
        // One prepared statement serves all the titles and only its bindings change, which keeps a
        // set-up of 20,000 rows short.
        auto ins = s.prepare(
            "INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, VALOR) "
            "VALUES (:K, 1, 1, :N, :C, 1, 'F', TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) + 30, :V)");
        for (int i = 1; i <= titulos; ++i) {
            ins->bind("K", i);
            ins->bind("N", QStringLiteral("NF-%1/1").arg(i));
            // The remainder keeps the client within the 500 inserted above: title 499 goes to
            // client 500 and title 500 back to client 1.
            ins->bind("C", 1 + i % 500);
            ins->bind("V", 100 + i % 997);
            ins->execute();
        }
        // The statement is released before the commit, so it is no longer held when the
        // transaction ends.
        ins.reset();
        s.commit();
    }
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
};

void BM_InstrucaoPesquisa(benchmark::State& state) {
    Base b(20000);
    // Eleven client names contain this text, number 7 and numbers 70 to 79. With 20,000 titles
    // over 500 clients each has 40, so 440 titles belong to them. Titles 1 to 3, passed below as
    // listed, belong to clients 2 to 4 and are not among these.
    const lote::Condicao c = lote::CondicaoPesquisa(lote::CamposTitulo(), "Favorecido", "Contendo", "CLIENTE 7");
    const QString sql = lote::SqlSemListados(lote::SqlPesquisa(lote::SqlTitulos(lote::Periodo::Nenhum), c.sql), {1, 2, 3});
    int linhas = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        auto q = b.session->prepare(sql);
        q->bind("empresa", 0);
        q->bind("codigo_empresa_local", 0);
        // The condition brings its own parameters by name; they must be bound beside the two fixed
        // ones before the query runs.
        for (const auto& [k, v] : c.params) q->bind(k, v);
        q->execute();
        // Reset in each pass, so that the counter shows the rows of one search and not the sum of
        // all passes.
        linhas = 0;
        while (q->next()) ++linhas;
    }
    state.counters["rows"] = linhas;
}
BENCHMARK(BM_InstrucaoPesquisa)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

void BM_InstrucaoConfirma(benchmark::State& state) {
    // 500 titles give each of the 500 lines below a title of its own, since both are numbered from
    // 1.
    Base b(500);
    std::vector<lote::LinhaInstrucao> linhas;
    for (int i = 1; i <= 500; ++i) {
        lote::LinhaInstrucao l;
        l.titulo = i;
        l.codigo = 6;
        l.data = QDate(2026, 12, 28);
        l.complemento = "5 dias";
        l.observacao = ".";
        linhas.push_back(l);
    }
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) lote::Confirma(*b.session, linhas);
}
BENCHMARK(BM_InstrucaoConfirma)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
