#pragma once
// "Detalhes do Faturamento de Entrada": the settlements of one cattle
// purchase order, with the fields of the entry note they produce, and the
// actions that make, change, delete, close and print them. Posting the
// settlement row runs the settlement posting.

#include "billing/posting/campos_acerto.h"
#include "billing/settlement/cf_faturamento_detalhe.h"
#include "billing/posting/lancamento_acerto.h"
#include "billing/settlement/returns/notas_devolucao.h"

#include <data/types.h>
#include <ui/dbgrid.h>

#include <functional>

class TCheckBox;
class TDataSource;
class TDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TLabel;
class TQuery;
class TUpdateSQL;
class TF_ItemFaturamentoDetalhe;

namespace billing {
// The legal-person note fields of the item dialog, as typed (blank: not given).
struct NotaTerceiros {
    QString numero, especie, serie;
    QVariant valorTotal, valorTotalComplemento;  // Null: not given
    bool complemento = false;  // "Complemento" ticked
    QString numeroComplemento, especieComplemento, serieComplemento;
};
}  // namespace billing

class TF_FaturamentoDetalhe : public TCF_FaturamentoDetalhe,
                              public billing::CamposAcerto,
                              public billing::TelaLancamento {
    Q_OBJECT
public:
    explicit TF_FaturamentoDetalhe(QWidget* owner = nullptr);
    ~TF_FaturamentoDetalhe() override;

    // The order's settlements (cached updates through Upd_Acerto).
    TQuery* Q_Acerto;
    TUpdateSQL* Upd_Acerto;
    TDataSource* DS_Acerto;
    TQuery* Q_Parametros;  // KARVO_PEC.PARAMETROS of the company
    TQuery* Q_VenParametros;  // KARVO_VEN.PARAMETROS of the company
    TQuery* Q_Entidade;
    TQuery* Q_UF_PropriedadeRural;
    TQuery* Q_SituacaoLote;  // id_lote_abate, integral of one lot
    TQuery* Q_Funcionario;
    TQuery* Q_NotaEntrada;
    TUpdateSQL* Upd_NotaEntrada;
    TQuery* Q_Parametro;  // programa_bonus of the company
    TQuery* Q_NotaEntradaParametro;
    TQuery* Q_PgtoSEFAZ;  // the SEFAZ payment means
    TDataSource* DS_PgtoSEFAZ;
    TQuery* Q_CodSEFAZ;  // the one-row scratch set of the combo
    TDataSource* DS_CodSEFAZ;
    TQuery* Q_Transacao;
    TQuery* Q_ValidaICMSNFP;
    TQuery* Q_ExibeNF;  // the notes of the current settlement
    TDataSource* DS_ExibeNF;

    // The item dialog's legal-person note fields, which the settlement row
    // takes before it is posted (read from the dialog unless set otherwise).
    std::function<billing::NotaTerceiros()> NotaTerceirosDigitada;

    TF_ItemFaturamentoDetalhe* itemDialogo() const { return item_; }
    billing::LancamentoAcerto* lancamento() const { return lancamento_; }

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;
    void FormDestroy(QObject* Sender) override;

    void Q_AcertoAfterOpen(TDataSet* DataSet);
    void Q_AcertoAfterInsert(TDataSet* DataSet);
    void Q_AcertoNewRecord(TDataSet* DataSet);
    void Q_AcertoBeforePost(TDataSet* DataSet);
    void Q_AcertoAfterPost(TDataSet* DataSet);
    void Q_AcertoAfterScroll(TDataSet* DataSet);
    void Q_AcertoBeforeDelete(TDataSet* DataSet);
    void Q_AcertoAfterDelete(TDataSet* DataSet);
    void Q_AcertoUpdateError(TDataSet* DataSet, const std::exception& E, TUpdateKind UpdateKind,
                             TUpdateAction& UpdateAction);
    void cxDateEdit1Exit(QObject* Sender);
    void edtCategoriaEntradaExit(QObject* Sender);
    void edtCategoriaEntradaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void spbCategoriaEntradaClick(QObject* Sender);
    void DBLKPgtoSEFAZExit(QObject* Sender);
    void DBGrid1DrawColumnCell(QObject* Sender, int Row, TColumn* Column, TGridDrawState State, TCellStyle& Style);
    void HabilitaBotoes();
    void AtualizaBotaoEncerrar();
    void B_SairClick(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    void Atalhos1Click(QObject* Sender);
    // "Documentos Financeiros": the document checks, then the print window.
    void SpeedButton8Click(QObject* Sender);
    // "&Parâmetros": the settlement parameters of the current settlement.
    void SpeedButton1Click(QObject* Sender);

    // Reopen Q_Acerto for the list's order on the settlement that was current.
    void AtivaQueryAcerto() override;
    // The panel buttons and their popup items.
    void SpeedButton4Click(QObject* Sender);
    // New ("N"), change ("A") or delete ("E") by the sender.
    void AbreDetalheAcerto(QObject* Sender);
    // Reopen the notes grid for the current settlement.
    void AbreExibeNF();

    // Closing, release and the e-document hand-over of the current settlement.
    void B_EncerrarClick(QObject* Sender);
    int ValidaCaixaDisponivel();
    void CalculaTFSA(const QVariant& p_codigo_empresa, const QVariant& p_sequencial_nota_entrada);
    bool VerificarNotasAutorizadas(int mensagem, double id_acerto);
    void SpeedButton15Click(QObject* Sender);
    void validaDocumentos();
    bool VerificarAcertoPessoaJuridica();
    double vValorsugeridoNFComplemento(double id_acerto);
    void EnviaWebhookAcerto(const QString& AId_Acerto, const QString& AOperacao);
    void Q_ExibeNFAfterOpen(TDataSet* DataSet);
    void DBGridDevolucoesDrawColumnCell(QObject* Sender, int Row, TColumn* Column, TGridDrawState State,
                                        TCellStyle& Style);

    // The return notes of the current settlement (a refusal shows its
    // warning and stops silently), and "&Bônus".
    void GeraDevolucao();
    void ExcluiNotaDevolucao();
    billing::devolucao::ContextoDevolucao contextoDevolucao();
    void B_BonusClick(QObject* Sender);

    // Value routines over the current settlement row.
    double BuscaAliquotaFunrural();
    int VerificaDestacaFunrural();
    double TotalNotasPessoaJuridica(double p_id_acerto);
    double ValorDevolucaoAcerto(double id_acerto);
    bool ValidaValorTitulosPagar(quint8 Alertar, double ID_Acerto);
    bool TituloBaixadoAcerto(quint8 Alertar, double ID_Acerto);

    // billing::TelaLancamento
    bool Terceiros() override;
    QVariant CategoriaEntrada() override;
    QDate DataEmissao() override;
    QDate DataEntrada() override;
    QString CodFormaPgtoSefaz() override;
    QString DescMeioPagamento() override;
    QVariant PropriedadeRural() override;
    bool ValidaCategoriaEntrada() override;
    bool ValidaCodFormaPgtoSefaz(const QString& vCodPgto, const QString& vNomePgto) override;
    void HabilitaBonus() override;
    QVariant OrdemCompra() override;
    QVariant Empresa() override;
    QString UfEmpresa() override;
    QVariant TipoFrete() override;
    QVariant CodigoIndice() override;
    QVariant DataAbate() override;
    QVariant DataEmbarque() override;
    int CompraTransferencia() override;
    void PostaOcorrencias() override;
    QString UfPropriedade() override;
    QVariant AliquotaIcms(bool foraDoEstado) override;
    void AtualizaItens(double idAcerto, double numeroLote, const QVariant& idPropriedade) override;
    QVariant FormaPagamentoAtual() override;
    void ReabreFormasPagamento(const QVariant& localiza) override;

protected:
    TF_ItemFaturamentoDetalhe* item_ = nullptr;
    billing::LancamentoAcerto* lancamento_ = nullptr;

private:
    hostdb::Session& sessao();
    // A column of the billing list's current row.
    QVariant linha(const QString& campo) const;
    QDate hoje();
    void abreParametros();
};

extern TF_FaturamentoDetalhe* F_FaturamentoDetalhe;
