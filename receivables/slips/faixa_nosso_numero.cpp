/*
 * Builds the query for an account's our-number range and judges the row it returns. AvaliaFaixa
 * reads the columns by the aliases set in SqlFaixaNossoNumero, so the two must change together. It
 * keeps no state and touches no database; its whole answer is the returned flag and message.
 */
#include "receivables/slips/faixa_nosso_numero.h"

#include <data/format.h>

#include <stdexcept>

namespace receivables::slips {

// The counter comes from the bank for numbering kind 'B', also assumed when the kind is null, and
// from the account for 'C'. Another kind gives null, which AvaliaFaixa rejects once the range has
// an end.
QString SqlFaixaNossoNumero() {
    return QStringLiteral(
        "SELECT /*PRG# 4493*/ NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO, "
        "       DECODE(NVL(B.TIPO_NUMERACAO_BOLETO, 'B'), 'B', NVL(B.NUMERO_BOLETO, 0), "
        "              'C', NVL(CC.NUMERO_BOLETO, 0), NULL) NUMERO_BOLETO, "
        "       B.NOME NOME_BANCO, CC.NUMERO_CONTA || '-' || CC.DIGITO || '(' || CC.NOME || ')' NOME_CONTA, "
        "       CC.NOSSO_NUMERO_INI, CC.NOSSO_NUMERO_FIM, CC.FLAG_MENSAGEM, CC.QUANTIDADE_RESTA_MSG "
        "  FROM KARVO_FIN.BANCO B, KARVO_FIN.AGENCIA AG, KARVO_FIN.CONTA_CORRENTE CC "
        " WHERE AG.CODIGO_BANCO = B.CODIGO_BANCO "
        "   AND CC.SEQUENCIAL_AGENCIA = AG.SEQUENCIAL_AGENCIA "
        "   AND B.CODIGO_BANCO = :CODIGO_BANCO "
        "   AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA");
}

AvisoFaixa AvaliaFaixa(const Registro& f, bool temLinha) {
    AvisoFaixa a;
    if (!temLinha || f.nulo(QStringLiteral("NOSSO_NUMERO_FIM"))) return a;
    if (f.nulo(QStringLiteral("NUMERO_BOLETO"))) throw std::invalid_argument("no current our-number");
    const double atual = f.numero(QStringLiteral("NUMERO_BOLETO"));
    const double proximo = atual + 1;
    const double fim = f.numero(QStringLiteral("NOSSO_NUMERO_FIM"));
    const bool porBanco = f.texto(QStringLiteral("TIPO_NUMERACAO_BOLETO")) == QLatin1String("B");
    const QString conta = QStringLiteral("da conta corrente ") + f.texto(QStringLiteral("NOME_CONTA"));
    const QString cr(QChar(13));
    const QString corpo = cr + QStringLiteral("Nosso-Número: ") + cr + QStringLiteral(" Atual  -> ") +
                          data::floatToStr(proximo) + cr + QStringLiteral(" Limite -> ") + data::floatToStr(fim) + cr +
                          cr + QStringLiteral("Entre em contato com o Banco ") + f.texto(QStringLiteral("NOME_BANCO")) +
                          QStringLiteral(", para obter uma nova faixa.");
    // With an end of 100, a current 99 makes the next number 100: the message already says the
    // range is over, but acabou stays false because 100 still lies inside. A current 100 makes it
    // 101 and sets the flag.
    if (proximo >= fim) {
        a.acabou = proximo > fim;
        a.mensagem = QStringLiteral("A faixa de nosso-número ") +
                     (porBanco ? QStringLiteral("acabou!") : conta + QStringLiteral(" acabou!")) + corpo;
    } else if (atual + f.numero(QStringLiteral("QUANTIDADE_RESTA_MSG")) >= fim &&
               f.numero(QStringLiteral("FLAG_MENSAGEM")) == 1) {
        a.mensagem = QStringLiteral("A faixa de nosso-número atual ") +
                     (porBanco ? QStringLiteral("está acabando!!") : conta + QStringLiteral(" está acabando!!")) + corpo;
    }
    return a;
}

}  // namespace receivables::slips
