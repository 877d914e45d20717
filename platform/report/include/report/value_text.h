#pragma once
// Values as report text, with the dataset layer's display formats
// ("#,0.00;-#,0.00", "dd/mm/yyyy hh:nn") and its Brazilian separators.

#include <QString>
#include <QVariant>

namespace report {

// Null gives ""; numbers go through FormatFloat (whole numbers without a
// format as they are); dates and times through FormatDateTime (without a
// format: the short date, with the time when it is not midnight).
QString formatValue(const QVariant& value, const QString& format = {});

}  // namespace report
