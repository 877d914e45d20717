// The settlement parameters of a real settlement: opened from the view's
// "Parametros" and from its item dialog's "Inclui Adiantamento".
#include "billing/real_settlement/faturamento_detalhe_situacao.h"
#include "billing/real_settlement/item_faturamento_detalhe_situacao.h"

#include "billing/list/faturamento_entrada.h"
#include "billing/posting/acerto_valores.h"
#include "billing/settlement/faturamento_detalhe.h"
#include "billing/settlement/item_faturamento_detalhe.h"
#include "billing/settlement/parameters/faturamento_detalhe_desconto.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/services.h>

namespace {

// The real row of the view and what it takes of the regular settlement: the
// regular header's settlement and current note only while that header is
// open, else no legal person, no incentive and the real row's own note.
billing::AcertoDoDesconto descontoDaSituacao(TF_FaturamentoDetalheSituacao* view) {
    // Every field not set below keeps the default of AcertoDoDesconto, so each guarded block here
    // is free to leave its fields alone.
    billing::AcertoDoDesconto d;
    TQuery* a = view->Q_OutroAcerto;
    d.Q_Acerto = a;
    d.ordem = view->linha(QString::fromUtf8("Número Ordem Compra"));
    d.fornecedor = view->linha(QString::fromUtf8("Código Pecuarista"));
    d.empresa = view->linha(QStringLiteral("Empresa"));
    d.numero_lote = view->NumeroLote;
    // The flag is read only while the purchase list exists and its parameter query is open on a
    // row.
    if (F_FaturamentoEntrada && F_FaturamentoEntrada->Q_Parametros->Active() &&
        !F_FaturamentoEntrada->Q_Parametros->IsEmpty())
        d.ressarcimento_automatico = F_FaturamentoEntrada->Q_Parametros->FieldByName("RESSARCIMENTO_AUTOMATICO")->AsString();
    // The real row's own note goes in first and the block below overwrites it, so the two
    // assignments must stay in this order.
    d.nota_entrada = a->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
    if (F_FaturamentoDetalhe && F_FaturamentoDetalhe->isVisible() && F_FaturamentoDetalhe->Q_Acerto->Active() &&
        !F_FaturamentoDetalhe->Q_Acerto->IsEmpty()) {
        const billing::AcertoDoDesconto regular = billing::descontoDoCabecalho(F_FaturamentoDetalhe);
        TQuery* r = F_FaturamentoDetalhe->Q_Acerto;
        d.acerto_pessoa_juridica = int(billing::numero(r->FieldByName("ACERTO_PESSOA_JURIDICA")->Value()));
        // VALOR_INCENTIVO is looked up with FindField because the header's query may not carry
        // that column; the incentive then stays as it was.
        if (TField* f = r->FindField("VALOR_INCENTIVO")) d.valor_incentivo = billing::numero(f->Value());
        d.nota_entrada = regular.nota_entrada;
        d.valor_nota = regular.valor_nota;
    }
    // The callbacks hold the view by plain pointer, so it has to outlive the dialog that keeps
    // them.
    d.antesDeGravar = [view] { view->situacao_outroacerto = QStringLiteral("A"); };
    // Three doubles in a row are easy to swap: the ICMS value goes to adiantamento and the
    // purchase value to adiantamento_compra.
    d.copiaValores = [view](double despesa, double icms, double compra) {
        view->desconto_pf = despesa;
        view->adiantamento = icms;
        view->adiantamento_compra = compra;
    };
    // The item dialog is looked up at call time, since the parameters can also be opened from the
    // view without one. Closing the query before setting the id makes Open read the advances
    // again.
    d.reabreAdiantamentos = [view] {
        TF_ItemFaturamentoDetalheSituacao* item = view->itemDialogo();
        if (!item) return;
        item->Q_AdiantamentosNotaEntrada->Close();
        item->Q_AdiantamentosNotaEntrada->ParamByName("ID_ACERTO")->setValue(item->idAcerto());
        item->Q_AdiantamentosNotaEntrada->Open();
    };
    return d;
}

void mostra(QWidget* owner, TF_FaturamentoDetalheSituacao* view) {
    auto* d = F_FaturamentoDetalheDesconto = TForm::Create<TF_FaturamentoDetalheDesconto>(owner);
    d->situacao_lote = QStringLiteral("R");
    d->acerto = descontoDaSituacao(view);
    d->ShowModal();
    // The global is cleared before Free, and only if it still points to this dialog, so it never
    // keeps a freed pointer or wipes a newer one.
    if (F_FaturamentoDetalheDesconto == d) F_FaturamentoDetalheDesconto = nullptr;
    d->Free();
}

}  // namespace

// The parameters are filled from the current row, so a closed or empty query ends here.
void TF_FaturamentoDetalheSituacao::Parametros1Click(QObject*) {
    if (!Q_OutroAcerto->Active() || Q_OutroAcerto->IsEmpty()) return;
    mostra(this, this);
}

// AtivaQuery has to run before the lots are tested, because the emptiness check relies on
// Q_LotesAbatidos being open for this settlement.
void TF_ItemFaturamentoDetalheSituacao::SpeedButton3Click(QObject*) {
    TF_FaturamentoDetalheSituacao* view = tela();
    if (!view || encerrado()) return;
    AtivaQuery();
    if (Q_LotesAbatidos->IsEmpty()) {
        Application.MessageBox(QString::fromUtf8("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto."),
                               QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
        return;
    }
    mostra(this, view);
}
