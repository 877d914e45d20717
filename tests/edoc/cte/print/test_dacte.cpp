// The DACTE laid out from the demo's authorised CT-e 101 (as the console
// stores it): every block of the layout with its fields, the taker, the QR
// code and the linked CT-e where the XML has them, documents beyond one
// sheet, and no text running into another or into the bar code.
#include "edoc/cte/print/dacte.h"
#include "tests/edoc/prints/shared/folhas_auxiliares.h"
#include "tests/edoc/prints/shared/xml_documentos.h"
#include "tests/support/paths.h"

#include <report/page.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

using edoc::impressao::layoutDacte;
using karvo_test::textoDe;

QString cte101() {
    QFile f(karvo_test::sourcePath("/tests/edoc/cte/print/cte_101.xml"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

TEST(Dacte, EveryBlockOfTheLayoutCarriesItsFields) {
    const report::Layout l = layoutDacte(cte101());
    ASSERT_EQ(l.pageCount(), 1);
    const report::Page& p = l.pages[0];
    const std::vector<karvo_test::TextoEsperado> esperados{
        {"Canhoto", "DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO"},
        {"CanhotoNumero", "Nº. 101"},
        {"EnderecoEmitente", "CNPJ/CPF: 11.222.333/0001-81  Inscr. Estadual: 131234567"},
        {"Subtitulo", "Documento Auxiliar do Conhecimento de Transporte Eletrônico"},
        {"Modal", "RODOVIÁRIO"},
        {"Modelo", "57"},
        {"Numero", "101"},
        {"Folha", "1/1"},
        {"Emissao", "28/12/2026 08:00:00"},
        {"ChaveAcesso", "5126 1211 2223 3300 0181 5700 1000 0001 0110 0000 1010"},
        {"TipoCTe", "NORMAL"},
        {"Protocolo", "151260000000001 - 28/12/2026 08:00:05"},
        {"NaturezaOperacao", "6352 - Prestação de serviço de transporte"},
        {"Inicio", "Rondonópolis - MT"},
        {"Termino", "São Paulo - SP"},
        {"Remetente", "ENDEREÇO: Rodovia MT-130, km 12, S/N"},
        {"Destinatario", "ENDEREÇO: Rua do Gasômetro, 210"},
        {"Recebedor", "CNPJ/CPF: 55.666.777/0001-81"},
        {"Tomador", "MUNICÍPIO: Rondonópolis   UF: MT"},  // toma 0: the sender
        {"ProdutoPredominante", "Carne bovina resfriada"},
        {"ValorCarga", "186.400,00"},
        {"Quantidade1_Rotulo", "PESO BRUTO / KG"},
        {"Quantidade1", "24.850,5000"},
        {"Componente2_Nome", "Pedágio e Taxas"},
        {"Componente2_Valor", "350,00"},
        {"ValorTotal", "4.850,00"},
        {"ValorReceber", "4.850,00"},
        {"SituacaoTributaria", "00 - TRIBUTAÇÃO NORMAL DO ICMS"},
        {"AliquotaICMS", "12,00"},
        {"ValorICMS", "582,00"},
        {"Documento1_Tipo", "NF-E"},
        {"Documento1_Numero", "001/000004512"},
        {"Documento2_Tipo", "NF"},
        {"Documento2_Numero", "1/8812"},
        {"Observacoes", "PLACA: QBA1D23; PLACA: QBA4E56; MOTORISTA: Claudemir Rocha"},
        {"RNTRC", "12345678"},
        {"Lotacao", "NÃO"},
        {"Legislacao", "ESTE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO"},
        {"UsoEmissor_Rotulo", "USO EXCLUSIVO DO EMISSOR DO CT-E"},
        {"ReservadoFisco_Rotulo", "RESERVADO AO FISCO"},
    };
    EXPECT_EQ(karvo_test::faltam(p, esperados), QStringList());
    EXPECT_TRUE(p.byElement("QRCode").empty()) << "no QR code in this XML";
    EXPECT_EQ(karvo_test::sobreposicoes(l, 1), QStringList());
}

// A substitute CT-e of another taker with its QR code and a hundred documents.
TEST(Dacte, TakerQrCodeLinkedCTeAndMoreDocumentsThanOneSheetHolds) {
    QString xml = cte101();
    xml.replace("<toma3><toma>0</toma></toma3>",
                "<toma4><toma>4</toma><CNPJ>33444555000181</CNPJ><IE>132000111</IE><xNome>Atacado Paulista Ltda</xNome>"
                "<enderToma><xLgr>Rua Augusta</xLgr><nro>900</nro><xBairro>Consolação</xBairro><cMun>3550308</cMun>"
                "<xMun>São Paulo</xMun><CEP>01304001</CEP><UF>SP</UF></enderToma></toma4>");
    xml.replace("<tpCTe>0</tpCTe>", "<tpCTe>3</tpCTe>");
    QString docs;
    for (int i = 0; i < 100; ++i)
        docs += QStringLiteral("<infNFe><chave>5126121122233300018155001%1</chave></infNFe>")
                    .arg(i, 19, 10, QLatin1Char('0'));
    xml.replace("</infDoc>", docs + "</infDoc>");
    xml.replace("</infCTeNorm>",
                "<infCteSub><chCte>51261211222333000181570010000000991000000990</chCte></infCteSub></infCTeNorm>");
    xml.replace("</infCte>",
                "</infCte><infCTeSupl><qrCodCTe>https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe="
                "51261211222333000181570010000001011000001010&amp;tpAmb=2</qrCodCTe></infCTeSupl>");
    const report::Layout l = layoutDacte(xml);
    ASSERT_EQ(l.pageCount(), 2);
    const report::Page& p = l.pages[0];
    EXPECT_TRUE(textoDe(p, "Tomador").contains("NOME: Atacado Paulista Ltda")) << textoDe(p, "Tomador").toStdString();
    EXPECT_TRUE(textoDe(p, "Tomador").contains("CEP: 01304-001"));
    EXPECT_EQ(textoDe(p, "TipoCTe"), "SUBSTITUTO");
    EXPECT_TRUE(p.byElement("Globalizado").empty()) << "layout 3.00 has no global indicator";
    xml.replace("<infCte versao=\"3.00\"", "<infCte versao=\"4.00\"")
        .replace("<tpServ>0</tpServ>", "<tpServ>0</tpServ><indGlobalizado>1</indGlobalizado>");
    const report::Layout l4 = layoutDacte(xml);
    EXPECT_EQ(textoDe(l4.pages[0], "Globalizado"), "SIM");
    EXPECT_EQ(karvo_test::sobreposicoes(l4, 1), QStringList());
    EXPECT_FALSE(p.byElement("QRCode").empty());
    for (int pg = 1; pg <= 2; ++pg) {
        EXPECT_EQ(textoDe(l.pages[size_t(pg - 1)], "Folha"), QStringLiteral("%1/2").arg(pg));
        EXPECT_EQ(textoDe(l.pages[size_t(pg - 1)], "Titulo"), "DACTE");
        EXPECT_EQ(karvo_test::sobreposicoes(l, pg), QStringList()) << "page " << pg;
    }
    EXPECT_FALSE(l.pages[1].byElement("Documento102_Emitente").empty()) << "the last document on the second sheet";
    EXPECT_EQ(textoDe(l.pages[1], "CTeVinculado"), "5126 1211 2223 3300 0181 5700 1000 0000 9910 0000 0990");
    EXPECT_EQ(textoDe(l.pages[1], "CTeVinculado_Rotulo"), QString::fromUtf8("CHAVE DO CT-E SUBSTITUÍDO"));
    // The small CT-e of the other tests lays out clean too.
    EXPECT_EQ(karvo_test::sobreposicoes(
                  layoutDacte(karvo_test::xmlCTeAutorizado("51261211222333000181570010000001011000001010", 101)), 1),
              QStringList());
}

}  // namespace
