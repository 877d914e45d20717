/*
 * Creates a private temporary folder for documents and writes owner-only files into it. The folder
 * lives as long as its PastaPrivada object: the constructor makes it, grava and subpasta fill it,
 * and the destructor deletes the whole tree, so paths handed out must not be used after that.
 */
#include "edoc/prints/models/arquivos_modelo.h"
#include "data/file_names.h"

#include "edoc/prints/models/erro_modelo.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modelos {

QString nomeArquivoSeguro(const QString& nome) { return data::safeFileName(nome); }

namespace {

int removeEntrada(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

}  // namespace

PastaPrivada::PastaPrivada() {
    QByteArray modelo = QDir::tempPath().toLocal8Bit() + "/karvo-documentos-XXXXXX";
    // mkdtemp writes the unique name over the six X's in this buffer, so caminho_ is read from it
    // afterwards.
    if (!::mkdtemp(modelo.data()))
        throw ErroModelo(QStringLiteral("Não foi possível criar a pasta temporária dos documentos: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno))));
    caminho_ = QString::fromLocal8Bit(modelo);
}

PastaPrivada::~PastaPrivada() {
    // The walk goes depth first, so that each folder is empty when remove reaches it; links are
    // removed, not followed.
    const QByteArray p = caminho_.toLocal8Bit();
    ::nftw(p.constData(), removeEntrada, 16, FTW_DEPTH | FTW_PHYS);
}

QString PastaPrivada::arquivo(const QString& nome) const { return caminho_ + QLatin1Char('/') + nome; }

QString PastaPrivada::grava(const QString& nome, const QByteArray& dados) const {
    const QString c = arquivo(nome);
    gravaArquivoPrivado(c, dados);
    return c;
}

QString PastaPrivada::subpasta(const QString& nome) const {
    const QString c = arquivo(nome);
    const QByteArray p = c.toLocal8Bit();
    struct stat st {};
    // lstat sees a link as itself, so a link to a folder is replaced by a real folder instead of
    // being returned.
    if (::lstat(p.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return c;
        ::unlink(p.constData());
    }
    if (::mkdir(p.constData(), 0700) != 0)
        throw ErroModelo(QStringLiteral("Não foi possível criar a pasta %1: %2").arg(c, QString::fromLocal8Bit(std::strerror(errno))));
    return c;
}

void gravaArquivoPrivado(const QString& caminho, const QByteArray& dados) {
    const QByteArray p = caminho.toLocal8Bit();
    ::unlink(p.constData());  // a file or link of that name; a link's target is left alone
    // O_EXCL makes the open fail if something appeared at that name after the unlink.
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw ErroModelo(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                             .arg(caminho, QString::fromLocal8Bit(std::strerror(errno))));
    qsizetype feito = 0;
    while (feito < dados.size()) {
        // write may take less than asked: if 4096 of 10000 bytes go, the next turn continues at
        // 4096.
        const ssize_t n = ::write(fd, dados.constData() + feito, size_t(dados.size() - feito));
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, since close may change errno.
            const int e = errno;
            ::close(fd);
            throw ErroModelo(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                 .arg(caminho, QString::fromLocal8Bit(std::strerror(e))));
        }
        feito += n;
    }
    if (::close(fd) != 0)
        throw ErroModelo(QStringLiteral("Não foi possível gravar o arquivo %1").arg(caminho));
}

}  // namespace modelos
