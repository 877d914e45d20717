// "&Imprime" and "F&rete" of the entry-note list on the demo plant: the
// producer invoice of the selected notes, the notes it could not generate, the
// conference print, the web emitter's page, the missing print routine and the
// freight export file.
#include "tests/entry_notes/notas_fixture.h"

#include "entry_notes/list/nota_entrada.h"
#include "entry_notes/print/impressao_notas.h"
#include "entry_notes/print/nfe_msg.h"

#include "framework/reports/preview.h"
#include "framework/routines/files.h"

#include <hostdb/clock.h>
#include <report/devices.h>
#include <report/preview_widget.h>
#include <ui/dbgrid.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>

namespace notas_test {
namespace {

// Runs the list form against the demo database and checks what a click leaves behind: prompts,
// preview text, table rows and files under the temporary folder. A test selects notes with
// lista(), queues the dialogs it expects and only then clicks, because a modal dialog keeps the
// click from returning until its script has closed it; verify() ends the round. The clock stands
// at this instant, so the stamp in a generated file name is known: 16122026153012 is day, month,
// year, hour, minute and second. The freight tests build on the same fixture and read their export
// file back as text.
const QDateTime kAgora(QDate(2026, 12, 16), QTime(15, 30, 12));
const QString kSemRotina = QString::fromUtf8("Não foi possível executar a impressão da(s) nota(s)!");

// Stands in for the desktop shell: nothing is started, each call reports success, and the URLs
// asked for are noted in the caller's list.
class Enderecos : public routines::ShellService {
public:
    explicit Enderecos(QStringList& log) : log_(log) {}
    bool open(const QString&) override { return true; }
    bool print(const QString&) override { return true; }
    bool openUrl(const QString& url) override {
        log_ << url;
        return true;
    }

private:
    // Held by reference, so the list must outlive the service; the fixture keeps to that by
    // putting the former service back in TearDown, before its members go.
    QStringList& log_;
};

// Needs the pdftotext program on the path. "-" sends the text to standard output and -layout keeps
// columns side by side. If the program cannot start, the result is an empty string and the
// caller's text checks fail, not this helper.
QString textoPdf(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Impressao : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        // The service replaced here is kept for TearDown; without handing it back, later tests in
        // the process would write to a list that no longer exists.
        anterior = routines::setShellService(std::make_unique<Enderecos>(abertos));
    }
    void TearDown() override {
        // f is null when a test never opened the list or has freed it itself. The global is
        // cleared as well, so that it does not keep pointing at a freed form.
        if (f) f->Free();
        F_NotaEntrada = nullptr;
        routines::setShellService(std::move(anterior));
        NotasTest::TearDown();
    }
    // The list on a filter with the notes of these numbers selected.
    TF_NotaEntrada& lista(bool automatica, std::initializer_list<int> numeros) {
        f = TForm::Create<TF_NotaEntrada>(nullptr);
        // Set before Show, so code that runs while the form appears already finds it through the
        // global.
        F_NotaEntrada = f;
        f->Show();
        if (automatica) f->RadioButton2->click();
        for (int n : numeros) {
            // Locate moves the cursor, and the next line marks whatever row the cursor is on, so
            // the two belong together. Rows marked earlier stay marked, which is how several notes
            // get selected.
            EXPECT_TRUE(f->MainTable->Locate("NOTA_ENTRADA", n, {})) << n;
            f->DBGrid1->SelectedRows.setCurrentRowSelected(true);
        }
        return *f;
    }
    QString emissor() { return QDir(dir.path()).filePath("nfe_emissor"); }
    // Hidden files count too, so a leftover dot file would show up in the comparison. A folder
    // that does not exist gives an empty list.
    QStringList arquivos() { return QDir(emissor()).entryList(QDir::Files | QDir::Hidden); }
    // The grid listing the base prints first.
    void listagem() {
        expect().expectModal<TF_Preview>([](TF_Preview& p) { p.B_Sair->Click(); });
    }
    // `texto` is filled only when the preview opens during the click. It must therefore outlive
    // that click, and it is still empty when this method returns.
    void conferencia(QString& texto) {
        expect().expectModal<TF_Preview>([this, &texto](TF_Preview& p) {
            const QString pdf = dir.file("conferencia.pdf");
            // The pages go through a real PDF and back, so the text compared is what the file
            // holds and not what the layout was given.
            report::writePdf(*p.ppViewer1->pages(), pdf);
            texto = textoPdf(pdf);
            p.B_Sair->Click();
        });
    }
    // The number appears twice in the name because %1 is replaced at both places: 7010 gives
    // NFe_7010-7010_KARVO_16122026153012.txt. The stamp is kAgora written out, so the two must
    // change together.
    QString gerado(int numero) {
        return QStringLiteral("Arquivo NFe_%1-%1_KARVO_16122026153012.txt gerado com sucesso!\rSalvo em: %2")
            .arg(numero)
            .arg(emissor());
    }

    // As a member it is in force before SetUp runs and until the fixture is destroyed.
    hostdb::clock::Fixed relogio{kAgora};
    TF_NotaEntrada* f = nullptr;
    QStringList abertos;
    std::unique_ptr<routines::ShellService> anterior;
};

TEST_F(Impressao, ProducerInvoiceConferencePrintAndMissingRoutine) {
    TF_NotaEntrada& l = lista(true, {7010});
    // The dialogs are queued in the order of the run: the grid listing, the message of the
    // generated file, the conference preview and last the print routine's error.
    listagem();
    expect().expect(ui::Prompt::Information, gerado(7010));
    QString texto;
    conferencia(texto);
    expect().expect(ui::Prompt::Error, kSemRotina);
    l.B_Print->Click();
    expect().verify();
    // Stops the test here on a mismatch, since first() below needs a list that is not empty.
    ASSERT_EQ(arquivos(), QStringList{"NFe_7010-7010_KARVO_16122026153012.txt"});
    QFile a(QDir(emissor()).filePath(arquivos().first()));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    // Records end in a carriage return alone; the next check holds that no line feed appears
    // anywhere.
    EXPECT_TRUE(bytes.startsWith("NOTA FISCAL|1|\r"));
    EXPECT_FALSE(bytes.contains('\n'));
    // The table keeps the same text as the file, compared byte for byte in Latin-1.
    EXPECT_EQ(scalar("SELECT NFE FROM KARVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :s",
                     {{"s", nota(7010)}})
                  .toString()
                  .toLatin1(),
              bytes);
    EXPECT_EQ(l.numero_nota, 7010);
    // The document of the note on its page, the list of the run emptied.
    for (const char* t : {"Frigorífico Vale Verde Ltda", "João Batista Moreira", "Destinatário/Remetente",
                          "Cálculo do Imposto", "Transportador / Volumes Transportados", "INFORMAÇÔES COMPLEMENTARES",
                          "RESERVADO AO FISCO", "BOVINOS PARA ABATE", "173.529,40", "123.456.789-09",
                          "11.222.333/0001-81", "PAGAMENTO A PRAZO", "Entrada: 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 2"), 0);
}

TEST_F(Impressao, DroppedNoteListedWithItsTip) {
    TF_NotaEntrada& l = lista(false, {5460});
    listagem();
    // A dropped note brings this dialog in place of the message of a generated file. The run still
    // goes on to the print routine, hence the error queued after it.
    expect().expectModal<TF_NFe_Msg>([](TF_NFe_Msg& m) {
        EXPECT_EQ(m.Caption(), QString::fromUtf8("Atenção"));
        ASSERT_EQ(m.StringGrid1->rowCount(), 1);
        // The number is padded with zeros to nine digits: 5460 becomes 000005460.
        EXPECT_EQ(m.StringGrid1->item(0, 0)->text(), "Nota: 000005460");
        EXPECT_EQ(m.StringGrid1->item(0, 1)->text(), QString::fromUtf8("Série: 001"));
        EXPECT_TRUE(m.StringGrid1->item(0, 2)->text().startsWith(QString::fromUtf8("Destinatário:")));
        EXPECT_TRUE(m.GroupBox_Dica->isHidden());
        // The tip starts folded. The button toggles it and the form's height follows: 233, then
        // 370 with the tip open, then 233 again.
        EXPECT_EQ(m.height(), 233);
        m.B_Dica->Click();
        EXPECT_FALSE(m.GroupBox_Dica->isHidden());
        EXPECT_EQ(m.B_Dica->Caption(), "Dica <<");
        EXPECT_EQ(m.height(), 370);
        EXPECT_TRUE(m.Memo_Dica->Lines().join('\n').contains("campo CEP"));
        m.B_Dica->Click();
        EXPECT_EQ(m.height(), 233);
        m.B_OK->Click();
    });
    expect().expect(ui::Prompt::Error, kSemRotina);
    l.B_Print->Click();
    expect().verify();
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(Impressao, WhoGetsTheInvoiceAndWhoThePrintRoutine) {
    // A legal-entity settlement: never an NF-e, always the print routine.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET ACERTO_PESSOA_JURIDICA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = :s",
         {{"s", nota(7010)}});
    // Both notes reach the print routine, but only 7070 is invoiced: one generated file and one
    // conference preview, then two errors.
    TF_NotaEntrada& l = lista(true, {7010, 7070});
    listagem();
    expect().expect(ui::Prompt::Information, gerado(7070));
    QString texto;
    conferencia(texto);
    expect().expect(ui::Prompt::Error, kSemRotina);
    expect().expect(ui::Prompt::Error, kSemRotina);
    l.B_Print->Click();
    expect().verify();
    EXPECT_EQ(arquivos(), QStringList{"NFe_7070-7070_KARVO_16122026153012.txt"});
    for (const char* t : {"NF-9004", "120.000,00", "NF-9005", "50.426,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << " among the instalments\n" << texto.toStdString();

    // In production the invoiced note is not handed to the print routine.
    f->Free();
    // lista() overwrites f, so the first form has to be freed beforehand; TearDown frees only the
    // form f points to.
    f = nullptr;
    // With the conference print off and this environment value, only the listing and the message
    // of the file remain to be expected.
    exec("UPDATE KARVO_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1, IMPRIME_DANFE_CONFERENCIA = 0 "
         "WHERE CODIGO_EMPRESA = 1");
    TF_NotaEntrada& p = lista(true, {7070});
    listagem();
    // The clock has not moved, so the second run yields the same file name and the same message as
    // the first.
    expect().expect(ui::Prompt::Information, gerado(7070));
    p.B_Print->Click();
    expect().verify();
}

TEST_F(Impressao, StopsAtTheFirstNoteWithoutTaxRows) {
    TF_NotaEntrada& l = lista(false, {5001});
    listagem();
    // This message ends the run: neither a generated file nor the print routine's error is queued
    // after it.
    expect().expect(ui::Prompt::Information,
                    QString::fromUtf8("Não foi incluído a Tributação de ICMS/IPI para a nota 5001. Verifique!"));
    l.B_Print->Click();
    expect().verify();
    // Counts the whole table, so it relies on the demo data starting without rows here.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA"), 0);
}

TEST_F(Impressao, NothingSelectedOrNoIcmsGroup) {
    TF_NotaEntrada& l = lista(false, {});
    listagem();
    expect().expect(ui::Prompt::Information, QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));
    l.B_Print->Click();
    // The freight button refuses an empty selection with the same words, but shows no listing
    // first.
    expect().expect(ui::Prompt::Information, QString::fromUtf8("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));
    l.B_Pesquisa_Principal->Click();
    expect().verify();

    // Still nothing is selected, yet the message is now the one about the group: the setting is
    // looked at before the selection.
    exec("UPDATE KARVO_PEC.PARAMETROS SET SEQUENCIAL_GRUPO_ICMS = NULL WHERE CODIGO_EMPRESA = 1");
    listagem();
    expect().expect(ui::Prompt::Box, "Grupo de Icms não configurado");
    l.B_Print->Click();
    expect().verify();
}

TEST_F(Impressao, WebEmitterOffersItsPage) {
    exec("UPDATE KARVO_VEN.PARAMETROS SET TIPO_EMISSOR = 1 WHERE CODIGO_EMPRESA = 1");
    TF_NotaEntrada& l = lista(true, {7010});
    // Yes opens the page on the configured port, No opens nothing, and a port that is not a number
    // ends in an error quoting it, with nothing opened.
    const struct {
        const char* porta;
        int resposta;
        QStringList abertos;
    } casos[] = {{"8085", mrYes, {"http://127.0.0.1:8085/karvo-nfe/"}}, {"8085", mrNo, {}}, {"80x", mrYes, {}}};
    for (const auto& c : casos) {
        // The service only appends, so an address from the round before would otherwise still be
        // in the list.
        abertos.clear();
        exec("UPDATE KARVO_VEN.PARAMETROS SET PORTA_NFE = :p WHERE CODIGO_EMPRESA = 1", {{"p", c.porta}});
        listagem();
        QString texto;
        conferencia(texto);
        expect().expect(ui::Prompt::Question, "Deseja transmití-la(s)?", c.resposta);
        if (std::string(c.porta) == "80x") expect().expect(ui::Prompt::Error, "porta \"80x\"");
        expect().expect(ui::Prompt::Error, kSemRotina);
        l.B_Print->Click();
        expect().verify();
        EXPECT_EQ(abertos, c.abertos) << c.porta;
    }
    // With the web emitter no round leaves a text file in the emitter folder.
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST_F(Impressao, FunruralShownSeparately) {
    TF_NotaEntrada& l = lista(true, {});
    TQuery* q = l.Impressao->Q_Impressao_Nota;
    // The print query is opened by hand on note 7020, so the rule can be asked directly without a
    // print run.
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(nota(7020));  // supplier code 1002, a rancher's entity code
    q->Open();
    // Parameter 1 gives 1 although the rancher has 0. With parameter 0 or 2 the rancher's own
    // value decides, and a NULL in that column counts as 0.
    const struct {
        int parametro;
        QVariant pecuarista;  // Null: the rancher's row is gone
        int esperado;
    } casos[] = {{1, 0, 1}, {0, 1, 1}, {0, 0, 0}, {2, QVariant(QMetaType(QMetaType::Int)), 0},
                 {2, 0, 0}};
    for (const auto& c : casos) {
        exec("UPDATE KARVO_PEC.PARAMETROS SET DESTACA_FUNRURAL_NOTA = :p WHERE CODIGO_EMPRESA = 1", {{"p", c.parametro}});
        exec("UPDATE KARVO_PEC.PECUARISTA SET DESTACA_FUNRURAL = :d WHERE ID_ENTIDADE = "
             "(SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1002)",
             {{"d", c.pecuarista}});
        // The form reads its parameters from an open dataset; without reopening it, the updated
        // value would not be seen.
        l.Q_Parametros->Close();
        l.Q_Parametros->Open();
        EXPECT_EQ(l.VerificaDestacaFunrural(), c.esperado) << c.parametro << " " << c.pecuarista.toString().toStdString();
    }
    // Comes after the loop because the cases above need the rancher's row. With no row the
    // parameter itself is returned, here 2.
    exec("DELETE FROM KARVO_PEC.PECUARISTA WHERE ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE "
         "WHERE CODIGO_ENTIDADE = 1002)");
    exec("UPDATE KARVO_PEC.PARAMETROS SET DESTACA_FUNRURAL_NOTA = 2 WHERE CODIGO_EMPRESA = 1");
    l.Q_Parametros->Close();
    l.Q_Parametros->Open();
    EXPECT_EQ(l.VerificaDestacaFunrural(), 2) << "no rancher row: the parameter";
}

class Frete : public Impressao {
protected:
    QString pasta() { return QDir(dir.path()).filePath("PUBLICO/IMPORTS/FATSAIDA"); }
    // "(none)" tells a file that cannot be opened from one that is empty.
    QString le(const char* nome) {
        QFile a(QDir(pasta()).filePath(nome));
        return a.open(QIODevice::ReadOnly) ? QString::fromLatin1(a.readAll()) : QString("(none)");
    }
};

TEST_F(Frete, OneNoteAndSeveralNotes) {
    // Note 5002 gets a weight, a kind of volume and a plate of its own, so the second export has
    // differing values to merge with those of 5460.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET PESO_LIQUIDO = 12000.5, ESPECIE_VOLUMES = 'M3', PLACA_VEICULO = 'ABC1D23' "
         "WHERE NOTA_ENTRADA = 5002 AND CODIGO_EMPRESA = 1");
    TF_NotaEntrada& l = lista(false, {5460});
    expect().expect(ui::Prompt::Information, "Arquivo Gerado com Sucesso!!!");
    l.B_Pesquisa_Principal->Click();
    expect().verify();
    const QString um = le("FRETENFE.TXT");
    // Fields have fixed widths: the company fills 2 places, the note number 6 and the name 40,
    // padded with blanks on the right.
    EXPECT_TRUE(um.startsWith("1 ,5460  ,\"" + QString("Madeireira Boa Lenha Ltda").leftJustified(40) + "\",\"" +
                              QString(40, ' ') + "\",")) << um.toStdString();
    EXPECT_TRUE(um.contains("\"55.666.779/0001-70\",\"        \",")) << "document and plate";
    EXPECT_TRUE(um.contains("\"LENHA               \",\"LENHA               \",\"2\",")) << um.toStdString();
    EXPECT_TRUE(um.endsWith(",37,12000,1850\r\n")) << um.toStdString();

    ASSERT_TRUE(l.MainTable->Locate("NOTA_ENTRADA", 5002, {}));
    // Note 5460 is still marked, so the next click exports two notes.
    l.DBGrid1->SelectedRows.setCurrentRowSelected(true);
    expect().expect(ui::Prompt::Information, "Arquivo Gerado com Sucesso!!!");
    l.B_Pesquisa_Principal->Click();
    expect().verify();
    const QString dois = le("FRETENFE.TXT");
    const QString diversos = "\"DIVERSOS" + QString(31, ' ') + "\",";
    // Two notes give one line under the lower number, 5002. Fields that would differ carry
    // DIVERSOS; here the first two are 39 wide (8 letters and 31 blanks), not 40 as for a single
    // note.
    EXPECT_TRUE(dois.startsWith("1 ,5002  ," + diversos + diversos + "\"DIVERSOS" + QString(11, ' ') + "\"," + "\"" +
                                QString(19, ' ') + "\",\"" + QString(17, ' ') + "\",\"DIVERSO\","))
        << dois.toStdString();
    EXPECT_EQ(dois.count('\n'), 1) << "one line";
    // The lower note's quantity, both notes' weights and values.
    const double valor = scalar("SELECT VALOR_TOTAL FROM KARVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 5002 AND "
                                "CODIGO_EMPRESA = 1")
                             .toDouble();
    const double quantidade = scalar("SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KARVO_MAT.ITEM_NOTA I, KARVO_MAT.NOTA_ENTRADA N "
                                     "WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND N.NOTA_ENTRADA = 5002 "
                                     "AND N.CODIGO_EMPRESA = 1")
                                  .toDouble();
    // The weights add up, 12000.5 + 12000 = 24000.5, and so do the values, while the quantity is
    // that of 5002 alone. Format 'g' with 15 digits writes no trailing zeros.
    EXPECT_TRUE(dois.endsWith(QStringLiteral(",%1,24000.5,%2\r\n")
                                  .arg(QString::number(quantidade, 'g', 15), QString::number(valor + 1850, 'g', 15))))
        << dois.toStdString();
    EXPECT_EQ(le("FRETENFE.OLD"), um) << "the previous file is kept";
}

TEST_F(Frete, AFailingMoveOverwritesNothing) {
    // A folder that is not empty sits under the name of the backup file, so the old export cannot
    // be moved there.
    QDir().mkpath(QDir(pasta()).filePath("FRETENFE.OLD/preso"));
    QFile antigo(QDir(pasta()).filePath("FRETENFE.TXT"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("anterior\r\n");
    antigo.close();
    TF_NotaEntrada& l = lista(false, {5460});
    // The handler is called directly, not through the button, so that the exception reaches this
    // check.
    EXPECT_THROW(l.Impressao->B_Pesquisa_PrincipalClick(), std::runtime_error);
    EXPECT_EQ(le("FRETENFE.TXT"), "anterior\r\n");
}

TEST_F(Frete, FolderIsASetting) {
    const QString outra = dir.file("servidor/FATSAIDA");
    QDir().mkpath(outra);
    {
        // The inner block ends the life of the settings object, which writes the value to the file
        // before the folder is read below.
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        s.setValue("frete/PASTA_FATSAIDA", outra);
    }
    EXPECT_EQ(PastaExportacaoFrete(*session), outra);
    TF_NotaEntrada& l = lista(false, {5460});
    expect().expect(ui::Prompt::Information, "Arquivo Gerado com Sucesso!!!");
    l.B_Pesquisa_Principal->Click();
    expect().verify();
    EXPECT_TRUE(QFile::exists(QDir(outra).filePath("FRETENFE.TXT")));
}

}  // namespace
}  // namespace notas_test
