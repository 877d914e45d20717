#pragma once
// The tax authority's answers, as the document components hand them back,
// read into return records; the situation letter of a status code; the two
// date-time conversions and the text between two markers. The readers copy
// values only: what a return means for a note is the caller's decision.

#include "framework/routines/edoc_records.h"

#include <QDateTime>
#include <QString>

namespace edoc {

// Each reader: a text that is not well-formed XML, or has a DOCTYPE, throws
// dfe::XmlError; a document without a root leaves the record as passed.
void lerRetornoStatus(const QString& retorno, TRetornoManager& saida);
void lerRetornoRecibo(const QString& retorno, TRetornoManager& saida);
void lerRetornoDocumento(const QString& retorno, TRetornoManager& saida);
void lerRetornoLote(const QString& retorno, int quantidade, TRetornoRecibo& saida);
void lerRetornoEnvioEvento(const QString& retorno, TRetornoManager& saida);
void lerRetornoInutilizacao(const QString& retorno, TRetornoManager& saida);

QString situacaoPorCStat(int cStat);
// "yyyy-mm-ddThh:mm:ss[zone]" -> "dd/mm/yyyy hh:mm:ss"; empty for a text shorter than 19.
QString formatarDataHoraRetorno(const QString& dataHora);
QString formatarDataHoraXml(const QDateTime& valor, const QString& fuso = {});
QString extrairEntreMarcas(const QString& texto, const QString& abre, const QString& fecha);

}  // namespace edoc
