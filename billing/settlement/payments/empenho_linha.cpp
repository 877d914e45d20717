/*
 * Looks up a commitment and turns its two flags into a warning text, with a null flag counting as
 * 0.
 */
#include "billing/settlement/payments/empenho_linha.h"

namespace billing {

QString AvisoEmpenho(hostdb::Session& s, const QVariant& codigo) {
    auto st = s.prepare(
        "SELECT /*3312*/ NVL(ATIVO, 0), NVL(TIPO_EMPENHO_FINANCEIRO, 0) FROM KARVO_GER.EMPENHO "
        "WHERE CODIGO_EMPENHO = :C");
    st->bind("C", codigo);
    st->execute();
    // An unregistered code gives no warning.
    if (!st->next()) return {};
    const int ativo = st->value(0).toInt(), financeiro = st->value(1).toInt();
    // Tested first, so a commitment failing both tests shows only this message.
    if (ativo == 0) return QStringLiteral("Empenho Desativado!!");
    if (financeiro == 0) return QString::fromUtf8("Empenho não ativado para Financeiro!!");
    return {};
}

}  // namespace billing
