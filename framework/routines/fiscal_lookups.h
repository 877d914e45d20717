#pragma once
// Fiscal, integration and permission look-ups, and the finance functions of
// the database that screens call.

#include "framework/routines/edoc_records.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// Switches of the outside ERP integration and of the integration API.
bool IntegracaoProtheusAtiva();
bool RecursoIntegracaoHabilitado(const QString& nomeApi, const QString& nomeRecurso);
// Runs the resource's stored procedure with the record id and the operation
// letter (0 'I', 1 'U', 2 'D'; the reclassification also takes `extra`);
// a failure is shown and answers False.
bool IntegraProtheus(TRecursoIntegracaoProtheus recurso, const QString& id, int operacao, const QString& extra = {});

// `tipos` is the caller's list of quoted letters, e.g. "'S','E'".
QVariant RetornaOperacaoSTDief(const QString& tipos, double codigoNatureza, double valorImposto);
QString RegiaoUFCliente(double codigoCliente);
bool TributacaoMonofasica(const QString& situacaoTributaria);
int TributacaoMonofasicaProduto(const QString& tipo, double sequencialProduto);
QString UnidadeTributavelProduto(double sequencialProduto);
int SomaIpiBaseIcmsProduto(const QString& codigoProduto, double sequencialCategoriaPedido, double codigoCliente);

int VerificaLiberacaoVencimento(const QString& numeroTitulo, const QString& usuarioLiberado, double codigoEmpresa,
                                double codigoFornecedor, const QDateTime& dataVencimento);
QString FormataNumeroTitulo(const QString& numeroTitulo, const QString& separador, const QString& formato,
                            double codigoEmpresa, const QVariant& parcela);

bool ConsultaSefazEntidade(double idEntidade);
// Context "ENTIDADE", "PEDIDO", "ROMANEIO", "EXPEDICAO", "FATSAIDA",
// "OCORIGINACAO" or "FATORIGINACAO" (upper case); company 0 or Null is the
// current one.
bool ConsultaSefazCadastro(const QString& contexto, const QVariant& empresa, double idEntidade);

// Warns and aborts silently when the user may not bill a CT-e.
void PermiteFaturarCTe();
bool CategoriaPedidoAtiva(double sequencialCategoriaPedido);
