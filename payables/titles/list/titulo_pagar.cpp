/*
 * Runs the list window for payable titles: it filters and searches them, opens the editor on a
 * row, deletes, and prints a listing or a cheque request. The boxes and the company become query
 * parameters in parametrosPesquisa, and the query's BeforeOpen turns those plus the search
 * controls into the final SQL. The editor works on this same query, so the dataset events here
 * check and complete what it writes. Inserts, edits and deletes pass through rules in payables,
 * where a refusal shows a message and aborts. Changes and deletions that were committed are then
 * written to the audit log.
 */
#include "payables/titles/list/titulo_pagar.h"
#include "payables/titles/receipts/recibos_pagar.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar_sql.h"
#include "payables/titles/rules/titulo_pagar_regras.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/reports/preview.h"
#include "framework/routines/text_sql.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <report/dataset_pipeline.h>
#include <report/document.h>
#include <report/devices.h>
#include <ui/controls.h>
#include <ui/dialogs.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/enter.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;

namespace {

// Runs `solta` after a mouse button is released on the watched widget.
class SoltaMouse : public QObject {
public:
    // The filter is a child of the widget it watches, so it is destroyed together with that widget
    // and needs no other owner.
    SoltaMouse(QObject* dono, std::function<void()> solta) : QObject(dono), solta_(std::move(solta)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // The call is queued because the filter sees the release before the widget does; running
        // it at once would let the widget's own handling, such as a column resize, come afterwards
        // and win. With this object as context, a call still waiting is dropped if the filter is
        // destroyed.
        if (e->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, [this] { solta_(); }, Qt::QueuedConnection);
        // False lets the event go on to the widget, so clicks, selection and resizing keep
        // working.
        return false;
    }

private:
    std::function<void()> solta_;
};

// Blocks that BeforeOpen switches off before switching on the chosen ones. A block missing from
// this list would keep whatever state an earlier open left in the SQL text.
const QStringList kBlocos{"CRITERIO-A",  "CRITERIO-B",  "CRITERIO-C",  "CRITERIO-D",  "CRITERIO-F",  "CRITERIO-U",
                          "CRITERIO-U2", "CRITERIO-E",  "CRITERIO-R",  "CRITERIO-00", "CRITERIO-01", "CRITERIO-02",
                          "CRITERIO-03", "CRITERIO-04", "CRITERIO-05", "CRITERIO-06", "CRITERIO-07", "CRITERIO-08",
                          "CRITERIO-09", "CRITERIO-10", "CRITERIO-11", "CRITERIO-12", "CRITERIO-13"};

// The position of an entry, not its caption, is what reaches payables as the search field, both
// for the operators on offer and for the conversion of the value. Reordering or inserting here has
// to go together with the rules on that side.
const QStringList kCamposPesquisa{"Numero_Titulo", "Sequencial_Titulo_Pagar", "Codigo_Especie", "Numero_Titulo_Banco",
                                  "Favorecido", "Nome_Fantasia_Fornecedor", "Data_Emissao", "Data_Vencimento",
                                  "Data_Baixa", "Valor", QString::fromUtf8("Código Fornecedor"), "No. Ordem Venda",
                                  QString::fromUtf8("No. Referência Frigorifico"),
                                  QString::fromUtf8("No. Referência Cliente")};

TQuery* consulta(QObject* owner, const char* name, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    return q;
}

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

TCheckBox* caixa(QWidget* parent, QHBoxLayout* linha, const char* name, const char* caption) {
    auto* c = new TCheckBox(parent, QString::fromUtf8(caption));
    c->setObjectName(name);
    linha->addWidget(c);
    return c;
}

TMsgDlgType tipoDe(payables::Recusa::Tipo t) {
    switch (t) {
    case payables::Recusa::Aviso: return mtWarning;
    case payables::Recusa::Informacao: return mtInformation;
    default: return mtError;
    }
}

// A null amount converts to 0, so a title not yet paid is logged with a zero paid value instead of
// a blank.
QString dinheiro(const QVariant& v) { return FormatFloat("###,###,##0.00", v.toDouble()); }

}  // namespace

// The order matters near the end: the controls and queries come first, then the two helper forms,
// then the copy of the SQL text, which has to be taken before the first open rewrites it.
TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* owner) : TF_EntryGrid2(owner) {
    setObjectName("F_Titulo_Pagar");
    setCaption(QString::fromUtf8("Título a Pagar"));

    Q_TituloPagar = consulta(this, "Q_TituloPagar", QString::fromUtf8(payables::sql::kTituloPagar));
    // Posted rows stay in the query's cache until updates are applied; the insert, modify and
    // delete statements set on UpdateTituloPagar are what then reach the database.
    Q_TituloPagar->setCachedUpdates(true);
    UpdateTituloPagar = new TUpdateSQL(this);
    UpdateTituloPagar->setObjectName("UpdateTituloPagar");
    UpdateTituloPagar->InsertSQL().setText(QString::fromUtf8(payables::sql::kInsereTitulo));
    UpdateTituloPagar->ModifySQL().setText(QString::fromUtf8(payables::sql::kAlteraTitulo));
    UpdateTituloPagar->DeleteSQL().setText(QString::fromUtf8(payables::sql::kExcluiTitulo));
    Q_TituloPagar->setUpdateObject(UpdateTituloPagar);
    DS_TituloPagar = new TDataSource(this);
    DS_TituloPagar->setObjectName("DS_TituloPagar");
    DS_TituloPagar->setDataSet(Q_TituloPagar);
    Q_TituloPagar->BeforeOpen = [this](TDataSet* d) { Q_TituloPagarBeforeOpen(d); };
    Q_TituloPagar->AfterOpen = [this](TDataSet* d) { Q_TituloPagarAfterOpen(d); };
    Q_TituloPagar->AfterInsert = [this](TDataSet* d) { Q_TituloPagarAfterInsert(d); };
    Q_TituloPagar->BeforePost = [this](TDataSet* d) { Q_TituloPagarBeforePost(d); };
    Q_TituloPagar->AfterPost = [this](TDataSet* d) { Q_TituloPagarAfterPost(d); };
    Q_TituloPagar->AfterEdit = [this](TDataSet* d) { Q_TituloPagarAfterEdit(d); };
    Q_TituloPagar->BeforeDelete = [this](TDataSet* d) { Q_TituloPagarBeforeDelete(d); };
    MainTable = Q_TituloPagar;

    // Lists the companies the user is permitted to see plus a row 0 for all of them. Company 7,
    // for example, appears as "(07) " and its name. The value 0 is also what the rest of the form
    // uses when no company is picked.
    Q_Empresa = consulta(this, "Q_Empresa",
                         "SELECT /*4043*/ CODIGO_EMPRESA, RAZAO_SOCIAL FROM ("
                         " SELECT CODIGO_EMPRESA, '(' || LPAD(TO_CHAR(CODIGO_EMPRESA), 2, '0') || ') ' || RAZAO_SOCIAL "
                         "        RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE KARVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"
                         " UNION ALL SELECT 0, '<Todas>' FROM DUAL) ORDER BY 2");
    DS_Empresa = new TDataSource(this);
    DS_Empresa->setObjectName("DS_Empresa");
    DS_Empresa->setDataSet(Q_Empresa);
    Q_BloqueiaAlteracaoTitulo = consulta(this, "Q_BloqueiaAlteracaoTitulo",
                                         "SELECT /*4043*/ NVL(ALTERA_TITULO_PAGAR, 0) ALTERA_TITULO_PAGAR "
                                         "FROM KARVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");

    // Filters and the search.
    auto* filtros = new TPanel(this);
    filtros->setObjectName("Panel_Filtro");
    filtros->setBevelOuter(bvNone);
    auto* coluna = new QVBoxLayout(filtros);
    coluna->setContentsMargins(8, 6, 8, 6);
    auto* linha1 = new QHBoxLayout;
    auto* linha2 = new QHBoxLayout;
    coluna->addLayout(linha1);
    coluna->addLayout(linha2);
    TLabel* empresa = fw::label(filtros, "Label_Empresa", "Empresa");
    Combo_Empresa = new TDBLookupComboBox(filtros);
    Combo_Empresa->setObjectName("Combo_Empresa");
    Combo_Empresa->setMinimumWidth(320);
    Combo_Empresa->setListSource(DS_Empresa);
    Combo_Empresa->setKeyField("CODIGO_EMPRESA");
    Combo_Empresa->setListField("RAZAO_SOCIAL");
    Combo_Empresa->OnCloseUp = [this](QObject* s) { Combo_EmpresaCloseUp(s); };
    empresa->setFocusControl(Combo_Empresa);
    linha1->addWidget(empresa);
    linha1->addWidget(Combo_Empresa);
    linha1->addSpacing(16);
    CheckBox_Abertos = caixa(filtros, linha1, "CheckBox_Abertos", "Abertos");
    CheckBox_Liquidados = caixa(filtros, linha1, "CheckBox_Liquidados", "Liquidados");
    CheckBox_Vencidos = caixa(filtros, linha1, "CheckBox_Vencidos", "Vencidos");
    CheckBox_PagFor = caixa(filtros, linha1, "CheckBox_PagFor", "PagFor");
    CheckBox_Abertos->setChecked(true);
    // Ticking PagFor forces a fixed combination: open and overdue on, settled off. Unticking it
    // returns early and leaves the other boxes as they are.
    CheckBox_PagFor->OnClick = [this](QObject*) {
        if (!CheckBox_PagFor->Checked()) return;
        CheckBox_Abertos->setChecked(true);
        CheckBox_Vencidos->setChecked(true);
        CheckBox_Liquidados->setChecked(false);
    };
    // A click on Liquidados clears PagFor whether the box goes on or off, which keeps the two from
    // being ticked together.
    CheckBox_Liquidados->OnClick = [this](QObject*) { CheckBox_PagFor->setChecked(false); };
    linha1->addStretch(1);

    ComboBox1 = new TComboBox(filtros);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setItems(kCamposPesquisa);
    ComboBox1->setMinimumWidth(200);
    ComboBox1->OnChange = [this](QObject* s) { ComboBox1Change(s); };
    ComboBox2 = new TComboBox(filtros);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setMinimumWidth(100);
    RB_Maiusculas = new QRadioButton(QString::fromUtf8("&Maiúsculas"), filtros);
    RB_Maiusculas->setObjectName("RB_Maiusculas");
    RB_Minusculas = new QRadioButton(QString::fromUtf8("Mi&núsculas"), filtros);
    RB_Minusculas->setObjectName("RB_Minusculas");
    RB_Identico = new QRadioButton(QString::fromUtf8("&Idêntico"), filtros);
    RB_Identico->setObjectName("RB_Identico");
    RB_Maiusculas->setChecked(true);
    Word_Search = new TEdit(filtros);
    Word_Search->setObjectName("Word_Search");
    Word_Search->setMinimumWidth(220);
    B_Pesquisa = new TSpeedButton(filtros);
    B_Pesquisa->setObjectName("B_Pesquisa");
    B_Pesquisa->setCaption("Pesquisa (F9)");
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    linha2->addWidget(fw::label(filtros, "Label_Campo", "Pesquisar por"));
    linha2->addWidget(ComboBox1);
    linha2->addWidget(ComboBox2);
    linha2->addWidget(Word_Search, 1);
    linha2->addWidget(RB_Maiusculas);
    linha2->addWidget(RB_Minusculas);
    linha2->addWidget(RB_Identico);
    linha2->addWidget(B_Pesquisa);

    B_Recibo = fw::speedButton(ToolBar1, "B_Recibo", "&Recibo", QStyle::SP_FileDialogDetailedView);
    // DataPagamento does not exist yet at this point. The lambda captures only this and reads the
    // member when clicked, by which time the constructor has filled it.
    B_Recibo->OnClick = [this](QObject*) { DataPagamento->B_ReciboClick(*this); };
    b_solicitacao = fw::speedButton(ToolBar1, "b_solicitacao", "Solicitação de C&heque", QStyle::SP_FileIcon);
    b_solicitacao->OnClick = [this](QObject* s) { b_solicitacaoClick(s); };

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_TituloPagar);
    DBGrid1->setReadOnly(true);
    // Multiple selection is what lets ChavesSelecionadas gather several titles for one cheque
    // request.
    DBGrid1->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect |
                        dgMultiSelect);
    Grid = DBGrid1;
    // The order counts as well as the content: DBGrid1MouseUp reaches the RETORNO column by its
    // position, 10 counting from 0, and sets it back to the width of 40 given here. A column added
    // before it moves that position.
    const fw::GridColumn colunas[] = {
        {"CODIGO_EMPRESA", {"Empresa", "Empresa", "Company"}, 66},
        {"SEQUENCIAL_TITULO_PAGAR", {"Chave", "Clave", "Key"}, 60},
        {"CODIGO_ESPECIE", {"Espécie", "Especie", "Kind"}, 62},
        {"NUMERO_TITULO", {"Número", "Número", "Number"}, 100},
        {"CODIGO_FORNECEDOR", {"Fornecedor", "Proveedor", "Supplier"}, 86},
        {"RAZAO_SOCIAL_FORNECEDOR", {"Favorecido", "Favorecido", "Payee"}, 240},
        {"DATA_VENCIMENTO", {"Vencimento", "Vencimiento", "Due"}, 85},
        {"CIFRA", {"Moeda", "Moneda", "Currency"}, 54},
        {"VALOR", {"Valor", "Valor", "Value"}, 100},
        {"SITUACAO", {"Situação", "Situación", "Approval"}, 95},
        {"RETORNO", {"PagFor", "PagFor", "PagFor"}, 40},
        {"VALOR_ATUALIZADO", {"Valor Atualizado", "Valor Actualizado", "Updated Value"}, 124},
        {"VALOR_PAGO", {"Valor Pago", "Valor Pagado", "Paid"}, 100},
        {"NUMERO_TITULO_BANCO", {"Nº Título Banco", "Nº Título Banco", "Bank No."}, 100},
        {"DATA_VENCIMENTO_ORIGINAL", {"Vencto Original", "Vencto Original", "Original Due"}, 90},
        {"DATA_BAIXA", {"Liquidação", "Liquidación", "Paid On"}, 85},
        {"CODIGO_TIPO_BAIXA", {"Tipo Baixa", "Tipo Baja", "Payment Kind"}, 70},
        {"DESCRICAO_MODALIDADE_PAGAMENTO", {"Modalidade Pagamento", "Modalidad Pago", "Payment Method"}, 140},
        {"CODIGO_BANCO_PAGAMENTO", {"Banco Pagamento", "Banco Pago", "Paying Bank"}, 130},
        {"CODIGO_AGENCIA_PAGAMENTO", {"Agência Pagamento", "Agencia Pago", "Paying Branch"}, 140},
        {"NUMERO_CONTA_PAGAMENTO", {"Conta Corrente Pagamento", "Cuenta Pago", "Paying Account"}, 190},
        {"DOCUMENTO_PAGAMENTO", {"Documento Pagamento", "Documento Pago", "Payment Document"}, 160},
        {"NUMERO_ORDEM_VENDA", {"No. Ordem Venda", "No. Orden Venta", "Sales Order"}, 130},
        {"NUMERO_REFERENCIA_FRIGORIFICO", {"No. Referência Frigorífico", "No. Referencia Frigorífico", "Plant Ref."}, 180},
        {"NUMERO_REFERENCIA_CLIENTE", {"No. Frigorífico Cliente", "No. Frigorífico Cliente", "Client Ref."}, 160}};
    fw::addColumns(DBGrid1, colunas);
    DBGrid1->OnTitleClick = [this](TColumn* c) { CliqueTituloGrid(DBGrid1, c); };
    // Releasing the mouse on the cells or the titles.
    for (QObject* parte : {static_cast<QObject*>(DBGrid1->viewport()), static_cast<QObject*>(DBGrid1->horizontalHeader())})
        parte->installEventFilter(new SoltaMouse(parte, [this] { DBGrid1MouseUp(); }));
    DBGrid1->OnDrawColumnCell = [this](QObject* s, int row, TColumn* c, TGridDrawState st, TCellStyle& style) {
        DBGrid1DrawColumnCell(s, row, c, st, style);
    };
    // A double click goes through the button, so it does nothing while editing is disabled.
    DBGrid1->OnDblClick = [this](QObject*) {
        if (B_Altera->isEnabled()) B_Altera->Click();
    };

    if (auto* corpo = fw::layoutOf(this)) {
        corpo->addWidget(filtros);
        corpo->addWidget(DBGrid1, 1);
    }

    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    Novo1->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    Altera1->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    Exclui1->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
    // The condition filter of the base does not know the list's blocks.
    B_Filtro->setVisible(false);
    Filtro1->setVisible(false);

    // The window context makes F9 work wherever the focus is in this window. The click runs under
    // ui::guarded because Qt does not support exceptions leaving a slot, and a search can raise
    // one.
    auto* atalho = new QAction(this);
    atalho->setShortcut(Qt::Key_F9);
    atalho->setShortcutContext(Qt::WindowShortcut);
    addAction(atalho);
    connect(atalho, &QAction::triggered, this, [this] { ui::guarded(this, [this] { B_Pesquisa->Click(); }); });

    // The editor gets the list's own query as its main table. An edit there changes the current
    // row here and fires this form's dataset events, so both forms must agree on the cursor
    // position while the editor is open.
    Detalhe = TForm::Create<TF_Titulo_Pagar_Detalhe>(this);
    DataPagamento = TForm::Create<TF_Titulo_Pagar_DataPagamento>(this);
    Detalhe->Lista = this;
    Detalhe->MainTable = Q_TituloPagar;
    // Keeps the text as it is before any open. BeforeOpen rewrites the query's text each time, and
    // parametrosPesquisa goes back to this copy to start clean.
    sql_titulo_pagar = Q_TituloPagar->SQL().Text();
    // Opened for the session's current company at first; B_AlteraClick opens it again for the
    // company of the title being edited.
    Q_BloqueiaAlteracaoTitulo->ParamByName("EMPRESA")->setValue(sessao().scalar("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL"));
    Q_BloqueiaAlteracaoTitulo->Open();
    ComboBox1->setItemIndex(0);
    ComboBox1Change(ComboBox1);
    // These starting values match the boxes as built: Abertos ticked, the other two clear, and
    // company 0 for all.
    Q_TituloPagar->ParamByName("CHAVE")->setValue(0);
    Q_TituloPagar->ParamByName("EMPRESA")->setValue(0);
    Q_TituloPagar->ParamByName("ABERTO")->setValue("S");
    Q_TituloPagar->ParamByName("LIQUIDADO")->setValue("N");
    Q_TituloPagar->ParamByName("VENCIDO")->setValue("N");
    resize(1180, 660);
}

// The combo is a child widget, destroyed by the base destructors after this class's part is gone.
// Clearing the handler keeps a late close-up from calling into a form that is half destroyed.
TF_Titulo_Pagar::~TF_Titulo_Pagar() { Combo_Empresa->OnCloseUp = nullptr; }

bool TF_Titulo_Pagar::habilitarDataEmissao(TDataSet* dataSet) {
    return dataSet && payables::HabilitarDataEmissao(sessao(), *dataSet);
}

// Writes only while the setting converts to 0, which an empty or non-numeric value does too. The
// commit ends whatever transaction is open on the shared session, so call this only once the
// title's own write is complete. The caller's text is emptied after the attempt, but not on the
// early return.
void TF_Titulo_Pagar::Registra_Log_Karvo(QString& log, const QString& action, const QString& form) {
    hostdb::Session& s = sessao();
    if (RetornaConfiguracao("ativa_log_auditoria").toInt() != 0) return;
    try {
        s.execute("INSERT INTO KARVO.LOG_KARVO (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                  "VALUES (USER, SYSDATE, :FORM, :ACTION, :OBSERVACAO)",
                  {{"FORM", form}, {"ACTION", action}, {"OBSERVACAO", log}});
        if (s.inTransaction()) s.commit();
    } catch (const std::exception&) {
        if (s.inTransaction()) s.rollback();
    }
    log.clear();
}

// Each showing starts again from all companies and the first search field, while the status boxes
// keep their state. The base's FormShow comes last because it opens the query, which needs the
// parameters set just before.
void TF_Titulo_Pagar::FormShow(QObject* Sender) {
    Q_Empresa->Close();
    Q_Empresa->Open();
    Combo_Empresa->setKeyValue(0);
    ComboBox1->setItemIndex(0);
    ComboBox1Change(ComboBox1);
    B_Recibo->setVisible(RetornaConfiguracao("Recibo_Titulo_Pagar").toInt() == 1);
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    v_origem = "T";
    // The base reads the rights and opens the query; the search opens it with the boxes' state.
    Q_TituloPagar->Close();
    parametrosPesquisa();
    TF_EntryGrid2::FormShow(Sender);
}

// Call it with the query closed, and open the query afterwards. The text is restored first, as
// replacing it rebuilds the parameter list and would lose values set earlier. BeforeOpen reads the
// S and N flags back from these parameters and not from the boxes, so ticking a box changes
// nothing until the next search or company choice.
void TF_Titulo_Pagar::parametrosPesquisa() {
    Q_TituloPagar->SQL().setText(sql_titulo_pagar);
    const QVariant empresa = Combo_Empresa->KeyValue().isNull() ? QVariant(0) : Combo_Empresa->KeyValue();
    Q_TituloPagar->ParamByName("EMPRESA")->setValue(empresa);
    Q_TituloPagar->ParamByName("USUARIO")->setValue(sessao().user());
    Q_TituloPagar->ParamByName("CHAVE")->setValue(0);
    Q_TituloPagar->ParamByName("ABERTO")->setValue(CheckBox_Abertos->Checked() ? "S" : "N");
    Q_TituloPagar->ParamByName("LIQUIDADO")->setValue(CheckBox_Liquidados->Checked() ? "S" : "N");
    Q_TituloPagar->ParamByName("VENCIDO")->setValue(CheckBox_Vencidos->Checked() ? "S" : "N");
}

// Tries the same conversion that BeforeOpen will make, but while the list is still open, so a bad
// value costs the user a message and not the rows on screen. Blank text means no search and
// passes. Only the field, operator and text are filled in, being what the conversion is given.
bool TF_Titulo_Pagar::valorValido() {
    if (Word_Search->Text().trimmed().isEmpty()) return true;
    payables::Pesquisa p;
    p.campo = ComboBox1->ItemIndex() < 0 ? 0 : ComboBox1->ItemIndex();
    p.operador = ComboBox2->Text();
    p.texto = Word_Search->Text();
    try {
        payables::ValorDaPesquisa(p);
    } catch (const std::invalid_argument& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return false;
    }
    return true;
}

void TF_Titulo_Pagar::B_PesquisaClick(QObject*) {
    // A value that does not convert leaves the list as it is.
    if (!valorValido()) return;
    ui::Hourglass ampulheta;
    // The PagFor state is taken over only here and must be stored before Open, since BeforeOpen
    // reads the stored copy. Choosing a company therefore reopens the list with the PagFor state
    // of the last search.
    const bool pagfor = CheckBox_PagFor->Checked();
    Q_TituloPagar->Close();
    parametrosPesquisa();
    pagforLigado_ = pagfor;
    Q_TituloPagar->Open();
}

void TF_Titulo_Pagar::Combo_EmpresaCloseUp(QObject*) {
    if (!valorValido()) return;
    Q_TituloPagar->Close();
    parametrosPesquisa();
    Q_TituloPagar->Open();
}

// The operators on offer depend on the field, with no selection counting as field 0. Going back to
// the first operator keeps one that belonged to the former field from staying selected.
void TF_Titulo_Pagar::ComboBox1Change(QObject*) {
    ComboBox2->setItems(payables::Operadores(ComboBox1->ItemIndex() < 0 ? 0 : ComboBox1->ItemIndex()));
    ComboBox2->setItemIndex(0);
}

// Builds the final SQL for every open, whoever asks for it. It gathers the criteria, converts the
// search value, switches the text blocks, installs the new text and then puts the parameter values
// back. Anything that can refuse the search comes before the text is replaced.
void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(TDataSet*) {
    hostdb::Session& s = sessao();
    TQuery& q = *Q_TituloPagar;
    payables::Pesquisa p;
    p.aberto = q.ParamByName("ABERTO")->AsString() == "S";
    p.liquidado = q.ParamByName("LIQUIDADO")->AsString() == "S";
    p.vencido = q.ParamByName("VENCIDO")->AsString() == "S";
    p.pagfor = pagforLigado_;
    p.chave = qint64(q.ParamByName("CHAVE")->Value().toDouble());
    p.empresa = q.ParamByName("EMPRESA")->Value();
    p.campo = ComboBox1->ItemIndex() < 0 ? 0 : ComboBox1->ItemIndex();
    p.operador = ComboBox2->Text();
    // 0 stands for upper case, which is also the fallback, 1 for lower case and 2 for the text
    // exactly as typed.
    p.caixa = RB_Minusculas->isChecked() ? 1 : RB_Identico->isChecked() ? 2 : 0;
    p.texto = Word_Search->Text();
    // A value that does not convert stops here, before the text changes.
    std::pair<QString, QVariant> valor;
    // The conversion is repeated here because not every open passes through valorValido; the one
    // made when the form is shown does not. Abort then cancels the open.
    if (!p.texto.trimmed().isEmpty()) {
        try {
            valor = payables::ValorDaPesquisa(p);
        } catch (const std::invalid_argument& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
            Abort();
        }
    }
    // The current text may still carry the blocks of the previous open, so all are switched off
    // before the wanted ones go on. Without this, reopening with other criteria would add the new
    // conditions to the old ones.
    QString sql = AtivaTrechosTexto(q.SQL().Text(), kBlocos, false);
    // The operator is applied to the last block of this list. BlocosDaPesquisa must therefore end
    // with the searched field's block whenever there is search text; the user's restriction, or
    // any other block, has to come before it.
    const QStringList ligados = payables::BlocosDaPesquisa(p, payables::RestringeTitulosUsuario(s));
    if (!p.texto.trimmed().isEmpty())
        sql = payables::AplicaOperadorCriterio(sql, ligados.last(), p.operador);
    sql = AtivaTrechosTexto(sql, ligados, true);
    const QVariant hoje = QDateTime(hostdb::clock::today(), QTime(0, 0));
    // Saved because setText below rebuilds the parameters from the new text. A parameter added to
    // the query and set by callers needs the same save and restore, or its value is lost at each
    // open.
    const QVariant chave = q.ParamByName("CHAVE")->Value();
    const QVariant empresa = q.ParamByName("EMPRESA")->Value();
    const QVariant aberto = q.ParamByName("ABERTO")->Value(), liquidado = q.ParamByName("LIQUIDADO")->Value(),
                   vencido = q.ParamByName("VENCIDO")->Value();
    q.SQL().setText(sql);
    q.ParamByName("HOJE")->setValue(hoje);
    q.ParamByName("USUARIO")->setValue(s.user().trimmed());
    q.ParamByName("CHAVE")->setValue(chave);
    q.ParamByName("EMPRESA")->setValue(empresa);
    q.ParamByName("ABERTO")->setValue(aberto);
    q.ParamByName("LIQUIDADO")->setValue(liquidado);
    q.ParamByName("VENCIDO")->setValue(vencido);
    // The conversion gives the name of the parameter along with its value. The name is empty when
    // nothing was searched, and a parameter that the final text does not contain is passed over.
    if (!valor.first.isEmpty())
        if (TParam* par = q.Params().FindParam(valor.first)) par->setValue(valor.second);
}

// Formats are set after each open because the fields can be created anew with it. FindField lets a
// column that is absent from the result be skipped without an error.
void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(TDataSet*) {
    for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
                          "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                          "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL",
                          "VALOR_LIQUIDO_DOLAR", "VALOR_ABERTO"})
        if (TField* f = Q_TituloPagar->FindField(c)) f->setDisplayFormat(",0.00");
    for (const char* c : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (TField* f = Q_TituloPagar->FindField(c)) f->setDisplayFormat(",0.0000");
    // Shows the number as a mark: a filled circle for any value other than 0, a hollow one for 0.
    if (TField* f = Q_TituloPagar->FindField("RETORNO")) {
        f->setAlignment(taCenter);
        f->OnGetText = [](TField* campo, QString& texto, bool) {
            texto = campo->AsInteger() != 0 ? QString::fromUtf8("\u25CF") : QString::fromUtf8("\u25CB");
        };
    }
}

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(TDataSet* DataSet) {
    const QVariant empresa = Combo_Empresa->KeyValue().isNull() ? QVariant(0) : Combo_Empresa->KeyValue();
    payables::PreencheNovoTitulo(sessao(), *DataSet, empresa, hostdb::clock::today());
}

// The last check before a row is written. The rules get what the dataset cannot tell them, namely
// whether the editor holds cost rows and whether this is an edit or an insert. On a refusal the
// message is shown, the editor moves to the field concerned, and Abort stops the post with the row
// still being edited.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost(TDataSet* DataSet) {
    payables::ContextoGravacao c;
    c.temCusto = Detalhe && Detalhe->TemCusto();
    c.alterando = DataSet->State() == dsEdit;
    const std::optional<payables::Recusa> r = payables::VerificaTitulo(sessao(), *DataSet, c, hostdb::clock::today());
    if (!r) return;
    // A refusal with its own title is shown under it, always with the warning icon; one without
    // takes the icon of its kind.
    if (r->titulo.isEmpty()) MessageDlg(r->mensagem, tipoDe(r->tipo), mbOK);
    else Application.MessageBox(r->mensagem, r->titulo, MB_ICONWARNING | MB_OK);
    if (Detalhe) {
        // The date on screen is refreshed before the focus moves to it.
        if (r->campo == "DATA_EMISSAO") Detalhe->AtualizaDataEmissao();
        Detalhe->FocaCampo(r->campo);
    }
    Abort();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(TDataSet*) {
    if (Detalhe) Detalhe->AposGravar();
}

// The list may have been read long before the edit starts, so the approval state and due date are
// read again from the table. If the title is no longer found there, the row stays as loaded.
void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(TDataSet* DataSet) {
    if (TField* f = DataSet->FindField("VALOR_LIQUIDO")) f->setDisplayFormat("##,###,##0.00");
    if (Detalhe) Detalhe->ItensOrigem();
    auto q = sessao().prepare(
        "SELECT SITUACAO_APROVACAO, DATA_VENCIMENTO FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T");
    q->bind("T", DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    q->execute();
    if (!q->next()) return;
    const QVariant situacao = q->value(0), vencimento = q->value(1);
    // Releases the statement before the fields are set, as setting them can trigger further work
    // on the same session. The values needed were copied out above.
    q.reset();
    DataSet->FieldByName("SITUACAO_APROVACAO")->setValue(situacao);
    DataSet->FieldByName("SITUACAO")->setValue(payables::TextoSituacao(situacao.toString()));
    // Written only on a difference, so an unchanged due date is not touched just by starting an
    // edit.
    if (DataSet->FieldByName("DATA_VENCIMENTO")->AsDateTime() != vencimento.toDateTime())
        DataSet->FieldByName("DATA_VENCIMENTO")->setValue(vencimento);
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(TDataSet* DataSet) {
    const auto r = payables::VerificaExclusao(sessao(), *DataSet, v_origem != "O");
    if (r) {
        MessageDlg(r->mensagem, tipoDe(r->tipo), mbOK);
        Abort();
    }
    // Kept because the cursor no longer stands on this title once it is deleted, while
    // B_ExcluiClick still needs the key to remove its dependent rows.
    chaveExcluida_ = DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
}

void TF_Titulo_Pagar::B_NovoClick(QObject*) {
    Detalhe->AtivaOuDesativa = true;
    Detalhe->b_parcela->setEnabled(true);
    Detalhe->NovoRegistro(Q_TituloPagar);
}

// Decides between editing and viewing, then logs the values the title had before the change. An
// empty or closed list does nothing.
void TF_Titulo_Pagar::B_AlteraClick(QObject*) {
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty()) return;
    TQuery& q = *Q_TituloPagar;
    const QVariant chave = q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    const QVariant permite = sessao().scalar(
        "SELECT NVL(ALTERA_TITULO_PAGAR, 0) FROM KARVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", q.FieldByName("CODIGO_EMPRESA")->Value()}});
    // A title with no approval and no visa can be edited freely; otherwise the parameter of its
    // company decides. With EXISTE_APROVACAO at 1, ALTERA_TITULO_PAGAR at 0 gives a view only, and
    // at 1 allows the edit.
    const bool pode = (q.FieldByName("EXISTE_APROVACAO")->AsInteger() <= 0 &&
                       q.FieldByName("EXISTE_VISTO")->AsInteger() <= 0) ||
                      permite.toInt() != 0;
    Q_BloqueiaAlteracaoTitulo->Close();
    Q_BloqueiaAlteracaoTitulo->ParamByName("EMPRESA")->setValue(q.FieldByName("CODIGO_EMPRESA")->Value());
    Q_BloqueiaAlteracaoTitulo->Open();
    if (pode) {
        Detalhe->AtivaOuDesativa = true;
        // Built before the editor opens, because afterwards the row already holds the new values.
        Log_Karvo = "Chave: " + q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString() +
                    "; Emissao: " + q.FieldByName("DATA_EMISSAO")->AsString() +
                    "; Vencimento: " + q.FieldByName("DATA_VENCIMENTO")->AsString() +
                    "; Valor: " + dinheiro(q.FieldByName("VALOR")->Value()) +
                    "; Baixa: " + q.FieldByName("DATA_BAIXA")->AsString() +
                    "; Valor Pago: " + dinheiro(q.FieldByName("VALOR_PAGO")->Value()) +
                    QString::fromUtf8("; Local de cobrança: ") + q.FieldByName("CODIGO_EMPRESA_LOCAL")->AsString();
        Detalhe->b_parcela->setEnabled(true);
        bool gravado = false;
        // The editor reports a commit through this callback, so leaving it without saving writes
        // no log entry.
        Detalhe->OnCommit = [&gravado](int) { gravado = true; };
        Detalhe->AlteraRegistro(Q_TituloPagar);
        Detalhe->OnCommit = nullptr;
        if (gravado) Registra_Log_Karvo(Log_Karvo, "ALTERACAO", "F_Titulo_Pagar");
    } else {
        // Shown directly, without AlteraRegistro, and with the editor's flag off.
        Detalhe->AtivaOuDesativa = false;
        Detalhe->ShowModal();
    }
    (void)chave;
}

// The log text is collected first, while the row still exists. The deletion itself, with its
// confirmation by the rules, runs through the editor and Q_TituloPagarBeforeDelete.
void TF_Titulo_Pagar::B_ExcluiClick(QObject*) {
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty()) return;
    TQuery& q = *Q_TituloPagar;
    Detalhe->AtivaOuDesativa = true;
    Log_Karvo = QString::fromUtf8("Número: ") + q.FieldByName("NUMERO_TITULO")->AsString() +
                "; Emissao: " + q.FieldByName("DATA_EMISSAO")->AsString() +
                "; Vencimento: " + q.FieldByName("DATA_VENCIMENTO")->AsString() +
                "; Valor: " + dinheiro(q.FieldByName("VALOR")->Value()) +
                "; Baixa: " + q.FieldByName("DATA_BAIXA")->AsString() +
                "; Valor Pago: " + dinheiro(q.FieldByName("VALOR_PAGO")->Value());
    bool excluido = false;
    // Only a call with 1 counts as the deletion. The dependent rows go by the key that
    // BeforeDelete kept, and the flag is set after them, so a failure there leaves no log entry.
    Detalhe->OnCommit = [this, &excluido](int tipo) {
        if (tipo != 1) return;
        payables::ExcluiDependentes(sessao(), chaveExcluida_);
        excluido = true;
    };
    // The callback refers to a local variable, so it is taken off on both the normal and the
    // failing path; left in place, a later commit would write to a variable that is gone.
    try {
        Detalhe->ExcluiRegistro(Q_TituloPagar);
    } catch (...) {
        Detalhe->OnCommit = nullptr;
        throw;
    }
    Detalhe->OnCommit = nullptr;
    if (excluido) Registra_Log_Karvo(Log_Karvo, "EXCLUSAO", "F_Titulo_Pagar");
}

// Colours the drawn row by its own state, not the current row's.
void TF_Titulo_Pagar::DBGrid1DrawColumnCell(QObject*, int Row, TColumn*, unsigned State, TCellStyle& Style) {
    // White is for the selected row while the grid has the focus. Without the focus, a selected
    // row is coloured like the others.
    if ((State & gdSelected) && DBGrid1->hasFocus()) {
        Style.Foreground = clWhite;
        return;
    }
    const QVariant baixa = DBGrid1->RowValue(Row, "DATA_BAIXA");
    // Paid titles keep the grid's default colour. For unpaid ones the due day itself is not late:
    // with today the 10th, a title due on the 9th is red and one due on the 10th is blue. A
    // missing due date gives an invalid date, which compares as earlier and shows red.
    if (baixa.isNull()) {
        const QDate vencimento = DBGrid1->RowValue(Row, "DATA_VENCIMENTO").toDateTime().date();
        Style.Foreground = vencimento < hostdb::clock::today() ? clRed : clBlue;
    }
}

// Returns the keys in the order of the query, not in the order of the clicks, and an empty list
// when the query is closed, has no rows or nothing is selected.
QList<qint64> TF_Titulo_Pagar::ChavesSelecionadas() {
    QList<qint64> chaves;
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty() || DBGrid1->SelectedRows.Count() == 0) return chaves;
    // One walk over the rows: going to each bookmark in turn costs a search per row.
    const TBookmark atual = Q_TituloPagar->GetBookmark();
    // Keeps the grid from following the cursor through every row. The bookmark puts the user back
    // on the same title, and the controls are enabled again on the failing path too, since a
    // disable left unmatched would freeze the grid.
    Q_TituloPagar->DisableControls();
    try {
        TField* chave = Q_TituloPagar->FieldByName("SEQUENCIAL_TITULO_PAGAR");
        for (Q_TituloPagar->First(); !Q_TituloPagar->Eof(); Q_TituloPagar->Next())
            if (DBGrid1->SelectedRows.CurrentRowSelected()) chaves << qint64(chave->AsFloat());
        Q_TituloPagar->GotoBookmark(atual);
    } catch (...) {
        Q_TituloPagar->EnableControls();
        throw;
    }
    Q_TituloPagar->EnableControls();
    return chaves;
}

// The cheque request: one line per title with its late interest and discount.
void MontaSolicitacaoCheque(report::Document& d, report::DataPipeline& dados) {
    using report::BandKind;
    d.title = QString::fromUtf8("Solicitação de Cheque");
    d.setPipeline(&dados);
    auto& titulo = d.titleBand();
    titulo.height = 16;
    titulo.addLabel("Titulo", {0, 0, 190, 8}, QString::fromUtf8("Solicitação de Cheque")).font.setPointSize(14);
    auto& cab = d.columnHeader();
    cab.height = 7;
    // One table drives both the heading and the detail line, so each caption stands above its
    // values. The columns join without gaps, each x being the previous x plus its width: 98 + 22 =
    // 120, up to 166 + 24 = 190, the width of the title.
    const struct { const char* campo; const char* rotulo; double x, w; bool valor; } colunas[] = {
        {"NUMERO_TITULO", "Número", 0, 28, false},
        {"RAZAO_SOCIAL_FORNECEDOR", "Fornecedor", 28, 70, false},
        {"DATA_VENCIMENTO", "Vencimento", 98, 22, false},
        {"VALOR", "Valor", 120, 24, true},
        {"VALOR_MORA", "Mora", 144, 22, true},
        {"VALOR_DESCONTO", "Desconto", 166, 24, true}};
    for (const auto& c : colunas) {
        auto& l = cab.addLabel(QString("L_") + c.campo, {c.x, 0, c.w, 6}, QString::fromUtf8(c.rotulo));
        l.font.setBold(true);
        if (c.valor) l.alignment = Qt::AlignRight | Qt::AlignTop;
    }
    auto& det = d.detail();
    det.height = 6;
    for (const auto& c : colunas) {
        // The name is compared as a std::string because comparing two char pointers would compare
        // addresses, not text.
        auto& f = det.addField(QString("F_") + c.campo, {c.x, 0, c.w, 5}, c.campo,
                               c.valor ? "##,##0.00" : c.campo == std::string("DATA_VENCIMENTO") ? "dd/mm/yyyy" : "");
        if (c.valor) f.alignment = Qt::AlignRight | Qt::AlignTop;
    }
    auto& rod = d.pageFooter();
    rod.height = 8;
    rod.addLabel("Rodape", {0, 1, 100, 5}, "KARVO - Sistemas Corporativos");
    rod.addSystemField("Pagina", {150, 1, 40, 5}, report::SystemKind::PageNumber).alignment =
        Qt::AlignRight | Qt::AlignTop;
}

// The chosen keys are put into a work table under one list number, the report query reads them
// from there, and the titles are marked after printing. Cancelling the print dialog or having no
// selection returns before anything is written.
void TF_Titulo_Pagar::b_solicitacaoClick(QObject*) {
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty()) return;
    TPrintDialog dialogo(this);
    dialogo.Printer = &Printer;
    if (!dialogo.Execute()) return;
    const QList<qint64> chaves = ChavesSelecionadas();
    if (chaves.isEmpty()) return;
    hostdb::Session& s = sessao();
    constexpr int kLista = 40431;
    // Clears rows left under this number by a run that stopped before its own clean-up; they would
    // otherwise add their titles to this request.
    s.execute("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = :C", {{"C", kLista}});
    {
        auto ins = s.prepare("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:C, :N)");
        for (qint64 k : chaves) {
            ins->bind("C", kLista);
            ins->bind("N", k);
            ins->execute();
        }
    }
    TQuery relatorio;
    relatorio.setDatabaseName("Data_Base");
    relatorio.SQL().setText(payables::SqlSolicitacaoCheque(kLista));
    relatorio.Open();
    report::DataSetPipeline dados(relatorio);
    report::Document documento;
    MontaSolicitacaoCheque(documento, dados);
    report::PrintOptions opcoes;
    // On a printing error the work rows are removed and the error goes on to the caller, which
    // skips the marking below.
    try {
        report::print(documento.layOut(), Printer, opcoes);
    } catch (...) {
        s.execute("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = :C", {{"C", kLista}});
        throw;
    }
    relatorio.Close();
    s.execute("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = :C", {{"C", kLista}});
    // Marked only once it printed.
    payables::MarcaPedidoCheque(s, chaves);
    // Runs the search again so that the list is read after the marking.
    B_PesquisaClick(nullptr);
}

// Prints the rows the list query currently holds, so the listing follows the last search and its
// order.
void TF_Titulo_Pagar::B_PrintClick(QObject* Sender) {
    if (Sender != B_Print || !Q_TituloPagar->Active()) return;
    Q_TituloPagar->DisableControls();
    // Enables the controls again on every way out, exceptions included. It is declared before the
    // pipeline and the document, so it is destroyed after them and the grid comes back only when
    // nothing reads the query any more.
    struct Reativa {
        TQuery* q;
        ~Reativa() { q->EnableControls(); }
    } reativa{Q_TituloPagar};
    report::DataSetPipeline dados(*Q_TituloPagar);
    report::Document d;
    d.title = QString::fromUtf8("Listagem de Títulos a Pagar");
    d.page.orientation = report::Orientation::Landscape;
    d.setPipeline(&dados);
    auto& cab = d.pageHeader();
    cab.height = 24;
    cab.addLabel("Titulo", {0, 0, 200, 8}, QString::fromUtf8("Listagem de Títulos a Pagar")).font.setPointSize(13);
    cab.addLabel("Empresa", {0, 9, 200, 5}, "Empresa: " + Combo_Empresa->Text());
    const struct { TCheckBox* c; const char* t; double x; } marcas[] = {
        {CheckBox_Abertos, "Abertos", 0}, {CheckBox_Liquidados, "Liquidados", 30},
        {CheckBox_Vencidos, "Vencidos", 60}, {CheckBox_PagFor, "PagFor", 90}};
    for (const auto& m : marcas)
        cab.addLabel(QString("Marca_") + m.t, {m.x, 15, 30, 5},
                     QString::fromUtf8(m.c->Checked() ? "[X] " : "[ ] ") + m.t);
    // The widths add up to 277, the last column running from 251 to 277. The user label in the
    // footer ends there too, at 190 + 87, so a change of width has to be carried through the later
    // x values and the footer.
    const struct { const char* campo; const char* rotulo; double x, w; bool valor; } colunas[] = {
        {"CODIGO_EMPRESA", "Emp.", 0, 10, false}, {"SEQUENCIAL_TITULO_PAGAR", "Chave", 10, 14, false},
        {"CODIGO_ESPECIE", "Esp.", 24, 12, false}, {"NUMERO_TITULO", "Número", 36, 26, false},
        {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 62, 70, false}, {"DATA_EMISSAO", "Emissão", 132, 20, false},
        {"DATA_VENCIMENTO", "Vencimento", 152, 20, false}, {"VALOR", "Vr. Original", 172, 26, true},
        {"VALOR_ABERTO", "Vr. Aberto", 198, 26, true}, {"VALOR_ATUALIZADO", "Vr. Atualizado", 224, 27, true},
        {"VALOR_PAGO", "Vr.Pago", 251, 26, true}};
    auto& hdr = d.columnHeader();
    hdr.height = 6;
    auto& det = d.detail();
    det.height = 5;
    auto& total = d.summary();
    total.height = 7;
    // Spans 132 to 172, right up to the first amount column.
    total.addLabel("Total", {132, 1, 40, 5}, "Total").font.setBold(true);
    for (const auto& c : colunas) {
        auto& l = hdr.addLabel(QString("L_") + c.campo, {c.x, 0, c.w, 5}, QString::fromUtf8(c.rotulo));
        l.font.setBold(true);
        auto& f = det.addField(QString("F_") + c.campo, {c.x, 0, c.w, 5}, c.campo, c.valor ? "##,##0.00" : "");
        // Only amount columns get a sum. Each has its own variable, printed in the summary at the
        // column's x and width so that the total falls under its figures.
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
    rod.addSystemField("Emissao", {80, 1, 70, 5}, report::SystemKind::PrintDateTime, "mm/dd/yyyy h:nn:ss");
    rod.addSystemField("Pagina", {150, 1, 30, 5}, report::SystemKind::PageNumber);
    rod.addLabel("Usuario", {190, 1, 87, 5}, QString::fromUtf8("Usuário: ") + sessao().user());
    // The document and its pipeline are locals, so the preview must be finished with them when
    // this call returns.
    PreviewRelatorio(d);
}

// Undoes any resizing of the RETORNO column, which holds just one mark. It runs after the header
// has handled the mouse release, so this width is the one that stays.
void TF_Titulo_Pagar::DBGrid1MouseUp() {
    if (TColumn* c = DBGrid1->Columns[10]) c->setWidth(40);
}
