#pragma once
// The producer-invoice run behind TF_NFe.gerarNFe, without widgets: the
// company's emitter parameters, the notes requested (selection list 1) and
// those read (their document ids in selection list 2, for the conference
// print), the text of each note kept in the database and, for the text-file
// emitter, the one file of the run in its folder.

#include <hostdb/hostdb.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace nfe {

// The sequentials of the notes, at most 200; the first `count` are processed.
using TNronf = QList<int>;
inline constexpr int kMaximoNotas = 200;

// One note found in its base table: sequential as text, number (nine digits),
// series (three) and recipient (code or id, " - ", name; 40 characters).
struct LinhaMnota {
    QString sequencial, numero, serie, destinatario;
};
using TMnota = QList<LinhaMnota>;

struct ParametrosNFe {
    QString pasta;  // PASTA_DESTINO_NFE as stored
    int ambiente = 0;  // 1 production, 2 homologation
    QString ip, porta;
    int tipoEmissor = 0;  // 1 web emitter, 2 text-file emitter
    int imprimeConferencia = 0;
};
// The parameters of the current company (all empty without a row).
ParametrosNFe LeParametrosNFe(hostdb::Session& s);

// The folder a stored PASTA_DESTINO_NFE names: a relative one lies in the
// database's folder.
QString PastaEmissor(hostdb::Session& s, const QString& pasta);

// The web emitter's page; empty when the host is empty or the port is not a
// whole number from 1 to 65535.
QString EnderecoEmissorWeb(const ParametrosNFe& p);

// A failure of the run: the step's prefix and, after a carriage return, the
// text of the database or the system.
class ENFe : public std::runtime_error {
public:
    explicit ENFe(const QString& mensagem);
    QString mensagem() const { return QString::fromStdString(what()); }
};

// What the progress window shows.
class EtapasNFe {
public:
    virtual ~EtapasNFe() = default;
    virtual void buscando(int count) { (void)count; }  // reading the headers
    virtual void montando() {}  // building the records
    virtual void passo() {}  // one note read
    virtual void gravando() {}  // writing the file
    virtual void arquivoGerado(const QString& nome, const QString& pasta) { (void)nome, (void)pasta; }
};

struct ResultadoNFe {
    ParametrosNFe parametros;
    int lidas = 0;  // notes the header query returned
    QString arquivo;  // the file written, empty when none
    TMnota naoGeradas;  // text-file emitter: the notes found but not read
    QList<qlonglong> conferencia;  // document ids put into selection list 2
};

// "NFe_" lowest "-" highest "_" user "_" DDMMYYYYHHMMSS ["(Romaneio_" n ")"] ".txt";
// \ / : * ? " < > | are removed from the user and the shipment part.
QString NomeArquivoNFe(qint64 menor, qint64 maior, const QString& usuario, const QDateTime& quando,
                       const std::optional<QString>& romaneio = std::nullopt);

// The text in the emitter's single-byte code page (Windows-1252); a character
// it lacks becomes a blank.
QByteArray TextoCp1252(const QString& texto);

// Writes the file complete under a temporary name and renames it; any failure
// raises " - Erro ao salvar o arquivo: " with the folder and the system's text.
void GravaArquivoNFe(const QString& pasta, const QString& nome, const QString& texto);

class GeradorNFe {
public:
    explicit GeradorNFe(hostdb::Session& s);

    // De-accents the text of each note before it is stored and written.
    std::function<QString(const QString&)> removeAcentos;
    EtapasNFe* etapas = nullptr;

    // Steps up to the list of notes not generated. `count` above 200 or below
    // 0, fewer keys than `count` or an unknown kind raise before anything is
    // read or written.
    ResultadoNFe gera(const TNronf& nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor);

    // Empties selection list 2 once the run is over.
    void esvaziaConferencia();

private:
    hostdb::Session& s_;
};

}  // namespace nfe
