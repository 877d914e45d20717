#pragma once
// The portrait DANFE of an authorised NF-e, laid out from its XML (the note
// and its protocol) and written as a PDF; the access key as a Code 128 bar
// code.

#include <QRectF>
#include <QString>

#include <stdexcept>
#include <vector>

namespace report {
struct Layout;
}

namespace edoc::nfe {

class ErroDanfe : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bars of a Code 128 symbol of `dados` fitted to `area` (mm), left to right.
std::vector<QRectF> barrasCode128(const QString& dados, const QRectF& area);

// Raises ErroDanfe when the text is no NF-e.
report::Layout layoutDanfe(const QString& xml);

// `modelo` names the layout the caller asked for; this one is portrait only.
void ExportarDanfe(const QString& numLote, const QString& xml, const QString& modelo, int formato,
                   const QString& arquivoPdf);

}  // namespace edoc::nfe
