// Every CT-e and MDF-e document and event the components make from the
// demo, as sent, as stored and as the fake authority answers it, checked
// against the authorities' published schemas (../shared/xsd): the modal
// group by its modal's schema and an event's detail by its kind's, as the
// authority does; every signed one also verified.
#include "edoc/cte/records/registro_cte.h"
#include "edoc/cte/component/componente_cte.h"
#include "edoc/mdfe/records/registro_mdfe.h"
#include "edoc/mdfe/component/componente_mdfe.h"

#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/paths.h"

#include <dfe/assinatura.h>
#include <dfe/certificado.h>
#include <dfe/componentes.h>
#include <dfe/soap.h>
#include <data/data.h>
#include <dfe/xml.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

namespace {

// SetUp protects the generated certificate with this password and configura gives the same one to
// the components, so both must keep using this constant.
const QString kSenha = QStringLiteral("a1-dos-esquemas");

// Schemas are looked for in a folder beside the source tree, so `relativo` starts with the
// layout's folder, as in "cte-4.00/retCTe_v4.00.xsd".
QString xsd(const QString& relativo) {
    return karvo_test::sourcePath("/../shared/xsd/") + relativo;
}

// Sole owner of one parsed schema. It is kept behind a unique_ptr because a copy would free the
// same schema twice; a null schema, left by a failed parse, is harmless to xmlSchemaFree.
struct Esquema {
    xmlSchemaPtr schema = nullptr;
    ~Esquema() { xmlSchemaFree(schema); }
};

// Each schema file parsed once per program.
xmlSchemaPtr esquema(const QString& arquivo) {
    // A null entry means the file has not been tried yet. A failed parse still leaves an Esquema,
    // with a null schema inside, so the file is not parsed again and later callers get null too.
    // The pointer returned is borrowed from this map and must not be freed by the caller.
    static std::map<QString, std::unique_ptr<Esquema>> lidos;
    auto& e = lidos[arquivo];
    if (!e) {
        e = std::make_unique<Esquema>();
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(QFile::encodeName(arquivo).constData());
        e->schema = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
    }
    return e->schema;
}

// libxml2 calls this once for each validation error, with `ctx` being the list given at
// registration. The list stops at eight messages, a limit shared by the document and its group: if
// the document alone yields eight, the group's errors are not listed, but the result is still a
// failure.
void junta(void* ctx, const xmlError* erro) {
    auto* l = static_cast<QStringList*>(ctx);
    if (l->size() < 8) *l << QString::fromUtf8(erro->message).trimmed() + QStringLiteral(" (linha %1)").arg(erro->line);
}

// The first element named `nome` below (or at) `n`.
xmlNodePtr procura(xmlNodePtr n, const QString& nome) {
    // Depth first, in document order: the loop walks the siblings and the recursion goes into each
    // one's children before moving on. A match nested in the first sibling therefore wins over one
    // that is itself a later sibling. Text and comment nodes are skipped.
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (dfe::localName(n) == nome) return n;
        if (xmlNodePtr f = procura(n->children, nome)) return f;
    }
    return nullptr;
}

// The errors of the document against `arquivo`; with `grupo`, also those of
// that group's first child element against `arquivoGrupo`.
std::string errosEsquema(const QByteArray& xml, const QString& arquivo, const QString& grupo = {},
                         const QString& arquivoGrupo = {}) {
    // An empty result means valid, which is why the tests compare with "". Anything else is the
    // error text, which gtest then prints in the failure.
    QStringList erros;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network. Empty input gives
    // no document either, so a message or file that was not found is reported as malformed rather
    // than passing.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "documento.xml", "UTF-8", XML_PARSE_NONET);
    if (!doc) return "XML malformado";
    auto valida = [&](const QString& xsdArquivo, xmlNodePtr no) {
        xmlSchemaPtr s = esquema(xsdArquivo);
        if (!s) {
            // A schema that cannot be loaded counts as an error; otherwise the document would pass
            // without having been checked.
            erros << QStringLiteral("esquema ilegível: ") + xsdArquivo;
            return;
        }
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
        // The cast is there because libxml2 releases differ on whether the callback's error
        // parameter is const.
        xmlSchemaSetValidStructuredErrors(v, reinterpret_cast<xmlStructuredErrorFunc>(&junta), &erros);
        // With a node only that element and what is below it are validated, against a schema that
        // declares it as a root; without one the whole document is.
        const int r = no ? xmlSchemaValidateOneElement(v, no) : xmlSchemaValidateDoc(v, doc);
        // A nonzero result can come without any message, for instance on an internal error of the
        // validator, and must still leave the list non-empty.
        if (r != 0 && erros.isEmpty()) erros << QStringLiteral("inválido (%1)").arg(r);
        xmlSchemaFreeValidCtxt(v);
    };
    valida(arquivo, nullptr);
    if (!grupo.isEmpty()) {
        xmlNodePtr g = procura(xmlDocGetRootElement(doc), grupo);
        // The schema named in `arquivoGrupo` describes the group's content, not the group, so
        // validation starts at the first child element: for infModal, the modal's own element.
        xmlNodePtr filho = g ? dfe::firstElement(g) : nullptr;
        // A document without the group (a complement CT-e has no modal) has nothing more to check.
        if (g && !filho) erros << QStringLiteral("sem o grupo ") + grupo;
        if (filho) valida(arquivoGrupo, filho);
    }
    // `g` and `filho` point into this document, so it can be freed only after both validations.
    // The messages are already copied into `erros`.
    xmlFreeDoc(doc);
    return erros.join(QLatin1Char('\n')).toStdString();
}

// A file that cannot be opened and an empty one both give an empty array, so callers assert that
// the result is not empty before checking it.
QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The message of the request the fake took last on `servico`.
QByteArray ultimaMensagem(const fakes::SefazFalsa& sefaz, const QString& servico) {
    // Walks the log backwards because one service may have been called several times in a test and
    // only the latest call is wanted. Only the end of the path is compared, so the host part or a
    // prefix does not matter.
    for (auto it = sefaz.requests().rbegin(); it != sefaz.requests().rend(); ++it)
        if (it->path.endsWith(servico)) return dfe::resultadoSoap12(it->body);
    return {};
}

// The answer's result element.
QByteArray resultado(const QString& resposta) { return resposta.toUtf8(); }

// Gives each test its own fake authority, configuration, certificate and output folder, all set up
// before a component is made. The components are then pointed at them by configura.
class EsquemasCTeMDFe : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // The fake has to exist before the configuration is written, since it is the one that
        // writes it. The "MT" used there must stay equal to the UF set in configura.
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("dfe.ini"), "MT",
                          {"CTeRecepcaoSincV4", "CTeRecepcaoEventoV4", "CTeConsultaV4", "CTeStatusServicoV4",
                           "MDFeRecepcaoSinc", "MDFeRecepcaoEvento", "MDFeConsulta", "MDFeStatusServico"});
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        // This path is in the system's temporary folder, not in the test's own, so it is the same
        // for each test and each run.
        static const QString chave = QDir::temp().filePath(QStringLiteral("karvo-esquemas-tests.key"));
        // The validity runs from yesterday to forty days ahead of the real clock, so the
        // certificate is current whenever the tests run, although the documents carry fixed dates
        // in 2026. The number after the colon in the subject is the CNPJ that configura sets.
        dfe::criaPkcs12Autoassinado(dir.file("a1.pfx"), kSenha, "EMPRESA TESTE:11222333000181", agora.addDays(-1),
                                    agora.addDays(40), chave);
        // The tests name this folder as the component's output folder and read the stored
        // documents back from it.
        QDir().mkpath(dir.file("xml"));
    }
    // A template because the CT-e and MDF-e components are separate types that share these member
    // names. The fields are assigned after LoadConfig so that these values have the last word over
    // the file's.
    template <class Spd>
    void configura(Spd& spd) {
        spd.LoadConfig(dir.file("dfe.ini"));
        spd.UF = QStringLiteral("MT");
        spd.CNPJ = QStringLiteral("11222333000181");
        spd.CaminhoCertificado = dir.file("a1.pfx");
        spd.SenhaCertificado = kSenha;
    }
    std::unique_ptr<fakes::SefazFalsa> sefaz;
};

// A CT-e of the demo in the layout of its modal version.
struct CasoCTe {
    // Both strings are borrowed pointers, so whatever they point to must outlive the case. This
    // one only labels the failure trace.
    const char* nome;
    int id_cte;
    const char* versao;  // written to the row's modal version
};

// The complement and the substitute use the same row for both layouts, which works because the
// test rewrites the row's version before building each case.
const CasoCTe kCTes[] = {
    {"3.00 normal", 124001, "3.00"},      {"4.00 normal", 140001, "4.00"},
    {"3.00 complemento", 140002, "3.00"}, {"4.00 complemento", 140002, "4.00"},
    {"3.00 substituto", 140003, "3.00"},  {"4.00 substituto", 140003, "4.00"},
};

// Each case goes through the whole path: row to TX2 lines, to XML, signed, sent, stored, then
// consulted. A step uses the previous one's output, so the order is fixed.
TEST_F(EsquemasCTeMDFe, EveryCTeAsSentStoredAndAnsweredIsValidInItsLayoutAndSigned) {
    // The cases above, then every CT-e in typing of the demo in its own layout.
    std::vector<CasoCTe> casos(std::begin(kCTes), std::end(kCTes));
    // Owns the version texts that the added cases point into, so it must outlive the loop over
    // `casos`. It is filled completely in a first pass, before a pointer is taken, and not changed
    // afterwards.
    std::vector<QByteArray> versoes;
    {
        TQuery q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().setText(QStringLiteral("SELECT ID_CTE, VERSAO_MODAL FROM KARVO_FIS.CTE WHERE SITUACAO = 'D' "
                                       "AND VERSAO_MODAL IN ('3.00', '4.00') AND CHAVE_ACESSO IS NOT NULL ORDER BY ID_CTE"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) versoes.push_back(q.FieldByName("VERSAO_MODAL")->AsString().toLatin1());
        // Pairs the second pass with the texts of the first by position: row 0 takes versoes[0],
        // row 1 takes versoes[1]. Both passes therefore have to walk the same open result.
        int i = 0;
        for (q.First(); !q.Eof(); q.Next())
            casos.push_back({"em digitação", int(q.FieldByName("ID_CTE")->AsInteger()), versoes[std::size_t(i++)].constData()});
    }
    for (const CasoCTe& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.nome)).arg(c.id_cte).toStdString());
        // Needed for the rows read from the demo as well: an earlier case may have changed the
        // same row, and this puts back the version the query found before the loop began.
        exec("UPDATE KARVO_FIS.CTE SET VERSAO_MODAL = :v WHERE ID_CTE = :i", {{"v", c.versao}, {"i", c.id_cte}});
        const QString v = QString::fromLatin1(c.versao);
        // For "4.00" this gives "cte-4.00/", and the file names below end in "_v4.00.xsd", so
        // document, modal, answer and stored form are checked in one layout.
        const QString pasta = QStringLiteral("cte-") + v + QLatin1Char('/');
        edoc::cte::RegistroCTe registro;
        TCTe cte;
        cte.id_cte = c.id_cte;
        // Starts from the id alone and fills in the TX2 lines and the access key; the key is
        // needed later to find the stored file and to consult.
        registro.montarTX2CTe(cte);
        QString xml;
        try {
            // The converter expects one text, so the format line goes first and the lines are
            // joined by CRLF. A throw is recorded as a failure of this case and the loop goes on
            // to the next.
            xml = edoc::cte::converterTX2CTe(QStringLiteral("Formato=tx2\r\n") + cte.CTe.join("\r\n"));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        dfe::TspdCTe spd;
        configura(spd);
        spd.DiretorioXmlTomadorServico = dir.file("xml");
        const QByteArray assinado = spd.AssinarCTe(xml).toUtf8();
        EXPECT_TRUE(dfe::verificaAssinatura(assinado));
        EXPECT_EQ(errosEsquema(assinado, xsd(pasta + "cte_v" + v + ".xsd"), "infModal",
                               xsd(pasta + "cteModalRodoviario_v" + v + ".xsd")),
                  "");
        const QString resposta = spd.EnviarCTSincrono(QString::fromUtf8(assinado));
        EXPECT_EQ(errosEsquema(resultado(resposta), xsd(pasta + "retCTe_v" + v + ".xsd")), "");
        const QByteArray proc = le(dir.file("xml/") + cte.chave_acesso + "-cte.xml");
        // ASSERT leaves the test altogether, so the remaining cases are not run; the authority's
        // answer is printed to show why nothing was stored.
        ASSERT_FALSE(proc.isEmpty()) << resposta.toStdString();
        EXPECT_TRUE(dfe::verificaAssinatura(proc));
        EXPECT_EQ(errosEsquema(proc, xsd(pasta + "procCTe_v" + v + ".xsd")), "");
        // The consult of the authorised CT-e is a service of 4.00.
        EXPECT_EQ(errosEsquema(resultado(spd.ConsultarCT(cte.chave_acesso)), xsd("cte-4.00/retConsSitCTe_v4.00.xsd")), "");
    }
}

TEST_F(EsquemasCTeMDFe, TheCTeCancellationAndTheServiceStatusAnswersAreValid) {
    dfe::TspdCTe spd;
    configura(spd);
    EXPECT_EQ(errosEsquema(resultado(spd.StatusDoServico()), xsd("cte-4.00/retConsStatServCTe_v4.00.xsd")), "");
    dfe::TspdMDFe mdfe;
    configura(mdfe);
    EXPECT_EQ(errosEsquema(resultado(mdfe.StatusDoServicoMDFe()), xsd("mdfe-3.00/retConsStatServMDFe_v3.00.xsd")), "");
    // The key embeds the CNPJ 11222333000181, the same issuer that configura and the certificate
    // use.
    const QString chave = QStringLiteral("51261211222333000181570010000001031000001031");
    const QString resposta = spd.CancelarCTEvento(chave, QStringLiteral("151260000000031"),
                                                  QStringLiteral("Frete contratado em duplicidade"),
                                                  QStringLiteral("2026-12-28T10:15:00-04:00"), QStringLiteral("1"));
    // The call returns just the authority's answer, so the signed event that was sent has to be
    // taken from the fake's log.
    const QByteArray evento = ultimaMensagem(*sefaz, QStringLiteral("CTeRecepcaoEventoV4"));
    EXPECT_TRUE(dfe::verificaAssinatura(evento));
    EXPECT_EQ(errosEsquema(evento, xsd("cte-4.00/eventoCTe_v4.00.xsd"), "detEvento", xsd("cte-4.00/evCancCTe_v4.00.xsd")),
              "");
    EXPECT_EQ(errosEsquema(resultado(resposta), xsd("cte-4.00/retEventoCTe_v4.00.xsd")), "");
}

TEST_F(EsquemasCTeMDFe, EveryMDFeAndEachOfItsEventsIsValidAndSigned) {
    const double id = 194010;
    // Hands stored texts back unchanged, in place of a real decryption. The date is injected as
    // well, fixed at 28 December 2026, so the manifest does not change with the day of the run.
    auto decifra = [](const QString& s) { return s; };
    edoc::mdfe::MontadorTX2MDFe montador(*session, decifra, [] { return QDate(2026, 12, 28); });
    TMDFe mdfe;
    mdfe.id_mdfe = id;
    montador.montarTX2MDFe(mdfe, 1);
    // Accents are removed from the whole TX2 text before the conversion, unlike in the CT-e path
    // above, and so before anything is signed: changing the text afterwards would break the
    // signature.
    const QString xml = edoc::mdfe::converterTX2MDFe(edoc::mdfe::removerAcentos(
        QStringLiteral("Formato=tx2\r\n") + mdfe.MDFe.join("\r\n"), edoc::mdfe::caracteresRemoverAcentosPadrao()));
    dfe::TspdMDFe spd;
    configura(spd);
    spd.DiretorioXmlDestinatario = dir.file("xml");
    const QByteArray assinado = spd.AssinarMDFe(xml).toUtf8();
    EXPECT_TRUE(dfe::verificaAssinatura(assinado));
    EXPECT_EQ(errosEsquema(assinado, xsd("mdfe-3.00/mdfe_v3.00.xsd"), "infModal",
                           xsd("mdfe-3.00/mdfeModalRodoviario_v3.00.xsd")),
              "");
    const QString resposta = spd.EnviarMDFeSincrono(QString::fromUtf8(assinado));
    EXPECT_EQ(errosEsquema(resultado(resposta), xsd("mdfe-3.00/retMDFe_v3.00.xsd")), "");
    const QByteArray proc = le(dir.file("xml/") + mdfe.chave_acesso + "-mdfe.xml");
    ASSERT_FALSE(proc.isEmpty()) << resposta.toStdString();
    EXPECT_EQ(errosEsquema(proc, xsd("mdfe-3.00/procMDFe_v3.00.xsd")), "");
    EXPECT_EQ(errosEsquema(resultado(spd.ConsultarMDFe(mdfe.chave_acesso)), xsd("mdfe-3.00/retConsSitMDFe_v3.00.xsd")), "");

    const QString protocolo = QStringLiteral("951260000000010");
    // The calls are stored as lambdas, not made here, so that each is sent inside the loop, just
    // before its message is read. They capture by reference and must not outlive `spd`, `mdfe` and
    // `protocolo`.
    const struct {
        const char* nome;
        const char* detalhe;
        std::function<QString()> envia;
    } eventos[] = {
        {"encerramento", "evEncMDFe_v3.00.xsd",
         [&] {
             return spd.EncerrarMDFe(mdfe.chave_acesso, protocolo, "2026-12-28T18:00:00", "1", "2026-12-28", "51",
                                     "5103403", "-04:00", "");
         }},
        {"inclusão de condutor", "evIncCondutorMDFe_v3.00.xsd",
         [&] {
             return spd.IncluirCondutorMDFe(mdfe.chave_acesso, "2026-12-28T12:00:00", "1", "Valdemir Rocha Pires",
                                            "52998224725", "-04:00");
         }},
        {"cancelamento", "evCancMDFe_v3.00.xsd",
         [&] {
             return spd.CancelarMDFe(mdfe.chave_acesso, protocolo, "Viagem cancelada pelo cliente",
                                     "2026-12-28T09:45:00", "1", "-04:00");
         }},
    };
    for (const auto& e : eventos) {
        SCOPED_TRACE(e.nome);
        const QString r = e.envia();
        // Must follow the send directly: all three events go to the same service and only the
        // latest request is returned.
        const QByteArray evento = ultimaMensagem(*sefaz, QStringLiteral("MDFeRecepcaoEvento"));
        EXPECT_TRUE(dfe::verificaAssinatura(evento));
        EXPECT_EQ(errosEsquema(evento, xsd("mdfe-3.00/eventoMDFe_v3.00.xsd"), "detEvento",
                               xsd(QStringLiteral("mdfe-3.00/") + e.detalhe)),
                  "");
        EXPECT_EQ(errosEsquema(resultado(r), xsd("mdfe-3.00/retEventoMDFe_v3.00.xsd")), "");
    }
    // Cancelled and closed, the consult carries the event.
    EXPECT_EQ(errosEsquema(resultado(spd.ConsultarMDFe(mdfe.chave_acesso)), xsd("mdfe-3.00/retConsSitMDFe_v3.00.xsd")), "");
}

// These manifests are built, converted and signed but not sent, so only the signed form is checked
// here, with its modal group.
TEST_F(EsquemasCTeMDFe, EveryManifestInTypingOfTheDemoIsValidInItsLayout) {
    edoc::mdfe::MontadorTX2MDFe montador(*session, [](const QString& s) { return s; }, [] { return QDate(2026, 12, 28); });
    TQuery q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().setText(QStringLiteral("SELECT ID_MDFE FROM KARVO_FIS.MDFE WHERE SITUACAO_MDFE = 'D' ORDER BY ID_MDFE"));
    q.Open();
    // The ids are copied out and the query closed before the builder starts its own work on the
    // database.
    QList<int> ids;
    for (q.First(); !q.Eof(); q.Next()) ids << int(q.FieldByName("ID_MDFE")->AsInteger());
    q.Close();
    // Without this, a demo with no manifest in typing would pass with nothing checked.
    ASSERT_FALSE(ids.isEmpty());
    dfe::TspdMDFe spd;
    configura(spd);
    for (int id : ids) {
        SCOPED_TRACE(id);
        TMDFe mdfe;
        mdfe.id_mdfe = id;
        montador.montarTX2MDFe(mdfe, 1);
        QString xml;
        try {
            xml = edoc::mdfe::converterTX2MDFe(edoc::mdfe::removerAcentos(
                QStringLiteral("Formato=tx2\r\n") + mdfe.MDFe.join("\r\n"), edoc::mdfe::caracteresRemoverAcentosPadrao()));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(errosEsquema(spd.AssinarMDFe(xml).toUtf8(), xsd("mdfe-3.00/mdfe_v3.00.xsd"), "infModal",
                               xsd("mdfe-3.00/mdfeModalRodoviario_v3.00.xsd")),
                  "");
    }
}

}  // namespace
