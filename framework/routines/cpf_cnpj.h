#pragma once
// Check digits of the Brazilian taxpayer numbers: CPF (11 digits, persons)
// and CNPJ (14 digits, companies). Punctuation is ignored ("123.456.789-09",
// "11.222.333/0001-81"); any other character, a wrong length or a number of
// one repeated digit is invalid.

#include <QString>

bool CPFValido(const QString& numero);
bool CNPJValido(const QString& numero);
