// The demo note with three instalments, a declaration of two additions and an
// exported item: its TX2 and its XML against golden files; the converter's
// refusals; the whole send through the component to the fake authority, the
// stored XML verified by xmlsec1; the receipt answers the fake scripts.
#include "edoc/nfe/component/componente_nfe.h"
#include "edoc/nfe/component/conversor_tx2.h"
#include "secrets/secret.h"
#include "edoc/nfe/tx2/montar_tx2_nfe.h"
#include "edoc/shared/tx2.h"

#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/demo_fixture.h"

#include <dfe/assinatura.h>
#include <dfe/certificado.h>
#include <hostdb/clock.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

using namespace edoc::nfe;
using edoc::tx2::MontadorTX2NFe;

// The access key of demo note 110001. By the public layout it reads state 51, year and month 2612,
// the CNPJ, model 55, series 001, number 000011001, emission form 1, code 10011001 and check digit
// 1. The hash, the fake authority and the selection of notes all refer to it, so it must agree
// with the demo data.
const QString kChave = QStringLiteral("51261211222333000181550010000110011100110011");

// The base of the tests here: a demo database, a fixed clock and a builder that turns a stored
// note into TX2 lines. A test changes rows with exec, calls tx2() again and looks at the lines,
// the logged messages or the converted XML, so the database is the input and nothing is cached
// between two builds.
class NFeComponente : public karvo_test::DemoTest {
protected:
    // Held as a member so the date stays fixed for the whole test. With the day at 28/12/2026, a
    // validity date of 01/12/2026 is past and one of 01/03/2027 is still to come, which the
    // technical note cases need.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};

    // Uses a new builder and a new TNFe on each call. The key is copied to the member only when
    // the build succeeds; after an exception chave still holds the value of the last good build.
    QStringList tx2(double id = 110001) {
        MontadorTX2NFe m(console());
        TNFe nfe;
        nfe.id_nota = int(id);
        m.montarTX2NFe(nfe);
        chave = nfe.chave_acesso;
        return nfe.NFe;
    }
    // The decifrar callback is left unset, so a test that needs an encrypted value read must set
    // it on its own copy. Red messages are logged with a leading "!".
    edoc::tx2::ConsoleTX2 console() {
        edoc::tx2::ConsoleTX2 c;
        c.rotuloAmbiente = QString::fromUtf8("Homologação");
        c.log = [this](const QString& t, bool vermelho) { logs << (vermelho ? "!" + t : t); };
        c.fcpSTSeparado = true;  // as the component console builds it
        return c;
    }
    // Compares with a golden file, or rewrites it when KARVO_GOLDEN_UPDATE is 1; in that mode
    // nothing is compared and the changed files must be read by a person. An ASSERT that fails
    // here leaves only this helper, and the calling test goes on.
    static void confere(const QString& arquivo, const QString& texto) {
        QFile g(karvo_test::sourcePath("/tests/edoc/nfe/component/golden") + "/" + arquivo);
        if (qEnvironmentVariableIntValue("KARVO_GOLDEN_UPDATE") == 1) {
            ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
            g.write(texto.toUtf8());
            return;
        }
        ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        EXPECT_EQ(texto.toStdString(), QString::fromUtf8(g.readAll()).toStdString()) << arquivo.toStdString();
    }
    QString chave;
    QStringList logs;
};

TEST_F(NFeComponente, GoldenTx2AndXmlOfTheDemoNote) {
    const QStringList l = tx2();
    EXPECT_EQ(chave, kChave);
    EXPECT_EQ(l.first(), "INCLUIR");
    EXPECT_EQ(l.last(), "SALVAR");
    // count() matches whole lines, so this counts the openings of the group and not lines that
    // merely contain the word.
    EXPECT_EQ(l.count("INCLUIRCOBRANCA"), 4) << "the bill and three instalments";
    EXPECT_EQ(l.count("INCLUIRPARTE=ADI"), 2);
    EXPECT_FALSE(l.join('\n').contains("ID_NOTA=")) << "the key column is never written";
    // The build also stores its text in the note, joined with CRLF as the component receives it,
    // while the golden file uses LF.
    EXPECT_EQ(scalar("SELECT ARQUIVO_TX2 FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 110001").toString(),
              l.join("\r\n"));
    confere("nfe_110001.tx2", l.join('\n') + '\n');

    const NotasConvertidas x = converterTX2NFe(l.join("\r\n"), "pl_009");
    ASSERT_EQ(x.notas.size(), 1);
    // The ampersand and the angle brackets of the demo name must come out as entities, unless the
    // recipient's name was replaced by the text "SEM VALOR FISCAL".
    EXPECT_TRUE(x.notas[0].contains("<xNome>Carnes &amp; Cia &lt;Importação&gt; Ltda</xNome>") ||
                x.notas[0].contains("SEM VALOR FISCAL"));
    // Lines that are instructions for sending and not fields of the note are returned apart, in
    // the order of the TX2, and must not reach the XML.
    EXPECT_EQ(x.instrucoes, (QStringList{"EmailDestinatario=financeiro@carnesecia.com.br",
                                         "EmailCCo=compras@carnesecia.com.br",
                                         QString::fromUtf8("Assunto=NOTA FISCAL ELETRÔNICA : 11001"),
                                         QString::fromUtf8("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "),
                                         "AnexaPDF=1"}));
    // A copy with one tag per line, so a difference in the golden file points to a single element.
    // The converted note itself has no such breaks.
    QString legivel = x.notas[0];
    legivel.replace("><", ">\n<");
    confere("nfe_110001.xml", legivel + '\n');
}

// The cases run one after the other on the same note. Each puts back what would stop the next
// build, such as the key, the kind of person, the hash flag or the document type; a new case must
// do the same.
TEST_F(NFeComponente, RecordCasesOfTheBuilder) {
    // Without instalments no billing line; without a key the build stops.
    exec("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 110001");
    // This looks for the bare group line, so even the opening for the bill must be gone when the
    // note has no instalments.
    EXPECT_FALSE(tx2().contains("INCLUIRCOBRANCA"));
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO_NFE = NULL WHERE ID_NOTA_FISCAL = 110001");
    try {
        tx2();
        ADD_FAILURE() << "no key, no record";
    } catch (const edoc::tx2::ErroTX2& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO_NFE = :c WHERE ID_NOTA_FISCAL = 110001", {{"c", kChave}});

    // A natural-person issuer outside series 920 to 969.
    exec("UPDATE KARVO_FIS.EMPRESA SET TIPO_PESSOA = 'F' WHERE CODIGO_EMPRESA = 1");
    // The demo note is of series 001, as its key shows, so changing the issuer to F is enough to
    // stop the build.
    EXPECT_THROW(tx2(), std::runtime_error);
    exec("UPDATE KARVO_FIS.EMPRESA SET TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 1");

    // The technical responsible's hash from the code stored encrypted.
    const QString codigo = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    exec("UPDATE KARVO_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = '01', "
         "CODIGO_CSRT_RESP_TECNICO = :c WHERE CODIGO_EMPRESA = 1",
         {{"c", edoc::encryptSecret(edoc::secretKey(session->path()), codigo)}});
    EXPECT_FALSE(tx2().join('\n').contains("HASHCSRT_ZD09")) << "no way to read the code, no hash";
    {
        auto c = console();
        const QString banco = session->path();
        // The path is captured by value, so the callback does not depend on the local variable or
        // on the fixture.
        c.decifrar = [banco](const QString& g) { return edoc::decryptSecret(edoc::secretKey(banco), g); };
        TNFe nfe;
        nfe.id_nota = 110001;
        MontadorTX2NFe(c).montarTX2NFe(nfe);
        EXPECT_TRUE(nfe.NFe.contains("IDCSRT_ZD08=01"));
        // The expected hash is made from the plain code and the access key, so a build that hashed
        // the encrypted text would fail here.
        EXPECT_TRUE(nfe.NFe.contains("HASHCSRT_ZD09=" + edoc::tx2::hashCSRT(codigo, kChave)));
        // The plain code must never be written in the TX2, only its hash.
        EXPECT_FALSE(nfe.NFe.join('\n').contains(codigo));
    }
    exec("UPDATE KARVO_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 0 WHERE CODIGO_EMPRESA = 1");

    // Containers share the exported quantity; without rows only the drawback.
    exec("DELETE FROM KARVO_NFE.ITEM_NOTA_EXPORTACAO");
    QString t = tx2().join('\n');
    // Joining the lines lets one text check that the three stand directly after each other, so the
    // group holds the drawback and nothing else.
    EXPECT_TRUE(t.contains("INCLUIRPARTE=detExport\nnDraw_I51=20260001234\nSALVARPARTE=detExport"));
    // A quantity of 10 does not divide evenly by the three containers added next: 10 / 3 gives
    // 3.3333 each, and the remaining 0.0001 goes to the first, so 3.3334 + 3.3333 + 3.3333 is
    // again 10.0000.
    exec("UPDATE KARVO_NFE.ITEM_NOTA SET QUANTIDADE = 10 WHERE ID_ITEM_NOTA = 110012");
    for (int i = 1; i <= 3; ++i)
        exec("INSERT INTO KARVO_VEN.CONTAINER_EXPORT_INDIRETA (ID_CONTAINER_EXPORT_INDIRETA, ID_ITEM_NOTA, "
             "REGISTRO_EXPORTACAO, CHAVE_NFE_ENTRADA) VALUES (:i, 110012, :re, NULL)",
             {{"i", i}, {"re", QString::number(i)}});
    t = tx2().join('\n');
    // The export register is stored as "1" and written with leading zeros to 12 digits.
    EXPECT_TRUE(t.contains("NRE_I53=000000000001\nQEXPORT_I55=3.3334")) << t.toStdString();
    EXPECT_EQ(t.count("QEXPORT_I55=3.3333"), 2);

    // The card brand as its code: only the listed texts, any other 99.
    for (const auto& [bandeira, codigo] : {std::pair{"amereican express", "03"}, std::pair{"American Express", "99"},
                                           std::pair{" elo ", "06"}}) {
        exec("UPDATE KARVO_VEN.HISTORICO_TRANSACAO_CARTAO SET BANDEIRA = :b", {{"b", bandeira}});
        EXPECT_TRUE(tx2().contains(QStringLiteral("TBAND_YA06=") + codigo)) << bandeira;
    }

    // An incoming note whose category moves no stock and names no reversal.
    exec("INSERT INTO KARVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
         "ATUALIZA_ESTOQUE_ENTRADA) VALUES (1101, 'COMPRA SEM ESTOQUE', 'N')");
    // Type 0 with this origin and category turns the outgoing demo note into an incoming one,
    // which is what makes the builder check the category.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES', CATEGORIA = 1101 WHERE ID_NOTA_FISCAL = 110001");
    try {
        tx2();
        ADD_FAILURE() << "category without reversal";
    } catch (const edoc::tx2::ErroTX2& e) {
        // The message ends with the code and description of the category, so the user can find the
        // record to complete.
        EXPECT_TRUE(e.mensagem().endsWith(QString::fromUtf8("na Categoria da Nota!\rCategoria de Entrada: 1101-COMPRA SEM ESTOQUE")))
            << e.mensagem().toStdString();
    }
    // The last line is still the announcement of the check, which shows that the build stopped
    // inside it; the line saying it passed appears only once a reversal is filled in.
    EXPECT_EQ(logs.last(), "Validando Categoria da Nota de Entrada");
    exec("UPDATE KARVO_MAT.CATEGORIA_NOTA_ENTRADA SET TIPO_MOVIMENTACAO_CANCELAMENTO = 5 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101");
    EXPECT_FALSE(tx2().join('\n').contains("TPINTEGRA_YA04A=")) << "an entry note has no integration kind";
    EXPECT_EQ(logs.last(), "Categoria da Nota de Entrada Validada!!");
    // Back to an outgoing note without category, since the payment case below would otherwise
    // start from an incoming one.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1, ORIGEM = 'F', CATEGORIA = NULL WHERE ID_NOTA_FISCAL = 110001");

    // Payment means 17 before the note that allows it: back in typing, stopped silently.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '17', SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 110001");
    exec("UPDATE KARVO_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/03/2027', 'DD/MM/YYYY') "
         "WHERE CODIGO_NOTA = '2020.006' AND CODIGO_EMPRESA IS NULL");
    logs.clear();
    // A type of its own, apart from ErroTX2: the reason has already been logged in red, so a
    // caller can stop without showing it a second time.
    EXPECT_THROW(tx2(), edoc::tx2::ParadaSilenciosa);
    // The change to D must outlast the exception; otherwise the note would stay in processing
    // though nothing was sent.
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 110001"), "D");
    ASSERT_FALSE(logs.isEmpty());
    EXPECT_TRUE(logs.last().startsWith(QString::fromUtf8(
        "!Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia 01/03/2027")))
        << logs.last().toStdString();
}

// The table is cumulative: each case runs on the rows left by those before it, so the order
// matters and a case cannot be run alone.
TEST_F(NFeComponente, ItemValueRulesAndPovertyFundTotals) {
    const auto linha = [](const QStringList& l, const QString& chave) {
        for (const QString& x : l)
            if (x.startsWith(chave + '=')) return x.mid(chave.size() + 1);
        return QStringLiteral("<none>");
    };
    struct Caso {
        const char* nome;
        // An empty text changes nothing and looks at another field of the state the previous case
        // prepared, as with the two barcodes and the fund totals.
        const char* preparo;
        const char* chave;
        const char* esperado;  // value of the item 110012's line (or the header's), "<none>" without it
    } casos[] = {
        {"client's item code before the description",
         "UPDATE KARVO_NFE.ITEM_NOTA SET ITEM_PEDIDO_CLIENTE = ' PC-77 ' WHERE ID_ITEM_NOTA = 110012", "XPROD_I04",
         "PC-77 - Picanha bovina resfriada"},
        {"blank client's code: the description alone",
         "UPDATE KARVO_NFE.ITEM_NOTA SET ITEM_PEDIDO_CLIENTE = ' ' WHERE ID_ITEM_NOTA = 110012", "XPROD_I04",
         "Picanha bovina resfriada"},
        {"barcode before its technical note: none",
         "UPDATE KARVO_NFE.ITEM_NOTA SET CODIGO_BARRA = 'CB-1', CODIGO_BARRA_TRIB = 'CBT-1' WHERE ID_ITEM_NOTA = 110012",
         "CBARRA_I03A", "<none>"},
        {"barcode once in force",
         "INSERT INTO KARVO_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA, VERSAO, MODELO_DOCUMENTO, AMBIENTE, CODIGO_EMPRESA, "
         "DATA_VIGENCIA) VALUES ('2020.005', 1, NULL, NULL, NULL, TO_DATE('01/12/2026', 'DD/MM/YYYY'))",
         "CBARRA_I03A", "CB-1"},
        {"taxable unit's barcode once in force", "", "CBARRATRIB_I71", "CBT-1"},
        {"return of value: no quantity",
         "UPDATE KARVO_NFE.ITEM_NOTA SET TIPO_DEVOLUCAO = 'V' WHERE ID_ITEM_NOTA = 110012", "QCOM_I10", "0"},
        {"return of value: no taxable quantity", "", "QTRIB_I14", "0"},
        {"return of heads keeps the quantity",
         "UPDATE KARVO_NFE.ITEM_NOTA SET TIPO_DEVOLUCAO = 'C' WHERE ID_ITEM_NOTA = 110012", "QCOM_I10", "40.0000"},
        {"ICMS without its poverty fund",
         "UPDATE KARVO_NFE.NOTA_FISCAL SET VALOR_FCP = 7.2, VALOR_ICMS_ST = 50, VALOR_FCP_ST = 2.5 "
         "WHERE ID_NOTA_FISCAL = 110001",
         "VICMS_W04", "352.80"},
        {"ICMS ST without its poverty fund", "", "VST_W06", "47.50"},
        {"the fund itself", "", "VFCP_W04H", "7.20"},
        {"the layout 3 variant keeps the whole ICMS",
         "UPDATE KARVO_NFE.PARAMETROS SET VERSAO_XML = '3.10' WHERE CODIGO_EMPRESA = 1", "VICMS_W04", "360.00"},
        {"nor writes the fund", "", "VFCP_W04H", "<none>"},
    };
    for (const Caso& c : casos) {
        // The note is rebuilt even when nothing was prepared. The expected totals come from the
        // stored figures: ICMS 360.00 less the fund of 7.20 is 352.80, and ICMS ST 50.00 less 2.50
        // is 47.50, while layout 3.10 keeps 360.00.
        if (*c.preparo) exec(c.preparo);
        const QStringList l = tx2();
        // Item lines of the second item follow its INCLUIRITEM.
        const bool doItem = QByteArray(c.chave).contains("_I");
        // Both items write the same keys, so the search starts at the last INCLUIRITEM; from the
        // first line it would find the value of the other item. Keys of the totals are searched in
        // the whole record.
        const QStringList onde = doItem ? l.mid(l.lastIndexOf("INCLUIRITEM")) : l;
        EXPECT_EQ(linha(onde, c.chave).toStdString(), c.esperado) << c.nome;
    }
}

TEST_F(NFeComponente, ReturnNoteTakesTheContainersOfTheItemItReturns) {
    // The original item has 10 units in two containers, but the shares expected below come from
    // the 3 units returned: 3 / 2 is 1.5000 for each, not 5.
    exec("UPDATE KARVO_NFE.ITEM_NOTA SET QUANTIDADE = 10 WHERE ID_ITEM_NOTA = 110012");
    for (int i = 1; i <= 2; ++i)
        exec("INSERT INTO KARVO_VEN.CONTAINER_EXPORT_INDIRETA (ID_CONTAINER_EXPORT_INDIRETA, ID_ITEM_NOTA, "
             "REGISTRO_EXPORTACAO, CHAVE_NFE_ENTRADA) VALUES (:i, 110012, :re, NULL)",
             {{"i", i}, {"re", QString::number(i)}});
    // The return note: finality 4, referring to the demo note, the same product for 3 units.
    exec("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, TIPO_DOCUMENTO, "
         "FINALIDADE_EMISSAO) VALUES (110002, 1, 'D', 0, 4)");
    // Product 8002 ties this item to the item of the demo note that has the containers; the next
    // insert takes 8001 to show that the match is by product and not by note.
    exec("INSERT INTO KARVO_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, QUANTIDADE) "
         "VALUES (110013, 110002, '8002', 3)");
    exec("INSERT INTO KARVO_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, QUANTIDADE) "
         "VALUES (110014, 110002, '8001', 5)");
    // The reference by access key is the link from the return note to the original one.
    exec("INSERT INTO KARVO_NFE.NOTA_FISCAL_REFERENCIADA (ID_NOTA_FISCAL_REFERENCIADA, ID_NOTA_FISCAL, ORIGEM, "
         "CHAVE_ACESSO) VALUES (110052, 110002, 'DV', :c)",
         {{"c", kChave}});
    MontadorTX2NFe m(console());
    QStringList l;
    // The method is called directly, without a full build, so the return note needs no more than
    // the few columns inserted above.
    m.incluirExportacaoItemNFe(l, 110013);
    const QString t = l.join('\n');
    EXPECT_EQ(l.count("INCLUIRPARTE=ExportInd"), 2) << t.toStdString();
    EXPECT_TRUE(t.contains("NRE_I53=000000000001\nQEXPORT_I55=1.5000")) << t.toStdString();
    EXPECT_TRUE(t.contains("NRE_I53=000000000002\nQEXPORT_I55=1.5000")) << t.toStdString();

    // Emptied before each call, so that isEmpty speaks only of the item just asked for.
    l.clear();
    m.incluirExportacaoItemNFe(l, 110014);
    EXPECT_TRUE(l.isEmpty()) << "the other product has no containers";

    // Any other finality keeps only the item's own containers.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 110002");
    l.clear();
    m.incluirExportacaoItemNFe(l, 110013);
    // The reference to the demo note is still there, so it is the finality alone that stops the
    // containers from being taken over.
    EXPECT_TRUE(l.isEmpty()) << l.join('\n').toStdString();
}

TEST_F(NFeComponente, TheClosedSettlementsEntryNoteOfTheDemoConverts) {
    // An incoming note of another kind: its key carries number 000007020, its TPNF_B11 is 0, and
    // the CPF in its XML belongs to a natural person.
    const QStringList l = tx2(2602);
    EXPECT_EQ(chave, "51261211222333000181550010000070201007020260");
    EXPECT_TRUE(l.contains("TPNF_B11=0"));
    EXPECT_EQ(l.count("INCLUIRITEM"), 1);
    const NotasConvertidas x = converterTX2NFe(l.join("\r\n"), "pl_009");
    ASSERT_EQ(x.notas.size(), 1);
    EXPECT_TRUE(x.notas[0].contains("<CPF>23456789173</CPF>")) << x.notas[0].toStdString();
    EXPECT_TRUE(x.notas[0].contains("<ICMS51>")) << "deferred ICMS of the cattle";
}

// Two kinds of refusal are checked. Errors of structure name the line, counted from 1 with INCLUIR
// as the first; missing required fields name the note number and the field with its place in the
// XML. The whole message is compared, so rewording one means changing the table.
TEST_F(NFeComponente, ConverterRefusesWhatTheLayoutDoesNotKnow) {
    struct Caso {
        const char* nome;
        QString tx2;
        QString erro;
    } casos[] = {
        {"chave desconhecida", "INCLUIR\nCUF_B02=51\nXYZ_Q99=1\nSALVAR", "TX2, linha 3: campo desconhecido XYZ_Q99"},
        {"campo fora do grupo", "INCLUIR\nNDI_I19=1\nSALVAR", "TX2, linha 2: o campo NDI_I19 não pertence a NFe"},
        {"grupo sem fim", "INCLUIR\nINCLUIRITEM\nSALVAR", "TX2, linha 3: SALVAR sem INCLUIR"},
        {"fim sem grupo", "INCLUIR\nSALVARPARTE=DI\nSALVAR", "TX2, linha 2: fechamento de DI sem abertura"},
        {"grupo desconhecido", "INCLUIR\nINCLUIRPARTE=ZZ\nSALVAR", "TX2, linha 2: grupo desconhecido ZZ"},
        {"ICMS sem CST", "INCLUIR\nINCLUIRITEM\nORIG_N11=0\nSALVARITEM\nSALVAR",
         "TX2, linha 3: ORIG_N11 sem o campo que escolhe o seu grupo"},
        // Required fields without a default: the note and the field named.
        {"item sem NCM", "INCLUIR\nNNF_B08=7020\nNATOP_B04=Compra\nINCLUIRITEM\nNITEM_H02=1\nCPROD_I02=1\nSALVARITEM\nSALVAR",
         "NFe 7020: o campo NCM_I05 (prod/NCM) é obrigatório e não tem valor"},
        {"NCM vazio", "INCLUIR\nNNF_B08=7021\nNATOP_B04=Compra\nINCLUIRITEM\nCPROD_I02=1\nNCM_I05= \nSALVARITEM\nSALVAR",
         "NFe 7021: o campo NCM_I05 (prod/NCM) é obrigatório e não tem valor"},
        {"destinatário sem rua", "INCLUIR\nNNF_B08=8302\nNATOP_B04=Compra\nNRO_E07=SN\nXBAIRRO_E09=Centro\nCMUN_E10=5107602\nSALVAR",
         "NFe 8302: o campo xLgr_E06 (dest/enderDest/xLgr) é obrigatório e não tem valor"},
        {"emitente sem CNPJ nem CPF", "INCLUIR\nNNF_B08=8303\nNATOP_B04=Compra\nXNOME_C03=A\nSALVAR",
         "NFe 8303: o campo CNPJ_C02 (emit/CNPJ) é obrigatório e não tem valor"},
        {"sem natureza", "INCLUIR\nNNF_B08=8304\nSALVAR", "NFe 8304: o campo natOp_B04 (ide/natOp) é obrigatório e não tem valor"},
    };
    // Most records of the required-field cases carry NATOP_B04 because its absence is itself
    // reported, as the last case shows; without it they might name that field and not the one
    // meant.
    for (const Caso& c : casos) {
        try {
            converterTX2NFe(c.tx2, "pl_009");
            ADD_FAILURE() << c.nome;
        } catch (const ErroConversao& e) {
            // The source text is UTF-8 and the message has accents, so it is decoded before being
            // compared.
            EXPECT_EQ(QString::fromUtf8(e.what()), c.erro) << c.nome;
        }
    }
    // An unknown schema package is refused as such, whatever the record holds.
    EXPECT_THROW(converterTX2NFe("INCLUIR\nSALVAR", "pl_008"), ErroConversao);
    // One text may hold several notes. The first gives CST before ORIG and still comes out with
    // orig before CST, so the order follows the schema and not the lines; CST 00 chooses the group
    // ICMS00. These records have no NNF_B08 and convert although the operation text and the NCM
    // are absent.
    const NotasConvertidas r = converterTX2NFe(
        "INCLUIR\nID_A03=NFe1\nCPF_C02A=1\nXNOME_C03=A & B <C>\nignorarmodo=true\nINCLUIRITEM\nNITEM_H02=1\nCST_N12=00\n"
        "ORIG_N11=0\nSALVARITEM\nSALVAR\nINCLUIR\nID_A03=NFe2\nSALVAR",
        "pl_009");
    ASSERT_EQ(r.notas.size(), 2);
    EXPECT_EQ(r.notas[0], "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\"><emit><CPF>1</CPF><xNome>A &amp; "
                          "B &lt;C&gt;</xNome></emit><det nItem=\"1\"><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST>"
                          "</ICMS00></ICMS></imposto></det></infNFe></NFe>");
    // An instruction written between the fields of a note is still taken out of it and does not
    // disturb the groups around it.
    EXPECT_EQ(r.instrucoes, QStringList{"ignorarmodo=true"});
}

// Where a record leaves null what the schema requires, the XML carries the
// schema's zero in its place, never the TX2; a group that has its own
// alternative (quantity base) keeps it.
TEST_F(NFeComponente, SchemaZerosStandInTheXmlForWhatTheRecordLeftNull) {
    // Item 1 gives only the CST of PIS, and for COFINS a base by quantity; item 2 has a PIS code
    // that takes no values and a COFINS already complete. Together they show where zeros are added
    // and where they must not be.
    const QString tx2 = "INCLUIR\nCNF_B03=82003\nNATOP_B04=Compra\nINCLUIRITEM\nNITEM_H02=1\nNCM_I05=01022990\nCST_Q06=73\n"
                        "CST_S06=99\nQBCPROD_S09=10.0000\nVALIQPROD_S10=0.5000\nSALVARITEM\n"
                        "INCLUIRITEM\nNITEM_H02=2\nNCM_I05=01022990\nCST_Q06=04\nCST_S06=01\nVBC_S07=5.00\n"
                        "PCOFINS_S08=7.6000\nVCOFINS_S11=0.38\nSALVARITEM\nVBC_W03=0.00\nVST_W06=0.00\nVPROD_W07=5.00\nSALVAR";
    const QString xml = converterTX2NFe(tx2, "pl_009").notas.value(0);
    // CST 73 came without any figure, so base, rate and value are all written as zero, each with
    // its own number of decimals.
    EXPECT_TRUE(xml.contains("<PISOutr><CST>73</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr>")) << qPrintable(xml);
    // The quantity base is kept and only the missing value becomes zero; adding vBC and pCOFINS as
    // well would mix the two alternatives of the group.
    EXPECT_TRUE(xml.contains("<COFINSOutr><CST>99</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd>"
                             "<vCOFINS>0.00</vCOFINS></COFINSOutr>"))
        << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<PISNT><CST>04</CST></PISNT>")) << qPrintable(xml);
    EXPECT_TRUE(xml.contains("<cNF>00082003</cNF>")) << "the code zero-padded to the schema's 8 digits";
    EXPECT_TRUE(xml.contains("<COFINSAliq><CST>01</CST><vBC>5.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>0.38</vCOFINS>"))
        << qPrintable(xml);
    // Totals given in the record keep their value, such as vProd 5.00, and missing ones are put in
    // between them as zeros, in the schema's order.
    EXPECT_TRUE(xml.contains("<ICMSTot><vBC>0.00</vBC><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST>"
                             "<vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>5.00</vProd>"
                             "<vFrete>0.00</vFrete>"))
        << qPrintable(xml);
    EXPECT_FALSE(xml.contains("<transp>")) << "no zeros for a group the record did not open";
}

// The send through the component to the fake authority.
class EnvioNFe : public NFeComponente {
protected:
    // The order matters: the fake writes the ini with its services before LoadConfig reads it, the
    // certificate file exists before spd points to it, and the component and the builder are ready
    // before the transmission that uses them.
    void SetUp() override {
        NFeComponente::SetUp();
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("nfeConfig.ini"), "MT", {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeRecepcaoEvento4"},
                          2000);
        spd.LoadConfig(dir.file("nfeConfig.ini"));
        spd.UF = "MT";
        // The certificate is made valid around the machine's own time, from a day ago to 30 days
        // ahead, because the fixed clock does not change what Qt returns here.
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        dfe::criaPkcs12Autoassinado(dir.file("a1.pfx"), "segredo", "Frigorifico Vale Verde", agora.addDays(-1),
                                    agora.addDays(30), QDir::temp().filePath("karvo-dfe-tests.key"));
        spd.CaminhoCertificado = dir.file("a1.pfx");
        spd.SenhaCertificado = "segredo";
        spd.DiretorioXmlDestinatario = dir.file("xml");
        componente = std::make_unique<ComponenteNFeDfe>(spd);
        montador = std::make_unique<MontadorTX2NFe>(console());
        ConsoleNFe c;
        c.log = [this](const QString& t, CorLog cor) { logs << (cor == CorLog::Vermelho ? "!" + t : t); };
        // The transmission asks for the TX2 through this callback, so the note is built from its
        // row at the time of sending, with any emission form or key written just before.
        c.montarTX2 = [this](double id) {
            TNFe nfe;
            nfe.id_nota = int(id);
            montador->montarTX2NFe(nfe);
            return nfe.NFe;
        };
        // Read through the member at each call, so a test can change modo after SetUp and the next
        // send sees it.
        c.modoAtual = [this] { return modo; };
        // The form is stored by the database package, as the program does, and not by a plain
        // update of the column.
        c.gravarModo = [this](double id, const FormaEmissao& f) {
            exec("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(:n, :f, 'Serviço da SEFAZ fora do ar'); END;",
                 {{"n", id}, {"f", f.codigo}});
        };
        transmissao = std::make_unique<TransmissaoNFe>(*session, *componente, c);
        // The selection is a copy of what the user picked, not a view of the row. When a test
        // changes the key or the form in the database it must also change them here.
        NotaSelecionada n;
        n.id_nota_fiscal = 110001;
        n.numero_documento = "11001";
        n.chave_acesso = kChave;
        selecao.push_back(n);
    }
    // The transmission was built over the session and the component, so it goes first, then the
    // fake; only after that does the base close what they relied on.
    void TearDown() override {
        transmissao.reset();
        sefaz.reset();
        NFeComponente::TearDown();
    }
    // The order is situation, receipt, protocol and stored XML; the tests use these positions as
    // indexes. A null column is read as empty text.
    QStringList nota() {
        auto q = session->prepare("SELECT SITUACAO, NUMERO_RECIBO, NUMERO_PROTOCOLO, ARQUIVO_NFE FROM "
                                  "KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 110001");
        q->execute();
        q->next();
        return {q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString()};
    }
    QString chaveAtual() {
        return scalar("SELECT CHAVE_ACESSO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 110001").toString();
    }
    // Gives the services called, in order, by the last part of their path. "@AN" marks a request
    // whose query has an "an" value, which tells the national environment from the state.
    QStringList servicos() const {
        QStringList out;
        for (const auto& r : sefaz->requests())
            out << r.path.section('/', -1) + (r.queryValue("an").isEmpty() ? QString() : QStringLiteral("@AN"));
        return out;
    }
    FormaEmissao modo{1, QStringLiteral("NORMAL")};
    std::unique_ptr<fakes::SefazFalsa> sefaz;
    // Declared before the component built over it, so it is destroyed after it. Tests change the
    // mode of operation here after SetUp and expect the next send to follow it.
    dfe::TspdNFe spd;
    std::unique_ptr<ComponenteNFeDfe> componente;
    std::unique_ptr<MontadorTX2NFe> montador;
    std::unique_ptr<TransmissaoNFe> transmissao;
    std::vector<NotaSelecionada> selecao;
};

TEST_F(EnvioNFe, AuthorisedNoteStoredWithAnXmlThatVerifies) {
    const TRetornoManager r = transmissao->enviarLoteNFe(selecao, false);
    EXPECT_EQ(r.situacao, "A");
    const QStringList n = nota();
    EXPECT_EQ(n[0], "A");
    EXPECT_EQ(n[1], "510000000000001");
    EXPECT_EQ(n[2], "151260000000001");
    // An ASSERT, because the signature checks below make no sense without a stored document.
    ASSERT_TRUE(n[3].startsWith("<?xml")) << n[3].left(200).toStdString();
    EXPECT_TRUE(n[3].contains("<protNFe"));
    QString erro;
    EXPECT_TRUE(dfe::verificaAssinatura(n[3].toUtf8(), &erro)) << erro.toStdString();

    // The file the engine stored, checked by xmlsec1 itself.
    const QString xmlsec = QStandardPaths::findExecutable("xmlsec1");
    // The checks above have already run, but the test is then reported as skipped and not as
    // passed.
    if (xmlsec.isEmpty()) GTEST_SKIP() << "xmlsec1 is not installed";
    QFile f(dir.file("guardado.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(n[3].toUtf8());
    // Closed before the other process starts, so that everything written is on disk when it reads
    // the file.
    f.close();
    QProcess p;
    // The signature refers to infNFe by its Id; without a DTD xmlsec1 does not know that this
    // attribute is an identifier and could not find the signed element. The certificate is
    // self-signed, so its chain is left out of the check and only the signature counts.
    p.start(xmlsec, {"--verify", "--insecure", "--id-attr:Id", "infNFe", dir.file("guardado.xml")});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// One note goes through the answers in turn, and the fake keeps each setting until it is changed,
// so every step sets or undoes what the next one depends on.
TEST_F(EnvioNFe, ReceiptAnswersOfTheFake) {
    // Still processing: the note stays 'P' with its receipt number.
    sefaz->emProcessamento(true);
    transmissao->enviarLoteNFe(selecao, false);
    // The receipt number is stored while the protocol is still empty, so the lot can be asked for
    // again later.
    EXPECT_EQ(nota().mid(0, 3), (QStringList{"P", "510000000000001", ""}));
    EXPECT_EQ(logs.last(), "Lote em processamento");

    // Denied: the deny package; a rejection back in typing.
    sefaz->emProcessamento(false);
    sefaz->cStatNota(kChave, 110);
    transmissao->enviarLoteNFe(selecao, false);
    EXPECT_EQ(nota()[0], "G");
    // Put back by hand, so that the rejected send starts from a note in typing and not from the
    // denied one.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 110001");
    sefaz->cStatNota(kChave, 539);
    transmissao->enviarLoteNFe(selecao, false);
    EXPECT_EQ(nota()[0], "D");

    // A malformed receipt is ignored; a refused send raises and leaves 'P'.
    sefaz->cStatNota(kChave, 100);
    sefaz->roteiro("NFeRetAutorizacao4", fakes::SefazFalsa::Roteiro::Malformado);
    transmissao->enviarLoteNFe(selecao, false);
    // With no readable answer the result is unknown, so the note may be neither authorised nor
    // returned to typing.
    EXPECT_EQ(nota()[0], "P");
    sefaz->roteiro("NFeAutorizacao4", fakes::SefazFalsa::Roteiro::Falha500);
    EXPECT_THROW(transmissao->enviarLoteNFe(selecao, false), ErroTransmissao);
    EXPECT_EQ(nota()[0], "P");
    // With the fake closed there is no HTTP answer at all, unlike the 500 before it; both must
    // reach the caller as the same kind of error.
    sefaz->fecha();
    EXPECT_THROW(transmissao->enviarLoteNFe(selecao, false), ErroTransmissao);
    EXPECT_EQ(nota()[0], "P");
}

// In EPEC the note's event goes first to the national environment; once it is
// registered the note, kept for its print, is sent again as a normal one and
// authorised under the key that carries its emission form.
TEST_F(EnvioNFe, InEpecTheEventIsRegisteredAndTheNoteThenAuthorised) {
    // Differs from the normal key in two places: the emission form, the 35th digit, is 4 instead
    // of 1, and so the check digit becomes 6 instead of 1.
    const QString chaveEpec = QStringLiteral("51261211222333000181550010000110014100110016");
    // Two settings must agree: this one guides the component, and modo below is what the console
    // gives the transmission to store in the note.
    spd.ModoOperacao = dfe::TspdNFe::moEPEC;
    modo = {4, QStringLiteral("EPEC")};
    const TRetornoManager r = transmissao->enviarLoteNFe(selecao, false);
    EXPECT_EQ(chaveAtual(), chaveEpec);
    EXPECT_EQ(sefaz->epecs(), QStringList{chaveEpec});
    // The order is the point here: the event must be at the national environment before the note
    // reaches the state.
    EXPECT_EQ(servicos(), (QStringList{"NFeRecepcaoEvento4@AN", "NFeAutorizacao4", "NFeRetAutorizacao4"}));
    EXPECT_TRUE(logs.contains("Envio NFe...")) << logs.join('\n').toStdString();
    // The lot's return is the registration; the note's own send authorised it.
    EXPECT_EQ(r.situacao, "P");
    EXPECT_EQ(r.descricaoRetorno, QString::fromUtf8("NFe emitida em Contingência EPEC"));
    const QStringList n = nota();
    // The row is ahead of the return: r still says P for the registration, while the second send
    // has already stored the authorisation.
    EXPECT_EQ(n[0], "A");
    // The authorised XML keeps emission form 4, matching the key; a note rebuilt as a normal one
    // would no longer match its registered event.
    EXPECT_TRUE(n[3].contains("<protNFe") && n[3].contains("<tpEmis>4</tpEmis>")) << n[3].left(300).toStdString();
    // The event is kept as a file of its own, named after the new key, with the authority's answer
    // and a signature that can be verified apart from the note's.
    QFile epec(QDir(spd.DiretorioXmlDestinatario).filePath(chaveEpec + "-epec.xml"));
    ASSERT_TRUE(epec.open(QIODevice::ReadOnly));
    const QByteArray evento = epec.readAll();
    EXPECT_TRUE(evento.contains("<cStat>136</cStat>") && evento.contains("<descEvento>EPEC</descEvento>"));
    QString erro;
    EXPECT_TRUE(dfe::verificaAssinatura(evento, &erro)) << erro.toStdString();
}

// An EPEC the national environment refuses: nothing goes to the state, the
// note is back in typing with its normal key; a note issued in EPEC without
// a registered event is refused by the state (468) with the console's advice.
TEST_F(EnvioNFe, AnEpecRefusedOrMissingLeavesTheNoteUnauthorised) {
    spd.ModoOperacao = dfe::TspdNFe::moEPEC;
    modo = {4, QStringLiteral("EPEC")};
    sefaz->cStatEPEC(999);
    TRetornoManager r = transmissao->enviarLoteNFe(selecao, false);
    // A single request shows that the refusal ended the send: neither the authorisation nor the
    // receipt service was called.
    EXPECT_EQ(servicos(), QStringList{"NFeRecepcaoEvento4@AN"});
    EXPECT_EQ(r.codigoRetorno, "999");
    EXPECT_EQ(nota()[0], "D");
    // Form and key must go back together, since the key contains the form; leaving either in EPEC
    // would make the next normal send disagree with itself.
    EXPECT_EQ(chaveAtual(), kChave);
    EXPECT_EQ(scalar("SELECT FORMA_EMISSAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 110001").toInt(), 1);

    // The component now sends straight to the state while the note is put in form 4, so the state
    // meets an EPEC note whose event was never registered.
    spd.ModoOperacao = dfe::TspdNFe::moNormal;
    exec("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(110001, 4, 'Serviço da SEFAZ fora do ar'); END;");
    // The selection still has the old form and key, so both are brought in line with the row that
    // was just changed.
    selecao[0].forma_emissao = 4;
    selecao[0].chave_acesso = chaveAtual();
    r = transmissao->enviarLoteNFe(selecao, false);
    EXPECT_EQ(r.codigoRetorno, "468");
    // The code alone would not tell the user what to do, so the console's advice must be part of
    // the description.
    EXPECT_TRUE(r.descricaoRetorno.contains("Aguarde o Compartilhamento do Evento EPEC")) << r.descricaoRetorno.toStdString();
    EXPECT_EQ(nota()[0], "D");
}

// The component's own receipt of an EPEC lot: registered the first time, the
// same key's second EPEC refused as a duplicate with the authority's reason.
TEST_F(EnvioNFe, ASecondEpecOfTheSameKeyIsRefusedAsADuplicate) {
    // The form is stored before the build, so the TX2 and its key are already those of an EPEC
    // note; the component is then used without the transmission.
    exec("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(110001, 4, 'Serviço da SEFAZ fora do ar'); END;");
    TNFe nfe;
    nfe.id_nota = 110001;
    montador->montarTX2NFe(nfe);
    // Signed once and sent twice, so both lots carry exactly the same key. The name hides the
    // fixture's nota() inside this test.
    const QString nota = spd.AssinarNota(componente->ConverterLoteParaXml(nfe.NFe.join("\r\n"), "pl_009"));
    spd.ModoOperacao = dfe::TspdNFe::moEPEC;
    auto protocolo = [&] {
        const QString envio = spd.EnviarNF("1", nota);
        const int i = envio.indexOf("<nRec>");
        // The 6 skips the length of "<nRec>", and 15 is the number of digits of a receipt, as in
        // 510000000000001.
        const QString recibo = spd.ConsultarRecibo(envio.mid(i + 6, 15));
        // The answer is cut from the protocol onwards, so the codes checked below are the note's
        // and not the status of the lot, which comes before it.
        return recibo.mid(recibo.indexOf("<protNFe"));
    };
    EXPECT_TRUE(protocolo().contains("<cStat>124</cStat>"));
    const QString segundo = protocolo();
    EXPECT_TRUE(segundo.contains("<cStat>573</cStat>") && segundo.contains("Duplicidade de evento"))
        << segundo.toStdString();
    // The fake lists one event after two sends, so the duplicate was refused and not recorded
    // again.
    EXPECT_EQ(sefaz->epecs().size(), 1);
}

}  // namespace
