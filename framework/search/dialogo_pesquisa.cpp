/*
 * Builds the common frame of the look-up dialogs and, on top of it, a search by column, operator
 * and letter case. In the column dialogs abre loads and opens the query, sets up the panel, shows
 * the dialog modally and returns a value of the chosen row. While it is shown, a derived dialog's
 * Pesquisar can call filtra, which rewrites the filter lines, binds the typed value and reopens
 * the query. Buttons, keys and grid all end in the OK or Cancel click, which sets ModalResult.
 */
#include "framework/search/dialogo_pesquisa.h"

#include "framework/forms/base_layout.h"
#include "framework/search/pesquisa_sql.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/enter.h>
#include <ui/lang.h>

#include <QGridLayout>
#include <QHeaderView>

namespace fw {

namespace {

const Caption3 TextoPesquisar{"&Pesquisar", "&Buscar", "&Search"};

}  // namespace

DialogoPesquisa::DialogoPesquisa(QWidget* owner, const char* nome, const char* botao) : TForm(owner) {
    setObjectName(QString::fromLatin1(nome));
    setCaption(QStringLiteral("Pesquisa "));
    // The form sees keys before the focused control does, so Esc reaches FormKeyDown from the
    // search text and the grid alike.
    KeyPreview = true;
    resize(760, 460);

    buildToolbarFrameInto(this);
    B_OK = speedButton(ToolBar1, "B_OK", QStringLiteral("&OK"), QStyle::SP_DialogOkButton);
    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela = speedButton(ToolBar1, "B_Cancela", QStringLiteral("&Cancela"), QStyle::SP_DialogCancelButton);
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    // Compares the characters, not the pointers. Any name other than "B_Localizar" gets the search
    // caption and the item "Pesquisar1".
    const bool localizar = qstrcmp(botao, "B_Localizar") == 0;
    const Caption3& textoBotao = localizar ? texts::Localizar : TextoPesquisar;
    B_Pesquisa = speedButton(ToolBar1, botao, QString::fromUtf8(textoBotao.pt), QStyle::SP_FileDialogContentsView);
    B_Pesquisa->OnClick = [this](QObject*) { Pesquisar(); };

    PopupMenu1 = componente<TPopupMenu>(this, "PopupMenu1");
    const char* item = localizar ? "Localizar1" : "Pesquisar1";
    Pesquisa1 = menuItem(PopupMenu1, item, QString::fromUtf8(textoBotao.pt), "F3");
    Pesquisa1->OnClick = [this](QObject*) { Pesquisar(); };
    setPopupMenu(PopupMenu1);

    Panel_Pesquisa = componente<TPanel>(this, "Panel_Pesquisa");
    Panel_Pesquisa->setBevelOuter(bvNone);
    painel_ = new QGridLayout(Panel_Pesquisa);
    painel_->setContentsMargins(8, 6, 8, 6);
    painel_->setHorizontalSpacing(8);
    painel_->setVerticalSpacing(2);
    layoutOf(this)->addWidget(Panel_Pesquisa);

    E_Pesquisa = componente<TEdit>(Panel_Pesquisa, "E_Pesquisa");
    E_Pesquisa->setMinimumWidth(180);
    E_Pesquisa->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        Pesquisar();
        // A search may already have ended the dialog, as atalhoUmaLinha does by pressing OK; the
        // grid gets the focus just while the dialog is still visible.
        if (isVisible()) focaGrade();
    };

    Query = componente<TQuery>(this, "Query");
    Query->setDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = componente<TDataSource>(this, "DataSource1");
    DataSource1->setDataSet(Query);

    siLang = translator(this, (QByteArray("siLang_") + nome).constData());
    siLang->Caption(objectName(), QStringLiteral("Pesquisa "), QStringLiteral("Búsqueda "), QStringLiteral("Search "));
    caption(siLang, "B_OK", texts::OK);
    caption(siLang, "B_Cancela", texts::Cancela);
    caption(siLang, botao, textoBotao);
    caption(siLang, item, textoBotao);
}

void DialogoPesquisa::B_OKClick(QObject*) { ModalResult = mrOk; }

void DialogoPesquisa::B_CancelaClick(QObject*) { ModalResult = mrCancel; }

// Attaches the translator to the main dispatcher at the first showing where one exists; later
// showings find it set and skip the step.
void DialogoPesquisa::FormShow(QObject*) {
    // The global dialogs are made at start-up, before the data module.
    if (!siLang->Dispatcher() && mainDispatcher()) {
        siLang->setDispatcher(mainDispatcher());
        siLang->Translate();
    }
}

// Clicks the button instead of setting ModalResult, so Esc and the mouse take the same path.
void DialogoPesquisa::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key != Qt::Key_Escape) return;
    Key = 0;
    B_Cancela->Click();
}

void DialogoPesquisa::ligaGrade(ui::DataGrid* grade) {
    grade->OnDblClick = [this](QObject*) { B_OK->Click(); };
    grade->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        B_OK->Click();
    };
}

TDBGrid* DialogoPesquisa::novaGrade() {
    auto* grade = new TDBGrid(this);
    grade->setObjectName("Grid");
    grade->setDataSource(DataSource1);
    grade->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgRowSelect |
                      dgAlwaysShowSelection);
    grade->setReadOnly(true);
    grade->horizontalHeader()->setStretchLastSection(true);
    ligaGrade(grade);
    // Columns as wide as what they show, each opening.
    connect(DataSource1, &TDataSource::stateChanged, grade, [this, grade] {
        if (!Query->Active()) return;
        // Queued, so the widths are measured after the grid has handled the state change itself.
        // With the grid as context, the call is dropped if the grid is destroyed first.
        QMetaObject::invokeMethod(
            grade,
            [grade] {
                grade->resizeColumnsToContents();
                // Adds 12 pixels of air and stops at 320: a column of 100 becomes 112, one of 315
                // becomes 320.
                for (int i = 0; i < grade->model()->columnCount(); ++i)
                    grade->setColumnWidth(i, qMin(grade->columnWidth(i) + 12, 320));
            },
            Qt::QueuedConnection);
    });
    layoutOf(this)->addWidget(grade, 1);
    return grade;
}

// The menu item is disabled, not just left without its panel, because its F3 shortcut would
// otherwise still search.
void DialogoPesquisa::mostraPesquisa(bool on) {
    B_Pesquisa->setVisible(on);
    Panel_Pesquisa->setVisible(on);
    Pesquisa1->setEnabled(on);
}

// The checks come before the field access, so a closed or empty query or a column out of range,
// such as -1, gives Null.
QVariant DialogoPesquisa::valorColuna(int coluna) const {
    if (!Query->Active() || Query->IsEmpty() || coluna < 0 || coluna >= Query->FieldCount()) return {};
    return Query->Fields(coluna)->Value();
}

// ---- column search

DialogoPesquisaColunas::DialogoPesquisaColunas(QWidget* owner, const char* nome, const char* botao,
                                               const QStringList& operadores)
    : DialogoPesquisa(owner, nome, botao), operadores_(operadores) {
    auto* lCampo = new TLabel(Panel_Pesquisa, QStringLiteral("Campo"));
    lCampo->setObjectName("L_Campo");
    auto* lOperador = new TLabel(Panel_Pesquisa, QStringLiteral("Operador"));
    lOperador->setObjectName("L_Operador");
    auto* lValor = new TLabel(Panel_Pesquisa, QStringLiteral("Valor"));
    lValor->setObjectName("L_Valor");

    CB_Campos = componente<TComboBox>(Panel_Pesquisa, "CB_Campos");
    CB_Campos->setMinimumWidth(150);
    CB_Campos->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    CB_Operador = componente<TComboBox>(Panel_Pesquisa, "CB_Operador");
    CB_Operador->setItems(operadores);
    RG_Caixa = componente<TRadioGroup>(Panel_Pesquisa, "RG_Caixa");
    // The order matters: filtra switches on the index, 0 for upper case, 1 for lower case, 2 for
    // the text as typed.
    RG_Caixa->setItems({QStringLiteral("&Maiúsculas"), QStringLiteral("Mi&núsculas"), QStringLiteral("&Idêntico")});
    RG_Caixa->setColumns(3);
    RG_Caixa->setItemIndex(0);

    QGridLayout* l = layoutPainel();
    l->addWidget(lCampo, 0, 0);
    l->addWidget(lOperador, 0, 1);
    l->addWidget(lValor, 0, 2);
    l->addWidget(CB_Campos, 1, 0);
    l->addWidget(CB_Operador, 1, 1);
    l->addWidget(E_Pesquisa, 1, 2);
    l->addWidget(RG_Caixa, 0, 3, 2, 1);
    l->setColumnStretch(2, 1);

    caption(siLang, "L_Campo", {"Campo", "Campo", "Field"});
    caption(siLang, "L_Operador", {"Operador", "Operador", "Operator"});
    caption(siLang, "L_Valor", {"Valor", "Valor", "Value"});
    siLang->Items("RG_Caixa", RG_Caixa->Items(), {"&Mayúsculas", "Mi&núsculas", "&Idéntico"},
                  {"&Upper case", "&Lower case", "&Exact"});
    // Operators missing here, such as "<=", stand for themselves in all languages. The translated
    // lists must keep the order of `operadores`, because the choice is read back by position.
    const QMap<QString, QStringList> traducoes{{"Iniciado", {"Iniciado", "Starting with"}},
                                               {"Finalizado", {"Finalizado", "Ending with"}},
                                               {"Contendo", {"Conteniendo", "Containing"}}};
    QStringList es, en;
    for (const QString& o : operadores) {
        es << traducoes.value(o, {o, o})[0];
        en << traducoes.value(o, {o, o})[1];
    }
    siLang->Items("CB_Operador", operadores, es, en);
}

// Looks up the Portuguese name by position, since the combo may show a translation. With nothing
// chosen the result is an empty text.
QString DialogoPesquisaColunas::operadorEscolhido() const { return operadores_.value(CB_Operador->ItemIndex()); }

// Also stores the value to bind in valor_, and uses the name in parametro_; filtra therefore sets
// parametro_ before the call and reads valor_ after it.
QString DialogoPesquisaColunas::Predicado(const QString& operador, const QString& valor) {
    const pesquisa::Comparacao c = pesquisa::predicado(operador, valor, parametro_);
    valor_ = c.valor;
    return c.texto;
}

void DialogoPesquisaColunas::filtra(const QStringList& extras) {
    const QString campo = CB_Campos->Text();
    // Without a chosen column the query and its rows stay as they are.
    if (campo.isEmpty()) return;
    TStrings& sql = Query->SQL();
    // The old filter is taken out before the parameter name is picked, so the name used by the
    // previous search does not count as taken.
    pesquisa::trocaFiltro(sql, {});
    parametro_ = pesquisa::parametroLivre(*Query, QStringLiteral("PESQUISA_VALOR"));
    QString expressao = pesquisa::entreAspas(campo);
    QString texto = E_Pesquisa->Text();
    // Column and typed text get the same case: with the first choice "ana" becomes "ANA" and is
    // compared with Upper() of the column, so "Ana" in a row matches. The third choice compares
    // both unchanged.
    switch (RG_Caixa->ItemIndex()) {
    case 0:
        expressao = QStringLiteral("Upper(") + expressao + QLatin1Char(')');
        texto = texto.toUpper();
        break;
    case 1:
        expressao = QStringLiteral("Lower(") + expressao + QLatin1Char(')');
        texto = texto.toLower();
        break;
    default:
        break;
    }
    QStringList linhas{QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + Predicado(operadorEscolhido(), texto)};
    linhas += extras;
    pesquisa::trocaFiltro(sql, linhas);
    // The parameter exists once the new lines are in the query text, so the binding comes after
    // trocaFiltro and before Open.
    Query->ParamByName(parametro_)->setAsString(valor_);
    Query->Open();
}

void DialogoPesquisaColunas::ordenaPor(const QString& campo) {
    // Lasts until the method returns, also when Open throws.
    ui::Hourglass ampulheta;
    pesquisa::trocaOrdem(Query->SQL(), QStringLiteral("ORDER BY ") + pesquisa::entreAspas(campo));
    Query->Open();
}

// Tells one row from several without a record count: after First and Next, a single row gives Eof,
// while with two rows the cursor is on the second and Eof is false. In that case the cursor goes
// back to the first row.
bool DialogoPesquisaColunas::atalhoUmaLinha() {
    if (!Query->Active() || Query->IsEmpty()) return false;
    Query->First();
    Query->Next();
    if (!Query->Eof()) {
        Query->First();
        return false;
    }
    B_OK->Click();
    return true;
}

// Needs an open query, as the names come from its fields. The defaults count from 1: 2 selects the
// second entry, and 0 or a number past the end selects none.
void DialogoPesquisaColunas::preparaSeletores(int DefaultField, int DefaultOperator) {
    QStringList campos;
    for (int i = 0; i < Query->FieldCount(); ++i) campos << Query->Fields(i)->FieldName();
    CB_Campos->setItems(campos);
    CB_Campos->setItemIndex(DefaultField >= 1 && DefaultField <= campos.size() ? DefaultField - 1 : -1);
    CB_Operador->setItemIndex(DefaultOperator >= 1 && DefaultOperator <= CB_Operador->count() ? DefaultOperator - 1
                                                                                              : -1);
}

void DialogoPesquisaColunas::removeCampo(const QString& nome) {
    // Runs backwards because a removal shifts the entries after it.
    for (int i = CB_Campos->count() - 1; i >= 0; --i) {
        if (CB_Campos->itemText(i).toUpper() != nome.toUpper()) continue;
        const bool escolhido = CB_Campos->currentIndex() == i;
        CB_Campos->removeItem(i);
        // After a removal the combo can settle on a neighbouring entry; clearing the choice keeps
        // a column the operator did not pick out of the filter.
        if (escolhido) CB_Campos->setCurrentIndex(-1);
    }
}

// Expects the search text to be empty when called, as the button starts disabled. F3 and Enter
// call Pesquisar without passing the button, so a search can still meet an empty text.
void DialogoPesquisaColunas::botaoSoComTexto() {
    E_Pesquisa->OnChange = [this](QObject*) { B_Pesquisa->setEnabled(!E_Pesquisa->Text().isEmpty()); };
    B_Pesquisa->setEnabled(false);
}

QVariant DialogoPesquisaColunas::abre(const QStringList& sql, int ResultField, int DefaultField, int DefaultOperator,
                                      pgStyle Style, const std::function<void()>& prepara) {
    // Closes the query on every way out, exceptions included. The return value is computed before
    // the destructor runs, so the chosen row is still open when valorColuna reads it.
    struct Fecha {
        TQuery* q;
        ~Fecha() { q->Close(); }
    } fecha{Query};
    Query->Close();
    Query->SQL().Assign(sql);
    Query->Open();
    // The dialog can be shown again, so the text of the last search is removed.
    E_Pesquisa->clear();
    const bool painel = Style == pgWordSearch;
    mostraPesquisa(painel);
    if (painel) preparaSeletores(DefaultField, DefaultOperator);
    // Runs after the selectors are filled, so the dialog's own steps can still change them, for
    // example with removeCampo.
    if (prepara) prepara();
    if (ShowModal() != mrOk) return {};
    // ResultField counts from 1 and valorColuna from 0; a ResultField of 0 becomes -1 and gives
    // Null.
    return valorColuna(ResultField - 1);
}

}  // namespace fw
