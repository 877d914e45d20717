#include "framework/forms/form_state.h"

namespace {
QString formAtual;
bool formCriado = false;
}  // namespace

QString NomeFormAtual() { return formAtual; }
void RegistraFormAtual(const QString& nome) { formAtual = nome; }
void LimpaFormAtual() { formAtual.clear(); }

bool FormCriado() { return formCriado; }
void MarcaFormCriado() { formCriado = true; }
