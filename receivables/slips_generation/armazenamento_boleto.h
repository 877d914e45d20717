#pragma once
// A title's stored slips: numbering the title at its bank, storing a new slip
// with its typeable line, and writing the current stored slip back into the
// program's private slip folder.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace hostdb {
class Session;
}

namespace receivables::slips {

// A file name from the database made safe for the slip folder: only its last
// part, without control characters, leading dots or blanks; "boleto.pdf" when
// nothing is left.
QString NomeArquivoSeguro(const QString& nome);

// "Tit" + the title key + the digits of the date and time + ".pdf".
QString nomeArquivoBoletoPadrao(double titulo, const QDateTime& agora);

// Writes the bytes into the slip folder under the (made safe) name, replacing
// a file of that name, 0600, never through a link; returns the path.
QString EscreveArquivoBoleto(const QString& nome, const QByteArray& conteudo);
// The same at a path of the caller's.
QString EscreveArquivoPrivado(const QString& caminho, const QByteArray& conteudo);

// The path of the title's newest stored slip written into the slip folder;
// empty when it has none or anything fails.
QString carregarBoleto(hostdb::Session& s, double titulo);

// Whether the title has a stored slip.
bool existeBoletoGerado(hostdb::Session& s, double titulo);

// Numbers the title at its bank; commits only a transaction it started (a
// caller's stays open). Returns the title's our-number, empty when none.
QString gerarNossoNumero(hostdb::Session& s, double titulo);

struct GravacaoBoleto {
    QString caminho;  // the PDF just written
    QString origem;  // 'A' or 'M'
    QStringList mensagem;  // the instruction lines as the slip component printed them
    QString localPagamento;
    QStringList linhas;  // the eight stored instruction lines
    QString linhaDigitavel;
    QString justificativa;
    double valor = 0;
    double titulo = 0;
    double idSerasaPefinItem = 0;  // non-zero: the slip belongs to that credit-bureau item
};

// Stores the slip: on the credit-bureau item, or as a new slip row of the
// title together with the title's typeable line, in one transaction (the
// caller's when one is open). Throws on failure, leaving nothing of it.
void gravarBoleto(hostdb::Session& s, const GravacaoBoleto& g);

}  // namespace receivables::slips
