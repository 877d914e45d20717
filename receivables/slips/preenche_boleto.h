#pragma once
// Filling the slip component from a title's row of the slip selection, the
// company, the agency and the parameters, bank by bank; then its
// instructions, the typeable line and what is stored with the slip.

#include "receivables/slips/instrucoes_boleto.h"

namespace receivables::slips {

struct BoletoPreenchido {
    QString LinhaDigitavel;
    QString LocalPagamento;  // the first 70 characters
    QStringList LinhasInstrucao;  // eight
    QString V_PostoAgencia, V_DadosAgenciaBoleto, V_ObservacaoBoleto;
    int ObservacaoValorAbatimento = 0;
    int ObservacaoDiasProtesto = 0;
};

// The guarantor, the beneficiary's address, legal name and registration and
// the contract fields, which no title may inherit from the one before.
void LimpaDadosTitulo(TgbTitulo& boleto);

// The portfolio printed on the slip: the bank's and invoicing mode's rules
// over the species' print portfolio, tried from the top.
QString CarteiraBoleto(const Registro& linha, const QString& metodoFaturamento);

// What the row lacks for a slip, naming its title and the field ("" when
// nothing): a bank without a layout, the beneficiary code its layout
// carries, the payer's CPF/CNPJ. Checked before an our-number is spent.
QString FaltaParaBoleto(const Registro& linha, const QString& metodoFaturamento);

// Fills `boleto` for the row; throws EBoleto when the slip cannot be made
// (nothing cut to fit), before any file is written.
BoletoPreenchido PreencheBoleto(hostdb::Session& s, TgbTitulo& boleto, const Registro& linha,
                                const ContextoBoleto& ctx);

// The digits of a guarantor's registration, at least 14 ("#00000000000000"),
// or fifteen zeros when the text has none.
QString formatarDocumentoAvalista(const QString& documento);

}  // namespace receivables::slips
