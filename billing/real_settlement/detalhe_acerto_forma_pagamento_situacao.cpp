/*
 * Edits one payment line of a real settlement directly in the payment query of the item dialog
 * that is its parent. Leaving a field fills the ones that depend on it: the payment form gives the
 * due date, the percentage gives an empty value, and the value gives the percentage. Before the
 * row is posted, the chosen species is copied in and the commitment is checked against the
 * accounts of the order's company. DBEdit3Enter has to run before DBEdit3Exit, which needs the
 * percentage it remembers.
 */
#include "billing/real_settlement/detalhe_acerto_forma_pagamento_situacao.h"

#include "billing/list/componentes.h"
#include "billing/real_settlement/acerto_real.h"
#include "billing/real_settlement/faturamento_detalhe_situacao.h"
#include "billing/real_settlement/item_faturamento_detalhe_situacao.h"

#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

TF_DetalheAcertoFormaPagamentoSituacao* F_DetalheAcertoFormaPagamentoSituacao = nullptr;

namespace {
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
}  // namespace

TF_DetalheAcertoFormaPagamentoSituacao::TF_DetalheAcertoFormaPagamentoSituacao(QWidget* owner)
    : TF_DetalheAcertoFormaPagamentoBase(owner, "3313") {
    setObjectName("F_DetalheAcertoFormaPagamentoSituacao");
    setCaption("Detalhes Forma Pagamento");
    // The parent must be the item dialog; with any other parent no dataset is attached and linha()
    // throws.
    if (TF_ItemFaturamentoDetalheSituacao* i = item()) {
        DS_FormaPagamento->setDataSet(i->Q_FormaPagamento);
        // The query belongs to the item dialog, so this handler replaces whatever BeforePost it
        // had.
        i->Q_FormaPagamento->BeforePost = [this](TDataSet* d) { Q_FormaPagamentoBeforePost(d); };
    }
}

TF_ItemFaturamentoDetalheSituacao* TF_DetalheAcertoFormaPagamentoSituacao::item() const {
    return qobject_cast<TF_ItemFaturamentoDetalheSituacao*>(parent());
}

TQuery* TF_DetalheAcertoFormaPagamentoSituacao::linha() const {
    TF_ItemFaturamentoDetalheSituacao* i = item();
    if (!i) throw std::runtime_error("Detalhes Forma Pagamento sem o Detalhe do Acerto");
    return i->Q_FormaPagamento;
}

// The company comes from the order's row in the billing list, by way of the settlement screen;
// without a value it is "0".
QString TF_DetalheAcertoFormaPagamentoSituacao::empresaLinha() const {
    TF_FaturamentoDetalheSituacao* t = item()->tela();
    return QString::number(qlonglong(num(t ? t->linha("Empresa") : QVariant())));
}

double TF_DetalheAcertoFormaPagamentoSituacao::liquido() const {
    return num(item()->acerto()->FieldByName("VALOR_LIQUIDO")->Value());
}

void TF_DetalheAcertoFormaPagamentoSituacao::Q_FormaPagamentoBeforePost(TDataSet* d) {
    const QVariant especie = DBLookupComboBox1->KeyValue();
    // With nothing chosen in the combo, the species already in the row stays.
    if (!especie.isNull()) d->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->setValue(especie);
    const QVariant empenho = d->FieldByName("CODIGO_EMPENHO")->Value();
    // The account is checked only under a unified chart of accounts, and an empty commitment is
    // accepted.
    if (plano_contas_unificado != 1 || empenho.isNull()) return;
    const QString empresa = empresaLinha();
    const bool valida =
        num(linha()->session().scalar("SELECT COUNT(*) FROM KARVO_GER.EMPENHO E WHERE E.CODIGO_EMPENHO = :C\n"
                                      "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
                                      "   AND E.CODIGO_EMPENHO IN (" +
                                          contasDaEmpresa(empresa) + ")",
                                      {{"C", empenho}})) > 0;
    if (!valida) {
        MessageDlg(QString::fromUtf8("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                     "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
                   mtError, mbOK);
        // Abort raises an exception, so the post stops and the row stays in edit.
        Abort();
    }
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit1Exit(QObject*) {
    TQuery* q = linha();
    const QVariant codigo = q->FieldByName("CODIGO_FORMA_PAGAMENTO")->Value();
    if (codigo.isNull() || num(codigo) == 0) return;
    q->FieldByName("Forma Pagamento")
        ->setValue(BuscaCampo("KARVO_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", QString(), codigo));
    // For this code no due date is worked out: the method returns before DATA is touched.
    if (num(codigo) == 99) {
        AdrockDBDateTimeEdit1->setReadOnly(false);
        return;
    }
    const QVariant dias = q->session().scalar(
        "SELECT DIAS FROM KARVO_MAT.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = :C", {{"C", codigo}});
    // A null DIAS has two causes. If the form does not exist, the date is left alone; if it exists
    // without days, it counts as 0 days and falls due today.
    if (dias.isNull() && q->session()
                                 .scalar("SELECT COUNT(*) FROM KARVO_MAT.FORMA_PAGAMENTO WHERE "
                                         "CODIGO_FORMA_PAGAMENTO = :C",
                                         {{"C", codigo}})
                                 .toInt() == 0)
        return;
    // Counted from the server's date, not the workstation's: 30 days from 10 March gives 9 April.
    q->FieldByName("DATA")->setValue(QDateTime(DataHoraServidor().date().addDays(int(num(dias))), QTime(0, 0)));
    AdrockDBDateTimeEdit1->setReadOnly(true);
    AdrockDBDateTimeEdit1->setEnabled(false);
    DBLookupComboBox1->setFocus();
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit3Enter(QObject*) {
    valor_anterior = num(linha()->FieldByName("PERCENTAGEM")->Value());
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit3Exit(QObject*) {
    TQuery* q = linha();
    const double soma = billing::real::somaPorcentagens(q->session(), q->FieldByName("ID_ACERTO")->Value());
    const double nova = num(q->FieldByName("PERCENTAGEM")->Value());
    // The stored sum already includes an existing line but not a new one. Changing 40 to 30 with
    // 100 stored gives 100 - 40 + 30 = 90; a new line of 50 over 60 stored gives 110 and is
    // refused.
    const double total = item()->situacao_pagamento != QLatin1String("N") ? soma - valor_anterior + nova : soma + nova;
    if (total > 100 + 1e-9) {
        MessageDlg(QStringLiteral("Porcentagem não deve ultrapassar a 100% !"), mtInformation, mbOK);
        DBEdit3->setFocus();
        return;
    }
    // Fills only an empty value, so an amount already typed is not overwritten.
    if (q->FieldByName("VALOR")->IsNull())
        q->FieldByName("VALOR")->setValue(TF_ItemFaturamentoDetalheSituacao::Redonda(nova * liquido() / 100, 2));
}

void TF_DetalheAcertoFormaPagamentoSituacao::DBEdit4Exit(QObject*) {
    TQuery* q = linha();
    // Leaving the field without a change must not recalculate the percentage.
    if (!q->Modified()) return;
    // A net value of 0 leaves the percentage as it is.
    if (liquido() == 0) return;
    // A value of 250 on a net value of 1000 gives 25 percent; the result is not rounded.
    q->FieldByName("PERCENTAGEM")->setValue(num(q->FieldByName("VALOR")->Value()) * 100 / liquido());
}
