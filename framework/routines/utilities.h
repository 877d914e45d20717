#pragma once
// Free routines without database access: fixed-width text for the text-mode
// layouts, digit-only numbers, check digits of bank slips and fiscal keys,
// SHA-1, the 6-bit text encoding and URL encoding.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <stdexcept>

// A text that should be a number is not one (the platform's conversion error).
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
};

// Fixed-width text. The pad count is always the width minus the length of the
// text as passed (before trimming); blanks are spaces only.
QString AlinhaDireita(const QString& texto, int largura);
QString AlinhaDireitaCorta(const QString& texto, int largura);
QString AlinhaEsquerda(const QString& texto, int largura);
QString AlinhaEsquerdaCorta(const QString& texto, int largura);
QString Centraliza(const QString& texto, int largura);
QString ZerosEsquerda(const QString& texto, int largura);
QString TiraEspacos(const QString& texto);
QString TiraEspacosEsquerda(const QString& texto);
QString TiraEspacosDireita(const QString& texto);
QString RepeteCaractere(QChar caractere, int vezes);
QString RepeteTexto(const QString& texto, int vezes);
QString TrocaCaractere(const QString& texto, QChar antigo, QChar novo);
// Deletes `quantidade` characters from the 1-based `posicao`.
QString ApagaTexto(const QString& texto, int posicao, int quantidade);
QString SomenteNumeros(const QString& texto);
QString NumeroQuinzeDigitos(const QString& texto);
QString RemoveAcentos(const QString& texto);
QString MesPorExtenso(int mes);

struct TDataHoraDecomposta {
    quint16 ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, milissegundo = 0;
};
TDataHoraDecomposta DecompoeDataHora(const QDateTime& dataHora);

QVariant Nvl(const QVariant& valor, const QVariant& substituto);
QVariant SeEntao(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);
// `seIgual` when both values are equal (compared as numbers when both are
// numbers, else as texts; Null equals only Null), else `seDiferente`.
QVariant SeIgualEntao(const QVariant& valor, const QVariant& comparado, const QVariant& seIgual,
                      const QVariant& seDiferente);

// The workstation's name in upper case: the remote-desktop client's name
// (ClientName) when usable, else the computer's name.
QString NomeEstacao();

// Full path of the module (shared library or program) holding this code.
QString CaminhoModulo();

// Numbers.
double TextoParaValor(const QString& texto, double padrao);
double TruncaValor(int decimais, double valor);
// Round half to even at `decimais` places.
double ArredondaDecimais(int decimais, double valor);

// Check digits.
QString Modulo11(const QString& digitos, int pesoMaximo, bool modoResto);
int DigitoModulo(const QString& digitos, int base);
QString DigitoVerificadorSeteDigitos(const QString& numero);
bool ValidaCodigoBarras(const QString& codigo);
bool ValidaLinhaDigitavel(const QString& linha);

// Due-date factor of a bank slip: days since 07/10/1997 up to 9999 on
// 21/02/2025, then 1000 again on 22/02/2025 and every 9000 days after.
// Throws std::invalid_argument for a date before 07/10/1997 or an invalid one.
int FatorVencimento(const QDate& data);
// The last due date of the factor's current cycle (factor 9999 after the
// restart): a later one would fold into a factor of an earlier date.
QDate UltimoVencimentoDoFator();
// The date of a factor (0 to 9999) nearest the reference day (the clock's
// today when not given); an invalid date for a factor out of range.
QDate DataFatorVencimento(int fator, const QDate& referencia);
QDate DataFatorVencimento(int fator);

// SHA-1 of the text's characters taken as single bytes.
QByteArray SHA1Texto(const QString& texto);
QString DigestParaHex(const QByteArray& digest);
QString CodificaBase64Texto(const QString& texto);
QString CodificaURL(const QString& texto);
