// The detail's approval action under company 1's compulsory approval of
// manual titles, and its instalments from "G&erar Parcelas".
#include "tests/receivables/titles/titulos_receber_fixture.h"

#include "receivables/instalments/gerar_parcelas_contas_receber.h"

#include <ui/dbcontrols.h>

namespace receber_test {
namespace {

class AprovacaoDetalhe : public TitulosReceberTest {
protected:
    // Joins the three approval columns into one text, with null columns as empty parts. "N||"
    // therefore means situation N with neither user nor date.
    QString situacao(const char* numero) {
        return scalar("SELECT SITUACAO_APROVACAO || '|' || USUARIO_APROVACAO || '|' || TO_CHAR(DATA_APROVACAO) "
                      "  FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :N",
                      {{"N", numero}})
            .toString();
    }
    static QColor texto(TF_Titulo_Receber_Novo_Detalhe& e) {
        return e.DBText_DESCRICAO_SITUACAO->palette().color(QPalette::Text);
    }
};

TEST_F(AprovacaoDetalhe, ButtonAndBandShowForManualTitlesOfOriginDiversos) {
    // The callback runs with the detail open on the title of that number.
    naDetalhe("MN-6606", [](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_FALSE(e.B_EnviarAprovacao->isHidden());
        EXPECT_EQ(e.B_EnviarAprovacao->Caption(), QString::fromUtf8("Enviar Aprovação"));
        EXPECT_EQ(e.pnlSituacaoAprovacao->Color(), QColor(43, 120, 228));
        // Another origin hides them.
        e.AdrockDBRadioGroup1->setItemIndex(1);
        EXPECT_TRUE(e.B_EnviarAprovacao->isHidden());
        EXPECT_TRUE(e.pnlSituacaoAprovacao->isHidden());
    });
    naDetalhe("RD-6601", [](TF_Titulo_Receber_Novo_Detalhe& e) { EXPECT_TRUE(e.B_EnviarAprovacao->isHidden()); });
    // The rule is switched off in the parameters, and the same title that showed the band above is
    // opened again without it.
    exec("UPDATE KARVO_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 0");
    naDetalhe("MN-6606", [](TF_Titulo_Receber_Novo_Detalhe& e) { EXPECT_TRUE(e.pnlSituacaoAprovacao->isHidden()); });
}

TEST_F(AprovacaoDetalhe, SendingCommitsTheSituationStoresTheReportAndLocksTheTitle) {
    naDetalhe("MN-6606", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        expect().expect(ui::Prompt::Question, "Deseja Enviar para Aprovação o Título à Receber?", mrYes);
        e.B_EnviarAprovacao->Click();
        // Read from the table while the detail is still open, so the new situation does not wait
        // for the form to close or save.
        EXPECT_EQ(situacao("MN-6606"), "N||");
        // One button serves both directions, and its caption tells which one comes next.
        EXPECT_EQ(e.B_EnviarAprovacao->Caption(), QString::fromUtf8("Retornar Edição"));
        EXPECT_EQ(e.pnlSituacaoAprovacao->Color(), QColor(Qt::yellow));
        EXPECT_EQ(texto(e), QColor(Qt::black));
        EXPECT_EQ(e.MainTable->FieldByName("DESCRICAO_SITUACAO_APROVACAO")->AsString(),
                  QString::fromUtf8("Aguardando Aprovação"));
        EXPECT_TRUE(e.DBEdit2->ReadOnly());
    });
    // The report is stored in the attachment table, tied to the title by its key, and not in the
    // title's own row.
    const QByteArray pdf = scalar("SELECT A.RELATORIO_APROVACAO FROM KARVO_FIN.TITULO_RECEBER_ANEXO A, "
                                  "KARVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = A.SEQUENCIAL_TITULO_RECEBER "
                                  "AND T.NUMERO_TITULO = 'MN-6606'")
                               .toByteArray();
    // A PDF file starts with this signature, so the check shows that a real document was stored,
    // not an empty value.
    EXPECT_TRUE(pdf.startsWith("%PDF"));
}

TEST_F(AprovacaoDetalhe, AFailedReportAfterTheSituationKeepsItAwaitingApproval) {
    // Without the attachment table the report cannot be stored, while the title's own row can
    // still be updated.
    exec("DROP TABLE KARVO_FIN.TITULO_RECEBER_ANEXO");
    naDetalhe("MN-6606", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // Only part of the question is given here; the full sentence stands in the test before.
        expect().expect(ui::Prompt::Question, "Enviar para Aprovação", mrYes);
        expect().expect(ui::Prompt::Error, "Falha ao enviar o Título à Receber para Aprovação. Erro: ");
        e.B_EnviarAprovacao->Click();
    });
    // The situation is not taken back when the report fails, so the title stays awaiting approval
    // without a stored report.
    EXPECT_EQ(situacao("MN-6606"), "N||");
}

TEST_F(AprovacaoDetalhe, ReturningAwaitingIsRefusedAndApprovedAsksFirst) {
    naDetalhe("MN-6607", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_EQ(e.pnlSituacaoAprovacao->Color(), QColor(Qt::yellow));
        // Nobody has decided on this title yet, and the request cannot be withdrawn: the click
        // ends in an error and the row stays as it was.
        expect().expect(ui::Prompt::Error, "Existem Solicitações Pendentes de Aprovação");
        e.B_EnviarAprovacao->Click();
    });
    EXPECT_EQ(situacao("MN-6607"), "N||");
    // A user and a date are what make the title count as approved. They are written directly,
    // since the detail only sends and returns titles.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET USUARIO_APROVACAO = 'GERENTE', DATA_APROVACAO = SYSDATE "
         " WHERE NUMERO_TITULO = 'MN-6608'");
    naDetalhe("MN-6608", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_EQ(e.pnlSituacaoAprovacao->Color(), QColor(0, 158, 15));
        EXPECT_TRUE(e.DBEdit2->ReadOnly());
        expect().expect(ui::Prompt::Question, "já Aprovado! Deseja Deseja remover a aprovação?", mrYes);
        // After the yes the fields can be edited again at once, and the check at the end shows
        // situation P with user and date cleared.
        e.B_EnviarAprovacao->Click();
        EXPECT_FALSE(e.DBEdit2->ReadOnly());
        EXPECT_EQ(e.B_EnviarAprovacao->Caption(), QString::fromUtf8("Enviar Aprovação"));
    });
    EXPECT_EQ(situacao("MN-6608"), "P||");
}

// Adds nothing of its own; it gives the instalment tests their own group name with the same
// helpers.
class ParcelasDetalhe : public AprovacaoDetalhe {};

TEST_F(ParcelasDetalhe, TwoInstalmentsThirtyDaysApartAndTheDetailOnTheLast) {
    // The demo's own 123-1 and 123-02 (another series of the client) out of the way.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'SB-' || SEQUENCIAL_TITULO_RECEBER "
         " WHERE NUMERO_TITULO IN ('123-1', '123-02')");
    // With the slash the source title stays outside the LIKE '123-%' below, so that query finds
    // the new instalments only.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '123/1' WHERE NUMERO_TITULO = 'RD-6601'");
    // Read before anything is generated; the due dates of the instalments are measured from this
    // day.
    const QDate original = scalar("SELECT DATA_VENCIMENTO_ORIGINAL FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '123/1'")
                               .toDateTime()
                               .date();
    naDetalhe("123/1", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // A click on a disabled button does nothing, so it is enabled before use.
        e.b_parcela->setEnabled(true);
        expect().expectModal<TF_GerarParcelasContasReceber>([&](TF_GerarParcelasContasReceber& d) {
            EXPECT_EQ(d.Edit1->Text(), "1");
            EXPECT_EQ(d.Label7->text(), "1.500,00");
            EXPECT_TRUE(d.Label3->isHidden());  // "Projeção Dias"
            d.Edit1->setText("2");
            // Both prompts are registered inside the callback because they appear while the dialog
            // is open, in this order.
            expect().expect(ui::Prompt::Question, "Confirma a criação das parcelas?", mrYes);
            expect().expect(ui::Prompt::Warning, "Parcelas geradas com sucesso !");
            d.B_OK->Click();
            // Ends the dialog with a cancel result. The detail still moves to the new instalment,
            // so that step does not depend on an OK.
            d.ModalResult = mrCancel;
        });
        e.b_parcela->Click();
        // The source counts as number 1, so two instalments become 02 and 03, and the detail ends
        // on the last.
        EXPECT_EQ(e.MainTable->FieldByName("NUMERO_TITULO")->AsString(), "123-03");
        EXPECT_EQ(e.PageControl1->ActivePage(), e.TabSheet1);
        EXPECT_EQ(e.gerou_parcela, 1);
    });
    auto r = session->prepare("SELECT NUMERO_TITULO, TRUNC(DATA_VENCIMENTO), VALOR FROM KARVO_FIN.TITULO_RECEBER "
                              " WHERE NUMERO_TITULO LIKE '123-%' ORDER BY NUMERO_TITULO");
    r->execute();
    QStringList l;
    while (r->next())
        l << r->value(0).toString() + "|" + QString::number(original.daysTo(r->value(1).toDateTime().date())) + "|" +
                 r->value(2).toString();
    // Each instalment carries the full 1500, the value is not divided between them, and they fall
    // due 30 and 60 days after the original date.
    EXPECT_EQ(l, (QStringList{"123-02|30|1500", "123-03|60|1500"}));
    // Closing after instalments searched the open titles of every company again.
    EXPECT_TRUE(f->CheckBox_Abertos->isChecked());
    EXPECT_FALSE(f->CheckBox_Liquidados->isChecked());
}

TEST_F(ParcelasDetalhe, ZeroCountAndEmptyValueWriteNothing) {
    const int antes = conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER");
    naDetalhe("RD-6601", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        expect().expectModal<TF_GerarParcelasContasReceber>([&](TF_GerarParcelasContasReceber& d) {
            d.Edit1->setText("0");
            // The question comes before the count is checked, so a count of 0 is refused only
            // after a yes.
            expect().expect(ui::Prompt::Question, "Confirma a criação das parcelas?", mrYes);
            expect().expect(ui::Prompt::Error, "Digite a quantidade de parcelas !");
            d.B_OK->Click();
            // The refusal writes nothing, so the test itself sets the result that ends the dialog.
            d.ModalResult = mrCancel;
        });
        e.b_parcela->Click();
        EXPECT_EQ(e.MainTable->FieldByName("NUMERO_TITULO")->AsString(), "RD-6601");
        // An empty value is caught by the button itself: only the error is expected, with no
        // dialog before it.
        e.MainTable->FieldByName("VALOR")->setValue(QVariant());
        expect().expect(ui::Prompt::Error, "Valor deve ser digitado !");
        e.b_parcela->Click();
    });
    // Counts the whole table, so a row written under any number would be noticed.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER"), antes);
}

}  // namespace
}  // namespace receber_test
