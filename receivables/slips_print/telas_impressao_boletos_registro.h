#pragma once
// The slip-printing screens karvo-screen opens.

class QWidget;
class QVariant;

namespace receivables::slips_print {
void registraTelas();
// Opens "Detalhe Nota Faturada" modally on one manual note (the caller made
// the manual-invoice list first) or on a shipment, and frees it.
void AbreImpressaoNotaAvulsa(QWidget* dono, const QVariant& sequencialNotaSaida, double empresa);
void AbreImpressaoRomaneio(QWidget* dono, const QVariant& romaneio, double empresa);
}  // namespace receivables::slips_print
