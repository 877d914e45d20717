#pragma once
// An amount of money in words, as the financial documents and receipts print it.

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

// The day of the month in words, "Um" to "Trinta e Um" for 1 to 31; empty outside them.
QString DiaExtenso(int dia);
