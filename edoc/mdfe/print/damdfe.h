#pragma once
// The DAMDFE of an MDF-e, laid out from its XML (the MDF-e, or its mdfeProc
// with the protocol): issuer, key with its Code 128 bars, protocol, the
// modal's vehicle and drivers, the totals and the documents carried, and on
// request the states of the route. Exported as a PDF.

#include <QString>

#include <stdexcept>

namespace report {
struct Layout;
}

namespace edoc::mdfe {

class ErroDamdfe : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises ErroDamdfe when the text is no MDF-e (an empty text included).
report::Layout layoutDamdfe(const QString& xml, bool ufsPercurso = false);
void exportarDAMDFEParaPDF(const QString& xml, const QString& arquivoPdf, bool ufsPercurso = false);

}  // namespace edoc::mdfe
