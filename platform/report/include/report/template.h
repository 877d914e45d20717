#pragma once
// Report definitions kept as JSON text (in a database row, a file): the page,
// the default font, the body's pipeline, its bands, groups and variables, and
// sub-reports with sections of their own. Pipelines are named in the
// template and found through the caller's resolver.
//
//   {"title": "...", "page": {"width": 210, "height": 297, "landscape": false,
//                             "margins": [left, top, right, bottom]},
//    "font": {"family": "DejaVu Sans", "size": 9},
//    "pipeline": "NAME",
//    "pageHeader": BAND, "pageFooter": BAND,
//    "title": BAND, "columnHeader": BAND, "detail": BAND, "summary": BAND,
//    "groups": [{"name", "field", "newPage", "keepTogether", "header": BAND, "footer": BAND}],
//    "variables": [{"name", "kind": "sum"|"count", "field", "group"}]}
//   BAND    = {"height": mm, "keepTogether": bool, "elements": [ELEMENT]}
//   ELEMENT = {"kind": "label"|"field"|"memo"|"image"|"line"|"rectangle"|"ellipse"|"system"|"variable"|"subreport",
//              "name", "x", "y", "width", "height" (mm), "text", "field", "pipeline", "format",
//              "align": "left"|"right"|"center", "bold", "italic", "size", "wrap", "stretch",
//              "system": "page"|"pages"|"pageNofM"|"date"|"time"|"dateTime",
//              "variable": NAME, "section": SECTION,
//              "image": base64 PNG or JPEG (an image not bound to a field)}
//   SECTION = {"pipeline", "title", "columnHeader", "detail", "summary", "groups", "variables"}
// ("title" at the top level is the document's name when it is a text, its
// title band when it is an object.)

#include "report/document.h"

#include <QByteArray>

#include <functional>

namespace report {

// The pipeline a template names; null when there is none of that name.
using PipelineResolver = std::function<DataPipeline*(const QString& name)>;

// Builds the template's definition into `document` (a new one). Throws Error
// for text that is not such a template, a pipeline the resolver does not
// know, or a variable or group named but not defined.
void loadTemplate(Document& document, const QByteArray& json, const PipelineResolver& resolve);

}  // namespace report
