#pragma once
// "Acréscimo Pauta Gado": the additions per head to the price list of one
// day, per species, and their record editor "Detalhes Acréscimo Pauta".

#include "framework/forms/detail_grid5.h"
#include "framework/forms/list_screen.h"

class TDateEdit;
class TDBEdit;
class TDBGrid;

class TCF_AcrescimoPauta : public fw::ListScreen<TF_EntryGrid5> {
    Q_OBJECT
public:
    explicit TCF_AcrescimoPauta(QWidget* owner = nullptr);

    TDateEdit* AdrockDateTimeEdit1;  // "Data"
};

class TF_AcrescimoPauta : public TCF_AcrescimoPauta {
    Q_OBJECT
public:
    explicit TF_AcrescimoPauta(QWidget* owner = nullptr);

    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void AdrockDateTimeEdit1Change(QObject* Sender);
    void MainTableAfterInsert(TDataSet* DataSet);
};

class TCF_DetalhesAcrescimoPauta : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_DetalhesAcrescimoPauta(QWidget* owner = nullptr);

    TDataSource* DS_MainTable;  // the list's
    TDBEdit* DBEdit1;  // ID_ESPECIE_GADO
    TSpeedButton* SpeedButton1;  // species search
    TDBEdit* DBText1;  // DESCRICAO
    TDBEdit* DBEdit3;  // VALOR_ACRESCIMO
};

class TF_AcrescimoPautaDetalhe : public TCF_DetalhesAcrescimoPauta {
    Q_OBJECT
public:
    explicit TF_AcrescimoPautaDetalhe(QWidget* owner = nullptr);

    void SpeedButton1Click(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
};

extern TF_AcrescimoPauta* F_AcrescimoPauta;
extern TF_AcrescimoPautaDetalhe* F_AcrescimoPautaDetalhe;
