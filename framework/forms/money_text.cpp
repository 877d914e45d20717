/*
 * Formats with a fixed Brazilian locale, whatever the system's own is.
 */
#include "framework/forms/money_text.h"

#include <QLocale>

namespace fw {

QString moneyText(double value) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', 2); }

}  // namespace fw
