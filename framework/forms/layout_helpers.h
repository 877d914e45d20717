#pragma once
// Small pieces the screens' layouts share: named labels and the captions of a
// form's translator given as a table.

#include "framework/forms/base_layout.h"

#include <ui/controls.h>

#include <initializer_list>

class TsiLang;

namespace fw {

// A label named `name` with its caption.
TLabel* label(QWidget* parent, const char* name, const char* caption);

struct Legenda {
    const char* name;  // a component, or the form's own name for its caption
    Caption3 text;
};
// Captions of components in the three languages.
void captions(TsiLang* lang, std::initializer_list<Legenda> legendas);

}  // namespace fw
