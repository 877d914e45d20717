// The settlement e-mail queued in the outbox: its texts, the outbox row and
// attachments written all or nothing, and the waybill files of the order's
// lots (layout H as one PDF over the lots, other layouts one text file a lot).

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"
#include "tests/support/texto_pdf.h"

#include "purchase/orders/settlement_reports/notificacao_acerto.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_form.h"
#include "purchase/orders/waybills/print/relatorios_romaneio.h"

#include "framework/routines/clausula_in.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using karvo_test::textoPdf;

class AcertoEmail : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        hostdb::clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
        DemoTest::SetUp();
        antes = QDir::currentPath();
        QDir::setCurrent(cwd.path());
    }
    void TearDown() override {
        form.reset();
        QDir::setCurrent(antes);
        DemoTest::TearDown();
        hostdb::clock::reset();
    }
    TF_OrdemCompraDetalheRelAdiantamento& abre(double ordem, double filtra = 1) {
        form = std::make_unique<TF_OrdemCompraDetalheRelAdiantamento>();
        form->vORDEM_COMPRA = ordem;
        form->vFILTRA_LOTE_ABATE = filtra;
        return *form;
    }
    void lista(std::initializer_list<int> lotes) {
        LimpaClausulaIn(1);
        for (int l : lotes) InsereClausulaIn(1, double(l));
    }
    void layout(const QVariant& l) { exec("UPDATE KARVO.CONFIG_KARVO SET LAYOUT_ROMANEIO_ORDEM_COMPRA = :L", {{"L", l}}); }
    QStringList arquivos(const QString& pasta) const { return QDir(pasta).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir cwd;
    QString antes;
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> form;
};

TEST(AcertoEmailTextos, PlaceholdersAndTheDefaultSubject) {
    purchase::DadosEmailAcerto d;
    d.dataAbate = "16/03/2026";
    d.nomeFantasiaEmpresa = "Vale Verde";
    d.cidadeEmpresa = QString::fromUtf8("Rondonópolis");
    d.ufEmpresa = "MT";
    d.pecuarista = "Maria";
    const QString t = "<NOME_PECUARISTA>: <DATA_ABATE>, <NOME_FANTASIA_EMPRESA> <CIDADE_EMPRESA>/<UF_EMPRESA> <DATA_ABATE>";
    EXPECT_EQ(purchase::substituiMarcadores(t, d, false),
              QString::fromUtf8("<NOME_PECUARISTA>: 16/03/2026, Vale Verde Rondonópolis/MT 16/03/2026"));
    EXPECT_EQ(purchase::substituiMarcadores(t, d, true),
              QString::fromUtf8("Maria: 16/03/2026, Vale Verde Rondonópolis/MT 16/03/2026"));
    EXPECT_EQ(purchase::assuntoPadraoAcerto(30), "Acerto da Ordem de Compra 30");
}

TEST_F(AcertoEmail, TheOutboxRowAndItsAttachmentsAreWrittenAllOrNothing) {
    purchase::NotificacaoAcerto n;
    n.idProcesso = 8;
    n.remetente = "compras@valeverde.example";
    n.destinatario = "a@x.example;b@x.example";
    n.assunto = "Acerto";
    n.mensagem = "Prezado";
    n.codigoEmpresa = 1;
    n.anexos = {{"ACERTO_OC30.PDF", QByteArray("%PDF acerto")},
                {"ROMANEIO_DE_ABATE_ACERTO_OC30LOTE_28.txt", QByteArray("lote 28")},
                {"ROMANEIO_DE_ABATE_ACERTO_OC30LOTE_29.txt", QByteArray("lote 29")}};
    const QString usuario = scalar("SELECT USER FROM DUAL").toString();
    karvo_test::FaultHarness h(*session, {"KARVO.NOTIFICACAO", "KARVO.NOTIFICACAO_ANEXO"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) {
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO"), 0);
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO_ANEXO"), 0);
            return;
        }
        auto q = session->prepare(
            "SELECT ID_PROCESSO_NOTIFICACAO, TO_CHAR(DATA_CRIACAO, 'DD/MM/YYYY HH24:MI'), USUARIO_CRIACAO, TIPO, "
            "REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA, ID_NOTIFICACAO "
            "FROM KARVO.NOTIFICACAO");
        q->execute();
        ASSERT_TRUE(q->next());
        QStringList campos;
        for (int i = 0; i < 12; ++i) campos << q->value(i).toString();
        EXPECT_EQ(campos.join('|'), "8|16/03/2026 00:00|" + usuario +
                                        "|E|compras@valeverde.example|a@x.example;b@x.example|Acerto|Prezado|0|"
                                        "KARVO_PEC.LOTE_ABATE|0|1");
        const QVariant id = q->value(12);
        EXPECT_FALSE(q->next());
        auto a = session->prepare(
            "SELECT NOME_ARQUIVO, ANEXO FROM KARVO.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = :ID ORDER BY "
            "ID_NOTIFICACAO_ANEXO");
        a->bind("ID", id);
        a->execute();
        for (const purchase::AnexoNotificacao& e : n.anexos) {
            ASSERT_TRUE(a->next());
            EXPECT_EQ(a->value(0).toString(), e.nome);
            EXPECT_EQ(a->value(1).toByteArray(), e.conteudo);
        }
        EXPECT_FALSE(a->next());
    };
    EXPECT_GE(h.run([&] { purchase::gravaNotificacaoAcerto(*session, n); }), 4);
    EXPECT_GT(h.failures(), 0);
}

TEST_F(AcertoEmail, TextWaybillsGoOneFileALotForTheOrdersListedLotsOnly) {
    // Key 1 left by billing: the order's lots 28 and 29 (28 twice) and lot 39 of another order.
    lista({29, 28, 39, 28});
    TF_OrdemCompraDetalheRelAdiantamento& f = abre(30);
    QTemporaryDir pasta;
    f.pastaArquivos = pasta.path();
    for (const char* l : {"LAYOUT_K", "LAYOUT_G", "LAYOUT_J"}) {
        SCOPED_TRACE(l);
        layout(l);
        for (const QString& a : arquivos(pasta.path())) QFile::remove(pasta.filePath(a));
        f.nomeArquivoRomaneio.clear();
        f.GerarArquivosRomaneio();
        EXPECT_EQ(arquivos(pasta.path()), QStringList({"ROMANEIO_DE_ABATE_ACERTO_OC30LOTE_28.txt",
                                                       "ROMANEIO_DE_ABATE_ACERTO_OC30LOTE_29.txt"}));
        EXPECT_EQ(f.nomeArquivoRomaneioLotes, "ROMANEIO_DE_ABATE_ACERTO_OC30LOTE_29.txt");
        EXPECT_TRUE(f.nomeArquivoRomaneio.isEmpty());
        QFile t(pasta.filePath("ROMANEIO_DE_ABATE_ACERTO_OC30LOTE_28.txt"));
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        EXPECT_GT(t.size(), 200);
    }
    EXPECT_TRUE(arquivos(cwd.path()).isEmpty()) << "nothing lands in the current folder";
}

TEST_F(AcertoEmail, LayoutHIsOnePdfOverTheListedLotsWithSummariesOfThemAll) {
    layout("LAYOUT_H");
    lista({28, 29, 39});
    QTemporaryDir pasta;
    struct Caso {
        double filtra;
        int pesagens;  // lots 28 and 29: 10 + 8; the whole order 10 + 8 + 6 + 4
    };
    for (const Caso c : {Caso{1, 18}, Caso{0, 28}}) {
        SCOPED_TRACE(c.filtra);
        TF_OrdemCompraDetalheRelAdiantamento& f = abre(30, c.filtra);
        f.pastaArquivos = pasta.path();
        f.GerarArquivosRomaneio();
        EXPECT_EQ(f.nomeArquivoRomaneio, "ROMANEIO_DE_ABATE_ACERTO_OC30.PDF");
        EXPECT_EQ(arquivos(pasta.path()), QStringList{"ROMANEIO_DE_ABATE_ACERTO_OC30.PDF"});
        purchase::RelatorioRomaneioH& h = *f.romaneioH;
        EXPECT_EQ(h.Q_RomaneioAbate->RecordCount(), c.pesagens);
        double cabecas = 0;
        for (h.Q_ResumoRomaneioAbate2->First(); !h.Q_ResumoRomaneioAbate2->Eof(); h.Q_ResumoRomaneioAbate2->Next())
            cabecas += h.Q_ResumoRomaneioAbate2->FieldByName("QUANTIDADE")->AsFloat();
        EXPECT_EQ(cabecas, c.pesagens);
        double metades = 0;
        for (h.Q_ResumoRomaneioAbate->First(); !h.Q_ResumoRomaneioAbate->Eof(); h.Q_ResumoRomaneioAbate->Next())
            metades += h.Q_ResumoRomaneioAbate->FieldByName("QUANTIDADE")->AsFloat();
        EXPECT_EQ(metades, c.pesagens);
        QFile pdf(pasta.filePath(f.nomeArquivoRomaneio));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QString texto = textoPdf(pdf.readAll());
        EXPECT_TRUE(texto.contains("Romaneo de Faena")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("Romaneio de Abate"));
        QFile::remove(pdf.fileName());
    }
}

TEST_F(AcertoEmail, NoAtTheQuestionWritesNothing) {
    TF_OrdemCompraDetalheRelAdiantamento& f = abre(30);
    f.chkRomaneioDoAbate->setChecked(true);
    expect().expect(ui::Prompt::Box, "Deseja enviar o acerto para o email do Pecuarista?", IDNO);
    f.B_EnviaClick(nullptr);
    script->verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO"), 0);
    EXPECT_TRUE(arquivos(cwd.path()).isEmpty());
}

}  // namespace
