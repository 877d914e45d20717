/*
 * Gives the settlement dialog its object name and window title, and defines the global pointer to
 * it, which starts null and is not set by the constructor, so whoever creates the dialog has to
 * assign it.
 */
#include "item_faturamento_detalhe.h"

TF_ItemFaturamentoDetalhe* F_ItemFaturamentoDetalhe = nullptr;

TF_ItemFaturamentoDetalhe::TF_ItemFaturamentoDetalhe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_ItemFaturamentoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhe do Acerto"));
}

void TF_ItemFaturamentoDetalhe::PostaOcorrencias() {}
QString TF_ItemFaturamentoDetalhe::UfPropriedade() { return {}; }
QVariant TF_ItemFaturamentoDetalhe::AliquotaIcms(bool) { return {}; }
void TF_ItemFaturamentoDetalhe::AtualizaItens(double, double, const QVariant&) {}
QVariant TF_ItemFaturamentoDetalhe::FormaPagamentoAtual() { return {}; }
void TF_ItemFaturamentoDetalhe::ReabreFormasPagamento(const QVariant&) {}
