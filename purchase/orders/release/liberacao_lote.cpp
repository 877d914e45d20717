/*
 * Drives the release of a slaughter lot for billing, its undoing, and the cancelling and return of
 * a lot, from the buttons of the lots page. A click saves pending edits, runs the checks against
 * the stored data, and only then calls the database routine that changes the lot. Refusals are
 * shown and end the click through Abort, so the steps after a check can rely on it having passed.
 * After a change the buttons, locks and lot query are brought in line with the new state.
 * LotesAbate's liberado_faturamento decides which way the release button works.
 */
#include "purchase/orders/release/liberacao_lote.h"

#include "purchase/orders/items/itens_ordem_compra.h"
#include "purchase/orders/items/negociacao_ordem_compra.h"
#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"
#include "purchase/orders/receiving/vinculo_recebimento.h"
#include "purchase/orders/release/checagens_liberacao.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <QStyle>

namespace purchase {

namespace {

// Null reads as 0, which makes an empty parameter or flag count as off.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
bool emEdicao(TDataSet* d) { return d->State() == dsEdit || d->State() == dsInsert; }

void aviso(const QString& texto) {
    Application.MessageBox(texto, QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
}

// A missing order list, a closed or empty parameter query, an unknown column and a null value all
// give 0. The checks that depend on a parameter are then skipped rather than failing the click.
double parametroCompra(const char* coluna) {
    if (!F_OrdemCompra || !F_OrdemCompra->Q_Parametro_Compra->Active() || F_OrdemCompra->Q_Parametro_Compra->IsEmpty())
        return 0;
    TField* f = F_OrdemCompra->Q_Parametro_Compra->FindField(QString::fromUtf8(coluna));
    return f ? num(f->Value()) : 0;
}

// Same fallbacks as parametroCompra, with an empty string in place of 0. Trimming matters because
// the price check compares the method with exactly "F".
QString textoCompra(const char* coluna) {
    if (!F_OrdemCompra || !F_OrdemCompra->Q_Parametro_Compra->Active() || F_OrdemCompra->Q_Parametro_Compra->IsEmpty())
        return {};
    TField* f = F_OrdemCompra->Q_Parametro_Compra->FindField(QString::fromUtf8(coluna));
    return f ? f->AsString().trimmed() : QString();
}

// The company of the production line chosen in the order list.
QVariant empresaDaLista(const QVariant& ordem) {
    // The chosen production line takes precedence; without one the argument comes back unchanged.
    // The callers here pass the order's "Empresa" field, so the fallback is the order's own
    // company.
    if (F_OrdemCompra && F_OrdemCompra->Q_Empresa->Active() && !F_OrdemCompra->Q_Empresa->IsEmpty())
        return F_OrdemCompra->Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value();
    return ordem;
}

// vLiberandoFaturamento while a click runs, also when a check ends it.
struct Liberando {
    explicit Liberando(bool& f) : flag(f) { flag = true; }
    // Runs on early returns and on exceptions alike, so the flag cannot stay on after Abort. It
    // sets false rather than the earlier value, so a nested use would clear the flag before the
    // outer click ended.
    ~Liberando() { flag = false; }
    bool& flag;
};

}  // namespace

// The detail form becomes the QObject parent and so owns this object. The object name is what de()
// searches for and must match it. LotesAbate has to exist already, because its buttons are wired
// here without a null test.
LiberacaoLote::LiberacaoLote(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    setObjectName("LiberacaoLote");
    LotesAbate* l = LotesAbate::de(d_);
    l->b_LiberaFaturamento->OnClick = [this](QObject* s) { b_LiberaFaturamentoClick(s); };
    l->btnCancelaLote->OnClick = [this](QObject* s) { btnCancelaLoteClick(s); };
    l->btnRetornaLote->OnClick = [this](QObject* s) { btnRetornaLoteClick(s); };
}

LiberacaoLote* LiberacaoLote::de(TF_OrdemCompraDetalhe& detalhe) {
    // Null until the constructor has run for this form. The search is limited to direct children.
    return detalhe.findChild<LiberacaoLote*>("LiberacaoLote", Qt::FindDirectChildrenOnly);
}

QVariant LiberacaoLote::campo(const char* nome) const {
    // Reads the current row at the moment of the call, so values taken before and after a save or
    // reload may differ.
    return d_.MainTable->FieldByName(QString::fromUtf8(nome))->Value();
}

// True means the release must stop, and the warning has then been shown. LoteEncerradoNoAbate
// below answers the other way round: false is its stop.
bool LiberacaoLote::ExisteCurralNaoAlocado(const QVariant& ordem, const QVariant& empresa, const QVariant& dataAbate) {
    const QString texto = avisoCurraisNaoAlocados(curraisNaoAlocados(d_.MainTable->session(), ordem, empresa, dataAbate));
    if (texto.isEmpty()) return false;
    aviso(texto);
    return true;
}

bool LiberacaoLote::LoteEncerradoNoAbate(const QVariant& lote) {
    if (loteEncerradoNoAbate(d_.MainTable->session(), lote)) return true;
    aviso(avisoLoteNaoEncerrado());
    return false;
}

void LiberacaoLote::b_LiberaFaturamentoClick(QObject*) {
    TQuery* lotes = d_.Q_LoteAbate;
    if (!lotes->Active() || lotes->IsEmpty()) return;
    Liberando liberando(d_.vLiberandoFaturamento);
    // Pending edits of the lot and its prices are saved first; a refusal ends here.
    if (emEdicao(lotes)) lotes->Post();
    if (emEdicao(d_.Q_LoteAbatePreco)) d_.Q_LoteAbatePreco->Post();
    // The checks query the database, so an order being edited is stored before they run. Edit()
    // then puts the table back in the state the user left it in.
    if (d_.MainTable->State() == dsEdit) {
        d_.Grava();
        d_.MainTable->Edit();
    }
    const QVariant lote = lotes->FieldByName("ID_LOTE_ABATE")->Value();
    const QVariant ordem = campo("Número Ordem Compra");
    // The flag means that the button currently offers the release: true leads to libera, false to
    // desfaz. Both methods flip it once the database has accepted the change.
    if (LotesAbate::de(d_)->liberado_faturamento) {
        // These two tests come before the question, so the user is not asked to confirm a release
        // that would be refused anyway.
        if (ExisteCurralNaoAlocado(ordem, empresaDaLista(campo("Empresa")), campo("Data Abate"))) return;
        if (!LoteEncerradoNoAbate(lote)) return;
        if (MessageDlg(QString::fromUtf8("Deseja liberar a ordem de compra para o faturamento?"), mtConfirmation,
                       mbYes | mbNo) == mrYes)
            libera(lote);
    } else if (MessageDlg(QString::fromUtf8("Deseja desfazer a liberação da ordem de compra para o faturamento?"),
                          mtConfirmation, mbYes | mbNo) == mrYes) {
        desfaz(lote);
    }
    // Reached after a release, an undo or a "no" to the question, since the linking panel's lock
    // depends on whether a lot is released. Refusals leave before it, with no lot released by this
    // click.
    if (auto* v = VinculoRecebimento::de(d_)) v->AtualizaVinculoRecebimento(false);
}

// Three stages in fixed order: the checks, the database change, then the screen. A check that
// fails leaves by exception before the transaction begins, and a database error leaves before the
// buttons and locks are touched.
void LiberacaoLote::libera(const QVariant& lote) {
    hostdb::Session& s = d_.MainTable->session();
    EntradaLiberacao e;
    e.ordem = campo("Número Ordem Compra");
    e.lote = lote;
    e.empresa = campo("Empresa");
    e.pesoMorto = num(campo("Peso Morto")) != 0;
    e.utilizaContratoMp = parametroCompra("UTILIZA_CONTRATO_MP");
    e.controleDesconto = parametroCompra("CONTROLE_DESCONTO");
    e.comissaoVisivel = d_.digita_comissao;
    e.valorComissao = campo("VALOR_COMISSAO");
    // No text means the check passed. Otherwise the text is shown before Abort raises its silent
    // exception, which unwinds the click without a further message.
    auto recusa = [](const std::optional<QString>& texto) {
        if (!texto) return;
        aviso(*texto);
        Abort();
    };
    recusa(checaContratoDescontosCompletude(s, e));
    // The rows of the grid shown, with its display suspended meanwhile.
    std::vector<LinhaGrade> linhas;
    TQuery* p = d_.Q_LoteAbatePreco;
    if (p->Active()) {
        // Walking the rows moves the grid's cursor, so the display is suspended. The enable call
        // must match on both paths, or the grid would stay frozen after an error; hence the catch
        // that enables and rethrows.
        p->DisableControls();
        try {
            for (p->First(); !p->Eof(); p->Next())
                linhas.push_back({p->FieldByName("ESPECIE_PAUTA")->Value(), p->FieldByName("ID_ESPECIE")->Value(),
                                  p->FieldByName("TIPIFICACAO")->AsString()});
            p->First();
        } catch (...) {
            p->EnableControls();
            throw;
        }
        p->EnableControls();
    }
    recusa(checaLinhasGrade(linhas));
    recusa(checaVivoMortoComissao(s, e));
    // Called ahead of the transaction below, because on a refusal checaPrecos writes the letter
    // "A" and then aborts; inside it, the rollback would take that mark back. An empty result
    // leaves the items' situation as it is.
    const QString itens = checaPrecos();
    // The items' released prices and the lot's release, all or nothing.
    const bool propria = !s.inTransaction();
    try {
        // Begins, commits and rolls back only if no transaction was open. Inside a caller's
        // transaction it just takes part, and the outcome stays with whoever opened it.
        if (propria) s.begin();
        if (!itens.isEmpty()) AtualizaSituacaoItens(s, e.ordem, itens);
        s.execute("BEGIN karvo_pec.pkg_lote_abate.liberar_faturamento(:ID_LOTE_ABATE); END;",
                  {{"ID_LOTE_ABATE", lote}});
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
    // The lot is billed now: its prices, the negotiation and the commission lock.
    LotesAbate* l = LotesAbate::de(d_);
    // From here the button offers the undo: flag, glyph and tooltip change together, and desfaz
    // sets the opposite of each.
    l->liberado_faturamento = false;
    l->b_LiberaFaturamento->setGlyph(d_.style()->standardIcon(QStyle::SP_ArrowBack));
    l->b_LiberaFaturamento->setToolTip(QString::fromUtf8("Desfaz Liberação da Ordem de Compra para o Faturamento."));
    l->SpeedButton1->setEnabled(false);
    l->desligaAlteracaoPrecos();
    if (auto* itens = ItensOrdemCompra::de(d_)) {
        itens->bloqueiaPrecosLote();
        itens->liberaDadosNegociacao(false);
    }
    // Closing and reopening the query fetches what the routine stored in the lot, then returns to
    // the same lot.
    recarregaLotes(lote);
    l->HabilitaValorComissao(false);
    if (auto* n = NegociacaoOrdemCompra::de(d_)) n->HabilitaValorComissao(false);
}

// The undo has no checks of its own and is a single routine call. If that call throws, the flag,
// button and locks keep showing the lot as released.
void LiberacaoLote::desfaz(const QVariant& lote) {
    d_.MainTable->session().execute("BEGIN karvo_pec.pkg_lote_abate.desfazer_liberacao_faturamento(:ID_LOTE_ABATE); END;",
                                    {{"ID_LOTE_ABATE", lote}});
    LotesAbate* l = LotesAbate::de(d_);
    l->liberado_faturamento = true;
    l->SpeedButton1->setEnabled(true);
    l->b_LiberaFaturamento->setGlyph(d_.style()->standardIcon(QStyle::SP_ArrowForward));
    l->b_LiberaFaturamento->setToolTip(QString::fromUtf8("Libera Ordem de Compra para o Faturamento."));
    recarregaLotes(lote);
    if (auto* itens = ItensOrdemCompra::de(d_)) itens->liberaDadosNegociacao(true);
    l->HabilitaValorComissao(true);
    if (auto* n = NegociacaoOrdemCompra::de(d_)) n->HabilitaValorComissao(true);
}

// Runs the price check apart from a release. A refusal aborts inside checaPrecos, so the write
// here is reached only with "L" or with an empty letter, which writes nothing.
void LiberacaoLote::ValidaLiberacaoPrecos() {
    const QString itens = checaPrecos();
    if (!itens.isEmpty()) AtualizaSituacaoItens(d_.MainTable->session(), campo("Número Ordem Compra"), itens);
}

// Gathers the order, the parameters and the shown price rows, then leaves the decision to
// validaLiberacaoPrecos. A return means the prices passed or the check does not apply; a refusal
// never returns.
QString LiberacaoLote::checaPrecos() {
    hostdb::Session& s = d_.MainTable->session();
    EntradaPrecos e;
    e.ordem = campo("Número Ordem Compra");
    e.empresa = empresaDaLista(campo("Empresa"));
    e.uf = campo("UF");
    e.data = campo("Data").toDateTime();
    e.dataAbate = campo("Data Abate").toDateTime();
    e.utilizaLiberacaoPreco = parametroCompra("UTILIZA_LIBERACAO_PRECO");
    e.utilizaContratoMp = parametroCompra("UTILIZA_CONTRATO_MP");
    e.validarCotaOc = parametroCompra("VALIDAR_COTA_OC");
    e.validarCotaMetodo = textoCompra("VALIDAR_COTA_METODO");
    e.cotaAbateDataDigitacao = parametroCompra("COTA_ABATE_DATA_DIGITACAO");
    TQuery* p = d_.Q_LoteAbatePreco;
    // With the price query closed the list stays empty. The order-level tests, such as the payment
    // form, still run.
    if (p->Active()) {
        p->DisableControls();
        try {
            for (p->First(); !p->Eof(); p->Next())
                e.linhas.push_back({p->FieldByName("ID_LOTE_ABATE_PRECO")->Value(),
                                    p->FieldByName("ID_ESPECIE")->Value(), num(p->FieldByName("VALOR_UNITARIO")->Value()),
                                    num(p->FieldByName("UNITARIO_CALCULADO")->Value()),
                                    num(p->FieldByName("VALOR_UNITARIO_ORIGINAL")->Value())});
            p->First();
        } catch (...) {
            p->EnableControls();
            throw;
        }
        p->EnableControls();
    }
    const ResultadoPrecos r = validaLiberacaoPrecos(s, e);
    if (r.aviso) {
        // Items awaiting a release are written, and shown in red, before the abort.
        if (!r.itens.isEmpty()) {
            AtualizaSituacaoItens(s, e.ordem, r.itens);
            // Reloads so that the new letter is on screen by the time the warning opens. A missing
            // payment form carries no letter and skips both the write and the reload.
            d_.AtivaQuery();
        }
        MessageDlg(*r.aviso, mtWarning, mbOK);
        Abort();
    }
    return r.itens;
}

void LiberacaoLote::btnCancelaLoteClick(QObject*) { situacaoLote(true); }
void LiberacaoLote::btnRetornaLoteClick(QObject*) { situacaoLote(false); }

// Only asks; the change itself is in mudaSituacaoLote. The lot number is for the question, while
// the update uses the lot's id.
void LiberacaoLote::situacaoLote(bool cancela) {
    TQuery* lotes = d_.Q_LoteAbate;
    if (!lotes->Active() || lotes->IsEmpty()) return;
    const QString numero = lotes->FieldByName("NUMERO_LOTE")->AsString();
    const QString pergunta = cancela ? QString::fromUtf8("Confirma o cancelamento do Lote ") + numero + "?"
                                     : QString::fromUtf8("Confirma o retono do Lote ") + numero + "?";
    if (MessageDlg(pergunta, mtConfirmation, mbYes | mbNo) == mrYes) mudaSituacaoLote(cancela);
}

void LiberacaoLote::mudaSituacaoLote(bool cancela) {
    TQuery* lotes = d_.Q_LoteAbate;
    if (!lotes->Active() || lotes->IsEmpty()) return;
    // The id is kept before the change because recarregaLotes closes the query and needs it to
    // find the lot again.
    const QVariant lote = lotes->FieldByName("ID_LOTE_ABATE")->Value();
    hostdb::Session& s = d_.MainTable->session();
    const QString situacao = campo("Situação").toString().trimmed();
    lotes->DisableControls();
    // The lot's state and the day's purchase authority, all or nothing.
    const bool propria = !s.inTransaction();
    try {
        if (propria) s.begin();
        // 'C' cancels the lot and 'A' brings it back.
        s.execute("UPDATE KARVO_PEC.LOTE_ABATE SET SITUACAO = :S WHERE ID_LOTE_ABATE = :L",
                  {{"S", cancela ? "C" : "A"}, {"L", lote}});
        // The daily balance is reprocessed through the order unless its situation is 'PE' or 'CA'.
        // An error there also undoes the lot's new state when the transaction was begun here.
        if (situacao != QLatin1String("PE") && situacao != QLatin1String("CA"))
            s.execute("BEGIN KARVO_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC(:P_CODIGO_EMPRESA, "
                      ":P_ID_ORDEM_COMPRA_GADO); END;",
                      {{"P_CODIGO_EMPRESA", campo("Empresa")}, {"P_ID_ORDEM_COMPRA_GADO", campo("Número Ordem Compra")}});
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        // The display was suspended before the try block, so the error path must resume it before
        // rethrowing.
        lotes->EnableControls();
        throw;
    }
    lotes->EnableControls();
    recarregaLotes(lote);
}

void LiberacaoLote::recarregaLotes(const QVariant& lote) {
    TQuery* lotes = d_.Q_LoteAbate;
    lotes->Close();
    lotes->Open();
    // On an empty result there is nothing to locate, as when the order's last lot is gone.
    if (!lotes->IsEmpty()) lotes->Locate("ID_LOTE_ABATE", lote);
}

}  // namespace purchase
