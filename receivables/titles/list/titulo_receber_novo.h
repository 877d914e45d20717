#pragma once
// "Títulos a Receber": the receivable titles of the permitted companies by
// status, company, period and search field, sorted on the server by the
// grid's columns, with the detail on a title, deletion, the listing and the
// export file. Other screens drive it unshown to create or change a title.

#include "framework/forms/list_screen.h"

#include <QDate>

class TCheckBox;
class TComboBox;
class TDataSet;
class TDataSource;
class TDBLookupComboBox;
class TDateEdit;
class TEdit;
class TPanel;
class TQuery;
class TUpdateSQL;
class TcxGrid;
class TcxGridDBBandedTableView;
class TF_Titulo_Receber_Novo_Detalhe;
class QRadioButton;

class TF_Titulo_Receber_Novo : public fw::ListScreen<TF_EntryGrid2> {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    TQuery* Q_Titulo_Receber;
    TDataSource* DS_Titulo_Receber;
    TUpdateSQL* Upd_Titulo_Receber;
    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TDBLookupComboBox* DBLookupComboBox1;
    TCheckBox *CheckBox_Abertos, *CheckBox_Liquidados, *CheckBox_Vencidos, *CheckBox_OpcoesFiltragem;
    TComboBox* ComboBox1;  // search field
    TComboBox* ComboBox2;  // operator
    QRadioButton *RB_Maiusculas, *RB_Minusculas, *RB_Identico;
    TEdit* Word_Search;
    TPanel* Panel_Periodo;  // the two dates of "Data Vencimento (Período)"
    TDateEdit *DateEdit_Inicial, *DateEdit_Final;
    TSpeedButton *B_Pesquisa, *b_reabertura, *b_exportar, *b_Boleto, *b_SelecionarTodos, *b_DesmarcarTodos,
        *b_InverterSelecao;
    TcxGrid* cxGrid1;
    TcxGridDBBandedTableView* view_TituloReceber;
    TF_Titulo_Receber_Novo_Detalhe* Detalhe;

    // Switches other screens set.
    bool avulsa = false;
    double vSeqNotaSaida = 0, vSeqPedido = 0;
    bool cte = false;
    double id_cte = 0;
    double id_adiantamento_fornecedor = 0;
    double telaAdiantamentoFornecedor = 0;
    bool AdiantamentoFornecedorDetalhe = false;
    int plano_contas_unificado = 0;
    bool consulta = false;
    bool ConsultaParametrosCobranca = false;
    int BoletosNovos = 0;
    // The slip batch's choices of its first title, replayed for the others.
    QString ImprimeVisualiza;
    QDate ImpressaoBoletoDataBase;
    QString ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
    // The forms of the other subsystems the post rules look at; tests set them.
    QWidget* F_Nota_Faturada = nullptr;
    QVariant notaFaturada, pedidoFaturado;
    QWidget* F_Nota_Avulsa = nullptr;
    QVariant notaAvulsa;
    QWidget* F_Faturamento_Nota_Saida = nullptr;

    QString OrdenacaoCxGrid;

    bool habilitarDataEmissao(TDataSet* dataSet);
    void InsereInconsistencia(const QString& msg, const QVariant& sequencial_titulo_receber);
    void GeraRelatorio(int GeraArquivo, const QDate& Data, const QVariant& Chave);

    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    void B_PesquisaClick(QObject* Sender);
    // "&Boleto": the slips of every checked title in one run.
    void b_BoletoClick(QObject* Sender);
    int contarSelecionados() const;
    int contarSelecionadosSemBoleto() const;
    void imprimirDivergenciasHomologacao();
    // The "Gerado" cell's button: the title's inconsistencies.
    void cxEditRepository1ButtonItem1PropertiesButtonClick(QObject* Sender);
    // A settled title continued by a new one, typed in the detail.
    void b_reaberturaClick(QObject* Sender);
    void b_exportarClick(QObject* Sender);
    void ComboBox1Change(QObject* Sender);
    void DBLookupComboBox1Click(QObject* Sender);
    void marcarTodos(int valor);
    void inverterSelecao();

    void Q_Titulo_ReceberBeforeOpen(TDataSet* DataSet);
    void Q_Titulo_ReceberAfterOpen(TDataSet* DataSet);
    void Q_Titulo_ReceberAfterInsert(TDataSet* DataSet);
    void Q_Titulo_ReceberBeforePost(TDataSet* DataSet);
    void Q_Titulo_ReceberAfterPost(TDataSet* DataSet);

private:
    void parametrosPesquisa();
    void statusClick(TCheckBox* clicada);
    bool valorValido();
    QString sql_anterior;
    bool vSelecao = false;
    bool gravandoProrrogacao_ = false;
    // The number a reopening gives the new title, whole (the row's field may cut it).
    QString numeroReabertura_;
};

extern TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo;

// One title shown read-only in its detail over a list of its own, which is
// released when the detail closes, also on error.
void abrirTituloReceberConsulta(QWidget* owner, int empresa, const QVariant& chave);
