#pragma once
// The print datasets of a shipment's notes: the texts the list form puts in
// its datasets for the configured print routines, by dataset name, with the
// parameters each one takes. Selection lists of KARVO.CLAUSULA_IN: 0 the
// notes of a print run (FRIG and SOAP companies), 1 the notes of a
// duplicate print.

#include <QList>
#include <QString>
#include <QStringList>

namespace shipments {

struct ConsultaImpressao {
    const char* nome;
    QString sql;
};

// Every print dataset of the list form, in declaration order. The note
// header `Q_Imprime_Nota` and the weight sum `Q_SomaPesoNotas` have no note
// filter: a routine appends its own " AND ..." to them (the form keeps
// their texts in `sql_impressao` and `SQL_Somas`).
const QList<ConsultaImpressao>& ConsultasImpressao();
// The text of one of them; empty for an unknown name.
QString SqlImpressao(const char* nome);

}  // namespace shipments
