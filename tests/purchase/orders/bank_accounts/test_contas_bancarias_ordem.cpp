// The favoured bank accounts of an order: a typed account is registered and
// linked, the rancher's supplier bank data change only after the login and
// after an audit row, and a refused save writes nothing.

#include "tests/purchase/orders/estados_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/bank_accounts/contas_bancarias_ordem.h"

#include "framework/search/pesquisa_global.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>

namespace {

using purchase::ContasBancariasOrdem;

// Checks how a favoured bank account typed or picked for order 3601 reaches three places: the
// registry of accounts, the link to the order and the bank data of the rancher's supplier record.
// SetUp switches the feature on before a page is opened. The dialog's save may open a login, which
// a test queues on the script after the dialog itself. The helpers then count or read each place
// separately, which shows whether a refused save left something behind in one of them.
class Contas : public purchase_test::EstadosDemo {
protected:
    // The parameter is changed after the base has prepared the data and before pagina() is called,
    // so that the page opens with favoured accounts allowed.
    void SetUp() override {
        EstadosDemo::SetUp();
        session->execute(
            "UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET CONTA_BANCARIA_FAVORECIDO = 1 WHERE CODIGO_EMPRESA = 1");
    }
    ContasBancariasOrdem& pagina() { return *ContasBancariasOrdem::de(mostra(1, 3601)); }
    // Types 237/4321-0/556677-3, an account that differs from the supplier's present one, so that
    // the save has to ask for the login.
    static void digita(TF_OrdemCompraContaFavorecido& f) {
        TQuery* c = f.Q_AcertoContasBancarias;
        c->FieldByName("CODIGO_BANCO")->setValue(237);
        c->FieldByName("AGENCIA")->setValue("4321");
        c->FieldByName("DIGITO_AGENCIA")->setValue("0");
        c->FieldByName("CONTA")->setValue("556677");
        c->FieldByName("DIGITO_CONTA")->setValue("3");
        c->FieldByName("FAVORECIDO")->setValue(QString::fromUtf8("Pedro Moreira"));
    }
    // Bank, agency and account in one text, so a single comparison covers the three; the account
    // is the part after the second slash.
    QString fornecedor() {
        return session
            ->scalar("SELECT CODIGO_BANCO || '/' || CODIGO_AGENCIA || '/' || CONTA_CORRENTE_FORNECEDOR "
                     "FROM KARVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1")
            .toString();
    }
    // Counts active and inactive rows alike, so a second registration of the same account would
    // show as 2.
    int registradas() {
        return conta("SELECT COUNT(*) FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 1 "
                     "AND CODIGO_BANCO = 237 AND AGENCIA = '4321' AND CONTA = '556677'");
    }
    int links() { return conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_CONTA_BANCARIA WHERE ID_ORDEM_COMPRA_GADO = 3601"); }
    // The audit rows, read on a connection of their own as they are written
    // (the screen's open cursors keep the test's session on an older view).
    QVariant auditoria(const char* coluna = "COUNT(*)") {
        // The argument goes into the statement as it stands, so it has to be a column expression
        // that gives one value, such as the default count or MAX(OBSERVACAO).
        return session->openSibling()->scalar(
            QStringLiteral("SELECT %1 FROM KARVO.LOG_KARVO WHERE FORM = 'F_OrdemCompraContaFavorecido'").arg(coluna));
    }
};

// One long sequence on the same order: cancelled login, confirmed login, the same account again,
// deletion of a link. Each part relies on the rows the previous one left.
TEST_F(Contas, ATypedAccountIsRegisteredAndLinkedAndTheSupplierChangesOnlyAfterTheLogin) {
    ContasBancariasOrdem& c = pagina();
    ASSERT_TRUE(c.btn_NovoContaBancaria->isEnabled());
    // Kept for two uses: to show that the cancelled login changed nothing, and to find the old
    // account in the audit text later.
    const QString antes = fornecedor();
    // The login cancelled: nothing is written and the dialog stays open.
    script->expectModal<TF_OrdemCompraContaFavorecido>([&](TF_OrdemCompraContaFavorecido& f) {
        TQuery* q = f.Q_AcertoContasBancarias;
        EXPECT_EQ(q->FieldByName("FAVORECIDO")->AsString(), lista->MainTable->FieldByName("Pecuarista")->AsString());
        EXPECT_EQ(q->FieldByName("TIPO_CONTA")->AsString(), "1");
        EXPECT_EQ(q->FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString(), "J");
        EXPECT_FALSE(q->FieldByName("CNPJ_CPF_FAVORECIDO")->AsString().isEmpty());
        digita(f);
        f.B_Grava->click();
        EXPECT_TRUE(f.isVisible());
        f.ModalResult = mrCancel;
    });
    // The login opens from inside the save click, so it is queued after the account dialog.
    script->expectModal<TF_LoginOrdemCompra>([](TF_LoginOrdemCompra& l) { l.B_Cancel->click(); });
    c.btn_NovoContaBancariaClick(nullptr);
    script->verify();
    EXPECT_EQ(links(), 0);
    EXPECT_EQ(registradas(), 0);
    EXPECT_EQ(fornecedor(), antes);
    EXPECT_EQ(auditoria().toInt(), 0);

    // Confirmed: the account is registered active with the typed holder, linked,
    // and the supplier takes it after an audit row with both accounts.
    script->expectModal<TF_OrdemCompraContaFavorecido>([&](TF_OrdemCompraContaFavorecido& f) {
        digita(f);
        f.B_Grava->click();
    });
    // Queues the login with a confirming user, the difference from the first attempt.
    confirma("COMPRADOR");
    c.btn_NovoContaBancariaClick(nullptr);
    script->verify();
    EXPECT_EQ(links(), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 1 AND CODIGO_BANCO = 237 "
                    "AND AGENCIA = '4321' AND CONTA = '556677' AND ATIVA = 1 AND NOME = 'Pedro Moreira' "
                    "AND TIPO_PESSOA_FAVORECIDO = 'J'"),
              1);
    // Joins the link to the registry, which proves that the link points to the account just typed
    // and not merely that some link exists.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_CONTA_BANCARIA A JOIN KARVO_FIN.CONTA_CORRENTE_ENTIDADE C "
                    "ON C.ID_CONTA_CORRENTE_ENTIDADE = A.ID_CONTA_CORRENTE_ENTIDADE WHERE A.ID_ORDEM_COMPRA_GADO = 3601 "
                    "AND C.CONTA = '556677'"),
              1);
    EXPECT_EQ(fornecedor(), "237/4321/556677");
    // An ASSERT, because with exactly one row the MAX in the next line is the text of that row.
    ASSERT_EQ(auditoria().toInt(), 1);
    const QString log = auditoria("MAX(OBSERVACAO)").toString();
    EXPECT_TRUE(log.contains("Conta 556677-3")) << log.toStdString();
    // section('/', 2) takes the account out of "bank/agency/account", so the audit row must name
    // the old account next to the new one.
    EXPECT_TRUE(log.contains(antes.section('/', 2))) << "the old account: " << log.toStdString();
    EXPECT_EQ(c.Q_AcertoContasBancarias->RecordCount(), 1);
    EXPECT_EQ(c.Q_AcertoContasBancarias->FieldByName("TIPO_CONTA")->AsString(), "Corrente");

    // Linking the same account again leaves the supplier as it is: no login.
    script->expectModal<TF_OrdemCompraContaFavorecido>([&](TF_OrdemCompraContaFavorecido& f) {
        digita(f);
        f.B_Grava->click();
    });
    // The supplier already holds 237/4321/556677, so no login is queued. The registry stays at one
    // row and the audit at one, while the order gets a second link.
    c.btn_NovoContaBancariaClick(nullptr);
    script->verify();
    EXPECT_EQ(registradas(), 1);
    EXPECT_EQ(auditoria().toInt(), 1);

    // Deleting a link asks and leaves the registry account.
    script->expect(ui::Prompt::Question, "Deseja reamlmente excluir a conta bancária do favorecido selecionada?",
                   mrYes);
    // Of the two links to the same account one is removed and one stays, as does the registry row
    // that both used.
    c.btn_ExcluiContaBancariaClick(nullptr);
    EXPECT_EQ(links(), 1);
    EXPECT_EQ(registradas(), 1);
}

// The save touches the link, the registry and the supplier, so these are the tables the harness is
// given.
TEST_F(Contas, SavingALinkIsWholeOrNothing) {
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ACERTO_CONTA_BANCARIA", "KARVO_FIN.CONTA_CORRENTE_ENTIDADE",
                                          "KARVO_MAT.FORNECEDOR"});
    std::unique_ptr<TF_OrdemCompraContaFavorecido> f;
    h.reset = [&] {
        // The dialog uses a dataset of the page, so it is released before the screens are built
        // again.
        f.reset();
        script.reset();
        script = std::make_unique<ui::testing::Script>([](const QString&) {});
        // The login is queued for each run anew, since typing the account changes the supplier's
        // bank data.
        confirma("COMPRADOR");
        ContasBancariasOrdem& c = pagina();
        TQuery* q = c.Q_AcertoContasBancarias;
        // The new button, which would append and prefill the link, is not used; key, order,
        // account type and kind of person are therefore set here before digita() adds the rest.
        q->Append();
        q->FieldByName("ID_ACERTO_CONTA_BANCARIA")->setValue(900);
        q->FieldByName("ID_ORDEM_COMPRA_GADO")->setValue(3601);
        q->FieldByName("TIPO_CONTA")->setValue("1");
        q->FieldByName("TIPO_PESSOA_FAVORECIDO")->setValue("J");
        f.reset(new TF_OrdemCompraContaFavorecido(nullptr));
        f->Q_AcertoContasBancarias = q;
        digita(*f);
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (!r.failed) {
            EXPECT_EQ(links(), 1);
        }
        // Nothing of the screens stays open while the database is put back.
        f.reset();
        detalhe.reset();
        F_OrdemCompraDetalhe = nullptr;
        lista.reset();
        F_OrdemCompra = nullptr;
    };
    // A check that cannot read ends the save without a word: not saved.
    EXPECT_GT(h.run([&] {
        f->B_GravaClick(nullptr);
        // A completed save leaves the dataset in browse. Another state is turned into an
        // exception, so that the harness sees a quiet stop as a failed run.
        if (f->Q_AcertoContasBancarias->State() != dsBrowse) throw std::runtime_error("not saved");
    }),
              3);
}

// Without a supplier record there is nothing to take the bank data, and the whole save is refused,
// although the login was confirmed.
TEST_F(Contas, ARancherWhoIsNoSupplierGetsNoAccountRegistered) {
    session->execute("DELETE FROM KARVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 1");
    ContasBancariasOrdem& c = pagina();
    script->expectModal<TF_OrdemCompraContaFavorecido>([&](TF_OrdemCompraContaFavorecido& f) {
        digita(f);
        // The handler is called directly and not through click(), so that the exception reaches
        // EXPECT_THROW.
        EXPECT_THROW(f.B_GravaClick(nullptr), std::runtime_error);
        f.ModalResult = mrCancel;
    });
    confirma("COMPRADOR");
    c.btn_NovoContaBancariaClick(nullptr);
    script->verify();
    EXPECT_EQ(links(), 0);
    EXPECT_EQ(registradas(), 0) << "the registry write joins the refused save";
}

// Picking an existing account must hand over its registry key as well as its visible data, so that
// the link can refer to it.
TEST_F(Contas, ThePickerGivesTheLinkTheAccountItsDocumentAndKey) {
    // The account has a document of its own and belongs to a natural person, so the link must show
    // that document and the label must change from CNPJ to CPF.
    session->execute("INSERT INTO KARVO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                     "CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_CONTA, NOME, ATIVA, "
                     "CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO) VALUES (9201, 1, 237, '1212', '3', '343434', '5', 1, "
                     "'Filho Moreira', 1, '987.654.321-00', 'F')");
    ContasBancariasOrdem& c = pagina();
    QList<int> chaves;
    script->expectModal<TF_OrdemCompraContaFavorecido>([&](TF_OrdemCompraContaFavorecido& f) {
        // Opens the search and returns only after the choice made in the second queued dialog, so
        // the fields can be read at once.
        f.SpeedButton3->click();
        TQuery* q = f.Q_AcertoContasBancarias;
        EXPECT_EQ(q->FieldByName("ID_CONTA_CORRENTE_ENTIDADE")->AsInteger(), 9201);
        EXPECT_EQ(q->FieldByName("CNPJ_CPF_FAVORECIDO")->AsString(), "987.654.321-00") << "the account's own document";
        EXPECT_EQ(q->FieldByName("FAVORECIDO")->AsString(), "Filho Moreira");
        EXPECT_EQ(q->FieldByName("CONTA")->AsString(), "343434");
        EXPECT_EQ(q->FieldByName("DIGITO_CONTA")->AsString(), "5");
        EXPECT_FALSE(q->FieldByName("DESCRICAO")->AsString().isEmpty());
        EXPECT_EQ(f.LabelCnpjCpf->Caption(), "CPF");
        f.ModalResult = mrCancel;
    });
    script->expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& g) {
        // Collects the keys of the whole list first; Locate then places the cursor on the account
        // that OK hands over.
        for (g.Query->First(); !g.Query->Eof(); g.Query->Next())
            chaves << g.Query->FieldByName("ID Conta Corrente")->AsInteger();
        ASSERT_TRUE(g.Query->Locate("Conta", "343434", {}));
        g.B_OK->Click();
    });
    c.btn_NovoContaBancariaClick(nullptr);
    script->verify();
    EXPECT_TRUE(chaves.contains(9201));
    EXPECT_EQ(links(), 0) << "nothing saved";
}

}  // namespace
