#pragma once
// The global look-up dialogs made at library start-up, and the filter
// dialogs handed to the list bases.

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

namespace fw {
// Fills the filter entries of frameworkDialogs() (done when this unit is linked in).
void registraDialogosPesquisa();
}  // namespace fw
