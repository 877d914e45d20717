/*
 * Shows the records of a data source in a fixed set of row panels, where row i stands for record
 * topo_ + i. Data flows down through atualiza, which reads the dataset and fills the controls, and
 * up through escreve, which moves to the row's record, edits and posts it, then refreshes. The
 * flag escrevendo_ is set while a write runs, so the data events and focus changes it causes start
 * no refresh or move of their own. Scrolling changes topo_ and refreshes too.
 */
#include "framework/search/criterios_grade.h"

#include <data/data.h>
#include <ui/consts.h>

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace fw {

namespace {

// Both are compared exactly, case included, with the OPERADOR text. They decide which values
// escreve clears and which value controls atualiza makes read-only, so the list given to
// setOperadores has to spell them the same way.
const QString Nulo = QStringLiteral("NULO");
const QString Entre = QStringLiteral("ENTRE");

// setText puts the cursor at the end, and atualiza runs after each typed character, so an equal
// text is left alone to keep the cursor where the operator is typing.
void poeTexto(TEdit* e, const QString& texto) {
    if (e->text() != texto) e->setText(texto);
}

// A text that is not in the list gives index -1, which shows no choice instead of leaving the one
// of the record shown before.
void poeEscolha(TComboBox* c, const QString& texto) {
    const int i = c->findText(texto.trimmed());
    if (c->currentIndex() != i) c->setCurrentIndex(i);
}

// A value that the operator does not use is read-only, with the "no" cursor.
void poeSoLeitura(TEdit* e, bool on) {
    e->setReadOnly(on);
    e->setCursor(on ? Qt::ForbiddenCursor : Qt::IBeamCursor);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, on ? clBtnFace : clWindow);
    e->setPalette(p);
}

}  // namespace

CriteriosGrade::CriteriosGrade(QWidget* parent, TDataSource* fonte, int linhasVisiveis)
    : ControlOf<QFrame>(parent), fonte_(fonte) {
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::NoFocus);
    auto* fora = new QHBoxLayout(this);
    fora->setContentsMargins(2, 2, 2, 2);
    fora->setSpacing(2);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(1);
    fora->addLayout(coluna, 1);
    // Titles over the columns, laid out as the rows are.
    auto* titulos = new QHBoxLayout;
    titulos->setContentsMargins(3, 0, 3, 0);
    titulos->setSpacing(4);
    auto titulo = [&](const char* nome, const char* texto) {
        auto* l = new TLabel(this, QString::fromUtf8(texto));
        l->setObjectName(nome);
        return l;
    };
    // 56 is the fixed width of the connector and 4 the spacing of the row, so the first title
    // starts above the field control.
    titulos->addSpacing(56 + 4);
    TLabel* campo = titulo("L_Campo", "Campo");
    campo->setMinimumWidth(170);
    titulos->addWidget(campo, 2);
    TLabel* operador = titulo("L_Operador", "Operador");
    operador->setFixedWidth(120);
    titulos->addWidget(operador);
    // The stretch of 4 matches the two value controls below, which have 2 each.
    titulos->addWidget(titulo("L_Valor", "Valor"), 4);
    coluna->addLayout(titulos);
    barra_ = new QScrollBar(Qt::Vertical, this);
    barra_->setObjectName("ScrollBar");
    fora->addWidget(barra_);
    connect(barra_, &QScrollBar::valueChanged, this, [this](int v) { rolaAte(v); });

    for (int i = 0; i < linhasVisiveis; ++i) {
        Linha l;
        l.painel = new QWidget(this);
        l.painel->setObjectName(QStringLiteral("Linha%1").arg(i + 1));
        l.painel->setAutoFillBackground(true);
        auto* h = new QHBoxLayout(l.painel);
        h->setContentsMargins(3, 1, 3, 1);
        h->setSpacing(4);
        l.conector = new TComboBox(l.painel);
        l.conector->setItems({QStringLiteral("E"), QStringLiteral("OU")});
        l.conector->setFixedWidth(56);
        l.campo = new TComboBox(l.painel);
        l.campo->setMinimumWidth(170);
        l.operador = new TComboBox(l.painel);
        l.operador->setFixedWidth(120);
        l.valor1 = new TEdit(l.painel);
        l.valor1->setMaxLength(40);
        l.valor2 = new TEdit(l.painel);
        l.valor2->setMaxLength(40);
        h->addWidget(l.conector);
        h->addWidget(l.campo, 2);
        h->addWidget(l.operador);
        h->addWidget(l.valor1, 2);
        h->addWidget(l.valor2, 2);
        coluna->addWidget(l.painel);
        // Rows past the last record hide their controls but keep the panel; the fixed height holds
        // their place.
        l.painel->setFixedHeight(l.painel->sizeHint().height());

        const int n = i;
        auto escolha = [this, n](TComboBox* c, const char* campo) {
            c->OnChange = [this, n, c, campo](QObject*) { escreve(n, QString::fromLatin1(campo), c->currentText()); };
        };
        escolha(l.conector, "CONECTOR");
        escolha(l.campo, "CAMPO");
        escolha(l.operador, "OPERADOR");
        for (auto [e, campo] : {std::pair{l.valor1, "VALOR1"}, {l.valor2, "VALOR2"}}) {
            // Structured bindings cannot be captured by a lambda before C++20, hence the plain
            // copies.
            TEdit* edit = e;
            const char* nome = campo;
            connect(edit, &QLineEdit::textEdited, this, [this, n, nome](const QString& t) {
                ui::guarded(this, [&] { escreve(n, QString::fromLatin1(nome), t); });
            });
        }
        for (QWidget* w :
             {static_cast<QWidget*>(l.conector), static_cast<QWidget*>(l.campo), static_cast<QWidget*>(l.operador),
              static_cast<QWidget*>(l.valor1), static_cast<QWidget*>(l.valor2)})
            ui::control(w)->OnEnter = [this, n](QObject*) {
                // topo_ is read when the focus arrives, so the row finds its record after any
                // scrolling.
                if (!escrevendo_) vaiPara(topo_ + n);
            };
        linhas_.push_back(l);
    }
    coluna->addStretch(1);
    // One write can raise several data events (edit, field changes, post); escreve refreshes once
    // at its end instead.
    connect(fonte_, &TDataSource::dataEvent, this, [this](TDataEvent, TField*) {
        if (!escrevendo_) atualiza();
    });
    atualiza();
}

TDataSet* CriteriosGrade::dados() const { return fonte_->DataSet(); }

void CriteriosGrade::setCampos(const QStringList& campos) {
    for (Linha& l : linhas_) {
        // Signals stay blocked while the items are replaced; atualiza then selects the record's
        // own text again, or nothing when the new list lacks it.
        QSignalBlocker b(l.campo);
        l.campo->setItems(campos);
    }
    atualiza();
}

void CriteriosGrade::setOperadores(const QStringList& operadores) {
    for (Linha& l : linhas_) {
        QSignalBlocker b(l.operador);
        l.operador->setItems(operadores);
    }
    atualiza();
}

// Takes a 0-based index while setRecNo counts from 1: index 4 becomes record number 5. A record
// that is already current is not set again.
bool CriteriosGrade::vaiPara(int registro) {
    TDataSet* d = dados();
    if (!d || !d->Active() || registro < 0 || registro >= d->RecordCount()) return false;
    if (d->CurrentIndex() != registro) d->setRecNo(registro + 1);
    return true;
}

// Writes one field of the record behind a visible row and posts it at once; a call made during
// another write is dropped. A new operator also clears the values it does not use: NULO clears
// both, ENTRE keeps both, and any other, such as "=", clears VALOR2.
void CriteriosGrade::escreve(int linha, const QString& campo, const QString& valor) {
    TDataSet* d = dados();
    if (!d || escrevendo_) return;
    escrevendo_ = true;
    try {
        if (vaiPara(topo_ + linha)) {
            if (d->State() != dsEdit && d->State() != dsInsert) d->Edit();
            d->FieldByName(campo)->setAsString(valor);
            if (campo == QLatin1String("OPERADOR")) {
                if (valor == Nulo) d->FieldByName(QStringLiteral("VALOR1"))->Clear();
                if (valor != Entre) d->FieldByName(QStringLiteral("VALOR2"))->Clear();
            }
            d->Post();
        }
    } catch (...) {
        // Without this reset a failed post would leave the flag set, and later changes would be
        // ignored. The refresh shows what the dataset holds now, and the error goes on to the
        // caller.
        escrevendo_ = false;
        atualiza();
        throw;
    }
    escrevendo_ = false;
    atualiza();
}

// atualiza has the last word on topo_, as it keeps the current record in view.
void CriteriosGrade::rolaAte(int topo) {
    if (topo == topo_) return;
    topo_ = topo;
    atualiza();
}

void CriteriosGrade::atualiza() {
    TDataSet* d = dados();
    const bool ativo = d && d->Active();
    const int total = ativo ? d->RecordCount() : 0;
    const int atual = ativo ? d->CurrentIndex() : -1;
    const int n = linhasVisiveis();
    // Moves the window just enough to hold the current record: with 5 rows, topo_ 0 and current
    // record 7, topo_ becomes 3 and records 3 to 7 show. The bound after it handles short lists: 3
    // records in 5 rows force topo_ to 0.
    if (atual >= 0 && atual < topo_) topo_ = atual;
    if (atual >= topo_ + n) topo_ = atual - n + 1;
    topo_ = qBound(0, topo_, qMax(0, total - n));
    {
        // Unblocked, the new range or value would emit valueChanged and come back here through
        // rolaAte.
        QSignalBlocker b(barra_);
        barra_->setRange(0, qMax(0, total - n));
        barra_->setPageStep(n);
        barra_->setValue(topo_);
    }
    auto texto = [&](int registro, const char* campo) {
        TField* f = d->FindField(QString::fromLatin1(campo));
        if (!f) return QString();
        // The current record is read through its field, the others by index, so filling the rows
        // does not move the dataset.
        return (registro == atual ? f->Value() : d->ValueAt(registro, f)).toString().trimmed();
    };
    for (int i = 0; i < n; ++i) {
        Linha& l = linhas_[size_t(i)];
        const int registro = topo_ + i;
        const bool existe = registro < total;
        for (QWidget* w : l.painel->findChildren<QWidget*>()) w->setVisible(existe);
        QPalette p = l.painel->palette();
        p.setColor(QPalette::Window,
                   existe && registro == atual ? QColor(204, 224, 255) : palette().color(QPalette::Window));
        l.painel->setPalette(p);
        // Past this point d is not null, since total is above 0 just for an open dataset.
        if (!existe) continue;
        // The edits need no blocker: they are connected to textEdited, which setText does not
        // emit.
        const QSignalBlocker b1(l.conector), b2(l.campo), b3(l.operador);
        poeEscolha(l.conector, texto(registro, "CONECTOR"));
        poeEscolha(l.campo, texto(registro, "CAMPO"));
        const QString operador = texto(registro, "OPERADOR");
        poeEscolha(l.operador, operador);
        poeTexto(l.valor1, texto(registro, "VALOR1"));
        poeTexto(l.valor2, texto(registro, "VALOR2"));
        poeSoLeitura(l.valor1, operador == Nulo);
        poeSoLeitura(l.valor2, operador != Entre);
    }
}

// Steps through the scroll bar, so its range bounds the move and rolaAte does the refresh.
void CriteriosGrade::wheelEvent(QWheelEvent* e) {
    const int passo = e->angleDelta().y() > 0 ? -1 : 1;
    barra_->setValue(barra_->value() + passo);
    e->accept();
}

}  // namespace fw
