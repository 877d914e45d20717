/*
 * Turns a TX2 batch into newline-joined XML notes through converterTX2NFe(), keeping that
 * conversion's instructions in instrucoes_ until the next call.
 */
#include "edoc/nfe_componente/componente_nfe.h"

#include "edoc/nfe_componente/conversor_tx2.h"

namespace edoc::nfe {

QString ComponenteNFeDfe::ConverterLoteParaXml(const QString& tx2, const QString& versao) {
    NotasConvertidas r = converterTX2NFe(tx2, versao);
    instrucoes_ = r.instrucoes;
    return r.notas.join(QLatin1Char('\n'));
}

}  // namespace edoc::nfe
