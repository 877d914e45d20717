/*
 * Covers the way from values to text and back with Brazilian separators. The first tests call the
 * number and date functions directly with tables of cases. The last opens a query and checks that
 * its fields apply the same rules through display masks, edit masks and typed text, with error
 * messages in the chosen language.
 */
#include "tests/data/fixture.h"

#include "data/messages.h"

using namespace data_test;

namespace {

struct FloatCase {
    double value;
    const char* mask;
    const char* expected;
};

// Masks write a comma for thousands and a point for decimals, and the result swaps them. Rounding
// goes by the decimal digits: 2.675 is held in binary as slightly less, yet gives 2,68. The
// section is chosen after rounding, so 0.001 under "0.00;-0.00;-" counts as zero and prints "-".
// An empty negative section falls back to the first one with a minus sign.
TEST(DataFormat, FloatMasksWithBrazilianSeparators) {
    const FloatCase cases[] = {
        {1234567.891, "##,###,##0.00", "1.234.567,89"},
        {0, "##,###,##0.00", "0,00"},
        {-1234.5, "##,###,##0.00", "-1.234,50"},
        {0.5, "#,##0.000", "0,500"},
        {1234.5678, "#,##0.000", "1.234,568"},
        {999.999, "#,##0.00", "1.000,00"},
        {1234567, "#,##0", "1.234.567"},
        {1234567, "0", "1234567"},
        {1234, "000000", "001234"},
        // half away from zero on the decimal digits
        {2.675, "0.00", "2,68"},
        {1.005, "0.00", "1,01"},
        {-2.5, "0", "-3"},
        {-0.004, "0.00", "0,00"},
        // on 15 significant digits, whether or not the value has a shorter exact text
        {0.1 + 0.2, "0.000000000000000", "0,300000000000000"},
        {1e15 + 5, "0", "1000000000000010"},
        {123456.785, "#,##0.00", "123.456,79"},
        {0.285, "0.00", "0,29"},
        {999999999999999.0, "#,##0", "999.999.999.999.999"},
        {123.4567890123456, "0.0000000000000", "123,4567890123460"},
        {1e-20, "0.0E+00", "1,0E-20"},
        // optional decimals
        {1.5, "0.##", "1,5"},
        {3, "0.##", "3"},
        {0.5, "#.##", ",5"},
        // literals
        {12.5, "0.00%", "12,50%"},
        {5, "'R$ '#,##0.00", "R$ 5,00"},
        {-5, "'R$ '#,##0.00", "-R$ 5,00"},
        {7, "0 \"kg\"", "7 kg"},
        // sections: positive;negative;zero
        {1234.5, "#,##0.00;(#,##0.00)", "1.234,50"},
        {-1234.5, "#,##0.00;(#,##0.00)", "(1.234,50)"},
        {0, "#,##0.00;(#,##0.00);Zero", "Zero"},
        {-5, "0.00;;Zero", "-5,00"},
        {0.001, "0.00;-0.00;-", "-"},
        // exponent
        {1234.5, "0.00E+00", "1,23E+03"},
        {0.00012, "0.0E-0", "1,2E-4"},
        // general format without a mask
        {1234.5, "", "1234,5"},
        {-0.25, "", "-0,25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
            << c.value << " with " << c.mask;
}

TEST(DataFormat, DateMasks) {
    // Day, month, minute and second have one digit, so padded and unpadded masks give different
    // text.
    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", dt), "05/03/2024 14:07:09");
    EXPECT_EQ(FormatDateTime("d/m/yy", dt), "5/3/24");
    EXPECT_EQ(FormatDateTime("hh:mm", dt), "14:07");  // m after h is minutes
    EXPECT_EQ(FormatDateTime("mmmm 'de' yyyy", dt), "março de 2024");
    // Without a mask, a time of midnight is left out.
    EXPECT_EQ(FormatDateTime("", QDateTime(QDate(2024, 3, 5), QTime(0, 0))), "05/03/2024");
    EXPECT_EQ(FormatDateTime("c", dt), "05/03/2024 14:07:09");
}

TEST(DataFormat, TypedNumbersAndDates) {
    // A point is accepted just as a thousands separator, with three digits after it. That is why
    // "1.234,50" is read as 1234.5 while "1.5" and "12.34,5" are refused rather than guessed at.
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1234,5", true, 1234.5}, {"1.234,50", true, 1234.5},
                 {" -0,25 ", true, -0.25}, {"1.234.567", true, 1234567},
                 {",5", true, 0.5},        {"1.5", false, 0},
                 {"12.34,5", false, 0},    {"1,2,3", false, 0},
                 {"abc", false, 0},        {"", false, 0}};
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(data::tryStrToFloat(QString::fromUtf8(c.text), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    QDateTime dt;
    ASSERT_TRUE(data::tryStrToDateTime("25/12/2024 08:30", dt));
    EXPECT_EQ(dt, QDateTime(QDate(2024, 12, 25), QTime(8, 30)));
    // A day that does not exist is refused, not carried over into March.
    EXPECT_FALSE(data::tryStrToDateTime("31/02/2024", dt));
}

class DataFieldText : public DataTest {};

TEST_F(DataFieldText, DisplayAndEditTextFollowTheFieldsMasks) {
    fillClients(1);
    TQuery* q = query("SELECT CODIGO, NOME, LIMITE, CADASTRO FROM CLIENTE");
    q->setCachedUpdates(true);
    q->Open();
    TField* limite = q->FieldByName("LIMITE");
    TField* cadastro = q->FieldByName("CADASTRO");
    TField* nome = q->FieldByName("NOME");
    q->Edit();
    limite->setAsFloat(1234.5);
    limite->setDisplayFormat("##,###,##0.00");
    EXPECT_EQ(limite->DisplayText(), "1.234,50");
    // Text is what the user edits. Without an edit mask it uses the general format and ignores the
    // display mask.
    EXPECT_EQ(limite->Text(), "1234,5");
    limite->setEditFormat("0.00");
    EXPECT_EQ(limite->Text(), "1234,50");
    EXPECT_EQ(limite->Alignment(), taRightJustify);

    limite->setText("9.876,25");
    EXPECT_DOUBLE_EQ(limite->AsFloat(), 9876.25);
    try {
        limite->setText("1.5");
        FAIL() << "ambiguous number accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "'1.5' não é um valor numérico válido para o campo 'LIMITE'");
    }
    // The messages speak the session's language.
    struct Caso {
        int idioma;
        const char* inteiro;
        const char* numero;
    };
    const Caso casos[] = {
        {2, "'abc' no es un valor entero válido para el campo 'CODIGO'", "'x' no es un valor numérico válido"},
        {3, "'abc' is not a valid integer value for field 'CODIGO'", "'x' is not a valid floating point value"},
        {1, "'abc' não é um valor inteiro válido para o campo 'CODIGO'", "'x' não é um valor numérico válido"},
    };
    for (const Caso& c : casos) {
        // The language is a setting shared by the whole process. Portuguese comes last in the
        // table, so it is the one left in force for whatever runs next.
        data::setMessageLanguage(c.idioma);
        try {
            q->FieldByName("CODIGO")->setText("abc");
            ADD_FAILURE() << "letters accepted";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.inteiro);
        }
        try {
            // No field is involved in this conversion, so its message names the value alone.
            data::variantToFloat(QStringLiteral("x"));
            ADD_FAILURE() << "letters accepted";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.numero);
        }
    }
    // Neither the refused "1.5" nor the errors on CODIGO have changed the value set before them.
    EXPECT_DOUBLE_EQ(limite->AsFloat(), 9876.25);
    EXPECT_THROW(q->FieldByName("CODIGO")->setText("12a"), EDatabaseError);

    cadastro->setAsString("25/12/2024");
    EXPECT_EQ(cadastro->AsDateTime(), QDateTime(QDate(2024, 12, 25), QTime(0, 0)));
    cadastro->setAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    cadastro->setDisplayFormat("dd/mm/yyyy hh:nn");
    EXPECT_EQ(cadastro->DisplayText(), "05/03/2024 14:07");
    // AsString ignores the display mask and includes the seconds.
    EXPECT_EQ(cadastro->AsString(), "05/03/2024 14:07:00");

    // The column is VARCHAR2(40), so the 50 characters are cut to 40.
    nome->setAsString(QString(50, QLatin1Char('x')));
    EXPECT_EQ(nome->AsString().size(), 40);
    // An empty string is stored as null, as Oracle does.
    nome->setAsString("");
    EXPECT_TRUE(nome->IsNull());
    // The flag is true for DisplayText and false for Text. AsString does not go through this
    // handler, so it can be read here for the raw value.
    nome->OnGetText = [](TField* f, QString& text, bool display) { text = display ? "<" + f->AsString() + ">" : "e"; };
    nome->setAsString("Ana");
    EXPECT_EQ(nome->DisplayText(), "<Ana>");
    EXPECT_EQ(nome->Text(), "e");
}

}  // namespace
