// The RPS record of both layouts against a golden text each (a note with
// two titles and two items), and the edge cases of the tag queries.
#include "tests/edoc/nfse/records/nfse_fixture.h"

#include "tests/support/paths.h"

#include <QFile>

namespace {

using namespace karvo_test;

class RegistroNFSe : public NFSeTest {
protected:
    QString golden(const char* nome) {
        QFile f(sourcePath((std::string("/tests/edoc/nfse/records/golden/") + nome).c_str()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return QString::fromUtf8(f.readAll());
    }
    void confere(const QStringList& linhas, const char* nome) {
        EXPECT_EQ(linhas.join(u'\n') + u'\n', golden(nome));
    }
};

TEST_F(RegistroNFSe, TheGenericRecordOfANoteWithTwoTitlesAndTwoItemsIsTheGoldenOneAndIsStored) {
    const QStringList l = tx2(kDoisItens);
    confere(l, "generico_196004.tx2");
    EXPECT_EQ(scalar("SELECT ARQUIVO_TX2 FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 196004").toString(),
              l.join("\r\n"));
}

TEST_F(RegistroNFSe, TheQuarvelRecordOfANoteWithTwoTitlesAndTwoItemsIsTheGoldenOne) {
    empresa(1960);
    confere(tx2(kQuarvelDoisItens), "quarvel_196008.tx2");
}

TEST_F(RegistroNFSe, TitlesPrintDataAndTheTestRegistrationFollowTheNote) {
    // No titles: a blank print text before the observation in the generic layout (the line is trimmed).
    const QStringList semTitulo = tx2(kSemTitulo);
    EXPECT_TRUE(semTitulo.contains("DADOSIMPRESSAO=|Observacao=Serviço prestado conforme ordem 9601"))
        << semTitulo.join("\n").toStdString();
    EXPECT_TRUE(semTitulo.contains("INSCRICAOMUNICIPALPRESTADOR=555555")) << "company 1 is in homologation";
    EXPECT_FALSE(semTitulo.join("\n").contains("ID_NOTA_FISCAL=")) << "the key column is never written";
    EXPECT_TRUE(tx2(kUmTitulo).join("\n").contains("DataVencimentoFatura=27/01/2027|")) << "one title: its due date";

    empresa(1960);
    const QStringList quarvel = tx2(kQuarvel);
    EXPECT_FALSE(quarvel.join("\n").contains("DADOSIMPRESSAO")) << "no titles, no print data";
    EXPECT_TRUE(quarvel.contains("INSCRICAOMUNICIPALEMISSOR=196.001")) << "in production: the company's own";
    EXPECT_FALSE(tx2(kQuarvelUmTitulo).contains("INCLUIRFATURA")) << "one title gives no title block";
    EXPECT_EQ(tx2(kQuarvelDoisTitulos).count("INCLUIRFATURA"), 2);

    // The city in any case takes the layout; the test registration in both layouts.
    exec("UPDATE KARVO_FIS.EMPRESA SET CIDADE = 'QuArVeL' WHERE CODIGO_EMPRESA = 1960");
    exec("UPDATE KARVO_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 1960");
    console.cidade = "QuArVeL";
    empresa(1960);
    EXPECT_TRUE(tx2(kQuarvel).contains("INSCRICAOMUNICIPALEMISSOR=555555"));
}

TEST_F(RegistroNFSe, PrinterAndEmailLinesFollowTheirRules) {
    const bool primeira = true, outra = false;
    const struct {
        bool tem;
        int utiliza;
        const char* impressora;
        const bool* lista;
        const char* linha;
    } casos[] = {
        {false, 2, "HP", &outra, ""},       {true, 0, "HP", &outra, ""},
        {true, 1, "HP", &primeira, ""},     {true, 1, "HP", &outra, "IMPRESSORA=HP"},
        {true, 2, "HP", &primeira, "IMPRESSORA=HP"}, {true, 2, "  ", &outra, ""},
        {true, 1, "HP", nullptr, ""},       {true, 3, "HP", nullptr, "IMPRESSORA=HP"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(edoc::nfse::linhaImpressoraTX2(c.tem, c.utiliza, c.impressora, c.lista), c.linha)
            << c.utiliza << " " << c.impressora;

    // The taker's two addresses with ";", the carrier's as blind copies.
    TNFe n;
    n.id_nota = kSemTitulo;
    edoc::nfse::adicionarEmailsNFSe(*session, n);
    EXPECT_EQ(n.NFe.value(0), "EmailDestinatario=financeiro@oficinaboavista.example;contas@oficinaboavista.example");
    EXPECT_EQ(n.NFe.value(1), "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 9601");
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SEQUENCIAL_TRANSPORTADORA = 18601 WHERE ID_NOTA_FISCAL = 196001");
    exec("INSERT INTO KARVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) SELECT 196009, "
         "ID_ENTIDADE, 'frete@serraazul.example', 'FA' FROM KARVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 18601");
    n.NFe.clear();
    edoc::nfse::adicionarEmailsNFSe(*session, n);
    EXPECT_EQ(n.NFe.value(1), "EmailCCo=frete@serraazul.example");
    n.NFe.clear();
    n.id_nota = 999999;
    edoc::nfse::adicionarEmailsNFSe(*session, n);
    EXPECT_TRUE(n.NFe.isEmpty());
}

}  // namespace
