#pragma once
// "Detalhes Nota Fiscal": the record editor of one outgoing note of a
// shipment over the invoiced-notes list's current row: its header through the
// look-ups, its items with their weighings ("Detalhes Item"), the transport,
// the discounts, the tax lines, the totals that follow every change, and its
// receivable titles. Items, discounts, taxes and titles save the note first.

#include "shipments/notes/entry/rules/faturamento_nota_saida_regras.h"

#include "framework/forms/detail_grid2.h"

class TDataSet;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBRadioGroup;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TTabSheet;
class TUpdateSQL;
class TF_Nota_Faturada;
class TF_Faturamento_Nota_Saida_Item;

class TCF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TCF_Faturamento_Nota_Saida(QWidget* owner = nullptr);

    TDataSource* DS_Nota;  // the list's current note
    TPanel* Panel_Cabecalho;
    TDBEdit *DBEdit_Numero, *DBEdit_Esp, *DBEdit_Serie, *DBEdit_Pedido, *DBEdit_Cliente, *DBEdit_RazaoSocial,
        *DBEdit_Categoria, *DBEdit_DescricaoCategoria, *DBEdit_SeloNumero, *DBEdit_SeloDigito, *DBEdit_SeloSerie;
    TDBDateEdit *DBDateEdit_Emissao, *DBDateEdit_Saida;
    TLabel *Label_Selo, *Label_SeloSerie;
    TSpeedButton *b_pedido, *b_cliente, *b_categoria;
    TPageControl* PageControl1;
    TTabSheet *TabSheet_Itens, *TabSheet_Transporte, *TabSheet_Valores, *TabSheet_Titulos;
    // "&Itens"
    TPanel* Panel_Itens;
    TDBGrid* DBGrid_Itens;
    TSpeedButton *B_AdicionaItem, *B_ModificaItem, *B_ExcluiItem;
    TDBEdit *DBEdit_EspVolumes, *DBEdit_Volumes, *DBEdit_Marca, *DBEdit_PesoLiquido, *DBEdit_PesoBruto,
        *DBEdit_TotalProdutosItens;
    TDBMemo* DBMemo_ObservacaoCorpo;
    // "Trans&porte"
    TDBEdit *DBEdit_Transportadora, *DBEdit_RazaoTransportadora, *DBEdit_Frete, *DBEdit_AliquotaFrete;
    TSpeedButton* b_transportadora;
    TDBRadioGroup* DBRadioGroup_TipoFrete;
    // "&Valores"
    TDBEdit *DBEdit_Produtos, *DBEdit_Total, *DBEdit_Natureza, *DBEdit_DescricaoNatureza;
    TLabel* Label_TotalDesconto;
    TPanel* Panel_Descontos;
    TDBGrid *DBGrid_Descontos, *DBGrid_Tributacao;
    TSpeedButton *B_AdicionaDesconto, *B_ModificaDesconto, *B_ExcluiDesconto, *B_GerarTributacao;
    TDBMemo* DBMemo_Observacoes;
    // "Tít&ulos"
    TEdit *Edit_Cobranca, *Edit_Agente, *Edit_Condicao;
    TLabel *Label_Cobranca, *Label_Agente, *Label_Condicao;
    TSpeedButton *b_cobranca, *b_agente, *b_condicao;
    TDBGrid* DBGrid_Titulos;
    TSpeedButton *B_GerarTitulos, *B_AdicionarTitulos, *B_ModificarTitulos;

    TQuery *Q_Item_Saida, *Q_Desconto_Nota, *Q_Total_Desconto, *Q_Tributacao_Saida, *Q_Titulos;
    TDataSource *DS_Item_Saida, *DS_Desconto_Nota, *DS_Tributacao_Saida, *DS_Titulos;
    TUpdateSQL *Upd_Item_Saida, *Upd_Desconto_Nota;
    // The edits that only show what the note names.
    QList<TDBEdit*> Exibicao;
};

class TF_Faturamento_Nota_Saida : public TCF_Faturamento_Nota_Saida {
    Q_OBJECT
public:
    explicit TF_Faturamento_Nota_Saida(QWidget* owner = nullptr);
    ~TF_Faturamento_Nota_Saida() override;

    TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item = nullptr;
    // FRIG or SOAP: decided by the list's current note when shown.
    bool frigOuSoap = false;
    QString calculo_faturamento;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void FormDestroy(QObject* Sender) override;

    void DesabilitaAlteracoes();
    void Atualiza_Totais();
    void AbreItens();
    void AbreDescontos();
    void AbreTributacao();
    void AbreTitulos();

    void PedidoExit();
    void ClienteExit();
    void TransportadoraExit();
    void PesquisaPedido();
    void PesquisaCliente();
    void PesquisaCategoria();
    void PesquisaTransportadora();

    void B_AdicionaItemClick();
    void B_ModificaItemClick();
    void B_ExcluiItemClick();
    void B_AdicionaDescontoClick();
    void B_ModificaDescontoClick();
    void B_ExcluiDescontoClick();
    void B_GerarTributacaoClick();
    void B_GerarTitulosClick();
    void B_AdicionarTitulosClick();
    void B_ModificarTitulosClick();
    void CobrancaExit();
    void AgenteExit();
    void CondicaoExit();

    // The note being edited or inserted is saved and back in edit, with
    // `escrita` inside the save's transaction; a note at rest gets
    // `escrita` in a transaction of its own.
    void GravaNotaE(const std::function<void()>& escrita = {});

private:
    TF_Nota_Faturada* lista() const;
    QVariant valor(const char* campo) const;
    void poe(const char* campo, const QVariant& v);
    bool editando() const;
    void auditoria(const QString& texto, const char* acao);
    QString usuarioData() const;
    void abreTituloReceber(bool novo);
    QVariant numeroPedidoAnterior_;
};

extern TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida;

class TCF_Faturamento_Nota_Saida_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TCF_Faturamento_Nota_Saida_Item(QWidget* owner = nullptr);

    TDataSource* DS_Item;  // the note editor's items
    TDBEdit *DBEdit_Produto, *DBEdit_DescricaoProduto, *DBEdit_Quantidade, *DBEdit_ValorUnitario, *DBEdit_Desconto,
        *DBEdit_ValorTotal, *DBEdit_Peso, *DBEdit_ValorPauta;
    TLabel *Label_Desconto, *Label_DescontoPct;
    TSpeedButton* b_produto;
    TDBRadioGroup* DBRadioGroup_Unidade;
    TGroupBox* GroupBox_Pesagens;
    TDBGrid* DBGrid_Pesagens;
    TSpeedButton *B_AdicionaPesagem, *B_ModificaPesagem, *B_ExcluiPesagem;
    TQuery* Q_Pesagens;
    TDataSource* DS_Pesagens;
    TUpdateSQL* Upd_Pesagens;
};

class TF_Faturamento_Nota_Saida_Item : public TCF_Faturamento_Nota_Saida_Item {
    Q_OBJECT
public:
    explicit TF_Faturamento_Nota_Saida_Item(QWidget* owner = nullptr);
    ~TF_Faturamento_Nota_Saida_Item() override;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_NovoClick(QObject* Sender) override;

    void AbrePesagens();
    void CalculaTotal();
    void ProdutoExit();
    void PesquisaProduto();
    // The weighings against the quantity; a mismatch shows the message,
    // puts the item back in edit and aborts.
    void Verifica_Pesagens();
    void B_AdicionaPesagemClick();
    void B_ModificaPesagemClick();
    void B_ExcluiPesagemClick();

private:
    TF_Faturamento_Nota_Saida* nota() const;
    QVariant valor(const char* campo) const;
    void poe(const char* campo, const QVariant& v);
    void postaPesagem();
    void gravaPesagem();
    double pesoAntes_ = 0;
};

extern TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item;
