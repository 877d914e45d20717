/*
 * Checks a 44-digit access key against its own check digit and then against the data typed for the
 * note. An empty result means the key is accepted; otherwise the text lists all the differences
 * found, one per line.
 */
#include "framework/routines/access_key.h"

#include "framework/routines/utilities.h"

#include <data/messages.h>

namespace {

const QString quebra = QStringLiteral("\n");

// Key positions are 1-based; a non-digit fails with a conversion error.
int numeroEm(const QString& chave, int posicao, int tamanho) {
    // At most 9 digits are read, and 999999999 still fits an int.
    const QString parte = chave.mid(posicao - 1, tamanho);
    for (QChar c : parte)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw EConvertError(data::conversionMessage(data::Conversao::Inteiro, parte));
    return parte.toInt();
}

}  // namespace

QString ValidaChaveAcesso(const QString& chave, int codigoUF, const QString& cnpj, const QDate& dataEmissao, int modelo,
                          int serie, int numero, const QString& cpf) {
    // Comes first, so every position read below exists.
    if (chave.size() != 44) return QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + quebra;
    if (Modulo11(chave.left(43), 9, false) != chave.mid(43, 1))
        return QStringLiteral("Chave de Acesso Inválida!") + quebra;
    // Without a CNPJ only the length and the check digit are verified.
    if (cnpj.isEmpty()) return {};

    QString linhas;
    if (codigoUF != numeroEm(chave, 1, 2)) linhas += QStringLiteral("   Estado inválido") + quebra;
    // mid counts from 0, unlike numeroEm: characters 2-3 are the year and 4-5 the month, so May
    // 2024 reads "2405". An invalid date formats as empty and fails both tests.
    if (dataEmissao.toString(QStringLiteral("MM")) != chave.mid(4, 2))
        linhas += QStringLiteral("   Mês Inválido") + quebra;
    if (dataEmissao.toString(QStringLiteral("yy")) != chave.mid(2, 2))
        linhas += QStringLiteral("   Ano Inválido") + quebra;
    // The issuer fills 14 characters, so an 11-digit CPF is compared with three zeros in front.
    // Both numbers must come without punctuation to match.
    const QString emitente = chave.mid(6, 14);
    const int serieChave = numeroEm(chave, 23, 3);
    // A key of another issuer is accepted when it carries the given CPF, and for
    // the series 890-899 (notes issued by the tax office under its own CNPJ).
    const bool outroEmitente = emitente != cnpj.rightJustified(14, QLatin1Char('0')) &&
                               (cpf.isEmpty() || emitente != cpf.rightJustified(14, QLatin1Char('0')));
    if (outroEmitente && !(serieChave >= 890 && serieChave <= 899))
        linhas += QStringLiteral("   CNPJ/CPF inválido") + quebra;
    if (modelo != numeroEm(chave, 21, 2)) linhas += QStringLiteral("   Modelo inválido") + quebra;
    if (serie != serieChave) linhas += QStringLiteral("   Série inválida") + quebra;
    if (numero != numeroEm(chave, 26, 9)) linhas += QStringLiteral("   Número inválido") + quebra;

    if (linhas.isEmpty()) return {};
    return QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + quebra + linhas +
           QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
}
