// Freight bills on the demo plant: composition, list, numbering, titles,
// state changes and the printed page.
#include "shipments/freight/rules/fretes_ctrc_regras.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <hostdb/clock.h>
#include <textprint/text_pages.h>

namespace {

using namespace shipments;

// Short reads of bills, titles and the printed page. Both lista() and linha() bind the full
// parameter set of SqlFretes(), so a parameter added there has to be bound in both.
class FretesCTRC : public karvo_test::DemoTest {
protected:
    QString situacao(int id) {
        return scalar("SELECT SITUACAO FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID", {{"ID", id}}).toString();
    }
    // The column name is spliced into the text because a name cannot be a bind parameter, so pass
    // literals only.
    QVariant coluna(int id, const char* c) {
        return scalar(QString("SELECT %1 FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID").arg(c), {{"ID", id}});
    }
    int titulosPagar() { return conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'CTRC %'"); }
    int titulosReceber() { return conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'CTRC %'"); }
    // extra goes straight after the SQL, so it has to start with a space and a WHERE. SqlFretes()
    // must keep accepting such an outer condition on its result columns.
    QStringList lista(int empresa, bool p, bool i, bool c, const QString& extra = {}) {
        auto q = session->prepare(SqlFretes() + extra);
        q->bind("EMPRESA", empresa);
        q->bind("PENDENTES", ParametroSituacao(p, "P"));
        q->bind("IMPRESSOS", ParametroSituacao(i, "I"));
        q->bind("CANCELADOS", ParametroSituacao(c, "C"));
        // A null QTime makes QDateTime use midnight, so both limits are whole days: yesterday at
        // 00:00 and today at 00:00.
        q->bind("DATA_INICIAL", QDateTime(hostdb::clock::today().addDays(-1), QTime()));
        q->bind("DATA_FINAL", QDateTime(hostdb::clock::today(), QTime()));
        q->execute();
        QStringList r;
        while (q->next()) r << q->value(1).toString();  // NUMERO_CTRC
        return r;
    }
    QVariantMap linha(int id) {
        // The three situation letters are bound directly, as if all boxes were ticked, and the
        // period reaches 30 days back, so that the id picks the row. The company comes from the
        // bill itself.
        auto q = session->prepare(SqlFretes() + " WHERE ID_FRETE_CTRC = :ID");
        q->bind("EMPRESA", coluna(id, "CODIGO_EMPRESA"));
        q->bind("PENDENTES", "P");
        q->bind("IMPRESSOS", "I");
        q->bind("CANCELADOS", "C");
        q->bind("DATA_INICIAL", QDateTime(hostdb::clock::today().addDays(-30), QTime()));
        q->bind("DATA_FINAL", QDateTime(hostdb::clock::today(), QTime()));
        q->bind("ID", id);
        q->execute();
        QVariantMap m;
        // An id outside the list gives an empty map, whose values read as null.
        if (q->next())
            for (int i = 0; i < q->columnCount(); ++i) m.insert(q->column(i).name, q->value(i));
        return m;
    }
    // The bill's page on a 48 × 100 form.
    void pagina(textprint::TextPages& p, int id) {
        p.TamanhoQteLinhas = 48;
        p.TamanhoQteColunas = 100;
        p.Abrir();
        ImprimeFreteCTRC(p, *session, linha(id), "Rondonópolis");
    }
    // The run that starts at a column, measured as printed.
    static QString em(const textprint::TextPages& p, int linha, int coluna) {
        // Looks at page 1 and needs the exact start column; a run shifted by one column gives an
        // empty text, and the comparison fails.
        for (const textprint::Run& r : p.linha(1, linha, true))
            if (r.coluna == coluna) return r.texto;
        return {};
    }
    // Fills the values the checks ask for on top of the initial ones: the cost object for the
    // payable side and the charge species for the receivable side.
    static DadosTitulos dados() {
        DadosTitulos d = DadosTitulosIniciais();
        d.objeto_custo = "12";
        d.especie_cobranca_receber = "1";
        d.observacao = "FRETE CTRC";
        return d;
    }
};

// Two rounding rules live side by side. Arredonda takes a decimal tie to the even digit, so 0,125
// becomes 0,12 and 0,135 becomes 0,14, and 2,675 gives 2,68 though its binary value lies just
// under the tie. IcmsFrete takes ties away from zero: 1% of 112,5 is 1,125 and becomes 1,13, where
// Arredonda's rule would give 1,12.
TEST(FreteComposicao, RoundsHalvesToEvenAndAddsTheTaxOnlyForTheTaker) {
    struct {
        int casas;
        double valor, esperado;
    } casos[] = {{2, 0.125, 0.12}, {2, 0.135, 0.14}, {2, 2.675, 2.68}, {3, 1.0005, 1.0}, {0, 2.5, 2.0}, {0, 3.5, 4.0}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(Arredonda(c.casas, c.valor), c.esperado) << c.valor;
    EXPECT_DOUBLE_EQ(SubtotalFrete(1500, 100.00), 150.00);
    EXPECT_DOUBLE_EQ(SubtotalFrete(1500, 0), 0);
    // The ICMS in the cents its column keeps: halves away from zero.
    struct {
        double base, aliquota, esperado;
    } icms[] = {{175, 8.798, 15.40}, {175, 12, 21.00}, {0.5, 1, 0.01}, {112.5, 1, 1.13}, {267.5, 1, 2.68}, {100, 0, 0}};
    for (const auto& i : icms) EXPECT_DOUBLE_EQ(IcmsFrete(i.base, i.aliquota), i.esperado) << i.base << " " << i.aliquota;
    ComposicaoFrete c;
    c.subtotal = 150;
    c.pedagio = 25;
    c.icms = 175 * 12 / 100.0;
    // The base is 150 + 25 = 175 and the tax is 12% of it, 21. The second argument decides whether
    // the total includes the tax: 196 or 175.
    EXPECT_DOUBLE_EQ(Calcula_Total(c, true).base, 175.00);
    EXPECT_DOUBLE_EQ(Calcula_Total(c, true).total, 196.00);
    EXPECT_DOUBLE_EQ(Calcula_Total(c, false).total, 175.00);
    // Today is still a valid due date; yesterday is the first day refused.
    EXPECT_TRUE(VencimentoValido(hostdb::clock::today()));
    EXPECT_FALSE(VencimentoValido(hostdb::clock::today().addDays(-1)));
}

TEST_F(FretesCTRC, TheListFollowsTheSituationBoxesAndTakesAnOuterCondition) {
    EXPECT_TRUE(lista(1, false, false, false).isEmpty());
    EXPECT_EQ(lista(1, true, false, false), QStringList{"101"});
    EXPECT_EQ(lista(1, true, true, true), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(lista(2, true, false, false), (QStringList{"2001", "2002"}));
    // Ties bill 12 to note 88001, which gives its row the shipment 8801 that the outer condition
    // asks for.
    exec("UPDATE KARVO_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_SAIDA = 88001 WHERE ID_FRETE_CTRC = 12");
    EXPECT_EQ(lista(1, true, true, true, " WHERE SEQUENCIAL_ROMANEIO = 8801"), QStringList{"102"});
    const QVariantMap l = linha(11);
    EXPECT_EQ(l.value("PAGO_PAGAR").toString(), "Pago");
    EXPECT_EQ(l.value("DESCRICAO_UNIDADE").toString(), "KG");
    EXPECT_EQ(l.value("DESCRICAO_VEICULO").toString(), "CAMINHAO VOLVO FH 540 BAU FRIG");
}

TEST_F(FretesCTRC, NumbersComeFromTheEnvironmentAndAreTakenAgainWhenSaved) {
    EXPECT_EQ(ProximoNumeroCTRC(*session, 1), 104);
    EXPECT_EQ(ProximoNumeroCTRC(*session, 2), 2003);
    EXPECT_EQ(ProximoNumeroCTRC(*session, 2), 2003);  // showing reserves nothing
    EXPECT_EQ(ProximoNumeroCTRC(*session, 3), 1);  // environment neither 1 nor 2

    // Two sessions show a new bill with the same number; both save.
    auto outra = session->openSibling();
    const qlonglong a = ProximoNumeroCTRC(*session, 1), b = ProximoNumeroCTRC(*outra, 1);
    ASSERT_EQ(a, b);
    // GravaNovoFrete gets both the number in the fields and the one that was shown. When they
    // agree, the number is only a proposal and is replaced if taken; when they differ, as 500
    // against 104, the clerk typed it and it stays.
    auto campos = [](int id, qlonglong numero) {
        return QVariantMap{{"ID_FRETE_CTRC", id}, {"CODIGO_EMPRESA", 1}, {"NUMERO_CTRC", numero},
                           {"DATA_EMISSAO", QDateTime(hostdb::clock::today(), QTime())}};
    };
    EXPECT_EQ(GravaNovoFrete(*session, campos(31, a), a), 104);
    EXPECT_EQ(GravaNovoFrete(*outra, campos(32, b), b), 105);
    EXPECT_EQ(GravaNovoFrete(*outra, campos(33, 500), b), 500);  // a typed number stays
    // Neither column is among the fields passed, yet a new bill starts pending and unreleased.
    EXPECT_EQ(situacao(31), "P");
    EXPECT_EQ(coluna(31, "LIBERADO").toInt(), 0);

    // CT-e numbers are reserved at saving only.
    EXPECT_EQ(GravaNovoFrete(*session, QVariantMap{{"ID_FRETE_CTRC", 34}, {"CODIGO_EMPRESA", 2}, {"NUMERO_CTRC", 2003}}, 2003), 2003);
    EXPECT_EQ(GravaNovoFrete(*outra, QVariantMap{{"ID_FRETE_CTRC", 35}, {"CODIGO_EMPRESA", 2}, {"NUMERO_CTRC", 2003}}, 2003), 2004);
}

TEST_F(FretesCTRC, TheTitlesDecisionAndItsChecks) {
    // Bill 11 is paid by a group company and asks for a payable title; bill 12 has an outside
    // payer and asks for a receivable one. The checks that follow depend on that difference.
    const DecisaoTitulos coligada = DecideTitulos(*session, 11);
    EXPECT_TRUE(coligada.coligada);
    EXPECT_FALSE(coligada.terceiros);
    EXPECT_TRUE(coligada.incluiTituloPagar);
    EXPECT_TRUE(coligada.precisaDialogo());
    const DecisaoTitulos terceiros = DecideTitulos(*session, 12);
    EXPECT_FALSE(terceiros.coligada);
    EXPECT_TRUE(terceiros.terceiros);

    DadosTitulos d = DadosTitulosIniciais();
    EXPECT_EQ(VerificaDadosTitulos(coligada, d),
              "Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\nO frete não será impresso.");
    d.objeto_custo = "12";
    EXPECT_EQ(VerificaDadosTitulos(coligada, d), "");  // no receivable without gerar_titulo_frete_ctrc
    EXPECT_EQ(VerificaDadosTitulos(terceiros, d), "Dados para o Titulo a Receber não informados!\nO frete não será impresso.");

    // Bills that differ in the decision are refused before anything is written.
    exec("UPDATE KARVO_PEC.FRETE_CTRC SET SITUACAO = 'P' WHERE ID_FRETE_CTRC = 12");
    EXPECT_THROW(GeraNotaFrete(*session, {11, 12}, dados(), 0, coligada), RecusaFreteCTRC);
    EXPECT_EQ(situacao(11), "P");
    EXPECT_EQ(titulosPagar(), 0);
    EXPECT_THROW(GeraNotaFrete(*session, {}, dados(), 0, coligada), RecusaFreteCTRC);
}

// Printing a group-company bill writes its payable title and 'I' together.
TEST_F(FretesCTRC, PrintingWritesTheTitlesAndThePrintedStateAsOne) {
    const DecisaoTitulos d = DecideTitulos(*session, 11);
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.FRETE_CTRC", "KARVO_FIN.TITULO_PAGAR", "KARVO_FIN.TITULO_RECEBER"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(situacao(11), "I");
        EXPECT_EQ(titulosPagar(), 1);
        EXPECT_EQ(titulosReceber(), 0);
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'CTRC %'").toDouble(), 196.00);
        EXPECT_EQ(scalar("SELECT CODIGO_OBJETO_CUSTO FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'CTRC %'").toInt(), 12);
    };
    h.run([&] { GeraNotaFrete(*session, {11}, dados(), 0, d); });

    // With gerar_titulo_frete_ctrc the receivable goes to the paying party too.
    exec("UPDATE KARVO.CONFIG_KARVO SET GERAR_TITULO_FRETE_CTRC = 1");
    // Going back removes the payable title of the first printing, so the counts of 1 further down
    // are new titles and not the earlier one.
    VoltaFretesPendente(*session, {11});
    EXPECT_EQ(titulosPagar(), 0);
    EXPECT_EQ(coluna(11, "ALTERADO").toInt(), 1);
    // Decides afresh, because d was decided before the setting changed and knows nothing of the
    // receivable.
    GeraNotaFrete(*session, {11}, dados(), 0, DecideTitulos(*session, 11));
    EXPECT_EQ(titulosPagar(), 1);
    EXPECT_EQ(titulosReceber(), 1);
    EXPECT_EQ(scalar("SELECT CODIGO_CLIENTE FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'CTRC %'").toInt(), 100001);
}

TEST_F(FretesCTRC, BackToPendingUndoesUnpaidTitlesAndRefusesPaidOnes) {
    exec("UPDATE KARVO_PEC.FRETE_CTRC SET SITUACAO = 'P' WHERE ID_FRETE_CTRC = 12");
    GeraNotaFrete(*session, {12}, dados(), 0, DecideTitulos(*session, 12));
    EXPECT_EQ(titulosReceber(), 1);  // outside payer: the receivable only
    EXPECT_EQ(titulosPagar(), 0);
    // A settlement date marks the title as paid. The refusal must leave both the title and the
    // printed state in place.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE NUMERO_TITULO LIKE 'CTRC %'");
    EXPECT_ANY_THROW(VoltaFretesPendente(*session, {12}));
    EXPECT_EQ(situacao(12), "I");
    EXPECT_EQ(titulosReceber(), 1);
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL WHERE NUMERO_TITULO LIKE 'CTRC %'");
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.FRETE_CTRC", "KARVO_FIN.TITULO_RECEBER"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(situacao(12), "P");
        EXPECT_EQ(titulosReceber(), 0);
    };
    h.run([&] { VoltaFretesPendente(*session, {12}); });
    VoltaFretesPendente(*session, {12});

    CancelaFretes(*session, {12});
    EXPECT_EQ(situacao(12), "C");
    EXPECT_EQ(coluna(12, "USUARIO_CANCELAMENTO").toString(), session->user());
}

TEST_F(FretesCTRC, ReleaseForEmissionAndBackToAlteration) {
    const DadosTitulos d = dados();
    // Bill 22 has no transported notes yet and bill 21 is already authorised, so neither may
    // change over. The note inserted below lifts the first refusal.
    EXPECT_THROW(LiberaParaEmissao(*session, 22, d, DecideTitulos(*session, 22)), RecusaFreteCTRC);
    EXPECT_THROW(LiberaParaAlteracao(*session, {21}), RecusaFreteCTRC);
    EXPECT_EQ(coluna(21, "LIBERADO").toInt(), 1);

    // A bill that needs no titles is left as it is.
    exec("INSERT INTO KARVO_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF, NOTA_FISCAL_PROPRIA) VALUES (2, 22, '55', 1)");
    // A default decision has no flag set, so the call returns false and writes no release.
    DecisaoTitulos nenhum;
    EXPECT_FALSE(LiberaParaEmissao(*session, 22, d, nenhum));
    EXPECT_EQ(coluna(22, "LIBERADO").toInt(), 0);

    DecisaoTitulos terceiros;
    terceiros.terceiros = true;
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.FRETE_CTRC", "KARVO_FIN.TITULO_RECEBER"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(coluna(22, "LIBERADO").toInt(), 1);
        // Releasing is not printing: the CT-e state becomes 'D' while SITUACAO stays 'P', and the
        // receivable title is written in the same step.
        EXPECT_EQ(coluna(22, "SITUACAO_CTE").toString(), "D");
        EXPECT_EQ(situacao(22), "P");
        EXPECT_EQ(titulosReceber(), 1);
    };
    h.run([&] { LiberaParaEmissao(*session, 22, d, terceiros); });
    LiberaParaEmissao(*session, 22, d, terceiros);

    LiberaParaAlteracao(*session, {22});
    EXPECT_EQ(coluna(22, "LIBERADO").toInt(), 0);
    EXPECT_EQ(titulosReceber(), 0);
}

TEST_F(FretesCTRC, ACompanyWithoutFreightSupplierStopsAtItsBill) {
    exec("UPDATE KARVO_VEN.PARAMETROS SET FORNECEDOR_FRETE = NULL WHERE CODIGO_EMPRESA = 1");
    // vazio reports the missing supplier. Bill 11 needs a payable title, which then has nobody to
    // be owed to, so printing stops and the bill stays pending.
    EXPECT_TRUE(LeParametrosFrete(*session, 1).vazio);
    try {
        GeraNotaFrete(*session, {11}, dados(), 0, DecideTitulos(*session, 11));
        FAIL();
    } catch (const RecusaFreteCTRC& e) {
        EXPECT_TRUE(e.mensagem.startsWith("Fornecedor Nota/Título não Configurado!"));
    }
    EXPECT_EQ(situacao(11), "P");
}

TEST_F(FretesCTRC, TransportedNotesKeepTheFirstNotesModel) {
    // Bill 21 already holds a model 55 note, so another 55 passes and a 1A is refused. Bill 22
    // holds no note, and 1A is accepted as its first.
    EXPECT_NO_THROW(VerificaModeloNota(*session, 21, "55"));
    try {
        VerificaModeloNota(*session, 21, "1A");
        FAIL();
    } catch (const RecusaFreteCTRC& e) {
        EXPECT_TRUE(e.mensagem.contains("cadastras com a espécie NFe!")) << e.mensagem.toStdString();
    }
    EXPECT_NO_THROW(VerificaModeloNota(*session, 22, "1A"));
}

TEST_F(FretesCTRC, ThePrintedPage) {
    exec("UPDATE KARVO_PEC.FRETE_CTRC SET OBSERVACAO = :O, SEGURADORA = NULL, NUMERO_RNTRC = NULL WHERE ID_FRETE_CTRC = 11",
         {{"O", QString(380, 'A') + QString(20, 'B')}});
    textprint::TextPages p;
    pagina(p, 11);
    EXPECT_EQ(em(p, 3, 77), "000101");
    EXPECT_EQ(em(p, 22, 15), "X");
    EXPECT_EQ(em(p, 35, 44), "196,00");
    EXPECT_EQ(em(p, 35, 68), "12,0");
    EXPECT_EQ(p.textoLinha(1, 23).trimmed(), "000101");  // no consignee documents
    EXPECT_EQ(em(p, 41, 57).size(), 56);
    EXPECT_EQ(em(p, 46, 57), QString(56, 'B').left(10).prepend(QString(46, 'A')));
    const QString obs = ObservacaoImpressaCTRC(linha(11));
    EXPECT_EQ(obs.size(), 390);
    EXPECT_TRUE(obs.endsWith("BBBBBBBBBB"));

    // The page of a paid bill against one to pay; insurance joins the text.
    exec("UPDATE KARVO_PEC.FRETE_CTRC SET QUEMPAGA = 1, ALIQUOTA = 0, OBSERVACAO = 'LINHA 1' || CHR(13) || CHR(10) || 'LINHA 2', "
         "SEGURADORA = 'SEGURADORA PANTANAL', RESPONSAVEL_SEGURO = 5 WHERE ID_FRETE_CTRC = 11");
    textprint::TextPages q;
    pagina(q, 11);
    // QUEMPAGA 1 moves the X from column 15 to column 26, and a rate of 0 prints as blank.
    EXPECT_EQ(em(q, 22, 26), "X");
    EXPECT_EQ(em(q, 35, 68), "");
    // CR and LF become one space each, hence the two spaces. The insurer and the party responsible
    // follow the observation, with code 5 written out in words.
    EXPECT_EQ(ObservacaoImpressaCTRC(linha(11)),
              "LINHA 1  LINHA 2 SEGURADORA SEGURADORA PANTANAL RESPONSAVEL SEGURO TOMADOR DO SERVICO");
}

}  // namespace
