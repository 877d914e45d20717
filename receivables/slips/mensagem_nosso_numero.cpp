/*
 * Checks whether an account's our-number range has run out and puts the warning on screen.
 * AcabouFaixaNN runs the range query, lets AvaliaFaixa judge the row and hands any resulting text
 * to Mostra_Mensagem_Nosso_Numero. That function creates the form, keeps it in the global
 * F_MensagemNossoNumero while it is shown modally, and frees it afterwards. The answer to the
 * caller does not depend on whether the warning could be shown.
 */
#include "receivables/slips/mensagem_nosso_numero.h"

#include "receivables/slips/faixa_nosso_numero.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/utilities.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/screens.h>

#include <QStyle>

TF_MensagemNossoNumero* F_MensagemNossoNumero = nullptr;

TF_MensagemNossoNumero::TF_MensagemNossoNumero(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_MensagemNossoNumero");
    setCaption(QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    resize(520, 300);
    B_Sair->setCaption("&Ok");
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    lblMensagem = fw::label(this, "lblMensagem", "");
    lblMensagem->setWordWrap(true);
    // Plain text keeps characters such as "<" or "&" in a message literal; Qt would otherwise
    // guess whether the text is markup.
    lblMensagem->setTextFormat(Qt::PlainText);
    lblMensagem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f = lblMensagem->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 1);
    lblMensagem->setFont(f);
    lblMensagem->setContentsMargins(12, 12, 12, 4);
    lblObservacao = fw::label(this, "lblObservacao",
                              "Para não exibir mais este aviso, desmarque \"Exibir aviso de término da faixa\" "
                              "no cadastro da conta corrente.");
    lblObservacao->setWordWrap(true);
    lblObservacao->setContentsMargins(12, 4, 12, 12);
    fw::layoutOf(this)->addWidget(lblMensagem, 1);
    fw::layoutOf(this)->addWidget(lblObservacao);
    fw::captions(siLang_F_Single_Form5,
                 {{"F_MensagemNossoNumero",
                   {"Limite da Faixa de Nosso Número atingido ...", "Límite del Rango de Nuestro Número alcanzado ...",
                    "Our-Number Range Limit Reached ..."}},
                  {"B_Sair", {"&Ok", "&Ok", "&Ok"}},
                  {"lblObservacao",
                   {"Para não exibir mais este aviso, desmarque \"Exibir aviso de término da faixa\" no cadastro da "
                    "conta corrente.",
                    "Para no mostrar más este aviso, desmarque \"Exibir aviso de término da faixa\" en el registro de "
                    "la cuenta corriente.",
                    "To stop this warning, untick \"Exibir aviso de término da faixa\" in the bank account register."}}});
}

void Mostra_Mensagem_Nosso_Numero(const QString& mensagem, const QVariant& seqNumeroConta) {
    F_MensagemNossoNumero = TForm::Create<TF_MensagemNossoNumero>(nullptr);
    // The destructor runs on a normal return and when an exception leaves the function, so the
    // form is freed either way. The global is cleared before Free, so it never points at a form
    // being destroyed.
    struct Libera {
        ~Libera() {
            TF_MensagemNossoNumero* f = F_MensagemNossoNumero;
            F_MensagemNossoNumero = nullptr;
            f->Free();
        }
    } libera;
    TLabel* l = F_MensagemNossoNumero->lblMensagem;
    l->setCaption(mensagem);
    // Each CR turns into one LF, so "A\rB" shows on two lines, while a CR LF pair would give two
    // breaks and a blank line.
    l->setText(l->text().replace(QLatin1Char('\r'), QLatin1Char('\n')));  // CR breaks the line, as the caller wrote it
    F_MensagemNossoNumero->SeqNumeroConta = seqNumeroConta;
    F_MensagemNossoNumero->ShowModal();
}

bool AcabouFaixaNN(const QVariant& codigoBanco, const QVariant& seqNumeroConta) {
    using namespace receivables::slips;
    bool resultado = false;
    try {
        auto q = routines::consulta({SqlFaixaNossoNumero()});
        q->ParamByName("CODIGO_BANCO")->setValue(codigoBanco);
        q->ParamByName("SEQ_NUMERO_CONTA")->setValue(seqNumeroConta);
        q->Open();
        TQuery* linha = q.get();
        const bool temLinha = !q->Eof();
        // The reader holds a plain pointer to the query, which therefore has to stay alive until
        // AvaliaFaixa returns. A column the query lacks reads as a null value, and temLinha tells
        // an empty result from a row of nulls.
        const AvisoFaixa a = AvaliaFaixa(Registro([linha](const QString& c) {
                                             TField* f = linha->FindField(c);
                                             return f ? f->Value() : QVariant();
                                         }),
                                         temLinha);
        // Stored before the warning is shown: if the form throws, the catch below still returns
        // the decision. A failure in the query leaves the initial false.
        resultado = a.acabou;
        if (!a.mensagem.isEmpty()) Mostra_Mensagem_Nosso_Numero(a.mensagem, seqNumeroConta);
    } catch (...) {
    }
    return resultado;
}

// An ordinary function call, so c and d are both evaluated before the comparison, whichever is
// returned.
QVariant IIf(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d) {
    return SeIgualEntao(a, b, c, d);
}
