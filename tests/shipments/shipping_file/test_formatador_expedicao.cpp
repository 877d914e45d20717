// The shipping file of demo shipment 18010's notes (company 2): the rules of
// each kind on the layouts' example formats, the value steps of the data
// query against a statement per cell, the refused layout fields and the
// red lines of a note that gets no file.
#include "shipments/shipping_file/arquivo_expedicao.h"
#include "shipments/shipping_file/formatador_expedicao.h"
#include "edoc/shared/diretorio_temp.h"
#include "framework/routines/temp_query.h"

#include "tests/support/demo_fixture.h"

#include <data/data.h>

#include <QDir>
#include <QFile>

namespace {

using namespace edoc::expedicao;

class FormatadorExpedicao : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        c.log = [this](const QString& l, const QColor& cor) { linhas << (cor == QColor(255, 0, 0) ? "R " : "  ") + l; };
    }
    // A layout 18099 of kind `tipo` with the fields (CAMPO, FORMATO) in order.
    void layout(const QString& tipo, const QList<std::pair<QString, QString>>& campos) {
        exec("DELETE FROM KARVO_VEN.LAYOUT_EXP_REC_CAMPOS WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 18099");
        exec("DELETE FROM KARVO_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 18099");
        exec("INSERT INTO KARVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, FORMATO, ATIVO, EXPEDICAO) "
             "VALUES (18099, :t, 1, 1)",
             {{"t", tipo}});
        int n = 0;
        for (const auto& [campo, formato] : campos) {
            ++n;
            exec("INSERT INTO KARVO_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, ORDEM, "
                 "CAMPO, FORMATO) VALUES (:i, 18099, :n, :c, :f)",
                 {{"i", 180990 + n}, {"n", n}, {"c", campo}, {"f", formato}});
        }
    }
    std::unique_ptr<TQuery> campos(double idLayout) {
        auto q = routines::consulta({QString::fromUtf8(kLayoutArquivoCampos)});
        q->ParamByName("id_layout")->setAsFloat(idLayout);
        q->Open();
        return q;
    }
    // The file queued for note 18001 (client 7602) by the layout, or "" when none.
    QString envia(double idLayout, double nota = 180101, double entidade = 19) {
        exec("DELETE FROM KARVO.NOTIFICACAO_ANEXO");
        exec("DELETE FROM KARVO.NOTIFICACAO");
        auto q = campos(idLayout);
        DadosArquivo d;
        d.campos = q.get();
        d.documento = QString::number(nota - 162100, 'f', 0);
        d.codigo_empresa = 2;
        d.id_layout = idLayout;
        d.id_nota_fiscal = nota;
        d.id_entidade = entidade;
        enviarArquivoExpedicao(c, d);
        EXPECT_TRUE(QDir(edoc::GetNomeDiretorioTemp()).entryList({"EXPEDICAO_NF*"}, QDir::Files).isEmpty())
            << "the file is deleted after queueing";
        return scalar("SELECT ANEXO FROM KARVO.NOTIFICACAO_ANEXO").toByteArray();
    }
    ConsoleExpedicao c;
    QStringList linhas;
};

// Each kind on the demo layouts: the examples 0000012,50, the blank
// for 9999, 20240305 and ",1234.50".
TEST_F(FormatadorExpedicao, EachKindWritesTheDemoNoteByItsRules) {
    const struct {
        double layout;
        const char* arquivo;
    } casos[] = {
        {18001, "18001,20240305,1234.50,8001,98.760\r\n18001,20240305,0250.00,8002,10.000\r\n"},
        {18002, "EXP;01;18001;98,760;L2403-05;29/12/2026 07:00\r\nEXP;01;18001;10,000;L2403-05;29/12/2026 07:30\r\n"},
        {18003, "0000018001202403050000012,50 000098,7608001      KARVO\r\n"
                // the number step trims: 17 by 9999 is "17"
                "0000018001202403050000025,0017000010,0008002      KARVO\r\n"},
        {18004, "18001|8001|98,760|05/03/2024|000\r\n18001|8002|10,000|05/03/2024|000\r\n"},
        {18005, "[{\"Nota Fiscal\":18001,\"Produto\":\"8001\",\"Peso\":98.76,\"Caixa\":0,\"Data Producao\":\"20240305\","
                "\"Texto Fixo Chave\":\"KARVO\"},{\"Nota Fiscal\":18001,\"Produto\":\"8002\",\"Peso\":10,\"Caixa\":17,"
                "\"Data Producao\":\"20240305\",\"Texto Fixo Chave\":\"KARVO\"}]\r\n"},
        {18006, "Nota Fiscal;Data Producao;Valor Unitario;Caixa;Lote\r\n18001;20240305;0000012,50; ;L2403-05\r\n"
                "18001;20240305;0000025,00;17;L2403-05\r\n"},
    };
    exec("UPDATE KARVO_VEN.EXPEDICAO_LEITURA SET DATA_HORA_LEITURA = DATE '2026-12-29' + 7 / 24 WHERE ID_EXPEDICAO_LEITURA = 1801011");
    exec("UPDATE KARVO_VEN.EXPEDICAO_LEITURA SET DATA_HORA_LEITURA = DATE '2026-12-29' + 7.5 / 24 WHERE ID_EXPEDICAO_LEITURA = 1801012");
    for (const auto& caso : casos) {
        linhas.clear();
        EXPECT_EQ(envia(caso.layout).toStdString(), caso.arquivo) << caso.layout;
        EXPECT_TRUE(linhas.isEmpty()) << linhas.join('\n').toStdString();
    }
}

// The edge cases of the kinds, each the first line of note 18001 by a layout
// of NUMERO_NOTA and one more field.
TEST_F(FormatadorExpedicao, TheKindsEdgeCases) {
    exec("UPDATE KARVO_VEN.EXPEDICAO_LEITURA SET LOTE = '1,5' WHERE ID_EXPEDICAO_LEITURA = 1801011");
    const struct {
        const char* tipo;
        const char* campo;
        const char* formato;
        const char* linha;
    } casos[] = {
        {"F", "NUMERO_CAIXA", "9999", "18001 "},        // empty number by a 9 format: one blank
        {"F", "NUMERO_CAIXA", "0000", "180010000"},     // by a 0 format: zeros
        {"F", "LOTE", "XXXXXX", "180011,5   "},          // a text padded to its format
        {"P", "LOTE", "X", "18001;1.5"},                 // after the first, "," becomes "."
        {"P", "CHAVE_ACESSO", "A;B", "18001;A B"},       // the separator inside a fixed text
        {"I", "CHAVE_ACESSO", "A|B", "18001|A B"},
        {"T", "DATA_PRODUCAO", "yyyymmdd", "18001,20240305"},
        {"T", "VALOR_TOTAL_ITEM", "0000,00", "18001,1234.50"},
        {"T", "CHAVE_ACESSO", "A,B", "18001,A.B"},
        {"E", "LOTE", "XXXX", "18001;1,5"},              // trimmed, no separator change
        {"J", "NUMERO_CAIXA", "9999", "[{\"Nota Fiscal\":18001,\"Caixa\":0}"},
    };
    for (const auto& k : casos) {
        layout(k.tipo, {{"NUMERO_NOTA", "99999"}, {k.campo, k.formato}});
        const QString arquivo = envia(18099);
        const QString primeira = QString(k.tipo) == "E" ? arquivo.section("\r\n", 1, 1) : arquivo.section("\r\n", 0, 0);
        EXPECT_EQ(QString(k.tipo) == "J" ? primeira.left(QString::fromUtf8(k.linha).size()) : primeira,
                  QString::fromUtf8(k.linha))
            << k.tipo << " " << k.campo << " " << k.formato;
    }
    // A fixed text in first place keeps its separator.
    layout("P", {{"CHAVE_ACESSO", "A;B"}, {"NUMERO_NOTA", "99999"}});
    EXPECT_TRUE(envia(18099).startsWith("A;B;18001\r\n"));
    // A letter of no kind writes and mails nothing.
    layout("X", {{"NUMERO_NOTA", "99999"}});
    linhas.clear();
    EXPECT_EQ(envia(18099), "");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO"), 0);
    EXPECT_TRUE(linhas.isEmpty());
}

// The steps computed by the data query give what a statement per cell gives,
// on every kind and a table of masks.
TEST_F(FormatadorExpedicao, TheQueryStepsMatchAStatementPerCell) {
    const QList<std::pair<QString, QString>> mascaras = {
        {"VALOR_UNITARIO", "0000000,00"}, {"VALOR_UNITARIO", "FM9990,00"}, {"NUMERO_CAIXA", "9999"},
        {"NUMERO_CAIXA", "0000"},         {"PESO", "999990,000"},         {"PESO", ""},
        {"CODIGO_PRODUTO", "XXXXXXXX"},   {"CODIGO_PRODUTO", "0000000"},  {"CODIGO_PRODUTO", ""},
        {"LOTE", "XXX"},                  {"DATA_HORA_LEITURA", "DD/MM/YYYY HH24:MI"},
        {"DATA_HORA_LEITURA", "HH24MISS"}, {"DATA_PRODUCAO", "yyyymmdd"}, {"CHAVE_ACESSO", "FIXO;1"},
    };
    exec("UPDATE KARVO_VEN.EXPEDICAO_LEITURA SET DATA_HORA_LEITURA = DATE '2026-12-29' + 7 / 24");
    for (const char* tipo : {"T", "P", "F", "I", "E"})
        for (const auto& [campo, mascara] : mascaras) {
            layout(tipo, {{campo, mascara}, {"NUMERO_NOTA", "9999999"}, {campo, mascara}});
            auto q = campos(18099);
            const QString sql = montarConsultaDados(camposLayout(*q));
            auto dados = routines::consulta({sql});
            dados->ParamByName("ID_NOTA_FISCAL")->setAsFloat(180101);
            dados->Open();
            const QStringList formatos = formatosLayout(18099);
            QString atual;
            PassosPorCelula porCelula;
            const QString a = dir.file("celula.txt"), b = dir.file("consulta.txt");
            formatarArquivoExpedicao(*dados, tipo, formatos, dados->FieldCount(), a, porCelula, atual);
            DadosComPassos rapido = dadosComPassos(sql, *dados, tipo, formatos, 180101);
            ASSERT_TRUE(rapido.consulta) << tipo << " " << campo.toStdString() << " " << mascara.toStdString();
            formatarArquivoExpedicao(*rapido.consulta, tipo, formatos, dados->FieldCount(), b, *rapido.passos, atual);
            QFile fa(a), fb(b);
            ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
            const QByteArray ba = fa.readAll(), bb = fb.readAll();
            EXPECT_EQ(bb.toStdString(), ba.toStdString()) << tipo << " " << campo.toStdString() << " " << mascara.toStdString();
            EXPECT_FALSE(ba.isEmpty());
        }
}

// Layout fields that would turn into SQL are refused by name, and a note that
// gets no file says why in red.
TEST_F(FormatadorExpedicao, RefusedFieldsAndNotesWithoutAFile) {
    exec("DELETE FROM KARVO_VEN.EXP_EXPEDICAO_CAMPOS WHERE CAMPO = 'SERIE'");
    exec("INSERT INTO KARVO_VEN.EXP_EXPEDICAO_CAMPOS (CAMPO, DESCRICAO) VALUES ('NUMERO_NOTA || (SELECT 1 FROM DUAL)', 'Ataque')");
    exec("UPDATE KARVO_VEN.EXP_EXPEDICAO_CAMPOS SET DESCRICAO = 'Lote\" FROM DUAL --' WHERE CAMPO = 'LOTE'");
    const QString inicio = QString::fromUtf8("R Este cliente está configurado para enviar arquivo da Expedição por e-mail e o "
                                             "Layout configurado possui o campo ");
    const struct {
        const char* campo;
        const char* atual;
    } recusados[] = {{"NUMERO_NOTA || (SELECT 1 FROM DUAL)", "2 - Ataque"},
                     {"LOTE", "2 - Lote\" FROM DUAL --"},
                     // Out of the catalogue: not left out of the file unseen.
                     {"SERIE", "2 - SERIE"}};
    for (const auto& r : recusados) {
        layout("E", {{"NUMERO_NOTA", "0"}, {r.campo, "X"}});
        linhas.clear();
        EXPECT_EQ(envia(18099), "");
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_TRUE(linhas[0].startsWith(inicio + QString::fromUtf8(r.atual) + QString::fromUtf8(" com problema de formato."))) << linhas[0].toStdString();
        EXPECT_EQ(c.FcontrolaExibicaoMSGExpedicao, 0);
    }
    // A step the database refuses names its column, and no file is left or queued.
    layout("F", {{"NUMERO_NOTA", "0"}, {"LOTE", "0000"}});
    exec("UPDATE KARVO_VEN.EXP_EXPEDICAO_CAMPOS SET DESCRICAO = 'Lote' WHERE CAMPO = 'LOTE'");
    linhas.clear();
    EXPECT_EQ(envia(18099), "");
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].startsWith(inicio + "2 - Lote com problema de formato.")) << linhas[0].toStdString();

    // No data row.
    layout("E", {{"NUMERO_NOTA", "0"}});
    linhas.clear();
    EXPECT_EQ(envia(18099, 164101 + 999), "");
    EXPECT_EQ(linhas, QStringList{QString::fromUtf8("R Arquivo Layout Da Expedição não foi gerado, pois não existe dados de "
                                                    "Expedição por Leitora para envio do Arquivo por E-mail!")});
    // No billing address: the file is made and deleted, nothing queued.
    exec("DELETE FROM KARVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 19");
    linhas.clear();
    EXPECT_EQ(envia(18099), "");
    EXPECT_EQ(linhas, QStringList{QString::fromUtf8("R Este cliente não possui email parametrizado no cadastro de entidade, "
                                                    "para o recebimento do documento 18001!")});
}

}  // namespace
