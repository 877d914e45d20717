#pragma once
// The program's reversible text scrambler (it keeps the bank-slip homologation
// keys unreadable in the database).

#include <QString>

// Mode "E" scrambles, "D" restores; any other mode gives an empty text. The key
// is the caller's key text followed by the installation's key
// (environment variable KARVO_SCRAMBLER_KEY, the shipped key when unset).
QString CriptografaTexto(const QString& modo, const QString& texto, const QString& chave = {});

// The installation's key.
QString ChaveEmbaralhamento();
