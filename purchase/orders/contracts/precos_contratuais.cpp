/*
 * Builds and drives the contract price page of the order detail form, and releases or reopens the
 * order's settlement. atualizaPrecosContratos is the hub: it reads the order row, reloads both
 * grids, computes the prices, writes the stored ones back to MainTable and fills the labels. The
 * hedge buttons change the database directly and then call it again. Releasing copies the
 * indicator rows loaded in Q_Indice, so the page has to have been refreshed before. The controller
 * keeps no copy of the order; MainTable is the state it shares with the form.
 */
#include "purchase/orders/contracts/precos_contratuais.h"

#include "purchase/orders/lots/lote_abate_calculo.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/money_text.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <data/format.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace purchase {

namespace {

// Null counts as 0, so the flag and key tests below treat an empty column as not set.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// These captions are also the button's state: btnLiberarAcertoClick compares the caption with
// kLiberar to choose between releasing and undoing. Any other place that sets the caption has to
// use exactly the same text.
const char* const kLiberar = "Liberar Acerto";
const char* const kDesfazer = "Desfazer Liberação Acerto";

// The indicators of the contract in the window, of every state and region.
const char* const kIndice =
    "SELECT DISTINCT M.ID_INDICE_PRECO_MP_MOVIMENTO, M.ID_INDICE_PRECO_MP, M.DATA_INDICADOR, I.DESCRICAO DESCRICAO_INDICE, "
    "M.UF, R.DESCRICAO REGIAO, M.ID_REGIAO_COMPRA_MATERIA_PRIMA, M.VALOR_MACHO, M.VALOR_FEMEA "
    "FROM KARVO_PEC.CONTRATO_MP_INDICE_PRECO_MP CI "
    "JOIN KARVO_PEC.INDICE_PRECO_MP I ON I.ID_INDICE_PRECO_MP = CI.ID_INDICE_MP "
    "JOIN KARVO_PEC.INDICE_PRECO_MP_MOVIMENTO M ON M.ID_INDICE_PRECO_MP = CI.ID_INDICE_MP "
    "LEFT JOIN KARVO_PEC.REGIAO_COMPRA_MATERIA_PRIMA R "
    "ON R.ID_REGIAO_COMPRA_MATERIA_PRIMA = CI.ID_REGIAO_COMPRA_MATERIA_PRIMA "
    "WHERE CI.ID_CONTRATO_MP = :id_contrato_mp AND TRUNC(M.DATA_INDICADOR) BETWEEN :data_inicial AND :data_final "
    "ORDER BY M.DATA_INDICADOR, M.ID_INDICE_PRECO_MP_MOVIMENTO";

// The link row's own key comes first; btnExcluirContratoClick deletes by it, since a negotiation
// alone does not identify the row of this order.
const char* const kContratoHedge =
    "SELECT OC.ID_CONTRATO_HEDGE_NEGOCIADO_OC, OC.ID_CONTRATO_HEDGE_NEGOCIADO, OC.ID_ORDEM_COMPRA_GADO, "
    "H.ID_CONTRATO_HEDGE, H.CODIGO_HEDGE, N.OBSERVACAO, OC.PESO_UTILIZADO, N.VALOR_ARROBA_LIBERADO, N.DATA_TRAVA, "
    "N.VALOR_ARROBA FROM KARVO_PEC.CONTRATO_HEDGE_NEGOCIADO_OC OC "
    "JOIN KARVO_PEC.CONTRATO_HEDGE_NEGOCIADO N ON N.ID_CONTRATO_HEDGE_NEGOCIADO = OC.ID_CONTRATO_HEDGE_NEGOCIADO "
    "JOIN KARVO_PEC.CONTRATO_HEDGE H ON H.ID_CONTRATO_HEDGE = N.ID_CONTRATO_HEDGE "
    "WHERE OC.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado ORDER BY OC.ID_CONTRATO_HEDGE_NEGOCIADO_OC";

// Locked hedge negotiations of the rancher's suppliers, locked by the
// slaughter date, with capacity beyond what the order applied already.
const char* const kPesquisaHedge =
    "SELECT N.ID_CONTRATO_HEDGE_NEGOCIADO \"ID\", H.CODIGO_HEDGE \"Código\", N.OBSERVACAO \"Observação\", "
    "N.DATA_TRAVA \"Data\", N.VALOR_ARROBA \"Valor@\" FROM KARVO_PEC.CONTRATO_HEDGE_NEGOCIADO N "
    "JOIN KARVO_PEC.CONTRATO_HEDGE H ON H.ID_CONTRATO_HEDGE = N.ID_CONTRATO_HEDGE "
    "JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = H.CODIGO_FORNECEDOR "
    "WHERE H.SITUACAO_HEDGE = 'L' AND F.ID_ENTIDADE = %1 AND TRUNC(N.DATA_TRAVA) <= TO_DATE('%2', 'DD/MM/YYYY') "
    "AND NVL(N.PESO_ARROBA_POR_CONTRATO, 0) * NVL(N.QUANTIDADE_CONTRATOS, 0) - NVL((SELECT SUM(X.PESO_UTILIZADO) "
    "FROM KARVO_PEC.CONTRATO_HEDGE_NEGOCIADO_OC X WHERE X.ID_ORDEM_COMPRA_GADO = %3), 0) > 0 "
    "ORDER BY N.ID_CONTRATO_HEDGE_NEGOCIADO";

// VALOR_FEMEA is read by the query but not shown here; liberaAcerto still copies it with the other
// values.
constexpr fw::GridColumn kColunasIndice[] = {
    {"DATA_INDICADOR", {"Data"}, 80}, {"DESCRICAO_INDICE", {"Índice"}, 200}, {"UF", {"UF"}, 35},
    {"REGIAO", {"Região"}, 150},      {"VALOR_MACHO", {"Macho"}, 90},
};
// VALOR_ARROBA_LIBERADO is the price that enters the hedge average; VALOR_ARROBA is shown for
// comparison and takes no part in the calculation.
constexpr fw::GridColumn kColunasHedge[] = {
    {"ID_CONTRATO_HEDGE", {"ID"}, 50},       {"CODIGO_HEDGE", {"Código"}, 90},
    {"OBSERVACAO", {"Observação"}, 200},     {"VALOR_ARROBA", {"Negociação"}, 85},
    {"VALOR_ARROBA_LIBERADO", {"Valor@"}, 85}, {"PESO_UTILIZADO", {"Peso@"}, 85},
};

// A missing form, a closed or empty query, an unknown column and a null value all answer 0, which
// the caller takes as contracts not in use.
double parametroCompra(const char* coluna) {
    if (!F_OrdemCompra || !F_OrdemCompra->Q_Parametro_Compra->Active() || F_OrdemCompra->Q_Parametro_Compra->IsEmpty())
        return 0;
    TField* f = F_OrdemCompra->Q_Parametro_Compra->FindField(QString::fromUtf8(coluna));
    return f ? num(f->Value()) : 0;
}

// The grid is read-only because its rows change through SQL in the button handlers, after which
// the query is reopened. Data source and grid both belong to parent.
TDBGrid* grade(QWidget* parent, const char* name, TQuery* q, std::span<const fw::GridColumn> cols) {
    auto* ds = new TDataSource(parent);
    ds->setDataSet(q);
    auto* g = new TDBGrid(parent);
    g->setObjectName(name);
    g->setReadOnly(true);
    g->setDataSource(ds);
    fw::addColumns(g, cols);
    return g;
}

// The query is left closed: its parameters get their values in atualizaPrecosContratos, which
// opens it.
TQuery* query(QObject* owner, const char* name, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

// Names the dataset does not have are skipped.
void formata(TDataSet* d, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (TField* f = d->FindField(QString::fromUtf8(c))) f->setDisplayFormat("##,###,##0.00");
}

}  // namespace

// Being a child of the detail form ties this object's life to the form's, and the object name set
// here is what de() searches for. The page is built on TabSheet1, and both queries belong to this
// object.
PrecosContratuais::PrecosContratuais(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    setObjectName("PrecosContratuais");
    Q_Indice = query(this, "Q_Indice", kIndice);
    Q_ContratoHedge = query(this, "Q_ContratoHedge", kContratoHedge);
    // The format is applied on AfterOpen because the queries are closed and reopened at each
    // refresh, and the fields are looked up on the opened dataset.
    Q_Indice->AfterOpen = [](TDataSet* d) { formata(d, {"VALOR_MACHO", "VALOR_FEMEA"}); };
    Q_ContratoHedge->AfterOpen = [](TDataSet* d) { formata(d, {"VALOR_ARROBA", "PESO_UTILIZADO", "VALOR_ARROBA_LIBERADO"}); };

    QWidget* pagina = d_.TabSheet1;
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    // These edits show columns of the order row through DS_MainTable and follow it without further
    // code.
    auto edit = [&](QWidget* parent, const char* name, const char* field, int largura = 90) {
        auto* e = new TDBEdit(parent);
        e->setObjectName(name);
        e->setDataSource(d_.DS_MainTable);
        e->setDataField(QString::fromUtf8(field));
        e->setReadOnly(true);
        e->setMaximumWidth(largura);
        return e;
    };
    // The computed prices are the page's own, not the order row's.
    auto valor = [&](QWidget* parent, const char* name) {
        // The object name is the link to the figure: atualizaPrecosContratos finds the label by
        // it, and a name changed on one side only leaves the label blank with no error.
        auto* l = new QLabel(parent);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(90);
        return l;
    };
    auto* cab = new QHBoxLayout;
    cab->addWidget(fw::label(pagina, "lblContrato", "Contrato"));
    cab->addWidget(edit(pagina, "DBEditContrato", "ID_CONTRATO_MP", 70));
    cab->addWidget(fw::label(pagina, "lblVigencia", "Vigência"));
    cab->addWidget(edit(pagina, "DBEditVigenciaInicial", "DATA_VIGENCIA_INICIAL"));
    cab->addWidget(fw::label(pagina, "lblVigenciaA", "à"));
    cab->addWidget(edit(pagina, "DBEditVigenciaFinal", "DATA_VIGENCIA_FINAL"));
    cab->addWidget(fw::label(pagina, "lblFornecedor", "Fornecedor"));
    // The default cap of 90 would keep the stretch factor from widening this field, so a far
    // larger maximum is passed.
    cab->addWidget(edit(pagina, "DBEditFornecedor", "Pecuarista", 16777215), 1);
    v->addLayout(cab);

    auto* corpo = new QHBoxLayout;
    auto* gbIndicadores = new TGroupBox(pagina);
    gbIndicadores->setObjectName("gbMediaIndicadores");
    gbIndicadores->setTitle(QString::fromUtf8("Média de Indicadores"));
    auto* gi = new QGridLayout(gbIndicadores);
    auto* janelaTexto = new QHBoxLayout;
    janelaTexto->addWidget(fw::label(gbIndicadores, "lblIndicadoresUltimos", "Indicadores referente aos último"));
    janelaTexto->addWidget(edit(gbIndicadores, "DBEditDiasMedia", "DIAS_MEDIA_INDICADORES", 45));
    janelaTexto->addWidget(fw::label(gbIndicadores, "lblAnterioresAbate", "anteriores à data de abate"));
    janelaTexto->addWidget(edit(gbIndicadores, "DBEditDataAbateContrato", "Data Abate"));
    janelaTexto->addStretch(1);
    gi->addLayout(janelaTexto, 0, 0, 1, 7);
    gi->addWidget(fw::label(gbIndicadores, "lblMediaIndicadores", "Média Indicadores"), 1, 0);
    gi->addWidget(fw::label(gbIndicadores, "lblMediaIndicadoresRS", "R$"), 1, 1);
    gi->addWidget(valor(gbIndicadores, "lblValorMediaIndicadores"), 1, 2);
    gi->addWidget(fw::label(gbIndicadores, "lblPesoIndicadores", "Peso Aplicado"), 1, 3);
    gi->addWidget(fw::label(gbIndicadores, "lblPesoIndicadoresArroba", "@"), 1, 4);
    gi->addWidget(valor(gbIndicadores, "lblValorPesoIndicadores"), 1, 5);
    cxGridIndice = grade(gbIndicadores, "cxGridIndice", Q_Indice, kColunasIndice);
    gi->addWidget(cxGridIndice, 2, 0, 1, 7);
    // Labels and figures use columns 0 to 5; the empty column 6 takes the spare width and keeps
    // them together on the left.
    gi->setColumnStretch(6, 1);
    corpo->addWidget(gbIndicadores, 1);

    auto* gbHedge = new TGroupBox(pagina);
    gbHedge->setObjectName("gbContratosHedge");
    gbHedge->setTitle(QString::fromUtf8("Contratos HEDGE"));
    auto* gh = new QGridLayout(gbHedge);
    auto* barra = new TToolBar(gbHedge);
    barra->setObjectName("ToolBarHedge");
    btnAddContrato = fw::speedButton(barra, "btnAddContrato", QString::fromUtf8("Incluir"), QStyle::SP_FileIcon);
    btnExcluirContrato = fw::speedButton(barra, "btnExcluirContrato", QString::fromUtf8("Excluir"), QStyle::SP_TrashIcon);
    btnAddContrato->OnClick = [this](QObject* s) { btnAddContratoClick(s); };
    btnExcluirContrato->OnClick = [this](QObject* s) { btnExcluirContratoClick(s); };
    gh->addWidget(barra, 0, 0, 1, 7);
    gh->addWidget(fw::label(gbHedge, "lblMediaHedge", "Média Hedge"), 1, 0);
    gh->addWidget(fw::label(gbHedge, "lblMediaHedgeRS", "R$"), 1, 1);
    gh->addWidget(valor(gbHedge, "lblValorMediaHedge"), 1, 2);
    gh->addWidget(fw::label(gbHedge, "lblPesoHedge", "Peso Aplicado"), 1, 3);
    gh->addWidget(fw::label(gbHedge, "lblPesoHedgeArroba", "@"), 1, 4);
    gh->addWidget(valor(gbHedge, "lblValorPesoHedge"), 1, 5);
    cxGridContratoHedge = grade(gbHedge, "cxGridContratoHedge", Q_ContratoHedge, kColunasHedge);
    gh->addWidget(cxGridContratoHedge, 2, 0, 1, 7);
    gh->setColumnStretch(6, 1);
    corpo->addWidget(gbHedge, 1);
    v->addLayout(corpo, 1);

    auto* gbValor = new TGroupBox(pagina);
    gbValor->setObjectName("gbValorArroba");
    gbValor->setTitle(QString::fromUtf8("Valor Arroba para Faturamento"));
    auto* gv = new QHBoxLayout(gbValor);
    // One short name yields up to three object names: "AjustePrazo" gives lblAjustePrazo,
    // lblUnidadeAjustePrazo and lblValorAjustePrazo. "ValorAcerto" therefore ends up as
    // lblValorValorAcerto, the doubled name used when the total is shown. An empty unit adds no
    // label.
    for (auto [nome, titulo, unidade] : {std::tuple{"Base", "Base", ""}, {"AjustePrazo", "Ajuste Prazo", "R$"},
                                         {"AjusteFunrural", "Ajuste Funrural", "%"},
                                         {"ValorAcerto", "Valor Acerto (à Vista)", ""}}) {
        gv->addWidget(fw::label(gbValor, (QByteArray("lbl") + nome).constData(), titulo));
        if (*unidade) gv->addWidget(fw::label(gbValor, (QByteArray("lblUnidade") + nome).constData(), unidade));
        gv->addWidget(valor(gbValor, (QByteArray("lblValor") + nome).constData()));
    }
    gv->addStretch(1);
    // The settlement release lives in this group.
    TSpeedButton* liberar = d_.btnLiberarAcerto;
    auto* barraAcerto = new TToolBar(gbValor);
    barraAcerto->setObjectName("ToolBarLiberarAcerto");
    // The button is a member of the detail form and is moved into this toolbar; its click handler
    // is set below to the one of this object.
    liberar->setParent(barraAcerto);
    barraAcerto->insertControl(liberar);
    liberar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    liberar->OnClick = [this](QObject* s) { btnLiberarAcertoClick(s); };
    liberar->setEnabled(true);
    gv->addWidget(barraAcerto);
    v->addWidget(gbValor);

    // From here on a tab change either refreshes the prices or adjusts the lot grid, depending on
    // the page that becomes active.
    d_.PageControlLotes->OnChange = [this](QObject* s) { pgContratosChange(s); };
}

// Null when no controller was created for this form.
PrecosContratuais* PrecosContratuais::de(TF_OrdemCompraDetalhe& detalhe) {
    return detalhe.findChild<PrecosContratuais*>("PrecosContratuais", Qt::FindDirectChildrenOnly);
}

// Reads the current row at the time of the call, so a value taken before a save or an edit may
// differ from one taken after it.
QVariant PrecosContratuais::campo(const char* nome) const {
    return d_.MainTable->FieldByName(QString::fromUtf8(nome))->Value();
}

// A null flag counts as not released.
bool PrecosContratuais::acertoLiberado() const { return num(campo("liberado_para_acerto")) == 1; }

// The steps depend on each other: the terms give the window, the window feeds both the grid and
// the average, and the prices need average, weights and terms together. Writing to the order row
// and the labels comes last, from the finished result.
void PrecosContratuais::atualizaPrecosContratos() {
    // With any parameter value other than 1 or 2 the page, the row and the labels stay as they
    // are.
    const double usa = parametroCompra("UTILIZA_CONTRATO_MP");
    TQuery* m = d_.MainTable;
    if (!(usa == 1 || usa == 2) || !m || !m->Active() || m->IsEmpty()) return;
    hostdb::Session& s = m->session();
    const ContratoVigente c = contratoVigente(s, campo("Empresa"), campo("ID_PROPRIEDADE_RURAL"), campo("Data Abate"));
    const QDate abate = campo("Data Abate").toDateTime().date();
    // The days of the contract found set the first start of the window; the order row's own
    // DIAS_MEDIA_INDICADORES is the number of working days that may push it further back.
    janela = abate.isValid() ? janelaIndicadores(s, campo("Empresa"), abate, c.diasMediaIndicadores,
                                                 num(campo("DIAS_MEDIA_INDICADORES")))
                             : Janela{};
    // The indicators follow the contract stored on the order row, while the window and the
    // adjustments follow the one contratoVigente found.
    const QVariant contrato = campo("ID_CONTRATO_MP");
    // An invalid date becomes null, and a BETWEEN with null bounds matches nothing, so the grid
    // opens empty.
    auto dia = [](const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); };
    // Closing and reopening is what runs the query again with the new values.
    Q_Indice->Close();
    Q_Indice->ParamByName("id_contrato_mp")->setValue(contrato);
    Q_Indice->ParamByName("data_inicial")->setValue(dia(janela.inicio));
    Q_Indice->ParamByName("data_final")->setValue(dia(janela.fim));
    Q_Indice->Open();
    Q_ContratoHedge->Close();
    Q_ContratoHedge->ParamByName("id_ordem_compra_gado")->setValue(campo("ID_ORDEM_COMPRA_GADO"));
    Q_ContratoHedge->Open();

    EntradaPrecoContratual e;
    // The average comes from its own statement over the same contract and window, not from the
    // rows of the grid. Without a slaughter date it is 0.
    e.mediaIndicadores = abate.isValid() ? mediaIndicadoresMacho(s, contrato, janela) : 0;
    e.pesoAbateArroba = pesoAbateArroba(s, campo("ID_ORDEM_COMPRA_GADO"));
    e.hedge = hedgeDaOrdem(s, campo("ID_ORDEM_COMPRA_GADO"));
    e.contrato = c;
    TQuery* f = d_.Q_Forma_Pagamento;
    // With no payment form selected this stays false and the term adjustment is shown. The flag
    // affects that figure and not the final price.
    e.formaSelecionadaAVista = f->Active() && !f->IsEmpty() &&
                               f->FieldByName("FORMA_PAGAMENTO")->AsString() == QLatin1String("VI");
    precos = calculaPrecoContratual(e);

    // The stored columns go into the order row (saved with the order), each
    // only when it changes.
    auto poe = [m](const char* nome, const QVariant& v) {
        TField* x = m->FieldByName(QString::fromUtf8(nome));
        // Text is compared as text and numbers with a tolerance, so 208 against 208.0000000001
        // counts as equal. Without this, merely viewing the page could put the order into edit
        // mode through rounding noise. Null and 0 are equal as well, so an empty column is not
        // overwritten by a computed 0.
        const bool igual = v.typeId() == QMetaType::QString ? x->AsString() == v.toString()
                                                            : std::fabs(num(x->Value()) - num(v)) < 1e-9;
        if (igual) return;
        // Edit is called on the first real difference only, and an edit or insert already under
        // way is continued.
        if (m->State() != dsEdit && m->State() != dsInsert) m->Edit();
        x->setValue(v);
    };
    poe("PESO_APLICADO_CONTRATO", precos.PESO_APLICADO_CONTRATO);
    poe("VALOR_BASE_MACHO", precos.VALOR_BASE_MACHO);
    poe("AJUSTE_MACHO_PRAZO", precos.AJUSTE_MACHO_PRAZO);
    poe("PERCENTUAL_ACRESCIMO_FUNRURAL", precos.PERCENTUAL_ACRESCIMO_FUNRURAL);
    poe("TIPO_AJUSTE_MACHO_PRAZO", precos.TIPO_AJUSTE_MACHO_PRAZO);
    // The search covers the whole detail form, and a label that is not found is skipped.
    auto mostra = [this](const char* nome, double v) {
        if (auto* l = d_.findChild<QLabel*>(QString::fromUtf8(nome))) l->setText(fw::moneyText(v));
    };
    // The indicator average, the indicator weight, the hedge average and the final price are not
    // written to the order row above; they exist in precos and in these labels.
    mostra("lblValorMediaIndicadores", precos.media_indicadores);
    mostra("lblValorPesoIndicadores", precos.PESO_APLICADO_INDICADORES);
    mostra("lblValorMediaHedge", precos.MEDIA_HEDGE);
    mostra("lblValorPesoHedge", precos.PESO_APLICADO_CONTRATO);
    mostra("lblValorBase", precos.VALOR_BASE_MACHO);
    mostra("lblValorAjustePrazo", precos.AJUSTE_MACHO_PRAZO);
    mostra("lblValorAjusteFunrural", precos.PERCENTUAL_ACRESCIMO_FUNRURAL);
    mostra("lblValorValorAcerto", precos.VALOR_FAT_ACERTO);
}

// Prices are refreshed whichever tab is active, because the order row needs them too.
// pgContratosChange, in contrast, does one or the other.
void PrecosContratuais::mostra() {
    atualizaPrecosContratos();
    if (d_.PageControlLotes->ActivePage() != d_.TabSheet1) colunasAcerto();
}

void PrecosContratuais::pgContratosChange(QObject*) {
    if (d_.PageControlLotes->ActivePage() == d_.TabSheet1)
        atualizaPrecosContratos();
    else
        colunasAcerto();
}

// The lot-price grid: the bonus columns without a contract, the contract's with one.
void PrecosContratuais::colunasAcerto() {
    // A null contract id becomes 0 and selects the bonus columns.
    const bool contrato = num(campo("ID_CONTRATO_MP")) > 0;
    static const char* const kBonus[] = {"VALOR_BONUS", "UNIDADE_BONUS"};
    static const char* const kContrato[] = {"VALOR_BASE",  "VALOR_BONUS_DESCONTO",   "UNIDADE_BONUS_DESCONTO",
                                            "LINHA_ABATE", "HABILITACAO",            "ACRESCIMO_HABILITACAO",
                                            "UNIDADE_ACRESCIMO_HABILITACAO"};
    TDBGrid* g = d_.cxGrid1DBBandedTableView1;
    // Columns are matched by field name, so their position does not matter, and a column in
    // neither list keeps its visibility.
    for (int i = 0; i < g->Columns.Count(); ++i) {
        const QString f = g->Columns[i]->FieldName();
        for (const char* b : kBonus)
            if (f == QLatin1String(b)) g->Columns[i]->setVisible(!contrato);
        for (const char* k : kContrato)
            if (f == QLatin1String(k)) g->Columns[i]->setVisible(contrato);
    }
}

// The refusals come first: a released settlement, then a slaughter lot not yet closed. Only after
// them is the remaining weight computed and a negotiation offered.
void PrecosContratuais::btnAddContratoClick(QObject*) {
    if (acertoLiberado()) {
        MessageDlg(QString::fromUtf8("Atenção! Acerto liberado!"), mtError, mbOK);
        return;
    }
    hostdb::Session& s = d_.MainTable->session();
    const QVariant ordem = campo("ID_ORDEM_COMPRA_GADO");
    // One lot without DATA_ENCERRAMENTO is enough to refuse, since the weight computed below is
    // stored with the new row.
    if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND DATA_ENCERRAMENTO IS NULL",
                 {{"O", ordem}})
            .toInt() > 0) {
        MessageDlg(QString::fromUtf8("Atenção! É Necessário encerrar o abate para que seja possível incluir Contratos "
                                     "Hedge!"),
                   mtInformation, mbOK);
        return;
    }
    // The arrobas still free for a new hedge: with 500 slaughtered and 120 already hedged, 380
    // remain.
    const double restante = pesoAbateArroba(s, ordem) - hedgeDaOrdem(s, ordem).peso;
    // The order's own numbers and date are the search's only values.
    const QString inteiro = QString::number(qint64(num(campo("ID_PECUARISTA"))));
    // The search takes finished SQL text, so the ids pass through qint64 and reach it as digits, a
    // null id as 0. The date is formatted day first to match the TO_DATE mask in the query.
    const QString pesquisa = QString::fromUtf8(kPesquisaHedge)
                                 .arg(inteiro, FormatDateTime("dd/mm/yyyy", campo("Data Abate").toDateTime()),
                                      QString::number(qint64(num(ordem))));
    // Cancelling returns null and leaves the order untouched.
    const QVariant escolhido = fw::pesquisaGlobal5(&d_, pesquisa, 1, 2, 1);
    if (escolhido.isNull()) return;
    auto q = s.prepare("SELECT peso_arroba_por_contrato, quantidade_contratos FROM KARVO_PEC.CONTRATO_HEDGE_NEGOCIADO "
                       "WHERE ID_CONTRATO_HEDGE_NEGOCIADO = :N");
    q->bind("N", escolhido);
    q->execute();
    if (!q->next()) return;
    // The capacity is weight per contract times number of contracts, and a null in either makes it
    // 0.
    const double capacidade = num(q->value(0)) * num(q->value(1));
    // The row takes the smaller of the free weight and the capacity. With 380 free, a negotiation
    // of 2 contracts of 330 gives 380, and one of a single contract gives 330.
    s.execute("INSERT INTO KARVO_PEC.CONTRATO_HEDGE_NEGOCIADO_OC (ID_CONTRATO_HEDGE_NEGOCIADO_OC, "
              "ID_CONTRATO_HEDGE_NEGOCIADO, ID_ORDEM_COMPRA_GADO, PESO_UTILIZADO) VALUES "
              "(KARVO_PEC.SQ_CONTRATO_HEDGE_NEGOCIADO_OC.NEXTVAL, :N, :O, :P)",
              {{"N", escolhido}, {"O", ordem}, {"P", std::min(restante, capacidade)}});
    // The insert bypasses the grid's query, so this reload is what shows the new row and
    // recomputes the prices.
    atualizaPrecosContratos();
}

void PrecosContratuais::btnExcluirContratoClick(QObject*) {
    if (acertoLiberado()) {
        MessageDlg(QString::fromUtf8("Atenção! Acerto liberado!"), mtError, mbOK);
        return;
    }
    // Without a current row there is no key to delete by.
    if (!Q_ContratoHedge->Active() || Q_ContratoHedge->IsEmpty()) return;
    if (MessageDlg(QString::fromUtf8("Deseja Excluir o registro?"), mtConfirmation, mbYes | mbNo) != mrYes) return;
    // The row under the grid's cursor is the one deleted. Only the link to the order goes; the
    // negotiation stays, and the refresh moves its arrobas back to the indicators' share.
    d_.MainTable->session().execute(
        "DELETE FROM KARVO_PEC.CONTRATO_HEDGE_NEGOCIADO_OC WHERE ID_CONTRATO_HEDGE_NEGOCIADO_OC = :ID",
        {{"ID", Q_ContratoHedge->FieldByName("ID_CONTRATO_HEDGE_NEGOCIADO_OC")->Value()}});
    atualizaPrecosContratos();
}

// Saves pending changes and leaves the row in edit mode in either case. The release methods call
// it first so that the database holds what the form shows before their SQL runs, and again last to
// save the fields they set.
void PrecosContratuais::gravaOrdem() {
    TQuery* m = d_.MainTable;
    if (m->State() == dsEdit || m->State() == dsInsert) d_.Grava();
    m->Edit();
}

void PrecosContratuais::btnLiberarAcertoClick(QObject*) {
    // The caption decides the action, not the stored flag, which is why both methods below change
    // it only after their database work has succeeded.
    if (d_.btnLiberarAcerto->Caption() == QString::fromUtf8(kLiberar)) {
        if (MessageDlg(QString::fromUtf8("Confirma a Liberação do Acerto?"), mtConfirmation, mbYes | mbNo) == mrYes)
            liberaAcerto();
    } else if (MessageDlg(QString::fromUtf8("Confirma Desfazer a Liberação do Acerto?"), mtConfirmation,
                          mbYes | mbNo) == mrYes) {
        desfazLiberacaoAcerto();
    }
}

// Two checks, one transaction, then the dataset. The order is saved before the checks, so a
// refused release still leaves the pending edits stored.
void PrecosContratuais::liberaAcerto() {
    gravaOrdem();
    hostdb::Session& s = d_.MainTable->session();
    // The contract is looked up again from the saved row instead of relying on the last refresh.
    if (!contratoVigente(s, campo("Empresa"), campo("ID_PROPRIEDADE_RURAL"), campo("Data Abate")).achado) {
        MessageDlg(QString::fromUtf8("Atenção! Não foi localizado contrato vigente em ") +
                       data::dateTimeToStr(campo("Data Abate").toDateTime()),
                   mtWarning, mbOK);
        return;
    }
    // The rows to copy are those loaded at the last refresh, so a query that is closed or empty
    // leaves nothing to freeze and stops the release.
    if (!Q_Indice->Active() || Q_Indice->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Atenção! Indicadores não Localizado!"), mtWarning, mbOK);
        return;
    }
    const QVariant ordem = campo("Número Ordem Compra");
    const QString usuario = UsuarioAtual();
    // Read once, so that the table and the order row on the form get the same moment.
    const QDateTime agora = DataHoraServidor();
    // The frozen indicators, the routine and the release columns: all or nothing.
    const bool propria = !s.inTransaction();
    try {
        // A transaction is begun and committed here only when none was open. Inside a caller's
        // transaction, commit and rollback are left to the caller.
        if (propria) s.begin();
        // The loop moves the grid's own cursor through the rows, which is why First is called
        // afterwards, on failure as well.
        for (Q_Indice->First(); !Q_Indice->Eof(); Q_Indice->Next()) {
            auto f = [this](const char* c) { return Q_Indice->FieldByName(QString::fromUtf8(c))->Value(); };
            // Values are copied beside the movement's id, so the order keeps the figures it was
            // released with.
            s.execute("INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO_INDICADOR (id_ordem_compra_gado_indicador, "
                      "id_indice_preco_mp_movimento, data_indicador, id_regiao_compra_materia_prima, uf, valor_macho, "
                      "valor_femea, id_ordem_compra_gado) VALUES (karvo_pec.SQ_ORDEM_COMPRA_GADO_INDICADOR.NEXTVAL, "
                      ":M, :D, :R, :UF, :VM, :VF, :O)",
                      {{"M", f("ID_INDICE_PRECO_MP_MOVIMENTO")},
                       {"D", f("DATA_INDICADOR")},
                       {"R", f("ID_REGIAO_COMPRA_MATERIA_PRIMA")},
                       {"UF", f("UF")},
                       {"VM", f("VALOR_MACHO")},
                       {"VF", f("VALOR_FEMEA")},
                       {"O", ordem}});
        }
        // Runs with the copied indicators already in place and before the release columns are set;
        // an exception from it undoes the copies when the transaction was begun here.
        s.execute("BEGIN KARVO_PEC.PKG_ORDEM_COMPRA_GADO.LIBERAR_ACERTO(:ID_ORDEM_COMPRA_GADO); END;",
                  {{"ID_ORDEM_COMPRA_GADO", ordem}});
        s.execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET LIBERADO_PARA_ACERTO = 1, USUARIO_LIBERACAO_ACERTO = :U, "
                  "DATA_LIBERACAO_ACERTO = :D WHERE ID_ORDEM_COMPRA_GADO = :O",
                  {{"U", usuario}, {"D", agora}, {"O", ordem}});
        if (propria) s.commit();
    } catch (...) {
        // The second test covers a begin that itself failed and left nothing to roll back.
        if (propria && s.inTransaction()) s.rollback();
        Q_Indice->First();
        // Rethrowing skips everything below, so the row and the caption still say not released.
        throw;
    }
    Q_Indice->First();
    // The order row shows what is stored.
    TQuery* m = d_.MainTable;
    if (m->State() != dsEdit && m->State() != dsInsert) m->Edit();
    // The UPDATE went past the dataset, so the same values are set here. acertoLiberado reads this
    // field and would otherwise still allow hedge changes.
    m->FieldByName("liberado_para_acerto")->setValue(1);
    m->FieldByName("USUARIO_LIBERACAO_ACERTO")->setValue(usuario);
    m->FieldByName("DATA_LIBERACAO_ACERTO")->setValue(agora);
    d_.btnLiberarAcerto->setCaption(QString::fromUtf8(kDesfazer));
    // Posts the mirrored values and returns the form to edit mode.
    gravaOrdem();
}

// The counterpart of liberaAcerto, without its checks: no contract or indicator is needed to undo
// a release.
void PrecosContratuais::desfazLiberacaoAcerto() {
    gravaOrdem();
    hostdb::Session& s = d_.MainTable->session();
    const QVariant ordem = campo("Número Ordem Compra");
    const bool propria = !s.inTransaction();
    try {
        if (propria) s.begin();
        s.execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET LIBERADO_PARA_ACERTO = 0, USUARIO_LIBERACAO_ACERTO = NULL, "
                  "DATA_LIBERACAO_ACERTO = NULL WHERE ID_ORDEM_COMPRA_GADO = :O",
                  {{"O", ordem}});
        // Removes each indicator copied for the order, so that a later release does not add a
        // second set beside the first.
        s.execute("DELETE FROM KARVO_PEC.ORDEM_COMPRA_GADO_INDICADOR WHERE id_ordem_compra_gado = :O", {{"O", ordem}});
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
    TQuery* m = d_.MainTable;
    if (m->State() != dsEdit && m->State() != dsInsert) m->Edit();
    m->FieldByName("liberado_para_acerto")->setValue(0);
    // A null variant empties the user and the date, matching the NULLs just stored.
    m->FieldByName("USUARIO_LIBERACAO_ACERTO")->setValue(QVariant());
    m->FieldByName("DATA_LIBERACAO_ACERTO")->setValue(QVariant());
    // From now on the next click offers the release again.
    d_.btnLiberarAcerto->setCaption(QString::fromUtf8(kLiberar));
    gravaOrdem();
}

}  // namespace purchase
