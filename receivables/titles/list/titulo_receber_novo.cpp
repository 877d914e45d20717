/*
 * Runs the receivable-title list: it searches titles, marks them for slips, opens them in the
 * detail form, exports and prints them. The filter controls become query parameters in
 * parametrosPesquisa, and Q_Titulo_ReceberBeforeOpen turns parameters and controls into the final
 * SQL at each open, so a change of filter or order means closing and reopening the query. The
 * detail form edits the same query, so its saves pass through the BeforePost and AfterPost
 * handlers here. Ticking a "Gerar" box is also a post on that query, and the flags vSelecao and
 * gravandoProrrogacao_ tell those handlers to skip the checks meant for real saves. The file ends
 * with a one-title report and a read-only way to open a single title.
 */
#include "receivables/titles/list/titulo_receber_novo.h"

#include "receivables/slips/boleto_titulo.h"
#include "receivables/slips/titulo_receber_inconsistencias.h"

#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"
#include "receivables/titles/rules/reabertura.h"
#include "receivables/titles/rules/titulo_receber_regras.h"
#include "receivables/titles/rules/titulo_receber_sql.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/layout_helpers.h"
#include "framework/reports/preview.h"
#include "framework/routines/text_sql.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <report/dataset_pipeline.h>
#include <report/devices.h>
#include <report/document.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/dialogs.h>
#include <ui/enter.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <stdexcept>

// Set by the constructor to the newest list and cleared by the destructor if it still points to
// that instance.
TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Builds a query that belongs to owner and has its SQL set but is not opened. The caller still has
// to set parameters and open it.
TQuery* novaConsulta(QObject* owner, const char* name, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    return q;
}

TCheckBox* caixa(QWidget* parent, QHBoxLayout* linha, const char* name, const char* caption) {
    auto* c = new TCheckBox(parent, QString::fromUtf8(caption));
    c->setObjectName(name);
    linha->addWidget(c);
    return c;
}

// Positions in ComboBox1, so they depend on the order of receivables::CamposPesquisa. Item 21
// swaps the text box for the two dates, and item 20 has its text normalised before a search.
constexpr int kCampoPeriodo = 21;
constexpr int kCampoGerado = 20;

}  // namespace

// Builds the form in dependency order: query and events, filter lines, toolbar, grid, then the
// detail that shares the query. The title query gets its default parameters at the end but is not
// opened here.
TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget* owner) : fw::ListScreen<TF_EntryGrid2>(owner) {
    setObjectName("F_Titulo_Receber_Novo");
    setCaption(QString::fromUtf8("Títulos a Receber"));
    F_Titulo_Receber_Novo = this;

    Q_Titulo_Receber = novaConsulta(this, "Q_Titulo_Receber", QString::fromUtf8(receivables::sql::kTituloReceber));
    // With cached updates a posted row waits in the client until the updates are applied through
    // the three statements of Upd_Titulo_Receber.
    Q_Titulo_Receber->setCachedUpdates(true);
    Upd_Titulo_Receber = new TUpdateSQL(this);
    Upd_Titulo_Receber->setObjectName("Upd_Titulo_Receber");
    Upd_Titulo_Receber->InsertSQL().setText(QString::fromUtf8(receivables::sql::kInsereTitulo));
    Upd_Titulo_Receber->ModifySQL().setText(QString::fromUtf8(receivables::sql::kAlteraTitulo));
    Upd_Titulo_Receber->DeleteSQL().setText(QString::fromUtf8(receivables::sql::kExcluiTitulo));
    Q_Titulo_Receber->setUpdateObject(Upd_Titulo_Receber);
    DS_Titulo_Receber = new TDataSource(this);
    DS_Titulo_Receber->setObjectName("DS_Titulo_Receber");
    DS_Titulo_Receber->setDataSet(Q_Titulo_Receber);
    Q_Titulo_Receber->BeforeOpen = [this](TDataSet* d) { Q_Titulo_ReceberBeforeOpen(d); };
    Q_Titulo_Receber->AfterOpen = [this](TDataSet* d) { Q_Titulo_ReceberAfterOpen(d); };
    Q_Titulo_Receber->AfterInsert = [this](TDataSet* d) { Q_Titulo_ReceberAfterInsert(d); };
    Q_Titulo_Receber->BeforePost = [this](TDataSet* d) { Q_Titulo_ReceberBeforePost(d); };
    Q_Titulo_Receber->AfterPost = [this](TDataSet* d) { Q_Titulo_ReceberAfterPost(d); };
    MainTable = Q_Titulo_Receber;

    // The union adds a row with code 0, "<Todas>", and 0 is the value the rest of the form uses
    // for "no company chosen". Other rows are limited to companies the user may see. Company 7 is
    // listed as "(07) " and its name.
    Q_Empresa = novaConsulta(this, "Q_Empresa",
                         "SELECT /*PRG #4049*/ CODIGO_EMPRESA, RAZAO_SOCIAL FROM ("
                         " SELECT CODIGO_EMPRESA, '(' || LPAD(TO_CHAR(CODIGO_EMPRESA), 2, '0') || ') ' || RAZAO_SOCIAL "
                         "        RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE KARVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"
                         " UNION ALL SELECT 0, '<Todas>' FROM DUAL) ORDER BY 2");
    DS_Empresa = new TDataSource(this);
    DS_Empresa->setObjectName("DS_Empresa");
    DS_Empresa->setDataSet(Q_Empresa);

    // The filter lines above the grid.
    QHBoxLayout* linha1 = filterLine("Panel_Filtro");
    QHBoxLayout* linha2 = filterLine("Panel_Filtro");
    // The lines are filled in order here; each ends in its own stretch.
    for (QHBoxLayout* l : {linha1, linha2}) delete l->takeAt(0);
    QWidget* filtros = this;
    TLabel* empresa = fw::label(filtros, "Label_Empresa", "Empresa");
    DBLookupComboBox1 = new TDBLookupComboBox(filtros);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setMinimumWidth(320);
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1->setListField("RAZAO_SOCIAL");
    DBLookupComboBox1->OnCloseUp = [this](QObject* s) { DBLookupComboBox1Click(s); };
    empresa->setFocusControl(DBLookupComboBox1);
    linha1->addWidget(empresa);
    linha1->addWidget(DBLookupComboBox1);
    linha1->addSpacing(16);
    CheckBox_Abertos = caixa(filtros, linha1, "CheckBox_Abertos", "Abertos");
    CheckBox_Liquidados = caixa(filtros, linha1, "CheckBox_Liquidados", "Liquidados");
    CheckBox_Vencidos = caixa(filtros, linha1, "CheckBox_Vencidos", "Vencidos");
    // Ticked before the OnClick handlers are attached, so setting the default does not run
    // statusClick.
    CheckBox_Abertos->setChecked(true);
    for (TCheckBox* c : {CheckBox_Abertos, CheckBox_Liquidados, CheckBox_Vencidos})
        c->OnClick = [this, c](QObject*) { statusClick(c); };
    linha1->addSpacing(16);
    CheckBox_OpcoesFiltragem = caixa(filtros, linha1, "CheckBox_OpcoesFiltragem", "Opções de filtragem");
    // Turning the filter options on takes the grid out of grid mode. Q_Titulo_ReceberAfterOpen
    // looks at the same setting to decide whether the view must be applied after an open.
    CheckBox_OpcoesFiltragem->OnClick = [this](QObject*) {
        view_TituloReceber->setGridMode(!CheckBox_OpcoesFiltragem->Checked());
    };
    linha1->addStretch(1);

    ComboBox1 = new TComboBox(filtros);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setItems(receivables::CamposPesquisa());
    ComboBox1->setMinimumWidth(200);
    ComboBox1->OnChange = [this](QObject* s) { ComboBox1Change(s); };
    ComboBox2 = new TComboBox(filtros);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setMinimumWidth(100);
    ComboBox2->setItems(receivables::OperadoresIniciais());
    RB_Maiusculas = new QRadioButton(QString::fromUtf8("&Maiúsculas"), filtros);
    RB_Maiusculas->setObjectName("RB_Maiusculas");
    RB_Minusculas = new QRadioButton(QString::fromUtf8("Minúsc&ulas"), filtros);
    RB_Minusculas->setObjectName("RB_Minusculas");
    RB_Identico = new QRadioButton(QString::fromUtf8("I&dêntico"), filtros);
    RB_Identico->setObjectName("RB_Identico");
    RB_Maiusculas->setChecked(true);
    Word_Search = new TEdit(filtros);
    Word_Search->setObjectName("Word_Search");
    Word_Search->setMinimumWidth(220);
    // The text is rewritten when the user leaves the box. B_PesquisaClick does it again, because
    // F9 can start a search while the focus is still in the box.
    Word_Search->OnExit = [this](QObject*) {
        if (ComboBox1->ItemIndex() == kCampoGerado) Word_Search->setText(receivables::NormalizaGerado(Word_Search->Text()));
    };
    Panel_Periodo = new TPanel(filtros);
    Panel_Periodo->setObjectName("Panel_Periodo");
    Panel_Periodo->setBevelOuter(bvNone);
    auto* periodo = new QHBoxLayout(Panel_Periodo);
    periodo->setContentsMargins(0, 0, 0, 0);
    DateEdit_Inicial = new TDateEdit(Panel_Periodo);
    DateEdit_Inicial->setObjectName("DateEdit_Inicial");
    DateEdit_Final = new TDateEdit(Panel_Periodo);
    DateEdit_Final->setObjectName("DateEdit_Final");
    periodo->addWidget(DateEdit_Inicial);
    periodo->addWidget(fw::label(Panel_Periodo, "Label_Ate", "até"));
    periodo->addWidget(DateEdit_Final);
    Panel_Periodo->setVisible(false);
    B_Pesquisa = new TSpeedButton(filtros);
    B_Pesquisa->setObjectName("B_Pesquisa");
    B_Pesquisa->setCaption("Pesquisa (F9)");
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    linha2->addWidget(fw::label(filtros, "Label_Campo", "Pesquisar por"));
    linha2->addWidget(ComboBox1);
    linha2->addWidget(ComboBox2);
    linha2->addWidget(Word_Search, 1);
    linha2->addWidget(Panel_Periodo);
    linha2->addWidget(RB_Maiusculas);
    linha2->addWidget(RB_Minusculas);
    linha2->addWidget(RB_Identico);
    linha2->addWidget(B_Pesquisa);

    b_reabertura = fw::speedButton(ToolBar1, "b_reabertura", "&Reabertura", QStyle::SP_BrowserReload);
    b_exportar = fw::speedButton(ToolBar1, "b_exportar", "E&xportar", QStyle::SP_DialogSaveButton);
    b_Boleto = fw::speedButton(ToolBar1, "b_Boleto", "&Boleto", QStyle::SP_FileIcon);
    b_SelecionarTodos = fw::speedButton(ToolBar1, "b_SelecionarTodos", "", QStyle::SP_DialogYesButton);
    b_DesmarcarTodos = fw::speedButton(ToolBar1, "b_DesmarcarTodos", "", QStyle::SP_DialogNoButton);
    b_InverterSelecao = fw::speedButton(ToolBar1, "b_InverterSelecao", "", QStyle::SP_BrowserReload);
    b_SelecionarTodos->setToolTip("Selecionar Todos");
    b_DesmarcarTodos->setToolTip("Desmarcar Todos");
    b_InverterSelecao->setToolTip(QString::fromUtf8("Inverter Seleção"));
    b_Boleto->OnClick = [this](QObject* s) { b_BoletoClick(s); };
    b_reabertura->OnClick = [this](QObject* s) { b_reaberturaClick(s); };
    b_exportar->OnClick = [this](QObject* s) { b_exportarClick(s); };
    b_SelecionarTodos->OnClick = [this](QObject*) { marcarTodos(1); };
    b_DesmarcarTodos->OnClick = [this](QObject*) { marcarTodos(0); };
    b_InverterSelecao->OnClick = [this](QObject*) { inverterSelecao(); };

    cxGrid1 = new TcxGrid(this);
    cxGrid1->setObjectName("cxGrid1");
    view_TituloReceber = new TcxGridDBBandedTableView(cxGrid1);
    view_TituloReceber->setObjectName("view_TituloReceber");
    view_TituloReceber->setDataSource(DS_Titulo_Receber);
    // The grid itself is not editable. The "Gerar" box changes through the cell-click handler
    // further down, which edits the dataset directly.
    view_TituloReceber->setEditing(false);
    TcxGridDBBandedTableView* v = view_TituloReceber;
    // Bands are addressed by position: the third value of each column entry below is 0 to 3 in
    // this order. Adding a band in the middle means renumbering those entries.
    v->AddBand({});
    v->AddBand("Boleto");
    v->AddBand({});
    v->AddBand("Ordem Venda");
    struct C {
        const char* field;
        const char* title;
        int band, width;
        bool visible = true;
    };
    // The three entries marked false are hidden columns, kept so that code can read their values
    // by row. QTDE_INCONSISTENCIAS decides the "Gerado" button, and QTDE_BOLETOS splits the
    // checked titles in the slip run.
    for (const C& c : {C{"CODIGO_EMPRESA", "Empresa", 0, 60},     C{"CHAVE", "Chave", 0, 60},
                       C{"CODIGO_ESPECIE", "Esp.", 0, 45},        C{"NUMERO_TITULO", "Número", 0, 90},
                       C{"CODIGO_CLIENTE", "Cliente", 0, 60},     C{"DESCRICAO_TITULO", "Favorecido", 0, 240},
                       C{"CIDADE_CLIENTE", "Cidade", 0, 120},     C{"DATA_VENCIMENTO", "Vencimento", 0, 85},
                       C{"CIFRA", "Moeda", 0, 50},                C{"VALOR", "Valor", 0, 100},
                       C{"check", "Gerar", 1, 45},                C{"GERADO", "Gerado", 1, 55},
                       C{"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", 2, 140},
                       C{"VALOR_CANCELADO", "Valor Cancelado", 2, 100},
                       C{"VALOR_RECEBIDO_GRID", "Valor Recebido", 2, 100},
                       C{"VALOR_ATUALIZADO", "Valor Atualizado", 2, 110}, C{"DATA_EMISSAO", "Emissão", 2, 85},
                       C{"CODIGO_TIPO_BAIXA", "Tipo Baixa", 2, 70}, C{"CODIGO_EMPENHO", "Empenho", 2, 70},
                       C{"DATA_BAIXA", "Liquidacao", 2, 85},      C{"SEQUENCIAL_BORDERO", "Borderô", 2, 70},
                       C{"TIPO_COBRANCA", "TIPO_COBRANCA", 2, 40, false},
                       C{"QTDE_INCONSISTENCIAS", "QTDE_INCONSISTENCIAS", 2, 40, false},
                       C{"QTDE_BOLETOS", "QTDE_BOLETOS", 2, 40, false},
                       C{"NUMERO_ORDEM_VENDA", "No. Ordem Venda", 3, 110},
                       C{"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 3, 160},
                       C{"NUMERO_REFERENCIA_CLIENTE", "No. Referência Cliente", 3, 150}}) {
        TcxGridDBColumn* col = v->CreateColumn();
        col->setObjectName(QString::fromUtf8(c.field));
        col->setFieldName(QString::fromUtf8(c.field));
        col->setCaption(QString::fromUtf8(c.title));
        col->setBandIndex(c.band);
        col->setWidth(c.width);
        col->setEditing(false);
        col->setVisible(c.visible);
        // The box values must stay "1" and "0", since the selection code compares the cell text
        // with "1".
        if (QLatin1String(c.field) == QLatin1String("check")) {
            col->column()->setCheckBox(true);
            col->column()->ValueChecked = "1";
            col->column()->ValueUnchecked = "0";
        }
    }
    // A "Gerado" cell of a title with inconsistencies is the button that shows them.
    if (TcxGridDBColumn* gerado = v->GetColumnByFieldName("GERADO")) {
        gerado->setCaption("Gerado");
        ui::DataGrid* tabela = cxGrid1->table();
        // Decided per row from the two cell values, so a title without recorded problems need not
        // show a button. The lambda keeps the table pointer, which is valid as long as the grid
        // is.
        gerado->column()->RowButton = [tabela](int row) {
            return receivables::slips::MostraBotaoInconsistencia(tabela->RowValue(row, "GERADO"),
                                                                 tabela->RowValue(row, "QTDE_INCONSISTENCIAS"));
        };
        gerado->column()->OnRowButtonClick = [this](int) { cxEditRepository1ButtonItem1PropertiesButtonClick(this); };
    }
    v->arrange();
    cxGrid1->setActiveView(v);
    cxGrid1->setReadOnly(true);
    cxGridBandTV = v;
    // Sorting is done by the database: the sorted columns become an ORDER BY list that is kept in
    // OrdenacaoCxGrid, and the query is reopened with it. Sorting by CODIGO_CLIENTE and then VALOR
    // descending gives "CODIGO_CLIENTE" ASC,"VALOR" DESC.
    v->OnSortingChanged = [this](TcxGridDBTableView* view) {
        QStringList partes;
        for (TcxGridDBColumn* c : view->SortedColumns()) {
            if (c->FieldName() == "check") continue;
            partes << "\"" + c->FieldName() + "\"" + (c->SortOrder() == soDescending ? " DESC " : " ASC");
        }
        // With no usable column, for example when "check" is the sole one sorted, the previous
        // order stays in force.
        if (!partes.isEmpty()) OrdenacaoCxGrid = partes.join(',');
        // On a closed list the order is just remembered, and the next open applies it.
        if (!Q_Titulo_Receber->Active()) return;
        ui::Hourglass ampulheta;
        Q_Titulo_Receber->Close();
        Q_Titulo_Receber->Open();
    };
    // Picks the row colours in order of priority: the selected row is white on navy, a settled
    // title is black, and an open one is red or blue depending on its due date.
    v->OnCustomDrawCell = [this](QObject*, int row, TcxGridDBColumn*, TGridDrawState state, TCellStyle& style) {
        if (state & gdSelected) {
            style.Foreground = clWhite;
            style.Background = clNavy;
            return;
        }
        ui::DataGrid* t = cxGrid1->table();
        if (!t->RowValue(row, "DATA_BAIXA").isNull()) {
            style.Foreground = clBlack;
            return;
        }
        const QVariant vencimento = t->RowValue(row, "DATA_VENCIMENTO");
        // A title is overdue from the day after its due date, so one due today is still blue. A
        // title without a due date is blue as well.
        style.Foreground = !vencimento.isNull() && hostdb::clock::today() > vencimento.toDateTime().date() ? clRed : clBlue;
    };
    // A "Gerar" box toggles and posts its row as a selection change.
    cxGrid1->table()->OnCellClick = [this](TColumn* c) {
        if (!c || c->FieldName() != "check" || !Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty()) return;
        // Has to be set before Post, because BeforePost reads it to skip the title checks.
        // AfterPost clears it again.
        vSelecao = true;
        TField* f = Q_Titulo_Receber->FieldByName("check");
        // Whatever is not "1", an empty value included, counts as unchecked and becomes 1.
        const int novo = f->AsString() == "1" ? 0 : 1;
        Q_Titulo_Receber->Edit();
        f->setValue(novo);
        Q_Titulo_Receber->Post();
    };
    cxGrid1->table()->OnDblClick = [this](QObject*) { AlteraSeHabilitado(); };

    if (auto* corpo = fw::layoutOf(this)) corpo->addWidget(cxGrid1, 1);
    // Display formats by field name. They are stored here and applied after each open by
    // Q_Titulo_ReceberAfterOpen.
    Formats.add(",0.00", {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA",
                          "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO", "VALOR_RECEBIDO_GRID",
                          "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR"});
    Formats.add(",0.0000", {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"});
    B_Filtro->setVisible(false);
    Filtro1->setVisible(false);

    auto* atalho = new QAction(this);
    atalho->setShortcut(Qt::Key_F9);
    atalho->setShortcutContext(Qt::WindowShortcut);
    addAction(atalho);
    connect(atalho, &QAction::triggered, this, [this] { ui::guarded(this, [this] { B_Pesquisa->Click(); }); });

    F_Titulo_Receber_Inconsistencias = TForm::Create<TF_Titulo_Receber_Inconsistencias>(this);
    // The detail lives as long as the list and edits its rows.
    Detalhe = TForm::Create<TF_Titulo_Receber_Novo_Detalhe>(this);
    editor(Detalhe, fw::RowEditor::Kept);
    Detalhe->Lista = this;
    // The detail works on the list's own query, so inserts and posts made there trigger the
    // handlers wired above.
    Detalhe->MainTable = Q_Titulo_Receber;
    // The links go in the save's transaction once the title row is written.
    Detalhe->OnCommit = [this](int excluindo) {
        // On a deletion there is no title left to link, so notes and links are skipped.
        if (excluindo) return;
        Detalhe->AplicaObservacoes();
        receivables::Vinculos v;
        // An invoice link needs its form to be open and the title not to be avulsa, while the
        // notaAvulsa link needs the opposite. The two can therefore not both be filled in one
        // save.
        if (F_Nota_Faturada && !avulsa) {
            v.notaFaturada = notaFaturada;
            v.pedidoFaturado = pedidoFaturado;
        }
        if (F_Nota_Avulsa && avulsa) v.notaAvulsa = notaAvulsa;
        if (cte && id_cte > 0) v.idCte = id_cte;
        receivables::GravaVinculos(sessao(), Q_Titulo_Receber->FieldByName("CHAVE")->Value(), v);
    };
    // Keeps the SQL as it was before any open. BeforeOpen rewrites the query's text, and
    // parametrosPesquisa goes back to this copy, so it must be taken before the first open.
    sql_anterior = Q_Titulo_Receber->SQL().Text();
    Q_Empresa->Open();
    DBLookupComboBox1->setKeyValue(0);
    // Clears the rows under key 33, the same key the destructor passes to RelacionarTitulosNota.
    sessao().execute("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 33");
    // The defaults mirror the controls: no single title, all companies, and open titles alone, as
    // in the ticked "Abertos" box.
    Q_Titulo_Receber->ParamByName("CHAVE")->setValue(0);
    Q_Titulo_Receber->ParamByName("EMPRESA")->setValue(0);
    Q_Titulo_Receber->ParamByName("ABERTO")->setValue("S");
    Q_Titulo_Receber->ParamByName("LIQUIDADO")->setValue("N");
    Q_Titulo_Receber->ParamByName("VENCIDO")->setValue("N");
    resize(1200, 680);
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
    // Detached first, so that a combo closing during teardown cannot reopen the query.
    DBLookupComboBox1->OnCloseUp = nullptr;
    // The link between the titles and the note is written when the list goes away. A failure is
    // swallowed, because an exception must not leave a destructor.
    if (vSeqNotaSaida > 0) {
        try {
            receivables::RelacionarTitulosNota(sessao(), vSeqNotaSaida, vSeqPedido, 33);
        } catch (const std::exception&) {
        }
    }
    // Cleared if it still refers to this instance, so a newer list that has taken over the global
    // keeps it. The same care is taken for the detail.
    if (F_Titulo_Receber_Novo == this) F_Titulo_Receber_Novo = nullptr;
    if (F_Titulo_Receber_Novo_Detalhe == Detalhe) F_Titulo_Receber_Novo_Detalhe = nullptr;
}

// A null dataset gives false without touching the session.
bool TF_Titulo_Receber_Novo::habilitarDataEmissao(TDataSet* dataSet) {
    return dataSet && receivables::habilitarDataEmissao(sessao(), *dataSet);
}

void TF_Titulo_Receber_Novo::InsereInconsistencia(const QString& msg, const QVariant& titulo) {
    receivables::InsereInconsistencia(sessao(), msg, titulo);
}

// Puts the filters back to their defaults each time the form is shown. The query is closed and its
// parameters are set before the inherited FormShow runs, so an open made there uses the fresh
// values.
void TF_Titulo_Receber_Novo::FormShow(QObject* Sender) {
    vSelecao = false;
    OrdenacaoCxGrid.clear();
    ComboBox1->setItemIndex(0);
    // Called by hand so that the operators and the visible search box match item 0 even if setting
    // the index raises no change event.
    ComboBox1Change(ComboBox1);
    const QDate hoje = hostdb::clock::today();
    DateEdit_Inicial->setDate(hoje);
    DateEdit_Final->setDate(hoje);
    CheckBox_OpcoesFiltragem->setChecked(false);
    view_TituloReceber->setGridMode(true);
    Q_Titulo_Receber->Close();
    parametrosPesquisa();
    TF_EntryGrid2::FormShow(Sender);
    consulta = false;
    // The same column has two captions: with plano_contas_unificado different from 0 it shows
    // "Conta Contábil", otherwise "Empenho".
    if (TcxGridDBColumn* c = view_TituloReceber->GetColumnByFieldName("CODIGO_EMPENHO"))
        c->setCaption(plano_contas_unificado != 0 ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho"));
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Keeps at least one status ticked. If the user unticks the last box, another one is ticked:
// "Liquidados" when it was "Abertos", otherwise "Abertos". If that tick raises a click again, the
// first test ends it.
void TF_Titulo_Receber_Novo::statusClick(TCheckBox* clicada) {
    if (CheckBox_Abertos->Checked() || CheckBox_Liquidados->Checked() || CheckBox_Vencidos->Checked()) return;
    (clicada == CheckBox_Abertos ? CheckBox_Liquidados : CheckBox_Abertos)->setChecked(true);
}

void TF_Titulo_Receber_Novo::parametrosPesquisa() {
    // Replacing the text comes first, because the parameters belong to the SQL and the values set
    // below must land in the new list.
    Q_Titulo_Receber->SQL().setText(sql_anterior);
    const QVariant empresa = DBLookupComboBox1->KeyValue().isNull() ? QVariant(0) : DBLookupComboBox1->KeyValue();
    Q_Titulo_Receber->ParamByName("EMPRESA")->setValue(empresa);
    // Zero means "not limited to one title". BeforeOpen treats any other value as a request for
    // that title.
    Q_Titulo_Receber->ParamByName("CHAVE")->setValue(0);
    Q_Titulo_Receber->ParamByName("ABERTO")->setValue(CheckBox_Abertos->Checked() ? "S" : "N");
    Q_Titulo_Receber->ParamByName("LIQUIDADO")->setValue(CheckBox_Liquidados->Checked() ? "S" : "N");
    Q_Titulo_Receber->ParamByName("VENCIDO")->setValue(CheckBox_Vencidos->Checked() ? "S" : "N");
}

void TF_Titulo_Receber_Novo::B_PesquisaClick(QObject*) {
    // Repeats the normalisation done on leaving the box, for searches started without leaving it.
    if (!Word_Search->Text().trimmed().isEmpty() && ComboBox1->ItemIndex() == kCampoGerado)
        Word_Search->setText(receivables::NormalizaGerado(Word_Search->Text()));
    vSelecao = false;
    ui::Hourglass ampulheta;
    // The query is closed before its SQL and parameters change and opened last, when BeforeOpen
    // can read a complete set of filters.
    Q_Titulo_Receber->Close();
    parametrosPesquisa();
    view_TituloReceber->setGridMode(!CheckBox_OpcoesFiltragem->Checked());
    Q_Titulo_Receber->Open();
}

// Replaces just the company parameter and reopens. The status parameters keep the values of the
// last search, so boxes ticked since then wait for the search button.
void TF_Titulo_Receber_Novo::DBLookupComboBox1Click(QObject*) {
    Q_Titulo_Receber->Close();
    Q_Titulo_Receber->ParamByName("EMPRESA")
        ->setValue(DBLookupComboBox1->KeyValue().isNull() ? QVariant(0) : DBLookupComboBox1->KeyValue());
    Q_Titulo_Receber->Open();
}

void TF_Titulo_Receber_Novo::ComboBox1Change(QObject*) {
    // With nothing chosen the index is -1, which is treated as the first field.
    const int campo = ComboBox1->ItemIndex() < 0 ? 0 : ComboBox1->ItemIndex();
    Word_Search->setText({});
    Word_Search->setVisible(campo != kCampoPeriodo);
    Panel_Periodo->setVisible(campo == kCampoPeriodo);
    if (campo == kCampoPeriodo) {
        // Takes today from the database server, with the time cut off, and proposes it for both
        // ends of the period.
        const QDate hoje = sessao().scalar("SELECT TRUNC(SYSDATE) FROM DUAL").toDateTime().date();
        DateEdit_Inicial->setDate(hoje);
        DateEdit_Final->setDate(hoje);
    }
    // The operators depend on the field, so the list is rebuilt and its first entry chosen, since
    // an operator of the previous field may not exist for the new one.
    ComboBox2->setItems(receivables::Operadores(campo));
    ComboBox2->setItemIndex(0);
}

// Builds the final SQL just before the query opens. The text holds marked blocks: all of them are
// switched off, then the ones this search needs are switched on. That makes it work both on the
// original text and on text left by an earlier open.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen(TDataSet*) {
    hostdb::Session& s = sessao();
    TQuery& q = *Q_Titulo_Receber;
    receivables::Pesquisa p;
    p.aberto = q.ParamByName("ABERTO")->AsString() == "S";
    p.liquidado = q.ParamByName("LIQUIDADO")->AsString() == "S";
    p.vencido = q.ParamByName("VENCIDO")->AsString() == "S";
    p.chave = qint64(q.ParamByName("CHAVE")->Value().toDouble());
    p.empresa = q.ParamByName("EMPRESA")->Value();
    p.campo = ComboBox1->ItemIndex() < 0 ? 0 : ComboBox1->ItemIndex();
    // When one title is requested and the search field is number 1, the operator is forced to "=",
    // whatever the combo shows.
    p.operador = p.chave != 0 && p.campo == 1 ? QStringLiteral("=") : ComboBox2->Text();
    // The number passed on is 1 for lower case, 2 for identical and 0 for upper case, which is
    // also the fallback.
    p.caixa = RB_Minusculas->isChecked() ? 1 : RB_Identico->isChecked() ? 2 : 0;
    p.texto = Word_Search->Text();
    // Holds a parameter name and its value. The name stays empty when there is no text to search
    // or when the period is searched, and the two tests on it below then skip the text criterion.
    std::pair<QString, QVariant> valor;
    if (!p.texto.trimmed().isEmpty() && p.campo != kCampoPeriodo) valor = receivables::ValorDaPesquisa(p);
    const QStringList ligados = receivables::BlocosDaPesquisa(p, receivables::RestringeTitulosUsuario(s));
    QString sql = AtivaTrechosTexto(q.SQL().Text(), receivables::TodosOsBlocos(), false);
    if (p.chave != 0) sql = receivables::AplicaOperadorCriterio(sql, "CRITERIO-01", "=");
    // The block name carries the field number in two digits: field 5 uses CRITERIO-05 and field 12
    // uses CRITERIO-12.
    if (!valor.first.isEmpty())
        sql = receivables::AplicaOperadorCriterio(sql, QString("CRITERIO-%1").arg(p.campo, 2, 10, QChar('0')), p.operador);
    sql = AtivaTrechosTexto(sql, ligados, true);
    sql = receivables::AplicaOrdenacao(sql, OrdenacaoCxGrid);
    // The current values are saved before the SQL is replaced and set again afterwards, because
    // new text brings a new parameter list.
    const QVariant chave = q.ParamByName("CHAVE")->Value(), empresa = q.ParamByName("EMPRESA")->Value();
    const QVariant aberto = q.ParamByName("ABERTO")->Value(), liquidado = q.ParamByName("LIQUIDADO")->Value(),
                   vencido = q.ParamByName("VENCIDO")->Value();
    q.SQL().setText(sql);
    q.ParamByName("HOJE")->setValue(QDateTime(hostdb::clock::today(), QTime(0, 0)));
    q.ParamByName("USUARIO")->setValue(s.user().trimmed());
    q.ParamByName("CHAVE")->setValue(chave);
    q.ParamByName("EMPRESA")->setValue(empresa);
    q.ParamByName("ABERTO")->setValue(aberto);
    q.ParamByName("LIQUIDADO")->setValue(liquidado);
    q.ParamByName("VENCIDO")->setValue(vencido);
    // The two dates are set for the period search alone, as they belong to its block. Setting them
    // for another field would ask for parameters the active text may not have.
    if (p.campo == kCampoPeriodo) {
        q.ParamByName("DATA_INICIAL")->setValue(QDateTime(DateEdit_Inicial->Date(), QTime(0, 0)));
        q.ParamByName("DATA_FINAL")->setValue(QDateTime(DateEdit_Final->Date(), QTime(0, 0)));
    }
    // Looked up with FindParam, which gives null for a missing name, so a parameter absent from
    // the final text is passed over.
    if (!valor.first.isEmpty())
        if (TParam* par = q.Params().FindParam(valor.first)) par->setValue(valor.second);
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(TDataSet* DataSet) {
    // Formats are applied again at each open, to the fields the query has at that moment.
    Formats.apply(DataSet);
    // Outside grid mode the view does its own filtering over the rows, so it has to be applied to
    // the new data.
    if (!view_TituloReceber->GridMode()) view_TituloReceber->applyView();
    // The detail is created late in the constructor, hence the test. Its commission query is
    // reopened so that it follows the titles just read.
    if (Detalhe) {
        Detalhe->Q_Comissao->Close();
        Detalhe->Q_Comissao->Open();
    }
}

// Creates a new title from the selected one. The old key and data are read before Insert, because
// Insert moves the query to an empty record. If the old title can no longer be read, nothing is
// inserted.
void TF_Titulo_Receber_Novo::b_reaberturaClick(QObject*) {
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty()) return;
    hostdb::Session& s = sessao();
    receivables::Reabertura r;
    r.usuario = s.scalar("SELECT UID FROM DUAL").toInt();
    r.chaveAnterior = Q_Titulo_Receber->FieldByName("CHAVE")->Value();
    r.codigoEspecie = Q_Titulo_Receber->FieldByName("CODIGO_ESPECIE")->Value();
    const auto antigo = receivables::LeTituloReabertura(s, r.chaveAnterior);
    if (!antigo) return;
    r.hoje = hostdb::clock::today();
    r.empresa = EmpresaAtual();
    Q_Titulo_Receber->Insert();
    receivables::PreencheReabertura(*Q_Titulo_Receber, *antigo, r);
    // Instalments are switched off for a reopened or altered title. B_NovoClick switches them on
    // again.
    Detalhe->b_parcela->setEnabled(false);
    // Keeps the full new number so that BeforePost can tell whether the field has cut it. Title
    // "12345678" becomes "12345678-1", ten characters. In a column of eight the field would hold
    // "12345678", the cut form, and the post is refused.
    numeroReabertura_ = antigo->at("NUMERO_TITULO").toString() + "-1";
    // Clears the number on the way out, also after an exception, so that the next ordinary insert
    // is not tested against it.
    struct Esquece {
        QString& n;
        ~Esquece() { n.clear(); }
    } esquece{numeroReabertura_};
    Detalhe->AlteraRegistro(Q_Titulo_Receber);
}

// Fills a new record with its defaults, then runs the exit handlers of two detail fields by hand,
// since the user has not passed through them.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(TDataSet* DataSet) {
    const QVariant empresa = DBLookupComboBox1->KeyValue().isNull() ? QVariant(0) : DBLookupComboBox1->KeyValue();
    receivables::PreencheNovoTitulo(sessao(), *DataSet, empresa, hostdb::clock::today());
    // Skipped while F_Nota_Faturada or AdiantamentoFornecedorDetalhe is set, and also when there
    // is no detail.
    if (!F_Nota_Faturada && !AdiantamentoFornecedorDetalhe && Detalhe) Detalhe->DBEdit11Exit(Detalhe->DBEdit11);
    if (Detalhe) Detalhe->DBEdit30Exit(Detalhe->DBEdit30);
}

// Checks a title before it is posted and cancels the post with Abort when something is refused.
// Posts that just change the "check" mark, or that write a moved due date, return at once.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(TDataSet* DataSet) {
    TField* marca = DataSet->FindField("check");
    if (vSelecao || gravandoProrrogacao_ ||
        (marca && !marca->IsNull() && marca->Value().toString() != marca->OldValue().toString()))
        return;
    // A reopened number longer than its column is refused, not cut.
    if (TField* n = DataSet->FieldByName("NUMERO_TITULO"); !numeroReabertura_.isEmpty() && DataSet->State() == dsInsert &&
                                                            n->Size() > 0 && numeroReabertura_.size() > n->Size() &&
                                                            n->AsString() == numeroReabertura_.left(n->Size())) {
        MessageDlg(QString::fromUtf8("O número do título \"%1\" excede o tamanho da coluna NUMERO_TITULO (%2 caracteres). "
                                     "Por favor, verifique!")
                       .arg(numeroReabertura_)
                       .arg(n->Size()),
                   mtError, mbOK);
        // The focus goes to the number first, since Abort leaves the method and nothing after it
        // runs. Abort raises the silent exception that cancels the post without another message.
        if (Detalhe && Detalhe->DBEdit1->isVisible()) Detalhe->DBEdit1->setFocus();
        Abort();
    }
    receivables::ContextoGravacao c;
    // Without a detail form the value is 0 and the current-account check further down stays unset,
    // so VerificaTitulo has to cope with both cases.
    c.planoContasUnificado = Detalhe ? Detalhe->plano_contas_unificado : 0;
    c.telaNotaSaida = F_Faturamento_Nota_Saida != nullptr;
    c.empresaDetalhe = DataSet->FieldByName("CODIGO_EMPRESA")->Value();
    c.objetoCustoDigitado = DataSet->FieldByName("CODIGO_OBJETO_CUSTO")->AsString();
    c.idAdiantamentoFornecedor = id_adiantamento_fornecedor;
    c.telaAdiantamentoFornecedor = int(telaAdiantamentoFornecedor);
    if (Detalhe) c.validaContaCorrente = [this] { return Detalhe->ValidaContaCorrente(); };
    const auto r = receivables::VerificaTitulo(sessao(), *DataSet, c, hostdb::clock::today());
    // The check may change this id in the context, so it is copied back even when the title is
    // refused.
    id_adiantamento_fornecedor = c.idAdiantamentoFornecedor;
    if (Detalhe) Detalhe->Panel8->setVisible(!DataSet->FieldByName("SEQ_CONTA_CORRESPONDENTE")->IsNull());
    // An empty result means the title was accepted, and the post goes on.
    if (!r) return;
    receivables::MostraRecusa(*r);
    // Puts the cursor in the visible edit bound to the refused field, comparing names without
    // regard to case. It is skipped during a slip run started from the list.
    if (Detalhe && !r->campo.isEmpty() && !Detalhe->ImpressaoBoletoPelaTelaTituloReceber)
        for (TDBEdit* e : Detalhe->findChildren<TDBEdit*>())
            if (e->DataField().compare(r->campo, Qt::CaseInsensitive) == 0 && e->isVisible()) {
                e->setFocus();
                break;
            }
    Abort();
}

// Finishes a real save: it resets the supplier-advance id, lets the detail do its own work and
// moves the due date if the database asks for it. A post that just changes the mark skips all this
// and clears vSelecao.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(TDataSet* DataSet) {
    TField* marca = DataSet->FindField("check");
    // Must stay in step with the test in BeforePost. If the two differed, a mark could be handled
    // as a save in one place and not in the other.
    const bool selecao = vSelecao || (marca && !marca->IsNull() && marca->Value().toString() != marca->OldValue().toString());
    if (!selecao && !gravandoProrrogacao_) {
        // Reset so that the next title saved does not carry over this one's advance.
        id_adiantamento_fornecedor = 0;
        if (Detalhe) Detalhe->AposGravar();
        // A due date the database moves (a day off) is written moved, in the same save.
        const QVariant novo = receivables::VencimentoProrrogado(sessao(), *DataSet);
        if (!novo.isNull()) {
            // The Post below comes back into BeforePost and into this method. The flag makes the
            // first skip its checks and the second skip this block, which would otherwise look for
            // a moved date again.
            gravandoProrrogacao_ = true;
            try {
                DataSet->Edit();
                DataSet->FieldByName("DATA_VENCIMENTO")->setValue(novo);
                DataSet->Post();
            } catch (...) {
                // Reset on failure too, because a flag left on would let later titles be posted
                // without their checks.
                gravandoProrrogacao_ = false;
                throw;
            }
            gravandoProrrogacao_ = false;
        }
    }
    vSelecao = false;
}

void TF_Titulo_Receber_Novo::B_NovoClick(QObject*) {
    Detalhe->b_parcela->setEnabled(true);
    Editor.novo();
}

void TF_Titulo_Receber_Novo::B_AlteraClick(QObject* Sender) {
    // Altering needs a current row, so a closed or empty list is ignored.
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty()) return;
    Detalhe->b_parcela->setEnabled(false);
    fw::ListScreen<TF_EntryGrid2>::B_AlteraClick(Sender);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick(QObject* Sender) {
    // The same guard as for altering: without a current row there is nothing to delete.
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty()) return;
    fw::ListScreen<TF_EntryGrid2>::B_ExcluiClick(Sender);
}

// Sets the same mark on all rows of the view, posting them one by one. Controls are disabled
// meanwhile, and a local guard brings them back even if a post fails.
void TF_Titulo_Receber_Novo::marcarTodos(int valor) {
    if (!Q_Titulo_Receber->Active()) return;
    // Every row of the list counts, not only those the grid has fetched so far.
    view_TituloReceber->FetchAll();
    vSelecao = true;
    Q_Titulo_Receber->DisableControls();
    struct Reativa {
        TF_Titulo_Receber_Novo* f;
        ~Reativa() {
            f->Q_Titulo_Receber->EnableControls();
        }
    } reativa{this};
    for (int row : view_TituloReceber->ViewRows()) {
        // View rows count from 0 and record numbers from 1, so row 0 is record 1.
        Q_Titulo_Receber->setRecNo(row + 1);
        // Set again for each row, because AfterPost clears it after each Post. Without this the
        // second row would lose the flag.
        vSelecao = true;
        Q_Titulo_Receber->Edit();
        Q_Titulo_Receber->FieldByName("check")->setValue(valor);
        Q_Titulo_Receber->Post();
    }
    // Needed when the view has no rows: no Post has run then, and the flag set above would stay
    // on.
    vSelecao = false;
}

// Works like marcarTodos, but the new value depends on the row, so the field is read after moving
// to the record.
void TF_Titulo_Receber_Novo::inverterSelecao() {
    if (!Q_Titulo_Receber->Active()) return;
    view_TituloReceber->FetchAll();
    Q_Titulo_Receber->DisableControls();
    struct Reativa {
        TF_Titulo_Receber_Novo* f;
        ~Reativa() {
            f->Q_Titulo_Receber->EnableControls();
        }
    } reativa{this};
    for (int row : view_TituloReceber->ViewRows()) {
        Q_Titulo_Receber->setRecNo(row + 1);
        vSelecao = true;
        TField* f = Q_Titulo_Receber->FieldByName("check");
        // A mark that is not "1", an empty one included, becomes 1, and "1" becomes 0.
        const int novo = f->AsString() == "1" ? 0 : 1;
        Q_Titulo_Receber->Edit();
        f->setValue(novo);
        Q_Titulo_Receber->Post();
    }
    vSelecao = false;
}

void TF_Titulo_Receber_Novo::b_exportarClick(QObject*) {
    TSaveDialog dialogo(this);
    dialogo.Filter = "CSV (*.csv)|*.csv";
    if (!dialogo.Execute()) return;
    QString nome = dialogo.FileName;
    if (nome.trimmed().isEmpty()) {
        MessageDlg(QString::fromUtf8("ATENÇÃO: Escolha um arquivo de saída válido !"), mtError, mbOK);
        return;
    }
    nome += ".csv";
    // Tested after the file name is asked for. With a closed or empty list a message is shown and
    // no file is written.
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Não há dados para serem gerados !"), mtInformation, mbOK);
        return;
    }
    receivables::ExportaCsv(*Q_Titulo_Receber, nome);
    // Leaves the list on its last row after the export.
    Q_Titulo_Receber->Last();
    MessageDlg(QString::fromUtf8("Arquivo gerado !"), mtInformation, mbOK);
}

// Prints the current list as a landscape report. The form and its controls are disabled while the
// rows are read, and the guard restores both on the way out, also after an error.
void TF_Titulo_Receber_Novo::B_PrintClick(QObject* Sender) {
    TF_EntryGrid2::B_PrintClick(Sender);
    if (!Q_Titulo_Receber->Active()) return;
    setEnabled(false);
    Q_Titulo_Receber->DisableControls();
    struct Reativa {
        TF_Titulo_Receber_Novo* f;
        ~Reativa() {
            f->Q_Titulo_Receber->EnableControls();
            f->setEnabled(true);
        }
    } reativa{this};
    // Reopening passes through BeforeOpen, which applies the order kept from the grid, so the
    // report follows that order.
    if (!OrdenacaoCxGrid.isEmpty()) {
        Q_Titulo_Receber->Close();
        Q_Titulo_Receber->Open();
    }
    // The pipeline reads from the list's query and the document holds its address, so both must
    // live until the preview returns.
    report::DataSetPipeline dados(*Q_Titulo_Receber);
    report::Document d;
    d.title = QString::fromUtf8("Listagem de Títulos a Receber");
    d.page.orientation = report::Orientation::Landscape;
    d.setPipeline(&dados);
    auto& cab = d.pageHeader();
    cab.height = 24;
    cab.addLabel("Titulo", {0, 0, 200, 8}, QString::fromUtf8("Listagem de Títulos a Receber")).font.setPointSize(13);
    cab.addLabel("Empresa", {0, 9, 200, 5}, "Empresa: " + DBLookupComboBox1->Text());
    const struct { TCheckBox* c; const char* t; double x; } marcas[] = {
        {CheckBox_Abertos, "Abertos", 0}, {CheckBox_Liquidados, "Liquidados", 30}, {CheckBox_Vencidos, "Vencidos", 60}};
    for (const auto& m : marcas)
        cab.addLabel(QString("Marca_") + m.t, {m.x, 15, 30, 5}, QString::fromUtf8(m.c->Checked() ? "[X] " : "[ ] ") + m.t);
    // Columns are laid side by side: each starts where the previous one ends, for example 0 + 10 =
    // 10, then 10 + 16 = 26, up to 248 + 30 = 278. Widening one means shifting all those to its
    // right.
    const struct { const char* campo; const char* rotulo; double x, w; bool valor; } colunas[] = {
        {"CODIGO_EMPRESA", "Emp.", 0, 10, false},      {"CHAVE", "Chave", 10, 16, false},
        {"CODIGO_ESPECIE", "Esp.", 26, 12, false},     {"NUMERO_TITULO", "Número", 38, 26, false},
        {"DESCRICAO_TITULO", "Favorecido", 64, 80, false}, {"DATA_EMISSAO", "Emissão", 144, 22, false},
        {"DATA_VENCIMENTO", "Vencimento", 166, 22, false}, {"VALOR", "Vr. Original", 188, 30, true},
        {"VALOR_RECEBIDO_GRID", "Vr. Recebido", 218, 30, true}, {"VALOR_ATUALIZADO", "Vr. Atualizado", 248, 30, true}};
    auto& hdr = d.columnHeader();
    hdr.height = 6;
    auto& det = d.detail();
    det.height = 5;
    auto& total = d.summary();
    total.height = 7;
    total.addLabel("Total", {166, 1, 22, 5}, "Total").font.setBold(true);
    for (const auto& c : colunas) {
        auto& l = hdr.addLabel(QString("L_") + c.campo, {c.x, 0, c.w, 5}, QString::fromUtf8(c.rotulo));
        l.font.setBold(true);
        auto& f = det.addField(QString("F_") + c.campo, {c.x, 0, c.w, 5}, c.campo, c.valor ? "##,##0.00" : "");
        // Amount columns are right-aligned in heading and detail, and each gets a sum that is
        // printed in the summary at the same position. The other columns have no total.
        if (c.valor) {
            l.alignment = f.alignment = Qt::AlignRight | Qt::AlignTop;
            auto& soma = d.body().addVariable(QString("S_") + c.campo, report::Variable::Kind::Sum, c.campo);
            total.addVariable(QString("T_") + c.campo, {c.x, 1, c.w, 5}, soma, "##,##0.00").alignment =
                Qt::AlignRight | Qt::AlignTop;
        }
    }
    auto& rod = d.pageFooter();
    rod.height = 8;
    rod.addLabel("Sistema", {0, 1, 80, 5}, "KARVO - Sistemas Corporativos");
    rod.addLabel("EmissaoRotulo", {80, 1, 16, 5}, QString::fromUtf8("Emissão:"));
    rod.addSystemField("Emissao", {96, 1, 54, 5}, report::SystemKind::PrintDateTime, "mm/dd/yyyy h:nn:ss");
    rod.addSystemField("Pagina", {150, 1, 30, 5}, report::SystemKind::PageNumber);
    rod.addLabel("Usuario", {190, 1, 87, 5}, QString::fromUtf8("Usuário: ") + sessao().user().trimmed());
    PreviewRelatorio(d);
}

// Reports a single title. With GeraArquivo 1 the report is stored as a PDF in the title's
// attachment record, and with other values it is shown in a preview. A title that is not found
// gives a message for 0 and a silent return otherwise.
void TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, const QDate& Data, const QVariant& Chave) {
    hostdb::Session& s = sessao();
    TQuery q;
    q.setDatabaseName("Data_Base");
    // Optional data such as bank, client or agent is left-joined, so a title without it still
    // prints. The settings row is limited to one, so it does not multiply the title, but without
    // it no row comes back. For a foreign currency the open amount is converted: 1000 with 400
    // settled and a rate of 5 gives (1000 - 400) * 5 = 3000. A missing rate counts as 1.
    q.SQL().setText(QString::fromUtf8(
        "SELECT /*PRG #4049*/ '(' || LPAD(TO_CHAR(T.CODIGO_EMPRESA_LOCAL), 2, '0') || ') ' || EL.RAZAO_SOCIAL LOCAL, "
        "       '(' || LPAD(TO_CHAR(T.CODIGO_EMPRESA), 2, '0') || ') ' || E.RAZAO_SOCIAL EMPRESA, "
        "       ET.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO ESPECIE, T.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL CLIENTE, "
        "       T.CODIGO_CLIENTE_EMITENTE || ' - ' || CE.RAZAO_SOCIAL EMITENTE, "
        "       T.CODIGO_REPRESENTANTE || ' - ' || R.RAZAO_SOCIAL AGENTE, T.CODIGO_EMPENHO || ' - ' || EMP.DESCRICAO EMPENHO, "
        "       T.CODIGO_BANCO || ' - ' || B.NOME BANCO, CC.NUMERO_CONTA || ' - ' || CC.NOME CONTA, "
        "       TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') MOVIMENTO, TO_CHAR(T.DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY') "
        "       VENCIMENTO_ORIGINAL, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') VENCIMENTO, I.DESCRICAO MOEDA, T.VALOR, "
        "       T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.DATA_DESCONTO, T.ABATIMENTO, "
        "       CASE WHEN T.CODIGO_INDICE <> CK.MOEDA_NACIONAL THEN ROUND((T.VALOR - ROUND("
        "            KARVO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE, T.CODIGO_INDICE), 2)) "
        "            * NVL(KARVO_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE), 1), 2) "
        "            ELSE KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER) END VALOR_ATUALIZADO, "
        "       T.USUARIO_CRIACAO || ' ' || TO_CHAR(T.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO, T.OBSERVACAO, "
        "       'TR' || T.SEQUENCIAL_TITULO_RECEBER || '_' || TO_CHAR(SYSDATE, 'DDMMYYYY_HH24MISS') ARQUIVO "
        "  FROM KARVO_FIN.TITULO_RECEBER T JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "  CROSS JOIN (SELECT MOEDA_NACIONAL FROM KARVO.CONFIG_KARVO WHERE ROWNUM = 1) CK "
        "  LEFT JOIN KARVO_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL "
        "  LEFT JOIN KARVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
        "  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
        "  LEFT JOIN KARVO_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE "
        "  LEFT JOIN KARVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE "
        "  LEFT JOIN KARVO_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = T.CODIGO_EMPENHO "
        "  LEFT JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
        "  LEFT JOIN KARVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
        "  LEFT JOIN KARVO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE "
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    q.ParamByName("CHAVE")->setValue(Chave);
    q.ParamByName("HOJE")->setValue(QDateTime(Data, QTime(0, 0)));
    q.Open();
    if (q.IsEmpty()) {
        if (GeraArquivo == 0) MessageDlg(QString::fromUtf8("Não Existe dados para ser impresso."), mtInformation, mbOK);
        return;
    }
    report::DataSetPipeline dados(q);
    report::Document d;
    d.title = QString::fromUtf8("Título a Receber Manual");
    d.setPipeline(&dados);
    auto& det = d.detail();
    det.height = 120;
    det.addLabel("Titulo", {0, 0, 190, 8}, QString::fromUtf8("Título a Receber Manual")).font.setPointSize(14);
    const struct { const char* rotulo; const char* campo; const char* formato; } linhas[] = {
        {"Local", "LOCAL", ""}, {"Empresa", "EMPRESA", ""}, {"Espécie", "ESPECIE", ""}, {"Cliente", "CLIENTE", ""},
        {"Emitente", "EMITENTE", ""}, {"Agente", "AGENTE", ""}, {"Empenho", "EMPENHO", ""}, {"Banco", "BANCO", ""},
        {"Conta", "CONTA", ""}, {"Movimento", "MOVIMENTO", ""}, {"Vencimento Original", "VENCIMENTO_ORIGINAL", ""},
        {"Vencimento", "VENCIMENTO", ""}, {"Moeda", "MOEDA", ""}, {"Valor", "VALOR", "#,0.00;-#,0.00"},
        {"Multa", "MULTA", "#,0.00;-#,0.00"}, {"Mora Diária", "MORA_DIARIA", "#,0.00;-#,0.00"},
        {"Desconto", "DESCONTO", "#,0.00;-#,0.00"}, {"Abatimento", "ABATIMENTO", "#,0.00;-#,0.00"},
        {"Valor Atualizado", "VALOR_ATUALIZADO", "#,0.00;-#,0.00"}, {"Criação", "CRIACAO", ""},
        {"Observação", "OBSERVACAO", ""}};
    // The 21 lines are 5 apart and start at 12, so the last one begins at 112 and ends at 117,
    // inside the detail height of 120. More than one further line needs a taller band.
    double y = 12;
    for (const auto& l : linhas) {
        det.addLabel(QString("L_") + l.campo, {0, y, 40, 5}, QString::fromUtf8(l.rotulo));
        det.addField(QString("F_") + l.campo, {42, y, 148, 5}, l.campo, l.formato);
        y += 5;
    }
    auto& rod = d.pageFooter();
    rod.height = 8;
    rod.addLabel("Usuario", {0, 1, 100, 5}, QString::fromUtf8("Usuário: ") + s.user().trimmed());
    if (GeraArquivo != 1) {
        PreviewRelatorio(d);
        return;
    }
    // The file goes to a folder of its own, removed with it, also on failure.
    QTemporaryDir pasta;
    if (!pasta.isValid()) throw std::runtime_error("Não foi possível criar a pasta temporária do relatório");
    // The name comes from the query: title 123 gives "TR123_" followed by the server's date and
    // time, and then ".PDF".
    const QString nome = q.FieldByName("ARQUIVO")->AsString() + ".PDF";
    const QString caminho = QDir(pasta.path()).filePath(nome);
    report::writePdf(d.layOut(), caminho);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("Não foi possível ler " + caminho).toStdString());
    // The whole file is read into memory, since the temporary folder goes away with this method
    // and the bytes are what is stored.
    const QByteArray bytes = f.readAll();
    f.close();
    // Joins a transaction the caller has already begun. Just the one begun here is committed or
    // rolled back here.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        const hostdb::Params p{{"T", Chave}, {"N", nome}, {"R", bytes}};
        // Tries the update first and inserts when no row was changed, so a title that already has
        // an attachment record gets its report replaced.
        if (s.execute("UPDATE KARVO_FIN.TITULO_RECEBER_ANEXO SET NOME_RELATORIO = :N, RELATORIO_APROVACAO = :R "
                      " WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                      p) == 0)
            s.execute("INSERT INTO KARVO_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER, "
                      " NOME_RELATORIO, RELATORIO_APROVACAO) VALUES (KARVO_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL, :T, :N, :R)",
                      p);
        if (propria) s.commit();
    } catch (...) {
        // In a caller's transaction nothing is undone here. The exception is passed on and the
        // caller decides.
        if (propria) s.rollback();
        throw;
    }
}

// Opens one title for viewing through a list made for this purpose, which the guard frees on the
// way out. FormShow is not called here, and it would put CHAVE back to 0.
void abrirTituloReceberConsulta(QWidget* owner, int empresa, const QVariant& chave) {
    auto* lista = TForm::Create<TF_Titulo_Receber_Novo>(owner);
    struct Libera {
        TF_Titulo_Receber_Novo* l;
        ~Libera() {
            l->Free();
            F_Titulo_Receber_Novo = nullptr;
        }
    } libera{lista};
    lista->consulta = true;
    TQuery* q = lista->Q_Titulo_Receber;
    q->Close();
    q->ParamByName("EMPRESA")->setValue(empresa);
    q->ParamByName("CHAVE")->setValue(chave);
    // All three statuses are asked for, so the title is found whether it is open, settled or
    // overdue.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q->ParamByName(p)->setValue("S");
    q->Open();
    TF_Titulo_Receber_Novo_Detalhe* d = lista->Detalhe;
    // Disables the whole detail first and then gives back the exit button. The opposite order
    // would leave the user without a way out.
    HabilitaControles(d, false);
    d->B_Sair->setEnabled(true);
    d->Novo1->setVisible(false);
    d->Grava1->setVisible(false);
    d->b_parcela->setVisible(false);
    d->AdrockDBRadioGroup1->setEnabled(false);
    // Comes last, when the row is loaded and the controls are set. B_AlteraClick returns without
    // doing anything if the query found no title.
    lista->B_Altera->Click();
}
