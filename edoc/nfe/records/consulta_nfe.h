#pragma once
// What the per-kind queries share: rows by column name, the emitter company
// with its parameters, and the tax fields of an item from its situation codes.

#include "edoc/nfe/records/linha_nfe.h"

#include <hostdb/hostdb.h>

#include <QVariantMap>

#include <functional>
#include <optional>

namespace nfe::consulta {

// A row's value by column name, its text trimmed, and the binding of a note.
inline QVariant v(const QVariantMap& m, const char* c) { return m.value(QLatin1String(c)); }
inline QString t(const QVariantMap& m, const char* c) { return m.value(QLatin1String(c)).toString().trimmed(); }
inline hostdb::Params nota(const QVariant& seq) { return {{QStringLiteral("n"), seq}}; }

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
void identificacao(hostdb::Session& s, LinhaNFe& h, const Empresa& e, const QVariant& sequencial,
                   const QString& tipoChave, const QVariant& numero, const QVariant& serie, const QVariant& emissao,
                   const QVariant& saidaEntrada, const QString& tpNF);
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

// "natOp" of a note: the operation codes its outgoing (`saida`) or entry tax
// rows name, cut to 60 characters.
void naturezaOperacao(hostdb::Session& s, LinhaNFe& h, const QVariant& sequencial, bool saida);

// Identification and emitter of an entry note (row with SEQ, NOTA_ENTRADA,
// SERIE, DATA_EMISSAO, DATA_ENTRADA): an incoming operation paid in cash, with
// the operation codes of its entry tax rows.
void identificacaoEntrada(hostdb::Session& s, LinhaNFe& h, const Empresa& e, const QVariantMap& n);

// "infCpl" of an entry note (row with OBSERVACOES_ADICIONAIS, OBSERVACOES): the
// additional observations and a full stop, then the first 255 characters of
// the observations, on one line.
void observacoesEntrada(LinhaNFe& h, const QVariantMap& n);

// The header rows of the notes a query returns (columns SEQ and
// CODIGO_EMPRESA at least): each note once, in the query's order, when its
// company has a city and parameters; `monta` gives none for a note that lacks
// another part it requires.
using MontaCabecalho = std::function<std::optional<LinhaNFe>(const QVariantMap& nota, const Empresa& e)>;
QList<LinhaNFe> porNota(hostdb::Session& s, const QString& sql, const MontaCabecalho& monta);

// A new item row, numbered after the items before it, with the product fields
// that every kind leaves blank (cEAN, cEANtrib, EX_TIPI, genero, vFrete, vSeg,
// vDesc, infAdProd, pMVast).
LinhaNFe& novoItem(QList<LinhaNFe>& itens);
// The product fields of an item: code, description, NCM, operation code, one
// unit for both, the two quantities, the unit value for both and the total.
void produto(LinhaNFe& item, const QString& cProd, const QString& xProd, const QString& ncm, const QString& cfop,
             const QString& unidade, const QVariant& qCom, const QVariant& qTrib, const QVariant& unitario,
             const QVariant& total);
// Item columns copied from the row's columns in a format: {item column, row
// column, format}.
enum class Formato { Valor, Taxa, Quantidade };
struct Campo {
    const char* coluna;
    const char* origem;
    Formato formato;
};
void campos(LinhaNFe& item, const QVariantMap& r, std::initializer_list<Campo> lista);

// The NCM code of a classification: without ".", left-padded to eight digits.
QString ncm(const QVariant& classificacao);

QString ou(const QString& a, const QString& b);
QString initcap(const QString& x);

}  // namespace nfe::consulta
