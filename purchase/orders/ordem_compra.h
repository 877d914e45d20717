#pragma once
// "Ordens de Compra de Matéria Prima": the carrier of the order being edited.
// Its MainTable is the record the order detail edits; every post of it runs
// the save checks, and the closing steps work on its current order.

#include "purchase/cf_ordem_compra.h"

class TDataSet;
class TQuery;
class TF_OrdemCompraDetalhe;

class TF_OrdemCompra : public TCF_OrdemCompra {
    Q_OBJECT
public:
    explicit TF_OrdemCompra(QWidget* owner = nullptr);
    ~TF_OrdemCompra() override;

    TQuery* Q_Parametros;  // KARVO_PEC.PARAMETROS of a company
    TQuery* Q_Parametro_Compra;  // KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO of a company
    TQuery* Q_Permissao;  // the approvers of the company matching the user
    TQuery* Q_Empresa;  // the raw-material production lines
    TDataSource* DS_Linha;
    TQuery* Q_VerificaSituacao;  // latest blocking-history row of a property

    // 'O' shown as a screen, 'F' opened by billing.
    QChar form = u'O';

    // Shown as a screen: the planner of one production line (orders/list).
    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;

    void B_NovoClick(QObject* Sender);
    void MainTableAfterOpen(TDataSet* DataSet) override;
    void MainTableAfterInsert(TDataSet* DataSet);
    void MainTableBeforeDelete(TDataSet* DataSet);
    void MainTableBeforePost(TDataSet* DataSet);

    // Reopens the parameter queries and the approvers for a company.
    void AbreParametros(const QVariant& empresa);

    // Closing steps and checks of the current order.
    bool ValidaPlanejamentos();
    void validaFormaPagamento(double idOrdemCompra);
    bool validarParametrizacaoAprovacaoPrecoAcimaTabela();
    void fecharOrdemCompraGado();
    void InsereLog(const QString& tipo, double idOrdemCompra);
    bool VerificaSituacao(bool validaRecebida);
    bool VerificaExisteAbate();
    bool VerificaExisteEscalaAbate();
    bool ValidaPropriedade(double idPropriedade, double idEntidade);
    bool validarOCTerceiro();
    bool ValidaNecessidadeAtualizaRecebimento();
    bool ValidaNecessidadeAtualizaNotaFiscal();
    bool ValidaSeExistenciaAcerto();
    void AtualizaPrecosNegociacao();

private:
    double idOrdem() const;
    QVariant campo(const char* nome) const;
    QVariant antigo(const char* nome) const;
    bool mudou(const char* nome) const;
    bool detalheAtualizando() const;
};

extern TF_OrdemCompra* F_OrdemCompra;

namespace purchase {
// The settlement list's signed-documentation check of a posted order: false
// (after its warning) when a new destination that requires the signature
// check meets receivings none of which has accepted documentation.
bool ValidaConferenciaAssinatura(TDataSet* DataSet);
// Opens one order from billing in mode 'F' through a list that is created,
// never shown, and released afterwards, also on failure. `parametros`:
// reopen the list's parameter queries and lines for the company first.
void abreOrdemCompraFaturamento(QWidget* owner, const QVariant& empresa, const QVariant& linhaProducao,
                                const QVariant& ordemCompra, bool parametros);
// Posts, applies and commits the record in one transaction; rolls back and
// re-raises on failure.
void gravaRegistro(TQuery* q);
// Escapes LIKE's wild cards so that a user name matches only itself.
QString likeExato(const QString& nome);
}  // namespace purchase
