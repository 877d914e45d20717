/*
 * Lists the attachments that belong to an entry note, stores a file's bytes in a title's
 * attachment row and copies stored attachments out to disk. For a copy, the row's name and content
 * are read from the table its origin selects, then written to a private temporary folder that is
 * created on first use. The folder and its copies last as long as the PastaAnexos object, so a
 * returned path must not be used after that.
 */
#include "payables/titles/attachments/anexos_titulo.h"
#include "data/file_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace payables {

// TIPO tells which table ID_ANEXO belongs to: N for the note's attachments, T for a title's.
// Titles are reached by their own note column, by the note's due dates or by a settlement. UNION
// ALL drops no duplicates, so the two NOT EXISTS keep the first route from repeating titles of the
// others: one due-date row switches that route off for the whole note, while a settlement excludes
// just its own title.
const char* const kSqlAnexosNotaEntrada =
    "SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO\n"
    "  FROM KARVO_MAT.NOTA_ENTRADA_ANEXOS A WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
    "UNION ALL\n"
    "SELECT 'T', 'Título - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_TITULO_PAGAR_ANEXOS\n"
    "  FROM KARVO_FIN.TITULO_PAGAR T, KARVO_FIN.TITULO_PAGAR_ANEXOS A\n"
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
    "   AND NOT EXISTS (SELECT 1 FROM KARVO_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA)\n"
    "   AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO P WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
    "UNION ALL\n"
    "SELECT 'T', 'Título - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_TITULO_PAGAR_ANEXOS\n"
    "  FROM KARVO_MAT.VENCIMENTOS_NOTA V, KARVO_FIN.TITULO_PAGAR T, KARVO_FIN.TITULO_PAGAR_ANEXOS A\n"
    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
    "   AND A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
    "UNION ALL\n"
    "SELECT 'T', 'Título - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_TITULO_PAGAR_ANEXOS\n"
    "  FROM KARVO_PEC.ACERTO_NOTA_FISCAL N, KARVO_PEC.ACERTO_FORMA_PAGAMENTO P, KARVO_FIN.TITULO_PAGAR T,\n"
    "       KARVO_FIN.TITULO_PAGAR_ANEXOS A\n"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND P.ID_ACERTO = N.ID_ACERTO\n"
    "   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR AND A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR";

QString NomeSemPasta(const QString& caminho) {
    // Both separators count, whatever the platform. For C:\docs\a.pdf the cut is 7 and mid(8)
    // gives a.pdf; with no separator it is -1, and mid(0) keeps the whole name.
    const int corte = int(std::max(caminho.lastIndexOf('/'), caminho.lastIndexOf('\\')));
    return caminho.mid(corte + 1);
}

QString NomeCopiaAnexo(const QString& nomeArquivo) {
    return data::safeFileName(nomeArquivo, data::Slashes::LastPart, QStringLiteral("anexo"));
}

void GravaConteudoAnexo(hostdb::Session& s, const QVariant& idAnexo, const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Não foi possível ler o arquivo " + caminho + ": " + f.errorString()).toStdString());
    const QByteArray conteudo = f.readAll();
    // readAll returns whatever it got before a failure, so this test keeps a truncated file from
    // being stored.
    if (f.error() != QFileDevice::NoError)
        throw std::runtime_error(("Não foi possível ler o arquivo " + caminho + ": " + f.errorString()).toStdString());
    // The attachment row must already exist, since this only updates its content.
    s.execute("UPDATE KARVO_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :A WHERE ID_TITULO_PAGAR_ANEXOS = :ID",
              {{"A", conteudo}, {"ID", idAnexo}});
}

PastaAnexos::PastaAnexos() = default;
// QTemporaryDir removes its folder and everything in it when destroyed, so the copies go with this
// object.
PastaAnexos::~PastaAnexos() = default;

QString PastaAnexos::caminho() {
    if (!pasta_) {
        auto p = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/karvo-anexos-XXXXXX");
        if (!p->isValid()) throw std::runtime_error(("Não foi possível criar a pasta temporária dos anexos: " +
                                                     p->errorString()).toStdString());
        // QTemporaryDir makes it owner-only (0700); make sure of it.
        ::chmod(QFile::encodeName(p->path()).constData(), S_IRWXU);
        // Kept only once the folder is valid, so after a failure the next call tries again.
        pasta_ = std::move(p);
    }
    return pasta_->path();
}

QString PastaAnexos::escreve(const QString& nomeArquivo, const QByteArray& conteudo) {
    const QString destino = caminho() + "/" + NomeCopiaAnexo(nomeArquivo);
    const QByteArray nativo = QFile::encodeName(destino);
    // Copies with equal names share one path, so the later replaces the earlier. The old entry
    // must go first because O_EXCL below refuses an existing one; ENOENT just means there was
    // none.
    if (::unlink(nativo.constData()) != 0 && errno != ENOENT)
        throw std::runtime_error(("Não foi possível substituir o arquivo " + destino + ": " +
                                  QString::fromLocal8Bit(std::strerror(errno))).toStdString());
    const int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw std::runtime_error(("Não foi possível criar o arquivo " + destino + ": " +
                                  QString::fromLocal8Bit(std::strerror(errno))).toStdString());
    qint64 escrito = 0;
    // write may take fewer bytes than asked: if 4096 of 10000 are taken, the next turn continues
    // at 4096 with 5904 left. Empty content skips the loop and leaves an empty file.
    while (escrito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.constData() + escrito, size_t(conteudo.size() - escrito));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The error text is taken before close and unlink, which can overwrite errno.
            const QString erro = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            ::unlink(nativo.constData());
            throw std::runtime_error(("Não foi possível gravar o arquivo " + destino + ": " + erro).toStdString());
        }
        escrito += n;
    }
    ::close(fd);
    return destino;
}

QString PastaAnexos::copia(hostdb::Session& s, OrigemAnexo origem, const QVariant& id) {
    auto q = s.prepare(origem == OrigemAnexo::NotaEntrada
                           ? "SELECT NOME_ARQUIVO, ARQUIVO FROM KARVO_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :ID"
                           : "SELECT NOME_ARQUIVO, ARQUIVO FROM KARVO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID");
    q->bind("ID", id);
    q->execute();
    if (!q->next()) throw std::runtime_error("O anexo não existe mais.");
    const QString nome = q->value(0).toString();
    const QVariant v = q->value(1);
    // Binary values are taken as they are and text is encoded as UTF-8; a NULL content ends as an
    // empty file.
    const QByteArray conteudo = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    // The statement is released before the file is written, its values having been copied out
    // above.
    q.reset();
    return escreve(nome, conteudo);
}

}  // namespace payables
