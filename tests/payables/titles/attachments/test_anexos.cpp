// Attachments of payable titles and entry notes: the file stored whole with
// its row, an unreadable file storing nothing, the copies written into the
// editor's private folder under a safe name, and the entry note's list.
#include "tests/payables/editor_titulo_fixture.h"

#include "payables/titles/attachments/anexos_titulo.h"
#include "payables/titles/attachments/titulo_pagar_detalhe_anexos.h"

#include "framework/routines/files.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace titulos_test {
namespace {

// Replaces the desktop service: it records each path it is asked to open and launches nothing.
// Setting aceita to false imitates a desktop with no program for the file.
struct Shell : routines::ShellService {
    QStringList abertos;
    bool aceita = true;
    bool open(const QString& path) override {
        abertos << path;
        return aceita;
    }
    bool print(const QString&) override { return true; }
};

// Runs the attachment dialogs against the test database with the recording shell installed. The
// tests read shell->abertos to learn where the editor wrote each copy.
class Anexos : public EditorTitulo {
protected:
    void SetUp() override {
        EditorTitulo::SetUp();
        auto s = std::make_unique<Shell>();
        // The raw pointer is taken before the move, because s is empty afterwards. The service
        // owns the object, so shell may be used only until TearDown installs the previous service
        // again.
        shell = s.get();
        anterior = routines::setShellService(std::move(s));
    }
    void TearDown() override {
        // The editor is torn down first, so anything it does while closing still meets the
        // recording shell instead of the real one.
        EditorTitulo::TearDown();
        routines::setShellService(std::move(anterior));
    }
    // Creates a real file in the test folder and returns its path. The file object closes as the
    // method returns, so the content is flushed before a dialog reads it.
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        QFile f(dir.file(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }
    // "&Adiciona" choosing the file in the dialog and saving; false when the save failed.
    bool adiciona(const QString& caminho, const QString& descricao) {
        bool gravou = false;
        // The handler is registered before the button is clicked, because the dialog runs modally
        // inside that click. The file prompt inside it is prepared in the same way, ahead of
        // B_Anexo.
        expect().expectModal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos& f) {
            expect().expectFile(ui::Prompt::OpenFile, "", caminho);
            f.B_Anexo->Click();
            f.MainTable->FieldByName("DESCRICAO")->setValue(descricao);
            try {
                f.B_Grava->Click();
                // Reached only if the save click did not throw, so the result reflects the save
                // itself and not whether the dialog closed.
                gravou = true;
            } catch (...) {
            }
            // A refused save leaves the dialog open with its row still pending. The row and the
            // cached changes are dropped before the dialog is closed, so the failed attempt cannot
            // be written later.
            if (f.isVisible()) {
                f.MainTable->Cancel();
                f.MainTable->CancelUpdates();
                f.ModalResult = mrCancel;
            }
        });
        e->Anexos->B_AdicionaAnexos->Click();
        expect().verify();
        return gravou;
    }
    // Reads the stored content back by file name. The value may arrive as bytes or as text; text
    // is turned into UTF-8 so that both compare as bytes.
    QByteArray conteudo(const QString& nome) {
        const QVariant v =
            scalar("SELECT ARQUIVO FROM KARVO_FIN.TITULO_PAGAR_ANEXOS WHERE NOME_ARQUIVO = :N", {{"N", nome}});
        return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    }
    Shell* shell = nullptr;
    std::unique_ptr<routines::ShellService> anterior;
};

// Both kinds of slash separate parts, whatever the platform, so a Windows path gives nota.pdf here
// too. Control characters are dropped, leading dots removed, and a name left empty becomes anexo,
// as with "pasta/" and "...". The split literal after \x01 keeps the following a from being read
// as another hex digit.
TEST(NomeCopiaAnexo, LastPartWithoutControlsOrLeadingDots) {
    const struct {
        const char* guardado;
        const char* copia;
    } casos[] = {
        {"nota.pdf", "nota.pdf"},
        {"C:\\Users\\fin\\Documentos\\nota.pdf", "nota.pdf"},
        {"../../etc/passwd", "passwd"},
        {"..\\..\\.bashrc", "bashrc"},
        {"rel\x01" "at\x7f" "orio.txt", "relatorio.txt"},
        {"pasta/", "anexo"},
        {"...", "anexo"},
    };
    for (const auto& c : casos) EXPECT_EQ(payables::NomeCopiaAnexo(QString::fromUtf8(c.guardado)), c.copia) << c.guardado;
}

TEST_F(Anexos, TheFileIsStoredWholeWithItsRowAndAnUnreadableOneStoresNothing) {
    editor("RT-4002");
    // The pattern i * 7 modulo 256 runs through all 256 byte values, starting 0, 7, 14, and
    // returns to zero every 256 bytes. Content cut at a zero byte, converted as text or limited to
    // 65,535 bytes would not compare equal.
    QByteArray bytes(70000, '\0');
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
    ASSERT_TRUE(adiciona(arquivo("orcamento.bin", bytes), "Orçamento"));
    EXPECT_EQ(conteudo("orcamento.bin"), bytes);
    EXPECT_EQ(e->Anexos->Q_TituloPagarAnexos->RecordCount(), 1);
    EXPECT_TRUE(e->Anexos->B_ModificaAnexos->isEnabled());

    const int antes = conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR_ANEXOS");
    // The path is only built and no file is created there, so reading it fails. The count taken
    // before must stay the same, which shows that no row was stored without its content.
    EXPECT_FALSE(adiciona(dir.file("sumiu.pdf"), "Não existe"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR_ANEXOS"), antes);

    // Changing the description keeps the stored content.
    expect().expectModal<TF_Titulo_Pagar_Detalhe_Anexos>([](TF_Titulo_Pagar_Detalhe_Anexos& f) {
        f.MainTable->FieldByName("DESCRICAO")->setValue("Orçamento revisto");
        f.B_Grava->Click();
    });
    e->Anexos->B_ModificaAnexos->Click();
    expect().verify();
    EXPECT_EQ(conteudo("orcamento.bin"), bytes);

    // A description is required.
    expect().expectModal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos& f) {
        expect().expectFile(ui::Prompt::OpenFile, "", arquivo("b.txt", "b"));
        f.B_Anexo->Click();
        expect().expect(ui::Prompt::Error, "É Obrigatório informar a Descrição do Arquivo.");
        // The save must both show the message and throw. The dialog stays open after that, so the
        // row is cancelled by hand before leaving.
        EXPECT_ANY_THROW(f.B_Grava->Click());
        f.MainTable->Cancel();
        f.ModalResult = mrCancel;
    });
    e->Anexos->B_AdicionaAnexos->Click();
    expect().verify();
}

TEST_F(Anexos, OpenedCopiesLiveInAPrivateFolderUnderASafeName) {
    editor("RT-4001");
    const QVariant t = titulo("RT-4001");
    exec("DELETE FROM KARVO_FIN.TITULO_PAGAR_ANEXOS");
    // Both stored names come down to nota.txt: here the last part is "..nota.txt", which loses its
    // dots, and in the second row the folder "outra/" is dropped. The two attachments therefore
    // compete for one copy path.
    exec("INSERT INTO KARVO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
         "NOME_ARQUIVO, ARQUIVO) VALUES (1, :T, 'a', 'C:\\docs\\../..nota.txt', :A)",
         {{"T", t}, {"A", QByteArray("primeira")}});
    exec("INSERT INTO KARVO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
         "NOME_ARQUIVO, ARQUIVO) VALUES (2, :T, 'b', 'outra/nota.txt', :A)",
         {{"T", t}, {"A", QByteArray("segunda")}});
    e->Anexos->Abre();
    e->Anexos->AbreAnexo();
    ASSERT_EQ(shell->abertos.size(), 1);
    const QFileInfo copia(shell->abertos[0]);
    EXPECT_EQ(copia.fileName(), "nota.txt");
    EXPECT_NE(copia.absolutePath(), QDir::tempPath()) << "a folder of the editor's own";
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copia.absolutePath()).constData(), &st), 0);
    // The mask removes the file type bits and leaves the permissions: the folder is open to its
    // owner alone, and the copy below may be read and written only by that owner.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // lstat describes the entry itself, whereas stat would follow a symbolic link and report the
    // target as a regular file.
    ASSERT_EQ(::lstat(QFile::encodeName(copia.filePath()).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A link planted under the name is replaced, never written through.
    const QString fora = arquivo("fora.txt", "intocado");
    // The first copy is removed so that a link to a file outside the folder can take its exact
    // name. Opening the second attachment must then replace the link.
    ASSERT_TRUE(QFile::remove(copia.filePath()));
    ASSERT_EQ(::symlink(QFile::encodeName(fora).constData(), QFile::encodeName(copia.filePath()).constData()), 0);
    e->Anexos->Q_TituloPagarAnexos->Last();
    e->Anexos->AbreAnexo();
    ASSERT_EQ(shell->abertos.size(), 2);
    EXPECT_EQ(shell->abertos[1], copia.filePath()) << "the later copy replaces the earlier";
    QFile f(copia.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Two checks are needed: the copy must hold the second attachment, and the file the link
    // pointed to must still hold its old text.
    EXPECT_EQ(f.readAll(), "segunda");
    QFile o(fora);
    ASSERT_TRUE(o.open(QIODevice::ReadOnly));
    EXPECT_EQ(o.readAll(), "intocado");

    // A program that does not take the file gets a message.
    shell->aceita = false;
    expect().expect(ui::Prompt::Warning, "Não há programa que abra o arquivo nota.txt");
    e->Anexos->AbreAnexo();
    expect().verify();

    // The folder goes with the editor.
    lista->Free();
    lista = nullptr;
    // The static exists() asks the file system afresh, so nothing remembered by copia from before
    // the editor was freed can affect the answer.
    EXPECT_FALSE(QFileInfo::exists(copia.absolutePath()));
}

// The list joins two sources, told apart by ORIGEM: the note's own attachments come first, then
// those of its title. Opening must work for a row of either source.
TEST_F(Anexos, TheEntryNoteListsItsOwnAndItsTitlesAttachments) {
    editor("5001/1");
    const QVariant nota = linhaTitulo().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
    expect().expectModal<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>([&](TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada& f) {
        TQuery* q = f.Q_NotaEntradaAnexos;
        QStringList origens;
        for (q->First(); !q->Eof(); q->Next()) origens << q->FieldByName("ORIGEM")->AsString();
        EXPECT_EQ(origens, (QStringList{"Nota Entrada", "Título - 5001/1"}));
        // The loop ends past the last row, so the cursor is moved back before the first attachment
        // is opened.
        q->First();
        f.AbreAnexo();
        q->Last();
        f.AbreAnexo();
        f.ModalResult = mrOk;
    });
    e->Anexos->AnexosNotaEntrada(nota);
    expect().verify();
    ASSERT_EQ(shell->abertos.size(), 2);
    EXPECT_TRUE(shell->abertos[0].endsWith("/cupom_abastecimento.txt"));
    EXPECT_TRUE(shell->abertos[1].endsWith("/boleto_5001.txt"));

    // Note 5002 has no attachments, so a warning takes the place of the dialog and no modal is
    // registered for this call.
    const QVariant semAnexos =
        scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 5002");
    expect().expect(ui::Prompt::Warning, "ATENÇÃO! A Nota Fiscal selecionada não possue anexos.");
    e->Anexos->AnexosNotaEntrada(semAnexos);
    expect().verify();
}

}  // namespace
}  // namespace titulos_test
