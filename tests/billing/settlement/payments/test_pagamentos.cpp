// Payment lines of the demo's open settlement, typed in the line dialog:
// percentages up to 100 %, a value that moves its percentage, a term form
// that fills its due date and commitment, the cash of the due date.
#include "tests/billing/settlement/item_demo_fixture.h"

#include "billing/settlement/payments/detalhe_acerto_forma_pagamento.h"
#include "billing/settlement/payments/titulos_nota.h"

#include "tests/support/fault_harness.h"

#include <data/data.h>
#include <ui/dbgrid.h>

namespace {

using billing_test::ItemDemoTest;

class Pagamentos : public ItemDemoTest {
protected:
    // Changes (or adds) a line in the dialog: `edita` types into it, then "&Grava".
    void linha(TF_ItemFaturamentoDetalhe& f, TSpeedButton* botao,
               const std::function<void(TF_DetalheAcertoFormaPagamento&, TQuery*)>& edita) {
        expect().expectModal<TF_DetalheAcertoFormaPagamento>([&](TF_DetalheAcertoFormaPagamento& d) {
            edita(d, f.Q_FormaPagamento);
            clica(&d, [&] { d.B_Grava->Click(); });
            if (d.isVisible()) {
                f.Q_FormaPagamento->Cancel();
                d.hide();
            }
        });
        clica(&f, [&] { botao->Click(); });
    }
    static void porcentagem(TF_DetalheAcertoFormaPagamento& d, TQuery* q, double p) {
        d.DBEdit3Enter(d.DBEdit3);
        q->FieldByName("PERCENTAGEM")->setValue(p);
        d.DBEdit3Exit(d.DBEdit3);
    }
};

TEST_F(Pagamentos, LinesUpToAHundredPercentPassAndOneCentMoreIsRefused) {
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        ASSERT_EQ(f.Q_FormaPagamento->RecordCount(), 2);
        EXPECT_EQ(linhas(), "50.00:85318.82 50.00:85318.82");
        // Base 170,787.64 net less the occurrences' balance of 150.00.
        f.Q_FormaPagamento->Last();
        linha(f, f.B_AlteraPagamento, [&](auto& d, TQuery* q) { porcentagem(d, q, 40); });
        f.Q_FormaPagamento->First();
        linha(f, f.B_AlteraPagamento, [&](auto& d, TQuery* q) { porcentagem(d, q, 60); });
        EXPECT_EQ(linhas(), "60.00:102382.58 40.00:68255.06");
        EXPECT_DOUBLE_EQ(f.Q_FormaPagamento->FieldByName("VALOR_OCORRENCIA")->AsFloat(), -90) << "60 % of -150.00";
        // A new line of 0.01 % more.
        linha(f, f.B_IncluiPagamento, [&](auto& d, TQuery* q) {
            q->FieldByName("CODIGO_FORMA_PAGAMENTO")->setValue(1);
            d.DBEdit1Exit(d.DBEdit1);
            porcentagem(d, q, 0.01);
            expect().expect(ui::Prompt::Information, QString::fromUtf8("Porcentagem não deve ultrapassar a 100% !"));
        });
        EXPECT_EQ(linhas(), "60.00:102382.58 40.00:68255.06") << "nothing written";
    });
}

// Only the value typed, the percentage field never entered: the value stays
// and the percentage follows it.
TEST_F(Pagamentos, ChangingOnlyTheValueMovesThePercentage) {
    exec("UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR_OCORRENCIA = 0 WHERE ID_ACERTO = :A", {{"A", idAcerto()}});
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        f.Q_FormaPagamento->First();
        linha(f, f.B_AlteraPagamento, [&](auto&, TQuery* q) { q->FieldByName("VALOR")->setValue(51236.29); });
    });
    // 51,236.29 of 170,787.64.
    EXPECT_EQ(linhas().split(' ').first(), "30.00:51236.29");
}

// A term form of 30 days from the slaughter date, moved to the working day
// the company's calendar gives, with the term commitment; the line's cash.
TEST_F(Pagamentos, ATermFormFillsItsDueDateAndCommitment) {
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        expect().expectModal<TF_DetalheAcertoFormaPagamento>([&](TF_DetalheAcertoFormaPagamento& d) {
            TQuery* q = f.Q_FormaPagamento;
            q->FieldByName("CODIGO_FORMA_PAGAMENTO")->setValue(60);
            d.DBEdit1Exit(d.DBEdit1);
            const QDate abate = detalhe->DataAbate().toDateTime().date();
            QDate esperado = abate.addDays(60);
            while (esperado.dayOfWeek() >= 6 ||
                   scalar("SELECT COUNT(*) FROM KARVO_FIN.FERIADO WHERE DATA = :D", {{"D", QDateTime(esperado, {})}})
                       .toInt())
                esperado = esperado.addDays(1);
            EXPECT_EQ(q->FieldByName("DATA")->Value().toDateTime().date(), esperado);
            EXPECT_FALSE(d.AdrockDBDateTimeEdit1->isEnabled());
            EXPECT_EQ(q->FieldByName("CODIGO_EMPENHO")->AsInteger(), 20) << "EMPENHO_A_PRAZO";
            EXPECT_EQ(q->FieldByName("Forma Pagamento")->AsString(), "60 dias");
            q->Cancel();
            d.hide();
        });
        clica(&f, [&] { f.B_IncluiPagamento->Click(); });
        // Cash control on: the columns and the exceeded line.
        EXPECT_FALSE(f.btnDisponibilidadeCaixa->isHidden());
        f.Q_FormaPagamento->Last();
        EXPECT_EQ(f.Q_FormaPagamento->FieldByName("STATUS_CX")->AsString(), "Excedido");
        EXPECT_DOUBLE_EQ(f.Q_FormaPagamento->FieldByName("CAIXA_DISPONIVEL")->AsFloat(), 60000);
        f.Q_FormaPagamento->First();
        EXPECT_EQ(f.Q_FormaPagamento->FieldByName("STATUS_CX")->AsString(), "OK");
    });
}

// A new line of 25 % keeps its shares: of no advance 0.00, of the
// occurrences' balance -150.00 a quarter; the grid shows both columns.
TEST_F(Pagamentos, ANewLineStoresItsSharesAllOrNothing) {
    exec("UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR_ADIANTAMENTO = 0, VALOR_OCORRENCIA = 0 WHERE ID_ACERTO = :A",
         {{"A", idAcerto()}});
    exec("UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET PERCENTAGEM = 25 WHERE ID_ACERTO_FORMA_PAGAMENTO = "
         "(SELECT MAX(ID_ACERTO_FORMA_PAGAMENTO) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A)",
         {{"A", idAcerto()}});
    auto nova = [&] {
        return linhas("PERCENTAGEM, VALOR, VALOR_ADIANTAMENTO, VALOR_OCORRENCIA").split(' ').last();
    };
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        const int antes = f.Q_FormaPagamento->RecordCount();
        expect().expectModal<TF_DetalheAcertoFormaPagamento>([&](TF_DetalheAcertoFormaPagamento& d) {
            TQuery* q = f.Q_FormaPagamento;
            karvo_test::FaultHarness h(*session, {"KARVO_PEC.ACERTO_FORMA_PAGAMENTO"});
            h.reset = [&] {
                if (q->State() != dsBrowse) q->Cancel();
                q->CancelUpdates();
                q->Close();
                q->Open();
                q->Append();
                d.valor_anterior = 0;
                d.porcentagem_anterior = 0;
                q->FieldByName("CODIGO_FORMA_PAGAMENTO")->setValue(1);
                d.DBEdit1Exit(d.DBEdit1);
                porcentagem(d, q, 25);
            };
            h.check = [&](const karvo_test::FaultRun& r) {
                EXPECT_TRUE(r.failed ? r.none : r.whole) << r.n;
                if (r.failed) return;
                EXPECT_EQ(nova(), "25.00:42659.41:0.00:-37.50");
                // As the dialog shows it once the line dialog closes.
                f.ReabreFormasPagamento(QVariant());
                ASSERT_EQ(q->RecordCount(), antes + 1);
                ASSERT_TRUE(q->Locate("VALOR", 42659.41, {}));
                EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_BRUTO")->AsFloat(), 42696.91);
                for (int i : {4, 6}) EXPECT_TRUE(f.DBGrid_Pagamento->Columns[i]->Visible()) << i;
                EXPECT_EQ(f.DBGrid_Pagamento->Columns[4]->TitleCaption(), "Valor Bruto");
                EXPECT_EQ(f.DBGrid_Pagamento->Columns[6]->TitleCaption(), QString::fromUtf8("Ocorrências"));
            };
            h.run([&] { d.Grava(); });
            if (q->State() != dsBrowse) q->Cancel();
            d.hide();
        });
        clica(&f, [&] { f.B_IncluiPagamento->Click(); });
    });
}

}  // namespace
