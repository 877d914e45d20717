#include "framework/routines/print_routines.h"

#include <map>

namespace {

std::map<QString, TRotinaImpressao>& rotinas() {
    static std::map<QString, TRotinaImpressao> r;
    return r;
}

}  // namespace

ErroCarregandoDll::ErroCarregandoDll() : std::runtime_error("erro tratado") {}

void RegistraRotinaImpressao(const QString& nome, TRotinaImpressao rotina) { rotinas()[nome] = std::move(rotina); }

void ExecutaRotinaImpressao(const QString& nome, void* variavelForm) {
    if (nome.isEmpty()) throw ErroCarregandoDll();
    auto it = rotinas().find(nome);
    if (it == rotinas().end() || !it->second) throw ErroCarregandoDll();
    it->second(variavelForm);
}

RegistroImpressao::RegistroImpressao(std::initializer_list<std::pair<const char*, TRotinaImpressao>> lista) {
    for (const auto& [nome, rotina] : lista) RegistraRotinaImpressao(QString::fromUtf8(nome), rotina);
}
