#pragma once
// The generation-2 look-up: the caller's statement wrapped in a query with
// the filter and ordering markers, searched by column, operator and case
// mode, ordered by a column title; hands back one column of the chosen row.

#include "framework/search/dialogo_pesquisa.h"

class TColumn;
class TDBGrid;

class TF_PesquisaGlobal2 : public fw::DialogoPesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    TDBGrid* Grid;

    // Column ResultField (1-based) of the chosen row; Null on cancel.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void FormShow(QObject* Sender) override;
    void Pesquisar() override;
    void GridTitleClick(TColumn* Column);

protected:
    void focaGrade() override;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
