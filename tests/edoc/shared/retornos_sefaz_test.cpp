/*
 * Feeds short hand-written replies to the functions that read the authorities' answers and checks
 * the fields they fill. Each reader takes the reply as text and writes into a record passed by
 * reference: TRetornoManager for a single answer, TRetornoRecibo for a batch with one entry per
 * document. A fresh record is used for each reply, so an empty field proves that the reader did
 * not fill it. The last test covers the small helpers for situation letters, dates and text
 * between markers. Nothing here needs a network, a database or a certificate.
 */
#include "edoc/shared/retornos_sefaz.h"

#include <dfe/xml.h>

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using namespace edoc;

// The two readers put xMotivo in different fields: the status reader in descricaoRetorno, the
// receipt reader in descricaoSituacao. The first reply has a default namespace and the second has
// none, so elements must be found either way.
TEST(RetornosSefaz, StatusAndReceiptOfABatch) {
    TRetornoManager r;
    lerRetornoStatus("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                     "<cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo></retConsStatServ>",
                     r);
    EXPECT_EQ(r.situacao, "107");
    EXPECT_EQ(r.descricaoRetorno, "Servico em Operacao");
    EXPECT_EQ(r.XML.size(), 1);

    TRetornoManager m;
    lerRetornoRecibo("<retMDFe><cStat>100</cStat><xMotivo>Autorizado</xMotivo><infRec><nRec>5100000123</nRec>"
                     "<nRec>999</nRec></infRec><protMDFe><infProt><chMDFe>51261211222333000181580010000000011000000017"
                     "</chMDFe><dhRecbto>2026-12-28T09:10:11-04:00</dhRecbto><nProt>951260000000001</nProt></infProt>"
                     "</protMDFe></retMDFe>",
                     m);
    EXPECT_EQ(m.situacao, "100");
    EXPECT_EQ(m.descricaoSituacao, "Autorizado");
    EXPECT_EQ(m.recibo, "5100000123") << "the first nRec";
    EXPECT_EQ(m.chaveAcesso, "51261211222333000181580010000000011000000017");
    EXPECT_EQ(m.protocolo, "951260000000001");
    EXPECT_EQ(m.dataAutorizacao, "28/12/2026 09:10:11");
}

TEST(RetornosSefaz, BatchProtocolsFillTheEntriesInOrderAndNoneBeyondTheCount) {
    QString texto = "<retConsReciNFe><nRec>123</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
                    "<dhRecbto>2021-03-05T14:07:09-03:00</dhRecbto>";
    // Only the second protocol gets 110, so a shifted or reversed order would show up in the check
    // of entry 1. Both uses of %1 are filled by the same arg call.
    for (int i = 1; i <= 4; ++i)
        texto += QStringLiteral("<protNFe><infProt><chNFe>CH%1</chNFe><cStat>%2</cStat><nProt>P%1</nProt>"
                                "<xMotivo>M%1</xMotivo></infProt></protNFe>")
                     .arg(i)
                     .arg(i == 2 ? 110 : 100);
    texto += "</retConsReciNFe>";
    TRetornoRecibo r;
    // Four protocols are offered for a count of three, so CH4 is dropped. The batch's own cStat,
    // 104, must not be replaced by the 100 or 110 of a protocol.
    lerRetornoLote(texto, 3, r);
    EXPECT_EQ(r.cStat, "104");
    EXPECT_EQ(r.dhRecbto, "05/03/2021 14:07:09");
    ASSERT_EQ(r.protNFe.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.protNFe[size_t(i)].chaveAcesso, QStringLiteral("CH%1").arg(i + 1));
    EXPECT_EQ(r.protNFe[1].situacao, "110");
    // The entry keeps the whole batch reply, not just its own protNFe fragment.
    EXPECT_EQ(r.protNFe[2].XML.value(0), texto);

    TRetornoRecibo poucos;
    // The count sets the number of entries even when the reply has fewer: with five asked and four
    // present, the fifth stays blank.
    lerRetornoLote(texto, 5, poucos);
    ASSERT_EQ(poucos.protNFe.size(), 5u);
    EXPECT_TRUE(poucos.protNFe[4].chaveAcesso.isEmpty());
}

// tpEvento decides where an event's protocol and date go: 110112 to the closing fields, 110111 to
// the cancellation fields, and 110110 to neither.
TEST(RetornosSefaz, DocumentQueryReadsProtocolAndOnlyCancellationOrClosingEvents) {
    TRetornoManager r;
    lerRetornoDocumento("<retConsSitMDFe><cStat>132</cStat><xMotivo>Encerrado</xMotivo><protMDFe><infProt><chMDFe>K"
                        "</chMDFe><nProt>1</nProt></infProt></protMDFe><procEventoMDFe><retEventoMDFe><infEvento>"
                        "<tpEvento>110112</tpEvento><chMDFe>K</chMDFe><nProt>2</nProt><dhRegEvento>2026-12-01T10:00:00"
                        "-04:00</dhRegEvento></infEvento></retEventoMDFe></procEventoMDFe></retConsSitMDFe>",
                        r);
    // Both protMDFe and the event have an nProt; the event's 2 must not overwrite the document's
    // 1.
    EXPECT_EQ(r.protocolo, "1");
    EXPECT_EQ(r.protocoloEncerramento, "2");
    EXPECT_EQ(r.dataEncerramento, "01/12/2026 10:00:00");
    EXPECT_TRUE(r.protocoloCancelamento.isEmpty());

    TRetornoManager e;
    lerRetornoDocumento("<retConsSitNFe><cStat>100</cStat><xMotivo>Autorizado</xMotivo><procEventoNFe><retEvento>"
                        "<infEvento><tpEvento>110110</tpEvento><chNFe>K</chNFe><nProt>9</nProt></infEvento></retEvento>"
                        "</procEventoNFe></retConsSitNFe>",
                        e);
    EXPECT_EQ(e.situacao, "100");
    EXPECT_EQ(e.descricaoSituacao, "Autorizado");
    EXPECT_TRUE(e.chaveAcesso.isEmpty()) << "a correction letter is not read";
    EXPECT_TRUE(e.protocoloCancelamento.isEmpty());

    TRetornoManager c;
    lerRetornoDocumento("<retConsSitNFe><procEventoNFe><retEvento><infEvento><tpEvento>110111</tpEvento><chNFe>K"
                        "</chNFe><nProt>7</nProt><dhRegEvento>2026-12-02T08:00:00-03:00</dhRegEvento></infEvento>"
                        "</retEvento></procEventoNFe></retConsSitNFe>",
                        c);
    EXPECT_EQ(c.protocoloCancelamento, "7");
    EXPECT_EQ(c.dataCancelamento, "02/12/2026 08:00:00");
}

TEST(RetornosSefaz, EventSendAndVoiding) {
    TRetornoManager r;
    // The event reply is wrapped in another root, so the reader has to look below the top element.
    // The description joins xMotivo and xEvento with a full stop and a space.
    lerRetornoEnvioEvento("<root><retEnvEvento><retEvento><infEvento><chNFe>K</chNFe><cStat>135</cStat>"
                          "<xMotivo>Evento registrado</xMotivo><xEvento>Cancelamento</xEvento><nProt>3</nProt>"
                          "</infEvento></retEvento></retEnvEvento></root>",
                          r);
    EXPECT_EQ(r.situacao, "135");
    EXPECT_EQ(r.descricaoSituacao, "Evento registrado. Cancelamento");
    EXPECT_EQ(r.protocoloCancelamento, "3");

    TRetornoManager i;
    lerRetornoInutilizacao("<retInutNFe><infInut><cStat>102</cStat><xMotivo>Inutilizacao homologada</xMotivo>"
                           "<nProt>4</nProt><dhRecbto>2026-12-03T07:06:05-03:00</dhRecbto></infInut></retInutNFe>",
                           i);
    // The voiding reader stores cStat in codigoRetorno, where the event reader above uses
    // situacao.
    EXPECT_EQ(i.codigoRetorno, "102");
    EXPECT_EQ(i.protocolo, "4");
    EXPECT_EQ(i.dataAutorizacao, "03/12/2026 07:06:05");
}

TEST(RetornosSefaz, MalformedOrDoctypeThrowsAndTheRecordIsLeftAsPassed) {
    // A mismatched tag, a document type and plain text. The second is well formed and, with its
    // entity expanded, would yield 107, so it has to be refused for the declaration itself. The
    // preset "antes" shows that no field is written before the throw.
    for (const char* texto : {"<retConsStatServ><cStat>107</retConsStatServ>",
                              "<!DOCTYPE r [<!ENTITY x \"107\">]><r><cStat>&x;</cStat></r>", "nada"}) {
        TRetornoManager r;
        r.situacao = "antes";
        EXPECT_THROW(lerRetornoStatus(texto, r), dfe::XmlError) << texto;
        EXPECT_EQ(r.situacao, "antes");
    }
    // An empty reply after a malformed one says it is empty, not the other's error.
    TRetornoManager antes;
    // libxml2 remembers its last error, so this failure has to come first for the next check to
    // mean anything.
    EXPECT_THROW(lerRetornoRecibo("<a><b></a>", antes), dfe::XmlError);
    TRetornoManager r;
    try {
        lerRetornoRecibo("", r);
        ADD_FAILURE() << "an empty reply was read";
    } catch (const dfe::XmlError& e) {
        EXPECT_STREQ(e.what(), "XML malformado: resposta vazia");
    }
}

TEST(RetornosSefaz, SituationLettersDatesAndMarkers) {
    // Neighbouring codes do not share a letter (100 A, 101 C, 102 D, 103 P), so the mapping cannot
    // be reduced to ranges.
    const std::pair<int, const char*> letras[] = {{100, "A"}, {101, "C"}, {135, "C"}, {151, "C"}, {103, "P"},
                                                  {104, "P"}, {105, "P"}, {204, "P"}, {501, "P"}, {110, "G"},
                                                  {132, "E"}, {656, "X"}, {102, "D"}, {0, "D"}};
    for (const auto& [cStat, letra] : letras) EXPECT_EQ(situacaoPorCStat(cStat), letra) << cStat;

    // The offset is dropped, not applied: 14:07:09-03:00 stays 14:07:09. A date without a time
    // gives an empty text.
    EXPECT_EQ(formatarDataHoraRetorno("2021-03-05T14:07:09-03:00"), "05/03/2021 14:07:09");
    EXPECT_EQ(formatarDataHoraRetorno("2021-03-05T14:07:09"), "05/03/2021 14:07:09");
    EXPECT_EQ(formatarDataHoraRetorno("2021-03-05"), "");
    // The offset is appended as given and the clock time is not converted; without one, nothing
    // follows the seconds.
    EXPECT_EQ(formatarDataHoraXml(QDateTime(QDate(2021, 3, 5), QTime(14, 7, 9)), "-03:00"), "2021-03-05T14:07:09-03:00");
    EXPECT_EQ(formatarDataHoraXml(QDateTime(QDate(2021, 3, 5), QTime(4, 7, 9))), "2021-03-05T04:07:09");

    // The opening marker has no ">", yet the result starts after the tag's end. A missing marker
    // gives an empty text, and so does a closing marker found only before the opening one.
    EXPECT_EQ(extrairEntreMarcas("<a><nProt>135260000012345</nProt></a>", "<nProt", "</nProt"), "135260000012345");
    EXPECT_EQ(extrairEntreMarcas("<a>1</a>", "<nProt", "</nProt"), "");
    EXPECT_EQ(extrairEntreMarcas("<nProt>1", "<nProt", "</nProt"), "");
    EXPECT_EQ(extrairEntreMarcas("</nProt><nProt>1", "<nProt", "</nProt"), "");
}

}  // namespace
