// The manager console's CT-e TX2: 50 CT-e of 10 transported documents (half
// NF-e, half paper notes) and 2 vehicles each, built record by record from
// their tag queries and stored on the CT-e; nothing is sent.
#include "edoc/cte/tx2/montar_tx2_cte.h"

#include "bench/bench_support.h"

#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

constexpr int kCTe = 50;
// Document ids are built as CT-e id times 100 plus position, so above 100 documents they would run
// into the next CT-e's.
constexpr int kDocumentos = 10;

// Copies of the demo's normal CT-e 140001 of company 2, from id 150001 on.
void copiaCTe(hostdb::Session& s) {
    // One string serves as both the insert list and the select list, which keeps the two in the
    // same order. The id, number and access key are left out because each copy gets its own.
    const QString colunas = QStringLiteral(
        "CODIGO_EMPRESA, ID_CATEGORIA_CTE, EMITENTE_ID_ENTIDADE, SERIE, CODIGO_NUMERICO, DATA_EMISSAO, CFOP, "
        "NATUREZA_OPERACAO, TIPO_CTE, TIPO_SERVICO, VERSAO_MODAL, FORMA_EMISSAO, SITUACAO, FECHADO, REMETENTE_ID_ENTIDADE, "
        "DESTINATARIO_ID_ENTIDADE, RECEBEDOR_ID_ENTIDADE, TOMADOR_PAPEL, CODIGO_MUNICIPIO_ENVIO, MUNICIPIO_ENVIO, UF_ENVIO, "
        "CODIGO_MUNICIPIO_INICIO, MUNICIPIO_INICIO, UF_INICIO, CODIGO_MUNICIPIO_FIM, MUNICIPIO_FIM, UF_FIM, "
        "VALOR_PREST_SERVICO_TOTAL, VALOR_PREST_SERV_RECEBER, VALOR_TOTAL_CARGA, PRODUTO_PREDOMINANTE, ICMS_CST, "
        "ICMS_BASE_CALCULO, ICMS_ALIQUOTA, ICMS_VALOR, RNTRC, LOTACAO, RETIRA");
    s.begin();
    for (int n = 1; n <= kCTe; ++n) {
        const int id = 150000 + n;
        // The number inside the access key is replaced: characters 1 to 25 are kept, 26 to 34
        // become the id padded to nine digits (150001 gives 000150001), and the rest is copied
        // from 35 on.
        s.execute(QStringLiteral("INSERT INTO KARVO_FIS.CTE (ID_CTE, NUMERO_DOCUMENTO, CHAVE_ACESSO, %1) "
                                 "SELECT :id, :id, SUBSTR(CHAVE_ACESSO, 1, 25) || LPAD(:id, 9, '0') || "
                                 "SUBSTR(CHAVE_ACESSO, 35), %1 FROM KARVO_FIS.CTE WHERE ID_CTE = 140001")
                      .arg(colunas),
                  {{"id", id}});
        for (int d = 1; d <= kDocumentos; ++d) {
            const int doc = id * 100 + d;
            // Odd positions refer to an NF-e by key alone, with a null model; even ones carry the
            // series, number and values of a paper note. Ten documents give five of each.
            if (d % 2)
                s.execute("INSERT INTO KARVO_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NFE_CHAVE_ACESSO) "
                          "VALUES (:doc, :id, NULL, '52261244555666000181550010000014011000014011')",
                          {{"doc", doc}, {"id", id}});
            else
                s.execute("INSERT INTO KARVO_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, SERIE, NUMERO, "
                          "DATA_EMISSAO, VALOR_BASE_ICMS, VALOR_ICMS, VALOR_PRODUTOS, VALOR_TOTAL, CFOP) "
                          "VALUES (:doc, :id, '01', '1', :doc, SYSDATE, 1000, 120, 1000, 1000, 5101)",
                          {{"doc", doc}, {"id", id}});
        }
        // Vehicle ids are the CT-e id times 10 plus 1 or 2, so 150001 gets 1500011 and 1500012.
        // The two differ in plate and in TIPO_RODADO, 03 for the first and 00 for the second.
        for (int v = 1; v <= 2; ++v)
            s.execute("INSERT INTO KARVO_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, RENAVAM, TARA, CAPACIDADE_KG, "
                      "TIPO_PROPRIEDADE, TIPO_RODADO, UF, PROPRIETARIO_UF) "
                      "VALUES (:v, :id, 'RVG1A4' || :n, '0014010', 9800, 32000, 'P', :rodado, 'GO', 'GO')",
                      {{"v", id * 10 + v}, {"id", id}, {"n", v}, {"rodado", v == 1 ? "03" : "00"}});
    }
    s.commit();
}

void BM_MontaCTe(benchmark::State& state) {
    QTemporaryDir dir;
    hostdb::OpenOptions o;
    o.demo = true;
    o.schemaDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/schema");
    o.demoDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/demo");
    // Opened with the demo data because the copies are selected from one of its rows.
    auto session = hostdb::Session::open(dir.filePath("karvo.db"), o);
    // The copied CT-e belongs to company 2, so the session is set to that company before any text
    // is built.
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(2); END;");
    copiaCTe(*session);
    BenchDataModule module(session.get());
    edoc::manager::MontadorTX2CTe montador({}, {});
    long linhas = 0;
    for (auto _ : state) {
        // Reset each round, so the counter reports the lines of one batch, not the sum of all
        // rounds.
        linhas = 0;
        for (int n = 1; n <= kCTe; ++n) {
            TCTe cte;
            cte.id_cte = 150000 + n;
            montador.montarTX2CTe(cte);
            linhas += cte.CTe.size();
        }
    }
    // Read back from the table, not from the objects, so it shows that the text was stored. The id
    // bound leaves out the CT-e the copies came from.
    const int guardados =
        session->scalar("SELECT COUNT(*) FROM KARVO_FIS.CTE WHERE ID_CTE > 150000 AND ARQUIVO_TX2 LIKE 'incluirCTe%'").toInt();
    if (guardados != kCTe) state.SkipWithError("not every CT-e got its text");
    state.counters["cte"] = guardados;
    state.counters["tx2_lines"] = double(linhas);
}
BENCHMARK(BM_MontaCTe)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
