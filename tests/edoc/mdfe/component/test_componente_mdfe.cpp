// The MDF-e component layer: the record of the fullest demo manifest as the
// MDF-e 3.00 XML (each group where the layout puts it, accents taken off),
// a record the layout does not know, and the DAMDFE of an MDF-e.
#include "edoc/mdfe/component/componente_mdfe.h"
#include "edoc/mdfe/print/damdfe.h"
#include "edoc/nfe/component/conversor_tx2.h"

#include "edoc/prints/shared/folha_auxiliar.h"
#include "tests/edoc/prints/shared/folhas_auxiliares.h"
#include "tests/support/paths.h"
#include "tests/support/texto_pdf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Holds the issuer's CNPJ 44555666000181, which the layout test expects again in emit/CNPJ,
// followed by model 58.
const QString kChave = QStringLiteral("52261244555666000181580010000017861001780061");

// The stored record carries markers in place of the key and the dates, filled here so that the
// expected values below stay fixed. The check digit is the last character of the key, "1". A file
// that fails to open is reported but does not stop the helper.
QString registroCompleto() {
    QFile f(karvo_test::sourcePath("/tests/edoc/mdfe/records/golden/mdfe_completo.tx2"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString t = QString::fromUtf8(f.readAll());
    t.replace("@CHAVE@", kChave).replace("@DV@", kChave.right(1));
    t.replace("@EMISSAO@", "2026-12-28T08:24:00-03:00").replace("@VENC1@", "2027-01-12").replace("@VENC2@", "2027-02-11");
    return QStringLiteral("Formato=tx2\r\n") + t;
}

// Every element's path with its text, in document order.
QStringList caminhos(const QString& xml) {
    // The stack holds the open elements: a start tag pushes, an end tag pops, and text is written
    // with the joined stack, so <a><b>1</b></a> gives "a/b=1". Elements without text of their own
    // leave no entry, and attributes are not listed. Malformed XML ends the loop and is reported
    // after it.
    QStringList saida, pilha;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            pilha << x.name().toString();
        } else if (x.isCharacters() && !x.isWhitespace()) {
            saida << pilha.join('/') + "=" + x.text().toString();
        } else if (x.isEndElement()) {
            pilha.removeLast();
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return saida;
}

// Matches the start of an entry, so a caller can look for an element without knowing its text.
// Gives the first match, or -1.
int posicao(const QStringList& l, const QString& inicio) {
    for (int i = 0; i < l.size(); ++i)
        if (l[i].startsWith(inicio)) return i;
    return -1;
}

TEST(ComponenteMDFe, TheFullRecordBecomesTheManifestInLayoutOrder) {
    // Accents are taken off the whole record before the conversion, hence "Jatai" and
    // "Frigorifico" in the expected entries. The version and the Id are attributes, so they are
    // checked on the raw text and not through the path list.
    const QString xml = edoc::mdfe::converterTX2MDFe(
        edoc::mdfe::removerAcentos(registroCompleto(), edoc::mdfe::caracteresRemoverAcentosPadrao()));
    EXPECT_TRUE(xml.startsWith("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"3.00\" Id=\"MDFe" +
                               kChave + "\">"))
        << xml.left(160).toStdString();
    const QStringList c = caminhos(xml);
    const QString r = "MDFe/infMDFe/";
    // The groups in the authority's order, the repeated ones each whole.
    const QStringList ordem = {
        r + "ide/cUF=52", r + "ide/UFFim=GO", r + "ide/infMunCarrega/cMunCarrega=5211909",
        r + "ide/infPercurso/UFPer=GO", r + "emit/CNPJ=44555666000181", r + "emit/enderEmit/xMun=Jatai",
        r + "infModal/rodo/infANTT/RNTRC=12345678", r + "infModal/rodo/infANTT/infCIOT/CIOT=123456789012",
        r + "infModal/rodo/infANTT/valePed/disp/CNPJForn=03506307000157",
        r + "infModal/rodo/infANTT/infPag/xNome=Frigorifico Rio Claro S.A.",
        r + "infModal/rodo/infANTT/infPag/Comp/tpComp=01", r + "infModal/rodo/infANTT/infPag/vContrato=3200.00",
        r + "infModal/rodo/infANTT/infPag/infPrazo/nParcela=001", r + "infModal/rodo/infANTT/infPag/infPrazo/nParcela=002",
        r + "infModal/rodo/infANTT/infPag/infBanc/codBanco=001", r + "infModal/rodo/veicTracao/cInt=CAV01",
        r + "infModal/rodo/veicTracao/condutor/xNome=Valdemir Rocha Pires", r + "infModal/rodo/veicTracao/tpRod=03",
        r + "infModal/rodo/veicReboque/cInt=REB01", r + "infModal/rodo/veicReboque/prop/CNPJ=66777888000181",
        r + "infModal/rodo/veicReboque/cInt=REB02", r + "infDoc/infMunDescarga/cMunDescarga=5201108",
        r + "infDoc/infMunDescarga/infNF/emit/CNPJ=12345678000195", r + "infDoc/infMunDescarga/cMunDescarga=5208707",
        r + "infDoc/infMunDescarga/infCTe/chCTe=52261266777888000181570010000178061000178069",
        r + "seg/infResp/respSeg=1", r + "seg/nApol=AP-1780", r + "seg/nAver=AV-178006",
        r + "prodPred/tpCarga=05", r + "prodPred/infLotacao/infLocalDescarrega/CEP=74043010", r + "tot/qNFe=3",
        r + "lacres/nLacre=LC-2026-0178", r + "infAdic/infCpl=Carga resfriada a 0 C.",
    };
    // Each entry is searched after the previous hit, which is what proves the order and lets a
    // repeated path such as cMunDescarga match its second group. On a miss the position stays
    // where it was, so one absent element gives one failure and not a chain of them.
    int anterior = -1;
    for (const QString& e : ordem) {
        const int p = c.indexOf(e, anterior + 1);
        EXPECT_GT(p, anterior) << e.toStdString() << "\n" << c.join('\n').toStdString();
        if (p > anterior) anterior = p;
    }
    // The number of NF-e keys agrees with the total tot/qNFe=3 checked above.
    EXPECT_EQ(c.filter("/infMunDescarga/infNFe/chNFe=").size(), 3);
    EXPECT_EQ(c.filter("/veicReboque/cInt=").size(), 2);
    // The issue date must come directly after the modal. If both were absent the comparison would
    // be -1 against 0 and still fail.
    EXPECT_EQ(posicao(c, r + "ide/dhEmi="), posicao(c, r + "ide/modal=") + 1);
}

TEST(ComponenteMDFe, ARecordTheLayoutDoesNotKnowIsRefusedByItsLine) {
    struct Caso {
        const char* nome;
        QString tx2;
        const char* erro;
    };
    // The third column is the fragment the message must contain: the field or group that was not
    // recognised, or the count of manifests found when the record holds none.
    const Caso casos[] = {
        {"unknown field", "Formato=tx2\r\nincluirenviMDFe\r\ncUF_5=51\r\nxPto_999=1\r\nsalvarenviMDFe", "xPto_999"},
        {"unknown group", "Formato=tx2\r\nincluirenviMDFe\r\nsalvarenviMDFe\r\nincluirVagao\r\nsalvarVagao", "Vagao"},
        {"no manifest", "Formato=tx2\r\n", "0 MDF-e"},
    };
    for (const Caso& c : casos) {
        try {
            edoc::mdfe::converterTX2MDFe(c.tx2);
            ADD_FAILURE() << c.nome;
        } catch (const edoc::nfe::ErroConversao& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.erro))) << c.nome << ": " << e.what();
        }
    }
}

// The DAMDFE of the fullest demo manifest: each block of the layout with its
// fields, no text running into another or into the bar code, and documents
// beyond one sheet going on to the next under the head.
TEST(ComponenteMDFe, TheDamdfeCarriesEveryBlockOfTheLayout) {
    // Closes the mdfeProc element that the next statement opens, so the two parts form one
    // document. The protocol line expected below joins this number with the receipt time,
    // rewritten as day/month/year and without its offset.
    const QString prot = "<protMDFe versao=\"3.00\"><infProt><nProt>952260000000042</nProt>"
                         "<dhRecbto>2026-12-28T09:00:05-03:00</dhRecbto></infProt></protMDFe></mdfeProc>";
    const QString xml = "<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">" +
                        edoc::mdfe::converterTX2MDFe(registroCompleto()) + prot;
    const report::Layout l = edoc::mdfe::layoutDamdfe(xml, true);
    ASSERT_EQ(l.pageCount(), 1);
    const report::Page& p = l.pages[0];
    const QString grupos = edoc::auxiliar::chaveAgrupada(kChave);
    const std::vector<karvo_test::TextoEsperado> esperados{
        {"Titulo", "DAMDFE"},
        {"Subtitulo", QString::fromUtf8("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais")},
        {"ChaveAcesso", grupos},
        {"Protocolo", "952260000000042 - 28/12/2026 09:00:05"},
        {"Emissao", "28/12/2026 08:24:00"},
        {"Folha", "1/1"},
        {"Veiculo1_1", "PQR1A78"},
        {"Condutor1_1", "529.982.247-25"},
        {"Condutor1_2", "Valdemir Rocha Pires"},
    };
    EXPECT_EQ(karvo_test::faltam(p, esperados), QStringList());
    // pagesWithText and sobreposicoes count pages from 1, while the pages list is indexed from 0.
    EXPECT_EQ(l.pagesWithText(edoc::auxiliar::chaveAgrupada("52261266777888000181570010000178061000178069")),
              std::vector<int>{1});
    for (const char* e : {"QtdeCTe", "PesoTotal", "ValorCarga", "ValePedagio_Rotulo", "Percurso", "ObservacoesTitulo"})
        EXPECT_FALSE(p.byElement(e).empty()) << e;
    EXPECT_EQ(karvo_test::sobreposicoes(l, 1), QStringList());

    // The PDF reads the same; a text that is no MDF-e is refused.
    QTemporaryDir d;
    const QString pdf = d.filePath("m.pdf");
    edoc::mdfe::exportarDAMDFEParaPDF(xml, pdf, true);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Runs of blanks and line breaks are reduced to one blank, so a value of several words is
    // found however the PDF text was broken up.
    const QString texto = karvo_test::textoPdf(f.readAll()).simplified();
    for (const QString& s : {grupos, QStringLiteral("952260000000042 - 28/12/2026 09:00:05"), QStringLiteral("PQR1A78"),
                             QStringLiteral("Valdemir Rocha Pires"), QStringLiteral("DAMDFE")})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    // An empty text and well-formed XML of another document type are both refused with the same
    // error type.
    EXPECT_THROW(edoc::mdfe::exportarDAMDFEParaPDF(QString(), pdf), edoc::mdfe::ErroDamdfe);
    EXPECT_THROW(edoc::mdfe::exportarDAMDFEParaPDF("<CTe/>", pdf), edoc::mdfe::ErroDamdfe);

    // Eighty documents: the rest of the list on a second sheet under the head.
    QString muitos = xml;
    QString infCTe;
    // The fixed part has 25 digits and the counter is padded with zeros to 21, which makes the 44
    // digits of an access key and a different key for each document.
    for (int i = 0; i < 80; ++i)
        infCTe += QStringLiteral("<infCTe><chCTe>5226126677788800018157001%1</chCTe></infCTe>").arg(i, 21, 10, QLatin1Char('0'));
    // Goes in before the first closing tag, so all eighty join the first unloading city.
    muitos.insert(muitos.indexOf("</infMunDescarga>"), infCTe);
    const report::Layout l2 = edoc::mdfe::layoutDamdfe(muitos);
    ASSERT_EQ(l2.pageCount(), 2);
    EXPECT_EQ(karvo_test::textoDe(l2.pages[1], "Folha"), "2/2");
    EXPECT_EQ(karvo_test::textoDe(l2.pages[1], "Titulo"), "DAMDFE");
    // The numbering of the documents runs on from one sheet to the next, so number 81 is looked
    // for on the second, beneath the repeated title.
    EXPECT_FALSE(l2.pages[1].byElement("Documento81_Chave").empty());
    for (int pg = 1; pg <= 2; ++pg) EXPECT_EQ(karvo_test::sobreposicoes(l2, pg), QStringList()) << pg;
}

}  // namespace
