// The CT-e record of the demo converted to the CT-e 4.00 XML by the layout
// table: each section in the element it stands in, in the layout's order,
// and the lines the table does not know refused by their line.
#include "edoc/cte/component/componente_cte.h"

#include "edoc/cte/records/registro_cte.h"
#include "edoc/nfe/component/conversor_tx2.h"
#include "tests/support/demo_fixture.h"

#include <dfe/xml.h>

#include <libxml/tree.h>

#include <cstring>

namespace {

// The text of the element at a path of local names below the root ("" when absent).
QString em(_xmlNode* raiz, const QString& caminho) {
    // An absent element and an empty one both read as "". The split keeps empty parts, and no
    // element matches an empty name, so an empty path gives "" and not the root's text.
    _xmlNode* n = raiz;
    for (const QString& parte : caminho.split('/')) {
        _xmlNode* achado = nullptr;
        // The loop stops at the first child that matches, so a repeated element such as Comp is
        // read at its first occurrence only.
        for (_xmlNode* f = dfe::firstElement(n); f && !achado; f = dfe::nextElement(f))
            if (dfe::localName(f) == parte) achado = f;
        if (!achado) return {};
        n = achado;
    }
    return dfe::textOf(n);
}

// The local names of the children below a path, in document order, repeats included. Empty parts
// are skipped here, so an empty path lists the root's own children. A path that does not exist
// gives the same empty list as an element without children.
QStringList filhos(_xmlNode* raiz, const QString& caminho) {
    _xmlNode* n = raiz;
    for (const QString& parte : caminho.split('/', Qt::SkipEmptyParts)) {
        _xmlNode* achado = nullptr;
        for (_xmlNode* f = dfe::firstElement(n); f && !achado; f = dfe::nextElement(f))
            if (dfe::localName(f) == parte) achado = f;
        if (!achado) return {};
        n = achado;
    }
    QStringList l;
    for (_xmlNode* f = dfe::firstElement(n); f; f = dfe::nextElement(f)) l << dfe::localName(f);
    return l;
}

using ConversorCTe = karvo_test::DemoTest;

// Runs the whole chain on a demo CT-e: montarTX2CTe fills cte.CTe with tx2 lines for the id set
// beforehand, converterTX2CTe turns the joined lines into XML, and the XML is read back by element
// paths.
TEST_F(ConversorCTe, TheDemosRecordBecomesACTeWithEverySectionInItsPlace) {
    edoc::cte::RegistroCTe registro;
    TCTe cte;
    cte.id_cte = 124001;
    registro.montarTX2CTe(cte);
    // The record holds only its own lines, so the Formato header is put in front here and the
    // lines are joined with CRLF.
    const QString xml = edoc::cte::converterTX2CTe(QStringLiteral("Formato=tx2\r\n") + cte.CTe.join("\r\n"));
    // The document owns the tree: raiz and inf point into it and are valid only while doc is in
    // scope.
    const dfe::XmlDoc doc = dfe::parseXml(xml.toUtf8());
    _xmlNode* raiz = dfe::rootElement(doc.get());
    // An ASSERT, because the steps below walk down from this root.
    ASSERT_EQ(dfe::localName(raiz), "CTe");
    _xmlNode* inf = dfe::firstElement(raiz);
    ASSERT_EQ(dfe::localName(inf), "infCte");
    // xmlGetProp hands back a copy that the caller must release with xmlFree. It is null when the
    // attribute is missing, which EXPECT_STREQ reports as a mismatch without reading it.
    xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
    // The Id is the prefix CTe followed by the 44 digits of the access key.
    EXPECT_STREQ(reinterpret_cast<const char*>(id), "CTe51261211222333000181570010000001011000001010");
    xmlFree(id);
    // Only the first four sections are compared, so what follows rem can change without failing
    // here.
    EXPECT_EQ(filhos(raiz, "infCte").mid(0, 4), (QStringList{"ide", "compl", "emit", "rem"}));
    EXPECT_EQ(em(raiz, "infCte/ide/toma3/toma"), "0");
    EXPECT_EQ(em(raiz, "infCte/vPrest/vTPrest"), "4850.00");
    // The full list is compared, so an extra, missing or moved child fails.
    EXPECT_EQ(filhos(raiz, "infCte/vPrest"), (QStringList{"vTPrest", "vRec", "Comp", "Comp"}));
    EXPECT_EQ(em(raiz, "infCte/imp/ICMS/ICMS00/CST"), "00");
    EXPECT_EQ(filhos(raiz, "infCte/infCTeNorm").mid(0, 2), (QStringList{"infCarga", "infDoc"}));
    EXPECT_EQ(filhos(raiz, "infCte/infCTeNorm/infDoc"), (QStringList{"infNFe"}));
    EXPECT_EQ(em(raiz, "infCte/infCTeNorm/infDoc/infNFe/chave"), "51261211222333000181550010000045121000045129");
    EXPECT_EQ(em(raiz, "infCte/infCTeNorm/infCarga/infQ/qCarga"), "24850.5000");
    EXPECT_EQ(em(raiz, "infCte/infCTeNorm/infModal/rodo/RNTRC"), "12345678");
    // In 3.00 the vehicles and the driver travel as observations.
    EXPECT_EQ(filhos(raiz, "infCte/compl"), (QStringList{"ObsCont", "ObsCont", "ObsCont"}));
}

// The record of a demo CT-e as converted.
QString converte(int id_cte) {
    // Record and CT-e are built anew on each call, so nothing carries over between conversions and
    // a changed database row shows in the next one. An ErroConversao is left to reach the caller.
    edoc::cte::RegistroCTe registro;
    TCTe cte;
    cte.id_cte = id_cte;
    registro.montarTX2CTe(cte);
    return edoc::cte::converterTX2CTe(QStringLiteral("Formato=tx2\r\n") + cte.CTe.join("\r\n"));
}

// The same conversion for three demo CT-es, one for each layout version, told apart by the versao
// attribute of infCte.
TEST_F(ConversorCTe, EachModalVersionGoesInItsOwnLayout) {
    // 3.00 and 4.00 carry their version and the zone of the issue; the older
    // layout its fixed 2.00, the insurance and the vehicles in the road modal.
    const struct {
        int id;
        const char* versao;
        const char* dhEmi;
        const char* caminho;  // present only in that layout
    } casos[] = {
        {124001, "3.00", "-04:00", ""},
        {124002, "4.00", "-04:00", "infCte/emit/CRT"},
        {124008, "2.00", "", "infCte/infCTeNorm/infModal/rodo/moto/CPF"},
    };
    for (const auto& c : casos) {
        const QString xml = converte(c.id);
        SCOPED_TRACE(c.versao);
        const dfe::XmlDoc doc = dfe::parseXml(xml.toUtf8());
        _xmlNode* raiz = dfe::rootElement(doc.get());
        xmlChar* v = xmlGetProp(dfe::firstElement(raiz), BAD_CAST "versao");
        EXPECT_STREQ(reinterpret_cast<const char*>(v), c.versao);
        xmlFree(v);
        const QString dh = em(raiz, "infCte/ide/dhEmi");
        // A date and time such as 2026-12-01T10:00:00 has 19 characters. With the zone -04:00 it
        // has 25; in 2.00 it must stay at 19. Each text ends with "", so for 2.00 this length
        // check is the one that shows a zone is absent.
        EXPECT_EQ(dh.size(), 19 + int(strlen(c.dhEmi))) << dh.toStdString();
        EXPECT_TRUE(dh.endsWith(QLatin1String(c.dhEmi)));
        // tpImp before tpEmis, as the schemas order them.
        EXPECT_EQ(filhos(raiz, "infCte/ide").mid(8, 2), (QStringList{"tpImp", "tpEmis"}));
        // An empty path means the layout has no element of its own to look for.
        if (*c.caminho) {
            EXPECT_FALSE(em(raiz, c.caminho).isEmpty()) << c.caminho;
        }
    }
    // The loop asks only that the CPF is not empty; here its value is compared. The temporary
    // document lives until the end of the expression, and em returns its own string.
    EXPECT_EQ(em(dfe::rootElement(dfe::parseXml(converte(124008).toUtf8()).get()), "infCte/infCTeNorm/infModal/rodo/moto/CPF"),
              "45678912364");
}

// Two outcomes for a required field without a value: certain totals are written as zero, while
// other fields and groups stop the conversion with an error that names them.
TEST_F(ConversorCTe, ARequiredTotalLeftNullIsTheSchemasZeroAndAMissingAddressRefusesTheCTe) {
    // The paper note of CT-e 105 has no ST base nor value: zeros in the XML, not in the record.
    edoc::cte::RegistroCTe registro;
    TCTe cte;
    cte.id_cte = 124005;
    registro.montarTX2CTe(cte);
    // The record has no vBCST line at all, so the 0.00 found in the XML below was added by the
    // conversion.
    EXPECT_TRUE(cte.CTe.filter("vBCST_692").isEmpty());
    const dfe::XmlDoc doc = dfe::parseXml(
        edoc::cte::converterTX2CTe(QStringLiteral("Formato=tx2\r\n") + cte.CTe.join("\r\n")).toUtf8());
    _xmlNode* raiz = dfe::rootElement(doc.get());
    EXPECT_EQ(filhos(raiz, "infCte/infCTeNorm/infDoc/infNF").mid(4, 5),
              (QStringList{"vBC", "vICMS", "vBCST", "vST", "vProd"}));
    EXPECT_EQ(em(raiz, "infCte/infCTeNorm/infDoc/infNF/vBCST"), "0.00");
    // No default for a street or a district: the CT-e is refused naming the field.
    const struct {
        // The statement that takes one required value away, the one that puts it back, and the
        // whole message expected in between. The first three cases empty a field, which is named
        // with its path. The last one moves the cargo row to CT-e 124009, so 124001 is left
        // without any infQ and the message names the group instead of a field.
        const char* sql;
        const char* desfaz;
        const char* erro;
    } casos[] = {
        {"UPDATE KARVO_VEN.ENTIDADE SET BAIRRO = NULL WHERE CODIGO_ENTIDADE = 124001",
         "UPDATE KARVO_VEN.ENTIDADE SET BAIRRO = 'Distrito Industrial' WHERE CODIGO_ENTIDADE = 124001",
         "CTe 101: o campo xBairro_122 (rem/enderReme/xBairro) é obrigatório e não tem valor"},
        {"UPDATE KARVO_VEN.ENTIDADE SET ENDERECO = NULL WHERE CODIGO_ENTIDADE = 124003",
         "UPDATE KARVO_VEN.ENTIDADE SET ENDERECO = 'Rua do Gasômetro' WHERE CODIGO_ENTIDADE = 124003",
         "CTe 101: o campo xLgr_165 (receb/enderReceb/xLgr) é obrigatório e não tem valor"},
        {"UPDATE KARVO_FIS.CTE_CARGA SET TIPO_MEDIDA = NULL WHERE ID_CTE = 124001",
         "UPDATE KARVO_FIS.CTE_CARGA SET TIPO_MEDIDA = 'PESO BRUTO' WHERE ID_CTE = 124001",
         "CTe 101: o campo tpMed_275 (tpMed) é obrigatório e não tem valor"},
        {"UPDATE KARVO_FIS.CTE_CARGA SET ID_CTE = 124009 WHERE ID_CTE_CARGA = 12401",
         "UPDATE KARVO_FIS.CTE_CARGA SET ID_CTE = 124001 WHERE ID_CTE_CARGA = 12401",
         "CTe 101: o grupo infQ (infCTeNorm/infCarga/infQ) é obrigatório e não tem valor"},
    };
    for (const auto& c : casos) {
        exec(QString::fromUtf8(c.sql));
        try {
            converte(124001);
            // Reached only when nothing was thrown. It does not end the test, so the row is still
            // restored below.
            ADD_FAILURE() << c.sql;
        } catch (const edoc::nfe::ErroConversao& e) {
            EXPECT_EQ(std::string(e.what()), c.erro);
        }
        // The cases work on the same CT-e, so each value goes back before the next one is removed;
        // otherwise an earlier gap could be the one reported.
        exec(QString::fromUtf8(c.desfaz));
    }
    // With all the values back the CT-e converts again, so the refusals came from the removed
    // data.
    EXPECT_NO_THROW(converte(124001));
}

TEST_F(ConversorCTe, ALineTheTableDoesNotKnowIsRefusedByItsLine) {
    const struct {
        const char* tx2;
        const char* erro;
    } casos[] = {
        {"Formato=tx2\nincluirCTe\nversao_2=4.00\nxPto_9=1\nsalvarCTe", "linha 4: campo desconhecido xPto_9"},
        {"Formato=tx2\nincluirCTe\nversao_2=4.00\nsalvarCTe\nincluirComp\nvComp_232=1", "linha 6: SALVAR sem INCLUIR"},
        {"Formato=tx2\nincluirComp\nvComp_232=1\nsalvarComp", "fora de um documento"},
    };
    for (const auto& c : casos) {
        try {
            edoc::cte::converterTX2CTe(QString::fromUtf8(c.tx2));
            ADD_FAILURE() << c.tx2;
        } catch (const edoc::nfe::ErroConversao& e) {
            // Only part of the message is compared, so the text around it is free.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.erro))) << e.what();
        }
    }
}

}  // namespace
