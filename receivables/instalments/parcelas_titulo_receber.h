#pragma once
// Instalments of a receivable title without widgets: the title number split
// at the company's instalment separator, and the generation, each instalment
// a copy of the title with the full value, written and committed by itself.
// The keys written go to the selection list 33, which the title list links
// to an outgoing note when it closes (RelacionarTitulosNota).

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace receivables {

inline constexpr int kClausulaParcelas = 33;

struct NumeroParcela {
    QString prefixo;  // the number before the first separator; empty without one
    QString parcela;  // the instalment part, "1" when empty
};
// Slashes and hyphens both count as the separator; an empty separator is
// "/", as the number's formatting takes it.
NumeroParcela DivideNumeroParcela(const QString& numero, const QString& separador);
// The first new instalment: the title's instalment + 1, or 1 when it is not a
// whole number.
qint64 PrimeiraParcelaReceber(const NumeroParcela& n);

struct PedidoParcelasReceber {
    int quantidade = 0;
    bool fixo = false;  // "Fixo": every instalment due on the original due date
    QDate vencimentoOriginal;
    int dias = 30;  // "Projeção Dias": days between instalments
};

struct ResultadoParcelasReceber {
    QVariant ultimaChave;  // the key of the last instalment written; Null when none
    QString ultimoNumero;  // its number
    int criadas = 0;
    std::optional<QString> repetido;  // the warning that stopped the run
};

inline const QString kParcelaRepetida = QString::fromUtf8(
    "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data emissão, espécie e "
    "empresa!");

// Writes the instalments of the stored title `origem`. A repeated number
// stops the run with the earlier instalments kept; a database error raises
// (earlier instalments stay).
ResultadoParcelasReceber GeraParcelasReceber(hostdb::Session& s, const QVariant& origem,
                                             const PedidoParcelasReceber& pedido);

}  // namespace receivables
