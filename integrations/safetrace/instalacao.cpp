/*
 * Registers a client whose override forwards each traceability request to the free export
 * function; instala() has to run before the consoles' client can reach that export.
 */
#include "integrations/safetrace/instalacao.h"

#include "integrations/clientes/clientes_integracao.h"
#include "integrations/safetrace/envia_safe_trace.h"

#include <cmath>
#include <memory>

namespace integracao::safetrace {

namespace {

class ClienteSafeTrace final : public ClienteRastreabilidade {
public:
    void EnviaRastreabilidadeSafeTrace(hostdb::Session& s, bool gera, double romaneio, int empresa) override {
        // The waybill key arrives as a double and is rounded, so 1233.9999999 gives 1234 where a
        // cast would give 1233. The qualified name is needed: unqualified, the method would find
        // itself.
        safetrace::EnviaRastreabilidadeSafeTrace(s, gera, std::llround(romaneio), empresa);
    }
};

}  // namespace

void instala() { registraClienteRastreabilidade(std::make_unique<ClienteSafeTrace>()); }

}  // namespace integracao::safetrace
