#pragma once
// The bank-slip service's feed of one open title: every datum its slip
// carries, from the title, its collection species, client and company, the
// bank and its default account, the title's and the correspondent account,
// the wallet, the postal codes and cities, the client's instruction and the
// order and note linked to the title. Parameters :TITULO_RECEBER and, for
// the slip dialog, :OPCAO_VALOR and :DATA_BASE.

#include <QString>

namespace receivables::slips {

// The slip dialog's text; `complementar` the complementary slip's, which
// reads the face value as of today, keeps only species of type 'CO', leaves
// the bank code unpadded and has no homologation column.
QString sqlParametrosPlugBoleto(bool complementar);

}  // namespace receivables::slips
