// The two openings of the settlement report form: "Imprimir Acerto" on the
// order detail's lot tab and billing's "Enviar Acerto Pecuarista por e-mail".

#include "purchase/orders/settlement_reports/relatorio_acerto_abertura.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_form.h"

#include "framework/routines/clausula_in.h"
#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

namespace purchase {

namespace {

double num(const QVariant& v) { return data::variantToFloat(v); }

// NVL turns a null contract id into 0, so only an id above zero counts as a contract.
bool possuiContrato(hostdb::Session& s, const QVariant& ordem) {
    return num(s.scalar("SELECT NVL(ID_CONTRATO_MP, 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                        {{"O", ordem}})) > 0;
}

}  // namespace

// The inner select finds the settlements that hold the lot and the outer one lists all their lots.
// With lots 10 and 11 in one settlement, asking for 10 returns both. NVL is needed because a null
// situation compared with 'C' is never true in Oracle and would drop the row.
std::vector<QVariant> lotesDoAcerto(hostdb::Session& s, const QVariant& lote) {
    std::vector<QVariant> r;
    auto q = s.prepare(
        "SELECT DISTINCT AL.ID_LOTE_ABATE FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A "
        "WHERE A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.SITUACAO_ACERTO, ' ') <> 'C' "
        "AND A.ID_ACERTO IN (SELECT X.ID_ACERTO FROM KARVO_PEC.ACERTO_LOTE X WHERE X.ID_LOTE_ABATE = :L) "
        "ORDER BY AL.ID_LOTE_ABATE");
    q->bind("L", lote);
    q->execute();
    while (q->next()) r.push_back(q->value(0));
    // A lot without a matching settlement stands for itself, so callers never get an empty list.
    if (r.empty()) r.push_back(lote);
    return r;
}

double numeroDoRotulo(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('%'));
    t = t.trimmed();
    bool ok = false;
    // The Brazilian reading goes first: "1,50 %" is cut to "1,50" and gives 1.5. Only text that
    // this locale rejects is tried with a point as the decimal mark.
    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok) v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

void listaLotesRelatorio(TF_OrdemCompraDetalhe& d, bool reciboUnico) {
    TQuery* lotes = d.Q_LoteAbate;
    hostdb::Session& s = d.MainTable->session();
    // Cleared before the early return, so an inactive or empty grid does not leave the lots of the
    // previous opening in the list.
    LimpaClausulaIn(1);
    auto insere = [&](const QVariant& lote) {
        // Each lot is widened to its whole settlement. Two marked lots of one settlement pass the
        // same ids twice, as nothing here removes repeats.
        for (const QVariant& l : lotesDoAcerto(s, lote)) InsereClausulaIn(1, num(l));
    };
    if (!lotes->Active() || lotes->IsEmpty()) return;
    if (!reciboUnico) {
        insere(lotes->FieldByName("ID_LOTE_ABATE")->Value());
        return;
    }
    LotesAbate* aba = LotesAbate::de(d);
    const QVariant antes = lotes->FieldByName("ID_LOTE_ABATE")->Value();
    // The lot held by the tab wins over the grid's row; 0 there means it holds none.
    const QVariant volta = aba && aba->id_lote_abate != 0 ? QVariant(aba->id_lote_abate) : antes;
    TDBGrid* grade = d.DBGridLotes;
    std::vector<TBookmark> marcadas;
    // The bookmarks are copied before the cursor starts to move, so the walk does not depend on
    // the live selection.
    for (int i = 0; i < grade->SelectedRows.Count(); ++i) marcadas.push_back(grade->SelectedRows[i]);
    lotes->DisableControls();
    // The grid's updates come back whatever happens.
    struct Reativa {
        TQuery* q;
        // Runs after Locate on both the normal and the failing path, so the controls wake with the
        // cursor already back.
        ~Reativa() { q->EnableControls(); }
    } reativa{lotes};
    try {
        // One marked row counts as no selection: the receipt then takes every lot of the grid.
        if (marcadas.size() < 2) {
            for (lotes->First(); !lotes->Eof(); lotes->Next()) insere(lotes->FieldByName("ID_LOTE_ABATE")->Value());
        } else {
            for (TBookmark b : marcadas) {
                lotes->GotoBookmark(b);
                insere(lotes->FieldByName("ID_LOTE_ABATE")->Value());
            }
        }
    } catch (...) {
        try {
            // A failure while going back is swallowed so that the caller gets the first exception.
            lotes->Locate("ID_LOTE_ABATE", volta);
        } catch (...) {
        }
        throw;
    }
    // The grid goes back to the lot it showed.
    lotes->Locate("ID_LOTE_ABATE", volta);
}

void abreRelatorioAcerto(TF_OrdemCompraDetalhe& d) {
    // Stays ahead of the form's creation: if it throws, there is no form to free yet.
    gravaLotesPendentes(d);
    auto* f = TForm::Create<TF_OrdemCompraDetalheRelAdiantamento>(&d);
    try {
        TQuery* m = d.MainTable;
        TField* numero = m->FindField(QString::fromUtf8("Número Ordem Compra"));
        // The display-named column is optional in the query; the id column is the fallback.
        const QVariant ordem = numero ? numero->Value() : m->FieldByName("ID_ORDEM_COMPRA_GADO")->Value();
        f->vORDEM_COMPRA = num(ordem);
        f->vFILTRA_LOTE_ABATE = 1;
        f->vPOSSUI_CONTRATO = possuiContrato(m->session(), ordem) ? 1 : 0;
        LotesAbate* aba = LotesAbate::de(d);
        const bool unico = aba && aba->cbxReciboUnico->Checked();
        f->vIMPRIME_RECIBO_UNICO = unico ? 1 : 0;
        f->aliquotaFunrural = d.v_aliquota_funrural;
        // The form gets two rates, the detail's own and the one read from the tab's label, which
        // is 0 when there is no tab.
        f->aliquotaFunruralRotulo = aba ? numeroDoRotulo(aba->lblFunrural->text()) : 0.0;
        f->agruparPorIdade = d.AgruparPorIdade();
        // Must run before ShowModal and with the same flag as vIMPRIME_RECIBO_UNICO, so that the
        // list and the receipt mode agree.
        listaLotesRelatorio(d, unico);
        f->ShowModal();
    } catch (...) {
        f->Free();
        throw;
    }
    f->Free();
}

void ligaRelatorioAcerto(TF_OrdemCompraDetalhe& d, TSpeedButton* botao) {
    d.DBGridLotes->setOptions(d.DBGridLotes->Options() | dgMultiSelect | dgRowSelect);
    // The handler keeps a reference to the detail, so the button must not be clicked after the
    // detail is gone.
    botao->OnClick = [&d](QObject*) { abreRelatorioAcerto(d); };
}

// The caller owns the returned form and has to free it, as enviaAcertoPorEmail does on both paths.
TF_OrdemCompraDetalheRelAdiantamento* criaRelatorioAcertoEmail(QWidget* owner, const QVariant& ordemCompra) {
    auto* f = TForm::Create<TF_OrdemCompraDetalheRelAdiantamento>(owner);
    hostdb::Session& s = f->Q_Parametros->session();
    f->vFILTRA_LOTE_ABATE = 0;
    f->vINFORMA_ADTO = 0;
    f->vIMPRIME_RECIBO_UNICO = 0;
    f->vORDEM_COMPRA = num(ordemCompra);
    // The order decides the statement and the age column; no order screen
    // gives a funrural rate.
    f->vPOSSUI_CONTRATO = possuiContrato(s, ordemCompra) ? 1 : 0;
    // MAX without GROUP BY always yields a row, so a company without parameters gives 0 and no age
    // column.
    f->agruparPorIdade =
        num(s.scalar("SELECT NVL(MAX(P.ACERTO_POR_IDADE_ANIMAL), 0) FROM KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P, "
                     "KARVO_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = :O "
                     "AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA",
                     {{"O", ordemCompra}})) == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{f->B_Imprime, f->B_Visualiza, f->ckbInformaValorAdiantamento,
                                                      f->edtValorAdiantamento})
        w->setVisible(false);
    // The waybill box takes the advance's place at the top.
    if (auto* col = qobject_cast<QBoxLayout*>(f->chkRomaneioDoAbate->parentWidget()->layout())) {
        // Taken out first and put back at index 0; a parent whose layout is not a box layout is
        // left as it is.
        col->removeWidget(f->chkRomaneioDoAbate);
        col->insertWidget(0, f->chkRomaneioDoAbate);
    }
    return f;
}

void enviaAcertoPorEmail(QWidget* owner, const QVariant& ordemCompra) {
    auto* f = criaRelatorioAcertoEmail(owner, ordemCompra);
    try {
        f->ShowModal();
    } catch (...) {
        f->Free();
        throw;
    }
    f->Free();
}

}  // namespace purchase
