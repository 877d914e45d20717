#pragma once
// Value routines of the settlement header that need no screen: rounding of
// money values, the next entry-note number, the Funrural rules, the
// value of a settlement's notes and its lots in closed slaughter maps.

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace billing {

// A number column read as Oracle hands it over: Null as 0.
inline double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
inline int inteiro(const QVariant& v) { return v.isNull() ? 0 : int(v.toDouble()); }

// VR rounded to `casas` decimals, halves to the even neighbour; the value is
// taken as its shortest decimal form, so 1.005 is a half.
double Redonda(quint8 casas, double VR);

// The next entry-note number of the company. It is taken under the write
// lock and reserved before the lock is let go, so two sessions never get the
// same number, whether or not the caller holds a transaction. Inside the
// caller's transaction the reservation commits or rolls back with it.
double ProximoNumeroNF(hostdb::Session& session, const QVariant& codigoEmpresa);

// What the numbering reads of the company and the configuration. A caller
// that read them already hands them over, so that they are not read twice.
struct ParametrosNumeracao {
    QString serieMateriaPrima, especieMateriaPrima;
    int controlaNumeracao = 0;
    int utilizaNfe = 0;
    int tipoAmbiente = 0;  // IDENTIFICACAO_AMBIENTE_NFE
    QString serie;  // SERIE of the billing parameters
    QString calculoFaturamento;
};
ParametrosNumeracao LeParametrosNumeracao(hostdb::Session& session, const QVariant& codigoEmpresa);
double ProximoNumeroNF(hostdb::Session& session, const QVariant& codigoEmpresa, const ParametrosNumeracao& lidos);

// The Funrural display rule of a settlement (0 or less: not shown, 1: a
// discount of the note, 2: added to the note total): the company's rule, or
// the rancher's when the company leaves it to each rancher.
int VerificaDestacaFunrural(hostdb::Session& session, const QVariant& codigoEmpresa, const QVariant& codigoEntidade);

// The Funrural aliquot of the rancher: the company's rate for the rancher's
// legal type, or the rancher's own aliquot; 0 without a rancher.
double BuscaAliquotaFunrural(hostdb::Session& session, const QVariant& codigoEmpresa, const QVariant& codigoEntidade);

// The condition on a row (alias `nf`) of KARVO_PEC.ACERTO_NOTA_FISCAL that
// counts each note once: the posting's own row ('F') is left out where
// another row of the settlement names the same entry note.
QString UmaNota(const QString& nf);

// Total of a settlement's notes whose electronic note is not cancelled or
// denied ('C', 'G'), each note once; 0 when the total is not positive.
double TotalNotasPessoaJuridica(hostdb::Session& session, double p_id_acerto);

// True when a lot of the settlement is counted in a closed slaughter map of
// the lot's slaughter day.
bool LotesApuracaoFechada(hostdb::Session& session, double ID_Acerto);

}  // namespace billing
