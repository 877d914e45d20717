// The homologation key: stored while the pair is in homologation, compared
// once homologated; the divergences belong to the connection that checked.
#include "tests/receivables/slips_engine/boletos_engine_fixture.h"

#include "framework/routines/scrambler.h"
#include "receivables/slips_generation/homologacao_boleto.h"

#include "framework/reports/preview.h"
#include "framework/routines/text_sql.h"

#include <data/data.h>

namespace boletos_engine_test {
namespace {

using namespace receivables::slips;

// Checks VerificaHomologacaoBoleto against the demo database: the key it stores, the divergence
// rows it writes and the notices it gives. fontes() opens the engine's own slip query for one
// title and packs the row with fixed parameters and texts; the tests hand that to the check and
// read the tables back. The sources are a snapshot, so after a setting changes fontes() must run
// again before the next check. The last test goes through GerarBoleto instead, with its dialogs
// scripted.
class HomologacaoTest : public EngineTest {
protected:
    // The engine's sources for a title: its slip row and the company's parameters.
    FontesHomologacao fontes(double titulo) {
        titulos({titulo});
        auto& e = novo();
        TQuery* q = e.Q_Impressao_Boleto_Laser;
        AtivaTrechosSQL(*q, {"CRITERIO-01"}, false);
        q->ParamByName("DATA_BASE")->setValue(QDateTime(QDate(2026, 12, 28), QTime()));
        q->ParamByName("OPCAO_VALOR")->setValue(0);
        q->Open();
        QVariantMap m;
        // Copies the row the query stands on after Open, keyed by column name; the query is not
        // advanced, so a second row would not reach the key.
        for (int i = 0; i < q->FieldCount(); ++i) m.insert(q->Fields(i)->FieldName(), q->Fields(i)->Value());
        FontesHomologacao f;
        f.linha = Registro::DeMapa(m);
        f.parametrosFinanceiro = Registro::DeMapa({{"IMPRIME_COMPROVANTE_ENTREGA", 0}});
        f.parametros = Registro::DeMapa({{"DESCONTO_ABATIMENTO_BOLETO", QVariant()}});
        f.V_ObservacaoBoleto = "Obs";
        f.V_PostoAgencia = "";
        f.V_DadosAgenciaBoleto = "1172|0||||";
        return f;
    }
    int divergencias() { return conta("SELECT COUNT(*) FROM KARVO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"); }
    QStringList avisos;
    // The second argument, the box's caption, is put first, so an entry reads as caption and then
    // text.
    AvisoHomologacao aviso = [this](const QString& t, const QString& c) { avisos << c + " " + t; };
    const double bradesco = 1040001, itau = 1040002;
};

TEST_F(HomologacaoTest, APairInHomologationStoresItsKeyOnEverySlip) {
    const FontesHomologacao f = fontes(bradesco);
    VerificaHomologacaoBoleto(*session, true, f, aviso);
    EXPECT_EQ(avisos, QStringList{QString::fromUtf8(".:: Advertência ::. ATENÇÃO! Conta Corrente em Homologação!")});
    // HOMOLOGADO stays 0: storing a key does not homologate the pair. The date brings its own
    // slashes into the joined text.
    EXPECT_EQ(scalar("SELECT HOMOLOGADO || '/' || VERSAO_CHAVE_BOLETO || '/' || USUARIO_CHAVE_BOLETO || '/' || "
                     "TO_CHAR(DATA_CHAVE_BOLETO, 'DD/MM/YYYY') FROM KARVO_FIN.HOMOLOGACAO_BOLETO WHERE ID_ESPECIE_COBRANCA = 2 "
                     "AND SEQUENCIAL_CONTA_CORRENTE = 5").toString(),
              "0/1/" + session->user() + "/28/12/2026");
    const QString chave = scalar("SELECT CHAVE_BOLETO FROM KARVO_FIN.HOMOLOGACAO_BOLETO WHERE ID_ESPECIE_COBRANCA = 2 "
                                 "AND SEQUENCIAL_CONTA_CORRENTE = 5").toString();
    // The key is stored encrypted; "D" turns it back, and the result must equal the key built
    // again from the same sources.
    EXPECT_EQ(CriptografaTexto("D", chave), MontaChaveHomologacao(f));
    // 58 pieces mean 57 "|" signs, the old count that the next test meets when it adds one more.
    EXPECT_EQ(MontaChaveHomologacao(f).split('|').size(), 58);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.HISTORICO_HOMOLOGACAO WHERE TIPO = 'B' AND "
                    "SEQUENCIAL_TITULO_RECEBER = :T", {{"T", bradesco}}), 1);
    EXPECT_EQ(divergencias(), 0);
}

TEST_F(HomologacaoTest, AHomologatedPairReportsEachChangedSetting) {
    FontesHomologacao f = fontes(bradesco);
    VerificaHomologacaoBoleto(*session, true, f, aviso);
    // Homologates the pair by hand: from here on the stored key is compared, not replaced.
    exec("UPDATE KARVO_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1 WHERE ID_ESPECIE_COBRANCA = 2");
    avisos.clear();
    VerificaHomologacaoBoleto(*session, true, f, aviso);
    EXPECT_EQ(divergencias(), 0);
    EXPECT_FALSE(ExisteDivergenciaHomologacao(*session));

    exec("UPDATE KARVO_FIN.CONTA_CORRENTE SET NOME_CEDENTE = 'Vale Verde Alimentos' WHERE SEQUENCIAL_CONTA_CORRENTE = 5");
    // The new name is in the table only; f holds the old one until the row is read again.
    f = fontes(bradesco);
    f.V_ObservacaoBoleto = "Obs\r\n";  // line breaks are no change
    VerificaHomologacaoBoleto(*session, true, f, aviso);
    ASSERT_EQ(divergencias(), 1);
    EXPECT_EQ(scalar("SELECT CAMPO_ALTERADO || '|' || VALOR_ANTIGO || '|' || VALOR_NOVO FROM "
                     "KARVO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO").toString(),
              QString::fromUtf8("Nome Cedente|Frigorífico Vale Verde Ltda|Vale Verde Alimentos"));
    EXPECT_TRUE(avisos.isEmpty());

    // A "|" in the observation changes the count: one row and the box.
    f.V_ObservacaoBoleto = "Obs | nova";
    // f still carries the changed name, yet one row is left: the count mismatch takes the place of
    // the field by field comparison, and the row of the check before is gone.
    VerificaHomologacaoBoleto(*session, true, f, aviso);
    ASSERT_EQ(divergencias(), 1);
    EXPECT_EQ(scalar("SELECT CAMPO_ALTERADO || '|' || VALOR_ANTIGO || '|' || VALOR_NOVO FROM "
                     "KARVO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO").toString(),
              QString::fromUtf8("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE|57|58"));
    EXPECT_EQ(avisos, QStringList{QString::fromUtf8(
                          ".:: Erro ::. Houve Alteração na quantidade de registro que compõem a chave de homologação!")});
}

TEST_F(HomologacaoTest, AnotherKeyVersionBuildsNoKeyAndAPairWithoutRowIsLeftAlone) {
    exec("UPDATE KARVO_FIN.HOMOLOGACAO_BOLETO SET VERSAO_CHAVE_BOLETO = 2 WHERE ID_ESPECIE_COBRANCA = 2");
    VerificaHomologacaoBoleto(*session, true, fontes(bradesco), aviso);
    EXPECT_TRUE(scalar("SELECT CHAVE_BOLETO FROM KARVO_FIN.HOMOLOGACAO_BOLETO WHERE ID_ESPECIE_COBRANCA = 2").isNull());
    exec("DELETE FROM KARVO_FIN.HOMOLOGACAO_BOLETO WHERE ID_ESPECIE_COBRANCA = 2");
    avisos.clear();
    VerificaHomologacaoBoleto(*session, true, fontes(bradesco), aviso);
    EXPECT_TRUE(avisos.isEmpty());
    // Counted after both calls, so a history row written for the pair without a row would show
    // here as a second one.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.HISTORICO_HOMOLOGACAO"), 1);
}

// The demo's Itaú pair was homologated under the old beneficiary name.
TEST_F(HomologacaoTest, OneUsersCheckNeverEmptiesAnothers) {
    VerificaHomologacaoBoleto(*session, true, fontes(itau), aviso);
    const int n = divergencias();
    // With no rows to begin with, the equality after the sibling's delete would prove nothing.
    ASSERT_GT(n, 0);
    auto outra = session->openSibling();
    outra->execute("DELETE FROM KARVO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO");
    EXPECT_EQ(outra->scalar("SELECT COUNT(*) FROM KARVO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO").toInt(), 0);
    EXPECT_EQ(divergencias(), n);
    EXPECT_TRUE(ExisteDivergenciaHomologacao(*session));
}

// In a batch the engine checks the key; a divergence stops that title with
// its message and the report.
TEST_F(HomologacaoTest, ADivergenceInABatchStopsTheTitleWithTheReport) {
    titulos({itau});
    auto& e = novo();
    e.ImpressaoBoletoPelaTelaTituloReceber = true;
    e.Faturamento = 1;
    // Both dialogs are scripted before GerarBoleto, which meets them during its run: the error
    // message, then the report.
    script->expect(ui::Prompt::Error, QString::fromUtf8("Chave inválida!"));
    script->expectModal<TF_Preview>([](TF_Preview& p) {
        EXPECT_TRUE(p.StatusTexto().contains("1"));
        p.ModalResult = mrOk;
    });
    e.GerarBoleto("M", "I", 0, QDate(2026, 12, 28), {}, true, false, false);
    EXPECT_TRUE(e.VDivergenciaHomologacao);
    EXPECT_EQ(slips(itau), 0);
    script->verify();
}

}  // namespace
}  // namespace boletos_engine_test
