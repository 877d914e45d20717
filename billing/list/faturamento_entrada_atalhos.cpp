/*
 * Drives the window of privileged billing shortcuts that belongs to the billing list. Openers
 * choose the buttons through Habilita, which combines each wish with the matching entry of
 * billing::telas(); three of the four actions do nothing when their entry is empty. The remaining
 * action works on the list itself, flipping its hidden CheckBox1 and running the search again.
 * FormShow reloads Q_Parametros for the list's company, and the captions and the rate message take
 * their description from that query.
 */
#include "billing/list/faturamento_entrada_atalhos.h"

#include "billing/list/faturamento_entrada.h"
#include "billing/list/faturamento_pesquisa.h"
#include "billing/list/telas_faturamento.h"

#include <data/data.h>
#include <ui/lang.h>
#include <ui/services.h>

TF_FaturamentoEntradaAtalhos::TF_FaturamentoEntradaAtalhos(QWidget* owner) : TCF_FaturamentoEntradaAtalhos(owner) {
    setObjectName("F_FaturamentoEntradaAtalhos");
    btnVisualizaTodos->OnClick = [this](QObject* s) { btnVisualizaTodosClick(s); };
    btnInsereAcertoReal->OnClick = [this](QObject* s) { btnInsereAcertoRealClick(s); };
    btnRecalcularAcerto->OnClick = [this](QObject* s) { btnRecalcularAcertoClick(s); };
    btnVisualizaAliquota->OnClick = [this](QObject* s) { btnVisualizaAliquotaClick(s); };
    // Ctrl+T and Ctrl+R whatever the buttons; Ctrl+F and Ctrl+A only while theirs are enabled.
    VisualizaTodos1->OnClick = [this](QObject* s) { btnVisualizaTodosClick(s); };
    InsereAcertoReal1->OnClick = [this](QObject* s) { btnInsereAcertoRealClick(s); };
    RecalcularAcerto1->OnClick = [this](QObject* s) {
        if (btnRecalcularAcerto->isEnabled()) btnRecalcularAcertoClick(s);
    };
    VisualizaAliquota1->OnClick = [this](QObject* s) {
        if (btnVisualizaAliquota->isEnabled()) btnVisualizaAliquotaClick(s);
    };
    siLang_CF_FaturamentoEntradaAtalhos->Caption("F_FaturamentoEntradaAtalhos", "Atalhos para o Faturamento de Entrada",
                                                 "Atajos para la Facturación de Entrada", "Purchase Billing Shortcuts");
    // IDS_0 and IDS_1 end in a space because FormShow appends the Funrural description straight
    // after them.
    siLang_CF_FaturamentoEntradaAtalhos->Text("IDS_0", "&Utilizar 2.3 para a Alíquota ",
                                              "&Utilizar 2.3 para la Alícuota ", "&Use 2.3 for the Rate ");
    siLang_CF_FaturamentoEntradaAtalhos->Text("IDS_1", "Visualiza &Alíquota ", "Visualiza &Alícuota ", "View &Rate ");
}

// Gives null when the owner is not the billing list, so callers test the result before using it.
TF_FaturamentoEntrada* TF_FaturamentoEntradaAtalhos::Lista() const {
    return qobject_cast<TF_FaturamentoEntrada*>(Owner());
}

// The first button depends only on the opener's wish, since its action needs the list and no entry
// of telas(); the other three also need their entry to be set.
void TF_FaturamentoEntradaAtalhos::Habilita(bool visualizaTodos, bool insereAcertoReal, bool recalcularAcerto,
                                            bool visualizaAliquota) {
    const billing::TelasFaturamento& t = billing::telas();
    btnVisualizaTodos->setEnabled(visualizaTodos);
    btnInsereAcertoReal->setEnabled(insereAcertoReal && t.FaturamentoDetalheSituacao);
    btnRecalcularAcerto->setEnabled(recalcularAcerto && t.CalculoFaturamentoEntrada);
    btnVisualizaAliquota->setEnabled(visualizaAliquota && t.AliquotaFunrural);
}

void TF_FaturamentoEntradaAtalhos::HabilitaInsereAcertoReal(bool on) {
    btnInsereAcertoReal->setEnabled(on && billing::telas().FaturamentoDetalheSituacao);
}

// Empty while the query is closed or the company has no parameter row; the captions then end after
// their fixed part.
QString TF_FaturamentoEntradaAtalhos::DescricaoFunrural() const {
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty()
               ? Q_Parametros->FieldByName("DESCRICAO_FUNRURAL")->AsString()
               : QString();
}

// The parameters are reloaded on each show because the list may have moved to another company.
// CheckBox1 is the inverse of the order's Funrural field: 1 leaves it unticked, 0 ticks it.
void TF_FaturamentoEntradaAtalhos::FormShow(QObject* Sender) {
    TCF_FaturamentoEntradaAtalhos::FormShow(Sender);
    TF_FaturamentoEntrada* lista = Lista();
    Q_Parametros->Close();
    QVariant empresa;
    // The current order's company comes first; the selected company serves only when the list is
    // closed or has no rows.
    if (lista && lista->MainTable->Active() && !lista->MainTable->IsEmpty())
        empresa = lista->MainTable->FieldByName("Empresa")->Value();
    else if (lista && lista->Q_Empresa->Active())
        empresa = lista->Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value();
    Q_Parametros->ParamByName("codigo_empresa")->setValue(empresa);
    Q_Parametros->Open();
    const QString descricao = DescricaoFunrural();
    CheckBox1->setCaption(siLang_CF_FaturamentoEntradaAtalhos->GetTextOrDefault("IDS_0") + descricao);
    btnVisualizaAliquota->setCaption(siLang_CF_FaturamentoEntradaAtalhos->GetTextOrDefault("IDS_1") + descricao);
    // The box shows the order's Funrural choice while a settlement header is open.
    if (billing::telas().AliquotaFunrural && !Q_Parametros->IsEmpty() &&
        Q_Parametros->FieldByName("UTILIZA_ALIQUOTA_DESCONTO")->AsInteger() == 1 && lista &&
        lista->MainTable->Active() && !lista->MainTable->IsEmpty())
        CheckBox1->setChecked(lista->MainTable->FieldByName("Funrural")->AsInteger() != 1);
}

void TF_FaturamentoEntradaAtalhos::FormClose(QObject* Sender, TCloseAction& Action) {
    TCF_FaturamentoEntradaAtalhos::FormClose(Sender, Action);
    // Set after the base handler so that it has the last word: the window is hidden and the list's
    // pointer to it stays usable.
    Action = caHide;
}

void TF_FaturamentoEntradaAtalhos::btnVisualizaTodosClick(QObject* Sender) {
    TF_FaturamentoEntrada* lista = Lista();
    if (!lista) return;
    // The flag must flip before the search runs, because SpeedButton1Click reads it to decide
    // whether the filters go into the SQL. A second press brings the previous view back.
    lista->CheckBox1->setChecked(!lista->CheckBox1->Checked());
    lista->F_FaturamentoPesquisa->SpeedButton1Click(Sender);
}

void TF_FaturamentoEntradaAtalhos::btnInsereAcertoRealClick(QObject*) {
    // The entry is tested here as well, since InsereAcertoReal1 calls this without looking at the
    // button's state.
    if (const auto& abre = billing::telas().FaturamentoDetalheSituacao) abre(this);
}

void TF_FaturamentoEntradaAtalhos::btnRecalcularAcertoClick(QObject*) {
    if (const auto& abre = billing::telas().CalculoFaturamentoEntrada) abre(this);
}

void TF_FaturamentoEntradaAtalhos::btnVisualizaAliquotaClick(QObject*) {
    const auto& aliquota = billing::telas().AliquotaFunrural;
    if (!aliquota) return;
    MessageDlg(QString::fromUtf8("Alíquota ") + DescricaoFunrural() + ": " + aliquota().toString(), mtInformation,
               mbOK);
}
