#pragma once
// The MDF-e tab both consoles carry: the grid of the manifests the caller
// handed over (selection key 16) or a shipment or trip carries, its panel
// ("Observações", "Inserir Condutor"), the ticks and the ticked manifests,
// the trip link and the two modes of the tab.

#include "edoc/shared/forma_emissao.h"
#include "edoc/mdfe/records/mdfe.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class TBitBtn;
class TComboBox;
class TcxGrid;
class TcxGridDBTableView;
class TDataSet;
class TDataSource;
class TPanel;
class TQuery;
class TTabSheet;

namespace edoc {

class AbaMDFe : public QObject {
    Q_OBJECT
public:
    // `lista` is the console's Q_MDFe; the grid and panel go on `aba`.
    AbaMDFe(QObject* dono, TTabSheet* aba, TQuery* lista, bool comXml);

    // The list of key 16, opened; false when it is empty.
    bool abrirLista();
    void marcarSelecaoMDFe(int sel);
    void inverterSelecaoMDFe();
    // The ticked rows the grid shows, into key 1; Q_MDFeSelecionado opened.
    TQuery* selecionarMDFe();
    std::vector<mdfe::MDFeSelecionado> selecao() const;
    // Ticks the worked manifests again in `atual` (reopened first).
    void remarcarSelecaoMDFe(TQuery* atual, TQuery* selecao, const mdfe::LogMDFe& log);
    // The manifests of the shipment or trip in the list; the tab shown when there are some.
    bool habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem);
    bool verificarMDFeViagem(int sequencial_romaneio, int id_cte_viagem);
    // The trip list's scroll: looks the trip up once per change.
    void Q_ViagemAfterScroll(int id_cte_viagem, bool abaRomaneioVisivel);

    static void carregarModosMDFe(TComboBox* combo);
    static TFormaEmissao formaEmissaoMDFe(const TComboBox* combo, const QString& motivo);

    TTabSheet* TabSheetMDFe;
    TQuery *Q_MDFe, *Q_MDFeSelecionado, *Q_VerificaFatVia_MDFe, *Q_MDFeRomaneioViagem;
    TDataSource* DS_MDFe;
    TcxGrid* cxGridMDFe;
    TcxGridDBTableView* cxGridDBTVMDFe;
    TPanel* PanelMDFe;
    TBitBtn *btnObservacaoMDFe, *btnInserirCondutor;
    int v_sequencial_viagem_selecionada = 0;

private:
    void Q_MDFeAfterOpen(TDataSet* d);
    // The grid's rows in its order: their number and tick.
    std::vector<std::pair<QString, QString>> linhasGrade() const;
    void marca(const QString& numero, int sel);
};

}  // namespace edoc
