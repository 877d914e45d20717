// The slip's instruction lines: placeholders of the bank's or account's
// observation, the fixed sentences of each invoicing mode, and the eight
// stored lines.
#include "tests/receivables/slips/boletos_fixture.h"

namespace boletos_test {
namespace {

// Builds the instruction lines of one seeded title and checks them at three levels.
// expandeObservacao turns the placeholders of a template into the title's values, MontaInstrucoes
// picks the template or the fixed sentences of the invoicing mode and writes them into a
// TgbTitulo, and LinhasInstrucao cuts the result into eight lines. The database rows come from
// SetUp and the title's row from linha(), so a test changes one or the other to steer the choice.
// The returned Observacao tells whether an observation was used and which placeholders it held.
class Instrucoes : public karvo_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        exec("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE) VALUES (5001)");
        exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
             "VALUES (77, 5001, 12)");
        exec("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA) VALUES (501, 48213)");
        exec("INSERT INTO KARVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO) VALUES (601, 9120)");
        // Links the title to the keys 501 and 601, while the placeholders must give the printed
        // numbers 48213 and 9120, so a lookup that stops at the link row would show up here.
        exec("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PEDIDO) VALUES (77, 501, 601)");
        exec("INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')");
        exec("INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (453, 'Rural')");
        exec("INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Brasil')");
        // Account 9 has its own text and both flags on, but it takes part only when a row names it
        // in SEQ_CONTA_CORRENTE_DEFAULT.
        exec("INSERT INTO KARVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, UTILIZA_OBSERVACAO_BOLETO, "
             "OBSERVACAO_BOLETO, GERAR_OBS_PADRAO_VARIAVEIS) VALUES (9, 237, 1, 'Conta: <dias protesto>', 1)");
    }
    // SetUp inserts the banks without an observation. The fixed-sentence test relies on that, so a
    // bank text belongs in the test that needs it.
    void observacaoBanco(int banco, const QVariant& texto) {
        exec("UPDATE KARVO_FIN.BANCO SET OBSERVACAO_BOLETO = :O WHERE CODIGO_BANCO = :B", {{"O", texto}, {"B", banco}});
    }
    QVariantMap linha(int banco = 237) {
        QVariantMap l = linhaComum();
        l["SEQUENCIAL_TITULO_RECEBER"] = 77;
        l["CODIGO_BANCO"] = banco;
        l["DESCONTO_ABATIMENTO"] = 1234.5;
        l["PERCENTUAL_MORA_DIARIA"] = 0.033;
        l["VALOR_DESCONTO"] = 18.51;
        l["DESCONTO"] = 1;
        // The discount date is a date value and the protest date below is text; both must come out
        // as dd/MM/yyyy.
        l["DATA_DESCONTO"] = QDateTime(QDate(2026, 3, 6), QTime());
        l["DATA_PROTESTO"] = "21/03/2026";
        return l;
    }
    // The caller passes the TgbTitulo in, so a test can build twice on the same one and see what
    // is replaced and what is kept. The default empty mode leaves the bank's or account's
    // observation in charge.
    Observacao monta(TgbTitulo& b, const QVariantMap& l, const char* modo = "", int opcao = 0) {
        ContextoBoleto ctx;
        ctx.Metodo_Faturamento = modo;
        ctx.OpcaoValor = opcao;
        ctx.DadosCedente = Registro::DeMapa({{"CGC", "11.222.333/0001-81"}});
        return MontaInstrucoes(*session, b, Registro::DeMapa(l), ctx);
    }
};

TEST_F(Instrucoes, PlaceholdersTakeTheTitlesValues) {
    struct Caso {
        const char* texto;
        // With 0 the abatement and protest placeholders give the bare value; with 1 they give a
        // whole sentence around it. The other placeholders are tried with 0 alone.
        int gerar;
        // Option 1 together with gerar 1 drops the abatement sentence, yet its flag is still set.
        int opcao;
        const char* esperado;
        int abatimento, protesto;
    };
    // Names are matched with their exact case, so "<Numero Nota>" stays as typed, while
    // "<valor_multa>" and "<valor multa>" both work. A placeholder may occur twice in a text and
    // is replaced each time.
    const Caso casos[] = {
        {"Sem marcadores.", 0, 0, "Sem marcadores.", 0, 0},
        {"NF <numero nota> / pedido <numero pedido> / <numero nota>", 0, 0, "NF 48213 / pedido 9120 / 48213", 0, 0},
        {"Cliente <codigo cliente>, agente <codigo agente>", 0, 0, "Cliente 5001, agente 12", 0, 0},
        {"<Numero Nota> <VALOR MULTA>", 0, 0, "<Numero Nota> <VALOR MULTA>", 0, 0},
        {"<valor_multa> e <valor multa>", 0, 0, "37,02 e 37,02", 0, 0},
        {"<multa>% = <percentual multa>%", 0, 0, "2,00% = 2,00%", 0, 0},
        {"<valor mora diaria> (<percentual mora diaria>%)", 0, 0, "0,62 (0,03%)", 0, 0},
        {"<valor desconto> (<percentual desconto>%) até <data desconto>", 0, 0, "18,51 (1,00%) até 06/03/2026", 0, 0},
        {"Protesto em <data protesto>", 0, 0, "Protesto em 21/03/2026", 0, 0},
        {"Abater <valor abatimento>", 0, 0, "Abater 1.234,50", 1, 0},
        {"Abater<valor abatimento>", 1, 0, "Abater Conceder Abatimento de R$1.234,50 sobre o Valor do Título", 1, 0},
        {"Abater<valor abatimento>", 1, 1, "Abater", 1, 0},
        {"Protestar em <dias protesto> dias", 0, 0, "Protestar em 5 dias", 0, 1},
        {"<dias protesto>.", 1, 0, "Sujeito a Protesto após 5 dias do Vencimento.", 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // A new Observacao for each case, because the flags are set by the expansion and an
        // earlier case's flag would otherwise pass for this one's.
        Observacao o;
        EXPECT_EQ(expandeObservacao(*session, QString::fromUtf8(c.texto), Registro::DeMapa(linha()), c.gerar, c.opcao, o),
                  QString::fromUtf8(c.esperado));
        EXPECT_EQ(o.ObservacaoValorAbatimento, c.abatimento);
        EXPECT_EQ(o.ObservacaoDiasProtesto, c.protesto);
    }
    // No abatement, no protest days: the sentences go empty, the flags stay.
    QVariantMap l = linha();
    l["DESCONTO_ABATIMENTO"] = 0;
    l["DIAS_PROTESTO"] = QVariant();
    Observacao o;
    // The brackets make the empty results visible: both placeholders are gone, not left in the
    // text.
    EXPECT_EQ(expandeObservacao(*session, "[<valor abatimento>][<dias protesto>]", Registro::DeMapa(l), 1, 0, o), "[][]");
    EXPECT_EQ(o.ObservacaoValorAbatimento, 1);
    EXPECT_EQ(o.ObservacaoDiasProtesto, 1);
    // A title without links or row: empty numbers; a bad date text leaves its placeholder.
    l["SEQUENCIAL_TITULO_RECEBER"] = 78;
    // Key 78 matches neither the title nor the link row of SetUp, so both lookups find nothing and
    // must give empty text instead of failing.
    EXPECT_EQ(expandeObservacao(*session, "<numero nota>|<codigo cliente>", Registro::DeMapa(l), 0, 0, o), "|");
    EXPECT_EQ(substituirDataProtesto("32/13/2026", "em <data protesto>"), "em <data protesto>");
    // An empty date text is not treated as a bad one: the discount placeholder is removed.
    EXPECT_EQ(substituirDataDesconto("", "até <data desconto>"), "até ");
}

// One title goes through three sources in turn: the bank's text, the account's, then the
// correspondent bank's. Because b is reused, the shorter result of each later step also proves
// that MontaInstrucoes starts its lines afresh.
TEST_F(Instrucoes, TheAccountsOrTheBanksObservationIsOneLine) {
    observacaoBanco(237, "Multa de R$ <valor multa>. Protesto: <dias protesto> dias.");
    TgbTitulo b;
    QVariantMap l = linha();
    Observacao o = monta(b, l);
    EXPECT_EQ(b.Instrucoes, (QStringList{"  ", "Multa de R$ 37,02. Protesto: 5 dias."}));
    // V_ObservacaoBoleto keeps the template before expansion; the expanded text is in
    // b.Instrucoes.
    EXPECT_EQ(o.V_ObservacaoBoleto, "Multa de R$ <valor multa>. Protesto: <dias protesto> dias.");
    EXPECT_EQ(b.GeraObsevacaoPadraoVariaveis, 0);
    // The account that uses its own observation and the whole sentences.
    l["SEQ_CONTA_CORRENTE_DEFAULT"] = 9;
    o = monta(b, l);
    // The template "Conta: <dias protesto>" has no full stop and neither has the sentence put in
    // its place, so the line ends without one.
    EXPECT_EQ(b.Instrucoes, (QStringList{"  ", "Conta: Sujeito a Protesto após 5 dias do Vencimento"}));
    EXPECT_EQ(b.GeraObsevacaoPadraoVariaveis, 1);
    // The correspondent bank 320: its observation (none) and no blank line.
    l["BANCO_CORRESPONDENTE"] = 320;
    // Bank 237 still has its observation, so the empty result shows that bank 320 replaces it in
    // the lookup instead of falling back to it.
    l["SEQ_CONTA_CORRENTE_DEFAULT"] = QVariant();
    o = monta(b, l);
    EXPECT_TRUE(b.Instrucoes.isEmpty());
    EXPECT_FALSE(o.usada);
}

TEST_F(Instrucoes, FixedSentencesOfTheInvoicingModes) {
    struct Caso {
        const char* modo;
        int banco;
        int empresaLocal;
        double valor;
        int opcao;
        QStringList linhas;
        TEspecieDocumento especie;
    };
    // Shared by the rows with option 2. METODO_B gives these two lines alone; METODO_E adds them
    // after its own and drops the 2% sentence.
    const QStringList atualizado{"ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.",
                                 "VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS."};
    // METODO_B changes its protest term just above 300: 300.00 gives 20 days, 300.01 gives 05.
    // METODO_E depends on the bank: 453 gets 05 days and no payment-order line, 237 gets all three
    // sentences, and 1 keeps the protest line alone.
    const Caso casos[] = {
        {"METODO_B", 237, 1, 300.00, 0,
         {"  ", "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO", "  ", "C.N.P.J./CEDENTE - 11.222.333/0001-81", "  ",
          "  ", "  ", "(5001/12) (NF: 48213)"},
         edDuplicataMercantil},
        {"METODO_B", 237, 1, 300.01, 0,
         {"  ", "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO", "  ", "C.N.P.J./CEDENTE - 11.222.333/0001-81", "  ",
          "  ", "  ", "(5001/12) (NF: 48213)"},
         edDuplicataMercantil},
        {"METODO_B", 237, 2, 500, 2, atualizado, edDuplicataMercantil},
        {"METODO_E", 453, 1, 500, 0, {"Apos o vencimento cobrar 2%", "Sujeito a protesto apos 05 dias do vencimento"},
         edFatura},
        {"METODO_E", 237, 1, 500, 0,
         {"Apos o vencimento cobrar 2%", "***Ordem de pagamento nao quita o boleto***",
          "Sujeito a protesto apos 03 dias do vencimento"},
         edFatura},
        {"METODO_E", 1, 1, 500, 0, {"Sujeito a protesto apos 03 dias do vencimento"}, edFatura},
        {"METODO_E", 237, 1, 500, 2,
         {"***Ordem de pagamento nao quita o boleto***", "Sujeito a protesto apos 03 dias do vencimento", atualizado[0],
          atualizado[1]},
         edFatura},
        {"METODO_H", 107, 1, 500, 0,
         {"Após o vencimento cobrar R$1.000,00 diários, referentes a mora.",
          "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto."},
         edFatura},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.banco));
        TgbTitulo b;
        QVariantMap l = linha(c.banco);
        l["EMPRESA_LOCAL"] = c.empresaLocal;
        l["VALOR"] = c.valor;
        l["NOTA_SAIDA"] = 48213;
        const Observacao o = monta(b, l, c.modo, c.opcao);
        // No bank or account text applies in these rows, so the lines can come from the mode
        // alone.
        EXPECT_FALSE(o.usada);
        EXPECT_EQ(b.Instrucoes, c.linhas);
        EXPECT_EQ(b.EspecieDocumento, c.especie);
    }
    // The species of the row first: commercial duplicate, by indication, or kept.
    TgbTitulo b;
    QVariantMap l = linha();
    // The blanks around the code check that it is trimmed before it is compared.
    l["ESPECIE_BOLETO"] = " DMI ";
    monta(b, l);
    EXPECT_EQ(b.EspecieDocumento, edDuplicataMercantialIndicacao);
    // "NP" is not a recognised code here. b still holds the species of the call before, so an
    // unchanged value proves that it is kept, not reset.
    l["ESPECIE_BOLETO"] = "NP";
    monta(b, l);
    EXPECT_EQ(b.EspecieDocumento, edDuplicataMercantialIndicacao);
}

TEST(InstrucoesLinhas, EightStoredLinesCutAtEachFullStop) {
    // Eighty characters with the only full stop at the end. The cut at 70 falls inside "bancária",
    // and the rest is dropped, not carried to the next line. Accented letters count as one
    // character each.
    const QString longa = "Este boleto deve ser pago até o vencimento em qualquer agência bancária do país.";
    struct Caso {
        QString observacao;
        QStringList instrucoes;
        QStringList esperado;
    };
    // A filled observation is split at its full stops, each piece is trimmed, and text after the
    // last stop is lost. A blank observation gives way to the ready-made lines, which keep their
    // blanks but are still cut to 70 characters. Either way the list has eight entries: short ones
    // are padded with empty text and the rest are dropped, as with "i." and "j.".
    const Caso casos[] = {
        {"Multa de 2%.\r\n Juros de 1% ao mês. Sem ponto final", {},
         {"Multa de 2%.", "Juros de 1% ao mês.", "", "", "", "", "", ""}},
        {longa, {}, {longa.left(70), "", "", "", "", "", "", ""}},
        {"  ", {"  ", "A", QString(75, 'x'), "3", "4", "5", "6", "7", "8", "9"},
         {"  ", "A", QString(70, 'x'), "3", "4", "5", "6", "7"}},
        {"", {"uma"}, {"uma", "", "", "", "", "", "", ""}},
        {"a.b.c.d.e.f.g.h.i.j.", {}, {"a.", "b.", "c.", "d.", "e.", "f.", "g.", "h."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.observacao.toStdString());
        EXPECT_EQ(LinhasInstrucao(c.observacao, c.instrucoes), c.esperado);
    }
}

}  // namespace
}  // namespace boletos_test
