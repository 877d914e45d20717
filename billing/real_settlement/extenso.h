#pragma once
// Amounts and days in words, as the financial documents print them.

#include <QString>

// An amount of money in Portuguese words: "mil e quinhentos reais",
// "dois reais e cinquenta centavos", "um centavo".
class TExtenso {
public:
    QString moedaSingular = QStringLiteral("real");
    QString moedaPlural = QStringLiteral("reais");
    QString centavoSingular = QStringLiteral("centavo");
    QString centavoPlural = QStringLiteral("centavos");

    QString Extenso(double valor) const;
};

namespace billing::real {
// "Um" to "Trinta e Um" for the days 1 to 31; empty outside them.
QString DiaExtenso(int dia);
}  // namespace billing::real
