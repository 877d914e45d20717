#pragma once
// Small helpers of the report layouts built in code: the reports' typeface
// and a caption label.

#include <report/document.h>

#include <QFont>
#include <QRectF>
#include <QString>

namespace fw {

// The reports' typeface at a size in points.
inline QFont fonte(double pontos, bool negrito = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// A label in the document's font; `negrito` makes it bold.
inline report::Element& rotulo(report::Band& b, const QString& nome, const QRectF& r, const QString& texto,
                               bool negrito = false) {
    report::Element& e = b.addLabel(nome, r, texto);
    if (negrito) e.font.setBold(true);
    return e;
}

}  // namespace fw
