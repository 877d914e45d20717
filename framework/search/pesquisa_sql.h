#pragma once
// The SQL text work of the look-up and filter dialogs: the marker lines that
// delimit the filter and the ordering of a query, quoted names, the
// comparison of a search and the comma text of sort lists.

#include <data/types.h>

#include <QString>
#include <QStringList>
#include <QVariant>

class TQuery;

namespace pesquisa {

inline const QString MarcaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString MarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// The last line that contains `marca`; -1 when none does.
int ultimaLinha(const TStrings& linhas, const QString& marca);

// A name in double quotes, inner double quotes doubled.
QString entreAspas(const QString& nome);
// A text literal in single quotes, inner single quotes doubled.
QString literal(const QString& texto);

// Replaces the lines from the last WHERE marker up to the last ORDER BY
// marker by the WHERE marker and `filtro`; an ordering stays.
void trocaFiltro(TStrings& sql, const QStringList& filtro);
// Replaces the last ORDER BY marker and every line after it by the marker
// and `ordem` (no line when empty); the filter stays.
void trocaOrdem(TStrings& sql, const QString& ordem);

// A parameter name starting with `base` that the query's text does not use.
QString parametroLivre(const TQuery& query, const QString& base);

// The comparison of a search for an operator of the dialogs ("Contendo",
// "Iniciado", "Finalizado" compare by LIKE, any other operator is written as
// it is) and the value to bind to `parametro`. The value is trimmed; typed
// wildcards of a LIKE are escaped so that they are searched as data.
struct Comparacao {
    QString texto;  // "LIKE :P ESCAPE '\'" or "= :P"
    QString valor;
};
Comparacao predicado(const QString& operador, const QString& valor, const QString& parametro);
// A typed text as a LIKE pattern that matches it literally (with ESCAPE '\').
QString escapaCuringas(const QString& texto);
inline const QString ClausulaEscape = QStringLiteral(" ESCAPE '\\'");
// Gives every "LIKE :parametro" of a caller's text, outside literals and
// comments, the ESCAPE clause of escapaCuringas. True when the parameter
// is used only as such patterns, so its value may be escaped.
bool escapaLike(QString& sql, const QString& parametro);

// The platform's comma text of a list: items with blanks, commas or double
// quotes are quoted; reading splits at commas and, outside quotes, at blanks.
QString textoVirgulas(const QStringList& itens);
QStringList itensVirgulas(const QString& texto);

// Field classes as the filters treat values.
bool campoTexto(TFieldType tipo);
bool campoData(TFieldType tipo);
bool campoNumero(TFieldType tipo);

}  // namespace pesquisa
