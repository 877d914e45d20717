#pragma once
// The rules of an entry note that read and write the database: the number a
// new note gets and its reservation, cancelling notes and deleting one with
// what hangs on it. The entry-note screens and KARVO_PEC.PKG_ACERTO.CANCELAR_NOTA
// share them. No widgets: refusals are hostdb errors (ORA-20xxx) whose text
// the screens show.

#include "packages/api.h"

#include <hostdb/hostdb.h>

#include <QList>
#include <QString>
#include <QVariant>

namespace entry_notes {

// What the numbering reads of a company.
struct ParametrosNota {
    QString especieMateriaPrima, serieMateriaPrima, especieDevMateriaPrima, serieDevMateriaPrima;
    int controlaNumeracao = 0;
    int utilizaNfe = 0;
    int tipoAmbiente = 0;
    QString calculoFaturamento;  // CONFIG_KARVO
    QString seriePecuaria;  // KARVO_PEC.PARAMETROS.SERIE
};
KARVO_PACKAGES_API ParametrosNota LeParametrosNota(hostdb::Session& s, const QVariant& empresa);

// A number of more than 6 digits ending in six zeros takes the next one.
KARVO_PACKAGES_API double AjustaNumero(double numero);

// The number proposed for a new note of the company (tipo_nota "NE", or
// "DEM" for a raw-material return), counting the numbers reserved by other
// sessions that no note carries yet. Reads only.
KARVO_PACKAGES_API double ProximoNumeroNF(hostdb::Session& s, const QVariant& empresa, const QString& tipoNota = QStringLiteral("NE"));

// Inside the caller's transaction: the note's number, reserved. The proposal
// stays unless a note or a reservation took it meanwhile; then the next free
// number. Returns the number to write.
KARVO_PACKAGES_API double ReservaNumero(hostdb::Session& s, const QVariant& empresa, const QString& especie, const QString& serie,
                     double proposta);

// Cancels the notes (SITUACAO 'C') and deletes their payable titles; titles
// of advances are detached, not deleted. Refused, nothing changed, while a
// title of one of them is paid. One transaction.
KARVO_PACKAGES_API void CancelaNotas(hostdb::Session& s, const QList<QVariant>& notas);

// KARVO_PEC.PKG_ACERTO.CANCELAR_NOTA: cancels a settlement's note; with
// resposta 1 a copy with the next key and number takes its place for the
// settlement. One transaction. Returns the new note's key (Null without one).
KARVO_PACKAGES_API QVariant CancelaNotaAcerto(hostdb::Session& s, const QVariant& nota, int resposta);

// Deletes a note with its items, taxes, due dates, titles and settlement
// links; refused while a title of the note is paid. Runs inside the
// caller's transaction when one is open.
KARVO_PACKAGES_API void ExcluiNota(hostdb::Session& s, const QVariant& nota);

}  // namespace entry_notes
