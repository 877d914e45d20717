// The waybill button of the order detail's lots tab on the demo lot: the
// dispatch by the configured layout, the set-up dialog's outputs, the
// previews of the reports H, M and N, and what a failure leaves behind.
#include "tests/purchase/ordem_demo.h"

#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/waybills/dados_romaneio.h"
#include "purchase/orders/waybills/print/relatorios_romaneio.h"
#include "purchase/orders/waybills/print/romaneio_ordem.h"

#include "framework/reports/preview.h"
#include "framework/routines/utilities.h"

#include <report/devices.h>
#include <report/page.h>
#include <report/preview_widget.h>
#include <textprint/rdprint.h>
#include <textprint/rdprint_setup.h>
#include <ui/controls.h>
#include <ui/guard.h>

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace {

using textprint::Destino;

// Drives the waybill button through the order detail. Dialogs are modal, so a test queues the
// answers first and clicks afterwards; verify then checks that the script was carried out.
class RomaneioOrdem : public purchase_test::OrdemDemo {
protected:
    void SetUp() override {
        OrdemDemo::SetUp();
        lote = session->scalar("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE OBSERVACOES LIKE 'Lote com animais%'")
                   .toInt();
        ordemId = session->scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                                  {{"L", lote}})
                      .toInt();
    }
    void configura(const QVariant& layout) {
        session->execute("UPDATE KARVO.CONFIG_KARVO SET LAYOUT_ROMANEIO_ORDEM_COMPRA = :L", {{"L", layout}});
    }
    // The detail on the demo order with its lot focused.
    purchase::RomaneioPesagemOrdem& abre(int idLote = 0) {
        // Opens the order in ordemId, so a test that wants a lot of another order has to change
        // ordemId before calling this.
        mostra(1, ordemId);
        EXPECT_TRUE(detalhe->Q_LoteAbate->Locate("ID_LOTE_ABATE", idLote ? idLote : lote));
        // Locate moves the dataset only. The grid's handler is called by hand to do what focusing
        // the row would do, and the weighings then belong to the chosen lot.
        purchase::LotesAbate::de(*detalhe)->cxGrid2DBTableView1FocusedRecordChanged();
        return *purchase::RomaneioPesagemOrdem::de(*detalhe);
    }
    // Queues the answer to the set-up dialog. The lambda runs after this method has returned, so
    // it keeps its own copies of the destination and the file name. The radio group's item order
    // must match the values of Destino.
    void escolhe(Destino d, const QString& arquivo = {}) {
        script->expectModal<TF_RDprintSetup>([d, arquivo](TF_RDprintSetup& f) {
            f.rgDestino->setItemIndex(int(d));
            f.edtArquivo->setText(arquivo);
            f.B_OK->Click();
        });
    }
    // Reads a report as its user would see it: written to PDF and turned back into text by the
    // external pdftotext, which must be installed. -layout keeps columns side by side, and the
    // last "-" sends the text to standard output. If the tool does not start, the text is empty
    // and the checks for expected texts fail.
    static QString pdfTexto(report::Document& d, const QString& arquivo) {
        report::writePdf(d.layOut(), arquivo);
        QProcess p;
        p.start("pdftotext", {"-layout", arquivo, "-"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    int lote = 0, ordemId = 0;
};

TEST_F(RomaneioOrdem, DemoLotPreviewsTwoPagesThenGoesToAFile) {
    // A null layout leads to the default waybill, whose first line is the company.
    configura({});
    purchase::RomaneioPesagemOrdem& r = abre();
    ASSERT_TRUE(detalhe->SpeedButton3->isEnabled());
    EXPECT_EQ(r.Q_PesagemCarcaca->FieldByName("Lote")->AsInteger(), lote);
    escolhe(Destino::Tela);
    script->expectModal<TF_RDprintPreview>([](TF_RDprintPreview& f) {
        const report::Layout* l = f.ppViewer->pages();
        ASSERT_EQ(l->pageCount(), 2);
        EXPECT_TRUE(l->pages[0].findText("PECUARISTA:"));
        EXPECT_FALSE(l->pages[1].findText("PECUARISTA:"));
        // Page 1 begins on line 1 (the company), page 2 one line lower.
        auto topo = [](const report::Page& p) {
            // Starts above any real position, so the first item already replaces it; the result is
            // the top edge of the highest item on the page.
            double t = 1e9;
            for (const report::PageItem& it : p.items) t = std::min(t, it.rect.top());
            return t;
        };
        // One line at six to the inch is 4,233 mm; scaled by 198/228.6 that is 3,667 mm on the
        // previewed page.
        const double linha = 25.4 / 6 * (198.0 / 228.6);
        EXPECT_NEAR(topo(l->pages[1]) - topo(l->pages[0]), linha, 0.01);
        // Leaves the modal preview; until then the button's Click does not return.
        f.B_Sair->Click();
    });
    detalhe->SpeedButton3->Click();
    script->verify();
    EXPECT_FALSE(r.RDprint1->Aberto());

    karvo_test::TempFolder pasta;
    const QString arquivo = pasta.file("romaneio.txt");
    escolhe(Destino::ArquivoTexto, arquivo);
    detalhe->SpeedButton3->Click();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    // Two pages of 66 lines end in 132 line feeds, and split adds an empty piece after the last
    // one, which makes 133.
    EXPECT_EQ(linhas.size(), 2 * 66 + 1);
    EXPECT_TRUE(linhas[2].startsWith("PECUARISTA:"));  // LAYOUT_A puts the company on line 1
    // After printing, ultima_cabeca holds the key of the last weighing printed, which is the lot's
    // highest.
    EXPECT_DOUBLE_EQ(r.dados->ultima_cabeca,
                     session->scalar("SELECT MAX(ID_CARCACA_PESAGEM) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L",
                                     {{"L", lote}})
                         .toDouble());
}

TEST_F(RomaneioOrdem, LayoutGPreviewsTheTwoColumnPagesThenGoesToAFile) {
    configura("LAYOUT_G");
    const int loteG =
        session->scalar("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE OBSERVACOES LIKE 'Lote G:%'").toInt();
    // Lot G belongs to an order of its own choice here, so ordemId is replaced before abre opens
    // the detail on it.
    ordemId = session->scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                              {{"L", loteG}})
                  .toInt();
    purchase::RomaneioPesagemOrdem& r = abre(loteG);
    ASSERT_TRUE(detalhe->SpeedButton3->isEnabled());
    escolhe(Destino::Tela);
    script->expectModal<TF_RDprintPreview>([](TF_RDprintPreview& f) {
        const report::Layout* l = f.ppViewer->pages();
        ASSERT_GE(l->pageCount(), 2);
        // The header on every page (its expanded title drawn a character at a time).
        EXPECT_TRUE(l->pages[0].findText("DATA......:"));
        EXPECT_TRUE(l->pages[1].findText("DATA......:"));
        // Row 56 ends the left column and row 112 the right one, both on the page's last line.
        const report::PageItem* r56 = nullptr;
        const report::PageItem* r112 = nullptr;
        // Each row is one text item that begins with its sequence number, so the items can be
        // found by their first characters.
        for (const report::PageItem& it : l->pages[0].items) {
            if (it.text.startsWith("056  ")) r56 = &it;
            if (it.text.startsWith("112  ")) r112 = &it;
        }
        ASSERT_TRUE(r56 && r112);
        EXPECT_NEAR(r56->rect.top(), r112->rect.top(), 0.01);
        // Positions are in millimetres. The same height with a clear distance to the right shows
        // two columns on one line.
        EXPECT_GT(r112->rect.left(), r56->rect.left() + 80);
        bool r113 = false;
        for (const report::PageItem& it : l->pages[1].items) r113 |= it.text.startsWith("113  ");
        EXPECT_TRUE(r113);
        f.B_Sair->Click();
    });
    detalhe->SpeedButton3->Click();
    script->verify();
    EXPECT_EQ(r.RDprint1->TamanhoQteColunas, 80);

    karvo_test::TempFolder pasta;
    const QString arquivo = pasta.file("g.txt");
    escolhe(Destino::ArquivoTexto, arquivo);
    detalhe->SpeedButton3->Click();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    EXPECT_TRUE(linhas[66 + 8].startsWith("113  ")) << linhas[66 + 8].toStdString();  // page 2, line 9
    // trimmed also takes off the carriage return that split leaves at the end of the line.
    EXPECT_EQ(linhas[66 + 9].trimmed(), QByteArray(80, '='));
}

TEST_F(RomaneioOrdem, LayoutIOnALotWithoutRegisterRowsShowsTheMessage) {
    configura("layout_i");
    session->execute("DELETE FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    abre();
    // The button stays enabled: the missing register rows are noticed when it is pressed, not when
    // the lot is focused.
    EXPECT_TRUE(detalhe->SpeedButton3->isEnabled());
    script->expect(ui::Prompt::Information, QString::fromUtf8("Não há dados para impressão do relatório!"));
    detalhe->SpeedButton3->Click();
    script->verify();
}

TEST_F(RomaneioOrdem, LayoutJPrintsThroughTheSetupWithItsOwnFrame) {
    configura("LAYOUT_J");
    const int loteJ =
        session->scalar("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE OBSERVACOES LIKE 'Lote I e J:%'").toInt();
    ordemId = session->scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                              {{"L", loteJ}})
                  .toInt();
    purchase::RomaneioPesagemOrdem& r = abre(loteJ);
    karvo_test::TempFolder pasta;
    const QString arquivo = pasta.file("j.txt");
    escolhe(Destino::ArquivoTexto, arquivo);
    detalhe->SpeedButton3->Click();
    script->verify();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("RESUMO DO ROMANEIO"));
    // The dispatch has set the pitch of layout J on the component, and closing the component
    // leaves that setting as it was.
    EXPECT_EQ(r.RDprint1->FonteTamanhoPadrao, textprint::Pitch::S12cpp);
    EXPECT_FALSE(r.RDprint1->Aberto());
}

TEST_F(RomaneioOrdem, LotWithoutWeighingsShowsTheMessageAndPrintsNothing) {
    const int vazio = session->scalar("SELECT MIN(L.ID_LOTE_ABATE) FROM KARVO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = :O",
                                      {{"O", ordemId}})
                          .toInt();
    // A new lot is added to the order instead of deleting weighings. The key comes from the
    // sequence, so the lot is looked up afterwards by the number and sequence given here.
    session->execute("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA, "
                     "SITUACAO_LOTE, HABILITADO_UE, SITUACAO) VALUES (KARVO_PEC.SQ_LOTE_ABATE.NEXTVAL, :O, 32, 5, "
                     "SYSDATE, 'C', 0, 'A')",
                     {{"O", ordemId}});
    (void)vazio;
    const int novo = session->scalar("SELECT MAX(ID_LOTE_ABATE) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O "
                                     "AND NUMERO_LOTE = 32 AND SEQUENCIA = 5",
                                     {{"O", ordemId}})
                         .toInt();
    // These layouts end quietly after the message, so a plain click is enough. The empty entry
    // stands for a null layout.
    for (const char* l : {"", "LAYOUT_K", "LAYOUT_L", "LAYOUT_M", "LAYOUT_N"}) {
        configura(*l ? QVariant(l) : QVariant());
        abre(novo);
        script->expect(ui::Prompt::Information, QString::fromUtf8("Não há dados para impressão do relatório!"));
        detalhe->SpeedButton3->Click();
        script->verify();
    }
    configura("LAYOUT_H");
    abre(novo);
    script->expect(ui::Prompt::Information, QString::fromUtf8("Não há dados para impressão do relatório!"));
    auto& r = *purchase::RomaneioPesagemOrdem::de(*detalhe);
    // Layout H leaves with EAbort after its message. The handler is called directly so that the
    // exception arrives here.
    EXPECT_THROW(r.SpeedButton3Click(nullptr), EAbort);
}

TEST_F(RomaneioOrdem, FailureInALayoutClosesTheComponentAndTheNextPrintIsClean) {
    configura("LAYOUT_K");
    // The layout needs the start date, so a null makes it fail while composing, when the component
    // is already open.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_INICIO = NULL WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    purchase::RomaneioPesagemOrdem& r = abre();
    EXPECT_THROW(r.SpeedButton3Click(nullptr), EConvertError);
    EXPECT_FALSE(r.RDprint1->Aberto());

    // The start date is still null in the table; the default layout has to print in spite of it.
    configura({});
    karvo_test::TempFolder pasta;
    const QString arquivo = pasta.file("romaneio.txt");
    escolhe(Destino::ArquivoTexto, arquivo);
    // The same object and component are used on purpose, without opening the detail again, so
    // anything left over from the failure would show up in this file.
    r.SpeedButton3Click(nullptr);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // One heading and two pages of lines: the pages begun by the failed layout are gone.
    EXPECT_EQ(b.count("PECUARISTA:"), 1);
    EXPECT_EQ(b.count('\n'), 2 * 66);
}

TEST_F(RomaneioOrdem, LayoutHInLowerCasePreviewsTheHalfCarcassReport) {
    configura("layout_h");
    abre();
    script->expectModal<TF_Preview>([](TF_Preview& f) {
        const report::Layout* l = f.ppViewer1->pages();
        ASSERT_TRUE(l);
        EXPECT_FALSE(l->pagesWithText("Romaneio de Abate").empty());
        // The lot's 70 weighings have two halves each, so the numbers run from 0001 to 0140.
        EXPECT_FALSE(l->pagesWithText("0001").empty());  // half-carcass numbers
        EXPECT_FALSE(l->pagesWithText("0140").empty());
        EXPECT_FALSE(l->pagesWithText("Total Geral").empty());
        f.Close();
    });
    detalhe->SpeedButton3->Click();
    script->verify();
    auto& r = *purchase::RomaneioPesagemOrdem::de(*detalhe);
    karvo_test::TempFolder pasta;
    // The report is laid out a second time outside the preview, so that the finished text can be
    // searched.
    const QString t = pdfTexto(r.relatorioH().rbRelatorioRomaneioAbate, pasta.file("h.pdf"));
    EXPECT_TRUE(t.contains("Romaneio de Abate")) << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Quantidade de Animais")));
    EXPECT_TRUE(t.contains("Garrote"));
}

TEST_F(RomaneioOrdem, LayoutMPreviewsWithCondemnedTotalsOrZeros) {
    configura("LAYOUT_M");
    abre();
    script->expectModal<TF_Preview>([](TF_Preview& f) { f.Close(); });
    detalhe->SpeedButton3->Click();
    script->verify();
    auto& m = purchase::RomaneioPesagemOrdem::de(*detalhe)->relatorioM();
    karvo_test::TempFolder pasta;
    QString t = pdfTexto(m.ppLayout_M, pasta.file("m.pdf"));
    EXPECT_TRUE(t.contains("Condenados")) << t.toStdString();
    // The pattern allows any number of blanks, because pdftotext turns the distance between
    // columns into spaces.
    EXPECT_TRUE(t.contains(QRegularExpression("Total Condenados: 2 +Peso: 524,50"))) << t.toStdString();
    EXPECT_TRUE(t.contains("Boi Gordo"));
    EXPECT_TRUE(t.contains("Total Romaneio"));
    // Without condemned carcasses the fixed texts stand in.
    session->execute("UPDATE KARVO_PEC.TIPIFICACAO_GADO SET GRAXARIA = 0 WHERE ID_TIPIFICACAO_GADO = 70");
    // The report object has already been loaded, so both the lot and its grand total are read
    // again before the layout; otherwise the old condemned count would be printed.
    m.abre(lote);
    m.abreTotalGeral();
    t = pdfTexto(m.ppLayout_M, pasta.file("m2.pdf"));
    // The fixed text has one decimal. The \b at the end rejects "0,00", since a further digit
    // leaves no word boundary there.
    EXPECT_TRUE(t.contains(QRegularExpression("Total Condenados: 0 +Peso: 0,0\\b"))) << t.toStdString();
}

TEST_F(RomaneioOrdem, LayoutNPreviewsOneLinePerAnimalAndSurvivesAZeroFarmWeight) {
    configura("LAYOUT_N");
    abre();
    script->expectModal<TF_Preview>([](TF_Preview& f) {
        EXPECT_FALSE(f.ppViewer1->pages()->pagesWithText("Romaneio Abate").empty());
        f.Close();
    });
    detalhe->SpeedButton3->Click();
    script->verify();

    // With no farm weight and no weighbridge rows, the percentage would have zero as its divisor.
    // The checks below expect 0,00 instead of an error.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET PESO_FAZENDA = 0 WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    session->execute("DELETE FROM KARVO_PEC.PESAGEM_BALANCAO WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    // A separate instance is loaded after the changes; the one behind the preview still holds the
    // earlier rows.
    TF_OrdemCompraDetalheRomaneioAbate n(nullptr);
    n.carrega(lote);
    EXPECT_EQ(n.QRelatorio->RecordCount(), 70);
    karvo_test::TempFolder pasta;
    const QString t = pdfTexto(n.ppReport, pasta.file("n.pdf"));
    EXPECT_TRUE(t.contains(QRegularExpression("Percentual: +0,00 %"))) << t.toStdString();
    // No farm weight: no net farm weight either, and no negative mean.
    EXPECT_TRUE(t.contains(QRegularExpression(QString::fromUtf8("Propriedade +Peso Balança: 0,00 +Peso Liquido: 0,00 +"
                                                                "Média Peso Liquido: 0,00"))))
        << t.toStdString();
    EXPECT_FALSE(t.contains("-270")) << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Ocorrências Abate")));
    // Either form will do, the code of the occurrence or its description.
    EXPECT_TRUE(t.contains("CT01") || t.contains(QString::fromUtf8("Contusão")));
    EXPECT_TRUE(t.contains("51-004417"));  // the GTA
    // The prices are not grouped by unit value: no negotiation block, no "Valor ()".
    ASSERT_TRUE(n.Q_Negociacao->IsEmpty());
    EXPECT_FALSE(t.contains("Valor (")) << t.toStdString();

    // Every detail text fits its column (a long description wraps under itself).
    const report::Layout l = n.ppReport.layOut();
    // The image is never painted on. It serves as a device of 1200 dots per inch, which is 47244
    // per metre, so that font widths come out finely enough to compare with millimetres.
    QImage medida(1, 1, QImage::Format_ARGB32);
    medida.setDotsPerMeterX(int(1200 / 0.0254 + 0.5));
    medida.setDotsPerMeterY(int(1200 / 0.0254 + 0.5));
    int linhas = 0;
    QStringList longas;
    for (const report::Page& p : l.pages)
        for (const report::PageItem& i : p.items) {
            // Only texts bound to data are measured here; their element names begin with ppDBText.
            if (i.kind != report::PageItem::Kind::Text || !i.element.startsWith("ppDBText")) continue;
            ++linhas;
            // Dots become millimetres: 600 dots at 1200 to the inch are 12,7 mm. An overrun of up
            // to 0,01 mm is accepted as rounding.
            const double mm = QFontMetricsF(l.fonts[size_t(i.font)], &medida).horizontalAdvance(i.text) * 25.4 / 1200;
            if (mm > i.rect.width() + 0.01) longas << i.element + ": " + i.text;
        }
    // At least 700 texts, ten for each of the 70 animals. Without this the test would also pass if
    // the filter matched nothing.
    EXPECT_GT(linhas, 70 * 10 - 1);
    EXPECT_TRUE(longas.isEmpty()) << longas.join('\n').toStdString();
}

// Layout N as printed: no text runs into another, headings and the
// summary's lines included, with and without the negotiation block.
TEST_F(RomaneioOrdem, LayoutNPrintsNoTextOverAnother) {
    // One report object serves both rounds, so carrega must replace the rows of the first when it
    // is called for the second.
    TF_OrdemCompraDetalheRomaneioAbate n(nullptr);
    QImage medida(1, 1, QImage::Format_ARGB32);
    medida.setDotsPerMeterX(int(1200 / 0.0254 + 0.5));
    medida.setDotsPerMeterY(int(1200 / 0.0254 + 0.5));
    for (const int agrupa : {0, 1}) {
        SCOPED_TRACE(agrupa ? "with the negotiation" : "without the negotiation");
        // The parameter has to be stored before carrega, which decides by it whether the
        // negotiation block gets rows.
        session->execute("UPDATE KARVO_PEC.PARAMETROS SET AGRUPAR_ITENS_VALOR_UNITARIO = :A", {{"A", agrupa}});
        n.carrega(lote);
        ASSERT_EQ(n.Q_Negociacao->IsEmpty(), agrupa == 0);
        const report::Layout l = n.ppReport.layOut();
        QStringList sobrepostos;
        for (size_t p = 0; p < l.pages.size(); ++p) {
            // Each text as the ink it leaves: its own width, from where its alignment puts it.
            std::vector<std::pair<QRectF, const report::PageItem*>> tintas;
            for (const report::PageItem& i : l.pages[p].items) {
                // Blank texts leave nothing on the paper and may lie over others.
                if (i.kind != report::PageItem::Kind::Text || i.text.trimmed().isEmpty()) continue;
                const QFontMetricsF fm(l.fonts[size_t(i.font)], &medida);
                const double w = fm.horizontalAdvance(i.text) * 25.4 / 1200;
                // Four fifths of the font's height stand for the ink, since the full height
                // includes space above and below the letters.
                const double h = fm.height() * 25.4 / 1200 * 0.8;
                // In a box from 30 to 50, a text 12 wide starts at 38 when aligned right, at 34
                // when centred and at 30 otherwise.
                const double x = (i.alignment & Qt::AlignRight)     ? i.rect.right() - w
                                 : (i.alignment & Qt::AlignHCenter) ? i.rect.center().x() - w / 2
                                                                    : i.rect.left();
                // The same is done for the height: centred, at the bottom, or at the top when
                // neither flag is set.
                const double y = (i.alignment & Qt::AlignVCenter)  ? i.rect.center().y() - h / 2
                                 : (i.alignment & Qt::AlignBottom) ? i.rect.bottom() - h
                                                                   : i.rect.top();
                // The pointer leads into l, which lives until the end of the round, so it is still
                // valid when the report of overlaps is built.
                tintas.push_back({QRectF(x, y, w, h), &i});
            }
            // Starting b after a compares each pair once and never a text with itself. One box is
            // shrunk by 0,05 mm on its four sides, so neighbours that just touch are not reported.
            for (size_t a = 0; a < tintas.size(); ++a)
                for (size_t b = a + 1; b < tintas.size(); ++b)
                    if (tintas[a].first.intersects(tintas[b].first.adjusted(0.05, 0.05, -0.05, -0.05)))
                        sobrepostos << QStringLiteral("page %1: \"%2\" over \"%3\"")
                                           .arg(p + 1)
                                           .arg(tintas[a].second->text, tintas[b].second->text);
        }
        EXPECT_TRUE(sobrepostos.isEmpty()) << sobrepostos.join('\n').toStdString();
    }
}

}  // namespace
