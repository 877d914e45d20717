// Statement B and the contract statement of an order of 50 lots with 20 price
// rows each (half of the lots settled with their entry note): the data opened
// and every page laid out, one statement per lot and as a single receipt.
#include "purchase/orders/settlement_reports/relatorio_acerto_b.h"

#include <data/data.h>
#include <hostdb/hostdb.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Times two settlement reports on an order built for the purpose. The fixture opens a demo
// database in a temporary directory and adds the order with its lots, prices, notes and
// settlements in one transaction. Each benchmark builds that fixture before its timed loop, then
// opens a report and lays out its pages in every pass. The order number ties the inserted rows to
// the report parameters, so both must use this constant.
constexpr int kOrdem = 99601;

// Members are destroyed in reverse order: the module goes before the session whose raw pointer it
// was given, and the session before the directory that holds its database file.
struct Ordem50 {
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<BenchDataModule> module;

    Ordem50() {
        hostdb::OpenOptions o;
        o.demo = true;
        session = hostdb::Session::open(dir.filePath("karvo.db"), o);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        module = std::make_unique<BenchDataModule>(session.get());
        hostdb::Session& s = *session;
        s.begin();
        // Entity and farm references are copied from order 7, which must exist: without it the
        // SELECT yields no row and no order is inserted.
        s.execute("INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, TIPO_REGISTRO, SITUACAO, "
                  "DATA_ABATE, ID_ENTIDADE_ACESSOR, ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, PESO_MORTO, "
                  "CODIGO_INDICE, VALOR_BASE_MACHO, PERCENTUAL_ACRESCIMO_FUNRURAL, AJUSTE_MACHO_PRAZO, "
                  "TIPO_AJUSTE_MACHO_PRAZO) SELECT :O, 1, 'C', 'RE', SYSDATE, ID_ENTIDADE_ACESSOR, "
                  "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, 1, 1, 300, 1.5, 2, 'P' "
                  "FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7",
                  {{"O", kOrdem}});
        for (int l = 1; l <= 50; ++l) {
            // Lot 7 gets 9960107. Two digits are left for the lot number, so beyond 99 the keys
            // would enter the next order number's range.
            const int lote = kOrdem * 100 + l;
            s.execute("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, "
                      "DATA) VALUES (:L, :O, :N, :N, SYSDATE)",
                      {{"L", lote}, {"O", kOrdem}, {"N", l}});
            // The remainders have different periods, which mixes the combinations. Row 7 gets
            // species 4, quantity 3, net weight 290 * 3 + 7 = 877 and unit price 307.
            for (int i = 0; i < 20; ++i)
                s.execute("INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, "
                          "ID_ESPECIE_GADO_NOTA, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, "
                          "ID_IDADE, TIPO_PESO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, TIPO_VALOR, "
                          "VALOR_BONUS_DESCONTO, ID_LINHA_ABATE) VALUES (KARVO_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL, :L, "
                          "1 + MOD(:I, 4), 1 + MOD(:I, 4), 1 + MOD(:I, 3), 21 + MOD(:I, 2), 1 + MOD(:I, 3), 'M', "
                          "1 + MOD(:I, 5), 290 * (1 + MOD(:I, 5)) + :I, 300 + :I, 'V', MOD(:I, 7), 1)",
                          {{"L", lote}, {"I", i}});
            // Odd lots keep only their prices. The 25 even ones go on to a note and a settlement.
            if (l % 2) continue;
            s.execute("INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
                      "SITUACAO) VALUES (:L, 1, :L, '1', 'N')",
                      {{"L", lote}});
            s.execute("INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, "
                      "ID_ESPECIE_GADO, QUANTIDADE, QUANTIDADE_CABECAS, VALOR_UNIT_PAUTA_FUNDEPEC) VALUES "
                      "(KARVO_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :L, 1, 60, 60, 5250)",
                      {{"L", lote}});
            // The lot's key is also the key of the note and the settlement, so no generated key
            // has to be read back.
            s.execute("INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO_ACERTO, "
                      "CANCELADO, VALOR_FUNRURAL, ALIQUOTA_FUNRURAL, VALOR_ADIANTAMENTO, SEQUENCIAL_NOTA_ENTRADA, "
                      "ALIQUOTA_FUNDEPEC, VALOR_FUNDESA_CABECA) VALUES (:L, :O, 1, 'F', 0, 1000, 1.5, 100, :L, 0.08, 1)",
                      {{"L", lote}, {"O", kOrdem}});
            s.execute("INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES "
                      "(KARVO_PEC.SQ_ACERTO_LOTE.NEXTVAL, :L, :L)",
                      {{"L", lote}});
        }
        s.commit();
    }
};

purchase::ParametrosAcerto parametros(bool unico) {
    purchase::ParametrosAcerto p;
    p.ordem = kOrdem;
    p.reciboUnico = unico;
    p.aliquotaFunrural = 1.5;
    p.layoutAcerto = QStringLiteral("B");
    p.agruparPorIdade = true;
    return p;
}

void BM_AcertoB50Lotes(benchmark::State& state) {
    Ordem50 o;
    purchase::RelatorioAcertoB b;
    int paginas = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // Reopening the same report object in each pass puts the opening of the data in the
        // measured time; the page count kept is the last pass's.
        b.abre(parametros(state.range(0) == 1));
        paginas = int(b.ppRelatorioB.layOut().pages.size());
    }
    state.SetLabel((state.range(0) ? "single receipt, " : "per lot, ") + std::to_string(paginas) + " pages");
}
BENCHMARK(BM_AcertoB50Lotes)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

void BM_AcertoContrato50Lotes(benchmark::State& state) {
    Ordem50 o;
    purchase::RelatorioAcertoContrato k;
    int paginas = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        k.abre(parametros(false));
        paginas = int(k.ppRelatorioContrato.layOut().pages.size());
    }
    state.SetLabel(std::to_string(paginas) + " pages");
}
BENCHMARK(BM_AcertoContrato50Lotes)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
