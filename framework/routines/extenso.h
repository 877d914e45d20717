#pragma once
// An amount of money in words, as the financial documents and receipts print it
// (TExtenso, the rule the database's KARVO.EXTENSO shares), and a day in words.

#include "packages/karvo/extenso.h"

#include <QString>

// The day of the month in words, "Um" to "Trinta e Um" for 1 to 31; empty outside them.
QString DiaExtenso(int dia);
