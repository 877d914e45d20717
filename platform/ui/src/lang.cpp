/*
 * Keeps texts in Portuguese, Spanish and English and writes them into components found by name
 * under the translator's parent. A dispatcher holds the active language and a list of translators;
 * a change of language runs Translate() on each and also switches the conversion messages of the
 * data layer. Both sides point at each other and both destructors undo the link, so either may go
 * first.
 */
#include "ui/lang.h"

#include "ui/component.h"
#include "ui/controls.h"
#include "ui/form.h"

#include <data/messages.h>

#include <QAbstractItemView>

#include <stdexcept>

TsiLangDispatcher::TsiLangDispatcher(QObject* owner) : QObject(owner) {}

TsiLangDispatcher::~TsiLangDispatcher() {
    for (const QPointer<TsiLang>& t : translators_)
        if (t) t->dispatcher_ = nullptr;
    // The conversion messages go back to Portuguese with the language this set.
    if (language_ != langPortuguese) data::setMessageLanguage(langPortuguese);
}

void TsiLangDispatcher::setActiveLanguage(int language) {
    if (language < langPortuguese || language > langEnglish)
        throw std::out_of_range("language " + std::to_string(language) + " is not 1, 2 or 3");
    // Stands before the early return, so that setting the current language again still sets the
    // message language.
    data::setMessageLanguage(language);
    if (language == language_) return;
    language_ = language;
    translators_.removeAll(nullptr);
    // A copy, because new texts can set off code that creates or deletes translators; one deleted
    // meanwhile reads as null.
    const auto translators = translators_;
    for (const QPointer<TsiLang>& t : translators)
        if (t) t->Translate();
}

TsiLang::TsiLang(QObject* owner, TsiLangDispatcher* dispatcher) : QObject(owner) { setDispatcher(dispatcher); }

TsiLang::~TsiLang() {
    // QPointers are cleared later, in QObject's destructor, so the entry still equals this and can
    // be found.
    if (dispatcher_) dispatcher_->translators_.removeAll(this);
}

void TsiLang::setDispatcher(TsiLangDispatcher* dispatcher) {
    if (dispatcher_ == dispatcher) return;
    if (dispatcher_) dispatcher_->translators_.removeAll(this);
    dispatcher_ = dispatcher;
    if (dispatcher_) dispatcher_->translators_.append(this);
}

int TsiLang::ActiveLanguage() const { return dispatcher_ ? dispatcher_->ActiveLanguage() : langPortuguese; }

void TsiLang::Caption(const QString& name, const QString& pt, const QString& es, const QString& en) {
    captions_[name] = {pt, es, en};
}

void TsiLang::Hint(const QString& name, const QString& pt, const QString& es, const QString& en) {
    hints_[name] = {pt, es, en};
}

void TsiLang::Items(const QString& name, const QStringList& pt, const QStringList& es, const QStringList& en) {
    items_[name] = {pt, es, en};
}

void TsiLang::Text(const QString& key, const QString& pt, const QString& es, const QString& en) {
    texts_[key] = {pt, es, en};
}

// Languages count from 1, so 3 reads t[2]; values outside are clamped, 0 to 1 and 7 to 3. An empty
// translation falls back to Portuguese.
QString TsiLang::pick(const Texts& t, int language) {
    const QString& s = t[size_t(qBound(1, language, 3) - 1)];
    return s.isEmpty() ? t[0] : s;
}

QString TsiLang::GetTextOrDefault(const QString& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? QString() : pick(*it, ActiveLanguage());
}

QString TsiLang::CaptionOf(const QString& name, int language) const {
    auto it = captions_.find(name);
    return it == captions_.end() ? QString() : pick(*it, language);
}

namespace {

// The owner answers to its own name as well, which is how a form gets its caption.
QObject* target(QObject* owner, const QString& name) {
    if (!owner) return nullptr;
    if (owner->objectName().compare(name, Qt::CaseInsensitive) == 0) return owner;
    return ui::findComponent(owner, name);
}

void setItems(QObject* o, const QStringList& items) {
    if (auto* r = qobject_cast<ui::CustomRadioGroup*>(o)) {
        const int index = r->ItemIndex();
        const bool blocked = r->signalsBlocked();
        r->setItems(items);
        r->blockSignals(blocked);
        // The choice is kept by position: index 2 is checked again if the new list has at least
        // three items, and -1 checks nothing.
        if (index >= 0 && index < items.size() && r->button(index)) r->button(index)->setChecked(true);
    } else if (auto* c = qobject_cast<QComboBox*>(o)) {
        const int index = c->currentIndex();
        // Entries are renamed in place and none is added or removed: with 5 entries and 3 texts
        // the last two stay as they are.
        for (int i = 0; i < items.size() && i < c->count(); ++i) c->setItemText(i, items[i]);
        c->setCurrentIndex(index);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(o)) {
        if (auto* model = view->model())
            for (int i = 0; i < items.size() && i < model->columnCount(); ++i)
                model->setHeaderData(i, Qt::Horizontal, items[i]);
    }
}

}  // namespace

// Names with no matching component are skipped.
void TsiLang::Translate() {
    const int language = ActiveLanguage();
    QObject* owner = parent();
    for (auto it = captions_.cbegin(); it != captions_.cend(); ++it)
        if (QObject* o = target(owner, it.key())) ui::setCaption(o, pick(*it, language));
    for (auto it = hints_.cbegin(); it != hints_.cend(); ++it)
        if (QObject* o = target(owner, it.key())) ui::setHint(o, pick(*it, language));
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
        if (QObject* o = target(owner, it.key())) {
            // A list falls back to Portuguese only as a whole; single empty items stay empty.
            const QStringList& l = (*it)[size_t(language - 1)];
            setItems(o, l.isEmpty() ? (*it)[0] : l);
        }
}
