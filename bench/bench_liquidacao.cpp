// The settlement screen: a client with 2,000 open titles listed (fine,
// interest and updated value per title at the base date), and a month of
// 5,000 settlements (invoice receipts and bank movements) on "Títulos
// Liquidados", every row fetched.
#include "receivables/settlement/recebimento_titulo.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Titles and settlements share one numbering: 1 to titulos are client 1's open titles, and the
// next baixas numbers are client 2's settled ones. With 2,000 and 5,000 the second group runs from
// 2001 to 7000. The lookup rows go in first because the later rows carry their codes.
void preenche(hostdb::Session& s, int titulos, int baixas) {
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico', 1)");
    exec("INSERT INTO KARVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (1, 'DUP', 'Duplicata')");
    exec("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'CLIENTE ALIMENTOS LTDA')");
    exec("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (2, 'OUTRO CLIENTE LTDA')");
    exec("INSERT INTO KARVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, RECEBER, TIPO) VALUES ('11', 'Banco', 1, 'B')");
    exec("INSERT INTO KARVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, RECEBER, TIPO) VALUES ('13', 'A Vista', 1, 'D')");
    // Both settlement types are linked to the session's own user; the receipts below use these
    // same two codes, '11' for bank movements and '13' for invoice receipts.
    exec("INSERT INTO KARVO_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES ('11', USER)");
    exec("INSERT INTO KARVO_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES ('13', USER)");
    exec("INSERT INTO KARVO_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO) VALUES (1, 'Recebimento')");
    // One transaction takes in all titles and settlements, so the thousands of inserts do not each
    // pay for a commit.
    s.begin();
    auto ins = s.prepare(
        "INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, "
        "VALOR_RECEBIDO, MULTA, MORA_DIARIA, ABATIMENTO) "
        "VALUES (:K, 1, 1, :N, :C, 1, TRUNC(SYSDATE) - 60, TRUNC(SYSDATE) + :D, :V, 0, 2, 0.5, 0)");
    // The client's open titles, then the other client's titles settled in the month.
    for (int i = 1; i <= titulos + baixas; ++i) {
        ins->bind("K", i);
        ins->bind("N", QStringLiteral("DP-%1").arg(i));
        ins->bind("C", i <= titulos ? 1 : 2);
        // Mixes titles due later with overdue ones. Odd numbers fall between 14 days ago and 30
        // days ahead, even ones between 28 days ago and today: title 1 is due in 29 days, title 2
        // was due 2 days ago.
        ins->bind("D", i % 2 ? 30 - i % 45 : -(i % 30));
        ins->bind("V", 100 + i % 997);
        ins->execute();
    }
    ins.reset();
    // The value is bound once under its name and fills both the gross and the net column, so the
    // two are equal.
    auto fatura = s.prepare("INSERT INTO KARVO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
                            "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (:T, '13', :V, :V, TRUNC(SYSDATE) - :D)");
    auto mov = s.prepare("INSERT INTO KARVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, DOCUMENTO, "
                         "CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, ORIGEM, VALOR) "
                         "VALUES (:M, TRUNC(SYSDATE) - :D, :M, 1, 'DEP', 'R', :V)");
    auto rt = s.prepare("INSERT INTO KARVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
                        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (:M, :T, '11', :V, :V, TRUNC(SYSDATE) - :D)");
    // Starts after the last open title, so client 1's titles get no settlement.
    for (int i = titulos + 1; i <= titulos + baixas; ++i) {
        // Gives 0 to 27 days back, which keeps each settlement inside the 30-day period that
        // BM_TitulosLiquidados asks for.
        const int dia = i % 28;
        // The same formula as the title's own value, so each title is settled in full: title 2001
        // is worth 100 + 2001 % 997 = 107 and receives 107.
        const double valor = 100 + i % 997;
        // Odd titles get a single invoice receipt; even ones get a bank movement and the row that
        // ties it to the title. Of 5,000 settlements each kind makes up half.
        if (i % 2) {
            for (auto& [n, v] : hostdb::Params{{"T", i}, {"V", valor}, {"D", dia}}) fatura->bind(n, v);
            fatura->execute();
        } else {
            // The movement goes in before the row that refers to it. Both use the title's number
            // as key, so title 2002 is settled by movement 2002.
            for (auto& [n, v] : hostdb::Params{{"M", i}, {"V", valor}, {"D", dia}}) mov->bind(n, v);
            mov->execute();
            for (auto& [n, v] : hostdb::Params{{"M", i}, {"T", i}, {"V", valor}, {"D", dia}}) rt->bind(n, v);
            rt->execute();
        }
    }
    // All three statements are released before the commit that ends the transaction.
    fatura.reset();
    mov.reset();
    rt.reset();
    s.commit();
    exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
}

// The database is filled before the module and the form are made. The destructor's body frees the
// form while the module and the session still live; then the members go in reverse order, the
// directory last.
struct Tela {
    Tela() {
        session = hostdb::Session::open(dir.filePath("karvo.db"));
        preenche(*session, 2000, 5000);
        module = std::make_unique<BenchDataModule>(session.get());
        f = TForm::Create<TF_Recebimento_Titulo>(nullptr);
        f->Show();
    }
    ~Tela() { f->Free(); }
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<BenchDataModule> module;
    TF_Recebimento_Titulo* f = nullptr;
};

void BM_TitulosAbertos(benchmark::State& state) {
    Tela t;
    int linhas = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        t.f->ComboBox1->setItemIndex(2);
        // The handler is called by hand once the index is set, so that the screen has taken up the
        // choice before the fields below are filled.
        t.f->ComboBox1Change(t.f->ComboBox1);
        t.f->Edit2->setText("1");
        t.f->Edit_Mes->setText("0");
        t.f->b_executa->Click();
        // Asking for the count inside the loop keeps the fetching of the rows within the timing.
        linhas = t.f->Q_Titulo_Aberto->RecordCount();
    }
    state.counters["titulos"] = linhas;
}
BENCHMARK(BM_TitulosAbertos)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

void BM_TitulosLiquidados(benchmark::State& state) {
    Tela t;
    // Today comes from the database because preenche dates its rows by SYSDATE; the period then
    // fits the data whatever the program's own clock says.
    const QDate hoje = t.session->scalar("SELECT TRUNC(SYSDATE) FROM DUAL").toDateTime().date();
    t.f->AdrockDateTimeEdit1->setDate(hoje.addDays(-30));
    t.f->AdrockDateTimeEdit2->setDate(hoje);
    // The change of page happens once, before the loop, so only the search itself is timed.
    t.f->PageControl1->setActivePage(t.f->TabSheet2);
    t.f->PageControl1Change(t.f->PageControl1);
    int linhas = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        t.f->SpeedButton1->Click();
        linhas = t.f->Q_Baixa->RecordCount();
    }
    state.counters["baixas"] = linhas;
}
BENCHMARK(BM_TitulosLiquidados)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
