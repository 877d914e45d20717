// KARVO_NFE.PKG_NOTA_FISCAL on the demo plant. CANCELAR_NFE: the source note
// of an NF-e cancelled in one go, a received title refusing it, and a second
// call for the same note changing nothing. SETARFORMAEMISSAO: the mode is the
// key's emission digit (and its check digit) while the note is not yet
// authorised; an authorised note keeps its key.
#include "tests/support/fault_harness.h"
#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include <hostdb/hostdb.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const char* const kCancela =
    "BEGIN KARVO_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:ID, :REIMPRIME, :J, SYSDATE, :M, :R, :D); END;";

class CancelarNfe : public ::testing::Test {
protected:
    void SetUp() override {
        hostdb::OpenOptions o;
        o.demo = true;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        o.demoDir = karvo_test::sourcePath("/platform/hostdb/demo");
        session = hostdb::Session::open(dir.file("karvo.db"), o);
    }
    QString texto(const QString& sql, const QVariant& chave) {
        return session->scalar(sql, {{"N", chave}}).toString();
    }
    void cancela(const QVariant& id, int reimprime = 0, const QVariant& recepcao = {}, const QVariant& destino = {},
                 const QString& justificativa = QString::fromUtf8("Erro na emissão da nota fiscal")) {
        session->execute(kCancela, {{"ID", id},
                                    {"REIMPRIME", reimprime},
                                    {"J", justificativa},
                                    {"M", "N"},
                                    {"R", recepcao},
                                    {"D", destino}});
    }

    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
};

// Settlement 10's document (company 2): its entry note cancelled, the row
// stamped with what the dialog decided and the acting user; the second call
// of a successful cancellation leaves every row as the first left it.
TEST_F(CancelarNfe, CancelsTheSettlementsEntryNoteOnceAndStampsTheRow) {
    const QVariant entrada = session->scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 10");
    const QVariant id =
        session->scalar("SELECT ID_NOTA_FISCAL FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                        {{"N", entrada}});
    ASSERT_FALSE(id.isNull());
    session->execute("BEGIN KARVO.PKG_KARVO.SET_USUARIO('ana'); END;");
    const QString situacao = texto("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :N", id);
    const QStringList tabelas{"KARVO_NFE.NOTA_FISCAL", "KARVO_MAT.NOTA_ENTRADA", "KARVO_FIN.TITULO_PAGAR",
                              "KARVO_PEC.ACERTO"};
    karvo_test::FaultHarness h(*session, tabelas);
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(texto("SELECT SITUACAO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", entrada), "C");
        EXPECT_EQ(texto("SELECT JUSTIFICATIVA_CANCELAMENTO || '|' || USUARIO_CANCELAMENTO || '|' || "
                        "MOTIVO_CANCELAMENTO || '|' || ID_RECEPCAO_PRODUTO || '|' || SEQUENCIAL_PEDIDO_DESTINO || '|' "
                        "|| SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :N",
                        id),
                  QString::fromUtf8("Erro na emissão da nota fiscal|ANA|N|||") + situacao)
            << "the situation is the console's to write";
        EXPECT_EQ(session->scalar("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                  {{"N", entrada}})
                      .toInt(),
                  0);
    };
    h.run([&] {
        session->begin();
        try {
            cancela(id);
            session->commit();
        } catch (...) {
            session->rollback();
            throw;
        }
    });

    // The harness put the rows back: cancelled once more, then called again.
    cancela(id);
    karvo_test::FaultHarness depois(*session, tabelas);
    const QString antes = depois.snapshot();
    cancela(id, 1, 12, 34);
    EXPECT_EQ(depois.snapshot().toStdString(), antes.toStdString()) << "called again for a note it cancelled";
}

// The justification's declared size holds: one character more is refused
// whole, the note untouched; 255 are written as they stand.
TEST_F(CancelarNfe, AJustificationOverTheColumnsSizeIsRefused) {
    const QVariant entrada = session->scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 10");
    const QVariant id =
        session->scalar("SELECT ID_NOTA_FISCAL FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                        {{"N", entrada}});
    const QString antes = texto("SELECT SITUACAO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", entrada);
    session->begin();
    try {
        cancela(id, 0, {}, {}, QString(256, u'j'));
        ADD_FAILURE() << "256 characters written";
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(std::abs(e.code()), 12899) << e.what();
    }
    session->rollback();
    EXPECT_EQ(texto("SELECT SITUACAO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", entrada), antes);
    EXPECT_TRUE(texto("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :N", id).isEmpty());
    cancela(id, 0, {}, {}, QString(255, u'j'));
    EXPECT_EQ(texto("SELECT LENGTH(JUSTIFICATIVA_CANCELAMENTO) FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :N", id),
              "255");
}

// An outgoing note: a receivable title with money received refuses the
// cancellation and leaves the note; without one the note goes to 'C' and the
// reprint value reaches its order.
TEST_F(CancelarNfe, RefusesAnOutgoingNoteWithAReceivedTitle) {
    const QVariant id = 82100;
    const QVariant saida =
        session->scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 82100");
    session->execute("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, "
                     "VALOR_RECEBIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (15001, '7190-1', 4100, 50, :N)",
                     {{"N", saida}});
    try {
        cancela(id);
        FAIL() << "a received title stops the cancellation";
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 20005);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("7190-1")) << e.what();
    }
    EXPECT_NE(texto("SELECT SITUACAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", saida), "C");
    EXPECT_TRUE(texto("SELECT USUARIO_CANCELAMENTO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :N", id).isEmpty());

    session->execute("UPDATE KARVO_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 0 WHERE SEQUENCIAL_TITULO_RECEBER = 15001");
    cancela(id, 1, 0, 0);
    EXPECT_EQ(texto("SELECT SITUACAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", saida), "C");
}

// Settlement 8's note has a paid payable title: refused by the entry notes'
// own cancel, nothing changed. An unknown NF-e raises.
TEST_F(CancelarNfe, RefusesAPaidEntryNoteAndAnUnknownOne) {
    const QVariant entrada = session->scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 8");
    const QVariant id =
        session->scalar("SELECT ID_NOTA_FISCAL FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                        {{"N", entrada}});
    const QString antes =
        texto("SELECT SITUACAO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", entrada);
    const struct {
        QVariant id;
        int codigo;
    } casos[] = {{id, -20601}, {999999, 20001}};
    for (const auto& c : casos) {
        try {
            cancela(c.id);
            ADD_FAILURE() << c.id.toString().toStdString();
        } catch (const hostdb::Error& e) {
            EXPECT_EQ(std::abs(e.code()), std::abs(c.codigo)) << e.what();
        }
    }
    EXPECT_EQ(texto("SELECT SITUACAO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", entrada), antes);
    EXPECT_TRUE(texto("SELECT USUARIO_CANCELAMENTO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :N", id).isEmpty());
}


// The emission mode written on a note, with the reason of the console's list.
class FormaEmissao : public CancelarNfe {
protected:
    void seta(const QVariant& id, int forma) {
        session->execute("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(:N, :F, :J); END;",
                         {{"N", id}, {"F", forma}, {"J", QString::fromUtf8("Serviço da SEFAZ fora do ar")}});
    }
    QString chave(const QVariant& id) {
        return texto("SELECT CHAVE_ACESSO_NFE || '|' || FORMA_EMISSAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :N",
                     id);
    }
};

TEST_F(FormaEmissao, TheModeIsTheKeysEmissionDigitUntilTheNoteIsAuthorised) {
    ASSERT_EQ(chave(110001), "51261211222333000181550010000110011100110011|1");
    karvo_test::FaultHarness h(*session, {"KARVO_NFE.NOTA_FISCAL"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (!r.failed) {
            EXPECT_EQ(chave(110001), "51261211222333000181550010000110014100110016|4");
        }
    };
    h.run([&] { seta(110001, 4); });

    seta(110001, 4);
    const struct {
        int forma;
        const char* esperado;
    } casos[] = {
        {5, "51261211222333000181550010000110015100110014|5"},
        {6, "51261211222333000181550010000110016100110012|6"},
        {1, "51261211222333000181550010000110011100110011|1"},
    };
    for (const auto& c : casos) {
        seta(110001, c.forma);
        EXPECT_EQ(chave(110001), c.esperado) << c.forma;
    }

    // Authorised, the key stays whatever the mode; the unknown note is refused.
    session->execute("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 110001");
    seta(110001, 4);
    EXPECT_EQ(chave(110001), "51261211222333000181550010000110011100110011|4");
    try {
        seta(999999, 4);
        ADD_FAILURE() << "an unknown note";
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 20001);
    }
}

}  // namespace
