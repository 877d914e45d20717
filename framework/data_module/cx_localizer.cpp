/*
 * Loads translated texts from an INI-like file and looks them up by id. Each bracketed section
 * adds a language and its text map at the same index, which languageIndex_ selects. Loading resets
 * that index, so setLanguageIndex must follow before Translate returns anything but the fallback.
 */
#include "framework/data_module/cx_localizer.h"

#include <QFile>

#include <algorithm>

TcxLocalizer::TcxLocalizer(QObject* owner) : QObject(owner) { setObjectName("cxLocalizer"); }

bool TcxLocalizer::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Cleared only after the file opens, so a failed load keeps the earlier texts.
    languages_.clear();
    texts_.clear();
    languageIndex_ = -1;
    const QString content = QString::fromUtf8(file.readAll());
    for (QString line : content.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            languages_ << line.mid(1, line.size() - 2).trimmed();
            texts_.append(QMap<QString, QString>());
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Drops lines without a key and those ahead of the first section.
        if (eq <= 0 || texts_.isEmpty()) continue;
        texts_.last().insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    return true;
}

void TcxLocalizer::setLanguageIndex(int index) {
    if (languages_.isEmpty()) {
        languageIndex_ = -1;
        return;
    }
    languageIndex_ = std::clamp(index, 0, int(languages_.size()) - 1);
}

QString TcxLocalizer::Translate(const QString& id, const QString& fallback) const {
    if (!active_ || languageIndex_ < 0) return fallback;
    return texts_[languageIndex_].value(id, fallback);
}
