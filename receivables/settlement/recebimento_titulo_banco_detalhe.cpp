/*
 * Edits one settlement line in place on the query owned by F_Recebimento_Titulo: gross or net
 * value, two surcharges, two discounts, their ledger accounts, date and note. Leaving a value box
 * makes Atualiza_Valor derive the gross from the net or the reverse, as RadioGroup1 chooses.
 * FormShow decides from the company's parameters which boxes are open. B_GravaClick refreshes the
 * totals, demands an account for each positive surcharge or discount and saves along one of two
 * paths, depending on devolucao. Tag carries the outcome to FormClose, with 1 meaning saved.
 */
#include "receivables/settlement/recebimento_titulo_banco_detalhe.h"

#include "receivables/settlement/recebimento_titulo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>

#include <cmath>

TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe = nullptr;

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// True only while the row accepts field changes; a null dataset counts as not editing. The methods
// below test it before they assign to a field.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// Accepts accounts of the company itself or of one linked to it through filial. Both %1 marks take
// the same number, filled in as text by descricaoConta; pesquisaConta has the same condition with
// a bound parameter, so keep the two alike.
const char* const kCondicaoEmpresa =
    "(    (codigo_empresa = %1)"
    "  OR (codigo_empresa IN (SELECT e.codigo_empresa"
    "                           FROM karvo_fis.filial e"
    "                          WHERE e.codigo_empresa_filial = %1))"
    ")";

// Enables or disables a widget and recolours it to match. The colour step is skipped when
// ui::control finds no control behind the widget, but the enabled state is set regardless.
void cor(QWidget* w, bool habilitado, const QColor& desligado = clBtnFace) {
    w->setEnabled(habilitado);
    if (auto* c = ui::control(w)) c->setColor(habilitado ? clWindow : desligado);
}

}  // namespace

// Builds the window over the settlement form's data source, so that form must already exist. The
// boxes are bound to fields of the current line and show whatever row the shared query stands on.
TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_Recebimento_Titulo_Banco_Detalhe");
    setCaption(QString::fromUtf8("Detalhes Recebimento Título"));
    F_Recebimento_Titulo_Banco_Detalhe = this;
    TDataSource* ds = F_Recebimento_Titulo->DS_Recebimento_Titulo;
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    LabelTitulo = fw::label(corpo, "LabelTitulo", "");
    g->addWidget(LabelTitulo, 0, 0, 1, 6);
    RadioGroup1 = new TRadioGroup(corpo, "");
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setItems({"&Bruto", QString::fromUtf8("&Líquido")});
    RadioGroup1->setColumns(2);
    RadioGroup1->setItemIndex(0);
    g->addWidget(RadioGroup1, 1, 0, 1, 3);
    DBEdit1 = fw::dbEdit(corpo, "DBEdit1", ds, "VALOR_BRUTO", 110);
    DBEdit6 = fw::dbEdit(corpo, "DBEdit6", ds, "VALOR_LIQUIDO", 110);
    g->addWidget(fw::label(corpo, "Label_Valor", "Valor"), 2, 0);
    g->addWidget(DBEdit1, 2, 1);
    g->addWidget(DBEdit6, 2, 2);
    DBEdit7 = fw::dbEdit(corpo, "DBEdit7", ds, "ACRESCIMO1", 110);
    DBEdit8 = fw::dbEdit(corpo, "DBEdit8", ds, "ACRESCIMO2", 110);
    DBEdit9 = fw::dbEdit(corpo, "DBEdit9", ds, "DESCONTO1", 110);
    DBEdit10 = fw::dbEdit(corpo, "DBEdit10", ds, "DESCONTO2", 110);
    DBEdit11 = fw::dbEdit(corpo, "DBEdit11", ds, "CONTA_CA1", 90);
    DBEdit12 = fw::dbEdit(corpo, "DBEdit12", ds, "CONTA_CA2", 90);
    DBEdit13 = fw::dbEdit(corpo, "DBEdit13", ds, "CONTA_CD1", 90);
    DBEdit14 = fw::dbEdit(corpo, "DBEdit14", ds, "CONTA_CD2", 90);
    auto botao = [&](const char* nome) {
        auto* b = new TSpeedButton(corpo, "...");
        b->setObjectName(nome);
        b->setFixedWidth(24);
        return b;
    };
    b_ca1 = botao("b_ca1");
    b_ca2 = botao("b_ca2");
    b_cd1 = botao("b_cd1");
    b_cd2 = botao("b_cd2");
    Label22 = fw::label(corpo, "Label22", "");
    Label1 = fw::label(corpo, "Label1", "");
    Label2 = fw::label(corpo, "Label2", "");
    Label3 = fw::label(corpo, "Label3", "");
    struct Linha {
        const char* titulo;
        TDBEdit* valor;
        TDBEdit* conta;
        TSpeedButton* b;
        TLabel* l;
    };
    // The four lines take grid rows 3 to 6 and leave r at 7. The date then uses row 7 and its r++
    // puts the note on row 8.
    int r = 3;
    for (const Linha& l : {Linha{"Acréscimo 1", DBEdit7, DBEdit11, b_ca1, Label22}, Linha{"Acréscimo 2", DBEdit8, DBEdit12, b_ca2, Label1},
                           Linha{"Desconto 1", DBEdit9, DBEdit13, b_cd1, Label2}, Linha{"Desconto 2", DBEdit10, DBEdit14, b_cd2, Label3}}) {
        auto* t = fw::label(corpo, "", l.titulo);
        g->addWidget(t, r, 0);
        g->addWidget(l.valor, r, 1);
        g->addWidget(l.conta, r, 2);
        g->addWidget(l.b, r, 3);
        g->addWidget(l.l, r, 4, 1, 2);
        ++r;
    }
    DBDateEdit1 = new TDBDateEdit(corpo);
    DBDateEdit1->setObjectName("DBDateEdit1");
    DBDateEdit1->setDataSource(ds);
    DBDateEdit1->setDataField("DATA");
    DBDateEdit1->setFixedWidth(120);
    g->addWidget(fw::label(corpo, "Label_Data", "Data"), r, 0);
    g->addWidget(DBDateEdit1, r++, 1, 1, 2, Qt::AlignLeft);
    DBMemo1 = new TDBMemo(corpo);
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->setDataSource(ds);
    DBMemo1->setDataField("OBSERVACAO");
    DBMemo1->setFixedHeight(70);
    auto* obs = fw::label(corpo, "Label_Observacoes", "Observações");
    g->addWidget(obs, r, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, r, 1, 1, 5);
    g->setColumnStretch(5, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(640, 400);

    // Each box that enters the sum recalculates on exit, so the derived value follows without
    // waiting for the save.
    for (TDBEdit* e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        e->OnExit = [this](QObject*) { Atualiza_Valor(); };
    // The three arrays are matched by index and must keep the same order: index 2 joins DBEdit13
    // and Label2 with b_cd1 and CONTA_CD1. A swap would write the chosen account to another field.
    const std::pair<TDBEdit*, TLabel*> contas[] = {{DBEdit11, Label22}, {DBEdit12, Label1}, {DBEdit13, Label2}, {DBEdit14, Label3}};
    const TSpeedButton* botoes[] = {b_ca1, b_ca2, b_cd1, b_cd2};
    const char* campos[] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
    for (int i = 0; i < 4; ++i) {
        auto [e, l] = contas[i];
        TSpeedButton* b = const_cast<TSpeedButton*>(botoes[i]);
        const char* campo = campos[i];
        // The pointers are captured by value because e, l, b and campo end with each pass of the
        // loop, while the handlers live on with the form.
        e->OnExit = [this, e, l](QObject*) { descricaoConta(e, l); };
        e->OnKeyDown = [b](QObject*, int& Key, Qt::KeyboardModifiers) {
            if (Key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
        b->OnClick = [this, e, l, campo](QObject*) { pesquisaConta(e, l, campo); };
    }
    RadioGroup1->OnClick = [this](QObject* s) { Verifica_Opcao(s); };
}

TF_Recebimento_Titulo_Banco_Detalhe::~TF_Recebimento_Titulo_Banco_Detalhe() {
    if (F_Recebimento_Titulo_Banco_Detalhe == this) F_Recebimento_Titulo_Banco_Detalhe = nullptr;
}

// Tells whether the settlement form is working on a return, which changes how a line is saved and
// how this window closes.
bool TF_Recebimento_Titulo_Banco_Detalhe::devolucao() const { return F_Recebimento_Titulo && F_Recebimento_Titulo->devolucao; }

// Takes the company from the current row of Q_Local, or 0 when that query is closed or empty; the
// parameter and account lookups then search with company 0.
QVariant TF_Recebimento_Titulo_Banco_Detalhe::empresa() const {
    TQuery* local = F_Recebimento_Titulo->Q_Local;
    return local->Active() && !local->IsEmpty() ? local->FieldByName("CODIGO_EMPRESA")->Value() : QVariant(0);
}

// Sets which boxes are open in layers: the gross or net choice first, then the company's
// parameters, and last ValoresSomenteLeitura, which overrides both for the values. Later steps
// undo earlier ones, so the order counts.
void TF_Recebimento_Titulo_Banco_Detalhe::FormShow(QObject* Sender) {
    cor(DBEdit6, true);
    cor(DBDateEdit1, DateEnabled);
    // Focus starts at the date if it may be changed, else at the value the radio group makes
    // editable. It is chosen before the base FormShow is called.
    FirstTabField = DateEnabled ? static_cast<QWidget*>(DBDateEdit1) : RadioGroup1->ItemIndex() == 0 ? DBEdit1 : DBEdit6;
    TF_DetailGrid2::FormShow(Sender);
    // Follows the base FormShow so that nothing done there can switch the button on again.
    B_Novo->setEnabled(false);
    Verifica_Opcao(RadioGroup1);
    auto q = sessao().prepare(
        "Select Rec_Acrescimo1_Permite_Conta, Rec_Acrescimo2_Permite_Conta, "
        "       Rec_Acrescimo1_Permite_Valor, Rec_Acrescimo2_Permite_Valor, "
        "       Rec_Desconto1_Permite_Conta, Rec_Desconto2_Permite_Conta, "
        "       Rec_Desconto1_Permite_Valor, Rec_Desconto2_Permite_Valor "
        "  from KARVO_FIN.PARAMETROS  Where codigo_empresa = :empresa ");
    q->bind("empresa", empresa());
    q->execute();
    const bool linha = q->next();
    // Without a parameter row for the company every flag is false, so all four surcharge and
    // discount values and their accounts are locked. A null column reads as 0 and locks too.
    auto sim = [&](int i) { return linha && q->value(i).toInt() == 1; };
    // The numbers are column positions in the SELECT above: 0 and 1 are surcharge accounts, 2 and
    // 3 their values, 4 and 5 discount accounts, 6 and 7 their values. Adding or moving a column
    // means renumbering here.
    const struct {
        TDBEdit* conta;
        TSpeedButton* b;
        bool contaOk;
        TDBEdit* valor;
        bool valorOk;
    } flags[] = {{DBEdit11, b_ca1, sim(0), DBEdit7, sim(2)},
                 {DBEdit12, b_ca2, sim(1), DBEdit8, sim(3)},
                 {DBEdit13, b_cd1, sim(4), DBEdit9, sim(6)},
                 {DBEdit14, b_cd2, sim(5), DBEdit10, sim(7)}};
    for (const auto& f : flags) {
        cor(f.conta, f.contaOk);
        f.b->setEnabled(f.contaOk);
        cor(f.valor, f.valorOk && !ValoresSomenteLeitura);
    }
    // Verifica_Opcao does nothing in this mode, so both value boxes and the choice between them
    // are locked here. Account boxes still follow the parameters.
    if (ValoresSomenteLeitura) {
        for (TDBEdit* e : {DBEdit1, DBEdit6}) cor(e, false);
        RadioGroup1->setEnabled(false);
    }
    if (MainTable && MainTable->Active())
        LabelTitulo->setText(QString::fromUtf8("%1 %2   Vencimento %3   Valor %4   Valor em Aberto %5")
                                 .arg(MainTable->FieldByName("CODIGO_ESPECIE")->AsString(),
                                      MainTable->FieldByName("NUMERO_TITULO")->AsString(),
                                      MainTable->FieldByName("DATA_VENCIMENTO")->DisplayText(),
                                      MainTable->FieldByName("VALOR")->DisplayText(),
                                      MainTable->FieldByName("VALOR_ABERTO")->DisplayText()));
    // Fills the descriptions for the current line, as the labels may still show those of the line
    // opened before.
    for (auto [e, l] : std::initializer_list<std::pair<TDBEdit*, TLabel*>>{
             {DBEdit11, Label22}, {DBEdit12, Label1}, {DBEdit13, Label2}, {DBEdit14, Label3}})
        descricaoConta(e, l);
}

// Leaves exactly one of gross and net open, the one Atualiza_Valor treats as the source. It only
// switches the boxes; the values are not recalculated by the click.
void TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao(QObject*) {
    if (ValoresSomenteLeitura) return;
    const bool bruto = RadioGroup1->ItemIndex() == 0;
    cor(DBEdit1, bruto, clMenu);
    cor(DBEdit6, !bruto, clMenu);
}

// Net is gross plus surcharges minus discounts. Gross 100.00 with a surcharge of 5.00 and a
// discount of 2.00 gives extras of 3.00 and net 103.00; with net selected, 103.00 gives gross
// 100.00. It does nothing when the row is not being edited or the values are read-only.
void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor() {
    TDataSet* d = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    if (!editando(d) || ValoresSomenteLeitura) return;
    auto v = [&](const char* c) { return d->FieldByName(c)->AsFloat(); };
    const double extras = v("ACRESCIMO1") + v("ACRESCIMO2") - v("DESCONTO1") - v("DESCONTO2");
    // Rounds the derived value to two decimals, so 10.126 is stored as 10.13 and leftovers of
    // floating-point sums do not reach the field.
    auto centavos = [](double x) { return std::round(x * 100) / 100; };
    if (RadioGroup1->ItemIndex() == 0)
        d->FieldByName("VALOR_LIQUIDO")->setValue(centavos(v("VALOR_BRUTO") + extras));
    else
        d->FieldByName("VALOR_BRUTO")->setValue(centavos(v("VALOR_LIQUIDO") - extras));
}

// Shows the description of the account in e for the current company. A blank box clears the label
// without a query.
void TF_Recebimento_Titulo_Banco_Detalhe::descricaoConta(TDBEdit* e, TLabel* l) {
    const QString numero = e->Text().trimmed();
    if (numero.isEmpty()) {
        l->setText({});
        return;
    }
    // Passing through a number means only an integer enters the condition text; a value that does
    // not convert becomes 0.
    const QString empresaTexto = QString::number(empresa().toLongLong());
    l->setText(BuscaCampo("KARVO_FIS.Conta_Contabil", "Descricao", "Conta",
                          QString::fromLatin1(kCondicaoEmpresa).arg(empresaTexto), numero)
                   .toString());
}

void TF_Recebimento_Titulo_Banco_Detalhe::pesquisaConta(TDBEdit* e, TLabel* l, const char* campo) {
    e->setFocus();
    F_PesquisaGlobal->Query->SQL().setText(QString::fromUtf8(
        "SELECT /*PRG #4060*/ Descricao \"Descrição\", Conta \"Conta Contábil\" FROM KARVO_FIS.Conta_Contabil "
        " WHERE descricao like :wordsearch "
        "   AND (    (codigo_empresa = :empresa)"
        "         OR (codigo_empresa IN (SELECT e.codigo_empresa"
        "                                  FROM karvo_fis.filial e"
        "                                 WHERE e.codigo_empresa_filial = :empresa))"
        "       )"));
    F_PesquisaGlobal->Query->ParamByName("empresa")->setValue(empresa());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    TDataSet* d = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    // A cancelled search changes nothing, and a choice made while the row is not in edit state is
    // dropped, as the field could not take it.
    if (v.isNull() || !editando(d)) return;
    // Writes to the field, not the box; descricaoConta then reads the box, which is bound to that
    // field.
    d->FieldByName(campo)->setValue(v);
    descricaoConta(e, l);
}

// Brings the line up to date, checks it and saves it. Abort on a missing account leaves the window
// open with the row still in edit, so the user can complete it.
void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick(QObject*) {
    // Runs ahead of the calculation because Atualiza_Valor reads the dataset fields, not the text
    // in the boxes.
    ExecutaOnExit();
    Atualiza_Valor();
    TDataSet* d = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    if (editando(d)) {
        auto v = [&](const char* c) { return d->FieldByName(c)->AsFloat(); };
        // The grid of the calling dialog shows these two sums, not the four parts: surcharges of
        // 5.00 and 2.50 are stored as 7.50.
        d->FieldByName("ACRESCIMOS")->setValue(v("ACRESCIMO1") + v("ACRESCIMO2"));
        d->FieldByName("DESCONTOS")->setValue(v("DESCONTO1") + v("DESCONTO2"));
        const struct {
            const char* valor;
            TDBEdit* conta;
            const char* mensagem;
        } exigidas[] = {{"ACRESCIMO1", DBEdit11, "Falta Conta Acréscimo 1 !"},
                        {"ACRESCIMO2", DBEdit12, "Falta Conta Acréscimo 2 !"},
                        {"DESCONTO1", DBEdit13, "Falta Conta Desconto 1 !"},
                        {"DESCONTO2", DBEdit14, "Falta Conta Desconto 2 !"}};
        // Only a value above zero needs an account, so an unused surcharge or discount may leave
        // it blank. The first gap found stops the save.
        for (const auto& x : exigidas)
            if (v(x.valor) > 0 && x.conta->Text().trimmed().isEmpty()) {
                MessageDlg(QString::fromUtf8(x.mensagem), mtError, mbOK);
                Abort();
            }
    }
    // Both save paths expect a row in edit state, so an untouched line is put into it first.
    if (!editando(d)) d->Edit();
    if (devolucao()) {
        // The returns wizard's transaction decides: the line is posted and
        // written, not committed.
        d->Post();
        // Post must come first, as it moves the edited row into the cache that ApplyUpdates writes
        // from. CommitUpdates then clears that cache and does not end the database transaction.
        static_cast<TQuery*>(d)->ApplyUpdates();
        static_cast<TQuery*>(d)->CommitUpdates();
        Tag = 1;
        Close();
        return;
    }
    Grava();
    // Set before Close because FormClose resets Tag to 0 unless it finds 1.
    Tag = 1;
    Close();
}

// Leaves without saving, yet still completes pending exits and the calculation, so the row is
// consistent when FormClose runs. Tag 0 reports that nothing was saved.
void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick(QObject*) {
    ExecutaOnExit();
    Atualiza_Valor();
    Tag = 0;
    Close();
}

// For a return the base class handling is skipped altogether. Otherwise the base runs first
// because it may set Action to caNone and keep the window open; Tag is settled only when the
// window really closes.
void TF_Recebimento_Titulo_Banco_Detalhe::FormClose(QObject* Sender, TCloseAction& Action) {
    if (devolucao()) return;
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action != caNone && Tag != 1) Tag = 0;
}
