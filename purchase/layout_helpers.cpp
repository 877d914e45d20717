/*
 * Builds labels with UTF-8 captions and object names, and passes a list of captions to fw::caption
 * one by one.
 */
#include "purchase/layout_helpers.h"

namespace purchase {

TLabel* label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new TLabel(parent, QString::fromUtf8(caption));
    l->setObjectName(name);
    return l;
}

void captions(TsiLang* lang, std::initializer_list<Legenda> legendas) {
    for (const Legenda& l : legendas) fw::caption(lang, l.name, l.text);
}

}  // namespace purchase
