/*
 * Fills the payment line while the user moves through the dialog, writing straight into the item
 * dialog's Q_FormaPagamento. Leaving the payment form sets the description, due date and
 * commitment; leaving the percentage works out the value. FormShow must run first, because it
 * records the line's old value and percentage. The item dialog's BeforePost later reads those and
 * the percentage texts from the public fields to check the line and share its amounts.
 */
#include "billing/settlement/payments/detalhe_acerto_forma_pagamento.h"

#include "billing/list/componentes.h"
#include "billing/settlement/payments/empenho_linha.h"
#include "billing/posting/acerto_valores.h"
#include "billing/posting/lancamento_acerto.h"
#include "billing/settlement/acerto_rotinas.h"
#include "billing/settlement/item_faturamento_detalhe.h"

#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

// Set by the item dialog while this dialog is open and null otherwise. BeforePost reads it and
// takes null to mean that the line is posted without a dialog.
TF_DetalheAcertoFormaPagamento* F_DetalheAcertoFormaPagamento = nullptr;

namespace {

double num(const QVariant& v) { return billing::numero(v); }

// Percentages are compared as text with four decimals, so 33.33331 and 33.33334 count as equal.
// Null gives an empty text, which differs from the "0.0000" of a zero.
QString texto(TField* f) { return f->IsNull() ? QString() : QString::number(f->AsFloat(), 'f', 4); }

}  // namespace

TF_DetalheAcertoFormaPagamento::TF_DetalheAcertoFormaPagamento(QWidget* owner)
    : TF_DetalheAcertoFormaPagamentoBase(owner, "3312") {
    // With another kind of parent the source stays without a dataset, and linha() throws when a
    // handler asks for the line.
    if (TF_ItemFaturamentoDetalhe* i = item()) DS_FormaPagamento->setDataSet(i->Q_FormaPagamento);
}

TF_ItemFaturamentoDetalhe* TF_DetalheAcertoFormaPagamento::item() const {
    // The owner must stay the Qt parent, since the line and the header are both reached through
    // it.
    return qobject_cast<TF_ItemFaturamentoDetalhe*>(parent());
}

TQuery* TF_DetalheAcertoFormaPagamento::linha() const {
    TF_ItemFaturamentoDetalhe* i = item();
    if (!i) throw std::runtime_error("Detalhes da Forma de Pagamento sem o Detalhe do Acerto");
    return i->Q_FormaPagamento;
}

// Gives the company as whole-number text, because the base puts it directly into the SQL of the
// commitment search. Without a screen in the header it is "0".
QString TF_DetalheAcertoFormaPagamento::empresaLinha() const {
    TF_ItemFaturamentoDetalhe* i = item();
    return QString::number(qlonglong(num(i->cabecalho().tela ? i->cabecalho().tela->Empresa() : 0)));
}

void TF_DetalheAcertoFormaPagamento::FormShow(QObject* Sender) {
    TF_DetalheAcertoFormaPagamentoBase::FormShow(Sender);
    TQuery* q = linha();
    // The base has just reopened the list, so its current row must be moved to the line's species:
    // BeforePost stores whichever row the list is on.
    if (!q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->IsNull())
        Q_EspecieTitulo->Locate("SEQUENCIAL_ESPECIE_TITULO", q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value());
    // Kept as they were before editing, so that BeforePost can take the old line out of the note's
    // totals.
    valor_anterior = num(q->FieldByName("VALOR")->Value());
    porcentagem_anterior = num(q->FieldByName("PERCENTAGEM")->Value());
    Old_Porcentagem = texto(q->FieldByName("PERCENTAGEM"));
    // Empty means that the percentage field has not been left yet, which BeforePost treats as
    // unchanged.
    New_Porcentagem.clear();
    VvalorOcorrencia = 0;
}

void TF_DetalheAcertoFormaPagamento::DBEdit1Exit(QObject*) {
    TQuery* q = linha();
    TF_ItemFaturamentoDetalhe* i = item();
    const QVariant codigo = q->FieldByName("CODIGO_FORMA_PAGAMENTO")->Value();
    // Without a form code, the date and commitment already on the line stay as they are.
    if (codigo.isNull() || num(codigo) == 0) return;
    hostdb::Session& s = q->session();
    q->FieldByName("Forma Pagamento")
        ->setValue(BuscaCampo("KARVO_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", QString(), codigo));
    const billing::CabecalhoItem& cab = i->cabecalho();
    // Gives an invalid variant when the parameter query is absent or closed or lacks the column,
    // so callers need no test of their own.
    auto parametro = [&](const char* coluna) -> QVariant {
        if (!cab.Q_Parametros || !cab.Q_Parametros->Active()) return {};
        TField* f = cab.Q_Parametros->FindField(QString::fromUtf8(coluna));
        return f ? f->Value() : QVariant();
    };
    const QVariant dias = s.scalar(
        "SELECT /*3312*/ DIAS FROM KARVO_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :C", {{"C", codigo}});
    // Counted apart from the days, because a null DIAS may mean either an unregistered form or a
    // form with no days filled in.
    const bool existe =
        s.scalar("SELECT /*3312*/ COUNT(*) FROM KARVO_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :C",
                 {{"C", codigo}})
            .toInt() > 0;
    // Form 99 has its due date typed by the user; for other registered forms it is calculated and
    // locked.
    if (num(codigo) != 99) {
        if (existe) {
            QVariant base = parametro("FORMA_CALCULO_VENCIMENTO").toString() == "A" && cab.tela
                                ? cab.tela->DataAbate()
                                : cab.Q_Acerto->FieldByName("DATA")->Value();
            QDate d = base.toDateTime().date();
            if (!d.isValid()) d = base.toDate();
            if (d.isValid()) {
                // The form's days are added to the base date: 10 March with 30 days gives 9 April.
                QVariant vencimento = QDateTime(d.addDays(int(num(dias))), QTime(0, 0));
                if (num(parametro("ATIVA_ALCADA_COMPRA")) == 1) vencimento = i->DiaUtil(vencimento);
                q->FieldByName("DATA")->setValue(vencimento);
            }
            AdrockDBDateTimeEdit1->setReadOnly(true);
            AdrockDBDateTimeEdit1->setEnabled(false);
            DBLookupComboBox1->setFocus();
        }
    } else {
        AdrockDBDateTimeEdit1->setReadOnly(false);
    }
    // A transfer purchase takes its commitment from the parameters. Otherwise the days decide: 11
    // gives EMPENHO_A_PRAZO, while 10 or null gives EMPENHO_A_VISTA. It replaces whatever
    // commitment the line had.
    QVariant empenho;
    if (cab.tela && cab.tela->CompraTransferencia() != 0)
        empenho = parametro("EMPENHO_TRANSFERENCIA");
    else
        empenho = RetornaConfiguracao(!dias.isNull() && num(dias) > 10 ? "EMPENHO_A_PRAZO" : "EMPENHO_A_VISTA");
    // An empty setting is stored as null, not as commitment 0.
    q->FieldByName("CODIGO_EMPENHO")
        ->setValue(empenho.isNull() || empenho.toString().isEmpty() ? QVariant() : QVariant(num(empenho)));
    q->FieldByName("Empenho")->setValue(BuscaCampo("KARVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", QString(),
                                                   q->FieldByName("CODIGO_EMPENHO")->Value()));
}

void TF_DetalheAcertoFormaPagamento::DBEdit3Enter(QObject*) {
    Old_Porcentagem = texto(linha()->FieldByName("PERCENTAGEM"));
}

void TF_DetalheAcertoFormaPagamento::DBEdit3Exit(QObject*) {
    TQuery* q = linha();
    TF_ItemFaturamentoDetalhe* i = item();
    New_Porcentagem = texto(q->FieldByName("PERCENTAGEM"));
    // Read before the early return below, since BeforePost needs the occurrence value even when
    // the percentage did not change.
    VvalorOcorrencia = billing::ValorOcorrencia(q->session(), num(q->FieldByName("ID_ACERTO")->Value()));
    const double base = i->ValorReferencia();
    TField* valor = q->FieldByName("VALOR");
    // A value already on the line survives a mere pass through the field; it is worked out again
    // only if missing, zero or out of step with a new percentage.
    if (!valor->IsNull() && valor->AsFloat() != 0 && New_Porcentagem == Old_Porcentagem) return;
    // For example, 25% of a reference of 1000 plus occurrences of 200 gives 300.00.
    valor->setValue(TF_ItemFaturamentoDetalhe::Redonda(
        num(q->FieldByName("PERCENTAGEM")->Value()) * (base + VvalorOcorrencia) / 100, 2));
}

// The mask is removed while the value is typed, and DBEdit4Exit puts it back.
void TF_DetalheAcertoFormaPagamento::DBEdit4Enter(QObject*) {
    linha()->FieldByName("VALOR")->setDisplayFormat(QString());
}

void TF_DetalheAcertoFormaPagamento::DBEdit4Exit(QObject*) {
    linha()->FieldByName("VALOR")->setDisplayFormat("##,###,##0.00");
}
