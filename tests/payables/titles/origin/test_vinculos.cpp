// The linked records of a title: the favoured party's account, the contract,
// the local company of collection, the export order, the origin items and
// locks, and the conversion page.
#include "tests/payables/lista_editor_fixture.h"

#include "payables/titles/origin/origem_titulo.h"
#include "payables/titles/origin/vinculos_titulo.h"
#include "payables/titles/values/campos_conversao.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QAbstractButton>

namespace titulos_test {
namespace {

// Checks the records a title points to and what the editor fills, shows or locks because of them.
// Most tests prepare rows or configuration by SQL, open a title from the list, change a field and
// call the matching exit handler, whose result tells whether the value was accepted. Preparation
// has to come before the editor is opened, since several of these rules are applied on opening.
class Vinculos : public ListaEditorTest {
protected:
    void SetUp() override {
        ListaEditorTest::SetUp();
        exec("UPDATE KARVO.CONFIG_KARVO SET APROVACAO_PAGAMENTO = 0");
    }
};

TEST_F(Vinculos, FavouredPartyOnlyAmongTheSuppliersAccounts) {
    edita("CP-1001", [&](TF_Titulo_Pagar_Detalhe& e) {
        TVinculosTitulo& v = *e.Vinculos;
        TDataSet& t = *e.MainTable;
        EXPECT_TRUE(e.PageControl1->Pages(2)->isEnabled());
        t.Edit();
        t.FieldByName("CODIGO_FAVORECIDO")->setValue(93101);
        // The exit handler looks the code up, fills the name, bank, branch and account fields from
        // it, and returns true when the code is accepted.
        EXPECT_TRUE(v.edtFavorecidoExit());
        EXPECT_EQ(t.FieldByName("RAZAO_FAVORECIDO")->AsString(), "Auto Posto Rodovia Ltda");
        EXPECT_EQ(t.FieldByName("BANCO_FAV")->AsString(), "237-Banco Bradesco S.A.");
        EXPECT_EQ(t.FieldByName("CODIGO_AGENCIA_FAV")->AsString(), "3401-7");
        EXPECT_EQ(t.FieldByName("CONTA_CORRENTE_FAV")->AsString(), "99881-2");
        EXPECT_EQ(v.lblCNPJ->Caption(), "CNPJ");

        // A supplier favoured on no account of the title's supplier.
        t.FieldByName("CODIGO_FAVORECIDO")->setValue(91001);
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Favorecido inválido, ou não ativo no Sistema!"));
        // A refused code also clears what the accepted one had filled in, so the title cannot keep
        // the former party's account.
        EXPECT_FALSE(v.edtFavorecidoExit());
        EXPECT_TRUE(t.FieldByName("RAZAO_FAVORECIDO")->IsNull());
        EXPECT_TRUE(t.FieldByName("BANCO_FAV")->IsNull());

        t.FieldByName("CODIGO_FAVORECIDO")->setValue(0);
        EXPECT_TRUE(v.edtFavorecidoExit()) << "0 does nothing";
        // The search depends on the supplier, so without one the button gives an error, and no
        // dialog is queued.
        t.FieldByName("CODIGO_FORNECEDOR")->Clear();
        expect().expect(ui::Prompt::Error, "Informe o Fornecedor!");
        v.btnFavorecidoClick();
    });
}

// Contract 2 is given to supplier 93102 and contract 3 to none. A contract without a supplier is
// accepted for this title; one that names a different supplier is refused.
TEST_F(Vinculos, ContractMustBelongToTheSupplier) {
    exec("INSERT INTO KARVO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (2, 1, 93102)");
    exec("INSERT INTO KARVO_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (3, 1, NULL)");
    edita("CT-3001", [&](TF_Titulo_Pagar_Detalhe& e) {
        TVinculosTitulo& v = *e.Vinculos;
        TDataSet& t = *e.MainTable;
        EXPECT_TRUE(e.DBEdit18->isVisibleTo(e.Panel_Cabecalho)) << "a contract title without an exchange contract";
        EXPECT_FALSE(e.dbdtDocumento->isVisibleTo(e.Panel_Cabecalho));
        t.Edit();
        for (const auto& [contrato, aceito] : std::vector<std::pair<int, bool>>{{1, true}, {3, true}, {2, false}}) {
            t.FieldByName("ID_CONTRATO")->setValue(contrato);
            if (!aceito) expect().expect(ui::Prompt::Warning, QString::fromUtf8("Este contrato não pertence a este fornecedor !"));
            EXPECT_EQ(v.DBEdit18Exit(), aceito) << contrato;
            // Verified inside the loop, so a missing or extra warning is tied to the contract that
            // caused it.
            expect().verify();
        }
    });
}

// The parameter row gives company 1 and the current database user the local company 2. NF-9004 has
// its local company emptied first, so the default has something to fill.
TEST_F(Vinculos, LocalCompanyOfCollectionFillsAndLocks) {
    exec("INSERT INTO KARVO_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL) "
         "VALUES (1, USER, 2)");
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET CODIGO_EMPRESA_LOCAL = NULL WHERE NUMERO_TITULO = 'NF-9004'");
    edita("NF-9004", [&](TF_Titulo_Pagar_Detalhe& e) {
        // The value is there as soon as the editor opens, without an explicit Edit() in the test.
        // Both the field and its search button are then disabled.
        EXPECT_EQ(e.MainTable->FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2);
        EXPECT_FALSE(e.DBEdit13->isEnabled());
        EXPECT_FALSE(e.B_Local->isEnabled());
    });
    edita("NF-9005", [&](TF_Titulo_Pagar_Detalhe& e) {
        // The parameter fills an empty field but does not replace a value: NF-9005 keeps 1 and is
        // not moved to 2.
        EXPECT_EQ(e.MainTable->FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1) << "a local company it had stays";
    });
}

TEST_F(Vinculos, ExportOrderPanelAndFreeStandingOriginLocks) {
    edita("IMP-5001", [&](TF_Titulo_Pagar_Detalhe& e) {
        TVinculosTitulo& v = *e.Vinculos;
        EXPECT_TRUE(v.pnlOrdemVenda->isVisibleTo(e.TabSheet1)) << "compensated against a receivable";
        EXPECT_EQ(v.lblOrdemVenda->Caption(), QString::fromUtf8("Exportação de cortes — lote 12"));
        QList<bool> itens;
        // isEnabledTo looks at the item's own state up to the group, so a disabled group or page
        // does not make every item look locked.
        for (int i = 0; i < 7; ++i) itens << e.RG_Origem->button(i)->isEnabledTo(e.RG_Origem);
        // Index 3 is "D" in the list of seven values, the one item left free for this title.
        EXPECT_EQ(itens, QList<bool>({false, false, false, true, false, false, false}));
    });
    edita("CP-1001", [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_FALSE(e.Vinculos->pnlOrdemVenda->isVisibleTo(e.TabSheet1));
        EXPECT_TRUE(e.Vinculos->lblOrdemVenda->Caption().isEmpty());
    });
}

// With the setting on, "C" comes in between "P" and "O". "P" stays at 4, but "L" moves from 6 to
// 7, so an index has to be looked up by value and cannot be fixed in code.
TEST_F(Vinculos, AcademicItemOnlyWithItsConfiguration) {
    abre();
    EXPECT_EQ(f->Detalhe->RG_Origem->Values(), QStringList({"M", "T", "A", "D", "P", "O", "L"}));
    fecha();
    exec("UPDATE KARVO.CONFIG_KARVO SET UTILIZA_ACADEMICO = 1");
    // Opened again because the group has to be built with the new setting.
    abre();
    TDBRadioGroup& g = *f->Detalhe->RG_Origem;
    EXPECT_EQ(g.Values(), QStringList({"M", "T", "A", "D", "P", "C", "O", "L"}));
    EXPECT_EQ(TOrigemTitulo::IndiceOrigem(g, "P"), 4);
    EXPECT_EQ(TOrigemTitulo::IndiceOrigem(g, "L"), 7);
}

// Two origin titles of 500,00 and 450,00 were converted into one of 950,00. The page is opened
// from each side in turn, and the navy row has to follow the title being edited.
TEST_F(Vinculos, ConversionPageShowsBothSidesWithTheTitleHighlighted) {
    edita("CV-4001", [&](TF_Titulo_Pagar_Detalhe& e) {
        TConversaoTitulo& c = *e.Conversao;
        EXPECT_TRUE(c.Pagina->TabVisible());
        ASSERT_EQ(c.Q_ConversaoOrigem->RecordCount(), 2);
        ASSERT_EQ(c.Q_ConversaoDestino->RecordCount(), 1);
        EXPECT_EQ(c.L_Valor->Caption(), "950,00");
        // The arguments start with row and column. Navy and bold mark the edited title's own row,
        // while the rows on the other side stay black.
        EXPECT_EQ(c.DBGrid_Destino->cellStyle(0, 0, false, false).Foreground, clNavy);
        EXPECT_TRUE(c.DBGrid_Destino->cellStyle(0, 0, false, false).Bold);
        EXPECT_EQ(c.DBGrid_Origem->cellStyle(0, 0, false, false).Foreground, clBlack);
        QStringList valores;
        for (c.Q_ConversaoOrigem->First(); !c.Q_ConversaoOrigem->Eof(); c.Q_ConversaoOrigem->Next())
            valores << c.Q_ConversaoOrigem->FieldByName("Valor")->DisplayText();
        EXPECT_EQ(valores, QStringList({"500,00", "450,00"}));
    });
    edita("CVO-9101", [&](TF_Titulo_Pagar_Detalhe& e) {
        TConversaoTitulo& c = *e.Conversao;
        EXPECT_TRUE(c.Pagina->TabVisible()) << "a converted title shows the conversion too";
        EXPECT_EQ(c.DBGrid_Origem->cellStyle(0, 0, false, false).Foreground, clNavy) << "its own row";
        // The second origin title belongs to the same conversion but is not the one being edited,
        // so it stays black.
        EXPECT_EQ(c.DBGrid_Origem->cellStyle(1, 0, false, false).Foreground, clBlack);
    });
    // A title outside any conversion does not show the page.
    edita("CP-1001", [&](TF_Titulo_Pagar_Detalhe& e) { EXPECT_FALSE(e.Conversao->Pagina->TabVisible()); });
}

}  // namespace
}  // namespace titulos_test
