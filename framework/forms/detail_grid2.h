#pragma once
// Record editor base, generation 2: as generation 5, with virtual Novo,
// Altera and Grava, the Portuguese questions and a delete that always asks.

#include "framework/forms/detail_grid_base.h"

class TF_DetailGrid2 : public fw::DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* owner = nullptr);

    TsiLang* siLang_F_DetailGrid2;

    // Asks "Deseja excluir registro?" and deletes the query's current row after Yes.
    void ExcluiRegistro(TQuery* Query);
    void ConsultaRegistro(TQuery* Query);

    virtual void Novo();
    virtual void Altera();
    // Runs the exit handler of the active data-aware edit, then saves.
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    virtual void B_NovoClick(QObject* Sender);
    virtual void B_GravaClick(QObject* Sender);

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;

protected:
    void runNovo() override { Novo(); }
    void runAltera() override { Altera(); }
    void runGrava() override { Grava(); }
};
