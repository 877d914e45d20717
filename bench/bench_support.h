#pragma once
// The one QApplication of karvo-bench (made by its main, offscreen unless a
// platform is set) and the data module of a benchmark.

#include "bench/bench_curto.h"
#include "framework/data_module/data_module_library.h"

#include <hostdb/hostdb.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <list>
#include <memory>

// A new database file filled by `preenche`, in a folder kept for the
// process; a benchmark keeps the path in a static of its own.
inline QString benchBancoPreenchido(void (*preenche)(hostdb::Session&)) {
    static std::list<QTemporaryDir> pastas;
    const QString arquivo = pastas.emplace_back().filePath("karvo.db");
    preenche(*hostdb::Session::open(arquivo));
    return arquivo;
}

inline QApplication* benchApplication() {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

// The data module (the connection "Data_Base") on a benchmark's session while
// the benchmark runs. A database name exists once in a process, so each
// benchmark makes its own and frees it at its end: the benchmarks run in one
// process, in any order.
class BenchDataModule {
public:
    explicit BenchDataModule(hostdb::Session* session) {
        benchApplication();
        module_ = std::make_unique<TDataModule_Library>();
        DataModule_Library = module_.get();
        module_->Database1->attachHandle(session);
    }
    ~BenchDataModule() {
        module_->Database1->detach();
        module_.reset();
        DataModule_Library = nullptr;
    }
    BenchDataModule(const BenchDataModule&) = delete;
    BenchDataModule& operator=(const BenchDataModule&) = delete;

    TDatabase* database() const { return module_->Database1; }

private:
    std::unique_ptr<TDataModule_Library> module_;
};

// A new database in `dir` with the seed files and the billing demo plant,
// company 1 current.
inline std::unique_ptr<hostdb::Session> benchDemoSession(const QTemporaryDir& dir) {
    const QDir source(QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/demo"));
    QDir().mkpath(dir.filePath("demo"));
    for (const QString& f : source.entryList({"*.sql"}, QDir::Files))
        if (f.startsWith('0') || f == QLatin1String("100_karvo_pec.sql"))
            QFile::copy(source.filePath(f), dir.filePath("demo/" + f));
    hostdb::OpenOptions o;
    o.demo = true;
    o.schemaDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/schema");
    o.demoDir = dir.filePath("demo");
    auto session = hostdb::Session::open(dir.filePath("karvo.db"), o);
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    return session;
}

// A closed slaughter lot of `ordem` (number `numero`, sequence `sequencia`)
// with `pesagens` weighings of species 1 in three qualities; with
// `registros`, a slaughter-register row for each. Gives the lot's id.
inline QVariant benchLoteComPesagens(hostdb::Session& session, const QVariant& ordem, int numero, int sequencia,
                                     int pesagens, bool registros) {
    session.execute("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                    "SEQUENCIA, DATA, DATA_INICIO, DATA_FIM, SITUACAO_LOTE, HABILITADO_UE, SITUACAO) VALUES "
                    "(KARVO_PEC.SQ_LOTE_ABATE.NEXTVAL, :O, :N, :S, SYSDATE, SYSDATE, SYSDATE, 'C', 0, 'A')",
                    {{"O", ordem}, {"N", numero}, {"S", sequencia}});
    const QVariant lote = session.scalar("SELECT KARVO_PEC.SQ_LOTE_ABATE.CURRVAL FROM DUAL");
    for (int i = 0; i < pesagens; ++i) {
        session.execute(
            "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO, "
            "ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, CARCACA1, PESO1, CARCACA2, PESO2) "
            "VALUES (KARVO_PEC.SQ_CARCACA_PESAGEM.NEXTVAL, :L, 1, 1, 31 + MOD(:I, 3), 1, 2 * :I + 1, "
            "120 + MOD(:I, 31), 2 * :I + 2, 121 + MOD(:I, 29))",
            {{"L", lote}, {"I", i}});
        if (registros)
            session.execute(
                "INSERT INTO KARVO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, "
                "SEQUENCIA) VALUES (KARVO_PEC.SQ_REGISTRO_ABATE.NEXTVAL, :L, KARVO_PEC.SQ_CARCACA_PESAGEM.CURRVAL, :S)",
                {{"L", lote}, {"S", i + 1}});
    }
    return lote;
}
