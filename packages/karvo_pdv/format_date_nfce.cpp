// KARVO_PDV.FORMAT_DATE_NFCE: a date and time as the authority's layouts write it.
#include "packages/karvo_pdv/valores_nfce.h"

#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// FORMAT_DATE_NFCE(data): "yyyy-mm-ddThh24:mi:ss" and the time zone's offset
// (karvo_pdv::FORMAT_DATE_NFCE).
QVariant formatData(CallContext& ctx) { return karvo_pdv::FORMAT_DATE_NFCE(ctx.arg(0)); }

}  // namespace

namespace packages::karvo_pdv {

void registraFormatDateNfce() {
    registra(__FILE__, Routine{QStringLiteral("KARVO_PDV.FORMAT_DATE_NFCE"), true, 1, 1, {}, formatData});
}

}  // namespace packages::karvo_pdv
}  // namespace hostdb
