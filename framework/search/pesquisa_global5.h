#pragma once
// The generation-5 look-up: as generation 2, with its own operator order, an
// initial ordering column, ROWID kept out of sight, the search button off
// while the text is empty, and a search that finds one row choosing it.

#include "framework/search/dialogo_pesquisa.h"

#include <functional>

class TColumn;
class TDBGrid;
class TDataSet;

class TF_PesquisaGlobal5 : public fw::DialogoPesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

    TDBGrid* Grid;

    // Column ResultField (1-based) of the chosen row; Null on cancel.
    // OrderField: the column the rows start ordered by (empty: none).
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {});

    void FormShow(QObject* Sender) override;
    void Pesquisar() override;
    void GridTitleClick(TColumn* Column);
    // The query's own after-open step (callers may bind another and put this back).
    void QueryAfterOpen(TDataSet* DataSet);

protected:
    void focaGrade() override;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

namespace fw {
// Hides the grid columns of a look-up whose field is ROWID.
void escondeRowid(TDataSet* DataSet);
// A word search in the shell's F_PesquisaGlobal5, or in one of the owner's
// own for this search when the shell has none; Null on cancel.
// `AoAbrir`: the dialog query's after-open step during this search (the
// dialog's own comes back afterwards).
QVariant pesquisaGlobal5(QWidget* owner, const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                         const std::function<void(TDataSet*)>& AoAbrir = {});
}  // namespace fw
