#pragma once
// Instalments of a payable title without widgets: the title number split
// into prefix, instalment and suffix, the due date of each instalment, and
// the generation itself, each instalment with its cost copy in a write of
// its own.

#include "payables/titles/rules/titulo_pagar_regras.h"

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace payables {

struct NumeroTitulo {
    QString prefixo, parcela, sufixo;
};
NumeroTitulo DivideNumeroTitulo(const QString& numero);
// prefix + "-" + n, then "/" + suffix when there is one.
QString NumeroDaParcela(const NumeroTitulo& n, qint64 parcela);
// The first instalment's number after the title's: instalment + 1, or 1 when
// it is not a whole number.
qint64 PrimeiraParcela(const NumeroTitulo& n);

enum class ModoVencimento { DataFixa = 0, DiaFixo = 1, ProjecaoDias = 2 };

struct PedidoParcelas {
    int quantidade = 0;
    ModoVencimento modo = ModoVencimento::ProjecaoDias;
    QDate inicio;
    int dias = 30;  // "Projeção Dias"
    bool previsao = false;  // origin 'P' for another local company and emission date
    QVariant empresaLocal;
    QDate emissao;
};

struct ResultadoParcelas {
    QVariant ultimaChave;  // the key of the last title written; Null when none
    int criadas = 0;
    std::optional<Recusa> parada;  // why it stopped before the last one
};

// The due date of instalment i (from 1) after the previous one.
QDate VencimentoParcela(hostdb::Session& s, ModoVencimento modo, const QDate& inicio, const QDate& anterior, int i,
                        int dias);

// Creates the instalments of the stored title `origem`. Each instalment's
// duplicate check, insert and cost copy are one write; a duplicate number
// stops with the earlier instalments kept. A cost split that does not match
// stops before the first. Raises on a database error (earlier instalments
// stay).
ResultadoParcelas GeraParcelas(hostdb::Session& s, const QVariant& origem, const PedidoParcelas& pedido);

// The source's cost rows copied to the new title, shared in proportion to
// the instalment value, to the cent, the remainder on the last row; nothing
// when the new title has cost rows already.
void CopiaCustoTituloPagar(hostdb::Session& s, double valor, const QVariant& novo, const QVariant& origem);

}  // namespace payables
