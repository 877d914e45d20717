#pragma once
// Text routines the screens use on SQL texts and on the values they show:
// replacing markers, switching optional SQL blocks, splitting and cleaning.

#include <QString>
#include <QStringList>

class TQuery;

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
QString TextoEmUmaLinha(const QString& texto);
// Switches the named optional blocks of an SQL text on or off.
//   on:  "/*N(R)" ... "N(R)*/"    (commented out, parameters written "::x")
//   off: "/*N(I)*/" ... "/*N(F)*/" (active)
QString AtivaTrechosTexto(const QString& sql, const QStringList& nomes, bool ativa);
// The same on a query's SQL (line by line; the blocks over the whole text).
void SubstituiTextoSQL(TQuery& query, const QString& antigo, const QString& novo);
void AtivaTrechosSQL(TQuery& query, const QStringList& nomes, bool ativa);
QStringList DivideTexto(const QString& texto, const QString& separador);
QString NomeMes(int mes);
QString RemoveCaracteresEspeciais(const QString& texto);
QString NomeArquivoValido(const QString& texto);
