#pragma once
// The order detail's "&Tabela de Descontos": the order's copy of the general
// discount rows, "Ordem Compra Inserir Tabela Desconto" that completes it by
// hand, and "Tabela Desconto Detalhe" where one percentage is changed.

#include "framework/forms/detail_grid5.h"
#include "framework/forms/single_form.h"

#include <QObject>

class QProgressBar;
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TEdit;
class TF_OrdemCompraDetalhe;
class TLabel;
class TQuery;
class TUpdateSQL;

namespace purchase {

class DescontosOrdemCompra : public QObject {
    Q_OBJECT
public:
    explicit DescontosOrdemCompra(TF_OrdemCompraDetalhe& detalhe);
    static DescontosOrdemCompra* de(TF_OrdemCompraDetalhe& detalhe);

    TQuery* Q_TabelaDesconto;
    TUpdateSQL* UPD_TabelaDesconto;
    TDBGrid* tbvTabelaDesconto;

    void abre();
    void btnIncluirTabelaDescontoClick(QObject* Sender);
    void btnAlterarTabelaDescontoClick(QObject* Sender);
    void Q_TabelaDescontoAfterOpen(TDataSet* DataSet);

private:
    TF_OrdemCompraDetalhe& d_;
};

}  // namespace purchase

class TF_OrdemCompraDetalheInsereTabelaDesconto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheInsereTabelaDesconto(QWidget* owner = nullptr);

    QVariant vOrdem, vEmpresa;  // the order and its company
    TEdit* nedtEspecie;
    TEdit* nedtClassificacao;
    TEdit* nedtTipificacao;
    TEdit* nedtQualidade;
    TSpeedButton* btnEspecie;
    TSpeedButton* btnClassificacao;
    TSpeedButton* btnTipificacao;
    TSpeedButton* btnQualidade;
    TLabel* txtEspecie;
    TLabel* txtClassificacao;
    TLabel* txtTipificacao;
    TLabel* txtQualidade;
    TLabel* txtEmpresa;
    TSpeedButton* btnConfirma;
    QProgressBar* ProgressBar1;

    void FormShow(QObject* Sender) override;
    void btnConfirmaClick(QObject* Sender);
    void btnEspecieClick(QObject* Sender);
    void btnClassificacaoClick(QObject* Sender);
    void btnTipificacaoClick(QObject* Sender);
    void btnQualidadeClick(QObject* Sender);
    // Leaving a filter: its description, or the focus back.
    void filtroExit(TEdit* filtro);

private:
    double filtro(TEdit* e) const;
};

class TF_TabelaDescontoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_TabelaDescontoDetalhe(QWidget* owner = nullptr);

    TDataSource* DS_MainTable;
    TDBEdit* edtEspecie;
    TDBEdit* edtClassificacao;
    TDBEdit* edtTipificacao;
    TDBEdit* edtQualidade;
    TSpeedButton* btnEspecie;
    TSpeedButton* btnClassificacao;
    TSpeedButton* btnTipificacao;
    TSpeedButton* btnQualidade;
    TDBEdit* edtPercentual;
    TDBEdit* edtEmpresa;
    TDBEdit* edtPesoInicial;
    TDBEdit* edtPesoFinal;
    QVariant vCodigoEmpresa;

    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void habilitaChaves(bool habilita);
    // Key searches and their leave rules, for a new row.
    void btnEspecieClick(QObject* Sender);
    void btnClassificacaoClick(QObject* Sender);
    void btnTipificacaoClick(QObject* Sender);
    void btnQualidadeClick(QObject* Sender);
    void edtEspecieExit(QObject* Sender);
    void edtClassificacaoExit(QObject* Sender);
    void edtTipificacaoExit(QObject* Sender);
    void edtQualidadeExit(QObject* Sender);

private:
    QVariant campo(const char* nome) const;
    void poe(const char* nome, const QVariant& valor);
    // A key's description from its table; not found, both are cleared and the focus returns.
    void descricao(TDBEdit* edit, const char* chave, const char* tabela, const char* campoDescricao);
    // A chosen code goes into its key, and the key's leave rule runs.
    void escolhe(TDBEdit* edit, const char* chave, const QVariant& v, void (TF_TabelaDescontoDetalhe::*sai)(QObject*));
};

extern TF_OrdemCompraDetalheInsereTabelaDesconto* F_OrdemCompraDetalheInsereTabelaDesconto;
extern TF_TabelaDescontoDetalhe* F_TabelaDescontoDetalhe;
