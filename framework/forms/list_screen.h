#pragma once
// A list screen on either list base (TF_EntryGrid5, TF_EntryGrid2): the
// filter lines above the grid, the read-only grid over the list's rows with
// its columns from a table, the title click that sorts and the double-click
// that changes, the display formats set after each opening, and the record
// editor opened on a new row, on the current row, or to delete it.
//
//   class TCF_Bonus : public fw::ListScreen<TF_EntryGrid5> { ... };
//
// The layout class adds its filter lines (`filterLine`) and then the grid
// (`makeGrid`); the screen class names its editor (`editor(slot, life)`) and
// its display formats (`Formats.add`). "&Novo", "&Altera" (and the grid's
// double-click) and "&Exclui" then run the editor on MainTable. A list on
// another kind of grid binds its double-click to `AlteraSeHabilitado`; a
// generation-2 list applies `Formats` from its own after-open.

#include "framework/forms/detail_grid2.h"
#include "framework/forms/detail_grid5.h"
#include "framework/forms/entry_grid2.h"
#include "framework/forms/entry_grid5.h"
#include "framework/forms/grid_columns.h"

#include <ui/consts.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

class QHBoxLayout;
class TColumn;
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TQuery;

namespace fw {

// A read-only grid named "DBGrid1" over `source` with the columns in order.
TDBGrid* listGrid(QWidget* parent, TDataSource* source, std::span<const GridColumn> columns);
// The grid last in the form's body, stretched; `sort` on a title click
// (none: no sorting), `open` on a double-click.
void placeListGrid(TForm* form, TDBGrid* grid, std::function<void(TColumn*)> sort, std::function<void()> open);

// A data-aware edit named `name` on `column` of `source` (`width`: fixed, 0 its own).
TDBEdit* dbEdit(QWidget* parent, const char* name, TDataSource* source, const char* column, int width = 0);

// The record editor a list opens on the rows of a query: made with the list
// and kept until it goes, or made for each use and freed after it, also
// when the use fails. An editor with a `DS_MainTable` ("the list's") has it
// bound to the rows before each use.
class RowEditor {
public:
    enum Life { Kept, PerUse };

    // `slot` holds the editor while it lives (a member or a global form
    // variable); `rows` is read at each use, as a list may set it late.
    template <class Editor>
    void use(QWidget* owner, Editor*& slot, Life life, std::function<TQuery*()> rows);

    // A kept editor is made and freed with its list.
    void create() {
        if (create_) create_();
    }
    void release() {
        if (release_) release_();
    }

    void novo() { run(Acao::Novo); }
    void altera() { run(Acao::Altera); }
    // Asks the base's question and deletes the current row after Yes.
    void exclui() { run(Acao::Exclui); }

private:
    enum class Acao { Novo, Altera, Exclui };
    void run(Acao a) {
        if (run_) run_(a);
    }
    std::function<void(Acao)> run_;
    std::function<void()> create_, release_;
};

// Display formats of fields, set on a dataset after each opening.
class DisplayFormats {
public:
    void add(const QString& format, std::initializer_list<const char*> fields);
    void apply(TDataSet* dataSet) const;

private:
    std::vector<std::pair<QString, QStringList>> formats_;
};

// The panel above a form's grid holding the filter lines.
class FilterPanel {
public:
    // A new line of controls on the panel named `panelName`, made when first
    // asked for and placed above `grid` (or at the end of the form's body).
    QHBoxLayout* line(TForm* form, TDBGrid* grid, const char* panelName);
    // The label `labelName` with `caption`, then the control (`width`: a
    // fixed width, 0 its own) on `line`; the line ends in a stretch.
    static void field(QHBoxLayout* line, const char* labelName, const char* caption, QWidget* control, int width = 0);
    // The look-up combo `comboName` over `list` (key and shown fields).
    static TDBLookupComboBox* lookup(QHBoxLayout* line, const char* labelName, const char* caption,
                                     const char* comboName, TDataSource* list, const char* key, const char* shown,
                                     int width);

private:
    QWidget* panel_ = nullptr;
};

namespace detail {
// Generation 5 sets the list's display formats after the base's after-open;
// generation 2 screens apply them from their own after-open.
template <class Base, bool = std::is_base_of_v<TF_EntryGrid5, Base>>
class ListFormats : public Base {
public:
    using Base::Base;
    DisplayFormats Formats;
};
template <class Base>
class ListFormats<Base, true> : public Base {
public:
    using Base::Base;
    DisplayFormats Formats;
    void MainTableAfterOpen(TDataSet* DataSet) override {
        Base::MainTableAfterOpen(DataSet);
        Formats.apply(DataSet);
    }
};
}  // namespace detail

template <class Base>
class ListScreen : public detail::ListFormats<Base> {
    static_assert(std::is_base_of_v<TF_EntryGrid5, Base> || std::is_base_of_v<TF_EntryGrid2, Base>);

public:
    explicit ListScreen(QWidget* owner = nullptr) : detail::ListFormats<Base>(owner) {
        this->B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    }

    // The browse grid, once the layout class made it.
    TDBGrid* DBGrid1 = nullptr;
    // The record editor of the list's rows.
    RowEditor Editor;

    void FormCreate(QObject* Sender) override {
        Base::FormCreate(Sender);
        Editor.create();
    }
    void FormDestroy(QObject* Sender) override {
        Base::FormDestroy(Sender);
        Editor.release();
    }
    virtual void B_NovoClick(QObject*) { Editor.novo(); }
    void B_AlteraClick(QObject* Sender) override {
        Base::B_AlteraClick(Sender);
        Editor.altera();
    }
    void B_ExcluiClick(QObject* Sender) override {
        Base::B_ExcluiClick(Sender);
        Editor.exclui();
    }
    // "&Altera" when it is enabled: the grid's double-click.
    void AlteraSeHabilitado() {
        if (this->B_Altera->isEnabled()) this->B_Altera->Click();
    }

protected:
    // The grid over `source` (none: generation 5's DS_MainTable), last in
    // the form's body; a title click sorts as the base does unless
    // `sortByTitle` is false.
    TDBGrid* makeGrid(std::span<const GridColumn> columns, TDataSource* source = nullptr, bool sortByTitle = true) {
        if constexpr (std::is_base_of_v<TF_EntryGrid5, Base>)
            if (!source) source = this->DS_MainTable;
        DBGrid1 = listGrid(this, source, columns);
        this->Grid = DBGrid1;
        std::function<void(TColumn*)> sort;
        if (sortByTitle) {
            if constexpr (std::is_base_of_v<TF_EntryGrid5, Base>)
                sort = [this](TColumn* c) { this->CliqueTitulo(c); };
            else
                sort = [this](TColumn* c) { CliqueTituloGrid(DBGrid1, c); };
        }
        placeListGrid(this, DBGrid1, std::move(sort), [this] { AlteraSeHabilitado(); });
        return DBGrid1;
    }
    // A new filter line above the grid, on the panel `panelName`.
    QHBoxLayout* filterLine(const char* panelName) { return filters_.line(this, DBGrid1, panelName); }

    // The editor of the list's rows on MainTable.
    template <class E>
    void editor(E*& slot, RowEditor::Life life) {
        Editor.use(this, slot, life, [this] { return this->MainTable; });
    }

private:
    FilterPanel filters_;
};

template <class Editor>
void RowEditor::use(QWidget* owner, Editor*& slot, Life life, std::function<TQuery*()> rows) {
    static_assert(std::is_base_of_v<TF_DetailGrid5, Editor> || std::is_base_of_v<TF_DetailGrid2, Editor>);
    Editor** p = &slot;
    const bool kept = life == Kept;
    create_ = [owner, p, kept] {
        if (kept && !*p) *p = TForm::Create<Editor>(owner);
    };
    release_ = [p, kept] {
        if (!kept || !*p) return;
        (*p)->Free();
        *p = nullptr;
    };
    run_ = [owner, p, kept, rows = std::move(rows)](Acao a) {
        Editor* e = kept ? *p : nullptr;
        if (!e) e = *p = TForm::Create<Editor>(owner);
        struct Libera {
            Editor** p;
            Editor* e;
            bool on;
            ~Libera() {
                if (!on) return;
                if (*p == e) *p = nullptr;
                e->Free();
            }
        } libera{p, e, !kept};
        TQuery* q = rows();
        if constexpr (requires { e->DS_MainTable; }) e->DS_MainTable->setDataSet(q);
        switch (a) {
        case Acao::Novo: e->NovoRegistro(q); break;
        case Acao::Altera: e->AlteraRegistro(q); break;
        case Acao::Exclui:
            if constexpr (std::is_base_of_v<TF_DetailGrid5, Editor>)
                e->ExcluiRegistro(q, true, mrNone);
            else
                e->ExcluiRegistro(q);
            break;
        }
    };
}

}  // namespace fw
