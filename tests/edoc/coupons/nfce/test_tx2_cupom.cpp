/*
 * Checks the tagged text record built for NFC-e and NF-e coupons, first its formatting helpers
 * alone, then whole records built from the demo database. The fixture's tx2 hands a coupon number
 * and a document kind to montarTX2NFCe and returns the lines, which the tests compare with golden
 * files or search for single tags. What a build yields depends on the company last set up on the
 * shared pdv object, so a test runs configura or configuraEmpresa2 before its first build. Later
 * tests change rows between builds to show which settings a new build picks up.
 */
#include "edoc/coupons/nfce/tx2_cupom.h"
#include "packages/karvo_pdv/valores_nfce.h"

#include "tests/edoc/coupons/nfce/cupons_fixture.h"
#include "tests/support/paths.h"

#include <QFile>
#include <QRegularExpression>

using namespace edoc::pdv;
using karvo_test::CuponsPdv;
using karvo_test::u8;

namespace {

// The halves are decimal halves: 2.675 is held in a double as slightly less than that, so rounding
// the binary value would give 2.67 instead of 2.68. A negative value that rounds to zero loses its
// sign, so -0.004 gives 0.00.
TEST(ValoresNfce, MoneyIsWrittenWithItsDecimalsHalvesAwayFromZero) {
    const struct {
        QVariant valor;
        int casas;
        QVariant texto;
    } casos[] = {
        {2.675, 2, "2.68"},      {-2.675, 2, "-2.68"}, {0.004, 2, "0.00"},   {-0.004, 2, "0.00"},
        {9.995, 2, "10.00"},     {1.25, 4, "1.2500"},  {12345678.9, 2, "12345678.90"},
        {0.5, 0, "1"},           {"87.375", 2, "87.38"}, {QVariant(), 2, QVariant()}, {"abc", 2, QVariant()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        // Both sides are variants, so null input and text that is no number ("abc") must yield a
        // null variant, not an empty string or a zero.
        EXPECT_EQ(karvo_pdv::FORMAT_VALOR_NFCE(c.valor, c.casas), c.texto);
    }
    const QString data = karvo_pdv::FORMAT_DATE_NFCE(QDateTime(QDate(2026, 12, 28), QTime(10, 15))).toString();
    // The offset is matched by shape because it follows the time zone of the machine running the
    // test.
    EXPECT_TRUE(QRegularExpression("^2026-12-28T10:15:00[+-][0-9]{2}:[0-9]{2}$").match(data).hasMatch()) << data.toStdString();
    EXPECT_TRUE(karvo_pdv::FORMAT_DATE_NFCE(QVariant()).isNull());
}

TEST(TabelasTx2Cupom, CardBrandsAndIcmsLists) {
    const struct {
        const char* nome;
        const char* codigo;
    } bandeiras[] = {{"Visa Crédito", "01"},      {"HIPERCARD DEBITO", "07"}, {"hiper", "17"},
                     {"American Express", "03"}, {"DINERS CLUB", "05"},      {"ELO", "06"},
                     {"Cartão da loja", "99"},   {"", "99"}};
    // "hiper" alone is 17 while "HIPERCARD DEBITO" is 07, so the longer name must not be caught by
    // the shorter one. Unknown and empty names both fall to 99.
    for (const auto& b : bandeiras) EXPECT_EQ(bandeiraCartao(u8(b.nome)), b.codigo) << b.nome;

    EXPECT_TRUE(cstEm(ListaICMS::CST, "060"));
    EXPECT_FALSE(cstEm(ListaICMS::BC, "060"));
    EXPECT_FALSE(cstEm(ListaICMS::CST, "102"));
    EXPECT_TRUE(cstEm(ListaICMS::SN, "102"));
    // 840 and 940 differ in the first digit alone, so the MOT list has to look at the whole code
    // and not just its last two digits.
    EXPECT_TRUE(cstEm(ListaICMS::MOT, "840"));
    EXPECT_FALSE(cstEm(ListaICMS::MOT, "940"));
    EXPECT_TRUE(cstEm(ListaICMS::ST, "090"));
    EXPECT_FALSE(cstEm(ListaICMS::STI, "090"));

    QStringList l;
    // Null and empty values drop their line, but a single blank keeps the tag with nothing after
    // it. Tag names are put in capitals, and a line break with the spaces around it becomes one
    // space, so a value cannot spill onto a second line.
    escreverCamposTX2(l, {{"cEan_I03", " "}, {"nulo", QVariant()}, {"vazio", ""}, {"Obs", "linha 1\r\n  linha 2 "}});
    EXPECT_EQ(l, QStringList({"CEAN_I03=", "OBS=linha 1 linha 2"}));
}

// Each demo coupon's record, against its golden file (the key and the
// emission time, which follow the day the database was made, replaced).
class Tx2Cupom : public CuponsPdv {
protected:
    // Builds with whatever company and terminal were set up last, and lets exceptions from the
    // build through to the caller.
    QStringList tx2(double cupom, TTipoEnvioNFCe tipo = TTipoEnvioNFCe::teNFCE) {
        TNFCe t;
        t.id_NFCe = cupom;
        t.TipoEnvio = tipo;
        pdv->montarTX2NFCe(t);
        return t.NFCe;
    }
    QString normalizado(double cupom, const QStringList& linhas) {
        QString t = linhas.join('\n') + '\n';
        t.replace(chave(int(cupom)), "<chave>");
        // The lines are already joined into one string, so ^ and $ need the multiline option to
        // match at the line breaks. Without it the emission time would stay in the text and differ
        // from the golden file.
        t.replace(QRegularExpression("^DHEMI_B09=.*$", QRegularExpression::MultilineOption), "DHEMI_B09=<data>");
        return t;
    }
    void configuraEmpresa2() { pdv->setarParametrosEDocNFCe(2, TTipoConexao::tcDBE, 1821, TOrigemEnvio_Log::oePDV); }
};

TEST_F(Tx2Cupom, GoldenRecordOfEachDemoCouponKind) {
    const struct {
        int cupom;
        int empresa;
        TTipoEnvioNFCe tipo;
    } casos[] = {{182001, 1, TTipoEnvioNFCe::teNFCE}, {182002, 1, TTipoEnvioNFCe::teNFCE},
                 {182003, 2, TTipoEnvioNFCe::teNFCE}, {182004, 1, TTipoEnvioNFCe::teNFCE},
                 {182005, 2, TTipoEnvioNFCe::TeNFE},  {182006, 1, TTipoEnvioNFCe::teNFCE}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cupom);
        // The set-up stays on pdv from one round to the next, so company 1 has to be restored too:
        // 182004 comes right after a coupon of company 2.
        if (c.empresa == 2) configuraEmpresa2();
        else configura();
        const QString atual = normalizado(c.cupom, tx2(c.cupom, c.tipo));
        QFile g(karvo_test::sourcePath("/tests/edoc/coupons/nfce/golden") + QString("/cupom_%1.tx2").arg(c.cupom));
        // With KARVO_GOLDEN_UPDATE set to 1 the golden files are overwritten and nothing is
        // compared, so a pass in that mode says nothing about the record.
        if (qEnvironmentVariableIntValue("KARVO_GOLDEN_UPDATE") == 1) {
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(atual.toUtf8());
            continue;
        }
        ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << g.fileName().toStdString();
        EXPECT_EQ(atual.toStdString(), QString::fromUtf8(g.readAll()).toStdString());
    }
}

TEST_F(Tx2Cupom, RecipientLinesFollowTheConsumerAndTheEnvironment) {
    configura();
    // The unidentified consumer: no name, address, country, SUFRAMA, CPF or CNPJ.
    const QStringList anonimo = tx2(182001);
    for (const QString& l : anonimo)
        EXPECT_FALSE(l.contains(QRegularExpression("^(CNPJ_E|CPF_E|XNOME_E|XLGR_E|NRO_E|XBAIRRO_E|CMUN_E|XMUN_E|UF_E|"
                                                   "CEP_E|FONE_E|CPAIS_E|XPAIS_E|ISUF_E|IE_E)")))
            << l.toStdString();
    // In homologation the identified consumer's name is the homologation text, for both kinds.
    for (TTipoEnvioNFCe tipo : {TTipoEnvioNFCe::teNFCE, TTipoEnvioNFCe::TeNFE}) {
        const QStringList l = tx2(182002, tipo);
        EXPECT_TRUE(l.contains("XNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
        EXPECT_TRUE(l.contains("CPF_E03=12345678909"));
        // Only the first item typed carries the homologation description.
        EXPECT_EQ(l.filter("XPROD_I04=NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO").size(), 1);
    }
    // No new set-up follows this update, so the build itself must read the environment from the
    // table.
    exec("UPDATE KARVO_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 1 WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(tx2(182002).contains(u8("XNOME_E04=Marcos Antônio Ribeiro")));
}

TEST_F(Tx2Cupom, SimplesNacionalWithoutCst900HasNoIcmsBase) {
    configuraEmpresa2();
    // The base of 50 is stored on the items and still totals 0.00 under code 102. Once item 182006
    // carries 900 the total becomes 50.00.
    exec("UPDATE KARVO_PDV.CUPOM_ITEM SET ICMS_BASE_CALCULO = 50 WHERE ID_CUPOM = 182003");
    const QStringList l = tx2(182003);
    EXPECT_TRUE(l.contains("VBC_W03=0.00"));
    EXPECT_TRUE(l.contains("CSOSN_N12A=102"));
    EXPECT_TRUE(l.contains("PCREDSN_N29=1.25"));
    exec("UPDATE KARVO_PDV.CUPOM_ITEM SET ICMS_CST = '900' WHERE ID_CUPOM_ITEM = 182006");
    EXPECT_TRUE(tx2(182003).contains("VBC_W03=50.00"));
}

TEST_F(Tx2Cupom, LayoutThreeItemsAndTheNfeKindsPayments) {
    // An NF-e of layout 3.10 has no payment blocks and ends with the change after SALVAR.
    configuraEmpresa2();
    const QStringList nfe310 = tx2(182005, TTipoEnvioNFCe::TeNFE);
    EXPECT_TRUE(nfe310.filter("INCLUIRPARTE").isEmpty());
    // The last two lines are compared as a pair, which fixes both their order and that nothing
    // follows the change.
    EXPECT_EQ(nfe310.mid(nfe310.size() - 2), QStringList({"SALVAR", "VALORTROCO=7.50"}));
    EXPECT_TRUE(nfe310.contains("CEAN_I03="));
    for (const char* fora : {"CEANTRIB_I12=", "CBENEF_I05F=", "VICMSDESON_N28A=", "MOTDESICMS_N28="})
        EXPECT_TRUE(nfe310.filter(fora).isEmpty()) << fora;
    EXPECT_TRUE(nfe310.contains("INDPAG_B05=1"));

    exec("UPDATE KARVO_PDV.PARAMETROS SET VERSAO_XML = '4.00' WHERE CODIGO_EMPRESA = 2");
    // The set-up is repeated so that the next build works with parameters read after the version
    // changed.
    configuraEmpresa2();
    const QStringList nfe400 = tx2(182005, TTipoEnvioNFCe::TeNFE);
    EXPECT_EQ(nfe400.filter("INCLUIRPARTE=YA").size(), 1);
    EXPECT_EQ(nfe400.last(), "SALVAR");
}

TEST_F(Tx2Cupom, TheIntermediaryAndTheNewPaymentCodesWaitForTheirNote) {
    configura();
    QStringList l = tx2(182002);
    EXPECT_TRUE(l.contains("INDINTERMED_B25C=1"));
    EXPECT_TRUE(l.contains("CNPJ_YB02=22333445000126"));
    EXPECT_EQ(l.filter("INCLUIRPARTE=YA").size(), 3);  // the undone sale and the one without operation left out

    // Before the note's start: no intermediary line and no YB block.
    exec("UPDATE KARVO_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = SYSDATE + 30"
         " WHERE CODIGO_NOTA = '2020.006' AND VERSAO = 1 AND CODIGO_EMPRESA IS NULL");
    l = tx2(182002);
    EXPECT_TRUE(l.filter(QRegularExpression("^INDINTERMED", QRegularExpression::CaseInsensitiveOption)).isEmpty());
    EXPECT_TRUE(l.filter("INCLUIRPARTE=YB").isEmpty());

    // A first payment with code 17 then ends the build in red, silently; a later one does not.
    configura();
    EXPECT_THROW(tx2(182003), AbortoSilencioso);  // company 2's PIX, read with company 1's set-up
    // Stops the test if no message was logged, because calling last() on an empty list is not
    // allowed.
    ASSERT_FALSE(console.mensagens.isEmpty());
    EXPECT_TRUE(console.mensagens.last().startsWith(
        u8("log vermelho:Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia ")))
        << console.mensagens.last().toStdString();
    EXPECT_TRUE(console.mensagens.last().endsWith(u8(" para o ambiente de Homologação.")));
    exec("UPDATE KARVO_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 182004 WHERE ID_CUPOM_RECEBIMENTO = 182006");
    EXPECT_NO_THROW(tx2(182002));
}

TEST_F(Tx2Cupom, TheEnvironmentComesFromTheLabelElseFromTheManager) {
    configura();
    console.rotuloAmbiente = u8("Produção");
    tx2(182001);
    // The manager's request list serves as the evidence: with the label filled the build sends
    // nothing, and after the label is cleared the same coupon causes a status request.
    EXPECT_TRUE(manager.requests().isEmpty());
    console.rotuloAmbiente.clear();
    tx2(182001);
    ASSERT_FALSE(manager.requests().isEmpty());
    EXPECT_EQ(manager.requests().first().path, "/ManagerAPIWeb/nfce/status");
}

}  // namespace
