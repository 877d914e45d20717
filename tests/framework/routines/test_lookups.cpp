// Database look-ups, configuration, sequences and session facts.
#include "tests/framework/routines/hostdb_fixture.h"

#include "framework/routines/sql_guard.h"
#include "framework/routines/u_karvo_lookups.h"

#include "data/data.h"
#include "hostdb/clock.h"

#include <QBuffer>
#include <QImage>

namespace {

using routines_test::HostDbTest;

// Checks the look-ups, configuration, sequences and session facts against a small set of rows,
// together with the guard on names that are placed into SQL text. The tests compare returned
// values, and where a call must not reach the database they compare the session's statement count
// before and after. Entity IDs (10, 11) differ from entity codes (7, 8), so a mix-up of the two
// would show. Customer 70 belongs to entity 10 and serves the join.
class RoutinesLookups : public HostDbTest {
protected:
    void SetUp() override {
        HostDbTest::SetUp();
        exec(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, CPF_CNPJ) "
            "VALUES (10, 7, 'Fazenda Boa Vista', 1, NULL)");
        exec(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) "
            "VALUES (11, 8, 'Frigorífico Sul', 0)");
        exec("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, UF) VALUES (70, 10, 'MS')");
    }
};

// A missing row and a null column both come back as a null variant, so the caller cannot tell them
// apart. The parentheses matter because AND binds tighter than OR: without them, key 99 AND ATIVA
// = 0 OR ATIVA = 1 would return the active entity.
TEST_F(RoutinesLookups, BuscaCampoRowsConditionAndKeyAsText) {
    EXPECT_EQ(BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", 7), QVariant("Fazenda Boa Vista"));
    // The key is given as text although the code is a number, and it still finds the row.
    EXPECT_EQ(BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", "8"), QVariant("Frigorífico Sul"));
    EXPECT_TRUE(BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", 99).isNull());
    EXPECT_TRUE(BuscaCampo("KARVO_VEN.ENTIDADE", "CPF_CNPJ", "CODIGO_ENTIDADE", "", 7).isNull());
    EXPECT_TRUE(BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "ATIVA = 1", 8).isNull());
    // the condition stays inside its parentheses: no row of another key
    EXPECT_TRUE(BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "ATIVA = 0 OR ATIVA = 1", 99).isNull());
    // several tables with aliases, joined by the condition
    EXPECT_EQ(BuscaCampo("KARVO_VEN.ENTIDADE E, KARVO_FIN.CLIENTE C", "E.NOME", "C.CODIGO_CLIENTE",
                         "C.ID_ENTIDADE = E.ID_ENTIDADE AND C.UF = 'MS'", 70),
              QVariant("Fazenda Boa Vista"));
}

TEST_F(RoutinesLookups, GuardRefusesWhatIsNoName) {
    // The count is taken before any refused call and compared at the end, which proves that the
    // guard acts before a statement is sent.
    const quint64 antes = session->statementCount();
    struct Caso {
        const char* tabela;
        const char* campo;
        const char* chave;
        const char* condicao;
    } const casos[] = {
        {"KARVO_VEN.ENTIDADE; DELETE KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", ""},
        {"(SELECT * FROM KARVO_VEN.ENTIDADE)", "NOME", "CODIGO_ENTIDADE", ""},
        {"KARVO_VEN.ENTIDADE", "NOME FROM KARVO.LOG_KARVO --", "CODIGO_ENTIDADE", ""},
        {"KARVO_VEN.ENTIDADE", "(SELECT NOME FROM KARVO_VEN.ENTIDADE)", "CODIGO_ENTIDADE", ""},
        {"KARVO_VEN.ENTIDADE", "NOME", "1 = 1 OR CODIGO_ENTIDADE", ""},
        {"KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "1 = 1) OR (1 = 1"},
        {"KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "ATIVA = 1; DELETE KARVO_VEN.ENTIDADE"},
        {"KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "ATIVA = 1 --"},
        {"KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "NOME = 'x"},
    };
    // Each case spoils one argument, be it table, field, key or condition, and keeps the other
    // three valid, so the refusal can only come from that one.
    for (const auto& c : casos) {
        EXPECT_THROW(BuscaCampo(c.tabela, c.campo, c.chave, c.condicao, 7), routines::EIdentificadorInvalido)
            << c.tabela << " | " << c.campo << " | " << c.chave << " | " << c.condicao;
        EXPECT_THROW(BuscaRegistro(c.tabela, c.campo, c.chave, c.condicao, 7), routines::EIdentificadorInvalido);
    }
    EXPECT_THROW(RetornaConfiguracao("ATIVA_LOG_AUDITORIA FROM KARVO.LOG_KARVO --"), routines::EIdentificadorInvalido);
    for (const char* sequencia : {"KARVO_VEN.SQ_ENTIDADE.NEXTVAL, NOME FROM KARVO_VEN.ENTIDADE --",
                                  "KARVO_VEN.SQ_ENTIDADE.NEXTVAL FROM DUAL UNION SELECT 1",
                                  "(SELECT 1 FROM DUAL) X, KARVO_VEN.SQ_ENTIDADE", "KARVO_VEN.SQ_ENTIDADE; COMMIT", ""})
        try {
            // For a sequence, a malformed name must look just like a missing one. The specific
            // type is caught first, so an identifier refusal cannot pass for the expected message.
            ProximaSequencia(sequencia);
            ADD_FAILURE() << "no error: " << sequencia;
        } catch (const routines::EIdentificadorInvalido&) {
            ADD_FAILURE() << "refused as an identifier, not as a missing sequence: " << sequencia;
        } catch (const std::runtime_error& e) {
            // The message carries the trimmed name; the empty name therefore leaves two blanks in
            // a row.
            EXPECT_EQ(QString::fromUtf8(e.what()), "Sequence " + QString(sequencia).trimmed() + " não existe!");
        }
    EXPECT_EQ(session->statementCount(), antes);
    // literals may hold anything
    EXPECT_TRUE(BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "NOME = 'a; -- (b'", 7).isNull());
}

TEST_F(RoutinesLookups, BuscaRegistroGivesTextParameters) {
    // One call reads several columns, and an alias such as DOC becomes the parameter's name.
    auto p = BuscaRegistro("KARVO_VEN.ENTIDADE", "NOME, ATIVA, CPF_CNPJ DOC, ID_ENTIDADE", "CODIGO_ENTIDADE", "", 7);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->Count(), 4);
    EXPECT_EQ(p->Items(0)->Name(), "NOME");
    EXPECT_EQ(p->Items(2)->Name(), "DOC");
    EXPECT_EQ(p->Items(0)->AsString(), "Fazenda Boa Vista");
    // Numbers arrive as text and a null as empty text, since every parameter is a string.
    EXPECT_EQ(p->Items(1)->AsString(), "1");
    EXPECT_EQ(p->Items(2)->AsString(), "");
    EXPECT_EQ(p->Items(3)->AsString(), "10");
    for (int i = 0; i < p->Count(); ++i) {
        EXPECT_EQ(p->Items(i)->DataType(), ftString);
        EXPECT_EQ(p->Items(i)->ParamType(), ptInputOutput);
    }
    // No row gives a null pointer, so callers must test the result before using it.
    EXPECT_EQ(BuscaRegistro("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", 99), nullptr);
}

TEST_F(RoutinesLookups, Configuration) {
    EXPECT_TRUE(RetornaConfiguracao("ativa_log_auditoria").isNull());  // no row
    exec("INSERT INTO KARVO.CONFIG_KARVO (ATIVA_LOG_AUDITORIA) VALUES (1)");
    EXPECT_EQ(RetornaConfiguracao("ativa_log_auditoria").toInt(), 1);
    try {
        // The name is well formed and passes the guard, so the database itself rejects it, with
        // its code for an unknown column.
        RetornaConfiguracao("coluna_que_nao_existe");
        ADD_FAILURE() << "no error";
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 904);
    }
}

TEST_F(RoutinesLookups, SequencesTrimmedMissingAndOtherFailures) {
    // Surrounding blanks are ignored, and each call consumes a value: the padded name takes 1 and
    // the plain one 2.
    EXPECT_EQ(ProximaSequencia("  KARVO_VEN.SQ_ENTIDADE  "), 1.0);
    EXPECT_EQ(ProximaSequencia("KARVO_VEN.SQ_ENTIDADE"), 2.0);
    // a missing name, a table and a text with a blank are no sequence alike
    for (const char* nome : {"KARVO_PEC.SQ_NAO_EXISTE", "KARVO_VEN.ENTIDADE", "SQ ENTIDADE"}) {
        try {
            // The blanks added around the name must not appear in the message, while the one
            // inside "SQ ENTIDADE" stays.
            ProximaSequencia(QStringLiteral(" %1 ").arg(nome));
            ADD_FAILURE() << "no error: " << nome;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Sequence %1 não existe!").arg(nome));
        }
    }
    // a lost connection is not a missing sequence
    session->failStatement(1, hostdb::Error(3113, "end-of-file on communication channel"));
    // The database error must arrive with its own code and not be turned into the missing-sequence
    // text.
    try {
        ProximaSequencia("KARVO_VEN.SQ_ENTIDADE");
        ADD_FAILURE() << "no error";
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 3113);
    }
}

TEST_F(RoutinesLookups, SessionFacts) {
    const QDateTime agora = hostdb::clock::now();
    // The two clocks are read at different moments, so a few seconds either way are accepted.
    EXPECT_LT(std::abs(DataHoraServidor().secsTo(agora)), 5);
    EXPECT_EQ(UsuarioAtual(), "KARVO");
    EXPECT_TRUE(EmpresaAtual().isNull());
    exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(3); END;");
    EXPECT_EQ(EmpresaAtual(), QVariant(3));

    const int uid = hostdb::createUser(*session, "OPERADOR", "s3nha");
    // The login is given in lower case, yet the user name is reported in capitals.
    session->login("operador", "s3nha");
    EXPECT_EQ(UsuarioAtual(), "OPERADOR");
    EXPECT_EQ(CodigoUsuarioAtual(), uid);

    EXPECT_EQ(NomeInstalacao(), "");
    exec("INSERT INTO KARVO.PARAMETERS (NAME) VALUES ('zeta')");
    exec("INSERT INTO KARVO.PARAMETERS (NAME) VALUES ('Alfa Carnes')");
    // Of the two rows the alphabetically first is returned, in capitals, although it was inserted
    // last.
    EXPECT_EQ(NomeInstalacao(), "ALFA CARNES");

    // The argument is the ID and not the code. An unknown ID gives 0, just like an inactive
    // entity.
    EXPECT_EQ(EntidadeAtiva(10), 1);
    EXPECT_EQ(EntidadeAtiva(11), 0);
    EXPECT_EQ(EntidadeAtiva(99), 0);
}

TEST_F(RoutinesLookups, CompanyNameBranchAndLogo) {
    // The unusual size of 4 by 3 identifies the picture when it is read back.
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    exec(
        "INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, LOGOTIPO) "
        "VALUES (1, 'Frigorífico Karvo Ltda', 'FRIG', :logo)",
        {{"logo", png}});
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (2, 'Sem Logo', :logo)",
         {{"logo", QByteArray("not a picture")}});

    // Zero and negative codes stand for all companies and are answered without a statement, as the
    // unchanged count shows.
    const quint64 antes = session->statementCount();
    EXPECT_EQ(RazaoSocialEmpresa(0), "<Todas>");
    EXPECT_EQ(RazaoSocialEmpresa(-1), "<Todas>");
    EXPECT_EQ(session->statementCount(), antes);
    // Capitals include the accented letters, so í becomes Í.
    EXPECT_EQ(RazaoSocialEmpresa(1), "FRIGORÍFICO KARVO LTDA");
    EXPECT_EQ(RazaoSocialEmpresa(9), "");
    EXPECT_EQ(RamoAtividadeEmpresa(1), "FRIG");
    EXPECT_EQ(RamoAtividadeEmpresa(9), "");

    EXPECT_TRUE(LogotipoEmpresa().isNull());  // no current company
    exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    const QImage lido = LogotipoEmpresa();
    EXPECT_EQ(lido.size(), QSize(4, 3));
    exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(2); END;");
    EXPECT_TRUE(LogotipoEmpresa().isNull());  // unreadable picture
}

TEST_F(RoutinesLookups, ErrorMessagesAndClosingQueries) {
    const QString semCodigo = "uma mensagem qualquer";
    EXPECT_EQ(TraduzMensagemErro(semCodigo), semCodigo);
    // Both the code in front of the first line and the whole ORA-06512 line are dropped, which
    // leaves only the text meant for the user.
    EXPECT_EQ(TraduzMensagemErro("ORA-20001: Saldo insuficiente\nORA-06512: at line 1"), "Saldo insuficiente");
    EXPECT_EQ(TraduzMensagemErro("   "), "   ");  // a blank answer gives the message back

    QObject form;
    auto* a = new TQuery(&form);
    auto* b = new TQuery(&form);
    // painel is declared after form, so it is destroyed first and leaves its parent's child list;
    // in the reverse order form would delete an object on the stack.
    QObject painel(&form);
    auto* neta = new TQuery(&painel);
    for (TQuery* q : {a, b, neta}) {
        q->setDatabaseName("Data_Base");
        q->SQL() = QStringList{"SELECT * FROM KARVO_VEN.ENTIDADE"};
        q->Open();
    }
    // One query is closed beforehand, so FechaQuerys also meets one that has nothing to close.
    b->Close();
    FechaQuerys(&form);
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b->Active());
    EXPECT_TRUE(neta->Active());  // owned by another component
    neta->Close();

    // AbreQuery creates the query when the pointer is null, stores it through the reference and
    // returns the same object.
    TQuery* aberta = nullptr;
    TQuery* devolvida = AbreQuery(aberta, "SELECT NOME FROM KARVO_VEN.ENTIDADE ORDER BY ID_ENTIDADE");
    // The new query has no parent to delete it, so the caller takes ownership here.
    std::unique_ptr<TQuery> dono(aberta);
    EXPECT_EQ(devolvida, aberta);
    EXPECT_TRUE(aberta->Active());
    EXPECT_EQ(aberta->Fields(0)->AsString(), "Fazenda Boa Vista");
    EXPECT_EQ(aberta->parent(), nullptr);
}

}  // namespace
