#pragma once
// A field's edit mask ("!99/99/9999;1;_": mask, save literals, blank) as a
// QLineEdit input mask, and the text the edit gives back for the field.

#include <QString>
#include <vector>

namespace ui {

class EditMask {
public:
    explicit EditMask(const QString& editMask);

    bool empty() const { return inputMask_.isEmpty(); }
    const QString& inputMask() const { return inputMask_; }
    // The field's text from an edit's displayed text: blanks as spaces,
    // literals dropped when the mask does not save them, empty when nothing
    // was typed.
    QString fieldText(const QString& displayText) const;

private:
    QString inputMask_;
    std::vector<bool> literal_;  // per shown position
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
};

}  // namespace ui
