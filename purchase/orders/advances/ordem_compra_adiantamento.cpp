/*
 * Builds and runs the dialog that edits one advance of a purchase order. The base class lays out
 * the bound controls; the derived class adds the queries, wires the events and fills the dependent
 * fields of the MainTable record. Lookups run when the user leaves a field, and the search buttons
 * write a code and then call the matching exit handler, so typed and picked codes get their
 * description the same way. The order is reached through the global F_OrdemCompraDetalhe, which
 * may be null. B_GravaClick checks the payee's account, may ask for a login, and then runs the
 * inherited save with atualizaFornecedor holding the user's choice.
 */
#include "purchase/orders/advances/ordem_compra_adiantamento.h"

#include "purchase/orders/advances/adiantamentos_ordem.h"
#include "purchase/orders/advances/adiantamentos_sql.h"
#include "purchase/orders/advances/relatorio_adiantamento.h"
#include "purchase/orders/bank_accounts/contas_proprietario.h"
#include "framework/logins/login_ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/layout_helpers.h"
#include "framework/reports/preview.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/document.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

#include <QGridLayout>
#include <memory>
#include <QVBoxLayout>

// Starts as null, so code that reaches the dialog through this pointer has to test it first.
TF_OrdemCompraAdiantamento* F_OrdemCompraAdiantamento = nullptr;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// Null counts as 0, so a test such as num(v) == 0 covers an empty field and a stored zero
// together. Keys are also compared through it, because two variants holding the same key may carry
// different numeric types.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}  // namespace

// Creates and places the controls but attaches no event handler; the derived constructor does that
// once these pointers exist. The controls are bound to DS_MainTable, which has no dataset until
// FormShow gives it one.
TCF_OrdemCompraAdiantamento::TCF_OrdemCompraAdiantamento(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_OrdemCompraAdiantamento");
    setCaption(u8("Adiantamentos"));
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    B_Imprimir = fw::speedButton(ToolBar1, "B_Imprimir", u8("&Imprimir"), QStyle::SP_FileDialogContentsView);
    // Stays off until FormShow finds the record in edit state, the state that B_ImprimirClick
    // requires.
    B_Imprimir->setEnabled(false);
    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* g = new QGridLayout(body);
    g->setContentsMargins(10, 8, 10, 8);
    // Names a control and binds it to a column. The generic parameter returns the same concrete
    // pointer type it received, so the result can be assigned straight to the typed member.
    auto ligado = [this](auto* c, const char* nome, const char* coluna) {
        c->setObjectName(nome);
        c->setDataSource(DS_MainTable);
        c->setDataField(QString::fromUtf8(coluna));
        return c;
    };
    // Stores the new edit in the member passed by reference and returns it for the enclosing
    // addWidget call. A width of 0 leaves the size to the grid.
    auto campo = [&](TDBEdit*& e, QWidget* pai, const char* nome, const char* coluna, int largura = 0) {
        e = ligado(new TDBEdit(pai), nome, coluna);
        if (largura) e->setFixedWidth(largura);
        return e;
    };
    // A description box is an edit bound to its field, so the exit handlers need only write the
    // field for the text to appear. Being read-only and outside the tab order, it takes no typing
    // and Tab passes over it.
    auto texto = [&](TDBEdit*& e, QWidget* pai, const char* nome, const char* coluna) {
        campo(e, pai, nome, coluna);
        e->setReadOnly(true);
        e->setTabStop(false);
        e->setColor(clBtnFace);
        return e;
    };
    auto busca = [](TSpeedButton*& b, QWidget* pai, const char* nome, const char* dica = nullptr) {
        b = new TSpeedButton(pai, QStringLiteral("..."));
        b->setObjectName(nome);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        if (dica) b->setToolTip(QString::fromUtf8(dica));
        return b;
    };
    // Current grid row. The last widget of a row advances it with r++: the date and the value
    // share row 0, and the r++ on DBEditValor puts the type on row 1. A control added at the end
    // of a row must take over that increment.
    int r = 0;
    g->addWidget(fw::label(body, "Label1", "Data Pagamento"), r, 0);
    DBDataPagamento = ligado(new TDBDateEdit(body), "DBDataPagamento", "Data Pagamento");
    DBDataPagamento->setFixedWidth(130);
    g->addWidget(DBDataPagamento, r, 1, 1, 2);
    g->addWidget(fw::label(body, "Label2", "Valor"), r, 3, Qt::AlignRight);
    g->addWidget(campo(DBEditValor, body, "DBEditValor", "Valor", 130), r++, 4);
    g->addWidget(fw::label(body, "Label3", "Tipo"), r, 0);
    DBComboTipo = ligado(new TDBComboBox(body), "DBComboTipo", "Tipo");
    // These texts are also the values in the "Tipo" field. DBComboTipoExit compares the field with
    // "ICMS COMPRA" and passes it as the TIPO filter of the owner's accounts, so changing an item
    // here means changing that comparison and the registered accounts too.
    DBComboTipo->setItems({"COMPRA", "ICMS COMPRA", "FRETE", "ICMS FRETE", "TAXA", "GTA", "OUTROS"});
    g->addWidget(DBComboTipo, r, 1, 1, 2);
    g->addWidget(fw::label(body, "Label4", "Espécie do Título"), r, 3, Qt::AlignRight);
    // Not bound to a column, unlike its neighbours. FormShow fills it and selects the current
    // species, and the choice is read back through especieEscolhida, so moving through the record
    // does not update it.
    cbEspecieTitulo = new TComboBox(body);
    cbEspecieTitulo->setObjectName("cbEspecieTitulo");
    g->addWidget(cbEspecieTitulo, r++, 4, 1, 2);
    DBCheckDeduzir = ligado(new TDBCheckBox(body), "DBCheckDeduzir", "DEDUZ_ACERTO_FINAL");
    DBCheckDeduzir->setCaption(u8("Deduzir do Acerto Final"));
    // The column holds 1 or 0, not a boolean, so both texts have to be given.
    DBCheckDeduzir->ValueChecked = QStringLiteral("1");
    DBCheckDeduzir->ValueUnchecked = QStringLiteral("0");
    g->addWidget(DBCheckDeduzir, r++, 1, 1, 3);
    LabelEmpenho = fw::label(body, "LabelEmpenho", "Empenho");
    g->addWidget(LabelEmpenho, r, 0);
    g->addWidget(campo(DBEditEmpenho, body, "DBEditEmpenho", "CODIGO_EMPENHO", 100), r, 1);
    g->addWidget(busca(SpeedButton1, body, "SpeedButton1"), r, 2);
    g->addWidget(texto(DBTextEmpenho, body, "DBTextEmpenho", "DESCRICAO_EMPENHO"), r++, 3, 1, 3);
    g->addWidget(fw::label(body, "Label5", "Local"), r, 0);
    g->addWidget(campo(DBEditLocal, body, "DBEditLocal", "CODIGO_EMPRESA_LOCAL", 100), r, 1);
    g->addWidget(busca(SpeedButton2, body, "SpeedButton2"), r, 2);
    g->addWidget(texto(DBTextLocal, body, "DBTextLocal", "RAZAO_SOCIAL_EMPRESA"), r++, 3, 1, 3);

    GroupFavorecido = new TGroupBox(body, u8("Favorecido"));
    GroupFavorecido->setObjectName("GroupFavorecido");
    auto* f = new QGridLayout(GroupFavorecido);
    // Row counter of the group's own grid, independent of r.
    int k = 0;
    f->addWidget(fw::label(GroupFavorecido, "Label6", "Banco"), k, 0);
    f->addWidget(campo(DBEditBanco, GroupFavorecido, "DBEditBanco", "Banco", 80), k, 1);
    f->addWidget(busca(SpeedButton12, GroupFavorecido, "SpeedButton12", "Pesquisa Bancos"), k, 2);
    f->addWidget(texto(DBTextBanco, GroupFavorecido, "DBTextBanco", "Nome Banco"), k, 3, 1, 3);
    f->addWidget(busca(SpeedButton3, GroupFavorecido, "SpeedButton3", "Pesquisa Bancos"), k++, 6);
    f->addWidget(fw::label(GroupFavorecido, "Label7", "Agência"), k, 0);
    f->addWidget(campo(DBEditAgencia, GroupFavorecido, "DBEditAgencia", "Agência", 80), k, 1, 1, 2);
    f->addWidget(fw::label(GroupFavorecido, "Label8", "Dígito"), k, 3, Qt::AlignRight);
    f->addWidget(campo(DBEditDigitoAgencia, GroupFavorecido, "DBEditDigitoAgencia", "DIGITO_AGENCIA", 40), k++, 4);
    f->addWidget(fw::label(GroupFavorecido, "Label9", "Conta"), k, 0);
    f->addWidget(campo(DBEditConta, GroupFavorecido, "DBEditConta", "Conta Corrente", 110), k, 1, 1, 2);
    f->addWidget(fw::label(GroupFavorecido, "Label10", "Dígito"), k, 3, Qt::AlignRight);
    f->addWidget(campo(DBEditDigitoConta, GroupFavorecido, "DBEditDigitoConta", "DIGITO_CONTA_CORRENTE", 40), k++, 4);
    rgTipoConta = ligado(new TDBRadioGroup(GroupFavorecido, u8("Tipo")), "rgTipoConta", "TIPO_CONTA");
    rgTipoConta->setItems({u8("Conta Corrente"), u8("Conta Poupança")});
    // Paired with the items by position: "1" is the current account and "2" the savings account.
    // The printed report tests for "2", so the codes cannot be swapped here alone.
    rgTipoConta->setValues({"1", "2"});
    rgTipoConta->setColumns(2);
    f->addWidget(rgTipoConta, k, 0, 1, 3);
    rgTipoFavorecido =
        ligado(new TDBRadioGroup(GroupFavorecido, u8("Tipo Favorecido")), "rgTipoFavorecido", "TIPO_PESSOA_FAVORECIDO");
    rgTipoFavorecido->setItems({u8("Pessoa Jurídica"), u8("Pessoa Física")});
    // Paired with the items by position. AtualizaTipoFavorecido tests for "F" and handles every
    // other value as a company.
    rgTipoFavorecido->setValues({"J", "F"});
    rgTipoFavorecido->setColumns(2);
    f->addWidget(rgTipoFavorecido, k++, 3, 1, 4);
    LabelCnpjCpf = fw::label(GroupFavorecido, "LabelCnpjCpf", "CNPJ/CPF");
    f->addWidget(LabelCnpjCpf, k, 0);
    f->addWidget(campo(DBEditCnpjCpf, GroupFavorecido, "DBEditCnpjCpf", "CNPJ_CPF_FAVORECIDO", 160), k++, 1, 1, 3);
    f->addWidget(fw::label(GroupFavorecido, "Label11", "Nome"), k, 0);
    f->addWidget(campo(DBEditNome, GroupFavorecido, "DBEditNome", "Favorecido"), k++, 1, 1, 6);
    f->setColumnStretch(5, 1);
    g->addWidget(GroupFavorecido, r++, 0, 1, 6);
    // Unbound as well: it is an instruction for the save, read in B_GravaClick, and not part of
    // the advance's record.
    ckbAtualizaFornecedor = new TCheckBox(body);
    ckbAtualizaFornecedor->setObjectName("ckbAtualizaFornecedor");
    ckbAtualizaFornecedor->setCaption(u8("Atualizar Conta no Cadastro do Fornecedor"));
    g->addWidget(ckbAtualizaFornecedor, r++, 0, 1, 6);
    g->setColumnStretch(5, 1);
    // By now r is one past the last used row, so this empty row takes the spare height and keeps
    // the controls together at the top.
    g->setRowStretch(r, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    FirstTabField = DBDataPagamento;
    resize(660, 580);
}

// The base constructor has already run, so the controls can be wired here. The queries only
// receive their SQL; their parameters are set and they are opened when needed, in FormShow and
// DBComboTipoExit.
TF_OrdemCompraAdiantamento::TF_OrdemCompraAdiantamento(QWidget* owner) : TCF_OrdemCompraAdiantamento(owner) {
    Q_Especie_Titulo = new TQuery(this);
    Q_Especie_Titulo->setObjectName("Q_Especie_Titulo");
    Q_Especie_Titulo->setDatabaseName("Data_Base");
    // EXISTS returns a species once even when the user has several grant rows for it, where a join
    // would repeat it in the list.
    Q_Especie_Titulo->SQL().setText(
        "SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.DESCRICAO FROM KARVO_FIN.ESPECIE_TITULO E\n"
        " WHERE EXISTS (SELECT 1 FROM KARVO_FIN.ESPECIE_TITULO_USUARIO U\n"
        "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)\n"
        " ORDER BY E.DESCRICAO");
    Q_AdiantamentoICMS = new TQuery(this);
    Q_AdiantamentoICMS->setObjectName("Q_AdiantamentoICMS");
    Q_AdiantamentoICMS->setDatabaseName("Data_Base");
    // Selecting from DUAL gives one row whatever the parameters hold. A company without a row in
    // PARAMETROS yields a Null commitment beside a usable VALOR, instead of an empty result.
    Q_AdiantamentoICMS->SQL().setText(
        "SELECT KARVO_PEC.PKG_ADIANTAMENTO_COMPRA_GADO.VALOR_ADIANTAMENTO_ICMS(:ID_ORDEM_COMPRA_GADO) VALOR,\n"
        "       (SELECT P.EMPENHO_ADIANTAMENTO_ICMS FROM KARVO_PEC.PARAMETROS P\n"
        "         WHERE P.CODIGO_EMPRESA = :EMPRESA) EMPENHO_ADIANTAMENTO_ICMS\n"
        "  FROM DUAL");
    DBEditBanco->OnExit = [this](QObject* s) { DBEditBancoExit(s); };
    DBEditEmpenho->OnExit = [this](QObject* s) { DBEditEmpenhoExit(s); };
    DBEditLocal->OnExit = [this](QObject* s) { DBEditLocalExit(s); };
    DBComboTipo->OnExit = [this](QObject* s) { DBComboTipoExit(s); };
    SpeedButton12->OnClick = [this](QObject* s) { SpeedButton12Click(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    B_Imprimir->OnClick = [this](QObject* s) { B_ImprimirClick(s); };
    // F3 does the same as the search button beside the field; the two handlers below follow the
    // same pattern.
    DBEditBanco->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton12Click(s);
    };
    DBEditEmpenho->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton1Click(s);
    };
    DBEditLocal->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers) {
        // Calling the handler directly bypasses the button's enabled state, so that state is
        // tested here. Without the test the key could open a search that FormShow has switched
        // off.
        if (key == Qt::Key_F3 && SpeedButton2->isEnabled()) SpeedButton2Click(s);
    };
    rgTipoFavorecido->OnClick = [this](QObject*) { AtualizaTipoFavorecido(); };
    // Read once for the life of the form; a Null setting becomes 0. It decides the caption of the
    // commitment field and which search SpeedButton1Click runs.
    plano_contas_unificado = int(num(RetornaConfiguracao("PLANO_CONTAS_UNIFICADO")));
}

// Turns the combo's position into a key through especies_, which FormShow fills in the same order.
// With three species loaded, index 2 gives the third key, while -1, meaning no selection, fails
// the range test and gives Null.
QVariant TF_OrdemCompraAdiantamento::especieEscolhida() const {
    const int i = cbEspecieTitulo->ItemIndex();
    return i >= 0 && i < int(especies_.size()) ? especies_[size_t(i)] : QVariant();
}

// Prepares the dialog for the record MainTable stands on. The dataset is attached before the
// inherited step so that the step runs with the controls already bound.
void TF_OrdemCompraAdiantamento::FormShow(QObject* Sender) {
    DS_MainTable->setDataSet(MainTable);
    TCF_OrdemCompraAdiantamento::FormShow(Sender);
    DBDataPagamento->setFocus();
    Q_Especie_Titulo->Close();
    // Trimmed and in upper case, the same form EspeciePermitida uses when the title is generated,
    // so both look for the same USUARIO text.
    Q_Especie_Titulo->ParamByName("USUARIO")->setValue(UsuarioAtual().trimmed().toUpper());
    Q_Especie_Titulo->Open();
    // Keys and names are collected in one loop, which keeps position i the same species in both
    // lists. Sorting or filtering only one of them would make especieEscolhida return another
    // species' key.
    especies_.clear();
    QStringList nomes;
    for (Q_Especie_Titulo->First(); !Q_Especie_Titulo->Eof(); Q_Especie_Titulo->Next()) {
        especies_.push_back(Q_Especie_Titulo->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value());
        nomes << Q_Especie_Titulo->FieldByName("DESCRICAO")->AsString();
    }
    cbEspecieTitulo->setItems(nomes);
    // A new advance keeps this empty selection; the loop below changes it only for a record being
    // edited.
    cbEspecieTitulo->setItemIndex(-1);
    const bool altera = MainTable && MainTable->State() == dsEdit;
    if (altera) {
        const QVariant atual = MainTable->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value();
        // Selects the record's species by comparing keys as numbers. With keys 4, 9 and 15 loaded
        // and 9 in the record, the combo goes to index 1. A Null key, or a species not granted to
        // this user, leaves nothing selected.
        for (size_t i = 0; i < especies_.size(); ++i)
            if (!atual.isNull() && num(especies_[i]) == num(atual)) cbEspecieTitulo->setItemIndex(int(i));
    }
    // The local company can be set while the advance is being inserted, not once it exists. Field
    // and button are switched together, and the F3 handler follows the button.
    DBEditLocal->setEnabled(!altera);
    SpeedButton2->setEnabled(!altera);
    B_Imprimir->setEnabled(altera);
    LabelEmpenho->setCaption(plano_contas_unificado == 1 ? u8("Conta Contábil") : u8("Empenho"));
    // The caption and mask depend on the record's payee type, which can differ at each showing, so
    // they are refreshed here and not only on a click.
    AtualizaTipoFavorecido();
}

// Matches the document caption and mask to the payee type, reading the field and not the radio
// group, so it works on showing as well as after a click. "F" gives CPF; "J", Null or anything
// else gives CNPJ. The mask is set on the field, so the bound edit takes it from there.
void TF_OrdemCompraAdiantamento::AtualizaTipoFavorecido() {
    if (!MainTable || !MainTable->Active()) return;
    const bool fisica = MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString() == QLatin1String("F");
    LabelCnpjCpf->setCaption(fisica ? u8("CPF") : u8("CNPJ"));
    MainTable->FieldByName("CNPJ_CPF_FAVORECIDO")
        ->setEditMask(RetornaConfiguracao(fisica ? "MASCARA_CPF" : "MASCARA_CNPJ").toString());
}

// Writes the bank's name beside its code. SpeedButton12Click, SpeedButton3Click and
// DBComboTipoExit call it directly after setting the code, because writing a field does not move
// the focus and so raises no exit event.
void TF_OrdemCompraAdiantamento::DBEditBancoExit(QObject*) {
    TField* banco = MainTable->FieldByName("Banco");
    if (banco->IsNull() || num(banco->Value()) == 0) {
        MessageDlg(u8("Este Banco não existe!"), mtError, mbOK);
        return;
    }
    MainTable->FieldByName("Nome Banco")
        ->setValue(BuscaCampo("KARVO_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, banco->Value()));
}

// A Null code clears the description; otherwise the previous commitment's text would stay beside
// an empty code. DBComboTipoExit relies on this when the parameters give no commitment.
void TF_OrdemCompraAdiantamento::DBEditEmpenhoExit(QObject*) {
    TField* e = MainTable->FieldByName("CODIGO_EMPENHO");
    MainTable->FieldByName("DESCRICAO_EMPENHO")
        ->setValue(e->IsNull() ? QVariant()
                               : BuscaCampo("KARVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", {}, e->Value()));
}

// Works as DBEditEmpenhoExit does, for the local company: a Null code also empties the company
// name.
void TF_OrdemCompraAdiantamento::DBEditLocalExit(QObject*) {
    TField* e = MainTable->FieldByName("CODIGO_EMPRESA_LOCAL");
    MainTable->FieldByName("RAZAO_SOCIAL_EMPRESA")
        ->setValue(e->IsNull() ? QVariant()
                               : BuscaCampo("KARVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, e->Value()));
}

// Suggests values once the type is known, in two independent steps: the payee's account, then the
// ICMS value and commitment. Each step runs only where the user has left its trigger fields empty,
// so leaving the combo again does not replace typed data.
void TF_OrdemCompraAdiantamento::DBComboTipoExit(QObject*) {
    TQuery* a = MainTable;
    TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
    if (!d || !a) return;
    // Text made only of spaces counts as empty. One filled field among the four tested below is
    // enough to skip the account suggestion.
    auto vazio = [a](const char* c) { return a->FieldByName(QString::fromUtf8(c))->AsString().trimmed().isEmpty(); };
    // 1. The owner's first account registered for the type, when no payee is typed.
    if (vazio("Favorecido") && vazio("Banco") && vazio("Agência") && vazio("Conta Corrente")) {
        auto c = routines::consulta({"SELECT NOME, CODIGO_BANCO, AGENCIA, CONTA FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE",
                                     " WHERE TIPO = :TIPO AND ID_ENTIDADE = :ENTIDADE ORDER BY ID_CONTA_CORRENTE_ENTIDADE"});
        c->ParamByName("TIPO")->setValue(a->FieldByName("Tipo")->AsString());
        c->ParamByName("ENTIDADE")->setValue(d->MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO")->Value());
        c->Open();
        // Only the first row is read, so the query's ORDER BY decides which account wins: with
        // accounts 7 and 12 registered for the type, 7 is taken. Without a match the four fields,
        // already blank, are set to Null.
        const bool achou = !c->IsEmpty();
        a->FieldByName("Favorecido")->setValue(achou ? c->FieldByName("NOME")->Value() : QVariant());
        a->FieldByName("Banco")->setValue(achou ? c->FieldByName("CODIGO_BANCO")->Value() : QVariant());
        a->FieldByName(u8("Agência"))->setValue(achou ? c->FieldByName("AGENCIA")->Value() : QVariant());
        a->FieldByName("Conta Corrente")->setValue(achou ? c->FieldByName("CONTA")->Value() : QVariant());
        // Skipped when no account was found, because the handler would answer the empty bank with
        // an error message the user did nothing to cause.
        if (achou) DBEditBancoExit(DBEditBanco);
    }
    // 2. An ICMS advance without a value: the order's ICMS and the parameters' commitment.
    if (a->FieldByName("Tipo")->AsString() != QLatin1String("ICMS COMPRA") || !a->FieldByName("Valor")->IsNull()) return;
    // Reached only for "ICMS COMPRA" with a Null value. A typed value, even 0, is not Null and is
    // therefore kept. The query is closed first so that the new parameters take effect on opening.
    Q_AdiantamentoICMS->Close();
    Q_AdiantamentoICMS->ParamByName("ID_ORDEM_COMPRA_GADO")
        ->setValue(d->MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->Value());
    Q_AdiantamentoICMS->ParamByName("EMPRESA")->setValue(d->MainTable->FieldByName("Empresa")->Value());
    Q_AdiantamentoICMS->Open();
    // A Null result leaves the field Null, so the calculation is tried again the next time the
    // combo is left.
    a->FieldByName("Valor")->setValue(Q_AdiantamentoICMS->FieldByName("VALOR")->Value());
    // A parameter left at 0 names no commitment.
    const QVariant empenho = Q_AdiantamentoICMS->FieldByName("EMPENHO_ADIANTAMENTO_ICMS")->Value();
    // With 350 in the parameters the field receives 350; with 0 or Null it receives Null, and the
    // exit handler called below then clears the description.
    a->FieldByName("CODIGO_EMPENHO")->setValue(num(empenho) == 0 ? QVariant() : empenho);
    Q_AdiantamentoICMS->Close();
    DBEditEmpenhoExit(DBEditEmpenho);
}

// Cancelling the search returns Null and leaves the record untouched. A picked code is written and
// then goes through the exit handler, as if it had been typed.
void TF_OrdemCompraAdiantamento::SpeedButton12Click(QObject*) {
    const QVariant codigo = fw::pesquisaGlobal5(
        this, u8("SELECT CODIGO_BANCO \"Banco\", NOME \"Nome\" FROM KARVO_FIN.BANCO ORDER BY NOME"), 1, 2, 1);
    if (codigo.isNull()) return;
    MainTable->FieldByName("Banco")->setValue(codigo);
    DBEditBancoExit(DBEditBanco);
}

// Picks a commitment through one of two searches, according to plano_contas_unificado. Both
// statements return the description first and the code second and take the same parameters, which
// lets one call and one reading of the result serve both; keep that shape when changing either.
void TF_OrdemCompraAdiantamento::SpeedButton1Click(QObject*) {
    TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
    if (!d || !MainTable) return;
    // The accounts of the company's chart, or the commitments of the user's cost objects.
    const char* unificado = R"(SELECT /*PRG# 3362*/ DISTINCT E.DESCRICAO "Descrição", E.CODIGO_EMPENHO "Código Conta Contábil"
  FROM KARVO_GER.EMPENHO E
  JOIN KARVO_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO
  LEFT JOIN KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO ON CO.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND CO.CONTA = C.CONTA
 WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1
   AND (C.CODIGO_EMPRESA = :EMPRESA
        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KARVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))
   AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0
   AND UPPER(E.DESCRICAO) LIKE :WordSearch
 ORDER BY 1)";
    // Restricts the list to commitments tied to the order's company through a cost object of the
    // employee whose USERNAME equals USER, the database account of the session. Several cost
    // objects can lead to the same commitment, hence the DISTINCT.
    const char* empenhos = R"(SELECT /*PRG# 3362*/ DISTINCT E.DESCRICAO "Descrição", E.CODIGO_EMPENHO "Código Empenho"
  FROM KARVO_GER.EMPENHO E
  JOIN KARVO_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA
  JOIN KARVO_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO
  JOIN KARVO_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND FU.USERNAME = USER
  JOIN KARVO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO
 WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1
   AND UPPER(E.DESCRICAO) LIKE :WordSearch
 ORDER BY 1)";
    // The company comes from the order, not from the local company typed in this dialog.
    const QVariantList escolha = purchase::EscolheNaPesquisaGlobal(
        this, u8(plano_contas_unificado != 0 ? unificado : empenhos),
        {{"EMPRESA", d->MainTable->FieldByName("Empresa")->Value()}}, 2, true, 2);
    // The empty test has to come first, since a cancelled search gives a list without an element
    // 1.
    if (escolha.isEmpty() || escolha[1].isNull()) return;
    const QVariant codigo = escolha[1];
    MainTable->FieldByName("CODIGO_EMPENHO")->setValue(codigo);
    DBEditEmpenhoExit(DBEditEmpenho);
}

void TF_OrdemCompraAdiantamento::SpeedButton3Click(QObject*) {
    TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
    if (!d || !MainTable) return;
    using namespace purchase;
    // Lists accounts of the order's owner, the same entity DBComboTipoExit uses. Unlike that
    // suggestion, a choice made here is applied even when the payee fields are already filled.
    const QVariantList c = EscolheContaProprietario(
        this, ListaContas::Adiantamento, d->MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO")->Value());
    if (c.isEmpty()) return;
    PoeContaEscolhida(*MainTable, c, {"Favorecido", "Banco", "Agência", "Conta Corrente", "DIGITO_CONTA_CORRENTE"});
    // The chosen account brings a bank code, so the name shown beside it has to be looked up
    // again.
    DBEditBancoExit(DBEditBanco);
}

// Runs from the button or from F3, both of which are unavailable while an existing advance is
// edited.
void TF_OrdemCompraAdiantamento::SpeedButton2Click(QObject*) {
    const QVariant codigo = fw::pesquisaGlobal5(
        this, u8("SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM KARVO_FIS.EMPRESA"), 1, 2, 1);
    if (codigo.isNull()) return;
    MainTable->FieldByName("CODIGO_EMPRESA_LOCAL")->setValue(codigo);
    DBEditLocalExit(DBEditLocal);
}

// Prints the record as it stands in the dialog, unsaved changes included, and therefore insists on
// edit state. The dialog itself is passed along because the report also reads the text of two of
// its controls.
void TF_OrdemCompraAdiantamento::B_ImprimirClick(QObject*) {
    TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
    if (!d || !MainTable || MainTable->State() != dsEdit) return;
    report::Document doc;
    purchase::relatorioAdiantamento(doc, *this, d->MainTable);
    // The preview form is released through Free, not delete. Holding it in a unique_ptr with that
    // deleter releases it even when Execute throws.
    std::unique_ptr<TF_Preview, void (*)(TF_Preview*)> previa(TForm::Create<TF_Preview>(this),
                                                              [](TF_Preview* p) { p->Free(); });
    previa->Execute(doc);
    // If the dataset is back in browse state after the preview, edit state is restored so the user
    // can go on changing the advance.
    if (MainTable->State() == dsBrowse) MainTable->Edit();
}

// Saves in a fixed order: payee account check, required bank data, login, inherited save. An early
// return means the inherited save has not run. Without an open order detail the checks and the
// supplier update are skipped, since both need the owner's key.
void TF_OrdemCompraAdiantamento::B_GravaClick(QObject* Sender) {
    ExecutaOnExit();
    TF_OrdemCompraDetalhe* d = F_OrdemCompraDetalhe;
    if (d) {
        bool inativa = false;
        try {
            // The result is negated: false from the check marks the account as inactive. Bank and
            // owner are passed as numbers, with Null becoming 0.
            inativa = !purchase::ValidaContaFavorecido(
                MainTable->FieldByName(u8("Agência"))->AsString(), MainTable->FieldByName("Conta Corrente")->AsString(),
                num(MainTable->FieldByName("Banco")->Value()),
                num(d->MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO")->Value()));
        } catch (...) {
            return;
        }
        if (inativa) {
            Application.MessageBox(u8("Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! "
                                      "Não pode ser utilizada, por favor verifique."),
                                   u8("Atenção"), MB_OK | MB_ICONWARNING);
            // Focus moves only to a control that can take it; the save is abandoned either way.
            if (DBEditBanco->isVisible() && DBEditBanco->isEnabled()) DBEditBanco->setFocus();
            return;
        }
    }
    atualizaFornecedor = false;
    if (ckbAtualizaFornecedor->Checked() && d) {
        // One row per field that the supplier update needs: the column to test, the edit to focus
        // and the message. A further required field needs only another row.
        struct Falta {
            const char* campo;
            TDBEdit* edit;
            const char* texto;
        };
        for (const Falta& f : {Falta{"Favorecido", DBEditNome, "Atenção! Nome do Favorecido não informado!"},
                               Falta{"Banco", DBEditBanco, "Atenção! Banco do Favorecido não informado!"},
                               Falta{"Agência", DBEditAgencia, "Atenção! Agência do Favorecido não informado!"},
                               Falta{"Conta Corrente", DBEditConta,
                                     "Atenção! Conta Corrente do Favorecido não informado!"}}) {
            // Stops at the first gap, in table order. With the name filled but bank and agency
            // empty, the user sees only the bank message and meets the agency one on the next
            // attempt. The check digits are not required.
            if (!MainTable->FieldByName(u8(f.campo))->AsString().trimmed().isEmpty()) continue;
            Application.MessageBox(u8(f.texto), u8("Atenção"), MB_OK | MB_ICONWARNING);
            if (f.edit->isVisible() && f.edit->isEnabled()) f.edit->setFocus();
            return;
        }
        // The supplier's bank data change only after the login confirmation.
        if (purchase::mudaFornecedor(MainTable->session(), d->MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO")->Value(),
                                     dadosBancarios()) &&
            !purchase::loginOrdemCompra(this))
            return;
        // Reached either because the bank data equal the supplier's, in which case no login is
        // asked for, or because the login was confirmed.
        atualizaFornecedor = true;
    }
    // Clears the flag on leaving the method, also when the inherited save throws. Otherwise a
    // later save without the box ticked could still find it set. It must be declared before the
    // call it guards.
    struct Limpa {
        bool& f;
        ~Limpa() { f = false; }
    } limpa{atualizaFornecedor};
    TCF_OrdemCompraAdiantamento::B_GravaClick(Sender);
}

// The values are positional, so their order has to match the members of DadosBancarios. They are
// read from the record at the moment of the call, so the login decision sees what is about to be
// saved.
purchase::DadosBancarios TF_OrdemCompraAdiantamento::dadosBancarios() const {
    auto v = [this](const char* c) { return MainTable->FieldByName(u8(c))->Value(); };
    return {v("Banco"), v("Agência"), v("DIGITO_AGENCIA"), v("Conta Corrente"), v("DIGITO_CONTA_CORRENTE"),
            v("TIPO_CONTA")};
}
