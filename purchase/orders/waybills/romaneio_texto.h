#pragma once
// The weighing-waybill text layouts composed onto text pages: the default
// layout with its sub-layouts (layout_pesagem_carcaca "LAYOUT_A" to
// "LAYOUT_D"), layout K (the default without destination and sequence) and
// layout L (column headings, arrobas and the lot's prices). Each reads the
// lot header and weighings of the datasets, opened by the caller on the
// lot, and sets primeira_cabeca (and ultima_cabeca when it is 0).

#include <QVariant>

namespace textprint {
class TextPages;
}

namespace purchase::waybills {

class DadosRomaneio;

void ImprimeRomaneioPadrao(DadosRomaneio& dados, textprint::TextPages& RDprint1);
void ImprimeRomaneioLayoutK(DadosRomaneio& dados, textprint::TextPages& RDprint1);
void ImprimeRomaneioLayoutL(DadosRomaneio& dados, textprint::TextPages& RDprint1);

// The default waybill of a lot given by its id alone, as the text file of
// the settlement e-mail writes it (its own queries, whole counts).
void ImprimeRomaneioPadraoArquivo(textprint::TextPages& RDprint1, const QVariant& codigoEmpresa, const QVariant& idLote);
// Layout G on an 80-column frame; `arquivo` gives the text file's whole counts.
void ImprimeRomaneioLayoutG(textprint::TextPages& RDprint1, const QVariant& idLote, bool arquivo = false);
// Layouts I and J on a 90-column frame at 12 cpi.
void ImprimeRomaneioLayoutIJ(textprint::TextPages& RDprint1, const QVariant& idLote, bool layoutI);

}  // namespace purchase::waybills
