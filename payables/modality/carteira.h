#pragma once
// What a title's modality rows may cover (the wallet) and which of its rows
// the banks or a payment hold. Reads only.

#include <QVariant>

namespace hostdb {
class Session;
}

namespace payables::modalidade {

// The title's net value today, counting no payment; 0 for a settled title.
double ValorLiquidoHoje(hostdb::Session& s, const QVariant& titulo);
// What was paid of the title without a modality row, less reversals.
double ValorPagoSemModalidade(hostdb::Session& s, const QVariant& titulo);
// The wallet: the net value today less the payments without a modality.
double ValorCarteira(hostdb::Session& s, const QVariant& titulo);
// The amounts of the title's rows that are not rejected by the bank, the row
// `exceto` left out (Null: none).
double ValorEmModalidades(hostdb::Session& s, const QVariant& titulo, const QVariant& exceto = {});
// A row a payment settles, or that an electronic-payment item not rejected
// sends: it may be neither changed nor deleted.
bool LinhaComprometida(hostdb::Session& s, const QVariant& idModalidade);

// Money compared in cents.
qint64 Centavos(double valor);

}  // namespace payables::modalidade
