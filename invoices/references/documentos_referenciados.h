#pragma once
// What a manual outgoing note references: own e-documents, keys of other
// issuers, and the containers of a service order. No widgets.

#include <hostdb/hostdb.h>

#include <QList>
#include <QString>
#include <QVariant>

namespace invoices {

// The note's referenced documents as its page lists them: own e-documents
// with their data, keys of other issuers with the model, series and number
// read from a 44-character key (the number empty when those positions are
// not digits). Parameter :sequencial_nota_saida.
QString SqlDocumentosReferenciados();

// The e-documents the dialog offers (parameters codigo_entidade, categoria,
// tipo_documento, data_inicial, data_final, sequencial_nota_saida).
QString SqlDocumentosDisponiveis();

// Inserts the chosen e-documents and, in key mode, the typed key, all or
// nothing (the caller's transaction when one is open). Refuses with
// RecusaNota (warning): an empty key, a key of other than 44 characters, or
// nothing to insert.
void InsereDocumentosReferenciados(hostdb::Session& s, const QVariant& sequencialNotaSaida,
                                   const QList<QVariant>& idsNotaFiscal, bool modoChave, const QString& chave);

// Deletes one referenced document and commits.
void ExcluiDocumentoReferenciado(hostdb::Session& s, const QVariant& idNotaSaidaDocumentos);

// True when the order category carries containers (INFORMAR_OS_TERCEIRO 1).
bool CategoriaInformaOSTerceiro(hostdb::Session& s, const QVariant& sequencialCategoriaPedido);

// The first refusal of a container row before it is stored: the message,
// or empty when the row may be stored.
QString VerificaContainer(const QVariant& numeroOs, const QVariant& numeroContainer, const QVariant& tipoContainer);

}  // namespace invoices
