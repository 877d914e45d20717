/*
 * Runs the bank account page of an order and the modal dialog that fills in one linked account.
 * Both work on the same cached query: the page appends a row, the dialog edits it through its data
 * source, and saving posts and applies it in one transaction. The post fires the page's BeforePost
 * handler, which checks the fields, finds or creates the registry account, puts its id into the
 * row and passes the data on to the supplier. The update handler then writes just the link row.
 * The user who confirmed the login travels from the dialog to BeforePost as a property on the
 * query.
 */
#include "purchase/orders/bank_accounts/contas_bancarias_ordem.h"

#include "framework/logins/login_ordem_compra.h"
#include "purchase/orders/advances/adiantamentos_ordem.h"
#include "purchase/orders/bank_accounts/contas_proprietario.h"
#include "purchase/orders/bank_accounts/dados_bancarios_fornecedor.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/control_switching.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QVBoxLayout>

#include <memory>

namespace {
// The user who confirmed a change of the supplier's bank data, on the dataset while it posts.
constexpr const char* kUsuarioConfirmado = "karvoUsuarioConfirmado";
}  // namespace

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// Null counts as 0, so a missing bank and bank 0 take the same path in the dialog, and a missing
// owner reaches the account check as 0.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The joins are inner, so a link is listed only while its account, bank and entity exist.
// FAVORECIDO is the name of the entity that owns the account. TIPO_CONTA arrives as a word: 1
// gives Corrente, and any other value, null included, gives Poupança.
const char* kContas = R"(SELECT /*PRG# 3362*/ A.ID_ACERTO_CONTA_BANCARIA, A.ID_ORDEM_COMPRA_GADO,
       A.ID_CONTA_CORRENTE_ENTIDADE, C.CODIGO_BANCO, B.NOME DESCRICAO, C.AGENCIA, C.DIGITO_AGENCIA, C.CONTA,
       C.DIGITO_CONTA, DECODE(C.TIPO_CONTA, 1, 'Corrente', 'Poupança') TIPO_CONTA, C.TIPO, C.TIPO_PESSOA_FAVORECIDO,
       C.CNPJ_CPF_FAVORECIDO, E.NOME FAVORECIDO
  FROM KARVO_PEC.ACERTO_CONTA_BANCARIA A
  JOIN KARVO_FIN.CONTA_CORRENTE_ENTIDADE C ON C.ID_CONTA_CORRENTE_ENTIDADE = A.ID_CONTA_CORRENTE_ENTIDADE
  JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
  JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY A.ID_ACERTO_CONTA_BANCARIA)";

// The field names must be columns that kContas selects.
constexpr fw::GridColumn kColunas[] = {
    {"CODIGO_BANCO", {"Banco"}, 55},       {"DESCRICAO", {"Descrição"}, 200}, {"AGENCIA", {"Agência"}, 70},
    {"DIGITO_AGENCIA", {"DV"}, 35},        {"CONTA", {"Conta"}, 100},         {"TIPO_CONTA", {"Tipo"}, 80},
    {"CNPJ_CPF_FAVORECIDO", {"CNPJ/CPF"}, 130}, {"FAVORECIDO", {"Favorecido"}, 220},
};

// A text made only of blanks counts as empty too.
bool vazio(TDataSet* d, const char* c) { return d->FieldByName(u8(c))->AsString().trimmed().isEmpty(); }

// Does not return to its caller: Abort raises after the message, so the post that called it stops
// there and later steps do not run.
void recusa(const char* texto) {
    MessageDlg(u8(texto), mtWarning, mbOK);
    Abort();
}

// The dialog holds no reference to the order, so the owner is read through the global detail form;
// null when there is none.
QVariant dono() {
    TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
    return d ? d->MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO")->Value() : QVariant();
}

// A link being added holds 1 or 2; a listed one the kind's word.
int tipoConta(TDataSet* c) {
    // Both forms must be understood, since the radio group writes digits and kContas returns
    // words: "2" and "Poupança" give 2, while "1", "Corrente" and an empty field give 1.
    const QString t = c->FieldByName("TIPO_CONTA")->AsString();
    return t == QLatin1String("2") || t.startsWith(QLatin1String("Poup")) ? 2 : 1;
}

// The braces fill the structure by position, so this order must follow its members. The dialog
// compares these values with the supplier's and BeforePost stores them; sharing this function
// keeps both on the same data.
purchase::DadosBancarios dadosDaConta(TDataSet* c) {
    auto v = [c](const char* n) { return c->FieldByName(u8(n))->Value(); };
    return {v("CODIGO_BANCO"), v("AGENCIA"), v("DIGITO_AGENCIA"), v("CONTA"), v("DIGITO_CONTA"), tipoConta(c)};
}

}  // namespace

// ---- the dialog

TF_OrdemCompraContaFavorecido::TF_OrdemCompraContaFavorecido(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_OrdemCompraContaFavorecido");
    setCaption(u8("Contas Bancárias do Favorecido"));
    B_Grava = fw::speedButton(ToolBar1, "B_Grava", u8("&Grava"), QStyle::SP_DialogSaveButton);
    B_Sair->setText(u8("&Sair"));
    B_Grava->Tag = 0;
    B_Sair->Tag = 1;
    OrdenaBotoesBarra(ToolBar1);
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    DS_Conta = new TDataSource(this);
    auto* body = new QWidget(this);
    auto* v = new QVBoxLayout(body);
    GroupFavorecido = new TGroupBox(body, u8(" Favorecido "));
    GroupFavorecido->setObjectName("GroupFavorecido");
    v->addWidget(GroupFavorecido);
    v->addStretch(1);
    auto* g = new QGridLayout(GroupFavorecido);
    // Takes the member pointer by reference, so one expression creates the edit, stores it and
    // hands it to the grid. A width of 0 leaves the size to the layout.
    auto campo = [&](TDBEdit*& e, const char* nome, const char* coluna, int largura = 0) {
        e = new TDBEdit(GroupFavorecido);
        e->setObjectName(nome);
        e->setDataSource(DS_Conta);
        e->setDataField(u8(coluna));
        if (largura) e->setFixedWidth(largura);
        return e;
    };
    auto busca = [&](TSpeedButton*& b, const char* nome) {
        b = new TSpeedButton(GroupFavorecido, QStringLiteral("..."));
        b->setObjectName(nome);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setToolTip(u8("Pesquisa Bancos"));
        return b;
    };
    // The row index advances through r++ on the last widget of each row; a widget added to a row
    // must come before that one.
    int r = 0;
    g->addWidget(fw::label(GroupFavorecido, "Label1", "Banco"), r, 0);
    g->addWidget(campo(DBEditBanco, "DBEditBanco", "CODIGO_BANCO", 80), r, 1);
    g->addWidget(busca(SpeedButton12, "SpeedButton12"), r, 2);
    campo(DBTextBanco, "DBTextBanco", "DESCRICAO");
    // The bank name is display only: DBEditBancoExit fills it from the code, so the edit is
    // read-only and skipped by Tab.
    DBTextBanco->setReadOnly(true);
    DBTextBanco->setTabStop(false);
    DBTextBanco->setColor(clBtnFace);
    g->addWidget(DBTextBanco, r, 3, 1, 3);
    g->addWidget(busca(SpeedButton3, "SpeedButton3"), r++, 6);
    g->addWidget(fw::label(GroupFavorecido, "Label2", "Agência"), r, 0);
    g->addWidget(campo(DBEditAgencia, "DBEditAgencia", "AGENCIA", 80), r, 1, 1, 2);
    g->addWidget(fw::label(GroupFavorecido, "Label3", "Dígito"), r, 3, Qt::AlignRight);
    g->addWidget(campo(DBEditDigitoAgencia, "DBEditDigitoAgencia", "DIGITO_AGENCIA", 40), r++, 4);
    g->addWidget(fw::label(GroupFavorecido, "Label4", "Conta"), r, 0);
    g->addWidget(campo(DBEditConta, "DBEditConta", "CONTA", 110), r, 1, 1, 2);
    g->addWidget(fw::label(GroupFavorecido, "Label5", "Dígito"), r, 3, Qt::AlignRight);
    g->addWidget(campo(DBEditDigitoConta, "DBEditDigitoConta", "DIGITO_CONTA", 40), r++, 4);
    rgTipoConta = new TDBRadioGroup(GroupFavorecido, u8("Tipo"));
    rgTipoConta->setObjectName("rgTipoConta");
    rgTipoConta->setItems({u8("Conta Corrente"), u8("Conta Poupança")});
    // These values go into the field as they stand, while a loaded row holds the word from
    // kContas; tipoConta reads both.
    rgTipoConta->setValues({"1", "2"});
    rgTipoConta->setColumns(2);
    rgTipoConta->setDataSource(DS_Conta);
    rgTipoConta->setDataField("TIPO_CONTA");
    g->addWidget(rgTipoConta, r, 0, 1, 3);
    rgTipoFavorecido = new TDBRadioGroup(GroupFavorecido, u8("Tipo Favorecido"));
    rgTipoFavorecido->setObjectName("rgTipoFavorecido");
    rgTipoFavorecido->setItems({u8("Pessoa Jurídica"), u8("Pessoa Física")});
    rgTipoFavorecido->setValues({"J", "F"});
    rgTipoFavorecido->setColumns(2);
    rgTipoFavorecido->setDataSource(DS_Conta);
    rgTipoFavorecido->setDataField("TIPO_PESSOA_FAVORECIDO");
    g->addWidget(rgTipoFavorecido, r++, 3, 1, 4);
    LabelCnpjCpf = fw::label(GroupFavorecido, "LabelCnpjCpf", "CNPJ/CPF");
    g->addWidget(LabelCnpjCpf, r, 0);
    g->addWidget(campo(DBEditCnpjCpf, "DBEditCnpjCpf", "CNPJ_CPF_FAVORECIDO", 160), r++, 1, 1, 3);
    g->addWidget(fw::label(GroupFavorecido, "Label6", "Nome"), r, 0);
    g->addWidget(campo(DBEditNome, "DBEditNome", "FAVORECIDO"), r++, 1, 1, 6);
    g->setColumnStretch(5, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    DBEditBanco->OnExit = [this](QObject* s) { DBEditBancoExit(s); };
    DBEditBanco->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton12Click(s);
    };
    SpeedButton12->OnClick = [this](QObject* s) { SpeedButton12Click(s); };
    rgTipoFavorecido->OnClick = [this](QObject*) { AtualizaTipoFavorecido(); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    resize(620, 380);
}

void TF_OrdemCompraContaFavorecido::FormShow(QObject* Sender) {
    // The caller sets the query after construction, so the data source can be attached only when
    // the form is shown.
    DS_Conta->setDataSet(Q_AcertoContasBancarias);
    TF_Single_Form5::FormShow(Sender);
    DBEditBanco->setFocus();
    AtualizaTipoFavorecido();
}

void TF_OrdemCompraContaFavorecido::FormClose(QObject* Sender, TCloseAction& Action) {
    TQuery* q = Q_AcertoContasBancarias;
    // Closing discards whatever was not saved: first the row still open in the editor, then
    // changes waiting in the cache. After a successful save the cache has already been committed,
    // so nothing is lost here.
    if (q && (q->State() == dsInsert || q->State() == dsEdit)) q->Cancel();
    if (q) q->CancelUpdates();
    TF_Single_Form5::FormClose(Sender, Action);
}

void TF_OrdemCompraContaFavorecido::AtualizaTipoFavorecido() {
    TQuery* q = Q_AcertoContasBancarias;
    if (!q || !q->Active()) return;
    // Only "F" selects the CPF label and mask; any other value, an empty one included, is treated
    // as a company.
    const bool fisica = q->FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString() == QLatin1String("F");
    LabelCnpjCpf->setCaption(fisica ? u8("CPF") : u8("CNPJ"));
    q->FieldByName("CNPJ_CPF_FAVORECIDO")
        ->setEditMask(RetornaConfiguracao(fisica ? "MASCARA_CPF" : "MASCARA_CNPJ").toString());
}

void TF_OrdemCompraContaFavorecido::DBEditBancoExit(QObject*) {
    TField* banco = Q_AcertoContasBancarias->FieldByName("CODIGO_BANCO");
    // Null or 0 ends here and leaves the old bank name in place. A non-zero code that is missing
    // from the bank table is refused later, by the count in BeforePost.
    if (banco->IsNull() || num(banco->Value()) == 0) {
        MessageDlg(u8("Este Banco não existe!"), mtError, mbOK);
        return;
    }
    Q_AcertoContasBancarias->FieldByName("DESCRICAO")
        ->setValue(BuscaCampo("KARVO_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, banco->Value()));
}

void TF_OrdemCompraContaFavorecido::SpeedButton12Click(QObject*) {
    const QVariant codigo = fw::pesquisaGlobal5(
        this, u8("SELECT CODIGO_BANCO \"Banco\", NOME \"Nome\" FROM KARVO_FIN.BANCO ORDER BY NOME"), 1, 2, 1);
    if (codigo.isNull()) return;
    Q_AcertoContasBancarias->FieldByName("CODIGO_BANCO")->setValue(codigo);
    // Setting the field from code does not move the focus out of the edit, so the exit handler is
    // called by hand to fetch the bank name.
    DBEditBancoExit(DBEditBanco);
}

void TF_OrdemCompraContaFavorecido::SpeedButton3Click(QObject*) {
    TQuery* q = Q_AcertoContasBancarias;
    if (!q || !q->Active()) return;
    using namespace purchase;
    const QVariantList c = EscolheContaProprietario(this, ListaContas::ContaFavorecido, dono());
    if (c.isEmpty()) return;
    // A row in browse state must enter edit mode before its fields can be set; a row being
    // inserted stays in insert.
    if (q->State() == dsBrowse) q->Edit();
    PoeContaEscolhida(*q, c, {"FAVORECIDO", "CODIGO_BANCO", "AGENCIA", "CONTA", "DIGITO_CONTA"});
    // This id is provisional: at post time BeforePost looks the account up again by owner, bank,
    // account and agency, and replaces it with the id it finds or creates.
    q->FieldByName("ID_CONTA_CORRENTE_ENTIDADE")->setValue(c[ccIdConta]);
    DBEditBancoExit(DBEditBanco);
    AtualizaTipoFavorecido();
}

void TF_OrdemCompraContaFavorecido::B_GravaClick(QObject*) {
    TQuery* q = Q_AcertoContasBancarias;
    bool inativa = false;
    // If the check throws, an abort included, the save ends here with the dialog still open and
    // nothing posted.
    try {
        inativa = !purchase::ValidaContaFavorecido(q->FieldByName("AGENCIA")->AsString(),
                                                   q->FieldByName("CONTA")->AsString(),
                                                   num(q->FieldByName("CODIGO_BANCO")->Value()), num(dono()));
    } catch (...) {
        return;
    }
    if (inativa) {
        Application.MessageBox(u8("Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não "
                                  "pode ser utilizada, por favor verifique."),
                               u8("Atenção"), MB_OK | MB_ICONWARNING);
        return;
    }
    // A row that is in neither insert nor edit has nothing to post, and the dialog simply closes.
    if (q->State() == dsInsert || q->State() == dsEdit) {
        // The supplier's bank data change only after the login confirmation.
        // The audit row names the user who confirmed, not the session's.
        QString usuario;
        // The login is asked for only when the supplier's data would change; otherwise usuario
        // stays empty. A refused login returns before the transaction starts, so the row stays in
        // the editor as typed.
        if (purchase::mudaFornecedor(q->session(), dono(), dadosDaConta(q)) &&
            !purchase::loginOrdemCompra(this, &usuario))
            return;
        // Clears the property on every way out, the rethrow included, so a later post cannot be
        // recorded under this user.
        struct Confirmado {
            TQuery* q;
            ~Confirmado() { q->setProperty(kUsuarioConfirmado, QVariant()); }
        } confirmado{q};
        q->setProperty(kUsuarioConfirmado, usuario);
        TDatabase* db = q->Database();
        // Must start before Post, because BeforePost already writes to the registry and the
        // supplier. A rollback then takes those writes back together with the link.
        db->StartTransaction();
        try {
            // Post runs BeforePost and puts the row in the cache; ApplyUpdates then calls the
            // update handler, which writes the link to the database.
            q->Post();
            q->ApplyUpdates();
            db->Commit();
        } catch (...) {
            db->Rollback();
            // If Post failed, the row is still being edited. If ApplyUpdates failed, the row was
            // already posted and is in browse state, so it is reopened for the user to correct and
            // save again.
            if (q->State() == dsBrowse) q->Edit();
            throw;
        }
        // Clears the pending changes only once the commit has succeeded; before that they are
        // needed for another try.
        q->CommitUpdates();
    }
    Close();
}

// ---- the page

namespace purchase {

ContasBancariasOrdem::ContasBancariasOrdem(TF_OrdemCompraDetalhe& d) : QObject(&d), d_(d) {
    // de() finds the page by this name among the form's direct children, so the two strings must
    // stay the same.
    setObjectName("ContasBancariasOrdem");
    Q_AcertoContasBancarias = new TQuery(&d);
    Q_AcertoContasBancarias->setObjectName("Q_AcertoContasBancarias");
    Q_AcertoContasBancarias->setDatabaseName("Data_Base");
    Q_AcertoContasBancarias->SQL().setText(u8(kContas));
    // With cached updates Post changes only the local row, and the database write waits for
    // ApplyUpdates. The rows come from a join, so the handler below supplies the SQL for the one
    // table behind the link.
    Q_AcertoContasBancarias->setCachedUpdates(true);
    Q_AcertoContasBancarias->setRequestLive(true);
    TQuery* q = Q_AcertoContasBancarias;
    q->OnUpdateRecord = [q](TDataSet* ds, TUpdateKind kind, TUpdateAction& action) {
        hostdb::Session& s = q->session();
        // The key as it was loaded, used in the WHERE clauses so that the row is still found if
        // its id was changed.
        const QVariant antigo = ds->FieldByName("ID_ACERTO_CONTA_BANCARIA")->OldValue();
        const hostdb::Params p = {{"ID", ds->FieldByName("ID_ACERTO_CONTA_BANCARIA")->Value()},
                                  {"ORDEM", ds->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()},
                                  {"CONTA", ds->FieldByName("ID_CONTA_CORRENTE_ENTIDADE")->Value()},
                                  {"OLD_ID", antigo}};
        if (kind == ukInsert)
            s.execute("INSERT INTO KARVO_PEC.ACERTO_CONTA_BANCARIA (ID_ACERTO_CONTA_BANCARIA, ID_ORDEM_COMPRA_GADO, "
                      "ID_CONTA_CORRENTE_ENTIDADE) VALUES (:ID, :ORDEM, :CONTA)",
                      p);
        else if (kind == ukModify)
            s.execute("UPDATE KARVO_PEC.ACERTO_CONTA_BANCARIA SET ID_ACERTO_CONTA_BANCARIA = :ID, "
                      "ID_ORDEM_COMPRA_GADO = :ORDEM, ID_CONTA_CORRENTE_ENTIDADE = :CONTA "
                      "WHERE ID_ACERTO_CONTA_BANCARIA = :OLD_ID",
                      p);
        else
            s.execute("DELETE FROM KARVO_PEC.ACERTO_CONTA_BANCARIA WHERE ID_ACERTO_CONTA_BANCARIA = :OLD_ID",
                      {{"OLD_ID", antigo}});
        // Tells the dataset that the row has been written, so it does not try to write it itself.
        action = uaApplied;
    };
    q->BeforePost = [this](TDataSet* ds) { Q_AcertoContasBancariasBeforePost(ds); };
    DS_AcertoContasBancarias = new TDataSource(this);
    DS_AcertoContasBancarias->setDataSet(q);

    auto* v = new QVBoxLayout(d.tabContaBancaria);
    auto* barra = new TToolBar(d.tabContaBancaria);
    btn_NovoContaBancaria = fw::speedButton(barra, "btn_NovoContaBancaria", u8("Incluir"), QStyle::SP_FileIcon);
    btn_ExcluiContaBancaria = fw::speedButton(barra, "btn_ExcluiContaBancaria", u8("Excluir"), QStyle::SP_TrashIcon);
    btn_NovoContaBancaria->setToolTip(u8("Inclui Conta Bancária na Ordem de Compra"));
    btn_ExcluiContaBancaria->setToolTip(u8("Exclui Conta Bancária da Ordem de Compra"));
    // Both buttons wait for AtivaContasBancarias, which opens the query they work on.
    for (TSpeedButton* b : {btn_NovoContaBancaria, btn_ExcluiContaBancaria}) b->setEnabled(false);
    btn_NovoContaBancaria->OnClick = [this](QObject* s) { btn_NovoContaBancariaClick(s); };
    btn_ExcluiContaBancaria->OnClick = [this](QObject* s) { btn_ExcluiContaBancariaClick(s); };
    v->addWidget(barra);
    DBGridContas = new TDBGrid(d.tabContaBancaria);
    DBGridContas->setObjectName("DBGridContas");
    DBGridContas->setDataSource(DS_AcertoContasBancarias);
    DBGridContas->setReadOnly(true);
    fw::addColumns(DBGridContas, kColunas);
    v->addWidget(DBGridContas, 1);
}

ContasBancariasOrdem* ContasBancariasOrdem::de(TF_OrdemCompraDetalhe& d) {
    // Gives null when the page has not been created for this form.
    return d.findChild<ContasBancariasOrdem*>("ContasBancariasOrdem", Qt::FindDirectChildrenOnly);
}

void ContasBancariasOrdem::abre() {
    // Closing first makes Open run the SQL again, with the id of the order now current in
    // MainTable.
    Q_AcertoContasBancarias->Close();
    Q_AcertoContasBancarias->ParamByName("ID_ORDEM_COMPRA_GADO")
        ->setValue(d_.MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->Value());
    Q_AcertoContasBancarias->Open();
}

void ContasBancariasOrdem::AtivaContasBancarias() {
    // With the tab hidden the query is not opened and the buttons stay as they were.
    if (!d_.tabContaBancaria->TabVisible()) return;
    abre();
    for (TSpeedButton* b : {btn_NovoContaBancaria, btn_ExcluiContaBancaria}) b->setEnabled(true);
}

void ContasBancariasOrdem::btn_NovoContaBancariaClick(QObject*) {
    if (!btn_NovoContaBancaria->isEnabled()) return;
    TQuery* q = Q_AcertoContasBancarias;
    TQuery* o = d_.MainTable;
    // A row already being added or edited is shown again as it is, with no second row and no new
    // number from the sequence.
    if (q->State() != dsInsert && q->State() != dsEdit) {
        q->Append();
        q->FieldByName("ID_ACERTO_CONTA_BANCARIA")->setValue(ProximaSequencia("KARVO_PEC.SQ_acerto_conta_bancaria"));
        q->FieldByName("ID_ORDEM_COMPRA_GADO")->setValue(o->FieldByName("ID_ORDEM_COMPRA_GADO")->Value());
        // The rancher is proposed as the favoured party, with a current account ("1") and a
        // company ("J"); the user can change all of these in the dialog.
        q->FieldByName("FAVORECIDO")->setValue(o->FieldByName("Pecuarista")->Value());
        q->FieldByName("CNPJ_CPF_FAVORECIDO")
            ->setValue(BuscaCampo("KARVO_VEN.ENTIDADE", "CPF_CNPJ", "CODIGO_ENTIDADE", {},
                                  o->FieldByName(u8("Código Pecuarista"))->Value()));
        q->FieldByName("TIPO_CONTA")->setValue("1");
        q->FieldByName("TIPO_PESSOA_FAVORECIDO")->setValue("J");
    }
    // Runs when the dialog ends, by any path. The form is freed first, since its data source
    // points to the query, and then the links are read again: a new row that held "1" comes back
    // as "Corrente". The catch is needed because an exception leaving a destructor would end the
    // program.
    struct Libera {
        TF_OrdemCompraContaFavorecido* f;
        ContasBancariasOrdem* c;
        ~Libera() {
            f->Free();
            try {
                c->abre();
            } catch (...) {
            }
        }
    } libera{TForm::Create<TF_OrdemCompraContaFavorecido>(&d_), this};
    // Must be set before ShowModal, because FormShow attaches this query to the edits.
    libera.f->Q_AcertoContasBancarias = q;
    libera.f->ShowModal();
}

void ContasBancariasOrdem::btn_ExcluiContaBancariaClick(QObject*) {
    TQuery* q = Q_AcertoContasBancarias;
    if (!q->Active() || q->IsEmpty()) return;
    if (MessageDlg(u8("Deseja reamlmente excluir a conta bancária do favorecido selecionada?"), mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    TDatabase* db = q->Database();
    db->StartTransaction();
    try {
        // Removes the row locally; ApplyUpdates then deletes it by its old id. Only the link goes,
        // while the registry account and the supplier's bank data stay.
        q->Delete();
        q->ApplyUpdates();
        db->Commit();
    } catch (...) {
        db->Rollback();
        // Puts the deleted row back in the list when the database refused the change.
        q->CancelUpdates();
        throw;
    }
    q->CommitUpdates();
}

void ContasBancariasOrdem::Q_AcertoContasBancariasBeforePost(TDataSet* ds) {
    hostdb::Session& s = d_.MainTable->session();
    // Accounts are looked up and registered under the order's owner, whatever name was typed as
    // the favoured party.
    const QVariant entidade = d_.MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO")->Value();
    auto v = [ds](const char* c) { return ds->FieldByName(u8(c))->Value(); };
    // 1, 2.
    if (v("CODIGO_BANCO").isNull() ||
        s.scalar("SELECT COUNT(*) FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", v("CODIGO_BANCO")}}).toInt() == 0)
        recusa("ATENÇÃO: Banco Inexistente ou não informado! ");
    // These checks all come before the first write, and each one stops the post, so the user sees
    // one message at a time.
    if (vazio(ds, "FAVORECIDO")) recusa("ATENÇÃO: Nome do Favorecido não informado! ");
    if (vazio(ds, "AGENCIA")) recusa("ATENÇÃO: Agência do Favorecido não informada! ");
    if (vazio(ds, "CONTA")) recusa("ATENÇÃO: Conta Corrente do Favorecido não informada! ");
    // 3. The registry account: found and refreshed, or registered active.
    QVariant conta = s.scalar(
        "SELECT ID_CONTA_CORRENTE_ENTIDADE FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = :E "
        "AND CODIGO_BANCO = :B AND CONTA = :C AND AGENCIA = :A",
        {{"E", entidade}, {"B", v("CODIGO_BANCO")}, {"C", v("CONTA")}, {"A", v("AGENCIA")}});
    // Owner, bank, account and agency identify an account; the check digits do not. Typing bank 1,
    // agency 1234, account 567 a second time for the same owner finds the first row and creates no
    // other. An empty document leaves the stored one untouched.
    if (!conta.isNull()) {
        if (!vazio(ds, "CNPJ_CPF_FAVORECIDO"))
            s.execute("UPDATE KARVO_FIN.CONTA_CORRENTE_ENTIDADE SET CNPJ_CPF_FAVORECIDO = :D "
                      "WHERE ID_CONTA_CORRENTE_ENTIDADE = :ID",
                      {{"D", v("CNPJ_CPF_FAVORECIDO")}, {"ID", conta}});
    } else {
        // The id is drawn before the insert because the link row needs it as well.
        conta = s.scalar("SELECT KARVO_FIN.SQ_CONTA_CORRENTE_ENTIDADE.NEXTVAL FROM DUAL");
        s.execute(
            "INSERT INTO KARVO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, CODIGO_BANCO, ID_ENTIDADE, "
            "CONTA, AGENCIA, NOME, ATIVA, CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, DIGITO_AGENCIA, DIGITO_CONTA, "
            "TIPO_CONTA) VALUES (:ID, :B, :E, :C, :A, :N, 1, :D, :P, :DA, :DC, :T)",
            {{"ID", conta},
             {"B", v("CODIGO_BANCO")},
             {"E", entidade},
             {"C", v("CONTA")},
             {"A", v("AGENCIA")},
             {"N", v("FAVORECIDO")},
             {"D", v("CNPJ_CPF_FAVORECIDO")},
             {"P", v("TIPO_PESSOA_FAVORECIDO")},
             {"DA", v("DIGITO_AGENCIA")},
             {"DC", v("DIGITO_CONTA")},
             {"T", tipoConta(ds)}});
    }
    // The update handler takes the account id from this field, so it must be set before the post
    // completes.
    if (num(conta) > 0) ds->FieldByName("ID_CONTA_CORRENTE_ENTIDADE")->setValue(conta);
    // 4. The supplier's bank data, after its audit row, in this transaction.
    gravaFornecedor(s, entidade, dadosDaConta(ds), QStringLiteral("F_OrdemCompraContaFavorecido"),
                    ds->property(kUsuarioConfirmado).toString());
    // 5. The person type of the linked account.
    s.execute("UPDATE KARVO_FIN.CONTA_CORRENTE_ENTIDADE SET TIPO_PESSOA_FAVORECIDO = :P "
              "WHERE ID_CONTA_CORRENTE_ENTIDADE = :ID",
              {{"P", v("TIPO_PESSOA_FAVORECIDO")}, {"ID", conta}});
}

}  // namespace purchase
