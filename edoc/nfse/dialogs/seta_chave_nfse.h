#pragma once
// "Informe Chave NFSe": the key of a service invoice that the city hall
// accepted without returning it, typed by the user and written into the NFS-e
// component's RPS store, on a connection of the dialog's own.

#include "framework/forms/filter.h"

#include <memory>

class TEdit;
namespace hostdb {
class Session;
}

namespace edoc {
// Settings entry: the seven-digit municipality code of the protocol text.
inline constexpr const char* kMunicipioNFSeSetting = "edoc/nfse_codigo_municipio";
}  // namespace edoc

class TF_eDocSetaChaveNFSe : public TFilter {
    Q_OBJECT
public:
    explicit TF_eDocSetaChaveNFSe(QWidget* owner = nullptr);
    ~TF_eDocSetaChaveNFSe() override;

    TEdit* edChave;
    TEdit* edNFSe;
    // The RPS store's connection, opened on OK; statements commit by themselves.
    std::unique_ptr<hostdb::Session> Database1;

    void B_OKClick(QObject* Sender) override;
};
