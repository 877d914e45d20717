// A client's shipping file in fixed positions: a note of 2,000 data rows by
// a layout of 20 fields (target: under 1 s), with the value steps computed by
// the data query; beside it the same file by a statement per cell.
#include "shipments/shipping_file/arquivo_expedicao.h"
#include "shipments/shipping_file/formatador_expedicao.h"
#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <hostdb/hostdb.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

using namespace edoc::expedicao;

// Column, description, format: every column of the data view.
const char* const kCampos[][3] = {
    {"ID_NOTA_FISCAL", "Id Nota", "0000000000"},     {"NUMERO_NOTA", "Nota Fiscal", "000000000"},
    {"SERIE", "Serie", "XXX"},                       {"DATA_EMISSAO", "Data Emissao", "yyyymmdd"},
    {"CHAVE_ACESSO", "Texto Fixo Chave", "KARVO"},   {"CNPJ_EMITENTE", "Zeros Reservado", "0000"},
    {"CNPJ_DESTINATARIO", "CNPJ Cliente", "XXXXXXXXXXXXXXXXXX"}, {"NOME_DESTINATARIO", "Cliente", "XXXXXXXXXXXXXXXXXXXX"},
    {"SEQUENCIAL_PEDIDO", "Pedido", "0000000000"},   {"ITEM", "Item", "0000000000"},
    {"CODIGO_PRODUTO", "Produto", "XXXXXXXXXX"},     {"QUANTIDADE", "Quantidade", "0000000,000"},
    {"VALOR_UNITARIO", "Valor Unitario", "0000000,00"}, {"VALOR_TOTAL_ITEM", "Valor Item", "0000000000,00"},
    {"VALOR_TOTAL_NOTA", "Valor Nota", "0000000000,00"}, {"LOTE", "Lote", "XXXXXXXXXX"},
    {"NUMERO_CAIXA", "Caixa", "9999"},               {"PESO", "Peso", "000000,000"},
    {"DATA_PRODUCAO", "Data Producao", "yyyymmdd"},  {"DATA_HORA_LEITURA", "Hora Leitura", "YYYYMMDDHH24MISS"},
};

// Fills a new database with one note, one layout and as many pairs of item and reading as linhas
// says, in one transaction. The layout's fields come from kCampos, so a column added there widens
// the file. Note and layout both get key 1, which arquivo asks for later.
void preenche(hostdb::Session& s, int linhas) {
    s.begin();
    s.execute("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, CODIGO_EMPRESA, "
              "NUMERO_DOCUMENTO, SERIE, ESPECIE, DATA_EMISSAO, VALOR_TOTAL, DEST_NOME, DEST_CNPJ) VALUES (1, 'A', 1, 1, "
              "18001, '1', 'NFE', DATE '2024-03-05', 99000.5, 'CLIENTE ALIMENTOS LTDA', '03.111.222/0001-70')");
    s.execute("INSERT INTO KARVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, FORMATO, ATIVO, EXPEDICAO) "
              "VALUES (1, 'F', 1, 1)");
    int ordem = 0;
    // The running number is both key and ORDEM of the layout field, so the fields keep the order
    // of kCampos, from 1 to 20.
    for (const auto& c : kCampos) {
        ++ordem;
        s.execute("INSERT INTO KARVO_VEN.EXP_EXPEDICAO_CAMPOS (CAMPO, DESCRICAO) VALUES (:c, :d)",
                  {{"c", QString::fromLatin1(c[0])}, {"d", QString::fromLatin1(c[1])}});
        s.execute("INSERT INTO KARVO_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, "
                  "ORDEM, CAMPO, FORMATO) VALUES (:o, 1, :o, :c, :f)",
                  {{"o", ordem}, {"c", QString::fromLatin1(c[0])}, {"f", QString::fromLatin1(c[2])}});
    }
    auto item = s.prepare("INSERT INTO KARVO_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, QUANTIDADE, "
                          "VALOR_UNITARIO, TOTAL_ITEM) VALUES (:i, 1, :p, :q, 21.35, :t)");
    // The reading takes the item's number as its own key and as its link. In Oracle date
    // arithmetic :i / 86400 is i seconds, so row 2000 is read at 00:33:20.
    auto leitura = s.prepare("INSERT INTO KARVO_VEN.EXPEDICAO_LEITURA (ID_EXPEDICAO_LEITURA, ID_ITEM_NOTA, LOTE, "
                             "NUMERO_CAIXA, PESO, DATA_PRODUCAO, DATA_HORA_LEITURA) VALUES (:i, :i, 'L2403-05', :c, :q, "
                             "DATE '2024-03-05', DATE '2024-03-06' + :i / 86400)");
    for (int i = 1; i <= linhas; ++i) {
        item->bind("i", i);
        item->bind("p", QStringLiteral("P%1").arg(i % 40));
        // Quantities rise by a quarter: row 4 has 10 + 1 = 11 and a total of 11 * 21.35 = 234.85.
        // The reading's weight repeats the quantity.
        item->bind("q", 10 + i * 0.25);
        item->bind("t", (10 + i * 0.25) * 21.35);
        item->execute();
        leitura->bind("i", i);
        // Every seventh row has no box number, 285 of 2,000, so the data also holds null values.
        leitura->bind("c", i % 7 ? QVariant(i) : QVariant());
        leitura->bind("q", 10 + i * 0.25);
        leitura->execute();
    }
    item.reset();
    leitura.reset();
    s.commit();
}

// Runs the whole export once per pass: reads the layout, builds and opens the data query, formats
// the rows and writes the file. Both variants share these steps and differ only in how the value
// steps are computed, so their times can be compared.
void arquivo(benchmark::State& state, bool naConsulta) {
    QTemporaryDir dir;
    auto session = hostdb::Session::open(dir.filePath("karvo.db"));
    preenche(*session, 2000);
    BenchDataModule module(session.get());
    const QString caminho = dir.filePath("EXPEDICAO_NF18001.txt");
    for (auto _ : state) {
        auto campos = routines::consulta({QString::fromUtf8(kLayoutArquivoCampos)});
        campos->ParamByName("id_layout")->setAsFloat(1);
        campos->Open();
        const QString sql = montarConsultaDados(camposLayout(*campos));
        auto dados = routines::consulta({sql});
        dados->ParamByName("ID_NOTA_FISCAL")->setAsFloat(1);
        dados->Open();
        const QStringList formatos = formatosLayout(1);
        QString atual;
        if (naConsulta) {
            // Opening dados is timed in both variants; this one then formats from r.consulta
            // instead. r has to outlive the call below, which works on its query and steps by
            // reference.
            DadosComPassos r = dadosComPassos(sql, *dados, "F", formatos, 1);
            // The field count comes from dados even here, so both variants are given the same
            // number of fields.
            formatarArquivoExpedicao(*r.consulta, "F", formatos, dados->FieldCount(), caminho, *r.passos, atual);
        } else {
            // With 2,000 rows of 20 fields there are 40,000 cells, so any cost per cell weighs
            // heavily in this variant.
            PassosPorCelula p;
            formatarArquivoExpedicao(*dados, "F", formatos, dados->FieldCount(), caminho, p, atual);
        }
    }
    // Each pass writes to the same path, so this is the size of the last file.
    state.counters["bytes"] = double(QFileInfo(caminho).size());
}

void BM_ShippingFile(benchmark::State& state) { arquivo(state, true); }
BENCHMARK(BM_ShippingFile)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

void BM_ShippingFilePerCell(benchmark::State& state) { arquivo(state, false); }
BENCHMARK(BM_ShippingFilePerCell)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(1));

}  // namespace
