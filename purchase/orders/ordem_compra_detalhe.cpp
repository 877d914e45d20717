/*
 * Builds the order editing window and keeps its controls in step with the order's state, the
 * user's rights and the company's parameters. The constructor creates controls, queries and grids
 * without an order; on show, the form attaches MainTable, opens the parameters and the order's
 * rows, and settles what may be edited. Button rules are gathered into one input, decided without
 * widgets and then applied, with the approval and settled-lot locks laid on top. Lot price
 * generation is on in the database session while the window is open, and closing also checks
 * weights and change approvals.
 */
#include "purchase/orders/ordem_compra_detalhe.h"

#include "entry_notes/settlements/acerto.h"
#include "entry_notes/settlements/r_adiantamento_recibo.h"

#include "purchase/orders/advances/adiantamentos_ordem.h"
#include "purchase/orders/bank_accounts/contas_bancarias_ordem.h"
#include "purchase/orders/discounts/descontos_ordem_compra.h"
#include "purchase/orders/header/cabecalho_ordem_compra.h"
#include "purchase/orders/items/item_preco.h"
#include "purchase/orders/items/itens_ordem_compra.h"
#include "purchase/orders/items/negociacao_ordem_compra.h"
#include "purchase/orders/live_weight/negociacao_peso_vivo.h"
#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/waybills/print/romaneio_ordem.h"
#include "purchase/orders/lots/lotes_abate_sql.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe_sql.h"
#include "purchase/orders/monitoring/monitoramento_ordem.h"
#include "purchase/orders/payments/formas_pagamento_ordem.h"
#include "purchase/orders/contracts/precos_contratuais.h"
#include "purchase/orders/receiving/propriedade_recebimento.h"
#include "purchase/orders/receiving/vinculo_recebimento.h"
#include "purchase/orders/release/liberacao_lote.h"
#include "purchase/orders/states/estados_ordem_compra.h"

#include "framework/forms/control_switching.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QVBoxLayout>

#include <array>
#include <cmath>

// Global handle to the detail. The destructor clears it only when it still points at the object
// being destroyed, so a second instance does not lose its handle.
TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe = nullptr;

namespace {

// NULL becomes 0, so a test such as num(x) > 0 or num(x) == 1 also covers an unset column. Where
// NULL and 0 mean different things, test the QVariant itself.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Cents, halves away from zero, as the list's total is rounded.
double arredonda(double v) { return std::round(v * 100.0 + (v >= 0 ? 1e-9 : -1e-9)) / 100.0; }

// Creates the query with its text but leaves it closed. The owner deletes it, and the parameters
// are filled later, mostly by abre.
TQuery* query(QObject* owner, const char* name, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

// The query must already exist, because it is attached here; it may still be closed. The grid is
// read-only, so changes to these rows have to go through the buttons and their dialogs. The data
// source belongs to the parent widget and needs no member.
TDBGrid* grade(QWidget* parent, QBoxLayout* box, const char* name, TQuery* q, std::span<const fw::GridColumn> cols) {
    auto* ds = new TDataSource(parent);
    ds->setDataSet(q);
    auto* g = new TDBGrid(parent);
    g->setObjectName(name);
    g->setReadOnly(true);
    g->setDataSource(ds);
    fw::addColumns(g, cols);
    box->addWidget(g, 1);
    return g;
}

// Installs the layout on the widget, so call it once for each widget: Qt refuses a second layout
// on a widget that already has one.
QVBoxLayout* caixa(QWidget* w) {
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(2);
    return v;
}

// Each entry gives the field name, the title and the width. The field name must match a column of
// the query's SELECT, accents and spaces included. FormShow later looks up ALIQUOTA_COMISSAO by
// this name to show or hide it, so a renamed column has to change there too.
constexpr fw::GridColumn kColunasItens[] = {
    {"Código", {"Código"}, 50},
    {"Espécie do Gado", {"Espécie do Gado"}, 180},
    {"Quantidade", {"Quantidade"}, 80},
    {"Média de Peso", {"Média de Peso"}, 90},
    {"Valor Pauta", {"Valor Pauta"}, 90},
    {"Valor Arroba", {"Valor Unitário"}, 90},
    {"DESCRICAO_SITUACAO", {"Situação Preço"}, 150},
    {"ALIQUOTA_COMISSAO", {"Comissão (%)"}, 80},
};
constexpr fw::GridColumn kColunasFormas[] = {
    {"Código", {"Código"}, 50},
    {"Descrição", {"Descrição"}, 180},
    {"DESCRICAO_FORMA_PAGAMENTO", {"Forma"}, 70},
    {"Data", {"Data"}, 80},
    {"Percentual", {"Percentual"}, 70},
    {"VALOR_PARCELA", {"Valor Parcela"}, 100},
    {"CAIXA_DISPONIVEL", {"Caixa Disponível"}, 100},
    {"STATUS_CX", {"Status"}, 70},
};
// ESPECIE starts at 154 wide. FormShow cuts it to 54 when the bonus programme shows HABILITADO_UE
// and sets 154 again when it does not, so a new width belongs in both places.
constexpr fw::GridColumn kColunasLotes[] = {
    {"NUMERO_LOTE", {"Lote"}, 45},
    {"SEQUENCIA", {"Seq."}, 40},
    {"DATA", {"Data"}, 80},
    {"CURRAL", {"Curral"}, 70},
    {"ESPECIE", {"Espécie"}, 154},
    {"PECUARISTA", {"Pecuarista"}, 180},
    {"PROCEDENCIA", {"Procedência"}, 150},
    {"QUANTIDADE", {"Qtde"}, 50},
    {"QUANTIDADE_PREVISTA", {"Qtde Prevista"}, 80},
    {"SITUACAO_LOTE_GRID", {"Situação"}, 70},
    {"data_liberacao_fat", {"Liberação Fat."}, 90},
    {"HABILITADO_UE", {"Habilitado União Européia"}, 70},
};
// This set and the live-weight set below are shown by two grids over the same query,
// Q_LoteAbatePreco. Only one weight kind is loaded at a time, so a field used in either set must
// come from that one SELECT.
constexpr fw::GridColumn kColunasPrecos[] = {
    {"ESPECIE PESAGEM", {"Espécie"}, 110},
    {"CLASSIFICACAO", {"Clas."}, 90},
    {"TIPIFICACAO", {"Tipif."}, 45},
    {"DESCONTO", {"Desc(%)"}, 55},
    {"DESCRICAO", {"Qualid"}, 80},
    {"QUANTIDADE", {"Qtde"}, 50},
    {"PESO", {"Peso Bruto"}, 80},
    {"DESCONTO EFETUADO", {"Desc(%)"}, 55},
    {"PESO_LIQUIDO", {"Peso Líq.(Kg)"}, 85},
    {"QUANTIDADE_ACERTO", {"Qtde"}, 50},
    {"DESC_ESPECIE_PAUTA", {"Espécie Pauta"}, 100},
    {"ESPECIE_NOTA", {"Espécie Nota"}, 100},
    {"VALOR_UNITARIO", {"Unit. Ajustado"}, 90},
    {"TOTAL", {"Total"}, 100},
    {"VALOR_DESCONTO_FUNRURAL", {"Vlr.Funrural"}, 80},
};
constexpr fw::GridColumn kColunasPrecosVivo[] = {
    {"ESPECIE PESAGEM", {"Espécie"}, 110},
    {"CLASSIFICACAO", {"Clas."}, 90},
    {"TIPIFICACAO", {"Tipif."}, 45},
    {"QUANTIDADE", {"Qtde"}, 50},
    {"PESO", {"Peso Bruto"}, 80},
    {"DESCONTO_PESO", {"Desc(Kg)"}, 60},
    {"DESCONTO EFETUADO", {"Desc(%)"}, 55},
    {"PERCENTUAL_APROVEITAMENTO", {"Aprov.(%)"}, 60},
    {"PESO_LIQUIDO", {"Peso Líq.(Kg)"}, 85},
    {"QUANTIDADE_ACERTO", {"Qtde"}, 50},
    {"ESPECIE_NOTA", {"Espécie Nota"}, 100},
    {"VALOR_UNITARIO", {"Unit. Ajustado"}, 90},
    {"TOTAL", {"Total"}, 100},
};
constexpr fw::GridColumn kColunasAdiantamentos[] = {
    {"Data Pagamento", {"Data Pagamento"}, 90}, {"Valor", {"Valor"}, 90},
    {"Tipo", {"Tipo"}, 80},           {"Favorecido", {"Favorecido"}, 160},
    {"Banco", {"Banco"}, 50},         {"Nome Banco", {"Nome Banco"}, 140},
    {"Agência", {"Agência"}, 60},     {"Conta Corrente", {"Conta Corrente"}, 90},
    {"Deduzir", {"Deduzir"}, 50},
};
constexpr fw::GridColumn kColunasRecebimentos[] = {
    {"Número", {"Número"}, 60},           {"Data", {"Data"}, 80},
    {"Procedência", {"Procedência"}, 220}, {"Transportadora", {"Transportadora"}, 160},
    {"Placa", {"Placa"}, 70},             {"Conferente", {"Conferente"}, 120},
    {"Quantidade", {"Quantidade"}, 70},
};
constexpr fw::GridColumn kColunasGuias[] = {
    {"NOTA_ENTRADA", {"Nota"}, 60},  {"CODIGO_ENTIDADE", {"Pecuarista"}, 60}, {"NOME", {"Nome"}, 160},
    {"UF", {"UF"}, 30},              {"CFOP", {"CFOP"}, 50},                  {"VALOR_ICMS", {"ICMS"}, 80},
    {"NUMERO_GUIA", {"Guia"}, 90},   {"VALOR_PAGAMENTO", {"Pagamento"}, 80}, {"FRETE", {"Frete"}, 70},
    {"ICMS_PAUTA", {"ICMS Pauta"}, 80}, {"TAXA", {"Taxa"}, 60},           {"APROVEITAMENTO", {"Aproveitamento"}, 90},
};
constexpr fw::GridColumn kColunasPrecosNegociados[] = {
    {"ID_ESPECIE_GADO", {"Espécie"}, 60}, {"DESCRICAO", {"Descrição"}, 160}, {"UNIDADE_COMPRA", {"Unidade"}, 60},
    {"VALOR_TABELA", {"Tabela"}, 90},     {"VALOR_MARGEM_NEGOCIACAO", {"Tolerância"}, 90},
    {"VALOR_NEGOCIADO", {"Negociado"}, 90},
};

}  // namespace

// The order of the steps matters. The queries are created before the grids that attach to them,
// and the helper objects come last, since they receive the form and may use its controls and
// queries at once. Nothing here reads the order: MainTable is attached in FormShow.
TF_OrdemCompraDetalhe::TF_OrdemCompraDetalhe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_OrdemCompraDetalhe");
    setCaption(QString::fromUtf8("Detalhe das Ordens de Compra de Matéria Prima"));
    // Left without a dataset here. The bound controls below all point to this source, so attaching
    // MainTable once in FormShow connects every one of them.
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");

    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* v = caixa(body);
    auto* bar = new TToolBar(body);
    bar->setObjectName("ToolBarSituacao");
    // Fills the member through the reference and starts the button disabled. A button thus stays
    // off until a rule turns it on, and aplicaBotoes does that only for buttons that have a click
    // handler.
    auto botao = [&](TSpeedButton*& b, TToolBar* barra, const char* name, const char* caption,
                     QStyle::StandardPixmap glifo = QStyle::SP_DialogApplyButton) {
        b = fw::speedButton(barra, name, QString::fromUtf8(caption), glifo);
        b->setEnabled(false);
    };
    botao(SpeedButton25, bar, "SpeedButton25", "&Fechar", QStyle::SP_DialogApplyButton);
    botao(SpeedButton28, bar, "SpeedButton28", "&Cancelar", QStyle::SP_DialogCancelButton);
    botao(SpeedButton38, bar, "SpeedButton38", "A&provar", QStyle::SP_DialogYesButton);
    botao(btnModificar, bar, "btnModificar", "&Modificar", QStyle::SP_FileDialogContentsView);
    botao(btnAcerto, bar, "btnAcerto", "Acerto", QStyle::SP_FileDialogDetailedView);
    botao(btnLiberarAcerto, bar, "btnLiberarAcerto", "Liberar Acerto", QStyle::SP_ArrowForward);
    btnAcerto->OnClick = [this](QObject*) {
        // The settlements read the lots as stored.
        purchase::gravaLotesPendentes(*this);
        AbreAcertosOrdemCompra(this, campo("ID_ORDEM_COMPRA_GADO"));
    };
    v->addWidget(bar);

    // Stores the new control in the caller's pointer and also returns it, so that one expression
    // can create the edit, keep it in a member and place it in a layout.
    auto edit = [&](QWidget* parent, TDBEdit*& e, const char* name, const char* field, bool somenteLeitura = false) {
        e = new TDBEdit(parent);
        e->setObjectName(name);
        e->setDataSource(DS_MainTable);
        e->setDataField(QString::fromUtf8(field));
        if (somenteLeitura) e->setReadOnly(true);
        return e;
    };
    auto rotulo = [&](QWidget* parent, const char* name, const char* caption) {
        return fw::label(parent, name, caption);
    };

    // Header: people, ranch and destination.
    Panel25 = new TPanel(body);
    Panel25->setObjectName("Panel25");
    auto* h = new QGridLayout(Panel25);
    h->setContentsMargins(6, 4, 6, 4);
    h->setVerticalSpacing(2);
    int linha = 0;
    // Each pair takes three grid columns: label, code and name. Pair 0 uses columns 0, 1 and 2,
    // pair 1 uses 3, 4 and 5, which is why the stretch further down goes to columns 2 and 5. The
    // second pair of a row passes linha++ to move on to the next row.
    auto par = [&](int row, int col, const char* lab, const char* caption, TDBEdit* codigo, TDBEdit* nome) {
        h->addWidget(rotulo(Panel25, lab, caption), row, col * 3);
        h->addWidget(codigo, row, col * 3 + 1);
        if (nome) h->addWidget(nome, row, col * 3 + 2);
    };
    par(linha, 0, "Label1", "Número", edit(Panel25, DBEditNumero, "DBEditNumero", "Número Ordem Compra", true),
        edit(Panel25, DBEditSituacao, "DBEditSituacao", "Descrição Situação", true));
    par(linha++, 1, "Label2", "Data", edit(Panel25, DBEditData, "DBEditData", "Data", true), nullptr);
    par(linha, 0, "Label3", "Assessor", edit(Panel25, DBEditAssessor, "DBEditAssessor", "Código Assessor"),
        edit(Panel25, DBEditNomeAssessor, "DBEditNomeAssessor", "Assessor Pecuário", true));
    par(linha++, 1, "Label4", "Pecuarista", edit(Panel25, DBEditPecuarista, "DBEditPecuarista", "Código Pecuarista"),
        edit(Panel25, DBEditNomePecuarista, "DBEditNomePecuarista", "Pecuarista", true));
    par(linha, 0, "Label5", "Propriedade", edit(Panel25, DBEditPropriedade, "DBEditPropriedade", "ID_PROPRIEDADE_RURAL"),
        nullptr);
    // The registry label shares the row with the ranch. The ranch pair has no name control, so
    // column 2 is free for the label, and the number spans columns 3 to 5.
    lblCAR = rotulo(Panel25, "lblCAR", "CAR");
    h->addWidget(lblCAR, linha, 2, Qt::AlignRight);
    h->addWidget(edit(Panel25, DBEditCAR, "DBEditCAR", "NUMERO_CAR", true), linha, 3, 1, 3);
    ++linha;
    par(linha, 0, "Label6", "Resp. Abate",
        edit(Panel25, DBEditResponsavel, "DBEditResponsavel", "ID_ENTIDADE_RESPONSAVEL_ABATE"), nullptr);
    par(linha++, 1, "Label7", "Procedência", edit(Panel25, DBEditDestino, "DBEditDestino", "ID_DESTINO_ABATE"),
        nullptr);
    lblValidadeOc = rotulo(Panel25, "lblValidadeOc", "Validade");
    h->addWidget(lblValidadeOc, linha, 0);
    h->addWidget(edit(Panel25, DBTextValidade, "DBTextValidade", "DATA_VALIDADE", true), linha, 1);
    lblValidadeOc->setVisible(false);
    DBTextValidade->setVisible(false);
    // Created hidden, like the validity fields above; FormShow decides by configuration and by the
    // order whether they appear.
    pnlOrdemRecebimento = new TPanel(Panel25);
    pnlOrdemRecebimento->setObjectName("pnlOrdemRecebimento");
    pnlOrdemRecebimento->setVisible(false);
    h->addWidget(pnlOrdemRecebimento, linha, 3, 1, 3);
    h->setColumnStretch(2, 1);
    h->setColumnStretch(5, 1);
    v->addWidget(Panel25);

    Panel5 = new TPanel(body);
    Panel5->setObjectName("Panel5");
    auto* p5 = new QHBoxLayout(Panel5);
    p5->setContentsMargins(8, 0, 8, 0);
    p5->addWidget(rotulo(Panel5, "Label8", "Comprador"));
    p5->addWidget(edit(Panel5, DBEditComprador, "DBEditComprador", "Código Funcionário"));
    p5->addWidget(edit(Panel5, DBEditNomeComprador, "DBEditNomeComprador", "Comprador Ordem Compra", true), 1);
    Panel5->setVisible(false);
    v->addWidget(Panel5);

    // Totals of the order.
    auto* totais = new TPanel(body);
    totais->setObjectName("PanelTotais");
    auto* t = new QHBoxLayout(totais);
    t->setContentsMargins(8, 2, 8, 2);
    // The tuples hold the addresses of the member pointers, not the pointers themselves, which are
    // still unset at this point. Dereferencing e gives edit the reference it needs to fill the
    // member.
    for (auto [e, name, caption, field] : {std::tuple{&DBEditValorTotal, "DBEditValorTotal", "Valor Total", "Valor Total"},
                                           {&DBEditCabecas, "DBEditCabecas", "Cabeças", "CABECA"},
                                           {&DBEditTotalPauta, "DBEditTotalPauta", "Total Pauta", "TOTAL_PAUTA"},
                                           {&DBEditValorICMS, "DBEditValorICMS", "ICMS", "VALOR_ICMS"},
                                           {&DBEditValorFunrural, "DBEditValorFunrural", "Funrural", "VALOR_FUNRURAL"}}) {
        t->addWidget(rotulo(totais, (QByteArray("Label_") + name).constData(), caption));
        t->addWidget(edit(totais, *e, name, field, true), 1);
    }
    v->addWidget(totais);

    PageControl2 = new TPageControl(body);
    PageControl2->setObjectName("PageControl2");
    auto pagina = [](TPageControl* pc, TTabSheet*& p, const char* name, const char* caption) {
        p = new TTabSheet(pc, QString::fromUtf8(caption));
        p->setObjectName(name);
        return p;
    };
    pagina(PageControl2, TabSheet2, "TabSheet2", "Negociação");
    pagina(PageControl2, tabFormaPagamento, "tabFormaPagamento", "Forma de Pagamento");
    pagina(PageControl2, tabTransporte, "tabTransporte", "Transporte");
    pagina(PageControl2, tabTabelaDesconto, "tabTabelaDesconto", "&Tabela de Descontos");
    pagina(PageControl2, TabSheet5, "TabSheet5", "Adiantamentos");
    pagina(PageControl2, TabSheet12, "TabSheet12", "Lotes Abate");
    pagina(PageControl2, TabSheet9, "TabSheet9", "Recebimento");
    pagina(PageControl2, tabContaBancaria, "tabContaBancaria", "Contas Bancárias");
    pagina(PageControl2, tabApiIntegracao, "tabApiIntegracao", "API Integração");
    pagina(PageControl2, TabSheet3, "TabSheet3", "Observação");
    pagina(PageControl2, tabMonitoramento, "tabMonitoramento", "Monitoramento");
    pagina(PageControl2, TbS_GuiaRecolhimentoICMS, "TbS_GuiaRecolhimentoICMS", "Guia Recolhimento ICMS");
    pagina(PageControl2, tbPropriedadeRecebimento, "tbPropriedadeRecebimento", "Propriedade Recebimento");
    v->addWidget(PageControl2, 1);

    // "Negociação": general data, then the items.
    auto* nv = caixa(TabSheet2);
    PageControl1 = new TPageControl(TabSheet2);
    PageControl1->setObjectName("PageControl1");
    pagina(PageControl1, TabGeral, "TabGeral", "Geral");
    pagina(PageControl1, TabPesoVivo, "TabPesoVivo", "Peso Vivo");
    // Two pages carry the same caption on purpose of display: FormShow makes at most one of them
    // visible, TabPesoVivo for a negotiation by order and TabPesoVivoLote for one by lot.
    pagina(PageControl1, TabPesoVivoLote, "TabPesoVivoLote", "Peso Vivo");
    auto* g = new QGridLayout(TabGeral);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    auto data = [&](TDBDateEdit*& e, const char* name, const char* caption, const char* field, int row) {
        g->addWidget(rotulo(TabGeral, (QByteArray("Label_") + name).constData(), caption), row, 0);
        e = new TDBDateEdit(TabGeral);
        e->setObjectName(name);
        e->setDataSource(DS_MainTable);
        e->setDataField(QString::fromUtf8(field));
        g->addWidget(e, row, 1);
    };
    data(DBDateEmbarque, "DBDateEmbarque", "Data Embarque", "Data Embarque", 0);
    data(DBDateAbate, "DBDateAbate", "Data Abate", "Data Abate", 1);
    g->addWidget(rotulo(TabGeral, "LabelMoeda", "Moeda"), 2, 0);
    auto* moeda = new QHBoxLayout;
    moeda->addWidget(edit(TabGeral, DBEditMoeda, "DBEditMoeda", "Código Moeda"));
    moeda->addWidget(edit(TabGeral, DBEditDescricaoMoeda, "DBEditDescricaoMoeda", "Descrição Moeda", true), 1);
    g->addLayout(moeda, 2, 1);
    // Items and values pair up by position, so the first caption stores the first value. Both
    // lists need the same length, and a reordered caption needs its value moved with it. One
    // column per item puts the choices side by side.
    auto radio = [&](QWidget* parent, TDBRadioGroup*& r, const char* name, const char* caption, const char* field,
                     const QStringList& itens, const QStringList& valores) {
        r = new TDBRadioGroup(parent, QString::fromUtf8(caption));
        r->setObjectName(name);
        r->setItems(itens);
        r->setValues(valores);
        r->setColumns(itens.size());
        r->setDataSource(DS_MainTable);
        r->setDataField(QString::fromUtf8(field));
        return r;
    };
    // The radio group sits in its own panel so that the slaughter lock can act on the panel while
    // the button rules act on the group. In Qt a child cannot be enabled while its parent is
    // disabled, so the panel's lock wins over a rule that frees the group.
    pnlTipoAbate = new TPanel(TabGeral);
    pnlTipoAbate->setObjectName("pnlTipoAbate");
    auto* tipoAbate = new QVBoxLayout(pnlTipoAbate);
    tipoAbate->setContentsMargins(0, 0, 0, 0);
    tipoAbate->addWidget(radio(pnlTipoAbate, rgTipoAbate, "rgTipoAbate", "Tipo Abate", "TIPO_ABATE",
                          {"Próprio", "Terceiro"}, {"P", "T"}));
    g->addWidget(pnlTipoAbate, 0, 2, 2, 1);
    // The field holds 0 for live weight and 1 for dead weight. FormShow and PageControl2Change
    // compare it with 0 after num, so an order with no value yet is treated as live weight.
    g->addWidget(radio(TabGeral, rgPesoMorto, "rgPesoMorto", "Negociação", "Peso Morto", {"Peso Vivo", "Peso Morto"},
                       {"0", "1"}),
                 2, 2, 2, 1);
    auto check = [&](TDBCheckBox*& c, const char* name, const char* caption, const char* field) {
        c = new TDBCheckBox(TabGeral, QString::fromUtf8(caption));
        c->setObjectName(name);
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        c->setDataSource(DS_MainTable);
        c->setDataField(QString::fromUtf8(field));
        return c;
    };
    auto* checks = new QGridLayout;
    checks->addWidget(check(DBCheckBox2, "DBCheckBox2", "Pesar no Balanção", "Pesar Balança"), 0, 0);
    checks->addWidget(check(DBCheckBox1, "DBCheckBox1", "Compra Transferência", "COMPRA_TRANSFERENCIA"), 0, 1);
    checks->addWidget(check(DBCheckBox4, "DBCheckBox4", "Funrural Livre", "Funrural"), 1, 0);
    checks->addWidget(check(DBCheckBox5, "DBCheckBox5", "Programa Bônus", "PARTICIPA_PROGRAMA_BONUS"), 1, 1);
    checks->addWidget(check(DBCheckRastreado, "DBCheckRastreado", "Rastreado", "RASTREADO"), 2, 0);
    checks->addWidget(check(DBCheckDesconsideraDespesaAcessoria, "DBCheckDesconsideraDespesaAcessoria",
                            "Desconsidera Despesas Acessórias", "DESCONSIDERA_DESPESA_ACESSORIA"),
                      2, 1);
    checks->addWidget(check(DBCheckBoxEtiquetaCouro, "DBCheckBoxEtiquetaCouro", "Imprimir Etiqueta Couro",
                            "IMPRIMIR_ETIQUETA_COURO"),
                      3, 0);
    g->addLayout(checks, 0, 3, 4, 1);
    gbNegociacaoMercadoFuturo = new TGroupBox(TabGeral);
    gbNegociacaoMercadoFuturo->setObjectName("gbNegociacaoMercadoFuturo");
    gbNegociacaoMercadoFuturo->setTitle(QString::fromUtf8("Mercado Futuro"));
    auto* gf = new QVBoxLayout(gbNegociacaoMercadoFuturo);
    ckbNegociacaoMercadoFuturo = check(ckbNegociacaoMercadoFuturo, "ckbNegociacaoMercadoFuturo",
                                       "Negociação Mercado Futuro", "NEGOCIACAO_MERCADO_FUTURO");
    // The check helper creates its boxes as children of TabGeral. This one has to move into the
    // group box, so that hiding the group also hides the box.
    ckbNegociacaoMercadoFuturo->setParent(gbNegociacaoMercadoFuturo);
    ckbNegociacaoMercadoFuturo->setEnabled(false);
    gf->addWidget(ckbNegociacaoMercadoFuturo);
    gbNegociacaoMercadoFuturo->setVisible(false);
    g->addWidget(gbNegociacaoMercadoFuturo, 0, 4, 2, 1);
    g->addWidget(rotulo(TabGeral, "LabelRoteiro", "Roteiro"), 4, 0, Qt::AlignTop);
    cxDBRoteiro = new TMemo(TabGeral);
    cxDBRoteiro->setObjectName("cxDBRoteiro");
    cxDBRoteiro->setReadOnly(true);
    cxDBRoteiro->setMaximumHeight(44);
    g->addWidget(cxDBRoteiro, 4, 1, 1, 4);
    g->setColumnStretch(4, 1);
    TabPesoVivo->setTabVisible(false);
    TabPesoVivoLote->setTabVisible(false);
    nv->addWidget(PageControl1);

    pageControlItens = new TPageControl(TabSheet2);
    pageControlItens->setObjectName("pageControlItens");
    pagina(pageControlItens, TabSheetPrecosNegociados, "TabSheetPrecosNegociados", "Preços Negociados");
    pagina(pageControlItens, tabItens, "tabItens", "&Itens");
    auto* pn = caixa(TabSheetPrecosNegociados);
    auto* pnBar = new TToolBar(TabSheetPrecosNegociados);
    botao(cxButtonAlteraPrecoNegociado, pnBar, "cxButtonAlteraPrecoNegociado", "Alterar Preço",
          QStyle::SP_FileDialogDetailedView);
    cxButtonAlteraPrecoNegociado->setToolTip(QString::fromUtf8("Altera Preço Negociado"));
    pn->addWidget(pnBar);
    pnlPrecoNegociadoDiasPrazo = new TPanel(TabSheetPrecosNegociados);
    pnlPrecoNegociadoDiasPrazo->setObjectName("pnlPrecoNegociadoDiasPrazo");
    pnlPrecoNegociadoDiasPrazo->setVisible(false);
    pn->addWidget(pnlPrecoNegociadoDiasPrazo);
    TabSheetPrecosNegociados->setTabVisible(false);
    auto* iv = caixa(tabItens);
    auto* itensBar = new TToolBar(tabItens);
    botao(SpeedButton6, itensBar, "SpeedButton6", "Incluir", QStyle::SP_FileIcon);
    botao(SpeedButton11, itensBar, "SpeedButton11", "Alterar", QStyle::SP_FileDialogDetailedView);
    botao(SpeedButton13, itensBar, "SpeedButton13", "Excluir", QStyle::SP_TrashIcon);
    iv->addWidget(itensBar);
    nv->addWidget(pageControlItens, 1);

    // The queries get their SQL here and stay closed. FormShow opens them when the company and the
    // order are known; opening one earlier would run it with unset parameters.
    Q_Parametros = query(this, "Q_Parametros", purchase::sql::kParametros);
    Q_Funcionario = query(this, "Q_Funcionario", purchase::sql::kFuncionario);
    Q_Tipo_Entidade = query(this, "Q_Tipo_Entidade", purchase::sql::kTipoEntidade);
    Q_Entidade = query(this, "Q_Entidade", purchase::sql::kEntidade);
    Q_Item_Ordem_Compra_Gado = query(this, "Q_Item_Ordem_Compra_Gado", purchase::sql::kItens);
    Q_Forma_Pagamento = query(this, "Q_Forma_Pagamento", purchase::sql::kFormaPagamento);
    Q_LoteAbate = query(this, "Q_LoteAbate", purchase::sql::lotes::kLoteAbate);
    Q_LoteAbatePreco = query(this, "Q_LoteAbatePreco", purchase::sql::lotes::kLoteAbatePreco);
    Q_EspecieGado = query(this, "Q_EspecieGado", purchase::sql::kEspecieGado);
    Q_EspecieGadoPauta = query(this, "Q_EspecieGadoPauta", purchase::sql::kEspecieGadoPauta);
    Q_Adiantamento = query(this, "Q_Adiantamento", purchase::sql::kAdiantamento);
    Q_Recebimento = query(this, "Q_Recebimento", purchase::sql::kRecebimento);
    Q_Totais = query(this, "Q_Totais", purchase::sql::kTotais);
    Q_PropriedadeRural = query(this, "Q_PropriedadeRural", purchase::sql::kPropriedadeRural);
    Qr_OrdemComprasGuia = query(this, "Qr_OrdemComprasGuia", purchase::sql::kGuias);
    QPrecoOriginacao = query(this, "QPrecoOriginacao", purchase::sql::kPrecoOriginacao);
    QNegociacaoEspecie = query(this, "QNegociacaoEspecie", purchase::sql::kNegociacaoEspecie);
    // The display formats are applied after every opening, whoever triggers it, so callers of this
    // query need not repeat them.
    Qr_OrdemComprasGuia->AfterOpen = [this](TDataSet* d) { Qr_OrdemComprasGuiaAfterOpen(d); };
    // Moving to another lot reloads the price grid. The handler is connected before any lot is
    // opened, which abreLotePreco tolerates by leaving early when there is no current lot.
    Q_LoteAbate->AfterScroll = [this](TDataSet*) { abreLotePreco(); };

    DBGrid13 = grade(tabItens, iv, "DBGrid13", Q_Item_Ordem_Compra_Gado, kColunasItens);
    // Items waiting for their price release are drawn in red.
    DBGrid13->OnDrawColumnCell = [this](QObject*, int row, TColumn*, TGridDrawState state, TCellStyle& style) {
        // The focused selected cell is painted white and returns before the price rule; otherwise
        // a waiting item would be written in red on the selection colour.
        if ((state & gdSelected) && DBGrid13->hasFocus()) {
            style.Foreground = Qt::white;
            return;
        }
        // The state is read from the row being painted, not from the current record, so each row
        // gets its own colour. State A marks an item waiting for release.
        if (DBGrid13->RowValue(row, "SITUACAO").toString() == QLatin1String("A")) style.Foreground = Qt::red;
    };
    grade(TabSheetPrecosNegociados, pn, "cxGridPrecosNegociados", QNegociacaoEspecie, kColunasPrecosNegociados);

    auto* fv = caixa(tabFormaPagamento);
    auto* formasBar = new TToolBar(tabFormaPagamento);
    botao(SpeedButton15, formasBar, "SpeedButton15", "Incluir", QStyle::SP_FileIcon);
    botao(SpeedButton16, formasBar, "SpeedButton16", "Excluir", QStyle::SP_TrashIcon);
    fv->addWidget(formasBar);
    view_FormaPagamento = grade(tabFormaPagamento, fv, "view_FormaPagamento", Q_Forma_Pagamento, kColunasFormas);

    auto* tv = new QGridLayout(tabTransporte);
    RadioGroupFrete = radio(tabTransporte, RadioGroupFrete, "RadioGroupFrete", "Frete", "Tipo Frete",
                            {"Comprador", "Produtor"}, {"C", "P"});
    tv->addWidget(RadioGroupFrete, 0, 0, 1, 2);
    tv->addWidget(rotulo(tabTransporte, "LabelTransportadora", "Transportadora"), 1, 0);
    auto* transp = new QHBoxLayout;
    transp->addWidget(edit(tabTransporte, DBEditTransportadora, "DBEditTransportadora", "Código Transportadora"));
    // No member is needed for this read-only name, but edit wants a pointer to fill, so a local
    // takes it. The tab page owns the control.
    TDBEdit* razao = nullptr;
    transp->addWidget(edit(tabTransporte, razao, "DBEditRazaoTransportadora", "Razão Social Transportadora", true), 1);
    tv->addLayout(transp, 1, 1);
    // The row counter moves on only with the edit, after the label has used it. Three fields
    // starting at row 2 leave tl at 5, and the stretch goes to that empty row, which pushes the
    // fields to the top.
    int tl = 2;
    for (auto [name, caption, field] : {std::tuple{"DBEditCaminhoes", "Caminhões", "Quantidade Caminhão"},
                                        {"DBEditKmFrete", "Km Frete", "KM_FRETE"},
                                        {"DBEditTotalFrete", "Valor Frete", "VALOR_TOTAL_FRETE"}}) {
        TDBEdit* e = nullptr;
        tv->addWidget(rotulo(tabTransporte, (QByteArray("Label_") + name).constData(), caption), tl, 0);
        tv->addWidget(edit(tabTransporte, e, name, field), tl++, 1);
    }
    tv->setRowStretch(tl, 1);
    tv->setColumnStretch(1, 1);

    auto* dv = caixa(tabTabelaDesconto);
    auto* descBar = new TToolBar(tabTabelaDesconto);
    botao(btnIncluirTabelaDesconto, descBar, "btnIncluirTabelaDesconto", "Incluir", QStyle::SP_FileIcon);
    botao(btnAlterarTabelaDesconto, descBar, "btnAlterarTabelaDesconto", "Alterar", QStyle::SP_FileDialogDetailedView);
    dv->addWidget(descBar);
    dv->addStretch(1);

    auto* av = caixa(TabSheet5);
    auto* advBar = new TToolBar(TabSheet5);
    botao(SpeedButton8, advBar, "SpeedButton8", "Imprimir Recibo", QStyle::SP_FileDialogContentsView);
    // Acts on the current advance row. The value goes out twice: as a number and as the text the
    // grid displays, so the receipt follows the display format set in FormShow.
    SpeedButton8->OnClick = [this](QObject*) {
        TField* valor = Q_Adiantamento->FieldByName("Valor");
        ImprimeReciboAdiantamento(campo("Empresa"), campo("ID_ORDEM_COMPRA_GADO"), valor->AsFloat(), valor->DisplayText());
    };
    av->addWidget(advBar);
    DBGrid15 = grade(TabSheet5, av, "DBGrid15", Q_Adiantamento, kColunasAdiantamentos);

    // "Lotes Abate": the contract prices and the lots with their prices.
    auto* lv = caixa(TabSheet12);
    PageControlLotes = new TPageControl(TabSheet12);
    PageControlLotes->setObjectName("PageControlLotes");
    pagina(PageControlLotes, TabSheet4, "TabSheet4", "Acerto");
    pagina(PageControlLotes, TabSheet1, "TabSheet1", "Preço Contratual");
    // Hidden at first; FormShow shows the contract page when the company's contract parameter is 1
    // or 2.
    TabSheet1->setTabVisible(false);
    lv->addWidget(PageControlLotes);
    auto* av4 = caixa(TabSheet4);
    auto* lotesBar = new TToolBar(TabSheet4);
    botao(SpeedButton3, lotesBar, "SpeedButton3", "Romaneio", QStyle::SP_FileDialogContentsView);
    av4->addWidget(lotesBar);
    DBGridLotes = grade(TabSheet4, av4, "DBGridLotes", Q_LoteAbate, kColunasLotes);
    PageControlPrecos = new TPageControl(TabSheet4);
    PageControlPrecos->setObjectName("PageControlPrecos");
    pagina(PageControlPrecos, TabSheetMorto, "TabSheetMorto", "Carcaças Abatidas");
    pagina(PageControlPrecos, TabSheetPesoVivo, "TabSheetPesoVivo", "Peso Vivo");
    cxGrid1DBBandedTableView1 =
        grade(TabSheetMorto, caixa(TabSheetMorto), "cxGrid1DBBandedTableView1", Q_LoteAbatePreco, kColunasPrecos);
    // Uses the same query as the dead-weight grid. Both grids therefore hold whichever weight kind
    // was loaded last, and the page change below reloads the rows for the kind now in view.
    DBGridPrecoVivo = grade(TabSheetPesoVivo, caixa(TabSheetPesoVivo), "DBGridPrecoVivo", Q_LoteAbatePreco,
                            kColunasPrecosVivo);
    // The weight kind is taken from the active page, so changing the page must reload the rows;
    // without this the new page would still hold the other kind's prices.
    PageControlPrecos->OnChange = [this](QObject*) { abreLotePreco(); };
    av4->addWidget(PageControlPrecos, 1);

    DBGridRecebimento = grade(TabSheet9, caixa(TabSheet9), "DBGridRecebimento", Q_Recebimento, kColunasRecebimentos);
    DBGridGuias = grade(TbS_GuiaRecolhimentoICMS, caixa(TbS_GuiaRecolhimentoICMS), "DBGridGuias", Qr_OrdemComprasGuia,
                        kColunasGuias);

    auto* apv = new QGridLayout(tabApiIntegracao);
    TDBEdit* api = nullptr;
    apv->addWidget(rotulo(tabApiIntegracao, "LabelApi", "Ordem Compra Origem"), 0, 0);
    apv->addWidget(edit(tabApiIntegracao, api, "DBEditOrdemIntegracao", "ID_ORDEM_COMPRA_INTEGRACAO", true), 0, 1);
    apv->setRowStretch(1, 1);
    apv->setColumnStretch(2, 1);

    auto* ov = new QGridLayout(TabSheet3);
    auto memo = [&](TDBMemo*& m, const char* name, const char* caption, const char* field, int col) {
        ov->addWidget(rotulo(TabSheet3, (QByteArray("Label_") + name).constData(), caption), 0, col);
        m = new TDBMemo(TabSheet3);
        m->setObjectName(name);
        m->setDataSource(DS_MainTable);
        m->setDataField(QString::fromUtf8(field));
        ov->addWidget(m, 1, col);
    };
    memo(DBMemoObservacaoRecebimento, "DBMemoObservacaoRecebimento", "Observação Recebimento",
         "Observação Recebimento", 0);
    memo(DBMemoObservacao, "DBMemoObservacao", "Observação", "Observação", 1);
    memo(DBMemoObservacaoTransporte, "DBMemoObservacaoTransporte", "Observação Transporte", "OBSERVACAO_TRANSPORTE", 2);

    auto* mv = new QGridLayout(tabMonitoramento);
    mv->addWidget(rotulo(tabMonitoramento, "LabelMonitoramento", "Situação do Monitoramento"), 0, 0);
    mv->addWidget(edit(tabMonitoramento, DBEditStatusMonitoramento, "DBEditStatusMonitoramento",
                       "STATUS_MONITORAMENTO", true),
                  0, 1);
    mv->setRowStretch(1, 1);
    mv->setColumnStretch(1, 1);

    PageControl2->OnChange = [this](QObject* s) { PageControl2Change(s); };

    fw::layoutOf(this)->addWidget(body, 1);
    // Fits a 1366x768 screen with the window's frame and a panel.
    resize(1180, 690);
    // The header's look-ups, the items, the discount tables, the lots and the negotiation.
    new purchase::ItensOrdemCompra(*this);
    // No pointer to these helpers is kept here. Later calls find them through each class's de(),
    // and several of those calls use the result without a null test, so these helpers must be
    // created before the form is first shown.
    new purchase::DescontosOrdemCompra(*this);
    new purchase::RomaneioPesagemOrdem(*this);
    new purchase::LotesAbate(*this);
    new purchase::NegociacaoPesoVivo(*this);
    new purchase::NegociacaoOrdemCompra(*this);
    new purchase::CabecalhoOrdemCompra(*this);
    new purchase::FormasPagamentoOrdem(*this);
    new purchase::MonitoramentoOrdem(*this);
    new purchase::LiberacaoLote(*this);
    new purchase::PrecosContratuais(*this);
    new purchase::VinculoRecebimento(*this);
    new purchase::PropriedadeRecebimento(*this);
    new purchase::AdiantamentosOrdem(*this);
    new purchase::ContasBancariasOrdem(*this);
    purchase::ligaEstados(*this);
    // The bars inside the form carry their captions beside the glyphs, so
    // that the form fits a 768-pixel screen.
    for (TToolBar* barra : body->findChildren<TToolBar*>())
        for (TSpeedButton* b : barra->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly))
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// Covers a window destroyed without passing through FormClose. The call cannot throw, which
// matters here: an exception leaving a destructor ends the program.
TF_OrdemCompraDetalhe::~TF_OrdemCompraDetalhe() {
    // A failure between show and close must not leave the generation on.
    gerarRegistros(0);
    if (F_OrdemCompraDetalhe == this) F_OrdemCompraDetalhe = nullptr;
}

// Sets a package variable, which in Oracle lives as long as the session and would stay on after
// the window is gone. Switching off is skipped when nothing was switched on. Errors are swallowed,
// so a caller gets no sign that the call failed.
void TF_OrdemCompraDetalhe::gerarRegistros(int valor) noexcept {
    if (valor == 0 && !gerando_) return;
    try {
        // Finds the connection by name instead of going through MainTable, so the destructor can
        // call this without a usable record.
        TDatabase* db = TDatabase::FindDatabase("Data_Base");
        if (!db || !db->Handle()) return;
        db->Handle()->execute("BEGIN KARVO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros := :V; END;", {{"V", valor}});
        // Updated only after the database accepted the call. If switching off fails in FormClose,
        // the flag stays true and the destructor tries once more.
        gerando_ = valor != 0;
    } catch (const std::exception&) {
    }
}

// Reads the current record of MainTable, which must already be assigned. During an edit this is
// the value in the record buffer; situacao_ordem_compra asks the database when the stored state is
// needed.
QVariant TF_OrdemCompraDetalhe::campo(const char* nome) const {
    return MainTable->FieldByName(QString::fromUtf8(nome))->Value();
}

// A closed or empty query, a missing column and a NULL all give 0, so an unknown parameter counts
// as switched off. FormShow reopens the query for the order's company before the first use.
double TF_OrdemCompraDetalhe::parametro(const char* coluna) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return 0;
    TField* f = Q_Parametros->FindField(QString::fromUtf8(coluna));
    return f ? num(f->Value()) : 0;
}

// These parameters belong to the list form, not to the detail, and follow the same rule of 0 when
// nothing is found. AbreParametros has to run for the order's company first, or the answer is that
// of the company opened before.
double TF_OrdemCompraDetalhe::parametroCompra(const char* coluna) const {
    if (!F_OrdemCompra || !F_OrdemCompra->Q_Parametro_Compra->Active() || F_OrdemCompra->Q_Parametro_Compra->IsEmpty())
        return 0;
    TField* f = F_OrdemCompra->Q_Parametro_Compra->FindField(QString::fromUtf8(coluna));
    return f ? num(f->Value()) : 0;
}

// Reopens a query for the current order, also when it is already open, so it doubles as a refresh
// and loses the row position. Only parameters present in the SQL are filled, with either spelling
// of the order id accepted; any other parameter must be set by the caller.
void TF_OrdemCompraDetalhe::abre(TQuery* q) {
    q->Close();
    for (const char* p : {"ID_ORDEM_COMPRA_GADO", "id_ordem_compra_gado"})
        if (TParam* x = q->Params().FindParam(p)) x->setValue(campo("ID_ORDEM_COMPRA_GADO"));
    if (TParam* x = q->Params().FindParam("CODIGO_EMPRESA")) x->setValue(campo("Empresa"));
    q->Open();
}

// The prices of the current lot, of the weight kind of the page shown.
void TF_OrdemCompraDetalhe::abreLotePreco() {
    // Closing comes before the tests, so an order without lots shows an empty price grid and not
    // the prices of the last lot.
    Q_LoteAbatePreco->Close();
    if (!Q_LoteAbate->Active() || Q_LoteAbate->IsEmpty()) return;
    const QVariant lote = Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->Value();
    const QVariant adiantamento =
        MainTable->session().scalar(QString::fromUtf8(purchase::sql::kAdiantamentoAcerto), {{"ID_LOTE_ABATE", lote}});
    // The advance is passed as a number: when the look-up finds none, num turns the NULL into 0
    // and the SQL gets a usable value.
    Q_LoteAbatePreco->ParamByName("ID_LOTE_ABATE")->setValue(lote);
    Q_LoteAbatePreco->ParamByName("ADIANTAMENTO")->setValue(num(adiantamento));
    Q_LoteAbatePreco->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(campo("ID_ORDEM_COMPRA_GADO"));
    Q_LoteAbatePreco->ParamByName("CODIGO_EMPRESA")->setValue(campo("Empresa"));
    // The page in view chooses the rows: V when the live-weight page is active, M for the
    // dead-weight page. Set the active page before calling this method if a given kind is wanted.
    const bool vivo = PageControlPrecos->ActivePage() == TabSheetPesoVivo;
    Q_LoteAbatePreco->ParamByName("TIPO_PESO")->setValue(vivo ? "V" : "M");
    Q_LoteAbatePreco->Open();
    // The formats are set again after each opening. FindField skips a column that the SELECT does
    // not return, so this list can serve both weight kinds.
    for (const char* f : {"PESO", "TOTAL_GERAL", "DESCONTO", "PERCENTUAL_APROVEITAMENTO", "PESO_LIQUIDO",
                          "DESCONTO EFETUADO", "DESCONTO_PESO"})
        if (TField* x = Q_LoteAbatePreco->FindField(f)) x->setDisplayFormat("##,###,##0.00");
    if (TField* x = Q_LoteAbatePreco->FindField("QUANTIDADE")) x->setDisplayFormat("##,###,##0.0");
    if (TField* x = Q_LoteAbatePreco->FindField("VALOR_UNITARIO")) x->setDisplayFormat("##,########,##0.00######");
    if (TField* x = Q_LoteAbatePreco->FindField("TOTAL")) x->setDisplayFormat("##,###,##0.0000");
}

// Asks the database and ignores the state held in the record. Blanks are trimmed, and a missing
// row or an empty state is reported as PE, so callers get a usable code even for an order not
// stored yet.
QString TF_OrdemCompraDetalhe::situacao_ordem_compra(double idOrdemCompra) {
    auto q = routines::consulta({"SELECT SITUACAO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID"});
    q->ParamByName("ID")->setValue(idOrdemCompra);
    q->Open();
    const QString s = q->IsEmpty() ? QString() : q->FieldByName("SITUACAO")->AsString().trimmed();
    return s.isEmpty() ? QStringLiteral("PE") : s;
}

// Brings the record's state in line with the database, saves it, reloads the record and leaves it
// in edit mode. Pending edits in the record are saved along with the state. On failure the flag
// and the controls are restored and the error goes on to the caller.
void TF_OrdemCompraDetalhe::atualizarSituacao() {
    MainTable->DisableControls();
    try {
        const QVariant id = campo("Número Ordem Compra");
        if (MainTable->State() != dsEdit && MainTable->State() != dsInsert) MainTable->Edit();
        // Raised before the field changes and lowered after the record is back in edit, so code
        // that runs during the post can tell this refresh from an ordinary save. Each way out has
        // to lower it, or later saves would pass as refreshes.
        v_atualizando_situacao = true;
        MainTable->FieldByName("Situação")->setValue(situacao_ordem_compra(num(id)));
        purchase::gravaRegistro(MainTable);
        // Reopening fetches the row as stored, including what the database itself changed. It also
        // loses the position, so the order is found again by the number read at the start.
        MainTable->Close();
        MainTable->Open();
        MainTable->Locate(QString::fromUtf8("Número Ordem Compra"), id);
        MainTable->Edit();
        v_atualizando_situacao = false;
    } catch (...) {
        v_atualizando_situacao = false;
        // Matches DisableControls on the failure path; without it the bound controls would stay
        // frozen after the error message.
        MainTable->EnableControls();
        throw;
    }
    MainTable->EnableControls();
}

// A user with no employee row, or with the column unset or at any value but 1, has no right.
bool TF_OrdemCompraDetalhe::direito(const char* coluna) const {
    return Q_Funcionario->Active() && !Q_Funcionario->IsEmpty() && Q_Funcionario->FieldByName(coluna)->AsFloat() == 1;
}

// The rule itself lives in a shared function; this method supplies the order's state and the two
// parameters. It answers false without a record, so it can be called before FormShow.
bool TF_OrdemCompraDetalhe::habilitaBotaoInclui() const {
    if (!MainTable) return false;
    return purchase::habilitaBotaoInclui(campo("Situação").toString(), parametroCompra("VALIDAR_COTA_OC"),
                                         parametro("VALIDAR_ESPECIE_NEGOCIADA_OC"));
}

// The company is taken from the current row of the list's production lines. When no line is open
// the answer is false, and so it is when the parameter is missing.
bool TF_OrdemCompraDetalhe::AgruparPorIdade() const {
    if (!F_OrdemCompra || !F_OrdemCompra->Q_Empresa->Active() || F_OrdemCompra->Q_Empresa->IsEmpty()) return false;
    const QVariant v = BuscaCampo("KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO", "ACERTO_POR_IDADE_ANIMAL", "CODIGO_EMPRESA",
                                  {}, F_OrdemCompra->Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value());
    return num(v) == 1;
}

// Loads the items and formats them. The formats follow the opening because the fields are looked
// up in the open query: weights and unit prices get four decimals, the tax value and the
// commission two.
void TF_OrdemCompraDetalhe::AtivaQuery() {
    abre(Q_Item_Ordem_Compra_Gado);
    for (const char* f : {"Média de Peso", "Valor Arroba"})
        Q_Item_Ordem_Compra_Gado->FieldByName(QString::fromUtf8(f))->setDisplayFormat("##,###,##0.0000");
    Q_Item_Ordem_Compra_Gado->FieldByName("Valor Pauta")->setDisplayFormat("##,###,##0.00");
    Q_Item_Ordem_Compra_Gado->FieldByName("ALIQUOTA_COMISSAO")->setDisplayFormat("##,###,##0.00");
}

// Leaves Q_Entidade open on the given code for the caller to read. An unknown code gives an empty
// query, which the caller must test before using a field.
void TF_OrdemCompraDetalhe::AtivaEntidade(double codigo) {
    Q_Entidade->Close();
    Q_Entidade->ParamByName("CODIGO")->setValue(codigo);
    Q_Entidade->Open();
}

// Enables an action only once its handler exists; edits follow the rule.
void TF_OrdemCompraDetalhe::aplicaBotoes(const purchase::DecisaoBotoes& d) {
    // No value leaves the button as it was. A true decision still needs a handler: with on = true
    // and no OnClick assigned the button ends up disabled. Handlers must therefore be connected
    // before the decision is applied.
    auto acao = [](TSpeedButton* b, const std::optional<bool>& on) {
        if (on) b->setEnabled(*on && bool(b->OnClick));
    };
    auto controle = [](QWidget* w, const std::optional<bool>& on) {
        if (on) w->setEnabled(*on);
    };
    acao(SpeedButton25, d.fechar);
    acao(SpeedButton28, d.cancelar);
    acao(SpeedButton38, d.aprovar);
    acao(btnModificar, d.modificar);
    auto imagem = [](purchase::Glifo g) {
        switch (g) {
            case purchase::Glifo::Fechar: return QStyle::SP_DialogApplyButton;
            case purchase::Glifo::Cancelar: return QStyle::SP_DialogCancelButton;
            case purchase::Glifo::Aprovar: return QStyle::SP_DialogYesButton;
            case purchase::Glifo::Retorna: return QStyle::SP_ArrowBack;
        }
        // Reached only by a value outside the named ones, which the enum type permits; the
        // function then still returns a picture.
        return QStyle::SP_DialogApplyButton;
    };
    for (auto [b, g, dica] : {std::tuple{SpeedButton25, d.glifoFechar, d.dicaFechar},
                              {SpeedButton28, d.glifoCancelar, d.dicaCancelar},
                              {SpeedButton38, d.glifoAprovar, d.dicaAprovar}}) {
        // Glyph and hint change independently: an unset glyph or an empty hint keeps the one
        // shown. The three buttons swap meaning with the state, for instance the close button
        // becomes the undo of the closing.
        if (g) b->setGlyph(style()->standardIcon(imagem(*g)));
        if (!dica.isEmpty()) b->setToolTip(dica);
    }
    acao(SpeedButton6, d.itemInclui);
    acao(SpeedButton11, d.itemAltera);
    acao(SpeedButton13, d.itemExclui);
    acao(cxButtonAlteraPrecoNegociado, d.alteraPreco);
    // These two decisions end in members and not in widgets, so code that opens a price or payment
    // form for typing has to ask the member.
    if (d.precoNegociadoEditavel) valorNegociadoEditavel = *d.precoNegociadoEditavel;
    acao(SpeedButton15, d.formaInclui);
    acao(SpeedButton16, d.formaExclui);
    if (d.formaEditavel) formaPagamentoEditavel = *d.formaEditavel;
    // One decision drives both discount buttons, so adding and changing a table open and close
    // together.
    acao(btnIncluirTabelaDesconto, d.tabelaDesconto);
    acao(btnAlterarTabelaDesconto, d.tabelaDesconto);
    controle(ckbNegociacaoMercadoFuturo, d.mercadoFuturo);
    // The lock treats the header's people and ranch as one group. The casts are needed because the
    // list mixes control types under their common base.
    for (QWidget* w : {static_cast<QWidget*>(DBEditAssessor), static_cast<QWidget*>(DBEditPecuarista),
                       static_cast<QWidget*>(DBEditPropriedade), static_cast<QWidget*>(DBEditResponsavel)})
        controle(w, d.cabecalho);
    controle(DBDateEmbarque, d.datas);
    controle(DBDateAbate, d.datas);
    controle(rgTipoAbate, d.tipoAbate);
    controle(DBCheckBox2, d.pesarBalanca);
    controle(rgPesoMorto, d.basePeso);
    controle(DBEditMoeda, d.moeda);
    acao(btnAcerto, d.acerto);
}

// Gathers all inputs, has them decided without widgets and applies the result. It needs the
// parameter, employee and approver queries open; a closed one counts as no parameter, no right or
// no approver. It also reloads the lots, so the current lot returns to the first one.
void TF_OrdemCompraDetalhe::AtivaBotoes(TQuery* Query) {
    purchase::EntradaBotoes e;
    e.situacao = Query->FieldByName("Situação")->AsString();
    e.idModificaOc = Query->FieldByName("ID_MODIFICA_OC")->Value();
    // Kept apart from the state of the query passed in, because the approval lock goes by the
    // list's record. When MainTable itself is passed, the two are the same.
    e.situacaoRegistro = MainTable ? campo("Situação").toString() : e.situacao;
    e.direitoCancelar = direito("cancelar_ordem_compra_gado");
    e.direitoDesconto = direito("altera_tab_desconto_gado");
    e.aprovacaoOrdemCompra = parametro("APROVACAO_ORDEM_COMPRA") == 1;
    e.aprovador = F_OrdemCompra && F_OrdemCompra->Q_Permissao->Active() && !F_OrdemCompra->Q_Permissao->IsEmpty();
    e.bloqNegociacaoAprovada = parametro("BLOQ_NEGOCIACAO_OC_APROVADA") == 1;
    e.habilitaInclui = habilitaBotaoInclui();
    // Reopened so that the release date is current and the cursor stands on the first lot, which
    // is the one the next test reads.
    abre(Q_LoteAbate);
    e.primeiroLoteLiberado = !Q_LoteAbate->IsEmpty() && !Q_LoteAbate->FieldByName("data_liberacao_fat")->IsNull();
    e.geraFaturamento = gera_faturamento_ordem_compra == 1;
    if (e.geraFaturamento) {
        hostdb::Session& ses = MainTable->session();
        const QVariant id = campo("ID_ORDEM_COMPRA_GADO");
        // One price row with all five columns filled is enough; other rows of the order may still
        // be incomplete.
        e.precoLoteCompleto =
            ses.scalar(
                   "SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE_PRECO P JOIN KARVO_PEC.LOTE_ABATE L "
                   "ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE WHERE L.ID_ORDEM_COMPRA_GADO = :ID AND P.VALOR_UNITARIO IS NOT NULL "
                   "AND P.ID_ESPECIE_GADO_NOTA IS NOT NULL AND P.ESPECIE_PAUTA IS NOT NULL AND P.DESCONTO IS NOT NULL "
                   "AND P.PESO_LIQUIDO IS NOT NULL",
                   {{"ID", id}})
                .toInt() > 0;
        // The settlement is looked up only when a complete price exists, since without one the
        // button is switched off whatever the settlement says.
        if (e.precoLoteCompleto) {
            // Gives at most one row per closed flag, ordered by the highest note. Oracle sorts
            // NULL last, so a group with a note comes before one without: an open settlement with
            // no note and a closed one with note 120 yield the closed one as the first row.
            auto q = routines::consulta({"SELECT AC.ENCERRADO, MAX(ANF.SEQUENCIAL_NOTA_ENTRADA) NOTA",
                                         "  FROM KARVO_PEC.ACERTO AC LEFT JOIN KARVO_PEC.ACERTO_NOTA_FISCAL ANF",
                                         "    ON ANF.ID_ACERTO = AC.ID_ACERTO",
                                         " WHERE AC.ID_ORDEM_COMPRA_GADO = :ID GROUP BY AC.ENCERRADO ORDER BY 2"});
            q->ParamByName("ID")->setValue(id);
            q->Open();
            e.temAcerto = !q->IsEmpty();
            if (e.temAcerto) {
                e.acertoEncerrado = q->FieldByName("ENCERRADO")->AsFloat() == 1;
                e.acertoTemNota = !q->FieldByName("NOTA")->IsNull();
            }
        }
    }
    // The decision is kept in a member as well as applied, so it can be consulted after the
    // buttons have been set.
    botoes = purchase::decideBotoes(e);
    aplicaBotoes(botoes);
    if (auto* m = purchase::MonitoramentoOrdem::de(*this)) m->ConfiguraMonitoramento();
}

// Copies the totals computed by the database into the record, putting it in edit mode if needed,
// and does not post, so the caller has to save. Money is rounded to cents with a tiny push away
// from zero: 1.005 times 100 is held as slightly less than 100.5, and the push makes it 101, so
// 1.01 is written and not 1.00.
void TF_OrdemCompraDetalhe::CalculaTotais() {
    abre(Q_Totais);
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert) MainTable->Edit();
    // Inside this lambda the parameter campo hides the method of the same name. It is the name of
    // the field to write, not a read of the record.
    auto set = [this](const char* campo, const QVariant& v) { MainTable->FieldByName(QString::fromUtf8(campo))->setValue(v); };
    auto total = [this](const char* c) { return Q_Totais->FieldByName(c)->Value(); };
    set("ALIQUOTA_FUNRURAL", 0);
    set("VALOR_FUNRURAL", total("VALOR_FUNRURAL"));
    set("ALIQUOTA_ICMS", 0);
    set("REDUCAO_ICMS", 0);
    set("VALOR_ICMS", total("VALOR_ICMS"));
    // The order's value is written as the list shows it: rounded to cents.
    set("Valor Total", arredonda(num(total("VALOR_TOTAL"))));
    set("CABECA", total("CABECAS"));
    set("TOTAL_PAUTA", arredonda(num(total("VALOR_PAUTA"))));
    // Runs after the new totals are in the record, so the instalments are refreshed against the
    // new order value and not the old one.
    if (auto* f = purchase::FormasPagamentoOrdem::de(*this)) f->AtualizaParcelasFormaPagamento();
}

// The approval lock on show, for approved, received, closed and cancelled orders.
void TF_OrdemCompraDetalhe::travaAprovacaoNaAbertura() {
    // Works only when the company uses approval. Unlike the lock in decideBotoes it also covers
    // cancelled orders, and it adds the freight and carrier controls. It runs late in FormShow,
    // after the general switching, so that nothing there reopens what it closes.
    const QString s = campo("Situação").toString().trimmed();
    if (parametro("APROVACAO_ORDEM_COMPRA") != 1 || !(s == "AP" || s == "RE" || s == "FE" || s == "CA")) return;
    auto acao = [](TSpeedButton* b, bool on) { b->setEnabled(on && bool(b->OnClick)); };
    // The add button is the exception in the lock: it follows the items' add rule, while changing,
    // removing and repricing are shut outright.
    acao(SpeedButton6, habilitaBotaoInclui());
    valorNegociadoEditavel = false;
    for (TSpeedButton* b : {cxButtonAlteraPrecoNegociado, SpeedButton11, SpeedButton13}) b->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(DBEditAssessor), static_cast<QWidget*>(DBEditPecuarista),
                       static_cast<QWidget*>(DBEditPropriedade), static_cast<QWidget*>(DBEditResponsavel),
                       static_cast<QWidget*>(RadioGroupFrete)})
        w->setEnabled(false);
    DBEditTransportadora->setReadOnly(true);
    // Reads the current lot, so it depends on Q_LoteAbate having been opened earlier in FormShow.
    // A closed or empty query counts as no settlement.
    const bool existeAcerto = Q_LoteAbate->Active() && !Q_LoteAbate->IsEmpty() &&
                              Q_LoteAbate->FieldByName("EXISTE_ACERTO")->AsInteger() == 1;
    // An approved order loses its payment buttons, and a received one does when its current lot
    // has a settlement. For the other locked orders the buttons keep what AtivaBotoes gave them,
    // unless the parameter below shuts them.
    if ((existeAcerto && s == "RE") || s == "AP") {
        SpeedButton15->setEnabled(false);
        SpeedButton16->setEnabled(false);
        formaPagamentoEditavel = false;
    }
    DBDateEmbarque->setEnabled(false);
    DBDateAbate->setEnabled(false);
    formaPagamentoEditavel = false;
    // With the parameter set, the negotiation controls and payment buttons close and both dates
    // open again. Without it the dates stay closed and the slaughter type, weighing, weight basis
    // and currency are opened. The order matters, as this part undoes some of the steps above.
    if (parametro("BLOQ_NEGOCIACAO_OC_APROVADA") == 1) {
        for (QWidget* w : {static_cast<QWidget*>(rgTipoAbate), static_cast<QWidget*>(DBCheckBox2),
                           static_cast<QWidget*>(rgPesoMorto), static_cast<QWidget*>(DBEditMoeda),
                           static_cast<QWidget*>(SpeedButton15), static_cast<QWidget*>(SpeedButton16)})
            w->setEnabled(false);
        formaPagamentoEditavel = false;
        DBDateEmbarque->setEnabled(true);
        DBDateAbate->setEnabled(true);
    } else {
        for (QWidget* w : {static_cast<QWidget*>(rgTipoAbate), static_cast<QWidget*>(DBCheckBox2),
                           static_cast<QWidget*>(rgPesoMorto), static_cast<QWidget*>(DBEditMoeda)})
            w->setEnabled(true);
    }
}

// A settled first lot: nothing but exit.
void TF_OrdemCompraDetalhe::bloqueiaTudo() {
    // The flag outlives this call: the later steps of FormShow and PageControl2Change test it
    // before enabling anything, so the lock is not undone piece by piece.
    bloqueado_ = true;
    HabilitaControles(this, false);
    // The exit button is disabled with the rest by the previous call, so it has to be turned on
    // again or the user could not leave by it.
    B_Sair->setEnabled(true);
    // Menu items are not widgets and are disabled one by one.
    for (TMenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(DBCheckBox2), static_cast<QWidget*>(rgPesoMorto),
                       static_cast<QWidget*>(DBCheckBox4), static_cast<QWidget*>(SpeedButton3)})
        w->setEnabled(false);
    formaPagamentoEditavel = false;
}

// Prepares the window for the current order of MainTable, which must be assigned and open. The
// order of the steps is part of the logic: parameters and user rights are read before the buttons
// are decided, the locks come after the general enabling, and the helpers are shown once the rows
// are loaded.
void TF_OrdemCompraDetalhe::FormShow(QObject*) {
    DS_MainTable->setDataSet(MainTable);
    hostdb::Session& ses = MainTable->session();
    // Without a list form the screen mode applies; mode F stands for an order opened by billing.
    const QChar modo = F_OrdemCompra ? F_OrdemCompra->form : QChar(u'O');
    // 1, 2. An order opened for change starts from its stored state.
    v_modifica = false;
    // The window can be shown again for another order, so the marks of the last showing are
    // cleared before anything tests them.
    bloqueado_ = false;
    // Concerns an existing order only; a new one is in insert mode and has no stored state to
    // read. Saving ends the edit, so the record is put back into edit at once.
    if (MainTable->State() == dsEdit) {
        v_atualizando_situacao = true;
        try {
            MainTable->FieldByName("Situação")->setValue(situacao_ordem_compra(num(campo("ID_ORDEM_COMPRA_GADO"))));
            Grava();
            MainTable->Edit();
        } catch (...) {
            // The flag is lowered on this path too, and the error then stops the showing.
            v_atualizando_situacao = false;
            throw;
        }
        v_atualizando_situacao = false;
    }
    // 3, 4.
    quantidade_inicial = 0;
    quantidade_anterior = 0;
    vLiberandoFaturamento = false;
    v_aliquota_funrural = 0;
    // Remembers the change id as it was on opening, with NULL as 0. FormClose compares against it
    // to find out whether a change was registered meanwhile.
    v_id_modifica_oc = num(campo("ID_MODIFICA_OC"));
    Q_Parametros->Close();
    // Must come before the first call of parametro below, which would otherwise read the company
    // of the order shown before.
    Q_Parametros->ParamByName("EMPRESA")->setValue(campo("Empresa"));
    Q_Parametros->Open();
    vAssessorAnterior = int(num(campo("Código Assessor")));
    // 5, 6.
    const bool validade = num(campo("utiliza_validade_oc")) == 1;
    // Label and field are switched together by the order's own setting; they were created hidden.
    lblValidadeOc->setVisible(validade);
    DBTextValidade->setVisible(validade);
    pnlOrdemRecebimento->setVisible(num(RetornaConfiguracao("UTILIZA_ORDEM_RECEBIMENTO")) == 1);
    // 7, 8.
    gera_faturamento_ordem_compra = int(num(RetornaConfiguracao("gera_faturamento_ordem_compra")));
    // Hidden until the rancher has been checked further down; it appears only for a rancher whose
    // record sets DESTACA_FUNRURAL to 1.
    DBCheckBox4->setVisible(false);
    // Has to come before the parametroCompra calls that follow, since they read the queries
    // reopened here.
    if (F_OrdemCompra) F_OrdemCompra->AbreParametros(campo("Empresa"));
    const bool pesoVivo = parametroCompra("VISUALIZA_NEGOCIACAO_PESO_VIVO") == 1;
    const bool porLote = parametroCompra("NEGOCIACAO_PESO_VIVO_LOTE") == 1;
    // With live weight shown, the by-lot parameter picks the page: 0 shows TabPesoVivo, 1 shows
    // TabPesoVivoLote. With live weight not shown, both stay hidden whatever the second parameter
    // says.
    TabPesoVivo->setTabVisible(pesoVivo && !porLote);
    TabPesoVivoLote->setTabVisible(pesoVivo && porLote);
    if (pesoVivo && porLote) purchase::NegociacaoPesoVivo::de(*this)->abre();
    Q_Funcionario->Close();
    // Opened before AtivaBotoes, which reads the cancel and discount rights from this row.
    Q_Funcionario->ParamByName("USUARIO")->setValue(UsuarioAtual());
    Q_Funcionario->Open();
    DBCheckBox1->setVisible(parametroCompra("VISUALIZA_COMPRA_TRANSFERENCIA") == 1);
    // 9. The lots page by the user's right, when the user has an employee row.
    if (modo == u'O') {
        auto q = routines::consulta(
            {"SELECT permissao_ordem_compra_gado FROM KARVO_RH.FUNCIONARIO", " WHERE username LIKE :U ESCAPE '\\'"});
        // The name is compared with LIKE, so its wild cards are escaped first. Unescaped, the
        // underscore in op_1 would match any character and could return the row of opa1.
        q->ParamByName("U")->setValue(purchase::likeExato(UsuarioAtual()));
        q->Open();
        // With no employee row the page is left as it was; this differs from direito, which treats
        // a missing row as no right.
        if (!q->IsEmpty()) TabSheet12->setTabVisible(q->FieldByName("permissao_ordem_compra_gado")->AsFloat() == 1);
    }
    // The agents' entity types.
    Q_Tipo_Entidade->Close();
    // Opened before the rancher check below, which takes the owner's type from the Proprietario
    // column of this query.
    Q_Tipo_Entidade->ParamByName("CODIGO_TIPO_ASSESSOR")->setValue(6);
    Q_Tipo_Entidade->ParamByName("CODIGO_TIPO_POPRIETARIO")->setValue(5);
    Q_Tipo_Entidade->Open();
    abre(Q_Forma_Pagamento);
    for (const char* f : {"VALOR_PARCELA", "CAIXA_DISPONIVEL"})
        Q_Forma_Pagamento->FieldByName(f)->setDisplayFormat("##,###,##0.00");
    AtivaQuery();
    abre(Q_EspecieGado);
    abre(Q_EspecieGadoPauta);
    // Captions and options by the parameters.
    DBCheckBox4->setText(parametro("UTILIZA_ALIQUOTA_DESCONTO") == 1 ? "Funrural Livre" : "Desconto Livre");
    DBCheckDesconsideraDespesaAcessoria->setVisible(parametro("IMPRIME_DESPESAS_ACESSORIAS_OC") != 0);
    // Buttons by the mode.
    if (modo == u'O') {
        AtivaBotoes(MainTable);
    } else {
        // Billing sees a reduced window: no advances or receivings, and fixed controls switched
        // off. AtivaBotoes is not called on this branch, so the state rules do not open anything
        // here.
        TabSheet5->setTabVisible(false);
        TabSheet9->setTabVisible(false);
        for (QWidget* w : {static_cast<QWidget*>(SpeedButton6), static_cast<QWidget*>(SpeedButton13),
                           static_cast<QWidget*>(SpeedButton15), static_cast<QWidget*>(SpeedButton16),
                           static_cast<QWidget*>(DBCheckBox5), static_cast<QWidget*>(DBDateEmbarque),
                           static_cast<QWidget*>(DBDateAbate), static_cast<QWidget*>(DBCheckBox2),
                           static_cast<QWidget*>(rgPesoMorto), static_cast<QWidget*>(cxButtonAlteraPrecoNegociado)})
            w->setEnabled(false);
        formaPagamentoEditavel = false;
        valorNegociadoEditavel = false;
    }
    // The lots with their texts.
    abre(Q_LoteAbate);
    static const std::pair<const char*, const char*> kTextos[] = {
        {"PE", "Pendente"}, {"FE", "Fechado"}, {"CA", "Cancelado"}, {"AC", "Calculado"}, {"AP", "Aprovado"}};
    // Writes the text that matches the state code. A code without an entry in the table, such as
    // RE, keeps the description already in the record.
    for (auto [c, t] : kTextos)
        if (campo("Situação").toString() == QLatin1String(c))
            MainTable->FieldByName("Descrição Situação")->setValue(QString::fromUtf8(t));
    // 14. Lot prices are generated while the detail is open.
    gerarRegistros(1);
    // The buttons again when the order is billed.
    if (gera_faturamento_ordem_compra == 1) {
        // Decided a second time, now that the steps above are done; AtivaBotoes reloads the lots
        // and looks at the settlement again. The schedule and settled-lot checks of the other
        // branch are not made for orders billed this way.
        AtivaBotoes(MainTable);
    } else if (MainTable->State() == dsEdit) {
        // Once the order is in a slaughter schedule, the rancher, the ranch and the person
        // responsible may no longer change.
        if (F_OrdemCompra && F_OrdemCompra->VerificaExisteEscalaAbate())
            for (QWidget* w : {static_cast<QWidget*>(DBEditPecuarista), static_cast<QWidget*>(DBEditPropriedade),
                               static_cast<QWidget*>(DBEditResponsavel)})
                w->setEnabled(false);
        // Looks at the first lot, on which the query stands after its opening. A row from the
        // settlement query locks the whole window.
        if (!Q_LoteAbate->IsEmpty()) {
            auto q = routines::consulta({purchase::sql::kConsultaAcerto});
            q->ParamByName("ID_LOTE_ABATE")->setValue(Q_LoteAbate->FieldByName("ID_LOTE_ABATE")->Value());
            q->Open();
            if (!q->IsEmpty()) bloqueiaTudo();
        }
    }
    // 16, 17.
    const QVariant digita = BuscaCampo("KARVO_PEC.PARAMETROS", "digita_funrural_ordem_compra", "CODIGO_EMPRESA", {},
                                       campo("Empresa"));
    // The column is found by field name, so its position in the grid does not matter. A missing
    // parameter counts as 0 and hides it.
    for (int i = 0; i < cxGrid1DBBandedTableView1->Columns.Count(); ++i)
        if (cxGrid1DBBandedTableView1->Columns[i]->FieldName() == "VALOR_DESCONTO_FUNRURAL")
            cxGrid1DBBandedTableView1->Columns[i]->setVisible(num(digita) != 0);
    // 17, 18; the settled-lot lock stays whole.
    if (!bloqueado_) {
        // Freight is enabled first and the lock comes second, so that the lock can close it again.
        // In the reverse order a locked order would have editable freight.
        RadioGroupFrete->setEnabled(true);
        travaAprovacaoNaAbertura();
    }
    // 19. The funrural labels of the lots' totals follow the rancher.
    const bool bonus = parametroCompra("PROGRAMA_BONUS") == 1;
    // The bonus parameter rules three things together: the programme check box, the HABILITADO_UE
    // column and the species column, which gives up 100 units of width to make room for it.
    DBCheckBox5->setVisible(bonus);
    for (int i = 0; i < DBGridLotes->Columns.Count(); ++i) {
        TColumn* c = DBGridLotes->Columns[i];
        if (c->FieldName() == "HABILITADO_UE") c->setVisible(bonus);
        if (c->FieldName() == "ESPECIE") c->setWidth(bonus ? 54 : 154);
    }
    // The rural environmental registry.
    lblCAR->setVisible(true);
    DBEditCAR->setVisible(true);
    Panel5->setVisible(parametroCompra("INFORMAR_COMPRADOR_OC") == 1);
    // 21. The stored rancher must be an owner.
    const double pecuarista = num(campo("Código Pecuarista"));
    // An order without a rancher skips the whole check, so no message appears and the funrural box
    // stays hidden.
    if (pecuarista != 0) {
        AtivaEntidade(pecuarista);
        // An unknown code leaves the entity id NULL. In SQL nothing equals NULL, so the count
        // below is 0 and the code is reported as not being a rancher.
        const QVariant idEntidade = Q_Entidade->IsEmpty() ? QVariant() : Q_Entidade->FieldByName("ID_ENTIDADE")->Value();
        const int relacoes =
            ses.scalar(
                   "SELECT COUNT(*) FROM KARVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :E AND ID_TIPO_ENTIDADE = :T",
                   {{"E", idEntidade}, {"T", Q_Tipo_Entidade->FieldByName("Proprietario")->Value()}})
                .toInt();
        // The name is written only while the record is being edited or inserted; for an order
        // opened just to look at, the check gives its message and changes nothing.
        const bool editando = MainTable->State() == dsEdit || MainTable->State() == dsInsert;
        if (relacoes > 0) {
            if (editando)
                MainTable->FieldByName("Pecuarista")
                    ->setValue(BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", {}, pecuarista));
        } else {
            MessageDlg(QString::fromUtf8("O Código selecionado não é um pecuarista válido! "), mtInformation, mbOK);
            // The focus is moved only when the field can take it; one of the locks above may have
            // disabled it.
            if (DBEditPecuarista->isVisible() && DBEditPecuarista->isEnabled()) DBEditPecuarista->setFocus();
            if (editando) MainTable->FieldByName("Pecuarista")->setValue(QVariant());
        }
        // The box needs two things: a rancher record for the entity and DESTACA_FUNRURAL equal to
        // 1 in it. In the other cases it keeps the hidden state set earlier.
        const QVariant destaca =
            BuscaCampo("KARVO_PEC.PECUARISTA", "DESTACA_FUNRURAL", "ID_ENTIDADE", {}, idEntidade);
        if (!idEntidade.isNull() &&
            !BuscaCampo("KARVO_PEC.PECUARISTA", "ID_ENTIDADE", "ID_ENTIDADE", {}, idEntidade).isNull())
            DBCheckBox4->setVisible(num(destaca) == 1);
    }
    // The discount tables' page.
    const bool descontos = parametroCompra("CONTROLE_DESCONTO") == 1;
    // The same answer is used near the end, where the discount tables are loaded only if their
    // page is visible.
    tabTabelaDesconto->setTabVisible(descontos);
    pageControlItens->setCurrentIndex(0);
    // 23. Accessory expenses only before a live settlement.
    DBCheckDesconsideraDespesaAcessoria->setEnabled(
        DBCheckDesconsideraDespesaAcessoria->isEnabled() &&
        ses.scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ID AND NVL(CANCELADO, 0) = 0",
                   {{"ID", campo("ID_ORDEM_COMPRA_GADO")}})
                .toInt() == 0);
    // Whether the agent's commission is typed.
    digita_comissao =
        ses.scalar(
               "SELECT T.METODO_CALCULO FROM KARVO_PEC.TIPO_COMISSAO T, KARVO_PEC.ASSESSOR_PECUARIO A "
               "WHERE A.ID_ENTIDADE = :E AND A.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO",
               {{"E", campo("ID_ENTIDADE_ACESSOR")}})
            .toString() == QLatin1String("F");
    // The favoured bank accounts' page.
    tabContaBancaria->setTabVisible(parametroCompra("CONTA_BANCARIA_FAVORECIDO") == 1);
    if (auto* c = purchase::ContasBancariasOrdem::de(*this)) c->AtivaContasBancarias();
    // 26. Opened by billing, the lots page is prepared as if entered.
    if (modo == u'F') PageControl2Change(this);
    // 27. The ranch's route.
    Q_PropriedadeRural->Close();
    // Opened apart from abre, because it is keyed by the ranch and not by the order. No ranch or
    // no row leaves the route text empty.
    Q_PropriedadeRural->ParamByName("ID_PROPRIEDADE_RURAL")->setValue(campo("ID_PROPRIEDADE_RURAL"));
    Q_PropriedadeRural->Open();
    cxDBRoteiro->setText(Q_PropriedadeRural->IsEmpty() ? QString()
                                                       : Q_PropriedadeRural->FieldByName("ROTEIRO")->AsString());
    // 28, 29.
    const bool api = F_OrdemCompra && F_OrdemCompra->Q_Empresa->Active() && !F_OrdemCompra->Q_Empresa->IsEmpty() &&
                     F_OrdemCompra->Q_Empresa->FieldByName("UTILIZA_INTEG_API_VALDRANE")->AsFloat() == 1;
    tabApiIntegracao->setTabVisible(api);
    gbNegociacaoMercadoFuturo->setVisible(parametroCompra("ACEITE_NEGOCIACAO_FUTURA") == 1);
    tbPropriedadeRecebimento->setTabVisible(parametroCompra("UTILIZA_INTEGRACAO_NICEPLANET") == 1);
    // 30. The slaughter type is fixed once a carcass is released for entry.
    DBGridLotes->setEnabled(true);
    // The grids are enabled again even after the settled-lot lock, so that the user can still move
    // through the lots and read their prices.
    cxGrid1DBBandedTableView1->setEnabled(true);
    DBCheckRastreado->setReadOnly(true);
    // Skipped when the window is locked as a whole, because a positive answer here would open the
    // panel again.
    if (!bloqueado_) HabilitaControles(pnlTipoAbate, !(F_OrdemCompra && F_OrdemCompra->VerificaExisteAbate()));
    // The pages shown first.
    PageControl2->setActivePage(TabSheet2);
    PageControl1->setActivePage(TabGeral);
    // Live-weight prices for an order not by dead weight.
    TabSheetPesoVivo->setTabVisible(num(campo("Peso Morto")) == 0);
    // The dead-weight page is made active before the prices are loaded below, so abreLotePreco
    // asks for kind M. An order by live weight gets its V rows when the user turns to that page.
    PageControlPrecos->setActivePage(TabSheetMorto);
    // The ICMS collection guides' page.
    const bool guias = parametroCompra("INFORMAR_GUIA_RECOLHIMENTO") == 1;
    TbS_GuiaRecolhimentoICMS->setTabVisible(guias);
    // The guides are read only when their page can be seen, which spares a query on most openings
    // of a company that does not use them.
    if (guias) abre(Qr_OrdemComprasGuia);
    // The hide-label option.
    DBCheckBoxEtiquetaCouro->setVisible(parametro("imprimir_etiqueta_couro_p1") == 1);
    // 35. The negotiated prices of the order's price table.
    const bool tabela = parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1 && num(campo("ID_PRECO_ORIGINACAO")) > 0;
    TabSheetPrecosNegociados->setTabVisible(tabela);
    if (tabela) {
        QPrecoOriginacao->Close();
        QPrecoOriginacao->ParamByName("ID_PRECO_ORIGINACAO")->setValue(campo("ID_PRECO_ORIGINACAO"));
        QPrecoOriginacao->Open();
        abre(QNegociacaoEspecie);
        pnlPrecoNegociadoDiasPrazo->setVisible(!QPrecoOriginacao->IsEmpty() &&
                                               QPrecoOriginacao->FieldByName("utiliza_preco_dias_prazo")->AsFloat() == 1);
    }
    pageControlItens->setActivePage(tabela ? TabSheetPrecosNegociados : tabItens);
    // The contract page and the settlement-release caption.
    const double contrato = parametroCompra("UTILIZA_CONTRATO_MP");
    // Both values show the page; any other, including 0 for a missing parameter, hides it.
    TabSheet1->setTabVisible(contrato == 1 || contrato == 2);
    // The button works both ways, so its caption names the step that is possible now: undo the
    // release if the order is released, release it if not.
    btnLiberarAcerto->setText(num(campo("liberado_para_acerto")) != 0 ? "Desfazer Liberação Acerto"
                                                                      : "Liberar Acerto");
    // The pages' rows, read once here.
    if (TabSheet5->TabVisible()) {
        // Visibility was settled earlier by the mode, so billing does not load advances or
        // receivings. The format must follow the opening, because the field is looked up in the
        // open query.
        abre(Q_Adiantamento);
        Q_Adiantamento->FieldByName("Valor")->setDisplayFormat("##,###,##0.00");
    }
    if (TabSheet9->TabVisible()) abre(Q_Recebimento);
    if (Q_LoteAbate->Active()) abreLotePreco();
    // The items' commission column, the discount tables and the header's card.
    const bool porEspecie = purchase::ComissaoEspecie(ses, campo("Código Assessor").toString()).utiliza == 1;
    for (int i = 0; i < DBGrid13->Columns.Count(); ++i)
        if (DBGrid13->Columns[i]->FieldName() == "ALIQUOTA_COMISSAO") DBGrid13->Columns[i]->setVisible(porEspecie);
    // These calls use the helpers without a null test and rely on the constructor having created
    // them. They come after the order's rows are loaded.
    if (descontos) purchase::DescontosOrdemCompra::de(*this)->abre();
    purchase::CabecalhoOrdemCompra::de(*this)->mostra();
    purchase::LotesAbate::de(*this)->mostra();
    purchase::NegociacaoOrdemCompra::de(*this)->mostra();
    // Applied only in the screen mode, and not on a window locked by a settled lot.
    if (!bloqueado_ && modo == u'O') AtivaAlcadaCompra();
    // The contract prices and the receiving link as stored.
    purchase::PrecosContratuais::de(*this)->mostra();
    purchase::VinculoRecebimento::de(*this)->AtualizaVinculoRecebimento(false);
}

// Also called by hand from FormShow with the form as Sender. Entering the lots page may save the
// order, so this handler can raise what a save raises. The other pages reload their rows when
// entered, provided they are visible.
void TF_OrdemCompraDetalhe::PageControl2Change(QObject* Sender) {
    // Entering the lots page (or preparing it, Sender this form): the lots of
    // a stored order, with the prices of the current lot.
    if (PageControl2->ActivePage() == TabSheet12 || Sender == this) {
        // Counts settlements that are not cancelled; NVL makes an unset flag count as live. Any
        // live settlement keeps the save below from happening.
        const bool semAcerto =
            MainTable->session()
                .scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ID AND NVL(CANCELADO, 0) = 0",
                        {{"ID", campo("ID_ORDEM_COMPRA_GADO")}})
                .toInt() == 0;
        // Pending changes are saved first, so the lots loaded next match the order on screen. An
        // unchanged record is not posted, and a new one in insert mode is left alone. Saving ends
        // the edit, hence the return to edit mode.
        if (semAcerto && MainTable->State() == dsEdit && MainTable->Modified()) {
            Grava();
            MainTable->Edit();
        }
        abre(Q_LoteAbate);
        for (int i = 0; i < cxGrid1DBBandedTableView1->Columns.Count(); ++i)
            if (cxGrid1DBBandedTableView1->Columns[i]->FieldName() == "DESC_IDADE")
                cxGrid1DBBandedTableView1->Columns[i]->setVisible(AgruparPorIdade());
        // For live-weight orders the settled quantity of the first price row is kept as the value
        // before any change made on this page. With no price row it is 0.
        if (!Q_LoteAbate->IsEmpty() && num(campo("Peso Morto")) == 0) {
            abreLotePreco();
            quantidade_anterior = Q_LoteAbatePreco->IsEmpty()
                                      ? 0
                                      : num(Q_LoteAbatePreco->FieldByName("QUANTIDADE_ACERTO")->Value());
        }
        purchase::LotesAbate::de(*this)->desligaAlteracaoPrecos();
    }
    if (PageControl2->ActivePage() == TabSheet9 && TabSheet9->TabVisible()) abre(Q_Recebimento);
    if (PageControl2->ActivePage() == TabSheet5 && TabSheet5->TabVisible()) abre(Q_Adiantamento);
    // The slaughter type is fixed once a carcass is released for entry.
    if (!bloqueado_) pnlTipoAbate->setEnabled(!(F_OrdemCompra && F_OrdemCompra->VerificaExisteAbate()));
}

void TF_OrdemCompraDetalhe::Qr_OrdemComprasGuiaAfterOpen(TDataSet* d) {
    for (const char* f : {"VALOR_ICMS", "VALOR_PAGAMENTO", "FRETE", "ICMS_PAUTA", "TAXA", "APROVEITAMENTO"})
        d->FieldByName(f)->setDisplayFormat("##,###,##0.00");
}

// The base class goes first because it can refuse the closing. With caNone the window stays open,
// so price generation must stay on and none of the closing work may run.
void TF_OrdemCompraDetalhe::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    if (Action == caNone) return;
    gerarRegistros(0);
    hostdb::Session& s = MainTable->session();
    // Read before the statements and the reopening below; after the reopening the record in view
    // may be another order.
    const QVariant id = campo("ID_ORDEM_COMPRA_GADO");
    // Divergent weights between the weighing and the entry note: the first lot found.
    const QVariant lote = s.scalar(
        "SELECT L.ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE_PRECO L JOIN KARVO_PEC.LOTE_ABATE A "
        "ON A.ID_LOTE_ABATE = L.ID_LOTE_ABATE JOIN KARVO_PEC.ORDEM_COMPRA_GADO O "
        "ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO "
        "LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = L.ID_TIPIFICACAO_GADO "
        "WHERE A.ID_ORDEM_COMPRA_GADO = :ID "
        "AND ROUND((L.PESO - NVL(L.DESCONTO_PESO, 0) - L.PESO * NVL(L.DESCONTO, 0) / 100) * "
        "NVL(L.PERCENTUAL_APROVEITAMENTO, 100) / 100, 4) <> ROUND(NVL(L.PESO_LIQUIDO, 0), 4) "
        "ORDER BY L.ID_LOTE_ABATE",
        {{"ID", id}});
    if (!lote.isNull() &&
        MessageDlg(QString::fromUtf8("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja "
                                     "Atualizar?"),
                   mtConfirmation, mbYes | mbNo) == mrYes)
        s.execute(
            "UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET peso_liquido = peso - NVL(desconto_peso, 0) - "
            "peso * NVL(desconto, 0) / 100, quantidade_acerto = quantidade WHERE ID_LOTE_ABATE = :L",
            {{"L", lote}});
    const double mod = num(campo("ID_MODIFICA_OC"));
    // Runs when a change id appeared or was replaced while the window was open. Opened with none
    // (0) and closing with 37, it runs; opened and closed with 37, it does not. The block commits
    // by itself.
    if (mod > 0 && mod != v_id_modifica_oc) {
        s.execute(
            "BEGIN karvo_pec.pkg_ordem_compra_gado.gera_aprov_modificacao_oc(:id_ordem_compra_gado); COMMIT; END;",
            {{"id_ordem_compra_gado", id}});
        // The new id becomes the remembered one, so closing the same window again does not
        // generate the approval twice.
        v_id_modifica_oc = mod;
    }
    // Needs the company's parameter, a change marked during this showing, and a change id.
    // FormShow clears v_modifica, so a change from an earlier showing does not count.
    if (parametro("ATIVA_ALCADA_COMPRA") == 1 && v_modifica && mod > 0)
        s.execute(
            "BEGIN KARVO_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC(:codigo_empresa, "
            ":id_ordem_compra_gado); END;",
            {{"codigo_empresa", campo("Empresa")}, {"id_ordem_compra_gado", id}});
    // The list shows the order as stored.
    if (MainTable->State() == dsBrowse) {
        MainTable->Close();
        MainTable->Open();
        if (!MainTable->IsEmpty()) MainTable->Locate("ID_ORDEM_COMPRA_GADO", id);
    }
}
