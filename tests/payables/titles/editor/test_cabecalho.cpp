// The payable-title editor's header look-ups on the demo plant: the currency
// and bearer-bank searches, the bank's name on leaving its field, and F3 in
// the header's coded fields; in a consultation both searches are locked.
#include "tests/payables/lista_editor_fixture.h"

#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global5.h"

#include <ui/dbcontrols.h>
#include <ui/dialogs.h>

#include <QApplication>
#include <QTest>

namespace titulos_test {
namespace {

class Cabecalho : public ListaEditorTest {
protected:
    void SetUp() override {
        ListaEditorTest::SetUp();
        F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
    }
    void TearDown() override {
        ListaEditorTest::TearDown();
        F_PesquisaGlobal->Free();
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal5->Free();
        F_PesquisaGlobal5 = nullptr;
    }
    // A new title's editor; `body` runs in it and the title is dropped.
    void novo(const std::function<void(TF_Titulo_Pagar_Detalhe&)>& body) {
        abre();
        expect().expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
            body(e);
            e.Cancela();
            e.Close();
        });
        f->B_Novo->Click();
        expect().verify();
    }
    static QString campo(TF_Titulo_Pagar_Detalhe& e, const char* c) { return e.MainTable->FieldByName(c)->AsString(); }
};

TEST_F(Cabecalho, CurrencyAndBearerBankAreSearchedAndNamed) {
    novo([&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_TRUE(e.b_indice->isEnabled());
        EXPECT_TRUE(e.b_Banco->isEnabled());
        expect().expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& p) {
            ASSERT_TRUE(p.Query->Locate(QString::fromUtf8("Código"), 2, {}));
            p.B_OK->Click();
        });
        QTest::keyClick(e.DBEdit4, Qt::Key_F3);
        expect().verify();
        EXPECT_EQ(campo(e, "CODIGO_INDICE"), "2");
        EXPECT_EQ(campo(e, "DESCRICAO_INDICE"), QString::fromUtf8("Dólar Comercial"));

        expect().expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& p) {
            p.E_Pesquisa->setText("Bradesco");
            p.Pesquisar();
            ASSERT_EQ(p.Query->RecordCount(), 1);
            p.B_OK->Click();
        });
        QTest::keyClick(e.DBEdit10, Qt::Key_F3);
        expect().verify();
        EXPECT_EQ(campo(e, "CODIGO_BANCO"), "237");
        EXPECT_EQ(campo(e, "NOME_BANCO"), "Banco Bradesco S.A.");
        EXPECT_EQ(e.DBText_Banco->Text(), "Banco Bradesco S.A.");

        // A code typed and left brings its name; a cancelled search keeps it.
        QApplication::setActiveWindow(&e);
        e.setActiveControl(e.DBEdit10);
        e.DBEdit10->selectAll();
        QTest::keyClicks(e.DBEdit10, "756");
        e.setActiveControl(e.DBEdit11);
        EXPECT_EQ(campo(e, "NOME_BANCO"), "Banco Cooperativo Sicoob S.A.");
        expect().expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& p) { p.B_Cancela->Click(); });
        e.b_Banco->Click();
        expect().verify();
        EXPECT_EQ(campo(e, "CODIGO_BANCO"), "756");
    });
}

// F3 in each coded header field opens its search; cancelled, nothing changes.
TEST_F(Cabecalho, F3InTheHeaderFieldsOpensTheirSearches) {
    novo([&](TF_Titulo_Pagar_Detalhe& e) {
        const QString antes = campo(e, "CODIGO_EMPRESA") + "|" + campo(e, "CODIGO_ESPECIE") + "|" +
                              campo(e, "CODIGO_FORNECEDOR") + "|" + campo(e, "CODIGO_EMPRESA_LOCAL");
        for (TDBEdit* campoF3 : {e.DBEdit20, e.DBEdit15, e.DBEdit2, e.DBEdit13}) {
            bool abriu = false;
            expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& p) {
                abriu = true;
                EXPECT_GT(p.Query->RecordCount(), 0) << campoF3->objectName().toStdString();
                p.Close();
            });
            QTest::keyClick(campoF3, Qt::Key_F3);
            expect().verify();
            EXPECT_TRUE(abriu) << campoF3->objectName().toStdString();
        }
        EXPECT_EQ(campo(e, "CODIGO_EMPRESA") + "|" + campo(e, "CODIGO_ESPECIE") + "|" + campo(e, "CODIGO_FORNECEDOR") +
                      "|" + campo(e, "CODIGO_EMPRESA_LOCAL"),
                  antes);
    });
}

// An approved title opened for consultation locks the currency and the bank
// with their searches; its change opening, from the shown list, the currency.
TEST_F(Cabecalho, LockedFieldsLockTheirSearches) {
    edita("CP-1003", [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_FALSE(e.AtivaOuDesativa);
        EXPECT_FALSE(e.b_indice->isEnabled());
        EXPECT_FALSE(e.b_Banco->isEnabled());
    });
    edita("CP-1001", [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_TRUE(e.AtivaOuDesativa);
        EXPECT_FALSE(e.b_indice->isEnabled()) << "the list is showing";
        EXPECT_TRUE(e.b_Banco->isEnabled());
    });
}

}  // namespace
}  // namespace titulos_test
