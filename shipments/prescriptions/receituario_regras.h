#pragma once
// Agronomic prescriptions of farm-input notes, without widgets: the issued
// prescriptions of the notes in selection list 1 (the list) or of the
// prescriptions in list 0 (the print), the products of a note whose order
// item has no culture, the agronomists that may sign, the issuing and the
// lines a text block prints.

#include <hostdb/hostdb.h>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace shipments {

// The prescription list's query (notes of key 1) and the print query
// (prescriptions of key 0), ordered by note number, then prescription number.
QString SqlReceituarioLista();
QString SqlReceituarioImpressao();
// The agronomists with an open registration: "Nome", "Código", "CPF";
// `:wordsearch` on the name.
QString SqlAgronomos();

// The codes of the note's products whose order item on the base product has
// no culture, ordered by code.
QStringList ProdutosSemCultura(hostdb::Session& s, const QVariant& nota);
QString MensagemProdutosSemCultura(const QStringList& codigos);
// Prescriptions issued already for the note's items.
int ReceitasEmitidas(hostdb::Session& s, const QVariant& nota);
// KARVO_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO for one note, all
// or nothing (in the caller's transaction when one is open).
void EmiteReceituario(hostdb::Session& s, const QVariant& agronomo, const QVariant& nota);

// The lines a text block prints: split at its line breaks, at most
// `maximo` of them; a line of 126 characters or more prints characters 1 to
// 125 and then 126 to 250 on the next line (the rest is dropped).
QStringList LinhasTexto(const QString& texto, int maximo);

}  // namespace shipments
