// Cancelling, exporting and mailing again over the stateful fake manager, on
// company 2's demo: settlement 10's authorised note cancelled under the fault
// harness, a refusal and every failure of the request, the export files and
// the e-mail requests, and a CT-e's cancellation.
#include "edoc/consoles/manager/cancelamento_manager.h"

#include "edoc/consoles/shared/verificacoes_envio.h"
#include "edoc/cte/records/situacoes_cte.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/manager_client/retornos_manager.h"
#include "edoc/cte/manager/envio_cte_manager.h"
#include "secrets/secret.h"

#include "tests/fakes/document_manager.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

using edoc::manager::CancelamentoManager;
using edoc::manager::CorLog;
using edoc::manager::DocumentoSelecionado;
using Falha = fakes::DocumentManager::FalhaCancelamento;

// Runs the cancellation engine without its console: motor() wires the engine's callbacks to the
// fixture's lists and to consults over HTTP against the fake manager. A test first sets how the
// fake answers, then calls the engine, then compares the database row, the requests the fake
// recorded and the collected messages. The note's state is read as one slash-separated string, so
// a half-written cancellation shows at once. The database and the fake each keep their own state
// for a note, and a test that repeats a cancellation has to put both back.
class Cancelamento : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        manager.nfe();
        manager.cte();
        manager.cancelamentos();
        // The client is configured by hand below, with the port the fake listens on, so the fake
        // has to exist first.
        cliente = std::make_unique<edoc::manager::ClienteManager>(session->path());
        configura(manager.baseUrl().port());
        nota = scalar("SELECT N.ID_NOTA_FISCAL FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_ENTRADA N "
                      "WHERE A.ID_ACERTO = 10 AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA")
                   .toInt();
        entrada = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 10").toInt();
    }
    // The password is encrypted with the key that belongs to this session's path, the form in
    // which the client expects it. The port is a parameter so that a test can point the client
    // away from the fake.
    void configura(int porta) {
        cliente->configurar({"127.0.0.1", porta, "VALEVERDE", "edoc",
                             edoc::encryptSecret(edoc::secretKey(session->path()), "s3nha"), "|", "44555666000181"});
    }
    // Builds a new engine on every call, so a client replaced by the test is picked up and dados
    // starts afresh. The logs, notices and errors belong to the fixture and add up over the calls
    // until a test clears them.
    CancelamentoManager& motor() {
        situacoes = std::make_unique<edoc::cte::SituacoesCTe>(*session, edoc::cte::LogCTe{});
        edoc::manager::ConsoleCancelamento c;
        c.log = [this](const QString& t, CorLog k) {
            // The colour becomes a prefix the tests can match: red "!", green "+", other colours
            // nothing. A green "Rejeição" is stored as "+Rejeição".
            logs << (k == CorLog::Vermelho ? "!" + t : k == CorLog::Verde ? "+" + t : t);
        };
        c.aviso = [this](const QString& t) { avisos << t; };
        c.erro = [this](const QString& t) { erros << t; };
        // The engine asks this for the manager's own view of a note. The reply goes through
        // validaException before its fields are read into r, so an error reply is not parsed as a
        // document.
        c.consultarNFe = [this](const QString& chave, TRetornoManager& r, double id) {
            const QString linha = cliente->get("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=x&Filtro=chave=" + chave);
            edoc::manager::validaException(linha, "|");
            edoc::manager::lerRetornoConsulta(linha, "|", id, edoc::manager::AbaRetorno::NFe, {}, r);
        };
        c.consultarCTe = [this](const QString& chave, TRetornoManager& r, double id) {
            const QString linha = cliente->get("/ManagerAPIWeb/cte/consulta?limite=1&Campos=x&Filtro=chave=" + chave);
            edoc::manager::validaException(linha, "|");
            edoc::manager::lerRetornoConsulta(linha, "|", id, edoc::manager::AbaRetorno::CTe, {}, r);
        };
        c.extrairXmlEventoCTe = [](const QString& r) { return edoc::extrairProcEventoCTe(r); };
        c.grupo = "VALEVERDE";
        c.cnpj = "44555666000181";
        motor_ = std::make_unique<CancelamentoManager>(*session, *cliente, *situacoes, std::move(c));
        // The answers are given in advance, so no dialog is needed. The accents and the "&" in the
        // justification are there to test the form encoding.
        motor_->dados.confirmado = true;
        motor_->dados.justificativa = QString::fromUtf8("Erro de digitação & valor errado");
        return *motor_;
    }
    DocumentoSelecionado documento(int id) {
        DocumentoSelecionado d;
        d.id = id;
        d.chave = chave(id);
        d.numero = scalar("SELECT NUMERO_DOCUMENTO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}})
                       .toString();
        return d;
    }
    QString chave(int id) {
        return scalar("SELECT CHAVE_ACESSO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}}).toString();
    }
    // Situation, protocol, whether the date and the XML are written, and the entry note's situation.
    QString estado() {
        // Oracle joins a null as an empty string, so an untouched note reads "A///" plus the entry
        // note's situation, and a finished cancellation reads "C/135.../data/xml/C". The first
        // four characters are therefore enough to show that protocol, date and XML are all blank.
        // The two tables are not joined: each is pinned by its own id.
        return scalar("SELECT F.SITUACAO || '/' || F.PROTOCOLO_CANCELAMENTO || '/' || NVL2(F.DATA_CANCELAMENTO, 'data', '') "
                      "|| '/' || CASE WHEN F.XML_CANCELAMENTO LIKE '%</procCancNFe>' THEN 'xml' END || '/' || N.SITUACAO "
                      "FROM KARVO_NFE.NOTA_FISCAL F, KARVO_MAT.NOTA_ENTRADA N "
                      "WHERE F.ID_NOTA_FISCAL = :id AND N.SEQUENCIAL_NOTA_ENTRADA = :e",
                      {{"id", nota}, {"e", entrada}})
            .toString();
    }
    // The protocol expected from the fake is "135" and the last 12 digits of the key, 15
    // characters in all.
    QString protocolo() { return "135" + chave(nota).right(12); }

    fakes::DocumentManager manager;
    std::unique_ptr<edoc::manager::ClienteManager> cliente;
    std::unique_ptr<edoc::cte::SituacoesCTe> situacoes;
    std::unique_ptr<CancelamentoManager> motor_;
    QStringList logs, avisos, erros;
    int nota = 0, entrada = 0;
};

// The cancellation runs under the harness, which makes it fail at different points; the check then
// accepts only states from which the note can still be understood.
TEST_F(Cancelamento, TheSettlementsNoteIsCancelledWholeOrLeftAuthorisedOrInProcessing) {
    ASSERT_EQ(chave(nota).size(), 44);
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_ENTRADA", "KARVO_FIN.TITULO_PAGAR"});
    h.reset = [&] {
        // The fake's copy of the note lies outside the database, so no rollback restores it;
        // without this a later run would find the note already cancelled there.
        manager.notaNFe(chave(nota)).situacao = "AUTORIZADA";
        logs.clear();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        const QString s = estado();
        if (!r.failed) {
            EXPECT_EQ(s, "C/" + protocolo() + "/data/xml/C") << logs.join("\n").toStdString();
            return;
        }
        // The source note goes with the commit; the row is never left half-cancelled.
        EXPECT_TRUE(s.startsWith("A///") || s.startsWith("P///") || s.startsWith("C/" + protocolo() + "/data/"))
            << s.toStdString() << " " << r.error.toStdString();
    };
    h.run([&] { motor().cancelarNFe(documento(nota), false); });

    // The justification travels as one field, "&" and all.
    const QUrlQuery& form = manager.pedidosCancelamento.last();
    EXPECT_EQ(form.queryItemValue("Justificativa", QUrl::FullyDecoded), QString::fromUtf8("Erro de digitação & valor errado"));
    EXPECT_EQ(form.queryItemValue("ChaveNota"), chave(nota));
    // An unescaped "&" would end the field there and make " valor errado" a field of its own.
    EXPECT_FALSE(form.hasQueryItem(" valor errado"));
}

// A second console stamped the note first: this one refuses it and sends nothing.
TEST_F(Cancelamento, ANoteAnotherConsoleStampedFirstIsNotSentAgain) {
    auto outra = session->openSibling();
    outra->begin();
    outra->execute("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = :id AND SITUACAO = 'A'",
                   {{"id", nota}});
    // The commit makes the 'P' visible to the first session and releases the row; otherwise the
    // engine would meet a lock and not a changed note.
    outra->commit();
    motor().cancelarNFe(documento(nota), false);
    EXPECT_TRUE(manager.pedidosCancelamento.isEmpty());
    EXPECT_EQ(avisos.size(), 1);
    EXPECT_EQ(estado().left(4), "P///");
}

TEST_F(Cancelamento, ARefusalRollsBackAndWritesTheAuthorisationBack) {
    manager.falhaCancelamento = Falha::NaoCancela;
    // A refusal is an answer and not an error: the call returns without throwing.
    motor().cancelarNFe(documento(nota), false);
    EXPECT_EQ(estado().left(4), "A///");
    EXPECT_NE(estado().right(1), "C") << "the entry note stays";
    // The refusal's text is logged in green, so it is looked for with "+", and no line may start
    // with "!".
    EXPECT_EQ(logs.filter(QRegularExpression("^!")).size(), 0) << logs.join("\n").toStdString();
    EXPECT_TRUE(logs.contains(QString::fromUtf8("+Rejeição: Duplicidade de evento"))) << logs.join("\n").toStdString();
}

// An error reply, a stall, garbage: rolled back with the error box; the
// note goes back to 'A' when the manager still has it authorised. A refused
// connection leaves the outcome unknown: 'P', for Resolve.
TEST_F(Cancelamento, EveryFailureRollsBackAndOnlyAnUnknownOutcomeStaysInProcessing) {
    // The short timeout is stored before the client is built again, and it lies far below the 1000
    // ms the fake waits in the Demora case. The new client has to be configured again too.
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(edoc::manager::kTimeoutSetting, 150);
    cliente = std::make_unique<edoc::manager::ClienteManager>(session->path());
    configura(manager.baseUrl().port());
    // Garbage is no error reply: the consult decides, and the manager still has it authorised.
    const struct {
        Falha falha;
        // recusada points the client at a port where nothing listens; erro says whether the call
        // throws and shows one error box.
        bool recusada, erro;
        const char* situacao;
    } casos[] = {{Falha::Excecao, false, true, "A"},
                 {Falha::Demora, false, true, "A"},
                 {Falha::Lixo, false, false, "A"},
                 {Falha::Nenhuma, true, true, "P"}};
    for (const auto& c : casos) {
        // Each case starts from 'A', whatever the one before it left.
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :id", {{"id", nota}});
        manager.falhaCancelamento = c.falha;
        manager.demoraMs = 1000;
        // Nothing sets the port back afterwards, so the refused connection has to stay the last
        // case.
        if (c.recusada) configura(1);
        erros.clear();
        if (c.erro) {
            EXPECT_THROW(motor().cancelarNFe(documento(nota), false), edoc::manager::ErroCancelamento) << int(c.falha);
        } else {
            EXPECT_NO_THROW(motor().cancelarNFe(documento(nota), false));
        }
        EXPECT_EQ(estado().left(4), QString(c.situacao) + "///") << int(c.falha);
        EXPECT_NE(estado().right(1), "C");
        // The error is both shown and thrown: one message in the box besides the exception.
        // Garbage gives neither.
        ASSERT_EQ(erros.size(), c.erro ? 1 : 0);
        if (c.erro) {
            EXPECT_TRUE(erros[0].startsWith("Ocorreu um erro durante o cancelamento da NFe.\r"));
        }
        // The session must be free again on both paths, thrown or returned.
        EXPECT_FALSE(session->inTransaction());
    }
}

TEST_F(Cancelamento, WithoutTheCancellationXmlTheNoteIsCancelledWithAnEmptyOne) {
    manager.semXmlCancelamento = true;
    motor().cancelarNFe(documento(nota), false);
    // The gap between the last two slashes is the missing XML; protocol, date and the entry note's
    // 'C' are written all the same.
    EXPECT_EQ(estado(), "C/" + protocolo() + "/data//C");
}

TEST_F(Cancelamento, ExportWritesOneFileANoteByItsKeyAndRefusesAnotherName) {
    karvo_test::TempFolder pasta;
    // The key becomes the file name, so a stored value with path parts in it would lead out of the
    // chosen folder.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO_NFE = '../../etc/x' WHERE ID_NOTA_FISCAL = 82001");
    for (int id : {nota, 82100}) motor().exportarXmlNFe(documento(id), pasta.path(), false);
    EXPECT_THROW(motor().exportarXmlNFe(documento(82001), pasta.path(), false), edoc::manager::ErroCancelamento);
    QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files);
    // Both lists are sorted, so the comparison does not depend on which key comes first.
    arquivos.sort();
    QStringList esperados{chave(nota) + ".xml", chave(82100) + ".xml"};
    esperados.sort();
    EXPECT_EQ(arquivos, esperados);
    QFile f(pasta.file(chave(nota) + ".xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(chave(nota).toUtf8()));
    // The one message is the refused note's; the two good exports add none.
    EXPECT_EQ(erros.size(), 1);
}

TEST_F(Cancelamento, TheNFSeFileComesOnlyFromTheManagersOwnAddress) {
    karvo_test::TempFolder pasta;
    DocumentoSelecionado d = documento(nota);
    // With the last argument true the export takes the NFS-e route, and the file is named by the
    // document number instead of the key.
    motor().exportarXmlNFe(d, pasta.path(), true);
    EXPECT_TRUE(QFile::exists(pasta.file(d.numero + ".xml")));
    ASSERT_EQ(manager.exportacoesNFSe.size(), 1);
    EXPECT_EQ(manager.exportacoesNFSe[0].value("NInicial"), d.numero);
    EXPECT_EQ(manager.exportacoesNFSe[0].value("Tipo"), "EMISSAO");
    // The fake now names another host as the place to fetch the file from.
    manager.enderecoExportacaoNFSe = "http://10.0.0.9/ManagerAPIWeb/arquivos/1.xml";
    // The first export's file is removed, so its absence at the end proves that the second wrote
    // nothing.
    QFile::remove(pasta.file(d.numero + ".xml"));
    EXPECT_THROW(motor().exportarXmlNFe(d, pasta.path(), true), edoc::manager::ErroCancelamento);
    EXPECT_FALSE(QFile::exists(pasta.file(d.numero + ".xml")));
}

TEST_F(Cancelamento, EmailGoesToEachFAAddressAndAFailureSkipsTheRest) {
    // One call makes one request per address, in the order checked below.
    motor().enviarEmailNFe(chave(nota), "Maria Aparecida Lopes", "7170", 2);
    ASSERT_EQ(manager.emails.size(), 2);
    EXPECT_EQ(manager.emails[0].value("EmailDestinatario"), "maria.lopes@fazendasantarita.example");
    EXPECT_EQ(manager.emails[1].value("EmailDestinatario"), "escritorio@fazendasantarita.example");
    EXPECT_EQ(manager.emails[0].value("Assunto"), QString::fromUtf8("NOTA FISCAL ELETRÔNICA : 7170"));
    EXPECT_EQ(manager.emails[0].value("AnexaPDF"), "1");
    EXPECT_TRUE(logs.contains(QString::fromUtf8("+Email enviado com sucesso! Nota: 7170 ! Destinatário :Maria Aparecida Lopes")))
        << logs.join("\n").toStdString();

    logs.clear();
    motor().enviarEmailNFe(chave(82100), "Fazenda Santa Luzia", "7190", 0);
    // The fake's list is not cleared between the calls: 2 is still the first call's total.
    EXPECT_EQ(manager.emails.size(), 2) << "nothing sent";
    EXPECT_TRUE(logs.contains(QString::fromUtf8("!Não  existe email cadastrado para destinatário: Fazenda Santa Luzia, nota :7190")));

    manager.emailExcecao = "Servidor SMTP recusou";
    logs.clear();
    motor().enviarEmailNFe(chave(nota), "Maria Aparecida Lopes", "7170", 2);
    // The failed request is recorded as well, so the count goes from 2 to 3; trying the second
    // address would make it 4.
    EXPECT_EQ(manager.emails.size(), 3) << "the second address is not tried";
    EXPECT_EQ(logs.filter(QRegularExpression("^!.*Servidor SMTP recusou")).size(), 1) << logs.join("\n").toStdString();
}

TEST_F(Cancelamento, ACTeCancelledWith135AndNothingWrittenWithAnotherCode) {
    const int cte = 140001;
    exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = :id", {{"id", cte}});
    const QString chaveCTe = scalar("SELECT CHAVE_ACESSO FROM KARVO_FIS.CTE WHERE ID_CTE = :id", {{"id", cte}}).toString();
    // The same idea as estado() for a CT-e, with the justification as a field of its own.
    auto estadoCTe = [&] {
        return scalar("SELECT SITUACAO || '/' || NUMERO_PROTOCOLO_CANCELAMENTO || '/' || JUSTIFICATIVA_CANCELAMENTO || '/' "
                      "|| CASE WHEN XML_CANCELAMENTO LIKE '%</procEventoCTe>' THEN 'xml' END FROM KARVO_FIS.CTE "
                      "WHERE ID_CTE = :id",
                      {{"id", cte}})
            .toString();
    };
    // The refused code leaves the CT-e at 'A' with the other fields blank, which is what lets the
    // second call below cancel the same CT-e.
    manager.cstatCancelamentoCTe = "999";
    motor().cancelarCTe(cte);
    EXPECT_EQ(estadoCTe(), "A///") << logs.join("\n").toStdString();
    EXPECT_EQ(logs.filter(QRegularExpression("^!Rejeição")).size(), 1) << logs.join("\n").toStdString();

    manager.cstatCancelamentoCTe = "135";
    motor().cancelarCTe(cte);
    // The justification comes back with its "&" and accents intact, so it survived both the form
    // and the database.
    EXPECT_EQ(estadoCTe(), "C/135" + chaveCTe.right(12) + QString::fromUtf8("/Erro de digitação & valor errado/xml"))
        << logs.join("\n").toStdString();
    const QUrlQuery& form = manager.pedidosCancelamento.last();
    EXPECT_EQ(form.queryItemValue("fuso", QUrl::FullyDecoded), "-03:00");
}

}  // namespace
