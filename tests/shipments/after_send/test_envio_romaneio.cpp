// What follows a shipment's send on the demo plant: the carrier's queued
// e-mails, the monitoring and traceability hand-overs through scripted
// clients (and none), the Supplier Pay steps and the consoles' small
// database services.
#include "shipments/after_send/integracoes_romaneio.h"
#include "integrations/clientes/clientes_integracao.h"

#include "secrets/secret.h"
#include "integrations/conexao.h"
#include "integrations/monitoring_soap/integracao_monitoramento.h"
#include "tests/fakes/monitoramento_soap.h"

#include "tests/support/demo_fixture.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

using namespace edoc::romaneio;

// One line of the console's log with its colour. The colour is checked as well, since it tells
// success (green) from failure (red).
struct Linha {
    QString texto;
    Cor cor;
};

class EnvioRomaneio : public karvo_test::DemoTest {
protected:
    // Registered clients are global to the process. Setting all three to null keeps a scripted
    // client of one test from answering in the next.
    void TearDown() override {
        integracao::registraClienteMonitoramento(nullptr);
        integracao::registraClienteMonitoramentoSoap(nullptr);
        integracao::registraClienteRastreabilidade(nullptr);
        karvo_test::DemoTest::TearDown();
    }
    // Each call builds a new object on the same session, so nothing carries over between calls
    // except the database and `linhas`. The translation only puts brackets around a text, which
    // makes it visible whether a message went through it: "[ORA-20101" did.
    IntegracoesRomaneio integracoes() {
        ConsoleRomaneio c;
        c.log = [this](const QString& t, Cor cor) { linhas.push_back({t, cor}); };
        c.traduzir = [](const QString& t) { return QStringLiteral("[") + t + QStringLiteral("]"); };
        return IntegracoesRomaneio(*session, c);
    }
    // Replaces the selection stored under `chave`, which the code under test reads from the table
    // and not from arguments. Key 14 is used with shipment numbers and key 1 with note ids.
    // Deleting first keeps an earlier selection from mixing in.
    void seleciona(int chave, std::initializer_list<double> ids) {
        exec("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = :c", {{"c", chave}});
        for (double id : ids) exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:c, :n)", {{"c", chave}, {"n", id}});
    }
    // Lines of one colour, in the order they were logged.
    QStringList textos(Cor cor) const {
        QStringList l;
        for (const Linha& x : linhas)
            if (x.cor == cor) l << x.texto;
        return l;
    }
    QStringList todos() const {
        QStringList l;
        for (const Linha& x : linhas) l << x.texto;
        return l;
    }
    QString situacao(double id) {
        return scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :i", {{"i", id}}).toString();
    }
    std::vector<Linha> linhas;
};

// ---------------------------------------------------------------- carrier e-mails

std::vector<NotaSelecionada> notasRomaneio(const char* situacao = "A") {
    // Notes 168001 to 168023, all in the given status. 23 is chosen to go past two full tens and
    // leave a rest.
    std::vector<NotaSelecionada> n;
    for (int i = 0; i < 23; ++i) n.push_back({QString::fromLatin1(situacao), 168001.0 + i, 1});
    return n;
}

TEST_F(EnvioRomaneio, CarrierGetsOneMailPerTenNotesAtEachAddress) {
    // 23 notes make 10 + 10 + 3, three e-mails; each goes to three addresses, so nine rows are
    // queued.
    integracoes().EnviarEmailTransportadora(notasRomaneio());
    auto q = session->prepare("SELECT DESTINATARIO, ASSUNTO, MENSAGEM, REMETENTE, TIPO, ENVIADO, TABELA, CHAVE, "
                              "CODIGO_EMPRESA, ID_PROCESSO_NOTIFICACAO FROM KARVO.NOTIFICACAO "
                              "WHERE ID_PROCESSO_NOTIFICACAO = 16801 ORDER BY ID_NOTIFICACAO");
    q->execute();
    QStringList destinos, corpos;
    while (q->next()) {
        destinos << q->value(0).toString();
        corpos << q->value(2).toString();
        EXPECT_EQ(q->value(1).toString(), QString::fromUtf8("Romaneio 16801 - placa KRV1A68 - ") +
                                              scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString());
        EXPECT_EQ(q->value(3).toString(), "faturamento@frigorifico.example");
        EXPECT_EQ(q->value(4).toString(), "E");
        EXPECT_EQ(q->value(5).toInt(), 0);
        EXPECT_EQ(q->value(6).toString(), "KARVO_NFE.NOTA_FISCAL");
        // The rows are linked to 168001 + 22 = 168023, in every e-mail, even those that do not
        // list that note.
        EXPECT_EQ(q->value(7).toLongLong(), 168023) << "the selection's last note";
        EXPECT_EQ(q->value(8).toInt(), 1);
    }
    ASSERT_EQ(destinos.size(), 9) << "3 e-mails x 3 addresses";
    // Rows come out one e-mail at a time with its three addresses together, which is what lets the
    // index below tell the e-mails apart.
    EXPECT_EQ(destinos.mid(0, 3), (QStringList{"expedicao@cerrado.example", "financeiro@cerrado.example",
                                                "monitoramento@cerrado.example"}));
    for (int i = 0; i < 9; ++i) {
        const QString& m = corpos[i];
        EXPECT_FALSE(m.contains('<')) << "every placeholder replaced: " << m.toStdString();
        EXPECT_TRUE(m.startsWith(QString::fromUtf8("Prezados Rodoviário Cerrado Ltda,"))) << "any case";
        // Indexes 0 to 5 are the two full e-mails at three addresses each, 6 to 8 the last one
        // with the remaining 3 notes. Only the full ones announce a continuation.
        EXPECT_EQ(m.count(QStringLiteral("     Nota: ")), i < 6 ? 10 : 3);
        EXPECT_EQ(m.contains(QStringLiteral("CONTINUE...")), i < 6);
    }
    // The whole block of one note is compared, line ends included, because the number formats
    // matter: decimal comma, three decimals for the weight, and a point for the thousands of the
    // value.
    EXPECT_TRUE(corpos[0].contains(QString::fromUtf8("     Pedido: 16801\r\n     Nota: 16801\r\n     Data: ") +
                                   QDate::currentDate().toString("dd/MM/yyyy") +
                                   "\r\n     Chave de Acesso: " +
                                   scalar("SELECT CHAVE_ACESSO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 168001")
                                       .toString() +
                                   "\r\n     Peso Bruto: 300,000 Kg \r\n     Valor Total: R$ 1.500,00\r\n\r\n"))
        << corpos[0].left(400).toStdString();
    // One line per e-mail, not per address: three lines for nine queued rows.
    EXPECT_EQ(textos(Cor::Preto),
              (QStringList{"Enviando e-mail para Transportadora ...",
                           "E-mail do Romaneio (16801) enviado para Transportadora (16801).",
                           "E-mail do Romaneio (16801) enviado para Transportadora (16801).",
                           "E-mail do Romaneio (16801) enviado para Transportadora (16801).",
                           QString::fromUtf8("Envio de email para Transportadora finalizado.")}));
}

TEST_F(EnvioRomaneio, CarrierMailEdges) {
    // Nothing authorised in the selection: nothing queued, nothing logged.
    integracoes().EnviarEmailTransportadora(notasRomaneio("P"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 16801"), 0);
    EXPECT_TRUE(linhas.empty());

    // One authorised note lists every note of its shipment.
    integracoes().EnviarEmailTransportadora({{"A", 168005, 1}});
    // Note 168005 alone brings in the 23 notes of its shipment, so the count is 9 again, starting
    // from the 0 checked above.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 16801"), 9);

    // No automatic text: one line per e-mail it would have had.
    linhas.clear();
    // A missing text is looked at before anything is queued: the three e-mails each leave a
    // message and the table stays at the 9 rows of the step before.
    exec("UPDATE KARVO_VEN.TRANSPORTADORA SET ID_AUTO_TEXTO = NULL WHERE SEQUENCIAL_TRANSPORTADORA = 16801");
    integracoes().EnviarEmailTransportadora({{"A", 168005, 1}});
    EXPECT_EQ(todos().count(QString::fromUtf8("Texto de E-mail da Transportadora (16801) não configurado!")), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 16801"), 9);

    // No address.
    linhas.clear();
    // The text is put back so that the missing addresses are the only reason left for the next
    // failure.
    exec("UPDATE KARVO_VEN.TRANSPORTADORA SET ID_AUTO_TEXTO = 16801 WHERE SEQUENCIAL_TRANSPORTADORA = 16801");
    exec("DELETE FROM KARVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE "
         "WHERE CODIGO_ENTIDADE = 16801)");
    integracoes().EnviarEmailTransportadora({{"A", 168005, 1}});
    EXPECT_EQ(todos().count(QString::fromUtf8("Nenhum e-mail da Transportadora (16801) configurado!")), 3);

    // A carrier that takes no e-mails is not told.
    linhas.clear();
    // The addresses are still missing from the step before, yet no message about them appears: the
    // carrier's switch is looked at first.
    exec("UPDATE KARVO_VEN.TRANSPORTADORA SET ENVIAR_EMAIL_TRANSPORTADORA = 0 WHERE SEQUENCIAL_TRANSPORTADORA = 16801");
    integracoes().EnviarEmailTransportadora({{"A", 168005, 1}});
    EXPECT_TRUE(linhas.empty());
}

// ---------------------------------------------------------------- monitoring and traceability

struct MonitoramentoRoteiro : integracao::ClienteMonitoramento {
    // The calls as text, so that a test can compare company, shipment and order in one go.
    QStringList chamadas;
    bool aceita = true;
    int codigo = 1;
    // Answers through the two output arguments, as a real client does: `faturada` decides whether
    // `memo` is logged as a success or as an error. It writes nothing to the database, so the same
    // shipments are picked again by the next send.
    void IntegraViagem(hostdb::Session&, int empresa, double romaneio, QString& memo, bool& faturada) override {
        // Format 'f' without decimals prints the number in full; the default format would turn a
        // large one into an exponent.
        chamadas << QStringLiteral("viagem %1 %2").arg(empresa).arg(romaneio, 0, 'f', 0);
        memo = aceita ? QStringLiteral("Viagem enviado com sucesso!") : QStringLiteral("placa sem cadastro");
        faturada = aceita;
    }
};

// Answers each call with `codigo` and a text that starts with it, so the log shows which answer
// was used. Like the client above, it leaves the database alone, and tests set the shipment's
// status themselves.
struct ViagemXmlRoteiro : integracao::ClienteMonitoramentoSoap {
    QStringList chamadas;
    int codigo = 1;
    void EnviaViagemMonitoramento(hostdb::Session&, QString&, QString&, int& c, QString& m, bool gravar, double romaneio,
                                  int empresa) override {
        chamadas << QStringLiteral("xml %1 %2 %3").arg(empresa).arg(romaneio, 0, 'f', 0).arg(gravar);
        c = codigo;
        m = QStringLiteral("%1 - recebido").arg(codigo);
    }
    void CancelaViagemMonitoramento(hostdb::Session&, qint64 protocolo, const QString& romaneio, const QString& cnpj,
                                    QString& m, bool, int& c, QString&, int) override {
        // The brackets make an empty third value visible: "[]" means that no CNPJ was passed.
        chamadas << QStringLiteral("cancela %1 %2 [%3]").arg(protocolo).arg(romaneio, cnpj);
        c = codigo;
        m = QStringLiteral("%1 - cancelada").arg(codigo);
    }
};

TEST_F(EnvioRomaneio, TripMonitoringScreenSendPicksReadyShipments) {
    // Both settings are needed for this send: monitoring switched on and layout 'T'. The last step
    // changes only the layout and nothing runs.
    exec("UPDATE KARVO_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'T' "
         "WHERE CODIGO_EMPRESA = 1");
    // A null status has to count as not yet sent. A plain comparison with a value would lose this
    // row, as SQL yields neither true nor false for null.
    exec("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 16802");
    exec("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1' WHERE SEQUENCIAL_ROMANEIO = 16801");
    // 16803 holds notes still generated; 16804 travels under 16803.
    seleciona(14, {16801, 16802, 16803, 16804});

    // No client: the red line, nothing changes.
    integracoes().enviarMonitoramentoViagens(1);
    // A failure does not end the loop: 16803 is still tried after 16802. It appears once here, on
    // behalf of 16804, since its own notes are not ready yet.
    EXPECT_EQ(textos(Cor::Vermelho),
              (QStringList{QString::fromUtf8("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: 16802. "
                                             "Erro: Integração de monitoramento de viagens não disponível nesta "
                                             "instalação."),
                           QString::fromUtf8("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: 16803. "
                                             "Erro: Integração de monitoramento de viagens não disponível nesta "
                                             "instalação.")}))
        << todos().join('\n').toStdString();
    EXPECT_TRUE(scalar("SELECT STATUS_MONITORAMENTO FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 16802").isNull());

    // The registry takes ownership; the plain pointer is kept to read the calls and to change the
    // answers. It may not be used once another client, or null, has been registered.
    auto* cliente = new MonitoramentoRoteiro;
    integracao::registraClienteMonitoramento(std::unique_ptr<integracao::ClienteMonitoramento>(cliente));
    // With its notes issued, 16803 now qualifies by itself. Together with 16804, which is sent
    // under the same number, that gives two calls for 16803 and three in all.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_ROMANEIO = 16803");
    linhas.clear();
    integracoes().enviarMonitoramentoViagens(1);
    EXPECT_EQ(cliente->chamadas, (QStringList{"viagem 1 16802", "viagem 1 16803", "viagem 1 16803"}))
        << "status 1 skipped, null sent, the transfer under its master";
    EXPECT_EQ(todos().first(), QString::fromUtf8("Iniciando Integração"));
    EXPECT_EQ(textos(Cor::Verde).count("Viagem enviado com sucesso!"), 3);

    cliente->aceita = false;
    linhas.clear();
    integracoes().enviarMonitoramentoViagens(1);
    // The same three are sent again, as no status was stored, and each refusal gets its own red
    // line.
    EXPECT_EQ(textos(Cor::Vermelho).count("Erro: placa sem cadastro"), 3);

    // Another layout: the screen's send does not run.
    exec("UPDATE KARVO_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'R' WHERE CODIGO_EMPRESA = 1");
    linhas.clear();
    integracoes().enviarMonitoramentoViagens(1);
    EXPECT_TRUE(linhas.empty());
}

TEST_F(EnvioRomaneio, TripXmlSentOnceIssuedAndCancelledWithTheLastNote) {
    auto* cliente = new ViagemXmlRoteiro;
    integracao::registraClienteMonitoramentoSoap(std::unique_ptr<integracao::ClienteMonitoramentoSoap>(cliente));
    // The protocol 7781 is not used by the sending; the cancellation further down has to find it
    // and pass it on.
    exec("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = NULL, PROTOCOLO_ENVIO_MONI = 7781 "
         "WHERE SEQUENCIAL_ROMANEIO IN (16802, 16803)");
    seleciona(1, {168030, 168050});  // shipments 16802 and 16803

    exec("UPDATE KARVO_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 0 WHERE SEQUENCIAL_TRANSPORTADORA = 16801");
    integracoes().enviarXMLMonitoramentoViagem(1);
    EXPECT_TRUE(cliente->chamadas.isEmpty()) << "the carrier does not use the monitoring system";
    exec("UPDATE KARVO_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 1 WHERE SEQUENCIAL_TRANSPORTADORA = 16801");
    integracoes().enviarXMLMonitoramentoViagem(1);
    // The last figure is the `gravar` argument, which must be true here. One selected note stands
    // for its shipment, which is sent only when none of its notes is waiting.
    EXPECT_EQ(cliente->chamadas, (QStringList{"xml 1 16802 1"})) << "16803 still has generated notes";
    EXPECT_EQ(todos(), (QStringList{" ", "Iniciando o envio do XML da Viagem... Romaneio: 16802",
                                     QString::fromUtf8("Envio do XML Concluído!"), "1 - recebido"}));

    // Code 0 is a refusal even though the call itself returns normally: the text is then logged in
    // red with "Erro: " in front.
    cliente->codigo = 0;
    linhas.clear();
    integracoes().enviarXMLMonitoramentoViagem(1);
    EXPECT_EQ(textos(Cor::Vermelho), (QStringList{"Erro: 0 - recebido"}));

    // Cancelling: only a sent trip whose shipment has no issued note left.
    cliente->codigo = 1;
    cliente->chamadas.clear();
    // Set by hand because the scripted client stores no status. Without it the trip would count as
    // never sent, and there would be nothing to cancel.
    exec("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'A' WHERE SEQUENCIAL_ROMANEIO = 16802");
    integracoes().cancelarXMLMonitoramentoViagem(1);
    EXPECT_TRUE(cliente->chamadas.isEmpty()) << "its notes are still issued";
    // Now no issued note is left, the second condition for cancelling. The trip goes out with the
    // protocol stored on the shipment.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 16802");
    linhas.clear();
    integracoes().cancelarXMLMonitoramentoViagem(1);
    EXPECT_EQ(cliente->chamadas, (QStringList{"cancela 7781 16802 []"}));
    EXPECT_EQ(textos(Cor::Verde),
              (QStringList{QString::fromUtf8("Integração Viagem Cancelada! 1 - cancelada"), "1 - cancelada"}));
}

TEST_F(EnvioRomaneio, TheWebServiceGetsEachTripOnceUnderItsMasterAndCancelsIt) {
    fakes::MonitoramentoSoap servico;
    // The settings file belongs to the path of the open database, so these values affect this
    // test's copy only.
    QSettings cfg(hostdb::settingsPath(session->path()), QSettings::IniFormat);
    // A short limit in milliseconds, so a lost answer fails the test quickly instead of holding it
    // up.
    cfg.setValue(integracao::kTimeoutSetting, 2000);
    // The password column holds encrypted text. It must be encrypted with the key from these same
    // settings, or the client could not recover what the service expects.
    const QByteArray key = QByteArray::fromBase64(cfg.value(edoc::kSecretKeySetting).toByteArray());
    exec("UPDATE KARVO_VEN.PARAMETROS SET WEB_SERVICE_URL = :U, WEB_SERVICE_SENHA = :S WHERE CODIGO_EMPRESA = 1860",
         {{"U", servico.url()}, {"S", edoc::encryptSecret(key, servico.senha)}});
    // Registers the real client in place of a scripted one, so the request travels over HTTP to
    // the local fake service.
    integracao::monitoramento_soap::instala();
    // The two transshipment parts of 18601, and 18604 with an invoice still generated.
    seleciona(1, {186002, 186003, 186004});

    // Two of the selected notes belong to parts of the same trip and the third is not ready, so
    // exactly one request goes out, under 18601.
    integracoes().enviarXMLMonitoramentoViagem(1860);
    ASSERT_EQ(servico.server().requests().size(), 1) << todos().join('\n').toStdString();
    // 77 is the number the service gave the trip. It has to be stored, because the cancellation
    // below identifies the trip by it.
    EXPECT_EQ(todos(), (QStringList{" ", "Iniciando o envio do XML da Viagem... Romaneio: 18601",
                                     QString::fromUtf8("Envio do XML Concluído!"), "77 - Viagem importada"}));
    EXPECT_EQ(scalar("SELECT STATUS_MONITORAMENTO FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 18601").toString(),
              "A");
    // The stored status 'A' now keeps the trip out, although the selection is unchanged.
    integracoes().enviarXMLMonitoramentoViagem(1860);
    EXPECT_EQ(servico.server().requests().size(), 1) << "a sent trip is not sent again";

    // Its invoices cancelled, the trip is cancelled once, for no unit.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO IN (18602, 18603)");
    linhas.clear();
    integracoes().cancelarXMLMonitoramentoViagem(1860);
    // Both parts are cancelled, but they share one trip, so there is one more request and not two.
    ASSERT_EQ(servico.server().requests().size(), 2);
    EXPECT_EQ(fakes::MonitoramentoSoap::operacao(servico.server().last()), "CancelarViagem");
    EXPECT_TRUE(servico.server().last().body.contains("<IdViagem>77</IdViagem>"));
    // An empty element may be written in either form; both mean the same in XML.
    EXPECT_TRUE(servico.server().last().body.contains("<Cnpj></Cnpj>") ||
                servico.server().last().body.contains("<Cnpj/>"));
    EXPECT_EQ(textos(Cor::Verde), (QStringList{QString::fromUtf8("Integração Viagem Cancelada! 77 - Viagem importada"),
                                               "77 - Viagem importada"}));
    EXPECT_EQ(scalar("SELECT STATUS_MONITORAMENTO FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 18601").toString(),
              "C");
}

struct RastreabilidadeRoteiro : integracao::ClienteRastreabilidade {
    QList<double> romaneios;
    bool falha = false;
    // Records the shipment before throwing, so a refused call is still counted as made.
    void EnviaRastreabilidadeSafeTrace(hostdb::Session&, bool, double romaneio, int) override {
        romaneios << romaneio;
        if (falha) throw std::runtime_error("Falha no envio do XML. Erro: recusado");
    }
};

TEST_F(EnvioRomaneio, TraceabilityOncePerShipmentOfParticipatingCustomers) {
    // Only this customer takes part. Of the four selected notes, 168030 and 168031 share shipment
    // 16802, which is therefore sent once; the other shipments are left out.
    exec("UPDATE KARVO_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1 WHERE CODIGO_CLIENTE = 16804");
    seleciona(1, {168030, 168031, 168040, 168001});
    integracoes().enviarXMLSafeTrace(1);
    // Without a client the run does not throw; the reason is logged after the two starting lines.
    EXPECT_EQ(todos(), (QStringList{" ", "Iniciando o envio do XML da Safe Trace... Romaneio: 16802",
                                     QString::fromUtf8("Integração de rastreabilidade não disponível nesta instalação.")}));

    auto* cliente = new RastreabilidadeRoteiro;
    integracao::registraClienteRastreabilidade(std::unique_ptr<integracao::ClienteRastreabilidade>(cliente));
    linhas.clear();
    integracoes().enviarXMLSafeTrace(1);
    EXPECT_EQ(cliente->romaneios, (QList<double>{16802}));
    EXPECT_EQ(textos(Cor::Verde), (QStringList{QString::fromUtf8("Envio do XML Concluído!")}));

    cliente->falha = true;
    linhas.clear();
    integracoes().enviarXMLSafeTrace(1);
    // The exception is absorbed, and its text does not reach the log: what remains is the blank
    // line and the "Iniciando" line.
    EXPECT_EQ(linhas.size(), 2u) << "a failure leaves only the two starting lines";
}

// ---------------------------------------------------------------- Supplier Pay

TEST_F(EnvioRomaneio, SupplierPayBillingPicksNotesAndGoesOnAfterAFailure) {
    // `fsda` is the value of the credit setting under test, `faturadas` the notes that must carry
    // today's billing date afterwards.
    struct Caso {
        const char* nome;
        int fsda;
        QStringList faturadas;
    } casos[] = {
        {"FS-DA in processing billed", 1, {"168030", "168031"}},
        {"FS-DA in processing waits", 0, {"168030"}},
    };
    for (const Caso& c : casos) {
        exec("UPDATE KARVO_FIN.TIPO_ANALISE_CREDITO SET SUPPLIER_ENVIO_NFE_FSDA = :f", {{"f", c.fsda}});
        // Billing is recorded by this date, so it is cleared for each case. A note dated by the
        // first case would otherwise look billed in the second.
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_FATURAMENTO = NULL");
        seleciona(1, {168030, 168031, 168040, 168001});
        integracoes().enviarFaturamentoSupplierPay();
        QStringList faturadas;
        // TRUNC drops the time of day on both sides, so a note billed moments ago matches. Note
        // 168030 is billed with either setting, 168031 only when the setting is 1.
        auto q = session->prepare("SELECT ID_NOTA_FISCAL FROM KARVO_NFE.NOTA_FISCAL "
                                  "WHERE TRUNC(SUPPLIER_PAY_DATA_FATURAMENTO) = TRUNC(SYSDATE) ORDER BY 1");
        q->execute();
        while (q->next()) faturadas << q->value(0).toString();
        EXPECT_EQ(faturadas, c.faturadas) << c.nome;
    }

    // The first of two fails: it goes back to processing, the second is billed.
    exec("UPDATE KARVO_FIN.TIPO_ANALISE_CREDITO SET SUPPLIER_ENVIO_NFE_FSDA = 1");
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_FATURAMENTO = NULL");
    // Takes the transaction code from the first note's order, which makes its billing fail in the
    // database while the second note's order is left intact.
    exec("UPDATE KARVO_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = NULL WHERE SEQUENCIAL_PEDIDO = 16830");
    linhas.clear();
    integracoes().enviarFaturamentoSupplierPay();
    EXPECT_EQ(situacao(168030), "P");
    // The second note was billed, so the first one's failure did not undo or stop the rest.
    EXPECT_FALSE(scalar("SELECT SUPPLIER_PAY_DATA_FATURAMENTO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 168031").isNull());
    ASSERT_EQ(textos(Cor::Vermelho).size(), 1);
    EXPECT_TRUE(textos(Cor::Vermelho)[0].startsWith("[ORA-20101")) << textos(Cor::Vermelho)[0].toStdString();
    // The starting line is written before each attempt, so the failed note has one as well.
    EXPECT_EQ(textos(Cor::Preto), (QStringList{"Supplier Pay - Enviando Faturamento ...NFE 16830",
                                                "Supplier Pay - Enviando Faturamento ...NFE 16831"}));

    // Slips: the failure is only logged.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 168030");
    linhas.clear();
    // The first note's order still has no transaction code, so its slip fails and the other one
    // succeeds. Unlike billing, this failure leaves the note's status at 'A'.
    integracoes().solicitarBoletosSupplierPay();
    EXPECT_EQ(situacao(168030), "A");
    EXPECT_EQ(textos(Cor::Verde), (QStringList{"Supplier Pay - Boletos Ok"}));

    // Pre-authorisations stop the send with the translated error.
    linhas.clear();
    try {
        // Here the error must reach the caller, so that the send does not go on; billing and slips
        // only log theirs.
        integracoes().validarPreAutorizacoesSupplierPay();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("[ORA-20101")) << e.what();
    }

    // A selection without Supplier Pay customers logs nothing.
    seleciona(1, {168040, 168001});
    linhas.clear();
    // One object serves the four calls, in contrast to the rest of the file, where a new one is
    // built each time.
    auto i = integracoes();
    i.validarPreAutorizacoesSupplierPay();
    i.enviarFaturamentoSupplierPay();
    i.solicitarBoletosSupplierPay();
    i.cancelarFaturamentoSupplierPay(168040);
    EXPECT_TRUE(linhas.empty());
}

TEST_F(EnvioRomaneio, SupplierPayCancellationEndsOnlyItsOwnTransaction) {
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE WHERE ID_NOTA_FISCAL = 168030");
    // Inside the caller's cancellation: its transaction stays open.
    session->begin();
    // A change of the caller's own, pending in the open transaction while the cancellation runs.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET USUARIO_CANCELAMENTO = 'DEMO' WHERE ID_NOTA_FISCAL = 168030");
    integracoes().cancelarFaturamentoSupplierPay(168030);
    EXPECT_TRUE(session->inTransaction());
    session->rollback();
    // The cancellation date disappears with the rollback, which shows that it was written in the
    // caller's transaction and not committed separately.
    EXPECT_TRUE(scalar("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 168030").isNull())
        << "rolled back with the caller's";

    // On its own it commits; a second call sends nothing.
    integracoes().cancelarFaturamentoSupplierPay(168030);
    // With no transaction open, the call has to start and finish its own. The date is still there
    // afterwards because it was committed.
    EXPECT_FALSE(session->inTransaction());
    EXPECT_FALSE(scalar("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 168030").isNull());
    linhas.clear();
    // The date set by the call before marks the note as done, so not even a starting line is
    // logged.
    integracoes().cancelarFaturamentoSupplierPay(168030);
    EXPECT_TRUE(linhas.empty());

    // A refusal inside the caller's transaction leaves it open for the caller to end.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE WHERE ID_NOTA_FISCAL = 168031");
    // A blank is not null, yet it has to be refused as a transaction code as well.
    exec("UPDATE KARVO_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = ' ' WHERE SEQUENCIAL_PEDIDO = 16831");
    session->begin();
    // The refusal is thrown, not logged, and the transaction is left for the caller to roll back.
    // Ending it here would also decide over the caller's other changes.
    EXPECT_THROW(integracoes().cancelarFaturamentoSupplierPay(168031), std::runtime_error);
    EXPECT_TRUE(session->inTransaction());
    session->rollback();
    EXPECT_EQ(situacao(168031), "C");
    // On its own, the refusal puts the note back to processing.
    EXPECT_THROW(integracoes().cancelarFaturamentoSupplierPay(168031), std::runtime_error);
    // Only when the call owns the transaction does it record the return to 'P'; inside the
    // caller's, after the rollback, the note was still 'C'.
    EXPECT_EQ(situacao(168031), "P");
}

// ---------------------------------------------------------------- database services

TEST_F(EnvioRomaneio, SmallDatabaseServices) {
    // Guides: only when the company informs them.
    exec("DELETE FROM KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 9");
    EXPECT_FALSE(existeGuiaRecolhimento(*session, 9, 1)) << "no parameter row";
    // Ids are taken from whatever the demo data holds, so the check does not depend on a fixed
    // order number.
    const double ordem = scalar("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO").toDouble();
    const double entrada = scalar("SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM KARVO_MAT.NOTA_ENTRADA").toDouble();
    exec("DELETE FROM KARVO_PEC.ORDEM_COMPRA_GUIA_REC_ICMS WHERE ID_ORDEM_COMPRA_GADO = :o", {{"o", ordem}});
    exec("INSERT INTO KARVO_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GUIA, ID_ORDEM_COMPRA_GADO, "
         "SEQUENCIAL_NOTA_ENTRADA, NUMERO_GUIA) VALUES (16801, :o, :e, 'G-1')",
         {{"o", ordem}, {"e", entrada}});
    // A guide exists for the order at this point, so a false answer can come only from the
    // company's setting.
    exec("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = 0 WHERE CODIGO_EMPRESA = 1");
    EXPECT_FALSE(existeGuiaRecolhimento(*session, 1, ordem));
    exec("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    // The UPDATE above creates no row. If the demo data has no parameters for company 1, the right
    // answer stays false, and the count makes the expectation follow that.
    EXPECT_EQ(existeGuiaRecolhimento(*session, 1, ordem),
              conta("SELECT COUNT(*) FROM KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 1") > 0);

    // Closed apuration: a lot of the order's settlements, on its slaughter day.
    const QVariant lote = scalar("SELECT MIN(AL.ID_LOTE_ABATE) FROM KARVO_PEC.ACERTO_LOTE AL "
                                 "JOIN KARVO_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO");
    // The steps below need a lot that belongs to a settlement; without one they would compare
    // against nothing.
    ASSERT_FALSE(lote.isNull());
    const double ordemLote = scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :l",
                                    {{"l", lote}})
                                 .toDouble();
    exec("DELETE FROM KARVO_PCP.SIGSIF_APURACAO_ABATE_LOTE");
    exec("DELETE FROM KARVO_PCP.SIGSIF_APURACAO_ABATE");
    // The day is copied from the lot itself, so the apuration matches on the date from the start
    // and only its status is varied at first.
    exec("INSERT INTO KARVO_PCP.SIGSIF_APURACAO_ABATE (ID_APURACAO_ABATE, CODIGO_EMPRESA, DATA_ABATE, FECHAMENTO_DATA, "
         "SITUACAO) SELECT 16801, 1, DATA, SYSDATE, 'A' FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :l",
         {{"l", lote}});
    // Has no column list, so the values depend on the order of the table's columns; a change to
    // that table has to be followed here.
    exec("INSERT INTO KARVO_PCP.SIGSIF_APURACAO_ABATE_LOTE VALUES (16801, 16801, :l)", {{"l", lote}});
    EXPECT_FALSE(apuracaoSigSifFechada(*session, ordemLote)) << "an open ('A') apuration does not block";
    exec("UPDATE KARVO_PCP.SIGSIF_APURACAO_ABATE SET SITUACAO = 'F'");
    EXPECT_TRUE(apuracaoSigSifFechada(*session, ordemLote));
    // One day later, with the lot still linked and the status still 'F': the link alone is not
    // enough, the day has to match too.
    exec("UPDATE KARVO_PCP.SIGSIF_APURACAO_ABATE SET DATA_ABATE = DATA_ABATE + 1");
    EXPECT_FALSE(apuracaoSigSifFechada(*session, ordemLote)) << "another slaughter day";

    // The quotes inside the text must arrive unchanged; they would end the string early in a
    // statement put together by hand.
    Registra_Log_Retorno(*session, "F_eDoc", "insert", "retorno 'com' aspas");
    EXPECT_EQ(scalar("SELECT OBSERVACAO FROM KARVO.LOG_KARVO WHERE FORM = 'F_eDoc' AND ACTION = 'insert'").toString(),
              "retorno 'com' aspas");

    EXPECT_TRUE(romaneioComReclassificacao(*session, 16803)) << "cuts that came in as the carcass";
    EXPECT_FALSE(romaneioComReclassificacao(*session, 16801));
    // Shipment number 0 matches nothing and has to give false, not an error.
    EXPECT_FALSE(romaneioComReclassificacao(*session, 0));
}

}  // namespace
