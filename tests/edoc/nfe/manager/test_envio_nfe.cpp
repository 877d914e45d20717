// The NF-e road over the stateful fake manager, on company 2's shipment
// notes (typed, numbered, without keys): the batch and its outcomes, a send
// that fails every way, a second console that stamped first, the 51st note,
// contingency, EPEC sent alone once, a consult that leaves a note out, a date
// that cannot be read, resolve, and the stamp under the fault harness.
#include "edoc/nfe/manager/envio_nfe_manager.h"

#include "edoc/manager_client/cliente_manager.h"
#include "secrets/secret.h"
#include "edoc/nfe/tx2/montar_tx2_nfe.h"

#include "tests/fakes/document_manager.h"
#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <dfe/assinatura.h>
#include <dfe/esquema.h>

#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace {

using edoc::manager::CorLog;
using edoc::manager::EnvioNFeManager;
using edoc::manager::NotaLote;
using Falha = fakes::DocumentManager::FalhaEnvio;

// The real client talks to a fake manager on the local machine, and the console is a set of
// callbacks that record what they are told. A test scripts the outcome of a note under its access
// key, sends a batch through envia() or the engine, and then compares the note's row, the requests
// the manager received, and the collected logs and returns.
class EnvioNFe : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        cliente = std::make_unique<edoc::manager::ClienteManager>(session->path());
        configura("|");
    }
    // The delimiter has to be the same in three places: the manager that writes the reply lines,
    // the client, and the console. Port 0 stands for the port the fake listens on, and any other
    // value is used as given.
    void configura(const QString& delimitador, int porta = 0) {
        manager.nfe(delimitador);
        cliente->configurar({"127.0.0.1", porta ? porta : manager.baseUrl().port(), "VALEVERDE", "edoc",
                             edoc::encryptSecret(edoc::secretKey(session->path()), "s3nha"), delimitador,
                             "44555666000181"});
        console.delimitador = delimitador;
    }
    // Sets the console's callbacks anew and replaces the engine, so a reference from an earlier
    // call is dead after the next one. Callbacks not named here, such as numeracaoAutomatica, keep
    // what a test has set.
    EnvioNFeManager& envio() {
        // The colour is kept as a prefix, "!" for red and "+" for green, so that tests can look
        // for it in the text.
        console.log = [this](const QString& t, CorLog c) { logs << (c == CorLog::Vermelho ? "!" + t : c == CorLog::Verde ? "+" + t : t); };
        // Each note's TX2 as the console's record builder writes it.
        console.montarTX2 = [this](double id, QString& chave) {
            TNFe nfe;
            nfe.id_nota = int(id);
            montador.montarTX2NFe(nfe);
            chave = nfe.chave_acesso;
            return nfe.NFe;
        };
        // Mode and reason are read when the engine asks for them, so a test may change the two
        // fields even after the engine has been built.
        console.modoAtual = [this] { return modo; };
        console.motivoContingencia = [this] { return motivo; };
        // Kept as situation and code, for example A:100 for an authorised note or D:539 for a
        // rejected one.
        console.exibirRetorno = [this](const TRetornoManager& r) { retornos << r.situacao + ":" + r.codigoRetorno; };
        motor = std::make_unique<EnvioNFeManager>(*session, *cliente, console);
        return *motor;
    }
    // Fills in the id and the document number as they stand in the table now. The other fields
    // keep their defaults, so a test that needs another document type sets it itself.
    std::vector<NotaLote> notas(std::initializer_list<int> ids) {
        std::vector<NotaLote> v;
        for (int id : ids) {
            NotaLote n;
            n.id_nota_fiscal = id;
            n.numero_documento = scalar("SELECT NUMERO_DOCUMENTO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id",
                                        {{"id", id}})
                                     .toString();
            v.push_back(n);
        }
        return v;
    }
    // A send error goes to erro when the caller passes one, and otherwise fails the test. Both
    // ways return false. The engine is built anew here, which also undoes a record builder that a
    // test has swapped in.
    bool envia(std::vector<NotaLote>& v, QString* erro = nullptr) {
        TRetornoManager r;
        try {
            return envio().enviarLoteNFe(v, false, r);
        } catch (const edoc::manager::ErroEnvioNFe& e) {
            if (erro)
                *erro = e.mensagem();
            else
                ADD_FAILURE() << e.what();
            return false;
        }
    }
    QString chave(int id) {
        return scalar("SELECT CHAVE_ACESSO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}}).toString();
    }
    // Situation, form, protocol, authorisation, whether the XML is kept, the user.
    QString nota(int id) {
        // Oracle joins a null as an empty text, so a missing protocol, date or XML shows as
        // nothing between two slashes. A typed note without any of them starts with D/1////.
        return scalar("SELECT SITUACAO || '/' || FORMA_EMISSAO || '/' || NUMERO_PROTOCOLO || '/' || "
                      "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY') || '/' || NVL2(ARQUIVO_NFE, 'xml', '') || '/' || "
                      "USUARIO_TRANSMISSAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id",
                      {{"id", id}})
            .toString();
    }
    QString situacao(int id) {
        return scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}}).toString();
    }
    // Counts since the fixture began, as the manager's list of requests is not cleared between the
    // cases of a test.
    int pedidos(const QString& sub) {
        int n = 0;
        for (const auto& r : manager.requests()) n += r.path.endsWith(sub);
        return n;
    }
    QString usuario() { return scalar("SELECT TRIM(USER) FROM DUAL").toString(); }

    // Static, because the initialiser of montador calls it while the fixture is still being
    // constructed.
    static edoc::tx2::ConsoleTX2 contexto() {
        edoc::tx2::ConsoleTX2 ctx;
        ctx.rotuloAmbiente = QString::fromUtf8("Homologação");
        ctx.difalConsumidorFinal = true;
        return ctx;
    }

    fakes::DocumentManager manager;
    edoc::tx2::MontadorTX2NFe montador{contexto()};
    std::unique_ptr<edoc::manager::ClienteManager> cliente;
    edoc::manager::ConsoleEnvio console;
    // Declared after the manager, the client and the console, so it is destroyed before them.
    std::unique_ptr<EnvioNFeManager> motor;
    TFormaEmissao modo{1, QStringLiteral("Normal"), {}};
    QString motivo;
    QStringList logs, retornos;
};

TEST_F(EnvioNFe, LoteGravaCadaDesfechoNaSuaNota) {
    // Stamping numbers the notes' keys; their outcomes are scripted by key,
    // so the keys are made first by a batch that the manager authorises.
    std::vector<NotaLote> v = notas({82002, 82003, 82004, 82005});
    // Stamping is what gives a note its access key, and the manager's outcomes below are set by
    // that key.
    for (NotaLote& n : v) EXPECT_TRUE(envio().carimbarNFeProcessamento(n));
    for (int id : {82002, 82003, 82004, 82005}) {
        ASSERT_EQ(chave(id).size(), 44) << id;
        // The stamp left the notes in processing, and a batch takes just those in typing. The key
        // stays in the row, so the outcomes scripted under it still apply at the second stamp.
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :id", {{"id", id}});
    }
    // This note's reply line comes without the XML, so the engine has to fetch it with a request
    // of its own.
    manager.notaNFe(chave(82003)).xmlNaLinha = false;
    auto& rejeitada = manager.notaNFe(chave(82004));
    rejeitada.situacao = "REJEITADA";
    rejeitada.cstat = "539";
    rejeitada.xmotivo = "Rejeicao: CNPJ do destinatario invalido";
    auto& denegada = manager.notaNFe(chave(82005));
    denegada.situacao = "DENEGADA";
    denegada.cstat = "301";
    denegada.xmotivo = "Uso Denegado: Irregularidade fiscal do emitente";

    ASSERT_TRUE(envia(v));
    // Today's date comes from the database rather than from the test's own clock.
    const QString hoje = scalar("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").toString();
    // The fake's protocol is 151 followed by the last twelve digits of the key, which ties each
    // row to its own reply line.
    EXPECT_EQ(nota(82002), "A/1/151" + chave(82002).right(12) + "/" + hoje + "/xml/" + usuario());
    EXPECT_EQ(nota(82003), "A/1/151" + chave(82003).right(12) + "/" + hoje + "/xml/" + usuario());
    // A rejected note goes back to typing and is discarded at the manager, so that it can be
    // corrected and sent again. A denied one ends in situation G.
    EXPECT_EQ(situacao(82004), "D");
    EXPECT_EQ(situacao(82005), "G");
    EXPECT_EQ(manager.notaNFe(chave(82004)).descartes, 1);
    EXPECT_EQ(manager.notaNFe(chave(82002)).descartes, 0);
    // Only the note whose line lacked its XML was fetched alone.
    EXPECT_EQ(pedidos("/nfe/xml"), 1);
    EXPECT_TRUE(scalar("SELECT ARQUIVO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 82002").toString()
                    .startsWith("<nfeProc"));
    // One batch: its number, the format and the four notes' texts in order.
    ASSERT_EQ(manager.lotes.size(), 1);
    const QStringList linhas = manager.textosLote.first().split("\r\n");
    EXPECT_EQ(linhas.value(0), "NumLote=" + manager.lotes.firstKey());
    EXPECT_EQ(linhas.value(1), "Formato=tx2");
    // The keys appear in the order of the notes handed in, not in an order of the manager's.
    EXPECT_EQ(manager.lotes.first(), (QStringList{chave(82002), chave(82003), chave(82004), chave(82005)}));
    EXPECT_EQ(retornos, (QStringList{"A:100", "A:100", "D:539", "G:301"}));
    EXPECT_TRUE(logs.contains("NFe 8302 adicionado ao lote."));
}

TEST_F(EnvioNFe, EnvioQueFalhaDeixaAsNotasEmProcessamento) {
    // Refused connection, error reply, stall past the client's limit, bytes that mean nothing.
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(edoc::manager::kTimeoutSetting, 150);
    // Built again after the time limit has been written, so that the limit of 150 applies to the
    // client used below.
    cliente = std::make_unique<edoc::manager::ClienteManager>(session->path());
    const struct {
        Falha falha;
        bool recusada;
        const char* mensagem;
    } casos[] = {{Falha::Nenhuma, true, "Manager eDoc"},
                 {Falha::Excecao, false, "Servidor da SEFAZ fora do ar"},
                 {Falha::Demora, false, "Manager eDoc"},
                 {Falha::Lixo, false, nullptr}};
    for (const auto& c : casos) {
        // Every case ends with both notes in processing, so they are put back into typing before
        // the next one.
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (82006, 82007)");
        manager.falhaEnvio = c.falha;
        // Port 9 stands for a manager that does not accept the connection. The other cases reach
        // the fake, which fails in the way set above.
        configura("|", c.recusada ? 9 : 0);
        logs.clear();
        std::vector<NotaLote> v = notas({82006, 82007});
        QString erro;
        // The result is not compared, because the cases end differently: garbage in the reply
        // throws no error, while the others must give a message.
        envia(v, &erro);
        SCOPED_TRACE(int(c.falha));
        // After a failed send it is not known whether the manager took the batch. The notes
        // therefore stay in processing and are not discarded, since going back to typing could
        // lead to a second send.
        EXPECT_EQ(situacao(82006), "P");
        EXPECT_EQ(situacao(82007), "P");
        EXPECT_EQ(pedidos("/nfe/descarta"), 0);
        if (c.mensagem)
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        else  // received as nothing: each note says it had no line
            EXPECT_EQ(logs.filter("permanece em Processamento").size(), 2) << logs.join("\n").toStdString();
    }
}

// A text the manager cannot convert, or whose note fails the schema, is
// refused as the authority refuses it: 225 with the first message, the note
// back in typing and nothing kept. Mended and sent again, it is authorised.
TEST_F(EnvioNFe, NotaForaDoEsquemaRecusadaCom225ESemNadaGuardado) {
    const struct {
        const char* caso;
        // Takes the finished lines of a note's text and returns them damaged.
        std::function<QStringList(QStringList)> estraga;
        const char* motivo;
    } casos[] = {{"texto mínimo", [](QStringList t) { return QStringList{"INCLUIR", t.filter("ID_A03=").value(0), "SALVAR"}; },
                  "'versao' is required"},
                 {"sem logradouro",
                  [](QStringList t) {
                      // Keeps every line that does not start with the street field, in upper or
                      // lower case, so just that one field is missing.
                      return t.filter(QRegularExpression("^(?!XLGR_E06=)", QRegularExpression::CaseInsensitiveOption));
                  },
                  "xLgr_E06"},
                 {"NCM curto",
                  [](QStringList t) { return t.replaceInStrings(QRegularExpression("^NCM_I05=.*"), "NCM_I05=0201"); },
                  "NCM"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 82021");
        // Puts the undamaged builder back at the start of each pass. Without this the next line
        // but one would wrap the builder damaged in the pass before.
        envio();
        const auto real = console.montarTX2;
        console.montarTX2 = [&](double id, QString& k) { return c.estraga(real(id, k)); };
        // Built again after the callback was changed, so that the engine works with the damaging
        // builder.
        motor = std::make_unique<EnvioNFeManager>(*session, *cliente, console);
        std::vector<NotaLote> v = notas({82021});
        TRetornoManager r;
        retornos.clear();
        // The engine is called directly, because envia() would first put the undamaged builder
        // back.
        ASSERT_NO_THROW(motor->enviarLoteNFe(v, true, r)) << logs.join("\n").toStdString();
        const fakes::DocumentManager::NotaNFe& n = manager.notaNFe(chave(82021));
        EXPECT_EQ(retornos, QStringList{"D:225"});
        EXPECT_TRUE(n.xmotivo.startsWith(QString::fromUtf8("Rejeição: Falha no Schema XML: "))) << n.xmotivo.toStdString();
        EXPECT_TRUE(n.recusa.contains(c.motivo)) << n.recusa.toStdString();
        EXPECT_TRUE(n.nfe.isEmpty());
        // Seven characters cover situation, form and the three empty fields for protocol, date and
        // XML. The user who sent the note comes after them and is left out.
        EXPECT_EQ(nota(82021).left(7), "D/1////");
    }
    // A resolve asks the authority again, and is refused again.
    EXPECT_EQ(cliente->post("/ManagerAPIWeb/nfe/resolve", {"chaveNota=" + chave(82021)}), "OK|REJEITADA");
    EXPECT_EQ(manager.notaNFe(chave(82021)).cstat, "225");
    // Counted beforehand, to show below that the authorised note brought its XML in its reply line
    // and needed no further request.
    const int xmlAntes = pedidos("/nfe/xml");
    retornos.clear();
    std::vector<NotaLote> v = notas({82021});
    // The note is sent through envia() this time, which restores the real builder, so the same
    // note now passes.
    ASSERT_TRUE(envia(v));
    EXPECT_EQ(retornos, QStringList{"A:100"});
    EXPECT_EQ(nota(82021).left(5), "A/1/1");
    EXPECT_EQ(pedidos("/nfe/xml"), xmlAntes);
    // The schema check returns its list of errors, so an empty list means a valid document.
    EXPECT_EQ(dfe::validaEsquema(scalar("SELECT ARQUIVO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 82021")
                                     .toByteArray(),
                                 fakes::SefazFalsa::pastaEsquemasPadrao()),
              QStringList());
}

TEST_F(EnvioNFe, DelimitadorDaEmpresaLeALinhaDaConsulta) {
    // Called before the engine is built, so the fake, the client and the engine all start out with
    // the new delimiter.
    configura("#");
    std::vector<NotaLote> v = notas({82008});
    ASSERT_TRUE(envia(v));
    EXPECT_EQ(situacao(82008), "A");
}

TEST_F(EnvioNFe, NotaCarimbadaPorOutraEstacaoFicaForaDoLote) {
    // Both consoles read 82009 and 82010 in typing; the other one stamps 82010 first.
    hostdb::OpenOptions o;
    // A second session on the same database plays the other console. Its stamp is in the table
    // before the first console starts its batch.
    auto outra = hostdb::Session::open(session->path(), o);
    std::vector<NotaLote> v = notas({82009, 82010});
    // A copy is stamped, so that v[1] still holds what the first console had read.
    NotaLote deles = v[1];
    EnvioNFeManager outraEstacao(*outra, *cliente, console);
    ASSERT_TRUE(outraEstacao.carimbarNFeProcessamento(deles));
    ASSERT_TRUE(envia(v));
    EXPECT_EQ(situacao(82009), "A");
    EXPECT_EQ(situacao(82010), "P");
    // The batch goes on with the remaining note. One that was stamped elsewhere is left out and
    // does not stop the others.
    EXPECT_EQ(manager.lotes.first(), QStringList{chave(82009)});
    EXPECT_EQ(logs.filter(QString::fromUtf8("não está mais em Digitação")).size(), 1);
    EXPECT_TRUE(logs.filter(QString::fromUtf8("não está mais em Digitação")).first().startsWith("!"));
}

TEST_F(EnvioNFe, QuinquagesimaPrimeiraNotaRecusadaAntesDeCarimbar) {
    std::vector<NotaLote> v;
    // From 82002 to 82052 inclusive makes 51 notes, one more than a batch may hold.
    for (int id = 82002; id <= 82052; ++id) v.push_back(notas({id}).front());
    ASSERT_EQ(v.size(), 51u);
    QString erro;
    EXPECT_FALSE(envia(v, &erro));
    EXPECT_TRUE(erro.contains("50"));
    // The limit is checked before the first stamp, so no note is left in processing by a batch
    // that was never sent.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_NFE.NOTA_FISCAL WHERE SITUACAO = 'P' AND ID_NOTA_FISCAL BETWEEN 82002 AND 82052"), 0);
    EXPECT_TRUE(manager.requests().isEmpty());
}

TEST_F(EnvioNFe, NumeracaoAutomaticaDoManagerRecusaOEnvio) {
    // envio() does not touch this callback, so the answer set here is still in place when the
    // batch starts.
    console.numeracaoAutomatica = [] { return true; };
    std::vector<NotaLote> v = notas({82011});
    QString erro;
    envia(v, &erro);
    EXPECT_TRUE(erro.contains(QString::fromUtf8("automática ativa no ManagerEdoc.")));
    EXPECT_EQ(situacao(82011), "D");
}

TEST_F(EnvioNFe, ContingenciaFSDAFicaEmProcessamentoComOMotivo) {
    modo = {5, QStringLiteral("FS-DA"), {}};
    motivo = QString::fromUtf8("Falha de comunicação com a SEFAZ");
    std::vector<NotaLote> v = notas({82012});
    // Stamped as a copy, just to obtain the key under which the outcome is scripted.
    NotaLote primeiro = v[0];
    ASSERT_TRUE(envio().carimbarNFeProcessamento(primeiro));
    // The form goes back to 1 as well, so the 5 found at the end must have been written by the
    // batch itself.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 82012");
    auto& n = manager.notaNFe(chave(82012));
    n.situacao = "REGISTRADA";
    // For FS-DA the word REGISTRADA together with 999 counts as accepted contingency. The note
    // stays in processing, with form and reason stored, and is not discarded.
    n.cstat = "999";
    n.xmotivo = "NFe REGISTRADA em contingencia FS-DA (999)";
    ASSERT_TRUE(envia(v));
    EXPECT_EQ(situacao(82012), "P");
    EXPECT_EQ(scalar("SELECT FORMA_EMISSAO || '/' || JUSTIFICATIVA_CONTINGENCIA FROM KARVO_NFE.NOTA_FISCAL "
                     "WHERE ID_NOTA_FISCAL = 82012")
                  .toString(),
              QString::fromUtf8("5/Falha de comunicação com a SEFAZ"));
    EXPECT_EQ(retornos, QStringList{"P:999"});
    EXPECT_EQ(pedidos("/nfe/descarta"), 0);
}

TEST_F(EnvioNFe, NotaEPECEmProcessamentoEnviadaSozinhaUmaVez) {
    // An EPEC key (form 4 in the key) acknowledged by the manager stays in processing.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO_NFE = '51261244555666000181550010000083134000083136' "
         "WHERE ID_NOTA_FISCAL = 82013");
    // The mode matches the key: its 35th digit is the form of issue, here the 4 after 000008313.
    modo = {4, QStringLiteral("EPEC"), {}};
    motivo = "Sistema da SEFAZ indisponível";
    // A reference, so the counters read after the send are those the fake has kept up to date.
    auto& n = manager.notaNFe("51261244555666000181550010000083134000083136");
    n.situacao = "RECEBIDA";
    n.cstat = "124";
    n.xmotivo = "EPEC 124 RECEBIDO pela SEFAZ";
    std::vector<NotaLote> v = notas({82013});
    ASSERT_TRUE(envia(v));
    EXPECT_EQ(situacao(82013), "P");
    // The note is discarded once between the two sends. The first goes out as a normal batch, the
    // second carries the note alone with the flag to ignore the mode, and there is no third.
    EXPECT_EQ(n.descartes, 1);
    EXPECT_EQ(n.envios, 2);
    ASSERT_EQ(manager.lotes.size(), 2);
    EXPECT_TRUE(manager.textosLote.last().endsWith("ignorarmodo=true"));
    EXPECT_FALSE(manager.textosLote.first().contains("ignorarmodo"));
}

TEST_F(EnvioNFe, NotaSemLinhaNaConsultaFicaEmProcessamento) {
    std::vector<NotaLote> v = notas({82014, 82015});
    // The copy is stamped for its key, and the row is then put back into typing so that the batch
    // takes the note.
    NotaLote segunda = v[1];
    ASSERT_TRUE(envio().carimbarNFeProcessamento(segunda));
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 82015");
    // The manager accepts the note but leaves it out of its answer to the consult.
    manager.notaNFe(chave(82015)).semLinha = true;
    ASSERT_TRUE(envia(v));
    EXPECT_EQ(situacao(82014), "A");
    // Without a line there is no outcome to store. The note stays in processing and the red log
    // entry points the user to Resolve, while the other note is authorised as usual.
    EXPECT_EQ(situacao(82015), "P");
    const QStringList vermelhas = logs.filter("!NFe 8315");
    ASSERT_EQ(vermelhas.size(), 1);
    EXPECT_TRUE(vermelhas.first().contains("Resolve"));
}

TEST_F(EnvioNFe, DataIlegivelDeixaANotaEmProcessamentoSemNadaPelaMetade) {
    std::vector<NotaLote> v = notas({82016});
    NotaLote n = v[0];
    ASSERT_TRUE(envio().carimbarNFeProcessamento(n));
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 82016");
    // An ISO date with an offset, which the engine cannot read as an authorisation date.
    manager.notaNFe(chave(82016)).dtAutorizacao = "2026-12-28T09:10:11-04:00";
    QString erro;
    envia(v, &erro);
    EXPECT_TRUE(erro.startsWith("Problemas ao setar a NFe para Autorizada\r")) << erro.toStdString();
    // Situation and user come from the stamp. Protocol, date and XML are all empty, so the
    // authorisation was not stored in part.
    EXPECT_EQ(nota(82016), "P/1////" + usuario());
}

TEST_F(EnvioNFe, ResolveLevaANotaAoDesfechoDoManager) {
    // The notes are put into processing by hand with ready-made keys, as if they had been sent
    // earlier. No batch is needed here.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO_NFE = :c WHERE ID_NOTA_FISCAL = :id",
         {{"c", "51261244555666000181550010000083171000083179"}, {"id", 82017}});
    // This note and the next start with form 5, so that the end of the test shows whether the form
    // is kept or goes back to 1.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 5, CHAVE_ACESSO_NFE = :c "
         "WHERE ID_NOTA_FISCAL = :id",
         {{"c", "51261244555666000181550010000083181000083185"}, {"id", 82018}});
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 5, CHAVE_ACESSO_NFE = :c "
         "WHERE ID_NOTA_FISCAL = :id",
         {{"c", "51261244555666000181550010000083191000083190"}, {"id", 82019}});
    for (const char* c : {"51261244555666000181550010000083171000083179", "51261244555666000181550010000083181000083185",
                          "51261244555666000181550010000083191000083190"}) {
        auto& n = manager.notaNFe(c);
        // Received but not decided: 103 is no final outcome, so a resolve has something left to
        // settle.
        n.situacao = "RECEBIDA";
        n.cstat = "103";
        n.xmotivo = "Lote recebido";
    }
    // The two exceptions differ in kind. The first names an expired certificate, which says
    // nothing against the note itself, and the second is a general server failure.
    manager.notaNFe("51261244555666000181550010000083181000083185").resolveExcecao = "EspdManCertificadoVencido CERTIFICADO VENCIDO";
    manager.notaNFe("51261244555666000181550010000083191000083190").resolveExcecao = "EspdManNFeServerException";
    TRetornoManager r;
    envio().resolverNFe(82017, "51261244555666000181550010000083171000083179", r);
    EXPECT_EQ(situacao(82017), "A");
    envio().resolverNFe(82018, "51261244555666000181550010000083181000083185", r);
    envio().resolverNFe(82019, "51261244555666000181550010000083191000083190", r);
    // A lapsed certificate: back to typing, kept at the manager; any other failure also discards it.
    EXPECT_EQ(nota(82018).left(4), "D/5/");
    EXPECT_EQ(manager.notaNFe("51261244555666000181550010000083181000083185").descartes, 0);
    // The discarded note also loses its contingency form and returns to 1, while the note with the
    // certificate failure keeps its 5.
    EXPECT_EQ(nota(82019).left(4), "D/1/");
    EXPECT_EQ(manager.notaNFe("51261244555666000181550010000083191000083190").descartes, 1);
    EXPECT_EQ(logs.filter("!").size(), 2);
}

TEST_F(EnvioNFe, CarimboNumeraEGravaTudoOuNada) {
    // Without a number the stamp has to assign one, which brings the numbering table into the same
    // operation.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = NULL WHERE ID_NOTA_FISCAL = 82020");
    modo = {6, QStringLiteral("SVC-AN"), {}};
    motivo = "Falha de energia";
    // The harness is given all three tables, so that a failure can strike at the note, the
    // shipment's note or the numbering.
    karvo_test::FaultHarness h(*session, {"KARVO_NFE.NOTA_FISCAL", "KARVO_MAT.NOTA_SAIDA", "KARVO_MAT.NUMERACAO_NFE"});
    h.check = [&](const karvo_test::FaultRun& r) {
        // The check looks at successful runs alone. They must show situation, key, form and number
        // all together.
        if (r.failed) return;
        EXPECT_EQ(situacao(82020), "P");
        EXPECT_EQ(chave(82020).size(), 44);
        EXPECT_EQ(scalar("SELECT FORMA_EMISSAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 82020").toInt(), 6);
        EXPECT_FALSE(scalar("SELECT NUMERO_DOCUMENTO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 82020").isNull());
    };
    h.run([&] {
        // Read inside the run, so every repetition starts from the row as it is then and not from
        // a note that an earlier stamp has filled in.
        NotaLote n = notas({82020}).front();
        envio().carimbarNFeProcessamento(n);
    });
}

TEST(ModosManager, TextoEReconhecimentoDaContingencia) {
    using edoc::manager::contingenciaReconhecida;
    using edoc::manager::textoModoManager;
    // The manager's text for a mode is the name without its hyphen. EPEC has none and stays as it
    // is.
    EXPECT_EQ(textoModoManager("FS-DA"), "FSDA");
    EXPECT_EQ(textoModoManager("SVC-AN"), "SVCAN");
    EXPECT_EQ(textoModoManager("SVC-RS"), "SVCRS");
    EXPECT_EQ(textoModoManager("EPEC"), "EPEC");
    const struct {
        const char* modo;
        const char* resposta;
        bool reconhecida;
    } casos[] = {{"FS-DA", "registrada 999", true},  {"FS-DA", "REGISTRADA", false},
                 {"EPEC", "EPEC 124 enviado", true}, {"EPEC", "EPEC 124", false},
                 {"DPEC", "DPEC 124 RECEBIDO", true}, {"Normal", "REGISTRADA 999", false},
                 {"CONTINGENCIA", "REGISTRADA", true}};
    // Upper and lower case do not matter. FS-DA needs 999 beside the word, and EPEC needs more
    // than its bare 124. Normal is not recognised even with REGISTRADA 999, while CONTINGENCIA
    // does without the number.
    for (const auto& c : casos) EXPECT_EQ(contingenciaReconhecida(c.modo, c.resposta), c.reconhecida) << c.modo << c.resposta;
}

}  // namespace

namespace {

// Order 19's typed entry note, written by the record builder and sent.
TEST_F(EnvioNFe, NotaDaOrdemMontadaEmTX2EAutorizada) {
    // Called for its effect: it builds the engine used below, which does not exist before.
    envio();
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 2610");
    // The farm the cattle came from: the note's recipient and its address.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 5 WHERE SEQUENCIAL_NOTA_ENTRADA = 10");
    std::vector<NotaLote> v = notas({2610});
    // The helper leaves the document type at its default. Here it is set to 0 for an entry note,
    // which must appear as TPNF_B11=0 in the text.
    v[0].tipo_documento = 0;
    TRetornoManager r;
    ASSERT_NO_THROW(motor->enviarLoteNFe(v, true, r)) << logs.join("\n").toStdString();
    // Situation A, form 1 and the first digit of the protocol, which shows that a protocol was
    // stored.
    EXPECT_EQ(nota(2610).left(5), "A/1/1");
    // The text is read back from the note's row, so these checks cover what was stored and not
    // just what was sent.
    const QString tx2 = scalar("SELECT ARQUIVO_TX2 FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2610").toString();
    EXPECT_TRUE(tx2.startsWith("INCLUIR")) << tx2.left(200).toStdString();
    EXPECT_TRUE(tx2.trimmed().endsWith("SALVAR"));
    EXPECT_TRUE(tx2.contains("ID_A03=NFe" + chave(2610)));
    EXPECT_TRUE(tx2.contains("TPNF_B11=0"));
}

// The shipment's notes built by the record builder as the manager console
// does, sent, and kept as the manager gives them back: each nfeProc is the
// note converted, signed and protocolled, valid against the schema.
TEST_F(EnvioNFe, NotasDoRomaneioGuardadasComoDocumentosValidos) {
    // Installs the real record builder and creates the engine that the test then calls directly.
    envio();
    std::vector<NotaLote> v = notas({82002, 82003, 82004});
    TRetornoManager r;
    ASSERT_NO_THROW(motor->enviarLoteNFe(v, true, r)) << logs.join("\n").toStdString();
    for (int id : {82002, 82003, 82004}) {
        // An empty refusal comes first, because its text would explain why the checks after it
        // fail.
        EXPECT_EQ(manager.notaNFe(chave(id)).recusa, QString()) << id;
        EXPECT_EQ(situacao(id), "A") << id;
        const QByteArray xml =
            scalar("SELECT ARQUIVO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}}).toByteArray();
        EXPECT_EQ(dfe::validaEsquema(xml, fakes::SefazFalsa::pastaEsquemasPadrao()), QStringList()) << id;
        QString erro;
        // The signature is checked on the bytes as they came out of the database, so a change made
        // while storing the document would show here.
        EXPECT_TRUE(dfe::verificaAssinatura(xml, &erro)) << id << ' ' << erro.toStdString();
        for (const char* trecho : {"<natOp>VENDA DE PRODUCAO DO ESTABELECIMENTO</natOp>", "<CNPJ>44555666000181</CNPJ>",
                                   "<det nItem=\"1\">", "<NCM>02012020</NCM>", "<verAplic>"})
            EXPECT_TRUE(xml.contains(trecho)) << id << ' ' << trecho;
        // The code has eight digits, filled with zeros on the left: note 82002 gives 00082002.
        EXPECT_TRUE(xml.contains("<cNF>000" + QByteArray::number(id) + "</cNF>")) << id;
    }
}

}  // namespace
