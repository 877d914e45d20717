#include "permissions.h"

#include <data/data.h>

#include <memory>

TPermissoes LePermissoes(QObject* owner) {
    auto q = std::make_unique<TQuery>(owner);
    q->setDatabaseName("Data_Base");
    q->SQL().Add(
        "SELECT NVL(karvo.pkg_karvo.get_NO_INSERT,0) NO_INSERT, NVL(karvo.pkg_karvo.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(karvo.pkg_karvo.get_NO_DELETE,0) NO_DELETE from DUAL");
    q->Open();
    TPermissoes p;
    p.NO_Insert = q->FieldByName("NO_INSERT")->AsInteger() == 1;
    p.NO_Update = q->FieldByName("NO_UPDATE")->AsInteger() == 1;
    p.NO_Delete = q->FieldByName("NO_DELETE")->AsInteger() == 1;
    return p;
}
