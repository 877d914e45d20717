/*
 * Holds the pointers to the global search dialogs, which start null, and enters the filter dialogs
 * in the table from frameworkDialogs(), so callers reach them through plain functions without
 * knowing their classes. The entry is made during static initialisation, by the constant at the
 * end, before main runs.
 */
#include "framework/search/dialogos_globais.h"

#include "framework/search/filtro_global.h"
#include "framework/search/filtro_global2.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"
#include "framework/search/pesquisa_global5.h"
#include "framework/search/pesquisa_global5_report.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace fw {

void registraDialogosPesquisa() {
    FrameworkDialogs& d = frameworkDialogs();
    // The cast is unchecked: the form passed in must be one made by the Create function below.
    auto dialogo = [](TForm* f) { return static_cast<TF_FiltroGlobal2*>(f); };
    d.FiltroGlobal2.Create = [](TForm* owner) -> TForm* { return TForm::Create<TF_FiltroGlobal2>(owner); };
    d.FiltroGlobal2.Q_Criterio = [dialogo](TForm* f) { return dialogo(f)->Q_Criterio; };
    d.FiltroGlobal2.Filtro = [dialogo](TForm* f, TQuery*& alvo) { dialogo(f)->Filtro(alvo); };
    d.FiltroGlobal2.OK = [dialogo](TForm* f) { return dialogo(f)->OK; };
    d.FiltroGlobal = executaFiltroGlobal;
}

namespace {
// The list bases find the filters as soon as this unit is linked in.
const bool registrado = (registraDialogosPesquisa(), true);
}  // namespace

}  // namespace fw
