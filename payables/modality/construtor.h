/*
 * Creates the form's controls already named, parented and bound to one data source, so page code
 * only lists fields. A row starts with painel(), is filled by campo() or through linhaDe(), and is
 * closed by fim() when nothing in it should stretch. Rows are then stacked in a layout from
 * coluna(). The Qt parent passed to each call owns the new control.
 */
#pragma once
// Building the modality form's controls on its data source: panels of one
// row, labelled fields, data-aware edits, groups and look-up buttons.

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace payables::modalidade {

// Holds only the pointer to the data source, so it is cheap to create per page. The source must be
// set before the first bound control is made, as each one receives it at creation.
struct Construtor {
    TDataSource* ds;

    TPanel* painel(QWidget* pai, const QString& nome) {
        auto* p = new TPanel(pai);
        p->setObjectName(nome);
        p->setBevelOuter(bvNone);
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(0, 1, 0, 1);
        h->setSpacing(6);
        return p;
    }
    // The cast is unchecked: pass only panels from painel(), whose layout is a QHBoxLayout.
    static QHBoxLayout* linhaDe(QWidget* p) { return static_cast<QHBoxLayout*>(p->layout()); }
    TLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto) {
        auto* l = new TLabel(pai);
        l->setObjectName(nome);
        l->setCaption(texto);
        return l;
    }
    // A width of 0 leaves the edit free to grow with its row; a positive one fixes it in pixels.
    TDBEdit* edit(QWidget* pai, const QString& nome, const char* campo, int largura = 0) {
        auto* e = new TDBEdit(pai);
        e->setObjectName(nome);
        e->setDataSource(ds);
        e->setDataField(QLatin1String(campo));
        if (largura > 0) e->setFixedWidth(largura);
        return e;
    }
    // An edit used for display: it still follows the row, but takes neither typing nor focus, and
    // the menu colour marks it as such.
    TDBEdit* texto(QWidget* pai, const QString& nome, const char* campo, int largura = 0) {
        TDBEdit* e = edit(pai, nome, campo, largura);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setColor(clMenu);
        return e;
    }
    // `itens` and `valores` pair by position: the third caption stores the third value. Keep both
    // the same length and order.
    TDBRadioGroup* radio(QWidget* pai, const QString& nome, const QString& titulo, const char* campo,
                         const QStringList& itens, const QStringList& valores, int colunas) {
        auto* r = new TDBRadioGroup(pai, titulo);
        r->setObjectName(nome);
        r->setItems(itens);
        r->setValues(valores);
        r->setColumns(colunas);
        r->setDataSource(ds);
        r->setDataField(QLatin1String(campo));
        return r;
    }
    TDBMemo* memo(QWidget* pai, const QString& nome, const char* campo) {
        auto* m = new TDBMemo(pai);
        m->setObjectName(nome);
        m->setDataSource(ds);
        m->setDataField(QLatin1String(campo));
        m->setFixedHeight(48);
        return m;
    }
    TSpeedButton* busca(QWidget* pai, const QString& nome) {
        auto* b = new TSpeedButton(pai, "...");
        b->setObjectName(nome);
        b->setFixedWidth(24);
        return b;
    }
    // A labelled field on a panel row.
    void campo(QWidget* p, const QString& nomeRotulo, const QString& rotuloTexto, QWidget* w, QWidget* extra = nullptr,
               QWidget* extra2 = nullptr) {
        // The order of the calls is the order on screen: label, control, first extra, second
        // extra. Only the second extra gets a stretch factor, which suits a description after a
        // code and its button.
        linhaDe(p)->addWidget(rotulo(p, nomeRotulo, rotuloTexto));
        linhaDe(p)->addWidget(w);
        if (extra) linhaDe(p)->addWidget(extra);
        if (extra2) linhaDe(p)->addWidget(extra2, 1);
    }
    // Pushes the row's controls to the left. Call it last, since a control added afterwards would
    // land beyond the empty space.
    static void fim(QWidget* p) { linhaDe(p)->addStretch(1); }
    // The choice of reading a slip or bill as its bar code or its typeable line.
    static TRadioGroup* leiauteCodBarra(QWidget* pai, const QString& nome, const QString& titulo = {}) {
        // Not bound to the row: the choice only tells how the code is typed, and it starts on the
        // bar code, index 0.
        auto* r = new TRadioGroup(pai, titulo);
        r->setObjectName(nome);
        r->setItems({QString::fromUtf8("Código de Barra"), QString::fromUtf8("Linha Digitável")});
        r->setColumns(2);
        r->setItemIndex(0);
        return r;
    }
    // A look-up of a list's rows bound to a column.
    TDBLookupComboBox* lista(QWidget* pai, const QString& nome, const char* campo, TDataSource* fonte,
                             const char* chave, const char* mostra, int largura = 0) {
        // Two sources meet here: `campo` is the column written in the form's row, while `chave`
        // and `mostra` are columns of `fonte`, the stored key and the text shown.
        auto* c = new TDBLookupComboBox(pai);
        c->setObjectName(nome);
        c->setDataSource(ds);
        c->setDataField(QLatin1String(campo));
        c->setListSource(fonte);
        c->setKeyField(QLatin1String(chave));
        c->setListField(QLatin1String(mostra));
        if (largura > 0) c->setFixedWidth(largura);
        return c;
    }
};

// Installs the layout on `w`, which must not have one yet, because Qt keeps the first layout and
// refuses a second.
inline QVBoxLayout* coluna(QWidget* w) {
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(8, 6, 8, 6);
    v->setSpacing(3);
    return v;
}

}  // namespace payables::modalidade
