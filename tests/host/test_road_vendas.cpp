// The sales side of one demo shipment, walked by scripts as its clerks
// would, against the checking fake authority.
#include "tests/host/road_fixture.h"

#include "edoc/console/edoc_nativo.h"
#include "tests/fakes/fake_lp.h"
#include "tests/fakes/sefaz_falsa.h"

#include <dfe/esquema.h>

#include <QFile>
#include <QRegularExpression>
#include <QSettings>

namespace {

class RoadVendas : public karvo_test::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("nfeConfig.ini"), "MT",
                          {"NFeStatusServico4", "NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4"}, 3000);
        sefaz->escreveIni(dir.file("cteConfig.ini"), "MT", {"CTeStatusServicoV4", "CTeRecepcaoSincV4", "CTeConsultaV4"},
                          3000);
        sefaz->escreveIni(dir.file("mdfeConfig.ini"), "MT",
                          {"MDFeStatusServico", "MDFeRecepcaoSinc", "MDFeConsulta", "MDFeRecepcaoEvento"}, 3000);
        // The components keep the authorised documents' files beside their settings.
        for (const auto& [ini, chave] : {std::pair{"nfeConfig.ini", "Geral/DiretorioXmlDestinatario"},
                                         std::pair{"cteConfig.ini", "Geral/DiretorioXmlTomadorServico"},
                                         std::pair{"mdfeConfig.ini", "Geral/DiretorioXmlDestinatario"}})
            QSettings(dir.file(ini), QSettings::IniFormat).setValue(chave, dir.file("xml"));
        edoc::definePastaConfiguracao(dir.path());
        qputenv("KARVO_ROMANEIO", "15601");
    }
    void TearDown() override {
        qunsetenv("KARVO_ROMANEIO");
        edoc::definePastaConfiguracao({});
        sefaz.reset();
        RoadTest::TearDown();
    }
    hostdb::clock::Fixed clock{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};
    std::unique_ptr<fakes::SefazFalsa> sefaz;
    karvo_test::FakeLp lp;
};

// A typeable line's faults against its own check digits, and its due
// factor and amount: empty when sound.
QString linhaComDefeito(const QString& formatada, const QDate& vencimento, double valor) {
    QString l = formatada;
    l.remove(QRegularExpression("[^0-9]"));
    if (l.size() != 47) return "47 digits: " + formatada;
    auto mod10 = [](const QString& d) {
        int soma = 0, peso = 2;
        for (qsizetype i = d.size() - 1; i >= 0; --i, peso = 3 - peso) {
            const int p = d[i].digitValue() * peso;
            soma += p / 10 + p % 10;
        }
        return (10 - soma % 10) % 10;
    };
    for (const auto& [ini, tam] : {std::pair{0, 9}, std::pair{10, 10}, std::pair{21, 10}})
        if (mod10(l.mid(ini, tam)) != l[ini + tam].digitValue()) return "field check digit: " + formatada;
    const QString barras = l.left(4) + l.mid(32, 15) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10);
    const QString semDigito = barras.left(4) + barras.mid(5);
    int soma = 0, peso = 2;
    for (qsizetype i = semDigito.size() - 1; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1)
        soma += semDigito[i].digitValue() * peso;
    const int resto = 11 - soma % 11;
    if ((resto == 0 || resto > 9 ? 1 : resto) != barras[4].digitValue()) return "general check digit: " + formatada;
    const qint64 dias = QDate(1997, 10, 7).daysTo(vencimento);
    const qint64 fator = dias > 9999 ? (dias - 1000) % 9000 + 1000 : dias;
    if (l.mid(33, 4).toLongLong() != fator) return "due factor: " + formatada;
    if (l.mid(37, 10).toLongLong() != qRound64(valor * 100)) return "amount: " + formatada;
    return {};
}

// The shipment's note sent from the component console and authorised (its
// slips printed, the carrier's e-mail queued), the shipment's trip CT-e sent
// on the trip tab, its manifest sent and closed on the MDF-e tab.
TEST_F(RoadVendas, TheShipmentsNoteCteAndManifestToTheSlipsOfItsTitles) {
    const QString out = walk("TF_eDoc_Nativo_Romaneio",
                             "show DBTVRomaneio\n"
                             "tick DBTVRomaneio 2\n"
                             "click btnEnvia\n"
                             "show RichProgresso\n"
                             "tab PageControl1 Viagem\n"
                             "show cxGridDBTViagem\n"
                             "click btnEnvia\n"
                             "show cxGridDBTViagem\n"
                             "tab PageControl1 MDFe\n"
                             "tick cxGridMDFe 1\n"
                             "click btnEnvia\n"
                             "tick cxGridMDFe 1\n"
                             "answer question \"Deseja realmente Encerrar esta(s) MDFe(s)?\" Yes\n"
                             "click btnEncerra\n"
                             "show cxGridMDFe\n"
                             "shot " + dir.file("console.png") + "\n"
                             "close\n");
    inOrder(out, {"x\t55\tNFE\t1\t15602\t15601\tDigitada\t", "\t186.400,00\tCobrança BB\t",
                  "NFe: 000015602 : Autorizado o uso da NF-e\n", "Geração dos Boletos Concluída...\n",
                  "E-mail do Romaneio (15601) enviado para Transportadora (16801).\n",
                  "x\t57\tCTe\t1\t101\t12401\tDigitada\t", "\t101\t12401\tAutorizada\t", "\t10\t194010\tEncerrad"});

    // The rows: the note, the CT-e, the manifest.
    EXPECT_EQ(scalar("SELECT SITUACAO || ':' || NVL(NUMERO_PROTOCOLO, '-') || ':' || VALOR_TOTAL FROM "
                     "KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 15602")
                  .toString()
                  .section(':', 0, 0),
              "A");
    EXPECT_EQ(scalar("SELECT SUM(TOTAL_ITEM) FROM KARVO_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = 15602").toDouble(), 186400.0);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").toString(), "A");
    EXPECT_EQ(scalar("SELECT SITUACAO_MDFE FROM KARVO_FIS.MDFE WHERE ID_MDFE = 194010").toString(), "E");
    EXPECT_FALSE(scalar("SELECT NUMERO_PROTOCOLO_ENCERRAMENTO FROM KARVO_FIS.MDFE WHERE ID_MDFE = 194010").isNull());

    // Every document the authority took passes its schema, and so does every answer.
    const auto recebidos = sefaz->documentosRecebidos();
    QStringList servicos;
    for (const auto& [servico, xml] : recebidos) {
        servicos << servico;
        EXPECT_EQ(dfe::validaEsquema(xml, fakes::SefazFalsa::pastaEsquemasPadrao()), QStringList()) << servico.toStdString();
    }
    for (const char* s : {"NFeAutorizacao4", "CTeRecepcaoSincV4", "MDFeRecepcaoSinc", "MDFeRecepcaoEvento"})
        EXPECT_TRUE(servicos.contains(s)) << s << ": " << servicos.join(' ').toStdString();
    EXPECT_EQ(sefaz->respostasForaDoEsquema(), QStringList());

    // The carrier's e-mail, queued on the note.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.NOTIFICACAO WHERE TABELA = 'KARVO_NFE.NOTA_FISCAL' AND CHAVE = 15602 "
                     "AND DESTINATARIO = 'financeiro@cerrado.example' AND ENVIADO = 0")
                  .toInt(),
              1);

    // The note's titles, one slip each: the line's check digits, due date
    // and amount are the title's, and the titles sum to the note.
    auto q = session->prepare("SELECT T.LINHA_DIGITAVEL_BOLETO, T.DATA_VENCIMENTO, T.VALOR FROM KARVO_FIN.TITULO_RECEBER T "
                              "WHERE T.SEQUENCIAL_NOTA_SAIDA = 15602 ORDER BY T.DATA_VENCIMENTO");
    q->execute();
    int titulos = 0;
    double soma = 0;
    while (q->next()) {
        ++titulos;
        soma += q->value(2).toDouble();
        EXPECT_EQ(linhaComDefeito(q->value(0).toString(), q->value(1).toDate(), q->value(2).toDouble()).toStdString(), "");
    }
    EXPECT_EQ(titulos, 2);
    EXPECT_EQ(soma, 186400.0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_BOLETO B, KARVO_FIN.TITULO_RECEBER T "
                     "WHERE B.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND T.SEQUENCIAL_NOTA_SAIDA = 15602")
                  .toInt(),
              2);
    EXPECT_TRUE(lp.rodou()) << "the slips went to the printer";
}

}  // namespace
