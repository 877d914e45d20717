#pragma once
// The tables of a coupon's TX2: the ICMS code lists that decide which tax
// lines an item writes, the card-brand codes of the payments, and the line
// writer of a row of named values.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace edoc::pdv {

// ORIG, CST, BC (also the totals' base), STI (the items' ST), ST (the
// totals' ST), DES, MOT, RED, SN and SNC.
enum class ListaICMS { ORIG, CST, BC, STI, ST, DES, MOT, RED, SN, SNC };
// Whether the three-character `ICMS_CST` is in the list.
bool cstEm(ListaICMS lista, const QString& cst);

// The card-brand code of an operator's or card's name: the first pattern of
// the table that the upper-cased name matches ("HIPERCARD" gives "07"), "99" without one.
QString bandeiraCartao(const QString& nome);

// A row of named values, in order; a null or empty value writes no line.
using CamposTX2 = QList<QPair<QString, QVariant>>;
// One line NAME=value per value, the name upper-cased, the value flattened
// to one trimmed line (a single blank writes the name with an empty value).
void escreverCamposTX2(QStringList& lista, const CamposTX2& campos);

}  // namespace edoc::pdv
