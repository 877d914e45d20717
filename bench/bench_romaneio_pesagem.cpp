// The weighing waybill: 1,000 text pages of 66 x 90 written as a text file,
// as an ESC/P stream and as a PDF; and the default layout of one lot of
// 2,000 weighings, its queries included.
#include "purchase/orders/waybills/dados_romaneio.h"
#include "purchase/orders/waybills/romaneio_texto.h"

#include <hostdb/hostdb.h>
#include <report/devices.h>
#include <report/page.h>
#include <textprint/rdprint.h>
#include <textprint/text_pages.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// A full page of waybill lines: a header, 60 weighing lines and totals.
textprint::TextPages milPaginas() {
    textprint::TextPages p;
    // The page size is set before Abrir, the same order BM_WaybillDefault uses.
    p.TamanhoQteLinhas = 66;
    p.TamanhoQteColunas = 90;
    p.Abrir();
    for (int pg = 0; pg < 1000; ++pg) {
        // Abrir supplies the first page, so a new one is asked for only from the second round on;
        // without the test there would be one page too many.
        if (pg) p.Novapagina();
        p.Imp(2, 1, "PECUARISTA:");
        p.Imp(2, 14, QString::fromUtf8("João Batista Moreira"));
        p.ImpF(2, 65, "LOTE:", textprint::Negrito);
        for (int l = 3; l <= 63; ++l) {
            p.Imp(l, 1, QStringLiteral("%1").arg(l * 2 - 1, 4, 10, QLatin1Char('0')));
            p.Imp(l, 9, QStringLiteral("135,50"));
            p.Imp(l, 32, QStringLiteral("%1").arg(l * 2, 4, 10, QLatin1Char('0')));
            p.Imp(l, 40, QStringLiteral("136,00"));
            p.Imp(l, 47, QStringLiteral("="));
            p.Imp(l, 49, QStringLiteral("271,50"));
            // Lines whose number divides by 7 (7, 14, up to 63) print this word in the other
            // style, so each page changes style nine times on its way down.
            p.ImpF(l, 58, QStringLiteral("Boi"), l % 7 ? textprint::Normal : textprint::Comprimido);
            p.Imp(l, 68, QStringLiteral("C"));
            p.Imp(l, 71, QStringLiteral("0001"));
        }
    }
    return p;
}

void BM_TextprintPages(benchmark::State& state) {
    benchApplication();
    const textprint::TextPages p = milPaginas();
    QTemporaryDir dir;
    // Only 0, 1 and 2 are registered below, so the default branch stands for 2, the PDF.
    const int saida = int(state.range(0));
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        switch (saida) {
        case 0:
            p.gravaTexto(dir.filePath("romaneio.txt"));
            break;
        case 1:
            // This stream stays in memory, while the other two outputs also write a file; the
            // times differ by that as well.
            benchmark::DoNotOptimize(p.fluxoRaw(textprint::Modelo::EscP));
            break;
        default:
            // The conversion to a graphic layout is inside the loop, so the PDF time includes it
            // along with the writing.
            report::writePdf(textprint::layoutGrafico(p), dir.filePath("romaneio.pdf"));
            break;
        }
    }
    state.SetLabel(saida == 0 ? "text file" : saida == 1 ? "ESC/P" : "PDF");
}
BENCHMARK(BM_TextprintPages)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_WaybillDefault(benchmark::State& state) {
    QTemporaryDir dir;
    hostdb::OpenOptions o;
    o.demo = true;
    auto session = hostdb::Session::open(dir.filePath("karvo.db"), o);
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    BenchDataModule module(session.get());
    const QVariant lote =
        session->scalar("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE OBSERVACOES LIKE 'Lote com animais%'");
    session->begin();
    // These rows refer to the weighings by id, so they are deleted before them. With the lot's own
    // rows gone, it holds exactly the 2,000 weighings inserted next.
    session->execute("DELETE FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    session->execute("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    for (int i = 0; i < 2000; ++i) {
        // The remainders vary the data in a repeatable way: i = 0 gives carcasses 1 and 2 at 120
        // and 121, and i = 31 is back at 120 for the first weight. Species and classification use
        // the same remainder and so always change together.
        session->execute(
            "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO, "
            "ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, CARCACA1, PESO1, CARCACA2, PESO2) "
            "VALUES (KARVO_PEC.SQ_CARCACA_PESAGEM.NEXTVAL, :L, 1 + MOD(:I, 2), 1 + MOD(:I, 2), 1 + MOD(:I, 3), "
            "1 + MOD(:I, 3), 2 * :I + 1, 120 + MOD(:I, 31), 2 * :I + 2, 121 + MOD(:I, 29))",
            {{"L", lote}, {"I", i}});
        // CURRVAL is the number that NEXTVAL gave the weighing just inserted, so this statement
        // must follow it directly, before the sequence advances again.
        session->execute(
            "INSERT INTO KARVO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, SEQUENCIA) "
            "VALUES (KARVO_PEC.SQ_REGISTRO_ABATE.NEXTVAL, :L, KARVO_PEC.SQ_CARCACA_PESAGEM.CURRVAL, :S)",
            {{"L", lote}, {"S", i + 1}});
    }
    session->commit();
    purchase::waybills::DadosRomaneio dados;
    dados.codigoEmpresa = 1;
    int paginas = 0;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        dados.abreLote(lote);
        dados.abrePrincipal(lote, false);
        // The data object lives across passes, so this field is cleared and both queries are
        // opened again each time; every pass then starts from the same state.
        dados.ultima_cabeca = 0;
        // A new page set for each pass keeps pages from piling up, so the counter shows the pages
        // of one waybill.
        textprint::TextPages p;
        p.TamanhoQteLinhas = 66;
        p.TamanhoQteColunas = 90;
        p.Abrir();
        purchase::waybills::ImprimeRomaneioPadrao(dados, p);
        paginas = p.Paginas();
    }
    state.counters["pages"] = paginas;
}
BENCHMARK(BM_WaybillDefault)->Unit(benchmark::kMillisecond);

}  // namespace
