// Display formats of numbers and dates, with the Brazilian separators.
#include "report/format.h"

#include <gtest/gtest.h>

using namespace report;

TEST(ReportFormat, FloatFormats) {
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
        {"#,0.00;-#,0.00", -9150, "-9.150,00"},
        {"#,0.00;-#,0.00", 0.005, "0,01"},      // half away from zero, on the decimal text
        {"#,0.00;-#,0.00", 1.005, "1,01"},
        {"#,0.00;-#,0.00", -0.001, "0,00"},      // no negative zero
        {"#,0;-#,0", 1500.5, "1.501"},
        {"#,0.000;-#,0.000", 4500, "4.500,000"},
        {"#,##0.000", 12.3456, "12,346"},
        {"##,###,##0.00", 99.9, "99,90"},
        {"0.0#", 2.5, "2,5"},
        {"0.0#", 2.567, "2,57"},
        {"#.##", 0.5, ",5"},
        {"000", 7, "007"},
        {"#,0.00;(#,0.00);\"zero\"", -3, "(3,00)"},
        {"#,0.00;(#,0.00);\"zero\"", 0, "zero"},
        {"\"R$ \"#,0.00", 10, "R$ 10,00"},
        {"0.00 kg", 3.14159, "3,14 kg"},
        {"", 1234.5, "1234,5"},
        {"#,0.00", 999.995, "1.000,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(c.format, c.value), QString::fromUtf8(c.expected)) << c.format << " " << c.value;
}

TEST(ReportFormat, DateFormatsAndValues) {
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(formatDateTime("dd/mm/yyyy hh:nn:ss", t), "05/03/2024 14:07:09");
    EXPECT_EQ(formatDateTime("d/m/yy", t), "5/3/24");
    EXPECT_EQ(formatDateTime("hh:mm", t), "14:07");  // mm after hh is minutes
    EXPECT_EQ(formatDateTime("dd 'de' mmmm", t), "05 de março");
    EXPECT_EQ(formatDateTime("c", t), "05/03/2024 14:07:09");
    EXPECT_EQ(formatDateTime("c", QDate(2024, 3, 5).startOfDay()), "05/03/2024");

    EXPECT_EQ(formatValue(QVariant()), "");
    EXPECT_EQ(formatValue(QDate(2024, 12, 31)), "31/12/2024");
    EXPECT_EQ(formatValue(42), "42");
    EXPECT_EQ(formatValue(42, "#,0.00"), "42,00");
    EXPECT_EQ(formatValue(2.5), "2,5");
    EXPECT_EQ(formatValue(QString("12,5")), "12,5");

    FormatSettings us;
    us.decimalSeparator = u'.';
    us.thousandSeparator = u',';
    const FormatSettings saved = formatSettings();
    setFormatSettings(us);
    EXPECT_EQ(formatFloat("#,0.00", 1234.5), "1,234.50");
    setFormatSettings(saved);
}
