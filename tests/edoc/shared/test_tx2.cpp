// The TX2 writer on rows of small queries: NULLs, blanks, several lines, the
// key column, upper-case aliases and groups; the access key and the hash.
#include "edoc/shared/tx2.h"
#include "edoc/nfe/tx2/partes_nfe.h"

#include "tests/support/demo_fixture.h"

#include <data/query.h>

#include <QCryptographicHash>

namespace {

using namespace edoc::tx2;

// Runs the writer on real query results. abre() hands the open query to the caller, who must keep
// it while reading; linhas() opens one, writes its current row, the first, and lets it go.
class Tx2 : public karvo_test::DemoTest {
protected:
    std::unique_ptr<TQuery> abre(const QString& sql) {
        auto q = std::make_unique<TQuery>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().setText(sql);
        q->Open();
        return q;
    }
    QStringList linhas(const QString& sql) {
        auto q = abre(sql);
        QStringList l;
        adicionarCamposTX2(l, *q);
        return l;
    }
};

TEST_F(Tx2, EscreveCamposDaLinha) {
    // The last column of each SELECT is taken as the key and left out by its position, whatever
    // its name. A NULL gives no line at all, while a blank gives a line with nothing after the
    // equals sign.
    struct Caso {
        const char* nome;
        QString sql;
        QStringList esperado;
    } casos[] = {
        {"nulo nada, branco vazio, chave nunca",
         "SELECT 'A' AS xNome_C03, NULL AS xFant_C04, ' ' AS xCpl_C08, 7 AS id_nota FROM DUAL",
         {"XNOME_C03=A", "XCPL_C08="}},
        {"várias linhas numa, bordas aparadas",
         "SELECT '  linha um  ' || CHR(13) || CHR(10) || '   linha dois ' || CHR(10) || 'tres' AS infCpl_Z03, "
         "'chave' AS chave FROM DUAL",
         {"INFCPL_Z03=linha um linha dois tres"}},
        {"alias sem aspas em maiúsculas, números como texto",
         "SELECT '4.00' AS versao_A02, 35 AS cUF_B02, 'x' AS chave FROM DUAL",
         {"VERSAO_A02=4.00", "CUF_B02=35"}},
        {"última coluna nunca, mesmo não nula", "SELECT 'so a chave' AS id_item_nota FROM DUAL", {}},
        {"& e < ficam texto", "SELECT 'A & B <C>' AS xNome_E04, 1 AS chave FROM DUAL", {"XNOME_E04=A & B <C>"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(linhas(c.sql), c.esperado) << c.nome;
}

TEST_F(Tx2, GruposEmOrdemDaConsulta) {
    auto q = abre(
        "SELECT '1111' AS refNFe_BA02, 1 AS id_nota FROM DUAL UNION ALL "
        "SELECT '2222' AS refNFe_BA02, 1 AS id_nota FROM DUAL");
    QStringList l{kIncluir};
    // Appends to what the list already holds, so the caller writes INCLUIR before it and SALVAR
    // after. Each row becomes a block of its own: two rows give two blocks of three lines, eight
    // lines with the outer pair.
    adicionarPartesTX2(l, QStringLiteral("Nref"), *q);
    l << kSalvar;
    EXPECT_EQ(l, (QStringList{"INCLUIR", "INCLUIRPARTE=Nref", "REFNFE_BA02=1111", "SALVARPARTE=Nref",
                              "INCLUIRPARTE=Nref", "REFNFE_BA02=2222", "SALVARPARTE=Nref", "SALVAR"}));
    // The query is left at its end; another reader would have to go back to the first row.
    EXPECT_TRUE(q->Eof());
}

TEST_F(Tx2, NotaTecnicaVigente) {
    using edoc::tx2::notaTecnicaVigente;
    // On the same day the answer changes with the last argument alone: 1 is in force on
    // 28/12/2026, and 2 is not yet but is on 01/03/2027. The number 2099.001 gives false even for
    // a date in the year 9999.
    EXPECT_TRUE(notaTecnicaVigente(*session, QDate(2026, 12, 28), "2020.006", "55", "P", 1, 1));
    EXPECT_FALSE(notaTecnicaVigente(*session, QDate(2026, 12, 28), "2020.006", "55", "P", 1, 2));
    EXPECT_TRUE(notaTecnicaVigente(*session, QDate(2027, 3, 1), "2020.006", "55", "P", 1, 2));
    EXPECT_FALSE(notaTecnicaVigente(*session, QDate(9999, 12, 30), "2099.001", "55", "P", 1, 1));
}

TEST(Tx2Chave, ChaveDoIdEHash) {
    const QString chave = QStringLiteral("35261212345679000130550010000001231000001234");
    EXPECT_EQ(chaveDoId("NFe" + chave), chave);
    // The prefix without a key, like a blank id, gives an empty text and not an error.
    EXPECT_EQ(chaveDoId("NFe"), QString());
    EXPECT_EQ(chaveDoId("   "), QString());

    const QString h = hashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"), chave);
    EXPECT_EQ(h.size(), 40);
    EXPECT_EQ(h, h.toLower());
    // The digest is taken over the CSRT followed by the access key, in that order, and written as
    // 40 lower-case hex digits.
    const QByteArray esperado =
        QCryptographicHash::hash(QByteArray("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO") + chave.toLatin1(),
                                 QCryptographicHash::Sha1)
            .toHex();
    EXPECT_EQ(h.toLatin1(), esperado);
    // The Base64 is made from the 40 hex characters and not from the 20 bytes of the digest, so it
    // has 56 characters where the raw digest would give 28.
    EXPECT_EQ(hashCSRTBase64(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"), chave).toLatin1(),
              esperado.toBase64());
    EXPECT_NE(hashCSRT("a", chave), hashCSRT("b", chave));
}

}  // namespace

namespace {

TEST(PartesNFe, SerieDoEmitentePessoaFisica) {
    struct Caso {
        int serie;
        // Both ends of the range are tested from each side: 919 and 970 are refused, 920 and 969
        // pass. The range binds natural persons alone, so 1 and 919 pass for other issuers.
        bool pf, recusa;
    } casos[] = {{919, true, true}, {920, true, false}, {969, true, false}, {970, true, true},
                 {1, true, true},   {1, false, false},  {919, false, false}};
    for (const Caso& c : casos) {
        if (c.recusa) {
            try {
                edoc::tx2::validarSerieEmitentePessoaFisica(c.serie, c.pf);
                // Reached only when the call returns without throwing; without it a missing
                // refusal would go unnoticed.
                ADD_FAILURE() << c.serie;
            } catch (const edoc::tx2::ErroSerie& e) {
                EXPECT_EQ(QString::fromUtf8(e.what()),
                          QStringLiteral("Atenção! Série %1 não permitida para emitente Pessoa Física. Para este "
                                         "tipo de emitente utilize série entre 920 e 969")
                              .arg(c.serie));
            }
        } else {
            EXPECT_NO_THROW(edoc::tx2::validarSerieEmitentePessoaFisica(c.serie, c.pf)) << c.serie;
        }
    }
}

TEST(PartesNFe, QuotasDosContainers) {
    using edoc::tx2::quotasContainer;
    // Each share is cut to four decimals and the first takes what is missing: three times 3.3333
    // is 9.9999, so the first gets 3.3334. In the next case each share is cut to zero and the
    // whole 0.0002 falls to the first.
    EXPECT_EQ(quotasContainer("10", 3), (QStringList{"3.3334", "3.3333", "3.3333"}));
    EXPECT_EQ(quotasContainer("0.0002", 3), (QStringList{"0.0002", "0.0000", "0.0000"}));
    EXPECT_EQ(quotasContainer("12345678901.5", 2), (QStringList{"6172839450.7500", "6172839450.7500"}));
    // The total itself is cut, not rounded: 7.00009 gives 7.0000 and not 7.0001.
    EXPECT_EQ(quotasContainer("7.00009", 1), (QStringList{"7.0000"}));
    EXPECT_TRUE(quotasContainer("10", 0).isEmpty());
    EXPECT_THROW(quotasContainer("dez", 2), std::invalid_argument);
}

}  // namespace
