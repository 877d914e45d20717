/*
 * Stores the values of a selection list under a numeric key, one row per value, in the column that
 * fits the value's type. LimpaClausulaIn has to run before the first InsereClausulaIn of a new
 * selection, or rows left under the key stay part of it.
 */
#include "framework/routines/clausula_in.h"

#include "framework/routines/temp_query.h"

#include <QDateTime>

#include <stdexcept>

void LimpaClausulaIn(int chave) {
    auto q = routines::consulta({"DELETE KARVO.CLAUSULA_IN WHERE CHAVE = :Chave"});
    q->ParamByName("Chave")->setAsInteger(chave);
    q->ExecSQL();
}

void InsereClausulaIn(int chave, const QVariant& valor) {
    QString coluna;
    // The type picks one of three fixed column texts, each closing the column list. No text from
    // the value enters the SQL; the value itself is bound as DADOS.
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        coluna = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA )");
        break;
    case QMetaType::QString:
        coluna = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw std::runtime_error("Tipo de dado inválido!");
    }
    auto q = routines::consulta({"INSERT INTO KARVO.CLAUSULA_IN ( CHAVE , " + coluna, "VALUES ( :CHAVE , :DADOS )"});
    q->ParamByName("CHAVE")->setAsInteger(chave);
    // Numbers and dates are bound with their own type: no text round trip
    // through the session's number and date formats.
    TParam* dados = q->ParamByName("DADOS");
    // A plain date is bound as midnight of that day. The last branch takes the numeric types,
    // since the switch has already turned away the others.
    if (valor.typeId() == QMetaType::QString)
        dados->setAsString(valor.toString());
    else if (valor.typeId() == QMetaType::QDate)
        dados->setAsDateTime(QDateTime(valor.toDate(), QTime(0, 0)));
    else if (valor.typeId() == QMetaType::QDateTime)
        dados->setAsDateTime(valor.toDateTime());
    else
        dados->setAsFloat(valor.toDouble());
    q->ExecSQL();
}
