#pragma once
// The NFS-e tab both consoles carry: the grid of the service notes the
// manual-invoice list handed over in a selection key, its ticks, the ticked
// notes into selection key 1, and the manager set up for the company.

#include "edoc/nfse/records/nfse.h"

#include <QObject>

#include <functional>
#include <vector>

class TBitBtn;
class TComboBox;
class TcxGrid;
class TGroupBox;
class TLabel;
class TTimer;
class TcxGridDBTableView;
class TDataSet;
class TDataSource;
class TQuery;
class TTabSheet;

namespace edoc::manager {
class ClienteManager;
struct ParametrosManager;
}

namespace edoc {

class AbaNFSe : public QObject {
    Q_OBJECT
public:
    // `lista` is the console's Q_NFSe; the grid goes on `aba`.
    AbaNFSe(QObject* dono, TTabSheet* aba, TQuery* lista);

    // The notes of selection key `chave`, opened; false when there are none.
    bool abrirLista(int chave);
    void marcarSelecaoNFSe(int sel);
    void inverterSelecaoNFSe();
    // The ticked rows the grid shows, in its order, into key 1 (emptied first).
    void selecionarNFSe();
    // The notes of key 1 as the operations read them.
    std::vector<nfse::NFSeSelecionada> selecao() const;
    int empresa() const;

    TTabSheet* TabSheetNFSe;
    TQuery* Q_NFSe;
    TDataSource* DS_NFSe;
    TcxGrid* cxGridNFSe;
    TcxGridDBTableView* cxGridNFSeDBTb;

private:
    void Q_NFSeAfterOpen(TDataSet* d);
    void marca(const QVariant& id, int sel);
};

// "Informe Chave NFSe" for the RPS number, modal, freed after.
void informarChaveNFSe(QWidget* dono, const QString& numero);

// The status panel as the NFS-e tab shows it: no request to the manager.
struct PainelStatusNFSe {
    TBitBtn* status;
    TLabel *ambiente, *sefaz, *scan;
    TComboBox* modo;
    TGroupBox* motivo;
    TTimer* timer;
    // Hides the communication-failure panel, which enables the buttons again.
    std::function<void()> esconderFalha;
};
void reiniciarPainelStatus(const PainelStatusNFSe& p);

// The company's manager parameters as the manager console reads them; its
// city and CNPJ (digits).
manager::ParametrosManager parametrosManager(TQuery* modelo, int codigo_empresa, QString* cidade, QString* cnpj);

}  // namespace edoc

namespace edoc {
// karvo-screen: the NFS-e tab of the company's console (the factory's
// choice) on the demo's service notes of company 1 and of the Quarvel branch.
void registraTelasNFSe();
}  // namespace edoc
