// The receivable-title list on the demo plant: the status table, the search
// as data, the server-side sorting by several columns, a title billed by two
// notes listed and exported twice, deleting a title with dependents, the
// approval report's file.
#include "tests/receivables/titles/titulos_receber_fixture.h"

#include "receivables/titles/rules/titulo_receber_regras.h"

#include <ui/dialogs.h>

#include <QDir>
#include <QFile>

namespace receber_test {
namespace {

class Lista : public TitulosReceberTest {};

TEST_F(Lista, StatusBoxesFollowTheTable) {
    abre();
    // Shown: "Abertos" alone, open titles not yet due, of every permitted company.
    EXPECT_EQ(ordenados(),
              (QStringList{"123-02",      "123-1",       "456-1",       "BC-6616",     "BL-10401/01", "BL-10401/02",
                           "BL-10402/01", "BL-10403/01", "BL-10404/01", "CO-6614",     "CT-8002",     "CV-8003",
                           "DS-6612",     "DV-8007",     "EX-6604",     "IN-8006",     "LQ-12801",    "LQ-12802",
                           "LQ-12803",    "MN-17210/01", "MN-6606",     "MN-6607",     "MN-6609",     "MN-8005",
                           "NP-12804",    "PB-17601",    "PB-17602",    "PB-17603",    "PV-8001",     "RB-17201/01",
                           "RB-17202/01", "RB-17203/01", "RB-17204/01", "RB-17205/01", "RD-6601",     "RD-6605",
                           "RD-6605",     "RM-8004",     "RS-1",        "RS-3901",     "RS-6610",     "RS-6611",
                           "SB-12604",    "SB-12605"}));
    // N, S, S: every title due before today, open or settled.
    estados(false, true, true);
    f->B_Pesquisa->Click();
    EXPECT_EQ(ordenados(), (QStringList{"MN-6608", "RC-7001/01", "RC-7001/02", "RC-7002/01", "RD-6602", "RD-6603",
                                        "RD-6613", "RD-6615"}));
    // N, S, N: settled titles.
    estados(false, true, false);
    f->B_Pesquisa->Click();
    EXPECT_EQ(ordenados(), (QStringList{"RD-6603", "RD-6615"}));
    // A caller's N, N, N shows every title; a key shows that title whatever the boxes say.
    q().Close();
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q().ParamByName(p)->setValue("N");
    q().Open();
    EXPECT_EQ(q().RecordCount(), 52);  // 51 titles, one of them twice
    q().Close();
    q().ParamByName("CHAVE")->setValue(chave("RD-6603"));
    q().Open();
    EXPECT_EQ(numeros(), QStringList{"RD-6603"});
    // The boxes cannot all be unchecked.
    estados(true, false, false);
    f->CheckBox_Abertos->setChecked(false);
    f->CheckBox_Abertos->OnClick(f->CheckBox_Abertos);
    EXPECT_TRUE(f->CheckBox_Liquidados->Checked());
}

TEST_F(Lista, TheDayColumnsAndAmounts) {
    abre();
    estados(true, true, true);
    f->B_Pesquisa->Click();
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "RD-6602", {}));
    // 2,300.00 ten days late: 2% fine and 1.15 a day.
    EXPECT_DOUBLE_EQ(q().FieldByName("VALOR_ATUALIZADO")->AsFloat(), 2300 + 46 + 11.5);
    EXPECT_EQ(q().FieldByName("GERADO")->AsString(), QString::fromUtf8("Não"));
    EXPECT_EQ(q().FieldByName("QTDE_INCONSISTENCIAS")->AsInteger(), 1);
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "RD-6601", {}));
    EXPECT_EQ(q().FieldByName("GERADO")->AsString(), "Sim");
    EXPECT_EQ(q().FieldByName("NOTA_SAIDA")->AsInteger(), 901);
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "RD-6615", {}));
    EXPECT_DOUBLE_EQ(q().FieldByName("VALOR_CANCELADO")->AsFloat(), 1200);
    EXPECT_DOUBLE_EQ(q().FieldByName("VALOR_RECEBIDO_GRID")->AsFloat(), 0);
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "MN-6609", {}));
    EXPECT_EQ(q().FieldByName("DESCRICAO_SITUACAO_APROVACAO")->AsString(), "Reprovado");
}

TEST_F(Lista, SearchTextIsData) {
    abre();
    estados(true, true, true);
    pesquisa(4, "Contendo", "abc");  // "Favorecido" under "&Maiúsculas"
    EXPECT_EQ(ordenados(), (QStringList{"BL-10401/01", "BL-10401/02", "BL-10402/01", "BL-10404/01", "CV-8003",
                                        "DV-8007", "EX-6604", "MN-17210/01", "RB-17201/01", "RB-17202/01",
                                        "RB-17203/01", "RB-17204/01", "RB-17205/01", "RD-6605", "RD-6605"}));
    for (const char* texto : {"' OR 1=1 --", "%", "_BC", "ABC' || '"}) {
        pesquisa(4, "Contendo", texto);
        EXPECT_TRUE(q().IsEmpty()) << texto;
    }
    f->RB_Identico->setChecked(true);
    pesquisa(4, "Iniciado", "ABC DIST");
    EXPECT_EQ(q().RecordCount(), 15);
    // A key that is no number fails the opening and leaves the list closed.
    f->ComboBox1->setItemIndex(1);
    f->ComboBox1Change(f->ComboBox1);
    f->Word_Search->setText("12a");
    EXPECT_THROW(f->B_Pesquisa->Click(), std::invalid_argument);
    // The period field filters by its dates even without a text.
    f->ComboBox1->setItemIndex(21);
    f->ComboBox1Change(f->ComboBox1);
    EXPECT_EQ(f->ComboBox2->Items(), QStringList{"Entre"});
    f->DateEdit_Inicial->setDate(QDate(2026, 12, 1));
    f->DateEdit_Final->setDate(QDate(2026, 12, 11));
    f->B_Pesquisa->Click();
    EXPECT_EQ(ordenados(), (QStringList{"RD-6602", "RD-6603"}));
}

TEST_F(Lista, TwoSortedColumnsOrderOnTheServerAndClearingKeepsTheOrder) {
    abre();
    estados(true, true, true);
    f->B_Pesquisa->Click();
    TcxGridDBTableView* v = f->view_TituloReceber;
    v->HeaderClick(v->GetColumnByFieldName("CODIGO_CLIENTE"), Qt::NoModifier);
    v->HeaderClick(v->GetColumnByFieldName("VALOR"), Qt::ShiftModifier);
    v->HeaderClick(v->GetColumnByFieldName("VALOR"), Qt::ShiftModifier);
    EXPECT_EQ(f->OrdenacaoCxGrid, "\"CODIGO_CLIENTE\" ASC,\"VALOR\" DESC ");
    EXPECT_TRUE(q().SQL().Text().contains("ORDER BY \"CODIGO_CLIENTE\" ASC,\"VALOR\" DESC"));
    const QStringList ordem = numeros();
    // The last clients: 5010 by value downwards, 7601, then 93102 (RD-6613 and
    // its three titles of 100,00, in any order among themselves).
    ASSERT_GE(ordem.size(), 9);
    EXPECT_EQ(ordem.mid(ordem.size() - 9, 6),
              (QStringList{"RB-17205/01", "MN-17210/01", "RB-17203/01", "RB-17201/01", "BL-10403/01", "RD-6613"}))
        << ordem.join(',').toStdString();
    QStringList iguais = ordem.mid(ordem.size() - 3);
    iguais.sort();
    EXPECT_EQ(iguais, (QStringList{"LQ-12801", "LQ-12802", "LQ-12803"}));
    v->ClearSorting();
    EXPECT_EQ(numeros(), ordem);
}

TEST_F(Lista, ATitleOfTwoNotesIsListedAndExportedTwice) {
    abre();
    estados(true, true, true);
    pesquisa(0, "=", "RD-6605");
    EXPECT_EQ(q().RecordCount(), 2);
    const QString nome = dir.file("titulos");
    expect().expectFile(ui::Prompt::SaveFile, {}, nome);
    expect().expect(ui::Prompt::Information, QString::fromUtf8("Arquivo gerado !"));
    f->b_exportar->Click();
    expect().verify();
    QFile arquivo(nome + ".csv");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith(QString::fromUtf8("Empresa ,Chave ,Espécie ,Titulo ,")));
    EXPECT_EQ(linhas[1], linhas[2]);
    EXPECT_TRUE(linhas[1].startsWith("1,6605,DUP,RD-6605,ABC DISTRIBUIDORA DE CARNES LTDA,5010,4100,"))
        << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].contains(",3210.55,,0.00,, Carteira")) << linhas[1].toStdString();
    // An empty list exports nothing.
    pesquisa(0, "=", "nenhum");
    expect().expectFile(ui::Prompt::SaveFile, {}, dir.file("vazio"));
    expect().expect(ui::Prompt::Information, QString::fromUtf8("Não há dados para serem gerados !"));
    f->b_exportar->Click();
    expect().verify();
    EXPECT_FALSE(QFile::exists(dir.file("vazio.csv")));
}

TEST_F(Lista, DeletingATitleWithDependentsStopsAtTheKey) {
    abre();
    pesquisa(0, "=", "RD-6601");  // a slip and a note link
    ASSERT_EQ(q().RecordCount(), 1);
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    EXPECT_ANY_THROW(f->B_Exclui->Click());
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'RD-6601'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 6601"), 1);
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 6601"),
        1);
    // One without dependents goes.
    pesquisa(0, "=", "MN-6609");
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    f->B_Exclui->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'MN-6609'"), 0);
}

TEST_F(Lista, TheApprovalReportIsStoredFromAFolderOfItsOwn) {
    abre(false);
    const QString atual = QDir::currentPath();
    const QStringList antes = QDir(atual).entryList({"TR*"});
    f->GeraRelatorio(1, QDate(2026, 12, 16), 6606);
    EXPECT_EQ(QDir(atual).entryList({"TR*"}), antes);
    EXPECT_EQ(scalar("SELECT NOME_RELATORIO FROM KARVO_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 6606")
                  .toString(),
              "TR6606_16122026_100000.PDF");
    EXPECT_TRUE(
        scalar("SELECT RELATORIO_APROVACAO FROM KARVO_FIN.TITULO_RECEBER_ANEXO").toByteArray().startsWith("%PDF"));
    f->GeraRelatorio(1, QDate(2026, 12, 16), 6606);  // again: the same row
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_ANEXO"), 1);
    f->GeraRelatorio(1, QDate(2026, 12, 16), 999999);  // no title: nothing, no message
}

}  // namespace
}  // namespace receber_test
