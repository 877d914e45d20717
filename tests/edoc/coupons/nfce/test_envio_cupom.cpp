#include "edoc/shared/diretorio_temp.h"
#include "shell/pdv/karvo_pdv.h"

#include "tests/edoc/coupons/nfce/cupons_fixture.h"
#include "tests/fakes/fake_lp.h"
#include "tests/support/fault_harness.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

using namespace edoc::pdv;
using karvo_test::CuponsPdv;
using karvo_test::u8;

namespace {

TFormaEmissao normal() { return {1, "NORMAL", ""}; }
TFormaEmissao contingencia(const QString& motivo = u8("Internet da loja indisponível")) { return {9, "OFFLINE", motivo}; }

class EnvioCupom : public CuponsPdv {
protected:
    void SetUp() override {
        CuponsPdv::SetUp();
        manager.cupons();
    }
    QVariant coluna(int cupom, const char* nome) {
        return scalar(QString("SELECT %1 FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :c").arg(nome), {{"c", cupom}});
    }
    // The "arquivo" field of the last send, decoded.
    QString ultimoEnvio() {
        for (auto it = manager.requests().crbegin(); it != manager.requests().crend(); ++it)
            if (it->path.endsWith("/envia"))
                return QUrlQuery(QString::fromLatin1(it->body)).queryItemValue("arquivo", QUrl::FullyDecoded);
        return {};
    }
    int pedidos(const QString& fim) {
        int n = 0;
        for (const auto& r : manager.requests()) n += r.path.endsWith(fim);
        return n;
    }
    void lento() {
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue("edoc/manager_timeout_ms", 300);
        pdv = std::make_unique<CuponsPDV>(*session, *global->sessao(), session->path(), &console);
    }
};

TEST_F(EnvioCupom, ANormalSendStoresTheTextAuthorisesTheCouponAndKeepsTheAuthoritysXml) {
    configura();
    EXPECT_TRUE(pdv->EnviarNFCe(182001, &fita, normal(), TTipoEnvioNFCe::teNFCE));
    const QString enviado = ultimoEnvio();
    EXPECT_TRUE(enviado.startsWith("Formato=tx2\r\nNumLote=")) << enviado.left(60).toStdString();
    EXPECT_TRUE(coluna(182001, "TXT2").toString().startsWith(enviado.section("\r\n", 0, 1)));
    EXPECT_FALSE(enviado.contains("ignorarmodo"));
    EXPECT_EQ(coluna(182001, "SITUACAO"), "A");
    EXPECT_EQ(coluna(182001, "NUMERO_PROTOCOLO"), "151" + chave(182001).right(12));
    EXPECT_FALSE(coluna(182001, "DATA_AUTORIZACAO").isNull());
    const QString xml = coluna(182001, "XML_SEFAZ").toString();
    EXPECT_TRUE(xml.startsWith("<nfeProc")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("CDATA"));
    EXPECT_FALSE(xml.contains("linedelimiter"));
    EXPECT_TRUE(coluna(182001, "RETORNO_SEFAZ").toString().contains("AUTORIZADA"));
    ASSERT_EQ(manager.consultasCupom.size(), 1);
    EXPECT_TRUE(manager.consultasCupom[0].endsWith("&Ordem=handle desc")) << manager.consultasCupom[0].toStdString();
    EXPECT_TRUE(fita.linhas.contains("      Autorizado o uso da NFCe"));
    EXPECT_EQ(fita.linhas.last(), "   ----------------------------------------");
    // Caixa 1 prints with "E": the issue print asks the manager nothing.
    EXPECT_TRUE(manager.pedidosImpressao.isEmpty());

    // The NF-e kind takes its lot from its own sequence and the NF-e paths.
    pdv->setarParametrosEDocNFCe(2, TTipoConexao::tcDBE, 1821, TOrigemEnvio_Log::oePDV);
    EXPECT_TRUE(pdv->EnviarNFCe(182005, &fita, normal(), TTipoEnvioNFCe::TeNFE));
    EXPECT_EQ(enviado.section("\r\n", 1, 1), "NumLote=1");
    EXPECT_TRUE(ultimoEnvio().startsWith("Formato=tx2\r\nNumLote=1\r\nINCLUIR\r\nID_A03=NFE" + chave(182005)));
    EXPECT_EQ(pedidos("/nfe/envia"), 1);
    EXPECT_EQ(coluna(182005, "SITUACAO"), "A");
    // Its authorised document comes as a PDF of the manager's NF-e path, opened.
    ASSERT_EQ(console.abertos.size(), 1);
    EXPECT_TRUE(console.abertos[0].endsWith(chave(182005) + ".pdf"));
    EXPECT_TRUE(manager.pedidosImpressao.last().contains("&url=1&ModoImpressao=PDF"));
}

TEST_F(EnvioCupom, ChecksBeforeTheSendAndTheOfflineKey) {
    configura();
    // In processing: refused; in contingency without a reason the reason's warning follows.
    EXPECT_FALSE(pdv->EnviarNFCe(11602, &fita, contingencia(" "), TTipoEnvioNFCe::teNFCE));
    ASSERT_EQ(console.mensagens.size(), 2);
    EXPECT_TRUE(console.mensagens[0].startsWith(u8("aviso:Atenção! Somente é permitido enviar NFCe em Digitação!")));
    EXPECT_EQ(console.mensagens[1], u8("aviso:Atenção! Informe o motivo da Contingência para prosseguir! "));
    EXPECT_EQ(pedidos("/envia"), 0);

    // A key made offline (35th digit 9) sent in normal emission asks the manager to ignore its mode.
    EXPECT_TRUE(pdv->EnviarNFCe(182006, &fita, normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_TRUE(ultimoEnvio().endsWith("SALVAR\r\nignorarmodo=true"));
    EXPECT_EQ(coluna(182006, "TIPO_EMISSAO_NFCE").toInt(), 1);
}

TEST_F(EnvioCupom, AutomaticNumberingStopsTheSendBeforeTheCouponIsTouched) {
    configura();
    manager.answer("GET", "nfce/modo", [](const fakes::RecordedRequest&) {
        return fakes::Answer{200, {}, "[Config]\r\nModoOperacao=Normal\r\nNumeroAutomatico=1\r\n", 0};
    });
    EXPECT_FALSE(pdv->EnviarNFCe(182001, &fita, normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(coluna(182001, "SITUACAO"), "D");
    EXPECT_EQ(pedidos("/envia"), 0);
    EXPECT_TRUE(fita.linhas.contains(u8("      Atenção! Operação não permitida!\r    O ducumento NFC-e está com numeração\r"
                                        "      automática ativa no ManagerEdoc.")));
    // In contingency the same stop answers True.
    EXPECT_TRUE(pdv->EnviarNFCe(182001, &fita, contingencia(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(coluna(182001, "SITUACAO"), "D");
}

TEST_F(EnvioCupom, ARegisteredContingencySendIsGreenAndPrintedNormalEmissionIsRedAndNot) {
    configura(TOrigemEnvio_Log::oePDV, 5);  // Caixa 2 prints the PDF itself
    manager.desfechoCupom = {"REGISTRADA", "999", "Registrada em contingencia", {}};
    EXPECT_TRUE(pdv->EnviarNFCe(182004, &fita, contingencia(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(coluna(182004, "SITUACAO"), "D");  // the manager keeps it until the authority answers
    ASSERT_EQ(console.impressos.size(), 1);
    const QString pdf = console.impressos[0];
    EXPECT_EQ(QFileInfo(pdf).fileName(), chave(182004) + ".pdf");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
    EXPECT_EQ(QFileInfo(pdf).absoluteDir().path() + "/", edoc::GetNomeDiretorioTemp());

    console.impressos.clear();
    EXPECT_FALSE(pdv->EnviarNFCe(182001, &fita, normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_TRUE(console.impressos.isEmpty());
    EXPECT_EQ(coluna(182001, "SITUACAO"), "D");
}

TEST_F(EnvioCupom, AManagerThatFailsLeavesARedLineAndTheCouponWhereTheFailureFoundIt) {
    configura();
    // An exception in the send's reply: logged red and handed back.
    manager.falhaEnvioCupom = fakes::DocumentManager::FalhaEnvio::Excecao;
    const TRetornoManager r = pdv->enviarCupomComoNFCe(182001, &fita, normal(), TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(r.descricaoRetorno, "EspdManNFCeException Servidor da SEFAZ fora do ar");
    EXPECT_TRUE(fita.linhas.contains("      EspdManNFCeException Servidor da SEFAZ fora do ar"));
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 182001");
    EXPECT_FALSE(pdv->EnviarNFCe(182001, &fita, normal(), TTipoEnvioNFCe::teNFCE));

    // A stall or a refusal: red, and the coupon stays in processing for the re-send.
    lento();
    configura();
    for (auto falha : {fakes::DocumentManager::FalhaEnvio::Demora, fakes::DocumentManager::FalhaEnvio::Nenhuma}) {
        exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 182004");
        manager.falhaEnvioCupom = falha;
        manager.recusaEnvioCupom = falha == fakes::DocumentManager::FalhaEnvio::Nenhuma;
        fita.linhas.clear();
        EXPECT_FALSE(pdv->EnviarNFCe(182004, &fita, normal(), TTipoEnvioNFCe::teNFCE));
        EXPECT_EQ(coluna(182004, "SITUACAO"), "P");
        EXPECT_TRUE(fita.linhas.filter("/ManagerAPIWeb/nfce/envia").size() == 1) << fita.conteudo().toStdString();
    }

    // Bytes that mean nothing, or nothing at all: the tape says the send's reply could
    // not be read, in no words that read as success; the coupon back to typing.
    manager.recusaEnvioCupom = false;
    const struct {
        fakes::DocumentManager::FalhaEnvio falha;
        const char* linha;
    } ilegiveis[] = {
        {fakes::DocumentManager::FalhaEnvio::Lixo,
         "      O Manager eDoc devolveu ao envio da NFC-e (/ManagerAPIWeb/nfce/envia) uma resposta ilegível: "
         "\"?ÿ?garbage???\". Nada foi registrado como enviado."},
        {fakes::DocumentManager::FalhaEnvio::Vazia,
         "      O Manager eDoc devolveu ao envio da NFC-e (/ManagerAPIWeb/nfce/envia) uma resposta vazia. Nada foi "
         "registrado como enviado."},
    };
    for (const auto& c : ilegiveis) {
        manager.falhaEnvioCupom = c.falha;
        exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 182004");
        fita.linhas.clear();
        EXPECT_FALSE(pdv->EnviarNFCe(182004, &fita, normal(), TTipoEnvioNFCe::teNFCE));
        EXPECT_EQ(coluna(182004, "SITUACAO"), "D");
        EXPECT_TRUE(coluna(182004, "NUMERO_PROTOCOLO").isNull());
        EXPECT_TRUE(fita.linhas.contains(u8(c.linha))) << fita.conteudo().toStdString();
        EXPECT_TRUE(fita.linhas.filter("Lote recebido").isEmpty()) << fita.conteudo().toStdString();
    }
    // The NF-e kind says it of its own path.
    manager.falhaEnvioCupom = fakes::DocumentManager::FalhaEnvio::Lixo;
    pdv->setarParametrosEDocNFCe(2, TTipoConexao::tcDBE, 1821, TOrigemEnvio_Log::oePDV);
    fita.linhas.clear();
    EXPECT_FALSE(pdv->EnviarNFCe(182005, &fita, normal(), TTipoEnvioNFCe::TeNFE));
    EXPECT_EQ(coluna(182005, "SITUACAO"), "D");
    EXPECT_EQ(fita.linhas.filter(u8("devolveu ao envio da NF-e (/ManagerAPIWeb/nfe/envia) uma resposta ilegível")).size(), 1)
        << fita.conteudo().toStdString();
    configura();

    // An empty consult reply reads as a coupon the manager does not know: back to typing.
    manager.falhaEnvioCupom = fakes::DocumentManager::FalhaEnvio::Nenhuma;
    manager.consultaVaziaCupom = true;
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 182004");
    fita.linhas.clear();
    EXPECT_FALSE(pdv->EnviarNFCe(182004, &fita, normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(coluna(182004, "SITUACAO"), "D");
    EXPECT_TRUE(fita.linhas.contains(u8("      O Manager eDoc não devolveu a situação do documento na consulta: resposta vazia.")))
        << fita.conteudo().toStdString();
}

TEST_F(EnvioCupom, TheSendUnderFaultsLeavesTheCouponWholeOrInProcessing) {
    hostdb::clock::Fixed hoje;
    manager.desfechoCupom.dtAutorizacao = "28/12/2026 10:15:00";
    configura(TOrigemEnvio_Log::oeGerenciadoreDOC);  // the console's send: the tape is not stored line by line
    karvo_test::FaultHarness h(*session, {"KARVO_PDV.CUPOM"});
    h.reset = [&] { fita.linhas.clear(); };
    // Every fifth point: each run is a whole send over loopback.
    h.sample = [](int n) { return n % 5 == 0; };
    console.rotuloAmbiente = u8("Homologação");
    // A half-made authorisation is never left: either authorised with its
    // protocol and date, or still without them in processing or typing.
    h.toldLeftover = [&](const karvo_test::FaultRun&) {
        const QString s = coluna(182002, "SITUACAO").toString();
        const bool protocolo = !coluna(182002, "NUMERO_PROTOCOLO").isNull();
        const bool data = !coluna(182002, "DATA_AUTORIZACAO").isNull();
        return ((s == "P" || s == "D") && !protocolo && !data) || (s == "A" && protocolo && data);
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.n == 0) {
            EXPECT_EQ(coluna(182002, "SITUACAO"), "A");
        }
    };
    h.run([&] {
        if (!pdv->EnviarNFCe(182002, &fita, normal(), TTipoEnvioNFCe::teNFCE)) throw std::runtime_error("não enviado");
        // The text's storage never stops a send: a coupon sent without it is told.
        if (coluna(182002, "TXT2").isNull()) throw std::runtime_error("enviado sem o texto");
    });
    EXPECT_GT(h.failures(), 0);
}

TEST_F(EnvioCupom, AReSendAsksTheManagerFirst) {
    configura();
    const QString k = chave(11602);  // in processing here
    // The manager has it authorised: the row is updated, True.
    fakes::DocumentManager::Cupom autorizado;
    autorizado.situacao = "AUTORIZADA";
    autorizado.cstat = "100";
    autorizado.protocolo = "151260000011602";
    autorizado.dtAutorizacao = "28/12/2026 10:15:00";
    manager.defineCupom(k, autorizado);
    EXPECT_TRUE(pdv->ReenviarNFCe(11602, &fita, normal(), "DEMO", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(coluna(11602, "SITUACAO"), "A");
    EXPECT_EQ(coluna(11602, "NUMERO_PROTOCOLO"), "151260000011602");
    EXPECT_TRUE(fita.linhas.contains(u8("   Atualização realizada!")));
    // Already authorised: nothing written or logged.
    fita.linhas.clear();
    EXPECT_TRUE(pdv->ReenviarNFCe(11602, &fita, normal(), "DEMO", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_TRUE(fita.linhas.isEmpty());

    // Cancelled there and here: only the first line, False.
    fakes::DocumentManager::Cupom cancelado;
    cancelado.situacao = "CANCELADA";
    manager.defineCupom(chave(11604), cancelado);
    EXPECT_FALSE(pdv->ReenviarNFCe(11604, &fita, normal(), "DEMO", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(fita.linhas, QStringList({u8("   O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a "
                                           "atualização da situação no sistema.")}));

    // Received there: resolved, then read again.
    EXPECT_TRUE(pdv->ReenviarNFCe(11606, &fita, normal(), "DEMO", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(coluna(11606, "SITUACAO"), "A");

    // Unknown there: a coupon left in processing goes back to typing and is sent.
    fakes::DocumentManager::Cupom desconhecido;
    desconhecido.situacao = desconhecido.cstat = desconhecido.xmotivo = "";
    manager.defineCupom(chave(182001), desconhecido);
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 182001");
    EXPECT_TRUE(pdv->ReenviarNFCe(182001, &fita, normal(), "DEMO", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(coluna(182001, "SITUACAO"), "A");
    // ... unless the terminal set it aside: not transmitted.
    manager.defineCupom(chave(182004), desconhecido);
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'I', SITUACAO_CUPOM_IGNORADO = 'N' WHERE ID_CUPOM = 182004");
    fita.linhas.clear();
    EXPECT_FALSE(pdv->ReenviarNFCe(182004, &fita, normal(), "DEMO", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(coluna(182004, "SITUACAO"), "B");
    EXPECT_EQ(fita.linhas.last(), u8("   Documento Não encontrado. Cupom foi ANULADA"));

    // Without a key the manager is not asked.
    exec("UPDATE KARVO_PDV.CUPOM SET CHAVE_ACESSO = NULL WHERE ID_CUPOM = 182003");
    const int antes = manager.requests().size();
    EXPECT_FALSE(pdv->ReenviarNFCe(182003, &fita, normal(), "DEMO", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(manager.requests().size(), antes);
}

TEST_F(EnvioCupom, CouponWritesAndReplyReaders) {
    configura();
    // The cancellation record keeps a quoted reason and resets every receipt's flag.
    session->begin();
    pdv->registrarCancelamentoCupom(182002, "28/12/2026 11:30:00", "Cliente 'desistiu'", "DEMO");
    session->commit();
    EXPECT_EQ(coluna(182002, "SITUACAO"), "C");
    EXPECT_EQ(coluna(182002, "CANCELAMENTO_MOTIVO"), "Cliente 'desistiu'");
    EXPECT_EQ(coluna(182002, "SITUACAO_WS_OFFLINE"), "P");
    EXPECT_EQ(coluna(182002, "CANCELAMENTO_DATA").toDateTime(), QDateTime(QDate(2026, 12, 28), QTime(11, 30)));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 182002 AND RECEBIMENTO_ENVIADO = 0"),
              5);

    // Voiding: 102 is the success of a voiding; exceptions and rejections fail.
    EXPECT_NO_THROW(pdv->validarRetornoInutilizacaoNFCe("135|102|Inutilizacao de numero homologado"));
    const struct {
        const char* resposta;
        const char* erro;
    } falhas[] = {{"EXCEPTION|EspdManException|Falha", "Falha"},
                  {"1|241|Rejeicao: Um numero da faixa ja foi utilizado", "Rejeicao: Um numero da faixa ja foi utilizado"},
                  {"1|241|rEjEiCaO: faixa", "rEjEiCaO: faixa"}};
    for (const auto& f : falhas) {
        try {
            pdv->validarRetornoInutilizacaoNFCe(f.resposta);
            ADD_FAILURE() << f.resposta;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), f.erro);
        }
    }
    const TRetornoManager c = pdv->lerRetornoCancelamentoNFCe("151260000099|135|Evento registrado");
    EXPECT_EQ(c.protocoloCancelamento, "151260000099");
    EXPECT_EQ(c.codigoRetorno, "135");
    EXPECT_EQ(c.descricaoRetorno, "Evento registrado");
    EXPECT_TRUE(c.protocolo.isEmpty());

    // An offline coupon is released on a late emission or a stand-by.
    exec("UPDATE KARVO_PDV.CUPOM SET RESOLVER_CONTINGENCIA_OFFLINE = 1 WHERE ID_CUPOM IN (11606, 182006)");
    pdv->TratarRejeicaoManagerNFCe("Rejeicao: Data-Hora de Emissao atrasada", 11606);
    pdv->TratarRejeicaoManagerNFCe("OK|Autorizado", 182006);
    EXPECT_EQ(coluna(11606, "RESOLVER_CONTINGENCIA_OFFLINE").toInt(), 0);
    EXPECT_EQ(coluna(182006, "RESOLVER_CONTINGENCIA_OFFLINE").toInt(), 1);
}

TEST_F(EnvioCupom, PrintsPreviewAndEMail) {
    configura(TOrigemEnvio_Log::oePDV, 5);
    const QString k = chave(11603);
    // "L": the PDF of the manager's own address, printed here.
    pdv->ImprimirNFCe(k, &fita);
    ASSERT_EQ(console.impressos.size(), 1);
    EXPECT_TRUE(manager.pedidosImpressao.last().endsWith("&url=1&TextoLivre=SEGUNDA%20VIA"));
    // An address on another host, or a body that is no PDF: an error, nothing printed.
    for (auto f : {fakes::DocumentManager::FalhaImpressao::OutraOrigem, fakes::DocumentManager::FalhaImpressao::NaoPdf}) {
        manager.falhaImpressao = f;
        EXPECT_ANY_THROW(pdv->ImprimirNFCe(k, &fita));
        EXPECT_EQ(console.impressos.size(), 1);
    }
    manager.falhaImpressao = fakes::DocumentManager::FalhaImpressao::Nenhuma;
    // A key that is no key never names a file.
    EXPECT_ANY_THROW(pdv->ImprimirNFCe("../../etc/passwd", &fita));

    // "E": the manager prints; no printer name, no "&Impressora=".
    exec("UPDATE KARVO_PDV.PDV SET FORMA_IMPRESSAO = 'E', NFCE_IMPRESSORA = NULL WHERE SEQUENCIAL_PDV = 5");
    configura(TOrigemEnvio_Log::oePDV, 5);
    EXPECT_EQ(pdv->ImprimirNFe_NFCeManagerEdoc("", k, TTipoEnvioNFCe::teNFCE, "R"), "OK");
    EXPECT_EQ(manager.pedidosImpressao.last(),
              "nfce?ChaveNota=" + k + "&Url=0&ModoImpressao=impressora&quantidade=1&TextoLivre=SEGUNDA%20VIA");
    const int n = manager.pedidosImpressao.size();
    EXPECT_EQ(pdv->ImprimirNFe_NFCeManagerEdoc("", k, TTipoEnvioNFCe::teNFCE, "I"), "");
    // "P": the print manager's form.
    exec("UPDATE KARVO_PDV.PDV SET FORMA_IMPRESSAO = 'P' WHERE SEQUENCIAL_PDV = 5");
    configura(TOrigemEnvio_Log::oePDV, 5);
    EXPECT_EQ(pdv->ImprimirNFe_NFCeManagerEdoc("", k, TTipoEnvioNFCe::teNFCE, "I"), "");
    EXPECT_EQ(manager.pedidosImpressao.size(), n);
    pdv->ImprimirNFCe(k, &fita);
    ASSERT_EQ(manager.printManager.size(), 1);
    EXPECT_EQ(manager.printManager[0].value("chave"), k);
    EXPECT_EQ(manager.printManager[0].value("Visao"), "TspdNFCe");
    EXPECT_EQ(manager.printManager[0].value("cnpj"), "11222333000181");
    EXPECT_EQ(manager.printManager[0].value("grupo"), "VALEVERDE");

    // The preview takes the NF-e path's PDF and opens it.
    pdv->PreviewNFCe(k, &fita);
    EXPECT_TRUE(manager.pedidosImpressao.last().startsWith("nfe?chavenota=" + k + "&url=1&ModoImpressao=PDF"));
    ASSERT_EQ(console.abertos.size(), 1);

    // An e-mail whose reply carries an exception logs its lines, then raises.
    fita.linhas.clear();
    manager.emailExcecao = u8("Endereço recusado");
    EXPECT_ANY_THROW(pdv->EnviarEmailNFCe(11603, "cliente@example.com", k, &fita, TTipoEnvioNFCe::teNFCE));
    ASSERT_EQ(manager.emails.size(), 1);
    EXPECT_EQ(manager.emails[0].value("EmailDestinatario"), "cliente@example.com");
    EXPECT_EQ(fita.linhas.mid(fita.linhas.size() - 2),
              QStringList({"      E-mail enviado para: cliente@example.com", "   ----------------------------------------"}));
    pdv->EnviarEmailNFCe(11603, "", k, &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(manager.emails.size(), 1);
}

TEST_F(EnvioCupom, KarvoPdvSendsPrintsThroughLpAndRefusesAnotherHostsPdf) {
    global.reset();
    karvo_test::FakeLp lp;
    QString saida, erros;
    QTextStream out(&saida), err(&erros);
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "--pdv", "5", "send", "182004"}, out, err), 0) << erros.toStdString();
    EXPECT_TRUE(saida.contains("resultado=True situacao=A")) << saida.toStdString();
    ASSERT_TRUE(lp.rodou());
    EXPECT_TRUE(lp.argumentos().last().endsWith(chave(182004) + ".pdf"));

    // A print lp refuses fails, with lp's reason.
    lp.falha("Destination refused");
    saida.clear();
    erros.clear();
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "--pdv", "5", "print", "182004"}, out, err), 1);
    EXPECT_TRUE(saida.contains("[Erro] A impressora recusou o arquivo (lp, código 1): Destination refused"))
        << saida.toStdString();
    EXPECT_TRUE(erros.contains(u8("O PDF não pôde ser enviado à impressora"))) << erros.toStdString();

    karvo_test::FakeLp outro;
    manager.falhaImpressao = fakes::DocumentManager::FalhaImpressao::OutraOrigem;
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "--pdv", "5", "print", "182004"}, out, err), 1);
    EXPECT_TRUE(erros.contains(u8("Endereço do PDF recusado"))) << erros.toStdString();
    EXPECT_FALSE(outro.rodou());

    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 182004");
    EXPECT_EQ(pdv::karvoPdv({"--db", session->path(), "resend", "182004"}, out, err), 0) << erros.toStdString();
    EXPECT_EQ(coluna(182004, "SITUACAO"), "A");
}

}  // namespace
