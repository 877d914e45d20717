#pragma once
// The datasets of the weighing waybill that the order detail holds and the
// text layouts read: the lot header (Q_PesagemCarcaca), the weighings
// (Q_Principal) and the totals, with the range of weighing ids printed.
// No widgets: the detail creates one, and so can a test or a batch.

#include <QDateTime>
#include <QObject>
#include <QVariant>

#include <initializer_list>
#include <utility>

class TQuery;

namespace purchase::waybills {

// A query of a form on "Data_Base".
TQuery* novaConsulta(QObject* dono, const char* nome, const QString& sql);
// Closed, the named parameters set (those the text has), opened.
void reabre(TQuery* q, std::initializer_list<std::pair<const char*, QVariant>> params);

class DadosRomaneio : public QObject {
    Q_OBJECT
public:
    // `pesagensInteiras`: the typification, quality and combined totals count
    // whole weighings (the text file of a lot) instead of halves.
    explicit DadosRomaneio(QObject* owner = nullptr, bool pesagensInteiras = false);

    TQuery* Q_PesagemCarcaca;  // :ID_LOTE_ABATE
    TQuery* Q_Principal;  // :ID_LOTE_ABATE
    TQuery* Q_Totalizacao;
    TQuery* Q_TotalEspecie;
    TQuery* Q_CalcTotalClassif;
    TQuery* Q_TotalTipificacao;
    TQuery* Q_TotalQualidade;
    TQuery* Q_TotalLayout_D;

    double primeira_cabeca = 0;
    double ultima_cabeca = 0;
    QDateTime data_abate;
    // The company of the production line chosen in the order list.
    QVariant codigoEmpresa;

    // The lot header reopened for a lot.
    void abreLote(const QVariant& idLote);
    // The weighings reopened for a lot: every weighing, or for layout I only
    // those with a slaughter record.
    void abrePrincipal(const QVariant& idLote, bool layoutI);
    // A totals query reopened for the lot, a species (0: all) and the range.
    void abreTotal(TQuery* q, const QVariant& idLote, const QVariant& especie);
};

}  // namespace purchase::waybills
