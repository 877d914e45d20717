/*
 * Builds two dialogs in code and turns the user's answer into plain fields that the caller reads
 * once they close. The number dialog takes `v_numero_aux` before it is shown and leaves the typed
 * text, unconverted, in `v_aux`, with the outcome in `ok`. The divergence dialog gets its texts
 * through `mostra` and answers through `confirma` and `ModalResult`.
 */
#include "shipments/notes/print/impressao_nota_faturada.h"

#include "framework/forms/layout_helpers.h"

#include <ui/controls.h>

#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

TF_Numero_Nota::TF_Numero_Nota(QWidget* owner) : TFilter(owner) {
    setObjectName("F_Numero_Nota");
    setCaption(QString::fromUtf8("Formulário Inicial"));
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(10, 10, 10, 10);
    linha->addWidget(fw::label(this, "Label1", "Número do formulário Inicial:"));
    NumEdit1 = new TEdit(this);
    NumEdit1->setObjectName("NumEdit1");
    NumEdit1->setAlignment(Qt::AlignRight);
    linha->addWidget(NumEdit1, 1);
    fw::layoutOf(this)->addLayout(linha);
    resize(340, 90);
}

void TF_Numero_Nota::FormShow(QObject* Sender) {
    TFilter::FormShow(Sender);
    // The cast keeps the number in whole digits: as a double, 1234567 would read "1.23457e+06".
    NumEdit1->setText(QString::number(qlonglong(v_numero_aux)));
    // Closing the window without pressing a button thus counts as cancelled.
    ok = 0;
}

void TF_Numero_Nota::B_OKClick(QObject* Sender) {
    // The results are stored before the base handler runs, so they are ready whatever it does to
    // the form.
    v_aux = NumEdit1->text();
    ok = 1;
    TFilter::B_OKClick(Sender);
}

void TF_Numero_Nota::B_CancelaClick(QObject* Sender) {
    // The text is kept on cancelling too, so the caller has to go by `ok`, not by an empty
    // `v_aux`.
    v_aux = NumEdit1->text();
    ok = 0;
    TFilter::B_CancelaClick(Sender);
}

TF_Faturamento_Mensagem::TF_Faturamento_Mensagem(QWidget* owner) : TForm(owner) {
    setObjectName("F_Faturamento_Mensagem");
    setCaption("Faturamento");
    KeyPreview = true;
    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(14, 12, 14, 12);
    Label1 = fw::label(this, "Label1", "");
    Label2 = fw::label(this, "Label2", "");
    corpo->addWidget(Label1);
    corpo->addWidget(Label2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    B_Sim = new TButton(this, "&Sim");
    B_Sim->setObjectName("B_Sim");
    B_Sim->OnClick = [this](QObject* s) { B_SimClick(s); };
    B_Nao = new TButton(this, QString::fromUtf8("&Não"));
    B_Nao->setObjectName("B_Nao");
    B_Nao->OnClick = [this](QObject* s) { B_NaoClick(s); };
    botoes->addWidget(B_Sim);
    botoes->addWidget(B_Nao);
    corpo->addLayout(botoes);
    resize(520, 110);
}

// `value()` gives an empty text for a missing line. Both states are set in full, so one form can
// be shown again with another `trava`.
void TF_Faturamento_Mensagem::mostra(const QStringList& linhas, bool trava) {
    Label1->setCaption(linhas.value(0));
    Label2->setCaption(linhas.value(1));
    B_Sim->setVisible(!trava);
    B_Nao->setCaption(trava ? QStringLiteral("&Sair") : QString::fromUtf8("&Não"));
    QPalette p = B_Nao->palette();
    p.setColor(QPalette::ButtonText, trava ? QColor(Qt::black) : QColor(Qt::red));
    B_Nao->setPalette(p);
}

void TF_Faturamento_Mensagem::B_SimClick(QObject*) {
    confirma = true;
    ModalResult = mrYes;
}

void TF_Faturamento_Mensagem::B_NaoClick(QObject*) {
    confirma = false;
    ModalResult = mrNo;
}

void TF_Faturamento_Mensagem::FormKeyPress(QObject*, QChar& Key) {
    // With "&Sim" hidden, Enter leaves through the remaining button; otherwise the key passes on
    // untouched. `isVisibleTo` asks about the button's own hiding, and clearing `Key` ends its
    // handling.
    if (Key == QChar(u'\r') && !B_Sim->isVisibleTo(this)) {
        Key = QChar();
        B_NaoClick(this);
    }
}
