/*
 * Raises database errors, ends an operation through a replaceable handler, and keeps a list of
 * text lines that reports its changes. Edits of the list end in changed(), which calls OnChange at
 * once or, between BeginUpdate and EndUpdate, only notes that a call is due. Lookups by name read
 * the same lines as "name=value" text, so there is no second store to keep in step.
 */
#include "data/types.h"

#include <QObject>
#include <QRegularExpression>

EDatabaseError::EDatabaseError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

void DatabaseError(const QString& message, const QObject* component) {
    if (component && !component->objectName().isEmpty())
        throw EDatabaseError(component->objectName() + QStringLiteral(": ") + message);
    throw EDatabaseError(message);
}

namespace data {
namespace {
std::function<void()>& abortHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void setAbortHandler(std::function<void()> handler) { abortHandler() = std::move(handler); }

void abortOperation() {
    // The handler may throw an exception of its own. When it returns, or none is set, the error
    // below is thrown, so this function never returns normally.
    if (abortHandler()) abortHandler()();
    throw EDatabaseError(QStringLiteral("Operation aborted"));
}
}  // namespace data

TStrings& TStrings::operator=(const TStrings& other) {
    // Only the lines are copied: the target keeps its own OnChange and update count.
    if (this != &other) Assign(other.lines_);
    return *this;
}

TStrings& TStrings::operator=(const QStringList& lines) {
    Assign(lines);
    return *this;
}

QString TStrings::Strings(int index) const {
    if (index < 0 || index >= Count()) throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return lines_[index];
}

void TStrings::setStrings(int index, const QString& line) {
    if (index < 0 || index >= Count()) throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    lines_[index] = line;
    changed();
}

int TStrings::Add(const QString& line) {
    lines_.append(line);
    changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const QString& line) {
    // Unlike the other index checks, this one accepts Count(), which appends.
    if (index < 0 || index > Count()) throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    lines_.insert(index, line);
    changed();
}

void TStrings::Delete(int index) {
    if (index < 0 || index >= Count()) throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    lines_.removeAt(index);
    changed();
}

void TStrings::Clear() {
    if (lines_.isEmpty()) return;
    lines_.clear();
    changed();
}

int TStrings::IndexOf(const QString& line) const {
    for (int i = 0; i < Count(); ++i)
        if (lines_[i].compare(line, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TStrings::Assign(const QStringList& lines) {
    lines_ = lines;
    changed();
}

void TStrings::AddStrings(const QStringList& lines) {
    if (lines.isEmpty()) return;
    lines_.append(lines);
    changed();
}

QString TStrings::Text() const {
    QString text;
    for (const QString& line : lines_) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

void TStrings::setText(const QString& text) {
    // "\r\n" stands before "\r" so that a Windows line end counts as one break, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    // Drops one empty last piece, the counterpart of the break Text() puts after the last line:
    // "a\nb\n" gives two lines, "a\n\n" gives "a" and an empty line, empty text gives none.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    Assign(lines);
}

int TStrings::IndexOfName(const QString& name) const {
    for (int i = 0; i < Count(); ++i) {
        // The first '=' separates: "a=b=c" has the name "a" and the value "b=c". Lines without '='
        // never match.
        const qsizetype eq = lines_[i].indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(lines_[i]).left(eq).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString TStrings::Names(int index) const {
    const QString line = Strings(index);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq);
}

QString TStrings::Values(const QString& name) const {
    const int i = IndexOfName(name);
    return i < 0 ? QString() : lines_[i].mid(lines_[i].indexOf(QLatin1Char('=')) + 1);
}

void TStrings::setValues(const QString& name, const QString& value) {
    const int i = IndexOfName(name);
    // An empty value removes the entry instead of storing "name=".
    if (value.isEmpty()) {
        if (i >= 0) Delete(i);
        return;
    }
    const QString line = name + QLatin1Char('=') + value;
    if (i >= 0)
        setStrings(i, line);
    else
        Add(line);
}

void TStrings::BeginUpdate() { ++updateCount_; }

void TStrings::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0 && pending_) {
        // Cleared before the call, so that changes the handler makes inside its own update block
        // are recorded afresh.
        pending_ = false;
        if (OnChange) OnChange();
    }
}

void TStrings::changed() {
    if (updateCount_ > 0) {
        pending_ = true;
        return;
    }
    if (OnChange) OnChange();
}
