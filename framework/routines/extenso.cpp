/*
 * Turns a day number into Portuguese words through a fixed table.
 */
#include "framework/routines/extenso.h"

QString DiaExtenso(int dia) {
    static const char* const dias[] = {
        "Um",           "Dois",         "Três",         "Quatro",         "Cinco",
        "Seis",         "Sete",         "Oito",         "Nove",           "Dez",
        "Onze",         "Doze",         "Treze",        "Quatorze",       "Quinze",
        "Dezesseis",    "Dezessete",    "Dezoito",      "Dezenove",       "Vinte",
        "Vinte e Um",   "Vinte e Dois", "Vinte e Três", "Vinte e Quatro", "Vinte e Cinco",
        "Vinte e Seis", "Vinte e Sete", "Vinte e Oito", "Vinte e Nove",   "Trinta",
        "Trinta e Um"};
    // The range test guards the index, which is one less than the day: 21 reads dias[20], "Vinte e
    // Um". The accented names need the UTF-8 conversion.
    return dia >= 1 && dia <= 31 ? QString::fromUtf8(dias[dia - 1]) : QString();
}
