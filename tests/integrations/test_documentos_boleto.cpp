// The bank-slip service's documents: the text helpers, the maps, a column's
// value by its JSON type, the slip messages of the observation text and the
// title and print documents, on the demo's titles of account 17600.

#include "integrations/bank_slips/de_dados_para_json.h"
#include "integrations/bank_slips/fmx_utils.h"

#include "tests/support/demo_fixture.h"

#include <data/query.h>

namespace {

using namespace integracao::boletos;

// Returns a query that is prepared but still closed. The caller owns it and must set any
// parameters or handlers before Open(), or pass it on closed to code that opens it.
std::unique_ptr<TQuery> consulta(const QString& sql) {
    auto q = std::make_unique<TQuery>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(sql);
    return q;
}

TEST(TextosBoleto, EscapesAccentsAndHex) {
    EXPECT_EQ(TFMXUtils::StringToHex("A\x0A"), "410A");
    // The result is the character's code, E9, not its two UTF-8 bytes C3 A9.
    EXPECT_EQ(TFMXUtils::StringToHex(QString::fromUtf8("é")), "E9");
    EXPECT_EQ(TFMXUtils::HexToString("00e9"), QString::fromUtf8("é")) << "the first character is dropped";
    // Escapes are converted wherever they stand, also two in a row, and the text around them is
    // kept.
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(R"({"n":"Jos\u00e9 \u00c1vila","m":"\u00e9\u00e9"})"),
              QString::fromUtf8(R"({"n":"José Ávila","m":"éé"})"));
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(R"("C:\\users\\x")"), R"("C:\\users\\x")")
        << "an escaped backslash before a u is no escape";
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(R"(\u005cu0041)"), R"(\u0041)") << "each escape is turned back once";
    // The first has four characters after the u but two are not hex digits; the second ends after
    // two digits. Both must raise ErroEscape.
    for (const char* ruim : {R"(x\u00zz)", R"(\u12)"}) {
        SCOPED_TRACE(ruim);
        try {
            TFMXUtils::ReplaceHexToString(ruim);
            ADD_FAILURE() << "a bad escape converts";
        } catch (const ErroEscape& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString(ruim).mid(QString(ruim).indexOf('\\'))))
                << e.what();
        }
    }
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(R"("a","b")"), "a,b");
    // Ordinal signs become plain letters, while characters without a plain form, such as € and ß,
    // become a question mark.
    EXPECT_EQ(TFMXUtils::RemoveAcento(QString::fromUtf8("Ação é às Ñandu, nº 5 ª € ß")), "Acao e as Nandu, no 5 a ? ?");
}

TEST(TextosBoleto, MessagesAreTheFirstEightSentences) {
    // Text is cut at each point, trimmed and stripped of accents, then filled up to eight entries
    // with empty strings. "Sem ponto final" is dropped because no point closes it.
    EXPECT_EQ(
        MensagensBoleto(QString::fromUtf8("Não receber após o vencimento.\r\n Juros de mora ao dia. Sem ponto final")),
        (QStringList{"Nao receber apos o vencimento.", "Juros de mora ao dia.", "", "", "", "", "", ""}));
    // The point is the 76th character, so the cut at 70 removes it, yet it still ends the
    // sentence: "Curta." comes out as the second entry.
    const QString longa = QString(75, 'x') + ". Curta.";
    const QStringList p = MensagensBoleto(longa);
    EXPECT_EQ(p[0], QString(70, 'x')) << "cut at 70, its point lost";
    EXPECT_EQ(p[1], "Curta.");
    EXPECT_EQ(MensagensBoleto(QString("Um. ").repeated(10)).count("Um."), 8);
    // Blank text gives an empty list, not eight empty entries.
    EXPECT_TRUE(MensagensBoleto("  ").isEmpty());
}

TEST(MapasBoleto, TheTitleMapKeepsItsOrder) {
    const MapaJSON& m = MapaTitulo();
    // The title document test below relies on this count and on this order for its keys, so adding
    // an entry to the map changes both tests.
    ASSERT_EQ(m.Count(), 59);
    EXPECT_EQ(m.itens().front().NomeColunaAPI(), "TituloLocalPagamento");
    EXPECT_EQ(m.itens().back().NomeColunaAPI(), "hibrido");
    EXPECT_EQ(m.itens().back().TipoDoCampoJSON(), tpBoolean);
    // A lookup may find nothing, so it is checked before the result is used. The argument is the
    // dataset's column, and the entry found gives the name used in the JSON.
    ASSERT_TRUE(m.porColuna("valor"));
    EXPECT_EQ(m.porColuna("valor")->NomeColunaAPI(), "TituloValor");
    EXPECT_EQ(m.porColuna("valor")->TipoDoCampoJSON(), tpMoney);
    EXPECT_EQ(m.porColuna("sacadotelefone")->NomeColunaAPI(), "SacadoTelefone");
    EXPECT_EQ(MapaTipoImpressao().itens().front().NomeColunaAPI(), "TipoImpressao");
}

class DocumentosBoleto : public karvo_test::DemoTest {};

TEST_F(DocumentosBoleto, AValueFollowsItsDeclaredType) {
    // One row supplies every value. MOMENTO and DIA share a date but only MOMENTO has a time;
    // VAZIO is the empty value; AUSENTE, used in the cases, is deliberately not selected.
    auto q = consulta(QString::fromUtf8(
        "SELECT 'Ábaco Árvore' TEXTO, 1234.5 FRACAO, 1500 INTEIRO, 'true' VERDADE, 'x' FALSO, "
        "TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS') MOMENTO, TO_DATE('05/03/2024', 'DD/MM/YYYY') DIA, "
        "'' VAZIO, '7' NUMERO_TEXTO FROM DUAL"));
    q->Open();
    // The same column changes form with the declared type: FRACAO is "1234,5" as text or number
    // but "1.234,50" as money. Text that is no number yields no pair at all, which differs from a
    // pair holding null. A missing column falls back by type: empty text, false, null or 0.
    struct Caso {
        const char* coluna;
        TJSONTipoCampo tipo;
        const char* json;  // nullptr: no pair
    } casos[] = {
        {"TEXTO", tpString, R"("Abaco Arvore")"},
        {"FRACAO", tpString, R"("1234,5")"},
        {"DIA", tpString, R"("05/03/2024")"},
        {"MOMENTO", tpString, R"("05/03/2024 14:07:09")"},
        {"FRACAO", tpNumeric, R"("1234,5")"},
        {"INTEIRO", tpNumeric, "1500"},
        {"TEXTO", tpNumeric, nullptr},
        {"NUMERO_TEXTO", tpInteger, "7"},
        {"VERDADE", tpBoolean, "true"},
        {"FALSO", tpBoolean, "false"},
        {"MOMENTO", tpDate, R"("05-03-2024")"},
        {"VAZIO", tpDate, "null"},
        {"MOMENTO", tpDateTime, R"("05-03-2024T14:07:09.000")"},
        {"VAZIO", tpDateTime, "null"},
        {"FRACAO", tpMoney, R"("1.234,50")"},
        {"INTEIRO", tpMoney, R"("1.500,00")"},
        {"TEXTO", tpMoney, nullptr},
        {"AUSENTE", tpString, R"("")"},
        {"AUSENTE", tpBoolean, "false"},
        {"AUSENTE", tpDate, "null"},
        {"AUSENTE", tpMoney, "0"},
        {"", tpInteger, "0"},
    };
    for (const Caso& c : casos) {
        // Columns and types repeat across the cases, so only the two together identify a failing
        // one.
        SCOPED_TRACE(std::string(c.coluna) + "/" + std::to_string(c.tipo));
        const auto v = ValorItem(*q, TDeDadosParaJSON(c.coluna, "K", c.tipo));
        if (!c.json) {
            EXPECT_FALSE(v.has_value());
        } else {
            ASSERT_TRUE(v.has_value());
            EXPECT_EQ(net::dump(*v), QString::fromUtf8(c.json));
        }
    }
}

TEST_F(DocumentosBoleto, TheTitleDocumentTakesTheMapAndTheMessages) {
    // Title 17601 gets a fine of 12.5 and 17602 none, and the ordering fixes which is docs[0]. The
    // quoted alias keeps "hibrido" in lower case.
    auto titulos = consulta(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO_BANCO, T.NUMERO_TITULO, T.DATA_EMISSAO, T.VALOR, "
        "       LPAD(T.CODIGO_BANCO, 3, '0') CODIGO_BANCO, 'true' \"hibrido\", 0 DESCONTO_ABATIMENTO, "
        "       CASE WHEN T.SEQUENCIAL_TITULO_RECEBER = 17601 THEN 12.5 ELSE 0 END VALOR_MULTA, "
        "       CT.DIAS_PROTESTO, T.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT "
        "  FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.CONTA_CORRENTE CT "
        " WHERE T.SEQUENCIAL_CONTA_CORRENTE = CT.SEQUENCIAL_CONTA_CORRENTE AND T.SEQUENCIAL_TITULO_RECEBER IN (17601, 17602) "
        " ORDER BY 1");
    auto obs = consulta(
        "SELECT OBSERVACAO_BOLETO FROM KARVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE");
    // The account is read from the current title at the moment obs opens, so the observation text
    // follows the title's row. Both queries are captured by reference and must outlive the
    // handler's use.
    obs->BeforeOpen = [&](TDataSet*) {
        obs->ParamByName("SEQUENCIAL_CONTA_CORRENTE")
            ->setValue(titulos->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->Value());
    };
    // Only the titles are opened here. obs stays closed, because it is its opening inside
    // DocumentosTitulo that runs the handler above.
    titulos->Open();
    const net::Json docs = DocumentosTitulo(*session, *titulos, *obs);
    ASSERT_EQ(docs.size(), 2u);
    const net::Json& d = docs[0];
    QStringList chaves;
    for (auto it = d.begin(); it != d.end(); ++it) chaves << QString::fromStdString(it.key());
    // The 59 entries of the map plus three messages. The empty entries that fill the message list
    // up to eight get no key.
    ASSERT_EQ(chaves.size(), 59 + 3);
    EXPECT_EQ(chaves.mid(0, 3), (QStringList{"TituloLocalPagamento", "CedenteContaNumero", "CedenteContaNumeroDV"}));
    // Index 58 is the last map entry, so the messages follow the mapped fields. This works because
    // the JSON object keeps the order of insertion.
    EXPECT_EQ(chaves.mid(58), (QStringList{"hibrido", "TituloMensagem01", "TituloMensagem02", "TituloMensagem03"}));
    EXPECT_EQ(d["SacadoTelefone"], "") << "a column the dataset lacks";
    EXPECT_EQ(d["TituloValor"], "1.500,00");
    EXPECT_EQ(d["TituloNossoNumero"], "00000017601");
    EXPECT_EQ(d["TituloDataEmissao"].get<std::string>().size(), 10u) << "dd/mm/yyyy";
    EXPECT_EQ(d["TituloDataEmissao"].get<std::string>()[2], '/');
    EXPECT_EQ(d["hibrido"], true);
    // The number of days goes out as text, following its type in the map and not that of the
    // column.
    EXPECT_EQ(d["TituloPrazoProtesto"], "5");
    EXPECT_EQ(d["TituloMensagem01"], "Referente a nota 6601 do pedido 58811.") << "the note and order of the title";
    EXPECT_EQ(d["TituloMensagem02"], "Cliente 5001, representante .") << "no agent: nothing";
    EXPECT_EQ(d["TituloMensagem03"], "Apos o vencimento, multa de R$ 12,50.") << "no rebate: the placeholder vanishes";
    EXPECT_FALSE(d.contains("TituloMensagem04")) << "the protest sentence has no final point";

    const net::Json& e = docs[1];
    EXPECT_EQ(e["TituloValor"], "2.750,40");
    // Placeholders without a value become empty, but the sentence around them stays and keeps its
    // place in the numbering.
    EXPECT_EQ(e["TituloMensagem01"], "Referente a nota  do pedido .") << "a title without links";
    EXPECT_EQ(e["TituloMensagem03"], "Apos o vencimento, multa de R$ 0,00.") << "a zero fine still writes its amount";

    // Without a value column the amount goes as the integer 0.
    auto semValor = consulta("SELECT 17602 SEQUENCIAL_TITULO_RECEBER FROM DUAL");
    semValor->Open();
    auto semObs = consulta("SELECT NULL OBSERVACAO_BOLETO FROM DUAL");
    const net::Json s = DocumentosTitulo(*session, *semValor, *semObs);
    // The other titles carry the amount as text such as "1.500,00"; here it is a JSON number.
    EXPECT_EQ(s[0]["TituloValor"], 0);
    EXPECT_FALSE(s[0].contains("TituloMensagem01"));
}

TEST_F(DocumentosBoleto, PlaceholdersOfRebateFineAndProtest) {
    auto titulo = consulta(
        "SELECT 17601 SEQUENCIAL_TITULO_RECEBER, 1250.75 DESCONTO_ABATIMENTO, 0 VALOR_MULTA, "
        "3 DIAS_PROTESTO FROM DUAL");
    titulo->Open();
    // The bars keep the four replacements apart. The rebate brings its own wording with the
    // amount, a zero fine is written as 0,00, and the customer code 5001 is looked up through the
    // title's id, since this query does not select it.
    EXPECT_EQ(
        PreencheObservacao(*session, *titulo, "<valor abatimento>|<valor_multa>|<dias protesto>|<codigo cliente>"),
        QString::fromUtf8(" Conceder Abatimento de R$1.250,75 sobre o Valor do Título|0,00|"
                          "Sujeito a Protesto após 3 dias do Vencimento|5001"));
    // Neither the fine nor the protest column is selected, so those two placeholders remain. The
    // note number is filled in, and the zero rebate leaves nothing between its slashes.
    auto semMulta = consulta("SELECT 17601 SEQUENCIAL_TITULO_RECEBER, 0 DESCONTO_ABATIMENTO FROM DUAL");
    semMulta->Open();
    EXPECT_EQ(PreencheObservacao(*session, *semMulta, "<numero nota>/<valor abatimento>/<valor_multa>/<dias protesto>"),
              "6601//<valor_multa>/<dias protesto>")
        << "a failing replacement leaves the text as it stands";
}

TEST_F(DocumentosBoleto, ThePrintRequestTypesItsIds) {
    auto q = consulta("SELECT '2' TIPO_IMPRESSAO_PLUGBOLETO FROM DUAL");
    q->Open();
    // An id made only of decimal digits becomes a number. "ab-9" and the hex-looking "0x1" stay
    // text, and the print type given as '2' also goes out as a number.
    EXPECT_EQ(net::dump(SolicitacaoImpressao(*q, {"123", "ab-9", "0x1"})),
              R"({"TipoImpressao":2,"Boletos":[123,"ab-9","0x1"]})");
    // Without the print type column the request falls back to type 0.
    auto sem = consulta("SELECT 1 X FROM DUAL");
    sem->Open();
    EXPECT_EQ(net::dump(SolicitacaoImpressao(*sem, {"PB1"})), R"({"TipoImpressao":0,"Boletos":["PB1"]})");
}

}  // namespace
