/*
 * Builds the negotiation controls into tabs and groups the detail form already has, and keeps the
 * fields behind them up to date. The form owns the object, which has no record of its own: it
 * reads and writes the form's MainTable through campo and poe. Construction wires the handlers and
 * leaves the optional parts hidden or disabled; mostra then sets them for the current record. From
 * there, leaving a typed weight field recalculates the live-weight totals, and the check box
 * drives the futures-market state. Values are placed in the record's fields and no post is made
 * here.
 */
#include "purchase/orders/items/negociacao_ordem_compra.h"

#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/component.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QBoxLayout>
#include <QGridLayout>

namespace purchase {

namespace {

// Null and blank text both count as 0, so a flag that was never filled compares as unticked; "1"
// gives 1.
double num(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() ? 0.0 : v.toDouble(); }

// Over every carcass weighing of every lot of the order; no weighing, no row.
const char* const kTotaisNegociacaoPesoVivo = R"(SELECT /*PRG# 3362*/
       CASE WHEN NVL(:PESO_ORIGEM, 0) = 0 THEN 0
            ELSE SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) / :PESO_ORIGEM * 100 END RENDIMENTO_REAL,
       MAX(O.PESO_LIQUIDO_BALANCAO) PESO_LIQUIDO_BALANCAO,
       ROUND((NVL(:PESO_ORIGEM, 0) - NVL(MAX(O.PESO_LIQUIDO_BALANCAO), 0)) / COUNT(*), 2) QUEBRA_PESO_VIAGEM_CB,
       ROUND((NVL(:PESO_ORIGEM, 0) * ROUND(NVL(:RENDIMENTO_NEGOCIADO, 0) / 100, 2)
              - SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0))) / COUNT(*), 2) QUEBRA_SOBRA_CB
  FROM KARVO_PEC.CARCACA_PESAGEM C
  JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE
  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
 WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 GROUP BY L.ID_ORDEM_COMPRA_GADO)";

// Backgrounds of the futures-market state: green for "A", red for "R", yellow for any other value.
const QColor kAceita(158, 189, 121);
const QColor kRecusada(189, 113, 118);
const QColor kPendente(255, 244, 147);

}  // namespace

// The form is the QObject parent, so it deletes this object along with itself. The object name set
// first is the key that de() searches by; changing it in one place alone makes de() return null.
NegociacaoOrdemCompra::NegociacaoOrdemCompra(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    setObjectName("NegociacaoOrdemCompra");
    // Creates a bound edit and stores it through the reference, so the member pointer is filled in
    // the same step. Calculated fields are read-only, greyed and left out of the tab order, since
    // their values come from atualizaTotaisPesoVivo.
    auto edit = [this](QWidget* pai, TDBEdit*& e, const char* nome, const char* campo, bool calculado) {
        e = new TDBEdit(pai);
        e->setObjectName(nome);
        e->setDataSource(d_.DS_MainTable);
        e->setDataField(QString::fromUtf8(campo));
        e->setFixedWidth(120);
        e->setAlignment(Qt::AlignRight);
        if (calculado) {
            e->setReadOnly(true);
            e->setTabStop(false);
            e->setColor(clBtnFace);
        }
        return e;
    };

    // "Peso Vivo": typed weights and yields on the left, what follows from them on the right.
    auto* g = new QGridLayout(d_.TabPesoVivo);
    g->setContentsMargins(10, 8, 10, 8);
    // One row of the layout table. The double pointer lets the loop below fill the class members
    // themselves; linha and coluna are logical positions, not grid columns.
    struct Linha {
        TDBEdit** e;
        const char *nome, *campo, *rotulo, *unidade;
        bool calculado;
        int linha, coluna;
    };
    const Linha linhas[] = {
        {&edtPesoOrigem, "edtPesoOrigem", "PESO_ORIGEM", "Peso Origem", "Kg", false, 0, 0},
        // The stored weight of the plant's scale: the totals read it back.
        {&edtPesoLiquidoBalancao, "edtPesoLiquidoBalancao", "PESO_LIQUIDO_BALANCAO", "Peso Líquido Balanção", "Kg", true,
         1, 0},
        {&edtRendimentoNegociado, "edtRendimentoNegociado", "RENDIMENTO_NEGOCIADO", "Rendimento Negociado", "%", false, 2,
         0},
        {&edtLucroLote, "edtLucroLote", "PREJUIZO_LUCRO_LOTE", "Prejuízo / Lucro no Lote", "", false, 3, 0},
        {&edtReducaoCusto, "edtReducaoCusto", "AUMENTO_DIMINUICAO_CUSTO", "Aumento / Redução do Custo", "", false, 4, 0},
        {&edtRendimentoReal, "edtRendimentoReal", "RENDIMENTO_REAL", "Rendimento Real", "%", true, 0, 1},
        {&edtQuebraPesoViagem, "edtQuebraPesoViagem", "QUEBRA_PESO_VIAGEM_CB", "Quebra de Peso em Viagem por Cb", "Kg",
         true, 1, 1},
        {&edtQuebraSobra, "edtQuebraSobra", "QUEBRA_SOBRA_CB", "Quebra / Sobra por Cabeça", "Kg", true, 2, 1},
    };
    for (const Linha& l : linhas) {
        // Each logical column takes label, edit and unit, plus a gap: column 0 uses grid columns 0
        // to 2 and column 1 uses 4 to 6. Grid column 3 is the 30-pixel gap and column 7 absorbs
        // the spare width, so a third logical column would have to move that stretch.
        const int c = l.coluna * 4;
        g->addWidget(fw::label(d_.TabPesoVivo, (QByteArray("Label_") + l.nome).constData(), l.rotulo), l.linha, c);
        g->addWidget(edit(d_.TabPesoVivo, *l.e, l.nome, l.campo, l.calculado), l.linha, c + 1);
        g->addWidget(fw::label(d_.TabPesoVivo, (QByteArray("Unidade_") + l.nome).constData(), l.unidade), l.linha,
                     c + 2);
    }
    g->setColumnMinimumWidth(3, 30);
    g->setColumnStretch(7, 1);
    // Rows 0 to 4 hold fields; the empty row 5 takes the spare height and keeps them at the top.
    g->setRowStretch(5, 1);
    for (TDBEdit* e : {edtPesoOrigem, edtRendimentoNegociado, edtLucroLote, edtReducaoCusto})
        e->OnExit = [this](QObject*) { atualizaTotaisPesoVivo(); };
    Q_TotaisNegociacaoPesoVivo = new TQuery(this);
    Q_TotaisNegociacaoPesoVivo->setObjectName("Q_TotaisNegociacaoPesoVivo");
    Q_TotaisNegociacaoPesoVivo->setDatabaseName("Data_Base");
    Q_TotaisNegociacaoPesoVivo->SQL().setText(QString::fromUtf8(kTotaisNegociacaoPesoVivo));

    // The per-lot page: its grid comes with the lots.
    auto* lv = qobject_cast<QBoxLayout*>(d_.TabPesoVivoLote->layout());
    // A null here means the page has no box layout to reuse, so one is created.
    if (!lv) {
        lv = new QVBoxLayout(d_.TabPesoVivoLote);
        lv->setContentsMargins(4, 4, 4, 4);
    }
    auto* barra = new TToolBar(d_.TabPesoVivoLote);
    barra->setObjectName("ToolBarPesoVivoLote");
    bNegociacaoPesoVivoLote = fw::speedButton(barra, "bNegociacaoPesoVivoLote", QString::fromUtf8("Alterar"),
                                              QStyle::SP_FileDialogDetailedView);
    bNegociacaoPesoVivoLote->setToolTip(QString::fromUtf8("Alterar Negociação Peso Vivo"));
    // Stays disabled until mostra finds the lots' query in the form.
    bNegociacaoPesoVivoLote->setEnabled(false);
    bNegociacaoPesoVivoLote->OnClick = [this](QObject* s) { bNegociacaoPesoVivoLoteClick(s); };
    // Position 0 keeps the bar above whatever the page's layout already holds.
    lv->insertWidget(0, barra);

    // The futures-market state under its check box.
    auto* gf = qobject_cast<QBoxLayout*>(d_.gbNegociacaoMercadoFuturo->layout());
    // The state label and the refusal text start hidden; HabilitaNegociacaoMercadoFuturo shows
    // them. The label paints its own background because its colour carries the state.
    txtDescricaoSituacaoMercadoFuturo = fw::label(d_.gbNegociacaoMercadoFuturo, "txtDescricaoSituacaoMercadoFuturo", "");
    txtDescricaoSituacaoMercadoFuturo->setAutoFillBackground(true);
    txtDescricaoSituacaoMercadoFuturo->setAlignment(Qt::AlignCenter);
    txtDescricaoSituacaoMercadoFuturo->setMinimumHeight(22);
    txtDescricaoSituacaoMercadoFuturo->setVisible(false);
    edtJustificativaMercadoFuturo = new TDBMemo(d_.gbNegociacaoMercadoFuturo);
    edtJustificativaMercadoFuturo->setObjectName("edtJustificativaMercadoFuturo");
    edtJustificativaMercadoFuturo->setDataSource(d_.DS_MainTable);
    edtJustificativaMercadoFuturo->setDataField("JUSTIFICA_RECUSA_NEGOCIACAO");
    edtJustificativaMercadoFuturo->setReadOnly(true);
    edtJustificativaMercadoFuturo->setMaximumHeight(52);
    edtJustificativaMercadoFuturo->setVisible(false);
    if (gf) {
        gf->addWidget(txtDescricaoSituacaoMercadoFuturo);
        gf->addWidget(edtJustificativaMercadoFuturo);
    }
    // The group, grown by the state, takes the height of the general data.
    if (auto* geral = qobject_cast<QGridLayout*>(d_.TabGeral->layout());
        geral && geral->indexOf(d_.gbNegociacaoMercadoFuturo) >= 0) {
        int r = 0, c = 0, rs = 1, cs = 1;
        // The position has to be read before the widget is taken out, as the layout forgets it
        // afterwards. The group returns to the same row and column but spans four rows: from row 2
        // it would cover rows 2 to 5.
        geral->getItemPosition(geral->indexOf(d_.gbNegociacaoMercadoFuturo), &r, &c, &rs, &cs);
        geral->removeWidget(d_.gbNegociacaoMercadoFuturo);
        geral->addWidget(d_.gbNegociacaoMercadoFuturo, r, c, 4, cs, Qt::AlignTop);
    }
    d_.ckbNegociacaoMercadoFuturo->OnClick = [this](QObject* s) { ckbNegociacaoMercadoFuturoClick(s); };

    // The typed commission value, with the lots' totals.
    QWidget* totais = d_.findChild<QWidget*>("Panel56");
    // The commission panel goes into Panel56 when the form has it, otherwise straight onto
    // TabSheet4.
    QWidget* pai = totais ? totais : static_cast<QWidget*>(d_.TabSheet4);
    pnlValorComissao = new TPanel(pai);
    pnlValorComissao->setObjectName("pnlValorComissao");
    auto* pc = new QHBoxLayout(pnlValorComissao);
    pc->setContentsMargins(8, 2, 8, 2);
    lb_Comissao = fw::label(pnlValorComissao, "lb_Comissao", "Valor Comissão");
    pc->addWidget(lb_Comissao);
    DBE_Comissao = new TDBEdit(pnlValorComissao);
    DBE_Comissao->setObjectName("DBE_Comissao");
    DBE_Comissao->setDataSource(d_.DS_MainTable);
    DBE_Comissao->setDataField("VALOR_COMISSAO");
    DBE_Comissao->setFixedWidth(120);
    DBE_Comissao->setAlignment(Qt::AlignRight);
    pc->addWidget(DBE_Comissao);
    pc->addStretch(1);
    if (auto* box = qobject_cast<QBoxLayout*>(pai->layout())) box->addWidget(pnlValorComissao);
    pnlValorComissao->setVisible(false);
}

// Finds the instance among the form's direct children by object name. Returns null for a form on
// which none was constructed.
NegociacaoOrdemCompra* NegociacaoOrdemCompra::de(TF_OrdemCompraDetalhe& detalhe) {
    return detalhe.findChild<NegociacaoOrdemCompra*>("NegociacaoOrdemCompra", Qt::FindDirectChildrenOnly);
}

// A column the query doesn't have gives an invalid QVariant, which callers see as null: num turns
// it into 0 and toString into an empty text.
QVariant NegociacaoOrdemCompra::campo(const char* nome) const {
    TField* f = d_.MainTable->FindField(QString::fromUtf8(nome));
    return f ? f->Value() : QVariant();
}

// Skips a column the query doesn't have. It doesn't check the record's state, so callers make sure
// beforehand that the record is being edited or inserted.
void NegociacaoOrdemCompra::poe(const char* nome, const QVariant& valor) {
    if (TField* f = d_.MainTable->FindField(QString::fromUtf8(nome))) f->setValue(valor);
}

bool NegociacaoOrdemCompra::emEdicao() const {
    return d_.MainTable->State() == dsEdit || d_.MainTable->State() == dsInsert;
}

// Sets the optional controls for the record being shown. It can run again for another record,
// because each part is set afresh rather than assumed to be in its constructed state.
void NegociacaoOrdemCompra::mostra() {
    for (const char* f : {"PESO_ORIGEM", "PESO_LIQUIDO_BALANCAO", "QUEBRA_PESO_VIAGEM_CB", "QUEBRA_SOBRA_CB"})
        if (TField* x = d_.MainTable->FindField(f)) x->setDisplayFormat("##,###,##0.00");
    for (const char* f : {"RENDIMENTO_NEGOCIADO", "RENDIMENTO_REAL", "PREJUIZO_LUCRO_LOTE", "AUMENTO_DIMINUICAO_CUSTO",
                          "VALOR_COMISSAO"})
        if (TField* x = d_.MainTable->FindField(f)) x->setDisplayFormat("##,###,##0.00");
    // The query is looked up by name anywhere below the form, so it may be created after this
    // object but must exist before this call.
    bNegociacaoPesoVivoLote->setEnabled(d_.findChild<TQuery*>("Q_LoteAbateNegociacao") != nullptr);
    // Hidden directly, not through HabilitaNegociacaoMercadoFuturo(false), because that call also
    // clears the state fields of a record being edited.
    txtDescricaoSituacaoMercadoFuturo->setVisible(false);
    edtJustificativaMercadoFuturo->setVisible(false);
    if (num(campo("NEGOCIACAO_MERCADO_FUTURO")) == 1) HabilitaNegociacaoMercadoFuturo(true);
    DigitaValorComissao();
    colunasAlcadaCompra();
}

// Recalculates the totals from the typed values and the carcass weighings. With 10000 kg at
// origin, 9800 kg on the scale, a negotiated yield of 50 and 40 carcasses totalling 5200 kg, the
// real yield is 52, the travel loss per head (10000 - 9800) / 40 = 5, and the difference per head
// (5000 - 5200) / 40 = -5.
void NegociacaoOrdemCompra::atualizaTotaisPesoVivo() {
    // The results are written into the record's fields, which needs an edit or insert state.
    if (!emEdicao()) d_.MainTable->Edit();
    TQuery* q = Q_TotaisNegociacaoPesoVivo;
    // Closed before the parameters change, so that Open runs the statement again with the new
    // values.
    q->Close();
    q->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(campo("ID_ORDEM_COMPRA_GADO"));
    // Origin weight and negotiated yield come from the record in memory, so values not yet posted
    // count; the scale weight is read from the database by the query.
    q->ParamByName("PESO_ORIGEM")->setValue(campo("PESO_ORIGEM"));
    q->ParamByName("RENDIMENTO_NEGOCIADO")->setValue(campo("RENDIMENTO_NEGOCIADO"));
    q->Open();
    for (const char* f : {"RENDIMENTO_REAL", "PESO_LIQUIDO_BALANCAO", "QUEBRA_PESO_VIAGEM_CB", "QUEBRA_SOBRA_CB"})
        poe(f, q->IsEmpty() ? QVariant(0) : q->FieldByName(f)->Value());
    q->Close();
}

void NegociacaoOrdemCompra::bNegociacaoPesoVivoLoteClick(QObject*) {
    TQuery* q = d_.findChild<TQuery*>("Q_LoteAbateNegociacao");
    // Starts editing the focused lot. An empty query has no row to edit, and one already in edit
    // or insert is left alone so that its pending changes stay as they are.
    if (q && q->Active() && !q->IsEmpty() && q->State() == dsBrowse) q->Edit();
}

void NegociacaoOrdemCompra::mostraSituacaoMercadoFuturo() {
    // Trimmed so that a padded code still matches. An empty or unknown code falls through to the
    // pending colour, while the text shown is whatever description the record holds.
    const QString s = campo("SITUACAO_NEGOCIACAO_M_FUTURO").toString().trimmed();
    txtDescricaoSituacaoMercadoFuturo->setText(campo("DESCR_SIT_NEGOCIACAO_M_FUTURO").toString());
    txtDescricaoSituacaoMercadoFuturo->setColor(s == QLatin1String("A")   ? kAceita
                                                : s == QLatin1String("R") ? kRecusada
                                                                          : kPendente);
}

void NegociacaoOrdemCompra::HabilitaNegociacaoMercadoFuturo(bool habilita) {
    if (habilita) {
        // The pending defaults go in only when no state exists yet and the record is being
        // changed. An order already at "A" or "R" keeps its answer when it is shown or ticked
        // again, and merely viewing a record writes nothing.
        if (emEdicao() && campo("SITUACAO_NEGOCIACAO_M_FUTURO").toString().trimmed().isEmpty()) {
            poe("SITUACAO_NEGOCIACAO_M_FUTURO", QStringLiteral("P"));
            poe("DESCR_SIT_NEGOCIACAO_M_FUTURO", QStringLiteral("Pendente"));
            poe("RESPOSTA_NEGOCIACAO_M_FUTURO", QVariant());
            poe("JUSTIFICA_RECUSA_NEGOCIACAO", QVariant());
        }
        mostraSituacaoMercadoFuturo();
        txtDescricaoSituacaoMercadoFuturo->setVisible(true);
        edtJustificativaMercadoFuturo->setReadOnly(true);
        edtJustificativaMercadoFuturo->setVisible(true);
        return;
    }
    // Switching off during an edit discards the state, the answer and the justification, so
    // ticking again starts from pending.
    txtDescricaoSituacaoMercadoFuturo->setVisible(false);
    edtJustificativaMercadoFuturo->setVisible(false);
    // Only what is set is cleared: a record shown unticked stays unchanged.
    if (emEdicao())
        for (const char* f : {"SITUACAO_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO",
                              "DESCR_SIT_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"})
            if (!campo(f).isNull()) poe(f, QVariant());
}

void NegociacaoOrdemCompra::ckbNegociacaoMercadoFuturoClick(QObject*) {
    HabilitaNegociacaoMercadoFuturo(d_.ckbNegociacaoMercadoFuturo->Checked());
}

void NegociacaoOrdemCompra::DigitaValorComissao() {
    lb_Comissao->setVisible(d_.digita_comissao);
    DBE_Comissao->setVisible(d_.digita_comissao);
    pnlValorComissao->setVisible(d_.digita_comissao);
}

void NegociacaoOrdemCompra::HabilitaValorComissao(bool habilita) {
    // Tests isHidden instead of isVisible: a field on a tab that isn't current is not visible, yet
    // it still has to be enabled or disabled. It is skipped when DigitaValorComissao has hidden
    // it.
    if (DBE_Comissao->isHidden()) return;
    DBE_Comissao->setEnabled(habilita);
    DBE_Comissao->setColor(habilita ? clWindow : clMenu);
}

void NegociacaoOrdemCompra::colunasAlcadaCompra() {
    TQuery* p = d_.Q_Parametros;
    // A closed or empty parameter query counts as switched off, which hides the columns.
    const bool alcada = p->Active() && !p->IsEmpty() && num(p->FieldByName("ATIVA_ALCADA_COMPRA")->Value()) == 1;
    TDBGrid* g = d_.view_FormaPagamento;
    for (int i = 0; i < g->Columns.Count(); ++i) {
        const QString f = g->Columns[i]->FieldName();
        // Columns are matched by field name, so reordering the grid doesn't matter.
        if (f == "VALOR_PARCELA" || f == "CAIXA_DISPONIVEL" || f == "STATUS_CX") g->Columns[i]->setVisible(alcada);
    }
}

}  // namespace purchase
