#pragma once
// The portrait DANFE of an authorised NF-e, laid out from its XML (the note
// and its protocol) and written as a PDF; the access key as a Code 128 bar
// code.

#include <QString>

#include <stdexcept>

namespace report {
struct Layout;
}

namespace edoc::nfe {

class ErroDanfe : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises ErroDanfe when the text is no NF-e.
report::Layout layoutDanfe(const QString& xml);

// `modelo` names the layout the caller asked for; this one is portrait only.
void ExportarDanfe(const QString& numLote, const QString& xml, const QString& modelo, int formato,
                   const QString& arquivoPdf);

}  // namespace edoc::nfe
