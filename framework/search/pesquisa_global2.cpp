/*
 * Wraps the caller's statement as a subquery and leaves searching, ordering and the reading of the
 * result to DialogoPesquisaColunas, adding the grid and the focus rules.
 */
#include "framework/search/pesquisa_global2.h"

#include "framework/search/pesquisa_sql.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/enter.h>


TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : DialogoPesquisaColunas(owner, "F_PesquisaGlobal2", "B_Pesquisar", fw::OperadoresGeracao2) {
    Grid = novaGrade();
    Grid->OnTitleClick = [this](TColumn* c) { GridTitleClick(c); };
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style) {
    // The two markers are lines of their own because trocaFiltro and trocaOrdem insert and delete
    // whole lines below them.
    return abre({"SELECT * FROM (", SQL, ")", pesquisa::MarcaWhere, pesquisa::MarcaOrderBy}, ResultField, DefaultField,
                DefaultOperator, Style, {});
}

void TF_PesquisaGlobal2::FormShow(QObject* Sender) {
    DialogoPesquisaColunas::FormShow(Sender);
    if (E_Pesquisa->isVisibleTo(this) && E_Pesquisa->isEnabled()) E_Pesquisa->setFocus();
}

void TF_PesquisaGlobal2::Pesquisar() {
    ui::Hourglass ampulheta;
    filtra();
}

void TF_PesquisaGlobal2::GridTitleClick(TColumn* Column) { ordenaPor(Column->FieldName()); }

void TF_PesquisaGlobal2::focaGrade() { Grid->setFocus(); }
