/*
 * Turns a card's stored name and bytes into a file on disk. The name is reduced to its base, its
 * extension is checked against a fixed list, and only then is a folder created, so a refused name
 * leaves nothing behind.
 */
#include "purchase/orders/header/cartao_assinatura.h"
#include "data/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace purchase {

QString nomeCartaoAssinatura(const QString& nome) { return data::safeFileName(nome); }

bool tipoCartaoPermitido(const QString& nome) {
    static const QStringList tipos = {"pdf", "png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff", "webp"};
    // Only the text after the last dot counts, in any letter case: "a.PDF" passes, "a.pdf.exe" is
    // judged as "exe".
    return tipos.contains(QFileInfo(nomeCartaoAssinatura(nome)).suffix().toLower());
}

QString gravaCartaoAssinatura(const QString& nome, const QByteArray& conteudo) {
    const QString base = nomeCartaoAssinatura(nome);
    if (base.isEmpty()) throw std::runtime_error(" Nome de arquivo inválido.");
    if (!tipoCartaoPermitido(base))
        throw std::runtime_error(
            QString::fromUtf8(" Tipo de arquivo não permitido: %1").arg(QFileInfo(base).suffix()).toStdString());
    // A fresh folder of the user's own (mode 0700), never reused.
    QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/VALDRANE-XXXXXX"));
    if (!pasta.isValid()) throw std::runtime_error(" " + pasta.errorString().toStdString());
    // Otherwise the folder and the card would vanish when pasta goes out of scope, before the
    // caller could use the returned path.
    pasta.setAutoRemove(false);
    const QString caminho = QDir(pasta.path()).filePath(base);
    const QByteArray local = QFile::encodeName(caminho);
    const int fd = ::open(local.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error(" Não foi possível criar o arquivo.");
    qsizetype escrito = 0;
    // One write may take fewer bytes than asked, so the loop resumes at the offset reached.
    while (escrito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.constData() + escrito, size_t(conteudo.size() - escrito));
        if (n <= 0) {
            ::close(fd);
            ::unlink(local.constData());
            throw std::runtime_error(" Falha ao gravar o arquivo.");
        }
        escrito += n;
    }
    if (::close(fd) != 0) throw std::runtime_error(" Falha ao gravar o arquivo.");
    return caminho;
}

}  // namespace purchase
