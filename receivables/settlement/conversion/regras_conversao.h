#pragma once
// Converting titles into new titles without widgets: the value proposed for
// the next new title, the cost-item checks of a new title, recording the
// conversion and removing the new titles of a conversion given up.

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace receivables::conversao {

// What is still to be converted: the origin total less the new titles so far.
double ValorNovoTitulo(double totalOrigem, double somaDestinos);

// The cost item of a new title: empty when it may be used, else the message
// ("Empenho"/"Conta Contábil" by `planoContasUnificado`).
QString VerificaEmpenho(hostdb::Session& s, const QVariant& empenho, const QVariant& empresa, int planoContasUnificado);

// The conversion header (a key of KARVO_FIN.SQ_CONVERSAO_TITULO_RECEBER, the
// date and the client), one origin item per work row (WORK_RECEBIMENTO, by
// title key, with its settlement type) and one destination item per new
// title, in one transaction (started when none is active) that is committed;
// on failure it is rolled back and the error propagates. Returns the key.
QVariant GravaConversao(hostdb::Session& s, const QDate& data, const QVariant& cliente, const QVariantList& destinos);

// Deletes the new titles of a conversion given up and commits.
void ExcluiTitulos(hostdb::Session& s, const QVariantList& titulos);

}  // namespace receivables::conversao
