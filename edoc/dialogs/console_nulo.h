// An e-document console that does nothing: the dialogs' stand-ins for a
// console (karvo-screen, tests) derive from it and answer what they need.
#pragma once

#include "edoc/shared/gerenciador_edoc.h"

namespace edoc {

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

}  // namespace edoc
