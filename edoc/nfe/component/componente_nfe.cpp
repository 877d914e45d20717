/*
 * Converts a TX2 batch and sends a lot, carrying one flag from the conversion to the send and
 * turning conversion and schema errors into RecusaComponente.
 */
#include "edoc/nfe/component/componente_nfe.h"

#include "edoc/nfe/component/conversor_tx2.h"

#include <utility>

namespace edoc::nfe {

QString ComponenteNFeDfe::ConverterLoteParaXml(const QString& tx2, const QString& versao) {
    try {
        // Cleared first, so a conversion that throws leaves no flag from an earlier one.
        ignorarModo_ = false;
        NotasConvertidas r = converterTX2NFe(tx2, versao);
        instrucoes_ = r.instrucoes;
        for (const QString& i : instrucoes_)
            if (i.compare(QLatin1String("ignorarmodo=true"), Qt::CaseInsensitive) == 0) ignorarModo_ = true;
        return r.notas.join(QLatin1Char('\n'));
    } catch (const ErroConversao& e) {
        throw RecusaComponente(QStringLiteral("Erro no componente NFe: ") + QString::fromUtf8(e.what()));
    }
}

QString ComponenteNFeDfe::EnviarNF(const QString& lote, const QString& xml) {
    // Read and reset in one step, so the flag covers one send even when that send throws.
    const bool ignorar = std::exchange(ignorarModo_, false);
    try {
        return spd_.EnviarNF(lote, xml, ignorar);
    } catch (const dfe::EsquemaError& e) {
        throw RecusaComponente(QStringLiteral("Erro no componente NFe: ") + QString::fromUtf8(e.what()));
    }
}

}  // namespace edoc::nfe
