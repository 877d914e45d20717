// The order list's search window over the plant of 20,000 orders: every
// state without a date filter (the list and its totals), and one "Pecuarista
// Nota", the orders whose settlements have an entry note of that supplier.
#include "purchase/orders/list/ordem_compra_tela.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/search/ordem_compra_pesquisa.h"

#include <hostdb/hostdb.h>
#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

#include <QApplication>

#include "bench/bench_support.h"
#include "bench/planta_ordens.h"

#include <benchmark/benchmark.h>

namespace {

using karvo_bench::planta;

// The settled orders' entry notes as the settlements link them: one in four
// from the supplier of rancher 1001, the others from 1002's.
void notasDosAcertos() {
    static const bool feito = [] {
        hostdb::Session& s = *planta().session;
        s.begin();
        s.execute("INSERT INTO KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, "
                  "TIPO_NOTA) SELECT ID_ACERTO, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, 'F' FROM KARVO_PEC.ACERTO "
                  "WHERE ID_ACERTO >= 100000 AND SEQUENCIAL_NOTA_ENTRADA IS NOT NULL");
        s.execute("UPDATE KARVO_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = CASE WHEN MOD(SEQUENCIAL_NOTA_ENTRADA, 4) = 0 "
                  "THEN 91001 ELSE 1002 END WHERE SEQUENCIAL_NOTA_ENTRADA >= 100000");
        s.commit();
        return true;
    }();
    (void)feito;
}

struct Tela {
    TF_OrdemCompra* lista;
    TF_OrdemCompraPesquisa* pesquisa;
    TQuery* totais;
};

Tela abre() {
    auto* l = TForm::Create<TF_OrdemCompra>(nullptr);
    F_OrdemCompra = l;
    l->FormShow(l);
    l->B_Pesquisa_Principal->Click();
    TF_OrdemCompraPesquisa* p = F_OrdemCompraPesquisa;
    for (TCheckBox* c : p->Situacoes()) c->setChecked(true);
    p->CheckBox7->setChecked(false);
    return {l, p, l->findChild<TQuery*>("Q_TotalOrdemCompra")};
}

void fecha(Tela& t) {
    F_OrdemCompra = nullptr;
    t.lista->Free();
}

// What the user sees after the search: the first row and the totals.
void leTela(Tela& t) {
    QApplication::processEvents();
    benchmark::DoNotOptimize(t.lista->MainTable->FieldByName("Pecuarista")->AsString());
    benchmark::DoNotOptimize(t.totais->FieldByName("TOTAL REAIS")->AsFloat());
}

void BM_OrderSearch(benchmark::State& state) {
    BenchDataModule module(planta().session.get());
    notasDosAcertos();
    Tela t = abre();
    const bool nota = state.range(0) == 1;
    if (nota) {
        t.pesquisa->NumEdit1->setValue(1001);
        t.pesquisa->NumEdit1Exit(nullptr);
    }
    int linhas = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        t.pesquisa->SpeedButton1Click(nullptr);
        leTela(t);
        linhas = t.lista->MainTable->RecordCount();
    }
    state.counters["orders"] = linhas;
    state.SetLabel(nota ? "Pecuarista Nota 1001" : "all states, no date");
    fecha(t);
}
BENCHMARK(BM_OrderSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
