// The shipping file of demo shipment 18010's notes (company 2): the rules of
// each kind on the layouts' example formats, the value steps of the data
// query against a statement per cell, the refused layout fields and the
// red lines of a note that gets no file.
#include "edoc/arquivo_expedicao/arquivo_expedicao.h"
#include "edoc/arquivo_expedicao/formatador_expedicao.h"
#include "edoc/diretorio_temp.h"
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

}  // namespace
