// The component console's CT-e send: 20 CT-e of one trip ticked on the trip
// tab, each checked, written as TX2, converted, signed and sent on its own to
// the fake authority answering at once, and every answer written back.
#include "edoc/consoles/component/edoc_nativo.h"
#include "framework/routines/clausula_in.h"

#include "bench/bench_support.h"
#include "bench/notas_tx2.h"
#include "tests/fakes/sefaz_falsa.h"

#include <data/data.h>
#include <dfe/certificado.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/script.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Times the sending of a trip's CT-e through the component console's form. copiaCTes multiplies
// one demo CT-e with its child rows; the benchmark then sets up the fake authority, a certificate
// and the form, and points the form at the trip. Each pass first puts the copies back to unsent
// and ticks them with the clock stopped, then times transmitirCTes alone. At the end the database
// must show every copy authorised with both its files.
constexpr int kCTes = 20;

// Copies of the demo's typing CT-e 124001 (its documents, components, cargo,
// vehicles and driver) on the trip's first order, each with its number and key.
void copiaCTes(hostdb::Session& s) {
    s.begin();
    for (int n = 1; n <= kCTes; ++n) {
        const int id = 157000 + n;
        // 25 fixed digits, the number padded to 9 and the id padded to 10 with ones make 44. For
        // the first copy the tail is 000001001 followed by 1111157001.
        const QString chave = QStringLiteral("5126121122233300018157001%1%2").arg(1000 + n, 9, 10, QLatin1Char('0')).arg(id, 10, 10, QLatin1Char('1'));
        // Going through a temporary table copies every column without naming them; only the keys
        // are changed before the rows go back. It is dropped each time because the next copy
        // creates it again under the same name.
        s.execute("CREATE TEMP TABLE X AS SELECT * FROM KARVO_FIS.CTE WHERE ID_CTE = 124001");
        s.execute("UPDATE X SET ID_CTE = :id, NUMERO_DOCUMENTO = :nr, CODIGO_NUMERICO = :nr, CHAVE_ACESSO = :ch",
                  {{"id", id}, {"nr", 1000 + n}, {"ch", chave}});
        s.execute("INSERT INTO KARVO_FIS.CTE SELECT * FROM X");
        s.execute("DROP TABLE X");
        for (const char* t : {"CTE_DOCUMENTO", "CTE_SERVICO_COMPONENTE", "CTE_CARGA", "CTE_VEICULO", "CTE_MOTORISTA"}) {
            const QString tabela = QStringLiteral("KARVO_FIS.") + QLatin1String(t);
            // The key column does not always follow the table's name (CTE_SERVICO_COMPONENTE has
            // ID_CTE_SERVICO), hence the explicit choice. QByteArray makes == compare text and not
            // pointers. The last branch takes whatever is left, so a table added to the list needs
            // a branch of its own.
            const QString chaveTabela = t == QByteArray("CTE_DOCUMENTO")            ? QStringLiteral("ID_CTE_DOCUMENTO")
                                        : t == QByteArray("CTE_SERVICO_COMPONENTE") ? QStringLiteral("ID_CTE_SERVICO")
                                        : t == QByteArray("CTE_CARGA")              ? QStringLiteral("ID_CTE_CARGA")
                                        : t == QByteArray("CTE_VEICULO")            ? QStringLiteral("ID_CTE_VEICULO")
                                                                                     : QStringLiteral("ID_CTE_MOTORISTA");
            s.execute(QStringLiteral("CREATE TEMP TABLE X AS SELECT * FROM %1 WHERE ID_CTE = 124001").arg(tabela));
            // Child ids move by 1,000 per copy: an id of 500 would become 1500 in the first and
            // 20500 in the twentieth. This holds only while the shifted ids meet no existing row.
            s.execute(QStringLiteral("UPDATE X SET ID_CTE = :id, %1 = %1 + :d").arg(chaveTabela), {{"id", id}, {"d", n * 1000}});
            s.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM X").arg(tabela));
            s.execute("DROP TABLE X");
        }
    }
    s.commit();
}

void BM_EnviaCTe(benchmark::State& state) {
    QTemporaryDir dir;
    auto session = sessaoDemoNFe(dir);
    copiaCTes(*session);
    BenchDataModule module(session.get());
    fakes::SefazFalsa sefaz(dir.path());
    sefaz.escreveIni(dir.filePath("cteConfig.ini"), "MT", {"CTeRecepcaoSincV4", "CTeConsultaV4"}, 20000);
    ui::Script script([](const QString& m) { qFatal("%s", qPrintable(m)); });
    TF_eDoc_Nativo* f = TForm::Create<TF_eDoc_Nativo>(nullptr);
    f->spdCTe->LoadConfig(dir.filePath("cteConfig.ini"));
    f->spdCTe->UF = QStringLiteral("MT");
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    // Valid from yesterday to 30 days ahead, so the certificate is current on whatever day the
    // benchmark runs. The password given here must match SenhaCertificado below.
    dfe::criaPkcs12Autoassinado(dir.filePath("a1.pfx"), "bench", "Frigorifico Vale Verde", agora.addDays(-1),
                                agora.addDays(30), QDir::temp().filePath("karvo-dfe-tests.key"));
    f->spdCTe->CaminhoCertificado = dir.filePath("a1.pfx");
    f->spdCTe->SenhaCertificado = QStringLiteral("bench");
    f->spdCTe->DiretorioXmlTomadorServico = dir.filePath("tomador");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 12401);
    f->PageControl1->setActivePage(f->TabSheetViagem);
    f->comboModo->setItems({"Normal", "FS-DA", "SVC-RS", "EPEC", "NFF"});
    f->comboModo->setItemIndex(0);
    // Reopens the trip query so that it sees the reset rows, then ticks by id: copies start at
    // 157001, and any other CT-e of the trip, such as the demo's own, is explicitly unticked.
    auto marca = [&] {
        TQuery* q = f->Q_Viagem;
        q->Close();
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName("sel")->setValue(q->FieldByName("id_cte")->AsInteger() > 157000 ? 1 : 0);
            q->Post();
        }
    };
    long envios = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this reset a second pass would find the CT-e already authorised. It also makes
        // the final count speak for the last pass only. It has to come before marca, which rereads
        // the rows.
        session->execute("UPDATE KARVO_FIS.CTE SET SITUACAO = 'D', ARQUIVO_CTE = NULL WHERE ID_CTE > 157000");
        marca();
        TQuery* selecao = f->selecionarCTe();
        state.ResumeTiming();
        TRetornoManager r;
        f->transmitirCTes(selecao, r);
        ++envios;
    }
    const int autorizados =
        session->scalar("SELECT COUNT(*) FROM KARVO_FIS.CTE WHERE ID_CTE > 157000 AND SITUACAO = 'A' "
                        "AND ARQUIVO_CTE IS NOT NULL AND ARQUIVO_TX2 IS NOT NULL").toInt();
    if (autorizados != kCTes) state.SkipWithError("not every CT-e authorised");
    state.counters["cte"] = autorizados;
    // CT-e received per pass: 20 when each is sent exactly once, more if some were sent again. The
    // max keeps the divisor from being zero.
    state.counters["sends"] = double(sefaz.ctesRecebidos().size()) / double(std::max(1L, envios));
    // Deleted by hand while the script, module and session it works with are still alive.
    delete f;
}
BENCHMARK(BM_EnviaCTe)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
