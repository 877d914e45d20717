#pragma once
// A banded report definition built in code. Sizes and positions are in
// millimetres, element positions relative to their band's top-left corner
// (the left margin). Hooks may change any element or band before it prints;
// changes stay, as on the original platform, so a hook sets what it needs on
// every call.

#include "report/page.h"
#include "report/pipeline.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace report {

class Band;
class Document;
class Group;
class Section;
class Variable;

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    double width = 210;  // paper in portrait, mm
    double height = 297;
    Orientation orientation = Orientation::Portrait;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;

    // The page as printed: width and height swapped for landscape.
    double pageWidth() const;
    double pageHeight() const;
    double printableWidth() const { return pageWidth() - leftMargin - rightMargin; }
    double printableHeight() const { return pageHeight() - topMargin - bottomMargin; }
};

enum class ElementKind { Label, DataField, Memo, Image, Line, Shape, SystemField, Variable, SubReport };
enum class SystemKind { PageNumber, PageCount, PageNofM, PrintDate, PrintTime, PrintDateTime };
enum class ImageMode { Stretch, KeepAspect, Normal };
enum class LineKind { Top, Bottom, Left, Right };  // the side of the rect the line runs on
enum class ShapeKind { Rectangle, Ellipse };

class Element {
public:
    Element(ElementKind kind, QString name, const QRectF& rect, const QFont& font);
    ~Element();

    ElementKind kind;
    QString name;
    QRectF rect;
    bool visible = true;
    QFont font;
    QColor color = Qt::black;
    int alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;  // break into lines at the element's width
    bool stretch = false;  // grow downwards to fit the lines, pushing the band
    bool autoSize = false;  // width follows the text (one line)

    QString text;  // label and memo text; system fields: "%1" page, "%2" count
    QString field;  // data field, memo or image bound to a pipeline field
    DataPipeline* pipeline = nullptr;  // null: the band's section pipeline
    QString displayFormat;  // data fields, variables, dates of system fields

    QImage image;
    ImageMode imageMode = ImageMode::Stretch;

    LineKind lineKind = LineKind::Top;
    ShapeKind shapeKind = ShapeKind::Rectangle;
    double penWidth = 0.2;
    QColor fill;  // shapes; invalid: none

    SystemKind systemKind = SystemKind::PageNumber;
    Variable* variable = nullptr;

    std::function<void(Element&)> beforePrint;

    // A sub-report element prints its own section below the band content above it.
    Section& subReport();
    bool loadImage(const QByteArray& data);  // a picture from a blob; false when unreadable

private:
    friend class Band;
    std::unique_ptr<Section> section_;
};

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class Band {
public:
    Band(Document& document, BandKind kind, QString name);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind;
    QString name;
    double height = 0;  // a band of height 0 without elements does not print
    bool visible = true;  // false: skipped (a hook may set it)
    bool keepTogether = false;  // move to the next page instead of splitting a growing memo
    bool newPage = false;  // start on a new page unless at the top of one (a hook may set it)
    std::function<void(Band&)> beforePrint;

    Element& addLabel(const QString& name, const QRectF& rect, const QString& text);
    Element& addField(const QString& name, const QRectF& rect, const QString& field, const QString& displayFormat = {});
    Element& addMemo(const QString& name, const QRectF& rect, const QString& text = {});
    Element& addImage(const QString& name, const QRectF& rect, const QImage& image = {});
    Element& addLine(const QString& name, const QRectF& rect, LineKind kind = LineKind::Top);
    Element& addShape(const QString& name, const QRectF& rect, ShapeKind kind = ShapeKind::Rectangle);
    Element& addSystemField(const QString& name, const QRectF& rect, SystemKind kind, const QString& format = {});
    Element& addVariable(const QString& name, const QRectF& rect, Variable& variable,
                         const QString& displayFormat = {});
    Element& addSubReport(const QString& name, const QRectF& rect);

    Element* find(const QString& name);  // also inside sub-reports
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    Document& document() const { return *document_; }
    bool printable() const { return height > 0 || !elements_.empty(); }

private:
    Element& add(ElementKind kind, const QString& name, const QRectF& rect);
    Document* document_;
    std::vector<std::unique_ptr<Element>> elements_;
};

class Variable {
public:
    enum class Kind { Sum, Count, Calc };
    Kind kind = Kind::Sum;
    QString name;
    QString field;  // Sum: the field added up on every row
    Group* resetGroup = nullptr;  // reset when this group starts; null: at the section's start
    // Calc: called on every row of the section; sets value as it needs.
    std::function<void(Variable&)> onCalc;
    QVariant value;

    void reset();
};

class Group {
public:
    Group(Document& document, QString name);
    QString name;
    QString field;  // break when this field's value changes
    std::function<QVariant(DataPipeline&)> key;  // or when this key changes
    bool newPage = false;  // every group but the first starts on a new page
    bool keepTogether = false;  // start on a new page when the group would not fit
    Band header;
    Band footer;
};

// A band sequence over one pipeline: the report body, or a sub-report.
class Section {
public:
    explicit Section(Document& document);
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    DataPipeline* pipeline = nullptr;  // null: the detail band prints once
    // Before each printing: reopen the pipeline for the master row.
    std::function<void()> beforeOpen;

    Band title;
    Band columnHeader;  // repeated at the top of every page the section goes on to
    Band detail;
    Band summary;

    Group& addGroup(const QString& name, const QString& field = {});
    Variable& addVariable(const QString& name, Variable::Kind kind, const QString& field = {},
                          Group* resetGroup = nullptr);

    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }
    const std::vector<std::unique_ptr<Variable>>& variables() const { return variables_; }
    Variable* findVariable(const QString& name) const;
    Element* find(const QString& name);
    Band* findBand(const QString& name);
    // Every band of the section in print order, sub-reports not included.
    std::vector<Band*> bands();

private:
    Document* document_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<std::unique_ptr<Variable>> variables_;
};

class Document {
public:
    Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document();

    QString title;  // document name for the printer and the PDF
    PageSetup page;
    QFont defaultFont;  // elements take it when created
    QDateTime printDateTime;  // invalid: the time of the layout
    int pageLimit = 0;  // pages kept by the layout (the rest is not printed); 0: all
    std::function<void(Document&)> beforePrint;

    Band& pageHeader() { return pageHeader_; }
    Band& pageFooter() { return pageFooter_; }
    Section& body() { return body_; }
    // Shorthands for the body section.
    Band& titleBand() { return body_.title; }
    Band& columnHeader() { return body_.columnHeader; }
    Band& detail() { return body_.detail; }
    Band& summary() { return body_.summary; }
    void setPipeline(DataPipeline* pipeline) { body_.pipeline = pipeline; }

    Element* find(const QString& name);
    Element& element(const QString& name);  // throws Error when missing
    Band* findBand(const QString& name);
    Variable* findVariable(const QString& name);

    // Lays the report out into pages (runs every hook once per band printed).
    Layout layOut();

private:
    Band pageHeader_;
    Band pageFooter_;
    Section body_;
};

}  // namespace report
