#pragma once
// The payable-title list and editor on one demo title, as karvo-screen opens
// the payable screens.

#include <QString>

#include <functional>

class QWidget;
class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe;

namespace payables {

// The list shown without a modal loop with every state, on the title
// `numero`; `abre` opens the screen. The list (and its editor) is freed at the
// end. Throws when the demo lists no such title.
void naListaDoTitulo(QWidget* app, const QString& numero, const std::function<void(TF_Titulo_Pagar&)>& abre);

// The title's editor shown on it in edit state; `acao` opens the dialog.
// Nothing typed is kept.
void editorNoTitulo(QWidget* app, const QString& numero, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao);

}  // namespace payables
