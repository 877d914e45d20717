#pragma once
// The point-of-sale connection: a second data module on the host's session.
// Its `Conexao` ("Global_PDV") adopts the session the shared connection holds;
// the consoles hand it to their coupon operations.

#include "data/database.h"

#include <QObject>

class TGlobal_Library : public QObject {
    Q_OBJECT
public:
    explicit TGlobal_Library(QObject* owner = nullptr);
    ~TGlobal_Library() override;

    TDatabase* Conexao;

    // Adopts the host's session (no login); a null session detaches.
    void conectar(hostdb::Session* sessao);
    hostdb::Session* sessao() const { return Conexao->Handle(); }
};

// Made by the plug-in's start-up beside DataModule_Library, on the same session.
extern TGlobal_Library* Global_Library;
