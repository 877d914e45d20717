// "Envia" of the settlement e-mail: an order of 20 lots of 60 weighings with
// four price rows each, one statement for them all as PDF, the 20 waybill
// text files and the outbox rows committed.
#include "purchase/orders/settlement_reports/relatorio_acerto_form.h"

#include "framework/routines/clausula_in.h"

#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/services.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Times the send button of the settlement e-mail form from click to return. The fixture adds lots
// to an existing order, commits them and puts their keys in IN-clause list 1 before the form is
// used. A message service installed for the run answers the prompts and collects the texts of
// unexpected ones. After the loop the benchmark counts the attachment rows and turns the first
// collected text into a failed run.
struct Ordem20Lotes {
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<BenchDataModule> module;
    QVariant ordem;
    QList<QVariant> lotes;

    Ordem20Lotes() {
        hostdb::OpenOptions o;
        o.demo = true;
        session = hostdb::Session::open(dir.filePath("karvo.db"), o);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        module = std::make_unique<BenchDataModule>(session.get());
        // The model: a lot of company 1 with four price rows.
        const QVariant modelo = session->scalar(
            "SELECT MIN(ID_LOTE_ABATE) FROM (SELECT P.ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE_PRECO P, "
            "KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ORDEM_COMPRA_GADO O WHERE L.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND "
            "O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND O.CODIGO_EMPRESA = 1 GROUP BY P.ID_LOTE_ABATE "
            "HAVING COUNT(*) = 4)");
        // The new lots join the model's own order, so that order holds the model lot as well; it
        // is not put in the list below.
        ordem = session->scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                                {{"L", modelo}});
        session->begin();
        for (int l = 0; l < 20; ++l) {
            const QVariant lote = benchLoteComPesagens(*session, ordem, 200 + l, l, 60, false);
            lotes << lote;
            // Copies the model's four price rows to the new lot under fresh sequence keys, which
            // makes 80 rows in all.
            session->execute(
                "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, "
                "ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, TIPO_PESO, QUANTIDADE, PESO, "
                "PESO_LIQUIDO, VALOR_UNITARIO, DESCONTO, ID_IDADE) SELECT KARVO_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL, :L, "
                "ID_ESPECIE_GADO_NOTA, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, TIPO_PESO, "
                "QUANTIDADE, PESO, PESO_LIQUIDO, VALOR_UNITARIO, DESCONTO, ID_IDADE FROM KARVO_PEC.LOTE_ABATE_PRECO "
                "WHERE ID_LOTE_ABATE = :M",
                {{"L", lote}, {"M", modelo}});
        }
        session->commit();
        // Emptied first, so that lots from an earlier fixture do not stay in the list beside these
        // 20.
        LimpaClausulaIn(1);
        for (const QVariant& l : lotes) InsereClausulaIn(1, l.toDouble());
    }
};

// Answers the question with Yes and any error box with OK.
class Sim : public ui::MessageService {
public:
    Sim() : previous_(ui::setMessageService(this)) {}
    ~Sim() override { ui::setMessageService(previous_); }
    ui::PromptAnswer ask(const ui::PromptRequest& r) override {
        // The match is on the box kind and the start of the text. A reworded question would be
        // recorded as an error and get OK instead of Yes.
        if (r.kind == ui::Prompt::Box && r.text.startsWith("Deseja enviar")) return {IDYES, {}};
        erros << r.text;
        return {IDOK, {}};
    }
    QStringList erros;

private:
    ui::MessageService* previous_;
};

void BM_AcertoEmailEnvia(benchmark::State& state) {
    Ordem20Lotes o;
    QTemporaryDir pasta;
    const QString antes = QDir::currentPath();
    // Files written to relative paths land in the temporary directory. The old directory comes
    // back before pasta is destroyed, since some systems cannot remove the current one.
    QDir::setCurrent(pasta.path());
    TF_OrdemCompraDetalheRelAdiantamento f;
    f.vORDEM_COMPRA = o.ordem.toDouble();
    f.vFILTRA_LOTE_ABATE = 1;
    f.vIMPRIME_RECIBO_UNICO = 1;
    f.chkRomaneioDoAbate->setChecked(true);
    Sim sim;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) f.B_EnviaClick(nullptr);
    QDir::setCurrent(antes);
    // Rows of the whole table per pass, in whole numbers: 63 rows after 3 passes give 21, one PDF
    // and 20 text files. The lower bound of 1 avoids a division by zero.
    const qlonglong anexos =
        o.session->scalar("SELECT COUNT(*) FROM KARVO.NOTIFICACAO_ANEXO").toLongLong() / qMax<qlonglong>(1, state.iterations());
    state.counters["anexos"] = double(anexos);
    const std::string erro = sim.erros.isEmpty() ? std::string() : sim.erros.first().toStdString();
    if (!erro.empty()) state.SkipWithError(erro.c_str());
}
BENCHMARK(BM_AcertoEmailEnvia)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(3));

}  // namespace
