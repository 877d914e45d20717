/*
 * Turns the text of an exception into something the user can act on, one message at a time.
 * Translate hands the text to translateText, which either looks up a friendly message and shows
 * this dialog, or, for online accounting, records, lists and then clears the inconsistencies. Both
 * ways can open a modal window, whose event loop may deliver further exceptions; busy_ and
 * pending_ put those in a queue. The database work runs on "Data_Base", so a failing connection
 * surfaces as a new exception from here.
 */
#include "framework/errors/erro.h"

#include "framework/errors/processar_contabilizacao_inconsistencia.h"

#include "framework/forms/base_layout.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/lang.h>

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

#include <memory>

TF_Erro* F_Erro = nullptr;

namespace {

void execBlock(QObject* owner, const QString& sql) {
    auto q = std::make_unique<TQuery>(owner);
    q->setDatabaseName("Data_Base");
    q->SQL().Add(sql);
    q->ExecSQL();
}

// The pieces are joined without separators, so the blanks before the package name are what keep it
// apart from BEGIN.
const QString kGravaInconsistencia = QStringLiteral("BEGIN") +
                                     "  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;";
// The clearing block; its DELETE runs as a statement of its own right after
// the call, since blocks here only call routines.
const QString kZeraInconsistencia = QStringLiteral("BEGIN") +
                                    "  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" + "END;";
// There is no WHERE, so it removes every row the statement can see; Oracle lets FROM be left out.
const QString kApagaInconsistencias = QStringLiteral("DELETE KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO");

// If the package call throws, the DELETE is not run.
void clearInconsistencies(QObject* owner) {
    execBlock(owner, kZeraInconsistencia);
    execBlock(owner, kApagaInconsistencias);
}

QPixmap banner() {
    // As wide as the form. Inside the 1-pixel side margins 518 pixels remain, and Image2 scales
    // the picture to fit.
    QPixmap p(520, 8);
    QPainter painter(&p);
    QLinearGradient g(0, 0, p.width(), 0);
    g.setColorAt(0, QColor(178, 34, 34));
    g.setColorAt(1, QColor(232, 120, 60));
    painter.fillRect(p.rect(), g);
    return p;
}

}  // namespace

TF_Erro::TF_Erro(QWidget* owner) : TForm(owner) {
    setObjectName("F_Erro");
    setCaption("Mensagem");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground, true);
    // The selector is the class name, so the border applies to the form and is not inherited by
    // its child widgets.
    setStyleSheet("TF_Erro { background: white; border: 1px solid #8a8a8a; }");
    setFixedSize(520, 230);

    Image2 = new TImage(this);
    Image2->setObjectName("Image2");
    Image2->setPixmap(banner());
    Image2->setScaledContents(true);
    Image1 = new TImage(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    Memo1 = new TMemo(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setColor(Qt::white);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Fechar1 = new TMenuItem(PopupMenu1, "Fechar", TextToShortCut("Enter"));
    Fechar1->setObjectName("Fechar1");
    Fechar1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    Copiarinformaestcnicas1 = new TMenuItem(PopupMenu1, QString::fromUtf8("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName("Copiarinformaestcnicas1");
    Copiarinformaestcnicas1->OnClick = [this](QObject* s) { Copiarinformaestcnicas1Click(s); };
    // The memo covers most of the form, so the menu is attached to it as well as to the form
    // itself.
    ui::setPopupMenu(Memo1, PopupMenu1);
    setPopupMenu(PopupMenu1);

    SpeedButton1 = new TSpeedButton(this, "&OK");
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setGlyph(style()->standardIcon(QStyle::SP_DialogOkButton));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setAutoRaise(false);
    SpeedButton1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    SpeedButton1->setMinimumSize(96, 32);
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };

    auto* grid = new QGridLayout(this);
    // One pixel at the left, top and right leaves the style sheet's border uncovered; the 12 below
    // keep the button off the edge.
    grid->setContentsMargins(1, 1, 1, 12);
    grid->setHorizontalSpacing(12);
    grid->addWidget(Image2, 0, 0, 1, 3);
    grid->addWidget(Image1, 1, 0);
    grid->addWidget(Memo1, 1, 1, 1, 2);
    grid->addWidget(SpeedButton1, 2, 2, Qt::AlignRight);
    grid->setColumnMinimumWidth(0, 72);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    grid->setRowMinimumHeight(0, 8);

    siLang_F_Erro = fw::translator(this, "siLang_F_Erro");
    siLang_F_Erro->Caption("F_Erro", "Mensagem", "Mensaje", "Message");
    siLang_F_Erro->Caption("Fechar1", "Fechar", "Cerrar", "Close");
    siLang_F_Erro->Caption("Copiarinformaestcnicas1", QString::fromUtf8("Copiar informações técnicas"),
                           QString::fromUtf8("Copiar información técnica"), "Copy technical information");
}

// The text is copied into a QString here, so a queued message does not depend on the exception
// object staying alive.
void TF_Erro::Translate(QObject*, const std::exception& E) { translateText(QString::fromUtf8(E.what())); }

void TF_Erro::translateText(const QString& message) {
    // Reached while an earlier message is still being handled. If B and C arrive while A is up,
    // they wait in pending_ and appear in that order after A closes; nested dialogs are avoided.
    if (busy_) {
        pending_.append(message);
        return;
    }
    busy_ = true;
    // Resets busy_ on every way out, including a throw; otherwise all later messages would only be
    // queued. After a throw, pending_ keeps its entries, and the next call takes them up after its
    // own message.
    struct Done {
        bool& busy;
        ~Done() { busy = false; }
    } done{busy_};
    QString next = message;
    for (;;) {
        // The match is case-sensitive. On this branch the raw text is neither shown nor stored in
        // sMensagemTecnica.
        if (next.contains("CTB_ONLINE"))
            showInconsistencies();
        else
            showMessage(next);
        if (pending_.isEmpty()) break;
        next = pending_.takeFirst();
    }
}

void TF_Erro::showMessage(const QString& message) {
    sMensagemTecnica = message;
    {
        // The inner scope destroys the query before ShowModal, so no cursor stays open while the
        // user reads. If the look-up throws, the dialog is not shown, but sMensagemTecnica already
        // holds the new text.
        auto q = std::make_unique<TQuery>(this);
        q->setDatabaseName("Data_Base");
        q->SQL().Add("select karvo.pkg_erro.mensagem_erro(:1) mensagem from dual");
        q->ParamByName("1")->setAsString(message);
        q->Open();
        Memo1->setText(q->FieldByName("mensagem")->AsString());
    }
    ShowModal();
}

void TF_Erro::showInconsistencies() {
    // Runs before the try, so a failure here skips the clearing.
    execBlock(this, kGravaInconsistencia);
    TF_ProcessarContabilizacaoInconsistencia* lista = nullptr;
    try {
        // Created without an owner, so it has to be freed by hand. If creation throws, lista is
        // still null and the handler only clears the table.
        lista = F_ProcessarContabilizacaoInconsistencia = TForm::Create<TF_ProcessarContabilizacaoInconsistencia>(
            nullptr);
        // Closing first forces a fresh read, so the rows just recorded are included. With no rows,
        // no window opens.
        lista->Q_Inconsistencia->Close();
        lista->Q_Inconsistencia->Open();
        if (!lista->Q_Inconsistencia->IsEmpty()) lista->ShowModal();
    } catch (...) {
        if (lista) lista->Free();
        clearInconsistencies(this);
        throw;
    }
    // The form and its query go before the rows they show are deleted, in the same order as in the
    // handler above.
    lista->Free();
    clearInconsistencies(this);
}

void TF_Erro::SpeedButton1Click(QObject*) { ModalResult = mrOk; }

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
    // The empty string makes a blank line between the user's message and the raw one.
    const QStringList lines{"****** Mensagem Exibida ******", Memo1->Text(), QString(),
                            QString::fromUtf8("****** Mensagem Técnica ******"), sMensagemTecnica};
    QApplication::clipboard()->setText(lines.join('\n'));
}
