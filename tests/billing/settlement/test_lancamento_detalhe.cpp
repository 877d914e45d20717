// The posting behind the settlement header: a settlement saved from the item
// dialog on a demo order becomes its entry note, and the header lists it
// with the note.
#include "tests/billing/detalhe_fixture.h"

namespace billing_test {
namespace {

class LancamentoDetalhe : public DetalheTest {};

TEST_F(LancamentoDetalhe, ASettlementSavedFromTheItemDialogIsListedWithItsNote) {
    TF_FaturamentoDetalhe& d = abreDetalhe(QStringLiteral("Fazenda Santa Luzia"));
    ASSERT_TRUE(d.Q_Acerto->IsEmpty());
    const QVariant ordem = d.OrdemCompra();
    const QVariant lote = scalar("SELECT MIN(ID_LOTE_ABATE) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :o",
                                 {{"o", ordem}});
    exec(
        "INSERT INTO KARVO_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS, TIPO) "
        "VALUES (1, 'À vista', 0, 'VI')");
    exec(
        "INSERT INTO KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO, "
        "CODIGO_FORMA_PAGAMENTO, PORCENTAGEM) VALUES (1, :o, 1, 100)",
        {{"o", ordem}});

    // The rancher as a supplier, whom the note names.
    exec("INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) "
         "SELECT 91003, ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1003");

    // The item dialog's new settlement with its first lot, valued.
    d.situacao_acerto = QStringLiteral("N");
    d.Q_Acerto->Insert();
    d.Q_Acerto->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(d.PropriedadeRural());
    d.Q_Acerto->FieldByName("CODIGO_ENTIDADE")->setValue(1003);
    d.Q_Acerto->FieldByName("VALOR_BRUTO")->setValue(12000);
    d.Q_Acerto->FieldByName("VALOR_FUNRURAL")->setValue(180);
    d.Q_Acerto->FieldByName("VALOR_LIQUIDO")->setValue(11820);
    d.Q_Acerto->FieldByName("ALIQUOTA_FUNRURAL")->setValue(1.5);
    const QVariant acerto = d.Q_Acerto->FieldByName("ID_ACERTO")->Value();
    d.NumeroLote = lote.toDouble();
    d.gerando_acerto = true;
    TF_ItemFaturamentoDetalhe* item = d.itemDialogo();
    item->MainTable = d.Q_Acerto;
    item->Grava();

    const double nota =
        scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", {{"a", acerto}}).toDouble();
    ASSERT_GT(nota, 0);
    EXPECT_EQ(d.situacao_acerto, "A");
    EXPECT_GT(
        scalar("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}})
            .toInt(),
        0);
    EXPECT_EQ(scalar("SELECT SUM(VALOR) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :a", {{"a", acerto}})
                  .toDouble(),
              11820);
    // The list stands on the settlement again and shows its note.
    ASSERT_EQ(d.Q_Acerto->FieldByName("ID_ACERTO")->Value().toDouble(), acerto.toDouble());
    EXPECT_EQ(
        d.Q_Acerto->FieldByName("NOTA_ENTRADA")->AsString(),
        scalar("SELECT NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}})
            .toString());
    EXPECT_FALSE(d.Q_Acerto->UpdatesPending());
}

}  // namespace
}  // namespace billing_test
