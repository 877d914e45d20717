// The CT-e situation writes on the demo's CT-e: each write and the
// dispatcher as a table, the cancellation answer inside the caller's
// transaction, the emission form's contingency data, the database's
// cancellation of the CT-e's receivable titles, and injected faults.
#include "edoc/cte/records/situacoes_cte.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <QDateTime>

namespace {

using edoc::cte::CorLog;
using edoc::cte::ErroSituacaoCTe;
using edoc::cte::SituacoesCTe;

constexpr int kDigitacao = 124001;  // typing, normal form
constexpr int kFsda = 124002;  // typing, FS-DA with contingency data

// The fixture wraps one writer on the demo session and offers readers that turn a row or its
// titles into a single string, so an expected state can be written as one literal. Colour and text
// of each message land in log.
class SituacoesCTeTest : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // Built here and not as a plain member because it takes the session, which the base
        // class's SetUp has to prepare first.
        writes = std::make_unique<SituacoesCTe>(*session, [this](const QString& t, CorLog c) {
            log << (c == CorLog::Verde ? "verde:" : c == CorLog::Vermelho ? "vermelho:" : "preto:") + t;
        });
    }
    // Joins seven columns with bars. A null adds nothing to an Oracle concatenation, so it shows
    // as an empty place, while a missing cancellation XML shows as "-". Thus "P|1|||-||DEMO"
    // reads: situation P, form 1, no protocol, no authorisation date, no XML, no cancellation
    // date, sent by DEMO.
    QString linha(int id) {
        return scalar(
                   "SELECT SITUACAO || '|' || FORMA_EMISSAO || '|' || NUMERO_PROTOCOLO || '|' || "
                   "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') || '|' || NVL(XML_CANCELAMENTO, '-') || '|' || "
                   "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') || '|' || USUARIO_TRANSMISSAO "
                   "FROM KARVO_FIS.CTE WHERE ID_CTE = :id",
                   {{"id", id}})
            .toString();
    }
    // Reads the package variable from the session's own state. A session that has not set it yet
    // has no entry, which counts as 0, the same as switched off.
    int replicacao() {
        const auto& vars = session->state().vars;
        const auto it = vars.find("KARVO.PKG_RPL.REPLICATION_MODE");
        return it == vars.end() ? 0 : it->second.toInt();
    }
    // A receivable title of the CT-e; `recebido` > 0 was received.
    void titulo(int seq, int id_cte, double recebido) {
        // The title goes in before the link that names it, and the sequence number serves as the
        // link's id too, so callers must use a new number for each title.
        exec(
            "INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, VALOR_RECEBIDO) "
            "VALUES (:s, 1, 4850, :r)",
            {{"s", seq}, {"r", recebido}});
        exec(
            "INSERT INTO KARVO_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, SEQUENCIAL_TITULO_RECEBER) "
            "VALUES (:s, :c, :s)",
            {{"s", seq}, {"c", id_cte}});
    }
    // Gives one "number:type:date" entry per title, with "-" for a title not written off, such as
    // "124103:-:-". The ordering by number keeps the comparison independent of how the rows are
    // fetched.
    QString titulos(int id_cte) {
        return scalar(
                   "SELECT LISTAGG(T.SEQUENCIAL_TITULO_RECEBER || ':' || NVL(T.CODIGO_TIPO_BAIXA, '-') || ':' || "
                   "NVL(TO_CHAR(T.DATA_BAIXA, 'DD/MM/YYYY'), '-'), ',') WITHIN GROUP (ORDER BY T.SEQUENCIAL_TITULO_RECEBER) "
                   "FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIS.CTE_TITULO_RECEBER C "
                   "WHERE C.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND C.ID_CTE = :c",
                   {{"c", id_cte}})
            .toString();
    }

    std::unique_ptr<SituacoesCTe> writes;
    QStringList log;
};

TEST_F(SituacoesCTeTest, EachWriteAndTheDispatcherSetTheRowAsTheReturnSays) {
    // Fills the protocol and both dates whatever the situation, so a write that takes a value not
    // belonging to its situation shows up in the row. A return P, for instance, must leave the
    // protocol and the dates empty.
    auto retorno = [](const char* situacao, int id) {
        TRetornoManager r;
        r.situacao = situacao;
        r.id_documento = id;
        r.protocolo = "151000000000777";
        r.dataAutorizacao = "28/12/2026 10:15:30";
        r.dataCancelamento = "28/12/2026 11:00:00";
        return r;
    };
    // Taken before any write, for the cases that expect no change. The reset at the head of the
    // loop has to bring the rows back to exactly these values, or those cases fail.
    const QString antes = linha(kDigitacao);
    const QString antesFsda = linha(kFsda);
    const struct {
        const char* caso;
        std::function<void(SituacoesCTe&)> escreve;
        int id;
        QString esperado;  // empty: as before
    } casos[] = {
        {"processing", [](SituacoesCTe& w) { w.setarSituacaoCTeProcessamento(kDigitacao); }, kDigitacao,
         "P|1|||-||DEMO"},
        {"typing resets the form", [](SituacoesCTe& w) { w.setarSituacaoCTeDigitacao(kFsda); }, kFsda, "D|1|||-||"},
        {"authorised", [&](SituacoesCTe& w) { w.setarSituacaoCTeAutorizado(retorno("A", kDigitacao)); }, kDigitacao,
         "A|1|151000000000777|28/12/2026 10:15:30|-||"},
        {"authorised needs an A", [&](SituacoesCTe& w) { w.setarSituacaoCTeAutorizado(retorno("P", kDigitacao)); },
         kDigitacao, ""},
        {"cancelled keeps the stored XML",
         [](SituacoesCTe& w) { w.setarSituacaoCTeCancelado(kDigitacao, "", "", nullptr, "28/12/2026 11:00:00"); },
         kDigitacao, "C|1|||-|28/12/2026 11:00:00|"},
        {"dispatch A", [&](SituacoesCTe& w) { w.setarSituacaoCTe(retorno("A", kDigitacao), false); }, kDigitacao,
         "A|1|151000000000777|28/12/2026 10:15:30|-||"},
        {"dispatch C with its XML",
         [&](SituacoesCTe& w) {
             TRetornoManager r = retorno("C", kDigitacao);
             // Two lines, to show that they reach the column joined with CR LF. The direct
             // cancellation above passes a null pointer instead and leaves the column alone.
             r.XML = QStringList{"<procEventoCTe>", "</procEventoCTe>"};
             w.setarSituacaoCTe(r, false);
         },
         kDigitacao, "C|1|||<procEventoCTe>\r\n</procEventoCTe>|28/12/2026 11:00:00|"},
        {"dispatch P", [&](SituacoesCTe& w) { w.setarSituacaoCTe(retorno("P", kDigitacao), false); }, kDigitacao,
         "P|1|||-||DEMO"},
        {"dispatch D refused", [&](SituacoesCTe& w) { w.setarSituacaoCTe(retorno("D", kFsda), false); }, kFsda, ""},
        {"dispatch D allowed", [&](SituacoesCTe& w) { w.setarSituacaoCTe(retorno("D", kFsda), true); }, kFsda,
         "D|1|||-||"},
        {"dispatch of another letter", [&](SituacoesCTe& w) { w.setarSituacaoCTe(retorno("X", kDigitacao), true); },
         kDigitacao, ""},
        {"empty XML", [](SituacoesCTe& w) { w.gravarXmlCTe({}, kDigitacao); }, kDigitacao, ""},
    };
    for (const auto& c : casos) {
        // Clears what an earlier case may have written, since the writes are not rolled back here.
        exec(
            "UPDATE KARVO_FIS.CTE SET SITUACAO = 'D', NUMERO_PROTOCOLO = NULL, DATA_AUTORIZACAO = NULL, "
            "XML_CANCELAMENTO = NULL, DATA_CANCELAMENTO = NULL, USUARIO_TRANSMISSAO = NULL WHERE ID_CTE = :id",
            {{"id", kDigitacao}});
        // Form 5 has to be restored as well, because typing sets it to 1 and the refused D expects
        // the row as it was.
        exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'D', FORMA_EMISSAO = 5 WHERE ID_CTE = :id", {{"id", kFsda}});
        c.escreve(*writes);
        const QString esperado = c.esperado.isEmpty() ? (c.id == kFsda ? antesFsda : antes) : c.esperado;
        // DEMO in the table is a placeholder for the session's user. The replacement works on a
        // copy, as replace changes the string it is called on.
        EXPECT_EQ(linha(c.id), QString(esperado).replace("DEMO", session->user())) << c.caso;
        EXPECT_EQ(replicacao(), 0) << c.caso;
    }
    // The counterpart of the empty XML case. linha does not read ARQUIVO_CTE, so the column is
    // queried directly.
    writes->gravarXmlCTe({"<cteProc>", "</cteProc>"}, kDigitacao);
    EXPECT_EQ(scalar("SELECT ARQUIVO_CTE FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").toString(),
              "<cteProc>\r\n</cteProc>");
}

TEST_F(SituacoesCTeTest, CancellationAnswersWriteInsideTheCallersTransactionOnly) {
    // Both codes count as accepted and are handed back unchanged to the caller.
    for (const char* codigo : {"101", "135"}) {
        session->begin();
        EXPECT_EQ(writes->validaRetornoCancelamentoCTe("135260000012345", codigo, "Evento registrado",
                                                       "Frete em duplicidade", kDigitacao, "28/12/2026 11:00:00"),
                  codigo);
        EXPECT_EQ(
            scalar(
                "SELECT SITUACAO || '|' || NUMERO_PROTOCOLO_CANCELAMENTO || '|' || JUSTIFICATIVA_CANCELAMENTO || "
                "'|' || TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM KARVO_FIS.CTE WHERE ID_CTE = 124001")
                .toString(),
            "C|135260000012345|Frete em duplicidade|28/12/2026 11:00:00");
        // The open transaction and the D that returns after the rollback together show that the
        // cancellation is the caller's to commit or to undo.
        EXPECT_TRUE(session->inTransaction()) << codigo << ": no commit of its own";
        session->rollback();
        EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").toString(), "D");
    }
    // Each accepted answer logs an empty green line and then the message, which makes four entries
    // for the two codes.
    EXPECT_EQ(log, (QStringList{"verde:", "verde:Evento registrado", "verde:", "verde:Evento registrado"}));
    // Emptied so that the check at the end sees the refused answer alone: it must throw with the
    // authority's message, write no protocol and log nothing.
    log.clear();
    try {
        writes->validaRetornoCancelamentoCTe("1", "102", "Rejeição: prazo de cancelamento excedido", "x", kDigitacao,
                                             "28/12/2026 11:00:00");
        ADD_FAILURE() << "102 accepted";
    } catch (const ErroSituacaoCTe& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Rejeição: prazo de cancelamento excedido"));
    }
    EXPECT_EQ(
        scalar("SELECT NVL(NUMERO_PROTOCOLO_CANCELAMENTO, '-') FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").toString(),
        "-");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SituacoesCTeTest, OnlyFsdaKeepsTheServerDateAndTheReason) {
    TCTe cte;
    cte.id_cte = kDigitacao;
    const QDateTime servidor(QDate(2026, 12, 28), QTime(9, 30, 0));
    writes->setarFormaEmissaoCTe(cte, {5, "FS-DA", {}}, QString::fromUtf8("Sistema da SEFAZ indisponível"), servidor);
    EXPECT_EQ(cte.descricaoFormaEmissao, "FS-DA");
    auto contingencia = [&] {
        // The date is read to the minute only, and nulls show as "-", so "1|-|-" means that both
        // contingency columns are empty.
        return scalar(
                   "SELECT FORMA_EMISSAO || '|' || NVL(TO_CHAR(CONTINGENCIA_DATA, 'DD/MM/YYYY HH24:MI'), '-') || '|' || "
                   "NVL(CONTINGENCIA_JUSTIFICATIVA, '-') FROM KARVO_FIS.CTE WHERE ID_CTE = 124001")
            .toString();
    };
    EXPECT_EQ(contingencia(), QString::fromUtf8("5|28/12/2026 09:30|Sistema da SEFAZ indisponível"));
    // The same reason and date are passed again with form 1. They must not be stored, and the
    // values left by FS-DA must be cleared.
    writes->setarFormaEmissaoCTe(cte, {1, "Normal", {}}, QString::fromUtf8("Sistema da SEFAZ indisponível"), servidor);
    EXPECT_EQ(contingencia(), "1|-|-");
    EXPECT_EQ(cte.descricaoFormaEmissao, "Normal");
}

TEST_F(SituacoesCTeTest, DenialAndCancellationWriteOffTheOpenTitlesAndAReceivedOneStopsIt) {
    titulo(124101, kDigitacao, 0);
    titulo(124102, kDigitacao, 0);
    writes->setarSituacaoCTeDenegado(kDigitacao);
    // Today's date is asked of the database, whose date the write-off carries, and not of the
    // test's own machine.
    const QString hoje = scalar("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").toString();
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").toString(), "G");
    EXPECT_EQ(titulos(kDigitacao), "124101:N:" + hoje + ",124102:N:" + hoje);
    // A type other than "R" leaves the titles to the caller.
    titulo(124103, kFsda, 0);
    writes->setarSituacaoCTeCancelado(kFsda, "", "", nullptr, "28/12/2026 11:00:00");
    EXPECT_EQ(titulos(kFsda), "124103:-:-");
    // The CT-e is already cancelled by the call above; repeating it with "R" still writes off the
    // open title.
    writes->setarSituacaoCTeCancelado(kFsda, "", "R", nullptr, "28/12/2026 11:00:00");
    EXPECT_EQ(titulos(kFsda), "124103:N:" + hoje);

    // One title with 1000 of its 4850 received is enough to stop the write-off for the whole CT-e,
    // so the open title beside it must stay untouched too.
    titulo(124104, 124003, 1000);
    titulo(124105, 124003, 0);
    try {
        writes->setarSituacaoCTeCancelado(124003, "", "R", nullptr, "28/12/2026 11:00:00");
        ADD_FAILURE() << "a received title did not stop the cancellation";
    } catch (const ErroSituacaoCTe& e) {
        // The fixed line comes first and the database's reason after it, naming the title that
        // stopped the write-off.
        EXPECT_TRUE(e.mensagem().startsWith("Problemas ao setar a CTe Cancelado\r")) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains("124104")) << e.mensagem().toStdString();
    }
    // The authority cancelled it: the row says so, the open title stays for the user to settle.
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE = 124003").toString(), "C");
    EXPECT_EQ(titulos(124003), "124104:-:-,124105:-:-");
    EXPECT_EQ(replicacao(), 0);
}

// A fault in any statement of a write: the fixed line leads the error, the
// replication flag is off again after a single fault, and the row holds the
// write whole or not at all.
TEST_F(SituacoesCTeTest, AFaultInAnyWriteLeavesReplicationOffAndTheRowWholeOrUnchanged) {
    // Each write is paired with the text its error must begin with. The emission form's text runs
    // straight on into the database error, while the others end their fixed line with a carriage
    // return.
    const struct {
        const char* linha;
        std::function<void()> escreve;
    } casos[] = {
        {"Problemas ao setar a CTe em processamento\r", [&] { writes->setarSituacaoCTeProcessamento(kDigitacao); }},
        {"Problemas ao setar a CTe em digitação\r", [&] { writes->setarSituacaoCTeDigitacao(kFsda); }},
        {"Problemas ao setar a CTe para Denegada\r", [&] { writes->setarSituacaoCTeDenegado(kDigitacao); }},
        {"Problemas ao setar a CTe Cancelado\r",
         [&] { writes->setarSituacaoCTeCancelado(kDigitacao, "", "R", nullptr, "28/12/2026 11:00:00"); }},
        {"Problemas ao setar a forma de Emissão do CTe! ORA-20999",
         [&] {
             TCTe c;
             c.id_cte = kDigitacao;
             writes->setarFormaEmissaoCTe(c, {5, "FS-DA", {}}, "motivo", QDateTime::currentDateTime());
         }},
        {"Problemas ao setar o XML no CTe!\r", [&] { writes->gravarXmlCTe({"<cteProc/>"}, kDigitacao); }},
    };
    for (const auto& c : casos) {
        karvo_test::FaultHarness h(*session, {"KARVO_FIS.CTE"});
        h.check = [&](const karvo_test::FaultRun& r) {
            // Every statement from n on failing is a lost connection: nothing can switch the mode off.
            if (!r.onwards) {
                EXPECT_EQ(replicacao(), 0) << c.linha << " run " << r.n;
            }
            // Only a run that failed has a message to compare.
            if (r.failed) {
                EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(c.linha))) << r.error.toStdString();
            }
        };
        EXPECT_GE(h.run(c.escreve), 1) << c.linha;
    }
}

}  // namespace
