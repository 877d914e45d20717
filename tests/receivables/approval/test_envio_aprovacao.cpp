// Sending a manual receivable title for approval: when the action shows, its
// caption by situation, the band's colours, the refusals, the question, and
// the committed situation.
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include "receivables/approval/envio_aprovacao.h"

namespace {

// The first triple is the accepted one, and the three refusals each change a single argument of
// it. A failing line therefore names the condition that stopped counting.
TEST(EnvioAprovacao, ShowsForManualDiversosUnderCompulsoryApproval) {
    EXPECT_TRUE(receivables::MostraEnvioAprovacao(1, 1, 0));
    EXPECT_FALSE(receivables::MostraEnvioAprovacao(0, 1, 0));
    EXPECT_FALSE(receivables::MostraEnvioAprovacao(1, 0, 0));
    EXPECT_FALSE(receivables::MostraEnvioAprovacao(1, 1, 1));  // another origin chosen
}

TEST(EnvioAprovacao, ButtonAndBandBySituation) {
    // Button and band come from two functions that read the same situation code, so one row pins
    // both. An unknown code such as 'X' is not an error: the button offers the return and the band
    // takes the blue of 'P'.
    const struct {
        const char* situacao;
        const char* caption;
        const char* rotulo;
        QColor texto, fundo;
    } casos[] = {
        {"P", "Enviar Aprovação", "Aprovação", Qt::white, QColor(43, 120, 228)},
        {"", "Retornar Edição", "Aprovação", Qt::white, QColor(43, 120, 228)},  // empty: return, blue band
        {"N", "Retornar Edição", "Aprovação", Qt::black, Qt::yellow},
        {"A", "Retornar Edição", "Aprovação", Qt::white, QColor(0, 158, 15)},
        {"R", "Retornar Edição", "Reprovação", Qt::white, Qt::red},
        {"X", "Retornar Edição", "Aprovação", Qt::white, QColor(43, 120, 228)},
    };
    for (const auto& c : casos) {
        const auto b = receivables::BotaoDaSituacao(c.situacao);
        EXPECT_EQ(b.caption, QString::fromUtf8(c.caption)) << c.situacao;
        // Only 'P' sends. 'N', 'A', 'R', empty and unknown codes all return the title to editing.
        EXPECT_EQ(b.envia, QString(c.situacao) == "P") << c.situacao;
        const auto banda = receivables::BandaDaSituacao(c.situacao);
        EXPECT_EQ(banda.rotulo, QString::fromUtf8(c.rotulo)) << c.situacao;
        EXPECT_EQ(banda.texto, c.texto) << c.situacao;
        EXPECT_EQ(banda.fundo, c.fundo) << c.situacao;
    }
    EXPECT_EQ(receivables::BotaoDaSituacao("N").hint, "Retornar Enviar Título Edição");
}

TEST(EnvioAprovacao, RefusalsAndQuestion) {
    // The date alone decides this refusal: the same 'P' passes below when the date is null. The
    // result is dereferenced here and in the next check, so both need a refusal to be present.
    EXPECT_EQ(*receivables::RecusaEnvioAprovacao(QDate(2026, 12, 1), "P"),
              "Operação não permitida! O Título já foi baixado.");
    EXPECT_TRUE(receivables::RecusaEnvioAprovacao(QVariant(), "N")->startsWith("Existem Solicitações Pendentes"));
    EXPECT_FALSE(receivables::RecusaEnvioAprovacao(QVariant(), "A"));
    EXPECT_FALSE(receivables::RecusaEnvioAprovacao(QVariant(), "P"));
    EXPECT_EQ(receivables::PerguntaEnvioAprovacao(true, "P"), "Deseja Enviar para Aprovação o Título à Receber?");
    EXPECT_EQ(receivables::PerguntaEnvioAprovacao(false, "R"), "Deseja Retornar para Edição o Título à Receber?");
    EXPECT_EQ(receivables::PerguntaEnvioAprovacao(false, "A"),
              "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?");
}

class GravaAprovacao : public karvo_test::DemoTest {
protected:
    // The date is reduced to a 'D' marker because SYSDATE can't be predicted. Oracle concatenates
    // NULL as empty text, so a row without user and date still reads "N||".
    QString situacao(int chave) {
        return scalar("SELECT SITUACAO_APROVACAO || '|' || USUARIO_APROVACAO || '|' || "
                      "       CASE WHEN DATA_APROVACAO IS NULL THEN '' ELSE 'D' END "
                      "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                      {{"T", chave}})
            .toString();
    }
};

TEST_F(GravaAprovacao, SendingAndReturningCommitTheSituation) {
    // Title 6608 gets an approver and a date first, so "P||" proves that returning a title clears
    // both columns as well as changing the situation.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET USUARIO_APROVACAO = 'GERENTE', DATA_APROVACAO = SYSDATE "
         " WHERE SEQUENCIAL_TITULO_RECEBER = 6608");
    receivables::GravaSituacaoAprovacao(*session, 6606, true);
    receivables::GravaSituacaoAprovacao(*session, 6608, false);
    EXPECT_EQ(situacao(6606), "N||");
    EXPECT_EQ(situacao(6608), "P||");
    // The reads above use the same session and would also see uncommitted changes. This check is
    // what shows the transaction was closed.
    EXPECT_FALSE(session->inTransaction());
}

TEST_F(GravaAprovacao, IsOneWrite) {
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_RECEBER"});
    h.check = [&](const karvo_test::FaultRun& r) {
        // A run marked as failed asserts nothing about the row here; only a run that went through
        // must show the new situation.
        if (!r.failed) {
            EXPECT_EQ(situacao(6606), "N||");
        }
    };
    h.run([&] { receivables::GravaSituacaoAprovacao(*session, 6606, true); });
}

}  // namespace
