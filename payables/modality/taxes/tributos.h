#pragma once
// Tax and utility payments of a modality row: the collection bar code
// (44 digits, FEBRABAN collection layout) cut into its typeable line, due
// date and value and checked; the bills pages' bar-code versus typeable-line
// entry; the INSS payment code. No widgets.

#include "payables/modality/regras_paginas.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace hostdb {
class Session;
}

namespace payables::modalidade {

// A decoded collection bar code.
struct TCodBarFEBRABAN {
    QString codigoBarra;
    QString linhaDigitavelBloco1, linhaDigitavelBloco2, linhaDigitavelBloco3, linhaDigitavelBloco4;
    QDate DataVencimento;  // invalid: none
    double Valor = 0;      // reais
};

// The due date a code carries: the free field's first eight characters as
// YYYYMMDD (free field from position 20, or 24 for segment "6"); none when
// invalid or earlier than the title's issue date.
QDate VencimentoDoCodigoBarras(const QString& codigo, const QDate& emissao);

// True when a 44-character code carries a usable due date.
bool VencimentoNoCodigoBarras(const QString& codigo, const QDate& emissao);

// Cuts and checks the code; on a fault returns the message the user is shown
// and leaves `r` empty.
QString DecompoeCodigoBarrasArrecadacao(const QString& codigo, const QDate& emissao, TCodBarFEBRABAN& r);

// The edits of a bank's "Contas e Tributos com Código de Barras" page.
struct ControlesContas {
    int banco;
    const char* codigoBarra;
    const char* linha[4];
    const char* vencimento;
    const char* valor;
    const char* leiaute;  // the page's " Tipo Lay-Out " group
    const char* limpaCodigo;  // the buttons that empty the bar code and the typeable line
    const char* limpaLinha;
};

// nullptr for a bank without such a page.
const ControlesContas* ControlesContasDoBanco(int banco);

// The read-only state of the page's edits for a mode ("B" bar code, any other
// text typeable line); nothing for other banks.
Exibicao AjustaLeiauteContasTributos(int banco, const QString& modo, bool vencimentoNoCodigo);

// The controls of a bank's INSS payment code.
struct ControlesInss {
    int banco;
    const char* edit;
    const char* botao;
    const char* descricao;
};
const ControlesInss* ControlesInssDoBanco(int banco);
const ControlesInss* ControlesInssDoEdit(const QString& edit);

// The parameter row of an INSS payment code.
struct ParametroInss {
    QVariant id;
    QVariant descricao;
};
std::optional<ParametroInss> BuscaParametroInss(hostdb::Session& s, qint64 codigo);

}  // namespace payables::modalidade
