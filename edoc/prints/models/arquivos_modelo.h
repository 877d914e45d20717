#pragma once
// Where the files of a print run live: a private folder (0700) under the
// system's temporary folder, removed with its object, whose files are written
// 0600 and never through a link. File names that come from data keep only
// their last part.

#include <QByteArray>
#include <QString>

namespace modelos {

// The last part of a file name from data: no folders (either slash), no
// leading dots or blanks, no control characters. Empty when nothing is left.
QString nomeArquivoSeguro(const QString& nome);

class PastaPrivada {
public:
    PastaPrivada();  // throws ErroModelo when the folder cannot be made
    ~PastaPrivada();
    PastaPrivada(const PastaPrivada&) = delete;
    PastaPrivada& operator=(const PastaPrivada&) = delete;

    const QString& caminho() const { return caminho_; }
    // The path of `nome` (already a safe name) in the folder.
    QString arquivo(const QString& nome) const;
    // Writes the file, replacing one of that name; throws ErroModelo.
    QString grava(const QString& nome, const QByteArray& dados) const;
    // A sub-folder of its own (0700), made when missing.
    QString subpasta(const QString& nome) const;

private:
    QString caminho_;
};

// Writes a file 0600 without following a link at its place; an existing file
// (or link) of that name is removed first. Throws ErroModelo.
void gravaArquivoPrivado(const QString& caminho, const QByteArray& dados);

}  // namespace modelos
