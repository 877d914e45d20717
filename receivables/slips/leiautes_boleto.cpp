/*
 * Computes the bar code and the typeable line of a Brazilian bank slip. MontaLeiaute picks the
 * bank's builder from tabela; the builder pads its fields with campo, works out the bank's own
 * check digit and returns the 25-digit free field with the printed our-number. MontaCodigoBarras
 * sets that free field behind bank, due-date factor and value and inserts the general digit, and
 * MontaLinhaDigitavel rearranges the finished 44 digits, so the three steps run in that order. A
 * field too long for its place is refused with EBoleto and not shortened, since a lost digit would
 * make the code name another title or account.
 */
#include "receivables/slips/leiautes_boleto.h"

#include "framework/routines/utilities.h"

#include <data/format.h>

#include <cmath>
#include <functional>
#include <map>

namespace receivables::slips {

// toStdString encodes as UTF-8, so what() must be decoded as UTF-8 to keep the accents.
EBoleto::EBoleto(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}

namespace {

// Accepts ASCII digits only, which lets the check-digit loops rely on digitValue. Empty text
// passes, so campo turns it into "0" beforehand.
bool soDigitos(const QString& t) {
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A numeric field of the layout: leading zeros may go, nothing else is cut.
QString campo(const QString& nome, const QString& valor, int largura) {
    // With width 4, "000123" becomes "0123", "7" becomes "0007", empty text becomes "0000" and
    // "12345" throws.
    QString v = valor.trimmed();
    if (v.isEmpty()) v = QStringLiteral("0");
    if (!soDigitos(v))
        throw EBoleto(QStringLiteral("Boleto: o campo %1 (\"%2\") não é numérico!").arg(nome, valor.trimmed()));
    int i = 0;
    while (v.size() - i > largura && v.at(i) == QLatin1Char('0')) ++i;
    v = v.mid(i);
    if (v.size() > largura)
        throw EBoleto(QStringLiteral("Boleto: o campo %1 (\"%2\") tem mais de %3 dígitos!")
                          .arg(nome, valor.trimmed())
                          .arg(largura));
    return v.rightJustified(largura, QLatin1Char('0'));
}

QString nossoNumero(const DadosLeiaute& d, int largura) {
    // Checked here because campo would turn an empty our-number into zeros and the slip would come
    // out with a number nobody assigned. cedente does the same for the beneficiary's code.
    if (d.nossoNumero.trimmed().isEmpty()) throw EBoleto(QStringLiteral("Boleto: o campo Nosso Número está vazio!"));
    return campo(QStringLiteral("Nosso Número"), d.nossoNumero, largura);
}
QString agencia(const DadosLeiaute& d, int largura) { return campo(QStringLiteral("Agência"), d.agencia, largura); }
QString conta(const DadosLeiaute& d, int largura) { return campo(QStringLiteral("Conta"), d.conta, largura); }
QString carteira(const DadosLeiaute& d, int largura) { return campo(QStringLiteral("Carteira"), d.carteira, largura); }
QString cedente(const DadosLeiaute& d, int largura) {
    if (d.codigoCedente.trimmed().isEmpty())
        throw EBoleto(QStringLiteral("Boleto: o campo Código do Beneficiário está vazio!"));
    return campo(QStringLiteral("Código do Beneficiário"), d.codigoCedente, largura);
}

QString digito(int d) { return QString::number(d); }

// 11 less the remainder; 10 and 11 give 0.
int dvModulo11(const QString& s, int pesoMaximo = 9) {
    // Remainder 4 gives 7, while remainders 0 and 1 give 11 and 10 and so end as 0.
    const int d = 11 - RestoModulo11(s, pesoMaximo);
    return d > 9 ? 0 : d;
}

// Keeps at least one character, so "000" gives "0". bb relies on it to tell the agreement's real
// length: "0001234567" counts as 7 digits.
QString significativos(const QString& t) {
    QString v = t.trimmed();
    int i = 0;
    while (i < v.size() - 1 && v.at(i) == QLatin1Char('0')) ++i;
    return v.mid(i);
}

// 001: agreements of 6 digits (our-number of 5, with its digit) and of 7
// digits (our-number of 17, no digit).
Leiaute bb(const DadosLeiaute& d) {
    // The agreement's length picks the layout: 6 zeros + 17 + 2 makes 25 digits, and 6 + 5 + 4 + 8
    // + 2 makes 25 as well. An agreement longer than 7 digits is refused by campo.
    const QString conv = significativos(d.convenio);
    if (conv.size() == 7) {
        const QString nn = conv + nossoNumero(d, 10);
        return {QStringLiteral("000000") + nn + carteira(d, 2), nn};
    }
    const QString nn = campo(QStringLiteral("Convênio"), d.convenio, 6) + nossoNumero(d, 5);
    // The weights run from 9 down to 2 starting at the right, and the remainder itself is the
    // digit. For "12345600001" the sum is 106, the remainder 7, and the slip shows
    // "12345600001-7". A remainder of 10 has no single digit and is printed as X; the free field
    // does not carry this digit.
    int soma = 0, peso = 9;
    for (int i = nn.size() - 1; i >= 0; --i) {
        soma += nn.at(i).digitValue() * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int resto = soma % 11;
    const QString dv = resto == 10 ? QStringLiteral("X") : digito(resto);
    return {nn + agencia(d, 4) + conta(d, 8) + carteira(d, 2), nn + QLatin1Char('-') + dv};
}

// Free field: 1 + 7 + 12 + 1 + 1 + 3 = 25 digits.
Leiaute santander(const DadosLeiaute& d) {
    const QString nn = nossoNumero(d, 12);
    const int resto = RestoModulo11(nn);
    const int dv = resto == 10 ? 1 : (resto <= 1 ? 0 : 11 - resto);
    return {QStringLiteral("9") + cedente(d, 7) + nn + digito(dv) + QStringLiteral("0") + carteira(d, 3),
            nn + QLatin1Char('-') + digito(dv)};
}

// 104: the 17-digit our-number (registered 1 or not 2, issued by the
// beneficiary 4, then 15 digits) spread over the free field.
Leiaute caixa(const DadosLeiaute& d) {
    const QString nn = QString(d.cobrancaRegistrada ? QStringLiteral("14") : QStringLiteral("24")) + nossoNumero(d, 15);
    QString codigo;
    // Both branches must give 7 digits: either the code has them all, or it has 6 and its own
    // check digit completes it.
    if (d.cedente7posicoes)
        codigo = cedente(d, 7);
    else {
        codigo = cedente(d, 6);
        codigo += digito(dvModulo11(codigo));
    }
    // After the two prefix digits, our-number 123456789012345 is split into 123, 456 and
    // 789012345, with prefix digit 1 after the first piece and 4 after the second when registered.
    // That makes 24 digits, and the digit computed over them is the 25th.
    const QString livre = codigo + nn.mid(2, 3) + nn.at(0) + nn.mid(5, 3) + nn.at(1) + nn.mid(8, 9);
    return {livre + digito(dvModulo11(livre)), nn + QLatin1Char('-') + digito(dvModulo11(nn))};
}

// The digit covers portfolio and our-number with weights 2 to 7. Remainder 1 would give 10 and is
// shown as P, which can appear only in the printed number: the free field leaves the digit out and
// so stays numeric.
Leiaute bradesco(const DadosLeiaute& d) {
    const QString cart = carteira(d, 2), nn = nossoNumero(d, 11);
    const int resto = RestoModulo11(cart + nn, 7);
    const QString dv = resto == 0 ? QStringLiteral("0") : resto == 1 ? QStringLiteral("P") : digito(11 - resto);
    return {agencia(d, 4) + cart + nn + conta(d, 7) + QStringLiteral("0"), cart + QLatin1Char('/') + nn + QLatin1Char('-') + dv};
}

// For the portfolios listed the digit covers only portfolio and our-number; for the others agency
// and account go in front. Agency and account also get a digit of their own, and the field adds up
// to 3 + 8 + 1 + 4 + 5 + 1 + 3 = 25.
Leiaute itau(const DadosLeiaute& d) {
    const QString cart = carteira(d, 3), nn = nossoNumero(d, 8), ag = agencia(d, 4), cc = conta(d, 5);
    static const QStringList soCarteira{"126", "131", "146", "150", "168"};
    const int dac = Modulo10(soCarteira.contains(cart) ? cart + nn : ag + cc + cart + nn);
    return {cart + nn + digito(dac) + ag + cc + digito(Modulo10(ag + cc)) + QStringLiteral("000"),
            cart + QLatin1Char('/') + nn + QLatin1Char('-') + digito(dac)};
}

// The weights 3, 1, 9, 7 repeat from the left, so the padding of the client code to 10 digits
// matters to the digit although the free field takes only 7. Agency 0001, client 1 and our-number
// 2 give 7 + 1 + 6 = 14, remainder 3, digit 8.
Leiaute sicoob(const DadosLeiaute& d) {
    const QString cart = carteira(d, 1), ag = agencia(d, 4), cli = cedente(d, 7), nn = nossoNumero(d, 7);
    const QString base = ag + cli.rightJustified(10, QLatin1Char('0')) + nn;
    static const int pesos[4] = {3, 1, 9, 7};
    int soma = 0;
    for (int i = 0; i < base.size(); ++i) soma += base.at(i).digitValue() * pesos[i % 4];
    const int resto = soma % 11;
    const int dv = resto <= 1 ? 0 : 11 - resto;
    // A title without an instalment counts as the first, "001".
    const QString parcela = campo(QStringLiteral("Parcela"), d.parcela.trimmed().isEmpty() ? QStringLiteral("1") : d.parcela, 3);
    return {cart + ag + QStringLiteral("01") + cli + nn + digito(dv) + parcela, nn + QLatin1Char('-') + digito(dv)};
}

// 707, 224, 246, 643, 604: agency, portfolio, operation, our-number and its digit.
Leiaute operacao(const DadosLeiaute& d) {
    // The operation number is taken from convenio. It goes into the free field but not into the
    // digit.
    const QString ag = agencia(d, 4), cart = carteira(d, 3), nn = nossoNumero(d, 10);
    const int dv = Modulo10(ag + cart + nn);
    return {ag + cart + campo(QStringLiteral("Operação"), d.convenio, 7) + nn + digito(dv),
            nn + QLatin1Char('-') + digito(dv)};
}

// The contract's type, number and digit fill the first 10 places, where an empty one becomes
// zeros.
Leiaute rural(const DadosLeiaute& d) {
    const QString nn = nossoNumero(d, 10);
    const int dv = dvModulo11(nn);
    return {campo(QStringLiteral("Tipo de Contrato"), d.tipoContrato, 2) +
                campo(QStringLiteral("Número do Contrato"), d.numeroContrato, 7) +
                campo(QStringLiteral("Dígito do Contrato"), d.digitoContrato, 1) + agencia(d, 4) + nn + digito(dv),
            nn + QLatin1Char('-') + digito(dv)};
}

// 399: CNR (unregistered, the Julian due date) or CSB (registered).
Leiaute hsbc(const DadosLeiaute& d) {
    if (d.carteira.trimmed().toUpper() == QLatin1String("CNR")) {
        QString juliana = d.dataJuliana.trimmed();
        // The due date is used only when no Julian date was given: day of the year in three
        // digits, then the last digit of the year. 1 February 2030 gives "0320".
        if (juliana.isEmpty() && d.vencimento.isValid())
            juliana = QString::number(d.vencimento.dayOfYear()).rightJustified(3, QLatin1Char('0')) +
                      QString::number(d.vencimento.year() % 10);
        const QString nn = nossoNumero(d, 13);
        return {cedente(d, 7) + nn + campo(QStringLiteral("Data Juliana"), juliana, 4) + QStringLiteral("2"), nn};
    }
    // The registered form uses weights 2 to 7, and its fields add up to 10 + 1 + 4 + 7 + 3 = 25.
    const QString nn = nossoNumero(d, 10);
    const int resto = RestoModulo11(nn, 7);
    const int dv = resto <= 1 ? 0 : 11 - resto;
    return {nn + digito(dv) + agencia(d, 4) + conta(d, 7) + QStringLiteral("001"), nn + QLatin1Char('-') + digito(dv)};
}

Leiaute safra(const DadosLeiaute& d) {
    const QString nn = nossoNumero(d, 8);
    const int resto = RestoModulo11(nn);
    // Remainder 0 gives 1 and remainder 1 gives 0, so dvModulo11, which gives 0 for both, cannot
    // replace this.
    const int dv = resto == 0 ? 1 : resto == 1 ? 0 : 11 - resto;
    return {QStringLiteral("7") + agencia(d, 4) + campo(QStringLiteral("Dígito da Agência"), d.digitoAgencia, 1) +
                conta(d, 8) + campo(QStringLiteral("Dígito da Conta"), d.digitoConta, 1) + nn + digito(dv) +
                QStringLiteral("2"),
            nn + QLatin1Char('-') + digito(dv)};
}

// Built once, at the first call. The keys are numbers, so "1" and "001" find the same builder. A
// new bank needs its entry here and, if its builder calls cedente, a case in
// LeiauteUsaCodigoCedente.
const std::map<int, std::function<Leiaute(const DadosLeiaute&)>>& tabela() {
    static const std::map<int, std::function<Leiaute(const DadosLeiaute&)>> t{
        {1, bb},         {33, santander}, {104, caixa},    {237, bradesco}, {341, itau},
        {756, sicoob},   {707, operacao}, {224, operacao}, {246, operacao}, {643, operacao},
        {604, operacao}, {453, rural},    {399, hsbc},     {422, safra}};
    return t;
}

// Text that is no number gives -1, which is not a key of the table and so counts as a bank without
// layout.
int codigoBanco(const QString& banco) {
    bool ok = false;
    const int n = banco.trimmed().toInt(&ok);
    return ok ? n : -1;
}

}  // namespace

// Weights 2 and 1 alternate from the right, and the digits of each product are added. "85" gives
// 10 and 8, so 1 + 0 + 8 = 9 and the digit is 1. The outer remainder turns 10 into 0. Expects
// digits only.
int Modulo10(const QString& digitos) {
    int soma = 0, peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        const int p = digitos.at(i).digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

// Returns the bare remainder because the banks turn it into a digit in different ways. Weights
// start at 2 on the right and return to 2 after pesoMaximo: "341" gives 2 + 12 + 12 = 26,
// remainder 4. Expects digits only.
int RestoModulo11(const QString& digitos, int pesoMaximo) {
    int soma = 0, peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    return soma % 11;
}

bool BancoComLeiaute(const QString& banco) { return tabela().count(codigoBanco(banco)) > 0; }

// Must agree with the builders that call cedente, which throws when the code is empty; bank 399
// does so only for CNR.
bool LeiauteUsaCodigoCedente(const QString& banco, const QString& carteira) {
    switch (codigoBanco(banco)) {
    case 33:
    case 104:
    case 756: return true;
    case 399: return carteira.trimmed().toUpper() == QLatin1String("CNR");
    default: return false;
    }
}

Leiaute MontaLeiaute(const DadosLeiaute& d) {
    const auto it = tabela().find(codigoBanco(d.banco));
    if (it == tabela().end()) throw EBoleto(QStringLiteral("Banco %1 sem leiaute de boleto!").arg(d.banco.trimmed()));
    Leiaute l = it->second(d);
    // The widths in each builder must add up to 25. A miss is a programming error, so it is a
    // logic_error, which a handler for EBoleto does not catch.
    if (l.campoLivre.size() != 25) throw std::logic_error("free field of the wrong size");
    return l;
}

// "341" leaves remainder 4 and gives "7"; "104" leaves remainder 1 and gives "0".
QString DigitoBanco(const QString& banco) {
    return QString::number(dvModulo11(campo(QStringLiteral("Banco"), banco, 3)));
}

QString MontaCodigoBarras(const QString& banco, const QDate& vencimento, double valor, const QString& campoLivre) {
    if (!vencimento.isValid()) throw EBoleto(QString::fromUtf8("Boleto: o campo Vencimento não é uma data válida!"));
    if (vencimento < QDate(1997, 10, 7))
        throw EBoleto(QStringLiteral("Boleto: o campo Vencimento (%1) é anterior a 07/10/1997!")
                          .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
    if (vencimento > UltimoVencimentoDoFator())
        throw EBoleto(QString::fromUtf8("Boleto: o campo Vencimento (%1) passa do último dia do fator de vencimento "
                                        "(%2): o fator repetiria o de outra data!")
                          .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                               UltimoVencimentoDoFator().toString(QStringLiteral("dd/MM/yyyy"))));
    // Written as a negation so that NaN is refused too. The upper bound is the largest value whose
    // cents fit the 10 places.
    if (!(valor >= 0) || valor > 99999999.99)
        throw EBoleto(QStringLiteral("Boleto: o campo Valor do Documento (%1) está fora de 0,00 a 99.999.999,99!")
                          .arg(FormatFloat(QStringLiteral("#,##0.00"), valor)));
    // Rounds because the product can fall just short: 1.15 times 100 is slightly under 115, and
    // truncating would lose a cent.
    const qint64 centavos = std::llround(valor * 100.0);
    const QString fator = QString::number(FatorVencimento(vencimento)).rightJustified(4, QLatin1Char('0'));
    // 3 + 1 + 4 + 10 + 25 = 43 digits; the general digit is computed over them and then inserted
    // as the fifth of 44.
    const QString semDigito = campo(QStringLiteral("Banco"), banco, 3) + QStringLiteral("9") + fator +
                              QString::number(centavos).rightJustified(10, QLatin1Char('0')) + campoLivre;
    int dv = 11 - RestoModulo11(semDigito);
    // Remainders 0 and 1 give 11 and 10, which become 1, so this digit is never 0, unlike that of
    // dvModulo11.
    if (dv == 0 || dv > 9) dv = 1;
    return semDigito.left(4) + QString::number(dv) + semDigito.mid(4);
}

QString MontaLinhaDigitavel(const QString& cb) {
    // Needs the full 44 digits. The first group joins bank and currency places with the first 5
    // digits of the free field, and the other two take 10 each. With a digit per group, the
    // general digit and the 14 of factor and value, that is 10 + 11 + 11 + 1 + 14 = 47.
    const QString c1 = cb.left(4) + cb.mid(19, 5), c2 = cb.mid(24, 10), c3 = cb.mid(34, 10);
    return c1 + digito(Modulo10(c1)) + c2 + digito(Modulo10(c2)) + c3 + digito(Modulo10(c3)) + cb.mid(4, 1) +
           cb.mid(5, 14);
}

QString FormataLinhaDigitavel(const QString& l) {
    // Text of any other length, empty included, comes back unchanged.
    if (l.size() != 47) return l;
    return l.left(5) + QLatin1Char('.') + l.mid(5, 5) + QLatin1Char(' ') + l.mid(10, 5) + QLatin1Char('.') +
           l.mid(15, 6) + QLatin1Char(' ') + l.mid(21, 5) + QLatin1Char('.') + l.mid(26, 6) + QLatin1Char(' ') +
           l.mid(32, 1) + QLatin1Char(' ') + l.mid(33);
}

}  // namespace receivables::slips
