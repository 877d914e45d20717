#include "edoc/nfe_records/tipos_nfe.h"

namespace nfe {
namespace {
QList<LinhaNFe> nenhum(hostdb::Session&) { return {}; }
QList<LinhaNFe> nenhumItem(hostdb::Session&, const LinhaNFe&) { return {}; }
}  // namespace
namespace ec { const ConsultasTipo consultas{nenhum, nenhumItem, nullptr, nullptr}; }
namespace ds { const ConsultasTipo consultas{nenhum, nenhumItem, nullptr, nullptr}; }
namespace f { const ConsultasTipo consultas{nenhum, nenhumItem, nullptr, nullptr}; }
namespace a { const ConsultasTipo consultas{nenhum, nenhumItem, nullptr, nullptr}; }
namespace de { const ConsultasTipo consultas{nenhum, nenhumItem, nullptr, nullptr}; }
QList<LinhaNFe> titulosSaida(hostdb::Session&, const LinhaNFe&, const QString&) { return {}; }
}  // namespace nfe
