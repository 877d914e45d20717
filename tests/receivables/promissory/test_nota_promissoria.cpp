#include "tests/support/demo_fixture.h"
#include "tests/support/texto_pdf.h"

#include "receivables/promissory/linhas_extenso.h"
#include "receivables/promissory/rel_nota_promissoria.h"

#include "framework/routines/clausula_in.h"

#include <data/data.h>
#include <report/devices.h>

#include <QFile>
#include <QRegularExpression>

namespace {

using promissoria::Corta;
using promissoria::DuasLinhas;
using promissoria::LarguraMm;

const QFont kFonte("DejaVu Sans", 9);

// Both lines end with filler up to the width of their labels; a text that
// fits one line leaves the second all filler; a long text runs on to the
// second line with the words in order.
TEST(DuasLinhas, FillsEachLineWithAsterisksToItsEnd) {
    struct Caso {
        const char* nome;
        QString texto;
        double memo, l1, l2;
    };
    const Caso casos[] = {
        {"fits one line", "trezentos reais", 70, 70, 180},
        {"runs on to the second", QString::fromUtf8("cinco dia(s) do mês de MARÇO do ano de dois mil e vinte e sete"), 60,
         60, 180},
        {"a word wider than the line", QString(80, QLatin1Char('x')), 30, 30, 30},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList l = DuasLinhas(c.texto, kFonte, c.memo, c.l1, c.l2);
        ASSERT_EQ(l.size(), 2);
        EXPECT_LE(LarguraMm(l[0], kFonte), c.l1);
        EXPECT_LE(LarguraMm(l[1], kFonte), c.l2);
        // Nothing more fits: the next filler character would pass the label's end.
        EXPECT_GT(LarguraMm(l[0] + QStringLiteral(" *"), kFonte), c.l1);
        EXPECT_GT(LarguraMm(l[1] + QStringLiteral(" *"), kFonte), c.l2);
        // The words of each line without the filler, in order, give the text.
        static const QRegularExpression filler(QStringLiteral("( \\*)*\\s*$"));
        const QString a = QString(l[0]).remove(filler), b = QString(l[1]).remove(filler);
        if (LarguraMm(c.texto, kFonte) <= c.memo) {
            EXPECT_EQ(a, c.texto);
            EXPECT_TRUE(l[1].startsWith("* * *")) << l[1].toStdString();
        } else if (!c.texto.contains(' ')) {
            EXPECT_TRUE(c.texto.startsWith(a + b));
            EXPECT_FALSE(a.isEmpty());
        } else {
            EXPECT_EQ(a + " " + b, c.texto);
        }
    }
    EXPECT_EQ(Corta("abc", kFonte, 0), "");
}

class Nota : public karvo_test::DemoTest {};

// Two titles give two notes, each with its own list; the note of the fifth
// of March reads its day, the month as the database writes it and the year
// in words, and the amount in words, each padded to the end of its line.
TEST_F(Nota, OneNotePerTitleWithItsSettledTitles) {
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('05/03/2027', 'DD/MM/YYYY'), VALOR = 300 "
         " WHERE SEQUENCIAL_TITULO_RECEBER = 12801");
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 12801);
    InsereClausulaIn(0, 12804);
    TF_RRelatorioNotaPromissoria r;
    r.Q_Relatorio->Close();
    r.Q_Relatorio->Open();
    ASSERT_EQ(r.Q_Relatorio->RecordCount(), 2);
    const report::Layout l = r.LayOut();
    QStringList textos;
    for (const report::Page& p : l.pages) textos << p.texts();
    EXPECT_EQ(textos.count(QString::fromUtf8("NOTA PROMISSÓRIA")), 2);
    // The list prints under every note, empty under LQ-12801; NP-12804 settled
    // the two bank receipts of EX-6604.
    EXPECT_EQ(textos.count(QString::fromUtf8("Nota Promissória referente ao(s) Título(s) :")), 2);
    EXPECT_EQ(textos.count("EX-6604"), 2);
    EXPECT_TRUE(textos.contains("2.000,00") && textos.contains("1.000,00"));
    auto comeca = [&](const QString& inicio) {
        for (const QString& t : textos)
            if (t.startsWith(inicio)) return t;
        return QString();
    };
    const QString data = comeca("cinco dia(s)");
    const QString valor = comeca("trezentos reais");
    EXPECT_FALSE(data.isEmpty()) << textos.join("|").toStdString();
    EXPECT_FALSE(valor.isEmpty());
    EXPECT_TRUE(valor.endsWith(" *") || valor.endsWith(" ")) << valor.toStdString();
    EXPECT_TRUE((data + " " + comeca("dois mil") + comeca("vinte")).contains(QString::fromUtf8("MARÇO")));

    QTemporaryDir d;
    report::writePdf(l, d.filePath("np.pdf"));
    QFile f(d.filePath("np.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pdf = karvo_test::textoPdf(f.readAll());
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("NOTA PROMISSÓRIA")));
    EXPECT_TRUE(pdf.contains("trezentos reais * * *"));
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("três mil reais * * *")));
}

TEST_F(Nota, AnEmptySelectionGivesNoNotes) {
    LimpaClausulaIn(0);
    TF_RRelatorioNotaPromissoria r;
    r.Q_Relatorio->Close();
    r.Q_Relatorio->Open();
    const report::Layout l = r.LayOut();
    EXPECT_GE(l.pageCount(), 1);
    EXPECT_TRUE(l.pagesWithText(QString::fromUtf8("NOTA PROMISSÓRIA")).empty());
}

}  // namespace
