#pragma once
// Translation: one dispatcher holds the active language (1 Portuguese,
// 2 Spanish, 3 English); each form keeps a translator with its texts in the
// three languages. Switching the dispatcher re-captions every open form.

#include <QList>
#include <array>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

class TsiLang;

constexpr int langPortuguese = 1;
constexpr int langSpanish = 2;
constexpr int langEnglish = 3;

class TsiLangDispatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TsiLangDispatcher")
public:
    explicit TsiLangDispatcher(QObject* owner = nullptr);
    ~TsiLangDispatcher() override;
    int ActiveLanguage() const { return language_; }
    // 1 to 3; other values are refused with std::out_of_range. The platform's
    // conversion messages take the language too.
    void setActiveLanguage(int language);
    QStringList LangNames() const { return {"Português", "Español", "English"}; }

private:
    friend class TsiLang;
    int language_ = langPortuguese;
    QList<QPointer<TsiLang>> translators_;
};

// Texts of one form by component name, per language. Items of a radio group
// or combo box are its items; items of a grid are its column titles.
class TsiLang : public QObject {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TsiLang")
public:
    explicit TsiLang(QObject* owner, TsiLangDispatcher* dispatcher = nullptr);
    ~TsiLang() override;

    TsiLangDispatcher* Dispatcher() const { return dispatcher_; }
    void setDispatcher(TsiLangDispatcher* dispatcher);
    int ActiveLanguage() const;

    // name: a component of the owner, or the owner's own name for its caption.
    void Caption(const QString& name, const QString& pt, const QString& es, const QString& en);
    void Hint(const QString& name, const QString& pt, const QString& es, const QString& en);
    void Items(const QString& name, const QStringList& pt, const QStringList& es, const QStringList& en);
    // String constants such as "IDS_0".
    void Text(const QString& key, const QString& pt, const QString& es, const QString& en);

    // The constant in the active language; the Portuguese one when the
    // language has none; empty for an unknown key.
    QString GetTextOrDefault(const QString& key) const;
    QString CaptionOf(const QString& name, int language) const;

    // Re-captions the owner's components in the active language.
    void Translate();

private:
    friend class TsiLangDispatcher;
    using Texts = std::array<QString, 3>;
    using Lists = std::array<QStringList, 3>;
    static QString pick(const Texts& t, int language);
    QMap<QString, Texts> captions_, hints_, texts_;
    QMap<QString, Lists> items_;
    QPointer<TsiLangDispatcher> dispatcher_;
};
