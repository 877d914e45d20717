#pragma once
// The export links of a manual note's item (KARVO_MAT.ITEM_NOTA_EXPORTACAO)
// without widgets: the two link datasets' statements, the checks before a
// link is posted, the look-ups of entry notes and batch remittances with the
// exits of their key fields. Every typed key and code is bound.

#include "invoices/item/item_nota_avulsa.h"

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace invoices::exportacao {

// Q_ItemExportacao (entry notes) and Q_ItemExportacaoSaida (remittances),
// both for :sequencial_item_nota_servico, and their update statements.
extern const char* const kSqlItemExportacao;
extern const char* const kSqlItemExportacaoSaida;
extern const char* const kInsertLink;
extern const char* const kModifyLink;
extern const char* const kDeleteLink;

// The batch-formation natures, comma-separated ("0" when there is none).
QString ListaCfopRemessaFormacaoLote(hostdb::Session& s);

// The material of a product code; Null when none.
QVariant MaterialProduto(hostdb::Session& s, const QString& codigoProduto);

// Before a link is posted; RecusaNota naming DBEditRE or DBEditqtd (the
// remittance dialog moves no focus).
void ChecaLinkEntrada(const QVariant& numeroRe, double quantidadeExportada);
void ChecaLinkRemessa(const QVariant& numeroRe, double quantidadeExportada, double quantidadeLote);

// The entry notes of the item's product with a balance left, not yet linked
// to the item for the same material; newest entry first.
PesquisaItem PesquisaNotaEntrada(const QString& codigoProduto, const QVariant& sequencialItem);
// The note typed: nota_entrada, data_entrada, serie, fornecedor; refuses
// with the warning when it is unknown or its balance is exhausted.
QVariantMap SaiNotaEntrada(hostdb::Session& s, const QVariant& sequencialNotaEntrada);

// Authorised remittances of batch-formation CFOPs not yet linked to any
// export item, with their batch balance; newest emission first.
PesquisaItem PesquisaNotaRemessa(hostdb::Session& s);
// The remittance typed: nota_saida, data_emissao, serie, cliente,
// quantidade_lote; refuses with the same warning.
QVariantMap SaiNotaRemessa(hostdb::Session& s, const QVariant& sequencialNotaSaida);

// The warning of both exits.
QString NotaNaoEncontrada();

}  // namespace invoices::exportacao
