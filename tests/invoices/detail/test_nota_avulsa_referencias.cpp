// The detail's referenced note and referenced coupon: the look-up of the
// client's notes, the number's exit, the PDV and the coupon's exit, on the
// demo's complement and coupon notes.
#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global2.h"

#include "tests/invoices/detail/nota_avulsa_detalhe_test.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>

namespace {

// Checks how the detail form resolves a referenced note (on note 4581) and a referenced coupon (on
// note 4582). The tests put values in the fields with poe and call the exit handlers directly
// instead of moving the focus. Look-ups that need a choice open the search dialog held in the
// global F_PesquisaGlobal2, which the fixture creates before each test and frees after it.
class Referencias : public karvo_test::Detalhe {
protected:
    void SetUp() override {
        Detalhe::SetUp();
        // The detail's searches use this global form, so it has to exist before a test clicks one
        // of their buttons.
        F_PesquisaGlobal2 = TForm::Create<TF_PesquisaGlobal2>(nullptr);
    }
    void TearDown() override {
        F_PesquisaGlobal2->Free();
        // Cleared after the free so that the global does not keep pointing at a destroyed form.
        F_PesquisaGlobal2 = nullptr;
        Detalhe::TearDown();
    }
    // Reads one column of every row, in the order of the query, and leaves the cursor past the
    // last row. A caller that goes on to confirm a choice must Locate its row first.
    static QStringList colunaDaPesquisa(TF_PesquisaGlobal2& d, const char* coluna) {
        QStringList r;
        for (d.Query->First(); !d.Query->Eof(); d.Query->Next()) r << d.Query->FieldByName(coluna)->AsString();
        return r;
    }
};

// The exit handler asks for the kind first, then the series, and only then looks the number up;
// the steps below meet each of these in turn.
TEST_F(Referencias, TheReferencedNumberIsLookedUpByItsKindAndSeries) {
    altera(4581, [&](TF_Nota_Avulsa_Detalhe& e) {
        EXPECT_FALSE(e.PainelNotaReferencia->isHidden());
        EXPECT_EQ(valor(e, "NUMERO_NOTA_REFERENCIADA").toInt(), 4103);
        poe(e, "ESPECIE_REFERENCIADA", QVariant());
        expect().expect(ui::Prompt::Information, QString::fromUtf8("A espécie da nota de referência deve ser informada."));
        // EAbort stops the exit after the message has already told the user why.
        EXPECT_THROW(e.DBEdtNotaRefExit(e.DBEdtNotaRef), EAbort);
        poe(e, "ESPECIE_REFERENCIADA", "NF");
        poe(e, "SERIE_REFERENCIADA", QVariant());
        expect().expect(ui::Prompt::Information, QString::fromUtf8("A série da nota de referência deve ser informada."));
        EXPECT_THROW(e.DBEdtNotaRefExit(e.DBEdtNotaRef), EAbort);
        poe(e, "SERIE_REFERENCIADA", "1");
        poe(e, "NUMERO_NOTA_REFERENCIADA", 4999);
        expect().expect(ui::Prompt::Information, QString::fromUtf8("Nota de Referência não encontrada!"));
        // A number not found gives a message but no EAbort, and the earlier link 158001 is kept.
        e.DBEdtNotaRefExit(e.DBEdtNotaRef);
        EXPECT_EQ(valor(e, "ID_NOTA_FISCAL_REFERENCIA").toInt(), 158001) << "left as it was";
        poe(e, "NUMERO_NOTA_REFERENCIADA", QVariant());
        // An empty number is valid: it removes both the link and the date with no message.
        e.DBEdtNotaRefExit(e.DBEdtNotaRef);
        EXPECT_TRUE(valor(e, "ID_NOTA_FISCAL_REFERENCIA").isNull());
        EXPECT_TRUE(valor(e, "DATA_EMISSAO_REFERENCIADA").isNull());
        // The link was emptied just above, so the 158001 and the date found now can only come from
        // this look-up. Number 4103 is the note with key 7603.
        poe(e, "NUMERO_NOTA_REFERENCIADA", 4103);
        e.DBEdtNotaRefExit(e.DBEdtNotaRef);
        EXPECT_EQ(valor(e, "ID_NOTA_FISCAL_REFERENCIA").toInt(), 158001);
        EXPECT_EQ(valor(e, "DATA_EMISSAO_REFERENCIADA").toDate(),
                  scalar("SELECT DATA_EMISSAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7603").toDate());
        e.B_Grava->Click();
    });
    // conta returns the selected number itself here, not a count of rows.
    EXPECT_EQ(conta("SELECT ID_NOTA_FISCAL_REFERENCIA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 15801"),
              158001);
}

TEST_F(Referencias, TheLookUpListsTheHeadOfficesNotesButNeverCancelledDeniedOrWithoutEDocument) {
    // A branch of the note's client, whose head office is the client's CNPJ.
    exec("UPDATE KARVO_FIN.CLIENTE SET CGC_MATRIZ = (SELECT CGC FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 7601) "
         "WHERE CODIGO_CLIENTE = 7602");
    // The situation goes into the SQL as it is written, so NULL stands bare and the codes bring
    // their own quotes. All three e-documents get situation 'A', which leaves only the note's own
    // situation to tell 158401 (listed) from 158402 and 158403 (left out).
    for (auto [nota, id, situacao] : {std::tuple{7602, 158401, "NULL"}, std::tuple{7606, 158402, "'R'"},
                                      std::tuple{7605, 158403, "'C'"}}) {
        exec(QString("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, SITUACAO) "
                     "VALUES (%1, %2, 'A')")
                 .arg(id)
                 .arg(nota));
        exec(QString("UPDATE KARVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = %1, SITUACAO = %2 WHERE SEQUENCIAL_NOTA_SAIDA = %3")
                 .arg(id)
                 .arg(situacao)
                 .arg(nota));
    }
    altera(4581, [&](TF_Nota_Avulsa_Detalhe& e) {
        // The look-up resizes the shared dialog, to a height of 513 here, so its size is taken
        // beforehand to check that it is restored.
        const QSize antes = F_PesquisaGlobal2->size();
        expect().expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
            EXPECT_EQ(d.height(), 513);
            // 4103 and 9410 (the client's) and 4102 (the branch's); 4101 has no e-document.
            // Other demo notes of the client may be listed too.
            const QStringList ids = colunaDaPesquisa(d, "Id Nota");
            for (const char* id : {"14403", "158001", "158401"}) EXPECT_TRUE(ids.contains(id)) << id;
            for (const char* id : {"158402", "158403"}) EXPECT_FALSE(ids.contains(id)) << id << " (denied, cancelled)";
            // Needed because colunaDaPesquisa left the cursor at the end; B_OK takes the current
            // row, giving number 4102 and id 158401 below.
            ASSERT_TRUE(d.Query->Locate("Id Nota", 158401, {}));
            d.B_OK->Click();
        });
        e.b_nota_referencia->Click();
        EXPECT_EQ(F_PesquisaGlobal2->size(), antes) << "the dialog's size is put back";
        EXPECT_EQ(valor(e, "NUMERO_NOTA_REFERENCIADA").toInt(), 4102);
        EXPECT_EQ(valor(e, "ID_NOTA_FISCAL_REFERENCIA").toInt(), 158401);
        desiste(e);
    });
}

// Goes through the PDV's exit and then the coupon number's exit on note 4582, first with values
// that find nothing.
TEST_F(Referencias, TheCouponIsFoundByItsNumberOnThePdvAfterTheDate) {
    altera(4582, [&](TF_Nota_Avulsa_Detalhe& e) {
        EXPECT_FALSE(e.PainelCupomFiscal->isHidden());
        // The PDV: an unknown code is refused, a known one gives its key and name.
        poe(e, "CODIGO_PDV", "XX9");
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Equipamento ECF não cadastro"));
        // An unknown PDV blocks the exit and leaves its key null, unlike an unknown coupon number
        // below, which is only reported and cleared.
        EXPECT_THROW(e.DBEdit26Exit(e.DBEdit26), EAbort);
        EXPECT_TRUE(valor(e, "SEQUENCIAL_PDV").isNull());
        poe(e, "CODIGO_PDV", "CX01");
        e.DBEdit26Exit(e.DBEdit26);
        EXPECT_EQ(valor(e, "SEQUENCIAL_PDV").toInt(), 3);
        EXPECT_EQ(valor(e, "NOME_PDV").toString(), "Caixa 1");
        // "0" is no number to look up.
        poe(e, "NUMERO_CUPOM_FISCAL", 0);
        // No prompt is queued here: zero must pass without the not-found message that 881 gets.
        e.DBEdit25Exit(e.DBEdit25);
        poe(e, "NUMERO_CUPOM_FISCAL", 881);
        expect().expect(ui::Prompt::Information, QString::fromUtf8("Não foi encontrado o Cupom Fiscal informado"));
        e.DBEdit25Exit(e.DBEdit25);
        EXPECT_TRUE(valor(e, "NUMERO_CUPOM_FISCAL").isNull());
        // The link is emptied first so that the 158002 seen afterwards must have been set by the
        // look-up.
        poe(e, "ID_NOTA_FISCAL_REFERENCIA", QVariant());
        poe(e, "NUMERO_CUPOM_FISCAL", 880);
        e.DBEdit25Exit(e.DBEdit25);
        EXPECT_EQ(valor(e, "ID_NOTA_FISCAL_REFERENCIA").toInt(), 158002);
        EXPECT_EQ(valor(e, "NUMERO_NOTA_REFERENCIADA").toInt(), 880);
        // A date after the coupon finds nothing.
        poe(e, "DATA_EMISSAO_CUPOM_FISCAL", QDate::currentDate().addDays(1));
        expect().expect(ui::Prompt::Information, QString::fromUtf8("Não foi encontrado o Cupom Fiscal informado"));
        e.DBEdit25Exit(e.DBEdit25);
        desiste(e);
    });
}

TEST_F(Referencias, TwoCouponsOfTheNumberAreCountedAndTheSearchOpens) {
    // A second coupon 880 on the same PDV, differing in series. It takes three linked rows: the
    // coupon 158402, its e-document 158404 and the outgoing note that points to both.
    exec("INSERT INTO KARVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SITUACAO, NUMERO_CUPOM, NUMERO_DOCUMENTO, "
         "SERIE_NFE, ID_MODELO_DOCUMENTO_EFD, DATA_EMISSAO) VALUES (158402, 1, 3, 'A', 880, 880, '2', 1, TRUNC(SYSDATE))");
    exec("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, SITUACAO, CODIGO_MODELO) "
         "VALUES (158404, 158402, 'A', '65')");
    exec("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ORIGEM, NOTA_SAIDA, ESPECIE, SERIE, "
         "DATA_EMISSAO, CODIGO_INDICE, VALOR_TOTAL, SITUACAO, ID_CUPOM, ID_NOTA_FISCAL) "
         "VALUES (158402, 1, 'C', 880, 'NFCe', '2', TRUNC(SYSDATE), 1, 45.9, 'I', 158402, 158404)");
    altera(4582, [&](TF_Nota_Avulsa_Detalhe& e) {
        poe(e, "CODIGO_PDV", "CX01");
        e.DBEdit26Exit(e.DBEdit26);
        poe(e, "ID_NOTA_FISCAL_REFERENCIA", QVariant());
        poe(e, "NUMERO_CUPOM_FISCAL", 880);
        // The count is announced first and the search opens after it, already limited to those
        // coupons.
        expect().expect(ui::Prompt::Information, QString::fromUtf8("Foram encontrados 2 Cupons Fiscais com o número informado!"));
        expect().expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
            // The whole list is compared, order included, so an extra coupon would fail the test.
            EXPECT_EQ(colunaDaPesquisa(d, "Id Nota"), (QStringList{"158002", "158404"}));
            // The second row is chosen on purpose: 158404 in the field then proves that the user's
            // choice was used and not simply the first coupon found.
            ASSERT_TRUE(d.Query->Locate("Id Nota", 158404, {}));
            d.B_OK->Click();
        });
        e.DBEdit25Exit(e.DBEdit25);
        EXPECT_EQ(valor(e, "ID_NOTA_FISCAL_REFERENCIA").toInt(), 158404);
        EXPECT_EQ(valor(e, "NUMERO_CUPOM_FISCAL").toInt(), 880);
        // Without a PDV the search is not run.
        poe(e, "CODIGO_PDV", QVariant());
        // Only the message is queued and no dialog, since the search must stop before opening.
        expect().expect(ui::Prompt::Box, "Informe o PDV para realizar a pesquisa dos cupons!", IDOK);
        e.b_cupom->Click();
        desiste(e);
    });
}

}  // namespace
