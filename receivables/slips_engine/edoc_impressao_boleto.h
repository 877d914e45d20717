#pragma once
// "Detalhe Nota Faturada": the bank-slip engine. Never shown: callers create
// it, set its public fields, fill the selection list (key 9 outgoing notes,
// key 10 titles), call an operation and free it. For each selected title it
// numbers the title at its bank, fills the slip component, writes the PDF,
// stores it with the title, queues the slip e-mail and at the end merges the
// run into one PDF that opens or prints. It also prints slips straight from
// the component ("&Impressão") and carries the standard duplicate.

#include "framework/forms/filter.h"
#include "receivables/slips/gb_titulo.h"
#include "receivables/slips/registro_boleto.h"
#include "receivables/slips_engine/cobrebemx.h"

#include <QColor>
#include <QDate>
#include <QStringList>
#include <QVariant>

#include <memory>

class TQuery;
class TF_Notify;

namespace report {
class Document;
class DataSetPipeline;
}
namespace receivables::slips {
struct ContextoBoleto;
}

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

// What the engine asks of the open e-document console; the console registers
// itself while it lives. Without one the engine takes its no-console paths.
class ConsoleBoleto {
public:
    virtual ~ConsoleBoleto() = default;
    virtual bool Showing() const = 0;
    virtual bool TabNFeVisivel() const = 0;
    virtual bool TabNFSeVisivel() const = 0;
    virtual void exibirLog(const QString& texto, const QColor& cor) = 0;
};
ConsoleBoleto* ConsoleEdocBoleto();
// Returns the previous one.
ConsoleBoleto* setConsoleEdocBoleto(ConsoleBoleto* console);

class TF_eDocImpressaoBoleto : public TFilter {
    Q_OBJECT
public:
    explicit TF_eDocImpressaoBoleto(QWidget* owner = nullptr);
    ~TF_eDocImpressaoBoleto() override;

    QString Calculo_Mora;
    QString Calculo_Multa;
    QString NumeroBoletoTitulo;
    QString Metodo_Faturamento;
    double Seq_Titulo = 0;
    int ObservacaoValorAbatimento = 0;
    int ObservacaoDiasProtesto = 0;
    double Codigo_Banco = 0;
    QVariant CaminhoExe;
    std::shared_ptr<receivables::slips::TCobreBemXContaCorrente> CobreBemX;
    int FEnviaBoletoApenasSeNaoExistir = 0;
    QString sql_boleto_laser;
    QString sql_boleto_avulso;
    QVariant Banco_Correspondente;
    QVariant conta_correspondente;
    double banco_NN = 0, sequencial_conta = 0;
    double Empresa = 0;
    int Imprimir = 1;
    int Faturamento = 0;
    double ID_SERASA_PEFIN_ITEM = 0;
    QString V_PostoAgencia, V_DadosAgenciaBoleto;
    QString V_ObservacaoBoleto;
    bool VDivergenciaHomologacao = false;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;

    int EnviaBoletoApenasSeNaoExistir() const { return FEnviaBoletoApenasSeNaoExistir; }
    void SetEnviaBoletoApenasSeNaoExistir(int Value) { FEnviaBoletoApenasSeNaoExistir = Value; }

    TSpeedButton* B_ImpressaoLaser;  // "&Impressão"
    TSpeedButton* b_Sair;
    TQuery* Q_Impressao_Boleto_Laser;
    TQuery* Q_Impressao_Boleto_Avulsa_Laser;
    TQuery* Q_Parametros;
    TQuery* Q_DadosCedente;
    TQuery* Q_AgenciaBoleto;
    TQuery* Q_ParametrosFinanceiro;
    TQuery* Q_Duplicata;
    receivables::slips::TgbTitulo gbBoleto;

    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel);
    bool GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor, const QDate& DataBase,
                     const QString& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel);
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool ImprimeBoletosGerados(const QStringList& Boletos);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar);
    QString emailsFinanceirosEntidade(const QVariant& idEntidade);
    QString carregarBoleto(double SequencialTitulo);

    // The standard duplicate of the notes of selection-list key 8.
    std::unique_ptr<report::Document> ppRpDuplicata();

    void FormShow(QObject* Sender) override;
    virtual void B_ImpressaoLaserClick(QObject* Sender);
    virtual void b_SairClick(QObject* Sender);

    // A new file for a merge of the run, in the private slip folder.
    static QString CaminhoMerge();

private:
    receivables::slips::Registro linhaAtual() const;
    [[noreturn]] void falha(const QString& texto);
    void verificaDlls();
    void abreParametros(const receivables::slips::Registro& linha);
    void abreAgencia(const receivables::slips::Registro& linha);
    void verificaFaixa();
    void verificaBancoConta(const receivables::slips::Registro& linha);
    // Numbers the title of the row at its bank and checks its range.
    void numeraTitulo(const receivables::slips::Registro& linha);
    receivables::slips::ContextoBoleto contexto(int opcaoValor, const receivables::slips::Registro& dadosCedente,
                                                const receivables::slips::Registro& parametros,
                                                const receivables::slips::Registro& parametrosFinanceiro) const;
    void imprimirBoletoCobreBemX(const receivables::slips::Registro& linha);
    void configurarContaCobreBemX(const receivables::slips::Registro& linha);
    void adicionarDocumentoCobreBemX(const receivables::slips::Registro& linha);
    QString htmlBoletoCobreBemX(const QVariant& banco);
    void preparaSelecao(bool notas, bool soCriterio01, const QString& ordem, const QVariant& dataBase, int opcaoValor);
    // The console shows itself with its NF-e tab (nfe) or NF-S-e tab (nfse) visible.
    bool consoleComAba(bool nfe, bool nfse) const;

    std::unique_ptr<report::DataSetPipeline> duplicataPipeline_;
};

extern TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;

// A flag of the unit: a missing sender or recipient was already logged on the
// console during this engine's life.
bool EmailAusenteJaRegistrado();
