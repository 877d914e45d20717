#pragma once
// The data a note prints with on its category's layout, as the consoles open
// it and the layout designer offers it: the note's header (with the layout of
// its category) and its items, each by `id_nota_fiscal`, and an IVA
// withholding receipt by `ID_RELACIONAMENTO_RETENCAO_IVA`.

namespace edoc {

const char* sqlNotaFiscalLayout();
const char* sqlItemNotaLayout();
const char* sqlComprovanteRetencaoIva();

}  // namespace edoc
