#pragma once
// "Detalhe do Acerto": the record editor of one settlement of a purchase
// order, over the header's settlement query.

#include <detail_grid5.h>

#include <QString>
#include <QVariant>

class TF_ItemFaturamentoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalhe(QWidget* owner = nullptr);

    // What the settlement posting reads of the dialog.
    void PostaOcorrencias();
    QString UfPropriedade();
    QVariant AliquotaIcms(bool foraDoEstado);
    void AtualizaItens(double idAcerto, double numeroLote, const QVariant& idPropriedade);
    QVariant FormaPagamentoAtual();
    void ReabreFormasPagamento(const QVariant& localiza);
};

extern TF_ItemFaturamentoDetalhe* F_ItemFaturamentoDetalhe;
