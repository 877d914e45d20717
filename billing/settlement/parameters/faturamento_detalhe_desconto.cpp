/*
 * Lets the user move advances between a grid of available ones and a grid of chosen ones, shows
 * their totals beside an editable expense, and recalculates the settlement row from these figures.
 * descontoDoCabecalho gathers the settlement's data into the structure the dialog works on, and
 * after a change to the chosen rows reabre() reads both grids and the totals again. B_OkClick goes
 * to confirmaC or confirmaR by situacao_lote; both recalculate first and write through gravaLinha.
 * confirmado_ links confirming and closing: when it is false, FormClose clears the chosen rows.
 */
#include "billing/settlement/parameters/faturamento_detalhe_desconto.h"

#include "billing/list/componentes.h"
#include "billing/list/faturamento_entrada.h"
#include "billing/posting/acerto_valores.h"
#include "billing/posting/valorizacao_acerto.h"
#include "billing/settlement/faturamento_detalhe.h"
#include "billing/settlement/item_faturamento_detalhe.h"
#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_FaturamentoDetalheDesconto* F_FaturamentoDetalheDesconto = nullptr;

namespace ad = billing::adiantamentos;
namespace pr = billing::parametros;

namespace billing {

// A null header gives an empty structure. campos points at the header itself, so values the dialog
// writes through it reach that form, and Q_Acerto is the header's own query, not a copy; both must
// outlive the structure.
AcertoDoDesconto descontoDoCabecalho(TF_FaturamentoDetalhe* cabecalho) {
    AcertoDoDesconto d;
    if (!cabecalho) return d;
    d.Q_Acerto = cabecalho->Q_Acerto;
    d.campos = cabecalho;
    d.ordem = cabecalho->OrdemCompra();
    d.empresa = cabecalho->Empresa();
    d.numero_lote = cabecalho->NumeroLote;
    // The supplier and the reimbursement setting come from the entry list when that form exists
    // and its queries are open. The supplier can still fall back to the settlement row below; the
    // setting has no fallback and keeps its initial value.
    if (F_FaturamentoEntrada && F_FaturamentoEntrada->MainTable->Active()) {
        if (TField* f = F_FaturamentoEntrada->MainTable->FindField(QString::fromUtf8("Código Pecuarista")))
            d.fornecedor = f->Value();
        if (F_FaturamentoEntrada->Q_Parametros->Active() && !F_FaturamentoEntrada->Q_Parametros->IsEmpty())
            d.ressarcimento_automatico =
                F_FaturamentoEntrada->Q_Parametros->FieldByName("RESSARCIMENTO_AUTOMATICO")->AsString();
    }
    if (d.fornecedor.isNull() && d.Q_Acerto->Active() && !d.Q_Acerto->IsEmpty())
        d.fornecedor = d.Q_Acerto->FieldByName("CODIGO_FORNECEDOR")->Value();
    // The current note: the item dialog's when it shows one, else the
    // settlement's first (the dialog may never have been shown).
    TF_ItemFaturamentoDetalhe* item = cabecalho->itemDialogo();
    TQuery* notas = item ? item->Q_AcertoNotaFiscal : nullptr;
    if (notas && notas->Active() && !notas->IsEmpty()) {
        d.nota_entrada = notas->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
        if (TField* v = notas->FindField("VALOR")) d.valor_nota = numero(v->Value());
    } else if (d.Q_Acerto->Active() && !d.Q_Acerto->IsEmpty()) {
        // Ordering by id makes the single next() take the note with the lowest id. A settlement
        // without notes leaves nota_entrada and valor_nota at their initial values.
        auto q = d.Q_Acerto->session().prepare(
            "SELECT SEQUENCIAL_NOTA_ENTRADA, VALOR FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A "
            "ORDER BY ID_ACERTO_NOTA_FISCAL");
        q->bind("A", d.Q_Acerto->FieldByName("ID_ACERTO")->Value());
        q->execute();
        if (q->next()) {
            d.nota_entrada = q->value(0);
            d.valor_nota = numero(q->value(1));
        }
    }
    if (item && item->Q_AdiantamentosNotaEntrada)
        d.reabreAdiantamentos = [item] {
            // The note number is read from the header's settlement row at each call, so the
            // reopened list follows that row. The callback holds a bare pointer to the item dialog
            // and may be called only while that dialog exists.
            TQuery* q = item->Q_AdiantamentosNotaEntrada;
            q->Close();
            q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")
                ->setValue(item->cabecalho().Q_Acerto->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
            q->Open();
        };
    return d;
}

}  // namespace billing

namespace {

const char* const kFormato = "##,###,##0.00";

TSpeedButton* botao(QWidget* parent, const char* name, const char* caption, QStyle::StandardPixmap glyph) {
    auto* b = new TSpeedButton(parent);
    b->setObjectName(name);
    b->setCaption(QString::fromUtf8(caption));
    b->setIcon(parent->style()->standardIcon(glyph));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

TNumEdit* numero(QWidget* parent, const char* name, bool leitura) {
    auto* e = new TNumEdit(parent);
    e->setObjectName(name);
    e->setDecimals(2);
    e->setDisplayFormat(QString::fromLatin1(kFormato));
    e->setValue(0.0);
    e->setReadOnly(leitura);
    return e;
}

double valorDe(TNumEdit* e) { return billing::numero(e->Value()); }

bool editando(TDataSet* d) { return d->State() == dsEdit || d->State() == dsInsert; }

// The selected rows of a grid, or its current row when none is selected.
QList<TBookmark> marcadas(TDBGrid* grid, TDataSet* d) {
    // The bookmarks are collected before the caller moves the cursor. The fallback takes the
    // current row, so callers must rule out an empty dataset first, as both buttons do.
    QList<TBookmark> linhas;
    for (int i = 0; i < grid->SelectedRows.Count(); ++i) linhas << grid->SelectedRows[i];
    if (linhas.isEmpty()) linhas << d->GetBookmark();
    return linhas;
}

// Writes the settlement row in one transaction: `escreve` sets its values,
// the row is posted, applied and committed, then edited again; a failure
// rolls back and gives the row its earlier values.
void gravaLinha(TQuery* a, const std::function<void()>& escreve) {
    // escreve runs inside the transaction, so what it writes through the same session is undone
    // together with the row. A transaction already open is joined and is ended here as well, by
    // commit or by rollback.
    TDatabase* db = a->Database();
    try {
        if (db && !db->InTransaction()) db->StartTransaction();
        if (!editando(a)) a->Edit();
        escreve();
        // The order matters: Post puts the values in the cache, ApplyUpdates sends them, Commit
        // makes them lasting, and CommitUpdates clears the cache once the database has them. The
        // last Edit leaves the row ready for further changes.
        a->Post();
        a->ApplyUpdates();
        if (db && db->InTransaction()) db->Commit();
        a->CommitUpdates();
        a->Edit();
    } catch (...) {
        if (db && db->InTransaction()) db->Rollback();
        // Cancel drops a row still in edit and CancelUpdates one already posted to the cache, so
        // both are needed to cover a failure at different steps.
        if (editando(a)) a->Cancel();
        a->CancelUpdates();
        throw;
    }
}

void atencao(const QString& texto, int icone = MB_ICONWARNING) {
    Application.MessageBox(texto, QString::fromUtf8("Atenção"), icone | MB_OK);
}

}  // namespace

TF_FaturamentoDetalheDesconto::TF_FaturamentoDetalheDesconto(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_FaturamentoDetalheDesconto");
    setCaption(QString::fromUtf8("Parâmetros para o Acerto"));
    resize(860, 600);

    B_Ok = fw::speedButton(ToolBar1, "B_Ok", "&Ok", QStyle::SP_DialogApplyButton);
    ToolBar1->moveControl(B_Ok, 0);
    ui::setHint(B_Ok, QString::fromUtf8("Confirma o lançamento do adiantamento"));
    B_Ok->OnClick = [this](QObject* s) { B_OkClick(s); };

    Q_Adiantamento = billing::consulta(this, "Q_Adiantamento", ad::sqlDisponiveis());
    DS_Adiantamento = billing::fonte(this, "DS_Adiantamento", Q_Adiantamento);
    Q_TempAdiantamentoNotaEntrada = billing::consulta(this, "Q_TempAdiantamentoNotaEntrada", ad::sqlTrabalho());
    // Cached updates keep a value typed in DBGrid2 away from the database;
    // Q_TempAdiantamentoNotaEntradaAfterPost discards the cached change and writes it through
    // alteraValor.
    Q_TempAdiantamentoNotaEntrada->setCachedUpdates(true);
    DS_TempAdiantamentoNotaEntrada =
        billing::fonte(this, "DS_TempAdiantamentoNotaEntrada", Q_TempAdiantamentoNotaEntrada);
    Q_TempAdiantamentoNotaEntrada->BeforePost = [this](TDataSet* d) { Q_TempAdiantamentoNotaEntradaBeforePost(d); };
    Q_TempAdiantamentoNotaEntrada->AfterPost = [this](TDataSet* d) { Q_TempAdiantamentoNotaEntradaAfterPost(d); };
    for (TQuery* q : {Q_Adiantamento, Q_TempAdiantamentoNotaEntrada})
        q->AfterOpen = [](TDataSet* d) {
            for (const char* n : {"Valor", "VALOR", "RESSARCIMENTO_ABERTO", "VALOR_TOTAL"})
                if (TField* f = d->FindField(QString::fromLatin1(n))) f->setDisplayFormat(QString::fromLatin1(kFormato));
        };

    QVBoxLayout* corpo = fw::layoutOf(this);

    // The available advances.
    auto* disponiveis = new TGroupBox(this, "Adiantamentos - Ordem de Compra");
    disponiveis->setObjectName("GroupBox1");
    auto* l1 = new QVBoxLayout(disponiveis);
    DBGrid1 = new TDBGrid(disponiveis);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setReadOnly(true);
    DBGrid1->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect |
                        dgAlwaysShowSelection | dgMultiSelect);
    DBGrid1->setDataSource(DS_Adiantamento);
    static const fw::GridColumn kDisponiveis[] = {
        {"SEQUENCIAL_TITULO_PAGAR", {"Chave Título Pagar"}, 140},
        {"DESCRICAO_EMPENHO", {"Conta Contábil"}, 250},
        {"Valor", {"Valor"}, 100},
        {"RESSARCIMENTO_ABERTO", {"Ressarcimento em Aberto"}, 190},
        {"Tipo", {"Tipo"}, 120},
    };
    fw::addColumns(DBGrid1, kDisponiveis);
    l1->addWidget(DBGrid1, 1);
    DBGrid1->OnDblClick = [this](QObject* s) { SpeedButton2Click(s); };
    corpo->addWidget(disponiveis, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    SpeedButton2 = botao(this, "SpeedButton2", "&Adiciona", QStyle::SP_ArrowDown);
    SpeedButton3 = botao(this, "SpeedButton3", "&Remove", QStyle::SP_ArrowUp);
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton3);
    botoes->addStretch(1);
    corpo->addLayout(botoes);

    // The chosen advances; only "Valor" is edited.
    auto* escolhidos = new TGroupBox(this, "Adiantamentos - Nota Fiscal de Entrada");
    escolhidos->setObjectName("GroupBox2");
    auto* l2 = new QVBoxLayout(escolhidos);
    DBGrid2 = new TDBGrid(escolhidos);
    DBGrid2->setObjectName("DBGrid2");
    DBGrid2->setOptions(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                        dgAlwaysShowSelection | dgMultiSelect);
    DBGrid2->setDataSource(DS_TempAdiantamentoNotaEntrada);
    static const fw::GridColumn kEscolhidos[] = {
        {"SEQUENCIAL_TITULO_PAGAR", {"Chave Título Pagar"}, 140},
        {"EMPENHO", {"Conta Contábil"}, 260},
        {"VALOR", {"Valor"}, 100},
        {"DESC_TIPO", {"Tipo"}, 180},
    };
    fw::addColumns(DBGrid2, kEscolhidos);
    for (int i = 0; i < DBGrid2->Columns.Count(); ++i)
        DBGrid2->Columns[i]->setReadOnly(DBGrid2->Columns[i]->FieldName() != QLatin1String("VALOR"));
    DBGrid2->OnDblClick = [this](QObject* s) { SpeedButton3Click(s); };
    // Leaving the grid posts the value being edited, so it reaches the totals without the user
    // moving to another row.
    DBGrid2->OnExit = [this](QObject*) { postaTrabalho(); };
    l2->addWidget(DBGrid2, 1);
    corpo->addWidget(escolhidos, 1);

    // The settlement's parameters.
    GroupBox3 = new TGroupBox(this, QString::fromUtf8("Parâmetros para o Acerto"));
    GroupBox3->setObjectName("GroupBox3");
    auto* g = new QGridLayout(GroupBox3);
    // Only the expense is typed; the other two are read-only because atualizaTotais overwrites
    // them with totals read for the order.
    NumEdit1 = numero(GroupBox3, "NumEdit1", false);
    NumEdit2 = numero(GroupBox3, "NumEdit2", true);
    NumEdit3 = numero(GroupBox3, "NumEdit3", true);
    g->addWidget(fw::label(GroupBox3, "Label1", "Despesa"), 0, 0);
    g->addWidget(NumEdit1, 1, 0);
    g->addWidget(fw::label(GroupBox3, "Label2", "Adiantamento de ICMS"), 0, 1);
    g->addWidget(NumEdit2, 1, 1);
    g->addWidget(fw::label(GroupBox3, "Label3", "Adiantamento de Compra"), 0, 2);
    g->addWidget(NumEdit3, 1, 2);
    g->setColumnStretch(3, 1);
    corpo->addWidget(GroupBox3);

    // Enter confirms, through the pop-up's "&Sair".
    Sair1->setShortCut(TextToShortCut("Enter"));

    fw::captions(siLang_F_Single_Form5,
                 {{"F_FaturamentoDetalheDesconto",
                   {"Parâmetros para o Acerto", "Parámetros para la Liquidación", "Settlement Parameters"}},
                  {"B_Ok", {"&Ok", "&Ok", "&Ok"}},
                  {"SpeedButton2", {"&Adiciona", "&Agrega", "&Add"}},
                  {"SpeedButton3", {"&Remove", "&Quita", "&Remove"}},
                  {"GroupBox3", {"Parâmetros para o Acerto", "Parámetros para la Liquidación", "Settlement Parameters"}}});
}

hostdb::Session& TF_FaturamentoDetalheDesconto::sessao() { return Q_Adiantamento->session(); }

void TF_FaturamentoDetalheDesconto::FormCreate(QObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    // Kept so that SpeedButton3Click can put this query text back before it reopens the list.
    sql_adiantamento = Q_Adiantamento->SQL().Text();
    V_Valor_Fundesa = 0;
}

void TF_FaturamentoDetalheDesconto::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    confirmado_ = false;
    // An empty mode becomes "C", and only in that mode is a missing settlement taken from the open
    // header form. For "R" the caller has to fill acerto before showing the dialog.
    if (situacao_lote.isEmpty()) situacao_lote = QStringLiteral("C");
    if (!acerto.Q_Acerto && situacao_lote == QLatin1String("C"))
        acerto = billing::descontoDoCabecalho(F_FaturamentoDetalhe);
    setActiveControl(NumEdit1);
    reabre();
    // The second reabre() makes the grids and totals show the working rows as this call left them.
    ad::limpaTrabalhoSemTotais(sessao(), acerto.ordem);
    reabre();
}

void TF_FaturamentoDetalheDesconto::reabre() {
    Q_Adiantamento->Close();
    Q_Adiantamento->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(acerto.ordem);
    Q_Adiantamento->ParamByName("CODIGO_FORNECEDOR")->setValue(acerto.fornecedor);
    Q_Adiantamento->ParamByName("CODIGO_EMPRESA")->setValue(acerto.empresa);
    Q_Adiantamento->Open();
    TQuery* t = Q_TempAdiantamentoNotaEntrada;
    t->Close();
    t->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(acerto.ordem);
    t->Open();
    atualizaTotais();
}

// Totals are asked of the database, not added up from the grid. The buttons follow from which
// lists have rows, and their click methods test this again because a double click on a grid
// reaches them without the button.
void TF_FaturamentoDetalheDesconto::atualizaTotais() {
    NumEdit2->setValue(ad::totalIcms(sessao(), acerto.ordem));
    NumEdit3->setValue(ad::totalCompra(sessao(), acerto.ordem));
    SpeedButton2->setEnabled(!Q_Adiantamento->IsEmpty());
    SpeedButton3->setEnabled(!Q_TempAdiantamentoNotaEntrada->IsEmpty());
    if (!Q_TempAdiantamentoNotaEntrada->IsEmpty() && !Q_Adiantamento->IsEmpty())
        DBGrid1->SelectedRows.setCurrentRowSelected(true);
}

// Posting runs the two working-row handlers, so a value above its maximum leaves here through
// Abort() and stops the caller. With nothing in edit the call does nothing.
void TF_FaturamentoDetalheDesconto::postaTrabalho() {
    if (editando(Q_TempAdiantamentoNotaEntrada)) Q_TempAdiantamentoNotaEntrada->Post();
}

void TF_FaturamentoDetalheDesconto::SpeedButton2Click(QObject*) {
    if (!SpeedButton2->isEnabled() || Q_Adiantamento->IsEmpty()) return;
    TQuery* q = Q_Adiantamento;
    std::vector<ad::Disponivel> escolhidos;
    for (const TBookmark& b : marcadas(DBGrid1, q)) {
        q->GotoBookmark(b);
        ad::Disponivel d;
        d.chave = q->FieldByName("CHAVE")->Value();
        d.codigoEmpenho = q->FieldByName("CODIGO_EMPENHO")->Value();
        d.sequencialTitulo = q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
        d.valor = billing::numero(q->FieldByName("Valor")->Value());
        d.ressarcimentoAberto = billing::numero(q->FieldByName("RESSARCIMENTO_ABERTO")->Value());
        d.tipo = q->FieldByName("Tipo")->AsString();
        d.tituloPagar = int(billing::numero(q->FieldByName("TITULO_PAGAR")->Value()));
        escolhidos.push_back(d);
    }
    try {
        for (const ad::Disponivel& d : escolhidos) {
            Adiantamento_compra_gado = d.chave.toString();
            ad::adiciona(sessao(), acerto.ordem, d, acerto.nota_entrada);
        }
    } catch (const ad::Recusa& r) {
        // The rows added before the refusal stay.
        const bool parcial = r.mensagem().contains(QLatin1String("parcialmente"));
        reabre();
        // The wording decides the box: a refusal containing "parcialmente" is shown as a warning,
        // any other as an error. Rewording that message changes the icon and title here.
        if (parcial)
            atencao(r.mensagem());
        else
            Application.MessageBox(r.mensagem(), QString::fromUtf8("Erro"), MB_ICONERROR | MB_OK);
        return;
    }
    reabre();
}

void TF_FaturamentoDetalheDesconto::SpeedButton3Click(QObject*) {
    if (!SpeedButton3->isEnabled() || Q_TempAdiantamentoNotaEntrada->IsEmpty()) return;
    TQuery* q = Q_TempAdiantamentoNotaEntrada;
    // A half-typed value is dropped first, since moving to a bookmark with the row still in edit
    // would post it and run the value-change handlers.
    if (editando(q)) q->Cancel();
    std::vector<ad::Escolhido> escolhidos;
    for (const TBookmark& b : marcadas(DBGrid2, q)) {
        q->GotoBookmark(b);
        ad::Escolhido e;
        e.chave = q->FieldByName("ID_ADIANTAMENTO_COMPRA_GADO")->Value();
        e.codigoEmpenho = q->FieldByName("CODIGO_EMPENHO")->Value();
        e.valor = billing::numero(q->FieldByName("VALOR")->Value());
        e.tipo = q->FieldByName("TIPO")->AsString();
        e.tituloPagar = int(billing::numero(q->FieldByName("TITULO_PAGAR")->Value()));
        escolhidos.push_back(e);
    }
    for (const ad::Escolhido& e : escolhidos) ad::remove(sessao(), acerto.ordem, e, acerto.nota_entrada);
    Q_Adiantamento->SQL().setText(sql_adiantamento);
    reabre();
}

void TF_FaturamentoDetalheDesconto::Q_TempAdiantamentoNotaEntradaBeforePost(TDataSet* d) {
    const QString recusa = ad::valorAcimaDoMaximo(billing::numero(d->FieldByName("VALOR")->Value()),
                                                  billing::numero(d->FieldByName("VALOR_MAXIMO")->Value()));
    // An empty text means the value is accepted. Otherwise Abort() keeps the row in edit so the
    // user can correct it.
    if (recusa.isEmpty()) return;
    atencao(recusa);
    Abort();
}

void TF_FaturamentoDetalheDesconto::Q_TempAdiantamentoNotaEntradaAfterPost(TDataSet* d) {
    const QVariant chave = d->FieldByName("ID_ADIANTAMENTO_COMPRA_GADO")->Value();
    const QVariant empenho = d->FieldByName("CODIGO_EMPENHO")->Value();
    const double valor = billing::numero(d->FieldByName("VALOR")->Value());
    // The key, account and value are read before this line because CancelUpdates returns the row
    // to its old value. alteraValor then does the real write, and reabre() shows the stored value
    // whether the new one was accepted or refused.
    Q_TempAdiantamentoNotaEntrada->CancelUpdates();
    try {
        ad::alteraValor(sessao(), acerto.ordem, chave, empenho, valor);
    } catch (const ad::Recusa& r) {
        atencao(r.mensagem());
    }
    reabre();
}

// The settlement query must be open and not empty, which B_OkClick checks before calling the
// confirm methods. campo gives 0 for a column the query lacks, while the columns read with
// FieldByName have to exist.
pr::EntradaRecalculo TF_FaturamentoDetalheDesconto::entrada() const {
    TQuery* a = acerto.Q_Acerto;
    auto campo = [a](const char* n) {
        TField* f = a->FindField(QString::fromLatin1(n));
        return f ? billing::numero(f->Value()) : 0.0;
    };
    pr::EntradaRecalculo e;
    e.modo = situacao_lote;
    e.codigo_empresa = acerto.empresa;
    e.id_ordem_compra_gado = acerto.ordem;
    e.id_acerto = a->FieldByName("ID_ACERTO")->Value();
    e.id_propriedade_rural = a->FieldByName("ID_PROPRIEDADE_RURAL")->Value();
    e.numero_lote = acerto.campos ? acerto.campos->NumeroLote : acerto.numero_lote;
    e.despesa = valorDe(NumEdit1);
    e.adiantamento_icms = valorDe(NumEdit2);
    // Two purchase advances travel side by side: this one is the total now shown in the dialog,
    // and adiantamento_compra below is the value held in the settlement row.
    e.adiantamento_compra_dialogo = valorDe(NumEdit3);
    e.V_Valor_Fundesa = V_Valor_Fundesa;
    e.ressarcimento_automatico = acerto.ressarcimento_automatico;
    e.valor_despesas = campo("VALOR_DESPESAS");
    e.adiantamento_compra = campo("ADIANTAMENTO_COMPRA");
    e.aliquota_funrural = campo("ALIQUOTA_FUNRURAL");
    e.icms_origem = campo("ICMS_ORIGEM");
    e.valor_liquido = campo("VALOR_LIQUIDO");
    e.valor_adiantamento_real = campo("VALOR_ADIANTAMENTO");
    const bool real = situacao_lote == QLatin1String("R");
    // In mode "R" the incentive and the ACERTO_PESSOA_JURIDICA flag come from what the caller put
    // in acerto; otherwise they are read from the settlement row.
    e.valor_incentivo = real ? acerto.valor_incentivo : campo("VALOR_INCENTIVO");
    e.acerto_pessoa_juridica = real ? acerto.acerto_pessoa_juridica : int(campo("ACERTO_PESSOA_JURIDICA"));
    e.nota_entrada = acerto.nota_entrada;
    e.valor_nota = acerto.valor_nota;
    return e;
}

// A return before the last line leaves confirmado_ false and the dialog open, so closing it
// afterwards throws the chosen advances away. Only Recusa is caught here; other exceptions, such
// as the one from Abort(), pass on to the caller.
void TF_FaturamentoDetalheDesconto::B_OkClick(QObject*) {
    confirmado_ = false;
    perguntou_ = false;
    TQuery* t = Q_TempAdiantamentoNotaEntrada;
    if (t->State() == dsInsert && billing::numero(t->FieldByName("VALOR")->Value()) == 0) t->Cancel();
    try {
        postaTrabalho();
        if (!acerto.Q_Acerto || !acerto.Q_Acerto->Active() || acerto.Q_Acerto->IsEmpty()) return;
        // A settlement closed (here or by another user) keeps its values.
        if (pr::acertoEncerrado(sessao(), acerto.Q_Acerto->FieldByName("ID_ACERTO")->Value())) {
            atencao(QString::fromUtf8("Atenção! Acerto já foi encerrado. Por favor, verifique!"));
            return;
        }
        const bool concluiu = situacao_lote == QLatin1String("R") ? confirmaR() : confirmaC();
        if (!concluiu) return;
    } catch (const ad::Recusa& r) {
        Application.MessageBox(r.mensagem(), QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
        return;
    }
    // Also covers a recalculation that reports calculou as false: the confirm method then returns
    // true without setting the flag or closing, and a later close keeps the chosen advances.
    confirmado_ = true;
}

bool TF_FaturamentoDetalheDesconto::confirmaC() {
    TQuery* a = acerto.Q_Acerto;
    hostdb::Session& s = a->session();
    // The checks refuse before anything changes: the row keeps its values.
    const pr::Recalculo r = pr::recalcula(s, entrada());
    if (!r.calculou) return true;
    // Every question is answered before anything is written.
    if (!continuaSemAdiantamentos()) return false;
    pr::Ressarcimento rs;
    double reembolso = 0;
    // "N" turns the reimbursement off, "P" asks, and another value takes the whole total without
    // asking. With a total of 150, a No under "P" sets reembolso to 0, so distribuiRessarcimento
    // is skipped and gravaRecalculo gets 0.
    if (acerto.ressarcimento_automatico != QLatin1String("N")) {
        rs = pr::ressarcimentoTrabalho(s, acerto.ordem, acerto.fornecedor, acerto.empresa);
        if (!rs.titulos.empty()) {
            reembolso = rs.total;
            if (acerto.ressarcimento_automatico == QLatin1String("P") &&
                Application.MessageBox(QString::fromUtf8("O(s) adiantamento(s) selecionado(s) possui(em) um saldo de (R$ ") +
                                           ad::textoValor(reembolso) + QStringLiteral(").\r\n") +
                                           QStringLiteral(" Deseja gerar um ressarcimento com base nesse valor?"),
                                       QString::fromUtf8("Atenção!"), MB_ICONWARNING | MB_YESNO) != IDYES)
                reembolso = 0;
        }
    }
    // campos may be null when the caller supplied no fields. gerando_acerto is raised around the
    // write and must come down on both ways out, hence the catch that rethrows.
    billing::CamposAcerto* c = acerto.campos;
    if (c) {
        c->gerando_acerto = true;
        c->situacao_acerto = QStringLiteral("A");
    }
    try {
        gravaLinha(a, [&] {
            if (reembolso > 0) pr::distribuiRessarcimento(s, acerto.ordem, rs);
            pr::gravaRecalculo(a, QStringLiteral("C"), r, reembolso);
        });
    } catch (...) {
        if (c) c->gerando_acerto = false;
        throw;
    }
    if (c) {
        c->gerando_acerto = false;
        c->desconto_pf = valorDe(NumEdit1);
        c->adiantamento = valorDe(NumEdit2);
        c->adiantamento_compra = r.compra;
    }
    if (acerto.reabreAdiantamentos) acerto.reabreAdiantamentos();
    // Set before Close(), because FormClose reads it and would otherwise clear the chosen
    // advances.
    confirmado_ = true;
    Close();
    return true;
}

// Differs from confirmaC in making no reimbursement, hence the 0, and in reaching the caller
// through callbacks: antesDeGravar runs before the write and copiaValores after it. Each callback
// may be empty.
bool TF_FaturamentoDetalheDesconto::confirmaR() {
    TQuery* a = acerto.Q_Acerto;
    hostdb::Session& s = a->session();
    const pr::Recalculo r = pr::recalcula(s, entrada());
    if (!r.calculou) return true;
    if (!continuaSemAdiantamentos()) return false;
    if (acerto.antesDeGravar) acerto.antesDeGravar();
    gravaLinha(a, [&] { pr::gravaRecalculo(a, QStringLiteral("R"), r, 0); });
    if (acerto.reabreAdiantamentos) acerto.reabreAdiantamentos();
    if (acerto.copiaValores) acerto.copiaValores(valorDe(NumEdit1), valorDe(NumEdit2), r.compra);
    confirmado_ = true;
    Close();
    return true;
}

void TF_FaturamentoDetalheDesconto::B_SairClick(QObject*) { Close(); }

// Enter: the confirmation.
void TF_FaturamentoDetalheDesconto::Sair1Click(QObject* Sender) { B_OkClick(Sender); }

void TF_FaturamentoDetalheDesconto::FormClose(QObject*, TCloseAction& Action) {
    hostdb::Session& s = sessao();
    if (!confirmado_) {
        // Closed without a confirmation: nothing chosen stays.
        ad::limpaTrabalho(s);
        return;
    }
    // Comes before copia() because a post refreshes NumEdit2 and NumEdit3, which copia() reads.
    postaTrabalho();
    auto copia = [this] {
        const double despesa = valorDe(NumEdit1), icms = valorDe(NumEdit2), compra = valorDe(NumEdit3);
        if (situacao_lote == QLatin1String("R")) {
            if (acerto.copiaValores) acerto.copiaValores(despesa, icms, compra);
        } else if (acerto.campos) {
            acerto.campos->desconto_pf = despesa;
            acerto.campos->adiantamento = icms;
            acerto.campos->adiantamento_compra = compra;
        }
    };
    copia();
    // Asked already when the confirmation wrote the settlement.
    if (perguntou_ || !semAdiantamentos()) return;
    if (!perguntaSemAdiantamentos()) {
        // caNone keeps the window open, so the user can go back and choose advances.
        Action = caNone;
        return;
    }
    copia();
}

// True when advances are available, the two totals add up to 0, and what was entered for the note
// is still below VALOR_TOTAL. With a VALOR_TOTAL of 500, an entered 200 gives true and an entered
// 500 gives false. Both amounts are rounded first so that a tiny floating-point difference does
// not bring up the question.
bool TF_FaturamentoDetalheDesconto::semAdiantamentos() {
    if (Q_Adiantamento->IsEmpty() || valorDe(NumEdit2) + valorDe(NumEdit3) != 0) return false;
    // In mode "R" the note is taken from the open settlement row; otherwise it is the one acerto
    // was filled with.
    const QVariant nota =
        situacao_lote == QLatin1String("R") && acerto.Q_Acerto && acerto.Q_Acerto->Active()
            ? acerto.Q_Acerto->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value()
            : acerto.nota_entrada;
    const double lancado = pr::valorLancado(sessao(), acerto.ordem, nota);
    const double total = billing::numero(Q_Adiantamento->FieldByName("VALOR_TOTAL")->Value());
    return billing::Arredonda(2, lancado) < billing::Arredonda(2, total);
}

bool TF_FaturamentoDetalheDesconto::perguntaSemAdiantamentos() {
    return Application.MessageBox(
               QString::fromUtf8("Não foi selecionado adiantamentos para a Nota Fiscal. Deseja continuar?"),
               QString::fromUtf8("Confirmação"), MB_ICONQUESTION | MB_YESNO) == IDYES;
}

bool TF_FaturamentoDetalheDesconto::continuaSemAdiantamentos() {
    if (!semAdiantamentos()) return true;
    // Remembers a yes, so that FormClose does not ask again. A no leaves the flag false, and the
    // next confirmation asks anew.
    perguntou_ = perguntaSemAdiantamentos();
    return perguntou_;
}

// Runs the dialog for the header's current settlement and does nothing without one. acerto is
// filled before ShowModal, so FormShow finds it ready and does not build it again.
void TF_FaturamentoDetalhe::SpeedButton1Click(QObject*) {
    if (!Q_Acerto->Active() || Q_Acerto->IsEmpty()) return;
    auto* d = F_FaturamentoDetalheDesconto = TForm::Create<TF_FaturamentoDetalheDesconto>(this);
    d->acerto = billing::descontoDoCabecalho(this);
    d->ShowModal();
    // The global is cleared before Free so that it is not left pointing at a freed dialog; the
    // test spares a pointer to another dialog stored there meanwhile.
    if (F_FaturamentoDetalheDesconto == d) F_FaturamentoDetalheDesconto = nullptr;
    d->Free();
}
