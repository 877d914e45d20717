// The advances available to the demo's rancher of order 8 and pending on its
// open settlement, the work table's rules, the links to a note and the
// justification of advances left out.
#include "billing/settlement/advances/adiantamentos_acerto.h"

#include "tests/billing/billing_fixture.h"
#include "tests/support/fault_harness.h"

#include <map>

namespace {

namespace ad = billing::adiantamentos;

class Adiantamentos : public billing_test::BillingTest {
protected:
    // Set in the constructor, which googletest runs before SetUp, so the flag already holds when
    // the set-up starts.
    Adiantamentos() { demoCompleto = true; }

    // Titles are looked up by their printed number, so the tests do not depend on the keys the
    // demo data happens to get.
    QVariant titulo(const char* numero) {
        return scalar("SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :N",
                      {{"N", numero}});
    }
    QVariant acerto8() { return scalar("SELECT ID_ACERTO FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 8"); }
    // The entry note of the settlement itself; the linking tests use it as the note the advances
    // are attached to.
    QVariant nota8() {
        return scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 8");
    }

    struct Linha {
        double valor, aberto;
        QString tipo, descTipo;
    };
    // Rows of a list by key.
    std::map<qlonglong, Linha> lista(const QString& sql, const QVariant& dataEntrada = {}) {
        auto q = session->prepare(sql);
        q->bind("ID_ORDEM_COMPRA_GADO", 8);
        q->bind("CODIGO_FORNECEDOR", 1002);
        q->bind("CODIGO_EMPRESA", 1);
        q->bind("DATA_ENTRADA", dataEntrada.isNull() ? QVariant(hostdb::clock::today()) : dataEntrada);
        q->execute();
        std::map<qlonglong, Linha> out;
        while (q->next()) {
            QVariantMap r;
            // Values are stored by upper-cased column name, so the order of the columns in the
            // query does not matter. A column the query does not return reads as 0 or as an empty
            // text instead of failing.
            for (int i = 0; i < q->columnCount(); ++i) r[q->column(i).name.toUpper()] = q->value(i);
            out[r["CHAVE"].toLongLong()] = {r["VALOR"].toDouble(), r["RESSARCIMENTO_ABERTO"].toDouble(),
                                            r["TIPO"].toString(), r["DESC_TIPO"].toString()};
        }
        return out;
    }
    // Builds the choice from the row really offered, so value and open reimbursement follow the
    // query. It must be called before the title enters the work table: adding takes the title off
    // the list, and at() then throws.
    ad::Disponivel disponivel(const char* numero) {
        const auto l = lista(ad::sqlDisponiveis());
        const qlonglong c = titulo(numero).toLongLong();
        const Linha& r = l.at(c);
        ad::Disponivel d;
        d.chave = c;
        d.valor = r.valor;
        d.ressarcimentoAberto = r.aberto;
        d.tipo = r.tipo;
        d.codigoEmpenho = 501;
        d.tituloPagar = 1;
        d.sequencialTitulo = c;
        return d;
    }
    // A column name cannot be a bind variable, so it is put into the text and only the key is
    // bound; callers pass literal column names.
    double trabalho(const char* coluna, const QVariant& chave) {
        return scalar(QStringLiteral("SELECT %1 FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA "
                                     "WHERE ID_ADIANTAMENTO_COMPRA_GADO = :C")
                          .arg(coluna),
                      {{"C", chave}})
            .toDouble();
    }
};

// The 200.00 still open on AF-0001 is reported beside its value and not yet subtracted: 2,000.00 −
// 300.00 = 1,700.00 is offered, and adding the advance later takes the 200.00 off. The description
// tells the sources apart, since an advance of another order carries that order's number.
TEST_F(Adiantamentos, TheRancherIsOfferedWhatIsLeftOfEachKindOfAdvance) {
    const auto l = lista(ad::sqlDisponiveis());
    // 1,000.00 of which 400.00 went to an earlier settlement.
    ASSERT_TRUE(l.count(titulo("AD-0001").toLongLong()));
    EXPECT_DOUBLE_EQ(l.at(titulo("AD-0001").toLongLong()).valor, 600);
    EXPECT_EQ(l.at(titulo("AD-0001").toLongLong()).descTipo, "ORDEM COMPRA - COMPRA");
    // 2,000.00 less the 300.00 received on its reimbursement, 200.00 still open.
    ASSERT_TRUE(l.count(titulo("AF-0001").toLongLong()));
    EXPECT_DOUBLE_EQ(l.at(titulo("AF-0001").toLongLong()).valor, 1700);
    EXPECT_DOUBLE_EQ(l.at(titulo("AF-0001").toLongLong()).aberto, 200);
    EXPECT_EQ(l.at(titulo("AF-0001").toLongLong()).tipo, "FINANCEIRO");
    // Order 9's advance, its rancher of the same head office.
    ASSERT_TRUE(l.count(titulo("AD-0009").toLongLong()));
    EXPECT_EQ(l.at(titulo("AD-0009").toLongLong()).descTipo, "ORDEM COMPRA - 9");
    EXPECT_DOUBLE_EQ(l.at(titulo("AD-0009").toLongLong()).valor, 800);
}

TEST_F(Adiantamentos, PendingAdvancesLeaveOutWhatIsDeductedAndWhatIsIssuedLater) {
    // Shows that the title is pending to begin with; otherwise its absence after the deduction
    // would prove nothing.
    EXPECT_TRUE(lista(ad::sqlPendentes()).count(titulo("AD-0001").toLongLong()));
    // The rest deducted on a real settlement: no longer pending.
    session->execute(
        "INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_EMPENHO, SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (KARVO_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, "
        "9999, 501, :T, 600)",
        {{"T", titulo("AD-0001")}});
    // The deduction above hangs on note 9999, so a settlement in situation R has to point to that
    // note. The 600 is exactly what the first test finds left of AD-0001.
    session->execute("UPDATE KARVO_PEC.ACERTO SET SEQUENCIAL_NOTA_ENTRADA = 9999 WHERE SITUACAO_ACERTO = 'R'");
    EXPECT_FALSE(lista(ad::sqlPendentes()).count(titulo("AD-0001").toLongLong()));
    // A title issued after the settlement's entry date is not pending for it.
    const QDate antes = hostdb::clock::today().addDays(-6);
    // The same query with today's date still lists the title in the next check, so it is the date
    // alone that leaves it out here.
    EXPECT_FALSE(lista(ad::sqlPendentes(), antes).count(titulo("AF-0001").toLongLong()));
    EXPECT_TRUE(lista(ad::sqlPendentes()).count(titulo("AF-0001").toLongLong()));
}

TEST_F(Adiantamentos, AddingTakesTheValueLessItsOpenReimbursementAsItsMaximum) {
    // Read before adding, since the title is no longer offered afterwards. The copy also serves
    // for the second, refused attempt.
    const ad::Disponivel d = disponivel("AF-0001");
    ad::adiciona(*session, 8, d, nota8());
    // 1,700.00 offered less 200.00 still open is 1,500.00, which becomes both the starting value
    // and the ceiling for later changes.
    EXPECT_DOUBLE_EQ(trabalho("VALOR", d.chave), 1500);
    EXPECT_DOUBLE_EQ(trabalho("VALOR_MAXIMO", d.chave), 1500);
    EXPECT_DOUBLE_EQ(ad::totalCompra(*session, 8), 1500);
    // Offered no more, and refused a second time.
    EXPECT_FALSE(lista(ad::sqlDisponiveis()).count(d.chave.toLongLong()));
    EXPECT_THROW(ad::adiciona(*session, 8, d, nota8()), ad::Recusa);
    // Above the maximum refused with both values, the row unchanged; lower accepted.
    try {
        ad::alteraValor(*session, 8, d.chave, 501, 1600);
        FAIL() << "accepted above its maximum";
    } catch (const ad::Recusa& r) {
        // The whole text is compared, so the Brazilian number format, with a point for thousands
        // and a comma for cents, is part of what is checked.
        EXPECT_EQ(r.mensagem(), QString::fromUtf8("Operação não permitida! O Valor informado 1.600,00 é maior que o "
                                                  "valor máximo 1.500,00 (Valor - Ressarcimento em Aberto)."));
    }
    EXPECT_DOUBLE_EQ(trabalho("VALOR", d.chave), 1500);
    // Lowering the value changes the order's total at once, since totalCompra follows the work
    // rows.
    ad::alteraValor(*session, 8, d.chave, 501, 1000);
    EXPECT_DOUBLE_EQ(ad::totalCompra(*session, 8), 1000);
}

TEST_F(Adiantamentos, AnUnsettledTitleIsRefusedAndAnOverdueIcmsOneNamesItsTitle) {
    ad::Disponivel d = disponivel("AD-0009");
    // An empty DATA_BAIXA makes the title unsettled. The choice was read before this update and
    // still carries the offered value.
    session->execute("UPDATE KARVO_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                     {{"T", d.chave}});
    EXPECT_THROW(ad::adiciona(*session, 8, d, nota8()), ad::Recusa);
    // Only the copy in memory changes its kind; the title stays as it is. This reaches the refusal
    // whose text names the title's key.
    d.tipo = "ICMS COMPRA";
    try {
        ad::adiciona(*session, 8, d, nota8());
        FAIL() << "overdue title accepted";
    } catch (const ad::Recusa& r) {
        // The blanks around the key make sure the whole number is found, not a part of a longer
        // one.
        EXPECT_TRUE(r.mensagem().contains(" " + d.chave.toString() + " para poder")) << r.mensagem().toStdString();
    }
    // Both refusals must come without leaving a work row behind.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toInt(), 0);
}

TEST_F(Adiantamentos, RemovingATitleUnlinksItFromTheNote) {
    const ad::Disponivel d = disponivel("AF-0001");
    ad::adiciona(*session, 8, d, nota8());
    // The title is tied to the note by hand, so the empty link checked below has to come from the
    // removal.
    session->execute(
        "UPDATE KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :N WHERE SEQUENCIAL_TITULO_PAGAR = :T",
        {{"N", nota8()}, {"T", d.chave}});
    // The value is the one adding stored, 1,700.00 − 200.00, and the key and kind are those of the
    // added row.
    ad::Escolhido e{d.chave, 501, 1500, "FINANCEIRO", 1};
    ad::remove(*session, 8, e, nota8());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toInt(), 0);
    EXPECT_TRUE(scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                       {{"T", d.chave}})
                    .isNull());
    EXPECT_TRUE(lista(ad::sqlDisponiveis()).count(d.chave.toLongLong()));
}

// The keys 1 to 3 are made up: the clean-up is tested on the totals by kind alone, so no titles
// are needed. ICMS COMPRA adds up to 0 and goes, while the kinds with 100 and 50 stay.
TEST_F(Adiantamentos, ShowingDropsOnlyTheKindsWhoseTotalIsZero) {
    auto linha = [&](const char* tipo, double valor, int chave) {
        session->execute(
            "INSERT INTO KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, VALOR, TIPO, "
            "ID_ADIANTAMENTO_COMPRA_GADO) VALUES (8, :V, :T, :C)",
            {{"V", valor}, {"T", tipo}, {"C", chave}});
    };
    linha("ICMS COMPRA", 0, 1);
    linha("COMPRA", 100, 2);
    linha("FINANCEIRO", 50, 3);
    ad::limpaTrabalhoSemTotais(*session, 8);
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE TIPO = 'ICMS COMPRA'").toInt(), 0);
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE TIPO IN ('COMPRA', 'FINANCEIRO')")
            .toInt(),
        2);
}

// The length is taken as typed: two letters are refused, while three blanks pass. The log must
// grow by one row for an accepted text and by none for a refused one.
TEST_F(Adiantamentos, TheJustificationNeedsThreeCharactersUntrimmed) {
    struct Caso {
        const char* texto;
        bool aceito;
    };
    for (const Caso& c : {Caso{"ab", false}, Caso{"   ", true}, Caso{"Pecuarista pediu", true}}) {
        const int antes = scalar("SELECT COUNT(*) FROM KARVO_PEC.LOG_ADIANTAMENTO").toInt();
        if (c.aceito)
            EXPECT_NO_THROW(ad::gravaJustificativa(*session, acerto8(), c.texto)) << c.texto;
        else
            EXPECT_THROW(ad::gravaJustificativa(*session, acerto8(), c.texto), ad::Recusa) << c.texto;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.LOG_ADIANTAMENTO").toInt(), antes + (c.aceito ? 1 : 0))
            << c.texto;
    }
    // The three blanks were the first text accepted, so they are the first row by id, and they
    // must have been stored without trimming.
    EXPECT_EQ(
        scalar("SELECT JUSTIFICATIVA FROM KARVO_PEC.LOG_ADIANTAMENTO WHERE ID_ACERTO = :A ORDER BY ID_LOG_ADIANTAMENTO",
               {{"A", acerto8()}})
            .toString(),
        "   ");
}

TEST_F(Adiantamentos, LinkingToANoteIsAllOrNothingAndKeepsEarlierLinks) {
    const QVariant nota = nota8();
    // An earlier link of 10 on the same note, under a key that none of the chosen advances has. It
    // must survive failed and successful runs alike.
    session->execute(
        "INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "VALOR, ID_ADIANTAMENTO_COMPRA_GADO) VALUES (KARVO_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, :N, 10, 77)",
        {{"N", nota}});
    // Both choices are read once, before the harness starts, because the titles drop off the list
    // as soon as they are in the work table.
    const ad::Disponivel financeiro = disponivel("AF-0001");
    const ad::Disponivel compra = disponivel("AD-0001");
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA", "KARVO_FIN.TITULO_PAGAR"});
    // Linking uses up the work rows, so they have to be made again for another run. The table is
    // emptied first, as adding a title that is still there is refused. No note is passed, so the
    // link on the title has to come from the linking itself.
    h.reset = [&] {
        ad::limpaTrabalho(*session);
        ad::adiciona(*session, 8, financeiro, QVariant());
        ad::adiciona(*session, 8, compra, QVariant());
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // The work rows go, unless the connection is lost for the clean-up too.
        if (!r.onwards) {
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toInt(), 0) << r.n;
        }
        EXPECT_EQ(
            scalar("SELECT COUNT(*) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ADIANTAMENTO_COMPRA_GADO = 77")
                .toInt(),
            1)
            << r.n;
        if (r.failed) {
            EXPECT_TRUE(r.error.startsWith("Problemas ao Incluir Adiantamento Nota de Entrada (Acerto): ")) << r.n;
        } else {
            // The earlier 10, then 1,700.00 − 200.00 = 1,500.00 of AF-0001 and the 600.00 left of
            // AD-0001, 2,110 in all. Replacing the earlier link or linking a row twice would
            // change the sum.
            EXPECT_DOUBLE_EQ(
                scalar("SELECT SUM(VALOR) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                       {{"N", nota}})
                    .toDouble(),
                10 + 1500 + 600);
            EXPECT_EQ(
                scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                       {{"T", financeiro.chave}}),
                nota);
        }
    };
    h.run([&] { ad::vinculaNaNota(*session, 8, nota); });
}

TEST_F(Adiantamentos, ExcludingFromANoteClearsTheNoteOfItsTitles) {
    const QVariant nota = nota8();
    const ad::Disponivel d = disponivel("AF-0001");
    ad::adiciona(*session, 8, d, QVariant());
    // Linking is given the note and the total below is asked by settlement; both meet because
    // nota8 is the note that settlement 8 points to.
    ad::vinculaNaNota(*session, 8, nota);
    EXPECT_DOUBLE_EQ(ad::adiantamentosComTitulo(*session, acerto8()), 1500);
    // The exclusion returns the value it removed, which has to equal the total linked before it.
    const ad::Removidos r = ad::excluiDaNota(*session, nota);
    EXPECT_DOUBLE_EQ(r.valor, 1500);
    EXPECT_DOUBLE_EQ(ad::adiantamentosComTitulo(*session, acerto8()), 0);
    EXPECT_TRUE(scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                       {{"T", d.chave}})
                    .isNull());
    EXPECT_TRUE(lista(ad::sqlDisponiveis()).count(d.chave.toLongLong()));
}

}  // namespace
