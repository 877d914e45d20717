/*
 * Builds one large database on first use and hands the same instance to every caller. The
 * constructor opens the demo data, looks up the people and the farm the orders refer to, prepares
 * one statement per table and runs them in a single transaction. All rows of an order derive their
 * keys from its id, so parents and children match without reading anything back. Because the plant
 * is shared, rows a benchmark changes and commits remain changed for those that run after it.
 */
#pragma once
// The plant of 20,000 purchase orders the list benchmarks share, built once
// per karvo-bench run.

#include "bench/bench_support.h"

#include <hostdb/hostdb.h>

#include <QTemporaryDir>

#include <memory>

namespace karvo_bench {

inline constexpr int kOrdens = 20000;

// The demo plant plus 20,000 received orders of company 1 slaughtered over
// two years (about 27 a day, today included), each with two items, a
// weighing, a lot with its price and pen, two classified carcasses; nine in
// ten with a producer note, half of them settled.
struct Planta {
    // Declared before the session so that it is destroyed after it: the database is closed before
    // its directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<hostdb::Session> session;

    Planta() {
        hostdb::OpenOptions o;
        o.demo = true;
        session = hostdb::Session::open(dir.filePath("karvo.db"), o);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        // The generated orders borrow an agent, an owner and a farm from the demo data, found by
        // code because their ids are not fixed here. MIN reduces the owner's farms to a single
        // value.
        const QVariant agente = session->scalar(
            "SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 2001");
        const QVariant dono = session->scalar(
            "SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1001");
        const QVariant fazenda = session->scalar(
            "SELECT MIN(ID_PROPRIEDADE_RURAL) FROM KARVO_PEC.PROPRIEDADE_RURAL WHERE ID_ENTIDADE = :e", {{"e", dono}});
        auto st = [&](const char* sql) { return session->prepare(QString::fromUtf8(sql)); };
        // All dates count back from :d, the days since slaughter. With :d = 3 the order was bought
        // 15 days ago, shipped 4 days ago and slaughtered 3 days ago.
        auto ordem = st(
            "INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_LINHA_PRODUCAO, SITUACAO, "
            "DATA_COMPRA, DATA_EMBARQUE, DATA_ABATE, DATA_EMISSAO, DATA_LIBERACAO_FAT, USUARIO, ID_ENTIDADE_ACESSOR, "
            "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, CABECA, TIPO_FRETE) VALUES (:id, 1, 1, 'RE', "
            "TRUNC(SYSDATE) - :d - 12, TRUNC(SYSDATE) - :d - 1, TRUNC(SYSDATE) - :d, TRUNC(SYSDATE) - :d - 12, "
            "TRUNC(SYSDATE) - :d, 'MARCOS', :ag, :dono, :faz, 30, 'C')");
        auto item = st(
            "INSERT INTO KARVO_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, "
            "ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA) VALUES (:id, :oc, :esp, :q, 285.5, 21.3)");
        auto pesagem = st(
            "INSERT INTO KARVO_PEC.PESAGEM_GADO (ID_PESAGEM_GADO, ID_ORDEM_COMPRA_GADO, PESO_ENTRADA, PESO_SAIDA) "
            "VALUES (:id, :id, 32000, 16500)");
        auto lote = st(
            "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, DATA, SITUACAO_LOTE, "
            "DATA_LIBERACAO_FAT) VALUES (:id, :id, :id, TRUNC(SYSDATE) - :d, 'A', TRUNC(SYSDATE) - :d)");
        auto preco = st(
            "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, TIPO_PESO, "
            "QUANTIDADE, PESO, PESO_LIQUIDO, VALOR_UNITARIO, DESCONTO) VALUES (:id, :id, 1, 'M', 30, 8565, 8522, 21.3, 0)");
        auto curral = st(
            "INSERT INTO KARVO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, CURRAL, QUANTIDADE) "
            "VALUES (:id, :id, 'C1', 30)");
        auto carcaca = st(
            "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO, CARCACA1, PESO1, "
            "CARCACA2, PESO2, MODIFICADO) VALUES (:id, :lote, 1, 1, 142.5, 2, 141.9, 1)");
        auto nota = st(
            "INSERT INTO KARVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, NUMERO_NOTA) "
            "VALUES (:id, :id, :id)");
        auto entrada = st(
            "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO, USO_INTERNO) "
            "VALUES (:id, 1, :id, 'N', :uso)");
        // The amounts agree with each other: 182000 less 2730 is 179270. The settlement, its entry
        // note and the order share one id.
        auto acerto = st(
            "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO_ACERTO, VALOR_BRUTO, "
            "VALOR_FUNRURAL, VALOR_LIQUIDO, SEQUENCIAL_NOTA_ENTRADA) VALUES (:id, :id, 1, 'C', 182000, 2730, 179270, :id)");
        auto acertoLote = st(
            "INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (:id, :id, :id)");
        // Clears the earlier bindings first, so a reused statement cannot carry a value over from
        // the previous order.
        auto run = [](hostdb::Statement& s, const hostdb::Params& p) {
            s.clearBindings();
            for (const auto& [k, v] : p) s.bind(k, v);
            s.execute();
        };
        session->begin();
        for (int i = 0; i < kOrdens; ++i) {
            const int id = 100000 + i;
            // Order 0 is slaughtered today, order 729 the furthest back, and order 730 today
            // again. As 20,000 is 27 * 730 + 290, the 290 most recent days hold 28 orders and the
            // others 27.
            const int dias = i % 730;
            run(*ordem, {{"id", id}, {"d", dias}, {"ag", agente}, {"dono", dono}, {"faz", fazenda}});
            // The items' 20 and 10 head make up the 30 on the order, the lot price and the pen.
            // Doubling the id leaves room for two rows: order 100000 takes 200000 and 200001, and
            // the next starts at 200002.
            run(*item, {{"id", 2 * id}, {"oc", id}, {"esp", 1}, {"q", 20}});
            run(*item, {{"id", 2 * id + 1}, {"oc", id}, {"esp", 2}, {"q", 10}});
            run(*pesagem, {{"id", id}});
            run(*lote, {{"id", id}, {"d", dias}});
            run(*preco, {{"id", id}});
            run(*curral, {{"id", id}});
            run(*carcaca, {{"id", 2 * id}, {"lote", id}});
            run(*carcaca, {{"id", 2 * id + 1}, {"lote", id}});
            if (i % 10 != 9) run(*nota, {{"id", id}});
            // Even orders are settled. None of them ends in 9, so each settled order also has a
            // producer note.
            if (i % 2 == 0) {
                // The entry note goes in before the settlement that names it. Every fourth order
                // marks it "I"; the other settled ones bind an explicit null.
                run(*entrada, {{"id", id}, {"uso", i % 4 == 0 ? QVariant("I") : QVariant()}});
                run(*acerto, {{"id", id}});
                run(*acertoLote, {{"id", id}});
            }
        }
        session->commit();
    }
};

// The static local is built on the first call, so a run that never asks for the plant does not pay
// for it. Being inline, the function shares one instance between all source files.
inline Planta& planta() {
    static Planta p;
    return p;
}

}  // namespace karvo_bench
