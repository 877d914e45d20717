// Every kind of document and event the components make, built from the demo
// and sent to the fake authority, which checks each against the published
// schemas as the authority does: each one as sent and as stored passes its
// schema and its signature, and the fake's own answers pass theirs. One row
// of the table a kind of document.
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/nfe/component/componente_nfe.h"
#include "edoc/nfe/component/conversor_tx2.h"
#include "edoc/nfe/manager/envio_nfe_manager.h"
#include "edoc/nfe/tx2/montar_tx2_nfe.h"
#include "framework/routines/cpf_cnpj.h"

#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/demo_fixture.h"

#include <dfe/assinatura.h>
#include <dfe/certificado.h>
#include <dfe/esquema.h>
#include <dfe/xml.h>
#include <hostdb/clock.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace {

using namespace edoc::nfe;

const QStringList kServicosNFe = {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4",
                                  "NFeRecepcaoEvento4", "NFeInutilizacao4"};

// The rows drive the fixture's components.
class Documentos : public karvo_test::DemoTest {
public:
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};

    void SetUp() override {
        DemoTest::SetUp();
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("nfeConfig.ini"), "MT", kServicosNFe, 3000);
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        dfe::criaPkcs12Autoassinado(dir.file("a1.pfx"), "segredo", "Frigorifico Vale Verde", agora.addDays(-1),
                                    agora.addDays(30), QDir::temp().filePath("karvo-dfe-tests.key"));
        spdNFe.LoadConfig(dir.file("nfeConfig.ini"));
        spdNFe.UF = "MT";
        spdNFe.CNPJ = "11222333000181";
        spdNFe.CaminhoCertificado = dir.file("a1.pfx");
        spdNFe.SenhaCertificado = "segredo";
        spdNFe.DiretorioXmlDestinatario = dir.file("xml");
    }
    void TearDown() override {
        sefaz.reset();
        DemoTest::TearDown();
    }

    // The note's TX2 from the demo, through the NF-e component to the
    // authority, its receipt read; the note's situation after it.
    QString enviaNFe(double id, const FormaEmissao& modo = {1, QStringLiteral("NORMAL")}) {
        ComponenteNFeDfe componente(spdNFe);
        edoc::tx2::ConsoleTX2 ctx;
        ctx.log = [](const QString&, bool) {};
        ctx.fcpSTSeparado = true;  // as the component console builds it
        edoc::tx2::MontadorTX2NFe montador(ctx);
        ConsoleNFe c;
        c.log = [this](const QString& t, CorLog) { log << t; };
        c.montarTX2 = [&](double nota) {
            TNFe nfe;
            nfe.id_nota = int(nota);
            montador.montarTX2NFe(nfe);
            return nfe.NFe;
        };
        c.modoAtual = [modo] { return modo; };
        c.gravarModo = [this](double nota, const FormaEmissao& f) {
            exec("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(:n, :f, 'Serviço da SEFAZ fora do ar'); END;",
                 {{"n", nota}, {"f", f.codigo}});
        };
        TransmissaoNFe t(*session, componente, c);
        NotaSelecionada n;
        n.id_nota_fiscal = id;
        n.tipo_documento = scalar("SELECT NVL(TIPO_DOCUMENTO, 1) FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id",
                                  {{"id", id}})
                               .toInt();
        n.numero_documento = nota(id, "NUMERO_DOCUMENTO");
        n.chave_acesso = nota(id, "CHAVE_ACESSO_NFE");
        t.enviarLoteNFe({n}, false);
        return nota(id, "SITUACAO");
    }
    // The note as the manager console makes its lot (stamped, numbered, its
    // key written, its TX2 built), converted and signed as the manager does.
    QString assinadaPeloManager(double id) {
        edoc::manager::ClienteManager cliente(session->path());
        edoc::tx2::ConsoleTX2 ctx;
        ctx.log = [](const QString&, bool) {};
        ctx.difalConsumidorFinal = true;
        edoc::tx2::MontadorTX2NFe montador(ctx);
        edoc::manager::ConsoleEnvio c;
        c.montarTX2 = [&](double nota, QString& chave) {
            TNFe nfe;
            nfe.id_nota = int(nota);
            montador.montarTX2NFe(nfe);
            chave = nfe.chave_acesso;
            return nfe.NFe;
        };
        edoc::manager::EnvioNFeManager envio(*session, cliente, c);
        std::vector<edoc::manager::NotaLote> v(1);
        v[0].id_nota_fiscal = id;
        QStringList lote;
        envio.montarLoteNFe(v, lote);
        lote.removeIf([](const QString& l) { return l.startsWith("NumLote=") || l.startsWith("Formato="); });
        return spdNFe.AssinarNota(converterTX2NFe(lote.join("\r\n"), "pl_009").notas.value(0));
    }
    // A signed note sent as a lot and its receipt read: the note's status.
    // A note issued in EPEC has its event registered first, as the manager does.
    QString status(const QString& assinada) {
        if (assinada.contains("<tpEmis>4</tpEmis>")) {
            spdNFe.ModoOperacao = dfe::TspdNFe::moEPEC;
            const QString epec = spdNFe.EnviarNF("1", assinada);
            spdNFe.ModoOperacao = dfe::TspdNFe::moNormal;
            const int i = epec.indexOf("<nRec>");
            if (i < 0 || !spdNFe.ConsultarRecibo(epec.mid(i + 6, 15)).contains("<cStat>124</cStat>")) return epec;
        }
        const QString envio = spdNFe.EnviarNF("1", assinada);
        const int i = envio.indexOf("<nRec>"), f = envio.indexOf("</nRec>");
        if (i < 0) return envio;
        const QString recibo = spdNFe.ConsultarRecibo(envio.mid(i + 6, f - i - 6));
        const int p = recibo.indexOf("<protNFe");
        const int c = recibo.indexOf("<cStat>", p);
        return recibo.mid(c + 7, 3);
    }
    QString nota(double id, const char* coluna) {
        return scalar(QStringLiteral("SELECT %1 FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id").arg(coluna),
                      {{"id", id}})
            .toString();
    }
    // Every document the components left in their folders (nfeProc, procEventoNFe, ...).
    QList<std::pair<QString, QByteArray>> armazenados() const {
        QList<std::pair<QString, QByteArray>> out;
        for (const QString& pasta : {spdNFe.DiretorioXmlDestinatario}) {
            QDir d(pasta);
            for (const QString& nome : d.entryList({"*.xml"}, QDir::Files, QDir::Name)) {
                QFile f(d.filePath(nome));
                if (f.open(QIODevice::ReadOnly)) out.append({nome, f.readAll()});
            }
        }
        return out;
    }

    std::unique_ptr<fakes::SefazFalsa> sefaz;
    dfe::TspdNFe spdNFe;
    QStringList log;
};

// Each signed element of a message verifies: the notes of a lot one by one.
QString assinaturaFalha(const QByteArray& xml) {
    const dfe::XmlDoc doc = dfe::parseXml(xml);
    _xmlNode* raiz = dfe::rootElement(doc.get());
    QString erro;
    if (dfe::localName(raiz) == u"enviNFe") {
        int notas = 0;
        for (_xmlNode* n = dfe::firstElement(raiz); n; n = dfe::nextElement(n)) {
            if (dfe::localName(n) != u"NFe") continue;
            ++notas;
            if (!dfe::verificaAssinatura(dfe::serialize(doc.get(), n), &erro)) return erro.isEmpty() ? "NFe" : erro;
        }
        return notas ? QString() : QStringLiteral("lote sem notas");
    }
    return dfe::verificaAssinatura(xml, &erro) ? QString() : (erro.isEmpty() ? QStringLiteral("assinatura") : erro);
}

struct Caso {
    const char* nome;
    // Builds the documents on the demo; false when the authority did not take them.
    std::function<bool(Documentos&)> gera;
    int armazenados;  // documents the components keep (nfeProc, procEventoNFe, ...)
};

class DocumentosEsquema : public Documentos, public ::testing::WithParamInterface<Caso> {};

// NF-e and their events. CT-e and MDF-e rows join this table.
const Caso kCasos[] = {
    {"NFe_da_ordem_de_compra", [](Documentos& t) { return t.enviaNFe(2602) == "A"; }, 1},
    {"NFe_de_nota_digitada", [](Documentos& t) { return t.enviaNFe(110001) == "A"; }, 1},
    // The EPEC event, then the note itself: the note and the event kept.
    {"EPEC_e_sua_NFe",
     [](Documentos& t) {
         t.spdNFe.ModoOperacao = dfe::TspdNFe::moEPEC;
         return t.enviaNFe(110001, {4, QStringLiteral("EPEC")}) == "A";
     },
     2},
    {"cancelamento_de_NFe",
     [](Documentos& t) {
         if (t.enviaNFe(110001) != "A") return false;
         const QString r = t.spdNFe.CancelarNFeEvento(t.nota(110001, "CHAVE_ACESSO_NFE"), t.nota(110001, "NUMERO_PROTOCOLO"),
                                                      QString::fromUtf8("Erro na digitação do destinatário"),
                                                      "2026-12-28T10:15:00", 1, "-04:00", "1");
         return r.contains("<cStat>135</cStat>");
     },
     2},
    {"inutilizacao_de_faixa",
     [](Documentos& t) {
         const QString r = t.spdNFe.InutilizarNF({}, "2026", "11.222.333/0001-81", "55", "1", "7100", "7105",
                                                 QString::fromUtf8("Numeração pulada por falha do sistema"));
         return r.contains("<cStat>102</cStat>");
     },
     0},
};

TEST_P(DocumentosEsquema, AsSentAndAsStoredEachPassesItsSchemaAndItsSignature) {
    const QString esquemas = fakes::SefazFalsa::pastaEsquemasPadrao();
    ASSERT_TRUE(GetParam().gera(*this)) << "the authority did not take it";
    const auto enviados = sefaz->documentosRecebidos();
    ASSERT_FALSE(enviados.isEmpty());
    for (const auto& [servico, xml] : enviados) {
        EXPECT_EQ(dfe::validaEsquema(xml, esquemas), QStringList()) << servico.toStdString();
        EXPECT_EQ(assinaturaFalha(xml), QString()) << servico.toStdString();
    }
    const auto guardados = armazenados();
    EXPECT_EQ(guardados.size(), GetParam().armazenados);
    for (const auto& [nome, xml] : guardados) {
        EXPECT_EQ(dfe::validaEsquema(xml, esquemas), QStringList()) << nome.toStdString();
        QString erro;
        EXPECT_TRUE(dfe::verificaAssinatura(xml, &erro)) << nome.toStdString() << ' ' << erro.toStdString();
    }
    EXPECT_EQ(sefaz->respostasForaDoEsquema(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Demo, DocumentosEsquema, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// A note whose product has no NCM: refused by the component before signing,
// the field named, nothing sent, the note still in typing.
TEST_F(Documentos, ANoteWithoutNcmIsRefusedBeforeAnythingIsSent) {
    exec("UPDATE KARVO_PEC.GRUPO_ESPECIE SET ID_CLASSIFICACAO_FISCAL = NULL");
    try {
        enviaNFe(2602);
        ADD_FAILURE() << "sent";
    } catch (const RecusaComponente& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QString::fromUtf8("Erro no componente NFe: NFe 7020: o campo NCM_I05 (prod/NCM) é obrigatório e não tem valor"));
    }
    EXPECT_TRUE(sefaz->requests().isEmpty());
    EXPECT_EQ(nota(2602, "SITUACAO"), "D");
}

// The authority refuses a party whose number has wrong check digits: every
// CPF and CNPJ the demo keeps, in any table, has right ones. Placeholders of
// one repeated digit (an unidentified consumer, a mask) are no number.
TEST_F(Documentos, EveryCpfAndCnpjOfTheDemoHasRightCheckDigits) {
    auto colunas = session->prepare(
        "SELECT C.OWNER, C.TABLE_NAME, C.COLUMN_NAME FROM ALL_TAB_COLUMNS C WHERE (C.COLUMN_NAME LIKE '%CNPJ%' "
        "OR C.COLUMN_NAME LIKE '%CPF%' OR C.COLUMN_NAME LIKE '%CGC%') AND C.COLUMN_NAME NOT LIKE 'MASCARA%' "
        "AND C.COLUMN_NAME NOT LIKE 'VALIDA%' AND INSTR(C.OWNER, '@') = 0 ORDER BY 1, 2, 3");
    colunas->execute();
    QStringList errados;
    int vistos = 0;
    while (colunas->next()) {
        const QString coluna = colunas->value(2).toString();
        const QString tabela = colunas->value(0).toString() + '.' + colunas->value(1).toString();
        auto valores = session->prepare(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL").arg(coluna, tabela));
        valores->execute();
        while (valores->next()) {
            const QString v = valores->value(0).toString();
            QString digitos = v;
            digitos.remove(QRegularExpression("[./-]"));
            if (digitos.isEmpty() || digitos.count(digitos.front()) == digitos.size()) continue;
            ++vistos;
            const bool certo = digitos.size() == 14 ? CNPJValido(digitos) : digitos.size() == 11 && CPFValido(digitos);
            if (!certo) errados << tabela + '.' + coluna + '=' + v;
        }
    }
    EXPECT_GT(vistos, 100);
    EXPECT_EQ(errados, QStringList());
}

// Every NF-e a console lists to send or to resolve on the demo: the
// company's own notes in typing, and those in processing, which a resolve
// puts back in typing when the authority never had them. Each goes as the
// console of its company sends it (the component console's lot to the
// authority; the manager console's lot converted and signed as the manager
// does), and the checking fake authorises every one.
TEST_F(Documentos, EveryNoteAConsoleCanSendOnTheDemoIsAuthorised) {
    const QString enviaveis =
        "FROM KARVO_NFE.NOTA_FISCAL N JOIN KARVO_NFE.VW_NFE2 V ON V.ID_NOTA = N.ID_NOTA_FISCAL "
        "WHERE N.SITUACAO IN ('D', 'P') AND V.VISUALIZAR = 1 AND NVL(UPPER(N.ESPECIE), 'NFE') = 'NFE' "
        "AND NVL(N.CODIGO_MODELO, '55') = '55'";
    auto consulta = session->prepare(
        "SELECT N.ID_NOTA_FISCAL, (SELECT MAX(P.MENSAGEIRO) FROM KARVO_NFE.PARAMETROS P "
        "WHERE P.CODIGO_EMPRESA = N.CODIGO_EMPRESA) " + enviaveis + " ORDER BY 1");
    consulta->execute();
    QList<std::pair<double, bool>> notas;
    while (consulta->next()) notas.append({consulta->value(0).toDouble(), consulta->value(1).toString() == u"M"});
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (SELECT N.ID_NOTA_FISCAL " +
         enviaveis + ")");
    EXPECT_GT(notas.size(), 60);
    QStringList recusadas;
    for (const auto& [id, manager] : notas) {
        log.clear();
        QString r;
        try {
            r = manager ? status(assinadaPeloManager(id)) : enviaNFe(id) == u"A" ? "100" : log.join(" | ");
        } catch (const std::exception& e) {
            r = QString::fromUtf8(e.what());
        }
        if (r != u"100") recusadas << QStringLiteral("%1 (%2): %3").arg(id).arg(manager ? "manager" : "componentes", r);
    }
    EXPECT_EQ(recusadas, QStringList());
}

// The header's less common fields, set on a typed note (its own columns, no
// record), reach its TX2 and the XML the authority takes.
TEST_F(Documentos, AHeaderWithComplementsDifalRetentionTrailerAndSealReachesTheTX2AndAValidXml) {
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET ORIGEM = 'P', EMIT_COMPLEMENTO = 'Bloco B', DEST_COMPLEMENTO = 'Conjunto 12', "
         "DEST_SUFRAMA = '200123456', VALOR_FCP_UF_DEST = 30, VALOR_ICMS_UF_DEST = 120, VALOR_ICMS_UF_REMET = 0, "
         "RET_TRANSP_VALOR_SERVICO = 450, RET_TRANSP_BASE_ICMS = 450, RET_TRANSP_ALIQUOTA_ICMS = 12, "
         "RET_TRANSP_VALOR_ICMS = 54, RET_TRANSP_CFOP = '5352', TRANSP_RNTC = '00451234', VOLUMES_LACRE = 'LAC-0091', "
         "DEST_UF = 'MT', DEST_CIDADE = 'Cuiabá', DEST_CODIGO_MUNICIPIO = '5103403' WHERE ID_NOTA_FISCAL = 110001");
    exec("INSERT INTO KARVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, PLACA_REBOQUE) "
         "VALUES (110001, 1, 'QBR4F21', 'qbs-1a11')");
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 110001 WHERE SEQUENCIAL_NOTA_SAIDA = 110001");
    exec("INSERT INTO KARVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, PLACA, UF_PLACA, PLACA_CARRETA) "
         "VALUES (110001, 'QBR4F21', 'MT', 'QBS1A11')");

    ASSERT_EQ(enviaNFe(110001), "A");
    const QStringList tx2 = nota(110001, "ARQUIVO_TX2").split("\r\n");
    for (const char* linha : {"XCPL_C08=Bloco B", "XCPL_E08=Conjunto 12", "ISUF_E18=200123456",
                              "VFCPUFDEST_W04C=30.00", "VICMSUFDEST_W04E=120.00", "VICMSUFREMET_W04G=0.00",
                              "VSERV_X12=450.00", "VBCRET_X13=450.00", "PICMSRET_X14=12.0000", "VICMSRET_X15=54.00",
                              "CFOP_X16=5352", "CMUNFG_X17=5107602", "RNTC_X21=00451234", "PLACA_X23=QBS1A11",
                              "UF_X24=MT", "NLACRE_X34=LAC-0091", "INDFINAL_B25A=1"})
        EXPECT_TRUE(tx2.contains(QString::fromUtf8(linha))) << linha;
    for (const char* nulo : {"VFCPSTRET_W06B=", "QBCMONO_W06B1=", "DEMI_B09=", "INDPAG_B05="})
        EXPECT_FALSE(tx2.join('\n').contains(QString::fromUtf8(nulo))) << nulo;

    const QString xml = nota(110001, "ARQUIVO_NFE");
    for (const char* trecho :
         {"<xCpl>Bloco B</xCpl>", "<xCpl>Conjunto 12</xCpl>", "<ISUF>200123456</ISUF>",
          "<vFCPUFDest>30.00</vFCPUFDest><vICMSUFDest>120.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet>",
          "<retTransp><vServ>450.00</vServ><vBCRet>450.00</vBCRet><pICMSRet>12.0000</pICMSRet><vICMSRet>54.00</vICMSRet>"
          "<CFOP>5352</CFOP><cMunFG>5107602</cMunFG></retTransp>",
          "<RNTC>00451234</RNTC></veicTransp><reboque><placa>QBS1A11</placa><UF>MT</UF></reboque>",
          "<lacres><nLacre>LAC-0091</nLacre></lacres>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(trecho))) << trecho;
    EXPECT_EQ(dfe::validaEsquema(xml.toUtf8(), fakes::SefazFalsa::pastaEsquemasPadrao()), QStringList());
}

// A signed note of the demo, changed by `muda` (the text of one element
// replaced), sent as a lot and its receipt read: the note's status.
class RegrasDaAutoridade : public Documentos {
protected:
    QString notaAssinada(const std::function<void(QString&)>& muda) {
        edoc::tx2::ConsoleTX2 ctx;
        ctx.log = [](const QString&, bool) {};
        edoc::tx2::MontadorTX2NFe montador(ctx);
        TNFe nfe;
        nfe.id_nota = 110001;
        montador.montarTX2NFe(nfe);
        QString xml = converterTX2NFe(nfe.NFe.join("\r\n"), "pl_009").notas.value(0);
        muda(xml);
        return spdNFe.AssinarNota(xml);
    }
};

TEST_F(RegrasDaAutoridade, SchemaCheckDigitsAndTotalsAsTheAuthorityRefusesThem) {
    spdNFe.ValidarEsquemaAntesEnvio = false;  // what the fake does with what the component would refuse
    auto troca = [](const char* de, const char* para) {
        return [=](QString& xml) {
            ASSERT_TRUE(xml.contains(de)) << de;
            xml.replace(de, para);
        };
    };
    struct Regra {
        const char* nome;
        std::function<void(QString&)> muda;
        const char* cStat;
    } regras[] = {
        {"valid", [](QString&) {}, "100"},
        {"issuer CNPJ", troca("<CNPJ>11222333000181</CNPJ><xNome>", "<CNPJ>11222333000182</CNPJ><xNome>"), "207"},
        {"recipient CNPJ", troca("<CNPJ>12345678000195</CNPJ>", "<CNPJ>12345678000190</CNPJ>"), "208"},
        {"recipient CPF", troca("<CNPJ>12345678000195</CNPJ>", "<CPF>45678912391</CPF>"), "237"},
        {"ICMS base", troca("<vBC>2000.00</vBC><pICMS>", "<vBC>0.00</vBC><pICMS>"), "531"},
        {"ICMS value", troca("<vICMS>240.00</vICMS>", "<vICMS>24.00</vICMS>"), "532"},
        {"products", troca("<vProd>1000.00</vProd>", "<vProd>1001.00</vProd>"), "564"},
        {"key without the emission form", troca("<tpEmis>1</tpEmis>", "<tpEmis>5</tpEmis>"), "502"},
    };
    for (const Regra& r : regras) EXPECT_EQ(status(notaAssinada(r.muda)), r.cStat) << r.nome;

    // Outside its schema: the whole lot refused with the first message.
    const QString envio = spdNFe.EnviarNF("1", notaAssinada(troca("<cNF>10011001</cNF>", "<cNF>1001</cNF>")));
    EXPECT_TRUE(envio.contains("<cStat>225</cStat>")) << envio.toStdString();
    EXPECT_TRUE(envio.contains("Falha no Schema XML: ")) << envio.toStdString();
    EXPECT_TRUE(envio.contains("cNF")) << envio.toStdString();
    EXPECT_EQ(sefaz->respostasForaDoEsquema(), QStringList());

    // With the check on, the component refuses it itself and sends nothing.
    spdNFe.ValidarEsquemaAntesEnvio = true;
    const int pedidos = sefaz->requests().size();
    EXPECT_THROW(spdNFe.EnviarNF("1", notaAssinada(troca("<cNF>10011001</cNF>", "<cNF>1001</cNF>"))), dfe::EsquemaError);
    EXPECT_EQ(sefaz->requests().size(), pedidos);
}

QStringList avisos;
void guardaAviso(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtWarningMsg) avisos << texto;
}

// Without a schemas folder the component checks nothing and says so once.
TEST_F(RegrasDaAutoridade, WithoutASchemasFolderNothingIsCheckedAndTheLogSaysSoOnce) {
    spdNFe.DiretorioEsquemas.clear();
    avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    auto semCodigo = [](QString& xml) { xml.replace("<cNF>10011001</cNF>", "<cNF>1001</cNF>"); };
    const QString primeiro = spdNFe.EnviarNF("1", notaAssinada(semCodigo));
    const QString segundo = spdNFe.EnviarNF("2", notaAssinada(semCodigo));
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(primeiro.contains("<cStat>225</cStat>")) << "the authority refuses what went unchecked";
    EXPECT_TRUE(segundo.contains("<cStat>225</cStat>"));
    EXPECT_EQ(avisos.size(), 1) << avisos.join('|').toStdString();
    EXPECT_TRUE(avisos.value(0).contains("DiretorioEsquemas")) << avisos.value(0).toStdString();
}

}  // namespace
