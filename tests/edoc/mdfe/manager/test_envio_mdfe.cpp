// The MDF-e work over the stateful fake manager on company 2's demo
// manifests: the batch send and how each answer lands on the row, the
// manager's failures, the resolve, the cancellation, closing and driver
// events, e-mail and XML export; and the selection checks of the tab.
#include "tests/edoc/mdfe/records/mdfe_fixture.h"

#include "tests/support/fault_harness.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using namespace karvo_test;
using Falha = fakes::DocumentManager::FalhaEnvio;

// Adds short reads of the row, the recorded requests and the return log, so that each test can
// compare what the engine wrote with what the fake manager received.
class EnvioMDFe : public MDFeTest {
protected:
    // Oracle joins a NULL as empty text, so the separators stay even on a row with no protocol or
    // date. That lets left(2) compare the status alone: "A|" is an authorised row whatever
    // follows.
    QString linha(int id) {
        return scalar("SELECT SITUACAO_MDFE || '|' || NUMERO_PROTOCOLO || '|' || "
                      "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') FROM KARVO_FIS.MDFE WHERE ID_MDFE = :id",
                      {{"id", id}})
            .toString();
    }
    // Counts over all that the fixture's manager has recorded, matching the end of the path, so a
    // base path in front of it makes no difference.
    int pedidos(const QString& caminho) {
        int n = 0;
        for (const auto& r : manager.requests())
            if (r.path.endsWith(caminho)) ++n;
        return n;
    }
    // Takes front() of a fresh selection, so the id must be that of an existing manifest. The call
    // also replaces whatever selection stood before.
    QString notaPendente(int id) { return edoc::mdfe::notaPendenteMDFe(*session, seleciona({id}).front()); }
    // The '#' keeps the entries apart and the ROWID order puts them in one text, so a test can ask
    // how the log starts and count the entries of one kind.
    QString logRetorno() {
        return scalar("SELECT LISTAGG(OBSERVACAO, '#') WITHIN GROUP (ORDER BY ROWID) FROM KARVO.LOG_KARVO "
                      "WHERE FORM = 'F_eDoc'")
            .toString();
    }
};

TEST_F(EnvioMDFe, ThreeManifestsGoInOneBatchAndEachAnswerLandsOnItsRow) {
    const auto selecao = seleciona({kCompleta, kDigitacao2, kDigitacao3});
    // Set at the fake before the send, so that the consult made for this manifest already answers
    // with the rejection while the other two come back authorised.
    manager.manifestoMDFe(chave(kDigitacao3)).situacao = "REJEITADA";
    manager.manifestoMDFe(chave(kDigitacao3)).xmotivo = "Rejeicao: IE do emitente invalida";
    const TRetornoManager r = motor->enviarLoteMDFe(selecao);
    EXPECT_EQ(pedidos("mdfe/envia"), 1);
    ASSERT_EQ(manager.enviosMDFe.size(), 1);
    const QString lote = manager.enviosMDFe.first();
    EXPECT_TRUE(lote.startsWith("Formato=tx2\r\nincluirenviMDFe\r\nidLote=")) << lote.left(60).toStdString();
    // The word that opens the text comes once for each manifest, so three of them in the single
    // recorded post show that none was left out or sent apart.
    EXPECT_EQ(lote.count("incluirenviMDFe"), 3);
    EXPECT_EQ(logs.filter(" adicionado ao lote.").size(), 3);
    EXPECT_TRUE(logs.contains("MDFe 1786 adicionado ao lote."));
    EXPECT_EQ(linha(kCompleta).left(2), "A|");
    EXPECT_EQ(linha(kDigitacao2).left(2), "A|");
    // A rejection answered to a send leaves it in processing for the resolve.
    EXPECT_EQ(situacao(kDigitacao3), "P");
    // The leading "+" is the fixture's mark for a green line, so this checks the colour as well as
    // the text.
    EXPECT_TRUE(logs.contains("+MDFe: 1787 : Resultado:   Autorizado o uso do MDF-e")) << logs.join("\n").toStdString();
    // The returned record is that of the last manifest in the selection, 1788, even though that is
    // the one left in processing.
    EXPECT_EQ(r.numero_documento, "1788");
    // The send and each consult are in the return log.
    EXPECT_TRUE(logRetorno().startsWith("Retorno MDFE - ")) << logRetorno().toStdString();
    EXPECT_EQ(logRetorno().count("Consulta MDFE - "), 3);
}

TEST_F(EnvioMDFe, WhatTheManagerAnswersBadlyLeavesTheManifestsInProcessing) {
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(edoc::manager::kTimeoutSetting, 150);
    // The client is made again after the timeout is written, so that it starts with the shorter
    // one. The engine was built on the client replaced here, so it has to be built again too,
    // after the new client is configured.
    cliente = std::make_unique<edoc::manager::ClienteManager>(session->path());
    configura();
    motor = std::make_unique<edoc::mdfe::MDFeManager>(*session, *cliente, *montador, console);
    // The first three rows are answers that arrive but hold no usable key: an empty one, one of 43
    // digits where an access key has 44, and a path. The last three make the fake itself fail
    // during the send.
    const struct {
        Falha falha;
        const char* resposta;
        const char* erro;  // the text raised, empty: none
        const char* vermelho;  // a red line logged
    } casos[] = {
        {Falha::Nenhuma, "MDFE||Recebido", "", ""},
        {Falha::Nenhuma, "MDFE|5226124455566600018158001000001787100178007|Recebido", "", "!Chave de acesso inválida"},
        {Falha::Nenhuma, "MDFE|../../etc/passwd|Recebido", "", "!Chave de acesso inválida"},
        {Falha::Excecao, "", "Servidor da SEFAZ fora do ar", ""},
        {Falha::Demora, "", "", ""},
        {Falha::Lixo, "", "", ""},
    };
    for (const auto& c : casos) {
        // Without this reset the check for P below would pass on what the previous case left in
        // the row. The two logs are emptied for the same reason.
        exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'D' WHERE ID_MDFE = 178007");
        exec("DELETE FROM KARVO.LOG_KARVO");
        logs.clear();
        manager.falhaEnvioMDFe = c.falha;
        manager.respostaEnvioMDFe = c.resposta;
        // The fake's counter runs on through all the cases, so each one compares with the value it
        // started from.
        const int consultas = manager.consultasMDFe;
        QString erro;
        // Caught here instead of expected, because only some cases must raise: Excecao has its
        // text compared, Demora must leave some text, and the other rows set no condition on erro.
        try {
            motor->enviarLoteMDFe(seleciona({kDigitacao2}));
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        // The row stays in P even when the post raised: it is not put back to typing, and the
        // resolve below is what settles it.
        EXPECT_EQ(situacao(kDigitacao2), "P") << c.resposta << int(c.falha);
        // No consult follows a send without a usable answer, so the counter must not have moved.
        EXPECT_EQ(manager.consultasMDFe, consultas) << c.resposta << int(c.falha);
        if (*c.erro) {
            EXPECT_TRUE(erro.contains(c.erro)) << erro.toStdString();
            // Recorded before it was raised.
            EXPECT_TRUE(logRetorno().contains("EXCEPTION")) << logRetorno().toStdString();
        }
        if (c.falha == Falha::Demora) {
            EXPECT_FALSE(erro.isEmpty());
        }
        if (*c.vermelho) {
            EXPECT_FALSE(logs.filter(QString::fromUtf8(c.vermelho)).isEmpty()) << logs.join("\n").toStdString();
        }
    }
    // The resolve brings it to what the manager holds.
    manager.falhaEnvioMDFe = Falha::Nenhuma;
    manager.manifestoMDFe(chave(kDigitacao2)).situacao = "AUTORIZADA";
    motor->resolverMDFe(kDigitacao2, chave(kDigitacao2));
    EXPECT_EQ(situacao(kDigitacao2), "A");
}

TEST_F(EnvioMDFe, AutomaticNumberingAtTheManagerRefusesTheSendBeforeAnyWrite) {
    // The console callback reads this member when it is called, so changing it after SetUp still
    // reaches the engine.
    automatica = true;
    EXPECT_THROW(motor->enviarLoteMDFe(seleciona({kDigitacao2})), edoc::mdfe::ErroMDFe);
    // Both sides are checked: the row keeps its typing status, and the fake has no send recorded.
    EXPECT_EQ(situacao(kDigitacao2), "D");
    EXPECT_TRUE(manager.enviosMDFe.isEmpty());
}

TEST_F(EnvioMDFe, TheResolveWritesWhatTheManagerHoldsOrTypesAndDiscardsAgain) {
    // Already authorised at the manager: no resolve request, the default text.
    manager.manifestoMDFe(chave(kProcessamento)).xmotivo.clear();
    motor->resolverMDFe(kProcessamento, chave(kProcessamento));
    EXPECT_EQ(situacao(kProcessamento), "A");
    EXPECT_EQ(pedidos("mdfe/resolve"), 0);
    EXPECT_FALSE(logs.filter(QString::fromUtf8("MDFe Resolvido, faça as correções e transmita novamente")).isEmpty());
    // Still processing, the resolve refused: typing and discarded.
    exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 178007");
    // A reference into the fake's state, not a copy, so the discard counted during the resolve can
    // be read from it afterwards.
    auto& m = manager.manifestoMDFe(chave(kDigitacao2));
    m.situacao = "ENVIADA";
    m.resolveExcecao = "EspdManMDFeException";
    logs.clear();
    motor->resolverMDFe(kDigitacao2, chave(kDigitacao2));
    EXPECT_EQ(situacao(kDigitacao2), "D");
    EXPECT_EQ(m.descartes, 1);
    // The "^!" ties the match to a line logged in red; the same words in another colour would not
    // pass.
    EXPECT_FALSE(logs.filter(QRegularExpression("^!.*não pôde ser resolvido")).isEmpty()) << logs.join("\n").toStdString();
    // Resolved to authorised.
    exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 178008");
    // Same starting state as the case before, but with no exception set, so the one resolve
    // request succeeds and the row goes to A instead of back to D.
    manager.manifestoMDFe(chave(kDigitacao3)).situacao = "ENVIADA";
    motor->resolverMDFe(kDigitacao3, chave(kDigitacao3));
    EXPECT_EQ(situacao(kDigitacao3), "A");
    EXPECT_EQ(manager.manifestoMDFe(chave(kDigitacao3)).resolves, 1);
}

TEST_F(EnvioMDFe, ACancellationCarriesItsJustificationWholeAndOnly135Cancels) {
    // The text holds "&", ";" and "=" on purpose: sent unescaped in a form body, it would be cut
    // at the "&" and the rest read as another field.
    const QString justificativa = "Viagem cancelada & refeita; motivo=cliente";
    EXPECT_TRUE(motor->cancelarMDFe(kAutorizada, justificativa));
    ASSERT_EQ(manager.eventosMDFe.size(), 1);
    const auto& f = manager.eventosMDFe.first();
    EXPECT_EQ(f.value("Justificativa"), justificativa);
    EXPECT_EQ(f.value("ChaveNota"), chave(kAutorizada));
    EXPECT_EQ(f.size(), 4);  // three fields and the path: nothing added
    // The row must hold the justification as typed and the event's own protocol, which the fake
    // makes from 958 and the last twelve digits of the key.
    EXPECT_EQ(scalar("SELECT SITUACAO_MDFE || '|' || JUSTIFICATIVA_CANCELAMENTO || '|' || NUMERO_PROTOCOLO_CANCELAMENTO "
                     "FROM KARVO_FIS.MDFE WHERE ID_MDFE = 178002")
                  .toString(),
              "C|" + justificativa + "|958" + chave(kAutorizada).right(12));
    // Another code raises its message and leaves it in processing.
    exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 178004");
    manager.cstatCancelamentoMDFe = "218";
    // EXPECT_THROW looks at the type alone, so the inner catch checks the message first and then
    // throws the same exception on for it.
    EXPECT_THROW(
        {
            try {
                motor->cancelarMDFe(kEncerrada, "Fora do prazo");
            } catch (const edoc::mdfe::ErroMDFe& e) {
                EXPECT_TRUE(e.mensagem().contains("fora do prazo")) << e.what();
                throw;
            }
        },
        edoc::mdfe::ErroMDFe);
    EXPECT_EQ(situacao(kEncerrada), "P");
    // Only an authorised one is posted.
    EXPECT_FALSE(motor->cancelarMDFe(kDigitacao2, "x"));
    EXPECT_EQ(avisos.last(), QString::fromUtf8("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"));
    // Two posts in all: the accepted cancellation and the one answered with 218. The manifest in
    // typing added none.
    EXPECT_EQ(manager.eventosMDFe.size(), 2);
}

TEST_F(EnvioMDFe, ClosingAnAuthorisedManifestWritesItsDateAndProtocol) {
    EXPECT_TRUE(motor->encerrarMDFe(kAutorizada));
    const auto& f = manager.eventosMDFe.last();
    EXPECT_EQ(f.value("_evento"), "encerra");
    // This is the protocol of the authorisation being closed. The closing's own protocol, 959 and
    // the last twelve digits of the key, is a different one and is checked on the row below.
    EXPECT_EQ(f.value("NumProtocolo"), "95226000178002");
    // The municipality code begins with the code of its state, 52 in 5211909, so the two fields
    // have to agree.
    EXPECT_EQ(f.value("CodUfEncerramento"), "52");
    EXPECT_EQ(f.value("CodMunicipioEncerramento"), "5211909");
    // The time stored is 17:05, not the 09:30 that the console's clock gives, so the closing date
    // cannot have come from that clock.
    EXPECT_EQ(scalar("SELECT SITUACAO_MDFE || '|' || NUMERO_PROTOCOLO_ENCERRAMENTO || '|' || "
                     "TO_CHAR(DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM KARVO_FIS.MDFE WHERE ID_MDFE = 178002")
                  .toString(),
              "E|959" + chave(kAutorizada).right(12) + "|28/12/2026 17:05:00");
    // A closing the manager still holds as authorised logs its line and leaves A.
    exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 178004");
    // This fixed answer takes the place of the fake's own handling of the route, so the event is
    // accepted while the manifest held there stays authorised.
    manager.answer("POST", "mdfe/encerra",
                   [](const fakes::RecordedRequest&) { return fakes::Answer{200, {}, "|135|Evento registrado", 0}; });
    // True means that the closing was posted, not that the row reached E: here it returns true and
    // the row is still A. The manifest in typing below gives false.
    EXPECT_TRUE(motor->encerrarMDFe(kEncerrada));
    EXPECT_EQ(situacao(kEncerrada), "A");
    EXPECT_FALSE(logs.filter("MDFe: 1784 : Resultado:").isEmpty());
    EXPECT_FALSE(motor->encerrarMDFe(kDigitacao2));
}

TEST_F(EnvioMDFe, ADriverIsPostedAndStoredOnlyOnAnAuthorisedManifest) {
    const auto condutor = edoc::mdfe::dadosCondutorMDFe(*session, 178002);
    ASSERT_TRUE(condutor.has_value());
    EXPECT_EQ(condutor->nome, "Edson Carvalho Neto");
    // An id with no manifest gives an empty optional, not a driver with blank fields.
    EXPECT_FALSE(edoc::mdfe::dadosCondutorMDFe(*session, 999999).has_value());
    const auto selecao = seleciona({kAutorizada});
    karvo_test::FaultHarness h(*session, {"KARVO_FIS.MDFE_MOTORISTA"});
    // The stored driver is counted only when r.n is 0, while each check, whatever its number,
    // requires that no transaction is left open.
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.n == 0) {
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 178002 AND CPF = '11144477735'"),
                      1);
        }
        EXPECT_FALSE(session->inTransaction()) << r.n;
    };
    h.run([&] { motor->inserirCondutorMDFe(selecao.front(), *condutor); });
    // Reading the last event leaves open how many posts were made inside h.run; only the content
    // of the latest one is compared.
    const auto& f = manager.eventosMDFe.last();
    EXPECT_EQ(f.value("_evento"), "inccond");
    EXPECT_EQ(f.value("Documento"), "ICO");
    EXPECT_EQ(f.value("NomeCondutor"), "Edson Carvalho Neto");
    EXPECT_FALSE(motor->inserirCondutorMDFe(seleciona({kDigitacao2}).front(), *condutor));
    // The driver search lists the demo's two drivers.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM (" + edoc::mdfe::sqlPesquisaCondutor() + ")"), 2);
}

TEST_F(EnvioMDFe, EachRecipientGetsItsOwnEmailRequest) {
    motor->enviarEmailMDFe(chave(kCompleta), kCompleta, "1786");
    ASSERT_EQ(manager.emailsMDFe.size(), 2);
    QStringList enderecos;
    for (const auto& m : manager.emailsMDFe) {
        enderecos << m.value("EmailDestinatario");
        EXPECT_EQ(m.value("ChaveNota"), chave(kCompleta));
        EXPECT_EQ(m.value("AnexaPDF"), "1");
        // Each request names a single recipient in its main field, so neither address is passed to
        // the other as a copy.
        EXPECT_FALSE(m.contains("EmailCC"));
    }
    // The lists are compared in order, so the order in which the recipients are read counts as
    // well.
    EXPECT_EQ(enderecos, (QStringList{"compras@carnesanapolis.example", "fiscal@atacadaogoiano.example"}));
    EXPECT_EQ(logs.filter("! MDFe: 1786 ! Destinatário :").size(), 2);
    // No billing address anywhere: the two set-up lines only.
    logs.clear();
    exec("DELETE FROM KARVO_VEN.ENTIDADE_EMAIL");
    motor->enviarEmailMDFe(chave(kDigitacao2), kDigitacao2, "1787");
    // Comparing the whole list also rules out a recipient line or an error line. The count of 2
    // below is that of the first call, so nothing more was posted.
    EXPECT_EQ(logs, (QStringList{"Configurando envio de email...", QString::fromUtf8("Carregando parâmetros...")}));
    EXPECT_EQ(manager.emailsMDFe.size(), 2);
}

TEST_F(EnvioMDFe, ACancelledManifestExportsItsXmlButIsRefusedForEmail) {
    QTemporaryDir pasta;
    manager.manifestoMDFe(chave(kCancelada)).situacao = "CANCELADA";
    const auto selecao = seleciona({kCancelada});
    // The selection checks return the text of the refusal, so an empty string means that the
    // operation may go on.
    EXPECT_TRUE(edoc::mdfe::verificaSelecaoExportaXMLMDFe(selecao).isEmpty());
    motor->exportarXmlMDFe(chave(kCancelada), pasta.path());
    // The file takes its name from the access key, inside the folder that was passed in.
    QFile f(QDir(pasta.path()).filePath(chave(kCancelada) + ".xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(chave(kCancelada).toUtf8()));
    EXPECT_EQ(edoc::mdfe::verificaSelecaoReenviarEmailMDFe(selecao),
              QString::fromUtf8("Para a(s) mdfe(s) 1783 selecionada(s) não é permitido envio de email! Somente é "
                                "permitido enviar e-mail de MDFes Autorizadas! "));
    // The manager without the XML: the error box and an error for the facade.
    manager.manifestoMDFe(chave(kDigitacao2)).situacao.clear();
    EXPECT_THROW(motor->exportarXmlMDFe(chave(kDigitacao2), pasta.path()), edoc::mdfe::ErroMDFe);
    EXPECT_TRUE(erros.last().startsWith("Problemas ao exportar XML!\r"));
    // A key that is really a path raises the same error type as a missing XML.
    EXPECT_THROW(motor->exportarXmlMDFe("../x", pasta.path()), edoc::mdfe::ErroMDFe);
}

TEST_F(EnvioMDFe, TheSelectionChecksRefuseWhatEachOperationCannotWork) {
    using namespace edoc::mdfe;
    const QString selecione = QString::fromUtf8("Atenção! Selecione uma MDFe para prosseguir! ");
    // Each selection is a vector already read from the database, so these four stay usable after
    // the next call to seleciona rewrites the shared list.
    const auto vazia = seleciona({});
    const auto mista = seleciona({kAutorizada, kEncerrada, kDigitacao2});
    const auto autorizada = seleciona({kAutorizada});
    const auto digitacao = seleciona({kDigitacao2, kDigitacao3});
    EXPECT_EQ(verificaSelecaoCancelamentoMDFe(vazia), selecione);
    // Of the three ticked manifests only those at fault are named, joined by a comma: 1784 is
    // closed and 1787 is in typing, while the authorised 1782 is left out.
    EXPECT_EQ(verificaSelecaoCancelamentoMDFe(mista),
              QString::fromUtf8("Não é permitido o cancelamento da(s) MDFe(s) 1784,1787 pois somente é permitido o "
                                "cancelamento de MDFe Autorizadas! "));
    EXPECT_TRUE(verificaSelecaoCancelamentoMDFe(autorizada).isEmpty());
    EXPECT_EQ(verificaSelecaoExportaXMLMDFe(vazia), selecione);
    EXPECT_TRUE(verificaSelecaoExportaXMLMDFe(mista).contains("1784,1787"));
    EXPECT_EQ(verificaSelecaoObservacaoMDFe(autorizada),
              QString::fromUtf8("Somente é permitido alterar observações de MDFe em digitaçao!"));
    EXPECT_EQ(verificaSelecaoObservacaoMDFe(vazia), "Selecione um mdfe para prosseguir!");
    EXPECT_TRUE(verificaSelecaoObservacaoMDFe(digitacao).isEmpty());
    // Send and resolve: every failed check, in order.
    seleciona({kAutorizada});
    EXPECT_EQ(validarSelecaoEnvioMDFe(*session, "E", true).size(), 2);
    seleciona({kDigitacao2});
    EXPECT_TRUE(validarSelecaoEnvioMDFe(*session, "E", false).isEmpty());
    EXPECT_EQ(validarSelecaoEnvioMDFe(*session, "R", false).size(), 1);
    seleciona({});
    EXPECT_EQ(validarSelecaoEnvioMDFe(*session, "E", false).first(),
              QString::fromUtf8("Atenção! Selecione um MDFe para prosseguir! "));
}

TEST_F(EnvioMDFe, AShipmentNoteNotAuthorisedBlocksTheSendOfItsManifest) {
    EXPECT_EQ(notaPendente(kBloqueada), QString::fromUtf8("Atenção! Não foi possível transmitir MDFe: Documento 1789\r"
                                                          "Possui nota(s) em que a situação não está Autorizada, "
                                                          "Cancelada ou Contingência."));
    // Only the note's emission form changes, not its status, and that is enough to lift the block.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 178004");
    EXPECT_TRUE(notaPendente(kBloqueada).isEmpty());
    EXPECT_TRUE(notaPendente(kDigitacao2).isEmpty());
}

TEST_F(EnvioMDFe, OnlyALiveManifestBlocksTheDocumentsItCarries) {
    QString descricao;
    // 178001 travels in several; the authorised one among them is named.
    EXPECT_TRUE(edoc::mdfe::possuiMDFeAtivo(*session, 178001, 0, &descricao));
    EXPECT_EQ(descricao, "Em processamento");
    // 178003 only in 1786, in typing; then cancelled.
    EXPECT_FALSE(edoc::mdfe::possuiMDFeAtivo(*session, 178003, 0));
    exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'C' WHERE ID_MDFE = 178006");
    EXPECT_FALSE(edoc::mdfe::possuiMDFeAtivo(*session, 178003, 0));
    EXPECT_FALSE(edoc::mdfe::possuiMDFeAtivo(*session, 0, 999));
}

TEST_F(EnvioMDFe, TheStatusReplyGivesEnvironmentModeAndService) {
    // Parses the reply the engine gets from the fake; the second call is fed a literal text to
    // reach the values that reply does not give.
    const auto s = edoc::mdfe::lerStatusServicoMDFe(motor->statusServico());
    EXPECT_EQ(s.ambiente, QString::fromUtf8("Homologação"));
    EXPECT_EQ(s.modo, "Normal");
    EXPECT_EQ(s.sefaz, "- Servico em Operacao");
    const auto c = edoc::mdfe::lerStatusServicoMDFe(
        QString::fromUtf8("AMBIENTE=Produção|MODOATUAL=CONTINGENCIA|NORMAL=108 - Paralisado|[Estatística]"));
    EXPECT_EQ(c.ambiente, QString::fromUtf8("Produção"));
    EXPECT_EQ(c.modo, "CONTINGENCIA");
    // The code before the dash is dropped and the dash stays: "NORMAL=108 - Paralisado" gives "-
    // Paralisado".
    EXPECT_EQ(c.sefaz, "- Paralisado");
}

}  // namespace
