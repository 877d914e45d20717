#pragma once
// "Detalhes da Nota Fiscal de Saída Manual - Documentos Referenciados": adds
// to a manual note the own e-documents it references, chosen from a list by
// kind, category, entity and period, or another issuer's NF-e by its key.

#include "framework/forms/consult_form.h"

class QRadioButton;
class TDataSource;
class TDateEdit;
class TDBGrid;
class TEdit;
class TLabel;
class TPanel;
class TQuery;

class TF_Nota_Avulsa_Detalhe_Documentos_Referenciados : public TF_Consult_Form {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(QWidget* owner = nullptr);
    ~TF_Nota_Avulsa_Detalhe_Documentos_Referenciados() override;

    // The note the documents are added to; set before showing.
    double vSeqeuncialNotaSaida = 0;
    // The note's client, whose entity the search starts on.
    QVariant codigoCliente;

    TSpeedButton *blocaliza, *bConfirmar, *bCancelar;
    QRadioButton *RBNotaEntrada, *RBNotaSaida, *rdbTerceiro;
    TPanel* PnlFiltros;
    TEdit *EdtCategora, *EdtEntidade;
    TSpeedButton *BCategoria, *BEntidade;
    TLabel *LblCategoria, *LblEntidade;
    TDateEdit *EdtDataEmissaoInicial, *EdtDataEmissaoFinal;
    TPanel* pnlChave;
    TEdit* edtChaveAcesso;
    TQuery* Q_Documentos;
    TDataSource* DS_Documentos;
    TDBGrid* cxGrid2;

    void FormShow(QObject* Sender) override;
    void blocalizaClick(QObject* Sender);
    void bConfirmarClick(QObject* Sender);
    void EdtCategoraExit(QObject* Sender);
    void EdtEntidadeExit(QObject* Sender);
    void BCategoriaClick(QObject* Sender);
    void BEntidadeClick(QObject* Sender);
    void TipoClick(QObject* Sender);
    // Key mode shows the key panel; filter mode the filters and the grid.
    void ModoChave(bool chave);
};

extern TF_Nota_Avulsa_Detalhe_Documentos_Referenciados* F_Nota_Avulsa_Detalhe_Documentos_Referenciados;
