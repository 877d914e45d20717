#pragma once
// Selection lists: a screen clears its key of KARVO.CLAUSULA_IN, adds the
// chosen values and then runs queries that select the values of that key.

#include <QVariant>

void LimpaClausulaIn(int chave);
// Numbers (16- and 32-bit integers, bytes, single and double) go to NUMERO,
// dates to DATA, texts to CARACTER; any other type raises
// "Tipo de dado inválido!" before anything is written.
void InsereClausulaIn(int chave, const QVariant& valor);
