#include "edoc/nfe/component/componente_nfe.h"

#include "edoc/nfe/component/conversor_tx2.h"

namespace edoc::nfe {

QString ComponenteNFeDfe::ConverterLoteParaXml(const QString& tx2, const QString& versao) {
    try {
        NotasConvertidas r = converterTX2NFe(tx2, versao);
        instrucoes_ = r.instrucoes;
        return r.notas.join(QLatin1Char('\n'));
    } catch (const ErroConversao& e) {
        throw RecusaComponente(QStringLiteral("Erro no componente NFe: ") + QString::fromUtf8(e.what()));
    }
}

QString ComponenteNFeDfe::EnviarNF(const QString& lote, const QString& xml) {
    try {
        return spd_.EnviarNF(lote, xml);
    } catch (const dfe::EsquemaError& e) {
        throw RecusaComponente(QStringLiteral("Erro no componente NFe: ") + QString::fromUtf8(e.what()));
    }
}

}  // namespace edoc::nfe
