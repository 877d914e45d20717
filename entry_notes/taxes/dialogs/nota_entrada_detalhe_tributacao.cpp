/*
 * Two tax dialogs that edit the current row of a dataset handed to them: one for an ICMS or IPI
 * row, one for any other tax. Both link their data source in FormShow, when MainTable is set, and
 * then open or close fields according to the tax codes. In the first, AbilitaDesabilita is the
 * single place that decides which fields are open, and it runs on show and on each radio click. In
 * the second, DBEdit4Exit reacts to a new tax code and ends in ValorExit, which computes the
 * value. Field writes made by the exit handlers happen while the dataset is in edit or insert
 * state. Each form clears its global pointer when it is destroyed.
 */
#include "entry_notes/taxes/dialogs/nota_entrada_detalhe_tributacao.h"

#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/list/nota_entrada.h"
#include "entry_notes/taxes/tributos_nota_entrada.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/base_layout.h"
#include "framework/forms/layout_helpers.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QEvent>
#include <QGridLayout>

// Set by the code that creates the form; the destructor resets it when it still points at that
// instance.
TF_NotaEntradaDetalheTributacao* F_NotaEntradaDetalheTributacao = nullptr;
TF_NotaEntradaDetalheOutraTributacao* F_NotaEntradaDetalheOutraTributacao = nullptr;

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Marks the fields closed for tax substitution, where the other closed fields get clMenu.
const QColor clInactiveBorder{244, 247, 252};

// Builds one grid row: caption in column 0, edit in column 1 and an optional suffix in column 2.
// `label` is written only when a suffix is given; otherwise the caller's pointer keeps its old
// content. With "DBEdit2" and "%" the suffix label is named Label_Pct_DBEdit2.
TDBEdit* campoEdit(QWidget* p, QGridLayout* g, TDataSource* ds, int row, const char* name, const char* caption,
                   const char* field, const char* sufixo = nullptr, TLabel** label = nullptr) {
    g->addWidget(fw::label(p, (QByteArray("Label_") + name).constData(), caption), row, 0);
    auto* e = new TDBEdit(p);
    e->setObjectName(name);
    e->setDataSource(ds);
    e->setDataField(QString::fromUtf8(field));
    g->addWidget(e, row, 1);
    if (sufixo) {
        TLabel* l = fw::label(p, (QByteArray("Label_Pct_") + name).constData(), sufixo);
        g->addWidget(l, row, 2);
        if (label) *label = l;
    }
    return e;
}

// Keeps read-only, enabled and colour in step. `inativo` matters only when `ativo` is false, so
// liga(DBEdit2, true, clMenu) still gives clWindow.
void liga(TDBEdit* e, bool ativo, const QColor& inativo) {
    e->setReadOnly(!ativo);
    e->setEnabled(ativo);
    e->setColor(ativo ? clWindow : inativo);
}

// A click on a label runs `f`.
class Clique : public QObject {
public:
    // The label becomes the parent, so Qt deletes the filter together with it and nobody has to
    // keep the pointer.
    Clique(QObject* alvo, std::function<void()> f) : QObject(alvo), f_(std::move(f)) { alvo->installEventFilter(this); }
    // Returning false lets the label handle the event as well. Only the event type is tested, so
    // the release of any mouse button counts.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) ui::guarded([this] { f_(); });
        return false;
    }

private:
    std::function<void()> f_;
};

}  // namespace

// ---- ICMS/IPI row ----

TF_NotaEntradaDetalheTributacao::TF_NotaEntradaDetalheTributacao(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_NotaEntradaDetalheTributacao");
    setCaption(QString::fromUtf8("Nota  Entrada Detalhe  Tributação"));
    DS_Tributacao = new TDataSource(this);
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    DBEdit1 = campoEdit(corpo, g, DS_Tributacao, 0, "DBEdit1", "Base Cálculo", "BASE_CALCULO");
    cx2 = new TDBRadioGroup(corpo, "Tipo");
    cx2->setObjectName("cx2");
    cx2->setItems({"Tributado", "Isentas", "Outras", QString::fromUtf8("Diferença"),
                   QString::fromUtf8("Substituição Tributária")});
    // The stored codes are one above the button index: index 4 is code 5, "Substituição
    // Tributária". AbilitaDesabilita compares indexes but writes codes.
    cx2->setValues({"1", "2", "3", "4", "5"});
    cx2->setDataSource(DS_Tributacao);
    cx2->setDataField("CODIGO_TIPO_TRIBUTACAO");
    cx1 = new TDBRadioGroup(corpo, "Tipo Imposto");
    cx1->setObjectName("cx1");
    cx1->setItems({"ICMS", "IPI"});
    cx1->setValues({"1", "2"});
    cx1->setDataSource(DS_Tributacao);
    cx1->setDataField("CODIGO_TIPO_IMPOSTO");
    g->addWidget(cx2, 1, 0, 1, 2);
    g->addWidget(cx1, 1, 2, 1, 2);
    DBEdit2 = campoEdit(corpo, g, DS_Tributacao, 2, "DBEdit2", "Alíquota", "ALIQUOTA", "%", &Label_Pct1);
    DBEdit3 = campoEdit(corpo, g, DS_Tributacao, 3, "DBEdit3", "Valor Imposto", "IMPOSTO_CREDITADO");
    DBEdit4 = campoEdit(corpo, g, DS_Tributacao, 4, "DBEdit4", "Alíquota Correspondente", "ALIQUOTA_ICMS_CORRESP", "%",
                        &Label_Pct2);
    DBEdit5 = campoEdit(corpo, g, DS_Tributacao, 5, "DBEdit5", "Observações", "OBSERVACOES");
    g->setColumnStretch(1, 1);
    g->setRowStretch(6, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    cx1->OnClick = [this](QObject*) { AbilitaDesabilita(); };
    cx2->OnClick = [this](QObject*) { AbilitaDesabilita(); };
    DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    // A click on either percent sign does what B_Grava does.
    for (TLabel* l : {Label_Pct1, Label_Pct2})
        new Clique(l, [this] { B_GravaClick(B_Grava); });
    FirstTabField = DBEdit1;
    resize(560, 420);
}

TF_NotaEntradaDetalheTributacao::~TF_NotaEntradaDetalheTributacao() {
    // Another instance may have taken over the global, so it is cleared only when it still names
    // this one.
    if (F_NotaEntradaDetalheTributacao == this) F_NotaEntradaDetalheTributacao = nullptr;
}

void TF_NotaEntradaDetalheTributacao::FormShow(QObject* Sender) {
    // The dataset is known only once the dialog is opened for a row, so the link is made here and
    // not in the constructor.
    DS_Tributacao->setDataSet(MainTable);
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    const int imposto = MainTable->FieldByName("CODIGO_TIPO_IMPOSTO")->AsInteger();
    // A row whose tax type is neither 1 nor 2, such as a new one, starts as ICMS (1) and
    // "Tributado" (1). A dataset in browse state has to enter edit before its fields accept a
    // value; one being inserted is already writable.
    if (imposto != 1 && imposto != 2) {
        if (MainTable->State() == dsBrowse) MainTable->Edit();
        MainTable->FieldByName("CODIGO_TIPO_IMPOSTO")->setValue(1);
        MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO")->setValue(1);
    }
    // AbilitaDesabilita reads the groups' ItemIndex and not the fields, so both groups must show
    // the row's codes first.
    cx1->refresh();
    cx2->refresh();
    AbilitaDesabilita();
}

// Decides in two steps: the tax settles whether substitution may be chosen, then the taxation
// settles which fields are open. Fields are opened or closed in any state, but the row's data
// changes only during edit or insert, so browsing a row leaves it as it is.
void TF_NotaEntradaDetalheTributacao::AbilitaDesabilita() {
    if (!MainTable) return;
    const bool edita = MainTable->State() == dsEdit || MainTable->State() == dsInsert;
    auto zera = [&](const char* c) {
        if (edita) MainTable->FieldByName(c)->setValue(0);
    };
    const int imposto = cx1->ItemIndex();
    int tipo = cx2->ItemIndex();
    if (imposto == 0) {
        // Provisional: with ICMS one of the taxation branches below sets DBEdit4 again.
        liga(DBEdit4, true, clMenu);
        cx2->button(4)->setEnabled(true);
    } else if (imposto == 1) {
        if (tipo == 4) {
            // IPI has no substitution. The group, the field and the local `tipo` all go back to
            // "Tributado", so the branches below treat the row as taxed and not by its former
            // choice.
            cx2->setItemIndex(0);
            if (edita) MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO")->setValue(1);
            tipo = 0;
        }
        cx2->button(4)->setEnabled(false);
    } else {
        // With no tax selected there is nothing to decide, and the fields stay as they were.
        return;
    }
    if (tipo == 0) {
        // Taxed: rate and value are typed, and the corresponding rate is emptied to null, not set
        // to 0.
        liga(DBEdit2, true, clMenu);
        liga(DBEdit3, true, clMenu);
        liga(DBEdit4, false, clMenu);
        if (edita) MainTable->FieldByName("ALIQUOTA_ICMS_CORRESP")->Clear();
    } else if (tipo >= 1 && tipo <= 3) {
        // Indexes 1 to 3 (exempt, other, difference) carry no tax, so rate and value are closed
        // and set to 0, while the corresponding rate opens.
        liga(DBEdit2, false, clMenu);
        liga(DBEdit3, false, clMenu);
        zera("ALIQUOTA");
        zera("IMPOSTO_CREDITADO");
        liga(DBEdit4, true, clMenu);
    } else if (imposto == 0) {
        // Reached with ICMS for substitution, or when no taxation is selected: the value is typed
        // and both rates are closed, keeping what they hold.
        liga(DBEdit2, false, clInactiveBorder);
        liga(DBEdit3, true, clMenu);
        liga(DBEdit4, false, clInactiveBorder);
    }
}

void TF_NotaEntradaDetalheTributacao::DBEdit2Exit() {
    // Value = base * rate / 100: a base of 1000.00 at 12 gives 120.00. It replaces a value typed
    // earlier, and nothing is written while the row is merely browsed.
    if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert)) return;
    MainTable->FieldByName("IMPOSTO_CREDITADO")
        ->setValue(MainTable->FieldByName("BASE_CALCULO")->AsFloat() * MainTable->FieldByName("ALIQUOTA")->AsFloat() /
                   100.0);
}

// ---- other tax ----

TCF_NotaEntradaDetalheOutraTributacao::TCF_NotaEntradaDetalheOutraTributacao(QWidget* owner) : TF_DetailGrid5(owner) {
    DS_Outra = new TDataSource(this);
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    DBEdit4 = campoEdit(corpo, g, DS_Outra, 0, "DBEdit4", "Imposto", "CODIGO_TIPO_IMPOSTO");
    auto* bar = new TToolBar(corpo);
    b_imposto = fw::speedButton(bar, "b_imposto", QString(), QStyle::SP_FileDialogContentsView);
    g->addWidget(bar, 0, 2);
    DBText3 = new TDBEdit(corpo);
    DBText3->setObjectName("DBText3");
    DBText3->setDataSource(DS_Outra);
    DBText3->setDataField("NOME_IMPOSTO");
    // Display only: DBEdit4Exit fills the name from the code, so it stays out of the tab order
    // too.
    DBText3->setReadOnly(true);
    DBText3->setTabStop(false);
    DBText3->setColor(clMenu);
    g->addWidget(DBText3, 0, 3);
    DBEdit1 = campoEdit(corpo, g, DS_Outra, 1, "DBEdit1", "Base Cálculo", "BASE_CALCULO");
    DBEdit2 = campoEdit(corpo, g, DS_Outra, 2, "DBEdit2", "Alíquota", "ALIQUOTA", "%");
    DBEdit3 = campoEdit(corpo, g, DS_Outra, 3, "DBEdit3", "Valor", "IMPOSTO_CREDITADO");
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
}

TF_NotaEntradaDetalheOutraTributacao::TF_NotaEntradaDetalheOutraTributacao(QWidget* owner)
    : TCF_NotaEntradaDetalheOutraTributacao(owner) {
    setObjectName("F_NotaEntradaDetalheOutraTributacao");
    setCaption("Detalhes do Imposto");
    b_imposto->OnClick = [this](QObject*) { b_impostoClick(); };
    DBEdit4->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_imposto->isEnabled()) b_impostoClick();
    };
    DBEdit4->OnExit = [this](QObject*) { DBEdit4Exit(); };
    DBEdit1->OnExit = [this](QObject*) { ValorExit(); };
    DBEdit2->OnExit = [this](QObject*) { ValorExit(); };
    FirstTabField = DBEdit4;
    resize(520, 260);
}

TF_NotaEntradaDetalheOutraTributacao::~TF_NotaEntradaDetalheOutraTributacao() {
    if (F_NotaEntradaDetalheOutraTributacao == this) F_NotaEntradaDetalheOutraTributacao = nullptr;
}

TField* TF_NotaEntradaDetalheOutraTributacao::campo(const char* nome) const { return MainTable->FieldByName(nome); }

// Also false while no dataset is set, so the exit handlers can call it first and return.
bool TF_NotaEntradaDetalheOutraTributacao::editando() const {
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

void TF_NotaEntradaDetalheOutraTributacao::FormShow(QObject* Sender) {
    DS_Outra->setDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    // The value is computed for most taxes and therefore closed; codes 5 and 6 have it typed, so
    // it opens for them.
    liga(DBEdit3, false, clMenu);
    const int tipo = campo("CODIGO_TIPO_IMPOSTO")->AsInteger();
    if (tipo == 5 || tipo == 6) liga(DBEdit3, true, clMenu);
}

void TF_NotaEntradaDetalheOutraTributacao::b_impostoClick() {
    if (DBEdit4->isVisible()) DBEdit4->setFocus();
    // The country comes from a parameter of the query being edited, not from the editor form.
    const TParam* pais = MainTable->Params().FindParam("CODIGO_PAIS");
    // With utiliza_nfe at 1 the look-up leaves out codes 1, 2, 3, 4 and 11. A code typed by hand
    // bypasses this list and is tested in DBEdit4Exit.
    const bool nfe = F_NotaEntradaDetalhe && F_NotaEntradaDetalhe->utiliza_nfe == 1;
    // The country goes in as a bound value of the look-up's own query.
    const QString sql = QString::fromUtf8(
                            "SELECT T.codigo_tipo_imposto \"Código\", T.descricao \"Nome\" FROM KARVO_FIS.TIPO_IMPOSTO T, "
                            "KARVO_FIS.PAIS_TIPO_IMPOSTO PT, KARVO_FIS.PAIS P WHERE T.entrada = 1 "
                            "AND PT.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO AND P.ID_PAIS = PT.ID_PAIS "
                            "AND P.codigo_pais = :codigo_pais") +
                        (nfe ? QStringLiteral(" AND T.codigo_tipo_imposto NOT IN (1, 2, 3, 4, 11)") : QString());
    auto* d = TForm::Create<TF_PesquisaGlobal5>(this);
    struct Libera {
        TF_PesquisaGlobal5* d;
        ~Libera() { d->Free(); }
    } libera{d};
    const QVariant codigoPais = pais ? pais->Value() : QVariant();
    // Must be set before Open, which runs the query. The value is captured by copy, and without a
    // country parameter it is null.
    d->Query->BeforeOpen = [codigoPais](TDataSet* q) {
        if (TParam* p = static_cast<TQuery*>(q)->Params().FindParam("codigo_pais")) p->setValue(codigoPais);
    };
    const QVariant valor = d->Open(sql, 1, 2, 1, pgSingle);
    if (valor.isNull()) return;
    // A null answer has already returned above, so the row enters edit only when a tax was really
    // chosen.
    if (!editando()) MainTable->Edit();
    campo("CODIGO_TIPO_IMPOSTO")->setValue(valor);
    // Setting the field in code does not leave the edit, so the exit step is called by hand to
    // bring name, base and value up to date.
    DBEdit4Exit();
}

void TF_NotaEntradaDetalheOutraTributacao::DBEdit4Exit() {
    if (!editando()) return;
    const int tipo = campo("CODIGO_TIPO_IMPOSTO")->AsInteger();
    if (F_NotaEntradaDetalhe && F_NotaEntradaDetalhe->utiliza_nfe == 1 && entry_notes::ImpostoAutomatico(tipo)) {
        // The code stays in the field, but Abort leaves before name, base or value are touched,
        // and the focus is back on the code.
        MessageDlg(QString::fromUtf8("O imposto selecionado não pode ser incluído manualmente, ele deve ser parametrizado "
                                     "no sistema para gerar automaticamente!"),
                   mtError, mbOK);
        if (DBEdit4->isVisible()) DBEdit4->setFocus();
        Abort();
    }
    campo("NOME_IMPOSTO")
        ->setValue(sessao().scalar("SELECT Descricao FROM KARVO_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = :C",
                                   {{"C", campo("CODIGO_TIPO_IMPOSTO")->Value()}}));
    // Tax 7 is charged on the whole note: its base is overwritten with VALOR_TOTAL of the list's
    // current row, provided the list form exists.
    if (tipo == 7 && F_NotaEntrada)
        campo("BASE_CALCULO")->setValue(F_NotaEntrada->MainTable->FieldByName("VALOR_TOTAL")->Value());
    if (tipo == 5 || tipo == 6) {
        // Codes 5 and 6 have no rate; their value is typed, so the field opens.
        campo("ALIQUOTA")->setValue(0);
        liga(DBEdit3, true, clMenu);
    } else {
        liga(DBEdit3, false, clMenu);
    }
    // Last, because the code and perhaps the base have changed; for codes 5 and 6 it returns
    // without touching the typed value.
    ValorExit();
}

void TF_NotaEntradaDetalheOutraTributacao::ValorExit() {
    if (!editando()) return;
    const int tipo = campo("CODIGO_TIPO_IMPOSTO")->AsInteger();
    if (tipo == 5 || tipo == 6) return;
    // The last argument is 0 because the codes with a typed value have already returned; the
    // editor's BeforePost passes the row's current value there.
    campo("IMPOSTO_CREDITADO")
        ->setValue(entry_notes::ImpostoCreditado(tipo, campo("ALIQUOTA")->AsFloat(), campo("BASE_CALCULO")->AsFloat(), 0));
}
