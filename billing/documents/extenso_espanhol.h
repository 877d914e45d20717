#pragma once
// Amounts in Spanish words, and the database functions KARVO.EXTENSO and
// KARVO.EXTENSO_ESPANHOL (value, currency index) over both languages.

#include <QString>

namespace billing::documentos {

struct Moeda {
    QString singular, plural, centavoSingular, centavoPlural;
};

// "mil quinientos guaraníes", "un real con cincuenta centavos".
QString extensoEspanhol(double valor, const Moeda& moeda);

// Registers the two database functions (once; later calls do nothing).
void registraFuncoesExtenso();

}  // namespace billing::documentos
