#pragma once
// The accented letters of a text replaced by plain ones, as the coupon and
// CF-e texts are sent.

#include <QString>

namespace edoc {

// Each of "áçéíóúàèìòùâêîôûãõËÜÁÇÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕËÜºª" becomes the character at
// the same place of "aceiouaeiouaeiouaoeuACEIOUAEIOUAEIOUAOEU.." (the first
// place wins for a letter written twice); other characters stay.
QString ReplaceCaracteres(const QString& value);

}  // namespace edoc
