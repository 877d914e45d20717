/*
 * Shows the discount table of one purchase order in a tab of the order's form and lets the user
 * fill and adjust it. DescontosOrdemCompra hangs on that form, fills the tab's grid from a query
 * for the current order and takes over its include and change buttons. Including opens a filter
 * dialog that copies the company's matching discount rows into the order; changing opens a detail
 * dialog on the selected row. Both dialogs are modal, are freed when they close, and are followed
 * by abre(), which reads the grid again. In the two dialogs a typed code and a searched code end
 * in the same exit handler, which looks up the description.
 */
#include "purchase/orders/discounts/descontos_ordem_compra.h"

#include "purchase/orders/discounts/tabela_desconto_ordem.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/control_switching.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <data/format.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QProgressBar>
#include <QVBoxLayout>

// These point to a dialog only while it is open: the click handlers below set them on creation and
// Libera puts them back to null.
TF_OrdemCompraDetalheInsereTabelaDesconto* F_OrdemCompraDetalheInsereTabelaDesconto = nullptr;
TF_TabelaDescontoDetalhe* F_TabelaDescontoDetalhe = nullptr;

namespace {

// Field name, caption and width of each grid column. The names must match columns returned by the
// kTabelaDescontoOrdem query; the weights and the percentage get their number formats in
// Q_TabelaDescontoAfterOpen.
constexpr fw::GridColumn kColunas[] = {
    {"DESC_ESPECIE_GADO", {"Espécie"}, 110},
    {"DESC_CLASSIFICACAO_PESAGEM", {"Classificação"}, 140},
    {"PESO_INICIAL", {"Peso Inicial"}, 80},
    {"PESO_FINAL", {"Peso Final"}, 80},
    {"ID_TIPIFICACAO_GADO", {"Tipificação"}, 70},
    {"DESC_TIPIFICACAO_GADO", {"Descrição Tipificação"}, 130},
    {"DESC_QUALIDADE_CARCACA", {"Qualidade"}, 110},
    {"PERCENTUAL_DESCONTO", {"% Desconto"}, 80},
    {"DATA_ALTERACAO", {"Data Alteração"}, 90},
    {"USUARIO_ALTERACAO", {"Usuário Alteração"}, 110},
    {"DATA_CRIACAO", {"Data Criação"}, 90},
    {"USUARIO_CRIACAO", {"Usuário Criação"}, 100},
};

// Reads a null as 0, which the classification search takes as "no species given".
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A code chosen among every row of a key's table, by description.
QVariant buscaChave(QWidget* owner, const char* programa, const char* chave, const char* tabela) {
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // callers in this unit pass literals. The three-argument arg() replaces the markers in one
    // pass. Callers treat a null result as nothing chosen.
    return fw::pesquisaGlobal5(
        owner,
        QString::fromUtf8("SELECT /*%1*/ %2 \"Código\", DESCRICAO \"Descrição\" FROM %3 ORDER BY DESCRICAO")
            .arg(QLatin1String(programa), QLatin1String(chave), QLatin1String(tabela)),
        1, 2, 3);
}

// A classification of the company's, of one species or (0) of any.
QVariant buscaClassificacao(QWidget* owner, const char* programa, double empresa, double especie) {
    // Both values are numbers.
    return fw::pesquisaGlobal5(
        owner,
        QString::fromUtf8("SELECT /*%1*/ ID_CLASSIFICACAO_PESAGEM \"Código\", DESCRICAO \"Descrição\", PESO_INICIAL "
                          "\"Peso Inicial\", PESO_FINAL \"Peso Final\" FROM KARVO_PEC.CLASSIFICACAO_PESAGEM "
                          "WHERE CODIGO_EMPRESA = %2 AND (%3 = 0 OR ID_ESPECIE_GADO = %3) ORDER BY DESCRICAO")
            .arg(QLatin1String(programa))
            .arg(qlonglong(empresa))
            .arg(qlonglong(especie)),
        1, 2, 3);
}

// Builds the company line of the insert dialog: the code padded to at least two digits, then the
// name, so company 7 shows as "07 - " and its RAZAO_SOCIAL, while 123 keeps its three digits.
QString empresaTexto(const QVariant& empresa) {
    const QVariant nome = BuscaCampo("KARVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, empresa);
    return FormatFloat("00", num(empresa)) + " - " + nome.toString();
}

// Frees a modal dialog when the scope ends, also when ShowModal or AlteraRegistro throws. The
// global is cleared before the form is freed, and only if it still points to this form, so a
// pointer that has meanwhile been set to another dialog is left alone.
template <class F>
struct Libera {
    F* f;
    F** global;
    ~Libera() {
        if (*global == f) *global = nullptr;
        f->Free();
    }
};

}  // namespace

namespace purchase {

// The order form becomes the QObject parent, so it owns this object and the d_ reference cannot
// outlive it. The form's tab, its vertical layout and the two buttons must exist before this runs,
// since they are used here without a check.
DescontosOrdemCompra::DescontosOrdemCompra(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    // de() finds the object by this name, so the two strings must stay equal.
    setObjectName("DescontosOrdemCompra");
    Q_TabelaDesconto = new TQuery(this);
    Q_TabelaDesconto->setObjectName("Q_TabelaDesconto");
    Q_TabelaDesconto->setDatabaseName("Data_Base");
    Q_TabelaDesconto->SQL().setText(QString::fromUtf8(kTabelaDescontoOrdem));
    UPD_TabelaDesconto = new TUpdateSQL(this);
    // Only the percentage and the change stamp are written back, with the database's own time and
    // user. The row is found by the key value it had when read (OLD_). The descriptions and
    // weights shown beside it are not part of the update, and new rows come from the insert
    // dialog, not from this object.
    UPD_TabelaDesconto->ModifySQL().setText(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO SET PERCENTUAL_DESCONTO = :PERCENTUAL_DESCONTO,\n"
        "  DATA_ALTERACAO = SYSDATE, USUARIO_ALTERACAO = USER\n"
        " WHERE ID_OC_TABELA_DESCONTO = :OLD_ID_OC_TABELA_DESCONTO");
    Q_TabelaDesconto->setCachedUpdates(true);
    Q_TabelaDesconto->setUpdateObject(UPD_TabelaDesconto);
    // Attached before the first Open, so that every load, including the reloads after a dialog,
    // gets its number formats.
    Q_TabelaDesconto->AfterOpen = [this](TDataSet* x) { Q_TabelaDescontoAfterOpen(x); };

    QWidget* tab = d_.tabTabelaDesconto;
    auto* box = static_cast<QVBoxLayout*>(tab->layout());
    // takeAt hands the layout item over to the caller, hence the delete. Without the stretch the
    // grid added below can take all the remaining height; a layout with a single item is left as
    // it is.
    if (box->count() > 1) delete box->takeAt(box->count() - 1);  // the placeholder stretch
    auto* ds = new TDataSource(tab);
    ds->setDataSet(Q_TabelaDesconto);
    tbvTabelaDesconto = new TDBGrid(tab);
    tbvTabelaDesconto->setObjectName("tbvTabelaDesconto");
    tbvTabelaDesconto->setReadOnly(true);
    tbvTabelaDesconto->setDataSource(ds);
    fw::addColumns(tbvTabelaDesconto, kColunas);
    box->addWidget(tbvTabelaDesconto, 1);
    d_.btnIncluirTabelaDesconto->OnClick = [this](QObject* s) { btnIncluirTabelaDescontoClick(s); };
    d_.btnAlterarTabelaDesconto->OnClick = [this](QObject* s) { btnAlterarTabelaDescontoClick(s); };
    // A double click does not pass through the button, so the button's enabled state is tested
    // here: an order whose change button is off cannot be edited from the grid either.
    tbvTabelaDesconto->OnDblClick = [this](QObject* s) {
        if (d_.btnAlterarTabelaDesconto->isEnabled()) btnAlterarTabelaDescontoClick(s);
    };
}

// Finds the instance among the form's direct children; the result is null if none has been created
// for this form.
DescontosOrdemCompra* DescontosOrdemCompra::de(TF_OrdemCompraDetalhe& detalhe) {
    return detalhe.findChild<DescontosOrdemCompra*>("DescontosOrdemCompra", Qt::FindDirectChildrenOnly);
}

void DescontosOrdemCompra::abre() {
    // The query is closed first so that Open runs it again with the order now current in
    // MainTable. Call this whenever the form moves to another order, because the parameter does
    // not follow it by itself.
    Q_TabelaDesconto->Close();
    Q_TabelaDesconto->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(d_.MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->Value());
    Q_TabelaDesconto->Open();
}

void DescontosOrdemCompra::Q_TabelaDescontoAfterOpen(TDataSet* x) {
    // Weights show three decimals and the percentage two, so a weight of 450 reads with three
    // zeros after the decimal separator and a discount of 2.5 with one added zero.
    x->FieldByName("PERCENTUAL_DESCONTO")->setDisplayFormat("##,###,##0.00");
    for (const char* f : {"PESO_INICIAL", "PESO_FINAL"}) x->FieldByName(f)->setDisplayFormat("##,###,##0.000");
}

void DescontosOrdemCompra::btnIncluirTabelaDescontoClick(QObject*) {
    // Tested again here because the handler can be called without going through the button.
    if (!d_.btnIncluirTabelaDesconto->isEnabled()) return;
    {
        auto* f = F_OrdemCompraDetalheInsereTabelaDesconto =
            TForm::Create<TF_OrdemCompraDetalheInsereTabelaDesconto>(&d_);
        Libera<TF_OrdemCompraDetalheInsereTabelaDesconto> libera{f, &F_OrdemCompraDetalheInsereTabelaDesconto};
        // Order and company must be set before ShowModal: FormShow already displays vEmpresa, and
        // btnConfirmaClick uses both as query values.
        f->vOrdem = d_.MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->Value();
        f->vEmpresa = d_.MainTable->FieldByName("Empresa")->Value();
        f->ShowModal();
    }
    // Runs after the block above has freed the dialog. It reloads whether or not anything was
    // confirmed, as the dialog reports no result; copies made before a cancelled or repeated run
    // therefore show up too.
    abre();
}

void DescontosOrdemCompra::btnAlterarTabelaDescontoClick(QObject*) {
    // The dialog edits the query's current row, so the query must be open and hold at least one
    // row.
    if (!d_.btnAlterarTabelaDesconto->isEnabled() || !Q_TabelaDesconto->Active() || Q_TabelaDesconto->IsEmpty()) return;
    {
        auto* f = F_TabelaDescontoDetalhe = TForm::Create<TF_TabelaDescontoDetalhe>(&d_);
        Libera<TF_TabelaDescontoDetalhe> libera{f, &F_TabelaDescontoDetalhe};
        // The row belongs to an existing order, so the button for starting a new one is hidden
        // together with Grava1 before the dialog is shown.
        f->Grava1->setVisible(false);
        f->B_Novo->setVisible(false);
        f->AlteraRegistro(Q_TabelaDesconto);
    }
    abre();
}

}  // namespace purchase

// ---- the insert dialog

TF_OrdemCompraDetalheInsereTabelaDesconto::TF_OrdemCompraDetalheInsereTabelaDesconto(QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName("F_OrdemCompraDetalheInsereTabelaDesconto");
    setCaption(QString::fromUtf8("Ordem Compra Inserir Tabela Desconto"));
    btnConfirma = fw::speedButton(ToolBar1, "btnConfirma", "&Confirma", QStyle::SP_DialogOkButton);
    btnConfirma->OnClick = [this](QObject* s) { btnConfirmaClick(s); };
    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* g = new QGridLayout(body);
    g->setContentsMargins(10, 8, 10, 8);
    g->addWidget(fw::label(body, "Label_Empresa", "Empresa"), 0, 0);
    txtEmpresa = fw::label(body, "txtEmpresa", "");
    g->addWidget(txtEmpresa, 0, 1, 1, 3);
    int r = 1;
    // Builds one filter row: label, code edit, search button and description. The controls are
    // passed as references to the member pointers, which the lambda fills in; r moves on only with
    // the last widget, so all four share a grid row.
    auto linha = [&](TEdit*& e, TSpeedButton*& b, TLabel*& t, const char* ne, const char* nb, const char* nt,
                     const char* caption, void (TF_OrdemCompraDetalheInsereTabelaDesconto::*busca)(QObject*)) {
        g->addWidget(fw::label(body, (QByteArray("Label_") + ne).constData(), caption), r, 0);
        e = new TEdit(body);
        e->setObjectName(ne);
        e->setFixedWidth(80);
        e->setAlignment(Qt::AlignRight);
        // The validator keeps the code a whole number of up to nine digits. It still lets the
        // field be emptied, which filtro() reads as 0.
        e->setValidator(new QIntValidator(0, 999999999, e));
        // Code 0 means no restriction, which matches the description "< Todas >" set a few lines
        // below.
        e->setText("0");
        b = new TSpeedButton(body, QStringLiteral("..."));
        b->setObjectName(nb);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        t = fw::label(body, nt, "< Todas >");
        g->addWidget(e, r, 1);
        g->addWidget(b, r, 2);
        g->addWidget(t, r++, 3);
        b->OnClick = [this, busca](QObject* s) { (this->*busca)(s); };
        // The capture copies the pointer held by the member at this moment, not the reference
        // parameter, so it stays valid after the lambda has returned. That is why the edit must be
        // created before this line.
        e->OnExit = [this, e](QObject*) { filtroExit(e); };
        e->OnKeyDown = [b](QObject*, int& Key, Qt::KeyboardModifiers) {
            if (Key == Qt::Key_F3) b->Click();
        };
    };
    linha(nedtEspecie, btnEspecie, txtEspecie, "nedtEspecie", "btnEspecie", "txtEspecie", "Espécie",
          &TF_OrdemCompraDetalheInsereTabelaDesconto::btnEspecieClick);
    linha(nedtClassificacao, btnClassificacao, txtClassificacao, "nedtClassificacao", "btnClassificacao",
          "txtClassificacao", "Classificação", &TF_OrdemCompraDetalheInsereTabelaDesconto::btnClassificacaoClick);
    linha(nedtTipificacao, btnTipificacao, txtTipificacao, "nedtTipificacao", "btnTipificacao", "txtTipificacao",
          "Tipificação", &TF_OrdemCompraDetalheInsereTabelaDesconto::btnTipificacaoClick);
    linha(nedtQualidade, btnQualidade, txtQualidade, "nedtQualidade", "btnQualidade", "txtQualidade", "Qualidade",
          &TF_OrdemCompraDetalheInsereTabelaDesconto::btnQualidadeClick);
    ProgressBar1 = new QProgressBar(body);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    g->addWidget(ProgressBar1, r++, 0, 1, 4);
    g->setColumnStretch(3, 1);
    g->setRowStretch(r, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    resize(520, 300);
}

// Blank or unreadable text converts to 0, so an emptied filter behaves exactly like one holding
// "0".
double TF_OrdemCompraDetalheInsereTabelaDesconto::filtro(TEdit* e) const { return e->Text().trimmed().toDouble(); }

void TF_OrdemCompraDetalheInsereTabelaDesconto::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    btnConfirma->Tag = 0;
    B_Sair->Tag = 1;
    OrdenaBotoesBarra(ToolBar1);
    // The focus is set only if the edit can take it.
    if (nedtEspecie->isVisible() && nedtEspecie->isEnabled()) nedtEspecie->setFocus();
    txtEmpresa->setText(empresaTexto(vEmpresa));
    ProgressBar1->setValue(0);
}

// One exit handler serves the four filters: it finds the entry whose edit was left and takes
// label, table and key column from there. With 0 the label says all; with a known code it shows
// the description; with an unknown one, say 12 without a row, the label goes blank and the focus
// returns to the edit, while the typed code stays. A new filter needs an entry here as well as its
// row in the constructor.
void TF_OrdemCompraDetalheInsereTabelaDesconto::filtroExit(TEdit* e) {
    struct Fonte {
        TEdit* e;
        TLabel* t;
        const char* tabela;
        const char* chave;
    };
    const Fonte fontes[] = {{nedtEspecie, txtEspecie, "KARVO_PEC.ESPECIE_GADO", "ID_ESPECIE_GADO"},
                            {nedtClassificacao, txtClassificacao, "KARVO_PEC.CLASSIFICACAO_PESAGEM", "ID_CLASSIFICACAO_PESAGEM"},
                            {nedtTipificacao, txtTipificacao, "KARVO_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO"},
                            {nedtQualidade, txtQualidade, "KARVO_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA"}};
    for (const Fonte& f : fontes) {
        if (f.e != e) continue;
        if (filtro(e) <= 0) {
            f.t->setText(QStringLiteral("< Todas > "));
            return;
        }
        // An empty text stands both for a missing row and for a row without a description; the two
        // are treated alike.
        const QString d = BuscaCampo(f.tabela, "DESCRICAO", f.chave, {}, filtro(e)).toString();
        f.t->setText(d);
        if (d.isEmpty()) e->setFocus();
    }
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnEspecieClick(QObject*) {
    nedtEspecie->setFocus();
    const QVariant v = buscaChave(this, "8968", "ID_ESPECIE_GADO", "KARVO_PEC.ESPECIE_GADO");
    // A null means the search was left without a choice, and the current filter is kept.
    if (v.isNull()) return;
    nedtEspecie->setText(v.toString());
    // Setting the text from code does not leave the field, so the exit handler is called by hand
    // to refresh the description.
    filtroExit(nedtEspecie);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnClassificacaoClick(QObject*) {
    // Only an empty field is stopped. The initial "0" goes on to the search, which then lists the
    // company's classifications of every species; with species 2 typed, it lists only those of
    // species 2.
    if (nedtEspecie->Text().trimmed().isEmpty()) {
        MessageDlg(QString::fromUtf8("É necessário informar a Espécie Gado!"), mtWarning, mbOK);
        nedtEspecie->setFocus();
        return;
    }
    nedtClassificacao->setFocus();
    const QVariant v = buscaClassificacao(this, "8968", num(vEmpresa), filtro(nedtEspecie));
    if (v.isNull()) return;
    nedtClassificacao->setText(v.toString());
    filtroExit(nedtClassificacao);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnTipificacaoClick(QObject*) {
    nedtTipificacao->setFocus();
    const QVariant v = buscaChave(this, "8968", "ID_TIPIFICACAO_GADO", "KARVO_PEC.TIPIFICACAO_GADO");
    if (v.isNull()) return;
    nedtTipificacao->setText(v.toString());
    filtroExit(nedtTipificacao);
}

void TF_OrdemCompraDetalheInsereTabelaDesconto::btnQualidadeClick(QObject*) {
    nedtQualidade->setFocus();
    const QVariant v = buscaChave(this, "8968", "ID_QUALIDADE_CARCACA", "KARVO_PEC.QUALIDADE_CARCACA");
    if (v.isNull()) return;
    nedtQualidade->setText(v.toString());
    filtroExit(nedtQualidade);
}

// Collects the discount rows that fit the filters, asks for confirmation, then copies them one by
// one into the order. Each filter is written as "value = 0 OR column = value": with species 2 and
// the rest 0, the result is all of the company's rows whose classification belongs to species 2.
// The species is tested on the classification, where the query takes it from.
void TF_OrdemCompraDetalheInsereTabelaDesconto::btnConfirmaClick(QObject*) {
    TDatabase* db = TDatabase::FindDatabase("Data_Base");
    hostdb::Session& s = *db->Handle();
    auto st = s.prepare(
        "SELECT /*8968*/ TD.ID_TABELA_DESCONTO FROM KARVO_PEC.TABELA_DESCONTO TD, KARVO_PEC.CLASSIFICACAO_PESAGEM CP "
        "WHERE CP.ID_CLASSIFICACAO_PESAGEM = TD.ID_CLASSIFICACAO_PESAGEM AND TD.CODIGO_EMPRESA = :EMPRESA "
        "AND (:ESPECIE = 0 OR CP.ID_ESPECIE_GADO = :ESPECIE) "
        "AND (:CLASSIFICACAO = 0 OR TD.ID_CLASSIFICACAO_PESAGEM = :CLASSIFICACAO) "
        "AND (:TIPIFICACAO = 0 OR TD.ID_TIPIFICACAO_GADO = :TIPIFICACAO) "
        "AND (:QUALIDADE = 0 OR TD.ID_QUALIDADE_CARCACA = :QUALIDADE) "
        "AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO X WHERE X.ID_ORDEM_COMPRA_GADO = :ORDEM "
        "AND X.ID_TABELA_DESCONTO = TD.ID_TABELA_DESCONTO) "
        "ORDER BY TD.CODIGO_EMPRESA, CP.ID_ESPECIE_GADO, TD.ID_CLASSIFICACAO_PESAGEM, TD.ID_TIPIFICACAO_GADO, "
        "TD.ID_QUALIDADE_CARCACA");
    // The values are bound by name, so one bind serves each place where a name appears in the
    // statement, as with ESPECIE, which is there twice.
    st->bind("EMPRESA", vEmpresa);
    st->bind("ESPECIE", filtro(nedtEspecie));
    st->bind("CLASSIFICACAO", filtro(nedtClassificacao));
    st->bind("TIPIFICACAO", filtro(nedtTipificacao));
    st->bind("QUALIDADE", filtro(nedtQualidade));
    st->bind("ORDEM", vOrdem);
    st->execute();
    // The keys are read out before the first copy. This gives the count for the question and the
    // progress bar, and the rows inserted later cannot affect the list being walked.
    std::vector<QVariant> ids;
    while (st->next()) ids.push_back(st->value(0));
    // Also reached when every matching row is already in the order, since NOT EXISTS leaves those
    // out.
    if (ids.empty()) {
        MessageDlg(QString::fromUtf8("Não existem registros a serem gerado(s)."), mtWarning, mbOK);
        return;
    }
    // Any answer but yes returns with the dialog still open, so the filters can be changed and
    // confirmed again.
    if (MessageDlg(QString::fromUtf8("Existem %1 registro(s) a ser(em) gerados. Deseja continuar?").arg(ids.size()),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The bar counts rows, not percent: with 7 keys it runs from 0 to 7.
    ProgressBar1->setRange(0, int(ids.size()));
    ProgressBar1->setValue(0);
    // Each copy commits by itself: a later failure keeps those before it,
    // and a new run copies only what is still missing.
    for (const QVariant& id : ids) {
        // A transaction is started here only if none is open. Inside one that is already running,
        // commit and rollback are left to whoever began it, and the copies then stand or fall with
        // it.
        const bool propria = !db->InTransaction();
        if (propria) db->StartTransaction();
        try {
            purchase::copiaTabelaDesconto(s, id, vOrdem);
            if (propria) db->Commit();
        } catch (...) {
            // The state is asked again because a failed Commit may already have ended the
            // transaction. Rethrowing stops the loop and skips Close, so the dialog stays open
            // after an error.
            if (propria && db->InTransaction()) db->Rollback();
            throw;
        }
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    }
    Close();
}

// ---- the detail dialog

TF_TabelaDescontoDetalhe::TF_TabelaDescontoDetalhe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_TabelaDescontoDetalhe");
    setCaption(QString::fromUtf8("Tabela Desconto Detalhe"));
    // The source is created without a dataset, because the edits need it now; FormShow connects it
    // to MainTable.
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* g = new QGridLayout(body);
    g->setContentsMargins(10, 8, 10, 8);
    // Creates an edit bound to a column of MainTable and returns it for the layout. A width of 0
    // leaves the size to the grid. With leitura the edit is read-only, skipped by Tab and coloured
    // as background, to show that its value follows from another field. Inside the constructor
    // this name hides the member campo().
    auto campo = [&](TDBEdit*& e, const char* nome, const char* coluna, int largura, bool leitura) {
        e = new TDBEdit(body);
        e->setObjectName(nome);
        e->setDataSource(DS_MainTable);
        e->setDataField(coluna);
        if (largura) e->setFixedWidth(largura);
        if (leitura) {
            e->setReadOnly(true);
            e->setTabStop(false);
            e->setColor(clBtnFace);
        }
        return e;
    };
    g->addWidget(fw::label(body, "Label_Empresa", "Empresa"), 0, 0);
    g->addWidget(campo(edtEmpresa, "edtEmpresa", "DESC_EMPRESA", 0, true), 0, 1, 1, 3);
    int r = 1;
    // Builds a key row: the editable code, its search button and a read-only edit bound to the
    // description column. That column is filled by the exit handlers, so code and description must
    // both be fields of MainTable.
    auto chave = [&](TDBEdit*& e, TSpeedButton*& b, const char* ne, const char* nb, const char* coluna,
                     const char* descricao, const char* caption) {
        g->addWidget(fw::label(body, (QByteArray("Label_") + ne).constData(), caption), r, 0);
        g->addWidget(campo(e, ne, coluna, 80, false), r, 1);
        b = new TSpeedButton(body, QStringLiteral("..."));
        b->setObjectName(nb);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        g->addWidget(b, r, 2);
        // No member is kept for the description edit; body owns it, and it follows its field
        // through the data source.
        TDBEdit* t = nullptr;
        g->addWidget(campo(t, (QByteArray("txt_") + ne).constData(), descricao, 0, true), r++, 3);
        e->OnKeyDown = [b](QObject*, int& Key, Qt::KeyboardModifiers) {
            // F3 respects the button's state, since habilitaChaves turns the search off for rows
            // that already exist.
            if (Key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    };
    chave(edtEspecie, btnEspecie, "edtEspecie", "btnEspecie", "ID_ESPECIE_GADO", "DESC_ESPECIE_GADO", "Espécie");
    chave(edtClassificacao, btnClassificacao, "edtClassificacao", "btnClassificacao", "ID_CLASSIFICACAO_PESAGEM",
          "DESC_CLASSIFICACAO_PESAGEM", "Classificação");
    g->addWidget(fw::label(body, "Label_Pesos", "Peso Inicial / Final"), r, 0);
    auto* pesos = new QHBoxLayout;
    // Both weights come from the chosen classification and are written by edtClassificacaoExit, so
    // they cannot be typed.
    pesos->addWidget(campo(edtPesoInicial, "edtPesoInicial", "PESO_INICIAL", 100, true));
    pesos->addWidget(campo(edtPesoFinal, "edtPesoFinal", "PESO_FINAL", 100, true));
    pesos->addStretch(1);
    g->addLayout(pesos, r++, 1, 1, 3);
    chave(edtTipificacao, btnTipificacao, "edtTipificacao", "btnTipificacao", "ID_TIPIFICACAO_GADO",
          "DESC_TIPIFICACAO_GADO", "Tipificação");
    chave(edtQualidade, btnQualidade, "edtQualidade", "btnQualidade", "ID_QUALIDADE_CARCACA", "DESC_QUALIDADE_CARCACA",
          "Qualidade");
    g->addWidget(fw::label(body, "Label_Percentual", "% Desconto"), r, 0);
    g->addWidget(campo(edtPercentual, "edtPercentual", "PERCENTUAL_DESCONTO", 100, false), r++, 1, 1, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(r, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    resize(560, 340);
    btnEspecie->OnClick = [this](QObject* s) { btnEspecieClick(s); };
    btnClassificacao->OnClick = [this](QObject* s) { btnClassificacaoClick(s); };
    btnTipificacao->OnClick = [this](QObject* s) { btnTipificacaoClick(s); };
    btnQualidade->OnClick = [this](QObject* s) { btnQualidadeClick(s); };
    edtEspecie->OnExit = [this](QObject* s) { edtEspecieExit(s); };
    edtClassificacao->OnExit = [this](QObject* s) { edtClassificacaoExit(s); };
    edtTipificacao->OnExit = [this](QObject* s) { edtTipificacaoExit(s); };
    edtQualidade->OnExit = [this](QObject* s) { edtQualidadeExit(s); };
}

QVariant TF_TabelaDescontoDetalhe::campo(const char* nome) const {
    return MainTable->FieldByName(QString::fromUtf8(nome))->Value();
}

void TF_TabelaDescontoDetalhe::poe(const char* nome, const QVariant& valor) {
    MainTable->FieldByName(QString::fromUtf8(nome))->setValue(valor);
}

// Checks the code of a key field on leaving it. The edit's text only decides whether the field is
// blank, in which case nothing changes; the lookup uses the value in the dataset. Without a
// description the key and its description are both set to null and the focus returns, so an
// unknown code does not stay in the row, unlike in the insert dialog's filters.
void TF_TabelaDescontoDetalhe::descricao(TDBEdit* edit, const char* chave, const char* tabela,
                                         const char* campoDescricao) {
    if (edit->Text().trimmed().isEmpty()) return;
    const QVariant d = BuscaCampo(tabela, "DESCRICAO", chave, {}, campo(chave));
    if (d.toString().isEmpty()) {
        poe(chave, QVariant());
        poe(campoDescricao, QVariant());
        edit->setFocus();
        return;
    }
    poe(campoDescricao, d);
}

void TF_TabelaDescontoDetalhe::edtEspecieExit(QObject*) {
    descricao(edtEspecie, "ID_ESPECIE_GADO", "KARVO_PEC.ESPECIE_GADO", "DESC_ESPECIE_GADO");
}

void TF_TabelaDescontoDetalhe::edtClassificacaoExit(QObject*) {
    if (edtClassificacao->Text().trimmed().isEmpty()) return;
    // Has its own query instead of descricao(), because the weight limits must change together
    // with the classification.
    auto st = MainTable->session().prepare(
        "SELECT DESCRICAO, PESO_INICIAL, PESO_FINAL FROM KARVO_PEC.CLASSIFICACAO_PESAGEM "
        "WHERE ID_CLASSIFICACAO_PESAGEM = :C");
    st->bind("C", campo("ID_CLASSIFICACAO_PESAGEM"));
    st->execute();
    // The statement's values are read only if a row was found; otherwise description and weights
    // are cleared, and the key after them, so the four fields never describe different
    // classifications.
    const bool achou = st->next();
    poe("DESC_CLASSIFICACAO_PESAGEM", achou ? st->value(0) : QVariant());
    poe("PESO_INICIAL", achou ? st->value(1) : QVariant());
    poe("PESO_FINAL", achou ? st->value(2) : QVariant());
    if (!achou) {
        poe("ID_CLASSIFICACAO_PESAGEM", QVariant());
        edtClassificacao->setFocus();
    }
}

void TF_TabelaDescontoDetalhe::edtTipificacaoExit(QObject*) {
    descricao(edtTipificacao, "ID_TIPIFICACAO_GADO", "KARVO_PEC.TIPIFICACAO_GADO", "DESC_TIPIFICACAO_GADO");
}

void TF_TabelaDescontoDetalhe::edtQualidadeExit(QObject*) {
    // In a new row, quality 0 stands for all qualities. It has no row to look up, so the
    // description is written directly and the key keeps its 0. In any other state 0 is looked up
    // like every other code.
    if (MainTable->State() == dsInsert && edtQualidade->Text().trimmed() == QLatin1String("0")) {
        poe("DESC_QUALIDADE_CARCACA", QString::fromUtf8("< Todas >"));
        return;
    }
    descricao(edtQualidade, "ID_QUALIDADE_CARCACA", "KARVO_PEC.QUALIDADE_CARCACA", "DESC_QUALIDADE_CARCACA");
}

// Puts a searched code into its field and then runs the same exit handler as a typed one, passed
// as sai, so both ways get the same check and description. A null choice leaves the row untouched.
// The handlers first test the edit's text, so they rely on the bound edit already showing the
// value written here.
void TF_TabelaDescontoDetalhe::escolhe(TDBEdit* edit, const char* chave, const QVariant& v,
                                       void (TF_TabelaDescontoDetalhe::*sai)(QObject*)) {
    if (v.isNull()) return;
    poe(chave, v);
    (this->*sai)(edit);
}

void TF_TabelaDescontoDetalhe::btnEspecieClick(QObject*) {
    edtEspecie->setFocus();
    // The search runs while the arguments are evaluated, so it is finished before escolhe starts.
    escolhe(edtEspecie, "ID_ESPECIE_GADO", buscaChave(this, "8970", "ID_ESPECIE_GADO", "KARVO_PEC.ESPECIE_GADO"),
            &TF_TabelaDescontoDetalhe::edtEspecieExit);
}

void TF_TabelaDescontoDetalhe::btnClassificacaoClick(QObject*) {
    // The species narrows the search that follows. Without this test a blank one would become 0
    // through num() and the list would hold every species.
    if (edtEspecie->Text().trimmed().isEmpty()) {
        MessageDlg(QString::fromUtf8("É necessário informar a Espécie Gado!"), mtWarning, mbOK);
        edtEspecie->setFocus();
        return;
    }
    edtClassificacao->setFocus();
    escolhe(edtClassificacao, "ID_CLASSIFICACAO_PESAGEM",
            buscaClassificacao(this, "8970", num(vCodigoEmpresa), num(campo("ID_ESPECIE_GADO"))),
            &TF_TabelaDescontoDetalhe::edtClassificacaoExit);
}

void TF_TabelaDescontoDetalhe::btnTipificacaoClick(QObject*) {
    edtTipificacao->setFocus();
    escolhe(edtTipificacao, "ID_TIPIFICACAO_GADO",
            buscaChave(this, "8970", "ID_TIPIFICACAO_GADO", "KARVO_PEC.TIPIFICACAO_GADO"),
            &TF_TabelaDescontoDetalhe::edtTipificacaoExit);
}

void TF_TabelaDescontoDetalhe::btnQualidadeClick(QObject*) {
    edtQualidade->setFocus();
    escolhe(edtQualidade, "ID_QUALIDADE_CARCACA",
            buscaChave(this, "8970", "ID_QUALIDADE_CARCACA", "KARVO_PEC.QUALIDADE_CARCACA"),
            &TF_TabelaDescontoDetalhe::edtQualidadeExit);
}

// The base class runs first; then the bound edits get their dataset. The row's company is kept in
// vCodigoEmpresa because the classification search needs it, and the row's state decides whether
// the keys are open.
void TF_TabelaDescontoDetalhe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    DS_MainTable->setDataSet(MainTable);
    vCodigoEmpresa = MainTable->FieldByName("CODIGO_EMPRESA")->Value();
    habilitaChaves(MainTable->State() == dsInsert);
}

void TF_TabelaDescontoDetalhe::B_NovoClick(QObject* Sender) {
    TF_DetailGrid5::B_NovoClick(Sender);
    // The state is read again after the base class has handled the click, so the keys open only if
    // a new row was really begun.
    habilitaChaves(MainTable->State() == dsInsert);
}

// Opened from the order the row is never new: only the percentage is typed.
void TF_TabelaDescontoDetalhe::habilitaChaves(bool habilita) {
    // Edits and buttons are switched together, so a locked key cannot be changed through its
    // search. The casts give the mixed control types the one type the list needs.
    for (QWidget* w : {static_cast<QWidget*>(edtEspecie), static_cast<QWidget*>(btnEspecie),
                       static_cast<QWidget*>(edtClassificacao), static_cast<QWidget*>(btnClassificacao),
                       static_cast<QWidget*>(edtTipificacao), static_cast<QWidget*>(btnTipificacao),
                       static_cast<QWidget*>(edtQualidade), static_cast<QWidget*>(btnQualidade)})
        w->setEnabled(habilita);
    // The focus goes to the first field that can be typed in: the species of a new row, or the
    // percentage when the keys are locked. It is moved only when that field is visible.
    QWidget* foco = habilita ? static_cast<QWidget*>(edtEspecie) : static_cast<QWidget*>(edtPercentual);
    if (foco->isVisible()) foco->setFocus();
}
