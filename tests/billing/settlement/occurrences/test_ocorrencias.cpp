// Occurrences of the demo's open settlement: the note's value bounds the
// debits, the TFSA's own occurrence stays, and deleting a note's only
// occurrence takes its own open titles and their lines, all or nothing.
#include "tests/billing/settlement/item_demo_fixture.h"

#include <data/data.h>

namespace {

using billing_test::ItemDemoTest;

class Ocorrencias : public ItemDemoTest {
protected:
    int conta(const QString& sql) { return scalar(sql, {{"N", nota()}, {"A", idAcerto()}}).toInt(); }
    // The note's own open title 9001 with its line, an advance title 9002 linked
    // to the note; only one occurrence left on the settlement.
    void titulos(bool pago) {
        exec("DELETE FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A AND CODIGO_OCORRENCIA = 4",
             {{"A", idAcerto()}});
        exec(
            "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA, "
            "DATA_BAIXA) VALUES (9001, 1, 85318.82, :N, :B)",
            {{"N", nota()}, {"B", pago ? QVariant(QDateTime::currentDateTime()) : QVariant()}});
        exec(
            "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, SEQUENCIAL_NOTA_ENTRADA, "
            "ORIGEM, DATA_BAIXA) VALUES (9002, 1, 5000, :N, 'A', SYSDATE)",
            {{"N", nota()}});
        exec(
            "UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET SEQUENCIAL_TITULO_PAGAR = 9001 WHERE ID_ACERTO_FORMA_PAGAMENTO = "
            "(SELECT MIN(ID_ACERTO_FORMA_PAGAMENTO) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A)",
            {{"A", idAcerto()}});
    }
    QString estado() {
        return QString::number(
                   conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N")) +
               "/" +
               QString::number(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A")) +
               "/" + QString::number(conta("SELECT COUNT(*) FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A")) +
               "/" +
               QString::number(
                   conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 9002"));
    }
    void confirma() {
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Confirma a exclusão desta Ocorrência?"), IDYES);
    }
};

// Note of 1,000.00 (the demo's lines are made to fit), a credit of 200.00
// listed: a debit of 1,200.00 passes, 1,200.01 is refused.
TEST_F(Ocorrencias, ADebitBeyondTheNoteIsRefused) {
    exec("UPDATE KARVO_PEC.ACERTO_NOTA_FISCAL SET VALOR = 1000 WHERE ID_ACERTO = :A", {{"A", idAcerto()}});
    exec("DELETE FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A AND CODIGO_OCORRENCIA = 3", {{"A", idAcerto()}});
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        ASSERT_TRUE(f.TS_Ocorrencias->isEnabled());
        for (auto [valor, aceito] : {std::pair{1200.01, false}, {1200.0, true}}) {
            SCOPED_TRACE(valor);
            clica(&f, [&] { f.SpeedButton7->Click(); });
            TQuery* q = f.Q_OcorrenciaAcerto;
            ASSERT_EQ(q->State(), dsInsert);
            EXPECT_EQ(q->FieldByName("ORIGEM")->AsString(), "M");
            q->FieldByName("DATA")->setValue(QDateTime(QDate::currentDate(), {}));
            q->FieldByName("CODIGO_OCORRENCIA")->setValue(3);
            EXPECT_EQ(q->FieldByName("DESCRICAO_TIPO")->AsString(), QString::fromUtf8("Débito"))
                << "from the catalogue";
            q->FieldByName("OBSERVACAO")->setValue("Contusão");
            q->FieldByName("VALOR")->setValue(valor);
            if (!aceito)
                expect().expect(ui::Prompt::Box,
                                QString::fromUtf8("O Valor Líquido do Acerto menos a Soma (Créditos menos Débitos) das "
                                                  "Ocorrências não pode ser menor que zero!"),
                                IDOK);
            clica(&f, [&] { q->Post(); });
            EXPECT_EQ(q->State() == dsBrowse, aceito);
            if (!aceito) q->Cancel();
        }
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A AND VALOR = 1200"), 1);
        EXPECT_EQ(detalhe->Q_Acerto->State(), dsEdit) << "the header's row reread and in edit";
        // An empty new row is dropped without a word.
        clica(&f, [&] { f.SpeedButton7->Click(); });
        clica(&f, [&] { f.Q_OcorrenciaAcerto->Post(); });
        EXPECT_EQ(f.Q_OcorrenciaAcerto->State(), dsBrowse);
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A"), 2);
}

TEST_F(Ocorrencias, TheTfsaOccurrenceIsNotDeletedHere) {
    exec("UPDATE KARVO_PEC.OCORRENCIA_ACERTO SET ORIGEM = 'A' WHERE ID_ACERTO = :A", {{"A", idAcerto()}});
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        expect().expect(ui::Prompt::Box,
                        QString::fromUtf8("Ocorrência de cálculo de TFSA automático deve ser excluído através do "
                                          "\"Desfazer TFSA\"?"),
                        IDOK);
        clica(&f, [&] { f.SpeedButton10->Click(); });
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A"), 2);
}

// The only occurrence of a note with titles: its own open title and that
// title's line go with it, the advance title is detached; a paid title stops
// it with its warning and nothing is written.
TEST_F(Ocorrencias, DeletingTheOnlyOccurrenceTakesTheNotesOpenTitles) {
    titulos(false);
    ASSERT_EQ(estado(), "2/2/1/1");
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        ASSERT_EQ(f.Q_OcorrenciaAcerto->RecordCount(), 1);
        confirma();
        clica(&f, [&] { f.SpeedButton10->Click(); });
        EXPECT_TRUE(f.Q_OcorrenciaAcerto->IsEmpty());
        EXPECT_EQ(f.Q_FormaPagamento->RecordCount(), 1) << "the lines reread";
    });
    EXPECT_EQ(estado(), "0/1/0/1");
    EXPECT_TRUE(
        scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 9002")
            .isNull());
}

TEST_F(Ocorrencias, APaidTitleStopsTheDeletion) {
    titulos(true);
    // The paid title is not on a line: the check at the start lets it pass, the removal stops.
    exec("UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET SEQUENCIAL_TITULO_PAGAR = NULL WHERE ID_ACERTO = :A",
         {{"A", idAcerto()}});
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        confirma();
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Existem títulos a pagar baixados."), IDOK);
        clica(&f, [&] { f.SpeedButton10->Click(); });
        EXPECT_EQ(f.Q_OcorrenciaAcerto->RecordCount(), 1) << "the row stays";
    });
    EXPECT_EQ(estado(), "2/2/1/1");
}

// A paid title on a line refuses the deletion by its number; once another
// session has deleted it, the next click no longer names it.
TEST_F(Ocorrencias, APaidTitleDeletedByAnotherSessionNoLongerStopsTheDeletion) {
    exec(
        "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, DATA_BAIXA) "
        "VALUES (9003, 1, 100, SYSDATE)");
    exec(
        "UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET SEQUENCIAL_TITULO_PAGAR = 9003 WHERE ID_ACERTO_FORMA_PAGAMENTO = "
        "(SELECT MAX(ID_ACERTO_FORMA_PAGAMENTO) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A)",
        {{"A", idAcerto()}});
    auto outra = session->openSibling();
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        expect().expect(ui::Prompt::Box,
                        QString::fromUtf8("Existem títulos a pagar baixados.\nChave     Data Baixa\n9003"), IDOK);
        clica(&f, [&] { f.SpeedButton10->Click(); });
        outra->execute(
            "UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET SEQUENCIAL_TITULO_PAGAR = NULL "
            "WHERE SEQUENCIAL_TITULO_PAGAR = 9003");
        outra->execute("DELETE FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 9003");
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Confirma a exclusão desta Ocorrência?"), IDNO);
        clica(&f, [&] { f.SpeedButton10->Click(); });
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A"), 2) << "answered no";
}

// A failure at any statement of the deletion leaves titles, lines and the
// occurrence as they were, and reaches the error form.
TEST_F(Ocorrencias, AFailingDeletionWritesNothing) {
    titulos(false);
    const QString antes = estado();
    // The checks before the question read only: the faults start after it.
    int guardas = 0;
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Confirma a exclusão desta Ocorrência?"), IDNO);
        const quint64 inicio = session->statementCount();
        clica(&f, [&] { f.SpeedButton10->Click(); });
        guardas = int(session->statementCount() - inicio);
    });
    detalhe->Free();
    detalhe = nullptr;
    lista->Free();
    lista = nullptr;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        bool falhou = false;
        abreItem([&](TF_ItemFaturamentoDetalhe& f) {
            confirma();
            session->failStatement(guardas + k, hostdb::Error(20999, QStringLiteral("falha injetada")));
            try {
                f.SpeedButton10->Click();
            } catch (const std::exception& e) {
                falhou = true;
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains("falha injetada")) << e.what();
            }
            EXPECT_FALSE(session->inTransaction());
        });
        if (!falhou) {
            EXPECT_EQ(estado(), "0/1/0/1");
            EXPECT_GT(k, 5);
            break;
        }
        // A failing read after the commit finds the deletion done and whole.
        const QString depois = estado();
        EXPECT_TRUE(depois == antes || depois == "0/1/0/1") << depois.toStdString();
        if (depois != antes) {
            EXPECT_GT(k, 5);
            break;
        }
        detalhe->Free();
        detalhe = nullptr;
        lista->Free();
        lista = nullptr;
        F_FaturamentoEntrada = nullptr;
        F_FaturamentoDetalhe = nullptr;
    }
}

}  // namespace
