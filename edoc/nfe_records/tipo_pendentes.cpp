/*
 * Gives the ec and ds kinds query sets that yield no notes and no items, with both remaining
 * entries null.
 */
#include "edoc/nfe_records/tipos_nfe.h"

namespace nfe {
namespace {
QList<LinhaNFe> nenhum(hostdb::Session&) { return {}; }
QList<LinhaNFe> nenhumItem(hostdb::Session&, const LinhaNFe&) { return {}; }
}  // namespace
namespace ec {
const ConsultasTipo consultas{nenhum, nenhumItem, nullptr, nullptr};
}
namespace ds {
const ConsultasTipo consultas{nenhum, nenhumItem, nullptr, nullptr};
}
}  // namespace nfe
