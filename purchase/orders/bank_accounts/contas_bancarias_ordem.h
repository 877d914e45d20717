#pragma once
// "Contas Bancárias" of the order detail: the favoured accounts linked to an
// order, each an account of the entity registry, and the dialog that links
// one, registering a typed account and keeping the rancher's supplier bank
// data in step.

#include "framework/forms/single_form.h"

#include <QObject>

class TDataSet;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBRadioGroup;
class TF_OrdemCompraDetalhe;
class TGroupBox;
class TLabel;
class TQuery;
class TSpeedButton;

class TF_OrdemCompraContaFavorecido : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraContaFavorecido(QWidget* owner = nullptr);

    TDataSource* DS_Conta;
    TSpeedButton* B_Grava;
    TGroupBox* GroupFavorecido;  // " Favorecido "
    TDBEdit* DBEditBanco;
    TDBEdit* DBTextBanco;
    TSpeedButton* SpeedButton12;  // "Pesquisa Bancos"
    TSpeedButton* SpeedButton3;  // the owner's accounts
    TDBEdit* DBEditAgencia;
    TDBEdit* DBEditDigitoAgencia;
    TDBEdit* DBEditConta;
    TDBEdit* DBEditDigitoConta;
    TDBRadioGroup* rgTipoConta;
    TDBRadioGroup* rgTipoFavorecido;
    TLabel* LabelCnpjCpf;
    TDBEdit* DBEditCnpjCpf;
    TDBEdit* DBEditNome;

    // The detail's links, positioned on the link being added.
    TQuery* Q_AcertoContasBancarias = nullptr;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_GravaClick(QObject* Sender);
    void DBEditBancoExit(QObject* Sender);
    void SpeedButton12Click(QObject* Sender);
    // One of the owner's accounts into the link.
    void SpeedButton3Click(QObject* Sender);
    void AtualizaTipoFavorecido();
};

namespace purchase {

class ContasBancariasOrdem : public QObject {
    Q_OBJECT
public:
    explicit ContasBancariasOrdem(TF_OrdemCompraDetalhe& detalhe);
    static ContasBancariasOrdem* de(TF_OrdemCompraDetalhe& detalhe);

    TQuery* Q_AcertoContasBancarias;
    TDataSource* DS_AcertoContasBancarias;
    TDBGrid* DBGridContas;
    TSpeedButton* btn_NovoContaBancaria;
    TSpeedButton* btn_ExcluiContaBancaria;

    // Opens the order's links and enables the page's buttons.
    void AtivaContasBancarias();
    void btn_NovoContaBancariaClick(QObject* Sender);
    void btn_ExcluiContaBancariaClick(QObject* Sender);
    void Q_AcertoContasBancariasBeforePost(TDataSet* DataSet);

private:
    void abre();
    TF_OrdemCompraDetalhe& d_;
};

}  // namespace purchase
