// The MDF-e TX2 record of the demo's manifest 1786, completed with every
// section the layout has, against a golden text; the sections an MDF-e
// without those rows leaves out; the technical notes; the empty key.
#include "tests/edoc/mdfe/records/mdfe_fixture.h"

#include "tests/support/paths.h"

#include <QFile>
#include <QRegularExpression>

namespace {

using karvo_test::kCompleta;
using karvo_test::kDigitacao2;

// Builds records straight from the demo rows with the fixture's builder; nothing is sent to the
// manager.
class RegistroMDFe : public karvo_test::MDFeTest {
protected:
    QStringList tx2(int id, double lote = 17) {
        TMDFe m;
        m.id_mdfe = id;
        montador->montarTX2MDFe(m, lote);
        // Checked at each build: the builder must also fill the key in the structure it is given,
        // and it must match the one on the row.
        EXPECT_EQ(m.chave_acesso, chave(id));
        return m.MDFe;
    }
    // Every section the layout has, on 1786.
    void completa() {
        // The values are awkward on purpose: a line break followed by extra spaces in the free
        // text, and a complement of a single blank, which Oracle keeps as a value where an empty
        // string would be NULL.
        exec("UPDATE KARVO_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = 'Carga resfriada' || CHR(13) || CHR(10) || "
             "'  a 0 C.', VEICULO3_CODIGO = 'REB02', VEICULO3_PLACA = 'QWE2B32', VEICULO3_TARA = 7700, "
             "VEICULO3_OUTRO_PROPRIETARIO = 0, VEICULO3_TIPO_CARROCERIA = 2, VEICULO3_UF = 'GO', "
             "EMITENTE_COMPLEMENTO = ' ' WHERE ID_MDFE = 178006");
        exec("INSERT INTO KARVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, "
             "NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, VALOR_TOTAL_CARGA) VALUES (178090, 178006, 2, 178002, 551, '1', "
             "TO_DATE('20/12/2026', 'DD/MM/YYYY'), 1200.5)");
        // Unlike the document before it, this one carries its issuer's CNPJ and SUFRAMA number,
        // and both are unloaded at the same city, 178002.
        exec("INSERT INTO KARVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, MUNICIPIO_DESCARREGAMENTO_ID, "
             "NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, VALOR_TOTAL_CARGA, EMITENTE_CNPJ, EMITENTE_PIN_SUFRAMA) VALUES "
             "(178091, 178006, 4, 178002, 7788, '2', TO_DATE('21/12/2026', 'DD/MM/YYYY'), 830, '12345678000195', "
             "'123456789')");
        exec("INSERT INTO KARVO_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT, CNPJ_RESPONSAVEL_CIOT) "
             "VALUES (178001, 178006, '123456789012', '44555666000181')");
        exec("INSERT INTO KARVO_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO, CNPJ_RESPONSAVEL, "
             "NOME_SEGURADORA, CNPJ_SEGURADORA, NUMERO_APOLICE) VALUES (178001, 178006, 4, '44555666000181', "
             "'Seguradora Cerrado', '33444555000166', 'AP-1780')");
        // Refers to the policy by its id, 178001, so it comes after the insert that creates that
        // row.
        exec("INSERT INTO KARVO_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) "
             "VALUES (178001, 178001, 'AV-178006')");
        exec("INSERT INTO KARVO_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ_CONTRATANTE, NOME_CONTRATANTE) "
             "VALUES (178001, 178007, '88999000000181', 'Atacadão')");
    }
};

TEST_F(RegistroMDFe, EverySectionOfOneManifestMatchesTheGoldenRecord) {
    completa();
    const QStringList t = tx2(kCompleta);
    const QString caminho = karvo_test::sourcePath("/tests/edoc/mdfe/records/golden/mdfe_completo.tx2");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    // Trimmed because the joined record has no line break at its end, while a text file usually
    // does.
    QString esperado = QString::fromUtf8(f.readAll()).trimmed();
    // The emission's zone and the key's year and month are the day's.
    esperado.replace("@CHAVE@", chave(kCompleta));
    esperado.replace("@DV@", chave(kCompleta).right(1));
    // The blank between date and time becomes a "T" and the session's offset is added, so
    // 2026-12-28 09:30:00 would read 2026-12-28T09:30:00 followed by something like -03:00.
    esperado.replace("@EMISSAO@", scalar("SELECT REPLACE(TO_CHAR(DATA_EMISSAO, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T') || "
                                         "SESSIONTIMEZONE FROM KARVO_FIS.MDFE WHERE ID_MDFE = 178006")
                                      .toString());
    // Due dates are counted from the database's current day, not from the fixture's fixed clock,
    // so the golden file can only hold placeholders for them.
    esperado.replace("@VENC1@", scalar("SELECT TO_CHAR(TRUNC(SYSDATE) + 15, 'YYYY-MM-DD') FROM DUAL").toString());
    esperado.replace("@VENC2@", scalar("SELECT TO_CHAR(TRUNC(SYSDATE) + 45, 'YYYY-MM-DD') FROM DUAL").toString());
    EXPECT_EQ(t.join("\n").toStdString(), esperado.toStdString());
    // Stored on the row as sent.
    EXPECT_EQ(scalar("SELECT ARQUIVO_TX2 FROM KARVO_FIS.MDFE WHERE ID_MDFE = 178006").toString(), t.join("\r\n"));
}

TEST_F(RegistroMDFe, AManifestWithoutOptionalRowsHasNoSuchSections) {
    const QStringList t = tx2(kDigitacao2);
    // On a string list contains() compares whole lines, case included, so each name has to be
    // written just as the record would write it.
    for (const char* s : {"incluirlacres", "incluirveicReboque", "incluirdisp", "incluirinfPag", "incluirComp",
                          "incluirinfPrazo", "INCLUIRINFCIOT", "incluirseg", "incluirinfPercurso"})
        EXPECT_FALSE(t.contains(s)) << s;
    // Without the technical note 2021.001 the fields it brings stay out.
    EXPECT_TRUE(t.filter(QRegularExpression("^CATEGCOMBVEIC", QRegularExpression::CaseInsensitiveOption)).isEmpty());
    // One unloading city holds its note.
    EXPECT_EQ(t.filter("incluirinfMunDescarga").size(), 1);
    EXPECT_EQ(t.filter("incluirinfNFe").size(), 1);
}

TEST_F(RegistroMDFe, TheTechnicalNoteInForceAddsItsFields) {
    // The note takes effect ten days before today, for model 58, environment H and company 2, so
    // it is in force for the record built next.
    exec("INSERT INTO KARVO_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA, VERSAO, MODELO_DOCUMENTO, AMBIENTE, CODIGO_EMPRESA, "
         "DATA_VIGENCIA) VALUES ('2021.001', 1.01, '58', 'H', 2, TRUNC(SYSDATE) - 10)");
    const QStringList t = tx2(kCompleta);
    auto campo = [&](const char* nome) {
        const QStringList l = t.filter(QRegularExpression(QString("^%1=").arg(nome), QRegularExpression::CaseInsensitiveOption));
        return l.isEmpty() ? QString("<none>") : l.first().section('=', 1);
    };
    EXPECT_EQ(campo("CATEGCOMBVEIC_RODO_213"), "07");
    EXPECT_EQ(campo("tpValePed_rodo_212"), "01");
    // No PIX key: the bank fields stay.
    EXPECT_EQ(campo("codBanco_191"), "001");
}

TEST_F(RegistroMDFe, ABlankKeyRaisesAndStoresNothing) {
    // The text "antes" marks the row, so a write of any kind before the error would show in the
    // last check.
    exec("UPDATE KARVO_FIS.MDFE SET CHAVE_ACESSO = NULL, ARQUIVO_TX2 = 'antes' WHERE ID_MDFE = 178007");
    TMDFe m;
    m.id_mdfe = kDigitacao2;
    // Calls the builder directly, because tx2 would go on to compare the key after the build.
    EXPECT_THROW(montador->montarTX2MDFe(m, 1), edoc::mdfe::ErroMDFe);
    EXPECT_TRUE(m.MDFe.isEmpty());
    EXPECT_EQ(scalar("SELECT ARQUIVO_TX2 FROM KARVO_FIS.MDFE WHERE ID_MDFE = 178007").toString(), "antes");
}

}  // namespace
