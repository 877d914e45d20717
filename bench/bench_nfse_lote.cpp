// The NFS-e batch: 50 service notes of company 1 in typing, each with two
// titles and two service items, their RPS records built from the tag
// queries, sent as one batch to the document manager on loopback and every
// reply line resolved, consulted and applied to its note.
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/nfse/manager/envio_nfse.h"
#include "secrets/secret.h"
#include "framework/routines/clausula_in.h"

#include "bench/bench_support.h"
#include "tests/fakes/document_manager.h"

#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

namespace {

// The ids 196101 to 196150 are written out in the reset and in the count of the benchmark, so a
// change here must be made there too.
constexpr int kNotas = 50;

// Copies of the demo's note 196004 (two titles, two items), 196101 on.
void carga(hostdb::Session& s) {
    s.begin();
    for (int n = 1; n <= kNotas; ++n) {
        // The first copy gets id 196101 and number 9701, the last 196150 and 9750.
        const hostdb::Params p{{"n", 196100 + n}, {"num", 9700 + n}};
        // The outgoing note and its fiscal note share the id :n, so the link between them is
        // filled in here, before the fiscal row is inserted.
        s.execute("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ORIGEM, NOTA_SAIDA, ESPECIE, "
                  "SERIE, DATA_EMISSAO, CODIGO_CLIENTE, VALOR_TOTAL, OBSERVACOES_CORPO, CODIGO_ATIVIDADE_SERVICO, "
                  "ID_NOTA_FISCAL, ID_ESPECIE_COBRANCA) SELECT :n, CODIGO_EMPRESA, ORIGEM, :num, ESPECIE, SERIE, "
                  "DATA_EMISSAO, CODIGO_CLIENTE, VALOR_TOTAL, OBSERVACOES_CORPO, CODIGO_ATIVIDADE_SERVICO, :n, "
                  "ID_ESPECIE_COBRANCA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 196004",
                  p);
        // Everything but the keys, the number and the state comes from the demo note. The state is
        // set to D, whatever the source holds, because that is where sending starts.
        s.execute("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, SITUACAO, FORMA_EMISSAO, "
                  "CODIGO_EMPRESA, NUMERO_DOCUMENTO, ESPECIE, SERIE, DATA_EMISSAO, VALOR_TOTAL, TIPO_DOCUMENTO, "
                  "ID_ENTIDADE_DEST, DEST_NOME, DEST_CNPJ, DEST_ENDERECO, DEST_NUMERO, DEST_BAIRRO, DEST_CIDADE, "
                  "DEST_CODIGO_MUNICIPIO, DEST_UF, DEST_CEP, DEST_FONE, DEST_PAIS, DEST_TIPO, DATA_CRIACAO) "
                  "SELECT :n, :n, 'D', FORMA_EMISSAO, CODIGO_EMPRESA, :num, ESPECIE, SERIE, DATA_EMISSAO, VALOR_TOTAL, "
                  "TIPO_DOCUMENTO, ID_ENTIDADE_DEST, DEST_NOME, DEST_CNPJ, DEST_ENDERECO, DEST_NUMERO, DEST_BAIRRO, "
                  "DEST_CIDADE, DEST_CODIGO_MUNICIPIO, DEST_UF, DEST_CEP, DEST_FONE, DEST_PAIS, DEST_TIPO, DATA_CRIACAO "
                  "FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 196004",
                  p);
        for (int k = 1; k <= 2; ++k) {
            // Each copy has a block of ten ids, of which it uses two: note 1 gets 1961011 and
            // 1961012, note 50 gets 1961501 and 1961502. :k picks the source row, 196041 or
            // 196042.
            const hostdb::Params q{{"n", 196100 + n}, {"i", 1961000 + 10 * n + k}, {"k", 196040 + k}};
            // The closing :i fills ID_ITEM_NOTA, tying the service item to the fiscal item
            // inserted next under the same id.
            s.execute("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                      "TIPO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, INSS, IRRF, CSLL, ISS, "
                      "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, BASE_CALCULO_COFINS, "
                      "ALIQUOTA_PERCENTUAL_COFINS, ID_ITEM_NOTA) SELECT :i, :n, TIPO, DESCRICAO, QUANTIDADE, "
                      "VALOR_UNITARIO, VALOR_TOTAL, INSS, IRRF, CSLL, ISS, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_PIS, "
                      "ALIQUOTA_PERCENTUAL_PIS, BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, :i "
                      "FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :k",
                      q);
            s.execute("INSERT INTO KARVO_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
                      "DESCRICAO, QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM, UNIDADE, ALIQUOTA_ISSQN_NFE) SELECT :i, :n, "
                      "NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM, UNIDADE, "
                      "ALIQUOTA_ISSQN_NFE FROM KARVO_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = :k",
                      q);
            // The note's id is appended to the title number, so the copies' titles can be told
            // apart from one another and from the source's.
            s.execute("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                      "VALOR, NUMERO_TITULO, DATA_VENCIMENTO, DATA_EMISSAO, SEQUENCIAL_NOTA_SAIDA, ORIGEM) SELECT :i, "
                      "CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR, NUMERO_TITULO || '-' || :n, DATA_VENCIMENTO, DATA_EMISSAO, "
                      ":n, ORIGEM FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                      q);
            // Ties the title to the note in the relation table too, besides the note id the title
            // itself carries.
            s.execute("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                      "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (:i, :i, :n)",
                      q);
        }
    }
    s.commit();
}

void BM_NFSeBatch(benchmark::State& state) {
    QTemporaryDir dir;
    hostdb::OpenOptions o;
    o.demo = true;
    o.schemaDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/schema");
    o.demoDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/demo");
    auto session = hostdb::Session::open(dir.filePath("karvo.db"), o);
    // Needs the demo rows, since every insert but the title relation selects from them; without
    // them those would copy nothing.
    carga(*session);
    BenchDataModule module(session.get());
    fakes::DocumentManager manager;
    manager.nfse();
    edoc::manager::ClienteManager cliente(session->path());
    // Points the client at the in-process manager's own port. The password is encrypted with the
    // key taken from the same database path the client was built on.
    cliente.configurar({"127.0.0.1", manager.baseUrl().port(), "VALEVERDE", "edoc",
                        edoc::encryptSecret(edoc::secretKey(session->path()), "s3nha"), "|", "11222333000181"});
    edoc::nfse::ConsoleNFSe console;
    console.cidade = QString::fromUtf8("Rondonópolis");
    // The same tax number as in the client's settings above.
    console.cnpj = QStringLiteral("11222333000181");
    std::vector<edoc::nfse::NFSeSelecionada> selecao;
    // Ids and numbers follow the same formulas as the inserted rows, and D matches the state they
    // were given.
    for (int n = 1; n <= kNotas; ++n) selecao.push_back({double(196100 + n), QString::number(9700 + n), "1", "D", {}, 0});
    int autorizadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A sent note ends in state A. Without this reset later rounds would start from authorised
        // notes, and the count below could pass on the first round's results. Both it and the
        // count run with the clock stopped.
        session->execute("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL BETWEEN 196101 AND 196150");
        state.ResumeTiming();
        // A new sender for each round, so its construction is part of the measured time.
        edoc::nfse::NFSeManager motor(*session, cliente, console);
        motor.enviarLoteNFSe(selecao);
        state.PauseTiming();
        autorizadas = session->scalar("SELECT COUNT(*) FROM KARVO_NFE.NOTA_FISCAL WHERE SITUACAO = 'A' AND "
                                      "ID_NOTA_FISCAL BETWEEN 196101 AND 196150")
                          .toInt();
        state.ResumeTiming();
    }
    // Checks both ends: the notes in the database and the commands in the last batch received. All
    // 50 must be in that one batch, so sending the notes one by one would fail. The count is
    // tested first, so the list of batches is read only when notes were authorised.
    if (autorizadas != kNotas || manager.enviosNFSe.last().count(QStringLiteral("INCLUIRRPS")) != kNotas)
        state.SkipWithError("not every note was sent and authorised");
    state.counters["notas"] = autorizadas;
}
BENCHMARK(BM_NFSeBatch)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

}  // namespace
