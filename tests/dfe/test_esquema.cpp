// The schema each message is checked against, chosen by its root, its
// version and (for NF-e events) its type; the open groups of CT-e and MDF-e
// (modal, event detail) by their own schemas.
#include "tests/fakes/sefaz_falsa.h"

#include <dfe/esquema.h>

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Checks how a schema file is picked for a message and what the validation answers when a message
// breaks its schema or has none. The first test hands small fragments to esquemaDoDocumento and
// compares the path it returns; the other two call validaEsquema and read the text of the errors
// in its list. The tests share the schema folder kPasta and nothing else, so they can run in any
// order and need neither database nor console.
const QString kPasta = fakes::SefazFalsa::pastaEsquemasPadrao();

TEST(Esquema, EachMessageFindsTheSchemaOfItsRootVersionAndEventType) {
    // The fragments hold little more than the lookup needs: the root with its namespace, a version
    // and, for some events, tpEvento. The version sits on the root or on the inner group, as in
    // infNFe versao='4.00'. It is the message's own version, not the folder's: an envEvento of
    // 1.00 with tpEvento 110111 is found under nfe-4.00.
    const struct {
        const char* xml;
        const char* esquema;  // folder/file, empty when none covers it
    } casos[] = {
        {"<enviNFe xmlns='http://www.portalfiscal.inf.br/nfe' versao='4.00'/>", "nfe-4.00/enviNFe_v4.00.xsd"},
        {"<NFe xmlns='http://www.portalfiscal.inf.br/nfe'><infNFe versao='4.00'/></NFe>", "nfe-4.00/nfe_v4.00.xsd"},
        {"<nfeProc xmlns='http://www.portalfiscal.inf.br/nfe' versao='4.00'/>", "nfe-4.00/procNFe_v4.00.xsd"},
        {"<envEvento xmlns='http://www.portalfiscal.inf.br/nfe' versao='1.00'><evento><infEvento><tpEvento>110111"
         "</tpEvento></infEvento></evento></envEvento>",
         "nfe-4.00/envEventoCancNFe_v1.00.xsd"},
        {"<envEvento xmlns='http://www.portalfiscal.inf.br/nfe' versao='1.00'><evento><infEvento><tpEvento>110140"
         "</tpEvento></infEvento></evento></envEvento>",
         "nfe-4.00/envEPEC_v1.00.xsd"},
        {"<procEventoNFe xmlns='http://www.portalfiscal.inf.br/nfe' versao='1.00'><evento><infEvento><tpEvento>"
         "110111</tpEvento></infEvento></evento></procEventoNFe>",
         "nfe-4.00/procEventoCancNFe_v1.00.xsd"},
        {"<inutNFe xmlns='http://www.portalfiscal.inf.br/nfe' versao='4.00'/>", "nfe-4.00/inutNFe_v4.00.xsd"},
        {"<CTe xmlns='http://www.portalfiscal.inf.br/cte'><infCte versao='3.00'/></CTe>", "cte-3.00/cte_v3.00.xsd"},
        {"<CTe xmlns='http://www.portalfiscal.inf.br/cte'><infCte versao='4.00'/></CTe>", "cte-4.00/cte_v4.00.xsd"},
        {"<cteProc xmlns='http://www.portalfiscal.inf.br/cte' versao='4.00'/>", "cte-4.00/procCTe_v4.00.xsd"},
        {"<eventoCTe xmlns='http://www.portalfiscal.inf.br/cte' versao='4.00'/>", "cte-4.00/eventoCTe_v4.00.xsd"},
        {"<MDFe xmlns='http://www.portalfiscal.inf.br/mdfe'><infMDFe versao='3.00'/></MDFe>", "mdfe-3.00/mdfe_v3.00.xsd"},
        {"<retMDFe xmlns='http://www.portalfiscal.inf.br/mdfe' versao='3.00'/>", "mdfe-3.00/retMDFe_v3.00.xsd"},
        {"<CTe xmlns='http://www.portalfiscal.inf.br/cte'><infCte versao='2.00'/></CTe>", ""},
        {"<NFe xmlns='urn:outro'><infNFe versao='4.00'/></NFe>", ""},
    };
    for (const auto& c : casos) {
        const QString achado = dfe::esquemaDoDocumento(c.xml, kPasta);
        // An empty name in the table becomes an empty expected path, not the bare folder. The CTe
        // of version 2.00 and the NFe under a foreign namespace are the rows that expect it.
        const QString esperado = *c.esquema ? kPasta + '/' + c.esquema : QString();
        EXPECT_EQ(achado, esperado) << c.xml;
        // Comparing the text proves how the name is built; this proves that such a file exists in
        // the folder.
        if (!esperado.isEmpty()) {
            EXPECT_TRUE(QFileInfo(achado).isFile()) << c.esquema;
        }
    }
}

TEST(Esquema, MessagesNoSchemaCoversAndTextThatIsNotXmlSayWhy) {
    // value(0) gives an empty string when the list has no errors, so a message wrongly accepted
    // fails the startsWith instead of reading past the end.
    EXPECT_TRUE(dfe::validaEsquema("<CTe xmlns='http://www.portalfiscal.inf.br/cte'><infCte versao='2.00'/></CTe>", kPasta)
                    .value(0)
                    .startsWith("Sem esquema para o elemento CTe versão 2.00"));
    EXPECT_TRUE(dfe::validaEsquema("<NFe", kPasta).value(0).startsWith("XML malformado"));
    // This text is well formed, yet a document type that declares an entity must get the same
    // answer as the cut-off tag above.
    EXPECT_TRUE(dfe::validaEsquema("<!DOCTYPE x [<!ENTITY e 'x'>]><x>&e;</x>", kPasta).value(0).startsWith("XML malformado"));
}

// The groups a CT-e or MDF-e schema leaves open are checked by their own:
// the modal by its version, an event's detail by its kind.
TEST(Esquema, TheModalAndTheEventDetailAreCheckedByTheirOwnSchemas) {
    const QByteArray evento =
        "<eventoMDFe xmlns='http://www.portalfiscal.inf.br/mdfe' versao='3.00'><infEvento Id='ID1101115126121122233300"
        "0181580010000000121001940128001'><cOrgao>51</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chMDFe>"
        "51261211222333000181580010000000121001940128</chMDFe><dhEvento>2026-12-28T10:15:00-04:00</dhEvento>"
        "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><detEvento versaoEvento='3.00'><evCancMDFe>"
        "<descEvento>Cancelamento</descEvento><nProt>PROTOCOLO</nProt><xJust>Erro na digitacao do manifesto</xJust>"
        "</evCancMDFe></detEvento></infEvento></eventoMDFe>";
    const QStringList erros = dfe::validaEsquema(evento, kPasta);
    ASSERT_FALSE(erros.isEmpty());
    // nProt lies inside detEvento, so an error that names it shows the check went down into the
    // event's detail.
    EXPECT_TRUE(erros.join('|').contains("nProt")) << erros.join('|').toStdString();

    QByteArray desconhecido = evento;
    // The replacement changes the opening and the closing tag alike. The text stays well formed,
    // and the error is about the unknown event rather than malformed XML.
    desconhecido.replace("evCancMDFe", "evInventadoMDFe");
    EXPECT_TRUE(dfe::validaEsquema(desconhecido, kPasta).join('|').contains("Sem esquema para o evento evInventadoMDFe"));
}

}  // namespace
