// A payable title's instalments and attachments: 120 instalments of a title
// with 5 cost rows, each written with its cost copy; a 20 MB attachment read
// from the database and written to its private copy.
#include "payables/titles/attachments/anexos_titulo.h"
#include "payables/titles/instalments/parcelas_titulo.h"

#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Gives a session on a new database in the caller's folder, holding title 900000 and its cost
// rows. The caller must declare the folder before the session, so that the session closes before
// the folder is removed.
std::unique_ptr<hostdb::Session> base(QTemporaryDir& dir) {
    auto s = hostdb::Session::open(dir.filePath("karvo.db"));
    s->execute("INSERT INTO KARVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, "
               "OBRIGATORIO_RATEIO_CUSTO_PAGAR) VALUES (1, 'RAT', 'Rateio', 1)");
    s->execute("INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
               "NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, DATA_EMISSAO, "
               "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR) "
               "VALUES (900000, 1, 1, 'B-1/120', 10, 1, 'D', TRUNC(SYSDATE), TRUNC(SYSDATE), TRUNC(SYSDATE), 1000)");
    // Five rows of 200 make up the title's 1000, on the codes 4001 to 4005.
    for (int i = 1; i <= 5; ++i)
        s->execute("INSERT INTO KARVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                   "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (:I, 900000, 4000 + :I, 10, 200)",
                   {{"I", i}});
    return s;
}

void BM_GerarParcelas(benchmark::State& state) {
    QTemporaryDir dir;
    auto s = base(dir);
    payables::PedidoParcelas p;
    p.quantidade = 120;
    p.modo = payables::ModoVencimento::DiaFixo;
    // The 31st is a day that February and four other months don't have, so a fixed day has to cope
    // with short months.
    p.inicio = QDate(2027, 1, 31);
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        const auto r = payables::GeraParcelas(*s, 900000, p);
        if (r.criadas != 120) state.SkipWithError("not every instalment was made");
        // The clean-up stays outside the measured time. It leaves only title 900000 and its costs,
        // so each pass starts with the same number of titles; the costs go before the titles they
        // point to.
        state.PauseTiming();
        s->execute("DELETE FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> 900000");
        s->execute("DELETE FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> 900000");
        state.ResumeTiming();
    }
}
// No fixed count here: the library chooses how many passes to run, which works because each one
// clears up after itself.
BENCHMARK(BM_GerarParcelas)->Unit(benchmark::kMillisecond);

void BM_AnexoAbre(benchmark::State& state) {
    QTemporaryDir dir;
    auto s = base(dir);
    QByteArray conteudo(20 * 1024 * 1024, '\0');
    // The product alone repeats every 256 bytes; the shifted part adds 1 every 2048 bytes, so
    // neighbouring blocks differ: byte 0 is 0 and byte 2048 is 1. At 20 MB, i * 31 still fits an
    // int.
    for (int i = 0; i < conteudo.size(); ++i) conteudo[i] = char(i * 31 + (i >> 11));
    s->execute("INSERT INTO KARVO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
               "NOME_ARQUIVO, ARQUIVO) VALUES (1, 900000, 'Digitalização', 'C:\\scan\\nota.pdf', :A)",
               {{"A", conteudo}});
    payables::PastaAnexos pasta;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        const QString copia = pasta.copia(*s, payables::OrigemAnexo::Titulo, 1);
        // Only the size is compared, which keeps the check cheap; the content isn't read back.
        if (QFileInfo(copia).size() != conteudo.size()) state.SkipWithError("the copy is not whole");
    }
    state.SetBytesProcessed(state.iterations() * conteudo.size());
}
BENCHMARK(BM_AnexoAbre)->Unit(benchmark::kMillisecond);

}  // namespace
