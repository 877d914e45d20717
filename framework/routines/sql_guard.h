#pragma once
// Checks of the SQL pieces that look-up routines splice into their texts:
// table, column and key names and conditions come from the calling code, and
// anything that is not a name (or a plain condition) is refused before the
// statement is built. Values always travel as bound parameters.

#include <QString>

#include <stdexcept>

namespace routines {

class EIdentificadorInvalido : public std::invalid_argument {
public:
    explicit EIdentificadorInvalido(const QString& message);
};

// NAME, SCHEMA.NAME or ALIAS.NAME (also a double-quoted name).
void exigeNome(const QString& texto, const QString& papel);
// "T", "T A", "T1 A, T2 B": names with optional aliases.
void exigeListaTabelas(const QString& texto);
// "C", "A.C X, B.D": names with optional aliases ([AS] alias).
void exigeListaColunas(const QString& texto);
// A condition is kept inside its parentheses: balanced parentheses, no ';'
// and no comment outside literals.
void exigeCondicao(const QString& texto);
// "'A','B'": a list of quoted literals.
void exigeListaLiterais(const QString& texto);

}  // namespace routines
