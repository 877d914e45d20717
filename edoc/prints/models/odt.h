#pragma once
// Text documents in the OpenDocument format: a zip whose content.xml and
// styles.xml hold the text. Placeholders "<<NAME>>" are filled in both,
// also where the word processor split one over several runs of text
// (spans, bookmarks, tracked-change marks) inside one paragraph; the
// values are written XML-escaped.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace modelos {

// A placeholder's name, upper-cased, and its value.
using Valores = QHash<QString, QString>;

// Whether the bytes are an OpenDocument text (or text template).
bool ehOdt(const QByteArray& arquivo);

// The XML with every placeholder whose name (compared without case) is one
// of `valores` replaced by its value; others are left as they are. Values
// are not searched again.
QByteArray preencheXml(const QByteArray& xml, const Valores& valores);

// The document with content.xml and styles.xml filled; every other member
// is kept as it is, "mimetype" first and stored. Throws ErroModelo for bytes
// that are not a zip.
QByteArray preencheOdt(const QByteArray& odt, const Valores& valores);

// The members of a zip in their order, with their bytes; throws ErroModelo.
std::vector<std::pair<QString, QByteArray>> leZip(const QByteArray& zip);
QByteArray gravaZip(const std::vector<std::pair<QString, QByteArray>>& membros);

}  // namespace modelos
