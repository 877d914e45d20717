// What the list of a shipment's notes carries for its print routines: the
// print datasets open on the demo, the fields a routine reads, the form
// printers, the numbering blocks and the text helpers.
#include "shipments/notes/list/nota_faturada.h"
#include "shipments/notes/print/consultas_impressao.h"
#include "shipments/notes/print/textos_impressao.h"

#include "framework/routines/clausula_in.h"
#include "framework/search/pesquisa_global.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <data/data.h>
#include <textprint/rdprint.h>

#include <QBuffer>
#include <QRegularExpression>

namespace {

using namespace shipments;

// RetZero and RetRec fill on the left, with zeros and blanks, and return a text longer than the
// width uncut: "1234567" at width 4 stays whole. RetSpace fills on the right and does cut, down to
// an empty text at width 0.
TEST(TextosImpressao, PadAndCut) {
    struct Caso {
        QString (*f)(const QString&, int);
        QString texto;
        int largura;
        QString esperado;
    } casos[] = {
        {RetZero, "125", 6, "000125"}, {RetZero, "1234567", 4, "1234567"}, {RetZero, "", 2, "00"},
        {RetRec, "12,50", 8, "   12,50"}, {RetRec, "abcdef", 3, "abcdef"},
        {RetSpace, "ab", 5, "ab   "}, {RetSpace, "abcdefgh", 3, "abc"}, {RetSpace, "abc", 0, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.f(c.texto, c.largura), c.esperado) << c.texto.toStdString() << " " << c.largura;

    QBuffer b;
    b.open(QIODevice::WriteOnly);
    // Only the first call writes: three line ends for 3, none for 0 or a negative count. The
    // buffer must therefore hold exactly three CR LF pairs.
    pula_linha(b, 3);
    pula_linha(b, 0);
    pula_linha(b, -2);
    EXPECT_EQ(b.data(), QByteArray("\r\n\r\n\r\n"));
}

constexpr int kRomaneio = 17401;

// The list is opened for real, and its datasets, printers and texts are then used directly, as a
// print routine would use them.
class DadosImpressao : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(nullptr);
    }
    void TearDown() override {
        if (lista) {
            lista->FormDestroy(lista);
            lista->Free();
        }
        LimpaContexto();
        F_PesquisaGlobal->Free();
        F_PesquisaGlobal = nullptr;
        DemoTest::TearDown();
    }
    // May be called again within a test: the previous list is destroyed first, and the new one is
    // built only after the context names the new shipment. Pointers to datasets of the old list
    // are invalid afterwards.
    void abre(int romaneio = kRomaneio) {
        if (lista) {
            lista->FormDestroy(lista);
            lista->Free();
        }
        DefineContexto(LeContextoRomaneio(*session, romaneio));
        lista = TForm::Create<TF_Nota_Faturada>(nullptr);
        lista->FormShow(lista);
    }
    // Two titles of note 17403's order, one of them an advance.
    void titulos() {
        // The note gets the number that its titles carry, so the renumbering tests start from a
        // matching pair.
        exec("UPDATE KARVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = 1253 WHERE SEQUENCIAL_NOTA_SAIDA = 17403");
        int n = 0;
        // Three titles are inserted with both separators, '/' and '-', because renumbering has to
        // keep whichever is there. They are worth 100, 200 and 300, fall due 30, 60 and 90 days
        // after issue, and only the third carries a SEQUENCIAL_AD.
        for (const char* numero : {"1253/1", "1253-2", "1253/3"}) {
            ++n;
            const int t = 1920000 + n;
            exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                 "NUMERO_TITULO, VALOR, DATA_VENCIMENTO, DATA_EMISSAO, SEQUENCIAL_AD) "
                 "SELECT :T, CODIGO_EMPRESA, CODIGO_CLIENTE, :NUM, 100 * :I, DATA_EMISSAO + 30 * :I, DATA_EMISSAO, :AD "
                 "FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 17403",
                 {{"T", t}, {"NUM", numero}, {"I", n}, {"AD", n == 3 ? QVariant(7) : QVariant()}});
            exec("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                 "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:T, :T, 17403, 17403)",
                 {{"T", t}});
        }
    }
    // The key filter leaves out the demo's own titles, so only the three from titulos() are
    // listed, in the order of their insertion.
    QString numeros() {
        return scalar("SELECT LISTAGG(NUMERO_TITULO, ' ') WITHIN GROUP (ORDER BY SEQUENCIAL_TITULO_RECEBER) "
                      "FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > 1920000")
            .toString();
    }
    TF_Nota_Faturada* lista = nullptr;
};

// Plausible values for every parameter a print dataset takes.
const QHash<QString, QVariant> kParametros = {
    {"SEQUENCIAL_NOTA_SAIDA", 17403}, {"SEQUENCIAL_PEDIDO", 17403},     {"SEQUENCIAL_ITEM_PEDIDO", 17403},
    {"SEQUENCIAL_PRODUTO", 17401},    {"SEQUENCIAL_TABELA_PRECO", 1},    {"CODIGO_EMPRESA", 1741},
};

TEST_F(DadosImpressao, EveryPrintDatasetOpensOnTheDemo) {
    titulos();
    abre();
    // The duplicate queries find their notes through the rows under key 1, so the note is stored
    // there before the datasets are opened.
    InsereClausulaIn(1, 17403);
    int abertas = 0;
    for (const ConsultaImpressao& c : ConsultasImpressao()) {
        TQuery* q = lista->ConsultaImpressao(QLatin1String(c.nome));
        ASSERT_NE(q, nullptr) << c.nome;
        const QString sql = q->SQL().Text().trimmed();
        // Datasets without a text have nothing to open, and those starting with BEGIN are blocks
        // that are executed instead. The numbering blocks have their own test below.
        if (sql.isEmpty() || sql.startsWith("BEGIN")) continue;
        // The kept base text is extended by a note filter, as a routine would do it. It must
        // therefore end where a further AND condition can follow.
        if (q == lista->Q_Imprime_Nota) q->SQL().setText(lista->sql_impressao + " AND N.SEQUENCIAL_NOTA_SAIDA IN (17403)");
        if (q == lista->Q_SomaPesoNotas) q->SQL().setText(lista->SQL_Somas + " AND I.SEQUENCIAL_NOTA_SAIDA = 17403");
        for (int i = 0; i < q->Params().Count(); ++i) {
            const QString nome = q->Params()[i]->Name().toUpper();
            // A parameter missing from kParametros stops the test by name, so a dataset that gains
            // a new parameter needs an entry there.
            ASSERT_TRUE(kParametros.contains(nome)) << c.nome << " :" << nome.toStdString();
            q->Params()[i]->setValue(kParametros.value(nome));
        }
        EXPECT_NO_THROW(q->Open()) << c.nome;
        ++abertas;
    }
    // Guards against a loop that skips nearly everything and so passes without having opened the
    // datasets.
    EXPECT_GT(abertas, 30);

    TQuery* nota = lista->Q_Imprime_Nota;
    ASSERT_EQ(nota->RecordCount(), 1);
    EXPECT_EQ(nota->FieldByName("NOTA_SAIDA")->AsInteger(), 1253);
    EXPECT_FALSE(nota->FieldByName("RAZAO_SOCIAL")->AsString().isEmpty());
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(nota->FieldByName("HORA_SAIDA")->AsString()).hasMatch());
    EXPECT_EQ(lista->Q_Item_Nota->RecordCount(), lista->Q_Item_Nota_MetodoC->RecordCount());
    EXPECT_GT(lista->Q_Item_Nota->RecordCount(), 0);
    EXPECT_EQ(lista->Q_Fatura->RecordCount(), 3);
    EXPECT_EQ(lista->Q_TituloNota->RecordCount(), 3);
    // The total on the row is the sum of the three titles: 100 + 200 + 300 = 600.
    EXPECT_DOUBLE_EQ(lista->Q_TituloNota->FieldByName("TOTAL")->AsFloat(), 600);
    EXPECT_EQ(lista->Q_Impressao_Duplicata->RecordCount(), 3);
    // "1253-1" is none of the three inserted numbers, whose first is "1253/1", so this dataset
    // does not simply return the stored title number.
    EXPECT_EQ(lista->Q_Duplicata_Rurezadu->FieldByName("NUMERO_TITULO")->AsString(), "1253-1");
    EXPECT_DOUBLE_EQ(lista->Q_SomaPesoNotas->FieldByName("PESO")->AsFloat(),
                     scalar("SELECT SUM(PESO) FROM KARVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 17403").toDouble());
    EXPECT_EQ(lista->Q_ManifestoCarga->FieldByName("NUMERO")->AsInteger(), 17403);
}

// The fields a routine reads: the note header's text from creation, the
// duplicate text chosen on showing (an AGRI company: neither FRIG nor SOAP).
TEST_F(DadosImpressao, PublicFieldsHoldThePrintTexts) {
    abre();
    EXPECT_EQ(lista->sql_impressao, lista->Q_Imprime_Nota->SQL().Text());
    EXPECT_TRUE(lista->sql_impressao.contains("KARVO_FIS.BASE_ICMS_SUBSTITUICAO"));
    EXPECT_FALSE(lista->sql_impressao.isEmpty());
    EXPECT_EQ(lista->sql_impressao_duplicata, lista->Q_Impressao_Duplicata->SQL().Text());
    EXPECT_EQ(lista->SQL_Exportacao, lista->Q_Exportacao_Frete_Menvaro->SQL().Text());
    EXPECT_EQ(lista->SQL_Somas, lista->Q_SomaPesoNotas->SQL().Text());
    // FRIG: by titles, or without them when an order of the shipment has a
    // reseller agent; a reseller shipment: one duplicate per note.
    struct Duplicata {
        int romaneio;
        bool revendedor;
        const char* consulta;
    } duplicatas[] = {{8801, false, "Q_Impressao_Duplicata_MetodoC"},
                      {8801, true, "Q_DuplicataSemTitulo"},
                      {8802, false, "Q_Duplicata_Rurezadu"}};
    for (const Duplicata& d : duplicatas) {
        // Only the order with the lowest key in the shipment gets the agent, which shows that a
        // single such order switches the whole shipment to duplicates without titles.
        if (d.revendedor) {
            const QVariant agente = scalar("SELECT MIN(CODIGO_REPRESENTANTE) FROM KARVO_FIN.REPRESENTANTE");
            exec("UPDATE KARVO_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 3 WHERE CODIGO_REPRESENTANTE = :A", {{"A", agente}});
            exec("UPDATE KARVO_VEN.PEDIDO SET CODIGO_REPRESENTANTE = :A WHERE SEQUENCIAL_PEDIDO = "
                 "(SELECT MIN(SEQUENCIAL_PEDIDO) FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R)",
                 {{"A", agente}, {"R", d.romaneio}});
        }
        // The list is reopened after the updates because the duplicate text is chosen while it is
        // shown. An open list would keep the earlier choice.
        abre(d.romaneio);
        EXPECT_EQ(lista->sql_impressao_duplicata, lista->ConsultaImpressao(d.consulta)->SQL().Text()) << d.romaneio << " " << d.consulta;
    }
    abre();

    struct Impressora {
        TRDprint* r;
        int linhas, colunas;
        textprint::Pitch pitch;
    } impressoras[] = {
        {lista->RDprint, 72, 170, textprint::Pitch::S20cpp},  {lista->RDprint1, 64, 80, textprint::Pitch::S17cpp},
        {lista->RDPrintDup, 36, 80, textprint::Pitch::S10cpp}, {lista->RDprint2, 66, 80, textprint::Pitch::S12cpp},
        {lista->RDprint3, 66, 80, textprint::Pitch::S12cpp},   {lista->RDprint4, 66, 80, textprint::Pitch::S10cpp},
    };
    for (const Impressora& i : impressoras) {
        EXPECT_EQ(i.r->TamanhoQteLinhas, i.linhas) << i.r->objectName().toStdString();
        EXPECT_EQ(i.r->TamanhoQteColunas, i.colunas) << i.r->objectName().toStdString();
        EXPECT_EQ(i.r->FonteTamanhoPadrao, i.pitch) << i.r->objectName().toStdString();
    }
    // The printer has to be opened before anything is placed on it. Accented letters come out as
    // their plain counterparts, so "Ação" is read back as "Acao".
    lista->RDprint2->Abrir();
    lista->RDprint2->Imp(1, 1, QString::fromUtf8("Ação"));
    EXPECT_EQ(lista->RDprint2->textoLinha(1, 1), "Acao");
    EXPECT_EQ(lista->Extenso1.Extenso(2.5), "dois reais e cinquenta centavos");

    EXPECT_THROW(lista->pula_linha(1), std::exception) << "no file open";
}

// The numbering at print time: all or nothing, the advance title kept by
// the first block, the current-account rows by the second.
TEST_F(DadosImpressao, NumberingBlocksRenumberNoteTitlesAndSequence) {
    titulos();
    abre();
    exec("INSERT INTO KARVO_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, VALOR, "
         "SEQUENCIAL_NOTA_SAIDA, DOCUMENTO, CODIGO_TIPO_ENTIDADE, CODIGO_OPERACAO, DEBITO_CREDITO) "
         "VALUES (1920001, 1, 10, 17403, '1253', 1, 1, 'D')");
    // The note, number and series are set anew for each call and ESP is always null. The values
    // stay on the query afterwards, which the last step of this test makes use of.
    auto roda = [&](TQuery* q, int numero, const QVariant& serie) {
        q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->setValue(17403);
        q->ParamByName("NOTA_SAIDA")->setValue(numero);
        q->ParamByName("SERIE")->setValue(serie);
        q->ParamByName("ESP")->setValue(QVariant());
        q->ExecSQL();
    };
    {
        // All four tables that the block writes are watched together: a failure at one of them
        // must also leave the other three as they were.
        karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_FIN.TITULO_RECEBER", "KARVO_VEN.PEDIDO",
                                              "KARVO_MAT.NOTA_SAIDA_SEQUENCIA"});
        h.check = [&](const karvo_test::FaultRun& r) {
            EXPECT_TRUE(r.failed ? r.none : r.whole) << r.n;
            if (r.failed) return;
            EXPECT_EQ(scalar("SELECT SITUACAO || '/' || NOTA_SAIDA || '/' || SERIE FROM KARVO_MAT.NOTA_SAIDA "
                             "WHERE SEQUENCIAL_NOTA_SAIDA = 17403")
                          .toString(),
                      "I/1300/1");
            // The number before the separator changes, while the separator and the suffix stay.
            // The third title, the one with a SEQUENCIAL_AD, keeps 1253.
            EXPECT_EQ(numeros(), "1300/1 1300-2 1253/3");
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 17403 "
                            "AND DATA_IMPRESSAO_NOTA IS NOT NULL"),
                      1);
            // conta() serves here to read a whole number: 1300 is the stored sequence value, not a
            // count of rows.
            EXPECT_EQ(conta("SELECT SEQUENCIA_NOTA FROM KARVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1741"), 1300);
        };
        // The block runs as one statement: every third point stands for its neighbours.
        h.sample = [](int n) { return n <= 2 || n % 3 == 0; };
        h.run([&] { roda(lista->Q_Atualiza_Nota, 1300, QVariant()); });
    }
    EXPECT_FALSE(session->inTransaction());

    // A company without a sequence row gets one; the second block renumbers
    // every title and the current account.
    exec("DELETE FROM KARVO_MAT.NOTA_SAIDA_SEQUENCIA");
    roda(lista->Q_Atualiza_NotaC, 1400, "U");
    // Unlike the first block, this one also moves the third title, from 1253/3 to 1400/3.
    EXPECT_EQ(numeros(), "1400/1 1400-2 1400/3");
    EXPECT_EQ(scalar("SELECT SERIE FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 17403").toString(), "U");
    EXPECT_EQ(conta("SELECT SEQUENCIA_NOTA FROM KARVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1741"), 1400);
    EXPECT_EQ(scalar("SELECT DOCUMENTO FROM KARVO_VEN.CONTA_CORRENTE_ENTIDADE WHERE ID_CONTA_CORRENTE_ENTIDADE = 1920001")
                  .toString(),
              "1400");

    // A title number without a separator has no suffix to keep, so "77" becomes plain "1500" while
    // the other two retain theirs.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '77' WHERE SEQUENCIAL_TITULO_RECEBER = 1920001");
    lista->Q_Atualiza_Titulo->ParamByName("SEQUENCIAL_NOTA_SAIDA")->setValue(17403);
    lista->Q_Atualiza_Titulo->ParamByName("NOTA_SAIDA")->setValue(1500);
    lista->Q_Atualiza_Titulo->ExecSQL();
    EXPECT_EQ(numeros(), "1500 1500-2 1500/3");

    // A number that is no number changes nothing.
    lista->Q_Atualiza_Nota->ParamByName("NOTA_SAIDA")->setValue("x");
    // The note key and series are still those of the earlier run, so the invalid number is the
    // only thing that can make this call fail.
    EXPECT_ANY_THROW(lista->Q_Atualiza_Nota->ExecSQL());
    EXPECT_EQ(numeros(), "1500 1500-2 1500/3");
}

}  // namespace
