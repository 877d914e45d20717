// The item of a manual outgoing note: its stock location, its assets, the
// taxes a complement copies, the ISS of a service note, and the export links
// (the tab by configuration and category, the quantity check, the look-ups
// of entry notes and batch remittances and their key exits).
#include "tests/invoices/item/item_nota_avulsa_test.h"

#include "invoices/item/item_exportacao.h"
#include "tests/support/fault_harness.h"

namespace {

using namespace invoices;

using karvo_test::kItem;
using karvo_test::kNota;
using Item = karvo_test::ItemNotaAvulsaTest;

// The numbers cross over: item 14401 belongs to note 14402, while 14401 is also the id of an entry
// note, a batch remittance and an asset below. Read a bare number by its column.
constexpr int kNotaExportacao = 14402, kItemExportacao = 14401;

// The rows a look-up lists, by the column it hands back.
QVariantList lista(hostdb::Session& s, const PesquisaItem& p) {
    // Runs the look-up's own SQL with its parameters bound by name and keeps the order of the
    // rows, so a caller can also check the sorting. The resultado column counts from 1 and value()
    // from 0, hence the - 1.
    auto q = s.prepare(p.sql);
    for (auto it = p.parametros.cbegin(); it != p.parametros.cend(); ++it) q->bind(it.key(), it.value());
    q->execute();
    QVariantList r;
    while (q->next()) r << q->value(p.resultado - 1);
    return r;
}

TEST_F(Item, TheStockLocationMustHoldTheMaterialAndBeTheNotesCompanys) {
    existente();
    QStringList avisos;
    // A refused location is reported through this callback and not thrown, so the texts are
    // collected here. Title and text are joined with a bar to compare both at once.
    item->Mensagem = [&](RecusaNota::Tipo, const QString& m, const QString& titulo) { avisos << titulo + "|" + m; };
    EXPECT_EQ(lista(*session, *item->Pesquisa("btnAlmoxarifadoEstoque")), QVariantList{9201});
    // A null nome marks a location that has to be refused.
    struct Caso {
        int almoxarifado;
        const char* nome;
    };
    const Caso casos[] = {{9201, "Subprodutos"}, {14401, nullptr} /* no tallow there */, {14402, nullptr} /* company 2 */};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.almoxarifado);
        // Emptied for each case, or the message of an earlier refusal would count against the next
        // one.
        avisos.clear();
        item->item.set("CODIGO_ALMOXARIFADO", c.almoxarifado);
        item->edtAlmoxarifadoExit();
        if (c.nome) {
            EXPECT_EQ(s("DESCRICAO_ALMOXARIFADO"), c.nome);
            EXPECT_TRUE(avisos.isEmpty());
        } else {
            // The comparison is exact, down to the spaces around the title and the line break, and
            // it also proves that a single message was shown.
            EXPECT_EQ(avisos, QStringList{" Atenção |Almoxarifado não localizado ou inativo!\nVerifique se o código foi "
                                          "digitado corretamente."});
            // A refusal blanks the code together with the description, so the item can't keep a
            // location that failed the check.
            EXPECT_TRUE(item->item.v("CODIGO_ALMOXARIFADO").isNull());
            EXPECT_TRUE(item->item.v("DESCRICAO_ALMOXARIFADO").isNull());
        }
    }
    item->item.set("CODIGO_ALMOXARIFADO", 9201);
    // Without a product there is nothing to check the location against. This time the exit throws,
    // and it leaves the typed code in place instead of blanking it.
    item->item.set("CODIGO_MATERIAL", QVariant());
    EXPECT_EQ(recusa([&] { item->edtAlmoxarifadoExit(); }), "É Necessário Informar o Produtos!");
    EXPECT_EQ(recusa([&] { item->ChecaMaterialAlmoxarifado(); }), "É Necessário Informar o Produtos!");
    EXPECT_EQ(item->item.v("CODIGO_ALMOXARIFADO").toInt(), 9201);  // unchanged
}

TEST_F(Item, AnItemTakesNoMoreAssetsThanItsQuantity) {
    existente();
    // The quantity is the ceiling for the links: 2 allows two assets, and the third request below
    // is refused.
    item->item.set("QUANTIDADE", 2.0);
    // The look-up is built again on each call, so it reflects the links made since the last one.
    auto oferecidos = [&] { return lista(*session, *item->Pesquisa("B_AdicionaAdiantamento")); };
    EXPECT_EQ(oferecidos().size(), 4);  // the written-off asset is never offered (the demo's truck 16601 is)
    for (int bem : {11201, 11202}) {
        // This has to run before each choice: it refuses when the item is full, and the item's row
        // is stored by the time a link refers to it.
        item->AntesAdicionarBem();
        item->Escolhe("B_AdicionaAdiantamento", bem);
    }
    EXPECT_EQ(item->bens.size(), 2);
    const QVariantList resto = oferecidos();  // nor an asset already linked
    // Four were offered and two are linked now, which leaves two.
    EXPECT_EQ(resto.size(), 2);
    EXPECT_TRUE(resto.contains(14401) && resto.contains(16601));
    EXPECT_EQ(scalar("SELECT QUANTIDADE FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 9201").toDouble(),
              2)
        << "the item was saved before its assets";
    const std::string limite = "A quantidade de bens não pode ser maior que a quantidade total de itens!";
    EXPECT_EQ(recusa([&] { item->AntesAdicionarBem(); }), limite);
    // The removal takes the id of the link row, not the number of the asset.
    item->ExcluiBem(item->bens.first().value("ID_ITEM_NOTA_SERVICO_BEM"));
    EXPECT_EQ(item->bens.size(), 1);
    // One asset is left and the quantity falls to 1, so 1 of 1 is full again. The stored row still
    // says 2, so the limit is taken from the item as edited.
    item->item.set("QUANTIDADE", 1.0);
    EXPECT_EQ(recusa([&] { item->AntesAdicionarBem(); }), limite);
}

TEST_F(Item, AssetLinksAreWrittenWholeOrNotAtAll) {
    existente();
    {
        // The inner block ends this harness before the plain INSERT below, which writes to the
        // same table.
        karvo_test::FaultHarness h(*session, {"KARVO_MAT.ITEM_NOTA_SERVICO_BEM"});
        h.run([&] { item->AdicionaBem(11201); });
        // Without at least one failure the run would have proved nothing about a broken write.
        EXPECT_GT(h.failures(), 0);
    }
    // The link to remove is inserted directly with a fixed id, so the second half doesn't depend
    // on what the first one left behind.
    exec("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM)"
         " VALUES (9001, 9201, 11202)");
    const QVariant id = 9001;
    karvo_test::FaultHarness d(*session, {"KARVO_MAT.ITEM_NOTA_SERVICO_BEM"});
    d.run([&] { item->ExcluiBem(id); });
    EXPECT_GT(d.failures(), 0);
}

TEST_F(Item, AComplementCopiesTheTaxesOfTheCompletedNotesItem) {
    // The last five members are the values expected in the item after the copy, not input.
    struct Caso {
        const char* produto;
        bool novo;
        const char *cst, *ipi;
        double icms, reducao, aliquotaIpi;
    };
    const Caso casos[] = {{"92021", true, "000", "50", 12, 0, 5},  // the row of the same product
                          {"13001", true, "020", "53", 12, 41.67, 0},  // not on the note: the first row
                          {"92021", false, "041", "50", 0, 0, 0}};  // an edited item copies nothing
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.produto) + (c.novo ? " novo" : " alterado"));
        // A null item key opens a new item on the complement note, the state in which the taxes
        // are copied.
        item->Abre(14403, QVariant());
        item->Mostra();
        EXPECT_TRUE(item->campos["TabSheetComplemento"].visivel);
        // The completed note has two items, and their taxes are loaded when the item is shown,
        // before a product is chosen.
        EXPECT_EQ(item->impostosNotaComplemento.size(), 2);
        // The item was opened as new, so it is turned into an edited one by hand. Its values
        // differ from those of the note (041 against 000, 0 against 12), so a copy made by mistake
        // would show.
        if (!c.novo) {
            item->ctx.inserindo = false;
            item->item.set("CODIGO_SITUACAO_TRIBUTARIA", "041");
            item->item.set("SITUACAO_TRIBUTARIA_IPI", "50");
            item->item.set("ICMS", 0.0);
        }
        item->item.set("CODIGO_PRODUTO", c.produto);
        // The product picks the row: 92021 finds its own with 12 % and no reduction, and 13001,
        // which the note lacks, gets the first row with its 41.67 % reduction.
        item->CarregaImpostosNotaComplemento(c.produto);
        EXPECT_EQ(s("CODIGO_SITUACAO_TRIBUTARIA"), c.cst);
        EXPECT_EQ(s("SITUACAO_TRIBUTARIA_IPI"), c.ipi);
        EXPECT_DOUBLE_EQ(v("ICMS"), c.icms);
        EXPECT_DOUBLE_EQ(v("REDUCAO_BASE_ICMS"), c.reducao);
        EXPECT_DOUBLE_EQ(v("IPI"), c.aliquotaIpi);
        if (c.novo) {
            // These values are the same whichever row was copied, so they need no column in the
            // table.
            EXPECT_EQ(s("CODIGO_NATUREZA_OPERACAO"), "5101");
            EXPECT_EQ(s("SITUACAO_TRIBUTARIA_PIS"), "01");
            EXPECT_DOUBLE_EQ(v("ALIQUOTA_PERCENTUAL_COFINS"), 7.6);
            EXPECT_FALSE(s("DESCRICAO_SITUACAO_IPI").isEmpty()) << "the exits described the codes";
        }
    }
}

TEST_F(Item, TheIssOfAServiceNoteIsNotRounded) {
    existente();
    item->item.set("ISS", 5.0);
    // 5 % of 333.33 is 16.6665, a value that rounding to cents would turn into 16.67.
    item->item.set("VALOR_TOTAL", 333.33);
    // A base of 1 fits no total here, so it shows whether the calculation wrote the field.
    item->item.set("BASE_CALCULO_ISS", 1.0);
    item->CalculaISS();  // not a service note: unchanged
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ISS"), 1);
    item->nota_servico_eletronica = 1;
    // The field exit leads to the same calculation, which takes the base from the total and
    // overwrites the 1 typed before.
    item->SaiCampo("DBEditBaseISS");
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ISS"), 333.33);
    EXPECT_DOUBLE_EQ(v("VALOR_ISS"), 5.0 / 100 * 333.33);  // 16,6665
    // A zero rate has to write 0; leaving the field alone would keep the 16.6665 from above.
    item->item.set("ISS", 0.0);
    item->CalculaISS();
    EXPECT_DOUBLE_EQ(v("VALOR_ISS"), 0);
}

// ---------------------------------------------------------------- export

TEST_F(Item, TheExportTabByConfigurationAndCategory) {
    // The flag utiliza works against its name: 1 hides the tab and 0 lets the category decide. The
    // member aba is the tab itself, paginas the link grids on it.
    struct Caso {
        const char* nome;
        int utiliza, categoria, indireta, lote;
        bool aba, paginas;
    };
    // Category 7607 shows the tab even with both link flags at 0, but then without grids. The
    // flags are written to 7607 only, so the 1s in the last row don't touch category 7601.
    const Caso casos[] = {{"a configuração esconde", 1, 7607, 1, 1, false, false},
                          {"exportação com as duas ligações", 0, 7607, 1, 1, true, true},
                          {"só o drawback", 0, 7607, 0, 0, true, false},
                          {"categoria que não exporta", 0, 7601, 1, 1, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("UPDATE KARVO.CONFIG_KARVO SET UTILIZA_EXPORTACAO = :U", {{"U", c.utiliza}});
        exec("UPDATE KARVO_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_INDIRETA = :I, VENDA_EXPORTACAO_LOTE = :L"
             " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 7607",
             {{"I", c.indireta}, {"L", c.lote}});
        exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = :C WHERE SEQUENCIAL_NOTA_SAIDA = 14402",
             {{"C", c.categoria}});
        // The item is opened again for each case, after the configuration, the category and the
        // note have been written, so nothing of the case before is carried over.
        item->Abre(kNotaExportacao, kItemExportacao);
        item->Mostra();
        EXPECT_EQ(item->campos["TabSheetExport"].visivel, c.aba);
        if (c.aba) {
            EXPECT_EQ(item->campos["pgExportacao"].visivel, c.paginas);
        }
        // The item of 120 has only 100 linked: only a tab with link grids checks it.
        EXPECT_EQ(recusa([&] { item->ValidaQuantidadeExportada(); }) == "<aceito>", !(c.aba && c.paginas));
    }
}

TEST_F(Item, TheLinkedQuantitiesMustAddUpToThreeDecimals) {
    item->Abre(kNotaExportacao, kItemExportacao);
    // The quantity check applies only where the tab shows link grids, so the item is shown before
    // it is called.
    item->Mostra();
    // With unit KG the quantity compared is PESO, which is why the messages below speak of 10,5.
    item->item.set("CODIGO_UNIDADE_MEDIDA", "KG");
    item->item.set("PESO", 10.5);
    const std::string menor = "Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a "
                              "quantidade do item da Nota! Quantidade exportada:";
    const std::string maior = "Atenção! Na aba exportação, a quantidade informada que será exportada está maior que a "
                              "quantidade do item da Nota! Quantidade exportada:";
    struct Caso {
        double a, b;
        std::string esperado;
    };
    // The sum is rounded to three places before it is compared: 4 + 6.4999 gives 10.500 and
    // passes, 4 + 6.4994 gives 10.499 and is too small. The messages use a decimal comma and drop
    // trailing zeros, so 11 stands without decimals.
    const Caso casos[] = {{4, 6.5, "<aceito>"},
                          {4, 6.4999, "<aceito>"},  // 10,4999 is 10,500 to three places
                          {4, 6.4994, menor + "10,499, Quantidade do item:10,5.  Por Favor verifique!"},
                          {4, 7, maior + "11, Quantidade do item:10,5.  Por Favor verifique!"},
                          {0, 0, menor + "0, Quantidade do item:10,5.  Por Favor verifique!"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.b);
        // Removes the links that were there before, so the sum is a + b alone.
        exec("DELETE FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 14401");
        // A zero adds no row, so the last case is an item without links; its sum counts as 0 and
        // is refused as too small.
        for (double q : {c.a, c.b})
            if (q > 0)
                exec("INSERT INTO KARVO_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO,"
                     " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE)"
                     " VALUES (KARVO_MAT.SQ_ITEM_NOTA_EXPORTACAO.NEXTVAL, 14401, 14402, 9202, :Q, 'RE')",
                     {{"Q", q}});
        // The rows were inserted after the item was opened and still count, so the check sums the
        // table and not a list loaded earlier.
        EXPECT_EQ(recusa([&] { item->ValidaQuantidadeExportada(); }), c.esperado);
        // The save refuses alike and writes nothing.
        if (c.esperado != "<aceito>") {
            EXPECT_EQ(recusa([&] { item->Grava(); }), c.esperado);
        }
    }
}

TEST_F(Item, TheEntryNotesOfferedAndTheirKeyExit) {
    using namespace invoices::exportacao;
    // The first entry note is linked to the item already: only the second, with its 50.
    EXPECT_EQ(lista(*session, PesquisaNotaEntrada("92021", kItemExportacao)), QVariantList{14402});
    // Item 999 has no links, so the first entry note is offered as well.
    EXPECT_EQ(lista(*session, PesquisaNotaEntrada("92021", 999)), (QVariantList{14402, 14401}));  // newest first
    // Without a product the look-up lists nothing, rather than the entry notes of all products.
    EXPECT_TRUE(lista(*session, PesquisaNotaEntrada("", kItemExportacao)).isEmpty());
    // The whole text is compared as one product code, quotes included, and matches no product.
    EXPECT_TRUE(lista(*session, PesquisaNotaEntrada("92021' OR '1'='1", kItemExportacao)).isEmpty());

    // The exit takes no item, so it accepts note 14401 although the look-up for this item left it
    // out as linked already.
    const QVariantMap nota = SaiNotaEntrada(*session, 14401);
    EXPECT_EQ(nota.value("NOTA_ENTRADA").toInt(), 5512);
    EXPECT_EQ(nota.value("FORNECEDOR").toString(), "91003 - Agropecuária Santa Luzia Ltda");
    // An emptied key isn't an error: the result is an empty map, with no refusal.
    EXPECT_TRUE(SaiNotaEntrada(*session, QVariant()).isEmpty());
    // Printed, the export note has taken all 100 of the first note.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 14402");
    // A note with no quantity left, an unknown number and a text that is no number all get the
    // same refusal.
    for (const QVariant& chave : {QVariant(14401), QVariant(99999), QVariant("14401 OR 1=1")}) {
        SCOPED_TRACE(chave.toString().toStdString());
        EXPECT_EQ(recusa([&] { SaiNotaEntrada(*session, chave); }), NotaNaoEncontrada().toStdString());
    }
    // The first note is gone for item 999 too, which was still offered it above; the second keeps
    // its 50.
    EXPECT_EQ(lista(*session, PesquisaNotaEntrada("92021", 999)), QVariantList{14402});
    // A sales order not cancelled takes its share too; a cancelled one does not.
    exec("INSERT INTO KARVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO) VALUES (99001, 1, 99001, NULL)");
    exec("INSERT INTO KARVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_PEDIDO,"
         " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA) VALUES (1, 99001, 14402, 9202, 50)");
    // The order takes 50 of 50. Its SITUACAO is NULL and it counts all the same; in SQL a plain
    // comparison with 'C' would not be true for NULL and would lose the order.
    EXPECT_TRUE(lista(*session, PesquisaNotaEntrada("92021", 999)).isEmpty());
    exec("UPDATE KARVO_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 99001");
    EXPECT_EQ(lista(*session, PesquisaNotaEntrada("92021", 999)), QVariantList{14402});
}

TEST_F(Item, TheBatchRemittancesAndTheirBalance) {
    using namespace invoices::exportacao;
    // The third argument is the link to leave out of the sum; 0 leaves out none.
    auto saldo = [&](int link) {
        return scalar("SELECT KARVO_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(14401, 9202, :L) FROM DUAL", {{"L", link}})
            .toDouble();
    };
    EXPECT_EQ(ListaCfopRemessaFormacaoLote(*session), "5504");
    EXPECT_EQ(lista(*session, PesquisaNotaRemessa(*session)), QVariantList{14401});
    // The exit hands back the balance of the batch, the same 80 the package function gives below.
    EXPECT_DOUBLE_EQ(SaiNotaRemessa(*session, 14401).value("QUANTIDADE_LOTE").toDouble(), 80);
    EXPECT_EQ(SaiNotaRemessa(*session, 14401).value("CLIENTE").toString(), "Terminal Portuário de Santos S.A.");
    EXPECT_DOUBLE_EQ(saldo(0), 80);

    // A link from a printed export note takes from the batch; the link itself is left out of its own balance.
    exec("INSERT INTO KARVO_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO,"
         " SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (9001, 14401, 14401, 9202, 30, 'RE')");
    EXPECT_DOUBLE_EQ(saldo(0), 80);  // the export note is still open
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 14402");
    // 80 less the 30 of the link, now that the export note is printed.
    EXPECT_DOUBLE_EQ(saldo(0), 50);
    // Leaving out link 9001 gives its own 30 back, so a link being edited isn't measured against
    // itself.
    EXPECT_DOUBLE_EQ(saldo(9001), 80);
    // Linked to an export item, it is offered no more, balance or not.
    EXPECT_TRUE(lista(*session, PesquisaNotaRemessa(*session)).isEmpty());
    // The key exit follows the look-up and refuses the remittance although 50 are left.
    EXPECT_EQ(recusa([&] { SaiNotaRemessa(*session, 14401); }), NotaNaoEncontrada().toStdString());

    // With the link gone it no longer keeps the remittance off the list, so the empty list below
    // comes from the operation natures alone.
    exec("DELETE FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO WHERE ID_ITEM_NOTA_EXPORTACAO = 9001");
    exec("UPDATE KARVO_MAT.NATUREZA_OPERACAO SET REMESSA_FORMACAO_LOTE = 0");
    // With no nature flagged the list is "0" and not an empty text, and the look-up built on it
    // finds no note.
    EXPECT_EQ(ListaCfopRemessaFormacaoLote(*session), "0");
    EXPECT_TRUE(lista(*session, PesquisaNotaRemessa(*session)).isEmpty());
}

TEST_F(Item, TheChecksBeforeALinkIsPosted) {
    using namespace invoices::exportacao;
    const std::string re = "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!";
    const std::string zero = "Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!";
    const std::string lote =
        "Atenção! A quantidade exportada não poderá ser maior que a quantidade disponível no lote! Por favor verifique!";
    // Receives the field that a refusal points to, if it names one.
    QString campo;
    EXPECT_EQ(recusa([&] { ChecaLinkEntrada(QVariant(), 5); }, &campo), re);
    EXPECT_EQ(campo, "DBEditRE");
    // Blanks count as no number at all.
    EXPECT_EQ(recusa([&] { ChecaLinkEntrada("  ", 5); }), re);
    EXPECT_EQ(recusa([&] { ChecaLinkEntrada("26/01", 0); }, &campo), zero);
    EXPECT_EQ(campo, "DBEditqtd");
    EXPECT_EQ(recusa([&] { ChecaLinkEntrada("26/01", 5); }), "<aceito>");
    // 100 is more than the 80 available. This refusal names no field, and campo, which still held
    // DBEditqtd, comes back empty.
    EXPECT_EQ(recusa([&] { ChecaLinkRemessa("26/01", 100, 80); }, &campo), lote);
    EXPECT_TRUE(campo.isEmpty());
    // Taking exactly the balance is allowed; only more than that is refused.
    EXPECT_EQ(recusa([&] { ChecaLinkRemessa("26/01", 80, 80); }), "<aceito>");
}

}  // namespace
