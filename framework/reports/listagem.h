#pragma once
// Listings of a list screen's grid: one bold header label and one data field
// per grid column on the common report frame. A listing wider than a portrait
// page turns landscape; columns that still do not fit are left out.

#include "framework/reports/report_frames.h"

class TDBGrid;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject* owner = nullptr);
    // Every column of the grid, numeric ones right-aligned.
    void CriaRelatorio(TDBGrid* Grid);
    // Every column of the view; numeric, text and date fields right-aligned.
    void CriaRelatorio(TcxGridDBTableView* View);
    // The visible columns of the banded view, aligned as above.
    void CriaRelatorio(TcxGridDBBandedTableView* View);
};

class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Listagem(QObject* owner = nullptr);
    // The visible columns, each aligned as the grid aligns it.
    void CriaRelatorio(TDBGrid* Grid);
};

extern TF_Listagem* F_Listagem;

namespace fw {
// Makes "&Imprime" of the list bases print these listings.
void RegistraListagens();
}  // namespace fw
