#pragma once
// A report template (template.h's JSON) opened for editing: the page, the
// body's pipeline, the top-level bands and the labels, data fields, lines and
// images on them, with positions in millimetres. What the editor does not
// handle (groups, variables, sub-reports, other members) is kept as it was
// read and written back unchanged.

#include "report/document.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace report {

struct ElementData {
    QString kind;  // "label", "field", "line", "image"; another kind is kept as read
    QString name;
    double x = 0, y = 0, width = 0, height = 0;
    QString text;  // label
    QString pipeline;  // field and image: empty means the band's own
    QString field;
    QString format;
    QString align;  // "left", "right", "center"; empty: left
    bool bold = false;
    double size = 0;  // font size in points; 0: the template's
    QByteArray image;  // PNG of an image that is not bound to a field
};

class TemplateEditor {
public:
    // A new template: A4 portrait, 10 mm margins, an empty detail band.
    TemplateEditor();
    // Throws Error when the text is not a template of ours.
    explicit TemplateEditor(const QByteArray& json);
    ~TemplateEditor();
    TemplateEditor(const TemplateEditor&) = delete;
    TemplateEditor& operator=(const TemplateEditor&) = delete;

    // The top-level bands in print order, by their template member.
    static QStringList bandKeys();
    static QString bandCaption(const QString& key);

    PageSetup page() const;
    void setPage(const PageSetup& page);
    QString pipeline() const;
    void setPipeline(const QString& name);

    double bandHeight(const QString& band) const;
    void setBandHeight(const QString& band, double mm);
    int elementCount(const QString& band) const;
    ElementData element(const QString& band, int index) const;
    // Adds at the end; an element without a name gets a free one. The index.
    int addElement(const QString& band, ElementData data);
    // Replaces what `data` holds; other members of the element stay.
    void setElement(const QString& band, int index, const ElementData& data);
    void removeElement(const QString& band, int index);
    // A name no element of the template has yet ("Label1", "Field2"...).
    QString freeName(const QString& kind) const;

    // Takes another template's text in place of this one (modified); throws
    // Error and keeps this one when the text is not a template of ours.
    void replace(const QByteArray& json);

    QByteArray toJson() const;
    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

private:
    struct Data;
    std::unique_ptr<Data> d_;
    bool modified_ = false;
};

}  // namespace report
