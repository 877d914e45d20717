// An e-document console that does nothing: tests derive from it and keep
// the calls they look at.
#pragma once

#include "edoc/gerenciador_edoc.h"

namespace fakes {

struct ConsoleEdocNulo : IImplementsEdoc {
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
    void gerenciarOrdemCompra(int) override {}
    TNFe gerenciarNFe(int) override { return {}; }
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    TQuery* selecionarNFe() override { return nullptr; }
    TQuery* selecionarCTe() override { return nullptr; }
};

}  // namespace fakes
