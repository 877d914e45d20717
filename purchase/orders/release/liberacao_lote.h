#pragma once
// The lots page's release of a lot for billing and its undo, and the cancel
// and return of a lot for billing: the buttons of the lots toolbar
// (purchase/orders/lots) run their checks here and call the database's
// routines; the price grid, the negotiation and the commission lock after a
// release and unlock after its undo.

#include <QObject>
#include <QVariant>

class TF_OrdemCompraDetalhe;

namespace purchase {

class LiberacaoLote : public QObject {
    Q_OBJECT
public:
    explicit LiberacaoLote(TF_OrdemCompraDetalhe& detalhe);
    static LiberacaoLote* de(TF_OrdemCompraDetalhe& detalhe);

    void b_LiberaFaturamentoClick(QObject* Sender);
    void btnCancelaLoteClick(QObject* Sender);
    void btnRetornaLoteClick(QObject* Sender);
    bool ExisteCurralNaoAlocado(const QVariant& ordem, const QVariant& empresa, const QVariant& dataAbate);
    bool LoteEncerradoNoAbate(const QVariant& lote);
    // The payment-form, quota and price-release check of the focused lot's
    // prices; refuses with its warning and the silent abort.
    void ValidaLiberacaoPrecos();
    // The release once confirmed: its checks, then the routine; and the undo.
    void libera(const QVariant& lote);
    void desfaz(const QVariant& lote);
    // The focused lot cancelled for billing (or returned) once confirmed.
    void mudaSituacaoLote(bool cancela);

private:
    // The check without writing the released items: the letter they take.
    QString checaPrecos();
    void situacaoLote(bool cancela);
    void recarregaLotes(const QVariant& lote);
    QVariant campo(const char* nome) const;
    TF_OrdemCompraDetalhe& d_;
};

}  // namespace purchase
