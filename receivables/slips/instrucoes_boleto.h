#pragma once
// The instruction lines of a slip: the bank's or account's slip observation
// with its placeholders filled from the title, the fixed sentences of the
// installation's invoicing mode, the updated-value sentences, and the eight
// stored lines cut from them.

#include "receivables/slips/gb_titulo.h"
#include "receivables/slips/registro_boleto.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace hostdb {
class Session;
}

namespace receivables::slips {

// What the engine keeps of a run (the configuration read at its creation)
// and of the title being filled.
struct ContextoBoleto {
    QString Metodo_Faturamento;  // calculo_faturamento
    QString Calculo_Mora;
    int OpcaoValor = 0;  // 0 original value, 1 open value, 2 updated at the base date
    QString NumeroBoletoTitulo;  // the title's our-number
    Registro DadosCedente;  // Q_DadosCedente
    Registro AgenciaBoleto;  // Q_AgenciaBoleto
    Registro Parametros;  // Q_Parametros
    Registro ParametrosFinanceiro;  // Q_ParametrosFinanceiro
    bool TemParametrosFinanceiro = false;
    // The engine's print button: no protest sentence in "METODO_B", and in
    // "METODO_E" the fine, protest and payment-order sentences in that order
    // for every bank but 453.
    bool BotaoImpressao = false;
};

// Placeholders: every occurrence replaced, capitals as written; any failure
// gives the text back as it came.
QString substituirNumeroNota(hostdb::Session& s, const QString& texto, const QVariant& titulo);
QString substituirNumeroPedido(hostdb::Session& s, const QString& texto, const QVariant& titulo);
QString substituirCodigoClienteAgente(hostdb::Session& s, const QString& texto, const QVariant& titulo);
QString substituirValorAbatimento(const QString& texto, int gerar, double valor, int opcaoValor, int& usado);
QString substituirValorMultaSimples(const QString& texto, double valor);
QString substituirDiasProtesto(const QString& texto, int gerar, double dias, int& usado);
QString substituirMulta(const QString& texto, double valor, double percentual);
QString substituirMoraDiaria(const QString& texto, double valor, double percentual);
QString substituirDesconto(const QString& texto, double valor, double percentual);
QString substituirDataDesconto(const QString& data, const QString& texto);
QString substituirDataProtesto(const QString& data, const QString& texto);

struct Observacao {
    QString texto;  // expanded; empty when bank and account have none
    QString V_ObservacaoBoleto;  // as configured
    bool usada = false;
    int ObservacaoValorAbatimento = 0;
    int ObservacaoDiasProtesto = 0;
};

// The placeholders of one title's observation, in their order.
QString expandeObservacao(hostdb::Session& s, const QString& texto, const Registro& linha, int gerar,
                          int opcaoValor, Observacao& o);

// Fills the component's instruction list and species for the title's row.
Observacao MontaInstrucoes(hostdb::Session& s, TgbTitulo& boleto, const Registro& linha,
                           const ContextoBoleto& ctx);

// The eight stored instruction lines: the observation cut at each "." when
// it has one, else the component's first eight lines; 70 characters at most.
QStringList LinhasInstrucao(const QString& observacao, const QStringList& instrucoes);

}  // namespace receivables::slips
