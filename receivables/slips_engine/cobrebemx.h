#pragma once
// The collection-account component of accounts flagged UTILIZA_COBREBEMX:
// the properties the engine sets on the account, its e-mail and printed-slip
// defaults and one collection document, kept by their names ("PadroesBoleto.
// PadroesBoletoImpresso.LayoutBoleto", ...). Printing lays the document out
// with the slip component in the account's layout and prints it at once,
// without preview; nothing is mailed from here.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <vector>

namespace report {
struct Layout;
}

namespace receivables::slips {

// Layout "PadraoReciboPersonalizado": the payer's receipt above the cut is
// the bank's HTML template, laid out as text; "CarnetReciboTopo" keeps the
// component's own receipt on top.
void ReciboPersonalizado(report::Layout& pagina, const QString& html);

class TCobreBemXContaCorrente {
public:
    QVariantMap Propriedades;  // of the account and its defaults
    std::vector<QVariantMap> DocumentosCobranca;  // each with its own properties
    QString CodigoBanco;  // the bank the slip is laid out for

    QVariant& operator[](const QString& nome) { return Propriedades[nome]; }
    QVariantMap& Add() { return DocumentosCobranca.emplace_back(); }
    // The widest our-number the component numbers itself (read only).
    QString MascaraNossoNumero() const { return QStringLiteral("99999999999999999"); }

    // Prints every document; returns the printed files. Throws when the slip
    // cannot be laid out or printed.
    QStringList ImprimeBoletosSemPreview();
};

}  // namespace receivables::slips
