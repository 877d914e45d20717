// The checks of a settlement row before it is posted: the billing date
// against notes already issued and the advance against the gross value.
// Each refusal shows its message once and leaves the row as typed.
#include "tests/billing/detalhe_fixture.h"

namespace billing_test {
namespace {

// A test opens the form with abreDetalhe, types a row through novaLinha and sends it through
// posta, then reads the outcome from the dataset and the recorded prompts. Accepted rows wait in
// the update cache, so CancelUpdates drops them and the same form can take the next case.
class DetalheChecks : public DetalheTest {
protected:
    // A new row as the item dialog leaves it before its save.
    void novaLinha(TF_FaturamentoDetalhe& d, double bruto, double adiantamento, double despesas, double liquido) {
        d.Q_Acerto->AfterPost = nullptr;  // the checks only; the posting is tested on its own
        d.Q_Acerto->Insert();
        d.Q_Acerto->FieldByName("CODIGO_ENTIDADE")->setValue(1003);
        d.Q_Acerto->FieldByName("VALOR_BRUTO")->setValue(bruto);
        d.Q_Acerto->FieldByName("VALOR_ADIANTAMENTO")->setValue(adiantamento);
        d.Q_Acerto->FieldByName("VALOR_DESPESAS")->setValue(despesas);
        // The net value is taken as typed and not worked out from the others, which lets a case
        // pair a gross of 1200 and an advance of 1500 with a net of 10.
        d.Q_Acerto->FieldByName("VALOR_LIQUIDO")->setValue(liquido);
    }
    // Posts the row; true when it went through.
    bool posta(TF_FaturamentoDetalhe& d) {
        // A refused Post throws past the assignment and leaves this false; the guard takes the
        // exception, so the caller gets a result and can go on to inspect the row.
        bool ok = false;
        ui::guarded([&] {
            d.Q_Acerto->Post();
            ok = true;
        });
        return ok;
    }
    // Lots of the order cancelled for billing and in no settlement.
    void lotesLivres(int ordemCompra, int n) {
        // Zero adds nothing. Lots from earlier calls stay in the table, so the calls of one test
        // add up.
        for (int i = 0; i < n; ++i)
            exec(
                "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, DATA, QUANTIDADE,"
                " SITUACAO_LOTE) VALUES (KARVO_PEC.SQ_LOTE_ABATE.NEXTVAL, :o, :n, TRUNC(SYSDATE), 5, 'C')",
                {{"o", ordemCompra}, {"n", 90 + i}});
    }
};

TEST_F(DetalheChecks, NewRowTakesTheHeaderDefaults) {
    exec("UPDATE KARVO_MAT.PARAMETRO_MATERIAIS SET DEVOLUCAO_MT_PRIMA_DEFAULT = 'TR' WHERE CODIGO_EMPRESA = 1");
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    d.CheckBox1->setChecked(true);
    d.cxDateEdit1->setDate(hostdb::clock::today().addDays(-3));
    // Setting the date in code moves no focus, so the exit handler is called by hand to make the
    // form take the new date.
    d.cxDateEdit1Exit(nullptr);
    d.Q_Acerto->Insert();
    auto v = [&](const char* c) { return d.Q_Acerto->FieldByName(c)->Value(); };
    EXPECT_GT(v("ID_ACERTO").toInt(), 0);
    EXPECT_EQ(v("ID_ORDEM_COMPRA_GADO").toInt(), ordem("Fazenda Santa Luzia"));
    EXPECT_EQ(v("DATA").toDate(), hostdb::clock::today().addDays(-3));
    EXPECT_EQ(v("DATA_ENTRADA").toDate(), hostdb::clock::today().addDays(-3));
    EXPECT_EQ(v("USUARIO").toString(), session->user());
    EXPECT_EQ(v("SITUACAO_ACERTO").toString(), "C");
    EXPECT_EQ(v("VALOR_BRUTO").toDouble(), 0);
    EXPECT_EQ(v("VALOR_INCENTIVO").toDouble(), 0);
    EXPECT_EQ(v("ACERTO_PESSOA_JURIDICA").toInt(), 1);
    EXPECT_EQ(v("DEVOLUCAO_FINANCEIRA").toString(), "TR");
    d.Q_Acerto->Cancel();
}

// The note is issued yesterday and the typed dates lie on either side of it: two days ago is
// refused, today passes. With the legal person box ticked, the refused date passes as well.
TEST_F(DetalheChecks, BillingDateBeforeIssuedNotesIsRefused) {
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    exec(
        "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_EMISSAO,"
        " SITUACAO, ORIGEM) VALUES (KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL, 1, 9001, TRUNC(SYSDATE) - 1, 'N', 'F')");
    const QDate anteontem = hostdb::clock::today().addDays(-2);
    struct Caso {
        const char* nome;
        QDate data;
        bool terceiros;
        bool recusa;
    } casos[] = {
        {"after an issued note", anteontem, false, true},
        {"today", hostdb::clock::today(), false, false},
        {"legal person", anteontem, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.cxDateEdit1->setDate(c.data);
        d.CheckBox1->setChecked(c.terceiros);
        novaLinha(d, 1000, 0, 0, 1000);
        if (c.recusa)
            expect().expect(ui::Prompt::Error,
                            "Data de Faturamento não permitida!  Já existem notas emitidas com data superior a " +
                                anteontem.toString("dd/MM/yyyy") + "!");
        EXPECT_EQ(posta(d), !c.recusa);
        expect().verify();
        EXPECT_EQ(expect().seen().size(), c.recusa ? 1 : 0);
        if (c.recusa) {
            EXPECT_EQ(d.Q_Acerto->State(), dsInsert) << "the row stays as typed";
            EXPECT_EQ(d.Q_Acerto->FieldByName("VALOR_BRUTO")->AsFloat(), 1000);
            // A refused row is still being inserted and is left with Cancel; an accepted one is
            // already in the cache and needs the CancelUpdates below.
            d.Q_Acerto->Cancel();
        }
        d.Q_Acerto->CancelUpdates();
        // Without a fresh script the prompt of the first case would still be counted in the
        // second, which expects none.
        script.reset();
    }
    // A cancelled note does not count.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE NOTA_ENTRADA = 9001");
    // Same date and cleared box as the refused first case, so the note's new status alone explains
    // the pass.
    d.cxDateEdit1->setDate(anteontem);
    d.CheckBox1->setChecked(false);
    novaLinha(d, 1000, 0, 0, 1000);
    EXPECT_TRUE(posta(d));
    d.Q_Acerto->CancelUpdates();
}

// The refusal needs three things together: advance plus expenses above the gross, a net value that
// is not positive, and at least one unsettled lot. The first case and the two closing posts each
// take one of them away.
TEST_F(DetalheChecks, AdvanceAboveTheGrossValueIsRefusedWhileLotsAreLeft) {
    const int o = ordem("Fazenda Santa Luzia");
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    const QString um =
        "Operação não permitida! O Valor do Adiantamento (1.500,00) é maior que o Valor Bruto do "
        "Acerto (1.200,00)!";
    // 1000 alone is within 1200; with 300.50 of expenses it makes 1300.50 and goes over.
    const QString umDespesas =
        "Operação não permitida! O Valor do Adiantamento (1.000,00) mais o Valor das Despesas "
        "(300,50) é maior que o Valor Bruto do Acerto (1.200,00)!";
    // The text opens with the ")!" that ends the one-lot message, because the last case swaps
    // those two characters for it.
    const QString tente =
        ")! Tente deduzir o Adiantamento somente na inclusão dos próximos lotes desta Ordem de Compra! ";
    // Lots build up over the loop: the rows add 0, 1, 0 and 1, so the order has 0, 1, 1 and 2 free
    // lots when each case posts.
    struct Caso {
        const char* nome;
        int lotes;  // unsettled lots added before the post
        double adiantamento, despesas;
        QString mensagem;  // empty: the post goes on
    } casos[] = {
        {"no lot left", 0, 1500, 0, {}},
        {"one lot", 1, 1500, 0, um},
        {"one lot, with expenses", 0, 1000, 300.5, umDespesas},
        {"two lots", 1, 1500, 0, QString(um).replace(um.size() - 2, 2, tente)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        lotesLivres(o, c.lotes);
        novaLinha(d, 1200, c.adiantamento, c.despesas, 0);
        if (!c.mensagem.isEmpty()) expect().expect(ui::Prompt::Error, c.mensagem);
        EXPECT_EQ(posta(d), c.mensagem.isEmpty());
        expect().verify();
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(expect().seen().size(), 1);
            ASSERT_FALSE(expect().seen().isEmpty());
            // The one-lot message is the beginning of the two-lot message, so the whole text is
            // compared to tell them apart.
            EXPECT_EQ(expect().seen().first().text, c.mensagem);
            EXPECT_EQ(d.Q_Acerto->FieldByName("VALOR_ADIANTAMENTO")->AsFloat(), c.adiantamento);
            d.Q_Acerto->Cancel();
        }
        d.Q_Acerto->CancelUpdates();
        script.reset();
    }
    // A positive net value or an advance within the gross value passes.
    novaLinha(d, 1200, 1500, 0, 10);
    // Two lots are still free and 1500 is above 1200, so the net of 10 is what lets it pass.
    EXPECT_TRUE(posta(d));
    d.Q_Acerto->CancelUpdates();
    // An advance equal to the gross passes even with a net of 0: the comparison is strict.
    novaLinha(d, 1200, 1200, 0, 0);
    EXPECT_TRUE(posta(d));
    d.Q_Acerto->CancelUpdates();
}

TEST_F(DetalheChecks, MissingCommitmentsOfTheConfigurationStopThePost) {
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    for (const char* coluna : {"EMPENHO_A_VISTA", "EMPENHO_A_PRAZO"}) {
        SCOPED_TRACE(coluna);
        // Both columns are filled before one is cleared; otherwise the second round would still
        // have the first column empty and could stop on that.
        exec("UPDATE KARVO.CONFIG_KARVO SET EMPENHO_A_VISTA = '10', EMPENHO_A_PRAZO = '20'");
        exec(QString("UPDATE KARVO.CONFIG_KARVO SET %1 = NULL").arg(coluna));
        novaLinha(d, 1000, 0, 0, 1000);
        expect().expect(
            ui::Prompt::Error,
            QString("Por favor parametrize no karvo.config_karvo o campo %1! Processo interrompido.").arg(coluna));
        EXPECT_FALSE(posta(d));
        expect().verify();
        d.Q_Acerto->Cancel();
        script.reset();
    }
}

TEST_F(DetalheChecks, SupplierCodeAndReturnsOfANewRow) {
    // novaLinha writes the entity code 1003 and no supplier; the post is expected to find supplier
    // 501 through that entity's ID.
    exec(
        "INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) SELECT 501, ID_ENTIDADE FROM "
        "KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1003");
    exec("UPDATE KARVO_MAT.PARAMETRO_MATERIAIS SET DEVOLUCAO_MT_PRIMA_DEFAULT = 'TR' WHERE CODIGO_EMPRESA = 1");
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    novaLinha(d, 1000, 0, 0, 1000);
    // Cleared after the insert, so the value read back was filled in by the post.
    d.Q_Acerto->FieldByName("DEVOLUCAO_FINANCEIRA")->Clear();
    ASSERT_TRUE(posta(d));
    EXPECT_EQ(d.Q_Acerto->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 501);
    EXPECT_EQ(d.Q_Acerto->FieldByName("DEVOLUCAO_FINANCEIRA")->AsString(), "SD") << "a natural person's settlement";
    d.Q_Acerto->CancelUpdates();

    d.CheckBox1->setChecked(true);
    novaLinha(d, 1000, 0, 0, 1000);
    d.Q_Acerto->FieldByName("DEVOLUCAO_FINANCEIRA")->Clear();
    ASSERT_TRUE(posta(d));
    EXPECT_EQ(d.Q_Acerto->FieldByName("DEVOLUCAO_FINANCEIRA")->AsString(), "TR");
    d.Q_Acerto->CancelUpdates();
}

TEST_F(DetalheChecks, LegalPersonRowTakesTheTypedNoteFields) {
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    billing::NotaTerceiros nota;
    nota.numero = "2291";
    nota.especie = "NFE";
    nota.serie = " ";  // blank: not taken
    nota.valorTotal = 1000.0;
    nota.numeroComplemento = "2292";
    nota.especieComplemento = "NFE";
    // The lambda holds nota by reference, so the flag changed inside the loop reaches the form at
    // the next post.
    d.NotaTerceirosDigitada = [&] { return nota; };
    d.CheckBox1->setChecked(true);
    for (bool complemento : {false, true}) {
        SCOPED_TRACE(complemento);
        nota.complemento = complemento;
        novaLinha(d, 1000, 0, 0, 1000);
        // A series already in the row shows that the blank typed one does not overwrite it.
        d.Q_Acerto->FieldByName("SERIE_NOTA_ENTRADA")->setValue("7");
        ASSERT_TRUE(posta(d));
        auto v = [&](const char* c) { return d.Q_Acerto->FieldByName(c)->AsString(); };
        EXPECT_EQ(v("NOTA_ENTRADA"), "2291");
        EXPECT_EQ(v("ESPECIE_NOTA_ENTRADA"), "NFE");
        EXPECT_EQ(v("SERIE_NOTA_ENTRADA"), "7");
        EXPECT_EQ(v("NOTA_ENTRADA_COMPLEMENTO"), complemento ? "2292" : "");
        EXPECT_EQ(v("ESPECIE_NOTA_COMPLEMENTO"), complemento ? "NFE" : "");
        EXPECT_EQ(d.Q_Acerto->FieldByName("VALOR_TOTAL_NOTA_ENTRADA")->AsFloat(), 1000);
        // No complement total was typed, so the column stays null and does not become 0, even when
        // the complement is taken.
        EXPECT_TRUE(d.Q_Acerto->FieldByName("VALOR_TOTAL_NOTA_COMPLEMENTO")->IsNull());
        d.Q_Acerto->CancelUpdates();
    }
    // By default the fields are read from the item dialog.
    d.NotaTerceirosDigitada = nullptr;
    fecha();
    TF_FaturamentoDetalhe& e = abreDetalhe("Fazenda Santa Luzia");
    ASSERT_TRUE(e.NotaTerceirosDigitada);
    e.itemDialogo()->edtNotaEntrada->setText("3301");
    e.itemDialogo()->edtValorNotas->setValue(250.5);
    const billing::NotaTerceiros lida = e.NotaTerceirosDigitada();
    EXPECT_EQ(lida.numero, "3301");
    EXPECT_EQ(lida.valorTotal.toDouble(), 250.5);
    EXPECT_FALSE(lida.complemento);
}

TEST_F(DetalheChecks, FailedUpdateLeavesTheRowInEditAndReachesTheSave) {
    const int acerto = acertoComNota(ordem("Fazenda Santa Luzia"), 7901);
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    d.Q_Acerto->AfterPost = nullptr;
    ASSERT_TRUE(d.Q_Acerto->Locate("ID_ACERTO", acerto));
    d.Q_Acerto->Edit();
    d.Q_Acerto->FieldByName("VALOR_BRUTO")->setValue(4321);
    ASSERT_TRUE(posta(d));
    // Post only moved the edit into the cache. The failure is armed after it, so that it falls on
    // a statement of ApplyUpdates, which writes the table.
    session->failStatement(1, hostdb::Error(1031, "insufficient privileges"));
    bool falhou = false;
    try {
        d.Q_Acerto->ApplyUpdates();
    } catch (const std::exception& e) {
        falhou = QString::fromUtf8(e.what()).contains("ORA-01031");
    }
    EXPECT_TRUE(falhou) << "the error reaches the save";
    EXPECT_EQ(d.Q_Acerto->State(), dsEdit);
    EXPECT_EQ(d.Q_Acerto->FieldByName("VALOR_BRUTO")->AsFloat(), 4321);
    EXPECT_EQ(scalar("SELECT VALOR_BRUTO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", {{"a", acerto}}).toDouble(),
              1000);

    // Saved again, the change is written with the settlement's own category.
    d.Q_Acerto->FieldByName("SEQ_CATEGORIA_ENTRADA_ACERTO")->setValue(2);
    d.Q_Acerto->FieldByName("VALOR_INCENTIVO")->Clear();
    // The failed save left the row in edit, so it can be posted again without a new Edit.
    ASSERT_TRUE(posta(d));
    d.Q_Acerto->ApplyUpdates();
    d.Q_Acerto->CommitUpdates();
    const hostdb::Params a{{"a", acerto}};
    EXPECT_EQ(scalar("SELECT VALOR_BRUTO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", a).toDouble(), 4321);
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", a).toInt(), 2);
    // Read as text, because a null would also read as 0 when converted to a number.
    EXPECT_EQ(scalar("SELECT VALOR_INCENTIVO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", a).toString(), "0");
}

}  // namespace
}  // namespace billing_test
