/*
 * Shows the entry notes of one company in a coloured grid and starts their creation, change,
 * deletion, cancelling and printing. The company box, the radio buttons and the window's opening
 * lead to a click on B_Localiza, whose handler rebuilds MainTable's SQL from the text in
 * Q_BacMainTable and opens it again. FormShow must run first, because it loads the electronic-note
 * flags, the account-plan flag and the company parameters that later handlers read. An editor form
 * created per click works on the same MainTable, so the insert defaults and the checks before
 * posting are here, and they reach the open editor through F_NotaEntradaDetalhe.
 */
#include "entry_notes/list/nota_entrada.h"

#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/list/nota_entrada_sql.h"
#include "entry_notes/print/impressao_notas.h"
#include "packages/karvo_mat/nota_entrada_regras.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TF_NotaEntrada* F_NotaEntrada = nullptr;

namespace {

// Shared by the radio caption and the grid rows, so the filter button also serves as the colour
// key.
const QColor kDenegada(29, 158, 165);

// The query comes back closed; whoever uses it sets its parameters and opens it.
TQuery* consulta(QObject* owner, const char* name, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    return q;
}

// Situations other than C and R count as open, so the "F" given to new notes does, and so does an
// empty text.
bool aberta(const QString& situacao) { return situacao != QLatin1String("C") && situacao != QLatin1String("R"); }

// The direct SQL here runs on this one session, so MainTableBeforePost can ask it whether the
// save's transaction is open.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

}  // namespace

// The situation wins over the automatic flag: a cancelled automatic note is red, not blue. A null
// flag converts to 0 and gives green.
QColor CorDaNota(const QVariant& automatica, const QString& situacao) {
    if (situacao == QLatin1String("C")) return clRed;
    if (situacao == QLatin1String("R")) return kDenegada;
    return automatica.toInt() == 1 ? clBlue : clGreen;
}

// Builds widgets, queries and handlers but opens no dataset; FormShow does that once the company
// is known.
TF_NotaEntrada::TF_NotaEntrada(QWidget* owner) : TF_EntryGrid5(owner) {
    setObjectName("F_NotaEntrada");
    setCaption("Nota Fiscal de Entrada");

    auto* filtros = new TPanel(this);
    filtros->setObjectName("Panel_Filtro");
    filtros->setBevelOuter(bvNone);
    auto* linha = new QHBoxLayout(filtros);
    linha->setContentsMargins(8, 6, 8, 6);
    TLabel* empresa = fw::label(filtros, "Label_Empresa", "Empresa");
    DBLookupComboBox1 = new TDBLookupComboBox(filtros);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setMinimumWidth(340);
    empresa->setFocusControl(DBLookupComboBox1);
    linha->addWidget(empresa);
    linha->addWidget(DBLookupComboBox1);
    linha->addSpacing(16);
    auto radio = [&](const char* name, const char* caption, const QColor& cor) {
        auto* r = new QRadioButton(QString::fromUtf8(caption), filtros);
        r->setObjectName(name);
        if (cor.isValid()) {
            QPalette pal = r->palette();
            pal.setColor(QPalette::WindowText, cor);
            r->setPalette(pal);
        }
        // Uses clicked, not toggled: a change of choice would toggle two buttons and reload twice,
        // and the setChecked further down would already start a reload before the queries exist.
        QObject::connect(r, &QRadioButton::clicked, this, [this, r] { ui::guarded(r, [this] { RadioClick(); }); });
        linha->addWidget(r);
        return r;
    };
    RadioButton1 = radio("RadioButton1", "Serviço", {});
    RadioButton2 = radio("RadioButton2", "Automática", {});
    RadioButton3 = radio("RadioButton3", "Canceladas", clRed);
    RbDenegadas = radio("RbDenegadas", "Denegadas", kDenegada);
    RadioButton1->setChecked(true);
    linha->addSpacing(16);
    CheckBox1 = new TCheckBox(filtros, "Imprimir Somente Espelho");
    CheckBox1->setObjectName("CheckBox1");
    linha->addWidget(CheckBox1);
    linha->addStretch(1);

    SpeedButton2 = fw::speedButton(ToolBar1, "SpeedButton2", "&Cancela Nota", QStyle::SP_DialogCancelButton);
    SpeedButton2->setToolTip("Cancela o registro corrente");
    SpeedButton2->setEnabled(false);
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    // The inherited search button is reused for freight; its click is passed on to the Impressao
    // object.
    B_Pesquisa_Principal->setCaption("F&rete");
    Impressao = new TImpressaoNotaEntrada(*this);
    B_Pesquisa_Principal->OnClick = [this](QObject* s) { B_Pesquisa_PrincipalClick(s); };

    // Column 2 is the displayed text, which begins with the padded code, so company 3 appears as
    // "(03) ..." and sorts before "(12) ...".
    Q_Empresa = consulta(this, "Q_Empresa",
                         "SELECT /*3336*/ CODIGO_EMPRESA, '(' || LPAD(TO_CHAR(CODIGO_EMPRESA), 2, '0') || ') ' || "
                         "RAZAO_SOCIAL RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA "
                         "WHERE KARVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY 2");
    DS_Empresa = new TDataSource(this);
    DS_Empresa->setObjectName("DS_Empresa");
    DS_Empresa->setDataSet(Q_Empresa);
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1->setListField("RAZAO_SOCIAL");
    DBLookupComboBox1->OnCloseUp = [this](QObject*) { B_Localiza->Click(); };
    Q_Parametros = consulta(this, "Q_Parametros",
                            "SELECT /*3336*/ P.*, RPAD(UPPER(DESCRICAO_FUNRURAL), 8) DESCRICAO_FUNRURAL_FORMATADA "
                            "FROM KARVO_PEC.PARAMETROS P WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

    Q_BacMainTable = consulta(this, "Q_BacMainTable", QString::fromUtf8(entry_notes::sql::kMainTable));
    MainTable->SQL().setText(QString::fromUtf8(entry_notes::sql::kMainTable));
    MainTable->AfterScroll = [this](TDataSet* d) { MainTableAfterScroll(d); };
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };
    UPD_MainTable->InsertSQL().setText(QString::fromUtf8(entry_notes::sql::kInsereNota));
    UPD_MainTable->ModifySQL().setText(QString::fromUtf8(entry_notes::sql::kAlteraNota));
    // The :OLD_ parameter carries the key as it was read, so the row is found by its stored value
    // and not by an edited one.
    UPD_MainTable->DeleteSQL().setText(
        "DELETE FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA");
    Q_ContaContabil = consulta(this, "Q_ContaContabil", QString::fromUtf8(entry_notes::sql::kContaContabil));

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->setReadOnly(true);
    // dgMultiSelect fills SelectedRows, which SpeedButton2Click walks to cancel several notes at
    // once; without it that route has no list to work on.
    DBGrid1->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect |
                        dgMultiSelect);
    Grid = DBGrid1;
    const fw::GridColumn colunas[] = {{"ESPECIE", {"Espécie", "Especie", "Kind"}, 60},
                                      {"SERIE", {"Série", "Serie", "Series"}, 50},
                                      {"NOTA_ENTRADA", {"Nota Entrada", "Nota Entrada", "Entry Note"}, 90},
                                      {"RAZAO_SOCIAL_FORNECEDOR", {"Fornecedor", "Proveedor", "Supplier"}, 320},
                                      {"EMISSAO", {"Emissão", "Emisión", "Issued"}, 90},
                                      {"ENTRADA", {"Entrada", "Entrada", "Entry"}, 90},
                                      {"TOTAL_PRODUTOS", {"Total Produto", "Total Producto", "Products"}, 120},
                                      {"VALOR_TOTAL", {"Valor Total", "Valor Total", "Total"}, 120}};
    fw::addColumns(DBGrid1, colunas);
    DBGrid1->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
    DBGrid1->OnDrawColumnCell = [this](QObject* s, int row, TColumn* c, TGridDrawState st, TCellStyle& style) {
        DBGrid1DrawColumnCell(s, row, c, st, style);
    };
    // A double-click follows the state of the change button, so it opens no editor while that
    // button is disabled.
    DBGrid1->OnDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->Click();
    };

    // Filter bar and grid go below whatever the base form has already placed; they are laid out
    // only if the base layout is a QVBoxLayout.
    auto* corpo = qobject_cast<QVBoxLayout*>(layout());
    if (corpo) {
        corpo->addWidget(filtros);
        corpo->addWidget(DBGrid1, 1);
    }

    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_NovoClick(s); };
    // B_NovoClick decides by comparing the sender with the buttons, so a menu item must pass its
    // button. Passing itself would be taken for a change, even from Novo1 or Exclui1.
    Novo1->OnClick = [this](QObject*) { B_NovoClick(B_Novo); };
    Altera1->OnClick = [this](QObject*) { B_NovoClick(B_Altera); };
    B_Exclui->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    Exclui1->OnClick = [this](QObject* s) {
        B_NovoClick(B_Exclui);
        (void)s;
    };

    auto* lang = fw::translator(this, "siLang_F_NotaEntrada");
    fw::captions(lang, {{"F_NotaEntrada", {"Nota Fiscal de Entrada", "Nota Fiscal de Entrada", "Entry Notes"}},
                        {"SpeedButton2", {"&Cancela Nota", "&Cancela Nota", "&Cancel Note"}},
                        {"Label_Empresa", {"Empresa", "Empresa", "Company"}},
                        {"B_Pesquisa_Principal", {"F&rete", "F&lete", "F&reight"}}});
    fw::columnTitles(lang, DBGrid1, colunas);
    resize(1040, 620);
}

// The box closes its list while the form's widgets go: no reload then.
TF_NotaEntrada::~TF_NotaEntrada() { DBLookupComboBox1->OnCloseUp = nullptr; }

// Reads the key straight from the box, so queries, new notes and number proposals follow the
// company shown there.
QVariant TF_NotaEntrada::Empresa() const { return DBLookupComboBox1->KeyValue(); }

QString TF_NotaEntrada::Filtro() const {
    if (RadioButton2->isChecked()) return "WHERE AUTOMATICA = 1 AND SITUACAO NOT IN ('C','R')";
    if (RadioButton3->isChecked()) return " WHERE SITUACAO = 'C'";
    if (RbDenegadas->isChecked()) return " WHERE SITUACAO = 'R'";
    return "WHERE AUTOMATICA = 0 AND SITUACAO NOT IN ('C','R')";
}

// The order matters: flags and company first, then the parameters of that company, then the base's
// opening with no rows, and the real list last.
void TF_NotaEntrada::FormShow(QObject* Sender) {
    hostdb::Session& s = sessao();
    const QVariant empresa = s.scalar("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL");
    auto p = s.prepare(
        "SELECT UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR FROM KARVO_VEN.PARAMETROS "
        "WHERE CODIGO_EMPRESA = :E");
    p->bind("E", empresa);
    p->execute();
    // A company without a row in this table leaves the three flags at the values they already had.
    if (p->next()) {
        utiliza_nfe = p->value(0).toInt();
        tipo_ambiente = p->value(1).toInt();
        tipo_emissor = p->value(2).toInt();
    }
    p.reset();
    plano_contas_unificado = s.scalar("SELECT NVL(PLANO_CONTAS_UNIFICADO, 0) FROM KARVO.CONFIG_KARVO").toInt();
    Q_Empresa->Open();
    // The box must have its key before the next lines, because Empresa() reads the box and feeds
    // both the parameter query and MainTable.
    DBLookupComboBox1->setKeyValue(empresa);
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->setValue(Empresa());
    Q_Parametros->Open();
    // The base opens MainTable empty; the reload below lists the chosen filter.
    QString vazio = Q_BacMainTable->SQL().Text();
    vazio.replace("/*FILTRO*/", "WHERE 1 = 0");
    MainTable->SQL().setText(vazio);
    MainTable->ParamByName("CODIGO_EMPRESA")->setValue(Empresa());
    TF_EntryGrid5::FormShow(Sender);
    // A missing parameter row, a null group and a group of 0 are treated alike. The message only
    // warns; the window goes on and lists the notes.
    const QVariant grupo = Q_Parametros->IsEmpty() ? QVariant()
                                                   : Q_Parametros->FieldByName("SEQUENCIAL_GRUPO_ICMS")->Value();
    if (grupo.isNull() || grupo.toInt() == 0)
        Application.MessageBox(QString::fromUtf8("Grupo de Icms não configurado nos parâmetros de Compra de Gado (Aba "
                                                 "Faturamento) para a Empresa") +
                                   Empresa().toString() + ".\rPara continuar faça a parametrização necessária.",
                               QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
    B_Localiza->Click();
    tipo_nota = "NE";
}

// Closes MainTable, puts the current filter into a fresh copy of the template, binds the company
// and opens again. Changes made to the notes outside MainTable become visible through this path.
void TF_NotaEntrada::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    MainTable->Close();
    QString texto = Q_BacMainTable->SQL().Text();
    // With "Canceladas" chosen, the mark becomes " WHERE SITUACAO = 'C'" in this copy, while the
    // template stays untouched for the next reload.
    texto.replace("/*FILTRO*/", Filtro());
    MainTable->SQL().setText(texto);
    MainTable->ParamByName("CODIGO_EMPRESA")->setValue(Empresa());
    MainTable->Open();
    // Done after Open, when the fields of the result are there; a column the query does not return
    // is skipped.
    for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "VALOR_IPI",
                          "PESO_BRUTO", "PESO_LIQUIDO"})
        if (TField* f = MainTable->FindField(c)) f->setDisplayFormat("###,###,##0.00");
    // New notes are barred under the "Automática" filter and wherever NO_Insert is set; the menu
    // item copies the button's state.
    B_Novo->setEnabled(!NO_Insert && !RadioButton2->isChecked());
    Novo1->setEnabled(B_Novo->isEnabled());
    // Called directly so that the buttons are also right for an empty result, where there is no
    // row to scroll to.
    MainTableAfterScroll(MainTable);
}

void TF_NotaEntrada::RadioClick() { B_Localiza->Click(); }

void TF_NotaEntrada::B_PrintClick(QObject*) { Impressao->B_PrintClick(); }

void TF_NotaEntrada::B_Pesquisa_PrincipalClick(QObject*) { Impressao->B_Pesquisa_PrincipalClick(); }

int TF_NotaEntrada::VerificaDestacaFunrural() { return Impressao->VerificaDestacaFunrural(); }

// Ties cancelling and deleting to the current row: a cancelled or denied note allows neither. The
// tests run left to right, so SITUACAO is read only when there is a row. NO_Delete blocks deletion
// alone.
void TF_NotaEntrada::MainTableAfterScroll(TDataSet*) {
    const bool pode = MainTable->Active() && !MainTable->IsEmpty() &&
                      aberta(MainTable->FieldByName("SITUACAO")->AsString());
    SpeedButton2->setEnabled(pode);
    B_Exclui->setEnabled(pode && !NO_Delete);
    Exclui1->setEnabled(B_Exclui->isEnabled());
}

// Colours a cell from MainTable's current fields and ignores the row argument, so it relies on the
// dataset standing on the row being painted. A selected row turns white only while the grid has
// focus; otherwise it keeps its situation colour.
void TF_NotaEntrada::DBGrid1DrawColumnCell(QObject*, int, TColumn*, TGridDrawState State, TCellStyle& Style) {
    if ((State & gdSelected) && DBGrid1->hasFocus()) {
        Style.Foreground = clWhite;
        return;
    }
    Style.Foreground = CorDaNota(MainTable->FieldByName("AUTOMATICA")->Value(),
                                 MainTable->FieldByName("SITUACAO")->AsString());
}

// One handler for new, change and delete, told apart by the sender. Deletion ends early; the other
// two share the editor's creation and release, and a sender other than B_Novo or B_Exclui means
// change.
void TF_NotaEntrada::B_NovoClick(QObject* Sender) {
    if (Sender == B_Exclui) {
        // The note goes with what hangs on it, not its header alone.
        if (MainTable->IsEmpty()) return;
        if (MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo) != mrYes) return;
        entry_notes::ExcluiNota(sessao(), MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
        // The rows were removed by direct SQL and not through MainTable, so the list must be read
        // again to drop them.
        B_Localiza->Click();
        return;
    }
    if (Sender == B_Altera && MainTable->IsEmpty()) return;
    auto* editor = TForm::Create<TF_NotaEntradaDetalhe>(this);
    // Set before the record is opened, because the insert and post events of MainTable run while
    // the editor works and reach it through this pointer.
    F_NotaEntradaDetalhe = editor;
    // Clears the global pointer before the form is freed, and only if it still refers to this
    // editor, so a different one registered meanwhile is not lost.
    auto libera = [this, editor] {
        if (F_NotaEntradaDetalhe == editor) F_NotaEntradaDetalhe = nullptr;
        editor->Free();
    };
    try {
        if (Sender == B_Novo)
            editor->NovoRegistro(MainTable);
        else
            editor->AlteraRegistro(MainTable);
    } catch (...) {
        // The editor is released on a failure too; otherwise the pointer would stay set and later
        // events would treat the editor as still open.
        libera();
        throw;
    }
    libera();
}

// Proposes a number for the box's company; an empty tipo_nota counts as "NE", the value FormShow
// sets.
double TF_NotaEntrada::ProximoNumeroNF() {
    return entry_notes::ProximoNumeroNF(sessao(), Empresa(), tipo_nota.isEmpty() ? QStringLiteral("NE") : tipo_nota);
}

// Fills a new note with its defaults. They are only a starting point: the editor may change them,
// and MainTableBeforePost checks the result.
void TF_NotaEntrada::MainTableAfterInsert(TDataSet*) {
    hostdb::Session& s = sessao();
    const entry_notes::ParametrosNota p = entry_notes::LeParametrosNota(s, Empresa());
    auto campo = [this](const char* nome) { return MainTable->FieldByName(nome); };
    campo("ESPECIE")->setValue(p.especieMateriaPrima);
    campo("SERIE")->setValue(p.serieMateriaPrima);
    // This number is a proposal. MainTableBeforePost may replace it with a reserved one, so
    // num_nota can differ from the number finally saved.
    num_nota = entry_notes::AjustaNumero(ProximoNumeroNF());
    campo("NOTA_ENTRADA")->setValue(num_nota);
    // The key is taken at insert time, so it is known before the note is posted.
    campo("SEQUENCIAL_NOTA_ENTRADA")->setValue(ProximaSequencia("KARVO_MAT.SQ_NOTA_ENTRADA"));
    campo("CODIGO_EMPRESA")->setValue(Empresa());
    campo("CONFERIDA")->setValue("N");
    // The date comes from the database, not the workstation, and TRUNC removes the time; entry and
    // issue get the same value.
    const QVariant hoje = s.scalar("SELECT TRUNC(SYSDATE) FROM DUAL");
    campo("DATA_ENTRADA")->setValue(hoje);
    campo("DATA_EMISSAO")->setValue(hoje);
    campo("ORIGEM")->setValue("F");
    // The 0 in ACERTO_PESSOA_JURIDICA also steers the save: MainTableBeforePost reserves a number
    // only while that field is 0.
    for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_TOTAL",
                          "COMPLEMENTO", "ACERTO_PESSOA_JURIDICA"})
        campo(c)->setValue(0);
    campo("SENHA")->setValue(ProximaSequencia("KARVO_MAT.SQ_SENHA_NOTA"));
    campo("CODIGO_INDICE")->setValue(1);
    campo("TIPO_FRETE")->setValue("F");
    // Without a parameter row the category and both remarks stay null. The save is then refused
    // until a category is chosen, because the active-category check finds no row.
    const bool temParametros = Q_Parametros->Active() && !Q_Parametros->IsEmpty();
    auto parametro = [&](const char* nome) { return temParametros ? Q_Parametros->FieldByName(nome)->Value() : QVariant(); };
    campo("SEQUENCIAL_CATEGORIA_ENTRADA")->setValue(parametro("CATEGORIA_A_PRAZO"));
    campo("OBSERVACOES")->setValue(parametro("OBSERVACAO_CORPO_NOTA"));
    campo("OBSERVACOES_ADICIONAIS")->setValue(parametro("OBSERVACAO_ADICIONAL"));
    if (RadioButton1->isChecked()) campo("IMPRESSAO_BASE_ICMS")->setValue(0);
    campo("SITUACAO")->setValue("F");
}

// Looks up the account of the commitment and settles the cost object from it: fills it in, leaves
// it to the user, or clears it. It then tells the open editor whether the field is free.
// MainTableBeforePost reuses the opened Q_ContaContabil.
void TF_NotaEntrada::verifica_conta_contabil(double codigo_empenho) {
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName("CODIGO_EMPENHO")->setValue(codigo_empenho);
    Q_ContaContabil->ParamByName("CODIGO_EMPRESA")->setValue(MainTable->FieldByName("CODIGO_EMPRESA")->Value());
    Q_ContaContabil->Open();
    // A record that is only being viewed is put into edit state, and stays so on return. During a
    // post it is already in edit or insert, so nothing changes.
    if (MainTable->State() == dsBrowse) MainTable->Edit();
    const bool editando = MainTable->State() == dsEdit || MainTable->State() == dsInsert;
    const bool conta = !Q_ContaContabil->IsEmpty();
    const int centro = conta ? Q_ContaContabil->FieldByName("POSSUI_CENTRO_CUSTO")->AsInteger() : 0;
    const int objetos = conta ? Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() : 0;
    bool livre = false;
    // One centre with exactly one object leaves no choice, so that object is copied. With centre 1
    // and 3 objects, or centre 1 and none, livre becomes true and the present value stays. With
    // centre 0, or no account found, code and description are cleared.
    if (centro == 1 && objetos == 1) {
        if (editando) {
            MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->setValue(
                Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO")->Value());
            MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO")->setValue(
                Q_ContaContabil->FieldByName("DESCRICAO")->Value());
        }
    } else if (centro != 0) {
        livre = true;
    } else if (editando) {
        MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
        MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO")->Clear();
    }
    if (F_NotaEntradaDetalhe) F_NotaEntradaDetalhe->LiberaObjetoCusto(livre);
}

// Completes and checks the note just before it is written. Some steps change fields that later
// ones read, such as the cost object and the situation, so their order matters.
void TF_NotaEntrada::MainTableBeforePost(TDataSet*) {
    hostdb::Session& s = sessao();
    auto campo = [this](const char* nome) { return MainTable->FieldByName(nome); };
    // Abort throws, so a refusal ends the handler at once and the post does not happen; the code
    // after a call needs no return.
    auto recusa = [](const QString& texto, TMsgDlgType tipo) {
        MessageDlg(texto, tipo, mbOK);
        Abort();
    };
    const bool inserindo = MainTable->State() == dsInsert;
    if (F_NotaEntradaDetalhe) campo("TIPO")->setValue(F_NotaEntradaDetalhe->TipoDevolucao());
    const QString calculo = RetornaConfiguracao("CALCULO_FATURAMENTO").toString();
    // Checked on insert only, since a stored note would count itself. A duplicate has the same
    // company, species, series and number among notes of origin "F". The tests before the query
    // spare it under other methods.
    if (calculo == QLatin1String("METODO_C") && inserindo &&
        s.scalar("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = :N AND CODIGO_EMPRESA = :E "
                 "AND ESPECIE = :ESPECIE AND ORIGEM = 'F' AND SERIE = :SERIE",
                 {{"N", campo("NOTA_ENTRADA")->Value()},
                  {"E", campo("CODIGO_EMPRESA")->Value()},
                  {"ESPECIE", campo("ESPECIE")->Value()},
                  {"SERIE", campo("SERIE")->Value()}})
                .toInt() > 0)
        recusa(QString::fromUtf8("Nota de Entrada já Cadastrada!!"), mtWarning);
    // The state is found from the property's postal code by way of its city. The left joins return
    // a row even when a link is missing, and UF is then overwritten with null.
    if ((calculo == QLatin1String("METODO_C") || calculo == QLatin1String("METODO_F")) &&
        !campo("ID_PROPRIEDADE_RURAL")->IsNull())
        campo("UF")->setValue(s.scalar("SELECT TRIM(C.UF) FROM KARVO_PEC.PROPRIEDADE_RURAL P "
                                       "LEFT JOIN KARVO_FIN.CEP Z ON Z.CEP = P.CEP "
                                       "LEFT JOIN KARVO_FIN.CIDADE C ON C.CODIGO_CIDADE = Z.CODIGO_CIDADE "
                                       "WHERE P.ID_PROPRIEDADE_RURAL = :P",
                                       {{"P", campo("ID_PROPRIEDADE_RURAL")->Value()}}));
    if (plano_contas_unificado == 1) {
        // Run again here so that the checks below see the account of the commitment being saved,
        // whatever was looked up before. It may also fill in or clear the cost object they test.
        verifica_conta_contabil(campo("CODIGO_EMPENHO")->AsFloat());
        const bool conta = !Q_ContaContabil->IsEmpty();
        // An account without cost objects skips this test. Otherwise the chosen object must be
        // linked to the account and active; a null object matches no row and is refused.
        if (conta && Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() > 0 &&
            s.scalar("SELECT COUNT(*) FROM KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO, KARVO_GER.OBJETO_CUSTO O "
                     "WHERE CO.CODIGO_EMPRESA = :E AND CO.CONTA = :C AND O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO "
                     "AND O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO = :O",
                     {{"E", Q_ContaContabil->FieldByName("CODIGO_EMPRESA")->Value()},
                      {"C", Q_ContaContabil->FieldByName("CONTA")->Value()},
                      {"O", campo("CODIGO_OBJETO_CUSTO")->Value()}})
                    .toInt() == 0)
            recusa(QString::fromUtf8("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
                                     "Rateio! "),
                   mtError);
        if (!conta || Q_ContaContabil->FieldByName("POSSUI_CENTRO_CUSTO")->AsInteger() == 0)
            campo("CODIGO_OBJETO_CUSTO")->Clear();
        // A note without a commitment passes; a commitment that is given must be valid for the
        // note's company.
        if (!campo("CODIGO_EMPENHO")->IsNull() &&
            s.scalar(QString::fromUtf8(entry_notes::sql::kContaValida),
                     {{"C", campo("CODIGO_EMPENHO")->Value()}, {"E", campo("CODIGO_EMPRESA")->Value()}})
                    .toInt() == 0)
            recusa(QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa ! É necessário configurá-la "
                                     "no cadastro de Plano de Contas! "),
                   mtError);
    }
    // NVL over MAX turns "no such category" into 0, so an unknown or null category is refused just
    // like an inactive one.
    if (s.scalar("SELECT NVL(MAX(ATIVA), 0) FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C",
                 {{"C", campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value()}})
            .toInt() != 1)
        recusa(QString::fromUtf8("Categoria de Entrada informada não está ativa! "), mtError);
    if (RadioButton2->isChecked() && !Q_Parametros->IsEmpty()) {
        const QVariant categoria = campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value();
        // The null test keeps an empty category from matching an empty parameter and setting the
        // situation by accident.
        for (const char* c : {"CATEGORIA_A_PRAZO", "CATEGORIA_A_VISTA"})
            if (!categoria.isNull() && Q_Parametros->FieldByName(c)->Value() == categoria)
                campo("SITUACAO")->setValue("F");
    }
    const bool producao = utiliza_nfe == 1 && tipo_ambiente == 1;
    // In electronic production the number is not reserved at the end of this handler. Instead, an
    // insert locks both note tables, which keeps other sessions from writing to them until this
    // transaction ends.
    if (producao && inserindo) s.execute("LOCK TABLE KARVO_MAT.NOTA_ENTRADA, KARVO_MAT.NOTA_SAIDA IN EXCLUSIVE MODE");
    if (!campo("ID_ENTIDADE")->IsNull() && EntidadeAtiva(campo("ID_ENTIDADE")->AsFloat()) == 0)
        recusa(QString::fromUtf8("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                                 "Entidades! "),
               mtError);
    // Null and 0 both mean no carrier. The activity test applies to the entity behind the carrier,
    // so a carrier without an entity passes.
    if (!campo("SEQUENCIAL_TRANSPORTADORA")->IsNull() && campo("SEQUENCIAL_TRANSPORTADORA")->AsFloat() != 0) {
        const QVariant entidade = s.scalar(
            "SELECT ID_ENTIDADE FROM KARVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :T",
            {{"T", campo("SEQUENCIAL_TRANSPORTADORA")->Value()}});
        if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0)
            recusa(QString::fromUtf8("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                                     "Cadastro de Entidades! "),
                   mtError);
    }
    // The proposed number is reserved inside the save's transaction; a typed
    // one (legal-person settlement) and the electronic generator's stay.
    if (inserindo && !producao && campo("ACERTO_PESSOA_JURIDICA")->AsInteger() == 0 && s.inTransaction())
        campo("NOTA_ENTRADA")->setValue(entry_notes::ReservaNumero(s, campo("CODIGO_EMPRESA")->Value(),
                                                                   campo("ESPECIE")->AsString(),
                                                                   campo("SERIE")->AsString(),
                                                                   campo("NOTA_ENTRADA")->AsFloat()));
}

// Cancels by one of two routes, chosen by the current row's AUTOMATICA: the selected notes
// together when it is 0, otherwise only the current note, through a database procedure.
void TF_NotaEntrada::SpeedButton2Click(QObject*) {
    if (!MainTable->Active() || MainTable->IsEmpty()) {
        MessageDlg("Nenhuma nota selecionada para cancelar!", mtWarning, mbOK);
        return;
    }
    // Reading the selection moves MainTable from row to row. Going back to this bookmark makes the
    // later field reads, such as AUTOMATICA, refer to the user's row again.
    const TBookmark atual = MainTable->GetBookmark();
    auto selecionadas = [&] {
        QList<QVariant> l;
        for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
            MainTable->GotoBookmark(DBGrid1->SelectedRows[i]);
            l << MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
        }
        MainTable->GotoBookmark(atual);
        return l;
    };
    // The emitter check looks at the current row too.
    QList<QVariant> notas = selecionadas();
    const QVariant corrente = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
    // This also guarantees at least one key, since an empty IN list is an SQL error.
    if (!notas.contains(corrente)) notas << corrente;
    hostdb::Session& s = sessao();
    QStringList chaves;
    // The cast to an integer keeps the keys as plain digits: QString::number on the double 1234567
    // would give "1.23457e+06".
    for (const QVariant& n : notas) chaves << QString::number(qint64(n.toDouble()));
    // MIN makes a single 0 decide for the whole list: notes with 1, 1 and 0 give 0. Notes with no
    // row in the table give null, which NVL turns into 1, so they do not block the cancelling.
    const int emitente = s.scalar(QStringLiteral("SELECT NVL(MIN(EMITENTE), 1) FROM KARVO_NFE.NOTA_FISCAL "
                                                 "WHERE SEQUENCIAL_NOTA IN (%1)")
                                      .arg(chaves.join(',')))
                             .toInt();
    // All four conditions must hold for the refusal; with tipo_ambiente other than 1, for example,
    // cancelling goes on here even if emitente is 0.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1 && emitente == 0) {
        MessageDlg("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Karvo.", mtInformation, mbOK);
        return;
    }
    if (MainTable->FieldByName("AUTOMATICA")->AsInteger() == 0) {
        if (DBGrid1->SelectedRows.Count() == 0) {
            MessageDlg(QString::fromUtf8("É necessário selecionar a(s) nota(s) que deseja cancelar!"), mtWarning, mbOK);
            Abort();
        }
        // Only what is selected is cancelled: the current row may be unselected.
        notas = selecionadas();
        if (MessageDlg(
                QString::fromUtf8("Deseja realmente cancelar a(s) nota(s) selecionada(s), e fazer a exclusão dos "
                                  "títulos relacionados à ela?"),
                mtConfirmation, mbYesNo) != mrYes)
            return;
        entry_notes::CancelaNotas(s, notas);
        // Reloads so that the list shows the notes' new state and the buttons are set again for
        // the current row.
        B_Localiza->Click();
        MessageDlg("Nota(s) cancelada(s) com sucesso!", mtInformation, mbOK);
        return;
    }
    // The answer only chooses whether a new note is generated. "No" does not stop the operation:
    // the procedure below runs either way, with 1 for yes and 0 for no.
    const int resposta =
        MessageDlg(QString::fromUtf8("Gerar uma nova nota para reimpressão?"), mtConfirmation, mbYesNo) == mrYes ? 1
                                                                                                                 : 0;
    // Receives only the current note's key; other selected rows play no part in this route.
    s.execute("BEGIN KARVO_PEC.PKG_ACERTO.CANCELAR_NOTA(:p_sequencial_nota_entrada, :p_resposta); END;",
              {{"p_sequencial_nota_entrada", corrente}, {"p_resposta", resposta}});
}
