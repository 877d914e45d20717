/*
 * Builds and searches the model of a report: a Document holds a page header, a page footer and a
 * body Section, sections hold bands, groups and variables, and bands hold elements. A sub-report
 * element owns a Section of its own, which is why the searches are recursive. Elements, groups and
 * variables live behind unique_ptr, so the references returned by the add methods stay valid while
 * more are added. When a name occurs twice, a search returns the first match in its order.
 */
#include "report/document.h"

namespace report {

double PageSetup::pageWidth() const {
    // The sides swap only when the stored ones disagree with the orientation: landscape with 210 x
    // 297 gives a width of 297, and landscape with 297 x 210 stays as it is. pageHeight() uses the
    // same test, so the two always belong together.
    const bool turn = (orientation == Orientation::Landscape) == (width < height);
    return turn ? height : width;
}

double PageSetup::pageHeight() const {
    const bool turn = (orientation == Orientation::Landscape) == (width < height);
    return turn ? width : height;
}

Element::Element(ElementKind kind, QString name, const QRectF& rect, const QFont& font)
    : kind(kind), name(std::move(name)), rect(rect), font(font) {}

Element::~Element() = default;

Section& Element::subReport() {
    // The nested section is created by addSubReport(). An element made with add() and the
    // SubReport kind has none and ends up here.
    if (!section_) throw Error(QStringLiteral("'%1' não é um sub-relatório").arg(name));
    return *section_;
}

bool Element::loadImage(const QByteArray& data) {
    // Decoding into a local image keeps the present picture when the data is empty or unreadable.
    QImage loaded;
    if (data.isEmpty() || !loaded.loadFromData(data)) return false;
    image = loaded;
    return true;
}

Band::Band(Document& document, BandKind kind, QString name) : kind(kind), name(std::move(name)), document_(&document) {}

Element& Band::add(ElementKind kind, const QString& name, const QRectF& rect) {
    elements_.push_back(std::make_unique<Element>(kind, name, rect, document_->defaultFont));
    return *elements_.back();
}

Element& Band::addLabel(const QString& name, const QRectF& rect, const QString& text) {
    Element& e = add(ElementKind::Label, name, rect);
    e.text = text;
    return e;
}

// An empty display format makes the engine use the pipeline's own display text; otherwise the raw
// value is formatted.
Element& Band::addField(const QString& name, const QRectF& rect, const QString& field, const QString& displayFormat) {
    Element& e = add(ElementKind::DataField, name, rect);
    e.field = field;
    e.displayFormat = displayFormat;
    return e;
}

// Memos wrap and stretch from the start, so a long text makes its band grow instead of being cut.
Element& Band::addMemo(const QString& name, const QRectF& rect, const QString& text) {
    Element& e = add(ElementKind::Memo, name, rect);
    e.text = text;
    e.wordWrap = true;
    e.stretch = true;
    return e;
}

Element& Band::addImage(const QString& name, const QRectF& rect, const QImage& image) {
    Element& e = add(ElementKind::Image, name, rect);
    e.image = image;
    return e;
}

Element& Band::addLine(const QString& name, const QRectF& rect, LineKind kind) {
    Element& e = add(ElementKind::Line, name, rect);
    e.lineKind = kind;
    return e;
}

Element& Band::addShape(const QString& name, const QRectF& rect, ShapeKind kind) {
    Element& e = add(ElementKind::Shape, name, rect);
    e.shapeKind = kind;
    return e;
}

Element& Band::addSystemField(const QString& name, const QRectF& rect, SystemKind kind, const QString& format) {
    Element& e = add(ElementKind::SystemField, name, rect);
    e.systemKind = kind;
    // In the page templates %1 is the page number and %2 the page count. The engine fills in %1
    // when the item is placed and %2 once the layout is finished.
    switch (kind) {
    case SystemKind::PageNumber:
        e.text = QStringLiteral("%1");
        break;
    case SystemKind::PageCount:
        e.text = QStringLiteral("%2");
        break;
    case SystemKind::PageNofM:
        e.text = QStringLiteral("%1 de %2");
        break;
    case SystemKind::PrintDate:
        e.displayFormat = QStringLiteral("dd/mm/yyyy");
        break;
    case SystemKind::PrintTime:
        e.displayFormat = QStringLiteral("hh:nn:ss");
        break;
    case SystemKind::PrintDateTime:
        e.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
        break;
    }
    if (!format.isEmpty()) {
        // A given format is a date pattern for the three date kinds and a template for the page
        // kinds: "%1/%2" on page 3 of 12 prints 3/12.
        if (kind == SystemKind::PrintDate || kind == SystemKind::PrintTime || kind == SystemKind::PrintDateTime)
            e.displayFormat = format;
        else
            e.text = format;
    }
    return e;
}

Element& Band::addVariable(const QString& name, const QRectF& rect, Variable& variable, const QString& displayFormat) {
    Element& e = add(ElementKind::Variable, name, rect);
    // The element only points at the variable, which must therefore outlive it.
    e.variable = &variable;
    e.displayFormat = displayFormat;
    return e;
}

Element& Band::addSubReport(const QString& name, const QRectF& rect) {
    Element& e = add(ElementKind::SubReport, name, rect);
    // The nested section gets the same document, so its elements start with the same default font.
    e.section_ = std::make_unique<Section>(*document_);
    return e;
}

Element* Band::find(const QString& name) {
    for (auto& e : elements_) {
        if (e->name == name) return e.get();
        // An element's own name is tested before the contents of its sub-report, and those before
        // the next element.
        if (e->section_)
            if (Element* inner = e->section_->find(name)) return inner;
    }
    return nullptr;
}

// The start value also sets the type: a double for sums, an int for counts and an empty QVariant
// for calculated values.
void Variable::reset() {
    switch (kind) {
    case Kind::Sum:
        value = 0.0;
        break;
    case Kind::Count:
        value = 0;
        break;
    case Kind::Calc:
        value = QVariant();
        break;
    }
}

Group::Group(Document& document, QString name)
    : name(name),
      header(document, BandKind::GroupHeader, name + QStringLiteral("Header")),
      footer(document, BandKind::GroupFooter, name + QStringLiteral("Footer")) {}

Section::Section(Document& document)
    : title(document, BandKind::Title, QStringLiteral("Title")),
      columnHeader(document, BandKind::ColumnHeader, QStringLiteral("ColumnHeader")),
      detail(document, BandKind::Detail, QStringLiteral("Detail")),
      summary(document, BandKind::Summary, QStringLiteral("Summary")),
      document_(&document) {}

// The order of the calls is the nesting: the first group added is the outermost.
Group& Section::addGroup(const QString& name, const QString& field) {
    groups_.push_back(std::make_unique<Group>(*document_, name));
    groups_.back()->field = field;
    return *groups_.back();
}

// Without a reset group the variable runs through the whole section and starts again only when the
// section does.
Variable& Section::addVariable(const QString& name, Variable::Kind kind, const QString& field, Group* resetGroup) {
    auto v = std::make_unique<Variable>();
    v->name = name;
    v->kind = kind;
    v->field = field;
    v->resetGroup = resetGroup;
    v->reset();
    variables_.push_back(std::move(v));
    return *variables_.back();
}

Variable* Section::findVariable(const QString& name) const {
    for (auto& v : variables_)
        if (v->name == name) return v.get();
    return nullptr;
}

// Lists the bands in print order, with footers mirroring headers. Groups A and B give title,
// column header, A header, B header, detail, B footer, A footer, summary.
std::vector<Band*> Section::bands() {
    std::vector<Band*> out{&title, &columnHeader};
    for (auto& g : groups_) out.push_back(&g->header);
    out.push_back(&detail);
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) out.push_back(&(*it)->footer);
    out.push_back(&summary);
    return out;
}

Element* Section::find(const QString& name) {
    for (Band* b : bands())
        if (Element* e = b->find(name)) return e;
    return nullptr;
}

Band* Section::findBand(const QString& name) {
    for (Band* b : bands()) {
        if (b->name == name) return b;
        // Sub-reports are searched right after the band that holds them. Band names such as
        // "Detail" occur in every section, so a sub-report in the title band answers before the
        // outer section's own detail band.
        for (auto& e : b->elements())
            if (e->kind == ElementKind::SubReport)
                if (Band* inner = e->subReport().findBand(name)) return inner;
    }
    return nullptr;
}

Document::Document()
    : defaultFont(QStringLiteral("DejaVu Sans"), 8),
      pageHeader_(*this, BandKind::PageHeader, QStringLiteral("PageHeader")),
      pageFooter_(*this, BandKind::PageFooter, QStringLiteral("PageFooter")),
      body_(*this) {}

Document::~Document() = default;

Element* Document::find(const QString& name) {
    if (Element* e = pageHeader_.find(name)) return e;
    if (Element* e = body_.find(name)) return e;
    return pageFooter_.find(name);
}

Element& Document::element(const QString& name) {
    if (Element* e = find(name)) return *e;
    throw Error(QStringLiteral("Elemento '%1' não existe no relatório").arg(name));
}

Band* Document::findBand(const QString& name) {
    if (pageHeader_.name == name) return &pageHeader_;
    if (pageFooter_.name == name) return &pageFooter_;
    return body_.findBand(name);
}

namespace {
Variable* findIn(Section& s, const QString& name) {
    // A section's own variable wins over one of the same name in its sub-reports.
    if (Variable* v = s.findVariable(name)) return v;
    for (Band* b : s.bands())
        for (auto& e : b->elements())
            if (e->kind == ElementKind::SubReport)
                if (Variable* v = findIn(e->subReport(), name)) return v;
    return nullptr;
}
}  // namespace

Variable* Document::findVariable(const QString& name) { return findIn(body_, name); }

}  // namespace report
