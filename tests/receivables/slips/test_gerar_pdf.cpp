// Bad input refused before any file, the slip's PDF in the private
// temporary folder, its bars read by a scanner, printing and preview.
#include "tests/receivables/slips/boletos_fixture.h"

#include "framework/routines/files.h"

#include <hostdb/clock.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>

namespace boletos_test {
namespace {

// The Bradesco slip of the table, set on the component by hand.
void bradesco(TgbTitulo& b) {
    // Set directly, without a database row or session. The other tests rely on these exact values:
    // they reappear in the typed line and in the file name.
    b.Cedente.ContaBancaria.Banco.Codigo = "237";
    b.Cedente.ContaBancaria.CodigoAgencia = "1172";
    b.Cedente.ContaBancaria.NumeroConta = "0403005";
    b.Carteira = "09";
    b.NossoNumero = "75896452";
    b.DataVencimento = QDateTime(QDate(2026, 3, 16), QTime());
    // This moment supplies the time stamp in the slip's file name, 20260310083000, and not the
    // moment the test runs.
    b.DataProcessamento = QDateTime(QDate(2026, 3, 10), QTime(8, 30));
    b.ValorDocumento = 1850.75;
    b.NumeroDocumento = "RC-7001-01";
    b.Cedente.Nome = "Frigorífico Vale Verde Ltda";
    b.Sacado.Nome = "Agropecuária Boa Vista Ltda";
}

// Compared before and after the refused slips, to show that none of them left a file behind.
int arquivosNaPasta() { return int(QDir(PastaBoletos()).entryList(QDir::Files).size()); }

// Each case starts from a valid slip and spoils it in one respect, so the refusal can be traced to
// that change. The fragment quoted from the message also ties it to the right field.
TEST(BoletoRecusas, NothingIsCutToFitAndNoFileIsWritten) {
    struct Caso {
        const char* quem;
        std::function<void(TgbTitulo&)> muda;
        const char* mensagem;
    };
    // The limits are tried one step outside: twelve digits where the our-number takes eleven, the
    // day before 07/10/1997, the day after 13/10/2049. The value field holds ten digits of cents,
    // and 100.000.000,00 would need eleven.
    const Caso casos[] = {
        {"our-number", [](TgbTitulo& b) { b.NossoNumero = "123456789012"; }, "Nosso Número (\"123456789012\") tem mais de 11"},
        {"empty our-number", [](TgbTitulo& b) { b.NossoNumero = " "; }, "Nosso Número está vazio"},
        {"agency", [](TgbTitulo& b) { b.Cedente.ContaBancaria.CodigoAgencia = "11720"; }, "Agência (\"11720\")"},
        {"account", [](TgbTitulo& b) { b.Cedente.ContaBancaria.NumeroConta = "12345678"; }, "Conta (\"12345678\")"},
        {"portfolio", [](TgbTitulo& b) { b.Carteira = "109"; }, "Carteira (\"109\")"},
        {"letters", [](TgbTitulo& b) { b.Cedente.ContaBancaria.CodigoAgencia = "11A2"; }, "Agência (\"11A2\") não é numérico"},
        {"code", [](TgbTitulo& b) {
             // The other fields are changed to suit this bank, so that the beneficiary code is the
             // one refused. Its leading zero does not count, but eight digits remain where seven
             // fit.
             b.Cedente.ContaBancaria.Banco.Codigo = "033";
             b.NossoNumero = "1";
             b.Carteira = "101";
             b.Cedente.CodigoCedente = "012345678";
         }, "Código do Beneficiário (\"012345678\") tem mais de 7"},
        {"value above", [](TgbTitulo& b) { b.ValorDocumento = 100000000.00; }, "Valor do Documento (100.000.000,00)"},
        {"value below", [](TgbTitulo& b) { b.ValorDocumento = -0.01; }, "Valor do Documento (-0,01)"},
        {"old due date", [](TgbTitulo& b) { b.DataVencimento = QDateTime(QDate(1997, 10, 6), QTime()); },
         "Vencimento (06/10/1997) é anterior a 07/10/1997"},
        {"no due date", [](TgbTitulo& b) { b.DataVencimento = QDateTime(); },
         "Título RC-7001-01: Boleto: o campo Vencimento não é uma data válida!"},
        {"past the factor's cycle", [](TgbTitulo& b) { b.DataVencimento = QDateTime(QDate(2049, 10, 14), QTime()); },
         "Título RC-7001-01: Boleto: o campo Vencimento (14/10/2049) passa do último dia do fator de vencimento "
         "(13/10/2049)"},
        {"bank", [](TgbTitulo& b) { b.Cedente.ContaBancaria.Banco.Codigo = "320"; }, "Banco 320 sem leiaute de boleto!"},
        {"empty code", [](TgbTitulo& b) {
             // The portfolio and our-number are made valid for this bank first, leaving the blank
             // code as the reason. A single space counts as empty.
             b.Cedente.ContaBancaria.Banco.Codigo = "756";
             b.Carteira = "1";
             b.NossoNumero = "1";
             b.Cedente.CodigoCedente = " ";
         }, "Código do Beneficiário está vazio"},
    };
    const int antes = arquivosNaPasta();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quem);
        TgbTitulo b;
        bradesco(b);
        c.muda(b);
        try {
            // GerarPDF is used here, not CodigoBarra, because it is the call that writes a file,
            // and the refusal has to come before that.
            b.GerarPDF("X", "M");
            ADD_FAILURE() << "no refusal";
        } catch (const EBoleto& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.mensagem))) << e.what();
        }
    }
    EXPECT_EQ(arquivosNaPasta(), antes);

    // The edges themselves are slips.
    TgbTitulo b;
    bradesco(b);
    b.ValorDocumento = 99999999.99;
    b.DataVencimento = QDateTime(QDate(1997, 10, 7), QTime());
    // Four digits of due-date factor, 0000 on its first day, are followed by ten of value in
    // cents: 99.999.999,99 fills them with nines.
    EXPECT_EQ(b.CodigoBarra().Codigo.mid(5, 14), "00009999999999");
    b.ValorDocumento = 0;
    // More than eleven characters, but only eight digits remain once the leading zeros are
    // dropped, so it is accepted. A value of zero is accepted too and prints as ten zeros.
    b.NossoNumero = "00000000075896452";  // leading zeros are no width
    EXPECT_EQ(b.CodigoBarra().Codigo.mid(9, 10), "0000000000");
    b.DataVencimento = QDateTime(QDate(2049, 10, 13), QTime());
    EXPECT_EQ(b.CodigoBarra().Codigo.mid(5, 4), "9999") << "the cycle's last day";
}

TEST(BoletoPdf, AFreshPrivateFileEachTimeThatReadsBack) {
    TgbTitulo b;
    bradesco(b);
    b.Instrucoes = QStringList{"  ", "Sujeito a protesto apos 03 dias do vencimento"};
    QStringList instrucoes;
    const QString um = b.GerarPDF("X", "M", &instrucoes);
    // The same slip with the same processing time would give the same file name, so the second
    // call has to find another one instead of overwriting the first.
    const QString dois = b.GerarPDF("X", "M");
    EXPECT_NE(um, dois);
    // The caller gets the instructions as they were set, blank entry included.
    EXPECT_EQ(instrucoes, b.Instrucoes);
    EXPECT_EQ(QFileInfo(um).absolutePath(), PastaBoletos());
    struct stat pasta {}, arquivo {};
    ASSERT_EQ(::stat(QFile::encodeName(PastaBoletos()).constData(), &pasta), 0);
    // lstat looks at the entry itself. With stat, a link to a regular file would pass the S_ISREG
    // check below.
    ASSERT_EQ(::lstat(QFile::encodeName(um).constData(), &arquivo), 0);
    // Folder and file are open to their owner alone: 0700 also lets the owner enter the folder,
    // 0600 lets the owner read and write the file.
    EXPECT_EQ(pasta.st_mode & 0777, 0700u);
    EXPECT_EQ(arquivo.st_mode & 0777, 0600u);
    EXPECT_TRUE(S_ISREG(arquivo.st_mode));
    QFile f(um);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = karvo_test::textoPdf(f.readAll());
    // The line carries the values set by hand: bank 237, agency 1172, portfolio 09, our-number
    // filled to 00075896452 and account 0403005, split into three groups that each end in a check
    // digit. After the general digit 6 come factor 1387 for 16/03/2026 and 0000185075 for
    // 1.850,75.
    EXPECT_TRUE(texto.contains("23791.17209 90007.589642 52040.300502 6 13870000185075")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Sujeito a protesto apos 03 dias do vencimento"));
    EXPECT_TRUE(texto.contains("Recibo do Pagador"));
}

// A link planted under the name the next slip would take is never followed.
TEST(BoletoPdf, NeverWritesThroughALink) {
    TgbTitulo b;
    bradesco(b);
    karvo_test::TempFolder fora;
    const QString alvo = fora.file("alvo");
    // The name is built from our-number, document number and processing time, so it must follow
    // any change to the hand-set slip. If it no longer matched, the link would stand in nobody's
    // way.
    const QString nome = PastaBoletos() + "/Tit75896452RC-7001-0120260310083000.pdf";
    // A slip left by an earlier run may already have this name, and creating the link would then
    // fail.
    QFile::remove(nome);
    // The target does not exist, and QFile::exists reports such a link as absent. A plain
    // existence check would therefore take the name as free, and writing to it would create the
    // target.
    ASSERT_TRUE(QFile::link(alvo, nome));
    const QString caminho = b.GerarPDF("X", "M");
    EXPECT_NE(caminho, nome);
    EXPECT_FALSE(QFile::exists(alvo));
    QFile::remove(nome);
}

TEST(BoletoPdf, ScannerReadsTheBarsAt300Dpi) {
    // The test depends on two external programs, so it is skipped, not failed, on a machine
    // without them.
    if (QStandardPaths::findExecutable("zbarimg").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "zbarimg or pdftoppm missing";
    TgbTitulo b;
    bradesco(b);
    const QString pdf = b.GerarPDF("X", "M");
    karvo_test::TempFolder d;
    QProcess p;
    // With -singlefile no page number is added, so the output is pagina.png, the name the scanner
    // is given next.
    p.start("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, d.file("pagina")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // --raw leaves out the symbology prefix, so after trimming the line end the output can be
    // compared with the code directly.
    p.start("zbarimg", {"--raw", "-q", d.file("pagina.png")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).trimmed(), b.CodigoBarra().Codigo);
}

// Stands in for the desktop: nothing is opened or printed, each request is written to the test's
// log and answered with the result chosen at construction.
class Shell : public routines::ShellService {
public:
    Shell(QStringList& log, bool aceita) : log_(log), aceita_(aceita) {}
    bool open(const QString& path) override {
        log_ << "open " + path;
        return aceita_;
    }
    bool print(const QString& path) override {
        log_ << "print " + path;
        return aceita_;
    }

private:
    // A reference, so the test's list has to outlive the service for as long as it is installed.
    QStringList& log_;
    bool aceita_;
};

TEST(BoletoPdf, PrintAndPreviewGoToTheShellAndARefusalIsNoSuccess) {
    QStringList log;
    // The service is global. The one in place before is kept here and put back at the end, so
    // later tests do not reach a log that no longer exists.
    auto anterior = routines::setShellService(std::make_unique<Shell>(log, true));
    TgbTitulo b;
    bradesco(b);
    const QString impresso = b.GerarPDF("I", "M");
    const QString visto = b.Visualizar();
    const QString so = b.GerarPDF("X", "M");
    // Three slips are produced but two requests logged: with "X" the file is written and the shell
    // is left alone.
    EXPECT_EQ(log, (QStringList{"print " + impresso, "open " + visto}));
    EXPECT_TRUE(QFile::exists(so));
    routines::setShellService(std::make_unique<Shell>(log, false));
    // The shell's false answer has to surface as an exception; otherwise the user would take an
    // unprinted slip for a printed one.
    EXPECT_THROW(b.Imprimir(), EBoleto);
    EXPECT_THROW(b.Visualizar(), EBoleto);
    routines::setShellService(std::move(anterior));
}

// The words of the PDF with their boxes in millimetres, as pdftotext places them.
struct Palavra {
    QString texto;
    QRectF caixa;
};
std::vector<Palavra> palavras(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    // If the program fails, the output is empty and so is the list. The caller then stops at its
    // check that the instruction area was found.
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The text is taken as the HTML writes it, with entities left undecoded, so a word containing
    // an ampersand would not compare equal to its source.
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Palavra> l;
    // The boxes come in points, 72 to the inch, so 72 points become 25.4 mm.
    const double mm = 25.4 / 72.0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        l.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                                           QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm))});
    }
    return l;
}

TEST(BoletoPdf, LongInstructionsWrapInsideTheirColumnAndAllOfThemPrint) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext missing";
    const QString longa = QString::fromUtf8(
        "Após o vencimento cobrar multa de 2,00% e juros de mora de 0,33% ao dia; não receber após 30 dias do "
        "vencimento; em caso de dúvida ligar para o setor financeiro do Frigorífico Vale Verde (34) 3222-0000");
    // Doubled in the second case, this makes 140 letters without a space, so the wrapping has to
    // break inside a word.
    const QString palavraLonga = QString(70, QLatin1Char('X'));
    struct Caso {
        const char* quem;
        QStringList instrucoes;
    };
    const Caso casos[] = {
        {"one long", {longa, "Sujeito a protesto apos 03 dias do vencimento"}},
        {"a word wider than the column", {palavraLonga + palavraLonga}},
        {"six long ones take the small type", QStringList(6, longa)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quem);
        TgbTitulo b;
        bradesco(b);
        b.Instrucoes = c.instrucoes;
        const auto ws = palavras(b.GerarPDF("X", "M"));
        // The instruction area: below "Instruções", above the payer, left of the value boxes.
        double topo = 0, base = 0;
        for (const Palavra& w : ws) {
            if (w.texto == QString::fromUtf8("Instruções")) topo = w.caixa.bottom();
            // The word also occurs in "Recibo do Pagador"; the 150 mm bound keeps only what stands
            // in the lower half of the 297 mm page.
            if (w.texto == "Pagador" && w.caixa.top() > 150) base = w.caixa.top();
        }
        // Without both limits the loop below would collect the wrong words or none, so the case
        // stops here.
        ASSERT_GT(topo, 150);
        ASSERT_GT(base, topo);
        QString impresso;
        for (const Palavra& w : ws) {
            // Words that start right of 149 mm belong to the value boxes. What starts left of that
            // has to end by 149.5 mm, which is how an overlong line is caught.
            if (w.caixa.top() < topo || w.caixa.bottom() > base || w.caixa.left() > 149) continue;
            EXPECT_LE(w.caixa.right(), 149.5) << w.texto.toStdString();
            // Joined without spaces, and the expected text is stripped of them as well, because
            // wrapping may split a line or a long word at any point. What remains comparable is
            // the sequence of characters, so a lost, repeated or misplaced line still shows.
            impresso += w.texto;
        }
        QString esperado;
        for (const QString& i : c.instrucoes) esperado += QString(i).remove(QLatin1Char(' '));
        // Every character of every instruction printed, in order.
        EXPECT_EQ(impresso.toStdString(), esperado.toStdString());
        // The value boxes keep their captions whole.
        int deducoes = 0;
        for (const Palavra& w : ws)
            if (w.texto == QString::fromUtf8("Deduções") && w.caixa.left() > 150) ++deducoes;
        EXPECT_EQ(deducoes, 1);
    }
}

}  // namespace
}  // namespace boletos_test
