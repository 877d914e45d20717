/*
 * Runs a look-up over a statement written wholly by the caller and reorders a grid's query by a
 * clicked column title. Open shows the dialog; FormShow and Pesquisar both send the typed words
 * through preencheParametro before the query is reopened, and the chosen row is read before the
 * query closes. AlternaOrdemColuna stands apart from the dialog: it works on any grid backed by a
 * TQuery, cuts the statement up as text and keeps the direction of the ordering inside the SQL
 * itself.
 */
#include "framework/search/pesquisa_global.h"

#include "framework/forms/base_layout.h"
#include "framework/search/pesquisa_sql.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/enter.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QAbstractButton>
#include <QGridLayout>

#include <array>


namespace {

const QString Parametro = QStringLiteral("WordSearch");

// Hints of the word-search modes, per language.
const std::array<std::array<const char*, 3>, 3> DicasModo{{
    {"Considera o conteúdo do campo para executar a pesquisa",
     "Considera el contenido del campo para ejecutar la búsqueda", "Searches the whole content of the field"},
    {"Considera o início do campo para executar a pesquisa", "Considera el inicio del campo para ejecutar la búsqueda",
     "Searches the beginning of the field"},
    {"Considera o final do campo para executar a pesquisa", "Considera el final del campo para ejecutar la búsqueda",
     "Searches the end of the field"},
}};

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : DialogoPesquisa(owner, "F_PesquisaGlobal", "B_Pesquisar") {
    Label1 = fw::componente<TLabel>(Panel_Pesquisa, "Label1", QStringLiteral("Modo de Pesquisa:"));
    RG_Modo = fw::componente<TRadioGroup>(Panel_Pesquisa, "RG_Modo");
    // The positions matter: preencheParametro reads ItemIndex 0 as contains, 1 as starts with and
    // 2 as ends with, and the rows of DicasModo follow the same order.
    RG_Modo->setItems({QStringLiteral("Conteúdo"), QStringLiteral("Iniciado por"), QStringLiteral("Finalizado por")});
    RG_Modo->setColumns(3);
    RG_Modo->setItemIndex(0);
    QGridLayout* l = layoutPainel();
    l->addWidget(Label1, 0, 0);
    l->addWidget(RG_Modo, 0, 1);
    l->addWidget(E_Pesquisa, 1, 0, 1, 2);
    l->setColumnStretch(1, 1);

    Grid = novaGrade();
    Grid->OnTitleClick = [this](TColumn* c) { GridTitleClick(c); };

    fw::caption(siLang, "Label1", {"Modo de Pesquisa:", "Modo de Búsqueda:", "Search Mode:"});
    siLang->Items("RG_Modo", RG_Modo->Items(), {"Contenido", "Iniciado por", "Finalizado por"},
                  {"Content", "Starting with", "Ending with"});
}

void TF_PesquisaGlobal::FormShow(QObject* Sender) {
    DialogoPesquisa::FormShow(Sender);
    // ActiveLanguage counts from 1 here, while the columns of DicasModo count from 0 as
    // Portuguese, Spanish, English. A language outside 1 to 3 would index past the table.
    const int lingua = siLang->ActiveLanguage() - 1;
    for (int i = 0; i < 3; ++i)
        if (QAbstractButton* b = RG_Modo->button(i))
            b->setToolTip(QString::fromUtf8(DicasModo[size_t(i)][size_t(lingua)]));
    Pesquisa1->setEnabled(WordSearch);
    E_Pesquisa->clear();
    mostraPesquisa(WordSearch);
    if (WordSearch) {
        E_Pesquisa->setFocus();
        // The parameter must have a value before the Open below. The text was just cleared, so the
        // first mode binds "%%", which in a LIKE matches every non-null value.
        preencheParametro();
    } else {
        Grid->setFocus();
    }
    Query->Close();
    Query->Open();
}

// Binds the typed words as an upper-case LIKE pattern. With "10%" typed and an escaped statement,
// the three modes give "%10\%%", "10\%%" and "%10\%". The typed wildcards are escaped only if
// escapaLike reports that all uses of the parameter carry the escape clause; otherwise the
// backslashes would be searched for as text.
void TF_PesquisaGlobal::preencheParametro() {
    QString sql = Query->SQL().Text();
    const bool escapa = pesquisa::escapaLike(sql, Parametro);
    // The text is replaced only when a clause was added, and the parameter values are put back by
    // hand afterwards. On later searches the clause is already there, so the statement stays as it
    // is.
    if (sql != Query->SQL().Text()) {
        const TParams valores = Query->Params();
        Query->SQL().setText(sql);
        Query->Params().AssignValues(valores);
    }
    QString texto = E_Pesquisa->Text().trimmed().toUpper();
    if (escapa) texto = pesquisa::escapaCuringas(texto);
    switch (RG_Modo->ItemIndex()) {
    case 1:
        texto = texto + QLatin1Char('%');
        break;
    case 2:
        texto = QLatin1Char('%') + texto;
        break;
    default:
        texto = QLatin1Char('%') + texto + QLatin1Char('%');
        break;
    }
    Query->ParamByName(Parametro)->setAsString(texto);
}

void TF_PesquisaGlobal::Pesquisar() {
    if (!WordSearch) return;
    ui::Hourglass ampulheta;
    preencheParametro();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::focaGrade() { Grid->setFocus(); }

void TF_PesquisaGlobal::GridTitleClick(TColumn* Column) { AlternaOrdemColuna(Grid, Column); }

QVariant TF_PesquisaGlobal::Open() {
    // The destructor closes the query on OK, on cancel and when an exception passes, but after the
    // return value has been read from the current row.
    struct Fecha {
        TQuery* q;
        ~Fecha() { q->Close(); }
    } fecha{Query};
    // Cancel leaves before Results is cleared, so GetResults still answers for the last row
    // accepted with OK.
    if (ShowModal() != mrOk) return {};
    Results.clear();
    for (int i = 0; i < Query->FieldCount(); ++i) Results << valorColuna(i);
    return valorColuna(ResultField - 1);
}

// An index outside 1 to the number of columns gives a null QVariant, as does a call before the
// first OK.
QVariant TF_PesquisaGlobal::GetResults(int index) const { return Results.value(index - 1); }

// ---- column-title ordering

namespace {

QString semQuebraFinal(QString texto) {
    if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
    if (texto.endsWith(QLatin1Char('\r'))) texto.chop(1);
    return texto;
}

// Parameters are matched by name, not position, and one that the new text does not have is
// skipped. Any failure of the Open passes on to the caller.
void poeTexto(TQuery* q, const QString& texto, const TParams& parametros) {
    q->SQL().setText(texto);
    for (int i = 0; i < parametros.Count(); ++i)
        if (TParam* p = q->Params().FindParam(parametros[i]->Name())) p->Assign(*parametros[i]);
    q->Close();
    q->Open();
}

}  // namespace

void AlternaOrdemColuna(TDBGrid* Grid, TColumn* Column) {
    auto* q = Grid ? qobject_cast<TQuery*>(Grid->DataSet()) : nullptr;
    if (!q || !Column) return;
    const QString anterior = q->SQL().Text();
    // Taken by value before the text changes, since the same values are needed for the new
    // statement and, if that fails, for the old one.
    const TParams parametros = q->Params();
    {
        ui::Hourglass ampulheta;
        const int where = int(anterior.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive));
        const int order = int(anterior.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive));
        const int fimCabeca = where >= 0 ? where : order >= 0 ? order : int(anterior.size());
        const QString cabeca = where < 0 && order < 0 ? semQuebraFinal(anterior) : anterior.left(fimCabeca);
        QString condicao;
        // The 6 steps over "where" and the character after it; the 9 further down does the same
        // for "order by".
        if (where >= 0)
            condicao = order > where ? anterior.mid(where + 6, order - where - 6)
                                     : semQuebraFinal(anterior.mid(where + 6));
        const QString ordemAntiga = order >= 0 ? semQuebraFinal(anterior.mid(order + 9)) : QString();

        const QString campo = pesquisa::entreAspas(Column->FieldName());
        QString texto = cabeca;
        if (!condicao.trimmed().isEmpty()) texto += QStringLiteral(" where ") + condicao.trimmed();
        // The direction is remembered in the statement: the exact text written by the last click
        // is looked for, so the ASC form turns into DESC and anything else into ASC. Changing the
        // wording or spacing of either marker here without the other would stop the alternation.
        const bool ascendente = anterior.contains(
            QStringLiteral(" order by ") + campo + QStringLiteral(" ASC /* ORDER ASC */"), Qt::CaseInsensitive);
        const QString direcao = ascendente ? QStringLiteral(" DESC /* ORDER DESC */")
                                           : QStringLiteral(" ASC /* ORDER ASC */");
        if (ordemAntiga.trimmed() != campo) texto += QStringLiteral(" order by ") + campo + direcao;
        try {
            poeTexto(q, texto, parametros);
            return;
        } catch (const std::exception&) {
        }
    }
    // The inner block has ended, so the hourglass is gone before the message appears. The old text
    // and values are then reopened, and Abort ends the click without a second message.
    MessageDlg(QStringLiteral("Erro no filtro!"), mtError, mbOK);
    poeTexto(q, anterior, parametros);
    Abort();
}
