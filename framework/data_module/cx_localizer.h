#pragma once
// The grid pack's localizer: texts of the grids' own captions and messages,
// loaded from an INI file whose sections are languages ("[Portuguese]",
// key=text lines).

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class TcxLocalizer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TcxLocalizer")
public:
    explicit TcxLocalizer(QObject* owner = nullptr);

    // Reads the file (UTF-8); false when it cannot be read. Replaces what was loaded.
    bool LoadFromFile(const QString& fileName);
    const QStringList& Languages() const { return languages_; }
    int LanguageCount() const { return int(languages_.size()); }

    // -1 when no language is selected.
    int LanguageIndex() const { return languageIndex_; }
    // Clamped to the languages loaded; -1 when there are none.
    void setLanguageIndex(int index);

    bool Active() const { return active_; }
    void setActive(bool on) { active_ = on; }

    // The text of `id` in the selected language while active, else `fallback`.
    QString Translate(const QString& id, const QString& fallback) const;

private:
    QStringList languages_;
    QList<QMap<QString, QString>> texts_;
    int languageIndex_ = -1;
    bool active_ = false;
};
