#pragma once
// The weighing-waybill text layouts composed onto text pages: the default
// layout with its sub-layouts (layout_pesagem_carcaca "LAYOUT_A" to
// "LAYOUT_D"), layout K (the default without destination and sequence) and
// layout L (column headings, arrobas and the lot's prices). Each reads the
// lot header and weighings of the datasets, opened by the caller on the
// lot, and sets primeira_cabeca (and ultima_cabeca when it is 0).

namespace textprint {
class TextPages;
}

namespace purchase::waybills {

class DadosRomaneio;

void ImprimeRomaneioPadrao(DadosRomaneio& dados, textprint::TextPages& RDprint1);
void ImprimeRomaneioLayoutK(DadosRomaneio& dados, textprint::TextPages& RDprint1);
void ImprimeRomaneioLayoutL(DadosRomaneio& dados, textprint::TextPages& RDprint1);

}  // namespace purchase::waybills
