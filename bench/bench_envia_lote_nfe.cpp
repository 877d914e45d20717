// The component console's NF-e lot: 50 notes of 20 items each written as TX2
// from their tag queries, converted, signed and sent to the fake authority
// answering at once, the receipt read and every protocol applied; without
// and with the components' schema check (the fake checks the schema either way).
#include "edoc/nfe/component/componente_nfe.h"
#include "edoc/nfe/tx2/montar_tx2_nfe.h"

#include "bench/bench_support.h"
#include "bench/notas_tx2.h"
#include "tests/fakes/sefaz_falsa.h"

#include <dfe/certificado.h>
#include <hostdb/hostdb.h>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

constexpr int kNotas = 50;
constexpr int kItens = 20;

// The component with the time of each of its steps.
class Cronometrado : public edoc::nfe::ComponenteNFe {
public:
    explicit Cronometrado(edoc::nfe::ComponenteNFe& c) : c_(c) {}
    QString ConverterLoteParaXml(const QString& tx2, const QString& v) override {
        return mede(converter, [&] { return c_.ConverterLoteParaXml(tx2, v); });
    }
    QString AssinarNota(const QString& xml) override { return mede(assinar, [&] { return c_.AssinarNota(xml); }); }
    QString EnviarNF(const QString& l, const QString& xml) override { return mede(enviar, [&] { return c_.EnviarNF(l, xml); }); }
    QString ConsultarRecibo(const QString& r) override { return mede(recibo, [&] { return c_.ConsultarRecibo(r); }); }
    QString DiretorioXmlDestinatario() const override { return c_.DiretorioXmlDestinatario(); }
    double converter = 0, assinar = 0, enviar = 0, recibo = 0;

private:
    template <class F>
    QString mede(double& total, F f) {
        QElapsedTimer t;
        t.start();
        QString r = f();
        total += double(t.nsecsElapsed()) / 1e6;
        return r;
    }
    edoc::nfe::ComponenteNFe& c_;
};

void BM_EnviaLoteNFe(benchmark::State& state) {
    QTemporaryDir dir;
    auto session = sessaoDemoNFe(dir);
    const int base = copiaNotasDemoTX2(*session, 200000, kNotas, kItens);
    BenchDataModule module(session.get());

    fakes::SefazFalsa sefaz(dir.path());
    // Argument 0: no schema checked anywhere, as before the components and
    // the fake checked them; 1: the component checks each lot before sending
    // it and the fake checks it again, as the authority does.
    const bool esquema = state.range(0) == 1;
    if (!esquema) sefaz.esquemas({});
    sefaz.escreveIni(dir.filePath("nfeConfig.ini"), "MT", {"NFeAutorizacao4", "NFeRetAutorizacao4"}, 20000);
    dfe::TspdNFe spd;
    spd.LoadConfig(dir.filePath("nfeConfig.ini"));
    spd.UF = QStringLiteral("MT");
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    dfe::criaPkcs12Autoassinado(dir.filePath("a1.pfx"), "bench", "Frigorifico Vale Verde", agora.addDays(-1),
                                agora.addDays(30), QDir::temp().filePath("karvo-dfe-tests.key"));
    spd.CaminhoCertificado = dir.filePath("a1.pfx");
    spd.SenhaCertificado = QStringLiteral("bench");
    spd.DiretorioXmlDestinatario = dir.filePath("xml");
    spd.ValidarEsquemaAntesEnvio = esquema;
    edoc::nfe::ComponenteNFeDfe dfe(spd);
    Cronometrado componente(dfe);

    edoc::tx2::ConsoleTX2 ctx;
    ctx.rotuloAmbiente = QString::fromUtf8("Homologação");
    edoc::tx2::MontadorTX2NFe montador(ctx);
    long instrucoes = 0;
    double tx2ms = 0;
    edoc::nfe::ConsoleNFe console;
    console.montarTX2 = [&](double id) {
        QElapsedTimer t;
        t.start();
        TNFe nfe;
        nfe.id_nota = int(id);
        montador.montarTX2NFe(nfe);
        instrucoes += montador.instrucoes();
        tx2ms += double(t.nsecsElapsed()) / 1e6;
        return nfe.NFe;
    };
    console.modoAtual = [] { return edoc::nfe::FormaEmissao{1, QStringLiteral("NORMAL")}; };
    edoc::nfe::TransmissaoNFe transmissao(*session, componente, console);

    std::vector<edoc::nfe::NotaSelecionada> selecao;
    {
        auto q = session->prepare("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CHAVE_ACESSO_NFE FROM KARVO_NFE.NOTA_FISCAL "
                                  "WHERE ID_NOTA_FISCAL > :b ORDER BY ID_NOTA_FISCAL");
        q->bind("b", base);
        q->execute();
        while (q->next()) {
            edoc::nfe::NotaSelecionada n;
            n.id_nota_fiscal = q->value(0).toDouble();
            n.numero_documento = q->value(1).toString();
            n.chave_acesso = q->value(2).toString();
            selecao.push_back(n);
        }
    }
    long envios = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session->execute("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL > :b", {{"b", base}});
        instrucoes = 0;
        state.ResumeTiming();
        transmissao.enviarLoteNFe(selecao, false);
        ++envios;
    }
    const int autorizadas =
        session->scalar("SELECT COUNT(*) FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL > :b AND SITUACAO = 'A'", {{"b", base}})
            .toInt();
    if (autorizadas != kNotas) state.SkipWithError("not every note authorised");
    state.counters["notes"] = autorizadas;
    const double n = double(std::max(1L, envios));
    state.counters["tx2_ms"] = tx2ms / n;
    state.counters["convert_ms"] = componente.converter / n;
    state.counters["sign_ms"] = componente.assinar / n;
    state.counters["send_ms"] = componente.enviar / n;
    state.counters["receipt_ms"] = componente.recibo / n;
    // The record's queries and store per note, and the engine's five writes.
    state.counters["statements_per_note"] = double(instrucoes) / kNotas + 5;
}
BENCHMARK(BM_EnviaLoteNFe)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
