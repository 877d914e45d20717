#include "framework/forms/detail_grid5.h"

#include "framework/forms/title_sort.h"

#include <data/data.h>
#include <ui/dbgrid.h>

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner) : DetailGridBase(owner, Gen5) {
    siLang_F_DetailGrid5 = lang_;
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
}

void TF_DetailGrid5::ExcluiRegistro(TQuery* Query, bool Pergunta, TModalResult Retorno) {
    if (!Pergunta && Retorno != mrYes) return;
    excluir(Query, Pergunta);
}

void TF_DetailGrid5::ConsultaRegistro(TQuery* Query) { consultar(Query, true); }

void TF_DetailGrid5::Novo() { inserir(); }
void TF_DetailGrid5::Altera() { editar(); }
void TF_DetailGrid5::Grava() { gravar(); }
void TF_DetailGrid5::Cancela() { cancelar(); }
void TF_DetailGrid5::ExecutaOnExit() { executaOnExit(true); }

void TF_DetailGrid5::B_NovoClick(QObject*) {
    ExecutaOnExit();
    Grava();
    Novo();
    ui::fire(OnShow, B_Novo);
}

void TF_DetailGrid5::B_GravaClick(QObject*) {
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::FormCreate(QObject*) {
    defaultHooks();
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(QObject*) {
    QWidget* w = FirstTabField;
    if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) setActiveControl(w);
}

void TF_DetailGrid5::FormClose(QObject*, TCloseAction& Action) { closeQuestion(Action); }

void TF_DetailGrid5::CliqueTitulo(TColumn* Column) {
    if (!Column) return;
    fw::orderQueryByColumn(fw::queryOf(Column), Column->FieldName(), fw::WhereRule::WhenNoOrderLine);
}
