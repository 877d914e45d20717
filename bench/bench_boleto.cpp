// Bank slips: 200 titles of three banks filled into one slip component and
// each written as its PDF, as a slip run makes them.
#include "receivables/slips/preenche_boleto.h"

#include "bench/bench_support.h"

#include <hostdb/hostdb.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace receivables::slips;

// Times filling and writing bank slips, 200 in a pass. Rows are generated in advance, and the bank
// row and agencies are set up once, so the loop covers the filling and the PDFs. The row index
// ties the parts together: i % 3 picks the bank here and its agency in the benchmark, so both
// tables must keep the same order. Row 4, for example, is bank 341, title 1004, due 4 days after
// row 0, with a value of 1069.40.
QVariantMap linha(int i) {
    static const QVariantMap bancos[3] = {
        {{"CODIGO_BANCO", 237}, {"CARTEIRA_IMPRESSAO", "09"}, {"CONTA_CORRENTE_DEFAULT", "0403005"},
         {"CODIGO_CEDENTE", "403005"}, {"DIGITO_CEDENTE", "2"}},
        {{"CODIGO_BANCO", 341}, {"CARTEIRA_IMPRESSAO", "109"}, {"CONTA_CORRENTE_DEFAULT", "72192"}},
        {{"CODIGO_BANCO", 756}, {"CARTEIRA_IMPRESSAO", "1"}, {"CONTA_CORRENTE_DEFAULT", "417270"},
         {"CODIGO_CEDENTE", "417270"}}};
    QVariantMap l = bancos[i % 3];
    l.insert({{"SEQUENCIAL_TITULO_RECEBER", 1000 + i},
              {"DATA_EMISSAO", QDateTime(QDate(2026, 3, 2), QTime())},
              {"DATA_VENCIMENTO", QDateTime(QDate(2026, 3, 16).addDays(i), QTime())},
              {"VALOR", 1000 + i * 17.35},
              {"NUMERO_TITULO", QStringLiteral("RC-%1/01").arg(7000 + i)},
              {"NOME_CLIENTE", QStringLiteral("Cliente %1 Ltda").arg(i)},
              {"CNPJ_CLIENTE", "12345678000195"},
              {"ENDERECO", "Rua das Palmeiras 120"},
              {"CIDADE", "Rondonópolis"},
              {"UF", "MT"},
              {"COBRANCA_REGISTRADA", 1},
              {"ESPECIE_BOLETO", "DM"},
              {"VALOR_MULTA", 20.0},
              {"DIAS_PROTESTO", 5}});
    return l;
}

void BM_BoletoPdf(benchmark::State& state) {
    benchApplication();
    QTemporaryDir dir;
    auto session = hostdb::Session::open(dir.filePath("karvo.db"));
    // Only this bank gets a message text here. Its placeholders have counterparts in the
    // VALOR_MULTA and DIAS_PROTESTO fields of each row, 20.00 and 5.
    session->execute("INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME, OBSERVACAO_BOLETO) VALUES (237, 'Bradesco', "
                     "'Após o vencimento cobrar multa de R$ <valor multa>. Protestar após <dias protesto> dias.')");
    ContextoBoleto ctx;
    ctx.DadosCedente = Registro::DeMapa({{"CEDENTE", "Frigorífico Vale Verde Ltda"}, {"CGC", "11.222.333/0001-81"}});
    // In the order of bancos: 237, 341 and 756.
    const Registro agencias[3] = {Registro::DeMapa({{"CODIGO_AGENCIA_DEFAULT", "1172"}}),
                                  Registro::DeMapa({{"CODIGO_AGENCIA_DEFAULT", "0057"}}),
                                  Registro::DeMapa({{"CODIGO_AGENCIA_DEFAULT", "4327"}})};
    std::vector<QVariantMap> linhas;
    for (int i = 0; i < 200; ++i) linhas.push_back(linha(i));
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // One component serves all 200 slips of a pass. Consecutive slips change bank, so each
        // filling has to replace the data of the one before.
        TgbTitulo b;
        for (int i = 0; i < 200; ++i) {
            ctx.NumeroBoletoTitulo = QString::number(100 + i);
            ctx.AgenciaBoleto = agencias[i % 3];
            PreencheBoleto(*session, b, Registro::DeMapa(linhas[i]), ctx);
            const QString pdf = b.GerarPDF("X", "M");
            // Removing the file is kept out of the time, and it stops 200 files from piling up in
            // each pass.
            state.PauseTiming();
            QFile::remove(pdf);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_BoletoPdf)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(1))->Repetitions(benchVezes(3));

}  // namespace
