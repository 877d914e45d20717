// KARVO_FRO.PKG_EQUIPAMENTO: the fleet's vehicles.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// UF_PLACA(placa): the state of the vehicle whose plate or trailer plate it
// is (plates compared without "-", blanks and dots, in upper case); NULL for
// a plate of no vehicle.
QVariant ufPlaca(CallContext& c) {
    const QString placa = c.arg(0).toString().toUpper().remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
    if (placa.isEmpty()) return {};
    const QVariant uf = c.session.scalar(
        QStringLiteral("SELECT MAX(UF_PLACA) FROM KARVO_FRO.EQUIPAMENTO "
                       "WHERE UPPER(REPLACE(REPLACE(REPLACE(PLACA, '-', ''), ' ', ''), '.', '')) = :P "
                       "OR UPPER(REPLACE(REPLACE(REPLACE(PLACA_CARRETA, '-', ''), ' ', ''), '.', '')) = :P"),
        {{QStringLiteral("P"), placa}});
    return uf.toString().isEmpty() ? QVariant() : uf;
}

}  // namespace

namespace packages::karvo_fro {

void registraPkgEquipamento() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FRO.PKG_EQUIPAMENTO.UF_PLACA"), true, 1, 1, {}, ufPlaca},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fro
}  // namespace hostdb
