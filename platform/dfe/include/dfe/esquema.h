#pragma once
// The published schemas of the e-documents, read with libxml2 (no network,
// no DTD). A document is checked against the schema its root names: the
// element, its namespace and its "versao" (an NF-e event by its type, as
// the authority does); the modal group (infModal) and the detail of a CT-e or
// MDF-e event (detEvento) by their own schemas.
//
// The folder holds one sub-folder a layout ("nfe-4.00", "cte-3.00",
// "cte-4.00", "mdfe-3.00"), or the schemas of one layout directly.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dfe {

// The schema file for the document's root in `pasta`; empty when no schema
// there covers it.
QString esquemaDoDocumento(const QByteArray& xml, const QString& pasta);

// The schema messages of the document ("linha 1: Element ... not expected"),
// in the order found; empty when it is valid. A document no schema of the
// folder covers, or one that is not XML, gives a message of its own.
QStringList validaEsquema(const QByteArray& xml, const QString& pasta);

}  // namespace dfe
