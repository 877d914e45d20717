/*
 * Lists the banks in a grid and edits one at a time, together with the map of fields that make up
 * its bank slip. The list's query holds the bank row; the editor and its dialogs bind to that same
 * row through data sources, so what is typed in them lands in one shared record. The field map has
 * its own query, reread for the current bank whenever the editor opens or the map may have
 * changed. Before a dialog or map entry that depends on the bank, a bank still being edited is
 * saved and put back into editing. The dialogs reach the list through a global pointer, which must
 * be set before they are created.
 */
#include "payables/banks/banco.h"

#include "payables/banks/banco_config_boleto.h"
#include "payables/banks/banco_detalhe_cheque.h"
#include "payables/banks/campos_banco.h"
#include "payables/banks/mapa_boleto.h"

#include "framework/routines/u_karvo_lookups.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Set by the constructor and again at each show, cleared when that same list is destroyed. The
// slip-routine dialog and the copy dialog's caller test it for null before use.
TF_Banco* F_Banco = nullptr;

namespace {

// True only while the row accepts changes; a null dataset counts as not editing, so callers can
// pass DataSet() unchecked.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// The cheque-layout columns; an insert stores an empty one as 0, QUANTIDADE_CHEQUES as 1.
const char* const kCheque[] = {
    "QUANTIDADE_LINHAS",     "LARGURA",              "IMPRESSAO_OITAVOS",       "QUANTIDADE_CHEQUES",
    "LINHA_VALOR",           "COLUNA_VALOR",         "LINHA_EXTENSO1",          "COLUNA_EXTENSO1",
    "LINHA_EXTENSO2",        "COLUNA_EXTENSO2",      "LINHA_NOMINAL",           "COLUNA_NOMINAL",
    "LINHA_DATA",            "COLUNA_DATA",          "LINHA_ANO",               "COLUNA_ANO",
    "COLUNA_VALOR_CHEQUE2",  "COLUNA_EXTENSO1_CHEQUE2", "COLUNA_EXTENSO2_CHEQUE2", "COLUNA_NOMINAL_CHEQUE2",
    "COLUNA_DATA_CHEQUE2",   "COLUNA_ANO_CHEQUE2",   "COLUNA_VALOR_CHEQUE3",    "COLUNA_EXTENSO1_CHEQUE3",
    "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3", "COLUNA_DATA_CHEQUE3",  "COLUNA_ANO_CHEQUE3"};

// Builds the column list from kCheque, so the SELECT and the INSERT cannot drift apart. With "B."
// and ", " it gives "B.QUANTIDADE_LINHAS, B.LARGURA, ..."; with an empty prefix, the bare names an
// INSERT needs.
QString colunasCheque(const char* prefixo, const char* separador) {
    QStringList l;
    for (const char* c : kCheque) l << QLatin1String(prefixo) + QLatin1String(c);
    return l.join(QLatin1String(separador));
}

// Must walk kCheque in the same order as colunasCheque, because INSERT pairs columns and values by
// position. LARGURA gives "NVL(:LARGURA, 0)" and QUANTIDADE_CHEQUES gives
// "NVL(:QUANTIDADE_CHEQUES, 1)".
QString valoresInsertCheque() {
    QStringList l;
    for (const char* c : kCheque)
        l << QStringLiteral("NVL(:%1, %2)").arg(QLatin1String(c), qstrcmp(c, "QUANTIDADE_CHEQUES") == 0 ? "1" : "0");
    return l.join(", ");
}

// arg() replaces both %1 marks with the same name, so LARGURA becomes "LARGURA = :LARGURA". There
// is no NVL here: an update writes an emptied position as null.
QString setsCheque() {
    QStringList l;
    for (const char* c : kCheque) l << QStringLiteral("%1 = :%1").arg(QLatin1String(c));
    return l.join(", ");
}

}  // namespace

// Sets up only the look of the list: three columns and no filter button. The SQL and the row
// events are added by TF_Banco, whose query must return these column names.
TCF_Banco::TCF_Banco(QWidget* owner) : fw::ListScreen<TF_EntryGrid5>(owner) {
    setObjectName("F_Banco");
    setCaption("Banco");
    const fw::GridColumn colunas[] = {{"CODIGO_BANCO", {"Código", "Código", "Code"}, 70},
                                      {"NOME", {"Nome", "Nombre", "Name"}, 320},
                                      {"HOME_PAGE", {"Home Page"}, 240}};
    makeGrid(colunas, nullptr, false);
    B_Filtro->setVisible(false);
    resize(700, 460);
}

TF_Banco::TF_Banco(QWidget* owner) : TCF_Banco(owner) {
    // The LEFT JOIN keeps banks that have no default account; an inner join would drop them from
    // the list. NUMERO_CONTA and NOME_CONTA_CORRENTE come from the joined account, and neither the
    // INSERT nor the UPDATE below writes them. What is stored is SEQUENCIAL_CONTA_CORRENTE, which
    // MainTableBeforePost finds from the number.
    MainTable->SQL().Add(
        "SELECT /*6031*/ B.CODIGO_BANCO, B.NOME, B.HOME_PAGE, " + colunasCheque("B.", ", ") +
        ",\n       B.SEQUENCIAL_CONTA_CORRENTE, B.TAXA, B.ENDERECO, B.CIDADE, B.CEP, B.SEQUENCIAL_CONTA_GARANTIDA,\n"
        "       B.INCIDE_FLUXO, B.SEQUENCIAL_CONTA_COBRANCA, B.PROCEDURE_IMPRIME_BOLETO, C.NUMERO_CONTA,\n"
        "       C.NOME NOME_CONTA_CORRENTE\n"
        "  FROM KARVO_FIN.BANCO B\n"
        "  LEFT JOIN KARVO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        " ORDER BY B.CODIGO_BANCO");
    UPD_MainTable->InsertSQL().setText(
        "INSERT /*6031*/ INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE, " + colunasCheque("", ", ") +
        ", SEQUENCIAL_CONTA_CORRENTE, PROCEDURE_IMPRIME_BOLETO) VALUES (:CODIGO_BANCO, :NOME, :HOME_PAGE, " +
        valoresInsertCheque() + ", :SEQUENCIAL_CONTA_CORRENTE, :PROCEDURE_IMPRIME_BOLETO)");
    // The row is found by its code as it was before the edit, since the code itself can be
    // changed: turning bank 10 into 11 sets CODIGO_BANCO to 11 where it was 10. A cheque column
    // added to kCheque reaches this statement, the INSERT and the SELECT together, so it must
    // exist in the table.
    UPD_MainTable->ModifySQL().setText("UPDATE /*6031*/ KARVO_FIN.BANCO SET CODIGO_BANCO = :CODIGO_BANCO, NOME = :NOME, "
                                       "HOME_PAGE = :HOME_PAGE, " + setsCheque() +
                                       ", SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE, "
                                       "PROCEDURE_IMPRIME_BOLETO = :PROCEDURE_IMPRIME_BOLETO "
                                       "WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    UPD_MainTable->DeleteSQL().setText("DELETE /*6031*/ FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    // Runs before each post of the bank row, whether it comes from the editor or from a dialog
    // bound to the same query.
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };
    editor(Detalhe, fw::RowEditor::Kept);
    F_Banco = this;
}

// Clears the pointer only if it still names this list. Another list created or shown later has
// taken it over, and clearing it then would cut that one's dialogs off from their bank.
void TF_Banco::FormDestroy(QObject* Sender) {
    TCF_Banco::FormDestroy(Sender);
    if (F_Banco == this) F_Banco = nullptr;
}

// The pointer is set before the inherited show, so whatever that runs already finds this list. The
// query is opened only when closed; a list shown again keeps its rows and its position.
void TF_Banco::FormShow(QObject* Sender) {
    F_Banco = this;
    TCF_Banco::FormShow(Sender);
    if (!MainTable->Active()) MainTable->Open();
}

// Closing and opening after the inherited search runs the query again, so the grid shows the rows
// as they now stand in the database.
void TF_Banco::B_LocalizaClick(QObject* Sender) {
    TCF_Banco::B_LocalizaClick(Sender);
    MainTable->Close();
    MainTable->Open();
}

// Fills in what the user does not type: the cheque defaults of a new bank, then the key of the
// account whose number was entered. An existing bank skips the first step, so its empty cheque
// columns are left as they are.
void TF_Banco::MainTableBeforePost(TDataSet* DataSet) {
    // A new bank without a cheque layout: its positions 0, one cheque a sheet;
    // the row keeps them too, so a later save of the same row writes them again.
    if (DataSet->State() == dsInsert)
        for (const char* c : kCheque)
            if (TField* f = DataSet->FindField(QLatin1String(c)); f && f->IsNull())
                f->setValue(qstrcmp(c, "QUANTIDADE_CHEQUES") == 0 ? 1 : 0);
    const QVariant conta = DataSet->FieldByName("NUMERO_CONTA")->Value();
    if (conta.isNull() || conta.toString().trimmed().isEmpty()) return;
    // MIN yields one value even if several accounts share the number, the lowest key winning, and
    // null if none has it. On null the key already in the row stays.
    const QVariant chave = MainTable->session().scalar(
        "SELECT MIN(SEQUENCIAL_CONTA_CORRENTE) FROM KARVO_FIN.CONTA_CORRENTE WHERE NUMERO_CONTA = :N", {{"N", conta}});
    if (!chave.isNull()) DataSet->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->setValue(chave);
}

// Builds the form over two data sources: DS_MainTable for the bank row, which gets its dataset
// from outside this constructor, and DS_Config_Boleto for the slip map, whose query is created
// here but stays closed until AbreConfigBoleto.
TF_BancoDetalhe::TF_BancoDetalhe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_BancoDetalhe");
    setCaption("Banco Detalhe");
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(10, 8, 10, 10);
    auto* g = new QGridLayout;
    auto campo = [&](const char* nome, const char* coluna, int largura) {
        return fw::dbEdit(body, nome, DS_MainTable, coluna, largura);
    };
    DBEdit1 = campo("DBEdit1", "CODIGO_BANCO", 80);
    DBEdit2 = campo("DBEdit2", "NOME", 0);
    maiusculas(DBEdit2);
    DBEdit3 = campo("DBEdit3", "HOME_PAGE", 0);
    DBEdit4 = campo("DBEdit4", "NUMERO_CONTA", 120);
    DBText1 = campo("DBText1", "NOME_CONTA_CORRENTE", 0);
    // The account's name follows from the number in DBEdit4, so it is shown but cannot be typed or
    // reached with Tab.
    DBText1->setReadOnly(true);
    DBText1->setFocusPolicy(Qt::NoFocus);
    DBText1->setColor(clMenu);
    b_conta = new TSpeedButton(body, "...");
    b_conta->setObjectName("b_conta");
    ui::setHint(b_conta, QString::fromUtf8("Pesquisa Número das Contas"));
    g->addWidget(fw::label(body, "Label1", "Banco"), 0, 0);
    g->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    g->addWidget(fw::label(body, "Label2", "Nome"), 1, 0);
    g->addWidget(DBEdit2, 1, 1, 1, 3);
    g->addWidget(fw::label(body, "Label3", "Página Web"), 2, 0);
    g->addWidget(DBEdit3, 2, 1, 1, 3);
    g->addWidget(fw::label(body, "Label4", "Conta Corrente Default"), 3, 0);
    auto* conta = new QHBoxLayout;
    conta->addWidget(DBEdit4);
    conta->addWidget(b_conta);
    conta->addWidget(DBText1, 1);
    g->addLayout(conta, 3, 1, 1, 3);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    PageControl1 = new TPageControl(body);
    PageControl1->setObjectName("PageControl1");
    TabSheet1 = new TTabSheet(PageControl1, QString::fromUtf8("Pagamento Eletrônico"));
    TabSheet1->setObjectName("TabSheet1");
    auto* h = new QHBoxLayout(TabSheet1);
    DS_Config_Boleto = new TDataSource(this);
    DS_Config_Boleto->setObjectName("DS_Config_Boleto");
    const fw::GridColumn colunas[] = {{"ORDEM", {"Ordem"}, 60},      {"DESCRICAO", {"Descrição"}, 220},
                                      {"NOME_CAMPO", {"Campo"}, 170}, {"POSICAO", {"Posição"}, 65},
                                      {"TAMANHO", {"Tamanho"}, 65},   {"TIPO", {"Tipo"}, 45}};
    DBGrid1 = fw::listGrid(TabSheet1, DS_Config_Boleto, colunas);
    h->addWidget(DBGrid1, 1);
    auto* botoes = new QVBoxLayout;
    // Takes the member pointer by reference, so the one call both creates the button and stores it
    // in its field.
    auto botao = [&](TSpeedButton*& b, const char* nome, const char* legenda, const char* dica) {
        b = new TSpeedButton(TabSheet1, QString::fromUtf8(legenda));
        b->setObjectName(nome);
        ui::setHint(b, QString::fromUtf8(dica));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        botoes->addWidget(b);
    };
    botao(SpeedButton2, "SpeedButton2", "&Adiciona", "Adiciona");
    botao(SpeedButton3, "SpeedButton3", "&Modifica", "Modifica");
    botao(SpeedButton4, "SpeedButton4", "&Exclui", "Exclui");
    botao(SpeedButton6, "SpeedButton6", "Cópia", "Cópia");
    botoes->addStretch(1);
    h->addLayout(botoes);
    TabSheet2 = new TTabSheet(PageControl1, "Modelos");
    TabSheet2->setObjectName("TabSheet2");
    auto* m = new QHBoxLayout(TabSheet2);
    B_Cheque = new TButton(TabSheet2, "C&heque");
    B_Cheque->setObjectName("B_Cheque");
    B_Boleto = new TButton(TabSheet2, "&Boleto");
    B_Boleto->setObjectName("B_Boleto");
    m->addWidget(B_Cheque);
    m->addWidget(B_Boleto);
    m->addStretch(1);
    v->addWidget(PageControl1, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    FirstTabField = DBEdit1;

    Q_Config_Boleto = new TQuery(this);
    Q_Config_Boleto->setObjectName("Q_Config_Boleto");
    Q_Config_Boleto->setDatabaseName("Data_Base");
    // Sorting by TIPO first keeps the two kinds apart in the grid: the bar code's fields (0), then
    // those of the typed line (1), each in its own ORDEM.
    Q_Config_Boleto->SQL().setText(
        "SELECT /*6031*/ DISTINCT SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, "
        "TIPO FROM KARVO_FIN.V_CONFIG_BOLETO WHERE CODIGO_BANCO = :CODIGO_BANCO ORDER BY TIPO, ORDEM");
    // The rows are read through a view with DISTINCT but must be written to the CONFIG_BOLETO
    // table, so changes are held in the cache and applied with the three statements of the update
    // object below.
    Q_Config_Boleto->setCachedUpdates(true);
    auto* u = new TUpdateSQL(this);
    u->setObjectName("Upd_Config_Boleto");
    u->InsertSQL().setText(
        "INSERT /*6031*/ INTO KARVO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, NOME_CAMPO, "
        "POSICAO, TAMANHO, DESCRICAO, TIPO) VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ORDEM, :CODIGO_BANCO, :NOME_CAMPO, "
        ":POSICAO, :TAMANHO, :DESCRICAO, :TIPO)");
    // The entry's own key is the only condition, taken as it was before the edit, so every other
    // column may change, TIPO and ORDEM included.
    u->ModifySQL().setText(
        "UPDATE /*6031*/ KARVO_FIN.CONFIG_BOLETO SET SEQUENCIAL_CONFIG_BOLETO = :SEQUENCIAL_CONFIG_BOLETO, ORDEM = :ORDEM, "
        "CODIGO_BANCO = :CODIGO_BANCO, NOME_CAMPO = :NOME_CAMPO, POSICAO = :POSICAO, TAMANHO = :TAMANHO, "
        "DESCRICAO = :DESCRICAO, TIPO = :TIPO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    u->DeleteSQL().setText(
        "DELETE /*6031*/ FROM KARVO_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    Q_Config_Boleto->setUpdateObject(u);
    DS_Config_Boleto->setDataSet(Q_Config_Boleto);
    Q_Config_Boleto->AfterInsert = [this](TDataSet* d) { Q_Config_BoletoAfterInsert(d); };

    b_conta->OnClick = [this](QObject* s) { b_contaClick(s); };
    DBEdit4->OnExit = [this](QObject* s) { DBEdit4Exit(s); };
    // F3 in the account field does the same as the "..." button beside it.
    DBEdit4->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) b_conta->Click();
    };
    B_Boleto->OnClick = [this](QObject* s) { B_BoletoClick(s); };
    B_Cheque->OnClick = [this](QObject* s) { B_ChequeClick(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton6->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { SpeedButton3Click(s); };
    // One entry editor is created with this form and used again for every add, change and delete.
    // It shares the map's query, so it works on the row selected in DBGrid1, and each time it
    // closes the map is read again.
    F_BancoConfigBoleto = TForm::Create<TF_BancoConfigBoleto>(this);
    F_BancoConfigBoleto->DS_MainTable->setDataSet(Q_Config_Boleto);
    F_BancoConfigBoleto->OnFechar = [this] { AbreConfigBoleto(); };
    resize(780, 520);
}

TF_BancoDetalhe::~TF_BancoDetalhe() = default;

// The query must be closed and reopened for a new bank code to take effect. With no bank, or one
// without a code, the parameter is null; an SQL comparison with null matches no row, so the grid
// comes up empty.
void TF_BancoDetalhe::AbreConfigBoleto() {
    Q_Config_Boleto->Close();
    TDataSet* banco = DS_MainTable->DataSet();
    Q_Config_Boleto->ParamByName("CODIGO_BANCO")->setValue(banco ? banco->FieldByName("CODIGO_BANCO")->Value() : QVariant());
    Q_Config_Boleto->Open();
}

// The map is loaded at each show, not in the constructor, because the bank row may be another one
// by then.
void TF_BancoDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    AbreConfigBoleto();
    PageControl1->setActivePage(TabSheet1);
}

// Callers run this before opening anything that depends on the bank, so that a new bank exists
// before map entries carry its code. A bank that is not being edited is left alone. If the save
// throws, the exception leaves the caller too, and its dialog does not open.
void TF_BancoDetalhe::gravaBanco() {
    TDataSet* banco = DS_MainTable->DataSet();
    if (!editando(banco)) return;
    Grava();
    banco->Edit();
}

// Offers only the accounts of the current bank. The code goes into the text as a plain number, and
// a bank without one uses -1, which keeps the statement valid.
void TF_BancoDetalhe::b_contaClick(QObject*) {
    if (DBEdit4->isVisible()) DBEdit4->setFocus();
    TDataSet* banco = DS_MainTable->DataSet();
    const QVariant codigo = banco ? banco->FieldByName("CODIGO_BANCO")->Value() : QVariant();
    F_PesquisaGlobal->Query->SQL().setText(
        QString::fromUtf8("SELECT C.NOME \"Conta Corrente\", C.NUMERO_CONTA \"Número Conta\" FROM KARVO_FIN.CONTA_CORRENTE C "
                          "WHERE C.CODIGO_BANCO = %1 AND UPPER(C.NOME) LIKE UPPER(:WordSearch)")
            .arg(codigo.isNull() ? QString("-1") : QString::number(codigo.toLongLong())));
    // Result columns count from 1, so 2 returns the account number and not the name shown first.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull() || !editando(banco)) return;
    banco->FieldByName("NUMERO_CONTA")->setValue(v);
    // Setting the field from code is not leaving the edit, so the exit handler is called by hand
    // to bring the account's name up to date.
    DBEdit4Exit(DBEdit4);
}

// Refreshes the displayed name after the number changes. An empty number clears it, and so does an
// unknown one, because MIN over no rows is null. The name is for display only and is not saved
// with the bank.
void TF_BancoDetalhe::DBEdit4Exit(QObject*) {
    TDataSet* banco = DS_MainTable->DataSet();
    if (!editando(banco)) return;
    const QVariant conta = banco->FieldByName("NUMERO_CONTA")->Value();
    banco->FieldByName("NOME_CONTA_CORRENTE")
        ->setValue(conta.isNull() ? QVariant()
                                  : MainTable->session().scalar("SELECT MIN(NOME) FROM KARVO_FIN.CONTA_CORRENTE "
                                                                "WHERE NUMERO_CONTA = :N",
                                                                {{"N", conta}}));
}

void TF_BancoDetalhe::B_BoletoClick(QObject*) {
    gravaBanco();
    auto* d = TForm::Create<TF_BancoNomeProcedureBoleto>(this);
    // Frees the dialog when the method ends, also when ShowModal leaves by an exception. The
    // cheque and copy handlers use the same guard.
    struct Libera {
        TForm* f;
        ~Libera() { f->Free(); }
    } libera{d};
    d->ShowModal();
}

void TF_BancoDetalhe::B_ChequeClick(QObject*) {
    gravaBanco();
    auto* d = TForm::Create<TF_BancoDetalheCheque>(this);
    struct Libera {
        TForm* f;
        ~Libera() { f->Free(); }
    } libera{d};
    d->ShowModal();
}

void TF_BancoDetalhe::SpeedButton2Click(QObject*) {
    gravaBanco();
    F_BancoConfigBoleto->NovoRegistro(Q_Config_Boleto);
}

// Also serves a double click in the grid, which can happen with no entry in it; hence the check
// for an empty map before anything is saved.
void TF_BancoDetalhe::SpeedButton3Click(QObject*) {
    if (Q_Config_Boleto->IsEmpty()) return;
    gravaBanco();
    F_BancoConfigBoleto->AlteraRegistro(Q_Config_Boleto);
}

// Nothing is saved when there is no entry to delete. The map is read again afterwards, so the grid
// matches the table whatever the user answered.
void TF_BancoDetalhe::SpeedButton4Click(QObject*) {
    if (Q_Config_Boleto->IsEmpty()) return;
    gravaBanco();
    F_BancoConfigBoleto->ExcluiRegistro(Q_Config_Boleto, true, mrNone);
    AbreConfigBoleto();
}

void TF_BancoDetalhe::SpeedButton6Click(QObject*) {
    auto* d = TForm::Create<TF_BancoCopiaConfigBoleto>(this);
    struct Libera {
        TForm* f;
        ~Libera() { f->Free(); }
    } libera{d};
    // The source bank is the list's current row. Origem is what the copy works with; the two
    // captions only show it to the user.
    if (F_Banco) {
        d->Origem = F_Banco->MainTable->FieldByName("CODIGO_BANCO")->AsInteger();
        d->L_BancoOrigem->setCaption(F_Banco->MainTable->FieldByName("CODIGO_BANCO")->AsString());
        d->L_NomeBancoOrigem->setCaption(F_Banco->MainTable->FieldByName("NOME")->AsString());
    }
    d->ShowModal();
    AbreConfigBoleto();
}

// Gives a new entry its key, kind, bank and order as soon as it is inserted, so the entry editor
// opens with them filled in. Kind 0 is the bar code, the first choice of the editor's radio group.
void TF_BancoDetalhe::Q_Config_BoletoAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("SEQUENCIAL_CONFIG_BOLETO")->setValue(ProximaSequencia("KARVO_FIN.SQ_CONFIG_BOLETO"));
    DataSet->FieldByName("TIPO")->setValue(0);
    TDataSet* banco = DS_MainTable->DataSet();
    DataSet->FieldByName("CODIGO_BANCO")->setValue(banco ? banco->FieldByName("CODIGO_BANCO")->Value() : QVariant());
    DataSet->FieldByName("ORDEM")->setValue(payables::bancos::ProximaOrdemConfigBoleto(MainTable->session()));
}

TF_BancoNomeProcedureBoleto::TF_BancoNomeProcedureBoleto(QWidget* owner) : TForm(owner) {
    setObjectName("F_BancoNomeProcedureBoleto");
    setCaption(QString::fromUtf8("Impressão de Boletos"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(fw::label(this, "Label1", "Nome do procedimento que imprimirá os Boletos"));
    DBEdit1 = new TDBEdit(this);
    DBEdit1->setObjectName("DBEdit1");
    // The edit writes straight into the list's current bank row, so the dialog has no copy of the
    // value to hand back.
    if (F_Banco) DBEdit1->setDataSource(F_Banco->DS_MainTable);
    DBEdit1->setDataField("PROCEDURE_IMPRIME_BOLETO");
    v->addWidget(DBEdit1);
    auto* h = new QHBoxLayout;
    payables::bancos::okCancela(this, h, B_Ok, B_Cancel);
    v->addLayout(h);
    B_Ok->OnClick = [this](QObject* s) { B_OkClick(s); };
    B_Cancel->OnClick = [this](QObject* s) { B_CancelClick(s); };
    resize(420, 110);
}

// Posts the bank and returns it to editing at once, because the editor behind this dialog is still
// open on the same row. A row that is not being edited has nothing to post, and the dialog just
// closes.
void TF_BancoNomeProcedureBoleto::B_OkClick(QObject*) {
    if (F_Banco) {
        TQuery* q = F_Banco->MainTable;
        if (editando(q)) {
            q->Post();
            q->Edit();
        }
    }
    ModalResult = mrOk;
}

void TF_BancoNomeProcedureBoleto::B_CancelClick(QObject*) { ModalResult = mrCancel; }
