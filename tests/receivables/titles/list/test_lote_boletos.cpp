// "&Boleto" over the checked titles of the list: one dialog, its choices
// replayed, every problem recorded against its title and shown behind its
// "Gerado" cell.
#include "tests/receivables/titles/titulos_receber_fixture.h"

#include "framework/reports/preview.h"
#include "framework/routines/files.h"
#include "tests/support/shell_recorder.h"
#include "tests/support/texto_pdf.h"

#include <QSet>
#include "receivables/slips/titulo_receber_inconsistencias.h"
#include "receivables/slips/titulo_receber_novo_detalhe_boleto.h"

using receber_test::TitulosReceberTest;

namespace {

using Shell = karvo_test::ShellRecorder;

// Fixture for the slip batch. It routes shell calls into a list of texts, checks titles through
// the list's own dataset as a user would, and reads slips and inconsistencies back from the tables
// by title number.
class LoteBoletos : public TitulosReceberTest {
protected:
    void SetUp() override {
        TitulosReceberTest::SetUp();
        exec("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
        exec("UPDATE KARVO_FIN.CONTA_CORRENTE SET FLAG_MENSAGEM = 0, NOSSO_NUMERO_FIM = 9999999 WHERE CODIGO_BANCO = 237");
        // The recorder writes each call into shell, where the tests read it after the batch. The
        // service it replaces is kept in anterior for TearDown to put back.
        anterior = routines::setShellService(std::make_unique<Shell>(shell));
    }
    void TearDown() override {
        // The base goes down first, while the recorder is still installed, so a shell call made on
        // the way out does not reach the real service.
        TitulosReceberTest::TearDown();
        routines::setShellService(std::move(anterior));
    }
    // The list of every status with the titles of these numbers checked.
    void marca(const QStringList& numeros) {
        // A test may call marca more than once, so the form is opened only the first time.
        if (!f) abre();
        // All three boxes are needed: the list as opened shows only open titles not yet due, and a
        // settled one such as 123-02 would not be found.
        estados(true, true, true);
        f->B_Pesquisa->Click();
        for (const QString& n : numeros) {
            // A failed ASSERT leaves only this helper and the test goes on, so a missing title
            // shows up here first and then as later failures.
            ASSERT_TRUE(q().Locate("NUMERO_TITULO", n, {})) << n.toStdString();
            // The check is a field of the row, so setting it takes Edit and Post. Locate stops at
            // one row: of a title listed twice, only that row would be checked.
            q().Edit();
            q().FieldByName("check")->setValue(1);
            q().Post();
        }
    }
    // The messages stored for a title, in the order of their ids. The title is found by its
    // number, so titles sharing a number would have their messages mixed.
    QStringList inconsistencias(const QString& numero) {
        QStringList l;
        auto st = session->prepare("SELECT I.MENSAGEM FROM KARVO_FIN.TITULO_RECEB_INCONSISTENCIA I, KARVO_FIN.TITULO_RECEBER T "
                                   " WHERE T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER AND T.NUMERO_TITULO = :N "
                                   " ORDER BY I.ID_TITULO_RECEB_INCONSISTENCIA");
        st->bind("N", numero);
        st->execute();
        while (st->next()) l << st->value(0).toString();
        return l;
    }
    int boletos(const QString& numero) {
        return conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_BOLETO B, KARVO_FIN.TITULO_RECEBER T "
                     " WHERE T.SEQUENCIAL_TITULO_RECEBER = B.SEQUENCIAL_TITULO_RECEBER AND T.NUMERO_TITULO = :N",
                     {{"N", numero}});
    }
    QStringList shell;
    // Owns the service that was active before the test, until TearDown hands it back.
    std::unique_ptr<routines::ShellService> anterior;
};

// Compared with the stored message as a whole, so any change to the wording in the program must be
// repeated here.
const QString kTipoCobranca =
    QString::fromUtf8("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
const QString kLiquidado = QString::fromUtf8("Não é permitido gerar boleto de títulos liquidados!");

}  // namespace

// Each title takes one of three ways: SB-12604 and SB-12605 get a new slip, 123-1 has its slip
// printed again, RD-6601 and 123-02 are refused with a message.
TEST_F(LoteBoletos, FiveTitlesOneDialogReplayedChoicesAndTheirInconsistencies) {
    // 123-02 settled, with a slip; RD-6601 of a portfolio collection kind, with a slip and an old problem.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) - 1 WHERE SEQUENCIAL_TITULO_RECEBER = 12602");
    exec("INSERT INTO KARVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, ORIGEM) "
         "VALUES (KARVO_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, 12602, 'M')");
    // The old message must be gone after the batch: a new run replaces a title's inconsistencies
    // instead of adding to them.
    exec("INSERT INTO KARVO_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, "
         "MENSAGEM) VALUES (KARVO_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, 6601, 'antiga')");
    marca({"SB-12604", "SB-12605", "RD-6601", "123-02", "123-1"});
    expect().expect(ui::Prompt::Question, QString::fromUtf8("Confirma a geração dos boletos dos Títulos selecionados?"),
                    mrYes);
    int dialogos = 0;
    expect().expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& d) {
        ++dialogos;
        EXPECT_TRUE(d.ImpressaoBoletoPelaTelaTituloReceber);
        EXPECT_TRUE(d.mmJustificativa->isEnabled());
        d.mmJustificativa->setText("Lote de cobrança de dezembro");
        d.B_Imprime->Click();
    });
    // Bradesco's account is still in homologation: each new slip says so.
    const QString homologacao = QString::fromUtf8("ATENÇÃO! Conta Corrente em Homologação!");
    // Two boxes for the two new slips; the reprint of 123-1 raises none.
    expect().expect(ui::Prompt::Box, homologacao).expect(ui::Prompt::Box, homologacao);
    f->b_Boleto->Click();
    expect().verify();
    EXPECT_EQ(dialogos, 1);
    // The form keeps the choice to print and the justification typed in the dialog, which is how
    // the later titles go through without a dialog of their own.
    EXPECT_EQ(f->ImprimeVisualiza, "I");
    EXPECT_EQ(f->ImpressaoBoletoJustificativa, QString::fromUtf8("Lote de cobrança de dezembro"));
    EXPECT_EQ(boletos("SB-12604"), 1);
    EXPECT_EQ(boletos("SB-12605"), 1);  // the replayed choices
    EXPECT_EQ(scalar("SELECT MAX(JUSTIFICATIVA) FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 12605"),
              QString::fromUtf8("Lote de cobrança de dezembro"));
    EXPECT_EQ(boletos("123-1"), 2);  // reprinted, not made again
    EXPECT_EQ(inconsistencias("RD-6601"), QStringList{kTipoCobranca});
    EXPECT_EQ(inconsistencias("123-02"), QStringList{kLiquidado});
    EXPECT_TRUE(inconsistencias("SB-12604").isEmpty());
    // Two new slips and one reprint make three prints; the refused titles send nothing to the
    // printer.
    EXPECT_EQ(shell.filter("print ").size(), 3);
    // The list was read again: no checks left, fresh counts.
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "RD-6601", {}));
    EXPECT_EQ(q().FieldByName("check")->AsInteger(), 0);
    // One and not two, because 'antiga' was replaced.
    EXPECT_EQ(q().FieldByName("QTDE_INCONSISTENCIAS")->AsInteger(), 1);
    // RD-6601 does have a slip, yet the recorded problem makes the cell say "Não".
    EXPECT_EQ(q().FieldByName("GERADO")->AsString(), QString::fromUtf8("Não"));
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "SB-12604", {}));
    EXPECT_EQ(q().FieldByName("GERADO")->AsString(), "Sim");
}

TEST_F(LoteBoletos, NoneCheckedOnlyWarnsAndOneCheckedAsksInTheSingular) {
    marca({});
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Nenhum título foi selecionado."));
    f->b_Boleto->Click();
    marca({"RD-6601"});
    expect().expect(ui::Prompt::Question, QString::fromUtf8("Confirma a geração do boleto do Título selecionado?"), mrNo);
    f->b_Boleto->Click();
    expect().verify();
    // RD-6601 would be refused with a message if the batch ran, so zero rows show that answering
    // no ends it before any title is handled.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = 6601"), 0);
}

TEST_F(LoteBoletos, TheGeradoButtonOfATitleOpensItsInconsistencies) {
    marca({"RD-6601"});
    expect().expect(ui::Prompt::Question, {}, mrYes);
    // No slip dialog is expected: RD-6601 is refused before the choices are asked for.
    f->b_Boleto->Click();
    ui::DataGrid* t = f->cxGrid1->table();
    TColumn* gerado = f->view_TituloReceber->GetColumnByFieldName("GERADO")->column();
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "RD-6601", {}));
    // Grid rows are looked up by their values, with -1 for not found. A row with "Sim" may be
    // absent, so the check on it below is conditional.
    int linha = -1, linhaSim = -1;
    for (int r = 0; r < t->RowCount(); ++r) {
        if (t->RowValue(r, "NUMERO_TITULO").toString() == "RD-6601") linha = r;
        if (t->RowValue(r, "GERADO").toString() == "Sim") linhaSim = r;
    }
    ASSERT_GE(linha, 0);
    EXPECT_TRUE(gerado->RowButton(linha));
    if (linhaSim >= 0) {
        EXPECT_FALSE(gerado->RowButton(linhaSim));
    }
    expect().expectModal<TF_Titulo_Receber_Inconsistencias>([&](TF_Titulo_Receber_Inconsistencias& d) {
        EXPECT_EQ(d.Caption(), QString::fromUtf8("Detalhes Inconsistência"));
        ASSERT_EQ(d.Q_Inconsistencias->RecordCount(), 1);
        EXPECT_EQ(d.Q_Inconsistencias->FieldByName("MENSAGEM")->AsString(), kTipoCobranca);
        d.ModalResult = mrOk;
    });
    gerado->OnRowButtonClick(linha);
    expect().verify();
}

TEST_F(LoteBoletos, TheChangedHomologatedAccountEndsWithTheDivergenceReport) {
    // SB-12605 moved to the homologated Itaú account whose beneficiary changed since its key.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 1041, CODIGO_BANCO = 341, SEQUENCIAL_CONTA_CORRENTE = "
         "(SELECT SEQUENCIAL_CONTA_CORRENTE FROM KARVO_FIN.HOMOLOGACAO_BOLETO WHERE ID_ESPECIE_COBRANCA = 1041) "
         " WHERE SEQUENCIAL_TITULO_RECEBER = 12605");
    marca({"SB-12605"});
    expect().expect(ui::Prompt::Question, {}, mrYes);
    expect().expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& d) {
        d.mmJustificativa->setText("Lote de cobrança do Itaú");
        d.B_Imprime->Click();
    });
    expect().expect(ui::Prompt::Error, QString::fromUtf8("Chave inválida!"));
    // Two previews open one after the other. Only the second, the divergence report, is counted.
    expect().expectModal<TF_Preview>([](TF_Preview& p) { p.ModalResult = mrOk; });  // the engine's
    int relatorios = 0;
    expect().expectModal<TF_Preview>([&](TF_Preview& p) {
        ++relatorios;
        p.ModalResult = mrOk;
    });
    f->b_Boleto->Click();
    expect().verify();
    EXPECT_EQ(relatorios, 1);
    // The invalid key stops the slip from being stored, although the dialog was confirmed.
    EXPECT_EQ(boletos("SB-12605"), 0);
}

namespace {

// Copies of SB-12604 (no slip yet), numbered SB-C1, SB-C2, ...
void copiasSemBoleto(hostdb::Session& s, int n) {
    // Copy 2, for example, gets key 30002, number SB-C2 and value 642,00, from the 640,00 of
    // SB-12604. The differing values let a test tell the slips apart. Keys start at 30001 on each
    // call, so a second call on the same data would repeat them.
    for (int i = 1; i <= n; ++i)
        s.execute("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                  "CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, DATA_EMISSAO, "
                  "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, VALOR_RECEBIDO, ORIGEM, MANUAL, CODIGO_INDICE, "
                  "ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, "
                  "USUARIO_CRIACAO, DATA_CRIACAO) "
                  "SELECT 30000 + :I, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_EMPENHO, "
                  "SEQUENCIAL_ESPECIE_TITULO, 'SB-C' || :I, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, "
                  "VALOR + :I, 0, ORIGEM, MANUAL, CODIGO_INDICE, ID_ESPECIE_COBRANCA, CODIGO_BANCO, "
                  "SEQUENCIAL_CONTA_CORRENTE, MULTA, MORA_DIARIA, SITUACAO_APROVACAO, USUARIO_CRIACAO, DATA_CRIACAO "
                  "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 12604",
                  {{"I", i}});
}

// The viewer: what each opened file held when it was opened.
class Visor : public routines::ShellService {
public:
    // Reads the whole file at the moment of opening, so a test can later see whether it was
    // rewritten. A file that cannot be read counts as not opened.
    bool open(const QString& path) override {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return false;
        abertos.push_back({path, f.readAll()});
        return true;
    }
    bool print(const QString&) override { return true; }
    std::vector<std::pair<QString, QByteArray>> abertos;
};

}  // namespace

TEST_F(LoteBoletos, SelectAllAndInvertCountEveryRowNotOnlyTheFetchedOnes) {
    copiasSemBoleto(*session, 150);
    marca({});
    const int total = conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE CODIGO_EMPRESA = 1");
    ASSERT_GT(total, 150);
    // Walks the dataset to its end, so rows not yet fetched are counted too. It leaves the current
    // record at the end.
    auto marcados = [&] {
        int n = 0;
        for (q().First(); !q().Eof(); q().Next()) n += q().FieldByName("check")->AsInteger() == 1;
        return n;
    };
    f->b_SelecionarTodos->Click();
    const int todos = marcados();
    // The walk has already reached the last row when RecordCount is read.
    EXPECT_EQ(todos, q().RecordCount());
    EXPECT_GT(todos, 150);
    f->b_InverterSelecao->Click();
    EXPECT_EQ(marcados(), 0);
    f->b_InverterSelecao->Click();
    EXPECT_EQ(marcados(), todos);
    // The batch asks for all of them.
    expect().expect(ui::Prompt::Question,
                    QString::fromUtf8("Confirma a geração dos boletos dos Títulos selecionados?"), mrNo);
    f->b_Boleto->Click();
    expect().verify();
    // Answering no keeps the checks as they were.
    EXPECT_EQ(f->contarSelecionados(), todos);
    f->b_DesmarcarTodos->Click();
    EXPECT_EQ(marcados(), 0);
}

TEST_F(LoteBoletos, APreviewedBatchOpensEachTitlesOwnSlipWrittenWhole) {
    copiasSemBoleto(*session, 2);
    auto visor = std::make_unique<Visor>();
    // The service takes ownership of the viewer, so a plain pointer is kept to read what it
    // recorded.
    Visor* v = visor.get();
    auto recorder = routines::setShellService(std::move(visor));
    marca({"SB-12604", "SB-C1", "SB-C2"});
    expect().expect(ui::Prompt::Question, {}, mrYes);
    expect().expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& d) {
        d.mmJustificativa->setText("Conferência");
        d.B_Visualiza->Click();
    });
    const QString homologacao = QString::fromUtf8("ATENÇÃO! Conta Corrente em Homologação!");
    // All three titles are new slips, hence three boxes.
    expect().expect(ui::Prompt::Box, homologacao).expect(ui::Prompt::Box, homologacao).expect(ui::Prompt::Box, homologacao);
    f->b_Boleto->Click();
    expect().verify();
    // The returned viewer must stay in devolvido: discarding it would destroy the object that v
    // points to, and v is read below.
    auto devolvido = routines::setShellService(std::move(recorder));
    ASSERT_EQ(v->abertos.size(), 3u);
    QSet<QString> caminhos;
    QStringList valores;
    for (const auto& [caminho, conteudo] : v->abertos) {
        caminhos << caminho;
        // Nothing rewrote the file after it was shown.
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
        // Compared inside EXPECT_TRUE so that a failure prints the path and not the bytes of the
        // PDF.
        EXPECT_TRUE(arquivo.readAll() == conteudo) << caminho.toStdString();
        const QString texto = karvo_test::textoPdf(conteudo);
        for (const char* valor : {"640,00", "641,00", "642,00"})
            if (texto.contains(valor)) valores << valor;
    }
    EXPECT_EQ(caminhos.size(), 3);
    valores.sort();
    // Each value is found exactly once. A slip shown for the wrong title would repeat one value
    // and lose another.
    EXPECT_EQ(valores, (QStringList{"640,00", "641,00", "642,00"}));
}
