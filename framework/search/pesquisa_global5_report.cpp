/*
 * Runs a look-up described by parametrosPesquisa, with an optional active/inactive limit and
 * optional ticking of several rows. Open first runs the statement unfiltered so that its columns
 * can be bound to the grid and the selectors; FormShow then starts the real search, and each later
 * one rebuilds the whole statement before filtering. Ticks are edits of the SEL column, which
 * escolhidos reads once the dialog has closed with OK. The parameters last for one Open and must
 * be filled in again before the next.
 */
#include "framework/search/pesquisa_global5_report.h"

#include "framework/forms/base_layout.h"
#include "framework/search/pesquisa_sql.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/enter.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>


namespace {

const QString Sel = QStringLiteral("SEL");
const QColor CorSelecao = TColorValue(0x006A240A);

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : DialogoPesquisaColunas(owner, "F_PesquisaGlobal5Report", "B_Localizar", fw::OperadoresGeracao5) {
    botaoSoComTexto();
    // Cached updates make the rows editable for ticking without touching a table: the edits stay
    // in the query's cache, and the modify statement consists of nothing but an SQL comment.
    Query->setCachedUpdates(true);
    UpdateSQL1 = fw::componente<TUpdateSQL>(this, "UpdateSQL1");
    UpdateSQL1->ModifySQL().Add(QStringLiteral("/* marcas ficam no cache */"));
    Query->setUpdateObject(UpdateSQL1);

    Panel_Ativo = fw::componente<TPanel>(Panel_Pesquisa, "Panel_Ativo");
    Panel_Ativo->setBevelOuter(bvNone);
    auto* ativo = new QHBoxLayout(Panel_Ativo);
    ativo->setContentsMargins(0, 0, 0, 0);
    CB_Ativos = fw::componente<TCheckBox>(Panel_Ativo, "CB_Ativos", QStringLiteral("Ativos"));
    CB_Ativos->setChecked(true);
    CB_Inativos = fw::componente<TCheckBox>(Panel_Ativo, "CB_Inativos", QStringLiteral("Inativos"));
    ativo->addWidget(CB_Ativos);
    ativo->addWidget(CB_Inativos);
    for (TCheckBox* c : {CB_Ativos, CB_Inativos})
        c->OnClick = [this](QObject*) {
            // FormShow sets both boxes with mostrando_ raised, so those changes start no searches
            // of their own; it runs a single one when the boxes are in place.
            if (!mostrando_) Pesquisar();
        };

    Panel_Selecao = fw::componente<TPanel>(Panel_Pesquisa, "Panel_Selecao");
    Panel_Selecao->setBevelOuter(bvNone);
    auto* selecao = new QHBoxLayout(Panel_Selecao);
    selecao->setContentsMargins(0, 0, 0, 0);
    auto botao = [&](const char* nome, const QString& texto, QStyle::StandardPixmap glifo) {
        auto* b = new TSpeedButton(Panel_Selecao, texto);
        b->setObjectName(nome);
        b->setGlyph(style()->standardIcon(glifo));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setToolTip(texto);
        selecao->addWidget(b);
        return b;
    };
    B_SelecionarTodos = botao("B_SelecionarTodos", QStringLiteral("Selecionar Todos"), QStyle::SP_DialogApplyButton);
    B_DesmarcarTodos = botao("B_DesmarcarTodos", QStringLiteral("Desmarcar Todos"), QStyle::SP_DialogDiscardButton);
    B_InverterSelecao = botao("B_InverterSelecao", QStringLiteral("Inverter Seleção"), QStyle::SP_BrowserReload);
    B_SelecionarTodos->OnClick = [this](QObject* s) { B_SelecionarTodosClick(s); };
    B_DesmarcarTodos->OnClick = [this](QObject* s) { B_DesmarcarTodosClick(s); };
    B_InverterSelecao->OnClick = [this](QObject* s) { B_InverterSelecaoClick(s); };

    QGridLayout* l = layoutPainel();
    l->addWidget(Panel_Ativo, 2, 0, 1, 2);
    l->addWidget(Panel_Selecao, 2, 2, 1, 2, Qt::AlignRight);

    cxGrid1 = fw::componente<TcxGrid>(this, "cxGrid1");
    cxGrid1DBTableView1 = fw::componente<TcxGridDBTableView>(cxGrid1, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->setDataSource(DataSource1);
    cxGrid1DBTableView1SEL = cxGrid1DBTableView1->CreateColumn();
    cxGrid1DBTableView1SEL->setObjectName("cxGrid1DBTableView1SEL");
    cxGrid1DBTableView1SEL->column()->setCheckBox(true);
    // The same 1 and 0 that marca writes; escolhidos counts a row as ticked when the value is 1.
    cxGrid1DBTableView1SEL->column()->ValueChecked = QStringLiteral("1");
    cxGrid1DBTableView1SEL->column()->ValueUnchecked = QStringLiteral("0");
    cxGrid1DBTableView1SEL->setWidth(28);
    for (int i = 0; i < ColunasDados; ++i) {
        cxGrid1DBTableView1Column[i] = cxGrid1DBTableView1->CreateColumn();
        cxGrid1DBTableView1Column[i]->setObjectName(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i + 1));
        // The data columns are read-only, which leaves the tick as the one thing a user can edit
        // in the grid.
        cxGrid1DBTableView1Column[i]->setEditing(false);
    }
    cxGrid1DBTableView1ATIVO = cxGrid1DBTableView1->CreateColumn();
    cxGrid1DBTableView1ATIVO->setObjectName("cxGrid1DBTableView1ATIVO");
    cxGrid1DBTableView1ATIVO->setVisible(false);
    ui::DataGrid* tabela = cxGrid1->table();
    tabela->setOptions(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgRowSelect |
                       dgAlwaysShowSelection);
    // The base name is qualified because this class's own ligaGrade() hides it. The double-click
    // handler is assigned afterwards so that GridDblClick, which ticks the row before accepting
    // it, is the one that stays.
    DialogoPesquisa::ligaGrade(tabela);
    tabela->OnDblClick = [this](QObject* s) { GridDblClick(s); };
    // The reset is queued so that it runs after the view has finished handling the click.
    cxGrid1DBTableView1->OnColumnHeaderClick = [this](TcxGridDBTableView*, TcxGridDBColumn* c) {
        // The rows keep the order of the search; the header shows no sorting.
        QMetaObject::invokeMethod(
            this, [c] { c->setSortOrder(soNone); }, Qt::QueuedConnection);
    };
    cxGrid1DBTableView1->OnCustomDrawCell = [this](QObject*, int row, TcxGridDBColumn*, TGridDrawState state,
                                                   TCellStyle& s) {
        // Selected cells return early, so the selection colours win over the red of an inactive
        // row.
        if (state & gdSelected) {
            s.Background = CorSelecao;
            s.Foreground = clWhite;
            return;
        }
        // With the situation panel in use, any flag other than "1" is painted red, which includes
        // "0" and an empty value.
        s.Foreground = clBlack;
        if (painelAtivo() &&
            cxGrid1->table()->RowValue(row, parametrosPesquisa.nomeCampoAtivo).toString() != QLatin1String("1"))
            s.Foreground = clRed;
    };
    fw::layoutOf(this)->addWidget(cxGrid1, 1);

    fw::caption(siLang, "CB_Ativos", {"Ativos", "Activos", "Active"});
    fw::caption(siLang, "CB_Inativos", {"Inativos", "Inactivos", "Inactive"});
    fw::caption(siLang, "B_SelecionarTodos", {"Selecionar Todos", "Seleccionar Todos", "Select All"});
    fw::caption(siLang, "B_DesmarcarTodos", {"Desmarcar Todos", "Desmarcar Todos", "Clear All"});
    fw::caption(siLang, "B_InverterSelecao", {"Inverter Seleção", "Invertir Selección", "Invert Selection"});
    siLang->Hint("B_SelecionarTodos", "Selecionar Todos", "Seleccionar Todos", "Select All");
    siLang->Hint("B_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos", "Clear All");
    siLang->Hint("B_InverterSelecao", "Inverter Seleção", "Invertir Selección", "Invert Selection");
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

// Asks for the explicit hidden state because isVisible would be false as long as the dialog itself
// is not on screen, even with the panel switched on.
bool TF_PesquisaGlobal5Report::painelAtivo() const { return !Panel_Ativo->isHidden(); }

// Leaves the query closed with no filter and no ordering below the markers. Since the caller's
// statement is a subquery, the conditions added outside can use its column aliases.
void TF_PesquisaGlobal5Report::textoConsulta() {
    Query->Close();
    Query->SQL().Assign(
        {"SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ", pesquisa::MarcaWhere, pesquisa::MarcaOrderBy});
}

void TF_PesquisaGlobal5Report::MontaConsulta() {
    textoConsulta();
    Query->Open();
}

// Binds the fixed grid columns to whatever the statement returns, so the query must be open. With
// several rows to choose, the first column has to be the tick: field 0 is bound to the check box.
// For the columns SEL, A, B, ATIVO, dados becomes A, B.
void TF_PesquisaGlobal5Report::ligaGrade() {
    const TParametrosPesquisa& p = parametrosPesquisa;
    const bool multipla = p.utilizaMultiplasSelecao;
    const QString ativo = p.nomeCampoAtivo.toUpper();
    // The data columns: the query's columns but the tick and the active flag, in order.
    QStringList dados;
    for (int i = 0; i < Query->FieldCount(); ++i) {
        const QString nome = Query->Fields(i)->FieldName();
        if ((multipla && i == 0 && nome.toUpper() == Sel) || (!ativo.isEmpty() && nome.toUpper() == ativo)) continue;
        dados << nome;
    }
    cxGrid1DBTableView1SEL->setFieldName(multipla ? Query->Fields(0)->FieldName() : QString());
    cxGrid1DBTableView1SEL->setVisible(multipla);
    cxGrid1DBTableView1SEL->setCaption(QString());
    // With two names in dados, columns 0 and 1 are bound and shown, and 2 to 8 get an empty field
    // name and are hidden. Names beyond ColunasDados find no column.
    for (int i = 0; i < ColunasDados; ++i) {
        TcxGridDBColumn* c = cxGrid1DBTableView1Column[i];
        c->setFieldName(dados.value(i));
        c->setVisible(i < dados.size());
        if (TField* f = c->Field()) c->setCaption(f->DisplayLabel());
    }
    cxGrid1DBTableView1ATIVO->setFieldName(p.nomeCampoAtivo);
}

// The order of the steps matters: panel visibility is settled first because painelAtivo reads it
// during the search, the query is opened before the selectors and the grid need its fields, and
// the result is collected before the query closes. Cancel gives no list, while OK with nothing
// ticked among several rows gives an empty one.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    std::optional<QStringList> lista;
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        const bool multipla = p.utilizaMultiplasSelecao;
        Panel_Selecao->setVisible(multipla);
        // A statement with the letters ATIVO anywhere, in any case, is taken to return a column of
        // that name, unless the caller has named another flag column.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        Panel_Ativo->setVisible(!p.nomeCampoAtivo.isEmpty());
        MontaConsulta();
        E_Pesquisa->clear();
        mostraPesquisa(true);
        preparaSeletores(p.DefaultField.toInt(), p.DefaultOperator.toInt());
        ligaGrade();
        removeCampo(p.nomeCampoAtivo);
        QHeaderView* cabecalho = cxGrid1->table()->horizontalHeader();
        if (CB_Campos->count() > 3) {
            cabecalho->setSectionResizeMode(QHeaderView::Interactive);
            cabecalho->setStretchLastSection(true);
            cxGrid1->table()->resizeColumnsToContents();
            // resizeColumnsToContents has just changed the tick column too, so its fixed width is
            // set again.
            if (multipla) cxGrid1DBTableView1SEL->setWidth(28);
        } else {
            cabecalho->setSectionResizeMode(QHeaderView::Stretch);
        }
        removeCampo(Sel);
        // Chosen again because the removals have shifted the list. DefaultField 2 selects index 1,
        // the second remaining field; 4 with three fields left gives -1, no selection.
        CB_Campos->setItemIndex(p.DefaultField.toInt() - 1 < CB_Campos->count() ? p.DefaultField.toInt() - 1 : -1);
        CB_Operador->setItemIndex(p.DefaultOperator.toInt() - 1);
        Tag = 1;
        if (ShowModal() == mrOk) lista = escolhidos();
    } catch (const std::exception& e) {
        // The caller gets what was made so far; the user is told what failed.
        ui::handleException(this, e);
    }
    // Reached after OK, after cancel and after an exception reported above, so the next Open
    // starts from a closed query and default parameters.
    Query->Close();
    LimpaParametros();
    return lista;
}

// ResultField counts from 1 without the tick column. With a single choice, 1 means field 0; with
// several, field 0 is SEL, so 1 means field 1. A column out of range adds an empty text instead of
// failing.
QStringList TF_PesquisaGlobal5Report::escolhidos() {
    QStringList r;
    const int coluna = parametrosPesquisa.ResultField.toInt();
    if (!Query->Active() || Query->IsEmpty()) return r;
    auto texto = [&](int i) { return i >= 0 && i < Query->FieldCount() ? Query->Fields(i)->AsString() : QString(); };
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        r << texto(coluna - 1);
        return r;
    }
    Query->First();
    // A sole row is handed back whether it is ticked or not.
    if (Query->RecordCount() == 1) {
        r << texto(coluna);
        return r;
    }
    for (; !Query->Eof(); Query->Next())
        if (Query->Fields(0)->AsInteger() == 1) r << texto(coluna);
    return r;
}

void TF_PesquisaGlobal5Report::FormShow(QObject* Sender) {
    DialogoPesquisaColunas::FormShow(Sender);
    E_Pesquisa->setFocus();
    E_Pesquisa->selectAll();
    mostrando_ = true;
    CB_Inativos->setChecked(false);
    CB_Ativos->setChecked(true);
    mostrando_ = false;
    Pesquisar();
}

// After OK the parameters must survive the closing, since escolhidos reads ResultField and the
// multiple-choice flag once ShowModal has returned; Open clears them then.
void TF_PesquisaGlobal5Report::FormClose(QObject*, TCloseAction&) {
    if (ModalResult != mrOk) LimpaParametros();
}

void TF_PesquisaGlobal5Report::Pesquisar() {
    const bool painel = painelAtivo();
    if (painel && !CB_Ativos->Checked() && !CB_Inativos->Checked()) {
        MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), mtInformation, mbOK);
        return;
    }
    ui::Hourglass ampulheta;
    textoConsulta();
    // Each condition starts with AND and so relies on one written ahead of it by filtra. Rows
    // whose flag is null match neither = 1 nor = 0 and appear only with both boxes ticked, when an
    // empty line takes the place of the condition.
    QStringList extras;
    if (painel) {
        const QString& campo = parametrosPesquisa.nomeCampoAtivo;
        if (CB_Ativos->Checked() && !CB_Inativos->Checked())
            extras << QStringLiteral(" AND ") + campo + QStringLiteral(" = 1 ");
        else if (CB_Inativos->Checked() && !CB_Ativos->Checked())
            extras << QStringLiteral(" AND ") + campo + QStringLiteral(" = 0 ");
        else
            extras << QString();
    }
    filtra(extras);
    atalhoUmaLinha();
}

// Walks all rows and posts each one. With -1, a row holding 1 gets 0, and any other value, null
// included, gets 1. The bookmark brings the user back to the row they were on.
void TF_PesquisaGlobal5Report::marca(int valor) {
    if (!Query->Active() || Query->IsEmpty()) return;
    const TBookmark atual = Query->GetBookmark();
    Query->DisableControls();
    try {
        for (Query->First(); !Query->Eof(); Query->Next()) {
            Query->Edit();
            TField* sel = Query->FieldByName(Sel);
            sel->setAsInteger(valor >= 0 ? valor : (sel->AsInteger() == 1 ? 0 : 1));
            Query->Post();
        }
    } catch (...) {
        // Controls are enabled again before the exception goes on; otherwise the grid would stay
        // frozen.
        Query->EnableControls();
        throw;
    }
    Query->GotoBookmark(atual);
    Query->EnableControls();
}

void TF_PesquisaGlobal5Report::B_SelecionarTodosClick(QObject*) { marca(1); }
void TF_PesquisaGlobal5Report::B_DesmarcarTodosClick(QObject*) { marca(0); }
void TF_PesquisaGlobal5Report::B_InverterSelecaoClick(QObject*) { marca(-1); }

void TF_PesquisaGlobal5Report::GridDblClick(QObject*) {
    if (!Query->Active() || Query->IsEmpty()) return;
    // The row is ticked and posted before OK is clicked, so it joins the rows already ticked in
    // the list that escolhidos builds.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->Edit();
        Query->FieldByName(Sel)->setAsInteger(1);
        Query->Post();
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::focaGrade() { cxGrid1->table()->setFocus(); }
