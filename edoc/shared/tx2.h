#pragma once
// The TX2 text the document components convert: command lines that frame a
// document, an item, a repeatable group or a billing record, and key=value
// field lines written from the tag queries (a column's name is its key).

#include <QString>
#include <QStringList>

class TDataSet;

namespace edoc::tx2 {

// Command lines.
inline const QString kIncluir = QStringLiteral("INCLUIR");
inline const QString kSalvar = QStringLiteral("SALVAR");
inline const QString kIncluirItem = QStringLiteral("INCLUIRITEM");
inline const QString kSalvarItem = QStringLiteral("SALVARITEM");
inline const QString kIncluirCobranca = QStringLiteral("INCLUIRCOBRANCA");
inline const QString kSalvarCobranca = QStringLiteral("SALVARCOBRANCA");
inline QString incluirParte(const QString& grupo) { return QStringLiteral("INCLUIRPARTE=") + grupo; }
inline QString salvarParte(const QString& grupo) { return QStringLiteral("SALVARPARTE=") + grupo; }

// The current row of a tag query as field lines: every column but the last
// (the query's key column, never written); a NULL writes nothing, a blank
// writes "KEY=", a text of several lines goes on one line.
void adicionarCamposTX2(QStringList& linhas, const TDataSet& query);

// The same row framed as a repeatable group.
void adicionarParteTX2(QStringList& linhas, const QString& grupo, const TDataSet& query);

// Every row of the query from the current one on, each framed as a group.
void adicionarPartesTX2(QStringList& linhas, const QString& grupo, TDataSet& query);

// The access key of an NF-e header's ID_A03 ("NFe" and the 44 digits); empty
// when the id is shorter.
QString chaveDoId(const QString& idA03);

// The technical responsible's hash: SHA-1 of the code followed by the access
// key, 40 lower-case hexadecimal digits (NF-e and MDF-e).
QString hashCSRT(const QString& codigo, const QString& chave);
// CT-e sends the same hexadecimal text Base64-encoded.
QString hashCSRTBase64(const QString& codigo, const QString& chave);

}  // namespace edoc::tx2
