/*
 * Recalculates the amounts of the title being edited each time the user leaves one of the editor's
 * amount, date or currency fields. The constructor builds the exchange-closing panel and hooks the
 * handlers to the controls. A handler reads the current row of MainTable, settles fields that
 * exclude one another, and in most cases ends in Calcula_Valor_Liquido, which stores the updated
 * and net values. All of them share that one row, so the order of writes matters: derived fields
 * are set before the net value is computed from them. Currency changes go through IndiceExit,
 * which refreshes the day quote and the exchange panel.
 */
#include "payables/titles/values/campos_valores.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/history/historico_pagamento.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

// The database must be connected before any caller gets here: Handle() is null without a session,
// and the result is dereferenced at once.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// A null field becomes an invalid QDate, so callers test isValid() before comparing dates.
QDate dia(TField* f) { return f->IsNull() ? QDate() : f->AsDateTime().date(); }

// Shared by the two checks of the same rule, in DataDescontoExit and VencimentoExit.
const char* const kDataDescontoMaior =
    "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!";

// The rate of a currency on a day (the latest on or before it); 1 without one.
double cotacao(const QVariant& indice, const QDate& d) {
    // With quotes of 5.10 on the 1st and 5.20 on the 4th, asking for the 3rd gives 5.10. The outer
    // MAX reduces several quotes of one day to the highest, and yields a null rather than no row
    // when nothing is found.
    const QVariant v = sessao().scalar(
        "SELECT MAX(VI.VALOR) FROM KARVO_FIN.VALOR_INDICE VI WHERE VI.CODIGO_INDICE = :I "
        "   AND VI.DATA = (SELECT MAX(V2.DATA) FROM KARVO_FIN.VALOR_INDICE V2 WHERE V2.CODIGO_INDICE = :I "
        "                   AND V2.DATA <= :D)",
        {{"I", indice}, {"D", QDateTime(d, QTime(0, 0))}});
    // A rate of 1 is neutral: the callers multiply by it, so an amount without a quote stays
    // unchanged.
    return v.isNull() ? 1.0 : v.toDouble();
}

}  // namespace

namespace payables {

// The dataset must have every field named here, because FieldByName throws on an unknown one.
// Nothing is written, so it can run in any state with an open row.
ValoresTitulo ValoresDoRegistro(TDataSet& q) {
    ValoresTitulo t;
    auto n = [&](const char* c) { return q.FieldByName(c)->AsFloat(); };
    t.baixado = !q.FieldByName("DATA_BAIXA")->IsNull();
    t.valor = n("VALOR");
    t.abatimento = n("ABATIMENTO");
    t.multa = n("MULTA");
    t.moraDiaria = n("MORA_DIARIA");
    t.valorJuros = n("VALOR_JUROS");
    t.desconto = n("DESCONTO");
    // Only the exact text "%" makes the discount a percentage; any other text, an empty one
    // included, leaves the flag false.
    t.descontoPercentual = q.FieldByName("DESC_TIPO_DESCONTO")->AsString() == "%";
    t.dataDesconto = dia(q.FieldByName("DATA_DESCONTO"));
    t.descontoDiario = n("DESCONTO_DIARIO");
    t.taxaBoleto = n("TAXA_BOLETO");
    t.vencimentoOriginal = dia(q.FieldByName("DATA_VENCIMENTO_ORIGINAL"));
    return t;
}

}  // namespace payables

// The editor's controls and TabSheet1 must already exist, since they are dereferenced here. Being
// a child of the editor, this object is destroyed with it, and the handlers below capture it by
// pointer.
TValoresTitulo::TValoresTitulo(TF_Titulo_Pagar_Detalhe& editor) : QObject(&editor), e_(editor) {
    setObjectName("ValoresTitulo");
    // Borrowing the data source of an existing control makes the new panel's fields show and edit
    // the same row as the rest of the page.
    TDataSource* ds = e_.DBEdit7->DataSource();
    pnlFechamentoCambio = new TGroupBox(e_.TabSheet1, QString::fromUtf8("Fechamento de Câmbio"));
    pnlFechamentoCambio->setObjectName("pnlFechamentoCambio");
    auto* h = new QHBoxLayout(pnlFechamentoCambio);
    h->addWidget(fw::label(pnlFechamentoCambio, "Label_DataFechamento", "Data"));
    DBDateEdit_FechamentoCambio = new TDBDateEdit(pnlFechamentoCambio);
    DBDateEdit_FechamentoCambio->setObjectName("DBDateEdit_FechamentoCambio");
    DBDateEdit_FechamentoCambio->setDataSource(ds);
    DBDateEdit_FechamentoCambio->setDataField("DATA_FECHAMENTO_CAMBIO");
    DBDateEdit_FechamentoCambio->setFixedWidth(110);
    h->addWidget(DBDateEdit_FechamentoCambio);
    h->addWidget(fw::label(pnlFechamentoCambio, "Label_ValorFechamento", "Valor"));
    DBEdit_ValorFechamentoCambio = new TDBEdit(pnlFechamentoCambio);
    DBEdit_ValorFechamentoCambio->setObjectName("DBEdit_ValorFechamentoCambio");
    DBEdit_ValorFechamentoCambio->setDataSource(ds);
    DBEdit_ValorFechamentoCambio->setDataField("VALOR_FECHAMENTO_CAMBIO");
    DBEdit_ValorFechamentoCambio->setFixedWidth(110);
    h->addWidget(DBEdit_ValorFechamentoCambio);
    h->addStretch(1);
    // On a sheet without a grid layout the panel is still created as its child, but gets no cell.
    if (auto* g = qobject_cast<QGridLayout*>(e_.TabSheet1->layout())) g->addWidget(pnlFechamentoCambio, 5, 2, 1, 2);

    e_.dbMultaPerc->OnExit = [this](QObject*) { JurosMultaExit(); };
    e_.dbMoraPerc->OnExit = [this](QObject*) { JurosMoraExit(); };
    e_.DBEdit12->OnExit = [this](QObject*) { ValorJurosExit(); };
    e_.DBEdit9->OnExit = [this](QObject*) { Calcula_Valor_Liquido(); };
    e_.DBEdit16->OnExit = [this](QObject*) { DescontoDiarioExit(); };
    e_.AdrockDBCalcEdit4->OnExit = [this](QObject*) { DescontoExit(); };
    e_.DBComboBox1->OnExit = [this](QObject*) { TipoDescontoExit(); };
    e_.DBEdit8->OnExit = [this](QObject*) { DataDescontoExit(); };
    e_.DBDateEdit4->OnExit = [this](QObject*) { DataDescontoExit(); };
    e_.DBEdit_TaxaBoleto->OnExit = [this](QObject*) { TaxaBoletoExit(); };
    e_.DBDateEdit3->OnExit = [this](QObject*) { VencimentoExit(); };
    e_.DBDateEdit2->OnExit = [this](QObject*) { VencimentoOriginalExit(); };
    e_.DBEdit7->OnExit = [this](QObject*) { ValorExit(); };
    DBEdit_ValorFechamentoCambio->OnExit = [this](QObject*) { ValorExit(); };
    e_.DBEdit4->OnExit = [this](QObject*) { IndiceExit(); };
}

// Guards most of the field writes in this class, so that leaving a control while merely browsing
// does not change the title.
bool TValoresTitulo::editando() const {
    return e_.MainTable && (e_.MainTable->State() == dsEdit || e_.MainTable->State() == dsInsert);
}

// Works on the values the row shows now, edits not yet posted included, with today's date from the
// host clock. The result is not rounded here; Calcula_Valor_Liquido does that when storing it.
double TValoresTitulo::ValorLiquidoAtual() {
    return payables::ValorLiquidoAtual(payables::ValoresDoRegistro(*e_.MainTable), hostdb::clock::today());
}

// The two figures have different sources: VALOR_ATUALIZADO comes from a database function called
// with the title's number, VALOR_LIQUIDO is computed here from the row's fields. Handlers must
// therefore finish their own writes before calling this.
void TValoresTitulo::Calcula_Valor_Liquido() {
    TDataSet& t = *e_.MainTable;
    const QVariant atualizado = sessao().scalar(
        "SELECT KARVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:T, TRUNC(SYSDATE)) valor_atualizado FROM DUAL",
        {{"T", t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value()}});
    if (!editando()) return;
    t.FieldByName("VALOR_ATUALIZADO")->setValue(atualizado);
    t.FieldByName("VALOR_LIQUIDO")->setValue(payables::ArredondaCentavo(ValorLiquidoAtual()));
}

void TValoresTitulo::JurosMultaExit() {
    TDataSet& t = *e_.MainTable;
    const double perc = t.FieldByName("JUROS_MULTA")->AsFloat();
    // A percentage of zero leaves alone a fine typed directly as an amount.
    if (perc > 0 && editando())
        t.FieldByName("MULTA")->setValue(payables::ValorDoPercentual(t.FieldByName("VALOR")->AsFloat(), perc));
    Calcula_Valor_Liquido();
}

// Daily interest and a fixed interest amount exclude each other, and the one left last wins. With
// MORA_DIARIA 3 and VALOR_JUROS 50, leaving the percentage field keeps the 3 and zeroes the 50;
// ValorJurosExit does the reverse.
void TValoresTitulo::JurosMoraExit() {
    if (!editando()) return;
    TDataSet& t = *e_.MainTable;
    const double perc = t.FieldByName("JUROS_MORA")->AsFloat();
    if (perc > 0)
        t.FieldByName("MORA_DIARIA")->setValue(payables::ValorDoPercentual(t.FieldByName("VALOR")->AsFloat(), perc));
    if (t.FieldByName("MORA_DIARIA")->AsFloat() != 0 && t.FieldByName("VALOR_JUROS")->AsFloat() != 0)
        t.FieldByName("VALOR_JUROS")->setValue(0);
    Calcula_Valor_Liquido();
}

void TValoresTitulo::ValorJurosExit() {
    if (!editando()) return;
    TDataSet& t = *e_.MainTable;
    if (t.FieldByName("VALOR_JUROS")->AsFloat() != 0 && t.FieldByName("MORA_DIARIA")->AsFloat() != 0) {
        t.FieldByName("MORA_DIARIA")->setValue(0);
        // The percentage has to go too: otherwise the next JurosMoraExit, which ValorExit also
        // calls, would rebuild MORA_DIARIA from it and wipe the interest amount just typed.
        t.FieldByName("JUROS_MORA")->setValue(0);
    }
    Calcula_Valor_Liquido();
}

// A daily discount replaces the ordinary one, whose limit date is cleared along with it. Both must
// be above zero for this to happen.
void TValoresTitulo::DescontoDiarioExit() {
    if (!editando()) return;
    TDataSet& t = *e_.MainTable;
    if (t.FieldByName("DESCONTO_DIARIO")->AsFloat() > 0 && t.FieldByName("DESCONTO")->AsFloat() > 0) {
        t.FieldByName("DESCONTO")->setValue(0);
        t.FieldByName("DATA_DESCONTO")->Clear();
    }
    Calcula_Valor_Liquido();
}

void TValoresTitulo::DescontoExit() {
    if (!editando()) return;
    TDataSet& t = *e_.MainTable;
    const bool comDesconto = t.FieldByName("DESCONTO")->AsFloat() != 0;
    // Enabling comes before the focus change below, because a disabled widget cannot take the
    // focus.
    e_.DBDateEdit4->setEnabled(comDesconto);
    e_.DBComboBox1->setEnabled(comDesconto);
    HabilitaEdicaoControle(e_.DBDateEdit4, comDesconto);
    HabilitaEdicaoControle(e_.DBComboBox1, comDesconto);
    // Steers the user onward: with a discount to its type, and from there TipoDescontoExit leads
    // to the limit date; without one, straight to the daily discount.
    if (comDesconto) {
        if (e_.DBComboBox1->isVisible()) e_.DBComboBox1->setFocus();
        if (t.FieldByName("DESCONTO_DIARIO")->AsFloat() != 0) t.FieldByName("DESCONTO_DIARIO")->setValue(0);
    } else {
        t.FieldByName("DATA_DESCONTO")->Clear();
        if (e_.DBEdit16->isVisible()) e_.DBEdit16->setFocus();
    }
    Calcula_Valor_Liquido();
}

void TValoresTitulo::TipoDescontoExit() {
    if (!editando()) return;
    TDataSet& t = *e_.MainTable;
    if (t.FieldByName("DESCONTO")->AsFloat() != 0) {
        e_.DBDateEdit4->setEnabled(true);
        HabilitaEdicaoControle(e_.DBDateEdit4, true);
        if (e_.DBDateEdit4->isVisible()) e_.DBDateEdit4->setFocus();
        if (t.FieldByName("DESCONTO_DIARIO")->AsFloat() != 0) t.FieldByName("DESCONTO_DIARIO")->setValue(0);
    } else {
        t.FieldByName("DATA_DESCONTO")->Clear();
        e_.DBDateEdit4->setEnabled(false);
        if (e_.DBEdit16->isVisible()) e_.DBEdit16->setFocus();
    }
    Calcula_Valor_Liquido();
}

void TValoresTitulo::DataDescontoExit() {
    TDataSet& t = *e_.MainTable;
    const QDate venc = dia(t.FieldByName("DATA_VENCIMENTO")), desc = dia(t.FieldByName("DATA_DESCONTO"));
    // The limit may fall on the due date itself: due on the 10th, a limit of the 10th passes and
    // the 11th is refused and cleared. If either date is missing there is nothing to compare.
    if (venc.isValid() && desc.isValid() && venc < desc) {
        MessageDlg(QString::fromUtf8(kDataDescontoMaior), mtInformation, mbOK);
        if (editando()) t.FieldByName("DATA_DESCONTO")->Clear();
        // DescontoExit may have disabled the date control, hence the second test.
        if (e_.DBDateEdit4->isVisible() && e_.DBDateEdit4->isEnabled()) e_.DBDateEdit4->setFocus();
    }
    Calcula_Valor_Liquido();
}

void TValoresTitulo::TaxaBoletoExit() {
    if (editando() && e_.MainTable->FieldByName("TAXA_BOLETO")->AsFloat() != 0) Calcula_Valor_Liquido();
}

// Repeats the limit-date check from the other side, since bringing the due date forward can put it
// before a discount limit that was valid until then.
void TValoresTitulo::VencimentoExit() {
    TDataSet& t = *e_.MainTable;
    if (t.FieldByName("DATA_VENCIMENTO")->IsNull()) {
        MessageDlg(QString::fromUtf8("Atenção! Informe a data de vencimento! "), mtInformation, mbOK);
        if (e_.DBDateEdit3->isVisible()) e_.DBDateEdit3->setFocus();
        // Keeps a missing due date out of the comparison below.
        return;
    }
    const QDate venc = dia(t.FieldByName("DATA_VENCIMENTO")), desc = dia(t.FieldByName("DATA_DESCONTO"));
    if (desc.isValid() && desc > venc) {
        MessageDlg(QString::fromUtf8(kDataDescontoMaior), mtInformation, mbOK);
        if (editando()) t.FieldByName("DATA_DESCONTO")->Clear();
        if (e_.DBDateEdit4->isVisible() && e_.DBDateEdit4->isEnabled()) e_.DBDateEdit4->setFocus();
    }
}

// Proposes the original due date as the due date only while the latter is empty and its control
// enabled, so a date already entered is not overwritten.
void TValoresTitulo::VencimentoOriginalExit() {
    TDataSet& t = *e_.MainTable;
    if (!editando() || !e_.DBDateEdit3->isEnabled() || !t.FieldByName("DATA_VENCIMENTO")->IsNull()) return;
    if (t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->IsNull()) return;
    t.FieldByName("DATA_VENCIMENTO")->setValue(t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->Value());
}

// The fine and daily interest depend on VALOR, so both are derived again from their percentages.
// The totals and rates after that are filled only for a title being inserted; an existing one
// keeps its own.
void TValoresTitulo::ValorExit() {
    e_.GeraCustoTituloPagar();
    JurosMultaExit();
    JurosMoraExit();
    TDataSet& t = *e_.MainTable;
    if (t.State() != dsInsert) return;
    hostdb::Session& s = sessao();
    const QVariant indice = t.FieldByName("CODIGO_INDICE")->Value();
    const QDate emissao = dia(t.FieldByName("DATA_EMISSAO")).isValid() ? dia(t.FieldByName("DATA_EMISSAO"))
                                                                       : hostdb::clock::today();
    const double cotacaoEmissao = cotacao(indice, emissao);
    const double taxa = cotacao(indice, s.scalar("SELECT TRUNC(SYSDATE) FROM DUAL").toDateTime().date());
    const double valor = t.FieldByName("VALOR")->AsFloat();
    // For an amount of 100 and a rate of 5.2, an index other than 1 gives VALOR_TOTAL 100 and
    // VALOR_TITULO 520; index 1 swaps the two roles. Without a quote the rate is 1 and both are
    // 100.
    if (indice.toInt() != 1) {
        t.FieldByName("VALOR_TOTAL")->setValue(valor);
        t.FieldByName("VALOR_TITULO")->setValue(payables::ArredondaCentavo(valor * taxa));
    } else {
        t.FieldByName("VALOR_TOTAL")->setValue(payables::ArredondaCentavo(valor * taxa));
        t.FieldByName("VALOR_TITULO")->setValue(valor);
    }
    // Must stay after the two interest calls above, which end in Calcula_Valor_Liquido and store
    // the database's figure in this same field.
    t.FieldByName("VALOR_ATUALIZADO")->setValue(payables::ArredondaCentavo(valor * taxa));
    t.FieldByName("VALOR_ABERTO")->setValue(valor);
    // The origin group's T takes the typed exchange value; else the rate on the emission day.
    const double cambio = t.FieldByName("ORIGEM")->AsString() == "T" && t.FieldByName("VALOR_CAMBIO")->AsFloat() != 0
                              ? t.FieldByName("VALOR_CAMBIO")->AsFloat()
                              : cotacaoEmissao;
    t.FieldByName("VALOR_CAMBIO")->setValue(cambio);
    t.FieldByName("COTACAO_HOJE")->setValue(cotacaoEmissao);
}

// The quote shows only for currencies other than the national and the first foreign one: with
// those set to 1 and 2, index 3 shows it. An unset first foreign currency excludes nothing.
// Passing false changes visibility only, without querying or writing the quote.
void TValoresTitulo::visibilidadeCotacaoDia(bool calcula) {
    TDataSet& t = *e_.MainTable;
    const QVariant indice = t.FieldByName("CODIGO_INDICE")->Value();
    const QVariant nacional = RetornaConfiguracao("MOEDA_NACIONAL");
    const QVariant estrangeira1 = RetornaConfiguracao("MOEDA_ESTRANGEIRA1");
    const bool mostra = !indice.isNull() && indice.toInt() != nacional.toInt() &&
                        (estrangeira1.isNull() || indice.toInt() != estrangeira1.toInt());
    if (mostra && calcula) {
        hostdb::Session& s = sessao();
        const QDate hoje = s.scalar("SELECT TRUNC(SYSDATE) FROM DUAL").toDateTime().date();
        // Unlike cotacao, this wants a quote of exactly today; without one the text ends after the
        // dash.
        const QVariant v = s.scalar("SELECT VALOR FROM KARVO_FIN.VALOR_INDICE WHERE CODIGO_INDICE = :I AND DATA = :D",
                                    {{"I", indice}, {"D", QDateTime(hoje, QTime(0, 0))}});
        QString texto = hoje.toString("dd/MM/yyyy") + " - ";
        // 5.4321 becomes "5,432": QString::number always writes a point, which is swapped for the
        // decimal comma.
        if (!v.isNull()) texto += QString::number(v.toDouble(), 'f', 3).replace('.', ',');
        t.FieldByName("COTACAO_DIA")->setValue(texto);
    }
    e_.DBText32->setVisible(mostra);
    if (auto* l = e_.findChild<QWidget*>("Label_Cotacao")) l->setVisible(mostra);
}

void TValoresTitulo::AtualizaPainelCambio() {
    TDataSet& t = *e_.MainTable;
    bool visivel = false;
    try {
        const QVariant nacional = RetornaConfiguracao("moeda_nacional");
        // A missing setting or an exception while reading it takes the same path as the national
        // currency: the panel is hidden.
        visivel = !nacional.isNull() && t.FieldByName("CODIGO_INDICE")->AsInteger() != nacional.toInt();
    } catch (...) {
        visivel = false;
    }
    pnlFechamentoCambio->setVisible(visivel);
    if (visivel) return;
    // A row with nothing to clear stays as it is.
    if (t.FieldByName("DATA_FECHAMENTO_CAMBIO")->IsNull() && t.FieldByName("VALOR_FECHAMENTO_CAMBIO")->AsFloat() == 0)
        return;
    // The row may still be in browse state here, for instance when called from AoMostrar, so it is
    // put into edit first. It is left that way, with the change waiting for a post.
    if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
    t.FieldByName("DATA_FECHAMENTO_CAMBIO")->Clear();
    t.FieldByName("VALOR_FECHAMENTO_CAMBIO")->setValue(0);
}

void TValoresTitulo::AoMostrar() {
    visibilidadeCotacaoDia(false);
    AtualizaPainelCambio();
}

// A blank code brings a warning and returns the focus, yet the steps after it still run, so the
// quote and panels match the row in either case.
void TValoresTitulo::IndiceExit() {
    TDataSet& t = *e_.MainTable;
    if (editando()) {
        const QString codigo = e_.DBEdit4->Text().trimmed();
        if (!codigo.isEmpty()) {
            t.FieldByName("DESCRICAO_INDICE")->setValue(
                sessao().scalar("SELECT DESCRICAO FROM KARVO_FIN.INDICE WHERE CODIGO_INDICE = :C", {{"C", codigo}}));
        } else {
            MessageDlg(QString::fromUtf8("Moeda Inválida"), mtWarning, mbOK);
            e_.DBEdit4->setFocus();
        }
        // The other amounts take over VALOR's display format, so they all show alike after a
        // currency change.
        const QString formato = t.FieldByName("VALOR")->DisplayFormat();
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}) t.FieldByName(c)->setDisplayFormat(formato);
    }
    visibilidadeCotacaoDia(true);
    AtualizaPainelCambio();
    if (e_.Historico) e_.Historico->MostraPaineisMoeda();
}
