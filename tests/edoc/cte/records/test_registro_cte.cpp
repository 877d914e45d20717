// The CT-e TX2 record on the demo's CT-e: the sections as a table of small
// changes to the rows (complement CT-e, six vehicles in 3.00 and 2.00,
// homologation names in 3.00 and 4.00, NF-e and paper notes), the stored
// text, the technical responsible's hash, a missing key, the result line.
#include "edoc/cte/records/registro_cte.h"

#include "framework/routines/utilities.h"
#include "tests/support/demo_fixture.h"

#include <data/query.h>
#include <hostdb/clock.h>

#include <QFile>

namespace {

using edoc::cte::CorLog;
using edoc::cte::RegistroCTe;

constexpr int kTripulado = 124001;  // 3.00, an NF-e, two vehicles, a driver
// The paper note of CT-e 105 beside the NF-e of 124001: the record keeps both.
const char* const kComNotaPapel = "UPDATE KARVO_FIS.CTE_DOCUMENTO SET ID_CTE = 124001 WHERE ID_CTE_DOCUMENTO = 12402";
// Its six vehicles against the four the record writes show the cap. As a 2.00 row it gives vehicle
// sections, and one UPDATE to 3.00 turns the same vehicles into observations.
constexpr int kSeisVeiculos = 124008;  // 2.00

// The section markers of a record, in order.
QStringList marcas(const QStringList& tx2) {
    // A line without an equals sign counts as a marker, so the result holds the opening and
    // closing names only, in record order, and says nothing about the fields between them.
    QStringList m;
    for (const QString& l : tx2)
        if (!l.contains(u'=')) m << l;
    return m;
}

QString valor(const QStringList& tx2, const QString& campo) {
    // Field names come upper-cased, as the database gives the column aliases.
    for (const QString& l : tx2)
        if (l.startsWith(campo.toUpper() + u'=')) return l.mid(campo.size() + 1);
    return QStringLiteral("<none>");
}

// The fixture gives each test its own record builder and a clock held at one moment. Tests change
// rows through exec, build through monta and read the lines back with marcas or valor.
class RegistroCTeTest : public karvo_test::DemoTest {
protected:
    // Held as a member so that it lasts for the whole test; what the record takes from the current
    // time then repeats from run to run, which the line-by-line golden comparison relies on.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};
    // Sets the id alone, so whatever else the returned object holds, the access key included, was
    // filled in by the build. Exceptions pass through to the test.
    TCTe monta(int id) {
        TCTe cte;
        cte.id_cte = id;
        registro.montarTX2CTe(cte);
        return cte;
    }
    // The callback receives the stored responsible's code and here just puts "aberto:" in front.
    // The prefix makes it visible in the hash test that the record hashed the callback's result
    // and not the column's text.
    RegistroCTe registro{[](const QString& guardado) { return QStringLiteral("aberto:") + guardado; }};
};

TEST_F(RegistroCTeTest, SectionsFollowTheLayoutOrderAndTheRows) {
    const QStringList veiculos4 = {"incluirveic", "salvarveic", "incluirveic", "salvarveic",
                                   "incluirveic", "salvarveic", "incluirveic", "salvarveic"};
    // One pair stands for one observation. For 124001 three pairs are expected, two plates and the
    // driver; for the six vehicles in 3.00 five pairs, four plates and the driver.
    const QStringList obs = {"incluirObsCont", "salvarObsCont"};
    // The statements in preparo run before the build, and marcas must match whole, so a section
    // too many fails as surely as a missing one. In the last case the previous documents belong to
    // 124009 while the record is that of 124008: no emiDocAnt marker may appear, which shows that
    // another CT-e's rows stay out.
    const struct {
        const char* caso;
        QStringList preparo;
        int id;
        QStringList marcas;
    } casos[] = {
        {"3.00: documents, components, cargo, plates and driver as observations",
         {kComNotaPapel},
         kTripulado,
         QStringList{"incluirCTe", "salvarCTe", "incluirInfNFe", "salvarInfNFe", "incluirInfNF", "salvarInfNF",
                     "incluirComp", "salvarComp", "incluirComp", "salvarComp", "incluirinfQ", "salvarinfQ"} +
             obs + obs + obs},
        {"2.00: insurance, at most four vehicles, a driver",
         {"INSERT INTO KARVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NOME_SEGURADORA) "
          "VALUES (1, 124008, 4, 'Seguradora Cerrado')"},
         kSeisVeiculos,
         QStringList{"incluirCTe", "salvarCTe", "incluirseg", "salvarseg"} + veiculos4 +
             QStringList{"incluirmoto", "salvarmoto"}},
        {"six vehicles in 3.00: four plate observations",
         {"UPDATE KARVO_FIS.CTE SET VERSAO_MODAL = '3.00' WHERE ID_CTE = 124008"},
         kSeisVeiculos,
         QStringList{"incluirCTe", "salvarCTe"} + obs + obs + obs + obs + obs},
        {"complement CT-e: no components, cargo or insurance; its complemented keys with their components",
         {kComNotaPapel, "UPDATE KARVO_FIS.CTE SET TIPO_CTE = 1, VERSAO_MODAL = '2.00' WHERE ID_CTE = 124001",
          "INSERT INTO KARVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO) VALUES (1, 124001, 4)",
          "INSERT INTO KARVO_FIS.CTE_COMPLEMENTO (ID_CTE_COMPLEMENTO, ID_CTE, CHAVE_ACESSO_COMPLEMENTADO, "
          "VALOR_COMPLEMENTO) VALUES (5, 124001, '51261211222333000181570010000001031000001030', 120)",
          "INSERT INTO KARVO_FIS.CTE_COMPLEMENTO_COMPONENTE (ID_CTE_COMPLEMENTO_COMPONENTE, ID_CTE_COMPLEMENTO, "
          "DESCRICAO, VALOR) VALUES (1, 5, 'Diferença de Frete Peso', 120)"},
         kTripulado,
         QStringList{"incluirCTe", "salvarCTe", "incluirInfNFe", "salvarInfNFe", "incluirInfNF", "salvarInfNF",
                     "incluirinfCTeComp", "salvarinfCTeComp", "incluircompComp", "salvarcompComp", "incluirveic",
                     "salvarveic", "incluirveic", "salvarveic", "incluirmoto", "salvarmoto"}},
        {"previous documents and multimodal keys",
         {"UPDATE KARVO_FIS.CTE SET TIPO_SERVICO = 4 WHERE ID_CTE = 124008",
          "INSERT INTO KARVO_FIS.CTE_DOC_MULTIMODAL (ID_CTE_DOC_MULTIMODAL, ID_CTE, CHAVE_ACESSO) "
          "VALUES (1, 124008, '51261211222333000181570010000001031000001030')",
          "INSERT INTO KARVO_FIS.CTE_DOC_ANTERIOR (ID_CTE_DOC_ANTERIOR, ID_CTE, EMISSOR_CPF_CNPJ, CHAVE_ACESSO) "
          "VALUES (1, 124009, '33444555000181', '51261233444555000181570010000000011000000015')",
          "INSERT INTO KARVO_FIS.CTE_DOC_ANTERIOR (ID_CTE_DOC_ANTERIOR, ID_CTE, EMISSOR_CPF_CNPJ, CHAVE_ACESSO) "
          "VALUES (2, 124009, '33444555000181', '51261233444555000181570010000000021000000020')"},
         kSeisVeiculos,
         QStringList{"incluirCTe", "salvarCTe", "incluirinfCTeMultimodal", "salvarinfCTeMultimodal"} + veiculos4 +
             QStringList{"incluirmoto", "salvarmoto"}},
    };
    for (const auto& c : casos) {
        // The rows are changed inside a transaction that ends in a rollback, so a case never sees
        // the changes of the one before it. Without this the INSERTs reusing id 1 would meet each
        // other's rows.
        session->begin();
        for (const QString& sql : c.preparo) exec(sql);
        const TCTe cte = monta(c.id);
        EXPECT_EQ(marcas(cte.CTe), c.marcas) << c.caso;
        // The marker comparison drops field lines, so it would not notice a field written ahead of
        // the first section. This check does.
        EXPECT_EQ(cte.CTe.first(), "incluirCTe") << c.caso;
        // Field names arrive in upper case, hence the case-insensitive search. It covers the
        // entire text, so it also catches names that merely begin with ID_CTE, such as those of
        // the child tables' keys.
        EXPECT_FALSE(cte.CTe.join('\n').contains("ID_CTE", Qt::CaseInsensitive))
            << c.caso << ": the key columns write nothing";
        session->rollback();
    }
    // The CT-e of 124009 has its own previous documents: the issuer once, one element per key.
    const TCTe anterior = monta(124009);
    EXPECT_FALSE(marcas(anterior.CTe).contains("incluiremiDocAnt")) << "none in the demo";
    session->begin();
    exec(
        "INSERT INTO KARVO_FIS.CTE_DOC_ANTERIOR (ID_CTE_DOC_ANTERIOR, ID_CTE, EMISSOR_CPF_CNPJ, EMISSOR_NOME, "
        "CHAVE_ACESSO) VALUES (1, 124009, '33444555000181', 'Serra Azul', '51261233444555000181570010000000011000000015')");
    exec(
        "INSERT INTO KARVO_FIS.CTE_DOC_ANTERIOR (ID_CTE_DOC_ANTERIOR, ID_CTE, EMISSOR_CPF_CNPJ, EMISSOR_NOME, "
        "CHAVE_ACESSO) VALUES (2, 124009, '33444555000181', 'Serra Azul', '51261233444555000181570010000000021000000020')");
    // Both rows name the same issuer, so they must share one emiDocAnt section with a nested pair
    // for each key: one opening, two pairs and one closing make the 6 markers compared below.
    const QStringList m = marcas(monta(124009).CTe);
    const qsizetype p = m.indexOf("incluiremiDocAnt");
    // Stops here when the section is absent, since a slice taken from position -1 would only
    // produce a misleading second failure.
    ASSERT_GE(p, 0);
    EXPECT_EQ(m.mid(p, 6), (QStringList{"incluiremiDocAnt", "incluiridDocAntEle", "salvaridDocAntEle",
                                        "incluiridDocAntEle", "salvaridDocAntEle", "salvaremiDocAnt"}));
    session->rollback();
}

TEST_F(RegistroCTeTest, FieldsOfTheMainSectionByModalVersionAndEnvironment) {
    const QString fixo = QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    const QString remetente = QString::fromUtf8("Frigorífico Vale Verde Ltda");
    // Each row sets the CT-e's modal version and the company's environment and gives the layout
    // version and the name expected from them. Version 1.04 must come out as layout 2.00. With
    // ambiente 2 the fixed homologation text replaces the name in 2.00 and 3.00 but not in 4.00,
    // and with ambiente 1 the real name stays.
    const struct {
        const char* versao;
        int ambiente;
        const char* layout;
        QString nome;  // issuer's and addressee's names
    } casos[] = {
        {"3.00", 2, "3.00", fixo},      {"4.00", 2, "4.00", remetente}, {"2.00", 2, "2.00", fixo},
        {"1.04", 1, "2.00", remetente}, {"3.00", 1, "3.00", remetente},
    };
    for (const auto& c : casos) {
        session->begin();
        exec("UPDATE KARVO_FIS.CTE SET VERSAO_MODAL = :v WHERE ID_CTE = 124001", {{"v", c.versao}});
        exec("UPDATE KARVO_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = :a WHERE CODIGO_EMPRESA = 1",
             {{"a", c.ambiente}});
        const TCTe cte = monta(kTripulado);
        EXPECT_EQ(valor(cte.CTe, "versao_2"), c.layout) << c.versao;
        EXPECT_EQ(valor(cte.CTe, "xNome_97"), c.nome) << c.versao << " " << c.ambiente;
        // With ambiente 2 both name fields are expected to hold the same text, c.nome. With
        // ambiente 1 this one holds a name of its own.
        EXPECT_EQ(valor(cte.CTe, "xNome_181"),
                  c.ambiente == 1 ? QString::fromUtf8("Distribuidora de Carnes Paulista S.A.") : c.nome)
            << c.versao;
        // Derived from the layout and not from the stored version, so the 1.04 row counts as 2.00
        // too. The same switch governs two things: the zone offset on the emission time and the
        // presence of indIEToma_1406.
        const bool fuso = QString(c.layout) != "2.00";
        // Either offset is accepted, so the check asks whether a zone is written and not which
        // one. For 2.00 it requires that neither ending appears.
        EXPECT_EQ(valor(cte.CTe, "dhEmi_13").endsWith("-04:00") || valor(cte.CTe, "dhEmi_13").endsWith("-03:00"), fuso)
            << c.versao << " " << valor(cte.CTe, "dhEmi_13").toStdString();
        EXPECT_EQ(valor(cte.CTe, "indIEToma_1406") != "<none>", fuso) << c.versao;
        session->rollback();
    }
    // Runs after the loop's rollbacks, so the row has its own modal version again. The note is
    // moved outside an explicit transaction because the single record below needs it just once.
    exec(kComNotaPapel);
    const TCTe cte = monta(kTripulado);
    EXPECT_EQ(cte.chave_acesso, scalar("SELECT CHAVE_ACESSO FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").toString());
    EXPECT_EQ(valor(cte.CTe, "id_3"), "CTe" + cte.chave_acesso);
    EXPECT_EQ(valor(cte.CTe, "vTPrest_228"), "4850.00");
    EXPECT_EQ(valor(cte.CTe, "cst_609"), "00");
    // Amounts are written with a point and two decimals, the cargo quantity below with four.
    // 582.00 is 12 percent of the 4850.00 above.
    EXPECT_EQ(valor(cte.CTe, "vICMS_612"), "582.00");
    EXPECT_EQ(valor(cte.CTe, "toma_36"), "0");
    EXPECT_EQ(valor(cte.CTe, "toma_38"), "<none>");
    EXPECT_EQ(valor(cte.CTe, "qCarga_276"), "24850.5000");
    EXPECT_EQ(valor(cte.CTe, "xCampo_89"), "PLACA");
    // The paper note carries its number; the NF-e its key only.
    EXPECT_EQ(valor(cte.CTe, "chave_703"), "51261211222333000181550010000045121000045129");
    EXPECT_EQ(valor(cte.CTe, "nDoc_607"), "8812");
}

TEST_F(RegistroCTeTest, TheRecordIsStoredAndAFailingStoreIsSwallowed) {
    const TCTe cte = monta(kTripulado);
    // The column holds the very lines handed to the caller, joined with CR LF and without one at
    // the end.
    EXPECT_EQ(scalar("SELECT ARQUIVO_TX2 FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").toString(), cte.CTe.join("\r\n"));
    exec("UPDATE KARVO_FIS.CTE SET ARQUIVO_TX2 = NULL");
    // The store is the record's last statement: its failure leaves the record whole.
    TCTe outra;
    outra.id_cte = kSeisVeiculos;
    // The counter's growth over a clean build is the number of statements that build runs. If it
    // ran 12, pontos is 12 and failing statement 12 hits the store. Measuring it spares the test a
    // fixed number that any new query would invalidate.
    const quint64 antes = session->faultPoints();
    registro.montarTX2CTe(outra);
    const int pontos = int(session->faultPoints() - antes);
    // The clean build has just stored its text in this row. Unless it is cleared again, the NULL
    // check at the end could not tell a failed store from an old one.
    exec("UPDATE KARVO_FIS.CTE SET ARQUIVO_TX2 = NULL");
    TCTe falha;
    falha.id_cte = kSeisVeiculos;
    session->failStatement(pontos, hostdb::Error{20999, "falha injetada"});
    EXPECT_NO_THROW(registro.montarTX2CTe(falha));
    // Done before the queries below, so that no leftover fault can reach them.
    session->clearFaults();
    EXPECT_EQ(falha.CTe, outra.CTe);
    EXPECT_TRUE(scalar("SELECT ARQUIVO_TX2 FROM KARVO_FIS.CTE WHERE ID_CTE = 124008").isNull());
}

TEST_F(RegistroCTeTest, AMissingKeyStopsTheRecordAndAFailingSectionClosesItsQuery) {
    // The stored text is cleared together with the key, so the later NULL check proves that the
    // refused build wrote nothing.
    exec("UPDATE KARVO_FIS.CTE SET CHAVE_ACESSO = NULL, ARQUIVO_TX2 = NULL WHERE ID_CTE = 124001");
    TCTe cte;
    cte.id_cte = kTripulado;
    try {
        registro.montarTX2CTe(cte);
        ADD_FAILURE() << "built without a key";
    } catch (const edoc::cte::ErroRegistroCTe& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
    // The refusal comes before any line is added, so the caller is not left with half a record.
    EXPECT_TRUE(cte.CTe.isEmpty());
    EXPECT_TRUE(scalar("SELECT ARQUIVO_TX2 FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").isNull());
    EXPECT_FALSE(registro.Q_TagsCTe->Active());

    // Every statement failing in turn: the error reaches the caller and no query stays open.
    TCTe limpa;
    limpa.id_cte = kSeisVeiculos;
    const quint64 antes = session->faultPoints();
    registro.montarTX2CTe(limpa);
    const int pontos = int(session->faultPoints() - antes);
    // Stops before pontos because the last statement is the store, whose failure is swallowed and
    // would not throw.
    for (int n = 1; n < pontos; ++n) {
        TCTe c;
        c.id_cte = kSeisVeiculos;
        session->failStatement(n, hostdb::Error{20999, "falha injetada"});
        EXPECT_THROW(registro.montarTX2CTe(c), std::exception) << n;
        session->clearFaults();
        // Walks the children of the queries' common parent instead of naming each query, so one
        // added there later is checked as well. The same builder serves all the runs, and a query
        // left open would carry over into the next.
        for (TQuery* q : registro.Q_TagsCTe->parent()->findChildren<TQuery*>())
            EXPECT_FALSE(q->Active()) << n << " " << q->objectName().toStdString();
    }
}

TEST_F(RegistroCTeTest, TheTechnicalResponsibleHashGoesOnlyWhenAsked) {
    exec(
        "UPDATE KARVO_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = '01', "
        "CODIGO_CSRT_RESP_TECNICO = 'G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO' WHERE CODIGO_EMPRESA = 1");
    TCTe cte = monta(kTripulado);
    const QString chave = cte.chave_acesso;
    EXPECT_EQ(valor(cte.CTe, "idCSRT_475"), "01");
    // The expected value is composed step by step: the opened code followed by the access key,
    // SHA-1 of that text, the digest passed through DigestParaHex, then Base64. Order matters,
    // since the key in front of the code would give another hash.
    EXPECT_EQ(valor(cte.CTe, "hashCSRT_476"),
              CodificaBase64Texto(DigestParaHex(SHA1Texto("aberto:G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO" + chave))));
    // The id and the code stay stored; only the switch changes. Both lines must then disappear, so
    // the switch alone decides.
    exec("UPDATE KARVO_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 0 WHERE CODIGO_EMPRESA = 1");
    cte = monta(kTripulado);
    EXPECT_EQ(valor(cte.CTe, "idCSRT_475"), "<none>");
    EXPECT_EQ(valor(cte.CTe, "hashCSRT_476"), "<none>");
}

// The record of the demo's normal CT-e in typing, line by line.
TEST_F(RegistroCTeTest, GoldenRecordOfTheDemoCTe) {
    const QString texto = monta(kTripulado).CTe.join('\n') + '\n';
    QFile g(karvo_test::sourcePath("/tests/edoc/cte/records/golden/cte_124001.tx2"));
    // With the variable set to 1 the file is rewritten from the current output and the test
    // returns without comparing anything. A run in this mode proves nothing about the record.
    if (qEnvironmentVariableIntValue("KARVO_GOLDEN_UPDATE") == 1) {
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(texto.toUtf8());
        return;
    }
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(texto.toStdString(), QString::fromUtf8(g.readAll()).toStdString());
}

TEST(ExibirResultadoCTe, ColourAndCodeBySituationAndMode) {
    // P appears twice because the mode matters: in FS-DA it is green and without the code, in
    // Normal red and with it. C also drops the code, D and G are red, A is green with its code,
    // and a letter such as X falls back to black.
    const struct {
        const char* situacao;
        const char* modo;
        const char* linha;
        CorLog cor;
    } casos[] = {
        {"P", "FS-DA", "CTe: 101 : Resultado: Lote recebido", CorLog::Verde},
        {"C", "Normal", "CTe: 101 : Resultado: Lote recebido", CorLog::Verde},
        {"P", "Normal", "CTe: 101 : Resultado: 103  Lote recebido", CorLog::Vermelho},
        {"D", "Normal", "CTe: 101 : Resultado: 103  Lote recebido", CorLog::Vermelho},
        {"G", "Normal", "CTe: 101 : Resultado: 103  Lote recebido", CorLog::Vermelho},
        {"A", "Normal", "CTe: 101 : Resultado: 103  Lote recebido", CorLog::Verde},
        {"X", "Normal", "CTe: 101 : Resultado: 103  Lote recebido", CorLog::Preto},
    };
    for (const auto& c : casos) {
        TRetornoManager r;
        r.situacao = c.situacao;
        r.descricaoFormaEmissao = c.modo;
        r.numero_documento = "101";
        r.codigoRetorno = " 103 ";
        r.descricaoRetorno = "Lote recebido";
        // Starts empty, so a function that never calls the sink fails on the text comparison.
        QString linha;
        CorLog cor{};
        edoc::cte::exibirResultadoCTe(r, [&](const QString& t, CorLog k) {
            linha = t;
            cor = k;
        });
        EXPECT_EQ(linha, c.linha) << c.situacao << c.modo;
        EXPECT_EQ(cor, c.cor) << c.situacao << c.modo;
    }
}

}  // namespace
