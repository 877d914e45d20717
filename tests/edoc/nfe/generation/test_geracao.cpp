// The producer-invoice run on the demo plant: the emitter's file and the
// stored copies, the notes that could not be generated, the failures and
// their messages, the web emitter and the file name and code page.
#include "edoc/nfe/generation/geracao_nfe.h"

#include "framework/routines/utilities.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <hostdb/clock.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>
#include "tests/support/paths.h"

namespace {

// The moment the clock stands still at. It comes back as 16122026153012 in the file names and as
// 16/12/2026 15:30:12 in the creation date of the stored copy.
const QDateTime kAgora(QDate(2026, 12, 16), QTime(15, 30, 12));

// Each test gets its own emitter folder, recorded in company 1's parameters, and a generator on
// the fixture's session. Tests ask through gera() and then compare three places: the files in the
// folder, the copies in ARQUIVO_TEXTO_NFE_ENTRADA and the selection lists in CLAUSULA_IN.
class Geracao : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        // The base comes first, because dir, session and exec() are used right below.
        DemoTest::SetUp();
        pasta = dir.file("emissor");
        QDir().mkpath(pasta);
        exec("UPDATE KARVO_VEN.PARAMETROS SET PASTA_DESTINO_NFE = :p WHERE CODIGO_EMPRESA = 1", {{"p", pasta}});
        gerador = std::make_unique<nfe::GeradorNFe>(*session);
        gerador->removeAcentos = [](const QString& t) { return RemoveAcentos(t); };
    }
    void TearDown() override {
        // The generator was built on *session, so it goes before the base class takes its fixture
        // down. The folder then gets its write permission back, which a test that ended early in
        // the read-only case would have left off.
        gerador.reset();
        ::chmod(pasta.toLocal8Bit().constData(), 0700);
        DemoTest::TearDown();
    }
    int seq(int numero) {
        return scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 1 "
                      "AND NOTA_ENTRADA = :n",
                      {{"n", numero}})
            .toInt();
    }
    // Without a count the request states the list's own size. An explicit 0 is passed on as 0, but
    // a negative count cannot get through here, so the test of bad requests calls the generator
    // directly.
    nfe::ResultadoNFe gera(nfe::TNronf notas, int count = -1) {
        return gerador->gera(notas, count < 0 ? int(notas.size()) : count, "FE", -1, 1);
    }
    // Hidden files are listed too, so a leftover whose name starts with a dot also breaks the
    // checks for an empty folder.
    QStringList arquivos() { return QDir(pasta).entryList(QDir::Files | QDir::Hidden); }
    // Latin-1 turns each byte into the character of the same number, so no byte is lost or merged
    // before the comparisons. A file that does not open marks the test as failed but does not stop
    // it.
    QString le(const QString& caminho) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return QString::fromLatin1(f.readAll());
    }
    QString guardado(int sequencial) {
        return scalar("SELECT NFE FROM KARVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :s",
                      {{"s", sequencial}})
            .toString();
    }
    // Counts the rows of the whole table, not those of one run.
    int guardados() { return conta("SELECT COUNT(*) FROM KARVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA"); }
    // The numbers of a selection list, in order, joined by ",".
    QString lista(int chave) {
        auto q = session->prepare("SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = :c ORDER BY NUMERO");
        q->bind("c", chave);
        q->execute();
        QStringList out;
        while (q->next()) out << q->value(0).toString();
        return out.join(',');
    }

    // Set up with the fixture itself, before SetUp() runs, so the fixed time already holds when
    // the generator is made.
    hostdb::clock::Fixed relogio{kAgora};
    QString pasta;
    std::unique_ptr<nfe::GeradorNFe> gerador;
};

TEST_F(Geracao, TextFileOfOneNoteAndItsStoredCopy) {
    const int nota = seq(7010);
    const nfe::ResultadoNFe r = gera({nota});
    EXPECT_EQ(r.lidas, 1);
    EXPECT_TRUE(r.naoGeradas.isEmpty());
    // The name is built from the first and last note number, the user and the time. With a single
    // note the same number stands on both sides of the hyphen.
    ASSERT_EQ(arquivos(), QStringList{"NFe_7010-7010_KARVO_16122026153012.txt"});
    EXPECT_EQ(r.arquivo, QDir(pasta).filePath("NFe_7010-7010_KARVO_16122026153012.txt"));
    const QString texto = le(r.arquivo);
    // The first record carries the number of notes in the file, and record A of the first note
    // follows it. Records end in a bare carriage return, hence the two checks below.
    EXPECT_TRUE(texto.startsWith("NOTA FISCAL|1|\rA|")) << texto.left(40).toStdString();
    EXPECT_FALSE(texto.contains('\n'));
    EXPECT_TRUE(texto.endsWith('\r'));
    // The copy of the note is the file itself for a run of one note.
    EXPECT_EQ(guardado(nota), texto);
    EXPECT_EQ(scalar("SELECT USUARIO_CRIACAO || ' ' || TO_CHAR(DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') FROM "
                     "KARVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :s",
                     {{"s", nota}})
                  .toString(),
              "KARVO 16/12/2026 15:30:12");
    EXPECT_EQ(r.conferencia, QList<qlonglong>({2601}));
    EXPECT_EQ(lista(2), "2601")
        << "the conference list stays until the caller empties it";
    // Emptying list 2 is a separate call, so a caller can still query by that list after gera()
    // has returned.
    gerador->esvaziaConferencia();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 2"), 0);
}

TEST_F(Geracao, SeveralNotesInOneFileTheDroppedOnesListed) {
    const int dropped = seq(5460);  // its supplier has no entity
    // The request is out of order on purpose and mixes two good notes, one that is dropped and a
    // sequential that does not exist. The file name must still run from the lowest to the highest
    // number.
    const nfe::ResultadoNFe r = gera({seq(7070), dropped, seq(7010), 999999});
    EXPECT_EQ(r.lidas, 2);
    ASSERT_EQ(arquivos(), QStringList{"NFe_7010-7070_KARVO_16122026153012.txt"});
    const QString texto = le(QDir(pasta).filePath(arquivos().first()));
    EXPECT_TRUE(texto.startsWith("NOTA FISCAL|2|\r"));
    // Notes in the header query's order (note number), each as stored.
    const QString a = guardado(seq(7010)).mid(QStringLiteral("NOTA FISCAL|1|\r").size());
    // Each stored copy has its own header for one note. It is cut off here, because the joint file
    // has a single header with the count 2 followed by the notes' bodies.
    const QString b = guardado(seq(7070)).mid(QStringLiteral("NOTA FISCAL|1|\r").size());
    EXPECT_EQ(texto, "NOTA FISCAL|2|\r" + a + b);
    EXPECT_EQ(guardados(), 2);
    // The unknown sequential gets no row; the dropped note one, with its texts.
    ASSERT_EQ(r.naoGeradas.size(), 1);
    EXPECT_EQ(r.naoGeradas[0].sequencial, QString::number(dropped));
    // The note number is padded with zeros to nine digits: 5460 becomes 000005460.
    EXPECT_EQ(r.naoGeradas[0].numero, "Nota: 000005460");
    EXPECT_EQ(r.naoGeradas[0].serie, QString::fromUtf8("Série: 001"));
    // With no entity for the supplier both parts of the recipient are empty, and just the
    // separator between them is left.
    EXPECT_EQ(r.naoGeradas[0].destinatario, QString::fromUtf8("Destinatário:  - "));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1"), 4) << "list 1 keeps the request";
}

TEST_F(Geracao, GoldenFileOfASettlementNote) {
    gera({seq(7010)});
    ASSERT_EQ(arquivos().size(), 1);
    QString texto = le(QDir(pasta).filePath(arquivos().first()));
    // The golden file is kept with line feeds, so that a difference shows up line by line. The
    // generated file itself has carriage returns alone.
    texto.replace('\r', '\n');
    const QString golden = karvo_test::sourcePath("/tests/edoc/nfe/generation/golden/fe_7010.txt");
    QFile g(golden);
    // With KARVO_GOLDEN_UPDATE=1 the golden file is overwritten with the current output and
    // nothing is compared, so that run passes whatever was generated. Read the difference before
    // keeping it.
    if (qEnvironmentVariableIntValue("KARVO_GOLDEN_UPDATE") == 1) {
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(texto.toLatin1());
        return;
    }
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(texto.toStdString(), QString::fromLatin1(g.readAll()).toStdString());
}

TEST_F(Geracao, NothingGeneratedNoFile) {
    // A run whose sole note is dropped still reports that note, but leaves neither a file nor a
    // stored copy.
    nfe::ResultadoNFe r = gera({seq(5460)});
    EXPECT_EQ(r.lidas, 0);
    EXPECT_EQ(r.naoGeradas.size(), 1);
    // An empty request with count 0 is valid and returns an empty result. It does not throw as a
    // count of -1 does.
    r = gera({}, 0);
    EXPECT_TRUE(r.naoGeradas.isEmpty()) << "count 0: no message";
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(guardados(), 0);
}

TEST_F(Geracao, BadRequestsTouchNothing) {
    // A row that was in list 1 beforehand. If the generator refilled the list before checking its
    // arguments, the 42 would be gone at the end.
    exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 42)");
    const struct {
        nfe::TNronf notas;
        int count;
        const char* tipo;
        const char* texto;
    } casos[] = {{nfe::TNronf(201, seq(7010)), 201, "FE", "de 0 a 200"},
                 {{seq(7010)}, -1, "FE", "de 0 a 200"},
                 {{seq(7010)}, 2, "FE", "2 nota(s)"},
                 {{seq(7010)}, 1, "XX", "XX"}};
    // The cases are one note above the limit of 200, a negative count, a count of 2 for a list of
    // one, and an unknown type. Each must throw with its own text in the message.
    for (const auto& c : casos) {
        try {
            gerador->gera(c.notas, c.count, c.tipo, -1, 1);
            ADD_FAILURE() << c.texto;
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.texto))) << e.what();
        }
    }
    EXPECT_EQ(lista(1), "42");
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(guardados(), 0);
}

TEST_F(Geracao, FolderThatCannotTakeTheFile) {
    // A plain file, standing where the second case expects a folder.
    QFile arquivo(dir.file("um_arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const struct {
        const char* caso;
        QString pasta;
        std::function<void()> prepara;
    } casos[] = {{"missing", dir.file("nao_existe"), {}},
                 {"a file", dir.file("um_arquivo"), {}},
                 {"read-only", pasta, [this] { ::chmod(pasta.toLocal8Bit().constData(), 0500); }}};
    for (const auto& c : casos) {
        // Copies from the case before are removed, so the count of 2 below belongs to this case
        // alone.
        exec("DELETE FROM KARVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA");
        exec("UPDATE KARVO_VEN.PARAMETROS SET PASTA_DESTINO_NFE = :p WHERE CODIGO_EMPRESA = 1", {{"p", c.pasta}});
        // Runs last before the request. The first two cases have no preparation, and their empty
        // function tests as false.
        if (c.prepara) c.prepara();
        try {
            gera({seq(7010), seq(7070)});
            ADD_FAILURE() << c.caso;
        } catch (const nfe::ENFe& e) {
            const QString m = e.mensagem();
            EXPECT_TRUE(m.startsWith(" - Erro ao salvar o arquivo: NFe_7010-7070_KARVO_16122026153012.txt\r"
                                     "Verifique se o caminho " +
                                     c.pasta + QString::fromUtf8(" está acessível.\r")))
                << c.caso << ": " << m.toStdString();
            // The message has three parts divided by carriage returns. Section 2 is everything
            // after the second one, which must not be empty.
            EXPECT_GT(m.section('\r', 2).size(), 0) << "the system's text";
            EXPECT_EQ(guardados(), 2) << "the texts stored before stay";
        }
        ::chmod(pasta.toLocal8Bit().constData(), 0700);
        EXPECT_TRUE(arquivos().isEmpty()) << c.caso << ": no file, half or whole";
    }
}

TEST_F(Geracao, WebEmitterOnlyMarksTheNotes) {
    // Type 1 selects the web emitter. The same kind of request then writes no file and no stored
    // copy, and just returns the notes for the conference.
    exec("UPDATE KARVO_VEN.PARAMETROS SET TIPO_EMISSOR = 1 WHERE CODIGO_EMPRESA = 1");
    const nfe::ResultadoNFe r = gera({seq(7010), seq(5460), seq(7070)});
    EXPECT_EQ(r.lidas, 0);
    EXPECT_TRUE(r.naoGeradas.isEmpty()) << "no message for the web emitter";
    // The dropped note 5460 adds nothing here: 2601 belongs to 7010, as in the run of one note,
    // and 2604 to 7070.
    EXPECT_EQ(r.conferencia, QList<qlonglong>({2601, 2604}));
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(guardados(), 0);
}

TEST_F(Geracao, FailuresCarryTheirStepAndTheDatabaseText) {
    // The store fails: its prefix, the database's text on the next line.
    exec("DROP TABLE KARVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA");
    try {
        gera({seq(7010)});
        FAIL();
    } catch (const nfe::ENFe& e) {
        EXPECT_TRUE(e.mensagem().startsWith(" - Erro ao registro de log: \rORA-")) << e.what();
    }
    // The copy is stored before the file is written, so a failed store leaves the folder empty.
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(Geracao, StoredTextIsWholeOrNone) {
    const int nota = seq(7010);
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA"});
    // The files lie outside the database, so they have to be deleted between runs. Otherwise a
    // file from an earlier run would fail the next check.
    h.reset = [&] {
        for (const QString& f : QDir(pasta).entryList(QDir::Files | QDir::Hidden)) QFile::remove(QDir(pasta).filePath(f));
    };
    // A run that fails at any point must leave no file, and a run that succeeds leaves exactly
    // one.
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) {
            EXPECT_TRUE(arquivos().isEmpty()) << "run " << r.n << ": " << r.error.toStdString();
        } else {
            EXPECT_EQ(arquivos().size(), 1);
        }
    };
    EXPECT_GT(h.run([&] { gera({nota}); }), 0);
}

TEST(ArquivoNFe, NameCodePageAndAddress) {
    // Hour, minute and second have one digit each, to show that the name pads them: 9:05:07
    // becomes 090507.
    const QDateTime t(QDate(2026, 12, 16), QTime(9, 5, 7));
    EXPECT_EQ(nfe::NomeArquivoNFe(1234, 1234, "OPERADOR", t), "NFe_1234-1234_OPERADOR_16122026090507.txt");
    // Characters that a file name may not hold on Windows are dropped from the user and from the
    // last argument, without a replacement: 7/8 becomes 78.
    EXPECT_EQ(nfe::NomeArquivoNFe(100, 102, "a/b\\c:d*e?f\"g<h>i|j", t, QString("7/8")),
              "NFe_100-102_abcdefghij_16122026090507(Romaneio_78).txt");
    // A null string is not the same as leaving the argument out. It still adds the suffix, with
    // nothing after the underscore.
    EXPECT_EQ(nfe::NomeArquivoNFe(1, 2, "U", t, QString()), "NFe_1-2_U_16122026090507(Romaneio_).txt");

    // Euro sign and dash have their own bytes in code page 1252, 80 and 97. The snowman has none
    // and becomes a space, so the text keeps its length.
    EXPECT_EQ(nfe::TextoCp1252(QString::fromUtf8("Aé€—\u2603|\r")), QByteArray("A\xE9\x80\x97 |\r"));

    nfe::ParametrosNFe p;
    const struct {
        const char* ip;
        const char* porta;
        const char* endereco;
    } casos[] = {{"192.168.0.10", "8085", "http://192.168.0.10:8085/karvo-nfe/"},
                 {"emissor.local", "80", "http://emissor.local:80/karvo-nfe/"},
                 {"", "8085", ""},
                 {"192.168.0.10", "", ""},
                 {"192.168.0.10", "80a", ""},
                 {"192.168.0.10", "70000", ""},
                 {"evil.com/x?", "80", ""},
                 {"a@b", "80", ""}};
    // An address needs both parts. The port must be all digits and in range, so 80a and 70000 give
    // an empty text, as does a host containing characters such as a slash, a question mark or an
    // at sign.
    for (const auto& c : casos) {
        p.ip = c.ip;
        p.porta = c.porta;
        EXPECT_EQ(nfe::EnderecoEmissorWeb(p), QString(c.endereco)) << c.ip << ":" << c.porta;
    }
}

}  // namespace
