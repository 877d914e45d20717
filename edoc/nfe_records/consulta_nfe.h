#pragma once
// What the per-kind queries share: rows by column name, the emitter company
// with its parameters, and the tax fields of an item from its situation codes.

#include "edoc/nfe_records/linha_nfe.h"

#include <hostdb/hostdb.h>

#include <QVariantMap>

#include <optional>

namespace nfe::consulta {

// Rows of a query, values by upper-case column name.
QList<QVariantMap> linhas(hostdb::Session& s, const QString& sql, const hostdb::Params& p = {});
std::optional<QVariantMap> linha(hostdb::Session& s, const QString& sql, const hostdb::Params& p = {});
QVariant valor(hostdb::Session& s, const QString& sql, const hostdb::Params& p = {});

// The company's row with its city (through its postal code) and its row of
// KARVO_VEN.PARAMETROS; none when either is missing or the postal code has
// no city.
struct Empresa {
    QVariantMap empresa;  // KARVO_FIS.EMPRESA with CIDADE_NOME, CIDADE_UF, CIDADE_IBGE
    QVariantMap parametros;  // KARVO_VEN.PARAMETROS
};
std::optional<Empresa> empresa(hostdb::Session& s, const QVariant& codigo);

// The city of a postal code: NOME, UF, CODIGO_MUNICIPIO_IBGE.
std::optional<QVariantMap> cidadeDoCep(hostdb::Session& s, const QVariant& cep);

// Identification ("A|", "B|") and emitter ("C|" to "C05|") columns that every
// kind forms alike; `tipoChave` is the access key's note type.
void identificacao(hostdb::Session& s, LinhaNFe& h, const Empresa& e, const QVariant& sequencial, const QString& tipoChave,
                   const QVariant& numero, const QVariant& serie, const QVariant& emissao, const QVariant& saidaEntrada,
                   const QString& tpNF);
void emitente(hostdb::Session& s, LinhaNFe& h, const Empresa& e, bool comInscricaoMunicipal);

// The two-digit code of a situation: the 2nd and 3rd digits of the number
// left-padded to three; empty when there is none.
QString codigoSituacao(const QVariant& v);

// The tax codes and tags of an item ("CST", "TAG_N", "CST_IPI", "TAG_O07_O08",
// "CST_PIS", "TAG_Q", "CST_CONFINS", "TAG_S", "CRIA_TAG_O" and the fixed
// columns), from its four situation codes.
void situacoes(LinhaNFe& item, const QVariant& icms, const QVariant& ipi, const QVariant& pis, const QVariant& cofins,
               bool recuperaIpi);

// Whether the configuration's RECUPERA_IPI is 1.
bool recuperaIpi(hostdb::Session& s);

// The carrier fields of a carrier row (KARVO_VEN.TRANSPORTADORA with its entity):
// name, state registration of a company, address, city, state and the record
// of its number; `cnpjProprio` takes a person's number from the carrier's own.
void transportadora(hostdb::Session& s, LinhaNFe& h, const QVariant& sequencial, bool cnpjProprio);
void semTransportadora(LinhaNFe& h);

// Totals ("W02|") of an entry note (row with SEQ, TOTAL_PRODUTOS, DESCONTOS,
// DESPESAS_ACESSORIAS, VALOR_TOTAL, VALOR_IPI, FRETE); `ipiDasLinhas` takes
// the IPI from the note's IPI tax rows.
void totaisEntrada(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const Empresa& e, bool ipiDasLinhas);

QString ou(const QString& a, const QString& b);
QString initcap(const QString& x);

}  // namespace nfe::consulta
