// The traceability document of one sales order of 2,000 boxes from 200
// production tables, whose deboning took 1,000 carcass quarters (five
// weighings a table): the objects built from the database, and the XML.
#include "bench/bench_support.h"
#include "integrations/safetrace/monta_dados_safe_trace.h"

#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// The boxes and quarters are spread evenly over the tables: 2000 / 200 gives ten boxes a table and
// 1000 / 200 five quarters. Keep them divisible if one of them changes.
constexpr int kCaixas = 2000;
constexpr int kTabelas = 200;
constexpr int kQuarteios = 1000;

// Fills one chain from box to farm: a box names its production table, the table's production order
// has deboning weighings, each weighing points to a quarter's entry, the quarter to its slaughter
// record, and that to the lot, the purchase order and the rural property. Rows are inserted before
// those that refer to them, in one transaction.
void preenche(hostdb::Session& s) {
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    s.begin();
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, SIF, UF, CIDADE) "
         "VALUES (1, 'Frigorífico', 'FRIG', '11.222.333/0001-81', '1480', 'MT', 'Rondonópolis')");
    exec("INSERT INTO KARVO_VEN.PARAMETROS (CODIGO_EMPRESA, INTEGRA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE) "
         "VALUES (1, 1, 'qualidade@plant.example')");
    exec("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, CGC, ATIVO_SAFE_TRACE) VALUES (1, '61.585.865/0001-51', 1)");
    exec("INSERT INTO KARVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES (1, 1, SYSDATE)");
    exec("INSERT INTO KARVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
         "SEQUENCIAL_ROMANEIO) VALUES (1, 1, 70001, 1, 1)");
    exec("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, NOTA_SAIDA) "
         "VALUES (1, 1, 1, 9001)");
    exec("INSERT INTO KARVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_BARRA) "
         "VALUES (1, 'CX', 'Picanha bovina resfriada rastreada', '7891480000015')");
    exec("INSERT INTO KARVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
         "VALUES (1, 1, 1)");
    exec("INSERT INTO KARVO_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (1, 'Traseiro')");
    exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) "
         "VALUES (1, 1, 'João Batista Moreira', '123.456.789-09')");
    exec("INSERT INTO KARVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, NUMERO_CAR) "
         "VALUES (1, 1, 'Fazenda Boa Vista', 'MT-1')");
    exec("INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_PROPRIEDADE_RURAL, "
         "ID_ENTIDADE_PROPRIETARIO) VALUES (1, 1, 1, 1)");
    exec("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, DATA, SEQUENCIA) "
         "VALUES (1, 1, 1, SYSDATE - 4, 1)");
    exec("INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, 'Mediana')");
    for (int t = 1; t <= kTabelas; ++t) {
        exec("INSERT INTO KARVO_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_FAMILIA) VALUES (:t, 1, 1)",
             {{"t", t}});
        // The production order takes the id of its table, so a single number from 1 to 200 can
        // stand for either in the rows below.
        exec("INSERT INTO KARVO_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, CODIGO_EMPRESA, DATA_ABATE, SIF) "
             "VALUES (:t, :t, 1, SYSDATE - 3, '1480')",
             {{"t", t}});
    }
    // The two statements run 2,000 times each, so they are prepared once and only their values are
    // bound again.
    auto caixa = s.prepare(
        "INSERT INTO KARVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, "
        "DATA_PRODUCAO, ID_TABELA_PCP, CODIGO_SIF, DATA_ABATE) VALUES (:i, 1, :n, 20.5, SYSDATE - 2, :t, '1480', "
        "SYSDATE - 4)");
    auto lote = s.prepare("INSERT INTO KARVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                          "SEQUENCIAL_PRODUTO, PESO, ID_LOTE_ENTRADA) VALUES (:i, 1, 1, :p, :i)");
    for (int i = 1; i <= kCaixas; ++i) {
        caixa->bind("i", i);
        // Twelve digits with leading zeros, so box 1 is 000000000001 and each box has a number of
        // its own.
        caixa->bind("n", QStringLiteral("%1").arg(i, 12, 10, QLatin1Char('0')));
        // Box 199 goes to table 200 and box 200 to table 1, so the result stays within the tables
        // inserted above.
        caixa->bind("t", 1 + i % kTabelas);
        caixa->execute();
        // The same i is bound for the order line's lot and for the box entry it names, which pairs
        // every box with the one order item.
        lote->bind("i", i);
        lote->bind("p", 18 + i % 7);
        lote->execute();
    }
    caixa.reset();
    lote.reset();
    // One carcass yields two quarters, hence half as many rounds. The weighing and the slaughter
    // record share the id r, which the quarters use below.
    for (int r = 1; r <= kQuarteios / 2; ++r) {
        exec("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2, "
             "ID_QUALIDADE_CARCACA) VALUES (:r, 1, 130.5, 131.25, 1)",
             {{"r", r}});
        exec("INSERT INTO KARVO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, SEQUENCIA, "
             "SEQUENCIA_ABATE, NUMERO_DENTES, SEXO) VALUES (:r, 1, :r, :r, :r, 4, 'M')",
             {{"r", r}});
    }
    for (int q = 1; q <= kQuarteios; ++q) {
        // Quarters are stored in LOTE_ENTRADA beside the boxes, so their ids start after the last
        // box, from 2001 to 3000; starting at 1 would repeat the ids of the boxes.
        const int id = kCaixas + q;
        exec("INSERT INTO KARVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, "
             "CODIGO_SIF) VALUES (:i, 1, 'Q', 65, '1480')",
             {{"i", id}});
        // The integer division puts quarters 1 and 2 on record 1, and 999 and 1000 on record 500.
        // BANDA alternates between 2 and 1, so each carcass has both sides once.
        exec("INSERT INTO KARVO_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) "
             "VALUES (:q, :i, :r, :b)",
             {{"q", q}, {"i", id}, {"r", (q + 1) / 2}, {"b", 1 + q % 2}});
        // Quarter 1 goes to production order 2 and quarter 200 to order 1. Neighbouring quarters
        // get different orders, so the two halves of a carcass are deboned under different tables.
        exec("INSERT INTO KARVO_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA, "
             "DATA_MOVIMENTO, PESO) VALUES (:q, :t, :i, '2026-12-26 08:00:00', 65)",
             {{"q", q}, {"t", 1 + q % kTabelas}, {"i", id}});
    }
    s.commit();
}

const QString& arquivo() {
    // The database is filled on the first call; later calls return the same path, so repeated runs
    // of the benchmark do not fill it again.
    static const QString arquivo = benchBancoPreenchido(preenche);
    return arquivo;
}

void BM_MontaDadosSafeTrace(benchmark::State& state) {
    auto s = hostdb::Session::open(arquivo());
    size_t caixas = 0, entradas = 0;
    qsizetype tamanho = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // Both steps are timed together, the objects read from the database and the XML made from
        // the first order. Indexing that order without a test relies on preenche having given the
        // sales order its data.
        const integracao::safetrace::romaneio r = integracao::safetrace::MontaDadosSafeTrace(*s, 1);
        const QString xml = integracao::safetrace::GeraXMLSafeTrace(r.pedidos.at(0));
        // The sizes are copied out because r and xml end with each pass. The counters below
        // therefore describe the last pass.
        caixas = r.pedidos[0].caixas.size();
        entradas = r.pedidos[0].entradas.size();
        tamanho = xml.size();
    }
    state.counters["caixas"] = double(caixas);
    state.counters["entradas"] = double(entradas);
    // Thousands of QString characters, that is UTF-16 units, and not the bytes of an encoded file.
    state.counters["xml_kchars"] = double(tamanho) / 1000.0;
}
BENCHMARK(BM_MontaDadosSafeTrace)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
