/*
 * Loads a query into the shared global search dialog, binds its parameters, opens it and hands
 * back the dialog's answer.
 */
#include "shipments/freight/screens/pesquisa_frete.h"

#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>

namespace shipments {

QVariant PesquisaFrete(const QString& sql, int resultado, const hostdb::Params& params, bool palavra) {
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().setText(sql);
    // Runs after the SQL text is set; names the query lacks are skipped.
    for (const auto& [nome, valor] : params)
        if (TParam* p = F_PesquisaGlobal->Query->Params().FindParam(nome)) p->setValue(valor);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

}  // namespace shipments
