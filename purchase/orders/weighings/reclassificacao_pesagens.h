#pragma once
// "Reclassificação Pesagens": the weighings of one lot with their species,
// typifications and qualities per half carcass, written back with their
// weight classes and slaughter records; and the closing of the lot's
// weighing ("Encerrar Lote"), with the dead-animal count when the company
// asks for it.

#include "framework/forms/single_form.h"

#include <QVariant>

class TDataSet;
class TDBGrid;
class TPanel;
class TQuery;

class TF_ReclassificacaoPesagens : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ReclassificacaoPesagens(QWidget* owner = nullptr);

    TQuery* Q_Pesagens;
    TDBGrid* CXG_PesagensDBTV;
    TSpeedButton* B_Confirma;  // "&Confirmar Alterações"
    TSpeedButton* btnEncerrarLote;  // "&Encerrar Lote"
    TPanel* pnlAguarde;
    QVariant id_lote_abate;  // the lot, set by the caller

    void FormShow(QObject* Sender) override;
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;
    void B_ConfirmaClick(QObject* Sender);
    void btnEncerrarLoteClick(QObject* Sender);

private:
    void abrePesagens();
    bool banda() const;
    QVariant empresa() const;
    double parametro(const char* coluna) const;
};
