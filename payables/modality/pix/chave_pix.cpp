/*
 * Applies the PIX key rules of the form as plain functions on strings, without state.
 * DigitaChavePix feeds each character through TeclaChavePix and then enforces the length;
 * TestaChavePix judges the finished key.
 */
#include "payables/modality/pix/chave_pix.h"

namespace payables::modalidade {

namespace {

// Accepts ASCII digits only, unlike QChar::isDigit.
bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

int ComprimentoChavePix(const QString& tipo) {
    if (tipo == kChaveTelefone) return 14;
    if (tipo == kChaveEmail) return 77;
    if (tipo == kChaveCpfCnpj) return 14;
    return 40;
}

bool TeclaChavePix(const QString& tipo, QString& texto, QChar tecla) {
    const bool numerica = tipo == kChaveTelefone || tipo == kChaveCpfCnpj;
    if (numerica && !digito(tecla) && tecla != QLatin1Char('\b')) return false;
    // Looks at the text before the new key is added: "1" followed by 1 becomes "+551" here and
    // "+5511" in the caller. Backspace on "1" also adds the prefix first and leaves "+55".
    if (tipo == kChaveTelefone && texto.size() == 1 && digito(texto[0])) texto = QStringLiteral("+55") + texto;
    return true;
}

QString DigitaChavePix(const QString& tipo, const QString& texto, const QString& teclas) {
    QString t = texto;
    const int maximo = ComprimentoChavePix(tipo);
    for (QChar c : teclas) {
        if (!TeclaChavePix(tipo, t, c)) continue;
        if (c == QLatin1Char('\b')) {
            t.chop(1);
        } else if (t.size() < maximo) {
            // Characters beyond the limit are dropped without a message; Backspace still works on
            // a full field.
            t += c;
        }
    }
    return t;
}

QString TestaChavePix(const QString& tipo, const QString& chave) {
    const QString c = chave.trimmed();
    if (c.isEmpty()) return {};
    if (tipo == kChaveEmail && !c.contains(QLatin1Char('@')))
        return QString::fromUtf8("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
    if (tipo == kChaveCpfCnpj && c.size() != 11 && c.size() != 14)
        return QString::fromUtf8("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
    return {};
}

QString FormataChavePix(const QString& chave) { return chave.toUpper(); }

bool TravaContaBanrisul(bool habilitado, int item) { return habilitado && item >= 0 && item <= 3; }

}  // namespace payables::modalidade
