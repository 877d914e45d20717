// "Detalhes Serviços" on the demo note's item: the controls show the row and
// the engine's states, F3 picks a code through the global look-up and runs
// the field's exit, and leaving with changes asks before anything is written.
#include "invoices/item_form/nota_avulsa_detalhe_item.h"

#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global5.h"
#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/guard.h>

#include <QApplication>
#include <QTest>

#include <algorithm>

namespace {

class DetalheItem : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
        f = TForm::Create<TF_Nota_Avulsa_Detalhe_Item>(nullptr, *session);
        f->Abre(9201, 9201);
        f->Show();
    }
    void TearDown() override {
        f->Free();
        F_PesquisaGlobal->Free();
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal5->Free();
        F_PesquisaGlobal5 = nullptr;
        DemoTest::TearDown();
    }
    template <class T = TEdit>
    T* w(const char* nome) {
        auto* c = f->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    static bool aba(TTabSheet* p) { return p->TabVisible(); }
    TF_Nota_Avulsa_Detalhe_Item* f = nullptr;
};

TEST_F(DetalheItem, ShowsTheRowAndTheStatesOfItsPages) {
    EXPECT_EQ(w("DBEdit9")->Text(), "92011");
    EXPECT_EQ(w("DBEdit25")->Text(), "020");
    EXPECT_EQ(w("DBEdit25_Descricao")->Text(), "Com redução de base de cálculo");
    EXPECT_EQ(w("DBEdit2")->Text(), "50,00");
    EXPECT_TRUE(w("DBEdit10")->isEnabled());  // a reducing situation
    EXPECT_FALSE(w("edtBaseC")->isEnabled());  // no ST
    EXPECT_TRUE(w("DBEditvldeson")->isVisibleTo(f));  // the company reports relieved ICMS
    EXPECT_FALSE(w<TPanel>("Pn_TributacaoMonofasica")->isVisibleTo(f));
    EXPECT_TRUE(aba(w<TTabSheet>("tsImpostos")));
    for (const char* p : {"TabSheetComplemento", "TabSheetNFSE", "TabSheetExport", "tsPatrimonio"})
        EXPECT_FALSE(aba(w<TTabSheet>(p))) << p;
    EXPECT_EQ(w<TComboBox>("cxFormato")->Items().size(), 3);  // a blank row and the two formats
    EXPECT_TRUE(w<TSpeedButton>("btnAlmoxarifadoEstoque")->isEnabled());
    EXPECT_TRUE(w<TSpeedButton>("btnCFOP")->isEnabled());
}

TEST_F(DetalheItem, F3PicksAnIpiSituationAndClosingAsksBeforeWriting) {
    expect().expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& d) {
        ASSERT_TRUE(d.Query->Locate(QString::fromUtf8("Situação Tributária"), "51"));
        d.B_OK->Click();
    });
    w("DBEdit18")->setFocus();
    QTest::keyClick(w("DBEdit18"), Qt::Key_F3);
    expect().verify();
    EXPECT_EQ(f->item().item.texto("SITUACAO_TRIBUTARIA_IPI"), "51");
    EXPECT_EQ(w("DBEdit18_Descricao")->Text(), "Saída tributável com alíquota zero");
    EXPECT_FALSE(w("DBEdit1")->isEnabled());  // zero rate closes IPI

    expect().expect(ui::Prompt::Question, "Dados alterados", mrNo);
    f->Close();
    expect().verify();
    EXPECT_EQ(scalar("SELECT SITUACAO_TRIBUTARIA_IPI FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 9201")
                  .toString(),
              "53");
}

TEST_F(DetalheItem, TheCfopLookUpOffersTheNaturesTheStatesAllowAndARefusalKeepsTheFocus) {
    // Company and recipient in MT: the natures inside the state only.
    QList<int> codigos;
    expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        for (d.Query->First(); !d.Query->Eof(); d.Query->Next()) codigos << d.Query->Fields(0)->AsInteger();
        ASSERT_TRUE(d.Query->Locate(QString::fromUtf8("Código"), 5401));
        d.B_OK->Click();
    });
    w("DBEdit15")->setFocus();
    QTest::keyClick(w("DBEdit15"), Qt::Key_F3);
    expect().verify();
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (QList<int>{5101, 5401, 5504, 5656}));
    EXPECT_EQ(f->item().item.texto("CODIGO_NATUREZA_OPERACAO"), "5401");
    const QString nome = w("DBEdit15_Descricao")->Text();
    EXPECT_TRUE(!nome.isEmpty() && nome == nome.toUpper()) << nome.toStdString();

    // A nature of another state typed by hand is refused where it was typed.
    expect().expect(ui::Prompt::Error, "não é de Dentro do Estado");
    TEdit* cfop = w("DBEdit15");
    cfop->setText("6101");
    try {
        cfop->OnExit(cfop);
    } catch (const EAbort&) {
    }
    expect().verify();
    EXPECT_EQ(f->item().foco, "DBEdit15");
    EXPECT_EQ(f->item().item.texto("CODIGO_NATUREZA_OPERACAO"), "6101");
}

}  // namespace

namespace {

// Codes typed into a new item keep their text: a product and the PIS/COFINS
// situations are found as typed.
TEST_F(DetalheItem, CodesTypedIntoANewItemAreLookedUpAsTyped) {
    f->Free();
    f = TForm::Create<TF_Nota_Avulsa_Detalhe_Item>(nullptr, *session);
    f->Abre(9201, QVariant());
    f->Show();
    QApplication::setActiveWindow(f);
    auto digita = [&](const char* nome, const QString& texto) {
        TEdit* e = w(nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);  // leaving the field runs its exit
    };
    ASSERT_TRUE(f->item().item.v("CODIGO_PRODUTO").isNull());
    digita("DBEdit9", "92011");
    expect().verify();
    EXPECT_EQ(f->item().item.v("CODIGO_PRODUTO").toString(), "92011");
    EXPECT_FALSE(f->item().item.texto("DESCRICAO").isEmpty());
    for (const char* nome : {"DBEdit29", "DBEdit40"}) {
        SCOPED_TRACE(nome);
        digita(nome, "01");
        expect().verify();
    }
    EXPECT_EQ(f->item().item.v("SITUACAO_TRIBUTARIA_PIS").toString(), "01");
    EXPECT_EQ(f->item().item.v("SITUACAO_TRIBUTARIA_COFINS").toString(), "01");
    EXPECT_FALSE(f->item().item.texto("DESCRICAO_SITUACAO_PIS").isEmpty());
    EXPECT_FALSE(f->item().item.texto("DESCRICAO_SITUACAO_COFINS").isEmpty());
    // A numeric column still takes a number.
    digita("DBEdit2", "3,5");
    EXPECT_EQ(f->item().item.v("QUANTIDADE").typeId(), QMetaType::Double);
}

}  // namespace
