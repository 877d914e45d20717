// The advances tab of the item dialog: "Inclui Adiantamento" through the
// settlement parameters and "Exclui Adiantamentos".
#include "billing/settlement/item_faturamento_detalhe.h"

#include "billing/list/faturamento_entrada.h"
#include "billing/posting/acerto_valores.h"
#include "billing/posting/campos_acerto.h"
#include "billing/posting/lancamento_acerto.h"
#include "billing/posting/valorizacao_acerto.h"
#include "billing/settlement/acerto_rotinas.h"
#include "billing/settlement/advances/adiantamentos_acerto.h"
#include "billing/settlement/faturamento_detalhe.h"
#include "billing/settlement/parameters/faturamento_detalhe_desconto.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

namespace {

double num(const QVariant& v) { return billing::numero(v); }

// A null dataset and a missing field both read as 0, because FindField returns null where
// FieldByName would raise. A settlement query without ACERTO_PESSOA_JURIDICA therefore counts as
// not belonging to a legal person.
double campoNum(TDataSet* d, const char* campo) {
    TField* f = d ? d->FindField(QString::fromUtf8(campo)) : nullptr;
    return f ? num(f->Value()) : 0.0;
}

bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// Falls back to "N" while the billing screen does not exist or its parameters query is closed or
// empty. Callers compare with "N" only, so any other content, an empty text included, takes the
// other branch.
QString ressarcimentoAutomatico() {
    if (!F_FaturamentoEntrada || !F_FaturamentoEntrada->Q_Parametros->Active() ||
        F_FaturamentoEntrada->Q_Parametros->IsEmpty())
        return QStringLiteral("N");
    return F_FaturamentoEntrada->Q_Parametros->FieldByName("RESSARCIMENTO_AUTOMATICO")->AsString();
}

}  // namespace

// One true condition is enough to stop both buttons. They are tested left to right, so
// ExisteDevolucao runs only when the first two are false.
bool TF_ItemFaturamentoDetalhe::adiantamentoBloqueado() {
    return AcertoEncerrado() || tituloBaixado() || ExisteDevolucao(num(idAcerto()));
}

// The query is closed first because a new parameter value takes effect only at the next Open. Run
// it after each change of links, or the tab keeps showing the old rows.
void TF_ItemFaturamentoDetalhe::reabreAdiantamentos() {
    Q_AdiantamentosNotaEntrada->Close();
    Q_AdiantamentosNotaEntrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        ->setValue(acerto()->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_AdiantamentosNotaEntrada->Open();
}

// Refusals for a missing note or missing lots come before the funds are undone, so leaving there
// has nothing to restore.
void TF_ItemFaturamentoDetalhe::SpeedButton3Click(QObject*) {
    if (!SpeedButton3->isEnabled() || adiantamentoBloqueado()) return;
    TQuery* a = acerto();
    hostdb::Session& s = a->session();
    // 1. Notes and lots first.
    if (!Q_AcertoNotaFiscal->Active()) reabre(Q_AcertoNotaFiscal);
    if (Q_AcertoNotaFiscal->IsEmpty()) {
        Application.MessageBox(
            QString::fromUtf8("Necessário informar a nota fiscal do produtor antes de informar o adiantamento !"),
            QString::fromUtf8("Erro"), MB_ICONERROR | MB_OK);
        return;
    }
    if (!temLotes()) {
        Application.MessageBox(QString::fromUtf8("Operação não Permitida!\rPara Prosseguir Inclua os Lotes neste Acerto."),
                               QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_OK);
        return;
    }
    // Read once so that both later tests agree: with "N" DesfazFundesa runs before the dialog,
    // otherwise after it, and the path to the recalculation runs it exactly once.
    const QString ressarcimento = ressarcimentoAutomatico();
    // 2. The funds come off while the advances change.
    DesfazFundepec();
    if (ressarcimento == QLatin1String("N")) DesfazFundesa();
    DesfazFundeinfra();

    // 3. The parameters dialog leaves the chosen advances in the work table
    // and, confirmed, values the settlement.
    auto* d = F_FaturamentoDetalheDesconto = TForm::Create<TF_FaturamentoDetalheDesconto>(this);
    // Frees the dialog on each way out, early return and exception included. The global pointer is
    // cleared only while it still points to this dialog, so another instance stored there is left
    // alone.
    struct Libera {
        TF_FaturamentoDetalheDesconto* d;
        ~Libera() {
            if (F_FaturamentoDetalheDesconto == d) F_FaturamentoDetalheDesconto = nullptr;
            d->Free();
        }
    } libera{d};
    d->V_Valor_Fundesa = num(a->FieldByName("VALOR_FUNDESA")->Value());
    d->situacao_lote = QStringLiteral("C");
    d->acerto = billing::descontoDoCabecalho(dynamic_cast<TF_FaturamentoDetalhe*>(cab_.form));
    // Without a header settlement to work from, the context is filled from this dialog's own
    // settlement, order and company. The note fields below are set in both cases, since they come
    // from the note row selected here.
    if (!d->acerto.Q_Acerto) {
        d->acerto.Q_Acerto = a;
        d->acerto.campos = cab_.campos;
        d->acerto.ordem = ordem();
        d->acerto.empresa = empresa();
        d->acerto.fornecedor = a->FieldByName("CODIGO_FORNECEDOR")->Value();
        d->acerto.ressarcimento_automatico = ressarcimento;
    }
    d->acerto.nota_entrada = Q_AcertoNotaFiscal->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
    d->acerto.valor_nota = campoNum(Q_AcertoNotaFiscal, "VALOR");
    // Capturing `this` holds because the dialog is modal and is freed before this method ends.
    d->acerto.reabreAdiantamentos = [this] { reabreAdiantamentos(); };
    // The modal result is not read; what the dialog leaves in the work table decides whether the
    // next step links anything.
    d->ShowModal();

    // 4. A legal person's note takes the chosen advances at once.
    if (campoNum(a, "ACERTO_PESSOA_JURIDICA") == 1 &&
        num(s.scalar("SELECT COUNT(*) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", ordem()}})) > 0) {
        // The open dataset may hold Null where the table already has the entry note, so the table
        // is asked by ID_ACERTO_NOTA_FISCAL before giving up.
        QVariant nota = Q_AcertoNotaFiscal->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
        if (nota.isNull())
            nota = s.scalar(
                "SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :N",
                {{"N", Q_AcertoNotaFiscal->FieldByName("ID_ACERTO_NOTA_FISCAL")->Value()}});
        if (nota.isNull()) {
            Application.MessageBox(QString::fromUtf8("Não existe Nota de Entrada gerada para lançar Adiantamentos!"),
                                   QString::fromUtf8("Atenção!"), MB_ICONERROR | MB_OK);
            return;
        }
        billing::adiantamentos::vinculaNaNota(s, ordem(), nota);
    }

    // 5. The funds again.
    if (ressarcimento != QLatin1String("N")) DesfazFundesa();
    // Recalculated even when no advance was chosen, since the funds were already taken off above.
    CalculaFundepec();
    CalculaFundeinfra();
    CalculaFundesa();

    // 6-8. The tab, the payment lines and the settlement's advance.
    reabreAdiantamentos();
    ReabreFormasPagamento(QVariant());
    // Both sums are read after the linking, so they include the new links. They replace the stored
    // amounts instead of adding to them, so repeating the operation does not count an advance
    // twice.
    const double A = billing::adiantamentos::adiantamentosComTitulo(s, idAcerto());
    const double R = billing::adiantamentos::ressarcimentosComTitulo(s, idAcerto());
    if (!editando(a)) a->Edit();
    a->FieldByName("VALOR_ADIANTAMENTO")->setValue(billing::Arredonda(2, A));
    a->FieldByName("VALOR_RESSARCIMENTO")->setValue(billing::Arredonda(2, R));
    postaAcerto();
}

void TF_ItemFaturamentoDetalhe::SpeedButton8Click(QObject*) {
    if (!SpeedButton8->isEnabled() || adiantamentoBloqueado()) return;
    TQuery* a = acerto();
    hostdb::Session& s = a->session();
    billing::CamposAcerto& c = campos();
    double A = campoNum(a, "VALOR_ADIANTAMENTO");
    // The reimbursement is carried forward from the stored figure: 500.00 with 180.00 removed from
    // the note is saved as 320.00.
    double R = campoNum(a, "VALOR_RESSARCIMENTO");
    // Reopened before the test so that emptiness is judged on the current links; with none, or on
    // a "No", the method ends before any fund is touched.
    reabreAdiantamentos();
    if (Q_AdiantamentosNotaEntrada->IsEmpty()) return;
    if (Application.MessageBox(QString::fromUtf8("Confirma a Exclusão dos Adiantamentos deste Acerto?"),
                               QString::fromUtf8("Atenção"), MB_ICONWARNING | MB_YESNO) == IDNO)
        return;
    DesfazFundepec();
    DesfazFundesa();
    DesfazFundeinfra();
    // Puts the funds back when the block ends, by success or by exception. Exceptions are
    // swallowed because one leaving a destructor, above all during unwinding, would terminate the
    // program.
    struct Fundos {
        TF_ItemFaturamentoDetalhe* f;
        ~Fundos() {
            try {
                f->CalculaFundepec();
                f->CalculaFundeinfra();
                f->CalculaFundesa();
            } catch (...) {
            }
        }
    };
    TDatabase* db = a->Database();
    {
        // Declared outside the try, so on failure the handler finishes its rollback before this
        // object's destructor recalculates.
        Fundos fundos{this};
        try {
            c.gerando_acerto = true;
            // A transaction is started only if none is open; the commit or rollback below ends
            // whichever one is open by then.
            if (db && !db->InTransaction()) db->StartTransaction();
            if (!editando(a)) a->Edit();
            const QVariant nota = a->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
            const billing::adiantamentos::Removidos removidos = billing::adiantamentos::excluiDaNota(s, nota);
            A -= removidos.valor;
            R -= removidos.ressarcimento;
            // Asked of the database after the unlinking, so advances on the settlement's other
            // notes still count.
            A = billing::adiantamentos::adiantamentosComTitulo(s, idAcerto());

            // The settlement valued again without advances or expenses.
            const double funruralLivre = num(s.scalar(
                "SELECT NVL(FUNRURAL_LIVRE, 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                {{"O", ordem()}}));
            // A non-zero FUNRURAL_LIVRE on the order forces the rate to 0; otherwise the
            // settlement's own rate applies.
            const double F = funruralLivre != 0 ? 0 : campoNum(a, "ALIQUOTA_FUNRURAL");
            const QString uf = UfPropriedade();
            // The lot comes from the current row of the open lots query, or from NumeroLote when
            // that query is closed or empty.
            const double lote = Q_LotesAbatidos->Active() && !Q_LotesAbatidos->IsEmpty()
                                    ? campoNum(Q_LotesAbatidos, "ID_LOTE_ABATE")
                                    : c.NumeroLote;
            const billing::ParametrosValorizacao par =
                billing::LeParametrosValorizacao(s, empresa(), num(ordem()));
            billing::EntradaSubTotal st;
            st.codigo_empresa = empresa();
            st.id_acerto = num(idAcerto());
            st.id_lote_abate = lote;
            st.aliquota = F;
            st.situacao = 1;
            st.uf = uf;
            st.quantidade_item = billing::QuantidadeItens(s, num(idAcerto()), lote);
            st.valor_incentivo = campoNum(a, "VALOR_INCENTIVO");
            st.agrupar_itens_valor_unitario = par.agrupar_itens_valor_unitario;
            st.imprime_despesas_acessorias = par.imprime_despesas_acessorias;
            st.acerto_pessoa_juridica = int(campoNum(a, "ACERTO_PESSOA_JURIDICA"));
            st.soma_devolucao_nota_entrada = par.soma_devolucao_nota_entrada;
            // Must precede the totals, which take SUBTOTAL_NOTA and FUNRURAL from this result.
            const billing::SubTotalAcerto sub = billing::CalculaSubTotal(s, st);
            billing::EntradaTotais t;
            t.codigo_empresa = empresa();
            t.id_ordem_compra_gado = num(ordem());
            t.id_lote_abate = lote;
            t.aliquota = F;
            t.subtotal_nota = sub.SUBTOTAL_NOTA;
            t.funrural = sub.FUNRURAL;
            t.adiantamento = A;
            t.bonus_fidelidade = campoNum(a, "VALOR_BONUS_FIDELIDADE");
            t.bonus_qualidade = campoNum(a, "VALOR_BONUS_QUALIDADE");
            t.imprime_despesas_acessorias = par.imprime_despesas_acessorias;
            // Without a header screen there is no company state to compare with, so the in-state
            // calculation is used.
            const bool fora = cab_.tela && uf != cab_.tela->UfEmpresa();
            billing::TotaisAcerto tot;
            if (fora) {
                // The settlement id is passed only when gera_icms_nfp is 1 and the settlement is
                // not a legal person's; otherwise 0 goes in.
                t.id_acerto = par.gera_icms_nfp == 1 && st.acerto_pessoa_juridica == 0 ? num(idAcerto()) : 0;
                tot = billing::ForaDoEstado(s, t);
            } else {
                t.id_acerto = num(idAcerto());
                tot = billing::CalculaAcerto(s, t);
            }
            const double G = tot.valor_bruto;
            // Rounded before use so that the net is computed with the same amount that is stored.
            // With ICMS 120.00, G 10000.00, A 1500.00 and U 150.00, gross is 10120.00 and net
            // 8470.00.
            const double U = billing::Arredonda(2, sub.FUNRURAL);
            const double icms = campoNum(a, "ICMS_ORIGEM");
            a->FieldByName("ICMS_ORIGEM_FRETE")->setValue(0);
            a->FieldByName("VALOR_BRUTO")->setValue(billing::Arredonda(2, icms + G));
            a->FieldByName("VALOR_ADIANTAMENTO")->setValue(billing::Arredonda(2, A));
            a->FieldByName("VALOR_LIQUIDO")->setValue(billing::Arredonda(2, icms + G - A - U));
            a->FieldByName("VALOR_DESPESAS")->setValue(0);
            a->FieldByName("VALOR_FUNRURAL")->setValue(U);
            a->FieldByName("ADIANTAMENTO_COMPRA")->setValue(0);
            a->FieldByName("VALOR_RESSARCIMENTO")->setValue(billing::Arredonda(2, R));
            // The order matters with cached updates: Post puts the row in the cache, ApplyUpdates
            // sends it inside the transaction, and CommitUpdates clears the cache only after the
            // database commit, so a failed commit can still be cancelled.
            a->Post();
            a->ApplyUpdates();
            if (db && db->InTransaction()) db->Commit();
            a->CommitUpdates();
            a->Edit();
            c.gerando_acerto = false;
            c.desconto_pf = 0;
            c.adiantamento = 0;
        } catch (...) {
            // The database is rolled back first, then Cancel drops the open edit and CancelUpdates
            // the cached changes, which returns the row to its earlier values.
            if (db && db->InTransaction()) db->Rollback();
            c.gerando_acerto = false;
            if (editando(a)) a->Cancel();
            a->CancelUpdates();
            // Read after the cancelling, so the shared fields get the restored amounts, not those
            // of the failed attempt. The exception then goes on to the caller.
            c.desconto_pf = campoNum(a, "VALOR_DESPESAS");
            c.adiantamento = campoNum(a, "VALOR_ADIANTAMENTO");
            reabreAdiantamentos();
            throw;
        }
    }
    // Runs after the inner block, when the funds have been recalculated.
    reabreAdiantamentos();
    ReabreFormasPagamento(QVariant());
}
