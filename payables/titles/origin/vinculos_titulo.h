#pragma once
// The records a payable title is linked to besides its notes: the favoured
// party's bank account, the contract, the enrolment of an academic title, the
// export order and the local company of collection; and which origins the
// user may still switch to.

#include <QObject>

class TDBEdit;
class TF_Titulo_Pagar_Detalhe;
class TGroupBox;
class TLabel;
class TSpeedButton;

class TVinculosTitulo : public QObject {
    Q_OBJECT
public:
    explicit TVinculosTitulo(TF_Titulo_Pagar_Detalhe& editor);

    TDBEdit* edtFavorecido;
    TSpeedButton* btnFavorecido;
    TDBEdit* txtFavorecido;
    TLabel* lblCNPJ;
    TDBEdit* txtCNPJ;
    TDBEdit* txtBanco;
    TDBEdit* txtAgencia;
    TDBEdit* txtConta;
    TGroupBox* pnlOrdemVenda;
    TDBEdit* edtOrdemExp;
    TSpeedButton* btnOrdemVenda;
    TLabel* lblOrdemVenda;

    void AoMostrar();
    // The fields that follow the origin's value.
    void OrigemMudou();
    void AplicaLocalCobranca();
    void desabilita_origem_avulso();
    void habilita_origem_previsao();
    void MostraOrdemVenda();

    void btnFavorecidoClick();
    // False when the exit stops.
    bool edtFavorecidoExit();
    void B_ContratoClick();
    bool DBEdit18Exit();
    void b_MatriculaClick();
    void btnOrdemVendaClick();
    void edtOrdemExpExit();
    void RG_OrigemExit();

private:
    QString origem() const;
    TF_Titulo_Pagar_Detalhe& e_;
};
