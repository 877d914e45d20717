/*
 * Edits a report template directly as a JSON tree, without converting it to a document and back.
 * Readers return plain values, with defaults for missing keys, and go through findBand, which
 * creates nothing. Writers go through band, which adds what is missing, and change just the keys
 * they know, so other content survives loading and saving. Outside text is taken in only if
 * loadTemplate accepts it.
 */
#include "report/template_editor.h"
#include "report/template.h"

#include <nlohmann/json.hpp>

#include <QHash>

#include <cmath>

namespace report {

using Json = nlohmann::ordered_json;

struct TemplateEditor::Data {
    Json root;
};

namespace {

// The bands that can be addressed by name; band() refuses others. Bands of groups and subreports
// are not among them and stay in the tree as they are.
const char* const kBands[] = {"pageHeader", "title", "columnHeader", "detail", "summary", "pageFooter"};

std::string key(const QString& s) { return s.toStdString(); }

// A value of the wrong type reads as empty here and does not throw.
QString text(const Json& j, const char* k) {
    const auto it = j.find(k);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

double number(const Json& j, const char* k, double fallback = 0) {
    const auto it = j.find(k);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

// Millimetres as a template keeps them: a tenth of a millimetre.
double mm(double v) { return std::round(v * 10) / 10; }

// An empty value removes the key, so a cleared setting and one that was never set look the same in
// the output.
void put(Json& j, const char* k, const QString& v) {
    if (v.isEmpty()) j.erase(k);
    else j[k] = v.toStdString();
}

// Access for writing: the result is an object whose "elements" is an array, so callers need no
// checks of their own. ordered_json keeps its members in a vector, so the reference holds only
// until another key is added to root.
Json& band(Json& root, const QString& name) {
    if (!TemplateEditor::bandKeys().contains(name)) throw Error(QStringLiteral("Banda desconhecida: %1").arg(name));
    Json& b = root[key(name)];
    if (!b.is_object()) b = Json::object();
    if (!b.contains("elements") || !b["elements"].is_array()) b["elements"] = Json::array();
    return b;
}

// Access for reading: null for a missing band, with the tree left unchanged.
const Json* findBand(const Json& root, const QString& name) {
    const auto it = root.find(key(name));
    return it != root.end() && it->is_object() ? &*it : nullptr;
}

// Only objects with a "kind" count, which leaves out the names of groups and variables. The walk
// covers the whole tree, so elements inside group bands and subreports are found too.
void collectNames(const Json& j, QStringList& out) {
    if (j.is_object()) {
        if (j.contains("kind") && j.contains("name") && j["name"].is_string())
            out << QString::fromStdString(j["name"].get<std::string>());
        for (const auto& [k, v] : j.items()) collectNames(v, out);
    } else if (j.is_array()) {
        for (const Json& v : j) collectNames(v, out);
    }
}

}  // namespace

TemplateEditor::TemplateEditor() : d_(std::make_unique<Data>()) {
    d_->root = Json::object();
    // nlohmann turns a list of key and value pairs into an object and a list of four numbers into
    // an array, which is the form loadTemplate requires for margins.
    d_->root["page"] = {{"width", 210}, {"height", 297}, {"landscape", false}, {"margins", {10, 10, 10, 10}}};
    d_->root["detail"] = {{"height", 20}, {"elements", Json::array()}};
}

TemplateEditor::TemplateEditor(const QByteArray& json) : d_(std::make_unique<Data>()) {
    d_->root = Json::parse(json.constData(), json.constData() + json.size(), nullptr, false);
    if (d_->root.is_discarded() || !d_->root.is_object())
        throw Error(QStringLiteral("O modelo não está no formato de relatório deste sistema."));
    // What loadTemplate refuses is not ours either.
    Document probe;
    MemoryPipeline any;
    // The resolver answers each name with the same empty pipeline, so a template passes even when
    // its data sources are not at hand; only its structure is tested. The probe is then discarded.
    loadTemplate(probe, json, [&any](const QString&) { return &any; });
}

// Defined here, where Data is complete, because the unique_ptr has to delete it.
TemplateEditor::~TemplateEditor() = default;

QStringList TemplateEditor::bandKeys() {
    QStringList out;
    for (const char* b : kBands) out << QLatin1String(b);
    return out;
}

QString TemplateEditor::bandCaption(const QString& key) {
    static const QHash<QString, QString> captions{{QStringLiteral("pageHeader"), QStringLiteral("Cabeçalho da página")},
                                                  {QStringLiteral("title"), QStringLiteral("Título")},
                                                  {QStringLiteral("columnHeader"), QStringLiteral("Cabeçalho das colunas")},
                                                  {QStringLiteral("detail"), QStringLiteral("Detalhe")},
                                                  {QStringLiteral("summary"), QStringLiteral("Sumário")},
                                                  {QStringLiteral("pageFooter"), QStringLiteral("Rodapé da página")}};
    return captions.value(key, key);
}

PageSetup TemplateEditor::page() const {
    // Keys that are missing leave the defaults of PageSetup in place.
    PageSetup s;
    const auto it = d_->root.find("page");
    if (it == d_->root.end() || !it->is_object()) return s;
    s.width = number(*it, "width", s.width);
    s.height = number(*it, "height", s.height);
    s.orientation = it->value("landscape", false) ? Orientation::Landscape : Orientation::Portrait;
    if (const auto m = it->find("margins"); m != it->end() && m->is_array() && m->size() == 4) {
        s.leftMargin = (*m)[0].get<double>();
        s.topMargin = (*m)[1].get<double>();
        s.rightMargin = (*m)[2].get<double>();
        s.bottomMargin = (*m)[3].get<double>();
    }
    return s;
}

void TemplateEditor::setPage(const PageSetup& s) {
    Json& p = d_->root["page"];
    if (!p.is_object()) p = Json::object();
    p["width"] = mm(s.width);
    p["height"] = mm(s.height);
    p["landscape"] = s.orientation == Orientation::Landscape;
    // Same order as page() reads: left, top, right, bottom.
    p["margins"] = {mm(s.leftMargin), mm(s.topMargin), mm(s.rightMargin), mm(s.bottomMargin)};
    modified_ = true;
}

QString TemplateEditor::pipeline() const { return text(d_->root, "pipeline"); }

void TemplateEditor::setPipeline(const QString& name) {
    put(d_->root, "pipeline", name);
    modified_ = true;
}

double TemplateEditor::bandHeight(const QString& name) const {
    const Json* b = findBand(d_->root, name);
    return b ? number(*b, "height") : 0;
}

void TemplateEditor::setBandHeight(const QString& name, double h) {
    // Negative heights become 0, and the rest is kept in tenths: 12.34 is stored as 12.3.
    band(d_->root, name)["height"] = mm(std::max(0.0, h));
    modified_ = true;
}

// Gives 0 unless the band holds an array of elements; element() relies on this for its range
// check.
int TemplateEditor::elementCount(const QString& name) const {
    const Json* b = findBand(d_->root, name);
    if (!b) return 0;
    const auto e = b->find("elements");
    return e != b->end() && e->is_array() ? int(e->size()) : 0;
}

ElementData TemplateEditor::element(const QString& name, int index) const {
    const Json* b = findBand(d_->root, name);
    // A passing index also proves that "elements" is an array, so the lookup below it is valid.
    if (!b || index < 0 || index >= elementCount(name)) throw Error(QStringLiteral("Elemento inexistente"));
    const Json& e = (*b)["elements"][size_t(index)];
    ElementData s;
    s.kind = text(e, "kind");
    s.name = text(e, "name");
    s.x = number(e, "x");
    s.y = number(e, "y");
    s.width = number(e, "width");
    s.height = number(e, "height");
    s.text = text(e, "text");
    s.pipeline = text(e, "pipeline");
    s.field = text(e, "field");
    s.format = text(e, "format");
    s.align = text(e, "align");
    s.bold = e.value("bold", false);
    // 0 stands for no size of its own; setElement then drops the key.
    s.size = number(e, "size");
    // The tree holds base64 text and ElementData the raw bytes; setElement encodes them again.
    s.image = QByteArray::fromBase64(text(e, "image").toLatin1());
    return s;
}

// data is a copy, so a generated name does not reach the caller's object.
int TemplateEditor::addElement(const QString& name, ElementData data) {
    if (data.name.isEmpty()) data.name = freeName(data.kind);
    Json& els = band(d_->root, name)["elements"];
    // setElement only overwrites existing entries, so an empty one is appended first. In an empty
    // band the returned index is 0.
    els.push_back(Json::object());
    const int index = int(els.size()) - 1;
    setElement(name, index, data);
    return index;
}

// Keys without a counterpart in ElementData, such as "italic", "system" or "variable", stay as
// they were.
void TemplateEditor::setElement(const QString& name, int index, const ElementData& s) {
    Json& els = band(d_->root, name)["elements"];
    if (index < 0 || index >= int(els.size())) throw Error(QStringLiteral("Elemento inexistente"));
    Json& e = els[size_t(index)];
    e["kind"] = s.kind.toStdString();
    e["name"] = s.name.toStdString();
    e["x"] = mm(s.x);
    e["y"] = mm(s.y);
    e["width"] = mm(s.width);
    e["height"] = mm(s.height);
    put(e, "text", s.text);
    put(e, "pipeline", s.pipeline);
    put(e, "field", s.field);
    put(e, "format", s.format);
    put(e, "align", s.align);
    if (s.bold) e["bold"] = true;
    else e.erase("bold");
    if (s.size > 0) e["size"] = s.size;
    else e.erase("size");
    put(e, "image", QString::fromLatin1(s.image.toBase64()));
    modified_ = true;
}

void TemplateEditor::removeElement(const QString& name, int index) {
    Json& els = band(d_->root, name)["elements"];
    // Unlike setElement, an index out of range is ignored here.
    if (index < 0 || index >= int(els.size())) return;
    els.erase(els.begin() + index);
    modified_ = true;
}

// Numbers from 1 until a name is free across the whole template: for "label", with Label1 and
// Label2 taken, the result is Label3.
QString TemplateEditor::freeName(const QString& kind) const {
    QStringList used;
    collectNames(d_->root, used);
    QString base = kind.isEmpty() ? QStringLiteral("Elemento") : kind.left(1).toUpper() + kind.mid(1);
    for (int i = 1;; ++i)
        if (!used.contains(base + QString::number(i))) return base + QString::number(i);
}

void TemplateEditor::replace(const QByteArray& json) {
    // Built before anything is swapped, so text that is refused throws while this editor still has
    // its old tree.
    TemplateEditor other(json);
    std::swap(d_, other.d_);
    modified_ = true;
}

// Indents by one space per level; ordered_json keeps the keys in their stored order.
QByteArray TemplateEditor::toJson() const { return QByteArray::fromStdString(d_->root.dump(1)); }

}  // namespace report
