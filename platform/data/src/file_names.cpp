/*
 * Turns a text into a single file name by dropping invisible characters, replacing reserved ones
 * with a dash and trimming the ends.
 */
#include "data/file_names.h"

#include <algorithm>

namespace data {

QString safeFileName(const QString& name, Slashes slashes, const QString& fallback) {
    QString text = name;
    if (slashes == Slashes::LastPart) {
        const qsizetype cut = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
        text = text.mid(cut + 1);
    }
    static const QString invalid = QStringLiteral("\"*:<>?|/\\");
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c.isNull() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) continue;
        clean += invalid.contains(c) ? u'-' : c;
    }
    // Leading dots and spaces go, so ".." ends up empty and yields the fallback, which is returned
    // as given.
    qsizetype i = 0;
    while (i < clean.size() && (clean[i] == u'.' || clean[i].isSpace())) ++i;
    clean = clean.mid(i).trimmed();
    return clean.isEmpty() ? fallback : clean;
}

}  // namespace data
