// An item added to and deleted from a manual note of 300 items on the demo
// plant, as the detail stores it: the checks, the row, the tax lines
// regenerated twice, the discount spread over the items, the items reopened
// and the note's totals, in one transaction.
#include "invoices/item/itens_nota_avulsa.h"

#include <data/data.h>
#include <hostdb/hostdb.h>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Times the storing of one item in a 300-item manual note and, separately, the deleting of one.
// Nota builds the plant in a temporary folder, clones the demo's item up to the full note and
// fills in the context and callbacks that the detail works with. Each round of either benchmark
// adds an item and then deletes it by the key the add returned, with the clock stopped for the
// half not measured, so the next round finds the note at its old size. The SQL strings spell out
// 9201 themselves, so kNota cannot change alone.
constexpr int kNota = 9201;  // the open manual note of series 92

struct Nota {
    // Declaration order matters: dir must exist before abre puts the database in it, and session
    // before detalhe takes it. Destruction runs the other way, so the folder goes last.
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<BenchDataModule> module;
    std::unique_ptr<TQuery> itens;
    std::unique_ptr<invoices::ItemNotaAvulsa> item;
    invoices::ItensNotaAvulsa detalhe;
    QVariantMap modelo;

    Nota() : session(abre(dir)), detalhe(*session) {
        hostdb::Session& s = *session;
        // Comes before the SELECT below, so the copies carry this value too.
        s.execute("UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET SITUACAO_TRIBUTARIA_PIS = '01' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 9201");
        s.execute("INSERT INTO KARVO_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR) "
                  "VALUES (1, 9201, 37.15)");
        // 299 more items like the demo's tallow, each of its own weight.
        auto q = s.prepare("SELECT * FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 9201");
        q->execute();
        q->next();
        QStringList colunas, marcas;
        for (int i = 0; i < q->columnCount(); ++i) {
            // Upper case, because the map is case-sensitive and the code below looks up PESO and
            // the others that way.
            const QString c = q->column(i).name.toUpper();
            modelo.insert(c, q->value(i));
            colunas << c;
            marcas << ":" + c;
        }
        q.reset();
        s.begin();
        auto ins = s.prepare(QStringLiteral("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (%1) VALUES (%2)")
                                 .arg(colunas.join(", "), marcas.join(", ")));
        // Keys run from 100001 to 100299. For k = 1 the weight is 101 and the total 101 * 2.6 =
        // 262.6.
        for (int k = 1; k < 300; ++k) {
            QVariantMap v = modelo;
            v["SEQUENCIAL_ITEM_NOTA_SERVICO"] = 100000 + k;
            v["PESO"] = 100.0 + k;
            v["VALOR_TOTAL"] = (100.0 + k) * 2.6;
            for (auto it = v.cbegin(); it != v.cend(); ++it) ins->bind(it.key(), it.value());
            ins->execute();
        }
        ins.reset();
        s.commit();
        module = std::make_unique<BenchDataModule>(session.get());
        itens = std::make_unique<TQuery>(nullptr);
        itens->setDatabaseName("Data_Base");
        itens->SQL().setText(
            "SELECT /*PRG#4488*/ I.*, ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO) CONTADOR,\n"
            "       SUBSTR(I.DESCRICAO, 1, 200) DESCRICAO_ITEM\n"
            "  FROM KARVO_MAT.ITEM_NOTA_SERVICO I\n"
            " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
            " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO");
        item = std::make_unique<invoices::ItemNotaAvulsa>(s);
        detalhe.ctx.nota = kNota;
        detalhe.ctx.codigoEmpresa = 1;
        detalhe.ctx.ufEmpresa = "MT";
        detalhe.ctx.utilizaNfe = 1;
        // Four separate reads of the stored note at each call, so the detail gets the totals as
        // they stand then.
        detalhe.notaAtual = [this] {
            QVariantMap n;
            for (const char* c : {"TOTAL_PRODUTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "DESCONTO_VALOR"})
                n.insert(c, session->scalar(QString("SELECT %1 FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9201")
                                                .arg(c)));
            return n;
        };
        detalhe.reabreItens = [this] {
            itens->Close();
            itens->ParamByName("sequencial_nota_saida")->setValue(kNota);
            itens->Open();
        };
        detalhe.formularioVisivel = [] { return true; };
    }
    static std::unique_ptr<hostdb::Session> abre(QTemporaryDir& d) {
        hostdb::OpenOptions o;
        o.demo = true;
        auto s = hostdb::Session::open(d.filePath("karvo.db"), o);
        s->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        return s;
    }
    // A new tallow item of 250 kg, stored as the detail stores it.
    QVariant adiciona() {
        item->Abre(kNota, QVariant());
        invoices::NovoItem(item->item, kNota, 300);
        // The key stays out, or the new item would claim the model's 9201. PESO is set after the
        // copy, which would otherwise put the model's weight back.
        for (auto it = modelo.cbegin(); it != modelo.cend(); ++it)
            if (it.key() != "SEQUENCIAL_ITEM_NOTA_SERVICO") item->item.set(it.key(), it.value());
        item->item.set("PESO", 250.0);
        // One item object serves every add and delete, so each liga is paired with a solta once
        // the write is done.
        detalhe.liga(*item);
        item->Grava();
        invoices::ItensNotaAvulsa::solta(*item);
        return item->item.v("SEQUENCIAL_ITEM_NOTA_SERVICO");
    }
    void exclui(const QVariant& chave) {
        item->Abre(kNota, chave);
        detalhe.liga(*item);
        item->Exclui();
        invoices::ItensNotaAvulsa::solta(*item);
    }
};

void BM_NotaAvulsaItemGrava(benchmark::State& state) {
    Nota n;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        const QVariant chave = n.adiciona();
        state.PauseTiming();
        n.exclui(chave);
        state.ResumeTiming();
    }
    state.counters["itens"] = 300;
}
BENCHMARK(BM_NotaAvulsaItemGrava)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(10));

void BM_NotaAvulsaItemExclui(benchmark::State& state) {
    Nota n;
    hostdb::takeLongestWriteMs();  // the data's set-up is not the batch
    for (auto _ : state) {
        // The add is outside the clock; the delete then starts from 301 items.
        state.PauseTiming();
        const QVariant chave = n.adiciona();
        state.ResumeTiming();
        n.exclui(chave);
    }
    state.counters["itens"] = 300;
}
BENCHMARK(BM_NotaAvulsaItemExclui)->Unit(benchmark::kMillisecond)->Iterations(benchVezes(10));

}  // namespace
