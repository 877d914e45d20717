// The MDF-e situation writes and the dispatcher of a return, as a table over
// the demo's manifests; the result line's colours; the cancellation XML kept
// when the manager has none; every write under injected faults.
#include "tests/edoc/mdfe/records/mdfe_fixture.h"

#include "tests/support/fault_harness.h"

namespace {

using namespace karvo_test;
using edoc::mdfe::CorLog;

// The fixture reads one manifest row as a single text and builds the return the manager would give
// for it, so each test runs a write of the engine on a demo manifest and compares the row before
// and after. The tests reach the writes in two ways: through the dispatcher on motor, which
// chooses by the situation letter, or straight through situacoes(). Whatever the manager should
// answer is set on its fake manifest before the call.
class SituacoesMDFe : public MDFeTest {
protected:
    // A null column adds nothing between its bars, since Oracle concatenates NULL as empty text;
    // an authorised row that is not closed therefore ends in "|||-". The XML comes last, so the
    // tests can check it with endsWith whatever its length.
    QString linha(int id) {
        return scalar("SELECT SITUACAO_MDFE || '|' || FORMA_EMISSAO || '|' || NUMERO_PROTOCOLO || '|' || "
                      "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') || '|' || NUMERO_PROTOCOLO_ENCERRAMENTO || "
                      "'|' || TO_CHAR(DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS') || '|' || NVL(XML_CANCELAMENTO, '-') "
                      "FROM KARVO_FIS.MDFE WHERE ID_MDFE = :id",
                      {{"id", id}})
            .toString();
    }
    // The protocol and dates differ from those in the demo rows, so a test can tell whether a
    // write took the value from the return or kept the stored one.
    TRetornoManager retorno(const char* situacao, int id) {
        TRetornoManager r;
        r.situacao = situacao;
        r.id_documento = id;
        r.chaveAcesso = chave(id);
        r.protocolo = "958000000000777";
        r.dataAutorizacao = "28/12/2026 10:15:30";
        r.protocoloEncerramento = "959000000000888";
        r.dataEncerramento = "28/12/2026 18:00:00";
        r.xmlDestinatario = "<mdfeProc/>";
        return r;
    }
};

// The cases share the rows and build on each other: kProcessamento goes through A, G, D and X, and
// kAutorizada through E and then C. Moving a case changes the state the next one starts from.
TEST_F(SituacoesMDFe, TheDispatcherAppliesEachSituationAsTheReturnSays) {
    // The return carries no cancellation XML, so the manager must already hold this manifest as
    // cancelled, with its date, before case C runs.
    manager.manifestoMDFe(chave(kAutorizada)).situacao = "CANCELADA";
    manager.manifestoMDFe(chave(kAutorizada)).dtCancelamento = "28/12/2026 16:40:00";
    const struct {
        const char* situacao;
        int id;
        bool digitacao;
        // Only the beginning of the row is compared, up to the length of this text: "D|1|" checks
        // the situation and the emission form and leaves the rest open. The cases with NULL here
        // have their own checks in the loop.
        const char* depois;  // NULL: unchanged
    } casos[] = {
        {"A", kProcessamento, false, "A|1|958000000000777|28/12/2026 10:15:30|||-"},
        {"E", kAutorizada, false, nullptr},
        {"G", kProcessamento, false, nullptr},
        {"C", kAutorizada, false, nullptr},
        {"P", kDigitacao2, false, nullptr},
        {"D", kProcessamento, false, nullptr},
        {"D", kProcessamento, true, "D|1|"},
        {"X", kProcessamento, true, nullptr},
    };
    for (const auto& c : casos) {
        // Read anew for each case, because an earlier case may have changed the same row.
        const QString antes = linha(c.id);
        motor->setarSituacaoMDFe(retorno(c.situacao, c.id), c.digitacao);
        const QString depois = linha(c.id);
        if (c.depois) {
            EXPECT_EQ(depois.left(QString(c.depois).size()), c.depois) << c.situacao;
        }
        if (QString(c.situacao) == "E") {
            // A closing adds its own protocol and date but keeps the authorisation protocol
            // 95226000178002; the 958000000000777 of the return must not replace it.
            EXPECT_TRUE(depois.startsWith("E|1|95226000178002|") && depois.contains("|959000000000888|28/12/2026 18:00:00|"))
                << depois.toStdString();
        }
        if (QString(c.situacao) == "G") {
            EXPECT_TRUE(depois.startsWith("G|")) << depois.toStdString();
        }
        if (QString(c.situacao) == "C") {
            EXPECT_TRUE(depois.startsWith("C|") && depois.endsWith("</procCancMDFe>")) << depois.toStdString();
        }
        if (QString(c.situacao) == "P") {
            EXPECT_TRUE(depois.startsWith("P|")) << depois.toStdString();
        }
        if (QString(c.situacao) == "D" && !c.digitacao) {
            // Without the typing flag a D return must leave the whole row as it was, which here is
            // the G of an earlier case.
            EXPECT_EQ(depois, antes);
        }
        if (QString(c.situacao) == "X") {
            // Only the letter and its bar are compared, so an unknown situation must not move the
            // manifest, while other columns are not checked.
            EXPECT_EQ(depois.left(2), antes.left(2));
        }
    }
    // The typing of the resolve discards the manifest at the manager.
    EXPECT_EQ(manager.manifestoMDFe(chave(kProcessamento)).descartes, 1);
    // The XML of each applied return was stored first.
    EXPECT_EQ(scalar("SELECT ARQUIVO_MDFE FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", kDigitacao2}}).toString(),
              "<mdfeProc/>");
}

TEST_F(SituacoesMDFe, ACancellationWithoutXmlAtTheManagerKeepsTheStoredOne) {
    // 1783 is cancelled with its XML stored; the manager no longer has it.
    manager.manifestoMDFe(chave(kCancelada)).situacao = "AUTORIZADA";
    // The row is already cancelled, so this second write would lose the stored XML if it wrote the
    // empty answer of the manager over it.
    motor->setarSituacaoMDFeCancelado(chave(kCancelada), kCancelada);
    EXPECT_TRUE(linha(kCancelada).endsWith("<cStat>135</cStat></procCancMDFe>")) << linha(kCancelada).toStdString();
    // A key unknown to the manager gives empty text and no exception, which is what lets the write
    // above fall back on the stored XML.
    EXPECT_TRUE(motor->buscarXmlCancelamentoMDFe("123").isEmpty());
}

TEST_F(SituacoesMDFe, TheContingencyFormKeepsItsDateAndReasonAndNormalClearsThem) {
    TMDFe m;
    m.id_mdfe = kDigitacao2;
    const QDateTime agora(QDate(2026, 12, 28), QTime(9, 30));
    motor->situacoes().setarFormaEmissaoMDFe(m, {2, "CONTINGENCIA", "Sem internet"}, agora);
    // The object in memory is updated too, not just the row, so a caller can go on using m without
    // reading it again.
    EXPECT_EQ(m.descricaoFormaEmissao, "CONTINGENCIA");
    auto contingencia = [&] {
        // The id is written out in the SQL and must stay the row of kDigitacao2, which the calls
        // around it write.
        return scalar("SELECT FORMA_EMISSAO || '|' || TO_CHAR(CONTINGENCIA_DATA, 'DD/MM/YYYY HH24:MI') || '|' || "
                      "CONTINGENCIA_JUSTIFICATIVA FROM KARVO_FIS.MDFE WHERE ID_MDFE = 178007")
            .toString();
    };
    EXPECT_EQ(contingencia(), "2|28/12/2026 09:30|Sem internet");
    // The reason is passed again on purpose: form 1 has to clear both columns even when the caller
    // still hands one in, so the text becomes "1||".
    motor->situacoes().setarFormaEmissaoMDFe(m, {1, "NORMAL", "Sem internet"}, agora);
    EXPECT_EQ(contingencia(), "1||");
}

// In logs a leading + or ! marks the colour and plain text has none. The code of the return
// appears for most situations, but C, and P in contingency, show the description alone.
TEST_F(SituacoesMDFe, TheResultLineTakesTheColourOfTheSituation) {
    const struct {
        const char* situacao;
        const char* modo;
        const char* linha;
    } casos[] = {
        {"A", "NORMAL", "+MDFe: 1786 : Resultado: 100  Autorizado"},
        {"E", "NORMAL", "+MDFe: 1786 : Resultado: 100  Autorizado"},
        {"P", "CONTINGENCIA", "+MDFe: 1786 : Resultado: Autorizado"},
        {"C", "NORMAL", "+MDFe: 1786 : Resultado: Autorizado"},
        {"P", "NORMAL", "!MDFe: 1786 : Resultado: 100  Autorizado"},
        {"G", "NORMAL", "!MDFe: 1786 : Resultado: 100  Autorizado"},
        {"X", "NORMAL", "MDFe: 1786 : Resultado: 100  Autorizado"},
    };
    for (const auto& c : casos) {
        TRetornoManager r;
        r.situacao = c.situacao;
        r.descricaoFormaEmissao = c.modo;
        r.numero_documento = "1786";
        // The blanks check the trimming: " 100 " is shown as "100", followed by the two spaces of
        // the line's own format.
        r.codigoRetorno = " 100 ";
        r.descricaoRetorno = "Autorizado";
        // Cleared for each case, so the comparison with a one-element list also proves that
        // exactly one line was written.
        logs.clear();
        edoc::mdfe::exibirResultadoMDFe(r, console.log);
        EXPECT_EQ(logs, QStringList{c.linha}) << c.situacao;
    }
}

TEST_F(SituacoesMDFe, AFaultInAnyWriteLeavesTheRowWholeOrUnchanged) {
    // Both returns are built once outside the table because the lambdas capture by reference and
    // the harness may call them repeatedly.
    const TRetornoManager autorizado = retorno("A", kProcessamento), encerrado = retorno("E", kAutorizada);
    const struct {
        // The texts are compared as prefixes including their ending, so the "\r" or the "! "
        // before the database error is part of what is checked.
        const char* linha;
        std::function<void()> escreve;
    } casos[] = {
        {"Problemas ao setar a MDFe em processamento\r", [&] { motor->situacoes().setarSituacaoMDFeProcessamento(kDigitacao2); }},
        {"Problemas ao setar a MDFe para Autorizada\r", [&] { motor->situacoes().setarSituacaoMDFeAutorizado(autorizado); }},
        {"Problemas ao setar a MDFe Cancelado\r", [&] { motor->situacoes().setarSituacaoMDFeCancelado(kAutorizada, "<x/>", "28/12/2026 10:00:00"); }},
        {"Problemas ao setar a MDFe para Denegada\r", [&] { motor->situacoes().setarSituacaoMDFeDenegado(kProcessamento); }},
        {"Problemas ao setar a MDFe em digitação\r", [&] { motor->situacoes().setarSituacaoMDFeDigitacao(kProcessamento); }},
        {"Problemas ao setar a MDFe para Encerrada\r", [&] { motor->situacoes().setarSituacaoMDFeEncerrado(encerrado); }},
        {"Problemas ao setar o XML no MDFe!\r", [&] { motor->situacoes().gravarXmlMDFe(kAutorizada, "<mdfeProc/>"); }},
        {"Problemas ao setar a forma de Emissão do MDFe! ", [&] {
             TMDFe m;
             m.id_mdfe = kDigitacao2;
             motor->situacoes().setarFormaEmissaoMDFe(m, {2, "CONTINGENCIA", "motivo"}, QDateTime::currentDateTime());
         }},
    };
    for (const auto& c : casos) {
        karvo_test::FaultHarness h(*session, {"KARVO_FIS.MDFE"});
        h.check = [&](const karvo_test::FaultRun& r) {
            // Only a failed run has an error to compare; a run that goes through is not held to
            // the message.
            if (r.failed) {
                EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(c.linha))) << c.linha << " " << r.error.toStdString();
            }
        };
        EXPECT_GE(h.run(c.escreve), 1) << c.linha;
    }
}

}  // namespace
