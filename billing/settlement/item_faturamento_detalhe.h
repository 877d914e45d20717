#pragma once
// "Detalhe do Acerto": the record editor of one settlement of a purchase
// order, over the header's settlement query.

#include "billing/posting/campos_acerto.h"
#include "billing/settlement/cf_item_faturamento_detalhe.h"

#include <QString>
#include <QVariant>

#include <functional>

class TDataSet;
class TF_DetalheAcertoFormaPagamento;
class TQuery;
class TCheckBox;
class TUpdateSQL;
class TF_FaturamentoDetalhe;

namespace billing {

class TelaLancamento;

// What the dialog uses of the settlement header form: its settlement row
// (cached, through its update object), its parameters, its working values,
// the Terceiros box and the actions it runs on the header.
struct CabecalhoItem {
    TForm* form = nullptr;
    TQuery* Q_Acerto = nullptr;
    TQuery* Q_Parametros = nullptr;  // KARVO_PEC.PARAMETROS of the company
    CamposAcerto* campos = nullptr;
    TelaLancamento* tela = nullptr;  // the order, the company, the category, AtivaQueryAcerto
    // The header's "Exclui Acerto" action on the current settlement.
    std::function<void()> ExcluiAcerto;
    // The payment lines with titles cover the settlement (Alertar 1: asks to go on).
    std::function<bool(quint8 Alertar, double ID_Acerto)> ValidaValorTitulosPagar;
    // Value of the settlement's returned animals.
    std::function<double(double ID_Acerto)> ValorDevolucaoAcerto;
    // Titles of the settlement's lines already paid (Alertar 1: listed in a warning).
    std::function<bool(quint8 Alertar, double ID_Acerto)> TituloBaixadoAcerto;
};

// The header form as the dialog uses it.
CabecalhoItem cabecalhoDe(TF_FaturamentoDetalhe* cabecalho);

// The lots a settlement of the order may take from a ranch, and how many.
struct LotesCandidatos {
    QList<double> lotes;
    int QTDE = 0;
};

}  // namespace billing

class TF_ItemFaturamentoDetalhe : public TCF_ItemFaturamentoDetalhe {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalhe(QWidget* owner = nullptr);

    // The header whose settlement row the dialog edits.
    void LigaCabecalho(const billing::CabecalhoItem& cabecalho);
    const billing::CabecalhoItem& cabecalho() const { return cab_; }

    // What the settlement posting reads of the dialog.
    void PostaOcorrencias();
    QString UfPropriedade();
    QVariant AliquotaIcms(bool foraDoEstado);
    void AtualizaItens(double idAcerto, double numeroLote, const QVariant& idPropriedade);
    QVariant FormaPagamentoAtual();
    void ReabreFormasPagamento(const QVariant& localiza);

    // Working values of the lot valuation and of the returns.
    QString situacao_pagamento;
    double titulo_pagar = 0, despesas_acessorias = 0, subtotal = 0, desconto = 0, adiantamento = 0, subtotal_nota = 0,
           total_liquido = 0, valor_bruto = 0, aliquota_funrural = 0, deduz_adiantamento = 0, bonus_fidelidade = 0,
           bonus_qualidade = 0, perc_bonus_fidelidade = 0, perc_bonus_qualidade = 0, vValorDevolucao = 0;
    bool gravouJustificativa = false;

    // Datasets.
    TQuery* Q_LotesAbatidos;
    TDataSource* DS_LotesAbatidos;
    TQuery* Q_TipoEntidade;
    TQuery* Q_Entidade;
    TQuery* Q_ContaEntidade;
    TQuery* Q_ContaPropriedade;
    TQuery* Q_ContaLotes;
    TQuery* Q_ContaLotesAbatidos;
    TQuery* Q_Estado;
    TQuery* Q_Empresa;
    TQuery* Q_Quantidade_Itens;
    TQuery* Q_FormaPagamento;
    TDataSource* DS_FormaPagamento;
    TQuery* Q_PagamentosOC;  // types of the order's payment forms
    TQuery* Q_AdiantamentosNotaEntrada;
    TDataSource* DS_AdiantamentosNotaEntrada;
    TQuery* Q_Adiantamentos;
    TQuery* Q_VerificaAdiantamento;
    TQuery* Q_OcorrenciaAcerto;
    TDataSource* DS_OcorrenciaAcerto;
    TQuery* Q_Devolucao;
    TDataSource* DS_Devolucao;
    TQuery* Q_DevolucaoFinanceiraDefault;
    TQuery* Q_AcertoNotaFiscal;
    TDataSource* DS_AcertoNotaFiscal;
    TQuery* Q_NotaFiscalProdutor;
    TDataSource* DS_NotaFiscalProdutor;
    TQuery* Q_NotaEntrada;
    TUpdateSQL* Upd_FormaPagamento;
    TUpdateSQL* Upd_OcorrenciaAcerto;
    TQuery* Q_ValorTotal;  // stored percentages and values of the note's lines
    TQuery* Q_DiaUtil;  // the company's working day for a date
    TQuery* Q_ValidaExistenciaFormaPagamento;  // lines that point at a title

    // Rounds to two decimals, halves to the even neighbour.
    static double Redonda(double VR, quint8 casas);
    void habilitaTxtTotais();
    void HabilitaAcoes(bool Value);
    void AtivaQuery();
    // After-open step of the global look-up's query: ROWID columns hidden.
    void QueryAfterOpenOriginal(TDataSet* DataSet);
    int limpaAcerto();
    // Warns and answers True when the settlement was closed meanwhile.
    bool AcertoEncerrado();
    bool ExisteDevolucao(double IdAcerto);
    double ValorFundeinfraCreditado(double IdAcerto);
    void AjustaColunasGrade(TDBGrid* grid);
    // The current note has fewer a-prazo or a-vista lines than the order's forms.
    bool VerificaDivergenciaFormaPagamento();

    // Rancher, ranch and note fields.
    void ExibeNotasAcerto(bool Terceiros);
    void HabilitaComplemento(bool Value);
    void SpeedButton12Click(QObject* Sender);
    void SpeedButton9Click(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    void Q_LotesAbatidosAfterOpen(TDataSet* DataSet);
    // Candidate lots of the ranch for the order.
    billing::LotesCandidatos ContaLotes(const QVariant& idPropriedade);

    // Producer notes of the order's ranch linked to the settlement (a new
    // settlement row is saved first).
    void VinculaNotasProdutor(double id_propriedade_rural, double id_nota_fiscal_produtor, double id_acerto,
                              double id_ordem_compra_gado);

    // Fiscal notes of a legal person; producer notes of a natural person.
    void SpeedButton17Click(QObject* Sender);
    void SpeedButton19Click(QObject* Sender);
    void SpeedButton18Click(QObject* Sender);
    void SpeedButton20Click(QObject* Sender);
    void Q_AcertoNotaFiscalAfterOpen(TDataSet* DataSet);
    void Q_AcertoNotaFiscalAfterInsert(TDataSet* DataSet);
    void Q_AcertoNotaFiscalBeforePost(TDataSet* DataSet);
    // False, with its warning, while a J note has a live complement or own note.
    bool Q_AcertoNotaFiscalBeforeDelete(TDataSet* DataSet);
    void Q_AcertoNotaFiscalAfterScroll(TDataSet* DataSet);
    void Q_NotaFiscalProdutorAfterOpen(TDataSet* DataSet);

    // The lots.
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);

    // Payment lines: one handler for the three buttons and their menu entries.
    void B_IncluiPagamentoClick(QObject* Sender);
    void Q_FormaPagamentoAfterInsert(TDataSet* DataSet);
    void Q_FormaPagamentoBeforePost(TDataSet* DataSet);
    void AjustaColunasPagamento();
    bool NotaPossuiTitulos(double SeqNota);
    // False, with the paid titles' warning, when a title of the note is paid.
    bool ExcluiTitulosNota(double SeqNota);
    // The company's working day for a date (KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL).
    QVariant DiaUtil(const QVariant& data);
    // The value the line percentages refer to: the settlement's net value, or
    // the current note's value for a legal person.
    double ValorReferencia();

    // Advances: "Inclui Adiantamento" and "Exclui Adiantamentos".
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton8Click(QObject* Sender);
    // Reopen the advances of the settlement's entry note.
    void reabreAdiantamentos();

    // Occurrences.
    void SpeedButton7Click(QObject* Sender);
    void SpeedButton10Click(QObject* Sender);
    void PesquisaOcorrencia();
    void Q_OcorrenciaAcertoAfterOpen(TDataSet* DataSet);
    void Q_OcorrenciaAcertoAfterInsert(TDataSet* DataSet);
    void Q_OcorrenciaAcertoBeforePost(TDataSet* DataSet);
    void Q_OcorrenciaAcertoAfterPost(TDataSet* DataSet);
    void Q_OcorrenciaAcertoBeforeDelete(TDataSet* DataSet);
    void ReabreOcorrencias();

    // Returns: typed in DBGrid5, saved and deleted with the settlement's
    // values, its return notes and its funds.
    void SpeedButton13Click(QObject* Sender);
    void SpeedButton14Click(QObject* Sender);
    void Q_DevolucaoBeforeInsert(TDataSet* DataSet);
    void Q_DevolucaoAfterInsert(TDataSet* DataSet);
    void Q_DevolucaoBeforePost(TDataSet* DataSet);
    void Q_DevolucaoAfterPost(TDataSet* DataSet);
    void Q_DevolucaoBeforeDelete(TDataSet* DataSet);
    void Q_DevolucaoAfterDelete(TDataSet* DataSet);
    void Q_DevolucaoAfterOpen(TDataSet* DataSet);
    void Q_DevolucaoAfterScroll(TDataSet* DataSet);
    // Leaving the grid column `coluna` (0 "Tipo" … 6 "Total").
    void DBGrid5ColExit(int coluna);
    void DBGrid5EditButtonClick(QObject* Sender);
    void DBGrid5KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DBGrid5Exit(QObject* Sender);
    void PesquisaEspecieDevolucao();
    double ValorFunruralDestacado(double id_acerto);

    // Funds, TFSA and the early-slaughter incentive.
    void GeraItemPrecoce(int vcodigo_empresa, double vId_Acerto, double vId_Lote_Abate, double vSequencialNota,
                         int vComplemento);
    void RetiraIncentivoPrecoce(double vId_Lote_Abate);
    double BuscaValorIncentivoPrecoce(int vcodigo_empresa, double vId_Acerto, double vId_Lote_Abate);
    void B_CalcularTFSAClick(QObject* Sender);
    void btnFundepecClick(QObject* Sender);
    void btnDisponibilidadeCaixaClick(QObject* Sender);

    void FormShow(QObject* Sender) override;
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void B_SairClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void CalculaFundepec();
    void CalculaFundeinfra();
    void CalculaFundesa();
    void DesfazFundepec();
    void DesfazFundeinfra();
    void DesfazFundesa();
    // The returns' query, update object, grid and handlers.
    void LigaDevolucoes();
    // The settlement's return values as the save and the deletion change them.
    void gravaDevolucao(bool inclusao);
    int colunaDevolucao_ = 0;
    // Runs a fund procedure, then reads the settlement and its lines again.
    void fundo(const char* procedimento);
    // The notes query's update object, columns and handlers.
    void LigaNotasFiscais();
    // The header's paid-titles check with its warning.
    bool tituloBaixado();
    // A closed settlement, paid titles or returns stop the advance actions.
    bool adiantamentoBloqueado();
    QVariant notaAtual() const;  // ID_ACERTO_NOTA_FISCAL of the current note, 0 without notes
    TQuery* acerto() const;
    billing::CamposAcerto& campos() const;
    QVariant idAcerto() const;
    QVariant ordem() const;
    QVariant empresa() const;
    bool terceiros() const;
    bool inserindo() const;
    bool temLotes();
    double parametro(const char* coluna) const;
    void reabre(TQuery* q);
    // The payment lines of the current note diverge from the order's (stops with the error).
    void verificaFormasPagamento();
    // The lot chosen in the look-up over the order's lots; Null when cancelled.
    QVariant escolheLote();
    // Steps 1-5 of adding: false when a check refused (its warning shown).
    bool podeAlterarLotes(bool inclusao);
    void valorizaEGrava(double L, double incentivo);
    // Post the settlement row, write and clear its cached change, commit, edit again.
    void postaAcerto();
    // Opened for a new settlement that has no lot yet.
    bool novoSemLotes();
    // A new settlement whose first lot fails to post leaves nothing behind:
    // the row written early for its producer notes goes with what the failed
    // step left, and the dialog closes. A check that stops keeps the row.
    void semRestos(const std::function<void()>& passo);
    void desfazNovo(const QVariant& id, const std::exception_ptr& falha);
    void incluiLote();
    void fazendaSaida();
    void vinculaNotas(double id_propriedade_rural, double id_nota_fiscal_produtor, double id_acerto,
                      double id_ordem_compra_gado);
    bool desfeito_ = false;
    // The settlement's producer notes of the order from its rancher and ranch.
    int notasDoProdutor();

    billing::CabecalhoItem cab_;
    bool novoAcerto_ = false;
    QVariant aliquotaIcms_;  // ALIQUOTA_ICMS of the last valuation's totals
    QString vUltimaChaveConsultada;
    bool vUltimaSituacaoAutorizada = false;
    bool vativa_nota_entrada_unificada = false;
};

extern TF_ItemFaturamentoDetalhe* F_ItemFaturamentoDetalhe;
