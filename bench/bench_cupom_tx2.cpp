// A point-of-sale coupon of 200 items and 4 payments: its TX2 built from the
// coupon's queries and stored in the coupon; nothing is sent. The manager's
// status is not asked (the environment label is set).
#include "bench/bench_curto.h"
#include "edoc/coupons/nfce/cupons_pdv.h"

#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Times the building and storing of the TX2 text of one large coupon. copiaCupom derives that
// coupon from a demo one and commits it before the timing; each pass then builds the text into a
// fresh TNFCe and writes it to the coupon's row. After the loop the stored text is read back and
// its items and payments counted, so a fast run with a cut text is reported as an error.
constexpr int kItens = 200;
// Also the base of the child ids: items take 189001001 to 189001200 and receipts 1890011 to
// 1890014. The item ids still fit a 32-bit int; a coupon id above about 2,147,000 would overflow
// them.
constexpr int kCupom = 189001;

// Handed to CuponsPDV by pointer, so it is declared before that object and outlives it.
struct ConsoleBench : edoc::pdv::InterfaceConsolePDV {
    QString ambiente() override { return QString::fromUtf8("Homologação"); }
};

// The demo's identified coupon 182002 copied with 200 items and four receipts
// (two card sales, cash and PIX).
void copiaCupom(hostdb::Session& s) {
    s.begin();
    // The row is selected from coupon 182002, so the demo data must be loaded: without it the
    // insert adds nothing. The key is rebuilt to 44 characters, 34 from the source, a 1, the id
    // padded to 00189001 and a 0, which keeps it different from the source's key.
    s.execute("INSERT INTO KARVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO,"
              " CHAVE_ACESSO, TIPO_EMISSAO_NFCE, NUMERO_CUPOM, SERIE, CODIGO_MODELO_DOCUMENTO, ID_MODELO_DOCUMENTO_EFD,"
              " TIPO_NOTA, DATA_EMISSAO, CODIGO_CLIENTE, CPF, EMAIL, VALOR_TROCO)"
              " SELECT :id, CODIGO_EMPRESA, SEQUENCIAL_PDV, SEQUENCIAL_CATEGORIA_PEDIDO, 'D',"
              " SUBSTR(CHAVE_ACESSO, 1, 34) || '1' || LPAD(:id, 8, '0') || '0', 1, NUMERO_CUPOM + 100, SERIE,"
              " CODIGO_MODELO_DOCUMENTO, ID_MODELO_DOCUMENTO_EFD, TIPO_NOTA, DATA_EMISSAO, CODIGO_CLIENTE, CPF, EMAIL, 1.5"
              " FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = 182002",
              {{"id", kCupom}});
    // Each item is 1.5 x 20 = 30, with taxes worked on 30: 12% gives 3.6, 1.65% gives 0.5 rounded
    // and 7.6% gives 2.28. MOD spreads the items over six products and three ICMS codes; item 4
    // takes product 182005 and code 020.
    for (int n = 1; n <= kItens; ++n)
        s.execute("INSERT INTO KARVO_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIA, SEQUENCIAL_INS, SEQUENCIAL_PRODUTO,"
                  " QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, VALOR_BRUTO, VALOR_DESCONTO, CODIGO_NATUREZA_OPERACAO,"
                  " ORIGEM, ICMS_CST, ICMS_MODALIDADE, ICMS_BASE_CALCULO, ICMS_ALIQUOTA, ICMS_VALOR, ICMS_ALIQUOTA_REDUCAO,"
                  " PIS_CST, PIS_BASE_CALCULO, PIS_ALIQUOTA, PIS_VALOR, COFINS_CST, COFINS_BASE_CALCULO, COFINS_ALIQUOTA,"
                  " COFINS_VALOR, VALOR_TOTAL_TRIBUTOS)"
                  " VALUES (:item, :id, :n, :n, 182001 + MOD(:n, 6), 1.5, 20, 30, 30, 0, '5102', 0,"
                  " DECODE(MOD(:n, 3), 0, '000', 1, '020', '060'), 3, 30, 12, 3.6, 10, '01', 30, 1.65, 0.5, '01', 30, 7.6,"
                  " 2.28, 6)",
                  {{"item", kCupom * 1000 + n}, {"id", kCupom}, {"n", n}});
    // The four values add up to 6,000, the same as 200 items of 30. A change to the item count or
    // price needs these changed too.
    const struct {
        int id;
        const char* origem;
        int forma;
        double valor;
    } recebimentos[] = {{1, "T", 182002, 2000}, {2, "T", 182003, 2000}, {3, "M", 182001, 1000}, {4, "M", 182004, 1000}};
    for (const auto& r : recebimentos) {
        const int id = kCupom * 10 + r.id;
        s.execute("INSERT INTO KARVO_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, VALOR, ID_FORMA_PAGAMENTO,"
                  " ID_CARTAO_OPERADORA, ORIGEM, REDE_CARTAO, NOME_ADM_CARTAO, PROTOCOLO_AUTORIZACAO)"
                  " VALUES (:r, :id, :valor, :forma, CASE WHEN :origem = 'T' THEN 182001 END, :origem, 'REDE1', 'VISA', '77')",
                  {{"r", id}, {"id", kCupom}, {"valor", r.valor}, {"forma", r.forma}, {"origem", QString(r.origem)}});
        // Only the two receipts of origin T get a TEF operation, which reuses the receipt's id as
        // its own; the CASE above likewise leaves the card operator null for the others.
        if (QString(r.origem) == u"T")
            s.execute("INSERT INTO KARVO_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TIPO, DATA)"
                      " VALUES (:r, :r, 'CRT', SYSDATE)",
                      {{"r", id}});
    }
    s.commit();
}

void BM_CouponTX2(benchmark::State& state) {
    QTemporaryDir dir;
    hostdb::OpenOptions o;
    o.demo = true;
    o.schemaDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/schema");
    o.demoDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/demo");
    auto session = hostdb::Session::open(dir.filePath("karvo.db"), o);
    copiaCupom(*session);
    ConsoleBench console;
    edoc::pdv::CuponsPDV pdv(*session, *session, session->path(), &console);
    pdv.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 3, TOrigemEnvio_Log::oePDV);
    long linhas = 0;
    for (auto _ : state) {
        // A new object per pass, so the text never grows on top of the previous pass's lines.
        TNFCe t;
        t.id_NFCe = kCupom;
        pdv.montarTX2NFCe(t);
        pdv.gravarTX2Cupom(t);
        linhas = t.NFCe.size();
    }
    const QString guardado =
        session->scalar("SELECT TXT2 FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :id", {{"id", kCupom}}).toString();
    // The database copy is checked, not the object in memory, so this covers the storing as well
    // as the building.
    if (guardado.count("INCLUIRITEM") != kItens || guardado.count("INCLUIRPARTE=YA") != 4)
        state.SkipWithError("the coupon's text is not whole");
    state.counters["tx2_lines"] = double(linhas);
}
BENCHMARK(BM_CouponTX2)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(5));

}  // namespace
