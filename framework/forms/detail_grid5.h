#pragma once
// Record editor base, generation 5: the opener hands it the query positioned
// on the record; the editor saves it in one transaction with OnCommit.

#include "framework/forms/detail_grid_base.h"

class TColumn;

class TF_DetailGrid5 : public fw::DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* owner = nullptr);

    TsiLang* siLang_F_DetailGrid5;

    // Deletes the query's current row after Yes: asked (IDS_0) or given.
    void ExcluiRegistro(TQuery* Query, bool Pergunta, TModalResult Retorno);
    // Shows the record without saving or adding.
    void ConsultaRegistro(TQuery* Query);

    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();
    // Orders the query behind a grid by the clicked column.
    void CliqueTitulo(TColumn* Column);

    virtual void B_NovoClick(QObject* Sender);
    virtual void B_GravaClick(QObject* Sender);

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;

protected:
    void runNovo() override { TF_DetailGrid5::Novo(); }
    void runAltera() override { TF_DetailGrid5::Altera(); }
    void runGrava() override { TF_DetailGrid5::Grava(); }
};
