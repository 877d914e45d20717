// The portrait DANFE laid out from an authorised NF-e: every block of the
// layout with its fields, sheets that continue the items and the additional
// data under the issuer's head, and no text running into another or into the
// bar code.
#include "edoc/nfe/print/danfe.h"
#include "tests/edoc/prints/shared/folhas_auxiliares.h"
#include "tests/edoc/prints/shared/xml_documentos.h"
#include "tests/support/temp_db.h"
#include "tests/support/texto_pdf.h"

#include <report/page.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

using edoc::nfe::layoutDanfe;
using karvo_test::textoDe;

// Goes through the layout object first and then through an exported PDF, because text that sits in
// the right element could still be lost or garbled when the file is written.
TEST(Danfe, EveryBlockOfTheLayoutCarriesItsFieldsOnOneSheet) {
    const report::Layout l = layoutDanfe(karvo_test::xmlNFeCompleta());
    // Stops the test here on a wrong count, since the next line takes a reference to the first
    // page and an empty layout has none.
    ASSERT_EQ(l.pageCount(), 1);
    const report::Page& p = l.pages[0];
    // Each pair is an element name and the text looked for in it; a name may come twice, as
    // Canhoto does. The figures hang together, so change them as a set: item 3 has a base of
    // 2.150,00, which at 12% gives 258,00 of ICMS and at 5% gives 107,50 of IPI. The same note
    // number is padded in the stub (000.007.021) and plain in the invoice block (7021).
    const std::vector<karvo_test::TextoEsperado> esperados{
        // receipt stub
        {"Canhoto", "RECEBEMOS DE Frigorífico Vale Verde Ltda"},
        {"Canhoto", "VALOR TOTAL: R$ 6.992,50"},
        {"DataRecebimento_Rotulo", "DATA DE RECEBIMENTO"},
        {"AssinaturaRecebedor_Rotulo", "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"},
        {"CanhotoNumero", "Nº 000.007.021"},
        // issuer, the entry/exit box, key and protocol
        {"EnderecoEmitente", "Distrito Industrial - CEP 78700-000"},
        {"Subtitulo", "Documento Auxiliar da Nota Fiscal Eletrônica"},
        {"TipoNota", "1"},
        {"Folha", "FOLHA 1/1"},
        {"ChaveAcesso", "5126 1211 2223 3300 0181 5500 1000 0070 2110 0702 1269"},
        {"Protocolo", "151260000000002 - 29/12/2026 09:00:05"},
        {"IESTEmitente", "521234567"},
        // recipient: full address, postal code, dates of exit and its time
        {"EnderecoDestinatario", "Avenida Goiás, 1250 - Sala 3"},
        {"BairroDestinatario", "Setor Central"},
        {"CEPDestinatario", "75800-000"},
        {"IEDestinatario", "105123456"},
        {"DataSaida", "29/12/2026"},
        {"HoraSaida", "14:30:00"},
        // invoice and instalments
        {"Fatura", "Número: 7021"},
        {"Duplicata3_Numero", "Nº 003"},
        {"Duplicata3_Vencimento", "Venc. 30/01/2027"},
        {"Duplicata3_Valor", "R$ 1.000,00"},
        // the whole tax block
        {"BaseICMSST", "1.000,00"},
        {"ValorICMSST", "180,00"},
        {"ValorSeguro", "50,00"},
        {"Desconto", "20,00"},
        {"OutrasDespesas", "10,00"},
        {"ValorIPI", "322,50"},
        {"ValorNota", "6.992,50"},
        // carrier and volumes
        {"Transportador", "Transportes Cerrado Ltda"},
        {"FretePorConta", "0-POR CONTA DO EMIT"},
        {"Placa", "QBA1D23"},
        {"DocumentoTransportador", "55.666.777/0001-81"},
        {"Quantidade", "12"},
        {"Especie", "Caixas, Paletes"},
        {"PesoBruto", "1.120,500"},
        {"PesoLiquido", "1.000,000"},
        // each item's NCM, CST, ICMS base, value and rate, IPI
        {"Item1_xProd", "Lote 2026-12, abate em 27/12/2026"},
        {"Item3_NCM", "02013000"},
        {"Item3_CST", "000"},
        {"Item3_vBC", "2.150,00"},
        {"Item3_vICMS", "258,00"},
        {"Item3_pICMS", "12,00"},
        {"Item3_vIPI", "107,50"},
        {"Item3_pIPI", "5,00"},
        // services' tax and additional data
        {"InscricaoMunicipal", "45678"},
        {"ValorISSQN", "15,00"},
        {"InformacoesComplementares", "Base de cálculo do ICMS ST conforme protocolo estadual. Pedido 2 do cliente."},
        {"ReservadoFisco_Rotulo", "RESERVADO AO FISCO"},
    };
    // Comparing with an empty list, and without ASSERT, reports the absent entries together and
    // still lets the PDF part below run.
    EXPECT_EQ(karvo_test::faltam(p, esperados), QStringList());

    // The PDF reads the same.
    karvo_test::TempFolder dir;
    // The file goes into the temporary folder and is read back from disk. The QFile is declared
    // after the folder, so it is destroyed, and thereby closed, before the folder object.
    edoc::nfe::ExportarDanfe("1", karvo_test::xmlNFeCompleta(), "Danfe/retrato.rtm", 1, dir.file("danfe.pdf"));
    QFile f(dir.file("danfe.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = karvo_test::textoPdf(f.readAll());
    // The literals hold accented letters as UTF-8 bytes and must be decoded before the search. Of
    // the subtitle just the last two words are sought, so a line break ahead of them does not
    // matter.
    for (const char* s : {"CÁLCULO DO ISSQN", "TRANSPORTADOR / VOLUMES TRANSPORTADOS", "FATURA / DUPLICATA",
                          "5126 1211 2223 3300 0181 5500 1000 0070 2110 0702 1269", "Fiscal Eletrônica"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
}

// Tries three sizes of note: the complete one, one overfilled with items, text and instalments,
// and a plain authorised one with another key and number.
TEST(Danfe, NoTextRunsIntoAnotherOrIntoTheBarCode) {
    QString longo;
    // Numbers the fragments 0 to 59, so that the first and the last can be told apart when the
    // text is split between sheets.
    for (int i = 0; i < 60; ++i) longo += QStringLiteral("Linha %1 das informações complementares da nota; ").arg(i);
    for (const QString& xml : {karvo_test::xmlNFeCompleta(), karvo_test::xmlNFeCompleta(60, longo, 9),
                               karvo_test::xmlNFeAutorizada("51261211222333000181550010000045121000045129", 4512)}) {
        const report::Layout l = layoutDanfe(xml);
        // Page numbers passed here start at 1, unlike the index into pages, which starts at 0.
        for (int p = 1; p <= l.pageCount(); ++p)
            EXPECT_EQ(karvo_test::sobreposicoes(l, p), QStringList()) << "page " << p;
    }
}

// Uses 60 items, 60 text fragments and 9 instalments to force continuation, then checks what is
// repeated on later sheets and where the overflowing parts end up.
TEST(Danfe, ItemsAndAdditionalDataGoOnToFurtherSheetsUnderTheIssuersHead) {
    QString longo;
    for (int i = 0; i < 60; ++i) longo += QStringLiteral("Linha %1 das informações complementares da nota; ").arg(i);
    const report::Layout l = layoutDanfe(karvo_test::xmlNFeCompleta(60, longo, 9));
    // The checks below index pages up to 2, so a different count must end the test.
    ASSERT_EQ(l.pageCount(), 3);
    for (int p = 1; p <= 3; ++p) {
        const report::Page& pg = l.pages[size_t(p - 1)];
        EXPECT_EQ(textoDe(pg, "Folha"), QStringLiteral("FOLHA %1/3").arg(p));
        EXPECT_EQ(textoDe(pg, "Titulo"), "DANFE");
        EXPECT_FALSE(pg.byElement("CodigoBarras").empty()) << p;
        // Works in both directions: on sheet 1 the right side is false, so the stub must have
        // text; on sheets 2 and 3 it is true, so the stub must be absent or blank. The ISSQN title
        // follows the same rule.
        EXPECT_EQ(textoDe(pg, "Canhoto").isEmpty(), p > 1) << p;
        EXPECT_EQ(textoDe(pg, "ISSQNTitulo").isEmpty(), p > 1) << p;
    }
    // The result counts sheets from 1, so sheet 2 here is pages[1] on the next line. An exact list
    // also proves that item 60 is not printed twice.
    EXPECT_EQ(l.pagesWithText("Carne bovina resfriada corte traseiro 60"), std::vector<int>{2});
    EXPECT_EQ(textoDe(l.pages[1], "Item60_vProd"), "2.150,00");
    EXPECT_EQ(textoDe(l.pages[0], "Duplicata9_Numero"), QString::fromUtf8("Nº 009"));
    // The additional data keeps one element name across sheets, so its start is looked up on the
    // first page and its end on the last. The word after the number makes sure the whole number is
    // matched.
    EXPECT_TRUE(textoDe(l.pages[2], "InformacoesComplementares").contains("Linha 59 das"));
    EXPECT_TRUE(textoDe(l.pages[0], "InformacoesComplementares").contains("Linha 0 das"));
}

}  // namespace
