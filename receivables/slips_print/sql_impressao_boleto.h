#pragma once
// The texts of "Detalhe Nota Faturada": the notes of a shipment or of one
// manual note with open collection titles, the matrix print query of each
// mode, the laser title query of each mode (the source of every slip field),
// and the small look-ups of the slip run. All on the shared connection.

#include <QString>

namespace receivables::slips_print {

// The grid: a shipment's notes (:romaneio), the same for shipments with
// commission agents, and one manual note (:sequencial_nota_saida).
const QString& SqlNota();
const QString& SqlNotaRurezadu();
const QString& SqlNotaAvulsa();

// Matrix printing (:numero_primeiro_boleto, :banco, :data_base); the form
// appends the notes' filter and the order.
const QString& SqlImpressaoBoleto();
const QString& SqlImpressaoBoletoAvulsa();

// Laser printing (:BANCO, :DATA_BASE, :OPCAO_VALOR): one row a title, as
// " T"; the form appends " WHERE t.sequencial_nota_saida in (...) ORDER BY ...".
const QString& SqlBoletoLaser();
const QString& SqlBoletoAvulsoLaser();

extern const char* const kSqlSequenciaBoleto;
extern const char* const kSqlIndice;  // :sequencial_romaneio, :nota ('F'/'A'), :sequencial_nota_saida
extern const char* const kSqlParametros;  // :codigo_empresa
extern const char* const kSqlParametrosFinanceiro;  // :CODIGO_EMPRESA
extern const char* const kSqlDadosCedente;  // :EMPRESA
extern const char* const kSqlAgenciaBoleto;  // :SEQUENCIAL_CONTA_CORRENTE, :SEQ_CONTA_CORRESPONDENTE
extern const char* const kSqlObservacaoBanco;  // :SEQUENCIAL_CONTA_CORRENTE, :BANCO
extern const char* const kSqlRotinaBanco;  // :CODIGO_BANCO

}  // namespace receivables::slips_print
