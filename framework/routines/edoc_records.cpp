/*
 * Finds a resource's database name by its position in a table that must keep the enum's order:
 * riPRODUTO, value 2, gives "PRODUTO".
 */
#include "framework/routines/edoc_records.h"

QString NomeRecursoIntegracao(TRecursoIntegracaoProtheus recurso) {
    static const char* const nomes[] = {
        "GRUPO",      "FAMILIA",           "PRODUTO",         "RECEBIMENTOANIMAIS", "ACERTOPECUARISTA",
        "ABATE",      "QUARTEIO",          "DESOSSA",         "RECLASSIFICACAO",    "REPROCESSO",
        "INVENTARIO", "ROMANEIOEXPEDICAO", "DEVOLUCAOFISICA", "RECEPCAOPRODUTO"};
    return QString::fromLatin1(nomes[recurso]);
}
