#pragma once
// The small questions every screen asks the database: a column of a row
// found by key, a configuration value, the next number of a sequence, the
// server's clock, the user, the company and its name, logo and branch.
// Each call runs on a query of its own over "Data_Base"; nothing is cached.

#include "data/params.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

class QObject;
class TQuery;

// First column of the first row of
//   SELECT campo FROM tabela WHERE campoChave = :1 [AND (condicao)]
// with the key bound as text; Null when there is no row. Names and the
// condition come from the calling code (anything else is refused).
QVariant BuscaCampo(const QString& tabela, const QString& campo, const QString& campoChave, const QString& condicao,
                    const QVariant& valorChave);
// The same look-up over a select list: one text parameter per column of the
// row (empty text for Null), or none when there is no row.
std::unique_ptr<TParams> BuscaRegistro(const QString& tabela, const QString& campos, const QString& campoChave,
                                       const QString& condicao, const QVariant& valorChave);
// A new open query with the text; the caller closes and frees it.
TQuery* AbreQuery(TQuery*& query, const QString& sql);
// A column of KARVO.CONFIG_KARVO; Null when the table has no row.
QVariant RetornaConfiguracao(const QString& coluna);
// Next value of a sequence (schema-qualified; blanks around it are ignored).
double ProximaSequencia(const QString& sequencia);
QDateTime DataHoraServidor();
QString UsuarioAtual();
int CodigoUsuarioAtual();
QVariant EmpresaAtual();
QString RazaoSocialEmpresa(double empresa);
QString RamoAtividadeEmpresa(double empresa);
// The current company's logo; a null image when there is none or it cannot be read.
QImage LogotipoEmpresa();
QString NomeInstalacao();
int EntidadeAtiva(double idEntidade);
QString TraduzMensagemErro(const QString& mensagem);
// Closes every open query the form owns.
void FechaQuerys(QObject* form);
