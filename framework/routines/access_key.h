#pragma once
// Check of an electronic invoice's 44-digit access key against the note's data.

#include <QDate>
#include <QString>

// Divergences found, one line each; empty when the key matches. Without a
// CNPJ only the length and the check digit are tested.
QString ValidaChaveAcesso(const QString& chave, int codigoUF, const QString& cnpj, const QDate& dataEmissao, int modelo,
                          int serie, int numero, const QString& cpf);
