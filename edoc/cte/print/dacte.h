#pragma once
// The DACTE of a CT-e, laid out from its XML (the CT-e and its protocol):
// issuer, key with its Code 128 bars, the route, parties, service components,
// taxes, cargo and the transported documents. Exported as a PDF or printed.

#include <QString>

#include <stdexcept>

namespace report {
struct Layout;
}

namespace edoc::impressao {

class ErroDacte : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises ErroDacte when the text is no CT-e.
report::Layout layoutDacte(const QString& xml);

void ExportarDACTEParaPDF(const QString& xml, const QString& arquivoPdf);
// Through the shell's print to `impressora`, the default printer when empty.
void ImprimirDACTE(const QString& xml, const QString& impressora);

}  // namespace edoc::impressao
