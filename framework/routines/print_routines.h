#pragma once
// Print routines that configuration names (the bank's slip routine, the note,
// certificate and waybill prints): registered by name in this plug-in and
// called with the address of the caller's form variable.

#include <QString>

#include <functional>
#include <stdexcept>

// Raised when a configured print routine cannot be found; callers catch
// exactly this type and show their own failure message.
class ErroCarregandoDll : public std::runtime_error {
public:
    ErroCarregandoDll();  // "erro tratado"
};

// The routine receives the address of the caller's form variable (a pointer
// to its TF_... pointer), which it may fill with the form it creates.
using TRotinaImpressao = std::function<void(void* variavelForm)>;

void RegistraRotinaImpressao(const QString& nome, TRotinaImpressao rotina);
// Looks the routine up and calls it; an empty or unknown name raises
// ErroCarregandoDll.
void ExecutaRotinaImpressao(const QString& nome, void* variavelForm);

// Registers print routines at start-up: `static RegistroImpressao r{{"nome", fn}};`.
struct RegistroImpressao {
    RegistroImpressao(std::initializer_list<std::pair<const char*, TRotinaImpressao>> rotinas);
};
