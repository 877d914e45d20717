#pragma once
// The rights of the current user on the current screen, as the database
// decides them.

class QObject;

struct TPermissoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Tells the database the screen (the name of the owner's form, through
// KARVO.PKG_KARVO.SET_PROGRAMA), then reads the three flags on a temporary query of `owner` (freed also on
// failure); a flag is set when its column equals 1. Database errors reach
// the caller.
TPermissoes LePermissoes(QObject* owner);
