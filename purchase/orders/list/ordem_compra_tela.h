#pragma once
// "Ordens de Compra de Matéria Prima" shown as a screen: the orders of one
// production line as a planner by slaughter date over 14 days either side of
// a base date, the totals of the period, and the state buttons close,
// cancel, calculate and approve with their rules.

#include <QObject>
#include <QString>
#include <QVariant>

class TDataSet;
class TDataSource;
class TDateEdit;
class TF_OrdemCompra;
class TF_OrdemCompraDetalhe;
class TLabel;
class TQuery;
class TSpeedButton;

namespace purchase {

class TDBPeriodSource;
class TDBPlanner;
struct TPlannerItem;

// "Ordens de Compra de Matéria Prima" as the billing list's menu opens it:
// modal, in mode 'O', released afterwards.
void abreOrdensCompra(QWidget* owner);

// The legend's colours, which the planner's items take by state.
QColor corSituacao(const QString& situacao);

class TelaOrdemCompra : public QObject {
    Q_OBJECT
public:
    explicit TelaOrdemCompra(TF_OrdemCompra& lista);
    static TelaOrdemCompra* de(TF_OrdemCompra& lista);

    TLabel* lblPeriodo;
    TDateEdit* cxDatePeriodo;  // the base date
    TSpeedButton* b_enviar;
    TSpeedButton* btnReprogramar;
    TSpeedButton* btnFecharPrevisao;
    TQuery* Q_TotalOrdemCompra;
    TDataSource* DSTotalOrdemCompra;
    TDBPeriodSource* DBPeriodSource1;
    TDBPlanner* DBPlanner2;

    void FormShow();
    void B_LocalizaClick();
    void ReposicionarCalendario();
    void AtivaBotoes(TQuery* Query);
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void DBPlanner2ItemDblClick(TPlannerItem& Item);
    void DBPlanner2ItemMove(TPlannerItem& Item, int Column);
    void DBPeriodSource1FieldsToItem(TDataSet* DataSet, TPlannerItem& Item);
    void MainTableAfterScroll(TDataSet* DataSet);
    void Q_Parametro_CompraAfterOpen(TDataSet* DataSet);

private:
    // The close or its undo, past the planning check.
    void fecha(bool fechada);
    void cancela();
    QVariant empresa() const;
    QString situacao() const;
    double idOrdem() const;
    // A detail for one state button, with the list's record; released with it.
    struct Detalhe;

    TF_OrdemCompra& l_;
};

}  // namespace purchase
