// The MDF-e TX2: the demo's manifest 1786 carrying 400 NF-e unloaded in 40
// cities, its record built section by section from the tag queries and
// stored on the row; nothing is sent.
#include "edoc/mdfe/records/registro_mdfe.h"

#include "bench/bench_support.h"

#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

constexpr int kCidades = 40;
// Must stay a multiple of kCidades for each city to get the same number of notes, here 400 / 40 =
// 10.
constexpr int kNotas = 400;
constexpr int kMDFe = 178006;

// 40 cities of their own and ten authorised notes unloaded in each.
void carga(hostdb::Session& s) {
    s.begin();
    // Documents the demo manifest already carries would add to the 400 and upset the count checked
    // at the end.
    s.execute("DELETE FROM KARVO_FIS.MDFE_DOCUMENTO WHERE ID_MDFE = :m", {{"m", kMDFe}});
    for (int c = 1; c <= kCidades; ++c)
        s.execute("INSERT INTO KARVO_FIN.CIDADE (CODIGO_CIDADE, NOME, UF, CODIGO_MUNICIPIO_IBGE) "
                  "VALUES (:c, 'Cidade ' || :c, 'GO', 5200000 + :c)",
                  {{"c", 179000 + c}});
    for (int n = 1; n <= kNotas; ++n) {
        const int nota = 1790000 + n;
        // The access key comes to the 44 digits of an NF-e key: 25 fixed, 9 and 8 from the padded
        // note number, and two single digits. Note 1790001 gives 001790001 and 01790001.
        s.execute("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, "
                  "NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, VALOR_TOTAL, CHAVE_ACESSO_NFE) VALUES (:n, 'A', 1, 2, :n, '1', "
                  "SYSDATE, 1000, '5226124455566600018155001' || LPAD(:n, 9, '0') || '1' || LPAD(:n, 8, '0') || '0')",
                  {{"n", nota}});
        // Deals the notes out to the cities in turn: note 1 goes to 179001, note 40 to 179040 and
        // note 41 to 179001 again, so the notes of one city do not lie side by side.
        s.execute("INSERT INTO KARVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_NOTA_FISCAL, "
                  "MUNICIPIO_DESCARREGAMENTO_ID, VALOR_TOTAL_CARGA) VALUES (:n, :m, 3, :n, :c, 1000)",
                  {{"n", nota}, {"m", kMDFe}, {"c", 179000 + 1 + (n - 1) % kCidades}});
    }
    // Brings the manifest's totals into line with the documents just inserted.
    s.execute("UPDATE KARVO_FIS.MDFE SET TOTAL_QUANTIDADE_NFE = :q, TOTAL_QUANTIDADE_CTE = 0 WHERE ID_MDFE = :m",
              {{"q", kNotas}, {"m", kMDFe}});
    s.commit();
}

void BM_MDFeTX2(benchmark::State& state) {
    QTemporaryDir dir;
    hostdb::OpenOptions o;
    o.demo = true;
    // The schema and demo data are read from the source tree, whose path is fixed at build time,
    // so that tree must be present when the benchmark runs.
    o.schemaDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/schema");
    o.demoDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/demo");
    auto session = hostdb::Session::open(dir.filePath("karvo.db"), o);
    // Company 2 is also the one written on the notes in carga.
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(2); END;");
    carga(*session);
    BenchDataModule module(session.get());
    edoc::mdfe::MontadorTX2MDFe montador(*session, {});
    long linhas = 0;
    for (auto _ : state) {
        // A new record for each pass, so the line count is that of one build and not a growing
        // sum.
        TMDFe m;
        m.id_mdfe = kMDFe;
        montador.montarTX2MDFe(m, 1);
        linhas = m.MDFe.size();
    }
    // Read back from the row and not from m, so the check also covers the storing.
    const QString guardado =
        session->scalar("SELECT ARQUIVO_TX2 FROM KARVO_FIS.MDFE WHERE ID_MDFE = :m", {{"m", kMDFe}}).toString();
    // Expects one note section per note and one city section per city. A record that opened a city
    // again for each note would count 400 cities, not 40, and fail.
    if (guardado.count("incluirinfNFe") != kNotas || guardado.count("incluirinfMunDescarga") != kCidades)
        state.SkipWithError("the stored record lacks notes or cities");
    state.counters["notas"] = guardado.count("incluirinfNFe");
    state.counters["tx2_lines"] = double(linhas);
}
BENCHMARK(BM_MDFeTX2)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

}  // namespace
