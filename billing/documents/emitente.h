#pragma once
// The issuer who signs promissory notes: an entity related to the entity
// type of code 7. The search and the exit of the issuer code, shared by the
// print windows of the financial documents.

#include <QString>
#include <QVariant>

class QWidget;
class TLabel;
class TNumEdit;
class TQuery;

namespace billing::documentos {

// Opens the issuer type (`Q_Tipo_Entidade`, parameter CODIGO_TIPO_ENTIDADE) for code 7.
void abreTipoEmitente(TQuery* Q_Tipo_Entidade);

// The issuer exit: a null or 0 code clears the name; otherwise `Q_Entidade`
// opens for the code and the name shows when the entity is an issuer, else
// the message. Returns false for a code that is not an issuer.
bool saidaEmitente(TNumEdit* codigo, TLabel* nome, TQuery* Q_Entidade, TQuery* Q_Tipo_Entidade,
                   const QString& programa);

// The search over the issuers; on a choice the code goes into the field.
// Returns false when nothing was chosen.
bool pesquisaEmitente(QWidget* owner, TNumEdit* codigo, TQuery* Q_Tipo_Entidade, const QString& programa);

}  // namespace billing::documentos
