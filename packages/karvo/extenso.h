#pragma once
// Amounts of money in words, the rule of KARVO.EXTENSO and
// KARVO.EXTENSO_ESPANHOL and of the documents and receipts that print them.

#include "packages/api.h"

#include <QString>

// An amount of money in Portuguese words: "mil e quinhentos reais",
// "dois reais e cinquenta centavos", "um centavo".
class KARVO_PACKAGES_API TExtenso {
public:
    QString moedaSingular = QStringLiteral("real");
    QString moedaPlural = QStringLiteral("reais");
    QString centavoSingular = QStringLiteral("centavo");
    QString centavoPlural = QStringLiteral("centavos");

    QString Extenso(double valor) const;
};

namespace hostdb::packages {

struct Moeda {
    QString singular, plural, centavoSingular, centavoPlural;
};

// An amount in Spanish words: "mil quinientos guaraníes", "un real con
// cincuenta centavos".
KARVO_PACKAGES_API QString ExtensoEspanhol(double valor, const Moeda& moeda);

}  // namespace hostdb::packages
