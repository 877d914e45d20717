#pragma once
// "Detalhes do Título a Receber": the record editor of one receivable title,
// bound to the current row of the receivable list's query, with the field
// checks and look-ups of its codes and the bank-account check before a post.

#include "framework/forms/detail_grid2.h"
#include "receivables/titles/rules/regras_edicao.h"
#include "receivables/titles/rules/titulo_receber_regras.h"

#include <array>
#include <optional>
#include <vector>

class TDBEdit;
class TDBDateEdit;
class TDBMemo;
class TDBRadioGroup;
class TDBCheckBox;
class TLabel;
class TPanel;
class TPageControl;
class TTabSheet;
class TQuery;
class TUpdateSQL;
class TDataSource;
class TDBGrid;
class TPopupMenu;
class TMenuItem;
class QRadioButton;
class TF_Titulo_Receber_Novo;
class TF_Titulo_Receber_Novo_Detalhe_Instrucao;
class TF_Titulo_Receber_Novo_Observacao_Instrucao;
class TF_Acompanhamento_Titulo_Receber;
class TF_GerarParcelasContasReceber;
namespace receivables {
struct ContextoEdicao;
}

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe(QWidget* owner = nullptr);

    TF_Titulo_Receber_Novo* Lista = nullptr;

    // Public state the list and the slip forms read.
    QString numero;
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    double mora = 0, multa = 0;
    QVariant old_banco, new_banco, old_conta, new_conta;
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;

    // Header.
    TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit27, *DBEdit30, *DBEdit12, *DBEdit16, *DBEdit8, *DBEdit11, *DBEdit14,
        *DBEdit15, *DBEdit17, *edtCedente;
    TDBEdit *Txt_Cliente, *Txt_Empenho, *Txt_Banco, *Txt_Empresa, *Txt_Especie, *Txt_Agente, *Txt_EspecieCobranca,
        *Txt_Local, *Txt_Emitente, *Txt_ObjetoCusto, *Txt_Conta, *Txt_Cedente;
    TSpeedButton *b_cliente, *b_empenho, *b_banco, *b_empresa, *B_Especie, *b_representante, *b_Especie_Cobranca,
        *b_Local, *b_emitente, *b_objeto_custo, *b_conta_corrente, *btnCedente, *b_indice;
    TLabel *Label4, *Label5, *Label32, *DBText26, *Label_ObjetoCusto, *Label_Conta;
    TDBEdit* DBText1;
    TDBRadioGroup* AdrockDBRadioGroup1;
    TPanel* Panel8;
    TPanel* pnlSituacaoAprovacao;
    TDBEdit *Txt_BancoCorrespondente, *Txt_ContaCorrespondente;
    // Documento.
    TPageControl* PageControl1;
    TTabSheet *TabSheet1, *TabSheet5, *TabBoleto, *TabSheet4, *TabSheet2, *TabConversao, *TabSerasa, *TabSheet7,
        *TabSheet3, *TabSheet6, *TabSheet8, *TabSheet9;
    TDBDateEdit *DBDateEdit_Emissao, *AdrockDBDateTimeEdit2, *DBDateEdit_Vencimento, *DBDateEdit4;
    TDBEdit *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit13, *Txt_Indice, *DBEdit9,
        *Txt_Abatimento, *Txt_ValorAtualizado, *DBEdit_TituloBanco, *DBEdit_NotaSaida, *DBEdit_EspecieNota,
        *DBEdit_SerieNota;
    TPanel *pnCotacaoDia, *pnNotaEntrada;
    TDBMemo* DBMemo_Observacao;
    TSpeedButton *b_parcela, *B_EnviarAprovacao;
    TSpeedButton *btnVisualizaBoleto, *btnEnvia, *btnNovoBoleto, *btnSubstituirBoleto, *btnComplementar;

    TQuery *Q_Documento, *Q_Parametros, *Q_Parametro, *Q_ContaContabil;

    // Instruções: the title's bank instructions, edited through the instruction detail.
    TQuery* Q_Instrucao;
    TUpdateSQL* Upd_Instrucao;
    TDataSource* DSQ_Instrucao_Titulo;
    TDBGrid* DBGrid2;
    TSpeedButton *b_add_instrucao, *b_mod_Instrucao, *b_del_instrucao;
    TPopupMenu* PopupInstrucao;
    TMenuItem *Adiciona2, *Exclui2;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* Instrucao;
    TF_Titulo_Receber_Novo_Observacao_Instrucao* ObservacaoInstrucao;
    // Comissão: the agent's commission of the title and where a conversion moved it.
    TQuery *Q_Comissao, *Q_Comissao_Transferida;
    TDataSource* DS_Comissao;
    TDBGrid* Grd_Comissao;
    TPanel* Pnl_ComissaoConversao;
    TLabel* Lbl_TituloConversao;
    // Histórico Recebimento: the receipts and the summary by currency.
    TQuery *Q_Baixa, *Q_ConfigKarvo, *Q_Resumo, *Q_Cotacao;
    TDataSource *DS_Baixa, *DS_Resumo;
    TDBGrid* DBGrid1;
    TPanel *Panel4, *pCotacao, *pMoedaEstrangeira, *pMoedaNacional;
    TLabel *LbNacional, *LbEstrangeira1, *LbEstrangeira2, *Label19, *lbMoedaEstrangeira, *lbMoedaNacional;
    // Negociação, Conversão, Serasa/PEFIN, Hist. Cancelamento Baixa.
    TQuery *Q_Bordero, *Q_Conversao, *Q_Origem, *Q_Destino, *Q_OrigemSerasa, *Q_BoletoSerasa, *Q_HistCancelamentoBaixa;
    TDataSource *DS_Bordero, *DS_Origem, *DS_Destino, *DS_OrigemSerasa, *DS_BoletoSerasa, *DS_HistCancelamentoBaixa;
    QRadioButton *rbBanco, *rbFactoring;
    TDBGrid *DBGridOrigem, *DBGridDestino, *DBGridOrigemSerasa, *DBGridBoletoSerasa, *DBGridCancelamento;
    TSpeedButton* btnVisualizaBoletoSerasa;
    // The history queries of the show sequence; the summary's captions and
    // layout by the currencies; the conversion and credit-bureau tabs.
    void AbreHistorico();
    void LeiauteMoedas();
    void ExibePainelMoedaEstrangeira(bool visivel);
    void RestauraLegendasResumo();
    // The exchange rate of the title being typed.
    void AbreCotacao();
    void AbreConversao();
    void AbreSerasa();
    // Observações (written with the title) and Comentários (written by the
    // follow-up dialog).
    TQuery *Q_Observacao, *Q_Comentario;
    TUpdateSQL *Upd_Observacao, *Upd_Comentario;
    TDataSource *DS_Observacao, *Ds_Comentario;
    TDBGrid *DBGrid3, *DBGrid4;
    TSpeedButton *b_add_pagar, *b_modifica_pagar, *b_exclui_pagar, *b_add_adiciona, *b_Mod_Comentario,
        *b_Del_comentario;
    TF_Acompanhamento_Titulo_Receber* Acompanhamento;
    void AbreObservacoes();
    void AbreComentarios();
    // Posts the current observation row and writes the cache: inside the
    // title's save transaction.
    void AplicaObservacoes();
    void Grava() override;
    void b_add_pagarClick(QObject* Sender);
    void b_modifica_pagarClick(QObject* Sender);
    void b_exclui_pagarClick(QObject* Sender);
    void b_add_adicionaClick(QObject* Sender);
    void b_Mod_ComentarioClick(QObject* Sender);
    void b_Del_comentarioClick(QObject* Sender);
    // The approval band and action; the instalment dialog.
    TLabel* Label36;
    TDBEdit* DBText_DESCRICAO_SITUACAO;
    TF_GerarParcelasContasReceber* GerarParcelas;
    void ConfiguraEnvioAprovacao();
    void ColoreSituacaoAprovacao();
    void B_EnviarAprovacaoClick(QObject* Sender);
    void b_parcelaClick(QObject* Sender);
    // Closing after instalments: the list searches the open titles again.
    void ListaAposParcelas();
    // The returns wizard types this title: no close question, no commit of its own.
    bool titulo_devolucao = false;

    void b_add_instrucaoClick(QObject* Sender);
    void b_mod_InstrucaoClick(QObject* Sender);
    void b_del_instrucaoClick(QObject* Sender);
    void DBGrid2DblClick(QObject* Sender);
    void Q_InstrucaoAfterInsert(TDataSet* DataSet);
    void Q_InstrucaoBeforePost(TDataSet* DataSet);
    void Q_InstrucaoAfterPost(TDataSet* DataSet);
    void Q_InstrucaoBeforeDelete(TDataSet* DataSet);
    void Q_InstrucaoAfterScroll(TDataSet* DataSet);
    // Copies the title as the database holds it into the list's row, writing nothing.
    void RecarregaTituloReceber();
    void AtualizaTituloReceber() { RecarregaTituloReceber(); }
    void AbreInstrucoes();
    // The discount and local-company switches by the title's instructions.
    void AplicaSwitchesInstrucao();
    // The editing rules of the show sequence.
    void AplicaRegrasEdicao();
    void HabilitaEdicaoTitulo(bool habilita);
    // The first field that can take the focus and is not read-only.
    void FocaPrimeiroCampo();
    void DBEdit7Exit(QObject* Sender);
    void DBEdit7Enter(QObject* Sender);

    // The account check before a post; a refusal comes back to the post rules.
    std::optional<receivables::Recusa> ValidaContaCorrente();
    void verifica_conta_contabil(const QVariant& codigo_empenho);
    QVariant pesquisaContaCorrente(int colunaRetorno);
    bool BuscarDadosConta(const QVariant& sequencial_conta_corrente);
    // After a post: the company lock under replication, the remembered account.
    void AposGravar();

    // Boleto: the title's slips, newest first, and the slip actions.
    TQuery *qryTituloReceberBoleto, *Q_InstrucaoValor, *Q_VerficaConversao, *Q_RetiradaBanco, *Q_ParametrosVenda;
    TDataSource* DS_TituloReceberBoleto;
    TDBGrid* grdBoleto;
    void AbreBoletos();
    void HabilitaBotoesBoleto();
    // Refuses slip work while the title's invoice is not authorised.
    void VerificaSituacaoNota(const QVariant& p_sequencial_titulo_receber);
    void btnVisualizaBoletoClick(QObject* Sender);
    void btnEnviaClick(QObject* Sender);
    void btnNovoBoletoClick(QObject* Sender);
    void btnComplementarClick(QObject* Sender);
    void btnSubstituirBoletoClick(QObject* Sender);
    void btnVisualizaBoletoSerasaClick(QObject* Sender);
    void btnCedenteClick(QObject* Sender);

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_NovoClick(QObject* Sender) override;
    void PageControl1Change(QObject* Sender);

    // Exit checks.
    void DBEdit2Exit(QObject*);
    void DBEdit3Exit(QObject*);
    void DBEdit27Enter(QObject*);
    void DBEdit27Exit(QObject*);
    void DBEdit30Exit(QObject*);
    void DBEdit12Exit(QObject*);
    void DBEdit16Exit(QObject*);
    void DBEdit8Exit(QObject*);
    void DBEdit11Exit(QObject*);
    void DBEdit14Exit(QObject*);
    void DBEdit15Exit(QObject*);
    void DBEdit17Change(QObject*);
    void DBEdit17Exit(QObject*);
    void edtCedenteExit(QObject*);
    void DBEdit4Exit(QObject*);
    void DBEdit13Exit(QObject*);
    void AdrockDBDateTimeEdit2Exit(QObject*);

private:
    bool editando() const;
    QVariant valor(const char* campo) const;
    void poe(const char* campo, const QVariant& v);
    void limpaContaCorrente();
    void cor(QWidget* w, bool habilitado);
    void recusa(const QString& mensagem, QWidget* foco, int tipo);
    bool clienteValido(TDBEdit* edit, const char* codigo, const char* nome, const char* quem);
    void ligaPesquisas();
    void criaInstrucoes();
    void criaComissao();
    void criaHistorico();
    void criaComentarios();
    void criaBoletos();
    void novoBoletoLote();
    bool possuiHistorico(const QVariant& titulo);
    bool valorModificado(const QVariant& titulo);
    void abreParametrosVenda();
    double contaCobranca() const;
    void abreComplementar(const QString& origem);
    void aposComplementar();
    QVariant verificaNovoTitulo(const char* tipo);
    int retiradaBanco(const QVariant& titulo, double& atualizado);
    // The summary's texts by row: quotation, foreign, national (or null).
    std::vector<std::array<TDBEdit*, 3>> textosResumo_;
    void aplica(const std::map<QString, receivables::EstadoControle>& controles);
    void gravaTituloAntesInstrucao();
    // What the refresh hook writes for the instruction saved or deleted.
    QVariant instrucaoExcluida_[2];
    bool instrucaoNova_ = false;
    bool PesquisarConta = false;
    double NewCodBanco = 0, OldCodBanco = 0;
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;

namespace receivables {
// A refusal of the rules as its message box.
void MostraRecusa(const Recusa& r);
}
