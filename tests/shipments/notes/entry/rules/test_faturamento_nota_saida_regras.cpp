// The rules of typing a shipment's note on the demo plant: the item editor's
// rounding against the database's, the totals, the blocked client, the
// weighings, the items' fill and the tax, title and weight routines.
#include "shipments/notes/entry/rules/faturamento_nota_saida_regras.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

namespace {

using namespace shipments;

// Finds a column by name, ignoring case, so the tests do not depend on the order of the columns in
// the query. It gives -1 for an unknown name, and callers pass the result straight to value(), so
// the name must be in the query.
int coluna(hostdb::Statement& q, const char* nome) {
    for (int i = 0; i < q.columnCount(); ++i)
        if (q.column(i).name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Wraps the reading of a note's totals and net weight for the tests below; totais reads the stored
// note again on each call, so SQL run between two calls shows in the second.
class NotaSaidaDigitacao : public karvo_test::DemoTest {
protected:
    TotaisNota totais(int nota, bool frig, const QString& metodo = "METODO_A") {
        EntradaTotais e;
        e.nota = nota;
        e.frigOuSoap = frig;
        e.calculoFaturamento = metodo;
        // The freight is taken from the note itself, while the category is fixed at 7601. That is
        // the row a later test updates to switch the fixed freight on.
        e.frete = scalar("SELECT FRETE FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}}).toDouble();
        e.categoria = 7601;
        return CalculaTotais(*session, e);
    }
    double peso(int nota) {
        return scalar("SELECT PESO_LIQUIDO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}})
            .toDouble();
    }
};

// The editor rounds halves to even, the database away from zero.
TEST(TotalItemEditor, RoundsHalvesToEvenUnlikeTheDatabase) {
    struct Caso {
        double base, preco, desconto, total;
    };
    // 0.125 goes down to 0.12 and 0.135 up to 0.14, each to the even digit; 3 x 0.335 = 1.005
    // gives 1.00. The discount is a percentage: 10 x 12.50 = 125 less 10% is 112.50, and 7 x 1.99
    // = 13.93 less 15% is 11.8405, so 11.84.
    for (const Caso& c : {Caso{1, 0.125, 0, 0.12}, Caso{1, 0.135, 0, 0.14}, Caso{3, 0.335, 0, 1.00},
                          Caso{10, 12.50, 10, 112.50}, Caso{2.5, 0.05, 0, 0.12}, Caso{7, 1.99, 15, 11.84}})
        EXPECT_DOUBLE_EQ(TotalItemEditor(c.base, c.preco, c.desconto), c.total) << c.base << " x " << c.preco;
    // With 4 pieces weighing 100, the base is the weight only when both hold: the item is FRIG and
    // its unit is "P". If either is missing, the 4 pieces are the base.
    EXPECT_DOUBLE_EQ(BaseItemEditor(true, "P", 4, 100), 100) << "a FRIG item by weight";
    EXPECT_DOUBLE_EQ(BaseItemEditor(true, "U", 4, 100), 4);
    EXPECT_DOUBLE_EQ(BaseItemEditor(false, "P", 4, 100), 4);
}

TEST_F(NotaSaidaDigitacao, TheDatabaseRoundsHalvesAwayFromZero) {
    // Pins down the database's own rounding first, so that a difference in the items' query below
    // can be put down to the query.
    EXPECT_DOUBLE_EQ(scalar("SELECT ROUND(0.125, 2) FROM DUAL").toDouble(), 0.13);
    // An item of 1 x 0,125 shows 0,13 in the items' query.
    exec("UPDATE KARVO_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 1, VALOR_UNITARIO = 0.125, DESCONTO = 0 "
         "WHERE ID_ITEM_SAIDA_PRODUTO = 1320111");
    auto q = session->prepare(SqlItensNota(false));
    q->bind("SEQUENCIAL_NOTA_SAIDA", 132011);
    q->execute();
    // Only the first row is read, so the query must return the changed item 1320111 first.
    ASSERT_TRUE(q->next());
    EXPECT_DOUBLE_EQ(q->value(coluna(*q, "VALOR_TOTAL")).toDouble(), 0.13);
}

TEST_F(NotaSaidaDigitacao, TheItemsShowTheirTotalsAndTheWeighingsAsQuantity) {
    auto q = session->prepare(SqlItensNota(false));
    q->bind("SEQUENCIAL_NOTA_SAIDA", 132011);
    q->execute();
    QList<QList<double>> linhas;
    while (q->next())
        linhas.append({q->value(coluna(*q, "QUANTIDADE")).toDouble(), q->value(coluna(*q, "VALOR_TOTAL")).toDouble(),
                       q->value(coluna(*q, "QTDE_PESAGENS")).toDouble()});
    // The first item is 10 x 12.50 less 10% = 112.50 without weighings; the second is 10 x 20 =
    // 200.00 with two. The lists are compared exactly, which works because these values have exact
    // binary forms.
    EXPECT_EQ(linhas, (QList<QList<double>>{{10, 112.50, 0}, {10, 200.00, 2}}));
}

TEST_F(NotaSaidaDigitacao, TheStandardNoteReads325AndTheFrigNoteIgnoresTheSpecialDiscount) {
    // The products are already net of the item discount: 112.50 + 200.00 = 312.50. From there
    // 312.50 - 17.50 + 30.00 of freight = 325.00.
    const TotaisNota t = totais(132011, false);
    EXPECT_DOUBLE_EQ(t.produtos, 312.50);
    EXPECT_DOUBLE_EQ(t.descontos, 17.50) << "PR 12,50 and ES 5,00";
    EXPECT_DOUBLE_EQ(t.frete, 30.00);
    EXPECT_DOUBLE_EQ(t.total, 325.00);
    EXPECT_DOUBLE_EQ(t.volumes, 20) << "the weighed item counts its weighings";
    const TotaisNota f = totais(132021, true);
    EXPECT_DOUBLE_EQ(f.produtos, 1500.00) << "a KG product's weight times the price";
    EXPECT_DOUBLE_EQ(f.descontos, 50.00);
    EXPECT_DOUBLE_EQ(f.frete, 0) << "the category's freight is not fixed";
    EXPECT_DOUBLE_EQ(f.total, 1450.00);
    // The same note is totalled again after the category is switched to fixed freight and a
    // substitution tax line is added: 1450.00 + 80 + 12.34 = 1542.34. Before this the freight
    // counted as 0.
    exec("UPDATE KARVO_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 7601");
    exec("INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
         "CODIGO_TIPO_TRIBUTACAO, IMPOSTO_DEBITADO) VALUES (91, 132021, 1, 5, 12.34)");
    EXPECT_DOUBLE_EQ(totais(132021, true).total, 1450.00 + 80 + 12.34) << "fixed freight and the substitution";
}

TEST_F(NotaSaidaDigitacao, MetodoDLeavesTheFreightOutAndAddsTheIpi) {
    exec("INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
         "CODIGO_TIPO_TRIBUTACAO, IMPOSTO_DEBITADO) VALUES (92, 132011, 2, 1, 7.00)");
    EXPECT_DOUBLE_EQ(totais(132011, false).total, 325.00) << "the IPI counts only under METODO_D";
    // The same note with the same tax line, only the method differs. The 30.00 of freight is
    // dropped and the 7.00 of IPI comes in: 312.50 - 17.50 + 7.00 = 302.00.
    const TotaisNota d = totais(132011, false, "METODO_D");
    EXPECT_DOUBLE_EQ(d.frete, 0);
    EXPECT_DOUBLE_EQ(d.ipi, 7.00);
    EXPECT_DOUBLE_EQ(d.total, 312.50 - 17.50 + 7.00);
}

// Equal totals with and without weighings are both counted.
TEST_F(NotaSaidaDigitacao, ItemsWithAndWithoutWeighingsOfEqualTotalsBothCount) {
    // The new item has no weighings and totals 10 x 20 = 200.00, the same as the weighed one.
    // Joining the two kinds with duplicates removed would merge them and lose 200.00.
    exec("INSERT INTO KARVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO) VALUES (1320113, 132011, 13201, 10, 0, 20, 'U', 0)");
    EXPECT_DOUBLE_EQ(totais(132011, false).produtos, 312.50 + 200.00);
}

TEST_F(NotaSaidaDigitacao, TheLatestEntryDecidesABlockAndTheHigherIdATie) {
    EXPECT_TRUE(ClienteBloqueado(*session, 13201)) << "L and B share the latest day; B has the higher id";
    EXPECT_FALSE(ClienteBloqueado(*session, 13202)) << "B and L share the latest day; L has the higher id";
    EXPECT_FALSE(ClienteBloqueado(*session, 7601)) << "no entries";
    // Today's 'L' has an id below those of the entries that blocked the client, so it wins by its
    // date alone; the id decides only between entries of the same day.
    exec("INSERT INTO KARVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
         "VALUES (13000, 13201, TRUNC(SYSDATE), 'L')");
    EXPECT_FALSE(ClienteBloqueado(*session, 13201)) << "a later day beats a higher id";
    // The look-up of clients leaves the blocked one out.
    const QString sql = SqlPesquisaClientes(13201, true);
    // The text is built once and prepared twice. Blocks are judged when the query runs, so the
    // same text lists 13201 now and leaves it out after the DELETE.
    auto q = session->prepare(sql);
    q->execute();
    QStringList codigos;
    while (q->next()) codigos << q->value(2).toString();
    // The codes are sorted as text, so "7601" comes after "13202" in the expected lists.
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{"13201", "13202", "7601"}));
    exec("DELETE FROM KARVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE ID_HISTORICO_BLOQUEIO = 13000");
    q = session->prepare(sql);
    q->execute();
    codigos.clear();
    while (q->next()) codigos << q->value(2).toString();
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{"13202", "7601"}));
}

TEST_F(NotaSaidaDigitacao, LookUpsTakeOnlyWholeNumbers) {
    // These look-ups write the code into the SQL text, so it must be a whole number from end to
    // end. A leading number with more text after it is refused, and so is 1.5, which is not
    // rounded.
    for (const QVariant& ruim : {QVariant("1 OR 1=1"), QVariant("7601) UNION SELECT USERNAME"), QVariant(1.5)})
        EXPECT_THROW(SqlPesquisaClientes(ruim, true), RecusaNotaRomaneio) << ruim.toString().toStdString();
    EXPECT_THROW(SqlPesquisaPedidos("13201; DROP"), RecusaNotaRomaneio);
    EXPECT_THROW(CodigoInteiro("12a"), RecusaNotaRomaneio);
    EXPECT_TRUE(SqlPesquisaPedidos(" 13201 ").contains("= 13201"));
    EXPECT_EQ(CodigoInteiro(" 42 ").toLongLong(), 42);
    // An empty code is not an error: it gives null, while "12a" above throws.
    EXPECT_TRUE(CodigoInteiro("").isNull());
}

TEST(VerificaPesagens, ComparesTheFormattedTexts) {
    struct Caso {
        bool unidade;
        int pesagens;
        double soma, quantidade;
        const char* mensagem;
    };
    // Both sides are compared as text with three decimals, so 10.0004 reads "10,000" and passes.
    // For items counted in units the number of weighings is compared and their sum ignored: 2
    // weighings of 7.0 match a quantity of 2. With no weighings there is nothing to compare, even
    // for a quantity of 5.
    for (const Caso& c : {
             Caso{false, 2, 10.0, 10, ""},
             Caso{false, 2, 10.0004, 10, ""},
             Caso{false, 2, 9.5, 10, "O total de pesagens ( 9,500 ), não confere com a quantidade do item ( 10,000 ) !"},
             Caso{false, 3, 1234.5, 1234.5, ""},
             Caso{true, 2, 7.0, 2, ""},
             Caso{true, 3, 7.0, 2, "O total de pesagens ( 3 ), não confere com a quantidade do item ( 2 ) !"},
             Caso{true, 0, 0, 5, ""},
         })
        EXPECT_EQ(VerificaPesagens(c.unidade, c.pesagens, c.soma, c.quantidade), QString::fromUtf8(c.mensagem))
            << c.pesagens << " " << c.soma;
}

TEST_F(NotaSaidaDigitacao, ASavedItemTakesThePriceTableAndTheIcmsGroup) {
    // PreparaItem works in place: from the product code, category and client it fills in the
    // product's id, the table price and the three tax values, all of which start out blank.
    ItemAntesGravar i;
    i.codigoProduto = "13201";
    i.categoria = 7601;
    i.cliente = 7601;
    PreparaItem(*session, i);
    EXPECT_EQ(i.sequencialProduto.toInt(), 13201);
    EXPECT_DOUBLE_EQ(i.valorPauta.toDouble(), 11.00);
    EXPECT_EQ(i.natureza.toInt(), 5101);
    EXPECT_DOUBLE_EQ(i.aliquota.toDouble(), 12);
    EXPECT_DOUBLE_EQ(i.reducao.toDouble(), 0);
    // Without a group item for the product: refused; with all three typed the group is not needed.
    ItemAntesGravar sem;
    sem.codigoProduto = "13203";
    sem.categoria = 7601;
    sem.cliente = 7601;
    try {
        PreparaItem(*session, sem);
        ADD_FAILURE() << "no refusal";
    } catch (const RecusaNotaRomaneio& r) {
        EXPECT_EQ(r.mensagem, "Grupo Icms não encontrado para o produto!");
    }
    // With these three typed, the missing group no longer matters. A reduction of 0 counts as
    // typed, so blank and zero must be kept apart. The typed price of 3.5 is also kept.
    sem.natureza = 5102;
    sem.aliquota = 7;
    sem.reducao = 0;
    sem.valorPauta = 3.5;
    PreparaItem(*session, sem);
    EXPECT_EQ(sem.natureza.toInt(), 5102);
    EXPECT_DOUBLE_EQ(sem.valorPauta.toDouble(), 3.5);
    // The copy keeps the tax values already filled for i, so only the price, cleared below, is
    // looked up again. A product without a table price gets 0 and is not refused.
    ItemAntesGravar outro = i;
    outro.codigoProduto = "13202";
    outro.valorPauta = QVariant();
    PreparaItem(*session, outro);
    EXPECT_DOUBLE_EQ(outro.valorPauta.toDouble(), 0) << "no price in the table";
}

TEST_F(NotaSaidaDigitacao, TheTaxLinesComeFromTheItemsAllOrNothing) {
    // Gives one item an IPI of its own, so that two kinds of tax line have to come out.
    exec("UPDATE KARVO_VEN.ITEM_SAIDA_PRODUTO SET VALOR_IPI_NFE = 4.00, BASE_CALCULO_IPI = 40, ALIQUOTA_IPI_NFE = 10 "
         "WHERE ID_ITEM_SAIDA_PRODUTO = 1320111");
    karvo_test::FaultHarness h(*session, {"KARVO_FIS.TRIBUTACAO_SAIDA"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        auto q = session->prepare("SELECT CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO "
                                  "FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 132011 ORDER BY 1");
        q->execute();
        QStringList linhas;
        while (q->next())
            linhas << QString("%1/%2 %3 %4 %5")
                          .arg(q->value(0).toInt())
                          .arg(q->value(1).toInt())
                          .arg(q->value(2).toDouble())
                          .arg(q->value(3).toDouble())
                          .arg(q->value(4).toDouble());
        // The first line sums the items: 312.5 at 12% = 37.5. The second takes the IPI typed on
        // the single item: 40 at 10% = 4. Ordering by tax type keeps the comparison stable.
        EXPECT_EQ(linhas, (QStringList{"1/1 312.5 12 37.5", "2/1 40 10 4"}));
    };
    h.run([&] {
        // GeraTributacao runs inside the caller's transaction, so the test begins and commits it
        // here. On a failure it rolls back and throws again: without the rollback partial lines
        // could stay, and without the throw the harness would not see the failure.
        session->begin();
        try {
            GeraTributacao(*session, 132011);
            session->commit();
        } catch (...) {
            session->rollback();
            throw;
        }
    });
}

TEST_F(NotaSaidaDigitacao, AWeighingChangedFrom10To12RaisesTheNetWeightBy2) {
    const double antes = peso(132011);
    // The routine takes the difference, new weight minus old, and adds it to the stored net
    // weight. Passing the new weight itself would add 12 where 2 is right.
    AjustaPesoLiquido(*session, 132011, 12.0 - 10.0);
    EXPECT_DOUBLE_EQ(peso(132011), antes + 2);
    AjustaPesoLiquido(*session, 132011, -4.75);
    EXPECT_DOUBLE_EQ(peso(132011), antes + 2 - 4.75) << "a deleted weighing takes its weight off";
}

TEST_F(NotaSaidaDigitacao, TheWeightsOfMetodoBComeFromTheItems) {
    CalculaPesoB(*session, 132011);
    // The two items give 10 x 1.05 = 10.5 and 10, so 20.5 in all. The gross weight below comes out
    // the same.
    EXPECT_DOUBLE_EQ(peso(132011), 10 * 1.05 + 10);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT PESO_BRUTO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 132011").toDouble(), 20.5);
}

TEST_F(NotaSaidaDigitacao, TitleGenerationChecksItsBoxesInOrder) {
    struct Caso {
        QVariant agente, cobranca;
        const char* condicao;
        const char* mensagem;
        CampoTitulo campo;
    };
    // The first blank box decides the message. In the second case all three are blank and only the
    // agent is reported; an agent of 0 counts as blank, as do the conditions "0" and " ". "999" is
    // filled in but unknown, which has its own message. The refusal also names the box in campo.
    for (const Caso& c : {Caso{{}, 1, "306090", "Agente de Vendas deve ser informado!", CampoTitulo::Agente},
                          Caso{0, {}, "0", "Agente de Vendas deve ser informado!", CampoTitulo::Agente},
                          Caso{13201, {}, "306090", "Espécie de cobrança deve ser informada!", CampoTitulo::Cobranca},
                          Caso{13201, 1, "0", "Condição de Pagamento deve ser informada!", CampoTitulo::Condicao},
                          Caso{13201, 1, " ", "Condição de Pagamento deve ser informada!", CampoTitulo::Condicao},
                          Caso{13201, 1, "999", "Condição de Pagamento não cadastrada!", CampoTitulo::Condicao}}) {
        try {
            VerificaGeracaoTitulos(*session, c.agente, c.cobranca, c.condicao);
            ADD_FAILURE() << c.mensagem;
        } catch (const RecusaTitulo& r) {
            EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(r.campo, c.campo);
        }
    }
    // When every check passes, the typed "306090" is turned into the id of its payment condition,
    // the value that GeraTitulos takes as its last argument.
    EXPECT_EQ(VerificaGeracaoTitulos(*session, 13201, 1, "306090").toInt(), 7601);
}

TEST_F(NotaSaidaDigitacao, TitlesSplitTheTotalWithTheRestOnTheLastAllOrNothing) {
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_RECEBER", "KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        // Subtracting two dates in Oracle gives days, so the third column is the term of each
        // title. The join also proves that every title is linked to its note and order.
        auto q = session->prepare(
            "SELECT T.NUMERO_TITULO, T.VALOR, T.DATA_VENCIMENTO - T.DATA_EMISSAO, T.CODIGO_REPRESENTANTE, "
            "T.ID_ESPECIE_COBRANCA, T.SEQUENCIAL_ESPECIE_TITULO, R.SEQUENCIAL_PEDIDO FROM KARVO_FIN.TITULO_RECEBER T "
            "JOIN KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
            "WHERE R.SEQUENCIAL_NOTA_SAIDA = 132011 ORDER BY 1");
        q->execute();
        QStringList t;
        while (q->next())
            t << QString("%1 %2 %3 %4/%5/%6 %7")
                     .arg(q->value(0).toString())
                     .arg(q->value(1).toDouble())
                     .arg(q->value(2).toInt())
                     .arg(q->value(3).toInt())
                     .arg(q->value(4).toInt())
                     .arg(q->value(5).toInt())
                     .arg(q->value(6).toInt());
        // 325.00 / 3 rounds to 108.33. Two titles take that, and the last takes 325.00 - 216.66 =
        // 108.34, so the sum is exact. The terms are 30, 60 and 90 days.
        EXPECT_EQ(t, (QStringList{"1320/1 108.33 30 13201/1/1 13201", "1320/2 108.33 60 13201/1/1 13201",
                                  "1320/3 108.34 90 13201/1/1 13201"}));
    };
    // Unlike the tax lines, the titles are generated without a transaction opened by the test.
    h.run([&] { GeraTitulos(*session, 132011, 13201, 1, 7601); });
}

// The screen disables generation once titles exist; a second session that
// generated meanwhile is refused by the routine.
TEST_F(NotaSaidaDigitacao, ASecondSessionCannotGenerateTheTitlesTwice) {
    auto outra = session->openSibling();
    GeraTitulos(*outra, 132011, 13201, 1, 7601);
    try {
        // Another payment condition is passed on purpose: the refusal depends on the note already
        // having titles, not on the two requests being alike.
        GeraTitulos(*session, 132011, 13201, 1, 1);
        ADD_FAILURE() << "generated twice";
    } catch (const hostdb::Error& e) {
        // This refusal comes from the database as a hostdb::Error and not as a RecusaTitulo, so it
        // is recognised by its ORA code and not by its wording.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("ORA-20003")) << e.what();
    }
    // Read through the refused session, which sees only what the other one has committed: its
    // three titles, still adding up to 325.00, and nothing from the second attempt.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 132011"), 3);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(T.VALOR) FROM KARVO_FIN.TITULO_RECEBER T JOIN KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                            "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = 132011")
                         .toDouble(),
                     325.00);
}

}  // namespace
