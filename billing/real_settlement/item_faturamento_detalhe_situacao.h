#pragma once
// "Detalhes do Acerto" of a real settlement: rancher, ranch, the lots it
// settles and their totals, the ICMS statement, payment lines, advances and
// occurrences. Edits the settlement view's current row.

#include "billing/settlement/cf_item_faturamento_detalhe.h"

#include <data/types.h>

#include <functional>

class TDataSource;
class TQuery;
class TUpdateSQL;
class TF_FaturamentoDetalheSituacao;

class TF_ItemFaturamentoDetalheSituacao : public TCF_ItemFaturamentoDetalhe {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalheSituacao(QWidget* owner = nullptr);

    TQuery* Q_LotesAbatidos;
    TDataSource* DS_LotesAbatidos;
    TQuery* Q_FormaPagamento;
    TUpdateSQL* Upd_FormaPagamento;
    TDataSource* DS_FormaPagamento;
    TQuery* Q_OcorrenciaAcerto;
    TUpdateSQL* UPD_OcorrenciaAcerto;
    TDataSource* DS_OcorrenciaAcerto;
    TQuery* Q_AdiantamentosNotaEntrada;
    TDataSource* DS_AdiantamentosNotaEntrada;

    // Running totals of the lots added in this run.
    double subtotal = 0, valor_bruto = 0, adiantamento = 0, total_liquido = 0;
    QString situacao_pagamento;
    double lotesNaCriacao = 0;  // linked lots when the dialog was created

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_SairClick(QObject* Sender) override;

    TF_FaturamentoDetalheSituacao* tela() const;
    TQuery* acerto() const;
    QVariant idAcerto() const;
    bool encerrado() const;

    void AtivaQuery();
    void ReabrePagamentos();
    void ReabreOcorrencias();
    // Rancher and ranch: their searches (also F3 in the codes) and exits.
    void SpeedButton12Click(QObject* Sender);
    void SpeedButton9Click(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    // Lots: add (the free one, or one picked) and remove.
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    // Removes every advance of the settlement.
    void SpeedButton8Click(QObject* Sender);
    // "Inclui Adiantamento": the settlement parameters of the real settlement.
    void SpeedButton3Click(QObject* Sender);
    // Payment lines by the sender: add, change, delete.
    void PagamentoClick(QObject* Sender);
    void Q_FormaPagamentoAfterScroll(TDataSet* DataSet);
    // Occurrences.
    void SpeedButton7Click(QObject* Sender);
    void SpeedButton11Click(QObject* Sender);
    void SpeedButton10Click(QObject* Sender);
    void PesquisaOcorrencia();
    void Q_OcorrenciaAcertoBeforePost(TDataSet* DataSet);
    void Q_OcorrenciaAcertoAfterPost(TDataSet* DataSet);

    static double Redonda(double VR, int casas);

private:
    bool temAdiantamentos();
    // The order has producer notes; the owner type's id.
    bool temNotasProdutor() const;
    QVariant tipoProprietario() const;
    // Adds `lote` (0: recompute from the first remaining lot while removing).
    void adicionaLote(const QVariant& lote);
    // Posts the settlement row inside the running transaction, back in edit mode.
    void postaAcerto();
    bool inserindo() const;
    // Runs `passo` on the occurrences, then writes them with the settlement row.
    void gravaOcorrencias(const std::function<void()>& passo);
};

extern TF_ItemFaturamentoDetalheSituacao* F_ItemFaturamentoDetalheSituacao;
