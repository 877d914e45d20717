#pragma once
// The order list's main query loaded with one order of a company (1 unless
// given), whatever its state, as the tests of the list and the detail open it.

#include "purchase/orders/ordem_compra.h"

#include <data/data.h>
#include <hostdb/clock.h>

#include <QDateTime>

namespace purchase_test {

inline void abreOrdem(TF_OrdemCompra& lista, int id, int empresa = 1) {
    TQuery* m = lista.MainTable;
    m->ParamByName("EMPRESA")->setValue(empresa);
    for (const char* p : {"ID_LINHA_PRODUCAO", "ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO",
                          "ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"})
        m->ParamByName(p)->setValue(0);
    m->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(id);
    m->ParamByName("DATA_INICIO")->setValue(QDateTime(hostdb::clock::today(), QTime()));
    m->ParamByName("DATA_FIM")->setValue(QDateTime(hostdb::clock::today(), QTime()));
    const char* estados[] = {"RE", "PE", "FE", "AC", "AP", "CA"};
    for (int i = 0; i < 6; ++i) m->ParamByName(QStringLiteral("SITUACAO%1").arg(i + 1))->setValue(estados[i]);
    m->Open();
}

}  // namespace purchase_test
