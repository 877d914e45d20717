// The trip of one shipment of 200 invoices of 20 product lines each, over 40
// delivery points, built from the database, and its readable copy.
#include "bench/bench_support.h"
#include "integrations/monitoring_soap/integracao_monitoramento.h"

#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

constexpr int kPontos = 40;
constexpr int kNotas = 200;
// Must stay below 100, because line ids are the invoice number times 100 plus the line.
constexpr int kLinhas = 20;

// Fills an empty database in one transaction, parents before children: city, company and shipment,
// then clients and products, then orders and invoices with their lines.
void preenche(hostdb::Session& s) {
    auto exec = [&](const QString& sql, const hostdb::Params& p = {}) { s.execute(sql, p); };
    s.begin();
    exec(
        "INSERT INTO KARVO_FIN.CIDADE (CODIGO_CIDADE, NOME, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (1, 'Rondonópolis', 'MT', 5107602)");
    // This postcode is the link from the company to its city: the company row carries the same
    // text, and the postcode row points to city 1.
    exec("INSERT INTO KARVO_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('78700-000', 1)");
    exec(
        "INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CEP) "
        "VALUES (1, 'Frigorífico', '11.222.333/0001-81', '78700-000')");
    exec("INSERT INTO KARVO_VEN.PARAMETROS (CODIGO_EMPRESA, TEMPERATURA_MINIMA, TEMPERATURA_MAXIMA) VALUES (1, 0, 7)");
    exec("INSERT INTO KARVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Rota')");
    exec("INSERT INTO KARVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (1, 'Representante')");
    // Shipment 1 is the one the benchmark asks for, and every order and invoice below is attached
    // to it.
    exec(
        "INSERT INTO KARVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SEQUENCIAL_REGIAO_VENDA) "
        "VALUES (1, 1, SYSDATE, 1)");
    // All points share the same coordinates; they differ by client code, name, tax number and
    // street number.
    for (int c = 1; c <= kPontos; ++c)
        exec(
            "INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, LATITUDE, LONGITUDE) "
            "VALUES (:c, 'Cliente ' || :c, '6158586500' || :c, 'Rua', :c, -16.4, -54.6)",
            {{"c", c}});
    for (int p = 1; p <= kLinhas; ++p)
        exec(
            "INSERT INTO KARVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
            "VALUES (:p, 'P' || :p, 'Produto ' || :p, 'KG')",
            {{"p", p}});
    // The four inserts below are prepared once and executed 200 or 4,000 times each, so the SQL is
    // not prepared again for every row.
    auto pedido = s.prepare(
        "INSERT INTO KARVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
        "CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, CODIGO_REPRESENTANTE, "
        "DATA_ENTREGA) VALUES (:n, 1, :n, :c, 1, :c, 1, SYSDATE + 1)");
    auto nota = s.prepare(
        "INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
        "SITUACAO, DATA_SAIDA, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, SEQUENCIAL_ROMANEIO, "
        "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) VALUES (:n, 1, :n, '1', 'I', SYSDATE, 1234.56, 610.5, "
        "600, 1, :n, :c)");
    auto linha = s.prepare(
        "INSERT INTO KARVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, :n, :p, 2, 30.5, 3.1)");
    auto item = s.prepare(
        "INSERT INTO KARVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_PESO, QUANTIDADE_FATURAR, MODO_EMBARQUE) "
        "VALUES (:i, :n, :p, 2, 30.5, 2, 'P')");
    for (int n = 1; n <= kNotas; ++n) {
        // Spreads the invoices evenly: 1 goes to client 2, 39 to client 40 and 40 to client 1,
        // which gives each of the 40 points five invoices.
        const int cliente = 1 + n % kPontos;
        // The order and its invoice share the number n and the client, so one loop binds both.
        // Both statements must keep these parameter names.
        for (auto* q : {pedido.get(), nota.get()}) {
            q->bind("n", n);
            q->bind("c", cliente);
            q->execute();
        }
        for (int p = 1; p <= kLinhas; ++p) {
            for (auto* q : {linha.get(), item.get()}) {
                q->bind("i", n * 100 + p);
                q->bind("n", n);
                q->bind("p", p);
                q->execute();
            }
        }
    }
    s.commit();
}

const QString& arquivo() {
    // Prepared on the first call and kept for the process, so a repeated run of the benchmark
    // reuses the filled database.
    static const QString arquivo = benchBancoPreenchido(preenche);
    return arquivo;
}

void BM_MontaViagem(benchmark::State& state) {
    auto s = hostdb::Session::open(arquivo());
    qsizetype pontos = 0, tamanho = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // Both steps are timed: building the trip from the database and writing its XML copy.
        const integracao::ravex::Objeto v = integracao::monitoramento_soap::MontaViagem(*s, 1);
        // The list is dereferenced directly, so the trip must have its Entregas list.
        pontos = v.listaDefinida("Entregas")->size();
        tamanho = integracao::monitoramento_soap::GeraXMLServico(
                      v, "login", "urn:x", integracao::monitoramento_soap::TipoXML::Envio,
                      integracao::monitoramento_soap::TServico::ImportarViagem)
                      .size();
    }
    state.counters["pontos"] = double(pontos);
    // Length in thousands of characters, taken from the last round's text.
    state.counters["copia_kchars"] = double(tamanho) / 1000.0;
}
BENCHMARK(BM_MontaViagem)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
