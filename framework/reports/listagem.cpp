/*
 * Turns the columns of a list screen's grid into a printed listing and shows it in the preview.
 * Each CriaRelatorio reduces its grid or view to a list of Coluna, deciding which columns take
 * part, their order and their alignment, and monta places that list on the report bands.
 * RegistraListagens connects this to the list bases: its two hooks go through imprime, which
 * builds a listing, sets its title, previews it and destroys it. F_Listagem is set just while the
 * first hook runs.
 */
#include "framework/reports/listagem.h"

#include "framework/forms/framework_dialogs.h"

#include <data/data.h>
#include <ui/dbgrid.h>

#include <algorithm>

TF_Listagem* F_Listagem = nullptr;

namespace {

// About a grid row (22 pixels): 40 rows on an A4 page.
constexpr double kRowHeight = 6;

// Types not listed here fall to the left-aligned side in the TDBGrid listing of TF_Listagem5.
bool numeric(TFieldType t) {
    switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return true;
    default:
        return false;
    }
}

bool isText(TFieldType t) { return t == ftString || t == ftFixedChar || t == ftWideString || t == ftMemo; }

bool textOrDate(TFieldType t) {
    switch (t) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftDate:
    case ftTime:
    case ftDateTime:
        return true;
    default:
        return false;
    }
}

int qtAlignment(TAlignment a) {
    switch (a) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignTop;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

// The choices made per grid for one printed column; `column` is borrowed from the grid, which must
// outlive the call to monta.
struct Coluna {
    TColumn* column;
    QString caption;
    int labelAlignment;
    int fieldAlignment;
};

// Lays the columns out from the left edge; see the header for the rules.
void monta(fw::RelatorioFrame& frame, TDataSet* dataSet, const std::vector<Coluna>& colunas) {
    frame.setDataSet(dataSet);
    if (!dataSet) return;
    report::Band& header = frame.QuickRep1.columnHeader();
    report::Band& detail = frame.QuickRep1.detail();
    header.height = 6;
    detail.height = kRowHeight;
    double x = 0;
    int n = 0;
    for (const Coluna& c : colunas) {
        const double width = PixelsToMm(c.column->Width());
        // The turn happens at the first column that overflows, and the width is then tested again
        // on the wider page. With bands of 190 mm upright and 277 mm turned, a 60 mm column at x =
        // 150 causes the turn and fits, ending at 210.
        if (x + width > frame.BandWidth() && !frame.Landscape()) frame.TurnLandscape();
        // A column that still overflows is skipped without moving x, so a narrower one after it
        // can take the space: at x = 210 of 277, an 80 mm column is dropped and a following 40 mm
        // one is printed.
        if (x + width > frame.BandWidth()) continue;
        ++n;
        // Room between neighbouring columns.
        const QRectF rect(x, 1, std::max(1.0, width - 2.5), 4);
        report::Element& label = header.addLabel(QStringLiteral("QRLabelColuna%1").arg(n), rect, c.caption);
        label.font.setBold(true);
        label.alignment = c.labelAlignment;
        report::Element& field = detail.addField(QStringLiteral("QRDBText%1").arg(n), rect, c.column->FieldName());
        field.alignment = c.fieldAlignment;
        // Texts longer than the column show the words that fit on its line.
        field.wordWrap = c.column->Field() && isText(c.column->Field()->DataType());
        x += width;
    }
    // Drawn after the loop because the band width may have grown when the page turned.
    header.addLine("QRShapeColunas", QRectF(0, 5.6, frame.BandWidth(), 0), report::LineKind::Top);
}

TDataSet* dataSetOf(TDataSource* source) { return source ? source->DataSet() : nullptr; }

// The view's columns in the grid's order; `visibleOnly` leaves the hidden out.
std::vector<Coluna> colunasDaView(TcxGridDBTableView* view, bool visibleOnly) {
    std::vector<TcxGridDBColumn*> cols;
    for (int i = 0; i < view->ColumnCount(); ++i)
        if (!visibleOnly || view->Columns(i)->Visible()) cols.push_back(view->Columns(i));
    // Sorted by Index, since the collection's own order need not be the one on screen; the stable
    // sort keeps columns of equal Index in collection order.
    std::stable_sort(cols.begin(), cols.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
    std::vector<Coluna> out;
    for (TcxGridDBColumn* c : cols) {
        TField* f = c->Field();
        if (!f) continue;
        const int a = numeric(f->DataType()) || textOrDate(f->DataType()) ? Qt::AlignRight | Qt::AlignTop
                                                                          : Qt::AlignLeft | Qt::AlignTop;
        out.push_back({c->column(), c->Caption(), a, a});
    }
    return out;
}

}  // namespace

TF_Listagem5::TF_Listagem5(QObject* owner) : TF_Relatorio_Default5(owner) { setObjectName("F_Listagem5"); }

void TF_Listagem5::CriaRelatorio(TDBGrid* Grid) {
    if (!Grid) return;
    std::vector<Coluna> colunas;
    for (const auto& c : Grid->columns()) {
        TField* f = c->Field();
        if (!f) continue;
        const int a = numeric(f->DataType()) ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop;
        colunas.push_back({c.get(), c->TitleCaption(), a, a});
    }
    monta(*this, dataSetOf(Grid->DataSource()), colunas);
}

void TF_Listagem5::CriaRelatorio(TcxGridDBTableView* View) {
    if (!View) return;
    monta(*this, dataSetOf(View->DataSource()), colunasDaView(View, false));
}

void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView* View) {
    if (!View) return;
    // Has to come before colunasDaView, which reads the columns' Index and Visible, and monta,
    // which reads their widths.
    View->arrange();
    monta(*this, dataSetOf(View->DataSource()), colunasDaView(View, true));
}

TF_Listagem::TF_Listagem(QObject* owner) : TF_Relatorio_Default(owner) { setObjectName("F_Listagem"); }

void TF_Listagem::CriaRelatorio(TDBGrid* Grid) {
    if (!Grid) return;
    std::vector<Coluna> colunas;
    for (const auto& c : Grid->columns()) {
        if (!c->Visible() || !c->Field()) continue;
        // Captions stay left-aligned here even above right-aligned values, unlike in TF_Listagem5,
        // where both share one alignment.
        colunas.push_back({c.get(), c->TitleCaption(), Qt::AlignLeft | Qt::AlignTop, qtAlignment(c->Alignment())});
    }
    monta(*this, dataSetOf(Grid->DataSource()), colunas);
}

namespace fw {

namespace {

template <class Listagem, class Build>
void imprime(const QString& titulo, Build build) {
    auto listagem = std::make_unique<Listagem>();
    build(*listagem);
    listagem->QRLabel1->text = titulo;
    listagem->Preview();
}

}  // namespace

void RegistraListagens() {
    FrameworkDialogs& d = frameworkDialogs();
    d.Listagem = [](QObject* grid, const QString& titulo) {
        // The destructor clears the global on a normal return and on an exception alike, so it
        // doesn't keep pointing to the listing that imprime has destroyed.
        struct Global {
            ~Global() { F_Listagem = nullptr; }
        } global;
        imprime<TF_Listagem>(titulo, [&](TF_Listagem& l) {
            F_Listagem = &l;
            l.CriaRelatorio(qobject_cast<TDBGrid*>(grid));
        });
    };
    d.Listagem5 = [](QObject* grid, const QString& titulo) {
        imprime<TF_Listagem5>(titulo, [&](TF_Listagem5& l) {
            if (auto* g = qobject_cast<TDBGrid*>(grid))
                l.CriaRelatorio(g);
            else if (auto* b = qobject_cast<TcxGridDBBandedTableView*>(grid))
                l.CriaRelatorio(b);
            else if (auto* v = qobject_cast<TcxGridDBTableView*>(grid))
                l.CriaRelatorio(v);
        });
    };
}

}  // namespace fw
