#pragma once
// "Detalhes da Nota Fiscal de Saída Manual": the record editor of one manual
// outgoing note over the list's note dataset. The header and the "Corpo da
// Nota" and "Transportador/Volumes" pages edit the row; the other pages show
// the note's items, titles, tax lines, divergences, referenced documents and
// containers. Leaving a page saves the note; closing offers its titles.

#include "framework/forms/detail_grid2.h"
#include "invoices/item/itens_nota_avulsa.h"
#include "invoices/rules/nota_avulsa_regras.h"

#include <memory>

class TDataSet;
class TDataSource;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TDBRadioGroup;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TTabSheet;
class TF_Nota_Avulsa_Detalhe_Item;
class TF_Titulo_Receber_Novo;
class QDateTime;
class TF_Nota_Avulsa_Detalhe_Tributacao;

class TCF_Nota_Avulsa_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TCF_Nota_Avulsa_Detalhe(QWidget* owner = nullptr);

    TSpeedButton* B_Fechar;  // "Fec&har" / "&Reabrir"
    TSpeedButton* B_Cancela;  // "Cance&la"
    TMenuItem* Fechar1;  // "Fecha&r" (Ctrl+R)

    TDataSource* DS_Nota;
    // Header.
    TPanel* Panel1;
    TDBEdit *DBEdit1, *Txt_Cliente, *DBEdit2, *DBEdit13, *Txt_Propriedade, *DBEdit6, *DBEdit_EmissaoPedido, *DBEdit7,
        *DBEdit4, *DBEdit5, *DBEdit17, *Txt_Categoria, *DBEdit8, *DBEdit9, *Txt_Atividade;
    TLabel *Label_Propriedade, *Label_Pedido, *Label_Complemento, *Label_A;
    TSpeedButton *b_cliente, *b_propriedade, *b_pedido, *b_categoria, *b_atividade;
    TDBCheckBox* DBCheckBox1;  // "Nota Impressa Manualmente"
    TPanel* pnlAtividade;
    // "Corpo da Nota".
    TPageControl* PageControl1;
    TTabSheet *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7, *TabSheet8;
    TDBEdit *DBEdit10, *Txt_Indice, *DBEdit_TotalProdutos, *DBEdit_ValorTotal, *DBEdit_Frete, *DBEdit_ValorIpi,
        *DBEdit11, *Txt_Condicao, *DBEdit12, *Txt_EspecieCobranca, *DBEdit_SeloFiscal, *DBEdit_AliquotaFrete,
        *DBEdit_Despesas, *DBEdit_IcmsSt, *DBEdit_Desconto;
    TDBDateEdit *DBDateEdit_Saida, *DBDateEdit_Emissao;
    TLabel *Label_SeloFiscal, *Label_Desconto;
    TSpeedButton *b_indice, *b_condicao, *b_especie_cobranca;
    TDBMemo *DBMemo1, *DBMemo2;
    TPanel* PainelNotaReferencia;
    TDBEdit *DBEdtNotaRef, *DBEdit_EspecieRef, *DBEdit_SerieRef;
    TGroupBox* GroupBox2;
    TDBRadioGroup* DBRadioGroup1;  // FINALIDADE_EMISSAO
    TPanel* PainelCupomFiscal;
    TDBEdit *DBEdit26, *Txt_Pdv, *DBEdit25;
    TDBDateEdit* cxDBDateEdit1;
    TSpeedButton *b_nota_referencia, *b_pdv, *b_cupom;
    // "Transportador/Volumes".
    TDBEdit *DBEdit14, *Txt_Transportadora, *DBEdit_EspecieVolumes, *DBEdit15, *DBEdit_Placa, *DBEdit_UfPlaca,
        *DBEdit_Volumes, *DBEdit_PesoLiquido, *DBEdit_PesoBruto, *DBEdit16, *Txt_Porto;
    TSpeedButton *b_transportadora, *b_pesagem, *b_porto;
    TDBLookupComboBox* DBLookupComboBox_Frete;
    TPanel* pnlEmbarque;
    // The later pages: their grids and commands.
    TDBGrid *DBGrid_Itens, *DBGrid_Titulos, *DBGrid_Tributacao, *DBGrid_Divergencias, *DBGrid_Documentos,
        *DBGrid_Container;
    TSpeedButton *B_AdicionaItem, *B_ModificaItem, *B_ExcluiItem;
    TSpeedButton *B_AdicionaTitulo, *B_ModificaTitulo, *B_ExcluiTitulo;
    TSpeedButton *B_AdicionaTributacao, *B_ModificaTributacao, *B_ExcluiTributacao, *B_Reprocessar;
    TSpeedButton *B_AdicionaDocumento, *B_ExcluiDocumento;
    TSpeedButton *B_AdicionaContainer, *B_ModificaContainer, *B_ExcluiContainer;
    // The sub-grids' pop-up items the list switches.
    TMenuItem *Adiciona2, *Modifica2, *Exclui2, *Adiciona3, *Modifica3, *Exclui3, *Adiciona4, *Exclui4, *Reprocessar1;

    // The form's datasets.
    TQuery *Q_Item_Servico, *Q_Titulo_Receber, *Q_Tributacao, *Q_Gera_Tributacao, *Q_Gera_Titulo, *Q_Parametros, *Q_UF,
        *Q_Divergencias, *Q_NotaSaidaDocumentos, *Q_Container, *Q_ModalidadeFrete;
    TDataSource *DS_Item_Servico, *DS_Titulo_Receber, *DS_Tributacao, *DS_Divergencias, *DS_NotaSaidaDocumentos,
        *DS_Container, *DS_ModalidadeFrete;

protected:
    TDBEdit* edit(QWidget* pai, const char* nome, const char* campo, int largura, bool leitura = false);
    TSpeedButton* busca(QWidget* pai, const char* nome);
};

class TF_Nota_Avulsa_Detalhe : public TCF_Nota_Avulsa_Detalhe {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe(QWidget* owner = nullptr);
    ~TF_Nota_Avulsa_Detalhe() override;

    // The series, species and number the note had when shown or last saved
    // by a page change.
    QString serie_inicial, especie_inicial;
    double nota_inicial = 0;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int valida_cfop = 0;
    // Flags of the note's order category.
    double NOTA_SERVICO_ELETRONICA = 0;
    double NFE_PRODUTOR_RURAL = 0;
    double NFE_transferencia_icms = 0;
    int vObrigatorioTituloReceber = 0;
    int vCategoria = 0;

    // The category is flagged NFE_TRANSMITIDA_FORA_SISTEMA.
    bool NFeTrasmitidaForaSistema();
    void habilita_campos_transportadora();
    // A note that took part in a stock transfer: only its number, its
    // observations and its transport may change. Set by the list while it
    // opens such a note, and kept through the form's own show.
    bool somenteTransferencia = false;
    void restringeATransferencia();
    // 0: the note is closed; 1: open.
    void AtivaDesativaTela(int Status);
    void ConfiguraPaineisCategoria();
    void HabilitaCliente();
    // What the storing rules read of this form.
    invoices::ContextoNota contextoTela() const;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_GravaClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void PageControl1Change(QObject* Sender);

    // Field exits.
    void DBEdit1Exit(QObject*);  // client
    void DBEdit13Exit(QObject*);  // rural property
    void DBEdit17Enter(QObject*);
    void DBEdit17Exit(QObject*);  // category
    void SugereNumeroNota(QObject*);  // species and series
    void DBEdit14Exit(QObject*);  // carrier
    void DBEdit6Exit(QObject*);  // order
    void DBEdit10Exit(QObject*);  // currency
    void DBEdit11Exit(QObject*);  // payment condition
    void DBEdit12Exit(QObject*);  // collection species
    void DBEdit16Exit(QObject*);  // port
    void DBEdit9Exit(QObject*);  // service activity
    void DBEdit15Enter(QObject*);
    void DBEdit15Exit(QObject*);  // weighing
    void DBEdit_DespesasExit(QObject*);  // accessory expenses

    // "Itens": add, change and delete run one handler that tells them by the
    // sender (the buttons, the grid's double-click, the pop-up items).
    void B_ItemClick(QObject* Sender);
    // The item form's commit hook while an add, change or delete runs.
    void ItemOnCommit(int);
    void Calcula_Valores();
    void RateiaDesconto();
    // "Tributação": add, change, delete and reprocess.
    void B_TributacaoClick(QObject* Sender);
    void GerarTributacaoNota(int reprocesso);
    void Q_TributacaoAfterScroll(TDataSet*);
    // What the item checks, the totals and the tax lines read of this form.
    invoices::ContextoItensNota contextoItens() const;
    invoices::ItensNotaAvulsa& itens() { return *itens_; }

    // "Fec&har" / "&Reabrir" and "Cance&la".
    void B_FecharClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    // Validates the note and closes it, or shows its divergences.
    void Verifica_Divergencias();
    // The note's outgoing e-document rows authorised, when its category
    // transmits the NF-e outside the system.
    void AutorizaNFeForaSistema();
    void cancelarNfeSistema(int id_nota_fiscal, const QDateTime& data);

    // "Títulos": add, change and delete tell each other by the sender.
    void B_TituloClick(QObject* Sender);
    void TituloAvulsaAfterInsert(TDataSet* DataSet);
    void Total_Titulo();
    // The receivable list an add or change drives; tests look at it.
    TF_Titulo_Receber_Novo* listaTitulos = nullptr;

    // "Documentos Referenciados" and "Container".
    void B_DocumentoClick(QObject* Sender);
    void B_ContainerClick(QObject* Sender);
    void Q_ContainerAfterOpen(TDataSet* DataSet);
    void Q_ContainerNewRecord(TDataSet* DataSet);
    void Q_ContainerBeforePost(TDataSet* DataSet);

    // The referenced note and the referenced coupon.
    void PesquisaNotaReferenciada();
    void DBEdtNotaRefExit(QObject*);
    void PesquisaPdv();
    void DBEdit26Exit(QObject*);
    void PesquisaCupom();
    void DBEdit25Exit(QObject*);

private:
    bool editando() const;
    bool inserindo() const;
    QVariant valor(const char* campo) const;
    void poe(const char* campo, const QVariant& v);
    void escreve(QWidget* w, bool habilitado, const QColor& cor);
    void abreNota(TQuery* q);
    void salvaEReedita();
    int contaTitulos();
    void geraTitulos();
    void numeracaoPorCategoria();
    void cancelaVisivel();
    void ligaPesquisas();
    double OldCategoria = 0, NewCategoria = 0, pesagemAnterior = 0;
    bool gravou = false;
    bool mudandoPagina_ = false;  // the form itself moves the page
    bool itemNaTela_ = false;  // the item form is showing
    std::unique_ptr<invoices::ItensNotaAvulsa> itens_;
    void ligaItens();
    void ligaFechamento();
    void ligaTitulos();
    void ligaReferencias();
    void habilitaTitulos();
    void habilitaDocumentos();
    void preencheReferenciada(const QVariant& idNotaFiscal, bool comCupom);
    void habilitaItensTributacao();
    QString ufEmpresaLista() const;
    int controlaNumeracao_ = 0;
};

extern TF_Nota_Avulsa_Detalhe* F_Nota_Avulsa_Detalhe;
