#include "receivables/slips_engine/cobrebemx.h"

#include "receivables/slips/gb_titulo.h"

#include <QDate>

namespace receivables::slips {

namespace {

QDateTime data(const QVariant& v) {
    const QDate d = QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QDateTime(d, QTime()) : QDateTime();
}

}  // namespace

QStringList TCobreBemXContaCorrente::ImprimeBoletosSemPreview() {
    QStringList impressos;
    for (const QVariantMap& d : DocumentosCobranca) {
        TgbTitulo b;
        b.Cedente.ContaBancaria.Banco.Codigo = CodigoBanco;
        const QString agencia = Propriedades.value(QStringLiteral("CodigoAgencia")).toString();
        b.Cedente.ContaBancaria.CodigoAgencia = agencia.section(QLatin1Char('-'), 0, 0);
        b.Cedente.ContaBancaria.DigitoAgencia = agencia.section(QLatin1Char('-'), 1);
        const QString conta = Propriedades.value(QStringLiteral("NumeroContaCorrente")).toString();
        b.Cedente.ContaBancaria.NumeroConta = conta.section(QLatin1Char('-'), 0, 0);
        b.Cedente.ContaBancaria.DigitoConta = conta.section(QLatin1Char('-'), 1);
        b.Cedente.CodigoCedente = Propriedades.value(QStringLiteral("CodigoCedente")).toString();
        b.Cedente.Nome = Propriedades.value(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Nome"))
                             .toString();
        b.NossoNumero = d.value(QStringLiteral("NossoNumero")).toString();
        b.NumeroDocumento = d.value(QStringLiteral("NumeroDocumento")).toString();
        b.Sacado.Nome = d.value(QStringLiteral("NomeSacado")).toString();
        const bool juridica = d.contains(QStringLiteral("CNPJSacado"));
        b.Sacado.TipoInscricao = juridica ? tiPessoaJuridica : tiPessoaFisica;
        b.Sacado.NumeroCPFCGC = d.value(juridica ? QStringLiteral("CNPJSacado") : QStringLiteral("CPFSacado")).toString();
        b.Sacado.Endereco.Rua = d.value(QStringLiteral("EnderecoSacado")).toString();
        b.Sacado.Endereco.Bairro = d.value(QStringLiteral("BairroSacado")).toString();
        b.Sacado.Endereco.Cidade = d.value(QStringLiteral("CidadeSacado")).toString();
        b.Sacado.Endereco.Estado = d.value(QStringLiteral("EstadoSacado")).toString();
        b.Sacado.Endereco.CEP = d.value(QStringLiteral("CepSacado")).toString();
        b.DataDocumento = data(d.value(QStringLiteral("DataDocumento")));
        b.DataVencimento = data(d.value(QStringLiteral("DataVencimento")));
        b.DataProcessamento = data(d.value(QStringLiteral("DataProcessamento")));
        b.ValorDocumento = d.value(QStringLiteral("ValorDocumento")).toDouble();
        b.ValorDesconto = d.value(QStringLiteral("ValorDesconto")).toDouble();
        const QString instrucoes = d.value(QStringLiteral("InstrucoesCaixa")).toString();
        if (!instrucoes.isEmpty()) b.Instrucoes << instrucoes;
        impressos << b.Imprimir();
    }
    return impressos;
}

}  // namespace receivables::slips
