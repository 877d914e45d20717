#pragma once
// The tab "Propriedade Recebimento" of the order detail: the rancher and the
// rural property of the receiving, typed or searched, checked as the
// header's own (an active owner, a property of that rancher and not
// blocked); stored with the order's save.

#include <QObject>

class TDBEdit;
class TF_OrdemCompraDetalhe;
class TSpeedButton;

namespace purchase {

class PropriedadeRecebimento : public QObject {
    Q_OBJECT
public:
    explicit PropriedadeRecebimento(TF_OrdemCompraDetalhe& detalhe);
    static PropriedadeRecebimento* de(TF_OrdemCompraDetalhe& detalhe);

    TDBEdit* edtPecuaristaReceb;
    TSpeedButton* btnPecuaristaReceb;
    TDBEdit* edtNomePecuaristaReceb;
    TDBEdit* edtPropriedadeReceb;
    TSpeedButton* btnPropriedadeReceb;
    TDBEdit* edtDescPropriedadeReceb;

    void btnPecuaristaRecebClick(QObject* Sender);
    void edtPecuaristaRecebExit(QObject* Sender);
    void btnPropriedadeRecebClick(QObject* Sender);
    void edtPropriedadeRecebExit(QObject* Sender);

private:
    void edita();
    void foco(TDBEdit* e);
    TF_OrdemCompraDetalhe& d_;
};

}  // namespace purchase
