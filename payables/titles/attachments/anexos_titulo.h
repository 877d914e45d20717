#pragma once
// Attachments of payable titles and entry notes without widgets: the content
// written with its row, the private folder the copies are opened from, the
// safe name of a copy, and the list of an entry note's attachments.

#include <hostdb/hostdb.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

class QTemporaryDir;

namespace payables {

// The name a copy is written under: the last part of the stored name split
// on "/" and "\", without control characters or leading dots ("anexo" when
// nothing is left).
QString NomeCopiaAnexo(const QString& nomeArquivo);
// The file's name without its folder, as it is stored.
QString NomeSemPasta(const QString& caminho);

// Writes the whole content of the file at `caminho` into the attachment's
// ARQUIVO; a file that cannot be read raises and writes nothing.
void GravaConteudoAnexo(hostdb::Session& s, const QVariant& idAnexo, const QString& caminho);

// Where an attachment comes from: a title's, or an entry note's own.
enum class OrigemAnexo { Titulo, NotaEntrada };

// A folder of the owner's only, made on first use and removed with this
// object; copies are created anew in it, never through a link.
class PastaAnexos {
public:
    PastaAnexos();
    ~PastaAnexos();
    PastaAnexos(const PastaAnexos&) = delete;
    PastaAnexos& operator=(const PastaAnexos&) = delete;

    // The folder, made when missing; raises when it cannot be made.
    QString caminho();
    // Writes the content under the safe name, replacing a copy of that name;
    // returns the copy's path.
    QString escreve(const QString& nomeArquivo, const QByteArray& conteudo);
    // Reads the attachment by its key and writes its copy; raises when the
    // attachment is gone.
    QString copia(hostdb::Session& s, OrigemAnexo origem, const QVariant& id);

private:
    std::unique_ptr<QTemporaryDir> pasta_;
};

// The note's own attachments ("N", "Nota Entrada") and those of its titles
// ("T", "Título - " number): TIPO, ORIGEM, DESCRICAO, NOME_ARQUIVO, ID_ANEXO;
// parameter SEQUENCIAL_NOTA_ENTRADA.
extern const char* const kSqlAnexosNotaEntrada;

}  // namespace payables
