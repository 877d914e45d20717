// The cattle-purchase waybill over 1,000 purchase orders of one day: the
// main query opened and the report laid out (every order's sub-reports
// reopened), as "&Visualiza" does before the preview shows.
#include "waybill_report/romaneio_compra_gado.h"

#include <hostdb/hostdb.h>
#include <ui/dbcontrols.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {


// One date serves as slaughter, settlement and occurrence date of each order and as both ends of
// the screen's date range, so the report covers the whole fill. Changing it in only one of those
// places would leave the report with nothing to lay out.
const QDate kDia{2024, 5, 10};

// Fills the tables the report reads, parents before the rows that refer to them. The single rows
// go in first, outside the transaction; the orders and their dependants then go in under one begin
// and commit. The ids are fixed or derived from the order number, so a second call on the same
// database would repeat them.
void preenche(hostdb::Session& s, int ordens) {
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Vale Verde Ltda')");
    exec("INSERT INTO KARVO_PEC.PARAMETROS (CODIGO_EMPRESA, DESCRICAO_FUNRURAL) VALUES (1, 'Funrural')");
    exec("INSERT INTO KARVO_FIN.CIDADE (CODIGO_CIDADE, NOME, UF) VALUES (1, 'Guiratinga', 'MT')");
    exec("INSERT INTO KARVO_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('78760-000', 1)");
    exec("INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO) VALUES (1, 'Boi', 'M')");
    exec("INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO) VALUES (2, 'Vaca', 'F')");
    exec(
        "INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO) "
        "VALUES (1, 'Boi Gordo', 1)");
    exec(
        "INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO) "
        "VALUES (2, 'Vaca Gorda', 2)");
    exec("INSERT INTO KARVO_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA) VALUES (1, 'Castrado', 'C')");
    exec(
        "INSERT INTO KARVO_PEC.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, PERCENTUAL_PRECO_PAGO) VALUES (1, 'C', 1.5)");
    exec(
        "INSERT INTO KARVO_PEC.OCORRENCIA (CODIGO_OCORRENCIA, DESCRICAO, TIPO, INCIDE_CUSTO_FRETE) VALUES (1, 'Frete', 'D', 1)");
    exec(
        "INSERT INTO KARVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) VALUES (1, 'Transportes Cerrado')");
    exec("INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil S.A.')");
    s.begin();
    for (int i = 1; i <= ordens; ++i) {
        // Orders share 50 ranchers (1000 to 1049) and 5 agents (5000 to 5004). Order 50 gets
        // rancher 1000 and order 51 gets 1001, the one order 1 already had.
        const int rancher = 1000 + i % 50, agent = 5000 + i % 5;
        // The first 50 orders meet each remainder of i % 50 once, so each rancher is inserted once
        // and before the order that names it. Odd ids become type F, even ones J.
        if (i <= 50) {
            exec(
                "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ) "
                "VALUES (:i, :i, :n, :t, '12345678909')",
                {{"i", rancher}, {"n", QStringLiteral("Pecuarista %1").arg(rancher)}, {"t", i % 2 ? "F" : "J"}});
            exec(
                "INSERT INTO KARVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP) "
                "VALUES (:i, :i, 'Fazenda', '78760-000')",
                {{"i", rancher}});
            exec(
                "INSERT INTO KARVO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                "CODIGO_BANCO, AGENCIA, CONTA, TIPO_CONTA, NOME) VALUES (:i, :i, 1, '1234', '98765', 1, 'Titular')",
                {{"i", rancher}});
        }
        // The same holds for the agents: orders 1 to 5 create 5001 to 5004 and 5000, and later
        // orders reuse them.
        if (i <= 5) {
            exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (:i, :i, 'Assessor')",
                 {{"i", agent}});
            exec("INSERT INTO KARVO_PEC.ASSESSOR_PECUARIO (ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES (:i, 1)",
                 {{"i", agent}});
        }
        // Every third order has PESO_MORTO 0 and a mix of weight types. Order 3 gets price lines
        // V, V, M, M; order 4 gets four M lines.
        const bool vivo = i % 3 == 0;
        exec(
            "INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA_ABATE, TIPO_ABATE, "
            "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE_ACESSOR, PESO_MORTO) "
            "VALUES (:o, 1, :d, 'P', :p, :p, :a, :m)",
            {{"o", i}, {"d", kDia}, {"p", rancher}, {"a", agent}, {"m", vivo ? 0 : 1}});
        exec("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE) VALUES (:o, :o, 1)",
             {{"o", i}});
        exec(
            "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA_ACERTO, VALOR_BRUTO, VALOR_FUNRURAL) "
            "VALUES (:o, :o, :d, 90000, 1350)",
            {{"o", i}, {"d", kDia}});
        exec("INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (:o, :o, :o)",
             {{"o", i}});
        // Four price lines per order, numbered i * 10 + l: order 7 takes 70 to 73, clear of order
        // 8's 80. Classifications alternate 1, 2, 1, 2 and the unit prices run 280, 285, 290, 295.
        for (int l = 0; l < 4; ++l) {
            const char* tipo = vivo && l < 2 ? "V" : "M";
            exec(
                "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_CLASSIFICACAO_PESAGEM, "
                "ID_TIPIFICACAO_GADO, TIPO_PESO, QUANTIDADE, PESO, PESO_LIQUIDO, VALOR_UNITARIO) "
                "VALUES (:i, :o, :c, 1, :t, 10, 4500, 4365, :v)",
                {{"i", i * 10 + l}, {"o", i}, {"c", 1 + l % 2}, {"t", tipo}, {"v", 280 + l * 5}});
        }
        exec(
            "INSERT INTO KARVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
            "SEQUENCIAL_TRANSPORTADORA, VALOR_FRETE) VALUES (:o, :o, 1, 1500)",
            {{"o", i}});
        exec(
            "INSERT INTO KARVO_PEC.OCORRENCIA_ACERTO (ID_OCORRENCIA_ACERTO, ID_ACERTO, CODIGO_OCORRENCIA, DATA, VALOR) "
            "VALUES (:o, :o, 1, :d, 200)",
            {{"o", i}, {"d", kDia}});
        // Two titles of 44000 per order, due 15 and 30 days after kDia. Ids i * 2 + t never meet:
        // order 1 takes 2 and 3, order 2 takes 4 and 5. The payment row below reuses the title's
        // id as its own key, and needs the title to exist first.
        for (int t = 0; t < 2; ++t) {
            exec(
                "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) "
                "VALUES (:i, :n, :d, 44000)",
                {{"i", i * 2 + t},
                 {"n", QStringLiteral("T-%1/%2").arg(i).arg(t + 1)},
                 {"d", kDia.addDays(15 * (t + 1))}});
            exec(
                "INSERT INTO KARVO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, "
                "SEQUENCIAL_TITULO_PAGAR) VALUES (:i, :o, :i)",
                {{"i", i * 2 + t}, {"o", i}});
        }
    }
    s.commit();
}

// Only the loop is timed; opening the database, the fill and the creation of the form come before
// it. The locals are destroyed in reverse order, so the module goes before the session it points
// to, and the session before the directory holding its file.
void BM_WaybillReport(benchmark::State& state) {
    benchApplication();
    const int ordens = int(state.range(0));
    QTemporaryDir dir;
    auto session = hostdb::Session::open(dir.filePath("karvo.db"));
    preenche(*session, ordens);
    BenchDataModule module(session.get());
    auto* form = TForm::Create<TF_Romaneio_Compra_Gado>(nullptr);
    form->Show();
    // Company 1 is the one preenche gives every order, so the filters select all of them.
    form->DBLookupComboBox1->setKeyValue(1);
    form->AdrockDateTimeEdit1->setDate(kDia);
    form->AdrockDateTimeEdit2->setDate(kDia);
    form->chkContasBancarias->setChecked(true);
    int pages = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // A false result marks the run as failed, so no time is reported for a report that was
        // never prepared.
        if (!form->PreparaRelatorio()) state.SkipWithError("no report");
        // The layout is part of the measured work. The page count is overwritten in each
        // iteration, and the last one becomes the counter.
        pages = form->Relatorio.layOut().pageCount();
    }
    state.counters["pages"] = pages;
    // The form is freed by hand while the data module and the session still exist; it has no owner
    // to do it.
    form->Free();
}
// The argument 1000 reaches the function as state.range(0), the number of orders to create.
BENCHMARK(BM_WaybillReport)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
