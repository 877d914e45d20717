// The trip-monitoring SOAP route of the demo's logistics branch (company
// 1860) against a loopback service: the trip on the wire with its points,
// invoices and items, the outcome written back whole or not at all, the
// stored copies without the password, and every failure of the peer told
// without writing anything.

#include "integrations/monitoring_soap/integracao_monitoramento.h"

#include "secrets/secret.h"
#include "integrations/clientes/clientes_integracao.h"
#include "integrations/conexao.h"
#include "tests/fakes/monitoramento_soap.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <QLocale>
#include <QSettings>
#include <QTcpServer>
#include <QXmlStreamReader>

namespace {

using namespace integracao::monitoramento_soap;

// An element tree of a recorded message, by local names.
struct No {
    // Leaf text is kept exactly as sent, blanks included, because a single blank is a value the
    // trip really carries.
    QString nome, texto;
    // Set only by an xsi:nil of "true". It tells a nil element from one that is merely empty,
    // since both read as empty text.
    bool nil = false;
    QList<No> filhos;
    // Looks at direct children only and gives the first match, or null. The pointer leads into
    // this object's own list, so the tree has to outlive it.
    const No* filho(const QString& n) const {
        for (const No& f : filhos)
            if (f.nome == n) return &f;
        return nullptr;
    }
    // An absent child reads as "<absent>" and an empty one as empty text, so a comparison can tell
    // the two apart without dereferencing null.
    QString valor(const QString& n) const { return filho(n) ? filho(n)->texto : QStringLiteral("<absent>"); }
    QStringList nomes() const {
        QStringList l;
        for (const No& f : filhos) l << f.nome;
        return l;
    }
};

// The reader must stand on a start tag. Each nested call consumes its child's end tag, so the end
// tag this loop sees is always its own element's. Afterwards the reader stands on that tag and the
// caller can go on with the next sibling.
No le(QXmlStreamReader& x) {
    No n;
    n.nome = x.name().toString();
    // Attributes belong to the current token and are lost at the next readNext, so they are taken
    // before the loop. The lookup goes by namespace, whatever prefix the writer chose.
    n.nil = x.attributes().value("http://www.w3.org/2001/XMLSchema-instance", "nil") == u"true";
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement)
            n.filhos.append(le(x));
        else if (t == QXmlStreamReader::Characters)
            n.texto += x.text();
        else if (t == QXmlStreamReader::EndElement)
            break;
    }
    // Only an element with children is trimmed, where the text is the indentation between them.
    // Trimming leaves as well would turn the " " of Origem or CodigoGerente into nothing.
    if (!n.filhos.isEmpty()) n.texto = n.texto.trimmed();
    return n;
}

// Skips the declaration and returns the root's tree. Input without any start tag, such as an empty
// or unreadable text, gives an empty No, because atEnd also turns true on a parse error.
No documento(const QByteArray& xml) {
    QXmlStreamReader x(xml);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement) return le(x);
    return {};
}

// Today's date plus `dias` at hh:mm, as the wire writes the database's reading.
QString naData(int dias, int hh, int mm) {
    // The clock time is labelled UTC, not converted: 11:00 in the database becomes 11:00:00.000Z
    // on every machine, whatever its time zone.
    return QDateTime(QDate::currentDate().addDays(dias), QTime(hh, mm), Qt::UTC).toString("yyyy-MM-ddTHH:mm:ss.zzz") +
           "Z";
}

// The operation element of a recorded SOAP request.
No operacao(const QByteArray& xml) {
    const No env = documento(xml);
    const No* body = env.filho("Body");
    // Returns a copy, because env and all pointers into it end with this function. Without a Body,
    // or with an empty one, the result is an empty No whose name matches no operation.
    return body && !body->filhos.isEmpty() ? body->filhos.first() : No{};
}

// Joins the demo database to a loopback peer. The tests script the peer through servico, call the
// route through envia or cancela, and then compare three things: the recorded request, the output
// members and the shipment's row.
class MonitoramentoSoap : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        // Has to run first, since the session used by the following lines comes from it.
        DemoTest::SetUp();
        QSettings cfg(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        // Kept short so that the slow peer of the failure test runs into the timeout without
        // holding up the suite.
        cfg.setValue(integracao::kTimeoutSetting, 400);
        // The route joins this namespace and the operation's name into the SOAPAction header,
        // which the first test compares literally.
        cfg.setValue(kNamespaceSetting, "http://ws.monitoramento.example/sivirafull/Service.asmx");
        // The route decrypts the stored password with the key of this same settings file, so
        // encrypting with another key would make each send fail.
        const QByteArray key = QByteArray::fromBase64(cfg.value(edoc::kSecretKeySetting).toByteArray());
        // The password is stored as it is at this moment. A test that changes servico.senha later
        // changes only what the peer expects, and so gets a refusal.
        exec("UPDATE KARVO_VEN.PARAMETROS SET WEB_SERVICE_URL = :U, WEB_SERVICE_SENHA = :S WHERE CODIGO_EMPRESA = 1860",
             {{"U", servico.url()}, {"S", edoc::encryptSecret(key, servico.senha)}});
    }

    // Sends the shipment with the write-back switched on, and leaves the texts, the code and the
    // message in the members for the test to check.
    void envia(double romaneio = 18604) {
        // A value the tests never expect, so a call that leaves the code untouched cannot pass on
        // the result of the call before it.
        codigo = 123;
        EnviaViagemMonitoramento(*session, xmlEnvio, xmlRetorno, codigo, mensagem, true, romaneio, 1860);
    }
    // The protocol is a parameter of its own and is not read from the shipment, so a test can
    // cancel with 0 although the row holds 77.
    void cancela(qint64 protocolo = 77, const QString& romaneio = "18604") {
        codigo = 123;
        CancelaViagemMonitoramento(*session, protocolo, romaneio, "11222333000424", mensagem, true, codigo, xmlRetorno,
                                   1860);
    }
    // The column name is pasted into the statement because an identifier cannot be bound; the
    // shipment number is bound.
    QVariant coluna(const QString& c, int romaneio = 18604) {
        return scalar("SELECT " + c + " FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R", {{"R", romaneio}});
    }
    // The invoice numbers of each point of the wire's trip.
    static QStringList notasPorEntrega(const No& viagem) {
        // Gives one text for each point, such as "61585865000151:18604,18605", and a bare "code:"
        // for a point without invoices. Entregas and NotasFiscais must both be present, as they
        // are dereferenced unchecked.
        QStringList l;
        for (const No& e : viagem.filho("Entregas")->filhos) {
            QStringList n;
            for (const No& nf : e.filho("NotasFiscais")->filhos) n << nf.valor("Numero");
            l << e.valor("Codigo") + ":" + n.join(',');
        }
        return l;
    }

    // Its modo, id, mensagem and senha decide how the peer answers the next request.
    fakes::MonitoramentoSoap servico;
    QString xmlEnvio, xmlRetorno, mensagem;
    int codigo = 0;
};

TEST_F(MonitoramentoSoap, TheTripGoesOnTheWireWithItsPointsInvoicesAndItemsInOrder) {
    // Brazilian formatting writes a decimal comma. Under this default locale a wire value such as
    // 28450.5 shows that the route does not format its numbers by the locale.
    const QLocale antes = QLocale();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    envia();
    // On success the code is the Id of the peer's answer, and the message is that Id, a dash and
    // the peer's text.
    ASSERT_EQ(codigo, 77) << mensagem.toStdString();
    EXPECT_EQ(mensagem, "77 - Viagem importada");

    ASSERT_EQ(servico.server().requests().size(), 1);
    const fakes::RecordedRequest& req = servico.server().last();
    // The quotes are part of the header's value, as SOAP 1.1 writes it.
    EXPECT_EQ(req.header("SOAPAction"), "\"http://ws.monitoramento.example/sivirafull/Service.asmx/ImportarViagem\"");
    // Kept as a named object because v, ponto, nf and the item references below all point into its
    // tree.
    const No op = operacao(req.body);
    EXPECT_EQ(op.nome, "ImportarViagem");
    // Comparing whole lists fixes the order as well as the names, so a field that is added,
    // dropped or moved fails here.
    EXPECT_EQ(op.nomes(), (QStringList{"Login", "Senha", "Viagem"}));
    EXPECT_EQ(op.valor("Senha"), servico.senha) << "the peer gets the password, decrypted";
    const No& v = *op.filho("Viagem");
    EXPECT_EQ(v.nomes(), (QStringList{"Identificador",
                                      "EstimativaInicio",
                                      "EstimativaFim",
                                      "IdCliente",
                                      "IdEmbarcador",
                                      "IdUnidade",
                                      "CNPJUnidade",
                                      "IdCooperativa",
                                      "IdTransportadora",
                                      "CodigoOrigem",
                                      "Origem",
                                      "CodigoDestino",
                                      "Destino",
                                      "TemperaturaMinima",
                                      "TemperaturaMaxima",
                                      "Produto",
                                      "Observacoes",
                                      "Motorista",
                                      "Placa",
                                      "FoneMotorista",
                                      "Tipo",
                                      "Peso",
                                      "Valor",
                                      "Cubagem",
                                      "ViagemPrioritaria",
                                      "Entregas",
                                      "QtdCaixas",
                                      "PossuiOrdemEspecial",
                                      "InicioCarregamento",
                                      "FimCarregamento",
                                      "InicioPreFrio"}))
        << "NumeroOrdemCarregamento is never set, so it is absent";
    EXPECT_EQ(v.valor("Identificador"), "18604");
    // The import sends the unit's number with its punctuation, while the cancel sends the bare
    // digits it is given.
    EXPECT_EQ(v.valor("CNPJUnidade"), "11.222.333/0004-24");
    EXPECT_EQ(v.valor("IdTransportadora"), "18601");
    EXPECT_EQ(v.valor("CodigoOrigem"), "5107602");
    EXPECT_EQ(v.valor("Origem"), " ");
    EXPECT_EQ(v.valor("CodigoDestino"), "18601");
    EXPECT_EQ(v.valor("Destino"), "Rota Sul MT");
    EXPECT_EQ(v.valor("TemperaturaMaxima"), "7");
    EXPECT_EQ(v.valor("Motorista"), QString::fromUtf8("José Aparecido Motorista"));
    EXPECT_EQ(v.valor("FoneMotorista"), "(66) 99860-1860");
    EXPECT_EQ(v.valor("Tipo"), "REFRIGERADA");
    EXPECT_EQ(v.valor("Peso"), "28450.5");
    EXPECT_EQ(v.valor("Valor"), "3334.6") << "1234.56 + 100 + 2000 of the invoices with a sales agent, one decimal";
    EXPECT_EQ(v.valor("QtdCaixas"), "0");
    EXPECT_EQ(v.valor("PossuiOrdemEspecial"), "false");
    // Nil means that the element is present and marked as having no value, unlike
    // NumeroOrdemCarregamento, which is left out altogether.
    EXPECT_TRUE(v.filho("InicioCarregamento")->nil);
    // Every point and the trip carry the latest delivery date, as UTC.
    const QString ultima = naData(2, 11, 0);
    EXPECT_EQ(v.valor("EstimativaInicio"), ultima);
    EXPECT_EQ(v.valor("EstimativaFim"), ultima);

    // Client 18601's two orders are one point; the delivery place another;
    // the order without an agent a point without invoices; 'G' nowhere.
    EXPECT_EQ(notasPorEntrega(v), (QStringList{"61585865000151:18604,18605", "CD-ROO-02:18606", "12888999000136:"}));
    const No& ponto = v.filho("Entregas")->filhos[0];
    EXPECT_EQ(ponto.nome, "Entrega");
    // The point sums its two invoices, 1234.56 + 100 = 1334.56, and rounds to one decimal as the
    // trip's total does.
    EXPECT_EQ(ponto.valor("Valor"), "1334.6");
    EXPECT_EQ(ponto.valor("Peso"), "660.8") << "610.55 + 50.25";
    EXPECT_EQ(ponto.valor("Referencia"), "Supermercado Bom Preço Ltda");
    EXPECT_EQ(ponto.valor("Endereco"), "Avenida Lions 1860");
    EXPECT_EQ(ponto.valor("Latitude"), "-16.4673");
    EXPECT_EQ(ponto.valor("EstimativaInicio"), ultima);
    EXPECT_EQ(v.filho("Entregas")->filhos[2].valor("Latitude"), "0") << "no coordinates";
    EXPECT_EQ(v.filho("Entregas")->filhos[1].valor("Cidade"), QString::fromUtf8("Rondonópolis"));

    const No& nf = ponto.filho("NotasFiscais")->filhos[0];
    EXPECT_EQ(nf.nome, "NotaFiscal");
    // The rounding belongs to the totals alone: 1234.56 keeps both decimals here, and the second
    // invoice's 100 gets none added.
    EXPECT_EQ(nf.valor("Valor"), "1234.56") << "each invoice keeps its own value";
    EXPECT_EQ(ponto.filho("NotasFiscais")->filhos[1].valor("Valor"), "100");
    EXPECT_EQ(nf.valor("Peso"), "610.55");
    EXPECT_EQ(nf.valor("Serie"), "1");
    EXPECT_EQ(nf.valor("TipoOperacao"), "E");
    EXPECT_EQ(nf.valor("Observacoes"), "Pedido 186004 Manter refrigerado");
    EXPECT_EQ(nf.valor("CodigoVendedor"), "18601");
    EXPECT_EQ(nf.valor("NomeVendedor"), QString::fromUtf8("Marcos Vinícius Representações"));
    EXPECT_EQ(nf.valor("EmailVendedor"), "marcos@representacoes.example");
    // A missing manager goes out as one blank, while IdVendedor is absent and NumeroPedido is nil.
    // The three forms of "no value" are not interchangeable on the wire.
    EXPECT_EQ(nf.valor("CodigoGerente"), " ");
    EXPECT_EQ(nf.valor("IdVendedor"), "<absent>");
    EXPECT_EQ(nf.valor("DivisaoEmpresarial"), "1");
    EXPECT_TRUE(nf.filho("NumeroPedido")->nil);
    // The invoice's estimate is tomorrow at 08:00, although its point carries the trip's latest
    // date, the day after tomorrow at 11:00. The two levels are worked out separately.
    EXPECT_EQ(nf.valor("EstimativaInicio"), naData(1, 8, 0))
        << "the point's latest delivery date (the order without one counts its exit date)";

    const No& itens = *nf.filho("Itens");
    // Fatal on a mismatch, because the lines below index both items.
    ASSERT_EQ(itens.filhos.size(), 2);
    const No& lote = itens.filhos[0];
    EXPECT_EQ(lote.nome, "Item");
    EXPECT_EQ(lote.nomes(), (QStringList{"Sequencia", "Codigo", "Descricao", "Unidade", "Quantidade", "ValorUnitario",
                                         "PesoUnitario", "PesoTotalBruto", "PesoTotalLiquido", "PesoLiquidoUnitario",
                                         "CubagemUnitaria", "Lote", "ValidoAte", "FabricadoEm", "DiasValidade"}));
    EXPECT_EQ(lote.valor("Sequencia"), "1");
    EXPECT_EQ(lote.valor("Unidade"), "Quilograma");
    EXPECT_EQ(lote.valor("ValorUnitario"), "1.9576");
    EXPECT_EQ(lote.valor("PesoTotalBruto"), "611") << "batch weights 600 plus their tare 11";
    EXPECT_EQ(lote.valor("PesoTotalLiquido"), "600");
    EXPECT_EQ(lote.valor("DiasValidade"), "41") << "whole days to the earliest expiry, truncated";
    // Made three days ago at midnight, written as UTC like the other dates.
    EXPECT_EQ(lote.valor("FabricadoEm"), naData(-3, 0, 0));
    const No& bruto = itens.filhos[1];
    EXPECT_EQ(bruto.valor("Sequencia"), "2");
    EXPECT_EQ(bruto.valor("PesoTotalBruto"), "10.55") << "shipped by gross weight";
    EXPECT_EQ(bruto.valor("Unidade"), "Quilograma") << "the product's unit where the line has none";
    EXPECT_TRUE(bruto.filho("ValidoAte")->nil);
    // The second invoice still sends an item when nothing matches its product; only the weights
    // and the days fall to zero.
    const No& semItem = ponto.filho("NotasFiscais")->filhos[1].filho("Itens")->filhos[0];
    EXPECT_EQ(semItem.valor("PesoTotalBruto"), "0") << "no item of the product in the invoice's order";
    EXPECT_EQ(semItem.valor("DiasValidade"), "0");
    // Here the invoice has no items at all, yet the Itens element is present and empty. Were it
    // absent, this chain would dereference null.
    EXPECT_TRUE(v.filho("Entregas")->filhos[1].filho("NotasFiscais")->filhos[0].filho("Itens")->filhos.isEmpty());

    // Amounts elsewhere format as before.
    EXPECT_EQ(QLocale().toString(1334.56, 'f', 2), "1.334,56");
    QLocale::setDefault(antes);
}

// Shipment 18601 is the master: the invoices come from its parts, but the trip's Identificador and
// the status written back are the master's own.
TEST_F(MonitoramentoSoap, ATransshipmentMasterSendsItsPartsInvoicesAndNoneOfItsOwn) {
    envia(18601);
    ASSERT_EQ(codigo, 77) << mensagem.toStdString();
    // Copied, not referenced, because operacao returns a temporary that ends with this statement.
    const No v = *operacao(servico.server().last().body).filho("Viagem");
    EXPECT_EQ(v.valor("Identificador"), "18601");
    // Both parts' invoices meet in one trip, each under its own delivery point.
    EXPECT_EQ(notasPorEntrega(v), (QStringList{"61585865000151:18602", "CD-ROO-02:18603"}));
    EXPECT_EQ(v.valor("Valor"), "1750.3");
    EXPECT_EQ(coluna("STATUS_MONITORAMENTO", 18601).toString(), "A");
}

TEST_F(MonitoramentoSoap, TheAnswerDecidesTheShipmentsStatusAndTheCopiesKeepNoPassword) {
    // The parameters' and the header's reads, then the server's clock and the
    // write-back, fail in turn.
    session->begin();
    // A trial send inside a transaction measures how many fault points one send passes; the
    // difference leaves out those counted before it.
    const quint64 antes = session->faultPoints();
    envia();
    const int pontos = int(session->faultPoints() - antes);
    // Undoes the trial's write-back, so the fault runs start from the shipment as the demo has it.
    session->rollback();
    karvo_test::FaultHarness h(*session, {"KARVO_VEN.ROMANEIO"});
    // Picks both ends of the send. With 10 points these are 1, 2, 9 and 10, since n + 1 >= 10
    // starts at 9; the queries in between are skipped.
    h.sample = [&](int n) { return n <= 2 || n + 1 >= pontos; };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (!r.failed) {
            EXPECT_EQ(coluna("STATUS_MONITORAMENTO").toString(), "A");
            EXPECT_EQ(coluna("PROTOCOLO_ENVIO_MONI").toLongLong(), 77);
            EXPECT_EQ(coluna("USUARIO_ENVIO_MONITORAMENTO").toString(), session->user());
            // TRUNC drops the time of day on both sides, so the check holds for any moment of the
            // database's current day.
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 18604 "
                            "AND TRUNC(DATA_ENVIO_MONITORAMENTO) = TRUNC(SYSDATE)"),
                      1);
        } else {
            // The parameter query's own error is the caller's; any later one is told.
            EXPECT_TRUE(r.error.startsWith("Falha no envio do XML. Erro: ") || r.error.contains("falha injetada"))
                << r.error.toStdString();
        }
    };
    h.run([&] {
        // The route tells most failures through the message and does not throw. The step below
        // turns such a message into an exception, so that the harness counts the run as failed.
        envia();
        // A failure after the answer keeps the answer's Id and tells the reason.
        if (mensagem.startsWith("Falha")) {
            // The Id 77 remains when the peer had already answered and a later step failed; -1
            // stands for a failure before that.
            EXPECT_TRUE(codigo == 77 || codigo == -1) << codigo;
            throw std::runtime_error(mensagem.toStdString());
        }
    });
    // If the sample hit no fault point, every check above would pass without having tested a
    // failure.
    EXPECT_GT(h.failures(), 0);

    // The copies as stored: the request without the password, the answer nested.
    envia();
    ASSERT_EQ(codigo, 77) << mensagem.toStdString();
    const No pedido = documento(coluna("XML_ENVIO_MONITORAMENTO").toString().toUtf8());
    EXPECT_EQ(pedido.nome, "Envelope");
    ASSERT_NE(pedido.filho("Body"), nullptr);
    const No& op = pedido.filho("Body")->filhos.first();
    EXPECT_EQ(op.nome, "ImportarViagem");
    EXPECT_EQ(op.valor("Login"), "frigorifico");
    EXPECT_EQ(op.valor("Senha"), "");
    // Searching the whole text also catches a password that stands anywhere other than in the
    // Senha element.
    EXPECT_FALSE(coluna("XML_ENVIO_MONITORAMENTO").toString().contains(servico.senha));
    EXPECT_TRUE(coluna("XML_ENVIO_MONITORAMENTO").toString().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const No& copia = *op.filho("Viagem");
    // The stored copy has its own spelling: "False" where the wire has "false", and a date with a
    // blank and no zone where the wire has T, milliseconds and Z.
    EXPECT_EQ(copia.valor("PossuiOrdemEspecial"), "False");
    EXPECT_EQ(copia.valor("NumeroOrdemCarregamento"), "");
    EXPECT_EQ(copia.valor("EstimativaInicio"), QDate::currentDate().addDays(2).toString("yyyy-MM-dd") + " 11:00:00");
    EXPECT_EQ(copia.filho("Entregas")->filhos[0].filho("NotasFiscais")->filhos[0].filho("Itens")->filhos.size(), 2);
    const No resposta = documento(coluna("XML_RETORNO_MONITORAMENTO").toString().toUtf8());
    ASSERT_NE(resposta.filho("Body"), nullptr);
    const No& r1 = resposta.filho("Body")->filhos.first();
    EXPECT_EQ(r1.nome, "ImportarViagemResponse");
    // The answer is stored as an element inside another of the same name, so a reader of the
    // column has to descend twice to reach Id.
    ASSERT_EQ(r1.filhos.size(), 1);
    EXPECT_EQ(r1.filhos[0].nome, "ImportarViagemResponse");
    EXPECT_EQ(r1.filhos[0].nomes(), (QStringList{"Id", "Mensagem", "Identificador"}));
    EXPECT_EQ(r1.filhos[0].valor("Id"), "77");

    // An Id of 0: pending again, with date, user and protocol emptied.
    servico.id = 0;
    servico.mensagem = "Placa sem cadastro";
    envia();
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(mensagem, "0 - Placa sem cadastro");
    EXPECT_EQ(coluna("STATUS_MONITORAMENTO").toString(), "P");
    EXPECT_TRUE(coluna("DATA_ENVIO_MONITORAMENTO").isNull());
    EXPECT_TRUE(coluna("USUARIO_ENVIO_MONITORAMENTO").isNull());
    EXPECT_TRUE(coluna("PROTOCOLO_ENVIO_MONI").isNull());
    // A refusal is still an answer, so its copy is stored, unlike the failures of the next test.
    EXPECT_TRUE(coluna("XML_RETORNO_MONITORAMENTO").toString().contains("Placa sem cadastro"));
}

TEST_F(MonitoramentoSoap, EveryFailureOfThePeerIsToldAndNothingIsWritten) {
    // A known starting state: a status of P after each case then means that the failed send did
    // not touch the row.
    exec(
        "UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P', PROTOCOLO_ENVIO_MONI = NULL "
        "WHERE SEQUENCIAL_ROMANEIO = 18604");
    using M = fakes::MonitoramentoSoap::Modo;
    const struct {
        const char* caso;
        M modo;
        const char* motivo;
    } casos[] = {
        {"fault", M::Falha, "Viagem inexistente"},
        {"not XML", M::NaoXml, "não é um envelope SOAP"},
        {"no Retorno", M::SemRetorno, "Retorno"},
        {"empty", M::Vazio, ""},
        {"slow", M::Lento, ""},
    };
    // Each case changes only the peer's mode; the row is not reset in between, because no case may
    // write to it.
    for (const auto& c : casos) {
        servico.modo = c.modo;
        envia();
        EXPECT_EQ(codigo, -1) << c.caso;
        EXPECT_TRUE(mensagem.startsWith("Falha no envio do XML. Erro: ")) << c.caso << ": " << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.motivo))) << c.caso << ": " << mensagem.toStdString();
        EXPECT_EQ(coluna("STATUS_MONITORAMENTO").toString(), "P") << c.caso;
        // The request had been built by then, but without a usable answer even its copy stays out
        // of the row.
        EXPECT_TRUE(coluna("XML_ENVIO_MONITORAMENTO").isNull()) << c.caso;
    }

    // A wrong password is refused by the peer.
    servico.modo = M::Retorno;
    // Changes the peer's side alone; the database still holds the password that SetUp encrypted.
    servico.senha = "outra";
    envia();
    EXPECT_EQ(codigo, -1);
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8("Login ou senha inválidos"))) << mensagem.toStdString();

    // Refused: nobody listens at the address.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    // Has to be read before close, since a server that no longer listens reports port 0. The
    // system picked the port, so it was free a moment ago.
    const quint16 porta = fechado.serverPort();
    fechado.close();
    exec("UPDATE KARVO_VEN.PARAMETROS SET WEB_SERVICE_URL = :U WHERE CODIGO_EMPRESA = 1860",
         {{"U", QString("http://127.0.0.1:%1/sivirafull/Service.asmx").arg(porta)}});
    envia();
    EXPECT_EQ(codigo, -1);
    EXPECT_TRUE(mensagem.startsWith("Falha no envio do XML. Erro: ")) << mensagem.toStdString();
    EXPECT_TRUE(coluna("XML_ENVIO_MONITORAMENTO").isNull());
}

TEST_F(MonitoramentoSoap, TheGateTellsWhatIsMissingAndSendsNothing) {
    const struct {
        const char* ajuste;
        const char* mensagem;
    } casos[] = {
        {"UTILIZA_MONITORAMENTO_VIAGEM = 0", ""},
        {"LAYOUT_INTEGRACAO = 'T'", ""},
        {"WEB_SERVICE_URL = NULL", "URL do webservice não está parametrizado!"},
        {"WEB_SERVICE_USUARIO = NULL", "O Usuário do webservice não está parametrizado!"},
        {"WEB_SERVICE_SENHA = NULL", "A Senha do webservice não está parametrizado!"},
    };
    for (const auto& c : casos) {
        // Each case breaks one parameter inside a transaction. The rollback restores it, so the
        // next case does not fail for the reason of the one before.
        session->begin();
        exec(QString("UPDATE KARVO_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = 1860").arg(c.ajuste));
        envia();
        EXPECT_EQ(codigo, -1) << c.ajuste;
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.ajuste;
        // The cancel passes the same gate and must report the same message as the send.
        cancela();
        EXPECT_EQ(codigo, -1) << c.ajuste;
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.ajuste;
        session->rollback();
    }
    // Checked once after the loop, so it covers both calls of all five cases.
    EXPECT_TRUE(servico.server().requests().isEmpty());
    EXPECT_EQ(coluna("STATUS_MONITORAMENTO").toString(), "P");
}

TEST_F(MonitoramentoSoap, TheCancelSendsTheUnitAndTheAnomalyCodeAndMarksTheShipment) {
    envia();
    ASSERT_EQ(codigo, 77);
    // Taken before the cancel, to show below that cancelling leaves the copy of the sent trip as
    // it was.
    const QString copia = coluna("XML_ENVIO_MONITORAMENTO").toString();

    cancela();
    ASSERT_EQ(codigo, 77) << mensagem.toStdString();
    EXPECT_EQ(mensagem, "77 - Viagem importada");
    const No op = operacao(servico.server().last().body);
    EXPECT_EQ(op.nome, "CancelarViagem");
    EXPECT_EQ(op.nomes(), (QStringList{"Login", "Senha", "IdViagem", "Identificador", "Cnpj", "Anomalia"}));
    EXPECT_EQ(op.valor("IdViagem"), "77");
    EXPECT_EQ(op.valor("Identificador"), "18604");
    EXPECT_EQ(op.valor("Cnpj"), "11222333000424");
    EXPECT_EQ(op.valor("Anomalia"), "CANC-NF");
    EXPECT_EQ(coluna("STATUS_MONITORAMENTO").toString(), "C");
    EXPECT_EQ(coluna("USUARIO_CANCELAMENTO_MONI").toString(), session->user());
    EXPECT_FALSE(coluna("DATA_CANCELAMENTO_MONI").isNull());
    EXPECT_EQ(coluna("PROTOCOLO_ENVIO_MONI").toLongLong(), 77) << "the protocol and the copies stay";
    EXPECT_EQ(coluna("XML_ENVIO_MONITORAMENTO").toString(), copia);
    // The cancel's answer reaches the caller through xmlRetorno.
    EXPECT_EQ(documento(xmlRetorno.toUtf8()).filho("Body")->filhos.first().nome, "CancelarViagemResponse");

    // Refused: status, cancel date and user emptied; an empty protocol sends 0.
    servico.id = 0;
    cancela(0);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(operacao(servico.server().last().body).valor("IdViagem"), "0");
    // A refused cancel empties the status, whereas a refused send sets it back to P.
    EXPECT_TRUE(coluna("STATUS_MONITORAMENTO").isNull());
    EXPECT_TRUE(coluna("DATA_CANCELAMENTO_MONI").isNull());
    EXPECT_TRUE(coluna("USUARIO_CANCELAMENTO_MONI").isNull());

    servico.modo = fakes::MonitoramentoSoap::Modo::Falha;
    // A fault on the cancel is reported with the same opening words as one on the send.
    cancela();
    EXPECT_EQ(codigo, -1);
    EXPECT_TRUE(mensagem.startsWith("Falha no envio do XML. Erro: ")) << mensagem.toStdString();
}

TEST_F(MonitoramentoSoap, AShipmentWithoutItsHeaderRowsIsATripWithNothingFilled) {
    // Without its sales region the shipment yields no header, and MontaViagem returns a trip in
    // which these fields were never marked as set, not one with default values.
    exec("UPDATE KARVO_VEN.ROMANEIO SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE SEQUENCIAL_ROMANEIO = 18604");
    const integracao::ravex::Objeto vazia = MontaViagem(*session, 18604);
    EXPECT_FALSE(vazia.definido("Identificador"));
    EXPECT_FALSE(vazia.definido("Entregas"));

    // A header but no issued invoice: no points, a value of 0.0 and zero dates.
    exec("UPDATE KARVO_VEN.ROMANEIO SET SEQUENCIAL_REGIAO_VENDA = 18601 WHERE SEQUENCIAL_ROMANEIO = 18604");
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 18604");
    const integracao::ravex::Objeto semPontos = MontaViagem(*session, 18604);
    // The list is defined and empty here, whereas above it was not defined at all.
    EXPECT_TRUE(semPontos.listaDefinida("Entregas")->isEmpty());
    EXPECT_EQ(semPontos.valor("Valor").toString(), "0.0");
    // 30 December 1899 is day zero of the OLE date count, so a maximum taken over no invoices
    // shows as this date.
    EXPECT_EQ(semPontos.valor("EstimativaInicio").toDateTime().date(), QDate(1899, 12, 30));
}

TEST_F(MonitoramentoSoap, TheStartUpRegistersTheRouteAsTheConsolesClient) {
    // The registration is process-wide. Clearing it first proves that the client found below was
    // put there by instala.
    integracao::registraClienteMonitoramentoSoap(nullptr);
    instala();
    integracao::ClienteMonitoramentoSoap* cliente = integracao::clienteMonitoramentoSoap();
    ASSERT_NE(cliente, nullptr);
    QString e, r, m;
    int c = 0;
    // The false switches the write-back off: the trip is sent and answered with 77, while the row
    // stays pending.
    cliente->EnviaViagemMonitoramento(*session, e, r, c, m, false, 18604, 1860);
    EXPECT_EQ(c, 77);
    EXPECT_EQ(coluna("STATUS_MONITORAMENTO").toString(), "P") << "without writing";
    // Leaves no client behind for the tests that follow in the same process.
    integracao::registraClienteMonitoramentoSoap(nullptr);
}

}  // namespace
