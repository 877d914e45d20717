/*
 * Owns the point-of-sale connection and moves it between host sessions: a connected handle is
 * detached before another is attached, and destruction detaches it and clears the global pointer
 * if that points here.
 */
#include "edoc/coupons/nfce/global_library.h"

TGlobal_Library* Global_Library = nullptr;

TGlobal_Library::TGlobal_Library(QObject* owner) : QObject(owner), Conexao(new TDatabase(this)) {
    setObjectName(QStringLiteral("Global_Library"));
    Conexao->setObjectName(QStringLiteral("Conexao"));
    Conexao->setDatabaseName(QStringLiteral("Global_PDV"));
}

TGlobal_Library::~TGlobal_Library() {
    if (Conexao->Connected()) Conexao->detach();
    if (Global_Library == this) Global_Library = nullptr;
}

void TGlobal_Library::conectar(hostdb::Session* sessao) {
    if (Conexao->Connected()) Conexao->detach();
    if (sessao) Conexao->attachHandle(sessao);
}
