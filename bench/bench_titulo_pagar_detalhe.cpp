// The payable-title editor's showing on a title with 200 history rows, 50
// cost rows, 20 modality rows and 30 occurrences.
#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/history/historico_pagamento.h"
#include "payables/titles/list/titulo_pagar.h"
#include "payables/titles/receipts/recibos_pagar.h"

#include "framework/routines/clausula_in.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/dataset_pipeline.h>
#include <report/document.h>
#include <report/page.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

// Fills one payable title, key 1, worth 500000, with the rows its editor reads. The rows it refers
// to (company, currency, title kind, supplier, occurrence type) go in first, then the title, then
// the 300 rows that hang on it. The keys are fixed numbers, so it needs an empty database and can
// run only once on it.
void preencheTitulo(hostdb::Session& s) {
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    exec("INSERT INTO KARVO.CONFIG_KARVO (ID_CONFIG_KARVO, MOEDA_NACIONAL, APROVACAO_PAGAMENTO) VALUES (1, 1, 0)");
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico', 1)");
    exec("INSERT INTO KARVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
    exec("INSERT INTO KARVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (1, 'DUP', 'Duplicata')");
    exec("INSERT INTO KARVO_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'KARVO')");
    exec("INSERT INTO KARVO_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA) VALUES (1, 1)");
    exec("INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (1, 'Fornecedor')");
    exec("INSERT INTO KARVO_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO) VALUES (1, 'Ocorrência')");
    exec("INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, DATA_EMISSAO, "
         "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, SITUACAO_APROVACAO) "
         "VALUES (1, 1, 1, 'NF-1', 1, 1, 'D', 1, TRUNC(SYSDATE) - 300, TRUNC(SYSDATE) + 5, TRUNC(SYSDATE) + 5, "
         "500000, 'N')");
    s.begin();
    // The payments run from 299 days ago (i = 1) to 100 days ago (i = 200), all after the issue
    // date 300 days back. They add up to 200 x 100 = 20000, so most of the 500000 stays unpaid.
    for (int i = 1; i <= 200; ++i)
        exec("INSERT INTO KARVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, "
             "CODIGO_TIPO_BAIXA, CODIGO_INDICE, USUARIO, DATA_CRIACAO) VALUES (:i, 1, TRUNC(SYSDATE) - :d, 100, '1', "
             "1, 'FINANCEIRO', SYSDATE)",
             {{"i", i}, {"d", 300 - i}});
    // The cost rows share out the title's whole value: 50 x 10000 = 500000. Keep this when the
    // count or the value changes.
    for (int i = 1; i <= 50; ++i)
        exec("INSERT INTO KARVO_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) "
             "VALUES (1, :i, 10000)",
             {{"i", i}});
    // The modality rows add up to the title's value too: 20 x 25000 = 500000.
    for (int i = 1; i <= 20; ++i)
        exec("INSERT INTO KARVO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
             "MODALIDADE_PAGAMENTO, VALOR) VALUES (:i, 1, '03', 25000)",
             {{"i", i}});
    for (int i = 1; i <= 30; ++i)
        exec("INSERT INTO KARVO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
             "ID_OCORRENCIA_PAGAR, DATA) VALUES (:i, 1, 1, SYSDATE)",
             {{"i", i}});
    s.commit();
}

// Times the editor's FormShow alone; the database, the list form and its first showing are made
// before the loop. The locals are destroyed in reverse order: the data module detaches from the
// session, the session closes, and only then is the folder removed.
void BM_TituloPagarDetalheShow(benchmark::State& state) {
    QTemporaryDir dir;
    auto session = hostdb::Session::open(dir.filePath("karvo.db"));
    preencheTitulo(*session);
    BenchDataModule module(session.get());
    auto* f = TForm::Create<TF_Titulo_Pagar>(nullptr);
    // The global names this list form as long as it lives and is cleared after Free, so that it
    // never points to a freed form.
    F_Titulo_Pagar = f;
    f->Show();
    // Runs the events the list's showing has posted, so that they don't fall into the first timed
    // pass.
    QApplication::processEvents();
    TF_Titulo_Pagar_Detalhe& e = *f->Detalhe;
    // The editor works on the list's own query, so this must be set before FormShow is called.
    e.MainTable = f->Q_TituloPagar;
    quint64 comandos = 0;
    int historico = 0;
    for (auto _ : state) {
        // The session's counter only grows, so the difference around the call is what one showing
        // costs. Each pass overwrites the last one, and the counters report the final pass.
        const quint64 antes = session->statementCount();
        e.FormShow(&e);
        comandos = session->statementCount() - antes;
        historico = e.Historico->Q_Baixa->RecordCount();
    }
    state.counters["statements"] = double(comandos);
    state.counters["history_rows"] = historico;
    // The form goes by hand while the data module and the session are still alive, since its
    // queries use them.
    f->Free();
    F_Titulo_Pagar = nullptr;
}
BENCHMARK(BM_TituloPagarDetalheShow)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

// 1,000 selected titles of 100 payees, each paid once, laid out in layout B.
void BM_ReciboLayoutB(benchmark::State& state) {
    QTemporaryDir dir;
    auto session = hostdb::Session::open(dir.filePath("karvo.db"));
    hostdb::Session& s = *session;
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    exec("INSERT INTO KARVO.CONFIG_KARVO (ID_CONFIG_KARVO, MOEDA_NACIONAL, IMPRIME_RECIBO_PAGAR) VALUES (1, 1, 'LAYOUT_B')");
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, CGC) "
         "VALUES (1, 'Frigorífico', 'Rondonópolis', 'MT', '11222333000181')");
    exec("INSERT INTO KARVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
    exec("INSERT INTO KARVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, TIPO) VALUES ('1', 'Bancário', 1, 'B')");
    s.begin();
    // The payees differ in code and name only; the tax number is the same for all 100.
    for (int i = 1; i <= 100; ++i)
        exec("INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC) "
             "VALUES (:i, :n, 'J', '44555668000170')",
             {{"i", i}, {"n", QStringLiteral("Fornecedor %1").arg(i)}});
    // The payee is 1 + i % 100: title 1 goes to payee 2, title 99 to payee 100 and title 100 to
    // payee 1, so each payee gets ten titles. The due dates spread from today (i = 40) to 39 days
    // ahead (i = 39).
    for (int i = 1; i <= 1000; ++i) {
        exec("INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, DATA_EMISSAO, "
             "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR) VALUES (:i, 1, 1, :n, :f, 1, 'D', 1, "
             "TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) + :d, TRUNC(SYSDATE) + :d, 1000)",
             {{"i", i}, {"n", QStringLiteral("NF-%1").arg(i)}, {"f", 1 + i % 100}, {"d", i % 40}});
        // The payment takes its title's number as its own key and covers 400 of the 1000, so every
        // title is partly paid.
        exec("INSERT INTO KARVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, "
             "CODIGO_TIPO_BAIXA) VALUES (:i, :i, TRUNC(SYSDATE) - 1, 400, '1')",
             {{"i", i}});
    }
    s.commit();
    BenchDataModule module(session.get());
    auto* d = TForm::Create<TF_Titulo_Pagar_DataPagamento>(nullptr);
    int paginas = 0;
    for (auto _ : state) {
        // The selection is emptied and written again in each pass, so that keys don't pile up from
        // one pass to the next. This writing is part of the measured time.
        s.begin();
        LimpaClausulaIn(0);
        for (int i = 1; i <= 1000; ++i) InsereClausulaIn(0, QVariant(double(i)));
        s.commit();
        // Closing first makes the query run again with its parameter in every pass, instead of
        // keeping the rows of the pass before.
        d->Q_Empresa_Report->Close();
        d->Q_Empresa_Report->ParamByName("EMPRESA")->setValue(1);
        d->Q_Empresa_Report->Open();
        d->Q_Firma->Close();
        d->Q_Firma->ParamByName("EMPRESA")->setValue(1);
        d->Q_Firma->Open();
        d->AbreRecibo("LAYOUT_B");
        // A new document for each pass keeps the page count to one run. The pipeline reads
        // Q_Recibo, which AbreRecibo has just opened for the same layout, and both objects must
        // last until the layout below is done.
        report::Document doc;
        report::DataSetPipeline dados(*d->Q_Recibo);
        d->MontaRecibo(doc, dados, "LAYOUT_B");
        paginas = doc.layOut().pageCount();
    }
    state.counters["pages"] = paginas;
    d->Free();
}
BENCHMARK(BM_ReciboLayoutB)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
