/*
 * Looks up one occurrence code in the catalogue and fills the three outputs from the first row
 * found; for an unknown code it returns false and leaves them untouched.
 */
#include "billing/settlement/occurrences/ocorrencia_catalogo.h"

namespace billing {

bool CatalogoOcorrencia(hostdb::Session& s, const QVariant& codigo, QVariant& descricao, QVariant& tipo,
                        QVariant& descricaoTipo) {
    auto st = s.prepare(QString::fromUtf8(
        "SELECT /*3331*/ DESCRICAO, TIPO, DECODE(TIPO, 'D', 'Débito', 'C', 'Crédito', 'M', 'Demonstrativo') "
        "FROM KARVO_PEC.OCORRENCIA WHERE CODIGO_OCORRENCIA = :C"));
    st->bind("C", codigo);
    st->execute();
    if (!st->next()) return false;
    descricao = st->value(0);
    tipo = st->value(1);
    descricaoTipo = st->value(2);
    return true;
}

}  // namespace billing
