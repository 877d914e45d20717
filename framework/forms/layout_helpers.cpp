/*
 * Makes named labels, and passes a table of three-language captions to a translator one entry at a
 * time.
 */
#include "framework/forms/layout_helpers.h"

namespace fw {

TLabel* label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new TLabel(parent, QString::fromUtf8(caption));
    l->setObjectName(name);
    return l;
}

void captions(TsiLang* lang, std::initializer_list<Legenda> legendas) {
    for (const Legenda& l : legendas) caption(lang, l.name, l.text);
}

}  // namespace fw
