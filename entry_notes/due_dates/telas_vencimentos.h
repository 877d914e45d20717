#pragma once
// The due-date and promissory-note dialogs of the note editor as karvo-screen opens them.

#include <functional>

class QWidget;
class TF_NotaEntradaDetalhe;

namespace entry_notes {
void registraTelasVencimentos();
// The note editor shown without a modal loop on the note `numero` of company
// 1 (a service or an automatic one); `acao` opens its dialog; both are freed.
void editorNaNota(QWidget* app, int numero, bool automatica, const std::function<void(TF_NotaEntradaDetalhe&)>& acao);
}
