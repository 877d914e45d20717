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

// Fixture for the settlement e-mail. It fixes the day, gives the test its own current and
// temporary folders, and picks an order with its lots. The statement is written to the current
// folder and the waybills to a temporary one, so both can be listed and thrown away.
class AcertoEmail : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        // Fixed before the base set-up, so whatever that derives from today falls on the same date
        // that the tests expect in the texts.
        hostdb::clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
        DemoTest::SetUp();
        // Kept so that TearDown can leave the temporary folder before it is deleted.
        antes = QDir::currentPath();
        QDir::setCurrent(cwd.path());
        // A temporary folder of its own: tests running beside this one make
        // their waybill folders in theirs.
        tmpAntes = qgetenv("TMPDIR");
        // QDir::tempPath() follows TMPDIR on Unix, so the code under test makes its folders here
        // without being told.
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
        // An order of company 1 (statement B) of rancher 1001 with four lots weighed and priced.
        const QString pesados =
            "FROM KARVO_PEC.LOTE_ABATE L WHERE EXISTS (SELECT 1 FROM KARVO_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = "
            "L.ID_LOTE_ABATE) AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE_PRECO P WHERE P.ID_LOTE_ABATE = "
            "L.ID_LOTE_ABATE)";
        // The text in pesados starts at FROM, so it serves as the tail of several queries. Here it
        // becomes a subquery that counts the order's lots both weighed and priced, and asks for at
        // least four.
        O = conta("SELECT MIN(O.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO O, KARVO_VEN.ENTIDADE E "
                  "WHERE O.CODIGO_EMPRESA = 1 AND E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO AND E.CODIGO_ENTIDADE = 1001 "
                  "AND (SELECT COUNT(*) " + pesados + " AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) >= 4");
        ASSERT_GT(O, 0);
        L1 = conta("SELECT MIN(L.ID_LOTE_ABATE) " + pesados + " AND L.ID_ORDEM_COMPRA_GADO = :O", {{"O", O}});
        // The next lot after L1, so L1 is always the smaller id of the two.
        L2 = conta("SELECT MIN(L.ID_LOTE_ABATE) " + pesados + " AND L.ID_ORDEM_COMPRA_GADO = :O AND L.ID_LOTE_ABATE > :L",
                   {{"O", O}, {"L", L1}});
        // A lot that qualifies in the same way but belongs to another order. The tests list it on
        // purpose, to show that it is left out of this order's files.
        outro = conta("SELECT MIN(L.ID_LOTE_ABATE) " + pesados + " AND L.ID_ORDEM_COMPRA_GADO <> :O", {{"O", O}});
    }
    void TearDown() override {
        // The form goes first, while the session and the folders it worked with still exist.
        form.reset();
        QDir::setCurrent(antes);
        // qgetenv returns a null array for a variable that was not set. It is then removed again,
        // because putting it back would leave it set but empty.
        if (tmpAntes.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", tmpAntes);
        DemoTest::TearDown();
        // Last, so that the base tear-down still runs under the fixed day.
        hostdb::clock::reset();
    }
    // Fills in the form's fields without showing it. With filtra at 1 the report is limited to the
    // lots listed under key 1; with 0 it covers the whole order. A new call destroys the former
    // form.
    TF_OrdemCompraDetalheRelAdiantamento& abre(double ordem, double filtra = 1) {
        form = std::make_unique<TF_OrdemCompraDetalheRelAdiantamento>();
        form->vORDEM_COMPRA = ordem;
        form->vFILTRA_LOTE_ABATE = filtra;
        return *form;
    }
    // Key 1 is cleared first, so the list holds exactly the lots given, repeats included. An empty
    // list leaves the key without rows.
    void lista(std::initializer_list<int> lotes) {
        LimpaClausulaIn(1);
        for (int l : lotes) InsereClausulaIn(1, double(l));
    }
    void layout(const QVariant& l) { exec("UPDATE KARVO.CONFIG_KARVO SET LAYOUT_ROMANEIO_ORDEM_COMPRA = :L", {{"L", l}}); }
    // Plain files sorted by name, so the result can be compared directly with a fixed list.
    QStringList arquivos(const QString& pasta) const { return QDir(pasta).entryList(QDir::Files, QDir::Name); }
    // The weighings of the order's lots, of those listed under key 1 or of all.
    int pesagens(bool listados) {
        // When :T is 0 the first half of the OR is true for any lot and the list is ignored; when
        // it is 1 only lots listed under key 1 are counted.
        return conta("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM C, KARVO_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = "
                     "C.ID_LOTE_ABATE AND L.ID_ORDEM_COMPRA_GADO = :O AND (:T = 0 OR L.ID_LOTE_ABATE IN "
                     "(SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1))",
                     {{"O", O}, {"T", listados ? 1 : 0}});
    }
    QString acerto() const { return QStringLiteral("ACERTO_OC%1.PDF").arg(O); }
    // For order 30 and lot 7 the name is ROMANEIO_DE_ABATE_ACERTO_OC30LOTE_7.txt.
    QString txt(int lote) const { return QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC%1LOTE_%2.txt").arg(O).arg(lote); }
    QString romaneioPdf() const { return QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC%1.PDF").arg(O); }

    int O = 0;  // the order
    int L1 = 0, L2 = 0;  // two of its lots
    int outro = 0;  // a lot of another order

    // QTemporaryDir deletes its folder when it is destroyed, which happens after TearDown has left
    // it.
    QTemporaryDir cwd;
    QTemporaryDir temporaria;
    QString antes;
    QByteArray tmpAntes;
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> form;
};

// Works on the texts alone, without a database. The third argument decides whether the rancher's
// name is filled in: with false its marker stays as written. The date marker appears twice to show
// that repeats are replaced too.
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

// One notification and three attachments go into two tables. A failure at any of the writes must
// leave both tables empty, so an e-mail can never be queued with part of its files.
TEST_F(AcertoEmail, TheOutboxRowAndItsAttachmentsAreWrittenAllOrNothing) {
    purchase::NotificacaoAcerto n;
    n.idProcesso = 8;
    n.remetente = "compras@valeverde.example";
    // Two recipients share one field, separated by a semicolon, and still make a single row.
    n.destinatario = "a@x.example;b@x.example";
    n.assunto = "Acerto";
    n.mensagem = "Prezado";
    n.codigoEmpresa = 1;
    n.anexos = {{"ACERTO_OC1.PDF", QByteArray("%PDF acerto")},
                {"ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_1.txt", QByteArray("lote 1")},
                {"ROMANEIO_DE_ABATE_ACERTO_OC1LOTE_2.txt", QByteArray("lote 2")}};
    // The user is asked of the session instead of being written here, as the row must carry
    // whoever is connected.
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
        // The clock stands at 09:00 but the creation date reads 00:00: the day is stored without
        // its time. The row starts with the sent flag at 0.
        EXPECT_EQ(campos.join('|'), "8|16/03/2026 00:00|" + usuario +
                                        "|E|compras@valeverde.example|a@x.example;b@x.example|Acerto|Prezado|0|"
                                        "KARVO_PEC.LOTE_ABATE|0|1");
        const QVariant id = q->value(12);
        // A second row would mean that the e-mail was queued twice.
        EXPECT_FALSE(q->next());
        auto a = session->prepare(
            "SELECT NOME_ARQUIVO, ANEXO FROM KARVO.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = :ID ORDER BY "
            "ID_NOTIFICACAO_ANEXO");
        a->bind("ID", id);
        a->execute();
        // Attachments must come back in the order given and byte for byte, with none left over
        // after the loop.
        for (const purchase::AnexoNotificacao& e : n.anexos) {
            ASSERT_TRUE(a->next());
            EXPECT_EQ(a->value(0).toString(), e.nome);
            EXPECT_EQ(a->value(1).toByteArray(), e.conteudo);
        }
        EXPECT_FALSE(a->next());
    };
    // Four corresponds to the writes needed: the row itself and its three attachments.
    EXPECT_GE(h.run([&] { purchase::gravaNotificacaoAcerto(*session, n); }), 4);
    // Without a single failed run the rollback branch of check would never have been tried.
    EXPECT_GT(h.failures(), 0);
}

TEST_F(AcertoEmail, TextWaybillsGoOneFileALotForTheOrdersListedLotsOnly) {
    // Key 1 as billing may find it: two of the order's lots (one twice) and another order's lot.
    lista({L2, L1, outro, L1});
    // The order is fixed on the form, while key 1 may hold lots that have nothing to do with it.
    TF_OrdemCompraDetalheRelAdiantamento& f = abre(O);
    QTemporaryDir pasta;
    f.pastaArquivos = pasta.path();
    for (const char* l : {"LAYOUT_K", "LAYOUT_G", "LAYOUT_J"}) {
        SCOPED_TRACE(l);
        layout(l);
        // The three layouts use the same file names, so files from the round before would hide a
        // layout that wrote nothing.
        for (const QString& a : arquivos(pasta.path())) QFile::remove(pasta.filePath(a));
        f.nomeArquivoRomaneio.clear();
        f.GerarArquivosRomaneio();
        // The lot listed twice gives one file and the other order's lot gives none.
        EXPECT_EQ(arquivos(pasta.path()), QStringList({txt(L1), txt(L2)}));
        // The field keeps just the name of the lot written last, here L2.
        EXPECT_EQ(f.nomeArquivoRomaneioLotes, txt(L2));
        EXPECT_TRUE(f.nomeArquivoRomaneio.isEmpty());
        QFile t(pasta.filePath(txt(L1)));
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        // A file can exist and still be empty; the size shows that the waybill has content.
        EXPECT_GT(t.size(), 200);
    }
    EXPECT_TRUE(arquivos(cwd.path()).isEmpty()) << "nothing lands in the current folder";
}

// The same order is printed with and without the filter. The PDF, its main query and its two
// summaries must cover the same weighings in either case.
TEST_F(AcertoEmail, LayoutHIsOnePdfOverTheListedLotsWithSummariesOfThemAll) {
    layout("LAYOUT_H");
    lista({L1, L2, outro});
    QTemporaryDir pasta;
    struct Caso {
        double filtra;
        int pesagens;
    };
    // If the listed lots held all the order's weighings, both cases would expect the same number
    // and the filter could not be seen working.
    ASSERT_LT(pesagens(true), pesagens(false));
    for (const Caso c : {Caso{1, pesagens(true)}, Caso{0, pesagens(false)}}) {
        SCOPED_TRACE(c.filtra);
        TF_OrdemCompraDetalheRelAdiantamento& f = abre(O, c.filtra);
        f.pastaArquivos = pasta.path();
        f.GerarArquivosRomaneio();
        EXPECT_EQ(f.nomeArquivoRomaneio, romaneioPdf());
        EXPECT_EQ(arquivos(pasta.path()), QStringList{romaneioPdf()});
        // The form keeps the report after writing the file, so its queries can be read here.
        purchase::RelatorioRomaneioH& h = *f.romaneioH;
        EXPECT_EQ(h.Q_RomaneioAbate->RecordCount(), c.pesagens);
        // The summary is grouped, so its quantities are added up. With 40 weighings the groups
        // must total 40, whatever their number.
        double cabecas = 0;
        for (h.Q_ResumoRomaneioAbate2->First(); !h.Q_ResumoRomaneioAbate2->Eof(); h.Q_ResumoRomaneioAbate2->Next())
            cabecas += h.Q_ResumoRomaneioAbate2->FieldByName("QUANTIDADE")->AsFloat();
        EXPECT_EQ(cabecas, c.pesagens);
        // The other summary groups the same weighings in its own way and must reach the same
        // total.
        double metades = 0;
        for (h.Q_ResumoRomaneioAbate->First(); !h.Q_ResumoRomaneioAbate->Eof(); h.Q_ResumoRomaneioAbate->Next())
            metades += h.Q_ResumoRomaneioAbate->FieldByName("QUANTIDADE")->AsFloat();
        EXPECT_EQ(metades, c.pesagens);
        QFile pdf(pasta.filePath(f.nomeArquivoRomaneio));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QString texto = textoPdf(pdf.readAll());
        EXPECT_TRUE(texto.contains("Romaneo de Faena")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("Romaneio de Abate"));
        // Removed so that the next case's listing shows its own file and not this one.
        QFile::remove(pdf.fileName());
    }
}

// The waybill box is ticked, so answering Yes would have produced files and a row. The question
// therefore has to come before any of that work.
TEST_F(AcertoEmail, NoAtTheQuestionWritesNothing) {
    TF_OrdemCompraDetalheRelAdiantamento& f = abre(O);
    f.chkRomaneioDoAbate->setChecked(true);
    expect().expect(ui::Prompt::Box, "Deseja enviar o acerto para o email do Pecuarista?", IDNO);
    f.B_EnviaClick(nullptr);
    script->verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO"), 0);
    EXPECT_TRUE(arquivos(cwd.path()).isEmpty());
}

// "Envia" as the user presses it: the statement of the order's company
// (company 1: statement B) and the texts of process 8 from the demo.
class Envio : public AcertoEmail {
protected:
    // Presses "Envia" answering Yes; the error boxes it shows.
    QStringList envia(TF_OrdemCompraDetalheRelAdiantamento& f) {
        // The fixture's script makes way for a local one, whose record covers this press alone.
        // After envia() the fixture's pointer is empty, so a test must not use it again.
        script.reset();
        // The empty callback receives the script's complaints about boxes it was not told to
        // expect; those boxes are collected from seen() and returned to the test instead.
        ui::testing::Script s([](const QString&) {});
        s.expect(ui::Prompt::Box, "Deseja enviar o acerto para o email do Pecuarista?", IDYES);
        QStringList erros;
        // Anything other than the opening question counts as an error box.
        const auto vistos = [&] {
            for (const ui::PromptRequest& r : s.seen())
                if (r.kind != ui::Prompt::Box || !r.text.startsWith("Deseja enviar o acerto")) erros << r.text;
        };
        // A failure may be told in a box or raised, but not both. On an exception the boxes are
        // checked first and the exception then goes on to the caller.
        try {
            f.B_EnviaClick(nullptr);
        } catch (...) {
            vistos();
            EXPECT_TRUE(erros.isEmpty()) << "a box before an error raised: " << erros.join('\n').toStdString();
            throw;
        }
        vistos();
        return erros;
    }
    // The outbox row's columns and its attachments' names, in order.
    QString linha() {
        // Rows are joined by a line break, so a second notification would make a comparison with a
        // single line fail.
        auto q = session->prepare(
            "SELECT REMETENTE || '|' || DESTINATARIO || '|' || ASSUNTO FROM KARVO.NOTIFICACAO ORDER BY ID_NOTIFICACAO");
        q->execute();
        QStringList r;
        while (q->next()) r << q->value(0).toString();
        return r.join('\n');
    }
    QStringList anexos() {
        auto q = session->prepare("SELECT NOME_ARQUIVO FROM KARVO.NOTIFICACAO_ANEXO ORDER BY ID_NOTIFICACAO_ANEXO");
        q->execute();
        QStringList r;
        while (q->next()) r << q->value(0).toString();
        return r;
    }
    // Finds the attachment by name alone, so the table should hold no older one of the same name.
    QByteArray anexo(const QString& nome) {
        return scalar("SELECT ANEXO FROM KARVO.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO = :N", {{"N", nome}}).toByteArray();
    }
    // The private folders of the waybills left in the temporary folder.
    QStringList pastasTemporarias() const {
        return QDir(QDir::tempPath()).entryList({"karvo-acerto-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // An order of a company with a priced lot, of the rancher of that code.
    int ordemDe(int rancher, int empresa) {
        // A priced lot is required because the statement settles lots by their price.
        return conta("SELECT MIN(O.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO O, KARVO_VEN.ENTIDADE E "
                     "WHERE E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO AND E.CODIGO_ENTIDADE = :R AND O.CODIGO_EMPRESA = :E "
                     "AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.LOTE_ABATE_PRECO P WHERE "
                     "L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND P.ID_LOTE_ABATE = L.ID_LOTE_ABATE)",
                     {{"R", rancher}, {"E", empresa}});
    }
    QString dataAbate(int ordem) {
        return scalar("SELECT TO_CHAR(DATA_ABATE, 'DD/MM/YYYY') FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE "
                      "ID_ORDEM_COMPRA_GADO = :O",
                      {{"O", ordem}})
            .toString();
    }
};

// The whole sending is run with failures injected. Afterwards either the row and its three
// attachments are queued or nothing is, and the private waybill folders are gone in both cases.
TEST_F(Envio, LayoutKQueuesTheStatementAndOneWaybillFileForEachOfTheOrdersLots) {
    layout("LAYOUT_K");
    lista({L2, L1, outro});
    // Noted before the sending, so the later comparison shows just the folders that it left
    // behind.
    const QStringList pastas = pastasTemporarias();
    TF_OrdemCompraDetalheRelAdiantamento& f = abre(O);
    f.chkRomaneioDoAbate->setChecked(true);
    // The statement's PDF may differ where its composition passes over a
    // failure by design (the logo): the attachments are checked by name.
    karvo_test::FaultHarness h(*session, {"KARVO.NOTIFICACAO"});
    QStringList erros;
    // The statement is a file and not a row, so restoring the database does not remove it.
    h.reset = [&] { QFile::remove(cwd.filePath(acerto())); };
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_EQ(pastasTemporarias(), pastas) << "the waybill files are deleted";
        const QStringList ficam = arquivos(cwd.path());
        // A failed run may stop before or after the statement is written, so both outcomes are
        // accepted; a waybill file here is not.
        EXPECT_TRUE(ficam.isEmpty() || ficam == QStringList{acerto()}) << ficam.join(' ').toStdString();
        if (r.failed) {
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO"), 0);
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO_ANEXO"), 0);
            // One box when the screen reported the failure itself, none when the error was raised.
            EXPECT_LE(erros.size(), 1) << erros.join('\n').toStdString();
            for (const QString& e : erros) EXPECT_TRUE(e.startsWith(QString::fromUtf8("Erro ao gerar Notificação. Erro: ")));
            return;
        }
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        EXPECT_EQ(linha(), "compras@valeverde.example|pecuarista1001@fazendas.example;|Acerto do abate de " +
                               dataAbate(O) + " - Vale Verde");
        // The statement comes first and then the lots by id, although the list named L2 before L1
        // and also held another order's lot.
        EXPECT_EQ(anexos(), QStringList({acerto(), txt(L1), txt(L2)}));
        EXPECT_EQ(ficam, QStringList{acerto()}) << "the statement stays in the current folder";
        QFile pdf(cwd.filePath(acerto()));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // What is queued must be the very file that stays on disk.
        EXPECT_EQ(pdf.readAll(), anexo(acerto()));
        const QString mensagem = scalar("SELECT MENSAGEM FROM KARVO.NOTIFICACAO").toString();
        EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8("Prezado(a) João Batista Moreira,\n\nSegue em anexo o acerto do abate de ") +
                                        dataAbate(O)))
            << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8("em Rondonópolis/MT.")));
        EXPECT_TRUE(anexo(txt(L1)).size() > 200);
        // The join counts attachments tied to the notification: the statement and two waybills.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO_ANEXO A, KARVO.NOTIFICACAO N "
                        "WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO"),
                  3);
    };
    // A failure shown in a box does not raise, so the harness would take that run as successful.
    // Throwing the box's text turns it into a failed run.
    h.run([&] {
        erros = envia(f);
        if (!erros.isEmpty()) throw std::runtime_error(erros.join('\n').toStdString());
    });
    int caixas = 0;  // failures the screen told in its one box
    // The box's text was thrown on as the error, so its opening words tell these runs from those
    // where an exception came out directly.
    for (const karvo_test::FaultRun& r : h.runs())
        if (r.failed && r.error.startsWith(QString::fromUtf8("Erro ao gerar Notificação"))) ++caixas;
    EXPECT_GT(caixas, 0);
    // More failures than boxes means that at least one error reached the caller as an exception.
    EXPECT_GT(h.failures(), caixas) << "a failing read before the files propagates";
}

// A table of senders and recipients. Cases that change the database rely on limpa() to put the
// sender settings back before the next one runs.
TEST_F(Envio, RecipientsSenderAndSubject) {
    // The field erro is a tag and not the message: when set, it selects which of the two long
    // texts is expected and means that nothing may be queued. A null one means that the e-mail
    // goes out.
    struct Caso {
        const char* nome;
        int ordem;
        const char* prepara;  // SQL run first
        QString remetente, destinatario;  // empty: nothing queued
        const char* erro;
    };
    const QString semEmail = QString::fromUtf8("Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado\n"
                                               "nos Dados Gerais da Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails\n"
                                               "cadastrados.");
    const QString semRemetente = QString::fromUtf8("É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> "
                                                   "Parâmetros Internet ->  E-Mail Setor Compras)");
    // The orders are looked up while the table is built, before any case has changed the data. The
    // process's sender is stored with spaces around it, and the expected value shows that they are
    // trimmed.
    const std::vector<Caso> casos = {
        {"two personal e-mails, no main one", ordemDe(1005, 1), nullptr, "compras@valeverde.example",
         "sebastiao.campos@fazendasaojose.example;sebastiao.ferreira@correio.example", nullptr},
        {"a main e-mail alone ends in ;", O, nullptr, "compras@valeverde.example", "pecuarista1001@fazendas.example;",
         nullptr},
        {"statement A of company 2", ordemDe(1002, 2), nullptr, "compras@rioclaro.example", "pecuarista1002@fazendas.example;",
         nullptr},
        {"no e-mail at all", ordemDe(1006, 1),
         "UPDATE KARVO_VEN.ENTIDADE SET E_MAIL = NULL WHERE CODIGO_ENTIDADE = 1006", {}, {}, "sem e-mail"},
        {"the process's own sender", O,
         "UPDATE KARVO.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = ' acertos@valeverde.example ' "
         "WHERE ID_PROCESSO_NOTIFICACAO = 8",
         "acertos@valeverde.example", "pecuarista1001@fazendas.example;", nullptr},
        {"no sender anywhere", O,
         "UPDATE KARVO_FIS.EMPRESA SET E_MAIL_COMPRADOR = NULL WHERE CODIGO_EMPRESA = 1", {}, {},
         "sem remetente"},
    };
    // Attachments are deleted before the notifications they refer to. The files go as well, since
    // the check for "nothing written" looks at the whole folder.
    auto limpa = [&] {
        exec("DELETE FROM KARVO.NOTIFICACAO_ANEXO");
        exec("DELETE FROM KARVO.NOTIFICACAO");
        exec("UPDATE KARVO.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = NULL");
        exec("UPDATE KARVO_FIS.EMPRESA SET E_MAIL_COMPRADOR = 'compras@valeverde.example' WHERE CODIGO_EMPRESA = 1");
        for (const QString& a : arquivos(cwd.path())) QFile::remove(cwd.filePath(a));
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        if (c.prepara) exec(c.prepara);
        lista({});
        // Filter 0 and an empty list make the statement cover the whole order, so a case depends
        // on its addresses alone.
        TF_OrdemCompraDetalheRelAdiantamento& f = abre(c.ordem, 0);
        const QStringList erros = envia(f);
        if (c.erro) {
            // A missing recipient or sender must be noticed before any file is made, so the folder
            // is checked along with the outbox.
            EXPECT_EQ(erros, QStringList{QString(c.erro) == "sem e-mail" ? semEmail : semRemetente});
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO"), 0);
            EXPECT_TRUE(arquivos(cwd.path()).isEmpty()) << "nothing written";
            continue;
        }
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        const QString r = scalar("SELECT REMETENTE || '|' || DESTINATARIO FROM KARVO.NOTIFICACAO").toString();
        EXPECT_EQ(r, c.remetente + "|" + c.destinatario);
        EXPECT_EQ(anexos(), QStringList{QStringLiteral("ACERTO_OC%1.PDF").arg(c.ordem)}) << "no waybill unasked";
    }
    // A subject that is empty after replacement takes the default.
    limpa();
    // A subject made of spaces counts as empty, so the default with the order's number takes its
    // place.
    exec("UPDATE KARVO.AUTO_TEXTO SET ASSUNTO = '   ' WHERE ID_PROCESSO_NOTIFICACAO = 8");
    EXPECT_TRUE(envia(abre(O, 0)).isEmpty());
    EXPECT_EQ(scalar("SELECT ASSUNTO FROM KARVO.NOTIFICACAO").toString(), QStringLiteral("Acerto da Ordem de Compra %1").arg(O));
}

// Two lots are listed but the attachments are two files in all: the statement and one PDF that
// covers both lots.
TEST_F(Envio, LayoutHAttachesOneWaybillPdf) {
    layout("LAYOUT_H");
    lista({L1, L2});
    TF_OrdemCompraDetalheRelAdiantamento& f = abre(O);
    f.chkRomaneioDoAbate->setChecked(true);
    EXPECT_TRUE(envia(f).isEmpty());
    EXPECT_EQ(anexos(), QStringList({acerto(), romaneioPdf()}));
    EXPECT_TRUE(textoPdf(anexo(romaneioPdf())).contains("Romaneo de Faena"));
    // The waybill PDF is attached but does not stay beside the statement.
    EXPECT_EQ(arquivos(cwd.path()), QStringList{acerto()});
}

// The same contract order is sent twice and only the form's contract flag differs, so the
// difference between the two PDFs comes from the flag and not from the order.
TEST_F(Envio, AContractOrderAttachesTheContractStatement) {
    const int ordem = conta("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_CONTRATO_MP > 0");
    ASSERT_GT(ordem, 0);
    for (double contrato : {1.0, 0.0}) {
        SCOPED_TRACE(contrato);
        // Both rounds use the same file name, so the first attachment is removed or the list would
        // hold two and anexo() could return the old one.
        exec("DELETE FROM KARVO.NOTIFICACAO_ANEXO");
        TF_OrdemCompraDetalheRelAdiantamento& f = abre(ordem, 0);
        f.vPOSSUI_CONTRATO = contrato;
        EXPECT_TRUE(envia(f).isEmpty());
        const QString nome = QStringLiteral("ACERTO_OC%1.PDF").arg(ordem);
        ASSERT_EQ(anexos(), QStringList{nome});
        const QString texto = textoPdf(anexo(nome));
        // "Valor Base" must appear with the flag at 1 and be absent with it at 0.
        EXPECT_EQ(texto.contains("Valor Base"), contrato == 1) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Acerto"));
    }
}

// The form is opened here by enviaAcertoPorEmail() and not by the fixture, so the test sees which
// settings that call chooses.
TEST_F(Envio, FromBillingTheStatementCoversTheOrderAndTheWaybillsTheListedLotsOfIt) {
    layout("LAYOUT_K");
    lista({L1, outro});  // as another screen left it
    // Registered before the call, because the modal form holds up enviaAcertoPorEmail() until it
    // closes. The callback plays the user meanwhile.
    expect().expectModal<TF_OrdemCompraDetalheRelAdiantamento>([&](TF_OrdemCompraDetalheRelAdiantamento& f) {
        EXPECT_FALSE(f.B_Imprime->isVisible());
        EXPECT_FALSE(f.B_Visualiza->isVisible());
        EXPECT_TRUE(f.B_Envia->isVisible());
        // With 0 the statement ignores the list left under key 1, while the waybills still keep to
        // it.
        EXPECT_EQ(f.vFILTRA_LOTE_ABATE, 0);
        f.chkRomaneioDoAbate->setChecked(true);
        f.B_Envia->Click();
        // Ends the modal form; without it the call below would not return.
        f.Close();
    });
    script->expect(ui::Prompt::Box, "Deseja enviar o acerto para o email do Pecuarista?", IDYES);
    purchase::enviaAcertoPorEmail(nullptr, O);
    script->verify();
    // L2 belongs to the order but is not listed, and the other lot is listed but belongs
    // elsewhere, so L1 alone gets a waybill.
    EXPECT_EQ(anexos(), QStringList({acerto(), txt(L1)}));
    // Every priced lot of the order is in the statement ("lot / sequence").
    const QString texto = textoPdf(anexo(acerto()));
    // DISTINCT because a lot may have more than one price row and needs to be looked for once.
    auto q = session->prepare("SELECT DISTINCT L.NUMERO_LOTE FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.LOTE_ABATE_PRECO P "
                              "WHERE P.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND L.ID_ORDEM_COMPRA_GADO = :O");
    q->bind("O", O);
    q->execute();
    int lotes = 0;
    for (; q->next(); ++lotes)
        EXPECT_TRUE(texto.contains(q->value(0).toString() + " / ")) << q->value(0).toString().toStdString();
    // The fixture chose an order with at least four priced lots. A lower count would mean that the
    // loop checked too little.
    EXPECT_GE(lotes, 4);
    EXPECT_EQ(arquivos(cwd.path()), QStringList{acerto()});
}

}  // namespace
