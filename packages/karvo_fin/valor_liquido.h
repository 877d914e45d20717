#pragma once
// The net value of a payable title on a day: charges after the original due
// date, discounts before it, the bank-slip fee. One rule for the editor and
// for the database's updated value. No widgets, no database.

#include "packages/api.h"

#include <QDate>

namespace payables {

struct ValoresTitulo {
    bool baixado = false;  // DATA_BAIXA set
    double valor = 0;
    double abatimento = 0;
    double multa = 0;
    double moraDiaria = 0;
    double valorJuros = 0;
    double desconto = 0;
    bool descontoPercentual = false;  // DESC_TIPO_DESCONTO "%"
    QDate dataDesconto;  // invalid: none
    double descontoDiario = 0;
    double taxaBoleto = 0;
    QDate vencimentoOriginal;  // invalid: counts as day 0
};

// Net value payable on `hoje`; 0 for a settled title. Not rounded.
KARVO_PACKAGES_API double ValorLiquidoAtual(const ValoresTitulo& t, const QDate& hoje);

// Half away from zero to the cent, as a NUMBER(15,2) column keeps it.
KARVO_PACKAGES_API double ArredondaCentavo(double valor);

// The fine or the daily interest from its percentage of the value, to the cent.
KARVO_PACKAGES_API double ValorDoPercentual(double valor, double percentual);

}  // namespace payables
