/*
 * Supplies slip tests with their input and checks their output. A case is looked up by name with
 * caso; linhaDe and contextoDe turn it into the title's row and the surrounding data, while the
 * remaining strings of the case are the results to expect. On a page already laid out, leBarras
 * gets the digits back from the drawn bars alone, and confere compares its text with the file kept
 * for it.
 */
#pragma once
// Slips of every laid-out bank filled from a title's row, the bars of a
// laid-out slip read back into digits, and the slip pages compared with
// golden texts kept with the tests (KARVO_GOLDEN_UPDATE=1 rewrites them and
// writes each slip's PDF beside its text).

#include "tests/support/host_fixture.h"
#include "tests/support/paths.h"
#include "tests/support/texto_pdf.h"

#include "receivables/slips/preenche_boleto.h"

#include <report/devices.h>
#include <report/page.h>

#include <QFile>
#include <QVariantMap>

#include <algorithm>

namespace boletos_test {

using namespace receivables::slips;

// One case of the table: the bank's columns over the common ones, and the
// figures worked out by hand.
struct Caso {
    // The key caso searches by, also the name shown when it is not found. A suffix tells variants
    // of one bank apart.
    const char* nome;
    QVariantMap linha;  // columns that differ from the common row
    // Both go into the branch record and not into the title's row. The digit is empty for banks
    // whose case has none.
    QString agencia, digitoAgencia;
    // The number as the bank data holds it, without padding or check digit; nossoNumeroImpresso is
    // the same number as printed. For 033, 1234 becomes 000000001234-3.
    QString nossoNumero;
    // Reading 001-7 from the left: bank 001, currency 9, check digit 4, due date 1387, amount
    // 0000185075, then the bank's own 25 digits. The factor 1387 is 1000 plus the 387 days from 22
    // February 2025 to 16 March 2026.
    const char* codigo;  // 44 digits
    // The same digits in another order, with a check digit closing each of the first three groups.
    // For 001-7 the groups are 0019000009, 01234567004 and 00000089177, then the overall digit 4
    // and 13870000185075.
    const char* linhaDigitavel;  // 47 digits
    const char* nossoNumeroImpresso;
};

// Built anew on each call, so a caller may change its copy. The due date and the amount feed every
// expected code in the table: changing either means working out all the codes and lines again.
inline QVariantMap linhaComum() {
    // A QDateTime given an empty QTime stands at midnight, so the dates carry no time of day. The
    // fine agrees with the amount: 2 percent of 1850.75 is 37.02 after rounding.
    return {{"SEQUENCIAL_TITULO_RECEBER", 990001},
            {"DATA_EMISSAO", QDateTime(QDate(2026, 3, 2), QTime())},
            {"DATA_VENCIMENTO", QDateTime(QDate(2026, 3, 16), QTime())},
            {"VALOR", 1850.75},
            {"NUMERO_TITULO", "RC-7001/01"},
            {"NOME_CLIENTE", "Agropecuária Boa Vista Ltda"},
            {"TIPO_INSCRICAO", "J"},
            {"CNPJ_CLIENTE", "12345678000195"},
            {"ENDERECO", "Rua das Palmeiras 120"},
            {"BAIRRO", "Centro"},
            {"CEP", "78700000"},
            {"CIDADE", "Rondonópolis"},
            {"UF", "MT"},
            {"COBRANCA_REGISTRADA", 1},
            {"TIPO_IDENTIFICADOR_BOLETO", 4},
            {"ESPECIE_BOLETO", "DM"},
            {"ACEITE_COBRANCA", "N"},
            {"CIP", "000"},
            {"MULTA", 2},
            {"VALOR_MULTA", 37.02},
            {"DIAS_PROTESTO", 5},
            {"MORA_DIARIA", 0.62},
            {"PARCELA", "001"},
            {"CODIGO_CLIENTE_REPRESENTANTE", "5001/12"},
            {"TIPO_COBRANCA_CARTEIRA", 0}};
}

// The pairs of variants differ in the length of the company's code. With six digits, 001-6 prints
// 123456, 00089 and a check digit; with seven, 001-7 prints 1234567 and 0000000089 without one.
// The cases 107 and 741 expect codes that start with 237, not with their own number. In 399-CNR
// the due date also enters the bank's digits as 0756: day 075 of the year, then the last figure of
// 2026.
inline const std::vector<Caso>& casos() {
    // Built on the first call and kept until the program ends, so the references handed out by
    // caso stay valid. An entry's position does not matter, as cases are found by name.
    static const std::vector<Caso> c{
        {"001-7", {{"CODIGO_BANCO", 1}, {"CODIGO_EMPRESA_BANCO", "1234567"}, {"CARTEIRA_IMPRESSAO", "17"},
                   {"CONTA_CORRENTE_DEFAULT", "12345"}, {"DIGITO_CONTA_CORRENTE_DEFAULT", "6"}},
         "3074", "0", "89", "00194138700001850750000001234567000000008917",
         "00190000090123456700400000089177413870000185075", "12345670000000089"},
        {"001-6", {{"CODIGO_BANCO", 1}, {"CODIGO_EMPRESA_BANCO", "123456"}, {"CARTEIRA_IMPRESSAO", "18"},
                   {"CONTA_CORRENTE_DEFAULT", "12345"}, {"DIGITO_CONTA_CORRENTE_DEFAULT", "6"}},
         "3074", "0", "89", "00192138700001850751234560008930740001234518",
         "00191234546000893074900012345187213870000185075", "12345600089-0"},
        {"033", {{"CODIGO_BANCO", 33}, {"CODIGO_CEDENTE", "1234567"}, {"CARTEIRA_IMPRESSAO", "101"},
                 {"CONTA_CORRENTE_DEFAULT", "13000123"}, {"DIGITO_CONTA_CORRENTE_DEFAULT", "4"}},
         "4042", "", "1234", "03396138700001850759123456700000000123430101",
         "03399123475670000000501234301016613870000185075", "000000001234-3"},
        {"104", {{"CODIGO_BANCO", 104}, {"CODIGO_CEDENTE", "123456"}, {"CARTEIRA_IMPRESSAO", "14"},
                 {"CONTA_CORRENTE_DEFAULT", "345"}, {"DIGITO_CONTA_CORRENTE_DEFAULT", "2"}},
         "1565", "", "12345", "10499138700001850751234560000100040000123450",
         "10491234566000010004400001234509913870000185075", "14000000000012345-0"},
        {"104-7", {{"CODIGO_BANCO", 104}, {"CODIGO_CEDENTE", "1234567"}, {"CARTEIRA_IMPRESSAO", "14"},
                   {"CONTA_CORRENTE_DEFAULT", "345"}, {"DIGITO_CONTA_CORRENTE_DEFAULT", "2"}},
         "1565", "", "12345", "10493138700001850751234567000100040000123450",
         "10491234566700010004900001234509313870000185075", "14000000000012345-0"},
        {"237", {{"CODIGO_BANCO", 237}, {"CODIGO_CEDENTE", "403005"}, {"DIGITO_CEDENTE", "2"},
                 {"CARTEIRA_IMPRESSAO", "09"}, {"CONTA_CORRENTE_DEFAULT", "0403005"},
                 {"DIGITO_CONTA_CORRENTE_DEFAULT", "2"}},
         "1172", "0", "75896452", "23796138700001850751172090007589645204030050",
         "23791172099000758964252040300502613870000185075", "09/00075896452-6"},
        {"107", {{"CODIGO_BANCO", 107}, {"CODIGO_CEDENTE", "403005"}, {"DIGITO_CEDENTE", "2"},
                 {"CARTEIRA_IMPRESSAO", "09"}, {"CONTA_CORRENTE_DEFAULT", "0403005"},
                 {"DIGITO_CONTA_CORRENTE_DEFAULT", "2"}},
         "1172", "0", "75896452", "23796138700001850751172090007589645204030050",
         "23791172099000758964252040300502613870000185075", "09/00075896452-6"},
        {"741", {{"CODIGO_BANCO", 741}, {"CODIGO_CEDENTE", "403005"}, {"DIGITO_CEDENTE", "2"},
                 {"CARTEIRA_IMPRESSAO", "09"}, {"CONTA_CORRENTE_DEFAULT", "0403005"},
                 {"DIGITO_CONTA_CORRENTE_DEFAULT", "2"}},
         "1172", "0", "75896452", "23791138700001850751172190007589645204030050",
         "23791172179000758964252040300502113870000185075", "19/00075896452-4"},
        {"341", {{"CODIGO_BANCO", 341}, {"CARTEIRA_IMPRESSAO", "109"}, {"CONTA_CORRENTE_DEFAULT", "72192"},
                 {"DIGITO_CONTA_CORRENTE_DEFAULT", "3"}},
         "0057", "", "12345678", "34191138700001850751091234567880057721920000",
         "34191091233456788005877219200001113870000185075", "109/12345678-8"},
        {"756", {{"CODIGO_BANCO", 756}, {"CODIGO_CEDENTE", "417270"}, {"CARTEIRA_IMPRESSAO", "1"},
                 {"CONTA_CORRENTE_DEFAULT", "417270"}, {"DIGITO_CONTA_CORRENTE_DEFAULT", "1"}},
         "4327", "", "17", "75696138700001850751432701041727000000170001",
         "75691432790104172700700001700012613870000185075", "0000017-0"},
        {"707", {{"CODIGO_BANCO", 707}, {"CODIGO_CEDENTE_DAYCOVAL", 7012345}, {"DIGITO_CEDENTE_DAYCOVAL", "8"},
                 {"OPERACAO_DAYCOVAL", "7012345"}, {"CARTEIRA_IMPRESSAO", "121"},
                 {"CONTA_CORRENTE_DEFAULT", "7012345"}, {"DIGITO_CONTA_CORRENTE_DEFAULT", "8"}},
         "0001", "", "456", "70797138700001850750001121701234500000004567",
         "70790001182170123450800000045674713870000185075", "0000000456-7"},
        {"224", {{"CODIGO_BANCO", 224}, {"CODIGO_CEDENTE", "2240123"}, {"OPERACAO_DAYCOVAL", "7012345"},
                 {"CARTEIRA_IMPRESSAO", "121"}, {"CONTA_CORRENTE_DEFAULT", "2240123"}},
         "0001", "", "456", "22495138700001850750001121701234500000004567",
         "22490001142170123450800000045674513870000185075", "0000000456-7"},
        {"246", {{"CODIGO_BANCO", 246}, {"CODIGO_CEDENTE", "2460123"}, {"CODIGO_CONVENIO_PAGAMENTO", "7012345"},
                 {"CARTEIRA_IMPRESSAO", "121"}, {"CONTA_CORRENTE_DEFAULT", "2460123"}},
         "0001", "", "456", "24696138700001850750001121701234500000004567",
         "24690001172170123450800000045674613870000185075", "0000000456-7"},
        {"643", {{"CODIGO_BANCO", 643}, {"CODIGO_CEDENTE", "6430123"}, {"CODIGO_CONVENIO_PAGAMENTO", "7012345"},
                 {"CARTEIRA_IMPRESSAO", "121"}, {"CONTA_CORRENTE_DEFAULT", "6430123"}},
         "0001", "", "456", "64397138700001850750001121701234500000004567",
         "64390001152170123450800000045674713870000185075", "0000000456-7"},
        {"604", {{"CODIGO_BANCO", 604}, {"CODIGO_CEDENTE", "6040123"}, {"CODIGO_EMPRESA_BANCO", "7012345"},
                 {"NOME_BENEFICIARIO", "Vale Verde Cobrança Ltda"}, {"CARTEIRA_IMPRESSAO", "121"},
                 {"CONTA_CORRENTE_DEFAULT", "6040123"}},
         "0001", "", "456", "60496138700001850750001121701234500000004567",
         "60490001172170123450800000045674613870000185075", "0000000456-7"},
        {"453", {{"CODIGO_BANCO", 453}, {"IDENTIFICACAO_EMPRESA_COBRANCA", "00000212345671"},
                 {"CONTA_CORRENTE_DEFAULT", "4530123"}},
         "0019", "", "789", "45396138700001850750212345671001900000007897",
         "45390212304567100190200000078972613870000185075", "0000000789-7"},
        {"399", {{"CODIGO_BANCO", 399}, {"CONTA_CORRENTE_DEFAULT", "1234567"}},
         "1234", "", "1234567", "39999138700001850750001234567412341234567001",
         "39990001223456741234012345670017913870000185075", "0001234567-4"},
        {"399-CNR", {{"CODIGO_BANCO", 399}, {"COBRANCA_REGISTRADA", 0}, {"CODIGO_CEDENTE", "3903125"},
                     {"VENCIMENTO_JULIANO", "0756"}, {"ENDERECO_CEDENTE", "Rodovia MT-130, km 12"},
                     {"COMPLEMENTO_CEDENTE", "78700-000 Rondonópolis MT"}, {"CONTA_CORRENTE_DEFAULT", "1234567"}},
         "1234", "", "1234567", "39991138700001850753903125000000123456707562",
         "39993903172500000012234567075626113870000185075", "0000001234567"},
        {"422", {{"CODIGO_BANCO", 422}, {"CARTEIRA_IMPRESSAO", "1"}, {"CONTA_CORRENTE_DEFAULT", "00012345"},
                 {"DIGITO_CONTA_CORRENTE_DEFAULT", "6"}},
         "0240", "0", "1234", "42299138700001850757024000001234560000123432",
         "42297024040000123456600001234327913870000185075", "00001234-3"},
    };
    return c;
}

inline const Caso& caso(const char* nome) {
    // Names are expected to be unique; with two alike, the first one in the table is returned.
    for (const Caso& c : casos())
        if (qstrcmp(c.nome, nome) == 0) return c;
    // A misspelt name stops the test at once, with the name as the message, instead of running it
    // on some other case.
    throw std::logic_error(nome);
}

inline QVariantMap linhaDe(const Caso& c) {
    QVariantMap l = linhaComum();
    // insert replaces a value already under the same key, so the case wins over the common row. In
    // 399-CNR this turns COBRANCA_REGISTRADA from 1 to 0.
    for (auto it = c.linha.begin(); it != c.linha.end(); ++it) l.insert(it.key(), it.value());
    return l;
}

inline ContextoBoleto contextoDe(const Caso& c) {
    ContextoBoleto ctx;
    // The number goes in through the context and not through the row, so the filling code has to
    // take it from here to reach the expected code.
    ctx.NumeroBoletoTitulo = c.nossoNumero;
    ctx.DadosCedente = Registro::DeMapa({{"CEDENTE", "Frigorífico Vale Verde Ltda"}, {"CGC", "11.222.333/0001-81"},
                                         {"ENDERECO", "Rodovia MT-130, km 12"}, {"CEP", "78700000"},
                                         {"BAIRRO", "Distrito Industrial"}, {"CIDADE", "Rondonópolis"}, {"UF", "MT"}});
    ctx.AgenciaBoleto = Registro::DeMapa({{"CODIGO_AGENCIA_DEFAULT", c.agencia}, {"DIGITO_AGENCIA_DEFAULT", c.digitoAgencia}});
    // The rebate option is given explicitly as 0, so the amount in the codes is the title's full
    // value.
    ctx.Parametros = Registro::DeMapa({{"DESCONTO_ABATIMENTO_BOLETO", 0}});
    return ctx;
}

// The digits of the Interleaved 2 of 5 bars of a page (empty when they do
// not read).
inline QString leBarras(const report::Page& p) {
    std::vector<QRectF> b;
    for (const auto* i : p.byElement("CodigoBarras")) b.push_back(i->rect);
    // The order of the items on the page is not relied on: the code is read from left to right.
    std::sort(b.begin(), b.end(), [](const QRectF& x, const QRectF& y) { return x.left() < y.left(); });
    // Start and stop take two bars each and a pair of digits takes five, so fewer than six cannot
    // hold a code. This also keeps b.front() below from an empty list.
    if (b.size() < 6) return {};
    double estreita = b.front().width();
    // The narrowest bar is the unit of measure, so the reading does not depend on the scale of the
    // page. Bars set it and spaces are compared with it too.
    for (const auto& r : b) estreita = std::min(estreita, r.width());
    // Bar and space widths, alternating, as wide (true) or narrow.
    std::vector<bool> largo;
    for (size_t i = 0; i < b.size(); ++i) {
        largo.push_back(b[i].width() > 1.5 * estreita);
        // A space is the gap between the right edge of one bar and the left edge of the next.
        // QRectF::right() is left plus width, so no unit is lost. The last bar has no space after
        // it, which gives 2n - 1 entries for n bars.
        if (i + 1 < b.size()) largo.push_back(b[i + 1].left() - b[i].right() > 1.5 * estreita);
    }
    // The five widths of the digits 0 to 9, two wide and three narrow in each. The index is the
    // digit itself.
    static const char* padroes[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                      "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    auto digito = [&](size_t inicio, size_t passo) {
        QString p;
        // The step of 2 stays on bars or on spaces, depending on where it starts. For the pair 01,
        // the bars spell nnwwn and the spaces between them wnnnw.
        for (int k = 0; k < 5; ++k) p += largo[inicio + k * passo] ? 'w' : 'n';
        for (int d = 0; d < 10; ++d)
            if (p == QLatin1String(padroes[d])) return QChar('0' + d);
        return QChar('?');
    };
    // The start is narrow four times: bar, space, bar, space. The length is tested first, because
    // the size is unsigned and the subtraction of 3 further down must not wrap round.
    if (largo.size() < 7 || largo[0] || largo[1] || largo[2] || largo[3]) return {};
    QString digitos;
    size_t i = 4;
    // Ten widths make two digits, the first in the bars and the second in the spaces. The last
    // three entries are left for the stop. A full code of 44 digits has 4 + 220 + 3 = 227 widths,
    // from 114 bars.
    for (; i + 10 <= largo.size() - 3; i += 10) digitos += QString(digito(i, 2)) + digito(i + 1, 2);
    // The stop is a wide bar, a narrow space and a narrow bar, and must come right after the last
    // pair. Widths left over that do not fill a pair also end here with an empty result.
    if (i != largo.size() - 3 || !largo[i] || largo[i + 1] || largo[i + 2]) return {};
    // One unreadable digit empties the whole result, so a caller never compares a partly read
    // code.
    return digitos.contains('?') ? QString() : digitos;
}

// The page as text: every text with its place, every bar.
inline QString textoPagina(const report::Page& p) {
    QString t;
    // Items are written in page order, so a golden text also records the order of drawing. Empty
    // texts and items of other kinds leave no line. Positions of texts have one decimal; bars have
    // three, because their widths carry the code. The element and the text are put in by one arg
    // call, so a percent sign in a printed text is not taken for a place to fill.
    for (const auto& i : p.items) {
        if (i.kind == report::PageItem::Kind::Text && !i.text.isEmpty())
            t += QStringLiteral("T %1 %2 %3: %4\n")
                     .arg(i.rect.left(), 0, 'f', 1)
                     .arg(i.rect.top(), 0, 'f', 1)
                     .arg(i.element, i.text);
        else if (i.kind == report::PageItem::Kind::Rectangle)
            t += QStringLiteral("B %1 %2\n").arg(i.rect.left(), 0, 'f', 3).arg(i.rect.width(), 0, 'f', 3);
    }
    return t;
}

inline QString golden(const QString& nome) {
    // Points into the source tree, so an update rewrites the files kept there and not copies
    // beside the built program.
    return karvo_test::sourcePath("/tests/receivables/slips/golden/") + nome;
}

inline void confere(const report::Layout& l, const QString& nome) {
    // Only the first page is compared, and the layout must have one.
    const QString texto = textoPagina(l.pages.at(0));
    QFile f(golden(nome + ".txt"));
    // Just the value 1 counts; an unset variable or one that is not a number reads as 0. Nothing
    // is compared in this mode, so a test passes as long as the file can be written.
    if (qEnvironmentVariableIntValue("KARVO_GOLDEN_UPDATE") == 1) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
        // The whole layout goes into the PDF, for looking at the slip by eye. It is not read back
        // by the comparison.
        report::writePdf(l, golden(nome + ".pdf"));
        return;
    }
    // A case without its golden text fails here with its name, and the assertion leaves confere
    // before anything is read.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    // The file is opened without text translation, so line ends and accents are compared as
    // written. Standard strings let the failure message show both texts.
    EXPECT_EQ(texto.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << nome.toStdString();
}

}  // namespace boletos_test
