// The negotiated prices of an order under its price table.
#include "package_args.h"
#include "registro.h"

#include <utility>
#include <vector>

namespace hostdb {
namespace {

using packages::numberArg;

// CARREGAR_PRECOS_NEGOCIACAO(p_id_ordem_compra_gado): one negotiated row per
// item of the order's price table (ID_PRECO_ORIGINACAO of the order), whose
// VALOR_TABELA is the item's VALOR_BASE and whose VALOR_NEGOCIADO starts at
// it; rows the order already has are kept as they are. An order without a
// table gets nothing.
QVariant carregarPrecosNegociacao(CallContext& c) {
    const QVariant ordem = numberArg(c.arg(0));
    auto st = c.session.prepare(
        "SELECT I.ID_PRECO_ORIGINACAO_ITEM, I.VALOR_BASE FROM KARVO_PEC.PRECO_ORIGINACAO_ITEM I, "
        "KARVO_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = :O AND I.ID_PRECO_ORIGINACAO = "
        "O.ID_PRECO_ORIGINACAO AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.PRECO_ORIGINACAO_ITEM_OC X "
        "WHERE X.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND X.ID_PRECO_ORIGINACAO_ITEM = "
        "I.ID_PRECO_ORIGINACAO_ITEM) ORDER BY I.ID_ESPECIE_GADO, I.ID_PRECO_ORIGINACAO_ITEM");
    st->bind("O", ordem);
    st->execute();
    std::vector<std::pair<QVariant, QVariant>> novos;
    while (st->next()) novos.emplace_back(st->value(0), st->value(1));
    for (const auto& [item, base] : novos)
        c.session.execute(
            "INSERT INTO KARVO_PEC.PRECO_ORIGINACAO_ITEM_OC (ID_PRECO_ORIGINACAO_ITEM_OC, ID_PRECO_ORIGINACAO_ITEM, "
            "ID_ORDEM_COMPRA_GADO, VALOR_TABELA, VALOR_NEGOCIADO) VALUES "
            "(KARVO_PEC.SQ_PRECO_ORIGINACAO_ITEM_OC.NEXTVAL, :I, :O, :V, :V)",
            {{"I", item}, {"O", ordem}, {"V", base}});
    return {};
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgPrecoOriginacao() {
    const Routine rotinas[] = {
        {"KARVO_PEC.PKG_PRECO_ORIGINACAO.CARREGAR_PRECOS_NEGOCIACAO", false, 1, 1, {}, carregarPrecosNegociacao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
