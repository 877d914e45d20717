/*
 * Validates CPF and CNPJ numbers by reducing the text to digits, testing length and repetition,
 * then recomputing both check digits. The second check digit also covers the first.
 */
#include "framework/routines/cpf_cnpj.h"

#include <vector>

namespace {

// The digits of the number when every other character is punctuation; empty otherwise.
std::vector<int> digitos(const QString& numero) {
    std::vector<int> d;
    for (QChar c : numero) {
        // Digits of other scripts also satisfy isDigit, but subtracting '0' from them would give
        // values outside 0 to 9.
        if (c.isDigit() && c.unicode() < 128) d.push_back(c.unicode() - '0');
        else if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && c != QLatin1Char(' '))
            return {};
    }
    return d;
}

bool repetido(const std::vector<int>& d) {
    for (int x : d)
        if (x != d.front()) return false;
    return true;
}

// Modulo 11 over the first n digits with the weights in order.
int digito(const std::vector<int>& d, const std::vector<int>& pesos) {
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i) soma += d[i] * pesos[i];
    // For 123.456.789-09 the first sum is 210, remainder 1, digit 0; the second is 255, remainder
    // 2, digit 9.
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

bool CPFValido(const QString& numero) {
    const std::vector<int> d = digitos(numero);
    // The length test comes first, so the fixed indexes below exist. Repetition needs its own
    // test: 111.111.111-11 has correct check digits.
    if (d.size() != 11 || repetido(d)) return false;
    return digito(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[9] && digito(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[10];
}

bool CNPJValido(const QString& numero) {
    const std::vector<int> d = digitos(numero);
    if (d.size() != 14 || repetido(d)) return false;
    return digito(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[12] &&
           digito(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[13];
}
