#pragma once
// "Digitação Pedido": the header of the sales order that invoices again the
// goods of a return, its returned products as items with their prices
// checked against the price policy, and on "&Grava" and closing the
// order's shipment. It edits the wizard's order dataset (Q_Pedido), inside
// the return's transaction; opened on an existing order it only shows it.

#include "shipments/returns/rules/digitacao_pedido.h"

#include "framework/forms/detail_grid2.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QTabWidget;
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TLabel;
class TQuery;
class TUpdateSQL;

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_DevolucaoDigitacaoPedido(QWidget* owner = nullptr);
    ~TF_DevolucaoDigitacaoPedido() override;

    // Public fields.
    int vFiltroCategoriaVenda = 0;
    QString vFiltro_digitacao_pedido;
    int especie_pagamento_cliente = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int sequencial_linha = 0;
    bool efetivado = false;
    // Shows the order read-only: nothing is written, closing runs no step.
    bool consulta = false;

    TDataSource* DS_Pedido;
    TQuery* Q_Item_Pedido;
    TUpdateSQL* upd_Item_Pedido;
    TDataSource* DS_Item_Pedido;
    TQuery* Q_Credito_Cliente;
    TDataSource* DS_Credito_Cliente;
    TQuery* Q_Peso;
    TDataSource* DS_Peso;

    TSpeedButton* b_adicionaItens;  // "&Adiciona Itens"
    TSpeedButton* b_composicao;     // "&Composição"
    TSpeedButton* b_excluiItem;
    TSpeedButton* b_devolucao;  // "&Devolução"

    QWidget* Panel_Equipe;
    QWidget* Panel_Regiao;
    QWidget* Panel_Secao;
    TDBEdit *DBEdit_Empresa, *DBEdit_Pedido, *DBEdit_Emissao, *DBEdit_Chegada, *DBEdit_Regiao, *DBEdit_Equipe,
        *DBEdit_Representante, *DBEdit_Cliente, *DBEdit_Secao, *DBEdit_Categoria, *DBEdit_Tabela, *DBEdit_Condicao,
        *DBEdit_Especie, *DBEdit_PedidoCliente, *DBEdit_DataEntrega, *DBEdit_Observacao, *DBEdit_ObservacaoNota;
    TSpeedButton *b_empresa, *b_regiao, *b_equipe, *b_representante, *b_cliente, *b_secao, *b_categoria, *b_tabela,
        *b_condicao, *b_especie;
    QCheckBox* CheckBox_DataEntrega;
    QTabWidget* PageControl1;
    QWidget* TabDescontos;
    TDBEdit *DBEdit_DescontoPromocional, *DBEdit_DescontoFinanceiro, *DBEdit_DescontoEspecial;
    QPlainTextEdit* Memo_ObsRomaneio;  // " Obs. Romaneio "
    QGroupBox* GroupBox_Credito;       // "Situação do Cliente "
    TDBGrid* DBGrid_Itens;
    TLabel* Label_Peso;

    // The order dataset the editor works on gets its insert defaults and
    // save checks from the editor while it lives.
    void LigaPedido(TQuery* pedido);

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void Grava() override;
    void B_GravaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;

    void b_adicionaItensClick(QObject* Sender);
    void b_composicaoClick(QObject* Sender);
    void b_excluiItemClick(QObject* Sender);
    void b_devolucaoClick(QObject* Sender);

    // The order dataset's handlers.
    void Q_PedidoNewRecord(TDataSet* DataSet);
    void Q_PedidoBeforePost(TDataSet* DataSet);
    void Q_Item_PedidoBeforePost(TDataSet* DataSet);
    void Q_Item_PedidoAfterPost(TDataSet* DataSet);

    // The fields' exits (each acts only as its rule says).
    void EmpresaExit(QObject*);
    void RegiaoExit(QObject*);
    void EquipeExit(QObject*);
    void RepresentanteExit(QObject*);
    void ClienteExit(QObject*);
    void CategoriaExit(QObject*);
    void TabelaExit(QObject*);
    void CondicaoExit(QObject*);
    void EspecieExit(QObject*);
    void SecaoExit(QObject*);

    // The line total shown while typing an item.
    void RecalculaLinha();

private:
    TQuery* pedido() const;
    shipments::ContextoDevolucaoMercadoria* contexto() const;
    QVariant campo(const char* nome) const;
    void poe(const char* nome, const QVariant& valor);
    bool alterado() const;
    // Posts and writes the order (inside the return when one is open).
    void gravaPedido();
    void escreve(const std::function<void()>& escritas);
    void leItens(const QVariant& localiza = {});
    void leCredito();
    void lePeso();
    void arrumaDescontos();
    void mostra();
    void recusa(const shipments::pedido::Recusa& r);
    // The look-up dialog over `sql`; the chosen first column, Null when none.
    QVariant busca(const QString& sql, int campoPadrao = 2);
    void buscaEmpresa(QObject*);
    void buscaRegiao(QObject*);
    void buscaEquipe(QObject*);
    void buscaRepresentante(QObject*);
    void buscaCliente(QObject*);
    void buscaCategoria(QObject*);
    void buscaTabela(QObject*);
    void buscaCondicao(QObject*);
    void buscaEspecie(QObject*);
    void buscaSecao(QObject*);
    QString usuario_;
    QVariant representanteUsuario_;
    QString tipoAgente_;
    int visualizarPedidos_ = 1;
    int colunaAnterior_ = -1;
    TQuery* ligado_ = nullptr;
};

extern TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido;

namespace shipments {
// The order of a return shown read-only in the editor, the wizard made
// hidden as the holder of its order dataset.
void AbrePedidoConsulta(QWidget* owner, const QVariant& pedido);
}  // namespace shipments
