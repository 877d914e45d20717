#pragma once
// The print panel of a company in country 5860, as both consoles carry it:
// notes printed on the report layout of their category (a JSON template in
// KARVO_FIS.LAYOUT_NOTA_FISCAL) and marked printed ('A') one by one, the
// panel's enabling, its two cancellation buttons and the cancellation of one
// printed note.

#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QObject;
class TBitBtn;
class TDataSet;
class TDataSource;
class TGroupBox;
class TPanel;
class TPageControl;
class TQuery;
class TTabSheet;

namespace report {
class DataPipeline;
class Document;
}  // namespace report

namespace edoc {

// What the panel needs of its console; without a cancellation run its two
// cancellation buttons stay disabled.
struct ConsoleImpressao {
    QObject* dono = nullptr;
    TQuery* Q_NFeSelecionada = nullptr;
    TQuery* Q_UsuarioPreferencias = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet *TabSheetRomaneio = nullptr, *TabSheetNFe = nullptr;
    TGroupBox* GroupCancelamento = nullptr;
    TPanel* PnlProtocolo = nullptr;
    TBitBtn *btnImprimeNota = nullptr, *BtnCancelaIntegral = nullptr, *BtnCancelaFormulario = nullptr,
            *btnComprovantePy = nullptr, *btnDocumentosPy = nullptr;
    std::function<TQuery*()> selecionarNFe;
    std::function<void(TQuery*)> remarcarSelecionados;
    std::function<void(const QString&, const QColor&)> exibirLog;
    // The selection's cancellation check; false refused with its own message.
    std::function<bool()> verificaSelecaoCancelamento;

    // The number confirmation: true when the user typed `numero`; by default
    // the confirmation dialog.
    std::function<bool(const QString& numero)> confirmarNumero;
    // The cancellation run of the selected notes with the console's dialog
    // (its `imprime` set to the argument); true when a cancellation was confirmed.
    std::function<bool(int imprime)> gerenciaCancelamento;
    // Whether the cancellation data were confirmed, and the note's cancellation in the database.
    std::function<bool()> cancelamentoConfirmado;
    std::function<void(double idNota, const QVariant& dataCancelamento)> cancelarNFeBanco;
    // Prints the laid-out note; by default a PDF sent through the shell to the printer.
    std::function<void(report::Document&, const QString& impressora)> imprimir;
};

// What both consoles give the panel alike (their members of these names);
// each console adds its re-ticking and its user's preferences.
template <typename Console>
ConsoleImpressao consoleImpressao(Console& f) {
    ConsoleImpressao c;
    c.dono = &f;
    c.Q_NFeSelecionada = f.Q_NFeSelecionada;
    c.PageControl1 = f.PageControl1;
    c.TabSheetRomaneio = f.TabSheetRomaneio;
    c.TabSheetNFe = f.TabSheetNFe;
    c.GroupCancelamento = f.GroupCancelamento;
    c.btnImprimeNota = f.btnImprimeNota;
    c.BtnCancelaIntegral = f.BtnCancelaIntegral;
    c.BtnCancelaFormulario = f.BtnCancelaFormulario;
    c.btnComprovantePy = f.btnComprovantePy;
    c.btnDocumentosPy = f.btnDocumentosPy;
    c.selecionarNFe = [&f] { return f.selecionarNFe(); };
    c.exibirLog = [&f](const QString& t, const QColor& cor) { f.exibirLog(t, cor); };
    return c;
}

class ImpressaoLayout {
public:
    explicit ImpressaoLayout(ConsoleImpressao console);
    ~ImpressaoLayout();

    ConsoleImpressao console;
    TQuery *ppQ_Reports, *Q_NotaFiscal, *Q_ItemNota, *Q_cancelamento;
    std::unique_ptr<report::Document> CurrentReport;
    // The print job's page: the paper of the "Custom" form of 18 by 18 cm on
    // the current printer (0: none, the template's page).
    double larguraFormulario = 0, alturaFormulario = 0;
    QString ultimaRespostaCancelamento;

    void btnImprimeNotaClick();
    void imprimirNotasLayout(TQuery* selecao);
    bool validarSelecaoImpressao();
    void AtribuiPropriedadesImpressora();
    void CriaNovoReport();
    void prepararDadosNotaLayout(double idNota);
    void removerDadosNotaLayout();
    void marcarNotaImpressa(double idNota);
    void Q_NotaFiscalAfterScroll(TDataSet* DataSet);
    void BtnCancelaIntegralClick() { cancelarImpressao(0); }
    void BtnCancelaFormularioClick() { cancelarImpressao(1); }
    void cancelarImpressao(int pImprime);
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);
    void cancelarNotaImpressa(double idNota);
    // The layout's data components by name (DS_NotaFiscal, RBpp_NotaFiscal ...).
    report::DataPipeline* pipeline(const QString& nome) const;

private:
    QHash<QString, std::shared_ptr<report::DataPipeline>> pipelines_;
    QHash<QString, TDataSource*> fontes_;
};

// For a company whose configured country is 5860.
bool paisComFormularios();

}  // namespace edoc
