// The billing list over a plant with 20,000 purchase orders: showing the
// list as Ex_F_Faturamento does (first search of today's slaughter), a
// search from the search window, which reopens the list and its totals, and
// the purchase-order detail that the settlement header's "&Detalhes" opens.
#include "billing/list/faturamento_entrada.h"
#include "billing/list/faturamento_pesquisa.h"
#include "purchase/orders/list/ordem_compra_tela.h"
#include "purchase/orders/list/planejador_ordens.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include "bench/bench_support.h"
#include "bench/planta_ordens.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using karvo_bench::planta;

// The rows the grid shows first and the totals, as the screen paints them.
void leTela(TF_FaturamentoEntrada& f) {
    QApplication::processEvents();
    benchmark::DoNotOptimize(f.DBGrid1->RowValue(0, "Pecuarista"));
    benchmark::DoNotOptimize(f.Q_TotalGeral->FieldByName("VALOR_TOTAL_COMPRA")->AsFloat());
}

// Ex_F_Faturamento: create the list, show it (the first search), free it.
void BM_BillingListShow(benchmark::State& state) {
    BenchDataModule module(planta().session.get());
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        auto* f = TForm::Create<TF_FaturamentoEntrada>(nullptr);
        f->Show();
        leTela(*f);
        state.PauseTiming();
        f->Free();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BillingListShow)->Unit(benchmark::kMillisecond);

// A search from the search window over a period of range(0) + 1 days of
// slaughter ending today.
void BM_BillingListSearch(benchmark::State& state) {
    BenchDataModule module(planta().session.get());
    auto* f = TForm::Create<TF_FaturamentoEntrada>(nullptr);
    f->Show();
    TF_FaturamentoPesquisa& j = *f->F_FaturamentoPesquisa;
    j.AdrockDateTimeEdit1->setDate(hostdb::clock::today().addDays(-state.range(0)));
    int linhas = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        j.SpeedButton1Click(nullptr);
        leTela(*f);
        linhas = f->Q_TotalOrdemCompra->FieldByName("QUANTIDADE")->AsInteger();
    }
    state.counters["orders"] = linhas;
    f->Free();
}
BENCHMARK(BM_BillingListSearch)->Arg(0)->Arg(6)->Arg(30)->Arg(2000)->Unit(benchmark::kMillisecond);

// One received order of today with 10 lots of 20 price rows each, in the plant.
int ordemDeDezLotes() {
    static const int id = [] {
        hostdb::Session& s = *planta().session;
        const int oc = 900000;
        s.begin();
        s.execute("INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, "
                  "SITUACAO, DATA_COMPRA, DATA_ABATE, ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, CODIGO_INDICE, "
                  "TIPO_FRETE) SELECT :oc, 1, 1, 'RE', TRUNC(SYSDATE) - 5, TRUNC(SYSDATE), ID_ENTIDADE_PROPRIETARIO, "
                  "ID_PROPRIEDADE_RURAL, 1, 'C' FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 100000",
                  {{"oc", oc}});
        for (int e = 1; e <= 2; ++e)
            s.execute("INSERT INTO KARVO_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, "
                      "ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA) VALUES (:id, :oc, :e, 100, 285.5, 21.3)",
                      {{"id", 2 * oc + e}, {"oc", oc}, {"e", e}});
        for (int l = 0; l < 10; ++l) {
            const int lote = oc + l;
            s.execute("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, "
                      "DATA, SITUACAO_LOTE) VALUES (:id, :oc, :n, :n, TRUNC(SYSDATE), 'A')",
                      {{"id", lote}, {"oc", oc}, {"n", l + 1}});
            for (int p = 0; p < 20; ++p)
                s.execute("INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, "
                          "ID_ESPECIE_GADO_NOTA, TIPO_PESO, QUANTIDADE, PESO, PESO_LIQUIDO, VALOR_UNITARIO, DESCONTO) "
                          "VALUES (:id, :l, 1, 'M', 1, 285, 285, 21.3, 0)",
                          {{"id", 20 * lote + p}, {"l", lote}});
        }
        s.commit();
        return oc;
    }();
    return id;
}

// Shows a modal form without a loop: its show step runs, then it returns.
class MostraSemLaco : public ui::ModalService {
public:
    MostraSemLaco() : anterior_(ui::setModalService(this)) {}
    ~MostraSemLaco() override { ui::setModalService(anterior_); }
    int run(TForm& form) override {
        form.Show();
        QApplication::processEvents();
        form.Hide();
        return mrCancel;
    }
    void resultSet(TForm&) override {}

private:
    ui::ModalService* anterior_;
};

// "&Detalhes" of the settlement header: the list loads the order, the detail
// shows it with every page's rows, and both are released.
void BM_OrderDetailShow(benchmark::State& state) {
    BenchDataModule module(planta().session.get());
    const int oc = ordemDeDezLotes();
    MostraSemLaco modal;
    quint64 comandos = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        const quint64 antes = planta().session->statementCount();
        purchase::abreOrdemCompraFaturamento(nullptr, 1, 1, oc, true);
        comandos = planta().session->statementCount() - antes;
    }
    state.counters["statements"] = double(comandos);
}
BENCHMARK(BM_OrderDetailShow)->Unit(benchmark::kMillisecond);

// "Ordens de Compra de Matéria Prima" shown as a screen over the plant, its
// base date two weeks back so that the planner's 29 days hold about 800
// orders: the search, the totals, the items and their first painting.
void BM_OrderListShow(benchmark::State& state) {
    BenchDataModule module(planta().session.get());
    hostdb::clock::setOffset(-14LL * 24 * 3600 * 1000);
    int itens = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        auto* f = TForm::Create<TF_OrdemCompra>(nullptr);
        F_OrdemCompra = f;
        f->Show();
        QApplication::processEvents();
        auto* tela = purchase::TelaOrdemCompra::de(*f);
        itens = int(tela->DBPlanner2->Items().size());
        benchmark::DoNotOptimize(tela->Q_TotalOrdemCompra->FieldByName("QUANTIDADE")->AsInteger());
        state.PauseTiming();
        F_OrdemCompra = nullptr;
        f->Free();
        state.ResumeTiming();
    }
    hostdb::clock::reset();
    state.counters["orders"] = itens;
}
BENCHMARK(BM_OrderListShow)->Unit(benchmark::kMillisecond);

}  // namespace
