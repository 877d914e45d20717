// The sales side of the demo shipment 15601, walked by a script on the
// component console as its clerks would, against the fake authority that
// checks what it receives against the published schemas: the note in typing
// sent and authorised (its titles' slips stored and printed, the carrier's
// e-mail queued), the trip's CT-e sent, the shipment's manifest sent and
// closed; then the documents, the slips' lines and the figures against the
// rows.
#include "tests/host/road_fixture.h"

#include "edoc/consoles/component/edoc_nativo.h"
#include "tests/fakes/fake_lp.h"
#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/texto_pdf.h"

#include <dfe/esquema.h>

#include <QMap>
#include <QRegularExpression>
#include <QSettings>

namespace {

class RoadVendas : public karvo_test::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("nfeConfig.ini"), "MT",
                          {"NFeStatusServico4", "NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4"},
                          3000);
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
    // A value of the rows as the documents write it.
    QString valor(const QString& sql) { return QString::number(scalar(sql).toDouble(), 'f', 2); }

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
                             "click btnLimpar\n"
                             "tick cxGridDBTViagem 1\n"
                             "click btnEnvia\n"
                             "show cxGridDBTViagem\n"
                             "tab PageControl1 MDFe\n"
                             "tick cxGridMDFe 1\n"
                             "click btnEnvia\n"
                             "tick cxGridMDFe 1\n"
                             "answer question \"Deseja realmente Encerrar esta(s) MDFe(s)?\" Yes\n"
                             "click btnEncerra\n"
                             "show cxGridMDFe\n"
                             "close\n");
    inOrder(out, {"x\t55\tNFE\t1\t15602\t15601\tDigitada\t", "\t186.400,00\tCobrança BB\t",
                  "NFe: 000015602 : Autorizado o uso da NF-e\n", "Geração dos Boletos Concluída...\n",
                  "E-mail do Romaneio (15601) enviado para Transportadora (16801).\n",
                  "x\t57\tCTe\t1\t101\t12401\tDigitada\t", "\t101\t12401\tAutorizada\t", "\t10\t194010\tEncerrad"});

    // The rows: the note, the CT-e, the manifest.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 15602 AND SITUACAO = 'A' "
                     "AND NUMERO_PROTOCOLO IS NOT NULL AND ARQUIVO_NFE IS NOT NULL")
                  .toInt(),
              1);
    EXPECT_EQ(scalar("SELECT SUM(TOTAL_ITEM) FROM KARVO_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = 15602").toDouble(),
              186400.0);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").toString(), "A");
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE = 124002").toString(), "D") << "not ticked";
    EXPECT_EQ(scalar("SELECT SITUACAO_MDFE FROM KARVO_FIS.MDFE WHERE ID_MDFE = 194010").toString(), "E");
    EXPECT_FALSE(scalar("SELECT NUMERO_PROTOCOLO_ENCERRAMENTO FROM KARVO_FIS.MDFE WHERE ID_MDFE = 194010").isNull());

    // Every document the authority took passes its schema, and so does every
    // answer; their totals are the rows'.
    QMap<QString, QByteArray> documentos;
    for (const auto& [servico, xml] : sefaz->documentosRecebidos()) {
        documentos[servico] += xml;
        EXPECT_EQ(dfe::validaEsquema(xml, fakes::SefazFalsa::pastaEsquemasPadrao()), QStringList())
            << servico.toStdString();
    }
    EXPECT_EQ(sefaz->respostasForaDoEsquema(), QStringList());
    const struct {
        const char* servico;
        QString total;
    } totais[] = {
        {"NFeAutorizacao4",
         "<vNF>" + valor("SELECT VALOR_TOTAL FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 15602") + "</vNF>"},
        {"CTeRecepcaoSincV4", "<vTPrest>" +
                                  valor("SELECT VALOR_PREST_SERVICO_TOTAL FROM KARVO_FIS.CTE WHERE ID_CTE = 124001") +
                                  "</vTPrest>"},
        {"MDFeRecepcaoSinc",
         "<vCarga>" + valor("SELECT TOTAL_VALOR_MERCADORIA_TRANSP FROM KARVO_FIS.MDFE WHERE ID_MDFE = 194010") +
             "</vCarga>"},
        {"MDFeRecepcaoEvento", QStringLiteral("<descEvento>Encerramento</descEvento>")},
    };
    for (const auto& t : totais)
        EXPECT_TRUE(documentos.value(t.servico).contains(t.total.toUtf8()))
            << t.servico << " without " << t.total.toStdString() << "\n"
            << documentos.value(t.servico).left(3000).toStdString();

    // The carrier's e-mail, queued on the note for each of its addresses.
    const QString carrier =
        "SELECT TRIM(EE.EMAIL) EMAIL FROM KARVO_VEN.TRANSPORTADORA T, KARVO_VEN.ENTIDADE_EMAIL EE "
        "WHERE T.SEQUENCIAL_TRANSPORTADORA = 16801 AND EE.ID_ENTIDADE = T.ID_ENTIDADE";
    EXPECT_GE(scalar("SELECT COUNT(*) FROM (" + carrier + ")").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (" + carrier +
                     ") A WHERE NOT EXISTS (SELECT 1 FROM KARVO.NOTIFICACAO N "
                     "WHERE N.TABELA = 'KARVO_NFE.NOTA_FISCAL' AND N.CHAVE = 15602 AND N.ENVIADO = 0 "
                     "AND N.DESTINATARIO = A.EMAIL AND N.ASSUNTO LIKE 'Romaneio 15601%')")
                  .toInt(),
              0)
        << "a carrier address without its e-mail";

    // The note's titles, one slip each: the line's check digits, due date
    // and amount are the title's, and the titles sum to the note.
    // The stored slip and the printed one carry the line, the amount and the
    // due date.
    auto q = session->prepare(
        "SELECT T.LINHA_DIGITAVEL_BOLETO, T.DATA_VENCIMENTO, T.VALOR, B.VALOR_BOLETO, B.BOLETO_IMPRESSO "
        "  FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.TITULO_RECEBER_BOLETO B "
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = 15602 AND B.SEQUENCIAL_TITULO_RECEBER(+) = T.SEQUENCIAL_TITULO_RECEBER "
        " ORDER BY T.DATA_VENCIMENTO");
    q->execute();
    const QString impressos = karvo_test::textoPdf(lp.arquivo());
    int titulos = 0;
    double soma = 0;
    while (q->next()) {
        ++titulos;
        const QString linha = q->value(0).toString();
        const QDate vencimento = q->value(1).toDate();
        soma += q->value(2).toDouble();
        EXPECT_EQ(linhaComDefeito(linha, vencimento, q->value(2).toDouble()).toStdString(), "");
        // The check sees a wrong digit in each check position, the due date and the amount.
        QString digitos = linha;
        digitos.remove(QRegularExpression("[^0-9]"));
        for (int pos : {9, 20, 31, 32, 36, 46}) {
            QString errada = digitos;
            errada[pos] = QChar('0' + (errada[pos].digitValue() + 1) % 10);
            EXPECT_NE(linhaComDefeito(errada, vencimento, q->value(2).toDouble()), QString()) << pos;
        }
        EXPECT_TRUE(linha.startsWith("0019")) << "Banco do Brasil, in reais: " << linha.toStdString();
        EXPECT_EQ(q->value(3).toDouble(), q->value(2).toDouble());
        const QString formatada = linha.left(5) + '.' + linha.mid(5, 5) + ' ' + linha.mid(10, 5) + '.' +
                                  linha.mid(15, 6) + ' ' + linha.mid(21, 5) + '.' + linha.mid(26, 6) + ' ' + linha[32] +
                                  ' ' + linha.mid(33);
        for (const QString& texto : {karvo_test::textoPdf(q->value(4).toByteArray()), impressos})
            for (const QString& dado : {formatada, vencimento.toString("dd/MM/yyyy"), QStringLiteral("93.200,00")})
                EXPECT_TRUE(texto.contains(dado)) << dado.toStdString() << " not in\n"
                                                  << texto.left(2000).toStdString();
    }
    EXPECT_EQ(titulos, 2);
    EXPECT_EQ(soma, scalar("SELECT VALOR_TOTAL FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 15602").toDouble());
}

}  // namespace
