/*
 * Two dialogs edit one item of an entry note, one for free-text items and one for cattle species,
 * on a common base that builds the ICMS, IPI and PIS/COFINS tabs. The edits are bound to the
 * current record of MainTable, and their exit handlers look up descriptions, compute amounts and
 * lock rates that the chosen tax situation rules out. A search writes its code into the record and
 * then fires the same exit handler, so typed and picked codes follow one path. The base reaches
 * the item total through totalItem(), because the two dialogs keep it in differently named fields.
 * MainTable must be set before FormShow, which connects it to the edits.
 */
#include "entry_notes/items/nota_entrada_detalhe_item.h"

#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/taxes/tributos_nota_entrada.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/base_layout.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/record_state.h"
#include "framework/search/pesquisa_global2.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QVBoxLayout>

// Both pointers may be null: the form's destructor resets its pointer when it refers to the form
// being destroyed, so test before use.
TF_NotaEntradaDetalheItem* F_NotaEntradaDetalheItem = nullptr;
TF_NotaEntradaDetalheItemEspecie* F_NotaEntradaDetalheItemEspecie = nullptr;

namespace {

// The handle is fetched again on each call rather than kept, so the library data module and its
// database must exist before any lookup or search runs.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// The inactive-border colour of locked rate edits.
const QColor clInactiveBorder{244, 247, 252};

// Runs a lookup that yields one value. The key is bound under the name C, so the SQL passed in
// must use :C as its placeholder.
QVariant um(const QString& sql, const QVariant& chave) { return sessao().scalar(sql, {{"C", chave}}); }

// Sets read-only, enabled and colour together so that they can't disagree. The caller picks the
// locked colour; the open colour is always clWindow. Disabling also keeps the focus out, unlike
// AtivaCampo, which only makes the edit read-only.
void cor(TDBEdit* e, bool ativo, const QColor& inativo) {
    e->setReadOnly(!ativo);
    e->setEnabled(ativo);
    e->setColor(ativo ? clWindow : inativo);
}

// The search queries share one layout, code first and description second, because pesquisa passes
// the same 1, 2, 1 to Open for whichever query it gets. Keep that order when adding a query.
const char* kSituacaoIcms =
    "SELECT CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\" FROM KARVO_FIS.SITUACAO_TRIBUTARIA";
const char* kSituacaoIpi =
    "SELECT CODIGO_SITUACAO_IPI \"Código\", DESCRICAO \"Descrição\" FROM KARVO_FIS.SITUACAO_TRIBUTARIA_IPI";
const char* kBaseCredito =
    "SELECT codigo_credito \"Código\", DESCRICAO \"Descrição\" FROM KARVO_FIS.BASE_CREDITO_PIS_COFINS "
    "ORDER BY codigo_credito";
const char* kTipoCredito =
    "SELECT codigo_credito \"Código\", DESCRICAO \"Descrição\" FROM KARVO_FIS.TIPO_CREDITO_PIS_COFINS "
    "ORDER BY codigo_credito";
// The operacao = 'E' filter is the same one used by SituacaoPisExit and AjustaPisCofins, so a code
// picked from this list is also found by those lookups. The description is cut to 254 characters.
const char* kSituacaoPis =
    "SELECT codigo_situacao_pis_cofins \"Código\", SUBSTR(DESCRICAO, 1, 254) \"Descrição\" "
    "FROM KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE operacao = 'E' ORDER BY codigo_situacao_pis_cofins";

}  // namespace

// ---- what both dialogs share ----

TCF_NotaEntradaDetalheItem::TCF_NotaEntradaDetalheItem(QWidget* owner) : TF_DetailGrid5(owner) {
    // The data source starts without a dataset. The edits can therefore be created and bound by
    // field name in the constructors, and FormShow attaches MainTable later.
    DS_Item = new TDataSource(this);
    DS_Item->setObjectName("DS_Item");
    auto* corpo = new QWidget(this);
    principal = new QGridLayout(corpo);
    fw::layoutOf(this)->addWidget(corpo);
    DBEdit1 = new TDBEdit(corpo);
    DBEdit1->setObjectName("DBEdit1");
    DBEdit1->setVisible(false);
    DBEdit4 = new TDBEdit(corpo);
    DBEdit4->setObjectName("DBEdit4");
    DBEdit4->setVisible(false);
}

// Fields are found by name in the current record, so names must match the dataset of the dialog in
// use: the total is "Valor Total" in one and "VALOR_TOTAL" in the other.
TField* TCF_NotaEntradaDetalheItem::campo(const char* nome) const { return MainTable->FieldByName(nome); }

// Tolerates a missing table. The exit handlers test this before they write, because they also run
// when the user merely tabs through a record opened for viewing.
bool TCF_NotaEntradaDetalheItem::editando() const {
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// A record already in edit or insert state is left as it is, so a search made while inserting
// keeps the new record and what was typed in it.
void TCF_NotaEntradaDetalheItem::edita() {
    if (!editando()) MainTable->Edit();
}

// With a caption, the label takes the given column and the edit moves one to the right. A call
// with column 0 puts the label in 0 and the edit in 1, which leaves 2 for a button. Without a
// caption the edit sits exactly at col.
TDBEdit* TCF_NotaEntradaDetalheItem::edit(QWidget* parent, QGridLayout* g, int row, int col, const char* name,
                                          const char* caption, const char* field, int span) {
    if (caption) g->addWidget(fw::label(parent, (QByteArray("Label_") + name).constData(), caption), row, col++);
    auto* e = new TDBEdit(parent);
    e->setObjectName(name);
    e->setDataSource(DS_Item);
    e->setDataField(QString::fromUtf8(field));
    g->addWidget(e, row, col, 1, span);
    return e;
}

// Creates the search button and makes F3 in the edit act as a click on it. The enabled test runs
// at each key press, so disabling the button also switches off the shortcut. This takes over the
// edit's OnKeyDown, so a later assignment to that event would remove F3.
TSpeedButton* TCF_NotaEntradaDetalheItem::botao(QWidget* parent, QGridLayout* g, int row, int col, const char* name,
                                                TDBEdit* e) {
    auto* bar = new TToolBar(parent);
    auto* b = fw::speedButton(bar, name, QString(), QStyle::SP_FileDialogContentsView);
    g->addWidget(bar, row, col);
    e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b->isEnabled()) b->Click();
    };
    return b;
}

// A bound edit for values that the code fills in, such as descriptions and totals. It is read-only
// and skipped by Tab, and has no label, so a caller that wants one adds it separately.
TDBEdit* TCF_NotaEntradaDetalheItem::descricao(QWidget* parent, QGridLayout* g, int row, int col, const char* name,
                                               const char* field, int span) {
    auto* e = edit(parent, g, row, col, name, nullptr, field, span);
    e->setReadOnly(true);
    e->setTabStop(false);
    e->setColor(clMenu);
    return e;
}

// Called from the derived constructors because the ICMS reduction and IPI rate have different
// field names in the two datasets. It creates the tax edits and buttons, so handlers for them can
// be assigned only after it returns.
void TCF_NotaEntradaDetalheItem::montaTributacao(const char* reducaoIcms, const char* aliquotaIpi) {
    GroupBox_Tributacao = new TGroupBox(this, QString::fromUtf8("Tributação"));
    GroupBox_Tributacao->setObjectName("GroupBox_Tributacao");
    PageControl_Tributacao = new TPageControl(GroupBox_Tributacao);
    PageControl_Tributacao->setObjectName("PageControl_Tributacao");
    (new QVBoxLayout(GroupBox_Tributacao))->addWidget(PageControl_Tributacao);
    TabSheet_ICMS = new TTabSheet(PageControl_Tributacao, "ICMS");
    TabSheet_ICMS->setObjectName("TabSheet_ICMS");
    TabSheet_IPI = new TTabSheet(PageControl_Tributacao, "IPI");
    TabSheet_IPI->setObjectName("TabSheet_IPI");
    TabSheet_PisCofins = new TTabSheet(PageControl_Tributacao, "PIS/COFINS");
    TabSheet_PisCofins->setObjectName("TabSheet_PisCofins");

    auto* gi = new QGridLayout(TabSheet_ICMS);
    DBEdit_SituacaoIcms = edit(TabSheet_ICMS, gi, 0, 0, "DBEdit_SituacaoIcms", "Situação Tributária",
                               "CODIGO_SITUACAO_TRIBUTARIA");
    b_SituacaoIcms = botao(TabSheet_ICMS, gi, 0, 2, "b_SituacaoIcms", DBEdit_SituacaoIcms);
    descricao(TabSheet_ICMS, gi, 0, 3, "DBEdit_DescricaoSituacaoIcms", "DESCRICAO_SITUACAO_TRIBUTARIA", 3);
    DBEdit_ReducaoIcms = edit(TabSheet_ICMS, gi, 1, 0, "DBEdit_ReducaoIcms", "Redução ICMS", reducaoIcms);
    DBEdit_AliquotaIcms = edit(TabSheet_ICMS, gi, 1, 3, "DBEdit_AliquotaIcms", "Alíquota", "ALIQUOTA_ICMS");
    gi->setRowStretch(2, 1);

    auto* gp = new QGridLayout(TabSheet_IPI);
    DBEdit_SituacaoIpi = edit(TabSheet_IPI, gp, 0, 0, "DBEdit_SituacaoIpi", "Situação Tributária IPI",
                              "SITUACAO_TRIBUTARIA_IPI");
    b_SituacaoIpi = botao(TabSheet_IPI, gp, 0, 2, "b_SituacaoIpi", DBEdit_SituacaoIpi);
    descricao(TabSheet_IPI, gp, 0, 3, "DBEdit_DescricaoSituacaoIpi", "DESCRICAO_SITUACAO_IPI", 3);
    DBEdit_AliquotaIpi = edit(TabSheet_IPI, gp, 1, 0, "DBEdit_AliquotaIpi", "Alíquota IPI", aliquotaIpi);
    gp->setRowStretch(2, 1);

    auto* gc = new QGridLayout(TabSheet_PisCofins);
    DBEdit_BaseCredito = edit(TabSheet_PisCofins, gc, 0, 0, "DBEdit_BaseCredito", "Base de Crédito",
                              "CODIGO_BASE_CREDITO_PISCOFINS");
    b_BaseCredito = botao(TabSheet_PisCofins, gc, 0, 2, "b_BaseCredito", DBEdit_BaseCredito);
    descricao(TabSheet_PisCofins, gc, 0, 3, "DBEdit_DescricaoBaseCredito", "descricao_Base_credito", 3);
    DBEdit_TipoCredito = edit(TabSheet_PisCofins, gc, 1, 0, "DBEdit_TipoCredito", "Tipo de Crédito",
                              "CODIGO_TIPO_CREDITO_PISCOFINS");
    b_TipoCredito = botao(TabSheet_PisCofins, gc, 1, 2, "b_TipoCredito", DBEdit_TipoCredito);
    descricao(TabSheet_PisCofins, gc, 1, 3, "DBEdit_DescricaoTipoCredito", "descricao_tipo_credito", 3);
    DBEdit_SituacaoPis = edit(TabSheet_PisCofins, gc, 2, 0, "DBEdit_SituacaoPis", "Situação Tributária",
                              "SITUACAO_TRIBUTARIA_PIS");
    b_SituacaoPis = botao(TabSheet_PisCofins, gc, 2, 2, "b_SituacaoPis", DBEdit_SituacaoPis);
    descricao(TabSheet_PisCofins, gc, 2, 3, "DBEdit_DescricaoSituacaoPis", "descricao_situacao_pis_cofins", 3);
    DBEdit_BaseCalculoPis = edit(TabSheet_PisCofins, gc, 3, 0, "DBEdit_BaseCalculoPis", "Base Cálculo",
                                 "BASE_CALCULO_PIS");
    DBEdit_CreditoPresumido = edit(TabSheet_PisCofins, gc, 3, 3, "DBEdit_CreditoPresumido", "Crédito Presumido",
                                   "CRED_PRESUMIDO_PISCOFINS");
    DBEdit_AliquotaPis = edit(TabSheet_PisCofins, gc, 4, 0, "DBEdit_AliquotaPis", "Alíquota PIS",
                              "ALIQUOTA_PERCENTUAL_PIS");
    DBEdit_ValorPis = edit(TabSheet_PisCofins, gc, 4, 3, "DBEdit_ValorPis", "Valor PIS", "VALOR_PIS_NFE");
    DBEdit_AliquotaCofins = edit(TabSheet_PisCofins, gc, 5, 0, "DBEdit_AliquotaCofins", "Alíquota COFINS",
                                 "ALIQUOTA_PERCENTUAL_COFINS");
    DBEdit_ValorCofins = edit(TabSheet_PisCofins, gc, 5, 3, "DBEdit_ValorCofins", "Valor COFINS", "VALOR_COFINS_NFE");
    for (int c : {1, 4, 5}) gc->setColumnStretch(c, 1);

    fw::layoutOf(this)->addWidget(GroupBox_Tributacao, 1);

    // Only the handlers common to both dialogs are set here. Those for the ICMS and IPI situations
    // are assigned by the derived constructors, since the two dialogs treat these codes
    // differently.
    auto sai = [](TDBEdit* e, std::function<void()> f) { e->OnExit = [f](QObject*) { f(); }; };
    sai(DBEdit_SituacaoPis, [this] { SituacaoPisExit(); });
    sai(DBEdit_BaseCredito, [this] { BaseCreditoExit(); });
    sai(DBEdit_TipoCredito, [this] { TipoCreditoExit(); });
    sai(DBEdit_AliquotaPis, [this] { AliquotaPisExit(false); });
    sai(DBEdit_AliquotaCofins, [this] { AliquotaPisExit(true); });
    // The lambdas capture this and read palavras_ at the time of the click, so a constructor may
    // still change it after this method has run.
    b_SituacaoIcms->OnClick = [this](QObject*) {
        pesquisa(DBEdit_SituacaoIcms, QString::fromUtf8(kSituacaoIcms), palavras_);
    };
    b_SituacaoIpi->OnClick = [this](QObject*) {
        pesquisa(DBEdit_SituacaoIpi, QString::fromUtf8(kSituacaoIpi), palavras_);
    };
    b_BaseCredito->OnClick = [this](QObject*) {
        pesquisa(DBEdit_BaseCredito, QString::fromUtf8(kBaseCredito), palavras_);
    };
    b_TipoCredito->OnClick = [this](QObject*) {
        pesquisa(DBEdit_TipoCredito, QString::fromUtf8(kTipoCredito), palavras_);
    };
    // PIS and COFINS share one search here: the picked code goes into the PIS field and is copied
    // to the COFINS situation as well.
    b_SituacaoPis->OnClick = [this](QObject*) {
        pesquisa(DBEdit_SituacaoPis, QString::fromUtf8(kSituacaoPis), palavras_, "SITUACAO_TRIBUTARIA_COFINS");
    };
}

// Opens a search dialog and stores the chosen code in the edit's field, and in the field named by
// tambem if one is given. The edit must be bound to a field, because the value is written through
// e->Field() and not as text.
void TCF_NotaEntradaDetalheItem::pesquisa(TDBEdit* e, const QString& sql, bool palavras, const char* tambem) {
    if (e->isVisible() && e->isEnabled()) e->setFocus();
    QVariant valor;
    // Word search in the description dialog uses its own form; the species dialog stays on the
    // other form and passes the search mode instead. The local Libera guard frees the form when
    // its block ends, even if Open throws.
    if (palavras && !especie()) {
        auto* d = TForm::Create<TF_PesquisaGlobal2>(this);
        struct Libera {
            TF_PesquisaGlobal2* d;
            ~Libera() { d->Free(); }
        } libera{d};
        valor = d->Open(sql, 1, 2, 1, pgWordSearch);
    } else {
        auto* d = TForm::Create<TF_PesquisaGlobal5>(this);
        struct Libera {
            TF_PesquisaGlobal5* d;
            ~Libera() { d->Free(); }
        } libera{d};
        valor = d->Open(sql, 1, 2, 1, palavras ? pgWordSearch : pgSingle);
    }
    // A null result leaves the record untouched and doesn't even put it into edit state.
    if (valor.isNull()) return;
    edita();
    e->Field()->setValue(valor);
    if (tambem) campo(tambem)->setValue(valor);
    // Setting the field from code doesn't count as leaving the edit, so the handler is fired by
    // hand to fill in the description and adjust the rates. It must come after the writes, since
    // the handlers read the code back from the record.
    ui::fire(e->OnExit, static_cast<QObject*>(e));
}

// The dataset is attached before the inherited FormShow, so the bound edits already have their
// record while that runs. Derived versions call this one first and then work on the fields.
void TCF_NotaEntradaDetalheItem::FormShow(QObject* Sender) {
    DS_Item->setDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    PageControl_Tributacao->setActivePage(TabSheet_ICMS);
}

// Opens or locks the PIS and COFINS rates and values according to the taxation type of the PIS
// situation. Type 2 locks them, and any other type leaves them open. MAX inside NVL returns a row
// even when nothing matches, so an unknown code gives 0 and the edits stay open.
void TCF_NotaEntradaDetalheItem::AjustaPisCofins() {
    const QVariant codigo = campo("SITUACAO_TRIBUTARIA_PIS")->Value();
    const int tipo = sessao()
                         .scalar(
                             "SELECT NVL(MAX(CODIGO_TIPO_TRIBUTACAO), 0) FROM KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                             "WHERE CODIGO_SITUACAO_PIS_COFINS = :C AND OPERACAO = 'E'",
                             {{"C", codigo}})
                         .toInt();
    const bool livre = tipo != 2;
    // Amounts are cleared before the edits are locked, as the user could no longer correct them
    // afterwards. Outside edit or insert state only the controls change. The presumed credit is
    // cleared only for species items.
    if (!livre && editando()) {
        for (const char* c :
             {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            campo(c)->setValue(0);
        if (especie()) campo("CRED_PRESUMIDO_PISCOFINS")->setValue(0);
    }
    for (TDBEdit* e : {DBEdit_AliquotaPis, DBEdit_ValorPis, DBEdit_AliquotaCofins, DBEdit_ValorCofins})
        HabilitaEdicaoControle(e, livre);
}

// An empty code leaves both the description and the current locks alone. With a code, the
// description is written only while editing, but the locks are adjusted in any state so that they
// match the record shown.
void TCF_NotaEntradaDetalheItem::SituacaoPisExit() {
    if (campo("SITUACAO_TRIBUTARIA_PIS")->AsString().isEmpty()) return;
    if (editando())
        campo("descricao_situacao_pis_cofins")
            ->setValue(um("SELECT Descricao FROM KARVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                          "WHERE CODIGO_SITUACAO_PIS_COFINS = :C AND OPERACAO = 'E'",
                          campo("SITUACAO_TRIBUTARIA_PIS")->Value()));
    AjustaPisCofins();
}

void TCF_NotaEntradaDetalheItem::BaseCreditoExit() {
    if (!editando()) return;
    campo("descricao_Base_credito")
        ->setValue(um("SELECT Descricao FROM KARVO_FIS.BASE_CREDITO_PIS_COFINS WHERE codigo_credito = :C",
                      campo("CODIGO_BASE_CREDITO_PISCOFINS")->Value()));
}

// With an empty code the method returns early and the description keeps its previous text.
void TCF_NotaEntradaDetalheItem::TipoCreditoExit() {
    if (!editando() || campo("CODIGO_TIPO_CREDITO_PISCOFINS")->AsString().isEmpty()) return;
    campo("descricao_tipo_credito")
        ->setValue(um("SELECT Descricao FROM KARVO_FIS.TIPO_CREDITO_PIS_COFINS WHERE codigo_credito = :C",
                      campo("CODIGO_TIPO_CREDITO_PISCOFINS")->Value()));
}

// One handler serves both taxes, with the flag choosing the pair of fields. The amount is the item
// total times the percentage: a total of 2000 at 1.65 gives 33. The total is read from the record,
// so it has to be up to date by then.
void TCF_NotaEntradaDetalheItem::AliquotaPisExit(bool cofins) {
    if (!editando()) return;
    const double taxa = campo(cofins ? "ALIQUOTA_PERCENTUAL_COFINS" : "ALIQUOTA_PERCENTUAL_PIS")->AsFloat();
    campo(cofins ? "VALOR_COFINS_NFE" : "VALOR_PIS_NFE")->setValue(totalItem() * taxa / 100.0);
}

// ---- description item ----

TF_NotaEntradaDetalheItem::TF_NotaEntradaDetalheItem(QWidget* owner) : TCF_NotaEntradaDetalheItem(owner) {
    setObjectName("F_NotaEntradaDetalheItem");
    setCaption(QString::fromUtf8("Detalhe dos Itens  da Nota de Entrada"));
    QWidget* p = principal->parentWidget();
    QGridLayout* g = principal;
    DBEdit_Quantidade = edit(p, g, 0, 0, "DBEdit_Quantidade", "Quantidade", "QUANTIDADE");
    DBEdit_ValorUnitario = edit(p, g, 0, 2, "DBEdit_ValorUnitario", "Valor Unitário", "VALOR_UNITARIO");
    DBEdit_ValorTotal = descricao(p, g, 0, 5, "DBEdit_ValorTotal", "Valor Total", 1);
    g->addWidget(fw::label(p, "Label_ValorTotal", "Valor Total"), 0, 4);
    DBEdit_Unidade = edit(p, g, 1, 0, "DBEdit_Unidade", "Unidade", "CODIGO_UNIDADE_MEDIDA");
    b_Unidade = botao(p, g, 1, 2, "b_Unidade", DBEdit_Unidade);
    descricao(p, g, 1, 3, "DBEdit_DescricaoUnidade", "DESCRICAO_UNIDADE_MEDIDA", 1);
    DBEdit_Peso = edit(p, g, 1, 4, "DBEdit_Peso", "Peso", "PESO");
    g->addWidget(fw::label(p, "Label_Kg", "Kg"), 1, 6);
    g->addWidget(fw::label(p, "Label_Descricao", "Descrição"), 2, 0);
    DBMemo_Descricao = new TDBMemo(p);
    DBMemo_Descricao->setObjectName("DBMemo_Descricao");
    DBMemo_Descricao->setDataSource(DS_Item);
    DBMemo_Descricao->setDataField("DESCRICAO");
    DBMemo_Descricao->setMaximumHeight(70);
    g->addWidget(DBMemo_Descricao, 2, 1, 1, 6);
    DBEdit_Classificacao = edit(p, g, 3, 0, "DBEdit_Classificacao", "Classificação Fiscal",
                                "CODIGO_CLASSIFICACAO_FISCAL");
    b_Classificacao = botao(p, g, 3, 2, "b_Classificacao", DBEdit_Classificacao);
    descricao(p, g, 3, 3, "DBEdit_DescricaoClassificacao", "DESCRICAO_CLASSIFICACAO_FISCAL", 4);
    for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);
    // This has to come before the handlers below, which use the ICMS and IPI edits that it
    // creates.
    montaTributacao("REDUCAO_ICMS", "ALIQUOTA_IPI");

    DBEdit_ValorUnitario->OnExit = [this](QObject*) { ValorUnitarioExit(); };
    DBEdit_AliquotaIcms->OnExit = [this](QObject*) { CalculaTotal(); };
    DBEdit_ReducaoIcms->OnExit = [this](QObject*) { CalculaTotal(); };
    DBEdit4->OnExit = [this](QObject*) { CalculaTotal(); };
    DBEdit_AliquotaIpi->OnExit = [this](QObject*) { AliquotaIpiExit(); };
    DBEdit_SituacaoIcms->OnExit = [this](QObject*) { SituacaoIcmsExit(); };
    DBEdit_SituacaoIpi->OnExit = [this](QObject*) { SituacaoIpiExit(); };
    DBEdit_Unidade->OnExit = [this](QObject*) { UnidadeExit(); };
    DBEdit_Classificacao->OnExit = [this](QObject*) { ClassificacaoExit(); };
    b_Unidade->OnClick = [this](QObject*) {
        pesquisa(DBEdit_Unidade,
                 QString::fromUtf8("SELECT CODIGO_UNIDADE_MEDIDA \"Código\", DESCRICAO \"Unidade de Medida\" "
                                   "FROM KARVO_MAT.UNIDADE_MEDIDA"),
                 true);
    };
    b_Classificacao->OnClick = [this](QObject*) {
        pesquisa(DBEdit_Classificacao,
                 QString::fromUtf8("SELECT CODIGO_CLASSIFICACAO \"Código\", SUBSTR(DESCRICAO, 1, 254) \"Descrição\" "
                                   "FROM KARVO_FIS.CLASSIFICACAO_FISCAL"),
                 true);
    };
    FirstTabField = DBEdit_Quantidade;
    resize(800, 620);
}

// Another instance may have taken over the global pointer, so it is cleared only if it still
// refers to this form.
TF_NotaEntradaDetalheItem::~TF_NotaEntradaDetalheItem() {
    if (F_NotaEntradaDetalheItem == this) F_NotaEntradaDetalheItem = nullptr;
}

double TF_NotaEntradaDetalheItem::totalItem() const { return campo("Valor Total")->AsFloat(); }

void TF_NotaEntradaDetalheItem::FormShow(QObject* Sender) {
    TCF_NotaEntradaDetalheItem::FormShow(Sender);
    // A new item gets starting codes and zero amounts; a stored item keeps its values. Values set
    // in code fire no exit event, so the two exit methods are called directly to fetch the
    // descriptions, after the codes are in place.
    if (MainTable->State() == dsInsert) {
        campo("CODIGO_BASE_CREDITO_PISCOFINS")->setValue(2);
        campo("CODIGO_TIPO_CREDITO_PISCOFINS")->setValue(6);
        for (const char* c : {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "ALIQUOTA_PERCENTUAL_PIS",
                              "ALIQUOTA_PERCENTUAL_COFINS", "CRED_PRESUMIDO_PISCOFINS", "VALOR_PIS_NFE",
                              "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS"})
            campo(c)->setValue(0);
        BaseCreditoExit();
        TipoCreditoExit();
    }
}

// Stores the total worked out by ValorTotalItem from unit, unit value, weight and quantity. The
// last three are all doubles, so swapping them would compile and give a wrong total without
// warning. Nothing is written unless the record is being edited and RegistroAlterado accepts it.
void TF_NotaEntradaDetalheItem::CalculaTotal() {
    if (!editando() || !RegistroAlterado(MainTable)) return;
    campo("Valor Total")
        ->setValue(entry_notes::ValorTotalItem(campo("CODIGO_UNIDADE_MEDIDA")->AsString(),
                                               campo("VALOR_UNITARIO")->AsFloat(), campo("PESO")->AsFloat(),
                                               campo("QUANTIDADE")->AsFloat()));
}

// The total comes first because totalItem() reads it back from the record; in the other order the
// PIS base would take the previous total. The base is refreshed while editing even if CalculaTotal
// returned without writing.
void TF_NotaEntradaDetalheItem::ValorUnitarioExit() {
    CalculaTotal();
    if (editando()) campo("BASE_CALCULO_PIS")->setValue(totalItem());
}

// The percentage applies to the stored total: 1000 at 5 gives an IPI of 50. It has the same guard
// as CalculaTotal.
void TF_NotaEntradaDetalheItem::AliquotaIpiExit() {
    if (!editando() || !RegistroAlterado(MainTable)) return;
    campo("VALOR_IPI")->setValue(totalItem() * campo("ALIQUOTA_IPI")->AsFloat() / 100.0);
}

// Looks up the description and then decides whether the ICMS rate may be edited. A code without a
// description clears the text while editing, but ends the method before the locks change.
void TF_NotaEntradaDetalheItem::SituacaoIcmsExit() {
    const QVariant d = um("SELECT DESCRICAO FROM KARVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
                          campo("CODIGO_SITUACAO_TRIBUTARIA")->Value());
    if (editando()) campo("DESCRICAO_SITUACAO_TRIBUTARIA")->setValue(d);
    if (d.toString().isEmpty()) return;
    const int tipo = um("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM KARVO_FIS.SITUACAO_TRIBUTARIA "
                        "WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
                        campo("CODIGO_SITUACAO_TRIBUTARIA")->Value())
                         .toInt();
    // Only type 1 opens the rate; a null type becomes 0 and locks it. For the locked types the
    // rate is also zeroed while editing, so no leftover percentage stays behind a disabled edit.
    cor(DBEdit_AliquotaIcms, tipo == 1, clMenu);
    cor(DBEdit4, tipo == 1, clInactiveBorder);
    if (tipo != 1 && editando()) campo("ALIQUOTA_ICMS")->setValue(0);
}

// Unlike the ICMS handler, this one insists on a valid code: an empty one, or one without a
// description, shows an error and ends in Abort().
void TF_NotaEntradaDetalheItem::SituacaoIpiExit() {
    const QVariant codigo = campo("SITUACAO_TRIBUTARIA_IPI")->Value();
    if (!codigo.toString().isEmpty() && editando())
        campo("DESCRICAO_SITUACAO_IPI")
            ->setValue(
                um("SELECT DESCRICAO FROM KARVO_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :C", codigo));
    // The description is read again without regard to the edit state, because the check below must
    // also work when nothing was written. An empty code skips the query and counts as invalid.
    const QString d = codigo.toString().isEmpty()
                          ? QString()
                          : um("SELECT DESCRICAO FROM KARVO_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :C",
                               codigo)
                                .toString();
    if (d.isEmpty()) {
        MessageDlg(QString::fromUtf8("Situação Tributária do IPI inválida!"), mtError, mbOK);
        // The page is switched first, as an edit on a hidden tab reports itself as not visible and
        // would not receive the focus.
        PageControl_Tributacao->setActivePage(TabSheet_IPI);
        if (DBEdit_SituacaoIpi->isVisible()) DBEdit_SituacaoIpi->setFocus();
        Abort();
    }
    const int tipo = um("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM KARVO_FIS.SITUACAO_TRIBUTARIA_IPI "
                        "WHERE CODIGO_SITUACAO_IPI = :C",
                        codigo)
                         .toInt();
    cor(DBEdit_AliquotaIpi, tipo == 1, clInactiveBorder);
    if (tipo != 1 && editando()) campo("ALIQUOTA_IPI")->setValue(0);
}

void TF_NotaEntradaDetalheItem::UnidadeExit() {
    if (!editando() || campo("CODIGO_UNIDADE_MEDIDA")->AsString().isEmpty()) return;
    campo("DESCRICAO_UNIDADE_MEDIDA")
        ->setValue(um("SELECT DESCRICAO FROM KARVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :C",
                      campo("CODIGO_UNIDADE_MEDIDA")->Value()));
}

// An empty code clears the description by writing a null value, whereas UnidadeExit keeps the old
// text in that case.
void TF_NotaEntradaDetalheItem::ClassificacaoExit() {
    if (!editando()) return;
    const QVariant codigo = campo("CODIGO_CLASSIFICACAO_FISCAL")->Value();
    campo("DESCRICAO_CLASSIFICACAO_FISCAL")
        ->setValue(codigo.toString().isEmpty()
                       ? QVariant()
                       : um("SELECT SUBSTR(DESCRICAO, 1, 254) FROM KARVO_FIS.CLASSIFICACAO_FISCAL "
                            "WHERE CODIGO_CLASSIFICACAO = :C",
                            codigo));
}

// ---- species item ----

TF_NotaEntradaDetalheItemEspecie::TF_NotaEntradaDetalheItemEspecie(QWidget* owner) : TCF_NotaEntradaDetalheItem(owner) {
    setObjectName("F_NotaEntradaDetalheItemEspecie");
    setCaption(QString::fromUtf8("Detalhes dos Itens da Nota de Entrada"));
    QWidget* p = principal->parentWidget();
    QGridLayout* g = principal;
    DBEdit_Especie = edit(p, g, 0, 0, "DBEdit_Especie", "Espécie Gado", "ID_ESPECIE_GADO");
    b_Especie = botao(p, g, 0, 2, "b_Especie", DBEdit_Especie);
    descricao(p, g, 0, 3, "DBEdit_DescricaoEspecie", "DESCRICAO", 3);
    DBEdit_Quantidade = edit(p, g, 1, 0, "DBEdit_Quantidade", "Quantidade", "QUANTIDADE");
    DBEdit_ValorUnitario = edit(p, g, 1, 3, "DBEdit_ValorUnitario", "Valor Unitário", "VALOR_UNITARIO");
    g->addWidget(fw::label(p, "Label_ValorTotal", "Valor Total"), 2, 0);
    DBEdit_ValorTotal = descricao(p, g, 2, 1, "DBEdit_ValorTotal", "VALOR_TOTAL", 1);
    DBEdit_Unidade = edit(p, g, 3, 0, "DBEdit_Unidade", "Unidade", "CODIGO_UNIDADE_MEDIDA");
    // The unit of a species item is filled in by EspecieExit, so it is not typed here. Because the
    // button is disabled, F3 in this edit does nothing either.
    DBEdit_Unidade->setReadOnly(true);
    DBEdit_Unidade->setColor(clMenu);
    b_Unidade = botao(p, g, 3, 2, "b_Unidade", DBEdit_Unidade);
    b_Unidade->setEnabled(false);
    descricao(p, g, 3, 3, "DBEdit_DescricaoUnidade", "DESC_UNIDADE_MEDIDA", 3);
    // No weight on species items.
    DBEdit_Peso = new TDBEdit(p);
    DBEdit_Peso->setObjectName("DBEdit_Peso");
    DBEdit_Peso->setEnabled(false);
    DBEdit_Peso->setVisible(false);
    for (int c : {1, 4}) g->setColumnStretch(c, 1);
    montaTributacao("REDUCAO_BASE_ICMS", "ALIQUOTA_IPI_NFE");
    // Selects word search for the tax codes in this dialog. Setting it after montaTributacao works
    // because the handlers read it when clicked.
    palavras_ = true;

    DBEdit_Quantidade->OnExit = [this](QObject*) { TotalExit(); };
    DBEdit_ValorUnitario->OnExit = [this](QObject*) { TotalExit(); };
    DBEdit_Especie->OnExit = [this](QObject*) { EspecieExit(); };
    DBEdit_SituacaoIcms->OnExit = [this](QObject*) { SituacaoIcmsExit(); };
    DBEdit_SituacaoIpi->OnExit = [this](QObject*) { SituacaoIpiExit(); };
    b_Especie->OnClick = [this](QObject*) {
        pesquisa(DBEdit_Especie,
                 QString::fromUtf8("SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Espécie Gado\", SEXO \"Sexo\" "
                                   "FROM KARVO_PEC.ESPECIE_GADO"),
                 false);
    };
    FirstTabField = DBEdit_Especie;
    resize(800, 580);
}

TF_NotaEntradaDetalheItemEspecie::~TF_NotaEntradaDetalheItemEspecie() {
    if (F_NotaEntradaDetalheItemEspecie == this) F_NotaEntradaDetalheItemEspecie = nullptr;
}

double TF_NotaEntradaDetalheItemEspecie::totalItem() const { return campo("VALOR_TOTAL")->AsFloat(); }

// The edit stays enabled, so a locked value can still be focused and copied.
void TF_NotaEntradaDetalheItemEspecie::AtivaCampo(TDBEdit* e, bool editavel) {
    e->setReadOnly(!editavel);
    e->setColor(editavel ? clWindow : clMenu);
}

// With utiliza_nfe equal to 1, species, quantity and unit value can be changed only on a new item:
// inserting gives editavel true, editing a stored item gives false. Without that setting, or when
// the parent form doesn't exist, they are open in both cases.
void TF_NotaEntradaDetalheItemEspecie::FormShow(QObject* Sender) {
    TCF_NotaEntradaDetalheItem::FormShow(Sender);
    const bool nfe = F_NotaEntradaDetalhe && F_NotaEntradaDetalhe->utiliza_nfe == 1;
    const bool editavel = !(nfe && MainTable->State() != dsInsert);
    for (TDBEdit* e : {DBEdit_Especie, DBEdit_Quantidade, DBEdit_ValorUnitario}) AtivaCampo(e, editavel);
    b_Especie->setEnabled(editavel);
    // Sets the IPI rate lock for the stored code on opening, as no exit event has happened yet. An
    // empty code would return at once anyway.
    if (!campo("SITUACAO_TRIBUTARIA_IPI")->AsString().isEmpty()) SituacaoIpiExit();
}

// Plain quantity times unit value, with no weight or unit involved: 10 head at 1500 give 15000.
void TF_NotaEntradaDetalheItemEspecie::TotalExit() {
    if (!editando()) return;
    campo("VALOR_TOTAL")->setValue(campo("QUANTIDADE")->AsFloat() * campo("VALOR_UNITARIO")->AsFloat());
}

// Fills description, unit code and unit name from the species with one query. The left join keeps
// a species that has no unit, so its description still arrives. If the species isn't found, all
// three fields are cleared. Columns are read by position, since two of them are called DESCRICAO.
void TF_NotaEntradaDetalheItemEspecie::EspecieExit() {
    if (!editando() || campo("ID_ESPECIE_GADO")->AsString().isEmpty()) return;
    auto q = sessao().prepare(
        "SELECT E.DESCRICAO, E.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO FROM KARVO_PEC.ESPECIE_GADO E "
        "LEFT JOIN KARVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = E.CODIGO_UNIDADE_MEDIDA "
        "WHERE E.ID_ESPECIE_GADO = :C");
    q->bind("C", campo("ID_ESPECIE_GADO")->Value());
    q->execute();
    const bool achou = q->next();
    campo("DESCRICAO")->setValue(achou ? q->value(0) : QVariant());
    campo("CODIGO_UNIDADE_MEDIDA")->setValue(achou ? q->value(1) : QVariant());
    campo("DESC_UNIDADE_MEDIDA")->setValue(achou ? q->value(2) : QVariant());
}

// Only the description is updated here; the ICMS rate is neither locked nor zeroed as it is in the
// other dialog.
void TF_NotaEntradaDetalheItemEspecie::SituacaoIcmsExit() {
    if (!editando()) return;
    campo("DESCRICAO_SITUACAO_TRIBUTARIA")
        ->setValue(um("SELECT DESCRICAO FROM KARVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
                      campo("CODIGO_SITUACAO_TRIBUTARIA")->Value()));
}

// Also called by FormShow, so it must cope with a record that is merely being displayed. An
// unknown code raises no error: it counts as type 0, which clears the description and locks the
// rate.
void TF_NotaEntradaDetalheItemEspecie::SituacaoIpiExit() {
    const QVariant codigo = campo("SITUACAO_TRIBUTARIA_IPI")->Value();
    if (codigo.toString().isEmpty()) return;
    auto q = sessao().prepare(
        "SELECT DESCRICAO, NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM KARVO_FIS.SITUACAO_TRIBUTARIA_IPI "
        "WHERE CODIGO_SITUACAO_IPI = :C");
    q->bind("C", codigo);
    q->execute();
    const bool achou = q->next();
    const int tipo = achou ? q->value(1).toInt() : 0;
    // Only what differs is written, so that showing a stored item leaves it unchanged.
    const QVariant descricao = achou ? q->value(0) : QVariant();
    if (editando() && campo("DESCRICAO_SITUACAO_IPI")->AsString() != descricao.toString())
        campo("DESCRICAO_SITUACAO_IPI")->setValue(descricao);
    // Everything needed has been copied out of the query by now, so it can be released before the
    // controls and the rate are changed.
    q.reset();
    cor(DBEdit_AliquotaIpi, tipo == 1, clInactiveBorder);
    // The test for a nonzero rate avoids writing 0 over 0, which would touch the record for
    // nothing when the form is shown.
    if (tipo != 1 && editando() && campo("ALIQUOTA_IPI_NFE")->AsFloat() != 0) campo("ALIQUOTA_IPI_NFE")->setValue(0);
}
