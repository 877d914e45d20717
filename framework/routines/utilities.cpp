/*
 * Pads and trims texts, converts and rounds values, computes check digits, maps due dates to
 * factors and back, and encodes texts. The functions keep no changing state between calls, so they
 * need no fixed order; ArredondaDecimais changes the thread's rounding mode but restores it. Most
 * check digits read their input through digitAt, which throws EConvertError on a character that is
 * not a digit, while DigitoModulo skips such characters. Indexes into a QString start at 0, but
 * the bar code routines and ApagaTexto count positions from 1.
 */
#include "framework/routines/utilities.h"

#include "framework/routines/text_sql.h"

#include <data/messages.h>
#include <hostdb/clock.h>

#include <QCryptographicHash>
#include <QHash>
#include <QSysInfo>
#include <QUrl>

#include <dlfcn.h>

#include <algorithm>
#include <cfenv>
#include <cstdlib>
#include <cmath>
#include <vector>

EConvertError::EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' '); }

QString trimBlanks(const QString& texto) { return TiraEspacos(texto); }

QString blanks(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }

// The index is 0-based and must lie inside the text; digitOrZero is the variant that tolerates
// positions past the end.
int digitAt(const QString& texto, int index) {
    const QChar c = texto.at(index);
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        throw EConvertError(data::conversionMessage(data::Conversao::Inteiro, c));
    return c.unicode() - '0';
}

// Digit of a 1-based position; positions past the end count as 0.
int digitOrZero(const QString& texto, int posicao) { return posicao <= texto.size() ? digitAt(texto, posicao - 1) : 0; }

// Modulo-10 check digit of the 1-based positions [de, ate]: weights 2, 1, ...
// from the right, the digits of each product added.
int modulo10Campo(const QString& linha, int de, int ate) {
    int soma = 0, peso = 2;
    for (int p = ate; p >= de; --p) {
        int produto = digitOrZero(linha, p) * peso;
        // A product is at most 18, so tens plus units is its digit sum. For "18": 8 * 2 = 16 adds
        // 7, 1 * 1 adds 1, the sum is 8 and the check digit 2.
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    int resto = soma % 10;
    return resto == 0 ? 0 : 10 - resto;
}

}  // namespace

QString AlinhaDireita(const QString& texto, int largura) { return blanks(largura - texto.size()) + trimBlanks(texto); }

QString AlinhaDireitaCorta(const QString& texto, int largura) {
    const QString t = trimBlanks(texto);
    // A text that is too long loses its right end and keeps its first characters, although it is
    // aligned to the right.
    return t.size() > largura ? t.left(largura) : AlinhaDireita(texto, largura);
}

QString AlinhaEsquerda(const QString& texto, int largura) { return trimBlanks(texto) + blanks(largura - texto.size()); }

QString AlinhaEsquerdaCorta(const QString& texto, int largura) {
    const QString t = trimBlanks(texto);
    return t.size() > largura ? t.left(largura) : AlinhaEsquerda(texto, largura);
}

QString Centraliza(const QString& texto, int largura) {
    // Pads on the left only, and half a blank is dropped: "ABC" in width 8 gets two blanks before
    // it and none after.
    return blanks((largura - texto.size()) / 2) + trimBlanks(texto);
}

QString ZerosEsquerda(const QString& texto, int largura) {
    const int n = largura - texto.size();
    // "42" in width 5 gives "00042"; a text longer than the width is returned whole.
    return (n > 0 ? QString(n, QLatin1Char('0')) : QString()) + trimBlanks(texto);
}

// Removes the space character alone; tabs and line breaks at the ends stay.
QString TiraEspacos(const QString& texto) { return TiraEspacosEsquerda(TiraEspacosDireita(texto)); }

QString TiraEspacosEsquerda(const QString& texto) {
    int i = 0;
    while (i < texto.size() && isBlank(texto.at(i))) ++i;
    return texto.mid(i);
}

QString TiraEspacosDireita(const QString& texto) {
    int n = texto.size();
    while (n > 0 && isBlank(texto.at(n - 1))) --n;
    return texto.left(n);
}

QString RepeteCaractere(QChar caractere, int vezes) { return vezes > 0 ? QString(vezes, caractere) : QString(); }

QString RepeteTexto(const QString& texto, int vezes) { return vezes > 0 ? texto.repeated(vezes) : QString(); }

QString TrocaCaractere(const QString& texto, QChar antigo, QChar novo) {
    QString r = texto;
    r.replace(antigo, novo);
    return r;
}

QString ApagaTexto(const QString& texto, int posicao, int quantidade) {
    // Positions start at 1, and one outside the text leaves it unchanged. A count that runs past
    // the end removes the rest: "ABCDE" from 2 for 3 gives "AE".
    if (posicao < 1 || posicao > texto.size() || quantidade <= 0) return texto;
    QString r = texto;
    r.remove(posicao - 1, quantidade);
    return r;
}

QString SomenteNumeros(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

QString NumeroQuinzeDigitos(const QString& texto) {
    QString digitos = SomenteNumeros(texto);
    // Leading zeros go first, so a number with extra zeros shrinks before it is padded. The last
    // digit is kept even if it is 0. "00.123-4" becomes "1234" and then eleven zeros plus "1234";
    // a text without digits gives fifteen zeros, and more than fifteen significant digits are not
    // cut.
    int i = 0;
    while (i < digitos.size() - 1 && digitos.at(i) == QLatin1Char('0')) ++i;
    digitos = digitos.mid(i);
    return digitos.rightJustified(15, QLatin1Char('0'));
}

QString RemoveAcentos(const QString& texto) {
    // Built on the first call and then shared by later ones. Each entry replaces one character by
    // one, so the length of a text never changes.
    static const QHash<QChar, QChar> mapa = [] {
        QHash<QChar, QChar> m;
        auto add = [&m](const QString& de, QChar para) {
            for (QChar c : de) m.insert(c, para);
        };
        add(QStringLiteral("\"'£¤©¬±¶¼½¾¿Þ÷þ\u201D†‡"), QLatin1Char(' '));
        add(QStringLiteral("ÀÁÂÃÄÅÆ"), QLatin1Char('A'));
        add(QStringLiteral("àáâãäåæ¦ª"), QLatin1Char('a'));
        add(QStringLiteral("Ç"), QLatin1Char('C'));
        add(QStringLiteral("ç¢"), QLatin1Char('c'));
        add(QStringLiteral("Ð"), QLatin1Char('D'));
        add(QStringLiteral("ÈÉÊË"), QLatin1Char('E'));
        add(QStringLiteral("èéêë"), QLatin1Char('e'));
        add(QStringLiteral("ÌÍÎÏ¡"), QLatin1Char('I'));
        add(QStringLiteral("ìíîï"), QLatin1Char('i'));
        add(QStringLiteral("Ñ"), QLatin1Char('N'));
        add(QStringLiteral("ñ"), QLatin1Char('n'));
        add(QStringLiteral("ÒÓÔÕÖØ"), QLatin1Char('O'));
        add(QStringLiteral("òóôõöø§°º"), QLatin1Char('o'));
        add(QStringLiteral("ÙÚÛ"), QLatin1Char('U'));
        add(QStringLiteral("ùúûµ"), QLatin1Char('u'));
        add(QStringLiteral("ÝŸ"), QLatin1Char('Y'));
        add(QStringLiteral("ýÿ¥"), QLatin1Char('y'));
        add(QStringLiteral("ß"), QLatin1Char('b'));
        add(QStringLiteral("²"), QLatin1Char('2'));
        add(QStringLiteral("³"), QLatin1Char('3'));
        add(QStringLiteral("Œ"), QLatin1Char('R'));
        add(QStringLiteral("œŠ"), QLatin1Char('S'));
        add(QStringLiteral("Ž"), QLatin1Char('Z'));
        add(QStringLiteral("ž"), QLatin1Char('z'));
        add(QStringLiteral("ƒ"), QLatin1Char('f'));
        return m;
    }();
    QString r = texto;
    // A character without an entry maps to itself.
    for (QChar& c : r) c = mapa.value(c, c);
    return r;
}

QString MesPorExtenso(int mes) { return NomeMes(mes); }

TDataHoraDecomposta DecompoeDataHora(const QDateTime& dataHora) {
    const QDate d = dataHora.date();
    const QTime t = dataHora.time();
    TDataHoraDecomposta r;
    r.ano = quint16(d.year());
    r.mes = quint16(d.month());
    r.dia = quint16(d.day());
    r.hora = quint16(t.hour());
    r.minuto = quint16(t.minute());
    r.segundo = quint16(t.second());
    r.milissegundo = quint16(t.msec());
    return r;
}

QVariant Nvl(const QVariant& valor, const QVariant& substituto) { return valor.isNull() ? substituto : valor; }

QVariant SeEntao(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso) {
    bool verdadeiro = false;
    // A text counts as a number first ("0" is false, "2.5" is true), then as true or false in any
    // letter case. Other texts, the empty one included, throw. Values that are not texts follow
    // QVariant's own conversion.
    if (condicao.typeId() == QMetaType::QString) {
        const QString t = condicao.toString().trimmed();
        bool ok = false;
        const double n = t.toDouble(&ok);
        if (ok)
            verdadeiro = n != 0;
        else if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            verdadeiro = true;
        else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0)
            throw EConvertError(QStringLiteral("Could not convert '%1' into type (Boolean)").arg(t));
    } else {
        verdadeiro = condicao.toBool();
    }
    return verdadeiro ? seVerdadeiro : seFalso;
}

QVariant SeIgualEntao(const QVariant& valor, const QVariant& comparado, const QVariant& seIgual,
                      const QVariant& seDiferente) {
    bool igual;
    // Two Nulls count as equal, a Null and a value as different; this must come before the
    // conversions, which would read a Null as an ordinary zero or empty text.
    if (valor.isNull() || comparado.isNull()) {
        igual = valor.isNull() && comparado.isNull();
    } else {
        bool okA = false, okB = false;
        const double a = valor.toDouble(&okA);
        const double b = comparado.toDouble(&okB);
        // Compares as numbers when both sides convert, so "1.0" equals 1; otherwise as text, with
        // letter case counting.
        igual = (okA && okB) ? a == b : valor.toString() == comparado.toString();
    }
    return igual ? seIgual : seDiferente;
}

QString NomeEstacao() {
    const QString cliente = qEnvironmentVariable("ClientName").trimmed();
    // The environment variable is used only if it has at least four characters, is not one of the
    // two fixed names and holds neither "?" nor U+00FF. In the other cases the machine's host name
    // is returned, also in capitals.
    const bool usavel = !cliente.isEmpty() && cliente != QLatin1String("Console") &&
                        cliente != QLatin1String("MS Sans Serif") && cliente.size() >= 4 &&
                        !cliente.contains(QLatin1Char('?')) && !cliente.contains(QChar(0xFF));
    return (usavel ? cliente : QSysInfo::machineHostName()).toUpper();
}

QString CaminhoModulo() {
    Dl_info info{};
    // Looks up the module that holds this very function, so inside a shared library the result is
    // the library's path, not the program's.
    if (dladdr(reinterpret_cast<void*>(&CaminhoModulo), &info) == 0 || !info.dli_fname) return {};
    return QString::fromLocal8Bit(info.dli_fname);
}

double TextoParaValor(const QString& texto, double padrao) {
    // Amounts come written the Brazilian way: "." groups thousands, "," marks
    // the decimals; whole numbers come plain.
    QString t = texto.trimmed();
    // Dots must go before the comma becomes one, or the decimal mark would be lost: "1.234,56"
    // turns into "1234.56". For the same reason "12.5" is read as 125.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The conversion also accepts words such as "inf" and "nan"; these give the default too.
    return ok && std::isfinite(v) ? v : padrao;
}

double TruncaValor(int decimais, double valor) {
    const double escala = std::pow(10.0, decimais);
    double escalado = valor * escala;
    // 1.15 * 100 is 114.99999999999999: a product that is a whole number but
    // for the binary representation must not lose a unit.
    const double inteiro = std::round(escalado);
    // The tolerance grows with the size of the product, since the binary error does too. With two
    // decimals 1.15 becomes 115 here and stays 1.15, while 1.159 gives 115.9 and is cut to 1.15.
    if (std::fabs(escalado - inteiro) <= 1e-9 * std::max(1.0, std::fabs(escalado))) escalado = inteiro;
    // Cuts toward zero, so -1.159 with two decimals gives -1.15.
    return std::trunc(escalado) / escala;
}

double ArredondaDecimais(int decimais, double valor) {
    const double escala = std::pow(10.0, decimais);
    const int modo = std::fegetround();
    // Ties go to the even neighbour: 0.125 with two decimals gives 12.5, then 12, so 0.12. The
    // mode belongs to the whole thread, hence the saving before and the restoring after.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(valor * escala) / escala;
    std::fesetround(modo);
    return r;
}

QString Modulo11(const QString& digitos, int pesoMaximo, bool modoResto) {
    int soma = 0, peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        soma += digitAt(digitos, i) * peso;
        // Weights run from 2 to pesoMaximo from the right and start over. For "123" with maximum 9
        // the sum is 3*2 + 2*3 + 1*4 = 16, the remainder 5 and the digit 6.
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    if (modoResto) return QString::number(resto);
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

int DigitoModulo(const QString& digitos, int base) {
    if (base != 10 && base != 11) return 0;
    int soma = 0, peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        const QChar c = digitos.at(i);
        // Skips separators without moving the weight on, so "12-3" and "123" give the same digit.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        const int produto = (c.unicode() - '0') * peso;
        if (base == 10) {
            soma += produto / 10 + produto % 10;
            peso = peso == 2 ? 1 : 2;
        } else {
            soma += produto;
            peso = peso == 9 ? 2 : peso + 1;
        }
    }
    if (soma == 0) return 0;
    const int resto = soma % base;
    if (base == 10) return resto == 0 ? 0 : 10 - resto;
    return resto <= 1 ? 0 : 11 - resto;
}

QString DigitoVerificadorSeteDigitos(const QString& numero) {
    static const int pesos[7] = {2, 7, 6, 5, 4, 3, 2};
    const QString n = numero.rightJustified(7, QLatin1Char('0'));
    int soma = 0;
    // Fixed weights from left to right on the zero-padded number. "1234567" sums to 106, the
    // remainder is 7 and the digit 4.
    for (int i = 0; i < 7; ++i) soma += digitAt(n, i) * pesos[i];
    const int resto = soma % 11;
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

bool ValidaCodigoBarras(const QString& codigo) {
    if (codigo.size() < 5) return false;
    int soma = 0, peso = 2;
    for (int p = 44; p >= 1; --p) {
        // Position 5 holds the check digit itself, so it is left out of the sum and does not use
        // up a weight.
        if (p == 5) continue;
        soma += digitOrZero(codigo, p) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10 and become 1 here, not 0 as in Modulo11, so the
    // digit of a valid code is never 0.
    const int digito = (resto == 0 || resto == 1 || resto == 10) ? 1 : 11 - resto;
    return digitAt(codigo, 4) == digito;
}

bool ValidaLinhaDigitavel(const QString& linha) {
    if (linha.size() < 32) return false;
    // Positions 10, 21 and 32 hold the check digits of the fields before them; nothing after
    // position 32 is looked at. The line must come as bare digits, since a dot or blank in a
    // position that is read throws instead of giving false.
    return modulo10Campo(linha, 1, 9) == digitOrZero(linha, 10) &&
           modulo10Campo(linha, 11, 20) == digitOrZero(linha, 21) &&
           modulo10Campo(linha, 22, 31) == digitOrZero(linha, 32);
}

namespace {
const QDate kBaseFator(1997, 10, 7);
constexpr int kDiasReinicio = 10000;  // 22/02/2025: factor 1000 again
// The number of factors from 1000 to 9999, after which the count starts again at 1000.
constexpr int kCiclo = 9000;
}  // namespace

// Last day of the first cycle after the restart, 13/10/2049, whose factor is 9999; the day after
// has factor 1000 once more.
QDate UltimoVencimentoDoFator() { return kBaseFator.addDays(kDiasReinicio + kCiclo - 1); }

int FatorVencimento(const QDate& data) {
    if (!data.isValid() || data < kBaseFator)
        throw std::invalid_argument("due date before 07/10/1997 has no factor");
    const qint64 dias = kBaseFator.daysTo(data);
    if (dias < kDiasReinicio) return int(dias);
    // Day 10000 gives 1000, day 18999 gives 9999 and day 19000 gives 1000 again.
    return 1000 + int((dias - kDiasReinicio) % kCiclo);
}

// One factor stands for several dates, so the candidate nearest to the reference wins. Factor 1000
// with reference 01/03/2025 can mean 03/07/2000 or 22/02/2025, among others, and gives the latter.
// An invalid reference or a factor outside 0 to 9999 gives an invalid date.
QDate DataFatorVencimento(int fator, const QDate& referencia) {
    if (fator < 0 || fator > 9999 || !referencia.isValid()) return {};
    std::vector<qint64> candidatos;
    candidatos.push_back(fator);  // the first run, before the restart
    // Factors below 1000 occurred only in the first run, so they have a single candidate.
    if (fator >= 1000) {
        const qint64 primeiro = kDiasReinicio + (fator - 1000);
        const qint64 ref = kBaseFator.daysTo(referencia);
        const qint64 k = std::max<qint64>(0, (ref - primeiro) / kCiclo);
        // The division finds the cycle around the reference; its neighbours are tried as well
        // because the nearest date may lie on either side.
        for (qint64 j = std::max<qint64>(0, k - 1); j <= k + 1; ++j) candidatos.push_back(primeiro + j * kCiclo);
    }
    const qint64 ref = kBaseFator.daysTo(referencia);
    qint64 melhor = candidatos.front();
    // The strict comparison keeps the earlier date on a tie, as candidates are added in ascending
    // order.
    for (qint64 c : candidatos)
        if (std::llabs(c - ref) < std::llabs(melhor - ref)) melhor = c;
    return kBaseFator.addDays(melhor);
}

// The answer depends on the current day, so the same factor can give another date years later.
QDate DataFatorVencimento(int fator) { return DataFatorVencimento(fator, hostdb::clock::today()); }

QByteArray SHA1Texto(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    // Hashes the low byte of each character, which for Latin-1 texts is their Latin-1 byte.
    // Accented letters therefore give a different digest than UTF-8 would.
    for (QChar c : texto) bytes.append(char(c.unicode() & 0xFF));
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

QString DigestParaHex(const QByteArray& digest) { return QString::fromLatin1(digest.toHex()); }

QString CodificaBase64Texto(const QString& texto) {
    // The digits come first here, unlike in standard Base64, and no "=" padding is added, so a
    // standard decoder does not read the result.
    static const char alfabeto[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
    QString r;
    quint32 acumulado = 0;
    int bits = 0;
    for (QChar c : texto) {
        acumulado = (acumulado << 8) | (c.unicode() & 0xFF);
        bits += 8;
        // At most four bits wait from earlier characters, so the accumulator cannot lose unread
        // ones; the mask hides those already written.
        while (bits >= 6) {
            bits -= 6;
            r += QLatin1Char(alfabeto[(acumulado >> bits) & 0x3F]);
        }
    }
    // Fills the last group with zero bits on the right: "A" (binary 01000001) gives 010000 and
    // then 01 filled to 010000, so "GG".
    if (bits > 0) r += QLatin1Char(alfabeto[(acumulado << (6 - bits)) & 0x3F]);
    return r;
}

// Encodes the UTF-8 bytes, and reserved characters such as "/" and "&" too, so it suits one
// component of an address, not a whole one.
QString CodificaURL(const QString& texto) { return QString::fromLatin1(QUrl::toPercentEncoding(texto)); }
