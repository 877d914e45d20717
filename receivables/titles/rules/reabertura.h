#pragma once
// Reopening a settled receivable title: a new row of the list's query that
// continues the old title, filled from its stored values. Nothing is written
// here; the list's save writes the new title.

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>

class TDataSet;

namespace receivables {

using ValoresTitulo = std::map<QString, QVariant>;

// The stored values of a title that a reopening copies; nullopt without it.
std::optional<ValoresTitulo> LeTituloReabertura(hostdb::Session& s, const QVariant& chave);

struct Reabertura {
    QVariant chaveAnterior;   // the old title's key
    QVariant codigoEspecie;   // the list row's species code
    int usuario = 0;          // the session's numeric user id
    QDate hoje;
    QVariant empresa;         // the session's current company
};
// Fills the new row, already inserted with its defaults.
void PreencheReabertura(TDataSet& novo, const ValoresTitulo& antigo, const Reabertura& r);

}  // namespace receivables
