// The invoiced notes of a shipment on a plant of 100,000 outgoing notes: the
// list of a shipment of 500 notes with its total and weight, and one row
// change (the row rule with its queries). Every order has an item with two
// batches, distributed.
#include "shipments/notes/list/nota_faturada.h"

#include <data/data.h>
#include <hostdb/hostdb.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

const int kNotas = benchTamanho(100000, 3000);
constexpr int kNotasRomaneio = 500;
constexpr int kRomaneios = 400;  // shipment 1 holds 500 notes, the rest share the others

void preenche(hostdb::Session& s) {
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    exec("INSERT INTO KARVO.CONFIG_KARVO (ID_CONFIG_KARVO, FORMA_FATURAMENTO, FATURAMENTO_MANUAL, CONTROLA_FORMULARIO) "
         "VALUES (1, 'P', 1, 1)");
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC) "
         "VALUES (1, 'Frigorífico', 'FRIG', '11.222.333/0001-81')");
    exec("INSERT INTO KARVO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
    exec("INSERT INTO KARVO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
         "VALUES (1, USER, 1, 1)");
    exec("INSERT INTO KARVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'Carteira', 'CA')");
    exec("INSERT INTO KARVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) "
         "VALUES (1, 'Venda', 'V')");
    exec("INSERT INTO KARVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, OPERACAO, NOME) "
         "VALUES (5101, 'S', 'Venda de produção do estabelecimento')");
    s.begin();
    for (int i = 1; i <= 500; ++i)
        exec("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA) VALUES (:i, :n, :n)",
             {{"i", i}, {"n", QStringLiteral("CLIENTE %1 ALIMENTOS LTDA").arg(i)}});
    for (int r = 1; r <= kRomaneios; ++r)
        exec("INSERT INTO KARVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA) VALUES (:r, 1, SYSDATE)",
             {{"r", r}});
    // One order every five notes.
    for (int p = 1; p <= kNotas / 5; ++p)
        exec("INSERT INTO KARVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
             "SEQUENCIAL_ROMANEIO, SITUACAO, ID_ESPECIE_COBRANCA) VALUES (:p, 1, :p, :c, :r, 'F', 1)",
             {{"p", p}, {"c", 1 + p % 500},
              {"r", p <= kNotasRomaneio / 5 ? 1 : 2 + p % (kRomaneios - 1)}});
    // An item an order, two batches an item, given to the order's first note.
    auto itemPedido = s.prepare("INSERT INTO KARVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                                "SEQUENCIAL_PRODUTO) VALUES (:p, :p, 1)");
    auto lote = s.prepare("INSERT INTO KARVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                          "SEQUENCIAL_PRODUTO, PESO, DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO) VALUES (:l, :p, 1, 100, 1, :n)");
    for (int p = 1; p <= kNotas / 5; ++p) {
        itemPedido->bind("p", p);
        itemPedido->execute();
        for (int l = 0; l < 2; ++l) {
            lote->bind("l", p * 2 + l);
            lote->bind("p", p);
            lote->bind("n", p * 5 - 4);
            lote->execute();
        }
    }
    itemPedido.reset();
    lote.reset();
    auto nota = s.prepare(
        "INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_ROMANEIO, ORIGEM, NOTA_SAIDA, SERIE, ESPECIE, SITUACAO, CODIGO_CLIENTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL, TOTAL_PRODUTOS, DATA_EMISSAO, DATA_SAIDA) "
        "VALUES (:n, 1, :p, :r, 'F', :n, '1', 'NF', :s, :c, 1, :v, :v, TRUNC(SYSDATE), TRUNC(SYSDATE))");
    auto item = s.prepare("INSERT INTO KARVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                          "SEQUENCIAL_PRODUTO, PESO) VALUES (:n, :n, 1, :w)");
    auto trib = s.prepare("INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                          "CODIGO_NATUREZA_OPERACAO) VALUES (:n, :n, 5101)");
    const char* situacoes[] = {"G", "I", "I", "C", "R"};
    for (int n = 1; n <= kNotas; ++n) {
        const int p = (n + 4) / 5;
        nota->bind("n", n);
        nota->bind("p", p);
        nota->bind("r", n <= kNotasRomaneio ? 1 : 2 + p % (kRomaneios - 1));
        nota->bind("s", QString::fromLatin1(situacoes[n % 5]));
        nota->bind("c", 1 + p % 500);
        nota->bind("v", 100 + n % 997);
        nota->execute();
        item->bind("n", n);
        item->bind("w", 10 + n % 90);
        item->execute();
        trib->bind("n", n);
        trib->execute();
    }
    nota.reset();
    item.reset();
    trib.reset();
    s.commit();
}

// The plant is filled once into a file; each benchmark opens its own session
// and data module on it and frees them at its end.
const QString& arquivoDaPlanta() {
    static const QString arquivo = benchBancoPreenchido(preenche);
    return arquivo;
}

struct Planta {
    Planta() {
        session = hostdb::Session::open(arquivoDaPlanta());
        module = std::make_unique<BenchDataModule>(session.get());
        shipments::DefineContexto(shipments::LeContextoRomaneio(*session, 1));
        f = TForm::Create<TF_Nota_Faturada>(nullptr);
    }
    ~Planta() {
        f->FormDestroy(f);
        f->Free();
        shipments::LimpaContexto();
        module.reset();
    }
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<BenchDataModule> module;
    TF_Nota_Faturada* f = nullptr;
};

// The showing: the list of 500 notes with its derived columns, the total,
// the weight and the side queries.
void BM_NotasRomaneio_Lista(benchmark::State& state) {
    Planta p;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        p.f->FormShow(p.f);
        for (p.f->Q_Nota_Fiscal->First(); !p.f->Q_Nota_Fiscal->Eof(); p.f->Q_Nota_Fiscal->Next()) {
        }
    }
    state.counters["rows"] = p.f->Q_Nota_Fiscal->RecordCount();
    state.counters["total"] = p.f->Q_Total->FieldByName("VALOR_TOTAL")->AsFloat();
}
BENCHMARK(BM_NotasRomaneio_Lista)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

// One row change: the row rule with the order's cancelled-note query.
void BM_NotasRomaneio_Linha(benchmark::State& state) {
    Planta p;
    p.f->FormShow(p.f);
    TQuery* q = p.f->Q_Nota_Fiscal;
    q->First();
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        q->Next();
        if (q->Eof()) {
            state.PauseTiming();
            q->First();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_NotasRomaneio_Linha)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(200));

}  // namespace
