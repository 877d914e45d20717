/*
 * Offers the word search as a dialog and as the function pesquisaGlobal5, which borrows the shared
 * dialog or makes one for a single search. Both ways go through Open, which wraps the statement,
 * adds the first ordering and hides ROWID; QueryAfterOpen hides it again at each reopening unless
 * a caller's step has taken its place.
 */
#include "framework/search/pesquisa_global5.h"

#include "framework/search/pesquisa_sql.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/enter.h>

#include <memory>


namespace fw {

void escondeRowid(TDataSet* DataSet) {
    for (int i = 0; i < DataSet->FieldCount(); ++i)
        if (DataSet->Fields(i)->FieldName().toUpper() == QLatin1String("ROWID")) DataSet->Fields(i)->setVisible(false);
}

QVariant pesquisaGlobal5(QWidget* owner, const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                         const std::function<void(TDataSet*)>& AoAbrir) {
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    // Owns the dialog only if it was created here; the shared F_PesquisaGlobal5 is never put in it
    // and so outlives the call.
    std::unique_ptr<TF_PesquisaGlobal5, void (*)(TF_PesquisaGlobal5*)> proprio(
        nullptr, [](TF_PesquisaGlobal5* f) { f->Free(); });
    if (!dialogo) {
        dialogo = TForm::Create<TF_PesquisaGlobal5>(owner);
        proprio.reset(dialogo);
    }
    if (!AoAbrir) return dialogo->Open(SQL, ResultField, DefaultField, DefaultOperator, pgWordSearch);
    // The caller's step while it searches; the dialog's own afterwards, also on failure.
    dialogo->Query->AfterOpen = AoAbrir;
    // Declared after proprio, so it is destroyed first and puts the handler back while a dialog
    // made for this search still exists.
    struct Volta {
        TF_PesquisaGlobal5* d;
        ~Volta() {
            d->Query->AfterOpen = [dialogo = d](TDataSet* x) { dialogo->QueryAfterOpen(x); };
        }
    } volta{dialogo};
    return dialogo->Open(SQL, ResultField, DefaultField, DefaultOperator, pgWordSearch);
}

}  // namespace fw

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : DialogoPesquisaColunas(owner, "F_PesquisaGlobal5", "B_Localizar", fw::OperadoresGeracao5) {
    Grid = novaGrade();
    Grid->OnTitleClick = [this](TColumn* c) { GridTitleClick(c); };
    Query->AfterOpen = [this](TDataSet* d) { QueryAfterOpen(d); };
    botaoSoComTexto();
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    QStringList sql{"SELECT * FROM (", SQL, ")", pesquisa::MarcaWhere, pesquisa::MarcaOrderBy};
    // Placed below the ordering marker, so trocaOrdem removes it when another ordering is chosen.
    // Quoting makes the name match exactly, letter case included.
    if (!OrderField.trimmed().isEmpty())
        sql << QStringLiteral("ORDER BY ") + pesquisa::entreAspas(OrderField.trimmed());
    // Tag carries the style over to FormShow, which gives the focus to the text for a word search
    // and to the grid otherwise. ROWID is hidden here too, as the query may have a caller's
    // after-open step in place of QueryAfterOpen.
    return abre(sql, ResultField, DefaultField, DefaultOperator, Style, [&] {
        Tag = Style == pgWordSearch ? 1 : 0;
        if (Tag) removeCampo(QStringLiteral("ROWID"));
        fw::escondeRowid(Query);
    });
}

void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet* DataSet) { fw::escondeRowid(DataSet); }

void TF_PesquisaGlobal5::FormShow(QObject* Sender) {
    DialogoPesquisaColunas::FormShow(Sender);
    if (Tag == 1) {
        E_Pesquisa->setFocus();
        E_Pesquisa->selectAll();
    } else {
        Grid->setFocus();
    }
}

void TF_PesquisaGlobal5::Pesquisar() {
    ui::Hourglass ampulheta;
    filtra();
    atalhoUmaLinha();
}

void TF_PesquisaGlobal5::GridTitleClick(TColumn* Column) { ordenaPor(Column->FieldName()); }

void TF_PesquisaGlobal5::focaGrade() { Grid->setFocus(); }
