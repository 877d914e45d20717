// The road through the screens on a new demo database, walked by scripts as
// a user would: a new order with its item; a slaughtered lot released for
// billing on the order detail,
// the order then in the billing list, a new settlement taking that lot and
// posting its entry note (under the fault harness), its payment lines, and
// the note in the entry-note editor. Every prompt on the way must be the one
// the script answers, and the figures shown are the demo's.
#include "tests/support/fault_harness.h"
#include "tests/host/road_fixture.h"

#include <gtest/gtest.h>

namespace {

class Road : public karvo_test::RoadTest {
protected:
    // The demo's order of "Faturamento ainda não liberado." (slaughtered, not
    // yet billable; 19 heads at 21.15 an arroba) with its lot closed on the
    // slaughter floor (the scale's program: another clerk) and released by
    // the buyer on the order detail's lots page; its number.
    QString liberaLote() {
        const int ordem = scalar(
                              "SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                              "WHERE OBSERVACAO = 'Faturamento ainda não liberado.'")
                              .toInt();
        EXPECT_GT(ordem, 0);
        const QString oc = QString::number(ordem);

        const QString liberacao = walk(
            "TF_OrdemCompra",
            "sql \"UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = SYSDATE, "
            "USUARIO_ENCERRAMENTO = 'ABATE' WHERE ID_ORDEM_COMPRA_GADO = " +
                oc +
                "\"\n"
                "locate DBGrid1 \"Número Ordem Compra\" " +
                oc +
                "\n"
                "click B_Altera\n"
                "modal TF_OrdemCompraDetalhe\n"
                "  show DBEditValorTotal\n"
                "  tab PageControl2 \"Lotes Abate\"\n"
                "  select DBGridLotes 1\n"
                "  show b_LiberaFaturamento\n"
                "  answer question \"Deseja liberar a ordem de compra para o faturamento?\" Yes\n"
                "  click b_LiberaFaturamento\n"
                "  show DBGridLotes\n"
                "close\n"
                "close\n");
        inOrder(liberacao, {"(1 row(s))\n", "modal TF_OrdemCompraDetalhe", "113.723,55\n", "Liberação\n",
                            "question \"Deseja liberar a ordem de compra para o faturamento?\" -> Yes\n",
                            "\tFazenda Água Limpa\t19\t19\tABATIDO\t16/12/2026 10:00:00\t"});
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE DATA_LIBERACAO_FAT IS NOT NULL "
                         "AND ID_ORDEM_COMPRA_GADO = " +
                         oc)
                      .toInt(),
                  1)
            << "the order is released with its lot";

        return oc;
    }
    // The billing list on the order, "&Detalhe", "Novo Acerto": the item
    // dialog opens on the order's only candidate lot, values it from the
    // lot's price rows (5,350.1 kg at 21.15, Funrural 1.5 %) and posts the
    // settlement into its entry note, with the order's two payment forms as
    // its lines. "Novo Acerto" is line 4.
    static QString novoAcerto(const QString& oc) {
        return "locate DBGrid1 \"Número Ordem Compra\" " + oc +
               "\n"
               "click B_Altera\n"
               "modal TF_FaturamentoDetalhe\n"
               "  click SpeedButton4\n"
               "  modal TF_ItemFaturamentoDetalhe\n";
    }

    hostdb::clock::Fixed clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
};

TEST_F(Road, FromTheLotsReleaseToTheEntryNoteOfItsSettlement) {
    // A new order of the demo's rancher on his ranch: ten oxen of 300 kg at
    // 21.15 an arroba, saved from the order detail.
    const QString nova = walk("TF_OrdemCompra",
                              "click B_Novo\n"
                              "modal TF_OrdemCompraDetalhe\n"
                              "  type DBEditAssessor 2002\n"
                              "  show DBEditNomeAssessor\n"
                              "  type DBEditPecuarista 1005\n"
                              "  show DBEditNomePecuarista\n"
                              "  type DBEditPropriedade 6\n"
                              "  click SpeedButton6\n"
                              "  modal TF_OrdemCompraItens\n"
                              "    type DBEdit5 10\n"
                              "    type DBEdit1 1\n"
                              "    type DBEdit2 10\n"
                              "    type DBEdit3 300\n"
                              "    type DBEditValorUnitario 21,15\n"
                              "    show rdgFormaPagamento\n"
                              "    click B_Grava\n"
                              "  close\n"
                              "  show DBEditValorTotal\n"
                              "  click B_Grava\n"
                              "close\n"
                              "close\n");
    inOrder(nova, {"modal TF_OrdemCompraDetalhe", "Ana Paula Rezende\n", "Sebastião Ferreira Campos\n",
                   "modal TF_OrdemCompraItens", "A vista\n", "63.450,00\n"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO O, KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I "
                     "WHERE I.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND O.SITUACAO = 'PE' "
                     "AND O.ID_PROPRIEDADE_RURAL = 6 AND I.QUANTIDADE = 10 AND I.PESO_MEDIO = 300 "
                     "AND I.VALOR_ARROBA = 21.15 AND O.OBSERVACAO IS NULL")
                  .toInt(),
              1);

    const QString oc = liberaLote();
    const QString abre = novoAcerto(oc);

    // The new settlement to its save: the lot, the values, a payment line
    // opened and kept, "Grava"; the header lists the settlement.
    const QString acerto = walk("TF_FaturamentoEntrada", abre +
                                                             "    show DBGrid_Lotes\n"
                                                             "    show DBEdit_CustoTotal\n"
                                                             "    show DBEdit_Funrural\n"
                                                             "    show DBEdit_TotalPagar\n"
                                                             "    show DBGrid_Pagamento\n"
                                                             "    select DBGrid_Pagamento 1\n"
                                                             "    click B_AlteraPagamento\n"
                                                             "    modal TF_DetalheAcertoFormaPagamento\n"
                                                             "      show DBEdit1\n"
                                                             "      show DBEdit3\n"
                                                             "      show DBEdit4\n"
                                                             "      click B_Grava\n"
                                                             "    close\n"
                                                             "    click B_Grava\n"
                                                             "  close\n"
                                                             "  show DBGrid1\n"
                                                             "close\n"
                                                             "close\n");
    inOrder(acerto, {"modal TF_FaturamentoDetalhe", "modal TF_ItemFaturamentoDetalhe",
                     "Lote\tData Abate\tEspécie(s)\tQuantidade\n", "\tBoi\t19\n", "R$ 113.154,62\n", "R$ 1.697,32\n",
                     "R$ 111.457,30\n", "30 dias\tDuplicata\t50,00\t15/01/2027\t55.728,65\t",
                     "60 dias\tDuplicata\t50,00\t14/02/2027\t55.728,65\t", "modal TF_DetalheAcertoFormaPagamento",
                     "30\n50,00\n55.728,65\n", "Sebastião Ferreira Campos\t\tR$ 111.457,30\n"});
    const QVariant nota = scalar(
        "SELECT N.NOTA_ENTRADA FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_ENTRADA N WHERE "
        "A.ID_ORDEM_COMPRA_GADO = " +
        oc + " AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA");
    ASSERT_FALSE(nota.isNull());
    // The rows hold what the screens showed.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_ENTRADA N WHERE "
                     "A.ID_ORDEM_COMPRA_GADO = " +
                     oc +
                     " AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND A.VALOR_FUNRURAL = 1697.32 "
                     "AND A.VALOR_LIQUIDO = 111457.3 AND N.VALOR_TOTAL = 111457.3 AND A.SITUACAO_ACERTO = 'C'")
                  .toInt(),
              1);
    EXPECT_EQ(scalar("SELECT SUM(VALOR) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO P, KARVO_PEC.ACERTO A WHERE "
                     "P.ID_ACERTO = A.ID_ACERTO AND A.ID_ORDEM_COMPRA_GADO = " +
                     oc)
                  .toDouble(),
              111457.3);

    // The entry note the settlement made, in the list of automatic notes and its editor.
    const QString n = nota.toString();
    const QString editor = walk("TF_NotaEntrada",
                                "click RadioButton2\n"
                                "locate DBGrid1 NOTA_ENTRADA " +
                                    n +
                                    "\n"
                                    "click B_Altera\n"
                                    "modal TF_NotaEntradaDetalhe\n"
                                    "  show DBGrid2\n"
                                    "  show DBEdit25\n"
                                    "  show DBEdit1\n"
                                    "  show DBEdit_ValorTotal\n"
                                    "  tab PageControl1 Itens\n"
                                    "  show DBGrid1\n"
                                    "  tab PageControl1 Acerto\n"
                                    "  show DBGrid6\n"
                                    "close\n"
                                    "close\n");
    inOrder(editor, {"modal TF_NotaEntradaDetalhe", n + "\n", "91005\n", "111.457,30\n",
                     "Boi\t\t19\tCB\t5.955,51\t113.154,62\t",
                     "Sebastião Ferreira Campos\t13.456.789-0\t111.457,30\t" + n + "\n"});

    // Each payment line has its payable title on the note, of the line's
    // value and due date; the note lists them as its due dates.
    const QString linhas = "FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO P, KARVO_PEC.ACERTO A, KARVO_FIN.TITULO_PAGAR T "
                           "WHERE P.ID_ACERTO = A.ID_ACERTO AND A.ID_ORDEM_COMPRA_GADO = " +
                           oc + " AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR ";
    EXPECT_EQ(scalar("SELECT COUNT(*) " + linhas +
                     "AND T.VALOR = P.VALOR AND T.DATA_VENCIMENTO = P.DATA AND T.SEQUENCIAL_NOTA_ENTRADA = "
                     "A.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_FORNECEDOR = 91005 AND T.ORIGEM = 'M' "
                     "AND T.DATA_BAIXA IS NULL")
                  .toInt(),
              2);
    EXPECT_EQ(scalar("SELECT SUM(T.VALOR) " + linhas).toDouble(), 111457.3);
    inOrder(editor, {"Vencimento\tNúmero\tValor\n", "15/01/2027\t" + n + "/01\t55.728,65\n",
                     "14/02/2027\t" + n + "/02\t55.728,65\n"});

    // The first title in the payables' list and its editor.
    const QString titulo = scalar("SELECT MIN(T.SEQUENCIAL_TITULO_PAGAR) " + linhas).toString();
    const QString pagar = walk("TF_Titulo_Pagar",
                               "locate DBGrid1 SEQUENCIAL_TITULO_PAGAR " + titulo +
                                   "\n"
                                   "click B_Altera\n"
                                   "modal TF_Titulo_Pagar_Detalhe\n"
                                   "  show DBEdit1\n"
                                   "  show DBEdit2\n"
                                   "  show RG_Origem\n"
                                   "  show DBDateEdit1\n"
                                   "  show DBDateEdit3\n"
                                   "  show DBEdit7\n"
                                   "close\n"
                                   "close\n");
    inOrder(pagar, {"modal TF_Titulo_Pagar_Detalhe", n + "/01\n", "91005\n", "Notas de Entradas\n", "16/12/2026\n",
                    "15/01/2027\n", "55.728,65\n"});
}

// The new settlement's row is written before its lot is valued and posted
// (its producer notes hang on it): a failure anywhere in "Novo Acerto" leaves
// no settlement, or the whole one with its note, lines, titles and lot.
TEST_F(Road, TheNewSettlementsPostingIsWholeOrNothing) {
    const QString oc = liberaLote();
    const QString abre = novoAcerto(oc);
    const int lancamento = 4;  // the line of "Novo Acerto"
    karvo_test::FaultHarness h(*session,
                               {"KARVO_PEC.ACERTO", "KARVO_PEC.ACERTO_LOTE", "KARVO_PEC.ACERTO_FORMA_PAGAMENTO",
                                "KARVO_PEC.ACERTO_NOTA_FISCAL", "KARVO_MAT.NOTA_ENTRADA", "KARVO_PEC.ITEM_ESPECIE_NOTA",
                                "KARVO_MAT.TRIBUTACAO_ENTRADA", "KARVO_MAT.VENCIMENTOS_NOTA", "KARVO_PEC.LOTE_ABATE",
                                "KARVO_FIN.TITULO_PAGAR", "KARVO_PEC.NOTA_FISCAL_PRODUTOR"});
    h.armLater = true;
    h.onwards = false;
    // Some 220 fault points, each run a walk of about a third of a second:
    // every 11th point, the first ones among them, fails.
    h.sample = [](int n) { return n % 11 == 1; };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_ENTRADA N WHERE "
                         "A.ID_ORDEM_COMPRA_GADO = " +
                         oc +
                         " AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND A.VALOR_BRUTO = 111457.3 "
                         "AND A.VALOR_LIQUIDO = 111457.3 AND N.VALOR_TOTAL = 111457.3")
                      .toInt(),
                  1);
    };
    const int pontos = h.run([&] {
        QString err;
        const host::Script script = host::parseScript(abre + "  close\nclose\nclose\n");
        if (run("TF_FaturamentoEntrada", script, err,
                [&](const host::ScriptCommand& c, const std::function<void()>& act) {
                    if (c.line == lancamento) h.arm();
                    act();
                    if (c.line == lancamento) h.disarm();
                }) != 0)
            throw std::runtime_error(err.toStdString());
    });
    EXPECT_GT(pontos, 10);
}

}  // namespace
