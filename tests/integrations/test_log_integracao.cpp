// The integration log routine keeps its row whatever the caller's
// transaction does, and writes while another session holds the main file;
// the progress pane's lines.

#include "integrations/log/log_integracao.h"

#include "tests/support/temp_db.h"

#include <hostdb/hostdb.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// The eight bound names match the keys that log() supplies; the ninth argument is fixed at 0, so
// it is not a parameter of the tests.
const char* const kInsereLog =
    "BEGIN KARVO_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG(:r, :i, :c, :s, :e, :ret, :m, :p, 0); END;";

// Only the key and the pending flag vary between calls. With pendente = 1 the row goes in as
// pending, which the RESOLVE_INTEGRACAO query below looks for.
hostdb::Params log(const QString& chave, int pendente = 0) {
    return {{"r", 7}, {"i", "Ordem Compra Gado - 21"}, {"c", chave}, {"s", "Executada"}, {"e", "{}"},
            {"ret", "[]"}, {"m", "ok"}, {"p", pendente}};
}

TEST(LogIntegracao, TheRowStaysWhateverTheCallerDoesAndAnotherSessionHolds) {
    karvo_test::TempFolder dir;
    auto a = hostdb::Session::open(dir.file("karvo.db"));
    auto b = a->openSibling();
    a->begin();
    a->execute("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE) VALUES (1)");
    a->execute(kInsereLog, log("OC 21"));
    a->rollback();
    // The count is read through b, so the row has to be committed; a's own view would not prove
    // that it outlived the rollback.
    EXPECT_EQ(b->scalar("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_LOG WHERE CHAVE = 'OC 21' "
                        "AND SITUACAO = 'Executada' AND TIMESTAMP_LOG IS NOT NULL")
                  .toInt(),
              1);

    // Another session writing the main file does not hold the log back.
    b->begin();
    // This insert stays uncommitted until b rolls back, so both log calls on a run while b is in
    // the middle of its write.
    b->execute("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE) VALUES (2)");
    a->execute(kInsereLog, log("OC 22", 1));
    a->execute(kInsereLog, log("OC 22"));
    b->rollback();
    // Both OC 22 rows remain: the second call adds a row and clears the flag of the first instead
    // of replacing it.
    EXPECT_EQ(a->scalar("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_LOG WHERE CHAVE = 'OC 22'").toInt(), 2);
    EXPECT_EQ(a->scalar("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_LOG WHERE RESOLVE_INTEGRACAO = 1").toInt(), 0)
        << "the later row resolves the pending one";
}

TEST(LogIntegracao, ThePaneGetsOneColouredLineEach) {
    QTextEdit painel;
    // An empty text still takes a line of its own, hence three blocks for three calls; block 1 is
    // the black "Iniciando" line.
    integracao::AdicionaLogIntegracao(&painel, "", Qt::black);
    integracao::AdicionaLogIntegracao(&painel, "Iniciando o envio do XML da Safe Trace... Romaneio: 14801", Qt::black);
    integracao::AdicionaLogIntegracao(&painel, QString::fromUtf8("Envio do XML Concluído!"), Qt::darkGreen);
    ASSERT_EQ(painel.document()->blockCount(), 3);
    const QTextBlock ultimo = painel.document()->lastBlock();
    EXPECT_EQ(ultimo.text(), QString::fromUtf8("Envio do XML Concluído!"));
    const QTextCharFormat f = ultimo.begin().fragment().charFormat();
    EXPECT_EQ(f.foreground().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_EQ(painel.document()->findBlockByNumber(1).begin().fragment().charFormat().fontWeight(), QFont::Normal);
}

}  // namespace
