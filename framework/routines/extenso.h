#pragma once
// A day in words, as the documents print their dates (amounts in words are
// the stored routines' rule, packages/karvo/extenso.h).

#include <QString>

// The day of the month in words, "Um" to "Trinta e Um" for 1 to 31; empty outside them.
QString DiaExtenso(int dia);
