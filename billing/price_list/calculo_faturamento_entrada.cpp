/*
 * Recalculates a cattle settlement against the price list, writes the result to the settlement and
 * keeps its payment lines of situation "R". FormShow gathers the rates, flags and advances, then
 * the price list figures are computed by lot or by order and held as exact decimals beside the
 * grids. A second calculation spreads a typed percentage over them. Two flags link the buttons to
 * the shared steps: one picks the figures AtualizaAcerto writes, the other the amount proposed for
 * a new payment line. The form depends on the settlement's item dialog being open, since the
 * settlement, company and parameters are read through it.
 */
#include "billing/price_list/calculo_faturamento_entrada.h"

#include "billing/list/componentes.h"
#include "billing/list/faturamento_entrada.h"
#include "billing/list/telas_faturamento.h"
#include "billing/posting/campos_acerto.h"
#include "billing/posting/lancamento_acerto.h"
#include "billing/price_list/acrescimo_pauta.h"
#include "billing/price_list/calculo_detalhe_acerto_forma_pagamento.h"
#include "billing/price_list/conjunto_valores.h"
#include "billing/price_list/r_calculo_faturamento_entrada.h"
#include "billing/recalculation/atualiza_acerto.h"
#include "billing/settlement/faturamento_detalhe.h"
#include "billing/settlement/item_faturamento_detalhe.h"

#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QRadioButton>

TF_CalculoFaturamentoEntrada* F_CalculoFaturamentoEntrada = nullptr;

using billing::recalc::Decimal;

namespace {

// Null counts as zero, so an empty amount adds nothing and an empty flag is off.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The names are matched by position to the values mostraPauta puts in each row, 15 of them. Adding
// or moving a column means changing both places in the same way.
const QStringList kColunasPauta = {"ID_ESPECIE_GADO_NOTA", "DESCRICAO",        "QUANTIDADE",     "VALOR",
                                   "ALIQUOTA_ICMS",        "ALIQUOTA FUNRURAL", "VALOR APURADO",  "VALOR ICMS",
                                   "VALOR TOTAL",          "ADIANTAMENTO",      "TOTAL ROMANEIO", "SUBTOTAL",
                                   "VALOR FUNRURAL",       "TOTAL LIQUIDO",     "DIFERENCA"};
// Same rule as above, for the 19 values of each row built in SpeedButton1Click.
const QStringList kColunasCalculo = {"ID_ESPECIE_GADO_NOTA", "DESCRICAO",
                                     "TOTAL_CABECAS",        "QUANTIDADE",
                                     "VALOR UNITARIO PAUTA", "ALIQUOTA_ICMS",
                                     "ALIQUOTA FUNRURAL",    "VALOR ICMS",
                                     "VALOR TOTAL",          "ADIANTAMENTO",
                                     "A EMBUTIR",            "EMBUTIR POR CABECA",
                                     "VALOR TOTAL EMBUTIDO", "VALOR DOS PRODUTOS NF",
                                     "VALOR FUNRURAL",       "VALOR UNITARIO EMBUTIDO",
                                     "SUBTOTAL",             "TOTAL LIQUIDO",
                                     "NP"};

// Used for showing only: the grids get doubles, while pauta_ and calculo_ keep the decimals that
// are written to the settlement.
QVariant v(const Decimal& d) { return d.toDouble(); }

// Sets the number masks on opening. Text and key columns are left alone, and the Funrural rate
// gets four decimals because two would hide part of it: 2.2651 would show as 2.27.
void formata(TDataSet* d) {
    for (int i = 0; i < d->FieldCount(); ++i) {
        TField* f = d->Fields(i);
        if (f->DataType() == ftString || f->FieldName().startsWith("ID_")) continue;
        f->setDisplayFormat(f->FieldName() == QLatin1String("ALIQUOTA FUNRURAL") ? "##,###,##0.0000"
                                                                                  : "##,###,##0.00");
    }
}

// "R" payment lines of the settlement; the inner joins leave out a line
// without commitment.
const char* const kAcertoFormaPagamento =
    "SELECT /*3294*/ P.ID_ACERTO_FORMA_PAGAMENTO, P.ID_ACERTO, P.CODIGO_FORMA_PAGAMENTO, F.DESCRICAO \"Forma Pagamento\",\n"
    "       P.SEQUENCIAL_ESPECIE_TITULO, ET.CODIGO_ESPECIE \"Especie Titulo\",\n"
    "       ET.DESCRICAO \"Descrição Espécie Titulo\", P.DATA, P.PERCENTAGEM, P.VALOR, P.SEQUENCIAL_TITULO_PAGAR,\n"
    "       P.CODIGO_EMPENHO, E.DESCRICAO \"Empenho\", P.SITUACAO_PAGAMENTO\n"
    "  FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO P, KARVO_MAT.FORMA_PAGAMENTO F, KARVO_FIN.ESPECIE_TITULO ET,\n"
    "       KARVO_GER.EMPENHO E\n"
    " WHERE F.CODIGO_FORMA_PAGAMENTO = P.CODIGO_FORMA_PAGAMENTO\n"
    "   AND ET.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_TITULO\n"
    "   AND E.CODIGO_EMPENHO = P.CODIGO_EMPENHO\n"
    "   AND P.SITUACAO_PAGAMENTO = 'R'\n"
    "   AND P.ID_ACERTO = :ID_ACERTO\n"
    " ORDER BY P.ID_ACERTO_FORMA_PAGAMENTO";

}  // namespace

TF_CalculoFaturamentoEntrada::TF_CalculoFaturamentoEntrada(QWidget* owner) : TCF_CalculoFaturamentoEntrada(owner) {
    // Both sets are filled from memory with setLinhas, not by a query; their column names are
    // fixed here.
    Q_ValoresPauta = new TConjuntoValores(this, kColunasPauta);
    Q_ValoresPauta->setObjectName("Q_ValoresPauta");
    Q_ValoresPauta->AfterOpen = [](TDataSet* d) { formata(d); };
    DS_ValoresPauta->setDataSet(Q_ValoresPauta);
    Q_Calculo = new TConjuntoValores(this, kColunasCalculo);
    Q_Calculo->setObjectName("Q_Calculo");
    Q_Calculo->AfterOpen = [](TDataSet* d) { formata(d); };
    DS_Calculo->setDataSet(Q_Calculo);

    Q_Entidade = billing::consulta(this, "Q_Entidade",
                                   "SELECT /*3294*/ ID_ENTIDADE, TIPO_ENTIDADE FROM KARVO_VEN.ENTIDADE\n"
                                   " WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE");
    // The kind of title the company's parameters name in ESPECIE_NAO_CONTABILIZAR; it is the
    // default for a new payment line.
    Q_EspecieTitulo = billing::consulta(this, "Q_EspecieTitulo",
                                        "SELECT /*3294*/ E.* FROM KARVO_FIN.ESPECIE_TITULO E, KARVO_PEC.PARAMETROS P\n"
                                        " WHERE E.SEQUENCIAL_ESPECIE_TITULO = P.ESPECIE_NAO_CONTABILIZAR\n"
                                        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_AcertoFormaPagamento =
        billing::consulta(this, "Q_AcertoFormaPagamento", QString::fromUtf8(kAcertoFormaPagamento));
    // With cached updates a posted line stays in memory until the updates are applied, and then
    // goes through the statements below. They are needed because the SELECT joins four tables
    // while only ACERTO_FORMA_PAGAMENTO is written.
    Q_AcertoFormaPagamento->setCachedUpdates(true);
    Upd_AcertoFormaPagamento = new TUpdateSQL(this);
    Upd_AcertoFormaPagamento->setObjectName("Upd_AcertoFormaPagamento");
    Upd_AcertoFormaPagamento->InsertSQL().setText(
        "INSERT INTO KARVO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO,\n"
        "    SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO)\n"
        "VALUES (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, :DATA,\n"
        "    :PERCENTAGEM, ROUND(:VALOR, 2), :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO)");
    // The settlement and the situation are not changed by an edit, so a line stays an "R" line of
    // the same settlement. OLD_ binds the key as it was read. The value is rounded in the
    // database: 600.456 is stored as 600.46.
    Upd_AcertoFormaPagamento->ModifySQL().setText(
        "UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO,\n"
        "    SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, DATA = :DATA, PERCENTAGEM = :PERCENTAGEM,\n"
        "    VALOR = ROUND(:VALOR, 2), CODIGO_EMPENHO = :CODIGO_EMPENHO\n"
        " WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    Upd_AcertoFormaPagamento->DeleteSQL().setText(
        "DELETE FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    Q_AcertoFormaPagamento->setUpdateObject(Upd_AcertoFormaPagamento);
    Q_AcertoFormaPagamento->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField("VALOR")) f->setDisplayFormat("##,###,##0.00");
        if (TField* f = d->FindField("PERCENTAGEM")) f->setDisplayFormat("##,###,##0.00");
    };
    Q_AcertoFormaPagamento->AfterInsert = [this](TDataSet* d) { Q_AcertoFormaPagamentoAfterInsert(d); };
    DS_AcertoFormaPagamento->setDataSet(Q_AcertoFormaPagamento);
    Q_AcrescimoPauta = billing::consulta(this, "Q_AcrescimoPauta",
                                         "SELECT /*3294*/ ID_ACRESCIMO_PAUTA FROM KARVO_PEC.ACRESCIMO_PAUTA\n"
                                         " WHERE TO_CHAR(DATA, 'DD/MM/YYYY') = TO_CHAR(:DATA, 'DD/MM/YYYY')");

    // The clicked signal is not sent by setChecked, so code that selects a radio button must also
    // call its handler, as FormShow does.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { ui::guarded(RadioButton1, [this] { RadioButton1Click(); }); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { ui::guarded(RadioButton2, [this] { RadioButton2Click(); }); });
    CheckBox1->OnClick = [this](QObject* s) { CheckBox1Click(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](QObject* s) { SpeedButton5Click(s); };
    SpeedButton6->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
    SpeedButton7->OnClick = [this](QObject* s) { SpeedButton7Click(s); };
    SpeedButton8->OnClick = [this](QObject* s) { SpeedButton8Click(s); };
    // A double click on a line does the same as the edit button, and nothing while that button is
    // disabled.
    DBGrid3->OnDblClick = [this](QObject* s) {
        if (SpeedButton5->isEnabled()) SpeedButton5Click(s);
    };
}

// The settlement's item dialog is the source of the settlement query, the company and the
// parameters. Failing here gives a clear message instead of a null pointer in one of the many
// callers.
TF_ItemFaturamentoDetalhe* TF_CalculoFaturamentoEntrada::item() const {
    if (!F_ItemFaturamentoDetalhe)
        throw std::runtime_error("Calculo do Faturamento de Entrada sem o Detalhe do Acerto aberto");
    return F_ItemFaturamentoDetalhe;
}

TQuery* TF_CalculoFaturamentoEntrada::acerto() const { return item()->cabecalho().Q_Acerto; }
QVariant TF_CalculoFaturamentoEntrada::idAcerto() const { return acerto()->FieldByName("ID_ACERTO")->Value(); }
QVariant TF_CalculoFaturamentoEntrada::empresa() const { return item()->cabecalho().tela->Empresa(); }
// A null ENCERRADO counts as open.
bool TF_CalculoFaturamentoEntrada::encerrado() const { return num(acerto()->FieldByName("ENCERRADO")->Value()) == 1; }

// The order of the steps matters. The advances, the rancher, the rate and the situation must be
// set before the sets are computed, because entradas() reads them all; and the additions come
// after the buttons are enabled, because habilitaAcrescimo has the last word on SpeedButton7.
void TF_CalculoFaturamentoEntrada::FormShow(QObject* Sender) {
    TCF_CalculoFaturamentoEntrada::FormShow(Sender);
    B_Novo->hide();
    B_Grava->hide();
    TF_ItemFaturamentoDetalhe* i = item();
    TQuery* a = acerto();
    billing::CamposAcerto& c = *i->cabecalho().campos;
    TQuery* parametros = i->cabecalho().Q_Parametros;
    // 1. The advances of the settlement.
    c.adiantamento = num(a->FieldByName("VALOR_ADIANTAMENTO")->Value());
    // 2. The Funrural's name.
    const QString funrural = parametros->FieldByName("DESCRICAO_FUNRURAL")->AsString();
    LabelAliquotaFunruralPauta->setCaption(QString::fromUtf8("Alíquota ") + funrural);
    LabelAliquotaFunruralCalculo->setCaption(QString::fromUtf8("Alíquota ") + funrural);
    LabelValorFunrural->setCaption("Valor " + funrural);
    // 3. The rancher.
    const QVariant codigo = a->FieldByName("CODIGO_ENTIDADE")->Value();
    const QVariant entidade = BuscaCampo("KARVO_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", QString(), codigo);
    // When the lookup finds no rancher, id_entidade keeps the value it had.
    if (!entidade.isNull()) id_entidade = num(entidade);
    // 4. A closed settlement is not written.
    const bool aberto = !encerrado();
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5,
                                                      SpeedButton6, SpeedButton7, SpeedButton8, CheckBox1})
        w->setEnabled(aberto);
    // 5, 6. The rancher's type; the Funrural rate: the company's by that type, or a draw from 2.25 to 2.2899.
    Q_Entidade->Close();
    Q_Entidade->ParamByName("CODIGO_ENTIDADE")->setValue(codigo);
    Q_Entidade->Open();
    if (num(parametros->FieldByName("UTILIZA_ALIQUOTA_DESCONTO")->Value()) != 0) {
        // Only type "F" takes the rate for natural persons; a rancher not found is treated as a
        // legal entity.
        const bool fisica =
            !Q_Entidade->IsEmpty() && Q_Entidade->FieldByName("TIPO_ENTIDADE")->AsString() == QLatin1String("F");
        ValorCalc_ = num(parametros->FieldByName(fisica ? "FUNRURAL_PESSOA_FISICA" : "FUNRURAL_PESSOA_JURIDICA")->Value());
    } else {
        billing::Randomize();
        ValorRandomico_ = billing::Random(400);
        ValorCalc_ = ValorRandomico_ / 10000 + 2.25;
    }
    // 7. The lot's settled flag as it was on opening.
    hostdb::Session& s = a->session();
    // INTEGRAL may be null in an existing row, so the count tells that apart from a lot that does
    // not exist: the first sets the flag to 0, the second leaves it untouched.
    const QVariant integral =
        s.scalar("SELECT /*3294*/ INTEGRAL FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}}).toInt() > 0)
        situacao_atual = num(integral) == 1 ? 1 : 0;
    // 8. Which heads count: the lot the header's last step read, else this one.
    TQuery* situacaoLote = F_FaturamentoDetalhe ? F_FaturamentoDetalhe->Q_SituacaoLote : nullptr;
    if (situacaoLote && situacaoLote->Active() && !situacaoLote->IsEmpty()) {
        situacao_ = num(situacaoLote->FieldByName("INTEGRAL")->Value()) == 1 ? 1 : 0;
    } else if (situacao_atual == 1) {
        situacao_ = 1;
    } else {
        auto q = s.prepare("SELECT /*3294*/ SUM(QUANTIDADE), SUM(QUANTIDADE_ACERTO) FROM KARVO_PEC.LOTE_ABATE_PRECO\n"
                           " WHERE ID_LOTE_ABATE = :L");
        q->bind("L", lote);
        q->execute();
        // A difference between the quantity and the settled quantity gives 1, for example 40
        // against 38. Equal sums, or a lot without price lines, where both sums are null and read
        // as 0, leave situacao_ as it was.
        if (q->next() && num(q->value(0)) != num(q->value(1))) situacao_ = 1;
    }
    // 9, 11. The sets by lot (the lot list rebuilt) and the "R" lines.
    RadioButton2->setChecked(true);
    RadioButton2Click();
    AtivaQueryPagamento();
    // 10. The additions of today.
    habilitaAcrescimo();
}

// Allows the recalculation with additions only when today has at least one addition and the
// settlement is open. It runs again after the additions list closes, since rows may have been
// added or removed there.
void TF_CalculoFaturamentoEntrada::habilitaAcrescimo() {
    Q_AcrescimoPauta->Close();
    Q_AcrescimoPauta->ParamByName("DATA")->setValue(hostdb::clock::today());
    Q_AcrescimoPauta->Open();
    SpeedButton7->setEnabled(!Q_AcrescimoPauta->IsEmpty() && !encerrado());
}

// List 0 is emptied before the settlement's lots go in, so lots from an earlier call do not pile
// up. The figures are computed only after the list is complete.
void TF_CalculoFaturamentoEntrada::RadioButton2Click() {
    LimpaClausulaIn(0);
    for (const QVariant& l : billing::recalc::LotesAbatidos(acerto()->session(), idAcerto()))
        InsereClausulaIn(0, l.toDouble());
    AtivaQueryValoresPauta();
}

void TF_CalculoFaturamentoEntrada::RadioButton1Click() { AtivaQueryValoresPauta(); }

// Collects the input shared by both calculations from the form's state. It needs valorRomaneio_
// from AtivaQueryValoresPauta and an open Q_Entidade; before that the rancher would not count as
// type "F" and the rate would be zero. Callers add what is theirs: the percentage and the
// difference, or the date of the additions.
billing::recalc::Entradas TF_CalculoFaturamentoEntrada::entradas(bool porOrdem) const {
    billing::recalc::Entradas e;
    e.escopo.porOrdem = porOrdem;
    e.escopo.idOrdem = item()->cabecalho().tela->OrdemCompra();
    e.escopo.idEntidade = id_entidade;
    const bool fisica = Q_Entidade->Active() && !Q_Entidade->IsEmpty() &&
                        Q_Entidade->FieldByName("TIPO_ENTIDADE")->AsString() == QLatin1String("F");
    // Only a rancher of type "F" carries a Funrural rate here; for others it goes in as zero.
    e.aliquotaFunrural = fisica ? Decimal::of(ValorCalc_) : Decimal();
    // The discount is taken off here and not from the member, so repeated calls do not subtract it
    // twice: 10000 less 150 gives 9850 each time.
    e.valorRomaneio = valorRomaneio_ - Decimal::of(item()->cabecalho().campos->desconto_pf);
    e.uf = acerto()->FieldByName("UF")->AsString();
    e.situacao = situacao_;
    e.adiantamento = Decimal::of(item()->cabecalho().campos->adiantamento);
    e.destacaFunrural = int(num(item()->cabecalho().Q_Parametros->FieldByName("DESTACA_FUNRURAL_NOTA")->Value()));
    return e;
}

// Recomputes the price list figures for the chosen scope. The packing list total has to be stored
// first, because entradas() reads it; when none is found it counts as zero.
void TF_CalculoFaturamentoEntrada::AtivaQueryValoresPauta() {
    const bool porOrdem = RadioButton1->isChecked();
    billing::recalc::Escopo escopo;
    escopo.porOrdem = porOrdem;
    escopo.idOrdem = item()->cabecalho().tela->OrdemCompra();
    valorRomaneio_ = billing::recalc::ValorRomaneio(acerto()->session(), escopo,
                                                    Decimal::of(acerto()->FieldByName("ADIANTAMENTO_COMPRA")->Value()))
                         .value_or(Decimal());
    mostraPauta(billing::recalc::ValoresPauta(acerto()->session(), entradas(porOrdem)));
}

// Keeps the computed lines and shows them. Rows are built in the order of pauta_, and this lets
// the current row of the grid be turned back into an index: record 1 is element 0. The set is
// opened once; later calls only replace its rows.
void TF_CalculoFaturamentoEntrada::mostraPauta(std::vector<billing::recalc::LinhaPauta> linhas) {
    pauta_ = std::move(linhas);
    QList<QVariantList> rows;
    for (const auto& l : pauta_)
        rows << QVariantList{l.idEspecie,     l.descricao,  v(l.quantidade),    v(l.valor),        v(l.aliquotaIcms),
                             v(l.aliquotaFunrural), v(l.valorApurado), v(l.valorIcms), v(l.valorTotal),
                             v(l.adiantamento), v(l.totalRomaneio), v(l.subtotal), v(l.valorFunrural),
                             v(l.totalLiquido), v(l.diferenca)};
    Q_ValoresPauta->setLinhas(rows);
    if (!Q_ValoresPauta->Active()) Q_ValoresPauta->Open();
}

// The percentage and its calculate button can be used only while the box is ticked.
void TF_CalculoFaturamentoEntrada::CheckBox1Click(QObject*) {
    const bool on = CheckBox1->Checked();
    NumEdit1->setEnabled(on);
    SpeedButton1->setEnabled(on);
    if (on) NumEdit1->setFocus();
}

void TF_CalculoFaturamentoEntrada::SpeedButton1Click(QObject*) {
    if (!SpeedButton1->isEnabled()) return;
    // Takes in a number still being typed, which Value() might not hold yet.
    NumEdit1->commitText();
    const QVariant percentual = NumEdit1->Value();
    // Empty and zero are both refused, so the calculation runs only with a real percentage.
    if (percentual.isNull() || num(percentual) == 0) {
        MessageDlg("Digite o Percentual!", mtError, mbOK);
        return;
    }
    billing::recalc::Entradas e = entradas(RadioButton1->isChecked());
    e.embutir = Decimal::of(percentual);
    // RecNo counts from 1, so record 3 is element 2. Without a current row the difference goes in
    // as zero.
    const int atual = Q_ValoresPauta->RecNo() - 1;
    e.diferenca = atual >= 0 && atual < int(pauta_.size()) ? pauta_[std::size_t(atual)].diferenca : Decimal();
    calculo_ = billing::recalc::Calculo(acerto()->session(), e);
    // Tells a calculation that was run from one that never was; AtualizaAcerto refuses to write
    // before this is set.
    calculoExecutado_ = true;
    QList<QVariantList> rows;
    for (const auto& l : calculo_)
        rows << QVariantList{l.idEspecie,
                             l.descricao,
                             v(l.totalCabecas),
                             v(l.quantidade),
                             v(l.valorUnitarioPauta),
                             v(l.aliquotaIcms),
                             v(l.aliquotaFunrural),
                             v(l.valorIcms),
                             v(l.valorTotal),
                             v(l.adiantamento),
                             v(l.aEmbutir),
                             v(l.embutirPorCabeca),
                             v(l.valorTotalEmbutido),
                             v(l.valorProdutosNf),
                             v(l.valorFunrural),
                             v(l.valorUnitarioEmbutido),
                             v(l.subtotal),
                             v(l.totalLiquido),
                             v(l.np)};
    Q_Calculo->setLinhas(rows);
    if (!Q_Calculo->Active()) Q_Calculo->Open();
}

// Writes the figures picked by pauta_flag to the settlement, so callers must set the flag first.
// The current grid row is passed as an index next to the full list of lines.
void TF_CalculoFaturamentoEntrada::AtualizaAcerto() {
    TDataSet* conjunto = pauta_flag ? static_cast<TDataSet*>(Q_ValoresPauta) : Q_Calculo;
    const bool vazio = pauta_flag ? pauta_.empty() : (!calculoExecutado_ || calculo_.empty());
    if (vazio) {
        MessageDlg(pauta_flag ? QString::fromUtf8("Não há valores da pauta para atualizar o acerto!")
                              : QString::fromUtf8("Execute o cálculo antes de atualizar o acerto!"),
                   mtWarning, mbOK);
        // Abort ends the whole click, so the caller does not go on to NovaLinha and offer a
        // payment line for figures that were not written.
        Abort();
    }
    // An unpositioned set has RecNo 0; the lower bound turns this into the first line instead of a
    // negative index.
    const std::size_t atual = std::size_t(std::max(0, conjunto->RecNo() - 1));
    billing::recalc::Escrita e =
        pauta_flag ? billing::recalc::DaPauta(pauta_, atual) : billing::recalc::DoCalculo(calculo_, atual);
    TF_ItemFaturamentoDetalhe* i = item();
    hostdb::Session& s = acerto()->session();
    e.idAcerto = idAcerto();
    e.notaEntrada = i->cabecalho().campos->nota_entrada;
    e.empresa = empresa();
    e.empenhoFunrural =
        s.scalar("SELECT EMPENHO_FUNRURAL FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa()}});
    e.lote = lote;
    // The flag as read when the form opened, not the situation worked out since.
    e.situacaoAtual = situacao_atual;
    // The payment lines are read afresh before their ids are gathered, and the cursor goes back to
    // the first line after the walk to the end.
    i->ReabreFormasPagamento({});
    for (i->Q_FormaPagamento->First(); !i->Q_FormaPagamento->Eof(); i->Q_FormaPagamento->Next())
        e.linhas.push_back(i->Q_FormaPagamento->FieldByName("ID_ACERTO_FORMA_PAGAMENTO")->Value());
    i->Q_FormaPagamento->First();
    // The situation changes only when the update returns a new one, and then counts for the
    // calculations that follow.
    if (const std::optional<int> s2 = billing::recalc::AtualizaAcerto(s, e)) situacao_ = *s2;
}

// Runs one action on a new payment line dialog. Locals are destroyed in reverse order, so the
// dialog is freed first and the lines are read again after it, on a normal return as on an
// exception.
void TF_CalculoFaturamentoEntrada::comDialogo(const std::function<void(TF_CalculoDetalheAcertoFormaPagamento&)>& faz) {
    // The lines are read again afterwards, also on failure.
    struct Depois {
        TF_CalculoFaturamentoEntrada* t;
        ~Depois() {
            // A destructor that throws while another exception is passing would end the program,
            // so an error in reading again is dropped here and the first one reaches the user.
            try {
                t->AtivaQueryPagamento();
            } catch (...) {
            }
        }
    } depois{this};
    // This form must be the parent: the dialog finds its payment query by casting its parent to
    // this type.
    auto* d = TForm::Create<TF_CalculoDetalheAcertoFormaPagamento>(this);
    struct Libera {
        TForm* f;
        ~Libera() { f->Free(); }
    } libera{d};
    faz(*d);
}

// Opens the dialog on a new line. The insert triggers Q_AcertoFormaPagamentoAfterInsert, which
// fills the defaults, so calculo_flag must be right before this call.
void TF_CalculoFaturamentoEntrada::NovaLinha() {
    Q_EspecieTitulo->Close();
    Q_EspecieTitulo->ParamByName("CODIGO_EMPRESA")->setValue(empresa());
    Q_EspecieTitulo->Open();
    comDialogo([this](TF_CalculoDetalheAcertoFormaPagamento& d) { d.NovoRegistro(Q_AcertoFormaPagamento); });
}

// Writes the calculation with the percentage, then offers a payment line for its NP amount. Both
// flags are set first, as AtualizaAcerto reads one and the insert handler the other.
void TF_CalculoFaturamentoEntrada::SpeedButton2Click(QObject*) {
    if (!SpeedButton2->isEnabled()) return;
    pauta_flag = false;
    calculo_flag = true;
    AtualizaAcerto();
    NovaLinha();
}

void TF_CalculoFaturamentoEntrada::SpeedButton4Click(QObject*) {
    if (!SpeedButton4->isEnabled()) return;
    // The order's figures, whatever the scope.
    mostraPauta(billing::recalc::ValoresPauta(acerto()->session(), entradas(true)));
    // No payment line is offered here, so calculo_flag is left alone.
    pauta_flag = true;
    AtualizaAcerto();
}

// Opens the list of additions. When it closes, also through an error, the button for recalculating
// with additions is updated, after the list itself has been freed.
void TF_CalculoFaturamentoEntrada::SpeedButton6Click(QObject*) {
    if (!SpeedButton6->isEnabled()) return;
    struct Depois {
        TF_CalculoFaturamentoEntrada* t;
        ~Depois() {
            try {
                t->habilitaAcrescimo();
            } catch (...) {
            }
        }
    } depois{this};
    auto* lista = TForm::Create<TF_AcrescimoPauta>(this);
    struct Libera {
        TForm* f;
        ~Libera() { f->Free(); }
    } libera{lista};
    lista->ShowModal();
}

// Recomputes the price list with today's date in the input, which the other calls leave unset,
// then writes the result and offers a payment line. With calculo_flag off the proposed amount
// comes from the price list lines.
void TF_CalculoFaturamentoEntrada::SpeedButton7Click(QObject*) {
    if (!SpeedButton7->isEnabled()) return;
    calculo_flag = false;
    billing::recalc::Entradas e = entradas(RadioButton1->isChecked());
    e.data = hostdb::clock::today();
    mostraPauta(billing::recalc::ValoresPauta(acerto()->session(), e));
    pauta_flag = true;
    AtualizaAcerto();
    NovaLinha();
}

// Fills a new payment line: key, settlement, kind of title, amount and situation. Without a kind
// of title in the parameters that field stays empty for the user.
void TF_CalculoFaturamentoEntrada::Q_AcertoFormaPagamentoAfterInsert(TDataSet* d) {
    Q_EspecieTitulo->Close();
    Q_EspecieTitulo->ParamByName("CODIGO_EMPRESA")->setValue(empresa());
    Q_EspecieTitulo->Open();
    d->FieldByName("ID_ACERTO_FORMA_PAGAMENTO")->setValue(ProximaSequencia("KARVO_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
    d->FieldByName("ID_ACERTO")->setValue(idAcerto());
    if (!Q_EspecieTitulo->IsEmpty())
        d->FieldByName("SEQUENCIAL_ESPECIE_TITULO")
            ->setValue(Q_EspecieTitulo->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value());
    // The amount comes from the first line, not from the current one: its NP after the
    // calculation, or else the packing list total less the net total. With 10000 and 9400 the line
    // is proposed at 600. Without lines it is zero.
    Decimal valor;
    if (calculo_flag) {
        if (!calculo_.empty()) valor = calculo_.front().np;
    } else if (!pauta_.empty()) {
        valor = pauta_.front().totalRomaneio - pauta_.front().totalLiquido;
    }
    d->FieldByName("VALOR")->setValue(round2(valor).toDouble());
    // Only lines marked "R" are read by this form's query; a line with another mark would vanish
    // from the grid at the next reading.
    d->FieldByName("SITUACAO_PAGAMENTO")->setValue("R");
}

// Binds the settlement and reads its lines again, so the grid shows what is stored. It runs on
// opening and after each line dialog.
void TF_CalculoFaturamentoEntrada::AtivaQueryPagamento() {
    Q_AcertoFormaPagamento->Close();
    Q_AcertoFormaPagamento->ParamByName("ID_ACERTO")->setValue(idAcerto());
    Q_AcertoFormaPagamento->Open();
    const bool linhas = !Q_AcertoFormaPagamento->IsEmpty();
    SpeedButton5->setEnabled(linhas);
    SpeedButton3->setEnabled(linhas);
    SpeedButton8->setEnabled(linhas);
}

void TF_CalculoFaturamentoEntrada::SpeedButton5Click(QObject*) {
    if (!SpeedButton5->isEnabled()) return;
    comDialogo([this](TF_CalculoDetalheAcertoFormaPagamento& d) { d.AlteraRegistro(Q_AcertoFormaPagamento); });
}

void TF_CalculoFaturamentoEntrada::SpeedButton3Click(QObject*) {
    if (!SpeedButton3->isEnabled()) return;
    comDialogo(
        [this](TF_CalculoDetalheAcertoFormaPagamento& d) { d.ExcluiRegistro(Q_AcertoFormaPagamento, true, mrNone); });
}

void TF_CalculoFaturamentoEntrada::SpeedButton8Click(QObject*) {
    if (!SpeedButton8->isEnabled()) return;
    auto* r = TForm::Create<TF_RCalculoFaturamentoEntrada>(this);
    struct Libera {
        TForm* f;
        ~Libera() { f->Free(); }
    } libera{r};
    // The report gets its settlement and company before it is shown, as it is a separate form and
    // ShowModal returns only when it closes.
    r->IdAcerto = idAcerto();
    r->Empresa = empresa();
    r->ShowModal();
}

void TF_CalculoFaturamentoEntrada::B_SairClick(QObject*) { Close(); }

void TF_CalculoFaturamentoEntrada::FormClose(QObject* Sender, TCloseAction& Action) {
    // The base's unsaved-changes question does not apply here.
    (void)Sender;
    // Hiding only ends the modal loop; the form is freed by the function that created it.
    Action = caHide;
    TF_ItemFaturamentoDetalhe* i = F_ItemFaturamentoDetalhe;
    if (!i) return;
    // The item dialog behind this form shows the same payment lines, so they are read again there.
    i->ReabreFormasPagamento({});
    // The header's settlement read again; the item dialog keeps editing it.
    TQuery* a = i->cabecalho().Q_Acerto;
    // The state is noted before Cancel, which ends it. Pending edits and cached changes are
    // dropped so that the reading brings the stored values, and then the settlement goes back into
    // editing if it was being edited and a row was found.
    const bool editando = a->State() == dsEdit || a->State() == dsInsert;
    if (editando) a->Cancel();
    if (a->UpdatesPending()) a->CancelUpdates();
    if (i->cabecalho().tela) i->cabecalho().tela->AtivaQueryAcerto();
    if (editando && a->Active() && !a->IsEmpty()) a->Edit();
}

namespace billing {

// Puts the function that opens this form in the shared table of screens. A function already
// registered is kept, so a second call changes nothing.
void registraCalculoFaturamentoEntrada() {
    if (telas().CalculoFaturamentoEntrada) return;
    telas().CalculoFaturamentoEntrada = [](TForm* owner) {
        TF_ItemFaturamentoDetalhe* i = F_ItemFaturamentoDetalhe;
        // FormShow needs the lot and the item dialog, so without a slaughtered lot the user gets a
        // message and no form is created.
        if (!i || !i->Q_LotesAbatidos->Active() || i->Q_LotesAbatidos->IsEmpty()) {
            MessageDlg(QString::fromUtf8("Selecione o lote abatido do acerto para recalcular sobre a pauta!"),
                       mtWarning, mbOK);
            return;
        }
        auto* f = TForm::Create<TF_CalculoFaturamentoEntrada>(owner);
        F_CalculoFaturamentoEntrada = f;
        struct Libera {
            TF_CalculoFaturamentoEntrada* f;
            ~Libera() {
                // The global pointer is cleared before the form is freed, and only if it still
                // points to this form, so it does not outlive the object or erase another form's
                // entry.
                if (F_CalculoFaturamentoEntrada == f) F_CalculoFaturamentoEntrada = nullptr;
                f->Free();
            }
        } libera{f};
        // Must be set before ShowModal, because FormShow reads the lot's flag and quantities by
        // this id.
        f->lote = i->Q_LotesAbatidos->FieldByName("ID_LOTE_ABATE")->AsFloat();
        f->ShowModal();
    };
}

}  // namespace billing
