#pragma once
// Checks and look-ups of the settlement header: the entry category, the SEFAZ
// payment means, paid titles, the payment lines against the settlement, the
// transfer commitment, the removal of an order's settlements and the closing
// check of unused advances. The checks show their own warnings.

#include <hostdb/hostdb.h>

#include <QList>
#include <QString>
#include <QVariant>

namespace billing {

// A warning box captioned "Atenção", as the settlement checks show them.
void aviso(const QString& texto);

// True when a payment line of the settlement (without a return-occurrence
// history) has a paid title; with Alertar 1 the titles are listed in a warning.
bool TituloBaixadoAcerto(hostdb::Session& session, quint8 Alertar, double ID_Acerto);

// The same for the payable titles of an entry note other than advance titles,
// whether a line points at them or not.
bool TituloBaixadoNota(hostdb::Session& session, quint8 Alertar, double SeqNota);

// The entry category typed on the header (0 or less: none).
bool ValidaCategoriaEntrada(hostdb::Session& session, const QVariant& categoria);
// Code "99" needs a description of its own.
bool ValidaCodFormaPgtoSefaz(const QString& vCodPgto, const QString& vNomePgto);
// Payment means of a category ("99" and empty without the category) and of
// an entry note (empty without the note).
void FormaPgtoSefazCategoria(hostdb::Session& session, const QVariant& categoria, QString& codigo, QString& descricao);
void FormaPgtoSefazNotaEntrada(hostdb::Session& session, const QVariant& notaEntrada, QString& codigo,
                               QString& descricao);

struct TNotaEntrada {
    QString serie;
    QString especie;
    double numero_nota = 0;
};
TNotaEntrada proximoNumeroNotaEntradaEspecieSerie(hostdb::Session& session, const QVariant& codigoEmpresa);

// The settlement row as the payment-line check reads it.
struct AcertoTitulos {
    double ID_Acerto = 0;
    QString situacao;  // SITUACAO of the row; 'C' closed
    double valorLiquido = 0;
    double valorFunrural = 0;
    QVariant codigoEmpresa;
    QVariant categoria;  // the typed entry category
};
// The payment lines with titles, the returns and the debits cover the net
// value; otherwise a warning (Alertar 1: with the question whether to go on).
bool ValidaValorTitulosPagar(hostdb::Session& session, quint8 Alertar, const AcertoTitulos& acerto);

bool ValidaEmpenhoTransferencia(hostdb::Session& session, double CodigoEmpenho);

// Removes every settlement of the order with its note and the note's titles;
// a settlement with a paid title is kept (its warning is shown). Answers the
// settlements kept.
QList<double> ExcluiAcerto(hostdb::Session& session, const QVariant& idOrdemCompra);

// Removes a new settlement whose first posting failed, with what the
// posting left of it: its lots' links, the notes it names (and the extra ones
// given) with everything that hangs on them, its lines and their titles,
// occurrences and note links; its producer notes are let go. All or nothing.
// False when the settlement is not there.
bool ExcluiAcertoNovo(hostdb::Session& session, const QVariant& idAcerto, const QVariant& idOrdemCompra,
                      const QList<double>& outrasNotas = {});

// Closing check of the header: False after asking about advances of the
// order that no settlement deducted (Yes removes the settlements); the
// caller then reopens the settlement list.
bool VerificaAdiantamentoAcerto(hostdb::Session& session, const QVariant& idOrdemCompra, const QVariant& codigoEmpresa,
                                double valorBruto);

}  // namespace billing
