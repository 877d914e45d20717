// Values as report text: each kind of value reaches the right format.
#include "report/value_text.h"

#include <QDateTime>

#include <gtest/gtest.h>

using report::formatValue;

TEST(ReportFormat, ValuesByKind) {
    struct Case {
        QVariant value;
        const char* format;
        const char* expected;
    };
    // The format strings take the comma for thousands and the dot for decimals, while the expected
    // texts are Brazilian: 1234567.891 rounds to "1.234.567,89". With an empty format the kind of
    // value decides: a date and time at midnight prints the date alone, and a plain time prints
    // its seconds too.
    const Case cases[] = {
        {QVariant(), "#,0.00", ""},
        {1234567.891, "#,0.00;-#,0.00", "1.234.567,89"},
        {-9150.0, "#,0.00;-#,0.00", "-9.150,00"},
        {2.5, "", "2,5"},
        {42, "", "42"},
        {qint64(1500), "#,0.00", "1.500,00"},
        {QDate(2024, 12, 31), "", "31/12/2024"},
        {QDate(2024, 3, 5), "dd 'de' mmmm", "05 de março"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "", "05/03/2024 14:07:09"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "", "05/03/2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7)), "hh:mm", "14:07"},
        {QTime(8, 5), "", "08:05:00"},
        {QString("12,5"), "#,0.00", "12,5"},  // text stays text
    };
    // The expected texts are decoded as UTF-8 because "março" holds a non-ASCII letter.
    for (const Case& c : cases)
        EXPECT_EQ(formatValue(c.value, c.format), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " " << c.format;
}
