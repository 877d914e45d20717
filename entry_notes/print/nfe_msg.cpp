/*
 * Builds the dialog that lists the notes left without an NF-e file, with a tip that folds out
 * below the grid. The caller fills the grid with preencher_grid and then shows the form; FormShow
 * puts it in its folded state, and B_DicaClick switches between the two states. Visibility of the
 * tip box, caption of the button and window height have to change together in both methods.
 */
#include "entry_notes/print/nfe_msg.h"

#include <algorithm>

#include <QHeaderView>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The window heights without and with the tip; the difference of 137 pixels is the room the tip
// box gets.
constexpr int kAlturaSemDica = 233;
constexpr int kAlturaComDica = 370;

}  // namespace

TF_NFe_Msg::TF_NFe_Msg(QWidget* owner) : TForm(owner) {
    setObjectName("F_NFe_Msg");
    setCaption(QString::fromUtf8("Atenção"));
    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(8, 8, 8, 8);
    Label1 = new TLabel(this);
    Label1->setObjectName("Label1");
    Label1->setText(QString::fromUtf8("Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:"));
    corpo->addWidget(Label1);

    StringGrid1 = new QTableWidget(0, 3, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setWordWrap(false);
    // The last column takes up the spare width, which matters because the horizontal scroll bar is
    // switched off below.
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setColumnWidth(0, 100);
    StringGrid1->setColumnWidth(1, 60);
    StringGrid1->setColumnWidth(2, 326);
    corpo->addWidget(StringGrid1, 1);

    auto* botoes = new QHBoxLayout;
    B_Dica = new TButton(this, "Dica >>");
    B_Dica->setObjectName("B_Dica");
    B_Dica->OnClick = [this](QObject* s) { B_DicaClick(s); };
    B_OK = new TButton(this, "OK");
    B_OK->setObjectName("B_OK");
    B_OK->OnClick = [this](QObject*) { ModalResult = mrOk; };
    botoes->addWidget(B_Dica);
    botoes->addStretch(1);
    botoes->addWidget(B_OK);
    corpo->addLayout(botoes);

    GroupBox_Dica = new TGroupBox(this, "Dica");
    GroupBox_Dica->setObjectName("GroupBox_Dica");
    auto* dica = new QVBoxLayout(GroupBox_Dica);
    Memo_Dica = new TMemo(GroupBox_Dica);
    Memo_Dica->setObjectName("Memo_Dica");
    Memo_Dica->setReadOnly(true);
    Memo_Dica->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo_Dica->setLines(
        {QString::fromUtf8("Possivelmente as notas acima não foram geradas por ausência de dados obrigatórios para a "
                           "Nota Fiscal "),
         QString::fromUtf8("Eletrônica, por favor, verifique as seguintes situações:"), QString(),
         QString::fromUtf8("- No cadastro de Empresa/Cliente/Fornecedor, verifique se o campo CEP está relacionado a "
                           "um CEP "),
         QString::fromUtf8("cadastrado no sistema;"), QString(),
         QString::fromUtf8("- No cadastro de CEP verifique se o campo Cidade está preenchido;")});
    dica->addWidget(Memo_Dica);
    corpo->addWidget(GroupBox_Dica);
    StringGrid1->setMinimumHeight(40);
    resize(570, kAlturaSemDica);
    // Fixes the height only; the width of 570 can still be changed by the user.
    setFixedHeight(kAlturaSemDica);
}

// Replaces the earlier content: the row count follows the list, and setItem hands each new item to
// the table, which deletes the one it displaces. An empty list leaves no rows.
void TF_NFe_Msg::preencher_grid(const nfe::TMnota& linhas) {
    StringGrid1->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const nfe::LinhaMnota& l = linhas[i];
        const QString textos[3] = {l.numero, l.serie, l.destinatario};
        for (int c = 0; c < 3; ++c) StringGrid1->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
    // The texts fit their columns in this font.
    const int larguras[3] = {100, 60, 326};
    for (int c = 0; c < 3; ++c) {
        StringGrid1->resizeColumnToContents(c);
        // The design width is a minimum: in the first column a content width of 90 gives 98 and
        // stays at 100, while 120 widens it to 128. The 8 extra pixels keep the text off the cell
        // border.
        StringGrid1->setColumnWidth(c, std::max(larguras[c], StringGrid1->columnWidth(c) + 8));
    }
}

// The constructor leaves the tip box unhidden, so each showing starts by folding it, whatever
// state the form was left in.
void TF_NFe_Msg::FormShow(QObject*) {
    GroupBox_Dica->hide();
    B_Dica->setCaption("Dica >>");
    setFixedHeight(kAlturaSemDica);
    B_Dica->setFocus();
}

void TF_NFe_Msg::B_DicaClick(QObject*) {
    // isHidden tells whether the box itself was hidden explicitly, so the answer does not depend
    // on the form being on screen.
    const bool abre = GroupBox_Dica->isHidden();
    GroupBox_Dica->setVisible(abre);
    B_Dica->setCaption(abre ? "Dica <<" : "Dica >>");
    setFixedHeight(abre ? kAlturaComDica : kAlturaSemDica);
}
