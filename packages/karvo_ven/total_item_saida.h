#pragma once
// The total of an outgoing note's product item, as the note's items show it
// and its taxes take it: the net price (unit price less its discount percent)
// times the quantity, the weight, the weighings' sum or the product's gross
// weight, by the item's unit type and units, rounded to the cent in the
// database. `I` is KARVO_VEN.ITEM_SAIDA_PRODUTO, `P` its KARVO_VEN.PRODUTO.

#include <QString>

namespace hostdb::packages::karvo_ven {

inline QString PrecoLiquidoItemSaida() {
    return QStringLiteral("(NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100)");
}

// The weighings' sum of the item.
inline QString PesagensItemSaida() {
    return QStringLiteral("(SELECT SUM(L.PESO) FROM KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
                          "WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)");
}

// A company neither FRIG nor SOAP, an item without weighings.
inline QString TotalItemSemPesagem() {
    const QString liquido = PrecoLiquidoItemSaida();
    return QStringLiteral("ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0) * %1 "
                          "WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL THEN NVL(I.PESO, 0) * %1 "
                          "ELSE NVL(I.QUANTIDADE, 0) * %1 END, 2)")
        .arg(liquido);
}

// The item's own units or, without, the product's; `base` is what a 'KG'
// product without item units multiplies.
inline QString TotalItemPorUnidade(const QString& base) {
    const QString liquido = PrecoLiquidoItemSaida();
    return QStringLiteral("ROUND(CASE WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL THEN "
                          "CASE WHEN P.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(%2, 0) * %1 ELSE NVL(I.QUANTIDADE, 0) * %1 END "
                          "WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(P.PESO_BRUTO, 0) * %1 "
                          "ELSE NVL(I.QUANTIDADE, 0) * %1 END, 2)")
        .arg(liquido, base);
}

// A company neither FRIG nor SOAP, an item with weighings.
inline QString TotalItemComPesagem() { return TotalItemPorUnidade(PesagensItemSaida()); }

// A FRIG or SOAP company, every item.
inline QString TotalItemFrig() { return TotalItemPorUnidade(QStringLiteral("I.PESO")); }

// Any item, by the company's kind.
inline QString TotalItemSaida(bool frigOuSoap) {
    if (frigOuSoap) return TotalItemFrig();
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
                          "WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) THEN %1 ELSE %2 END")
        .arg(TotalItemComPesagem(), TotalItemSemPesagem());
}

}  // namespace hostdb::packages::karvo_ven
