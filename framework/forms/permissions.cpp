/*
 * Finds the name of the owner's window, announces it to the database package and reads three flags
 * back. The getters take no screen name, so the announcement has to run before them.
 */
#include "framework/forms/permissions.h"

#include <data/data.h>

#include <QWidget>

#include <memory>

namespace {

// The screen whose rights the database answers for: the name of the form
// that owns the query ("F_FaturamentoEntrada").
QString programa(const QObject* owner) {
    // The search starts at the owner itself and stops at the first window, so an object nested in
    // a form yields that form's name. Without a window above it, the owner's own name serves.
    for (const QObject* o = owner; o; o = o->parent())
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) return o->objectName();
    return owner ? owner->objectName() : QString();
}

}  // namespace

TPermissoes LePermissoes(QObject* owner) {
    const QString tela = programa(owner);
    if (!tela.isEmpty()) {
        auto set = std::make_unique<TQuery>(owner);
        set->setDatabaseName("Data_Base");
        set->SQL().Add("BEGIN KARVO.PKG_KARVO.SET_PROGRAMA(:programa); END;");
        set->ParamByName("programa")->setAsString(tela);
        set->ExecSQL();
    }
    auto q = std::make_unique<TQuery>(owner);
    q->setDatabaseName("Data_Base");
    q->SQL().Add(
        "SELECT NVL(karvo.pkg_karvo.get_NO_INSERT,0) NO_INSERT, NVL(karvo.pkg_karvo.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(karvo.pkg_karvo.get_NO_DELETE,0) NO_DELETE from DUAL");
    q->Open();
    TPermissoes p;
    // NVL turns a Null into 0, which leaves the flag false.
    p.NO_Insert = q->FieldByName("NO_INSERT")->AsInteger() == 1;
    p.NO_Update = q->FieldByName("NO_UPDATE")->AsInteger() == 1;
    p.NO_Delete = q->FieldByName("NO_DELETE")->AsInteger() == 1;
    return p;
}
