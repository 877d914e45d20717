/*
 * Turns a slip row and its context into the data of the two slip components. PreencheBoletoLaser
 * fills a TgbTitulo in one call. The CobreBemX route takes two: ConfiguraContaCobreBemX sets up
 * the account and print defaults, then PreencheDocumentoCobreBemX puts the single document into
 * it. Both routes fetch the bank's observation through ObservacaoBanco and resolve its markers
 * with SubstituiMarcadores, and both read the our-number from the context, so it must have been
 * obtained beforehand.
 */
#include "receivables/slips_print/boleto_laser.h"

#include "receivables/slips/instrucoes_boleto.h"
#include "receivables/slips/preenche_boleto.h"
#include "receivables/slips_print/sql_impressao_boleto.h"

#include "framework/routines/utilities.h"

#include <data/format.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <QSettings>

#include <cmath>

namespace receivables::slips_print {

using namespace receivables::slips;

namespace {

// Literals with accents are UTF-8 and have to be decoded as such; those built with QStringLiteral
// in this code path mostly carry plain ASCII.
QString c(const char* t) { return QString::fromUtf8(t); }

// Money goes into the component as currency: four decimals.
double moeda(double v) { return ArredondaDecimais(4, v); }

// An exact comparison, sensitive to case and blanks, which is why the species and the
// correspondent bank are trimmed first. It suits ASCII constants only.
bool eh(const QString& a, const char* b) { return a == QLatin1String(b); }

}  // namespace

// No value means that the bank has no observation for this account. Callers depend on the
// distinction: PreencheBoletoLaser adds default instructions in some invoicing modes only when
// nothing came back.
std::optional<QString> ObservacaoBanco(hostdb::Session& s, const QVariant& banco, double sequencialConta) {
    const QVariant v = s.scalar(QString::fromUtf8(kSqlObservacaoBanco),
                                {{QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), sequencialConta},
                                 {QStringLiteral("BANCO"), banco}});
    if (data::isNullValue(v)) return std::nullopt;
    return data::variantToString(v);
}

// Each step works on the text left by the one before, so one observation may mix all the markers.
// The note, order and client markers are resolved through the session by title, the amounts from
// the slip row itself.
QString SubstituiMarcadores(hostdb::Session& s, const QString& texto, const Registro& l) {
    const QVariant titulo = l[QStringLiteral("SEQUENCIAL_TITULO_RECEBER")];
    QString t = substituirNumeroNota(s, texto, titulo);
    t = substituirNumeroPedido(s, t, titulo);
    t = substituirCodigoClienteAgente(s, t, titulo);
    // Required by the call as an output; its value is not used here.
    int usado = 0;
    t = substituirValorAbatimento(t, 1, l.numero(QStringLiteral("DESCONTO_ABATIMENTO")), 0, usado);
    try {
        // If the fine cannot be read or formatted, the marker stays in the text and the slip is
        // still produced.
        t.replace(QLatin1String("<valor_multa>"), data::floatToStr(l.numero(QStringLiteral("VALOR_MULTA"))));
    } catch (...) {
    }
    return t;
}

// Fills every part from one row, so the order matters where a later rule overrides an earlier one,
// as with the document species and the beneficiary's street. The payment place is the row's own if
// it has one, then the fixed sentence for bank 341, then the city.
void PreencheBoletoLaser(hostdb::Session& s, TgbTitulo& b, const Registro& l, const ContextoLaser& ctx) {
    // Clears what the previous title left, because many fields below are set only under a
    // condition and would otherwise carry over to the next slip.
    LimpaDadosTitulo(b);
    // The rules below test this number, the row's own bank code. It stays 107 or 741 even where
    // the component is given 237 as the layout bank.
    const int banco = int(l.numero(QStringLiteral("CODIGO_BANCO")));
    const QString& metodo = ctx.Metodo_Faturamento;
    TCedente& ced = b.Cedente;
    TContaBancaria& conta = ced.ContaBancaria;
    const Registro& dc = ctx.DadosCedente;

    // Payment place, dates, instalment and the species' identifiers.
    if (!l.nulo(QStringLiteral("LOCAL_PAGAMENTO")))
        b.LocalPagamento = l.texto(QStringLiteral("LOCAL_PAGAMENTO"));
    else if (banco == 341)
        b.LocalPagamento = c("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ");
    else
        b.LocalPagamento = l.texto(QStringLiteral("CIDADE"));
    b.DataVencimento = l.dataHora(QStringLiteral("DATA_VENCIMENTO"));
    b.DataJuliana = l.texto(QStringLiteral("VENCIMENTO_JULIANO"));
    b.Parcela = l.texto(QStringLiteral("PARCELA"));
    b.TipoIdentificadorBoleto = int(l.numero(QStringLiteral("TIPO_IDENTIFICADOR_BOLETO")));
    b.CobrancaRegistrada = int(l.numero(QStringLiteral("COBRANCA_REGISTRADA")));

    // The bank the slip is laid out with, the beneficiary and the account.
    conta.Banco.Codigo = (banco == 107 || banco == 741) ? QStringLiteral("237") : l.texto(QStringLiteral("CODIGO_BANCO"));
    // A beneficiary name on the slip row wins over the company's own name.
    ced.Nome = l.texto(QStringLiteral("NOME_CEDENTE")).isEmpty() ? dc.texto(QStringLiteral("CEDENTE"))
                                                                  : l.texto(QStringLiteral("NOME_CEDENTE"));
    if (l.numero(QStringLiteral("IMPRIME_ENDERECO_CEDENTE")) == 1)
        ced.EnderecoCedente = l.texto(QStringLiteral("ENDERECO_CEDENTE"));
    // A missing code must stay empty, since formatting it would print nine zeros. A code of 1234
    // becomes "000001234".
    ced.CodigoCedente = l.nulo(QStringLiteral("CODIGO_CEDENTE"))
                            ? QString()
                            : FormatFloat(QStringLiteral("000000000"), l.numero(QStringLiteral("CODIGO_CEDENTE")));
    ced.DigitoCodigoCedente = l.texto(QStringLiteral("DIGITO_CEDENTE"));
    ced.IdentificacaoEmpresa = l.texto(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA"));
    ced.CodigoConvenio = l.texto(QStringLiteral("CODIGO_EMPRESA_BANCO"));
    conta.NumeroConta = l.texto(QStringLiteral("CONTA_CORRENTE_DEFAULT"));
    conta.DigitoConta = l.texto(QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT"));
    conta.TipoConta = l.texto(QStringLiteral("TIPO_CONTA"));
    conta.BancoCorrespondente = l.texto(QStringLiteral("BANCO_CORRESPONDENTE"));
    conta.UsoBanco = l.texto(QStringLiteral("USO_BANCO_COBRANCA"));
    conta.ImprimirDigitoBoleto = int(l.numero(QStringLiteral("IMPRIME_DIGITO_VERIFICADOR")));
    conta.CIP = l.texto(QStringLiteral("CIP"));
    // Only an exact "S" means accepted; empty or any other text gives adNao.
    b.AceiteDocumento = eh(l.texto(QStringLiteral("ACEITE_COBRANCA")), "S") ? adSim : adNao;
    // For this bank the contract is cut out of the company identification by position. From
    // "12345678901234" the type is "56", the number "7890123" and the digit "4"; a shorter text
    // leaves the later parts short or empty.
    if (banco == 453) {
        const QString id = l.texto(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA"));
        conta.TipoContrato = id.mid(4, 2);
        conta.NumeroContrato = id.mid(6, 7);
        conta.DigitoContrato = id.mid(13, 1);
    }
    // Kept because correspondent 320 changes several things: the beneficiary's full details here,
    // and further down the bank whose observation is read, the blank line before it and the
    // default instructions.
    const bool b320 = conta.BancoCorrespondente.trimmed() == QLatin1String("320");
    if (b320) {
        ced.RazaoSocial = dc.texto(QStringLiteral("CEDENTE"));
        ced.NumeroCPFCGC = NumeroQuinzeDigitos(dc.texto(QStringLiteral("CGC")));
        ced.Endereco.Rua = dc.texto(QStringLiteral("ENDERECO"));
        ced.Endereco.CEP = dc.texto(QStringLiteral("CEP")).left(8);
        ced.Endereco.Bairro = dc.texto(QStringLiteral("BAIRRO"));
        ced.Endereco.Cidade = dc.texto(QStringLiteral("CIDADE"));
        ced.Endereco.Estado = dc.texto(QStringLiteral("UF")).left(2);
    }
    // Comes after the block for 320 on purpose of effect: when both apply, the street set here
    // replaces the company's, while district, city and state remain.
    if (eh(conta.Banco.Codigo, "399") && l.numero(QStringLiteral("COBRANCA_REGISTRADA")) == 0) {
        ced.Endereco.Rua = l.texto(QStringLiteral("ENDERECO_CEDENTE"));
        ced.Endereco.Complemento = l.texto(QStringLiteral("COMPLEMENTO_CEDENTE"));
    }
    // Agency data and the correspondent account come from the context's own record, not from the
    // slip row.
    const Registro& ag = ctx.AgenciaBoleto;
    conta.CodigoAgencia = ag.texto(QStringLiteral("CODIGO_AGENCIA_DEFAULT"));
    conta.DigitoAgencia = ag.texto(QStringLiteral("DIGITO_AGENCIA_DEFAULT"));
    conta.CodigoAgenciaCorrespondente = ag.texto(QStringLiteral("CODIGO_AGENCIA_CORRESPONDENTE"));
    conta.DigitoAgenciaCorrespondente = ag.texto(QStringLiteral("DIGITO_AGENCIA_CORRESPONDENTE"));
    conta.NumeroContaCorrespondente = ag.texto(QStringLiteral("NUMERO_CONTA_CORRESPONDENTE"));
    conta.DigitoContaCorrespondente = ag.texto(QStringLiteral("DIGITO_CONTA_CORRESPONDENTE"));

    // Document.
    b.DataDocumento = l.dataHora(QStringLiteral("DATA_EMISSAO"));
    b.NumeroDocumento = l.texto(QStringLiteral("NUMERO_TITULO"));
    b.DataProcessamento = hostdb::clock::now();
    // Passed on as it stands. An empty or zero number is not refused here, unlike in
    // PreencheDocumentoCobreBemX, so the caller has to make sure of it.
    b.NossoNumero = ctx.NumeroBoletoTitulo;

    // Portfolio: the first rule that applies.
    b.Carteira = CarteiraBoleto(l, metodo);

    // Values.
    const double valor = l.numero(QStringLiteral("VALOR"));
    b.ValorDocumento = moeda(valor);
    // In these modes the row's discount is printed as an abatement, and only METODO_E gives it a
    // date. In the other modes the same amount and date go into the discount fields.
    if (eh(metodo, "METODO_C") || eh(metodo, "METODO_H") || eh(metodo, "METODO_E")) {
        b.ValorAbatimento = moeda(l.numero(QStringLiteral("VALOR_DESCONTO")));
        if (eh(metodo, "METODO_E")) b.DataAbatimento = l.dataHora(QStringLiteral("DATA_DESCONTO"));
    } else {
        b.DataDesconto = l.dataHora(QStringLiteral("DATA_DESCONTO"));
        b.ValorDesconto = moeda(l.numero(QStringLiteral("VALOR_DESCONTO")));
    }
    // With METODO_C the row holds a daily percentage, turned into money here: 1000.00 at 0.033
    // gives 0.33 a day. Otherwise MORA_DIARIA is already an amount.
    b.ValorMoraJuros = eh(ctx.Calculo_Mora, "METODO_C") ? moeda(valor * l.numero(QStringLiteral("MORA_DIARIA")) / 100)
                                                        : moeda(l.numero(QStringLiteral("MORA_DIARIA")));

    // Instructions: the observation, the species, the invoicing mode's lines.
    b.Instrucoes.clear();
    bool temObservacao = false;
    // With correspondent 320 the observation is that bank's, not the one of the bank on the row;
    // the account is the same in both cases.
    const std::optional<QString> obs = ObservacaoBanco(s, b320 ? QVariant(320) : QVariant(banco), ctx.sequencial_conta);
    if (obs) {
        if (!b320) b.Instrucoes << QStringLiteral("  ");
        b.Instrucoes << SubstituiMarcadores(s, *obs, l);
        // Remembered because the METODO_E texts below stand in for a missing observation and must
        // not be added to an existing one.
        temObservacao = true;
    }
    // Any other species leaves what LimpaDadosTitulo set. Some of the modes below then replace the
    // species with edFatura, so this choice has to come first.
    const QString especie = l.texto(QStringLiteral("ESPECIE_BOLETO")).trimmed();
    if (eh(especie, "DM"))
        b.EspecieDocumento = edDuplicataMercantil;
    else if (eh(especie, "DMI"))
        b.EspecieDocumento = edDuplicataMercantialIndicacao;
    const QString multa = data::floatToStr(l.numero(QStringLiteral("MULTA")));
    // Applies with or without an observation. The limit is exclusive: a title of exactly 300.00
    // gets the 20 days, one of 300.01 the 5 days.
    if (eh(metodo, "METODO_B") && l.numero(QStringLiteral("EMPRESA_LOCAL")) == 1) {
        b.Instrucoes << QStringLiteral("  ")
                     << (valor > 300 ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                                     : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"))
                     << QStringLiteral("  ") << QStringLiteral("C.N.P.J./CEDENTE - ") + dc.texto(QStringLiteral("CGC"))
                     << QStringLiteral("  ");
        // Two blank lines are added when no observation was printed above.
        if (!temObservacao) b.Instrucoes << QStringLiteral("  ") << QStringLiteral("  ");
        // Prints the client's code and the outgoing note, for example "(57) (NF: 1234)".
        b.Instrucoes << QStringLiteral("(") + l.texto(QStringLiteral("CODIGO_CLIENTE_REPRESENTANTE")) +
                            QStringLiteral(") (NF: ") + data::floatToStr(l.numero(QStringLiteral("NOTA_SAIDA"))) +
                            QStringLiteral(")");
    } else if (eh(metodo, "METODO_E") && !temObservacao && banco == 453) {
        b.EspecieDocumento = edFatura;
        b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa + QStringLiteral("%")
                     << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
    } else if (eh(metodo, "METODO_E") && !temObservacao && !b320) {
        b.EspecieDocumento = edFatura;
        b.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + multa + QStringLiteral("%")
                     << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento")
                     << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
    } else if (eh(metodo, "METODO_H") && banco == 107) {
        b.EspecieDocumento = edFatura;
        b.Instrucoes << c("Após o vencimento cobrar R$") +
                            FormatFloat(QStringLiteral(",0.00"), valor * l.numero(QStringLiteral("MULTA"))) +
                            c(" diários, referentes a mora.")
                     << c("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }

    // Payer, abatement, guarantor, delivery receipt.
    b.Sacado.Nome = l.texto(QStringLiteral("NOME_CLIENTE"));
    b.Sacado.NumeroCPFCGC = NumeroQuinzeDigitos(l.texto(QStringLiteral("CNPJ_CLIENTE")));
    // Only "F" marks a natural person; an empty type is treated as a company.
    b.Sacado.TipoInscricao = eh(l.texto(QStringLiteral("TIPO_INSCRICAO")), "F") ? tiPessoaFisica : tiPessoaJuridica;
    b.Sacado.Endereco.Rua = l.texto(QStringLiteral("ENDERECO"));
    b.Sacado.Endereco.CEP = l.texto(QStringLiteral("CEP")).left(8);
    b.Sacado.Endereco.Bairro = l.texto(QStringLiteral("BAIRRO"));
    b.Sacado.Endereco.Cidade = l.texto(QStringLiteral("CIDADE"));
    b.Sacado.Endereco.Estado = l.texto(QStringLiteral("UF")).left(2);
    // The abatement appears only if the company's sales parameter allows it;
    // PreencheDocumentoCobreBemX follows the same switch.
    b.DescontoAbatimento = ctx.Parametros.numero(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")) == 1
                               ? moeda(l.numero(QStringLiteral("DESCONTO_ABATIMENTO")))
                               : 0;
    // The guarantor is filled for every slip with a correspondent bank, even if the row's own
    // setting does not ask for it. Otherwise both fields keep their cleared state.
    if (!l.nulo(QStringLiteral("BANCO_CORRESPONDENTE")) || l.numero(QStringLiteral("IMPRIME_SACADOR_AVALISTA")) == 1) {
        b.SacadoAvalista.Nome = l.texto(QStringLiteral("SACADOR_AVALISTA"));
        b.SacadoAvalista.NumeroCPFCGC = NumeroQuinzeDigitos(l.texto(QStringLiteral("CNPJ")));
    }
    // Without a financial parameter row the setting stays as LimpaDadosTitulo left it instead of
    // being forced to aNao.
    if (ctx.TemParametrosFinanceiro)
        b.ImprimeComprovanteEntrega =
            ctx.ParametrosFinanceiro.numero(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA")) == 1 ? aSim : aNao;
}

// An empty result tells PreencheDocumentoCobreBemX to use the standard layout, so a bank needs a
// stored HTML only to depart from it.
QString HTMLBoletoCobreBemX(hostdb::Session& s, const QVariant& banco) {
    const QVariant v = s.scalar(QStringLiteral("SELECT /*PRG# 4493*/ B.HTML_BOLETO_COBREBEMX FROM KARVO_FIN.BANCO B\n"
                                               " WHERE B.CODIGO_BANCO = :BANCO AND B.HTML_BOLETO_COBREBEMX IS NOT NULL"),
                                {{QStringLiteral("BANCO"), banco}});
    return data::isNullValue(v) ? QString() : data::variantToString(v);
}

// Refuses before touching the component when the image folder is not configured. Returns the full
// path of the logo file that it also sets in the component; it does not check that the file
// exists.
QString ConfiguraContaCobreBemX(TCobreBemXContaCorrente& cb, const Registro& l, const ContextoLaser& ctx,
                                const QString& arquivoConfiguracao) {
    const Registro& pf = ctx.ParametrosFinanceiro;
    if (!ctx.TemParametrosFinanceiro || pf.nulo(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX")))
        throw RecusaBoleto(c("É necessário informar o caminho das imagens nos Parâmetros Financeiro! "));
    const Registro& ag = ctx.AgenciaBoleto;
    cb.CodigoBanco = l.texto(QStringLiteral("CODIGO_BANCO"));
    QString agencia = ag.texto(QStringLiteral("CODIGO_AGENCIA_DEFAULT"));
    // The hyphen is added only with a digit: agency 1234 with digit 5 gives "1234-5", without one
    // just "1234".
    if (!ag.texto(QStringLiteral("DIGITO_AGENCIA_DEFAULT")).trimmed().isEmpty())
        agencia += QLatin1Char('-') + ag.texto(QStringLiteral("DIGITO_AGENCIA_DEFAULT"));
    cb[QStringLiteral("CodigoAgencia")] = agencia;
    cb[QStringLiteral("NumeroContaCorrente")] = l.texto(QStringLiteral("CONTA_CORRENTE_DEFAULT")) + QLatin1Char('-') +
                                                l.texto(QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT"));
    cb[QStringLiteral("CodigoCedente")] = l.texto(QStringLiteral("CODIGO_CEDENTE_FORMATADO")).trimmed();
    // The same range is set for every account. The title's real number is put on the document
    // later, by PreencheDocumentoCobreBemX.
    cb[QStringLiteral("InicioNossoNumero")] = QStringLiteral("1");
    cb[QStringLiteral("FimNossoNumero")] = QStringLiteral("4");
    cb[QStringLiteral("ProximoNossoNumero")] = QStringLiteral("2");
    // Mail defaults from the installation's settings; nothing is mailed from here.
    QSettings cfg(arquivoConfiguracao, QSettings::IniFormat);
    const QString e = QStringLiteral("PadroesBoleto.PadroesBoletoEmail.");
    cb[e + QStringLiteral("SMTP.Servidor")] = QStringLiteral("localhost");
    cb[e + QStringLiteral("SMTP.Porta")] = 25;
    cb[e + QStringLiteral("SMTP.Usuario")] = cfg.value(QStringLiteral("cobrebemx/smtp_usuario"));
    cb[e + QStringLiteral("SMTP.Senha")] = cfg.value(QStringLiteral("cobrebemx/smtp_senha"));
    cb[e + QStringLiteral("URLImagensCodigoBarras")] = cfg.value(QStringLiteral("cobrebemx/url_imagens_codigo_barras"));
    cb[e + QStringLiteral("URLLogotipo")] = cfg.value(QStringLiteral("cobrebemx/url_logotipo"));
    cb[e + QStringLiteral("PadroesEmail.Assunto")] = c("Boleto de Cobrança");
    cb[e + QStringLiteral("PadroesEmail.EmailFrom.Endereco")] = l[QStringLiteral("EMAIL_FINANCEIRO")];
    cb[e + QStringLiteral("PadroesEmail.EmailFrom.Nome")] = l[QStringLiteral("NOME_EMPRESA")];
    cb[e + QStringLiteral("PadroesEmail.FormaEnvio")] = 0;
    QString pasta = pf.texto(QStringLiteral("CAMINHO_IMAGENS_COBREBEMX"));
    // The file name is appended directly, so the folder must end in a backslash: "C:\img" becomes
    // "C:\img\BannerCBX.gif", and a folder that already ends in one gets no second.
    if (!pasta.endsWith(QLatin1Char('\\'))) pasta += QLatin1Char('\\');
    const QString i = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
    cb[i + QStringLiteral("CaminhoImagensCodigoBarras")] = pasta;
    cb[i + QStringLiteral("ArquivoLogotipo")] = pasta + QStringLiteral("BannerCBX.gif");
    cb[i + QStringLiteral("MargemSuperior")] = 3;
    return pasta + QStringLiteral("BannerCBX.gif");
}

// Expects an account set up by ConfiguraContaCobreBemX. The our-number is checked last, so when
// this throws the component already holds a filled document that the caller must not print.
void PreencheDocumentoCobreBemX(hostdb::Session& s, TCobreBemXContaCorrente& cb, const Registro& l,
                                const ContextoLaser& ctx) {
    // Leaves exactly one document after the call, even if the same component serves several titles
    // in turn.
    cb.DocumentosCobranca.clear();
    const QString i = QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.");
    const QString html = HTMLBoletoCobreBemX(s, l[QStringLiteral("CODIGO_BANCO")]);
    // The layout is set in both branches, so a custom one chosen for the previous title does not
    // stick. The old HTML itself is not cleared, only no longer selected.
    if (!html.isEmpty()) {
        cb[i + QStringLiteral("LayoutBoleto")] = QStringLiteral("PadraoReciboPersonalizado");
        cb[i + QStringLiteral("HTMLReciboPersonalizado")] = html;
    } else {
        cb[i + QStringLiteral("LayoutBoleto")] = QStringLiteral("CarnetReciboTopo");
    }
    // Must stay a reference: the entries written below have to land in the document held by the
    // component, not in a copy.
    QVariantMap& d = cb.Add();
    d[QStringLiteral("NumeroDocumento")] = l.texto(QStringLiteral("NUMERO_DOCUMENTO"));
    d[QStringLiteral("NomeSacado")] = l.texto(QStringLiteral("NOME_CLIENTE"));
    // The name of the entry depends on the payer type, so a document has either CPFSacado or
    // CNPJSacado, never both.
    d[eh(l.texto(QStringLiteral("TIPO_INSCRICAO")), "F") ? QStringLiteral("CPFSacado") : QStringLiteral("CNPJSacado")] =
        l.texto(QStringLiteral("CNPJ_CLIENTE"));
    d[QStringLiteral("EnderecoSacado")] = l.texto(QStringLiteral("ENDERECO"));
    d[QStringLiteral("BairroSacado")] = l.texto(QStringLiteral("BAIRRO"));
    d[QStringLiteral("CidadeSacado")] = l.texto(QStringLiteral("CIDADE"));
    d[QStringLiteral("EstadoSacado")] = l.texto(QStringLiteral("UF"));
    d[QStringLiteral("CepSacado")] = l.texto(QStringLiteral("CEP"));
    const QString hoje = hostdb::clock::today().toString(QStringLiteral("dd/MM/yyyy"));
    d[QStringLiteral("DataDocumento")] = hoje;
    // A row without a due date leaves the entry out altogether rather than passing an empty text.
    if (!l.nulo(QStringLiteral("DATA_VENCIMENTO")))
        d[QStringLiteral("DataVencimento")] = l.dataHora(QStringLiteral("DATA_VENCIMENTO")).toString(QStringLiteral("dd/MM/yyyy"));
    d[QStringLiteral("DataProcessamento")] = hoje;
    d[QStringLiteral("ValorDocumento")] = moeda(l.numero(QStringLiteral("VALOR")));
    // Here the component receives the row's figure unchanged, and the entry's name says whether it
    // is a percentage or an amount; PreencheBoletoLaser computes the amount itself.
    d[eh(ctx.Calculo_Mora, "METODO_C") ? QStringLiteral("PercentualJurosDiaAtraso") : QStringLiteral("ValorJurosDiaAtraso")] =
        l.numero(QStringLiteral("MORA_DIARIA"));
    // The fine has its own switch, and its percentage case is METODO_A, not METODO_C as for the
    // daily interest.
    d[eh(ctx.Calculo_Multa, "METODO_A") ? QStringLiteral("PercentualMultaAtraso") : QStringLiteral("valorMultaAtraso")] =
        l.numero(QStringLiteral("MULTA"));
    d[QStringLiteral("ValorDesconto")] = ctx.Parametros.numero(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO")) == 1
                                             ? moeda(l.numero(QStringLiteral("DESCONTO_ABATIMENTO")))
                                             : 0.0;
    d[QStringLiteral("ValorOutrosAcrescimos")] = 0;
    d[QStringLiteral("Demonstrativo")] = QString();
    // Any correspondent bank decides which observation is read, whereas PreencheBoletoLaser does
    // this for 320 alone.
    const QVariant bancoObs = l.nulo(QStringLiteral("BANCO_CORRESPONDENTE")) ? l[QStringLiteral("CODIGO_BANCO")]
                                                                               : l[QStringLiteral("BANCO_CORRESPONDENTE")];
    const std::optional<QString> obs = ObservacaoBanco(s, bancoObs, ctx.sequencial_conta);
    d[QStringLiteral("InstrucoesCaixa")] = obs ? SubstituiMarcadores(s, *obs, l) : QString();
    // The list has one entry with the payer's name and an empty address, in line with the mail
    // flag switched off below.
    d[QStringLiteral("EnderecosEmailSacado")] =
        QVariantList{QVariantMap{{QStringLiteral("Nome"), d[QStringLiteral("NomeSacado")]}, {QStringLiteral("Endereco"), QString()}}};
    // Filling the document triggers none of these three actions.
    d[QStringLiteral("ControleProcessamentoDocumento.Imprime")] = 0;
    d[QStringLiteral("ControleProcessamentoDocumento.EnviaEmail")] = 0;
    d[QStringLiteral("ControleProcessamentoDocumento.GravaRemessa")] = 0;
    const QString nn = ctx.NumeroBoletoTitulo;
    d[QStringLiteral("NossoNumero")] = nn;
    // A number no longer than the mask asks for its check digit to be calculated. With a mask of
    // 10 characters, numbers of 1 to 10 set the flag, and one of 11 is passed without it.
    if (!nn.isEmpty() && nn.size() < cb.MascaraNossoNumero().size() + 1) d[QStringLiteral("CalculaDacNossoNumero")] = true;
    if (nn.isEmpty()) throw RecusaBoleto(c("Nosso Número em branco ou Inválido (") + nn + QLatin1Char(')'));
    bool numero = false;
    const double valorNN = nn.toDouble(&numero);
    // Text such as "12A" raises a different exception type from an empty or zero number, so a
    // caller that handles only RecusaBoleto will not catch it.
    if (!numero) throw std::invalid_argument("'" + nn.toStdString() + "' is not a valid our-number");
    // Catches numbers made only of zeros, such as "000", which pass the test for empty text.
    if (valorNN == 0) throw RecusaBoleto(c("Nosso Número em branco ou Inválido (") + nn + QLatin1Char(')'));
}

}  // namespace receivables::slips_print
