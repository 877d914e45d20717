#pragma once
// The first-generation look-up: the caller writes the whole query of `Query`
// (with the parameter WordSearch when WordSearch is set), the dialog fills
// the parameter from the typed words and hands back column ResultField of
// the chosen row, keeping every column of it for GetResults.

#include "framework/search/dialogo_pesquisa.h"

#include <QVariantList>

class TColumn;
class TDBGrid;

class TF_PesquisaGlobal : public fw::DialogoPesquisa {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    TLabel* Label1;  // "Modo de Pesquisa:"
    TRadioGroup* RG_Modo;  // "Conteúdo", "Iniciado por", "Finalizado por"
    TDBGrid* Grid;

    // Column ResultField of the chosen row; Null on cancel. The query is closed on return.
    QVariant Open();
    // Column `index` (1-based) of the row chosen by the last Open that ended with OK.
    QVariant GetResults(int index) const;

    void FormShow(QObject* Sender) override;
    void Pesquisar() override;
    void GridTitleClick(TColumn* Column);

protected:
    void focaGrade() override;

private:
    void preencheParametro();
    QVariantList Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

// Orders the query behind the grid by the clicked column: ascending, then
// descending, then ascending again; a failing order shows "Erro no filtro!"
// and puts the previous text back.
void AlternaOrdemColuna(TDBGrid* Grid, TColumn* Column);
