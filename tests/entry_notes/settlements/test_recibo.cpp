// The receipt of an advance: both copies with the company, the rancher, the
// amount in words in capitals and the order's issue date; only the second
// copy says "2ª Via" and "Cópia".
#include "tests/entry_notes/notas_fixture.h"

#include "entry_notes/settlements/r_adiantamento_recibo.h"

#include <report/devices.h>
#include <report/document.h>

#include <QProcess>

namespace notas_test {
namespace {

class Recibo : public NotasTest {};

TEST_F(Recibo, TwoCopiesOfTheAdvanceWithTheOrdersIssueDate) {
    // A fixed date in the past cannot be mistaken for the day of the run, and the explicit format
    // keeps it independent of the session's date settings.
    exec("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET DATA_EMISSAO = TO_DATE('03/02/2026', 'DD/MM/YYYY') "
         "WHERE ID_ORDEM_COMPRA_GADO = 8");
    // The amount goes in twice, as a number and as the formatted text that is counted below.
    TF_RAdiantamentoRecibo recibo(LeDadosRecibo(*session, 1, 8, 1234.5, "1.234,50"));
    const report::Layout l = recibo.QuickRep->layOut();
    // This must stop the test before pages[0] is read.
    ASSERT_EQ(l.pageCount(), 1);
    const QStringList textos = l.pages[0].texts();
    const QString extenso = QString::fromUtf8("(MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS)");
    EXPECT_EQ(textos.count("03/02/2026"), 2) << "the order's issue date, not today";
    EXPECT_EQ(textos.count("1.234,50"), 4);
    EXPECT_EQ(textos.count(recibo.dados.empresa), 4) << "head and declaration of both copies";
    EXPECT_EQ(textos.count(recibo.dados.pecuarista), 4);
    EXPECT_EQ(textos.count(recibo.dados.cidade + ", "), 2);
    for (const char* t : {"1ª Via", "2ª Via", "Cópia"}) EXPECT_EQ(textos.count(QString::fromUtf8(t)), 1) << t;
    // Only the first 20 characters, "(MIL, DUZENTOS E TRI", are searched for in the joined texts,
    // so a line break later in the phrase does not matter.
    EXPECT_EQ(textos.join(' ').count(extenso.mid(0, 20)), 2) << textos.join('|').toStdString();
    // An empty name could have matched blank texts in the count above.
    EXPECT_FALSE(recibo.dados.pecuarista.isEmpty());

    const QString pdf = dir.file("recibo.pdf");
    report::writePdf(l, pdf);
    QProcess p;
    // The "-" sends the extracted text to standard output. The pdftotext program must be on the
    // path.
    p.start("pdftotext", {pdf, "-"});
    p.waitForFinished(30000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"1ª Via", "2ª Via", "Cópia", "03/02/2026", "adiantamento para compras futuras"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

}  // namespace
}  // namespace notas_test
