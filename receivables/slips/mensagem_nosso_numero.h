#pragma once
// "Limite da Faixa de Nosso Número atingido ...": the warning that an
// account's our-number range is used up or ending, and the range check that
// shows it before a slip is made.

#include "framework/forms/single_form.h"

#include <QVariant>

class TLabel;

class TF_MensagemNossoNumero : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MensagemNossoNumero(QWidget* owner = nullptr);

    TLabel* lblMensagem;
    TLabel* lblObservacao;
    QVariant SeqNumeroConta;  // the account the warning is about
};

extern TF_MensagemNossoNumero* F_MensagemNossoNumero;

// Shows the warning modally for the account and releases it, also when
// showing fails.
void Mostra_Mensagem_Nosso_Numero(const QString& mensagem, const QVariant& seqNumeroConta);

// True only when the account's next our-number lies beyond the end of its
// range; warns when the range is used up or ending. Every failure inside is
// swallowed: the answer is what was decided before it.
bool AcabouFaixaNN(const QVariant& codigoBanco, const QVariant& seqNumeroConta);

// The answer of a variant comparison: c when a equals b, else d.
QVariant IIf(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d);
