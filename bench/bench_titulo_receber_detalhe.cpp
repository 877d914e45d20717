// The receivable-title detail's showing on a title with 200 receipts (bank,
// cheque and invoice), 50 instructions and 30 comments, with its history,
// conversion, credit-bureau and comment tabs opened.
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

// Fills one title of 50000 with 20000 received. The receipts below bear that out: 100 by bank, 50
// by cheque and 50 by invoice, each of 100, make 20000. Change the counts and VALOR_RECEBIDO
// together.
void preencheDetalhe(hostdb::Session& s) {
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    exec("INSERT INTO KARVO.CONFIG_KARVO (ID_CONFIG_KARVO, MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1) VALUES (1, 1, 2)");
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorífico', 1)");
    exec("INSERT INTO KARVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
    exec("INSERT INTO KARVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')");
    exec("INSERT INTO KARVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (1, 'DUP', 'Duplicata')");
    exec("INSERT INTO KARVO_FIN.PARAMETROS (ID_PARAMETRO, CODIGO_EMPRESA) VALUES (1, 1)");
    exec("INSERT INTO KARVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')");
    exec("INSERT INTO KARVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
         "TIPO_EMPENHO_FINANCEIRO) VALUES (1, 'Vendas', 1, 1, 1)");
    exec("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'Cliente')");
    // The row is tied to the session's own user through USER and gives it the right to see and
    // change titles.
    exec("INSERT INTO KARVO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO) "
         "VALUES (1, USER, 1, 1)");
    // One settlement type for each kind of receipt written below; the letter serves as code,
    // description and type at once.
    for (const char* t : {"B", "C", "D"})
        exec("INSERT INTO KARVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, RECEBER, TIPO) "
             "VALUES (:t, :t, 0, 1, :t)",
             {{"t", t}});
    exec("INSERT INTO KARVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA) VALUES (1, 237, '1')");
    exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, DATA_EMISSAO, "
         "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, VALOR_RECEBIDO) "
         "VALUES (1, 1, 1, 'RD-1', 1, 1, 1, 'F', 1, TRUNC(SYSDATE) - 300, TRUNC(SYSDATE) + 5, TRUNC(SYSDATE) + 5, "
         "50000, 20000)");
    s.begin();
    // Each bank receipt shares its key with the bank movement written just before it. The dates
    // run from 299 to 200 days ago.
    for (int i = 1; i <= 100; ++i) {
        exec("INSERT INTO KARVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
             "ESPECIE, DOCUMENTO, VALOR) VALUES (:i, 1, TRUNC(SYSDATE) - :d, 'TED', :i, 100)",
             {{"i", i}, {"d", 300 - i}});
        exec("INSERT INTO KARVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, MOEDA_RECEBIMENTO, USUARIO) "
             "VALUES (:i, 1, 'B', 100, 100, TRUNC(SYSDATE) - :d, 1, 'FINANCEIRO')",
             {{"i", i}, {"d", 300 - i}});
    }
    // Cheque receipts follow from 149 to 100 days ago and invoice receipts from 99 to 50, so the
    // three kinds never share a date and a history in date order shows them one after the other.
    for (int i = 1; i <= 50; ++i) {
        exec("INSERT INTO KARVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_BANCO, NUMERO_CONTA, NUMERO_CHEQUE, VALOR) "
             "VALUES (:i, 1, '123', :i, 100)",
             {{"i", i}});
        exec("INSERT INTO KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (:i, 1, 'C', 100, 100, TRUNC(SYSDATE) - :d)",
             {{"i", i}, {"d", 150 - i}});
        // The link joins a receipt to its cheque by key, so it comes after both.
        exec("INSERT INTO KARVO_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE, "
             "SEQUENCIAL_CHEQUE_PRE) VALUES (:i, :i, :i)",
             {{"i", i}});
        exec("INSERT INTO KARVO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, OBSERVACAO) "
             "VALUES (:i, 1, 'D', 100, 100, TRUNC(SYSDATE) - :d, 'Recebido no caixa')",
             {{"i", i}, {"d", 100 - i}});
        exec("INSERT INTO KARVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ORIGEM, "
             "DESCRICAO) VALUES (:i, 1, 'M', 'Instrução')",
             {{"i", i}});
    }
    // Each comment is padded to 600 characters, to give the tab long text to load, and dated one
    // day further back than the one before.
    for (int i = 1; i <= 30; ++i)
        exec("INSERT INTO KARVO_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
             "DATA_OCORRENCIA, COMENTARIO, USUARIO) VALUES (:i, 1, SYSDATE - :i, RPAD('Cobrança ', 600, 'x'), USER)",
             {{"i", i}});
    s.commit();
}

// Times the opening of the detail and of five of its tabs as one unit. The list form is shown and
// its events are run beforehand, so its own cost stays out.
void BM_TituloReceberDetalheShow(benchmark::State& state) {
    QTemporaryDir dir;
    auto session = hostdb::Session::open(dir.filePath("karvo.db"));
    preencheDetalhe(*session);
    BenchDataModule module(session.get());
    auto* f = TForm::Create<TF_Titulo_Receber_Novo>(nullptr);
    f->Show();
    QApplication::processEvents();
    // The list's query is opened again for the title with key 1 alone. This comes before the
    // detail takes the query as its MainTable, so that the detail finds that title as the current
    // row.
    f->Q_Titulo_Receber->Close();
    f->Q_Titulo_Receber->ParamByName("CHAVE")->setValue(1);
    f->Q_Titulo_Receber->Open();
    TF_Titulo_Receber_Novo_Detalhe& e = *f->Detalhe;
    e.MainTable = f->Q_Titulo_Receber;
    quint64 comandos = 0;
    int recebimentos = 0, comentarios = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        const quint64 antes = session->statementCount();
        e.FormShow(&e);
        // Setting the page in code is followed by a direct call of the change handler, so that the
        // tab's loading surely runs. The events are processed before the next tab, which keeps
        // work posted by one tab from being skipped or mixed with the next.
        for (TTabSheet* t : {e.TabSheet2, e.TabSheet5, e.TabConversao, e.TabSerasa, e.TabSheet6}) {
            e.PageControl1->setActivePage(t);
            e.PageControl1Change(e.PageControl1);
            QApplication::processEvents();
        }
        // Covers FormShow and all five tabs; the record counts are taken after it, so any fetching
        // they cause isn't in the statement count, though it is in the time.
        comandos = session->statementCount() - antes;
        recebimentos = e.Q_Baixa->RecordCount();
        comentarios = e.Q_Comentario->RecordCount();
    }
    // The counters show the last pass. The row counts let a reader see that the tabs really loaded
    // their data: 30 comments were written, and the list's query was narrowed to one title.
    state.counters["statements"] = double(comandos);
    state.counters["receipts"] = recebimentos;
    state.counters["comments"] = comentarios;
    state.counters["titles"] = f->Q_Titulo_Receber->RecordCount();
    // The form is freed here, before the module and the session leave scope, because its queries
    // still depend on them.
    f->Free();
}
BENCHMARK(BM_TituloReceberDetalheShow)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

}  // namespace
