/*
 * Fills a report document from a JSON template. loadTemplate parses the text and hands the root to
 * a Loader, which reads the page setup, default font and page bands, then the body as a section. A
 * section loads bands, a band loads elements, and a subreport element loads a section again, so
 * the recursion follows the nesting of the JSON. Groups and variables are registered by name in
 * maps that last for one load, so they have to be read before the elements that name them.
 */
#include "report/template.h"

#include <nlohmann/json.hpp>

#include <QHash>

namespace report {

namespace {

using Json = nlohmann::ordered_json;

// A missing key and a null both give the fallback, while a value of another type is refused, not
// converted. An empty string that is present is returned as it is.
QString text(const Json& j, const char* key, const QString& fallback = {}) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_string()) throw Error(QStringLiteral("Modelo de relatório inválido: \"%1\" não é um texto").arg(key));
    return QString::fromStdString(it->get<std::string>());
}

double number(const Json& j, const char* key, double fallback = 0) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw Error(QStringLiteral("Modelo de relatório inválido: \"%1\" não é um número").arg(key));
    return it->get<double>();
}

// More lenient than text and number: a value that is not a boolean, such as 1 or "true", reads as
// false without an error.
bool flag(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

// Serves a single load. It keeps references to the document and the resolver, so both must outlive
// it; loadTemplate uses it as a temporary.
class Loader {
public:
    Loader(Document& document, const PipelineResolver& resolve) : document_(document), resolve_(resolve) {}

    void load(const Json& root) {
        if (!root.is_object()) throw Error(QStringLiteral("Modelo de relatório inválido: o texto não é um objeto JSON"));
        // At the root "title" has two forms: a string names the document, while an object is the
        // body's title band and is left for section().
        if (root.contains("title") && root["title"].is_string()) document_.title = text(root, "title");
        if (const auto p = root.find("page"); p != root.end()) page(*p);
        // Without a font object defaultFont stays untouched; with one, a missing size means 9
        // points.
        if (const auto f = root.find("font"); f != root.end() && f->is_object()) {
            document_.defaultFont = QFont(text(*f, "family", QStringLiteral("DejaVu Sans")));
            document_.defaultFont.setPointSizeF(number(*f, "size", 9));
        }
        if (const auto b = root.find("pageHeader"); b != root.end()) band(document_.pageHeader(), *b, nullptr);
        if (const auto b = root.find("pageFooter"); b != root.end()) band(document_.pageFooter(), *b, nullptr);
        section(document_.body(), root, true);
    }

private:
    void page(const Json& p) {
        if (!p.is_object()) throw Error(QStringLiteral("Modelo de relatório inválido: \"page\""));
        PageSetup& s = document_.page;
        // Missing sizes keep the values already in the document. The orientation is assigned
        // either way, so leaving out "landscape" means portrait.
        s.width = number(p, "width", s.width);
        s.height = number(p, "height", s.height);
        s.orientation = flag(p, "landscape") ? Orientation::Landscape : Orientation::Portrait;
        if (const auto m = p.find("margins"); m != p.end()) {
            if (!m->is_array() || m->size() != 4) throw Error(QStringLiteral("Modelo de relatório inválido: \"margins\""));
            // The order is left, top, right, bottom: [10, 15, 10, 20] gives a top margin of 15 and
            // a bottom margin of 20. An entry that is not a number makes get throw, which
            // loadTemplate turns into an Error.
            s.leftMargin = (*m)[0].get<double>();
            s.topMargin = (*m)[1].get<double>();
            s.rightMargin = (*m)[2].get<double>();
            s.bottomMargin = (*m)[3].get<double>();
        }
    }

    // An empty name means no data source and gives null. A name that the resolver cannot supply,
    // or an empty resolver, is an error, so null never stands for a failed lookup. Nothing here
    // takes ownership of the pipeline.
    DataPipeline* pipeline(const QString& name) {
        if (name.isEmpty()) return nullptr;
        DataPipeline* p = resolve_ ? resolve_(name) : nullptr;
        if (!p) throw Error(QStringLiteral("O relatório usa a fonte de dados \"%1\", que o modelo não tem").arg(name));
        return p;
    }

    // `topLevel`: the body, whose "title" may be the document's name.
    void section(Section& s, const Json& j, bool topLevel) {
        s.pipeline = pipeline(text(j, "pipeline"));
        // Groups and variables first: bands refer to them.
        if (const auto g = j.find("groups"); g != j.end()) {
            if (!g->is_array()) throw Error(QStringLiteral("Modelo de relatório inválido: \"groups\""));
            for (const Json& gj : *g) {
                Group& group = s.addGroup(text(gj, "name"), text(gj, "field"));
                group.newPage = flag(gj, "newPage");
                group.keepTogether = flag(gj, "keepTogether");
                // The map points at the group inside the section, so groups must keep their
                // addresses until loading ends.
                groups_.insert(group.name, &group);
            }
        }
        if (const auto v = j.find("variables"); v != j.end()) {
            if (!v->is_array()) throw Error(QStringLiteral("Modelo de relatório inválido: \"variables\""));
            for (const Json& vj : *v) {
                // Only "count" selects counting; any other kind, or none, gives a sum.
                const QString kind = text(vj, "kind", QStringLiteral("sum"));
                Group* reset = nullptr;
                // Without a group, reset stays null. A named group must already be registered;
                // since the map spans sections, a variable in a subreport can name a group of an
                // enclosing section.
                if (const QString g = text(vj, "group"); !g.isEmpty()) {
                    reset = groups_.value(g);
                    if (!reset) throw Error(QStringLiteral("Modelo de relatório inválido: grupo \"%1\" não existe").arg(g));
                }
                Variable& var = s.addVariable(text(vj, "name"), kind == QLatin1String("count") ? Variable::Kind::Count : Variable::Kind::Sum,
                                              text(vj, "field"), reset);
                variables_.insert(var.name, &var);
            }
        }
        // Second pass over the groups: their bands may show variables, which are registered only
        // by now.
        if (const auto g = j.find("groups"); g != j.end()) {
            for (const Json& gj : *g) {
                Group* group = groups_.value(text(gj, "name"));
                if (const auto h = gj.find("header"); h != gj.end()) band(group->header, *h, &s);
                if (const auto f = gj.find("footer"); f != gj.end()) band(group->footer, *f, &s);
            }
        }
        // A string at top level was already taken as the document's name. In a subreport there is
        // no such meaning, so a string reaches band() and is refused for not being an object.
        if (const auto t = j.find("title"); t != j.end() && (!topLevel || t->is_object())) band(s.title, *t, &s);
        if (const auto b = j.find("columnHeader"); b != j.end()) band(s.columnHeader, *b, &s);
        if (const auto b = j.find("detail"); b != j.end()) band(s.detail, *b, &s);
        if (const auto b = j.find("summary"); b != j.end()) band(s.summary, *b, &s);
    }

    void band(Band& b, const Json& j, Section* owner) {
        if (!j.is_object()) throw Error(QStringLiteral("Modelo de relatório inválido: banda \"%1\"").arg(b.name));
        // A missing height keeps the band's own, whereas keepTogether is overwritten in either
        // case.
        b.height = number(j, "height", b.height);
        b.keepTogether = flag(j, "keepTogether");
        const auto els = j.find("elements");
        if (els == j.end()) return;
        if (!els->is_array()) throw Error(QStringLiteral("Modelo de relatório inválido: \"elements\""));
        for (const Json& e : *els) element(b, e, owner);
    }

    // The kind selects the call that creates the element in the band, and the settings shared by
    // the kinds are applied to it after the chain. An unknown kind throws, so el is set whenever
    // the chain is left.
    void element(Band& b, const Json& e, Section* owner) {
        if (!e.is_object()) throw Error(QStringLiteral("Modelo de relatório inválido: elemento"));
        const QString kind = text(e, "kind");
        const QString name = text(e, "name");
        // Missing coordinates count as 0.
        const QRectF r(number(e, "x"), number(e, "y"), number(e, "width"), number(e, "height"));
        Element* el = nullptr;
        if (kind == QLatin1String("label")) {
            el = &b.addLabel(name, r, text(e, "text"));
        } else if (kind == QLatin1String("field")) {
            el = &b.addField(name, r, text(e, "field"), text(e, "format"));
        } else if (kind == QLatin1String("memo")) {
            el = &b.addMemo(name, r, text(e, "text"));
            el->field = text(e, "field");
            el->wordWrap = true;
        } else if (kind == QLatin1String("image")) {
            el = &b.addImage(name, r);
            el->field = text(e, "field");
            // Picture data is base64 text. Without it the element is left with no embedded
            // picture; data that does not load stops the whole load.
            if (const QString data = text(e, "image"); !data.isEmpty() && !el->loadImage(QByteArray::fromBase64(data.toLatin1())))
                throw Error(QStringLiteral("Modelo de relatório inválido: a imagem \"%1\" não pôde ser lida").arg(name));
        } else if (kind == QLatin1String("line")) {
            el = &b.addLine(name, r);
        } else if (kind == QLatin1String("rectangle") || kind == QLatin1String("ellipse")) {
            el = &b.addShape(name, r, kind == QLatin1String("ellipse") ? ShapeKind::Ellipse : ShapeKind::Rectangle);
        } else if (kind == QLatin1String("system")) {
            static const QHash<QString, SystemKind> kinds{
                {QStringLiteral("page"), SystemKind::PageNumber},      {QStringLiteral("pages"), SystemKind::PageCount},
                {QStringLiteral("pageNofM"), SystemKind::PageNofM},    {QStringLiteral("date"), SystemKind::PrintDate},
                {QStringLiteral("time"), SystemKind::PrintTime},       {QStringLiteral("dateTime"), SystemKind::PrintDateTime}};
            const QString s = text(e, "system", QStringLiteral("page"));
            // Checked first because value() would return a default-constructed kind for an unknown
            // name instead of failing.
            if (!kinds.contains(s)) throw Error(QStringLiteral("Modelo de relatório inválido: campo de sistema \"%1\"").arg(s));
            el = &b.addSystemField(name, r, kinds.value(s), text(e, "format"));
            // Tests for the key, not its content, so an explicit empty text also replaces what
            // addSystemField set.
            if (e.contains("text")) el->text = text(e, "text");
        } else if (kind == QLatin1String("variable")) {
            const QString v = text(e, "variable");
            // value() yields null for a name that no section read so far has declared.
            Variable* var = variables_.value(v);
            if (!var) throw Error(QStringLiteral("Modelo de relatório inválido: variável \"%1\" não existe").arg(v));
            el = &b.addVariable(name, r, *var, text(e, "format"));
        } else if (kind == QLatin1String("subreport")) {
            el = &b.addSubReport(name, r);
            const auto s = e.find("section");
            if (s == e.end() || !s->is_object()) throw Error(QStringLiteral("Modelo de relatório inválido: sub-relatório \"%1\" sem seção").arg(name));
            // Recurses with the same maps, so the subreport also sees names registered by the
            // sections around it.
            section(el->subReport(), *s, false);
        } else {
            throw Error(QStringLiteral("Modelo de relatório inválido: elemento do tipo \"%1\"").arg(kind));
        }
        (void)owner;
        // The check for an empty name keeps the element's present pipeline from being overwritten
        // with null.
        if (const QString p = text(e, "pipeline"); !p.isEmpty()) el->pipeline = pipeline(p);
        const QString align = text(e, "align");
        // An unknown or missing alignment falls back to left.
        const int h = align == QLatin1String("right")    ? Qt::AlignRight
                      : align == QLatin1String("center") ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
        el->alignment = h | Qt::AlignTop;
        if (e.contains("size")) el->font.setPointSizeF(number(e, "size"));
        if (flag(e, "bold")) el->font.setBold(true);
        if (flag(e, "italic")) el->font.setItalic(true);
        // These flags only switch things on: a memo keeps the wrapping set above even with "wrap":
        // false.
        if (flag(e, "wrap")) el->wordWrap = true;
        if (flag(e, "stretch")) el->stretch = true;
    }

    Document& document_;
    const PipelineResolver& resolve_;
    // Lookups for one load; a repeated name replaces the earlier entry.
    QHash<QString, Group*> groups_;
    QHash<QString, Variable*> variables_;
};

}  // namespace

// The document is filled in place, so after an Error it can hold the parts read up to then.
void loadTemplate(Document& document, const QByteArray& json, const PipelineResolver& resolve) {
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested next.
    Json root = Json::parse(json.constData(), json.constData() + json.size(), nullptr, false);
    if (root.is_discarded()) throw Error(QStringLiteral("Modelo de relatório inválido: o texto não é JSON"));
    try {
        Loader(document, resolve).load(root);
    } catch (const Json::exception& e) {
        throw Error(QStringLiteral("Modelo de relatório inválido: %1").arg(QString::fromUtf8(e.what())));
    }
}

}  // namespace report
