/*
 * Takes over a button of the order detail and prints the waybill of the focused lot in the
 * configured layout. A click first saves pending edits of the lot and its prices, then branches:
 * layout H goes straight to its report, while the others first load the main query and stop when
 * it has no rows. Text layouts are composed on the shared print component; M and N are previewed
 * as reports. The datasets in `dados` are shared between focusing a lot and printing it.
 */
#include "purchase/orders/waybills/print/romaneio_ordem.h"

#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"
#include "purchase/orders/waybills/compositor_romaneio.h"
#include "purchase/orders/waybills/dados_romaneio.h"
#include "purchase/orders/waybills/print/relatorios_romaneio.h"
#include "purchase/orders/waybills/print/romaneio_arquivos.h"
#include "purchase/orders/waybills/romaneio_texto.h"

#include "framework/reports/preview.h"

#include <data/data.h>
#include <textprint/rdprint.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

namespace purchase {

namespace {

const QString kSemDados = QString::fromUtf8("Não há dados para impressão do relatório!");

bool emEdicao(TDataSet* d) { return d->State() == dsEdit || d->State() == dsInsert; }

// Posts before testing for pending updates, so that a row still being edited is in the cache when
// it is applied. A closed query is left alone.
void grava(TQuery* q) {
    if (!q->Active()) return;
    if (emEdicao(q)) q->Post();
    if (q->CachedUpdates() && q->UpdatesPending()) {
        q->ApplyUpdates();
        q->CommitUpdates();
    }
}

}  // namespace

// Being a child of the detail form, this object is deleted with it. The object name must match the
// one `de` searches for.
RomaneioPesagemOrdem::RomaneioPesagemOrdem(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    setObjectName(QStringLiteral("RomaneioPesagemOrdem"));
    RDprint1 = new TRDprint(this);
    RDprint1->Titulo = QStringLiteral("Romaneio de Pesagem");
    dados = new waybills::DadosRomaneio(this);
    // Both pointers are shortcuts to queries held by `dados`.
    Q_PesagemCarcaca = dados->Q_PesagemCarcaca;
    Q_Principal = dados->Q_Principal;
    d_.SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
}

// Defaulted here and not in the header, because the unique_ptr members need the complete report
// classes to delete them.
RomaneioPesagemOrdem::~RomaneioPesagemOrdem() = default;

// Gives null when the form has no such direct child.
RomaneioPesagemOrdem* RomaneioPesagemOrdem::de(TF_OrdemCompraDetalhe& detalhe) {
    return detalhe.findChild<RomaneioPesagemOrdem*>(QStringLiteral("RomaneioPesagemOrdem"), Qt::FindDirectChildrenOnly);
}

// A null value stands for no lot, whether the query is closed or empty; both callers test for it.
QVariant RomaneioPesagemOrdem::lote() const {
    TQuery* l = d_.Q_LoteAbate;
    if (!l->Active() || l->IsEmpty()) return {};
    return l->FieldByName(QStringLiteral("ID_LOTE_ABATE"))->Value();
}

void RomaneioPesagemOrdem::loteFocado() {
    const QVariant id = lote();
    if (id.isNull()) {
        // Closed so that the header of the lot focused before does not remain for a print.
        Q_PesagemCarcaca->Close();
        return;
    }
    dados->abreLote(id);
}

// Built at the first print and kept for later ones. It gets no QObject owner since the unique_ptr
// deletes it.
RelatorioRomaneioH& RomaneioPesagemOrdem::relatorioH() {
    if (!h_) h_ = std::make_unique<RelatorioRomaneioH>(nullptr);
    return *h_;
}

RelatorioLayoutM& RomaneioPesagemOrdem::relatorioM() {
    if (!m_) m_ = std::make_unique<RelatorioLayoutM>(nullptr);
    return *m_;
}

void RomaneioPesagemOrdem::imprimeTexto(int colunas, const std::function<void(textprint::TextPages&)>& layout) {
    RDprint1->TamanhoQteLinhas = 66;
    RDprint1->TamanhoQteColunas = colunas;
    RDprint1->TamanhoQteLPP = textprint::Espacamento::Seis;
    RDprint1->FonteTamanhoPadrao = textprint::Pitch::S10cpp;  // as designed
    RDprint1->UsaGerenciadorImpr = true;
    RDprint1->Abrir();
    try {
        layout(*RDprint1);
        // Reached only when the layout is complete, so a composition that throws never shows the
        // dialog.
        RDprint1->Setup();
    } catch (...) {
        RDprint1->Fechar();  // only closes: nothing chosen
        throw;
    }
    RDprint1->Fechar();
}

void RomaneioPesagemOrdem::SpeedButton3Click(QObject*) {
    grava(d_.Q_LoteAbate);
    grava(d_.Q_LoteAbatePreco);
    const QVariant id = lote();
    if (id.isNull()) return;
    const QString layout = waybills::layoutRomaneio();
    if (layout == "LAYOUT_H") {
        RelatorioRomaneioH& h = relatorioH();
        h.abre(id);
        if (h.Q_RomaneioAbate->IsEmpty()) {
            MessageDlg(kSemDados, mtInformation, mbOK);
            Abort();
        }
        PreviewRelatorio(h.rbRelatorioRomaneioAbate);
        return;
    }
    dados->data_abate = data::variantToDateTime(d_.MainTable->FieldByName(QStringLiteral("Data Abate"))->Value());
    dados->abrePrincipal(id, layout == "LAYOUT_I");
    if (Q_Principal->IsEmpty()) {
        MessageDlg(kSemDados, mtInformation, mbOK);
        return;
    }
    // The cursor is moved to the last row to read its ID_CARCACA_PESAGEM, and idPrincipal below is
    // read from that row too.
    Q_Principal->Last();
    dados->ultima_cabeca = waybills::valor(Q_Principal, "ID_CARCACA_PESAGEM");
    // Without an open, filled company query, `dados` keeps the company code it already had.
    if (F_OrdemCompra && F_OrdemCompra->Q_Empresa->Active() && !F_OrdemCompra->Q_Empresa->IsEmpty())
        dados->codigoEmpresa = F_OrdemCompra->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    if (!Q_PesagemCarcaca->Active()) dados->abreLote(id);
    const QVariant idPrincipal = Q_Principal->FieldByName(QStringLiteral("ID_LOTE_ABATE"))->Value();
    // Binds `dados` to a composer function, giving the one-argument form imprimeTexto expects.
    auto com = [this](void (*f)(waybills::DadosRomaneio&, textprint::TextPages&)) {
        return [this, f](textprint::TextPages& p) { f(*dados, p); };
    };
    if (layout == "LAYOUT_I") {
        ImprimeRomaneioLayoutI(*RDprint1, true, QString(), idPrincipal);
    } else if (layout == "LAYOUT_J") {
        ImprimeRomaneioLayoutJ(*RDprint1, true, QString(), idPrincipal);
    } else if (layout == "LAYOUT_K") {
        imprimeTexto(90, com(waybills::ImprimeRomaneioLayoutK));
    } else if (layout == "LAYOUT_L") {
        imprimeTexto(90, com(waybills::ImprimeRomaneioLayoutL));
    } else if (layout == "LAYOUT_G") {
        imprimeTexto(80, [idPrincipal](textprint::TextPages& p) { waybills::ImprimeRomaneioLayoutG(p, idPrincipal); });
    } else if (layout == "LAYOUT_M") {
        RelatorioLayoutM& m = relatorioM();
        m.abre(id);
        if (m.Q_LayoutM->IsEmpty()) {
            MessageDlg(kSemDados, mtInformation, mbOK);
            Abort();
        }
        // Must follow `abre` and the empty test, as it takes the weighing range from the first row
        // of Q_LayoutM.
        m.abreTotalGeral();
        PreviewRelatorio(m.ppLayout_M);
    } else if (layout == "LAYOUT_N") {
        // Built for this click only; the unique_ptr deletes the form before its parent could.
        std::unique_ptr<TF_OrdemCompraDetalheRomaneioAbate> n(new TF_OrdemCompraDetalheRomaneioAbate(&d_));
        n->visualizarRomaneio(id.toDouble());
    } else {
        // Also taken for a layout value that none of the branches knows.
        imprimeTexto(90, com(waybills::ImprimeRomaneioPadrao));
    }
}

}  // namespace purchase
