#pragma once
// The filter dialogs and listings that the list bases open. They live in the
// search and listing units of the framework, which fill these entries when
// they are linked in; until then a list answers "&Filtro" and "&Imprime" with
// an error saying the dialog is missing.

#include <data/types.h>

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QObject;
class TForm;
class TQuery;

namespace fw {

// The criteria-grid filter (TF_FiltroGlobal2) of the generation-5 lists.
struct FiltroGlobal2Api {
    // Creates the dialog owned by the list.
    std::function<TForm*(TForm* owner)> Create;
    // Its criteria rows (Q_Criterio).
    std::function<TQuery*(TForm* dialog)> Q_Criterio;
    // Shows it and, on OK, rewrites and opens the target.
    std::function<void(TForm* dialog, TQuery*& MTable)> Filtro;
    // True once a filter was applied.
    std::function<bool(TForm* dialog)> OK;
};

// The condition and sort filter (TF_FiltroGlobal) of the generation-2 lists.
struct FiltroGlobalParametro {
    QVariant Value;
    QString Name;
    TFieldType DataType = ftUnknown;
};
struct FiltroGlobalPedido {
    QString SQL_MAINTABLE;
    QString Criterio;  // the condition text kept from the last filter
    QString CONDICAO_EXTRA;
    QString OrderBy;  // the sort list as comma text
    bool Oculto = false;  // apply at once without showing
};
struct FiltroGlobalResposta {
    QString Texto;  // the new query text, or the target's text unchanged
    std::vector<FiltroGlobalParametro> Parametros;
    QString Criterio;
    QString OrderBy;
    QString CONDICAO_EXTRA;
};
// Creates the dialog owned by the application, runs its Filtro on the target,
// reads what it kept and frees it (also on failure).
using FiltroGlobalFn = std::function<FiltroGlobalResposta(TQuery*& MainTable, const FiltroGlobalPedido& pedido)>;

// A listing built from a grid (TDBGrid for TF_Listagem; TcxGridDBTableView or
// TcxGridDBBandedTableView for TF_Listagem5) under a title, previewed and
// freed (also when building fails).
using ListagemFn = std::function<void(QObject* grid, const QString& titulo)>;

struct FrameworkDialogs {
    FiltroGlobal2Api FiltroGlobal2;
    FiltroGlobalFn FiltroGlobal;
    ListagemFn Listagem;  // TF_Listagem
    ListagemFn Listagem5;  // TF_Listagem5
};

FrameworkDialogs& frameworkDialogs();

// Throws the error for a dialog that is not linked in.
[[noreturn]] void dialogMissing(const char* className);

}  // namespace fw
