/*
 * Gives the shipment steps their console callbacks, with a fallback for each one missing: log
 * lines are dropped, the processing write goes through NotasNFe, and error texts pass unchanged.
 */
#include "shipments/after_send/integracoes_romaneio.h"

#include "edoc/nfe/component/notas_nfe.h"

#include <hostdb/hostdb.h>

namespace edoc::romaneio {

// The session is held by reference and must outlive this object.
IntegracoesRomaneio::IntegracoesRomaneio(hostdb::Session& s, ConsoleRomaneio console) : s_(s), c_(std::move(console)) {}

void IntegracoesRomaneio::log(const QString& texto, Cor cor) const {
    if (c_.log) c_.log(texto, cor);
}

void IntegracoesRomaneio::processamento(double id) {
    if (c_.setarNFeProcessamento)
        c_.setarNFeProcessamento(id);
    else
        edoc::nfe::NotasNFe(s_).setarNFeProcessamento(id);
}

QString IntegracoesRomaneio::traduz(const QString& texto) const { return c_.traduzir ? c_.traduzir(texto) : texto; }

}  // namespace edoc::romaneio
