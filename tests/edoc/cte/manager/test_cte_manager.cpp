// The CT-e road over the stateful fake manager, on company 2's demo CT-e
// (layout 4.00): the TX2 records by layout and type, the hash of the
// technical responsible, the batch record; the sends of both protocols and
// how each outcome lands on the row; resolve and discard.
#include "edoc/cte/manager/envio_cte_manager.h"
#include "edoc/cte/tx2/montar_tx2_cte.h"

#include "edoc/cte/records/situacoes_cte.h"
#include "edoc/manager_client/cliente_manager.h"
#include "secrets/secret.h"
#include "edoc/shared/tx2.h"

#include "tests/fakes/document_manager.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <QSettings>

namespace {

using edoc::cte::CorLog;
using edoc::manager::CTeEnvio;
using edoc::manager::EnvioCTeManager;
using edoc::manager::MontadorTX2CTe;
using Falha = fakes::DocumentManager::FalhaEnvio;

class CTeManager : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        cliente = std::make_unique<edoc::manager::ClienteManager>(session->path());
        manager.cte();
        configura();
        montador = std::make_unique<MontadorTX2CTe>(
            [this](const QString& t, CorLog c) { logs << (c == CorLog::Vermelho ? "!" + t : c == CorLog::Verde ? "+" + t : t); },
            [this](const QString& g) { return edoc::decryptSecret(edoc::secretKey(session->path()), g); });
    }
    void configura() {
        cliente->configurar({"127.0.0.1", manager.baseUrl().port(), "VALEVERDE", "edoc",
                             edoc::encryptSecret(edoc::secretKey(session->path()), "s3nha"), "|", "44555666000181"});
    }
    QStringList tx2(int id) {
        TCTe c;
        c.id_cte = id;
        montador->montarTX2CTe(c);
        return c.CTe;
    }
    // The records' open lines in order.
    static QStringList registros(const QStringList& t) { return t.filter(QRegularExpression("^incluir")); }
    // Field names come as the database names its columns (upper case).
    static QString campo(const QStringList& t, const QString& nome) {
        for (const QString& l : t)
            if (l.startsWith(nome + "=", Qt::CaseInsensitive)) return l.mid(nome.size() + 1);
        return "<none>";
    }
    static QStringList N(const QStringList& linhas) {
        QStringList r;
        for (const QString& l : linhas) {
            const qsizetype i = l.indexOf(u'=');
            r << (i > 0 && !l.startsWith("incluir") && !l.startsWith("salvar") ? l.left(i).toUpper() + l.mid(i) : l);
        }
        return r;
    }
    static bool tem(const QStringList& t, const QString& linha) { return N(t).contains(N({linha}).first()); }
    EnvioCTeManager& envio() {
        console.log = [this](const QString& t, CorLog c) { logs << (c == CorLog::Vermelho ? "!" + t : c == CorLog::Verde ? "+" + t : t); };
        console.formaEmissao = [this] { return modo; };
        console.motivoContingencia = [this] { return motivo; };
        console.validarCamposCTe = [this](const QString& numero, double id) {
            verificados << numero;
            return !recusados.contains(int(id));
        };
        console.numeracaoAutomatica = [this] { return automatica; };
        console.delimitador = "|";
        console.versaoCteModal = versao;
        motor = std::make_unique<EnvioCTeManager>(*session, *cliente, *montador, console);
        return *motor;
    }
    CTeEnvio item(int id) {
        return {double(id), scalar("SELECT NUMERO_DOCUMENTO FROM KARVO_FIS.CTE WHERE ID_CTE = :i", {{"i", id}}).toString(),
                chave(id)};
    }
    QString chave(int id) { return scalar("SELECT CHAVE_ACESSO FROM KARVO_FIS.CTE WHERE ID_CTE = :i", {{"i", id}}).toString(); }
    // Situation, form, protocol, whether the XML is kept, the user.
    QString cte(int id) {
        return scalar("SELECT SITUACAO || '/' || FORMA_EMISSAO || '/' || NUMERO_PROTOCOLO || '/' || "
                      "CASE WHEN ARQUIVO_CTE LIKE '%cteProc%' THEN 'xml' END || '/' || USUARIO_TRANSMISSAO "
                      "FROM KARVO_FIS.CTE WHERE ID_CTE = :i",
                      {{"i", id}})
            .toString();
    }
    int pedidos(const QString& sub) {
        int n = 0;
        for (const auto& r : manager.requests()) n += r.path.endsWith(sub);
        return n;
    }
    void envia(const std::vector<CTeEnvio>& v, QString* erro = nullptr) {
        TRetornoManager r;
        try {
            envio().enviarCTe(v, r);
        } catch (const edoc::manager::ErroEnvioCTe& e) {
            if (erro)
                *erro = e.mensagem();
            else
                ADD_FAILURE() << e.what();
        }
    }
    QString usuario() { return scalar("SELECT TRIM(USER) FROM DUAL").toString(); }
    // What the manager says of the CT-e.
    void responde(int id, const QString& situacao, const QString& cstat, const QString& motivo) {
        auto& d = manager.documentoCTe(chave(id));
        d.situacao = situacao;
        d.cstat = cstat;
        d.xmotivo = motivo;
    }

    fakes::DocumentManager manager;
    std::unique_ptr<edoc::manager::ClienteManager> cliente;
    std::unique_ptr<MontadorTX2CTe> montador;
    edoc::manager::ConsoleCTe console;
    std::unique_ptr<EnvioCTeManager> motor;
    TFormaEmissao modo{1, QStringLiteral("Normal"), {}};
    QString motivo, versao = QStringLiteral("4.00");
    QList<int> recusados;
    QStringList verificados;  // the numbers the checks were given
    bool automatica = false;
    QStringList logs;
};

// ---------------------------------------------------------------- TX2

// The paper note of CT-e 1404 beside the NF-e of 1401: the record keeps both.
const char* const kComNotaPapel = "UPDATE KARVO_FIS.CTE_DOCUMENTO SET ID_CTE = 140001 WHERE ID_CTE_DOCUMENTO = 1402";

TEST_F(CTeManager, UmCTeNormalDoLayout400) {
    exec(kComNotaPapel);
    const QStringList t = tx2(140001);
    EXPECT_EQ(registros(t), (QStringList{"incluirCTe", "incluirInfNFe", "incluirInfNF", "incluirComp", "incluirComp",
                                         "incluirinfQ", "incluirObsCont", "incluirObsCont", "incluirObsCont"}))
        << "4.00: no seg or valePed; vehicles and driver as observations";
    EXPECT_EQ(t.last(), "emaildestinatario=fiscal@atacadaogoiano.example");
    EXPECT_EQ(campo(t, "versao_2"), "4.00");
    EXPECT_EQ(campo(t, "id_3"), "CTe" + chave(140001));
    EXPECT_EQ(campo(t, "dhEmi_13").right(6), "-03:00") << "4.00 carries the issuer's time zone";
    EXPECT_EQ(campo(t, "CRT_1573"), "3");
    EXPECT_EQ(campo(t, "indIEToma_1406"), "1");
    EXPECT_EQ(campo(t, "forpag_9"), "<none>") << "older layout only";
    EXPECT_EQ(campo(t, "toma_36"), "0");
    EXPECT_EQ(campo(t, "cst_609"), "00");
    EXPECT_EQ(campo(t, "vBC_610"), "3850.00");
    EXPECT_EQ(campo(t, "cMun_104"), "5218805");
    // Homologation: every party's name is the fixed text; a recipient-less CT-e has no such party.
    for (const char* nome : {"xNome_97", "xNome_115", "xNome_185", "xNome_202"})
        EXPECT_EQ(campo(t, nome), "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL") << nome;
    EXPECT_EQ(campo(t, "xNome_168"), "<none>") << "no dispatcher";
    EXPECT_EQ(campo(t, "idCSRT_475"), "<none>");
    EXPECT_EQ(campo(t, "hashCSRT_476"), "<none>");
    // The NF-e carries only its key; the paper note its values and no key.
    const qsizetype nfe = t.indexOf("incluirInfNFe"), nf = t.indexOf("incluirInfNF");
    EXPECT_EQ(N(t.mid(nfe + 1, 2)), N(QStringList{"chave_156=52261244555666000181550010000014011000014011", "salvarInfNFe"}));
    EXPECT_EQ(N(t.mid(nf + 1, 3)), N(QStringList{"mod_605=01", "serie_132=1", "nDoc_133=3310"}));
    EXPECT_FALSE(t.mid(nf, t.indexOf("salvarInfNF") - nf).join(',').contains("chave_156", Qt::CaseInsensitive));
    EXPECT_EQ(campo(t, "tpMed_275"), "PESO BRUTO") << "the measure type by its id";
    EXPECT_EQ(campo(t, "qCarga_276"), "2600.0000");
    EXPECT_TRUE(tem(t, "xTexto_90=RVG1A40"));
    EXPECT_TRUE(tem(t, "xTexto_90=Wanderley Batista"));
    EXPECT_EQ(scalar("SELECT ARQUIVO_TX2 FROM KARVO_FIS.CTE WHERE ID_CTE = 140001").toString(), t.join("\r\n"));
}

TEST_F(CTeManager, UmComplementoLevaSoOsCTeComplementados) {
    const QStringList t = tx2(140002);
    EXPECT_EQ(registros(t), (QStringList{"incluirCTe", "incluirinfCTeComp", "incluircompComp", "incluirinfCTeComp"}));
    const qsizetype c = t.indexOf("incluirinfCTeComp");
    EXPECT_EQ(N(t.mid(c + 1, 5)), N(QStringList{"chave_467=" + chave(140005), "salvarinfCTeComp", "incluircompComp",
                                            QString::fromUtf8("xNome_471=Pedágio e Taxas"), "vComp_472=420.00"}));
    EXPECT_EQ(N(t.mid(t.lastIndexOf("incluirinfCTeComp") + 1, 2)),
              N(QStringList{"chCTE_1414=" + chave(140005), "salvarinfCTeComp"}))
        << "layout 4: the key alone once more";
    EXPECT_EQ(campo(t, "vCarga_671"), "<none>") << "cargo only for normal and substitute CT-e";
    EXPECT_TRUE(t.last().startsWith("emaildestinatario="));
}

TEST_F(CTeManager, UmSubstitutoNomeiaOSubstituidoEODocumentoDoTomador) {
    exec("UPDATE KARVO_FIS.CTE SET TOMADOR_PAPEL = 3 WHERE ID_CTE = 140003");
    const QStringList t = tx2(140003);
    EXPECT_EQ(campo(t, "chcte_452"), chave(140005));
    EXPECT_EQ(campo(t, "refNFe_454"), "52261244555666000181550010000014011000014011");
    EXPECT_EQ(campo(t, "indAlteraToma_1412"), "1") << "the substituted CT-e's payer was the sender";
    EXPECT_EQ(campo(t, "refCTeAnu_465"), "<none>");
    exec("UPDATE KARVO_FIS.CTE SET TOMADOR_PAPEL = 0 WHERE ID_CTE = 140003");
    EXPECT_EQ(campo(tx2(140003), "indAlteraToma_1412"), "<none>");
}

// The same CT-e in the older layout and in 3.00: whole vehicle and driver
// records with their field rules, insurance and toll vouchers, or observations.
TEST_F(CTeManager, LayoutsAntigosERegrasDosCampos) {
    exec(kComNotaPapel);
    exec("UPDATE KARVO_FIS.CTE SET VERSAO_MODAL = '2.00' WHERE ID_CTE = 140001");
    exec("UPDATE KARVO_FIS.CTE_VEICULO SET CAPACIDADE_M3 = NULL, TIPO_CARROCERIA = NULL, RENAVAM = '14.010' "
         "WHERE ID_CTE_VEICULO = 1401");
    exec("INSERT INTO KARVO_FIS.CTE_VALE_PEDAGIO (ID_CTE_VALE_PEDAGIO, ID_CTE, CNPJ_FORNECEDOR, NUMERO_COMPROVANTE, "
         "CNPJ_RESPONSAVEL) VALUES (1, 140001, '1.222.333/0001-81', '778', '44.555.666/0001-81')");
    QStringList t = tx2(140001);
    EXPECT_EQ(registros(t), (QStringList{"incluirCTe", "incluirInfNFe", "incluirInfNF", "incluirComp", "incluirComp",
                                         "incluirinfQ", "incluirseg", "incluirvalePed", "incluirveic", "incluirveic",
                                         "incluirmoto"}));
    EXPECT_EQ(campo(t, "versao_2"), "2.00");
    EXPECT_EQ(campo(t, "dhEmi_13").size(), 19) << "no time zone";
    EXPECT_EQ(campo(t, "CRT_1573"), "<none>");
    EXPECT_EQ(campo(t, "indIEToma_1406"), "<none>");
    EXPECT_EQ(campo(t, "lota_307"), "0");
    EXPECT_EQ(campo(t, "CNPJForn_1002"), "01222333000181");
    EXPECT_EQ(campo(t, "CNPJPg_1004"), "44555666000181");
    EXPECT_EQ(campo(t, "CPF_355"), "56789123482");
    // Trailer first (wheel type '00': tpVeic 1), then the truck with its blanks filled.
    const qsizetype v1 = t.indexOf("incluirveic"), v2 = t.lastIndexOf("incluirveic");
    const QStringList reboque = t.mid(v1, v2 - v1), caminhao = t.mid(v2, t.indexOf("salvarveic", v2) - v2);
    EXPECT_TRUE(tem(reboque, "placa_334=RVG2B41"));
    EXPECT_TRUE(tem(reboque, "tpVeic_339=1"));
    EXPECT_TRUE(tem(caminhao, "placa_334=RVG1A40"));
    EXPECT_TRUE(tem(caminhao, "tpVeic_339=0"));
    EXPECT_TRUE(tem(caminhao, "renavam_333=000014010"));
    EXPECT_TRUE(tem(caminhao, "capM3_337=0"));
    EXPECT_TRUE(tem(caminhao, "tpCar_341=00"));
    EXPECT_EQ(campo(t, "respSeg_299"), "4");

    exec("UPDATE KARVO_FIS.CTE SET VERSAO_MODAL = '3.00' WHERE ID_CTE IN (140001, 140002)");
    t = tx2(140001);
    EXPECT_EQ(registros(t).mid(6), (QStringList{"incluirObsCont", "incluirObsCont", "incluirObsCont"}));
    EXPECT_EQ(campo(tx2(140002), "chCTE_1414"), chave(140005)) << "3.00: the complemented key on the main record";
}

TEST_F(CTeManager, HashDoResponsavelTecnicoComOCodigoDaEmpresaEAChave) {
    exec("UPDATE KARVO_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = '01', "
         "CODIGO_CSRT_RESP_TECNICO = :c WHERE CODIGO_EMPRESA = 2",
         {{"c", edoc::encryptSecret(edoc::secretKey(session->path()), "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO")}});
    const QStringList t = tx2(140001);
    EXPECT_EQ(campo(t, "idCSRT_475"), "01");
    EXPECT_EQ(campo(t, "hashCSRT_476"), edoc::tx2::hashCSRTBase64("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", chave(140001)));
    EXPECT_EQ(campo(t, "hashCSRT_476").size(), 56) << "40 hexadecimal digits in Base64";
    exec("UPDATE KARVO_NFE.PARAMETROS SET CODIGO_CSRT_RESP_TECNICO = NULL WHERE CODIGO_EMPRESA = 2");
    EXPECT_THROW(tx2(140001), edoc::manager::ErroTX2CTe) << "a hash asked for without the code";
}

TEST_F(CTeManager, SemChaveNadaSeMontaEFaltaDeEmailSeDiz) {
    exec("UPDATE KARVO_FIS.CTE SET CHAVE_ACESSO = NULL WHERE ID_CTE = 140001");
    TCTe c;
    c.id_cte = 140001;
    try {
        montador->montarTX2CTe(c);
        ADD_FAILURE() << "no key";
    } catch (const edoc::manager::ErroTX2CTe& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
    EXPECT_TRUE(c.CTe.isEmpty());
    EXPECT_TRUE(scalar("SELECT ARQUIVO_TX2 FROM KARVO_FIS.CTE WHERE ID_CTE = 140001").isNull());

    exec("DELETE FROM KARVO_VEN.ENTIDADE_EMAIL WHERE EMAIL = 'fiscal@atacadaogoiano.example'");
    EXPECT_EQ(tx2(140006).last(), "emaildestinatario=");
    EXPECT_EQ(logs.filter("!").size(), 6) << "three red lines for the payer and three for the receiver";
    EXPECT_TRUE(logs.contains(QString::fromUtf8("!Email não enviado ao Destinatário")));
}

TEST_F(CTeManager, DocumentosAnterioresSoComEmissor) {
    exec("INSERT INTO KARVO_FIS.CTE_DOC_ANTERIOR (ID_CTE_DOC_ANTERIOR, ID_CTE, CHAVE_ACESSO) "
         "VALUES (1, 140001, '52261211222333000181570010000000011000000017')");
    EXPECT_TRUE(registros(tx2(140001)).filter("DocAnt").isEmpty());
    exec("INSERT INTO KARVO_FIS.CTE_DOC_ANTERIOR (ID_CTE_DOC_ANTERIOR, ID_CTE, EMISSOR_CPF_CNPJ, EMISSOR_UF, EMISSOR_NOME) "
         "VALUES (2, 140001, '11222333000181', 'MT', 'Transportes Serra Azul')");
    const QStringList t = tx2(140001);
    EXPECT_EQ(registros(t).filter("DocAnt"), (QStringList{"incluiremiDocAnt", "incluiridDocAntEle"}));
    EXPECT_EQ(N(t.mid(t.indexOf("incluiridDocAntEle") + 1, 3)),
              N(QStringList{"chCTe_1410=52261211222333000181570010000000011000000017", "salvaridDocAntEle", "salvaremiDocAnt"}));
}

TEST_F(CTeManager, LoteSoNosLayoutsAntigos) {
    QStringList l;
    const double primeiro = montador->adicionarLoteCTe(l, "4.00 ");
    EXPECT_TRUE(l.isEmpty());
    const double segundo = montador->adicionarLoteCTe(l, "3.00");
    EXPECT_EQ(segundo, primeiro + 1) << "4.00 draws a number too";
    EXPECT_EQ(l, (QStringList{"incluirenviCTe", "idLote=" + QString::number(qint64(segundo)), "versao=3.00", "salvarenviCTe"}));
}

// ---------------------------------------------------------------- send

TEST_F(CTeManager, Layout400UmPedidoPorCTeNaOrdemDaGrade) {
    responde(140003, "REJEITADA", "539", "Rejeicao: CT-e substituido nao autorizado");
    envia({item(140003), item(140001)});
    ASSERT_EQ(manager.enviosCTe.size(), 2);
    EXPECT_TRUE(manager.enviosCTe[0].startsWith("Formato=tx2\r\nincluirCTe"));
    EXPECT_TRUE(manager.enviosCTe[0].contains("ID_3=CTe" + chave(140003)));
    EXPECT_TRUE(manager.enviosCTe[1].contains("ID_3=CTe" + chave(140001)));
    EXPECT_EQ(manager.enviosCTe[1].count("incluirCTe"), 1) << "one CT-e a request";
    EXPECT_EQ(cte(140001), "A/1/152" + chave(140001).right(12) + "/xml/" + usuario());
    EXPECT_EQ(cte(140003), "P/1///" + usuario()) << "rejected: left in processing for the resolve";
    EXPECT_TRUE(logs.contains("!CTe: 1403 : Resultado: 539  Rejeicao: CT-e substituido nao autorizado"));
    EXPECT_TRUE(logs.contains("+CTe: 1401 : Resultado: 100  Autorizado o uso do CT-e"));
    EXPECT_TRUE(logs.contains("CTe 1401 enviado a SEFAZ."));
}

TEST_F(CTeManager, Layout400ParaNoErroDoManager) {
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(edoc::manager::kTimeoutSetting, 150);
    cliente = std::make_unique<edoc::manager::ClienteManager>(session->path());
    configura();
    for (Falha f : {Falha::Excecao, Falha::Demora, Falha::Lixo}) {
        exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'D', NUMERO_PROTOCOLO = NULL WHERE ID_CTE IN (140001, 140003, 140006)");
        manager.enviosCTe.clear();
        manager.falhaEnvioCTe = f;
        manager.falhaNoEnvioCTe = 2;
        QString erro;
        envia({item(140001), item(140003), item(140006)}, &erro);
        EXPECT_EQ(cte(140001).left(2), "A/") << int(f);
        if (f == Falha::Lixo) {
            // Bytes that mean nothing are no error reply: the consult finds the CT-e received.
            EXPECT_EQ(cte(140003).left(2), "A/");
            continue;
        }
        EXPECT_FALSE(erro.isEmpty()) << int(f);
        EXPECT_EQ(cte(140003).left(2), "P/") << "the failing one waits for the resolve";
        EXPECT_EQ(cte(140006).left(2), "D/") << "the one not reached stays in typing";
        EXPECT_EQ(manager.enviosCTe.size(), 2);
    }
}

TEST_F(CTeManager, Layout400NaoPostaOQueAVerificacaoRecusou) {
    recusados = {140001};
    envia({item(140001), item(140006)});
    EXPECT_EQ(manager.enviosCTe.size(), 1);
    EXPECT_EQ(cte(140001).left(2), "D/");
    EXPECT_EQ(cte(140006).left(2), "A/");
    EXPECT_EQ(verificados, (QStringList{"1401", "1406"})) << "the checks log the CT-e's number";
}

TEST_F(CTeManager, LoteDosLayoutsAntigos) {
    versao = "3.00";
    modo = {5, "FS-DA", {}};
    motivo = "Falha de energia";
    responde(140003, "REJEITADA", "539", "Rejeicao: duplicidade de chave");
    responde(140006, "RECEBIDA", "999", "Registrada 999 em contingencia");
    envia({item(140001), item(140003), item(140006)});
    ASSERT_EQ(manager.enviosCTe.size(), 1);
    const QStringList linhas = manager.enviosCTe[0].split("\r\n");
    EXPECT_EQ(N(linhas.mid(0, 5)), N(QStringList{"incluirenviCTe", linhas[1], "versao=3.00", "salvarenviCTe", "Formato=tx2"}));
    EXPECT_EQ(manager.enviosCTe[0].count("incluirCTe"), 3);
    EXPECT_EQ(cte(140001).left(4), "A/5/");
    EXPECT_EQ(cte(140003).left(4), "P/5/") << "\"duplicidade\" keeps it in processing";
    EXPECT_EQ(cte(140006).left(4), "P/5/") << "the FS-DA acknowledgement";
    EXPECT_TRUE(logs.contains(QString::fromUtf8("+CTe: 1406 : Resultado: NFe emitida em Contingência FS-DA")));
    EXPECT_EQ(scalar("SELECT CONTINGENCIA_JUSTIFICATIVA FROM KARVO_FIS.CTE WHERE ID_CTE = 140001").toString(),
              "Falha de energia");
    EXPECT_TRUE(logs.contains("Enviando Lote...aguardando retorno da SEFAZ"));
}

TEST_F(CTeManager, NumeracaoAutomaticaRecusaOEnvio) {
    automatica = true;
    QString erro;
    envia({item(140001)}, &erro);
    EXPECT_TRUE(erro.startsWith(QString::fromUtf8("Atenção! Operação não permitida!")));
    EXPECT_TRUE(manager.enviosCTe.isEmpty());
    EXPECT_EQ(cte(140001).left(2), "D/");
}

// The hash asked for without the code: refused before any CT-e is stamped,
// on both roads, so the next send is not refused for a CT-e in processing.
TEST_F(CTeManager, HashSemCodigoRecusaAntesDeCarimbar) {
    exec("UPDATE KARVO_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, CODIGO_CSRT_RESP_TECNICO = NULL "
         "WHERE CODIGO_EMPRESA = 2");
    for (const char* v : {"4.00", "3.00"}) {
        versao = v;
        QString erro;
        envia({item(140001), item(140003)}, &erro);
        EXPECT_TRUE(erro.contains(QString::fromUtf8("código CSRT da empresa não está informado"))) << v << erro.toStdString();
        EXPECT_EQ(cte(140001).left(2), "D/") << v;
        EXPECT_EQ(cte(140003).left(2), "D/") << v;
    }
    EXPECT_TRUE(manager.enviosCTe.isEmpty());
}

// A line whose writes fail is logged in red; the others still land, and the
// failing CT-e keeps the chosen mode.
TEST_F(CTeManager, LoteAplicaAsOutrasLinhasQuandoUmaFalha) {
    versao = "3.00";
    modo = {7, "SVC-RS", {}};
    manager.documentoCTe(chave(140001)).dtAutorizacao = "31/13/2026 99:99:99";
    envia({item(140001), item(140006)});
    EXPECT_EQ(cte(140006).left(4), "A/7/");
    EXPECT_EQ(cte(140001).left(4), "P/7/");
    EXPECT_EQ(logs.filter(QRegularExpression("^!Problemas ao setar a CTe para Autorizada")).size(), 1);
}

// The authorised XML goes first, then the situation: a failing situation
// write leaves the XML and says so; a clean one lands both.
TEST_F(CTeManager, AutorizacaoSobFalhas) {
    exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 140005");
    TRetornoManager r;
    manager.documentoCTe(chave(140005));
    envio().consultarCTe(chave(140005), r, 140005);
    ASSERT_EQ(r.situacao, "A");
    karvo_test::FaultHarness h(*session, {"KARVO_FIS.CTE"});
    h.toldLeftover = [&](const karvo_test::FaultRun&) { return cte(140005).startsWith("P/") && cte(140005).contains("/xml/"); };
    h.check = [&](const karvo_test::FaultRun& run) {
        if (!run.failed) {
            EXPECT_EQ(cte(140005), "A/1/152" + chave(140005).right(12) + "/xml/DEMO") << run.n;
        }
    };
    h.run([&] { motor->atualizarSituacaoCTe(r, false); });
}

// ---------------------------------------------------------------- resolve and discard

TEST_F(CTeManager, ResolveCadaCaminho) {
    const QString k = chave(140005);
    const struct {
        const char* consulta;  // what the consult answers first (rejected: discarded and typed again)
        const char* excecao;  // the resolve's failure
        const char* situacao;  // the row after
        int resolves, descartes;
    } casos[] = {{"REGISTRADA", "", "A", 1, 0},
                 {"AUTORIZADA", "", "A", 0, 0},
                 {"REGISTRADA", "EspdManCTeHandleNotFoundException", "D", 1, 0},
                 {"REGISTRADA", "EspdManCTeServerException", "D", 1, 1},
                 {"REJEITADA", "", "D", 0, 1}};
    for (const auto& c : casos) {
        exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'P', FORMA_EMISSAO = 5 WHERE ID_CTE = 140005");
        auto& d = manager.documentoCTe(k);
        d = {};
        d.situacao = c.consulta;
        d.cstat = "103";
        d.xmotivo = "Lote recebido";
        d.resolveExcecao = c.excecao;
        TRetornoManager r;
        envio().resolverCTe(140005, k, r);
        EXPECT_EQ(cte(140005).left(1), c.situacao) << c.consulta << c.excecao;
        EXPECT_EQ(manager.documentoCTe(k).resolves, c.resolves) << c.consulta << c.excecao;
        EXPECT_EQ(manager.documentoCTe(k).descartes, c.descartes) << c.consulta << c.excecao;
        if (QString(c.situacao) == "D") {
            EXPECT_EQ(cte(140005).left(4), "D/1/") << "typing again in normal form";
        }
    }
}

TEST_F(CTeManager, DescarteRecusado) {
    const QString k = chave(140005);
    TRetornoManager r;
    r.id_documento = 140005;
    r.chaveAcesso = k;
    r.situacao = "D";
    manager.documentoCTe(k).situacao = "REJEITADA";
    manager.documentoCTe(k).descartaExcecao = QString::fromUtf8("CTe não foi encontrado no Manager");
    envio().atualizarSituacaoCTe(r, true);
    EXPECT_EQ(cte(140005).left(2), "D/") << "nothing to discard: typing again";
    exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 140005");
    manager.documentoCTe(k).descartaExcecao = "Documento em uso";
    try {
        envio().atualizarSituacaoCTe(r, true);
        ADD_FAILURE() << "a refused discard";
    } catch (const edoc::manager::ErroEnvioCTe& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Problemas ao descartar CTe do Manager e-Doc!"));
        EXPECT_TRUE(e.mensagem().contains("Documento em uso"));
    }
    EXPECT_EQ(cte(140005).left(2), "P/") << "the CT-e stays as it was";
    r.situacao = "D";
    envio().atualizarSituacaoCTe(r, false);
    EXPECT_EQ(cte(140005).left(2), "P/") << "without the discard flag only the XML is written";
}

}  // namespace
