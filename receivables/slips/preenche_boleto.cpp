/*
 * Builds a bank slip in the TgbTitulo component from one title's row plus the company, agency and
 * parameter data in the context. PreencheBoleto first clears what an earlier title may have left,
 * then copies fields with per-bank exceptions, has the instructions made, and reads the typeable
 * line last, when its inputs are in place. FaltaParaBoleto is a separate check that only reads the
 * row and leaves the component alone. Both choose the portfolio through CarteiraBoleto, so the
 * check and the filling agree on it.
 */
#include "receivables/slips/preenche_boleto.h"

#include "framework/routines/text_sql.h"
#include "framework/routines/utilities.h"
#include "receivables/slips/leiautes_boleto.h"

#include <data/format.h>
#include <hostdb/clock.h>

namespace receivables::slips {

// These fields are written further on only under conditions: the guarantor by its flags, the
// contract parts for bank 453, the address and legal data for certain correspondents or banks.
// With the component reused, a title that meets none of the conditions would otherwise keep the
// previous title's values. A new conditional field of this kind needs clearing here too.
void LimpaDadosTitulo(TgbTitulo& b) {
    b.SacadoAvalista = TSacadoAvalista{};
    b.Cedente.EnderecoCedente.clear();
    b.Cedente.Endereco.Limpa();
    b.Cedente.RazaoSocial.clear();
    b.Cedente.NumeroCPFCGC.clear();
    b.Cedente.ContaBancaria.TipoContrato.clear();
    b.Cedente.ContaBancaria.NumeroContrato.clear();
    b.Cedente.ContaBancaria.DigitoContrato.clear();
}

QString formatarDocumentoAvalista(const QString& documento) {
    const QString d = SomenteNumeros(documento);
    // No digits at all gives fifteen zeros, whereas a text of zeros such as "000" goes on and ends
    // as fourteen.
    if (d.isEmpty()) return QStringLiteral("000000000000000");
    int i = 0;
    while (i < d.size() - 1 && d.at(i) == QLatin1Char('0')) ++i;
    // Leading zeros are dropped before padding to 14: "000123" becomes "00000000000123", and the
    // fifteen digits "012345678000195" become "12345678000195". The loop stops before the last
    // digit, so an all-zero text keeps one zero. More than 14 significant digits stay whole, as
    // padding does not cut.
    return d.mid(i).rightJustified(14, QLatin1Char('0'));
}

QString CarteiraBoleto(const Registro& l, const QString& modo) {
    const int banco = int(l.numero(QStringLiteral("CODIGO_BANCO")));
    const double registrada = l.numero(QStringLiteral("COBRANCA_REGISTRADA"));
    const double tipoCarteira = l.numero(QStringLiteral("TIPO_COBRANCA_CARTEIRA"));
    // A print portfolio on the species wins except for bank 741 and for bank 399 with portfolio
    // type 0. The rules for banks 453 and 422 lie below this block, so they apply only when
    // CARTEIRA_IMPRESSAO is null.
    if (!l.nulo(QStringLiteral("CARTEIRA_IMPRESSAO"))) {
        if (banco == 741) return QStringLiteral("19");
        if (banco == 399 && registrada == 1 && tipoCarteira == 0) return QStringLiteral("CSB");
        if (banco == 399 && registrada == 0 && tipoCarteira == 0) return QStringLiteral("CNR");
        return l.texto(QStringLiteral("CARTEIRA_IMPRESSAO"));
    }
    if (banco == 453) return QStringLiteral("CS-46");
    if (banco == 422 && modo == QLatin1String("METODO_H")) return QStringLiteral("02");
    // Without a print portfolio the type is not looked at, and any value of COBRANCA_REGISTRADA
    // other than 1 counts as unregistered.
    if (banco == 399) return registrada == 1 ? QStringLiteral("CSB") : QStringLiteral("CNR");
    if (banco == 741) return QStringLiteral("19");
    return l.texto(QStringLiteral("CARTEIRA"));
}

// Returns the first lack found, so a title with several needs several passes. The bank comes first
// because the question about the beneficiary code makes sense only for a bank with a layout.
QString FaltaParaBoleto(const Registro& l, const QString& modo) {
    const int numero = int(l.numero(QStringLiteral("CODIGO_BANCO")));
    // The same mapping as in PreencheBoleto: 107 and 741 are judged by the layout of 237. Were the
    // two to differ, a title could pass here and fail while being filled.
    const QString banco = (numero == 107 || numero == 741) ? QStringLiteral("237") : l.texto(QStringLiteral("CODIGO_BANCO"));
    const QString titulo = QStringLiteral("Título ") + l.texto(QStringLiteral("NUMERO_TITULO")).trimmed() + QStringLiteral(": ");
    if (!BancoComLeiaute(banco))
        return titulo + QStringLiteral("o banco %1 não tem leiaute de boleto!").arg(banco.trimmed());
    // Bank 707 keeps its beneficiary code in its own column, the one PreencheBoleto reads for it.
    // A code without a single digit counts as missing.
    const QString codigo = numero == 707 ? QStringLiteral("CODIGO_CEDENTE_DAYCOVAL") : QStringLiteral("CODIGO_CEDENTE");
    if (LeiauteUsaCodigoCedente(banco, CarteiraBoleto(l, modo)) && SomenteNumeros(l.texto(codigo)).isEmpty())
        return titulo + QStringLiteral("o Código do Beneficiário da conta do banco %1 não está cadastrado!").arg(banco.trimmed());
    // Comparing the number with zero catches an empty field, one without digits and one filled
    // with zeros, such as "00000000000000".
    if (SomenteNumeros(l.texto(QStringLiteral("CNPJ_CLIENTE"))).toLongLong() == 0)
        return titulo + QStringLiteral("o CPF/CNPJ do Pagador (cliente %1) não está cadastrado!")
                            .arg(l.texto(QStringLiteral("CODIGO_CLIENTE")).trimmed());
    return {};
}

BoletoPreenchido PreencheBoleto(hostdb::Session& s, TgbTitulo& b, const Registro& l, const ContextoBoleto& ctx) {
    LimpaDadosTitulo(b);
    BoletoPreenchido r;
    // The row's own bank number drives the rules below, while conta.Banco.Codigo holds the bank of
    // the layout. A title of bank 741 is thus laid out as 237 and still gets its own portfolio
    // "19".
    const int banco = int(l.numero(QStringLiteral("CODIGO_BANCO")));
    const QString& modo = ctx.Metodo_Faturamento;
    TCedente& ced = b.Cedente;
    TContaBancaria& conta = ced.ContaBancaria;

    // 1-2. Payment place, dates and the species' identifiers.
    if (!l.nulo(QStringLiteral("LOCAL_PAGAMENTO")))
        b.LocalPagamento = l.texto(QStringLiteral("LOCAL_PAGAMENTO"));
    else if (banco == 341)
        b.LocalPagamento = QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ");
    else
        b.LocalPagamento = l.texto(QStringLiteral("CIDADE"));
    ced.LinhaDigitavelRecibPagador = l.texto(QStringLiteral("LINHA_DIGITAVEL_RECIB_PAGADOR"));
    b.DataVencimento = l.dataHora(QStringLiteral("DATA_VENCIMENTO"));
    b.DataJuliana = l.texto(QStringLiteral("VENCIMENTO_JULIANO"));
    b.Parcela = l.texto(QStringLiteral("PARCELA"));
    b.TipoIdentificadorBoleto = int(l.numero(QStringLiteral("TIPO_IDENTIFICADOR_BOLETO")));
    b.CobrancaRegistrada = int(l.numero(QStringLiteral("COBRANCA_REGISTRADA")));

    // 3. The bank the slip is laid out with.
    conta.Banco.Codigo = (banco == 107 || banco == 741) ? QStringLiteral("237") : l.texto(QStringLiteral("CODIGO_BANCO"));

    // 4-6. Beneficiary.
    ced.Nome = l.texto(QStringLiteral("NOME_CEDENTE")).isEmpty() ? ctx.DadosCedente.texto(QStringLiteral("CEDENTE"))
                                                                  : l.texto(QStringLiteral("NOME_CEDENTE"));
    // Replaces whichever name was chosen above, even when NOME_BENEFICIARIO is empty.
    if (banco == 604) ced.Nome = l.texto(QStringLiteral("NOME_BENEFICIARIO"));
    if (l.numero(QStringLiteral("IMPRIME_ENDERECO_CEDENTE")) == 1)
        ced.EnderecoCedente = l.texto(QStringLiteral("ENDERECO_CEDENTE"));
    ced.IdentificacaoEmpresa = l.texto(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA"));
    ced.CodigoEmpresaBanco = l.texto(QStringLiteral("CODIGO_EMPRESA_BANCO"));

    // 7-8. Beneficiary code and agreement.
    auto codigo = [&](const QString& coluna, const QString& padrao) {
        // A null code stays empty instead of turning into a row of zeros. Otherwise the pattern
        // sets the minimum width: 12345 with nine zeros gives "000012345".
        return l.nulo(coluna) ? QString() : FormatFloat(padrao, l.numero(coluna));
    };
    const QString nove = QStringLiteral("000000000");
    if (banco == 707) {
        ced.CodigoCedente = codigo(QStringLiteral("CODIGO_CEDENTE_DAYCOVAL"), nove);
        ced.DigitoCodigoCedente = l.texto(QStringLiteral("DIGITO_CEDENTE_DAYCOVAL"));
        ced.CodigoConvenio = l.texto(QStringLiteral("OPERACAO_DAYCOVAL"));
    } else {
        // Bank 33 pads to seven digits when the stored code has at most seven characters: "12345"
        // becomes "0012345". A longer one takes the nine-digit pattern.
        const bool sete = banco == 33 && l.texto(QStringLiteral("CODIGO_CEDENTE")).size() <= 7;
        ced.CodigoCedente = codigo(QStringLiteral("CODIGO_CEDENTE"), sete ? QStringLiteral("0000000") : nove);
        ced.DigitoCodigoCedente = l.texto(QStringLiteral("DIGITO_CEDENTE"));
        ced.CodigoConvenio = banco == 224 ? l.texto(QStringLiteral("OPERACAO_DAYCOVAL"))
                                          : l.texto(QStringLiteral("CODIGO_EMPRESA_BANCO"));
    }
    // Measured on the row's text, because ced.CodigoCedente has already been padded to nine digits
    // and its length says nothing about the original.
    ced.Cedente7posicoes = banco == 104 && l.texto(QStringLiteral("CODIGO_CEDENTE")).size() == 7;

    // 9-10. Account and acceptance.
    conta.NumeroConta = l.texto(QStringLiteral("CONTA_CORRENTE_DEFAULT"));
    conta.DigitoConta = l.texto(QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT"));
    conta.TipoConta = l.texto(QStringLiteral("TIPO_CONTA"));
    conta.BancoCorrespondente = l.texto(QStringLiteral("BANCO_CORRESPONDENTE"));
    conta.UsoBanco = l.texto(QStringLiteral("USO_BANCO_COBRANCA"));
    conta.ImprimirDigitoBoleto = int(l.numero(QStringLiteral("IMPRIME_DIGITO_VERIFICADOR")));
    conta.CIP = l.texto(QStringLiteral("CIP"));
    conta.NossoNumeroRegraPadrao = int(l.numero(QStringLiteral("NOSSO_NUMERO_REGRA_PADRAO")));
    conta.BoletoResponsabilidade = l.nulo(QStringLiteral("BOLETO_RESPONSABILIDADE"))
                                       ? QStringLiteral("B")
                                       : l.texto(QStringLiteral("BOLETO_RESPONSABILIDADE"));
    b.AceiteDocumento = l.texto(QStringLiteral("ACEITE_COBRANCA")) == QLatin1String("S") ? adSim : adNao;

    // 11-14. Bank and correspondent rules.
    if (banco == 246 || banco == 643) ced.CodigoConvenio = l.texto(QStringLiteral("CODIGO_CONVENIO_PAGAMENTO"));
    if (banco == 453) {
        // The contract is cut from the company identification by position, counted from 0:
        // "00001234567890" gives type "12", number "3456789" and digit "0". A shorter text leaves
        // the later parts empty.
        const QString id = l.texto(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA"));
        conta.TipoContrato = id.mid(4, 2);
        conta.NumeroContrato = id.mid(6, 7);
        conta.DigitoContrato = id.mid(13, 1);
    }
    const Registro& dc = ctx.DadosCedente;
    if (conta.BancoCorrespondente.trimmed() == QLatin1String("320")) {
        ced.RazaoSocial = dc.texto(QStringLiteral("CEDENTE"));
        ced.NumeroCPFCGC = NumeroQuinzeDigitos(dc.texto(QStringLiteral("CGC")));
        ced.Endereco.Rua = dc.texto(QStringLiteral("ENDERECO"));
        ced.Endereco.CEP = dc.texto(QStringLiteral("CEP")).left(8);
        ced.Endereco.Bairro = dc.texto(QStringLiteral("BAIRRO"));
        ced.Endereco.Cidade = dc.texto(QStringLiteral("CIDADE"));
        ced.Endereco.Estado = dc.texto(QStringLiteral("UF")).left(2);
    }
    if (conta.Banco.Codigo == QLatin1String("399") && l.numero(QStringLiteral("COBRANCA_REGISTRADA")) == 0) {
        // Runs after the correspondent block, so when both apply this street replaces the
        // company's, while the district, city and state set there remain.
        ced.Endereco.Rua = l.texto(QStringLiteral("ENDERECO_CEDENTE"));
        ced.Endereco.Complemento = l.texto(QStringLiteral("COMPLEMENTO_CEDENTE"));
    }

    // 15. Agencies.
    const Registro& ag = ctx.AgenciaBoleto;
    conta.CodigoAgencia = ag.texto(QStringLiteral("CODIGO_AGENCIA_DEFAULT"));
    conta.DigitoAgencia = ag.texto(QStringLiteral("DIGITO_AGENCIA_DEFAULT"));
    conta.CodigoAgenciaCorrespondente = ag.texto(QStringLiteral("CODIGO_AGENCIA_CORRESPONDENTE"));
    conta.DigitoAgenciaCorrespondente = ag.texto(QStringLiteral("DIGITO_AGENCIA_CORRESPONDENTE"));
    conta.NumeroContaCorrespondente = ag.texto(QStringLiteral("NUMERO_CONTA_CORRESPONDENTE"));
    conta.DigitoContaCorrespondente = ag.texto(QStringLiteral("DIGITO_CONTA_CORRESPONDENTE"));
    conta.PostoAgencia = ag.texto(QStringLiteral("POSTO_AGENCIA"));
    r.V_PostoAgencia = conta.PostoAgencia;
    // Six values in fixed order; an empty one still leaves its bar, so each value keeps its
    // position in the joined text.
    r.V_DadosAgenciaBoleto = QStringList{ag.texto(QStringLiteral("CODIGO_AGENCIA_DEFAULT")),
                                         ag.texto(QStringLiteral("DIGITO_AGENCIA_DEFAULT")),
                                         ag.texto(QStringLiteral("CODIGO_AGENCIA_CORRESPONDENTE")),
                                         ag.texto(QStringLiteral("DIGITO_AGENCIA_CORRESPONDENTE")),
                                         ag.texto(QStringLiteral("NUMERO_CONTA_CORRESPONDENTE")),
                                         ag.texto(QStringLiteral("DIGITO_CONTA_CORRESPONDENTE"))}
                                 .join(QLatin1Char('|'));

    // 16. Document.
    b.DataDocumento = l.dataHora(QStringLiteral("DATA_EMISSAO"));
    b.NumeroDocumento = NomeArquivoValido(l.texto(QStringLiteral("NUMERO_TITULO")));
    b.DataProcessamento = hostdb::clock::now();
    b.NossoNumero = ctx.NumeroBoletoTitulo;

    // 17. Portfolio.
    b.Carteira = CarteiraBoleto(l, modo);

    // 18-20. Values.
    b.ValorDocumento = l.numero(QStringLiteral("VALOR"));
    if (ctx.OpcaoValor != 2) {
        // The same VALOR_DESCONTO column is an abatement in these three modes and a discount in
        // the others. Among the three, only METODO_E takes the date along with it.
        if (modo == QLatin1String("METODO_C") || modo == QLatin1String("METODO_H") || modo == QLatin1String("METODO_E")) {
            b.ValorAbatimento = l.numero(QStringLiteral("VALOR_DESCONTO"));
            if (modo == QLatin1String("METODO_E")) b.DataAbatimento = l.dataHora(QStringLiteral("DATA_DESCONTO"));
        } else {
            b.DataDesconto = l.dataHora(QStringLiteral("DATA_DESCONTO"));
            b.ValorDesconto = l.numero(QStringLiteral("VALOR_DESCONTO"));
        }
        // Under METODO_C the daily rate is a percentage of the face value, so ValorDocumento must
        // be set first: 1500.00 at 0.033 gives 0.495 a day. Otherwise MORA_DIARIA is already the
        // amount.
        b.ValorMoraJuros = ctx.Calculo_Mora == QLatin1String("METODO_C")
                               ? ArredondaDecimais(4, b.ValorDocumento * l.numero(QStringLiteral("MORA_DIARIA")) / 100)
                               : l.numero(QStringLiteral("MORA_DIARIA"));
    }

    // 21. Instructions and species.
    const Observacao o = MontaInstrucoes(s, b, l, ctx);
    // MontaInstrucoes receives the component with its values and portfolio already set. Its
    // outcome is needed twice more below: ObservacaoValorAbatimento set to 1 makes the printed
    // discount zero, and its text goes into the stored instruction lines.
    r.V_ObservacaoBoleto = o.V_ObservacaoBoleto;
    r.ObservacaoValorAbatimento = o.ObservacaoValorAbatimento;
    r.ObservacaoDiasProtesto = o.ObservacaoDiasProtesto;

    // 22. Payer.
    b.Sacado.Nome = l.texto(QStringLiteral("NOME_CLIENTE"));
    // Anything other than "F", an empty type included, is treated as a company, whose number goes
    // through NumeroQuinzeDigitos. A person's number is passed as stored.
    if (l.texto(QStringLiteral("TIPO_INSCRICAO")) != QLatin1String("F")) {
        b.Sacado.TipoInscricao = tiPessoaJuridica;
        b.Sacado.NumeroCPFCGC = NumeroQuinzeDigitos(l.texto(QStringLiteral("CNPJ_CLIENTE")));
    } else {
        b.Sacado.TipoInscricao = tiPessoaFisica;
        b.Sacado.NumeroCPFCGC = l.texto(QStringLiteral("CNPJ_CLIENTE"));
    }
    b.Sacado.Endereco.Rua = l.texto(QStringLiteral("ENDERECO"));
    b.Sacado.Endereco.CEP = l.texto(QStringLiteral("CEP"));
    b.Sacado.Endereco.Bairro = l.texto(QStringLiteral("BAIRRO"));
    b.Sacado.Endereco.Cidade = l.texto(QStringLiteral("CIDADE"));
    b.Sacado.Endereco.Estado = l.texto(QStringLiteral("UF"));

    // 23. Discount or abatement printed on the slip.
    b.ValorDescontoAbatimento =
        (ctx.Parametros.numero(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")) != 1 || o.ObservacaoValorAbatimento == 1)
            ? 0
            : l.numero(QStringLiteral("DESCONTO_ABATIMENTO"));

    // 24. Guarantor.
    if (!l.nulo(QStringLiteral("BANCO_CORRESPONDENTE")) || l.numero(QStringLiteral("IMPRIME_SACADOR_AVALISTA")) == 1) {
        // Reached when the account has a correspondent bank or the flag asks for a guarantor;
        // otherwise the blank one from LimpaDadosTitulo stands.
        b.SacadoAvalista.Nome = l.texto(QStringLiteral("SACADOR_AVALISTA"));
        b.SacadoAvalista.NumeroCPFCGC = formatarDocumentoAvalista(l.texto(QStringLiteral("SACADOR_AVALISTA_CNPJ")));
    }

    // 25. Delivery receipt.
    if (ctx.TemParametrosFinanceiro)
        b.ImprimeComprovanteEntrega =
            ctx.ParametrosFinanceiro.numero(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA")) == 1 ? aSim : aNao;

    // 26. The typeable line, and what is stored with the slip.
    r.LinhaDigitavel = b.CodigoBarra().LinhaDigitavel;
    // Only the stored copy is shortened to 70 characters; the component keeps the whole payment
    // place for printing.
    r.LocalPagamento = b.LocalPagamento.left(70);
    r.LinhasInstrucao = LinhasInstrucao(o.texto, b.Instrucoes);
    return r;
}

}  // namespace receivables::slips
