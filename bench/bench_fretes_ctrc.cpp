// Freight bills on a plant of 50,000 bills over ten companies and five
// months: one company's month of 3,000 bills listed with every join.
#include "bench/bench_support.h"
#include "shipments/freight/rules/fretes_ctrc_regras.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Times the freight bill listing for one company and the current month within a much larger table.
// preenche writes the companies, the entities, the cities and the bills; arquivoDaPlanta runs it
// once and keeps the path of the resulting file. The benchmark opens that file, and each pass
// prepares the query, binds the filters and reads every column of every row. Filling and reading
// take their dates from the same clock, so the listed month matches the data.
constexpr int kFretes = 50000;
constexpr int kFretesMes = 3000;  // company 1, this month

void preenche(hostdb::Session& s) {
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    s.begin();
    for (int e = 1; e <= 10; ++e) {
        exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (:e, :n, :c)",
             {{"e", e}, {"n", QStringLiteral("Empresa %1").arg(e)}, {"c", QStringLiteral("11.222.333/00%1-81").arg(e, 2, 10, QLatin1Char('0'))}});
        exec("INSERT INTO KARVO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (:e)", {{"e", e}});
    }
    for (int i = 1; i <= 200; ++i)
        exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, ENDERECO, NUMERO, CIDADE, UF) "
             "VALUES (:i, :i, :n, '61.222.333/0001-50', 'RUA DAS FLORES', '100', 'CUIABA', 'MT')",
             {{"i", i}, {"n", QStringLiteral("CLIENTE %1 ALIMENTOS LTDA").arg(i)}});
    for (int c = 1; c <= 20; ++c)
        exec("INSERT INTO KARVO_FIN.CIDADE (CODIGO_CIDADE, NOME, UF) VALUES (:c, :n, 'MT')",
             {{"c", c}, {"n", QStringLiteral("CIDADE %1").arg(c)}});
    exec("INSERT INTO KARVO_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO) VALUES (1, 'CARNE BOVINA')");
    exec("INSERT INTO KARVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA) VALUES (1, 'CAMINHAO BAU FRIGORIFICO', 'QBC2E45')");
    auto f = s.prepare(
        "INSERT INTO KARVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, NUMERO_CTRC, CODIGO_EMPRESA, DATA_EMISSAO, QUEMPAGA, SITUACAO, "
        "ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, ID_NATUREZA_CARGA, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, "
        "ID_CIDADE_PLACA, CODIGO_VEICULO, PESO_FRETE, VALOR_SUBTOTAL, BASE_CALCULO, VALOR_TOTAL, UNIDADE_MEDIDA) "
        "VALUES (:i, :i, :e, :d, MOD(:i, 2), :s, :r, :t, 1, :c1, :c2, :c1, 1, 1500, 150, 150, 150, 1)");
    const QDateTime hoje(hostdb::clock::today(), QTime());
    const char* situacoes[] = {"P", "I", "I", "C"};
    // The first 3,000 bills go to company 1 dated today, the others to companies 2 to 10 dated 31
    // to 150 days back. Bill 3001 has 3001 % 9 = 4 and 3001 % 120 = 1, so company 6, 32 days ago.
    // Going back at least 31 days always leaves the current month.
    for (int i = 1; i <= kFretes; ++i) {
        const bool doMes = i <= kFretesMes;
        f->bind("i", i);
        f->bind("e", doMes ? 1 : 2 + i % 9);
        f->bind("d", doMes ? hoje : hoje.addDays(-31 - i % 120));
        f->bind("s", situacoes[i % 4]);
        f->bind("r", 1 + i % 200);
        // 7 shares no factor with 200, so the recipients still cover all 200 entities but in
        // another order than the senders: bill 1 goes from entity 2 to entity 8. The 3 does the
        // same for the 20 cities.
        f->bind("t", 1 + (i * 7) % 200);
        f->bind("c1", 1 + i % 20);
        f->bind("c2", 1 + (i * 3) % 20);
        f->execute();
    }
    f.reset();
    s.commit();
}

const QString& arquivoDaPlanta() {
    // A static local, so the 50,000 rows are written on the first call only. Callers share the
    // file and must leave its rows as they are.
    static const QString arquivo = benchBancoPreenchido(preenche);
    return arquivo;
}

void BM_FretesCTRC(benchmark::State& state) {
    auto s = hostdb::Session::open(arquivoDaPlanta());
    const QDateTime hoje(hostdb::clock::today(), QTime());
    int linhas = 0;
    for (auto _ : state) {
        // Prepared inside the loop, so the timing includes preparing the statement.
        auto q = s->prepare(shipments::SqlFretes());
        q->bind("EMPRESA", 1);
        q->bind("PENDENTES", "P");
        q->bind("IMPRESSOS", "I");
        q->bind("CANCELADOS", "C");
        // An invalid QTime gives midnight, as in the stored dates. This month's bills therefore
        // fall exactly on DATA_FINAL. With all three situations bound, none of the 3,000 is
        // filtered out by its state.
        q->bind("DATA_INICIAL", QDateTime(QDate(hoje.date().year(), hoje.date().month(), 1), QTime()));
        q->bind("DATA_FINAL", hoje);
        q->execute();
        linhas = 0;
        while (q->next()) {
            // Fetches each value and keeps the compiler from dropping the read as unused.
            for (int c = 0; c < q->columnCount(); ++c) benchmark::DoNotOptimize(q->value(c));
            ++linhas;
        }
    }
    state.counters["rows"] = linhas;
}
BENCHMARK(BM_FretesCTRC)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

}  // namespace
