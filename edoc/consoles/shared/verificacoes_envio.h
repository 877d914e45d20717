#pragma once
// What the sends of both consoles share: the manager's automatic numbering,
// the CT-e checks before the record is built, the paralysis test and the
// cancellation event of a CT-e resolve.
// No widgets: the log is a callback.

#include "edoc/cte/records/cte.h"
#include "edoc/mdfe/records/partes_mdfe.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TQuery;

namespace edoc::manager {
class ClienteManager;
}

namespace edoc::cte {
class RegistroCTe;
}

namespace edoc {

// The manager's "NumeroAutomatico" for a document kind ("NFCE", "NFE", "CTE",
// "MDFE"): empty when the reply has no such line or the kind is another (no
// request then). A failing request raises the client's error to the caller.
QString lerNumeroAutomaticoManager(manager::ClienteManager& manager, const QString& tipoDocumento);

// A state code: empty, or two letters found on a code boundary of the list.
bool ufValida(const QString& uf);

// The vehicles and ICMS groups of a CT-e, each problem a log line; true when
// none was found. Reads the record's Q_TagsCTeVeiculos and Q_TagsCTe.
bool validarTagsCTe(cte::RegistroCTe& registro, const QString& numero, double id_cte, const cte::LogCTe& log);
// The same over any record's vehicle and main-record queries of those field names.
bool validarTagsCTe(TQuery* veiculos, TQuery* tags, const QString& numero, double id_cte, const cte::LogCTe& log);

// The authority's answers 108 and 109 ("PARALISADO", any case), logged red.
bool sefazParalisada(const QString& retorno, const cte::LogCTe& log);

// The stored cancellation event in the manager's reply: after its first nine
// characters, up to the end of the first "</procEventoCTe>".
QString extrairProcEventoCTe(const QString& retorno);

}  // namespace edoc
