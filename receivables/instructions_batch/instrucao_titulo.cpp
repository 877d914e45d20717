/*
 * Collects bank instructions for many receivable titles and hands them over for writing in one
 * confirmation. Q_Titulo lists the titles found, and adding copies them into Q_Instrucao, a cached
 * dataset that works as a list in memory. After each add or remove the search runs again with the
 * keys already listed, so it must follow the change to the list. Confirming turns the rows into
 * LinhaInstrucao records for the lote functions. In return mode, set by InstrucoesDevolucao before
 * the screen is shown, the caller fixes the titles, the search does nothing, and closing can take
 * back what was confirmed.
 */
#include "receivables/instructions_batch/instrucao_titulo.h"

#include "receivables/instructions/regras_instrucao.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/forms/title_sort.h"
#include "framework/reports/cursor_parado.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/routines/utilities.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"

#include <data/data.h>
#include <data/messages.h>
#include <data/format.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/enter.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

TF_Instrucao_Titulo* F_Instrucao_Titulo = nullptr;

namespace lote = receivables::lote;

namespace {

const QString kNenhum = QStringLiteral("< Nenhum >");
const QString kAtencao = QString::fromUtf8(".:: Atenção ::.");
// Marks where ordenarPorColuna put its ORDER BY, so the next title click can cut the old order off
// before adding its own.
const QString kOrdemT = QStringLiteral("/* Clausula ORDER BY T */");

TQuery* consulta(QObject* owner, const char* nome, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    return q;
}

TDataSource* fonte(QObject* owner, const char* nome, TDataSet* d) {
    auto* ds = new TDataSource(owner);
    ds->setObjectName(nome);
    ds->setDataSet(d);
    return ds;
}

// A width of 0 leaves the size to the layout, as for the captioned search buttons; the "..."
// buttons pass 24.
TSpeedButton* botao(QWidget* parent, const char* nome, const QString& caption, int largura = 0) {
    auto* b = new TSpeedButton(parent, caption);
    b->setObjectName(nome);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (largura) b->setFixedWidth(largura);
    return b;
}

TEdit* edit(QWidget* parent, const char* nome, int largura) {
    auto* e = new TEdit(parent);
    e->setObjectName(nome);
    if (largura) e->setFixedWidth(largura);
    return e;
}

TLabel* rotulo(QWidget* parent, const char* nome, const QString& caption = {}) {
    auto* l = new TLabel(parent, caption);
    l->setObjectName(nome);
    return l;
}

// A code typed in a numeric context: the platform's conversion error otherwise.
qint64 inteiro(const QString& texto) {
    qint64 v = 0;
    // Text that does not convert throws instead of yielding 0, because 0 has a meaning of its own
    // here: it is bound as "no local company".
    if (!data::tryStrToInt(texto.trimmed(), v))
        throw EConvertError(data::conversionMessage(data::Conversao::Inteiro, texto.trimmed()));
    return v;
}

void aviso(const QString& texto, int icone = MB_ICONWARNING) { Application.MessageBox(texto, kAtencao, MB_OK | icone); }

// Hidden or disabled controls are passed over, so callers can name their target without testing
// the mode. The detail dialog, for instance, calls this for a complement box that is disabled when
// the type takes none.
void foca(QWidget* w) {
    if (w->isVisible() && w->isEnabled()) w->setFocus();
}

}  // namespace

// ---- the detail dialog

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(QWidget* owner)
    : TFilter(owner), tela_(qobject_cast<TF_Instrucao_Titulo*>(owner)) {
    // The owner has to be the batch screen with its data sources already built: the cast gives
    // null for any other owner, and the bindings below dereference it. That is why the screen
    // creates this dialog in FormCreate and not in its constructor.
    TF_Instrucao_Titulo* tela = tela_;
    setObjectName("F_Instrucao_Titulo_Detalhe");
    setCaption(QString::fromUtf8("Detalhes Instrução"));
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    DBEdit1 = fw::dbEdit(corpo, "DBEdit1", tela->DS_Instrucao, "COMPLEMENTO", 220);
    AdrockDBDateTimeEdit1 = new TDBDateEdit(corpo);
    AdrockDBDateTimeEdit1->setObjectName("AdrockDBDateTimeEdit1");
    AdrockDBDateTimeEdit1->setDataSource(tela->DS_Instrucao);
    AdrockDBDateTimeEdit1->setDataField("DATA");
    AdrockDBDateTimeEdit1->setFixedWidth(120);
    DBMemo1 = new TDBMemo(corpo);
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->setDataSource(tela->DS_Instrucao);
    DBMemo1->setDataField("OBSERVACAO");
    g->addWidget(fw::label(corpo, "Label1", "Complemento"), 0, 0);
    g->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    g->addWidget(fw::label(corpo, "Label2", "Data"), 1, 0);
    g->addWidget(AdrockDBDateTimeEdit1, 1, 1, Qt::AlignLeft);
    g->addWidget(fw::label(corpo, "Label3", "Observação"), 2, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, 2, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(2, 1);
    if (auto* l = fw::layoutOf(this)) l->addWidget(corpo, 1);
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    OK1 = fw::menuItem(PopupMenu1, "OK1", "&OK", "Ins");
    // The shortcut goes through the button, so a disabled OK also disables the key.
    OK1->OnClick = [this](QObject*) {
        if (B_OK->isEnabled()) B_OK->Click();
    };
    Cancela1 = fw::menuItem(PopupMenu1, "Cancela1", "&Cancela", "Esc");
    Cancela1->OnClick = [this](QObject*) {
        if (B_Cancela->isEnabled()) B_Cancela->Click();
    };
    setPopupMenu(PopupMenu1);
    resize(520, 300);
}

void TF_Instrucao_Titulo_Detalhe::FormShow(QObject*) {
    TDataSet* d = tela_->Q_Instrucao;
    // The date is set anew at each showing and its box is locked below, so the user cannot choose
    // it. With several titles selected, b_adicionaClick reads this value back and copies it to
    // every row.
    if (d->State() == dsInsert || d->State() == dsEdit)
        d->FieldByName("DATA")->setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    AdrockDBDateTimeEdit1->setEnabled(false);
    foca(DBEdit1);
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick(QObject*) {
    setActiveControl(nullptr);  // a pending edit reaches its field
    const receivables::TipoInstrucao t =
        receivables::LeTipoInstrucao(*DataModule_Library->Database1->Handle(), tela_->Edit_Instrucao->Text().trimmed(), false);
    // A refused complement leaves ModalResult unset, so the dialog stays open with the focus back
    // in the box.
    if (const auto m = lote::VerificaComplemento(t.tipoComplemento, DBEdit1->Text())) {
        MessageDlg(*m, mtError, mbOK);
        foca(DBEdit1);
        return;
    }
    // With several titles selected, b_adicionaClick takes the complement from the field after the
    // dialog closes, so the box's text is stored there explicitly.
    if (tela_->titulosSelecionados() > 1)
        tela_->Q_Instrucao->FieldByName("COMPLEMENTO")->setValue(DBEdit1->Text());
    ModalResult = mrOk;
}

// ---- the screen

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName("F_Instrucao_Titulo");
    setCaption(QString::fromUtf8("Instruções"));
    F_Instrucao_Titulo = this;

    Q_Titulo = consulta(this, "Q_Titulo", lote::SqlTitulos(lote::Periodo::Nenhum));
    DS_Titulo = fonte(this, "DS_Titulo", Q_Titulo);
    // The local company of the account panel narrows the titles.
    const auto empresaLocal = [this](TQuery* q) {
        // FindParam is used because not every text has this parameter. A hidden panel or a blank
        // company binds 0; with the panel shown, "12" binds 12. isVisibleTo asks about the panel
        // relative to the screen, so the answer does not depend on the window being on display
        // yet.
        if (TParam* p = q->Params().FindParam("codigo_empresa_local"))
            p->setValue(pnlContaCorrente->isVisibleTo(this) && !EdtEmpresaLocal->Text().trimmed().isEmpty()
                            ? QVariant(inteiro(EdtEmpresaLocal->Text()))
                            : QVariant(0));
    };
    // Bound at each opening, so the query follows the company typed at that moment. This handler
    // and the next use controls that are built further down, so the query must not be opened
    // before the constructor has created them.
    Q_Titulo->BeforeOpen = [this, empresaLocal](TDataSet*) { empresaLocal(Q_Titulo); };
    // Each opening sets the add button from the result: an empty list of titles cannot be added
    // from.
    Q_Titulo->AfterOpen = [this](TDataSet*) { b_adiciona->setEnabled(!Q_Titulo->IsEmpty()); };
    // The single DUAL row exists for its column types: RPAD(' ', 30) gives a text of 30
    // characters, 0.5 a number with decimals, and TRUNC(SYSDATE) a date. The row itself is deleted
    // whenever the list is started afresh.
    Q_Instrucao = consulta(
        this, "Q_Instrucao",
        "SELECT /*PRG #7140*/ 0 SEQUENCIAL_TITULO_RECEBER, RPAD(' ', 30) NUMERO_TITULO,\n"
        "       RPAD(' ', 30) NUMERO_TITULO_BANCO, TRUNC(SYSDATE) DATA_VENCIMENTO, 0.5 VALOR, RPAD(' ', 40) FAVORECIDO,\n"
        "       0 CODIGO_INSTRUCAO_COBRANCA, TRUNC(SYSDATE) DATA, 0 USUARIO, RPAD(' ', 30) COMPLEMENTO,\n"
        "       RPAD(' ', 40) DESCRICAO_INSTRUCAO, 0 ID_ESPECIE_COBRANCA, RPAD(' ', 1024) OBSERVACAO,\n"
        "       0 SEQUENCIAL_CONTA_CORRENTE\n"
        "  FROM DUAL");
    // Cached updates with an update object that has no statements make the result editable while
    // its rows stay in memory. The database is written by the lote functions called from
    // b_confirmarClick, and Atualiza_Dados discards the cache afterwards.
    Q_Instrucao->setCachedUpdates(true);
    Q_Instrucao->setUpdateObject(new TUpdateSQL(this));
    DS_Instrucao = fonte(this, "DS_Instrucao", Q_Instrucao);
    // Company 7 is shown as "(07) " and its name. The added row with key 0 stands for all
    // companies and is the one FormCreate selects.
    Q_Empresa = consulta(this, "Q_Empresa",
                         "SELECT /*PRG #7140*/ CODIGO_EMPRESA, RAZAO_SOCIAL FROM ("
                         " SELECT CODIGO_EMPRESA, '(' || LPAD(TO_CHAR(CODIGO_EMPRESA), 2, '0') || ') ' || RAZAO_SOCIAL "
                         "        RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE KARVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"
                         " UNION ALL SELECT 0, '<Todas>' FROM DUAL) ORDER BY 2");
    DS_Empresa = fonte(this, "DS_Empresa", Q_Empresa);
    // Holds the highest instruction code that b_instrucaoClick offers for the current company.
    Q_Parametro = consulta(this, "Q_Parametro",
                           "SELECT /*PRG #7140*/ CODIGO_INSTRUCAO_COBRANCA FROM KARVO_FIN.PARAMETROS "
                           " WHERE CODIGO_EMPRESA = :EMPRESA");
    Q_Parametros_Financeiro = consulta(
        this, "Q_Parametros_Financeiro",
        "SELECT /*PRG #7144*/ CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, INSTRUCAO_PARCIAL_DEPOSITO,\n"
        "       INSTRUCAO_INTEGRAL_DEPOSITO, CLASSIFICACAO_SEM_ENVIO, CLASSIFICACAO_COM_ENVIO,\n"
        "       DEVOLUCAO_OUTRA_VENDA_C_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO\n"
        "  FROM KARVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    Q_Auxiliar = consulta(this, "Q_Auxiliar", "SELECT 1 FROM DUAL");
    Q_Auxiliar->BeforeOpen = [this, empresaLocal](TDataSet*) { empresaLocal(Q_Auxiliar); };

    b_adiciona = fw::speedButton(ToolBar1, "b_adiciona", "&Adiciona", QStyle::SP_ArrowDown);
    b_remove = fw::speedButton(ToolBar1, "b_remove", "&Remove", QStyle::SP_ArrowUp);
    b_confirmar = fw::speedButton(ToolBar1, "b_confirmar", "&Confirmar", QStyle::SP_DialogApplyButton);
    ToolBar1->moveControl(B_Sair, -1);

    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->setContentsMargins(8, 6, 8, 6);
    v->setSpacing(6);

    // The instruction, the species and the account.
    auto* topo = new QGridLayout();
    topo->setHorizontalSpacing(6);
    Edit_Instrucao = edit(corpo, "Edit_Instrucao", 70);
    b_instrucao = botao(corpo, "b_instrucao", "...", 24);
    Lb_Instrucao = rotulo(corpo, "Lb_Instrucao", kNenhum);
    topo->addWidget(fw::label(corpo, "Label1", "Instrução"), 0, 0);
    topo->addWidget(Edit_Instrucao, 0, 1);
    topo->addWidget(b_instrucao, 0, 2);
    topo->addWidget(Lb_Instrucao, 0, 3);
    Edit_Especie = edit(corpo, "Edit_Especie", 70);
    b_especie = botao(corpo, "b_especie", "...", 24);
    Lb_Especie = rotulo(corpo, "Lb_Especie", kNenhum);
    topo->addWidget(fw::label(corpo, "Label2", "Espécie Cobrança"), 1, 0);
    topo->addWidget(Edit_Especie, 1, 1);
    topo->addWidget(b_especie, 1, 2);
    topo->addWidget(Lb_Especie, 1, 3);
    topo->setColumnStretch(3, 1);
    v->addLayout(topo);

    pnlContaCorrente = new TPanel(corpo);
    pnlContaCorrente->setObjectName("pnlContaCorrente");
    auto* pc = new QGridLayout(pnlContaCorrente);
    pc->setContentsMargins(0, 0, 0, 0);
    pc->setHorizontalSpacing(6);
    EdtEmpresaLocal = edit(pnlContaCorrente, "EdtEmpresaLocal", 70);
    b_pesquisaEmpresaLocal = botao(pnlContaCorrente, "b_pesquisaEmpresaLocal", "...", 24);
    lblDescricaoEmpresaLocal = rotulo(pnlContaCorrente, "lblDescricaoEmpresaLocal");
    EdtContaCorrente = edit(pnlContaCorrente, "EdtContaCorrente", 70);
    b_pesquisaContaCorrente = botao(pnlContaCorrente, "b_pesquisaContaCorrente", "...", 24);
    lblDescricaoContaCorrente = rotulo(pnlContaCorrente, "lblDescricaoContaCorrente");
    lblDescricaoBanco = rotulo(pnlContaCorrente, "lblDescricaoBanco");
    lblDescricaoAgencia = rotulo(pnlContaCorrente, "lblDescricaoAgencia");
    pc->addWidget(fw::label(pnlContaCorrente, "Label7", "Empresa Local"), 0, 0);
    pc->addWidget(EdtEmpresaLocal, 0, 1);
    pc->addWidget(b_pesquisaEmpresaLocal, 0, 2);
    pc->addWidget(lblDescricaoEmpresaLocal, 0, 3, 1, 3);
    pc->addWidget(fw::label(pnlContaCorrente, "Label8", "Conta Corrente"), 1, 0);
    pc->addWidget(EdtContaCorrente, 1, 1);
    pc->addWidget(b_pesquisaContaCorrente, 1, 2);
    pc->addWidget(lblDescricaoContaCorrente, 1, 3);
    pc->addWidget(lblDescricaoBanco, 1, 4);
    pc->addWidget(lblDescricaoAgencia, 1, 5);
    pc->setColumnStretch(3, 1);
    pc->setColumnStretch(4, 1);
    pc->setColumnStretch(5, 1);
    v->addWidget(pnlContaCorrente);

    // The search of titles.
    GroupBox1 = new TGroupBox(corpo, QString::fromUtf8(" Títulos "));
    GroupBox1->setObjectName("GroupBox1");
    auto* gp = new QVBoxLayout(GroupBox1);
    gp->setSpacing(4);
    auto* l1 = new QHBoxLayout();
    ComboBox1 = new TComboBox(GroupBox1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setMinimumWidth(170);
    ComboBox2 = new TComboBox(GroupBox1);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setItems({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
    Word_Search = edit(GroupBox1, "Word_Search", 0);
    Word_Search->setMinimumWidth(200);
    RadioMaiuscula = new QRadioButton(QString::fromUtf8("Maiúscula"), GroupBox1);
    RadioMaiuscula->setObjectName("RadioMaiuscula");
    RadioMinuscula = new QRadioButton(QString::fromUtf8("Minúscula"), GroupBox1);
    RadioMinuscula->setObjectName("RadioMinuscula");
    RadioIdentico = new QRadioButton(QString::fromUtf8("Idêntico"), GroupBox1);
    RadioIdentico->setObjectName("RadioIdentico");
    RadioIdentico->setChecked(true);
    // Radio buttons with the same parent exclude one another in Qt. Both sets sit in GroupBox1, so
    // without a group for each, choosing a letter case would uncheck the due date or issue date
    // choice.
    auto* caixa = new QButtonGroup(GroupBox1);
    for (QRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) caixa->addButton(r);
    l1->addWidget(ComboBox1);
    l1->addWidget(ComboBox2);
    l1->addWidget(Word_Search, 1);
    l1->addWidget(RadioMaiuscula);
    l1->addWidget(RadioMinuscula);
    l1->addWidget(RadioIdentico);
    gp->addLayout(l1);
    auto* l2 = new QHBoxLayout();
    DBLookupComboBox1 = new TDBLookupComboBox(GroupBox1);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setMinimumWidth(280);
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1->setListField("RAZAO_SOCIAL");
    CheckBox1 = new TCheckBox(GroupBox1, QString::fromUtf8("Período"));
    CheckBox1->setObjectName("CheckBox1");
    AdrockDateTimeEdit1 = new TDateEdit(GroupBox1);
    AdrockDateTimeEdit1->setObjectName("AdrockDateTimeEdit1");
    AdrockDateTimeEdit1->setFixedWidth(110);
    AdrockDateTimeEdit2 = new TDateEdit(GroupBox1);
    AdrockDateTimeEdit2->setObjectName("AdrockDateTimeEdit2");
    AdrockDateTimeEdit2->setFixedWidth(110);
    RadioButton1 = new QRadioButton("Vencimento", GroupBox1);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QString::fromUtf8("Emissão"), GroupBox1);
    RadioButton2->setObjectName("RadioButton2");
    auto* periodo = new QButtonGroup(GroupBox1);
    periodo->addButton(RadioButton1);
    periodo->addButton(RadioButton2);
    l2->addWidget(fw::label(GroupBox1, "Label3", "Empresa"));
    l2->addWidget(DBLookupComboBox1);
    l2->addSpacing(12);
    l2->addWidget(CheckBox1);
    l2->addWidget(AdrockDateTimeEdit1);
    l2->addWidget(AdrockDateTimeEdit2);
    l2->addWidget(RadioButton1);
    l2->addWidget(RadioButton2);
    l2->addStretch(1);
    gp->addLayout(l2);
    auto* l3 = new QHBoxLayout();
    CheckBox2 = new TCheckBox(GroupBox1, QString::fromUtf8("Todos os Títulos de Pastas Fechadas"));
    CheckBox2->setObjectName("CheckBox2");
    cbEspecie = new TCheckBox(GroupBox1, QString::fromUtf8("Espécie"));
    cbEspecie->setObjectName("cbEspecie");
    edEspecie = edit(GroupBox1, "edEspecie", 60);
    SpeedButton1 = botao(GroupBox1, "SpeedButton1", "...", 24);
    lbEspecie = rotulo(GroupBox1, "lbEspecie");
    B_Pesquisa = botao(GroupBox1, "B_Pesquisa", "&Pesquisar");
    SpeedButton2 = botao(GroupBox1, "SpeedButton2", "Pesquisar e &Incluir");
    b_seleciona = botao(GroupBox1, "b_seleciona", "Selecionar &Todos");
    l3->addWidget(CheckBox2);
    l3->addWidget(cbEspecie);
    l3->addWidget(edEspecie);
    l3->addWidget(SpeedButton1);
    l3->addWidget(lbEspecie);
    l3->addStretch(1);
    for (TSpeedButton* b : {B_Pesquisa, SpeedButton2, b_seleciona}) b->setAutoRaise(false);
    l3->addWidget(B_Pesquisa);
    l3->addWidget(SpeedButton2);
    l3->addWidget(b_seleciona);
    gp->addLayout(l3);
    v->addWidget(GroupBox1);

    // The two lists.
    auto* divisor = new QSplitter(Qt::Vertical, corpo);
    DBGrid1 = new TDBGrid(divisor);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_Titulo);
    // Whole rows are selected and several can be marked. The number of marked rows decides in
    // b_adicionaClick between the single path and the batch one.
    DBGrid1->setOptions((dgDefaultOptions & ~dgEditing) | dgRowSelect | dgMultiSelect | dgAlwaysShowSelection);
    DBGrid1->setReadOnly(true);
    auto* baixo = new QWidget(divisor);
    auto* vb = new QVBoxLayout(baixo);
    vb->setContentsMargins(0, 0, 0, 0);
    DBGrid2 = new TDBGrid(baixo);
    DBGrid2->setObjectName("DBGrid2");
    DBGrid2->setDataSource(DS_Instrucao);
    DBGrid2->setOptions((dgDefaultOptions & ~dgEditing) | dgRowSelect);
    DBGrid2->setReadOnly(true);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"SEQUENCIAL_TITULO_RECEBER", "Chave", 70}, {"NUMERO_TITULO", "Número", 110},
                   {"NUMERO_TITULO_BANCO", "No Título Banco", 110}, {"DATA_VENCIMENTO", "Vencimento", 90},
                   {"VALOR", "Valor", 100},     {"DESCRICAO_INSTRUCAO", "Instrução", 220},
                   {"COMPLEMENTO", "Complemento", 130}, {"OBSERVACAO", "Observação", 260}};
    for (const auto& c : colunas) {
        TColumn* col = DBGrid2->Columns.Add();
        col->setFieldName(c.campo);
        col->setTitleCaption(QString::fromUtf8(c.titulo));
        col->setWidth(c.largura);
    }
    vb->addWidget(DBGrid2, 1);
    auto* rodape = new QHBoxLayout();
    rodape->addStretch(1);
    rodape->addWidget(fw::label(baixo, "Label5", "Total"));
    Label6 = rotulo(baixo, "Label6", "0.00");
    Label6->setMinimumWidth(100);
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(Label6);
    vb->addLayout(rodape);
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 2);
    v->addWidget(divisor, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Adiciona1 = fw::menuItem(PopupMenu1, "Adiciona1", "&Adiciona", "Ins");
    Adiciona1->OnClick = [this](QObject*) {
        if (b_adiciona->isEnabled()) b_adiciona->Click();
    };
    ui::setPopupMenu(DBGrid1, PopupMenu1);
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    Remove1 = fw::menuItem(PopupMenu2, "Remove1", "&Remove", "Ctrl+Del");
    Remove1->OnClick = [this](QObject*) {
        if (b_remove->isEnabled()) b_remove->Click();
    };
    ui::setPopupMenu(DBGrid2, PopupMenu2);

    b_adiciona->OnClick = [this](QObject* s) { b_adicionaClick(s); };
    b_remove->OnClick = [this](QObject* s) { b_removeClick(s); };
    b_confirmar->OnClick = [this](QObject* s) { b_confirmarClick(s); };
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    b_seleciona->OnClick = [this](QObject* s) { b_selecionaClick(s); };
    b_instrucao->OnClick = [this](QObject* s) { b_instrucaoClick(s); };
    Edit_Instrucao->OnExit = [this](QObject* s) { Edit_InstrucaoExit(s); };
    b_especie->OnClick = [this](QObject* s) { b_especieClick(s); };
    Edit_Especie->OnExit = [this](QObject* s) { Edit_EspecieExit(s); };
    // Leaving the edit passes false and checks what was typed; the button passes true and opens
    // the look-up first. The account edit and its button below work the same way.
    EdtEmpresaLocal->OnExit = [this](QObject*) { pesquisarEmpresaLocal(false); };
    b_pesquisaEmpresaLocal->OnClick = [this](QObject*) { pesquisarEmpresaLocal(true); };
    EdtContaCorrente->OnExit = [this](QObject*) { selecionarContaCorrente(false); };
    b_pesquisaContaCorrente->OnClick = [this](QObject*) { selecionarContaCorrente(true); };
    CheckBox1->OnClick = [this](QObject* s) { CheckBox1Click(s); };
    CheckBox2->OnClick = [this](QObject* s) { CheckBox2Click(s); };
    cbEspecie->OnClick = [this](QObject* s) { cbEspecieClick(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    edEspecie->OnExit = [this](QObject* s) { edEspecieExit(s); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { ordenarPorColuna(c); };
    // F3 opens the look-up beside an edit when it is enabled.
    const auto f3 = [](ui::Control* e, TSpeedButton* b) {
        e->OnKeyDown = [b](QObject*, int& Key, Qt::KeyboardModifiers) {
            if (Key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    };
    f3(Edit_Instrucao, b_instrucao);
    f3(Edit_Especie, b_especie);
    f3(EdtEmpresaLocal, b_pesquisaEmpresaLocal);
    f3(EdtContaCorrente, b_pesquisaContaCorrente);
    f3(edEspecie, SpeedButton1);

    // The filters start hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{AdrockDateTimeEdit1, AdrockDateTimeEdit2, RadioButton1, RadioButton2,
                                                     cbEspecie, edEspecie, SpeedButton1, lbEspecie})
        w->setVisible(false);
    // The enabled state of Edit_Especie also carries meaning: Edit_InstrucaoExit turns it on for a
    // type that changes the species, and b_adicionaClick reads it to choose how rows are filled.
    // Changing it just for looks would change what is written.
    Edit_Especie->setEnabled(false);
    b_especie->setEnabled(false);
    resize(1100, 720);
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() {
    // Another instance may have been constructed since and taken the pointer over. If A is built,
    // then B, and A is destroyed, the pointer has to stay on B.
    if (F_Instrucao_Titulo == this) F_Instrucao_Titulo = nullptr;
}

hostdb::Session& TF_Instrucao_Titulo::sessao() { return *DataModule_Library->Database1->Handle(); }

void TF_Instrucao_Titulo::FormCreate(QObject* Sender) {
    TF_Single_Form::FormCreate(Sender);
    // The unfiltered text is kept twice: as the base used when neither period nor closed folders
    // is checked, and as the last search, so that adding a title before any search can still
    // rebuild the list.
    sql_anterior_titulo = sql_apos_pesquisa = Q_Titulo->SQL().Text();
    // Created once and reused for every add, so each use must reset the complement box;
    // preparaComplemento does that.
    F_Detalhe = TForm::Create<TF_Instrucao_Titulo_Detalhe>(this);
    Q_Empresa->Open();
    DBLookupComboBox1->setKeyValue(0);
    // limpaConta and preencheLinha use this object without testing it, so it must exist before any
    // code is typed.
    contaCorrenteSelecionada = std::make_unique<TContaCorrente>(sessao());
}

void TF_Instrucao_Titulo::FormDestroy(QObject* Sender) {
    if (F_Detalhe) F_Detalhe->Free();
    F_Detalhe = nullptr;
    TF_Single_Form::FormDestroy(Sender);
}

void TF_Instrucao_Titulo::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    filtro_pesquisar_incluir.clear();
    pnlContaCorrente->setVisible(false);
    // Key sets 0 and 5 start empty at each showing. SpeedButton2Click inserts the titles it finds
    // into set 0, and FormCloseQuery deletes titles from set 5.
    LimpaClausulaIn(0);
    LimpaClausulaIn(5);
    // In return mode InstrucoesDevolucao has already put the proposed instruction's description
    // here before the screen is shown.
    if (!devolucao) Lb_Instrucao->setCaption(kNenhum);
    Lb_Especie->setCaption(kNenhum);
    if (devolucao) {
        // The caller's text is kept as the base that b_confirmarClick extends after each
        // confirmation.
        sqlDevolucao_ = Q_Titulo->SQL().Text();
        if (!Q_Titulo->Active()) Q_Titulo->Open();
    } else {
        Q_Titulo->Close();
        Q_Titulo->ParamByName("empresa")->setValue(DBLookupComboBox1->KeyValue().isNull() ? QVariant(0)
                                                                                          : DBLookupComboBox1->KeyValue());
        Q_Titulo->Open();
    }
    QStringList campos;
    // The search columns come from the open query's fields, so this has to follow the opening
    // above.
    for (int i = 0; i < Q_Titulo->FieldCount(); ++i) campos << Q_Titulo->Fields(i)->FieldName();
    ComboBox1->setItems(campos);
    // The fifth column is preselected when there are more than four, otherwise the first.
    ComboBox1->setItemIndex(campos.size() > 4 ? 4 : 0);
    ComboBox2->setItemIndex(0);
    // Reopening brings the DUAL row back and the loop below deletes it, so the list starts with
    // its columns defined and no rows.
    Q_Instrucao->Close();
    Q_Instrucao->Open();
    while (!Q_Instrucao->IsEmpty()) Q_Instrucao->Delete();
    Q_Instrucao->FieldByName("VALOR")->setDisplayFormat(",0.00");
    if (TField* f = Q_Titulo->FindField("Valor")) f->setDisplayFormat(",0.00");
    b_remove->setEnabled(false);
    b_confirmar->setEnabled(false);
    Q_Parametro->Close();
    Q_Parametro->ParamByName("EMPRESA")->setValue(EmpresaAtual());
    Q_Parametro->Open();
    if (devolucao) {
        Q_Parametros_Financeiro->Close();
        Q_Parametros_Financeiro->ParamByName("EMPRESA")->setValue(EmpresaAtual());
        Q_Parametros_Financeiro->Open();
    }
}

// ---- search

QString TF_Instrucao_Titulo::Predicado(const QString& operador, const QString& valor) {
    // Takes the full condition and cuts off its beginning, leaving the operator and the value. The
    // length of the cut is measured from a rebuilt "WHERE", field and space, so it holds only
    // while CondicaoPesquisa begins its text in exactly that form.
    const lote::Condicao c = lote::CondicaoPesquisa(lote::CamposTitulo(), ComboBox1->Text(), operador, valor);
    return c.sql.mid(QString("WHERE " + fw::quotedField(ComboBox1->Text()) + ' ').size());
}

// The period comes first, then the closed folders, then the text saved at creation. The click
// handlers of the two boxes uncheck each other, so normally at most one of them applies.
QString TF_Instrucao_Titulo::textoBase() const {
    if (CheckBox1->Checked())
        return lote::SqlTitulos(RadioButton1->isChecked() ? lote::Periodo::Vencimento : lote::Periodo::Emissao);
    if (CheckBox2->Checked()) return lote::SqlPastasFechadas(cbEspecie->Checked());
    return sql_anterior_titulo;
}

lote::Condicao TF_Instrucao_Titulo::condicao() {
    QString valor = Word_Search->Text().trimmed();
    if (RadioMaiuscula->isChecked()) valor = valor.toUpper();
    if (RadioMinuscula->isChecked()) valor = valor.toLower();
    QStringList campos;
    for (int i = 0; i < Q_Titulo->FieldCount(); ++i) campos << Q_Titulo->Fields(i)->FieldName();
    // A titles query without fields falls back on the fixed list of column names, so a condition
    // can still be built.
    if (campos.isEmpty()) campos = lote::CamposTitulo();
    return lote::CondicaoPesquisa(campos, ComboBox1->Text(), ComboBox2->Text(), valor);
}

void TF_Instrucao_Titulo::B_PesquisaClick(QObject*) {
    if (devolucao) return;
    const lote::Condicao c = condicao();
    // Text and parameters are kept as a pair, because Montar_SQL_Titulo reuses both after every
    // add and remove. Replacing one without the other would leave values that do not belong to the
    // conditions.
    sql_apos_pesquisa = lote::SqlPesquisa(textoBase(), c.sql);
    parametrosPesquisa_ = c.params;
    Montar_SQL_Titulo();
}

// Keys of the titles already in the list, in list order; a closed list gives none. It reads the
// rows of Q_Instrucao, so a new row has to be posted before this is called.
std::vector<qint64> TF_Instrucao_Titulo::chavesListadas() {
    std::vector<qint64> r;
    if (!Q_Instrucao->Active()) return r;
    fw::CursorParado parado(Q_Instrucao);
    for (Q_Instrucao->First(); !Q_Instrucao->Eof(); Q_Instrucao->Next())
        r.push_back(Q_Instrucao->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value().toLongLong());
    return r;
}

// Binds the screen's filters by looking for each parameter, since the texts differ in which ones
// they have. data_final is fetched without a test once data_inicial was found, so a text must have
// both or neither. The values in extra come last and win over a filter of the same name.
void TF_Instrucao_Titulo::parametros(TQuery* q, const hostdb::Params& extra) {
    if (TParam* p = q->Params().FindParam("empresa"))
        p->setValue(DBLookupComboBox1->KeyValue().isNull() ? QVariant(0) : DBLookupComboBox1->KeyValue());
    if (CheckBox1->Checked() && q->Params().FindParam("data_inicial")) {
        q->ParamByName("data_inicial")->setValue(QDateTime(AdrockDateTimeEdit1->Date(), QTime(0, 0)));
        q->ParamByName("data_final")->setValue(QDateTime(AdrockDateTimeEdit2->Date(), QTime(0, 0)));
    }
    if (cbEspecie->Checked())
        if (TParam* p = q->Params().FindParam("CODIGO_ESPECIE")) p->setValue(edEspecie->Text().trimmed());
    for (const auto& [nome, valor] : extra)
        if (TParam* p = q->Params().FindParam(nome)) p->setValue(valor);
}

// The order matters: the text is set while the query is closed, its parameters are bound after
// that, and the display format is given again because it belongs to the fields of the opened
// result.
void TF_Instrucao_Titulo::abreTitulos(const QString& sql, const hostdb::Params& extra) {
    Q_Titulo->Close();
    Q_Titulo->SQL().setText(sql);
    parametros(Q_Titulo, extra);
    Q_Titulo->Open();
    if (TField* f = Q_Titulo->FindField("Valor")) f->setDisplayFormat(",0.00");
}

// Runs the last search again without the titles already listed. It does nothing in return mode, so
// the add and remove code can call it in both modes.
void TF_Instrucao_Titulo::Montar_SQL_Titulo() {
    if (devolucao) return;
    abreTitulos(lote::SqlSemListados(sql_apos_pesquisa, chavesListadas()), parametrosPesquisa_);
}

void TF_Instrucao_Titulo::SpeedButton2Click(QObject*) {
    if (devolucao) return;
    const QString base = textoBase();
    const lote::Condicao c = condicao();
    sql_apos_pesquisa.clear();
    // Two texts are in play. The first finds the matches and runs once in Q_Auxiliar to put their
    // keys into set 0; the second, built by SqlReunidos, becomes the text of the visible list. Set
    // 0 is not cleared here, so the keys of several such searches add up until the screen is shown
    // again.
    sql_apos_pesquisa2 = lote::SqlPesquisa(base, c.sql);
    filtro_pesquisar_incluir = c.sql;
    sql_apos_pesquisa = lote::SqlReunidos(base);
    // The search's values go to Q_Auxiliar directly, so the text kept for the visible list starts
    // without any of them.
    parametrosPesquisa_.clear();

    Q_Auxiliar->Close();
    Q_Auxiliar->SQL().setText(lote::SqlSemListados(sql_apos_pesquisa2, chavesListadas()));
    parametros(Q_Auxiliar, c.params);
    Q_Auxiliar->Open();
    const bool achou = !Q_Auxiliar->IsEmpty();
    for (; !Q_Auxiliar->Eof(); Q_Auxiliar->Next())
        InsereClausulaIn(0, Q_Auxiliar->FieldByName("Chave")->Value().toDouble());
    Q_Auxiliar->Close();
    Montar_SQL_Titulo();
    // Clicked after the list was reopened, so the add works on the new rows and goes through the
    // same checks and dialog as a manual one. Without a match nothing is added.
    if (achou) b_adiciona->Click();
}

void TF_Instrucao_Titulo::b_selecionaClick(QObject*) {
    if (!Q_Titulo->Active()) return;
    Q_Titulo->DisableControls();
    // The selection marks the current row, so the cursor has to visit each one. Controls are
    // disabled meanwhile to keep the grid from following every step.
    for (Q_Titulo->First(); !Q_Titulo->Eof(); Q_Titulo->Next()) DBGrid1->SelectedRows.setCurrentRowSelected(true);
    Q_Titulo->First();
    Q_Titulo->EnableControls();
}

void TF_Instrucao_Titulo::ordenarPorColuna(TColumn* Column) {
    if (!Column || !Q_Titulo->Active()) return;
    ui::Hourglass ampulheta;
    QString sql = Q_Titulo->SQL().Text();
    // The first click wraps the text T as SELECT * FROM (T) X, then adds the marker and the order.
    // A second click finds the marker, cuts there and adds the new order, so the wrapping does not
    // pile up. sql_apos_pesquisa is left alone, which means that the next rebuild of the list
    // drops the sort.
    const qsizetype marca = sql.indexOf(kOrdemT);
    if (marca >= 0)
        sql = sql.left(marca);
    else
        sql = "SELECT * FROM (" + sql + ") X\n";
    const hostdb::Params extra = parametrosPesquisa_;
    abreTitulos(sql + kOrdemT + "\nORDER BY " + fw::quotedField(Column->FieldName()), extra);
}

// ---- filters

void TF_Instrucao_Titulo::CheckBox1Click(QObject*) {
    const bool on = CheckBox1->Checked();
    for (QWidget* w : std::initializer_list<QWidget*>{AdrockDateTimeEdit1, AdrockDateTimeEdit2, RadioButton1, RadioButton2})
        w->setVisible(on);
    // Each time the box is checked both dates start at today, and the closed folders filter is
    // switched off, since textoBase uses one of the two.
    if (on) {
        AdrockDateTimeEdit1->setDate(hostdb::clock::today());
        AdrockDateTimeEdit2->setDate(hostdb::clock::today());
        CheckBox2->setChecked(false);
    }
}

void TF_Instrucao_Titulo::CheckBox2Click(QObject*) {
    const bool on = CheckBox2->Checked();
    for (QWidget* w : std::initializer_list<QWidget*>{cbEspecie, edEspecie, SpeedButton1, lbEspecie}) w->setVisible(on);
    if (on) {
        cbEspecie->setChecked(false);
        CheckBox1->setChecked(false);
    } else {
        cbEspecie->setChecked(false);
    }
    // Called directly so that the species edit and its button are set even when cbEspecie was
    // already unchecked and changes nothing by itself.
    cbEspecieClick(cbEspecie);
}

void TF_Instrucao_Titulo::cbEspecieClick(QObject*) {
    const bool on = cbEspecie->Checked();
    edEspecie->setEnabled(on);
    SpeedButton1->setEnabled(on);
    edEspecie->setColor(on ? clWindow : clBtnFace);
    if (on) foca(edEspecie);
}

void TF_Instrucao_Titulo::SpeedButton1Click(QObject*) {
    if (!SpeedButton1->isEnabled()) return;
    F_PesquisaGlobal->Query->SQL().setText(QString::fromUtf8(
        "SELECT /*PRG #7140*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM KARVO_FIN.especie_titulo "
        " ORDER BY 1"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull()) return;
    edEspecie->setText(v.toString());
    // Setting the text does not leave the edit, so the exit handler is called to fetch the
    // description.
    edEspecieExit(edEspecie);
}

void TF_Instrucao_Titulo::edEspecieExit(QObject*) {
    lbEspecie->setCaption(
        BuscaCampo("KARVO_FIN.especie_titulo", "descricao", "codigo_especie", {}, edEspecie->Text().trimmed()).toString());
}

// ---- the instruction and the species

void TF_Instrucao_Titulo::b_instrucaoClick(QObject*) {
    QString sql = QString::fromUtf8(
        "SELECT /*PRG #7140*/ UPPER(DESCRICAO) \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\" "
        "  FROM KARVO_FIN.Instrucao_Cobranca "
        " WHERE KARVO_FIN.pkg_instrucao_cobranca.permissao_usuario(CODIGO_INSTRUCAO_COBRANCA) = 1");
    Q_Parametro->First();
    // The company's parameter caps the codes on offer: a value of 50 adds a condition of at most
    // 50. No row or a null adds no condition, so every permitted instruction is listed.
    const QVariant limite = Q_Parametro->IsEmpty() ? QVariant() : Q_Parametro->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->Value();
    if (!limite.isNull()) sql += QStringLiteral(" AND CODIGO_INSTRUCAO_COBRANCA <= %1").arg(qint64(limite.toDouble()));
    // The 2 names the returned column, the code; the species look-up has its code first and passes
    // 1.
    const QVariant v = F_PesquisaGlobal2->Open(sql, 2, 1, 0, pgWordSearch);
    if (v.isNull()) return;
    Edit_Instrucao->setText(v.toString());
    Edit_InstrucaoExit(Edit_Instrucao);
}

// Empties species, company and account together and hides the panel. Hiding it counts too: while
// it is hidden the title queries bind company 0 and new rows get a null account.
void TF_Instrucao_Titulo::limpaConta() {
    for (TEdit* e : {Edit_Especie, EdtEmpresaLocal, EdtContaCorrente}) e->setText({});
    for (TLabel* l : {Lb_Especie, lblDescricaoEmpresaLocal, lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia})
        l->setCaption({});
    contaCorrenteSelecionada->limpaDados();
    pnlContaCorrente->setVisible(false);
}

// Returns only a type that exists and that the user may use. Every other case shows its message
// and ends in Abort, so callers need no test of their own but must not have left work half done
// before the call.
receivables::TipoInstrucao TF_Instrucao_Titulo::leInstrucao(const QString& codigo) {
    hostdb::Session& s = sessao();
    receivables::TipoInstrucao t;
    if (!codigo.isEmpty()) {
        // Called for its exception: text that is not a number stops here before the type is
        // queried, and the result is not needed. An empty code skips both calls and is refused
        // below as invalid.
        inteiro(codigo);
        t = receivables::LeTipoInstrucao(s, codigo, false);
    }
    if (!t.existe) {
        MessageDlg(QString::fromUtf8("Instrução cobrança inválida !"), mtError, mbOK);
        foca(Edit_Instrucao);
        Abort();
    }
    if (!t.permitido) {
        MessageDlg(receivables::MensagemSemPermissao(s, t.descricao), mtInformation, mbOK);
        Abort();
    }
    return t;
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit(QObject*) {
    const QString codigo = Edit_Instrucao->Text().trimmed();
    // Reset before the check, because leInstrucao may abort; a refused code then does not keep the
    // description of the previous one.
    Lb_Instrucao->setCaption(kNenhum);
    if (codigo.isEmpty()) return;
    const receivables::TipoInstrucao t = leInstrucao(codigo);
    Lb_Instrucao->setCaption(t.descricao);
    // Type "I" changes the species, so it opens the species box and moves there. Any other type
    // closes it and clears species and account, so that values from an earlier choice do not reach
    // the rows.
    if (t.campoModificacao != "I") {
        Edit_Especie->setEnabled(false);
        b_especie->setEnabled(false);
        limpaConta();
        foca(ComboBox1);
    } else {
        Edit_Especie->setEnabled(true);
        b_especie->setEnabled(true);
        foca(Edit_Especie);
    }
}

void TF_Instrucao_Titulo::b_especieClick(QObject*) {
    const QVariant v = F_PesquisaGlobal2->Open(
        QString::fromUtf8("SELECT /*PRG #7140*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" "
                          "  FROM KARVO_FIN.ESPECIE_COBRANCA"),
        1, 2, 0, pgWordSearch);
    if (v.isNull()) return;
    Edit_Especie->setText(v.toString());
    Edit_EspecieExit(Edit_Especie);
}

// Checks the species and decides from it whether an account is needed. A blank box is refused with
// Abort. In return mode the species can also change the proposed instruction code.
void TF_Instrucao_Titulo::Edit_EspecieExit(QObject*) {
    const QString especie = Edit_Especie->Text().trimmed();
    if (especie.isEmpty()) {
        MessageDlg(QString::fromUtf8("É necessário selecionar uma Espécie Cobrança!"), mtWarning, mbOK);
        Abort();
    }
    const qint64 id = inteiro(especie);
    hostdb::Session& s = sessao();
    auto q = s.prepare(QStringLiteral("SELECT DESCRICAO, TIPO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E"));
    q->bind("E", id);
    q->execute();
    const bool existe = q->next();
    // The account panel belongs to species of type "CO". An unknown species hides it and leaves
    // the description empty.
    pnlContaCorrente->setVisible(existe && q->value(1).toString() == "CO");
    Lb_Especie->setCaption(existe ? q->value(0).toString() : QString());
    if (!devolucao) return;
    // There are three outcomes: no result leaves the instruction as it is, a result holding null
    // empties the code, and a number replaces it.
    if (const auto codigo = lote::CodigoDevolucao(s, contextoDevolucao, id)) {
        Edit_Instrucao->setText(codigo->isNull() ? QString() : QString::number(codigo->toLongLong()));
        Lb_Instrucao->setCaption(BuscaCampo("KARVO_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", {},
                                            Edit_Instrucao->Text())
                                     .toString());
    }
}

// ---- the account

void TF_Instrucao_Titulo::pesquisarEmpresaLocal(bool pesquisar) {
    const QString lista = QString::fromUtf8(
        "SELECT /*PRG #7140*/ CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM KARVO_FIS.empresa "
        " ORDER BY CODIGO_EMPRESA");
    // A cancelled look-up keeps the text already typed, which then goes through the same check as
    // when the edit is left.
    if (pesquisar && b_pesquisaEmpresaLocal->isEnabled()) {
        const QVariant v = F_PesquisaGlobal2->Open(lista, 1, 2, 0, pgWordSearch);
        if (!v.isNull()) EdtEmpresaLocal->setText(v.toString());
    }
    if (EdtEmpresaLocal->Text().trimmed().isEmpty()) return;
    const QVariant nome =
        BuscaCampo("KARVO_FIS.empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, inteiro(EdtEmpresaLocal->Text()));
    if (nome.isNull()) {
        aviso(QString::fromUtf8("Empresa Local não cadastrada!"));
        lblDescricaoEmpresaLocal->setCaption({});
        foca(EdtEmpresaLocal);
        return;
    }
    lblDescricaoEmpresaLocal->setCaption(nome.toString());
    // The local company is bound when the titles are opened, so the search has to run again to
    // take it into account.
    B_Pesquisa->Click();
}

// Finds the account for the species and company and loads it, returning true when one is loaded.
// b_adicionaClick uses the answer as a gate before it adds rows. With pesquisar false the typed
// number is looked up, and a list appears when it fits several accounts.
bool TF_Instrucao_Titulo::selecionarContaCorrente(bool pesquisar) {
    hostdb::Session& s = sessao();
    const bool consulta = pesquisar && b_pesquisaContaCorrente->isEnabled();
    const QString especie = Edit_Especie->Text().trimmed();
    const QString empresa = EdtEmpresaLocal->Text().trimmed();
    const QString numero = EdtContaCorrente->Text().trimmed();
    const QString naoCadastrada =
        QString::fromUtf8("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
    // A refusal with its icon and the control that takes the focus.
    const auto recusa = [&](const QString& m) {
        // Compared as text, so naoCadastrada has to equal the message from SelecionaConta letter
        // for letter. The same goes for the beginnings tested below, which choose the icon and the
        // control to focus.
        if (m == naoCadastrada)
            for (TLabel* l : {lblDescricaoContaCorrente, lblDescricaoBanco, lblDescricaoAgencia}) l->setCaption({});
        aviso(m, m.startsWith("Informe a Empresa") ? MB_ICONINFORMATION : MB_ICONWARNING);
        if (m.startsWith(QString::fromUtf8("Informe a Epécie"))) foca(Edit_Especie);
        if (m.startsWith("Conta Corrente")) foca(EdtContaCorrente);
        return false;
    };
    // The look-up over the accounts of the species' bank and the company.
    const auto escolhe = [&]() {
        F_PesquisaGlobal->Query->SQL().setText(QString::fromUtf8(lote::kContasEspecie));
        F_PesquisaGlobal->Query->ParamByName("BANCO")->setValue(
            BuscaCampo("KARVO_FIN.ESPECIE_COBRANCA", "CODIGO_BANCO", "ID_ESPECIE_COBRANCA", {}, inteiro(especie)));
        F_PesquisaGlobal->Query->ParamByName("EMPRESA")->setValue(inteiro(empresa));
        // Column 7 of the accounts query is returned, which the caller uses as the account's key.
        // A cancelled look-up gives 0.
        F_PesquisaGlobal->ResultField = 7;
        F_PesquisaGlobal->WordSearch = false;
        const QVariant v = F_PesquisaGlobal->Open();
        return v.isNull() ? 0.0 : v.toDouble();
    };
    double chave = 0;
    if (!consulta) {
        const lote::Conta c = lote::SelecionaConta(s, especie, empresa, numero);
        if (!c.mensagem.isEmpty()) return recusa(c.mensagem);
        chave = c.varias ? escolhe() : c.chave;
    } else {
        // The species, its bank and the company are checked before the look-up.
        const lote::Conta c = lote::SelecionaConta(s, especie, empresa, QStringLiteral("0"));
        // The account number "0" is passed just to have species, bank and company checked, so the
        // answer that no such account exists is expected and ignored here.
        if (!c.mensagem.isEmpty() && c.mensagem != naoCadastrada) return recusa(c.mensagem);
        chave = escolhe();
        // Confirms the choice against the same bank and company. A key of 0, from a cancelled
        // look-up, matches all of their accounts.
        auto q = s.prepare("SELECT \"Chave\" FROM (" + QString::fromUtf8(lote::kContasEspecie) +
                           ") WHERE (\"Chave\" = :CHAVE OR :CHAVE = 0)");
        q->bind("BANCO", BuscaCampo("KARVO_FIN.ESPECIE_COBRANCA", "CODIGO_BANCO", "ID_ESPECIE_COBRANCA", {}, inteiro(especie)));
        q->bind("EMPRESA", inteiro(empresa));
        q->bind("CHAVE", chave);
        q->execute();
        int n = 0;
        double unica = 0;
        while (q->next())
            if (n++ == 0) unica = q->value(0).toDouble();
        // None is refused, exactly one is taken, and several open the look-up again. So cancelling
        // when a single account exists still loads that account, while cancelling among three
        // shows the list a second time.
        if (n == 0) return recusa(naoCadastrada);
        chave = n == 1 ? unica : escolhe();
    }
    contaCorrenteSelecionada->carregaDados(chave);
    // Catches a key that was not found, which cleared the fields, and a cancelled choice with key
    // 0.
    if (contaCorrenteSelecionada->getSequencialContaCorrente() <= 0) return false;
    const TContaCorrente& c = *contaCorrenteSelecionada;
    lblDescricaoContaCorrente->setCaption(c.descricaoConta);
    lblDescricaoBanco->setCaption(QString::number(qint64(c.codigoBanco)) + " - " + c.nomeBanco);
    lblDescricaoAgencia->setCaption(c.codigoAgencia + " - " + c.nomeAgencia);
    // The edit shows the account's number and not its key, since the number is what the next check
    // of this edit looks up.
    EdtContaCorrente->setText(QString::number(qint64(c.numeroConta)));
    return true;
}

// ---- adding and removing rows

int TF_Instrucao_Titulo::titulosSelecionados() const { return DBGrid1->SelectedRows.Count(); }

// Sets the complement field and the dialog's box for the type and writes the starting value. It
// needs a row being inserted, so it is called right after each Append. Masks and locks of the
// previous type are lifted first, as the dialog is reused.
void TF_Instrucao_Titulo::preparaComplemento(bool temComplemento, const QString& tipo) {
    TField* complemento = Q_Instrucao->FieldByName("COMPLEMENTO");
    complemento->setEditMask({});
    F_Detalhe->DBEdit1->setInputMask({});
    complemento->setReadOnly(false);
    F_Detalhe->DBEdit1->setReadOnly(false);
    if (temComplemento) {
        F_Detalhe->DBEdit1->setEnabled(true);
        F_Detalhe->DBEdit1->setColor(clWindow);
        if (tipo == "D") {
            complemento->setEditMask("99/99/0000");
            F_Detalhe->DBEdit1->setInputMask("99/99/9999;_");
        } else if (tipo == "V") {
            // Written before the field is locked on the next line.
            complemento->setValue(".");
            complemento->setReadOnly(true);
            F_Detalhe->DBEdit1->setReadOnly(true);
        }
    } else {
        complemento->setValue(".");
        F_Detalhe->DBEdit1->setEnabled(false);
        F_Detalhe->DBEdit1->setColor(clMenu);
    }
    if (devolucao) {
        // In return mode the complement is worked out from the amounts of the current title and
        // replaces whatever the type set above. The lock is lifted for this write and then put
        // back as it was.
        const double valor = Q_Titulo->FieldByName("Valor")->Value().toDouble();
        const double abatimento = Q_Titulo->FieldByName("ABATIMENTO")->Value().toDouble();
        const double aberto = Q_Titulo->FieldByName("VALOR_ABERTO")->Value().toDouble();
        const bool ro = complemento->ReadOnly();
        complemento->setReadOnly(false);
        complemento->setValue(lote::ComplementoDevolucao(contextoDevolucao, valor, abatimento, aberto));
        complemento->setReadOnly(ro);
    }
}

// Copies the current row of Q_Titulo into the instruction row being inserted, so both cursors must
// be in place before the call. An invalid data, complement or observacao means "leave the field
// alone", which lets the single path keep what the dialog's controls hold.
void TF_Instrucao_Titulo::preencheLinha(const QVariant& data, const QVariant& complemento, const QVariant& observacao,
                                        bool especie) {
    TDataSet* i = Q_Instrucao;
    i->FieldByName("SEQUENCIAL_TITULO_RECEBER")->setValue(Q_Titulo->FieldByName("Chave")->Value());
    i->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->setValue(inteiro(Edit_Instrucao->Text()));
    i->FieldByName("DESCRICAO_INSTRUCAO")->setValue(Lb_Instrucao->Caption());
    // Null unless the species is being changed, so a leftover text in the box is not stored.
    i->FieldByName("ID_ESPECIE_COBRANCA")->setValue(especie ? QVariant(inteiro(Edit_Especie->Text())) : QVariant());
    i->FieldByName("NUMERO_TITULO")->setValue(Q_Titulo->FieldByName("Numero")->Value());
    i->FieldByName("NUMERO_TITULO_BANCO")->setValue(Q_Titulo->FieldByName("NUMERO_TITULO_BANCO")->Value());
    i->FieldByName("DATA_VENCIMENTO")->setValue(Q_Titulo->FieldByName("Vencimento")->Value());
    i->FieldByName("VALOR")->setValue(Q_Titulo->FieldByName("Valor")->Value());
    i->FieldByName("FAVORECIDO")->setValue(Q_Titulo->FieldByName("Favorecido")->Value());
    // A hidden account panel stores null, even if an account was loaded earlier.
    i->FieldByName("SEQUENCIAL_CONTA_CORRENTE")
        ->setValue(pnlContaCorrente->isVisibleTo(this) ? QVariant(contaCorrenteSelecionada->getSequencialContaCorrente())
                                                       : QVariant());
    if (data.isValid()) i->FieldByName("DATA")->setValue(data);
    TField* c = i->FieldByName("COMPLEMENTO");
    if (complemento.isValid()) {
        // A "V" type has the field locked by now, so the lock is lifted for the write and
        // restored.
        const bool ro = c->ReadOnly();
        c->setReadOnly(false);
        c->setValue(complemento);
        c->setReadOnly(ro);
    }
    if (observacao.isValid()) i->FieldByName("OBSERVACAO")->setValue(observacao);
}

void TF_Instrucao_Titulo::atualizaBotoes() {
    Label6->setCaption(QString::number(valor_total, 'f', 2));
    // Removing and confirming both depend on the list having at least one row.
    b_remove->setEnabled(Q_Instrucao->Active() && !Q_Instrucao->IsEmpty());
    b_confirmar->setEnabled(b_remove->isEnabled());
}

// Adds the selected titles to the list, or the current one when fewer than two are marked. A
// species change fills the rows without asking; other types open the dialog once.
void TF_Instrucao_Titulo::b_adicionaClick(QObject*) {
    if (!Q_Titulo->Active() || Q_Titulo->IsEmpty()) return;
    // The account and the type are checked before Append, because a refusal leaves this method by
    // return or Abort and would otherwise leave an open insert behind.
    if (pnlContaCorrente->isVisibleTo(this) && !selecionarContaCorrente(false)) return;
    const receivables::TipoInstrucao t = leInstrucao(Edit_Instrucao->Text().trimmed());
    tipoComplemento_ = t.tipoComplemento;
    const bool trocaEspecie = Edit_Especie->isEnabled();
    const QDateTime hoje(hostdb::clock::today(), QTime(0, 0));
    const QString textoEspecie = Edit_Especie->Text().trimmed();

    Q_Instrucao->Append();
    preparaComplemento(t.complemento, t.tipoComplemento);
    if (titulosSelecionados() < 2) {
        if (trocaEspecie) {
            // For species 12 the row gets ID_ESPECIE_COBRANCA 12, the complement "12" and the
            // observation ".", with no dialog.
            preencheLinha(hoje, textoEspecie, QStringLiteral("."), true);
            Q_Instrucao->Post();
        } else {
            // Filled before the dialog opens and without complement or observation, because the
            // dialog edits those two directly in this same row.
            preencheLinha(hoje, {}, {}, false);
            if (F_Detalhe->ShowModal() != mrOk) {
                Q_Instrucao->Cancel();
                atualizaBotoes();
                return;
            }
            Q_Instrucao->Post();
        }
        // Added after Post and before the titles are reopened; the amount is the one copied into
        // the row. The row has to be posted by now so that the rebuilt search can leave its title
        // out.
        valor_total += Q_Instrucao->FieldByName("VALOR")->Value().toDouble();
        Montar_SQL_Titulo();
        atualizaBotoes();
        return;
    }

    // Several titles: one dialog, its answers copied to every selected title.
    Q_Instrucao->FieldByName("DATA")->setValue(hoje);
    // These defaults serve a species change, which skips the dialog; otherwise the dialog's
    // answers replace all three.
    QVariant data = hoje, complemento = textoEspecie, observacao = QStringLiteral(".");
    if (!trocaEspecie) {
        if (F_Detalhe->ShowModal() != mrOk) {
            Q_Instrucao->Cancel();
            Montar_SQL_Titulo();
            atualizaBotoes();
            return;
        }
        // Read while the row used for the dialog is still open, since the loop below posts it for
        // the first title and appends others.
        data = Q_Instrucao->FieldByName("DATA")->Value();
        complemento = Q_Instrucao->FieldByName("COMPLEMENTO")->Value();
        observacao = F_Detalhe->DBMemo1->Text();
    }
    // The selected rows, walked in their list order.
    std::vector<TBookmark> marcados;
    // The bookmarks are copied out first, so the loop does not depend on the grid's selection
    // while it moves the cursor of Q_Titulo.
    for (int k = 0; k < DBGrid1->SelectedRows.Count(); ++k) marcados.push_back(DBGrid1->SelectedRows.Items(k));
    Q_Titulo->DisableControls();
    try {
        for (TBookmark b : marcados) {
            // On entering each pass an insert is already open: the pass fills it, posts it and
            // opens the next. Three titles give one Append before the loop, three posts and three
            // appends, and the Cancel after the loop drops the last blank row, leaving three.
            Q_Titulo->GotoBookmark(b);
            preencheLinha(data, complemento, observacao, trocaEspecie);
            Q_Instrucao->Post();
            valor_total += Q_Instrucao->FieldByName("VALOR")->Value().toDouble();
            Q_Instrucao->Append();
            preparaComplemento(t.complemento, t.tipoComplemento);
        }
        Q_Instrucao->Cancel();
    } catch (...) {
        // The open insert is dropped and the controls come back before the error goes on. Rows
        // posted before the failure stay in the list and in valor_total.
        if (Q_Instrucao->State() == dsInsert) Q_Instrucao->Cancel();
        Q_Titulo->EnableControls();
        throw;
    }
    Q_Titulo->EnableControls();
    Montar_SQL_Titulo();
    atualizaBotoes();
}

void TF_Instrucao_Titulo::b_removeClick(QObject*) {
    if (Q_Instrucao->IsEmpty()) return;
    // The amount is taken off before Delete, while the row is still the current one.
    valor_total -= Q_Instrucao->FieldByName("VALOR")->Value().toDouble();
    // Repeated adding and subtracting of decimals can leave a tiny remainder. Anything under half
    // a cent becomes zero, so an emptied list shows 0.00 and not -0.00.
    if (std::abs(valor_total) < 0.005) valor_total = 0;
    Q_Instrucao->Delete();
    // Must follow the Delete: the title is then no longer among the listed keys and can appear in
    // the search again.
    Montar_SQL_Titulo();
    atualizaBotoes();
}

// ---- confirming and closing

void TF_Instrucao_Titulo::b_confirmarClick(QObject*) {
    std::vector<lote::LinhaInstrucao> linhas;
    {
        // The block ends the cursor guard before Atualiza_Dados closes the dataset it works on.
        fw::CursorParado parado(Q_Instrucao);
        for (Q_Instrucao->First(); !Q_Instrucao->Eof(); Q_Instrucao->Next()) {
            const auto f = [&](const char* n) { return Q_Instrucao->FieldByName(n)->Value(); };
            lote::LinhaInstrucao l;
            l.titulo = f("SEQUENCIAL_TITULO_RECEBER").toLongLong();
            l.codigo = f("CODIGO_INSTRUCAO_COBRANCA");
            l.data = f("DATA").toDateTime().date();
            l.complemento = f("COMPLEMENTO").toString();
            l.observacao = f("OBSERVACAO").toString();
            l.especie = f("ID_ESPECIE_COBRANCA");
            // A null account becomes 0, the value TContaCorrente also uses for none. The species
            // above stays a variant and keeps its null.
            l.conta = f("SEQUENCIAL_CONTA_CORRENTE").toDouble();
            l.valor = f("VALOR").toDouble();
            linhas.push_back(l);
        }
    }
    hostdb::Session& s = sessao();
    // An error thrown by either call leaves this method before Atualiza_Dados, so the rows stay in
    // the list.
    if (!devolucao) {
        lote::Confirma(s, linhas);
    } else {
        const std::vector<qint64> novas = lote::ConfirmaDevolucao(s, linhas, contextoDevolucao);
        // Keys add up over several confirmations in the same opening, so FormCloseQuery can take
        // all of them back.
        confirmadas_.insert(confirmadas_.end(), novas.begin(), novas.end());
    }
    Atualiza_Dados();
    if (devolucao) {
        // The condition is added to the text saved by FormShow and not to the query's current one,
        // because a column sort may have ended that one with an ORDER BY. The list is reopened
        // here since Montar_SQL_Titulo does nothing in return mode.
        sqlDevolucao_ += "\n" + QString::fromUtf8(lote::kSemInstruidosDevolucao);
        Q_Titulo->Close();
        Q_Titulo->SQL().setText(sqlDevolucao_);
        Q_Titulo->Open();
    }
    MessageDlg(QString::fromUtf8("Operação confirmada !"), mtInformation, mbOK);
}

// Empties the list and returns the inputs to their starting state. In return mode the instruction
// code and its description stay, so the next titles can be added with the same one.
void TF_Instrucao_Titulo::Atualiza_Dados() {
    Q_Instrucao->CancelUpdates();
    Q_Instrucao->Close();
    Q_Instrucao->Open();
    while (!Q_Instrucao->IsEmpty()) Q_Instrucao->Delete();
    if (!devolucao) {
        Edit_Instrucao->setText({});
        Lb_Instrucao->setCaption(kNenhum);
    }
    limpaConta();
    // Comes after limpaConta, which leaves this label blank.
    Lb_Especie->setCaption(kNenhum);
    Edit_Especie->setEnabled(false);
    b_especie->setEnabled(false);
    valor_total = 0;
    atualizaBotoes();
    b_confirmar->setEnabled(false);
    b_remove->setEnabled(false);
    if (!devolucao) foca(Edit_Instrucao);
}

// In return mode, asks before closing when VerificaFechamento has a question. Without one, or on
// "Yes", CanClose is left as it came and the confirmed instructions stay.
void TF_Instrucao_Titulo::FormCloseQuery(QObject*, bool& CanClose) {
    if (!devolucao) return;
    hostdb::Session& s = sessao();
    const auto pergunta = lote::VerificaFechamento(s, contextoDevolucao);
    if (!pergunta) return;
    if (MessageDlg(*pergunta, mtInformation, mbYesNo) == mrYes) return;
    // "No": this opening's instructions go, and their titles come back to the list.
    std::vector<qint64> titulos;
    // The titles are read before the instructions are deleted, because the instruction row is
    // where the title's key is found.
    for (qint64 k : confirmadas_)
        titulos.push_back(s.scalar(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.INSTRUCAO_TITULO "
                                                  "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :K"),
                                   {{"K", k}})
                               .toLongLong());
    lote::ExcluiInstrucoes(s, confirmadas_);
    confirmadas_.clear();
    for (qint64 t : titulos)
        s.execute(QStringLiteral("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO = :T"), {{"T", t}});
    // Reopened after the keys left set 5, so the titles can be listed again, and the screen stays
    // open for the user to go on.
    Q_Titulo->Close();
    Q_Titulo->Open();
    CanClose = false;
}

namespace receivables {

void InstrucoesDevolucao(QWidget* owner, const lote::ContextoDevolucao& d) {
    TF_Instrucao_Titulo* f = TForm::Create<TF_Instrucao_Titulo>(owner);
    // Frees the screen however this function ends, including by an exception from a query or from
    // the screen itself.
    struct Libera {
        TF_Instrucao_Titulo* f;
        ~Libera() { f->Free(); }
    } libera{f};
    // Set before the screen is shown, because FormShow reads the flag to keep this query and the
    // proposed code instead of starting a normal search.
    f->devolucao = true;
    f->contextoDevolucao = d;
    f->Q_Titulo->SQL().setText(lote::SqlTitulosPedido());
    f->Q_Titulo->ParamByName("SEQUENCIAL_PEDIDO")->setValue(d.sequencialPedido);
    f->Q_Titulo->Open();
    for (QWidget* w : std::initializer_list<QWidget*>{f->ComboBox1, f->ComboBox2, f->CheckBox1, f->DBLookupComboBox1,
                                                     f->B_Pesquisa, f->b_seleciona})
        w->setEnabled(false);
    // The code the kind proposes: a classification (or a return with weight
    // loss) keeps its own, another sale's abatement too, else the extent's.
    auto p = DataModule_Library->Database1->Handle()->prepare(QStringLiteral(
        "SELECT CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, CLASSIFICACAO_SEM_ENVIO, "
        "DEVOLUCAO_OUTRA_VENDA_S_ENVIO FROM KARVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA"));
    p->execute();
    QVariant codigo;
    if (p->next()) {
        // Kind 0 with a full return and no weight loss takes column 1, the full code; a partial
        // one takes column 0. Kind 6 takes column 2 whatever the extent, and kind 8 takes column
        // 3. Other kinds leave the code null.
        if (d.tipo == 6 || (d.tipo == 0 && d.quebraPeso))
            codigo = p->value(2);
        else if (d.tipo == 8)
            codigo = p->value(3);
        else if (d.tipo == 0 || d.tipo == 1)
            codigo = p->value(d.integral ? 1 : 0);
    }
    // With no parameter row, or a null in the chosen column, the box stays empty and
    // b_adicionaClick refuses to add until a code is entered.
    if (!codigo.isNull()) {
        f->Edit_Instrucao->setText(QString::number(codigo.toLongLong()));
        f->Lb_Instrucao->setCaption(
            BuscaCampo("KARVO_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", {}, codigo).toString());
    }
    f->ShowModal();
}

}  // namespace receivables
