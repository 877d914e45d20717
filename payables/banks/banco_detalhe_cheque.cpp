/*
 * Draws a cheque whose parts are buttons and lets the user set the line and column where each part
 * stands. A click goes through abre, which builds a small modal dialog, runs it and frees it;
 * those dialogs share TCF_BancoDetalheChequeValores and differ in the pair of columns they edit.
 * No position is kept in these classes: posicao binds the edits to the data source of the global
 * F_Banco, so the values live in the dataset behind that form. F_Banco therefore has to exist
 * before a form here is built, or its edits get no data source.
 */
#include "payables/banks/banco_detalhe_cheque.h"

#include "payables/banks/banco.h"
#include "payables/banks/campos_banco.h"

#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The binding is made once, at construction. With F_Banco null the edit is still created, but with
// a null data source instead of a dereferenced null pointer.
TDBEdit* posicao(QWidget* pai, const char* nome, const char* coluna) {
    return fw::dbEdit(pai, nome, F_Banco ? F_Banco->DS_MainTable : nullptr, coluna, 70);
}

// Shows a part's dialog for one use, freed also when showing fails.
template <class Dialogo>
void abre(QWidget* owner) {
    auto* d = TForm::Create<Dialogo>(owner);
    struct Libera {
        TForm* f;
        ~Libera() { f->Free(); }
    } libera{d};
    // Blocks until the dialog is closed; only then does the destructor of libera free it. The
    // modal result is not passed on to the caller.
    d->ShowModal();
}

}  // namespace

TF_BancoDetalheCheque::TF_BancoDetalheCheque(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_BancoDetalheCheque");
    setCaption("Cheque");
    auto* face = new QWidget(this);
    face->setObjectName("Face");
    // The #Face selector keeps the background and border on the frame itself; without it the style
    // would cascade to the labels and buttons inside.
    face->setStyleSheet("#Face { background: #f6f3e4; border: 1px solid #b8b08a; }");
    auto* g = new QGridLayout(face);
    g->setContentsMargins(14, 12, 14, 12);
    // Takes the member pointer by reference, so one call both fills the field and returns the
    // button for the grid.
    auto parte = [&](TSpeedButton*& b, const char* nome, const QString& legenda) {
        b = new TSpeedButton(face, legenda);
        b->setObjectName(nome);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        return b;
    };
    g->addWidget(fw::label(face, "Label1", "Pague por este cheque"), 0, 0);
    g->addWidget(parte(SpeedButton1, "SpeedButton1", "&R$ 1.234,78"), 0, 3, Qt::AlignRight);
    g->addWidget(parte(SpeedButton2, "SpeedButton2", "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e "), 1, 0, 1, 4);
    // The sample amount 1.234,78 in words breaks after "Setenta e" on the row above and ends here,
    // the rest of the row being filled with 81 asterisks.
    g->addWidget(parte(SpeedButton3, "SpeedButton3", "&Oito Centavos)" + QString(81, '*')), 2, 0, 1, 4);
    g->addWidget(fw::label(face, "Label2", "Nominal a"), 3, 0);
    g->addWidget(parte(SpeedButton4, "SpeedButton4", "Nome da Empresa"), 3, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(parte(SpeedButton5, "SpeedButton5", QString::fromUtf8("Cidade, Dia de Mês ")), 4, 2, Qt::AlignRight);
    Button1 = new TButton(face, "Ano");
    Button1->setObjectName("Button1");
    Button1->setFlat(true);
    g->addWidget(Button1, 4, 3, Qt::AlignLeft);
    g->addWidget(fw::label(face, "Label3", QString(32, '_').toLatin1().constData()), 5, 3, Qt::AlignRight);
    g->addWidget(fw::label(face, "Label4", "Assinatura"), 6, 3, Qt::AlignHCenter);
    g->setColumnStretch(1, 1);
    auto* linhas = new QHBoxLayout;
    // These two measure the whole cheque, so they sit on the form itself rather than behind a
    // button.
    DBEdit1 = posicao(this, "DBEdit1", "QUANTIDADE_LINHAS");
    DBEdit2 = posicao(this, "DBEdit2", "LARGURA");
    linhas->addWidget(fw::label(this, "Label5", "Quantidade Linhas"));
    linhas->addWidget(DBEdit1);
    linhas->addWidget(fw::label(this, "Label6", "Largura"));
    linhas->addWidget(DBEdit2);
    linhas->addStretch(1);
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->addWidget(face);
    v->addLayout(linhas);
    v->addStretch(1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    // Each click builds a new dialog, so nothing carries over from an earlier opening except what
    // the dataset holds.
    SpeedButton1->OnClick = [this](QObject*) { abre<TF_BancoDetalheChequeValores>(this); };
    SpeedButton2->OnClick = [this](QObject*) { abre<TF_BancoDetalheChequeExtenso1>(this); };
    SpeedButton3->OnClick = [this](QObject*) { abre<TF_BancoDetalheChequeExtenso2>(this); };
    SpeedButton4->OnClick = [this](QObject*) { abre<TF_BancoDetalheChequeNominal>(this); };
    SpeedButton5->OnClick = [this](QObject*) { abre<TF_BancoDetalheChequeData>(this); };
    Button1->OnClick = [this](QObject*) { abre<TF_BancoDetalheChequeAno>(this); };
    resize(760, 360);
}

// The focus has to move before the base handler runs, so that the edit's exit is handled while the
// form is still open.
void TF_BancoDetalheCheque::B_SairClick(QObject* Sender) {
    // What was typed into the width or the line count reaches the bank row.
    if (DBEdit1->hasFocus() || DBEdit2->hasFocus()) B_Sair->setFocus();
    TF_Single_Form5::B_SairClick(Sender);
}

// linha and coluna are names of dataset columns, not positions.
TCF_BancoDetalheChequeValores::TCF_BancoDetalheChequeValores(QWidget* owner, const char* nome, const QString& legenda,
                                                             const char* linha, const char* coluna)
    : TForm(owner) {
    setObjectName(nome);
    setCaption(legenda);
    auto* g = new QGridLayout(this);
    DBEdit1 = posicao(this, "DBEdit1", linha);
    DBEdit2 = posicao(this, "DBEdit2", coluna);
    g->addWidget(fw::label(this, "Label1", "Linha"), 0, 0);
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(fw::label(this, "Label2", "Coluna"), 1, 0);
    g->addWidget(DBEdit2, 1, 1);
    auto* h = new QHBoxLayout;
    // Fills B_Ok and B_Cancel by reference, so it must come before the handlers are assigned
    // below.
    payables::bancos::okCancela(this, h, B_Ok, B_Cancel);
    g->addLayout(h, 2, 0, 1, 2);
    // Setting ModalResult is what ends the ShowModal in abre. The handlers store nothing
    // themselves, as the edits are bound to their columns.
    B_Ok->OnClick = [this](QObject*) { ModalResult = mrOk; };
    B_Cancel->OnClick = [this](QObject*) { ModalResult = mrCancel; };
    resize(240, 120);
}

void TCF_BancoDetalheChequeValores::FormShow(QObject* Sender) {
    TForm::FormShow(Sender);
    DBEdit1->setFocus();
}

// This class and the five after it add no behaviour, just an object name, a caption and a
// LINHA_/COLUNA_ column pair.
TF_BancoDetalheChequeValores::TF_BancoDetalheChequeValores(QWidget* owner)
    : TCF_BancoDetalheChequeValores(owner, "F_BancoDetalheChequeValores", "Informe os valores...", "LINHA_VALOR",
                                    "COLUNA_VALOR") {}
TF_BancoDetalheChequeExtenso1::TF_BancoDetalheChequeExtenso1(QWidget* owner)
    : TCF_BancoDetalheChequeValores(owner, "F_BancoDetalheChequeExtenso1", "Informe os Valores...", "LINHA_EXTENSO1",
                                    "COLUNA_EXTENSO1") {}
TF_BancoDetalheChequeExtenso2::TF_BancoDetalheChequeExtenso2(QWidget* owner)
    : TCF_BancoDetalheChequeValores(owner, "F_BancoDetalheChequeExtenso2", "Informe os Valores...", "LINHA_EXTENSO2",
                                    "COLUNA_EXTENSO2") {}
TF_BancoDetalheChequeNominal::TF_BancoDetalheChequeNominal(QWidget* owner)
    : TCF_BancoDetalheChequeValores(owner, "F_BancoDetalheChequeNominal", "Informe o Valor...", "LINHA_NOMINAL",
                                    "COLUNA_NOMINAL") {}
TF_BancoDetalheChequeData::TF_BancoDetalheChequeData(QWidget* owner)
    : TCF_BancoDetalheChequeValores(owner, "F_BancoDetalheChequeData", "Informe os Valores...", "LINHA_DATA",
                                    "COLUNA_DATA") {}
TF_BancoDetalheChequeAno::TF_BancoDetalheChequeAno(QWidget* owner)
    : TCF_BancoDetalheChequeValores(owner, "F_BancoDetalheChequeAno", "Informe os Valores...", "LINHA_ANO",
                                    "COLUNA_ANO") {}
