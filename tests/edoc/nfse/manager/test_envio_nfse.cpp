// The NFS-e work over the stateful fake manager: the batch send and its
// reply lines, the reading of a consult line, resolve, discard and e-mail,
// the manager's failures, and the situation writes under injected faults.
#include "tests/edoc/nfse/records/nfse_fixture.h"

#include "tests/support/fault_harness.h"

#include <hostdb/hostdb.h>

#include <QSettings>

namespace {

using namespace karvo_test;

class EnvioNFSe : public NFSeTest {};

TEST_F(EnvioNFSe, ThreeNotesOfTheGenericCompanyGoInOneBatchAndComeBackAuthorised) {
    manager.notaNFSe("196003").situacao = "REJEITADA";
    manager.notaNFSe("196003").motivo = "Rejeitada: aliquota invalida";
    motor->enviarLoteNFSe(seleciona({kSemTitulo, kUmTitulo, kDoisTitulos}));
    ASSERT_EQ(manager.enviosNFSe.size(), 1);
    const QStringList lote = manager.enviosNFSe[0].split("\r\n");
    EXPECT_EQ(lote.mid(0, 3), (QStringList{"formato=tx2", "padrao=TecnoNFSe", QString::fromUtf8("nomecidade=Rondonópolis")}));
    EXPECT_EQ(lote.count("INCLUIRRPS"), 3);
    EXPECT_EQ(manager.resolvesNFSe.size(), 3);
    EXPECT_EQ(manager.resolvesNFSe[0].value("NomeCidade"), "QuarvelSP");
    EXPECT_EQ(chaves, (QStringList{"9603", "9603", "9603"})) << "the key form names the batch's last note";
    EXPECT_EQ(situacao(kSemTitulo), "A");
    EXPECT_EQ(scalar("SELECT NUMERO_PROTOCOLO || ' ' || TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI') FROM "
                     "KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 196002")
                  .toString(),
              "NFS5002 28/12/2026 10:15");
    // Rejected: discarded at the manager and back in typing.
    EXPECT_EQ(situacao(kDoisTitulos), "D");
    EXPECT_EQ(manager.notaNFSe("196003").descartes, 1);
    EXPECT_EQ(manager.descartesNFSe[0].value("NomeCidade"), "Quarvel");
    EXPECT_TRUE(logs.contains("+NFS-e: 9601 : Autorizada")) << logs.join("\n").toStdString();
    EXPECT_TRUE(logs.contains("!NFS-e: 9603 : Código   Rejeitada: aliquota invalida")) << logs.join("\n").toStdString();
}

TEST_F(EnvioNFSe, TheQuarvelBatchHasNoPatternLineAndADuplicateRpsIsConsultedByItsNumber) {
    empresa(1960);
    manager.notaNFSe("196005").jaExiste = true;
    manager.notaNFSe("196005").conhecida = true;
    manager.notaNFSe("196005").handle = "4999";
    manager.notaNFSe("196005").nrps = "9605";
    manager.notaNFSe("196005").serie = "1";
    motor->enviarLoteNFSe(seleciona({kQuarvel, kQuarvelDoisItens}));
    const QStringList lote = manager.enviosNFSe[0].split("\r\n");
    EXPECT_EQ(lote.mid(0, 2), (QStringList{"formato=tx2", "nomecidade=Quarvel"}));
    EXPECT_EQ(lote.count("INCLUIRSERVICO"), 3) << "one block per item";
    EXPECT_TRUE(manager.consultasNFSe.contains("cnpj=11222333000505+and+nrps=9605+and+serie=1"))
        << manager.consultasNFSe.join("\n").toStdString();
    EXPECT_EQ(chaves, (QStringList{"9608"})) << "no key form for the known RPS";
    EXPECT_EQ(situacao(kQuarvel), "A");
    EXPECT_EQ(situacao(kQuarvelDoisItens), "A");
}

TEST_F(EnvioNFSe, ConsultLinesAreReadByTheirOwnFields) {
    const struct {
        const char* linha;
        const char* situacao;
        const char* descricao;
        double id;
    } casos[] = {
        {"P1|196001|Autorizada|AUTORIZADA|1|a@b|||9601|1|", "A", "Autorizada", 196001},
        {"|196001||REGISTRADA|0||||9601|1|", "D", "REGISTRADA", 196001},
        {"|196001|Aguardando|pendente|0||||9601|1|", "D", "Aguardando", 196001},
        {"P1|196001|Cancelada|CANCELADA|0||28/12/2026 11:00:00||9601|1|C9", "C", "Cancelada", 196001},
        {"|196001|Rejeitada|REJEITADA|0||||9601|1|", "D", "Rejeitada", 196001},
        {"|196001|Recebida|RECEBIDA|0||||9601|1|", "RECEBIDA", "Recebida", 196001},
        {"|196001|Lote autorizado|RECEBIDA|0||||9601|1|", "P", "Lote autorizado", 196001},
        {"|196001|Denegada|DENEGADA|0||||9601|1|", "G", "Denegada", 196001},
        {"||||||||||", "", "", 0},
    };
    for (const auto& c : casos) {
        const TRetornoManager r = motor->lerRetornoNFSe(c.linha);
        EXPECT_EQ(r.situacao, c.situacao) << c.linha;
        EXPECT_EQ(r.descricaoRetorno, c.descricao) << c.linha;
        EXPECT_EQ(r.id_documento, c.id) << c.linha;
    }
    const TRetornoManager c = motor->lerRetornoNFSe("P1|196001|Cancelada|CANCELADA|0||28/12/2026 11:00:00||9601|2|C9");
    EXPECT_EQ(c.dataCancelamento, "28/12/2026 11:00:00");
    EXPECT_EQ(c.protocoloCancelamento, "C9");
    EXPECT_EQ(c.numero_documento, "9601");
    EXPECT_EQ(c.serie_documento, "2");
    EXPECT_THROW(motor->lerRetornoNFSe("P1|19600x|Autorizada|AUTORIZADA|0||||9601|1|"), std::exception);
}

TEST_F(EnvioNFSe, BadReplyLinesGiveARedLineAndLeaveTheNotesInProcessing) {
    const struct {
        QString resposta;
        int vermelhos;
        const char* pedido;  // a request that must not be made
    } casos[] = {
        {"", 1, "resolve"},                                                 // said to be unreadable, still P
        {"|Recebida", 0, nullptr},                                          // empty handle: reading ends
        {"abc|196001|Recebida", 1, "resolve"},                              // a handle that is no number
        {QString::fromUtf8("EspdManNFSeJaExiste rps(12&x=1) série(1)"), 1, "consulta"},  // an RPS that is no number
        {QString::fromUtf8("EspdManNFSeJaExiste rps(12) série(1 OR 1=1)"), 1, "consulta"},
        {"EXCEPTION|EspdManNFSeException|Lote recusado", 1, "resolve"},
        // Said to exist, not found by its RPS: the reason, not an empty outcome.
        {QString::fromUtf8("EspdManNFSeJaExiste rps(12) série(1)"), 1, "resolve"},
    };
    for (const auto& c : casos) {
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 196001");
        manager.server().clearRequests();
        manager.respostaEnvioNFSe = c.resposta;
        logs.clear();
        motor->enviarLoteNFSe(seleciona({kSemTitulo}));
        EXPECT_EQ(situacao(kSemTitulo), "P") << c.resposta.toStdString();
        EXPECT_EQ(logs.filter(QRegularExpression("^!")).size(), c.vermelhos)
            << c.resposta.toStdString() << "\n" << logs.join("\n").toStdString();
        EXPECT_TRUE(logs.filter(QRegularExpression("NFS-e: +: ")).isEmpty()) << logs.join("\n").toStdString();
        if (c.pedido) {
            for (const auto& r : manager.requests())
                EXPECT_FALSE(r.path.endsWith(QLatin1String(c.pedido))) << c.resposta.toStdString();
        }
    }
    EXPECT_EQ(logs.filter(QString::fromUtf8("consulta pelo RPS não a encontrou")).size(), 1) << logs.join("\n").toStdString();

    // Bytes that mean nothing, or nothing: one red line naming the send, nothing asked after it.
    manager.respostaEnvioNFSe = QString();
    for (auto f : {fakes::DocumentManager::FalhaEnvio::Lixo, fakes::DocumentManager::FalhaEnvio::Vazia}) {
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 196001");
        manager.server().clearRequests();
        manager.falhaEnvioNFSe = f;
        logs.clear();
        motor->enviarLoteNFSe(seleciona({kSemTitulo}));
        EXPECT_EQ(situacao(kSemTitulo), "P");
        const QStringList vermelhas = logs.filter(QRegularExpression("^!"));
        ASSERT_EQ(vermelhas.size(), 1) << logs.join("\n").toStdString();
        EXPECT_TRUE(vermelhas[0].contains(QString::fromUtf8("O Manager eDoc devolveu ao envio do lote de NFS-e "
                                                            "(/ManagerAPIWeb/nfse/envia) uma resposta ")))
            << vermelhas[0].toStdString();
        EXPECT_EQ(manager.requests().size(), 1);
    }
}

TEST_F(EnvioNFSe, ASlowOrRefusedManagerFailsTheSendWithNothingLost) {
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(edoc::manager::kTimeoutSetting, 150);
    cliente = std::make_unique<edoc::manager::ClienteManager>(session->path());
    cliente->configurar({"127.0.0.1", manager.baseUrl().port(), "VALEVERDE", "edoc",
                         edoc::encryptSecret(edoc::secretKey(session->path()), "s3nha"), "|", "11222333000181"});
    empresa(1);
    manager.falhaEnvioNFSe = fakes::DocumentManager::FalhaEnvio::Demora;
    manager.demoraMs = 1000;
    EXPECT_THROW(motor->enviarLoteNFSe(seleciona({kSemTitulo})), std::exception);
    EXPECT_EQ(situacao(kSemTitulo), "P");
    manager.falhaEnvioNFSe = fakes::DocumentManager::FalhaEnvio::Nenhuma;
    manager.recusaNFSe = true;
    logs.clear();
    motor->resolverNFSe(seleciona({kSemTitulo}));
    EXPECT_EQ(logs.filter(QRegularExpression("^!")).size(), 1) << logs.join("\n").toStdString();
    EXPECT_EQ(situacao(kSemTitulo), "P");
    EXPECT_EQ(remarcacoes, 1);
}

TEST_F(EnvioNFSe, AResolveFindsTheNoteByIdThenByRpsOrPutsItBackInTyping) {
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL IN (196001, 196002)");
    // 196002 is known under another integration id, by its RPS only.
    auto& n = manager.notaNFSe("x");
    n.conhecida = true;
    n.idintegracao = "196002";
    n.handle = "7001";
    n.nrps = "9602";
    n.serie = "1";
    n.idintegracao = "196002x";
    motor->resolverNFSe(seleciona({kSemTitulo, kUmTitulo}));
    EXPECT_EQ(situacao(kSemTitulo), "D");
    EXPECT_TRUE(logs.contains(QString::fromUtf8("  NFSe não localizada, envie-a novamente..."))) << logs.join("\n").toStdString();
    EXPECT_TRUE(manager.consultasNFSe.contains("idintegracao=196001"));
    EXPECT_TRUE(manager.consultasNFSe.contains("cnpj=11222333000181+and+nrps=9601+and+serie=1"));
    // Found by RPS, but its integration id is no number: a red line, the note unchanged.
    EXPECT_EQ(situacao(kUmTitulo), "P");
    EXPECT_TRUE(logs.filter(QRegularExpression("^!'196002x'")).size() == 1) << logs.join("\n").toStdString();
}

TEST_F(EnvioNFSe, ADiscardOfANoteTheManagerDoesNotKnowNamesBothFailures) {
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 196001");
    try {
        motor->descartarNFSe(kSemTitulo);
        FAIL() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QString::fromUtf8("Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada no Manager e-Doc! "
                                    "CNPJ 11222333000181Código Integração: 196001"));
    }
    EXPECT_EQ(situacao(kSemTitulo), "P");
    EXPECT_TRUE(manager.descartesNFSe.isEmpty());
}

TEST_F(EnvioNFSe, EmailsGoOncePerBillingAddressOfTheTaker) {
    motor->enviarLoteNFSe(seleciona({kSemTitulo, kUmTitulo}));
    motor->enviarEmailNFSe(kSemTitulo, "Oficina", "9601", entidade(19601));
    ASSERT_EQ(manager.emailsNFSe.size(), 2);
    EXPECT_EQ(manager.emailsNFSe[0].value("EmailTomador"), "contas@oficinaboavista.example");
    EXPECT_EQ(manager.emailsNFSe[1].value("EmailTomador"), "financeiro@oficinaboavista.example");
    for (const auto& m : manager.emailsNFSe) {
        EXPECT_EQ(m.value("Handle"), "5001");
        EXPECT_EQ(m.value("CNPJ"), "11222333000181");
        EXPECT_EQ(m.value("Assunto"), QString::fromUtf8("Envio de Nota de Serviço Eletronica - 9601"));
        EXPECT_FALSE(m.contains("EmailCC")) << "empty lines are not sent";
    }
    EXPECT_TRUE(logs.contains(QString::fromUtf8("+Email enviado com sucesso! Nota: 9601 ! Destinatário :Oficina")));
    // No address: the red line and no request.
    exec("DELETE FROM KARVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :e", {{"e", entidade(19602)}});
    logs.clear();
    motor->enviarEmailNFSe(kUmTitulo, "Fazenda", "9602", entidade(19602));
    EXPECT_EQ(manager.emailsNFSe.size(), 2);
    EXPECT_EQ(logs.last(), QString::fromUtf8("!Não existe email cadastrado para destinatário: Fazenda, nota :9602"));
    // A note the manager does not know fails at the handle look-up.
    int reabilitados = 0;
    console.habilitarBotoes = [&] { ++reabilitados; };
    empresa(1);
    motor->enviarEmailNFSe(kDoisTitulos, "Oficina", "9603", entidade(19601));
    EXPECT_EQ(reabilitados, 1);
    EXPECT_TRUE(logs.last().startsWith(QString::fromUtf8("!NFSe não encontrada no Manager e-Doc!")));
}

TEST_F(EnvioNFSe, TheReSendCheckNamesTheNotesThatAreNeitherAuthorisedNorCancelled) {
    using edoc::nfse::NFSeSelecionada;
    EXPECT_EQ(edoc::nfse::verificaSelecaoReenviarEmailNFSe({}),
              QString::fromUtf8("Atenção! Selecione uma NFS-e para prosseguir! "));
    EXPECT_EQ(edoc::nfse::verificaSelecaoReenviarEmailNFSe({{1, "10", "1", "A", {}, 0}, {2, "11", "1", "C", {}, 0}}), "");
    EXPECT_TRUE(edoc::nfse::verificaSelecaoReenviarEmailNFSe({{1, "10", "1", "A", {}, 0}, {2, "11", "1", "D", {}, 0}, {3, "12", "1", "P", {}, 0}})
                    .startsWith("Para a(s) NFSe(s) 11,12 selecionada(s)"));
}

TEST_F(EnvioNFSe, EachSituationWriteIsWholeOrNothing) {
    TRetornoManager a;
    a.id_documento = kUmTitulo;
    a.situacao = "A";
    a.protocolo = "NFS9";
    a.dataAutorizacao = "28/12/2026 10:15:00";
    // The faults fall on the work's own statements: an authorisation, and a
    // resolve that finds nothing and puts the note back in typing.
    for (int caso = 0; caso < 2; ++caso) {
        karvo_test::FaultHarness h(*session, {"KARVO_NFE.NOTA_FISCAL"});
        h.armLater = true;
        h.reset = [&] {
            exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL IN (196001, 196002)");
            logs.clear();
        };
        h.check = [&](const karvo_test::FaultRun& r) { EXPECT_FALSE(session->inTransaction()) << r.n; };
        h.run([&] {
            const auto selecao = seleciona({kSemTitulo});
            h.arm();
            if (caso == 0)
                motor->aplicarSituacaoNFSe(a);
            else
                motor->resolverNFSe(selecao);
            h.disarm();
            // The resolve logs its failure in red instead of raising.
            if (!logs.filter(QRegularExpression("^!")).isEmpty()) throw std::runtime_error("logged red");
        });
        EXPECT_GT(h.failures(), 0) << caso;
    }
}

}  // namespace
