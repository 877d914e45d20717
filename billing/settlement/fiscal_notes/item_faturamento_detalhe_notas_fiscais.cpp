/*
 * Runs two dialogs over one settlement note: the note editor works on Q_AcertoNotaFiscal of the
 * owning item form, the line editor on the species lines below it. TIPO_NOTA steers the note
 * editor: J copies a producer note of the order, C takes a typed third-party complement, P an own
 * note with a given number. Lines carry the note's id, so adding the first one saves the note
 * early, and gravouAntes lets B_SairClick remove it again. Saving goes through gravaNota, and
 * closing the window saves C and P notes unless saiu is set.
 */
#include "billing/settlement/fiscal_notes/item_faturamento_detalhe_notas_fiscais.h"

#include "billing/settlement/fiscal_notes/notas_fiscais_acerto.h"
#include "billing/settlement/item_faturamento_detalhe.h"
#include "billing/settlement/acerto_rotinas.h"

#include "billing/list/componentes.h"
#include "billing/posting/acerto_valores.h"
#include "billing/posting/lancamento_acerto.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/access_key.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/routines/utilities.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/consts.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace {

using billing::aviso;
using billing::numero;

// Field values are written only in these two states, so the handlers ask this before they touch
// the row; a null dataset counts as not editing.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// Width 0 leaves the size to the layout; another value fixes it.
TDBEdit* campo(QWidget* parent, const char* name, TDataSource* ds, const char* field, int width = 0) {
    auto* e = new TDBEdit(parent);
    e->setObjectName(name);
    e->setDataSource(ds);
    e->setDataField(QString::fromUtf8(field));
    if (width) e->setFixedWidth(width);
    return e;
}

// For descriptions that the lookups fill in: still bound to the field, but outside the tab order
// and closed to typing.
TDBEdit* texto(QWidget* parent, const char* name, TDataSource* ds, const char* field) {
    TDBEdit* e = campo(parent, name, ds, field);
    e->setReadOnly(true);
    e->setTabStop(false);
    e->setColor(clBtnFace);
    return e;
}

TSpeedButton* botao(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
    auto* b = new TSpeedButton(parent, QString::fromUtf8(caption));
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (hint) ui::setHint(b, QString::fromUtf8(hint));
    return b;
}

// The rows that a note type shows or hides are built on such panels, so hiding one takes its
// labels and buttons along.
TPanel* painel(QWidget* parent, const char* name) {
    auto* p = new TPanel(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::NoFrame);
    return p;
}

// Writable (white) or not (grey).
void habilita(TDBEdit* e, bool on) {
    // Leaves the read-only flag alone: a field that cxDBRadioTipoNotaClick made read-only stays so
    // even when it is enabled here.
    e->setEnabled(on);
    e->setColor(on ? clWindow : clBtnFace);
}

double num(TDataSet* d, const char* f) { return numero(d->FieldByName(QString::fromUtf8(f))->Value()); }
QString txt(TDataSet* d, const char* f) { return d->FieldByName(QString::fromUtf8(f))->AsString(); }

// The column order is relied on by number: Fields(1) is read as the description and Fields(2) as
// the complement flag. The text must end inside its WHERE, because qPesquisaCategoriaEntrada
// appends another condition to it.
const char* kCategoriaEntrada =
    "SELECT /*3331*/ SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\", "
    "NOTA_COMPLEMENTO \"Categoria NF Complemento\" FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA "
    "WHERE VISIBILIDADE = 'F' AND ATIVA = 1";
// Same rules as above, but without the flag column, since the condition already keeps just the
// complement categories.
const char* kCategoriaComplemento =
    "SELECT /*3331*/ SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\" "
    "FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA WHERE NOTA_COMPLEMENTO = 1 AND ATIVA = 1";

const fw::GridColumn kColunasEspecies[] = {
    {"ID_ESPECIE_GADO", {"Espécie"}, 60},        {"DESCRICAO_ESPECIE", {"Descrição"}, 180},
    {"QUANTIDADE", {"Quantidade"}, 80},          {"VALOR_UNITARIO", {"Valor Unitário"}, 110},
    {"VALOR_TOTAL", {"Valor Total"}, 110},
};

}  // namespace

// ---- Line editor --------------------------------------------------------------

TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento(
    TF_ItemFaturamentoDetalheNotasFiscais* owner)
    : TF_DetailGrid5(owner), notas_(owner) {
    setObjectName("F_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento");
    setCaption(QString::fromUtf8("Detalhes do Acerto - Notas Fiscais - Espécie Complementadas"));
    DS_Especie = new TDataSource(this);
    DS_Especie->setObjectName("DS_Especie");
    // The line editor has no rows of its own; it edits the owner's query, which must therefore
    // exist before this form is built.
    DS_Especie->setDataSet(owner->Q_AcertoEspecieComplemento);
    Q_PesquisaEspecie = billing::consulta(this, "Q_PesquisaEspecie", "SELECT 1 FROM DUAL");
    auto* body = new QWidget(this);
    auto* g = new QGridLayout(body);
    g->setContentsMargins(10, 8, 10, 10);
    fw::layoutOf(this)->addWidget(body, 1);
    DBEditEspecie = campo(body, "DBEditEspecie", DS_Especie, "ID_ESPECIE_GADO", 70);
    b_especie = botao(body, "b_especie", "...", "Consulta Categoria Entrada");
    DBEditDescricaoEspecie = texto(body, "DBEditDescricaoEspecie", DS_Especie, "DESCRICAO_ESPECIE");
    DBEditQuantidade = campo(body, "DBEditQuantidade", DS_Especie, "QUANTIDADE", 90);
    LabelValorUnitario = fw::label(body, "LabelValorUnitario", "Valor Unitário");
    DBEditValorUnitario = campo(body, "DBEditValorUnitario", DS_Especie, "VALOR_UNITARIO", 120);
    DBEditValorTotal = campo(body, "DBEditValorTotal", DS_Especie, "VALOR_TOTAL", 120);
    g->addWidget(fw::label(body, "LabelEspecie", "Espécie"), 0, 0);
    g->addWidget(DBEditEspecie, 0, 1);
    g->addWidget(b_especie, 0, 2);
    g->addWidget(DBEditDescricaoEspecie, 0, 3);
    g->addWidget(fw::label(body, "LabelQuantidade", "Quantidade"), 1, 0);
    g->addWidget(DBEditQuantidade, 1, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(LabelValorUnitario, 2, 0);
    g->addWidget(DBEditValorUnitario, 2, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(fw::label(body, "LabelValorTotal", "Valor Total"), 3, 0);
    g->addWidget(DBEditValorTotal, 3, 1, 1, 3, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    g->setRowStretch(4, 1);
    FirstTabField = DBEditEspecie;
    resize(520, 220);
    DBEditEspecie->OnExit = [this](QObject* s) { DBEditEspecieExit(s); };
    // Enter opens the search list, whereas leaving the field just looks up the typed code.
    DBEditEspecie->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) b_especieClick(b_especie);
    };
    b_especie->OnClick = [this](QObject* s) { b_especieClick(s); };
    // MainTable is read when the event fires, not when the form is built, and CalculaValorTotal
    // accepts it while still null.
    DBEditQuantidade->OnExit = [this](QObject*) { CalculaValorTotal(MainTable); };
    DBEditValorUnitario->OnExit = [this](QObject*) { CalculaValorTotal(MainTable); };
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    TQuery* q = MainTable;
    // A note without an own category takes the flag 0.
    complemento = 0;
    const QVariant categoria = notas_->nota()->FieldByName("CATEGORIA_NOTA_PROPRIA")->Value();
    if (!categoria.isNull() && numero(categoria) != 0) {
        // The flag comes from the third column of the category search. A category that the search
        // no longer finds leaves the flag at 0, and the line is then treated as an ordinary one.
        TQuery* c = notas_->qPesquisaCategoriaEntrada(int(numero(categoria)));
        if (!c->IsEmpty()) complemento = int(numero(c->Fields(2)->Value()));
    }
    // The stored values are kept before anything below changes them, so that CalculaValorTotal can
    // tell an untouched row from a changed one.
    for (int i = 0; i < 3; ++i)
        antes_[i] = q->FieldByName(i == 0 ? "QUANTIDADE" : i == 1 ? "VALOR_UNITARIO" : "VALOR_TOTAL")->Value();
    if (complemento == 1) {
        // A complement adds value without animals: quantity and unit price are set to 0 and the
        // total is opened for typing. In the other branch the total is locked, because it is
        // derived from the two.
        q->FieldByName("QUANTIDADE")->setValue(0);
        q->FieldByName("VALOR_UNITARIO")->setValue(0);
        DBEditValorTotal->setReadOnly(false);
        DBEditValorTotal->setColor(clWindow);
        CalculaValorTotal(q);
    } else {
        // The default of 1 is for a new line; an existing one keeps its stored quantity.
        if (q->State() == dsInsert) q->FieldByName("QUANTIDADE")->setValue(1);
        habilita(DBEditQuantidade, true);
        DBEditValorTotal->setReadOnly(true);
        DBEditValorTotal->setColor(clBtnFace);
    }
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::CalculaValorTotal(TQuery* q) {
    if (!q || !editando(q)) return;
    // An existing line that nobody changed keeps its total. Opened with quantity 0, unit price 0
    // and total 150, it stays at 150, where the calculation below would make it 0.
    if (q->State() == dsEdit && q->FieldByName("QUANTIDADE")->Value() == antes_[0] &&
        q->FieldByName("VALOR_UNITARIO")->Value() == antes_[1] && q->FieldByName("VALOR_TOTAL")->Value() == antes_[2])
        return;
    // Quantity is cut to a whole number, and the product is rounded to 2 places: 3 at 150.25 give
    // 450.75. With quantity 0 the unit price itself becomes the total, so 80.00 gives 80.00, and
    // the label changes to "Valor" to show that the field now holds an amount.
    const int quantidade = int(num(q, "QUANTIDADE"));
    const double unitario = num(q, "VALOR_UNITARIO");
    if (quantidade != 0) {
        q->FieldByName("VALOR_TOTAL")->setValue(billing::Redonda(2, quantidade * unitario));
        LabelValorUnitario->setCaption(QString::fromUtf8("Valor Unitário"));
    } else {
        q->FieldByName("VALOR_TOTAL")->setValue(billing::Redonda(2, unitario));
        LabelValorUnitario->setCaption("Valor");
    }
}

// Offers the species found on the settlement's lots plus the one set in the company's parameters,
// the latter marked with 1. With 0 it only prepares the text for the search window and leaves the
// query closed; with a code it opens the query for that one species.
TQuery* TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::PesquisaEspecie(int especie) {
    TQuery* nota = notas_->nota();
    const QString acerto = QString::number(qlonglong(num(nota, "ID_ACERTO")));
    const QVariant empresa = notas_->item()->cabecalho().tela ? notas_->item()->cabecalho().tela->Empresa() : QVariant(0);
    // The filter has to go into both halves of the UNION; in one alone, a lookup by code would
    // still return the other half's species. Callers read Fields(1) as the description, so the
    // column order matters.
    const QString filtro = especie != 0 ? QString(" AND E.ID_ESPECIE_GADO = %1").arg(especie) : QString();
    const QString sql =
        "SELECT /*3331*/ E.ID_ESPECIE_GADO \"Código\", E.DESCRICAO \"Descrição\", 0 \"Incentivo Precoce\"\n"
        "  FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.LOTE_ABATE_PRECO LP, KARVO_PEC.ESPECIE_GADO E\n"
        " WHERE AL.ID_ACERTO = " + acerto + " AND LP.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
        "   AND E.ID_ESPECIE_GADO = LP.ID_ESPECIE_GADO_NOTA" + filtro + "\n"
        " GROUP BY E.ID_ESPECIE_GADO, E.DESCRICAO\n"
        "UNION ALL\n"
        "SELECT E.ID_ESPECIE_GADO, E.DESCRICAO, 1 FROM KARVO_PEC.PARAMETROS P, KARVO_PEC.ESPECIE_GADO E\n"
        " WHERE P.CODIGO_EMPRESA = " + QString::number(qlonglong(numero(empresa))) +
        " AND E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO_NOVILHO" + filtro;
    Q_PesquisaEspecie->Close();
    Q_PesquisaEspecie->SQL().setText(sql);
    if (especie != 0) Q_PesquisaEspecie->Open();
    return Q_PesquisaEspecie;
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::b_especieClick(QObject*) {
    // No choice leaves the line as it was. Setting the code from here fires no exit event, hence
    // the direct call of the exit handler to fetch the description.
    const QVariant c = fw::pesquisaGlobal5(this, PesquisaEspecie(0)->SQL().Text(), 1, 1, 1);
    if (c.isNull() || !editando(MainTable)) return;
    MainTable->FieldByName("ID_ESPECIE_GADO")->setValue(c);
    DBEditEspecieExit(DBEditEspecie);
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::DBEditEspecieExit(QObject*) {
    if (!editando(MainTable)) return;
    const int codigo = int(num(MainTable, "ID_ESPECIE_GADO"));
    // Stays null for code 0 or an unknown code, so the description of the former species is wiped
    // instead of staying beside the new code.
    QVariant descricao;
    if (codigo != 0) {
        TQuery* q = PesquisaEspecie(codigo);
        if (!q->IsEmpty()) descricao = q->Fields(1)->Value();
    }
    MainTable->FieldByName("DESCRICAO_ESPECIE")->setValue(descricao);
}

// A quantity above 0 is demanded only where neither the category's complement flag nor a note of
// type C excuses it. An own note (P) with an ordinary category and quantity 0 is refused; the same
// line under a C note passes.
bool TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::ValidaQuantidade() {
    if (complemento == 1 || !MainTable) return true;
    if (num(MainTable, "QUANTIDADE") > 0) return true;
    if (txt(notas_->nota(), "TIPO_NOTA") == "C") return true;
    aviso(QString::fromUtf8("Atenção! É necessário informar a quantidade, a Categoria Informada não é de Nota de "
                            "Complemento"));
    return false;
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::B_GravaClick(QObject* Sender) {
    // Comes before the check because the line's total and description are filled by exit handlers,
    // and a field still being typed in has not run its own yet.
    ExecutaOnExit();
    if (!ValidaQuantidade()) return;
    TF_DetailGrid5::B_GravaClick(Sender);
}

void TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento::FormCloseQuery(QObject*, bool& CanClose) {
    // Holds the window open only while the row is still being edited; once it is posted or
    // cancelled there is nothing left to check.
    if (MainTable && editando(MainTable) && !ValidaQuantidade()) CanClose = false;
}

// ---- Note editor ------------------------------------------------------------------

TF_ItemFaturamentoDetalheNotasFiscais::TF_ItemFaturamentoDetalheNotasFiscais(QWidget* owner)
    : TF_DetailGrid5(owner), item_(qobject_cast<TF_ItemFaturamentoDetalhe*>(owner)) {
    setObjectName("F_ItemFaturamentoDetalheNotasFiscais");
    setCaption(QString::fromUtf8("Detalhes do Acerto - Notas Fiscais"));
    DS_AcertoNotaFiscal = new TDataSource(this);
    DS_AcertoNotaFiscal->setObjectName("DS_AcertoNotaFiscal");
    // Under an owner that is not an item form item_ is null: the source then stays without a
    // dataset, and nota() throws on first use.
    if (item_) DS_AcertoNotaFiscal->setDataSet(item_->Q_AcertoNotaFiscal);
    // A fixed list read from DUAL. DBLookupComboBox1CloseUp decides by the codes 5 and 6, so they
    // must keep their meaning here.
    Q_documentoFiscal = billing::consulta(
        this, "Q_documentoFiscal",
        "SELECT 1 MODELO_DOCUMENTO_FISCAL, '1B - Nota Fiscal Avulsa' DESCRICAO_DOCUMENTO_FISCAL FROM DUAL UNION ALL "
        "SELECT 4, '04 - Nota Fiscal de Produtor' FROM DUAL UNION ALL "
        "SELECT 5, '55 - Nota Fiscal Eletrônica' FROM DUAL UNION ALL "
        "SELECT 6, '01 - Nota Fiscal Modelo 1' FROM DUAL");
    DS_documentoFiscal = billing::fonte(this, "DS_documentoFiscal", Q_documentoFiscal);
    Q_AcertoEspecieComplemento = billing::consulta(
        this, "Q_AcertoEspecieComplemento",
        "SELECT /*3331*/ C.ID_ACERTO_ESPECIE_COMPLEMENTO, C.ID_ACERTO, C.ID_ACERTO_NOTA_FISCAL, C.ID_ESPECIE_GADO,\n"
        "       C.QUANTIDADE, C.VALOR_UNITARIO, C.VALOR_TOTAL, E.DESCRICAO DESCRICAO_ESPECIE\n"
        "  FROM KARVO_PEC.ACERTO_ESPECIE_COMPLEMENTO C, KARVO_PEC.ESPECIE_GADO E\n"
        " WHERE C.ID_ACERTO = :ID_ACERTO AND C.ID_ACERTO_NOTA_FISCAL = :ID_ACERTO_NOTA_FISCAL\n"
        "   AND E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO\n"
        " ORDER BY C.ID_ACERTO_ESPECIE_COMPLEMENTO");
    // The query joins the species table, so its rows are written through the three statements
    // below. These touch only the line table; DESCRICAO_ESPECIE is there for display and is never
    // stored.
    Q_AcertoEspecieComplemento->setCachedUpdates(true);
    Upd_AcertoEspecieComplemento = new TUpdateSQL(this);
    Upd_AcertoEspecieComplemento->setObjectName("Upd_AcertoEspecieComplemento");
    Upd_AcertoEspecieComplemento->InsertSQL().setText(
        "INSERT /*3331*/ INTO KARVO_PEC.ACERTO_ESPECIE_COMPLEMENTO (ID_ACERTO_ESPECIE_COMPLEMENTO, ID_ACERTO, "
        "ID_ACERTO_NOTA_FISCAL, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES "
        "(:ID_ACERTO_ESPECIE_COMPLEMENTO, :ID_ACERTO, :ID_ACERTO_NOTA_FISCAL, :ID_ESPECIE_GADO, :QUANTIDADE, "
        ":VALOR_UNITARIO, :VALOR_TOTAL)");
    // The note's ids are not in the SET list, so an edit cannot move a line to another note.
    Upd_AcertoEspecieComplemento->ModifySQL().setText(
        "UPDATE /*3331*/ KARVO_PEC.ACERTO_ESPECIE_COMPLEMENTO SET ID_ESPECIE_GADO = :ID_ESPECIE_GADO, "
        "QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_TOTAL = :VALOR_TOTAL "
        "WHERE ID_ACERTO_ESPECIE_COMPLEMENTO = :OLD_ID_ACERTO_ESPECIE_COMPLEMENTO");
    Upd_AcertoEspecieComplemento->DeleteSQL().setText(
        "DELETE /*3331*/ FROM KARVO_PEC.ACERTO_ESPECIE_COMPLEMENTO "
        "WHERE ID_ACERTO_ESPECIE_COMPLEMENTO = :OLD_ID_ACERTO_ESPECIE_COMPLEMENTO");
    Q_AcertoEspecieComplemento->setUpdateObject(Upd_AcertoEspecieComplemento);
    DS_AcertoEspecieComplemento = billing::fonte(this, "DS_AcertoEspecieComplemento", Q_AcertoEspecieComplemento);
    Q_CategoriaEntrada = billing::consulta(this, "Q_CategoriaEntrada", kCategoriaEntrada);
    Q_CategoriaComplemento = billing::consulta(this, "Q_CategoriaComplemento", kCategoriaComplemento);

    TDataSource* ds = DS_AcertoNotaFiscal;
    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(10, 8, 10, 10);
    fw::layoutOf(this)->addWidget(body, 1);
    cxDBRadioTipoNota = new TDBRadioGroup(body, "Tipo Nota");
    cxDBRadioTipoNota->setObjectName("cxDBRadioTipoNota");
    cxDBRadioTipoNota->setColumns(3);
    cxDBRadioTipoNota->setItems({"Terceiro", "Terceiro Complemento", QString::fromUtf8("Própria")});
    // Paired by position with the captions above: Terceiro is J, Terceiro Complemento is C and
    // Própria is P. The rest of the form tests these letters.
    cxDBRadioTipoNota->setValues({"J", "C", "P"});
    cxDBRadioTipoNota->setDataSource(ds);
    cxDBRadioTipoNota->setDataField("TIPO_NOTA");
    v->addWidget(cxDBRadioTipoNota);

    auto* topo = new QGridLayout;
    LabelNumeroNota = fw::label(body, "LabelNumeroNota", "Nota Fiscal");
    DBEditNumeroNota = campo(body, "DBEditNumeroNota", ds, "NUMERO_NOTA", 110);
    b_NumeroNota = botao(body, "b_NumeroNota", "...", "Pesquisa nota fiscal de produtor");
    DBEditSerie = campo(body, "DBEditSerie", ds, "SERIE", 50);
    DBEditEspecie = campo(body, "DBEditEspecie", ds, "ESPECIE", 60);
    DBLookupComboBox1 = new TDBLookupComboBox(body);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setListSource(DS_documentoFiscal);
    DBLookupComboBox1->setKeyField("MODELO_DOCUMENTO_FISCAL");
    DBLookupComboBox1->setListField("DESCRICAO_DOCUMENTO_FISCAL");
    DBLookupComboBox1->setDataSource(ds);
    DBLookupComboBox1->setDataField("MODELO_DOCUMENTO_FISCAL");
    topo->addWidget(LabelNumeroNota, 0, 0);
    topo->addWidget(fw::label(body, "LabelSerie", "Série"), 0, 2);
    topo->addWidget(fw::label(body, "LabelEspecie", "Espécie"), 0, 3);
    topo->addWidget(fw::label(body, "LabelModelo", "Modelo Documento"), 0, 4);
    auto* numero_ = new QHBoxLayout;
    numero_->addWidget(DBEditNumeroNota);
    numero_->addWidget(b_NumeroNota);
    topo->addLayout(numero_, 1, 0, 1, 2);
    topo->addWidget(DBEditSerie, 1, 2);
    topo->addWidget(DBEditEspecie, 1, 3);
    topo->addWidget(DBLookupComboBox1, 1, 4);
    topo->setColumnStretch(4, 1);
    v->addLayout(topo);

    PanelChave = painel(body, "PanelChave");
    auto* ch = new QHBoxLayout(PanelChave);
    ch->setContentsMargins(0, 0, 0, 0);
    DBEdit10ChaveAcesso = campo(PanelChave, "DBEdit10ChaveAcesso", ds, "CHAVE_ACESSO");
    ch->addWidget(fw::label(PanelChave, "LabelChave", "Chave de Acesso"));
    ch->addWidget(DBEdit10ChaveAcesso, 1);
    v->addWidget(PanelChave);

    PanelDatas = painel(body, "PanelDatas");
    auto* dt = new QHBoxLayout(PanelDatas);
    dt->setContentsMargins(0, 0, 0, 0);
    DBDateEmissao = new TDBDateEdit(PanelDatas);
    DBDateEmissao->setObjectName("DBDateEmissao");
    DBDateEmissao->setDataSource(ds);
    DBDateEmissao->setDataField("DATA_EMISSAO");
    DBDateEntrada = new TDBDateEdit(PanelDatas);
    DBDateEntrada->setObjectName("DBDateEntrada");
    DBDateEntrada->setDataSource(ds);
    DBDateEntrada->setDataField("DATA_ENTRADA");
    dt->addWidget(fw::label(PanelDatas, "LabelEmissao", "Data Emissão"));
    dt->addWidget(DBDateEmissao);
    dt->addWidget(fw::label(PanelDatas, "LabelEntrada", "Data Entrada"));
    dt->addWidget(DBDateEntrada);
    dt->addStretch(1);
    v->addWidget(PanelDatas);

    auto* valores = new QHBoxLayout;
    PanelIcms = painel(body, "PanelIcms");
    auto* ic = new QHBoxLayout(PanelIcms);
    ic->setContentsMargins(0, 0, 0, 0);
    DBEditBaseCalculo = campo(PanelIcms, "DBEditBaseCalculo", ds, "BASE_ICMS", 120);
    DBEditAliquota = campo(PanelIcms, "DBEditAliquota", ds, "ALIQUOTA_ICMS", 60);
    ic->addWidget(fw::label(PanelIcms, "LabelBase", "Base de Cálculo"));
    ic->addWidget(DBEditBaseCalculo);
    ic->addWidget(fw::label(PanelIcms, "LabelAliquota", "% ICMS"));
    ic->addWidget(DBEditAliquota);
    valores->addWidget(PanelIcms);
    DBEditValor = campo(body, "DBEditValor", ds, "VALOR", 130);
    valores->addWidget(fw::label(body, "LabelValor", "Valor Total"));
    valores->addWidget(DBEditValor);
    valores->addStretch(1);
    v->addLayout(valores);

    // Builds one category row and hands its controls back through the reference parameters, so the
    // members hold valid pointers only after the calls below. Each row sits on its own panel, as
    // the note type shows one or the other.
    auto categoria = [&](TPanel*& p, const char* nome, const char* titulo, TDBEdit*& edit, const char* editNome,
                         const char* fieldCodigo, TSpeedButton*& b, const char* bNome, TDBEdit*& desc,
                         const char* descNome, const char* fieldDesc) {
        p = painel(body, nome);
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        edit = campo(p, editNome, ds, fieldCodigo, 80);
        b = botao(p, bNome, "...");
        desc = texto(p, descNome, ds, fieldDesc);
        l->addWidget(fw::label(p, "", titulo));
        l->addWidget(edit);
        l->addWidget(b);
        l->addWidget(desc, 1);
        v->addWidget(p);
    };
    categoria(PanelCategoria, "PanelCategoria", "Categoria Entrada", DBEditCategoria, "DBEditCategoria",
              "CATEGORIA_NOTA_PROPRIA", b_CategoriaEntrada, "b_CategoriaEntrada", DBEditDescricaoCategoria,
              "DBEditDescricaoCategoria", "DESCRICAO_CATEGORIA");
    categoria(PanelCategoriaComplemento, "PanelCategoriaComplemento", "Categoria Complemento",
              DBEditCategoriaComplemento, "DBEditCategoriaComplemento", "CATEGORIA_COMPLEMENTO",
              btnCategoriaComplemento, "btnCategoriaComplemento", DBEditDescricaoCategoriaComplemento,
              "DBEditDescricaoCategoriaComplemento", "DESC_CATEGORIA_COMPLEMENTO");

    GroupBoxEspecies = new TGroupBox(body, QString::fromUtf8("Espécies que serão complementadas"));
    GroupBoxEspecies->setObjectName("GroupBoxEspecies");
    auto* ge = new QVBoxLayout(GroupBoxEspecies);
    auto* botoes = new QHBoxLayout;
    b_adicionaEspecie = botao(GroupBoxEspecies, "b_adicionaEspecie", "Novo Acerto");
    b_alteraEspecie = botao(GroupBoxEspecies, "b_alteraEspecie", "Altera Acerto");
    b_excluiEspecie = botao(GroupBoxEspecies, "b_excluiEspecie", "Exclui Acerto");
    for (TSpeedButton* b : {b_adicionaEspecie, b_alteraEspecie, b_excluiEspecie}) botoes->addWidget(b);
    botoes->addStretch(1);
    ge->addLayout(botoes);
    cxGrdEspeciesComplemento = new TDBGrid(GroupBoxEspecies);
    cxGrdEspeciesComplemento->setObjectName("cxGrdEspeciesComplemento");
    cxGrdEspeciesComplemento->setDataSource(DS_AcertoEspecieComplemento);
    cxGrdEspeciesComplemento->setReadOnly(true);
    fw::addColumns(cxGrdEspeciesComplemento, kColunasEspecies);
    ge->addWidget(cxGrdEspeciesComplemento, 1);
    LabelTotalEspecies = fw::label(GroupBoxEspecies, "LabelTotalEspecies", "");
    LabelTotalEspecies->setAlignment(Qt::AlignRight);
    ge->addWidget(LabelTotalEspecies);
    v->addWidget(GroupBoxEspecies, 1);
    v->addStretch(0);  // takes the room while the lines are hidden
    // Only the lines grow.
    for (QWidget* w : body->findChildren<QWidget*>())
        if (w->parentWidget() == body || w->parentWidget()->inherits("TPanel"))
            if (w != GroupBoxEspecies) w->setSizePolicy(w->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    resize(760, 560);

    // Must follow the creation of Q_AcertoEspecieComplemento, which the line editor binds in its
    // constructor.
    F_Especie = new TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento(this);

    cxDBRadioTipoNota->OnClick = [this](QObject* s) { cxDBRadioTipoNotaClick(s); };
    b_NumeroNota->OnClick = [this](QObject* s) { b_NumeroNotaClick(s); };
    DBEditNumeroNota->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) b_NumeroNotaClick(b_NumeroNota);
    };
    DBLookupComboBox1->OnCloseUp = [this](QObject* s) { DBLookupComboBox1CloseUp(s); };
    // A model changed by keyboard may close no list, so leaving the field runs the same handler.
    DBLookupComboBox1->OnExit = [this](QObject* s) { DBLookupComboBox1CloseUp(s); };
    DBEdit10ChaveAcesso->OnExit = [this](QObject* s) { DBEdit10ChaveAcessoExit(s); };
    DBEditBaseCalculo->OnEnter = [this](QObject* s) { DBEditBaseCalculoEnter(s); };
    DBEditValor->OnEnter = [this](QObject* s) { DBEditValorEnter(s); };
    b_CategoriaEntrada->OnClick = [this](QObject* s) { b_CategoriaEntradaClick(s); };
    DBEditCategoria->OnExit = [this](QObject* s) { DBEditCategoriaExit(s); };
    btnCategoriaComplemento->OnClick = [this](QObject* s) { btnCategoriaComplementoClick(s); };
    DBEditCategoriaComplemento->OnExit = [this](QObject* s) { DBEditCategoriaComplementoExit(s); };
    for (auto [e, b] : {std::pair{DBEditCategoria, b_CategoriaEntrada},
                        std::pair{DBEditCategoriaComplemento, btnCategoriaComplemento}})
        e->OnKeyDown = [b = b](QObject*, int& Key, Qt::KeyboardModifiers) {
            if (Key == Qt::Key_Return || Key == Qt::Key_Enter) b->Click();
        };
    b_adicionaEspecie->OnClick = [this](QObject* s) { b_adicionaEspecieClick(s); };
    b_alteraEspecie->OnClick = [this](QObject* s) { b_alteraEspecieClick(s); };
    b_excluiEspecie->OnClick = [this](QObject* s) { b_excluiEspecieClick(s); };
    // Gives each new line its key from the sequence and the ids of the current note. The line is
    // tied to whatever note is current at this moment, so the note row must not move before this.
    Q_AcertoEspecieComplemento->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("ID_ACERTO_ESPECIE_COMPLEMENTO")->setValue(ProximaSequencia("KARVO_PEC.SQ_ACERTO_ESPECIE_COMPLEMENTO"));
        d->FieldByName("ID_ACERTO")->setValue(nota()->FieldByName("ID_ACERTO")->Value());
        d->FieldByName("ID_ACERTO_NOTA_FISCAL")->setValue(nota()->FieldByName("ID_ACERTO_NOTA_FISCAL")->Value());
    };
    Q_AcertoEspecieComplemento->AfterOpen = [this](TDataSet* d) {
        for (const char* n : {"VALOR_UNITARIO", "VALOR_TOTAL"})
            if (TField* f = d->FindField(n)) f->setDisplayFormat("##,###,##0.00");
        // Run again after each post and delete, which keeps totalLinhas_ in step with the lines
        // that ValidaTotalEspecies compares with the note.
        totaisEspecies();
    };
    Q_AcertoEspecieComplemento->AfterPost = [this](TDataSet*) { totaisEspecies(); };
    Q_AcertoEspecieComplemento->AfterDelete = [this](TDataSet*) { totaisEspecies(); };
}

// The note row belongs to the item form, and this is how the dialog reaches it. It throws when
// there is no item form, so callers use the result without a null check.
TQuery* TF_ItemFaturamentoDetalheNotasFiscais::nota() const {
    if (!item_) throw std::runtime_error("Notas Fiscais sem o Detalhe do Acerto");
    return item_->Q_AcertoNotaFiscal;
}

QString TF_ItemFaturamentoDetalheNotasFiscais::tipo() const { return txt(nota(), "TIPO_NOTA"); }

// Follows the caption of the group box, so the warning in ValidaTotalEspecies names the list as
// the user sees it.
QString TF_ItemFaturamentoDetalheNotasFiscais::tituloEspecies() const {
    return tipo() == "P" ? QStringLiteral("Itens") : QString::fromUtf8("Espécies que serão complementadas");
}

QDate TF_ItemFaturamentoDetalheNotasFiscais::dataEmissao() const {
    return nota()->FieldByName("DATA_EMISSAO")->Value().toDateTime().date();
}

void TF_ItemFaturamentoDetalheNotasFiscais::totaisEspecies() {
    double quantidade = 0, total = 0;
    TQuery* q = Q_AcertoEspecieComplemento;
    if (q->Active()) {
        // The walk moves the query itself, so the place is kept and the controls are held still;
        // otherwise the grid would run through the lines and end on another one.
        TBookmark b = q->GetBookmark();
        q->DisableControls();
        for (q->First(); !q->Eof(); q->Next()) {
            quantidade += num(q, "QUANTIDADE");
            total += num(q, "VALOR_TOTAL");
        }
        q->GotoBookmark(b);
        q->EnableControls();
    }
    LabelTotalEspecies->setCaption(QString("Quantidade: %1    Total: %2")
                                       .arg(qlonglong(quantidade))
                                       .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 2)));
    totalLinhas_ = total;
}

// The two parameters are copied once and do not follow the note, so this has to be called whenever
// the note row changes, as FormShow and B_NovoClick do.
void TF_ItemFaturamentoDetalheNotasFiscais::ReabreEspecies() {
    Q_AcertoEspecieComplemento->Close();
    Q_AcertoEspecieComplemento->ParamByName("ID_ACERTO")->setValue(nota()->FieldByName("ID_ACERTO")->Value());
    Q_AcertoEspecieComplemento->ParamByName("ID_ACERTO_NOTA_FISCAL")
        ->setValue(nota()->FieldByName("ID_ACERTO_NOTA_FISCAL")->Value());
    Q_AcertoEspecieComplemento->Open();
}

void TF_ItemFaturamentoDetalheNotasFiscais::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    saiu = false;
    gravouAntes = false;
    // Without this, a key left from an earlier note would be written into the next one as soon as
    // model 5 is chosen.
    chaveProdutor.clear();
    TQuery* n = nota();
    const bool consulta = n->State() == dsEdit;
    for (QWidget* w : findChildren<QWidget*>())
        if (ui::control(w) && w != B_Sair) w->setEnabled(!consulta);
    if (consulta) B_Sair->setEnabled(true);
    if (editando(n) && item_->cabecalho().form) {
        // The header's category is found by the control's object name and offered as the note's
        // own category; a blank text becomes null. The exit handler is called directly, since no
        // focus change happens here to fetch the description.
        if (auto* edt = item_->cabecalho().form->findChild<TEdit*>("edtCategoriaEntrada")) {
            n->FieldByName("CATEGORIA_NOTA_PROPRIA")->setValue(edt->Text().trimmed().isEmpty() ? QVariant()
                                                                                              : QVariant(edt->Text()));
            DBEditCategoriaExit(DBEditCategoria);
        }
    }
    Q_documentoFiscal->Close();
    Q_documentoFiscal->Open();
    // Follows the reopening, so the combo box takes its entries from the fresh rows.
    DBLookupComboBox1->reloadList();
    // Loading a row into the radio group is not a click, so the layout for its type has to be set
    // up by hand.
    cxDBRadioTipoNotaClick(cxDBRadioTipoNota);
    ReabreEspecies();
}

// Each change of type begins from one common layout, with lines and category panels hidden, ICMS
// shown and the number fields enabled. Each branch then switches on what its type needs, so
// nothing of the former type stays on screen. The row must be in edit or insert, because field
// values are reset as well.
void TF_ItemFaturamentoDetalheNotasFiscais::cxDBRadioTipoNotaClick(QObject*) {
    TQuery* n = nota();
    if (!editando(n)) return;
    const QString t = tipo();
    const bool j = t == "J";
    for (TDBEdit* e : {DBEditNumeroNota, DBEditSerie, DBEditBaseCalculo, DBEditAliquota, DBEditValor}) {
        // For J the number and amounts come from the chosen producer note and are locked; C and P
        // leave them open here, and P locks its number further down.
        e->setReadOnly(j);
        e->setColor(j ? clBtnFace : clWindow);
    }
    b_NumeroNota->setVisible(j);
    GroupBoxEspecies->setVisible(false);
    PanelCategoria->setVisible(false);
    PanelCategoriaComplemento->setVisible(false);
    GroupBoxEspecies->setCaption(QString::fromUtf8("Espécies que serão complementadas"));
    PanelIcms->setVisible(true);
    for (TDBEdit* e : {DBEditNumeroNota, DBEditSerie, DBEdit10ChaveAcesso}) e->setEnabled(true);
    // Number, series and amounts belong to the former type and are emptied, so they cannot be
    // saved under the new one.
    auto limpa = [&] {
        for (const char* f : {"SERIE", "NUMERO_NOTA", "VALOR", "BASE_ICMS", "ALIQUOTA_ICMS"})
            n->FieldByName(f)->setValue(QVariant());
    };
    if (j) {
        habilita(DBEditEspecie, false);
        PanelDatas->setVisible(false);
        limpa();
        // The access key stays hidden for J until a producer note of model 5 has been picked.
        PanelChave->setVisible(false);
        DBLookupComboBox1->setEnabled(true);
        return;
    }
    // The header's issue and entry dates; today while the header has none.
    auto data = [](QDate d) { return QVariant(QDateTime(d.isValid() ? d : hostdb::clock::today(), {})); };
    billing::TelaLancamento* tela = item_->cabecalho().tela;
    n->FieldByName("DATA_EMISSAO")->setValue(data(tela ? tela->DataEmissao() : QDate()));
    n->FieldByName("DATA_ENTRADA")->setValue(data(tela ? tela->DataEntrada() : QDate()));
    n->FieldByName("MODELO_DOCUMENTO_FISCAL")->setValue(4);
    // Setting the field from code closes no list, so the handler is called directly. It acts for
    // C, where model 4 gives the species NFP, and returns at once for P.
    DBLookupComboBox1CloseUp(DBLookupComboBox1);
    if (t == "C") {
        habilita(DBEditEspecie, true);
        PanelCategoriaComplemento->setVisible(true);
        // The default from the parameters is used only for an empty field, so a category already
        // chosen survives switching the type back and forth.
        if (n->FieldByName("CATEGORIA_COMPLEMENTO")->IsNull() && item_->cabecalho().Q_Parametros &&
            item_->cabecalho().Q_Parametros->Active()) {
            n->FieldByName("CATEGORIA_COMPLEMENTO")
                ->setValue(item_->cabecalho().Q_Parametros->FieldByName("CATEGORIA_COMPLEMENTO")->Value());
            try {
                DBEditCategoriaComplementoExit(DBEditCategoriaComplemento);
            } catch (...) {
            }
        }
    } else {
        habilita(DBEditEspecie, false);
    }
    PanelDatas->setVisible(true);
    // Has to come before the own-note branch below, which writes the new series and number; run
    // afterwards it would wipe them.
    limpa();
    PanelChave->setVisible(true);
    habilita(DBEdit10ChaveAcesso, false);
    DBLookupComboBox1->setEnabled(true);
    GroupBoxEspecies->setVisible(true);
    if (t == "P") {
        hostdb::Session& s = n->session();
        const QVariant empresa = item_->cabecalho().tela ? item_->cabecalho().tela->Empresa() : QVariant();
        // An own note is not numbered by hand: series and number come from this call for the
        // company, and the fields are locked after they are filled.
        const billing::TNotaEntrada proxima = billing::proximoNumeroNotaEntradaEspecieSerie(s, empresa);
        GroupBoxEspecies->setCaption("Itens");
        PanelCategoria->setVisible(true);
        // Replaces the 4 set above for both types: an own note is always an electronic one, so the
        // species is NFe as well.
        n->FieldByName("MODELO_DOCUMENTO_FISCAL")->setValue(5);
        n->FieldByName("ESPECIE")->setValue("NFe");
        n->FieldByName("SERIE")->setValue(proxima.serie);
        n->FieldByName("NUMERO_NOTA")->setValue(proxima.numero_nota);
        for (TDBEdit* e : {DBEditNumeroNota, DBEditSerie, DBEdit10ChaveAcesso}) habilita(e, false);
        PanelIcms->setVisible(false);
    }
    // isVisible() is also false when the surrounding panel is hidden. The focus therefore goes to
    // the category for P and to the number for C.
    if (DBEditCategoria->isVisible() && DBEditCategoria->isEnabled()) DBEditCategoria->setFocus();
    else if (DBEditNumeroNota->isVisible() && DBEditNumeroNota->isEnabled()) DBEditNumeroNota->setFocus();
}

void TF_ItemFaturamentoDetalheNotasFiscais::b_NumeroNotaClick(QObject*) {
    TQuery* n = nota();
    // The order is taken from the header's settlement row, since the list offers producer notes of
    // that order.
    const QString ordem = QString::number(qlonglong(numero(item_->cabecalho().Q_Acerto->FieldByName("ID_ORDEM_COMPRA_GADO")->Value())));
    // Complements, GTA papers and notes already used by a settlement are left out, so one producer
    // note cannot be picked twice. The nested REPLACE swaps the separators by way of '#': 1,234.50
    // becomes 1#234.50, then 1#234,50, then 1.234,50. A direct swap would leave both separators
    // the same.
    const QString sql =
        "SELECT /*3331*/ N.ESPECIE \"Espécie\", N.SERIE \"Série\", N.NUMERO_NOTA_FISCAL_PRODUTOR \"Nota Fiscal      \",\n"
        "       TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') \"Data Emissão\", TO_CHAR(N.DATA_ENTRADA, 'DD/MM/YYYY') \"Data Entrada\",\n"
        "       REPLACE(REPLACE(REPLACE(TO_CHAR(N.VALOR_TOTAL, 'FM999,999,990.00'), ',', '#'), '.', ','), '#', '.')\n"
        "           \"Valor Total\",\n"
        "       NVL(N.MODELO_DOCUMENTO_FISCAL, 4) \"Modelo Documento\", N.ID_NOTA_FISCAL_PRODUTOR \"Id\"\n"
        "  FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR N\n"
        " WHERE N.ID_ORDEM_COMPRA_GADO = " + ordem + " AND NVL(N.COMPLEMENTO, 0) = 0 AND NVL(N.ESPECIE, ' ') <> 'GTA'\n"
        "   AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_NOTA_FISCAL X\n"
        "                    WHERE X.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR)\n"
        " ORDER BY 1";
    // The 8 is the position of the "Id" column, whose value is stored as ID_NOTA_FISCAL_PRODUTOR
    // below. Adding or moving a column in the query means changing this number too.
    const QVariant id = fw::pesquisaGlobal5(this, sql, 8, 1, 1);
    if (!editando(n)) return;
    if (id.isNull()) {
        for (const char* f : {"NUMERO_NOTA", "ESPECIE", "SERIE"}) n->FieldByName(f)->setValue(QVariant());
        for (const char* f : {"BASE_ICMS", "ALIQUOTA_ICMS", "VALOR"}) n->FieldByName(f)->setValue(0);
        return;
    }
    n->FieldByName("ID_NOTA_FISCAL_PRODUTOR")->setValue(id);
    auto q = n->session().prepare(
        "SELECT /*3331*/ NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_TOTAL, ESPECIE,\n"
        "       NVL(MODELO_DOCUMENTO_FISCAL, 4), DATA_EMISSAO, DATA_ENTRADA, CHAVE_ACESSO\n"
        "  FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = :ID");
    q->bind("ID", id);
    q->execute();
    if (!q->next()) return;
    int i = 0;
    // These names pair with the first nine selected columns by position, so the two lists have to
    // be changed together. The tenth column, the access key, is read apart.
    for (const char* f : {"NUMERO_NOTA", "SERIE", "BASE_ICMS", "ALIQUOTA_ICMS", "VALOR", "ESPECIE",
                          "MODELO_DOCUMENTO_FISCAL", "DATA_EMISSAO", "DATA_ENTRADA"})
        n->FieldByName(f)->setValue(q->value(i++));
    // Kept aside and not written to the row, because the model decides whether the note has a key
    // at all. It must be set before the handler below runs, which copies it for model 5 and clears
    // the field for the others.
    chaveProdutor = q->value(9).toString();
    q.reset();
    DBLookupComboBox1->setEnabled(true);
    DBLookupComboBox1CloseUp(DBLookupComboBox1);
}

// The model decides the species and whether an access key can be entered: 5 gives NFe with a key,
// 6 gives NF, and 1 and 4 give NFP, the last three without a key. An own note is left alone, as
// its model is fixed.
void TF_ItemFaturamentoDetalheNotasFiscais::DBLookupComboBox1CloseUp(QObject*) {
    TQuery* n = nota();
    const QString t = tipo();
    if (!editando(n) || (t != "J" && t != "C")) return;
    const int modelo = int(num(n, "MODELO_DOCUMENTO_FISCAL"));
    if (modelo != 5) {
        // The key is emptied as well as hidden, so a key typed under model 5 is not saved with a
        // paper note.
        n->FieldByName("CHAVE_ACESSO")->setValue(QVariant());
        habilita(DBEdit10ChaveAcesso, false);
        PanelChave->setVisible(false);
        if (modelo == 6) habilita(DBEditEspecie, false);
        n->FieldByName("ESPECIE")->setValue(modelo == 6 ? "NF" : "NFP");
        return;
    }
    PanelChave->setVisible(true);
    habilita(DBEdit10ChaveAcesso, true);
    // For J the key comes from the chosen producer note, and none there clears the field; for C
    // the key already in the field is kept.
    if (t == "J") n->FieldByName("CHAVE_ACESSO")->setValue(chaveProdutor.isEmpty() ? QVariant() : QVariant(chaveProdutor));
    habilita(DBEditEspecie, true);
    n->FieldByName("ESPECIE")->setValue("NFe");
    DBEdit10ChaveAcesso->setFocus();
}

void TF_ItemFaturamentoDetalheNotasFiscais::DBEdit10ChaveAcessoExit(QObject*) {
    TQuery* n = nota();
    if (!editando(n)) return;
    const QString chave = txt(n, "CHAVE_ACESSO").trimmed();
    // An empty key is let through, so the user can leave the field and fill it in later.
    if (chave.isEmpty()) return;
    QString divergencia;
    // An exception from the check is turned into an ordinary refusal, so both ways of failing end
    // in the same message with the focus back on the key.
    try {
        divergencia = ValidaChaveAcesso(chave, 0, QString(), dataEmissao(), 55, 0, 0, QString());
    } catch (const std::exception&) {
        divergencia = QString::fromUtf8("Chave de Acesso Inválida!");
    }
    if (!divergencia.trimmed().isEmpty()) {
        MessageDlg(divergencia, mtError, mbOK);
        DBEdit10ChaveAcesso->setFocus();
        Abort();
    }
    n->FieldByName("MODELO_DOCUMENTO_FISCAL")->setValue(5);
    // In the NF-e access key the series takes three digits after the first 22 and the number the
    // next nine. The digits 001 give series "1" and 000001234 gives number 1234. A series that is
    // not numeric is kept as text. This overwrites what was typed in those fields, since the key
    // is the stronger source.
    const QString serie = chave.mid(22, 3);
    bool ok = false;
    const int s = serie.toInt(&ok);
    n->FieldByName("SERIE")->setValue(ok ? QString::number(s) : serie);
    n->FieldByName("NUMERO_NOTA")->setValue(chave.mid(25, 9).toLongLong());
    n->FieldByName("ESPECIE")->setValue("NFe");
}

void TF_ItemFaturamentoDetalheNotasFiscais::DBEditBaseCalculoEnter(QObject*) {
    TQuery* n = nota();
    // The suggestion is made on entering the field and only over a zero, so an amount already
    // typed is not replaced. J is left out, as its values come from the producer note.
    if (editando(n) && tipo() != "J" && num(n, "BASE_ICMS") == 0)
        n->FieldByName("BASE_ICMS")->setValue(billing::vValorsugeridoNFComplemento(n->session(), num(n, "ID_ACERTO")));
}

void TF_ItemFaturamentoDetalheNotasFiscais::DBEditValorEnter(QObject*) {
    TQuery* n = nota();
    // Same rule as for the base. For an own note the ICMS panel is hidden, so this is the one
    // place where it gets a suggested amount.
    if (editando(n) && tipo() != "J" && num(n, "VALOR") == 0)
        n->FieldByName("VALOR")->setValue(billing::vValorsugeridoNFComplemento(n->session(), num(n, "ID_ACERTO")));
}

// With 0 the query is left closed and serves only to carry the text for the search window; with a
// code it is opened for that category. The one query is shared, also with the line editor's
// FormShow, so a result has to be read before the next call.
TQuery* TF_ItemFaturamentoDetalheNotasFiscais::qPesquisaCategoriaEntrada(int sequencial_categoria) {
    Q_CategoriaEntrada->Close();
    QString sql = QString::fromUtf8(kCategoriaEntrada);
    if (sequencial_categoria != 0) sql += " and sequencial_categoria_entrada = " + QString::number(sequencial_categoria);
    Q_CategoriaEntrada->SQL().setText(sql);
    if (sequencial_categoria != 0) Q_CategoriaEntrada->Open();
    return Q_CategoriaEntrada;
}

// Works like the search above, on its own query, so looking up one kind of category does not close
// the other's result.
TQuery* TF_ItemFaturamentoDetalheNotasFiscais::qPesquisaCategoriaComplemento(int sequencial_categoria) {
    Q_CategoriaComplemento->Close();
    QString sql = QString::fromUtf8(kCategoriaComplemento);
    if (sequencial_categoria != 0) sql += " and sequencial_categoria_entrada = " + QString::number(sequencial_categoria);
    Q_CategoriaComplemento->SQL().setText(sql);
    if (sequencial_categoria != 0) Q_CategoriaComplemento->Open();
    return Q_CategoriaComplemento;
}

void TF_ItemFaturamentoDetalheNotasFiscais::b_CategoriaEntradaClick(QObject*) {
    if (!b_CategoriaEntrada->isEnabled()) return;
    const QVariant c = fw::pesquisaGlobal5(this, qPesquisaCategoriaEntrada(0)->SQL().Text(), 1, 2, 3);
    if (c.isNull() || !editando(nota())) return;
    nota()->FieldByName("CATEGORIA_NOTA_PROPRIA")->setValue(c);
    // Fetches the description for the code just set, because a value set from code raises no exit
    // event.
    DBEditCategoriaExit(DBEditCategoria);
}

void TF_ItemFaturamentoDetalheNotasFiscais::DBEditCategoriaExit(QObject*) {
    TQuery* n = nota();
    if (!editando(n)) return;
    const int c = int(num(n, "CATEGORIA_NOTA_PROPRIA"));
    if (c == 0) return;
    TQuery* q = qPesquisaCategoriaEntrada(c);
    // The search covers active, visible categories only. For any other code the description turns
    // null while the code itself stays in the row.
    n->FieldByName("DESCRICAO_CATEGORIA")->setValue(q->IsEmpty() ? QVariant() : q->Fields(1)->Value());
}

void TF_ItemFaturamentoDetalheNotasFiscais::btnCategoriaComplementoClick(QObject*) {
    if (!btnCategoriaComplemento->isEnabled()) return;
    const QVariant c = fw::pesquisaGlobal5(this, qPesquisaCategoriaComplemento(0)->SQL().Text(), 1, 2, 3);
    if (c.isNull() || !editando(nota())) return;
    nota()->FieldByName("CATEGORIA_COMPLEMENTO")->setValue(c);
    DBEditCategoriaComplementoExit(DBEditCategoriaComplemento);
}

void TF_ItemFaturamentoDetalheNotasFiscais::DBEditCategoriaComplementoExit(QObject*) {
    TQuery* n = nota();
    if (!editando(n)) return;
    const int c = int(num(n, "CATEGORIA_COMPLEMENTO"));
    if (c == 0) return;
    TQuery* q = qPesquisaCategoriaComplemento(c);
    // A code that is inactive or not a complement category is not found and empties the
    // description, without removing the code.
    n->FieldByName("DESC_CATEGORIA_COMPLEMENTO")->setValue(q->IsEmpty() ? QVariant() : q->Fields(1)->Value());
}

// Applies to C and P notes with an amount above 0; J and a zero amount pass unchecked. There must
// be at least one line, and both totals are cut to 2 places before they are compared. A note of
// 450.75 with lines of 300.50 and 150.25 passes; lines adding up to 450.70 bring the warning.
bool TF_ItemFaturamentoDetalheNotasFiscais::ValidaTotalEspecies() {
    TQuery* n = nota();
    const QString t = tipo();
    if ((t != "C" && t != "P") || num(n, "VALOR") <= 0) return true;
    if (!Q_AcertoEspecieComplemento->Active() || Q_AcertoEspecieComplemento->IsEmpty() ||
        TruncaValor(2, totalLinhas_) != TruncaValor(2, num(n, "VALOR"))) {
        aviso(QString::fromUtf8("Atenção! O Valor Total da Nota não confere com a soma do valor total lançado em ") +
              tituloEspecies() + "\r" + QString::fromUtf8("Verifique!"));
        return false;
    }
    return true;
}

void TF_ItemFaturamentoDetalheNotasFiscais::atualizaNotafiscalProdutor(double id_nota_fiscal_produtor,
                                                                       double modelo_documento,
                                                                       const QString& chave_Acesso,
                                                                       const QString& especie) {
    // Carries the model, key and species chosen in this dialog back to the producer note. An empty
    // key is stored as NULL and so removes a key the note had before. The model is passed as
    // whole-number text, 5.0 becoming "5".
    nota()->session().execute(
        "UPDATE /*3331*/ KARVO_PEC.NOTA_FISCAL_PRODUTOR SET MODELO_DOCUMENTO_FISCAL = :MODELO, "
        "CHAVE_ACESSO = :CHAVE, ESPECIE = :ESPECIE WHERE ID_NOTA_FISCAL_PRODUTOR = :ID",
        {{"MODELO", QString::number(qlonglong(modelo_documento))},
         {"CHAVE", chave_Acesso.isEmpty() ? QVariant() : QVariant(chave_Acesso)},
         {"ESPECIE", especie},
         {"ID", id_nota_fiscal_produtor}});
}

// The four ways of saving, B_GravaClick, B_NovoClick, FormCloseQuery and the first species line,
// meet here. MainTable and OnCommit have to be set before Grava(), which works with both.
void TF_ItemFaturamentoDetalheNotasFiscais::gravaNota() {
    TQuery* n = nota();
    MainTable = n;
    // The producer note, the entry note, the NF-e row and the Funrural go
    // with the row in the save's transaction, after its checks passed.
    OnCommit = [this, n](int tipoCommit) {
        if (tipoCommit != 0) return;
        // A note without a link to a producer note skips this update. A hidden key panel passes an
        // empty key, so a key cannot slip through for a model that shows none.
        if (!n->FieldByName("ID_NOTA_FISCAL_PRODUTOR")->IsNull())
            atualizaNotafiscalProdutor(num(n, "ID_NOTA_FISCAL_PRODUTOR"), num(n, "MODELO_DOCUMENTO_FISCAL"),
                                       PanelChave->isVisible() ? txt(n, "CHAVE_ACESSO").trimmed() : QString(),
                                       txt(n, "ESPECIE"));
        billing::GeraNotaAcerto(n->session(), n->FieldByName("ID_ACERTO")->Value(),
                                n->FieldByName("ID_ACERTO_NOTA_FISCAL")->Value());
    };
    Grava();
}

void TF_ItemFaturamentoDetalheNotasFiscais::B_GravaClick(QObject*) {
    ExecutaOnExit();
    if (!ValidaTotalEspecies()) return;
    TQuery* n = nota();
    // Compares the days without the time, so entry on the day of issue is accepted; issue on the
    // 10th with entry on the 9th is refused. It is asked only for C, after the totals and before
    // anything is written.
    if (tipo() == "C" && n->FieldByName("DATA_ENTRADA")->Value().toDateTime().date() <
                             n->FieldByName("DATA_EMISSAO")->Value().toDateTime().date()) {
        MessageDlg(QString::fromUtf8("Data da Emissão é maior do que a data de Entrada! "), mtError, mbOK);
        Abort();
    }
    gravaNota();
    Close();
}

void TF_ItemFaturamentoDetalheNotasFiscais::B_NovoClick(QObject* Sender) {
    ExecutaOnExit();
    gravaNota();
    Novo();
    // The note just saved is meant to stay, so the mark is cleared; otherwise leaving the new note
    // would go on to delete. The type's layout and the lines are then set up again for the new row
    // and its ids.
    gravouAntes = false;
    cxDBRadioTipoNotaClick(cxDBRadioTipoNota);
    ReabreEspecies();
}

void TF_ItemFaturamentoDetalheNotasFiscais::B_SairClick(QObject*) {
    TQuery* n = nota();
    if (editando(n)) n->Cancel();
    // A note saved ahead of its lines and then left goes again with its lines.
    if (gravouAntes) {
        // Read after Cancel(), so they are the stored ids of the note and not values from the
        // unsaved edit.
        const QVariant id = n->FieldByName("ID_ACERTO_NOTA_FISCAL")->Value();
        const QVariant acerto = n->FieldByName("ID_ACERTO")->Value();
        TDatabase* db = n->Database();
        db->StartTransaction();
        try {
            billing::ExcluiNotaAcerto(n->session(), acerto, id);
            db->Commit();
        } catch (...) {
            // The rollback is made only if the transaction is still open, and the error goes on to
            // the caller. gravouAntes stays true and the window stays open, so leaving can be
            // tried again.
            if (db->InTransaction()) db->Rollback();
            throw;
        }
        gravouAntes = false;
    }
    // Set before Close(), because FormCloseQuery would otherwise check the totals and save the
    // note the user has just left.
    saiu = true;
    Close();
}

void TF_ItemFaturamentoDetalheNotasFiscais::FormCloseQuery(QObject*, bool& CanClose) {
    if (saiu) return;
    if (!ValidaTotalEspecies()) {
        CanClose = false;
        return;
    }
    TQuery* n = nota();
    // J notes are not saved on closing, nor is a row without a type or an empty query; these
    // simply let the window close.
    if (!n->Active() || n->IsEmpty() || tipo() == "J" || tipo().isEmpty()) return;
    // Closing by another way than B_SairClick keeps C and P notes. The row may already be posted,
    // so it is put back into edit for gravaNota to save.
    if (!editando(n)) n->Edit();
    gravaNota();
}

void TF_ItemFaturamentoDetalheNotasFiscais::b_adicionaEspecieClick(QObject*) {
    if (!b_adicionaEspecie->isEnabled()) return;
    TQuery* n = nota();
    // The first line needs a stored note to belong to, so the note is saved early, without the
    // totals check, as there are no lines to add up yet. Edit() reopens the row for the fields
    // still to come. Further lines skip this because gravouAntes is already set.
    if (!gravouAntes && editando(n)) {
        gravaNota();
        gravouAntes = true;
        n->Edit();
    }
    F_Especie->NovoRegistro(Q_AcertoEspecieComplemento);
    totaisEspecies();
}

void TF_ItemFaturamentoDetalheNotasFiscais::b_alteraEspecieClick(QObject*) {
    // Without lines there is no current row to edit, and the deletion below needs the same guard.
    if (!b_alteraEspecie->isEnabled() || Q_AcertoEspecieComplemento->IsEmpty()) return;
    F_Especie->AlteraRegistro(Q_AcertoEspecieComplemento);
    totaisEspecies();
}

void TF_ItemFaturamentoDetalheNotasFiscais::b_excluiEspecieClick(QObject*) {
    if (!b_excluiEspecie->isEnabled() || Q_AcertoEspecieComplemento->IsEmpty()) return;
    F_Especie->ExcluiRegistro(Q_AcertoEspecieComplemento, true, mrNone);
    totaisEspecies();
}
