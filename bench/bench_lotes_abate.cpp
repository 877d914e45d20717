// Focusing a slaughter lot in the order detail when the lot has 200 price
// rows: its prices reloaded, the lot sums and the totals panel worked out and
// the lot buttons set.
#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

namespace {

// Opens the list and the detail form without showing either, then calls the focus handler
// directly, so that the loop times its work and no painting.
void BM_LotFocus(benchmark::State& state) {
    QTemporaryDir dir;
    hostdb::OpenOptions o;
    o.demo = true;
    auto session = hostdb::Session::open(dir.filePath("karvo.db"), o);
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    BenchDataModule module(session.get());
    // Takes the newest order of company 1 that has PESO_MORTO set and at least one lot in
    // situation 'C'. MAX gives null when no order qualifies, and the lot query below would then
    // find nothing.
    const QVariant ordem = session->scalar(
        "SELECT MAX(O.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO O WHERE O.CODIGO_EMPRESA = 1 "
        "AND O.PESO_MORTO = 1 AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = "
        "O.ID_ORDEM_COMPRA_GADO AND L.SITUACAO = 'C')");
    const QVariant lote = session->scalar(
        "SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND SEQUENCIA = 1",
        {{"O", ordem}});
    session->begin();
    // Species and classification alternate together between 1 and 2, and weights run from 280 to
    // 296: row 18 gets species 1 and weight 281. These rows add to those the lot already has, so
    // the price_rows counter can be above 200.
    for (int i = 0; i < 200; ++i)
        session->execute(
            "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, "
            "ESPECIE_PAUTA, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, TIPO_PESO, QUANTIDADE, "
            "QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, VALOR_UNITARIO, VALOR_UNITARIO_ORIGINAL, DESCONTO) VALUES "
            "(KARVO_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL, :L, 1 + MOD(:I, 2), 1 + MOD(:I, 2), 1 + MOD(:I, 2), 1, 1, 'M', 1, 1, "
            "280 + MOD(:I, 17), 280 + MOD(:I, 17), 21.5, 21.5, 0)",
            {{"L", lote}, {"I", i}});
    session->commit();

    TF_OrdemCompra lista(nullptr);
    // The global points to a local object, so it must be cleared before the function returns.
    F_OrdemCompra = &lista;
    lista.Q_Empresa->Open();
    lista.Q_Empresa->Locate("CODIGO_EMPRESA", 1);
    lista.AbreParametros(1);
    TQuery* m = lista.MainTable;
    m->ParamByName("EMPRESA")->setValue(1);
    for (const char* p : {"ID_LINHA_PRODUCAO", "ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO",
                          "ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"})
        m->ParamByName(p)->setValue(0);
    // The one selective key: it narrows the main query to the order found above. Parameters have
    // to be set before the Open.
    m->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(ordem);
    // An invalid QTime with a valid date gives midnight, so both ends of the period carry no time
    // of day.
    const QDateTime hoje(hostdb::clock::today(), QTime());
    m->ParamByName("DATA_INICIO")->setValue(hoje);
    m->ParamByName("DATA_FIM")->setValue(hoje);
    m->ParamByName("SITUACAO1")->setValue("AP");
    for (const char* p : {"SITUACAO2", "SITUACAO3", "SITUACAO4", "SITUACAO5", "SITUACAO6"})
        m->ParamByName(p)->setValue(QVariant());
    m->Open();
    lista.form = u'O';
    auto* d = new TF_OrdemCompraDetalhe(nullptr);
    F_OrdemCompraDetalhe = d;
    // The detail works on the list's own query, so the edit begun on the next line acts on the
    // list's current row.
    d->MainTable = m;
    m->Edit();
    d->FormShow(d);
    // The detail must stand on the lot that received the 200 rows, or the loop would reload the
    // prices of another one.
    d->Q_LoteAbate->Locate("ID_LOTE_ABATE", lote);
    purchase::LotesAbate* l = purchase::LotesAbate::de(*d);
    int linhas = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // The focused row does not change between passes; the direct call makes each one repeat
        // the full reload and sums.
        l->cxGrid2DBTableView1FocusedRecordChanged();
        linhas = d->Q_LoteAbatePreco->RecordCount();
    }
    state.counters["price_rows"] = linhas;
    state.counters["total"] = l->totais.TOTAL_GERAL;
    // The edit is dropped while the form still exists; the form is then deleted before the list
    // whose query it uses.
    m->Cancel();
    delete d;
    F_OrdemCompraDetalhe = nullptr;
    F_OrdemCompra = nullptr;
}
BENCHMARK(BM_LotFocus)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(10));

}  // namespace
