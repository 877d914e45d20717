// The NF-e batch on three demo notes over a scripted component: the receipt
// answers as a table (authorised in another order, still processing, denied
// and rejected, malformed, empty, unknown key), a send that fails, a check
// failing mid-batch, the mixed selection, the contingency registrations.
#include "edoc/nfe/component/transmissao_nfe.h"

#include "tests/support/demo_fixture.h"

#include <data/query.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace {

using namespace edoc::nfe;

// The index ties the data together: key i belongs to note 82002 + i with document number 8202 + i.
// SetUp, reinicia and nota all count on this.
const QString kChave[3] = {
    QStringLiteral("51261244555666000181550010000082021000082021"),
    QStringLiteral("51261244555666000181550010000082031000082032"),
    QStringLiteral("51261244555666000181550010000082041000082043"),
};

// Plays the component without any network. It returns the answers a test has put in its fields and
// notes each call in chamadas, so tests can check what was called, in which order, and what was
// never reached.
class Componente : public ComponenteNFe {
public:
    QString pasta;
    // Status 103 with a receipt number is what lets the batch go on to ask for the receipt. The
    // fixture restores this answer between cases.
    static inline const QString kLoteRecebido = QStringLiteral(
        "<retEnviNFe><cStat>103</cStat><xMotivo>Lote recebido</xMotivo>"
        "<infRec><nRec>510000000000077</nRec></infRec></retEnviNFe>");
    QString respostaEnvio = kLoteRecebido;
    QString respostaRecibo;
    bool envioRecusado = false;
    // Keys for which EnviarNF leaves an XML file behind. A key missing here stands for a note
    // whose document was not written.
    QStringList chavesComXml;
    QString tx2Recebido, versao, xmlEnviado;
    QStringList chamadas;

    QString ConverterLoteParaXml(const QString& tx2, const QString& v) override {
        chamadas << "converter";
        tx2Recebido = tx2;
        versao = v;
        return QStringLiteral("<enviNFe/>");
    }
    QString AssinarNota(const QString& xml) override {
        chamadas << "assinar";
        return xml;
    }
    QString EnviarNF(const QString& lote, const QString& xml) override {
        // The call and its XML are recorded before the refusal is thrown, so a failed send still
        // shows up in chamadas.
        chamadas << "enviar " + lote;
        xmlEnviado = xml;
        if (envioRecusado) throw std::runtime_error("Serviço NfeAutorizacao (https://127.0.0.1:1/ws): conexão recusada");
        for (const QString& c : chavesComXml) {
            // The batch finds the document by this name, the key followed by "-nfe.xml", in the
            // folder given by DiretorioXmlDestinatario, and its content ends up in ARQUIVO_NFE.
            QFile f(QDir(pasta).filePath(c + "-nfe.xml"));
            f.open(QIODevice::WriteOnly);
            f.write(QStringLiteral("<nfeProc><chNFe>%1</chNFe></nfeProc>").arg(c).toUtf8());
        }
        return respostaEnvio;
    }
    QString ConsultarRecibo(const QString& recibo) override {
        chamadas << "recibo " + recibo;
        return respostaRecibo;
    }
    QString DiretorioXmlDestinatario() const override { return pasta; }
};

// Builds one note's protocol. The first arg call fills the key and number, the second puts the
// status in both places marked %3, so status 539 also gives the reason "Motivo 539".
QString protocolo(const QString& chave, int cStat, const QString& nProt) {
    return QStringLiteral("<protNFe><infProt><chNFe>%1</chNFe><dhRecbto>2026-12-28T09:10:11-04:00</dhRecbto>"
                          "<nProt>%2</nProt><cStat>%3</cStat><xMotivo>Motivo %3</xMotivo></infProt></protNFe>")
        .arg(chave, nProt)
        .arg(cStat);
}

// Wraps protocols in a receipt answer. The status here is the lot's and independent of those
// inside: a lot with 104 can hold notes with 100, 110 and 539.
QString recibo(const QString& cStat, const QStringList& protocolos) {
    return "<retConsReciNFe><nRec>510000000000077</nRec><cStat>" + cStat + "</cStat><xMotivo>Lote " + cStat +
           "</xMotivo>" + protocolos.join(QString()) + "</retConsReciNFe>";
}

class Transmissao : public karvo_test::DemoTest {
protected:
    // The folder has to be set and created before reinicia runs, because that clears the files in
    // it. The base fixture comes first, as it provides the directory and the session.
    void SetUp() override {
        DemoTest::SetUp();
        componente.pasta = dir.file("xml");
        QDir().mkpath(componente.pasta);
        reinicia();
        for (int i = 0; i < 3; ++i) {
            NotaSelecionada n;
            n.id_nota_fiscal = 82002 + i;
            n.numero_documento = QString::number(8202 + i);
            n.chave_acesso = kChave[i];
            selecao.push_back(n);
        }
        console.log = [this](const QString& t, CorLog c) { logs << (c == CorLog::Vermelho ? "!" + t : t); };
        console.montarTX2 = [this](double id) {
            // Lets a test fail the building of one chosen note. The default of -1 matches none of
            // the ids.
            if (id == falhaTX2) throw std::runtime_error("Atenção! A Chave de acesso não foi gerada corretamente!");
            return QStringList{"INCLUIR", QStringLiteral("ID_A03=NFe%1").arg(id), "SALVAR"};
        };
        console.modoAtual = [] { return FormaEmissao{1, QStringLiteral("NORMAL")}; };
        // Keeps just the situation of each registered return, which is enough to check how many
        // there were and in what order.
        console.registrarRetorno = [this](const TRetornoManager& r, const QString&) { registrados << r.situacao; };
    }
    // The three notes in typing again, nothing received, no file left.
    void reinicia() {
        for (int i = 0; i < 3; ++i)
            exec("UPDATE KARVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO_NFE = :c, SITUACAO = 'D', TRANSP_NOME = NULL, "
                 "NUMERO_RECIBO = NULL, NUMERO_PROTOCOLO = NULL, DATA_AUTORIZACAO = NULL, ARQUIVO_NFE = NULL "
                 "WHERE ID_NOTA_FISCAL = :id",
                 {{"c", kChave[i]}, {"id", 82002 + i}});
        // The source note of the second note. Starting it from "G" makes the change to "R" visible
        // when the authority denies that note.
        exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 82003");
        for (const QString& f : QDir(componente.pasta).entryList(QDir::Files)) QFile::remove(componente.pasta + "/" + f);
        componente.chamadas.clear();
        componente.envioRecusado = false;
        componente.respostaEnvio = Componente::kLoteRecebido;
        logs.clear();
        registrados.clear();
    }
    struct Nota {
        QString situacao, recibo, protocolo, autorizacao, xml, usuario;
    };
    // Reads back note i, counted from 0. The authorisation date is formatted in SQL so that it can
    // be compared as text, and empty columns come out as empty strings.
    Nota nota(int i) {
        auto q = session->prepare(
            "SELECT SITUACAO, NUMERO_RECIBO, NUMERO_PROTOCOLO, TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS'), "
            "ARQUIVO_NFE, USUARIO_TRANSMISSAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id");
        q->bind("id", 82002 + i);
        q->execute();
        EXPECT_TRUE(q->next());
        return {q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                q->value(3).toString(), q->value(4).toString(), q->value(5).toString()};
    }
    // The three situations as one word in the order of the notes: "AGD" means first authorised,
    // second denied, third back in typing.
    QString situacoes() { return nota(0).situacao + nota(1).situacao + nota(2).situacao; }
    TransmissaoNFe transmissao() { return TransmissaoNFe(*session, componente, console); }

    Componente componente;
    ConsoleNFe console;
    std::vector<NotaSelecionada> selecao;
    QStringList logs, registrados;
    double falhaTX2 = -1;
};

// Sends the same three notes against different receipt answers. Protocols are matched by key and
// not by position, a foreign key changes nothing, and a note that gets no protocol stays in "P".
// So a receipt naming only the second note gives "PAP".
TEST_F(Transmissao, RetornosDoRecibo) {
    struct Caso {
        const char* nome;
        QString recibo;
        QString situacoes;
        QString situacaoSaida;  // the source note of the second note
    } casos[] = {
        {"104, três autorizadas em outra ordem",
         recibo("104", {protocolo(kChave[2], 100, "3"), protocolo(kChave[0], 100, "1"), protocolo(kChave[1], 100, "2")}),
         "AAA", ""},
        {"105, lote em processamento", recibo("105", {}), "PPP", ""},
        {"110 e rejeição por nota", recibo("104", {protocolo(kChave[0], 100, "1"), protocolo(kChave[1], 110, "2"),
                                                   protocolo(kChave[2], 539, "")}),
         "AGD", "R"},
        {"chave de nota alheia é ignorada",
         recibo("104", {protocolo("51261244555666000181550010000099991000099990", 100, "9"),
                        protocolo(kChave[1], 100, "2")}),
         "PAP", ""},
        {"recibo malformado", "<retConsReciNFe><cStat>104", "PPP", ""},
        {"recibo vazio", "", "PPP", ""},
    };
    for (const Caso& c : casos) {
        reinicia();
        componente.respostaRecibo = c.recibo;
        // The second note is left without a file on purpose, to show that its ARQUIVO_NFE stays
        // empty while the first note gets its own document.
        componente.chavesComXml = {kChave[0], kChave[2]};
        transmissao().enviarLoteNFe(selecao, false);
        EXPECT_EQ(situacoes(), c.situacoes) << c.nome;
        // The receipt number must be stored even when the receipt's answer is unreadable or empty;
        // without it the notes could not be asked about later.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(nota(i).recibo, "510000000000077") << c.nome;
        EXPECT_EQ(nota(0).xml, "<nfeProc><chNFe>" + kChave[0] + "</chNFe></nfeProc>") << c.nome;
        EXPECT_EQ(nota(1).xml, "") << c.nome;
        if (!c.situacaoSaida.isEmpty()) {
            EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 82003").toString(),
                      c.situacaoSaida)
                << c.nome;
        }
        EXPECT_EQ(componente.versao, "pl_009");
        // The whole sequence, each step once: a receipt still in processing is not asked for again
        // within the same send.
        EXPECT_EQ(componente.chamadas,
                  (QStringList{"converter", "assinar", "enviar 1", "recibo 510000000000077"}));
        // Each failure has its own line, never a blank one.
        EXPECT_FALSE(logs.contains("")) << c.nome << "\n" << logs.join("\n").toStdString();
        // The prefix matches the malformed case alone, since recibo() puts nRec ahead of cStat.
        // That answer and the empty one must each give exactly one red line naming the receipt.
        if (c.recibo.isEmpty() || c.recibo.startsWith("<retConsReciNFe><cStat>104")) {
            EXPECT_EQ(logs.filter(QRegularExpression("^!A consulta do recibo 510000000000077 ")).size(), 1)
                << c.nome << "\n" << logs.join("\n").toStdString();
        }
        if (c.recibo.isEmpty()) {
            EXPECT_FALSE(logs.filter("resposta vazia").isEmpty()) << logs.join("\n").toStdString();
        }
    }
}

TEST_F(Transmissao, AutorizadaGuardaProtocoloEData) {
    // The second note's protocol comes first and the third's last. A mix-up by position would show
    // in the second note's number, and the order also decides which note the returned value
    // describes.
    componente.respostaRecibo =
        recibo("104", {protocolo(kChave[1], 100, "151260000000002"), protocolo(kChave[0], 100, "151260000000001"),
                       protocolo(kChave[2], 100, "151260000000003")});
    const TRetornoManager r = transmissao().enviarLoteNFe(selecao, false);
    const Nota n = nota(1);
    EXPECT_EQ(n.protocolo, "151260000000002");
    // The protocol says 09:10:11-04:00 and the same clock time is stored: the offset is dropped,
    // not converted.
    EXPECT_EQ(n.autorizacao, "28/12/2026 09:10:11");
    EXPECT_FALSE(n.usuario.isEmpty());
    EXPECT_EQ(registrados, (QStringList{"A", "A", "A"}));
    EXPECT_EQ(r.chaveAcesso, kChave[2]);  // the last protocol applied
    // The number of the last note applied, 8204, padded with zeros to nine digits.
    EXPECT_EQ(r.numero_documento, "000008204");
    // One block for each note within a single text, with CR LF line ends; the lot is converted
    // once and not note by note.
    EXPECT_EQ(componente.tx2Recebido.count("INCLUIR\r\n"), 3);
    EXPECT_TRUE(logs.contains("NFe 8203 adicionado ao lote."));
}

// Shows how far the notes get when a step fails. A note goes to "P" before its text is built, so
// failures afterwards leave it there, while the notes not yet reached keep "D".
TEST_F(Transmissao, FalhasDeixamAsNotasEmProcessamento) {
    struct Caso {
        const char* nome;
        bool recusa;
        QString resposta;
    } casos[] = {
        {"envio recusado", true, {}},
        {"resposta que não é XML", false, "<html>502 Bad Gateway"},
    };
    for (const Caso& c : casos) {
        reinicia();
        componente.envioRecusado = c.recusa;
        // A refused send never gets as far as an answer, so only the other case puts one in.
        if (!c.recusa) componente.respostaEnvio = c.resposta;
        EXPECT_THROW(transmissao().enviarLoteNFe(selecao, false), ErroTransmissao) << c.nome;
        EXPECT_EQ(situacoes(), "PPP") << c.nome;
        EXPECT_EQ(nota(0).recibo, "") << c.nome;
    }
    reinicia();

    // A check failing on the second note: the first two stay in processing.
    falhaTX2 = 82003;
    try {
        transmissao().enviarLoteNFe(selecao, false);
        FAIL();
    } catch (const ErroTransmissao& e) {
        // The callback threw a runtime_error; the caller receives it as ErroTransmissao with the
        // text unchanged.
        EXPECT_EQ(e.mensagem(), "Atenção! A Chave de acesso não foi gerada corretamente!");
    }
    EXPECT_EQ(situacoes(), "PPD");
    EXPECT_TRUE(componente.chamadas.isEmpty());

    // The carrier rule refuses the first note: only it left typing.
    reinicia();
    // Has to be switched off here because reinicia leaves it set, and the carrier check would
    // otherwise not be the only failure in play.
    falhaTX2 = -1;
    // A named carrier from a state of the country without a CNPJ is what the rule refuses. It
    // happens on the first note, so the others stay in typing: "PDD".
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET TRANSP_NOME = 'Rodo Sul', TRANSP_CNPJ = NULL, TRANSP_UF = 'MT' "
         "WHERE ID_NOTA_FISCAL = 82002");
    try {
        transmissao().enviarLoteNFe(selecao, false);
        FAIL();
    } catch (const ErroTransmissao& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Problemas na Validação\r")) << e.what();
        EXPECT_TRUE(e.mensagem().contains("Rodo Sul")) << e.what();
    }
    EXPECT_EQ(situacoes(), "PDD");
    // A foreign carrier has no CNPJ to give.
    reinicia();
    // Sets only the name and the state: reinicia clears the name but not the CNPJ, which is still
    // NULL from the update above. With "EX" that is accepted and the lot goes out.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET TRANSP_NOME = 'Rodo Sul', TRANSP_UF = 'EX' WHERE ID_NOTA_FISCAL = 82002");
    componente.respostaRecibo = recibo("105", {});
    transmissao().enviarLoteNFe(selecao, false);
    EXPECT_EQ(situacoes(), "PPP");
}

TEST_F(Transmissao, SelecaoMistaRecusadaAntesDeEscrever) {
    // One note of another document type among the three is enough to make the selection mixed.
    selecao[1].tipo_documento = 0;
    EXPECT_THROW(transmissao().enviarLoteNFe(selecao, true), ErroSelecao);
    // The refusal comes before the first write, unlike the failures in the test above, which leave
    // notes in "P".
    EXPECT_EQ(situacoes(), "DDD");
    EXPECT_TRUE(componente.chamadas.isEmpty());
    // Outside the purchase-order tab the same selection goes.
    componente.respostaRecibo = recibo("105", {});
    transmissao().enviarLoteNFe(selecao, false);
    EXPECT_EQ(situacoes(), "PPP");
}

// Gives one return at a time to processarRetornoManager and checks how mode, status and text
// together decide the result. The two FS-DA rows share status 999 and differ in their text only,
// yet one stays in "P" and the other goes back to "D".
TEST_F(Transmissao, RegistroEmContingencia) {
    struct Caso {
        const char* modo;
        QString cStat, motivo;
        QString situacao, codigo, descricao;
    } casos[] = {
        {"FS-DA", "999", "Lote REGISTRADA 999", "P", "999", "NFe emitida em Contingência FS-DA"},
        {"FS-DA", "999", "Lote registrada", "D", "999", "Lote registrada"},
        {"CONTINGENCIA", "999", "registrada", "P", "999", "MDFe emitido em Contingência"},
        {"EPEC", "124", "EPEC 124 enviada", "P", "124", "NFe emitida em Contingência EPEC"},
        {"DPEC", "124", "DPEC 124 enviada", "D", "124", "DPEC 124 enviada"},
        {"NORMAL", "100", "Autorizado o uso", "A", "100", "Autorizado o uso"},
    };
    auto t = transmissao();
    for (const Caso& c : casos) {
        TRetornoManager sefaz;
        sefaz.chaveAcesso = kChave[0];
        // On the way in this field carries the authority's status code, such as "124"; in the
        // result the same field holds the situation letter.
        sefaz.situacao = c.cStat;
        sefaz.descricaoSituacao = c.motivo;
        TRetornoManager r;
        t.processarRetornoManager(82002, sefaz, c.modo, r);
        EXPECT_EQ(r.situacao, c.situacao) << c.modo << " " << c.motivo.toStdString();
        EXPECT_EQ(r.codigoRetorno, c.codigo) << c.modo;
        EXPECT_EQ(r.descricaoRetorno, c.descricao) << c.modo;
    }
    TRetornoManager sefaz;
    sefaz.chaveAcesso = kChave[0];
    // A status that is not a number cannot be judged and raises. The result is passed by
    // reference, so the key written before the failure is still there for the caller.
    sefaz.situacao = "x";
    TRetornoManager r;
    EXPECT_THROW(t.processarRetornoManager(82002, sefaz, "NORMAL", r), ErroTransmissao);
    EXPECT_EQ(r.chaveAcesso, kChave[0]);  // handed back as far as it got
}

}  // namespace

namespace {

TEST_F(Transmissao, LoteEpecDasNotasGuardadasAPartirDaLinhaAtual) {
    // Gives each note a short text of its own, so that the XML sent shows exactly which rows were
    // taken and in what order.
    for (int i = 0; i < 3; ++i)
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :x, SITUACAO = 'P' WHERE ID_NOTA_FISCAL = :id",
             {{"x", QStringLiteral("<NFe>%1</NFe>").arg(i)}, {"id", 82002 + i}});
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().setText("SELECT ID_NOTA_FISCAL, CHAVE_ACESSO_NFE CHAVE_ACESSO, ARQUIVO_NFE FROM KARVO_NFE.NOTA_FISCAL "
                    "WHERE ID_NOTA_FISCAL BETWEEN 82002 AND 82004 ORDER BY ID_NOTA_FISCAL");
    q.Open();
    // Open stands on the first row and this moves to the second. The send starts at the current
    // row, which is why note 82002 keeps "P" and gets no receipt number.
    q.Next();
    // From the second row: two notes, their protocols in the other order.
    componente.respostaRecibo =
        recibo("104", {protocolo(kChave[2], 100, "151260000000033"), protocolo(kChave[1], 100, "151260000000022")});
    transmissao().enviar_nfeEpec_completo(q);
    // The stored documents are joined with CR LF between them and none after the last.
    EXPECT_EQ(componente.xmlEnviado, "<NFe>1</NFe>\r\n<NFe>2</NFe>");
    EXPECT_EQ(situacoes(), "PAA");
    EXPECT_EQ(nota(1).protocolo, "151260000000022");
    EXPECT_EQ(nota(2).protocolo, "151260000000033");
    EXPECT_EQ(nota(2).recibo, "510000000000077");
    EXPECT_EQ(nota(0).recibo, "");
    EXPECT_EQ(registrados, (QStringList{"A", "A"}));
    EXPECT_EQ(logs, QStringList{"Processando retorno..."});

    // A lot not received ends after that line: nothing written.
    reinicia();
    componente.respostaEnvio = "<retEnviNFe><cStat>225</cStat><xMotivo>Falha no Schema</xMotivo></retEnviNFe>";
    // Reopening puts the query back on its first row and reads the notes as reinicia left them.
    q.Close();
    q.Open();
    transmissao().enviar_nfeEpec_completo(q);
    // The stored XML goes straight to the send, without converting or signing, and status 225
    // means there is no receipt to ask for.
    EXPECT_EQ(componente.chamadas, QStringList{"enviar 1"});
    EXPECT_EQ(logs, QStringList{"Processando retorno..."});
    EXPECT_EQ(situacoes(), "DDD");

    // A refused send raises; an empty query sends an empty lot.
    componente.envioRecusado = true;
    EXPECT_THROW(transmissao().enviar_nfeEpec_completo(q), ErroTransmissao);
    componente.envioRecusado = false;
    componente.respostaEnvio = Componente::kLoteRecebido;
    componente.respostaRecibo = recibo("104", {});
    while (!q.Eof()) q.Next();
    // With the query already at its end no row is collected, but the send still takes place, with
    // an empty text.
    transmissao().enviar_nfeEpec_completo(q);
    EXPECT_EQ(componente.xmlEnviado, "");
}

}  // namespace
