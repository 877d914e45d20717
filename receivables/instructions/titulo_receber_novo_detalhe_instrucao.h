#pragma once
// "Detalhes Instrução": the record editor of one bank instruction of a
// receivable title, bound to the title detail's instruction row; and
// "Observação Instrução", the read-only viewer of its observation.

#include "framework/forms/detail_grid2.h"
#include "framework/forms/filter.h"

class TDataSet;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget* owner, TDataSource* instrucao);

    // The title whose instruction is edited (its state decides the date).
    TDataSet* Titulo = nullptr;

    TDBDateEdit* AdrockDBDateTimeEdit1;
    TDBEdit* DBEdit1;  // the instruction code, F3 = b_instrucao
    TSpeedButton* b_instrucao;
    TDBEdit* DBText3;  // its description
    TDBEdit* DBEdit2;  // the complement
    TDBMemo* DBMemo1;

    // The complement box takes the focus (the post then needs a complement).
    bool complementoPedido() const;

    void Novo() override;
    void B_NovoClick(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void DBEdit1Exit(QObject* Sender);
    void b_instrucaoClick(QObject* Sender);
};

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* owner, TDataSource* instrucao);
    TDBMemo* DBMemo1;
    void FormShow(QObject* Sender) override;
};

extern TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao;
