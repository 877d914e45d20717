#pragma once
// The platform's conversion messages in the session's language (1
// Portuguese, the default, 2 Spanish, 3 English); the screens' language
// dispatcher sets it.

#include <QString>

namespace data {

void setMessageLanguage(int language);
int messageLanguage();

// "'abc' não é um valor inteiro válido" and its kin; with a field name, the
// field follows ("... para o campo 'X'").
enum class Conversao { Inteiro, Numero, DataHora, Data };
QString conversionMessage(Conversao kind, const QString& text, const QString& field = {});
// " para o campo 'X'".
QString forField(const QString& field);

}  // namespace data
