// The rancher's advances on a large payables book: 20,000 advance titles of
// 2,000 suppliers, 5,000 purchase-order advances, 10,000 links to entry
// notes. Arg 0: the pending-advances check the item dialog runs at every
// closing; arg 1: the settlement parameters dialog shown (its available list
// and work table opened).
#include "billing/settlement/advances/adiantamentos_acerto.h"
#include "billing/settlement/parameters/faturamento_detalhe_desconto.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Measures two ways of reading a rancher's advances on a synthetic payables book. A loader fills
// the demo database with suppliers, titles, advances and note links in one transaction, and the
// benchmark's argument then selects a prepared query or a full dialog. Both ask for the same
// order, supplier and company. The sizes set here also bound the random draws, so they pick only
// suppliers and titles that were inserted.
const int kFornecedores = benchTamanho(2000, 100), kTitulos = benchTamanho(20000, 1000),
          kAdiantamentosOrdem = benchTamanho(5000, 250), kVinculos = benchTamanho(10000, 500);

void carrega(hostdb::Session& s) {
    // The fixed seed repeats the same sequence in every run. The draws share one generator, so
    // adding or moving a call changes the values after it.
    std::mt19937 gerador(17);
    // Read before the transaction in a lambda, so the query is released once the ids are copied
    // out. The list must not be empty, since the draw below takes a remainder by its size.
    const QList<QVariant> ordens = [&] {
        QList<QVariant> o;
        auto q = s.prepare("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ORDEM_COMPRA_GADO");
        q->execute();
        while (q->next()) o << q->value(0);
        return o;
    }();
    const QList<QVariant> notas = [&] {
        QList<QVariant> n;
        auto q = s.prepare("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL");
        q->execute();
        while (q->next()) n << q->value(0);
        return n;
    }();
    s.begin();
    // Suppliers in head offices of ten; the demo's rancher 1002 heads one of them.
    for (int i = 0; i < kFornecedores; ++i) {
        // The first ten suppliers share a fixed head office. The others are grouped by i / 10, so
        // suppliers 30 to 39 get 90.000003/0001-00, while their own numbers stay distinct.
        const QString matriz = i < 10 ? QStringLiteral("11.222.334/0001-26")
                                      : QStringLiteral("90.%1/0001-00").arg(i / 10, 6, 10, QChar('0'));
        s.execute("INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, NOME_VENDEDOR, CGC, CGC_MATRIZ) "
                  "VALUES (:C, 'FORNECEDOR', :CGC, :M)",
                  {{"C", 50000 + i}, {"CGC", QStringLiteral("90.%1/0002-00").arg(i, 6, 10, QChar('0'))}, {"M", matriz}});
    }
    const QDate hoje = hostdb::clock::today();
    for (int i = 0; i < kTitulos; ++i) {
        const int seq = 900000 + i;
        const int fornecedor = 50000 + int(gerador() % kFornecedores);
        // One drawn date from 1 to 60 days ago fills the issue, due and DATA_BAIXA columns, and
        // the value lies between 100 and 5099.
        s.execute("INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                  "CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, DATA_BAIXA, ORIGEM, CODIGO_EMPENHO) "
                  "VALUES (:S, 1, :N, :F, :E, :E, :V, :E, 'A', 501)",
                  {{"S", seq}, {"N", QStringLiteral("BM-%1").arg(i)}, {"F", fornecedor},
                   {"E", hoje.addDays(-int(gerador() % 60) - 1)}, {"V", 100 + int(gerador() % 5000)}});
        s.execute("INSERT INTO KARVO_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) "
                  "VALUES (:S, 501, 100)",
                  {{"S", seq}});
        // The first titles become purchase-order advances and the rest supplier advances, so a
        // title is of one kind only. With 20,000 titles and 5,000 order advances, 15,000 are left
        // for the suppliers.
        if (i >= kAdiantamentosOrdem)
            s.execute("INSERT INTO KARVO_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, "
                      "SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA) VALUES (:I, :S, 1)",
                      {{"I", 900000 + i}, {"S", seq}});
        else
            s.execute("INSERT INTO KARVO_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, "
                      "ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, SEQUENCIAL_TITULO_PAGAR, VALOR, TIPO, CODIGO_BANCO, "
                      "DEDUZ_ACERTO_FINAL) VALUES (:I, :O, 501, :S, 1000, 'COMPRA', 1, 1)",
                      {{"I", 900000 + i}, {"O", ordens[int(gerador() % ordens.size())]}, {"S", seq}});
    }
    // Titles are drawn with repetition, so one may have several links and another none. If there
    // is no entry note to draw from, the note column is null.
    for (int i = 0; i < kVinculos; ++i)
        s.execute("INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, "
                  "SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, SEQUENCIAL_TITULO_PAGAR, VALOR) "
                  "VALUES (:I, :N, 501, :S, 50)",
                  {{"I", 900000 + i}, {"N", notas.isEmpty() ? QVariant() : notas[int(gerador() % notas.size())]},
                   {"S", 900000 + int(gerador() % kTitulos)}});
    s.commit();
}

void BM_AdiantamentosPendentes(benchmark::State& state) {
    benchApplication();
    QTemporaryDir dir;
    hostdb::OpenOptions o;
    o.demo = true;
    o.schemaDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/schema");
    o.demoDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/demo");
    auto session = hostdb::Session::open(dir.filePath("karvo.db"), o);
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    carrega(*session);
    BenchDataModule module(session.get());
    if (state.range(0) == 0) {
        // Prepared once outside the loop; a pass binds, executes and fetches the first row, which
        // is enough to tell whether an advance is pending.
        auto q = session->prepare(billing::adiantamentos::sqlPendentes());
        for (auto _ : state) {
            q->bind("ID_ORDEM_COMPRA_GADO", 8);
            q->bind("CODIGO_FORNECEDOR", 1002);
            q->bind("CODIGO_EMPRESA", 1);
            q->bind("DATA_ENTRADA", hostdb::clock::today());
            q->execute();
            benchmark::DoNotOptimize(q->next());
        }
    } else {
        for (auto _ : state) {
            // A new dialog in each pass, so creation counts in the time while hiding and freeing
            // do not. Its parameters are set before Show, which opens the data.
            auto* d = TForm::Create<TF_FaturamentoDetalheDesconto>(nullptr);
            d->acerto.ordem = 8;
            d->acerto.fornecedor = 1002;
            d->acerto.empresa = 1;
            d->situacao_lote = QStringLiteral("R");  // no header to read
            d->Show();
            benchmark::DoNotOptimize(d->Q_Adiantamento->RecordCount());
            state.PauseTiming();
            d->Hide();
            d->Free();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AdiantamentosPendentes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
