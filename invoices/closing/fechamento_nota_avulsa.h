#pragma once
// Closing a manual outgoing note in the database: its divergences, its
// e-document row, the NF-e issued outside the system, the freight spread and
// the cancellation of that NF-e. No widgets.

#include <hostdb/hostdb.h>

#include <QDateTime>
#include <QVariant>

namespace invoices {

// VALIDAR_NOTA_AVULSA for the note; the number of divergences it left.
int ValidaNotaAvulsa(hostdb::Session& s, const QVariant& sequencialNotaSaida);

// The e-document row of a note closed without divergences: GERAR_NFE(note,
// 'A', 1) and GERAR_ITEM_NFE(item, 'A', 1) for each of its items. A note
// whose row is past typing keeps it untouched. The row's id, which GERAR_NFE
// also stores on the note. Runs in the caller's transaction.
QVariant GeraNFeNotaAvulsa(hostdb::Session& s, const QVariant& sequencialNotaSaida);

// The note as the NF-e rows of its number are found.
struct NotaNFe {
    QVariant sequencialNotaSaida, serie, codigoEmpresa, notaSaida;
};

// The outgoing e-document rows of the note (its key, series, company and
// number, TIPO_DOCUMENTO 1) marked authorised ('A'); the number of rows.
int AutorizaNFeForaSistema(hostdb::Session& s, const NotaNFe& nota);

// RATEIO_VALOR_FRETE for the note.
void RateiaFreteNota(hostdb::Session& s, const QVariant& sequencialNotaSaida);

// The justification a manual note's NF-e is cancelled with.
QString JustificativaCancelamento();

// Records the database user as the acting user and cancels the e-document
// (CANCELAR_NFE), in one transaction of its own: committed when the routine
// returns, rolled back when it raises (the error goes on with its message).
void CancelaNFeSistema(hostdb::Session& s, const QVariant& idNotaFiscal, const QDateTime& dataCancelamento);

}  // namespace invoices
