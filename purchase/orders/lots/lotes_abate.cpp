/*
 * Drives the slaughter-lot page of an order, where the focused lot decides everything else. A
 * scroll in the lot query reloads that lot's price rows, sets the buttons and refreshes the totals
 * panel. Price columns stay locked until a login opens them; from then on column rules follow the
 * focused row, field changes recompute weight and total, BeforePost checks the row and AfterPost
 * writes it in a transaction. The members marcarItens_ and motivo_ carry decisions from BeforePost
 * to AfterPost, and recalculando_ keeps the field handlers from setting each other off. The
 * queries, tabs and grids belong to the detail form.
 */
#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_abertura.h"

#include "framework/logins/login_faturamento.h"
#include "framework/logins/login_ordem_compra.h"
#include "purchase/orders/items/itens_ordem_compra.h"
#include "purchase/orders/lots/lotes_abate_sql.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"
#include "purchase/orders/waybills/print/romaneio_ordem.h"
#include "purchase/orders/schedule/altera_escala_abate.h"
#include "purchase/orders/weighings/gera_pesagem_carcaca.h"
#include "purchase/orders/weighings/ordem_compra_detalhe_justificativa.h"
#include "purchase/orders/weighings/reclassificacao_pesagens.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/money_text.h"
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
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace purchase {

namespace {

// Holds the replaceable login in a local static, which is built on first use and therefore exists
// whenever setLoginFaturamento is called.
std::function<bool(QWidget*)>& loginFaturamentoFn() {
    static std::function<bool(QWidget*)> f;
    return f;
}

// Null counts as 0, so an unset flag fails a test for 1 and passes a test for 0.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
bool emEdicao(TDataSet* d) { return d->State() == dsEdit || d->State() == dsInsert; }

// Does not return, as Abort leaves by an exception. Callers must free what they hold and reset
// their flags before calling it.
[[noreturn]] void recusa(const QString& texto, TMsgDlgType tipo = mtWarning) {
    MessageDlg(texto, tipo, mbOK);
    Abort();
}

// Price-grid columns: dead-weight and live-weight tabs.
constexpr fw::GridColumn kColunasMorto[] = {
    {"ESPECIE PESAGEM", {"Espécie"}, 90},
    {"CLASSIFICACAO", {"Clas."}, 90},
    {"DESCONTO_CLASSIFICACAO", {"Desc"}, 45},
    {"UNIDADE_DESCONTO", {""}, 25},
    {"TIPIFICACAO", {"Tipif."}, 40},
    {"DESCONTO", {"Desc(%)"}, 50},
    {"DESCRICAO", {"Qualid"}, 80},
    {"DESC_IDADE", {"Idade"}, 70},
    {"QUANTIDADE", {"Qtde"}, 45},
    {"PESO", {"Peso Bruto"}, 75},
    {"DESCONTO EFETUADO", {"Desc(%)"}, 50},
    {"VALOR_BONUS", {"Bônus"}, 50},
    {"UNIDADE_BONUS", {""}, 25},
    {"PESO_LIQUIDO", {"Peso Líq.(Kg)"}, 80},
    {"RASTREADO", {"Ras."}, 30},
    {"QUANTIDADE_ACERTO", {"Qtde"}, 45},
    {"ESPECIE_PAUTA", {"Espécie Pauta"}, 90},
    {"ID_ESPECIE_GADO_NOTA", {"Espécie Nota"}, 90},
    {"VALOR_BASE", {"Valor Base"}, 70},
    {"VALOR_BONUS_DESCONTO", {"Bônus/Desconto"}, 60},
    {"UNIDADE_BONUS_DESCONTO", {""}, 25},
    {"LINHA_ABATE", {"Classificação"}, 70},
    {"HABILITACAO", {"Habilitação"}, 60},
    {"ACRESCIMO_HABILITACAO", {"Bônus"}, 50},
    {"UNIDADE_ACRESCIMO_HABILITACAO", {""}, 25},
    {"VALOR_NEGOCIADO", {"Unit. Negociado"}, 80},
    {"UNITARIO_CALCULADO", {"Unit. Calculado"}, 80},
    {"VALOR_UNITARIO", {"Unit. Ajustado"}, 85},
    {"TOTAL", {"Total"}, 95},
    {"VALOR_DESCONTO_FUNRURAL", {"Vlr.Funrural"}, 75},
    {"PERCENTUAL_ESPECIE", {"% Esp."}, 50},
    {"PERCENTUAL_TOTAL", {"% Total"}, 50},
};
// Live-weight rows have a discount in kilos and a yield, and no quality column. Code that walks
// both grids must therefore cope with a column that one of them lacks.
constexpr fw::GridColumn kColunasVivo[] = {
    {"ESPECIE PESAGEM", {"Espécie"}, 90},
    {"CLASSIFICACAO", {"Clas."}, 90},
    {"TIPIFICACAO", {"Tipif."}, 40},
    {"DESCONTO", {"Desc(%)"}, 50},
    {"QUANTIDADE", {"Qtde"}, 45},
    {"PESO", {"Peso Bruto"}, 75},
    {"DESCONTO_PESO", {"Desc(Kg)"}, 60},
    {"DESCONTO EFETUADO", {"Desc(%)"}, 50},
    {"PERCENTUAL_APROVEITAMENTO", {"Aprov.(%)"}, 60},
    {"PESO_LIQUIDO", {"Peso Líq.(Kg)"}, 80},
    {"QUANTIDADE_ACERTO", {"Qtde"}, 45},
    {"ESPECIE_PAUTA", {"Espécie Pauta"}, 90},
    {"ID_ESPECIE_GADO_NOTA", {"Espécie Nota"}, 90},
    {"VALOR_NEGOCIADO", {"Unit. Negociado"}, 80},
    {"UNITARIO_CALCULADO", {"Unit. Calculado"}, 80},
    {"VALOR_UNITARIO", {"Unit. Ajustado"}, 85},
    {"TOTAL", {"Total"}, 95},
    {"VALOR_DESCONTO_FUNRURAL", {"Vlr.Funrural"}, 75},
    {"PERCENTUAL_ESPECIE", {"% Esp."}, 50},
    {"PERCENTUAL_TOTAL", {"% Total"}, 50},
};

// Columns start read-only one by one; editavel later opens the ones the rules allow.
void colunas(TDBGrid* g, std::span<const fw::GridColumn> cols) {
    g->Columns.Clear();
    fw::addColumns(g, cols);
    for (int i = 0; i < g->Columns.Count(); ++i) g->Columns[i]->setReadOnly(true);
}

// Gives null when the grid has no column for the field, so callers test the result before using
// it.
TColumn* coluna(TDBGrid* g, const char* campo) {
    for (int i = 0; i < g->Columns.Count(); ++i)
        if (g->Columns[i]->FieldName() == QString::fromUtf8(campo)) return g->Columns[i];
    return nullptr;
}

// The SQL must take the order as :O and return the stored value first and the text to show second.
std::vector<TPickItem> lista(hostdb::Session& s, const char* sql, const QVariant& ordem) {
    std::vector<TPickItem> itens;
    auto q = s.prepare(QString::fromUtf8(sql));
    q->bind("O", ordem);
    q->execute();
    while (q->next()) itens.push_back({q->value(0), q->value(1).toString()});
    return itens;
}

// Buttons are created disabled; the code that handles the focused lot enables them.
TSpeedButton* botao(TToolBar* barra, const char* nome, const char* texto, const char* dica, QStyle::StandardPixmap g) {
    TSpeedButton* b = fw::speedButton(barra, nome, QString::fromUtf8(texto), g);
    b->setToolTip(QString::fromUtf8(dica));
    b->setEnabled(false);
    return b;
}

// A button whose screen comes with a later change stays disabled.
void liga(TSpeedButton* b, bool on) { b->setEnabled(on && bool(b->OnClick)); }

}  // namespace

// Passing an empty function brings back the standard billing login, because loginFaturamento tests
// the holder before calling it.
void setLoginFaturamento(std::function<bool(QWidget*)> login) { loginFaturamentoFn() = std::move(login); }

bool loginFaturamento(QWidget* owner) {
    return loginFaturamentoFn() ? loginFaturamentoFn()(owner) : billing::loginFaturamento(owner);
}

// Saves what is still open in both queries, the lot first and then its prices. A Post already
// applies the row through the AfterPost handlers, so the second test catches updates left in the
// cache by other means. Null or closed queries are passed over.
void gravaLotesPendentes(TF_OrdemCompraDetalhe& detalhe) {
    for (TQuery* q : {detalhe.Q_LoteAbate, detalhe.Q_LoteAbatePreco}) {
        if (!q || !q->Active()) continue;
        if (q->State() == dsEdit || q->State() == dsInsert) q->Post();
        if (q->CachedUpdates() && q->UpdatesPending()) {
            q->ApplyUpdates();
            q->CommitUpdates();
        }
    }
}

// Takes over queries and grids that the detail form has already created, hangs the handlers on
// them and adds the toolbar buttons and the totals panel. The detail form owns this object, and
// de() finds it by the object name set here.
LotesAbate::LotesAbate(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    setObjectName("LotesAbate");
    Q_TotalLoteAbatePreco = new TQuery(this);
    Q_TotalLoteAbatePreco->setObjectName("Q_TotalLoteAbatePreco");
    Q_TotalLoteAbatePreco->setDatabaseName("Data_Base");
    Q_TotalLoteAbatePreco->SQL().setText(QString::fromUtf8(sql::lotes::kTotalLoteAbatePreco));

    // The lot row: its observation, EU flag and billing state are written.
    TQuery* l = d_.Q_LoteAbate;
    l->setCachedUpdates(true);
    // Writes three columns by hand when ApplyUpdates runs; a Null EU flag is stored as 0.
    l->OnUpdateRecord = [this](TDataSet* x, TUpdateKind, TUpdateAction& acao) {
        d_.MainTable->session().execute(
            "UPDATE KARVO_PEC.LOTE_ABATE SET OBSERVACOES_ACERTO = :O, HABILITADO_UE = :U, SITUACAO = :S "
            "WHERE ID_LOTE_ABATE = :ID",
            {{"O", x->FieldByName("OBSERVACOES_ACERTO")->Value()},
             {"U", num(x->FieldByName("HABILITADO_UE")->Value())},
             {"S", x->FieldByName("SITUACAO")->Value()},
             {"ID", x->FieldByName("ID_LOTE_ABATE")->Value()}});
        acao = uaApplied;
    };
    l->AfterPost = [this](TDataSet* d) { Q_LoteAbateAfterPost(d); };
    // Lots come from the slaughter schedule: the grid adds none.
    l->BeforeInsert = [](TDataSet*) { data::abortOperation(); };
    // Moving to another lot refreshes the whole page, prices and buttons included. Code that
    // reopens the lot query can set this off as well.
    l->AfterScroll = [this](TDataSet*) { cxGrid2DBTableView1FocusedRecordChanged(); };

    // The price rows: written one at a time, never inserted or deleted.
    TQuery* p = d_.Q_LoteAbatePreco;
    p->setCachedUpdates(true);
    // Modified rows are written with the stored statement; inserts and deletes are skipped without
    // SQL.
    p->OnUpdateRecord = [this](TDataSet* x, TUpdateKind tipo, TUpdateAction& acao) {
        if (tipo != ukModify) {
            acao = uaSkip;
            return;
        }
        hostdb::Params v;
        for (const char* f : {"QUANTIDADE", "PESO_LIQUIDO", "ID_ESPECIE_GADO_NOTA", "ESPECIE_PAUTA", "VALOR_UNITARIO",
                              "QUANTIDADE_ACERTO", "PESO", "VALOR_DESCONTO_FUNRURAL", "PERCENTUAL_APROVEITAMENTO",
                              "ID_CLASSIFICACAO_PESAGEM", "ID_TIPIFICACAO_GADO", "ID_QUALIDADE_CARCACA",
                              "VALOR_UNITARIO_ORIGINAL", "JUSTIFICATIVA_ALTERACAO_VALOR", "ID_LOTE_ABATE_PRECO"})
            v.emplace_back(QString::fromUtf8(f), x->FieldByName(QString::fromUtf8(f))->Value());
        // The parameter DESCONTO takes the applied discount from "DESCONTO EFETUADO". The row's
        // own DESCONTO field is the typification's percent and is not sent, so the two must not be
        // swapped.
        v.emplace_back("DESCONTO", x->FieldByName("DESCONTO EFETUADO")->Value());
        d_.MainTable->session().execute(QString::fromUtf8(sql::lotes::kGravaLoteAbatePreco), v);
        acao = uaApplied;
    };
    p->BeforeInsert = [](TDataSet*) { data::abortOperation(); };
    p->BeforePost = [this](TDataSet* d) { Q_LoteAbatePrecoBeforePost(d); };
    p->AfterPost = [this](TDataSet* d) { Q_LoteAbatePrecoAfterPost(d); };
    p->AfterScroll = [this](TDataSet* d) { Q_LoteAbatePrecoAfterScroll(d); };
    // The price query is closed and opened again for each lot and tab, so formats and change
    // handlers are attached after every open.
    p->AfterOpen = [this](TDataSet* d) { ligaCampos(d); };

    // The rows depend on the tab shown, since recarregaPrecos takes the weight type from the
    // active page.
    d_.PageControlPrecos->OnChange = [this](QObject*) { recarregaPrecos(); };
    colunas(d_.cxGrid1DBBandedTableView1, kColunasMorto);
    colunas(d_.DBGridPrecoVivo, kColunasVivo);
    // Look-ups of the weighing columns (button and F3) and the weight sums.
    for (TDBGrid* g : {d_.cxGrid1DBBandedTableView1, d_.DBGridPrecoVivo}) {
        for (const char* c : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO"})
            if (TColumn* x = coluna(g, c)) x->ButtonStyle = cbsEllipsis;
        for (const char* c : {"PESO_LIQUIDO", "PESO"})
            if (TColumn* x = coluna(g, c)) x->FooterSumFormat = QStringLiteral("##,###,##0.00");
        g->setFooter(true);
        g->OnEditButtonClick = [this](TColumn* c) { pesquisaPreco(c->FieldName()); };
        // F3 does the same as the column's button. The key is marked as used only when the click
        // was taken, so elsewhere F3 keeps its normal effect.
        g->OnKeyDown = [g](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && g->EditButtonClick()) key = 0;
        };
    }
    // Refused prices are drawn in red; cancelled lots too.
    for (TDBGrid* g : {d_.cxGrid1DBBandedTableView1, d_.DBGridPrecoVivo})
        g->OnDrawColumnCell = [g](QObject*, int row, TColumn*, TGridDrawState state, TCellStyle& style) {
            // The selection colours win over the red of a refused price, which would be hard to
            // read on dark blue.
            if (state & gdSelected) {
                style.Foreground = Qt::white;
                style.Background = QColor(10, 36, 106);
                return;
            }
            style.Foreground = g->RowValue(row, "SITUACAO_APROVACAO").toString() == QLatin1String("R") ? Qt::red
                                                                                                         : Qt::black;
        };
    d_.DBGridLotes->OnDrawColumnCell = [this](QObject*, int row, TColumn*, TGridDrawState state, TCellStyle& style) {
        // A selected row in the focused grid keeps the grid's own colours. Without the focus it is
        // coloured like the others, so a cancelled lot is still seen in red.
        if ((state & gdSelected) && d_.DBGridLotes->hasFocus()) return;
        style.Foreground =
            d_.DBGridLotes->RowValue(row, "SITUACAO_LOTE_ABATE").toString() == QLatin1String("C") ? Qt::red : Qt::black;
    };
    d_.DBGridLotes->OnCellClick = [this](TColumn*) {
        if (d_.Q_LoteAbate->Active() && !d_.Q_LoteAbate->IsEmpty())
            id_lote_abate = num(lote("ID_LOTE_ABATE"));
    };
    // Lot columns the list shows beyond the detail's own.
    fw::addColumn(d_.DBGridLotes, {"SITUACAO_LOTE_DESCRICAO", {"Cancelado"}, 65});

    // The lots' toolbar.
    TToolBar* barra = d_.TabSheet4->findChild<TToolBar*>(QString(), Qt::FindDirectChildrenOnly);
    d_.SpeedButton3->setToolTip(QString::fromUtf8("Imprime Romaneio de Abate"));
    SpeedButton39 = botao(barra, "SpeedButton39", "Escala", "Cadastrar Escala de Abate", QStyle::SP_FileDialogNewFolder);
    ligaEscalaAbate(d_, SpeedButton39);
    // A double click on a lot works as the schedule button and respects its enabled state.
    d_.DBGridLotes->OnDblClick = [this](QObject*) {
        if (SpeedButton39->isEnabled()) SpeedButton39->Click();
    };
    SpeedButton1 = botao(barra, "SpeedButton1", "Altera Preços", "Altera Preços do Lote", QStyle::SP_DialogResetButton);
    SpeedButton4 = botao(barra, "SpeedButton4", "Classificação", "Alterar Classificação", QStyle::SP_BrowserReload);
    SpeedButton2 = botao(barra, "SpeedButton2", "Gera Pesagem", "Gera Pesagem das Carcaças", QStyle::SP_MediaPlay);
    // The generator stays hidden until "Visualizar Tudo" passes the billing login.
    SpeedButton2->setVisible(false);
    SpeedButton5 = botao(barra, "SpeedButton5", "Imprimir Acerto", "Imprimir Acerto", QStyle::SP_FileDialogDetailedView);
    ligaRelatorioAcerto(d_, SpeedButton5);
    b_LiberaFaturamento = botao(barra, "b_LiberaFaturamento", "Liberação", "Libera Ordem de Compra para o Faturamento.",
                                QStyle::SP_ArrowForward);
    btnCancelaLote = botao(barra, "btnCancelaLote", "Cancelar Lote", "Cancelar o Lote para o faturamento",
                           QStyle::SP_DialogCancelButton);
    btnRetornaLote = botao(barra, "btnRetornaLote", "Retornar Lote", "Retornar o Lote para o faturamento",
                           QStyle::SP_ArrowBack);
    // AtivaBotoesLote shows one of these two when the daily purchase authority is in use.
    btnCancelaLote->setVisible(false);
    btnRetornaLote->setVisible(false);
    cbxReciboUnico = new TCheckBox(barra);
    cbxReciboUnico->setObjectName("cbxReciboUnico");
    cbxReciboUnico->setText(QString::fromUtf8("Imprimir recibo único"));
    cbxReciboUnico->setEnabled(false);
    if (auto* bl = qobject_cast<QBoxLayout*>(barra->layout())) {
        bl->addWidget(cbxReciboUnico);
        bl->addStretch(1);
    }
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    Visualizar1 = fw::menuItem(d_.PopupMenu1, "Visualizar1", QString::fromUtf8("Visualizar Tudo"), "Ctrl+Shift+F12");
    Visualizar1->OnClick = [this](QObject* s) { Visualizar1Click(s); };

    // The lot's observation and EU flag, and the totals panel.
    auto* painel = new QWidget(d_.TabSheet4);
    painel->setObjectName("Panel56");
    auto* h = new QHBoxLayout(painel);
    h->setContentsMargins(0, 0, 0, 0);
    auto* obs = new QVBoxLayout;
    // The memo and the check box share a source on the lot query, so typing in them edits the lot
    // row and not the order.
    auto* dsLote = new TDataSource(painel);
    dsLote->setDataSet(d_.Q_LoteAbate);
    obs->addWidget(fw::label(painel, "lblObservacoesAcerto", "Observação para o Acerto"));
    DBMemoObservacoesAcerto = new TDBMemo(painel);
    DBMemoObservacoesAcerto->setObjectName("DBMemoObservacoesAcerto");
    DBMemoObservacoesAcerto->setDataSource(dsLote);
    DBMemoObservacoesAcerto->setDataField("OBSERVACOES_ACERTO");
    DBMemoObservacoesAcerto->setMaximumHeight(70);
    obs->addWidget(DBMemoObservacoesAcerto);
    DBCheckHabilitadoUE = new TDBCheckBox(painel, QString::fromUtf8("Habilitado União Européia"));
    DBCheckHabilitadoUE->setObjectName("DBCheckHabilitadoUE");
    DBCheckHabilitadoUE->ValueChecked = "1";
    DBCheckHabilitadoUE->ValueUnchecked = "0";
    DBCheckHabilitadoUE->setDataSource(dsLote);
    DBCheckHabilitadoUE->setDataField("HABILITADO_UE");
    // Ticking the flag saves the lot at once.
    DBCheckHabilitadoUE->OnClick = [this](QObject*) {
        if (emEdicao(d_.Q_LoteAbate)) d_.Q_LoteAbate->Post();
    };
    obs->addWidget(DBCheckHabilitadoUE);
    h->addLayout(obs, 1);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    // Places one figure of the totals panel. A group takes three grid columns, for title, value
    // and percent, so group 1 uses columns 3, 4 and 5. The label names built here are looked up
    // again in mostra, and the field must be a key of the map in mostraTotais.
    auto valor = [&](const char* nome, const char* titulo, const char* campo, int linha, int coluna,
                     const char* campoPerc = nullptr) {
        g->addWidget(fw::label(painel, (QByteArray("lbl") + nome).constData(), titulo), linha, coluna * 3);
        auto* v = new QLabel(painel);
        v->setObjectName(QString::fromUtf8("lblValor") + nome);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(95);
        v->setFrameShape(QFrame::StyledPanel);
        g->addWidget(v, linha, coluna * 3 + 1);
        valores_.emplace_back(campo, v);
        if (campoPerc) {
            auto* pc = new QLabel(painel);
            pc->setObjectName(QString::fromUtf8("lblPerc") + nome);
            pc->setMinimumWidth(45);
            g->addWidget(pc, linha, coluna * 3 + 2);
            percentuais_.emplace_back(campoPerc, pc);
        }
    };
    valor("ValorBruto", "Valor Bruto", "TOTAL_GERAL", 0, 0);
    valor("Cabecas", "Cabeças", "TOTAL_CABECAS", 1, 0);
    valor("Desconto", "Desconto", "VALOR_FUNRURAL", 2, 0);
    valor("BonusFidelidade", "Bônus Fidelidade", "BONUS_FIDELIDADE", 0, 1, "PERC_BONUS_FIDELIDADE");
    valor("BonusUE", "Bônus U.E.", "BONUS_UE", 1, 1, "PERC_BONUS_UE");
    valor("BonusQualidade", "Bônus Qualidade", "BONUS_QUALIDADE", 2, 1, "PERC_BONUS_QUALIDADE");
    valor("ValorLiquido", "Valor Líquido", "VALOR_LIQUIDO", 0, 2);
    lblFunrural = new QLabel(painel);
    lblFunrural->setObjectName("lblFunrural");
    // Sits in the percent cell of "Desconto", row 2 and column 2, which is free because that
    // figure was added without a percent field.
    g->addWidget(lblFunrural, 2, 2);
    g->addWidget(fw::label(painel, "lblValorComissao", "Valor Comissão"), 1, 6);
    DBEditValorComissao = new TDBEdit(painel);
    DBEditValorComissao->setObjectName("DBEditValorComissao");
    // The commission belongs to the order, so this edit is bound to the main table and not to the
    // lot.
    DBEditValorComissao->setDataSource(d_.DS_MainTable);
    DBEditValorComissao->setDataField("VALOR_COMISSAO");
    DBEditValorComissao->setMaximumWidth(110);
    g->addWidget(DBEditValorComissao, 1, 7);
    h->addLayout(g);
    if (auto* v4 = qobject_cast<QBoxLayout*>(d_.TabSheet4->layout())) v4->addWidget(painel);
}

// Gives null when no such object was created for this detail form; a caller that may run without
// it must test the result.
LotesAbate* LotesAbate::de(TF_OrdemCompraDetalhe& detalhe) {
    return detalhe.findChild<LotesAbate*>("LotesAbate", Qt::FindDirectChildrenOnly);
}

QVariant LotesAbate::campo(const char* nome) const { return d_.MainTable->FieldByName(QString::fromUtf8(nome))->Value(); }

// Reads the focused lot's row, so callers first make sure that the query is open and has a row.
QVariant LotesAbate::lote(const char* nome) const {
    return d_.Q_LoteAbate->FieldByName(QString::fromUtf8(nome))->Value();
}

// A closed or empty query and a missing column all read as 0. A rule written as "== 1" is then off
// and one written as "== 0" is on: without parameters PESAGEM_ITEM_RECEBIMENTO counts as 0, which
// leaves the weight of live rows editable.
double LotesAbate::parametro(const char* coluna) const {
    TQuery* p = d_.Q_Parametros;
    if (!p->Active() || p->IsEmpty()) return 0;
    TField* f = p->FindField(QString::fromUtf8(coluna));
    return f ? num(f->Value()) : 0;
}

// Works like parametro, but on the purchase parameters held by the main order form, which may not
// exist. A missing CONTROLE_DESCONTO gives 0 and so counts as no discount control.
double LotesAbate::parametroCompra(const char* coluna) const {
    if (!F_OrdemCompra || !F_OrdemCompra->Q_Parametro_Compra->Active() || F_OrdemCompra->Q_Parametro_Compra->IsEmpty())
        return 0;
    TField* f = F_OrdemCompra->Q_Parametro_Compra->FindField(QString::fromUtf8(coluna));
    return f ? num(f->Value()) : 0;
}

// The text form of the same look-up, trimmed; an empty string stands for a missing form, row or
// column.
QString LotesAbate::textoCompra(const char* coluna) const {
    if (!F_OrdemCompra || !F_OrdemCompra->Q_Parametro_Compra->Active() || F_OrdemCompra->Q_Parametro_Compra->IsEmpty())
        return {};
    TField* f = F_OrdemCompra->Q_Parametro_Compra->FindField(QString::fromUtf8(coluna));
    return f ? f->AsString().trimmed() : QString();
}

// Reads the basis from the order's current row and not from the price tab on show. A Null reads as
// 0 and so as live weight.
bool LotesAbate::morto() const { return num(campo("Peso Morto")) == 1; }

// The commission is seen only where it is typed by hand; otherwise both controls are hidden and
// the enabled state is left alone.
void LotesAbate::HabilitaValorComissao(bool habilita) {
    DBEditValorComissao->setVisible(d_.digita_comissao);
    if (auto* l = d_.findChild<QLabel*>("lblValorComissao")) l->setVisible(d_.digita_comissao);
    if (d_.digita_comissao) DBEditValorComissao->setEnabled(habilita);
}

// Algorithm of a lot's focus: prices, buttons, sums and totals.
void LotesAbate::cxGrid2DBTableView1FocusedRecordChanged() {
    TQuery* l = d_.Q_LoteAbate;
    // The prices are loaded first, because the head count taken further down is read from them.
    recarregaPrecos();
    const bool temLote = l->Active() && !l->IsEmpty();
    // The buttons start disabled, so the early return for a page without a lot leaves none of
    // these on.
    for (TSpeedButton* b : {SpeedButton1, SpeedButton2, d_.SpeedButton3, SpeedButton4, b_LiberaFaturamento})
        b->setEnabled(false);
    SpeedButton5->setEnabled(false);
    cbxReciboUnico->setEnabled(false);
    if (!temLote) {
        HabilitaValorComissao(false);
        mostraTotais();
        return;
    }
    // Only a closed settlement that is not cancelled counts here. It blocks every change to the
    // lot, while an open one is dealt with by EXISTE_ACERTO below.
    const bool acertoFechado =
        d_.MainTable->session()
            .scalar(QString::fromUtf8("SELECT COUNT(*) FROM KARVO_PEC.ACERTO A, KARVO_PEC.ACERTO_LOTE AL "
                                      "WHERE AL.ID_LOTE_ABATE = :L AND A.ID_ACERTO = AL.ID_ACERTO AND A.ENCERRADO = 1 "
                                      "AND NVL(A.CANCELADO, 0) = 0"),
                    {{"L", lote("ID_LOTE_ABATE")}})
            .toInt() > 0;
    if (acertoFechado) {
        HabilitaValorComissao(false);
    } else {
        regraBotoesLote();
        liga(SpeedButton2, true);
        liga(d_.SpeedButton3, true);
    }
    recarregaTotais();
    // Must follow recarregaTotais, which reopens the totals query for this lot.
    peso_inicial = num(Q_TotalLoteAbatePreco->FieldByName("PESO")->Value());
    TQuery* p = d_.Q_LoteAbatePreco;
    // This sets the ceiling of heads that BeforePost holds the price rows to. Only a total above 0
    // replaces it.
    if (p->Active() && !p->IsEmpty() && num(p->FieldByName("QUANTIDADE_TOTAL")->Value()) > 0)
        d_.quantidade_inicial = num(p->FieldByName("QUANTIDADE_TOTAL")->Value());
    // A lot without a settlement follows the button rule. With one, the buttons that change the
    // lot go off, while the waybill and the settlement print remain.
    if (num(lote("EXISTE_ACERTO")) != 1) {
        if (!acertoFechado) regraBotoesLote();
        if (!acertoFechado) liga(SpeedButton2, true);
        liga(d_.SpeedButton3, true);
        liga(SpeedButton5, true);
        cbxReciboUnico->setEnabled(bool(SpeedButton5->OnClick));
    } else {
        for (TSpeedButton* b : {SpeedButton1, SpeedButton4, SpeedButton2, b_LiberaFaturamento}) b->setEnabled(false);
        HabilitaValorComissao(false);
        liga(d_.SpeedButton3, true);
        liga(SpeedButton5, true);
        cbxReciboUnico->setEnabled(bool(SpeedButton5->OnClick));
    }
    // The reclassification works on any lot of an order whose settlement is
    // not released (it refuses that case itself).
    SpeedButton4->setEnabled(num(lote("EXISTE_ACERTO")) != 1 && !acertoFechado);
    // The EU flag can be ticked only when the lot's property is itself enabled for the EU.
    DBCheckHabilitadoUE->setReadOnly(num(lote("PROPRIEDADE_HABILITADO_UE")) == 0);
    AtivaBotoesLote();
    // The waybill part is told last, when the lot's prices, buttons and totals are already up to
    // date.
    if (auto* r = RomaneioPesagemOrdem::de(d_)) r->loteFocado();
}

// The lot button rule.
void LotesAbate::regraBotoesLote() {
    // There are three cases. A dead-weight lot that is not closed yet allows neither price changes
    // nor release; a lot not released for billing allows both; a released one has its prices
    // locked and can at most have the release undone.
    if (!d_.Q_LoteAbate->Active() || d_.Q_LoteAbate->IsEmpty()) return;
    auto* itens = ItensOrdemCompra::de(d_);
    if (morto() && lote("DATA_ENCERRAMENTO").isNull()) {
        SpeedButton1->setEnabled(false);
        b_LiberaFaturamento->setEnabled(false);
        HabilitaValorComissao(false);
    } else if (lote("data_liberacao_fat").isNull()) {
        SpeedButton1->setEnabled(true);
        liga(b_LiberaFaturamento, true);
        b_LiberaFaturamento->setToolTip(QString::fromUtf8("Libera Ordem de Compra para o Faturamento."));
        // True stands for a lot that can still be released, in step with the tooltip set above;
        // the branch for released lots sets it to false.
        liberado_faturamento = true;
        if (itens) itens->liberaDadosNegociacao(true);
        HabilitaValorComissao(true);
    } else {
        SpeedButton1->setEnabled(false);
        HabilitaValorComissao(false);
        // Here any settlement that is not cancelled counts, open or closed: once the lot is in
        // one, the release can no longer be undone from this button.
        const bool emAcerto =
            d_.MainTable->session()
                .scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO A, KARVO_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE = :L "
                        "AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0",
                        {{"L", lote("ID_LOTE_ABATE")}})
                .toInt() > 0;
        if (emAcerto) {
            b_LiberaFaturamento->setEnabled(false);
        } else {
            liga(b_LiberaFaturamento, true);
            b_LiberaFaturamento->setToolTip(
                QString::fromUtf8("Desfaz Liberação da Ordem de Compra para o Faturamento."));
            liberado_faturamento = false;
            if (itens) itens->liberaDadosNegociacao(false);
        }
    }
}

// The cancel and return buttons: with the daily purchase authority, the one
// that fits the lot's billing state, for a lot with no heads and no prices.
void LotesAbate::AtivaBotoesLote() {
    // Visibility follows the lot's state and enabling also asks for an empty lot, so a user sees
    // the fitting button even when it cannot be used. The price rows are counted only when the lot
    // has no heads.
    const bool alcada = parametro("ATIVA_ALCADA_COMPRA") == 1;
    const bool cancelado = lote("SITUACAO_LOTE_ABATE").toString() == QLatin1String("C");
    btnCancelaLote->setVisible(alcada && !cancelado);
    btnRetornaLote->setVisible(alcada && cancelado);
    const bool vazio =
        num(lote("QUANTIDADE")) == 0 &&
        d_.MainTable->session()
                .scalar("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L",
                        {{"L", lote("ID_LOTE_ABATE")}})
                .toInt() == 0;
    liga(btnCancelaLote, alcada && !cancelado && vazio);
    liga(btnRetornaLote, alcada && cancelado && vazio);
}

void LotesAbate::recarregaPrecos() {
    TQuery* p = d_.Q_LoteAbatePreco;
    // Closing comes first, so a page without a lot ends with no price rows instead of those of the
    // previous lot.
    p->Close();
    if (!d_.Q_LoteAbate->Active() || d_.Q_LoteAbate->IsEmpty()) return;
    const QVariant id = lote("ID_LOTE_ABATE");
    // The advances of the lot's settlements are summed beforehand and handed to the price query;
    // cancelled settlements do not count.
    const QVariant adiantamento = d_.MainTable->session().scalar(
        "SELECT NVL(SUM(AC.VALOR_ADIANTAMENTO), 0) FROM KARVO_PEC.ACERTO AC, KARVO_PEC.ACERTO_LOTE AL "
        "WHERE AL.ID_LOTE_ABATE = :L AND AC.ID_ACERTO = AL.ID_ACERTO AND NVL(AC.CANCELADO, 0) = 0",
        {{"L", id}});
    p->ParamByName("ID_LOTE_ABATE")->setValue(id);
    p->ParamByName("ADIANTAMENTO")->setValue(num(adiantamento));
    p->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(campo("ID_ORDEM_COMPRA_GADO"));
    p->ParamByName("CODIGO_EMPRESA")->setValue(campo("Empresa"));
    // The weight type follows the tab on show and not the order's basis, so both kinds of rows can
    // be looked at.
    p->ParamByName("TIPO_PESO")->setValue(d_.PageControlPrecos->ActivePage() == d_.TabSheetPesoVivo ? "V" : "M");
    // The lists are filled before the rows arrive, so the species columns have their texts when
    // the grid is first drawn.
    carregaListasEspecie();
    p->Open();
}

// The lists depend on the order, so they are read again with each load of prices and given to the
// same columns of both grids. Assigning a list draws nothing by itself, hence the update of the
// viewport.
void LotesAbate::carregaListasEspecie() {
    hostdb::Session& s = d_.MainTable->session();
    const QVariant ordem = campo("ID_ORDEM_COMPRA_GADO");
    const auto pauta = lista(s, sql::lotes::kEspeciesPauta, ordem);
    const auto nota = lista(s, sql::lotes::kEspeciesNota, ordem);
    for (TDBGrid* g : {d_.cxGrid1DBBandedTableView1, d_.DBGridPrecoVivo}) {
        if (TColumn* c = coluna(g, "ESPECIE_PAUTA")) c->PickList = pauta;
        if (TColumn* c = coluna(g, "ID_ESPECIE_GADO_NOTA")) c->PickList = nota;
        g->viewport()->update();
    }
}

// The look-ups of "Clas.", "Tipif." and "Qualid": a live-weight order only.
void LotesAbate::pesquisaPreco(const QString& coluna) {
    TQuery* p = d_.Q_LoteAbatePreco;
    if (!p->Active() || p->IsEmpty()) return;
    const bool tipificacao = coluna == QLatin1String("TIPIFICACAO");
    // On a dead-weight order these columns come from the weighings, so nothing is looked up; the
    // typification button only brings the net weight up to date.
    if (morto()) {
        if (tipificacao) AtualizaPesoLiquido();
        return;
    }
    hostdb::Session& s = d_.MainTable->session();
    // The ids are put into the text of the search, so they are first turned into whole numbers; a
    // Null becomes 0.
    auto inteiro = [](const QVariant& v) { return QString::number(qint64(num(v))); };
    QString pesquisa;
    if (coluna == QLatin1String("CLASSIFICACAO"))
        pesquisa = QString::fromUtf8(sql::lotes::kPesquisaClassificacao)
                       .arg(inteiro(p->FieldByName("ID_ESPECIE")->Value()), inteiro(campo("Empresa")));
    else if (tipificacao)
        pesquisa = QString::fromUtf8(sql::lotes::kPesquisaTipificacao);
    else if (coluna == QLatin1String("DESCRICAO"))
        pesquisa = QString::fromUtf8(sql::lotes::kPesquisaQualidade);
    else
        return;
    const QVariant id = fw::pesquisaGlobal5(&d_, pesquisa, 1, 2, 1);
    if (id.isNull()) return;
    // Editing starts after a choice has been made, so closing the search without one leaves the
    // row as it was.
    if (!emEdicao(p)) p->Edit();
    // Returns the query standing on the chosen record, so the caller reads its columns at once. If
    // the record is gone, Abort ends the look-up before a field is changed.
    auto linha = [&](const char* sql) {
        auto q = s.prepare(QString::fromUtf8(sql));
        q->bind("ID", id);
        q->execute();
        if (!q->next()) Abort();
        return q;
    };
    // A classification belongs to a species, so the row's weighing species changes along with it.
    if (coluna == QLatin1String("CLASSIFICACAO")) {
        auto q = linha("SELECT C.ID_CLASSIFICACAO_PESAGEM, C.DESCRICAO, C.ID_ESPECIE_GADO, E.DESCRICAO "
                       "FROM KARVO_PEC.CLASSIFICACAO_PESAGEM C LEFT JOIN KARVO_PEC.ESPECIE_GADO E "
                       "ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO WHERE C.ID_CLASSIFICACAO_PESAGEM = :ID");
        p->FieldByName("ID_CLASSIFICACAO_PESAGEM")->setValue(q->value(0));
        p->FieldByName("CLASSIFICACAO")->setValue(q->value(1));
        p->FieldByName("ID_ESPECIE")->setValue(q->value(2));
        p->FieldByName("ESPECIE PESAGEM")->setValue(q->value(3));
    } else if (tipificacao) {
        auto q = linha("SELECT ID_TIPIFICACAO_GADO, SUBSTR(DESCRICAO, 1, 3), NVL(DESCONTO, 0), DESCRICAO "
                       "FROM KARVO_PEC.TIPIFICACAO_GADO WHERE ID_TIPIFICACAO_GADO = :ID");
        p->FieldByName("ID_TIPIFICACAO_GADO")->setValue(q->value(0));
        p->FieldByName("TIPIFICACAO")->setValue(q->value(1));
        p->FieldByName("DESCONTO")->setValue(q->value(2));
        // The grid shows the first three letters, and this field, when the query has it, takes the
        // full description.
        if (TField* n = p->FindField("TIPIFICACAO_NORMAL")) n->setValue(q->value(3));
        // The typification's discount counts in the net weight of a live row that has no applied
        // discount, so the weight is worked out again.
        AtualizaPesoLiquido();
    } else {
        auto q = linha("SELECT ID_QUALIDADE_CARCACA, DESCRICAO FROM KARVO_PEC.QUALIDADE_CARCACA "
                       "WHERE ID_QUALIDADE_CARCACA = :ID");
        p->FieldByName("ID_QUALIDADE_CARCACA")->setValue(q->value(0));
        p->FieldByName("DESCRICAO")->setValue(q->value(1));
    }
}

// Runs after each open of the price query. Fields are looked up with FindField, so one that the
// query lacks is passed over.
void LotesAbate::ligaCampos(TDataSet* d) {
    for (const char* f : {"PESO", "TOTAL_GERAL", "DESPESAS", "VALOR_TOTAL_GERAL", "DESCONTO", "DESCONTO_CLASSIFICACAO",
                          "PERCENTUAL_APROVEITAMENTO", "PESO_LIQUIDO", "DESCONTO EFETUADO", "VALOR_DESCONTO_FUNRURAL",
                          "VALOR_BONUS", "VALOR_NEGOCIADO", "UNITARIO_CALCULADO", "DESCONTO_PESO", "VALOR_BASE",
                          "VALOR_BONUS_DESCONTO", "ACRESCIMO_HABILITACAO", "PERCENTUAL_ESPECIE", "PERCENTUAL_TOTAL"})
        if (TField* x = d->FindField(QString::fromUtf8(f))) x->setDisplayFormat("##,###,##0.00");
    if (TField* x = d->FindField("QUANTIDADE")) x->setDisplayFormat("##,###,##0.0");
    // Shows cents and up to eight decimals, so that a finely adjusted unit price is not hidden by
    // rounding.
    if (TField* x = d->FindField("VALOR_UNITARIO")) x->setDisplayFormat("##,########,##0.00######");
    if (TField* x = d->FindField("TOTAL")) x->setDisplayFormat("##,###,##0.0000");
    // The cell validations of an edited row.
    auto quando = [d](const char* campo, std::function<void()> f) {
        if (TField* x = d->FindField(QString::fromUtf8(campo))) x->OnChange = [f](TField*) { f(); };
    };
    quando("QUANTIDADE", [this] {
        // Copying the heads into QUANTIDADE_ACERTO fires that field's own handler. The flag
        // silences it here, and a single recalculation follows once both fields agree.
        if (recalculando_) return;
        recalculando_ = true;
        TQuery* p = d_.Q_LoteAbatePreco;
        recarregaTotais();
        // The limit of heads is taken again from the totals query, which has just been reopened.
        d_.quantidade_inicial = num(Q_TotalLoteAbatePreco->FieldByName("QUANTIDADE_TOTAL")->Value());
        p->FieldByName("QUANTIDADE_ACERTO")->setValue(p->FieldByName("QUANTIDADE")->Value());
        recalculando_ = false;
        recalculaLinha(true);
    });
    for (const char* c : {"PESO", "DESCONTO EFETUADO", "QUANTIDADE_ACERTO"}) quando(c, [this] { recalculaLinha(true); });
    // A new unit price leaves the weight alone, so only the total and the funrural are worked out
    // again.
    quando("VALOR_UNITARIO", [this] { recalculaLinha(false); });
}

// The net weight (optionally), "Total" and "Vlr.Funrural" of the edited row.
void LotesAbate::recalculaLinha(bool peso) {
    // Does nothing outside an edit, nor while a recalculation is under way, because the fields it
    // sets could otherwise call it again.
    TQuery* p = d_.Q_LoteAbatePreco;
    if (recalculando_ || !emEdicao(p)) return;
    recalculando_ = true;
    try {
        // The weight must come first, since the total below is worked out from it.
        if (peso) AtualizaPesoLiquido();
        // Both "A" and "@" mean a price per arroba, which makes totalLinha divide by 15.
        const bool arroba = (textoCompra("UNIDADE_COMPRA") == QLatin1String("A") || textoCompra("UNIDADE_COMPRA") == QLatin1String("@"));
        p->FieldByName("TOTAL")->setValue(totalLinha(num(p->FieldByName("PESO_LIQUIDO")->Value()),
                                                     num(p->FieldByName("VALOR_UNITARIO")->Value()), arroba));
        if (auto* itens = ItensOrdemCompra::de(d_))
            p->FieldByName("VALOR_DESCONTO_FUNRURAL")->setValue(itens->valorDescontoFunrural());
    } catch (...) {
        // The flag must be cleared on a failure too, or later edits of the row would no longer be
        // recalculated.
        recalculando_ = false;
        throw;
    }
    recalculando_ = false;
}

void LotesAbate::AtualizaPesoLiquido() {
    // Sets the net weight of the current row. A live-weight row starts from its own gross weight,
    // a dead-weight row from the weighed carcasses.
    TQuery* p = d_.Q_LoteAbatePreco;
    if (!p->Active() || p->IsEmpty()) return;
    const double aplicado = num(p->FieldByName("DESCONTO EFETUADO")->Value());
    const double descontoPeso = num(p->FieldByName("DESCONTO_PESO")->Value());
    if (!morto()) {
        const double peso = num(p->FieldByName("PESO")->Value());
        const double tip = num(p->FieldByName("DESCONTO")->Value());
        // The applied discount replaces the typification's and is not added to it. For 1000 kg, a
        // typification of 10 % and 20 kg of weight discount, an applied 5 % gives 950 − 20 = 930;
        // with none applied the result is 900 − 20 = 880.
        double liquido = aplicado > 0 ? peso - peso * aplicado / 100 : tip > 0 ? peso - peso * tip / 100 : peso;
        if (emEdicao(p)) p->FieldByName("PESO_LIQUIDO")->setValue(liquido - descontoPeso);
        return;
    }
    if (!emEdicao(p)) return;
    // The weight is asked of the database for the row's classification, typification, quality and
    // settlement heads, so changing the heads changes the weight as well.
    const double carcaca =
        d_.MainTable->session()
            .scalar(QString::fromUtf8(sql::lotes::kPesoCarcaca),
                    {{"ID_LOTE_ABATE", p->FieldByName("ID_LOTE_ABATE")->Value()},
                     {"ID_CLASSIFICACAO_PESAGEM", p->FieldByName("ID_CLASSIFICACAO_PESAGEM")->Value()},
                     {"ID_TIPIFICACAO_GADO", p->FieldByName("ID_TIPIFICACAO_GADO")->Value()},
                     {"ID_QUALIDADE_CARCACA", p->FieldByName("ID_QUALIDADE_CARCACA")->Value()},
                     {"QUANTIDADE", num(p->FieldByName("QUANTIDADE_ACERTO")->Value())}})
            .toDouble();
    const double liquido = aplicado > 0 ? carcaca - carcaca * aplicado / 100 : carcaca;
    p->FieldByName("PESO_LIQUIDO")->setValue(liquido - descontoPeso);
}

void LotesAbate::recarregaTotais() {
    TQuery* t = Q_TotalLoteAbatePreco;
    // Without a lot the query is still opened, with a Null id, so that its fields can be read. The
    // weight type comes from the order's basis here and not from the tab on show.
    t->Close();
    const bool temLote = d_.Q_LoteAbate->Active() && !d_.Q_LoteAbate->IsEmpty();
    t->ParamByName("ID_LOTE_ABATE")->setValue(temLote ? lote("ID_LOTE_ABATE") : QVariant());
    t->ParamByName("TIPO_PESO")->setValue(morto() ? "M" : "V");
    t->Open();
    // The figures are reset first, so an order without lots shows zeros and not the last lot's
    // values.
    totais = {};
    if (temLote) {
        EntradaTotaisLote e;
        e.lote = lote("ID_LOTE_ABATE");
        e.ordem = campo("ID_ORDEM_COMPRA_GADO");
        e.empresa = campo("Empresa");
        e.programaBonus = parametroCompra("PROGRAMA_BONUS") == 1;
        e.participaProgramaBonus = num(campo("PARTICIPA_PROGRAMA_BONUS")) == 1;
        e.habilitadoUe = num(lote("HABILITADO_UE")) == 1;
        // The rate comes from the detail form and is used for the rows' funrural when the
        // settlements bring none.
        e.aliquotaFunrural = d_.v_aliquota_funrural;
        totais = totaisLote(d_.MainTable->session(), e);
    }
    mostraTotais();
}

void LotesAbate::mostraTotais() {
    auto texto = [](double v) { return fw::moneyText(v); };
    // The keys must match the field names given to valor in the constructor, because at() throws
    // for a name that is missing here.
    const std::map<QString, double> v{
        {"TOTAL_GERAL", totais.TOTAL_GERAL},         {"TOTAL_CABECAS", totais.TOTAL_CABECAS},
        {"VALOR_FUNRURAL", totais.VALOR_FUNRURAL},   {"BONUS_FIDELIDADE", totais.BONUS_FIDELIDADE},
        {"BONUS_UE", totais.BONUS_UE},               {"BONUS_QUALIDADE", totais.BONUS_QUALIDADE},
        {"VALOR_LIQUIDO", totais.VALOR_LIQUIDO},     {"PERC_BONUS_FIDELIDADE", totais.PERC_BONUS_FIDELIDADE},
        {"PERC_BONUS_UE", totais.PERC_BONUS_UE},     {"PERC_BONUS_QUALIDADE", totais.PERC_BONUS_QUALIDADE}};
    for (auto& [c, l] : valores_) l->setText(texto(v.at(QString::fromUtf8(c))));
    for (auto& [c, l] : percentuais_) l->setText(texto(v.at(QString::fromUtf8(c))) + " %");
}

// Shows or hides the panel's figures according to the company's parameters and the order, then
// fills them. Labels are found by name, and one that does not exist is passed over.
void LotesAbate::mostra() {
    auto mostraCampo = [this](const char* nome, bool on) {
        if (auto* w = d_.findChild<QWidget*>(QString::fromUtf8(nome))) w->setVisible(on);
    };
    const bool bonus = parametroCompra("PROGRAMA_BONUS") == 1;
    for (const char* n : {"lblBonusFidelidade", "lblValorBonusFidelidade", "lblPercBonusFidelidade", "lblBonusUE",
                          "lblValorBonusUE", "lblPercBonusUE", "lblBonusQualidade", "lblValorBonusQualidade",
                          "lblPercBonusQualidade"})
        mostraCampo(n, bonus);
    if (auto* l = d_.findChild<QLabel*>("lblValorBruto"))
        l->setText(QString::fromUtf8(bonus ? "Valor Bruto" : "Valor Total"));
    // The net value is of interest only when funrural or bonuses can set it apart from the gross
    // value.
    const bool inss = parametro("IMPRIME_INSS") == 1;
    mostraCampo("lblValorLiquido", inss || bonus);
    mostraCampo("lblValorValorLiquido", inss || bonus);
    // The discount figures need the company's setting and an order whose Funrural field is 0 or
    // Null.
    bool funrural = inss && num(campo("Funrural")) == 0;
    for (const char* n : {"lblDesconto", "lblValorDesconto", "lblFunrural"}) mostraCampo(n, funrural);
    if (auto* l = d_.findChild<QLabel*>("lblDesconto")) {
        const QString descricao = d_.Q_Parametros->Active() && !d_.Q_Parametros->IsEmpty()
                                      ? d_.Q_Parametros->FieldByName("DESCRICAO_FUNRURAL")->AsString()
                                      : QString();
        l->setText(descricao.isEmpty() ? QString::fromUtf8("Desconto") : descricao);
    }
    // The rate worked out for the rancher on show.
    lblFunrural->setText(funrural ? fw::moneyText(d_.v_aliquota_funrural) + " %" : QString::fromUtf8("0"));
    // Passes the present state back in, so that only the visibility is brought up to date.
    HabilitaValorComissao(DBEditValorComissao->isEnabled());
    recarregaTotais();
}

// "Altera Preços do Lote".
void LotesAbate::SpeedButton1Click(QObject*) {
    if (!SpeedButton1->isEnabled()) return;
    TQuery* p = d_.Q_LoteAbatePreco;
    // On an order with the live-weight tab, open edits are posted before the rows are loaded
    // again, as the reload closes the query and would lose them. The tab is brought forward first,
    // because the reload takes its weight type from it.
    if (d_.TabSheetPesoVivo->TabVisible()) {
        if (emEdicao(d_.Q_LoteAbate)) d_.Q_LoteAbate->Post();
        if (emEdicao(p)) p->Post();
        d_.PageControlPrecos->setActivePage(d_.TabSheetPesoVivo);
        recarregaPrecos();
    }
    QString usuario;
    const bool ok = purchase::loginOrdemCompra(&d_, &usuario);
    TDBGrid* g = d_.PageControlPrecos->ActivePage() == d_.TabSheetPesoVivo ? d_.DBGridPrecoVivo
                                                                           : d_.cxGrid1DBBandedTableView1;
    if (ok) {
        // This flag puts the page in price-change mode: from now on each scroll applies the column
        // rules again, until desligaAlteracaoPrecos ends it.
        d_.login_alteracao_LoteAbatePreco = true;
        // The right is read for the confirmed user.
        d_.permite_alterar_precos_lote =
            num(BuscaCampo("KARVO_RH.FUNCIONARIO", "permite_alterar_precos_lote", "username", {}, usuario)) == 1;
        // Typing needs both locks open, the grid's here and the column's through editavel.
        g->setReadOnly(false);
        if (p->Active() && !p->IsEmpty()) {
            p->Edit();
            aplicaColunasEntrada();
        }
        // The total is always worked out and is not typed.
        editavel("TOTAL", false);
    } else {
        d_.login_alteracao_LoteAbatePreco = false;
    }
    // Comes after the general rules so that it wins: when live settlements are split by
    // destination, these three columns stay locked.
    if (!morto() && parametroCompra("SEGMENTAR_ACERTO_VIVO_DESTINO") == 1)
        for (const char* c : {"TIPIFICACAO", "QUANTIDADE", "PESO"}) editavel(c, false);
    g->setFocus();
}

// Ends price-change mode and locks both grids and their columns again, so the next change needs a
// new login.
void LotesAbate::desligaAlteracaoPrecos() {
    d_.login_alteracao_LoteAbatePreco = false;
    d_.permite_alterar_precos_lote = false;
    for (TDBGrid* g : {d_.cxGrid1DBBandedTableView1, d_.DBGridPrecoVivo}) {
        for (int i = 0; i < g->Columns.Count(); ++i) g->Columns[i]->setReadOnly(true);
        g->setReadOnly(true);
    }
}

// Sets the column in both grids, whichever is on show; a grid without the column is left as it is.
// Later calls override earlier ones, so the order of the calls in the rule methods matters.
void LotesAbate::editavel(const char* campo, bool on) {
    for (TDBGrid* g : {d_.cxGrid1DBBandedTableView1, d_.DBGridPrecoVivo})
        for (int i = 0; i < g->Columns.Count(); ++i)
            if (g->Columns[i]->FieldName() == QString::fromUtf8(campo)) g->Columns[i]->setReadOnly(!on);
}

// Column rules on entering price-change mode.
void LotesAbate::aplicaColunasEntrada() {
    TQuery* p = d_.Q_LoteAbatePreco;
    // With discount control on, neither the applied discount nor the unit price can be typed.
    const bool semControle = parametroCompra("CONTROLE_DESCONTO") == 0;
    const double cota = parametroCompra("VALIDAR_COTA_OC");
    // When the quota is checked and neither price release nor contracts are in use, there is no
    // way to approve another price, so the unit price stays locked.
    const bool soCota = cota == 1 && parametroCompra("UTILIZA_LIBERACAO_PRECO") == 0 &&
                        parametroCompra("UTILIZA_CONTRATO_MP") == 0;
    const bool direito =
        d_.permite_alterar_precos_lote;
    for (const char* c : {"ESPECIE PESAGEM", "DESCONTO", "PESO_LIQUIDO"}) editavel(c, false);
    for (const char* c : {"ESPECIE_PAUTA", "ID_ESPECIE_GADO_NOTA", "QUANTIDADE_ACERTO", "VALOR_DESCONTO_FUNRURAL"})
        editavel(c, true);
    editavel("DESCONTO EFETUADO", semControle);
    // Used for rows that are not on a dead-weight order. With VALIDAR_COTA_OC at 2 the user's own
    // right is needed as well; otherwise the absence of discount control is enough.
    auto unitarioVivo = [&] {
        if (soCota) return false;
        if (cota == 2) return direito && semControle;
        return semControle;
    };
    if (morto()) {
        for (const char* c : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "PESO"}) editavel(c, false);
        if (direito && semControle) {
            editavel("VALOR_UNITARIO", !soCota);
        } else {
            editavel("VALOR_UNITARIO", false);
            // The right is dropped for the rest of the session of changes, so
            // aplicaColunasMovimento keeps the price locked on the rows visited next.
            d_.permite_alterar_precos_lote = false;
        }
    } else if (p->FieldByName("TIPO_PESO")->AsString() == QLatin1String("V")) {
        // Remembers the row's heads before any typing; BeforePost takes them out of the lot's sum
        // when it checks the limit.
        d_.quantidade_anterior = num(p->FieldByName("QUANTIDADE_ACERTO")->Value());
        editavel("VALOR_UNITARIO", unitarioVivo());
        // When the weighing is done by receipt item, the weight is not typed here.
        const bool pesagemItem = parametro("PESAGEM_ITEM_RECEBIMENTO") == 0;
        editavel("PESO", pesagemItem);
        editavel("QUANTIDADE", pesagemItem);
        // A row tied to a condemnation keeps its classification, heads and discount as they are.
        if (!p->FieldByName("ID_LOTE_ABATE_PRECO_CONDENACAO")->IsNull()) {
            for (const char* c : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "DESCONTO EFETUADO",
                                  "QUANTIDADE_ACERTO"})
                editavel(c, false);
        } else {
            for (const char* c : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE"}) editavel(c, true);
            editavel("DESCONTO EFETUADO", semControle);
            editavel("QUANTIDADE_ACERTO", true);
        }
    } else {
        editavel("VALOR_UNITARIO", unitarioVivo());
        d_.quantidade_anterior = num(p->FieldByName("QUANTIDADE_ACERTO")->Value());
        for (const char* c : {"PESO", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE"}) editavel(c, false);
    }
}

// Column rules on moving between rows in price-change mode.
void LotesAbate::aplicaColunasMovimento() {
    // Locks are set for all rows first and then opened by kind of row, so nothing carries over
    // from the row just left.
    TQuery* p = d_.Q_LoteAbatePreco;
    const bool semControle = parametroCompra("CONTROLE_DESCONTO") == 0;
    const double cota = parametroCompra("VALIDAR_COTA_OC");
    const bool soCota = cota == 1 && parametroCompra("UTILIZA_LIBERACAO_PRECO") == 0 &&
                        parametroCompra("UTILIZA_CONTRATO_MP") == 0;
    // Uses the release date held in the lot's row; BeforePost asks the database again before
    // anything is written.
    const bool liberado = !lote("data_liberacao_fat").isNull();
    for (const char* c : {"ESPECIE PESAGEM", "DESCONTO", "ESPECIE_PAUTA", "PESO_LIQUIDO"}) editavel(c, false);
    editavel("ID_ESPECIE_GADO_NOTA", !liberado);
    editavel("ESPECIE_PAUTA", !liberado);
    editavel("DESCONTO EFETUADO", semControle);
    editavel("QUANTIDADE_ACERTO", true);
    editavel("VALOR_DESCONTO_FUNRURAL", true);
    for (const char* c : {"VALOR_UNITARIO", "PESO", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE"})
        editavel(c, false);
    // With VALIDAR_COTA_OC at 2 the price is locked on every row reached by moving, whatever the
    // user's right.
    const bool unitarioVivo = !(soCota || cota == 2) && semControle;
    if (morto()) {
        editavel("VALOR_UNITARIO", d_.permite_alterar_precos_lote && !soCota && cota != 2);
    } else if (p->FieldByName("TIPO_PESO")->AsString() == QLatin1String("V")) {
        editavel("VALOR_UNITARIO", unitarioVivo);
        for (const char* c : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "ID_ESPECIE_GADO_NOTA",
                              "ESPECIE_PAUTA"})
            editavel(c, true);
        const bool pesagemItem = parametro("PESAGEM_ITEM_RECEBIMENTO") == 0;
        editavel("PESO", pesagemItem);
        editavel("QUANTIDADE", pesagemItem);
        if (!p->FieldByName("ID_LOTE_ABATE_PRECO_CONDENACAO")->IsNull())
            for (const char* c : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE", "DESCONTO EFETUADO",
                                  "QUANTIDADE_ACERTO"})
                editavel(c, false);
    } else {
        editavel("VALOR_UNITARIO", unitarioVivo);
        editavel("ID_ESPECIE_GADO_NOTA", true);
    }
    // The total and the split by destination come last, so that none of the rules above can open
    // these columns.
    editavel("TOTAL", false);
    if (!morto() && parametroCompra("SEGMENTAR_ACERTO_VIVO_DESTINO") == 1)
        for (const char* c : {"TIPIFICACAO", "QUANTIDADE", "PESO"}) editavel(c, false);
}

// Runs on each move between price rows. The heads are noted even outside price-change mode, while
// the column rules wait for the login.
void LotesAbate::Q_LoteAbatePrecoAfterScroll(TDataSet* d) {
    if (!d->Active() || d->IsEmpty()) return;
    d_.quantidade_anterior = num(d->FieldByName("QUANTIDADE_ACERTO")->Value());
    if (d_.login_alteracao_LoteAbatePreco) aplicaColunasMovimento();
}

// Saving a price row: the checks before it is written.
void LotesAbate::Q_LoteAbatePrecoBeforePost(TDataSet* d) {
    hostdb::Session& s = d_.MainTable->session();
    // Both members are cleared at the start, so a decision made for an earlier row cannot reach
    // AfterPost with this one.
    marcarItens_ = false;
    motivo_ = QVariant();
    // 1. A lot released meanwhile is never written from here.
    if (loteLiberadoFaturamento(s, d->FieldByName("ID_LOTE_ABATE")->Value())) {
        MessageDlg(QString::fromUtf8("Atenção! Não é possivel alterar as informações pois o lote ja foi liberado para o "
                                     "Faturamento. Por favor, verifique."),
                   mtError, mbOK);
        // The edit is thrown away before the abort, as a released lot could not be saved on a
        // second try either.
        d->Cancel();
        Abort();
    }
    auto f = [d](const char* c) { return d->FieldByName(QString::fromUtf8(c)); };
    // A live-weight row's net weight, then the row's total.
    if (!morto())
        f("PESO_LIQUIDO")->setValue(pesoLiquidoVivo(num(f("PESO")->Value()), num(f("DESCONTO EFETUADO")->Value()),
                                                    num(f("PERCENTUAL_APROVEITAMENTO")->Value()),
                                                    num(f("DESCONTO_PESO")->Value())));
    const bool arroba = (textoCompra("UNIDADE_COMPRA") == QLatin1String("A") || textoCompra("UNIDADE_COMPRA") == QLatin1String("@"));
    recalculando_ = true;
    f("TOTAL")->setValue(totalLinha(num(f("PESO_LIQUIDO")->Value()), num(f("VALOR_UNITARIO")->Value()), arroba));
    recalculando_ = false;
    // The lot's sums and totals.
    recarregaTotais();
    // The items' price status, where the company checks its quota.
    if (!d->Modified() || parametroCompra("VALIDAR_COTA_OC") == 2) return;
    // A row without changes, or a company with VALIDAR_COTA_OC at 2, has already left the method,
    // so the rules from here on do not apply to them.
    const bool contrato = num(campo("ID_CONTRATO_MP")) > 0;
    auto inteiro = [](const QVariant& v) { return v.isNull() ? 0 : int(v.toDouble()); };
    // Old and new species are compared as whole numbers with Null as 0, so filling a Null with 0
    // does not count as a change.
    const bool mudouNota = inteiro(f("ID_ESPECIE_GADO_NOTA")->OldValue()) != inteiro(f("ID_ESPECIE_GADO_NOTA")->Value());
    const bool mudouPauta = inteiro(f("ESPECIE_PAUTA")->OldValue()) != inteiro(f("ESPECIE_PAUTA")->Value());
    // Another species means another price: it is read from the order's item for that species, with
    // the note species used before the price-list one. An order under contract keeps its prices.
    if (!contrato && (mudouNota || mudouPauta)) {
        const QVariant especie =
            f("ID_ESPECIE_GADO_NOTA")->IsNull() ? f("ESPECIE_PAUTA")->Value() : f("ID_ESPECIE_GADO_NOTA")->Value();
        const QVariant preco = s.scalar(
            "SELECT MIN(VALOR_ARROBA) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O "
            "AND ID_ESPECIE_GADO = :E",
            {{"O", campo("ID_ORDEM_COMPRA_GADO")}, {"E", especie}});
        if (!preco.isNull()) {
            f("VALOR_UNITARIO_ORIGINAL")->setValue(preco);
            const double calculado = unitarioCalculado(num(preco), num(f("DESCONTO")->Value()),
                                                       f("TIPO_BONUS")->AsString(), num(f("VALOR_BONUS")->Value()));
            f("UNITARIO_CALCULADO")->setValue(calculado);
            // Only an empty price is filled in; one that was already typed stays.
            if (mudouNota && num(f("VALOR_UNITARIO")->Value()) == 0) f("VALOR_UNITARIO")->setValue(calculado);
        }
    }
    // 5.2 The price-release check: the items wait for a release, written
    // with the row.
    const double cota = parametroCompra("VALIDAR_COTA_OC");
    if ((cota == 1 && (parametroCompra("UTILIZA_LIBERACAO_PRECO") == 1 || textoCompra("VALIDAR_COTA_METODO") == QLatin1String("F"))) ||
        parametroCompra("UTILIZA_CONTRATO_MP") > 0) {
        const bool semLiberacao =
            s.scalar("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE_PRECO_LIBERADO WHERE ID_LOTE_ABATE_PRECO = :P",
                     {{"P", f("ID_LOTE_ABATE_PRECO")->Value()}})
                .toInt() == 0;
        // A price above the calculated one needs a release. With 199 calculated, 199.50 marks the
        // items and 199 does not; the 1e-9 absorbs noise from the arithmetic.
        if (num(f("VALOR_UNITARIO")->Value()) > num(f("UNITARIO_CALCULADO")->Value()) + 1e-9 && semLiberacao)
            marcarItens_ = true;
    }
    // 5.3 The settlement heads may not exceed the lot's.
    const double somaAcerto = num(Q_TotalLoteAbatePreco->FieldByName("QUANTIDADE")->Value());
    // The stored sum still holds this row's former heads, so they are taken out and the new ones
    // put in. With 20 heads allowed and stored, changing a row from 8 to 10 gives 20 − 8 + 10 = 22
    // and is refused.
    if (somaAcerto - d_.quantidade_anterior + num(f("QUANTIDADE_ACERTO")->Value()) > d_.quantidade_inicial + 1e-9) {
        // The row will not be written, so the items must not be marked on its behalf.
        marcarItens_ = false;
        recusa(QString::fromUtf8("Quantidade maior que a permitida! "));
    }
    // 5.4 A changed unit price needs its reason.
    const bool mudouUnitario = num(f("VALOR_UNITARIO")->OldValue()) != num(f("VALOR_UNITARIO")->Value());
    // The reason is asked for on any order under contract, and on a dead-weight order when the
    // company's parameter says so.
    if (mudouUnitario && (contrato || (morto() && parametro("UTILIZA_MOTIVO_RECLASSIFICACAO") == 1))) {
        auto* j = TForm::Create<TF_OrdemCompraDetalheJustificativa>(&d_);
        bool ok = false;
        try {
            ok = j->ShowModal() == mrOk;
            // The reason's id is kept for AfterPost, which writes it with its own UPDATE, while
            // its text travels in the row itself.
            motivo_ = j->motivo;
            if (ok) f("JUSTIFICATIVA_ALTERACAO_VALOR")->setValue(j->descricaoMotivo);
        } catch (...) {
            j->Free();
            throw;
        }
        // The form is freed before the result is tested, because recusa leaves by an exception.
        j->Free();
        if (!ok) {
            marcarItens_ = false;
            recusa(QString::fromUtf8("Para alterar o Valor unitário, é necessário informar a Justificativa! "), mtError);
        }
    }
}

// The row, the items' awaited release and the reason, in one transaction.
void LotesAbate::Q_LoteAbatePrecoAfterPost(TDataSet*) {
    TQuery* p = d_.Q_LoteAbatePreco;
    hostdb::Session& s = d_.MainTable->session();
    // Only the code that opened the transaction commits it or rolls it back; inside a caller's
    // transaction an error is passed on.
    const bool propria = !s.inTransaction();
    s.begin();
    try {
        // All items of the order are set to 'A', not just the one of this row's species.
        if (marcarItens_)
            s.execute("UPDATE KARVO_PEC.ITEM_ORDEM_COMPRA_GADO SET SITUACAO = 'A' WHERE ID_ORDEM_COMPRA_GADO = :O",
                      {{"O", campo("ID_ORDEM_COMPRA_GADO")}});
        if (!motivo_.isNull())
            s.execute("UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET ID_MOTIVO_RECLASSIFICACAO = :M WHERE ID_LOTE_ABATE_PRECO = :P",
                      {{"M", motivo_}, {"P", p->FieldByName("ID_LOTE_ABATE_PRECO")->Value()}});
        // Sends the cached row through OnUpdateRecord, inside the same transaction as the two
        // updates above.
        p->ApplyUpdates();
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        // The cached change is dropped with the rollback, so the grid does not go on showing a
        // price that was not stored.
        p->CancelUpdates();
        marcarItens_ = false;
        throw;
    }
    // The cache is cleared after the database work has succeeded.
    p->CommitUpdates();
    if (marcarItens_) {
        // The flag is reset before the detail is activated again, so that a post set off on the
        // way does not find it still on. The new item status is what makes the refresh necessary.
        marcarItens_ = false;
        d_.AtivaQuery();
    }
    recarregaTotais();
}

// Writes the lot at once and refreshes the totals, which depend on its EU flag.
void LotesAbate::Q_LoteAbateAfterPost(TDataSet*) {
    TQuery* l = d_.Q_LoteAbate;
    l->ApplyUpdates();
    l->CommitUpdates();
    recarregaTotais();
    const QString situacao = campo("Situação").toString();
    // Orders in the states PE and CA do not have their balance worked out again. The block ends
    // with its own COMMIT, which closes whatever the session still has open, so this handler
    // should not be reached inside a longer transaction.
    if (parametro("ATIVA_ALCADA_COMPRA") == 1 && situacao != "PE" && situacao != "CA")
        d_.MainTable->session().execute(
            "BEGIN KARVO_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC(:codigo_empresa, :id_ordem_compra_gado); "
            "COMMIT; END;",
            {{"codigo_empresa", campo("Empresa")}, {"id_ordem_compra_gado", campo("ID_ORDEM_COMPRA_GADO")}});
}

// "Alterar Classificação".
void LotesAbate::SpeedButton4Click(QObject*) {
    // Open edits are saved first, because the reclassification works on stored rows and the lots
    // are read again afterwards.
    if (emEdicao(d_.Q_LoteAbate)) d_.Q_LoteAbate->Post();
    if (emEdicao(d_.Q_LoteAbatePreco)) d_.Q_LoteAbatePreco->Post();
    // The settlement's release is checked before the dialog is created, so there is nothing to
    // free when it refuses.
    if (num(campo("liberado_para_acerto")) == 1) recusa(QString::fromUtf8("Atenção! Acerto liberado!"), mtError);
    if (!d_.Q_LoteAbate->Active() || d_.Q_LoteAbate->IsEmpty()) return;
    const QVariant id = lote("ID_LOTE_ABATE");
    auto* r = TForm::Create<TF_ReclassificacaoPesagens>(&d_);
    r->id_lote_abate = id;
    try {
        r->ShowModal();
    } catch (...) {
        r->Free();
        throw;
    }
    r->Free();
    // The dialog may have changed the lot's rows, so they are read again. Reopening does not keep
    // the place, hence the id saved before the dialog and the Locate.
    d_.Q_LoteAbate->Close();
    d_.Q_LoteAbate->Open();
    d_.Q_LoteAbate->Locate("ID_LOTE_ABATE", id);
    // Called directly so that prices, buttons and totals are refreshed even when Locate had no
    // need to move.
    cxGrid2DBTableView1FocusedRecordChanged();
}

// The generator's button: pending edits saved, the dialog on the focused
// lot, then the prices and buttons again.
void LotesAbate::SpeedButton2Click(QObject*) {
    if (emEdicao(d_.Q_LoteAbate)) d_.Q_LoteAbate->Post();
    if (emEdicao(d_.Q_LoteAbatePreco)) d_.Q_LoteAbatePreco->Post();
    // Without a lot there is nothing to generate for, and the id below could not be read.
    if (!d_.Q_LoteAbate->Active() || d_.Q_LoteAbate->IsEmpty()) return;
    const QVariant id = lote("ID_LOTE_ABATE");
    auto* g = TForm::Create<TF_GeraPesagemCarcaca>(&d_);
    try {
        g->ShowModal();
    } catch (...) {
        g->Free();
        // The lots are read again after a failure too, since part of the work may already be
        // stored; the error is then passed on.
        d_.Q_LoteAbate->Close();
        d_.Q_LoteAbate->Open();
        d_.Q_LoteAbate->Locate("ID_LOTE_ABATE", id);
        throw;
    }
    g->Free();
    d_.Q_LoteAbate->Close();
    d_.Q_LoteAbate->Open();
    d_.Q_LoteAbate->Locate("ID_LOTE_ABATE", id);
    cxGrid2DBTableView1FocusedRecordChanged();
}

// "Visualizar Tudo": the billing login shows or hides the generator.
void LotesAbate::Visualizar1Click(QObject*) {
    // Each successful login switches the button between shown and hidden; a refused one changes
    // nothing.
    if (loginFaturamento(&d_)) SpeedButton2->setVisible(!SpeedButton2->isVisible());
}

// Tells whether a first lot may be entered for the order; it creates none itself. An order already
// received or one that already has a lot is refused with a message that points to the other
// program. The receipt is tested first, so its message is the one shown when both apply.
bool LotesAbate::LancarLoteAbatePreco(double idOrdemCompra) {
    hostdb::Session& s = d_.MainTable->session();
    const QString programa = QString::fromUtf8("\"Altera Escala do Abate\"");
    if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.ITEM_RECEBIMENTO_GADO I, KARVO_PEC.RECEBIMENTO_GADO R "
                 "WHERE R.ID_ORDEM_COMPRA_GADO = :O AND I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO",
                 {{"O", idOrdemCompra}})
            .toInt() > 0) {
        Application.MessageBox(QString::fromUtf8("Esta Ordem de Compra já foi recebida.") + QChar(13) +
                       QString::fromUtf8("Caso deseje incluir um novo lote, faça através do programa ") + programa,
                   QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
        return false;
    }
    if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", idOrdemCompra}})
            .toInt() > 0) {
        Application.MessageBox(QString::fromUtf8("Já existe um Lote Abate lançado para esta Ordem de Compra") + QChar(13) +
                       QString::fromUtf8("Caso deseje incluir um novo lote, somente será possível após o Recebimento do "
                                         "Gado, através do programa ") +
                       programa,
                   QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
        return false;
    }
    return true;
}

// The namespace is needed: inside the class the bare name means this member, which takes no
// arguments.
double LotesAbate::pesoAbateArroba() { return purchase::pesoAbateArroba(d_.MainTable->session(), campo("ID_ORDEM_COMPRA_GADO")); }

}  // namespace purchase
