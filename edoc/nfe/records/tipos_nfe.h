#pragma once
// The queries of each note kind, behind DadosNFe.

#include "edoc/nfe/records/linha_nfe.h"

#include <hostdb/hostdb.h>

namespace nfe {

struct ConsultasTipo {
    QList<LinhaNFe> (*cabecalhos)(hostdb::Session&);
    QList<LinhaNFe> (*itens)(hostdb::Session&, const LinhaNFe&);
    QList<LinhaNFe> (*referenciadas)(hostdb::Session&, const LinhaNFe&);  // may be null
    QString (*extras)(hostdb::Session&, const LinhaNFe&);  // may be null
};

namespace fe {
extern const ConsultasTipo consultas;
}
namespace es {
extern const ConsultasTipo consultas;
}
namespace ec {
extern const ConsultasTipo consultas;
}
namespace ds {
extern const ConsultasTipo consultas;
}
namespace f {
extern const ConsultasTipo consultas;
}
namespace a {
extern const ConsultasTipo consultas;
}
namespace de {
extern const ConsultasTipo consultas;
}

// Instalments of kinds F and A.
QList<LinhaNFe> titulosSaida(hostdb::Session& s, const LinhaNFe& h, const QString& numero);

}  // namespace nfe
