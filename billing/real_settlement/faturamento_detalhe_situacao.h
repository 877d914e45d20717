#pragma once
// "Detalhes do Faturamento de Entrada" for real settlements (SITUACAO_ACERTO
// 'R') of the billing list's current order: listed once each, added, changed
// and deleted in their item dialog, released, and their promissory notes
// printed. They produce no entry note and no payable titles.

#include "billing/settlement/cf_faturamento_detalhe.h"

#include <data/types.h>
#include <ui/dbgrid.h>

class TDataSource;
class TQuery;
class TUpdateSQL;
class TF_ItemFaturamentoDetalheSituacao;

class TF_FaturamentoDetalheSituacao : public TCF_FaturamentoDetalhe {
    Q_OBJECT
public:
    explicit TF_FaturamentoDetalheSituacao(QWidget* owner = nullptr);

    TQuery* Q_OutroAcerto;
    TUpdateSQL* Upd_OutroAcerto;
    TDataSource* DS_OutroAcerto;
    TQuery* Q_Parametros;  // KARVO_PEC.PARAMETROS of the list's company
    TQuery* Q_Entidade;  // the owner's supplier relationship

    TSpeedButton* SpeedButton3;  // "Liberar Acerto"
    TMenuItem* Parametros1;  // "Parametros", Ctrl+P

    // Shared with the item dialog while the screen is open.
    QString situacao_outroacerto;
    double NumeroLote = 0;
    double conta_lotes = 0;
    double desconto_pf = 0;
    double adiantamento = 0;
    double adiantamento_compra = 0;
    int exclusao = 0;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_SairClick(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;

    void AtivaQueryAcerto();
    void HabilitaBotoes();
    // Item dialog by the sender: new, change or delete.
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);  // release
    void SpeedButton8Click(QObject* Sender);  // promissory notes
    void Parametros1Click(QObject* Sender);  // the settlement parameters

    void Q_OutroAcertoAfterOpen(TDataSet* DataSet);
    void Q_OutroAcertoAfterInsert(TDataSet* DataSet);
    void Q_OutroAcertoAfterPost(TDataSet* DataSet);
    void Q_OutroAcertoAfterScroll(TDataSet* DataSet);
    void DBGrid1DrawColumnCell(QObject* Sender, int Row, TColumn* Column, TGridDrawState State, TCellStyle& Style);

    // A column of the billing list's current row.
    QVariant linha(const QString& campo) const;
    // The base of the due dates: the slaughter date under 'A', else today.
    QDate baseVencimento();
    TF_ItemFaturamentoDetalheSituacao* itemDialogo() const { return item_; }

private:
    TF_ItemFaturamentoDetalheSituacao* item_ = nullptr;
};

extern TF_FaturamentoDetalheSituacao* F_FaturamentoDetalheSituacao;
