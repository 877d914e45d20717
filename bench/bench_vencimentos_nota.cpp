// The advance titles offered to an entry note on a large payables book:
// 100,000 payable titles, 3,000 of them advances of the note supplier's
// group, each used in part by an earlier note's due-date row. The offer is
// opened and read to its end with its open values.
#include "entry_notes/due_dates/vencimentos_nota.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <QTemporaryDir>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kTitulos = 100000, kAdiantamentosGrupo = 3000, kFornecedores = 500;

void carrega(hostdb::Session& s) {
    std::mt19937 gerador(41);
    s.begin();
    // The note supplier's group: ten branches of one head office; the others in groups of five.
    for (int i = 0; i < kFornecedores; ++i) {
        const QString matriz = i < 10 ? QStringLiteral("55.666.779/0001-70")
                                      : QStringLiteral("70.%1/0001-00").arg(i / 5, 6, 10, QChar('0'));
        s.execute("INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, NOME_VENDEDOR, RAZAO_SOCIAL, CGC, CGC_MATRIZ) "
                  "VALUES (:C, 'FORNECEDOR', 'FORNECEDOR', :CGC, :M)",
                  {{"C", 60000 + i}, {"CGC", QStringLiteral("70.%1/0002-00").arg(i, 6, 10, QChar('0'))}, {"M", matriz}});
    }
    const QDate hoje = hostdb::clock::today();
    const char* const origens[] = {"M", "D", "A", "T", "P"};
    for (int i = 0; i < kTitulos; ++i) {
        const int seq = 800000 + i;
        const bool grupo = i < kAdiantamentosGrupo;
        const int fornecedor = grupo ? 60000 + int(gerador() % 10) : 60010 + int(gerador() % (kFornecedores - 10));
        s.execute("INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                  "CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA) "
                  "VALUES (:S, 1, :N, :F, :E, :E, :V, :O, :NOTA)",
                  {{"S", seq}, {"N", QStringLiteral("BV-%1").arg(i)}, {"F", fornecedor},
                   {"E", hoje.addDays(-int(gerador() % 90))}, {"V", 1000 + int(gerador() % 5000)},
                   {"O", grupo ? "A" : origens[gerador() % 5]}, {"NOTA", grupo ? QVariant(1) : QVariant()}});
        if (grupo) {
            s.execute("INSERT INTO KARVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, "
                      "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (1, :F, :S, 500)",
                      {{"F", fornecedor}, {"S", seq}});
            s.execute("INSERT INTO KARVO_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, "
                      "SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA) VALUES (:I, :S, 1)",
                      {{"I", 800000 + i}, {"S", seq}});
        }
    }
    s.commit();
}

void BM_TituloAdiantamentoOferta(benchmark::State& state) {
    QTemporaryDir dir;
    auto session = benchDemoSession(dir);
    carrega(*session);
    auto q = session->prepare(entry_notes::vencimentos::SqlTitulosAdiantamento());
    int linhas = 0;
    for (auto _ : state) {
        q->bind("CGC", QStringLiteral("70.000003/0002-00"));
        q->bind("CODIGO_EMPRESA", 1);
        q->execute();
        linhas = 0;
        double aberto = 0;
        while (q->next()) {
            ++linhas;
            aberto += q->value(10).toDouble();
        }
        benchmark::DoNotOptimize(aberto);
    }
    state.counters["rows"] = linhas;
}
BENCHMARK(BM_TituloAdiantamentoOferta)->Unit(benchmark::kMillisecond);

}  // namespace
