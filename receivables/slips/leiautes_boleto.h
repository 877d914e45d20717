#pragma once
// The bank-slip codes: per bank, the 25-digit free field and the printed
// our-number with its digit; for every bank, the 44-digit bar code and the
// 47-digit typeable line of the interbank layout. No database, no widgets.

#include <QDate>
#include <QString>

#include <stdexcept>

namespace receivables::slips {

// A slip that cannot be made as asked: a field wider than the bank's, a
// value or date out of range, a bank without a layout. The message names
// the field; nothing is cut to fit.
class EBoleto : public std::runtime_error {
public:
    explicit EBoleto(const QString& mensagem);
    QString mensagem() const { return QString::fromStdString(what()); }
};

// What a bank's free field is made of, as the slip component holds it.
struct DadosLeiaute {
    QString banco;  // the bank code the slip is laid out with ("237" for 107 and 741)
    QString agencia, digitoAgencia, conta, digitoConta;
    QString carteira;
    QString nossoNumero;  // without its digit
    QString codigoCedente, digitoCedente;
    QString convenio;  // agreement or operation
    QString tipoContrato, numeroContrato, digitoContrato;
    QString dataJuliana;  // "DDDY"
    QString parcela;
    bool cedente7posicoes = false;
    bool cobrancaRegistrada = true;
    QDate vencimento;
};

struct Leiaute {
    QString campoLivre;  // 25 digits
    QString nossoNumero;  // as printed, with its digit
};

// The bank's free field and printed our-number; EBoleto for a bank without
// a layout ("Banco <n> sem leiaute de boleto!") or a field that does not fit.
Leiaute MontaLeiaute(const DadosLeiaute& d);
// Whether the bank code (as laid out) has a layout.
bool BancoComLeiaute(const QString& banco);
// Whether the bank's layout (in that portfolio) carries the beneficiary code.
bool LeiauteUsaCodigoCedente(const QString& banco, const QString& carteira);

// Check digit of the bank code printed beside it ("237-2").
QString DigitoBanco(const QString& banco);

// The 44-digit bar code: bank, currency 9, general digit, due-date factor,
// value in cents (10 digits) and free field. EBoleto for a value below 0 or
// above 99.999.999,99 or a due date before 07/10/1997.
QString MontaCodigoBarras(const QString& banco, const QDate& vencimento, double valor, const QString& campoLivre);
// The 47-digit typeable line of a 44-digit bar code.
QString MontaLinhaDigitavel(const QString& codigoBarras);
// The typeable line in its printed groups: "23790.12345 60000.000004 ...".
QString FormataLinhaDigitavel(const QString& linha);

// Check digits of the layouts.
int Modulo10(const QString& digitos);
// Weighted 2..pesoMaximo from the right; the remainder of the sum by 11.
int RestoModulo11(const QString& digitos, int pesoMaximo = 9);

}  // namespace receivables::slips
