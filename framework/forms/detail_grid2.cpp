#include "framework/forms/detail_grid2.h"

#include <data/data.h>

TF_DetailGrid2::TF_DetailGrid2(QWidget* owner) : DetailGridBase(owner, Gen2) {
    siLang_F_DetailGrid2 = lang_;
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
}

void TF_DetailGrid2::ExcluiRegistro(TQuery* Query) { excluir(Query, true); }

void TF_DetailGrid2::ConsultaRegistro(TQuery* Query) { consultar(Query, false); }

void TF_DetailGrid2::Novo() { inserir(); }
void TF_DetailGrid2::Altera() { editar(); }

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    gravar();
}

void TF_DetailGrid2::Cancela() { cancelar(); }
void TF_DetailGrid2::ExecutaOnExit() { executaOnExit(false); }

void TF_DetailGrid2::B_NovoClick(QObject*) {
    Grava();
    Novo();
    ui::fire(OnShow, B_Novo);
}

void TF_DetailGrid2::B_GravaClick(QObject*) {
    Grava();
    Close();
}

void TF_DetailGrid2::FormCreate(QObject*) {
    defaultHooks();
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::FormShow(QObject*) {
    try {
        QWidget* w = FirstTabField;
        if (w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus) setActiveControl(w);
    } catch (const std::exception&) {
        // The first field may refuse the focus; the editor shows all the same.
    }
}

void TF_DetailGrid2::FormClose(QObject*, TCloseAction& Action) { closeQuestion(Action); }
