// The TX2 of a note reads what its text record reads: the demo's entry note
// of a closed settlement (kind FE) compared field by field with the record
// the builder writes for it; a change in the business tables reaches both; a
// note the builder has no kind for keeps its own row; the selection list the
// builder borrows is given back.
#include "edoc/nfe/records/dados_nfe.h"
#include "edoc/nfe/records/registros_nfe.h"
#include "edoc/nfe/tx2/montar_tx2_nfe.h"
#include "edoc/nfe/tx2/registro_nfe_tx2.h"

#include "tests/support/demo_fixture.h"

#include <hostdb/clock.h>

namespace {

using edoc::tx2::MontadorTX2NFe;

constexpr int kNotaFE = 2602;

class Tx2Registro : public karvo_test::DemoTest {
protected:
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};

    QStringList tx2(int id = kNotaFE, bool fcpSTSeparado = false, bool difalConsumidorFinal = false) {
        edoc::tx2::ConsoleTX2 c;
        c.rotuloAmbiente = QString::fromUtf8("Produção");
        c.fcpSTSeparado = fcpSTSeparado;
        c.difalConsumidorFinal = difalConsumidorFinal;
        MontadorTX2NFe m(c);
        TNFe nfe;
        nfe.id_nota = id;
        m.montarTX2NFe(nfe);
        return nfe.NFe;
    }
    // The record of the note, as the emitter's file carries it.
    QString registro(const QString& tipo = QStringLiteral("FE")) {
        exec("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1");
        exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) SELECT 1, SEQUENCIAL_NOTA FROM KARVO_NFE.NOTA_FISCAL "
             "WHERE ID_NOTA_FISCAL = :id",
             {{"id", kNotaFE}});
        nfe::DadosNFe d(*session, tipo);
        const QList<nfe::LinhaNFe> c = d.Cabecalhos();
        exec("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1");
        return c.isEmpty() ? QString() : nfe::RegistrosNotaNFe(d.Nota(c.first()));
    }
};

// Records by tag, each its fields after the tag; items' records numbered by item.
QHash<QString, QStringList> porTag(const QString& texto) {
    QHash<QString, QStringList> r;
    int item = 0;
    for (const QString& linha : texto.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
        QStringList campos = linha.split(QLatin1Char('|'));
        const QString tag = campos.takeFirst();
        if (!campos.isEmpty() && campos.last().isEmpty()) campos.removeLast();
        if (tag == u"H") ++item;
        const bool doItem = item > 0 && !tag.startsWith(u'W') && !tag.startsWith(u'X') && !tag.startsWith(u'Y') &&
                            !tag.startsWith(u'Z');
        r.insert(doItem ? QStringLiteral("%1#%2").arg(tag).arg(item) : tag, campos);
    }
    return r;
}

// TX2 fields of the header, and of each item by its number.
QHash<QString, QString> campos(const QStringList& tx2) {
    QHash<QString, QString> r;
    int item = 0;
    for (const QString& l : tx2) {
        if (l == u"INCLUIRITEM") ++item;
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        if (igual <= 0 || l.startsWith(u"INCLUIR") || l.startsWith(u"SALVAR")) continue;
        const QString nome = l.left(igual);
        r.insert(item > 0 && nome.contains(QLatin1Char('_')) ? QStringLiteral("%1#%2").arg(nome).arg(item) : nome,
                 l.mid(igual + 1));
    }
    return r;
}

// Equal as numbers when both are; a blank field and a missing line alike,
// and a blank amount as the TX2's zero.
bool iguais(const QString& doRegistro, const QString& doTx2) {
    const QString a = doRegistro.trimmed(), b = doTx2.trimmed();
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    if (okA && okB) return qAbs(x - y) < 0.005;
    if (a.isEmpty() && okB) return y == 0;
    return a == b;
}

TEST_F(Tx2Registro, NotaDoAcertoCampoACampoComOSeuRegistro) {
    // In production the receiver's name is written as it stands.
    exec("UPDATE KARVO_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    const QHash<QString, QStringList> r = porTag(registro());
    ASSERT_TRUE(r.contains("B")) << "the builder reads the demo's FE note";
    const QStringList l = tx2();
    const QHash<QString, QString> t = campos(l);
    // {record tag, field (from 0 after the tag), TX2 field}
    const struct {
        const char* tag;
        int campo;
        const char* tx2;
    } pares[] = {
        {"B", 0, "CUF_B02"},        {"B", 2, "NATOP_B04"},       {"B", 4, "MOD_B06"},
        {"B", 5, "SERIE_B07"},      {"B", 6, "NNF_B08"},         {"B", 9, "TPNF_B11"},
        {"B", 10, "CMUNFG_B12"},    {"C", 0, "XNOME_C03"},       {"C", 1, "XFANT_C04"},
        {"C", 2, "IE_C17"},         {"C02", 0, "CNPJ_C02"},      {"C05", 0, "XLGR_C06"},
        {"C05", 1, "NRO_C07"},      {"C05", 3, "XBAIRRO_C09"},   {"C05", 4, "CMUN_C10"},
        {"C05", 5, "XMUN_C11"},     {"C05", 6, "UF_C12"},        {"C05", 7, "CEP_C13"},
        {"C05", 10, "FONE_C16"},    {"E", 0, "XNOME_E04"},       {"E", 1, "IE_E17"},
        {"E05", 0, "XLGR_E06"},     {"E05", 1, "NRO_E07"},       {"E05", 3, "XBAIRRO_E09"},
        {"E05", 4, "CMUN_E10"},     {"E05", 5, "XMUN_E11"},      {"E05", 6, "UF_E12"},
        {"E05", 7, "CEP_E13"},      {"E05", 10, "FONE_E16"},     {"W02", 0, "VBC_W03"},
        {"W02", 1, "VICMS_W04"},    {"W02", 4, "VPROD_W07"},     {"W02", 5, "VFRETE_W08"},
        {"W02", 7, "VDESC_W10"},    {"W02", 9, "VIPI_W12"},      {"W02", 10, "VPIS_W13"},
        {"W02", 11, "VCOFINS_W14"}, {"W02", 12, "VOUTRO_W15"},   {"W02", 13, "VNF_W16"},
        {"X", 0, "MODFRETE_X02"},   {"X03", 0, "XNOME_X06"},     {"X18", 0, "PLACA_X19"},
        {"X26", 0, "QVOL_X27"},     {"X26", 1, "ESP_X28"},       {"X26", 4, "PESOL_X31"},
        {"X26", 5, "PESOB_X32"},    {"Z", 0, "INFADFISCO_Z02"},  {"Z", 1, "INFCPL_Z03"},
    };
    for (const auto& p : pares) {
        const QString doRegistro = r.value(QLatin1String(p.tag)).value(p.campo);
        EXPECT_TRUE(iguais(doRegistro, t.value(QLatin1String(p.tx2))))
            << p.tag << "[" << p.campo << "] \"" << doRegistro.toStdString() << "\" vs " << p.tx2 << " \""
            << t.value(QLatin1String(p.tx2)).toStdString() << "\"";
    }
    // The receiver's document in the field its length names.
    const QString documento = r.value(r.contains("E02") ? "E02" : "E03").value(0);
    EXPECT_EQ(t.value(documento.size() == 14 ? "CNPJ_E02" : "CPF_E03"), documento);
    // The payment is the note's total.
    EXPECT_TRUE(l.contains("VPAG_YA03=" + t.value("VNF_W16"))) << l.join('\n').toStdString();
    // Emission and entry dates.
    EXPECT_EQ(t.value("DHEMI_B09").left(10), r.value("B").value(7));
    EXPECT_EQ(t.value("DHSAIENT_B10").left(10), r.value("B").value(8));

    // Every item, product and ICMS, in the record's order.
    const int itens = int(l.count("INCLUIRITEM"));
    ASSERT_GT(itens, 0);
    for (int i = 1; i <= itens; ++i) {
        const QString n = QString::number(i);
        ASSERT_TRUE(r.contains("I#" + n)) << "item " << i;
        const struct {
            const char* tag;
            int campo;
            const char* tx2;
        } doItem[] = {{"H", 0, "NITEM_H02"},  {"I", 0, "CPROD_I02"},  {"I", 2, "XPROD_I04"},   {"I", 3, "NCM_I05"},
                      {"I", 6, "CFOP_I08"},   {"I", 7, "UCOM_I09"},   {"I", 8, "QCOM_I10"},    {"I", 9, "VUNCOM_I10A"},
                      {"I", 10, "VPROD_I11"}, {"I", 12, "UTRIB_I13"}, {"I", 13, "QTRIB_I14"}};
        for (const auto& p : doItem) {
            const QString doRegistro = r.value(QLatin1String(p.tag) + "#" + n).value(p.campo);
            const QString doTx2 = t.value(QLatin1String(p.tx2) + "#" + n);
            EXPECT_TRUE(iguais(doRegistro, doTx2)) << "item " << i << " " << p.tx2 << ": \""
                                                   << doRegistro.toStdString() << "\" vs \"" << doTx2.toStdString() << "\"";
        }
        // The ICMS group: origin and situation, then base, rate and value where the group has them.
        QStringList icms;
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            if (it.key().startsWith('N') && it.key().endsWith("#" + n) && it.key() != "N#" + n) icms = it.value();
        ASSERT_GE(icms.size(), 2) << "item " << i;
        EXPECT_EQ(t.value("ORIG_N11#" + n), icms[0]);
        EXPECT_EQ(t.value("CST_N12#" + n), icms[1]);
        if (icms.size() >= 6 && (icms[1] == u"00" || icms[1] == u"51")) {
            EXPECT_TRUE(iguais(icms.value(icms[1] == u"51" ? 4 : 3), t.value("VBC_N15#" + n))) << "item " << i;
            EXPECT_TRUE(iguais(icms.value(icms.size() - 1), t.value("VICMS_N17#" + n)))
                << "item " << i << " " << icms.join('|').toStdString() << " vs " << t.value("VICMS_N17#" + n).toStdString();
        }
    }
}

// The manager console writes the ST total whole and no poverty-fund ST total;
// the component console takes the fund out of the ST total into its own.
TEST_F(Tx2Registro, FundoDePobrezaDoSTPorConsole) {
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET VALOR_FCP_ST = 8 WHERE ID_NOTA_FISCAL = :id", {{"id", kNotaFE}});
    const QHash<QString, QString> manager = campos(tx2(kNotaFE, false));
    const QHash<QString, QString> componente = campos(tx2(kNotaFE, true));
    ASSERT_TRUE(manager.contains("VST_W06"));
    const double st = manager.value("VST_W06").toDouble();
    EXPECT_FALSE(manager.contains("VFCPST_W06A")) << manager.value("VFCPST_W06A").toStdString();
    EXPECT_EQ(componente.value("VFCPST_W06A"), "8.00");
    EXPECT_EQ(componente.value("VST_W06"), QString::number(st - 8, 'f', 2));
}

// The interstate destination totals: the manager console writes them, and a
// poverty fund of 0, only for a final consumer who is no contributor in
// another state; the component console with any destination ICMS.
TEST_F(Tx2Registro, TotaisDaUFDeDestinoPorConsole) {
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET ORIGEM = 'P', VALOR_FCP = 10, VALOR_FCP_UF_DEST = 30, "
         "VALOR_ICMS_UF_DEST = 120, VALOR_ICMS_UF_REMET = 0 WHERE ID_NOTA_FISCAL = 110001");
    struct Caso {
        bool manager;
        int indIE;
        const char* vFCP;
        bool difal;
    } casos[] = {{true, 9, "0", true}, {true, 1, "10.00", false}, {false, 1, "10.00", true}, {false, 9, "10.00", true}};
    for (const Caso& c : casos) {
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET DEST_IND_IE = :i WHERE ID_NOTA_FISCAL = 110001", {{"i", c.indIE}});
        const QHash<QString, QString> t = campos(tx2(110001, !c.manager, c.manager));
        const std::string onde = (c.manager ? "manager " : "componentes ") + std::to_string(c.indIE);
        EXPECT_EQ(t.value("VFCP_W04H"), c.vFCP) << onde;
        EXPECT_EQ(t.value("VICMSUFDEST_W04E"), c.difal ? "120.00" : "") << onde;
        EXPECT_EQ(t.value("VFCPUFDEST_W04C"), c.difal ? "30.00" : "") << onde;
        EXPECT_EQ(t.value("VICMSUFREMET_W04G"), c.difal ? "0.00" : "") << onde;
        EXPECT_EQ(t.value("INDFINAL_B25A"), "1") << onde;
    }
    // Without a destination ICMS neither console writes them.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET VALOR_ICMS_UF_DEST = 0 WHERE ID_NOTA_FISCAL = 110001");
    for (bool manager : {true, false})
        EXPECT_FALSE(campos(tx2(110001, !manager, manager)).contains("VICMSUFDEST_W04E")) << manager;
}

// The trailer is the shipment's second trailer, else its trailer; a
// transhipped load's come from its master shipment.
TEST_F(Tx2Registro, ReboqueDoRomaneioOuDoSeuMestre) {
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET ORIGEM = 'P', DEST_UF = 'MT' WHERE ID_NOTA_FISCAL = 110001");
    exec("INSERT INTO KARVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_REBOQUE) VALUES (110001, 1, 'abc-1d23')");
    exec("INSERT INTO KARVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_REBOQUE, PLACA_SEGUNDO_REBOQUE) "
         "VALUES (110002, 1, 'MST1A11', 'MST 2B22')");
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 110001 WHERE SEQUENCIAL_NOTA_SAIDA = 110001");
    EXPECT_EQ(campos(tx2(110001)).value("PLACA_X23"), "ABC1D23");
    exec("UPDATE KARVO_VEN.ROMANEIO SET PLACA_SEGUNDO_REBOQUE = 'SEG.3C33' WHERE SEQUENCIAL_ROMANEIO = 110001");
    EXPECT_EQ(campos(tx2(110001)).value("PLACA_X23"), "SEG3C33");
    exec("UPDATE KARVO_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1, SEQUENCIAL_ROMANEIO_MESTRE = 110002 "
         "WHERE SEQUENCIAL_ROMANEIO = 110001");
    EXPECT_EQ(campos(tx2(110001)).value("PLACA_X23"), "MST2B22");
    // Outside the issuer's state no vehicle group is sent.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET DEST_UF = 'SP' WHERE ID_NOTA_FISCAL = 110001");
    EXPECT_FALSE(campos(tx2(110001)).contains("PLACA_X23"));
}

TEST_F(Tx2Registro, MudancaNaNotaDeEntradaChegaAoTX2) {
    // What the note's own row says is not read for a note the builder knows.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET DEST_NOME = 'Nome antigo', EMIT_NOME = 'Outra empresa' "
         "WHERE ID_NOTA_FISCAL = :id",
         {{"id", kNotaFE}});
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET OBSERVACOES = 'Lote conferido na balanca' WHERE SEQUENCIAL_NOTA_ENTRADA = "
         "(SELECT SEQUENCIAL_NOTA FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id)",
         {{"id", kNotaFE}});
    const QHash<QString, QString> t = campos(tx2());
    EXPECT_EQ(t.value("INFADFISCO_Z02"), "Lote conferido na balanca");
    EXPECT_NE(t.value("XNOME_C03"), "Outra empresa");
    EXPECT_EQ(t.value("XNOME_C03"), scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
                                            "(SELECT CODIGO_EMPRESA FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id)",
                                            {{"id", kNotaFE}})
                                         .toString()
                                         .trimmed());
    EXPECT_NE(t.value("XNOME_E04"), "Nome antigo");
}

TEST_F(Tx2Registro, ListaDeSelecaoDevolvidaEOutrasNotasPelaSuaLinha) {
    exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 777)");
    exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 778)");
    tx2();
    EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || MIN(NUMERO) || '/' || MAX(NUMERO) FROM KARVO.CLAUSULA_IN "
                     "WHERE CHAVE = 1")
                  .toString(),
              "2/777/778");

    const struct {
        const char* origem;
        int tipo;
        const char* tipoRegistro;
    } casos[] = {{"FE", 0, "FE"}, {"ES", 0, "ES"}, {"F", 1, "F"}, {"FS", 1, "F"}, {"A", 1, "A"},
                 {"DF", 1, ""},   {"DV", 1, ""},   {"FE", 1, ""}, {"", 0, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(edoc::tx2::tipoRegistroNota(c.origem, c.tipo), c.tipoRegistro) << c.origem << c.tipo;

    // The component console's typed note has no header in the builder: its own row is read.
    const QHash<QString, QString> t = campos(tx2(110001));
    EXPECT_EQ(t.value("XNOME_C03"), QString::fromUtf8("Frigorífico Vale Verde Ltda"));
}

TEST_F(Tx2Registro, GtinDoItemPorProdutoEInstalacao) {
    // The second item of the component console's typed note (product 8002).
    auto cean = [this] {
        const QStringList l = tx2(110001);
        const QStringList item = l.mid(l.lastIndexOf("INCLUIRITEM"));
        for (const QString& x : item)
            if (x.startsWith("CEAN_I03=")) return x.mid(9);
        return QStringLiteral("<none>");
    };
    exec("UPDATE KARVO_VEN.PRODUTO SET CONTA_QUANTIDADE_EXPEDIDA = 1, QUANTIDADE_EMBALAGEM = 12 "
         "WHERE SEQUENCIAL_PRODUTO = 8002");
    exec("INSERT INTO KARVO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, PADRAO, CODIGO_EAN) "
         "VALUES (1, 8002, 1, '14', '10012345678902')");
    const struct {
        const char* nome;
        const char* preparo;
        const char* esperado;
    } casos[] = {
        {"neither code", "UPDATE KARVO_NFE.ITEM_NOTA SET CODIGO_EAN = NULL, CODIGO_DUN14 = NULL WHERE ID_ITEM_NOTA = 110012",
         "SEM GTIN"},
        {"the item's EAN", "UPDATE KARVO_NFE.ITEM_NOTA SET CODIGO_EAN = '4006381333931' WHERE ID_ITEM_NOTA = 110012",
         "4006381333931"},
        {"the commercial DUN-14 first",
         "UPDATE KARVO_NFE.ITEM_NOTA SET CODIGO_DUN14 = '17891000100014' WHERE ID_ITEM_NOTA = 110012", "17891000100014"},
        {"the counting installation: the product's EAN-14",
         "UPDATE KARVO.PARAMETERS SET NAME = 'zerezididiv'", "10012345678902"},
        {"whose check digit fails: the item's EAN",
         "UPDATE KARVO_VEN.PRODUTO_EAN SET CODIGO_EAN = '10012345678903' WHERE ID_PRODUTO_EAN = 1", "4006381333931"},
        {"a package of one: the DUN-14 again",
         "UPDATE KARVO_VEN.PRODUTO SET QUANTIDADE_EMBALAGEM = 1 WHERE SEQUENCIAL_PRODUTO = 8002", "17891000100014"},
    };
    for (const auto& c : casos) {
        exec(c.preparo);
        EXPECT_EQ(cean().toStdString(), c.esperado) << c.nome;
    }
}

TEST(ValidaGtin, DigitoVerificadorDosQuatroTamanhos) {
    const struct {
        const char* codigo;
        int valido;
    } casos[] = {{"96385074", 1},      {"036000291452", 1},   {"4006381333931", 1}, {"10012345678902", 1},
                 {"4006381333932", 0}, {"10012345678903", 0}, {"40063813339", 0},   {"400638133393X", 0},
                 {" 4006381333931 ", 1}};
    karvo_test::TempFolder dir;
    hostdb::OpenOptions o;
    o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
    auto s = hostdb::Session::open(dir.file("k.db"), o);
    for (const auto& c : casos)
        EXPECT_EQ(s->scalar("SELECT KARVO.VALIDA_GTIN(:c) FROM DUAL", {{"c", c.codigo}}).toInt(), c.valido) << c.codigo;
    EXPECT_EQ(s->scalar("SELECT KARVO.VALIDA_GTIN(NULL) FROM DUAL").toInt(), 0);
}

}  // namespace
