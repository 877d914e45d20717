#pragma once
// The NF-e component of the component console over karvo_dfe: the batch TX2
// converted through the layout table, every infNFe signed, the lot sent and
// its receipt read; the authorised notes left as key + "-nfe.xml".

#include "edoc/nfe/component/transmissao_nfe.h"

#include <dfe/componentes.h>

namespace edoc::nfe {

class ComponenteNFeDfe : public ComponenteNFe {
public:
    explicit ComponenteNFeDfe(dfe::TspdNFe& spdNFe) : spd_(spdNFe) {}

    QString ConverterLoteParaXml(const QString& tx2, const QString& versao) override;
    QString AssinarNota(const QString& xml) override { return spd_.AssinarNota(xml); }
    // A lot outside its schema is refused (RecusaComponente) before it is sent.
    // A lot converted with "ignorarmodo=true" goes as a normal one whatever
    // the component's mode (the note of an EPEC sent for its authorisation).
    QString EnviarNF(const QString& lote, const QString& xml) override;
    QString ConsultarRecibo(const QString& recibo) override { return spd_.ConsultarRecibo(recibo); }
    QString ConsultarNF(const QString& chave) override { return spd_.ConsultarNF(chave); }
    QString DiretorioXmlDestinatario() const override { return spd_.DiretorioXmlDestinatario; }

    // The instructions of the last conversion (printer, e-mail lines, ignorarmodo).
    const QStringList& instrucoes() const { return instrucoes_; }

private:
    dfe::TspdNFe& spd_;
    QStringList instrucoes_;
    bool ignorarModo_ = false;  // of the last conversion, for the send that follows it
};

}  // namespace edoc::nfe
