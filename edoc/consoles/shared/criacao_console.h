#pragma once
// What both consoles set up when they are created, the context their callers
// pass them, and the bank-slip service hooks: the titles of the visible tab,
// the slip parameters and the run that registers, downloads and shows them.

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QObject;
class QTextEdit;
class QWidget;
class TDataSet;
class TQuery;
class TTabSheet;

namespace edoc {

// The console's fields set at creation and by its callers.
struct EstadoConsole {
    QString FSQLPlugBoleto;
    bool FSemControle = false;
    int vParametroDataFaturamento = 0;
    QString vDataFaturamento;
    int vCodigoEmpresa = 0;
    double FEmitente_CTe = 0;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool V_ExistGuiaRecolhimento = false;
};

// The bank-slip service as the consoles call it; the integration registers
// its client. Failures throw.
class ServicoPlugBoleto {
public:
    virtual ~ServicoPlugBoleto() = default;
    virtual void IncluiBoletosPlugBoleto(TQuery& parametros, TQuery& obsBancos, QTextEdit* log) = 0;
    virtual void BaixaBoletosPlugBoleto(TQuery& titulos, const QString& sistema, const QString& justificativa,
                                        const QString& origem) = 0;
    virtual void ImprimeBoletosPlugBoleto(TQuery& titulos, const QString& acao, const QString& pasta, QTextEdit* log) = 0;
    virtual void DescartaBoletoPlugBoleto(TQuery& titulos, const QString& idIntegracao) = 0;
};
void defineServicoPlugBoleto(std::shared_ptr<ServicoPlugBoleto> servico);
std::shared_ptr<ServicoPlugBoleto> servicoPlugBoleto();

// Shows (preview) or prints the slip already generated for a title; the
// receivables' slip form registers it.
using ImpressaoBoletoGerado = std::function<void(bool preview, double sequencialTituloReceber)>;
void defineImpressaoBoletoGerado(ImpressaoBoletoGerado impressao);

// Prints the sanitary certificate or transit guide of an outgoing note (its
// key); the manual invoices' certificate dialog registers it.
using ImpressaoCertificado = std::function<void(QWidget* dono, const QVariant& sequencialNotaSaida)>;
void defineImpressaoCertificado(ImpressaoCertificado impressao);
// "Certificados": the dialog once for each NF-e (ID_NOTA_FISCAL), on its outgoing note.
void imprimeCertificados(QWidget* dono, const QVariantList& notasFiscais);
inline const char* const kImpressaoCertificadoIndisponivel =
    "Impressão de certificados e guias não disponível nesta instalação.";

inline const char* const kServicoPlugBoletoIndisponivel = "Serviço de boletos (PlugBoleto) não disponível nesta instalação.";
inline const char* const kImpressaoBoletoIndisponivel = "Visualização do boleto gerado não disponível nesta instalação.";

// What the hooks read of their console.
struct ConsoleBoletos {
    TTabSheet* TabSheetRomaneio = nullptr;
    TTabSheet* TabSheetNFe = nullptr;
    TQuery* Q_Romaneio = nullptr;  // the shipment grid
    TQuery* Q_NFe = nullptr;
    QTextEdit* log = nullptr;  // the progress pane
    std::function<void(const QString&)> adicionaLinha;  // one line in the pane
};

class HooksPlugBoleto {
public:
    // The queries are owned by `dono` (the console form).
    HooksPlugBoleto(QObject* dono, ConsoleBoletos console, EstadoConsole& estado);

    TQuery* Q_ParametrosPlugBoleto;
    TQuery* Q_NotasPlugBoleto;
    TQuery* Q_NotaSaidaPlugBoleto;
    TQuery* Q_SolicitaPlugBoleto;
    TQuery* Q_Obs_Bancos;

    void Visi(TDataSet* DataSet);
    void Q_NotasPlugBoletoBeforeOpen(TDataSet* DataSet);
    void Q_NotaSaidaPlugBoletoBeforeOpen(TDataSet* DataSet);
    void Q_SolicitaPlugBoletoBeforeOpen(TDataSet* DataSet);
    void Q_Obs_BancosBeforeOpen(TDataSet* DataSet);

    QString tipoRemessaContaPadrao();
    void incluirBoletosPlugBoleto();

    // Tests: what replaces the 150 ms pause after the registration.
    static void defineEspera(std::function<void(int ms)> espera);

private:
    void abrirNotasPlugBoleto();
    void reabrirParametrosPlugBoleto();
    void gerarNossoNumeroTitulo(const QVariant& titulo);
    void imprimirBoletosPlugBoleto();
    void fecharConsultasPlugBoleto();

    ConsoleBoletos c_;
    EstadoConsole& estado_;
};

// The creation of both consoles: the design SQL kept, the flags reset and
// the DF-e tab hidden.
void FormCreateConsole(EstadoConsole& estado, const HooksPlugBoleto& hooks, TTabSheet* TabSheetDFe);

}  // namespace edoc
