/*
 * Drives the point-of-sale coupon operations against a database session and a fake document
 * manager that answers over local HTTP. A case that talks to the manager through pdv calls
 * configura first, since that loads the company's host, credentials and origin; the call under
 * test then runs and its traces are compared. Those traces are the return value, the lines on the
 * tape fita, the rows read back with scalar, the requests the fake recorded and the messages the
 * console kept. Calls expected to fail go through falha, which yields the error text for
 * comparison. State carries over within a case, so the order of the calls matters: a tape, a
 * message list or a coupon's situation is cleared or reset where a later check needs a fresh
 * start.
 */
#include "tests/edoc/coupons/nfce/cupons_fixture.h"
#include "shell/pdv/karvo_pdv.h"

#include "tests/fakes/document_manager.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <hostdb/clock.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTcpServer>

using namespace edoc::pdv;
using karvo_test::ConsoleGravado;
using karvo_test::CuponsPdv;
using karvo_test::u8;

namespace {

TEST_F(CuponsPdv, SetUpSignsInWithTheTerminalsCompanyAndBothStatusesReadTheirReplies) {
    // The fake answers 401 to a request with another cookie, as the failed status case shows, so
    // the two status reads further down also prove that the sign-in was built from this company's
    // parameters.
    manager.expectCookie(QNetworkCookie("ManagerAPIWeb", "cnpj=11222333000181&grupo=VALEVERDE&usuario=pdv&senha=demo"));
    // Both replies carry the same word, so the different Modo values below come from the readers:
    // the NF-e one turns SVCAN into 4, while the NFC-e one leaves Modo at 0.
    manager.modoStatus[0] = manager.modoStatus[1] = "SVCAN";
    configura(TOrigemEnvio_Log::oeThreadEnvio);
    EXPECT_EQ(pdv->ServerURL(), "http://127.0.0.1:" + QString::number(manager.baseUrl().port()));
    EXPECT_EQ(pdv->delimitador(), "|");
    EXPECT_EQ(pdv->FtipoConexao, TTipoConexao::tcDBE);
    EXPECT_EQ(pdv->fOrigemEnvioNota, TOrigemEnvio_Log::oeThreadEnvio);
    EXPECT_EQ(pdv->Q_Parametros_NFCe_DBE().value("NFCE_IMPRESSORA"), "Caixa 1");
    EXPECT_EQ(pdv->Q_Parametros_NFCe_DBE().value("TIPO_EMISSAO_CONTINGENCIA").toInt(), 9);

    const TStatusNFCe nfce = pdv->ConsultarStatusNFCe(&fita);
    EXPECT_EQ(nfce.Ambiente, u8("Homologação"));
    EXPECT_EQ(nfce.Modo, 0);  // SVCAN is no NFC-e mode: kept
    EXPECT_EQ(nfce.SitScan, "Desativado");
    EXPECT_EQ(nfce.SitSefaz, "107 - Servico em Operacao");
    const TStatusNFCe nfe = pdv->ConsultarStatusNFe(&fita);
    EXPECT_EQ(nfe.Modo, 4);
    EXPECT_EQ(nfe.SitSefaz, "107 - Servico em Operacao");
    ASSERT_EQ(fita.linhas.size(), 3);
    EXPECT_EQ(fita.linhas[0], u8("   Consultando Status do Serviço..."));
    EXPECT_TRUE(fita.linhas[1].startsWith("      [Status]"));
    // The word looked for is the password from the cookie. The match is case-sensitive and runs
    // over the whole tape, so the lines of both status calls are covered.
    EXPECT_FALSE(fita.conteudo().contains("demo"));

    // Terminal 0: the company's first terminal; 5 its own row.
    configura(TOrigemEnvio_Log::oePDV, 0);
    EXPECT_EQ(pdv->Q_Parametros_NFCe_DBE().value("NFCE_IMPRESSORA"), "Caixa 1");
    configura(TOrigemEnvio_Log::oePDV, 5);
    EXPECT_EQ(pdv->Q_Parametros_NFCe_DBE().value("NFCE_IMPRESSORA"), "Caixa 2");
    // The list starts with one entry to show that loading the reasons appends to what the caller
    // already has and does not replace it.
    QStringList combo{"anterior"};
    pdv->CarregarMotivosContingenciaNFCe(combo);
    EXPECT_EQ(combo, QStringList({"anterior", u8("Falha de comunicação com a SEFAZ"), u8("Internet da loja indisponível"),
                                  "Falha de energia"}));
}

// Set-up has to check the parameters before it takes any of them over. The refused calls pass
// oeGerenciadoreDOC while the accepted one used the default oePDV, so an origin stored too early
// would show up as a changed fOrigemEnvioNota.
TEST_F(CuponsPdv, ARefusedSetUpKeepsTheFormerManagerAndSendsNothing) {
    configura();
    const QString antes = pdv->ServerURL();
    // A company without point-of-sale parameters changes nothing and raises nothing.
    pdv->setarParametrosEDocNFCe(3, TTipoConexao::tcDBE, 0, TOrigemEnvio_Log::oeGerenciadoreDOC);
    EXPECT_EQ(pdv->ServerURL(), antes);
    EXPECT_EQ(pdv->fOrigemEnvioNota, TOrigemEnvio_Log::oePDV);

    // A null valor becomes SQL NULL, and blank or empty text counts as not configured as well. The
    // group and the user are also refused with a line break in them: they become part of the
    // Cookie header, which a line break would end early.
    const struct {
        const char* coluna;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"EDOC_HOST", "  ", "Atenção! Host não configurado!"},
        {"EDOC_PORTA", nullptr, "Atenção! Porta não configurada!"},
        {"EDOC_GRUPO", "VALE\r\nX-Injetado: 1", "Atenção! Grupo não configurado!"},
        {"EDOC_USUARIO", "pdv\n", "Atenção! Usuario não configurado!"},
        {"EDOC_SENHA", " ", "Atenção! Senha não configurada!"},
        {"EDOC_DELIMITADOR", "", "Atenção! Delimitador não configurado!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        // The original value is kept and written back at the end of each round. Only one column is
        // wrong at a time, so the message can be tied to that column, and the row is whole again
        // for the next round.
        const QVariant original = scalar(QString("SELECT %1 FROM KARVO_PDV.PARAMETROS").arg(c.coluna));
        exec(QString("UPDATE KARVO_PDV.PARAMETROS SET %1 = :v").arg(c.coluna),
             {{"v", c.valor ? QVariant(u8(c.valor)) : QVariant()}});
        const int pedidos = manager.requests().size();
        EXPECT_EQ(falha([&] { configura(TOrigemEnvio_Log::oeGerenciadoreDOC); }), u8(c.mensagem));
        EXPECT_EQ(pdv->ServerURL(), antes);
        EXPECT_EQ(pdv->fOrigemEnvioNota, TOrigemEnvio_Log::oePDV);
        EXPECT_EQ(manager.requests().size(), pedidos);
        exec(QString("UPDATE KARVO_PDV.PARAMETROS SET %1 = :v").arg(c.coluna), {{"v", original}});
    }
    // The former company still answers.
    EXPECT_NO_THROW(pdv->ConsultarStatusNFCe(nullptr));
    // Compared as exact text, including the closing semicolon, so the request is known to use the
    // former company's credentials and not a mixture of old and refused values.
    EXPECT_EQ(manager.requests().last().header("Cookie"),
              "ManagerAPIWeb=cnpj=11222333000181&grupo=VALEVERDE&usuario=pdv&senha=demo;");
}

TEST_F(CuponsPdv, FailedStatusCallsPutTheErrorOnTheTapeWithoutThePassword) {
    // The temporary QSettings writes its file when it is destroyed at the end of this statement.
    // The operations object is rebuilt after that, so that it works with the 150 ms limit.
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue("edoc/manager_timeout_ms", 150);
    pdv = std::make_unique<CuponsPDV>(*session, *global->sessao(), session->path(), &console);
    configura();
    // The reply is held back for 2000 ms against the limit of 150 ms, so the call ends in a
    // timeout. The error names the path that was asked for.
    manager.answer("GET", "nfe/status", [](const fakes::RecordedRequest&) { return fakes::Answer{200, {}, "x", 2000}; });
    const QString lenta = falha([&] { pdv->ConsultarStatusNFe(&fita); });
    EXPECT_TRUE(lenta.contains("/ManagerAPIWeb/nfe/status")) << lenta.toStdString();
    // The same text is both raised to the caller and put on the tape, where it gets the
    // three-space indent of the other lines. The two later failures follow the same rule.
    EXPECT_EQ(fita.linhas.last(), "   " + lenta);

    // Changing the cookie the fake expects makes the sign-in wrong without touching pdv, which
    // then gets a 401.
    manager.expectCookie(QNetworkCookie("ManagerAPIWeb", "outra"));
    const QString recusada = falha([&] { pdv->ConsultarStatusNFCe(&fita); });
    EXPECT_TRUE(recusada.contains("401")) << recusada.toStdString();
    EXPECT_EQ(fita.linhas.last(), "   " + recusada);

    // Listening and closing again yields a port number on which nothing answers, so the connection
    // itself fails. The number goes into the parameters, and configura must run again because the
    // manager's address is taken at set-up.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const int porta = livre.serverPort();
    livre.close();
    exec("UPDATE KARVO_PDV.PARAMETROS SET EDOC_PORTA = :p", {{"p", porta}});
    configura();
    const QString fechada = falha([&] { pdv->ConsultarStatusNFCe(&fita); });
    EXPECT_EQ(fita.linhas.last(), "   " + fechada);
    // The word searched for is the cookie's field name, not its value. If any part of the cookie
    // text from that field on were quoted in an error or on the tape, this would find it.
    for (const QString& t : {lenta, recusada, fechada, fita.conteudo()}) EXPECT_FALSE(t.contains("senha")) << t.toStdString();
}

// Two kinds of bad reply arrive with HTTP 200 and are told apart by their text. An expired
// certificate becomes one console warning and an empty result, so the caller goes on; an exception
// reply is raised as an error.
TEST_F(CuponsPdv, AnExpiredCertificateOrAnExceptionInTheNfeStatus) {
    configura();
    manager.answer("GET", "nfe/status", [](const fakes::RecordedRequest&) {
        return fakes::Answer{200, {}, "Erro: Certificado vencido em 01/12/2026 00:00:00 - renove", 0};
    });
    const TStatusNFCe s = pdv->ConsultarStatusNFe(&fita);
    EXPECT_EQ(s.Ambiente, "");
    ASSERT_EQ(console.mensagens.size(), 1);
    EXPECT_TRUE(console.mensagens[0].startsWith(u8("aviso:Atenção! Certificado vencido em 01/12/2026"))) << console.mensagens[0].toStdString();
    EXPECT_EQ(pdv->ConsultarStatusNFeParametros(), "");

    // This replaces the earlier answer for the same route. The raised text is the exception's
    // class and its message joined by a space, and both NF-e status calls give the same one.
    manager.answer("GET", "nfe/status", [](const fakes::RecordedRequest&) {
        return fakes::Answer{200, {}, fakes::DocumentManager::excecao("EspdManException", "Falha geral"), 0};
    });
    EXPECT_EQ(falha([&] { pdv->ConsultarStatusNFe(&fita); }), "EspdManException Falha geral");
    EXPECT_EQ(falha([&] { pdv->ConsultarStatusNFeParametros(); }), "EspdManException Falha geral");
}

// The NFC-e setter takes numeric types and translates them: 9 is sent as 10, 5 as FSDA, and 4 as
// an empty modo. The NF-e setter takes words, turns FS-DA into FSDA and sends normal unchanged.
// The query names differ in case too, modo for NFC-e and Modo for NF-e.
TEST_F(CuponsPdv, ModeChangesMapTheModeAndAnExceptionReplyIsAFailure) {
    configura();
    pdv->SetarModoManagerNFCe("9");
    EXPECT_EQ(manager.modoPedido[0], "10");
    EXPECT_EQ(manager.requests().last().rawQuery, "modo=10");
    pdv->SetarModoManagerNFCe("5");
    EXPECT_EQ(manager.modoPedido[0], "FSDA");
    pdv->SetarModoManagerNFCe("4");
    EXPECT_EQ(manager.requests().last().rawQuery, "modo=");
    pdv->AlterarModoNFeParametros("FS-DA");
    EXPECT_EQ(manager.requests().last().rawQuery, "Modo=FSDA");
    pdv->AlterarModoNFeParametros("normal");
    EXPECT_EQ(manager.modoPedido[1], "normal");
    // An empty NF-e mode has to stop before the network, so the number of requests stays the same.
    const int pedidos = manager.requests().size();
    pdv->AlterarModoNFeParametros("");
    EXPECT_EQ(manager.requests().size(), pedidos);
    // Only two messages exist after five accepted calls: a successful NFC-e change is silent and a
    // successful NF-e change is announced. The empty mode adds none.
    EXPECT_EQ(console.mensagens, QStringList({u8("info:Modo de Emissão alterado com sucesso para Contingência FS-DA\r"),
                                              u8("info:Modo de Emissão alterado com sucesso para normal")}));

    console.mensagens.clear();
    // From here the fake answers mode changes with an exception. Neither setter throws; each
    // reports one error on the console, so a caller cannot learn of the failure from an exception.
    manager.modoExcecao = "EspdManModoInvalidoException";
    pdv->SetarModoManagerNFCe("1");
    pdv->AlterarModoNFeParametros("SVCAN");
    ASSERT_EQ(console.mensagens.size(), 2);
    for (const QString& m : console.mensagens)
        EXPECT_TRUE(m.startsWith("erro:Problemas ao alterar Modo!\rEspdManModoInvalidoException ")) << m.toStdString();

    EXPECT_TRUE(pdv->verificarManagerAtivoNFCe());
    EXPECT_TRUE(pdv->ConsultaFormaEmissaoNFE().contains("ModoOperacao=Normal"));
    EXPECT_EQ(pdv->retornaModoCTe(), "NORMAL");
    // In normal mode the environment is not handed to the console. It is set only once the CT-e
    // mode reads as contingency, where ambienteCTe 1 then gives Produção.
    EXPECT_EQ(console.ambienteDefinido, "");
    manager.modoCTe = "FSDA";
    EXPECT_EQ(pdv->retornaModoCTe(), "CONTINGENCIA");
    EXPECT_EQ(console.ambienteDefinido, u8("Homologação"));
    manager.ambienteCTe = "1";
    pdv->retornaModoCTe();
    EXPECT_EQ(console.ambienteDefinido, u8("Produção"));
    // The counter stands at 2 because two of the three retornaModoCTe calls ran with FSDA; the
    // first one, in normal mode, did not count.
    EXPECT_EQ(console.fsda, 2);
}

TEST_F(CuponsPdv, TheCouponLogIsStoredByOriginAndAsItStands) {
    configura(TOrigemEnvio_Log::oeGerenciadoreDOC);
    exec("UPDATE KARVO_PDV.CUPOM SET LOG_OPERACAO_VENDA = 'venda no caixa' WHERE ID_CUPOM = 11601");
    // With the manager's origin an ordinary line goes to the tape alone. The word Gravar is a
    // command: it adds no line, and it appends the tape to the text already stored, after a line
    // feed.
    pdv->RegistrarLogNFCe(u8("Ação ✓"), &fita, 11601);
    EXPECT_EQ(fita.linhas, QStringList({u8("   Ação ✓")}));
    EXPECT_EQ(scalar("SELECT LOG_OPERACAO_VENDA FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = 11601"), "venda no caixa");
    pdv->RegistrarLogNFCe("Gravar", &fita, 11601);
    EXPECT_EQ(fita.linhas.size(), 1);
    EXPECT_EQ(scalar("SELECT LOG_OPERACAO_VENDA FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = 11601"),
              u8("venda no caixa\n   Ação ✓"));

    // The point of sale stores the tape as it stood before each line.
    configura(TOrigemEnvio_Log::oePDV);
    FitaTexto outra;
    pdv->RegistrarLogNFCe("um", &outra, 11602);
    EXPECT_EQ(scalar("SELECT LOG_OPERACAO_VENDA FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = 11602"), QVariant());
    // The column trails the tape by one line: after um it is still null, and after dois it holds
    // only um. The newest line stays on the tape until another call stores it.
    pdv->RegistrarLogNFCe("dois", &outra, 11602);
    EXPECT_EQ(scalar("SELECT LOG_OPERACAO_VENDA FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = 11602"), "   um");
    // Without a tape the line itself goes to LOG_OPERACAO_ENVIO; coupon 0 writes nothing.
    configura(TOrigemEnvio_Log::oeThreadEnvio);
    pdv->RegistrarLogNFCe(u8("Enviando pela thread…"), nullptr, 11603);
    EXPECT_EQ(scalar("SELECT LOG_OPERACAO_ENVIO FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = 11603"), u8("Enviando pela thread…"));
    // Taken after the scalar above, which runs a statement of its own. An unchanged count then
    // means coupon 0 causes no database work at all, not merely no changed row.
    const quint64 antes = session->statementCount();
    pdv->RegistrarLogNFCe("nada", nullptr, 0);
    EXPECT_EQ(session->statementCount(), antes);

    // Makes the next statement fail. The tape still ends at dois afterwards, so the write comes
    // before the line is added, and a failed write leaves no line behind.
    session->failStatement(1, hostdb::Error(20001, "tabela travada"));
    EXPECT_EQ(falha([&] { pdv->RegistrarLogNFCe("tres", &outra, 11602); }),
              "Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ORA-20001: tabela travada");
    EXPECT_EQ(outra.linhas, QStringList({"   um", "   dois"}));
}

TEST_F(CuponsPdv, ManagerReturnsMoveTheCouponAllOrNothing) {
    configura();
    // The clock is fixed a day after the date in the manager's reply. A stored 19/12 therefore
    // comes from the reply and a stored 20/12 08:30 from the clock.
    hostdb::clock::Fixed relogio(QDateTime(QDate(2026, 12, 20), QTime(8, 30)));
    TRetornoManager r;
    r.id_documento = 11602;
    r.situacao = "G";
    r.protocolo = "151260000099";
    r.dataAutorizacao = "19/12/2026 14:05:06";
    r.chaveAcesso = chave(11602);
    const QString sql = "SELECT SITUACAO || '/' || NUMERO_PROTOCOLO || '/' || TO_CHAR(DATA_AUTORIZACAO, "
                        "'DD/MM/YYYY HH24:MI:SS') FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :c";
    karvo_test::FaultHarness h(*session, {"KARVO_PDV.CUPOM"});
    h.onwards = false;
    // Applying G takes two commits, first the authorisation and then the denial, so three outcomes
    // are accepted: G when nothing failed, no change when the first step failed, and A with
    // protocol and date when the second did.
    h.check = [&](const karvo_test::FaultRun& run) {
        if (!run.failed) {
            EXPECT_EQ(scalar(sql, {{"c", 11602}}).toString(), "G/151260000099/19/12/2026 14:05:06");
        } else if (run.error.startsWith("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ")) {
            EXPECT_TRUE(run.none);
        } else {
            // The denial failed after the authorisation committed: the coupon stays authorised.
            EXPECT_TRUE(run.error.startsWith(u8("Problemas ao setar a situação da NFCe para Denegada!\r"))) << run.error.toStdString();
            EXPECT_EQ(scalar(sql, {{"c", 11602}}).toString(), "A/151260000099/19/12/2026 14:05:06");
        }
    };
    // Tells the harness which failed runs may leave a change behind: those whose error names the
    // denial, because the authorisation before it is already committed.
    h.toldLeftover = [](const karvo_test::FaultRun& run) { return run.error.contains("Denegada"); };
    h.run([&] { pdv->aplicarSituacaoCupom(r, &fita, TTipoEnvioNFCe::teNFCE); });

    // An empty date is the clock's; C changes nothing; the manager's received words go back to typing.
    r.situacao = "A";
    r.dataAutorizacao.clear();
    pdv->aplicarSituacaoCupom(r, &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(scalar(sql, {{"c", 11602}}).toString(), "A/151260000099/20/12/2026 08:30:00");
    r.situacao = "C";
    pdv->aplicarSituacaoCupom(r, &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(situacao(11602), "A");
    // These three values all lead to D. The coupon is put back to P after each one, so that a D
    // can only come from the call just made.
    for (const char* s : {"RECEBIDA", "", "R"}) {
        r.situacao = s;
        pdv->aplicarSituacaoCupom(r, &fita, TTipoEnvioNFCe::teNFCE);
        EXPECT_EQ(situacao(11602), "D");
        exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 11602");
    }
    EXPECT_TRUE(fita.linhas.isEmpty());
}

TEST_F(CuponsPdv, ResolveFollowsTheManagerAndDiscardsOnlyOnOtherErrors) {
    configura();
    // 11602 is in processing; the manager received it and authorises it on resolve.
    EXPECT_EQ(pdv->ResolverNFCe(11602, chave(11602), &fita, TTipoEnvioNFCe::teNFCE), "OK|AUTORIZADA");
    EXPECT_EQ(situacao(11602), "A");
    EXPECT_FALSE(scalar("SELECT NUMERO_PROTOCOLO FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = 11602").isNull());
    EXPECT_EQ(fita.linhas.mid(0, 3), QStringList({"   ----------------------------------------", "   Consultando a NFCe...",
                                                  "   Resolvendo..."}));
    EXPECT_EQ(fita.linhas.last(), "   ----------------------------------------");
    // The body with the key belongs to the request before the last, which means that the resolve
    // is followed by one more request before the call returns.
    EXPECT_EQ(manager.requests().at(manager.requests().size() - 2).body, "chaveNota=" + chave(11602).toLatin1());

    // A coupon the manager holds as authorised is only refused.
    fita.linhas.clear();
    EXPECT_EQ(pdv->ResolverNFCe(11602, chave(11602), &fita, TTipoEnvioNFCe::teNFCE), "");
    EXPECT_TRUE(fita.linhas.contains("   Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou "
                                     "Recebido podem ser resolvidos!"));
    EXPECT_EQ(situacao(11602), "A");

    // The exception's class decides what follows a refused resolve. Stand-by raises the flag and
    // discards nothing, an unknown handle discards nothing either, and a general NFC-e exception
    // leads to one discard. The coupon ends at D in all three cases.
    const struct {
        const char* excecao;
        bool standBy;
        int descartes;
    } casos[] = {{"EspdManNFCeStandByException", true, 0},
                 {"EspdManNFCeHandleNotFoundException", false, 0},
                 {"EspdManNFCeException", false, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.excecao);
        exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 11606");
        fakes::DocumentManager::Cupom cupom;
        cupom.resolveExcecao = c.excecao;
        manager.defineCupom(chave(11606), cupom);
        // The flag is set to the opposite of the expected value first, so the call has to write it
        // both ways; a leftover true from an earlier resolve would otherwise pass unnoticed.
        pdv->exceptionStandBy = !c.standBy;
        // The result is the manager's reply, exception and all.
        EXPECT_TRUE(pdv->ResolverNFCe(11606, chave(11606), &fita, TTipoEnvioNFCe::teNFCE)
                        .startsWith(QString("EXCEPTION|") + c.excecao + "|O documento nao pode ser resolvido agora"));
        EXPECT_EQ(pdv->exceptionStandBy, c.standBy);
        EXPECT_EQ(manager.cupom(chave(11606)).descartes, c.descartes);
        EXPECT_EQ(situacao(11606), "D");
    }
    EXPECT_TRUE(fita.conteudo().contains(u8("      OK|Descartado")));

    // The NF-e coupon goes to the NF-e paths.
    pdv->ResolverNFCe(11607, chave(11607), &fita, TTipoEnvioNFCe::TeNFE);
    EXPECT_EQ(manager.requests().last().path, "/ManagerAPIWeb/nfe/consulta");
    EXPECT_EQ(situacao(11607), "A");
}

TEST_F(CuponsPdv, ConsultByKeyAndDiscard) {
    configura();
    fakes::DocumentManager::Cupom c;
    c.situacao = "AUTORIZADA";
    c.cstat = "150";
    c.xmotivo = "Autorizado fora de prazo";
    manager.defineCupom(chave(11603), c);
    TRetornoManager r = pdv->ConsultarNFCe(11603, chave(11603), &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.descricaoSituacao, "Autorizada");
    EXPECT_EQ(r.descricaoRetorno, u8("Autorizado o uso da NFCe, Autorização Fora Do Prazo"));
    EXPECT_TRUE(manager.requests().last().rawQuery.startsWith("limite=1&Campos=nprotenvio,chave,cstat"));
    // The true argument selects the NF-e route for the same key. The record from the NFC-e
    // consultation is reused, so the new description also shows that the call overwrites it.
    pdv->consultarAutorizacaoPorChave(chave(11603), true, r, 11603);
    EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da NFe");
    EXPECT_EQ(manager.requests().last().path, "/ManagerAPIWeb/nfe/consulta");

    QString resposta;
    pdv->enviarEmailPorChave("a@b.com", chave(11603), resposta, false);
    EXPECT_EQ(resposta, "OK|E-mail enviado");
    // The whole body is percent-encoded as one string, separators included: = becomes %3D and each
    // CR LF becomes %0D%0A. It is not a form with separately encoded values.
    EXPECT_EQ(manager.requests().last().body,
              QUrl::toPercentEncoding("EmailDestinatario=a@b.com\r\nChaveNota=" + chave(11603) + "\r\n"));

    // The discard is logged for the coupon; a refusal carries its prefix.
    pdv->DescartarNFCe(11601, chave(11601), &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(scalar("SELECT LOG_OPERACAO_VENDA FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = 11601").toString().contains("Descartando NFCe..."));
    // cupom gives access to the fake's own record, so setting the exception here changes how it
    // answers the next discard of this coupon.
    manager.cupom(chave(11601)).descartaExcecao = "EspdManNFCeException";
    EXPECT_EQ(falha([&] { pdv->DescartarNFCe(11601, chave(11601), &fita, TTipoEnvioNFCe::teNFCE); }),
              "Problemas ao descartar no Manager e-Doc! EspdManNFCeException Descarte recusado");
}

TEST_F(CuponsPdv, TheAuthorisedXmlIsWrittenInTheManagersBytesToAPrivateFolder) {
    configura();
    const int pedidos = manager.requests().size();
    EXPECT_EQ(pdv->RecuperarXMLNFCe("  ", &fita, 11603, TTipoEnvioNFCe::teNFCE), "");
    EXPECT_TRUE(fita.linhas.isEmpty());
    // The key later becomes the file name, so text that is not a key is turned away before any
    // request. Unlike a blank key, which leaves no trace, it puts the failure line on the tape.
    EXPECT_EQ(pdv->RecuperarXMLNFCe("../../etc/passwd", &fita, 11603, TTipoEnvioNFCe::teNFCE), "");
    EXPECT_EQ(manager.requests().size(), pedidos);
    EXPECT_TRUE(fita.linhas.contains(u8("     Não foi possível recuperar o xml.")));
    // Not authorised at the manager: a blank answer.
    fita.linhas.clear();
    EXPECT_EQ(pdv->RecuperarXMLNFCe(chave(11602), &fita, 11602, TTipoEnvioNFCe::teNFCE), "");
    EXPECT_TRUE(fita.linhas.contains(u8("     Não foi possível recuperar o xml.")));
    EXPECT_TRUE(console.mensagens.isEmpty());

    fakes::DocumentManager::Cupom c;
    c.situacao = "AUTORIZADA";
    // The reply wraps the document in CDATA and ends it with a literal \linedelimiter; both are
    // stripped. The byte E7 is ç in Latin-1 and must reach the file as it is, since converting it
    // to UTF-8 would store two bytes.
    c.xml = "<![CDATA[<nfeProc><xNome>A\xe7ougue</xNome></nfeProc>\\linedelimiter]]>";
    manager.defineCupom(chave(11603), c);
    const QString arquivo = pdv->RecuperarXMLNFCe(chave(11603), &fita, 11603, TTipoEnvioNFCe::teNFCE);
    ASSERT_FALSE(arquivo.isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<nfeProc><xNome>A\xe7ougue</xNome></nfeProc>"));
    EXPECT_EQ(QFileInfo(arquivo).fileName(), chave(11603) + ".xml");
    // The mask must come out as zero: the folder gives the group no read permission, and others
    // neither read nor entry.
    EXPECT_EQ(QFileInfo(QFileInfo(arquivo).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther), 0);
    EXPECT_TRUE(fita.linhas.contains("      Arquivo xml gerado em: " + arquivo));
    EXPECT_EQ(console.mensagens, QStringList({u8("pergunta:Deseja visualizar o arquivo XML referente ao cupom nº 11603?")}));
    EXPECT_TRUE(console.abertos.isEmpty());
    // The first call asked its question and, with the answer no, opened nothing. With yes, the
    // second call opens the same path, so recovering a coupon again reuses its file name.
    console.resposta = true;
    pdv->RecuperarXMLNFCe(chave(11603), &fita, 11603, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(console.abertos, QStringList({arquivo}));
    EXPECT_TRUE(manager.requests().last().rawQuery.endsWith("+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle%20desc"))
        << manager.requests().last().rawQuery.toStdString();
    // The private folder does not outlive the operations' object.
    pdv.reset();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(arquivo).path()));
}

TEST_F(CuponsPdv, AnEmissionTypeChangeReachesTheActiveTerminalsAndLogsTheOnlineOnes) {
    // Terminal 8 is online but inactive, so it must keep type 1 and a null contingency date while
    // terminals 3, 5 and 7 change.
    exec("INSERT INTO KARVO_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO)"
         " VALUES (8, 1, 0, 'ONLINE', '1')");
    // The length is chosen to overflow the reason of the other terminals' rows: their prefix for
    // terminal 3 has 43 characters, and 43 + 250 = 293 is cut to 256, leaving 213 of the x's.
    const QString longo = QString(250, u'x');
    // Each of the two writes is all or nothing.
    for (const QString tabela : {"KARVO_PDV.PDV", "KARVO_PDV.PDV_LOG_TIPO_EMISSAO"}) {
        karvo_test::FaultHarness h(*session, {tabela});
        h.run([&] {
            if (tabela == "KARVO_PDV.PDV")
                pdv->AtualizarTipoEmissaoPDVs("9", TTipoConexao::tcDBE, 1, "Queda de internet",
                                              QDateTime(QDate(2026, 12, 27), QTime(22, 10, 5)));
            else
                pdv->InserirLogTipoEmissao(3, "9", 77, 1, longo, "DEMO", "OFFLINE", TTipoConexao::tcDBE);
        });
    }
    // The calls are repeated without faults once the harness is done. Exactly two log rows are
    // found below, so the harness runs leave none of theirs behind.
    pdv->AtualizarTipoEmissaoPDVs("9", TTipoConexao::tcDBE, 1, "Queda de internet",
                                  QDateTime(QDate(2026, 12, 27), QTime(22, 10, 5)));
    pdv->InserirLogTipoEmissao(3, "9", 77, 1, longo, "DEMO", "OFFLINE", TTipoConexao::tcDBE);
    EXPECT_EQ(scalar("SELECT LISTAGG(SEQUENCIAL_PDV || ':' || TIPO_EMISSAO || ':' || TO_CHAR(CONTINGENCIA_DATA, "
                     "'DD/MM HH24:MI:SS'), ',') WITHIN GROUP (ORDER BY SEQUENCIAL_PDV) FROM KARVO_PDV.PDV")
                  .toString(),
              "3:9:27/12 22:10:05,5:9:27/12 22:10:05,7:9:27/12 22:10:05,8:1:,1821:1:");
    auto q = session->prepare("SELECT ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, MOTIVO, TIPO_EMISSAO, ID_USUARIO,"
                              " CONTINGENCIA_FORMA FROM KARVO_PDV.PDV_LOG_TIPO_EMISSAO ORDER BY SEQUENCIAL_PDV");
    q->execute();
    ASSERT_TRUE(q->next());
    const QVariant primeira = q->value(0);
    EXPECT_EQ(q->value(1).toInt(), 3);
    // The terminal that made the change keeps the reason as given. Terminal 5 gets a row of its
    // own whose reason names terminal 3 first, and terminal 7 changes type without getting a log
    // row.
    EXPECT_EQ(q->value(2).toString(), longo);
    EXPECT_EQ(q->value(4).toInt(), 77);
    ASSERT_TRUE(q->next());
    EXPECT_NE(q->value(0), primeira);
    EXPECT_EQ(q->value(1).toInt(), 5);
    EXPECT_EQ(q->value(2).toString(), (u8("Tipo Emissão Alterado pelo PDV:  3 Motivo: ") + longo).left(256));
    EXPECT_EQ(q->value(5).toString(), "OFFLINE");
    EXPECT_FALSE(q->next());

    // Another terminal's change logged from another session at the same time takes keys of its own.
    auto outra = session->openSibling();
    CuponsPDV segundo(*outra, *outra, session->path());
    outra->begin();
    segundo.InserirLogTipoEmissao(5, "1", 78, 1, "Volta ao normal", "DEMO", "", TTipoConexao::tcDBE);
    pdv->InserirLogTipoEmissao(3, "1", 77, 1, "Volta ao normal", "DEMO", "", TTipoConexao::tcDBE);
    // Each of the three log calls adds a row for terminal 3 and one for terminal 5, so 2 + 2 + 2 =
    // 6 distinct keys. A key used by both sessions would lower the count or fail the insert.
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT ID_PDV_LOG_TIPO_EMISSAO) FROM KARVO_PDV.PDV_LOG_TIPO_EMISSAO").toInt(), 6);

    // An invalid QDateTime clears the contingency date. The five rows are terminals 3, 5 and 7,
    // now reset, plus 8 and 1821, which never left type 1. The connection type differs from the
    // earlier calls, but the same table is updated.
    pdv->AtualizarTipoEmissaoPDVs("1", TTipoConexao::tcBDE, 1, "", QDateTime());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PDV.PDV WHERE CONTINGENCIA_DATA IS NULL AND TIPO_EMISSAO = '1'").toInt(), 5);
}

TEST_F(CuponsPdv, ConsoleChecksOnTheDemoRows) {
    EXPECT_TRUE(pdv->cteComTituloRecebido(11621));
    EXPECT_FALSE(pdv->cteComTituloRecebido(11622));
    EXPECT_FALSE(pdv->cteComTituloRecebido(999999));
    EXPECT_TRUE(pdv->VerificaBO(11631));
    EXPECT_FALSE(pdv->VerificaBO(11632));
    EXPECT_TRUE(pdv->semTitulosEmAberto());
    exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, 11631)");
    EXPECT_TRUE(pdv->semTitulosEmAberto());  // its title is settled
    // semTitulosEmAberto takes no argument and reads its numbers from CLAUSULA_IN. One number with
    // an open title is enough for false, even beside the settled one inserted before.
    exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, 88004)");
    EXPECT_FALSE(pdv->semTitulosEmAberto());

    EXPECT_EQ(pdv->empresaDoCupom(11605), 1);
    EXPECT_EQ(pdv->empresaDoCupom(1), 0);
    EXPECT_EQ(pdv->empresaDaNota(82100), 2);
    // One row covers the rules for turning columns into NAME=value lines: NULL is skipped, runs of
    // white space shrink to one space and the ends are trimmed, and the #FIM TAGS# column is not
    // copied. The row must be current, hence next before the call.
    auto tags = session->prepare("SELECT 'a' A, NULL B, ' x\r\n  y ' C, '#FIM TAGS#' FIM FROM DUAL");
    tags->execute();
    ASSERT_TRUE(tags->next());
    QStringList tx2{"INCLUIR"};
    pdv->adicionarCamposTX2FD(tx2, *tags);
    EXPECT_EQ(tx2, QStringList({"INCLUIR", "A=a", "C=x y"}));
    EXPECT_EQ(pdv->descricaoSituacaoCupom("G"), "Denegada");
    EXPECT_EQ(pdv->modeloDocumentoCupom(11607), "55");
    EXPECT_EQ(pdv->modeloDocumentoCupom(11601), "65");
    // In the 44-digit access key the 35th digit is the emission type, so this demo coupon was
    // issued in contingency.
    EXPECT_EQ(scalar("SELECT SUBSTR(CHAVE_ACESSO, 35, 1) FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = 11606"), "9");
}

TEST_F(CuponsPdv, KarvoPdvPrintsTheTapeAndBothReadings) {
    global.reset();  // karvo-pdv makes its own point-of-sale connection
    manager.modoStatus[0] = manager.modoStatus[1] = "SVCAN";
    QString saida, erros;
    QTextStream out(&saida), err(&erros);
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "status"}, out, err), 0) << erros.toStdString();
    EXPECT_TRUE(saida.contains(u8("NFC-e: Ambiente=Homologação Modo=0 SitScan=Desativado"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(u8("NF-e: Ambiente=Homologação Modo=4"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(u8("   Consultando Status do Serviço...")));

    saida.clear();
    manager.modoExcecao = "EspdManModoInvalidoException";
    // A refused mode change still exits with 0, because the operation reports it on the console
    // instead of throwing. The carriage return in the message is printed as a space.
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "modo-nfce", "9"}, out, err), 0);
    EXPECT_TRUE(saida.startsWith("[Erro] Problemas ao alterar Modo! EspdManModoInvalidoException")) << saida.toStdString();
    // A resolve without a coupon number is a usage error, which exits with 2; the unknown coupon
    // at the end of this case exits with 1.
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "resolve"}, out, err), 2);
    // An emission type that is no type changes no terminal.
    const QString antes = scalar("SELECT LISTAGG(SEQUENCIAL_PDV || ':' || TIPO_EMISSAO, ',') WITHIN GROUP "
                                 "(ORDER BY SEQUENCIAL_PDV) FROM KARVO_PDV.PDV").toString();
    // The three values cover a letter and the numbers on either side of a single non-zero digit.
    // They must be refused before the database is touched, so the terminal list and the empty log
    // are compared afterwards.
    for (const char* tipo : {"X", "0", "10"})
        EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "--pdv", "3", "tipo-emissao", tipo, "Queda de internet"}, out,
                                err),
                  2)
            << tipo;
    EXPECT_EQ(scalar("SELECT LISTAGG(SEQUENCIAL_PDV || ':' || TIPO_EMISSAO, ',') WITHIN GROUP "
                     "(ORDER BY SEQUENCIAL_PDV) FROM KARVO_PDV.PDV").toString(),
              antes);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PDV.PDV_LOG_TIPO_EMISSAO").toInt(), 0);
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "consulta", "424242"}, out, err), 1);
}

}  // namespace
