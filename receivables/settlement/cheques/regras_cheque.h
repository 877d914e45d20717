#pragma once
// Settling titles by cheques without widgets: the cheque line a reader sends
// (CMC-7) cut into bank, agency, cheque number and account, the reader's
// port settings from the workstation's parameter row, the totals compared as
// the dialog shows them, and the cheque receipts written at OK.

#include <hostdb/hostdb.h>
#include <serial/porta_serial.h>

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace receivables::cheques {

// The start and end strings of the reader's packets: STX "<" and ":" ETX.
inline const QByteArray kInicioPacote("\x02<", 2);
inline const QByteArray kFimPacote(":\x03", 2);

struct LinhaCheque {
    QString banco, agencia, cheque, conta;  // characters 1-3, 4-7, 12-17, 24-29
    QString linha;  // the whole line, those characters dropped
};

// The line without "!", ":", "<", ">", "?", "Ç", "ç" and its fields; nothing
// when the bank or the cheque number (numbers in the cheque row) is missing
// or holds anything but digits. The line's length is not checked.
std::optional<LinhaCheque> DecodificaPacote(const QString& pacote);

// The port before any configuration: "COM2", 2400 baud, 7 data bits, no
// parity, one stop bit, no flow control.
serial::Configuracao ConfiguracaoPadrao();

// The reader's settings from a PARAMETRO_BALANCA row (upper-case column
// names) applied over `atual`: a rate or data bits outside the lists keep
// the current value, a stop-bit figure other than 1 or 1.5 means two, an
// unknown parity means space and an unknown flow control keeps the current.
serial::Configuracao ConfiguracaoLeitor(const QVariantMap& parametro, serial::Configuracao atual);

// Both amounts as ",##0.00" texts are the same.
bool TotaisIguais(double a, double b);

// One cheque receipt per work row (WORK_RECEBIMENTO, by title key) and a
// link from each to every cheque, in one transaction (started when none is
// active) that is committed; on failure it is rolled back and the error
// propagates. Numbers read as numbers: an empty account is written as 0.
void GravaRecebimentos(hostdb::Session& s, const QVariantList& cheques);

// Deletes the cheques of these keys (the ones this receipt created) and
// commits; others' cheques are never touched.
void ExcluiCheques(hostdb::Session& s, const QVariantList& cheques);

}  // namespace receivables::cheques
